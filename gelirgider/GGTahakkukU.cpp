// The accrual view's wiring: the controls feed the view's statement (GGTahakkukKurallari.h); a new
// entry goes to the entry form's replaceable entry; print and close through the list helpers.
#include "gelirgider/GGTahakkukU.h"

#include "core/TurkishText.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/ListeTemeli.h"
#include "gelirgider/GGKartKurallari.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "ui_GGTahakkukU.h"

#include <QCloseEvent>
#include <QDate>
#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each side's grid keeps its own layout file, as the two show different columns.
const QString kGGTahakkukGiderLayout = u"gg-ggtahakkuk1.ini"_s;
const QString kGGTahakkukGelirLayout = u"gg-ggtahakkuk2.ini"_s;

} // namespace

// Built on the first call and never deleted, so the reference stays valid for the whole run.
TfrmGGTahakkuk& frmGGTahakkuk()
{
    static TfrmGGTahakkuk* instance = new TfrmGGTahakkuk;
    return *instance;
}

// Only callables are stored here; the window itself is built when one of them first runs, not at
// registration.
void fnk_GGTahakkukKaydet(TEkranKaydi& k)
{
    k.frmGGTahakkuk.form = [] { return static_cast<QWidget*>(&frmGGTahakkuk()); };
    k.frmGGTahakkuk.cagri = [](int islemKodu) { frmGGTahakkuk().fnk_ShowForm(islemKodu); };
}

TfrmGGTahakkuk::TfrmGGTahakkuk(QWidget* parent)
    : TGGIkiYanliListe(parent)
    , ui(std::make_unique<Ui::TfrmGGTahakkuk>())
{
    // The columns are declared while the data set is still closed and before the grids are
    // attached to it.
    fnk_GGTahakkukAlanlariKur(AdoTahakkuk);
    ui->setupUi(this);
    setObjectName(u"frmGGTahakkuk"_s);
    // Has to follow setupUi, which creates the widgets handed over here.
    yanlariKur(
        { ui->grdGider, ui->grdGelir, ui->cbIslemTuru, ui->btnYazdir, kGGTahakkukGiderLayout, kGGTahakkukGelirLayout });
    setWindowTitle(u"Aylık G/G Tahakkuk"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnAramaYap, TDugmeIkonu::Ara }, { ui->btnAySec, TDugmeIkonu::Yenile },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    ui->btnYeniEkle->setIcon(fnk_Ikon(this, u"document-new"_s, QStyle::SP_FileIcon));

    // Starts no search: the box is connected further down, and to activated, which Qt emits for a
    // user's choice and not for a change made in code.
    ui->cbIslemTuru->setCurrentIndex(1); // expense cards the first time
    // The month number travels as item data; aramaSecenekleri reads it from there, so the captions
    // can change freely.
    for (int ay = 1; ay <= 12; ++ay)
        ui->cbAySec->addItem(fnk_AyAdi(ay), ay);
    // Item data 0 leaves the group condition out of the statement. The side's groups are loaded by
    // eventFilter when the box is pressed.
    ui->cbGrupList->addItem(u"Tümü"_s, 0);
    ui->cbGrupList->installEventFilter(this);

    // The inner lambda copies the template name, since it runs long after the constructor's locals
    // are gone.
    const auto ekle = [this](QMenu* m, const QString& baslik, const QString& sablon) {
        connect(m->addAction(baslik), &QAction::triggered, this, [this, sablon] { fnk_Yazdir(sablon); });
    };
    ekle(popGelir, u"1. Tahakkuk Durum Listesi- Gelir"_s, u"gelirgider\\ggTahakkukAylik-gelir1.fr3"_s);
    ekle(popGelir, u"2. Tahakkuk Durum Listesi - Gelir"_s, u"gelirgider\\ggTahakkukAylik-gelir2.fr3"_s);
    ekle(popGider, u"1. Aylık Tahakkuk Listesi - Gider"_s, u"gelirgider\\ggTahakkukAylik-gider1.fr3"_s);
    ekle(popGider, u"2. Aylık Tahakkuk Listesi - Gider"_s, u"gelirgider\\ggTahakkukAylik-gider2.fr3"_s);

    // Starting a running QTimer again restarts its wait, so several quick triggers end in one
    // search.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // Of the search controls only the side box is connected here. The month, the group and the
    // check box are read when the next search runs, for instance from btnAySec or btnAramaYap.
    connect(ui->cbIslemTuru, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->btnAySec, &QToolButton::clicked, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->btnAramaYap, &QToolButton::clicked, this, &TfrmGGTahakkuk::btnAramaYapClick);
    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmGGTahakkuk::btnYeniEkleClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmGGTahakkuk::btnKapatClick);

    // Both grids hang on the same data set, so they hold the same rows; tmrAramaTimer brings
    // forward the one that fits the side just read.
    grdGider()->setDataSet(&AdoTahakkuk);
    grdGelir()->setDataSet(&AdoTahakkuk);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ggtahakkukList"_s, &AdoTahakkuk);
}

TfrmGGTahakkuk::~TfrmGGTahakkuk() = default;

void TfrmGGTahakkuk::kolonlariKur()
{
    // The payment column is the side opposite to the booking: BORC for an expense card, ALACAK for
    // an income card. Swapping the two would show the booked amount as paid.
    const auto kur = [](ui::DataGrid* g, bool gider) {
        fnk_GridKolonlariniKur(g,
            { { u"STOKADI"_s, gider ? u"GİDER ADI"_s : u"GELİR ADI"_s, 240 },
                { u"HSB_BuAyTahakkuk"_s, u"TAHAKKUK TUTARI"_s, 130 },
                { gider ? u"HSB_TopBorc"_s : u"HSB_TopAlacak"_s, u"ÖDEME (BU AY)"_s, 120 },
                { u"GG_HERAYYAPILIR"_s, u"HER AY YAPILIR"_s, 110 }, { u"GG_TAHAKKUKGUNU"_s, u"TAHAKKUK GÜNÜ"_s, 110 },
                { u"GG_ODEMEGUNU"_s, u"ÖDEME GÜNÜ"_s, 100 } });
        // Hidden, but offered when the user customises the grid.
        g->setColumnCaption(u"HSB_GrupAdi"_s, u"GRUP ADI"_s);
        g->setColumnCaption(u"STOKKODUTXT"_s, u"KART KODU"_s);
        g->setColumnCaption(u"BARKOD"_s, u"ABONE/SERİ NO"_s);
        g->setColumnCaption(u"HSB_TopMiktar"_s, u"MİKTAR"_s);
        // The booked side's total, the same sum as HSB_BuAyTahakkuk, is offered as a hidden
        // column.
        g->setColumnCaption(
            gider ? u"HSB_TopAlacak"_s : u"HSB_TopBorc"_s, gider ? u"TOP. GİDER TUTAR"_s : u"TOP. GELİR T."_s);
        g->setColumnCaption(u"HSB_KalanTutar"_s, u"KALAN ÖDEME"_s);
        g->setEditMode(ui::GridEditMode::ReadOnly);
    };
    kur(grdGider(), true);
    kur(grdGelir(), false);
}

int TfrmGGTahakkuk::fnk_ShowForm(int islemKodu)
{
    Q_UNUSED(islemKodu) // the side is the one the user left in the view
    ui->cbAySec->setCurrentIndex(QDate::currentDate().month() - 1);
    // The display settings are applied before the timer starts, so they are in place when the rows
    // arrive.
    layoutlariYukle(
        { u"HSB_TopAlacak"_s, u"HSB_TopBorc"_s, u"HSB_KalanTutar"_s, u"HSB_BuAyTahakkuk"_s }, { u"HSB_TopMiktar"_s });
    // The search runs from the event loop, after this method has returned and the tab has been
    // brought up.
    tmrArama->start();
    sekmeyiGoster();
    return 0;
}

// The year is today's at each search, so in January a choice of December means the December of the
// year just begun.
TGGTahakkukArama TfrmGGTahakkuk::aramaSecenekleri() const
{
    TGGTahakkukArama a;
    a.islemKodu = islemKodu();
    a.yil = QDate::currentDate().year();
    a.ay = ui->cbAySec->currentData().toInt();
    a.grupId = ui->cbGrupList->currentData().toInt();
    a.islemYapilmayanlar = ui->cbIslemYapilmayanlar->isChecked();
    return a;
}

bool TfrmGGTahakkuk::tmrAramaTimer()
{
    // A direct call from the button or after a new entry would otherwise be followed by a second,
    // pending search.
    tmrArama->stop();
    // Taken once, so that the statement, the visible grid and the button's caption all follow the
    // same side.
    const TGGTahakkukArama a = aramaSecenekleri();
    bool tamam;
    {
        // The inner block ends the wait cursor right after the statement, before the window is
        // updated.
        const BekleImleci bekle;
        tamam = fnk_GGTahakkukAc(AdoTahakkuk, a);
    }
    // Runs after a failed statement too, so the grid and the captions still match the chosen side.
    const bool gider = a.islemKodu != 0;
    yaniGoster(gider);
    ui->btnYeniEkle->setText(gider ? u"GİDER EKLE"_s : u"GELİR EKLE"_s);
    fnk_SekmeBasliginiYaz(this);
    return tamam;
}

void TfrmGGTahakkuk::btnAramaYapClick()
{
    tmrAramaTimer();
}

void TfrmGGTahakkuk::btnYeniEkleClick()
{
    // Read before the entry form opens: the id is needed once to preset the card and again to
    // return to its row.
    const int stokId = fnk_SatirDegeri(AdoTahakkuk, u"STOKID"_s);
    GelirGiderGirisleri().fnk_GelGidEKLE(islemKodu(), 0, 0, stokId);
    // The entry form returns 0 whether or not something was saved, so the list is read again in
    // either case.
    fnk_SatirdaYenidenAc(AdoTahakkuk, u"STOKID"_s, stokId, [this] { tmrAramaTimer(); });
}

void TfrmGGTahakkuk::fnk_Yazdir(const QString& sablon)
{
    // Copied into the lambda by value, so the caption is the one shown when printing was asked
    // for.
    const QString ay = ui->cbAySec->currentText();
    yazdir(sablon, [ay](report::Report& r) { r.setTextVariable(u"IlgiliAy"_s, ay + u" "_s); });
}

void TfrmGGTahakkuk::closeEvent(QCloseEvent* event)
{
    // Stopped first, so that a trigger still waiting does not search for a closed tab.
    tmrArama->stop();
    TGGIkiYanliListe::closeEvent(event);
}

bool TfrmGGTahakkuk::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the box does, so the groups are filled by the time the list
    // opens. The event then goes on to the base class and is not swallowed here.
    if (watched == ui->cbGrupList && event->type() == QEvent::MouseButtonPress) {
        // The side's groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbGrupList, fnk_GGGrupTuru(islemKodu()));
    }
    return TGGIkiYanliListe::eventFilter(watched, event);
}
