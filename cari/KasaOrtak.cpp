// Pieces shared by the cash rules: see KasaOrtak.h.
#include "cari/KasaOrtak.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace kasaortak {

void alanEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy, int tag, db::FieldKind tipi)
{
    // A column already declared keeps its own type, size and tag; the values given here are then
    // ignored.
    if (!r.findField(ad))
        r.addField(ad, tur, boy, tipi)->setTag(tag);
}

void alanlar(db::RowSet& r, db::FieldType tur, int boy, std::initializer_list<const char16_t*> adlar)
{
    // Unlike `alanEkle`, this does not look for an existing column, so the names must be new to
    // the row set.
    for (const char16_t* ad : adlar)
        r.addField(QString::fromUtf16(ad), tur, boy);
}

void duzenle(db::RowSet& r)
{
    // Only Browse is changed, so a closed row set is left alone too.
    if (r.state() == db::RowSet::State::Browse)
        r.edit();
}

QString metin(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asString();
}

QString gunBasi(const QDate& d)
{
    return TFonkDB::fnk_SQLDateToStr(QDateTime(d, QTime(0, 0)), false);
}

QString gunAraligi(const QString& kolon, const QDate& basla, const QDate& bitis)
{
    // For 1 to 31 March this asks for values from 1 March up to but not including 1 April, so a
    // row of 31 March at 18:30 is found. `kolon` goes into the statement as it is and must be a
    // column name from the code, not typed text.
    return u"("_s + kolon + u" >= "_s + gunBasi(basla) + u" And "_s + kolon + u" < "_s + gunBasi(bitis.addDays(1))
        + u")"_s;
}

bool ac(db::Dataset& d, const TKasaSorgu& q)
{
    // Closed first, so that connection and statement are not exchanged under open rows. Text and
    // parameters are replaced together, because the values must match the question marks of this
    // statement.
    d.close();
    d.setConnection(nullptr);
    d.setSql(q.sql);
    d.setParams(q.params);
    return TFonkDB::fnk_tblOPEN(d);
}

} // namespace kasaortak

using kasaortak::kCrLf;

TKasaSorgu fnk_KasaTuruListeSorgusu(const QString& kolonListesi, const TKasaTuruListe& s)
{
    const QString p = AktifTabloOnEki;
    TKasaSorgu q;
    // Credits of 500 and debits of 200 in one currency give a remainder of 300. The column list,
    // the remainder's name and `ekKosul` are joined in as text, so they must come from the code.
    q.sql = u"SELECT "_s + kolonListesi + u", tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID,"_s
        + TFonkDB::fnk_Sum_SQL(u"tblKBHareket.Alacak-tblKBHareket.Borc"_s) + u" AS "_s + s.kalanAdi + u"  "_s + kCrLf
        + u"FROM "_s + p + u"KASABANKATANIM AS tblMAIN  "_s + kCrLf + u"LEFT  JOIN "_s + p
        + u"CARIHAREKET AS tblKBHareket  "_s + kCrLf + u"ON (tblKBHareket.KasaBankaID = tblMAIN.KasaBankaID "_s;
    // The currency belongs to the join and not to WHERE: an account without movements in it still
    // gives its row. The question marks are matched by position, so each value must be added in
    // the order its mark is written: "USD", kind 2 and account 7 give the parameters USD, 2, 7.
    if (!s.paraBirimi.isEmpty()) {
        q.sql += u"AND tblKBHareket.PARABIRIMID=? "_s;
        q.params << s.paraBirimi;
    }
    // The deleted mark of the movements is tested inside the join for the same reason; in WHERE it
    // could drop accounts that have no movement. The bracket closed here was opened after ON.
    q.sql += u"and tblKBHareket.SILINDI<>#True) "_s + kCrLf
        + u" WHERE tblMAIN.KasaBankaID >0 and tblMAIN.SILINDI<>#True and tblMAIN.KasaBankaTuru=? "_s;
    q.params << s.tur;
    if (s.kasaId > 0) {
        q.sql += u" and tblMAIN.KasaBankaID=? "_s;
        q.params << s.kasaId;
    }
    if (!s.ekKosul.isEmpty()) {
        q.sql += u" "_s + s.ekKosul + u" "_s;
        // Streaming a list into a QVariantList appends its elements one by one, so `ekKosul` needs
        // one question mark per element.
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
    using kasaortak::alanEkle;
    // These two are not columns of the account table: the statement adds them itself after the
    // select list, and tag 1 keeps them from being asked of tblMAIN as well.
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
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
}
