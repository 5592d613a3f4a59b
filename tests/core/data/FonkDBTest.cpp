// The SQL layer on the shared connection: opening, running, reloading, errors through the
// error window, settings rows, generated select lists and record copies.
#include "core/Cipher.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqliteDdl.h"
#include "core/ui/Dialogs.h"
#include "platform/db/MemDataset.h"
#include "support/ProgramFolderSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the TFonkDB calls against a small account table and a settings table that SetUp creates on
// DBConnInfo.AdoConn, the global connection those calls use too. SetUp writes with plain exec, so
// a fault in the layer under test cannot spoil the data it is tested on. The tests then open
// datasets or run statements through TFonkDB and check the rows, the dataset state or the texts
// shown in dialogs. Many expected values rest on the twelve accounts having CARIID 1 to 12 in
// insertion order.
class FonkDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = *DBConnInfo.AdoConn;
        c.exec(sqliteCreateTable(u"vq_1_1_CHKART"_s, u"ZRKID"_s,
                                 {{u"CARIID"_s, u"ID"_s, {}},
                                  {u"CHKODUTXT"_s, u"NVARCHAR(50)"_s, {}},
                                  {u"UNVAN"_s, u"NVARCHAR(100)"_s, {}},
                                  {u"SEHIR1"_s, u"NVARCHAR(50)"_s, {}},
                                  {u"SILINDI"_s, u"BIT"_s, u"0"_s}}));
        // The settings table stays empty, so the first load of a setting has to create its row.
        c.exec(sqliteCreateTable(u"VQ_ZELVO_AYAR"_s, u"ZRKID"_s,
                                 {{u"AYARID"_s, u"ID"_s, {}},
                                  {u"AYARKODU"_s, u"NVARCHAR(225)"_s, {}},
                                  {u"DEGERTXT"_s, u"NTEXT"_s, {}},
                                  {u"SIFRELI"_s, u"BIT"_s, u"0"_s}}));
        for (int i = 1; i <= 12; ++i)
            c.exec(u"INSERT INTO vq_1_1_CHKART (CHKODUTXT, UNVAN, SEHIR1) VALUES (?,?,?)"_s,
                   {u"C%1"_s.arg(i), u"Cari %1"_s.arg(i), u"İZMİR"_s});
    }
    // As a member, the folder is constructed before SetUp runs and destroyed after the test body,
    // so it outlives every dataset a test declares.
    ProgramFolder folder;
};

} // namespace

TEST_F(FonkDBTest, OpensTranslatedTextOnTheSharedConnection)
{
    db::Dataset q;
    // One statement mixes several things to translate: TOP, the #False constant and a
    // double-quoted text. The lower-case izmir must also find the stored İZMİR, which a plain
    // ASCII case comparison would not do.
    q.setSql(u"Select Top 5 * From "_s + AktifTabloOnEki + u"CHKART Where SILINDI=#False and SEHIR1=\"izmir\""_s);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(q));
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.sql().size(), 1);
    // The dataset keeps the text after the first translation only: the constant and the quotes
    // have changed, but TOP is still there. SQLite has no TOP, so the limit of 5 out of 12 rows is
    // applied further down.
    EXPECT_EQ(q.sqlText(), u"Select Top 5 * From vq_1_1_CHKART Where SILINDI=False and SEHIR1='izmir'"_s);
}

TEST_F(FonkDBTest, ErrorsGoToTheErrorWindowAndReturnFailure)
{
    // The script has to exist before the failing calls, as it collects the texts they would show.
    // The calls report failure by their return value and do not throw, so three failures give
    // exactly three texts.
    Dialogs::ScriptedAnswers script;
    db::Dataset q;
    q.setSql(u"Select * From YOK_TABLO"_s);
    EXPECT_FALSE(TFonkDB::fnk_tblOPEN(q));
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"UPDATE YOK_TABLO SET A=1"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(TFonkDB::fnk_ExecSQLx(u"DELETE FROM YOK_TABLO"_s));
    const QStringList texts = script.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(u"HATA : \n"_s));
    EXPECT_TRUE(texts[0].endsWith(u"\nSelect * From YOK_TABLO"_s));
    EXPECT_TRUE(texts[1].contains(u"\n------ o ------\nUPDATE YOK_TABLO SET A=1"_s));
}

TEST_F(FonkDBTest, ExecReturnsRowsAndChangesWithBoundValues)
{
    // The apostrophe would end a quoted SQL text early; as a bound value it needs no doubling and
    // must come back unchanged.
    const QString title = u"Ayşe'nin Mağazası"_s;
    const SqlSonuc u = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki + u"CHKART SET UNVAN=? WHERE CARIID=?"_s,
                                             {title, 3});
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(u.rowsAffected, 1);
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=3"_s);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.value(0, u"unvan"_s).toString(), title);
    TFonkDB::fnk_ExecSQLf(u"INSERT INTO "_s + AktifTabloOnEki + u"CHKART (UNVAN) VALUES (\"yeni\")"_s);
    // Twelve accounts came from SetUp, so the insert just made has key 13.
    EXPECT_EQ(TFonkDB::fnk_sqlKimlik(), 13);
}

TEST_F(FonkDBTest, ReloadLandsOnTheExactId)
{
    db::Dataset q;
    // Descending order puts 12, 11 and 10 ahead of 1, so a search that accepted a partial match
    // would stop at 12. The exact id is on the last row.
    q.setSql(u"Select * From "_s + AktifTabloOnEki + u"CHKART ORDER BY CARIID DESC"_s);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(q));
    TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + AktifTabloOnEki + u"CHKART SET UNVAN=\"değişti\" WHERE CARIID=1"_s);
    TFonkDB::fnk_ReLoad_id(q, u"cariid"_s, 1);
    EXPECT_EQ(q.fieldByName(u"CARIID"_s)->asInteger(), 1);
    EXPECT_EQ(q.fieldByName(u"UNVAN"_s)->asString(), u"değişti"_s);
    // A dataset that was never opened, holding a query that could not run, must be tolerated by
    // the reload without an exception.
    db::Dataset closed;
    closed.setSql(u"Select * From nowhere"_s);
    EXPECT_NO_THROW(TFonkDB::fnk_ReLoad_id(closed, u"ID"_s, 1));
}

// A list kept open (a single-instance window's) while the program reconnects: its reload and its
// next open read the connection open now, never the closed one.
TEST_F(FonkDBTest, AListLeftOpenAcrossAReconnectReadsTheNewConnection)
{
    // The two datasets take the two ways back to current data: liste is reloaded in place, while
    // tekrar is opened a second time.
    db::Dataset liste, tekrar;
    for (db::Dataset* d : { &liste, &tekrar }) {
        d->setSql(u"Select * From "_s + AktifTabloOnEki + u"CHKART ORDER BY CARIID"_s);
        ASSERT_TRUE(TFonkDB::fnk_tblOPEN(*d));
    }
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + AktifTabloOnEki + u"CHKART SET UNVAN='yeni bağlantı' WHERE CARIID=2"_s);

    Dialogs::ScriptedAnswers script;
    TFonkDB::fnk_ReLoad_id(liste, u"CARIID"_s, 2);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(tekrar));
    // Errors of these calls go to the error window and are not thrown, so an empty list of texts
    // is what shows that neither call failed.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    for (db::Dataset* d : { &liste, &tekrar }) {
        EXPECT_EQ(d->connection(), DBConnInfo.AdoConn);
        ASSERT_TRUE(d->locate(u"CARIID"_s, 2));
        EXPECT_EQ(d->fieldByName(u"UNVAN"_s)->asString(), u"yeni bağlantı"_s);
    }
}

TEST_F(FonkDBTest, EachQuerySelfIsItsOwn)
{
    auto outer = TFonkDB::fnk_QuerySelf(u"Select * From "_s + AktifTabloOnEki + u"CHKART"_s);
    // Moves the outer query to its second row. If the inner call reused the same dataset, the
    // outer one would afterwards hold 1 record instead of 12 and have lost its place on CARIID 2.
    outer->next();
    auto inner = TFonkDB::fnk_QuerySelf(u"Select * From "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=?"_s, {7});
    EXPECT_EQ(inner->recordCount(), 1);
    ASSERT_TRUE(outer->active());
    EXPECT_EQ(outer->recordCount(), 12);
    EXPECT_EQ(outer->fieldByName(u"CARIID"_s)->asInteger(), 2);
}

TEST_F(FonkDBTest, LocalSettingsRowIsCreatedWithDefaultAndEnciphered)
{
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_YEREL(u"SunucuSifre"_s, u"ilk değer"_s, u"YUKLE"_s, true).toString(),
              u"ilk değer"_s);
    // The row now exists, so the different default is ignored and the stored value wins.
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_YEREL(u"SunucuSifre"_s, u"başka"_s, u"YUKLE"_s, true).toString(), u"ilk değer"_s);
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_YEREL(u"SunucuSifre"_s, u"yeni'değer"_s, u"KAYDET"_s, true).toString(), QString());
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_YEREL(u"SunucuSifre"_s, {}, u"YUKLE"_s, true).toString(), u"yeni'değer"_s);
    // A separate connection reads the raw row, past the deciphering that a load does. The stored
    // text must equal the enciphered value, and the count of 1 shows that saving changed the row
    // instead of adding another.
    auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    auto st = c->query(u"SELECT DegerTXT, Sifreli, COUNT(*) FROM zelvo_ayar_yerel WHERE AyarKodu='SunucuSifre'"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), fnk_Sifrele(u"yeni'değer"_s));
    EXPECT_EQ(st->value(1).toInt(), 1);
    EXPECT_EQ(st->value(2).toInt(), 1);
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_YEREL(u"SunucuSifre"_s, {}, u"BAŞKA"_s, true).toString(), QString());
}

TEST_F(FonkDBTest, SharedSettingsRowLivesInTheMainDatabase)
{
    // The default goes in as a number but is compared as text, the form in which DEGERTXT keeps
    // it.
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_GENEL(u"TabloRenk"_s, 5, u"YUKLE"_s, false).toString(), u"5"_s);
    TFonkDB::fnk_AyarZelvo_GENEL(u"TabloRenk"_s, 9, u"KAYDET"_s, false);
    EXPECT_EQ(TFonkDB::fnk_AyarZelvo_GENEL(u"TabloRenk"_s, 5, u"YUKLE"_s, false).toString(), u"9"_s);
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT COUNT(*) AS N FROM VQ_ZELVO_AYAR"_s);
    EXPECT_EQ(r.value(0, u"N"_s).toInt(), 1);
}

TEST_F(FonkDBTest, SelectListFromDeclaredFields)
{
    db::MemDataset q;
    for (const char16_t* n : {u"a", u"B", u"C"})
        q.addField(QString::fromUtf16(n), db::FieldType::String);
    EXPECT_EQ(fnk_SQLAlanListesi(q, u"tblMAIN"_s), u"tblMAIN.[A],tblMAIN.[B],tblMAIN.[C]"_s);
    EXPECT_EQ(fnk_SQLAlanListesi(q, {}), u"[A],[B],[C]"_s);

    db::MemDataset wide;
    for (int i = 1; i <= 8; ++i)
        wide.addField(u"F%1"_s.arg(i), db::FieldType::Integer);
    // A line break follows the seventh field, so the eighth starts a new line; the comma stays
    // before the break.
    EXPECT_EQ(fnk_SQLAlanListesi(wide, u"t"_s), u"t.[F1],t.[F2],t.[F3],t.[F4],t.[F5],t.[F6],t.[F7],\r\nt.[F8]"_s);

    db::MemDataset skipped;
    skipped.addField(u"A"_s, db::FieldType::String);
    // Two kinds of field are left out of the list: one tagged 1, as here, and a calculated one, as
    // below.
    skipped.addField(u"JNCr_UNVAN"_s, db::FieldType::String)->setTag(1);
    skipped.addField(u"HESAP"_s, db::FieldType::Float, 0, db::FieldKind::Calculated);
    // A skipped last field leaves no dangling comma.
    EXPECT_EQ(fnk_SQLAlanListesi(skipped, u"t"_s), u"t.[A]"_s);
}

TEST_F(FonkDBTest, AccountRowToCardSummaryAndRecordCopy)
{
    db::Dataset q;
    q.setSql(u"Select * From "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=4"_s);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(q));
    const tfCariInfo c = TFonkDB::fnkCari_TO_tfCariInfo(q);
    EXPECT_EQ(c.ck_CariID, 4);
    EXPECT_EQ(c.ck_CariKodu, u"C4"_s);
    EXPECT_EQ(c.ck_Sehir, u"İZMİR"_s);
    // The table has no telephone column at all, and the summary leaves that member empty instead
    // of failing. A query without rows likewise gives a summary with id 0.
    EXPECT_TRUE(c.ck_Tel.isEmpty());
    db::Dataset empty;
    empty.setSql(u"Select * From "_s + AktifTabloOnEki + u"CHKART WHERE CARIID=-1"_s);
    ASSERT_TRUE(TFonkDB::fnk_tblOPEN(empty));
    EXPECT_EQ(TFonkDB::fnkCari_TO_tfCariInfo(empty).ck_CariID, 0);

    db::MemDataset target;
    target.addField(u"CARIID"_s, db::FieldType::AutoInc);
    target.addField(u"UNVAN"_s, db::FieldType::String);
    target.addField(u"SEHIR1"_s, db::FieldType::String)->setReadOnly(true);
    target.createDataSet();
    // The copy writes into the row opened here. Fields are matched by name, and the auto-increment
    // key and the read-only city stay null, so only UNVAN is carried over.
    target.append();
    TFonkDB::fnk_TabloAktarDS(q, target);
    EXPECT_TRUE(target.fieldByName(u"CARIID"_s)->isNull());
    EXPECT_EQ(target.fieldByName(u"UNVAN"_s)->asString(), u"Cari 4"_s);
    EXPECT_TRUE(target.fieldByName(u"SEHIR1"_s)->isNull());
}
