// The spreadsheet import's rules, driven without the window: reading cells, finding the card, the
// questions and the rows written (whole or not at all), and the opening balances.
#include "cari/CariExcelAktarim.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"
#include "tests/cari/CariTestSupport.h"

namespace {

// A comma marks decimals, dots group thousands and blanks are dropped. One dot before three digits
// could be either, so "1.250" is refused, while the two dots of "1.250.000" can only be groups and
// give 1250000. An empty cell is 0, a valid amount; an unreadable or negative one is nullopt,
// which makes the import skip the row.
TEST(CariExcelHucre, AmountsFromNumbersAndTurkishText)
{
    const struct {
        QVariant hucre;
        std::optional<double> tutar;
    } durumlar[] = {
        { u"1.250,50"_s, 1250.50 },
        { 1250.5, 1250.5 },
        { u" 1 250,50 "_s, 1250.5 },
        { u"1.250"_s, std::nullopt }, // thousands or decimals: refused, not guessed
        { u"1.250.000"_s, 1250000 },
        { u"0,1"_s, 0.1 },
        { qlonglong(7), 7 },
        { QVariant(), 0 },
        { u""_s, 0 },
        { u"  "_s, 0 },
        { u"abc"_s, std::nullopt },
        { u"12,5,0"_s, std::nullopt },
        { u"-5"_s, std::nullopt },
        { -5.0, std::nullopt },
        { QDate(2024, 3, 5), std::nullopt },
        { QTime(8, 30), std::nullopt },
        { true, std::nullopt },
    };
    // Both sides are std::optional, so a refused cell (nullopt) and an empty cell (0) can't pass
    // for each other.
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_ExcelTutarOku(d.hucre), d.tutar) << d.hucre.toString().toStdString();
}

// Whole doubles must come out with neither a decimal part nor an exponent, fractions take a comma,
// and a date-time at midnight drops its time. Tax numbers and postal codes depend on the first
// rule, since a spreadsheet hands them over as doubles.
TEST(CariExcelHucre, CellsAsCardText)
{
    const struct {
        QVariant hucre;
        QString metin;
    } durumlar[] = {
        { 1234567890.0, u"1234567890"_s }, // a tax number read as a number keeps its digits
        { 12.5, u"12,5"_s },
        { u"  Anka Ltd. "_s, u"Anka Ltd."_s },
        { QDate(2024, 3, 5), u"05.03.2024"_s },
        { QDateTime(QDate(2024, 3, 5), QTime(0, 0)), u"05.03.2024"_s },
        { QTime(8, 30), u"08:30:00"_s },
        { QVariant(), QString() },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_ExcelHucreMetni(d.hucre), d.metin) << d.hucre.toString().toStdString();
}

// Drives TCariExcelAktarim on a sheet built in memory: a test adjusts m_ayar, adds rows with
// satir(), scripts the dialog answers, calls aktar() and then compares the two tables as text
// through kartlar() and devirler().
class CariExcelAktarimTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // ProgramInfo is global and outlives the test, so the old currency is kept here for
        // TearDown to put back.
        m_paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
        // New cards in these tests come out with TRY. A different company currency shows whether
        // an opening row took its currency from the card or from the fallback.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
        // Keys are card columns, values are the sheet headings they are read from. A card column
        // without an entry is not written.
        m_ayar.eslesme = { { u"UNVAN"_s, u"Ünvan"_s }, { u"CHKODUTXT"_s, u"Kod"_s }, { u"YETKILI"_s, u"Yetkili"_s } };
        m_ayar.borcKolonu = u"Borç"_s;
        m_ayar.alacakKolonu = u"Alacak"_s;
        m_ayar.devirTarihi = QDate(2024, 1, 1);
        // The order matters: satir() passes cells by position, so the fourth cell is the debit and
        // the fifth the credit.
        m_sayfa.columns = { u"Kod"_s, u"Ünvan"_s, u"Yetkili"_s, u"Borç"_s, u"Alacak"_s };
    }
    void TearDown() override
    {
        // A hook may capture a test's local variables by reference. It has to be gone before the
        // base class tears down, even when the test ended early.
        conn().setExecuteHook({});
        ProgramInfo.paraBirimInfo.ParaBirimID = m_paraBirimi;
        CariDbTest::TearDown();
    }

    // Cells follow the order of m_sayfa.columns. A row may be shorter than the headings when the
    // trailing columns are not mapped.
    void satir(const QVariantList& hucreler) { m_sayfa.rows.push_back(hucreler); }

    // Runs the import (the caller scripts the answers); the memo lines come back.
    QStringList aktar()
    {
        QStringList memo;
        // The callback refers to the local memo, so once aktar() has returned, m_son is there for
        // its counters and state, not for running further steps.
        m_son = std::make_unique<TCariExcelAktarim>(&m_sayfa, m_ayar, [&](const QString& s) { memo << s; });
        m_son->calistir();
        return memo;
    }

    static int kartEkle(const QString& unvan, const QString& kod, QVariantMap ek = {})
    {
        // QVariantMap::insert replaces an existing key, so the two parameters win over the same
        // columns in ek.
        ek.insert(u"UNVAN"_s, unvan);
        ek.insert(u"CHKODUTXT"_s, kod);
        return satirEkle(AktifTabloOnEki + u"CHKART"_s, ek);
    }
    // No cards and no rows; ids start at 1 again.
    static void temizle()
    {
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"CHKART"_s);
        conn().exec(u"DELETE FROM "_s + tablo());
        // SQLite keeps the last AUTOINCREMENT id of each table here, and deleting the rows doesn't
        // reset it. Looping tests expect card 1 in every round and would fail from the second
        // round on without this.
        conn().exec(u"DELETE FROM sqlite_sequence"_s);
    }
    // One string per card, fields joined by "|". NULL is a column that was not written, an empty
    // field is an empty cell that was: an unmapped code gives NULL, a blank Yetkili cell gives "".
    // EXCELDENGELDI is 1 on cards the import created or updated and 0 on those from kartEkle().
    static QStringList kartlar()
    {
        return queryRows(conn(),
            u"SELECT CARIID, UNVAN, CHKODUTXT, YETKILI, EXCELDENGELDI, CARIHESAPTURID FROM "_s + AktifTabloOnEki
                + u"CHKART ORDER BY CARIID"_s);
    }
    // Sorted by row id, so the result also checks the writing order. A debit has ISLEMKODU 0 and
    // its amount in BORC, a credit has 1 and its amount in ALACAK; TUTAR repeats the amount in
    // both cases.
    static QStringList devirler()
    {
        return queryRows(conn(),
            u"SELECT CARIID, UNVAN, ACIKLAMA, ISLEMKODU, TUTAR, BORC, ALACAK, PARABIRIMID, HAREKETTURKODU, "
            "ODEMEKODU, REF_NO FROM "_s
                + tablo() + u" ORDER BY CARIHAREKETID"_s);
    }

    sheet::Sheet m_sayfa;
    TCariExcelAyar m_ayar;
    // Kept as a member so that tests can read the counters after aktar() returns.
    std::unique_ptr<TCariExcelAktarim> m_son;
    QString m_paraBirimi;
};

TEST_F(CariExcelAktarimTest, NewCardsWithTheirOpeningRows)
{
    m_ayar.eslesme.insert(u"EKACIKLAMA"_s, u"Not"_s);
    m_ayar.eslesme.insert(u"OZELKOD1"_s, u"Özel"_s);
    m_ayar.eslesme.insert(u"POSTAKODU"_s, u"PK"_s);
    m_ayar.eslesme.insert(u"VERGINO"_s, u"VNo"_s);
    m_sayfa.columns << u"Not"_s << u"Özel"_s << u"PK"_s << u"VNo"_s;
    // Each double quote in the title becomes a blank, which leaves two blanks on either side of
    // Yapı in the expected text. The numeric postal code 34000.0 must arrive as "34000".
    satir({ u"C-1"_s, u"Anka \"Yapı\" Ltd"_s, u"Ayşe"_s, u"1.250,50"_s, QVariant(), u"iyi müşteri"_s, u"A1"_s, 34000.0,
        1234567890.0 });
    satir({ u"C-2"_s, u"   "_s, u"Ali"_s, 10.0, 0.0, {}, {}, {}, {} }); // no title: skipped silently
    satir({ u"C-3"_s, u"Beta"_s, {}, 0.0, 99.9, {}, {}, {}, {} });
    // The text "0,00" parses to 0 just as the empty credit cell does, so the card is created
    // without an opening row.
    satir({ u"C-4"_s, u"Gama"_s, {}, u"0,00"_s, QVariant(), {}, {}, {}, {} }); // no opening balance

    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    const QStringList memo = aktar();

    ASSERT_EQ(cevaplar.shown().size(), 1u);
    // The 4 counts the sheet's rows, including the one without a title. That row is missing from
    // the closing counts: 3 opened, 0 updated, 0 skipped.
    EXPECT_EQ(cevaplar.shown()[0].text,
        u"Excel Tablosundan 4 tane Cari Kart Aktarılacak. Aktarmayı başlatmak istiyor musunz\rİŞLEM GERİYE ALINAMAZ\r"
        "Devir bakiyeleri yalnızca bu aktarmada açılan yeni cari kartlara yazılır; var olan kartların bakiyesi "
        "değişmez."_s);
    // The untitled second row uses up no id, so Beta is card 2.
    EXPECT_EQ(kartlar(),
        QStringList({ u"1|Anka  Yapı  Ltd|C-1|Ayşe|1|0"_s, u"2|Beta|C-3||1|0"_s, u"3|Gama|C-4||1|0"_s }));
    EXPECT_EQ(
        queryRows(conn(),
            u"SELECT EKACIKLAMA, OZELKOD1, POSTAKODU, VERGINO FROM "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=1"_s),
        QStringList { u"iyi müşteri|A1|34000|1234567890"_s });
    // Only an amount other than 0 opens a balance (an empty cell is 0); a card's own currency goes
    // on its rows.
    EXPECT_EQ(devirler(),
        QStringList({ u"1|Anka  Yapı  Ltd|DEVİR BORÇ BAKİYESİ |0|1250.5|1250.5|0|TRY|0|0|NULL"_s,
            u"2|Beta|DEVİR ALACAK BAKİYESİ |1|99.9|0|99.9|TRY|0|0|NULL"_s }));
    // TARIH is stored as a Jet date number and has to be converted before it can be compared with
    // devirTarihi.
    EXPECT_EQ(fromJetDate(deger(1, u"TARIH"_s).toDouble()).date(), QDate(2024, 1, 1));
    EXPECT_EQ(memo,
        QStringList({ u"Anka  Yapı  Ltd adlı Cari kartı açıldı."_s, u"Beta adlı Cari kartı açıldı."_s,
            u"Gama adlı Cari kartı açıldı."_s,
            u"Aktarma tamamlandı. Açılan kart: 3, güncellenen kart: 0, aktarılmayan satır: 0."_s }));
}

// The trigger empties the currency right after the card is inserted. The import therefore has to
// read the stored card back and, finding NULL, use ProgramInfo's EUR on the opening row.
TEST_F(CariExcelAktarimTest, CardWithoutCurrencyGivesItsRowsTheCompanyCurrency)
{
    // A card table whose new rows carry no currency.
    conn().exec(u"CREATE TRIGGER pbsiz AFTER INSERT ON "_s + AktifTabloOnEki + u"CHKART BEGIN UPDATE "_s
        + AktifTabloOnEki + u"CHKART SET PARABIRIMID=NULL WHERE CARIID=new.CARIID; END"_s);
    m_ayar.alacakKolonu.clear();
    satir({ u"C-1"_s, u"Anka"_s, {}, 5.0, {} });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    aktar();
    EXPECT_EQ(devirler(), QStringList { u"1|Anka|DEVİR BORÇ BAKİYESİ |0|5|5|0|EUR|0|0|NULL"_s });
}

TEST_F(CariExcelAktarimTest, RepeatedTitleAsksBeforeUpdating)
{
    m_ayar.borcKolonu.clear();
    m_ayar.alacakKolonu.clear();
    // Without a code column only the title can match, so the second row meets the card that the
    // first row has just created.
    m_ayar.eslesme.remove(u"CHKODUTXT"_s);
    const struct {
        int cevap;
        QStringList kartlar;
        QString son;
    } durumlar[] = {
        // The title is written as the sheet has it.
        { Dialogs::mrYes, { u"1|ANKA|NULL|Ali|1|0"_s, u"2|Beta|NULL|Can|1|0"_s }, u"Aktarma tamamlandı."_s },
        { Dialogs::mrNo, { u"1|Anka|NULL|Ayşe|1|0"_s, u"2|Beta|NULL|Can|1|0"_s }, u"Aktarma tamamlandı."_s },
        // İptal ends the run; the card written before it stays.
        { Dialogs::mrCancel, { u"1|Anka|NULL|Ayşe|1|0"_s }, u"Aktarma iptal edildi."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        temizle();
        m_sayfa.rows.clear();
        satir({ u"C-1"_s, u"Anka"_s, u"Ayşe"_s });
        satir({ u"C-2"_s, u"ANKA"_s, u"Ali"_s }); // titles compare without regard to case
        satir({ u"C-3"_s, u"Beta"_s, u"Can"_s });
        // The first answer starts the run, the second goes to the update question for ANKA. Beta
        // matches no card and needs no answer.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, d.cevap };
        const QStringList memo = aktar();
        ASSERT_EQ(cevaplar.shown().size(), 2u);
        EXPECT_EQ(
            cevaplar.shown()[1].text, u"ANKA\r İsimli Cari Hesap Zaten Mevcut. Kaydı Güncellemek İster misiniz."_s);
        EXPECT_EQ(cevaplar.shown()[1].buttons, QStringList({ u"Evet"_s, u"Hayır"_s, u"İptal"_s }));
        // Yes rewrites card 1 with the sheet's spelling and Ali, No keeps Ayşe, and both go on to
        // Beta. Cancel stops before Beta is reached.
        EXPECT_EQ(kartlar(), d.kartlar);
        EXPECT_TRUE(memo.last().startsWith(d.son)) << memo.last().toStdString();
    }
}

TEST_F(CariExcelAktarimTest, AskEachRowAndUpdateWithoutAsking)
{
    m_ayar.borcKolonu.clear();
    m_ayar.alacakKolonu.clear();
    m_ayar.herAktarmadaOnay = true;
    m_ayar.uzerineYazmadanSor = false;
    kartEkle(u"Anka"_s, u"C-1"_s);
    satir({ u"C-1"_s, u"Anka"_s, u"Ali"_s });
    satir({ u"C-2"_s, u"Beta"_s, u"Can"_s });
    // In order: start the run, import Anka, leave out Beta. With uzerineYazmadanSor off, Anka's
    // existing card is updated without a further answer.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes, Dialogs::mrNo };
    aktar();
    // Index 0 is the start question, so the first question about a row is at 1.
    EXPECT_EQ(cevaplar.texts().at(1), u"Anka\r İsimli Kaydı Cari Hasap Kartlarına Aktarmak İstiyor musunuz?"_s);
    EXPECT_EQ(cevaplar.shown().size(), 3u); // no update question
    EXPECT_EQ(kartlar(), QStringList { u"1|Anka|C-1|Ali|1|0"_s });
}

TEST_F(CariExcelAktarimTest, CodeMatchesWithVeyaBothWithVe)
{
    m_ayar.borcKolonu.clear();
    m_ayar.alacakKolonu.clear();
    m_ayar.uzerineYazmadanSor = false;
    // The code always agrees and the title always differs. With kodAyni set and ve off, the code
    // alone is enough and the card is updated; with ve on, the title must agree too, so a second
    // card with the same code appears. With kodAyni off the code is ignored and the result is
    // again a new card.
    const struct {
        bool ve;
        bool kodAyni;
        QStringList kartlar;
    } durumlar[] = {
        { false, true, { u"1|Yeni Ünvan|C-1|Ali|1|0"_s } },
        { true, true, { u"1|Eski Ünvan|C-1|NULL|0|0"_s, u"2|Yeni Ünvan|C-1|Ali|1|0"_s } },
        { false, false, { u"1|Eski Ünvan|C-1|NULL|0|0"_s, u"2|Yeni Ünvan|C-1|Ali|1|0"_s } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.ve) + " " + std::to_string(d.kodAyni));
        temizle();
        kartEkle(u"Eski Ünvan"_s, u"C-1"_s);
        // Account entries hold their own copy of the title, so this row shows whether a renamed
        // card takes its entries along.
        const int h = hareketEkle({ { u"CARIID"_s, 1 }, { u"UNVAN"_s, u"Eski Ünvan"_s }, { u"HAREKETTURKODU"_s, 0 } });
        m_ayar.ve = d.ve;
        m_ayar.cariKoduAyniIse = d.kodAyni;
        m_sayfa.rows.clear();
        satir({ u"C-1"_s, u"Yeni Ünvan"_s, u"Ali"_s });
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        aktar();
        EXPECT_EQ(kartlar(), d.kartlar);
        // The account's entries follow a title the import changed.
        EXPECT_EQ(deger(h, u"UNVAN"_s).toString(), d.kartlar.size() == 1 ? u"Yeni Ünvan"_s : u"Eski Ünvan"_s);
    }
}

TEST_F(CariExcelAktarimTest, OnlyLiveAccountCardsAreFound)
{
    const struct {
        const char* ne;
        QString kolon;
    } durumlar[] = {
        { "deleted", u"SILINDI"_s },
        { "retired", u"ESKICARI"_s },
        { "personnel", u"CARIHESAPTURID"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        temizle();
        // The value 1 sets the flag for deleted and retired cards, and for CARIHESAPTURID it is
        // the personnel kind.
        kartEkle(u"Anka"_s, u"C-1"_s, { { d.kolon, 1 } });
        m_sayfa.rows.clear();
        satir({ u"C-1"_s, u"Anka"_s, u"Ali"_s, 10.0, {} });
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        aktar();
        EXPECT_EQ(cevaplar.shown().size(), 1u); // nothing to update: a new card
        EXPECT_EQ(queryRows(conn(), u"SELECT CARIID, YETKILI FROM "_s + AktifTabloOnEki + u"CHKART ORDER BY CARIID"_s),
            QStringList({ u"1|NULL"_s, u"2|Ali"_s }));
        // The opening amount of 10 must sit on the new card 2, with nothing posted to the excluded
        // card 1.
        EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT CARIID FROM "_s + tablo()), QStringList { u"2"_s });
    }
    // The income-and-expense account (kind 3) is no account card either.
    temizle();
    kartEkle(u"Anka"_s, u"C-1"_s, { { u"CARIHESAPTURID"_s, 3 } });
    // A result of 0 means no card was found. The last argument is the same choice as m_ayar.ve:
    // false accepts title or code, true demands both.
    EXPECT_EQ(fnk_ExcelCariBul(u"Anka"_s, u"C-1"_s, false), 0);
    // Typed wildcards are plain characters of a bound value.
    kartEkle(u"A%"_s, u"K_1"_s);
    kartEkle(u"AB"_s, u"K21"_s);
    // Card 1 has the title Anka but is of kind 3, so the hit is card 2 through its code K_1.
    EXPECT_EQ(fnk_ExcelCariBul(u"Anka"_s, u"K_1"_s, false), 2);
    EXPECT_EQ(fnk_ExcelCariBul(u"A_"_s, u"K%"_s, false), 0);
    // Title AB is on card 3 and code K_1 on card 2, so no single card has both. Read as a pattern,
    // K_1 would also fit K21 and wrongly return card 3.
    EXPECT_EQ(fnk_ExcelCariBul(u"AB"_s, u"K_1"_s, true), 0);
}

TEST_F(CariExcelAktarimTest, BadAmountSkipsTheWholeRowAndSaysSo)
{
    // The readable debit of 12,50 doesn't save the row: both amounts must parse before the card or
    // an opening row is written.
    satir({ u"C-1"_s, u"Anka"_s, {}, u"12,50"_s, u"on iki"_s });
    satir({ u"C-2"_s, u"Beta"_s, {}, QDate(2024, 1, 5), 3.0 });
    satir({ u"C-3"_s, u"Cem"_s, {}, 1.0, 2.0 });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    const QStringList memo = aktar();
    EXPECT_EQ(queryRows(conn(), u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"CHKART"_s), QStringList { u"Cem"_s });
    // Cem has both a debit and a credit, hence two opening rows; DISTINCT folds them into one
    // name.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT UNVAN FROM "_s + tablo()), QStringList { u"Cem"_s });
    EXPECT_EQ(memo,
        QStringList({ u"Anka adlı satır aktarılmadı: devir tutarı okunamadı (Alacak = \"on iki\")."_s,
            u"Beta adlı satır aktarılmadı: devir tutarı okunamadı (Borç = \"05.01.2024\")."_s,
            u"Cem adlı Cari kartı açıldı."_s,
            u"Aktarma tamamlandı. Açılan kart: 1, güncellenen kart: 0, aktarılmayan satır: 2."_s }));
    EXPECT_EQ(m_son->aktarilmayan(), 2);
}

TEST_F(CariExcelAktarimTest, FailureInsideARowLeavesNoHalfRow)
{
    satir({ u"C-1"_s, u"Anka"_s, {}, 1.0, 2.0 });
    satir({ u"C-2"_s, u"Beta"_s, {}, 3.0, 4.0 });
    satir({ u"C-3"_s, u"Cem"_s, {}, 5.0, 6.0 });
    // The credit row of the second card fails: its card and its debit row go with it.
    int yazilan = 0;
    // Counts the inserts into the entries table: Anka's debit and credit are 1 and 2, Beta's are 3
    // and 4. Throwing in the WillExecute phase stops the fourth before it reaches the database.
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"INSERT"_s, Qt::CaseInsensitive)
            && sql.contains(u"CARIHAREKET"_s, Qt::CaseInsensitive) && ++yazilan == 4)
            throw db::DbError(u"disk dolu"_s, sql);
    });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    const QStringList memo = aktar();
    // The hook refers to the local counter, so it is removed as soon as the run is over.
    conn().setExecuteHook({});
    // Each sheet row stands or falls on its own: Anka was complete before the failure and stays,
    // Beta is undone as a whole, and Cem is not tried because the run stops.
    EXPECT_EQ(queryRows(conn(), u"SELECT CARIID, UNVAN FROM "_s + AktifTabloOnEki + u"CHKART"_s),
        QStringList { u"1|Anka"_s });
    EXPECT_EQ(queryRows(conn(), u"SELECT CARIID, BORC, ALACAK FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s),
        QStringList({ u"1|1|0"_s, u"1|0|2"_s }));
    // The failed row counts as skipped, the untried one doesn't, so the closing line says 1.
    EXPECT_EQ(memo.last(),
        u"Beta adlı satır aktarılamadı; aktarma durduruldu. Açılan kart: 1, güncellenen kart: 0, aktarılmayan "
        "satır: 1."_s);
    EXPECT_EQ(queryRows(conn(), u"PRAGMA integrity_check"_s), QStringList { u"ok"_s });
}

TEST_F(CariExcelAktarimTest, ImportingAgainAddsNoSecondOpeningBalance)
{
    satir({ u"C-1"_s, u"Anka"_s, u"Ayşe"_s, 100.0, {} });
    satir({ u"C-2"_s, u"Beta"_s, u"Can"_s, {}, 50.0 });
    {
        // The inner block ends these scripted answers before the second run sets up its own.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        aktar();
    }
    const QStringList ilk = devirler();
    ASSERT_EQ(ilk.size(), 2);
    // Column 2 is Yetkili, so the second run has one real change to write.
    m_sayfa.rows[0][2] = u"Ali"_s;
    // One answer starts the run, the other two accept the update of Anka and of Beta.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes, Dialogs::mrYes };
    aktar();
    // Amounts go only to cards opened in the same run, so the 100 and the 50 are not posted again.
    EXPECT_EQ(devirler(), ilk);
    EXPECT_EQ(kartlar(), QStringList({ u"1|Anka|C-1|Ali|1|0"_s, u"2|Beta|C-2|Can|1|0"_s }));
    // Beta counts as updated although none of its cells changed.
    EXPECT_EQ(m_son->guncellenen(), 2);
}

TEST_F(CariExcelAktarimTest, NothingStartsWithoutSheetTitleDateOrYes)
{
    satir({ u"C-1"_s, u"Anka"_s, {}, 1.0, 2.0 });
    {
        Dialogs::ScriptedAnswers cevaplar;
        TCariExcelAktarim a(nullptr, m_ayar, [](const QString&) {});
        EXPECT_FALSE(a.baslat());
        EXPECT_EQ(cevaplar.texts(), QStringList { u"Excel Tablosu Açılamadı."_s });
    }
    const struct {
        std::function<void(TCariExcelAyar&)> degistir;
        QString mesaj;
    } durumlar[] = {
        { [](TCariExcelAyar& a) { a.eslesme.remove(u"UNVAN"_s); },
            u"Cari Unvan alanı eşleştirilmemiş. Cari Ünvanı  Excel tablonuzdaki alan adı ile eşleştirip tekrar "
            "deneyin."_s },
        { [](TCariExcelAyar& a) { a.devirTarihi = {}; }, u"Devir Tarihi boş. Devir tarihini girip tekrar deneyin."_s },
    };
    for (const auto& d : durumlar) {
        // A fresh copy per case leaves exactly one setting broken, so the message can be tied to
        // it.
        TCariExcelAyar ayar = m_ayar;
        d.degistir(ayar);
        Dialogs::ScriptedAnswers cevaplar;
        TCariExcelAktarim a(&m_sayfa, ayar, [](const QString&) {});
        EXPECT_FALSE(a.baslat());
        EXPECT_EQ(cevaplar.texts(), QStringList { d.mesaj });
    }
    // Here sheet and settings are valid and only the answer No keeps the run from starting.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
    aktar();
    EXPECT_FALSE(m_son->calisiyor());
    EXPECT_TRUE(kartlar().isEmpty());
}

// Steps through the run by hand: baslat() asks and prepares, each adim() handles one sheet row and
// returns whether to go on.
TEST_F(CariExcelAktarimTest, StopEndsTheRunBeforeTheNextRow)
{
    satir({ u"C-1"_s, u"Anka"_s, {}, 1.0, {} });
    satir({ u"C-2"_s, u"Beta"_s, {}, 2.0, {} });
    QStringList memo;
    TCariExcelAktarim a(&m_sayfa, m_ayar, [&](const QString& s) { memo << s; });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    ASSERT_TRUE(a.baslat());
    EXPECT_TRUE(a.adim());
    // durdur() only asks for the stop. The next adim() acts on it: it returns false without
    // importing Beta, and calling adim() once more still gives false.
    a.durdur();
    EXPECT_FALSE(a.adim());
    EXPECT_FALSE(a.calisiyor());
    EXPECT_FALSE(a.adim());
    EXPECT_EQ(queryRows(conn(), u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"CHKART"_s), QStringList { u"Anka"_s });
    EXPECT_EQ(memo.last(), u"Aktarma durduruldu. Açılan kart: 1, güncellenen kart: 0, aktarılmayan satır: 0."_s);
}

} // namespace
