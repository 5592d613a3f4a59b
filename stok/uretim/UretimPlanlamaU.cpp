// Production planning's wiring: the picker's choice and the typed quantity go to the planning
// rules (UretimPlanlamaKurallari.h); their messages are shown here.
#include "stok/uretim/UretimPlanlamaU.h"

#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "stok/uretim/ReceteSecimGiris.h"
#include "ui_UretimPlanlamaU.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSablon = u"uretim/uretim-PlanlamaDokum1.fr3"_s;
// Used both as the key of the computed text column and as its caption, so the registration in
// kolonlariKur and the column list there cannot drift apart. It differs from the raw field name
// IslemKodu.
const QString kIslemKodu = u"İşlem Kodu"_s;

} // namespace

TFrmUretimPlanlama& FrmUretimPlanlama()
{
    return fnk_TekPencere<TFrmUretimPlanlama>();
}

void fnk_UretimPlanlamaKaydet(TEkranKaydi& k)
{
    // Passes the accessor itself rather than the result of a call.
    k.FrmUretimPlanlama.form = fnk_EkranFormu(FrmUretimPlanlama);
}

TFrmUretimPlanlama::TFrmUretimPlanlama(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFrmUretimPlanlama>())
{
    ui->setupUi(this);
    setObjectName(u"FrmUretimPlanlama"_s);
    setWindowTitle(u"Üretim Planlama"_s);
    ui->btnSorgula->setIcon(fnk_Ikon(this, u"system-run"_s, QStyle::SP_MediaPlay));
    fnk_DugmeIkonlari(this, { { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    ui->btnReceteSec->setIcon(fnk_Ikon(this, u"document-open"_s, QStyle::SP_DirOpenIcon));
    connect(ui->btnReceteSec, &QPushButton::clicked, this, &TFrmUretimPlanlama::btnReceteSecClick);
    connect(ui->btnSorgula, &QToolButton::clicked, this, &TFrmUretimPlanlama::btnSorgulaClick);
    connect(ui->btnYazdir, &QToolButton::clicked, this, &TFrmUretimPlanlama::btnYazdirClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TFrmUretimPlanlama::btnKapatClick);
    // Enter in the quantity box runs the same query as the button.
    connect(ui->edtPlanlananMiktar, &QLineEdit::returnPressed, this, &TFrmUretimPlanlama::btnSorgulaClick);
    kolonlariKur();
    // The report side gets the addresses of the two datasets inside plan, so plan has to stay a
    // member of this window and must not be replaced by a temporary.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"UretimPlanReceteBilgi"_s, &plan.UretimPlanReceteBilgi);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"UretimPlanDokum"_s, &plan.UretimPlanDokum);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Ui type to
// delete it and the header merely declares that type.
TFrmUretimPlanlama::~TFrmUretimPlanlama() = default;

void TFrmUretimPlanlama::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGPlan;
    g->setDataSet(&plan.UretimPlanDokum);
    // The null test comes first because a null QVariant converts to 0 and would read as "Harcanan
    // Stok". Otherwise 0 is a consumed component and another value is the product.
    fnk_MetinKolonuEkle(g, kIslemKodu, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant v = m.fieldValue(row, u"IslemKodu"_s);
        if (v.isNull())
            return {};
        return v.toInt() == 0 ? u"Harcanan Stok"_s : u"Üretilen Stok"_s;
    });
    fnk_GridKolonlariniKur(g,
        { { u"STOKADI"_s, u"Stok Adı"_s, 190 }, { kIslemKodu, kIslemKodu, 100 },
            { u"XMiktar"_s, u"Kullanılan Miktar"_s, 110 }, { u"HSB_MikKalanStok"_s, u"Stokta Ne Kadar Var ?"_s, 130 },
            { u"HSBEksikStokMiktar"_s, u"Eksik Stok Miktarı"_s, 115 }, { u"STOKBIRIM"_s, u"Br."_s, 50 },
            { u"HSBMiktarSonucu"_s, u"Sonuç"_s, 90 }, { u"HSBUzunAciklama"_s, u"Ayrıntılı Açıklama"_s, 420 } });
    for (const QString& f : { u"XMiktar"_s, u"HSB_MikKalanStok"_s, u"HSBEksikStokMiktar"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
    TFonk::CxDuzenleme(g, itSaltOkunur);
}

void TFrmUretimPlanlama::btnReceteSecClick()
{
    const TReceteSecim s = ReceteSecimGirisi().fnk_ReceteSEC();
    // A cancelled pick or id 0 leaves the present recipe, its rows and the print button alone;
    // passing 0 on would clear the header.
    if (!s.cbSecimOK || s.receteId == 0)
        return;
    plan.fnk_ReceteYukle(s.receteId);
    // The rows listed so far belong to the previous choice, so printing waits for a new query.
    ui->btnYazdir->setEnabled(false);
    db::Dataset& r = plan.UretimPlanReceteBilgi;
    // With the dataset closed or without a row there is no field to read, and the three boxes are
    // emptied instead.
    const bool var = r.active() && !r.isEmpty();
    ui->edtReceteAdi->setText(var ? r.fieldByName(u"RECETEADI"_s)->asString() : QString());
    ui->edtStokAdi->setText(var ? r.fieldByName(u"STOKADI"_s)->asString() : QString());
    ui->lblBirim->setText(var ? r.fieldByName(u"STOKBIRIM"_s)->asString() : QString());
}

void TFrmUretimPlanlama::btnSorgulaClick()
{
    // Override cursors stack, so this call needs exactly one restore. The restore comes before the
    // message box, which would otherwise open under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString hata = plan.fnk_Sorgula(ui->edtPlanlananMiktar->text());
    QApplication::restoreOverrideCursor();
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    // Depends on the rows being open, not on their number: an open but empty plan can be printed
    // too.
    ui->btnYazdir->setEnabled(plan.UretimPlanDokum.active());
}

void TFrmUretimPlanlama::btnYazdirClick()
{
    // Checked again because the handler is public and can run without the button's enabled state.
    if (!plan.UretimPlanDokum.active())
        return;
    fnk_ListeYazdir(this, { ui->DBGPlan }, kSablon, [](report::Report&) {});
}

void TFrmUretimPlanlama::btnKapatClick()
{
    // The window is a tab of the main form, so closing goes through that form.
    frmAnaForm().fnk_TabForm_Close(this);
}
