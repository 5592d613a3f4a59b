/*
 * Reads the person and customer cards for the agenda's editor and puts the chosen ones back into
 * the event. Loading takes the ids and titles stored in the event and refreshes them from the
 * session's ChKart table; saving looks the titles up once more before writing them. A database
 * error comes back as false with its text in hata.
 */
#include "servis/AjandaKartlari.h"

#include "core/AjandaSatiri.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The enum's number is the value stored in the column, so renumbering TAjandaKartTuru would select
// other cards.
QString kosulAjandaKartlari(TAjandaKartTuru tur)
{
    return u"CARIHesapTurID=%1"_s.arg(int(tur));
}

// The query must give the id first and the title second. Rows are appended as they are read, so
// after an error out may hold part of them.
bool okuAjandaKartlari(const QString& sql, const QVariantList& params, std::vector<TAjandaKarti>& out, QString& hata)
{
    try {
        db::Dataset q;
        TFonkDB::fnk_rsDataSQL(q, sql, params);
        for (q.first(); !q.eof(); q.next())
            out.push_back({ q.field(0)->asInteger(), q.field(1)->asString() });
        return true;
    } catch (const db::DbError& e) {
        hata = e.message();
        return false;
    }
}

// The card of a kind by id, deleted ones too: an event keeps showing the person it was made for.
bool kartAjandaKartlari(TAjandaKartTuru tur, int id, std::optional<TAjandaKarti>& out, QString& hata)
{
    std::vector<TAjandaKarti> k;
    if (!okuAjandaKartlari(u"Select Top 1 CARIID,Unvan From "_s + AktifTabloOnEki + u"ChKart WHERE  (CARIID>0 and "_s
                + kosulAjandaKartlari(tur) + u" ) and CARIID=? "_s,
            { id }, k, hata))
        return false;
    // No such card is an answer, not a failure: out is empty and the result is true.
    out = k.empty() ? std::nullopt : std::optional(k.front());
    return true;
}

// The card an event shows: its stored one (kept as stored when the card is gone), or for a new
// event the first live card. Untouched when the cards cannot be read.
bool gosterilenAjandaKartlari(TAjandaKartTuru tur, std::optional<TAjandaKarti>& kart, QString& hata)
{
    std::vector<TAjandaKarti> k;
    if (kart) {
        std::optional<TAjandaKarti> bulunan;
        if (!kartAjandaKartlari(tur, kart->id, bulunan, hata))
            return false;
        // A renamed card shows its present title; one no longer in the table keeps the id and
        // title stored in the event.
        if (bulunan)
            kart = bulunan;
        return true;
    }
    if (!okuAjandaKartlari(u"Select Top 1 CARIID,Unvan From "_s + AktifTabloOnEki
                + u"ChKart WHERE (CARIID>0 and SILINDI=False and "_s + kosulAjandaKartlari(tur)
                + u" ) ORDER BY CARIID"_s,
            {}, k, hata))
        return false;
    // With no live card at all the event stays without one, and that is still a success.
    if (!k.empty())
        kart = k.front();
    return true;
}

std::optional<TAjandaKarti> kayitliAjandaKartlari(
    const takvim::Olay& olay, const QString& idAlani, const QString& adAlani)
{
    // A missing or non-numeric field converts to 0, which stands for no card.
    const int id = olay.ozelAlan(idAlani).toInt();
    return id ? std::optional(TAjandaKarti { id, olay.ozelAlan(adAlani).toString() }) : std::nullopt;
}

// The card to store, with its title as it stands now.
bool guncelAjandaKartlari(
    TAjandaKartTuru tur, const std::optional<TAjandaKarti>& secilen, TAjandaKarti& out, QString& hata)
{
    // No choice becomes id 0 with an empty title and needs no query. Otherwise the chosen card
    // stands unless the table has a newer title for it.
    out = secilen.value_or(TAjandaKarti {});
    if (out.id == 0)
        return true;
    std::optional<TAjandaKarti> kart;
    if (!kartAjandaKartlari(tur, out.id, kart, hata))
        return false;
    if (kart)
        out = *kart;
    return true;
}

} // namespace

bool fnk_AjandaCanliKartlari(TAjandaKartTuru tur, std::vector<TAjandaKarti>& out, QString& hata)
{
    // Cleared first because the reader appends; a box opened twice would otherwise list its cards
    // twice.
    out.clear();
    return okuAjandaKartlari(u"Select CARIID,Unvan From "_s + AktifTabloOnEki
            + u"ChKart Where (CARIID>0 and SILINDI=False and "_s + kosulAjandaKartlari(tur) + u" ) ORDER BY CARIID"_s,
        {}, out, hata);
}

bool fnk_AjandaKartlariniYukle(const takvim::Olay& olay, TAjandaEditorKartlari& out, QString& hata)
{
    out = {};
    out.turKodu = olay.ozelAlan(ajanda::kTurKodu).toString();
    // Only an appointment has the customer row; for other kinds out.cari stays empty and its card
    // is not queried.
    out.cariSatiri = out.turKodu == ajanda::kRandevu;
    out.personel = kayitliAjandaKartlari(olay, u"PersonelID"_s, u"PersonelADI"_s);
    if (out.cariSatiri)
        out.cari = kayitliAjandaKartlari(olay, u"cariID"_s, u"CARIUnvan"_s);
    // The customer's card is read only after the person's succeeded, so hata holds the first
    // failure.
    return gosterilenAjandaKartlari(TAjandaKartTuru::Personel, out.personel, hata)
        && (!out.cariSatiri || gosterilenAjandaKartlari(TAjandaKartTuru::Cari, out.cari, hata));
}

bool fnk_AjandaKartlariniKaydet(const TAjandaEditorKartlari& secilen, takvim::Olay& olay, QString& hata)
{
    // Both cards are looked up before the event is touched, so a failed read leaves it unchanged.
    // Without a customer row, cari keeps id 0 and an empty title, and these are written.
    TAjandaKarti personel, cari;
    if (!guncelAjandaKartlari(TAjandaKartTuru::Personel, secilen.personel, personel, hata))
        return false;
    if (secilen.cariSatiri && !guncelAjandaKartlari(TAjandaKartTuru::Cari, secilen.cari, cari, hata))
        return false;
    olay.ozelAlanYaz(u"PersonelID"_s, personel.id);
    olay.ozelAlanYaz(u"PersonelADI"_s, personel.unvan);
    olay.ozelAlanYaz(u"CARIID"_s, cari.id);
    olay.ozelAlanYaz(u"CARIUnvan"_s, cari.unvan);
    return true;
}
