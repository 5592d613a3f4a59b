// The numbering helpers of TFonk: the active company's counters on the shared connection,
// dated by today's calendar. Errors reach the caller as db::DbError.
#include "core/ui/FonkU.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/OtoKod.h"

using namespace Qt::Literals::StringLiterals;

QString TFonk::fnk_OtoKodVer(const QString& kod_adi, bool Kaydet)
{
    db::Connection* conn = DBConnInfo.AdoConn ? DBConnInfo.AdoConn : frmData().Bagla_AdoMainConnect();
    if (!conn)
        throw db::DbError(fnk_SayacHatasi(kod_adi, u"veri tabanına bağlı değil."_s));
    return OtoKod(*conn, AktifTabloOnEki + u"Kodlar"_s).fnk_OtoKodVer(kod_adi, Kaydet);
}

QString TFonk::fnk_OneSifirKoy(int SayiINT, int HaneSayisi) { return ::fnk_OneSifirKoy(SayiINT, HaneSayisi); }
