// A cash account's movements, the window's wiring: see KasaHareketU.h. The statements and rules
// are in cari/kasa/KasaHareketKurallari.h, the running balance in core/ui/YuruyenBakiye.h, the cash
// account card in cari/kasa/KasaEkleDuzeltU.h and the collection form's entries in
// cari/kasa/KasaOdemeGiris.h.
#include "cari/kasa/KasaHareketU.h"

#include "cari/kasa/KasaEkleDuzeltU.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaListeKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "ui_KasaHareketU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKasaHareketResimKolonu = u"KASARESIM"_s;
const QString kKasaHareketIslemTuru = u"İŞLEM TÜRÜ"_s;
// Must hold the 45 pixel picture with its 6 pixel top offset, 51 in all, and the three text lines
// drawn beside it.
constexpr int kSatirYuksekligi = 58;

// The account picture: a theme picture on white, made round (45 x 45).
QImage kasaResmi(const QWidget* w)
{
    QImage img(100, 100, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the whole canvas is filled before drawing.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is reshaped below; an image should not
        // be changed while a painter is active on it.
        QPainter p(&img);
        // Scaled from the largest size the theme has, so that small raster icons fill it too.
        const QIcon ikon = fnk_Ikon(w, u"view-bank"_s, QStyle::SP_DriveHDIcon);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // 18 pixels of margin on both sides of a 64 pixel icon make up the 100 pixel canvas, so
        // the icon sits in the centre.
        p.drawPixmap(QRect(18, 18, 64, 64), ikon.pixmap(64));
    }
    ui::fnk_ResimYuvarlakYap(img);
    return img;
}

// An account row: the round picture in its own cell, the name as a title with the code, the
// description and the address below it.
class KasaSatirCizici : public QStyledItemDelegate {
public:
    // The image is taken by value and moved in, so the delegate keeps one picture for all its
    // rows.
    KasaSatirCizici(QImage resim, int resimKolonu, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_resim(std::move(resim))
        , m_resimKolonu(resimKolonu)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A drawing error leaves the cell as it is; it never stops the list.
        try {
            const bool secili = option.state & QStyle::State_Selected;
            // The painter is shared with the other cells, so the pen and font set below are undone
            // by the restore at the end.
            p->save();
            // The base class paint is not called, so the background and the selection colour have
            // to be drawn here.
            p->fillRect(option.rect, secili ? option.palette.highlight() : option.palette.base());
            // Null when the grid's model is of another type; a text cell then gets its background
            // and nothing more.
            const auto* m = qobject_cast<const db::DatasetModel*>(index.model());
            if (index.column() == m_resimKolonu) {
                p->drawImage(option.rect.left() + 5, option.rect.top() + 6, m_resim);
            } else if (m) {
                const int satir = index.row();
                // Values are fetched by field name and row, so the cell can show fields that have
                // no column of their own.
                const auto alan = [&](const QString& f) { return m->fieldValue(satir, f).toString(); };
                // The margins leave 52 of the 58 pixels of height for the title and the two
                // smaller lines.
                const QRect r = option.rect.adjusted(4, 3, -4, -3);
                QFont baslik = option.font;
                baslik.setBold(true);
                p->setPen(secili ? option.palette.highlightedText().color() : option.palette.text().color());
                p->setFont(baslik);
                const int h1 = QFontMetrics(baslik).height();
                p->drawText(QRect(r.left(), r.top(), r.width(), h1), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(baslik).elidedText(alan(u"KASABANKAADI"_s), Qt::ElideRight, r.width()));
                QFont alt = option.font;
                // With a 10 point list font the lower lines are drawn at 8.5 points.
                alt.setPointSizeF(option.font.pointSizeF() * 0.85);
                p->setFont(alt);
                // A selected row keeps the highlighted text colour, because the muted colour is
                // meant for the normal background.
                if (!secili)
                    p->setPen(option.palette.placeholderText().color());
                const QFontMetrics fm(alt);
                // The lower lines start right under the title and move down by their own font
                // height, so they follow a larger list font.
                int y = r.top() + h1;
                for (const QString& satirMetni :
                    { alan(u"KASAKODUTXT"_s) + u"  "_s + alan(u"ACIKLAMA"_s), alan(u"ADRES1"_s) }) {
                    // Trimming removes the two joining spaces when the code or the description is
                    // empty. An empty address draws nothing.
                    p->drawText(QRect(r.left(), y, r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(satirMetni.trimmed(), Qt::ElideRight, r.width()));
                    y += fm.height();
                }
            }
            p->restore();
        } catch (...) {
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width comes from the base class; the height is fixed so that short texts do not make
        // a row lower than its picture.
        return { QStyledItemDelegate::sizeHint(option, index).width(), kSatirYuksekligi };
    }

private:
    QImage m_resim;
    int m_resimKolonu;
};

} // namespace

// Made on first use; the pointer is not deleted here, so the window is not torn down by static
// destruction after QApplication has ended.
TfrmKasaHareket& frmKasaHareket()
{
    static TfrmKasaHareket* instance = new TfrmKasaHareket;
    return *instance;
}

TfrmKasaHareket::TfrmKasaHareket(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmKasaHareket>())
    , m_bakiye(std::make_unique<TYuruyenBakiyeAyari>())
{
    // The three datasets get their fields while still closed and before the grids below bind to
    // them.
    fnk_KasaTuruListeAlanlariKur(fdqKasaBankList);
    fnk_KasaHareketAlanlariKur(adoHareketCH);
    fnk_KasaBakiyeAlanlariKur(fdHSBKasaBakiye);

    ui->setupUi(this);
    setObjectName(u"frmKasaHareket"_s);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 1000, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // The balance is a second query, so it is put off briefly. Moving through several accounts at
    // less than 100 ms apart opens their movements each time but computes the balance once, for
    // the last.
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 100, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);
    // Hooked to the dataset and not to the callers, so whichever path opens the movement list, the
    // balance follows.
    adoHareketCH.afterOpen = [this](db::RowSet&) { tmrBakiye->start(); };
    // A row removed from the open dataset changes the balance without a reopen, so the same timer
    // is started here.
    adoHareketCH.afterDelete = [this](db::RowSet&) { tmrBakiye->start(); };

    // The kind, set by the opening only.
    ui->rdKasaBankaTurID->addItem(u"KASA HESABI"_s, 1);
    // The number is the item's data, and tur() reads that rather than the position, so the order
    // of the items carries no meaning apart from the first being the fallback.
    ui->rdKasaBankaTurID->addItem(u"BANKA HESABI"_s, 2);
    ui->rdKasaBankaTurID->addItem(u"POS - KREDİ KARTI"_s, 3);
    ui->rdKasaBankaTurID->hide();
    ui->grpAramaAlani->hide();
    ui->cbCariUnvanAra->hide();
    ui->pnlHareketArama->hide();

    ui->btnYeniHareket->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnArama->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btn_AramaBaslat->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->imgAramaSecenek->setIcon(fnk_Ikon(this, u"configure"_s, QStyle::SP_FileDialogListView));
    ui->imgKasaSil->setIcon(fnk_Ikon(this, u"view-bank-delete"_s, QStyle::SP_TrashIcon));
    ui->imgKasaDuzelt->setIcon(fnk_Ikon(this, u"view-bank-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->imgKasaEkle->setIcon(fnk_Ikon(this, u"view-bank-add"_s, QStyle::SP_FileDialogNewFolder));
    const QImage resim = kasaResmi(this);
    ui->imgKasaResim->setPixmap(
        QPixmap::fromImage(resim).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->btnYazdir->setMenu(popYazdir);
    popYazdir->setObjectName(u"popYazdir"_s);

    connect(ui->btnYeniHareket, &QToolButton::clicked, this, &TfrmKasaHareket::btnYeniHareketClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmKasaHareket::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::clicked, this, &TfrmKasaHareket::btnAramaClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmKasaHareket::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmKasaHareket::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmKasaHareket::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmKasaHareket::fnk_HareketListele);
    connect(ui->btn_AramaBaslat, &QToolButton::clicked, this, &TfrmKasaHareket::tmrAramaTimer);
    // The button's checked state drives the search options directly, without a handler of its own.
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->grpAramaAlani, &QWidget::setVisible);
    connect(ui->imgKasaEkle, &QToolButton::clicked, this, &TfrmKasaHareket::imgKasaEkleClick);
    connect(ui->imgKasaDuzelt, &QToolButton::clicked, this, &TfrmKasaHareket::imgKasaDuzeltClick);
    connect(ui->imgKasaSil, &QToolButton::clicked, this, &TfrmKasaHareket::imgKasaSilClick);
    ui->EdtAraBul->installEventFilter(this);
    fnk_TarihKutusuGenisligi(ui->EDTOdemeBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->EdtOdemeBitisTarih);

    kasaGridiniKur();
    ui::DataGrid* b = ui->DBGBakiye;
    b->setDataSet(&fdHSBKasaBakiye);
    fnk_GridKolonlariniKur(b,
        { { u"PARABIRIMID"_s, u"BİRİM"_s, 60 }, { u"GIRENTUTAR"_s, u"GİREN"_s, 105 },
            { u"CIKANTUTAR"_s, u"ÇIKAN"_s, 105 }, { u"KALANTUTAR"_s, u"KALAN"_s, 105 } });
    b->setEditMode(ui::GridEditMode::ReadOnly);
    b->view()->verticalHeader()->hide();

    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasahar_kasaHareket"_s, &adoHareketCH);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasahar_Bakiye"_s, &fdHSBKasaBakiye);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kasahar_kasalist"_s, &fdqKasaBankList);
}

TfrmKasaHareket::~TfrmKasaHareket() = default;

void TfrmKasaHareket::kasaGridiniKur()
{
    ui::DataGrid* g = ui->DBGKasaBankList;
    g->setDataSet(&fdqKasaBankList);
    // The factory receives the picture's column number and a parent object; the parent owns the
    // delegate, since a Qt view does not take ownership of one.
    fnk_ResimliListeKur(g, kKasaHareketResimKolonu, u"KASABANKAADI"_s, 56, kSatirYuksekligi,
        [this](int resimKolonu, QObject* sahip) { return new KasaSatirCizici(kasaResmi(this), resimKolonu, sahip); });

    // Moving to another account (click, keys) lists its movements; a reopen lists once itself.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        // An account search or reopen moves the current row by itself. tmrAramaTimer and
        // kasaYenidenAc raise this flag meanwhile and list the movements once at the end, so the
        // signal must not start extra queries.
        if (m_kasaAraniyor)
            return;
        basligiGoster();
        fnk_HareketListele();
    });
    // A double click on the current row sends no row change, so it lists the movements again as a
    // refresh.
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnk_HareketListele(); });
}

void TfrmKasaHareket::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    g->setDataSet(&adoHareketCH);
    fnk_IslemTuruKolonuEkle(g, kKasaHareketIslemTuru)->setFocusFrameShown(false);
    m_bakiye->tur = TYuruyenBakiyeTuru::IlkParaBirimi;
    // The balance grows with money in and shrinks with money out: a row with 100 in ALACAK
    // followed by one with 30 in BORC shows 100 and then 70.
    m_bakiye->yon = TBakiyeYonu::AlacakEksiBorc;
    m_bakiye->format = Ayarlar().EdtSayiFormatTutar;
    // The settings are filled in before this call reads them, and the balance column must exist
    // before the ordered list below can place it.
    fnk_YuruyenBakiyeEkle(*g, *m_bakiye);

    fnk_GridKolonlariniKur(g,
        { { u"ODEMETARIHI"_s, u"ÖDEME TARİHİ"_s, 95 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 220 },
            { u"UNVAN"_s, u"FİRMA ADI/ÜNVAN"_s, 200 }, { u"ALACAK"_s, u"GİREN (A)"_s }, { u"BORC"_s, u"ÇIKAN (B)"_s },
            { u"BAKİYE"_s, u"BAKİYE"_s }, { u"PARABIRIMID"_s, u"PB"_s, 45 },
            { kKasaHareketIslemTuru, kKasaHareketIslemTuru, 150 }, { u"KASABANKAADI"_s, u"ODEME YERİ"_s, 140 },
            { u"EVRAKNO"_s, u"EVRAK NO"_s }, { u"OZELKOD1"_s, u"1.ÖZEL KOD"_s }, { u"OZELKOD2"_s, u"2.ÖZEL KOD"_s },
            { u"OZELKOD3"_s, u"3.ÖZEL KOD"_s } });
    // These two columns get a caption but no place in the ordered list above.
    g->setColumnCaption(u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s);
    g->setFooterVisible(true);
    fnk_BakiyeFooteriniKur(*g, *m_bakiye);
    // Hiding rows through the grid's filter changes which balance is the last one on show, so the
    // footer is set up again.
    connect(g, &ui::DataGrid::filterChanged, this, [this, g] { fnk_BakiyeFooteriniKur(*g, *m_bakiye); });
}

const TYuruyenBakiyeAyari& TfrmKasaHareket::bakiyeAyari() const
{
    return *m_bakiye;
}

// Called on each opening because the reports depend on the kind. Clearing the menu deletes the
// actions it owns, and their connections go with them, so entries do not pile up.
void TfrmKasaHareket::yazdirMenusuKur()
{
    popYazdir->clear();
    QAction* makbuz = popYazdir->addAction(u"Tahsilat / Tediye Makbuzu"_s);
    makbuz->setObjectName(u"mnMakbuz"_s);
    connect(makbuz, &QAction::triggered, this, &TfrmKasaHareket::mnMakbuzClick);
    popYazdir->addSeparator();
    for (const TKasaHareketRaporu& r : fnk_KasaHareketRaporlari(tur())) {
        // Copied so that the lambda owns its text; the list being looped over is gone by the time
        // the user clicks.
        const QString sablon = r.sablon;
        connect(popYazdir->addAction(r.baslik), &QAction::triggered, this, [this, sablon] { fnk_Yazdir(sablon); });
    }
}

// The kind is set first, because the caption, the print menu, the layout file and the account
// search below all read it through tur().
int TfrmKasaHareket::fnk_FormShow1(int vKasaID, int vKasaBankaTuru, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vKasaID) // every account of the kind is listed
    Q_UNUSED(vFormAcIT)
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    // Gives -1 for a kind that is not in the box, and the next line then falls back to the first
    // item, the cash box.
    const int i = ui->rdKasaBankaTurID->findData(vKasaBankaTuru);
    ui->rdKasaBankaTurID->setCurrentIndex(i < 0 ? 0 : i);
    const QString baslik = fnk_KasaHareketBasligi(tur());
    setWindowTitle(baslik);
    fnk_SekmeBasliginiYaz(this);
    yazdirMenusuKur();
    // Started here as well as in FormShow, so that an opening on a visible window also reloads the
    // accounts. When both start it, the second start just restarts the wait and one search runs.
    tmrArama->start();

    ui::DataGrid* g = ui->DBGCxCariHareket;
    TFonk::CxIniKaydetYukle(g, fnk_KasaHareketLayoutDosyasi(tur()), u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    m_bakiye->format = tutar;
    // The formats are set after the layout has been loaded, and they are renewed on each opening
    // so that a changed setting takes effect.
    for (const QString& f :
        { u"BORC"_s, u"ALACAK"_s, m_bakiye->bakiyeBasligi, m_bakiye->borcBasligi, m_bakiye->alacakBasligi })
        g->setColumnDisplayFormat(f, tutar);
    g->setFooterSummary(m_bakiye->bakiyeBasligi, ui::FooterSummary::Last, tutar);
    for (const QString& f : { u"GIRENTUTAR"_s, u"CIKANTUTAR"_s, u"KALANTUTAR"_s, u"HSB_GIREN_TARIHARALIK"_s,
             u"HSB_CIKAN_TARIHARALIK"_s, u"HSB_ONCEKIBAKIYEGIREN"_s, u"HSB_ONCEKIBAKIYECIKAN"_s,
             u"HSB_SONRAKIBAKIYEGIREN"_s, u"HSB_SONRAKIBAKIYECIKAN"_s })
        ui->DBGBakiye->setColumnDisplayFormat(f, tutar);

    // Showing a hidden window leads through showEvent to FormShow; a visible one has its reload
    // already waiting in the timer.
    if (isHidden())
        show();
    return 0;
}

// Without a current item the data is an invalid value that converts to 0, and this is returned as
// 1, the cash kind.
int TfrmKasaHareket::tur() const
{
    const int t = ui->rdKasaBankaTurID->currentData().toInt();
    return t == 0 ? 1 : t;
}

int TfrmKasaHareket::kasaBankaId() const
{
    return fnk_SatirDegeri(fdqKasaBankList, u"KASABANKAID"_s);
}

TTarihAraligi TfrmKasaHareket::odemeTarihAraligi() const
{
    return { ui->grpOdemeTarih->isChecked(), ui->EDTOdemeBaslaTarih->date(), ui->EdtOdemeBitisTarih->date() };
}

void TfrmKasaHareket::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window coming back from a minimised main window is no new show.
    if (!event->spontaneous())
        FormShow();
}

void TfrmKasaHareket::FormShow()
{
    // The flag separates the first show after a close from later ones. The first sets the dates
    // and searches; a return to the tab keeps the user's filters and refreshes the movements.
    if (!formShow_Mu) {
        formShow_Mu = true;
        // The range starts switched off, so the dates below are a suggestion and the list first
        // shows movements of any payment date.
        ui->grpOdemeTarih->setChecked(false);
        const TTarihAraligi r = fnk_GunOncesinden(30);
        ui->EDTOdemeBaslaTarih->setDate(r.basla);
        ui->EdtOdemeBitisTarih->setDate(r.bitis);
        tmrArama->start();
        return;
    }
    // Reopens on the row the user left, with changes made meanwhile in other windows. A closed
    // list has no row to return to.
    if (adoHareketCH.active())
        hareketYenidenAc(satirId(u"CARIHAREKETID"_s));
}

void TfrmKasaHareket::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxCariHareket, fnk_KasaHareketLayoutDosyasi(tur()), u"KAYDET"_s);
    // Both timers are stopped so that no query or balance warning comes up after the window has
    // closed.
    tmrArama->stop();
    tmrBakiye->stop();
    // Makes the next show count as a first one again.
    formShow_Mu = false;
}

void TfrmKasaHareket::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmKasaHareket::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    return QWidget::eventFilter(watched, event);
}

void TfrmKasaHareket::basligiGoster()
{
    const bool var = kasaBankaId() > 0;
    // The test comes before the field access, so with no account the labels fall back to empty
    // values and keep their prefixes.
    const auto alan = [&](const QString& f) { return var ? fdqKasaBankList.fieldByName(f)->asString() : QString(); };
    ui->lblKasaAdi->setText(alan(u"KASABANKAADI"_s));
    ui->lblAdres->setText(u"ADRES : "_s + alan(u"ADRES1"_s));
    ui->lblAciklama->setText(u"AÇIKLAMA : "_s + alan(u"ACIKLAMA"_s));
}

void TfrmKasaHareket::tmrAramaTimer()
{
    // This is also the search button's handler, so a wait begun by typing is cancelled and the
    // same search does not run again a second later.
    tmrArama->stop();
    TKasaHareketKasaArama a;
    a.tur = tur();
    a.aramaMetni = ui->EdtAraBul->text();
    a.kartAdiAra = ui->cbKartAdiAra->isChecked();
    a.aciklamaAra = ui->cbAciklamaAra->isChecked();
    a.sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    // Row changes caused by reloading the list are ignored until the flag drops; the heading and
    // the movements then follow once, for the account that ended up current.
    m_kasaAraniyor = true;
    fnk_KasaHareketKasaAc(fdqKasaBankList, a);
    m_kasaAraniyor = false;
    basligiGoster();
    fnk_HareketListele();
}

void TfrmKasaHareket::fnk_HareketListele()
{
    const int kasa = kasaBankaId();
    if (kasa == 0) {
        // Nothing of another account may stay on the screen.
        tmrBakiye->stop();
        adoHareketCH.close();
        fdHSBKasaBakiye.close();
        return;
    }
    TKasaHareketArama a;
    a.kasaBankaId = kasa;
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.aciklama = ui->EdtAciklamaAra->text();
    a.odemeTarihi = odemeTarihAraligi();
    // The rows run from old to new, so the cursor goes to the last one, where the latest balance
    // stands. The open has already started the balance timer through afterOpen.
    if (fnk_KasaHareketAc(adoHareketCH, a))
        adoHareketCH.last();
}

void TfrmKasaHareket::tmrBakiyeTimer()
{
    tmrBakiye->stop();
    // The footer is set up before the account test, so it is renewed even when there is no balance
    // to query.
    fnk_BakiyeFooteriniKur(*ui->DBGCxCariHareket, *m_bakiye);
    const int kasa = kasaBankaId();
    if (kasa == 0)
        return;
    const TTarihAraligi r = odemeTarihAraligi();
    const QString pb = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    // The same dates and currency as in the movement list are used, so both grids cover the same
    // period; the description search has no part in the balance.
    const QString sql = fnk_HSBKasaBakiye(
        kasa, tur(), r.filtre, QDateTime(r.basla, QTime(0, 0)), QDateTime(r.bitis, QTime(0, 0)), pb);
    // The statement carries its values in its own text, so the parameter list is empty. If it
    // fails or returns no row, there is nothing to warn about.
    if (!veriseti::ac(fdHSBKasaBakiye, { sql, {} }) || fdHSBKasaBakiye.isEmpty())
        return;
    fdHSBKasaBakiye.first();
    // Looks at the first balance row. A remainder of -0.106 rounds to -11 kuruş and warns; -0.104
    // rounds to -10 and stays silent.
    if (fnk_EksiKalanUyarir(fdHSBKasaBakiye.fieldByName(u"KALANTUTAR"_s)->asFloat()))
        Dialogs::message(fnk_EksiKalanMesaji());
}

int TfrmKasaHareket::satirId(const QString& alan) const
{
    return fnk_SatirDegeri(adoHareketCH, alan);
}

void TfrmKasaHareket::hareketYenidenAc(int hareketId)
{
    fnk_SatirdaYenidenAc(adoHareketCH, u"CARIHAREKETID"_s, hareketId, [this] { fnk_HareketListele(); });
}

// Used after an account was added, edited or deleted. A closed account list is searched from
// scratch; an open one is reopened with the given id as the row to return to.
void TfrmKasaHareket::kasaYenidenAc(int kasaId)
{
    if (!fdqKasaBankList.active()) {
        tmrAramaTimer();
        return;
    }
    // Holds back the row change handler during the reopen, as the movements are listed once below.
    m_kasaAraniyor = true;
    fnk_SatirdaYenidenAc(fdqKasaBankList, u"KASABANKAID"_s, kasaId);
    m_kasaAraniyor = false;
    basligiGoster();
    fnk_HareketListele();
}

void TfrmKasaHareket::btnYeniHareketClick()
{
    // The collection form starts a new row; the current row's id it is given does not load.
    const tfCariHarInfo r
        = KasaOdemeGirisleri().fnk_KBOdeme(kasaBankaId(), satirId(u"CARIHAREKETID"_s), 0, tur(), faitYeniEkle);
    // The id of the saved movement is passed on so that the list can return to the new row.
    hareketYenidenAc(r.ch_CariHareketID);
}

void TfrmKasaHareket::btnDuzeltClick()
{
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // Rows of other modules would be rewritten as collections by the collection form's save.
    if (!fnk_KasaHareketDuzeltilir(satirId(u"HAREKETTURKODU"_s))) {
        Dialogs::message(fnk_KasaHareketBaskaModulMesaji());
        return;
    }
    // The rows here were selected by the current account's id, so the account and the kind come
    // from the window. The row's own payment code may differ from the kind.
    const tfCariHarInfo r
        = KasaOdemeGirisleri().fnk_KBOdeme(kasaBankaId(), id, satirId(u"CARIID"_s), tur(), faitDuzelt);
    // Without a saved id from the form, the row that was opened becomes the target again.
    hareketYenidenAc(r.ch_CariHareketID > 0 ? r.ch_CariHareketID : id);
}

void TfrmKasaHareket::btnKayitSilClick()
{
    const int id = satirId(u"CARIHAREKETID"_s);
    // A row still being inserted is not in the journal yet, so there is nothing to delete there.
    if (id == 0 || adoHareketCH.state() == db::RowSet::State::Insert)
        return;
    if (!fnk_KasaHareketSilinir(satirId(u"HAREKETTURKODU"_s))) {
        Dialogs::message(fnk_KasaHareketBaskaModulMesaji());
        return;
    }
    // The refusals come before the question, so the user is not asked to confirm a deletion that
    // would then be turned down.
    if (!fnk_TransferSilinebilir(id))
        return;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r\n"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return;
    KasaOdemeGirisleri().fnk_KBankHarSIL(id);
    // The reopen refreshes the rows, and through afterOpen the balance and its warning as well.
    hareketYenidenAc(id);
}

void TfrmKasaHareket::mnMakbuzClick()
{
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    KasaOdemeGirisleri().fnk_KBDekontYazdir(kasaBankaId(), id, satirId(u"CARIID"_s), tur());
}

void TfrmKasaHareket::btnAramaClick()
{
    // isHidden tells the panel's own state, whereas isVisible would also be false while a parent
    // is hidden. The button's check mark is then set from the result, so the two cannot drift
    // apart.
    ui->pnlHareketArama->setVisible(ui->pnlHareketArama->isHidden());
    ui->btnArama->setChecked(!ui->pnlHareketArama->isHidden());
}

void TfrmKasaHareket::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxCariHareket);
}

void TfrmKasaHareket::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmKasaHareket::fnk_Yazdir(const QString& sablon)
{
    // Bank and card reports without a template end here with a message instead of reaching the
    // printing code.
    if (sablon.isEmpty()) {
        Dialogs::message(fnk_RaporYokMesaji());
        return;
    }
    fnk_ListeYazdir(this, { ui->DBGCxCariHareket }, sablon, [this](report::Report& r) {
        // The range is read when the report asks for its variables, so the printout carries the
        // dates the controls hold at that moment.
        fnk_TarihDegiskenleriniKur(r, odemeTarihAraligi(), ProgramInfo.paraBirimInfo.ParaBirimID);
    });
}

void TfrmKasaHareket::imgKasaEkleClick()
{
    const int id = frmKasaEkleDuzelt().fnk_FormShow(kasaBankaId(), tur(), faitYeniEkle);
    // When nothing was added the card may return 0, and the current account then stays the target.
    kasaYenidenAc(id > 0 ? id : kasaBankaId());
}

void TfrmKasaHareket::imgKasaDuzeltClick()
{
    const int id = frmKasaEkleDuzelt().fnk_FormShow(kasaBankaId(), tur(), faitDuzelt);
    // The account list is reloaded even if the card was closed without saving, which also picks up
    // changes made elsewhere.
    kasaYenidenAc(id > 0 ? id : kasaBankaId());
}

void TfrmKasaHareket::imgKasaSilClick()
{
    // Kept in a variable because the reload below needs it after the deletion. The card asks the
    // question itself and returns 0 in either case, so the list is reloaded whatever the answer
    // was.
    const int id = kasaBankaId();
    if (id == 0) {
        Dialogs::message(fnk_KasaListeBosMesaji());
        return;
    }
    frmKasaEkleDuzelt().fnk_KasaBankaSil(id);
    kasaYenidenAc(id);
}
