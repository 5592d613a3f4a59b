// The pick list of additional tax kinds: see VergiListU.h.
#include "belge/fatura/VergiListU.h"

#include "belge/fatura/EkVergiKurallari.h"
#include "core/data/FonkDB.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "ui_VergiListU.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Lets the user pick one row of a list and tells the caller whether a pick was made. fnkVergiSec
// reads the rows into adoVergiList, sets up the grid and hands control to the modal show; the two
// button handlers run during that show, leave the outcome in m_sonuc and close the dialog. The
// dataset is not closed afterwards, so a caller that got 1 can read the chosen row from it.
TfrmVergiList& frmVergiList()
{
    // Made without a parent and not deleted here, so the returned reference does not depend on
    // another window's lifetime.
    static TfrmVergiList* instance = new TfrmVergiList;
    return *instance;
}

TfrmVergiList::TfrmVergiList(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmVergiList>())
{
    ui->setupUi(this);
    setObjectName(u"frmVergiList"_s);
    ui::DataGrid* g = ui->grdVergiList;
    g->setDataSet(&adoVergiList);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    connect(ui->btnSecimUygula, &QPushButton::clicked, this, &TfrmVergiList::btnSecimUygulaClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmVergiList::btnKapatClick);
}

TfrmVergiList::~TfrmVergiList() = default;

int TfrmVergiList::fnkVergiSec()
{
    // The instance is reused, so the last outcome is cleared first; a window closed without either
    // button then gives 0.
    m_sonuc = 0;
    try {
        TFonkDB::fnk_rsDataSQL(adoVergiList, fnk_EkVergiListesiSorgusu());
    } catch (...) {
        // The error is shown here and the method returns before the modal show, so no empty list
        // appears.
        ui::reportCurrentException();
        return 0;
    }
    // The columns exist once the list was read.
    fnk_GridKolonlariniKur(ui->grdVergiList,
        { { u"KODU"_s, u"kodu"_s, 90 }, { u"ADI"_s, u"vergi Adı"_s, 220 }, { u"VERGIORAN1"_s, u"Oran %"_s, 70 },
            { u"ACIKLAMA"_s, u"ek Açıklama"_s, 200 } });
    TFonk::CxDuzenleme(ui->grdVergiList, itSaltOkunur);
    fnk_ModalGoster(*this, pencereGoster);
    return m_sonuc;
}

void TfrmVergiList::btnSecimUygulaClick()
{
    // An empty list has nothing to apply.
    if (!adoVergiList.active() || adoVergiList.isEmpty())
        return;
    m_sonuc = 1;
    close();
}

void TfrmVergiList::btnKapatClick()
{
    m_sonuc = 0;
    close();
}
