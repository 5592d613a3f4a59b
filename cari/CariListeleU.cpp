// The account list's wiring: the search controls feed one search statement (cari/CariBakiye.h),
// the commands call the card window, the statement, the entry and the collection screens through
// their replaceable entry points, and every call comes back to a reload at its account.
#include "cari/CariListeleU.h"

#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "cari/CariSil.h"
#include "core/ArkaPlanOkuma.h"
#include "core/DegisiklikBildirimi.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/PlaceholderEkran.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/ResimIslem.h"
#include "ui_CariListeleU.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// One name serves both the load in FormShow and the save in FormClose, so the widths and order a
// user leaves on closing come back at the next show; a change here drops the layouts kept so far.
const QString kCariListeleLayoutDosyasi = u"cari-listele1.ini"_s;

// The visible grid columns in their order before the card's: field (or computed title), caption
// and width.
const QList<TListeKolonu> kBakiyeKolonlari {
    { u"SN"_s, u"SN"_s, 48 },
    { u"HSB_GRUPADI"_s, u"GRUP ADI"_s, 130 },
    { u"UNVAN"_s, u"CARİ ADI / ÜNVAN"_s, 260 },
    { u"CALC_BORCBAKIYESI"_s, u"BORC BAKİYESİ"_s },
    { u"CALC_ALACAKBAKIYESI"_s, u"ALACAK BAKİYESİ"_s },
    { u"JNCBky_PARABIRIMID"_s, u"PARA BİRİMİ"_s },
    { u"CALC_BAKIYEDURUM"_s, u"BAKİYE DURUMU"_s },
    { u"HSB_Borc"_s, u"TOP. BORÇ"_s },
    { u"HSB_Alacak"_s, u"TOP. ALACAK"_s },
};

} // namespace

// Builds one line per row of the total, which holds a row per currency, and hands it over as a
// quoted text expression. A row TRY with topBORC 500, topALACAK 350, CALC_TOPBORCBKY 150 and
// CALC_TOPALACAKBKY 0 gives "TRY", the two sums, then the balance 150 with BORÇLU. A total that is
// closed or has no rows gives just the pair of quotes, which is still a valid expression for the
// report.
QString fnk_TumCariToplamMetni(db::RowSet& toplam)
{
    // The report reads one row of a second source; the lines of every currency go in one text.
    QStringList satirlar;
    if (toplam.active()) {
        const QString desen = Ayarlar().EdtSayiFormatTutar;
        // Looks the column up by name at each read, so the order of the columns in the total's
        // statement does not matter here.
        auto deger = [&](int i, const QString& alan) { return toplam.valueAt(i, toplam.fieldIndex(alan)); };
        for (int i = 0; i < toplam.recordCount(); ++i) {
            // The debit balance decides first: above 0 it is printed as BORÇLU. Otherwise the
            // credit balance is printed, as ALACAKLI when above 0 and with no side when the
            // currency is even.
            const double borc = deger(i, u"CALC_TOPBORCBKY"_s).toDouble();
            const double alacak = deger(i, u"CALC_TOPALACAKBKY"_s).toDouble();
            QString pb = deger(i, u"PARABIRIMID"_s).toString();
            // An empty currency id prints as "-", so the line still starts with a mark in the
            // currency's place.
            satirlar << (pb.isEmpty() ? u"-"_s : pb) + u"   Borç: "_s
                    + formatFloat(desen, deger(i, u"topBORC"_s).toDouble()) + u"   Alacak: "_s
                    + formatFloat(desen, deger(i, u"topALACAK"_s).toDouble()) + u"   Bakiye: "_s
                    + formatFloat(desen, borc > 0 ? borc : alacak)
                    + (borc > 0          ? u" BORÇLU"_s
                            : alacak > 0 ? u" ALACAKLI"_s
                                         : QString());
        }
    }
    // The report evaluates this value as an expression, so an apostrophe inside the text has to be
    // doubled; a single one would end the text early. The doubling runs before the outer quotes
    // are added, or those would be doubled too.
    return u"'"_s + satirlar.join(u'\n').replace(u'\'', u"''"_s) + u"'"_s;
}

// Goes to the first of the next month and one day back, so month lengths and leap years need no
// table: 10.02.2024 gives 01.02.2024, then 01.03.2024, then 29.02.2024.
std::pair<QDate, QDate> fnk_CariListeVarsayilanTarih(const QDate& bugun)
{
    const QDate ilk(bugun.year(), bugun.month(), 1);
    return { ilk, ilk.addMonths(1).addDays(-1) };
}

// Built once on first use and returned by reference, so callers may keep the reference for the
// whole run.
const QList<TListeKolonu>& fnk_CariKartKolonlari()
{
    static const QList<TListeKolonu> k = [] {
        // The two lists are paired by position: a field added here needs its caption at the same
        // index in the next one, since the loop runs over the fields and reads the caption by
        // index.
        const QStringList alanlar { u"CHKODUTXT"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"TEL1"_s, u"TEL2"_s,
            u"TEL3"_s, u"TEL4"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s, u"TCKIMLIK"_s, u"YETKILI"_s };
        const QStringList basliklar { u"CARİ KODU"_s, u"ADRES"_s, u"ŞEHİR"_s, u"İLÇE"_s, u"TELEFON"_s, u"TELEFON 2"_s,
            u"CEP TEL"_s, u"TELEFON 4"_s, u"VERGİ D."_s, u"VERGİ NO"_s, u"TC. KİMLİK"_s, u"YETKİLİ"_s };
        QList<TListeKolonu> l;
        for (qsizetype i = 0; i < alanlar.size(); ++i) {
            const QString& f = alanlar.at(i);
            // The address gets 220, the fields that start with TEL get 115 and the others pass 0.
            // The test is on the field name, so TEL3 is 115 although its caption is "CEP TEL".
            l.append({ f, basliklar.at(i), f == u"ADRES1"_s ? 220 : f.startsWith(u"TEL"_s) ? 115 : 0 });
        }
        return l;
    }();
    return k;
}

// Made on the first call and not deleted here, so references to the list stay valid until the
// program ends. Closing the list leaves the object in place, which is why FormShow has to tell a
// first show from a later one.
TfrmCariListele& frmCariListele()
{
    static TfrmCariListele* instance = new TfrmCariListele;
    return *instance;
}

const QList<std::pair<QString, QString>>& TfrmCariListele::yazdirSablonlari()
{
    static const QList<std::pair<QString, QString>> s {
        { u"Cari Listesi 1"_s, u"cari\\chlist-carilistesi1.fr3"_s },
        { u"Cari Listesi 2"_s, u"cari\\chlist-carilistesi2.fr3"_s },
        { u"Cari Listesi - Yatay 1"_s, u"cari\\chlist-carilistesi-yatay1.fr3"_s },
        { u"Cari Listesi - Yatay 2"_s, u"cari\\chlist-carilistesi-yatay2.fr3"_s },
        { u"Cari Listele (Kart Şeklinde)"_s, u"cari\\chlist-carilistesi-kart1.fr3"_s },
    };
    return s;
}

// Builds and wires the widgets, the menus, the shortcuts and the two datasets, but starts no
// search: the first one comes from FormShow. Menu actions that fnk_KomutYetkileri later looks up
// get their object names here.
TfrmCariListele::TfrmCariListele(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmCariListele>())
{
    tmrArama = new QTimer(this);
    popDiger = new QMenu(this);
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
    setObjectName(u"frmCariListele"_s);
    // The picker's card columns but for the postal code.
    fnk_CariAramaKartAlanlariKur(adoCariList, u"BANKA_HESAPNO"_s);
    fnk_TopBakiyeAlanlariKur(HSB_ChTopBKY);
    // Runs after each successful open of the list, whichever path opened it, so the total follows
    // the list without the callers having to ask for it.
    adoCariList.afterOpen = [this](db::RowSet&) {
        // The count noted before the read becomes the count of the rows now shown. The change
        // notice compares against this one, so a search that was noted but never opened does not
        // pass for read.
        m_okunanSurum = m_okumaSurumu;
        HSB_ChTopBKY.close();
        // The connection and the statement are set afresh at each open, so the total does not
        // carry over anything from its previous one.
        HSB_ChTopBKY.setConnection(nullptr);
        HSB_ChTopBKY.setSql(fnk_CariTopBakiyeSorgusu());
        TFonkDB::fnk_tblOPEN(HSB_ChTopBKY);
    };

    ui->setupUi(this);
    listeGridiniAyarla(ui->grdCariList);
    setWindowTitle(u"Cari Listesi"_s);
    ui->pnlEkSecenek->hide();
    ui->lblTarihUyari->hide();

    ui->btnCariEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnCariDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnBorcAlacak->setIcon(fnk_Ikon(this, u"view-financial-list"_s, QStyle::SP_FileDialogContentsView));
    ui->btnCariSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDisaAktar->setIcon(fnk_Ikon(this, u"document-export"_s, QStyle::SP_DialogSaveButton));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));

    // Search fields: only the first is ticked at creation; the menu stays open while ticking.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { aramaBaslat(); })->installEventFilter(this);

    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    // Lets eventFilter see the mouse press on the box and read the groups again before the list
    // drops down.
    ui->cbAra_GrupList->installEventFilter(this);
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());

    // Commands and their menus.
    QAction* borcAlacakEkle = popDiger->addAction(u"BORÇ ALACAK EKLE"_s);
    borcAlacakEkle->setObjectName(u"mnBorcAlacakEkle"_s);
    QAction* kasaTahsilat = popDiger->addAction(u"KASA TAHSİLAT / TEDİYE EKLE"_s);
    kasaTahsilat->setObjectName(u"mnKasaTahsilatTediye"_s);
    connect(borcAlacakEkle, &QAction::triggered, this, &TfrmCariListele::mnBorcAlacakEkleClick);
    connect(kasaTahsilat, &QAction::triggered, this, &TfrmCariListele::mnKasaTahsilatTediyeClick);
    // Each opens a blank entry: offered only where it can be saved.
    ekran::dugmeyiBagla(this, borcAlacakEkle, [] { return EkranKaydi().frmCariHar_EkleDuzelt.yeniGorunur(0); });
    ekran::dugmeyiBagla(this, kasaTahsilat,
        [] { return EkranKaydi().frmKasaBankaOdeme.yeniGorunur(0, 0, 0, 1, faitYeniEkle); });
    ui->btnDiger->setMenu(popDiger);
    for (const auto& [baslik, sablon] : yazdirSablonlari()) {
        // The action fires long after this loop has ended, so the lambda holds its own copy of the
        // template name rather than a reference to the loop's variable.
        const QString ad = sablon;
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, ad] { fnk_Yazdir(ad); });
    }
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    connect(
        popGrid->addAction(u"Yeni Cari Kart Ekle"_s), &QAction::triggered, this, &TfrmCariListele::btnCariEkleClick);
    connect(
        popGrid->addAction(u"Cari Kartı Düzelt"_s), &QAction::triggered, this, &TfrmCariListele::btnCariDuzeltClick);
    QAction* borcAlacakIslemleri = popGrid->addAction(u"Borç Alacak İşlemleri"_s);
    borcAlacakIslemleri->setObjectName(u"mnBorcAlacakIslemleri"_s);
    connect(borcAlacakIslemleri, &QAction::triggered, this, &TfrmCariListele::btnBorcAlacakClick);
    QAction* sil = popGrid->addAction(u"Cari Kart Sil"_s);
    connect(sil, &QAction::triggered, this, &TfrmCariListele::btnCariSilClick);
    fnk_YazmaKomutu({ sil });
    connect(popGrid->addAction(u"Dışa Aktar"_s), &QAction::triggered, this, &TfrmCariListele::btnDisaAktarClick);

    connect(ui->btnCariEkle, &QToolButton::clicked, this, &TfrmCariListele::btnCariEkleClick);
    connect(ui->btnCariDuzelt, &QToolButton::clicked, this, &TfrmCariListele::btnCariDuzeltClick);
    connect(ui->btnBorcAlacak, &QToolButton::clicked, this, &TfrmCariListele::btnBorcAlacakClick);
    connect(ui->btnCariSil, &QToolButton::clicked, this, &TfrmCariListele::btnCariSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCariListele::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCariListele::btnKapatClick);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmCariListele::btnAraClick);
    // The button is a toggle: its checked state and the panel's visibility move together, so
    // FormShow resets both.
    connect(ui->btnDahaFazla, &QToolButton::toggled, ui->pnlEkSecenek, &QWidget::setVisible);
    connect(ui->btn_dil_yukle, &QPushButton::clicked, this, [this] {
        lisanApplyToForm(this, QString());
        lisanApplyToGrids(this);
    });
    const std::pair<QKeySequence, void (TfrmCariListele::*)()> tuslar[] = {
        { Qt::Key_F4, &TfrmCariListele::btnCariEkleClick },
        { Qt::Key_F6, &TfrmCariListele::btnCariDuzeltClick },
        { Qt::Key_F2, &TfrmCariListele::btnBorcAlacakClick },
        { Qt::Key_F9, &TfrmCariListele::btnCariSilClick },
        { Qt::Key_F3, &TfrmCariListele::btnAraClick },
        { Qt::Key_F10, &TfrmCariListele::btnKapatClick },
        { Qt::Key_Escape, &TfrmCariListele::btnKapatClick },
    };
    for (const auto& [tus, komut] : tuslar) {
        // The context limits each key to the time when the focus is inside this list, so another
        // tab may use the same F keys without the two becoming ambiguous.
        auto* k = new QShortcut(tus, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, komut);
        // The keys that add and delete go with their buttons.
        if (komut == &TfrmCariListele::btnCariEkleClick || komut == &TfrmCariListele::btnCariSilClick)
            fnk_YazmaKomutu({ k });
    }

    // Search triggers.
    tmrArama->setSingleShot(true);
    // Single shot with 500 ms: each new trigger restarts the wait, so a run of keystrokes costs
    // one read and not one per key.
    tmrArama->setInterval(500);
    fnk_ZamanlayiciyaBagla(tmrArama, this, [this] { tmrAramaTimer(); });
    ui->EdtAraBul->installEventFilter(this);
    connect(ui->cbara_AndOr, &QComboBox::activated, this, &TfrmCariListele::aramaBaslat);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, &TfrmCariListele::aramaBaslat);
    // The tick only opens the two date boxes for input. This handler starts no search; the window
    // counts from the next one.
    connect(ui->CBFiltreKayitTarih, &QCheckBox::toggled, this, [this](bool on) {
        ui->edtBaslaTarih->setEnabled(on);
        ui->edtBitisTarih->setEnabled(on);
    });
    // The toggled signal comes only when the tick changes, so the state that goes with an unticked
    // box at the start has to be set by hand.
    ui->edtBaslaTarih->setEnabled(false);
    ui->edtBitisTarih->setEnabled(false);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);

    ui::DataGrid* grid = ui->grdCariList;
    grid->setDataSet(&adoCariList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
        [this, grid](const QPoint& p) { popGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();

    // The report templates find their data under these names, so a name changed here must change
    // in the templates as well. What is printed is what the two datasets hold at that moment.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"carilst1_carikart"_s, &adoCariList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"carilst1_ctopbakiye"_s, &HSB_ChTopBKY);

    // An open list reads the balances again after movements or cards were saved elsewhere; a
    // change it has read already (its own command's reload) is not read twice.
    connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, this, [this] {
        // A closed list ignores the notice, as FormShow searches again anyway. Example: the rows
        // were read at count 7; a notice at 8 reads again, while a second notice that still finds
        // 8 does nothing. The current account is passed on so that the cursor stays on it.
        if (adoCariList.active() && m_okunanSurum != DegisiklikBildirimi().surum())
            fnk_AramaArkaPlanda(aktifCariId());
    });
}

TfrmCariListele::~TfrmCariListele() = default;

// Sets up the grid's columns: the computed row number first, because the layout list names SN like
// a field, then the balance columns followed by those of the card.
void TfrmCariListele::kolonlariKur()
{
    ui::DataGrid* grid = ui->grdCariList;
    // SN comes from the row's position in the grid's data and not from the database. Positions
    // start at 0, hence the +1.
    grid->model()->addComputedColumn(u"SN"_s,
        [](const db::DatasetModel&, int row, const QVariant&) { return QVariant(TFonk::fnk_OneSifirKoy(row + 1, 4)); });
    fnk_KolonDuzeniKur(grid, kBakiyeKolonlari + fnk_CariKartKolonlari());
    // The two gross sums are in the column list but start out hidden; the balances beside them
    // already show the result.
    grid->setColumnVisible(u"HSB_Borc"_s, false);
    grid->setColumnVisible(u"HSB_Alacak"_s, false);
}

// Both searches take their options from here, so the direct and the background one read the same
// controls in the same way. The result is a copy of the values: controls changed while a read is
// running do not alter that read.
TCariAramaSecenek TfrmCariListele::aramaSecenekleri() const
{
    const QStringList alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    return fnk_CariAramaSecenekOku(
        { ui->EdtAraBul, ui->cbara_AndOr, ui->lbox_parabirimlist, ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster,
            ui->CbSikKullanilan, ui->cbAra_GrupList, ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih,
            ui->cbAra_BakiyeDurum },
        alanlar, ui->edt_SonucSayisi->value());
}

// The direct search: it reads on the calling thread and the rows are there when it returns. The
// timer and the change notice use fnk_AramaArkaPlanda instead.
QString TfrmCariListele::fnk_AramaYap(const QString&, const QString&)
{
    const TCariAramaSecenek s = aramaSecenekleri();
    fnk_TarihUyarisiGoster(ui->lblTarihUyari, s);
    // Noted before the open and not after it: a change saved while the rows are being read then
    // has a higher count, and its notice reads the list again. Taken afterwards, that change could
    // be counted as read without being in the rows.
    m_okumaSurumu = DegisiklikBildirimi().surum();
    ++m_aramaNo; // a read still running on a worker is superseded
    return aramaAc(s);
}

// The step both searches share: it opens the list, by which afterOpen opens the total, and then
// settles whether the search text is a condition of the statement or a find text for the grid.
QString TfrmCariListele::aramaAc(const TCariAramaSecenek& s)
{
    TCariAramaSorgu q;
    fnk_CariAramaAc(adoCariList, s, &q);
    // A search without a text condition narrows the fetched rows on the screen instead.
    fnk_BulPaneliniDevret(ui->grdCariList, q.metinKosuluVar, s.aramaMetni);
    return q.sql;
}

// Reads the list and the total on a worker and then opens the datasets from those rows on this
// thread. Each start takes a number; the rows are used only when that number is still the latest
// one, so a slow old search cannot overwrite a newer one.
void TfrmCariListele::fnk_AramaArkaPlanda(int konumCariId)
{
    const TCariAramaSecenek s = aramaSecenekleri();
    fnk_TarihUyarisiGoster(ui->lblTarihUyari, s);
    // The very statements the datasets will open, read to their end on a worker; the datasets
    // then open them from memory.
    const TCariAramaSorgu q = fnk_CariAramaSorgusu(fnk_SQLAlanListesi(adoCariList, u"tblMAIN"_s), s);
    const QString sql = TFonkDB::fnk_SQL_Suz(q.sql);
    const QString toplam = TFonkDB::fnk_SQL_Suz(fnk_CariTopBakiyeSorgusu());
    const QVariantList params = q.params;
    // Direct searches, reloads and FormClose raise the same counter. With read 4 running, a reload
    // makes it 5, and the rows of read 4 are dropped when they arrive.
    const int no = ++m_aramaNo;
    // Taken before the worker starts, for the same reason as in fnk_AramaYap, and carried along
    // until the rows are accepted.
    const quint64 surum = DegisiklikBildirimi().surum();
    using Okunan = std::pair<std::shared_ptr<const db::ReadResult>, std::shared_ptr<const db::ReadResult>>;
    const auto ac = [this, no, s, surum, konumCariId](const Okunan& r) {
        if (no != m_aramaNo)
            return;
        // Set only past the number check, so a superseded read does not touch the count that
        // belongs to the newer one.
        m_okumaSurumu = surum;
        adoCariList.setPrefetched(r.first);
        // Both sets of rows must be in place before aramaAc, since opening the list opens the
        // total from within afterOpen.
        HSB_ChTopBKY.setPrefetched(r.second);
        aramaAc(s);
        // Rows an open did not take are never taken by a later one.
        adoCariList.setPrefetched(nullptr);
        HSB_ChTopBKY.setPrefetched(nullptr);
        // With 0, the default, the cursor stays where the open put it. The open may also have
        // failed, so the list is checked before it is searched for the account.
        if (konumCariId > 0 && adoCariList.active())
            adoCariList.locate(u"CARIID"_s, konumCariId);
    };
    // A failed read opens the statement here, whose error window says why.
    if (!fnk_ArkaPlandaOku<Okunan>(
            this, ui->grdCariList,
            [sql, params, toplam](db::Connection& c) {
                // The order of the pair is fixed by its use above: first the list, then the total.
                // Only the list's statement has bound values.
                return Okunan { db::ReadResult::read(c, sql, params), db::ReadResult::read(c, toplam) };
            },
            ac, [ac](const QString&) { ac({}); }))
        ac({});
}

// Starting a timer that is running begins its wait anew: triggers at 0, 200 and 400 ms give one
// search at about 900 ms.
void TfrmCariListele::aramaBaslat()
{
    tmrArama->start();
}

// May also be called directly; the stop then cancels a wait still running, which would repeat the
// same search. The focus returns to the search text so that typing can go on.
void TfrmCariListele::tmrAramaTimer()
{
    tmrArama->stop();
    ui->EdtAraBul->setFocus();
    fnk_AramaArkaPlanda();
}

// The first-time part runs once per instance, up to the first close, so a list opened again keeps
// the search controls as the user left them. Layout, formats and rights are applied at each show,
// and the search comes last.
void TfrmCariListele::FormShow()
{
    if (!m_ilkKapanisYapildi) {
        ui->btn_dil_yukle->click();
        frmDovizBirimList().fnk_ComboBoxLoad(ui->lbox_parabirimlist, true);
        ui->pnlEkSecenek->hide();
        ui->btnDahaFazla->setChecked(false);
        ui->CBFiltreKayitTarih->setChecked(false);
        // The dates are filled in while their filter is off, so ticking it later starts with the
        // current month and not with the boxes' own default.
        const auto [basla, bitis] = fnk_CariListeVarsayilanTarih(QDate::currentDate());
        ui->edtBaslaTarih->setDate(basla);
        ui->edtBitisTarih->setDate(bitis);
        ui::fnk_PopupAltMenuEkle(popGrid, popDiger, u"Diğer İşlemler"_s, -1);
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    }
    ui::DataGrid* grid = ui->grdCariList;
    TFonk::CxIniKaydetYukle(grid, kCariListeleLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());
    // Comes after the layout load so that a kept layout cannot hide it: an account with two
    // currencies has two rows, and without this column they could not be told apart.
    grid->setColumnVisible(u"JNCBky_PARABIRIMID"_s, true);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    for (const QString& f : { u"HSB_Borc"_s, u"HSB_Alacak"_s, u"CALC_BORCBAKIYESI"_s, u"CALC_ALACAKBAKIYESI"_s })
        grid->setColumnDisplayFormat(f, tutar);
    ui->pnlBaslik->setVisible(ProgramInfo.PencereStilId != 1);
    fnk_KomutYetkileri();
    // Goes through the timer rather than searching here, so the window can appear before the rows
    // are read.
    aramaBaslat();
}

// Leaves the instance ready to be shown again. The layout is kept first; then the waiting search
// and a read in progress are both called off before the result is closed, as either of them would
// open it again behind a closed list.
void TfrmCariListele::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->grdCariList, kCariListeleLayoutDosyasi, u"KAYDET"_s);
    ui->lblTarihUyari->hide();
    tmrArama->stop();
    ++m_aramaNo; // rows still being read for the closed list are dropped
    // Once closed the list is no longer active: change notices pass it by, and yenidenAc makes a
    // full search instead of a reload.
    adoCariList.close();
    m_ilkKapanisYapildi = true;
}

// Watches three controls: typing in the search text, the press on the group box and the clicks in
// the field menu. Only the last one is swallowed; the others still reach their control.
bool TfrmCariListele::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F3 starts a search through its own shortcut, and Esc and F10 close the list. The release
        // of a closing key arrives after the close, and without this test it would start the timer
        // again.
        if (key != Qt::Key_F3 && key != Qt::Key_Escape && key != Qt::Key_F10)
            aramaBaslat();
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    } else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event)) {
        // Swallowing the event is what keeps the menu open, so that several fields can be ticked
        // in one go.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The commands below take 0 to mean that there is no current account.
int TfrmCariListele::aktifCariId() const
{
    return fnk_SatirDegeri(adoCariList, u"CARIID"_s);
}

// Used after a command of this list. With an open list it reloads and returns to the account; with
// a closed one it runs the whole search, and the account is not looked for.
void TfrmCariListele::yenidenAc(int cariId)
{
    if (!adoCariList.active()) {
        fnk_AramaYap();
        return;
    }
    // The count is noted and the number raised before the reload: the change notice of the command
    // just run then finds its change already read, and an older background read cannot replace the
    // reloaded rows.
    m_okumaSurumu = DegisiklikBildirimi().surum();
    ++m_aramaNo;
    // This is reached from button clicks and shortcuts, and an exception must not travel on
    // through Qt's event handling; it is shown here instead.
    try {
        TFonkDB::fnk_ReLoad_id(adoCariList, u"CARIID"_s, cariId);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmCariListele::btnCariEkleClick()
{
    const tfCariInfo r = CariKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    // The card window gives back no id when no card came out of it; the list is then left as it
    // is.
    if (r.ck_CariID > 0)
        yenidenAc(r.ck_CariID);
}

void TfrmCariListele::btnCariDuzeltClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Düzeltilecek Kayıt Bulunamadı"_s);
        return;
    }
    const tfCariInfo r = CariKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    // Reloads even when no id comes back, then at the account it started from. An id that does
    // come back wins, because the window may have moved on to another card.
    yenidenAc(r.ck_CariID > 0 ? r.ck_CariID : id);
}

void TfrmCariListele::btnBorcAlacakClick()
{
    const int id = aktifCariId();
    // The reload depends on the result of ekran::ac: when that is false, the list and its cursor
    // stay untouched.
    if (ekran::ac(EkranKaydi().frmCariHareket, id, 0, faitDefault))
        yenidenAc(id);
}

void TfrmCariListele::mnBorcAlacakEkleClick()
{
    const int id = aktifCariId();
    if (ekran::ac(EkranKaydi().frmCariHar_EkleDuzelt, id))
        yenidenAc(id);
}

void TfrmCariListele::mnKasaTahsilatTediyeClick()
{
    const int id = aktifCariId();
    // The account is the third argument here; fnk_KomutYetkileri asks about the same screen with 0
    // in its place, so a change in the order concerns both calls.
    if (ekran::ac(EkranKaydi().frmKasaBankaOdeme, 0, 0, id, 1, faitYeniEkle))
        yenidenAc(id);
}

// Asks the screen registry about each target with the arguments its command would use, but without
// an account. The statement has both a button and a grid menu entry, and both follow the same
// answer.
void TfrmCariListele::fnk_KomutYetkileri()
{
    const TEkranKaydi& k = EkranKaydi();
    const bool hareket = k.frmCariHareket.gorunur(0, 0, faitDefault);
    ui->btnBorcAlacak->setVisible(hareket);
    // findChild looks the action up by the object name given in the constructor and returns null
    // for an unknown one. The result is used directly, so a name must be changed in both places at
    // once.
    popGrid->findChild<QAction*>(u"mnBorcAlacakIslemleri"_s)->setVisible(hareket);
    popDiger->findChild<QAction*>(u"mnBorcAlacakEkle"_s)->setVisible(k.frmCariHar_EkleDuzelt.gorunur(0));
    popDiger->findChild<QAction*>(u"mnKasaTahsilatTediye"_s)
        ->setVisible(k.frmKasaBankaOdeme.gorunur(0, 0, 0, 1, faitYeniEkle));
}

void TfrmCariListele::btnCariSilClick()
{
    const int id = aktifCariId();
    if (id == 0) {
        Dialogs::message(u"Silinecek Kayıt Bulunamadı"_s);
        return;
    }
    fnk_CariSIL(id);
    // Reloads whatever came of the deletion, since a card may have been deleted, retired or kept;
    // the fresh rows show which.
    yenidenAc(id);
}

void TfrmCariListele::btnAraClick()
{
    aramaBaslat();
}

void TfrmCariListele::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { ui->grdCariList }, sablon, [this](report::Report& r) {
        // The total covers all accounts and not just the rows the search found, so it can differ
        // from the sum of the printed list.
        r.setVariable(u"TumCariToplam"_s, fnk_TumCariToplamMetni(HSB_ChTopBKY));
        // The dates go along with the state of their tick, so the report can tell a window in use
        // from dates merely standing in the boxes.
        fnk_TarihFiltresiDegiskenleri(r,
            { ui->CBFiltreKayitTarih->isChecked(), ui->edtBaslaTarih->date(), ui->edtBitisTarih->date() });
    });
}
