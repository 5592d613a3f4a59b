/*
 * Brings the main database from nothing, or from a partial state, to one with its tables and first
 * rows, and judges existing data files. fnk_Calistir is the spine: it creates the database or a
 * temporary file, starts the engine through fnk_MotoruBaslat, makes the system tables, writes the
 * starter rows, and then makes the tables of each period. For a new embedded file the last step is
 * closing the engine's connection and renaming the file into place. The state and check functions
 * rely on damagedFile() or the engine's check to tell real damage from other errors.
 */
#include "core/data/DbKurulum.h"

#include "core/ProgramState.h"
#include "core/data/ConnStrings.h"
#include "core/data/DataModule.h"
#include "platform/util/SifreOzeti.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

bool DbKurulum::fnk_GecerliVeriTabaniAdi(const QString& ad)
{
    // One letter plus up to 99 more characters, so 100 at most. "Firma_2" passes; "2Firma",
    // "Firma-2" and an empty name do not.
    static const QRegularExpression plain(u"^[A-Za-z][A-Za-z0-9_]{0,99}$"_s);
    return plain.match(ad).hasMatch();
}

// The name is spliced into bracketed identifiers and quoted file paths without escaping, which is
// why the check comes first. For "Abc" the data part is [Abc_dat] in Abc.mdf and the log [Abc_log]
// in Abc.ldf. Sizes without a unit are megabytes on SQL Server. The collation ignores case by
// Turkish rules but keeps accents distinct.
QString DbKurulum::fnk_CreateDatabaseSQL(const QString& d)
{
    if (!fnk_GecerliVeriTabaniAdi(d))
        throw db::DbError(u"Veri tabanı adı geçersiz: \""_s + d
                          + u"\". Harf ile başlayan, yalnız harf, rakam ve _ içeren bir ad yazın."_s);
    // File names are string literals; the sizes grow without a cap so the database never fills up.
    return u" CREATE DATABASE "_s + u'[' + d + u']' + u" "_s + u" ON (NAME = "_s + u'[' + d + u"_dat],"_s
           + u" FILENAME = 'C:\\KordavinDB\\"_s + d + u".mdf"_s + u"',"_s + u"   SIZE = 10,"_s
           + u"  MAXSIZE = UNLIMITED,"_s + u"   FILEGROWTH = 5 )"_s + u"LOG ON"_s + u"( NAME = ["_s + d
           + u"_log],"_s + u"   FILENAME = 'C:\\KordavinDB\\"_s + d + u".ldf"_s + u"',"_s + u"   SIZE = 10MB,"_s
           + u"   MAXSIZE = UNLIMITED,"_s + u"   FILEGROWTH = 50MB )"_s + u"  COLLATE Turkish_CI_AS "_s;
}

namespace {
// A file of an unfinished creation, with its WAL and journal companions: it never was the data file.
void removeHalfBuilt(const QString& file)
{
    // Results are ignored because any of these files may be absent, which is the normal case.
    QFile::remove(file);
    for (const QString& f : TfrmData::fnk_EkDosyalar(file))
        QFile::remove(f);
}
} // namespace

// The connection details, prefix and settings file are all handed over before start(). fileName is
// separate from c.dbFileName so that the engine can be pointed at a file still under its temporary
// name.
QString DbKurulum::fnk_MotoruBaslat(TfrmDBaseCreate& motor, const tfDBConnInfo& c, const QString& fileName)
{
    tDBaseConnInfo ci;
    ci.vConnString = c.ConnString;
    ci.vDb_Type = c.Db_Type;
    ci.vdbFileDir = AktifDizin.dir_veri;
    ci.vdbFileName = fileName;
    ci.vdbFilePassword = c.dbFilePassword;
    ci.vsql_serverName = c.ty_serverName;
    ci.vsql_dbName = c.ty_dbName;
    ci.vsql_userName = c.ty_userName;
    ci.vsql_passWord = c.ty_passWord;
    ci.vsql_rbTrustedConnection = c.ty_rbTrustedConnection;
    ci.vsql_rbLoginInfo = c.ty_rbLoginInfo;
    ci.vsql_CBInternetSQLAcik = c.ty_CBInternetSQLAcik;
    motor.SetConnInfo(ci);
    QString onEk = c.tabloAdi_Main;
    // "vq_" becomes "vq" for the engine and the return value; callers add the "_" back when they
    // form a table name such as "vq_SIRKETKARTI".
    if (onEk.endsWith(u'_'))
        onEk.chop(1);
    motor.TableOnEk = onEk;
    motor.Ayar_FileDirName = AktifDizin.dir_Root + u"db-zelvo-opt.fdata"_s;
    motor.Ayar_TableName = u"info_zelvo_db_v3"_s;
    motor.start();
    return onEk;
}

void DbKurulum::fnk_Calistir(const YeniSirketBilgisi& sirket, TfrmDBaseCreate& motor)
{
    const tfDBConnInfo& c = DBConnInfo;
    if (c.Db_Type == u"msSQL"_s) {
        // Built outside the try, so an invalid name stops the run, while a refusal by the server
        // is passed over. The statement goes through "master" because the target database may not
        // exist yet.
        const QString sql = fnk_CreateDatabaseSQL(c.ty_dbName);
        try {
            auto master = TfrmData::fnk_bagla(u"master"_s, c);
            master->exec(sql);
        } catch (const db::DbError&) {
            // the database may exist already; the next steps work on what is there
        }
    }
    // A new embedded file is built under a temporary name; a half-built one of an interrupted
    // run is thrown away first (it never was the data file).
    const QString finalFile = TfrmData::fnk_VeriDosyasi();
    QString fileName = c.dbFileName;
    QString building;
    // building stays empty for a server database or an existing file. That emptiness later tells
    // both the cleanup and the final rename that there is nothing to do.
    if (c.Db_Type == u"Access"_s && !QFile::exists(finalFile)) {
        building = fnk_GeciciDosya(finalFile);
        removeHalfBuilt(building);
        db::Connection::createDatabaseFile(fnk_JetDosyaBaglantiMetni(building, c.dbFilePassword));
        fileName = QFileInfo(building).fileName();
    }
    // Runs on every way out, exceptions included. The engine's connection is closed before the
    // files are removed, since an open file cannot be deleted on Windows.
    struct Cleanup {
        TfrmDBaseCreate& motor;
        QString building;
        bool done = false;
        ~Cleanup()
        {
            if (building.isEmpty() || done)
                return;
            motor.closeConnection();
            removeHalfBuilt(building);
        }
    } cleanup{motor, building};

    const QString onEk = fnk_MotoruBaslat(motor, c, fileName);
    // The system tables have to exist before the company, period and user queries below can run.
    motor.CreateTable(true, onEk + u"_"_s);

    db::Dataset& s = motor.adoSirket;
    db::Dataset& d = motor.adoDonem;
    db::Dataset& u = motor.adoUser;
    const QString sirketSql = u"Select * From "_s + onEk + u"_SIRKETKARTI Where SILINDI=False  "_s;
    const QString donemSql = u"Select * From "_s + onEk + u"_SIRKETDONEM "_s + u"\n"_s
                             + u"Where SILINDI=False and BAGLISIRKETID=?"_s;
    {
        db::Transaction tx(motor.connection());
        s.setSql(sirketSql);
        motor.runQuery(s);
        // Company, period and manager are each tested on their own, so a repeated run adds just
        // what is missing. When a live company exists, the details passed in are not written over
        // it.
        if (s.isEmpty()) {
            s.append();
            s.fieldByName(u"SIRKETADI"_s)->setValue(sirket.sirketAdi);
            s.fieldByName(u"ADRES1"_s)->setValue(sirket.adres);
            s.fieldByName(u"SEHIR1"_s)->setValue(sirket.sehir);
            s.fieldByName(u"ILCE1"_s)->setValue(sirket.ilce);
            s.fieldByName(u"VERGIDAIRESI"_s)->setValue(sirket.vergiDairesi);
            s.fieldByName(u"VERGINO"_s)->setValue(sirket.vergiNo);
            s.fieldByName(u"PARABIRIMID"_s)->setValue(sirket.paraBirimID);
            s.post();
        }
        // Read after the post because the id is not set here. With several live companies this is
        // the one the query returned first, and just that one is given a starter period.
        const int sirketId = s.fieldByName(u"SIRKETID"_s)->asInteger();

        d.setSql(donemSql);
        d.setParams({sirketId});
        motor.runQuery(d);
        if (d.isEmpty()) {
            d.append();
            d.fieldByName(u"BAGLISIRKETID"_s)->setValue(sirketId);
            d.fieldByName(u"DONEMKODU"_s)->setValue(QString::number(QDate::currentDate().year()));
            d.post();
        }

        // Any live user with ADMIN set is enough, whatever the name; the starter account is then
        // not added.
        u.setSql(u"Select Top 1 * From "_s + onEk + u"_KULLANICI "_s + u"\n"_s
                 + u"Where SILINDI=False and ADMIN=True "_s);
        motor.runQuery(u);
        if (u.isEmpty()) {
            u.append();
            u.fieldByName(u"ADISOYADI"_s)->setValue(u"Yönetici Hesap"_s);
            u.fieldByName(u"KULLANICIADI"_s)->setValue(u"tovre"_s);
            // Stored as its hash, like every password; the automatic login checks it the same way.
            const QString ozet = sifre::ozetle(u"tovre"_s);
            // Thrown before the commit, so no account is stored with an empty SIFRE.
            if (ozet.isEmpty())
                throw db::DbError(u"Yönetici şifresi saklanamadı: şifre özeti oluşturulamadı."_s);
            u.fieldByName(u"SIFRE"_s)->setValue(ozet);
            u.fieldByName(u"ADMIN"_s)->setValue(true);
            u.post();
        }
        tx.commit();
    }

    // Queried again to cover all live companies, not just the one handled above. The id pairs are
    // collected first, so no table is created while s and d are being walked. Company 1 with
    // periods 1 and 2 and company 2 with period 3 give three CreateTable runs.
    s.setSql(sirketSql);
    motor.runQuery(s);
    QVector<std::pair<int, int>> donemler;
    for (s.first(); !s.eof(); s.next()) {
        const int sirketId = s.fieldByName(u"SIRKETID"_s)->asInteger();
        d.setSql(donemSql);
        d.setParams({sirketId});
        motor.runQuery(d);
        for (d.first(); !d.eof(); d.next())
            donemler.push_back({sirketId, d.fieldByName(u"DONEMID"_s)->asInteger()});
    }
    for (const auto& [sirketId, donemId] : donemler)
        motor.CreateTable(false, fnk_SirketDonemOnEki(onEk + u'_', sirketId, donemId));

    if (building.isEmpty())
        return;
    // Closing the last connection folds the WAL into the file; only the file itself moves.
    motor.closeConnection();
    // A missing file has size 0, so an absent WAL and an empty one both pass. A WAL with content
    // still holds pages the main file lacks, and moving the main file alone would lose them.
    if (QFileInfo(building + u"-wal"_s).size() > 0)
        throw db::DbError(u"Yeni veri dosyası kapatılamadı (bağlantı açık kaldı): "_s + building);
    // The shared-memory file is just an index into the WAL and can be rebuilt, so nothing is lost
    // with it.
    QFile::remove(building + u"-shm"_s);
    // A WAL or journal left under the final name would take over the new file: kept aside.
    for (const QString& f : TfrmData::fnk_EkDosyalar(finalFile))
        if (QFile::exists(f)) {
            // One call moves all the leftovers together, hence the break after the first one
            // found.
            TfrmData::fnk_DosyayiKenaraAl(finalFile);
            break;
        }
    // QFile::rename does not overwrite, so a data file that appeared in the meantime is kept and
    // this run fails instead.
    if (!QFile::rename(building, finalFile))
        throw db::DbError(u"Yeni veri dosyası yerine taşınamadı: "_s + building + u" → "_s + finalFile);
    // Set after the rename succeeds, so a throw at any earlier step still removes the temporary
    // file.
    cleanup.done = true;
}

// The suffix keeps the file in the same folder, so the final rename stays on one volume: "x.fdb"
// is built as "x.fdb.olusturuluyor".
QString DbKurulum::fnk_GeciciDosya(const QString& veriDosyasi) { return veriDosyasi + u".olusturuluyor"_s; }

VeriDosyasiDurumu DbKurulum::fnk_VeriDosyasiDurumu(QString* neden)
{
    const QString file = TfrmData::fnk_VeriDosyasi();
    if (DBConnInfo.Db_Type != u"Access"_s || !QFile::exists(file))
        return VeriDosyasiDurumu::Yok;
    // Gives the same result each time and fills neden when the caller passed one; for the other
    // results neden is left untouched.
    auto why = [neden](const QString& text) {
        if (neden)
            *neden = text;
        return VeriDosyasiDurumu::VeriTabaniDegil;
    };
    // Must come before opening: SQLite accepts a 0-byte file as a new empty database, which would
    // then be reported as Eksik.
    if (QFileInfo(file).size() == 0)
        return why(u"Dosya boş (0 bayt)."_s);
    try {
        // The table prefix comes from the settings file, which may just have been reset: a
        // database without the system tables of that prefix is completed, never moved aside.
        auto c = TfrmData::fnk_bagla({}, DBConnInfo);
        // The first missing table settles it. The connection is local and closes on return, so the
        // file is free for whatever the caller does next.
        for (const char16_t* t : {u"SIRKETKARTI", u"SIRKETDONEM", u"KULLANICI"})
            if (!c->tableInfo(DBConnInfo.tabloAdi_Main + QString::fromUtf16(t)))
                return VeriDosyasiDurumu::Eksik;
    } catch (const db::DbError& e) {
        // Only a damaged or foreign file is moved aside; a locked one stays where it is.
        if (!e.damagedFile())
            throw;
        return why(u"Dosya veri tabanı olarak açılamadı: "_s + e.message());
    }
    return VeriDosyasiDurumu::Tamam;
}

VeriKontrolSonucu DbKurulum::fnk_VeriKontrolu(db::Connection& c)
{
    const QString advice =
        u"\n\nVeri dosyası hasarlı. Dosyaya yazmak hasarı büyütebilir: programı kapatın, dosyanın bir "
        "kopyasını alın ve son yedekten geri dönün; yedeğiniz yoksa teknik destek isteyin."_s;
    const QString file = db::Connection::dataSourcePath(c.connectionString());
    // For a server database nothing is queried; the result is true with a text saying that the
    // server does its own checking.
    if (c.kind() != QString::fromUtf16(db::kKindAccess))
        return {true, u"Sunucu veri tabanının dosyalarını sunucu denetler (DBCC CHECKDB); program bir hata "
                      "bulmadı."_s};
    QStringList found;
    try {
        found = TfrmData::fnk_DosyaDenetimi(c, TfrmData::Denetim::Tam);
    } catch (const db::DbError& e) {
        // The check could not be run, which proves no damage, so the report carries the error
        // without the advice to restore a backup.
        return {false, u"Veri dosyası denetlenemedi: "_s + file + u"\n"_s + e.message()};
    }
    // Sound means exactly one row reading "ok"; an empty list or any other text falls through to
    // the damage report with its findings and the advice.
    if (found == QStringList{u"ok"_s})
        return {true, u"Veri dosyası denetlendi, hata bulunmadı: "_s + file};
    return {false, u"Veri dosyasında hata bulundu: "_s + file + u"\nAyrıntı:\n"_s + found.join(u'\n') + advice};
}
