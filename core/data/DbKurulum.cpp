#include "core/data/DbKurulum.h"

#include "core/ProgramState.h"
#include "core/data/ConnStrings.h"
#include "core/data/DataModule.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

bool DbKurulum::fnk_GecerliVeriTabaniAdi(const QString& ad)
{
    static const QRegularExpression plain(u"^[A-Za-z][A-Za-z0-9_]{0,99}$"_s);
    return plain.match(ad).hasMatch();
}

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

void DbKurulum::fnk_Calistir(const YeniSirketBilgisi& sirket, TfrmDBaseCreate& motor)
{
    const tfDBConnInfo& c = DBConnInfo;
    if (c.Db_Type == u"msSQL"_s) {
        const QString sql = fnk_CreateDatabaseSQL(c.ty_dbName);
        try {
            auto master = TfrmData::fnk_bagla(u"master"_s, c);
            master->exec(sql);
        } catch (const db::DbError&) {
            // the database may exist already; the next steps work on what is there
        }
    }
    if (c.Db_Type == u"Access"_s) {
        const QString file = TfrmData::fnk_VeriDosyasi();
        if (!QFile::exists(file))
            db::Connection::createDatabaseFile(fnk_JetDosyaBaglantiMetni(file, c.dbFilePassword));
    }

    tDBaseConnInfo ci;
    ci.vConnString = c.ConnString;
    ci.vDb_Type = c.Db_Type;
    ci.vdbFileDir = AktifDizin.dir_veri;
    ci.vdbFileName = c.dbFileName;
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
    if (onEk.endsWith(u'_'))
        onEk.chop(1);
    motor.TableOnEk = onEk;
    motor.Ayar_FileDirName = AktifDizin.dir_Root + u"db-zelvo-opt.fdata"_s;
    motor.Ayar_TableName = u"info_zelvo_db_v3"_s;
    motor.start();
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

        u.setSql(u"Select Top 1 * From "_s + onEk + u"_KULLANICI "_s + u"\n"_s
                 + u"Where SILINDI=False and ADMIN=True "_s);
        motor.runQuery(u);
        if (u.isEmpty()) {
            u.append();
            u.fieldByName(u"ADISOYADI"_s)->setValue(u"Yönetici Hesap"_s);
            u.fieldByName(u"KULLANICIADI"_s)->setValue(u"tovre"_s);
            u.fieldByName(u"SIFRE"_s)->setValue(u"tovre"_s);
            u.fieldByName(u"ADMIN"_s)->setValue(true);
            u.post();
        }
        tx.commit();
    }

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
        motor.CreateTable(false, onEk + u"_"_s + QString::number(sirketId) + u"_"_s + QString::number(donemId) + u"_"_s);
}
