#include "core/data/CreateAyarDBU.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

const QVector<SideTable>& TfrmCreateAyarDB::ayarTablolari()
{
    static const QVector<SideTable> tables = {
        {u"zelvo_ayar_yerel"_s,
         {{u"AyarID"_s, u"ID"_s, {}},
          {u"AyarKodu"_s, u"NVARCHAR(225)"_s, {}},
          {u"DegerTXT"_s, u"NTEXT"_s, {}},
          {u"Sifreli"_s, u"BIT"_s, u"0"_s}}},
        {u"baglantiAyar"_s,
         {{u"AyarID"_s, u"ID"_s, {}},
          {u"ayarKodu"_s, u"NVARCHAR(20)"_s, {}},
          {u"dbType"_s, u"NVARCHAR(20)"_s, {}},
          {u"tabloOnEki"_s, u"NVARCHAR(20)"_s, {}},
          {u"accDBYolu"_s, u"NVARCHAR(225)"_s, {}},
          {u"sqlserverName"_s, u"NVARCHAR(100)"_s, {}},
          {u"sqldbName"_s, u"NVARCHAR(50)"_s, {}},
          {u"sqluserName"_s, u"NVARCHAR(50)"_s, {}},
          {u"sqlsifre"_s, u"NVARCHAR(50)"_s, {}},
          {u"sqlTrustedConnection"_s, u"BIT"_s, u"0"_s},
          {u"sqlLoginInfo"_s, u"BIT"_s, u"0"_s},
          {u"sqlInternetSQLAcik"_s, u"BIT"_s, u"0"_s}}},
    };
    return tables;
}

const QVector<SideTable>& TfrmCreateAyarDB::sistemTablolari()
{
    static const QVector<SideTable> tables = {
        {u"system_log"_s,
         {{u"LOGID"_s, u"ID"_s, {}},
          {u"ISLEMKODU"_s, u"NVARCHAR(50)"_s, {}},
          {u"SEVIYEID"_s, u"INT"_s, u"0"_s},
          {u"USERID"_s, u"INT"_s, u"0"_s},
          {u"SIRKETID"_s, u"INT"_s, u"0"_s},
          {u"DONEMID"_s, u"INT"_s, u"0"_s},
          {u"SEVIYEKODU"_s, u"NVARCHAR(50)"_s, {}},
          {u"TARIH"_s, u"DATETIME"_s, {}},
          {u"SAAT"_s, u"DATETIME"_s, {}},
          {u"RECID"_s, u"INT"_s, u"0"_s},
          {u"MODULKODU"_s, u"NVARCHAR(50)"_s, {}},
          {u"TABLOADI"_s, u"NVARCHAR(50)"_s, {}},
          {u"ACIKLAMA"_s, u"NTEXT"_s, {}}}},
    };
    return tables;
}

bool TfrmCreateAyarDB::fnk_GuncellemeIsteniyor()
{
    return QFile::exists(AktifDizin.dir_Root + u"_update.file"_s);
}

QStringList TfrmCreateAyarDB::fnk_DbOlustur(const QString& connString, const QVector<SideTable>& tables)
{
    QStringList done;
    const QString file = db::Connection::dataSourcePath(connString);
    const bool exists = QFile::exists(file);
    if (exists && !fnk_GuncellemeIsteniyor())
        return done;
    if (!exists)
        db::Connection::createDatabaseFile(connString);
    auto c = db::Connection::open(connString);
    db::Transaction tx(*c);
    for (const SideTable& t : tables) {
        const db::TableInfo* info = c->tableInfo(t.name);
        if (!info) {
            const QString sql = sqliteCreateTable(t.name, u"ZrkID"_s, t.columns);
            c->exec(sql);
            done << sql;
            continue;
        }
        // Collected first: the table's layout is dropped from the cache by the first ALTER.
        QVector<DdlColumn> missing;
        for (const DdlColumn& col : t.columns)
            if (!info->hasColumn(col.name) && col.type != u"ID"_s)
                missing << col;
        for (const DdlColumn& col : missing) {
            const QString sql = sqliteAddColumn(t.name, col);
            c->exec(sql);
            done << sql;
        }
    }
    tx.commit();
    return done;
}

void TfrmCreateAyarDB::btnCreateACCClick() { fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), ayarTablolari()); }

void TfrmCreateAyarDB::btnCreateSystemACCClick()
{
    fnk_DbOlustur(TfrmData::fnk_connStrSystemDb(), sistemTablolari());
}
