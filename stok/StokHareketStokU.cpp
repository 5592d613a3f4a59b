// The card movements screen, the window's wiring: see StokHareketStokU.h. The lists' statements
// and the row commands are in stok/StokKartHareketleri.h and stok/StokArama.h; other screens are
// reached through their replaceable entry points (card dialog, purchase and sale, router).
#include "stok/StokHareketStokU.h"

#include "cari/CariHareketU.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/CokluSecim.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/UploadResimU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/StokArama.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokKartGiris.h"
#include "stok/StokKartHareketleri.h"
#include "stok/StokSecU.h"
#include "stok/StokSil.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_StokHareketStokU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QCheckBox>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStokHareketStokLayoutDosyasi = u"stok-hareketler-stok.ini"_s;
const QString kResimKolonu = u"STOKRESIM"_s;
// Serves as both the field name and the caption of the computed text column, so hareketGridiniKur
// and kolonlariKur must go on using the same constant.
const QString kStokHareketStokIslemTuru = u"İŞLEM TÜRÜ"_s;
constexpr int kStokSatirYuksekligi = 58;

} // namespace

// The window is built on the first call and nothing here deletes it, so every caller shares the
// same lists, filters and timers.
TfrmStokHareketSTOK& frmStokHareketSTOK()
{
    static TfrmStokHareketSTOK* instance = new TfrmStokHareketSTOK;
    return *instance;
}

// Both entries are lambdas, so registering the screen does not build the window; the first use of
// either one does.
void fnk_StokHareketSTOKKaydet(TEkranKaydi& k)
{
    k.frmStokHareketSTOK.form = [] { return static_cast<QWidget*>(&frmStokHareketSTOK()); };
    k.frmStokHareketSTOK.cagri = [](int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT) {
        frmStokHareketSTOK().fnk_ShowForm(vCariId, vCariHareketID, vFormAcIT);
    };
}

TfrmStokHareketSTOK::TfrmStokHareketSTOK(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmStokHareketSTOK>())
{
    // The stock list's fields are declared before stokGridiniKur binds the grid to the dataset.
    fnk_StokSecAlanlariKur(adoStokList);

    ui->setupUi(this);
    setObjectName(u"frmStokHareketSTOK"_s);
    // Two delays keep the queries down: the search waits 500 ms after the last change of a filter,
    // the balance 1000 ms after the movements were listed.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_StokAra(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 1000, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);
    ui->pnlAramaSecenek->hide();
    // Checked before its toggled signal is connected further down, so this call sets the button's
    // state only and does not reach the panel.
    ui->btnArama->setChecked(true);

    fnk_DugmeIkonlari(this,
        { { ui->btnStokAlSat, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnArama, TDugmeIkonu::Ara }, { ui->btnKayitSil, TDugmeIkonu::Sil },
            { ui->btnDisaAktar, TDugmeIkonu::DisaAktar }, { ui->btnYazdir, TDugmeIkonu::Yazdir },
            { ui->btnKapat, TDugmeIkonu::Kapat } });
    ui->imgAramaSecenek->setIcon(fnk_Ikon(this, u"configure"_s, QStyle::SP_FileDialogListView));
    fnk_DugmeIkonlari(this,
        { { ui->imgStokEkle, TDugmeIkonu::Yeni }, { ui->imgStokDuzelt, TDugmeIkonu::Duzelt },
            { ui->imgStokSil, TDugmeIkonu::Sil } });
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih) })
        fnk_TarihKutusuGenisligi(e);

    popYazdir->setObjectName(u"popYazdir"_s);
    for (const auto& [baslik, sablon] :
        { std::pair { u"1. Stok Hareket Raporu"_s, u"stok\\stokharstok-stokhareket1.fr3"_s },
            std::pair { u"2. Stok Hareket Raporu"_s, u"stok\\stokharstok-stokhareket2.fr3"_s } }) {
        // The slot outlives the list this loop runs over, so the lambda keeps its own copy of the
        // template path.
        const QString s = sablon;
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, s] { fnk_Yazdir(s); });
    }
    ui->btnYazdir->setMenu(popYazdir);

    connect(ui->btnStokAlSat, &QToolButton::clicked, this, &TfrmStokHareketSTOK::btnStokAlSatClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmStokHareketSTOK::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::toggled, ui->pnlHareketArama, &QWidget::setVisible);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmStokHareketSTOK::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokHareketSTOK::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokHareketSTOK::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmStokHareketSTOK::fnk_HareketListele);
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->pnlAramaSecenek, &QWidget::setVisible);
    connect(ui->imgStokEkle, &QToolButton::clicked, this, &TfrmStokHareketSTOK::imgStokEkleClick);
    connect(ui->imgStokDuzelt, &QToolButton::clicked, this, &TfrmStokHareketSTOK::imgStokDuzeltClick);
    connect(ui->imgStokSil, &QToolButton::clicked, this, &TfrmStokHareketSTOK::imgStokSilClick);

    aramaSecenekleriniKur();
    stokGridiniKur();
    hareketGridiniKur();

    // The reports get pointers to the window's own datasets and print what these hold at that
    // moment, which is why fnk_Yazdir puts them in order first.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stokharstok_stokhar"_s, &ADOStokHareket);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stokharstok_stoklist"_s, &adoStokList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stokharstok_stkbakiye"_s, &hsbStokBakiye);
}

TfrmStokHareketSTOK::~TfrmStokHareketSTOK() = default;

// Fills the search boxes and lets every change start the same timer instead of searching at once.
// textEdited and activated come from the user only, so filling a box from code starts no search;
// the check boxes' toggled signal also fires when code changes them. The description and date
// filters are not connected here: they take effect with the list button or the next reload of the
// movements.
void TfrmStokHareketSTOK::aramaSecenekleriniKur()
{
    fnk_StokAramaKutulariKur(ui->cbara_alanlist, ui->cbara_AndOr);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbKalanMiktarDurum->addItems(fnk_KalanMiktarDurumlari());
    const auto baslat = [this] { TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrArama); };
    connect(ui->EdtAraBul, &QLineEdit::textEdited, this, baslat);
    connect(ui->cbara_AndOr, &QComboBox::activated, this, baslat);
    connect(ui->cbKalanMiktarDurum, &QComboBox::activated, this, baslat);
    // The currency narrows the stock list too: the search runs again, then the card's rows.
    connect(ui->lbox_parabirimlist, &QComboBox::activated, this, baslat);
    for (QCheckBox* c : { ui->CBEskiStokGoster, ui->CbSikKullanilan })
        connect(c, &QCheckBox::toggled, this, baslat);
}

void TfrmStokHareketSTOK::stokGridiniKur()
{
    ui::DataGrid* g = ui->grdStokList;
    g->setDataSet(&adoStokList);
    // The name, the group below it, then the barcode and the code.
    fnk_KartListesiKur(g, kResimKolonu, u"STOKADI"_s, kStokSatirYuksekligi, [](const db::DatasetModel& m, int satir) {
        const auto alan = [&](const QString& f) { return m.fieldValue(satir, f).toString(); };
        // Blank codes are dropped before joining, so no lone separator shows: barcode "869" and
        // code "A1" give "869  /  A1", an empty barcode gives just "A1".
        const QStringList kodlar
            = QStringList { alan(u"BARKOD"_s), alan(u"STOKKODUTXT"_s) }.filter(QRegularExpression(u"\\S"_s));
        return TKartSatiri { alan(u"URLRESIM1"_s), alan(u"STOKADI"_s),
            { { alan(u"HSB_GRUPADI"_s), {} }, { kodlar.join(u"  /  "_s), {} } } };
    });
    // Reopening the list moves the current row as well; without the flag those moves would reload
    // the movements in the middle of a search.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!m_stokAraniyor)
            fnk_StokYukle();
    });
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnk_StokYukle(); });
}

void TfrmStokHareketSTOK::hareketGridiniKur()
{
    db::Dataset& h = ADOStokHareket;
    // Fills the row that fnk_HareketListele and hareketYenidenAc append to an empty list: the
    // current card, the company's currency and the first live warehouse, or a blank warehouse
    // record when there is none.
    h.onNewRecord = [this](db::RowSet& r) {
        const QList<TDepoBilgisi> depolar = fnk_CanliDepolar();
        fnk_StokKartYeniSatir(
            r, stokId(), ProgramInfo.paraBirimInfo.ParaBirimID, depolar.isEmpty() ? TDepoBilgisi {} : depolar.first());
    };
    // Lines are written by their own editors only: the ready row of an empty list stays unsaved.
    h.beforePost = [](db::RowSet&) { return false; };
    h.beforeDelete = [](db::RowSet&) { return false; };

    ui::DataGrid* g = ui->DBGCxStokHareket;
    g->setDataSet(&h);
    // A row without a side shows an empty cell; 0 reads as a sale and any other value as a
    // purchase.
    fnk_MetinKolonuEkle(g, kStokHareketStokIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        if (kod.isNull())
            return {};
        return kod.toInt() == 0 ? u"SATIŞ"_s : u"ALIŞ"_s;
    });
    g->setFooterVisible(true);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    connect(g, &ui::DataGrid::rowDoubleClicked, this, &TfrmStokHareketSTOK::btnDuzeltClick);
}

// The arguments are ignored and the result is always 0, so a caller cannot choose the card or the
// row. Showing a hidden window leads through showEvent to FormShow, which loads the lists; a
// window already visible only gets its currency box filled again and its balance page brought
// forward.
int TfrmStokHareketSTOK::fnk_ShowForm(int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vCariId)
    Q_UNUSED(vCariHareketID)
    Q_UNUSED(vFormAcIT)
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui->pgBakiye->setCurrentWidget(ui->tsBakiyeler);

    if (isHidden())
        show();
    return 0;
}

void TfrmStokHareketSTOK::kolonlariKur()
{
    // The grid knows the journal's columns from the first opening on: set up once, then the layout.
    if (m_kolonlarKurulu)
        return;
    // Later openings return above, so column changes the user makes while the window lives are not
    // reset by choosing another card.
    m_kolonlarKurulu = true;
    ui::DataGrid* g = ui->DBGCxStokHareket;
    fnk_StokHareketKolonlariniKur(g,
        { { kStokHareketStokIslemTuru, kStokHareketStokIslemTuru, 80 }, { u"TARIH"_s, u"TARİH"_s, 90 },
            { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s, 200 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 90 },
            { u"STOKBIRIM2"_s, u"BİRİM"_s, 70 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 100 },
            { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 80 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 110 },
            { u"DEPOADI"_s, u"DEPO ADI"_s, 110 } });
    // The stored layout is loaded over the columns defined above, so it has to come after them.
    // Read-only mode, number formats and the footer sum follow the load and are therefore set
    // whatever the layout holds.
    TFonk::CxIniKaydetYukle(g, kStokHareketStokLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
    // Runs over the columns the grid really has, not the list above, so computed amounts that are
    // not in that list get the amount format too.
    for (const QString& f : g->columnFields())
        if (f.startsWith(u"HSB_"_s) || f == u"BFIYAT"_s || f == u"BFIYAT2"_s || f == u"KDVTUTAR"_s)
            g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
    g->setFooterSummary(u"HSB_NetTutar"_s, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatTutar);
}

// 0 stands for "no card" throughout this window. It is also returned while the stock list is being
// reopened, when the current row may belong to the old or a half-read list.
int TfrmStokHareketSTOK::stokId() const
{
    return m_stokAraniyor ? 0 : fnk_SatirDegeri(adoStokList, u"STOKID"_s);
}

TStokAramaSecenek TfrmStokHareketSTOK::stokAramasi() const
{
    TStokAramaSecenek s;
    s.metin = ui->EdtAraBul->text();
    s.kolonlar = fnk_IsaretliDegerler(ui->cbara_alanlist);
    // Only index 1 means OR; the first entry, and a box with nothing selected (-1), give AND.
    s.ve = ui->cbara_AndOr->currentIndex() != 1;
    s.eskiStok = ui->CBEskiStokGoster->isChecked();
    s.sikKullanilan = ui->CbSikKullanilan->isChecked();
    // An empty selection (-1) becomes 0, the first state. The index is cast straight to the enum,
    // so the texts of fnk_KalanMiktarDurumlari must stay in the enum's order.
    s.durum = TKalanMiktarDurumu(qMax(0, ui->cbKalanMiktarDurum->currentIndex()));
    const QString pb = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    // A choice that does not narrow the list is not passed on, and the search keeps its default
    // currency.
    if (fnk_ParaBirimiSuzer(pb))
        s.paraBirimi = pb;
    return s;
}

// Gathers the filters at the moment of listing. The currency goes on as chosen, while stokAramasi
// first asks fnk_ParaBirimiSuzer. The date boxes are always handed over, together with the tick
// that says whether they count.
TStokKartHareketArama TfrmStokHareketSTOK::hareketAramasi() const
{
    TStokKartHareketArama a;
    a.stokId = stokId();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.aciklama = ui->EdtAciklamaAra->text();
    a.tarih = { ui->grpTarih->isChecked(), ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
    return a;
}

void TfrmStokHareketSTOK::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reload the lists.
    if (!event->spontaneous())
        FormShow();
}

void TfrmStokHareketSTOK::FormShow()
{
    // The first show after opening sets the default dates with the date filter off and leaves all
    // loading to the search timer, since the search loads the movements too. Later shows reread
    // only the movements and return to the row that was current. FormClose clears the flag, so a
    // reopened window starts with the defaults again.
    if (!formShow_Mu) {
        formShow_Mu = true;
        ui->grpTarih->setChecked(false);
        const TTarihAraligi r = fnk_GunOncesinden(30);
        ui->EDTBaslaTarih->setDate(r.basla);
        ui->EdtBitisTarih->setDate(r.bitis);
        TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrArama);
        return;
    }
    hareketYenidenAc(fnk_SatirDegeri(ADOStokHareket, u"CARIHAREKETID"_s));
}

void TfrmStokHareketSTOK::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxStokHareket, kStokHareketStokLayoutDosyasi, u"KAYDET"_s);
    // A timer still pending would otherwise run its query after the window was closed.
    tmrArama->stop();
    tmrBakiye->stop();
    formShow_Mu = false;
}

void TfrmStokHareketSTOK::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmStokHareketSTOK::fnk_StokAra()
{
    // The search is also called directly from stokYenidenAc; stopping the timer keeps a pending
    // one from running the same search again.
    tmrArama->stop();
    QVariantList params;
    const QString sql = fnk_StokSecSorgusu(stokAramasi(), params);
    m_stokAraniyor = true;
    if (fnk_StokAramaAc(adoStokList, sql, params) && !adoStokList.isEmpty())
        adoStokList.first();
    // The flag must be down before fnk_StokYukle: while it is set stokId() gives 0, and the
    // movements would be closed instead of listed. The load runs after an empty or failed search
    // too, so that the card panel and the movements follow the list.
    m_stokAraniyor = false;
    fnk_StokYukle();
}

// Rereads the stock list after a card was added, changed or deleted, asking for the row of `id`.
// When the list was never opened there is nothing to reread, and a full search runs instead. The
// flag is used as in fnk_StokAra.
void TfrmStokHareketSTOK::stokYenidenAc(int id)
{
    if (!adoStokList.active()) {
        fnk_StokAra();
        return;
    }
    m_stokAraniyor = true;
    fnk_SatirdaYenidenAc(adoStokList, u"STOKID"_s, id);
    m_stokAraniyor = false;
    fnk_StokYukle();
}

void TfrmStokHareketSTOK::fnk_StokYukle()
{
    kartiGoster();
    fnk_HareketListele();
}

void TfrmStokHareketSTOK::kartiGoster()
{
    const bool var = stokId() > 0;
    // Without a card no field is read, as the list may have no current row; the captions then stay
    // with empty values behind them.
    const auto alan = [&](const QString& f) { return var ? adoStokList.fieldByName(f)->asString() : QString(); };
    ui->lblStokAdi->setText(alan(u"STOKADI"_s));
    ui->lblStokKodu->setText(u"STOK KODU : "_s + alan(u"STOKKODUTXT"_s));
    ui->lblBarkod->setText(u"BARKOD : "_s + alan(u"BARKOD"_s));
    ui->lblKalanStokMik->setText(var
            ? formatFloat(Ayarlar().EdtSayiFormatMiktar, adoStokList.fieldByName(u"CALC_KalanStokMik"_s)->asFloat())
            : QString());
    ui->lblStokDurum->setText(alan(u"CALC_StokDurumu"_s));
    ui->lblBirim->setText(alan(u"STOKBIRIM"_s));
    fnk_ResimGoster(alan(u"URLRESIM1"_s), u"cari"_s, ui->imgStokResim);
}

// Lists the movements of the current card, or closes both movement datasets when there is none. It
// is the common end of a search, a row change, a double click and the list button.
void TfrmStokHareketSTOK::fnk_HareketListele()
{
    if (stokId() == 0) {
        // Nothing of another card may stay on the screen.
        tmrBakiye->stop();
        ADOStokHareket.close();
        hsbStokBakiye.close();
        return;
    }
    setCursor(Qt::WaitCursor);
    // The columns can be set up only after an opening that succeeded, because the grid learns the
    // journal's fields from it.
    if (fnk_StokKartHareketAc(ADOStokHareket, hareketAramasi())) {
        kolonlariKur();
        ADOStokHareket.last();
        // An empty list gets one unsaved row, which leaves the dataset inserting. Code that
        // rereads or prints the list must therefore cancel first, and beforePost refuses to store
        // the row.
        if (ADOStokHareket.isEmpty())
            ADOStokHareket.append();
    }
    unsetCursor();
    // Stepping quickly through the cards puts the balance query off each time, so it runs for the
    // card the user stops at.
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

// Called by the timer and directly by fnk_Yazdir, so it stops the timer itself. The old balance is
// closed before the card is checked, so none is left standing when no card is current.
void TfrmStokHareketSTOK::tmrBakiyeTimer()
{
    tmrBakiye->stop();
    const int id = stokId();
    hsbStokBakiye.close();
    if (id == 0)
        return;
    hsbStokBakiye.setConnection(nullptr);
    hsbStokBakiye.setSql(fnk_SQL_StokBakiye(id));
    // The card's id goes in through fnk_SQL_StokBakiye, so the parameter list is emptied to match.
    hsbStokBakiye.setParams({});
    TFonkDB::fnk_tblOPEN(hsbStokBakiye);
}

// Rereads the movements after a change and asks for the row `hareketId`; 0 names no particular
// row. The unsaved row of an empty list is dropped first and appended again if the list is still
// empty. The balance follows on its timer, since the change may have altered it.
void TfrmStokHareketSTOK::hareketYenidenAc(int hareketId)
{
    if (!ADOStokHareket.active()) {
        fnk_HareketListele();
        return;
    }
    if (ADOStokHareket.state() != db::RowSet::State::Browse)
        ADOStokHareket.cancel();
    fnk_SatirdaYenidenAc(ADOStokHareket, u"CARIHAREKETID"_s, hareketId);
    if (ADOStokHareket.active() && ADOStokHareket.isEmpty() && stokId() > 0)
        ADOStokHareket.append();
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmStokHareketSTOK::btnStokAlSatClick()
{
    const int id = stokId();
    if (id == 0)
        return;
    tfStokHarInfo h;
    h.sth_StokID = id;
    // The unsaved row of an empty list has no stored movement behind it, so 0 is used while the
    // dataset is not browsing. After a new sale or purchase the list goes back to the row that was
    // current, not to the new one.
    const int onceki = ADOStokHareket.state() == db::RowSet::State::Browse
        ? fnk_SatirDegeri(ADOStokHareket, u"CARIHAREKETID"_s)
        : 0;
    if (ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle))
        hareketYenidenAc(onceki);
}

void TfrmStokHareketSTOK::btnDuzeltClick()
{
    // Opened once, where it belongs: the router sends a kind-1 row to the purchase and sale
    // dialog and every other row to its own document.
    const int id = fnk_StokHareketDuzelt(ADOStokHareket);
    // An id of 0 or less leaves the list as it stands, without a reread.
    if (id > 0)
        hareketYenidenAc(id);
}

void TfrmStokHareketSTOK::btnKayitSilClick()
{
    if (!ADOStokHareket.active())
        return;
    // The list is read again whatever came of the deletion; the returned id only says which row to
    // look for.
    hareketYenidenAc(fnk_StokHareketSil(ADOStokHareket));
}

void TfrmStokHareketSTOK::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxStokHareket);
}

void TfrmStokHareketSTOK::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmStokHareketSTOK::fnk_Yazdir(const QString& sablon)
{
    if (stokId() == 0)
        return;
    // The unsaved row of an empty list must not be printed as a movement, so it is cancelled and
    // not appended again here.
    if (ADOStokHareket.state() != db::RowSet::State::Browse)
        ADOStokHareket.cancel();
    // Runs the balance now instead of waiting for its timer, which may still be pending for the
    // card just chosen; the report would otherwise find the balance closed or of an earlier card.
    tmrBakiyeTimer();
    fnk_ListeYazdir(this, { ui->DBGCxStokHareket }, sablon, {});
}

void TfrmStokHareketSTOK::imgStokEkleClick()
{
    // Permission is asked before the card dialog opens, with id 0 because no card exists yet. A
    // dialog that returns no card id leaves the list unread.
    if (!EkranKaydi().frmStokEkleDuzelt.izinli(0, faitYeniEkle))
        return;
    const tfStokInfo s = StokKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    if (s.st_StokID > 0)
        stokYenidenAc(s.st_StokID);
}

// The same permission check as for adding, but with the card's own id. The list is reread after
// the dialog whatever its result, so the panel shows the card as it is stored.
void TfrmStokHareketSTOK::imgStokDuzeltClick()
{
    const int id = stokId();
    if (id == 0 || !EkranKaydi().frmStokEkleDuzelt.izinli(id, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    stokYenidenAc(id);
}

void TfrmStokHareketSTOK::imgStokSilClick()
{
    const int id = stokId();
    if (id == 0)
        return;
    fnk_StokSIL(id);
    // Reread with the same id whether or not the card was deleted: a card that was kept can be
    // found again, and the panel and movements are refreshed either way.
    stokYenidenAc(id);
}
