// Stock per warehouse on a small company: what each item holds in a warehouse (transfer rows in,
// no threshold, a line per currency for amounts and one for quantities), the movement list under
// its filters, and the one-sided transfer delete with its warning and question.
#include "core/ui/Dialogs.h"
#include "stok/depo/DepoStokKurallari.h"
#include "stok/uretim/ReceteTestSupport.h"

#include <QDateTime>

namespace {

// Builds two stocked warehouses and an empty one per test, writes movement rows straight into the
// company's tables, and compares what the warehouse functions read back. Rows go in through
// depoda() and transfer(), which lean on the inherited satir(). They come out through durum(),
// which turns both status datasets into text lines, or through hareketler(), which turns a search
// into ids. The ids set in SetUp() are shared by the helpers and the tests, so the rows must be
// written after it has run.
class DepoStokTest : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        a = depoEkle(u"MERKEZ DEPO"_s);
        b = depoEkle(u"ŞUBE DEPO"_s);
        bos = depoEkle(u"BOŞ DEPO"_s);
        vida = kart(u"VİDA"_s);
        somun = kart(u"SOMUN"_s);
        pul = kart(u"PUL"_s);
    }

    // A row in a warehouse; islem 1 in, 0 out.
    int depoda(int depo, int stok, int islem, double miktar, double fiyat = 1, QVariantMap ek = {}, int tur = 1)
    {
        // The map came in by value, so one map can serve several calls, as transfer() does with
        // its own; a DEPOID the caller had put there is overwritten.
        ek[u"DEPOID"_s] = depo;
        return satir(stok, tur, islem, miktar, fiyat, ek);
    }
    // Both rows of a transfer of `miktar` from one warehouse to another.
    std::pair<int, int> transfer(int kaynak, int hedef, int stok, double miktar)
    {
        const QVariantMap t { { u"DEPOTRANSFERISLEMI"_s, true } };
        // Braces evaluate from left to right, so the outgoing row is written first and the pair
        // reads as outgoing id, incoming id. The two rows differ only in warehouse and direction.
        return { depoda(kaynak, stok, 0, miktar, 1, t), depoda(hedef, stok, 1, miktar, 1, t) };
    }

    // name|unit|in|out|left(|currency|amount left) per line of a warehouse's list.
    static QStringList satirlar(const db::Dataset& d, bool tutar)
    {
        QStringList out;
        // Looks a field up by its name, so the order of the columns in the query does not matter.
        const auto v = [&d](int i, const char16_t* f) { return d.valueAt(i, d.fieldIndex(QString::fromUtf16(f))); };
        for (int i = 0; i < d.recordCount(); ++i) {
            QString s = v(i, u"JNSTK_STOKADI").toString() + u'|' + v(i, u"STOKBIRIM").toString();
            // QString::number drops trailing zeros, so a quantity of 8.0 reads "8" and the
            // expected lines stay short.
            for (const char16_t* f : { u"TopGirenMik", u"TopCikanMik", u"TopKalanMik" })
                s += u'|' + QString::number(v(i, f).toDouble());
            // Only the amounts list is split by currency; the quantities list is read without
            // these two fields.
            if (tutar)
                s += u'|' + v(i, u"PARABIRIMID").toString() + u'|' + QString::number(v(i, u"TopKalanTutar").toDouble());
            out << s;
        }
        return out;
    }
    std::pair<QStringList, QStringList> durum(int depo)
    {
        db::Dataset tutar, miktar;
        EXPECT_TRUE(fnk_DepoStokDurumuAc(tutar, miktar, depo));
        // The same items come back in two shapes: an item held in two currencies gives two lines
        // in the first list and one in the second.
        return { satirlar(tutar, true), satirlar(miktar, false) };
    }
    QList<int> hareketler(const TDepoHareketArama& arama)
    {
        db::Dataset d;
        EXPECT_TRUE(fnk_DepoHareketAc(d, arama));
        QList<int> ids;
        // Rows are read by index instead of being stepped through, as the cursor's own place is
        // checked next.
        for (int i = 0; i < d.recordCount(); ++i)
            ids << d.valueAt(i, d.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        if (!ids.isEmpty()) {
            // recNo() counts from zero, so three rows end at 2.
            EXPECT_EQ(d.recNo(), d.recordCount() - 1) << "the cursor goes to the last row";
        }
        return ids;
    }

    int a = 0, b = 0, bos = 0, vida = 0, somun = 0, pul = 0;
};

TEST_F(DepoStokTest, StatusCountsEveryStockKindAndTransfersPerWarehouseWithoutThreshold)
{
    // Bought for 10 x 2 = 20 and sold for 10 x 3 = 30: the quantity left is 0 but the amount left
    // is -10.
    depoda(a, vida, 1, 10, 2);
    depoda(a, vida, 0, 10, 3); // bought and sold again: still listed
    depoda(a, somun, 1, 8, 5);
    depoda(a, somun, 1, 2, 4, { { u"PARABIRIMID"_s, u"EUR"_s } });
    depoda(a, pul, 0, 3, 1, {}, 9); // a production row, negative as it is
    // Leaves warehouse a at the default price of 1, so somun in TRY goes from 8 x 5 = 40 to 35 and
    // from 8 pieces to 3.
    transfer(a, b, somun, 5);
    // Never counted: no warehouse, deleted, an order line, another warehouse's own row.
    satir(vida, 1, 1, 100, 1, { { u"DEPOID"_s, 0 } });
    depoda(a, vida, 1, 100, 1, { { u"SILINDI"_s, true } });
    satir(vida, 201, 1, 100, 1, { { u"DEPOID"_s, a } });
    depoda(b, vida, 1, 7);

    const auto [tutarA, miktarA] = durum(a);
    // Somun adds up over its currencies here: 8 + 2 in, 5 out, 5 left.
    EXPECT_EQ(miktarA, (QStringList { u"PUL|ADET|0|3|-3"_s, u"SOMUN|ADET|10|5|5"_s, u"VİDA|ADET|10|10|0"_s }));
    EXPECT_EQ(tutarA,
        (QStringList { u"PUL|ADET|0|3|-3|TRY|-3"_s, u"SOMUN|ADET|2|0|2|EUR|8"_s, u"SOMUN|ADET|8|5|3|TRY|35"_s,
            u"VİDA|ADET|10|10|0|TRY|-10"_s }));
    const auto [tutarB, miktarB] = durum(b);
    EXPECT_EQ(miktarB, (QStringList { u"SOMUN|ADET|5|0|5"_s, u"VİDA|ADET|7|0|7"_s }));
    // Each of the two items was entered in one currency, so the amounts list has no extra line.
    EXPECT_EQ(tutarB.size(), 2);
    const auto [tutarBos, miktarBos] = durum(bos);
    EXPECT_TRUE(tutarBos.isEmpty());
    EXPECT_TRUE(miktarBos.isEmpty());
}

TEST_F(DepoStokTest, MovementListFiltersByTransferSideCurrencyAndWholeDays)
{
    // The evening hour matters: a range ending at the start of 1 March would lose this row.
    const int alis = depoda(a, vida, 1, 10, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 1), QTime(18, 30)) } });
    const int satis = depoda(a, vida, 0, 2, 1, { { u"TARIH"_s, QDate(2026, 3, 5) } });
    const int euro = depoda(a, somun, 1, 1, 1, { { u"PARABIRIMID"_s, u"EUR"_s }, { u"TARIH"_s, QDate(2026, 3, 6) } });
    const auto [cikis, giris] = transfer(a, b, vida, 5); // 15 March
    satir(vida, 1, 1, 1, 1, { { u"DEPOID"_s, 0 } });
    satir(vida, 201, 0, 1, 1, { { u"DEPOID"_s, a } });
    depoda(a, vida, 1, 1, 1, { { u"SILINDI"_s, true } });

    // First and last day are the same, the narrowest range that can still hold a row.
    const TTarihAraligi mart1 { true, QDate(2026, 3, 1), QDate(2026, 3, 1) };
    struct Durum {
        const char* ad;
        TDepoHareketArama arama;
        QList<int> beklenen;
    };
    // The search fields run warehouse, currency ("-" for no currency filter), date range,
    // transfers (1 only, 2 left out), direction (1 outgoing, 2 incoming). The direction numbers
    // are not those of the rows, where 0 is out and 1 is in.
    const Durum durumlar[] = {
        { "all rows, oldest first", { a }, { alis, satis, euro, cikis } },
        { "transfers only", { a, u"-"_s, {}, 1, 0 }, { cikis } },
        { "transfers left out", { a, u"-"_s, {}, 2, 0 }, { alis, satis, euro } },
        { "outgoing", { a, u"-"_s, {}, 0, 1 }, { satis, cikis } },
        { "incoming", { a, u"-"_s, {}, 0, 2 }, { alis, euro } },
        { "one currency", { a, u"EUR"_s, {}, 0, 0 }, { euro } },
        { "a currency code is a bound value", { a, u"TRY' OR 1=1 --"_s, {}, 0, 0 }, {} },
        { "the last day is whole", { a, u"-"_s, mart1, 0, 0 }, { alis } },
        { "the other side's warehouse", { b }, { giris } },
        { "transfers left out there too", { b, u"-"_s, {}, 2, 0 }, {} },
        { "a warehouse without movements", { bos }, {} },
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(hareketler(d.arama), d.beklenen) << d.ad;

    // One dataset serves both calls: it has to be open before the call with warehouse 0 can be
    // seen to close it. That call still returns true.
    db::Dataset liste;
    ASSERT_TRUE(fnk_DepoHareketAc(liste, { a }));
    ASSERT_TRUE(fnk_DepoHareketAc(liste, { 0 }));
    EXPECT_FALSE(liste.active()) << "an empty warehouse list closes the movements";
    EXPECT_EQ(fnk_DepoHareketYonu(0), u"DEPO ÇIKIŞ"_s);
    EXPECT_EQ(fnk_DepoHareketYonu(1), u"DEPO GİRİŞ"_s);
}

TEST_F(DepoStokTest, TransferDeleteIsOneSidedAndOnlyOnYes)
{
    const int alis = depoda(a, somun, 1, 10);
    const auto [cikis, giris] = transfer(a, b, somun, 5);
    // A picture of the whole table, so that a change to another row would show as well.
    const QStringList once = tabloResmi(tablo());

    {
        // Any other row is refused with the warning and asks nothing.
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_DepoTransferSil(alis));
        EXPECT_EQ(cevaplar.texts(), QStringList { fnk_DepoTransferSilUyarisi() });
        EXPECT_EQ(fnk_DepoTransferSilUyarisi(),
            u"Sadece Depo Transferleri Silinebilir. Stok Hareketlerini işlem yapılan modülden silme işlemi yapın."_s);
    }
    // 0 stands beside the two button results as an answer that is neither yes nor no.
    for (const int cevap : { int(Dialogs::mrNo), int(Dialogs::mrCancel), 0 }) {
        Dialogs::ScriptedAnswers cevaplar { cevap };
        EXPECT_FALSE(fnk_DepoTransferSil(cikis));
        EXPECT_EQ(cevaplar.texts(),
            QStringList {
                u"Stok transfer işlemini TEK TARAFLI silmek üzeresiniz. \rİŞLEMİNİ SİLMEK İSTİYORMUSUNUZ?\r"_s });
    }
    EXPECT_EQ(tabloResmi(tablo()), once) << "only Evet deletes";

    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        EXPECT_TRUE(fnk_DepoTransferSil(cikis));
    }
    EXPECT_TRUE(silindi(cikis));
    EXPECT_EQ(deger(cikis, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(deger(cikis, u"SILINDI_TARIHSAAT"_s).isNull());
    EXPECT_FALSE(silindi(giris)) << "the partner row in the other warehouse stays";
    // Before the delete the warehouses held 5 + 5 = 10 pieces; now they hold 10 + 5 = 15, since
    // only the outgoing half is gone.
    EXPECT_EQ(durum(a).second, QStringList { u"SOMUN|ADET|10|0|10"_s });
    EXPECT_EQ(durum(b).second, QStringList { u"SOMUN|ADET|5|0|5"_s });

    {
        // Deleted already: no longer a transfer row to delete.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        // A yes is at hand, yet the warning alone appears: the row is turned down before the
        // question.
        EXPECT_FALSE(fnk_DepoTransferSil(cikis));
        EXPECT_EQ(cevaplar.texts(), QStringList { fnk_DepoTransferSilUyarisi() });
    }
}

} // namespace
