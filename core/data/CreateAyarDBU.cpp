#include "core/data/CreateAyarDBU.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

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

namespace {

// The layout a finished repair stamps into PRAGMA user_version: a later start that finds it, and
// no upgrade marker, skips the repair. Derived from the definitions so that a changed table list
// repairs by itself.
int layoutStamp(const QVector<SideTable>& tables)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const SideTable& t : tables) {
        h.addData(t.name.toUtf8() + '\n');
        for (const DdlColumn& col : t.columns)
            h.addData((col.name + u'\t' + col.type + u'\t' + col.defaultValue + u'\n').toUtf8());
    }
    return int(qFromBigEndian<quint32>(h.result().constData()) & 0x7fffffffU) | 1;
}

QVariant scalar(db::Connection& c, const QString& sql)
{
    auto st = c.query(sql);
    return st->next() ? st->value(0) : QVariant();
}

// A stamped file needs nothing when its tables are there and it is as long as its header says
// (a file cut short is checked in full). Reading the header throws for a foreign file.
bool upToDate(db::Connection& c, const QString& file, const QVector<SideTable>& tables)
{
    if (scalar(c, u"PRAGMA user_version"_s).toInt() != layoutStamp(tables) || TfrmCreateAyarDB::fnk_GuncellemeIsteniyor())
        return false;
    if (QFileInfo(file + u"-wal"_s).size() == 0
        && scalar(c, u"PRAGMA page_count"_s).toLongLong() * scalar(c, u"PRAGMA page_size"_s).toLongLong()
               > QFileInfo(file).size())
        return false;
    QSet<QString> names;
    for (const QString& n : c.tableNames())
        names.insert(n.toUpper());
    for (const SideTable& t : tables)
        if (!names.contains(t.name.toUpper()))
            return false;
    return true;
}

} // namespace

QStringList TfrmCreateAyarDB::fnk_DbOlustur(const QString& connString, const QVector<SideTable>& tables,
                                            const QString& tanim, const QString& sonucu)
{
    QStringList done;
    const QString file = db::Connection::dataSourcePath(connString);
    std::unique_ptr<db::Connection> c;
    if (QFile::exists(file)) {
        try {
            c = db::Connection::open(connString);
            if (upToDate(*c, file, tables))
                return done;
            // Read through once before writing: a truncated or damaged file fails here instead
            // of at the first query of the start-up.
            const QStringList found = TfrmData::fnk_DosyaDenetimi(*c, TfrmData::Denetim::Hizli);
            if (found != QStringList{u"ok"_s})
                throw db::DbError(u"Dosya bozuk ("_s + found.join(u"; "_s) + u")."_s, u"PRAGMA quick_check"_s,
                                  db::DbError::Cause::DamagedFile);
        } catch (const db::DbError& e) {
            // A locked file is not replaced: only one that is damaged or no database at all.
            if (!e.damagedFile())
                throw;
            c.reset();
            TfrmData::fnk_KenaraAlVeBildir(file, (tanim.isEmpty() ? u"Veri tabanı"_s : tanim) + u" açılamadı"_s,
                                           e.message(),
                                           u"Yerine yeni ve boş bir dosya oluşturuldu."_s
                                               + (sonucu.isEmpty() ? QString() : u"\n"_s + sonucu));
        }
    }
    if (!c) {
        db::Connection::createDatabaseFile(connString);
        c = db::Connection::open(connString);
    }
    // A statement that fails is passed over and the file is not stamped: the next start tries
    // again.
    bool complete = true;
    auto run = [&](const QString& sql) {
        try {
            c->exec(sql);
            done << sql;
        } catch (const db::DbError&) {
            complete = false;
        }
    };
    db::Transaction tx(*c);
    const QHash<QString, QString> triggers = sqliteTriggers(*c);
    for (const SideTable& t : tables) {
        const db::TableInfo* info = c->tableInfo(t.name);
        const bool existed = info != nullptr;
        // Collected first: the table's layout is dropped from the cache by the first ALTER.
        QVector<DdlColumn> missing;
        for (const DdlColumn& col : t.columns)
            if (existed && !info->hasColumn(col.name) && col.type != u"ID"_s)
                missing << col;
        if (!existed)
            run(sqliteCreateTable(t.name, u"ZrkID"_s, t.columns));
        for (const DdlColumn& col : missing)
            run(sqliteAddColumn(t.name, col));
        QStringList booleans;
        if (const db::TableInfo* now = c->tableInfo(t.name))
            for (const QString& b : sqliteBooleanColumns(t.columns))
                if (now->hasColumn(b))
                    booleans << b;
        // A table's triggers and the fix-up of its old rows go in together or not at all.
        const QStringList group = sqliteBooleanTriggerStatements(t.name, booleans, triggers, existed);
        if (group.isEmpty())
            continue;
        try {
            db::Transaction savepoint(*c);
            for (const QString& sql : group)
                c->exec(sql);
            savepoint.commit();
            done << group;
        } catch (const db::DbError&) {
            complete = false;
        }
    }
    if (complete)
        c->exec(u"PRAGMA user_version = "_s + QString::number(layoutStamp(tables)));
    tx.commit();
    return done;
}

void TfrmCreateAyarDB::btnCreateACCClick()
{
    fnk_DbOlustur(TfrmData::fnk_connStrAyarDb(), ayarTablolari(), u"Ayar veri tabanı"_s,
                  u"Bağlantı ayarları varsayılan değerlerine döndü (yerel veri dosyası). SQL Server ya da ağdaki "
                  "bir veri dosyası kullanıyorsanız sunucu ve istemci ayarlarını yeniden girin."_s);
}

void TfrmCreateAyarDB::btnCreateSystemACCClick()
{
    fnk_DbOlustur(TfrmData::fnk_connStrSystemDb(), sistemTablolari(), u"Sistem veri tabanı"_s,
                  u"Sistem kayıtları yeni dosyada baştan başlar."_s);
}
