/*
 * Lets the user pick one of the companies not marked deleted. fnk_SirketSec loads the list and
 * runs the window modally; the chosen company is simply the dataset's current row, which the two
 * accessors at the end read afterwards, since nothing here closes the dataset.
 */
#include "core/ui/SirketSecU.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/FonkU.h"
#include "platform/ui/DataGrid.h"
#include "ui_SirketSecU.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

TfrmSirketSec& frmSirketSec()
{
    static TfrmSirketSec* instance = new TfrmSirketSec;
    return *instance;
}

TfrmSirketSec::TfrmSirketSec(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSirketSec>())
{
    AdoSirket.addField(u"SirketID"_s, db::FieldType::AutoInc);
    AdoSirket.addField(u"SirketAdi"_s, db::FieldType::String, 250);
    AdoSirket.addField(u"Sehir1"_s, db::FieldType::String, 70);

    ui->setupUi(this);
    ui::DataGrid* grid = ui->grdSirket;
    grid->setDataSet(&AdoSirket);
    grid->setColumnVisible(u"SirketID"_s, false);
    grid->setColumnCaption(u"SirketAdi"_s, u"Şirket Adı"_s);
    grid->setColumnCaption(u"Sehir1"_s, u"Şehir"_s);
    grid->setColumnWidth(u"SirketAdi"_s, 260);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(grid, itSaltOkunur);

    // Button and double click both accept without looking at the row; fnk_SirketSec checks
    // afterwards that there is one.
    connect(ui->btnSecimYap, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, &QDialog::accept);
}

TfrmSirketSec::~TfrmSirketSec() = default;

bool TfrmSirketSec::fnk_SirketleriYukle()
{
    AdoSirket.setConnection(nullptr);
    AdoSirket.clearSql();
    AdoSirket.addSql(u"Select "_s + fnk_SQLAlanListesi(AdoSirket, QString()) + u"  FROM "_s + SistemTabloOnEki
        + u"SIRKETKARTI "_s + u"Where SILINDI=False"_s);
    return TFonkDB::fnk_tblOPEN(AdoSirket);
}

bool TfrmSirketSec::fnk_SirketSec(bool)
{
    // The load comes first, so a call while the window is open reloads its list and then returns
    // false rather than starting a second exec().
    if (!fnk_SirketleriYukle() || AdoSirket.isEmpty() || isVisible())
        return false;
    return exec() == QDialog::Accepted && !AdoSirket.isEmpty();
}

int TfrmSirketSec::AdoSirketSirketID() const
{
    // 0 stands for no company: the list is not open, or it is empty.
    return AdoSirket.active() && !AdoSirket.isEmpty() ? AdoSirket.fieldByName(u"SirketID"_s)->asInteger() : 0;
}

QString TfrmSirketSec::AdoSirketSirketAdi() const
{
    return AdoSirket.active() && !AdoSirket.isEmpty() ? AdoSirket.fieldByName(u"SirketAdi"_s)->asString() : QString();
}
