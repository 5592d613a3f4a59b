#include "core/data/CreateAyarDBU.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"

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

namespace {

// Opens a side file and reads it through once: text, a random header or a truncated file fail
// here instead of at the first query of the start-up.
std::unique_ptr<db::Connection> openReadable(const QString& connString)
{
    auto c = db::Connection::open(connString);
    auto st = c->query(u"PRAGMA quick_check"_s);
    const QString result = st->next() ? st->value(0).toString() : QString();
    if (result != u"ok"_s)
        throw db::DbError(u"Dosya bozuk ("_s + result + u")."_s, u"PRAGMA quick_check"_s, db::DbError::Cause::DamagedFile);
    return c;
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
            c = openReadable(connString);
        } catch (const db::DbError& e) {
            // A locked file is not replaced: only one that is damaged or no database at all.
            if (!e.damagedFile())
                throw;
            const QString aside = TfrmData::fnk_DosyayiKenaraAl(file);
            Dialogs::message((tanim.isEmpty() ? u"Veri tabanı"_s : tanim) + u" açılamadı:\n"_s + file + u"\n"_s
                             + e.message() + u"\n\nDosya silinmedi, şu adla saklandı:\n"_s + aside
                             + u"\nYerine yeni ve boş bir dosya oluşturuldu."_s
                             + (sonucu.isEmpty() ? QString() : u"\n"_s + sonucu));
        }
    }
    if (!c) {
        db::Connection::createDatabaseFile(connString);
        c = db::Connection::open(connString);
    }
    // Statements that fail are passed over, as the repair always did: the next start tries again.
    auto run = [&](const QString& sql) {
        try {
            c->exec(sql);
            done << sql;
        } catch (const db::DbError&) {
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
        c->forgetSchema();
        QStringList booleans;
        if (const db::TableInfo* now = c->tableInfo(t.name))
            for (const QString& b : sqliteBooleanColumns(t.columns))
                if (now->hasColumn(b))
                    booleans << b;
        for (const QString& sql : sqliteBooleanTriggerStatements(t.name, booleans, triggers, existed))
            run(sql);
    }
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
