// The monthly VAT report's wiring: the way of reporting and the rate split feed one statement
// (KdvRaporKurallari.h); the grid shows month names, "-" for no rate, and the computed figures.
#include "belge/fatura/KdvRaporU.h"

#include "core/ProgramAyarlari.h"
#include "core/TurkishText.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "ui_KdvRaporU.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAy = u"AY"_s;
const QString kKdvOran = u"KDV ORAN"_s;

struct KdvKolon {
    const char16_t* alan;
    const char16_t* baslik;
    int genislik;
};
// The grid's columns in order; "AY" and "KDV ORAN" are computed from KDV_AY and KDVORAN.
const KdvKolon kKolonlar[] = {
    { u"KDV_YIL", u"YILI", 50 },
    { u"AY", u"AY", 80 },
    { u"HSB_ACIKLAMA", u"AÇIKLAMA", 282 },
    { u"SUM_SATIS_KDVTUTAR", u"HESAPLANAN KDV (SATIŞ FAT) (391)", 125 },
    { u"SUM_ALIS_KDVTUTAR", u"İNDİRİLECEK KDV (ALIŞ FAT.) (191)", 125 },
    { u"HSB_ODENECEKKDV", u"ÖDENECEK KDV (360)", 100 },
    { u"HSB_DEVREDENKDV", u"DEVREDEN KDV (190)", 100 },
    { u"HSB_DURUM", u"DURUM", 248 },
    { u"KDV ORAN", u"KDV ORAN", 65 },
    { u"PARABIRIMID", u"PARA BİRİMİ", 80 },
};

} // namespace

TfrmRaporKDV& frmRaporKDV()
{
    static TfrmRaporKDV* instance = new TfrmRaporKDV;
    return *instance;
}

void fnk_RaporKDVKaydet(TEkranKaydi& k)
{
    k.frmRaporKDV.form = [] { return static_cast<QWidget*>(&frmRaporKDV()); };
}

TfrmRaporKDV::TfrmRaporKDV(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmRaporKDV>())
{
    setObjectName(u"frmRaporKDV"_s);
    fnk_KdvRaporAlanlariKur(AdoKDVRapor);

    ui->setupUi(this);
    ui->btnRaporOlustur->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    auto* sekiller = new QButtonGroup(this);
    sekiller->setObjectName(u"grpRaporlamaSekli"_s);
    sekiller->addButton(ui->rdRaporlamaSekli0, 0);
    sekiller->addButton(ui->rdRaporlamaSekli1, 1);
    sekiller->addButton(ui->rdRaporlamaSekli2, 2);
    connect(sekiller, &QButtonGroup::idClicked, this, [this] { fnk_RaporOlustur(); });

    popYazdir->setObjectName(u"popYazdir"_s);
    const QList<TKdvRaporSablonu>& sablonlar = fnk_KdvRaporSablonlari();
    for (int i = 0; i < sablonlar.size(); ++i)
        connect(popYazdir->addAction(sablonlar.at(i).baslik), &QAction::triggered, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    connect(ui->btnRaporOlustur, &QToolButton::clicked, this, &TfrmRaporKDV::fnk_RaporOlustur);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmRaporKDV::btnKapatClick);

    ui->DBGCxKDVRapor->setDataSet(&AdoKDVRapor);
    kolonlariKur();
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"fKDVRaporDS1"_s, &AdoKDVRapor);
}

TfrmRaporKDV::~TfrmRaporKDV() = default;

void TfrmRaporKDV::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxKDVRapor;
    fnk_MetinKolonuEkle(g, kAy, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant ay = m.fieldValue(row, u"KDV_AY"_s);
        if (ay.isNull() || ay.toString().isEmpty())
            return {};
        return fnk_AyAdi(ay.toInt());
    });
    fnk_MetinKolonuEkle(g, kKdvOran,
        [](const db::DatasetModel& m, int row) -> QVariant { return fnk_KdvOranMetni(m.fieldValue(row, u"KDVORAN"_s)); });
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int konum = 0;
    for (const KdvKolon& k : kKolonlar) {
        const QString f = QString::fromUtf16(k.alan);
        g->setColumnCaption(f, QString::fromUtf16(k.baslik));
        g->setColumnVisible(f, true);
        g->setColumnWidth(f, k.genislik);
        g->moveColumn(f, konum++);
    }
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    g->view()->verticalHeader()->setDefaultSectionSize(35);
}

void TfrmRaporKDV::setVisible(bool visible)
{
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        fnk_RaporOlustur();
}

TKdvRaporSecenek TfrmRaporKDV::secenekler() const
{
    TKdvRaporSecenek s;
    s.sekil = ui->rdRaporlamaSekli2->isChecked() ? 2 : ui->rdRaporlamaSekli1->isChecked() ? 1 : 0;
    s.oranaGore = ui->cbKdvOranAyir->isChecked();
    return s;
}

void TfrmRaporKDV::fnk_RaporOlustur()
{
    // The amount format may have changed in the settings since the last build.
    for (const QString& f :
        { u"SUM_SATIS_KDVTUTAR"_s, u"SUM_ALIS_KDVTUTAR"_s, u"HSB_ODENECEKKDV"_s, u"HSB_DEVREDENKDV"_s })
        ui->DBGCxKDVRapor->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fnk_KdvRaporAc(AdoKDVRapor, secenekler());
    QApplication::restoreOverrideCursor();
}

void TfrmRaporKDV::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmRaporKDV::fnk_Yazdir(int sira)
{
    const QList<TKdvRaporSablonu>& sablonlar = fnk_KdvRaporSablonlari();
    if (sira < 0 || sira >= sablonlar.size() || !AdoKDVRapor.active())
        return;
    fnk_ListeYazdir(this, { ui->DBGCxKDVRapor }, sablonlar.at(sira).sablon, {});
}
