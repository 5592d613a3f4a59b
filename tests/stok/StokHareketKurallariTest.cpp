// The rules of an account's stock movements: the account list, the movement list and its filters,
// the balance summary, which rows are typed over, a typed line's lookups, units, checks and store,
// the barcode box, the grouped totals and a failing write.
#include "tests/stok/StokDbTest.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokHareketKurallari.h"

#include <QDateTime>

namespace {

// Calls the stock movement rules directly, without a window, and checks what they leave in the
// test database. The tests share the dataset har: SetUp binds it to the store rules and gives it
// the new-row defaults, ac() opens it for the account in cariId, and a test then appends or edits
// a line, fills it, converts its units and stores it. Stored results are mostly read back with
// plain SQL, so they do not depend on the dataset's own copy. A test that works on har must set
// cariId before ac() or append, as both read it at that moment.
class StokHareketTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // Some tests switch a setting on, so the whole settings object is copied here and put back
        // in TearDown.
        m_ayarlar = Ayarlar();
        // The balance cache and the last prices are their own tests' business: no warning pops up.
        m_kancalar = std::exchange(TfonkKontrol::kancalar(), {});
        // The account list and balance tests below count TRY as the company's own currency.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        fnk_StokHarKaydiniBagla(har);
        // The lambda reads cariId when a row is appended, not now, so a test can create its
        // account after SetUp has run.
        har.onNewRecord = [this](db::RowSet& r) {
            fnk_StokHarYeniSatir(r, { cariId, u"Deniz Gıda"_s, u"TRY"_s, 1, u"MERKEZ"_s });
        };
    }
    void TearDown() override
    {
        // The hook is cleared first: a test stopped by an assertion may leave one installed that
        // throws, and the clean-up below would then run into it.
        conn().setExecuteHook({});
        har.close();
        Ayarlar() = m_ayarlar;
        StokDbTest::TearDown();
        TfonkKontrol::kancalar() = m_kancalar;
    }

    // Adds an account card and returns its key. The name is set last, so it wins over a UNVAN in
    // ek.
    static int cari(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"UNVAN"_s] = unvan;
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }
    // Adds an extra unit to a card. With "X" and 12 one unit is 12 base units; with "/" and 1000
    // it is a thousandth of one.
    static int birim(int stokId, const QString& ad, const QString& islem, double katsayi)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
            { { u"BAGLI_STOKID"_s, stokId }, { u"STOKBIRIM"_s, ad }, { u"STOKBIRIMKODU"_s, u"XBX"_s },
                { u"KATSAYI_ISLEMKODU"_s, islem }, { u"KATSAYI"_s, katsayi } });
    }
    // A kind-1 row of the account with its stored columns worked out.
    int stokSatiri(int stokId, int islem, double miktar, double fiyat, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        // A CARIID given by the test is kept, which lets it store rows for a different account.
        if (!k.contains(u"CARIID"_s))
            k[u"CARIID"_s] = cariId;
        // take() removes the kind from the map as it reads it, so satir gets it once, as an
        // argument, and not a second time among the extra columns.
        const int tur = k.contains(u"HAREKETTURKODU"_s) ? k.take(u"HAREKETTURKODU"_s).toInt() : 1;
        return satir(stokId, tur, islem, miktar, fiyat, k);
    }
    // Reads by row index, so the order of the result is the order of the list.
    QList<int> idler()
    {
        QList<int> out;
        for (int i = 0; i < har.recordCount(); ++i)
            out << har.valueAt(i, har.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return out;
    }
    // Takes the search by value, so filling in the account does not change the caller's copy. A
    // failed assertion here ends this helper alone; the test that called it goes on.
    void ac(TStokHarArama a = {})
    {
        if (a.cariId == 0)
            a.cariId = cariId;
        ASSERT_TRUE(fnk_StokHarAc(har, a));
    }
    void alan(const QString& f, const QVariant& v) { har.fieldByName(f)->setValue(v); }
    // Reads any field as a floating-point number, integers included.
    double sayi(const QString& f) const { return har.fieldByName(f)->asFloat(); }

    int cariId = 0;
    db::Dataset har;

private:
    TProgramAyarlari m_ayarlar;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(StokHareketTest, AccountListSumsTheCompanyCurrencyOnlyAndMatchesTypedTextLiterally)
{
    // The two names are chosen for the text search below: one holds a real percent sign, the other
    // has a digit in its place.
    const int dovizli = cari(u"Anadolu 100% Pamuk"_s);
    const int borclu = cari(u"Bahar 1000 Pamuk"_s);
    cari(u"Eski Pamuk"_s, { { u"ESKICARI"_s, true } });
    hareketEkle({ { u"CARIID"_s, dovizli }, { u"BORC"_s, 100.0 }, { u"PARABIRIMID"_s, u"USD"_s } });
    hareketEkle({ { u"CARIID"_s, borclu }, { u"BORC"_s, 50.0 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    // Opens a new dataset on every call, so no state carries over between searches. Each row
    // becomes name|balance state.
    const auto liste = [](TStokHarCariArama a) {
        db::Dataset d;
        EXPECT_TRUE(fnk_StokHarCariAc(d, a, u"TRY"_s));
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(u"UNVAN"_s)->asString() + u"|"_s + d.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString();
        return out;
    };
    TStokHarCariArama a;
    // The 100 USD debt leaves the first account at "-", because it is no part of the TRY sum. The
    // old account is missing until it is asked for.
    EXPECT_EQ(liste(a), (QStringList { u"Anadolu 100% Pamuk|-"_s, u"Bahar 1000 Pamuk|BORÇLU"_s }));
    a.bakiyeDurum = 3; // "Bakiyesi Sıfır Olanlar": foreign rows are not joined
    EXPECT_EQ(liste(a), QStringList { u"Anadolu 100% Pamuk|-"_s });
    a.bakiyeDurum = 1; // "Borç Kalanı Verenler"
    EXPECT_EQ(liste(a), QStringList { u"Bahar 1000 Pamuk|BORÇLU"_s });
    // Clears the balance filter; otherwise the text search would still be limited to accounts in
    // debt.
    a = {};
    // Read as a wildcard, the percent sign would also match "Bahar 1000 Pamuk", where a 0 is
    // followed later by a space and a p. The lower-case p shows that case does not matter.
    a.aramaMetni = u"0% p"_s;
    a.alanlar = { u"CariUnvan"_s };
    EXPECT_EQ(liste(a), QStringList { u"Anadolu 100% Pamuk|-"_s });
    a.aramaMetni = u"eski"_s;
    // The field list is still the one set above, so this search also looks in the account name.
    a.eskiCari = true;
    EXPECT_EQ(liste(a), QStringList { u"Eski Pamuk|-"_s });
}

TEST_F(StokHareketTest, ForeignCurrencyBalancesShowPerCurrencyAndAFloatResidueIsNoBalance)
{
    cariId = cari(u"Deniz Gıda"_s);
    hareketEkle({ { u"CARIID"_s, cariId }, { u"BORC"_s, 100.0 }, { u"PARABIRIMID"_s, u"USD"_s } });
    hareketEkle({ { u"CARIID"_s, cariId }, { u"ALACAK"_s, 40.0 }, { u"ISLEMKODU"_s, 1 }, { u"PARABIRIMID"_s, u"EUR"_s } });
    // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6e-17, not 0, which a simple
    // greater-than-zero test would take for a debt.
    for (double b : { 0.1, 0.2 })
        hareketEkle({ { u"CARIID"_s, cariId }, { u"BORC"_s, b }, { u"PARABIRIMID"_s, u"TRY"_s } });
    hareketEkle({ { u"CARIID"_s, cariId }, { u"ALACAK"_s, 0.3 }, { u"ISLEMKODU"_s, 1 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    db::Dataset ozet;
    ASSERT_TRUE(fnk_StokHarBakiyeAc(ozet, cariId, {}, u"TRY"_s));
    QStringList satirlar;
    // QString::number would print such a residue as 5.55112e-17, so the "0" expected below needs a
    // true zero and not just a small number.
    for (ozet.first(); !ozet.eof(); ozet.next())
        satirlar << ozet.fieldByName(u"PARABIRIMID"_s)->asString() + u"|"_s
                + QString::number(ozet.fieldByName(u"CALC_BORCBAKIYE"_s)->asFloat()) + u"|"_s
                + QString::number(ozet.fieldByName(u"CALC_ALACAKBAKIYE"_s)->asFloat()) + u"|"_s
                + ozet.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString();
    // Sorted here because the order of the currencies is not what this test checks.
    satirlar.sort();
    EXPECT_EQ(satirlar, (QStringList { u"EUR|0|40|ALACAKLI"_s, u"TRY|0|0|-"_s, u"USD|100|0|BORÇLU"_s }));
}

TEST_F(StokHareketTest, MovementListKeepsTheAccountsLiveKindOneRowsUnderItsFilters)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int diger = cari(u"Başka"_s);
    const int elma = kart(u"ELMA"_s);
    // Rows stored without a TARIH also fall on this day, so the dates below are set relative to
    // it.
    const QDate gun(2026, 3, 15);
    const int satis = stokSatiri(elma, 0, 2, 5, { { u"ACIKLAMA"_s, u"indirim %50"_s } });
    const int gece = stokSatiri(elma, 1, 1, 5, { { u"TARIH"_s, QDateTime(gun.addDays(2), QTime(23, 30)) } });
    const int dolar = stokSatiri(elma, 0, 1, 5, { { u"PARABIRIMID"_s, u"USD"_s }, { u"TARIH"_s, gun.addDays(-1) } });
    const int fatura = stokSatiri(elma, 0, 1, 5, { { u"HAREKETTURKODU"_s, 3 } });
    // This row and the next three must stay out of every list below: kind 2, kind 201, a deleted
    // row and a row of another account.
    stokSatiri(elma, 0, 1, 5, { { u"HAREKETTURKODU"_s, 2 } });
    stokSatiri(elma, 0, 1, 5, { { u"HAREKETTURKODU"_s, 201 } });
    stokSatiri(elma, 0, 1, 5, { { u"SILINDI"_s, true } });
    stokSatiri(elma, 0, 1, 5, { { u"CARIID"_s, diger } });

    ac();
    EXPECT_EQ(idler(), (QList<int> { dolar, satis, gece })); // by date
    TStokHarArama a;
    a.faturaHareketleri = true;
    ac(a);
    // The kind 3 row joins the list when invoices are asked for. It shares its date with satis and
    // follows it by key.
    EXPECT_EQ(idler(), (QList<int> { dolar, satis, fatura, gece }));
    // The search is reset before the next filter, so each list shows the effect of one filter
    // alone.
    a = {};
    a.paraBirimi = u"USD"_s;
    ac(a);
    EXPECT_EQ(idler(), QList<int> { dolar });
    a = {};
    a.aciklama = u"%50"_s;
    ac(a);
    EXPECT_EQ(idler(), QList<int> { satis });
    a.aciklama = u"x%50"_s;
    ac(a);
    EXPECT_TRUE(idler().isEmpty());
    a = {};
    // The range runs from 15 to 17 March. The row at 23:30 on the 17th is inside, and the dollar
    // row of the 14th is outside.
    a.tarih = { true, gun, gun.addDays(2) }; // the last day whole
    ac(a);
    EXPECT_EQ(idler(), (QList<int> { satis, gece }));
    // The joined card and the computed line amount come with each row.
    ac();
    // Puts the cursor on the sale, since the field reads below take the current row.
    ASSERT_TRUE(har.locate(u"CARIHAREKETID"_s, satis));
    EXPECT_EQ(har.fieldByName(u"JNSTK_STOKADI"_s)->asString(), u"ELMA"_s);
    EXPECT_EQ(har.fieldByName(u"JNCR_UNVAN"_s)->asString(), u"Deniz Gıda"_s);
    // The line amount is quantity times price, 2 x 5 = 10.
    EXPECT_DOUBLE_EQ(har.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 10.0);
    EXPECT_EQ(fnk_StokHarIslemTuru(har.fieldByName(u"ISLEMKODU"_s)->value()), u"SATIŞ"_s);
    EXPECT_EQ(fnk_StokHarIslemTuru(1), u"ALIŞ"_s);
}

TEST_F(StokHareketTest, OnlyLivePurchaseAndSaleRowsThatAreNoTransferAreTypedOver)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s);
    struct Durum {
        int tur;
        bool transfer;
        bool duzenlenir;
    };
    // One case may be edited, a plain kind 1 row; the other two fail on the transfer flag and on
    // the kind.
    for (const Durum& d : { Durum { 1, false, true }, Durum { 1, true, false }, Durum { 3, false, false } }) {
        // Empties the table, so the single record checked below is the one stored in this pass.
        conn().exec(u"DELETE FROM "_s + tablo());
        stokSatiri(elma, 0, 1, 5, { { u"HAREKETTURKODU"_s, d.tur }, { u"DEPOTRANSFERISLEMI"_s, d.transfer } });
        TStokHarArama a;
        // Without this the kind 3 row would not be listed and its case could not be tested.
        a.faturaHareketleri = true;
        ac(a);
        ASSERT_EQ(har.recordCount(), 1);
        EXPECT_EQ(fnk_StokHarSatiriDuzenlenir(har), d.duzenlenir) << d.tur << d.transfer;
        // Even a post that reaches the store leaves such a row as it is.
        har.edit();
        alan(u"MIKTAR"_s, 9.0);
        // Collects any message raised by the refused store, so the test does not wait for a user.
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_StokHarKaydet(har) == TStokHarKayit::Kaydedildi, d.duzenlenir) << d.tur << d.transfer;
        // Reads the table itself: the 9 typed above arrives only if the store accepted the row,
        // otherwise the 1 is still there.
        EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR FROM "_s + tablo()), QStringList { d.duzenlenir ? u"9"_s : u"1"_s });
    }
    har.append();
    // A newly appended row may be typed in, although the stored row beside it may not.
    EXPECT_TRUE(fnk_StokHarSatiriDuzenlenir(har));
}

TEST_F(StokHareketTest, AReadyRowOfAnEmptyListHasTheDefaultsAndIsDroppedUntouched)
{
    cariId = cari(u"Deniz Gıda"_s);
    ac();
    ASSERT_TRUE(har.isEmpty());
    har.append();
    const QDateTime once = QDateTime::currentDateTime();
    EXPECT_FALSE(har.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    EXPECT_EQ(har.fieldByName(u"CARIID"_s)->asInteger(), cariId);
    EXPECT_EQ(har.fieldByName(u"UNVAN"_s)->asString(), u"Deniz Gıda"_s);
    EXPECT_EQ(har.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 1);
    EXPECT_EQ(har.fieldByName(u"ISLEMKODU"_s)->asInteger(), 0);
    // TARIH carries the bare day at midnight. SAAT holds the time as well, so only its date part
    // is compared.
    EXPECT_EQ(har.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(once.date(), QTime(0, 0)));
    EXPECT_EQ(har.fieldByName(u"SAAT"_s)->asDateTime().date(), once.date());
    // Quantities and the unit factor start at 1, so converting an untouched line gives the same
    // numbers back.
    for (const char16_t* f : { u"MIKTAR", u"MIKTAR2", u"STOKBIRIM2_KATSAYI" })
        EXPECT_EQ(sayi(QString::fromUtf16(f)), 1.0);
    for (const char16_t* f : { u"BFIYAT", u"BFIYAT2", u"TEVKIFATPAYORAN", u"TEVKIFATPAYDAORAN" })
        EXPECT_EQ(sayi(QString::fromUtf16(f)), 0.0);
    EXPECT_EQ(har.fieldByName(u"STOKBIRIM2"_s)->asString(), u"ADET"_s);
    EXPECT_EQ(har.fieldByName(u"STOKBIRIMKODU"_s)->asString(), u"C62"_s);
    EXPECT_EQ(har.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->asString(), u"X"_s);
    EXPECT_TRUE(har.fieldByName(u"KDVDAHIL"_s)->asBoolean());
    EXPECT_EQ(sayi(u"KDVORAN"_s), 20.0);
    EXPECT_EQ(har.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
    EXPECT_EQ(har.fieldByName(u"DEPOADI"_s)->asString(), u"MERKEZ"_s);
    // Left untouched, it is dropped, never posted.
    EXPECT_TRUE(har.checkBrowseMode());
    EXPECT_TRUE(har.isEmpty());
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo()).isEmpty());
}

TEST_F(StokHareketTest, ALineWithoutCardOrQuantityIsRefusedAndKeepsNoNumber)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s);
    // With false the next document number is read without being used up, so the same call at the
    // end can show whether one was taken.
    const QString evrakOnce = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    struct Durum {
        int stokId;
        double miktar;
        QString mesaj;
        // The price has a default, so just the last case, which is about the price, needs to name
        // one.
        double fiyat = 5;
    };
    const QString kartYok = u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s;
    const QString miktarYok = u"Miktar Sıfırdan büyük olması gerekir."_s;
    ac();
    // Each case breaks one rule and keeps the other values valid, so the single message expected
    // points to that rule.
    for (const Durum& d : { Durum { 0, 1, kartYok }, Durum { elma, 0, miktarYok }, Durum { elma, -1, miktarYok },
             Durum { elma, 1, TfonkKontrol::kEksiFiyat, -5 } }) {
        har.append();
        alan(u"STOKID"_s, d.stokId);
        alan(u"MIKTAR"_s, d.miktar);
        alan(u"BFIYAT"_s, d.fiyat);
        Dialogs::ScriptedAnswers s;
        // A grid leaving the row posts it the same way.
        EXPECT_FALSE(har.post());
        EXPECT_EQ(s.texts(), QStringList { d.mesaj });
        // The refused row stays open for correction, which is why it has to be cancelled before
        // the next case appends its own.
        EXPECT_EQ(har.state(), db::RowSet::State::Insert);
        har.cancel();
    }
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo()).isEmpty());
    // A line that is refused must not use up a document number, or the numbering would show gaps.
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), evrakOnce);
}

TEST_F(StokHareketTest, AStoredLineTakesKeyAndNumberAndIsASaleDebitOrAPurchaseCredit)
{
    cariId = cari(u"Deniz Gıda"_s);
    // The two prices differ, so the stored price shows which one was taken. A tax rate of 0 keeps
    // the amounts at quantity times price.
    const int elma = kart(u"ELMA"_s, { { u"SATISFIYAT1"_s, 7.5 }, { u"ALISFIYAT1"_s, 4.0 }, { u"KDVORAN"_s, 0.0 } });
    const QString evrak = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    ac();
    for (int islem : { 0, 1 }) {
        har.append();
        // The side is set before the card is filled in, because it decides the price: 0 takes
        // SATISFIYAT1 and 1 takes ALISFIYAT1.
        alan(u"ISLEMKODU"_s, islem);
        // The key from the new-row defaults is cleared on purpose, so the REF_NO found in the
        // table must come from the store.
        alan(u"REF_NO"_s, QString());
        alan(u"STOKADI"_s, u"ELMA"_s);
        // With an id of 0 the card is looked up by the typed text.
        ASSERT_TRUE(fnk_StokHarStokDoldur(har, 0, u"ELMA"_s));
        alan(u"MIKTAR2"_s, 2.0);
        // The quantity was typed in MIKTAR2, and this step derives MIKTAR from it. Without it the
        // line would be stored with the default quantity of 1.
        fnk_SatirTemeleCevir(har);
        ASSERT_EQ(fnk_StokHarKaydet(har), TStokHarKayit::Kaydedildi);
    }
    // The sale gives 2 x 7.5 = 15 in BORC and 2 out; the purchase gives 2 x 4 = 8 in ALACAK and 2
    // in.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, ISLEMKODU, MIKTAR, BFIYAT, BORC, ALACAK, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK, "
                  "REF_NO<>'', EVRAKNO<>'' FROM "_s
                      + tablo() + u" ORDER BY CARIHAREKETID"_s),
        (QStringList { u"%1|0|2|7.5|15|0|0|2|1|1"_s.arg(elma), u"%1|1|2|4|0|8|2|0|1|1"_s.arg(elma) }));
    // The first stored line gets the very number that was read ahead before the loop.
    EXPECT_EQ(queryRows(conn(), u"SELECT EVRAKNO FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s).first(), evrak);
}

TEST_F(StokHareketTest, UnitsConvertBothWays)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s);
    const int koli = birim(elma, u"KOLI"_s, u"X"_s, 12);
    birim(elma, u"GRAM"_s, u"/"_s, 1000);
    const QList<TStokBirimi> birimler = fnk_StokBirimleri(elma);
    // The list has the base unit first and then the two extra units in the order they were stored.
    // The check guards the indexes 1 and 2 used below.
    ASSERT_EQ(birimler.size(), 3);
    ac();
    har.append();
    ASSERT_TRUE(fnk_StokHarStokDoldur(har, elma, QString()));
    // The unit is chosen before the numbers are converted, as its factor is what the conversion
    // works with.
    fnk_SatirBirimSec(har, birimler[1]);
    alan(u"MIKTAR2"_s, 2.0);
    alan(u"BFIYAT2"_s, 24.0);
    // Quantity is multiplied by the factor and price divided by it: 2 x 12 = 24 and 24 / 12 = 2.
    // The amount stays 48 either way.
    fnk_SatirTemeleCevir(har);
    EXPECT_EQ(sayi(u"MIKTAR"_s), 24.0);
    EXPECT_EQ(sayi(u"BFIYAT"_s), 2.0);
    ASSERT_EQ(fnk_StokHarKaydet(har), TStokHarKayit::Kaydedildi);
    // The unit's name, operator, factor and key are stored with the line, next to both pairs of
    // quantity and price.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT MIKTAR, BFIYAT, MIKTAR2, BFIYAT2, STOKBIRIM2, STOKBIRIM2_KATSAYIISLEMKODU, "
                  "STOKBIRIM2_KATSAYI, STOKBIRIM2_STOK_EKBIRIMID FROM "_s
                      + tablo()),
        QStringList { u"24|2|2|24|KOLI|X|12|%1"_s.arg(koli) });
    // Typing the base values converts back.
    har.edit();
    alan(u"MIKTAR"_s, 36.0);
    alan(u"BFIYAT"_s, 3.0);
    // Goes the other way: 36 / 12 = 3 boxes, and 3 x 12 = 36 for one box.
    fnk_SatirGirileneCevir(har);
    EXPECT_EQ(sayi(u"MIKTAR2"_s), 3.0);
    EXPECT_EQ(sayi(u"BFIYAT2"_s), 36.0);
    // "/": one GRAM is a thousandth of the base unit.
    fnk_SatirBirimSec(har, birimler[2]);
    alan(u"MIKTAR2"_s, 500.0);
    alan(u"BFIYAT2"_s, 0.01);
    // For "/" the two operations swap: 500 / 1000 = 0.5 in quantity and 0.01 x 1000 = 10 in price,
    // so the amount is 5 on both sides.
    fnk_SatirTemeleCevir(har);
    EXPECT_DOUBLE_EQ(sayi(u"MIKTAR"_s), 0.5);
    EXPECT_DOUBLE_EQ(sayi(u"BFIYAT"_s), 10.0);
    // A new card puts the line back in its base unit.
    ASSERT_TRUE(fnk_StokHarStokDoldur(har, elma, QString()));
    // With the base unit's factor of 1 back in place, the typed quantity and the base quantity
    // must be equal again.
    EXPECT_EQ(har.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->asString(), u"X"_s);
    EXPECT_DOUBLE_EQ(sayi(u"MIKTAR2"_s), sayi(u"MIKTAR"_s));
}

TEST_F(StokHareketTest, WithTheNegativeStockSettingASaleBeyondWhatIsOnHandIsRefused)
{
    // The stock check is switched on for this test; TearDown puts the old settings back.
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s);
    // A purchase of 5 is all the stock there is, which makes 6 one too many and 5 the exact limit.
    stokSatiri(elma, 1, 5, 1);
    ac();
    // Prepares a sale and leaves it unsaved, so that each caller can check the result of the store
    // itself.
    const auto sat = [&](double miktar) {
        har.append();
        ASSERT_TRUE(fnk_StokHarStokDoldur(har, elma, QString()));
        alan(u"MIKTAR2"_s, miktar);
        fnk_SatirTemeleCevir(har);
    };
    Dialogs::ScriptedAnswers s;
    sat(6);
    EXPECT_EQ(fnk_StokHarKaydet(har), TStokHarKayit::Reddedildi);
    // Stops the test unless there is exactly one text, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(s.texts().size(), 1);
    EXPECT_TRUE(s.texts().first().startsWith(u"Stok Miktarınız yetersiz"_s)) << s.texts().first().toStdString();
    EXPECT_EQ(har.state(), db::RowSet::State::Insert); // left to be corrected
    // The refused line is still open and must go before the next sale is appended.
    har.cancel();
    // Selling exactly what is on hand is allowed, as it brings the stock to 0 and not below.
    sat(5);
    EXPECT_EQ(fnk_StokHarKaydet(har), TStokHarKayit::Kaydedildi);
    EXPECT_EQ(queryRows(conn(), u"SELECT ISLEMKODU, MIKTAR FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s),
        (QStringList { u"1|5"_s, u"0|5"_s }));
}

TEST_F(StokHareketTest, StockLookupOffersTenLiveCardsFrequentFirstWithTheirPlainRemainder)
{
    cariId = cari(u"Deniz Gıda"_s);
    // The number is padded to two digits, so that sorting by name gives the numeric order.
    for (int i = 1; i <= 11; ++i)
        kart(u"Kalem %1"_s.arg(i, 2, 10, QLatin1Char('0')));
    // Last by name but marked as frequent, so its place at the top shows that the mark comes
    // before the name.
    const int sik = kart(u"Kalem 99"_s, { { u"SIKKULLANILAN"_s, true } });
    // This card and the next two match the typed text but must be left out: an old card, a deleted
    // one and one with STOKTURKODU 1.
    kart(u"Kalem eski"_s, { { u"ESKISTOK"_s, true } });
    kart(u"Kalem silinmiş"_s, { { u"SILINDI"_s, true } });
    kart(u"Kalem hizmet"_s, { { u"STOKTURKODU"_s, 1 } });
    const QList<TStokHarStokSecenegi> liste = fnk_StokHarStokListesi(u"kalem"_s);
    QStringList adlar;
    for (const TStokHarStokSecenegi& s : liste)
        adlar << s.stokAdi;
    // Twelve cards qualify and ten are offered, so Kalem 10 and Kalem 11 fall off the end. The
    // lower-case search text still finds them all.
    EXPECT_EQ(adlar,
        (QStringList { u"Kalem 99"_s, u"Kalem 01"_s, u"Kalem 02"_s, u"Kalem 03"_s, u"Kalem 04"_s, u"Kalem 05"_s,
            u"Kalem 06"_s, u"Kalem 07"_s, u"Kalem 08"_s, u"Kalem 09"_s }));
    EXPECT_TRUE(liste.first().kalan.isNull()); // no counted rows: an empty cell

    // Kinds 1, 3, 7, 9 count, transfers too; the posting row, orders and deleted rows do not.
    stokSatiri(sik, 1, 10, 1);
    stokSatiri(sik, 0, 2, 1, { { u"HAREKETTURKODU"_s, 3 } });
    stokSatiri(sik, 0, 1, 1, { { u"HAREKETTURKODU"_s, 7 } });
    stokSatiri(sik, 1, 4, 1, { { u"HAREKETTURKODU"_s, 9 } });
    stokSatiri(sik, 0, 3, 1, { { u"DEPOTRANSFERISLEMI"_s, true } });
    // Each row that must not count carries 50, so taking in even one of them would move the result
    // far from 8.
    stokSatiri(sik, 0, 50, 1, { { u"HAREKETTURKODU"_s, 2 } });
    stokSatiri(sik, 0, 50, 1, { { u"HAREKETTURKODU"_s, 201 } });
    stokSatiri(sik, 0, 50, 1, { { u"SILINDI"_s, true } });
    const QList<TStokHarStokSecenegi> tek = fnk_StokHarStokListesi(u"99"_s);
    ASSERT_EQ(tek.size(), 1);
    // The counted rows give 10 - 2 - 1 + 4 - 3 = 8, with the transfer's 3 taken off.
    EXPECT_DOUBLE_EQ(tek.first().kalan.toDouble(), 8.0);
    EXPECT_TRUE(fnk_StokHarStokListesi(u"%"_s).isEmpty()); // matched literally

    // The hidden account column's list.
    cari(u"Deniz Gıda Eski"_s, { { u"ESKICARI"_s, true } });
    // Besides the old account, one with CARIHESAPTURID 1 also matches the text and must not be
    // offered.
    cari(u"Deniz Kasa"_s, { { u"CARIHESAPTURID"_s, 1 } });
    const QList<TStokHarCariSecenegi> cariler = fnk_StokHarCariListesi(u"deniz"_s);
    ASSERT_EQ(cariler.size(), 1);
    EXPECT_EQ(cariler.first().cariId, cariId);
}

TEST_F(StokHareketTest, LeavingTheStockCellFillsClearsOrSaysNoCardWasFound)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s, { { u"STOKKODUTXT"_s, u"E1"_s }, { u"BARKOD"_s, u"869"_s }, { u"KDVORAN"_s, 10.0 },
                                         { u"SATISFIYAT1"_s, 3.0 } });
    // This card has no price of its own, which is what the price check further down depends on.
    const int armut = kart(u"ARMUT"_s);
    ac();
    har.append();
    ASSERT_TRUE(fnk_StokHarStokDoldur(har, 0, u"ELMA"_s));
    EXPECT_EQ(har.fieldByName(u"STOKID"_s)->asInteger(), elma);
    EXPECT_EQ(har.fieldByName(u"STOKKODUTXT"_s)->asString(), u"E1"_s);
    EXPECT_EQ(sayi(u"KDVORAN"_s), 10.0);
    // A new line is a sale by default, so the sale price 3 is taken. The unit factor of 1 puts the
    // same value in the typed price.
    EXPECT_EQ(sayi(u"BFIYAT2"_s), 3.0);
    // A chosen list row wins over the text.
    ASSERT_TRUE(fnk_StokHarStokDoldur(har, armut, u"elma"_s));
    EXPECT_EQ(har.fieldByName(u"STOKID"_s)->asInteger(), armut);
    EXPECT_EQ(sayi(u"BFIYAT"_s), 3.0); // a price is taken only while it is 0
    {
        Dialogs::ScriptedAnswers s;
        // The grid has already put the typed text in the name cell.
        har.fieldByName(u"STOKADI"_s)->setValue(u"kiraz"_s);
        EXPECT_FALSE(fnk_StokHarStokDoldur(har, 0, u"kiraz"_s));
        EXPECT_EQ(s.texts(), QStringList { u"Stok Kartı Bulunamadı"_s });
        // A failed lookup leaves the line on its earlier card and restores that card's name over
        // the typed text, so id and name do not drift apart.
        EXPECT_EQ(har.fieldByName(u"STOKID"_s)->asInteger(), armut);
        EXPECT_EQ(har.fieldByName(u"STOKADI"_s)->asString(), u"ARMUT"_s);
    }
    // Blank text means the user emptied the cell: the card is taken off the line, and this counts
    // as success, with no search made for spaces.
    ASSERT_TRUE(fnk_StokHarStokDoldur(har, 0, u"  "_s));
    EXPECT_EQ(har.fieldByName(u"STOKID"_s)->asInteger(), 0);
    EXPECT_TRUE(har.fieldByName(u"STOKADI"_s)->asString().isEmpty());
    EXPECT_TRUE(har.fieldByName(u"BARKOD"_s)->asString().isEmpty());
}

TEST_F(StokHareketTest, TheBarcodeBoxStoresAFoundCardOnTheChosenSide)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"ALISFIYAT1"_s, 4.0 } });
    ac();
    // One call appends the row, finds the card by its barcode, fills it in and stores it. The 1 is
    // the chosen side, so the purchase price 4 is used.
    ASSERT_TRUE(fnk_StokHarBarkodEkle(har, 1, u"8690001"_s));
    // The quantity of 1 and the account both come from the new-row defaults, not from the barcode
    // call's arguments.
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKID, ISLEMKODU, MIKTAR, BFIYAT, CALC_GIRENSTOKMIK, CARIID FROM "_s + tablo()),
        QStringList { u"%1|1|1|4|1|%2"_s.arg(elma).arg(cariId) });
    Dialogs::ScriptedAnswers s;
    EXPECT_FALSE(fnk_StokHarBarkodEkle(har, 0, u"0000"_s));
    EXPECT_EQ(s.texts(), QStringList { u"Stok Kartı Bulunamadı"_s });
    // The unknown barcode has added nothing; the row counted here is the one from the first call.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo()), QStringList { u"1"_s });
}

TEST_F(StokHareketTest, GroupedTotalsGiveOneRowPerStockUnitPriceAndCurrencyWithinTheChosenDates)
{
    cariId = cari(u"Deniz Gıda"_s);
    const int diger = cari(u"Başka"_s);
    const int elma = kart(u"ELMA"_s);
    const int armut = kart(u"ARMUT"_s);
    stokSatiri(elma, 0, 2, 5); // 15.03.2026, as every row without a date here
    stokSatiri(elma, 0, 3, 5, { { u"TARIH"_s, QDate(2019, 1, 2) } });
    stokSatiri(elma, 1, 4, 5);
    stokSatiri(elma, 0, 1, 6);
    // Midnight on 16 March is the first moment after the range used below, so this row shows where
    // the last day ends.
    stokSatiri(elma, 0, 1, 7, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 16), QTime(0, 0)) } });
    stokSatiri(elma, 0, 1, 5, { { u"PARABIRIMID"_s, u"USD"_s } });
    stokSatiri(armut, 0, 1, 5);
    // This row and the next two must not reach any total: an invoice, a deleted row and another
    // account's row.
    stokSatiri(elma, 0, 9, 5, { { u"HAREKETTURKODU"_s, 3 } });
    stokSatiri(elma, 0, 9, 5, { { u"SILINDI"_s, true } });
    stokSatiri(elma, 0, 9, 5, { { u"CARIID"_s, diger } });
    // Each case names the dates and the rows expected, in the order the query returns them: by
    // stock name, then price, then currency.
    const struct {
        const char* ad;
        TTarihAraligi tarih;
        QStringList beklenen; // STOKADI|STOKBIRIM|PARABIRIMID|BFIYAT|MIKTAR|in|out|sum of prices
    } durumlar[] = {
        { "every date when unticked", { false, QDate(2026, 3, 1), QDate(2026, 3, 15) },
            { u"ARMUT|ADET|TRY|5|1|0|1|5"_s, u"ELMA|ADET|TRY|5|9|4|5|15"_s, u"ELMA|ADET|USD|5|1|0|1|5"_s,
                u"ELMA|ADET|TRY|6|1|0|1|6"_s, u"ELMA|ADET|TRY|7|1|0|1|7"_s } },
        { "the range, its last day whole", { true, QDate(2026, 3, 1), QDate(2026, 3, 15) },
            { u"ARMUT|ADET|TRY|5|1|0|1|5"_s, u"ELMA|ADET|TRY|5|6|4|2|10"_s, u"ELMA|ADET|USD|5|1|0|1|5"_s,
                u"ELMA|ADET|TRY|6|1|0|1|6"_s } },
        { "another year", { true, QDate(2019, 1, 1), QDate(2019, 1, 31) }, { u"ELMA|ADET|TRY|5|3|0|3|5"_s } },
        { "an empty range", { true, QDate(2020, 1, 1), QDate(2020, 1, 31) }, {} },
    };
    // For ELMA at 5 TRY without dates the sums are 2 + 3 + 4 = 9 in quantity, 4 in, 5 out and 15
    // for the three prices. The March range drops the 2019 row and leaves 6, 4, 2 and 10.
    for (const auto& c : durumlar) {
        db::Dataset d;
        // The chosen dates travel with their own on/off flag, so the first case passes a range
        // that must be ignored.
        ASSERT_TRUE(fnk_StokHarGrupAc(d, cariId, c.tarih)) << c.ad;
        QStringList satirlar;
        for (d.first(); !d.eof(); d.next()) {
            QStringList s;
            for (const char16_t* f : { u"STOKADI", u"STOKBIRIM", u"PARABIRIMID" })
                s << d.fieldByName(QString::fromUtf16(f))->asString();
            for (const char16_t* f :
                { u"BFIYAT", u"HSB_MIKTAR", u"HSB_GIRENSTOKMIK", u"HSB_CIKANSTOKMIK", u"HSB_BFIYAT" })
                s << QString::number(d.fieldByName(QString::fromUtf16(f))->asFloat());
            satirlar << s.join(u'|');
        }
        EXPECT_EQ(satirlar, c.beklenen) << c.ad;
    }
}

TEST_F(StokHareketTest, AFailedWriteOfAGridLineLeavesTheFileAsItWas)
{
    // With the stock check on, the numbers must allow both stores: 10 in less 3 sold, and later 7
    // in less 3 sold.
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    cariId = cari(u"Deniz Gıda"_s);
    const int elma = kart(u"ELMA"_s);
    // The typed quantity and its unit factor are stored as well, since the edit below converts
    // MIKTAR2 back to MIKTAR through that factor.
    const int ilk = stokSatiri(elma, 1, 10, 2,
        { { u"MIKTAR2"_s, 10.0 }, { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s }, { u"STOKBIRIM2_KATSAYI"_s, 1.0 } });
    // The picture also takes in the Kodlar table, so a change left behind there is noticed as well
    // as one in the movements.
    const auto resim = [] { return tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); };
    // Makes the n-th write and all later ones fail. The counter is shared with the hook, because
    // the hook lives on after this call returns.
    const auto bozulsun = [](int n) {
        auto sayac = std::make_shared<int>(0);
        conn().setExecuteHook([sayac, n](db::Connection::Phase p, const QString& sql) {
            const QString s = sql.trimmed().toUpper();
            // Throws before the statement runs, so the failing write itself changes nothing. Only
            // UPDATE and INSERT statements are counted.
            if (p == db::Connection::Phase::WillExecute && (s.startsWith(u"UPDATE"_s) || s.startsWith(u"INSERT"_s))
                && ++*sayac >= n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
    };
    for (const bool yeni : { true, false }) {
        bool oldu = false;
        // Each pass lets one more write through, until n exceeds the number of writes and the
        // store succeeds. The limit of 30 ends the loop if that does not happen, and the check
        // after it then reports the case.
        for (int n = 1; n < 30 && !oldu; ++n) {
            ac();
            if (yeni) {
                har.append();
                ASSERT_TRUE(fnk_StokHarStokDoldur(har, elma, QString()));
                alan(u"MIKTAR2"_s, 3.0);
            } else {
                ASSERT_TRUE(har.locate(u"CARIHAREKETID"_s, ilk));
                har.edit();
                alan(u"MIKTAR2"_s, 7.0);
            }
            fnk_SatirTemeleCevir(har);
            // Taken after the line is typed and before the failure is armed, so any difference
            // found later comes from the store.
            const QStringList once = resim();
            bozulsun(n);
            Dialogs::ScriptedAnswers s;
            const TStokHarKayit k = fnk_StokHarKaydet(har);
            // The hook is removed before anything else runs, so the checks and the next pass work
            // on a normal connection.
            conn().setExecuteHook({});
            oldu = k == TStokHarKayit::Kaydedildi;
            // Leaves before the comparisons below, as a successful store is meant to change the
            // tables.
            if (oldu)
                break;
            // Failed before the store (the row as typed) or after it (the list read again).
            EXPECT_EQ(resim(), once) << yeni << n;
            EXPECT_TRUE(butunlukTamam()) << yeni << n;
            EXPECT_FALSE(s.texts().isEmpty()) << yeni << n;
            // The line is still typed in, to be stored again.
            ASSERT_NE(har.state(), db::RowSet::State::Browse) << yeni << n;
            // The typed quantity must survive the failure, so the user can store the same line
            // again without retyping it.
            EXPECT_EQ(sayi(u"MIKTAR2"_s), yeni ? 3.0 : 7.0) << n;
            // Drops the open line, so the next pass can reopen the list and type it afresh.
            har.cancel();
        }
        EXPECT_TRUE(oldu) << yeni;
    }
    // Two rows remain despite the failed attempts: the purchase edited from 10 to 7, and a single
    // new sale of 3.
    EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK FROM "_s + tablo()
                      + u" ORDER BY CARIHAREKETID"_s),
        (QStringList { u"7|7|0"_s, u"3|0|3"_s }));
}

} // namespace
