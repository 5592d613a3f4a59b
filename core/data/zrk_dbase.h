#pragma once
// The schema engine: compares the table definitions of "db-zelvo-opt.fdata" with the main
// database and adds what is missing — tables, columns and indexes. It never drops, renames or
// retypes anything. Table and column names are matched without regard to case.
//
// On the embedded engine a missing table is created in one statement with all its columns (SQLite
// cannot add a primary key later); on SQL Server the table is created with its placeholder column
// and every column is added with its own ALTER TABLE, as the server scripts always did.
// Embedded tables also get the triggers that keep their Boolean columns 0 or 1; a run over a
// table made before them adds them and normalises its old rows once. Their keys count up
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
    void ensureIndexes(db::Connection& c, const QString& table, int tableRowId);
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
