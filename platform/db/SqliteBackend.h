#pragma once
// The embedded engine: an SQLite file standing in for a Jet file. Every connection gets the Jet
// functions, the Turkish collation and LIKE, a journal and a busy timeout; statement texts pass
// through the Jet-to-SQLite adaptation before they are prepared.
#include "platform/db/Connection.h"
#include "platform/db/JetAdapter.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

enum class JournalChoice { Automatic, Wal, Rollback };

// WAL keeps its index in memory shared by the processes on one machine; the machines that use a
// data file on a shared folder share no memory, so such a file takes a rollback journal.
bool isNetworkFileSystem(qint64 statfsType);
// The statfs type of the file system that holds the file (of its folder); nothing when unknown.
std::optional<qint64> fileSystemTypeOf(const QString& path);
// Wal or Rollback: an explicit choice stands, Automatic goes by the file system (WAL when unknown).
JournalChoice journalFor(JournalChoice choice, std::optional<qint64> statfsType);

// A file as this process finds it.
struct FileState {
    bool present = false;
    bool writable = false; // this process may write it
    bool owned = false;    // this process's user owns it, so may change its modes
    uint mode = 0;         // the permission bits
};

// What opening a data file that may be written does with a WAL side file ("-wal", "-shm"). A run
// on the file while it was read-only leaves them without write permission, and the engine then
// refuses every write although the data file is writable again: the owner makes such a file
// writable as the engine would have made it (the data file's write bits), anyone else is stopped
// by it. A side file is never removed: a "-wal" may hold changes not yet in the data file, and a
// copy of the program still running shares the "-shm".
struct SideFileStep {
    enum Kind { Leave, MakeWritable, Blocks } kind = Leave;
    uint mode = 0; // what MakeWritable sets
};
SideFileStep sideFileStep(const FileState& data, const FileState& side);

// The side files of the data file that stop this process writing into it while the data file
// itself may be written; with repair, those it may make writable are made so and left out.
QStringList sideFilesInTheWay(const QString& path, bool repair);
// The files a message asks the user to make writable so that the data file takes changes: the
// data file itself ("dosyaya"), or the side files in the way by name.
QString filesToMakeWritable(const QString& path);

class SqliteBackend : public Backend {
public:
    SqliteBackend(const QString& path, bool create, JournalChoice journal = JournalChoice::Automatic);
    ~SqliteBackend() override;

    QString kind() const override { return QString::fromUtf16(kKindAccess); }
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    qint64 lastInsertId() override;
    QStringList tableNames() override;
    std::shared_ptr<TableInfo> tableInfo(const QString& storedName) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(int level) override;
    void releaseSavepoint(int level) override;
    void rollbackToSavepoint(int level) override;
    qint64 schemaVersion() override;
    void interrupt() override;
    bool readOnly() const override;

    sqlite3* handle() const { return m_db; }

private:
    void run(const char* sql);
    // The same for the transaction statements, which run around every write: prepared once.
    void runKept(const QByteArray& sql);
    bool settleJournal(const QString& path, bool created, JournalChoice choice);
    QString journalMode(const char* sql);
    void close();
    // A column name that is declared Boolean in every table of the file that has a column by
    // that name; a name that holds something else anywhere is left alone.
    bool isBooleanColumn(const QString& column);
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_schemaVersion = nullptr;
    QHash<QByteArray, sqlite3_stmt*> m_kept;
    qint64 m_knownSchemaVersion = -1;
    BooleanColumnTest m_booleanTest;
    QSet<QString> m_booleanColumns; // upper case, as of m_booleanColumnsVersion
    qint64 m_booleanColumnsVersion = -1;
};

} // namespace db
