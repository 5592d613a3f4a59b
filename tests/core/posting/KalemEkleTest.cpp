// The five document-line routines over a real company database: what a new line carries per
// member, unsaved headers, merging a repeated item, prices and VAT flags, and the faults of a
// failed write (nothing kept, no earlier row touched, the result 0).
#include "KalemEkleFixture.h"

#include "core/posting/StokHarHesap.h"
#include "platform/db/DbError.h"
#include "support/KilitSupport.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Lets one case table run the same scenario through several routines; ekle() turns the value into
// the matching call.
enum class Rutin { Fatura, Siparis, Irsaliye, Perk, TServis };

class KalemEkleTest : public KalemEkleFixture {
protected:
    // Only the invoice routine takes ekleme. For the other four it is dropped, so "NEW" or
    // "UPDATE" in their cases has no effect on the result.
    int ekle(Rutin r, db::RowSet& h, TAramaTuru t, const QString& alan, const QString& aranan, const QString& tur,
        const QString& ekleme = u"NEW"_s)
    {
        switch (r) {
        case Rutin::Fatura:
            return fk.fnk_KalemEkle(h, t, alan, aranan, tur, ekleme);
        case Rutin::Siparis:
            return fk.fnk_KalemEkle_Siparis(h, t, alan, aranan, tur);
        case Rutin::Irsaliye:
            return fk.fnk_KalemEkle_Irsaliye(h, t, alan, aranan, tur);
        case Rutin::Perk:
            return fk.fnk_KalemEkle_Perk(h, t, alan, aranan, tur);
        case Rutin::TServis:
            return fk.fnk_KalemEkle_TServis(h, t, alan, aranan, tur);
        }
        // Reached only by a value outside the enum. As -1 is neither the 0 of a refusal nor a
        // positive line id, both kinds of expectation fail on it.
        return -1;
    }
    // The invoice form's two ways in: the picker's id and the quick-entry box's barcode.
    int secici(db::RowSet& h, int stokId)
    {
        // "NEW" asks for a line of its own, so two calls for one card give two lines even with the
        // merge setting on.
        return fk.fnk_KalemEkle(h, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stokId), u"FATURA"_s, u"NEW"_s);
    }
    // "UPDATE" allows the add to raise an existing line of the same card, in which case the
    // returned id is that earlier line's and not a new one.
    int barkod(db::RowSet& h, const QString& b)
    {
        return fk.fnk_KalemEkle(h, TAramaTuru::ftString, u"Barkod"_s, b, u"FATURA"_s, u"UPDATE"_s);
    }
    // SQLite answers a sound database with the single row "ok". With no row the result is a null
    // string, which differs from "ok" and so still fails the caller's check.
    QString integrity()
    {
        auto st = conn().query(u"PRAGMA integrity_check"_s);
        return st->next() ? st->value(0).toString() : QString();
    }
};

TEST_F(KalemEkleTest, InvoiceLineCarriesHeaderAndCardColumns)
{
    auto h = baslik();
    const int id = secici(*h, elma);
    ASSERT_GT(id, 0);
    // One string compares the whole row, with values in the order of the column list. The card's
    // second unit equals its base unit with the factor "X" 1, so both quantities are 1 and both
    // prices 12.5.
    EXPECT_EQ(satir(id,
                  u"REF_NO,FATURAID,CARIID,UNVAN,HAREKETTURKODU,ISLEMKODU,EVRAKNO,STOKID,STOKKODUTXT,BARKOD,"
                  "STOKADI,STOKBIRIM,STOKBIRIMKODU,STOKBIRIM2,STOKBIRIMKODU2,STOKBIRIM2_KATSAYIISLEMKODU,"
                  "STOKBIRIM2_KATSAYI,KDVORAN,KDVDAHIL,MIKTAR,MIKTAR2,BFIYAT,BFIYAT2"_s),
        u"REF-7|7|3|ÖRNEK CARİ|3|0|FTR000001|%1|S1|8690000000011|ELMA|KG|KGM|KG|KGM|X|1|10|1|1|1|12.5|12.5"_s.arg(
            elma));
    // The header's date without its time; the entry time is now.
    EXPECT_EQ(deger(id, u"TARIH"_s).toDouble(), toJetDate(QDate(2024, 3, 5), QTime(0, 0)));
    // A Jet date counts in days, so 1.0 / 24 / 60 below is a tolerance of one minute between the
    // add and this check.
    const double saat = deger(id, u"SAAT"_s).toDouble();
    EXPECT_NEAR(saat, toJetDate(QDateTime::currentDateTime()), 1.0 / 24 / 60);
}

// The default header carries all four document ids at once (7, 8, 9 and 10), so a case shows that
// its routine stores its own id and leaves the other three at 0.
struct UyeCase {
    const char* ad;
    Rutin rutin;
    const char16_t* tur;
    const char16_t* beklenen; // FATURAID|SIPARISID|IRSALIYEID|TSERVISFORMID|HAREKETTURKODU|REF_NO
};

// GoogleTest finds this overload through the type's namespace and prints the case name in
// failures; without it, it would dump the struct's raw bytes. The other case types have one for
// the same reason.
void PrintTo(const UyeCase& c, std::ostream* os)
{
    *os << c.ad;
}

// TEST_P needs a fixture with a parameter interface, so each case type gets its own class on top
// of the shared helpers. Plain TEST_F tests stay on the base and run once.
class KalemEkleUyeTest : public KalemEkleTest, public ::testing::WithParamInterface<UyeCase> { };

TEST_P(KalemEkleUyeTest, WritesItsLinkKindAndRecordKey)
{
    const UyeCase& c = GetParam();
    auto h = baslik();
    const int id
        = ekle(c.rutin, *h, TAramaTuru::ftInteger, u"StokID"_s, QString::number(elma), QString::fromUtf16(c.tur));
    ASSERT_GT(id, 0);
    EXPECT_EQ(satir(id, u"FATURAID,SIPARISID,IRSALIYEID,TSERVISFORMID,HAREKETTURKODU,REF_NO"_s),
        QString::fromUtf16(c.beklenen));
    // A successful add must be silent: a message alongside a valid id would fail here.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// The order and despatch rows pass the same word but expect the kinds 201 and 3, so the kind
// cannot come from the word alone.
INSTANTIATE_TEST_SUITE_P(Uyeler, KalemEkleUyeTest,
    ::testing::Values(UyeCase { "Fatura", Rutin::Fatura, u"FATURA", u"7|0|0|0|3|REF-7" },
        UyeCase { "Siparis", Rutin::Siparis, u"IRSALIYE", u"0|8|0|0|201|REF-7" },
        UyeCase { "Irsaliye", Rutin::Irsaliye, u"IRSALIYE", u"0|0|9|0|3|REF-7" },
        UyeCase { "Perakende", Rutin::Perk, u"PERAKENDE-SATIS", u"7|0|0|0|7|REF-7" },
        // A service line has no record key.
        UyeCase { "TServis", Rutin::TServis, u"TSERVIS", u"0|0|0|10|211|NULL" }),
    [](const auto& info) { return std::string(info.param.ad); });

// Each case zeroes one id of an otherwise complete header, so the refusal can only come from that
// id, except for the service word, which is refused whatever the header holds.
struct KaydedilmemisCase {
    const char* ad;
    Rutin rutin;
    const char16_t* tur;
    const char16_t* sifirAlan; // the header id that is still 0
    QString mesaj; // empty: no message at all
};

void PrintTo(const KaydedilmemisCase& c, std::ostream* os)
{
    *os << c.ad;
}

class KalemEkleKaydedilmemisTest : public KalemEkleTest, public ::testing::WithParamInterface<KaydedilmemisCase> { };

TEST_P(KalemEkleKaydedilmemisTest, ShowsItsMessageAndWritesNothing)
{
    const KaydedilmemisCase& c = GetParam();
    auto h = baslik({ { QString::fromUtf16(c.sifirAlan), 0 } });
    EXPECT_EQ(ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, QString::fromUtf16(c.tur)), 0);
    // The whole list is compared, so a second message fails as much as a missing one, and an empty
    // mesaj demands complete silence.
    EXPECT_EQ(dialogs.texts(), c.mesaj.isEmpty() ? QStringList() : QStringList { c.mesaj });
    EXPECT_EQ(satirSayisi(), 0);
}

// In the invoice routine the word decides which id must be set: "SIPARIS" looks at SIPARISID and
// has its own message, while "IRSALIYE" looks at IRSALIYEID but reports with the invoice's text.
INSTANTIATE_TEST_SUITE_P(Belgeler, KalemEkleKaydedilmemisTest,
    ::testing::Values(
        KaydedilmemisCase { "Fatura", Rutin::Fatura, u"FATURA", u"FATURAID", KalemEkleFixture::kFaturaYok },
        KaydedilmemisCase {
            "FaturaSiparisWord", Rutin::Fatura, u"SIPARIS", u"SIPARISID", KalemEkleFixture::kSiparisYok },
        KaydedilmemisCase {
            "FaturaIrsaliyeWord", Rutin::Fatura, u"IRSALIYE", u"IRSALIYEID", KalemEkleFixture::kFaturaYok },
        // The invoice routine never adds to a service form, saved or not.
        KaydedilmemisCase { "FaturaTServisWord", Rutin::Fatura, u"TSERVIS", u"CARIID", QString() },
        // Without an id the line would belong to no document.
        KaydedilmemisCase {
            "FaturaRetailWord", Rutin::Fatura, u"PERAKENDE-SATIS", u"FATURAID", KalemEkleFixture::kFaturaYok },
        KaydedilmemisCase { "Siparis", Rutin::Siparis, u"IRSALIYE", u"SIPARISID", KalemEkleFixture::kFaturaYok },
        KaydedilmemisCase { "Irsaliye", Rutin::Irsaliye, u"IRSALIYE", u"IRSALIYEID", KalemEkleFixture::kFaturaYok },
        KaydedilmemisCase { "Perakende", Rutin::Perk, u"PERAKENDE-SATIS", u"FATURAID", KalemEkleFixture::kFaturaYok },
        KaydedilmemisCase { "TServis", Rutin::TServis, u"TSERVIS", u"TSERVISFORMID", KalemEkleFixture::kFaturaYok }),
    [](const auto& info) { return std::string(info.param.ad); });

struct BirlestirCase {
    const char* ad;
    Rutin rutin;
    bool ayar;
    TAramaTuru tur;
    const char16_t* alan;
    QString aranan; // "%1": ELMA's id
    const char16_t* ekleme;
    // The quantities of all lines after two equal adds. Their number is also the expected outcome:
    // one entry means the adds merged, two mean separate lines.
    std::vector<double> miktarlar;
};

void PrintTo(const BirlestirCase& c, std::ostream* os)
{
    *os << c.ad;
}

class KalemEkleBirlestirTest : public KalemEkleTest, public ::testing::WithParamInterface<BirlestirCase> { };

TEST_P(KalemEkleBirlestirTest, RepeatedItemMergesOnlyWhenAsked)
{
    const BirlestirCase& c = GetParam();
    ayar.edtfatura_ftrkalem_stokbirlestir = c.ayar;
    auto h = baslik();
    // The table is built when tests are registered, before a fixture has created any card, so
    // ELMA's id can only be filled in here. The check keeps arg() away from barcodes, which have
    // no place marker for it.
    const QString aranan = c.aranan.contains(u"%1"_s) ? c.aranan.arg(elma) : c.aranan;
    const int ilk
        = ekle(c.rutin, *h, c.tur, QString::fromUtf16(c.alan), aranan, u"FATURA"_s, QString::fromUtf16(c.ekleme));
    const int ikinci
        = ekle(c.rutin, *h, c.tur, QString::fromUtf16(c.alan), aranan, u"FATURA"_s, QString::fromUtf16(c.ekleme));
    ASSERT_GT(ilk, 0);
    ASSERT_GT(ikinci, 0);
    // A merge returns the id of the line it raised, so the two ids are equal exactly when one
    // quantity is expected.
    EXPECT_EQ(ilk == ikinci, c.miktarlar.size() == 1);
    // Doubles are compared exactly. That is why the merged label case is written as 1.234 + 1.234:
    // the sum is rounded in the same way as the one stored.
    EXPECT_EQ(miktarlar(), c.miktarlar);
    EXPECT_EQ(deger(ikinci, u"MIKTAR2"_s).toDouble(), c.miktarlar.back());
}

// The label 2712345012348 is the scale card's barcode 2712345, then 01234 read as thousandths,
// giving 1.234, then a last digit that does not count towards the quantity.
INSTANTIATE_TEST_SUITE_P(Durumlar, KalemEkleBirlestirTest,
    ::testing::Values(BirlestirCase { "BarcodeTwice", Rutin::Fatura, true, TAramaTuru::ftString, u"Barkod",
                          KalemEkleFixture::kElmaBarkod, u"UPDATE", { 2 } },
        BirlestirCase {
            "PickerTwice", Rutin::Fatura, true, TAramaTuru::ftInteger, u"StokID", u"%1"_s, u"NEW", { 1, 1 } },
        BirlestirCase { "SettingOff", Rutin::Fatura, false, TAramaTuru::ftString, u"Barkod",
            KalemEkleFixture::kElmaBarkod, u"UPDATE", { 1, 1 } },
        BirlestirCase { "ScaleLabelSettingOff", Rutin::Fatura, false, TAramaTuru::ftString, u"Barkod",
            u"2712345012348"_s, u"UPDATE", { 1.234, 1.234 } },
        BirlestirCase { "ScaleLabelTwice", Rutin::Fatura, true, TAramaTuru::ftString, u"Barkod", u"2712345012348"_s,
            u"UPDATE", { 1.234 + 1.234 } },
        // The other members merge whenever the setting is on, the picker's adds too.
        BirlestirCase {
            "OrderPickerTwice", Rutin::Siparis, true, TAramaTuru::ftInteger, u"StokID", u"%1"_s, u"NEW", { 2 } },
        BirlestirCase {
            "OrderSettingOff", Rutin::Siparis, false, TAramaTuru::ftInteger, u"StokID", u"%1"_s, u"NEW", { 1, 1 } },
        BirlestirCase {
            "DespatchPickerTwice", Rutin::Irsaliye, true, TAramaTuru::ftInteger, u"StokID", u"%1"_s, u"NEW", { 2 } },
        BirlestirCase { "RetailBarcodeTwice", Rutin::Perk, true, TAramaTuru::ftString, u"Barkod",
            KalemEkleFixture::kElmaBarkod, u"NEW", { 2 } },
        BirlestirCase {
            "ServicePickerTwice", Rutin::TServis, true, TAramaTuru::ftInteger, u"StokID", u"%1"_s, u"NEW", { 2 } }),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(KalemEkleTest, MergeRaisesTheStoredQuantityByOneOrTheScaleQuantity)
{
    // The line is set to 1.5 before the scan, so adding can be told from overwriting: 1.5 + 1 =
    // 2.5 for the bare barcode and 1.5 + 0.75 = 2.25 for the label.
    const std::pair<QString, double> durumlar[] = {
        { u"2712345"_s, 2.5 }, // the scale card's own barcode: no digits, one more
        { u"271234500750"_s, 2.25 }, // a label of 0.75
    };
    for (const auto& [aranan, beklenen] : durumlar) {
        SCOPED_TRACE(aranan.toStdString());
        // Each round needs an empty journal, or the scan could merge into the line left by the
        // round before and miktarlar() would list both.
        conn().exec(u"DELETE FROM vq_1_1_CARIHAREKET"_s);
        auto h = baslik();
        // The line is made by id and then found by barcode, so the match must rest on the card and
        // not on the text that was searched.
        const int id = secici(*h, peynir);
        conn().exec(u"UPDATE vq_1_1_CARIHAREKET SET MIKTAR=1.5, MIKTAR2=1.5"_s);
        EXPECT_EQ(barkod(*h, aranan), id);
        EXPECT_EQ(miktarlar(), std::vector<double> { beklenen });
        EXPECT_EQ(deger(id, u"MIKTAR2"_s).toDouble(), beklenen);
    }
}

// The case holds the line in its own unit; the test derives the base quantity and price from it.
// The expected values describe the line after one more unit has been added.
struct BirimCase {
    const char* ad;
    Rutin rutin;
    const char16_t* islem; // the line's unit: "X" or "/" and its factor
    double katsayi;
    double miktar2, bfiyat2; // the line as stored, in its unit
    double beklenenMiktar2, beklenenMiktar, beklenenToplam;
};

void PrintTo(const BirimCase& c, std::ostream* os)
{
    *os << c.ad;
}

class KalemEkleBirimTest : public KalemEkleTest, public ::testing::WithParamInterface<BirimCase> { };

// A line entered in a second unit grows by one of that unit; its base quantity follows and its
// prices stay, so the stored total is the quantity shown times the price shown.
TEST_P(KalemEkleBirimTest, MergeAddsOneOfTheLinesOwnUnit)
{
    const BirimCase& c = GetParam();
    ayar.edtfatura_ftrkalem_stokbirlestir = true;
    auto h = baslik();
    const int id = ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, u"FATURA"_s, u"UPDATE"_s);
    ASSERT_GT(id, 0);
    const QString islem = QString::fromUtf16(c.islem);
    // For a box of 12, two boxes at 120 are 24 base units at 10. For "/" with factor 2, two halves
    // at 5 are 1 base unit at 10. Quantity and price convert in opposite directions, which keeps
    // their product equal.
    const double miktar = islem == u"X"_s ? c.miktar2 * c.katsayi : c.miktar2 / c.katsayi;
    const double bfiyat = islem == u"X"_s ? c.bfiyat2 / c.katsayi : c.bfiyat2 * c.katsayi;
    // Only the inputs are changed here, not the computed columns. The total checked below is
    // therefore right only if the merge works it out again from the changed line.
    conn().exec(u"UPDATE vq_1_1_CARIHAREKET SET STOKBIRIM2='KOLİ', STOKBIRIM2_KATSAYIISLEMKODU=?, "
                "STOKBIRIM2_KATSAYI=?, MIKTAR=?, MIKTAR2=?, BFIYAT=?, BFIYAT2=?, KDVDAHIL=1 WHERE CARIHAREKETID=?"_s,
        { islem, c.katsayi, miktar, c.miktar2, bfiyat, c.bfiyat2, id });

    EXPECT_EQ(ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, u"FATURA"_s, u"UPDATE"_s), id);
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_DOUBLE_EQ(deger(id, u"MIKTAR2"_s).toDouble(), c.beklenenMiktar2);
    EXPECT_DOUBLE_EQ(deger(id, u"MIKTAR"_s).toDouble(), c.beklenenMiktar);
    EXPECT_DOUBLE_EQ(deger(id, u"BFIYAT2"_s).toDouble(), c.bfiyat2);
    // A merge that took the price from the card again would put 12.5 here, whereas the line was
    // given its own price.
    EXPECT_DOUBLE_EQ(deger(id, u"BFIYAT"_s).toDouble(), bfiyat);
    // To the kuruş: the stored total is the shown quantity times the shown (VAT-included) price.
    EXPECT_DOUBLE_EQ(deger(id, u"CALC_TOPFIYAT_KDVDAHIL"_s).toDouble(), c.beklenenToplam);
    // This checks the table itself: a new case whose expected total does not match its own
    // quantity and price fails here, apart from what the routine stored.
    EXPECT_DOUBLE_EQ(c.beklenenToplam, std::round(c.beklenenMiktar2 * c.bfiyat2 * 100) / 100);
}

// In the pack of 3, the base price is 10.01 / 3 = 3.33666..., and 6 units of it give 20.02.
// Rounding the base price to 3.34 first would give 20.04.
INSTANTIATE_TEST_SUITE_P(Belgeler, KalemEkleBirimTest,
    ::testing::Values(BirimCase { "InvoiceBoxOf12", Rutin::Fatura, u"X", 12, 2, 120, 3, 36, 360 },
        BirimCase { "OrderBoxOf12", Rutin::Siparis, u"X", 12, 2, 120, 3, 36, 360 },
        BirimCase { "DespatchBoxOf12", Rutin::Irsaliye, u"X", 12, 2, 120, 3, 36, 360 },
        BirimCase { "ServiceBoxOf12", Rutin::TServis, u"X", 12, 2, 120, 3, 36, 360 },
        BirimCase { "RetailBoxOf12", Rutin::Perk, u"X", 12, 2, 120, 3, 36, 360 },
        // A unit smaller than the base one: two halves and one more are one and a half.
        BirimCase { "InvoiceHalfUnit", Rutin::Fatura, u"/", 2, 2, 5, 3, 1.5, 15 },
        // A price that does not divide by the factor still totals to the kuruş.
        BirimCase { "InvoicePackOf3", Rutin::Fatura, u"X", 3, 1, 10.01, 2, 6, 20.02 }),
    [](const auto& info) { return std::string(info.param.ad); });

// Table and key name differ per document type, and the id must equal the one in the fixture's
// default header, or the add would look for a different document.
struct SilinmisCase {
    const char* ad;
    Rutin rutin;
    const char16_t* tur;
    const char16_t* tablo; // the stored header, with the fixture header's id
    const char16_t* anahtar;
    int id;
};

void PrintTo(const SilinmisCase& c, std::ostream* os)
{
    *os << c.ad;
}

class KalemEkleSilinmisTest : public KalemEkleTest, public ::testing::WithParamInterface<SilinmisCase> { };

// A tab still showing a document deleted from its list adds nothing to it, merging or not; the
// refusal shows once the add's transaction is rolled back, so the file is free meanwhile.
TEST_P(KalemEkleSilinmisTest, ADeletedDocumentTakesNoLine)
{
    const SilinmisCase& c = GetParam();
    const QString baslikTablosu = u"vq_1_1_"_s + QString::fromUtf16(c.tablo);
    // The header row starts as not deleted, so the first add of each round shows that the document
    // does accept lines before it is marked.
    conn().exec(u"INSERT INTO "_s + baslikTablosu + u" ("_s + QString::fromUtf16(c.anahtar) + u", SILINDI) VALUES (?, 0)"_s,
        { c.id });
    auto h = baslik();
    const QString tur = QString::fromUtf16(c.tur);
    // The line added in the first round stays in the journal, so in the second round, with merging
    // on, both adds have an existing line to raise.
    for (const bool birlestir : { false, true }) {
        SCOPED_TRACE(birlestir);
        ayar.edtfatura_ftrkalem_stokbirlestir = birlestir;
        // A deleted document is never restored: the second round takes a new header of the same id.
        conn().exec(u"DELETE FROM "_s + baslikTablosu + u" WHERE SILINDI<>0"_s);
        // In the first round the row inserted above is still live, so nothing is added here. In
        // the second, the flagged row has just been removed and this puts a live one in its place.
        conn().exec(u"INSERT INTO "_s + baslikTablosu + u" ("_s + QString::fromUtf16(c.anahtar)
                + u", SILINDI) SELECT ?, 0 WHERE NOT EXISTS (SELECT 1 FROM "_s + baslikTablosu + u" WHERE "_s
                + QString::fromUtf16(c.anahtar) + u"=?)"_s,
            { c.id, c.id });
        ASSERT_GT(ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, tur, u"UPDATE"_s), 0);
        const QStringList once = tablo();
        // Only the stored row changes; h still holds the document as it was opened. The refusal
        // must therefore come from reading the database and not from the header passed in.
        conn().exec(u"UPDATE "_s + baslikTablosu + u" SET SILINDI=1"_s);
        Dialogs::ScriptedAnswers cevap;
        // The watcher is built on cevap, so it has to be declared after it and is destroyed before
        // it. It notes messages shown while the database is locked.
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_EQ(ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, tur, u"UPDATE"_s), 0);
        EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
        // Comparing the full contents catches a raised quantity on the existing line as well as an
        // extra row.
        EXPECT_EQ(tablo(), once);
    }
}

INSTANTIATE_TEST_SUITE_P(Belgeler, KalemEkleSilinmisTest,
    ::testing::Values(SilinmisCase { "Invoice", Rutin::Fatura, u"FATURA", u"FaturaBASLIK", u"FATURAID", 7 },
        SilinmisCase { "Order", Rutin::Siparis, u"IRSALIYE", u"SIPARISBASLIK", u"SIPARISID", 8 },
        SilinmisCase { "Despatch", Rutin::Irsaliye, u"IRSALIYE", u"IRSALIYEBASLIK", u"IRSALIYEID", 9 },
        SilinmisCase { "Retail", Rutin::Perk, u"PERAKENDE-SATIS", u"FaturaBASLIK", u"FATURAID", 7 },
        SilinmisCase { "Service", Rutin::TServis, u"TSERVIS", u"TSERVISFORM", u"TSERVISFORMID", 10 }),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(KalemEkleTest, MergeLeavesDeletedOtherDocumentAndBilledDespatchLinesAlone)
{
    // Each change breaks one condition for merging: the line is deleted, belongs to another
    // invoice, or came from a despatch note. Every one alone must be enough to force a new line.
    const QString degisiklikler[] = { u"SILINDI=1"_s, u"FATURAID=99"_s, u"IRSALIYEID=5"_s };
    for (const QString& d : degisiklikler) {
        SCOPED_TRACE(d.toStdString());
        conn().exec(u"DELETE FROM vq_1_1_CARIHAREKET"_s);
        auto h = baslik();
        const int eski = barkod(*h, kElmaBarkod);
        conn().exec(u"UPDATE vq_1_1_CARIHAREKET SET "_s + d);
        const int yeni = barkod(*h, kElmaBarkod);
        EXPECT_NE(yeni, eski);
        // The earlier line must keep its 1 and the new one start at 1; a single 2 would mean the
        // scan had merged after all.
        EXPECT_EQ(miktarlar(), (std::vector<double> { 1, 1 }));
    }
}

// The existing-line look-up must search the document's lines, never the journal: without
// statistics the engine would as soon take the index of a constant test (IRSALIYEID=0).
TEST_F(KalemEkleTest, ExistingLineLookupUsesTheDocumentsIndex)
{
    ayar.edtfatura_ftrkalem_stokbirlestir = true;
    const std::pair<Rutin, const char16_t*> uyeler[]
        = { { Rutin::Fatura, u"_FATURAID" }, { Rutin::Siparis, u"_SIPARISID" }, { Rutin::Irsaliye, u"_IRSALIYEID" },
              { Rutin::Perk, u"_FATURAID" }, { Rutin::TServis, u"_TSERVISFORMID" } };
    auto h = baslik();
    for (const auto& [rutin, indeks] : uyeler) {
        QString arama;
        // Captures the statement the routine really sends, so the plan below is for the real text.
        // The prefix is matched case-sensitively: changing the capitals of the query breaks the
        // capture, and the isEmpty check reports it.
        conn().setExecuteHook([&arama](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"Select Top 1 CARIHareketID"_s))
                arama = sql;
        });
        ASSERT_GT(ekle(rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, u"FATURA"_s, u"UPDATE"_s), 0);
        // The hook holds a reference to arama, which dies with this round, so it must be removed
        // before then. Removing it here also keeps it out of the EXPLAIN.
        conn().setExecuteHook({});
        ASSERT_FALSE(arama.isEmpty());
        // EXPLAIN QUERY PLAN describes the search without running it. The two values only fill the
        // placeholders, so 7 can stand for every document type.
        auto st = conn().query(u"EXPLAIN QUERY PLAN "_s + arama, { elma, 7 });
        QStringList plan;
        // Column 3 of SQLite's plan output is the readable description of the step, including the
        // index it uses.
        while (st->next())
            plan << st->value(3).toString();
        // One row means one search on one table; a separate sort or subquery would add rows.
        EXPECT_EQ(plan.size(), 1) << plan.join(u'\n').toStdString();
        // The space after the index name makes the match cover the whole name, so an index whose
        // name merely begins the same way does not pass.
        EXPECT_TRUE(plan.value(0).contains(u"INDEX IX_vq_1_1_CARIHAREKET"_s + QString::fromUtf16(indeks) + u" "_s))
            << plan.join(u'\n').toStdString();
    }
}

// The expected flag goes with the price: 12.5 and 14.0 include VAT, 10.0 does not. Taking the
// right price with the other side's flag would change the line's total.
struct FiyatCase {
    const char* ad;
    Rutin rutin;
    int islemKodu;
    const char16_t* tur;
    double fiyat;
    int kdvDahil; // as stored
};

void PrintTo(const FiyatCase& c, std::ostream* os)
{
    *os << c.ad;
}

class KalemEkleFiyatTest : public KalemEkleTest, public ::testing::WithParamInterface<FiyatCase> { };

TEST_P(KalemEkleFiyatTest, TakesThePriceOfTheSideWithItsOwnVatFlag)
{
    const FiyatCase& c = GetParam();
    auto h = baslik({ { u"ISLEMKODU"_s, c.islemKodu } });
    const int id = ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, QString::fromUtf16(c.tur));
    ASSERT_GT(id, 0);
    EXPECT_EQ(deger(id, u"BFIYAT"_s).toDouble(), c.fiyat);
    EXPECT_EQ(deger(id, u"BFIYAT2"_s).toDouble(), c.fiyat);
    EXPECT_EQ(deger(id, u"KDVDAHIL"_s).toInt(), c.kdvDahil);
}

// A card stored with a price below 0 (before its save refused one) makes no line: the scan or tile
// is refused with the line check's own message.
TEST_P(KalemEkleFiyatTest, ACardPriceBelowZeroMakesNoLine)
{
    const FiyatCase& c = GetParam();
    // All three prices go below 0 because the cases read different ones: sale, purchase and
    // retail. Whichever the routine picks is then negative.
    conn().exec(u"UPDATE vq_1_1_StokKart SET ALISFIYAT1=-1, SATISFIYAT1=-1, PERK_SATISFIYAT=-1 WHERE STOKID=?"_s,
        { elma });
    auto h = baslik({ { u"ISLEMKODU"_s, c.islemKodu } });
    const QStringList once = tablo();
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(ekle(c.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, QString::fromUtf16(c.tur)), 0);
    EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kEksiFiyat });
    EXPECT_EQ(tablo(), once);
}

// A retail sale takes 14.0 even when the header's ISLEMKODU is 1, whereas the invoice and order
// routines switch to the purchase price of 10.0.
INSTANTIATE_TEST_SUITE_P(Fiyatlar, KalemEkleFiyatTest,
    ::testing::Values(FiyatCase { "Sale", Rutin::Fatura, 0, u"FATURA", 12.5, 1 },
        FiyatCase { "Purchase", Rutin::Fatura, 1, u"FATURA", 10.0, 0 },
        FiyatCase { "RetailSale", Rutin::Perk, 0, u"PERAKENDE-SATIS", 14.0, 1 },
        FiyatCase { "RetailWordOnPurchase", Rutin::Perk, 1, u"PERAKENDE-SATIS", 14.0, 1 },
        FiyatCase { "OrderPurchase", Rutin::Siparis, 1, u"IRSALIYE", 10.0, 0 }),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(KalemEkleTest, ScaleCardPickedByIdGetsQuantityOne)
{
    auto h = baslik();
    // The id has as many digits as the prefix and more: it is no label.
    const int id
        = fk.fnk_KalemEkle(*h, TAramaTuru::ftInteger, u"StokID"_s, QString::number(peynir), u"FATURA"_s, u"NEW"_s);
    ASSERT_GT(id, 0);
    EXPECT_EQ(satir(id, u"STOKID,MIKTAR,MIKTAR2"_s), u"%1|1|1"_s.arg(peynir));
}

TEST_F(KalemEkleTest, NoCardOrNoSearch)
{
    auto h = baslik();
    // Both empty: nothing searched, nothing said.
    EXPECT_EQ(fk.fnk_KalemEkle(*h, TAramaTuru::ftString, QString(), QString(), u"FATURA"_s, u"NEW"_s), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // A named column with empty text still counts as a search and reports no card, unlike the call
    // above where both are empty. The text with a quote must be looked up as plain text and match
    // nothing.
    for (const QString& aranan : { u"111"_s, u"222"_s, u"2999912345"_s, u"x' OR 1=1 --"_s, QString() }) {
        EXPECT_EQ(barkod(*h, aranan), 0) << aranan.toStdString();
    }
    EXPECT_EQ(fk.fnk_KalemEkle(
                  *h, TAramaTuru::ftInteger, u"StokID"_s, QString::number(silinmisTerazi), u"FATURA"_s, u"NEW"_s),
        0);
    // Six messages: five from the loop and one for the deleted scale card looked up by id. The
    // first call, with nothing to search, adds none.
    EXPECT_EQ(dialogs.texts(), QStringList(6, kStokYok));
    EXPECT_EQ(satirSayisi(), 0);
}

TEST_F(KalemEkleTest, UnknownSearchColumnRunsNothing)
{
    auto h = baslik();
    // Counts statements about to run. A column name cannot be bound as a parameter, so an unknown
    // one must be turned down before any SQL is sent, and the count has to stay 0.
    int calisan = 0;
    conn().setExecuteHook(
        [&calisan](db::Connection::Phase p, const QString&) { calisan += p == db::Connection::Phase::WillExecute; });
    EXPECT_EQ(fk.fnk_KalemEkle(*h, TAramaTuru::ftString, u"BARKOD=BARKOD OR 1"_s, u"1"_s, u"FATURA"_s, u"NEW"_s), 0);
    conn().setExecuteHook({});
    EXPECT_EQ(calisan, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(u"BARKOD=BARKOD OR 1"_s));
    EXPECT_EQ(satirSayisi(), 0);
}

TEST_F(KalemEkleTest, FailedInsertReturnsZeroAndLeavesEarlierLineAlone)
{
    auto h = baslik();
    const int eski = secici(*h, elma);
    ASSERT_GT(eski, 0);
    const QStringList once = tablo();
    // The error is thrown just before an INSERT would run, so the look-ups ahead of it still work
    // and the failure falls on the write itself.
    conn().setExecuteHook([](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"INSERT"_s))
            throw db::DbError(u"yazılamadı"_s, sql);
    });
    EXPECT_EQ(secici(*h, peynir), 0);
    conn().setExecuteHook({});
    // The snapshot already includes the first line, so this shows both that no new row was kept
    // and that the earlier one was not changed in its place.
    EXPECT_EQ(tablo(), once);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(u"HATA : "_s));
}

TEST_F(KalemEkleTest, AmountsAreStoredExactly)
{
    const double fiyat = 0.1 + 0.2; // 0.30000000000000004: no literal form keeps it
    // The closest double above 18. Like the price, it needs 17 significant digits; written as text
    // with 15 it would come back as 18, and the price as 0.3.
    const double oran = 18.000000000000004;
    const int id0 = kart(u"KESİRLİ", u"555"_s, { { u"SATISFIYAT1"_s, fiyat }, { u"KDVORAN"_s, oran } });
    auto h = baslik();
    const int id = secici(*h, id0);
    ASSERT_GT(id, 0);
    // Exact equality is intended: a tolerance would hide the very rounding this test looks for.
    EXPECT_EQ(deger(id, u"BFIYAT"_s).toDouble(), fiyat);
    EXPECT_EQ(deger(id, u"KDVORAN"_s).toDouble(), oran);
}

// The stored columns written with the add are the recompute's, bit for bit: running it afterwards
// changes nothing, for a new line and for a merged one carrying discounts, withholding and an
// added tax, on both sides of the journal.
TEST_F(KalemEkleTest, StoredColumnsAreTheRecomputesBitForBit)
{
    ayar.edtfatura_ftrkalem_stokbirlestir = true;
    // The column list comes from the recompute's own table, so a column added there is compared
    // here without changing the test.
    auto sakliDegerler = [this](int id) {
        QStringList kolonlar;
        for (const auto& [kolon, sonuc] : fnk_StokHarSutunlari())
            kolonlar << QString::fromUtf16(kolon);
        return satir(id, kolonlar.join(u','));
    };
    for (const int islemKodu : { 0, 1 }) {
        SCOPED_TRACE(islemKodu);
        conn().exec(u"DELETE FROM vq_1_1_CARIHAREKET"_s);
        auto h = baslik({ { u"ISLEMKODU"_s, islemKodu } });
        const int id = barkod(*h, kElmaBarkod);
        ASSERT_GT(id, 0);
        const QString yeni = sakliDegerler(id);
        // satir() writes an empty column as "NULL", so this shows the add itself filled every
        // computed column and did not leave one for a later recompute.
        EXPECT_FALSE(yeni.contains(u"NULL"_s));
        ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
        EXPECT_EQ(sakliDegerler(id), yeni);

        // Sets inputs only, which leaves the computed columns out of date. The merge that follows
        // has to work them out from the new discounts, withholding and price.
        conn().exec(u"UPDATE vq_1_1_CARIHAREKET SET ISKORAN1=10, ISKORAN3=2.5, TEVKIFATKULLAN=1, TEVKIFATPAYORAN=5, "
                    "TEVKIFATPAYDAORAN=10, MATRAHAEKLENECEKVERGITUTARI=3.7, BFIYAT=0.1+0.2 WHERE CARIHAREKETID=?"_s,
            { id });
        ASSERT_EQ(barkod(*h, kElmaBarkod), id);
        EXPECT_EQ(deger(id, u"MIKTAR"_s).toDouble(), 2.0);
        const QString birlesik = sakliDegerler(id);
        // Without this, a merge that left the old computed values in place would be noticed only
        // by the comparison after the recompute; here it shows directly.
        EXPECT_NE(birlesik, yeni);
        ASSERT_EQ(fk.fnk_StokHarGuncelle(id), 0);
        EXPECT_EQ(sakliDegerler(id), birlesik);
    }
}

// Any statement of an add failing, whichever it is, leaves the journal exactly as it was.
TEST_F(KalemEkleTest, AFailingStatementLeavesTheDatabaseAsItWas)
{
    auto h = baslik();
    ASSERT_GT(barkod(*h, kElmaBarkod), 0); // a line to merge into
    // The three adds take different paths: raising the line made above, inserting a card that has
    // no line yet, and going through another routine with another document id.
    const std::pair<const char*, std::function<int()>> eklemeler[] = {
        { "merge", [&] { return barkod(*h, kElmaBarkod); } },
        { "new line", [&] { return barkod(*h, u"2712345012348"_s); } },
        { "service line",
            [&] {
                return fk.fnk_KalemEkle_TServis(
                    *h, TAramaTuru::ftInteger, u"StokID"_s, QString::number(elma), u"TSERVIS"_s);
            } },
    };
    for (const auto& [ad, ekle] : eklemeler) {
        // Round n makes the nth statement fail. If an add runs 5 statements, rounds 1 to 5 each
        // break one and round 6 finds nothing left to break, which ends the loop.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(ad) + " statement " + std::to_string(n));
            // Stops the loop if an add never succeeds, for instance if something other than the
            // injected error makes it fail every time.
            ASSERT_LT(n, 40);
            const QStringList once = tablo();
            int sayac = 0;
            // Only the nth statement throws. Later ones, such as those that undo the work, are
            // counted but run normally.
            conn().setExecuteHook([&sayac, n](db::Connection::Phase p, const QString& sql) {
                if (p == db::Connection::Phase::WillExecute && ++sayac == n)
                    throw db::DbError(u"enjekte"_s, sql);
            });
            const int id = ekle();
            // Removed before the checks, since their own queries would otherwise be counted and
            // could raise sayac to n or set off the error.
            conn().setExecuteHook({});
            if (sayac < n) { // every statement ran: the add went through
                EXPECT_GT(id, 0);
                // Reaching success at n = 3 or later means at least two statements were made to
                // fail, so the test cannot pass because the hook saw nothing.
                EXPECT_GE(n, 3);
                break;
            }
            EXPECT_EQ(id, 0);
            EXPECT_EQ(tablo(), once);
            EXPECT_EQ(integrity(), u"ok"_s);
            // A transaction left open would keep the file locked for others and would take the
            // next add into it.
            EXPECT_FALSE(conn().inTransaction());
        }
    }
}

} // namespace

namespace {

// With "no negative stock" on, a line added by the picker or a scan takes stock out only as far as
// there is stock: invoices, despatch notes and retail sales; orders and service forms move none.
// The shortage is shown after the add's transaction, with the file free for other users.
TEST_F(KalemEkleTest, WithNoNegativeStockOnALineAddedBeyondTheStockIsRefused)
{
    ayar.cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    const struct {
        const char* ad;
        Rutin rutin;
        const char16_t* tur;
        int islemKodu;
        // The length of the list sets how many adds are made. For the sales, the first takes the
        // stock from 1 to 0 and the second would take it to -1, so it must be refused.
        std::vector<bool> eklendi; // per add of one more unit, against 1 unit on hand
    } durumlar[] = {
        { "invoice sale", Rutin::Fatura, u"FATURA", 0, { true, false } },
        { "despatch sale", Rutin::Irsaliye, u"IRSALIYE", 0, { true, false } },
        { "retail sale", Rutin::Perk, u"PERAKENDE-SATIS", 0, { true, false } },
        { "invoice purchase", Rutin::Fatura, u"FATURA", 1, { true, true, true } },
        { "order", Rutin::Siparis, u"SIPARIS", 0, { true, true, true } },
        { "service form", Rutin::TServis, u"TSERVIS", 0, { true, true, true } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        conn().exec(u"DELETE FROM vq_1_1_CARIHAREKET"_s);
        // Puts one unit of ELMA on hand: 1 in, 0 out. The row names no document, so an add cannot
        // merge into it.
        conn().exec(u"INSERT INTO vq_1_1_CARIHAREKET (HAREKETTURKODU, ISLEMKODU, STOKID, MIKTAR, CALC_GIRENSTOKMIK, "
                     "CALC_CIKANSTOKMIK) VALUES (1, 1, ?, 1, 1, 0)"_s,
            { elma });
        auto h = baslik({ { u"ISLEMKODU"_s, d.islemKodu } });
        for (std::size_t i = 0; i < d.eklendi.size(); ++i) {
            // Fresh answers for each add, so the text checked below belongs to this refusal alone.
            Dialogs::ScriptedAnswers s;
            const kilit::TKilitGozcusu gozcu(s, conn().connectionString());
            const QStringList once = tablo();
            const int id = ekle(d.rutin, *h, TAramaTuru::ftString, u"Barkod"_s, kElmaBarkod, QString::fromUtf16(d.tur));
            // Checked for accepted adds as well as refused ones: in neither case may a message
            // appear while the database is locked.
            EXPECT_TRUE(gozcu.kilitAltinda().isEmpty()) << i;
            EXPECT_EQ(id > 0, d.eklendi[i]) << i;
            if (d.eklendi[i])
                continue;
            EXPECT_EQ(tablo(), once) << i;
            ASSERT_EQ(s.texts().size(), 1) << i;
            // Only the start is compared, because the quantities that follow depend on the stock
            // at that moment.
            EXPECT_TRUE(s.texts()[0].startsWith(u"Stok Miktarınız yetersiz \rMevcut Miktar :"_s)) << i;
        }
    }
}

} // namespace
