// Numbering on a real company file: first numbers of a year, prefixes and widths, showing against
// taking, the yearly restart, a caller's rollback, the race for a year's first row, failures that
// must not hand out a number, and two processes taking numbers from one counter at once.
#include "core/data/OtoKod.h"
#include "support/CompanyDbSupport.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTable = kTestCompanyPrefix + u"Kodlar"_s;

class OtoKodTest : public ::testing::Test {
protected:
    QString al(const QString& ad) { return numara.fnk_OtoKodVer(ad, true); }
    QString goster(const QString& ad) { return numara.fnk_OtoKodVer(ad, false); }

    void sayac(const QString& ad, const QString& yil, const QVariant& sayi, const QString& metin, const QVariant& hane)
    {
        db.conn().exec(u"INSERT INTO "_s + kTable + u" (KODADI,YIL,SAYI,METIN,KODHANESIUZUNLUK) VALUES (?,?,?,?,?)"_s,
                       {ad, yil, sayi, metin, hane});
    }
    // SAYI, METIN, KODHANESIUZUNLUK of the row, or nothing.
    QVariantList satir(const QString& ad, const QString& yil)
    {
        auto st = db.conn().query(
            u"SELECT SAYI,METIN,KODHANESIUZUNLUK FROM "_s + kTable + u" WHERE KODADI=? AND YIL=?"_s, {ad, yil});
        if (!st->next())
            return {};
        return {st->value(0), st->value(1), st->value(2)};
    }

    CompanyDb db;
    QDate bugun{2024, 3, 15};
    OtoKod numara{db.conn(), kTable, [this] { return bugun; }};
};

} // namespace

TEST(OneSifirKoy, PadsToTheWidthAndNeverCuts)
{
    struct Case {
        qint64 sayi;
        int hane;
        QString beklenen;
    } cases[] = {
        {1, 6, u"000001"_s},
        {12345, 3, u"12345"_s},
        {12345, 5, u"12345"_s},
        {0, 3, u"000"_s},
        {-5, 3, u"-005"_s},
        {-1234, 2, u"-1234"_s},
        {7, 0, u"7"_s},
        {7, -4, u"7"_s},
        {std::numeric_limits<qint64>::min(), 1, u"-9223372036854775808"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnk_OneSifirKoy(c.sayi, c.hane), c.beklenen) << c.sayi << " / " << c.hane;
    // A mistyped width is held to a sane one instead of allocating a huge text.
    EXPECT_EQ(fnk_OneSifirKoy(3, 2000000000), QString(kOtoKodEnFazlaHane - 1, u'0') + u'3');
}

TEST_F(OtoKodTest, FirstNumberOfAYearCreatesTheCounterRow)
{
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"000001"_s);
    EXPECT_TRUE(satir(u"SatisFaturaNo"_s, u"2024"_s).isEmpty()) << "showing creates nothing";

    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"000001"_s);
    EXPECT_EQ(satir(u"SatisFaturaNo"_s, u"2024"_s), (QVariantList{1, u""_s, 6}));
    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"000002"_s);
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"000003"_s);
    EXPECT_EQ(al(u"AlisFaturaNo"_s), u"000001"_s) << "each counter counts on its own";
}

TEST_F(OtoKodTest, ShowingGivesWhatTakingGivesWithoutConsumingIt)
{
    sayac(u"SatisFaturaNo"_s, u"2024"_s, 12, u"FTR"_s, 4);
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"FTR0013"_s);
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"FTR0013"_s);
    EXPECT_EQ(satir(u"SatisFaturaNo"_s, u"2024"_s).value(0), 12);
    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"FTR0013"_s);
    EXPECT_EQ(satir(u"SatisFaturaNo"_s, u"2024"_s).value(0), 13);
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"FTR0014"_s);
}

TEST_F(OtoKodTest, RowsEditedInTheSettingsStillNumber)
{
    struct Case {
        QVariant sayi;
        QString metin;
        QVariant hane;
        QString alinan;
    } cases[] = {
        {99, u"A-"_s, 2, u"A-100"_s},     // outgrows its width: not cut
        {4, u"B"_s, 0, u"B5"_s},          // no width: no padding
        {4, u"C"_s, -3, u"C5"_s},
        {QVariant(), u"D"_s, 3, u"D001"_s}, // a cleared count starts again
        {7, QString(), QVariant(), u"8"_s},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString ad = u"Sayac%1"_s.arg(++i);
        sayac(ad, u"2024"_s, c.sayi, c.metin, c.hane);
        EXPECT_EQ(goster(ad), c.alinan) << ad.toStdString();
        EXPECT_EQ(al(ad), c.alinan) << ad.toStdString();
    }
}

TEST_F(OtoKodTest, EveryCounterStartsAgainOnTheFirstDayOfAYear)
{
    bugun = QDate(2024, 12, 31);
    sayac(u"StokKodu"_s, u"2024"_s, 41, u"STK"_s, 3);
    al(u"SatisFaturaNo"_s);
    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"000002"_s);
    EXPECT_EQ(al(u"StokKodu"_s), u"STK042"_s);

    bugun = QDate(2025, 1, 1);
    EXPECT_EQ(goster(u"SatisFaturaNo"_s), u"000001"_s);
    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"000001"_s);
    EXPECT_EQ(al(u"StokKodu"_s), u"000001"_s) << "a new year's row has the default prefix and width";
    EXPECT_EQ(satir(u"SatisFaturaNo"_s, u"2024"_s).value(0), 2) << "last year's row is left alone";
    EXPECT_EQ(satir(u"StokKodu"_s, u"2024"_s).value(0), 42);
}

TEST_F(OtoKodTest, ACallersRollbackGivesTheNumberBack)
{
    sayac(u"CariHareketEvrakNo"_s, u"2024"_s, 5, QString(), 6);
    {
        db::Transaction belge(db.conn()); // a document's save that fails after numbering
        EXPECT_EQ(al(u"CariHareketEvrakNo"_s), u"000006"_s);
        EXPECT_EQ(al(u"GelirEvrakNo"_s), u"000001"_s);
        EXPECT_TRUE(db.conn().inTransaction()) << "the caller's transaction is still open";
    }
    EXPECT_EQ(satir(u"CariHareketEvrakNo"_s, u"2024"_s).value(0), 5);
    EXPECT_TRUE(satir(u"GelirEvrakNo"_s, u"2024"_s).isEmpty());

    db::Transaction belge(db.conn());
    EXPECT_EQ(al(u"CariHareketEvrakNo"_s), u"000006"_s);
    belge.commit();
    EXPECT_EQ(al(u"CariHareketEvrakNo"_s), u"000007"_s);
}

TEST_F(OtoKodTest, AYearRowMadeByAnotherUserFirstIsCountedOn)
{
    // Another user makes the year's row between our update (no row yet) and our insert: the
    // unique index refuses ours, and the count goes on from theirs.
    bool yapildi = false;
    db.conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p != db::Connection::Phase::WillExecute || yapildi || !sql.startsWith(u"INSERT INTO "_s + kTable))
            return;
        yapildi = true;
        sayac(u"SatisFaturaNo"_s, u"2024"_s, 7, u"R"_s, 3);
    });
    EXPECT_EQ(al(u"SatisFaturaNo"_s), u"R008"_s);
    ASSERT_TRUE(yapildi);
    EXPECT_EQ(satir(u"SatisFaturaNo"_s, u"2024"_s).value(0), 8);
}

TEST_F(OtoKodTest, FailuresAreThrownNeverAnEmptyNumber)
{
    // The count cannot pass the server's INT; the row stays as it was.
    sayac(u"Barkod"_s, u"2024"_s, std::numeric_limits<qint32>::max(), QString(), 6);
    EXPECT_THROW(al(u"Barkod"_s), db::DbError);
    EXPECT_THROW(goster(u"Barkod"_s), db::DbError);
    EXPECT_EQ(satir(u"Barkod"_s, u"2024"_s).value(0), std::numeric_limits<qint32>::max());
    EXPECT_FALSE(db.conn().inTransaction());

    OtoKod tablosuz(db.conn(), u"vq_9_9_Kodlar"_s, [] { return QDate(2024, 1, 1); });
    for (bool kaydet : {true, false}) {
        try {
            tablosuz.fnk_OtoKodVer(u"SatisFaturaNo"_s, kaydet);
            ADD_FAILURE() << "a number without a counter table";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(u"Yeni satış faturası numarası alınamadı: "_s)) << e.what();
        }
    }
    EXPECT_FALSE(db.conn().inTransaction());
}

// Two programs on one file taking numbers from the same counter at the same time.
TEST_F(OtoKodTest, TwoProcessesNeverGetTheSameNumber)
{
    db.close();
    constexpr int kHer = 500;
    QProcess surecler[2];
    for (QProcess& p : surecler) {
        p.start(QStringLiteral(OTOKOD_AL), {db.path(), kTable, u"SatisFaturaNo"_s, u"2024"_s, QString::number(kHer)});
        ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    }
    for (QProcess& p : surecler) {
        while (!p.canReadLine())
            ASSERT_TRUE(p.waitForReadyRead(30000)) << p.readAllStandardError().toStdString();
        ASSERT_EQ(p.readLine().trimmed(), "hazir");
    }
    for (QProcess& p : surecler) {
        p.write("\n");
        ASSERT_TRUE(p.waitForBytesWritten(30000)); // else it is sent only while waiting for this one
    }
    QSet<QString> hepsi;
    for (QProcess& p : surecler) {
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(satirlar.size(), kHer);
        for (const QString& s : satirlar)
            hepsi.insert(s);
    }
    EXPECT_EQ(hepsi.size(), 2 * kHer) << "a number was given twice";
    EXPECT_TRUE(hepsi.contains(u"000001"_s));
    EXPECT_TRUE(hepsi.contains(u"001000"_s));
}
