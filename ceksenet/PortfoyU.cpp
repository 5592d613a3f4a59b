// The note and cheque portfolios, the window's wiring: see PortfoyU.h. The rows' rules are in
// ceksenet/PortfoyKurallari.h; the account list, card panel, balance summary and running balance
// are the account statement's pieces. Other screens are reached through their replaceable entries
// (paper forms, instalments, card, router).
#include "ceksenet/PortfoyU.h"

#include "cari/CariArama.h"
#include "cari/CariBakiye.h"
#include "cari/CariEkstreKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "cari/CariHareketU.h"
#include "cari/CariKartGiris.h"
#include "cari/CariSil.h"
#include "cari/EkstrePenceresi.h"
#include "cari/HareketYonlendirici.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/PortfoyKurallari.h"
#include "ceksenet/SenetNumarasi.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/GrupListU.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ProgAyarlarU.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridView.h"
#include "ui_PortfoyU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kResimKolonu = u"CARIRESIM"_s;
// A computed column has no field, so this caption is also its key: the same text adds it in
// hareketGridiniKur and places it in the column list. kOdemeYeri works the same way.
const QString kPortfoyIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kOdemeYeri = u"ODEME YERİ"_s;
constexpr int kCariSatirYuksekligi = 66;

// With the 500 ms of tmrArama, keys at 0, 200 and 400 ms give one search at 500 with the text as
// it then stands; a key at 600 starts the next wait. Restarting a running timer instead would put
// the search off for as long as typing goes on.
void zamanlayiciBaslat(QTimer* t)
{
    // A burst of triggers gives one run, timed from the first.
    if (!t->isActive())
        t->start();
}

} // namespace

// Built at the first call, since a QWidget needs the application object to exist, and held by a
// pointer that is not deleted here, so no widget is torn down among the static objects at exit.
TfrmCekSenetIslem& frmSenetIslem()
{
    static TfrmCekSenetIslem* instance = new TfrmCekSenetIslem(fnk_SenetPortfoyu());
    return *instance;
}

TfrmCekSenetIslem& frmCekIslem()
{
    static TfrmCekSenetIslem* instance = new TfrmCekSenetIslem(fnk_CekPortfoyu());
    return *instance;
}

void fnk_PortfoyKaydet(TEkranKaydi& k)
{
    k.frmSenetIslem.form = [] { return static_cast<QWidget*>(&frmSenetIslem()); };
    k.frmSenetIslem.cagri = [](int vCariID) { frmSenetIslem().fnk_ShowForm(vCariID); };
    k.frmCekIslem.form = [] { return static_cast<QWidget*>(&frmCekIslem()); };
    k.frmCekIslem.cagri = [](int vCariID) { frmCekIslem().fnk_ShowForm(vCariID); };
}

TfrmCekSenetIslem::TfrmCekSenetIslem(const TPortfoyTuru& tur, QWidget* parent)
    : TEkstrePenceresi(parent)
    , popYeni(new QMenu(this))
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmCekSenetIslem>())
    , m_tur(tur)
{
    // The columns are declared while the data sets are closed and before the grids are wired:
    // hareketGridiniKur looks up EVRAKNO by name to place its button.
    fnk_EkstreCariAlanlariKur(fdAnaCariKart);
    fnk_EkstreKartAlanlariKur(fdCariKart);
    fnk_PortfoyHareketAlanlariKur(adoSenetIslem);
    hareketleriBagla(adoSenetIslem);
    fnk_EkstreBakiyeAlanlariKur(hsbCariBakiye);

    ui->setupUi(this);
    // Name and caption follow setupUi, which would otherwise leave the shared form's own texts on
    // both windows.
    setObjectName(tur.formAdi);
    setWindowTitle(tur.baslik);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 100, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);

    ui->pnlAramaSecenek->hide();
    ui->pnlHareketArama->hide();
    ui->pgBakiye->setTabText(0, tur.bakiyeSekmesi);
    ui->lblKagitBorcBaslik->setText(tur.borcBasligi);
    ui->lblKagitAlacakBaslik->setText(tur.alacakBasligi);
    ui->btnYeniSenet->setText(tur.yeniDugmesi);

    ui->btnYeniSenet->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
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
    menuleriKur();

    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnAramaClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnKaydetClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmCekSenetIslem::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmCekSenetIslem::fnk_HareketListele);
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->pnlAramaSecenek, &QWidget::setVisible);
    connect(ui->imgCariEkle, &QToolButton::clicked, this, &TfrmCekSenetIslem::imgCariEkleClick);
    connect(ui->imgCariDuzelt, &QToolButton::clicked, this, &TfrmCekSenetIslem::imgCariDuzeltClick);
    connect(ui->imgCariSil, &QToolButton::clicked, this, &TfrmCekSenetIslem::imgCariSilClick);
    // The account card's buttons belong to the accounts area.
    for (QWidget* b : { static_cast<QWidget*>(ui->imgCariEkle), static_cast<QWidget*>(ui->imgCariDuzelt),
             static_cast<QWidget*>(ui->imgCariSil) })
        ekran::dugmeyiBagla(this, b, 104);
    ui->EdtAraBul->installEventFilter(this);
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih),
             static_cast<QLineEdit*>(ui->EDTVadeBaslaTarih), static_cast<QLineEdit*>(ui->EdtVadeBitisTarih) })
        fnk_TarihKutusuGenisligi(e);
    for (const auto& [baslik, kod] : fnk_PortfoyOdemeSekilleri())
        ui->rdOdemeSekli->addItem(baslik, kod);

    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { zamanlayiciBaslat(tmrArama); });
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // Until a press on the box reads the groups, this one item gives tmrAramaTimer the group id 0.
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());
    const auto ara = [this] { zamanlayiciBaslat(tmrArama); };
    // `activated` comes only from the user's choice, so filling a box from code starts no search.
    connect(ui->cbara_AndOr, &QComboBox::activated, this, ara);
    connect(ui->cbAra_GrupList, &QComboBox::activated, this, ara);
    connect(ui->cbAra_BakiyeDurum, &QComboBox::activated, this, ara);
    for (QCheckBox* c : { ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster, ui->CbSikKullanilan })
        connect(c, &QCheckBox::toggled, this, ara);

    cariGridiniKur();
    hareketGridiniKur();
    bakiyeGridiniKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, tur.bakiyeVerisi, &hsbCariBakiye);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, tur.kartVerisi, &fdCariKart);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, tur.hareketVerisi, &adoSenetIslem);
}

// Defined here, where Ui::TfrmCekSenetIslem is a complete type; the unique_ptr cannot delete it
// where it is only forward declared.
TfrmCekSenetIslem::~TfrmCekSenetIslem() = default;

// Both menus belong to the window. popYeni is also opened by a right click on the rows, so an item
// added to it appears in both places.
void TfrmCekSenetIslem::menuleriKur()
{
    popYeni->setObjectName(u"popYeni"_s);
    popYazdir->setObjectName(u"popYazdir"_s);
    QAction* ekle = popYeni->addAction(m_tur.ekleMenusu);
    ekle->setObjectName(u"mnKagitEkle"_s);
    connect(ekle, &QAction::triggered, this, &TfrmCekSenetIslem::mnKagitEkleClick);
    if (m_tur.taksitli) {
        QAction* taksit = popYeni->addAction(u"TAKSİTLİ SENET EKLE"_s);
        taksit->setObjectName(u"mnTaksitliEkle"_s);
        connect(taksit, &QAction::triggered, this, &TfrmCekSenetIslem::mnTaksitliEkleClick);
    }
    ui->btnYeniSenet->setMenu(popYeni);

    for (const TPortfoyRaporu& r : m_tur.raporlar)
        connect(popYazdir->addAction(r.baslik), &QAction::triggered, this, [this, r] { fnk_Yazdir(r); });
    if (m_tur.taksitli) {
        popYazdir->addSeparator();
        QAction* liste = popYazdir->addAction(u"Taksitli Senet Listesi"_s);
        liste->setObjectName(u"mnTaksitListesi"_s);
        connect(liste, &QAction::triggered, this, &TfrmCekSenetIslem::mnTaksitListesiClick);
    }
    ui->btnYazdir->setMenu(popYazdir);
}

void TfrmCekSenetIslem::cariGridiniKur()
{
    ui::DataGrid* g = ui->grdAnaCariKart;
    g->setDataSet(&fdAnaCariKart);
    // The title, then the group, the balance's state and the e-mail; a picture as a round avatar.
    fnk_KartListesiKur(g, kResimKolonu, u"UNVAN"_s, kCariSatirYuksekligi, [](const db::DatasetModel& m, int satir) {
        const auto alan = [&](const QString& f) { return m.fieldValue(satir, f).toString(); };
        const QString durum = alan(u"CALC_BAKIYEDURUM"_s);
        TKartSatiri s { alan(u"URLRESIM1"_s), alan(u"UNVAN"_s),
            { { alan(u"HSB_GRUPADI"_s), {} },
                { durum, durum == u"ALACAKLI"_s ? QColor(0xc0, 0x20, 0x20) : QColor() },
                { alan(u"EPOSTA"_s), {} } } };
        s.yuvarlakResim = !s.resim.trimmed().isEmpty();
        return s;
    });
    // A click, a double click or a moving key loads the account; a reopen loads once itself.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        // While the account list is being reopened its cursor may move more than once; the flag
        // keeps those moves from each loading a card and its rows.
        if (!m_cariAraniyor)
            fnkPortfoyCariAc();
    });
    // A double click on the row that is already current changes no row, so it needs its own
    // connection to reload the account.
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnkPortfoyCariAc(); });
}

// Wires the paper grid in a fixed order: data set, computed columns, column list, then the hooks
// and the number button. The column list and the delegate refer to columns that the earlier steps
// create.
void TfrmCekSenetIslem::hareketGridiniKur()
{
    ui::DataGrid* g = ui->DBGCxSenetIslem;
    g->setDataSet(&adoSenetIslem);
    const int islemTuru = g->model()->addComputedColumn(
        kPortfoyIslemTuru, [](const db::DatasetModel& m, int row, const QVariant&) -> QVariant {
            const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
            // A null side must stay blank: toInt would turn it into 0, the code of an issued
            // paper.
            if (kod.isNull())
                return {};
            return fnk_IslemKoduText(
                kod.toInt(), m.fieldValue(row, u"ODEMEKODU"_s).toInt(), m.fieldValue(row, u"HAREKETTURKODU"_s).toInt());
        });
    // Papers of several currencies each run their own currency's balance: one running total in
    // the first row's currency leaves the others without a figure and the footer at its 0,00.
    // The footer then names each currency's figure.
    m_bakiye->tur = TYuruyenBakiyeTuru::ParaBirimiBasina;
    m_bakiye->paraBirimiToplamlari = true;
    // Debits count up and credits down: an open BORC of 500 followed by an open ALACAK of 200 in
    // the same currency brings the balance to 300.
    m_bakiye->yon = TBakiyeYonu::BorcEksiAlacak;
    // The state column tells the open papers. With BORC 500 open, ALACAK 200 already settled in
    // cash (state 1) and ALACAK 100 open, the balance ends at 400, not 200.
    m_bakiye->acikKoduAlani = u"ODEMEKODU"_s;
    m_bakiye->format = Ayarlar().EdtSayiFormatTutar;
    fnk_YuruyenBakiyeEkle(*g, *m_bakiye);
    fnk_EkstreHucreleriKur(*g, *m_bakiye, islemTuru);
    fnk_MetinKolonuEkle(g, kOdemeYeri, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_PortfoyOdemeYeri(m.fieldValue(row, u"ODEMEKODU"_s).toInt(),
            m.fieldValue(row, u"sum_CIRO_UNVAN"_s).toString(), m.fieldValue(row, u"KASABANKAADI"_s).toString());
    });

    // The first member of an entry is a field name or a computed column's key, so this list has to
    // follow the calls that add those columns. The special code entries state no width.
    fnk_GridKolonlariniKur(g,
        { { u"TARIH"_s, u"TARİH"_s, 80 }, { u"VADETARIHI"_s, u"VADE T."_s, 80 }, { u"EVRAKNO"_s, u"EVRAK NO"_s, 85 },
            { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 140 }, { u"BORC"_s, u"BORÇ"_s, 90 }, { u"ALACAK"_s, u"ALACAK"_s, 90 },
            { m_bakiye->bakiyeBasligi, m_bakiye->bakiyeBasligi, 95 }, { u"PARABIRIMID"_s, u"PB"_s, 40 },
            { kPortfoyIslemTuru, kPortfoyIslemTuru, 125 }, { kOdemeYeri, kOdemeYeri, 140 },
            { u"OZELKOD1"_s, u"1.ÖZEL KOD"_s }, { u"OZELKOD2"_s, u"2.ÖZEL KOD"_s },
            { u"OZELKOD3"_s, u"3.ÖZEL KOD"_s } });
    g->setColumnCaption(u"EKACIKLAMA1"_s, u"1. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"EKACIKLAMA2"_s, u"2. EK AÇIKLAMA"_s);
    g->setColumnCaption(u"HAREKETTURKODU"_s, u"HAR.TUR.KODU"_s);
    g->setColumnEditor(u"PARABIRIMID"_s, FrmAyarlar()->cxER_lup_ParaBirimList());
    g->setFooterVisible(true);
    // The two sums take settled papers in as well, so their difference need not equal the balance,
    // which counts open papers only.
    g->setFooterSummary(u"BORC"_s, ui::FooterSummary::Sum);
    g->setFooterSummary(u"ALACAK"_s, ui::FooterSummary::Sum);

    // The grid's cell menu is the add menu.
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popYeni->popup(g->view()->viewport()->mapToGlobal(p)); });
    // A filter or a sort changes the rows shown: their balance follows.
    connect(g, &ui::DataGrid::filterChanged, this, [this] { zamanlayiciBaslat(tmrBakiye); });
    connect(g->view()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
        [this] { zamanlayiciBaslat(tmrBakiye); });

    db::Dataset& h = adoSenetIslem;
    // A number taken by the "EVRAK NO" button is saved with its row in one transaction.
    fnk_HareketKaydiTekIslemde(h);
    h.beforePost = [this](db::RowSet& r) {
        TEkstreKarti k;
        k.cariId = cariId();
        // The title is read only with an account, since the card may be closed; with id 0
        // fnk_PortfoyKayitOncesi refuses the post without needing it.
        if (k.cariId > 0)
            k.unvan = fdCariKart.fieldByName(u"UNVAN"_s)->asString();
        return fnk_PortfoyKayitOncesi(r, k);
    };
    h.afterPost = [this](db::RowSet&) { zamanlayiciBaslat(tmrBakiye); };
    // A return to Browse also follows a cancel, which afterPost does not report. After a post both
    // start the timer, and zamanlayiciBaslat merges them into one run.
    connect(&h, &db::RowSet::stateChanged, this, [this](db::RowSet::State s) {
        if (s == db::RowSet::State::Browse)
            zamanlayiciBaslat(tmrBakiye);
    });
    // The column is found by its field name, so the data set must already be bound to the grid.
    // The view does not take ownership of a delegate; the parent given at the end does.
    g->view()->setItemDelegateForColumn(g->model()->columnOfField(u"EVRAKNO"_s),
        new TUcNoktaliHucre(
            [this, g](int row) {
                // The button acts on its own row: the press made it current, unless leaving a row was refused.
                if (g->model()->currentRow() != row && !g->model()->goToRow(row))
                    return;
                btnEvrakNoClick();
            },
            g->view()));
}

void TfrmCekSenetIslem::bakiyeGridiniKur()
{
    ui::DataGrid* b = ui->DBGBakiye;
    b->setDataSet(&hsbCariBakiye);
    fnk_GridKolonlariniKur(b,
        { { u"PARABIRIMID"_s, u"BİRİM"_s, 45 }, { u"CALC_BORCBAKIYE"_s, u"BORÇ BAKİYESİ"_s, 100 },
            { u"CALC_ALACAKBAKIYE"_s, u"ALACAK BAKİYESİ"_s, 110 }, { u"SENET_BORC"_s, u"SENET BORCU"_s, 90 },
            { u"SENET_ALACAK"_s, u"SENET ALACAĞI"_s, 100 }, { u"CEK_BORC"_s, u"ÇEK BORCU"_s, 90 },
            { u"CEK_ALACAK"_s, u"ÇEK ALACAĞI"_s, 100 } });
    b->setEditMode(ui::GridEditMode::ReadOnly);
    b->view()->verticalHeader()->hide();
    // The summary has a row for each currency: moving to another one shows that currency's figures
    // in the labels.
    connect(&hsbCariBakiye, &db::RowSet::currentChanged, this, [this] { bakiyeleriGoster(); });
}

// Prepares the window and shows it; the accounts are loaded through the timer that FormShow
// starts, not here. The result is always 0.
int TfrmCekSenetIslem::fnk_ShowForm(int vCariID)
{
    Q_UNUSED(vCariID) // the screen always starts from its account list
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui->pgBakiye->setCurrentIndex(0);

    ui::DataGrid* g = ui->DBGCxSenetIslem;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    // The amount format is read again at each call and given to the running balance, the columns
    // and the footer alike, so a changed setting takes effect at the next call.
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    m_bakiye->format = tutar;
    for (const QString& f :
        { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, m_bakiye->bakiyeBasligi, m_bakiye->borcBasligi, m_bakiye->alacakBasligi })
        g->setColumnDisplayFormat(f, tutar);
    // Last, not Sum: the column holds running figures, and adding them up would count a paper
    // again in the rows after it.
    g->setFooterSummary(m_bakiye->bakiyeBasligi, ui::FooterSummary::Last, tutar);
    for (const QString& f : { u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s, u"TOP_BORC"_s, u"TOP_ALACAK"_s,
             u"SENET_BORC"_s, u"SENET_ALACAK"_s, u"CEK_BORC"_s, u"CEK_ALACAK"_s })
        ui->DBGBakiye->setColumnDisplayFormat(f, tutar);

    if (isHidden())
        show();
    return 0;
}

TTarihAraligi TfrmCekSenetIslem::tarihAraligi() const
{
    return fnk_EkstreTarihAraligi(*ui);
}

TEkstreArama TfrmCekSenetIslem::hareketAramasi() const
{
    TEkstreArama a = fnk_EkstreAramasi(*ui, cariId());
    a.hareketTuru = m_tur.hareketTuru;
    return a;
}

// Has two paths. The first show after construction or after FormClose sets the date boxes and
// starts the account search, which loads the card and the papers in turn. A later show keeps the
// account and only rereads its rows and balance.
void TfrmCekSenetIslem::FormShow()
{
    if (!formShow_Mu) {
        formShow_Mu = true;
        fnk_EkstreTarihleriniKur(*ui);
        TFonk::fnk_Loading(this, false, QString());
        zamanlayiciBaslat(tmrArama);
        return;
    }
    if (adoSenetIslem.active())
        hareketYenidenAc(satirId(u"CARIHAREKETID"_s));
    zamanlayiciBaslat(tmrBakiye);
}

// The timers are stopped so that neither queries for a closed window; clearing formShow_Mu makes
// the next show start again from the date boxes and the search.
void TfrmCekSenetIslem::FormClose()
{
    tmrArama->stop();
    tmrBakiye->stop();
    formShow_Mu = false;
}

void TfrmCekSenetIslem::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// Only watches: the base call returns false, so the search box and the group box still get their
// events. The key release is used, not the press, because the text then already holds the typed
// character.
bool TfrmCekSenetIslem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        zamanlayiciBaslat(tmrArama);
    else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress)
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    return QWidget::eventFilter(watched, event);
}

// Reads the search panel and reopens the account list, then loads the account on its first row.
// cariYenidenAc also calls it directly, and the stop drops a search still waiting so that it does
// not run twice.
void TfrmCekSenetIslem::tmrAramaTimer()
{
    tmrArama->stop();
    TEkstreCariArama a;
    a.sonucSayisi = 500;
    a.aramaMetni = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.eskiCari = ui->CBEskiCariGoster->isChecked();
    a.devirCari = ui->cbDevirCariHesapGoster->isChecked();
    a.sikKullanilan = ui->CbSikKullanilan->isChecked();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    // The balance filter is the item's position in fnk_BakiyeDurumlari, so the order of that list
    // matters. A box with nothing chosen gives -1, which is taken as 0.
    a.bakiyeDurum = qMax(0, ui->cbAra_BakiyeDurum->currentIndex());
    a.sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    BekleImleci bekle;
    // Held over the open and the move to the first row, both of which can signal a new current
    // row; fnkPortfoyCariAc is then called once below.
    m_cariAraniyor = true;
    fnk_EkstreCariAc(fdAnaCariKart, a);
    if (fdAnaCariKart.active())
        fdAnaCariKart.first();
    m_cariAraniyor = false;
    fnkPortfoyCariAc();
}

// The path from an account to the screen: the card is opened first, the panel is filled from it,
// and the papers are listed last, since their search takes the account from cariId().
void TfrmCekSenetIslem::fnkPortfoyCariAc()
{
    if (fdAnaCariKart.active() && !fdAnaCariKart.isEmpty())
        fnk_EkstreKartAc(fdCariKart, fdAnaCariKart.fieldByName(u"CARIID"_s)->asInteger());
    else
        fdCariKart.close();
    fnk_CariKartPaneliniGoster(
        fdCariKart, ui->lblUnvan, ui->lblAdres, ui->lblSehirIlce, ui->lblTelefon, ui->imgCariResim);
    fnk_HareketListele();
}

void TfrmCekSenetIslem::fnk_HareketListele()
{
    if (cariId() == 0) {
        // Nothing of another account may stay on the screen.
        tmrBakiye->stop();
        adoSenetIslem.close();
        hsbCariBakiye.close();
        bakiyeleriGoster();
        return;
    }
    BekleImleci bekle;
    // The rows come by date and id, so the cursor on the last one shows the newest paper. A failed
    // open moves nothing.
    if (fnk_PortfoyAc(adoSenetIslem, hareketAramasi()))
        adoSenetIslem.last();
    zamanlayiciBaslat(tmrBakiye);
}

// The footer comes first, from the rows in the grid, then the balance summary is opened for the
// chosen dates. The labels are refreshed here only when that open succeeded.
void TfrmCekSenetIslem::tmrBakiyeTimer()
{
    tmrBakiye->stop();
    fnk_BakiyeFooteriniKur(*ui->DBGCxSenetIslem, *m_bakiye);
    if (bakiyeOzetiniAc(tarihAraligi()))
        bakiyeleriGoster();
}

void TfrmCekSenetIslem::bakiyeleriGoster()
{
    fnk_BakiyePaneliniGoster(
        hsbCariBakiye, ui->lblBorcBakiye, ui->lblAlacakBakiye, ui->lblBakiyeDurum, ui->lblBakiyeParaBirimi);
    const bool var = hsbCariBakiye.active() && !hsbCariBakiye.isEmpty();
    const auto tutar = [&](const QString& f) {
        return var ? formatFloat(Ayarlar().EdtSayiFormatTutar, hsbCariBakiye.fieldByName(f)->asFloat()) : QString();
    };
    ui->lblKagitBorc->setText(tutar(m_tur.borcAlani));
    ui->lblKagitAlacak->setText(tutar(m_tur.alacakAlani));
    // Copied from the label that fnk_BakiyePaneliniGoster has just filled, so that call has to
    // stay above.
    ui->lblKagitParaBirimi->setText(ui->lblBakiyeParaBirimi->text());
}

void TfrmCekSenetIslem::hareketYenidenAc(int hareketId)
{
    if (!adoSenetIslem.active()) {
        fnk_HareketListele();
        return;
    }
    // An open edit is given up before the reopen; what was typed in the grid and not saved is
    // lost.
    if (adoSenetIslem.state() != db::RowSet::State::Browse)
        adoSenetIslem.cancel();
    fnk_SatirdaYenidenAc(adoSenetIslem, u"CARIHAREKETID"_s, hareketId);
    zamanlayiciBaslat(tmrBakiye);
}

// Used after the card form or a deletion. The reopen is silent under m_cariAraniyor, as in the
// search, and the card is loaded once at the end, even when the cursor stays on the same account
// and only its data changed.
void TfrmCekSenetIslem::cariYenidenAc(int id)
{
    if (!fdAnaCariKart.active()) {
        tmrAramaTimer();
        return;
    }
    m_cariAraniyor = true;
    fnk_SatirdaYenidenAc(fdAnaCariKart, u"CARIID"_s, id);
    m_cariAraniyor = false;
    fnkPortfoyCariAc();
}

void TfrmCekSenetIslem::mnKagitEkleClick()
{
    if (!adoSenetIslem.active())
        return;
    const bool senet = m_tur.hareketTuru == hareket::tur::Senet;
    TEkranKaydi& k = EkranKaydi();
    // Permission is asked with the same arguments the form is then given; a refusal ends here
    // without opening the form or rereading the rows.
    if (!(senet ? k.frmSenetEkleDuzelt : k.frmCekEkleDuzelt).izinli(0, cariId(), faitYeniEkle))
        return;
    TCekSenetGirisleri& g = CekSenetGirisleri();
    const tfCariHarInfo r = (senet ? g.frmSenetEkleDuzelt : g.frmCekEkleDuzelt)(0, cariId(), faitYeniEkle);
    hareketYenidenAc(r.ch_CariHareketID);
}

void TfrmCekSenetIslem::mnTaksitliEkleClick()
{
    if (!adoSenetIslem.active())
        return;
    // Read before the instalment form opens, because no result of that call is used here: the list
    // returns to the row it was on.
    const int id = satirId(u"CARIHAREKETID"_s);
    CekSenetGirisleri().fnk_TaksitSenetEkle(id, cariId());
    hareketYenidenAc(id);
}

void TfrmCekSenetIslem::mnTaksitListesiClick()
{
    if (!adoSenetIslem.active() || adoSenetIslem.isEmpty())
        return;
    const int takipId = satirId(u"TAKSITTAKIPID"_s);
    if (const QString red = fnk_TaksitListesiReddi(takipId); !red.isEmpty()) {
        Dialogs::message(red);
        return;
    }
    CekSenetGirisleri().fnkSenetTaksitListeForm(takipId, satirId(u"CARIID"_s), 0);
}

void TfrmCekSenetIslem::btnDuzeltClick()
{
    hareketiDuzelt(satirId(u"CARIHAREKETID"_s));
}

void TfrmCekSenetIslem::btnAramaClick()
{
    aramaPaneliniDegistir(ui->pnlHareketArama, ui->btnArama);
}

void TfrmCekSenetIslem::btnKaydetClick()
{
    // Success is said only after a post that happened; a refusal or a failure has said why.
    if (fnk_PortfoySatiriKaydet(adoSenetIslem) == 1)
        Dialogs::message(fnk_KaydetmeBasariliMesaji());
    zamanlayiciBaslat(tmrBakiye);
}

void TfrmCekSenetIslem::btnKayitSilClick()
{
    hareketiSil();
}

void TfrmCekSenetIslem::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxSenetIslem);
}

void TfrmCekSenetIslem::btnEvrakNoClick()
{
    if (!adoSenetIslem.active() || adoSenetIslem.isEmpty())
        return;
    // The row must be in edit before the field is written. Nothing is posted here: the number
    // waits in the row until it is saved or cancelled.
    veriseti::duzenle(adoSenetIslem);
    // A number already there is kept, so pressing the button twice takes one number. At the post
    // fnk_PortfoyKayitOncesi finds it filled and does not take another.
    if (adoSenetIslem.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        adoSenetIslem.fieldByName(u"EVRAKNO"_s)->setValue(fnk_SenetSatiriNoAl(adoSenetIslem, u"CariHareketEvrakNo"_s));
}

void TfrmCekSenetIslem::fnk_Yazdir(const TPortfoyRaporu& r)
{
    const QString ozetPb = hsbCariBakiye.active() && !hsbCariBakiye.isEmpty()
        ? hsbCariBakiye.fieldByName(u"PARABIRIMID"_s)->asString()
        : ProgramInfo.paraBirimInfo.ParaBirimID;
    const TTarihAraligi aralik = tarihAraligi();
    // The lambda refers to `aralik` and `ozetPb` on this stack, so fnk_ListeYazdir may call it
    // only before it returns.
    fnk_ListeYazdir(this, { ui->DBGCxSenetIslem }, r.sablon,
        [&](report::Report& rapor) { fnk_TarihDegiskenleriniKur(rapor, aralik, ozetPb); });
}

void TfrmCekSenetIslem::imgCariEkleClick()
{
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    if (c.ck_CariID > 0)
        cariYenidenAc(c.ck_CariID);
    else
        fnkPortfoyCariAc();
}

void TfrmCekSenetIslem::imgCariDuzeltClick()
{
    const int id = fnk_SatirDegeri(fdAnaCariKart, u"CARIID"_s);
    if (id == 0)
        return;
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    // Falls back to the id it opened when the card form returns none, so the cursor stays on the
    // same account.
    cariYenidenAc(c.ck_CariID > 0 ? c.ck_CariID : id);
}

void TfrmCekSenetIslem::imgCariSilClick()
{
    const int id = fnk_SatirDegeri(fdAnaCariKart, u"CARIID"_s);
    if (id == 0)
        return;
    fnk_CariSIL(id);
    // The list is reread whatever became of the deletion, since its outcome is not looked at here;
    // the id is passed so that an account still listed gets the cursor back.
    cariYenidenAc(id);
}
