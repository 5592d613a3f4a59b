// Deleting an account or personnel card: the live journal rows decide between a soft delete and
// retiring the card. Both statements bind every value; a card that is not there asks nothing and
// changes nothing.
#include "cari/CariSil.h"

#include "cari/TekIslem.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

int fnk_CariSIL(int iCariID)
{
    const SqlSonuc sayim = TFonkDB::fnk_ExecSQLf(u"SELECT (Select Count(*) from "_s + AktifTabloOnEki
            + u"CARIHAREKET tblCh Where tblCh.CARIID=? and SILINDI=False) as recCount_Char, CARIHESAPTURID From "_s
            + AktifTabloOnEki + u"ChKart Where CARIID=?"_s,
        { iCariID, iCariID });
    if (!sayim.ok || sayim.isEmpty())
        return 0;
    // A personnel card (kind 1) is named as one in both questions. Its screens are the personnel
    // and cashier lists; an account card is the accounts area's, whichever screen offers it.
    const bool personel = sayim.value(0, u"CARIHESAPTURID"_s).toInt() == 1;
    if (!personel && !EkranKaydi().frmCariEkleDuzelt.izinli(iCariID, faitDuzelt))
        return 0;
    const auto yaz = [](const QString& sql, const QVariantList& params) {
        fnk_TekIslemde([&] { return TFonkDB::fnk_ExecSQLf(sql, params).ok; });
    };

    if (sayim.value(0, u"recCount_Char"_s).toInt() == 0) {
        if (!onayVerildi(Dialogs::fnk_MesajKutusu(
                (personel ? u"PERSONEL KARTINI SİLMEK ÜZERESİNİZ  ."_s : u"CARİ HESAP KARTINI SİLMEK ÜZERESİNİZ  ."_s)
                    + u"\rDevam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
            return 0;
        yaz(u"UPDATE "_s + AktifTabloOnEki
                + u"CHKart SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? Where CARIID=?"_s,
            { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), iCariID });
        return 0;
    }

    if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"MEVCUT HAREKET KAYITLARI VAR  .\r"_s
                + (personel ? u"Personel Eski Hesap olarak ayarlancak. "_s
                            : u"CAri Eski Cari Hesap olarak ayarlancak. "_s)
                + u"\rDevam etmek ister misiniz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return 0;
    yaz(u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET ESKICARI=True Where CARIID=?"_s, { iCariID });
    return 0;
}
