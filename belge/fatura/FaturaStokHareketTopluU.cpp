// The invoice line list, the window's own part: its form, the currency box, its statement and
// its settings; the rest is the bulk lists' shared window.
#include "belge/fatura/FaturaStokHareketTopluU.h"

#include "belge/fatura/FaturaStokHareketKurallari.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ListeTemeli.h"
#include "ui_FaturaStokHareketTopluU.h"

using namespace Qt::Literals::StringLiterals;

TfrmFaturaStokHareket& frmFaturaStokHareket()
{
    static TfrmFaturaStokHareket* instance = new TfrmFaturaStokHareket;
    return *instance;
}

void fnk_FaturaStokHareketKaydet(TEkranKaydi& k)
{
    k.frmFaturaStokHareket.form = [] { return static_cast<QWidget*>(&frmFaturaStokHareket()); };
}

TfrmFaturaStokHareket::TfrmFaturaStokHareket(QWidget* parent)
    : TStokTopluPencere(parent)
    , ui(std::make_unique<Ui::TfrmFaturaStokHareket>())
{
    ui->setupUi(this);
    setObjectName(u"frmFaturaStokHareket"_s);
    setWindowTitle(u"Fatura Stok Hareketleri"_s);
    TStokTopluKontroller k = fnk_StokTopluKontrolleri(*ui);
    k.lbox_parabirimlist = ui->lbox_parabirimlist;
    kur(k,
        { u"fatura-stokhareket-toplu1.ini"_s, u"ftrstkhartoplu_hareket"_s, fnk_FaturaStokHareketSablonlari(),
            fnk_StokTopluGorunenKolonlar(u"JNSTK_STOKADI"_s, u"DEPOADI"_s),
            // The card's name and the row's warehouse stand for the other copy of each.
            { u"STOKADI"_s, u"JNDP_DEPOADI"_s } });
}

TfrmFaturaStokHareket::~TfrmFaturaStokHareket() = default;

bool TfrmFaturaStokHareket::ara()
{
    return fnk_FaturaStokHareketAc(ADOStokHareket, aramaSecenekleri());
}
