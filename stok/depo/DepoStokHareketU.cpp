// The warehouse stock movements' wiring: see DepoStokHareketU.h.
#include "stok/depo/DepoStokHareketU.h"

#include "core/ProgramAyarlari.h"
#include "core/data/DataModule.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/depo/DepoListePaneli.h"
#include "stok/depo/DepoStokKurallari.h"
#include "ui_DepoStokHareketU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lists the journal rows of the current warehouse under the filters on screen and deletes one side
// of a transfer. The grid is not laid out in the constructor, since its columns come from the
// database; FormShow and btnListeleClick both call kolonlariKur first, which does that work once.
// A new warehouse in the panel, a finished purchase or sale and a delete all end in
// btnListeleClick, which collects the filters and hands them to fnk_DepoHareketAc.
const QString kDepoStokHareketLayoutDosyasi = u"depo-stokhareket.ini"_s;
// Serves as the key of the computed column and as its caption, so the place that adds the column
// and the list that lays it out must use the same constant.
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kHareketId = u"CARIHAREKETID"_s;

} // namespace

TfrmDepoStokHareket& frmDepoStokHareket()
{
    static TfrmDepoStokHareket* instance = new TfrmDepoStokHareket;
    return *instance;
}

void fnk_DepoStokHareketKaydet(TEkranKaydi& k)
{
    k.frmDepoStokHareket.form = [] { return static_cast<QWidget*>(&frmDepoStokHareket()); };
}

TfrmDepoStokHareket::TfrmDepoStokHareket(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmDepoStokHareket>())
{
    // popYazdir is inherited, so it is assigned here; a constructor's initialiser list cannot set
    // a base class member.
    popYazdir = new QMenu(this);
    ui->setupUi(this);
    listeGridiniAyarla(ui->grdHareket);
    setObjectName(u"frmDepoStokHareket"_s);
    setWindowTitle(u"Depo Stok Hareketleri"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnListele, TDugmeIkonu::Yenile }, { ui->btnStokAlSat, TDugmeIkonu::Yeni },
            { ui->btnTransferSil, TDugmeIkonu::Sil }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    fnk_TarihKutusuGenisligi(ui->dtBasla);
    fnk_TarihKutusuGenisligi(ui->dtBitis);

    popYazdir->setObjectName(u"popYazdir"_s);
    for (const auto& [baslik, sablon] : fnk_DepoHareketSablonlari())
        connect(popYazdir->addAction(baslik), &QAction::triggered, this, [this, s = sablon] { fnk_Yazdir(s); });
    ui->btnYazdir->setMenu(popYazdir);

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmDepoStokHareket::btnListeleClick);
    connect(ui->btnStokAlSat, &QToolButton::clicked, this, &TfrmDepoStokHareket::btnStokAlSatClick);
    connect(ui->btnTransferSil, &QToolButton::clicked, this, &TfrmDepoStokHareket::btnTransferSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmDepoStokHareket::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmDepoStokHareket::btnKapatClick);
    connect(ui->pnlDepolar, &TDepoListePaneli::depoDegisti, this, &TfrmDepoStokHareket::btnListeleClick);

    ui->grdHareket->setEditMode(ui::GridEditMode::ReadOnly);
    // The dataset has no fields yet at this point. Its address is enough, because kolonlariKur
    // later fills in the same object.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"depoHar_Hareket"_s, &AdoDepoHareket);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"depoHar_DepoList"_s, &ui->pnlDepolar->AdoDepoList);
}

TfrmDepoStokHareket::~TfrmDepoStokHareket() = default;

TDepoListePaneli* TfrmDepoStokHareket::depolar() const
{
    return ui->pnlDepolar;
}

bool TfrmDepoStokHareket::kolonlariKur()
{
    ui::DataGrid* g = ui->grdHareket;
    // A bound dataset is the sign that the layout is done. It is bound only after the fields were
    // declared, so a failed attempt is tried again on the next call.
    if (g->dataSet())
        return true;
    // The journal's columns are read from the company file: the grid is laid out once they are.
    db::Connection* c = frmData().Bagla_AdoMainConnect();
    if (!c)
        return false;
    try {
        // The joined warehouse name stands for the whole set of fields: when it is there, they are
        // not declared a second time.
        if (!AdoDepoHareket.findField(u"JNDP_DEPOADI"_s))
            fnk_StokHareketAlanlariKur(AdoDepoHareket, *c, true);
    } catch (...) {
        // The exception ends here, since this method also runs from signal handlers and Qt does
        // not support exceptions passing through them.
        ui::reportCurrentException();
        return false;
    }
    g->setDataSet(&AdoDepoHareket);
    // The text is worked out per row from ISLEMKODU: null stays blank, 0 gives ÇIKIŞ and other
    // codes, such as 1, give GİRİŞ.
    fnk_MetinKolonuEkle(g, kIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        if (kod.isNull())
            return {};
        return kod.toInt() == 0 ? u"ÇIKIŞ"_s : u"GİRİŞ"_s;
    });
    fnk_StokHareketKolonlariniKur(g,
        { { u"DEPOTRANSFERISLEMI"_s, u"TRANSFER"_s, 70 }, { kIslemTuru, kIslemTuru, 80 },
            { u"TARIH"_s, u"TARİH"_s, 80 }, { u"STOKKODUTXT"_s, u"STOK KODU"_s, 90 },
            { u"STOKADI"_s, u"STOK ADI"_s, 180 }, { u"UNVAN"_s, u"CARİ ÜNVAN"_s, 170 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 200 }, { u"MIKTAR"_s, u"MİKTAR"_s, 80 }, { u"STOKBIRIM"_s, u"BRM"_s, 55 },
            { u"BFIYAT"_s, u"BİRİM F."_s, 85 }, { u"KDVDAHIL"_s, u"KDV Dahil"_s, 65 },
            { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 85 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 95 },
            { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 120 }, { u"HSB_KalemIskToplamTutar"_s, u"İSKONTO TUTAR"_s, 95 },
            { u"PARABIRIMID"_s, u"PB"_s, 45 } });
    // The raw code is kept out of column customising; the text column above shows its meaning.
    g->setColumnCustomizable(u"ISLEMKODU"_s, false);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    return true;
}

TDepoHareketArama TfrmDepoStokHareket::aramaSecenekleri() const
{
    TDepoHareketArama a;
    a.depoId = ui->pnlDepolar->seciliDepo();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->cbParaBirimi);
    a.tarih = fnk_TarihAraligiOku(ui->cbTarihFiltre, ui->dtBasla, ui->dtBitis);
    // The numbers are those fnk_DepoHareketKosulu tests: 1 keeps transfers only, 2 leaves them
    // out, 0 adds no condition.
    a.transferTuru = ui->rbTransferSadece->isChecked() ? 1 : ui->rbTransferHaric->isChecked() ? 2 : 0;
    // This is the number of the choice, not the journal's code: "giriş" gives 2 here and becomes
    // IslemKodu=1 in the statement.
    a.islemTuru = ui->rbIslemCikis->isChecked() ? 1 : ui->rbIslemGiris->isChecked() ? 2 : 0;
    return a;
}

bool TfrmDepoStokHareket::btnListeleClick()
{
    // The panel's signal can arrive here although the last FormShow found no connection, so the
    // columns are checked again before the query.
    if (!kolonlariKur())
        return false;
    const BekleImleci bekle;
    return fnk_DepoHareketAc(AdoDepoHareket, aramaSecenekleri());
}

void TfrmDepoStokHareket::FormShow()
{
    // Without a connection the show stops here: no layout is loaded, the filters stay as they were
    // and no search starts. The next show tries again.
    if (!kolonlariKur())
        return;
    ui::DataGrid* g = ui->grdHareket;
    TFonk::CxIniKaydetYukle(g, kDepoStokHareketLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->setColumnDisplayFormat(u"TARIH"_s, u"dd.MM.yyyy"_s);
    g->setColumnDisplayFormat(u"MIKTAR"_s, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& f : { u"BFIYAT"_s, u"HSB_KDVTutar"_s, u"HSB_NetTutar"_s, u"HSB_KalemIskToplamTutar"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
    fnk_AramaParaBirimleriniYukle(ui->cbParaBirimi);
    // The dates are filled in but the range stays unticked, so ticking the box is enough to search
    // the last 30 days.
    const TTarihAraligi t = fnk_GunOncesinden(30);
    ui->cbTarihFiltre->setChecked(false);
    ui->dtBasla->setDate(t.basla);
    ui->dtBitis->setDate(t.bitis);
    ui->rbTransferTum->setChecked(true);
    ui->rbIslemTum->setChecked(true);
    // The timer fires from the event loop after this method has returned, so the search sees the
    // filters as reset above.
    ui->pnlDepolar->tmrArama->start();
}

void TfrmDepoStokHareket::FormClose()
{
    ui->pnlDepolar->tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdHareket, kDepoStokHareketLayoutDosyasi, u"KAYDET"_s);
}

void TfrmDepoStokHareket::btnStokAlSatClick()
{
    tfStokHarInfo h;
    h.sth_DepoID = ui->pnlDepolar->seciliDepo();
    // The list is read under the filters on screen, so a new row that they exclude, for instance
    // one in another currency, does not appear.
    if (ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle))
        btnListeleClick();
}

void TfrmDepoStokHareket::btnTransferSilClick()
{
    // Id 0 is taken as no current row. A refused or declined delete also leaves here, without
    // reading the list again.
    const int id = fnk_SatirDegeri(AdoDepoHareket, kHareketId);
    if (id == 0 || !fnk_DepoTransferSil(id))
        return;
    // Back on the same place: the deleted row has gone, its neighbour takes the cursor.
    const int satir = AdoDepoHareket.recNo();
    // This puts the cursor on the last row, which is why the position is read beforehand.
    btnListeleClick();
    // If row 4 of five was deleted, four remain and the bound gives 3, the new last row. An empty
    // list is left out because its upper bound would be -1, below the lower one.
    if (AdoDepoHareket.active() && !AdoDepoHareket.isEmpty())
        AdoDepoHareket.moveTo(qBound(0, satir, AdoDepoHareket.recordCount() - 1));
}

void TfrmDepoStokHareket::fnk_Yazdir(const QString& sablon)
{
    fnk_ListeYazdir(this, { ui->grdHareket }, sablon, [](report::Report&) {});
}
