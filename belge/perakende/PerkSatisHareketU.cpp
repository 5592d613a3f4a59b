// The retail line list, the window's own part: its form, the currency box, its statement, its
// operation words, the cashier picker and the receipt it opens; the rest is the bulk lists'
// shared window.
#include "belge/perakende/PerkSatisHareketU.h"

#include "belge/perakende/PerkListeKurallari.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ListeTemeli.h"
#include "ui_PerkSatisHareketU.h"

using namespace Qt::Literals::StringLiterals;

TfrmPerkSatisHareket_Toplu& frmPerkSatisHareket_Toplu()
{
    static TfrmPerkSatisHareket_Toplu* instance = new TfrmPerkSatisHareket_Toplu;
    return *instance;
}

void fnk_PerkSatisHareketKaydet(TEkranKaydi& k)
{
    k.frmPerkSatisHareket_Toplu.form = [] { return static_cast<QWidget*>(&frmPerkSatisHareket_Toplu()); };
}

TfrmPerkSatisHareket_Toplu::TfrmPerkSatisHareket_Toplu(QWidget* parent)
    : TStokTopluPencere(parent)
    , ui(std::make_unique<Ui::TfrmPerkSatisHareket_Toplu>())
{
    ui->setupUi(this);
    setObjectName(u"frmPerkSatisHareket_Toplu"_s);
    setWindowTitle(u"Perk Satış Kalemleri"_s);
    const TStokTopluKontroller k { ui->EdtAraBul, ui->btn_AramaBaslat, ui->cbara_alanlist, ui->cbara_AndOr,
        ui->RDIslemTuru, ui->CBFiltreKayitTarih, ui->EDTBaslaTarih, ui->EdtBitisTarih, ui->EdtChKodu, ui->EdtChAdi,
        ui->btnCariSec, ui->btnCariTemizle, ui->edt_SonucSayisi, ui->pgAramaSecenek, ui->pnlBaslik, ui->btnAramaYap,
        ui->btnDuzelt, nullptr, ui->btnDisaAktar, nullptr, ui->btnKapat, ui->DBGCxStokHareket, ui->lbox_parabirimlist };
    QList<TGridKolonu> kolonlar = fnk_StokTopluGorunenKolonlar(u"JNSTK_STOKADI"_s, u"DEPOADI"_s);
    kolonlar.insert(1, { u"TBLFATBASLIK_EVRAKNO"_s, u"FİŞ NO"_s, 90 });
    TStokTopluAyarlari ayarlar { {}, {}, {}, kolonlar,
        // The card's name and the row's warehouse stand for the other copy of each.
        { u"STOKADI"_s, u"JNDP_DEPOADI"_s },
        { { u"Stok Hareket Düzelt"_s, &TStokTopluPencere::btnDuzeltClick },
            { u"Stok Kart Güncelle"_s, &TStokTopluPencere::mnStokKartClick } },
        THareketBasligi::Fatura, fnk_PerkSatisHareketIslemTurleri(),
        [](int islemKodu) { return fnk_PerkIslemTuru(islemKodu); }, fnk_SecilenPersonelleriEkle };
    kur(k, std::move(ayarlar));
}

TfrmPerkSatisHareket_Toplu::~TfrmPerkSatisHareket_Toplu() = default;

bool TfrmPerkSatisHareket_Toplu::ara()
{
    return fnk_PerkSatisHareketAc(ADOStokHareket, aramaSecenekleri());
}

void TfrmPerkSatisHareket_Toplu::satiriDuzelt(int)
{
    const int satisId = fnk_SatirDegeri(ADOStokHareket, u"FATURAID"_s);
    if (satisId <= 0 || !EkranKaydi().frmPerkSatis.izinli(satisId))
        return;
    HareketEditorleri().frmPerkSatis(satisId);
}
