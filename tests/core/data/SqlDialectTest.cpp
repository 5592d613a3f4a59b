/*
 * Checks how SQL written in the program's mixed notation becomes text for Access or SQL Server,
 * and how values are written into it. The Access text takes a second step through adaptJetToSqlite
 * before the embedded engine runs it, so several tests compare results from an in-memory database
 * as well as strings. Literals are built before the translation and must pass through it
 * unchanged. The translation is also compared with a plain replacement chain on whole statements.
 * The remaining tests pin the text builders, join lists, cleaners and journal texts.
 */
#include "core/data/SqlDialect.h"

#include "platform/db/JetAdapter.h"
#include "support/MemorySqlite.h"
#include "support/QStringPrinter.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The dialect names are compared exactly: the same name in small letters leaves a statement
// untranslated, as the SQL Server test shows.
const QString kMsDialect = u"msSQL"_s;
const QString kAccDialect = u"Access"_s;

struct TranslateCase {
    QString in;
    QString out;
};

// Compares the whole output, blanks included. The dialect and the input are printed on failure
// because the cases share one line of code.
void expectTranslations(const QString& dbType, std::initializer_list<TranslateCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(fnk_SQL_Suz(c.in, dbType), c.out) << dbType.toStdString() << ": " << c.in.toStdString();
}

// The replacement chains applied blindly to the whole text. On texts without
// string literals and without the forms the token rules deliberately differ
// on, the translation must give exactly this.
QString plainChain(QString s, const QString& dbType)
{
    if (dbType == u"msSQL") {
        // The forms with # go before the bare words. If False were replaced first, #False would
        // end as #0.
        s.replace(u"#False"_s, u"0"_s).replace(u"#True"_s, u"1"_s).replace(u"#CASE_WHEN"_s, u"CASE WHEN"_s);
        s.replace(u"#THEN"_s, u"THEN"_s).replace(u"#ELSE"_s, u"ELSE"_s).replace(u"#END"_s, u"END"_s);
        s.replace(u"#CStr("_s, u"CONVERT(VARCHAR(250),"_s).replace(u"#FLOAT"_s, u"(0.1-0.1)"_s);
        // The date parts are searched with their double quotes, so they must be replaced before
        // the last step of this branch turns those quotes into single ones.
        s.replace(u"DateDiff(\"d\","_s, u"DateDiff(day,"_s).replace(u"DateAdd(\"d\","_s, u"DateAdd(day,"_s);
        s.replace(u"DATEPART(\"m\","_s, u"DATEPART(month,"_s).replace(u"DATEPART(\"yyyy\","_s, u"DATEPART(year,"_s);
        s.replace(u"False"_s, u"0"_s).replace(u"True"_s, u"1"_s).replace(u'"', u'\'');
    } else {
        s.replace(u"#False"_s, u"False"_s).replace(u"#True"_s, u"True"_s).replace(u"#CASE_WHEN"_s, u"IIF ("_s);
        s.replace(u"#THEN"_s, u" , "_s).replace(u"#ELSE"_s, u" , "_s).replace(u"#END"_s, u")"_s);
        s.replace(u"#FLOAT"_s, u"(0.1-0.1)"_s).replace(u"#CStr("_s, u"CStr("_s).replace(u"GETDATE()"_s, u"NOW()"_s);
        // The quotes are changed before the 'or' texts are removed, so a double-quoted "or" goes
        // as well.
        s.replace(u'"', u'\'').replace(u"CASE WHEN "_s, u"IIF ("_s).replace(u" THEN "_s, u" , "_s);
        // The chain closes an IIF only where END follows a 0 and one blank. ELSE 10 END would come
        // out as 10.0) and ELSE B END would keep its END, which is where the token rules differ on
        // purpose.
        s.replace(u" ELSE "_s, u" , "_s).replace(u"0 END"_s, u"0.0)"_s);
        s.replace(u"'or'"_s, QString()).replace(u"'OR'"_s, QString());
    }
    return s;
}

} // namespace

// In the Access form a CASE WHEN opens an IIF, THEN and ELSE become commas and END the closing
// parenthesis. A plain 0 followed by one blank and END turns into 0.0, while 0.00 keeps its digits
// and a 0 before two blanks stays as it is.
TEST(SqlDialect, AccessTranslation)
{
    // Double-quoted text becomes a single-quoted literal: an apostrophe inside is doubled and a
    // doubled double quote shrinks to one. Words inside literals, brackets and comments are left
    // alone, but a literal that consists only of or or OR is dropped.
    expectTranslations(kAccDialect,
        {
            // The documented cases; blanks around a macro stay beside its own.
            { u"#CASE_WHEN X>0#THEN 1#ELSE 0#END"_s, u"IIF ( X>0 ,  1 ,  0)"_s },
            { u"CASE WHEN X>0 THEN Y ELSE 0 END"_s, u"IIF (X>0 , Y , 0.0)"_s },
            { u"AKTIF=True and SILINDI=#False"_s, u"AKTIF=True and SILINDI=False"_s },
            { u"SILINDI<>#True AND #FLOAT AS S, #CStr(X), GETDATE()"_s,
                u"SILINDI<>True AND (0.1-0.1) AS S, CStr(X), NOW()"_s },
            { u"DateDiff(\"d\",A,B) AND DATEPART(\"m\",T)"_s, u"DateDiff('d',A,B) AND DATEPART('m',T)"_s },
            // The zero before END: any zero number, one blank, the word END.
            { u"CASE WHEN A THEN B ELSE 0.00 END"_s, u"IIF (A , B , 0.00)"_s },
            { u"CASE WHEN A THEN B ELSE 0  END"_s, u"IIF (A , B , 0  )"_s },
            { u"CASE WHEN A THEN B ELSE 0 ENDX"_s, u"IIF (A , B , 0 ENDX"_s },
            // The replaced blank belongs to its match, as in one replace-all pass.
            { u"CASE WHEN  X THEN THEN Y"_s, u"IIF ( X , THEN Y"_s },
            { u"(CASE WHEN SUM(A)<>0 THEN (  SUM(B) )  ELSE 0.0 END )"_s,
                u"(IIF (SUM(A)<>0 , (  SUM(B) )  , 0.0) )"_s },
            // THEN, ELSE and END belong to a CASE WHEN; SQLite's own CASE X WHEN stays.
            { u"CASE X WHEN 1 THEN 2 ELSE 0 END, Y ELSE 0 END"_s, u"CASE X WHEN 1 THEN 2 ELSE 0 END, Y ELSE 0 END"_s },
            // Whole words, exact case, outside literals, identifiers and comments.
            { u"XCASE WHEN A XTHEN B ELSEX C"_s, u"XCASE WHEN A XTHEN B ELSEX C"_s },
            { u"Case When A Then B Else 0 End"_s, u"Case When A Then B Else 0 End"_s },
            { u"SELECT [ THEN ] FROM T /* CASE WHEN X THEN Y */"_s,
                u"SELECT [ THEN ] FROM T /* CASE WHEN X THEN Y */"_s },
            { u"UNVAN=\"True CASE WHEN X THEN 'or' ELSE 0 END #True\""_s,
                u"UNVAN='True CASE WHEN X THEN ''or'' ELSE 0 END #True'"_s },
            // Only whole 'or' / 'OR' literals are dropped.
            { u"A='x' 'or' B \"OR\" C"_s, u"A='x'  B  C"_s },
            { u"A='Or' OR B='or''s' OR C='for'"_s, u"A='Or' OR B='or''s' OR C='for'"_s },
            { u"A=\"it's\" AND B=\"say \"\"hi\"\"\""_s, u"A='it''s' AND B='say \"hi\"'"_s },
        });
}

// Whatever value follows ELSE, the Access form of a CASE WHEN is an IIF that
// runs and gives the CASE's value.
TEST(SqlDialect, AccessCaseBecomesARunnableIif)
{
    // Each case gives the exact Access text and the value for both rows of the table below, where
    // B is 5 and X0 is 7. So (B+X0)*2 must give 24 for the row with A=0. The product with SQLite's
    // own CASE gives 5*2=10 and 10*2=20, which shows that the first END closed the IIF and the
    // second stayed with its CASE.
    const struct {
        QString sql;
        QString access;
        // An empty QVariant is the NULL of a CASE without ELSE, for which the translation writes
        // NULL as third argument. A second WHEN becomes a nested IIF, so its END must close two
        // parentheses.
        QVariant whenTrue, whenFalse; // A=1, A=0
    } cases[] = {
        {u"CASE WHEN A=1 THEN B ELSE 10 END"_s, u"IIF (A=1 , B , 10)"_s, 5, 10},
        {u"CASE WHEN A=1 THEN B ELSE 1.5 END"_s, u"IIF (A=1 , B , 1.5)"_s, 5, 1.5},
        {u"CASE WHEN A=1 THEN B ELSE 0 END"_s, u"IIF (A=1 , B , 0.0)"_s, 5, 0.0},
        {u"CASE WHEN A=1 THEN B ELSE X0 END"_s, u"IIF (A=1 , B , X0)"_s, 5, 7},
        {u"CASE WHEN A=1 THEN B ELSE 'yok' END"_s, u"IIF (A=1 , B , 'yok')"_s, 5, u"yok"_s},
        {u"CASE WHEN A=1 THEN B ELSE \"yok\" END"_s, u"IIF (A=1 , B , 'yok')"_s, 5, u"yok"_s},
        {u"CASE WHEN A=1 THEN B ELSE (B+X0)*2 END"_s, u"IIF (A=1 , B , (B+X0)*2)"_s, 5, 24},
        {u"CASE WHEN A=1 THEN B ELSE -B END"_s, u"IIF (A=1 , B , -B)"_s, 5, -5},
        {u"CASE WHEN A=1 THEN 1 ELSE CASE WHEN B>4 THEN 2 ELSE 3 END END"_s,
         u"IIF (A=1 , 1 , IIF (B>4 , 2 , 3))"_s, 1, 2},
        {u"CASE WHEN A=1 THEN CASE WHEN B>9 THEN 2 ELSE 3 END ELSE 4 END"_s,
         u"IIF (A=1 , IIF (B>9 , 2 , 3) , 4)"_s, 3, 4},
        {u"CASE WHEN A=1 THEN 1 WHEN B=5 THEN 2 ELSE 3 END"_s, u"IIF (A=1 , 1 , IIF (B=5 , 2 , 3))"_s, 1, 2},
        {u"CASE WHEN A=1 THEN B END"_s, u"IIF (A=1 , B , NULL)"_s, 5, QVariant()},
        {u"CASE\r\nWHEN A=1\r\nTHEN B\r\nELSE 10\r\nEND"_s, u"IIF (A=1\r\n, B\r\n, 10\r\n)"_s, 5, 10},
        {u"ABS(CASE WHEN A=1 THEN (B) ELSE (ABS(X0)) END)"_s, u"ABS(IIF (A=1 , (B) , (ABS(X0))))"_s, 5, 7},
        // The parenthesis of #CStr( counts like any other.
        {u"CASE WHEN A=1 THEN #CStr(B) ELSE 'x' END"_s, u"IIF (A=1 , CStr(B) , 'x')"_s, QVariant(), u"x"_s},
        // SQLite's own CASE inside keeps its WHEN, THEN, ELSE and END.
        {u"CASE WHEN A=1 THEN CASE B WHEN 5 THEN 'x' END ELSE 'y' END"_s,
         u"IIF (A=1 , CASE B WHEN 5 THEN 'x' END , 'y')"_s, u"x"_s, u"y"_s},
        {u"CASE WHEN A=1 THEN 1 ELSE case B when 5 then 2 else 3 end END"_s,
         u"IIF (A=1 , 1 , case B when 5 then 2 else 3 end)"_s, 1, 2},
        // The macros and the plain words mix in one CASE.
        {u"#CASE_WHEN A>0 THEN B ELSE 0 END"_s, u"IIF ( A>0 , B , 0.0)"_s, 5, 0.0},
        {u"#CASE_WHEN A=1 #THEN B #END"_s, u"IIF ( A=1  ,  B  , NULL)"_s, 5, QVariant()},
        {u"CASE WHEN A=1 THEN B ELSE 10 #END * CASE X0 WHEN 7 THEN 2 END"_s,
         u"IIF (A=1 , B , 10 ) * CASE X0 WHEN 7 THEN 2 END"_s, 10, 20},
        {u"#CASE_WHEN A=1 #THEN 1 WHEN B=5 THEN 2 #ELSE 3 #END"_s, u"IIF ( A=1  ,  1 , IIF (B=5 , 2  ,  3 ))"_s, 1, 2},
    };
    MemorySqlite db;
    // Registers IIF with three arguments, so the test does not depend on the engine having its
    // own.
    sqlite3_create_function(db.handle(), "IIF", 3, SQLITE_UTF8, nullptr,
                            [](sqlite3_context* ctx, int, sqlite3_value** v) {
                                // A NULL condition reads as 0 here and takes the third argument,
                                // just as a CASE goes on to its ELSE.
                                sqlite3_result_value(ctx, sqlite3_value_int(v[0]) ? v[1] : v[2]);
                            },
                            nullptr, nullptr);
    ASSERT_EQ(db.exec(u"CREATE TABLE C (A INTEGER, B INTEGER, X0 INTEGER); INSERT INTO C VALUES (1, 5, 7), (0, 5, 7);"_s),
              QString());
    for (const auto& c : cases) {
        const QString out = fnk_SQL_Suz(c.sql, kAccDialect);
        EXPECT_EQ(out, c.access) << c.sql.toStdString();
        // Descending order puts the row with A=1 first, which the two index checks below rely on.
        const QString select = adaptJetToSqlite(u"SELECT "_s + out + u" FROM C ORDER BY A DESC"_s);
        const QList<QVariantList> rows = db.rows(select);
        // Fatal, because the next lines index both rows.
        ASSERT_EQ(rows.size(), 2) << select.toStdString();
        EXPECT_EQ(rows[0][0], c.whenTrue) << select.toStdString();
        EXPECT_EQ(rows[1][0], c.whenFalse) << select.toStdString();
    }
}

// For SQL Server the CASE macros only lose their mark. No blanks are added, so X>0#THEN becomes
// X>0THEN and the statement has to bring its own. Only the listed date parts turn into keywords:
// DateDiff with "d" gets day, while "m" just gets single quotes. Unlike the Access form, a whole
// 'or' literal stays.
TEST(SqlDialect, MsSqlTranslation)
{
    expectTranslations(kMsDialect,
        {
            { u"AKTIF=True and SILINDI=#False"_s, u"AKTIF=1 and SILINDI=0"_s },
            { u"#CASE_WHEN X>0 #THEN 1 #ELSE 0.0 #END"_s, u"CASE WHEN X>0 THEN 1 ELSE 0.0 END"_s },
            { u"#CASE_WHEN X>0#THEN 1#ELSE 0#END"_s, u"CASE WHEN X>0THEN 1ELSE 0END"_s },
            { u"#CStr(X) + #FLOAT"_s, u"CONVERT(VARCHAR(250),X) + (0.1-0.1)"_s },
            { u"DateDiff(\"d\",A,B)+DateAdd(\"d\",1,T)+DATEPART(\"m\",T)+DATEPART(\"yyyy\",T)"_s,
                u"DateDiff(day,A,B)+DateAdd(day,1,T)+DATEPART(month,T)+DATEPART(year,T)"_s },
            { u"DateDiff(\"m\",A,B) + GETDATE()"_s, u"DateDiff('m',A,B) + GETDATE()"_s },
            { u"CASE WHEN A THEN B ELSE 0 END"_s, u"CASE WHEN A THEN B ELSE 0 END"_s },
            // Plain True/False only as whole words and outside literals.
            { u"TrueValue=True AND IsFalse=False AND [True]=1"_s, u"TrueValue=1 AND IsFalse=0 AND [True]=1"_s },
            { u"UNVAN=\"True or False\" AND N='True' AND M='or'"_s,
                u"UNVAN='True or False' AND N='True' AND M='or'"_s },
        });
    // An unknown dialect name returns the text unchanged, even its double quotes.
    EXPECT_EQ(fnk_SQL_Suz(u"#True \"x\" CASE WHEN A THEN B ELSE 0 END"_s, u"SQLite"_s),
              u"#True \"x\" CASE WHEN A THEN B ELSE 0 END"_s);
    EXPECT_EQ(fnk_SQL_Suz(u"#True"_s, u"mssql"_s), u"#True"_s);
}

TEST(SqlDialect, AgreesWithTheChainsOnProgramStatements)
{
    // The statements suit the plain chain: the only quoted text is the date part "d", and each
    // CASE WHEN without macros ends in ELSE 0 END, the one ending the chain can close.
    const QString statements[] = {
        u"UPDATE  CARIHAREKET SET CALC_TOPTEVKIFATTUTAR=#CASE_WHEN TEVKIFATKULLAN=#True #THEN (( CALC_TOPKDVTUTAR_BRUT  * TEVKIFATPayOran ) /  TEVKIFATPayDaOran ) #ELSE 0.0 #END, KDVTUTAR=#CASE_WHEN TEVKIFATKULLAN=#True #THEN (CALC_TOPKDVTUTAR_BRUT - (CALC_TOPKDVTUTAR_BRUT * TEVKIFATPayOran) /  TEVKIFATPayDaOran) #ELSE CALC_TOPKDVTUTAR_BRUT #END  WHERE SILINDI=False  AND FATURAID=12"_s,
        u" CALC_CIKANStokMIK=( #CASE_WHEN (IslemKodu=0) #THEN MIKTAR #ELSE 0.0 #END ),  BORC=( #CASE_WHEN (IslemKodu=0) #THEN CALC_TopFIYAT_KDVDAHIL #ELSE 0.0 #END  ), "_s,
        u"Select \r\n(CASE WHEN sum(CALC_GIRENSTOKMIK) IS NOT NULL THEN sum(CALC_GIRENSTOKMIK) ELSE 0 END)  As HSB_GirStokMik, \r\n from CARIHAREKET\r\nWhere StokID=5 and HareketTurKodu<100 and SILINDI<>True "_s,
        u"(Select CASE WHEN Sum(Tutar) IS NOT NULL THEN  Sum(Tutar) ELSE 0 END From CARIHAREKET TBL1 Where SILINDI=False AND TBL1.OdemeYAPILANHareketID=CARIHAREKET.CARIHAREKETID )"_s,
        u"SELECT PARABIRIMID, #FLOAT AS SUM_CIKANTUTAR,SUM(ALACAK) AS SUM_GIRENTUTAR FROM CARIHAREKET WHERE KASABANKAID=3 AND ODEMEKODU<>0 AND SILINDI<>#True GROUP BY PARABIRIMID "_s,
        u"( #CASE_WHEN  MONTH(tblCHar.TARIH)=1 #THEN SUM(tblCHar.Borc) #ELSE 0.0 #END )  AS  sum_Ocak_Borc, #CStr(tblCHar.CARIID) AS K, DateDiff(\"d\",TARIH,GETDATE()) AS G"_s,
    };
    for (const QString& s : statements) {
        EXPECT_EQ(fnk_SQL_Suz(s, kMsDialect), plainChain(s, kMsDialect)) << s.toStdString();
        EXPECT_EQ(fnk_SQL_Suz(s, kAccDialect), plainChain(s, kAccDialect)) << s.toStdString();
    }
}

TEST(SqlDialect, AccessOutputRunsOnTheEmbeddedEngine)
{
    MemorySqlite db;
    // Dates are stored as day numbers: 45657 is 31 December 2024 and the half in 45658.5 is noon
    // on the next day. Row b is the only one marked as deleted.
    ASSERT_EQ(db.exec(u"CREATE TABLE H (ID INTEGER PRIMARY KEY, BORC REAL, SILINDI INTEGER NOT NULL DEFAULT 0,"
                      " TARIH REAL, UNVAN TEXT);"
                      "INSERT INTO H (BORC, SILINDI, TARIH, UNVAN) VALUES (10, 0, 45657.0, 'a'), (5, 1, 45658.0, 'b'),"
                      " (2.5, 0, 45658.5, 'c');"_s),
              QString());
    // The order matters: fnk_SQL_Suz first writes Access SQL, then adaptJetToSqlite turns that
    // into what the engine accepts. The prepare check shows the text when a statement does not
    // compile.
    const auto run = [&](const QString& sql) {
        const QString adapted = adaptJetToSqlite(fnk_SQL_Suz(sql, kAccDialect));
        EXPECT_EQ(db.prepareError(adapted), QString()) << adapted.toStdString();
        return db.value(adapted);
    };
    // Rows a and c count, 10 + 2.5 = 12.5.
    EXPECT_DOUBLE_EQ(
        run(u"SELECT "_s + fnk_Sum_SQL(u"BORC"_s, kAccDialect) + u" FROM H WHERE SILINDI=#False"_s).toDouble(), 12.5);
    // SUM over no rows is NULL, which the IIF around it replaces by 0.0.
    EXPECT_DOUBLE_EQ(run(u"SELECT "_s + fnk_Sum_SQL(u"BORC"_s, kAccDialect) + u" FROM H WHERE ID<0"_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(run(u"SELECT SUM(#CASE_WHEN SILINDI=#True #THEN BORC #ELSE 0.0 #END) FROM H"_s).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(run(u"SELECT SUM(CASE WHEN SILINDI=False THEN BORC ELSE 0 END) FROM H"_s).toDouble(), 12.5);
    // The bound is noon on 31 December, day number 45657.5. Row a at 45657.0 lies before it, so b
    // at 45658.0 comes first. A bound that lost its time would give a.
    EXPECT_EQ(
        run(u"SELECT TOP 1 UNVAN FROM H WHERE TARIH>="_s
            + fnk_SQLDateToStr(QDateTime(QDate(2024, 12, 31), QTime(12, 0)), true, kAccDialect) + u" ORDER BY TARIH"_s)
            .toString(),
        u"b"_s);
    // Here the time is left out, so the bound is midnight on 2 January and row c at noon the day
    // before still counts. The double-quoted "b" must arrive as a literal, not as a column name.
    EXPECT_EQ(run(u"SELECT COUNT(*) FROM H WHERE UNVAN<>\"b\" AND TARIH<"_s
                  + fnk_SQLDateToStr(QDateTime(QDate(2025, 1, 2), QTime(0, 0)), false, kAccDialect))
                  .toInt(),
        2);
}

// Booleans are stored as 0/1 on the embedded engine; every True/False form the Access chain and
// the literal helper write compares with that.
TEST(SqlDialect, AccessBooleanFormsMatchZeroOneStorage)
{
    MemorySqlite db;
    // Two rows are true and one is false, so a condition turned the wrong way gives a different
    // count. If True reached the engine as the -1 of Access, F=True would find no row.
    ASSERT_EQ(db.exec(u"CREATE TABLE B (F INTEGER NOT NULL); INSERT INTO B VALUES (1), (0), (1);"_s), QString());
    const struct {
        QString condition;
        int rows;
    } cases[] = {
        { u"F=True"_s, 2 },
        { u"F=#True"_s, 2 },
        { u"F<>False"_s, 2 },
        { u"F=#False"_s, 1 },
        { u"F<>#True"_s, 1 },
        { u"F="_s + sqlLiteral(true, kAccDialect), 2 },
        { u"F="_s + sqlLiteral(false, kAccDialect), 1 },
        { u"NOT F"_s, 1 },
        { u"F AND True"_s, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.value(adaptJetToSqlite(fnk_SQL_Suz(u"SELECT COUNT(*) FROM B WHERE "_s + c.condition, kAccDialect)))
                      .toInt(),
            c.rows)
            << c.condition.toStdString();
}

TEST(SqlDialect, TextBuilders)
{
    // Both dialects wrap the sum so that NULL becomes zero. An unknown dialect returns the bare
    // expression, without sum.
    EXPECT_EQ(fnk_Sum_SQL(u"BORC"_s, kAccDialect), u" IIF( sum(BORC) IS NOT NULL , sum(BORC) , 0.0 ) "_s);
    EXPECT_EQ(fnk_Sum_SQL(u"BORC"_s, kMsDialect), u" CASE WHEN sum(BORC) IS NOT NULL THEN sum(BORC) ELSE 0 END "_s);
    EXPECT_EQ(fnk_Sum_SQL(u"BORC"_s, u"x"_s), u"BORC"_s);

    const QDateTime day(QDate(2024, 12, 31), QTime(0, 0));
    const QDateTime late(QDate(2024, 12, 31), QTime(15, 4, 5));
    // The flag decides whether the time is written. Without it Access gets a date between # signs,
    // and with it a CDate call around the text.
    EXPECT_EQ(fnk_SQLDateToStr(day, false, kAccDialect), u"#2024-12-31#"_s);
    EXPECT_EQ(fnk_SQLDateToStr(day, false, kMsDialect), u"'2024-12-31'"_s);
    EXPECT_EQ(fnk_SQLDateToStr(late, true, kAccDialect), u"CDate('2024-12-31 15:04:05')"_s);
    EXPECT_EQ(fnk_SQLDateToStr(late, true, kMsDialect), u"'2024-12-31 15:04:05'"_s);
    // A time of 15:04:05 is cut off, not rounded to the next day, when the flag is off.
    EXPECT_EQ(fnk_SQLDateToStr(late, false, kAccDialect), u"#2024-12-31#"_s);
    EXPECT_EQ(fnk_SQLDateToStr(late, true, u"x"_s), QString());
    // An invalid date becomes NULL, so the statement around it keeps its form.
    EXPECT_EQ(fnk_SQLDateToStr(QDateTime(), true, kAccDialect), u"NULL"_s);
}

TEST(SqlDialect, FloatLiteralsIgnoreTheProgramLocale)
{
    // A default-constructed QLocale copies the current default. That default belongs to the whole
    // process, so it must be put back at the end for the tests that follow.
    const QLocale saved;
    // Turkish writes a decimal comma. In an SQL list 12,5 would read as two values.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Numbers are written with at most 15 significant digits, so 0.1 + 0.2 gives 0.3. The plain
    // form reaches from 0.00001 up to 1e14 in these cases, while 0.000001 and 1e15 take an
    // exponent. Negative numbers stand in parentheses, so a minus in front of one cannot form the
    // -- that starts an SQL comment. Negative zero loses its sign.
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {
        {12.5, u"12.5"}, {0, u"0"}, {-0.0, u"0"}, {100, u"100"}, {-3.25, u"(-3.25)"},
        {0.1 + 0.2, u"0.3"}, {1234567.891, u"1234567.891"}, {0.00001, u"0.00001"}, {0.000001, u"1E-6"},
        {-1.5e-7, u"(-1.5E-7)"}, {1e14, u"100000000000000"}, {1e15, u"1E15"},
        {123456789012345678.0, u"1.23456789012346E17"}, {2.0 / 3.0, u"0.666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnk_SQLFloatToStr(c.value), QString::fromUtf16(c.text)) << c.value;
    // SQL has no literal for NaN, so it is written as NULL.
    EXPECT_EQ(fnk_SQLFloatToStr(std::numeric_limits<double>::quiet_NaN()), u"NULL"_s);
    QLocale::setDefault(saved);
}

TEST(SqlDialect, JoinListsByKey)
{
    // The list begins with a line break and has no comma at either end, so the caller supplies the
    // comma when it joins the list to other columns.
    EXPECT_EQ(fnk_SQLJoinAlanlari(u"tblDEPO"_s), u"\r\nTBLDEPO.[DEPOADI] AS JNDP_DEPOADI"_s);
    EXPECT_EQ(fnk_SQLJoinAlanlari(u"tblKASABANKA"_s),
              u"\r\nTBLKASABANKA.[KASABANKAADI] AS JNKB_KASABANKAADI, TBLKASABANKA.[KASAKODUTXT] AS JNKB_KASAKODUTXT"_s);
    // The pairs are counted by their AS, and one sample checks the alias rule. An alias need not
    // repeat the column name: EVRAKNO of the order header is read as JNSIPB_SIPARISNO. The key
    // tblPersonel selects from TBLCARI, not from a table named like the key.
    const struct {
        QString key;
        int pairs;
        QString sample;
    } cases[] = {
        {u"tblSTOK"_s, 15, u"TBLSTOK.[STOKBIRIM] AS JNSTK_STOKBIRIM"_s},
        {u"tblSTOKHar"_s, 14, u"TBLSTOKHAR.[ISKORAN5] AS TBLSTOKHAR_ISKORAN5"_s},
        {u"tblCARI"_s, 19, u"TBLCARI.[GRUP_ID1] AS JNCR_GRUP_ID1"_s},
        {u"tblFATBASLIK"_s, 10, u"TBLFATBASLIK.[SILINDI] AS TBLFATBASLIK_SILINDI"_s},
        {u"tblURETIMBASLIK"_s, 4, u"TBLURETIMBASLIK.[BAGLI_RECETEID] AS TBLURETIMBASLIK_BAGLI_RECETEID"_s},
        {u"tblSIPBASLIK"_s, 10, u"TBLSIPBASLIK.[EVRAKNO] AS JNSIPB_SIPARISNO"_s},
        {u"tblPersonel"_s, 19, u"TBLCARI.[PRS_TATILGUNU_ID] AS JNCR_PRS_TATILGUNU_ID"_s},
    };
    for (const auto& c : cases) {
        const QString list = fnk_SQLJoinAlanlari(c.key);
        EXPECT_TRUE(list.startsWith(u"\r\n")) << c.key.toStdString();
        EXPECT_EQ(list.count(u" AS "_s), c.pairs) << c.key.toStdString();
        EXPECT_TRUE(list.contains(c.sample)) << list.toStdString();
        EXPECT_EQ(list, list.toUpper());
    }
    // Keys are matched with their case, and an unknown key gives an empty text, not an error.
    EXPECT_EQ(fnk_SQLJoinAlanlari(u"tblstok"_s), QString());
    EXPECT_EQ(fnk_SQLJoinAlanlari(u"tblX"_s), QString());
}

TEST(SqlDialect, Cleaners)
{
    // Quotes become blanks and the star becomes x, while the line break stays.
    EXPECT_EQ(fnk_MetinTemizle(u"O'Brien \"A*B\"\r\n"_s), u"O Brien  AxB \r\n"_s);
    // Here the carriage return and the line feed also turn into one blank each. Together with the
    // blank of the closing quote that leaves three at the end.
    EXPECT_EQ(SQLMetinDuzelt(u"O'Brien \"A*B\"\r\n"_s), u"O Brien  AxB   "_s);
    // This one removes the characters and puts nothing in their place.
    EXPECT_EQ(fnk_GirisTemizle(u"a'b\"c*d"_s), u"abcd"_s);
    EXPECT_EQ(fnk_GirisTemizle(u"xSELECTyUPDATEzDELETE select"_s), u"xyz select"_s);
    // Quotes go first, so they cannot hide a keyword; one pass per keyword.
    EXPECT_EQ(fnk_GirisTemizle(u"SEL'ECT SELSELECTECT"_s), u" SELECT"_s);
}

TEST(SqlDialect, JournalKindTexts)
{
    // The kind in tur chooses the text and islem its side. For kind 0 the payment code odeme
    // refines it: 1 and 2 with kind 0 give TAHSİLAT (B), but with kind 2 the same codes give ALIŞ
    // FATURASI. A combination outside the known ones gives an empty text.
    const struct {
        int islem, odeme, tur;
        const char16_t* text;
    } cases[] = {
        {0, 0, 0, u"BORÇ"}, {1, 0, 0, u"ALACAK"}, {0, 1, 0, u"TEDİYE (K)"}, {1, 1, 0, u"TAHSİLAT (K)"},
        {0, 2, 0, u"TEDİYE (B)"}, {1, 2, 0, u"TAHSİLAT (B)"}, {0, 3, 0, u"POS-İADE (KK)"},
        {1, 3, 0, u"TAHSİLAT (KK)"}, {0, 10, 0, u"VİRMAN (BORC)"}, {1, 10, 0, u"VİRMAN (ALACAK)"},
        {0, 0, 1, u"MAL SATIŞ"}, {1, 0, 1, u"MAL ALIŞ"}, {0, 0, 2, u"SATIŞ FATURASI"}, {1, 0, 2, u"ALIŞ FATURASI"},
        {0, 0, 3, u"SATIŞ FAT. (K)"}, {1, 0, 3, u"ALIŞ FAT. (K)"}, {0, 0, 4, u"BORÇ SENEDİ"},
        {1, 0, 4, u"ALACAK SENEDİ"}, {0, 0, 5, u"VERİLEN ÇEKLER(B)"}, {1, 0, 5, u"ALINAN ÇEKLER(A)"},
        {0, 0, 9, u"ÜRETİM ÇIKIŞ"}, {1, 0, 9, u"ÜRETİM GİRİŞ"}, {0, 0, 50, u"ÖDEME"}, {1, 7, 50, u"TAHAKKUK"},
        {1, 2, 2, u"ALIŞ FATURASI"}, // the payment code matters for kind 0 only
        {0, 0, 7, u""}, {2, 0, 1, u""}, {0, 4, 0, u""}, {-1, 0, 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnk_IslemKoduText(c.islem, c.odeme, c.tur), QString::fromUtf16(c.text))
            << c.islem << "/" << c.odeme << "/" << c.tur;
}

// An invoice's rows name its return: a sales return is never read as a purchase.
TEST(SqlDialect, InvoiceRowTextsByOperationKindAndReturn)
{
    // A return is booked on the opposite side of its invoice. With kind 2, islem 1 is normally a
    // purchase, but with the flag set it names a sales return. Kinds 0 and 1 ignore the flag, and
    // an unknown islem stays empty even with it.
    const struct {
        int islem, tur;
        bool iade;
        const char16_t* text;
    } cases[] = {
        {0, 2, false, u"SATIŞ FATURASI"}, {1, 2, false, u"ALIŞ FATURASI"},
        {1, 2, true, u"SATIŞ İADE FATURASI"}, {0, 2, true, u"ALIŞ İADE FATURASI"},
        {0, 3, false, u"SATIŞ FAT. (K)"}, {1, 3, false, u"ALIŞ FAT. (K)"},
        {1, 3, true, u"SATIŞ İADE FAT. (K)"}, {0, 3, true, u"ALIŞ İADE FAT. (K)"},
        {1, 1, true, u"MAL ALIŞ"}, {1, 0, true, u"ALACAK"}, // the flag names invoice rows only
        {2, 2, true, u""},
    };
    // The payment code is fixed at 0, since this table varies only the other three arguments.
    for (const auto& c : cases)
        EXPECT_EQ(fnk_IslemKoduText(c.islem, 0, c.tur, c.iade), QString::fromUtf16(c.text))
            << c.islem << "/" << c.tur << "/" << c.iade;
}

TEST(SqlDialect, LiteralsForEachDialect)
{
    // The Access form splits or into 'o' + 'r', because the translation drops a whole 'or'
    // literal. A zero character is written as a function call between the pieces, and each piece
    // follows the same rules again, so the or after it is split too. Half of a surrogate pair
    // becomes U+FFFD. The long integer is one beyond 2^53 in size and would lose its last digit if
    // it went through a double. A null string gives an empty literal, while an empty QVariant and
    // an invalid date give NULL.
    const struct {
        QVariant value;
        QString access;
        QString msSql;
    } cases[] = {
        {u"O'Brien"_s, u"'O''Brien'"_s, u"N'O''Brien'"_s},
        {QString(), u"''"_s, u"N''"_s},
        {u"or"_s, u"('o' + 'r')"_s, u"N'or'"_s},
        {u"a"_s + QChar(0) + u"or"_s, u"('a' + Chr(0) + 'o' + 'r')"_s, u"(N'a' + NCHAR(0) + N'or')"_s},
        {QString(QChar(0)), u"('' + Chr(0) + '')"_s, u"(N'' + NCHAR(0) + N'')"_s},
        {u"x"_s + QChar(0xD800) + u"'"_s, u"'x\uFFFD'''"_s, u"N'x\uFFFD'''"_s},
        {QVariant(true), u"True"_s, u"1"_s},
        {QVariant(false), u"False"_s, u"0"_s},
        {QVariant(42), u"42"_s, u"42"_s},
        {QVariant(qlonglong(-9007199254740993)), u"(-9007199254740993)"_s, u"(-9007199254740993)"_s},
        {QVariant(-12.5), u"(-12.5)"_s, u"(-12.5)"_s},
        {QVariant(12.5), u"12.5"_s, u"12.5"_s},
        {QVariant(QDate(2024, 12, 31)), u"#2024-12-31#"_s, u"'2024-12-31'"_s},
        {QVariant(QDateTime(QDate(2024, 12, 31), QTime(9, 5, 0))), u"CDate('2024-12-31 09:05:00')"_s,
         u"'2024-12-31 09:05:00'"_s},
        {QVariant(QByteArray("\x01\xAB", 2)), u"X'01AB'"_s, u"0x01AB"_s},
        {QVariant(), u"NULL"_s, u"NULL"_s},
        {QVariant(QDate()), u"NULL"_s, u"NULL"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sqlLiteral(c.value, kAccDialect), c.access) << c.value.toString().toStdString();
        EXPECT_EQ(sqlLiteral(c.value, kMsDialect), c.msSql) << c.value.toString().toStdString();
    }
}

TEST(SqlDialect, LiteralsSurviveTranslationAndRoundTrip)
{
    MemorySqlite db;
    // V has no declared type, so SQLite keeps each value as it was written and a text is not
    // turned into a number.
    ASSERT_EQ(db.exec(u"CREATE TABLE K (ID INTEGER PRIMARY KEY, V)"_s), QString());
    // The texts contain what the steps on the way look for: the words and macros of the
    // translation, TOP, @@IDENTITY and a # date for the adapter, comment starts, and a quote that
    // would end the literal early.
    const QVariant values[] = {
        u"O'Brien"_s, u"or"_s, u"OR"_s, u"'or'"_s, u"True CASE WHEN X THEN Y ELSE 0 END"_s, u"#True #CASE_WHEN"_s,
        u"say \"hi\""_s, u"50%_x\\"_s, u"ŞİĞÜÖÇ ıi"_s, u"--x"_s, u"/* open"_s, u"x'); DROP TABLE K; --"_s,
        u"SELECT TOP 5 @@IDENTITY #2024-12-31#"_s, QVariant(true), QVariant(-12.25), QVariant(7),
    };
    for (const QVariant& v : values) {
        // The table is emptied first, so the value read back can only be the one just inserted.
        ASSERT_EQ(db.exec(u"DELETE FROM K"_s), QString());
        // The literal is put into the statement before both steps run, as in a real call, so
        // either of them could alter it.
        const QString sql = adaptJetToSqlite(
            fnk_SQL_Suz(u"INSERT INTO K (V) VALUES ("_s + sqlLiteral(v, kAccDialect) + u")"_s, kAccDialect));
        ASSERT_EQ(db.exec(sql), QString()) << sql.toStdString();
        const QVariant back = db.value(u"SELECT V FROM K"_s);
        // Text is compared exactly. The other values are compared as numbers, because the engine
        // gives True back as 1.
        if (v.typeId() == QMetaType::QString)
            EXPECT_EQ(back.toString(), v.toString()) << sql.toStdString();
        else
            EXPECT_DOUBLE_EQ(back.toDouble(), v.toDouble()) << sql.toStdString();
    }
    // The table still exists with its single row, so the text with DROP TABLE was stored and not
    // run.
    EXPECT_EQ(db.value(u"SELECT COUNT(*) FROM K"_s).toInt(), 1);
}

TEST(SqlDialect, LikeEscapeMatchesTypedTextLiterally)
{
    // The backslash is escaped too, since it is the escape character itself. The closing bracket
    // needs no mark once the opening one has it.
    EXPECT_EQ(likeEscape(u"50%_a\\b[c]"_s), u"50\\%\\_a\\\\b\\[c]"_s);

    MemorySqlite db;
    // The rows come in near pairs: without the escape, 50% would also find 500 and a_b would also
    // find axb.
    ASSERT_EQ(db.exec(u"CREATE TABLE S (V TEXT); INSERT INTO S VALUES ('50%'),('500'),('a_b'),('axb'),('c\\d'),('[x]');"_s),
              QString());
    const auto matches = [&](const QString& typed) {
        // The typed text is escaped before the two % signs are put around it, otherwise they would
        // lose their meaning as wildcards. sqlLiteral comes last and quotes the finished pattern.
        // The clause must follow the pattern directly, because SQLite knows no escape character
        // unless the statement names one.
        const QString sql = u"SELECT V FROM S WHERE V LIKE "_s
            + sqlLiteral(u"%"_s + likeEscape(typed) + u"%"_s, kAccDialect) + likeEscapeClause() + u" ORDER BY V"_s;
        QStringList out;
        for (const auto& row : db.rows(adaptJetToSqlite(fnk_SQL_Suz(sql, kAccDialect))))
            out << row.first().toString();
        return out;
    };
    EXPECT_EQ(matches(u"50%"_s), QStringList{u"50%"_s});
    EXPECT_EQ(matches(u"a_b"_s), QStringList{u"a_b"_s});
    EXPECT_EQ(matches(u"c\\d"_s), QStringList{u"c\\d"_s});
    // The bracket opens a character set in the LIKE of Access and SQL Server, so likeEscape marks
    // it. With the escape clause it must match itself here as well.
    EXPECT_EQ(matches(u"[x"_s), QStringList{u"[x]"_s});
}
