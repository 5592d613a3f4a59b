// Connection settings, connection strings, the SQL history and the SOAP dumps of the data module.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The eight values follow the column order of the INSERT: kind, table prefix, server, database,
// user, password, login flag, internet flag. The connection string points into the current program
// folder, so a ProgramFolder must exist before the call. The row alone changes nothing in
// DBConnInfo; a test loads it with btnBaglantiAyarYukleClick afterwards.
void writeSettingsRow(const QVariantList& values)
{
    auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    c->exec(u"INSERT INTO baglantiAyar (dbType,tabloOnEki,sqlserverName,sqldbName,sqluserName,sqlsifre,"
            "sqlLoginInfo,sqlInternetSQLAcik) VALUES (?,?,?,?,?,?,?,?)"_s,
            values);
}

} // namespace

TEST(DataModule, EmptySettingsTableLeavesAccessDefaults)
{
    ProgramFolder folder(false);
    EXPECT_EQ(DBConnInfo.Db_Type, u"Access"_s);
    EXPECT_EQ(DBConnInfo.tabloAdi_Main, u"vq_"_s);
    // The company and period part is the main prefix plus 1_1_, so vq_ becomes vq_1_1_, and the
    // active prefix starts out with the same value.
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketDonem, u"vq_1_1_"_s);
    EXPECT_EQ(AktifTabloOnEki, u"vq_1_1_"_s);
    const QString cs = TfrmData::fnk_ConnString({}, DBConnInfo);
    EXPECT_EQ(cs, u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + folder.root() + u"Veri/\\Zelvo3_Data.fdb;"
                  "Persist Security Info=False;Jet OLEDB:Database Password="_s + TfrmData::fnk_dataFilePassword()
                      + u";Locale Identifier=1033"_s);
    // The connection string joins folder and file name with a slash and a backslash.
    // dataSourcePath turns that pair into one slash, giving a path that can be opened on disk.
    EXPECT_EQ(db::Connection::dataSourcePath(cs), folder.root() + u"Veri/Zelvo3_Data.fdb"_s);
    EXPECT_EQ(TfrmData::fnk_dataFilePassword().size(), 15);
}

TEST(DataModule, SqlServerSettingsRowGivesServerString)
{
    ProgramFolder folder(false);
    // The prefix is stored bare as abc and gets its underscore when the row is loaded. The last
    // two values are the login flag, here off, and the internet flag, here on.
    writeSettingsRow({u"msSQL"_s, u"abc"_s, u"srv\\SQL"_s, u"zelvo"_s, u"sa"_s, u"gizli"_s, false, true});
    frmData().btnBaglantiAyarYukleClick();
    EXPECT_EQ(DBConnInfo.Db_Type, u"msSQL"_s);
    EXPECT_EQ(DBConnInfo.tabloAdi_Main, u"abc_"_s);
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketDonem, u"abc_1_1_"_s);
    // An empty first argument takes the database name from the settings. With the flags at false
    // and true the string uses Windows login and the DBMSSOCN network library, and the stored user
    // sa and its password stay out of it.
    EXPECT_EQ(TfrmData::fnk_ConnString({}, DBConnInfo),
              u"Initial Catalog=zelvo;Data Source=srv\\SQL;Provider=SQLOLEDB.1;Persist Security Info=False"
              ";Integrated Security=SSPI;Network Library=DBMSSOCN"_s);
    // Both flags are turned round directly in DBConnInfo with no reload. The next string must
    // follow them, because fnk_ConnString builds it from the structure it is given.
    DBConnInfo.ty_rbLoginInfo = true;
    DBConnInfo.ty_CBInternetSQLAcik = false;
    // A database name passed in replaces only the Initial Catalog: zelvo becomes master while the
    // server stays. The user and password now take the place of Integrated Security, and the
    // network library part is gone.
    EXPECT_EQ(TfrmData::fnk_ConnString(u"master"_s, DBConnInfo),
              u"Initial Catalog=master;Data Source=srv\\SQL;Provider=SQLOLEDB.1;Persist Security Info=False"
              ";User ID=sa;Password=gizli"_s);
    // The ODBC form is translated from the ADO string: Data Source becomes Server, Initial Catalog
    // becomes Database, User ID becomes UID and Password becomes PWD. Provider and Persist
    // Security Info have no counterpart there, while driver, port, TDS version and character set
    // are added.
    EXPECT_EQ(db::Connection::odbcConnectionString(TfrmData::fnk_ConnString({}, DBConnInfo)),
              u"Driver=FreeTDS;Server=srv\\SQL;Port=1433;Database=zelvo;TDS_Version=7.4;ClientCharset=UTF-8"
              ";UID=sa;PWD=gizli"_s);
}

TEST(DataModule, UnknownKindGivesEmptyStringAndTheConnectionFails)
{
    ProgramFolder folder(false);
    writeSettingsRow({u"Oracle"_s, u"vq"_s, {}, {}, {}, {}, false, false});
    frmData().btnBaglantiAyarYukleClick();
    // An unknown kind is not an error while the string is built; the result is just empty. The
    // failure appears on connecting, as a DbError, so a caller of fnk_ConnString alone has to
    // check for an empty result.
    EXPECT_TRUE(TfrmData::fnk_ConnString({}, DBConnInfo).isEmpty());
    EXPECT_THROW(frmData().fnk_bagladbADO({}, DBConnInfo), db::DbError);
}

TEST(DataModule, TablePrefixWithSignsFallsBackToDefault)
{
    ProgramFolder folder(false);
    // The prefix becomes part of table names, where SQL allows no bound parameter, so its
    // characters have to be checked before use.
    writeSettingsRow({u"Access"_s, u"vq; DROP TABLE x"_s, {}, {}, {}, {}, false, false});
    frmData().btnBaglantiAyarYukleClick();
    EXPECT_EQ(DBConnInfo.tabloAdi_Main, u"vq_"_s);
    EXPECT_EQ(fnk_TabloOnEkiDenetle(u"abc"_s), u"abc"_s);
    // A refused prefix is replaced whole and not stripped of its signs: ab_c gives vq, not abc.
    // Even an underscore is refused, since loading adds its own at the end.
    EXPECT_EQ(fnk_TabloOnEkiDenetle(u"ab_c"_s), u"vq"_s);
    // The longest prefix accepted has 16 characters. This one has exactly 16 and is kept, the next
    // has 17 and falls back to vq, as does an empty one.
    EXPECT_EQ(fnk_TabloOnEkiDenetle(u"a234567890123456"_s), u"a234567890123456"_s);
    EXPECT_EQ(fnk_TabloOnEkiDenetle(u"a2345678901234567"_s), u"vq"_s);
    EXPECT_EQ(fnk_TabloOnEkiDenetle(QString()), u"vq"_s);
}

TEST(DataModule, SideConnectionStringsNameTheirFiles)
{
    ProgramFolder folder(false);
    const QString pw = TfrmData::fnk_sideDbPassword();
    EXPECT_EQ(pw.size(), 14);
    // The whole text is compared, including the space before the equals sign in the Data Source
    // part and the one at the very end.
    EXPECT_EQ(TfrmData::fnk_connStrAyarDb(), u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source ="_s + folder.root()
                                                 + u"Veri/zrk_ayar.fdb;Jet OLEDB:Engine Type=5;Jet OLEDB:Database "
                                                   "Password="_s + pw + u";Locale Identifier=0x0000041f "_s);
    // For these two only the file path is taken out of the string. Both files lie in app-data,
    // while the settings database above lies in Veri.
    EXPECT_EQ(db::Connection::dataSourcePath(TfrmData::fnk_connStrSystemDb()), folder.root() + u"app-data/zrk-system.fdata"_s);
    EXPECT_EQ(db::Connection::dataSourcePath(TfrmData::fnk_connStrVariableDb(u"sabit-tanimlar-db.fdb"_s)),
              folder.root() + u"app-data/sabit-tanimlar-db.fdb"_s);
    EXPECT_EQ(OptDBConnString, u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + folder.root()
                                   + u"db-zelvo-opt.fdata;Persist Security Info=False"_s);
}

TEST(DataModule, ConnectingRecordsKindAndHistoryIsBounded)
{
    ProgramFolder folder;
    EXPECT_EQ(frmData().mmInfo.last(), u"Db_Type: Access"_s);
    // Everything below runs on DBConnInfo.AdoConn and reads the history of frmData, so the test
    // stops here if the two do not share one connection.
    ASSERT_EQ(DBConnInfo.AdoConn, frmData().Bagla_AdoMainConnect());
    // This click empties the history, as the end of the test shows again. Without it the events
    // already recorded while connecting would be counted below.
    frmData().BTNEkleClick();
    DBConnInfo.AdoConn->exec(u"CREATE TABLE t (a int)"_s);
    // One statement leaves two events, WillExecute before it runs and ExecuteComplete after it, so
    // a single CREATE TABLE gives 2.
    EXPECT_EQ(frmData().sqlHistory().size(), 2u);
    db::MemDataset table;
    frmData().sqlHistory().fill(table);
    ASSERT_EQ(table.recordCount(), 2);
    // The dataset is read without moving first, so fill has to leave it on the oldest event.
    EXPECT_EQ(table.fieldByName(u"vType"_s)->asString(), u"WillExecute"_s);
    EXPECT_EQ(table.fieldByName(u"sqlQuery"_s)->asString(), u"CREATE TABLE t (a int)"_s);
    table.next();
    EXPECT_EQ(table.fieldByName(u"vType"_s)->asString(), u"ExecuteComplete"_s);
    // 3000 inserts produce 6000 events on top of the 2 already there. The check after the loop
    // therefore holds only if the history stops growing at kMaxEvents.
    for (int i = 0; i < 3000; ++i)
        DBConnInfo.AdoConn->exec(u"INSERT INTO t VALUES (?)"_s, {i});
    EXPECT_EQ(frmData().sqlHistory().size(), SqlHistory::kMaxEvents);
    frmData().BTNEkleClick();
    EXPECT_EQ(frmData().sqlHistory().size(), 0u);
}

TEST(DataModule, SoapDumpsMaskPasswords)
{
    ProgramFolder folder(false);
    // One password element is plain, the other has a namespace prefix and an attribute. Only the
    // text between the tags may be replaced; prefix, attribute and the user name must survive.
    const QString request = u"<s:Envelope><s:Body><Login><USER_NAME>firma</USER_NAME><PASSWORD>Gizli'123</PASSWORD>"
                            "<tns:Sifre a=\"1\">x</tns:Sifre></Login></s:Body></s:Envelope>"_s;
    frmData().fnk_SoapIstekKaydet(request);
    QFile f(folder.root() + u"user-files/tmp_eftr_soap_BeforeExecute.xml"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(saved.contains(u"Gizli"_s));
    EXPECT_TRUE(saved.contains(u"<PASSWORD>*****</PASSWORD>"_s));
    EXPECT_TRUE(saved.contains(u"<USER_NAME>firma</USER_NAME>"_s));
    EXPECT_TRUE(saved.contains(u"<tns:Sifre a=\"1\">*****</tns:Sifre>"_s));
    // Passwords in attributes are masked as well: p1 becomes five stars, while the neighbouring
    // attribute in single quotes is left alone.
    EXPECT_EQ(TfrmData::fnk_SifreleriGizle(u"<a password=\"p1\" b='2'/>"_s), u"<a password=\"*****\" b='2'/>"_s);
    // The reply goes to a file of its own, so it does not replace the request saved before it.
    frmData().fnk_SoapCevapKaydet(u"<r>ok</r>"_s);
    EXPECT_TRUE(QFile::exists(folder.root() + u"user-files/tmp_eftr_soap_afterexecute.xml"_s));
}

TEST(DataModule, SoapDumpMaskingTakesPasswordsAndTheApprovalSmsCodeOnly)
{
    // Each pair is input and expected output. Two passwords in a row must be masked one by one, a
    // value may span lines, and the self-closing PASSWORD must not be taken as the start of the
    // next element. An empty element gets stars too. DESCRIPTION is masked inside
    // SendInvoiceResponseWithServerSignRequest but kept in the despatch response, and
    // STATUS_DESCRIPTION is kept although its name contains the other.
    const QList<std::pair<QString, QString>> cases = {
        { u"<USER_NAME>ali</USER_NAME><PASSWORD>gizli</PASSWORD>"_s,
            u"<USER_NAME>ali</USER_NAME><PASSWORD>*****</PASSWORD>"_s },
        { u"<ns:PASSWORD a=\"1\">çok\nsatır</ns:PASSWORD><PASSWORD>iki</PASSWORD>"_s,
            u"<ns:PASSWORD a=\"1\">*****</ns:PASSWORD><PASSWORD>*****</PASSWORD>"_s },
        { u"<e-1:PASSWORD>x</e-1:PASSWORD>"_s, u"<e-1:PASSWORD>*****</e-1:PASSWORD>"_s },
        { u"<PASSWORD/><PASSWORD></PASSWORD>"_s, u"<PASSWORD/><PASSWORD>*****</PASSWORD>"_s },
        { u"<ns:SendInvoiceResponseWithServerSignRequest><STATUS>KABUL</STATUS><DESCRIPTION>482913</DESCRIPTION>"
          "<STATUS_DESCRIPTION>kalır</STATUS_DESCRIPTION></ns:SendInvoiceResponseWithServerSignRequest>"_s,
            u"<ns:SendInvoiceResponseWithServerSignRequest><STATUS>KABUL</STATUS><DESCRIPTION>*****</DESCRIPTION>"
            "<STATUS_DESCRIPTION>kalır</STATUS_DESCRIPTION></ns:SendInvoiceResponseWithServerSignRequest>"_s },
        { u"<ns:PrepareDespatchResponseRequest><DESCRIPTION>kalır</DESCRIPTION></ns:PrepareDespatchResponseRequest>"_s,
            u"<ns:PrepareDespatchResponseRequest><DESCRIPTION>kalır</DESCRIPTION></ns:PrepareDespatchResponseRequest>"_s },
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(TfrmData::fnk_SifreleriGizle(in), expected) << qPrintable(in);
}

// A Qt message handler is a plain function pointer, so the lambda installed below cannot capture a
// local list and writes to this one instead.
static QStringList g_dumpWarnings;

TEST(DataModule, SoapDumpsAreForTheUserOnlyAndAFailedWriteIsLoggedOnly)
{
    ProgramFolder folder(false);
    const QString before = AktifDizin.dir_userData + u"tmp_eftr_soap_BeforeExecute.xml"_s;
    {
        QFile f(before); // a longer dump of an earlier call, readable by everybody
        ASSERT_TRUE(QDir().mkpath(AktifDizin.dir_userData));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The new dump is only 9 bytes long. If the old file were overwritten without being cut,
        // the rest of these 100000 bytes would still follow it and the comparison below would
        // fail.
        f.write(QByteArray(100000, 'x'));
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    frmData().fnk_SoapIstekKaydet(u"<a>ş</a>"_s);
    frmData().fnk_SoapCevapKaydet(u"<r/>"_s);
    const auto read = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(read(before), u"<a>ş</a>"_s.toUtf8());
    // Qt also reports the rights of the current user next to those of the owner. Those User bits
    // are masked out, so exactly owner read and write must remain, for the file that existed
    // before and for the new one.
    for (const QString& name : { before, AktifDizin.dir_userData + u"tmp_eftr_soap_afterexecute.xml"_s })
        EXPECT_EQ(
            QFileInfo(name).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << qPrintable(name);

    // A user-files folder under a plain file cannot be made.
    QFile block(AktifDizin.dir_Root + u"dosya"_s);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    AktifDizin.dir_userData = block.fileName() + u"/user-files/"_s;
    g_dumpWarnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtWarningMsg)
                  g_dumpWarnings << text;
          });
    frmData().fnk_SoapCevapKaydet(u"<r/>"_s);
    // The old handler is put back before the checks, because a failing ASSERT leaves the test at
    // once and would keep the collecting handler installed for later tests.
    qInstallMessageHandler(previous);
    // Exactly one warning is expected and no exception. The assertion also guards the access to
    // element 0 on the next line.
    ASSERT_EQ(g_dumpWarnings.size(), 1);
    EXPECT_TRUE(g_dumpWarnings[0].contains(u"tmp_eftr_soap_afterexecute.xml"_s)) << qPrintable(g_dumpWarnings[0]);
}

TEST(DataModule, FilesMovedAsideKeepTheirCompanionsAndNeverOverwriteEachOther)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"veri.fdb"_s);
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A file that cannot be opened reads as yok, so a missing file is told apart from an empty
    // one.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("yok");
    };
    write(file, "birinci");
    write(file + u"-wal"_s, "wal");
    write(file + u"-shm"_s, "shm");
    const QString first = TfrmData::fnk_DosyayiKenaraAl(file);
    // The same name is used again and moved aside straight after the first time. A target name
    // that could repeat within such a short time would make the second move hit the first copy.
    write(file, "ikinci");
    const QString second = TfrmData::fnk_DosyayiKenaraAl(file);

    EXPECT_TRUE(first.startsWith(file + u".bozuk-"_s)) << first.toStdString();
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + u"-wal"_s)); // a WAL left behind would be replayed into a new file
    EXPECT_EQ(read(first), "birinci");
    // The companions take the new name of the main file with their suffix at its end, so the moved
    // copy can still be opened together with its WAL.
    EXPECT_EQ(read(first + u"-wal"_s), "wal");
    EXPECT_EQ(read(first + u"-shm"_s), "shm");
    EXPECT_EQ(read(second), "ikinci");
}

// A data file that may only be read: the user is told when it opens (once per file), and a write is
// refused with a Turkish message instead of the engine's.
TEST(DataModule, AReadOnlyDataFileIsToldWhenItOpensAndRefusesWrites)
{
    ProgramFolder folder;
    const QString file = TfrmData::fnk_VeriDosyasi();
    ASSERT_TRUE(QFile::exists(file));
    // The connection is closed first, because the read-only state is looked at when the file
    // opens; an open connection would keep its old rights.
    frmData().closeMain();
    const auto original = QFile::permissions(file);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // The script collects the message texts. Its block ends before the second half, so the
        // later script starts with an empty list.
        Dialogs::ScriptedAnswers script;
        frmData().fnk_bagladbADO({}, DBConnInfo);
        frmData().fnk_bagladbADO({}, DBConnInfo); // connected again: not told twice
        EXPECT_EQ(script.texts(), QStringList { TfrmData::fnk_SaltOkunurMesaji(file) });
        EXPECT_TRUE(script.texts().value(0).startsWith(u"Veri dosyası salt okunur açıldı:\n"_s + file));
        try {
            // The statement has to throw. If it returns, the next line records a failure, as no
            // other check would notice the missing exception.
            DBConnInfo.AdoConn->exec(u"CREATE TABLE yeni (a int)"_s);
            ADD_FAILURE() << "written";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(u"Veri dosyası salt okunur açık"_s)) << e.message().toStdString();
        }
    }
    frmData().closeMain();
    // The original rights return while the file is closed, so the next connection opens it
    // writable and has nothing to tell.
    QFile::setPermissions(file, original);
    Dialogs::ScriptedAnswers script;
    frmData().fnk_bagladbADO({}, DBConnInfo);
    EXPECT_TRUE(script.texts().isEmpty());
    // The same table name as in the refused attempt can now be created, which also shows that the
    // attempt left no table behind.
    EXPECT_NO_THROW(DBConnInfo.AdoConn->exec(u"CREATE TABLE yeni (a int)"_s));
}
