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
    const QString islemTuru = u"İŞLEM TÜRÜ"_s;
    kur({ ui->EdtAraBul, ui->btn_AramaBaslat, ui->cbara_alanlist, ui->cbara_AndOr, ui->RDIslemTuru,
            ui->CBFiltreKayitTarih, ui->EDTBaslaTarih, ui->EdtBitisTarih, ui->EdtChKodu, ui->EdtChAdi, ui->btnCariSec,
            ui->btnCariTemizle, ui->edt_SonucSayisi, ui->pgAramaSecenek, ui->pnlBaslik, ui->btnAramaYap,
            ui->btnDuzelt, ui->btnKayitSil, ui->btnDisaAktar, ui->btnYazdir, ui->btnKapat, ui->DBGCxStokHareket },
        { u"stokhareket-toplu1.ini"_s, u"stkhartoplu_hareket"_s, fnk_StokTopluSablonlari(),
            { { islemTuru, islemTuru, 95 }, { u"TARIH"_s, u"TARİH"_s, 76 }, { u"STOKADI"_s, u"STOK ADI"_s, 150 },
                { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN/ADI"_s, 140 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 66 },
                { u"STOKBIRIM2"_s, u"BİRİM"_s, 50 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 82 },
                { u"PARABIRIMID"_s, u"PB"_s, 36 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 90 },
                { u"JNDP_DEPOADI"_s, u"DEPO ADI"_s, 80 } },
            // The joined warehouse name stands for the copy on the row.
            { u"DEPOADI"_s } });
}

TfrmStokHareket_Toplu::~TfrmStokHareket_Toplu() = default;

TStokTopluArama TfrmStokHareket_Toplu::aramaSecenekleri() const
{
    TStokTopluArama a;
    static_cast<TTopluStokArama&>(a) = ortakArama();
    a.faturaHareketleri = ui->cbFaturaHareketleri->isChecked();
    a.perakendeHareketleri = ui->cbPerakendeHareketleri->isChecked();
    return a;
}

bool TfrmStokHareket_Toplu::ara()
{
    return fnk_StokTopluAc(ADOStokHareket, aramaSecenekleri());
}
