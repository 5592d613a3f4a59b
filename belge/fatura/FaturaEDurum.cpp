// The invoice's e-document tab: the lock of a sent document and the status update, stored at
// once (see FaturaBaslikKurallari.h).
#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

bool fnk_FaturaKilitli(const db::RowSet& baslik)
{
    if (!baslik.active() || (baslik.isEmpty() && baslik.state() == db::RowSet::State::Browse))
        return false;
    return baslik.fieldByName(u"EFATURA_AKTIF"_s)->asBoolean()
        && fnk_CtrlEFaturaDurum(baslik.fieldByName(u"EFTR_DURUM_YAP"_s)->asString());
}

bool fnk_FaturaEDurumGuncelle(db::RowSet& baslik)
{
    if (!baslik.active() || baslik.state() == db::RowSet::State::Insert || baslik.isEmpty())
        return false;
    const int id = baslik.fieldByName(u"FATURAID"_s)->asInteger();
    if (id <= 0)
        return false;
    // A send of unknown outcome is settled as the send dialog does: flag and number with the status.
    if (baslik.fieldByName(u"EFTR_DURUM_CODE"_s)->asString() == kEBelgeSonucBilinmiyor) {
        EDonusumGirisleri().fnk_eDurumUpdate(baslik.fieldByName(u"EFATURA_ETTN"_s)->asString());
        return true;
    }
    const ttFaturaStatus st
        = EDonusumGirisleri().fnkFaturaStatu(QString(), baslik.fieldByName(u"EFATURA_ETTN"_s)->asString());
    if (st.tt_Error)
        return false;
    const ttStatuText t = EDonusumGirisleri().fnk_EFaturaDurumTXT(st.tt_STATUS);
    if (t.dt_DurumKodu.size() < 2 || t.dt_yap.size() < 2)
        return false;
    return fnk_BelgeEDurumSakla(baslik, AktifTabloOnEki + u"FaturaBASLIK"_s, u"FATURAID"_s, t);
}

bool fnk_BelgeEDurumSakla(db::RowSet& baslik, const QString& tablo, const QString& anahtar, const ttStatuText& t)
{
    const int id = baslik.fieldByName(anahtar)->asInteger();
    auto yaz = [&] {
        baslik.fieldByName(u"EFTR_DURUM_CODE"_s)->setValue(t.dt_DurumKodu);
        baslik.fieldByName(u"EFTR_DURUM_YAP"_s)->setValue(t.dt_yap);
        baslik.fieldByName(u"EFTR_DURUMACIKLAMA"_s)->setValue(t.dt_Aciklama);
    };
    if (baslik.state() == db::RowSet::State::Browse) {
        // Only the three columns are assigned, so the store writes nothing else.
        const bool tamam = fnk_TekIslemde([&] {
            baslik.edit();
            yaz();
            return baslik.post();
        });
        if (!tamam && baslik.state() != db::RowSet::State::Browse)
            baslik.cancel();
        return tamam;
    }
    // Other edits are pending: they wait for "KAYDET", the status is stored now.
    const bool tamam = fnk_TekIslemde([&] {
        return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + tablo
                + u" SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=?, EFTR_DURUMACIKLAMA=? WHERE "_s + anahtar + u"=?"_s,
            { t.dt_DurumKodu, t.dt_yap, t.dt_Aciklama, id })
            .ok;
    });
    if (tamam)
        yaz();
    return tamam;
}
