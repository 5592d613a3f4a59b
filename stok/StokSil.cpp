// Deleting or retiring a stock card: the card's live journal rows decide, each after its own
// question. Every value is bound; a card that is not there asks nothing.
#include "stok/StokSil.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

int fnk_StokSIL(int stokId)
{
    if (stokId <= 0)
        return 0;
    const QString p = AktifTabloOnEki;
    const SqlSonuc sayim = TFonkDB::fnk_ExecSQLf(u"SELECT (Select Count(*) from "_s + p
            + u"CARIHAREKET tblCh Where tblCh.STOKID=tblSK.STOKID and tblCh.SILINDI=False) as recCount_Char From "_s + p
            + u"StokKart tblSK Where tblSK.STOKID=?"_s,
        { stokId });
    if (!sayim.ok || sayim.isEmpty())
        return 0;

    if (sayim.value(0, u"recCount_Char"_s).toInt() == 0) {
        if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"STOK KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
            return 0;
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
            u"UPDATE "_s + p + u"StokKart SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? Where STOKID=?"_s,
            { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), stokId });
        return r.ok ? stokId : 0;
    }

    // A card with rows keeps them pointing at it: it is only retired.
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"MEVCUT STOK HAREKET KAYITLARI VAR  .\rEski Stok olarak ayarlancak. \rDevam etmek ister misiniz?"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return 0;
    const SqlSonuc r
        = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + p + u"StokKart SET ESKISTOK=True Where STOKID=?"_s, { stokId });
    return r.ok ? stokId : 0;
}
