// The database wizard and the start-up that opens it: a new embedded database with its first
// company, period and manager, the check of an existing one, the upgrade marker, and failures.
#include "core/Baslangic.h"
#include "core/DBCreateU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SchemaSource.h"
#include "core/ui/Dialogs.h"
#include "platform/util/SifreOzeti.h"
#include "support/ProgramFolderSupport.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// gtest builds a new fixture object for each test, so a test begins with its own ProgramFolder and
// an unprepared wizard. The constructor body runs after both members exist, so the setup files are
// copied once the wizard is constructed; tests that use the wizard's pages call fnk_Hazirla
// themselves, when the folder is in the state they need.
class DbCreateTest : public ::testing::Test {
protected:
    DbCreateTest() : folder(false) { fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR)); }

    std::unique_ptr<db::Connection> data()
    {
        return db::Connection::open(TfrmData::fnk_ConnString({}, DBConnInfo));
    }
    // Returns the first column of the first row. Without a row it returns an invalid QVariant,
    // whose toInt() is 0, so a missing row and a stored 0 look the same to a numeric check.
    QVariant scalar(const QString& sql)
    {
        auto st = data()->query(sql);
        return st->next() ? st->value(0) : QVariant();
    }
    void touchMarker() { QFile(AktifDizin.dir_Root + u"_update.file"_s).open(QIODevice::WriteOnly); }

    // The wizard's creation run without its window.
    static void create()
    {
        TfrmDBaseCreate engine;
        DbKurulum::fnk_Calistir({u"YENİ ŞİRKET"_s, {}, {}, {}, {}, u"1111111111"_s, u"TRY"_s}, engine);
    }
    // A start whose wizard runs the creation; counts the wizard's runs.
    BaslangicSonucu start(int& wizardRuns)
    {
        return fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&wizardRuns] {
            ++wizardRuns;
            create();
            return true;
        });
    }
    // Files beside the data file whose names start with the data file's and carry `suffix`.
    static QStringList besideDataFile(const QString& suffix)
    {
        // The pattern needs the suffix right after the full file name, so the data file itself is
        // not listed. For a data file x.db, "." finds x.db.tmp but not x.db-wal, and ".bozuk-"
        // finds the files kept aside. Names come back without their folder.
        const QFileInfo f(TfrmData::fnk_VeriDosyasi());
        return QDir(f.path()).entryList({f.fileName() + suffix + u'*'}, QDir::Files);
    }
    // A complete database: the first company, period and manager, and the company tables.
    void expectComplete()
    {
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETKARTI"_s).toInt(), 1);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETDONEM"_s).toInt(), 1);
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_KULLANICI WHERE ADMIN=1"_s).toInt(), 1);
        // The expected number comes from the schema folder, so a table added there raises both
        // sides of the comparison. System tables are left out because the query below counts names
        // with the prefix of company 1, period 1.
        int companyTables = 0;
        for (const SchemaTable& t : readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema")))
            companyTables += !t.system;
        // In LIKE a bare _ matches any character; the # escape makes it literal, so
        // VQ_1_1_STOKKART counts and VQ_1_10_STOKKART does not.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name LIKE 'VQ#_1#_1#_%' ESCAPE '#'"_s)
                      .toInt(),
                  companyTables);
    }

    ProgramFolder folder;
    TfrmDbCreate wizard;
};

} // namespace

TEST_F(DbCreateTest, NewDatabaseGetsFirstCompanyPeriodAndManager)
{
    wizard.fnk_Hazirla();
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_sirketOlustur);
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_sirketbilgi1);
    EXPECT_EQ(wizard.edtSirketAdi->text(), u"YENİ ŞİRKET"_s);
    wizard.edtSirketAdi->setText(u"Ayşe'nin Mağazası"_s);
    wizard.edt_Sehir->setText(u"İzmir"_s);
    wizard.btnDevamClick();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_ekbilgiler);
    wizard.cxButton1Click();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_sirketbilgi1);
    wizard.btnDevamClick();
    wizard.cxButton3Click();
    EXPECT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_moduller);
    // Set up just before the creation so that it records the dialogs shown from here on; an empty
    // list means the creation had nothing to report.
    Dialogs::ScriptedAnswers script;
    wizard.btn_SirketOlustClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    auto c = data();
    auto st = c->query(u"SELECT SIRKETID, SIRKETADI, SEHIR1, VERGINO, PARABIRIMID, SILINDI FROM VQ_SIRKETKARTI"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toString(), u"Ayşe'nin Mağazası"_s);
    EXPECT_EQ(st->value(2).toString(), u"İzmir"_s);
    EXPECT_EQ(st->value(3).toString(), u"1111111111"_s);
    EXPECT_EQ(st->value(4).toString(), u"TRY"_s);
    EXPECT_EQ(st->value(5).toInt(), 0);
    EXPECT_FALSE(st->next());
    // Two values are joined into one string so that one query checks both: in 2026 the first
    // period reads 2026/1, the year as its code and company 1 as its owner.
    EXPECT_EQ(scalar(u"SELECT DONEMKODU || '/' || BAGLISIRKETID FROM VQ_SIRKETDONEM"_s).toString(),
              QString::number(QDate::currentDate().year()) + u"/1"_s);
    EXPECT_EQ(scalar(u"SELECT KULLANICIADI || ADMIN || AKTIF || ADISOYADI FROM VQ_KULLANICI"_s).toString(),
              u"tovre11Yönetici Hesap"_s);
    // The first password is kept only as its hash.
    const QString sifre = scalar(u"SELECT SIFRE FROM VQ_KULLANICI"_s).toString();
    EXPECT_TRUE(sifre::ozetMi(sifre)) << sifre.toStdString();
    EXPECT_TRUE(sifre::dogrula(sifre, u"tovre"_s));
    // Company tables exist for company 1, period 1.
    EXPECT_NE(c->tableInfo(u"vq_1_1_CARIHAREKET"_s), nullptr);
    EXPECT_NE(c->tableInfo(u"VQ_1_1_CHKART"_s), nullptr);
    EXPECT_TRUE(wizard.mmInfo->toPlainText().contains(u"vq_1_1_CARIHAREKET"_s));
}

TEST_F(DbCreateTest, CheckOfACompleteDatabaseAddsNothing)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    // The CREATE statements of the whole database as one string, so a table, column or index added
    // by the second pass would change it.
    const QVariant tables = scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master"_s);

    TfrmDbCreate again;
    again.fnk_Hazirla();
    EXPECT_EQ(again.pageMain->currentWidget(), again.tab_createDB);
    EXPECT_FALSE(again.tmrCreateAll->isActive());
    again.btnCreateAllClick();
    EXPECT_EQ(scalar(u"SELECT group_concat(sql, ';') FROM sqlite_master"_s), tables);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETKARTI"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_KULLANICI"_s).toInt(), 1);
    const QStringList lines = again.mmInfo->toPlainText().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& l : lines)
        EXPECT_TRUE(l.endsWith(u" ZATEN VAR"_s)) << l.toStdString();
}

// "VERİ KONTROLÜ" says what it did before the window closes; what the engine could not do is
// said as an error (a table whose key column is missing cannot get it on the embedded engine).
TEST_F(DbCreateTest, TheCheckSaysItsResult)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    // Counted while the database is complete; the expected texts are derived from it. With 40
    // tables the first case creates 1 and checks the other 39; the second creates none, checks all
    // 40 and reports 1 error.
    const int tables = scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name LIKE 'VQ#_%' ESCAPE '#'"_s)
                           .toInt();
    const struct {
        const char* name;
        QString sql;
        Dialogs::Shown::Kind kind;
        QString text;
    } cases[] = {
        {"a table missing", u"DROP TABLE VQ_1_1_DEPOTANIM"_s, Dialogs::Shown::Kind::Message,
         u"Veri tabanı kontrolü tamamlandı.\r1 tablo oluşturuldu, %1 tablonun eksik alanları denetlendi."_s.arg(
             tables - 1)},
        {"a table without its key",
         u"DROP TABLE VQ_1_1_DEPOTANIM; CREATE TABLE VQ_1_1_DEPOTANIM (ZRKID integer)"_s,
         Dialogs::Shown::Kind::Error,
         u"Veri tabanı kontrolü hatalarla tamamlandı.\r0 tablo oluşturuldu, %1 tablonun eksik alanları denetlendi."
          "\r1 hata:\rCREATE-FIELD# DEPOID: anahtar sütunu var olan tabloya eklenemez"_s.arg(tables)},
    };
    // The order of the cases matters: they share one database, and the second can drop
    // VQ_1_1_DEPOTANIM only because the check in the first case has created it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& sql : c.sql.split(u"; "_s))
            data()->exec(sql);
        TfrmDbCreate check;
        check.fnk_Hazirla();
        Dialogs::ScriptedAnswers script;
        check.btnCreateAllClick();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, c.kind);
        EXPECT_EQ(script.shown()[0].text, c.text);
        EXPECT_EQ(check.result(), QDialog::Accepted);
    }
}

// The last company page says what "TAMAMLA" will make, with what was typed.
TEST_F(DbCreateTest, TheLastCompanyPageShowsWhatWillBeMade)
{
    wizard.fnk_Hazirla();
    // The outer blanks must be trimmed in the summary, while the tags must appear as typed, which
    // is why the label has to be plain text. The currency typed as eur comes out in capitals.
    wizard.edtSirketAdi->setText(u"  Ayşe'nin <b>Mağazası</b> "_s);
    wizard.edt_ParaBirimID->setText(u"eur"_s);
    wizard.btnDevamClick();
    wizard.cxButton3Click();
    ASSERT_EQ(wizard.pageSirket->currentWidget(), wizard.tab_moduller);
    ASSERT_EQ(wizard.lblOzet->parentWidget(), wizard.tab_moduller);
    EXPECT_EQ(wizard.lblOzet->textFormat(), Qt::PlainText);
    const QStringList lines = wizard.lblOzet->text().split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u"Şirket Adı: Ayşe'nin <b>Mağazası</b>"_s);
    EXPECT_EQ(lines[1], u"Varsayılan Para Birimi: EUR"_s);
    EXPECT_TRUE(wizard.lblOzet->text().contains(u"TAMAMLA ile veri tabanı oluşturulur"_s));
}

TEST_F(DbCreateTest, EveryPeriodOfEveryCompanyGetsItsTables)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    {
        auto c = data();
        c->exec(u"INSERT INTO VQ_SIRKETKARTI (SIRKETADI) VALUES ('İkinci')"_s);
        // The first company already has period 1, so these three rows get period numbers 2, 3 and
        // 4, and the deleted one below gets 5. The numbers run on across companies, which gives
        // the prefixes VQ_1_2_, VQ_2_3_ and VQ_2_4_.
        c->exec(u"INSERT INTO VQ_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, '2027'), (2, '2026'), (2, '2027')"_s);
        c->exec(u"INSERT INTO VQ_SIRKETDONEM (BAGLISIRKETID, DONEMKODU, SILINDI) VALUES (2, 'silinmiş', 1)"_s);
    }
    TfrmDbCreate check;
    check.fnk_Hazirla();
    check.btnCreateAllClick();
    auto c = data();
    for (const char16_t* p : {u"VQ_1_1_", u"VQ_1_2_", u"VQ_2_3_", u"VQ_2_4_"})
        EXPECT_NE(c->tableInfo(QString::fromUtf16(p) + u"STOKKART"_s), nullptr) << QString::fromUtf16(p).toStdString();
    EXPECT_EQ(c->tableInfo(u"VQ_2_5_STOKKART"_s), nullptr);
}

TEST_F(DbCreateTest, EmptyCompanyNameStops)
{
    wizard.fnk_Hazirla();
    wizard.edtSirketAdi->setText(u"   "_s);
    Dialogs::ScriptedAnswers script;
    wizard.btn_SirketOlustClick();
    EXPECT_EQ(script.texts(), QStringList{u"Şirket Adı yetersiz!"_s});
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_sirketOlustur);
    // The name is tested before anything is written: a name made of blanks leaves no data file
    // behind, and the page stays open for correction.
    EXPECT_FALSE(QFile::exists(TfrmData::fnk_VeriDosyasi()));
}

TEST_F(DbCreateTest, FailedFirstRowsLeaveNoHalfDatabaseAndTheButtonsWork)
{
    // A data file whose user table refuses rows: the company and period written before it must go too.
    {
        db::Connection::createDatabaseFile(TfrmData::fnk_ConnString({}, DBConnInfo));
        auto c = data();
        c->exec(u"CREATE TABLE VQ_KULLANICI (ZRKID integer, KULLANICIID INTEGER PRIMARY KEY, SILINDI BIT NOT NULL "
                "DEFAULT 0, ADMIN BIT NOT NULL DEFAULT 0)"_s);
        // The trigger makes the failure come late, at the first user, after the company and period
        // rows. The user table is made beforehand because a trigger needs its table, and the
        // creation has to keep that table for the trigger to fire.
        c->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON VQ_KULLANICI BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END"_s);
    }
    wizard.fnk_Hazirla();
    EXPECT_EQ(wizard.pageMain->currentWidget(), wizard.tab_createDB);
    Dialogs::ScriptedAnswers script;
    wizard.btnCreateAllClick();
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"yazılamadı"_s)) << script.texts()[0].toStdString();
    EXPECT_TRUE(wizard.btnCreateAll->isEnabled());
    EXPECT_TRUE(wizard.btnKapat->isEnabled());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETKARTI"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM VQ_SIRKETDONEM"_s).toInt(), 0);
}

TEST_F(DbCreateTest, ServerDatabaseNameIsQuotedAndChecked)
{
    EXPECT_EQ(DbKurulum::fnk_CreateDatabaseSQL(u"Zelvo3"_s),
              u" CREATE DATABASE [Zelvo3]  ON (NAME = [Zelvo3_dat], FILENAME = 'C:\\KordavinDB\\Zelvo3.mdf',   SIZE = 10,"
              "  MAXSIZE = UNLIMITED,   FILEGROWTH = 5 )LOG ON( NAME = [Zelvo3_log],   FILENAME = "
              "'C:\\KordavinDB\\Zelvo3.ldf',   SIZE = 10MB,   MAXSIZE = UNLIMITED,   FILEGROWTH = 50MB )  COLLATE "
              "Turkish_CI_AS "_s);
    // The name is placed in brackets and also inside quoted file paths, so a closing bracket or a
    // quote would end the text around it. Such names, like an empty one, one with a blank and one
    // starting with a digit, throw instead of giving a statement.
    for (const char16_t* bad : {u"", u"a b", u"x]; DROP DATABASE y--", u"1abc", u"Zelvo'3"})
        EXPECT_THROW(DbKurulum::fnk_CreateDatabaseSQL(QString::fromUtf16(bad)), db::DbError);
    EXPECT_TRUE(DbKurulum::fnk_GecerliVeriTabaniAdi(u"zelvo_2026"_s));
}

TEST_F(DbCreateTest, StartWithoutDataFileRunsTheWizardThenConnects)
{
    touchMarker();
    int shown = 0;
    const BaslangicSonucu r = fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&] {
        ++shown;
        wizard.fnk_Hazirla();
        wizard.btn_SirketOlustClick();
        return true;
    });
    EXPECT_TRUE(r.baglandi) << r.hata.toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ProgramInfo.guncellemeYapildiMi);
    // A successful start uses up the marker: the upgrade is noted in ProgramInfo and the file is
    // removed, so the next start is not told to upgrade again.
    EXPECT_FALSE(QFile::exists(folder.root() + u"_update.file"_s));
    ASSERT_NE(frmData().Bagla_AdoMainConnect(), nullptr);
    EXPECT_NE(frmData().Bagla_AdoMainConnect()->tableInfo(u"VQ_1_1_CARIHAREKET"_s), nullptr);

    // A second start on the complete database does not open the wizard.
    frmData().closeMain();
    const BaslangicSonucu again = fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&] { ++shown; return true; });
    EXPECT_TRUE(again.baglandi);
    EXPECT_EQ(shown, 1);
}

TEST_F(DbCreateTest, UpgradeMarkerStartsTheCheckByItself)
{
    wizard.fnk_Hazirla();
    wizard.btn_SirketOlustClick();
    data()->exec(u"ALTER TABLE VQ_1_1_CHKART DROP COLUMN TEL1"_s);
    touchMarker();
    TfrmDbCreate check;
    check.fnk_Hazirla();
    EXPECT_EQ(check.pageMain->currentWidget(), check.tab_createDB);
    ASSERT_TRUE(check.tmrCreateAll->isActive());
    EXPECT_EQ(check.tmrCreateAll->interval(), 1000);
    // Calls the timer's handler directly rather than waiting one second for an event loop to fire
    // it.
    check.tmrCreateAllTimer();
    EXPECT_NE(data()->tableInfo(u"VQ_1_1_CHKART"_s)->indexOf(u"TEL1"_s), -1);
}

TEST_F(DbCreateTest, KilledCreationLeavesNoDataFileAndTheNextStartCreatesIt)
{
    // A child process runs the creation and is killed at a random moment of it; the next start
    // must find either no data file (and run the wizard) or a complete database.
    auto runChild = [](int killAfterMs) {
        // The child is a copy of this test process. It leaves through _exit on both paths, so no
        // exception reaches gtest, and neither the fixture's destructors nor exit handlers run in
        // the child over the folder it shares with the parent.
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                create();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        // A negative delay lets the child finish. Otherwise SIGKILL, which a process cannot catch,
        // ends it without any cleanup of its own.
        if (killAfterMs >= 0) {
            usleep(useconds_t(killAfterMs) * 1000);
            kill(pid, SIGKILL);
        }
        int status = 0;
        // Waiting matters even after the kill: only then has the child surely stopped writing, and
        // the status tells whether it was killed or had already finished.
        waitpid(pid, &status, 0);
        return status;
    };
    QElapsedTimer whole;
    whole.start();
    const int full = runChild(-1);
    ASSERT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == 0);
    // Time of one whole creation, used as the limit for the random kills. bounded(n) yields 0 to n
    // - 1 and needs n above 0: 250 ms measured gives 251, so delays run from 0 to 250.
    const int fullMs = int(whole.elapsed()) + 1;
    ASSERT_TRUE(QFile::remove(TfrmData::fnk_VeriDosyasi()));

    int killed = 0;
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        const int status = runChild(QRandomGenerator::global()->bounded(fullMs));
        killed += WIFSIGNALED(status);
        const VeriDosyasiDurumu found = DbKurulum::fnk_VeriDosyasiDurumu();
        // A kill must not leave a half-written file under the data file's name. The file is either
        // absent or complete, and a complete one is checked here, before the start could add
        // anything to it.
        ASSERT_NE(found, VeriDosyasiDurumu::VeriTabaniDegil);
        const bool wasThere = found == VeriDosyasiDurumu::Tamam;
        if (wasThere)
            expectComplete();

        int wizardRuns = 0;
        Dialogs::ScriptedAnswers script;
        const BaslangicSonucu r = start(wizardRuns);
        ASSERT_TRUE(r.baglandi) << r.hata.toStdString();
        EXPECT_EQ(wizardRuns, wasThere ? 0 : 1);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
        expectComplete();
        // Leftovers of the killed child whose names continue the data file's with a dot must be
        // gone once a start has succeeded.
        EXPECT_TRUE(besideDataFile(u"."_s).isEmpty()) << besideDataFile(u"."_s).join(u' ').toStdString();
        frmData().closeMain();
        ASSERT_TRUE(QFile::remove(TfrmData::fnk_VeriDosyasi()));
    }
    // If no child had been killed, the runs above would have shown nothing about interruption.
    EXPECT_GT(killed, 0);
}

TEST_F(DbCreateTest, DataFileThatIsNoDatabaseIsKeptAsideAndTheWizardRuns)
{
    // SQLite itself would open an empty file as an empty database; the start must not, and has to
    // treat it like the 5000 letters.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"0 bytes", [] { QFile(TfrmData::fnk_VeriDosyasi()).open(QIODevice::WriteOnly); }},
        {"text", [] {
             QFile f(TfrmData::fnk_VeriDosyasi());
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(5000, 'a'));
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make();
        QFile original(TfrmData::fnk_VeriDosyasi());
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();

        int wizardRuns = 0;
        Dialogs::ScriptedAnswers script;
        const BaslangicSonucu r = start(wizardRuns);
        ASSERT_TRUE(r.baglandi) << r.hata.toStdString();
        EXPECT_EQ(wizardRuns, 1);
        const QStringList aside = besideDataFile(u".bozuk-"_s);
        ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
        ASSERT_EQ(script.texts().size(), 1);
        EXPECT_TRUE(script.texts()[0].startsWith(u"Veri dosyası bir veri tabanı değil:\n"_s + TfrmData::fnk_VeriDosyasi()))
            << script.texts()[0].toStdString();
        EXPECT_TRUE(script.texts()[0].contains(aside.first())) << script.texts()[0].toStdString();
        QFile kept(QFileInfo(TfrmData::fnk_VeriDosyasi()).path() + u'/' + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
        expectComplete();

        // The next case must begin without a data file and without one kept aside: a file left
        // here would make its count of 1 fail. The connection is closed before the data file is
        // removed.
        frmData().closeMain();
        QFile::remove(TfrmData::fnk_VeriDosyasi());
        kept.remove();
    }
}

TEST_F(DbCreateTest, DatabaseWithoutTheSystemTablesStaysAndTheWizardCompletesIt)
{
    // The prefix may come from settings just reset to their defaults: the file is still the
    // user's database and is never moved aside for it.
    db::Connection::createDatabaseFile(TfrmData::fnk_ConnString({}, DBConnInfo));
    // A foreign table makes this a valid database that lacks the program's own tables. The 7 read
    // back at the end shows that the wizard added its tables to this same file.
    data()->exec(u"CREATE TABLE BASKA (X INTEGER)"_s);
    data()->exec(u"INSERT INTO BASKA (X) VALUES (7)"_s);
    int wizardRuns = 0;
    Dialogs::ScriptedAnswers script;
    const BaslangicSonucu r = start(wizardRuns);
    ASSERT_TRUE(r.baglandi) << r.hata.toStdString();
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_TRUE(besideDataFile(u".bozuk-"_s).isEmpty());
    EXPECT_EQ(scalar(u"SELECT X FROM BASKA"_s).toInt(), 7);
    expectComplete();
}

TEST_F(DbCreateTest, LeftoverWalUnderTheDataFileNameIsKeptAsideNotReplayed)
{
    // A WAL of another database lies where the new data file goes (a crash, a copied folder).
    const QString file = TfrmData::fnk_VeriDosyasi();
    const QString other = TfrmData::fnk_connStrVariableDb(u"eski.fdb"_s);
    db::Connection::createDatabaseFile(other);
    {
        auto c = db::Connection::open(other);
        c->exec(u"CREATE TABLE ESKI (X INTEGER)"_s);
        // The rows stay in the WAL, as 50 small commits are far below SQLite's default checkpoint
        // at 1000 pages. The copy is taken while the connection is open, because closing the last
        // one normally writes the WAL back and deletes it.
        for (int i = 0; i < 50; ++i)
            c->exec(u"INSERT INTO ESKI (X) VALUES (?)"_s, {i});
        const QString wal = db::Connection::dataSourcePath(other) + u"-wal"_s;
        ASSERT_GT(QFileInfo(wal).size(), 0);
        ASSERT_TRUE(QFile::copy(wal, file + u"-wal"_s));
    }
    ASSERT_FALSE(QFile::exists(file));
    create();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name='ESKI'"_s).toInt(), 0);
    expectComplete();
    EXPECT_EQ(besideDataFile(u".bozuk-"_s).filter(u"-wal"_s).size(), 1) << besideDataFile(u".bozuk-"_s).join(u' ').toStdString();
}

TEST_F(DbCreateTest, ServerKindWithUpgradeMarkerReachesTheWizardWithoutConnectingFirst)
{
    // The server database may not exist yet: the wizard creates it.
    {
        auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
        // Names under .invalid never resolve, so a start that tried to connect before the wizard
        // could not get through.
        c->exec(u"INSERT INTO baglantiAyar (dbType, tabloOnEki, sqlserverName, sqldbName) "
                "VALUES ('msSQL', 'vq', 'sunucu-yok.invalid', 'YENI')"_s);
    }
    touchMarker();
    int wizardRuns = 0;
    const BaslangicSonucu r = fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [&] { ++wizardRuns; return true; });
    EXPECT_EQ(wizardRuns, 1) << r.hata.toStdString();
}

TEST_F(DbCreateTest, DataCheckReportsADamagedPageAndTheUpgradeDoesNotWrite)
{
    create();
    {
        auto c = data();
        EXPECT_TRUE(DbKurulum::fnk_VeriKontrolu(*c).saglam);
        EXPECT_EQ(DbKurulum::fnk_VeriKontrolu(*c).rapor,
                  u"Veri dosyası denetlendi, hata bulunmadı: "_s + TfrmData::fnk_VeriDosyasi());
        db::Transaction tx(*c);
        // 2000 rows with 60 two-byte characters are about 240,000 bytes of text, more than one
        // page can hold, so the table's root becomes an inner page. One transaction keeps this to
        // a single commit.
        for (int i = 0; i < 2000; ++i)
            c->exec(u"INSERT INTO VQ_1_1_CARIHAREKET (CARIID, ACIKLAMA) VALUES (?, ?)"_s, {i, QString(60, u'ş')});
        tx.commit();
    }
    // Garbage over an inner page of the journal's table.
    int page = 0, pageSize = 0;
    {
        auto c = data();
        // upper() is used because the stored name may carry its prefix in lower case, as the
        // creation log does.
        page = scalar(u"SELECT rootpage FROM sqlite_master WHERE upper(name)='VQ_1_1_CARIHAREKET'"_s).toInt();
        pageSize = scalar(u"PRAGMA page_size"_s).toInt();
    }
    {
        QFile f(TfrmData::fnk_VeriDosyasi());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1: page 5 of 4096 bytes starts at 4 * 4096 = 16384, and
        // writing starts at 16392. The first eight bytes of the page header stay, so the page
        // keeps its type while its pointers become garbage.
        ASSERT_TRUE(f.seek(qint64(page - 1) * pageSize + 8));
        f.write(QByteArray(64, '\x5a'));
    }
    const QByteArray before = [] {
        QFile f(TfrmData::fnk_VeriDosyasi());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        auto c = data();
        // Opening the file still works, since the damage lies in one table; the check has to read
        // the pages to find it.
        const VeriKontrolSonucu r = DbKurulum::fnk_VeriKontrolu(*c);
        EXPECT_FALSE(r.saglam);
        EXPECT_TRUE(r.rapor.startsWith(u"Veri dosyasında hata bulundu: "_s + TfrmData::fnk_VeriDosyasi()))
            << r.rapor.toStdString();
        EXPECT_TRUE(r.rapor.contains(u"son yedekten geri dönün"_s)) << r.rapor.toStdString();
    }

    touchMarker();
    int wizardRuns = 0;
    const BaslangicSonucu r = start(wizardRuns);
    EXPECT_FALSE(r.baglandi);
    // With the marker set, the damage is found before the upgrade and stops the start: no wizard,
    // no connection, and the same bytes in the file afterwards.
    EXPECT_EQ(wizardRuns, 0);
    EXPECT_TRUE(r.hata.contains(u"Veri dosyası"_s)) << r.hata.toStdString();
    EXPECT_TRUE(QFile::exists(folder.root() + u"_update.file"_s)); // the next start checks again
    QFile f(TfrmData::fnk_VeriDosyasi());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
