// The collection and payment form's entry points at their defaults: see KasaOdemeGiris.h.
#include "cari/kasa/KasaOdemeGiris.h"

#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ui/EkranKaydi.h"

TKasaOdemeGirisleri::TKasaOdemeGirisleri()
{
    // Every screen that opens the form comes here: a cash box's row needs the cash area, a bank
    // account's or card terminal's the bank area; refused, nothing opens.
    fnk_KBOdeme = [](int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu, tfFormAcIT mod) {
        if (!EkranKaydi().frmKasaBankaOdeme.izinli(vKasaBankaID, vHareketID, vCariID, vOdemeKodu, mod))
            return tfCariHarInfo {};
        return frmKasaBankaOdeme().fnk_KBOdeme(vKasaBankaID, vHareketID, vCariID, vOdemeKodu, mod);
    };
    fnk_KBDekontYazdir = [](int vKasaBankaID, int vHareketID, int vCariID, int vOdemeKodu) {
        frmKasaBankaOdeme().fnk_KBDekontYazdir(vKasaBankaID, vHareketID, vCariID, vOdemeKodu);
    };
    // Works on the shared connection alone: callers may delete before the form ever showed.
    fnk_KBankHarSIL = [](int vCariHareketID) { return fnk_KBankHarSILKurali(vCariHareketID); };
}

TKasaOdemeGirisleri& KasaOdemeGirisleri()
{
    static TKasaOdemeGirisleri g;
    return g;
}
