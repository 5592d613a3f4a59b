/*
 * Turns the loaded settings into connection strings and keeps one main connection that the shared
 * datasets borrow as a raw pointer. Settings are loaded into DBConnInfo first; fnk_ConnString then
 * builds the text, and fnk_bagladbADO closes the old connection, opens the new one and rebinds the
 * datasets. closeMain undoes that in reverse. The static helpers work on paths, open connections
 * or text passed to them: they move database files aside, run the engine's check, and mask secrets
 * in SOAP text before it is dumped to disk.
 */
#include "core/data/DataModule.h"

#include "core/Cipher.h"
#include "core/ProgramState.h"
#include "core/data/ConnStrings.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"
#include "platform/db/SqliteBackend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {
// Kept enciphered with the settings cipher; a Jet password has no SQLite counterpart, so the
// values travel in the connection strings but are not enforced.
constexpr char kDataFilePassword[] = "c7ETggEBNISfE5KbjdoW";
constexpr char kSideDbPassword[] = "c7VAuyF23bB6B7Aicu5";
} // namespace

TfrmData& frmData()
{
    // Built on the first call, so its construction does not depend on the order in which other
    // static objects are initialised.
    static TfrmData instance;
    return instance;
}

TfrmData::TfrmData() = default;
TfrmData::~TfrmData() = default;

QString TfrmData::fnk_dataFilePassword() { return fnk_SifreCoz(QString::fromLatin1(kDataFilePassword)); }
QString TfrmData::fnk_sideDbPassword() { return fnk_SifreCoz(QString::fromLatin1(kSideDbPassword)); }

// AktifDizin.dir_Root must be filled before this runs: the string is built once and keeps the
// folder of that moment. The folder is joined without a separator, so it has to end with one.
void TfrmData::FormCreate()
{
    OptDBConnString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + AktifDizin.dir_Root
                      + u"db-zelvo-opt.fdata;"_s + u"Persist Security Info=False"_s;
    bindShared();
}

// Passes a raw pointer, so it has to run again after each change of m_main; before the first
// connection it hands out null. adoBaglantiAyar is left out because it opens the settings database
// through its own connection string.
void TfrmData::bindShared()
{
    for (db::Dataset* d : {&AktifSirket, &AktifDonemList, &AKtifUser, &adoMailAyar, &adoOBJ})
        d->setConnection(m_main.get());
}

void TfrmData::btnBaglantiAyarYukleClick()
{
    // The defaults go in first and stay in force when baglantiAyar has no row. isClient is cleared
    // before the settings path is built below, so fnk_connStrAyarDb picks dir_veri for this load.
    tfDBConnInfo& c = DBConnInfo;
    c.ConnString.clear();
    c.Db_Type = u"Access"_s;
    c.tabloAdi_Main = u"vq_"_s;
    c.tabloAdi_SirketDonem = u"vq_1_1_"_s;
    c.isClient = false;
    c.dbFileDir = AktifDizin.dir_veri;
    c.dbFileName = ProgramInfo.programID + u"_Data.fdb"_s;
    c.dbFilePassword = fnk_dataFilePassword();

    // The settings file is not held open after loading: its repair may replace it.
    struct Release {
        // A destructor does the release, so the early return for an empty table and an exception
        // from open() both let go of the file too.
        db::Dataset& d;
        ~Release() { d.setConnection(nullptr); }
    } release{adoBaglantiAyar};
    adoBaglantiAyar.setConnectionString(fnk_connStrAyarDb());
    adoBaglantiAyar.setSql(u"Select * from baglantiAyar "_s);
    adoBaglantiAyar.open();
    if (adoBaglantiAyar.isEmpty())
        return;
    adoBaglantiAyar.first();
    auto s = [this](const char16_t* f) { return adoBaglantiAyar.fieldByName(QString::fromUtf16(f))->asString(); };
    auto b = [this](const char16_t* f) { return adoBaglantiAyar.fieldByName(QString::fromUtf16(f))->asBoolean(); };
    c.ty_serverName = s(u"sqlserverName");
    c.ty_dbName = s(u"sqldbName");
    c.ty_userName = s(u"sqluserName");
    c.ty_passWord = s(u"sqlsifre");
    // The prefix becomes part of table names inside SQL text, where a parameter cannot stand, so
    // it goes through the check before use. A result of "vq" gives "vq_" for the system tables and
    // "vq_1_1_" for the company and period tables.
    const QString onEk = fnk_TabloOnEkiDenetle(s(u"tabloOnEki"));
    c.tabloAdi_Main = onEk + u"_"_s;
    c.tabloAdi_SirketDonem = onEk + u"_1_1_"_s;
    c.ty_rbTrustedConnection = b(u"sqlTrustedConnection");
    c.ty_rbLoginInfo = b(u"sqlLoginInfo");
    c.ty_CBInternetSQLAcik = b(u"sqlInternetSQLAcik");
    c.Db_Type = s(u"dbType");
}

// A failed open and a table that already has a row both leave early; the starter row is written
// just when the query opened and came back empty. The dataset is closed first because its SQL text
// is replaced.
void TfrmData::btnac_MailBilgiClick()
{
    adoMailAyar.close();
    adoMailAyar.setSql(u"Select TOP 1 * from "_s + SistemTabloOnEki + u"MAILAYAR "_s);
    if (!TFonkDB::fnk_tblOPEN(adoMailAyar) || !adoMailAyar.isEmpty())
        return;
    adoMailAyar.append();
    adoMailAyar.fieldByName(u"UNVAN"_s)->setValue(u"Firma Adı"_s);
    adoMailAyar.post();
}

// A non-empty vDBName replaces the database name of the settings, which is how the wizard reaches
// "master" with the same login. The folder is taken from AktifDizin.dir_veri; c.dbFileDir is not
// read here.
QString TfrmData::fnk_ConnString(const QString& vDBName, const tfDBConnInfo& c)
{
    return fnk_AnaBaglantiMetni({c.Db_Type, AktifDizin.dir_veri, c.dbFileName, c.dbFilePassword, c.ty_serverName,
                                 vDBName.isEmpty() ? c.ty_dbName : vDBName, c.ty_userName, c.ty_passWord,
                                 c.ty_rbLoginInfo, c.ty_CBInternetSQLAcik, c.isClient || c.veriDosyasiPaylasimda});
}

std::unique_ptr<db::Connection> TfrmData::fnk_bagla(const QString& vDBName, const tfDBConnInfo& vConnInfo)
{
    return db::Connection::open(fnk_ConnString(vDBName, vConnInfo));
}

QString TfrmData::fnk_bagladbADO(const QString& vDBName, const tfDBConnInfo& vConnInfo)
{
    // Built before the old connection is closed, so an error while composing the string leaves the
    // current connection in place. An error from open() comes later: by then m_main is null, the
    // datasets are detached and fnk_AnaBaglanti throws.
    const QString cs = fnk_ConnString(vDBName, vConnInfo);
    closeMain();
    m_main = db::Connection::open(cs);
    // The hook captures this and writes to m_history, so the connection must not outlive the
    // module; m_main owning it ensures that.
    m_main->setExecuteHook([this](db::Connection::Phase p, const QString& sql) {
        m_history.add(p == db::Connection::Phase::WillExecute, sql);
    });
    DBConnInfo.AdoConn = m_main.get();
    DBConnInfo.ConnString = cs;
    bindShared();
    mmInfo << u"Db_Type: "_s + DBConnInfo.Db_Type;
    if (m_main->readOnly()) {
        const QString file = db::Connection::dataSourcePath(cs);
        // One path is remembered, the last one reported. Reconnecting to the same file stays
        // quiet, while read-only files A, B and A again in turn give three messages.
        if (file != m_saltOkunurBildirilen) {
            m_saltOkunurBildirilen = file;
            Dialogs::message(fnk_SaltOkunurMesaji(file));
        }
    }
    return {};
}

QString TfrmData::fnk_SaltOkunurMesaji(const QString& file)
{
    return u"Veri dosyası salt okunur açıldı:\n"_s + file
        + u"\n\nKayıtlar görüntülenebilir, ancak hiçbir değişiklik kaydedilemez. Kaydedebilmek için programı "
          "kapatıp "_s
        + db::filesToMakeWritable(file) + u" yazma izni verin ve yeniden başlatın."_s;
}

// The reference stays owned by m_main and dies with closeMain or the next fnk_bagladbADO, so
// callers must not keep it across a reconnect.
db::Connection& TfrmData::fnk_AnaBaglanti() const
{
    if (!m_main)
        throw db::DbError(u"Veri tabanı bağlantısı açık değil."_s);
    return *m_main;
}

// The datasets let go before the connection is destroyed, otherwise they would hold a dangling
// pointer. AdoConn is cleared just when it points at this connection, so one set elsewhere
// survives. With nothing open the call changes nothing.
void TfrmData::closeMain()
{
    for (db::Dataset* d : {&AktifSirket, &AktifDonemList, &AKtifUser, &adoMailAyar, &adoOBJ})
        d->setConnection(nullptr);
    if (DBConnInfo.AdoConn == m_main.get())
        DBConnInfo.AdoConn = nullptr;
    m_main.reset();
}

namespace {
QString sideConnString(const QString& file) { return fnk_JetDosyaBaglantiMetni(file, TfrmData::fnk_sideDbPassword()); }
} // namespace

// The path is read back out of the connection string, so it cannot drift from the file that
// fnk_bagladbADO would open.
QString TfrmData::fnk_VeriDosyasi() { return db::Connection::dataSourcePath(fnk_ConnString({}, DBConnInfo)); }

// The rows are this machine's own: a client keeps them in its own data folder, not beside the
// main machine's shared data file.
QString TfrmData::fnk_connStrAyarDb()
{
    return sideConnString((DBConnInfo.isClient ? AktifDizin.dir_Root + u"Veri/"_s : AktifDizin.dir_veri)
                          + u"zrk_ayar.fdb"_s);
}
QString TfrmData::fnk_connStrSystemDb() { return sideConnString(AktifDizin.dir_appdata + u"zrk-system.fdata"_s); }
QString TfrmData::fnk_connStrVariableDb(const QString& fileName)
{
    return sideConnString(AktifDizin.dir_appdata + fileName);
}

QStringList TfrmData::fnk_EkDosyalar(const QString& file)
{
    return {file + u"-wal"_s, file + u"-shm"_s, file + u"-journal"_s};
}

QString TfrmData::fnk_DosyayiKenaraAl(const QString& file)
{
    // The companions travel with the file: a WAL left behind would be replayed into the new
    // database made under the old name.
    const QString base = file + u".bozuk-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // Cutting each name at this length leaves its suffix: for "a.fdb" it is 5, so "a.fdb-wal"
    // yields "-wal" and lands on target + "-wal", while "a.fdb" itself yields an empty suffix and
    // lands on target.
    const qsizetype suffixAt = file.size();
    const QStringList from = fnk_EkDosyalar(file) << file;
    QString target = base;
    // All four target names are tested, so a companion kept from an earlier move is not paired
    // with this file.
    auto taken = [&] {
        for (const QString& f : from)
            if (QFile::exists(target + f.mid(suffixAt)))
                return true;
        return false;
    };
    // The stamp is exact to the second, so a second move within it finds the name in use and takes
    // "-2", then "-3".
    for (int n = 2; taken(); ++n)
        target = base + u'-' + QString::number(n);
    for (const QString& f : from) {
        const QString to = target + f.mid(suffixAt);
        if (QFile::exists(f) && !QFile::rename(f, to))
            throw db::DbError(u"Dosya kenara alınamadı: "_s + f + u" → "_s + to
                              + u"\nDosyayı başka bir program kullanıyor olabilir; programı kapatıp yeniden deneyin."_s);
    }
    return target;
}

QString TfrmData::fnk_KenaraAlVeBildir(const QString& file, const QString& baslik, const QString& neden,
                                       const QString& sonrasi)
{
    // Moved before the message, so the name shown to the user is the one really used; when the
    // move throws, no message appears.
    const QString aside = fnk_DosyayiKenaraAl(file);
    Dialogs::message(baslik + u":\n"_s + file + u"\n"_s + neden + u"\n\nDosya silinmedi, şu adla saklandı:\n"_s + aside
                     + u"\n"_s + sonrasi);
    return aside;
}

QStringList TfrmData::fnk_DosyaDenetimi(db::Connection& c, Denetim derinlik)
{
    QStringList found;
    try {
        // The argument 20 caps the findings listed. Damage may also surface as an exception while
        // the rows are read; its text then replaces the rows gathered so far, so callers can
        // compare the result with a lone "ok".
        auto st = c.query(derinlik == Denetim::Hizli ? u"PRAGMA quick_check(20)"_s : u"PRAGMA integrity_check(20)"_s);
        while (st->next())
            found << st->value(0).toString();
    } catch (const db::DbError& e) {
        if (!e.damagedFile())
            throw;
        found = QStringList{e.message()};
    }
    return found;
}

// An inactive or empty dataset and an unknown field name all give 0, so a caller cannot tell these
// cases apart.
int TfrmData::idOf(db::Dataset& ds, const QString& field)
{
    if (!ds.active() || ds.isEmpty())
        return 0;
    const db::Field* f = ds.findField(field);
    return f ? f->asInteger() : 0;
}

QString TfrmData::fnk_SifreleriGizle(const QString& xml)
{
    // Elements and attributes whose name says password ("Password", "Sifre", "passWord" ...).
    static const QRegularExpression element(
        u"(<([\\w.-]+:)?([A-Za-z0-9_]*(?:[Pp]ass[Ww]ord|[Ss]ifre|PASSWORD|SIFRE)[A-Za-z0-9_]*)(\\s[^>]*)?>)([^<]*)(</)"_s);
    static const QRegularExpression attribute(
        u"(\\s[A-Za-z0-9_:]*(?:[Pp]ass[Ww]ord|[Ss]ifre|PASSWORD|SIFRE)[A-Za-z0-9_]*\\s*=\\s*)(\"[^\"]*\"|'[^']*')"_s);
    // The SMS code of an invoice approval signed by the integrator travels as its DESCRIPTION.
    static const QRegularExpression smsRequest(u"<([\\w.-]+:)?SendInvoiceResponseWithServerSignRequest[\\s/>]"_s);
    static const QRegularExpression description(u"(<([\\w.-]+:)?DESCRIPTION(\\s[^>]*)?>)[^<]*(</)"_s);
    QString out = xml;
    // Group 1 is the opening tag with its namespace and attributes, group 6 the "</" after the
    // text: "<a:Sifre>xyz</a:Sifre>" becomes "<a:Sifre>*****</a:Sifre>". Working on plain text, it
    // needs no well-formed XML.
    out.replace(element, u"\\1*****\\6"_s);
    // The value is written back in double quotes whichever kind it had: passWord='x' becomes
    // passWord="*****".
    out.replace(attribute, u"\\1\"*****\""_s);
    // DESCRIPTION is an ordinary field in other messages, so it is masked just when this request
    // is present and stays readable in the rest.
    if (out.contains(smsRequest))
        out.replace(description, u"\\1*****\\4"_s);
    return out;
}

namespace {
// Replaces the dump, readable by the user only (a file kept from before too, before its new
// text is in). A dump is for looking into a failed call: not writing it fails nothing.
void dataSoapDokumuYaz(const QString& name, const QString& text)
{
    const QString folder = AktifDizin.dir_userData;
    // An empty path would make QDir mean the current directory, and the dump would land wherever
    // the program was started.
    if (folder.isEmpty()) {
        qWarning("SOAP dump %s not written: no user-files folder", qUtf8Printable(name));
        return;
    }
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QByteArray bytes = text.toUtf8();
    // The steps run left to right and stop at the first failure, so no text is written unless the
    // permissions were set. A short write counts as a failure, and flush brings out errors, such
    // as a full disk, that buffering would hide.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, owner) || !f.setPermissions(owner)
        || f.write(bytes) != bytes.size() || !f.flush())
        qWarning("SOAP dump %s not written: %s", qUtf8Printable(f.fileName()), qUtf8Printable(f.errorString()));
}
} // namespace

void TfrmData::fnk_SoapIstekKaydet(const QString& xml) const
{
    dataSoapDokumuYaz(u"tmp_eftr_soap_BeforeExecute.xml"_s, fnk_SifreleriGizle(xml));
}

void TfrmData::fnk_SoapCevapKaydet(const QString& xml) const
{
    dataSoapDokumuYaz(u"tmp_eftr_soap_afterexecute.xml"_s, fnk_SifreleriGizle(xml));
}
