// The invoice line list, the window's own part: its form, the currency box, its statement and
// its settings; the rest is the bulk lists' shared window.
#include "belge/fatura/FaturaStokHareketTopluU.h"

#include "belge/fatura/FaturaStokHareketKurallari.h"
#include "cari/ListeTemeli.h"
#include "core/ui/EkranKaydi.h"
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
    const QString islemTuru = u"İŞLEM TÜRÜ"_s;
    kur({ ui->EdtAraBul, ui->btn_AramaBaslat, ui->cbara_alanlist, ui->cbara_AndOr, ui->RDIslemTuru,
            ui->CBFiltreKayitTarih, ui->EDTBaslaTarih, ui->EdtBitisTarih, ui->EdtChKodu, ui->EdtChAdi, ui->btnCariSec,
            ui->btnCariTemizle, ui->edt_SonucSayisi, ui->pgAramaSecenek, ui->pnlBaslik, ui->btnAramaYap,
            ui->btnDuzelt, ui->btnKayitSil, ui->btnDisaAktar, ui->btnYazdir, ui->btnKapat, ui->DBGCxStokHareket },
        { u"fatura-stokhareket-toplu1.ini"_s, u"ftrstkhartoplu_hareket"_s, fnk_FaturaStokHareketSablonlari(),
            { { islemTuru, islemTuru, 95 }, { u"TARIH"_s, u"TARİH"_s, 76 }, { u"JNSTK_STOKADI"_s, u"STOK ADI"_s, 150 },
                { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s, 140 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 66 },
                { u"STOKBIRIM2"_s, u"BİRİM"_s, 50 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 82 },
                { u"PARABIRIMID"_s, u"PB"_s, 36 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 90 },
                { u"DEPOADI"_s, u"DEPO ADI"_s, 80 } },
            // The card's name and the row's warehouse stand for the other copy of each.
            { u"STOKADI"_s, u"JNDP_DEPOADI"_s } });
}

TfrmFaturaStokHareket::~TfrmFaturaStokHareket() = default;

TTopluStokArama TfrmFaturaStokHareket::aramaSecenekleri() const
{
    TTopluStokArama a = ortakArama();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    return a;
}

bool TfrmFaturaStokHareket::ara()
{
    return fnk_FaturaStokHareketAc(ADOStokHareket, aramaSecenekleri());
}

void TfrmFaturaStokHareket::ilkGosterimde()
{
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
}
