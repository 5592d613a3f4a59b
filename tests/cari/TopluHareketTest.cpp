// The lists of all account movements and all cash movements on a small journal: which rows each
// lists by default, the side, payment and module filters, picked accounts, typed texts matched
// literally, the balance per currency, and a delete handed to the movement router.
#include "cari/CariTestSupport.h"
#include "cari/HareketYonlendirici.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"

namespace {

// Inserts journal rows into a test database, opens the combined movement lists with different
// search settings and compares the movement ids that come back, order included. Three accounts are
// written before each test, satir adds dated rows to them, and ac opens a list and walks it from
// top to bottom. The list is one dataset held by the fixture, so its fields are set up once and
// the same object is reopened with new settings. The last two tests lay running balance columns
// over that list and hand its current row to the delete router.
class TopluHareketTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        fnk_TopluHareketAlanlariKur(liste);
        // This title holds the text "%5" that the literal percent case searches for.
        ali = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali %50 Ltd"_s } });
        veli = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Veli A.Ş."_s } });
        can = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Can"_s } });
    }
    void TearDown() override
    {
        // The list is closed before the base class takes its database down.
        liste.close();
        CariDbTest::TearDown();
    }

    // A row of March 2024: account, day, debit, credit and the rest.
    static int satir(int cari, int gun, double borc, double alacak, const QVariantMap& diger = {})
    {
        QVariantMap k = diger;
        // The fixed columns are set after the copy, so they win over an entry of the same name in
        // diger.
        k[u"CARIID"_s] = cari;
        k[u"TARIH"_s] = QDateTime(QDate(2024, 3, gun), QTime(0, 0));
        k[u"BORC"_s] = borc;
        k[u"ALACAK"_s] = alacak;
        // Callers fill one side and pass 0 for the other, so the sum is that side's amount: 0 and
        // 50 give TUTAR 50 and ISLEMKODU 1, 100 and 0 give TUTAR 100 and ISLEMKODU 0.
        k[u"TUTAR"_s] = borc + alacak;
        k[u"ISLEMKODU"_s] = alacak > 0 ? 1 : 0;
        return hareketEkle(k);
    }

    QList<int> ac(TTopluListe l, const TTopluHareketArama& a)
    {
        // A fatal assertion cannot be used in a function that returns a value, so a failed open is
        // recorded and the walk goes on.
        EXPECT_TRUE(fnk_TopluHareketAc(liste, l, a));
        QList<int> out;
        for (liste.first(); !liste.eof(); liste.next())
            out << liste.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        return out;
    }

    db::Dataset liste;
    int ali = 0, veli = 0, can = 0;
};

TEST_F(TopluHareketTest, DefaultRowsAreTheNewestLiveRowsOfEachList)
{
    // Days rise with insertion, so the expected lists, newest first, run against the order of
    // these lines.
    const int eski = satir(ali, 1, 100, 0);
    const int fatura = satir(veli, 2, 0, 50, { { u"HAREKETTURKODU"_s, 2 } });
    const int kasa = satir(ali, 3, 0, 30, { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, 1 } });
    satir(ali, 4, 10, 0, { { u"HAREKETTURKODU"_s, 3 } }); // invoice line
    satir(ali, 4, 10, 0, { { u"HAREKETTURKODU"_s, 7 } }); // retail line
    satir(ali, 5, 10, 0, { { u"HAREKETTURKODU"_s, 201 }, { u"ODEMEKODU"_s, 1 } }); // order line
    satir(ali, 6, 10, 0, { { u"SILINDI"_s, true }, { u"ODEMEKODU"_s, 1 } });
    // Account 0 keeps this row out of the account list, while the cash list still shows it.
    const int transfer = satir(0, 7, 0, 40, { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, 2 } }); // no account
    const int banka = satir(ali, 8, 20, 0, { { u"ODEMEKODU"_s, 2 } });
    // Dated the 9th with payment code 1, this row would head both lists if a NULL movement type
    // passed their default filter.
    const int bosTur = hareketEkle(
        { { u"CARIID"_s, ali }, { u"ODEMEKODU"_s, 1 }, { u"TARIH"_s, QDateTime(QDate(2024, 3, 9), QTime(0, 0)) } });
    conn().exec(u"UPDATE "_s + tablo() + u" SET HAREKETTURKODU=NULL WHERE CARIHAREKETID=?"_s, { bosTur });

    TTopluHareketArama a;
    EXPECT_EQ(ac(TTopluListe::CariHareket, a), (QList<int> { banka, kasa, fatura, eski }));

    a.odemeKodu = 1;
    EXPECT_EQ(ac(TTopluListe::KasaHareket, a), (QList<int> { transfer, kasa }));

    // The limit applies after sorting: of the rows of the 7th and the 3rd, the one of the 7th
    // stays.
    a.sonucSayisi = 1;
    EXPECT_EQ(ac(TTopluListe::KasaHareket, a), (QList<int> { transfer }));
}

TEST_F(TopluHareketTest, FiltersNarrowTheList)
{
    const int borc = satir(ali, 1, 100, 0, { { u"EVRAKNO"_s, u"A_1"_s }, { u"ACIKLAMA"_s, u"kira"_s } });
    const int alacak = satir(veli, 2, 0, 60, { { u"EVRAKNO"_s, u"AB1"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    const int pos = satir(can, 3, 0, 25, { { u"ODEMEKODU"_s, 3 }, { u"ACIKLAMA"_s, u"kira"_s } });
    const int senet = satir(can, 4, 0, 80, { { u"HAREKETTURKODU"_s, 4 } });
    const int kalem = satir(can, 5, 0, 5, { { u"HAREKETTURKODU"_s, 3 } });

    // A case is a name for the failure message, a function that changes fresh search settings, and
    // the ids expected from them, newest first.
    struct Durum {
        const char* ad;
        std::function<void(TTopluHareketArama&)> kur;
        QList<int> beklenen;
    };
    // Type 3 stays hidden unless the module filter is on, which is why the credit side case
    // expects senet, pos and alacak but not kalem, although kalem is a credit too.
    const Durum durumlar[] = {
        { "debit side", [](auto& a) { a.islemTuru = 1; }, { borc } },
        { "credit side", [](auto& a) { a.islemTuru = 2; }, { senet, pos, alacak } },
        { "card terminal", [](auto& a) { a.odemeKodu = 3; }, { pos } },
        { "currency", [](auto& a) { a.paraBirimi = u"USD"_s; }, { alacak } },
        { "two picked accounts",
            [&](auto& a) {
                a.cariler = { ali, veli };
            },
            { alacak, borc } },
        { "title percent is literal", [](auto& a) { a.aramaMetni = u"%5"_s; }, { borc } },
        { "document underscore is literal",
            [](auto& a) {
                // Read as a wildcard, the underscore would also match "AB1"; only "A_1" may come
                // back. The title search is switched off so that the document number alone
                // decides.
                a.aramaMetni = u"A_"_s;
                a.unvanAra = false;
                a.evrakNoAra = true;
            },
            { borc } },
        { "title and description both",
            [](auto& a) {
                // The title search stays on, so both texts must contain the letter. "Veli A.Ş."
                // has it in the title but its row has no matching description, so alacak drops
                // out.
                a.aramaMetni = u"a"_s;
                a.aciklamaAra = true;
            },
            { pos, borc } },
        { "invoice lines only",
            [](auto& a) {
                // Choosing type 3 brings up the line row that is hidden by default and drops the
                // rest. With the filter on and no type chosen, as in the next case, all five rows
                // come back.
                a.modulSec = true;
                a.moduller = { 3 };
            },
            { kalem } },
        { "no module ticked", [](auto& a) { a.modulSec = true; }, { kalem, senet, pos, alacak, borc } },
        { "record dates",
            [](auto& a) {
                // Both ends count: the rows of the 2nd and the 3rd are found, those of the 1st and
                // the 4th are not.
                a.kayitTarihi = { true, QDate(2024, 3, 2), QDate(2024, 3, 3) };
            },
            { pos, alacak } },
        { "quote in text", [](auto& a) { a.aramaMetni = u"x' OR '1'='1"_s; }, {} },
    };
    for (const Durum& d : durumlar) {
        TTopluHareketArama a;
        d.kur(a);
        EXPECT_EQ(ac(TTopluListe::CariHareket, a), d.beklenen) << d.ad;
    }
}

TEST_F(TopluHareketTest, CashListKeepsItsKindAndSides)
{
    const int cikis = satir(ali, 1, 70, 0, { { u"ODEMEKODU"_s, 1 } });
    const int giris = satir(veli, 2, 0, 90, { { u"ODEMEKODU"_s, 1 } });
    satir(veli, 3, 0, 90, { { u"ODEMEKODU"_s, 2 } });
    TTopluHareketArama a;
    a.odemeKodu = 1;
    // The payment code and the next condition stay apart.
    TTopluHareketArama aranan = a;
    // The text goes into a copy, so the lists opened below are not narrowed by it. Only the SQL
    // text is checked here; the query is not run.
    aranan.aramaMetni = u"x"_s;
    const auto sql = fnk_TopluHareketSorgusu(u"tblMAIN.[CARIID]"_s, TTopluListe::KasaHareket, aranan).sql;
    EXPECT_TRUE(sql.contains(u"OdemeKodu=? and tblCARI.Unvan LIKE"_s)) << sql.toStdString();
    a.islemTuru = 1;
    EXPECT_EQ(ac(TTopluListe::KasaHareket, a), (QList<int> { cikis }));
    a.islemTuru = 2;
    EXPECT_EQ(ac(TTopluListe::KasaHareket, a), (QList<int> { giris }));
    // With 0 neither side is filtered out, and both accounts are picked, so the payment date range
    // alone empties the list. The record date of cikis, 1 March, does not stand in for its absent
    // payment date.
    a.islemTuru = 0;
    a.cariler = { ali, veli };
    a.ikinciTarih = { true, QDate(2024, 3, 1), QDate(2024, 3, 1) }; // no payment date set
    EXPECT_TRUE(ac(TTopluListe::KasaHareket, a).isEmpty());
    // A payment date with a time of day counts for its own day, not for the day before.
    const int saatli = satir(
        ali, 4, 15, 0, { { u"ODEMEKODU"_s, 1 }, { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, 5), QTime(16, 45)) } });
    // The range must reach the end of its last day: 16:45 on the 5th lies after midnight of the
    // 5th and still counts, while a range ending on the 4th leaves it out.
    a.ikinciTarih = { true, QDate(2024, 3, 1), QDate(2024, 3, 5) };
    EXPECT_EQ(ac(TTopluListe::KasaHareket, a), (QList<int> { saatli }));
    a.ikinciTarih = { true, QDate(2024, 3, 1), QDate(2024, 3, 4) };
    EXPECT_TRUE(ac(TTopluListe::KasaHareket, a).isEmpty());
}

TEST_F(TopluHareketTest, RunningBalanceRunsOnePerCurrency)
{
    // The list shows days 4, 3, 2, 1 and the balance adds up from the top within a currency: 100,
    // then 100 - 250 = -150 for the default one, and -30, then -30 + 10 = -20 for USD.
    const int t1 = satir(ali, 4, 100, 0);
    const int u1 = satir(ali, 3, 0, 30, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int t2 = satir(veli, 2, 0, 250);
    const int u2 = satir(veli, 1, 10, 0, { { u"PARABIRIMID"_s, u"USD"_s } });
    ASSERT_TRUE(fnk_TopluHareketAc(liste, TTopluListe::CariHareket, {}));
    ui::DataGrid grid;
    grid.setDataSet(&liste);
    const TYuruyenBakiyeAyari ayar = fnk_TopluBakiyeAyari(TTopluListe::CariHareket, u"###,###,##0.00"_s);
    fnk_YuruyenBakiyeEkle(grid, ayar);
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out << grid.value(r, u"CARIHAREKETID"_s).toString() + u":"_s
                + QString::number(fnk_YuruyenBakiye(grid, ayar, r).toDouble()) + u"|"_s
                + QString::number(grid.value(r, u"BORÇ BKY"_s).toDouble()) + u"|"_s
                + QString::number(grid.value(r, u"ALACAK BKY"_s).toDouble());
    // A row reads id, balance, debit balance, credit balance. A negative balance appears without
    // its sign in the credit column, so -150 gives 0 and 150.
    EXPECT_EQ(out,
        (QStringList { u"%1:100|100|0"_s.arg(t1), u"%1:-30|0|30"_s.arg(u1), u"%1:-150|0|150"_s.arg(t2),
            u"%1:-20|0|20"_s.arg(u2) }));
}

TEST_F(TopluHareketTest, DeleteGoesThroughTheRouter)
{
    const int id = satir(ali, 1, 100, 0);
    const int virman = satir(veli, 2, 0, 100, { { u"ODEMEKODU"_s, 10 } });
    ASSERT_TRUE(fnk_TopluHareketAc(liste, TTopluListe::CariHareket, {}));
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    // The router works on the list's current row, so the row has to be located before the call,
    // and again before the second one.
    ASSERT_TRUE(liste.locate(u"CARIHAREKETID"_s, id));
    THareketYonlendirici::FNK_CariHarSil(liste);
    EXPECT_TRUE(silindi(id));
    ASSERT_TRUE(liste.locate(u"CARIHAREKETID"_s, virman));
    THareketYonlendirici::FNK_CariHarSil(liste);
    EXPECT_FALSE(silindi(virman));
    EXPECT_EQ(s.texts().last(), u"VİRMAN/CİRO bağlantısı yapılmış. Bu Kaydı düzelterek virman bağlantısını koparın"_s);
    // Reopening shows the result from the table: the deleted row is gone and the refused one
    // remains.
    EXPECT_EQ(ac(TTopluListe::CariHareket, {}), (QList<int> { virman }));
}

} // namespace
