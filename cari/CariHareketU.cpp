// The account statement, the window's wiring: see CariHareketU.h. The statements and rules are in
// cari/CariEkstreKurallari.h, the running balance in core/ui/YuruyenBakiye.h; other screens are
// reached through their replaceable entry points (card, entry, collection, router).
#include "cari/CariHareketU.h"

#include "cari/CariArama.h"
#include "cari/CariBakiye.h"
#include "cari/CariEkstreKurallari.h"
#include "cari/CariHarGiris.h"
#include "cari/CariHareketKurallari.h"
#include "cari/CariKartGiris.h"
#include "cari/CariSil.h"
#include "cari/EkstrePenceresi.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ProgAyarlarU.h"
#include "core/ui/UploadResimU.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridColumnEditor.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ResimIslem.h"
#include "ui_CariHareketU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The same file name serves both directions: fnk_ShowForm loads the statement grid's layout from
// it and FormClose stores the layout there. Both must use this constant, or a stored layout is not
// found again.
const QString kCariHareketLayoutDosyasi = u"cari-hareketler.ini"_s;
const QString kResimKolonu = u"CARIRESIM"_s;
// This one text is the computed column's name as well as its caption: hareketGridiniKur adds the
// column under it and then finds it again by it to set its width.
const QString kCariHareketIslemTuru = u"İŞLEM TÜRÜ"_s;
// The height leaves room for the 48 pixel picture: (58 - 48) / 2 gives 5 pixels above and below
// it. The 45 pixel avatar starts 6 pixels down in a row of this height.
constexpr int kCariSatirYuksekligi = 58;

// The columns a typed row may change; the codes and links stay as their writer left them.
const QStringList kYazilanKolonlar
    = { u"TARIH"_s, u"EVRAKNO"_s, u"ACIKLAMA"_s, u"BORC"_s, u"ALACAK"_s, u"PARABIRIMID"_s, u"OZELKOD1"_s, u"OZELKOD2"_s,
          u"OZELKOD3"_s, u"VADETARIHI"_s, u"EKACIKLAMA1"_s, u"EKACIKLAMA2"_s };

// The payment code, when its column is shown, as its name; the column is never edited.
class OdemeKoduYazisi : public ui::ComboColumnEditor {
public:
    // A null code is tested first because toInt() turns null into 0, and 0 is a payment code of
    // its own; without the test an empty cell would carry that code's name.
    QVariant displayText(const QVariant& value) const override
    {
        return value.isNull() ? QString() : fnk_OdemeKoduText(value.toInt());
    }
};

// The default card picture, loaded once.
const QImage& varsayilanCariResmi()
{
    // The lambda runs on the first call alone; later calls return a reference to the same image,
    // which lives until the program ends.
    static const QImage resim = [] {
        QImage img;
        fnk_ResimGoster(QString(), u"cari"_s, img);
        return img;
    }();
    return resim;
}

// A card's picture by path, scaled to 48 x 48 once per path.
QImage cariResmi(const QString& yol)
{
    static QHash<QString, QImage> onbellek;
    const auto it = onbellek.constFind(yol);
    // An empty image is cached like any other, so a path that gave no picture is not tried again
    // at each repaint.
    if (it != onbellek.constEnd())
        return *it;
    QImage img;
    fnk_ResimGoster(yol, u"cari"_s, img);
    // The picture is fitted into the 48 x 48 box with its proportions kept: one of 96 x 48 becomes
    // 48 x 24.
    if (!img.isNull())
        img = img.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    onbellek.insert(yol, img);
    return img;
}

// A card's picture by path (the default one without a path), made into the round 45 x 45
// avatar once per path.
QImage yuvarlakCariResmi(const QString& yol)
{
    static QHash<QString, QImage> onbellek;
    const auto it = onbellek.constFind(yol);
    if (it != onbellek.constEnd())
        return *it;
    QImage img = yol.trimmed().isEmpty() ? varsayilanCariResmi() : cariResmi(yol);
    if (!img.isNull()) {
        // Square first, so that the circle is a circle whatever the picture's shape.
        const int kenar = qMin(img.width(), img.height());
        // The middle square is cut out and enlarged, so the rounding step works on the same size
        // whatever came in. For a 48 x 24 image kenar is 24 and the cut starts at x = (48 - 24) /
        // 2 = 12, y = 0.
        img = img.copy((img.width() - kenar) / 2, (img.height() - kenar) / 2, kenar, kenar)
                  .scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The image is changed in place. paint draws the result at a point, without scaling it, so
        // the avatar has to leave this step at its final size.
        ui::fnk_ResimYuvarlakYap(img);
    }
    onbellek.insert(yol, img);
    return img;
}

// A card row: the picture, the title in bold and the dim lines below it.
class KartSatirCizici : public QStyledItemDelegate {
public:
    // satir turns a row of the data model into the texts and the picture path to draw. It is
    // called for each cell painted, so it should only read values already loaded and never run a
    // statement.
    KartSatirCizici(int resimKolonu, int yukseklik, std::function<TKartSatiri(const db::DatasetModel&, int)> satir,
        QObject* parent)
        : QStyledItemDelegate(parent)
        , m_resimKolonu(resimKolonu)
        , m_yukseklik(yukseklik)
        , m_satir(std::move(satir))
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        try {
            const bool secili = option.state & QStyle::State_Selected;
            // The row number is handed to satir as a row of the data set's own model. Through
            // another model, such as a sorting proxy, the cast gives null and the cell is left
            // undrawn.
            const auto* m = qobject_cast<const db::DatasetModel*>(index.model());
            if (!m)
                return;
            // The row's values are read before the painter is saved, so an exception from a field
            // leaves the painter untouched.
            const TKartSatiri s = m_satir(*m, index.row());
            p->save();
            // The base class's paint is not called, so the background, selected or not, has to be
            // filled here.
            p->fillRect(option.rect, secili ? option.palette.highlight() : option.palette.base());
            if (index.column() == m_resimKolonu && s.yuvarlakResim) {
                const QImage img = yuvarlakCariResmi(s.resim);
                if (!img.isNull())
                    p->drawImage(QPoint(option.rect.left() + 5, option.rect.top() + (option.rect.height() - 45) / 2),
                        img);
            } else if (index.column() == m_resimKolonu) {
                TfrmCariHareket::fnk_cxg_AnaCariResim(p, option.rect, s.resim, 0, true);
            } else {
                const QRect r = option.rect.adjusted(4, 3, -4, -3);
                QFont baslik = option.font;
                baslik.setBold(true);
                p->setPen(secili ? option.palette.highlightedText().color() : option.palette.text().color());
                p->setFont(baslik);
                const QFontMetrics bfm(baslik);
                p->drawText(QRect(r.left(), r.top(), r.width(), bfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    bfm.elidedText(s.baslik, Qt::ElideRight, r.width()));
                QFont alt = option.font;
                // The lower lines use 85 percent of the title's size: a 10 point title has 8.5
                // point lines below it. Their height is measured with this smaller font, and y
                // moves down by it after each line.
                alt.setPointSizeF(option.font.pointSizeF() * 0.85);
                p->setFont(alt);
                const QFontMetrics fm(alt);
                int y = r.top() + bfm.height();
                for (const auto& [metin, renk] : s.altSatirlar) {
                    // In a selected row the pen stays on the highlighted text colour set for the
                    // title, because a line's own colour could be unreadable on the highlight. In
                    // other rows a line without a valid colour gets the dim placeholder colour.
                    if (!secili)
                        p->setPen(renk.isValid() ? renk : option.palette.placeholderText().color());
                    p->drawText(QRect(r.left(), y, r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(metin.trimmed(), Qt::ElideRight, r.width()));
                    y += fm.height();
                }
            }
            p->restore();
        } catch (...) {
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height is fixed, whatever the number of lines, and comes from the same argument that
        // fnk_KartListesiKur passes to the list; the two must agree for the picture to sit in the
        // middle.
        return { QStyledItemDelegate::sizeHint(option, index).width(), m_yukseklik };
    }

private:
    int m_resimKolonu;
    int m_yukseklik;
    std::function<TKartSatiri(const db::DatasetModel&, int)> m_satir;
};

} // namespace

void fnk_CariListesiKur(ui::DataGrid* g, const QString& resimKolonu)
{
    // The title with the group, then the balance and its state (a credit balance in red).
    fnk_KartListesiKur(g, resimKolonu, u"UNVAN"_s, kCariSatirYuksekligi, [](const db::DatasetModel& m, int satir) {
        const auto alan = [&](const QString& f) { return m.fieldValue(satir, f); };
        // The amount is printed without its sign, which the state text and the colour carry
        // instead. A balance of -250 shows as 250 in the company's currency, followed by its
        // state, in red; zero and positive balances keep the dim colour, since an invalid QColor
        // stands for "no colour of its own" in paint.
        const double bakiye = alan(u"HSB_KalanBKY"_s).toDouble();
        const QString bakiyeMetni = formatFloat(Ayarlar().EdtSayiFormatTutar, std::abs(bakiye)) + u" "_s
            + ProgramInfo.paraBirimInfo.ParaBirimID + u"  "_s + alan(u"CALC_BAKIYEDURUM"_s).toString();
        return TKartSatiri { alan(u"URLRESIM1"_s).toString(), alan(u"UNVAN"_s).toString(),
            { { alan(u"HSB_GRUPADI"_s).toString(), {} },
                { bakiyeMetni, bakiye < 0 ? QColor(0xc0, 0x20, 0x20) : QColor() } } };
    });
}

TfrmCariHareket& frmCariHareket()
{
    // The window is made on the first call and then kept for the whole run, hidden or shown. What
    // belongs to one opening, such as m_cariId and formShow_Mu, therefore has to be reset in
    // FormClose.
    static TfrmCariHareket* instance = new TfrmCariHareket;
    return *instance;
}

void TfrmCariHareket::fnk_cxg_AnaCariResim(
    QPainter* p, const QRect& hucre, const QString& urlResim, int iconIndex, bool vProfilResimGoster)
{
    Q_UNUSED(iconIndex) // one default picture stands for every card kind
    try {
        const QImage img
            = vProfilResimGoster && !urlResim.trimmed().isEmpty() ? cariResmi(urlResim) : varsayilanCariResmi();
        if (img.isNull())
            return;
        p->drawImage(QRect(hucre.left() + 5, hucre.top() + (hucre.height() - 48) / 2, 48, 48), img);
    } catch (...) {
    }
}

void fnk_KartListesiKur(ui::DataGrid* g, const QString& resimKolonu, const QString& adAlani, int satirYuksekligi,
    std::function<TKartSatiri(const db::DatasetModel& m, int satir)> satir)
{
    fnk_ResimliListeKur(g, resimKolonu, adAlani, 58, satirYuksekligi,
        [satirYuksekligi, satir = std::move(satir)](int resimKolonu, QObject* sahip) {
            // Inside the lambda resimKolonu is the column's index, not the field name of the outer
            // function. satir is copied into each delegate, not moved, so the factory can be
            // called more than once.
            return new KartSatirCizici(resimKolonu, satirYuksekligi, satir, sahip);
        });
}

TfrmCariHareket::TfrmCariHareket(QWidget* parent)
    : TEkstrePenceresi(parent)
    , popYeniBA(new QMenu(this))
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmCariHareket>())
{
    // The field lists come before the grids are bound, because the grid set-up further down walks
    // columnFields() and addresses columns by field name.
    fnk_EkstreCariAlanlariKur(fdAnaCariKart);
    fnk_EkstreKartAlanlariKur(fdCariKart);
    fnk_EkstreHareketAlanlariKur(ADOHareketCH);
    fnk_EkstreBakiyeAlanlariKur(hsbCariBakiye);
    fnk_EkstreFatKalemAlanlariKur(adoFatKalem);

    ui->setupUi(this);
    setObjectName(u"frmCariHareket"_s);
    hareketleriBagla(ADOHareketCH);
    // The search waits 500 ms, since it reads the account list and then a whole statement; the
    // balance waits 100 ms, just enough to gather the several signals one action sends. Both are
    // started through fnk_ZamanlayiciBaslat.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 100, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);

    ui->pnlAramaSecenek->hide();
    ui->pnlHareketArama->hide();
    ui->grpVadeTarih->hide();
    ui->btn_dil_yukle->hide();
    popYeniBA->setObjectName(u"popYeniBA"_s);
    popYazdir->setObjectName(u"popYazdir"_s);

    ui->btnYeniBA->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnArama->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnKaydet->setIcon(fnk_Ikon(this, u"document-save"_s, QStyle::SP_DialogSaveButton));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->imgAramaSecenek->setIcon(fnk_Ikon(this, u"configure"_s, QStyle::SP_FileDialogListView));
    ui->imgCariEkle->setIcon(fnk_Ikon(this, u"contact-new"_s, QStyle::SP_FileDialogNewFolder));
    ui->imgCariDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->imgCariSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));

    QAction* borcAlacak = popYeniBA->addAction(u"BORÇ ALACAK EKLE"_s);
    borcAlacak->setObjectName(u"mnBorcAlacakEkle"_s);
    QAction* tahsilat = popYeniBA->addAction(u"KASA TAHSİLAT/TEDİYE EKLE"_s);
    tahsilat->setObjectName(u"mnKasaTahsilat"_s);
    connect(borcAlacak, &QAction::triggered, this, &TfrmCariHareket::mnBorcAlacakEkleClick);
    connect(tahsilat, &QAction::triggered, this, &TfrmCariHareket::mnKasaTahsilatClick);
    // Only the entries whose screens the user's rights open are offered.
    connect(popYeniBA, &QMenu::aboutToShow, this, [borcAlacak, tahsilat] {
        const TEkranKaydi& k = EkranKaydi();
        borcAlacak->setVisible(k.frmCariHar_EkleDuzelt.gorunur(0));
        tahsilat->setVisible(k.frmKasaBankaOdeme.gorunur(0, 0, 0, 1, faitYeniEkle));
    });
    ui->btnYeniBA->setMenu(popYeniBA);
    ui->btnYazdir->setMenu(popYazdir);
    yazdirMenusuKur();

    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmCariHareket::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::clicked, this, &TfrmCariHareket::btnAramaClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmCariHareket::btnKaydetClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmCariHareket::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCariHareket::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCariHareket::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmCariHareket::fnk_HareketListele);
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->pnlAramaSecenek, &QWidget::setVisible);
    connect(ui->imgCariEkle, &QToolButton::clicked, this, &TfrmCariHareket::imgCariEkleClick);
    connect(ui->imgCariDuzelt, &QToolButton::clicked, this, &TfrmCariHareket::imgCariDuzeltClick);
    connect(ui->imgCariSil, &QToolButton::clicked, this, &TfrmCariHareket::imgCariSilClick);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    ui->EdtAraBul->installEventFilter(this);
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih),
             static_cast<QLineEdit*>(ui->EDTVadeBaslaTarih), static_cast<QLineEdit*>(ui->EdtVadeBitisTarih) })
        fnk_TarihKutusuGenisligi(e);
    for (const auto& [baslik, kod] : fnk_EkstreOdemeSekilleri())
        ui->rdOdemeSekli->addItem(baslik, kod);

    aramaSecenekleriniKur();
    cariGridiniKur();
    hareketGridiniKur();
    bakiyeGridiniKur();
    hareketOlaylariniKur();

    // The reports get pointers to the data sets, which are members and live as long as the window.
    // The names are the keys under which a print template finds its data, so renaming one breaks
    // the templates that use it. adoFatKalem is offered under two names, both leading to the same
    // rows.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fxchar_cariHareket"_s, &ADOHareketCH);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fxchar_carikart"_s, &fdCariKart);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fxchar_cariBakiye"_s, &hsbCariBakiye);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fxchar_harfatkalem"_s, &adoFatKalem);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fxchar_baglistokhar"_s, &adoFatKalem);
}

TfrmCariHareket::~TfrmCariHareket() = default;

// Keys released at 0, 200 and 400 ms give one search at 500 ms; a key at 600 ms starts the next
// wait. Calling start() on a running timer would restart it, and steady typing would then put the
// search off without end.
void TfrmCariHareket::fnk_ZamanlayiciBaslat(QTimer* t)
{
    // A burst of triggers gives one run, timed from the first.
    if (!t->isActive())
        t->start();
}

void TfrmCariHareket::aramaSecenekleriniKur()
{
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { fnk_ZamanlayiciBaslat(tmrArama); });
    ui->cbara_AndOr->addItem(u"VE"_s, u"AND"_s);
    ui->cbara_AndOr->addItem(u"VEYA"_s, u"OR"_s);
    // The item data, not the caption, goes into the search: aramaAc reads 0 from this entry as the
    // group id, and the words AND and OR from the box above.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    // These entries carry no data; aramaAc passes their position. The order of fnk_BakiyeDurumlari
    // is therefore part of the search's meaning.
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());
    const auto baslat = [this] { fnk_ZamanlayiciBaslat(tmrArama); };
    // activated comes from the user's choice alone, so filling a box from code, as eventFilter
    // does with the groups, starts no search. The check boxes below use toggled, which setChecked
    // raises as well.
    connect(ui->cbara_AndOr, &QComboBox::activated, this, baslat);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, baslat);
    connect(ui->cbAra_BakiyeDurum, &QComboBox::activated, this, baslat);
    for (QCheckBox* c : { ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster, ui->CbSikKullanilan })
        connect(c, &QCheckBox::toggled, this, baslat);
}

void TfrmCariHareket::cariGridiniKur()
{
    ui::DataGrid* g = ui->grdAnaCariKart;
    g->setDataSet(&fdAnaCariKart);
    fnk_CariListesiKur(g, kResimKolonu);
    // A click, a double click or a moving key loads the account; a reopen loads once itself.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        // aramaAc and cariYenidenAc set this flag while they reopen the list and call
        // fnk_CariYukle themselves afterwards. Without it, each change of the current row during
        // the reopening would load a statement of its own.
        if (!m_cariAraniyor)
            fnk_CariYukle();
    });
    // A double click on the row that is already current changes no row, so it needs its own
    // connection; it reads the account and its statement again.
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnk_CariYukle(); });
}

void TfrmCariHareket::hareketGridiniKur()
{
    ui::DataGrid* g = ui->DBGCxCariHareket;
    g->setDataSet(&ADOHareketCH);
    // The journal's display text: it names transfers, card-terminal rows and return invoices too.
    const int islemTuru = g->model()->addComputedColumn(kCariHareketIslemTuru,
        [](const db::DatasetModel& m, int row, const QVariant&) { return fnk_IslemTuruDegeri(m, row); });
    m_bakiye->tur = TYuruyenBakiyeTuru::IlkParaBirimi;
    m_bakiye->yon = TBakiyeYonu::BorcEksiAlacak;
    m_bakiye->format = Ayarlar().EdtSayiFormatTutar;
    // m_bakiye is shared from here on: fnk_ShowForm renews its number format and takes the column
    // captions from it, and tmrBakiyeTimer passes it on each time the balance is worked out again.
    // Its kind and direction are set before this call.
    fnk_YuruyenBakiyeEkle(*g, *m_bakiye);
    fnk_EkstreHucreleriKur(*g, *m_bakiye, islemTuru);

    // The list names what may be typed, so a field added to the statement later stays read-only
    // until it is put into kYazilanKolonlar. Names are compared without regard to case.
    for (const QString& f : g->columnFields())
        if (!kYazilanKolonlar.contains(f, Qt::CaseInsensitive))
            g->setColumnReadOnly(f, true);
    fnk_GridKolonlariniKur(g,
        { { u"TARIH"_s, u"TARİH"_s, 90 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 95 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 230 },
            { u"BORC"_s, u"BORÇ"_s, 110 }, { u"ALACAK"_s, u"ALACAK"_s, 110 }, { u"BAKİYE"_s, u"BAKİYE"_s },
            { u"PARABIRIMID"_s, u"PB"_s, 45 }, { kCariHareketIslemTuru, kCariHareketIslemTuru, 150 },
            { u"KASABANKAADI"_s, u"ODEME YERİ"_s, 130 }, { u"OZELKOD1"_s, u"1.ÖZEL KOD"_s },
            { u"OZELKOD2"_s, u"2.ÖZEL KOD"_s }, { u"OZELKOD3"_s, u"3.ÖZEL KOD"_s } });
    g->setColumnCaption(u"VADETARIHI"_s, u"VADE T."_s);
    g->setColumnCaption(u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"HAREKETTURKODU"_s, u"HAR.TUR.KODU"_s);
    g->setColumnEditor(u"PARABIRIMID"_s, FrmAyarlar()->cxER_lup_ParaBirimList());
    // The grid is given only a pointer, so the editor has to outlive it. It holds no state, which
    // lets one static object serve.
    static const OdemeKoduYazisi odemeKodu;
    g->setColumnEditor(u"ODEMEKODU"_s, &odemeKodu);
    g->setColumnWidth(m_bakiye->bakiyeBasligi, 115);
    g->setFooterVisible(true);
    g->setFooterSummary(u"BORC"_s, ui::FooterSummary::Sum);
    g->setFooterSummary(u"ALACAK"_s, ui::FooterSummary::Sum);

    // The grid's cell menu is the new entry's menu.
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is given in the viewport's coordinates, hence the
    // mapping from the viewport and not from the view; from the view the menu would be off by the
    // header's size.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) {
            // It is the new entry's menu: offered while its button is.
            if (!ui->btnYeniBA->isHidden())
                popYeniBA->popup(g->view()->viewport()->mapToGlobal(p));
        });
    // The filter sits on the viewport because a scroll area's mouse events arrive there;
    // eventFilter compares against the same object.
    g->view()->viewport()->installEventFilter(this);
    // A filter or a sort changes the rows shown: their balance follows.
    connect(g, &ui::DataGrid::filterChanged, this, [this] { fnk_ZamanlayiciBaslat(tmrBakiye); });
    connect(g->view()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
        [this] { fnk_ZamanlayiciBaslat(tmrBakiye); });
    // Whether typing is allowed depends on the current row and on its state, so both signals are
    // needed: moving to another row sends the first, and starting, posting or cancelling an edit
    // on the same row sends the second.
    connect(&ADOHareketCH, &db::RowSet::currentChanged, this, [this] { duzenlenirlikGuncelle(); });
    connect(&ADOHareketCH, &db::RowSet::stateChanged, this, [this] { duzenlenirlikGuncelle(); });
    // The delegate is bound to the column's logical index, which stays the same when the user
    // drags columns about or a stored layout orders them differently.
    const int evrakKolonu = g->model()->columnOfField(u"EVRAKNO"_s);
    g->view()->setItemDelegateForColumn(evrakKolonu,
        new TUcNoktaliHucre(
            [this, g](int row) {
                // The button acts on its own row: the press made it current, unless leaving a row was refused.
                if (g->model()->currentRow() != row && !g->model()->goToRow(row))
                    return;
                btnEvrakNoClick();
            },
            g->view()));
}

void TfrmCariHareket::bakiyeGridiniKur()
{
    ui::DataGrid* b = ui->DBGBakiye;
    b->setDataSet(&hsbCariBakiye);
    // Every column is hidden first, then the seven listed below are shown in the order of the
    // list, konum running from 0 for PARABIRIMID to 6 for CEK_ALACAK. A field added to the summary
    // stays hidden until it is listed here.
    for (const QString& f : b->columnFields())
        b->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik, genislik] :
        { std::tuple { u"PARABIRIMID"_s, u"BİRİM"_s, 45 }, std::tuple { u"CALC_BORCBAKIYE"_s, u"BORÇ BAKİYESİ"_s, 100 },
            std::tuple { u"CALC_ALACAKBAKIYE"_s, u"ALACAK BAKİYESİ"_s, 110 },
            std::tuple { u"SENET_BORC"_s, u"SENET BORCU"_s, 90 },
            std::tuple { u"SENET_ALACAK"_s, u"SENET ALACAĞI"_s, 100 }, std::tuple { u"CEK_BORC"_s, u"ÇEK BORCU"_s, 90 },
            std::tuple { u"CEK_ALACAK"_s, u"ÇEK ALACAĞI"_s, 100 } }) {
        b->setColumnCaption(alan, baslik);
        b->setColumnVisible(alan, true);
        b->setColumnWidth(alan, genislik);
        b->moveColumn(alan, konum++);
    }
    b->setEditMode(ui::GridEditMode::ReadOnly);
    b->view()->verticalHeader()->hide();
    connect(&hsbCariBakiye, &db::RowSet::currentChanged, this, [this] { bakiyeleriGoster(); });
}

void TfrmCariHareket::hareketOlaylariniKur()
{
    db::Dataset& h = ADOHareketCH;
    // Leaving a typed row saves it as " KAYDET " does: its document number within its transaction.
    fnk_HareketKaydiTekIslemde(h);
    // The card is read when the row is created, not when the handler is set, so a new row belongs
    // to the account loaded at that moment.
    h.onNewRecord = [this](db::RowSet& r) { fnk_EkstreYeniSatir(r, kart(), ProgramInfo.paraBirimInfo.ParaBirimID); };
    // Returning false refuses the post and leaves the row as typed. The order counts: without an
    // account there is nothing to post to, then the row's owner is checked, and only then does
    // fnk_EkstreKayitOncesi prepare the values. A row being inserted skips the owner test, which
    // is meant for stored rows.
    h.beforePost = [this](db::RowSet& r) {
        const TEkstreKarti k = kart();
        if (k.cariId <= 0)
            return false;
        // A row that another form owns is never rewritten from the grid.
        if (r.state() == db::RowSet::State::Edit && !fnk_EkstreSatiriDuzenlenir(r)) {
            Dialogs::message(u"HATA: Bu kayıt burada düzeltilemez. Lütfen \"DÜZELT\" ile açın."_s);
            return false;
        }
        return fnk_EkstreKayitOncesi(r, k);
    };
    h.afterPost = [this](db::RowSet& r) {
        fnk_EkstreKayitSonrasi(r);
        fnk_ZamanlayiciBaslat(tmrBakiye);
    };
    h.afterDelete = [this](db::RowSet&) { fnk_ZamanlayiciBaslat(tmrBakiye); };
    // A successful post also returns to the Browse state, so this and afterPost both ask for the
    // balance; fnk_ZamanlayiciBaslat merges the two into one run.
    connect(&h, &db::RowSet::stateChanged, this, [this](db::RowSet::State s) {
        // A cancelled row leaves the rows shown: the balance follows.
        if (s == db::RowSet::State::Browse)
            fnk_ZamanlayiciBaslat(tmrBakiye);
    });
}

void TfrmCariHareket::duzenlenirlikGuncelle()
{
    // The read-only switch covers the whole model, not one row, and so it has to be set again
    // whenever the current row changes. beforePost repeats the same test for a stored row.
    ui->DBGCxCariHareket->model()->setReadOnly(!fnk_EkstreSatiriDuzenlenir(ADOHareketCH));
}

void TfrmCariHareket::yazdirMenusuKur()
{
    popYazdir->clear();
    // An entry without a template is the voucher: it gets a separator before it and prints the
    // current row through mnDekontClick. The others print the list with their template; the report
    // is captured by value, so the action does not depend on the list it came from.
    for (const TEkstreRaporu& r : fnk_EkstreRaporlari()) {
        if (r.sablon.isEmpty())
            popYazdir->addSeparator();
        QAction* a = popYazdir->addAction(r.baslik);
        if (r.sablon.isEmpty()) {
            a->setObjectName(u"mnDekont"_s);
            connect(a, &QAction::triggered, this, &TfrmCariHareket::mnDekontClick);
        } else {
            connect(a, &QAction::triggered, this, [this, r] { fnk_Yazdir(r); });
        }
    }
}

// An account id of 0 opens the window with its account list. With any other id FormShow and
// aramaAc hide the list panel, and each search is limited to that account until FormClose sets the
// id back to 0.
int TfrmCariHareket::fnk_ShowForm(int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vCariHareketID)
    Q_UNUSED(vFormAcIT)
    m_cariId = vCariID;
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui->pgBakiye->setCurrentWidget(ui->tsBakiyeler);

    ui::DataGrid* g = ui->DBGCxCariHareket;
    TFonk::CxIniKaydetYukle(g, kCariHareketLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itDuzeltEkle);
    // The number format is read at each opening, because the window outlives a change of the
    // settings; what the constructor took may be old by now.
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    m_bakiye->format = tutar;
    for (const QString& f :
        { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, m_bakiye->bakiyeBasligi, m_bakiye->borcBasligi, m_bakiye->alacakBasligi })
        g->setColumnDisplayFormat(f, tutar);
    // The footer shows the last row's balance, not a sum: each row already contains those before
    // it. With rows of 100 and -30 the balances are 100 and 70, and the footer has to say 70, not
    // 170.
    g->setFooterSummary(m_bakiye->bakiyeBasligi, ui::FooterSummary::Last, tutar);
    for (const QString& f :
        { u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s, u"TOP_BORC"_s, u"TOP_ALACAK"_s, u"SENET_BORC"_s,
            u"SENET_ALACAK"_s, u"CEK_BORC"_s, u"CEK_ALACAK"_s, u"CALC_ONCEKI_BORCBKY"_s, u"CALC_ONCEKI_ALACAKBKY"_s })
        ui->DBGBakiye->setColumnDisplayFormat(f, tutar);
    duzenlenirlikGuncelle();

    if (isHidden())
        show();
    return 0;
}

QString TfrmCariHareket::fnkAnaCariAc(int vCariID)
{
    Q_UNUSED(vCariID) // the account kept by fnk_ShowForm
    aramaAc(m_cariId);
    return {};
}

TEkstreKarti TfrmCariHareket::kart() const
{
    TEkstreKarti k;
    k.cariId = cariId();
    // The card's fields are read only with an account loaded. Otherwise the result has an id of 0
    // or less and empty texts, which beforePost takes as a refusal.
    if (k.cariId > 0) {
        k.unvan = fdCariKart.fieldByName(u"UNVAN"_s)->asString();
        k.paraBirimi = fdCariKart.fieldByName(u"PARABIRIMID"_s)->asString();
    }
    return k;
}

TTarihAraligi TfrmCariHareket::tarihAraligi() const
{
    return fnk_EkstreTarihAraligi(*ui);
}

// The statement and the detail lines of a printout both take their conditions from here, and the
// panel is read at the moment of the call, not when the statement was last listed.
TEkstreArama TfrmCariHareket::ekstreAramasi() const
{
    return fnk_EkstreAramasi(*ui, cariId());
}

void TfrmCariHareket::FormShow()
{
    // The first showing after a close sets the dates and leaves the rest to the search timer,
    // which loads the account, the statement and the balance in turn. A later showing without a
    // close in between keeps the dates and the account, and only reads the open statement again on
    // its current row.
    if (!formShow_Mu) {
        formShow_Mu = true;
        fnk_EkstreTarihleriniKur(*ui);
        TFonk::fnk_Loading(this, false, QString());
        ui->pnlSol->setVisible(m_cariId == 0);
        fnk_ZamanlayiciBaslat(tmrArama);
        return;
    }
    if (ADOHareketCH.active())
        hareketYenidenAc(satirId(u"CARIHAREKETID"_s));
    fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmCariHareket::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxCariHareket, kCariHareketLayoutDosyasi, u"KAYDET"_s);
    // Both timers are stopped so that a run still waiting does not read data for a closed window.
    // Clearing formShow_Mu makes the next showing start afresh.
    tmrArama->stop();
    tmrBakiye->stop();
    formShow_Mu = false;
    m_cariId = 0;
}

bool TfrmCariHareket::kaydedilmemisDegisiklikVar()
{
    // The typing is ended before the row is asked for changes; the other way round, text still in
    // an open cell editor could be missed.
    fnk_YaziyiBitir(this);
    return fnk_YazilanSatirVar(ADOHareketCH);
}

// The save's result is read in two ways: here 0 or more lets the window close, as nothing failed,
// while btnKaydetClick takes 1 alone as a post that happened. A negative result keeps the window
// open.
void TfrmCariHareket::closeEvent(QCloseEvent* event)
{
    // A typed row is saved as " KAYDET " saves it, or dropped, or the statement stays open.
    if (kaydedilmemisDegisiklikVar()
        && !fnk_DegisiklikleriSor(this, [this] { return fnk_SatiriTekIslemdeKaydet(ADOHareketCH) >= 0; },
            [this] { ADOHareketCH.cancel(); })) {
        // FormClose is skipped on this path, so the timers, the account and the typed row stay as
        // they were.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmCariHareket::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        fnk_ZamanlayiciBaslat(tmrArama);
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    } else if (watched == ui->DBGCxCariHareket->view()->viewport() && event->type() == QEvent::Enter) {
        // An empty statement offers its first row for typing.
        if (ADOHareketCH.active() && ADOHareketCH.isEmpty() && ADOHareketCH.state() == db::RowSet::State::Browse
            && cariId() > 0)
            ADOHareketCH.append();
    }
    // The event is passed on and not swallowed. As a filter runs before the watched widget, the
    // group box has its fresh entries by the time it handles the press and drops down.
    return QWidget::eventFilter(watched, event);
}

void TfrmCariHareket::aramaAc(int tekCari)
{
    TEkstreCariArama a;
    a.cariId = tekCari;
    a.sonucSayisi = ui->edt_SonucSayisi->value();
    a.aramaMetni = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.eskiCari = ui->CBEskiCariGoster->isChecked();
    a.devirCari = ui->cbDevirCariHesapGoster->isChecked();
    a.sikKullanilan = ui->CbSikKullanilan->isChecked();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    // currentIndex() is -1 when nothing is chosen; it is raised to 0, the first balance state.
    a.bakiyeDurum = qMax(0, ui->cbAra_BakiyeDurum->currentIndex());
    a.sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    setCursor(Qt::WaitCursor);
    ui->pnlSol->setVisible(m_cariId == 0);
    m_cariAraniyor = true;
    fnk_EkstreCariAc(fdAnaCariKart, a);
    // The list may have failed to open. fnk_CariYukle below still runs then, finds no account, and
    // clears the card instead of leaving the previous one on the screen.
    if (fdAnaCariKart.active())
        fdAnaCariKart.first();
    m_cariAraniyor = false;
    fnk_CariYukle();
    unsetCursor();
}

void TfrmCariHareket::tmrAramaTimer()
{
    // The method is also called directly, from cariYenidenAc; stopping the timer drops a waiting
    // run that would only repeat the same search.
    tmrArama->stop();
    aramaAc(m_cariId);
}

void TfrmCariHareket::fnk_CariYukle()
{
    // Loading goes one way: the list's current row gives the card, the card fills the panel, then
    // the statement is listed, and that starts the balance timer. The panel and the statement are
    // renewed without an account too, so neither keeps the previous one's values.
    const bool var = fdAnaCariKart.active() && !fdAnaCariKart.isEmpty();
    if (var)
        fnk_EkstreKartAc(fdCariKart, fdAnaCariKart.fieldByName(u"CARIID"_s)->asInteger());
    else
        fdCariKart.close();
    kartiGoster();
    fnk_HareketListele();
}

namespace {

// A title wraps at its blanks; a long word without any would widen the panel past the window, so
// it may break anywhere (a zero-width space between its letters).
QString kirilabilir(const QString& metin)
{
    constexpr int kUzunKelime = 16;
    QString out;
    int kelime = 0;
    for (const QChar c : metin) {
        kelime = c.isSpace() ? 0 : kelime + 1;
        // The count starts again at each blank. The first 16 letters stay together; a break point
        // goes before the 17th and before each one after it, so a word of 18 letters gets two. The
        // result holds invisible characters and is for display only.
        if (kelime > kUzunKelime)
            out += QChar(0x200B);
        out += c;
    }
    return out;
}

} // namespace

void fnk_CariKartPaneliniGoster(const db::Dataset& kart, QLabel* unvan, QLabel* adres, QLabel* sehirIlce,
    QLabel* telefon, QLabel* resim)
{
    // Without a card no field is read and each value is empty, so the labels keep their headings
    // alone and the picture falls back to the default one.
    const bool var = fnk_SatirDegeri(kart, u"CARIID"_s) > 0;
    const auto alan = [&](const QString& f) { return var ? kart.fieldByName(f)->asString() : QString(); };
    unvan->setText(kirilabilir(alan(u"UNVAN"_s)));
    adres->setText(u"ADRES : "_s + alan(u"ADRES1"_s));
    sehirIlce->setText(u"ŞEHİR / İLÇE : "_s + alan(u"SEHIR1"_s) + u" / "_s + alan(u"ILCE1"_s));
    // Only numbers with at least one visible character are kept, so a single number stands without
    // a stray dash and two are joined by one.
    const QStringList tel = QStringList { alan(u"TEL1"_s), alan(u"TEL2"_s) }.filter(QRegularExpression(u"\\S"_s));
    telefon->setText(u"TELEFON  : "_s + tel.join(u" - "_s));
    fnk_ResimGoster(alan(u"URLRESIM1"_s), u"cari"_s, resim);
}

void TfrmCariHareket::kartiGoster()
{
    fnk_CariKartPaneliniGoster(fdCariKart, ui->lblUnvan, ui->lblAdres, ui->lblSehirIlce, ui->lblTelefon, ui->imgCariResim);
}

void TfrmCariHareket::fnk_HareketListele()
{
    if (cariId() == 0) {
        // Nothing of another account may stay on the screen.
        tmrBakiye->stop();
        // Closing the summary before bakiyeleriGoster is what blanks the balance labels, since
        // that method shows empty texts for a closed data set.
        ADOHareketCH.close();
        hsbCariBakiye.close();
        bakiyeleriGoster();
        return;
    }
    setCursor(Qt::WaitCursor);
    // Only a statement that opened is moved to its last row, or given a new row for typing when it
    // is empty. The editing switch comes after this, because append changes the row and the state
    // it depends on.
    if (fnk_EkstreAc(ADOHareketCH, ekstreAramasi())) {
        ADOHareketCH.last();
        if (ADOHareketCH.isEmpty())
            ADOHareketCH.append();
    }
    duzenlenirlikGuncelle();
    unsetCursor();
    fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmCariHareket::tmrBakiyeTimer()
{
    // fnk_Yazdir calls this method directly, so a run still waiting from fnk_HareketListele is
    // dropped here and not done twice.
    tmrBakiye->stop();
    fnk_BakiyeFooteriniKur(*ui->DBGCxCariHareket, *m_bakiye);
    // The labels are renewed only when the summary was opened for the chosen dates; otherwise they
    // are not touched here.
    if (bakiyeOzetiniAc(tarihAraligi()))
        bakiyeleriGoster();
}

void fnk_BakiyePaneliniGoster(
    const db::Dataset& ozet, QLabel* borc, QLabel* alacak, QLabel* durum, QLabel* paraBirimi)
{
    // Without a summary row the labels are emptied, not set to zero: a zero would read as a
    // settled account.
    const bool var = ozet.active() && !ozet.isEmpty();
    const QString desen = Ayarlar().EdtSayiFormatTutar;
    const auto tutar = [&](const QString& f) { return var ? formatFloat(desen, ozet.fieldByName(f)->asFloat()) : QString(); };
    borc->setText(tutar(u"CALC_BORCBAKIYE"_s));
    alacak->setText(tutar(u"CALC_ALACAKBAKIYE"_s));
    durum->setText(var ? ozet.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString() : QString());
    paraBirimi->setText(var ? u"PARA BİRİMİ : "_s + ozet.fieldByName(u"PARABIRIMID"_s)->asString() : QString());
}

void TfrmCariHareket::bakiyeleriGoster()
{
    fnk_BakiyePaneliniGoster(
        hsbCariBakiye, ui->lblBorcBakiye, ui->lblAlacakBakiye, ui->lblBakiyeDurum, ui->lblBakiyeParaBirimi);
}

void TfrmCariHareket::hareketYenidenAc(int hareketId)
{
    if (!ADOHareketCH.active()) {
        fnk_HareketListele();
        return;
    }
    // A row still being typed is cancelled before the reopening, without a question. A caller that
    // wants the typing kept has to post it first.
    if (ADOHareketCH.state() != db::RowSet::State::Browse)
        ADOHareketCH.cancel();
    fnk_SatirdaYenidenAc(ADOHareketCH, u"CARIHAREKETID"_s, hareketId);
    duzenlenirlikGuncelle();
    fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmCariHareket::cariYenidenAc(int id)
{
    if (!fdAnaCariKart.active()) {
        tmrAramaTimer();
        return;
    }
    m_cariAraniyor = true;
    fnk_SatirdaYenidenAc(fdAnaCariKart, u"CARIID"_s, id);
    m_cariAraniyor = false;
    // The row may be the same as before while the card's values have changed, and the row signal
    // was muted during the reopening, so the card is loaded here in any case.
    fnk_CariYukle();
}

void TfrmCariHareket::mnBorcAlacakEkleClick()
{
    if (!ADOHareketCH.active() || !EkranKaydi().frmCariHar_EkleDuzelt.izinli(cariId()))
        return;
    const tfCariHarInfo r = CariHarGirisleri().fnk_CHHAR_EKLE(cariId());
    hareketYenidenAc(r.ch_CariHareketID);
}

void TfrmCariHareket::mnKasaTahsilatClick()
{
    if (!ADOHareketCH.active())
        return;
    // The cash account and the row under the cursor are read before the entry opens. The same five
    // values go to the rights test and to the entry, so what is opened is exactly what was
    // allowed; change both calls together.
    const int kasaId = satirId(u"KASABANKAID"_s);
    const int hareketId = satirId(u"CARIHAREKETID"_s);
    if (!EkranKaydi().frmKasaBankaOdeme.izinli(kasaId, hareketId, cariId(), 1, faitYeniEkle))
        return;
    const tfCariHarInfo r = KasaOdemeGirisleri().fnk_KBOdeme(kasaId, hareketId, cariId(), 1, faitYeniEkle);
    hareketYenidenAc(r.ch_CariHareketID);
}

void TfrmCariHareket::btnDuzeltClick()
{
    // An empty statement is refused only in the Browse state. With a first row being typed it goes
    // on, and hareketiDuzelt gets 0 in place of a row id.
    if (!ADOHareketCH.active() || (ADOHareketCH.isEmpty() && ADOHareketCH.state() == db::RowSet::State::Browse))
        return;
    // A row being added has nothing stored to edit.
    hareketiDuzelt(ADOHareketCH.state() == db::RowSet::State::Insert ? 0 : satirId(u"CARIHAREKETID"_s));
}

void TfrmCariHareket::btnAramaClick()
{
    aramaPaneliniDegistir(ui->pnlHareketArama, ui->btnArama);
}

void TfrmCariHareket::btnKaydetClick()
{
    // Success is said only after a post that happened; a refusal has said why.
    if (fnk_SatiriTekIslemdeKaydet(ADOHareketCH) == 1)
        Dialogs::message(fnk_KaydetmeBasariliMesaji());
    fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmCariHareket::btnKayitSilClick()
{
    hareketiSil();
}

void TfrmCariHareket::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxCariHareket);
}

void TfrmCariHareket::btnEvrakNoClick()
{
    if (!ADOHareketCH.active() || !fnk_EkstreSatiriDuzenlenir(ADOHareketCH))
        return;
    veriseti::duzenle(ADOHareketCH);
    // A number is drawn only when the field is empty, so pressing the button again neither
    // replaces a number nor uses up another. It is stored when the row is posted, not here.
    if (ADOHareketCH.fieldByName(u"EVRAKNO"_s)->asString().isEmpty())
        ADOHareketCH.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

void TfrmCariHareket::fnk_Yazdir(const TEkstreRaporu& r)
{
    if (r.tarihGerekir) {
        if (!tarihAraligi().filtre) {
            Dialogs::message(fnk_MutabakatTarihMesaji());
            return;
        }
        // The statement is listed again with the dates now in the boxes, and the balance is worked
        // out at once, not 100 ms later, because the report reads both directly after this.
        fnk_HareketListele();
        tmrBakiyeTimer();
    }
    if (r.ayrintili)
        fnk_EkstreFatKalemAc(adoFatKalem, ekstreAramasi());
    // The summary's currency is used when it has a row; without one the company's currency stands
    // in.
    const QString ozetPb = hsbCariBakiye.active() && !hsbCariBakiye.isEmpty()
        ? hsbCariBakiye.fieldByName(u"PARABIRIMID"_s)->asString()
        : ProgramInfo.paraBirimInfo.ParaBirimID;
    const TTarihAraligi aralik = tarihAraligi();
    // The lambda refers to local variables, so fnk_ListeYazdir has to call it before it returns
    // and must not keep it for later.
    fnk_ListeYazdir(this, { ui->DBGCxCariHareket }, r.sablon,
        [&](report::Report& rapor) { fnk_EkstreRaporDegiskenleri(rapor, r, aralik, ozetPb); });
}

void TfrmCariHareket::mnDekontClick()
{
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    CariHarGirisleri().fnk_CharDekontYazdir(id, satirId(u"CARIID"_s));
}

void TfrmCariHareket::imgCariEkleClick()
{
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    // A new card is looked up in the reopened list by its id. Without one the list stays as it is
    // and only the current account is loaded again.
    if (c.ck_CariID > 0)
        cariYenidenAc(c.ck_CariID);
    else
        fnk_CariYukle();
}

void TfrmCariHareket::imgCariDuzeltClick()
{
    const int id = cariId();
    if (id == 0)
        return;
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    // When the card window gives back no id, the one it was opened with is used, so the list stays
    // on the same account.
    cariYenidenAc(c.ck_CariID > 0 ? c.ck_CariID : id);
}

void TfrmCariHareket::imgCariSilClick()
{
    const int id = cariId();
    if (id == 0)
        return;
    fnk_CariSIL(id);
    // The list is read again whether or not the deletion took place, so the screen follows what
    // the table now holds.
    cariYenidenAc(id);
}
