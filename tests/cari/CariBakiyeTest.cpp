// Account balances read from the journal: the summary of one account, the search rows of the
// picker, list and profile, the all-accounts total, and the words a balance is shown with.
#include "cari/CariTestSupport.h"

#include "cari/CariBakiye.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

namespace {

// One case: the two sums that go in, then the rounded balance expected on either side and its
// word. The word is a UTF-16 literal, turned into a QString when compared.
struct Sinif {
    double borc, alacak;
    double borcBakiye, alacakBakiye;
    const char16_t* durum;
};

TEST(CariBakiyeSinifi, RoundsToTheKurusBeforeClassifying)
{
    const Sinif vakalar[] = {
        { 1000, 400, 600, 0, u"BORÇLU" },
        { 100, 250, 0, 150, u"ALACAKLI" },
        { 0, 0, 0, 0, u"-" },
        { 0.1 + 0.2, 0.3, 0, 0, u"-" }, // 5.6e-17 of float residue is no debt
        { 10.004, 10, 0, 0, u"-" },
        { 10.006, 10, 0.01, 0, u"BORÇLU" },
    };
    for (const Sinif& v : vakalar) {
        const TBakiyeSinifi s = fnk_BakiyeSinifla(v.borc, v.alacak);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which near zero is next to
        // nothing. The case 0.1 + 0.2 against 0.3 therefore passes only if the balance was rounded
        // to an exact zero.
        EXPECT_DOUBLE_EQ(s.borcBakiye, v.borcBakiye) << v.borc << " " << v.alacak;
        EXPECT_DOUBLE_EQ(s.alacakBakiye, v.alacakBakiye) << v.borc << " " << v.alacak;
        EXPECT_EQ(s.durum, QString::fromUtf16(v.durum)) << v.borc << " " << v.alacak;
    }
}

class CariBakiyeTest : public CariDbTest {
protected:
    // The extra columns are copied first and the title is set last, so ek can add columns but
    // cannot replace UNVAN. The result is the new card's id, which the tests pass on to satir.
    static int kart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"UNVAN"_s] = unvan;
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }
    // Writes one journal row. The named arguments are set after ek is copied and so win over it:
    // ek serves for further columns such as ODEMEKODU or SILINDI, not for another date or
    // currency.
    static void satir(int cariId, int tur, double borc, double alacak, const QString& pb = u"TRY"_s,
                      const QDate& tarih = QDate(2026, 3, 15), const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"CARIID"_s] = cariId;
        k[u"HAREKETTURKODU"_s] = tur;
        k[u"BORC"_s] = borc;
        k[u"ALACAK"_s] = alacak;
        // With one side zero, the sum is simply the amount of the filled side.
        k[u"TUTAR"_s] = borc + alacak;
        k[u"PARABIRIMID"_s] = pb;
        k[u"TARIH"_s] = tarih;
        hareketEkle(k);
    }

    // The summary rows as "PB|TOP_BORC|TOP_ALACAK|CEK_BORC|CEK_ALACAK|SENET_BORC|SENET_ALACAK|
    // ONCEKI_BORC|ONCEKI_ALACAK|SONRAKI_BORC|SONRAKI_ALACAK|ARALIK_BORC|ARALIK_ALACAK|durum".
    static QStringList ozet(int cariId, bool tarihli = false, QDate basla = {}, QDate bitis = {}, bool maas = false)
    {
        db::Dataset q;
        // The fields are set up before the SQL is given and the set is opened; the loop below
        // reads them by name.
        fnk_BakiyeOzetAlanlariKur(q);
        q.setConnection(&conn());
        // A valid date with an empty time becomes midnight, so the last day reaches the rule as
        // its first moment and the rule itself has to cover the rest of that day. The salary query
        // takes no company currency.
        q.setSql(maas ? fnk_HSBMaasBakiye(cariId, tarihli, QDateTime(basla, {}), QDateTime(bitis, {}))
                      : fnk_HSBCariBakiye(cariId, tarihli, QDateTime(basla, {}), QDateTime(bitis, {}), u"TRY"_s));
        // EXPECT is used because a helper that returns a value cannot contain an ASSERT, which
        // leaves the function with a plain return.
        EXPECT_TRUE(TFonkDB::fnk_tblOPEN(q));
        // Sorting by currency gives the expected lists a fixed order, EUR before TRY.
        q.setSort(u"PARABIRIMID"_s);
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList r { q.fieldByName(u"PARABIRIMID"_s)->asString() };
            for (const QString& k : { u"TOP_BORC"_s, u"TOP_ALACAK"_s, u"CEK_BORC"_s, u"CEK_ALACAK"_s, u"SENET_BORC"_s,
                     u"SENET_ALACAK"_s, u"ONCEKI_BORC"_s, u"ONCEKI_ALACAK"_s, u"SONRAKI_BORC"_s, u"SONRAKI_ALACAK"_s,
                     u"TARIHARALIK_BORC"_s, u"TARIHARALIK_ALACAK"_s })
                r << QString::number(q.fieldByName(k)->asFloat());
            EXPECT_EQ(q.fieldByName(u"CARIID"_s)->asInteger(), cariId);
            r << q.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString();
            out << r.join(u'|');
        }
        return out;
    }

    // Search rows as "UNVAN|PB|HSB_Borc|HSB_Alacak|durum".
    static QStringList ara(const TCariAramaSecenek& s)
    {
        db::Dataset q;
        q.addField(u"CARIID"_s, db::FieldType::Integer);
        q.addField(u"UNVAN"_s, db::FieldType::String, 225);
        fnk_AramaBakiyeAlanlariKur(q);
        // The SELECT list is built from the fields already in the data set, so the fields must be
        // added before this call. A field added later would be absent from the query.
        const TCariAramaSorgu sorgu = fnk_CariAramaSorgusu(fnk_SQLAlanListesi(q, u"tblMAIN"_s), s);
        q.setConnection(&conn());
        q.setSql(sorgu.sql);
        q.setParams(sorgu.params);
        // No sort is set here, unlike in the summary helper, so the expected lists also pin the
        // order in which the query itself delivers the rows.
        EXPECT_TRUE(TFonkDB::fnk_tblOPEN(q));
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringList { q.fieldByName(u"UNVAN"_s)->asString(),
                       q.fieldByName(u"JNCBky_PARABIRIMID"_s)->asString(),
                       QString::number(q.fieldByName(u"HSB_Borc"_s)->asFloat()),
                       QString::number(q.fieldByName(u"HSB_Alacak"_s)->asFloat()),
                       q.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString() }
                       .join(u'|');
        return out;
    }
};

TEST_F(CariBakiyeTest, SummaryCountsBalanceRowsOpenChequesAndNotesPerCurrency)
{
    // TRY debit is 1000 + 30 = 1030 and credit is 400 + 500 + 70 = 970. The cheque of 70 that is
    // no longer open still counts in the total, but the cheque column shows just the open 500.
    const int c = kart(u"ÇINAR LTD"_s);
    satir(c, 2, 1000, 0); // the invoice's posting row
    satir(c, 3, 800, 0); // its lines never count
    satir(c, 3, 200, 0);
    satir(c, 0, 0, 400); // a collection
    satir(c, 5, 0, 500); // an open cheque
    satir(c, 5, 0, 70, u"TRY"_s, QDate(2026, 3, 15), { { u"ODEMEKODU"_s, 1 } }); // a cheque no longer open
    satir(c, 4, 30, 0); // an open note
    satir(c, 201, 10000, 0); // an order line
    satir(c, 0, 55, 0, u"TRY"_s, QDate(2026, 3, 15), { { u"SILINDI"_s, true } });
    satir(c, 0, 0, 25, u"EUR"_s);

    EXPECT_EQ(ozet(c), (QStringList { u"EUR|0|25|0|0|0|0|0|0|0|0|0|0|ALACAKLI"_s,
                           u"TRY|1030|970|0|500|30|0|0|0|0|0|0|0|BORÇLU"_s }));
    // A card without journal rows gives no summary row at all, not a row of zeros.
    EXPECT_EQ(ozet(kart(u"BOŞ"_s)), QStringList());
}

TEST_F(CariBakiyeTest, SummaryDateWindowSplitsBeforeWithinAndAfter)
{
    const int c = kart(u"MART A.Ş."_s);
    satir(c, 0, 10, 0, u"TRY"_s, QDate(2026, 2, 28));
    satir(c, 0, 20, 0, u"TRY"_s, QDate(2026, 3, 1));
    satir(c, 0, 0, 40, u"TRY"_s, QDate(2026, 3, 31));
    satir(c, 0, 80, 0, u"TRY"_s, QDate(2026, 4, 1));
    // The last day counts whole: its afternoon is within the window, not after it.
    hareketEkle({ { u"CARIID"_s, c }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 5 }, { u"ALACAK"_s, 0 },
        { u"TUTAR"_s, 5 }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(16, 0)) } });
    // The totals ignore the window: debit 10 + 20 + 80 + 5 = 115, credit 40, and the state word
    // follows from these. The window then splits the debit into 10 before, 80 after and 20 + 5 =
    // 25 within.
    EXPECT_EQ(ozet(c, true, QDate(2026, 3, 1), QDate(2026, 3, 31)),
        QStringList { u"TRY|115|40|0|0|0|0|10|0|80|0|25|40|BORÇLU"_s });
}

TEST_F(CariBakiyeTest, SalarySummaryCountsSalaryRowsOnlyWithOpenPapersBeside)
{
    const int p = kart(u"AYŞE KARA"_s);
    satir(p, 50, 0, 1000, u"TRY"_s, QDate(2026, 3, 1)); // accrued
    satir(p, 50, 400, 0, u"TRY"_s, QDate(2026, 3, 31)); // paid
    satir(p, 0, 250, 0); // a plain account entry is no salary
    satir(p, 5, 300, 0); // an open cheque stands beside
    satir(p, 5, 90, 0, u"TRY"_s, QDate(2026, 3, 15), { { u"ODEMEKODU"_s, 1 } });
    satir(p, 50, 0, 70, u"TRY"_s, QDate(2026, 3, 15), { { u"SILINDI"_s, true } });
    satir(p, 50, 0, 100, u"TRY"_s, QDate(2026, 2, 1));
    // On the first and the last day counts within only.
    EXPECT_EQ(ozet(p, true, QDate(2026, 3, 1), QDate(2026, 3, 31), true),
        QStringList { u"TRY|400|1100|300|0|0|0|0|100|0|0|400|1000|ALACAKLI"_s });
    // Only a paid cheque: nothing to show.
    const int q = kart(u"ALİ VELİ"_s);
    satir(q, 5, 90, 0, u"TRY"_s, QDate(2026, 3, 15), { { u"ODEMEKODU"_s, 1 } });
    EXPECT_EQ(ozet(q, false, {}, {}, true), QStringList());
}

TEST_F(CariBakiyeTest, SearchListsOneRowPerCardAndCurrency)
{
    const int iki = kart(u"AKSU"_s);
    satir(iki, 2, 1000, 0);
    satir(iki, 0, 0, 400);
    satir(iki, 0, 50, 0, u"USD"_s);
    satir(iki, 3, 999, 0, u"GBP"_s); // a line: no currency row of its own
    kart(u"BAŞAK"_s); // no rows at all
    const int p = kart(u"PERSONEL"_s, { { u"CARIHESAPTURID"_s, 1 } });
    satir(p, 0, 5, 0);
    kart(u"SİLİK"_s, { { u"SILINDI"_s, true } });

    TCariAramaSecenek s;
    // AKSU has one row for each currency with balance rows, and BAŞAK stays listed with an empty
    // currency and zeros. The employee card and the deleted card are not in the default list.
    EXPECT_EQ(ara(s), (QStringList { u"AKSU|TRY|1000|400|BORÇLU"_s, u"AKSU|USD|50|0|BORÇLU"_s, u"BAŞAK||0|0|-"_s }));

    s.paraBirimi = u"USD"_s;
    // A currency filter drops cards without a row in that currency, so BAŞAK disappears here
    // instead of showing up empty.
    EXPECT_EQ(ara(s), QStringList { u"AKSU|USD|50|0|BORÇLU"_s });
    s.paraBirimi = u"-"_s;
    s.sonucSayisi = 2;
    // The limit counts result rows, not cards: the first two cards together would give three rows.
    EXPECT_EQ(ara(s).size(), 2);

    s = {};
    s.cariId = iki;
    // Searching by id still returns a row for each of the card's two currencies.
    EXPECT_EQ(ara(s).size(), 2);
}

TEST_F(CariBakiyeTest, SearchTextFieldsAndConjunction)
{
    kart(u"KAR İNŞAAT"_s, { { u"SEHIR1"_s, u"İZMİR"_s } });
    kart(u"DENİZ"_s, { { u"SEHIR1"_s, u"KARS"_s } });
    kart(u"MAKAS"_s, { { u"SEHIR1"_s, u"KARAMAN"_s } });
    kart(u"%100 ORGANİK"_s);
    kart(u"O'NEIL"_s);

    TCariAramaSecenek s;
    s.aramaMetni = u"ka"_s;
    s.alanlar = QStringList { u"CariUnvan"_s, u"Sehir"_s };
    s.baglac = u"OR"_s;
    // "ka" is in the title of KAR İNŞAAT, in the city of DENİZ and in both for MAKAS. OR therefore
    // lists three cards, while AND keeps the one where every chosen field matches.
    EXPECT_EQ(ara(s), (QStringList { u"DENİZ||0|0|-"_s, u"KAR İNŞAAT||0|0|-"_s, u"MAKAS||0|0|-"_s }));
    s.baglac = u"AND"_s;
    EXPECT_EQ(ara(s), QStringList { u"MAKAS||0|0|-"_s });

    // Typed wildcards and quotes are matched as they are.
    s.alanlar = QStringList { u"CariUnvan"_s };
    s.aramaMetni = u"%1"_s;
    EXPECT_EQ(ara(s), QStringList { u"%100 ORGANİK||0|0|-"_s });
    s.aramaMetni = u"'N"_s;
    EXPECT_EQ(ara(s), QStringList { u"O'NEIL||0|0|-"_s });
    s.aramaMetni = u"_"_s;
    // As a wildcard the underscore would stand for any one character and return all five cards.
    // Taken literally it matches none of them.
    EXPECT_EQ(ara(s), QStringList());

    // No ticked field: no text condition.
    s.alanlar.clear();
    const TCariAramaSorgu q = fnk_CariAramaSorgusu(u"tblMAIN.CARIID"_s, s);
    // The search text is still "_" at this point. The condition is missing because no field is
    // chosen, and all five cards come back.
    EXPECT_FALSE(q.metinKosuluVar);
    EXPECT_EQ(ara(s).size(), 5);
}

TEST_F(CariBakiyeTest, SearchOptionsReplaceTheDefaultCards)
{
    kart(u"CARİ"_s, { { u"GRUP_ID1"_s, 4 } });
    kart(u"ESKİ"_s, { { u"ESKICARI"_s, true } });
    kart(u"DEVİR"_s, { { u"DEVIRCARIHESABI"_s, true } });
    kart(u"SIK"_s, { { u"SIKKULLANILAN"_s, true } });

    TCariAramaSecenek s;
    // By default the cards marked ESKICARI or DEVIRCARIHESABI stay hidden, while a frequently used
    // card is listed like an ordinary one.
    EXPECT_EQ(ara(s), (QStringList { u"CARİ||0|0|-"_s, u"SIK||0|0|-"_s }));
    s.eskiCari = true;
    // The option replaces the default list and does not add to it: CARİ and SIK are gone.
    EXPECT_EQ(ara(s), QStringList { u"ESKİ||0|0|-"_s });
    s = {};
    s.devirCari = true;
    EXPECT_EQ(ara(s), QStringList { u"DEVİR||0|0|-"_s });
    s = {};
    s.sikKullanilan = true;
    EXPECT_EQ(ara(s), QStringList { u"SIK||0|0|-"_s });
    s = {};
    s.grupId = 4;
    EXPECT_EQ(ara(s), QStringList { u"CARİ||0|0|-"_s });
    s.grupId = -1;
    // -1 asks for cards without a group. ESKİ and DEVİR have no group either, but they stay hidden
    // because their own options are off.
    EXPECT_EQ(ara(s), QStringList { u"SIK||0|0|-"_s });
}

TEST_F(CariBakiyeTest, BalanceStateFilterAndDateWindow)
{
    const int borclu = kart(u"A BORÇLU"_s);
    satir(borclu, 0, 100, 0);
    const int alacakli = kart(u"B ALACAKLI"_s);
    satir(alacakli, 0, 0, 100);
    // Five kuruş lies between the states: it is too small for the debtor list (1), yet not listed
    // as zero (3). It appears under state 4, which lists balances other than zero.
    const int kurus = kart(u"C BEŞ KURUŞ"_s);
    satir(kurus, 0, 0.05, 0);
    const int sifir = kart(u"D SIFIR"_s);
    // Equal sides give a zero balance although the card has movement. State 3 must list it
    // together with the card that has no rows.
    satir(sifir, 0, 10, 10);
    kart(u"E HAREKETSİZ"_s);

    // Cuts the search rows down to their titles, since the state filter is judged by which cards
    // are listed.
    const auto adlar = [](const QStringList& satirlar) {
        QStringList out;
        for (const QString& s : satirlar)
            out << s.section(u'|', 0, 0);
        return out;
    };
    TCariAramaSecenek s;
    s.bakiyeDurum = 1;
    EXPECT_EQ(adlar(ara(s)), QStringList { u"A BORÇLU"_s });
    s.bakiyeDurum = 2;
    EXPECT_EQ(adlar(ara(s)), QStringList { u"B ALACAKLI"_s });
    s.bakiyeDurum = 3;
    EXPECT_EQ(adlar(ara(s)), (QStringList { u"D SIFIR"_s, u"E HAREKETSİZ"_s }));
    s.bakiyeDurum = 4;
    EXPECT_EQ(adlar(ara(s)), (QStringList { u"A BORÇLU"_s, u"B ALACAKLI"_s, u"C BEŞ KURUŞ"_s }));

    // The window keeps a card listed with an empty currency when none of its rows fall in it.
    satir(borclu, 0, 7, 0, u"TRY"_s, QDate(2026, 5, 2));
    s = {};
    s.tarihFiltre = true;
    s.basla = QDate(2026, 5, 1);
    s.bitis = QDate(2026, 5, 31);
    // The window limits the balance itself: the 100 of March is left out and 7 remains, not 107.
    // That is why the screen needs the warning text checked below.
    EXPECT_EQ(ara(s).first(), u"A BORÇLU|TRY|7|0|BORÇLU"_s);
    EXPECT_EQ(ara(s).at(1), u"B ALACAKLI||0|0|-"_s);
    EXPECT_EQ(fnk_TarihUyarisi(s.basla, s.bitis),
        u"UYARI : 01.05.2026 ile 31.05.2026 tarihli Cari Bakiyeler gösteriliyor. Bu durum cari hesap bakiyelerin "
        "yanlış çıkmasına neden olabilir."_s);
}

TEST_F(CariBakiyeTest, TotalOfAllAccountsLeavesOutSalaryRowsButNoCard)
{
    const int a = kart(u"A"_s);
    satir(a, 2, 1000, 0);
    satir(a, 3, 1000, 0);
    satir(a, 0, 0, 300);
    satir(a, 0, 0, 20, u"USD"_s);
    const int p = kart(u"PERSONEL"_s, { { u"CARIHESAPTURID"_s, 1 } });
    satir(p, 50, 0, 5000); // a salary row
    satir(p, 0, 0, 100); // a plain entry of an employee counts
    const int silik = kart(u"SİLİK"_s, { { u"SILINDI"_s, true } });
    satir(silik, 0, 40, 0); // a deleted card's live row counts
    satir(a, 0, 999, 0, u"TRY"_s, QDate(2026, 3, 15), { { u"SILINDI"_s, true } });

    db::Dataset q;
    // As in the helpers above, the fields come first, then the connection and SQL, then the
    // opening.
    fnk_TopBakiyeAlanlariKur(q);
    q.setConnection(&conn());
    q.setSql(fnk_CariTopBakiyeSorgusu());
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(q));
    q.setSort(u"PARABIRIMID"_s);
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << QStringList { q.fieldByName(u"PARABIRIMID"_s)->asString(),
                   QString::number(q.fieldByName(u"topBORC"_s)->asFloat()),
                   QString::number(q.fieldByName(u"topALACAK"_s)->asFloat()),
                   QString::number(q.fieldByName(u"CALC_TOPBORCBKY"_s)->asFloat()),
                   QString::number(q.fieldByName(u"CALC_TOPALACAKBKY"_s)->asFloat()) }
                   .join(u'|');
    // TRY debit is 1000 + 40 = 1040 and credit 300 + 100 = 400, which leaves 640 on the debit
    // side. The salary row of 5000, the document line and the deleted 999 are absent. USD is kept
    // apart, with 20 on the credit side.
    EXPECT_EQ(out, (QStringList { u"TRY|1040|400|640|0"_s, u"USD|0|20|0|20"_s }));
}

} // namespace
