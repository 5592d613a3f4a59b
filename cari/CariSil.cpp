// Deleting an account card: the live journal rows decide between a soft delete and retiring the
// card. Both statements bind every value; a card that is not there asks nothing and changes
// nothing.
#include "cari/CariSil.h"

#include "core/DegisiklikBildirimi.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

int fnk_CariSIL(int iCariID)
{
    const SqlSonuc sayim = TFonkDB::fnk_ExecSQLf(u"SELECT (Select Count(*) from "_s + AktifTabloOnEki
            + u"CARIHAREKET tblCh Where tblCh.CARIID=? and SILINDI=False) as recCount_Char From "_s + AktifTabloOnEki
            + u"ChKart Where CARIID=?"_s,
        { iCariID, iCariID });
    if (!sayim.ok || sayim.isEmpty())
        return 0;

    if (sayim.value(0, u"recCount_Char"_s).toInt() == 0) {
        if (!onayVerildi(
                Dialogs::fnk_MesajKutusu(u"CARİ HESAP KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s,
                    DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
            return 0;
        TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                + u"CHKart SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? Where CARIID=?"_s,
            { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), iCariID });
        DegisiklikBildirimi().bildir();
        return 0;
    }

    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"MEVCUT HAREKET KAYITLARI VAR  .\rCAri Eski Cari Hesap olarak ayarlancak. \rDevam etmek ister misiniz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return 0;
    TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET ESKICARI=True Where CARIID=?"_s, { iCariID });
    DegisiklikBildirimi().bildir();
    return 0;
}
