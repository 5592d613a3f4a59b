// The program's SQL texts, written as its screens build them, run on a real embedded company
// database: each text goes through the Access translation and then through the embedded
// engine (whose adaptation pass runs inside the backend), and the rows it returns, or the rows
// a statement leaves behind, are checked against a small fixture. A new case is one entry of
// the table in cases().
#include "core/data/SqlDialect.h"
#include "platform/db/JetAdapter.h"
#include "platform/db/JetDate.h"
#include "support/CompanyDbSupport.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the date and sum builders and by the translation step in runOne(). They have to name
// the same dialect, because the literals are written into the text before the translation sees it.
const QString kAccess = u"Access"_s;
const QString kNl = u"\r\n"_s;
// An invalid QVariant, which sameValue() reads as "the result must be NULL here". It matches
// neither 0 nor an empty text, so an expected row can tell an account without a group name from
// one whose name is blank.
const QVariant NUL;

using Rows = QList<QVariantList>;

// Cases are written with designated initializers, which must follow the declaration order of the
// members, so a member moved here breaks the cases that name it. The last three have defaults and
// can be left out: no extra select, all columns compared, row order significant.
struct SqlCase {
    // Becomes the last part of the googletest name, so it has to be unique within cases() and made
    // of ASCII letters and digits, without blanks or dashes.
    std::string name;
    // The statements share one connection and run one by one. The result of an earlier select is
    // dropped, so what a sequence did shows only in its last statement or in the check select.
    QStringList sql;      // statements in the order the screen runs them
    Rows rows;            // what the last statement returns, or `check` when it is set
    QString check = {};   // a select that shows what the statements changed
    QStringList cols = {}; // only these result columns are compared (wide join lists)
    bool ordered = true;  // false where the text has no ORDER BY (or ties in it)
};

// googletest finds this by argument-dependent lookup when it describes a parameter, so it must
// stay in the same namespace as SqlCase. Without it the parameter would be printed as raw bytes
// instead of the case name.
void PrintTo(const SqlCase& c, std::ostream* os) { *os << c.name; }

// ---- the program's text builders, as its screens call them ---------------------------------

QString dateLit(int y, int m, int d)
{
    // Midnight is passed with the flag off, where timeLit() passes a real time with the flag on.
    // The cases need both forms: day bounds such as 1 to 31 March use this one, time stamps the
    // other.
    return fnk_SQLDateToStr(QDateTime(QDate(y, m, d), QTime(0, 0)), false, kAccess);
}

// Seconds matter only for an upper bound: the agenda case asks for 23:59:59 so that the last
// minute of the day still lies inside its Between.
QString timeLit(int y, int m, int d, int h, int mi, int s = 0)
{
    return fnk_SQLDateToStr(QDateTime(QDate(y, m, d), QTime(h, mi, s)), true, kAccess);
}

// The expected rows rely on this sum giving 0 and not NULL for a group without joined rows.
// Account 3 has no journal rows, and the zero-balance picker must still find it with 0 and 0. A
// plain SUM would give NULL, and the HAVING comparison would then drop the account.
QString sumSql(const QString& f) { return fnk_Sum_SQL(f, kAccess); }

// Gives the select list for one joined table, chosen by its alias. The result columns carry
// prefixes such as JNCR_, JNSTK_ and JNKB_, and the wide cases pick theirs by those names through
// cols.
QString joinList(const QString& key) { return fnk_SQLJoinAlanlari(key); }

// The select list generated from a query's persistent fields: alias.[NAME], a line break after
// every seventh field.
QString alanListesi(const QString& alias, const QStringList& fields)
{
    // The same text is often used twice in one statement, in the select list and in GROUP BY.
    // Building it once keeps the two lists equal, which grouping needs: a selected card column
    // missing from GROUP BY is an error in Jet.
    QString s;
    for (int i = 0; i < fields.size(); ++i) {
        s += (alias.isEmpty() ? QString() : alias + u'.') + u'[' + fields[i].trimmed().toUpper() + u']';
        // A comma goes between fields and not after the last, so callers add their own comma
        // before whatever follows the list.
        if (i + 1 < fields.size())
            s += u',';
        // The break comes after the comma of the seventh field. A list of exactly seven therefore
        // ends with a line break and no comma, which is harmless because it is only white space in
        // SQL.
        if ((i + 1) % 7 == 0)
            s += kNl;
    }
    return s;
}

// Per-currency balance summary of one account, with or without the date window.
QString hsbCariBakiye(const QString& P, int id, bool window, const QString& start, const QString& end)
{
    // Twelve output columns in six debit and credit pairs: 0 all movements, 1 kind 5, 2 kind 4, 3
    // before the window, 4 after it, 5 within it. The pair number given to partial() is an index
    // into this order, so the entries cannot be rearranged alone.
    static const char16_t* names[] = {u"SUM_BORC", u"SUM_ALACAK", u"SUM_CEKBORC", u"SUM_CEKALACAK",
                                      u"SUM_SENETBORC", u"SUM_SENETALACAK", u"SUM_TAR_ONCEKI_BORC",
                                      u"SUM_TAR_ONCEKI_ALACAK", u"SUM_TAR_SONRAKI_BORC",
                                      u"SUM_TAR_SONRAKI_ALACAK", u"SUM_TAR_ARASI_BORC", u"SUM_TAR_ARASI_ALACAK"};
    const QString cid = QString::number(id);
    // The window branches apply the same row filter as the totals: no deleted rows, no kinds 3 and
    // 7, nothing from 100 up. That keeps before + after + within equal to the totals.
    const QString tail = u"AND SILINDI<>#True AND HAREKETTURKODU NOT IN (3,7) AND  HAREKETTURKODU<100 "_s;
    // Builds one branch of the union. Each branch returns the full set of twelve columns, real
    // sums in its own pair and #FLOAT in the other ten, because the branches of a union must have
    // the same columns in the same order.
    auto partial = [&](int pair, const QString& cond) {
        QStringList cols;
        // k / 2 is the pair and k % 2 the side. For pair 1, k = 2 gives SUM(BORC) AS SUM_CEKBORC,
        // k = 3 gives SUM(ALACAK) AS SUM_CEKALACAK, and the other ten become #FLOAT, which the
        // expected rows show as 0.
        for (int k = 0; k < 12; ++k)
            cols << (k / 2 == pair ? (k % 2 ? u"SUM(ALACAK)"_s : u"SUM(BORC)"_s) : u"#FLOAT"_s) + u" AS "_s
                        + QString::fromUtf16(names[k]);
        return u"SELECT PARABIRIMID, "_s + cols.join(u", "_s) + kNl + u"FROM "_s + P + u"CARIHAREKET"_s + kNl
               + u"WHERE CARIID="_s + cid + cond + kNl + u"GROUP BY PARABIRIMID"_s + kNl;
    };
    // The branches are joined with UNION, which removes equal rows. That loses no money: each
    // branch has one row per currency, and rows of two branches fill different pairs, so they can
    // be equal only when both are all zeros.
    QStringList parts = {
        partial(0, u" AND HAREKETTURKODU NOT IN (3,7) AND  HAREKETTURKODU<100 "_s + u"AND SILINDI<>#True "_s),
        partial(1, u" AND HAREKETTURKODU IN (5) "_s + u"AND SILINDI<>#True AND ODEMEKODU=0 "_s),
        partial(2, u" AND HAREKETTURKODU IN (4) "_s + u"AND SILINDI<>#True AND ODEMEKODU=0 "_s),
    };
    // Without a window no branch fills pairs 3 to 5, so the six date columns are sums of the
    // filler and come out as 0 instead of vanishing from the result.
    if (window) {
        parts << partial(3, u" AND TARIH<"_s + start + u" "_s + tail);
        parts << partial(4, u" AND TARIH>"_s + end + u" "_s + tail);
        // Between includes both ends, while the two branches above use strict < and >, so a dated
        // row falls in exactly one of the three. The EUR row of 31 March is the proof: it lies on
        // the end date and must count as within.
        parts << partial(5, u" AND TARIH Between "_s + start + u" AND "_s + end + u" "_s + tail);
    }
    // The outer select folds the branches back into one row per currency. Since a column is filled
    // by one branch only, its SUM is that branch's value plus zeros. An account without matching
    // rows gives no row at all, not a row of zeros.
    return u"SELECT "_s + cid + u" AS CARIID, PARABIRIMID, "_s + kNl
           + u"SUM(SUM_BORC) AS TOP_BORC, SUM(SUM_ALACAK) AS TOP_ALACAK, SUM(SUM_CEKBORC) AS CEK_BORC, "
             u"SUM(SUM_CEKALACAK) AS CEK_ALACAK, SUM(SUM_SENETBORC) AS SENET_BORC, "
             u"SUM(SUM_SENETALACAK) AS SENET_ALACAK, SUM(SUM_TAR_ONCEKI_BORC) AS ONCEKI_BORC, "
             u"SUM(SUM_TAR_ONCEKI_ALACAK) AS ONCEKI_ALACAK, SUM(SUM_TAR_SONRAKI_BORC) AS SONRAKI_BORC, "
             u"SUM(SUM_TAR_SONRAKI_ALACAK) AS SONRAKI_ALACAK, SUM(SUM_TAR_ARASI_BORC) AS TARIHARALIK_BORC, "
             u"SUM(SUM_TAR_ARASI_ALACAK) AS TARIHARALIK_ALACAK "_s
           + kNl + u"FROM"_s + kNl + u"("_s + parts.join(u"UNION"_s + kNl) + u") AS CARIBKY"_s + kNl
           + u"GROUP BY PARABIRIMID"_s;
}

// Balance of one cash account with its before, within and after columns.
QString hsbKasaBakiye(const QString& P, int id, bool filter, const QString& start, const QString& end)
{
    // Four column pairs by position: 0 totals, 1 within the range, 2 before it, 3 after it. Only
    // the last entry has no trailing comma, because FROM follows it directly, so the order is
    // fixed by the punctuation as well as by the index.
    static const char16_t* sums[] = {
        u"SUM(BORC) AS SUM_CIKANTUTAR,SUM(ALACAK) AS SUM_GIRENTUTAR,  ",
        u"SUM(BORC) AS SUM_CIKAN_TARIHARALIK,SUM(ALACAK) AS SUM_GIREN_TARIHARALIKC, ",
        u"SUM(BORC) AS SUM_ONCEKIBAKIYECIKAN,SUM(ALACAK) AS SUM_ONCEKIBAKIYEGIREN, ",
        u"SUM(BORC) AS SUM_SONRAKIBAKIYECIKAN,SUM(ALACAK) AS SUM_SONRAKIBAKIYEGIREN ",
    };
    // Has to mirror sums entry by entry, with the same aliases in the same order, so that a branch
    // has the same columns whichever entry is real. The odd alias SUM_GIREN_TARIHARALIKC is also
    // read by the outer select and must be changed in all three places or in none.
    static const char16_t* zeros[] = {
        u"#FLOAT AS SUM_CIKANTUTAR,#FLOAT AS SUM_GIRENTUTAR,  ",
        u"#FLOAT AS SUM_CIKAN_TARIHARALIK,#FLOAT AS SUM_GIREN_TARIHARALIKC, ",
        u"#FLOAT AS SUM_ONCEKIBAKIYECIKAN,#FLOAT AS SUM_ONCEKIBAKIYEGIREN, ",
        u"#FLOAT AS SUM_SONRAKIBAKIYECIKAN,#FLOAT AS SUM_SONRAKIBAKIYEGIREN ",
    };
    const QString cid = QString::number(id);
    // line chooses which of the four pairs holds real sums. ODEMEKODU<>0 keeps this to rows with a
    // payment code. cond is placed right before GROUP BY and has to end in white space, or the two
    // words would run together.
    auto branch = [&](int line, const QString& cond) {
        QString s = u"SELECT PARABIRIMID, "_s + kNl;
        for (int k = 0; k < 4; ++k)
            s += QString::fromUtf16(k == line ? sums[k] : zeros[k]) + kNl;
        return s + u"FROM "_s + P + u"CARIHAREKET "_s + kNl + u"WHERE KASABANKAID="_s + cid
               + u" AND ODEMEKODU<>0 AND SILINDI<>#True "_s + kNl + cond + u"GROUP BY PARABIRIMID "_s + kNl;
    };
    // The totals branch is present with or without a filter. The balance KALANTUTAR is computed
    // from its two columns alone, so it covers the whole life of the account even when a date
    // range is given.
    QStringList branches = {branch(0, {})};
    // Without a range the "within" branch has no date condition and so repeats the totals. For
    // account 2 that gives 150 out in the totals and again 150 out in the range columns, with
    // zeros before and after.
    if (!filter) {
        branches << branch(1, {});
    } else {
        // With 1 to 20 March, account 1 has its 400 received on the 20th within the range, because
        // Between takes the end date in, and its 50 paid on the 25th after it. The totals still
        // show 400, 50 and 350.
        branches << branch(2, u"AND ODEMETARIHI<"_s + start + u" "_s + kNl);
        branches << branch(3, u" AND ODEMETARIHI>"_s + end + u" "_s + kNl);
        branches << branch(1, u"AND ODEMETARIHI Between "_s + start + u" AND "_s + end + u" "_s + kNl);
    }
    // The account number is written as a constant in the outer select, as the inner branches
    // filter on it but do not return it. The result has one row per currency found.
    return u"SELECT "_s + cid + u" AS KASABANKAID, PARABIRIMID, "_s + kNl + u"SUM(SUM_GIRENTUTAR) AS GIRENTUTAR, "_s
           + kNl + u"SUM(SUM_CIKANTUTAR) AS CIKANTUTAR, "_s + kNl
           + u"SUM(SUM_GIRENTUTAR-SUM_CIKANTUTAR) AS KALANTUTAR, "_s + kNl
           + u"SUM(SUM_GIREN_TARIHARALIKC) AS HSB_GIREN_TARIHARALIK, "_s + kNl
           + u"SUM(SUM_CIKAN_TARIHARALIK) AS HSB_CIKAN_TARIHARALIK, "_s + kNl
           + u"SUM(SUM_ONCEKIBAKIYEGIREN) AS HSB_ONCEKIBAKIYEGIREN, "_s + kNl
           + u"SUM(SUM_ONCEKIBAKIYECIKAN) AS HSB_ONCEKIBAKIYECIKAN, "_s + kNl
           + u"SUM(SUM_SONRAKIBAKIYEGIREN) AS HSB_SONRAKIBAKIYEGIREN, "_s + kNl
           + u"SUM(SUM_SONRAKIBAKIYECIKAN) AS HSB_SONRAKIBAKIYECIKAN "_s + kNl + u"FROM  "_s + u"(  "_s + kNl
           + branches.join(u"UNION  "_s + kNl) + u") AS KASABANKBKY "_s + kNl + u"GROUP BY PARABIRIMID "_s + kNl;
}

// Account picker and lists: one row per account and currency of its balance rows.
QString accountSearch(const QString& P, const QString& top, const QString& cardCols, const QString& kindCond,
                      const QString& where, const QString& having)
{
    // The kind condition goes into the ON clause, not into WHERE. An account without matching
    // movements then survives the left join with a NULL currency and zero sums. cardCols is used
    // again in GROUP BY, and where and having are inserted as they are, so they must bring their
    // own AND or HAVING and their trailing blanks.
    return u"SELECT "_s + top + cardCols + u", "_s + u"tblCHARBAKIYE.PARABIRIMID as JNCBky_PARABIRIMID, "_s
           + u"(Select GRUPADI From "_s + P
           + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1  and tblGruplar.GRUP_TURKODU="_s
           + u"\"CariGrup_1\""_s + u" ) as HSB_GRUPADI, "_s + sumSql(u"tblCHARBAKIYE.Borc"_s) + u"  AS HSB_Borc, "_s
           + sumSql(u"tblCHARBAKIYE.Alacak"_s) + u" AS HSB_Alacak "_s + kNl + u"FROM "_s + P
           + u"ChKart AS tblMAIN "_s + u"LEFT  JOIN "_s + P + u"CARIHAREKET AS tblCHARBAKIYE "_s + u"ON "_s
           + u"(tblCHARBAKIYE.CARIID = tblMAIN.CARIID and tblCHARBAKIYE.SILINDI=False "_s + kindCond + u")"_s + kNl
           + u" WHERE tblMAIN.CARIHESAPTURID=0 and tblMAIN.SILINDI<>True "_s + kNl + where
           + u"and tblMAIN.ESKICARI=False "_s + u"and tblMAIN.DEVIRCARIHESABI=False "_s + kNl
           + u" GROUP BY tblCHARBAKIYE.PARABIRIMID, "_s + cardCols + u" "_s + having + u"Order BY tblMAIN.Unvan ASC "_s;
}

// Builds the whole table as plain text and values. googletest calls this while it registers the
// tests, before any fixture exists, so nothing here may need a database. Expected rows count on
// starting from the seeded data: two separate cases both expect the next journal id to be 20, so
// they cannot see each other's inserts.
std::vector<SqlCase> cases()
{
    // Company tables take P and the tables shared by all companies take S. The builders get the
    // prefix as a parameter, while the cases below join it to the table name directly.
    const QString P = kTestCompanyPrefix;
    const QString S = kTestSystemPrefix;
    const QString march1 = dateLit(2024, 3, 1), march31 = dateLit(2024, 3, 31);
    // The fixed "current day" of the cases. The due dates, agenda entries and service plans in
    // seed() are placed around 18 March 2024, so moving it changes which of them count as due,
    // late or today.
    const QString today = dateLit(2024, 3, 18);
    // The literal that goes into the statements. The next line holds the same moment as a value to
    // compare with, so the two have to be changed together or the soft delete and the transfer
    // case fail.
    const QString now = timeLit(2024, 3, 18, 14, 30);
    const QDateTime nowValue(QDate(2024, 3, 18), QTime(14, 30));
    // The picker and the list state the same condition in two spellings, <>3 and <>7 here against
    // NOT IN (3,7) below. They select the same rows but send different text through the
    // translation.
    const QString pickerKind = u"and (tblCHARBAKIYE.HareketTurKodu<>3 and tblCHARBAKIYE.HareketTurKodu<>7 and "
                               u"(tblCHARBAKIYE.HareketTurKodu < 100))"_s;
    const QString listKind = u"and tblCHARBAKIYE.HareketTurKodu NOT IN (3,7) and "
                             u"(tblCHARBAKIYE.HareketTurKodu < 100) "_s;
    // Used by accountSearch() for select and grouping alike. The expected rows of the account
    // cases start with these four columns in this order, followed by currency, group name, debit
    // and credit.
    const QString cardCols = alanListesi(u"tblMAIN"_s, {u"CARIID"_s, u"UNVAN"_s, u"CHKODUTXT"_s, u"GRUP_ID1"_s});
    // The five cash account columns open the expected rows of the cash list cases. The account's
    // own PARABIRIMID is the fifth; the currency of the joined movements comes separately as
    // TT_PARABIRIMID and is NULL when there are none.
    const QString cashCols = alanListesi(u"tblMAIN"_s, {u"KASABANKAID"_s, u"KASABANKATURU"_s, u"KASABANKAADI"_s,
                                                         u"KASAKODUTXT"_s, u"PARABIRIMID"_s});
    // Stops just before ON, so each case adds its own join condition. Conditions placed there keep
    // accounts without movements in the result; the same conditions in WHERE would remove them.
    const QString kbJoin = u"FROM "_s + P + u"KASABANKATANIM AS tblMAIN  "_s + kNl + u"LEFT  JOIN "_s + P
                           + u"CARIHAREKET AS tblKBHareket  "_s + kNl;
    // Cash runs the other way round from customer accounts: credit is money received and debit
    // money paid, so the balance is Alacak minus Borc. Account 1 gives 400 - 50 = 350.
    const QString sumKalan = sumSql(u"tblKBHareket.Alacak-tblKBHareket.Borc"_s);
    const QString movementCols = alanListesi(u"tblMAIN"_s, {u"CARIHAREKETID"_s, u"TARIH"_s, u"ACIKLAMA"_s,
                                                             u"BORC"_s, u"ALACAK"_s});
    // Jet needs parentheses around each step of a chain of joins, so three are opened before the
    // first table and every join closes one. Adding a join means adding an opening parenthesis
    // here as well.
    const QString threeJoins = u"From ((("_s + P + u"CARIHAREKET tblMAIN "_s + kNl + u"LEFT JOIN "_s + P
                               + u"ChKart tblCARI "_s + kNl + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kNl
                               + u"LEFT JOIN "_s + P + u"StokKart tblSTOK "_s + kNl
                               + u"ON tblSTOK.StokID=tblMAIN.StokID )"_s + kNl + u"LEFT JOIN "_s + P
                               + u"KASABANKATANIM tblKasaBanka "_s + kNl
                               + u"ON tblKasaBanka.KasaBankaID=tblMAIN.KasaBankaID )"_s + kNl;
    // Names 25 columns and ends inside the opened VALUES list. A caller must append 25 values in
    // this order and the closing parenthesis. The tab before the parenthesis belongs to the text,
    // so the translation has to cope with it.
    const QString lineInsert = u"INSERT INTO "_s + P + u"CARIHAREKET "_s
                               + u"(REF_NO,FaturaID,TARIH,SAAT,CARIID,Unvan,HareketTurKodu,IslemKodu,EvrakNo,"_s
                               + u"StokID,StokKoduTXT,Barkod,STOKADI,STOKBIRIM,STOKBIRIMKODU,STOKBIRIM2,STOKBIRIMKODU2, "_s
                               + u"STOKBIRIM2_KATSAYIISLEMKODU,STOKBIRIM2_KATSAYI, "_s + u"KDVORAN,KDVDAHIL,"_s
                               + u"MIKTAR,MIKTAR2,BFIYAT,BFIYAT2"_s + u"\t) VALUES ("_s;

    // The eight statements of the stored line arithmetic, for the caller's condition.
    auto lineArithmetic = [&](const QString& cond) {
        // The statements must run in list order, because each stores columns that later ones read:
        // unit prices, unit discount, discounted price, tax base, gross VAT, withholding, line
        // totals, and last the split into in and out. Swapping two of them would calculate from
        // old values.
        const QString head = u"UPDATE  "_s + P + u"CARIHAREKET SET "_s;
        const QString where = u" WHERE SILINDI=False "_s;
        // The unit price without VAT. When the price includes VAT it is divided by the rate: 120
        // at 20 percent gives 120 / 1.2 = 100. Otherwise the price is taken as it is.
        const QString x = u" (IIF(KDVDAHIL=True,(BFIYAT/(1+(KDVOran/100))),BFIYAT)) "_s;
        // Reads the stored price without VAT, not the raw BFIYAT, which is why the first statement
        // must have run already. With 100 and a rate of 10 this is 10.
        const QString d1 = u" (CALC_BFIYAT_KDVHARIC * (IskOran1 / 100) ) "_s;
        // Discounts follow one another, each on what the earlier ones left. With 100 and three
        // rates of 10 percent they are 10, then 9, then 8.1, and not 30 in all.
        const QString d2 = u" ((CALC_BFIYAT_KDVHARIC-"_s + d1 + u") * IskOran2 / 100) "_s;
        const QString d3 = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u") ) * IskOran3 / 100) "_s;
        const QString d4 = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u") ) * IskOran4 / 100) "_s;
        // These terms are pasted text, not stored columns, so each one contains the earlier ones
        // in full. The statement that adds up all five holds the first term sixteen times, which
        // makes it a long nested expression for the translation to get through.
        const QString d5 = u" ((CALC_BFIYAT_KDVHARIC-("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u"+"_s + d4
                           + u") ) * IskOran5 / 100) "_s;
        // Fills a column when IslemKodu equals islem and writes 0.0 otherwise. Used in pairs, 0
        // for outgoing and debit, 1 for incoming and credit, so a line has its amount on one side
        // and a real zero on the other, and a line whose direction changed gets its old side
        // cleared.
        auto side = [](const QString& col, int islem, const QString& value, const QString& end) {
            return u" "_s + col + u"=( #CASE_WHEN (IslemKodu="_s + QString::number(islem) + u") #THEN "_s + value
                   + u" #ELSE 0.0 #END )"_s + end;
        };
        // The caller's condition is appended last, so it must begin with AND. The withholding
        // statement writes its share out in all three assignments instead of reading the column it
        // is just setting: in SQLite the right-hand sides of one UPDATE see the row as it was
        // before the statement.
        return QStringList{
            head + u" CALC_BFIYAT_KDVHARIC =("_s + x + u"), "_s + u" CALC_BFIYAT_KDVDAHIL=("_s + x
                + u" * (1+(KDVOran/100)) )  "_s + u" WHERE SILINDI=False   "_s + cond,
            head + u"CALC_BRM_ISKTutar="_s + u" ("_s + d1 + u"+"_s + d2 + u"+"_s + d3 + u"+"_s + d4 + u"+"_s + d5
                + u") "_s + u"  "_s + where + cond,
            head + u"CALC_BFIYAT_KDVHARIC_ISKHARIC=(CALC_BFIYAT_KDVHARIC - CALC_BRM_ISKTutar)  "_s + where + cond,
            head + u"CALC_VERGIMATRAHI=( (CALC_BFIYAT_KDVHARIC_ISKHARIC * MIKTAR) + MATRAHAEKLENECEKVERGITUTARI )  "_s
                + where + cond,
            head + u"CALC_TOPKDVTUTAR_BRUT= (CALC_VERGIMATRAHI *  (KDVOran/100))   "_s + where + cond,
            head
                + u"CALC_TOPTEVKIFATTUTAR=#CASE_WHEN TEVKIFATKULLAN=#True #THEN (( CALC_TOPKDVTUTAR_BRUT  * "
                  u"TEVKIFATPayOran ) /  TEVKIFATPayDaOran ) #ELSE 0.0 #END, "_s
                + u"KDVTUTAR=#CASE_WHEN TEVKIFATKULLAN=#True #THEN (CALC_TOPKDVTUTAR_BRUT - (CALC_TOPKDVTUTAR_BRUT * "
                  u"TEVKIFATPayOran) /  TEVKIFATPayDaOran) #ELSE CALC_TOPKDVTUTAR_BRUT #END, "_s
                + u"CALC_TOPKDVTUTAR=#CASE_WHEN TEVKIFATKULLAN=#True #THEN (CALC_TOPKDVTUTAR_BRUT- "
                  u"(CALC_TOPKDVTUTAR_BRUT * TEVKIFATPayOran) /  TEVKIFATPayDaOran) #ELSE CALC_TOPKDVTUTAR_BRUT #END "_s
                + where + cond,
            head + u"CALC_ARATOPLAM=(CALC_BFIYAT_KDVHARIC * MIKTAR)  , "_s
                + u"CALC_TOPFIYAT_KDVHARIC= CALC_VERGIMATRAHI  , "_s
                + u"CALC_TOPFIYAT_KDVDAHIL=CALC_VERGIMATRAHI + KDVTUTAR  , "_s
                + u"CALC_TOP_KALEMISK=CALC_BRM_ISKTutar * MIKTAR, "_s
                + u"CALC_TOPISKONTOTUTAR=CALC_BRM_ISKTutar * MIKTAR, "_s + u"CALC_TOP_GENELISK=0.0 "_s + where + cond,
            head + side(u"CALC_CIKANStokMIK"_s, 0, u"MIKTAR"_s, u", "_s)
                + side(u"CALC_GIRENStokMIK"_s, 1, u"MIKTAR"_s, u", "_s)
                + side(u"CALC_CIKANStokTutar"_s, 0, u"CALC_TopFIYAT_KDVDAHIL"_s, u", "_s)
                + side(u"CALC_GIRENStokTutar"_s, 1, u"CALC_TopFIYAT_KDVDAHIL"_s, u", "_s)
                + side(u"CALC_CIKANStokTutar_KDVSIZ"_s, 0, u"CALC_TOPFIYAT_KDVHARIC"_s, u", "_s)
                + side(u"CALC_GIRENStokTutar_KDVSIZ"_s, 1, u"CALC_TOPFIYAT_KDVHARIC"_s, u", "_s)
                + side(u"CALC_CIKAN_KDVTUTAR"_s, 0, u"CALC_TOPKDVTUTAR"_s, u", "_s)
                + side(u"CALC_GIREN_KDVTUTAR"_s, 1, u"CALC_TOPKDVTUTAR"_s, u", "_s)
                + side(u"CALC_CIKAN_TOPISK"_s, 0, u"CALC_TOPISKONTOTUTAR"_s, u", "_s)
                + side(u"CALC_GIREN_TOPISK"_s, 1, u"CALC_TOPISKONTOTUTAR"_s, u", "_s)
                + side(u"BORC"_s, 0, u"CALC_TopFIYAT_KDVDAHIL"_s, u", "_s)
                + side(u"ALACAK"_s, 1, u"CALC_TopFIYAT_KDVDAHIL"_s, u", "_s) + u" Tutar=CALC_TopFIYAT_KDVDAHIL "_s
                + where + cond,
        };
    };

    // Month pivots: one conditional column per month of the year.
    auto monthPivot = [](const QString& col, const QString& dateCol, const QStringList& names,
                         const QString& sep) {
        // SUM stands inside the month test, which works only because the query around it groups by
        // MONTH of the same date column. Each inner row then belongs to one month and fills one of
        // the twelve columns; an outer SUM brings the months together in one row.
        QStringList out;
        // MONTH counts from 1 and the list from 0, hence m + 1. names needs twelve entries in
        // calendar order, as it is read by index without a check.
        for (int m = 0; m < 12; ++m)
            out << u"( #CASE_WHEN  MONTH("_s + dateCol + u")="_s + QString::number(m + 1) + u" #THEN SUM("_s + col
                       + u") #ELSE 0.0 #END )  AS  "_s + names[m];
        return out.join(sep);
    };
    // The mixed case is carried into the column aliases of the monthly account report. It does no
    // harm to the comparison, because project() looks columns up without regard to case.
    const QStringList aylar = {u"Ocak"_s, u"Subat"_s, u"Mart"_s, u"NISAN"_s, u"MAYIS"_s, u"HAZIRAN"_s,
                               u"Temmuz"_s, u"Agustos"_s, u"Eylul"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s};

    // In the first case account 1 has TRY debits of 1200 + 250 + 75 = 1525 and credits of 400 +
    // 500 + 200 = 1100. The cheque column shows only 500, since the endorsed cheque of 200 has a
    // payment code. Of the total, 250 lies before March, 700 after it, and 1275 against 400
    // within.
    std::vector<SqlCase> c;

    // ---- account balance ------------------------------------------------------------------
    // Account card and statement: the balance summary, a union of partial sums in a derived table.
    c.push_back({.name = "AccountBalanceSummaryWithDateWindow",
                 .sql = {hsbCariBakiye(P, 1, true, march1, march31)},
                 .rows = {{1, u"TRY"_s, 1525, 1100, 0, 500, 0, 0, 250, 0, 0, 700, 1275, 400},
                          {1, u"EUR"_s, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0}},
                 .ordered = false});
    // Account 2 has debits of 300 + 150 + 60 + 200 = 710 against one purchase of 800. The 999 of
    // its deleted row must not show, and the endorsed cheque of 200 counts in the total but not in
    // the cheque columns, as its ODEMEKODU is 10.
    c.push_back({.name = "AccountBalanceSummaryWithoutWindow",
                 .sql = {hsbCariBakiye(P, 2, false, {}, {})},
                 .rows = {{2, u"TRY"_s, 710, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}});

    // Account picker: debtors only (HAVING on the left join's sums).
    c.push_back({.name = "AccountPickerDebtors",
                 .sql = {accountSearch(P, u"TOP 500 "_s, cardCols, pickerKind, {},
                                       u" HAVING  sum(tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak)>=0.1  "_s)},
                 .rows = {{1, u"IŞIK YAPI LTD"_s, u"C001"_s, 1, u"TRY"_s, u"Toptancılar"_s, 1525, 1100},
                          {1, u"IŞIK YAPI LTD"_s, u"C001"_s, 1, u"EUR"_s, u"Toptancılar"_s, 100, 0}},
                 .ordered = false});
    // Account picker: "Bakiyesi Sıfır Olanlar" finds only the account without balance rows.
    c.push_back({.name = "AccountPickerZeroBalance",
                 .sql = {accountSearch(P, u"TOP 500 "_s, cardCols, pickerKind, {},
                                       u" HAVING  "_s + sumSql(u"tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak"_s)
                                           + u">-0.01 and "_s
                                           + sumSql(u"tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak"_s) + u"<0.01  "_s)},
                 .rows = {{3, u"DEMİR TİCARET"_s, u"C003"_s, 1, NUL, u"Toptancılar"_s, 0, 0}}});
    // Account picker: typed text in Turkish letters of another case ("şık" finds "IŞIK", "izmir" "İZMİR").
    c.push_back({.name = "AccountPickerTurkishSearch",
                 .sql = {accountSearch(P, u"TOP 500 "_s, cardCols, pickerKind,
                                       u" AND ( (tblMAIN.UNVAN) LIKE \"%şık%\"  OR  (tblMAIN.SEHIR1) LIKE \"%izmir%\" )"_s
                                           + kNl,
                                       {})},
                 .rows = {{1, u"IŞIK YAPI LTD"_s, u"C001"_s, 1, u"TRY"_s, u"Toptancılar"_s, 1525, 1100},
                          {1, u"IŞIK YAPI LTD"_s, u"C001"_s, 1, u"EUR"_s, u"Toptancılar"_s, 100, 0},
                          {3, u"DEMİR TİCARET"_s, u"C003"_s, 1, NUL, u"Toptancılar"_s, 0, 0}},
                 .ordered = false});
    // Account list: currency condition, non-zero balances, Turkish order (Ç before I), TOP 1.
    c.push_back({.name = "AccountListTopOrderedInTurkish",
                 .sql = {accountSearch(P, u"TOP 1 "_s, cardCols, listKind,
                                       u"and (tblCHARBAKIYE.PARABIRIMID=\"TRY\") "_s,
                                       u" HAVING  "_s + sumSql(u"tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak"_s)
                                           + u"<-0.01 or "_s + sumSql(u"tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak"_s)
                                           + u">0.01  "_s)},
                 .rows = {{2, u"ÇAĞRI GIDA A.Ş."_s, u"C002"_s, 0, u"TRY"_s, NUL, 710, 800}}});
    // Account list: the total of all accounts per currency (no salary rows, no document lines).
    c.push_back({.name = "AccountListTotalsPerCurrency",
                 .sql = {u"SELECT tblMAIN.PARABIRIMID, "_s + sumSql(u"tblMAIN.Borc"_s) + u" AS topBORC, "_s
                         + sumSql(u"tblMAIN.Alacak"_s) + u" AS topALACAK "_s + u"FROM "_s + P
                         + u"CARIHAREKET AS tblMAIN "_s
                         + u"WHERE tblMAIN.CARIID>0 AND tblMAIN.SILINDI=False and tblMAIN.HareketTurKodu NOT "
                           u"IN(3,7,50) and tblMAIN.HareketTurKodu < 100   "_s
                         + u"GROUP BY tblMAIN.PARABIRIMID  "_s},
                 .rows = {{u"TRY"_s, 2235, 1900}, {u"EUR"_s, 100, 0}},
                 .ordered = false});
    // Account deletion: live journal rows of any kind, counted in a correlated sub-select.
    c.push_back({.name = "AccountDeleteCountsLiveRows",
                 .sql = {u"SELECT "_s + u"(Select Count(*) from "_s + P
                         + u"CARIHAREKET tblCh Where tblCh.CARIID=2 and SILINDI=False) as recCount_Char "_s
                         + u"From "_s + P + u"ChKart Where CARIID=2"_s},
                 .rows = {{7}}});
    // Account card after-post: the title follows into rows of kinds 0, 1, 4 and 5 only.
    c.push_back({.name = "AccountTitleCopiedToJournal",
                 .sql = {u"UPDATE "_s + P + u"CARIHAREKET SET "_s + u" UNVAN=\"IŞIK YAPI A.Ş.\""_s
                         + u" Where CARIID=1"_s + u" and (UNVAN<>\"IŞIK YAPI A.Ş.\" OR UNVAN IS NULL) "_s
                         + u" and HAREKETTURKODU IN (0,1,4,5) "_s},
                 .rows = {{1, u"IŞIK YAPI LTD"_s}, {2, u"IŞIK YAPI LTD"_s}, {3, u"IŞIK YAPI A.Ş."_s},
                          {4, u"IŞIK YAPI A.Ş."_s}, {5, u"IŞIK YAPI A.Ş."_s}, {6, u"IŞIK YAPI A.Ş."_s},
                          {10, u"IŞIK YAPI LTD"_s}, {14, u"IŞIK YAPI A.Ş."_s}, {16, u"IŞIK YAPI A.Ş."_s}},
                 .check = u"SELECT CARIHAREKETID, UNVAN FROM "_s + P
                          + u"CARIHAREKET WHERE CARIID=1 ORDER BY CARIHAREKETID"_s});

    // ---- account statement ----------------------------------------------------------------
    // Statement screen's account list: balance in the company currency, constants in the ON clause.
    c.push_back({.name = "StatementAccountListCompanyCurrency",
                 .sql = {u"SELECT TOP 100 "_s + alanListesi(u"tblMAIN"_s, {u"CARIID"_s, u"UNVAN"_s, u"GRUP_ID1"_s})
                         + u", "_s + u"tblCHARBAKIYE.PARABIRIMID as JNCBky_PARABIRIMID, "_s + u"(Select GRUPADI From "_s
                         + P + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1  and tblGruplar.GRUP_TURKODU="_s
                         + u"\"CariGrup_1\""_s + u" ) as HSB_GRUPADI, "_s
                         + sumSql(u"tblCHARBAKIYE.Borc-tblCHARBAKIYE.Alacak"_s) + u"  AS HSB_KalanBKY "_s + kNl
                         + u"FROM "_s + P + u"ChKart AS tblMAIN "_s + kNl + u"LEFT  JOIN "_s + P
                         + u"CARIHAREKET AS tblCHARBAKIYE "_s + kNl + u"ON "_s
                         + u"(tblCHARBAKIYE.CARIID = tblMAIN.CARIID and tblCHARBAKIYE.SILINDI=False "_s
                         + u"and (tblCHARBAKIYE.SILINDI=#False AND tblCHARBAKIYE.HareketTurKodu NOT IN(3,7) AND "
                           u"tblCHARBAKIYE.HareketTurKodu < 100 AND tblCHARBAKIYE.PARABIRIMID="_s
                         + u"\"TRY\""_s + u" )  "_s + u")  "_s + kNl
                         + u" WHERE tblMAIN.CARIHESAPTURID=0 and tblMAIN.SILINDI<>True "_s
                         + u"and tblMAIN.ESKICARI=False "_s + u"and tblMAIN.DEVIRCARIHESABI=False "_s + kNl
                         + u" GROUP BY tblCHARBAKIYE.PARABIRIMID, "_s
                         + alanListesi(u"tblMAIN"_s, {u"CARIID"_s, u"UNVAN"_s, u"GRUP_ID1"_s}) + u" "_s + kNl
                         + u"Order BY tblMAIN.Unvan ASC "_s},
                 .rows = {{2, u"ÇAĞRI GIDA A.Ş."_s, 0, u"TRY"_s, NUL, -90},
                          {3, u"DEMİR TİCARET"_s, 1, NUL, u"Toptancılar"_s, 0},
                          {1, u"IŞIK YAPI LTD"_s, 1, u"TRY"_s, u"Toptancılar"_s, 425}}});
    // Statement rows: one currency, a date window of Jet date literals, no document lines.
    c.push_back({.name = "StatementRowsInDateWindow",
                 .sql = {u"Select "_s + movementCols + u" "_s + u"from "_s + P + u"CARIHAREKET tblMAIN"_s + kNl
                         + u" WHERE tblMAIN.SILINDI<>True and tblMAIN.CARIID=1 "_s
                         + u"and (tblMAIN.PARABIRIMID=\"TRY\") "_s + u"and (tblMAIN.TARIH Between "_s + march1
                         + u" And "_s + march31 + u") "_s + u"and (tblMAIN.HareketTurKodu NOT IN (3,7) )"_s
                         + u"and (tblMAIN.HareketTurKodu < 100)"_s + kNl
                         + u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s},
                 .rows = {{14, QDate(2024, 3, 5), u"Vadeli satış"_s, 75, 0},
                          {1, QDate(2024, 3, 10), u"Satış Faturası"_s, 1200, 0},
                          {3, QDate(2024, 3, 20), u"Nakit Tahsilat"_s, 0, 400}}});

    // ---- journal and router ---------------------------------------------------------------
    // Movement router: soft delete with the date-time literal of now.
    c.push_back({.name = "RouterSoftDeletesRow",
                 .sql = {u"UPDATE  "_s + P + u"CARIHAREKET "_s + u"SET SILINDI=True, SILINDI_TARIHSAAT="_s + now
                         + u" , SILINDI_USERID=1 "_s + u"WHERE CARIHAREKETID=3 "_s},
                 .rows = {{1, nowValue, 1}},
                 .check = u"SELECT SILINDI, SILINDI_TARIHSAAT, SILINDI_USERID FROM "_s + P
                          + u"CARIHAREKET WHERE CARIHAREKETID=3"_s});

    // ---- cash ------------------------------------------------------------------------------
    // Cash account card: balance with the date filter (totals, before, after and within).
    c.push_back({.name = "CashBalanceWithDateFilter",
                 .sql = {hsbKasaBakiye(P, 1, true, march1, dateLit(2024, 3, 20))},
                 .rows = {{1, u"TRY"_s, 400, 50, 350, 400, 0, 0, 0, 0, 50}}});
    // Cash account card: balance without the filter (the range columns repeat the totals).
    c.push_back({.name = "CashBalanceWithoutFilter",
                 .sql = {hsbKasaBakiye(P, 2, false, {}, {})},
                 .rows = {{2, u"TRY"_s, 0, 150, -150, 0, 150, 0, 0, 0, 0}}});
    // Cash account list: name search with a dotless/dotted i pair, grouped per currency.
    c.push_back({.name = "CashListNameSearch",
                 .sql = {u"SELECT "_s + cashCols + u",tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID,"_s + kNl
                         + sumSql(u"tblKBHareket.Borc"_s) + u" AS TT_BORCCIKAN,  "_s + kNl
                         + sumSql(u"tblKBHareket.Alacak"_s) + u" AS TT_ALACAKGIREN,  "_s + kNl + sumKalan
                         + u" AS TT_KALANTUTAR  "_s + kNl + kbJoin
                         + u"ON (tblKBHareket.KasaBankaID = tblMAIN.KasaBankaID  "_s
                         + u" and tblKBHareket.KasaBankaID=tblMAIN.KasaBankaID  and tblKBHareket.SILINDI<>True "_s
                         + u") "_s + kNl
                         + u" WHERE tblMAIN.KasaBankaID >0 and tblMAIN.SILINDI<>True and tblMAIN.KasaBankaTuru<>0 "_s
                         + u"and (tblMAIN.KASABANKAADI) LIKE \"%ziraat%\" "_s + u" And tblMAIN.KasaBankaTuru=2 "_s
                         + u"and tblMAIN.ESKIKASABANKA=False "_s + kNl + u"GROUP BY  "_s + cashCols
                         + u",tblKBHareket.[PARABIRIMID] "_s},
                 .rows = {{2, 2, u"ZİRAAT BANKASI"_s, u"B01"_s, u"TRY"_s, u"TRY"_s, 150, 0, -150}}});
    // Cash movements: accounts of one kind, the company currency as a constant in the ON clause.
    c.push_back({.name = "CashMovementsAccountsInCompanyCurrency",
                 .sql = {u"SELECT "_s + kNl + cashCols + u", "_s + u"tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID,"_s
                         + sumKalan + u" AS TT_KalanTutar  "_s + kNl + kbJoin
                         + u"ON (tblKBHareket.KasaBankaID = tblMAIN.KasaBankaID AND tblKBHareket.PARABIRIMID="_s
                         + u"\"TRY\""_s + u"  "_s
                         + u" and tblKBHareket.KasaBankaID=tblMAIN.KasaBankaID  and tblKBHareket.SILINDI<>True "_s
                         + u") "_s + kNl + u" WHERE tblMAIN.KasaBankaID>0 and tblMAIN.SILINDI<>True "_s + u" "_s
                         + u"and tblMAIN.KasaBankaTuru=1 "_s + u" and tblMAIN.KASABANKAADI LIKE \"%kasa%\"  "_s + kNl
                         + u"GROUP BY  "_s + cashCols + u", "_s + u"tblKBHareket.[PARABIRIMID] "_s},
                 .rows = {{1, 1, u"MERKEZ KASA"_s, u"K01"_s, u"TRY"_s, u"TRY"_s, 350},
                          {4, 1, u"ESKİ KASA"_s, u"K02"_s, u"TRY"_s, NUL, 0}},
                 .ordered = false});
    // Cash book: the in list, with the account title from a correlated sub-select.
    c.push_back({.name = "CashBookInList",
                 .sql = {u"SELECT "_s + kNl + u"(select Unvan from "_s + P + u"ChKart where "_s + P
                         + u"ChKart.CARIID ="_s + P + u"CARIHAREKET.CARIID) as HSB_Unvan, "_s + kNl
                         + alanListesi({}, {u"CARIHAREKETID"_s, u"ODEMETARIHI"_s, u"ACIKLAMA"_s, u"ALACAK"_s}) + kNl
                         + u"From "_s + P + u"CARIHAREKET  "_s + kNl
                         + u"Where SILINDI<>True and OdemeKodu<>0 and IslemKodu=1 "_s + u" and KasaBankaID=1 "_s
                         + u"and (ODEMETARIHI Between "_s + march1 + u" And "_s + march31 + u") "_s
                         + u"and (PARABIRIMID=\"TRY\") "_s + kNl + u" ORDER BY ODEMETARIHI ASC, CARIHAREKETID "_s},
                 .rows = {{u"IŞIK YAPI LTD"_s, 3, QDate(2024, 3, 20), u"Nakit Tahsilat"_s, 400}}});
    // Cash account movements: every live row of the account, description search.
    c.push_back({.name = "CashAccountMovementList",
                 .sql = {u"Select "_s + movementCols + u" "_s + u"from "_s + P + u"CARIHAREKET tblMAIN"_s + kNl
                         + u" WHERE tblMAIN.SILINDI<>True and tblMAIN.KASABANKAID=1 "_s
                         + u"and (tblMAIN.PARABIRIMID=\"TRY\") "_s + u"and tblMAIN.ACIKLAMA LIKE \"%NAKİT%\"  "_s
                         + kNl + kNl + u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s},
                 .rows = {{3, QDate(2024, 3, 20), u"Nakit Tahsilat"_s, 0, 400},
                          {12, QDate(2024, 3, 25), u"Nakit Ödeme"_s, 50, 0}}});
    // All cash movements: TOP, three nested LEFT JOINs, and the payment code written without a
    // blank before the next condition ("OdemeKodu=1and").
    c.push_back({.name = "AllCashMovementsNestedJoins",
                 .sql = {u"Select TOP 100 "_s + kNl + movementCols + u" "_s + kNl + u","_s
                         + joinList(u"tblCARI"_s) + kNl + u","_s + joinList(u"tblSTOK"_s) + kNl + u","_s
                         + joinList(u"tblKASABANKA"_s) + kNl + threeJoins
                         + u"WHERE tblMAIN.SILINDI<>True "_s + u"and tblMAIN.OdemeKodu=1"_s
                         + u"and tblCARI.Unvan LIKE \"%ışık%\"  "_s + u" and (HareketTurKodu < 100) "_s
                         + u" Order By "_s + u"TARIH Desc"_s},
                 .rows = {{3, u"IŞIK YAPI LTD"_s, NUL, u"MERKEZ KASA"_s, 400}},
                 .cols = {u"CARIHAREKETID"_s, u"JNCR_UNVAN"_s, u"JNSTK_STOKADI"_s, u"JNKB_KASABANKAADI"_s,
                          u"ALACAK"_s}});
    // Transfer between cash accounts: the two rows, with a date literal and a date-time literal.
    {
        // Leaves out SILINDI, HAREKETTURKODU and CARIID, and the check expects 0 in all three. The
        // columns' defaults have to supply it: a NULL in SILINDI would make SILINDI<>True unknown,
        // and the new rows would be missing from the lists that use that test.
        const QString head = u"INSERT INTO "_s + P + u"CARIHAREKET ( "_s
                             + u"EvrakNo,PARABIRIMID,HareketTurKoduTXT, IslemKodu,OdemeKodu,KasaBankaID,TARIH,"
                               u"ODEMETARIHI,Saat,ACIKLAMA,Borc,Alacak,"_s
                             + u"Tutar)"_s + u"VALUES ("_s;
        // TARIH and ODEMETARIHI get the plain day while Saat gets the full date and time. The
        // check compares both forms, so a literal that loses its time part shows up.
        const QString date = dateLit(2024, 3, 18);
        // The first row pays 500 out of account 1 as a debit, the second receives 500 on account 2
        // as a credit. Their ids are 20 and 21 because the fixture ends at 19, so another seeded
        // journal row changes the expectation.
        c.push_back({.name = "CashTransferInsertsTwoRows",
                     .sql = {head + u"\"TR-0001\",\"TRY\",\"TRANSFER\",0,1,1,"_s + date + u","_s + date + u","_s
                                 + now + u",\"Bankaya aktarılan\",500,0,500)"_s,
                             head + u"\"TR-0002\",\"TRY\",\"TRANSFER\",1,2,2,"_s + date + u","_s + date + u","_s
                                 + now + u",\"Kasadan gelen\",0,500,500)"_s},
                     .rows = {{20, 0, 1, 1, QDate(2024, 3, 18), nowValue, 500, 0, 0, 0, 0},
                              {21, 1, 2, 2, QDate(2024, 3, 18), nowValue, 0, 500, 0, 0, 0}},
                     .check = u"SELECT CARIHAREKETID, ISLEMKODU, ODEMEKODU, KASABANKAID, TARIH, SAAT, BORC, ALACAK, "
                              u"SILINDI, HAREKETTURKODU, CARIID FROM "_s
                              + P + u"CARIHAREKET WHERE HAREKETTURKODUTXT=\"TRANSFER\" ORDER BY CARIHAREKETID"_s});
    }
    // Collection form after-post: the cash account's name follows into its rows (deleted included).
    c.push_back({.name = "CollectionRefreshesCashAccountName",
                 .sql = {u"UPDATE "_s + P + u"CARIHAREKET SET "_s + u" KASABANKAADI=\"MERKEZ KASA TL\" "_s
                         + u" Where KASABANKAID=1 "_s
                         + u" and (KASABANKAADI<>\"MERKEZ KASA TL\"  or KASABANKAADI IS NULL) "_s},
                 .rows = {{3, u"MERKEZ KASA TL"_s}, {9, u"MERKEZ KASA TL"_s}, {12, u"MERKEZ KASA TL"_s}},
                 .check = u"SELECT CARIHAREKETID, KASABANKAADI FROM "_s + P
                          + u"CARIHAREKET WHERE KASABANKAID=1 ORDER BY CARIHAREKETID"_s});

    // ---- home page -------------------------------------------------------------------------
    // Due movements: DateAdd with the row's own warning days.
    c.push_back({.name = "HomeDueMovements",
                 .sql = {u"Select (select Unvan from "_s + P + u"ChKart where "_s + P + u"ChKart.CARIID = "_s + P
                         + u"CARIHAREKET.CARIID) as HSB_Unvan, TARIH,VADETARIHI,ACIKLAMA,Borc,Alacak,Tutar,IslemKodu "
                           u"From "_s
                         + P + u"CARIHAREKET Where SILINDI<>True and HareketTurKodu < 100 and HareketTurKodu<>3 and "
                               u"(VADETARIHI Between "_s
                         + today + u" And DateAdd(\"d\",GunOnceUyar,"_s + today
                         + u")) and VADEUYARIVER=True and VADETARIHI IS NOT NULL ORDER BY VADETARIHI DESC"_s},
                 .rows = {{u"IŞIK YAPI LTD"_s, QDate(2024, 3, 5), QDate(2024, 3, 21), u"Vadeli satış"_s, 75, 0, 75,
                           0}}});
    // Cash balances per currency and payment code.
    c.push_back({.name = "HomeCashBalances",
                 .sql = {u"select PARABIRIMID,OdemeKodu,sum(Borc) as hsbBorc,Sum(Alacak) as hsbAlacak,"
                         u"Sum(Alacak-Borc) as hsbKalan from "_s
                         + P + u"CARIHAREKET WHERE "_s + P
                         + u"CARIHAREKET.KasaBankaID<>0 and SILINDI=False Group BY PARABIRIMID,OdemeKodu"_s},
                 .rows = {{u"TRY"_s, 1, 50, 400, 350}, {u"TRY"_s, 2, 150, 0, -150}},
                 .ordered = false});
    // Account chart: sums per MONTH(TARIH) of one YEAR.
    c.push_back({.name = "HomeAccountChartByMonth",
                 .sql = {u"SELECT Sum(Borc) AS TT_BorcCikan, Sum(Alacak) AS TT_AlacakGiren, sum(Borc-Alacak) AS "
                         u"TT_KalanBakiye, MONTH(TARIH) AS HSB_Ay FROM "_s
                         + P + u"CARIHAREKET AS TBLCHar WHERE (SILINDI<>True AND YEAR(TARIH)=2024 and hareketTurKodu "
                               u"NOT IN (3,7,9) and HareketTurKodu < 100) GROUP BY MONTH(TARIH) order BY MONTH(TARIH)"_s},
                 .rows = {{300, 0, 300, 1}, {400, 800, -400, 2}, {1485, 20400, -18915, 3}, {200, 700, -500, 4}}});
    // Cash tiles: the period's date range sits in the ON clause, so accounts without rows stay.
    c.push_back({.name = "HomeCashTilesLastWeek",
                 .sql = {u"SELECT "_s + cashCols + u", tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID, "_s
                         + sumSql(u"tblKBHareket.Borc"_s) + u" AS TT_BORCCIKAN, "_s
                         + sumSql(u"tblKBHareket.Alacak"_s) + u" AS TT_ALACAKGIREN, "_s + sumKalan
                         + u" AS TT_KALANTUTAR "_s + kNl + u"FROM "_s + P + u"KASABANKATANIM AS tblMAIN LEFT JOIN "_s
                         + P + u"CARIHAREKET AS tblKBHareket ON (tblKBHareket.KasaBankaID = tblMAIN.KasaBankaID and "_s
                         + u"tblKBHareket.KasaBankaID=tblMAIN.KasaBankaID and tblKBHareket.SILINDI<>True "_s
                         + u"and (tblKBHareket.ODEMETARIHI Between "_s + dateLit(2024, 3, 18) + u" And "_s
                         + dateLit(2024, 3, 25) + u") "_s + u") "_s + kNl
                         + u"WHERE tblMAIN.KasaBankaID>0 and tblMAIN.SILINDI<>True and tblMAIN.ESKIKASABANKA=False "_s
                         + kNl + u"GROUP BY "_s + cashCols + u", tblKBHareket.[PARABIRIMID]"_s},
                 .rows = {{1, 1, u"MERKEZ KASA"_s, u"K01"_s, u"TRY"_s, u"TRY"_s, 50, 400, 350},
                          {2, 2, u"ZİRAAT BANKASI"_s, u"B01"_s, u"TRY"_s, NUL, 0, 0, 0},
                          {3, 3, u"POS CİHAZI"_s, u"P01"_s, u"TRY"_s, NUL, 0, 0, 0}},
                 .ordered = false});
    // Agenda of today from the system table, bounds as date-time literals.
    c.push_back({.name = "HomeAgendaOfToday",
                 .sql = {u"Select ajandaId,ActualStart,CAPTION,Message,ajanda_turKodu,REMINDERDATE from "_s + S
                         + u"FAjanda WHERE (ajanda_turKodu=\"AJANDA\" or ajanda_turKodu=\"RANDEVU\") and "
                           u"(ActualStart Between "_s
                         + timeLit(2024, 3, 18, 0, 0) + u" And "_s + timeLit(2024, 3, 18, 23, 59, 59)
                         + u") and TAMAMLANDI=False"_s},
                 .rows = {{1, QDateTime(QDate(2024, 3, 18), QTime(10, 0)), u"Müşteri ziyareti"_s, NUL,
                           u"RANDEVU"_s, NUL}}});

    // ---- numbering and settings ------------------------------------------------------------
    // Counter of the year: the probe, the increment and the read-back of the Access path.
    {
        // Both texts include their quotes, ready to be pasted into a condition. The year is
        // compared as text, matching the way seed() stores YIL.
        const QString name = u"\"CariHareketEvrakNo\""_s, year = u"\"2024\""_s;
        // The seeded counter stands at 7, and the read-back must show 8 with its prefix CH and
        // width 6 untouched. The result of the probe is thrown away here, so the case checks that
        // it runs, not what it returns.
        c.push_back({.name = "NumberingAdvancesCounter",
                     .sql = {u" SELECT KodlarID  from "_s + P + u"Kodlar as TBSay WHERE TBSay.KODADI="_s + name
                                 + u" and TBSay.YIL="_s + year,
                             u"UPDATE "_s + P + u"Kodlar SET SAYI=SAYI+1 WHERE (KODADI="_s + name + u" AND YIL="_s + year
                                 + u") "_s,
                             u" SELECT KodlarID,KODADI,METIN,SAYI,KODHANESIUZUNLUK,YIL  from "_s + P
                                 + u"Kodlar WHERE KODADI="_s + name + u" and YIL="_s + year + u" "_s},
                     .rows = {{1, u"CariHareketEvrakNo"_s, u"CH"_s, 8, 6, u"2024"_s}}});
        // The new row gets id 2, after the one seeded counter. Its prefix is written as an empty
        // literal and must come back as an empty text: sameValue() would reject a NULL in that
        // place.
        c.push_back({.name = "NumberingInsertsNewCounter",
                     .sql = {u"INSERT INTO "_s + P + u"Kodlar ( KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL"_s + u"\t"_s
                                 + u") VALUES  "_s + u"(\"FaturaEvrakNo\",1,\"\",6,"_s + year + u"  ) "_s,
                             u" SELECT KodlarID,KODADI,METIN,SAYI,KODHANESIUZUNLUK,YIL  from "_s + P
                                 + u"Kodlar WHERE KODADI=\"FaturaEvrakNo\" and YIL="_s + year + u" "_s},
                     .rows = {{2, u"FaturaEvrakNo"_s, u""_s, 1, 6, u"2024"_s}}});
    }
    // Shared settings row by its key.
    c.push_back({.name = "SettingsRowByKey",
                 .sql = {u"SELECT top 1 * From "_s + S + u"zelvo_ayar WHERE AyarKodu="_s
                         + u"\"cbKasaBanka_KayitTarihAralik\""_s + u" "_s},
                 .rows = {{NUL, 1, u"cbKasaBanka_KayitTarihAralik"_s, u"1"_s, 0}}});
    // Login: Jet compared text without regard to case.
    c.push_back({.name = "LoginFindsUserWhateverTheCase",
                 .sql = {u"Select Top 1 "_s
                         + alanListesi(u"tblMAIN"_s, {u"KULLANICIID"_s, u"KULLANICIADI"_s, u"ADISOYADI"_s, u"ADMIN"_s})
                         + u" from "_s + S + u"KULLANICI tblMAIN"_s + kNl + u"Where (KULLANICIADI=\"TOVRE\" "_s + kNl
                         + u"AND SIFRE=\"tovre\" "_s + kNl + u"AND AKTIF=True) and SILINDI=False  "_s},
                 .rows = {{1, u"tovre"_s, u"Yönetici Hesap"_s, 1}}});
    // Company list: every company without a currency gets TRY ("" is an empty literal).
    c.push_back({.name = "CompanyCurrencyDefault",
                 .sql = {u"UPDATE  "_s + S + u"SIRKETKARTI "_s + u"SET PARABIRIMID="_s + u"\"TRY\""_s
                         + u" WHERE PARABIRIMID IS NULL or PARABIRIMID="_s + u"\"\""_s + u" "_s},
                 .rows = {{1, u"TRY"_s}, {2, u"TRY"_s}, {3, u"EUR"_s}},
                 .check = u"SELECT SIRKETID, PARABIRIMID FROM "_s + S + u"SIRKETKARTI ORDER BY SIRKETID"_s});

    // ---- document lines and stock --------------------------------------------------------
    // Invoice line routine: the insert, then @@IDENTITY on the same connection.
    c.push_back({.name = "InvoiceLineInsertAndIdentity",
                 .sql = {lineInsert + u"\"{REF-1}\",1,"_s + dateLit(2024, 3, 10) + u","_s
                             + timeLit(2024, 3, 10, 11, 0)
                             + u",1,\"IŞIK YAPI LTD\",3,0,\"FTR2024000001\",2,\"S002\",\"8690000000028\",\"ÇAY 500 "
                               u"GR\",\"ADET\",\"C62\",\"ADET\",\"C62\",\"X\",1,20,True,1,1,80,80)"_s,
                         u"SELECT @@IDENTITY as myKimlik "_s},
                 .rows = {{20}}});
    // Line arithmetic: the eight stored statements over a new line with discount and withholding.
    {
        // Invoice number 2 is not used by any seeded row, so the arithmetic touches the line
        // inserted below and nothing else. The amounts stored with the seeded invoice lines stay
        // as they are.
        const QString cond = u" AND FATURAID<>0 AND FATURAID=2 "_s;
        // Two units at 120 with 20 percent VAT included. The insert does not name the discount and
        // withholding columns, so the UPDATE after it sets 10 percent and a share of 2 in 10
        // before any arithmetic runs.
        QStringList sql = {lineInsert + u"\"{REF-2}\",2,"_s + dateLit(2024, 3, 12) + u","_s
                               + timeLit(2024, 3, 12, 9, 0)
                               + u",1,\"IŞIK YAPI LTD\",3,0,\"FTR2024000002\",2,\"S002\",\"8690000000028\",\"ÇAY 500 "
                                 u"GR\",\"ADET\",\"C62\",\"ADET\",\"C62\",\"X\",1,20,True,2,2,120,120)"_s,
                           // what the line grid writes before the arithmetic runs
                           u"UPDATE "_s + P + u"CARIHAREKET SET ISKORAN1=10, TEVKIFATKULLAN=True, "
                                              u"TEVKIFATPAYORAN=2, TEVKIFATPAYDAORAN=10 WHERE FATURAID=2"_s};
        // Appended after the insert and the update, so the case runs ten statements in all,
        // followed by the check select on the one line.
        sql += lineArithmetic(cond);
        // 120 / 1.2 = 100, less 10 percent is 90, times 2 is a base of 180. VAT on that is 36, of
        // which 36 * 2 / 10 = 7.2 is withheld and 28.8 remains, so the line comes to 208.8.
        // IslemKodu is 0, so this lands in BORC and in the outgoing columns, with zeros in ALACAK
        // and the incoming quantity.
        c.push_back({.name = "LineArithmeticStoredColumns",
                     .sql = sql,
                     .rows = {{100, 120, 10, 90, 180, 36, 7.2, 28.8, 28.8, 200, 180, 208.8, 20, 20, 0, 2, 0, 208.8,
                               28.8, 20, 208.8, 0, 208.8}},
                     .check = u"SELECT CALC_BFIYAT_KDVHARIC, CALC_BFIYAT_KDVDAHIL, CALC_BRM_ISKTUTAR, "
                              u"CALC_BFIYAT_KDVHARIC_ISKHARIC, CALC_VERGIMATRAHI, CALC_TOPKDVTUTAR_BRUT, "
                              u"CALC_TOPTEVKIFATTUTAR, KDVTUTAR, CALC_TOPKDVTUTAR, CALC_ARATOPLAM, "
                              u"CALC_TOPFIYAT_KDVHARIC, CALC_TOPFIYAT_KDVDAHIL, CALC_TOP_KALEMISK, "
                              u"CALC_TOPISKONTOTUTAR, CALC_TOP_GENELISK, CALC_CIKANSTOKMIK, CALC_GIRENSTOKMIK, "
                              u"CALC_CIKANSTOKTUTAR, CALC_CIKAN_KDVTUTAR, CALC_CIKAN_TOPISK, BORC, ALACAK, TUTAR FROM "_s
                              + P + u"CARIHAREKET WHERE FATURAID=2"_s});
    }
    // Posting check: remaining quantity of an item (order lines do not count).
    c.push_back({.name = "StockRemainingQuantity",
                 .sql = {u"Select sum(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) As HSB_KalanMik  from "_s + P
                         + u"CARIHAREKET "_s + u"WHERE StokID=1 and HareketTurKodu<100 and SILINDI<>True "_s
                         + u"and HareketTurKodu IN (1,3,7,9) and DEPOTRANSFERISLEMI=0 "_s},
                 .rows = {{-10}}});
    // Stock limit watch: the plain SQL Server conditional, which the Access chain turns into IIF.
    c.push_back({.name = "StockLimitWatchPlainCaseWhen",
                 .sql = {u"Select "_s + kNl
                         + u"(CASE WHEN sum(CALC_GIRENSTOKMIK) IS NOT NULL THEN sum(CALC_GIRENSTOKMIK) ELSE 0 END)  "
                           u"As HSB_GirStokMik, "_s
                         + kNl
                         + u"(CASE WHEN sum(CALC_CIKANSTOKMIK) IS NOT NULL THEN sum(CALC_CIKANSTOKMIK) ELSE 0 END) as "
                           u"HSB_CikStokMik "_s
                         + kNl + u" from "_s + P + u"CARIHAREKET"_s + kNl
                         + u"Where StokID=2 and HareketTurKodu<100 and SILINDI<>True "_s
                         + u"and HareketTurKodu IN (1,3,7,9) and DEPOTRANSFERISLEMI=0 "_s},
                 .rows = {{20, 5}}});
    // Unit choices of a line: the base unit with constants, UNION ALL the live extra units.
    c.push_back({.name = "StockUnitsUnionAll",
                 .sql = {u"SELECT 0 AS stok_EKBIRIMID, StokID AS BAGLI_STOKID, STOKBIRIM, StokBIRIMKodu, \"X\" AS "
                         u"KATSAYI_IslemKodu, 1.0 AS KATSAYI, SILINDI FROM "_s
                         + P + u"StokKart WHERE StokID =1"_s + kNl + u"UNION ALL "_s + kNl
                         + u"SELECT stok_EKBIRIMID, BAGLI_STOKID, STOKBIRIM, StokBIRIMKodu, KATSAYI_IslemKodu, "
                           u"KATSAYI, SILINDI  "_s
                         + u"FROM     "_s + P + u"StokKart_EkBIRIMLER "_s
                         + u"WHERE  SILINDI=False and BAGLI_STOKID=1"_s},
                 .rows = {{0, 1, u"ADET"_s, u"C62"_s, u"X"_s, 1.0, 0}, {1, 1, u"KOLİ"_s, u"BX"_s, u"X"_s, 12, 0}},
                 .ordered = false});
    // Stock picker: group name sub-select, quantity sums over the card set, Turkish search.
    {
        // Item 1 shows 0 in and 10 out: its invoice line counts, while its order line of 100 is of
        // kind 201 and is kept out by the join. Those conditions are in the ON clause, so an item
        // without movements would still be listed.
        const QString cols = alanListesi(u"tblMAIN"_s, {u"STOKID"_s, u"STOKKODUTXT"_s, u"STOKADI"_s, u"GRUP_ID1"_s});
        c.push_back({.name = "StockPickerSearch",
                     .sql = {u"SELECT "_s + cols + u", "_s + u"(Select grupADI From "_s + P
                             + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.grup_ID1 and "
                               u"tblGruplar.Grup_TurKodu=\"StokGrup_1\" ) as HSB_GrupADI, "_s
                             + sumSql(u"tblSTOKBAKIYE.CALC_GIRENStokMIK"_s) + u"  AS HSB_GIRStokMIK, "_s
                             + sumSql(u"tblSTOKBAKIYE.CALC_CIKANStokMIK"_s) + u" AS HSB_CIKStokMIK "_s + kNl
                             + u"FROM "_s + P + u"StokKart AS tblMAIN "_s + u"LEFT JOIN "_s + P
                             + u"CARIHAREKET AS tblSTOKBAKIYE "_s + u"ON "_s
                             + u"(tblSTOKBAKIYE.StokID = tblMAIN.StokID "_s
                             + u"and tblSTOKBAKIYE.StokID>0 and tblSTOKBAKIYE.SILINDI<>True "_s
                             + u"and tblSTOKBAKIYE.HareketTurKodu<100  and tblSTOKBAKIYE.HareketTurKodu<>2 and "
                               u"tblSTOKBAKIYE.DEPOTRANSFERISLEMI=0  "_s
                             + u")  "_s + kNl + u" WHERE tblMAIN.SILINDI=False "_s + u"and tblMAIN.StokTurKodu=0 "_s
                             + u" AND ( (tblMAIN.STOKADI) LIKE \"%şeker%\"  OR  (tblMAIN.BARKOD) LIKE \"%şeker%\" )"_s
                             + u"and tblMAIN.ESKISTOK=False "_s + kNl + u" GROUP BY "_s + cols + kNl
                             + u" ORDER BY tblMAIN.STOKADI ASC"_s},
                     .rows = {{1, u"S001"_s, u"ŞEKER 1 KG"_s, 2, u"Gıda"_s, 0, 10}}});
    }
    // Monthly stock report: #CASE_WHEN pivots with text results.
    {
        // Inner and outer names differ for June to August, for instance HAZ against HAZIRAN. They
        // are matched by position only, so both lists need the same month at the same index.
        const QStringList inner = {u"OCAK"_s, u"SUBAT"_s, u"MART"_s, u"NISAN"_s, u"MAYIS"_s, u"HAZ"_s,
                                   u"TEM"_s, u"AGUS"_s, u"EYLUL"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s};
        const QStringList outer = {u"OCAK"_s, u"SUBAT"_s, u"MART"_s, u"NISAN"_s, u"MAYIS"_s, u"HAZIRAN"_s,
                                   u"TEMMUZ"_s, u"AGUSTOS"_s, u"EYLUL"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s};
        // tutNames and mikNames serve twice, as the aliases inside the derived table and as the
        // columns the outer sums read. Building both uses from one list keeps them from drifting
        // apart.
        QStringList tutNames, mikNames, outerSums;
        // January, for instance, becomes OCAK_SUM_TUT for the amount and OCAK_SUM_MIK for the
        // quantity.
        for (int m = 0; m < 12; ++m) {
            tutNames << inner[m] + u"_SUM_TUT"_s;
            mikNames << inner[m] + u"_SUM_MIK"_s;
        }
        // The outer columns run total amount, twelve months of amounts, total quantity, twelve
        // months of quantities. The case compares nine columns by name, so this order does not
        // matter to the expected rows.
        outerSums << u"SUM(tblSubW.TOPLAM_SUM_TUT) as TOPLAM_TUTAR"_s;
        for (int m = 0; m < 12; ++m)
            outerSums << u"SUM(tblSubW."_s + tutNames[m] + u") as "_s + outer[m] + u"_TUTAR"_s;
        outerSums << u"SUM(tblSubW.TOPLAM_SUM_MIK) as TOPLAM_MIK"_s;
        for (int m = 0; m < 12; ++m)
            outerSums << u"SUM(tblSubW."_s + mikNames[m] + u") as "_s + outer[m] + u"_MIK"_s;
        // Every item column listed here is repeated in the GROUP BY of the outer select, as it has
        // to be for a selected column that is not a sum. The text ends in a comma because
        // tblSubW.StokID follows it.
        const QString stokCols =
            u"tblStok.[STOKADI] as JNStk_STOKADI, tblStok.[StokID] as JNStk_StokID, tblStok.[StokKoduTXT] as "
            u"JNStk_StokKoduTXT,tblStok.[Barkod] as JNStk_Barkod,tblStok.[STOKBIRIM] as "
            u"JNStk_STOKBIRIM,tblStok.[ACIKLAMA] as JNStk_ACIKLAMA,tblStok.[OzelKod1] as "
            u"JNStk_OzelKod1,tblStok.[OzelKod2] as JNStk_OzelKod2,tblStok.[OzelKod3] as "
            u"JNStk_OzelKod3,tblStok.[EkAlan1] as JNStk_EkAlan1,tblStok.[EkAlan2] as "
            u"JNStk_EkAlan2,tblStok.[EkAlan3] as JNStk_EkAlan3,tblStok.[EkAlan4] as "
            u"JNStk_EkAlan4,tblStok.[EkAlan5] as JNStk_EkAlan5, "_s;
        // Item 2 was bought in February, 20 units for 800, and went out in March, 5 units on a
        // line without an amount, which gives a row with quantity 5 and total 0. The two order
        // lines are left out by the list of kinds. Item 2 has two rows with the same name, so
        // ORDER BY does not settle their order.
        c.push_back(
            {.name = "MonthlyStockReportPivot",
             .sql = {u" SELECT  "_s + stokCols + u" tblSubW.StokID,tblSubW.IslemKodu,tblSubW.PARABIRIMID, "_s
                     + u"\"2024\""_s + u" as hsb_YIL,"_s
                     + u" ( #CASE_WHEN tblSubW.IslemKodu=0 #THEN \"SATIS (ÇIKAN)\" #ELSE \"ALIS (GİREN)\" #END ) AS  "
                       u"HSB_IslemTuru, "_s
                     + outerSums.join(u",  "_s) + kNl + u" FROM "_s + u"(SELECT "_s + u"tblCHar.PARABIRIMID,"_s
                     + u"tblCHar.StokID,"_s + u"tblCHar.IslemKodu,"_s
                     + u"( #CASE_WHEN SUM(tblCHar.MIKTAR)  IS NOT NULL #THEN SUM(tblCHar.TUTAR) #ELSE 0.0  #END ) AS  "
                       u"TOPLAM_SUM_TUT, "_s
                     + monthPivot(u"tblCHar.TUTAR"_s, u"tblCHar.TARIH"_s, tutNames, u", "_s) + u", "_s
                     + u"( #CASE_WHEN SUM(tblCHar.MIKTAR)  IS NOT NULL #THEN SUM(tblCHar.MIKTAR) #ELSE 0.0  #END ) AS  "
                       u"TOPLAM_SUM_MIK, "_s
                     + monthPivot(u"tblCHar.MIKTAR"_s, u"tblCHar.TARIH"_s, mikNames, u", "_s) + kNl + u"FROM "_s + P
                     + u"CARIHAREKET tblCHar  "_s + u"WHERE tblCHar.StokID>0 and tblCHar.SILINDI<>True and "_s
                     + u"tblCHar.HareketTurKodu IN (1,3,7,9) and tblCHar.DEPOTRANSFERISLEMI<>True "_s + kNl
                     + u"and YEAR(tblCHar.TARIH)=2024 "_s + u" GROUP BY "_s
                     + u"tblCHar.PARABIRIMID,tblCHar.StokID,tblCHar.IslemKodu,tblCHar.StokID, MONTH(tblCHar.TARIH) "_s
                     + u") AS tblSubW "_s + kNl + u"LEFT  JOIN "_s + P + u"StokKart as tblStok "_s
                     + u"ON (tblStok.StokID=tblSubW.StokID) "_s + u" WHERE 1=1 "_s + kNl + u" GROUP BY "_s
                     + u"tblSubW.StokID,tblSubW.IslemKodu,tblSubW.PARABIRIMID, "_s
                     + u"tblStok.[STOKADI], tblStok.[StokID],tblStok.[StokKoduTXT],tblStok.[Barkod], "_s
                     + u"tblStok.[STOKBIRIM],tblStok.[ACIKLAMA],tblStok.[OzelKod1],tblStok.[OzelKod2], "_s
                     + u"tblStok.[OzelKod3],tblStok.[EkAlan1],tblStok.[EkAlan2],tblStok.[EkAlan3], "_s
                     + u"tblStok.[EkAlan4],tblStok.[EkAlan5]  "_s + u"ORDER BY  tblStok.[STOKADI] "_s},
             .rows = {{u"ÇAY 500 GR"_s, u"ALIS (GİREN)"_s, u"2024"_s, 800, 800, 0, 20, 20, 0},
                      {u"ÇAY 500 GR"_s, u"SATIS (ÇIKAN)"_s, u"2024"_s, 0, 0, 0, 5, 0, 5},
                      {u"ŞEKER 1 KG"_s, u"SATIS (ÇIKAN)"_s, u"2024"_s, 1200, 0, 1200, 10, 0, 10}},
             .cols = {u"JNStk_STOKADI"_s, u"HSB_IslemTuru"_s, u"hsb_YIL"_s, u"TOPLAM_TUTAR"_s, u"SUBAT_TUTAR"_s,
                      u"MART_TUTAR"_s, u"TOPLAM_MIK"_s, u"SUBAT_MIK"_s, u"MART_MIK"_s},
             .ordered = false});
    }
    // Warehouse transfer: a weighing-scale barcode matches on the first BarkodUzunluk characters.
    c.push_back({.name = "WarehouseScaleBarcodeLookup",
                 .sql = {u"Select top 1 "_s + kNl
                         + u"StokKoduTXT,Barkod,StokID,StokAdi,StokBirim,SatisFiyat1,AlisFiyat1,StokBirimKodu "_s + kNl
                         + u"from "_s + P + u"StokKart "_s + kNl
                         + u"Where Silindi=False and EskiStok=False and Barkod=  \"2700001012505\"  "_s + kNl
                         + u"OR BarkodTurID=1 and BarkodUzunluk>2 and BarkodUzunluk IS NOT NULL  and Left(Barkod, "
                           u"BarkodUzunluk ) = Left(\"2700001012505\", BarkodUzunluk )   "_s},
                 .rows = {{u"S001"_s, u"2700001"_s, 1, u"ŞEKER 1 KG"_s, u"ADET"_s, 100, 70, u"C62"_s}}});
    // Monthly VAT report: DATEPART("m", ...) and DATEPART("yyyy", ...) in the select and the grouping.
    c.push_back({.name = "MonthlyVatReportDatePart",
                 .sql = {u"SELECT "_s + u"tblMAIN.PARABIRIMID, "_s + u"#FLOAT as KDVORAN,"_s
                         + u"DATEPART(\"m\",tblMAIN.TARIH) As KDV_AY,"_s
                         + u"DATEPART(\"yyyy\",tblMAIN.TARIH) As KDV_YIL, "_s
                         + u"Sum(tblMAIN.CALC_CIKAN_KDVTUTAR) as SUM_SATIS_KDVTUTAR,"_s
                         + u"Sum(tblMAIN.CALC_GIREN_KDVTUTAR) as SUM_ALIS_KDVTUTAR "_s + u"FROM "_s + P
                         + u"CARIHAREKET tblMAIN "_s + kNl
                         + u"WHERE tblMAIN.SILINDI<>True and tblMAIN.HareketTurKodu=3 and (tblMAIN.HareketTurKodu < "
                           u"100) "_s
                         + kNl
                         + u"GROUP BY  DATEPART(\"m\",tblMAIN.TARIH),DATEPART(\"yyyy\",tblMAIN.TARIH), "
                           u"tblMAIN.PARABIRIMID "_s},
                 .rows = {{u"TRY"_s, 0, 3, 2024, 200, 0}}});

    // ---- orders, invoices, cheques -----------------------------------------------------------
    // Order invoicing status: a self LEFT JOIN with a constant in its ON clause.
    c.push_back({.name = "OrderLineInvoicedQuantities",
                 .sql = {u"SELECT tblMAIN.CARIHAREKETID,tblMAIN.HAREKETTURKODU,tblMAIN.SIPARISID, tblMAIN.MIKTAR, "_s
                         + sumSql(u"tblSipHar.MIKTAR"_s) + u"  as MIKTAR_FTRLANDI, "_s + u"tblMAIN.MIKTAR-"_s
                         + sumSql(u"tblSipHar.MIKTAR"_s) + u" as MIKTAR_KALAN, "_s
                         + u"Count(tblSipHar.CARIHAREKETID) as HAREKET_ADETI "_s + u"FROM ("_s + P
                         + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s + P + u"CARIHAREKET tblSipHar "_s
                         + u"ON (tblMAIN.CARIHAREKETID=tblSipHar.BAGLI_SIP_KALEM AND tblSipHar.SILINDI=False) ) "_s
                         + u"WHERE tblMAIN.SILINDI=False  AND tblMAIN.HAREKETTURKODU=201 "_s
                         + u"AND tblMAIN.SIPARISID=1 "_s + u"GROUP BY "_s
                         + u"tblMAIN.CARIHAREKETID,tblMAIN.MIKTAR,tblMAIN.HAREKETTURKODU,tblMAIN.SIPARISID "_s},
                 .rows = {{10, 201, 1, 100, 10, 90, 1}}});
    // Open-order report: the open-line test is a #CASE_WHEN sub-select compared with the line.
    c.push_back({.name = "OpenOrderAccounts",
                 .sql = {u"SELECT tblMAIN.CARIID, "_s + joinList(u"tblCARI"_s) + u" "_s + u"FROM    ( "_s + P
                         + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s + P + u"CHKART tblCARI  "_s
                         + u"ON tblCARI.CARIID=tblMAIN.CARIID )  "_s + kNl
                         + u"WHERE tblMAIN.SILINDI=False AND tblMAIN.HAREKETTURKODU=201 AND tblMAIN.SIPARISID<>0  "_s
                         + u" AND tblMAIN.MIKTAR>"_s
                         + u"(SELECT (#CASE_WHEN SUM(MIKTAR) IS NULL #THEN #FLOAT #ELSE SUM(MIKTAR) #END) FROM "_s + P
                         + u"CARIHAREKET AS tblFATURA "_s
                         + u"WHERE tblMAIN.CARIHAREKETID = BAGLI_SIP_KALEM AND tblFATURA.SILINDI=False ) "_s + kNl
                         + u"GROUP BY tblMAIN.CARIID,tblCARI.UNVAN,tblCARI.GRUP_ID1,tblCARI.CARIID,tblCARI.CHKODUTXT,"
                           u"tblCARI.ADRES1,tblCARI.SEHIR1,  tblCARI.ILCE1,tblCARI.TEL1,tblCARI.TEL2,tblCARI.TEL3,"
                           u"tblCARI.TEL4,tblCARI.VERGIDAIRESI,tblCARI.VERGINO,tblCARI.OZELKOD1,tblCARI.OZELKOD2,"
                           u"tblCARI.OZELKOD3,tblCARI.EKACIKLAMA,tblCARI.TCKIMLIK,tblCARI.EPOSTA "_s},
                 .rows = {{1, u"IŞIK YAPI LTD"_s}},
                 .cols = {u"CARIID"_s, u"JNCR_UNVAN"_s}});
    // Invoice list: account group written without a blank before the next condition.
    c.push_back({.name = "InvoiceListOfMonth",
                 .sql = {u"SELECT "_s
                         + alanListesi(u"tblMAIN"_s, {u"FATURAID"_s, u"EVRAKNO"_s, u"TARIH"_s, u"UNVAN"_s,
                                                      u"CALC_NETTUTAR"_s, u"PARABIRIMID"_s})
                         + u" "_s + kNl + u","_s + joinList(u"tblCARI"_s) + u" "_s + u"FROM  ("_s + P
                         + u"FaturaBASLIK tblMAIN "_s + u"LEFT JOIN "_s + P + u"ChKart tblCARI "_s
                         + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s
                         + u"WHERE tblMAIN.FATURAID>0 AND tblMAIN.SILINDI<>#True and HAREKETTURKODU=2  and "
                           u"tblMAIN.IslemKodu=0 "_s
                         + kNl + u"and (tblMAIN.TARIH Between "_s + march1 + u" And "_s + march31 + u") "_s + kNl
                         + u"and tblCARI.grup_ID1=1"_s + u"and tblMAIN.IADEFATURASI=False "_s + kNl + kNl
                         + u" Order BY "_s + u" tblMAIN.TARIH DESC,tblMAIN.FATURAID DESC, tblMAIN.EvrakNo DESC "_s},
                 .rows = {{1, u"FTR2024000001"_s, QDate(2024, 3, 10), 1200, u"IŞIK YAPI LTD"_s, 1}},
                 .cols = {u"FATURAID"_s, u"EVRAKNO"_s, u"TARIH"_s, u"CALC_NETTUTAR"_s, u"JNCR_UNVAN"_s,
                          u"JNCR_GRUP_ID1"_s}});
    // Invoice totals with the paid amount as an uncorrelated sub-select.
    c.push_back({.name = "InvoiceTotalsWithPaidAmount",
                 .sql = {u"SELECT  Sum(CALC_BFIYAT_KDVHARIC) AS calc_BFiyat_KDVHaric, Sum(CALC_BFIYAT_KDVDAHIL) as "
                         u"calc_BFiyat_KDVDahil,  Sum(CALC_ARATOPLAM) AS calc_AraToplam, Sum(CALC_TOPKDVTUTAR_BRUT) "
                         u"AS calc_KDVTutar_Brut, Sum(CALC_TOP_KALEMISK) as calc_KalemIskToplamTutar, "
                         u"SUM(CALC_TOP_GENELISK) as calc_GenelIskToplamTutar, Sum(CALC_TOPISKONTOTUTAR) as "
                         u"calc_ToplamIskontoTutar, Sum(CALC_TOPKDVTUTAR) as calc_KDVTutar , "
                         u"Sum(CALC_TOPTEVKIFATTUTAR) as calc_TevkifatTutar , Sum(CALC_TOPFIYAT_KDVHARIC) as "
                         u"calc_TopFiyat_KDVHaric,Sum(CALC_TOPFIYAT_KDVDAHIL) as calc_TopFiyat_KDVDahil, ("_s
                         + u"SELECT sum(TUTAR) FROM "_s + P + u"CARIHAREKET "_s
                         + u"WHERE SILINDI=#False AND BAGLI_ODENENFATURAID<>0 "_s + u"AND BAGLI_ODENENFATURAID=1 "_s
                         + u"AND PARABIRIMID=\"TRY\""_s + u") AS calc_OdenenTutar "_s + u" FROM "_s + P
                         + u"CARIHAREKET WHERE SILINDI=False  and FaturaID>0 "_s
                         + u"AND FATURAID=1 AND HAREKETTURKODU=3 "_s},
                 .rows = {{100, 120, 1000, 200, 0, 0, 0, 200, 0, 1000, 1200, 400}}});
    // E-invoice gathering: the account's balance over all its currencies, correlated by table name.
    c.push_back({.name = "EInvoiceAccountBalance",
                 .sql = {u"SELECT (Select Sum(Borc-Alacak) from "_s + P + u"CARIHAREKET Where SILINDI<>True "_s
                         + u"and HareketTurKodu < 100 and HareketTurKodu NOT IN(3,7) and CARIID="_s + P
                         + u"CHKart.CARIID ) as HSB_Bakiye,"_s + u" "_s + u"CariID,ChKoduTXT,Unvan"_s + u" From "_s
                         + P + u"ChKart "_s + u"Where CARIID>0 AND CARIID=1 "_s},
                 .rows = {{525, 1, u"C001"_s, u"IŞIK YAPI LTD"_s}}});
    // Cheque portfolio: the endorsement text, a literal + a TOP 1 sub-select.
    c.push_back({.name = "ChequePortfolioEndorsement",
                 .sql = {u"Select "_s + u"\"CİRO: \"+(select TOP 1 UNVAN FROM "_s + P + u"CARIHAREKET  "_s
                         + u"WHERE CIROANAHAREKETID=tblMAIN.CARIHAREKETID AND SILINDI=False  "_s
                         + u")  AS sum_CIRO_UNVAN,   "_s
                         + alanListesi(u"tblMAIN"_s, {u"CARIHAREKETID"_s, u"TARIH"_s, u"ALACAK"_s, u"ODEMEKODU"_s})
                         + u" from "_s + P + u"CARIHAREKET tblMAIN"_s + kNl
                         + u" WHERE tblMAIN.SILINDI<>True AND tblMAIN.HAREKETTURKODU=5 and tblMAIN.CARIID=1"_s + kNl
                         + u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s},
                 .rows = {{NUL, 5, QDate(2024, 4, 1), 500, 0},
                          {u"CİRO: ÇAĞRI GIDA A.Ş."_s, 16, QDate(2024, 4, 2), 200, 10}}});

    // ---- monthly account report, personnel, service plans ---------------------------------
    // Monthly account report: #CASE_WHEN pivot by MONTH(TARIH) in a derived table, summed per
    // account and currency and joined with the card.
    {
        // Two sums for each month, debit then credit, over the derived table's columns. The inner
        // rows are split by direction and month, and these sums merge them into one row for each
        // account and currency.
        QStringList outerMonths;
        for (const QString& a : aylar)
            outerMonths << u"SUM(tblSubW.sum_"_s + a + u"_Borc) as hsb_"_s + a + u"_Borc"_s
                        << u"SUM(tblSubW.sum_"_s + a + u"_Alacak) as hsb_"_s + a + u"_Alacak"_s;
        // The inner aliases are built here and again, in the same pattern sum_<month>_Borc, inside
        // outerMonths above. A change to the pattern has to be made in both.
        QStringList borcNames, alacakNames;
        for (const QString& a : aylar) {
            borcNames << u"sum_"_s + a + u"_Borc"_s;
            alacakNames << u"sum_"_s + a + u"_Alacak"_s;
        }
        // Written out by hand instead of through monthPivot(), because this report alternates
        // debit and credit within each month, where the helper gives twelve columns of one kind.
        QString innerMonths;
        for (int m = 0; m < 12; ++m) {
            // The calendar month, one more than the index, used in both conditions of the pair.
            const QString k = QString::number(m + 1);
            // Each pair ends in a comma, the last one too, so the text can only stand before
            // another column. The query puts tblCHar.CARIID after it.
            innerMonths += u"( #CASE_WHEN  MONTH(tblCHar.TARIH)="_s + k
                           + u" #THEN SUM(tblCHar.Borc) #ELSE 0.0 #END )  AS  "_s + borcNames[m] + u", "_s
                           + u"( #CASE_WHEN  MONTH(tblCHar.TARIH)="_s + k
                           + u" #THEN SUM(tblCHar.Alacak) #ELSE 0.0 #END )  AS  "_s + alacakNames[m] + u","_s;
        }
        // The select and the grouping are both made from this list and then upper-cased by the
        // case, so Grup_id1 turns into GRUP_ID1 with a plain I, independent of the system's
        // language.
        const QStringList cariCols = {u"Unvan"_s, u"ChKoduTXT"_s, u"Sehir1"_s, u"Grup_id1"_s};
        QStringList cariSelect, cariGroup;
        // The grouping names the bare columns without their JNCr_ aliases. It also writes the
        // table alias as tblCari where the select has tblCARI, which SQL treats as the same name.
        for (const QString& col : cariCols) {
            cariSelect << u"tblCARI.["_s + col + u"]  as JNCr_"_s + col;
            cariGroup << u"tblCari.["_s + col + u"]"_s;
        }
        // Account 1 has 250 debit in February, 1275 against 400 in March and 700 credit in April,
        // together 1525, 1100 and a balance of 425. Salary rows are of kind 50 and pass this
        // filter, so account 5 appears with -20000. Account 1 has a TRY and a EUR row under one
        // name, which leaves their order open.
        c.push_back(
            {.name = "MonthlyAccountReportPivot",
             .sql = {u" SELECT  "_s
                     + u"SUM(tblSubW.sum_ToplamBorc) as hsb_ToplamBorc, SUM(tblSubW.sum_ToplamAlacak) as "
                       u"hsb_ToplamAlacak, SUM(tblSubW.sum_ToplamBorc-tblSubW.sum_ToplamAlacak) as hsb_KALANBAKIYE, "_s
                     + outerMonths.join(u", "_s) + u", "_s + cariSelect.join(u", "_s).toUpper() + u","_s
                     + u"tblSubW.CARIID,tblSubW.PARABIRIMID, "_s + u"\"2024\""_s + u" as hsb_YIL "_s + u" FROM "_s
                     + kNl + u"(SELECT "_s + u"PARABIRIMID, "_s + u"SUM(tblCHar.Borc) as sum_ToplamBorc, "_s
                     + u"SUM(tblCHar.Alacak) as sum_ToplamAlacak, "_s + innerMonths + u" tblCHar.CARIID "_s
                     + u" FROM "_s + P + u"CARIHAREKET tblCHar  "_s
                     + u"WHERE tblCHar.CARIID>0 and tblCHar.SILINDI<>True and tblCHar.HareketTurKodu NOT IN(3,7) and "
                       u"tblCHar.HareketTurKodu < 100  "_s
                     + u" "_s + u"and YEAR(tblCHar.TARIH)=2024 "_s + u" GROUP BY "_s
                     + u"tblCHar.CARIID,tblCHar.PARABIRIMID,tblCHar.IslemKodu, MONTH(tblCHar.TARIH)) AS tblSubW "_s
                     + kNl + u"LEFT  JOIN "_s + P + u"ChKart as tblCARI "_s + u"ON (tblCARI.CARIID=tblSubW.CARIID ) "_s
                     + u" WHERE 1=1 "_s + u" and tblCARI.CARIID>0 "_s + kNl
                     + (u" GROUP BY tblSubW.CariID,tblSubW.[ParaBirimID], "_s + cariGroup.join(u","_s)).toUpper()
                     + kNl + u" ORDER BY tblCARI.[Unvan] ASC "_s},
             .rows = {{u"AYŞE YILMAZ"_s, u"TRY"_s, 0, 20000, -20000, 0, 0, 0, 20000, 0, 0, u"2024"_s},
                      {u"ÇAĞRI GIDA A.Ş."_s, u"TRY"_s, 710, 800, -90, 300, 150, 60, 0, 200, 0, u"2024"_s},
                      {u"IŞIK YAPI LTD"_s, u"TRY"_s, 1525, 1100, 425, 0, 250, 1275, 400, 0, 700, u"2024"_s},
                      {u"IŞIK YAPI LTD"_s, u"EUR"_s, 100, 0, 100, 0, 0, 100, 0, 0, 0, u"2024"_s}},
             .cols = {u"JNCR_UNVAN"_s, u"PARABIRIMID"_s, u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s,
                      u"hsb_KALANBAKIYE"_s, u"hsb_Ocak_Borc"_s, u"hsb_Subat_Borc"_s, u"hsb_Mart_Borc"_s,
                      u"hsb_Mart_Alacak"_s, u"hsb_NISAN_Borc"_s, u"hsb_NISAN_Alacak"_s, u"hsb_YIL"_s},
             .ordered = false});
    }
    // Personnel list: salary rows only (IN (50)) in the join.
    {
        // Personnel are cards with CARIHESAPTURID 1, of which the fixture has one. Its group name
        // is NULL because the card has no group, and 20000 is the salary row, the only seeded
        // movement of kind 50.
        const QString cols = alanListesi(u"tblMAIN"_s, {u"CARIID"_s, u"UNVAN"_s, u"GRUP_ID1"_s});
        c.push_back({.name = "PersonnelListSalaryBalance",
                     .sql = {u"SELECT TOP 500 "_s + cols + u", "_s + u"tblCHARBAKIYE.PARABIRIMID as JNCBky_PARABIRIMID, "_s
                             + u"(Select GRUPADI From "_s + P
                             + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1  and "
                               u"tblGruplar.GRUP_TURKODU="_s
                             + u"\"PersonelGrup_1\""_s + u" ) as HSB_GRUPADI, "_s + sumSql(u"tblCHARBAKIYE.Borc"_s)
                             + u"  AS HSB_Borc, "_s + sumSql(u"tblCHARBAKIYE.Alacak"_s) + u" AS HSB_Alacak "_s
                             + u" FROM "_s + P + u"ChKart AS tblMAIN "_s + u"LEFT  JOIN "_s + P
                             + u"CARIHAREKET AS tblCHARBAKIYE "_s + u"ON "_s
                             + u"(tblCHARBAKIYE.CARIID = tblMAIN.CARIID and tblCHARBAKIYE.SILINDI=False "_s
                             + u"and tblCHARBAKIYE.HareketTurKodu IN (50) and (tblCHARBAKIYE.HareketTurKodu < 100) "_s
                             + u")  "_s + kNl + u" WHERE tblMAIN.CARIHESAPTURID=1 and tblMAIN.SILINDI<>True "_s
                             + u"and tblMAIN.ESKICARI=False "_s + kNl + u" GROUP BY tblCHARBAKIYE.PARABIRIMID, "_s + cols
                             + u" "_s + u"Order BY tblMAIN.Unvan ASC "_s},
                     .rows = {{5, u"AYŞE YILMAZ"_s, 0, u"TRY"_s, NUL, 0, 20000}}});
    }
    // Service plans: live form count and the state text (#CStr of a DateDiff + a text).
    {
        // Counted for each plan through the reference to tblMAIN. Plan 1 has three forms, one of
        // them deleted, so 2 is expected; plan 2 has none, and COUNT gives 0 instead of NULL.
        const QString count = u" (Select Count(*) from "_s + P
                              + u"TSERVISFORM Where SILINDI=False and BAGLIPERIYODID=tblMAIN.TSPERIYODID  ) "_s;
        // The two branches swap the arguments of DateDiff so that the number of days is not
        // negative in either. Seen from 18 March, a plan due on the 15th reads 3 days late and one
        // due on the 25th has 7 days left. One due on the day itself takes the second branch, with
        // 0 days left.
        const QString state = u"#CASE_WHEN tblMAIN.SONRAKIBAKIMTARIHI<"_s + today
                              + u" #THEN #CStr(DateDiff(\"d\",tblMAIN.SONRAKIBAKIMTARIHI,"_s + today
                              + u"))+\"-gün GECİKMİŞ\" #ELSE #CStr(DateDiff(\"d\","_s + today
                              + u",tblMAIN.SONRAKIBAKIMTARIHI))+\"-gün KALDI\" #END"_s;
        // Both joins to ChKart read the same table under two aliases, once for the customer and
        // once for the member of staff. Plan 1 names nobody and must show NULL there, while plan 2
        // points to account 5.
        c.push_back({.name = "ServicePlanListStateText",
                     .sql = {u"SELECT  tblCARI.UNVAN AS JN_UNVAN, tblPERSONEL.UNVAN AS JN_PERSADI, tblSTOK.STOKADI AS "
                             u"JN_STOKADI, "_s
                             + count + u" as CALC_TSERVIS_COUNT,"_s + state + u" as CALC_DurumTXT ,"_s
                             + alanListesi(u"tblMAIN"_s, {u"TSPERIYODID"_s, u"BASLIK"_s, u"PERIYODGUN"_s}) + kNl
                             + u" FROM (("_s + P + u"PERIYODIKBAKIMFORM tblMAIN "_s + u"LEFT JOIN "_s + P
                             + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + u"LEFT JOIN "_s + P
                             + u"ChKart tblPERSONEL ON tblPERSONEL.CARIID=tblMAIN.PERSONELID ) "_s + u"LEFT JOIN "_s + P
                             + u"StokKart tblSTOK ON tblSTOK.STOKID=tblMAIN.STOKID "_s + kNl
                             + u"WHERE tblMAIN.SILINDI=#False "_s},
                     .rows = {{u"IŞIK YAPI LTD"_s, NUL, NUL, 2, u"3-gün GECİKMİŞ"_s, 1, u"Klima bakımı"_s, 30},
                              {u"ÇAĞRI GIDA A.Ş."_s, u"AYŞE YILMAZ"_s, NUL, 0, u"7-gün KALDI"_s, 2,
                               u"Jeneratör bakımı"_s, 90}},
                     .ordered = false});
    }
    // Service form after-post: the plan's dates from its latest form, DateAdd over the plan's period.
    c.push_back({.name = "ServicePlanDateUpdate",
                 .sql = {u"UPDATE "_s + P + u"PERIYODIKBAKIMFORM "_s + u"SET "_s + u"SONBAKIMTARIH="_s
                         + dateLit(2024, 3, 12) + u","_s + u"SONRAKIBAKIMTARIHI= DateAdd(\"d\",PERIYODGUN,"_s
                         + dateLit(2024, 3, 12) + u") "_s + u"WHERE TSPERIYODID=1"_s},
                 .rows = {{QDate(2024, 3, 12), QDate(2024, 4, 11)}},
                 .check = u"SELECT SONBAKIMTARIH, SONRAKIBAKIMTARIHI FROM "_s + P
                          + u"PERIYODIKBAKIMFORM WHERE TSPERIYODID=1"_s});
    // The order of the vector is only the order in which the tests are registered; no case depends
    // on an earlier one.
    return c;
}

// ---- fixture --------------------------------------------------------------------------------

using Fields = std::initializer_list<std::pair<const char16_t*, QVariant>>;

// Writes one row with bound values, so Turkish text, dates and flags reach the table without any
// SQL literal or translation. The fixture therefore does not depend on the code under test.
// Columns that are not named get the schema's defaults, and many expected zeros and TRY values
// rest on those.
void insert(db::Connection& c, const QString& table, Fields fields)
{
    QStringList cols, marks;
    QVariantList values;
    // Names, marks and values grow in step, which keeps the n-th question mark bound to the n-th
    // column.
    for (const auto& [col, value] : fields) {
        cols << QString::fromUtf16(col);
        marks << u"?"_s;
        values << value;
    }
    // Table and column names are pasted into the text, as SQL cannot bind them. They come only
    // from the constants in seed().
    c.exec(u"INSERT INTO "_s + table + u" ("_s + cols.join(u',') + u") VALUES ("_s + marks.join(u',') + u')', values);
}

// A few accounts, cash accounts, stock cards, an invoice and journal rows of several kinds.
void seed(db::Connection& c)
{
    // The expected rows in cases() are worked out by hand from the rows below. Changing an amount,
    // date or flag here, or adding a journal row, can alter several cases at once, including those
    // that expect particular new ids.
    const QString P = kTestCompanyPrefix;
    const QString S = kTestSystemPrefix;
    // Month first, then day, always in 2024. The yearly reports filter on that year, so a row from
    // another year would disappear from them.
    auto d = [](int m, int day) { return QDate(2024, m, day); };
    // Puts all the inserts into one transaction. If one of them throws, the commit at the end is
    // not reached and the rows are rolled back, so no half-filled fixture is left behind.
    db::Transaction tx(c);

    // Name and password are stored in lower case, while the login case asks for the name in upper
    // case and must still find this row.
    insert(c, S + u"KULLANICI"_s, {{u"KULLANICIID", 1}, {u"KULLANICIADI", u"tovre"_s}, {u"SIFRE", u"tovre"_s},
                                    {u"ADISOYADI", u"Yönetici Hesap"_s}, {u"ADMIN", true}, {u"AKTIF", true}});
    // An inactive user with a different name and password; the login query also requires AKTIF to
    // be true.
    insert(c, S + u"KULLANICI"_s, {{u"KULLANICIID", 2}, {u"KULLANICIADI", u"kasiyer"_s}, {u"SIFRE", u"1234"_s},
                                    {u"AKTIF", false}});
    // The three companies cover the currency update: one row without a given currency, one with an
    // empty text, and one with EUR, which has to stay EUR.
    insert(c, S + u"SIRKETKARTI"_s, {{u"SIRKETID", 1}, {u"SIRKETADI", u"DEMO ŞİRKET"_s}});
    insert(c, S + u"SIRKETKARTI"_s, {{u"SIRKETID", 2}, {u"SIRKETADI", u"İKİNCİ ŞİRKET"_s}, {u"PARABIRIMID", u""_s}});
    insert(c, S + u"SIRKETKARTI"_s, {{u"SIRKETID", 3}, {u"SIRKETADI", u"EURO ŞİRKET"_s}, {u"PARABIRIMID", u"EUR"_s}});
    // The settings case reads this row with SELECT *, so its expected values follow the column
    // order of the table, including the columns not set here. The second setting is there to show
    // that the key really selects.
    insert(c, S + u"ZELVO_AYAR"_s, {{u"AYARID", 1}, {u"AYARKODU", u"cbKasaBanka_KayitTarihAralik"_s},
                                     {u"DEGERTXT", u"1"_s}});
    insert(c, S + u"ZELVO_AYAR"_s, {{u"AYARID", 2}, {u"AYARKODU", u"EdtSayiFormatTutar"_s},
                                     {u"DEGERTXT", u"###,###,##0.00"_s}});
    // Only this entry should be returned for 18 March. The next one is from the day before, and
    // the third is from the right day but already completed, so each of the two tests one
    // condition of the query.
    insert(c, S + u"FAJANDA"_s, {{u"AJANDAID", 1}, {u"CAPTION", u"Müşteri ziyareti"_s}, {u"AJANDA_TURKODU", u"RANDEVU"_s},
                                  {u"ACTUALSTART", QDateTime(d(3, 18), QTime(10, 0))}});
    insert(c, S + u"FAJANDA"_s, {{u"AJANDAID", 2}, {u"CAPTION", u"Dünkü not"_s}, {u"AJANDA_TURKODU", u"AJANDA"_s},
                                  {u"ACTUALSTART", QDateTime(d(3, 17), QTime(9, 0))}});
    insert(c, S + u"FAJANDA"_s, {{u"AJANDAID", 3}, {u"CAPTION", u"Tamamlanan"_s}, {u"AJANDA_TURKODU", u"AJANDA"_s},
                                  {u"ACTUALSTART", QDateTime(d(3, 18), QTime(15, 0))}, {u"TAMAMLANDI", true}});

    // The count of 7 is what the numbering case advances to 8.
    insert(c, P + u"KODLAR"_s, {{u"KODLARID", 1}, {u"KODADI", u"CariHareketEvrakNo"_s}, {u"SAYI", 7},
                                 {u"METIN", u"CH"_s}, {u"KODHANESIUZUNLUK", 6}, {u"YIL", u"2024"_s}});
    // Group numbers and group kinds are looked up together. Number 1 is a customer group and
    // number 2 a stock group, so a lookup with the wrong kind finds nothing.
    insert(c, P + u"GRUPLAR"_s, {{u"GRUP_ID", 1}, {u"GRUP_TURKODU", u"CariGrup_1"_s}, {u"GRUPADI", u"Toptancılar"_s}});
    insert(c, P + u"GRUPLAR"_s, {{u"GRUP_ID", 2}, {u"GRUP_TURKODU", u"StokGrup_1"_s}, {u"GRUPADI", u"Gıda"_s}});
    insert(c, P + u"GRUPLAR"_s, {{u"GRUP_ID", 3}, {u"GRUP_TURKODU", u"CariGrup_1"_s}, {u"GRUPADI", u"Eski grup"_s},
                                  {u"SILINDI", true}});

    insert(c, P + u"CHKART"_s, {{u"CARIID", 1}, {u"UNVAN", u"IŞIK YAPI LTD"_s}, {u"CHKODUTXT", u"C001"_s},
                                 {u"SEHIR1", u"İZMİR"_s}, {u"VERGINO", u"1111111111"_s}, {u"GRUP_ID1", 1},
                                 {u"GRUPADI1", u"Toptancılar"_s}});
    // Has no group, so the group name sub-select must give NULL and GRUP_ID1 must read 0. Its
    // first letter also tests sorting: Ç has to come before D and I, where a comparison by code
    // point would put it after both.
    insert(c, P + u"CHKART"_s, {{u"CARIID", 2}, {u"UNVAN", u"ÇAĞRI GIDA A.Ş."_s}, {u"CHKODUTXT", u"C002"_s},
                                 {u"SEHIR1", u"ANKARA"_s}, {u"VERGINO", u"2222222222"_s}});
    // Has no journal rows at all. It is the one account the zero-balance picker may return, with a
    // NULL currency. Its city is in lower case, so the city search must match it and the capital
    // form of account 1 alike.
    insert(c, P + u"CHKART"_s, {{u"CARIID", 3}, {u"UNVAN", u"DEMİR TİCARET"_s}, {u"CHKODUTXT", u"C003"_s},
                                 {u"SEHIR1", u"izmir"_s}, {u"GRUP_ID1", 1}});
    // This account and the next two should stay out of the customer lists for three different
    // reasons: a retired card, a personnel card and a deleted card. Removing one leaves a filter
    // untested.
    insert(c, P + u"CHKART"_s, {{u"CARIID", 4}, {u"UNVAN", u"ESKİ MÜŞTERİ"_s}, {u"CHKODUTXT", u"C004"_s},
                                 {u"ESKICARI", true}});
    insert(c, P + u"CHKART"_s, {{u"CARIID", 5}, {u"UNVAN", u"AYŞE YILMAZ"_s}, {u"CHKODUTXT", u"P001"_s},
                                 {u"CARIHESAPTURID", 1}});
    insert(c, P + u"CHKART"_s, {{u"CARIID", 6}, {u"UNVAN", u"SİLİNMİŞ CARİ"_s}, {u"CHKODUTXT", u"C006"_s},
                                 {u"SILINDI", true}});

    // Account 1 is the main cash account of the tests, with 400 received, 50 paid and a deleted
    // 999 that must not count.
    insert(c, P + u"KASABANKATANIM"_s, {{u"KASABANKAID", 1}, {u"KASABANKATURU", 1}, {u"KASABANKAADI", u"MERKEZ KASA"_s},
                                         {u"KASAKODUTXT", u"K01"_s}, {u"PARABIRIMID", u"TRY"_s}});
    insert(c, P + u"KASABANKATANIM"_s, {{u"KASABANKAID", 2}, {u"KASABANKATURU", 2},
                                         {u"KASABANKAADI", u"ZİRAAT BANKASI"_s}, {u"KASAKODUTXT", u"B01"_s},
                                         {u"PARABIRIMID", u"TRY"_s}});
    // Has no movements, so the home page tiles must show it with a NULL currency and zeros, which
    // holds only while the date range stays in the ON clause.
    insert(c, P + u"KASABANKATANIM"_s, {{u"KASABANKAID", 3}, {u"KASABANKATURU", 3}, {u"KASABANKAADI", u"POS CİHAZI"_s},
                                         {u"KASAKODUTXT", u"P01"_s}, {u"PARABIRIMID", u"TRY"_s}});
    // Marked as retired. The tiles and the name search filter on that flag and leave it out; the
    // cash movements list does not, and expects it with a balance of 0.
    insert(c, P + u"KASABANKATANIM"_s, {{u"KASABANKAID", 4}, {u"KASABANKATURU", 1}, {u"KASABANKAADI", u"ESKİ KASA"_s},
                                         {u"KASAKODUTXT", u"K02"_s}, {u"PARABIRIMID", u"TRY"_s},
                                         {u"ESKIKASABANKA", true}});

    // The barcode has 7 characters and BARKODUZUNLUK says so. A scale prints the 13 characters
    // 2700001012505, and the lookup compares only the first 7, 2700001, to find the item.
    insert(c, P + u"STOKKART"_s, {{u"STOKID", 1}, {u"STOKKODUTXT", u"S001"_s}, {u"BARKOD", u"2700001"_s},
                                   {u"STOKADI", u"ŞEKER 1 KG"_s}, {u"BARKODTURID", 1}, {u"BARKODUZUNLUK", 7},
                                   {u"SATISFIYAT1", 100.0}, {u"ALISFIYAT1", 70.0}, {u"GRUP_ID1", 2}});
    // Sets neither a barcode kind nor a length, so the scale lookup must not match it. It also has
    // no group, in contrast to item 1.
    insert(c, P + u"STOKKART"_s, {{u"STOKID", 2}, {u"STOKKODUTXT", u"S002"_s}, {u"BARKOD", u"8690000000028"_s},
                                   {u"STOKADI", u"ÇAY 500 GR"_s}, {u"SATISFIYAT1", 80.0}, {u"ALISFIYAT1", 40.0}});
    // The factor's operation code is not set here, yet the unit list expects X, so that value has
    // to come from the column's default. The second unit is deleted and must not be offered.
    insert(c, P + u"STOKKART_EKBIRIMLER"_s, {{u"STOK_EKBIRIMID", 1}, {u"BAGLI_STOKID", 1}, {u"STOKBIRIM", u"KOLİ"_s},
                                              {u"STOKBIRIMKODU", u"BX"_s}, {u"KATSAYI", 12.0}});
    insert(c, P + u"STOKKART_EKBIRIMLER"_s, {{u"STOK_EKBIRIMID", 2}, {u"BAGLI_STOKID", 1}, {u"STOKBIRIM", u"PALET"_s},
                                              {u"STOKBIRIMKODU", u"PF"_s}, {u"KATSAYI", 480.0}, {u"SILINDI", true}});

    // The header total of 1200 is 10 units at 100 plus 20 percent VAT. The same amount stands in
    // journal rows 1 and 2 and has to be kept in step with them.
    insert(c, P + u"FATURABASLIK"_s, {{u"FATURAID", 1}, {u"CARIID", 1}, {u"HAREKETTURKODU", 2}, {u"ISLEMKODU", 0},
                                       {u"EVRAKNO", u"FTR2024000001"_s}, {u"TARIH", d(3, 10)},
                                       {u"UNVAN", u"IŞIK YAPI LTD"_s}, {u"CALC_NETTUTAR", 1200.0}});

    // 14 February plus 30 days is 15 March in the leap year 2024, which is three days before the
    // fixed current day. The date update case moves the plan to 12 March and expects 12 March + 30
    // days = 11 April.
    insert(c, P + u"PERIYODIKBAKIMFORM"_s, {{u"TSPERIYODID", 1}, {u"BASLIK", u"Klima bakımı"_s}, {u"CARIID", 1},
                                             {u"PERIYODGUN", 30}, {u"SONBAKIMTARIH", d(2, 14)},
                                             {u"SONRAKIBAKIMTARIHI", d(3, 15)}});
    insert(c, P + u"PERIYODIKBAKIMFORM"_s, {{u"TSPERIYODID", 2}, {u"BASLIK", u"Jeneratör bakımı"_s}, {u"CARIID", 2},
                                             {u"PERSONELID", 5}, {u"PERIYODGUN", 90},
                                             {u"SONRAKIBAKIMTARIHI", d(3, 25)}});
    // Three forms for plan 1, the last one deleted, to show that the count covers live forms only.
    insert(c, P + u"TSERVISFORM"_s, {{u"TSERVISFORMID", 1}, {u"BAGLIPERIYODID", 1}, {u"CARIID", 1}, {u"TARIH", d(3, 12)}});
    insert(c, P + u"TSERVISFORM"_s, {{u"TSERVISFORMID", 2}, {u"BAGLIPERIYODID", 1}, {u"CARIID", 1}, {u"TARIH", d(1, 10)}});
    insert(c, P + u"TSERVISFORM"_s, {{u"TSERVISFORMID", 3}, {u"BAGLIPERIYODID", 1}, {u"CARIID", 1}, {u"TARIH", d(3, 14)},
                                      {u"SILINDI", true}});

    // The journal. Amounts of the invoice line are those the line arithmetic stores.
    const QString J = P + u"CARIHAREKET"_s;
    // The title is stored in each journal row besides the card. The title update case changes
    // those copies, while most reports read the name from the card.
    const QString isik = u"IŞIK YAPI LTD"_s, cagri = u"ÇAĞRI GIDA A.Ş."_s;
    // The invoice as one movement of the account, kind 2. This is the row that counts in balances.
    insert(c, J, {{u"CARIHAREKETID", 1}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"HAREKETTURKODU", 2}, {u"BORC", 1200.0},
                  {u"TUTAR", 1200.0}, {u"TARIH", d(3, 10)}, {u"BAGLI_FATURAID", 1},
                  {u"EVRAKNO", u"FTR2024000001"_s}, {u"ACIKLAMA", u"Satış Faturası"_s}});
    insert(c, J, {{u"CARIHAREKETID", 2}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"HAREKETTURKODU", 3}, {u"FATURAID", 1},
                  {u"EVRAKNO", u"FTR2024000001"_s}, {u"TARIH", d(3, 10)}, {u"STOKID", 1},
                  {u"STOKADI", u"ŞEKER 1 KG"_s}, {u"MIKTAR", 10.0}, {u"BFIYAT", 100.0}, {u"KDVORAN", 20.0},
                  {u"BAGLI_SIP_KALEM", 10}, {u"CALC_BFIYAT_KDVHARIC", 100.0}, {u"CALC_BFIYAT_KDVDAHIL", 120.0},
                  {u"CALC_BFIYAT_KDVHARIC_ISKHARIC", 100.0}, {u"CALC_VERGIMATRAHI", 1000.0},
                  {u"CALC_ARATOPLAM", 1000.0}, {u"CALC_TOPKDVTUTAR_BRUT", 200.0}, {u"CALC_TOPKDVTUTAR", 200.0},
                  {u"KDVTUTAR", 200.0}, {u"CALC_TOPFIYAT_KDVHARIC", 1000.0}, {u"CALC_TOPFIYAT_KDVDAHIL", 1200.0},
                  {u"CALC_CIKANSTOKMIK", 10.0}, {u"CALC_CIKANSTOKTUTAR", 1200.0},
                  {u"CALC_CIKANSTOKTUTAR_KDVSIZ", 1000.0}, {u"CALC_CIKAN_KDVTUTAR", 200.0}, {u"BORC", 1200.0},
                  {u"TUTAR", 1200.0}});
    // A cash receipt of 400 that belongs to three views at once: the customer's credit, the
    // receipts of cash account 1, and, through BAGLI_ODENENFATURAID, the paid part of invoice 1.
    insert(c, J, {{u"CARIHAREKETID", 3}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"ISLEMKODU", 1}, {u"ODEMEKODU", 1},
                  {u"KASABANKAID", 1}, {u"KASABANKAADI", u"MERKEZ KASA"_s}, {u"ALACAK", 400.0}, {u"TUTAR", 400.0},
                  {u"TARIH", d(3, 20)}, {u"ODEMETARIHI", d(3, 20)}, {u"EVRAKNO", u"CH000001"_s},
                  {u"ACIKLAMA", u"Nakit Tahsilat"_s}, {u"BAGLI_ODENENFATURAID", 1}});
    // Dated before March, so it forms the opening amount of 250 in the balance with a date window.
    insert(c, J, {{u"CARIHAREKETID", 4}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"BORC", 250.0}, {u"TUTAR", 250.0},
                  {u"TARIH", d(2, 28)}, {u"ACIKLAMA", u"Devir bakiyesi"_s}});
    // A cheque without a payment code, dated after the window. It is counted in the cheque column,
    // unlike row 16, which has one.
    insert(c, J, {{u"CARIHAREKETID", 5}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"HAREKETTURKODU", 5}, {u"ISLEMKODU", 1},
                  {u"ALACAK", 500.0}, {u"TUTAR", 500.0}, {u"TARIH", d(4, 1)}, {u"ACIKLAMA", u"Alınan çek"_s}});
    // The only row in a foreign currency. It checks that sums are kept apart by currency, and its
    // date is the last day of the window.
    insert(c, J, {{u"CARIHAREKETID", 6}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"BORC", 100.0}, {u"TUTAR", 100.0},
                  {u"TARIH", d(3, 31)}, {u"PARABIRIMID", u"EUR"_s}, {u"ACIKLAMA", u"Döviz borç"_s}});
    insert(c, J, {{u"CARIHAREKETID", 7}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"BORC", 300.0}, {u"TUTAR", 300.0},
                  {u"TARIH", d(1, 15)}, {u"ACIKLAMA", u"Açılış bakiyesi"_s}});
    insert(c, J, {{u"CARIHAREKETID", 8}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"ODEMEKODU", 2}, {u"KASABANKAID", 2},
                  {u"KASABANKAADI", u"ZİRAAT BANKASI"_s}, {u"BORC", 150.0}, {u"TUTAR", 150.0}, {u"TARIH", d(2, 5)},
                  {u"ODEMETARIHI", d(2, 5)}, {u"ACIKLAMA", u"Banka Ödeme"_s}});
    // A deleted row with a conspicuous amount. If 999 turns up in a sum, the query has lost its
    // SILINDI condition. The cash account name update is the exception, as it renames deleted rows
    // too.
    insert(c, J, {{u"CARIHAREKETID", 9}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"ISLEMKODU", 1}, {u"ODEMEKODU", 1},
                  {u"KASABANKAID", 1}, {u"KASABANKAADI", u"MERKEZ KASA"_s}, {u"ALACAK", 999.0}, {u"TUTAR", 999.0},
                  {u"TARIH", d(3, 15)}, {u"ODEMETARIHI", d(3, 15)}, {u"ACIKLAMA", u"Nakit Tahsilat"_s},
                  {u"SILINDI", true}});
    // An order line with an amount of 10000. Kinds from 100 up are not real movements, so this
    // amount must appear in no balance, and its quantity in no stock figure.
    insert(c, J, {{u"CARIHAREKETID", 10}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"HAREKETTURKODU", 201},
                  {u"SIPARISID", 1}, {u"STOKID", 1}, {u"MIKTAR", 100.0}, {u"BFIYAT", 100.0}, {u"BORC", 10000.0},
                  {u"TUTAR", 10000.0}, {u"TARIH", d(3, 1)}});
    // A purchase: the goods come in and the account is credited. It is the only stock receipt in
    // the fixture, hence the 20 in the stock limit case.
    insert(c, J, {{u"CARIHAREKETID", 11}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"HAREKETTURKODU", 1}, {u"ISLEMKODU", 1},
                  {u"STOKID", 2}, {u"STOKADI", u"ÇAY 500 GR"_s}, {u"MIKTAR", 20.0}, {u"BFIYAT", 40.0},
                  {u"CALC_GIRENSTOKMIK", 20.0}, {u"CALC_GIRENSTOKTUTAR", 800.0}, {u"ALACAK", 800.0},
                  {u"TUTAR", 800.0}, {u"TARIH", d(2, 10)}});
    // Belongs to a cash account but to no customer. The totals per currency ask for CARIID>0 and
    // skip it, whereas the home page chart does not: its March debits are 1200 + 100 + 75 + 60 +
    // 50 = 1485.
    insert(c, J, {{u"CARIHAREKETID", 12}, {u"ODEMEKODU", 1}, {u"KASABANKAID", 1}, {u"BORC", 50.0}, {u"TUTAR", 50.0},
                  {u"TARIH", d(3, 25)}, {u"ODEMETARIHI", d(3, 25)}, {u"ACIKLAMA", u"Nakit Ödeme"_s}});
    insert(c, J, {{u"CARIHAREKETID", 13}, {u"CARIID", 5}, {u"UNVAN", u"AYŞE YILMAZ"_s}, {u"HAREKETTURKODU", 50},
                  {u"ISLEMKODU", 1}, {u"ALACAK", 20000.0}, {u"TUTAR", 20000.0}, {u"TARIH", d(3, 31)},
                  {u"ACIKLAMA", u"Mart maaş tahakkuku"_s}});
    // Due on 21 March with 5 days of warning. From 18 March the warning reaches to the 23rd, so
    // the row is listed.
    insert(c, J, {{u"CARIHAREKETID", 14}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"BORC", 75.0}, {u"TUTAR", 75.0},
                  {u"TARIH", d(3, 5)}, {u"VADETARIHI", d(3, 21)}, {u"VADEUYARIVER", true}, {u"GUNONCEUYAR", 5},
                  {u"ACIKLAMA", u"Vadeli satış"_s}});
    // The counterpart to the row before: also 5 days of warning, but due on the 30th, beyond the
    // 23rd, and therefore not listed.
    insert(c, J, {{u"CARIHAREKETID", 15}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"BORC", 60.0}, {u"TUTAR", 60.0},
                  {u"TARIH", d(3, 1)}, {u"VADETARIHI", d(3, 30)}, {u"VADEUYARIVER", true}, {u"GUNONCEUYAR", 5},
                  {u"ACIKLAMA", u"Vadeli satış"_s}});
    // A cheque that was passed on. The next row points back to it with CIROANAHAREKETID and
    // supplies the title shown in the endorsement text. The cheque in row 5 has no such row, so
    // its text must be NULL as a whole.
    insert(c, J, {{u"CARIHAREKETID", 16}, {u"CARIID", 1}, {u"UNVAN", isik}, {u"HAREKETTURKODU", 5}, {u"ISLEMKODU", 1},
                  {u"ODEMEKODU", 10}, {u"ALACAK", 200.0}, {u"TUTAR", 200.0}, {u"TARIH", d(4, 2)},
                  {u"ACIKLAMA", u"Alınan çek (ciro)"_s}});
    insert(c, J, {{u"CARIHAREKETID", 17}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"HAREKETTURKODU", 5}, {u"ODEMEKODU", 10},
                  {u"CIROANAHAREKETID", 16}, {u"BORC", 200.0}, {u"TUTAR", 200.0}, {u"TARIH", d(4, 3)},
                  {u"ACIKLAMA", u"Ciro edilen çek"_s}});
    // An order line of 5 that the next row invoices in full. The open-order test asks for an
    // ordered quantity greater than the invoiced one, 5 > 5 is false, and so account 2 must not be
    // reported.
    insert(c, J, {{u"CARIHAREKETID", 18}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"HAREKETTURKODU", 201},
                  {u"SIPARISID", 2}, {u"STOKID", 2}, {u"MIKTAR", 5.0}, {u"TARIH", d(3, 2)}});
    insert(c, J, {{u"CARIHAREKETID", 19}, {u"CARIID", 2}, {u"UNVAN", cagri}, {u"HAREKETTURKODU", 3}, {u"FATURAID", 3},
                  {u"STOKID", 2}, {u"MIKTAR", 5.0}, {u"BAGLI_SIP_KALEM", 18}, {u"CALC_CIKANSTOKMIK", 5.0},
                  {u"TARIH", d(3, 2)}});
    // Must come before the fixture is closed in SetUpTestSuite(), or the rows are rolled back and
    // the cases find empty tables.
    tx.commit();
}

// ---- running and comparing ---------------------------------------------------------------

struct Result {
    // Kept in result order, so that an index into names is also an index into a row. project()
    // relies on that.
    QStringList names;
    Rows rows;
};

// Sends a text through the Access translation and runs it, the same route for queries and for
// changes. A statement that returns nothing leaves rows empty, and a failure leaves as an
// exception that the test turns into a report.
Result runOne(db::Connection& c, const QString& sql)
{
    // All rows are copied out before the function returns, so the statement is finished and
    // released before the next one in the case starts.
    Result r;
    auto st = c.query(fnk_SQL_Suz(sql, kAccess));
    while (st->next()) {
        QVariantList row;
        for (int i = 0; i < st->columnCount(); ++i)
            row << st->value(i);
        r.rows << row;
    }
    for (int i = 0; i < st->columnCount(); ++i)
        r.names << st->columnName(i);
    return r;
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The type of the expected value decides how the two are compared. An expected text needs an exact
// text, an expected date or number needs a numeric result, and nothing is converted to make a
// match.
bool sameValue(const QVariant& actual, const QVariant& expected)
{
    if (!expected.isValid())
        return !actual.isValid() || actual.isNull();
    if (!actual.isValid() || actual.isNull())
        return false;
    double want = 0;
    switch (expected.typeId()) {
    case QMetaType::QString:
        // Exact in case and blanks, so the text "2024" does not match the number 2024.
        return actual.typeId() == QMetaType::QString && actual.toString() == expected.toString();
    case QMetaType::QDate:
        // The file holds dates as Jet numbers, days with the time of day as a fraction, and
        // returns them that way. The expected date is converted to that number instead of reading
        // the result back as a date.
        want = toJetDate(expected.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        want = toJetDate(expected.toDateTime());
        break;
    default:
        // Covers the int, double and bool literals of the table. A flag expected as 1 therefore
        // matches both a stored 1 and a true.
        want = expected.toDouble();
    }
    // The tolerance absorbs binary rounding in amounts such as 28.8 and 208.8. For dates, which
    // count in days, it is less than a tenth of a second, so a time that is off by one second
    // still fails.
    return isNumber(actual) && std::fabs(actual.toDouble() - want) < 1e-6;
}

bool sameRow(const QVariantList& actual, const QVariantList& expected)
{
    // A different number of columns is a mismatch, not something to compare up to the shorter
    // length. It also keeps the loop below from reading past the expected row.
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i)
        if (!sameValue(actual[i], expected[i]))
            return false;
    return true;
}

// Used only for the failure message. Texts are quoted and NULL is spelled out, so an empty text, a
// NULL and a 0 can be told apart. Expected dates appear as dates, whereas dates in the result
// appear as the plain numbers the file returns.
QString show(const Rows& rows)
{
    QString s;
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (const QVariant& v : row) {
            if (!v.isValid() || v.isNull())
                cells << u"NULL"_s;
            else if (v.typeId() == QMetaType::QString)
                cells << u'"' + v.toString() + u'"';
            else if (v.typeId() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else
                cells << v.toString();
        }
        s += u"  ("_s + cells.join(u", "_s) + u")\n"_s;
    }
    // An empty result gets its own line, as an empty message would look like missing output.
    return s.isEmpty() ? u"  (no rows)\n"_s : s;
}

// Rows restricted to the named columns, in the order they are named.
Rows project(const Result& r, const QStringList& cols)
{
    // No column list means the whole row is compared, in the order of the select.
    if (cols.isEmpty())
        return r.rows;
    // Positions are looked up once from the names and then applied to each row.
    QList<int> at;
    for (const QString& col : cols) {
        // Stays -1 when no column has the name. The search does not stop at a match, so the last
        // of several columns with the same name is taken. Case is ignored, because the joined
        // lists and the cases spell the same names differently.
        int found = -1;
        for (int i = 0; i < r.names.size(); ++i)
            if (r.names[i].compare(col, Qt::CaseInsensitive) == 0)
                found = i;
        at << found;
    }
    Rows out;
    for (const QVariantList& row : r.rows) {
        QVariantList picked;
        // A missing column becomes a marker text instead of an index out of range. The comparison
        // then fails, and the printed rows show which column was not there.
        for (int i : at)
            picked << (i >= 0 ? row[i] : QVariant(u"<no column>"_s));
        out << picked;
    }
    return out;
}

bool sameRows(const Rows& actual, const Rows& expected, bool ordered)
{
    // Checked first for both ways of comparing. In the unordered case it also means that once
    // every expected row has found a partner, no extra result row can be left over.
    if (actual.size() != expected.size())
        return false;
    if (ordered) {
        for (int i = 0; i < actual.size(); ++i)
            if (!sameRow(actual[i], expected[i]))
                return false;
        return true;
    }
    // Marks the result rows already taken. Without it, two equal expected rows could both be
    // satisfied by a single result row.
    QList<bool> used(actual.size(), false);
    for (const QVariantList& want : expected) {
        bool matched = false;
        // Stops at the first free row that matches. An expected row without one ends the
        // comparison at once.
        for (int i = 0; i < actual.size() && !matched; ++i) {
            if (!used[i] && sameRow(actual[i], want))
                used[i] = matched = true;
        }
        if (!matched)
            return false;
    }
    return true;
}

// Runs one case for each entry of cases(). The seeded database is built once for the suite, and
// each test opens its own CompanyDb from that file's path.
class RealSql : public ::testing::TestWithParam<SqlCase> {
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first case only, so the schema and the seed rows are not built again for
        // each of them.
        s_fixture = std::make_unique<CompanyDb>();
        seed(s_fixture->conn());
        // Closed once the rows are committed, because the tests work from the file through its
        // path and not through this connection. The object itself stays alive, since path() is
        // still needed.
        s_fixture->close();
    }
    static void TearDownTestSuite() { s_fixture.reset(); }

    static std::unique_ptr<CompanyDb> s_fixture;
};

// A static member that is not inline needs this definition outside the class. It is empty until
// SetUpTestSuite() fills it.
std::unique_ptr<CompanyDb> RealSql::s_fixture;

TEST_P(RealSql, GivesTheRowsOfTheFixture)
{
    const SqlCase& tc = GetParam();
    // Every case expects the seeded rows as its starting point, even though many of them change
    // data. The shared fixture is therefore only named by its path and never written to from here.
    CompanyDb db(s_fixture->path());
    // Declared outside the try block so that the handler can still tell which statement was
    // running.
    QString current;
    try {
        Result last;
        for (const QString& sql : tc.sql) {
            // Set before the statement runs, so that after an exception it holds the failing text
            // and not the one before it.
            current = sql;
            last = runOne(db.conn(), sql);
        }
        // When there is a check select, its rows replace the result of the last statement, which
        // for an insert or update has no rows to compare.
        if (!tc.check.isEmpty()) {
            current = tc.check;
            last = runOne(db.conn(), tc.check);
        }
        // The projection applies to the result only; the expected rows are already written with
        // just the chosen columns, in the order of cols.
        const Rows actual = project(last, tc.cols);
        // On a mismatch the message repeats both translation steps for the last text run, the
        // check select if there is one. A wrong result from an earlier UPDATE thus has to be
        // traced from the case itself.
        EXPECT_TRUE(sameRows(actual, tc.rows, tc.ordered))
            << "got:\n" << show(actual).toStdString() << "expected:\n" << show(tc.rows).toStdString()
            << "SQL as run:\n" << adaptJetToSqlite(fnk_SQL_Suz(current, kAccess)).toStdString();
    } catch (const std::exception& e) {
        // The three stages are printed one after the other, so it can be seen whether the text was
        // already wrong as written, after the Access translation or after the adaptation for
        // SQLite.
        const QString translated = fnk_SQL_Suz(current, kAccess);
        ADD_FAILURE() << e.what() << "\nSQL as written:\n" << current.toStdString() << "\nafter translation:\n"
                      << translated.toStdString() << "\nafter adaptation:\n"
                      << adaptJetToSqlite(translated).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RealSql, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SqlCase>& info) { return info.param.name; });

} // namespace
