// The "Stok Bakiye" page: see StokBakiyeSayfasi.h.
#include "stok/StokBakiyeSayfasi.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokBakiye.h"
#include "ui_StokBakiyeSayfasi.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

TStokBakiyeSayfasi::TStokBakiyeSayfasi(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TStokBakiyeSayfasi>())
{
    ui->setupUi(this);
    ui::DataGrid* g = ui->grdBakiye;
    g->setDataSet(&adoStokBakiye);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    g->view()->horizontalHeader()->setStretchLastSection(true);
    connect(&adoStokBakiye, &db::RowSet::currentChanged, this, &TStokBakiyeSayfasi::rakamlariGoster);
    connect(&adoStokBakiye, &db::RowSet::dataReset, this, &TStokBakiyeSayfasi::rakamlariGoster);
    connect(ui->btnBakiyeHesapla, &QPushButton::clicked, this, &TStokBakiyeSayfasi::btnBakiyeHesaplaClick);
}

TStokBakiyeSayfasi::~TStokBakiyeSayfasi() = default;

void TStokBakiyeSayfasi::yukle(int stokId, double giren, double cikan)
{
    m_stokId = stokId;
    adoStokBakiye.close();
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const double kalan = fnk_KalanStokMiktari(giren, cikan);
    ui->edtGirenStokMik->setText(formatFloat(miktar, giren));
    ui->edtCikanStokMik->setText(formatFloat(miktar, cikan));
    ui->edtKalanStokMik->setText(formatFloat(miktar, kalan));
    ui->edtStokDurumu->setText(fnk_StokDurumu(kalan));
}

void TStokBakiyeSayfasi::btnBakiyeHesaplaClick()
{
    adoStokBakiye.close();
    if (m_stokId <= 0)
        return;
    adoStokBakiye.setConnection(nullptr);
    adoStokBakiye.setSql(fnk_SQL_StokBakiye(m_stokId));
    if (!TFonkDB::fnk_tblOPEN(adoStokBakiye))
        return;
    ui::DataGrid* g = ui->grdBakiye;
    fnk_GridKolonlariniKur(g,
        { { u"PARABIRIMID"_s, u"PB"_s, 48 }, { u"HSB_GIRENSTOKMIK"_s, u"GİREN MİK"_s, 100 },
            { u"HSB_CIKANSTOKMIK"_s, u"ÇIKAN MİK"_s, 100 } });
    for (const QString& alan : { u"HSB_GIRENSTOKMIK"_s, u"HSB_CIKANSTOKMIK"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatMiktar);
}

void TStokBakiyeSayfasi::rakamlariGoster()
{
    const bool var = adoStokBakiye.active() && !adoStokBakiye.isEmpty();
    const auto yaz = [&](QLineEdit* e, const char16_t* alan, const QString& bicim) {
        e->setText(var ? formatFloat(bicim, adoStokBakiye.fieldByName(QString::fromUtf16(alan))->asFloat()) : QString());
    };
    const QString& miktar = Ayarlar().EdtSayiFormatMiktar;
    const QString& tutar = Ayarlar().EdtSayiFormatTutar;
    yaz(ui->edtAlisOrtBFiyat, u"HSB_ORT_GIREN_BFIYAT", tutar);
    yaz(ui->edtSatisOrtBFiyat, u"HSB_ORT_CIKAN_BFIYAT", tutar);
    yaz(ui->edtSatisMaliyeti, u"HSB_TOPSATISMALIYETI", tutar);
    yaz(ui->edtSatisKarZarar, u"HSB_SATISKARZARAR", tutar);
    yaz(ui->edtGirenMiktar, u"HSB_GIRENSTOKMIK", miktar);
    yaz(ui->edtCikanMiktar, u"HSB_CIKANSTOKMIK", miktar);
    yaz(ui->edtGirenTutar, u"HSB_GIRENSTOKTUTAR", tutar);
    yaz(ui->edtCikanTutar, u"HSB_CIKANSTOKTUTAR", tutar);
    yaz(ui->edtGirenTutarKdvsiz, u"HSB_GIRENSTOKTUTAR_KDVSIZ", tutar);
    yaz(ui->edtCikanTutarKdvsiz, u"HSB_CIKANSTOKTUTAR_KDVSIZ", tutar);
    ui->edtParaBirimi->setText(var ? adoStokBakiye.fieldByName(u"PARABIRIMID"_s)->asString() : QString());
}
