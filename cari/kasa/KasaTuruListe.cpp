// The accounts of a kind with their remainder: see KasaTuruListe.h.
#include "cari/kasa/KasaTuruListe.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

// Builds the statement and the values that list a kind's accounts with the credit minus debit of
// their journal rows. Conditions on movements stand in the join and those on accounts in WHERE, so
// an account without a matching movement still gives a row. Values are bound by position, so each
// is appended together with its piece of text. A second function declares the columns for such a
// list.
TSorgu fnk_KasaTuruListeSorgusu(const QString& kolonListesi, const TKasaTuruListe& s)
{
    const QString p = AktifTabloOnEki;
    TSorgu q;
    q.sql = u"SELECT "_s + kolonListesi + u", tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID,"_s
        + TFonkDB::fnk_Sum_SQL(u"tblKBHareket.Alacak-tblKBHareket.Borc"_s) + u" AS "_s + s.kalanAdi + u"  "_s + kCrLf
        + u"FROM "_s + p + u"KASABANKATANIM AS tblMAIN  "_s + kCrLf + u"LEFT  JOIN "_s + p
        + u"CARIHAREKET AS tblKBHareket  "_s + kCrLf + u"ON (tblKBHareket.KasaBankaID = tblMAIN.KasaBankaID "_s;
    // With "TRY" asked for, an account that has only USD movements still appears, with an empty
    // currency; the same condition in WHERE would drop it.
    if (!s.paraBirimi.isEmpty()) {
        q.sql += u"AND tblKBHareket.PARABIRIMID=? "_s;
        q.params << s.paraBirimi;
    }
    q.sql += u"and tblKBHareket.SILINDI<>#True) "_s + kCrLf
        + u" WHERE tblMAIN.KasaBankaID >0 and tblMAIN.SILINDI<>#True and tblMAIN.KasaBankaTuru=? "_s;
    q.params << s.tur;
    if (s.kasaId > 0) {
        q.sql += u" and tblMAIN.KasaBankaID=? "_s;
        q.params << s.kasaId;
    }
    if (!s.ekKosul.isEmpty()) {
        // The caller's text is inserted as it stands, so its placeholders come after all others
        // and its values last.
        q.sql += u" "_s + s.ekKosul + u" "_s;
        q.params << s.ekParametreler;
    }
    // In id order "the first account" or "the second entry" is the same one on every run.
    q.sql += kCrLf + u"GROUP BY  "_s + kolonListesi + u", tblKBHareket.[PARABIRIMID] "_s + kCrLf
        + u"ORDER BY tblMAIN.KASABANKAID, tblKBHareket.[PARABIRIMID]"_s;
    return q;
}

void fnk_KasaTuruListeAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    using veriseti::alanEkle;
    alanEkle(r, u"TT_PARABIRIMID"_s, T::String, 20, 1);
    alanEkle(r, u"TT_KalanTutar"_s, T::Float, 0, 1);
    alanEkle(r, u"KASABANKAID"_s, T::Integer);
    alanEkle(r, u"KASABANKATURU"_s, T::Integer);
    alanEkle(r, u"KASABANKAADI"_s, T::String, 100);
    alanEkle(r, u"KASAKODUTXT"_s, T::String, 100);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 250);
    alanEkle(r, u"ADRES1"_s, T::String, 225);
    for (const char16_t* ad : { u"BANKASUBE", u"BANKAHESAPNO", u"BANKAADI", u"IBANNO" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 100);
    // The account's own currency, as opposed to TT_PARABIRIMID, which comes from the movements.
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
}
