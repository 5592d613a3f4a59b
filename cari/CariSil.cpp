// Deleting an account or personnel card: the live journal rows decide between a soft delete and
// retiring the card. Both statements bind every value; a card that is not there asks nothing and
// changes nothing.
#include "cari/CariSil.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

// The card's kind and its live journal rows; `ok` false when the card is missing or the read failed.
struct TKartSayimi {
    bool ok = false;
    bool personel = false;
    int canliSatir = 0;
};

TKartSayimi say(int cariId)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT (Select Count(*) from "_s + AktifTabloOnEki
            + u"CARIHAREKET tblCh Where tblCh.CARIID=? and SILINDI=False) as recCount_Char, CARIHESAPTURID From "_s
            + AktifTabloOnEki + u"ChKart Where CARIID=?"_s,
        { cariId, cariId });
    if (!r.ok || r.isEmpty())
        return {};
    return { true, r.value(0, u"CARIHESAPTURID"_s).toInt() == 1, r.value(0, u"recCount_Char"_s).toInt() };
}

} // namespace

int fnk_CariSIL(int iCariID)
{
    const TKartSayimi sayim = say(iCariID);
    if (!sayim.ok)
        return 0;
    // A personnel card (kind 1) is named as one in both questions. Its screens are the personnel
    // and cashier lists; an account card is the accounts area's, whichever screen offers it.
    const bool personel = sayim.personel;
    if (!personel && !EkranKaydi().frmCariEkleDuzelt.izinli(iCariID, faitDuzelt))
        return 0;

    const bool sil = sayim.canliSatir == 0;
    if (sil) {
        if (!onayVerildi(Dialogs::fnk_MesajKutusu(
                (personel ? u"PERSONEL KARTINI SİLMEK ÜZERESİNİZ  ."_s : u"CARİ HESAP KARTINI SİLMEK ÜZERESİNİZ  ."_s)
                    + u"\rDevam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
            return 0;
    } else if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"MEVCUT HAREKET KAYITLARI VAR  .\r"_s
                       + (personel ? u"Personel Eski Hesap olarak ayarlancak. "_s
                                   : u"CAri Eski Cari Hesap olarak ayarlancak. "_s)
                       + u"\rDevam etmek ister misiniz?"_s,
                   DlgType::Warning, { u"Evet"_s, u"Hayır"_s }))) {
        return 0;
    }

    // Counted again with the write in one transaction: a row saved from another workstation while
    // the question was open keeps the card from being deleted under it.
    bool hareketGeldi = false;
    fnk_TekIslemde([&] {
        const TKartSayimi simdi = say(iCariID);
        if (!simdi.ok)
            return false;
        if (sil && simdi.canliSatir > 0) {
            hareketGeldi = true;
            return false;
        }
        if (sil)
            return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                    + u"CHKart SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? Where CARIID=?"_s,
                { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), iCariID })
                .ok;
        return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET ESKICARI=True Where CARIID=?"_s,
            { iCariID })
            .ok;
    });
    if (hareketGeldi)
        Dialogs::message(u"Bu arada karta hareket kaydedildi; kart silinmedi. Tekrar deneyin."_s);
    return 0;
}
