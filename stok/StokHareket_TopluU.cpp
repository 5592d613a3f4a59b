// The bulk stock movement report, the window's own part: its form, its kinds and its settings;
// the rest is the bulk lists' shared window.
#include "stok/StokHareket_TopluU.h"

#include "core/ui/EkranKaydi.h"
#include "stok/StokTopluHareketKurallari.h"
#include "ui_StokHareket_TopluU.h"

using namespace Qt::Literals::StringLiterals;

TfrmStokHareket_Toplu& frmStokHareket_Toplu()
{
    static TfrmStokHareket_Toplu* instance = new TfrmStokHareket_Toplu;
    return *instance;
}

void fnk_StokHareketTopluKaydet(TEkranKaydi& k)
{
    k.frmStokHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmStokHareket_Toplu()); };
}

TfrmStokHareket_Toplu::TfrmStokHareket_Toplu(QWidget* parent)
    : TStokTopluPencere(parent)
    , ui(std::make_unique<Ui::TfrmStokHareket_Toplu>())
{
    ui->setupUi(this);
    setObjectName(u"frmStokHareket_Toplu"_s);
    setWindowTitle(u"Toplu Stok Hareketleri"_s);
    kur(fnk_StokTopluKontrolleri(*ui),
        { u"stokhareket-toplu1.ini"_s, u"stkhartoplu_hareket"_s, fnk_StokTopluSablonlari(),
            fnk_StokTopluGorunenKolonlar(u"STOKADI"_s, u"JNDP_DEPOADI"_s),
            // The joined warehouse name stands for the copy on the row.
            { u"DEPOADI"_s } });
}

TfrmStokHareket_Toplu::~TfrmStokHareket_Toplu() = default;

bool TfrmStokHareket_Toplu::ara()
{
    // The shared search and the two kinds this list may add.
    TStokTopluArama a;
    static_cast<TTopluStokArama&>(a) = aramaSecenekleri();
    a.faturaHareketleri = ui->cbFaturaHareketleri->isChecked();
    a.perakendeHareketleri = ui->cbPerakendeHareketleri->isChecked();
    return fnk_StokTopluAc(ADOStokHareket, a);
}
