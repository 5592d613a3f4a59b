// The "Stok Birimleri" page: see StokBirimleriSayfasi.h.
#include "stok/StokBirimleriSayfasi.h"

#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ProgAyarlarU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokBirim.h"
#include "stok/StokEkBirimKurallari.h"
#include "ui_StokBirimleriSayfasi.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kBilgi = u"Bilgi"_s;
}

TStokBirimleriSayfasi::TStokBirimleriSayfasi(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TStokBirimleriSayfasi>())
{
    ui->setupUi(this);
    fnk_EkBirimAlanlariKur(adoEkBirim);
    adoEkBirim.onNewRecord = [this](db::RowSet& r) { fnk_EkBirimYeni(r, m_stokId); };
    adoEkBirim.beforePost = [](db::RowSet& r) { return fnk_EkBirimKaydetOncesi(r); };
    // A unit chosen by its code brings its name along.
    connect(&adoEkBirim, &db::RowSet::fieldChanged, this, [this](int i) {
        if (i != adoEkBirim.fieldIndex(u"STOKBIRIMKODU"_s))
            return;
        const QVariant kod = adoEkBirim.field(i)->value();
        const QVariant ad = m_birimler.displayText(kod);
        if (ad.isValid())
            adoEkBirim.fieldByName(u"STOKBIRIM"_s)->setValue(ad);
    });
    m_islemler.setItems({ { u"Çarpan"_s, u"X"_s }, { u"Bölen"_s, u"/"_s } });

    ui::DataGrid* g = ui->grdEkBirim;
    g->setDataSet(&adoEkBirim);
    fnk_MetinKolonuEkle(g, kBilgi, [this](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_BirimBilgi(m.fieldValue(row, u"STOKBIRIM"_s).toString(),
            m.fieldValue(row, u"KATSAYI_ISLEMKODU"_s).toString(), m.fieldValue(row, u"KATSAYI"_s).toDouble(),
            m_temelBirim);
    });
    fnk_GridKolonlariniKur(g,
        { { u"STOKBIRIMKODU"_s, u"BİRİM"_s, 130 }, { u"KATSAYI_ISLEMKODU"_s, u"İŞLEM TÜRÜ"_s, 100 },
            { u"KATSAYI"_s, u"KATSAYI"_s, 90 }, { kBilgi, kBilgi, 220 } });
    g->setColumnEditor(u"STOKBIRIMKODU"_s, &m_birimler);
    g->setColumnEditor(u"KATSAYI_ISLEMKODU"_s, &m_islemler);
    g->setColumnDisplayFormat(u"KATSAYI"_s, u"###,###,##0.######"_s);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    TFonk::fnk_CxGridSkin(g, QString());
    g->view()->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnEkle, &QPushButton::clicked, this, &TStokBirimleriSayfasi::btnEkleClick);
    connect(ui->btnSil, &QPushButton::clicked, this, &TStokBirimleriSayfasi::btnSilClick);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TStokBirimleriSayfasi::btnKaydetClick);
}

TStokBirimleriSayfasi::~TStokBirimleriSayfasi() = default;

void TStokBirimleriSayfasi::yukle(int stokId, const QString& temelBirim)
{
    m_stokId = stokId;
    m_temelBirim = temelBirim;
    adoEkBirim.cancel();
    adoEkBirim.close();
    try {
        TFrmAyarlar::fnk_StokBirimListYukle(&m_birimler);
    } catch (...) {
        ui::reportCurrentException();
    }
    if (stokId > 0)
        fnk_EkBirimleriAc(adoEkBirim, stokId);
}

void TStokBirimleriSayfasi::btnEkleClick()
{
    if (fnk_EkBirimEkle(adoEkBirim))
        ui->grdEkBirim->view()->setFocus();
}

void TStokBirimleriSayfasi::btnSilClick()
{
    fnk_EkBirimSil(adoEkBirim);
}

void TStokBirimleriSayfasi::btnKaydetClick()
{
    fnk_EkBirimKaydet(adoEkBirim);
}
