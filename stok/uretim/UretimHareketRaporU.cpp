// The production movement report, the window's own part: its form, its statement, its columns and
// the router for a row; the rest, the currency box included, is the bulk lists' shared window.
#include "stok/uretim/UretimHareketRaporU.h"

#include "cari/HareketYonlendirici.h"
#include "core/ui/EkranKaydi.h"
#include "stok/uretim/UretimHareketRaporKurallari.h"
#include "ui_UretimHareketRaporU.h"

using namespace Qt::Literals::StringLiterals;

// Shows the stock movements written by production runs in the window shared by the bulk lists. The
// constructor hands this form's controls, columns and menu to kur(), and the base window calls
// back through two overrides: ara() opens the production search with the options read from the
// controls, and satiriDuzelt() sends a row's id to the movement router. The one instance is built
// on first use and never deleted.
TfrmUretimHareketRapor& frmUretimHareketRapor()
{
    static TfrmUretimHareketRapor* instance = new TfrmUretimHareketRapor;
    return *instance;
}

void fnk_UretimHareketRaporKaydet(TEkranKaydi& k)
{
    // A function is stored, not the window, so registering does not build the form.
    k.frmUretimHareketRapor.form = [] { return static_cast<QWidget*>(&frmUretimHareketRapor()); };
}

TfrmUretimHareketRapor::TfrmUretimHareketRapor(QWidget* parent)
    : TStokTopluPencere(parent)
    , ui(std::make_unique<Ui::TfrmUretimHareketRapor>())
{
    // Must come before the control list below, which copies pointers that exist only after this
    // call.
    ui->setupUi(this);
    setObjectName(u"frmUretimHareketRapor"_s);
    setWindowTitle(u"Üretim Giriş/Çıkışları"_s);
    // The members are filled by position: a nullptr stands for a control this form does not have,
    // and dropping one would shift the controls after it.
    TStokTopluKontroller k { ui->EdtAraBul, ui->btn_AramaBaslat, ui->cbara_alanlist, ui->cbara_AndOr, ui->RDIslemTuru,
        ui->CBFiltreKayitTarih, ui->EDTBaslaTarih, ui->EdtBitisTarih, nullptr, nullptr, nullptr, nullptr,
        ui->edt_SonucSayisi, ui->pgAramaSecenek, ui->pnlBaslik, ui->btnAramaYap, ui->btnDuzelt, nullptr,
        ui->btnDisaAktar, nullptr, ui->btnKapat, ui->DBGCxStokHareket, ui->lbox_parabirimlist };
    // Used twice in the column list, as the field name and as the title.
    const QString islemTuru = u"İŞLEM TÜRÜ"_s;
    kur(k,
        { u"uretim-hareket-rapor1.ini"_s, {}, {},
            { { u"TBLURETIMBASLIK_EVRAKNO"_s, u"ÜRETİM NO"_s, 70 }, { islemTuru, islemTuru, 95 },
                { u"TARIH"_s, u"TARİH"_s, 76 }, { u"STOKADI"_s, u"STOK ADI"_s, 130 },
                { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİKTAR"_s, 80 }, { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİKTAR"_s, 80 },
                { u"STOKBIRIM"_s, u"BİRİM"_s, 50 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 82 },
                { u"PARABIRIMID"_s, u"PB"_s, 36 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 90 },
                { u"DEPOADI"_s, u"DEPO ADI"_s, 80 } },
            // The row's warehouse stands for the joined copy.
            { u"JNDP_DEPOADI"_s },
            { { u"Kayıt Düzelt"_s, &TStokTopluPencere::btnDuzeltClick },
                { u"Stok Kart Güncelle"_s, &TStokTopluPencere::mnStokKartClick } },
            THareketBasligi::Uretim });
}

TfrmUretimHareketRapor::~TfrmUretimHareketRapor() = default;

bool TfrmUretimHareketRapor::ara()
{
    return fnk_UretimHareketAc(ADOStokHareket, aramaSecenekleri());
}

void TfrmUretimHareketRapor::satiriDuzelt(int hareketId)
{
    THareketYonlendirici::FNK_CariHarDUZELT(hareketId);
}
