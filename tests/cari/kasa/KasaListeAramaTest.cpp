// The cash list's search statement against the plain statement it stands for (the journal joined
// to the accounts and grouped by every account column): the same rows and sums for every option,
// on a journal with deleted rows, rows without a payment code or currency, other kinds' and
// retired accounts. Every account has a currency of its own, which only an account without live
// rows shows.
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaKurallari.h"
#include "core/data/FonkDB.h"

#include <algorithm>

namespace {

// Each case runs one set of options through two routes: duz asks the reference SQL directly, bizim
// goes through fnk_KasaAramaAc and reads the dataset. Both turn their rows into text with satir
// and sort them, so comparing two string lists shows a missing, extra or wrongly summed row.
class KasaListeAramaTest : public CariDbTest {
protected:
    // No journal row in these tests uses GBP, so a GBP in a result can only come from the account
    // itself.
    static int kasaEkle(const QString& ad, int tur, bool eski = false, bool sil = false)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASAKODUTXT"_s, ad.left(3) }, { u"KASABANKATURU"_s, tur },
                { u"ESKIKASABANKA"_s, eski }, { u"SILINDI"_s, sil }, { u"PARABIRIMID"_s, u"GBP"_s } });
    }
    static void hareket(int kasa, double giren, double cikan, const QVariant& pb, int odeme = 1, bool sil = false)
    {
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, giren }, { u"BORC"_s, cikan },
            { u"ODEMEKODU"_s, odeme }, { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, sil } });
    }
    static QString satir(
        const QVariant& id, const QVariant& pb, const QVariant& b, const QVariant& a, const QVariant& k)
    {
        return u"%1|%2|%3|%4|%5"_s.arg(id.toInt())
            .arg(pb.isNull() ? u"<null>"_s : pb.toString())
            .arg(b.toDouble())
            .arg(a.toDouble())
            .arg(k.toDouble());
    }
    // The plain statement, written here for the embedded database.
    static QStringList duz(const TKasaAramaSecenek& s)
    {
        // An account without a matching journal row still gets one joined row with every H column
        // null, so COUNT(H.KASABANKAID) is 0 and its own currency is shown. A live row without a
        // currency counts as 1 and keeps its null. The SILINDI test on H sits in ON, since in
        // WHERE it would drop accounts without live rows.
        QString sql = u"SELECT M.KASABANKAID, CASE WHEN COUNT(H.KASABANKAID)=0 THEN M.PARABIRIMID ELSE H.PARABIRIMID "
                      "END, IFNULL(SUM(H.BORC),0), IFNULL(SUM(H.ALACAK),0), "
                      "IFNULL(SUM(H.ALACAK-H.BORC),0) FROM "_s
            + AktifTabloOnEki + u"KASABANKATANIM M LEFT JOIN "_s + tablo()
            + u" H ON H.KASABANKAID=M.KASABANKAID AND H.SILINDI<>1 "
              "WHERE M.KASABANKAID>0 AND M.SILINDI<>1 AND M.KASABANKATURU=? AND M.ESKIKASABANKA=? "_s;
        QVariantList p { s.tur, s.eskiKasa ? 1 : 0 };
        if (!s.aramaMetni.isEmpty()) {
            sql += u"AND instr(M.KASABANKAADI, ?) > 0 "_s;
            p << s.aramaMetni;
        }
        // Here the condition belongs in WHERE: it removes the null row of an account without live
        // rows, so such an account disappears once a currency is chosen. Both "-" and an empty
        // text mean no currency filter.
        if (s.paraBirimi != u"-"_s && !s.paraBirimi.isEmpty()) {
            sql += u"AND H.PARABIRIMID=? "_s;
            p << s.paraBirimi;
        }
        sql += u"GROUP BY M.KASABANKAID, M.KASABANKAADI, M.KASAKODUTXT, M.ACIKLAMA, H.PARABIRIMID"_s;
        QStringList out;
        auto st = conn().query(sql, p);
        while (st->next())
            out << satir(st->value(0), st->value(1), st->value(2), st->value(3), st->value(4));
        // The statement has no ORDER BY, so its row order means nothing;
        // RowsComeInAccountThenCurrencyOrder checks the order of the search separately.
        out.sort();
        return out;
    }
    static QStringList bizim(const TKasaAramaSecenek& s)
    {
        db::Dataset d;
        fnk_KasaAramaAlanlariKur(d);
        EXPECT_TRUE(fnk_KasaAramaAc(d, s));
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << satir(d.fieldByName(u"KASABANKAID"_s)->value(), d.fieldByName(u"TT_PARABIRIMID"_s)->value(),
                d.fieldByName(u"TT_BORCCIKAN"_s)->value(), d.fieldByName(u"TT_ALACAKGIREN"_s)->value(),
                d.fieldByName(u"TT_KALANTUTAR"_s)->value());
        out.sort();
        return out;
    }
};

TEST_F(KasaListeAramaTest, SameRowsAsGroupingTheJoinedJournal)
{
    const int merkez = kasaEkle(u"MERKEZ KASA"_s, kbtKasa);
    const int sube = kasaEkle(u"ŞUBE KASA"_s, kbtKasa);
    const int bos = kasaEkle(u"BOŞ KASA"_s, kbtKasa);
    const int eski = kasaEkle(u"ESKİ KASA"_s, kbtKasa, true);
    const int silinmis = kasaEkle(u"SİLİNMİŞ KASA"_s, kbtKasa, false, true);
    const int banka = kasaEkle(u"ZİRAAT"_s, kbtBanka);
    const int pos = kasaEkle(u"POS"_s, kbtPos);
    hareket(merkez, 100, 30, u"TRY"_s);
    hareket(merkez, 50.25, 0, u"TRY"_s, 0);
    hareket(merkez, 999, 0, u"TRY"_s, 1, true);
    hareket(merkez, 20, 5.5, u"USD"_s, 2);
    // The variant is a null of string type; this row must form a group of its own beside TRY and
    // USD.
    hareket(merkez, 7, 0, QVariant(QMetaType::fromType<QString>())); // no currency
    hareket(sube, 0, 40, u"USD"_s);
    hareket(sube, 999, 0, u"TRY"_s, 0, true); // only a deleted TRY row
    hareket(eski, 10, 1, u"TRY"_s);
    hareket(silinmis, 10, 0, u"TRY"_s);
    hareket(banka, 500, 0, u"EUR"_s);
    hareket(pos, 60, 0, u"TRY"_s);
    hareket(0, 12345, 0, u"TRY"_s); // not through a cash account

    const struct {
        int tur;
        QString metin, paraBirimi;
        bool eski;
    } durumlar[] = {
        { kbtKasa, {}, u"-"_s, false },
        { kbtKasa, {}, u"USD"_s, false },
        { kbtKasa, {}, u"TRY"_s, false },
        { kbtKasa, {}, {}, true },
        { kbtKasa, u"KASA"_s, u"-"_s, false },
        { kbtKasa, u"ŞUBE"_s, u"TRY"_s, false },
        { kbtBanka, {}, u"-"_s, false },
        { kbtPos, {}, u"-"_s, false },
    };
    for (const auto& d : durumlar) {
        TKasaAramaSecenek s;
        s.tur = d.tur;
        s.aramaMetni = d.metin;
        s.paraBirimi = d.paraBirimi;
        s.eskiKasa = d.eski;
        const QStringList beklenen = duz(s);
        EXPECT_EQ(bizim(s), beklenen) << d.tur << " " << d.metin.toStdString() << " " << d.paraBirimi.toStdString();
    }
    // The reference itself sees the cases that matter.
    TKasaAramaSecenek s;
    // Two equal lists would also agree if both were empty, so the reference is checked by count:
    // three groups for merkez, one for sube and one for bos.
    EXPECT_EQ(duz(s).size(), 5); // merkez TRY, USD, no currency; şube USD; boş
    EXPECT_TRUE(duz(s).contains(u"%1|GBP|0|0|0"_s.arg(bos))) << duz(s).join(u' ').toStdString();
}

// B is created before A, and the USD row of A before its EUR row. The expected order therefore
// follows the account's id, not its name, and then the currency code, not the order of entry.
TEST_F(KasaListeAramaTest, RowsComeInAccountThenCurrencyOrder)
{
    const int b = kasaEkle(u"B"_s, kbtKasa);
    const int a = kasaEkle(u"A"_s, kbtKasa);
    hareket(a, 1, 0, u"USD"_s);
    hareket(a, 1, 0, u"EUR"_s);
    hareket(b, 1, 0, u"TRY"_s);
    db::Dataset d;
    fnk_KasaAramaAlanlariKur(d);
    ASSERT_TRUE(fnk_KasaAramaAc(d, {}));
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.fieldByName(u"KASABANKAADI"_s)->asString() + d.fieldByName(u"TT_PARABIRIMID"_s)->asString();
    EXPECT_EQ(out, (QStringList { u"BTRY"_s, u"AEUR"_s, u"AUSD"_s }));
}

} // namespace
