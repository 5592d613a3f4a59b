#include "platform/db/SqliteBackend.h"

#include "platform/db/DbRefusal.h"
#include "platform/db/JetAdapter.h"
#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/VariantCell.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace db {

namespace {

QString lastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The error of a call that returned rc. A damaged file says so in words the user can act on.
DbError engineError(sqlite3* db, int rc, const QString& sql)
{
    const int primary = rc & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        return DbError(u"Veri dosyası bozulmuş ("_s + QString::fromUtf8(file ? file : "") + u"). Programı kapatıp veri "
                       "dosyasının yedeğini geri yükleyin veya Veri Kontrolü çalıştırın."_s,
                       sql, DbError::Cause::DamagedFile);
    }
    if (primary == SQLITE_READONLY) {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        const QString path = QString::fromUtf8(file ? file : "");
        return DbError(u"Veri dosyası salt okunur açık ("_s + path + u"): değişiklik kaydedilmedi. Kaydedebilmek için "_s
                           + filesToMakeWritable(path) + u" yazma izni verip programı yeniden başlatın."_s,
            sql, DbError::Cause::ReadOnlyFile);
    }
    return dbErrorFromEngine(db ? lastError(db) : QString::fromUtf8(sqlite3_errstr(rc)), sql);
}

// A file without any write permission is meant to be read only: it is opened so from the start
// (the engine would otherwise open it for writing where the user may write anyway, as root can).
bool writeProtected(const QString& path)
{
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && !(info.permissions() & anyWrite);
}

FileState fileState(const QString& path)
{
    FileState f;
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return f;
    f.present = true;
    f.writable = ::access(name.constData(), W_OK) == 0;
    // A link is never changed: what it points to is not the engine's own file.
    f.owned = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    f.mode = uint(st.st_mode & 07777);
    return f;
}

// A user's name, or the number when the system knows no name for it.
QString userName(uid_t uid)
{
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

// Why the engine could not open the file, when side files ("-wal", "-shm") this process may not
// even read lie beside it: another user's, kept to that user. Each is named with its owner; empty
// when there is none.
QString unreadableSideFiles(const QString& path)
{
    QStringList files, owners;
    for (const QString& side : {path + u"-wal"_s, path + u"-shm"_s}) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(side);
        if (::lstat(name.constData(), &st) != 0 || ::access(name.constData(), R_OK) == 0)
            continue;
        files << side;
        if (const QString owner = userName(st.st_uid); !owners.contains(owner))
            owners << owner;
    }
    if (files.isEmpty())
        return {};
    const bool one = files.size() == 1;
    const QString owner = owners.join(u", "_s);
    return u"Veri dosyası açılamadı ("_s + path + u"): yanındaki "_s + files.join(u", "_s)
        + (one ? u" dosyası "_s : u" dosyaları "_s) + owner + u" kullanıcısının; sizin kullanıcınız ("_s
        + userName(::geteuid()) + (one ? u") onu okuyamıyor. "_s : u") onları okuyamıyor. "_s) + owner
        + u" programı kapattıktan sonra "_s + (one ? u"dosyanın"_s : u"dosyaların"_s)
        + u" sahibini size verdirin (chown) ya da programı "_s + owner + u" kullanıcısıyla çalıştırın."_s;
}

// How long a statement waits for another connection's lock.
constexpr int kBusyTimeoutMs = 10000;

class SqliteStatement : public Statement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* st, QString sql)
        : m_db(db), m_st(st), m_sql(std::move(sql)), m_texts(size_t(sqlite3_bind_parameter_count(st))),
          m_bound(m_texts.size(), 0)
    {
    }
    ~SqliteStatement() override { sqlite3_finalize(m_st); }

    void bind(int index, const QVariant& v) override
    {
        const int i = index + 1;
        if (size_t(index) < m_bound.size())
            m_bound[size_t(index)] = 1;
        // Runs for every value of every row written: the common types are told and read in place,
        // without the library calls of the general accessors.
        int rc = SQLITE_OK;
        switch (variant::typeIdOrNull(v)) {
        case QMetaType::UnknownType: // a null or invalid variant
            rc = sqlite3_bind_null(m_st, i);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_st, i, variant::get<bool>(v) ? 1 : 0);
            break;
        case QMetaType::Int:
            rc = sqlite3_bind_int64(m_st, i, variant::get<int>(v));
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_st, i, variant::get<qlonglong>(v));
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_st, i, variant::get<double>(v));
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_st, i, v.toLongLong());
            break;
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_st, i, v.toDouble());
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_double(m_st, i, toJetDate(variant::get<QDateTime>(v)));
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_double(m_st, i, toJetDate(variant::get<QDate>(v).startOfDay()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray& b = variant::get<QByteArray>(v);
            rc = sqlite3_bind_blob(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString:
            rc = bindText(index, variant::get<QString>(v));
            break;
        default:
            rc = v.isNull() ? sqlite3_bind_null(m_st, i) : bindText(index, v.toString());
        }
        if (rc != SQLITE_OK)
            throw engineError(m_db, rc, m_sql);
    }

    bool next() override
    {
        if (!m_started) {
            m_started = true;
            m_totalBefore = sqlite3_total_changes64(m_db);
            for (size_t k = 0; k < m_bound.size(); ++k)
                if (!m_bound[k])
                    sqlite3_bind_null(m_st, int(k) + 1);
        }
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE) {
            // A SELECT or DDL leaves the last count of an earlier statement in sqlite3_changes.
            m_changes = sqlite3_total_changes64(m_db) != m_totalBefore ? sqlite3_changes64(m_db) : 0;
            return false;
        }
        const DbError error = engineError(m_db, rc, m_sql);
        sqlite3_reset(m_st);
        throw error;
    }

    int columnCount() const override { return sqlite3_column_count(m_st); }
    QString columnName(int i) const override
    {
        return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(m_st, i)));
    }
    QString columnDeclType(int i) const override
    {
        const char* t = sqlite3_column_decltype(m_st, i);
        return t ? QString::fromLatin1(t).toUpper() : QString();
    }

    QVariant value(int i) const override
    {
        // One lookup of the column, then the value's own accessors: cheaper than a column call per
        // question, which counts when a whole result is read.
        sqlite3_value* v = sqlite3_column_value(m_st, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        default: { // the stored UTF-8 as it is: asking for UTF-16 makes SQLite convert and allocate first
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QString::fromUtf8(text, sqlite3_value_bytes(v));
        }
        }
    }

    qint64 rowsAffected() const override { return m_changes; }
    void reset() override
    {
        sqlite3_reset(m_st);
        std::fill(m_bound.begin(), m_bound.end(), 0);
        m_started = false;
        for (size_t k = 0; k < m_texts.size(); ++k) {
            if (m_texts[k].size() > 65536) { // a long memo is not kept around
                sqlite3_bind_null(m_st, int(k) + 1);
                m_texts[k] = QByteArray();
            }
        }
    }

private:
    // Texts are stored as UTF-8: converted here (Qt's converter is the faster one) into a buffer of
    // the parameter, which the statement reads in place until the parameter is bound again.
    int bindText(int index, QStringView s)
    {
        if (size_t(index) >= m_texts.size())
            return sqlite3_bind_text16(m_st, index + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        QByteArray& b = m_texts[size_t(index)];
        const qsizetype need = m_utf8.requiredSpace(s.size());
        if (b.size() < need)
            b.resize(need); // the buffer only grows, so a run of rows reuses it
        const int len = int(m_utf8.appendToBuffer(b.data(), s) - b.constData());
        // never a null pointer: SQLite would store NULL instead of the empty text
        return sqlite3_bind_text(m_st, index + 1, len ? b.constData() : "", len, SQLITE_STATIC);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_st;
    QString m_sql;
    std::vector<QByteArray> m_texts; // UTF-8 of the bound texts, by parameter
    // Parameters bound since the last reset. The others are set NULL before the first step, which
    // costs less than clearing every binding after each run.
    std::vector<char> m_bound;
    bool m_started = false;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    qint64 m_changes = 0;
    qint64 m_totalBefore = 0;
};

} // namespace

bool isNetworkFileSystem(qint64 statfsType)
{
    switch (quint32(statfsType)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE (sshfs and other user-space mounts)
    case 0x73757245: // Coda
    case 0x5346414F: // AFS
    case 0x01021997: // 9P
    case 0x00C36400: // Ceph
    case 0x564C:     // NCP
        return true;
    default:
        return false;
    }
}

std::optional<qint64> fileSystemTypeOf(const QString& path)
{
    struct statfs fs {};
    if (statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) != 0)
        return std::nullopt;
    return qint64(fs.f_type);
}

JournalChoice journalFor(JournalChoice choice, std::optional<qint64> statfsType)
{
    if (choice != JournalChoice::Automatic)
        return choice;
    return statfsType && isNetworkFileSystem(*statfsType) ? JournalChoice::Rollback : JournalChoice::Wal;
}

SideFileStep sideFileStep(const FileState& data, const FileState& side)
{
    if (!data.writable || !side.present || side.writable)
        return {};
    if (!side.owned)
        return {SideFileStep::Blocks};
    return {SideFileStep::MakeWritable, side.mode | S_IWUSR | (data.mode & (S_IWGRP | S_IWOTH))};
}

QStringList sideFilesInTheWay(const QString& path, bool repair)
{
    FileState data = fileState(path);
    data.writable = data.writable && !writeProtected(path);
    QStringList inTheWay;
    for (const QString& side : {path + u"-wal"_s, path + u"-shm"_s}) {
        const SideFileStep step = sideFileStep(data, fileState(side));
        if (step.kind == SideFileStep::Leave)
            continue;
        if (step.kind == SideFileStep::MakeWritable && repair
            && ::chmod(QFile::encodeName(side).constData(), mode_t(step.mode)) == 0)
            continue;
        inTheWay << side;
    }
    return inTheWay;
}

QString filesToMakeWritable(const QString& path)
{
    const QStringList sides = path.isEmpty() ? QStringList() : sideFilesInTheWay(path, false);
    if (sides.isEmpty())
        return u"dosyaya"_s;
    return u"veri dosyasının yanındaki dosyalara ("_s + sides.join(u", "_s) + u')';
}

SqliteBackend::SqliteBackend(const QString& path, bool create, JournalChoice journal)
{
    if (path.isEmpty())
        throw DbError(u"Veri dosyasının yolu boş."_s);
    // A statement or savepoint journal over the 64 KB default goes to a temporary file, made and
    // removed for each statement: one journal row touches some thirty index pages. It stays in
    // memory whatever its size: spilled past a larger bound, a statement that rewrites many rows
    // under the document triggers stopped with "database or disk is full" on a disk with room.
    // Process-wide, so it is set before the engine starts (a later call is refused).
    static const int statementJournal = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
    Q_UNUSED(statementJournal);
    // Side files a read-only run left behind are repaired first; those that cannot be keep the
    // file read-only, which the engine would make it anyway at the first write.
    const bool readOnlyFile = !create && (writeProtected(path) || !sideFilesInTheWay(path, true).isEmpty());
    const int access = readOnlyFile ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int flags = access | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error = engineError(m_db, rc, {});
        close();
        if (error.damagedFile())
            throw error;
        if (const QString blocked = create ? QString() : unreadableSideFiles(path); !blocked.isEmpty())
            throw DbError(blocked);
        throw DbError(u"Veri dosyası açılamadı ("_s + path + u"): "_s + error.message());
    }
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        const bool wal = settleJournal(path, create, journal);
        run(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        // A company's journal indexes outgrow the engine's 2 MB default page cache; list screens
        // that seek one index per row would otherwise read the same pages again on every search.
        run("PRAGMA cache_size=-32768");
        registerJetFunctions(m_db);
        m_booleanTest = [this](const QString& column) { return isBooleanColumn(column); };
    } catch (const DbError& error) {
        close();
        // The engine opens the file lazily: side files it may not read stop it at the first read.
        if (const QString blocked = create || error.damagedFile() ? QString() : unreadableSideFiles(path);
            !blocked.isEmpty())
            throw DbError(blocked);
        throw;
    } catch (...) {
        close();
        throw;
    }
}

SqliteBackend::~SqliteBackend() { close(); }

// The journal mode is kept in the file, and changing it needs the file to itself: a new file takes
// the wanted mode; an existing one keeps its mode, except that a file in WAL opened where WAL
// cannot work (a shared folder, or when DELETE is asked) is switched back, and DELETE becomes WAL
// only when asked for. Gives whether the file is in WAL.
bool SqliteBackend::settleJournal(const QString& path, bool created, JournalChoice choice)
{
    // Until the file is read the engine reports its default mode, not the file's.
    run("SELECT 1 FROM sqlite_master LIMIT 1");
    const bool wal = journalMode(nullptr) == u"wal";
    if (readOnly())
        return wal; // a file that may not be written keeps its journal as it is
    const bool wantWal = journalFor(choice, fileSystemTypeOf(path)) == JournalChoice::Wal;
    if (wal == wantWal)
        return wal;
    if (wantWal) {
        const bool asked = created || choice == JournalChoice::Wal;
        return asked && journalMode("PRAGMA journal_mode=WAL") == u"wal";
    }
    // Another connection holding the file keeps it in WAL: no long wait for it.
    sqlite3_busy_timeout(m_db, 1000);
    QString mode;
    try {
        mode = journalMode("PRAGMA journal_mode=DELETE");
    } catch (const DbError&) {
        const int rc = sqlite3_errcode(m_db) & 0xFF;
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            throw;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    if (mode == u"wal" || mode.isEmpty())
        throw DbError(u"Veri dosyası ("_s + path
                      + u") başka bir bilgisayarda WAL kipinde açık; bu kip paylaşılan klasörde güvenli değil. "
                        "Dosyayı kullanan diğer programları kapatıp yeniden deneyin."_s);
    return false;
}

// Runs a journal_mode pragma (or just reads the mode when sql is null) and gives the mode it reports.
QString SqliteBackend::journalMode(const char* sql)
{
    if (!sql)
        sql = "PRAGMA journal_mode";
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const QString mode = rc == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower() : QString();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        throw engineError(m_db, rc, QString::fromLatin1(sql));
    return mode;
}

void SqliteBackend::close()
{
    sqlite3_finalize(m_schemaVersion);
    m_schemaVersion = nullptr;
    for (sqlite3_stmt* st : std::as_const(m_kept))
        sqlite3_finalize(st);
    m_kept.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteBackend::run(const char* sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc, QString::fromLatin1(sql));
}

void SqliteBackend::runKept(const QByteArray& sql)
{
    sqlite3_stmt*& st = m_kept[sql];
    if (!st) {
        const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            m_kept.remove(sql);
            throw engineError(m_db, rc, QString::fromLatin1(sql));
        }
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const DbError error = engineError(m_db, rc, QString::fromLatin1(sql));
        sqlite3_reset(st);
        throw error;
    }
    sqlite3_reset(st);
}

void SqliteBackend::interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

bool SqliteBackend::readOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

qint64 SqliteBackend::schemaVersion()
{
    int rc = SQLITE_OK;
    if (!m_schemaVersion)
        rc = sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &m_schemaVersion, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_schemaVersion);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(m_schemaVersion, 0) : -1;
    sqlite3_reset(m_schemaVersion);
    if (rc != SQLITE_ROW)
        throw engineError(m_db, rc, u"PRAGMA schema_version"_s);
    // Reading the number does not make this connection drop its own copy of the schema, so a
    // statement prepared next would still name the old columns: a statement that reads a table
    // checks the number and reloads the schema.
    if (version != m_knownSchemaVersion && m_knownSchemaVersion >= 0)
        run("SELECT 1 FROM sqlite_master LIMIT 1");
    m_knownSchemaVersion = version;
    return version;
}

bool SqliteBackend::isBooleanColumn(const QString& column)
{
    const qint64 version = schemaVersion();
    if (version != m_booleanColumnsVersion) {
        m_booleanColumns.clear();
        QSet<QString> other;
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT p.name, p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                          "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
        const auto text = [&st](int i) {
            return asciiUpper(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        };
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                const QString type = text(1);
                (type == u"BIT"_s || type == u"BOOLEAN"_s ? m_booleanColumns : other).insert(text(0));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw engineError(m_db, rc, QString::fromUtf8(sql));
        m_booleanColumns.subtract(other);
        m_booleanColumnsVersion = version;
    }
    return m_booleanColumns.contains(asciiUpper(column));
}

std::unique_ptr<Statement> SqliteBackend::prepare(const QString& sql)
{
    const QString adapted = adaptJetToSqlite(sql, m_booleanTest);
    sqlite3_stmt* st = nullptr;
    const void* tail = nullptr;
    const int rc =
        sqlite3_prepare16_v3(m_db, adapted.utf16(), int(adapted.size() * 2), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc, sql);
    if (!st) // blank text
        throw DbError(u"Boş SQL cümlesi."_s, sql);
    auto statement = std::make_unique<SqliteStatement>(m_db, st, sql);
    // One statement per call, as on Jet: a second one would otherwise be dropped without a word.
    const auto* rest = static_cast<const char16_t*>(tail);
    const qsizetype restSize = adapted.size() - (rest - reinterpret_cast<const char16_t*>(adapted.utf16()));
    if (restSize > 0 && !QStringView(rest, restSize).trimmed().isEmpty()) {
        sqlite3_stmt* next = nullptr;
        const bool another = sqlite3_prepare16_v3(m_db, rest, int(restSize * 2), 0, &next, nullptr) != SQLITE_OK
                             || next != nullptr; // anything but comments
        sqlite3_finalize(next);
        if (another)
            throw DbError(u"Bir çağrıda tek SQL cümlesi çalıştırılabilir."_s, sql);
    }
    return statement;
}

qint64 SqliteBackend::lastInsertId() { return sqlite3_last_insert_rowid(m_db); }

QStringList SqliteBackend::tableNames()
{
    QStringList names;
    auto st = prepare(u"SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s);
    while (st->next())
        names << st->value(0).toString();
    return names;
}

std::shared_ptr<TableInfo> SqliteBackend::tableInfo(const QString& storedName)
{
    auto info = std::make_shared<TableInfo>();
    info->name = storedName;
    QString escaped = storedName;
    escaped.replace(u'"', u"\"\""_s);
    auto st = prepare(u"PRAGMA table_info(\""_s + escaped + u"\")"_s);
    int keys = 0;
    while (st->next()) {
        ColumnInfo c;
        c.name = st->value(1).toString();
        c.declType = st->value(2).toString().toUpper();
        c.notNull = st->value(3).toInt() != 0;
        c.defaultText = st->value(4).toString();
        c.primaryKey = st->value(5).toInt() > 0;
        if (c.primaryKey) {
            ++keys;
            info->keyColumn = c.name;
        }
        info->columns.push_back(c);
    }
    if (keys != 1)
        info->keyColumn.clear();
    if (info->columns.isEmpty())
        return nullptr;
    return info;
}

void SqliteBackend::begin() { runKept(QByteArrayLiteral("BEGIN IMMEDIATE")); }
void SqliteBackend::commit() { runKept(QByteArrayLiteral("COMMIT")); }
void SqliteBackend::rollback() { runKept(QByteArrayLiteral("ROLLBACK")); }

void SqliteBackend::savepoint(int level) { runKept("SAVEPOINT zsp" + QByteArray::number(level)); }

void SqliteBackend::releaseSavepoint(int level) { runKept("RELEASE zsp" + QByteArray::number(level)); }

void SqliteBackend::rollbackToSavepoint(int level)
{
    const QByteArray name = "zsp" + QByteArray::number(level);
    runKept("ROLLBACK TO " + name);
    runKept("RELEASE " + name);
}

} // namespace db
