#pragma once
// A company database opened as the program's shared connection, with a logged-in user (id 7),
// and helpers to write journal rows and read them back.
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/BackgroundRead.h"
#include "platform/db/Connection.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

// Readable failure output for texts and lists of texts.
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

// Closing a screen over a typed row, by the answer to "Değişiklikler kaydedilsin mi?": whether its
// tab goes and how many journal rows are stored afterwards.
struct TKapanisDurumu {
    const char* ad;
    int cevap;
    bool kapanir;
    int satir;
};
inline constexpr TKapanisDurumu kKapanisDurumlari[] = {
    { "İptal keeps the tab and the row", Dialogs::mrCancel, false, 0 },
    { "Hayır drops the row", Dialogs::mrNo, true, 0 },
    { "Evet saves it", Dialogs::mrYes, true, 1 },
};

class CariDbTest : public ::testing::Test {
protected:
    static constexpr int kKullaniciId = 7;

    void SetUp() override
    {
        // Tests set the company currency as they need it: it is put back after each.
        m_sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
        // So are the core's hooks that registering a subsystem's screens installs (the stock
        // limit's watch, the list refreshes), and the settings a test or a screen's opening read.
        m_kancalar = TfonkKontrol::kancalar();
        m_ayarlar = Ayarlar();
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
        // A read still running on a worker ends before its database goes.
        db::waitForBackgroundReads();
        QCoreApplication::processEvents();
        frmData().AktifSirket.close();
        frmData().AKtifUser.close();
        m_folder.reset();
        ProgramInfo.paraBirimInfo.ParaBirimID = m_sirketParaBirimi;
        TfonkKontrol::kancalar() = m_kancalar;
        Ayarlar() = m_ayarlar;
    }

    static db::Connection& conn() { return *frmData().Bagla_AdoMainConnect(); }

    // Waits for the reads running on workers, then lets their results arrive.
    static void arkaPlaniBekle()
    {
        ASSERT_TRUE(db::waitForBackgroundReads(20000));
        QCoreApplication::processEvents();
    }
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

    // Fault injection: counted from now over the given tables together, the writes (inserts and
    // updates, and deleted rows when `silmeler`) before the n-th succeed and the n-th and every
    // later one fail with an SQL error (a failed statement's count is undone with it), until
    // yazmaHatasiKaldir().
    static void yazmaHatasiKur(int n, const QStringList& tablolar, bool silmeler = false)
    {
        QStringList olaylar { u"INSERT"_s, u"UPDATE"_s };
        if (silmeler)
            olaylar << u"DELETE"_s;
        yazmaHatasiKaldir();
        conn().exec(u"CREATE TABLE zz_yazma (n INTEGER)"_s);
        conn().exec(u"INSERT INTO zz_yazma VALUES (0)"_s);
        int i = 0;
        for (const QString& t : tablolar)
            for (const QString& olay : olaylar)
                conn().exec(u"CREATE TRIGGER zz_yazma_"_s + QString::number(i++) + u" BEFORE "_s + olay + u" ON "_s + t
                    + u" BEGIN UPDATE zz_yazma SET n = n + 1; SELECT RAISE(ABORT, 'yazma hatası') WHERE "
                      "(SELECT n FROM zz_yazma) >= "_s
                    + QString::number(n) + u"; END"_s);
    }
    static void yazmaHatasiKaldir()
    {
        auto st = conn().query(u"SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE 'zz_yazma_%'"_s);
        QStringList adlar;
        while (st->next())
            adlar << st->value(0).toString();
        st.reset();
        for (const QString& ad : adlar)
            conn().exec(u"DROP TRIGGER "_s + ad);
        conn().exec(u"DROP TABLE IF EXISTS zz_yazma"_s);
    }
    // The logged-in company's row the templates print in their heading.
    static void ornekSirketAc()
    {
        frmData().AktifSirket.close();
        frmData().AktifSirket.setSql(
            u"Select 'Örnek Gıda Ticaret Ltd. Şti.' as SIRKETADI, 'Atatürk Cad. 12' as ADRES1, "
            "'Konak' as ILCE1, 'İzmir' as SEHIR1, '0232 111 22 33' as TEL1, "
            "'Konak' as VERGIDAIRESI, '1234567890' as VERGINO, '' as RESIMURL1 "_s);
        frmData().AktifSirket.open();
    }

    static bool butunlukTamam()
    {
        auto st = conn().query(u"PRAGMA integrity_check"_s);
        return st->next() && st->value(0).toString() == u"ok"_s;
    }

    // Runs `is` with the n-th write (insert or update) failing and every later one, for n = 1, 2
    // ... (below `sinir`) until it succeeds: each failed run leaves `resim` as it was and the file
    // whole, and shows `mesaj`. The number of runs that failed.
    template <typename Is, typename Resim>
    static int yazmaHatalariyla(const Is& is, const Resim& resim, const QString& mesaj, int sinir = 10)
    {
        for (int n = 1;; ++n) {
            if (n >= sinir) {
                ADD_FAILURE() << "never succeeded";
                return n;
            }
            const QStringList once = resim();
            int sayac = 0;
            conn().setExecuteHook([n, &sayac](db::Connection::Phase p, const QString& sql) {
                const QString s = sql.trimmed().left(6).toUpper();
                if (p == db::Connection::Phase::WillExecute && (s == u"INSERT"_s || s == u"UPDATE"_s) && ++sayac >= n)
                    throw db::DbError(u"disk dolu"_s, sql);
            });
            Dialogs::ScriptedAnswers cevaplar;
            const bool tamam = is();
            conn().setExecuteHook({});
            if (tamam)
                return n - 1;
            EXPECT_EQ(resim(), once) << n;
            EXPECT_TRUE(butunlukTamam()) << n;
            EXPECT_TRUE(cevaplar.texts().contains(mesaj)) << n;
        }
    }

private:
    std::unique_ptr<ProgramFolder> m_folder;
    QString m_sirketParaBirimi;
    TfonkKontrol::Kancalar m_kancalar;
    TProgramAyarlari m_ayarlar;
};
