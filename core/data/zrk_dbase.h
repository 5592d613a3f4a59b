#pragma once
// The schema engine: compares the table definitions of "db-zelvo-opt.fdata" with the main
// database and adds what is missing — tables, columns and indexes. On SQL Server it also widens a
// text column whose definition grew (the embedded engine does not hold text to a width), and on
// both it drops an index of the engine's own naming ("IX_<table>_...") that the definition no
// longer has, since a replaced index would otherwise slow every write for nothing. It never drops
// a table or a column, never renames, and never narrows. Table and column names are matched
// without regard to case.
//
// On the embedded engine a missing table is created in one statement with all its columns (SQLite
// cannot add a primary key later); on SQL Server the table is created with its placeholder column
// and every column is added with its own ALTER TABLE, as the server scripts always did.
// Embedded tables also get the triggers that keep their Boolean columns 0 or 1; a run over a
// table made before them adds them and normalises its old rows once. On both engines a table's
// document number column gets a trigger that stores it trimmed; a run over a table made before it
// trims the old numbers once. Their keys count up
// without reuse (AUTOINCREMENT) in tables made by this engine; a table made before keeps its key
// as it is, since SQLite adds AUTOINCREMENT only by rebuilding the table.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

struct tDBaseConnInfo {
    QString vConnString;
    QString vDb_Type;
    QString vdbFileDir;
    QString vdbFileName;
    QString vdbFilePassword;
    QString vsql_serverName;
    QString vsql_dbName;
    QString vsql_userName;
    QString vsql_passWord;
    bool vsql_rbTrustedConnection = false;
    bool vsql_rbLoginInfo = false;
    bool vsql_CBInternetSQLAcik = false;
};

struct resultData_TTFrmDbase {
    QString vKodu;
    QString vAciklama;
};

class TfrmDBaseCreate : public QObject {
    Q_OBJECT
public:
    using TOnThreadEvent = std::function<void(resultData_TTFrmDbase)>;

    explicit TfrmDBaseCreate(QObject* AOwner = nullptr);
    ~TfrmDBaseCreate() override;

    TOnThreadEvent OnThreadEvent;
    QString Ayar_FileDirName; // full path of the definition file
    QString Ayar_TableName;
    QString TableOnEk;

    void SetConnInfo(const tDBaseConnInfo& value) { fConnInfo = value; }
    tDBaseConnInfo GetConnInfo() const { return fConnInfo; }
    QString getConnString() const;

    // Connects to the definition and finds its root row; call once before CreateTable.
    void start();
    // Creates or completes every table of one level under the prefix.
    void CreateTable(bool vKokDizin, QString myTBLOnEki);
    // Opens a query on the main database after translating its text; throws
    // "Error Message :" + the database's message.
    bool runQuery(db::Dataset& adoOBJ);

    // The main database connection of the company, period and user queries.
    db::Connection& connection();
    // Closes that connection (the wizard moves a newly made file into place after this).
    void closeConnection();

    db::Dataset adoSirket, adoDonem, adoUser;

    // The definition's type word as written into the statements.
    static QString fnk_TipDonustur(const QString& fieldTuru);
    // The SQL Server statements.
    static QString mssqlCreateTable(const QString& table);
    static QString mssqlAddColumn(const QString& table, const QString& column, const QString& type,
                                  const QString& defaultValue);
    static QString indexName(const QString& table, const QStringList& columns);
    // The characters a text type word holds ("NVARCHAR(50)" -> 50); -1 for unbounded text
    // (NTEXT, MAX), 0 for a type that is no text.
    static int textWidth(const QString& type);
    // The SQL Server statements that widen the columns whose defined width exceeds the one the
    // table has: `defined` holds (column, type word) pairs, `current` the width each column has
    // now by upper-case name (-1 unbounded; a column missing from it is left alone). Only text
    // grows into text; nothing is ever narrowed.
    static QStringList mssqlWideningStatements(const QString& table,
                                               const QVector<std::pair<QString, QString>>& defined,
                                               const QHash<QString, int>& current);
    // The engine's own indexes of `table` among `existing` that none of `defined` names: those a
    // changed definition replaced. Indexes of other names are never touched.
    static QStringList replacedIndexes(const QString& table, const QStringList& existing,
                                       const QStringList& defined);
    static QString dropIndexStatement(bool msSql, const QString& table, const QString& index);

private:
    struct ColumnRow {
        QString name, type, defaultValue;
    };
    void report(const QString& kodu, const QString& aciklama);
    void createMissingTable(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns);
    // Adds the missing columns; returns the columns the table has afterwards (upper case).
    QSet<QString> completeTable(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns);
    void ensureBooleanTriggers(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns,
                               const QSet<QString>& present, bool existingRows);
    void ensureNumberTriggers(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns,
                              const QSet<QString>& present, bool existingRows);
    // One group of trigger statements in a savepoint: all or nothing, reported on failure.
    void runTriggerGroup(db::Connection& c, const QStringList& group);
    void ensureIndexes(db::Connection& c, const QString& table, int tableRowId);
    // The e-document lock's triggers (core/data/BelgeKilidi.h) once the prefix has its tables;
    // `columns`: their defined columns by upper-case table name.
    void ensureDocumentLock(db::Connection& c, const QString& prefix,
                            const QHash<QString, QHash<QString, QString>>& columns);
    void widenColumns(db::Connection& c, const QString& table, const QVector<ColumnRow>& columns);
    void dropReplacedIndexes(db::Connection& c, const QString& table, int tableRowId);
    QStringList definedIndexNames(const QString& table, int tableRowId) const;
    void loadDefinitions();
    bool isMsSql() const { return fConnInfo.vDb_Type == u"msSQL"; }

    QString fAyar_ConnString;
    std::unique_ptr<db::Connection> fSchema;
    std::unique_ptr<db::Connection> fMain;
    int fDataBaseId = 0;
    tDBaseConnInfo fConnInfo;
    QHash<int, QVector<ColumnRow>> fColumns;                          // by table row
    QHash<int, QVector<std::pair<QStringList, bool>>> fIndexes;       // columns, unique
    QHash<QString, QString> fTriggers; // of the file being worked on, by upper-case name
    resultData_TTFrmDbase fResultEvent;
};
