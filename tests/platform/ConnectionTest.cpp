#include "DbTestSupport.h"

#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"
#include "platform/db/SqliteBackend.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using db::Connection;
using db::DbError;

namespace {

class ConnectionTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(50), amount REAL DEFAULT 0)"_s);
    }
    qint64 count() { return scalar(u"SELECT COUNT(*) FROM t"_s).toLongLong(); }
};

// "Key=Value" pairs of an ODBC string, keys as written.
QHash<QString, QString> odbcPairs(const QString& s)
{
    QHash<QString, QString> r;
    for (const QString& part : s.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        r.insert(part.left(eq), part.mid(eq + 1));
    }
    return r;
}

} // namespace

TEST(ConnectionOpen, MissingFileFailsAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"yok.mdb"_s);
    EXPECT_THROW(Connection::open(dbtest::jetConnectionString(path)), DbError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THROW(Connection::open(u"  "_s), DbError);
}

TEST(ConnectionOpen, CreateThenOpenAndCreateTwiceFails)
{
    QTemporaryDir dir;
    const QString cs = dbtest::jetConnectionString(dir.filePath(u"YENI.mdb"_s));
    Connection::createDatabaseFile(cs);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"YENI.mdb"_s)));
    EXPECT_THROW(Connection::createDatabaseFile(cs), DbError);
    EXPECT_THROW(Connection::createDatabaseFile(u"Provider=Microsoft.Jet.OLEDB.4.0"_s), DbError);

    auto c = Connection::open(cs);
    EXPECT_EQ(c->kind(), u"Access"_s);
    EXPECT_TRUE(c->tableNames().isEmpty());
}

// A data file without write permission is opened read-only from the start (even where the user
// could write it anyway, as root can): reads work, every write is refused in Turkish and the file
// stays as it was.
TEST(ConnectionOpen, AFileWithoutWritePermissionIsReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kilitli.mdb"_s);
    const QString cs = dbtest::jetConnectionString(path);
    Connection::createDatabaseFile(cs);
    {
        auto c = Connection::open(cs);
        c->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(50))"_s);
        c->exec(u"INSERT INTO t (name) VALUES ('eski')"_s);
        EXPECT_FALSE(c->readOnly());
    }
    const auto original = QFile::permissions(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        auto c = Connection::open(cs);
        EXPECT_TRUE(c->readOnly());
        auto st = c->query(u"SELECT name FROM t"_s);
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0).toString(), u"eski"_s);
        st.reset();
        const std::vector<QString> writes { u"INSERT INTO t (name) VALUES ('yeni')"_s, u"UPDATE t SET name='x'"_s,
            u"DELETE FROM t"_s, u"CREATE TABLE u (a int)"_s };
        for (const QString& sql : writes) {
            try {
                c->exec(sql);
                ADD_FAILURE() << "written: " << sql.toStdString();
            } catch (const DbError& e) {
                EXPECT_TRUE(e.message().startsWith(u"Veri dosyası salt okunur açık ("_s + path + u"): değişiklik "
                                                                                                   "kaydedilmedi."_s))
                    << e.message().toStdString();
                EXPECT_TRUE(e.readOnlyFile()); // told in words, not as a failed statement
            }
        }
        db::Transaction tx(*c);
        EXPECT_THROW(c->exec(u"INSERT INTO t (name) VALUES ('yeni')"_s), DbError);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    QFile::setPermissions(path, original);
    EXPECT_FALSE(Connection::open(cs)->readOnly());
}

TEST(ConnectionString, KindAndDataSource)
{
    struct Case {
        QString cs, kind, dataSource;
    };
    const Case cases[] = {
        {u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/u/KordavinDB/Zelvo/DATA.mdb;"
         "Jet OLEDB:Database Password=gizli"_s,
         u"Access"_s, u"/home/u/KordavinDB/Zelvo/DATA.mdb"_s},
        {u"provider=microsoft.jet.oledb.4.0; data source = /tmp/a b.mdb ;Persist Security Info=False"_s, u"Access"_s,
         u"/tmp/a b.mdb"_s},
        {u"Initial Catalog=X;Data Source=srv;Provider=SQLOLEDB.1;Persist Security Info=True;User ID=u;Password=p;"
         "Network Library=DBMSSOCN"_s,
         u"msSQL"_s, u"srv"_s},
        {u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=X;Data Source=srv,1500"_s, u"msSQL"_s,
         u"srv,1500"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cs.toStdString());
        EXPECT_EQ(Connection::kindOf(c.cs), c.kind);
        EXPECT_EQ(Connection::dataSourcePath(c.cs), c.dataSource);
    }
}

TEST(ConnectionString, SqlServerMapsToFreeTdsOdbc)
{
    const auto withUser = odbcPairs(Connection::odbcConnectionString(
        u"Initial Catalog=X;Data Source=srv;Provider=SQLOLEDB.1;Persist Security Info=True;User ID=u;Password=p=1;"
        "Network Library=DBMSSOCN"_s));
    EXPECT_EQ(withUser.value(u"Driver"_s), u"FreeTDS"_s);
    EXPECT_EQ(withUser.value(u"Server"_s), u"srv"_s);
    EXPECT_EQ(withUser.value(u"Port"_s), u"1433"_s);
    EXPECT_EQ(withUser.value(u"Database"_s), u"X"_s);
    EXPECT_EQ(withUser.value(u"UID"_s), u"u"_s);
    EXPECT_EQ(withUser.value(u"PWD"_s), u"p=1"_s);
    EXPECT_FALSE(withUser.contains(u"Trusted_Connection"_s));

    const auto integrated = odbcPairs(Connection::odbcConnectionString(
        u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=Muhasebe;"
        "Data Source=srv,1500"_s));
    EXPECT_EQ(integrated.value(u"Server"_s), u"srv"_s);
    EXPECT_EQ(integrated.value(u"Port"_s), u"1500"_s);
    EXPECT_EQ(integrated.value(u"Database"_s), u"Muhasebe"_s);
    EXPECT_EQ(integrated.value(u"Trusted_Connection"_s), u"Yes"_s);
    EXPECT_FALSE(integrated.contains(u"UID"_s));

    const QString odbc = u"Driver=FreeTDS;Server=h;Database=d"_s;
    EXPECT_EQ(Connection::odbcConnectionString(odbc), odbc);
}

TEST_F(ConnectionTest, ExecBindsValuesAndReturnsChangedRows)
{
    // Quotes and Turkish text go in as values, never as SQL.
    EXPECT_EQ(conn->exec(u"INSERT INTO t (name, amount) VALUES (?, ?)"_s, {u"O'Brien; DROP TABLE t"_s, 10.5}), 1);
    EXPECT_EQ(conn->lastInsertId(), 1);
    EXPECT_EQ(conn->exec(u"INSERT INTO t (name, amount) VALUES (?, ?)"_s, {u"Işık Çağ"_s, 20}), 1);
    EXPECT_EQ(conn->exec(u"INSERT INTO t (name) VALUES (?)"_s, {QVariant()}), 1);
    EXPECT_EQ(conn->lastInsertId(), 3);

    EXPECT_EQ(scalar(u"SELECT name FROM t WHERE id = 1"_s).toString(), u"O'Brien; DROP TABLE t"_s);
    EXPECT_EQ(scalar(u"SELECT name FROM t WHERE amount = ?"_s, {20}).toString(), u"Işık Çağ"_s);
    EXPECT_TRUE(scalar(u"SELECT name FROM t WHERE id = 3"_s).isNull());
    EXPECT_EQ(scalar(u"SELECT amount FROM t WHERE id = 3"_s).toDouble(), 0.0); // table default

    EXPECT_EQ(conn->exec(u"UPDATE t SET amount = amount + 1 WHERE amount >= ?"_s, {10}), 2);
    EXPECT_EQ(conn->exec(u"UPDATE t SET amount = 0 WHERE id = ?"_s, {99}), 0);
    EXPECT_EQ(conn->exec(u"DELETE FROM t WHERE id <> ?"_s, {2}), 2);
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, BoundDatesAndBooleansTakeTheStoredForm)
{
    conn->exec(u"CREATE TABLE d (id INTEGER PRIMARY KEY, tarih DATETIME, secili BIT NOT NULL DEFAULT 0)"_s);
    conn->exec(u"INSERT INTO d (tarih, secili) VALUES (?, ?)"_s, {QDate(2024, 12, 31), true});
    conn->exec(u"INSERT INTO d (tarih, secili) VALUES (?, ?)"_s,
               {QDateTime(QDate(2024, 12, 31), QTime(12, 0)), false});
    EXPECT_DOUBLE_EQ(scalar(u"SELECT tarih FROM d WHERE id = 1"_s).toDouble(), 45657.0);
    EXPECT_DOUBLE_EQ(scalar(u"SELECT tarih FROM d WHERE id = 2"_s).toDouble(), 45657.5);
    EXPECT_EQ(scalar(u"SELECT secili FROM d WHERE id = 1"_s).toLongLong(), 1);
    EXPECT_EQ(scalar(u"SELECT secili FROM d WHERE id = 2"_s).toLongLong(), 0);
    // Date-only literals compare as day numbers.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM d WHERE tarih BETWEEN #2024-12-31# AND #2024-12-31# + 1"_s).toInt(), 2);
}

TEST_F(ConnectionTest, ErrorsCarryTheStatement)
{
    try {
        conn->exec(u"INSERT INTO yok (a) VALUES (1)"_s);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sql(), u"INSERT INTO yok (a) VALUES (1)"_s);
        EXPECT_FALSE(e.message().isEmpty());
    }
    conn->exec(u"CREATE UNIQUE INDEX t_name ON t (name)"_s);
    conn->exec(u"INSERT INTO t (name) VALUES (?)"_s, {u"a"_s});
    EXPECT_THROW(conn->exec(u"INSERT INTO t (name) VALUES (?)"_s, {u"a"_s}), DbError);
    // The cached statement still works after its failure.
    EXPECT_EQ(conn->exec(u"INSERT INTO t (name) VALUES (?)"_s, {u"b"_s}), 1);
    EXPECT_THROW(conn->query(u"   "_s), DbError);

    // One statement per call: a second one is refused, not silently dropped.
    EXPECT_THROW(conn->exec(u"INSERT INTO t (name) VALUES ('c'); INSERT INTO t (name) VALUES ('d')"_s), DbError);
    EXPECT_THROW(conn->exec(u"INSERT INTO t (name) VALUES ('c'); bozuk"_s), DbError);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM t WHERE name IN ('c', 'd')"_s).toInt(), 0);
    EXPECT_EQ(conn->exec(u"INSERT INTO t (name) VALUES ('e'); /* son */"_s), 1);
    // The engine would read only up to a NUL and run the part before it.
    EXPECT_THROW(conn->exec(u"INSERT INTO t (name) VALUES ('f')"_s + QChar(0) + u"bozuk"_s), DbError);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM t WHERE name = 'f'"_s).toInt(), 0);
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        db::Transaction tr(*conn);
        conn->exec(u"INSERT INTO t (name) VALUES ('geri')"_s);
        EXPECT_TRUE(conn->inTransaction());
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(), 0);

    try {
        db::Transaction tr(*conn);
        conn->exec(u"INSERT INTO t (name) VALUES ('a')"_s);
        conn->exec(u"INSERT INTO yok (name) VALUES ('b')"_s); // the second write fails
        tr.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 0);

    {
        db::Transaction tr(*conn);
        conn->exec(u"INSERT INTO t (name) VALUES ('kalir')"_s);
        tr.commit();
    }
    EXPECT_EQ(count(), 1);

    // Nested work joins the outer transaction: its commit alone keeps nothing.
    {
        db::Transaction outer(*conn);
        {
            db::Transaction inner(*conn);
            conn->exec(u"INSERT INTO t (name) VALUES ('ic')"_s);
            inner.commit();
        }
        EXPECT_TRUE(conn->inTransaction());
    }
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(conn->commit(), DbError);

    // An inner rollback undoes only the inner work; the outer transaction goes on and commits.
    {
        db::Transaction outer(*conn);
        conn->exec(u"INSERT INTO t (name) VALUES ('dis')"_s);
        try {
            db::Transaction inner(*conn);
            conn->exec(u"INSERT INTO t (name) VALUES ('ic-geri')"_s);
            conn->exec(u"INSERT INTO yok (name) VALUES ('b')"_s);
            inner.commit();
        } catch (const DbError&) {
        }
        EXPECT_TRUE(conn->inTransaction());
        conn->exec(u"INSERT INTO t (name) VALUES ('dis-2')"_s);
        outer.commit();
    }
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM t WHERE name='ic-geri'"_s).toInt(), 0);
}

// What must not wait on the write lock runs once the thread's last transaction has ended, however
// it ended and however deeply it was nested; outside a transaction at once.
TEST_F(ConnectionTest, WorkAfterTransactionsWaitsForTheOutermostEnd)
{
    QStringList yapilan;
    const auto sonra = [&](const QString& ad) {
        Connection::afterTransactions([&yapilan, ad] { yapilan << ad; });
    };
    sonra(u"disarida"_s);
    EXPECT_EQ(yapilan, QStringList { u"disarida"_s });
    EXPECT_FALSE(Connection::transactionOpenOnThisThread());

    const struct {
        const char* ne;
        bool isle;
    } bitisler[] = { { "commit", true }, { "rollback", false } };
    for (const auto& b : bitisler) {
        SCOPED_TRACE(b.ne);
        yapilan.clear();
        {
            db::Transaction dis(*conn);
            {
                db::Transaction ic(*conn);
                sonra(u"ic"_s);
                ic.commit();
            }
            {
                db::Transaction ic(*conn); // rolled back: only a savepoint
            }
            sonra(u"dis"_s);
            EXPECT_TRUE(yapilan.isEmpty());
            EXPECT_TRUE(Connection::transactionOpenOnThisThread());
            if (b.isle)
                dis.commit();
        }
        EXPECT_EQ(yapilan, (QStringList { u"ic"_s, u"dis"_s }));
        EXPECT_FALSE(Connection::transactionOpenOnThisThread());
    }

    // A second connection's transaction holds the work back too, and a connection closed inside
    // its transaction lets it go.
    yapilan.clear();
    const QString ikinciDosya = dbtest::jetConnectionString(dir.filePath(u"ikinci.mdb"_s));
    Connection::createDatabaseFile(ikinciDosya);
    auto ikinci = Connection::open(ikinciDosya);
    ikinci->begin();
    {
        db::Transaction tr(*conn);
        sonra(u"iki"_s);
        tr.commit();
    }
    EXPECT_TRUE(yapilan.isEmpty());
    ikinci.reset();
    EXPECT_EQ(yapilan, QStringList { u"iki"_s });
}

TEST_F(ConnectionTest, ChangedRowsCountOnlyWrites)
{
    conn->exec(u"INSERT INTO t (name) VALUES ('a'), ('b')"_s);
    EXPECT_EQ(conn->exec(u"UPDATE t SET name='c'"_s), 2);
    EXPECT_EQ(conn->exec(u"SELECT * FROM t"_s), 0);
    EXPECT_EQ(conn->exec(u"CREATE TABLE u (a int)"_s), 0);
    EXPECT_EQ(conn->exec(u"DELETE FROM t WHERE name='yok'"_s), 0);
}

TEST_F(ConnectionTest, HookSeesEachStatementBeforeAndAfter)
{
    std::vector<std::pair<Connection::Phase, QString>> seen;
    conn->setExecuteHook([&](Connection::Phase p, const QString& sql) { seen.emplace_back(p, sql); });
    const QString ins = u"INSERT INTO t (name) VALUES (?)"_s;
    conn->exec(ins, {u"x"_s});
    const QString sel = u"SELECT * FROM t"_s;
    conn->query(sel);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(Connection::Phase::WillExecute, ins));
    EXPECT_EQ(seen[1], std::make_pair(Connection::Phase::ExecuteComplete, ins));
    EXPECT_EQ(seen[2], std::make_pair(Connection::Phase::WillExecute, sel));
    EXPECT_EQ(seen[3], std::make_pair(Connection::Phase::ExecuteComplete, sel));

    seen.clear();
    EXPECT_THROW(conn->exec(u"DELETE FROM yok"_s), DbError);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, Connection::Phase::WillExecute);
}

TEST_F(ConnectionTest, TableInfoIgnoresAsciiCaseAndFollowsDdl)
{
    conn->exec(u"CREATE TABLE fiyat_listesi (fiyat_id INTEGER PRIMARY KEY, stok_kodu VARCHAR(30) NOT NULL "
               "DEFAULT '', fiyat REAL DEFAULT 0)"_s);
    const db::TableInfo* t = conn->tableInfo(u"FIYAT_LISTESI"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, u"fiyat_listesi"_s);
    EXPECT_EQ(t->keyColumn, u"fiyat_id"_s);
    ASSERT_EQ(t->columns.size(), 3);
    EXPECT_EQ(t->indexOf(u"STOK_KODU"_s), 1);
    EXPECT_TRUE(t->columns[1].notNull);
    EXPECT_EQ(t->columns[2].declType, u"REAL"_s);
    EXPECT_EQ(t->indexOf(u"yok"_s), -1);
    EXPECT_EQ(conn->tableInfo(u"Fiyat_Listesi"_s), t); // cached
    EXPECT_EQ(conn->tableInfo(u"YOK"_s), nullptr);
    EXPECT_TRUE(conn->tableNames().contains(u"fiyat_listesi"_s));

    conn->exec(u"ALTER TABLE fiyat_listesi ADD COLUMN iskonto REAL DEFAULT 0"_s);
    t = conn->tableInfo(u"fiyat_listesi"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->hasColumn(u"ISKONTO"_s));

    conn->exec(u"CREATE TABLE iki (a INTEGER, b INTEGER, PRIMARY KEY (a, b))"_s);
    ASSERT_NE(conn->tableInfo(u"IKI"_s), nullptr);
    EXPECT_TRUE(conn->tableInfo(u"IKI"_s)->keyColumn.isEmpty());
}

// A begin whose schema check fails leaves no engine transaction behind it.
TEST_F(ConnectionTest, FailedBeginLeavesNoTransactionOpen)
{
    auto other = Connection::open(cs);
    sqlite3* handle = dynamic_cast<db::SqliteBackend&>(other->backend()).handle();
    sqlite3_set_authorizer(
        handle,
        [](void*, int action, const char* name, const char*, const char*, const char*) {
            return action == SQLITE_PRAGMA && std::string_view(name) == "schema_version" ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    EXPECT_THROW(other->begin(), DbError);
    EXPECT_FALSE(other->inTransaction());
    EXPECT_TRUE(sqlite3_get_autocommit(handle));
    conn->exec(u"INSERT INTO t (name) VALUES ('yazilir')"_s); // no write lock left behind
    EXPECT_EQ(count(), 1);
}

TEST_F(ConnectionTest, WalModeLetsASecondConnectionWaitForTheWriter)
{
    EXPECT_EQ(scalar(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);

    auto second = Connection::open(cs);
    conn->begin();
    conn->exec(u"INSERT INTO t (name) VALUES ('birinci')"_s);
    // A reader is not blocked and sees the last committed state.
    {
        auto st = second->query(u"SELECT COUNT(*) FROM t"_s);
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0).toInt(), 0);
    }

    // Timed from before the writer starts: its commit comes 200 ms later at the earliest, however
    // late either thread is scheduled.
    QElapsedTimer timer;
    timer.start();
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        conn->commit();
    });
    EXPECT_NO_THROW(second->exec(u"INSERT INTO t (name) VALUES ('ikinci')"_s));
    const qint64 waited = timer.elapsed();
    writer.join();
    EXPECT_GE(waited, 150);
    EXPECT_EQ(count(), 2);
}

// Two workstations doing the same read-then-write (the next number after the largest) at once: the
// second transaction waits at its start for the first to commit and reads what it wrote, so no
// number is taken twice; one that cannot wait long enough fails at its start and leaves nothing
// open.
TEST_F(ConnectionTest, ASecondWriterWaitsAtItsStartAndNeverDoublesAReadThenWrite)
{
    auto second = Connection::open(cs);
    const auto nextNumber = [](Connection& c) {
        auto st = c.query(u"SELECT COALESCE(MAX(amount), 0) + 1 FROM t"_s);
        EXPECT_TRUE(st->next());
        return st->value(0).toInt();
    };

    // The second one's start meets the first one's lock: its busy handler (in place of the busy
    // timeout, which waits the same way) says so, and the first one writes only then.
    struct Wait {
        std::promise<void> busy;
        bool told = false;
    } wait;
    sqlite3_busy_handler(
        dynamic_cast<db::SqliteBackend&>(second->backend()).handle(),
        [](void* p, int tries) {
            auto* w = static_cast<Wait*>(p);
            if (!std::exchange(w->told, true))
                w->busy.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return tries < 20000 ? 1 : 0;
        },
        &wait);

    conn->begin();
    const int first = nextNumber(*conn);
    int took = 0;
    std::thread other([&] {
        db::Transaction tx(*second);
        took = nextNumber(*second);
        second->exec(u"INSERT INTO t (name, amount) VALUES ('ikinci', ?)"_s, {took});
        tx.commit();
    });
    const bool waits = wait.busy.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(waits) << "the second writer's start never waited";
    conn->exec(u"INSERT INTO t (name, amount) VALUES ('birinci', ?)"_s, {first});
    conn->commit();
    other.join();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(took, 2);

    // Held longer than the second one waits: its start fails and it can start again later.
    sqlite3_busy_timeout(dynamic_cast<db::SqliteBackend&>(second->backend()).handle(), 100);
    conn->begin();
    nextNumber(*conn);
    EXPECT_THROW(second->begin(), DbError);
    EXPECT_FALSE(second->inTransaction());
    conn->rollback();
    EXPECT_NO_THROW(second->begin());
    EXPECT_EQ(nextNumber(*second), 3);
    second->rollback();
}

TEST_F(ConnectionTest, ReusedStatementsTakeEachRunsValues)
{
    // One text object run again and again (as a run of posts does), mixed with another text,
    // then across a rollback and a new layout of the table.
    const QString insert = u"INSERT INTO t (name, amount) VALUES (?, ?)"_s;
    const QString names[] = {u"Işık"_s, u""_s, QString(100000, u'ş'), u"Ağaç 🌳"_s, u"x"_s};
    for (int i = 0; i < 5; ++i) {
        conn->exec(insert, {names[i], i});
        conn->exec(u"UPDATE t SET amount = amount + 10 WHERE id = ?"_s, {conn->lastInsertId()});
    }
    for (int i = 0; i < 5; ++i) {
        auto st = conn->query(u"SELECT name, amount, typeof(name) FROM t WHERE id = ?"_s, {i + 1});
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0).toString(), names[i]) << i;
        EXPECT_DOUBLE_EQ(st->value(1).toDouble(), i + 10.0) << i;
        EXPECT_EQ(st->value(2).toString(), u"text"_s) << i; // the empty text is not NULL
    }
    // A run with fewer values leaves the rest NULL, not as the last run bound them.
    conn->exec(insert, {u"eksik"_s});
    EXPECT_EQ(scalar(u"SELECT typeof(amount) FROM t WHERE name = 'eksik'"_s).toString(), u"null"_s);
    conn->exec(u"DELETE FROM t WHERE name = 'eksik'"_s);
    {
        db::Transaction tr(*conn);
        conn->exec(insert, {u"geri alınır"_s, 1});
    }
    EXPECT_EQ(count(), 5);
    conn->exec(insert, {u"sonra"_s, 2});
    EXPECT_EQ(count(), 6);

    conn->exec(u"DROP TABLE t"_s);
    conn->exec(u"CREATE TABLE t (amount REAL, name VARCHAR(50), id INTEGER PRIMARY KEY)"_s);
    conn->exec(insert, {u"yeni"_s, 7});
    EXPECT_EQ(scalar(u"SELECT name FROM t WHERE amount = 7"_s).toString(), u"yeni"_s);
}

// A select's statement is kept for the next query of the same text: never one that is still in
// use, never one left running (holding the file) once dropped half read, and never across a new
// layout of its table.
TEST_F(ConnectionTest, QueriesReuseTheirStatementsSafely)
{
    for (const QString& ad : { u"bir"_s, u"iki"_s, u"üç"_s })
        conn->exec(u"INSERT INTO t (name, amount) VALUES (?, 1)"_s, { ad });
    const QString sql = u"SELECT name FROM t WHERE id >= ? ORDER BY id"_s;
    auto okunan = [](db::Statement& st) {
        QStringList r;
        while (st.next())
            r << st.value(0).toString();
        return r;
    };
    {
        auto dis = conn->query(sql, { 1 });
        ASSERT_TRUE(dis->next());
        auto ic = conn->query(sql, { 2 }); // the same text while the first is read
        EXPECT_EQ(okunan(*ic), (QStringList { u"iki"_s, u"üç"_s }));
        EXPECT_EQ(dis->value(0).toString(), u"bir"_s);
        EXPECT_EQ(okunan(*dis), (QStringList { u"iki"_s, u"üç"_s }));
    }
    {
        auto yarim = conn->query(sql, { 1 });
        ASSERT_TRUE(yarim->next());
    }
    sqlite3* handle = static_cast<db::SqliteBackend&>(conn->backend()).handle();
    for (sqlite3_stmt* st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
        EXPECT_FALSE(sqlite3_stmt_busy(st)) << sqlite3_sql(st);
    EXPECT_EQ(okunan(*conn->query(sql, { 3 })), QStringList { u"üç"_s });

    conn->exec(u"DROP TABLE t"_s);
    conn->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, amount REAL, name VARCHAR(50))"_s);
    conn->exec(u"INSERT INTO t (name) VALUES ('yeni')"_s);
    EXPECT_EQ(okunan(*conn->query(sql, { 1 })), QStringList { u"yeni"_s });
}

// The schema changed behind the cached layouts: DDL through query(), or by another connection.
TEST_F(ConnectionTest, LayoutsFollowSchemaChangesMadeElsewhere)
{
    db::Dataset ds;
    ds.setConnection(conn.get());
    ds.setSql(u"SELECT * FROM t"_s);
    ds.open();
    ds.append();
    ds.fieldByName(u"name"_s)->setValue(u"önce"_s);
    ds.post();
    ds.close();
    ASSERT_NE(conn->tableInfo(u"t"_s), nullptr);
    ASSERT_EQ(conn->tableInfo(u"u"_s), nullptr);

    auto other = Connection::open(cs);
    other->exec(u"ALTER TABLE t ADD COLUMN note VARCHAR(20)"_s);
    other->exec(u"CREATE TABLE u (id INTEGER PRIMARY KEY)"_s);
    other.reset();

    ds.open();
    ds.append();
    ds.fieldByName(u"name"_s)->setValue(u"sonra"_s);
    ds.fieldByName(u"note"_s)->setValue(u"yeni alan"_s);
    ds.post();
    EXPECT_EQ(scalar(u"SELECT note FROM t WHERE name = 'sonra'"_s).toString(), u"yeni alan"_s);
    EXPECT_NE(conn->tableInfo(u"u"_s), nullptr);

    auto st = conn->query(u"ALTER TABLE u ADD COLUMN ad VARCHAR(20)"_s);
    st->next();
    ASSERT_NE(conn->tableInfo(u"u"_s), nullptr);
    EXPECT_TRUE(conn->tableInfo(u"u"_s)->hasColumn(u"AD"_s));
}

// The engine stores True as 1; Jet's -1 sorts first, and the texts are written for that.
TEST_F(ConnectionTest, BooleanColumnsSortAsOnJet)
{
    conn->exec(u"CREATE TABLE PB (PBID INTEGER PRIMARY KEY, VARSAYILAN BIT NOT NULL DEFAULT 0, DURUM BIT)"_s);
    conn->exec(u"INSERT INTO PB (PBID, VARSAYILAN, DURUM) VALUES (1, 0, 0), (2, 1, 1), (3, 0, 1)"_s);
    const auto ids = [&](const QString& sql) {
        QList<qlonglong> out;
        auto st = conn->query(sql);
        while (st->next())
            out << st->value(0).toLongLong();
        return out;
    };
    const QString byDefault = u"SELECT PBID FROM PB ORDER BY VARSAYILAN ASC,PBID ASC"_s;
    const QString byState = u"SELECT PBID FROM PB ORDER BY [DURUM], PBID"_s;
    EXPECT_EQ(ids(byDefault), (QList<qlonglong>{2, 1, 3}));
    EXPECT_EQ(ids(byState), (QList<qlonglong>{2, 3, 1}));

    // A name that holds numbers in another table is ambiguous and keeps the engine's order;
    // the change of layout is seen without reopening.
    conn->exec(u"CREATE TABLE DIGER (DURUM INTEGER)"_s);
    EXPECT_EQ(ids(byState), (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(ids(byDefault), (QList<qlonglong>{2, 1, 3}));
}

TEST(SqliteJournal, NetworkFileSystemsTakeTheRollbackJournal)
{
    using db::JournalChoice;
    const qint64 ext4 = 0xEF53, tmpfs = 0x01021994, nfs = 0x6969, cifs = 0xFF534D42, smb2 = 0xFE534D42,
                 sshfs = 0x65735546;
    const struct {
        JournalChoice choice;
        std::optional<qint64> fs;
        JournalChoice journal;
    } cases[] = {
        {JournalChoice::Automatic, ext4, JournalChoice::Wal},
        {JournalChoice::Automatic, tmpfs, JournalChoice::Wal},
        {JournalChoice::Automatic, std::nullopt, JournalChoice::Wal},
        {JournalChoice::Automatic, nfs, JournalChoice::Rollback},
        {JournalChoice::Automatic, cifs, JournalChoice::Rollback},
        {JournalChoice::Automatic, smb2, JournalChoice::Rollback},
        {JournalChoice::Automatic, sshfs, JournalChoice::Rollback},
        {JournalChoice::Rollback, ext4, JournalChoice::Rollback},
        {JournalChoice::Wal, nfs, JournalChoice::Wal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::journalFor(c.choice, c.fs), c.journal) << int(c.choice) << " " << c.fs.value_or(-1);
    QTemporaryDir dir;
    EXPECT_TRUE(db::fileSystemTypeOf(dir.filePath(u"yok.mdb"_s)).has_value());
}

TEST(SqliteJournal, TheConnectionStringMayChooseIt)
{
    QTemporaryDir dir;
    const QString cs = dbtest::jetConnectionString(dir.filePath(u"paylasilan.mdb"_s));
    Connection::createDatabaseFile(cs);
    const struct {
        QString extra, mode;
    } cases[] = {{u";Journal Mode=DELETE"_s, u"delete"_s}, {u";journal mode = wal"_s, u"wal"_s},
                 {u";Journal Mode=DELETE"_s, u"delete"_s},
                 // An opener that does not ask keeps the file's mode: openers on other machines
                 // set DELETE and must not have it turned back.
                 {QString(), u"delete"_s}, {u";Journal Mode=WAL"_s, u"wal"_s}, {QString(), u"wal"_s}};
    for (const auto& c : cases) {
        auto conn = Connection::open(cs + c.extra);
        auto st = conn->query(u"PRAGMA journal_mode"_s);
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0).toString(), c.mode) << c.extra.toStdString();
    }
}

// A new local file starts in WAL; an opener that needs DELETE cannot have it while another
// connection holds the file in WAL, and says so instead of timing out.
TEST(SqliteJournal, DeleteIsRefusedWhileTheFileIsHeldInWal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ortak.mdb"_s);
    const QString cs = dbtest::jetConnectionString(path);
    Connection::createDatabaseFile(cs);
    auto local = Connection::open(cs);
    local->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY)"_s);
    try {
        Connection::open(cs + u";Journal Mode=DELETE"_s);
        ADD_FAILURE() << "opened while held in WAL";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"WAL"_s)) << e.message().toStdString();
    }
    auto st = local->query(u"PRAGMA journal_mode"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"wal"_s);
    st.reset();
    local.reset();
    // Alone with the file, the DELETE opener switches it.
    auto shared = Connection::open(cs + u";Journal Mode=DELETE"_s);
    auto mode = shared->query(u"PRAGMA journal_mode"_s);
    ASSERT_TRUE(mode->next());
    EXPECT_EQ(mode->value(0).toString(), u"delete"_s);
}

// A damaged file is reported in words the user can act on, and can be told from other errors.
TEST(DamagedFile, IsReportedAsDamaged)
{
    QTemporaryDir dir;
    const QString notDb = dir.filePath(u"metin.mdb"_s);
    {
        QFile f(notDb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QString malformed = dir.filePath(u"bozuk.mdb"_s);
    {
        const QString cs = dbtest::jetConnectionString(malformed);
        Connection::createDatabaseFile(cs);
        auto c = Connection::open(cs + u";Journal Mode=DELETE"_s);
        c->exec(u"CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(200))"_s);
        for (int i = 0; i < 200; ++i)
            c->exec(u"INSERT INTO t (name) VALUES (?)"_s, {QString(150, u'a')});
    }
    {
        QFile f(malformed); // the table's pages from the third on: garbage
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(2 * 4096);
        f.write(QByteArray(3 * 4096, char(0x5A)));
    }
    const auto failure = [](const QString& path) -> std::optional<DbError> {
        try {
            auto c = Connection::open(dbtest::jetConnectionString(path));
            auto st = c->query(u"SELECT COUNT(*), MAX(name) FROM t"_s);
            st->next();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    };
    for (const QString& path : {notDb, malformed}) {
        const auto e = failure(path);
        ASSERT_TRUE(e.has_value()) << path.toStdString();
        EXPECT_TRUE(e->damagedFile()) << e->message().toStdString();
        EXPECT_TRUE(e->message().startsWith(u"Veri dosyası bozulmuş ("_s + path + u")."_s)) << e->message().toStdString();
        EXPECT_TRUE(e->message().contains(u"yedeğini geri yükleyin veya Veri Kontrolü çalıştırın"_s));
    }
    QFile::remove(malformed);
    Connection::createDatabaseFile(dbtest::jetConnectionString(malformed));
    const auto missingTable = failure(malformed);
    ASSERT_TRUE(missingTable.has_value());
    EXPECT_FALSE(missingTable->damagedFile());
}
