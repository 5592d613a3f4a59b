// The account statement's rules on a small company: the account list's balance in the company
// currency only, the statement's rows with the running balance (1,000 then 600, "BORÇLU"; mixed
// currencies), typed search texts taken literally, a typed row's defaults and checks, which rows
// the grid may edit, saving, and the reconciliation balance.
#include "cari/CariEkstreKurallari.h"
#include "cari/CariBakiye.h"
#include "cari/CariHareketKurallari.h"
#include "cari/CariTestSupport.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

namespace {

// The two data sets get their fields once in SetUp. The tests then reopen them with changing
// criteria, so each opening has to replace the rows of the one before.
class CariEkstreKurallariTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // ProgramInfo is global and lives outside the fixture, so the company currency is set
        // again for each test.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        fnk_EkstreCariAlanlariKur(cariler);
        fnk_EkstreHareketAlanlariKur(hareketler);
    }
    void TearDown() override
    {
        // The data sets are closed before the base fixture is torn down, in the reverse order of
        // the set-up.
        cariler.close();
        hareketler.close();
        CariDbTest::TearDown();
    }

    // Writes the flags out as false and the account type as 0, so the card counts as an ordinary
    // live account. Without pb the card has no currency of its own.
    static int cariEkle(const QString& unvan, const QString& pb = {})
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"PARABIRIMID"_s, pb }, { u"CARIHESAPTURID"_s, 0 }, { u"SILINDI"_s, false },
                { u"ESKICARI"_s, false }, { u"DEVIRCARIHESABI"_s, false } });
    }
    // Writes one journal row at midnight of an ISO date. The side is derived from the debit: above
    // zero gives ISLEMKODU 0, otherwise 1.
    static int har(int cari, const QString& tarih, double borc, double alacak, const QString& pb = u"TRY"_s,
        const QVariantMap& diger = {})
    {
        QVariantMap k { { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate::fromString(tarih, Qt::ISODate), QTime(0, 0)) }, { u"BORC"_s, borc }, { u"ALACAK"_s, alacak },
            { u"TUTAR"_s, borc + alacak }, { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, pb },
            { u"SILINDI"_s, false } };
        // Here the extra columns go in last and win over the defaults, so a test can replace even
        // TARIH, for example to give a row an afternoon time.
        k.insert(diger);
        return hareketEkle(k);
    }
    QStringList cariSatirlari()
    {
        QStringList out;
        for (cariler.first(); !cariler.eof(); cariler.next())
            out << cariler.fieldByName(u"UNVAN"_s)->asString() + u"|"_s
                    + QString::number(cariler.fieldByName(u"HSB_KalanBKY"_s)->asFloat()) + u"|"_s
                    + cariler.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString();
        return out;
    }
    // Collects the running balance by row index. A row without a balance stays in the list as an
    // empty QVariant, so positions keep matching the rows.
    QList<QVariant> bakiyeler(ui::DataGrid& g, const TYuruyenBakiyeAyari& a)
    {
        QList<QVariant> v;
        for (int r = 0; r < hareketler.recordCount(); ++r)
            v << fnk_YuruyenBakiye(g, a, r);
        return v;
    }

    db::Dataset cariler;
    db::Dataset hareketler;
};

TEST_F(CariEkstreKurallariTest, AccountListSumsOnlyCompanyCurrencyBalanceRows)
{
    const int a = cariEkle(u"Alfa"_s);
    const int b = cariEkle(u"Beta"_s);
    har(a, u"2024-01-02"_s, 1000, 0);
    har(a, u"2024-01-03"_s, 0, 400);
    har(a, u"2024-01-03"_s, 99, 0, u"TRY"_s, { { u"HAREKETTURKODU"_s, 3 } }); // a document line
    har(a, u"2024-01-03"_s, 50, 0, u"TRY"_s, { { u"SILINDI"_s, true } });
    har(b, u"2024-01-02"_s, 500, 0, u"USD"_s);

    TEkstreCariArama s;
    s.sirketParaBirimi = u"TRY"_s;
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    // Alfa has 1000 - 400 = 600; the document line of 99 and the deleted 50 are left out. Beta's
    // 500 is in USD, so in the company currency its balance is zero.
    EXPECT_EQ(cariSatirlari(), (QStringList { u"Alfa|600|BORÇLU"_s, u"Beta|0|-"_s }));
    // The first n accounts keep their whole balance; the balance state filters on it.
    s.sonucSayisi = 1;
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    EXPECT_EQ(cariSatirlari(), QStringList { u"Alfa|600|BORÇLU"_s });
    s.bakiyeDurum = 3; // "Bakiyesi Sıfır Olanlar"
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    // The limit is still one account. Beta is found because the balance state is applied before
    // the limit; the other way round, Alfa would take the only place and then be filtered out.
    EXPECT_EQ(cariSatirlari(), QStringList { u"Beta|0|-"_s });
    s.cariId = a;
    s.bakiyeDurum = 1; // "Borç Kalanı Verenler"
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    EXPECT_EQ(cariSatirlari(), QStringList { u"Alfa|600|BORÇLU"_s });
    s.sonucSayisi = 100;
    s.bakiyeDurum = 0;

    // One account only, and a typed text with LIKE's own characters taken literally.
    s.cariId = b;
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    EXPECT_EQ(cariSatirlari(), QStringList { u"Beta|0|-"_s });
    s.cariId = 0;
    s.alanlar = QStringList { u"CariUnvan"_s };
    s.aramaMetni = u"%"_s;
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    // Neither title contains a percent sign. Read as a wildcard it would have matched both
    // accounts.
    EXPECT_TRUE(cariSatirlari().isEmpty());
    s.aramaMetni = u"' OR 1=1 --"_s;
    ASSERT_TRUE(fnk_EkstreCariAc(cariler, s));
    // The quote must remain part of the search text. The query still opens, and since no title
    // contains this text the list is empty.
    EXPECT_TRUE(cariSatirlari().isEmpty());
}

TEST_F(CariEkstreKurallariTest, StatementRunningBalanceFollowsFirstCurrency)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, u"2024-01-02"_s, 1000, 0);
    har(a, u"2024-01-02"_s, 1000, 0, u"TRY"_s, { { u"HAREKETTURKODU"_s, 3 } }); // its invoice line
    har(a, u"2024-01-05"_s, 0, 400);
    har(a, u"2024-01-04"_s, 7, 0, u"TRY"_s, { { u"HAREKETTURKODU"_s, 100 } });

    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    ui::DataGrid g;
    g.setDataSet(&hareketler);
    TYuruyenBakiyeAyari ayar;
    // Ties the running balance to this grid and fills the setting that later calls pass back. Both
    // stay in use after the data set is reopened.
    fnk_YuruyenBakiyeEkle(g, ayar);
    // Two balances for four rows: the invoice line of kind 3 and the row of kind 100 are not on
    // the statement at all.
    EXPECT_EQ(bakiyeler(g, ayar), (QList<QVariant> { 1000.0, 600.0 }));
    EXPECT_EQ(fnk_SonBakiye(g, ayar).toDouble(), 600.0);
    EXPECT_EQ(fnk_BakiyeSinifla(fnk_SonBakiye(g, ayar).toDouble(), 0).durum, u"BORÇLU"_s);

    // A USD row between: it gets no balance; filtered to USD, it is the reference itself.
    har(a, u"2024-01-03"_s, 50, 0, u"USD"_s);
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    // The first row's currency is the reference. The USD row of 3 January comes second by date and
    // gets an empty value, and the TRY balance passes over it from 1000 to 600.
    EXPECT_EQ(bakiyeler(g, ayar), (QList<QVariant> { 1000.0, QVariant(), 600.0 }));
    s.paraBirimi = u"USD"_s;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    // Under the USD filter the first row is USD, so the reference changes and the same row now has
    // a balance of 50.
    EXPECT_EQ(bakiyeler(g, ayar), QList<QVariant> { 50.0 });
}

// A sale paid at the counter and turned into an invoice the same day: its payment row is older
// than the invoice's posting row, yet the statement shows the invoice first.
TEST_F(CariEkstreKurallariTest, SameDayPaymentsFollowTheDocumentTheyPay)
{
    const int a = cariEkle(u"Alfa"_s);
    const int ilk = har(a, u"2024-03-04"_s, 100, 0);
    // The payment and the invoice are linked by the same number 77, held in BAGLI_ODENENFATURAID
    // here and in BAGLI_FATURAID on the posting row.
    const int odeme = har(a, u"2024-03-05"_s, 0, 519.30, u"TRY"_s, { { u"BAGLI_ODENENFATURAID"_s, 77 } });
    const int tahsilat = har(a, u"2024-03-05"_s, 0, 50);
    const int fatura = har(a, u"2024-03-05"_s, 1000, 0, u"TRY"_s,
        { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 77 } });
    // This payment's document, 78, has no posting row on the statement. It still goes behind the
    // other row of its day, although it was written first.
    const int sonraki = har(a, u"2024-03-06"_s, 0, 20, u"TRY"_s, { { u"BAGLI_ODENENFATURAID"_s, 78 } });
    const int ertesi = har(a, u"2024-03-06"_s, 30, 0);

    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    QList<int> sira;
    for (hareketler.first(); !hareketler.eof(); hareketler.next())
        sira << hareketler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    // Order by date and key alone would put odeme before tahsilat and fatura. Within a day, rows
    // that pay a document come after the others.
    EXPECT_EQ(sira, (QList<int> { ilk, tahsilat, fatura, odeme, ertesi, sonraki }));
    ui::DataGrid g;
    g.setDataSet(&hareketler);
    TYuruyenBakiyeAyari ayar;
    fnk_YuruyenBakiyeEkle(g, ayar);
    const QList<QVariant> b = bakiyeler(g, ayar);
    // The size has to be certain before the fixed positions 3 and 5 are read.
    ASSERT_EQ(b.size(), 6);
    // Amounts are compared through fnk_Kurus, because sums such as 1050 - 519.30 have no exact
    // binary value.
    EXPECT_EQ(fnk_Kurus(b[3].toDouble()), fnk_Kurus(530.70)); // 100 - 50 + 1000 - 519,30
    EXPECT_EQ(fnk_Kurus(b[5].toDouble()), fnk_Kurus(540.70));
    // The balances run 100, 50, 1050, 530.70, 560.70, 540.70. With the payment ahead of its
    // invoice the second would be 100 - 519.30 = -419.30, a credit the customer never had.
    for (const QVariant& v : b)
        EXPECT_GE(v.toDouble(), 0) << "never in credit on the way";
}

TEST_F(CariEkstreKurallariTest, StatementFilters)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, u"2024-01-02"_s, 10, 0, u"TRY"_s, { { u"ACIKLAMA"_s, u"100% peşin"_s } });
    har(a, u"2024-02-02"_s, 20, 0, u"TRY"_s, { { u"ACIKLAMA"_s, u"1000 peşin"_s }, { u"ODEMEKODU"_s, 1 } });
    // Opens the statement with the given criteria and returns the debits in row order, so a result
    // shows both which rows passed and their sequence.
    const auto tutarlar = [&](const TEkstreArama& s) {
        QList<double> v;
        EXPECT_TRUE(fnk_EkstreAc(hareketler, s));
        for (hareketler.first(); !hareketler.eof(); hareketler.next())
            v << hareketler.fieldByName(u"BORC"_s)->asFloat();
        return v;
    };
    TEkstreArama s;
    s.cariId = a;
    s.aciklama = u"0%"_s;
    // As a wildcard pattern "0%" would find both descriptions. Taken literally it is found in
    // "100% peşin" and not in "1000 peşin".
    EXPECT_EQ(tutarlar(s), QList<double> { 10 });
    s.aciklama.clear();
    s.odemeKodu = 1;
    EXPECT_EQ(tutarlar(s), QList<double> { 20 });
    // -1 switches the payment filter off. 0 cannot serve for that, because it is the code of the
    // open account.
    s.odemeKodu = -1;
    s.tarih = { true, QDate(2024, 1, 1), QDate(2024, 1, 31) };
    EXPECT_EQ(tutarlar(s), QList<double> { 10 });
    // The last day counts whole: a row of its afternoon is in, one of the next midnight is not.
    har(a, u"2024-01-31"_s, 5, 0, u"TRY"_s, { { u"TARIH"_s, QDateTime(QDate(2024, 1, 31), QTime(15, 30)) } });
    har(a, u"2024-02-01"_s, 7, 0);
    // 31 January 15:30 is in and 1 February 00:00 is out, so the upper limit has to lie before the
    // midnight that follows the last day.
    EXPECT_EQ(tutarlar(s), (QList<double> { 10, 5 }));
    s.tarih = {};
    s.vade = { true, QDate(2024, 3, 1), QDate(2024, 3, 10) };
    har(a, u"2024-01-05"_s, 9, 0, u"TRY"_s, { { u"VADETARIHI"_s, QDateTime(QDate(2024, 3, 10), QTime(9, 0)) } });
    // The due-date window treats its last day the same way: 10 March 09:00 is in. The earlier rows
    // were given no due date and drop out.
    EXPECT_EQ(tutarlar(s), QList<double> { 9 });
}

TEST_F(CariEkstreKurallariTest, GridEditsOnlyPlainOpenAccountRows)
{
    // Each refused case differs from the editable all-zero row in a single value, so a failure
    // points straight at the condition concerned.
    struct Durum {
        int tur, odeme, bagli, fatura, ciro;
        bool duzenlenir;
    };
    for (const Durum& d : { Durum { 0, 0, 0, 0, 0, true }, Durum { 0, 1, 0, 0, 0, false },
             Durum { 0, 0, 15, 0, 0, false }, Durum { 0, 0, 0, 9, 0, false }, Durum { 2, 0, 0, 0, 0, false },
             Durum { 5, 0, 0, 0, 0, false }, Durum { 0, 0, 0, 0, 7, false } })
        EXPECT_EQ(fnk_EkstreSatiriDuzenlenir(d.tur, d.odeme, d.bagli, d.fatura, d.ciro), d.duzenlenir)
            << d.tur << "," << d.odeme << "," << d.bagli << "," << d.fatura << "," << d.ciro;

    // A transfer's counter row (kind 0, open account) on the statement: typing over its amount would
    // leave the transfer's two sides unequal.
    const int a = cariEkle(u"Alfa"_s);
    const int b = cariEkle(u"Beta"_s);
    const int ana = har(b, u"2024-02-01"_s, 500, 0, u"TRY"_s, { { u"ODEMEKODU"_s, 10 } });
    // The counter row looks like a plain open row of kind 0; only CIROANAHAREKETID ties it to the
    // main row on Beta's side.
    const int karsi = har(a, u"2024-02-01"_s, 0, 500, u"TRY"_s, { { u"CIROANAHAREKETID"_s, ana } });
    const int duz = har(a, u"2024-02-02"_s, 75, 0);
    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    QMap<int, bool> duzenlenir;
    // This overload judges the data set's current row, so the statement has to load the transfer
    // link along with the other columns.
    for (hareketler.first(); !hareketler.eof(); hareketler.next())
        duzenlenir[hareketler.fieldByName(u"CARIHAREKETID"_s)->asInteger()] = fnk_EkstreSatiriDuzenlenir(hareketler);
    // The main row belongs to Beta and is not on Alfa's statement, which is why the map has two
    // entries.
    EXPECT_EQ(duzenlenir, (QMap<int, bool> { { karsi, false }, { duz, true } }));
}

TEST_F(CariEkstreKurallariTest, NewRowTakesCardCurrencyElseCompanys)
{
    const int a = cariEkle(u"Alfa"_s);
    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));

    hareketler.append();
    // With no card the call returns false and leaves the new row untouched, so no journal row can
    // get an empty account this way.
    EXPECT_FALSE(fnk_EkstreYeniSatir(hareketler, {}, u"TRY"_s)); // no card loaded
    EXPECT_TRUE(hareketler.fieldByName(u"CARIID"_s)->isNull());
    ASSERT_TRUE(fnk_EkstreYeniSatir(hareketler, { a, u"Alfa"_s, QString() }, u"TRY"_s));
    EXPECT_EQ(hareketler.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
    EXPECT_FALSE(hareketler.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    // The defaults may be applied again to the same unsaved row: the card's EUR replaces the
    // company's TRY set by the call before.
    ASSERT_TRUE(fnk_EkstreYeniSatir(hareketler, { a, u"Alfa"_s, u"EUR"_s }, u"TRY"_s));
    EXPECT_EQ(hareketler.fieldByName(u"PARABIRIMID"_s)->asString(), u"EUR"_s);
    EXPECT_EQ(hareketler.fieldByName(u"UNVAN"_s)->asString(), u"Alfa"_s);
    // Drops the row that was only being filled, so this test saves nothing.
    hareketler.cancel();
}

TEST_F(CariEkstreKurallariTest, TypedRowIsCheckedSidedAndSaved)
{
    const int a = cariEkle(u"Alfa"_s);
    // The card's title differs on purpose from the "Alfa" stored in the database. The check on
    // UNVAN below thereby shows that a saved row takes its title from the loaded card.
    const TEkstreKarti kart { a, u"Alfa Ltd."_s, QString() };
    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    // The three callbacks run in the order of a save: defaults when a row is appended, checks
    // before it is posted, follow-up work after it. A false from beforePost stops the write.
    hareketler.onNewRecord = [&](db::RowSet& r) { fnk_EkstreYeniSatir(r, kart, u"TRY"_s); };
    hareketler.beforePost = [&](db::RowSet& r) { return fnk_EkstreKayitOncesi(r, kart); };
    hareketler.afterPost = [](db::RowSet& r) { fnk_EkstreKayitSonrasi(r); };

    // Refused rows: nothing saved, nothing dropped, the user told why.
    struct Ret {
        double borc, alacak;
    };
    // Read with false as the second argument and compared again after the refusals, this shows
    // that refused rows have used up no document number.
    const QString evrakOnce = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    // Refused are an empty row, a negative amount on either side, both sides filled, and 0.004,
    // which rounds to zero kuruş.
    for (const Ret& r : { Ret { 0, 0 }, Ret { -250, 0 }, Ret { 0, -250 }, Ret { 100, 50 }, Ret { 0.004, 0 } }) {
        // Catches the dialogs of this one pass, so exactly one message can be expected for each
        // refused row.
        Dialogs::ScriptedAnswers cevap;
        hareketler.append();
        hareketler.fieldByName(u"BORC"_s)->setValue(r.borc);
        hareketler.fieldByName(u"ALACAK"_s)->setValue(r.alacak);
        // The save answers in three ways: -1 for refused or failed, 1 for saved, and 0 when no row
        // is being edited.
        EXPECT_EQ(fnk_SatiriTekIslemdeKaydet(hareketler), -1) << r.borc << "/" << r.alacak;
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_TRUE(cevap.texts().front().startsWith(u"HATA: "_s));
        // The row keeps the typed amounts after the refusal, so the user can correct them; the
        // test then drops it with cancel.
        EXPECT_EQ(hareketler.fieldByName(u"BORC"_s)->asFloat(), r.borc);
        EXPECT_EQ(hareketler.fieldByName(u"ALACAK"_s)->asFloat(), r.alacak);
        hareketler.cancel();
    }
    // Counts in the table itself, since the data set could still show rows that were never
    // written.
    auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 0);
    st.reset();
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), evrakOnce);

    // 250 debit: side 0; 250 credit: side 1; each with TUTAR, a number, a key and its log line. A
    // typed residue below a kuruş is not stored.
    for (const auto& [borc, alacak, taraf] : { std::tuple { 250.0, 0.0, 0 }, std::tuple { 0.0, 250.0, 1 },
             std::tuple { 250.004, 0.0, 0 }, std::tuple { 0.0, 249.996, 1 } }) {
        hareketler.append();
        hareketler.fieldByName(u"BORC"_s)->setValue(borc);
        hareketler.fieldByName(u"ALACAK"_s)->setValue(alacak);
        // The typed 250.004 and 249.996 both end up as 250.00. From here on the values are read
        // back from the database, not from the data set.
        ASSERT_EQ(fnk_SatiriTekIslemdeKaydet(hareketler), 1);
        // The key is read from the data set after the save, so saving must also bring the new key
        // back into the row.
        const int id = hareketler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        EXPECT_EQ(deger(id, u"ISLEMKODU"_s).toInt(), taraf);
        EXPECT_EQ(deger(id, u"TUTAR"_s).toDouble(), 250.0);
        EXPECT_EQ(deger(id, taraf == 0 ? u"BORC"_s : u"ALACAK"_s).toDouble(), 250.0);
        EXPECT_EQ(deger(id, u"UNVAN"_s).toString(), u"Alfa Ltd."_s);
        EXPECT_EQ(deger(id, u"PARABIRIMID"_s).toString(), u"TRY"_s);
        EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
        EXPECT_FALSE(deger(id, u"REF_NO"_s).toString().isEmpty());
        // %1 stands in the text twice, and a single arg call replaces both with the row's key.
        EXPECT_EQ(logSatirlari().last(),
            u"3|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket Kaydedildi "_s.arg(id));
    }
    // Nothing being edited: nothing to save.
    EXPECT_EQ(fnk_SatiriTekIslemdeKaydet(hareketler), 0);
}

TEST_F(CariEkstreKurallariTest, FailedWriteKeepsNoRowAndNoNumber)
{
    const int a = cariEkle(u"Alfa"_s);
    const TEkstreKarti kart { a, u"Alfa"_s, QString() };
    TEkstreArama s;
    s.cariId = a;
    ASSERT_TRUE(fnk_EkstreAc(hareketler, s));
    hareketler.beforePost = [&](db::RowSet& r) { return fnk_EkstreKayitOncesi(r, kart); };
    const QString evrakOnce = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    hareketler.append();
    // No onNewRecord is attached in this test, so the defaults are filled in by hand after append.
    fnk_EkstreYeniSatir(hareketler, kart, u"TRY"_s);
    hareketler.fieldByName(u"BORC"_s)->setValue(75.0);
    // The row itself would pass the checks. The error is armed on the journal table just before
    // the save, so the refusal comes from the write and not from the rules.
    yazmaHatasiKur(1, { tablo() });
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(fnk_SatiriTekIslemdeKaydet(hareketler), -1);
    // The write error is taken away before the counter and the table are looked at.
    yazmaHatasiKaldir();
    // The number has to be taken back from the row as well as from the counter. If it stayed in
    // the row, the counter could hand the same number to another one.
    EXPECT_EQ(hareketler.fieldByName(u"EVRAKNO"_s)->asString(), QString());
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), evrakOnce);
    auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 0);
    hareketler.cancel();
}

// The shared save of a list of journal rows: a row that pays a document, changed anyhow, has the
// document (and the one it paid before) recomputed inside the save's transaction.
TEST_F(CariEkstreKurallariTest, AChangedPayingRowRefreshesItsDocumentsInTheSameTransaction)
{
    // The hooks are global, so a copy is kept and put back at the end of the test.
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    QStringList yenilenen;
    // In place of the recalculation, the hook records the document number and whether the
    // connection was in a transaction at that moment.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [&](int f) {
        yenilenen << QString::number(f) + (conn().inTransaction() ? u" in"_s : u" out"_s);
    };
    const int odeme = hareketEkle({ { u"TUTAR"_s, 400.0 }, { u"BAGLI_ODENENFATURAID"_s, 12 }, { u"EVRAKNO"_s, u"O-1"_s } });
    const int duz = hareketEkle({ { u"TUTAR"_s, 10.0 }, { u"EVRAKNO"_s, u"D-1"_s } });
    db::Dataset l;
    TFonkDB::fnk_rsDataSQL(l,
        u"SELECT CARIHAREKETID, TUTAR, BAGLI_ODENENFATURAID, EVRAKNO FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s);
    // Attaches the shared save to the opened list, so the plain edit and post below go through it.
    fnk_HareketKaydiTekIslemde(l);
    const auto degistir = [&](int id, const QString& alan, const QVariant& v) {
        EXPECT_TRUE(l.locate(u"CARIHAREKETID"_s, id));
        l.edit();
        l.fieldByName(alan)->setValue(v);
        EXPECT_TRUE(l.post());
    };
    degistir(odeme, u"TUTAR"_s, 40.0);
    EXPECT_EQ(yenilenen, QStringList { u"12 in"_s });
    EXPECT_DOUBLE_EQ(deger(odeme, u"TUTAR"_s).toDouble(), 40.0);
    yenilenen.clear();
    degistir(odeme, u"BAGLI_ODENENFATURAID"_s, 13);
    // Moving the payment from document 12 to 13 changes the open amount of both, so both are
    // refreshed, the new one first.
    EXPECT_EQ(yenilenen, (QStringList { u"13 in"_s, u"12 in"_s }));
    yenilenen.clear();
    degistir(duz, u"TUTAR"_s, 20.0);
    // A row that pays no document is saved without calling the hook.
    EXPECT_TRUE(yenilenen.isEmpty());
    // The recording hook refers to local variables of this test, so it must be replaced before
    // they go out of scope.
    TfonkKontrol::kancalar() = kancalar;
}

TEST(CariEkstreKurallari, ReconciliationBalanceAndTexts)
{
    struct Durum {
        double ob, oa, ab, aa;
        QVariant bakiye;
        QString durum;
    };
    // Debits 100 + 50 less credit 20 give 130. A credit balance is returned as a positive 100, and
    // its word tells the side. A remainder of 0.1 on either side counts as settled and gives an
    // empty value with "-".
    for (const Durum& d : { Durum { 100, 0, 50, 20, 130.0, u"BORÇLU"_s }, Durum { 0, 100, 0, 0, 100.0, u"ALACAK"_s },
             Durum { 10, 10, 0.1, 0, QVariant(), u"-"_s }, Durum { 0, 0, 0, 0.1, QVariant(), u"-"_s } }) {
        const TMutabakatBakiyesi m = fnk_MutabakatBakiyesi(d.ob, d.oa, d.ab, d.aa);
        EXPECT_EQ(m.bakiye, d.bakiye) << d.ob << "," << d.oa << "," << d.ab << "," << d.aa;
        EXPECT_EQ(m.durum, d.durum);
    }
    EXPECT_EQ(fnk_OdemeKoduText(0), u"AÇIK HESAP"_s);
    EXPECT_EQ(fnk_OdemeKoduText(2), u"BANKA"_s);
    // A code without a text of its own gives an empty string.
    EXPECT_EQ(fnk_OdemeKoduText(3), QString());
}

} // namespace
