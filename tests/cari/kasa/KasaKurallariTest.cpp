// The cash account rules on a temporary company database: the balance statement (only rows with
// a payment code, per currency, with and without a date range), the search of the list and the
// picker (all live rows, kinds, retired accounts, a literal typed text, the bound currency),
// delete or retire, saving with the name copied into the rows, and the code counters.
#include "cari/kasa/KasaKurallari.h"
#include "cari/CariTestSupport.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"

#include <QDateTime>

namespace {

class KasaKurallariTest : public CariDbTest {
protected:
    static int kasaEkle(const QString& ad, int tur = kbtKasa, bool eski = false, const QString& kod = {})
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ESKIKASABANKA"_s, eski },
                { u"SILINDI"_s, false }, { u"KASAKODUTXT"_s, kod } });
    }
    // A journal row of the account: in (ALACAK) or out (BORC), with its payment code and date.
    static int hareket(int kasa, double giren, double cikan, int odemeKodu = 1, const QString& pb = u"TRY"_s,
        const QDate& tarih = QDate(2024, 5, 10), bool sil = false)
    {
        QVariantMap m { { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, giren }, { u"BORC"_s, cikan },
            { u"ODEMEKODU"_s, odemeKodu }, { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, sil },
            { u"KASABANKAADI"_s, u"ESKİ AD"_s } };
        if (tarih.isValid())
            m.insert(u"ODEMETARIHI"_s, QDateTime(tarih, QTime(0, 0)));
        return hareketEkle(m);
    }
    static QString kasaSatiri(int id)
    {
        return queryRows(conn(),
            u"SELECT KASABANKAADI, SILINDI<>0, ESKIKASABANKA<>0, SILINDI_TARIHSAAT IS NOT NULL FROM "_s
                + AktifTabloOnEki + u"KASABANKATANIM WHERE KASABANKAID=?"_s,
            { id })
            .value(0);
    }
    // The balance rows: "PB|in|out|rest|range in|range out|before in|before out|after in|after out".
    static QStringList bakiye(int id, bool filtre, const QDate& basla = {}, const QDate& bitis = {})
    {
        db::Dataset d;
        fnk_KasaBakiyeAlanlariKur(d);
        d.setSql(fnk_HSBKasaBakiye(
            id, kbtKasa, filtre, QDateTime(basla, QTime(0, 0)), QDateTime(bitis, QTime(0, 0)), u"TRY"_s));
        EXPECT_TRUE(TFonkDB::fnk_tblOPEN(d));
        QStringList out;
        for (int r = 0; r < d.recordCount(); ++r) {
            QStringList s { d.valueAt(r, d.fieldIndex(u"PARABIRIMID"_s)).toString() };
            for (const char16_t* k : { u"GIRENTUTAR", u"CIKANTUTAR", u"KALANTUTAR", u"HSB_GIREN_TARIHARALIK",
                     u"HSB_CIKAN_TARIHARALIK", u"HSB_ONCEKIBAKIYEGIREN", u"HSB_ONCEKIBAKIYECIKAN",
                     u"HSB_SONRAKIBAKIYEGIREN", u"HSB_SONRAKIBAKIYECIKAN" })
                s << QString::number(d.valueAt(r, d.fieldIndex(QString::fromUtf16(k))).toDouble());
            EXPECT_EQ(d.valueAt(r, d.fieldIndex(u"KASABANKAID"_s)).toInt(), id);
            out << s.join(u'|');
        }
        return out;
    }
    // The search rows: "name|currency|in|out|rest".
    static QStringList ara(const TKasaAramaSecenek& s)
    {
        db::Dataset d;
        fnk_KasaAramaAlanlariKur(d);
        EXPECT_TRUE(fnk_KasaAramaAc(d, s));
        d.setSort(u"[KASABANKAADI] ASC,[TT_PARABIRIMID] ASC"_s);
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << QStringList { d.fieldByName(u"KASABANKAADI"_s)->asString(),
                d.fieldByName(u"TT_PARABIRIMID"_s)->asString(),
                QString::number(d.fieldByName(u"TT_ALACAKGIREN"_s)->asFloat()),
                QString::number(d.fieldByName(u"TT_BORCCIKAN"_s)->asFloat()),
                QString::number(d.fieldByName(u"TT_KALANTUTAR"_s)->asFloat()) }
                       .join(u'|');
        return out;
    }
};

TEST_F(KasaKurallariTest, BalanceCountsLiveRowsWithAPaymentCodePerCurrency)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    const int diger = kasaEkle(u"ŞUBE KASA"_s);
    hareket(kasa, 100, 0);
    hareket(kasa, 0, 30.25, 2);
    hareket(kasa, 50, 0, 0); // no payment: not a cash movement
    hareket(kasa, 999, 0, 1, u"TRY"_s, QDate(2024, 5, 10), true); // deleted
    hareket(kasa, 20, 0, 3, u"USD"_s);
    hareket(diger, 7, 0);

    // Without a range the range columns repeat the totals and before / after are 0.
    EXPECT_EQ(bakiye(kasa, false),
        (QStringList { u"TRY|100|30.25|69.75|100|30.25|0|0|0|0"_s, u"USD|20|0|20|20|0|0|0|0|0"_s }));
    EXPECT_TRUE(bakiye(kasaEkle(u"BOŞ KASA"_s), false).isEmpty());
}

TEST_F(KasaKurallariTest, DateRangeSplitsBeforeWithinAndAfterOnThePaymentDate)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    hareket(kasa, 10, 0, 1, u"TRY"_s, QDate(2024, 4, 30));
    hareket(kasa, 20, 0, 1, u"TRY"_s, QDate(2024, 5, 1)); // the first day is within
    hareket(kasa, 0, 5, 1, u"TRY"_s, QDate(2024, 5, 31)); // the last day too
    hareket(kasa, 40, 0, 1, u"TRY"_s, QDate(2024, 6, 1));
    hareket(kasa, 80, 0, 1, u"TRY"_s, QDate()); // no date: in the totals only
    // The last day counts whole: its afternoon is within the range, not after it.
    hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, 0 }, { u"BORC"_s, 3 }, { u"ODEMEKODU"_s, 1 },
        { u"PARABIRIMID"_s, u"TRY"_s }, { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 5, 31), QTime(14, 0)) } });

    EXPECT_EQ(
        bakiye(kasa, true, QDate(2024, 5, 1), QDate(2024, 5, 31)), QStringList { u"TRY|150|8|142|20|8|10|0|40|0"_s });
}

TEST_F(KasaKurallariTest, SearchSumsAllLiveRowsPerCurrencyOfTheChosenKind)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    kasaEkle(u"YENİ KASA"_s);
    kasaEkle(u"ZİRAAT"_s, kbtBanka);
    kasaEkle(u"ESKİ KASA"_s, kbtKasa, true);
    hareket(kasa, 100, 30);
    hareket(kasa, 50, 0, 0); // payment code 0 counts in the list
    hareket(kasa, 999, 0, 1, u"TRY"_s, QDate(2024, 5, 10), true);
    hareket(kasa, 20, 0, 3, u"USD"_s);

    TKasaAramaSecenek s;
    EXPECT_EQ(
        ara(s), (QStringList { u"MERKEZ KASA|TRY|150|30|120"_s, u"MERKEZ KASA|USD|20|0|20"_s, u"YENİ KASA||0|0|0"_s }));
    s.paraBirimi = u"USD"_s; // the account without rows disappears
    EXPECT_EQ(ara(s), QStringList { u"MERKEZ KASA|USD|20|0|20"_s });
    s.paraBirimi = u"-"_s;
    s.eskiKasa = true; // then only retired ones
    EXPECT_EQ(ara(s), QStringList { u"ESKİ KASA||0|0|0"_s });
    s = {};
    s.tur = kbtBanka;
    EXPECT_EQ(ara(s), QStringList { u"ZİRAAT||0|0|0"_s });
}

TEST_F(KasaKurallariTest, TypedSearchTextIsMatchedLiterally)
{
    kasaEkle(u"%100 KASA"_s, kbtKasa, false, u"K_1"_s);
    kasaEkle(u"A100 KASA"_s, kbtKasa, false, u"KX1"_s);
    kasaEkle(u"O'NUN KASASI"_s);

    const struct {
        QString metin, alan;
        QStringList beklenen;
    } durumlar[] = {
        { u"%"_s, u"KASABANKAADI"_s, { u"%100 KASA||0|0|0"_s } },
        { u"'"_s, u"KASABANKAADI"_s, { u"O'NUN KASASI||0|0|0"_s } },
        { u"_"_s, u"KasaKoduTXT"_s, { u"%100 KASA||0|0|0"_s } },
        { u"X1"_s, u"KasaKoduTXT"_s, { u"A100 KASA||0|0|0"_s } },
        { u"x1"_s, u"KASABANKAADI; DROP TABLE X"_s, {} }, // an unknown field searches the name
    };
    for (const auto& d : durumlar) {
        TKasaAramaSecenek s;
        s.aramaMetni = d.metin;
        s.aramaAlani = d.alan;
        EXPECT_EQ(ara(s), d.beklenen) << d.metin.toStdString();
    }
    EXPECT_FALSE(fnk_KasaAramaSorgusu(u"tblMAIN.[KASABANKAID]"_s, { u"%"_s, {}, kbtKasa, false, u"TRY"_s })
                     .sql.contains(u"TRY"_s));
}

TEST_F(KasaKurallariTest, DeleteRetiresWithLiveRowsElseMarksDeletedWithTheTime)
{
    const int kullanilan = kasaEkle(u"KULLANILAN"_s);
    const int bos = kasaEkle(u"BOŞ"_s);
    hareket(kullanilan, 10, 0, 0); // any live row keeps it, whatever its payment code
    hareket(bos, 10, 0, 1, u"TRY"_s, QDate(2024, 5, 10), true);

    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo, Dialogs::mrNo };
        EXPECT_EQ(fnk_KasaBankaSilKurali(kullanilan), 0);
        EXPECT_EQ(fnk_KasaBankaSilKurali(bos), 0);
        EXPECT_EQ(kasaSatiri(kullanilan), u"KULLANILAN|0|0|0"_s);
        EXPECT_EQ(kasaSatiri(bos), u"BOŞ|0|0|0"_s);
    }
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    fnk_KasaBankaSilKurali(kullanilan);
    fnk_KasaBankaSilKurali(bos);
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"MEVCUT HAREKET KAYITLARI VAR  .\rESKİ HESAP olarak ayarlancak. \rDevam etmek ister misiniz?"_s,
            u"KASA/BANKA KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s }));
    EXPECT_EQ(kasaSatiri(kullanilan), u"KULLANILAN|0|1|0"_s);
    EXPECT_EQ(kasaSatiri(bos), u"BOŞ|1|0|1"_s);
    EXPECT_EQ(fnk_KasaBankaSilKurali(0), 0);
    EXPECT_EQ(cevap.texts().size(), 2);
}

TEST_F(KasaKurallariTest, RenamingRewritesTheNameOfEveryRowOfTheAccount)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    const int diger = kasaEkle(u"ŞUBE"_s);
    const int canli = hareket(kasa, 10, 0);
    const int silinmis = hareket(kasa, 10, 0, 1, u"TRY"_s, QDate(2024, 5, 10), true);
    const int baska = hareket(diger, 10, 0);

    db::Dataset d;
    fnk_KasaAlanlariKur(d);
    ASSERT_TRUE(fnk_KasaBul(d, kasa));
    d.edit();
    d.fieldByName(u"KASABANKAADI"_s)->setValue(u"ANA KASA"_s);
    ASSERT_TRUE(fnk_KasaKaydet(d));

    EXPECT_EQ(kasaSatiri(kasa), u"ANA KASA|0|0|0"_s);
    EXPECT_EQ(deger(canli, u"KASABANKAADI"_s).toString(), u"ANA KASA"_s);
    EXPECT_EQ(deger(silinmis, u"KASABANKAADI"_s).toString(), u"ANA KASA"_s);
    EXPECT_EQ(deger(baska, u"KASABANKAADI"_s).toString(), u"ESKİ AD"_s);
}

TEST_F(KasaKurallariTest, AnEmptyNameIsRefusedAndTheRowStaysInEditMode)
{
    const int kasa = kasaEkle(u"MERKEZ KASA"_s);
    const int satir = hareket(kasa, 10, 0);
    db::Dataset d;
    fnk_KasaAlanlariKur(d);
    fnk_KasaBul(d, kasa);
    d.edit();
    d.fieldByName(u"KASABANKAADI"_s)->setValue(u"   "_s);

    Dialogs::ScriptedAnswers cevap;
    EXPECT_FALSE(fnk_KasaKaydet(d));
    EXPECT_EQ(cevap.texts(), QStringList { u"Kasa/Banka Adı Girilmemiş"_s });
    EXPECT_EQ(d.state(), db::RowSet::State::Edit);
    EXPECT_EQ(kasaSatiri(kasa), u"MERKEZ KASA|0|0|0"_s);
    EXPECT_EQ(deger(satir, u"KASABANKAADI"_s).toString(), u"ESKİ AD"_s);
}

// The card has no currency box: every new account, and an old one saved without a currency,
// carries the company's, so its tile and list rows name one.
TEST_F(KasaKurallariTest, AccountsWithoutACurrencyGetTheCompanysOnSave)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s; // not the journal's default
    const auto paraBirimi = [](int id) {
        return queryRows(
            conn(), u"SELECT PARABIRIMID FROM "_s + AktifTabloOnEki + u"KASABANKATANIM WHERE KASABANKAID=?"_s, { id })
            .value(0);
    };
    db::Dataset d;
    fnk_KasaAlanlariKur(d);
    for (const int tur : { int(kbtKasa), int(kbtBanka), int(kbtPos) }) {
        fnk_KasaYeni(d, tur);
        ASSERT_TRUE(fnk_KasaKaydet(d)) << tur;
        EXPECT_EQ(paraBirimi(d.fieldByName(u"KASABANKAID"_s)->asInteger()), u"EUR"_s) << tur;
    }

    const int eski = kasaEkle(u"ESKİ KASA"_s);
    ASSERT_EQ(paraBirimi(eski), u"NULL"_s);
    ASSERT_TRUE(fnk_KasaBul(d, eski));
    d.edit();
    ASSERT_TRUE(fnk_KasaKaydet(d));
    EXPECT_EQ(paraBirimi(eski), u"EUR"_s);
}

TEST_F(KasaKurallariTest, CodeComesFromTheCounterOfTheKind)
{
    db::Dataset d;
    fnk_KasaAlanlariKur(d);
    for (const int tur : { int(kbtKasa), int(kbtBanka), int(kbtPos) }) {
        fnk_KasaYeni(d, tur);
        const bool verildi = fnk_KasaKoduVer(d);
        EXPECT_EQ(verildi, tur != kbtPos) << tur;
        EXPECT_EQ(d.fieldByName(u"KASAKODUTXT"_s)->asString().isEmpty(), tur == kbtPos) << tur;
        EXPECT_FALSE(fnk_KasaKoduVer(d) && tur != kbtPos); // a code already there stays
        d.cancel();
    }
}

} // namespace
