// The movement history, the window's wiring: see StokHarGecmisiU.h.
#include "stok/StokHarGecmisiU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokGecmisi.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokKartGiris.h"
#include "stok/StokKartHareketleri.h"
#include "ui_StokHarGecmisiU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// kolonlariKur() reads this file and closeEvent() writes it, so both have to use the one name.
const QString kStokHarGecmisiLayoutDosyasi = u"stok-gecmisi1.ini"_s;
const QString kStokHarGecmisiIslemTuru = u"İŞLEM TÜRÜ"_s;

} // namespace

// The form is held through a static pointer that nothing here deletes, so static destruction does
// not run a widget destructor after QApplication has gone.
TfrmStokHarGecmisi& frmStokHarGecmisi()
{
    static TfrmStokHarGecmisi* instance = new TfrmStokHarGecmisi;
    return *instance;
}

// The form is reached inside the lambdas, so registering builds no widget; the window is made when
// the registry first calls one of them.
void fnk_StokHarGecmisiKaydet(TEkranKaydi& k)
{
    k.frmStokHarGecmisi.form = [] { return static_cast<QWidget*>(&frmStokHarGecmisi()); };
    k.frmStokHarGecmisi.cagri = [](int stokId) { frmStokHarGecmisi().fnk_ShowForm(stokId); };
}

TfrmStokHarGecmisi::TfrmStokHarGecmisi(QWidget* parent)
    : QWidget(parent)
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmStokHarGecmisi>())
{
    ui->setupUi(this);
    setObjectName(u"frmStokHarGecmisi"_s);
    fnk_DugmeIkonlari(this,
        { { ui->btnStokDegistir, TDugmeIkonu::Ara }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnKapat, TDugmeIkonu::Kapat } });
    connect(ui->btnStokDegistir, &QToolButton::clicked, this, &TfrmStokHarGecmisi::btnStokDegistirClick);
    connect(ui->btnStokSec, &QToolButton::clicked, this, &TfrmStokHarGecmisi::btnStokDegistirClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokHarGecmisi::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokHarGecmisi::btnKapatClick);

    popGrid->setObjectName(u"popGrid"_s);
    // One table of object name, caption and handler for the whole row menu. A new entry needs its
    // own object name, since that is how an action is found again after the loop.
    for (const auto& [ad, baslik, is] :
        { std::tuple { u"mnHareketDuzelt"_s, u"Hareket Düzelt"_s, &TfrmStokHarGecmisi::mnHareketDuzeltClick },
            std::tuple { u"mnHareketSil"_s, u"Hareket SİL"_s, &TfrmStokHarGecmisi::mnHareketSilClick },
            std::tuple { u"mnStokProfil"_s, u"Stok Profili"_s, &TfrmStokHarGecmisi::mnStokProfilClick },
            std::tuple { u"mnCariDuzelt"_s, u"Cari Düzelt"_s, &TfrmStokHarGecmisi::mnCariDuzeltClick },
            std::tuple { u"mnCariHareket"_s, u"Cari Hareketlere Git"_s, &TfrmStokHarGecmisi::mnCariHareketClick } }) {
        QAction* a = popGrid->addAction(baslik);
        // The two account actions are looked up by this name right after the loop. Without it
        // findChild would return null and the binding would get no action.
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, is);
    }
    // The account's card and statement belong to the accounts area.
    ekran::dugmeyiBagla(this, popGrid->findChild<QAction*>(u"mnCariDuzelt"_s), 104);
    ekran::dugmeyiBagla(this, popGrid->findChild<QAction*>(u"mnCariHareket"_s), 102);
    gridiKur();
}

TfrmStokHarGecmisi::~TfrmStokHarGecmisi() = default;

// Runs once from the constructor, before any query. The three computed columns are added here by
// name, while the journal's own columns are set up later by kolonlariKur(), after the first
// successful opening.
void TfrmStokHarGecmisi::gridiKur()
{
    ui::DataGrid* g = ui->DBGCxStokGecmis;
    g->setDataSet(&adoStokGecmisi);
    fnk_IslemTuruKolonuEkle(g, kStokHarGecmisiIslemTuru);
    fnk_YuruyenBakiyeEkle(*g, fnk_KalanMiktarAyari());
    fnk_YuruyenBakiyeEkle(*g, fnk_KalanTutarAyari());
    g->setEditMode(ui::GridEditMode::ReadOnly);
    g->setFooterVisible(true);
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives the point of this signal in viewport coordinates for a scroll area, so it is mapped
    // through the viewport. Mapping through the view itself would shift the menu by the height of
    // the column header.
    connect(g->view(), &QWidget::customContextMenuRequested, this,
        [this, g](const QPoint& p) { popGrid->popup(g->view()->viewport()->mapToGlobal(p)); });
    // A filter changes which rows are shown and with them the last remainder, so the footers are
    // set again without reading the database.
    connect(g, &ui::DataGrid::filterChanged, this, [this] { footerleriKur(); });
}

void TfrmStokHarGecmisi::footerleriKur()
{
    for (const TYuruyenBakiyeAyari& a : { fnk_KalanMiktarAyari(), fnk_KalanTutarAyari() })
        fnk_BakiyeFooteriniKur(*ui->DBGCxStokGecmis, a);
}

// An id of 0 or less loads nothing: the card shown before stays, or the empty form on the first
// show. A positive id reloads even when it is the card already shown.
int TfrmStokHarGecmisi::fnk_ShowForm(int xStokID)
{
    if (xStokID > 0)
        fnk_StokYukle(xStokID);
    if (isHidden())
        show();
    return 0;
}

// Read from the open card row rather than kept in a member, so it changes together with
// adoStokKart. The callers treat a value not above 0 as no card.
int TfrmStokHarGecmisi::stokId() const
{
    return fnk_SatirDegeri(adoStokKart, u"STOKID"_s);
}

void TfrmStokHarGecmisi::fnk_StokYukle(int id)
{
    // The card has to be opened first, because the list is opened with stokId(), the id the card
    // dataset holds, and not with the id asked for. When there is no card row to give an id above
    // 0, fnk_StokGecmisiAc closes the list, so header and grid cannot show different cards.
    fnk_StokGecmisiKartAc(adoStokKart, id);
    kartiGoster();
    if (fnk_StokGecmisiAc(adoStokGecmisi, stokId()))
        kolonlariKur();
    footerleriKur();
}

void TfrmStokHarGecmisi::kolonlariKur()
{
    // The grid knows the journal's columns from the first opening on: set up once, then the layout.
    if (m_kolonlarKurulu)
        return;
    // Set once for the life of the form, so widths and order changed by the user survive the
    // loading of another card.
    m_kolonlarKurulu = true;
    ui::DataGrid* g = ui->DBGCxStokGecmis;
    fnk_StokHareketKolonlariniKur(g,
        { { kStokHarGecmisiIslemTuru, kStokHarGecmisiIslemTuru, 110 }, { u"HAREKETTURKODU"_s, u"HAREKET TÜRÜ"_s, 60 },
            { u"TARIH"_s, u"TARİH"_s, 85 }, { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN"_s, 170 },
            { u"BFIYAT"_s, u"B.FİYAT"_s, 85 }, { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİK."_s, 80 },
            { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİK"_s, 80 }, { u"KALAN MİK"_s, u"KALAN MİK"_s, 80 },
            { u"CALC_GIRENSTOKTUTAR"_s, u"GİREN TUTAR"_s, 95 }, { u"CALC_CIKANSTOKTUTAR"_s, u"ÇIKAN TUTAR"_s, 95 },
            { u"KALAN TUTAR"_s, u"KALAN TUTAR"_s, 95 }, { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 100 },
            { u"DEPOTRANSFERISLEMI"_s, u"DEPO TRANSFERİ"_s, 60 } });
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    for (const QString& f : { u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s, u"KALAN MİK"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& f : { u"BFIYAT"_s, u"CALC_GIRENSTOKTUTAR"_s, u"CALC_CIKANSTOKTUTAR"_s, u"KALAN TUTAR"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
    // The saved layout is read after the default columns and so overrides them; in the other order
    // the defaults would undo what the user had saved.
    TFonk::CxIniKaydetYukle(g, kStokHarGecmisiLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    // Set once more at the end, so the grid is read-only whatever the layout and the call above
    // did to the edit mode.
    g->setEditMode(ui::GridEditMode::ReadOnly);
}

// Fills the header from the card row. Without a card each box gets an empty text, so the numbers
// show as blank and not as zero, and no field is asked for in an empty dataset.
void TfrmStokHarGecmisi::kartiGoster()
{
    const bool var = stokId() > 0;
    const auto metin = [&](const QString& f) { return var ? adoStokKart.fieldByName(f)->asString() : QString(); };
    const auto sayi = [&](const QString& f, const QString& desen) {
        return var ? formatFloat(desen, adoStokKart.fieldByName(f)->asFloat()) : QString();
    };
    const QString miktar = Ayarlar().EdtSayiFormatMiktar, tutar = Ayarlar().EdtSayiFormatTutar;
    ui->edtStokAdi->setText(metin(u"STOKADI"_s));
    ui->edtStokKodu->setText(metin(u"STOKKODUTXT"_s));
    ui->edtBarkod->setText(metin(u"BARKOD"_s));
    ui->edtAlisFiyat->setText(sayi(u"ALISFIYAT1"_s, tutar));
    ui->edtSatisFiyat->setText(sayi(u"SATISFIYAT1"_s, tutar));
    ui->edtGirenMik->setText(sayi(u"HSB_GIRSTOKMIK"_s, miktar));
    ui->edtCikanMik->setText(sayi(u"HSB_CIKSTOKMIK"_s, miktar));
    ui->edtKalanMik->setText(sayi(u"CALC_KalanStokMik"_s, miktar));
    ui->edtDurum->setText(metin(u"CALC_StokDurumu"_s));
}

// Shared ending of the row menu's actions: the list is read again and returns to row `hareketId`,
// then header and footers are refreshed. The columns are left alone, since the reopened list has
// the same fields.
void TfrmStokHarGecmisi::yenidenAc(int hareketId)
{
    fnk_SatirdaYenidenAc(adoStokGecmisi, u"CARIHAREKETID"_s, hareketId);
    // The card's sums follow the rows.
    fnk_StokGecmisiKartAc(adoStokKart, stokId());
    kartiGoster();
    footerleriKur();
}

void TfrmStokHarGecmisi::btnStokDegistirClick()
{
    // A cancelled choice, or one without a card id, leaves the present card and its rows as they
    // are.
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (s.cbSecimOK && s.satir.value(u"STOKID"_s).toInt() > 0)
        fnk_StokYukle(s.satir.value(u"STOKID"_s).toInt());
}

void TfrmStokHarGecmisi::mnHareketDuzeltClick()
{
    // The list is read again only when the editor returns the id of a row; otherwise the rows on
    // screen stay untouched.
    if (const int id = fnk_StokHareketDuzelt(adoStokGecmisi); id > 0)
        yenidenAc(id);
}

void TfrmStokHarGecmisi::mnHareketSilClick()
{
    // Without an open list there is no row to delete, and the reload is skipped as well. Otherwise
    // the reload goes to the id the delete returns, which need not be the deleted row's.
    if (!adoStokGecmisi.active())
        return;
    yenidenAc(fnk_StokHareketSil(adoStokGecmisi));
}

void TfrmStokHarGecmisi::mnStokProfilClick()
{
    fnk_StokHareketProfil(adoStokGecmisi);
    yenidenAc(fnk_SatirDegeri(adoStokGecmisi, u"CARIHAREKETID"_s));
}

void TfrmStokHarGecmisi::mnCariDuzeltClick()
{
    fnk_StokHareketCariDuzelt(adoStokGecmisi);
    yenidenAc(fnk_SatirDegeri(adoStokGecmisi, u"CARIHAREKETID"_s));
}

void TfrmStokHarGecmisi::mnCariHareketClick()
{
    // Taken before the jump to the account, so the reload comes back to this row even if the
    // current row has moved in the meantime.
    const int id = fnk_SatirDegeri(adoStokGecmisi, u"CARIHAREKETID"_s);
    fnk_StokHareketCariyeGit(adoStokGecmisi);
    yenidenAc(id);
}

void TfrmStokHarGecmisi::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxStokGecmis);
}

void TfrmStokHarGecmisi::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmStokHarGecmisi::closeEvent(QCloseEvent* event)
{
    // Saved on each close. The form is kept, so showing it again does not read the file; it is
    // next read when a new instance first lists a card.
    TFonk::CxIniKaydetYukle(ui->DBGCxStokGecmis, kStokHarGecmisiLayoutDosyasi, u"KAYDET"_s);
    event->accept();
}
