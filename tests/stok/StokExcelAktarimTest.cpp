// The stock import's rules, driven without the window: reading numbers, the unit price of an
// opening row, finding the card, the questions, the rows written (whole or not at all) and the
// same sheet read from both file kinds.
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DbError.h"
#include "tests/stok/StokExcelTestSupport.h"
#include "tests/support/SheetSampleSupport.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// With both separators present the last one is the decimal: 1.250,50 is 1250.5. One separator used
// repeatedly marks thousands and needs groups of three. A single separator followed by exactly
// three digits is ambiguous and refused, unless the part before it cannot be a thousands group, as
// in 0.125 or 1250,125.
TEST(StokExcelHucre, NumbersFromNumberCellsAndTextByTheSeparatorItUses)
{
    // An empty optional means the cell was refused. That is different from 0, which is what an
    // empty cell gives.
    const struct {
        QVariant hucre;
        std::optional<double> sayi;
    } durumlar[] = {
        { u"12,5"_s, 12.5 },
        { u"12.5"_s, 12.5 }, // a decimal point, never 125
        { 12.5, 12.5 },
        { u"1.250,50"_s, 1250.5 },
        { u"1,250.50"_s, 1250.5 },
        { u"1250.5"_s, 1250.5 },
        { u"1.250.000"_s, 1250000 },
        { u"1,250,000.25"_s, 1250000.25 },
        { u"0.125"_s, 0.125 },
        { u"1250,125"_s, 1250.125 },
        { u"3.14159"_s, 3.14159 },
        { u" -3,5 "_s, -3.5 },
        { u"1 250,50"_s, 1250.5 },
        { QVariant(), 0 },
        { u"on iki"_s, std::nullopt },
        // Thousands or decimals: refused, not guessed.
        { u"1.250"_s, std::nullopt },
        { u"12,500"_s, std::nullopt },
        // No way to read them.
        { u"12.5.0"_s, std::nullopt },
        { u"12,5,0"_s, std::nullopt },
        { u"1.25,5"_s, std::nullopt },
        { u"1,250,50"_s, std::nullopt },
        { u"1.250,5.0"_s, std::nullopt },
        { u"5."_s, std::nullopt },
        { QDate(2024, 3, 5), std::nullopt },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_ExcelSayiOku(d.hucre), d.sayi) << d.hucre.toString().toStdString();
    // Two different refusals: text that is no number, and text that could be read in two ways. The
    // user needs to know which, as only the second is cured by writing the number more clearly.
    EXPECT_EQ(fnk_ExcelSayiHatasi(u"on iki"_s), u"\"on iki\" geçerli bir sayı değil"_s);
    EXPECT_EQ(fnk_ExcelSayiHatasi(u"1.250"_s),
        u"\"1.250\" belirsiz: ayırıcının binlik mi ondalık mı olduğu anlaşılmıyor"_s);
}

// The price is the amount divided by the quantity, 100 / 4 = 25, when both are readable, the
// quantity is not 0 and the amount is above 0. Otherwise it is the card's purchase price, here
// 7.5, if the setting allows it, and 0 if not.
TEST(StokExcelDevir, UnitPriceOfAnOpeningRow)
{
    const struct {
        std::optional<double> miktar, tutar;
        bool alisFiyati;
        double bfiyat;
    } durumlar[] = {
        { 4, 100, false, 25 },
        { 4, 100, true, 25 },
        { -4, 100, true, -25 },
        { 0, 100, true, 7.5 }, // no division by 0: the card's purchase price
        { 0, 100, false, 0 },
        { std::nullopt, 100, true, 7.5 }, // an unreadable quantity divides nothing
        { 4, std::nullopt, true, 7.5 }, // amount not mapped or unreadable
        { 4, std::nullopt, false, 0 },
        { 4, 0, true, 7.5 },
        { 4, -8, false, 0 },
    };
    // The -99 only marks a missing value in the failure text; it is not passed to the function.
    for (const auto& d : durumlar)
        EXPECT_DOUBLE_EQ(fnk_StokDevirBirimFiyati(d.miktar, d.tutar, d.alisFiyati, 7.5), d.bfiyat)
            << d.miktar.value_or(-99) << " " << d.tutar.value_or(-99) << " " << d.alisFiyati;
}

// Holds one sheet and one set of options that a test adjusts before calling aktar(). The mapping
// goes from card field to column heading. Quantity and amount are mapped apart from it because
// they feed the opening row and not the card.
class StokExcelAktarimTest : public StokExcelTest {
protected:
    void SetUp() override
    {
        StokExcelTest::SetUp();
        m_sayfa.columns = { u"Kod"_s, u"Ad"_s, u"Barkod"_s, u"Alış"_s, u"Miktar"_s, u"Tutar"_s };
        m_ayar = ayar();
        m_ayar.eslesme = { { u"STOKKODUTXT"_s, u"Kod"_s }, { u"STOKADI"_s, u"Ad"_s }, { u"BARKOD"_s, u"Barkod"_s },
            { u"ALISFIYAT1"_s, u"Alış"_s } };
        m_ayar.miktarKolonu = u"Miktar"_s;
        m_ayar.tutarKolonu = u"Tutar"_s;
        m_ayar.devirAktar = true;
    }
    // Cells are matched to headings by position: code, name, barcode, purchase price, quantity,
    // amount, then any column that the test appended.
    void satir(const QVariantList& hucreler) { m_sayfa.rows.push_back(hucreler); }
    QStringList aktar() { return StokExcelTest::aktar(m_sayfa, m_ayar); }

    sheet::Sheet m_sayfa;
    TStokExcelAyar m_ayar;
};

TEST_F(StokExcelAktarimTest, NewCardsTheirGroupsAndOpeningRows)
{
    // New columns go at the end, so the first six keep their positions.
    m_sayfa.columns << u"Grup"_s << u"KDV"_s << u"İsk"_s;
    m_ayar.eslesme.insert(u"GRUP"_s, u"Grup"_s);
    m_ayar.eslesme.insert(u"KDVORAN"_s, u"KDV"_s);
    m_ayar.eslesme.insert(u"SATISISKORAN1"_s, u"İsk"_s);
    // Lets the purchase price stand in as the unit price when the amount gives none.
    m_ayar.alisFiyatiBFiyat = true;
    satir({ u"S-1"_s, u"Çay 1 kg"_s, u"8690000000011"_s, 20.0, u"12,5"_s, 100.0, u"İçecek"_s, 10.0, 5.0 });
    // Holds several awkward cells at once: a barcode stored as a number, a quantity that is
    // ambiguous, a VAT rate with a percent sign, and a name whose quotes each become a space and
    // whose star becomes an x.
    satir({ u"S-2"_s, u"Ali'nin \"Kahvesi\"*"_s, 8690000000028.0, u"7,5"_s, u"1.250"_s, {}, u"İçecek"_s, u"%8"_s, 3.0 });
    // 2,5 is a readable number, but this discount field takes whole numbers only, so it is
    // refused.
    satir({ u"S-3"_s, u"Un"_s, {}, 25.0, 4.0, 100.0, u"Gıda"_s, {}, u"2,5"_s });
    // The hooks are shared by the program. The guard puts the copy back on leaving the test,
    // whichever way it ends; without it the lambda would stay behind with a reference to the dead
    // local list.
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    const auto geriKoy = qScopeGuard([kancalar] { TfonkKontrol::kancalar() = kancalar; });
    QList<int> kuyruk;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [&kuyruk](int id, bool) { kuyruk << id; };
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    const QStringList memo = aktar();
    EXPECT_EQ(kuyruk, (QList<int> { 1, 3 })); // the cards given an opening row, for the balance cache

    EXPECT_EQ(cevaplar.texts(),
        QStringList { u"Excel Tablosundan 3 tane Stok Kartı Aktarılacak\rAktarmayı başlatmak istiyor musunz"_s });
    // The company's currency, not the column's; the cleaned texts with their barcode length; a
    // number cell that is no number (or no whole number) stops that row's fields there, so the
    // purchase price after it stays; an empty cell changes nothing.
    EXPECT_EQ(kartlar(),
        QStringList({ u"1|S-1|Çay 1 kg|8690000000011|13|ADET|10|20|0|EUR|1|İçecek|1"_s,
            u"2|S-2|Ali nin  Kahvesi x|8690000000028|13|ADET|20|0|0|EUR|1|İçecek|1"_s,
            u"3|S-3|Un|NULL|0|ADET|20|0|0|EUR|2|Gıda|1"_s }));
    // Card 2 keeps 0 although its sheet cell says 3, because its unreadable VAT rate had already
    // ended the reading of that row's fields.
    EXPECT_EQ(kartlar(u"SATISISKORAN1"_s), QStringList({ u"5"_s, u"0"_s, u"0"_s }));
    // Three rows name two groups, and the second row with İçecek uses the group that the first one
    // created.
    EXPECT_EQ(queryRows(conn(), u"SELECT GRUP_ID, GRUP_TURKODU, GRUPADI FROM "_s + AktifTabloOnEki + u"Gruplar"_s),
        QStringList({ u"1|StokGrup_1|İçecek"_s, u"2|StokGrup_1|Gıda"_s }));
    // 100 / 12.5; an unreadable quantity opens no stock; 100 / 4.
    EXPECT_EQ(devirler(), QStringList({ u"1|Çay 1 kg|12.5|8|12.5|100"_s, u"3|Un|4|25|4|100"_s }));
    // DISTINCT folds both opening rows into one line, which proves that they share the account,
    // warehouse, currency and date. The last column is 1 only when both numbers are filled in.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT DISTINCT HAREKETTURKODU, ISLEMKODU, CARIID, DEPOID, DEPOADI, PARABIRIMID, TARIH, "
                  "REF_NO<>'' AND EVRAKNO<>'' FROM "_s
                      + tablo() + u" WHERE HAREKETTURKODU=1"_s),
        QStringList { u"1|1|"_s + QString::number(m_devirCari) + u"|"_s + QString::number(m_depo)
            + u"|MERKEZ DEPO|EUR|45292|1"_s });
    EXPECT_EQ(memo,
        QStringList({ u"Çay 1 kg adlı stok İşleniyor..."_s, u"Çay 1 kg Adlı stok kartı güncellendi."_s,
            u"Devir Kaydı Yapıldı."_s, u"Ali nin  Kahvesi x adlı stok İşleniyor..."_s,
            u"e :KDV Oran %: \"%8\" geçerli bir sayı değil"_s,
            u"Ali nin  Kahvesi x Adlı stok kartı güncellendi."_s,
            u"ERR : Miktar Okunamadı \"1.250\" belirsiz: ayırıcının binlik mi ondalık mı olduğu anlaşılmıyor"_s,
            u"Un adlı stok İşleniyor..."_s, u"e :Satış İsk.Oranı %: \"2,5\" geçerli bir tam sayı değil"_s,
            u"Un Adlı stok kartı güncellendi."_s, u"Devir Kaydı Yapıldı."_s,
            // What the lines above say: three cards written (all new), two opening rows, two rows
            // with a cell that could not be read.
            u"Aktarma tamamlandı. Güncellenen kart: 3 (yeni açılan: 3), devir kaydı: 2, hücresi okunamayan satır: 2, "
            "aktarılmayan satır: 0."_s }));
}

// With VE every option given must match the same card; with VEYA one is enough, and the lowest
// card wins when several match. Each case is also checked for how the database would search.
TEST_F(StokExcelAktarimTest, MatchJoinsTheOptionsByVeOrVeyaAndSkipsDeletedCards)
{
    const int cay = kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s);
    const int kahve = kartEkle(u"Kahve"_s, u"K2"_s, u"B2"_s);
    // Its name, code and barcode are all used by a case below, so only the deleted mark can keep
    // it from being found.
    kartEkle(u"Şeker"_s, u"K3"_s, u"B3"_s, { { u"SILINDI"_s, true } });
    const int un = kartEkle(u"Un"_s, u"K4"_s, u"B4"_s, { { u"ESKISTOK"_s, true } });
    const struct {
        TStokExcelEslesme e;
        bool ve;
        int bulunan;
    } durumlar[] = {
        { { u"Çay"_s, u"K1"_s, u"B1"_s }, true, cay },
        { { u"ÇAY"_s, u"k1"_s, u"b1"_s }, true, cay }, // compared as the columns compare
        { { u"Çay"_s, u"K2"_s, u"B1"_s }, true, 0 },
        { { u"Çay"_s, u"K2"_s, u"B1"_s }, false, cay }, // the first of two matching cards
        { { u"Çaydanlık"_s, u"K2"_s, u"B9"_s }, false, kahve },
        { { u"Yok"_s, u"K9"_s, u"B2"_s }, false, kahve },
        { { u"Kahve"_s, {}, {} }, true, kahve }, // options off or cells empty: not compared
        { { {}, u"K2"_s, {} }, true, kahve },
        { { u"Şeker"_s, u"K3"_s, u"B3"_s }, false, 0 }, // deleted: never matched
        { { u"Un"_s, u"K4"_s, u"B4"_s }, true, un }, // retired: matched
        { { u"Çay' OR 1=1 --"_s, u"%"_s, u"_"_s }, false, 0 }, // cell text stays a value
    };
    for (const auto& d : durumlar) {
        // The query function fills params along with the text, so both must go on together to the
        // execution and to the plan.
        QVariantList params;
        const QString sql = fnk_StokExcelEslesmeSorgusu(d.e, d.ve, params);
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, params);
        ASSERT_TRUE(r.ok) << sql.toStdString();
        EXPECT_EQ(r.isEmpty() ? 0 : r.value(0, u"STOKID"_s).toInt(), d.bulunan)
            << d.e.stokAdi.toStdString() << " " << d.ve;
        // Served by the indexes of the columns, for one condition, VE and VEYA alike: no scan.
        const QStringList plan = queryRows(conn(), u"EXPLAIN QUERY PLAN "_s + TFonkDB::fnk_SQL_Suz(sql), params);
        // SQLite writes SCAN in the plan for a walk through a whole table and SEARCH for a lookup
        // through an index.
        for (const QString& adim : plan)
            EXPECT_FALSE(adim.contains(u"SCAN"_s)) << plan.join(u"\n"_s).toStdString();
    }
    QVariantList params;
    // With nothing to compare there is no query at all; one without a condition could match any
    // card.
    EXPECT_TRUE(fnk_StokExcelEslesmeSorgusu({}, true, params).isEmpty());

    // The run over a deleted card's name opens a new card and leaves the deleted one as it was.
    const QStringList once = kartlar();
    satir({ u"K3"_s, u"Şeker"_s, u"B3"_s, 10.0, {}, {} });
    // Without opening rows the test is about the card alone.
    m_ayar.devirAktar = false;
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    aktar();
    // Only the start question was asked. A match with the deleted card would have brought the
    // overwrite question as a second one.
    EXPECT_EQ(cevaplar.texts().size(), 1);
    EXPECT_EQ(kartlar().mid(0, 4), once);
    // The new card takes id 5, after the four added at the top.
    EXPECT_EQ(kartlar(u"STOKID, STOKADI, SILINDI"_s).last(), u"5|Şeker|0"_s);
}

TEST_F(StokExcelAktarimTest, DeclinedRowsStayAsTheyWereAndTheRunGoesOn)
{
    kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s, { { u"ALISFIYAT1"_s, 3.0 } });
    kartEkle(u"Kahve"_s, u"K2"_s, u"B2"_s, { { u"ALISFIYAT1"_s, 4.0 } });
    // Adds a question before each row, on top of the one asked when a card already exists.
    m_ayar.herAktarmadaOnay = true;
    satir({ u"K1"_s, u"Çay"_s, u"B1"_s, 30.0, 1.0, {} }); // declined in the per-row question
    satir({ u"K2"_s, u"Kahve"_s, u"B2"_s, 40.0, 1.0, {} }); // declined in the overwrite question
    satir({ u"K3"_s, u"Şeker"_s, u"B3"_s, 50.0, 1.0, {} });
    const QStringList kartlarOnce = tabloResmi(AktifTabloOnEki + u"StokKart"_s);
    // In order: start the run, decline Çay, accept Kahve, decline to overwrite Kahve, accept
    // Şeker. Şeker is new, so it has no overwrite question.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrNo, Dialogs::mrYes, Dialogs::mrNo,
        Dialogs::mrYes };
    aktar();
    EXPECT_EQ(cevaplar.texts().mid(1),
        QStringList({ u"Çay\r İsimli Kaydı Stok Kartlarına Aktarmak İstiyor musunuz?"_s,
            u"Kahve\r İsimli Kaydı Stok Kartlarına Aktarmak İstiyor musunuz?"_s,
            u"Kahve\rİsimli Stok Zaten var.\rStok Kartını güncellemek istiyor musunuz?"_s,
            u"Şeker\r İsimli Kaydı Stok Kartlarına Aktarmak İstiyor musunuz?"_s }));
    // A full image of the two rows, so a change to any column of a declined card would show.
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"StokKart"_s).mid(0, 2), kartlarOnce);
    // The declined rows had quantities as well, yet neither got an opening row: declining the card
    // declines all of its row.
    EXPECT_EQ(devirler(), QStringList { u"3|Şeker|1|0|1|0"_s });
}

TEST_F(StokExcelAktarimTest, CancelAtTheOverwriteQuestionEndsTheRun)
{
    kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s);
    kartEkle(u"Kahve"_s, u"K2"_s, u"B2"_s);
    satir({ u"K1"_s, u"Çay"_s, u"B1"_s, 30.0, 1.0, {} });
    satir({ u"K2"_s, u"Kahve"_s, u"B2"_s, 40.0, 1.0, {} });
    satir({ u"K3"_s, u"Şeker"_s, u"B3"_s, 50.0, 1.0, {} });
    // Start the run, overwrite Çay, then cancel at Kahve.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes, Dialogs::mrCancel };
    const QStringList memo = aktar();
    EXPECT_EQ(cevaplar.texts().last(), u"İptal Edildi!"_s);
    EXPECT_FALSE(m_son->calisiyor());
    // Çay was finished before the cancel and keeps its new price. Kahve is unchanged, and Şeker,
    // the row after it, was never reached.
    EXPECT_EQ(kartlar(u"STOKADI, ALISFIYAT1"_s), QStringList({ u"Çay|30"_s, u"Kahve|0"_s }));
    EXPECT_EQ(devirler(), QStringList { u"1|Çay|1|0|1|0"_s });
    // The row cancelled on is not counted as one that could not be transferred.
    EXPECT_EQ(memo.last(),
        u"Aktarma iptal edildi. Güncellenen kart: 1 (yeni açılan: 0), devir kaydı: 1, hücresi okunamayan satır: 0, "
        "aktarılmayan satır: 0."_s);
}

TEST_F(StokExcelAktarimTest, EmptyNamesAtTheEndAreSkippedAndTheRunEnds)
{
    satir({ u"K1"_s, u"Çay"_s, {}, {}, {}, {} });
    // A row without a name is passed over even in the middle of the sheet, and its code, barcode
    // and quantity do not save it. Kahve after it is still imported.
    satir({ u"K2"_s, {}, u"B2"_s, {}, 5.0, {} });
    satir({ u"K3"_s, u"Kahve"_s, {}, {}, {}, {} });
    // A name made only of spaces counts as empty.
    satir({ {}, u"  "_s, {}, {}, {}, {} });
    satir({ {}, {}, {}, {}, {}, {} });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    const QStringList memo = aktar();
    EXPECT_FALSE(m_son->calisiyor());
    EXPECT_EQ(kartlar(u"STOKKODUTXT, STOKADI"_s), QStringList({ u"K1|Çay"_s, u"K3|Kahve"_s }));
    // Rows without a name appear in none of the counts, not even among the rows not transferred.
    EXPECT_EQ(memo.last(),
        u"Aktarma tamamlandı. Güncellenen kart: 2 (yeni açılan: 2), devir kaydı: 0, hücresi okunamayan satır: 0, "
        "aktarılmayan satır: 0."_s);
}

// A row whose card the card's own save would refuse (a barcode another live card holds, also one
// written earlier in the same run, or a VAT rate outside 0-100) writes nothing, is logged with the
// refusal and counted; the run goes on. Duplicates allowed by the setting pass.
TEST_F(StokExcelAktarimTest, RowsTheCardsSaveWouldRefuseAreRefusedAndTheRunGoesOn)
{
    kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s);
    kartEkle(u"Kahve"_s, u"K2"_s, u"B2"_s);
    m_sayfa.columns << u"KDV"_s;
    m_ayar.eslesme.insert(u"KDVORAN"_s, u"KDV"_s);
    m_ayar.barkodAyniIse = false; // found by name and code: a barcode of another card is no match
    satir({ u"K9"_s, u"Kahve Özel"_s, u"B1"_s, 10.0, 1.0, {}, 20.0 }); // new card, Çay's barcode
    satir({ u"K2"_s, u"Kahve"_s, u"B1"_s, 10.0, 1.0, {}, 20.0 }); // Kahve given Çay's barcode
    // The barcode is free, so the VAT rate of 150 is the only reason for refusing this row.
    satir({ u"K3"_s, u"Şeker"_s, u"B3"_s, 10.0, 1.0, {}, 150.0 });
    satir({ u"K4"_s, u"Un"_s, u"B4"_s, 10.0, 2.0, {}, 1.0 });
    satir({ u"K5"_s, u"Pirinç"_s, u"B4"_s, 10.0, 1.0, {}, 1.0 }); // the barcode Un has just taken
    const QStringList kartlarOnce = kartlar();
    // No answers are listed, and the run still gets past its questions, including the one about
    // overwriting Kahve.
    Dialogs::ScriptedAnswers cevaplar;
    const QStringList memo = aktar();
    const QString cay
        = u"Bu barkod başka bir stok kartında kayıtlı: Çay (Kodu: K1). Aynı barkod iki karta verilemez."_s;
    EXPECT_EQ(memo,
        QStringList({ u"Kahve Özel adlı stok İşleniyor..."_s, u"Kahve Özel adlı satır aktarılmadı: "_s + cay,
            u"Kahve adlı stok İşleniyor..."_s, u"Kahve adlı satır aktarılmadı: "_s + cay,
            u"Şeker adlı stok İşleniyor..."_s, u"Şeker adlı satır aktarılmadı: KDV oranı 0 ile 100 arasında olmalıdır."_s,
            u"Un adlı stok İşleniyor..."_s, u"Un Adlı stok kartı güncellendi."_s, u"Devir Kaydı Yapıldı."_s,
            u"Pirinç adlı stok İşleniyor..."_s,
            u"Pirinç adlı satır aktarılmadı: Bu barkod başka bir stok kartında kayıtlı: Un (Kodu: K4). Aynı barkod iki "
            "karta verilemez."_s,
            u"Aktarma tamamlandı. Güncellenen kart: 1 (yeni açılan: 1), devir kaydı: 1, hücresi okunamayan satır: 0, "
            "aktarılmayan satır: 4."_s }));
    // Kahve exists and was refused a new barcode, so it must still have its old one along with
    // everything else.
    EXPECT_EQ(kartlar().mid(0, 2), kartlarOnce);
    EXPECT_EQ(kartlar(u"STOKADI, BARKOD"_s).mid(2), QStringList { u"Un|B4"_s });
    // Un gets id 3, the next after the two existing cards: the refused Kahve Özel before it used
    // up no number. Only the accepted row has an opening row.
    EXPECT_EQ(devirler(), QStringList { u"3|Un|2|0|2|0"_s });
    EXPECT_EQ(m_son->aktarilmayan(), 4);

    // The setting belongs to the whole program, so the guard restores it for the tests that
    // follow.
    const bool izin = Ayarlar().cbstok_AyniBarkodKullanilir;
    const auto geriKoy = qScopeGuard([izin] { Ayarlar().cbstok_AyniBarkodKullanilir = izin; });
    Ayarlar().cbstok_AyniBarkodKullanilir = true;
    // Keeps only the Pirinç row, which was refused above for its barcode. The braces copy it
    // before the assignment drops the old rows.
    m_sayfa.rows = { m_sayfa.rows.back() };
    Dialogs::ScriptedAnswers yine;
    aktar();
    EXPECT_EQ(kartlar(u"STOKADI, BARKOD"_s).mid(2), QStringList({ u"Un|B4"_s, u"Pirinç|B4"_s }));
}

TEST_F(StokExcelAktarimTest, ImportingAgainWritesASecondSetOfOpeningRows)
{
    // Çay has no amount, so its opening price has to come from the purchase price: 2 at 30 is 60.
    m_ayar.alisFiyatiBFiyat = true;
    satir({ u"K1"_s, u"Çay"_s, u"B1"_s, 30.0, 2.0, {} });
    satir({ u"K2"_s, u"Kahve"_s, u"B2"_s, 40.0, 3.0, 90.0 });
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        aktar();
    }
    // Column 3 is the purchase price. Changing it shows that the second run updates the card.
    m_sayfa.rows[0][3] = 33.0;
    // The start question and then one overwrite question for each card, since both now exist.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes, Dialogs::mrYes };
    aktar();
    EXPECT_EQ(m_son->guncellenen(), 2);
    EXPECT_EQ(kartlar(u"STOKID, STOKADI, ALISFIYAT1"_s), QStringList({ u"1|Çay|33"_s, u"2|Kahve|40"_s }));
    // The first pair stays as written and a second pair follows. Çay's new price gives 2 at 33, so
    // 66. Kahve's price is 90 / 3 = 30 both times: a usable amount goes before the card's own 40.
    EXPECT_EQ(devirler(),
        QStringList({ u"1|Çay|2|30|2|60"_s, u"2|Kahve|3|30|3|90"_s, u"1|Çay|2|33|2|66"_s, u"2|Kahve|3|30|3|90"_s }));
    // Each row took a number of its own.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(DISTINCT EVRAKNO), COUNT(DISTINCT REF_NO) FROM "_s + tablo()),
        QStringList { u"4|4"_s });
}

TEST_F(StokExcelAktarimTest, AFailedWriteLeavesTheDatabaseAsItWas)
{
    // An existing card renamed and regrouped, with its journal row, and the opening row: every
    // write of the row failed in turn until none is left to fail.
    const int cay = kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s);
    // A journal row under the old name, so that renaming the card has something to update there.
    hareketEkle({ { u"STOKID"_s, cay }, { u"STOKADI"_s, u"Çay"_s }, { u"HAREKETTURKODU"_s, 1 } });
    m_sayfa.columns << u"Grup"_s;
    m_ayar.eslesme.insert(u"GRUP"_s, u"Grup"_s);
    // The sheet gives a new name, so the card can only be found by its code or barcode. With VE
    // the name would also have to match and a new card would be opened.
    m_ayar.ve = false;
    satir({ u"K1"_s, u"Çay Siyah"_s, u"B1"_s, 30.0, 2.0, 70.0, u"İçecek"_s });
    // The tables compared before and after each failure: cards, groups, the journal and the codes.
    const QStringList tablolar { AktifTabloOnEki + u"StokKart"_s, AktifTabloOnEki + u"Gruplar"_s, tablo(),
        AktifTabloOnEki + u"Kodlar"_s };
    const auto resim = [&] {
        QStringList r;
        for (const QString& t : tablolar)
            r << t << tabloResmi(t);
        return r;
    };
    const QStringList once = resim();
    bool yazildi = false;
    // n is the write made to fail. Each pass starts from the same data, because the pass before
    // must have left nothing behind. If the row takes six writes, passes 1 to 6 fail and pass 7
    // goes through. The limit of 40 only stops a loop that would never get there.
    for (int n = 1; n < 40 && !yazildi; ++n) {
        int yazma = 0;
        conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            // Trimmed and in capitals, so that the first word tells a write from a read whatever
            // the layout of the statement.
            const QString s = sql.trimmed().toUpper();
            if (p == db::Connection::Phase::WillExecute
                && (s.startsWith(u"INSERT"_s) || s.startsWith(u"UPDATE"_s) || s.startsWith(u"DELETE"_s))
                && ++yazma == n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
        const QStringList memo = aktar();
        // Removed straight after the run: the hook refers to yazma and n, which end with this
        // pass, and the checks below must run without it.
        conn().setExecuteHook({});
        // Fewer writes than n means that the failure never came and the row was written in full.
        yazildi = yazma < n;
        if (yazildi) {
            // Reaching 5 means at least four writes were each failed in turn. A lower number would
            // mean that the test no longer covers the card, group, journal and opening row
            // together.
            EXPECT_GE(n, 5) << "the row wrote fewer statements than expected";
            break;
        }
        // The whole image must be equal, so a group or a number taken before the failing write has
        // to be undone too.
        EXPECT_EQ(resim(), once) << "write " << n;
        EXPECT_TRUE(memo.last().startsWith(u"Çay Siyah adlı satır aktarılamadı; aktarma durduruldu."_s))
            << memo.last().toStdString();
        EXPECT_TRUE(butunlukTamam());
    }
    // Fails if the limit was reached with writes still failing, in which case the checks below
    // would look at a row that was never written.
    ASSERT_TRUE(yazildi);
    EXPECT_EQ(kartlar(u"STOKADI, GRUPADI1"_s), QStringList { u"Çay Siyah|İçecek"_s });
    // The card's journal rows carry its new name.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT STOKADI FROM "_s + tablo()), QStringList { u"Çay Siyah"_s });
}

TEST_F(StokExcelAktarimTest, NothingStartsWithoutSheetNameMappingOrYes)
{
    satir({ u"K1"_s, u"Çay"_s, {}, {}, {}, {} });
    {
        Dialogs::ScriptedAnswers cevaplar;
        // A null sheet stands for a file that could not be opened. baslat() must report it and
        // return false.
        TStokExcelAktarim a(nullptr, m_ayar, [](const QString&) {});
        EXPECT_FALSE(a.baslat());
        EXPECT_EQ(cevaplar.texts(), QStringList { u"Excel Tablosu Açılamadı."_s });
    }
    {
        TStokExcelAyar a = m_ayar;
        // The name is the one field that the import cannot do without; the other mappings stay, so
        // the message can only be about it.
        a.eslesme.remove(u"STOKADI"_s);
        Dialogs::ScriptedAnswers cevaplar;
        TStokExcelAktarim r(&m_sayfa, a, [](const QString&) {});
        EXPECT_FALSE(r.baslat());
        EXPECT_EQ(cevaplar.texts(),
            QStringList { u"Stok adı alanı eşleştirilmemişStok Adını Excel tablonuzdaki alan adı ile eşleştirip tekrar "
                          "deneyin."_s });
    }
    // Sheet and mapping are in order here, so the No to the start question is all that holds the
    // run back.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
    aktar();
    EXPECT_TRUE(kartlar().isEmpty());
}

class StokExcelDosyaTest : public StokExcelTest { };

TEST_F(StokExcelDosyaTest, SameSheetAsXlsxAndAsXlsGivesTheSameCards)
{
    QTemporaryDir dizin;
    const QString xlsx = dizin.filePath(u"stoklar.xlsx"_s);
    // The xlsx file is written by the test on each run, while the xls one is read from the source
    // tree. The two must hold the same rows.
    ASSERT_TRUE(stokOrnegiXlsxYaz(xlsx));
    TStokExcelAyar a = ayar();
    a.eslesme = { { u"STOKKODUTXT"_s, u"Stok Kodu"_s }, { u"STOKADI"_s, u"Stok Adı"_s }, { u"BARKOD"_s, u"Barkod"_s },
        { u"STOKBIRIM"_s, u"Birim"_s }, { u"KDVORAN"_s, u"KDV"_s }, { u"ALISFIYAT1"_s, u"Alış"_s },
        { u"SATISFIYAT1"_s, u"Satış"_s }, { u"GRUP"_s, u"Grup"_s } };
    a.miktarKolonu = u"Miktar"_s;
    a.tutarKolonu = u"Tutar"_s;
    a.devirAktar = true;
    a.alisFiyatiBFiyat = true;

    // Empties what an import writes, runs the import on the given file and returns the log, the
    // cards and the opening rows as one list, so that one comparison covers all three.
    const auto aktarDosya = [&](const QString& dosya) {
        for (const QString& t : { u"StokKart"_s, u"Gruplar"_s, u"CARIHAREKET"_s, u"Kodlar"_s })
            conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + t);
        // Deleting rows does not reset SQLite's AUTOINCREMENT counters, which are kept in this
        // table. Without this the second run would go on from the first one's ids and the lists
        // would differ. The counter of CHKART stays because its rows are not deleted.
        conn().exec(u"DELETE FROM sqlite_sequence WHERE name<>?"_s, { AktifTabloOnEki + u"CHKART"_s });
        const sheet::Sheet sayfa = sheet::Workbook::open(dosya)->readSheet(u"Stoklar"_s);
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        QStringList sonuc = aktar(sayfa, a);
        sonuc << kartlar() << devirler();
        return sonuc;
    };
    const QStringList xls = aktarDosya(QStringLiteral(ZELVO_SOURCE_DIR "/tests/platform/sheet/data/stoklar.xls"));
    // The xlsx run comes last, so the checks below read the cards and opening rows that it left.
    EXPECT_EQ(aktarDosya(xlsx), xls);
    EXPECT_EQ(kartlar(),
        QStringList({ u"1|S-001|Çay 1 kg|8690000000011|13|PAKET|10|120.5|150.75|EUR|1|İçecek|1"_s,
            u"2|1002|Kahve s  Özel x|8690000000028|13|ADET|20|0|0|EUR|1|İçecek|1"_s,
            u"3|S-003|Şeker|NULL|0|KG|1|30|40|EUR|2|Gıda|1"_s, u"4|S-004|Un|8690000000042|13|KG|1|25|35|EUR|0|NULL|1"_s,
            u"5|S-006|İncir|NULL|0|ADET|20|12|0|EUR|2|Gıda|1"_s }));
    // Cards without a quantity open no stock.
    EXPECT_EQ(devirler(),
        QStringList({ u"1|Çay 1 kg|4|25|4|100"_s, u"2|Kahve s  Özel x|12.5|0|12.5|0"_s,
            u"5|İncir|2.5|12.2|2.5|30.5"_s }));
}

} // namespace
