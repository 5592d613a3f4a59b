#pragma once
// A company database opened as the program's shared connection, with a logged-in user (id 7),
// and helpers to write journal rows and read them back.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "platform/db/Connection.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "[" << l.join(u" | "_s).toStdString() << "]";
}

// What the card window gives back for a card id.
inline tfCariInfo kartBilgisi(int cariId)
{
    tfCariInfo c;
    c.ck_CariID = cariId;
    return c;
}

class CariDbTest : public ::testing::Test {
protected:
    static constexpr int kKullaniciId = 7;

    void SetUp() override
    {
        m_folder = std::make_unique<ProgramFolder>(false);
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        conn().exec(u"INSERT INTO "_s + SistemTabloOnEki + u"KULLANICI (KULLANICIID, KULLANICIADI) VALUES (?, ?)"_s,
            { kKullaniciId, u"ayse"_s });
        db::Dataset& u = frmData().AKtifUser;
        u.close();
        u.setConnection(&conn());
        u.setSql(u"SELECT * FROM "_s + SistemTabloOnEki + u"KULLANICI WHERE KULLANICIID=7"_s);
        u.open();
    }

    void TearDown() override
    {
        frmData().AKtifUser.close();
        m_folder.reset();
    }

    static db::Connection& conn() { return *frmData().Bagla_AdoMainConnect(); }
    static QString tablo() { return AktifTabloOnEki + u"CARIHAREKET"_s; }

    // Inserts a journal row with the given columns (the rest take their defaults); its id.
    static int hareketEkle(const QVariantMap& kolonlar) { return satirEkle(tablo(), kolonlar); }

    // Inserts a row into a table with the given columns (the rest take their defaults); its id.
    static int satirEkle(const QString& tabloAdi, const QVariantMap& kolonlar)
    {
        QStringList adlar, yerler;
        QVariantList degerler;
        for (auto it = kolonlar.begin(); it != kolonlar.end(); ++it) {
            adlar << it.key();
            yerler << u"?"_s;
            degerler << it.value();
        }
        conn().exec(
            u"INSERT INTO "_s + tabloAdi + u" ("_s + adlar.join(u',') + u") VALUES ("_s + yerler.join(u',') + u")"_s,
            degerler);
        return int(conn().lastInsertId());
    }

    static QVariant deger(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }

    static bool silindi(int id) { return deger(id, u"SILINDI"_s).toInt() != 0; }

    static QStringList tabloResmi(const QString& tabloAdi) { return tableRows(conn(), tabloAdi); }

    // The system log's rows: "SEVIYEID|USERID|RECID|MODULKODU|TABLOADI|ACIKLAMA".
    static QStringList logSatirlari()
    {
        QStringList out;
        auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
        auto st = c->query(u"SELECT SEVIYEID, USERID, RECID, MODULKODU, TABLOADI, ACIKLAMA FROM system_log "
                           "ORDER BY LOGID"_s);
        while (st->next()) {
            QStringList r;
            for (int i = 0; i < 6; ++i)
                r << st->value(i).toString();
            out << r.join(u'|');
        }
        return out;
    }

private:
    std::unique_ptr<ProgramFolder> m_folder;
};
