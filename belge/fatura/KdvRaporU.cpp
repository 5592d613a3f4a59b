// The monthly VAT report's wiring: the way of reporting and the rate split feed one statement
// (KdvRaporKurallari.h); the grid shows month names, "-" for no rate, and the computed figures.
#include "belge/fatura/KdvRaporU.h"

#include "core/ProgramAyarlari.h"
#include "core/TurkishText.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListePenceresi.h"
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

// Runs the monthly VAT report as a tab: the chosen options become a TKdvRaporSecenek, the
// statement made from it fills AdoKDVRapor, and both the grid and the print templates use that
// data set. The constructor declares the fields, wires the controls and lays out the columns, but
// runs no query. Showing the tab, clicking a way of reporting and the build button all end in
// fnk_RaporOlustur. Printing does not query again, so it follows the last build even if the rate
// box has been ticked since.
const QString kAy = u"AY"_s;
// Each of the two names serves as the key of a computed column and as its title, so kolonlariKur
// must use the same constant in both places.
const QString kKdvOran = u"KDV ORAN"_s;

} // namespace

TfrmRaporKDV& frmRaporKDV()
{
    return fnk_TekPencere<TfrmRaporKDV>();
}

void fnk_RaporKDVKaydet(TEkranKaydi& k)
{
    k.frmRaporKDV.form = fnk_EkranFormu(frmRaporKDV);
}

TfrmRaporKDV::TfrmRaporKDV(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmRaporKDV>())
{
    popYazdir = new QMenu(this);
    setObjectName(u"frmRaporKDV"_s);
    // The fields have to exist before the grid is attached and kolonlariKur refers to them by
    // name.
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
    // idClicked answers a click and not setChecked, so selecting a button from code does not
    // rebuild the report. The id is not needed, because secenekler() reads the buttons itself.
    connect(sekiller, &QButtonGroup::idClicked, this, [this] { fnk_RaporOlustur(); });

    fnk_YazdirMenusuKur(popYazdir, ui->btnYazdir, fnk_KdvRaporSablonlari(), this, [this](int i) { fnk_Yazdir(i); });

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
        // An empty month would convert to 0, which is no month number, so the cell stays blank; 3
        // shows as MART. The field itself keeps the number.
        if (ay.isNull() || ay.toString().isEmpty())
            return {};
        return fnk_AyAdi(ay.toInt());
    });
    fnk_MetinKolonuEkle(g, kKdvOran,
        [](const db::DatasetModel& m, int row) -> QVariant { return fnk_KdvOranMetni(m.fieldValue(row, u"KDVORAN"_s)); });
    // "AY" and "KDV ORAN" are computed from KDV_AY and KDVORAN.
    fnk_KolonDuzeniKur(g,
        { { u"KDV_YIL"_s, u"YILI"_s, 50 }, { kAy, kAy, 80 }, { u"HSB_ACIKLAMA"_s, u"AÇIKLAMA"_s, 282 },
            { u"SUM_SATIS_KDVTUTAR"_s, u"HESAPLANAN KDV (SATIŞ FAT) (391)"_s, 125 },
            { u"SUM_ALIS_KDVTUTAR"_s, u"İNDİRİLECEK KDV (ALIŞ FAT.) (191)"_s, 125 },
            { u"HSB_ODENECEKKDV"_s, u"ÖDENECEK KDV (360)"_s, 100 },
            { u"HSB_DEVREDENKDV"_s, u"DEVREDEN KDV (190)"_s, 100 }, { u"HSB_DURUM"_s, u"DURUM"_s, 248 },
            { kKdvOran, kKdvOran, 65 }, { u"PARABIRIMID"_s, u"PARA BİRİMİ"_s, 80 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    g->view()->verticalHeader()->setDefaultSectionSize(35);
}

void TfrmRaporKDV::FormShow()
{
    fnk_RaporOlustur();
}

TKdvRaporSecenek TfrmRaporKDV::secenekler() const
{
    TKdvRaporSecenek s;
    // With neither of the last two buttons checked the result is 0, so all reported kinds are
    // included even if no button is checked.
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
    // Qt stacks override cursors, so each set needs exactly one restore; a return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is not needed here: fnk_KdvRaporAc has already shown the error, and fnk_Yazdir
    // checks for itself whether the report is open.
    fnk_KdvRaporAc(AdoKDVRapor, secenekler());
    QApplication::restoreOverrideCursor();
}

void TfrmRaporKDV::fnk_Yazdir(int sira)
{
    const QList<TKdvRaporSablonu>& sablonlar = fnk_KdvRaporSablonlari();
    // `sira` counts from 0, so with two templates 0 and 1 pass and -1 or 2 returns. A report that
    // is open but has no rows also passes.
    if (sira < 0 || sira >= sablonlar.size() || !AdoKDVRapor.active())
        return;
    fnk_ListeYazdir(this, { ui->DBGCxKDVRapor }, sablonlar.at(sira).sablon, {});
}
