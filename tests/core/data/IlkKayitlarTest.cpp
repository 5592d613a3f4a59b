// The seed records of a company and period over a real company database opened as the main
// connection: what a new period gets, that a second run writes nothing, which deleted rows count,
// and that a group is written whole or not at all.
#include "core/data/IlkKayitlar.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DbError.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class IlkKayitlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        // Not the schema's default 'TRY', so the sample account shows where its code came from.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    }
    void TearDown() override { ProgramInfo.paraBirimInfo = {}; }

    db::Connection& conn() { return *DBConnInfo.AdoConn; }
    void exec(const QString& sql) { conn().exec(sql.arg(AktifTabloOnEki)); }

    // The rows of a query, one "a|b|c" text per row; "%1" is the table prefix.
    QStringList rows(const QString& sql) { return queryRows(conn(), sql.arg(AktifTabloOnEki)); }
    int count(const QString& table) { return rows(u"SELECT COUNT(*) FROM %1"_s + table).value(0).toInt(); }

    // Every seeded table as the seed leaves it, one line per row, readable in a failure.
    std::string all()
    {
        QStringList out;
        for (const QString& q :
            { u"SELECT UNVAN,CARIHESAPTURID,DEVIRCARIHESABI,PERAKENDECARI,KASIYER_MODUACIK,KASIYER_USERNAME,"
              "KASIYER_PASSWORD,VERGINO,PARABIRIMID,SILINDI FROM %1CHKART ORDER BY CARIID"_s,
                u"SELECT STOKADI,STOKTURKODU,DEFAULT_ISLEMKODU,KDVORAN,STOKBIRIM,STOKBIRIMKODU,SILINDI "
                "FROM %1STOKKART ORDER BY STOKID"_s,
                u"SELECT KASABANKAADI,KASABANKATURU,PARABIRIMID FROM %1KASABANKATANIM ORDER BY KASABANKAID"_s,
                u"SELECT DEPOADI FROM %1DEPOTANIM"_s,
                u"SELECT PARABIRIMID,ADI,SIMGE,AKTIF,VARSAYILAN,SILINDI FROM %1DVZ_PARABIRIMLIST ORDER BY PBID"_s,
                u"SELECT TANIM_TURU,TANIM_KODU,TANIM_ADI,TANIM_ACIKLAMA,SIRANO,SILINDI FROM %1TANIMLAR "
                "ORDER BY TANIMID"_s })
            out << rows(q) << u"--"_s;
        return out.join(u'\n').toStdString();
    }

    ProgramFolder folder { false };
};

const std::string kNewPeriod = QStringList {
    u"ÖRNEK CARİ|0|0|0|0|NULL|NULL|1111111111|EUR|0"_s,
    u"DEVİR CARİ HESABI|0|1|0|0|NULL|NULL|NULL|TRY|0"_s,
    u"ÖRNEK PERSONEL|1|0|0|0|NULL|NULL|NULL|TRY|0"_s,
    u"GELİR/GİDER HESABI|3|0|0|0|NULL|NULL|NULL|TRY|0"_s,
    u"PERAKENDE KASİYER |1|0|1|1|wjqz|wjqz|NULL|TRY|0"_s,
    u"--"_s,
    u"MUHTELİF GELİRLER|5|0|20|ADET|C62|0"_s,
    u"MUHTELİF GİDERLER|5|1|20|ADET|C62|0"_s,
    u"ELEKTRİK GİDERİ|5|1|20|ADET|C62|0"_s,
    u"İNTERNET GİDERİ|5|1|20|ADET|C62|0"_s,
    u"TELEFON GİDERİ|5|1|20|ADET|C62|0"_s,
    u"SU GİDERİ|5|1|20|ADET|C62|0"_s,
    u"YAKIT GİDERİ|5|1|20|ADET|C62|0"_s,
    u"SGK GİDERİ|5|1|20|ADET|C62|0"_s,
    u"YENİ STOK KARTI|0|0|20|ADET|C62|0"_s,
    u"--"_s,
    u"MERKEZ KASA|1|EUR"_s,
    u"YENİ BANKA|2|EUR"_s,
    u"POS HESABI|3|EUR"_s,
    u"--"_s,
    u"MERKEZ DEPO"_s,
    u"--"_s,
    u"TRY|Türk Lirası|₺|1|1|0"_s,
    u"USD|Amerikan Doları|$|1|0|0"_s,
    u"EUR|Euro|€|1|0|0"_s,
    u"RUB|Rus Rublesi||1|0|0"_s,
    u"SAR|S.Arabistan Riyali||1|0|0"_s,
    u"--"_s,
    u"ServisDurumKodu|BEKLE|Bekliyor||0|0"_s,
    u"ServisDurumKodu|TAMAM|Tamamlandı||0|0"_s,
    u"--"_s,
}.join(u'\n').toStdString();

} // namespace

TEST_F(IlkKayitlarTest, NewPeriodGetsEveryGroupOnceAndASecondRunWritesNothing)
{
    ASSERT_TRUE(fnk_IlkKayitlar());
    EXPECT_EQ(all(), kNewPeriod);
    ASSERT_TRUE(fnk_IlkKayitlar());
    EXPECT_EQ(all(), kNewPeriod);
    EXPECT_FALSE(conn().inTransaction());
}

// Only the missing groups are written: a plain account does not stand for the carry-over
// account, nor a plain employee for the retail cashier.
TEST_F(IlkKayitlarTest, ExistingCardsFillOnlyTheirOwnGroup)
{
    exec(u"INSERT INTO %1CHKART (UNVAN,CARIHESAPTURID) VALUES ('MÜŞTERİ',0),('ÇALIŞAN',1)"_s);
    exec(u"INSERT INTO %1STOKKART (STOKADI,STOKTURKODU) VALUES ('KİRA',5)"_s);
    exec(u"INSERT INTO %1DVZ_PARABIRIMLIST (PARABIRIMID,ADI) VALUES ('GBP','Sterlin')"_s);
    ASSERT_TRUE(fnk_IlkKayitlar());
    EXPECT_EQ(rows(u"SELECT UNVAN FROM %1CHKART ORDER BY CARIID"_s),
        (QStringList {
            u"MÜŞTERİ"_s, u"ÇALIŞAN"_s, u"DEVİR CARİ HESABI"_s, u"GELİR/GİDER HESABI"_s, u"PERAKENDE KASİYER "_s }));
    EXPECT_EQ(
        rows(u"SELECT STOKADI FROM %1STOKKART ORDER BY STOKID"_s), (QStringList { u"KİRA"_s, u"YENİ STOK KARTI"_s }));
    EXPECT_EQ(rows(u"SELECT PARABIRIMID FROM %1DVZ_PARABIRIMLIST"_s), QStringList { u"GBP"_s });
}

// Soft-deleted rows count for the cash accounts, the warehouse and the definitions, not for the
// cards and currencies: those groups are written again.
TEST_F(IlkKayitlarTest, SoftDeletedRowsCountOnlyWhereTheCheckIgnoresTheMark)
{
    ASSERT_TRUE(fnk_IlkKayitlar());
    for (const QString& t :
        { u"CHKART"_s, u"STOKKART"_s, u"KASABANKATANIM"_s, u"DEPOTANIM"_s, u"DVZ_PARABIRIMLIST"_s, u"TANIMLAR"_s })
        exec(u"UPDATE %1"_s + t + u" SET SILINDI=1"_s);
    ASSERT_TRUE(fnk_IlkKayitlar());
    EXPECT_EQ(count(u"CHKART"_s), 10);
    EXPECT_EQ(count(u"STOKKART"_s), 18);
    EXPECT_EQ(count(u"KASABANKATANIM"_s), 3);
    EXPECT_EQ(count(u"DEPOTANIM"_s), 1);
    EXPECT_EQ(count(u"DVZ_PARABIRIMLIST"_s), 10);
    EXPECT_EQ(count(u"TANIMLAR"_s), 2);
    EXPECT_EQ(rows(u"SELECT UNVAN FROM %1CHKART WHERE SILINDI=0 ORDER BY CARIID"_s),
        (QStringList { u"ÖRNEK CARİ"_s, u"DEVİR CARİ HESABI"_s, u"ÖRNEK PERSONEL"_s, u"GELİR/GİDER HESABI"_s,
            u"PERAKENDE KASİYER "_s }));
}

// A refused row halfway through a group leaves none of the group; the groups before it stay,
// the ones after it are not reached, and the next run completes the set.
TEST_F(IlkKayitlarTest, FailedWriteLeavesItsGroupAbsentAndARerunCompletesIt)
{
    struct Case {
        const char* name;
        QString trigger;
        QString table;
    } cases[] = {
        { "sixth of eight income and expense cards",
            u"CREATE TRIGGER red BEFORE INSERT ON %1STOKKART WHEN NEW.STOKADI='SU GİDERİ' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END"_s,
            u"STOKKART"_s },
        { "fourth of five currencies",
            u"CREATE TRIGGER red BEFORE INSERT ON %1DVZ_PARABIRIMLIST WHEN NEW.PARABIRIMID='RUB' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END"_s,
            u"DVZ_PARABIRIMLIST"_s },
        { "second service state",
            u"CREATE TRIGGER red BEFORE INSERT ON %1TANIMLAR WHEN NEW.TANIM_KODU='TAMAM' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END"_s,
            u"TANIMLAR"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM %1CHKART"_s);
        for (const QString& t :
            { u"STOKKART"_s, u"KASABANKATANIM"_s, u"DEPOTANIM"_s, u"DVZ_PARABIRIMLIST"_s, u"TANIMLAR"_s })
            exec(u"DELETE FROM %1"_s + t);
        exec(c.trigger);
        Dialogs::ScriptedAnswers script;
        if (c.table == u"TANIMLAR"_s) {
            // The statement runner shows its error and reports the failure.
            EXPECT_FALSE(fnk_IlkKayitlar());
            EXPECT_EQ(script.shown().size(), 1u);
        } else {
            EXPECT_THROW(fnk_IlkKayitlar(), db::DbError);
        }
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(count(c.table), 0);
        EXPECT_EQ(count(u"CHKART"_s), 5); // written before the failure
        if (c.table == u"STOKKART"_s) {
            EXPECT_EQ(count(u"KASABANKATANIM"_s), 0); // not reached
        }

        conn().exec(u"DROP TRIGGER red"_s);
        ASSERT_TRUE(fnk_IlkKayitlar());
        EXPECT_EQ(all(), kNewPeriod);
    }
}

// The step runs at every login: its probes of the card tables, which grow without bound, must be
// answered by an index on the kind and on the flag the probe looks for, never by walking cards.
TEST_F(IlkKayitlarTest, CardProbesAreIndexSearchesOnKindAndFlag)
{
    QStringList probes;
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive)
            && (sql.contains(u"CHKART"_s, Qt::CaseInsensitive) || sql.contains(u"STOKKART"_s, Qt::CaseInsensitive)))
            probes << sql;
    });
    ASSERT_TRUE(fnk_IlkKayitlar());
    conn().setExecuteHook({});
    ASSERT_EQ(probes.size(), 7);
    for (const QString& probe : probes) {
        SCOPED_TRACE(probe.toStdString());
        QStringList plan;
        auto st = conn().query(u"EXPLAIN QUERY PLAN "_s + probe);
        while (st->next())
            plan << st->value(3).toString().toUpper();
        ASSERT_EQ(plan.size(), 1);
        EXPECT_TRUE(plan[0].startsWith(u"SEARCH"_s)) << plan[0].toStdString();
        const QString condition = probe.mid(probe.indexOf(u"where"_s, 0, Qt::CaseInsensitive));
        for (const QString& col : { u"CARIHESAPTURID"_s, u"STOKTURKODU"_s, u"DEVIRCARIHESABI"_s, u"PERAKENDECARI"_s }) {
            if (condition.contains(col, Qt::CaseInsensitive)) {
                EXPECT_TRUE(plan[0].contains(col + u"=?"_s)) << plan[0].toStdString();
            }
        }
    }
}

TEST_F(IlkKayitlarTest, UnreadableCheckStopsTheStepAndSaysWhy)
{
    exec(u"DROP TABLE %1DEPOTANIM"_s);
    Dialogs::ScriptedAnswers script;
    EXPECT_FALSE(fnk_IlkKayitlar());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.texts().first().contains(AktifTabloOnEki + u"DEPOTANIM"_s));
    EXPECT_EQ(count(u"KASABANKATANIM"_s), 3); // the checks before it ran
    EXPECT_EQ(count(u"DVZ_PARABIRIMLIST"_s), 0); // the ones after it did not
    EXPECT_EQ(count(u"TANIMLAR"_s), 0);
}

// The definitions' own seed: any row of the kind, even one marked deleted, stops it; rows of
// another kind do not.
TEST_F(IlkKayitlarTest, ServiceStatesAreSeededOnlyWhenTheKindHasNoRowAtAll)
{
    struct Case {
        const char* name;
        QString before;
        int after;
    } cases[] = {
        { "empty table", {}, 2 },
        { "only a deleted row of the kind",
            u"INSERT INTO %1TANIMLAR (TANIM_TURU,TANIM_KODU,SILINDI) VALUES ('ServisDurumKodu','ESKİ',1)"_s, 1 },
        { "only rows of another kind", u"INSERT INTO %1TANIMLAR (TANIM_TURU,TANIM_KODU) VALUES ('Diger','X')"_s, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(u"DELETE FROM %1TANIMLAR"_s);
        if (!c.before.isEmpty())
            exec(c.before);
        ASSERT_TRUE(fnk_TanimlarIlkKayit());
        EXPECT_EQ(count(u"TANIMLAR"_s), c.after);
        ASSERT_TRUE(fnk_TanimlarIlkKayit());
        EXPECT_EQ(count(u"TANIMLAR"_s), c.after);
    }
}
