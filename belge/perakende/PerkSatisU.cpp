// The point-of-sale window: see PerkSatisU.h.
#include "belge/perakende/PerkSatisU.h"

#include "belge/perakende/KasiyerGiris.h"
#include "ui_PerkSatisU.h"

#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkOdemeKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormListControlU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokFavoriSec1U.h"
#include "stok/depo/DepoKurallari.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// These captions double as column names. dugmeKolonu adds each button column under its caption,
// and the later calls that set captions, widths and visibility address it by the same text, so a
// reworded caption also renames the column.
const QString kSil = u"SİL"_s;
const QString kDuzelt = u"DÜZELT"_s;
const QString kIsk = u"İSK1 %"_s;
// The object name of the main window. frmPerkSatis() creates the window under it and the reopening
// hook in fnk_PerkSatisKaydet searches for it, so both must go on using this constant.
const QString kAnaAd = u"frmPerkSatis"_s;
const QString kTutarDesen = u"###,###,##0.00"_s;
// Below this width the favourites fold away at the first showing, so the lines keep every column.
constexpr int kFavoriGenislik = 1400;

// Every window of the run, and the one created last.
QList<QPointer<TfrmPerkSatis>>& pencereler()
{
    // Entries are added by pencereYap and not taken out again. A QPointer turns null when its
    // window is deleted, so whoever walks the list must test each entry first.
    static QList<QPointer<TfrmPerkSatis>> p;
    return p;
}
QPointer<TfrmPerkSatis>& sonPencere()
{
    // Turns null by itself when that window is deleted, which is how frmPerkSatis() knows it has
    // to create another one.
    static QPointer<TfrmPerkSatis> p;
    return p;
}

// Creates a window and enters it in the window list, as the last window and in the form registry.
// The window gets no parent here, and the two pointers kept are weak, so neither of them keeps it
// alive.
TfrmPerkSatis* pencereYap(const QString& ad, const QString& baslik)
{
    auto* w = new TfrmPerkSatis(ad, baslik);
    pencereler() << w;
    sonPencere() = w;
    frmListCTRL().fnk_FormAdd(ad);
    return w;
}

QString tutar(double t)
{
    return fnk_TutarFormat(t);
}

// A column of push buttons captioned `metin`.
void dugmeKolonu(ui::DataGrid* g, const QString& metin, std::function<void(int)> komut)
{
    // The column holds no value: its function returns an empty QVariant, and the delegate set
    // below on the same column index stands for the button. The view is the delegate's parent
    // because setItemDelegateForColumn takes no ownership; it is deleted together with the view.
    const int kolon = g->model()->addComputedColumn(
        metin, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    g->view()->setItemDelegateForColumn(kolon, new TDugmeHucresi(metin, std::move(komut), g->view()));
    g->setColumnCustomizable(metin, false);
}

// The house look with rows and header 45 px high, finger scrolling.
void dokunmatikGrid(ui::DataGrid* g)
{
    // Call this after setDataSet, with the dataset's fields already present: the read-only loop
    // below walks those fields, and one that is missing at this moment would not be locked.
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
    QHeaderView* satirlar = g->view()->verticalHeader();
    satirlar->setMinimumSectionSize(45);
    satirlar->setDefaultSectionSize(45);
    satirlar->hide();
    g->view()->horizontalHeader()->setMinimumHeight(45);
    for (const auto& f : g->dataSet()->fields())
        g->setColumnReadOnly(f->fieldName(), true);
    // The gesture is grabbed on the viewport, the widget that receives the mouse events of a table
    // view. With the left button chosen, dragging with a mouse scrolls as a finger does.
    QScroller::grabGesture(g->view()->viewport(), QScroller::LeftMouseButtonGesture);
}

// One favourite tile: picture, name and price; a click rings the item up.
class TFavoriKutusu : public QFrame {
public:
    TFavoriKutusu(int stokId, const QString& ad, double fiyat, const QPixmap& resim, std::function<void(int)> tikla,
        QWidget* parent)
        : QFrame(parent)
        , m_stokId(stokId)
        , m_tikla(std::move(tikla))
    {
        // The style below finds the tile by this name, for example kutu_12 for item 12. The class
        // has no Q_OBJECT, so to a style sheet it is a plain QFrame, and so are the QLabels inside
        // it; the name keeps border and hover colour on the tile alone.
        setObjectName(u"kutu_"_s + QString::number(stokId));
        setFixedSize(140, 140);
        setFrameShape(QFrame::StyledPanel);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"TFavoriKutusu, QFrame#%1 { background: #ffffff; border: 1px solid #b8c4d0; border-radius: 6px; }"
                      "QFrame#%1:hover { background: #eaf3fc; }"_s.arg(objectName()));
        if (!resim.isNull()) {
            auto* p = new QLabel(this);
            p->setGeometry(5, 5, 80, 60);
            p->setPixmap(resim.scaled(80, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // The labels let the mouse through, so a tap on the picture or the text reaches the
            // tile's own mouseReleaseEvent.
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        auto* m = new QLabel(this);
        m->setObjectName(u"lblMetin"_s);
        m->setGeometry(5, 65, 125, 70);
        m->setTextFormat(Qt::RichText);
        m->setWordWrap(true);
        m->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m->setText(fnk_PerkFavoriMetni(ad, fiyat));
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The click counts on release, and only inside the tile: a press that slides off before
        // the button is let go rings nothing up.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_tikla(m_stokId);
    }

private:
    int m_stokId;
    std::function<void(int)> m_tikla;
};

} // namespace

// ---- windows

TfrmPerkSatis& frmPerkSatis()
{
    // Returns the window created last, which need not be the one named by kAnaAd: after
    // fnk_YeniPerkSatisPenceresi has run, it is the additional window. Once that window is
    // deleted, the next call creates one under the main name.
    if (!sonPencere())
        pencereYap(kAnaAd, u"Perakende  » Hızlı Satış"_s);
    return *sonPencere();
}

TfrmPerkSatis* fnk_YeniPerkSatisPenceresi(bool listedenAcildi)
{
    // The counter goes up before the name is built, so each additional window gets a name of its
    // own. fnk_PerkSatisPenceresiBul and the form registry tell windows apart by that name.
    ++PerkSatisSayac;
    const QString ad = fnk_PerkPencereAdi(PerkSatisSayac);
    TfrmPerkSatis* w
        = pencereYap(ad, listedenAcildi ? u"Perakende Satış "_s + QString::number(PerkSatisSayac) : ad);
    ekran::sekmedeAc(w, [w] { w->fnk_YeniSatis(0); });
    return w;
}

TfrmPerkSatis* fnk_PerkSatisPenceresiBul(const QString& ad)
{
    // Windows deleted in the meantime are null here and are passed over. The result is null when
    // no living window bears the name, and the caller then has to create one.
    for (const auto& w : pencereler())
        if (w && w->objectName() == ad)
            return w;
    return nullptr;
}

void fnk_PerkSatisKaydet(TEkranKaydi& k)
{
    // Hooks this window into the program: the screen entry, the editor hook that reopens a sale by
    // its id, and the retail hook for an additional window. The lambdas look the window up when
    // they run, so registering creates none.
    k.frmPerkSatis.form = [] { return static_cast<QWidget*>(&frmPerkSatis()); };
    k.frmPerkSatis.cagri = [](int cariId) { frmPerkSatis().fnk_YeniSatis(cariId); };
    // The router and the retail lists reopen a sale in the window named "frmPerkSatis", kept for
    // the run: its page is shown again, never made anew.
    HareketEditorleri().frmPerkSatis = [](int satisId) {
        if (!EkranKaydi().frmPerkSatis.izinli(0))
            return;
        // Searched by name because frmPerkSatis() may return an additional window that holds
        // another open sale. If the main window has to be created here, it becomes the last window
        // as well.
        TfrmPerkSatis* w = fnk_PerkSatisPenceresiBul(kAnaAd);
        if (!w)
            w = pencereYap(kAnaAd, u"Perakende  » Hızlı Satış"_s);
        ekran::sekmedeAc(w, [w, satisId] { w->fnk_SatisDuzelt(satisId); });
    };
    PerakendeGirisleri().fnk_YeniSatisPenceresi = [](bool listedenAcildi) {
        fnk_YeniPerkSatisPenceresi(listedenAcildi);
    };
}

// ---- the form

TfrmPerkSatis::TfrmPerkSatis(const QString& ad, const QString& baslik, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmPerkSatis>())
{
    ui->setupUi(this);
    // Name and title are set after setupUi, which writes the form's own title and would replace
    // one set earlier.
    setObjectName(ad);
    setWindowTitle(baslik);
    // The account chooser is kept as a replaceable function. fnk_CariKartaAktar calls it and
    // treats an empty result, or an account id of 0 or less, as nothing chosen.
    cariSec = [] { return fnk_TekCariSec(u"Cari Kart Seç"_s); };
    // Two timers gather work: totals are refreshed 500 ms after the last change and the buttons
    // 100 ms after it. Code that needs exact totals at once calls fnk_ToplamlariYenile directly
    // instead of waiting.
    tmrToplam = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_ToplamlariYenile(); });
    tmrToplam->setObjectName(u"tmrToplam"_s);
    tmrButon = fnk_TekAtimlikZamanlayici(this, 100, [this] { fnk_ButonlariYenile(); });
    tmrButon->setObjectName(u"tmrButon"_s);

    // The hidden ones of the sale page: the card terminal's button (reached by F7) and "İPTAL".
    ui->btnPosTahsilat->hide();
    ui->btnIptal->hide();
    auto* menu = new QMenu(this);
    menu->addAction(u"Satışı Beklemeye Al ve Yeni Satış Oluştur"_s, this, &TfrmPerkSatis::fnk_BeklemeyeAl);
    menu->addAction(u"Cari Karta Aktar"_s, this, &TfrmPerkSatis::fnk_CariKartaAktar);
    ui->btnMenu->setMenu(menu);
    auto* yazdir = new QMenu(this);
    const QStringList fisler = fnk_PerkYazdirMenusu();
    // The position in the list is all that fnk_Yazdir receives, and it hands it on to
    // fnk_PerkYazdir. The order of fnk_PerkYazdirMenusu must therefore match what fnk_PerkYazdir
    // expects.
    for (int i = 0; i < fisler.size(); ++i)
        yazdir->addAction(fisler[i], this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(yazdir);
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnUrunEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));

    // Large, touch-friendly buttons and totals.
    setStyleSheet(u"QPushButton, QToolButton { padding: 4px 14px; }"
                  "QWidget#tsSatis QPushButton { font-size: 12pt; font-weight: bold; }"
                  "QToolButton#btnMenu, QToolButton#btnYazdir, QToolButton#btnFavoriPanel { font-size: 11pt; "
                  "font-weight: bold; min-height: 44px; }"
                  "QLabel#lblNetTutar, QLabel#lblOdenen { font-size: 22pt; font-weight: bold; color: #0b4f8a; "
                  "min-width: 150px; }"
                  "QLabel#lblOdemeDurum { font-size: 14pt; font-weight: bold; color: #c81e1e; }"
                  "QLabel#lblNetTutarBaslik, QLabel#lblOdenenBaslik, QLabel#lblBarkod { font-size: 13pt; "
                  "font-weight: bold; }"
                  "QLineEdit#edtBarkod { font-size: 16pt; min-height: 38px; }"
                  "QLabel#lblFavoriBaslik { font-size: 12pt; font-weight: bold; }"
                  "QLabel#lblTNetTutar, QLabel#lblTKdvTutar, QLabel#lblTAraToplam, QLabel#lblOdemeToplam { "
                  "font-size: 16pt; font-weight: bold; }"
                  "QLabel#lblTNetTutarBaslik, QLabel#lblTKdvTutarBaslik, QLabel#lblTAraToplamBaslik, "
                  "QLabel#lblOdemeToplamBaslik { font-size: 13pt; font-weight: bold; }"_s);
    ui->btnYazdir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->btnUrunEkle->setMinimumHeight(44);
    // A widget's own style sheet wins over one set on its parent, so this 11pt holds even where
    // the window's 12pt rule for push buttons would apply.
    ui->btnUrunEkle->setStyleSheet(u"font-size: 11pt; font-weight: bold;"_s);
    ui->grpEkHesap->setMaximumWidth(560);
    ui->lytTutarlar->setColumnMinimumWidth(1, 200);
    ui->lytTutarlar->setColumnStretch(2, 1);
    ui->lytEkHesap->setColumnMinimumWidth(1, 160);
    for (QComboBox* c : { ui->cbKasa, ui->cbPos })
        c->setMaximumWidth(560);

    gridleriKur();
    baglantilariKur();
}

// Defined here and not in the header because unique_ptr needs the complete Ui::TfrmPerkSatis to
// delete it, and ui_PerkSatisU.h is included in this file.
TfrmPerkSatis::~TfrmPerkSatis() = default;

// Sets up the three grids and the favourites panel once, from the constructor. Each grid gets its
// dataset first, then its button columns, then widths and captions, and the touch look after that,
// since each step addresses columns the earlier ones have created.
void TfrmPerkSatis::gridleriKur()
{
    // Opened for sale 0 and closed again at once: no sale is wanted yet, but the grid's columns
    // are built from this dataset's fields.
    fnk_PerkKalemleriAc(adoKalemler, 0);
    adoKalemler.close();
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&adoKalemler);
    dugmeKolonu(g, kSil, [this](int row) { btnKalemSilClick(row); });
    dugmeKolonu(g, kDuzelt, [this](int row) { btnKalemDuzeltClick(row); });
    dugmeKolonu(g, kIsk, [this](int row) { btnIskontoClick(row); });
    fnk_GridKolonlariniKur(g,
        { { kSil, kSil, 52 }, { kDuzelt, kDuzelt, 72 }, { u"STOKADI"_s, u"STOK ADI"_s, 200 },
            { u"MIKTAR2"_s, u"MİKTAR"_s, 66 }, { u"STOKBIRIM2"_s, u"BR"_s, 48 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 96 },
            { u"KDVDAHIL"_s, u"KDV Dahil"_s, 72 }, { u"KDVORAN"_s, u"KDV %"_s, 54 },
            { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 90 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 104 } });
    // The optional columns, for the column chooser.
    for (const auto& [alan, baslik] : std::initializer_list<std::pair<QString, QString>> {
             { u"STOKKODUTXT"_s, u"STOK KODU"_s }, { u"BARKOD"_s, u"BARKOD"_s }, { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
             { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
             { u"HSB_AraToplam"_s, u"ARA TOPLAM"_s }, { kIsk, kIsk }, { u"ISKORAN1"_s, u"İSK1 % ORANI"_s },
             { u"ISKORAN2"_s, u"İSK2 %"_s }, { u"HSB_ToplamIskontoTutar"_s, u"İSKONTO TUTARI"_s },
             { u"HSB_TevkifatTutar"_s, u"TEVKİFAT"_s }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
             { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s }, { u"EKBILGI1"_s, u"EK BİLGİ"_s } })
        if (g->columnFields().contains(alan)) {
            // Reached only for fields the opened query delivered. The column gets its caption but
            // stays hidden until it is made visible.
            g->setColumnCaption(alan, baslik);
            g->setColumnVisible(alan, false);
        }
    // The discount button went through the loop above and was hidden with the optional columns, so
    // it is switched on again here.
    g->setColumnVisible(kIsk, true);
    g->setColumnWidth(kIsk, 62);
    for (const QString& f : { u"BFIYAT2"_s, u"HSB_KDVTutar"_s, u"HSB_NetTutar"_s, u"BFIYAT"_s, u"HSB_AraToplam"_s,
             u"HSB_ToplamIskontoTutar"_s, u"HSB_TevkifatTutar"_s })
        g->setColumnDisplayFormat(f, kTutarDesen);
    dokunmatikGrid(g);
    g->setFooterVisible(true);
    for (const QString& f : { u"MIKTAR2"_s, u"HSB_KDVTutar"_s, u"HSB_NetTutar"_s })
        g->setFooterSummary(f, ui::FooterSummary::Sum, f == u"MIKTAR2"_s ? QString() : kTutarDesen);
    // The item name takes the width the other columns leave over. The index is looked up by field
    // name because the button columns also take up places in the model.
    g->view()->horizontalHeader()->setSectionResizeMode(g->model()->columnOfField(u"STOKADI"_s), QHeaderView::Stretch);

    adoOncekiSatislar.setObjectName(u"adoOncekiSatislar"_s);
    // This list declares its fields by hand, so the grid can be built before any earlier sale has
    // been read. Text fields get a size of 50, the others 0. fnk_PerkOncekiSatislarAc fills it
    // later.
    for (const auto& [ad, tur] : std::initializer_list<std::pair<QString, db::FieldType>> {
             { u"FATURAID"_s, db::FieldType::Integer }, { u"EVRAKNO"_s, db::FieldType::String },
             { u"TARIH"_s, db::FieldType::DateTime }, { u"SAAT"_s, db::FieldType::DateTime },
             { u"CALC_NETTUTAR"_s, db::FieldType::Float }, { u"CALC_ODENENTUTAR"_s, db::FieldType::Float },
             { u"PARABIRIMID"_s, db::FieldType::String } })
        adoOncekiSatislar.addField(ad, tur, tur == db::FieldType::String ? 50 : 0);
    ui::DataGrid* o = ui->grdOncekiSatislar;
    o->setDataSet(&adoOncekiSatislar);
    dugmeKolonu(o, kDuzelt, [this](int row) { btnOncekiDuzeltClick(row); });
    fnk_GridKolonlariniKur(o,
        { { kDuzelt, kDuzelt, 84 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 140 }, { u"TARIH"_s, u"TARİH"_s, 110 },
            { u"SAAT"_s, u"SAAT"_s, 90 }, { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 130 },
            { u"CALC_ODENENTUTAR"_s, u"ÖDENEN TUTAR"_s, 130 } });
    o->setColumnDisplayFormat(u"SAAT"_s, u"HH:mm"_s);
    // Hidden but still needed: btnOncekiDuzeltClick reads FATURAID from the row to know which sale
    // to open.
    for (const QString& f : { u"FATURAID"_s, u"PARABIRIMID"_s })
        o->setColumnVisible(f, false);
    for (const QString& f : { u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s })
        o->setColumnDisplayFormat(f, kTutarDesen);
    dokunmatikGrid(o);
    o->view()->horizontalHeader()->setSectionResizeMode(o->model()->columnOfField(u"EVRAKNO"_s), QHeaderView::Stretch);

    ui::DataGrid* p = ui->grdOdemeler;
    // Run for its columns, with 0 as an id that stands for no payment, and closed at once.
    // fnk_OdemeleriYenile opens the dataset for the real sale.
    TFonkDB::fnk_rsDataSQL(adoOdemeler, u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=0"_s);
    adoOdemeler.close();
    p->setDataSet(&adoOdemeler);
    dugmeKolonu(p, kDuzelt, [this](int row) { btnOdemeDuzeltClick(row); });
    dugmeKolonu(p, kSil, [this](int row) { btnOdemeSilClick(row); });
    fnk_GridKolonlariniKur(p,
        { { kDuzelt, kDuzelt, 84 }, { kSil, kSil, 60 }, { u"TARIH"_s, u"Tarih"_s, 100 },
            { u"ACIKLAMA"_s, u"Açıklama"_s, 260 }, { u"KASABANKAADI"_s, u"Ödeme Yeri"_s, 160 },
            { u"TUTAR"_s, u"TUTAR"_s, 110 }, { u"PARABIRIMID"_s, u"PB."_s, 50 },
            { u"ODEMEKODU"_s, u"Ödeme Kodu"_s, 90 } });
    p->setColumnDisplayFormat(u"TUTAR"_s, kTutarDesen);
    dokunmatikGrid(p);
    p->view()->horizontalHeader()->setSectionResizeMode(p->model()->columnOfField(u"ACIKLAMA"_s), QHeaderView::Stretch);

    auto* kutular = new QGridLayout(ui->pnlKutular);
    kutular->setContentsMargins(4, 4, 4, 4);
    kutular->setSpacing(6);
    kutular->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QScroller::grabGesture(ui->scrFavori->viewport(), QScroller::LeftMouseButtonGesture);
    // Wide enough for the three tiles per row that fnk_FavorileriYukle lays out: 3 x 140 for the
    // tiles, 2 x 6 for the gaps, 8 for the left and right margins and 22 to spare, 462 in all. If
    // tile size, spacing or column count changes, this sum has to follow.
    ui->scrFavori->setMinimumWidth(3 * 140 + 2 * 6 + 8 + 22);
    ui->scrFavori->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TfrmPerkSatis::baglantilariKur()
{
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmPerkSatis::btnKapatClick);
    // The number is the payment code that fnk_Tahsilat passes on to the quick collection: 1 from
    // the cash button, 3 from the terminal button.
    connect(ui->btnNakitTahsilat, &QPushButton::clicked, this, [this] { fnk_Tahsilat(1); });
    connect(ui->btnPosTahsilat, &QPushButton::clicked, this, [this] { fnk_Tahsilat(3); });
    connect(ui->btnYeniSatis, &QPushButton::clicked, this, &TfrmPerkSatis::btnYeniSatisClick);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmPerkSatis::btnKaydetClick);
    connect(ui->btnUrunEkle, &QPushButton::clicked, this, &TfrmPerkSatis::btnUrunEkleClick);
    connect(ui->btnOncekiSatislar, &QPushButton::clicked, this, &TfrmPerkSatis::btnOncekiSatislarClick);
    connect(ui->btnOturumKapat, &QPushButton::clicked, this, &TfrmPerkSatis::btnOturumKapatClick);
    connect(ui->btnOdemeYenile, &QPushButton::clicked, this, &TfrmPerkSatis::fnk_OdemeleriYenile);
    connect(ui->btnOdemeYap, &QPushButton::clicked, this, &TfrmPerkSatis::btnOdemeYapClick);
    // Taking money goes through a cash box or card terminal: offered while the user's rights
    // open their areas (F7's hidden terminal button is refused by the collection itself).
    ekran::dugmeyiBagla(this, ui->btnNakitTahsilat, [] { return fnk_OdemeSekliAcik(hareket::odeme::Kasa); });
    ekran::dugmeyiBagla(this, ui->btnOdemeYap, fnk_OdemeSekliVar);
    connect(ui->btnAyarKaydet, &QPushButton::clicked, this, &TfrmPerkSatis::btnAyarKaydetClick);
    connect(ui->btnFavoriYenile, &QPushButton::clicked, this, &TfrmPerkSatis::fnk_FavorileriYukle);
    connect(ui->btnFavoriDegistir, &QPushButton::clicked, this, [this] {
        fnk_FavoriStokSec();
        fnk_FavorileriYukle();
    });
    // The favourites panel folds away to give the lines the whole width.
    connect(ui->btnFavoriPanel, &QToolButton::toggled, ui->pnlFavori, &QWidget::setVisible);
    // activated is sent only when the user picks an entry, not on setCurrentIndex. depolariYukle
    // and baslikGoster can therefore refill and reposition the box without writing a depot into
    // the header; currentIndexChanged would do so on every reload.
    connect(ui->cbDepo, &QComboBox::activated, this, [this](int i) {
        fnk_PerkDepoSec(adoBaslik, ui->cbDepo->itemData(i).toInt(), ui->cbDepo->itemText(i));
    });
    ui->edtBarkod->installEventFilter(this);
    ui->cbDepo->installEventFilter(this);

    // Each key acts only while its button is enabled.
    const std::pair<Qt::Key, QPushButton*> tuslar[]
        = { { Qt::Key_F2, ui->btnYeniSatis }, { Qt::Key_F6, ui->btnNakitTahsilat }, { Qt::Key_F7, ui->btnPosTahsilat } };
    for (const auto& [tus, dugme] : tuslar) {
        // The shortcut is limited to this widget and its children, so several sale windows can
        // each own F2, F6 and F7 and the key goes to the one holding the focus.
        auto* k = new QShortcut(QKeySequence(tus), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, [dugme] {
            // click() also works on a hidden button, so F7 can press the terminal button although
            // the constructor hides it. Its enabled state is what stops the key.
            if (dugme->isEnabled())
                dugme->click();
        });
    }
}

// The id comes from the header record each time and is not stored in the window. The methods here
// take a value above 0 to mean a sale that is stored; a new sale waiting for its first line does
// not count.
int TfrmPerkSatis::satisId() const
{
    return fnk_PerkSatisId(adoBaslik);
}

bool TfrmPerkSatis::kasiyerVar()
{
    // The result replaces the earlier cashier even when it is 0, so after a refused sign-in the
    // window has no cashier until the next successful one.
    m_kasiyerId = fnk_KasiyerIste();
    return m_kasiyerId != 0;
}

// Refilling the box loses the chosen entry. Callers have to select the depot again by its id, as
// baslikGoster and the event filter do.
void TfrmPerkSatis::depolariYukle()
{
    ui->cbDepo->clear();
    for (const TDepoBilgisi& d : fnk_CanliDepolar())
        ui->cbDepo->addItem(d.depoAdi, d.depoId);
}

// Prepares an empty sale in this window. Without a cashier, or when the header cannot be prepared,
// it returns early and lines, payments and totals stay as they were. The header must be ready
// before the settings page and the labels are filled, because both read from it.
int TfrmPerkSatis::fnk_YeniSatis(int)
{
    ui->pcAna->setCurrentWidget(ui->tsSatis);
    depolariYukle();
    if (!kasiyerVar())
        return 0;
    // A refresh still waiting from the previous sale is dropped before the header is replaced.
    tmrToplam->stop();
    if (!fnk_PerkYeniSatis(adoBaslik, m_kasiyerId))
        return 0;
    toplamlar = {};
    ayarSayfasiniYukle();
    kalemleriYukle();
    fnk_OdemeleriYenile();
    baslikGoster();
    toplamlariGoster();
    toplamiBaslat();
    tmrButon->start();
    ui->edtBarkod->setFocus();
    return 0;
}

// Opens a stored sale in this window, replacing the one shown. The totals are recalculated at once
// and not through the timer, because toplamlar still holds the figures of the previous sale.
int TfrmPerkSatis::fnk_SatisDuzelt(int vPerkSatisID)
{
    ui->pcAna->setCurrentWidget(ui->tsSatis);
    depolariYukle();
    if (!kasiyerVar())
        return 0;
    // The sale is first opened into a throwaway dataset. If that is refused, adoBaslik has not
    // been touched and the sale on screen stays usable; only after success is it opened again into
    // the real header.
    db::Dataset aday;
    if (fnk_PerkSatisAc(aday, vPerkSatisID, m_kasiyerId) != TPerkAcilis::Acildi)
        return 0;
    tmrToplam->stop();
    fnk_PerkSatisAc(adoBaslik, vPerkSatisID, m_kasiyerId);
    ayarSayfasiniYukle();
    fnk_OdemeleriYenile();
    kalemleriYukle();
    baslikGoster();
    fnk_ToplamlariYenile();
    tmrButon->start();
    return 0;
}

// Fills the settings page for the signed-in cashier. It needs m_kasiyerId and the header to be
// set, since the cashier label is read from the header's UNVAN field.
void TfrmPerkSatis::ayarSayfasiniYukle()
{
    // Each chooser offers the live accounts of its own way only.
    for (const auto& [c, odemeKodu] : { std::pair { ui->cbKasa, hareket::odeme::Kasa },
             std::pair { ui->cbPos, hareket::odeme::KrediKarti } }) {
        c->clear();
        // The blank first entry carries id 0 and stands for no account; the selection below falls
        // back to it.
        c->addItem(QString(), 0);
        for (const auto& [id, ad] : fnk_PerkHizliOdemeHesaplari(odemeKodu))
            c->addItem(ad, id);
    }
    ayarlar = fnk_PerkAyarYukle(m_kasiyerId, ayarlar);
    ui->cbHizliNakitOdeme->setChecked(ayarlar.cbHizliNakitOdeme);
    ui->cbHizliPOSOdeme->setChecked(ayarlar.cbHizliPOSOdeme);
    ui->cbNakitTahsilSonrasiYeniSatisEkle->setChecked(ayarlar.cbNakitTahsilSonrasiYeniSatisEkle);
    ui->cbPosTahsilSonrasiYeniSatisEkle->setChecked(ayarlar.cbPosTahsilSonrasiYeniSatisEkle);
    // findData returns -1 when the saved account is no longer offered, and max turns that into the
    // blank entry. With accounts 7 and 9 listed, a saved 9 selects index 2 and a saved 12 selects
    // index 0.
    ui->cbKasa->setCurrentIndex(std::max(0, ui->cbKasa->findData(ayarlar.kasaid)));
    ui->cbPos->setCurrentIndex(std::max(0, ui->cbPos->findData(ayarlar.posid)));
    ui->lblAktifKasiyer->setText(
        satisId() > 0 || adoBaslik.state() == db::RowSet::State::Insert ? adoBaslik.fieldByName(u"UNVAN"_s)->asString()
                                                                       : QString());
}

void TfrmPerkSatis::baslikGoster()
{
    // A header still in insert state counts as present, so a new sale shows its date, cashier and
    // depot before it has been stored. In all other cases without a stored sale the fields are
    // emptied.
    const bool var = adoBaslik.active() && (satisId() > 0 || adoBaslik.state() == db::RowSet::State::Insert);
    const auto alan = [&](const QString& ad) { return var ? adoBaslik.fieldByName(ad)->value() : QVariant(); };
    ui->edtEvrakNo->setText(alan(u"EVRAKNO"_s).toString());
    ui->edtTarih->setText(var ? adoBaslik.fieldByName(u"TARIH"_s)->asDateTime().toString(u"dd.MM.yyyy"_s) : QString());
    ui->edtSaat->setText(var ? adoBaslik.fieldByName(u"SAAT"_s)->asDateTime().toString(u"HH:mm"_s) : QString());
    ui->edtUnvan->setText(alan(u"UNVAN"_s).toString());
    // Without a header the depot id becomes 0. If no entry carries the wanted id, findData gives
    // -1 and the box shows no depot.
    ui->cbDepo->setCurrentIndex(ui->cbDepo->findData(alan(u"DEPOID"_s).toInt()));
}

// Writes the labels from the toplamlar member and reads nothing from the database, so it has to be
// called again after each change to that member. The net total and the paid amount appear in
// several places and are kept equal here.
void TfrmPerkSatis::toplamlariGoster()
{
    const TFaturaToplamlari& t = toplamlar;
    ui->lblNetTutar->setText(tutar(t.calc_TopFiyat_KDVDahil));
    ui->lblOdenen->setText(tutar(t.calc_OdenenTutar));
    ui->lblOdemeToplam->setText(tutar(t.calc_OdenenTutar));
    ui->lblTNetTutar->setText(tutar(t.calc_TopFiyat_KDVDahil));
    ui->lblTKdvTutar->setText(tutar(t.calc_KDVTutar));
    ui->lblTAraToplam->setText(tutar(t.calc_AraToplam));
    ui->lblTKalemIsk->setText(tutar(t.calc_KalemIskToplamTutar));
    ui->lblTTevkifat->setText(tutar(t.calc_TevkifatTutar));
    ui->lblTGenelIsk->setText(tutar(t.calc_GenelIskToplamTutar));
    ui->lblTBrutKdv->setText(tutar(t.calc_KDVTutar_Brut));
    ui->lblTOdenen->setText(tutar(t.calc_OdenenTutar));
    ui->lblTEkVergi->setText(tutar(t.calc_EkVergiTopTutar));
    const QString fazla = fnk_PerkFazlaOdemeMetni(t);
    ui->lblOdemeDurum->setText(fazla);
    ui->lblOdemeDurum->setVisible(!fazla.isEmpty());
}

// Reads the lines of the current sale again and moves to the given line, or to the last row when
// no id is given. It then puts the focus in the barcode field so the next scan lands there. A
// failed read is reported and both steps are skipped.
void TfrmPerkSatis::kalemleriYukle(int hareketId)
{
    try {
        fnk_PerkKalemleriAc(adoKalemler, satisId());
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    if (hareketId > 0)
        adoKalemler.locate(u"CARIHAREKETID"_s, hareketId);
    else
        adoKalemler.last();
    ui->edtBarkod->setFocus();
}

// Stores open header edits. It runs before totals, collection, transfer and printing, because
// those are handed the sale or just its id and must not work from older stored values.
void TfrmPerkSatis::bekleyeniKaydet()
{
    // A new sale is stored with its first line, never on its own.
    if (satisId() > 0)
        fnk_PerkBaslikKaydet(adoBaslik);
}

// Common end of scanning and of tapping a favourite. An id of 0 or less means no line was added:
// lines and totals stay as they are, while header fields and buttons are still refreshed.
void TfrmPerkSatis::kalemEklendi(int hareketId)
{
    // A new sale shows the receipt number it took with its first line, or none when refused.
    baslikGoster();
    if (hareketId > 0) {
        kalemleriYukle(hareketId);
        toplamiBaslat();
    }
    tmrButon->start();
}

void TfrmPerkSatis::duzeltmeSonrasi(int hareketId, const QString& oncekiFazla)
{
    kalemleriYukle(hareketId);
    // The totals of this moment: a correction that leaves the sale paid more than its total says so.
    fnk_ToplamlariYenile();
    // The warning compares the overpayment text from before and after the change. From empty to
    // some text, or from one amount to another, the user is told; if the sale was already overpaid
    // by the same amount, the message is not repeated.
    if (const QString fazla = fnk_PerkFazlaOdemeMetni(toplamlar); !fazla.isEmpty() && fazla != oncekiFazla)
        Dialogs::message(fnk_PerkDuzeltmeUyarisi(toplamlar));
    tmrButon->start();
}

// Reads the totals from the database instead of using toplamlar, which may lag behind while the
// refresh timer runs. Call it before changing a line. On an error it reports and returns an empty
// text, so an overpayment found afterwards counts as new.
QString TfrmPerkSatis::fazlaOdeme() const
{
    try {
        return fnk_PerkFazlaOdemeMetni(fnk_BelgeToplamlariOku(satisId()));
    } catch (...) {
        ui::reportCurrentException();
        return {};
    }
}

// Each call starts the wait anew, so a run of quick scans leads to one refresh. With scans at 0,
// 300 and 600 ms, the totals are recalculated at about 1100 ms.
void TfrmPerkSatis::toplamiBaslat()
{
    tmrToplam->stop();
    tmrToplam->start();
}

// Brings header, totals, payments and lines up to date together. It can be called directly or by
// the timer, and stops the timer first because a waiting refresh is then no longer needed.
// Reloading the lines also moves the focus to the barcode field.
void TfrmPerkSatis::fnk_ToplamlariYenile()
{
    tmrToplam->stop();
    if (satisId() > 0) {
        bekleyeniKaydet();
        // When the recalculation fails, the totals go back to zero so that the labels do not keep
        // showing older figures.
        if (!fnk_PerkToplamlariYenile(adoBaslik, &toplamlar))
            toplamlar = {};
        fnk_OdemeleriYenile();
        // The current line is noted before the reload, which would otherwise jump to the last row.
        // With no lines the id is 0 and the reload goes to the end anyway.
        const int id = adoKalemler.active() && !adoKalemler.isEmpty()
            ? adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger()
            : 0;
        kalemleriYukle(id);
    } else {
        toplamlar = {};
    }
    toplamlariGoster();
}

void TfrmPerkSatis::fnk_ButonlariYenile()
{
    // Saving, collecting and starting the next sale need a stored sale with at least one line. F2,
    // F6 and F7 follow the same state, as their shortcuts check the button.
    const bool acik = satisId() > 0 && adoKalemler.active() && adoKalemler.recordCount() > 0;
    for (QPushButton* b : { ui->btnYeniSatis, ui->btnIptal, ui->btnKaydet, ui->btnNakitTahsilat, ui->btnPosTahsilat })
        b->setEnabled(acik);
}

bool TfrmPerkSatis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->edtBarkod && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Any key stores the pending edits of a stored sale; a new one waits for its first line.
        if (adoBaslik.active() && (adoBaslik.state() != db::RowSet::State::Browse))
            bekleyeniKaydet();
        tmrButon->start();
        // Returning true swallows the key, so a plus sign is not typed into the barcode field.
        if (k->text() == u"+"_s)
            return true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QString kod = ui->edtBarkod->text();
            // The field is emptied before the code is processed, so whatever is scanned next
            // starts in an empty field even if this code is refused.
            ui->edtBarkod->clear();
            fnk_BarkodOku(kod);
            return true;
        }
    }
    if (watched == ui->cbDepo && event->type() == QEvent::MouseButtonPress) {
        // The list is read again whenever it opens.
        const int secili = ui->cbDepo->currentData().toInt();
        depolariYukle();
        ui->cbDepo->setCurrentIndex(ui->cbDepo->findData(secili));
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPerkSatis::fnk_BarkodOku(const QString& barkod)
{
    // An empty Enter, or one pressed without an open header, does nothing. A header prepared but
    // not yet stored is enough, since the first line is what stores the sale.
    if (barkod.trimmed().isEmpty() || !adoBaslik.active())
        return;
    kalemEklendi(fnk_PerkBarkodEkle(adoBaslik, barkod));
    ui->edtBarkod->setFocus();
}

void TfrmPerkSatis::fnk_FavoriTikla(int stokId)
{
    if (!adoBaslik.active())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->pcAna->setEnabled(false);
    const int id = fnk_PerkStokEkle(adoBaslik, stokId);
    // The page is enabled again before kalemEklendi runs, because reloading the lines sets the
    // focus and a field on a disabled page could not take it.
    ui->pcAna->setEnabled(true);
    QApplication::restoreOverrideCursor();
    kalemEklendi(id);
}

void TfrmPerkSatis::btnKaydetClick()
{
    if (!ui->btnKaydet->isEnabled())
        return;
    bekleyeniKaydet();
    toplamiBaslat();
    // The button stays off until fnk_ButonlariYenile runs again, for instance after the next key
    // in the barcode field.
    ui->btnKaydet->setEnabled(false);
}

void TfrmPerkSatis::btnYeniSatisClick()
{
    if (!ui->btnYeniSatis->isEnabled())
        return;
    bekleyeniKaydet();
    // The amount due from totals of this moment, not from the last refresh.
    fnk_ToplamlariYenile();
    // A refusal leaves the current sale open, though its edits have already been stored and its
    // totals refreshed above.
    if (!fnk_PerkYeniSatisOnayi(toplamlar))
        return;
    fnk_YeniSatis(0);
}

// Shows the message, refreshes the paid sale and only then starts the next one if the result asks
// for it. The refresh has to come first, as fnk_YeniSatis replaces the header it works on.
void TfrmPerkSatis::tahsilatSonucu(const TPerkTahsilatSonucu& s)
{
    if (!s.mesaj.isEmpty())
        Dialogs::message(s.mesaj);
    fnk_ToplamlariYenile();
    if (s.yeniSatis)
        fnk_YeniSatis(0);
}

void TfrmPerkSatis::fnk_Tahsilat(int odemeKodu)
{
    if (satisId() <= 0)
        return;
    TFonk::fnk_Loading(this, true, u"Yükleniyor"_s);
    bekleyeniKaydet();
    // The sale's totals as of now: a key pressed straight after a scan pays the new total.
    fnk_ToplamlariYenile();
    const TPerkTahsilatSonucu s = PerakendeGirisleri().fnk_HizliTahsilat(satisId(), odemeKodu, ayarlar);
    // The loading notice is taken down before the result is handled, so it does not stand over the
    // message tahsilatSonucu may show.
    TFonk::fnk_Loading(this, false, QString());
    tahsilatSonucu(s);
}

void TfrmPerkSatis::btnUrunEkleClick()
{
    if (!adoBaslik.active())
        return;
    int id = 0;
    // The callback receives the sale's id and leaves the new line's id in the local variable,
    // which is read right after the call. If no entry is made, id stays 0 and the reload goes to
    // the last line.
    fnk_PerkUrunEkle(adoBaslik, [&id](int satis) { id = PerakendeGirisleri().fnk_HarEKLE(satis); });
    baslikGoster();
    kalemleriYukle(id);
    toplamiBaslat();
    tmrButon->start();
}

// Moves the dataset to the clicked row, and must succeed before fieldByName is read, since that
// reads the current record. A row outside the loaded lines, or a closed dataset, gives false and
// the click is ignored.
bool TfrmPerkSatis::kalemSatirinaGit(int row)
{
    return adoKalemler.active() && row >= 0 && row < adoKalemler.recordCount() && adoKalemler.moveTo(row);
}

void TfrmPerkSatis::btnKalemSilClick(int row)
{
    if (!kalemSatirinaGit(row))
        return;
    const int id = adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    // Taken before the deletion: duzeltmeSonrasi needs the earlier state to tell a new overpayment
    // from one that was already there.
    const QString once = fazlaOdeme();
    if (!fnk_PerkKalemSil(id))
        return;
    duzeltmeSonrasi(id, once);
}

void TfrmPerkSatis::btnKalemDuzeltClick(int row)
{
    if (!kalemSatirinaGit(row))
        return;
    const int id = adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const QString once = fazlaOdeme();
    PerakendeGirisleri().fnk_HarDuzelt(id);
    // Runs however the line editor was left, because its result is not looked at; lines and totals
    // are read again in either case.
    duzeltmeSonrasi(id, once);
    ui->edtBarkod->setFocus();
}

void TfrmPerkSatis::btnIskontoClick(int row)
{
    if (!kalemSatirinaGit(row))
        return;
    const int id = adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const QString once = fazlaOdeme();
    bool tamam = false;
    const QString yazilan = Dialogs::inputBox(u"İskonto Tutar"_s, u"İskontoyu Tutar Olarak Girin"_s, u"0"_s, &tamam);
    // A cancelled box changes nothing.
    if (!tamam)
        return;
    bool sayi = false;
    // The amount is read in Turkish notation, with a dot for thousands and a comma for decimals:
    // 1.250,75 gives 1250.75. Letters or an empty entry leave sayi false, and the discount is not
    // applied.
    const double t = QLocale(QLocale::Turkish).toDouble(yazilan.trimmed(), &sayi);
    if (!sayi) {
        Dialogs::message(u"Geçerli bir tutar girin."_s);
        return;
    }
    // Works on the current record of adoKalemler, the row kalemSatirinaGit moved to. A text in
    // return means the discount was refused, and the refresh below is skipped.
    if (const QString m = fnk_PerkIskontoTutari(adoKalemler, t); !m.isEmpty()) {
        Dialogs::message(m);
        return;
    }
    duzeltmeSonrasi(id, once);
}

void TfrmPerkSatis::fnk_BeklemeyeAl()
{
    // Nothing is written or moved here: the waiting sale simply stays open in this window while a
    // further window takes the new one.
    fnk_YeniPerkSatisPenceresi(false);
}

// Turns the sale into an invoice of a chosen account and opens it in the invoice form. The user
// can stop at the question or at the account choice without any change; after a refused transfer
// the sale stays open with fresh totals.
void TfrmPerkSatis::fnk_CariKartaAktar()
{
    const int id = satisId();
    if (id <= 0 || !fnk_PerkCariyeAktarSor())
        return;
    const std::optional<TCariSecimi> secim = cariSec();
    // Without a chosen account the sale stays as it is.
    if (!secim || secim->cariId <= 0)
        return;
    bekleyeniKaydet();
    if (!fnk_PerkCariKartaAktar(adoBaslik, secim->cariId)) {
        fnk_ToplamlariYenile();
        return;
    }
    // The invoice form's values are copied out of the header now, because the header is closed a
    // few lines below and its fields could not be read after that.
    tfFaturaBaslik f;
    f.ft_FaturaID = id;
    f.ft_tarih = adoBaslik.fieldByName(u"TARIH"_s)->asDateTime();
    f.ft_IslemKodu = adoBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
    f.ft_CariID = secim->cariId;
    // Closed before the window itself, so closeEvent finds no active header and has no prepared
    // record to cancel.
    adoBaslik.close();
    adoKalemler.close();
    toplamlar = {};
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(f, faitDuzelt);
    // The sale is now the invoice's: its window closes without asking, and its page goes.
    if (isWindow())
        close();
    else
        frmAnaForm().fnk_TabForm_Close(this, false);
}

void TfrmPerkSatis::btnOncekiSatislarClick()
{
    try {
        fnk_PerkOncekiSatislarAc(adoOncekiSatislar, m_kasiyerId);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmPerkSatis::btnOncekiDuzeltClick(int row)
{
    if (!adoOncekiSatislar.active() || !adoOncekiSatislar.moveTo(row))
        return;
    if (!fnk_PerkSatisDuzeltSor(adoOncekiSatislar.fieldByName(u"EVRAKNO"_s)->asString()))
        return;
    // The id is copied out of the row and captured by value, so the callback does not depend on
    // where the list stands later. The sale opens in the window created last, which may be a
    // different one from this.
    const int satis = adoOncekiSatislar.fieldByName(u"FATURAID"_s)->asInteger();
    TfrmPerkSatis* w = &frmPerkSatis();
    ekran::sekmedeAc(w, [w, satis] { w->fnk_SatisDuzelt(satis); });
}

void TfrmPerkSatis::fnk_OdemeleriYenile()
{
    // The selected payment is noted before the dataset is opened again and looked up afterwards,
    // so the regular refresh of the totals does not move the selection.
    const int secili = adoOdemeler.active() && !adoOdemeler.isEmpty()
        ? adoOdemeler.fieldByName(u"CARIHAREKETID"_s)->asInteger()
        : 0;
    try {
        fnk_PerkOdemeleriAc(adoOdemeler, satisId());
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    if (secili > 0)
        adoOdemeler.locate(u"CARIHAREKETID"_s, secili);
}

void TfrmPerkSatis::btnOdemeYapClick()
{
    if (satisId() <= 0)
        return;
    bekleyeniKaydet();
    // The totals are refreshed before the payment form opens, so the sale's stored figures already
    // include lines added moments ago.
    fnk_ToplamlariYenile();
    const int id = PerakendeGirisleri().fnk_SatisOdeme(satisId(), 1, 0, faitYeniEkle);
    TFonk::fnk_Loading(this, false, QString());
    if (id > 0) {
        fnk_OdemeleriYenile();
        toplamiBaslat();
    }
}

void TfrmPerkSatis::btnOdemeDuzeltClick(int row)
{
    if (!adoOdemeler.active() || !adoOdemeler.moveTo(row))
        return;
    const int id = PerakendeGirisleri().fnk_SatisDUZELT(adoOdemeler.fieldByName(u"CARIHAREKETID"_s)->asInteger());
    TFonk::fnk_Loading(this, false, QString());
    if (id > 0) {
        fnk_OdemeleriYenile();
        // Moves to the payment the editor returned, which takes precedence over the row
        // fnk_OdemeleriYenile has just restored.
        adoOdemeler.locate(u"CARIHAREKETID"_s, id);
        toplamiBaslat();
    }
}

void TfrmPerkSatis::btnOdemeSilClick(int row)
{
    if (!adoOdemeler.active() || !adoOdemeler.moveTo(row))
        return;
    // False means the payment was not deleted, and neither list nor totals need another read.
    if (!fnk_PerkOdemeSil(adoOdemeler.fieldByName(u"CARIHAREKETID"_s)->asInteger()))
        return;
    fnk_OdemeleriYenile();
    toplamiBaslat();
}

void TfrmPerkSatis::btnAyarKaydetClick()
{
    TPerkAyarlari a;
    a.cbHizliNakitOdeme = ui->cbHizliNakitOdeme->isChecked();
    a.cbHizliPOSOdeme = ui->cbHizliPOSOdeme->isChecked();
    // The blank entry gives 0, which is stored as no account.
    a.kasaid = ui->cbKasa->currentData().toInt();
    a.posid = ui->cbPos->currentData().toInt();
    a.cbNakitTahsilSonrasiYeniSatisEkle = ui->cbNakitTahsilSonrasiYeniSatisEkle->isChecked();
    a.cbPosTahsilSonrasiYeniSatisEkle = ui->cbPosTahsilSonrasiYeniSatisEkle->isChecked();
    bool yazildi = false;
    // The returned settings become the ones in force, not the ones just read from the page. That
    // is why the two quick-payment boxes are set again below: they show what fnk_PerkAyarKaydet
    // let stand.
    ayarlar = fnk_PerkAyarKaydet(m_kasiyerId, a, &yazildi);
    if (!yazildi)
        Dialogs::error(u"Ayarlar kaydedilemedi."_s);
    ui->cbHizliNakitOdeme->setChecked(ayarlar.cbHizliNakitOdeme);
    ui->cbHizliPOSOdeme->setChecked(ayarlar.cbHizliPOSOdeme);
}

void TfrmPerkSatis::btnKapatClick()
{
    // Shown on its own, the form is a window and can close itself. As a page inside the main form
    // it has to be closed through the tab handling there.
    if (isWindow())
        close();
    else
        frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmPerkSatis::btnOturumKapatClick()
{
    PerakendeGirisleri().fnk_KasiyerCikis();
    btnKapatClick();
}

void TfrmPerkSatis::fnk_FavorileriYukle()
{
    QLayout* l = ui->pnlKutular->layout();
    while (QLayoutItem* i = l->takeAt(0)) {
        // A layout item does not own its widget, so tile and item are deleted separately. Clearing
        // comes before the query, which means a failed query leaves the panel empty.
        delete i->widget();
        delete i;
    }
    SqlSonuc s = TFonkDB::fnk_ExecSQLf(fnk_PerkFavoriSorgusu());
    if (!s.ok)
        return;
    // The picture of the active skin is preferred; if it cannot be loaded, the one built into the
    // program is used. The same picture serves for each tile.
    QPixmap resim(AktifDizin.dir_Skin + u"profil/urun_resim_yok2.png"_s);
    if (resim.isNull())
        resim.load(u":/skin/profil/stok-default.png"_s);
    // The cast relies on gridleriKur having installed a QGridLayout on this panel.
    auto* g = static_cast<QGridLayout*>(l);
    int n = 0;
    for (int r = 0; r < int(s.rows.size()); ++r, ++n) {
        auto* kutu = new TFavoriKutusu(s.value(r, u"STOKID"_s).toInt(), s.value(r, u"STOKADI"_s).toString(),
            s.value(r, u"PERK_SATISFIYAT"_s).toDouble(), resim, [this](int id) { fnk_FavoriTikla(id); },
            ui->pnlKutular);
        // Three tiles to a row: the fifth tile has n = 4 and goes to row 1, column 1, counted from
        // 0.
        g->addWidget(kutu, n / 3, n % 3);
    }
}

// The stored sale is what gets printed, by its id, so open edits are saved and the totals
// recalculated first.
void TfrmPerkSatis::fnk_Yazdir(int menuSirasi)
{
    if (satisId() <= 0)
        return;
    bekleyeniKaydet();
    fnk_ToplamlariYenile();
    fnk_PerkYazdir(satisId(), menuSirasi);
}

void TfrmPerkSatis::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Decided at the first showing only, so a later choice by the user is kept. A window 1366 wide
    // starts with the favourites folded, one 1920 wide with them open.
    if (!m_gosterildi)
        ui->btnFavoriPanel->setChecked(width() >= kFavoriGenislik);
    m_gosterildi = true;
    TFonk::fnk_Loading(this, false, QString());
    fnk_FavorileriYukle();
    // A window shown again after its page was closed is back in the registry, once.
    frmListCTRL().fnk_FormDelete(objectName());
    frmListCTRL().fnk_FormAdd(objectName());
    frmListCTRL().fnk_FormAktif(objectName());
    ui->edtBarkod->setFocus();
}

void TfrmPerkSatis::closeEvent(QCloseEvent* event)
{
    // A prepared header that was never stored is dropped.
    if (adoBaslik.active() && adoBaslik.state() == db::RowSet::State::Insert)
        adoBaslik.cancel();
    // A stored sale is brought up to date once more on closing; this also saves header edits still
    // open, through bekleyeniKaydet.
    if (satisId() > 0)
        fnk_ToplamlariYenile();
    // Takes the name out of the registry while the window is closed. If the same window is shown
    // again, showEvent enters it anew.
    frmListCTRL().fnk_FormDelete(objectName());
    event->accept();
}
