// The cash account list's wiring: the search controls feed the shared cash search
// (cari/kasa/KasaKurallari.h), the kinds, print menus and commands come from cari/kasa/KasaListeKurallari.h,
// and every command comes back to a reload at its account.
#include "cari/kasa/KasaListe1U.h"

#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaListeKurallari.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/LisanApply.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "ui_KasaListe1U.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Drives one window through three kinds of account. fnk_ShowForm picks the kind's entry, keeps it
// in m_turu and puts its number in a hidden selector, from which the search options and satir()
// read it back. The search triggers end in fnk_AramaYap, which opens the dataset on what the
// controls hold at that moment. A command hands satir() to a free function and gives the returned
// account id to yenidenAc. FormShow does nothing until m_turu is set, so the window has to be
// opened through fnk_ShowForm.
const QString kBaslik = u"Kasa/Banka Listesi"_s;
const QString kTutarAlanlari[] = { u"TT_ALACAKGIREN"_s, u"TT_BORCCIKAN"_s, u"TT_KALANTUTAR"_s };

} // namespace

// The static holds a pointer, so program exit runs no widget destructor after the application
// object is gone. The first call builds widgets and needs a running QApplication.
TfrmKasaListe& frmKasaListe()
{
    static TfrmKasaListe* instance = new TfrmKasaListe;
    return *instance;
}

TfrmKasaListe::TfrmKasaListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmKasaListe>())
{
    popGrid = new QMenu(this);
    popYazdir = new QMenu(this);
    // The columns have to be declared while the dataset is closed, so this comes before anything
    // can search.
    fnk_KasaAramaAlanlariKur(fdKasaBankaList);
    ui->setupUi(this);
    setObjectName(u"frmKasaListe"_s);

    // The item data is the column name that fnk_AramaSecenek passes on as the search field; the
    // caption can change without touching the search.
    ui->cbAramaAlani->addItem(u"Ada Göre Ara"_s, u"KASABANKAADI"_s);
    ui->cbAramaAlani->addItem(u"Koda Göre Ara"_s, u"KasaKoduTXT"_s);
    // The kind is the item index; set by the opening, never by the user.
    ui->rdOdemeTuru->setItems({ QString(), u"KASA İŞLEMİ"_s, u"BANKA İŞLEMİ"_s, u"POS- KREDİ KARTI"_s });
    ui->rdOdemeTuru->setVisible(false);

    ui->btnKasaEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnTahsilatOdeme->setIcon(fnk_Ikon(this, u"view-financial-list"_s, QStyle::SP_FileDialogContentsView));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnAra->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));

    connect(ui->btnKasaEkle, &QToolButton::clicked, this, &TfrmKasaListe::btnKasaEkleClick);
    connect(ui->btnTahsilatOdeme, &QToolButton::clicked, this, &TfrmKasaListe::btnTahsilatOdemeClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmKasaListe::btnDuzeltClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TfrmKasaListe::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmKasaListe::btnKapatClick);
    ui->btnYazdir->setMenu(popYazdir);
    popYazdir->setObjectName(u"popYazdir"_s);

    popGrid->setObjectName(u"popGrid"_s);
    const std::pair<QString, void (TfrmKasaListe::*)()> ogeler[] = {
        { u"Yeni Kasa/Banka Ekle"_s, &TfrmKasaListe::btnKasaEkleClick },
        { u"K/B Düzelt"_s, &TfrmKasaListe::btnDuzeltClick },
        { u"K/B Sil"_s, &TfrmKasaListe::btnSilClick },
        { u"Kasa/Banka Defteri"_s, &TfrmKasaListe::mnKasaDefteriClick },
        { u"Kasaya Para Transferi"_s, &TfrmKasaListe::mnKasayaTransferClick },
        { u"Bankaya Para Transferi"_s, &TfrmKasaListe::mnBankayaTransferClick },
    };
    for (const auto& [baslik, komut] : ogeler) {
        QAction* a = popGrid->addAction(baslik);
        connect(a, &QAction::triggered, this, komut);
        if (komut == &TfrmKasaListe::btnKasaEkleClick || komut == &TfrmKasaListe::btnSilClick)
            fnk_YazmaKomutu({ a });
    }

    // Search triggers: typing waits for a pause, the button searches at once.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });
    // Starting a running timer restarts its 200 ms: keys at 0, 150 and 300 ms give one search, at
    // 500 ms. textEdited comes from the user's typing only, so setText in code starts no search.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->btnAra, &QToolButton::clicked, this, [this] {
        tmrArama->stop();
        fnk_AramaYap();
    });
    // activated and clicked fire on the user's action only, so filling the currency box in
    // fnk_ShowForm does not set off a search.
    connect(ui->cbAramaAlani, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->lbox_parabirimlist, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->CBEskiKasaGoster, &QCheckBox::clicked, tmrArama, qOverload<>(&QTimer::start));

    // An open list reads the sums again after movements were saved elsewhere (a collection, the
    // cash book); a change it has read already (its own command's reload) is not read twice.
    fdKasaBankaList.afterOpen = [this](db::RowSet&) { m_okunanSurum = DegisiklikBildirimi().surum(); };
    // If the open result was read at count 7 and the count is now 8, the list reloads on its
    // current account; if a reload has already stored 8, the slot does nothing. A closed list is
    // skipped because its next search reads fresh sums anyway.
    connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, this, [this] {
        if (fdKasaBankaList.active() && m_okunanSurum != DegisiklikBildirimi().surum())
            yenidenAc(satir().id);
    });

    ui::DataGrid* grid = ui->grdKasaList;
    grid->setDataSet(&fdKasaBankaList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's point is in viewport coordinates, so it is mapped through the
    // viewport; mapping through the view would be off by the header's height.
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
        [this, grid](const QPoint& p) { popGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });
    kolonlariKur();

    // Both report names read the one list.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kblist_kasaList"_s, &fdKasaBankaList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"kblist_bankaList"_s, &fdKasaBankaList);
}

TfrmKasaListe::~TfrmKasaListe() = default;

// KASABANKAID gets no column here; satir() reads it from the dataset, not from the grid.
void TfrmKasaListe::kolonlariKur()
{
    ui::DataGrid* g = ui->grdKasaList;
    fnk_GridKolonlariniKur(g,
        {
            { u"KASAKODUTXT"_s, u"KASA KODU"_s, 100 },
            { u"KASABANKAADI"_s, u"KASA/BANKA ADI"_s, 240 },
            { u"TT_ALACAKGIREN"_s, u"GİREN T."_s, 115 },
            { u"TT_BORCCIKAN"_s, u"ÇIKAN T."_s, 115 },
            { u"TT_KALANTUTAR"_s, u"KALAN TUTAR"_s, 115 },
            { u"TT_PARABIRIMID"_s, u"PARA BİRİMİ"_s, 85 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 200 },
            { u"ADRES1"_s, u"ADRES"_s, 220 },
        });
    g->view()->horizontalHeader()->setStretchLastSection(true);
}

// An unknown name returns before anything is touched, so the list keeps its kind. Otherwise the
// selector and the currency box have to be filled before the search at the end, which reads both.
int TfrmKasaListe::fnk_ShowForm(const QString& formAdi)
{
    const TKasaListeTuru* t = fnk_KasaListeTuru(formAdi);
    if (!t)
        return 0;
    setWindowTitle(kBaslik);
    ui::DataGrid* g = ui->grdKasaList;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    TFonk::CxIniKaydetYukle(g, t->layoutDosyasi, u"YUKLE"_s);
    // Has to be set before show(), whose handler returns without it. The entry lives in a static
    // table, so the pointer stays valid.
    m_turu = t;
    // Applied after the layout is loaded, so the program's amount format has the last word.
    for (const QString& alan : kTutarAlanlari)
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    ui->lblBaslik->setText(t->baslik);
    // The selector's first item is blank, so indexes 1, 2 and 3 equal kbtKasa, kbtBanka and kbtPos
    // and no conversion is needed.
    ui->rdOdemeTuru->setItemIndex(t->tur);
    yazdirMenusunuKur(fnk_KasaListeMenuTuru(t->tur, m_menuTuru));

    if (isHidden()) {
        show(); // the show handler searches
    } else {
        // A window already open gets no new show event, so the handler is called directly.
        FormShow();
        // Clears the minimized flag alone; a maximized window stays maximized.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
    }
    fnk_SekmeBasliginiYaz(this);
    return 0;
}

void TfrmKasaListe::yazdirMenusunuKur(int tur)
{
    m_menuTuru = tur;
    // clear() deletes the actions the menu owns, and their connections with them, so switching
    // kinds leaves no old items behind.
    popYazdir->clear();
    for (const TKasaListeYazdirOgesi& o : fnk_KasaListeYazdirMenusu(tur)) {
        // The lambda needs its own copy: the list behind o ends with the loop, while the action
        // lives until the next clear().
        const QString sablon = o.sablon;
        connect(popYazdir->addAction(o.baslik), &QAction::triggered, this, [this, sablon] { fnk_Yazdir(sablon); });
    }
}

TKasaAramaSecenek TfrmKasaListe::fnk_AramaSecenek() const
{
    TKasaAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    s.aramaAlani = ui->cbAramaAlani->currentData().toString();
    s.tur = fnk_Tur();
    s.eskiKasa = ui->CBEskiKasaGoster->isChecked();
    s.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    return s;
}

int TfrmKasaListe::fnk_Tur() const
{
    // A negative index (nothing selected) becomes 0, which is none of the three kinds.
    return qMax(0, ui->rdOdemeTuru->itemIndex());
}

QString TfrmKasaListe::baslik() const
{
    return ui->lblBaslik->text();
}

bool TfrmKasaListe::fnk_AramaYap()
{
    // Drops a search still waiting on the timer, so the same options are not searched twice.
    tmrArama->stop();
    return fnk_KasaAramaAc(fdKasaBankaList, fnk_AramaSecenek());
}

void TfrmKasaListe::FormShow()
{
    if (!m_turu)
        return; // not opened for a kind yet
    fnk_AramaYap();
    lisanApplyToForm(this, m_turu->baslikKaydedici);
}

void TfrmKasaListe::FormClose()
{
    // A search still waiting must not run once the list is closed.
    tmrArama->stop();
    if (m_turu)
        TFonk::CxIniKaydetYukle(ui->grdKasaList, m_turu->layoutDosyasi, u"KAYDET"_s);
}

TKasaListeSatiri TfrmKasaListe::satir() const
{
    TKasaListeSatiri s;
    s.tur = fnk_Tur();
    // A closed or empty list leaves id at 0, which edit and delete take as no account; the kind is
    // filled in either way.
    if (fdKasaBankaList.active() && !fdKasaBankaList.isEmpty())
        s.id = fdKasaBankaList.fieldByName(u"KASABANKAID"_s)->asInteger();
    return s;
}

// An account with movements in two currencies has two rows with the same id, so the id names the
// account and not the currency row.
void TfrmKasaListe::yenidenAc(int id)
{
    // With no open result there is nothing to reload: a full search runs and id is not used.
    if (!fdKasaBankaList.active()) {
        fnk_AramaYap();
        return;
    }
    // This runs inside Qt slots, which an exception must not leave; a failed reload is reported
    // here instead.
    try {
        TFonkDB::fnk_ReLoad_id(fdKasaBankaList, u"KASABANKAID"_s, id);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmKasaListe::btnKasaEkleClick()
{
    // satir() is read before the dialog opens; the reload follows its return.
    yenidenAc(fnk_KasaListeEkle(satir()));
}

void TfrmKasaListe::btnTahsilatOdemeClick()
{
    yenidenAc(fnk_KasaListeTahsilatOdeme(satir()));
}

void TfrmKasaListe::btnDuzeltClick()
{
    // 0 means the list was empty and the user has been told, so there is nothing to reload.
    if (const int id = fnk_KasaListeDuzelt(satir()))
        yenidenAc(id);
}

void TfrmKasaListe::btnSilClick()
{
    // The id comes back whether or not the account was deleted, so the reload also follows a
    // declined question.
    if (const int id = fnk_KasaListeSil(satir()))
        yenidenAc(id);
}

void TfrmKasaListe::mnKasaDefteriClick()
{
    yenidenAc(fnk_KasaListeDefter(satir()));
}

void TfrmKasaListe::mnKasayaTransferClick()
{
    yenidenAc(fnk_KasaListeTransfer(satir(), kbtKasa));
}

void TfrmKasaListe::mnBankayaTransferClick()
{
    yenidenAc(fnk_KasaListeTransfer(satir(), kbtBanka));
}

void TfrmKasaListe::fnk_Yazdir(const QString& sablon)
{
    const TKasaAramaSecenek s = fnk_AramaSecenek();
    fnk_ListeYazdir(this, { ui->grdKasaList }, sablon, [s](report::Report& r) {
        // The printed list says which currency and which accounts (current or retired) it holds.
        r.setTextVariable(u"ParaBirimFiltre"_s, fnk_ParaBirimiSuzer(s.paraBirimi) ? s.paraBirimi : QString());
        // This value carries its own quotes, 'OK' or '', whereas setTextVariable above is given
        // bare text.
        r.setVariable(u"EskiKayitlar"_s, s.eskiKasa ? u"'OK'"_s : u"''"_s);
    });
}
