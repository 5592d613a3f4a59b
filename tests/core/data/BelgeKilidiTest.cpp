// The database's own lock on an invoice or despatch note whose e-document send has an unknown
// outcome, or that is deleted: statements written straight through a connection to the file, past
// every check of the program, are refused with the forms' message and store nothing; what settling
// writes and a rewrite of the same values pass; an open document takes them all. And the SQL
// Server kind's triggers as text.
#include "core/data/BelgeKilidi.h"
#include "core/data/SchemaSource.h"
#include "core/posting/FonkKontrol.h"
#include "platform/db/DbError.h"
#include "support/CompanyDbSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Table names without the company prefix. The order matters: the SQL Server test matches trigger i
// with table i and takes the first two entries as the document headers.
const QStringList kTablolar
    = { u"FATURABASLIK"_s, u"IRSALIYEBASLIK"_s, u"CARIHAREKET"_s, u"STKHAR_EKVERGI"_s, u"IRSALIYE_GONDERI"_s };

// Acik is the comparison state, in which the same writes must succeed.
enum class Durum { Acik, Bilinmiyor, Silinmis };

// Gives each test a company database with a small set of linked rows, inserted while the documents
// are still open. The tests then lock invoice 1 and note 1 with durumVer and write to the rows
// around them.
class BelgeKilidi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Invoice 1 and note 1 take the state; invoice 2 and note 3 are open; note 2 is billed
        // into invoice 1. Invoice line 10 with its tax 20, note line 11 with its tax 21, line 12
        // of invoice 2, the note's shipment row 30.
        const QStringList satirlar = {
            u"INSERT INTO %1FATURABASLIK (FATURAID, HAREKETTURKODU, EVRAKNO, UNVAN, VERGINO, EFATURA_ETTN, "
            "PAYMENTMEANSUSE, CALC_NETTUTAR, TARIH) VALUES (1, 2, 'F1', 'Alıcı Ltd', '2222222222', "
            "'5f0c3a0e-8a41-4d7e-9d3b-2b7a1c9e4f10', 1, 236, 46000)"_s,
            u"INSERT INTO %1FATURABASLIK (FATURAID, HAREKETTURKODU, EVRAKNO, UNVAN) VALUES (2, 2, 'F2', 'Başka')"_s,
            u"INSERT INTO %1IRSALIYEBASLIK (IRSALIYEID, HAREKETTURKODU, EVRAKNO, UNVAN, VERGINO) "
            "VALUES (1, 300, 'I1', 'Alıcı Ltd', '2222222222')"_s,
            u"INSERT INTO %1IRSALIYEBASLIK (IRSALIYEID, HAREKETTURKODU, EVRAKNO, FATURALANDI, BAGLI_FATURAID) "
            "VALUES (2, 300, 'I2', 1, 1)"_s,
            u"INSERT INTO %1IRSALIYEBASLIK (IRSALIYEID, HAREKETTURKODU, EVRAKNO) VALUES (3, 300, 'I3')"_s,
            u"INSERT INTO %1CARIHAREKET (CARIHAREKETID, HAREKETTURKODU, FATURAID, STOKADI, MIKTAR, KDVDAHIL, "
            "CALC_TOPFIYAT_KDVDAHIL, TARIH) VALUES (10, 3, 1, 'Danışmanlık', 2, 1, 236, 46000)"_s,
            u"INSERT INTO %1CARIHAREKET (CARIHAREKETID, HAREKETTURKODU, IRSALIYEID, STOKADI, MIKTAR) "
            "VALUES (11, 3, 1, 'Vida', 5)"_s,
            u"INSERT INTO %1CARIHAREKET (CARIHAREKETID, HAREKETTURKODU, FATURAID, STOKADI, MIKTAR) "
            "VALUES (12, 3, 2, 'Somun', 1)"_s,
            u"INSERT INTO %1STKHAR_EKVERGI (VERGIHARID, BAGLI_FATURAID, BAGLI_HAREKETID, HAREKETTURKODU, VERGIKODU, "
            "VERGITUTARI) VALUES (20, 1, 10, 3, '4080', 5)"_s,
            u"INSERT INTO %1STKHAR_EKVERGI (VERGIHARID, BAGLI_HAREKETID, HAREKETTURKODU, VERGIKODU, VERGIORAN1) "
            "VALUES (21, 11, 3, '4080', 8)"_s,
            u"INSERT INTO %1IRSALIYE_GONDERI (IRS_GONDERI_ID, BAGLI_IRSALIYEID, KAYIT_TUR_ID, ROADTRANSPORT_PLAKA, "
            "ACTUALDESPATCHDATE) VALUES (30, 1, 0, '34 ABC 12', 46000.5)"_s,
        };
        for (const QString& s : satirlar)
            calistir(s);
    }

    // Puts the company prefix in place of each %1 and runs the statement directly on the
    // connection. A DbError goes on to the caller, which is what the tests look at.
    void calistir(const QString& sql) { m_db.conn().exec(sql.arg(kTestCompanyPrefix)); }

    // Puts invoice 1 and note 1 into the same state and leaves everything alone for Acik. It must
    // run after the rows are in place, because a locked document refuses new lines.
    void durumVer(Durum d)
    {
        const QString ata = d == Durum::Bilinmiyor ? u"EFTR_DURUM_CODE='SONUC-BILINMIYOR'"_s : u"SILINDI=1"_s;
        if (d == Durum::Acik)
            return;
        calistir(u"UPDATE %1FATURABASLIK SET "_s + ata + u" WHERE FATURAID=1"_s);
        calistir(u"UPDATE %1IRSALIYEBASLIK SET "_s + ata + u" WHERE IRSALIYEID=1"_s);
    }

    // A picture of the five tables as text, compared before and after a statement. A change to a
    // table outside kTablolar would not show up in it.
    QStringList resim()
    {
        QStringList r;
        for (const QString& t : kTablolar)
            r << tableRows(m_db.conn(), kTestCompanyPrefix + t);
        return r;
    }

    CompanyDb m_db;
};

// One write to be tried. ad names the case in a failure, and sql has %1 where the company prefix
// goes.
struct Yazim {
    const char* ad;
    const char16_t* sql;
    // Removing a deleted document's rows, or taking a row out of it, passes.
    bool silinmisteGecer = false;
};

// Every kind of write of what the two documents' e-documents carry.
const Yazim kYazimlar[] = {
    { "invoice header, a case-only change", u"UPDATE %1FATURABASLIK SET UNVAN='ALICI LTD' WHERE FATURAID=1" },
    { "invoice deleted or restored", u"UPDATE %1FATURABASLIK SET SILINDI=1-SILINDI WHERE FATURAID=1" },
    { "invoice new ETTN",
        u"UPDATE %1FATURABASLIK SET EFATURA_ETTN='0e4f1a2b-0000-4000-8000-000000000001' "
        "WHERE FATURAID=1" },
    { "invoice note", u"UPDATE %1FATURABASLIK SET EFATURA_NOTE='not' WHERE FATURAID=1" },
    { "invoice header removed", u"DELETE FROM %1FATURABASLIK WHERE FATURAID=1", true },
    { "invoice line changed", u"UPDATE %1CARIHAREKET SET MIKTAR=3 WHERE CARIHAREKETID=10" },
    { "invoice line added", u"INSERT INTO %1CARIHAREKET (HAREKETTURKODU, FATURAID, MIKTAR) VALUES (3, 1, 1)" },
    { "invoice line moved out", u"UPDATE %1CARIHAREKET SET FATURAID=2 WHERE CARIHAREKETID=10", true },
    { "a line moved into the invoice", u"UPDATE %1CARIHAREKET SET FATURAID=1 WHERE CARIHAREKETID=12" },
    { "invoice line removed", u"DELETE FROM %1CARIHAREKET WHERE CARIHAREKETID=10", true },
    { "invoice line's tax changed", u"UPDATE %1STKHAR_EKVERGI SET VERGITUTARI=7 WHERE VERGIHARID=20" },
    { "invoice line's tax added",
        u"INSERT INTO %1STKHAR_EKVERGI (BAGLI_FATURAID, BAGLI_HAREKETID, HAREKETTURKODU, "
        "VERGITUTARI) VALUES (1, 10, 3, 1)" },
    { "invoice line's tax removed", u"DELETE FROM %1STKHAR_EKVERGI WHERE VERGIHARID=20", true },
    { "despatch header changed", u"UPDATE %1IRSALIYEBASLIK SET VERGINO='1111111111' WHERE IRSALIYEID=1" },
    { "despatch note billed", u"UPDATE %1IRSALIYEBASLIK SET FATURALANDI=1, BAGLI_FATURAID=2 WHERE IRSALIYEID=1" },
    { "despatch header removed", u"DELETE FROM %1IRSALIYEBASLIK WHERE IRSALIYEID=1", true },
    { "despatch line changed", u"UPDATE %1CARIHAREKET SET STOKADI='Cıvata' WHERE CARIHAREKETID=11" },
    { "despatch line loaded into an invoice",
        u"UPDATE %1CARIHAREKET SET FATURALANDI=1, FATURAID=2 "
        "WHERE CARIHAREKETID=11" },
    { "despatch line added", u"INSERT INTO %1CARIHAREKET (HAREKETTURKODU, IRSALIYEID, MIKTAR) VALUES (3, 1, 1)" },
    { "despatch line's tax changed", u"UPDATE %1STKHAR_EKVERGI SET VERGIORAN1=18 WHERE VERGIHARID=21" },
    { "shipment row changed", u"UPDATE %1IRSALIYE_GONDERI SET ROADTRANSPORT_PLAKA='34 X 1' WHERE IRS_GONDERI_ID=30" },
    { "shipment row added", u"INSERT INTO %1IRSALIYE_GONDERI (BAGLI_IRSALIYEID, KAYIT_TUR_ID) VALUES (1, 0)" },
    { "shipment row removed", u"DELETE FROM %1IRSALIYE_GONDERI WHERE IRS_GONDERI_ID=30", true },
    { "a note billed into the invoice cut off",
        u"UPDATE %1IRSALIYEBASLIK SET FATURALANDI=0, BAGLI_FATURAID=0 WHERE IRSALIYEID=2", true },
    { "a note billed into the invoice",
        u"UPDATE %1IRSALIYEBASLIK SET FATURALANDI=1, BAGLI_FATURAID=1 "
        "WHERE IRSALIYEID=3" },
};

TEST_F(BelgeKilidi, EveryWriteOfALockedDocumentIsRefusedWithTheFormsMessageAndStoresNothing)
{
    // Each state with the message its refusals must carry. The empty text for Acik means that the
    // write has to be stored.
    const std::pair<Durum, QString> durumlar[] = { { Durum::Bilinmiyor, TfonkKontrol::kSonucuBilinmeyenBelge },
        { Durum::Silinmis, TfonkKontrol::kSilinmisBelge }, { Durum::Acik, QString() } };
    for (const auto& [durum, kilidi] : durumlar) {
        // The same statements run in each state. The one that sets SILINDI to 1-SILINDI deletes
        // the invoice while it is not deleted and restores it when it is, so one entry covers both
        // directions.
        for (const Yazim& y : kYazimlar) {
            const QString mesaj = durum == Durum::Silinmis && y.silinmisteGecer ? QString() : kilidi;
            SCOPED_TRACE(
                std::string(y.ad) + (durum == Durum::Acik ? " (open)" : " (" + kilidi.left(20).toStdString() + ")"));
            // It is never committed, so the state and the write are taken back at the end of each
            // pass. Otherwise a row removed by one case would be missing for the next.
            db::Transaction geriAl(m_db.conn());
            durumVer(durum);
            // Taken after the state is set, so that the change of state itself is not seen as a
            // difference.
            const QStringList once = resim();
            try {
                calistir(QString::fromUtf16(y.sql));
                // Reached only if the statement went through, which is right only where no message
                // is expected.
                EXPECT_TRUE(mesaj.isEmpty()) << "stored";
                // A statement whose WHERE matches no row raises no error either, so the tables
                // must really differ for the pass to mean anything.
                if (mesaj.isEmpty())
                    EXPECT_NE(resim(), once) << "the statement changes nothing: the case shows nothing";
            } catch (const db::DbError& e) {
                // For a write that should pass, mesaj is empty, so an unexpected database error
                // fails here and shows its message.
                EXPECT_EQ(e.message(), mesaj);
                // The error must also be marked as a refusal; the right text alone is not enough.
                EXPECT_TRUE(e.refused() || mesaj.isEmpty());
                EXPECT_EQ(resim(), once);
            }
        }
    }
}

TEST_F(BelgeKilidi, SettlingAndTheSameValuesWrittenAgainPass)
{
    // A write that must pass although the document is locked. Since a statement that matches no
    // row would pass too, kontrol asks the table whether the new value has arrived.
    struct Gecen {
        const char* ad;
        Durum durum;
        const char16_t* sql;
        const char16_t* kontrol; // a query that is 1 once the write is stored
    };
    // The lock compares values and not their spelling: MIKTAR 2 written as 2.0 and KDVDAHIL 1
    // written as -1 are no changes. Other columns really do change and are still let through, such
    // as the line's TARIH from 46000 to 46001, and the status columns and EVRAKNO when a send is
    // settled.
    const Gecen gecenler[] = {
        { "invoice settled", Durum::Bilinmiyor,
            u"UPDATE %1FATURABASLIK SET EFATURA_AKTIF=1, EFTR_DURUM_CODE='GONDERILDI', EFTR_DURUM_YAP='GONDERILDI', "
            "EFTR_DURUMACIKLAMA='elle', EVRAKNO='ABC2026000000001' WHERE FATURAID=1",
            u"SELECT EVRAKNO='ABC2026000000001' AND EFTR_DURUM_CODE='GONDERILDI' FROM %1FATURABASLIK WHERE "
            u"FATURAID=1" },
        { "despatch note settled", Durum::Bilinmiyor,
            u"UPDATE %1IRSALIYEBASLIK SET EFATURA_AKTIF=1, EFTR_DURUM_CODE='ALINMADI', EFTR_DURUM_YAP='RESEND', "
            "EVRAKNO='IRS2026000000001' WHERE IRSALIYEID=1",
            u"SELECT EVRAKNO='IRS2026000000001' FROM %1IRSALIYEBASLIK WHERE IRSALIYEID=1" },
        { "the totals chain on opening: the line's time rewritten, its values again", Durum::Bilinmiyor,
            u"UPDATE %1CARIHAREKET SET TARIH=46001, MIKTAR=2.0, KDVDAHIL=-1, CALC_TOPFIYAT_KDVDAHIL=236, "
            "STOKADI='Danışmanlık' WHERE CARIHAREKETID=10",
            u"SELECT TARIH=46001 FROM %1CARIHAREKET WHERE CARIHAREKETID=10" },
        { "the header's totals written again, Jet's True for 1", Durum::Bilinmiyor,
            u"UPDATE %1FATURABASLIK SET CALC_NETTUTAR=236.0, PAYMENTMEANSUSE=-1, CALC_ARATOPLAM=200 WHERE FATURAID=1",
            u"SELECT CALC_ARATOPLAM=200 FROM %1FATURABASLIK WHERE FATURAID=1" },
        { "a deleted invoice's line follows it into deletion", Durum::Silinmis,
            u"UPDATE %1CARIHAREKET SET SILINDI=1 WHERE CARIHAREKETID=10",
            u"SELECT SILINDI FROM %1CARIHAREKET WHERE CARIHAREKETID=10" },
    };
    for (const Gecen& g : gecenler) {
        SCOPED_TRACE(g.ad);
        // As above, the rollback at the end of the pass gives the next case an unlocked document
        // and the rows of SetUp.
        db::Transaction geriAl(m_db.conn());
        durumVer(g.durum);
        EXPECT_NO_THROW(calistir(QString::fromUtf16(g.sql)));
        auto st = m_db.conn().query(QString::fromUtf16(g.kontrol).arg(kTestCompanyPrefix));
        ASSERT_TRUE(st->next());
        // A kontrol query gives a truth value; 0 and null both read as 0 here and fail.
        EXPECT_EQ(st->value(0).toInt(), 1);
    }
}

// Builds the map of column types that the trigger builder takes, from the schema files in the
// source tree. Table names get the prefix onEk, and both table and column names are upper-cased,
// so lookups and removals must use upper-case keys.
QHash<QString, QHash<QString, QString>> sutunlar(const QString& onEk)
{
    QHash<QString, QHash<QString, QString>> r;
    // VarChar(Max) columns are handed on as NText, the type that an after-trigger cannot read.
    // This lets the test see that the builder leaves such columns out.
    for (const SchemaTable& t : readSchemaFolder(QStringLiteral(ZELVO_SOURCE_DIR "/resources/schema")))
        for (const SchemaColumn& c : t.columns)
            r[db::asciiUpper(onEk + t.name)].insert(db::asciiUpper(c.name),
                c.type.compare(u"VarChar(Max)"_s, Qt::CaseInsensitive) == 0 ? u"NText"_s : c.type);
    return r;
}

TEST(BelgeKilidiSqlServer, OneTriggerPerTableAfterEveryWriteWithBothMessages)
{
    const auto tetikleyiciler = fnk_BelgeKilidiTetikleyicileri(u"VQ_1_1_"_s, true, sutunlar(u"VQ_1_1_"_s));
    // The loop below uses one index for both lists, so their sizes must match before it starts.
    ASSERT_EQ(tetikleyiciler.size(), kTablolar.size());
    // Holds the message for an unknown outcome in the form it has within the trigger text. It
    // stands there inside an N'...' literal, where an apostrophe has to be doubled.
    QString ettn = TfonkKontrol::kSonucuBilinmeyenBelge;
    ettn.replace(u"'"_s, u"''"_s);
    for (int i = 0; i < kTablolar.size(); ++i) {
        const auto& t = tetikleyiciler[i];
        SCOPED_TRACE(t.ad.toStdString());
        EXPECT_EQ(t.tablo, u"VQ_1_1_"_s + kTablolar[i]);
        // One trigger handles insert, update and delete together, so each table needs just one.
        EXPECT_TRUE(t.metin.startsWith(
            u"CREATE TRIGGER ["_s + t.ad + u"] ON ["_s + t.tablo + u"] AFTER INSERT, UPDATE, DELETE AS"_s));
        EXPECT_TRUE(t.metin.contains(u"THROW 50000, N'ZELVO-RED:"_s + TfonkKontrol::kSilinmisBelge + u"', 1;"_s));
        EXPECT_TRUE(t.metin.contains(u"THROW 50000, N'ZELVO-RED:"_s + ettn + u"', 1;"_s));
        // Text columns compare by their bytes: a case-only change is a change.
        EXPECT_EQ(t.metin.contains(u"CAST(d.[VERGINO] AS VARBINARY(MAX))"_s), i < 2);
        // An after-trigger cannot read an ntext column of the written rows.
        EXPECT_FALSE(t.metin.contains(u"EFATURA_NOTE"_s));
        // ifnull is a SQLite function that SQL Server does not know, so its appearance would mean
        // that text for the wrong database kind was built.
        EXPECT_FALSE(t.metin.contains(u"ifnull"_s));
    }
    // Where the company's tables are not all there, nothing.
    auto eksik = sutunlar(u"VQ_1_1_"_s);
    // One absent table out of the five is enough: the result is then empty, and not a set of
    // triggers for the four that remain.
    eksik.remove(u"VQ_1_1_IRSALIYE_GONDERI"_s);
    EXPECT_TRUE(fnk_BelgeKilidiTetikleyicileri(u"VQ_1_1_"_s, true, eksik).isEmpty());
    // The empty result does not depend on the second argument.
    EXPECT_TRUE(fnk_BelgeKilidiTetikleyicileri(u"VQ_1_1_"_s, false, eksik).isEmpty());
}

} // namespace
