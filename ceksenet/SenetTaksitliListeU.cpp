// The instalment group list's wiring: see SenetTaksitliListeU.h.
#include "ceksenet/SenetTaksitliListeU.h"

#include "cari/CariKartKurallari.h"
#include "ceksenet/SenetTaksitKurallari.h"
#include "ceksenet/SenetTaksitliEkleU.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_SenetTaksitliListeU.h"

#include <QCursor>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

// Shows the notes of one instalment group beneath their account's panel and prints them in one of
// two layouts. The constructor ties the grid and the report data to the two datasets once; each
// opening then only refills those datasets. fnk_Hazirla runs the refusal, the card and the rows in
// that order, and the modal show follows only when all of them succeed.
TfrmSenetTaksitliListe& frmSenetTaksitliListe()
{
    static TfrmSenetTaksitliListe* instance = new TfrmSenetTaksitliListe;
    return *instance;
}

TfrmSenetTaksitliListe::TfrmSenetTaksitliListe(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSenetTaksitliListe>())
{
    // The computed columns must be declared while the dataset is closed, and before the grid below
    // names HSBTaksitAyTXT as one of its columns.
    fnk_TaksitListeAlanlariKur(adoTaksitList);
    fnk_CariKartAlanlariKur(adoCari);
    ui->setupUi(this);
    setObjectName(u"frmSenetTaksitliListe"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));

    m_popYazdir = new QMenu(this);
    m_popYazdir->setObjectName(u"popYazdir"_s);
    connect(m_popYazdir->addAction(u"Taksitli Senet Listesi 1"_s), &QAction::triggered, this, [this] { fnk_Yazdir(0); });
    connect(m_popYazdir->addAction(u"Taksitli Senet Listesi 2"_s), &QAction::triggered, this, [this] { fnk_Yazdir(1); });
    // The menu opens where the mouse is.
    connect(ui->btnYazdir, &QToolButton::clicked, this, [this] { m_popYazdir->popup(QCursor::pos()); });

    ui::DataGrid* g = ui->grdTaksit;
    g->setDataSet(&adoTaksitList);
    fnk_GridKolonlariniKur(g,
        { { u"EVRAKNO"_s, u"EVRAK NO"_s, 110 }, { u"TARIH"_s, u"TARİH"_s, 90 }, { u"VADETARIHI"_s, u"VADE T."_s, 90 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 260 }, { u"TUTAR"_s, u"TUTAR"_s, 120 },
            { u"HSBTaksitAyTXT"_s, u"AY"_s, 90 } });
    g->setFooterVisible(true);
    g->setFooterSummary(u"TUTAR"_s, ui::FooterSummary::Sum);

    // The reports get the addresses of member datasets, which stay valid across openings because
    // the single window is kept.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"SenetTaksitList"_s, &adoTaksitList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"SenetTaksitList_CariBilgi"_s, &adoCari);
}

TfrmSenetTaksitliListe::~TfrmSenetTaksitliListe() = default;

ui::DataGrid* TfrmSenetTaksitliListe::grid() const
{
    return ui->grdTaksit;
}

bool TfrmSenetTaksitliListe::fnk_Hazirla(int TaksitTakipID, int CariID, int SenetTaksitListeIslem)
{
    // A group of 0, for example, stops here with its message, before either dataset is touched.
    const QString red = fnk_TaksitListesiRed(TaksitTakipID);
    if (!red.isEmpty()) {
        Dialogs::message(red);
        return false;
    }
    fnk_CariBul(adoCari, CariID);
    // Filled before the check, so a missing card clears the labels of the account shown last.
    fnk_TaksitCariPaneli(adoCari, ui->lblUnvan, ui->lblAdres, ui->lblSehir, ui->lblTelefon);
    if (!adoCari.active() || adoCari.isEmpty())
        return false;
    // False means the statement failed; a group without live notes still opens, with an empty
    // grid.
    if (!fnk_TaksitListesiAc(adoTaksitList, TaksitTakipID, CariID))
        return false;
    ui::DataGrid* g = ui->grdTaksit;
    // Notes are changed only in their entry form: the list stays read-only whatever the caller asks.
    (void)SenetTaksitListeIslem;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    // Read at each opening rather than in the constructor, so a changed amount format reaches the
    // kept window. The footer sum is set again because the constructor gave it no format.
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    g->setColumnDisplayFormat(u"TUTAR"_s, tutar);
    g->setFooterSummary(u"TUTAR"_s, ui::FooterSummary::Sum, tutar);
    return true;
}

int TfrmSenetTaksitliListe::fnkSenetTaksitListeForm(int TaksitTakipID, int CariID, int SenetTaksitListeIslem)
{
    if (fnk_Hazirla(TaksitTakipID, CariID, SenetTaksitListeIslem))
        fnk_ModalGoster(*this, pencereGoster);
    return 0;
}

void TfrmSenetTaksitliListe::fnk_Yazdir(int sira)
{
    // Any value other than 0 selects the second layout.
    fnk_ListeYazdir(this, { ui->grdTaksit },
        sira == 0 ? u"ceksenet\\senet-taksitli-liste1.fr3"_s : u"ceksenet\\senet-taksitli-liste2.fr3"_s, {});
}
