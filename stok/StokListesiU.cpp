// The stock list's wiring: the controls feed the list search (StokArama.h), the commands call the
// card window, the purchase and sale dialog, the history and the rules of StokListeKurallari.h,
// and every call comes back to a reload at its card.
#include "stok/StokListesiU.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ResimIslem.h"
#include "platform/ui/WaitPanel.h"
#include "stok/StokKartGiris.h"
#include "stok/StokListeYazdir.h"
#include "stok/StokSecU.h"
#include "stok/StokSil.h"
#include "ui_StokListesiU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// fnk_ShowForm loads the grid layout from this file and closeEvent saves it there, so both must go
// on using the same name.
const QString kStokListesiLayoutDosyasi = u"stoklistesi.ini"_s;

} // namespace

// The form is built on the first call and this function never deletes it, so the reference can be
// used across openings. As it is a QWidget, the first call has to come after the QApplication
// exists. Whatever must start fresh at each opening belongs in fnk_ShowForm, not in the
// constructor.
TfrmStokListesi& frmStokListesi()
{
    static TfrmStokListesi* instance = new TfrmStokListesi;
    return *instance;
}

// Both entries are lambdas that reach frmStokListesi() only when they are called, so registering
// the screen does not build it.
void fnk_StokListesiKaydet(TEkranKaydi& k)
{
    k.frmStokListesi.form = [] { return static_cast<QWidget*>(&frmStokListesi()); };
    k.frmStokListesi.cagri = [] { frmStokListesi().fnk_ShowForm(); };
}

// Sets up what lasts for the life of the form. The boxes are filled before their signals are
// connected, so filling them starts no search. The menus are children of the form and are deleted
// with it by Qt.
TfrmStokListesi::TfrmStokListesi(QWidget* parent)
    : QWidget(parent)
    , tmrArama(nullptr)
    , ui(std::make_unique<Ui::TfrmStokListesi>())
    , popStokEkle(new QMenu(this))
    , popIslemler(new QMenu(this))
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
{
    setObjectName(u"frmStokListesi"_s);
    fnk_StokListeAlanlariKur(adoStokList);

    ui->setupUi(this);
    setWindowTitle(u"Stok Listesi"_s);
    ui->lblBaslik->setProperty("tag", 1); // the hidden caption command reads the title
    ui->pnlSecenekler->hide();
    ui->lblTarihUyari->hide();
    ui->pnlDepoDurumu->hide();
    ui->pnlTopluGuncelle->hide();
    ui->memSQL->hide();

    fnk_DugmeIkonlari(this,
        { { ui->btnStokEkle, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnStokSil, TDugmeIkonu::Sil }, { ui->btnYazdir, TDugmeIkonu::Yazdir },
            { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnAra, TDugmeIkonu::Ara } });
    ui->btnAlSat->setIcon(fnk_Ikon(this, u"view-financial-list"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDepoDurumu->setIcon(fnk_Ikon(this, u"view-list-details"_s, QStyle::SP_FileDialogListView));
    ui->btnIslemler->setIcon(fnk_Ikon(this, u"system-run"_s, QStyle::SP_CommandLink));

    // Search controls: the picker's.
    fnk_StokAramaKutulariKur(ui->cbara_alanlist, ui->cbara_AndOr);
    // The item data is the card kind, 0 for stock and 1 for service. The two add commands pass the
    // same numbers to fnk_StokKartiEkleVeAra, so the three places must agree.
    ui->cbStokTuru->addItem(u"Stok Kartları"_s, 0);
    ui->cbStokTuru->addItem(u"Hizmet Kartları"_s, 1);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->cbAra_KalanMiktar->addItems(fnk_KalanMiktarDurumlari());
    fnk_TarihKutusuGenisligi(ui->dtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->dtBitisTarih);
    // topluAyarlari casts the chosen index straight to TKdvDahilSecimi, so the order of these
    // texts has to match the values of that enum.
    for (QComboBox* k : { ui->cbAlisKdv, ui->cbSatisKdv, ui->cbPerkKdv })
        k->addItems(fnk_KdvDahilSecimleri());

    // Commands and their menus.
    popStokEkle->addAction(u"Stok Kartı EKle"_s, this, &TfrmStokListesi::fnk_StokKartiEkle)
        ->setObjectName(u"mnStokKartiEkle"_s);
    popStokEkle->addAction(u"Hizmet Kartı Ekle"_s, this, &TfrmStokListesi::fnk_HizmetKartiEkle)
        ->setObjectName(u"mnHizmetKartiEkle"_s);
    ui->btnStokEkle->setMenu(popStokEkle);
    popIslemler->addAction(u"Stok Geçmişi"_s, this, &TfrmStokListesi::mnStokGecmisiClick)
        ->setObjectName(u"mnStokGecmisi"_s);
    popIslemler->addAction(u"Dışa Veri Aktar"_s, this, &TfrmStokListesi::mnDisaAktarClick)
        ->setObjectName(u"mnDisaAktar"_s);
    popIslemler->addAction(u"Stok Toplu Güncelleme"_s, this, &TfrmStokListesi::mnTopluGuncellemeClick)
        ->setObjectName(u"mnTopluGuncelleme"_s);
    ui->btnIslemler->setMenu(popIslemler);
    const QList<TStokListeRaporu>& raporlar = fnk_StokListeRaporlari();
    // The position in the report list is captured by value and becomes the `sira` that fnk_Yazdir
    // receives, so the menu and the list cannot drift apart. A captured reference to `i` would be
    // dangling by the time the entry is clicked.
    for (int i = 0; i < raporlar.size(); ++i)
        popYazdir->addAction(raporlar[i].baslik, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    // The object names are lookup keys: fnk_KomutYetkileri finds the add, edit and purchase/sale
    // entries here, and the history entry of popIslemler, by these strings. A renamed entry has to
    // be renamed there too.
    popGrid->addAction(u"Yeni Stok Kartı Ekle"_s, this, &TfrmStokListesi::fnk_StokKartiEkle)
        ->setObjectName(u"mnYeniStokKarti"_s);
    popGrid->addAction(u"Stok Kartı Düzelt"_s, this, &TfrmStokListesi::btnDuzeltClick)
        ->setObjectName(u"mnStokKartiDuzelt"_s);
    popGrid->addAction(u"Stok Alış/ Satış İşlemi"_s, this, &TfrmStokListesi::btnAlSatClick)
        ->setObjectName(u"mnStokAlSat"_s);
    popGrid->addAction(u"Stok Kartı SİL"_s, this, &TfrmStokListesi::btnStokSilClick)
        ->setObjectName(u"mnStokKartiSil"_s);

    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmStokListesi::btnDuzeltClick);
    connect(ui->btnAlSat, &QToolButton::clicked, this, &TfrmStokListesi::btnAlSatClick);
    connect(ui->btnStokSil, &QToolButton::clicked, this, &TfrmStokListesi::btnStokSilClick);
    connect(ui->btnDepoDurumu, &QToolButton::clicked, this, &TfrmStokListesi::btnDepoDurumuClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokListesi::btnKapatClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmStokListesi::aramaBaslat);
    connect(ui->btnDigerSecenekler, &QToolButton::toggled, ui->pnlSecenekler, &QWidget::setVisible);
    connect(ui->btnTopluGuncelle, &QPushButton::clicked, this, &TfrmStokListesi::btnTopluGuncelleClick);
    connect(ui->btnTopluKapat, &QPushButton::clicked, ui->pnlTopluGuncelle, &QWidget::hide);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });

    // Search triggers.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    ui->EdtAraBul->installEventFilter(this);
    // currentIndexChanged also fires when code changes the box, so the visibility test keeps a
    // change made while the form is hidden from starting a search.
    connect(ui->cbStokTuru, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            aramaBaslat();
    });
    // activated fires only for a choice made by the user. Refilling the group box from code, as
    // fnk_ShowForm and eventFilter do, therefore starts no search.
    for (QComboBox* k : { ui->cbara_AndOr, ui->cbAra_GrupList, ui->cbAra_KalanMiktar })
        connect(k, &QComboBox::activated, this, &TfrmStokListesi::aramaBaslat);
    // toggled fires for changes made by code as well, which is why fnk_ShowForm blocks the signals
    // of CBFiltreKayitTarih while it clears it.
    for (QCheckBox* k : { ui->CbSikKullanilan, ui->CBEskiStokGoster, ui->CBFiltreKayitTarih })
        connect(k, &QCheckBox::toggled, this, &TfrmStokListesi::aramaBaslat);
    connect(ui->CBFiltreKayitTarih, &QCheckBox::toggled, this, [this](bool on) {
        ui->dtBaslaTarih->setEnabled(on);
        ui->dtBitisTarih->setEnabled(on);
    });

    ui::DataGrid* grid = ui->grdStokListe;
    grid->setDataSet(&adoStokList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the requested point is in viewport coordinates, so it is mapped through
    // the viewport; mapping through the view would shift the menu by the height of the header.
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
        [this, grid](const QPoint& p) { popGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });
    // The detail panel has to follow a moved cursor, a reloaded list and a changed tab alike. All
    // three go to satirDegisti, which decides what is read.
    connect(&adoStokList, &db::RowSet::currentChanged, this, &TfrmStokListesi::satirDegisti);
    connect(&adoStokList, &db::RowSet::dataReset, this, &TfrmStokListesi::satirDegisti);
    connect(ui->pgDepo, &QTabWidget::currentChanged, this, &TfrmStokListesi::satirDegisti);
    kolonlariKur();

    ui->grdDepo->setDataSet(&adoDepoDurum);
    ui->grdBakiye->setDataSet(&adoStokBakiye);
    for (ui::DataGrid* g : { ui->grdDepo, ui->grdBakiye }) {
        TFonk::CxDuzenleme(g, itSaltOkunur);
        TFonk::fnk_CxGridSkin(g, QString());
    }
    // Extra room is shared about 3 to 1: when the splitter grows by 400 pixels, the first pane
    // takes about 300 and the second about 100.
    ui->splListe->setStretchFactor(0, 3);
    ui->splListe->setStretchFactor(1, 1);
}

// Defaulted here and not in the header because unique_ptr needs the complete Ui::TfrmStokListesi
// to delete it, and that type is complete only after ui_StokListesiU.h is included.
TfrmStokListesi::~TfrmStokListesi() = default;

// Gives the list its default captions, columns and widths. It runs once, after the grid is bound
// to its dataset and before fnk_ShowForm loads the saved layout, so the user's layout is applied
// over these defaults. The two amount columns get their captions separately because the column
// list below does not contain them.
void TfrmStokListesi::kolonlariKur()
{
    ui::DataGrid* grid = ui->grdStokListe;
    fnk_StokKartKolonlariniAdlandir(grid);
    grid->setColumnCaption(u"HSB_GIRENSTOKTUTAR"_s, u"GİREN TUTAR"_s);
    grid->setColumnCaption(u"HSB_CIKANSTOKTUTAR"_s, u"ÇIKAN TUTAR"_s);
    // Kept for the commands and the pictures, never offered to the user.
    for (const QString& alan : { u"STOKID"_s, u"URLRESIM1"_s, u"STOK_ICON_INDEX"_s })
        grid->setColumnCustomizable(alan, false);
    fnk_GridKolonlariniKur(grid,
        { { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 100 }, { u"STOKADI"_s, u"STOK ADI"_s, 250 },
            { u"HSB_GIRSTOKMIK"_s, u"GİREN MİK."_s, 80 }, { u"HSB_CIKSTOKMIK"_s, u"ÇIKAN MİK."_s, 80 },
            { u"CALC_KalanStokMik"_s, u"KALAN MİKTAR"_s, 90 }, { u"CALC_StokDurumu"_s, u"STOK DURUMU"_s, 90 },
            { u"STOKKODUTXT"_s, u"STOK KODU"_s, 90 }, { u"BARKOD"_s, u"BARKOD"_s, 115 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 150 }, { u"ALISFIYAT1"_s, u"ALIŞ FİYATI"_s, 85 },
            { u"SATISFIYAT1"_s, u"SATIŞ FİYATI"_s, 85 }, { u"PERK_SATISFIYAT"_s, u"PERK.SATIŞ F."_s, 85 } });
}

// Runs at each opening and brings the reused form back to its starting state: layout, formats,
// date range, groups and command rights, then a first search.
void TfrmStokListesi::fnk_ShowForm()
{
    // The form outlives its openings, so without this flag the submenu would be added to the grid
    // menu again each time.
    if (!m_menuBirlesti) {
        ui::fnk_PopupAltMenuEkle(popGrid, popIslemler, u"Diğer İşlemler"_s, -1);
        m_menuBirlesti = true;
    }
    ui::DataGrid* grid = ui->grdStokListe;
    // The layout is loaded first, so that the read-only mode, the skin and the number formats set
    // after it are the ones in force.
    TFonk::CxIniKaydetYukle(grid, kStokListesiLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());
    // The formats are read from the settings at each opening, so a changed format shows the next
    // time the list is opened.
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    for (const QString& f :
        { u"ALISFIYAT1"_s, u"SATISFIYAT1"_s, u"PERK_SATISFIYAT"_s, u"HSB_GIRENSTOKTUTAR"_s, u"HSB_CIKANSTOKTUTAR"_s })
        grid->setColumnDisplayFormat(f, tutar);
    for (const QString& f : { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s, u"CALC_KalanStokMik"_s })
        grid->setColumnDisplayFormat(f, miktar);
    // The panel is hidden directly as well, because clearing a button that is already unchecked
    // emits no toggled signal to hide it.
    ui->pnlSecenekler->hide();
    ui->btnDigerSecenekler->setChecked(false);
    // The balance range starts off, 30 days back to today.
    const TTarihAraligi aralik = fnk_GunOncesinden(30);
    {
        // With signals blocked, clearing the box neither starts a search nor runs the handler that
        // enables the date boxes. That is why the two date boxes are disabled by hand below.
        const QSignalBlocker b(ui->CBFiltreKayitTarih);
        ui->CBFiltreKayitTarih->setChecked(false);
    }
    ui->dtBaslaTarih->setDate(aralik.basla);
    ui->dtBitisTarih->setDate(aralik.bitis);
    ui->dtBaslaTarih->setEnabled(false);
    ui->dtBitisTarih->setEnabled(false);
    frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"StokGrup_1"_s);
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);
    fnk_KomutYetkileri();
    ui->EdtAraBul->setFocus();
    // This goes through the timer, so the list is read about half a second later, once the event
    // loop is running again.
    aramaBaslat();
}

// Asks the screen registry once for each right and applies the answer to the toolbar button and
// its twin in the grid menu, so the two agree. The questions use id 0 and an empty record because
// no particular card is meant here; btnDuzeltClick asks again with the real id.
void TfrmStokListesi::fnk_KomutYetkileri()
{
    const TEkranKaydi& k = EkranKaydi();
    const bool ekle = k.frmStokEkleDuzelt.gorunur(0, faitYeniEkle);
    const bool duzelt = k.frmStokEkleDuzelt.gorunur(0, faitDuzelt);
    const bool alSat = k.frmStokAlSat.gorunur(tfStokHarInfo {}, faitYeniEkle);
    ui->btnStokEkle->setVisible(ekle);
    popGrid->findChild<QAction*>(u"mnYeniStokKarti"_s)->setVisible(ekle);
    ui->btnDuzelt->setVisible(duzelt);
    popGrid->findChild<QAction*>(u"mnStokKartiDuzelt"_s)->setVisible(duzelt);
    ui->btnAlSat->setVisible(alSat);
    popGrid->findChild<QAction*>(u"mnStokAlSat"_s)->setVisible(alSat);
    popIslemler->findChild<QAction*>(u"mnStokGecmisi"_s)->setVisible(k.frmStokHarGecmisi.gorunur(0));
}

// Runs the search at once and returns whether the list was opened. The add commands pass that
// result on. The SQL text is put into memSQL in either case.
bool TfrmStokListesi::fnk_AramaYap()
{
    // A search may be called directly while one is still waiting on the timer; stopping the timer
    // keeps the same search from running a second time.
    tmrArama->stop();
    QString sql;
    const bool acik = fnk_StokFormAramasi(this, adoStokList, fnk_StokListeSorgusu, &sql);
    ui->memSQL->setPlainText(sql);
    return acik;
}

// Starting a running timer restarts its 500 ms, so a burst of changes ends in one search. Keys
// released at 0, 200 and 400 ms give a single search at about 900 ms.
void TfrmStokListesi::aramaBaslat()
{
    tmrArama->start();
}

// Callers take 0 to mean that there is no current card.
int TfrmStokListesi::aktifStokId() const
{
    return fnk_SatirDegeri(adoStokList, u"STOKID"_s);
}

// Collects the ids for the bulk update in grid order; a closed dataset gives an empty list. Rows
// are read by number, so the loop does not step the cursor and the detail panel is not refreshed
// for each row.
QList<int> TfrmStokListesi::fnk_GorunenStokIdleri() const
{
    QList<int> idler;
    if (!adoStokList.active())
        return idler;
    // The dataset's view is what the grid shows: its filter and sort applied.
    const int alan = adoStokList.fieldIndex(u"STOKID"_s);
    for (int i = 0; i < adoStokList.recordCount(); ++i)
        idler << adoStokList.valueAt(i, alan).toInt();
    return idler;
}

// Reloads the list and goes back to the given card. The search runs directly and not through the
// timer, since the card can be looked up only once the new rows are there. Callers must read the
// id before the reload.
void TfrmStokListesi::yenidenAc(int stokId)
{
    fnk_SatirdaYenidenAc(adoStokList, u"STOKID"_s, stokId, [this] { fnk_AramaYap(); });
}

// Passes kind 0, and fnk_HizmetKartiEkle passes kind 1, together with the kind box and a search
// callback that reports whether the list was opened.
void TfrmStokListesi::fnk_StokKartiEkle()
{
    fnk_StokKartiEkleVeAra(ui->cbStokTuru, 0, adoStokList, [this] { return fnk_AramaYap(); });
}

void TfrmStokListesi::fnk_HizmetKartiEkle()
{
    fnk_StokKartiEkleVeAra(ui->cbStokTuru, 1, adoStokList, [this] { return fnk_AramaYap(); });
}

// Edits the current card. The right is checked for this very card, and the list is reloaded after
// the window whether or not anything was saved, because its outcome is not looked at here.
void TfrmStokListesi::btnDuzeltClick()
{
    const int id = aktifStokId();
    if (id == 0) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return;
    }
    if (!EkranKaydi().frmStokEkleDuzelt.izinli(id, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    yenidenAc(id);
}

void TfrmStokListesi::btnAlSatClick()
{
    const int id = aktifStokId();
    tfStokHarInfo h;
    h.sth_StokID = id;
    // The list is reloaded only when the dialog reports true; otherwise it stays as it is.
    if (ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle))
        yenidenAc(id);
}

void TfrmStokListesi::btnStokSilClick()
{
    const int id = aktifStokId();
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    fnk_StokSIL(id);
    // A plain search is used instead of yenidenAc because the card to return to may no longer
    // exist.
    fnk_AramaYap();
}

// Toggles the detail panel and sets the button's checked state from the panel, so the two stay in
// step. The explicit refresh is needed because the tab widget sends currentChanged only when the
// tab really changes; if the depot tab was already in front, nothing else would load it.
void TfrmStokListesi::btnDepoDurumuClick()
{
    const bool goster = !ui->pnlDepoDurumu->isVisible();
    ui->pnlDepoDurumu->setVisible(goster);
    ui->btnDepoDurumu->setChecked(goster);
    if (goster) {
        ui->pgDepo->setCurrentWidget(ui->tsDepo);
        fnk_DepoDurumuYenile();
    }
}

// Refreshes only the tab in front, and nothing while the panel is hidden. Stepping through 50
// cards with the panel closed thus runs no detail query.
void TfrmStokListesi::satirDegisti()
{
    if (!ui->pnlDepoDurumu->isVisible())
        return;
    if (ui->pgDepo->currentWidget() == ui->tsDepo)
        fnk_DepoDurumuYenile();
    else
        fnk_BakiyeYenile();
}

// Fills the depot tab for the current card. The tab title is set before the id is tested, so an
// empty list also removes the previous card's name from it.
void TfrmStokListesi::fnk_DepoDurumuYenile()
{
    const int id = aktifStokId();
    const QString ad = adoStokList.active() && !adoStokList.isEmpty()
        ? adoStokList.fieldByName(u"STOKADI"_s)->asString()
        : QString();
    ui->pgDepo->setTabText(ui->pgDepo->indexOf(ui->tsDepo), u" DEPO DURUMU : "_s + ad);
    if (id == 0) {
        // Closing the dataset keeps the last card's depots from staying on screen when there is no
        // current card.
        adoDepoDurum.close();
        return;
    }
    if (!fnk_DepoDagilimiAc(adoDepoDurum, id))
        return;
    ui::DataGrid* g = ui->grdDepo;
    fnk_GridKolonlariniKur(g,
        { { u"DEPOADI"_s, u"Depo Adı"_s, 220 }, { u"CALC_GIRENSTOKMIK"_s, u"Giren Mik"_s, 100 },
            { u"CALC_CIKANSTOKMIK"_s, u"Çıkan Mik"_s, 100 }, { u"HSB_KALANMIK"_s, u"Kalan Miktar"_s, 100 } });
    for (const QString& f : { u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s, u"HSB_KALANMIK"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
}

void TfrmStokListesi::fnk_BakiyeYenile()
{
    const int id = aktifStokId();
    // Closed before anything else, so the balance of the previous card does not remain when there
    // is no card or the query fails to open.
    adoStokBakiye.close();
    if (id == 0)
        return;
    adoStokBakiye.setConnection(nullptr);
    adoStokBakiye.setSql(fnk_SQL_StokBakiye(id));
    if (!TFonkDB::fnk_tblOPEN(adoStokBakiye))
        return;
    ui::DataGrid* g = ui->grdBakiye;
    fnk_GridKolonlariniKur(g,
        { { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 90 }, { u"HSB_GIRENSTOKMIK"_s, u"GİREN MİKTAR"_s, 95 },
            { u"HSB_CIKANSTOKMIK"_s, u"ÇIKAN MİKTAR"_s, 95 }, { u"HSB_GIRENSTOKTUTAR"_s, u"GİREN TUTAR"_s, 95 },
            { u"HSB_CIKANSTOKTUTAR"_s, u"ÇIKAN TUTAR"_s, 95 },
            { u"HSB_GIRENSTOKTUTAR_KDVSIZ"_s, u"GİREN TUTAR (KDVsiz)"_s, 130 },
            { u"HSB_CIKANSTOKTUTAR_KDVSIZ"_s, u"ÇIKAN TUTAR (KDVsiz)"_s, 130 },
            { u"HSB_ORT_GIREN_BFIYAT"_s, u"ALIŞ ORT. BİRİM FİYAT"_s, 135 },
            { u"HSB_ORT_CIKAN_BFIYAT"_s, u"SATIŞ ORT. BİRİM FİYAT"_s, 135 },
            { u"HSB_TOPSATISMALIYETI"_s, u"TOPLAM SATIŞ MALİYETİ"_s, 140 },
            { u"HSB_SATISKARZARAR"_s, u"SATIŞ KAR /ZARARI"_s, 115 },
            { u"HSB_GIREN_KDVTUTAR"_s, u"ALIŞ KDV TOPLAMI"_s, 115 },
            { u"HSB_CIKAN_KDVTUTAR"_s, u"SATIŞ KDV TOPLAMI"_s, 115 },
            { u"HSB_GIREN_TOPISK"_s, u"TOP. ALIŞ İSKONTOLARI"_s, 140 },
            { u"HSB_CIKAN_TOPISK"_s, u"TOP. SATIŞ İSKONTOLARI"_s, 140 } });
    // The format follows from the field name: HSB_GIRENSTOKMIK contains "MIK" and gets the
    // quantity format, HSB_GIRENSTOKTUTAR does not and gets the amount format. The currency id
    // keeps its own form. A new quantity column needs "MIK" in its name to be shown correctly.
    for (const QString& f : g->columnFields())
        if (f != u"PARABIRIMID"_s)
            g->setColumnDisplayFormat(
                f, f.contains(u"MIK"_s) ? Ayarlar().EdtSayiFormatMiktar : Ayarlar().EdtSayiFormatTutar);
}

// Without a current card the command does nothing and shows no message. The list is not reloaded
// after the history closes.
void TfrmStokListesi::mnStokGecmisiClick()
{
    const int id = aktifStokId();
    if (id > 0)
        ekran::ac(EkranKaydi().frmStokHarGecmisi, id);
}

void TfrmStokListesi::mnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->grdStokListe);
}

void TfrmStokListesi::mnTopluGuncellemeClick()
{
    QWidget* p = ui->pnlTopluGuncelle;
    if (p->isVisible()) {
        p->hide();
        return;
    }
    // The panel takes its final size first, because centring depends on it.
    p->adjustSize();
    ui::centreInFront(p, this);
}

// Reads the bulk update panel into one record. currentIndex is -1 when nothing is selected, and
// qMax turns that into 0, the first choice. The percentages are read even when their group is
// unchecked; yuzdeArttir carries that state beside them.
TStokTopluGuncelleme TfrmStokListesi::topluAyarlari() const
{
    TStokTopluGuncelleme g;
    g.alisKdv = TKdvDahilSecimi(qMax(0, ui->cbAlisKdv->currentIndex()));
    g.satisKdv = TKdvDahilSecimi(qMax(0, ui->cbSatisKdv->currentIndex()));
    g.perkKdv = TKdvDahilSecimi(qMax(0, ui->cbPerkKdv->currentIndex()));
    g.kdvOran = ui->edtKdvOran->value().toDouble();
    g.yuzdeArttir = ui->gbYuzde->isChecked();
    g.alisYuzde = ui->edtAlisYuzde->value().toDouble();
    g.satisYuzde = ui->edtSatisYuzde->value().toDouble();
    g.perkYuzde = ui->edtPerkYuzde->value().toDouble();
    return g;
}

// The current id, the visible ids and the settings are all taken before the run, so the update
// works on a fixed list and the reload can return to the same card. The list is reloaded only if
// something was written.
void TfrmStokListesi::btnTopluGuncelleClick()
{
    const int id = aktifStokId();
    const QList<int> idler = fnk_GorunenStokIdleri();
    const TStokTopluGuncelleme g = topluAyarlari();
    // The wait panel is painted once and the run takes no events: nothing is clicked or closed
    // half-way through.
    const bool yazildi = fnk_StokTopluGuncelle(g, idler, [this] {
        TFonk::fnk_Loading_AddAlert(this, u"Stok kartları güncelleniyor..."_s);
        // repaint draws at once, whereas update would wait for the event loop, which does not turn
        // during the run. shared() can give null, hence the test.
        if (ui::WaitPanel* p = ui::WaitPanel::shared())
            p->repaint();
    });
    // Hidden on both outcomes, before the list is reloaded.
    ui::WaitPanel::hideShared();
    if (yazildi)
        yenidenAc(id);
}

// Hands the list and the row numbers, not the card ids, to the print: three visible rows give 0,
// 1, 2, and a closed dataset gives none. `sira` counts from 0 in fnk_StokListeRaporlari().
void TfrmStokListesi::fnk_Yazdir(int sira)
{
    TStokListeYazdirGirdisi girdi;
    // Only a pointer is handed over; the dataset belongs to the form, which outlasts the call.
    girdi.liste = &adoStokList;
    // The dataset's view is the grid's: its filter and sort applied.
    for (int i = 0; adoStokList.active() && i < adoStokList.recordCount(); ++i)
        girdi.gorunenSatirlar << i;
    // Taken before printing, because the reload for a single-card entry needs the card that was
    // current when the command was given.
    girdi.gecerliStokId = aktifStokId();
    girdi.tekliAdet = ui->edtTekliBarkodAdet->value();
    fnk_StokListeYazdir(sira, girdi);
    // "Barkod Etiket" reads its one card again: the list comes back at that card.
    if (fnk_StokListeRaporlari().value(sira).satirlar == TStokListeSatirlari::TekKart)
        yenidenAc(girdi.gecerliStokId);
}

void TfrmStokListesi::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

// Stops the waiting search, sets the kind box back to stock cards for the next opening and saves
// the grid layout.
void TfrmStokListesi::closeEvent(QCloseEvent* event)
{
    tmrArama->stop();
    {
        // The form still counts as visible during closeEvent, so without the blocker the index
        // change would start the timer that has just been stopped.
        const QSignalBlocker b(ui->cbStokTuru);
        ui->cbStokTuru->setCurrentIndex(0);
    }
    TFonk::CxIniKaydetYukle(ui->grdStokListe, kStokListesiLayoutDosyasi, u"KAYDET"_s);
    event->accept();
}

// In the search box, Down and Enter move to the grid without searching, while other keys restart
// the search delay. Tab and Escape are left out: the release of a Tab pressed in another control
// arrives here once the focus has moved, and it changes no text. The press on the group box is
// seen before the box handles it, so the groups are refilled before its list opens.
bool TfrmStokListesi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        const int tus = static_cast<QKeyEvent*>(event)->key();
        if (tus == Qt::Key_Down || tus == Qt::Key_Return || tus == Qt::Key_Enter)
            ui->grdStokListe->view()->setFocus();
        else if (tus != Qt::Key_Tab && tus != Qt::Key_Escape)
            aramaBaslat();
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"StokGrup_1"_s);
    }
    // The event is passed on, so the watched controls still handle their own keys and clicks.
    return QWidget::eventFilter(watched, event);
}
