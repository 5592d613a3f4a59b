/*
 * Shows service cards in a read-only grid and searches again each time the dialog appears. One
 * column table feeds both the dataset's fields and the grid's captions, visibility and widths. The
 * search box, the ticked fields and the and/or choice become a statement plus its parameter list,
 * and the result is opened into the dataset the grid is bound to. One instance serves every
 * opening, so whatever must be fresh is set when the dialog is shown, not when it is built.
 */
#include "stok/HizmetListU.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/CokluSecim.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokArama.h"
#include "stok/StokSecU.h"
#include "ui_HizmetListU.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TfrmHizmetList& frmHizmetList()
{
    // Held by a pointer that is never deleted, so no widget destructor runs during static
    // teardown, when the QApplication may already be gone.
    static TfrmHizmetList* f = new TfrmHizmetList;
    return *f;
}

void fnk_HizmetListKaydet(TEkranKaydi& k)
{
    // Only the lambda is stored here; the dialog is built when the lambda is first called.
    k.frmHizmetList.form = [] { return static_cast<QDialog*>(&frmHizmetList()); };
}

TfrmHizmetList::TfrmHizmetList(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmHizmetList>())
{
    using db::FieldType;
    // `boy` is the field length handed to the dataset, `genislik` the column width in the grid.
    // Width 0 marks a field that is loaded but not shown.
    const struct {
        QString alan, baslik;
        FieldType tur;
        int boy, genislik;
    } kolonlar[] = {
        { u"STOKID"_s, u"HİZMET ID"_s, FieldType::Integer, 0, 0 },
        { u"STOKKODUTXT"_s, u"HİZMET KODU"_s, FieldType::String, 100, 100 },
        { u"STOKADI"_s, u"HİZMET ADI"_s, FieldType::String, 255, 230 },
        { u"STOKBIRIM"_s, u"BİRİM"_s, FieldType::String, 50, 60 },
        { u"ALISFIYAT1"_s, u"ALIŞ FİYATI"_s, FieldType::Float, 0, 90 },
        { u"SATISFIYAT1"_s, u"SATIŞ FİYATI"_s, FieldType::Float, 0, 90 },
        { u"KDVORAN"_s, u"KDV %"_s, FieldType::Float, 0, 55 },
        { u"BARKOD"_s, u"BARKOD"_s, FieldType::String, 100, 100 },
        { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, FieldType::String, 250, 150 },
    };
    // The fields must exist before the grid is bound, because captions and widths are set by field
    // name further down.
    for (const auto& k : kolonlar)
        adoHizmetList.addField(k.alan, k.tur, k.boy);

    ui->setupUi(this);
    setObjectName(u"frmHizmetList"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    cbSecimOK = ui->cbSecimOK;
    cbSecimOK->setVisible(false);

    fnk_StokAramaKutulariKur(ui->cbara_alanlist, ui->cbara_AndOr);
    ui->btnAra->setIcon(QIcon::fromTheme(u"edit-find"_s, style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    ui->btnSecimUygula->setIcon(
        QIcon::fromTheme(u"dialog-ok-apply"_s, style()->standardIcon(QStyle::SP_DialogApplyButton)));
    ui->btnKapat->setIcon(QIcon::fromTheme(u"window-close"_s, style()->standardIcon(QStyle::SP_DialogCloseButton)));

    ui::DataGrid* grid = ui->grdHizmetList;
    grid->setDataSet(&adoHizmetList);
    for (const auto& k : kolonlar) {
        grid->setColumnCaption(k.alan, k.baslik);
        // STOKID has width 0, so it is hidden and gets no width; STOKADI has 230, so it is visible
        // at 230.
        grid->setColumnVisible(k.alan, k.genislik > 0);
        if (k.genislik > 0)
            grid->setColumnWidth(k.alan, k.genislik);
    }
    TFonk::CxDuzenleme(grid, itSaltOkunur);
    TFonk::fnk_CxGridSkin(grid, QString());

    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmHizmetList::fnk_AramaYap);
    connect(ui->EdtAraBul, &QLineEdit::returnPressed, this, &TfrmHizmetList::fnk_AramaYap);
    // Nobody reads a choice from the list: both only close it.
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::close);
}

TfrmHizmetList::~TfrmHizmetList() = default;

void TfrmHizmetList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    cbSecimOK->setChecked(false);
    // Set on every show because the instance outlives a change of the amount format in the
    // settings.
    for (const QString& alan : { u"ALISFIYAT1"_s, u"SATISFIYAT1"_s })
        ui->grdHizmetList->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    ui->EdtAraBul->setFocus();
    fnk_AramaYap();
}

bool TfrmHizmetList::fnk_AramaYap()
{
    QVariantList params;
    // Only index 1 passes false; index 0 and an empty choice (-1) both pass true. The call also
    // fills `params`, so it has to finish before the statement is opened.
    const QString sql = fnk_HizmetListSorgusu(
        ui->EdtAraBul->text(), fnk_IsaretliDegerler(ui->cbara_alanlist), ui->cbara_AndOr->currentIndex() != 1, params);
    return fnk_StokAramaAc(adoHizmetList, sql, params);
}
