/*
 * Translates SQL text for the two dialects named msSQL and Access, and builds the fragments and
 * literals that go into such text. Translator walks the tokens once from left to right and copies
 * the source except where a token is rewritten; macros and plain CASE words share one stack of
 * CASE frames, so either spelling can continue or close the other. textLiteral takes that
 * translation into account and splits a text the Access pass would drop. Fragments holding '#'
 * macros, such as the one from fnk_IadeFaturasiSecimi, must go through fnk_SQL_Suz before they are
 * run.
 */
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"

#include "platform/db/JetAdapter.h"
#include "platform/db/SqlTokenizer.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Both names are compared exactly, including case, and each function below decides for itself what
// another name gives.
const QString kMsSql = u"msSQL"_s;
const QString kAccess = u"Access"_s;

struct Macro {
    QStringView name;
    QStringView msSql;
    QStringView access;
};

// The '#' macros, matched like the replacement chains: at the start of a
// '#' word, case-sensitive. "#CStr" additionally needs the '(' right after it.
constexpr Macro kMacros[] = {
    {u"#False", u"0", u"False"},
    {u"#True", u"1", u"True"},
    {u"#CASE_WHEN", u"CASE WHEN", u"IIF ("},
    {u"#THEN", u"THEN", u" , "},
    {u"#ELSE", u"ELSE", u" , "},
    {u"#END", u"END", u")"},
    {u"#FLOAT", u"(0.1-0.1)", u"(0.1-0.1)"},
};

// The replacement ends with the comma, so DateDiff("d",a,b) becomes DateDiff(day,a,b) and the
// remaining arguments are copied as they stand.
struct DatePart {
    QStringView function;
    QStringView unit;  // the double-quoted argument, quotes included
    QStringView msSql; // replaces function, '(', unit and ','
};

constexpr DatePart kDateParts[] = {
    {u"DateDiff", u"\"d\"", u"DateDiff(day,"},
    {u"DateAdd", u"\"d\"", u"DateAdd(day,"},
    {u"DATEPART", u"\"m\"", u"DATEPART(month,"},
    {u"DATEPART", u"\"yyyy\"", u"DATEPART(year,"},
};

// True for "0" and "0.00"; false for "10", for a form with an exponent, and for a lone "." because
// at least one digit is needed.
bool isZeroNumber(QStringView n)
{
    bool digit = false;
    for (QChar c : n) {
        if (c == u'0')
            digit = true;
        else if (c != u'.')
            return false;
    }
    return digit;
}

// Handles one statement in one pass. m_copied marks how much of the source is already written or
// dropped, so rewrites must come in rising order and must not overlap. m_depth counts the
// parentheses of the source, not those written for IIF, so a CASE frame can compare its depth with
// that of later source tokens. The source is held as a view and must outlive the object.
class Translator
{
public:
    // Jet has no "--" comment; SQL Server has.
    Translator(QStringView sql, bool access)
        : m_s(sql), m_t(tokenizeSql(sql, access ? SqlLexMode::Jet : SqlLexMode::Sqlite)), m_access(access)
    {
    }

    QString run(const QString& original);

private:
    // Copies the text up to `from`, writes `repl` and goes on at `to`.
    void rewrite(qsizetype from, qsizetype to, QStringView repl)
    {
        // Nothing is allocated until the first rewrite; the reserve leaves room for some growth of
        // the text.
        if (m_out.isNull())
            m_out.reserve(m_s.size() + m_s.size() / 8 + 16);
        m_out.append(m_s.sliced(m_copied, from - m_copied));
        m_out.append(repl);
        m_copied = to;
    }
    bool word(std::size_t i, QStringView w, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return i < m_t.size() && sqlTokenIsWord(m_s, m_t[i], w, cs);
    }
    bool symbol(std::size_t i, char16_t c) const
    {
        return i < m_t.size() && sqlTokenIsSymbol(m_s, m_t[i], c);
    }
    // Gives a null character outside the text, so a look behind the last token needs no range test
    // at the call.
    QChar charAt(qsizetype p) const { return p >= 0 && p < m_s.size() ? m_s[p] : QChar(); }

    void macro(std::size_t& i);
    void doubleQuoted(const SqlToken& tok);
    void msSqlWord(std::size_t& i);
    void accessWord(std::size_t& i);
    QString macroCase(QStringView name);
    void closeCase(std::size_t end);

    // A CASE WHEN ... END (or #CASE_WHEN) being written as IIF (...): its THEN, ELSE, further
    // WHENs and END are the ones at the parenthesis depth it opened at. Any other CASE is passed
    // through and only shields its own words from the CASE around it.
    struct CaseFrame {
        enum Kind { Translated, PassThrough };
        enum State { AfterWhen, AfterThen, AfterElse };
        int depth;
        Kind kind;
        State state = AfterWhen;
        int extraIifs = 0; // one IIF more for each WHEN after the first
    };
    // Only the innermost CASE counts, and only at its own depth. In CASE WHEN a THEN (b) ELSE c
    // END, the words inside (b) see no frame.
    CaseFrame* frameHere()
    {
        return !m_cases.empty() && m_cases.back().depth == m_depth ? &m_cases.back() : nullptr;
    }

    QStringView m_s;
    std::vector<SqlToken> m_t;
    bool m_access;
    QString m_out;
    qsizetype m_copied = 0;
    int m_depth = 0;
    std::vector<CaseFrame> m_cases;
};

// The index goes to the macro and word handlers by reference, because a handler that consumes
// several tokens moves it to the last of them; otherwise those tokens would be handled a second
// time.
QString Translator::run(const QString& original)
{
    for (std::size_t i = 0; i < m_t.size(); ++i) {
        const SqlToken& tok = m_t[i];
        switch (tok.kind) {
        case SqlTokenKind::Macro:
            macro(i);
            break;
        case SqlTokenKind::DoubleQuoted:
            doubleQuoted(tok);
            break;
        case SqlTokenKind::SingleQuoted:
            // Only the spellings 'or' and 'OR' are dropped, quotes included; 'Or' stays, and for
            // SQL Server all three stay.
            if (m_access && tok.terminated() && (tok.text(m_s) == u"'or'" || tok.text(m_s) == u"'OR'"))
                rewrite(tok.pos, tok.end(), {});
            break;
        case SqlTokenKind::Word:
            if (m_access)
                accessWord(i);
            else
                msSqlWord(i);
            break;
        case SqlTokenKind::Symbol:
            if (symbol(i, u'('))
                ++m_depth;
            else if (symbol(i, u')'))
                --m_depth;
            break;
        default:
            break;
        }
    }
    // A rewrite ends behind a token, so m_copied is 0 only when nothing was changed, and the
    // caller's string is returned without building a new one.
    if (m_copied == 0)
        return original;
    m_out.append(m_s.sliced(m_copied));
    return m_out;
}

// For SQL Server, "#CASE_WHEN x=1 #THEN 5 #ELSE 0 #END" becomes "CASE WHEN x=1 THEN 5 ELSE 0 END";
// for Access the same macros give one IIF with its two commas and closing parenthesis.
void Translator::macro(std::size_t& i)
{
    const SqlToken& tok = m_t[i];
    const QStringView text = tok.text(m_s);
    // #CStr is not in kMacros, so without the parenthesis right behind it the word stays as
    // written.
    if (text == u"#CStr" && symbol(i + 1, u'(')) {
        rewrite(tok.pos, m_t[i + 1].end(), m_access ? u"CStr(" : u"CONVERT(VARCHAR(250),");
        ++m_depth; // its ')' comes as a plain symbol and lowers the depth again
        ++i;
        return;
    }
    // What follows the name within the same token is copied unchanged. No name in the table is the
    // beginning of another, so the order of the entries does not decide the match.
    for (const Macro& m : kMacros) {
        if (!text.startsWith(m.name))
            continue;
        // macroCase is called for Access alone, since it opens and closes CASE frames, which the
        // SQL Server text does not need.
        if (m_access)
            rewrite(tok.pos, tok.pos + m.name.size(), macroCase(m.name).append(m.access));
        else
            rewrite(tok.pos, tok.pos + m.name.size(), m.msSql);
        return;
    }
}

// The macros written as IIF take part in the CASE frames, so that a CASE WHEN closed by #END,
// or a #CASE_WHEN continued by a plain THEN, ELSE or END, still gives one whole IIF.
// Gives what goes before the macro's own text: #END closes only one IIF, so further WHENs and a
// missing ELSE need the rest.
QString Translator::macroCase(QStringView name)
{
    if (name == u"#CASE_WHEN") {
        m_cases.push_back({m_depth, CaseFrame::Translated});
        return {};
    }
    // Without a translated frame at this depth the macro still gets its plain replacement, but
    // nothing goes before it and no state changes.
    CaseFrame* f = frameHere();
    if (!f || f->kind != CaseFrame::Translated)
        return {};
    QString before;
    if (name == u"#THEN" && f->state == CaseFrame::AfterWhen) {
        f->state = CaseFrame::AfterThen;
    } else if (name == u"#ELSE" && f->state == CaseFrame::AfterThen) {
        f->state = CaseFrame::AfterElse;
    } else if (name == u"#END") {
        // An IIF still waiting for its third argument gets NULL, then one parenthesis for each
        // further WHEN; the last parenthesis is the macro's own text. "#CASE_WHEN a #THEN 1 WHEN b
        // THEN 2 #END" therefore ends in " , NULL))".
        if (f->state == CaseFrame::AfterThen)
            before = u" , NULL"_s;
        before += QString(f->extraIifs, u')');
        m_cases.pop_back();
    }
    return before;
}

// Writes a double-quoted literal as a single-quoted one in both dialects: "it's" becomes 'it''s',
// and "a""b" becomes 'a"b'.
void Translator::doubleQuoted(const SqlToken& tok)
{
    // An unterminated literal has only its opening quote to cut off, and it is written without a
    // closing one, so it stays unterminated.
    const QStringView inner = tok.text(m_s).sliced(1, tok.len - (tok.terminated() ? 2 : 1));
    if (m_access && tok.terminated() && (inner == u"or" || inner == u"OR")) {
        rewrite(tok.pos, tok.end(), {});
        return;
    }
    QString lit;
    lit.reserve(inner.size() + 2);
    lit += u'\'';
    for (qsizetype k = 0; k < inner.size(); ++k) {
        const QChar c = inner[k];
        if (c == u'\'') {
            lit += u"''";
        } else {
            lit += c;
            if (c == u'"')
                ++k; // "" inside a double-quoted literal is one "
        }
    }
    if (tok.terminated())
        lit += u'\'';
    rewrite(tok.pos, tok.end(), lit);
}

void Translator::msSqlWord(std::size_t& i)
{
    const SqlToken& tok = m_t[i];
    // The match is case-sensitive, so TRUE in capitals is left as it is.
    if (word(i, u"True")) {
        rewrite(tok.pos, tok.end(), u"1");
        return;
    }
    if (word(i, u"False")) {
        rewrite(tok.pos, tok.end(), u"0");
        return;
    }
    for (const DatePart& d : kDateParts) {
        // The four tokens must stand directly side by side. With a blank between them the call is
        // left alone, and its unit is later written by doubleQuoted as an ordinary literal.
        if (word(i, d.function) && symbol(i + 1, u'(') && i + 3 < m_t.size()
            && m_t[i + 2].kind == SqlTokenKind::DoubleQuoted && m_t[i + 2].text(m_s) == d.unit
            && symbol(i + 3, u',')) {
            rewrite(tok.pos, m_t[i + 3].end(), d.msSql);
            // The skipped opening parenthesis is not counted, although its closing one later
            // lowers m_depth. This has no effect here, because CASE frames are opened only in the
            // Access translation.
            i += 3;
            return;
        }
    }
}

// The order of the tests matters. "CASE WHEN" in capitals must be tried before the
// case-insensitive CASE, which would otherwise take it as a pass-through, and both come before the
// words of a frame already open.
void Translator::accessWord(std::size_t& i)
{
    const SqlToken& tok = m_t[i];
    if (word(i, u"GETDATE") && symbol(i + 1, u'(') && symbol(i + 2, u')')) {
        rewrite(tok.pos, m_t[i + 2].end(), u"NOW()");
        // Both parentheses are skipped as a pair, so m_depth stays right without counting them.
        i += 2;
        return;
    }
    // "CASE WHEN ": the blanks between and one blank after WHEN go too.
    if (word(i, u"CASE") && i + 2 < m_t.size() && m_t[i + 1].kind == SqlTokenKind::Whitespace
        && word(i + 2, u"WHEN")) {
        const qsizetype end = m_t[i + 2].end() + (charAt(m_t[i + 2].end()) == u' ' ? 1 : 0);
        rewrite(tok.pos, end, u"IIF (");
        m_cases.push_back({m_depth, CaseFrame::Translated});
        i += 2;
        return;
    }
    // Any other CASE stays as SQLite's own; its WHEN, THEN, ELSE and END are its own.
    if (word(i, u"CASE", Qt::CaseInsensitive)) {
        // This takes the form "CASE x WHEN 1 ..." as well as "case when" in small letters.
        m_cases.push_back({m_depth, CaseFrame::PassThrough});
        return;
    }
    CaseFrame* f = frameHere();
    if (!f)
        return;
    if (f->kind == CaseFrame::PassThrough) {
        if (word(i, u"END", Qt::CaseInsensitive))
            m_cases.pop_back();
        return;
    }
    // The state lets a word act only where it can continue this CASE; one out of turn, such as an
    // END right after WHEN, is copied unchanged.
    if (word(i, u"THEN") && f->state == CaseFrame::AfterWhen) {
        rewrite(tok.pos, tok.end(), u",");
        f->state = CaseFrame::AfterThen;
    } else if (word(i, u"WHEN") && f->state == CaseFrame::AfterThen) {
        // CASE WHEN a THEN b WHEN c THEN d ... is IIF (a , b , IIF (c , d ...
        const qsizetype end = tok.end() + (charAt(tok.end()) == u' ' ? 1 : 0);
        // "CASE WHEN a THEN 1 WHEN b THEN 2 END" becomes "IIF (a , 1 , IIF (b , 2 , NULL))";
        // extraIifs is then 1 and gives the second closing parenthesis.
        rewrite(tok.pos, end, u", IIF (");
        f->state = CaseFrame::AfterWhen;
        ++f->extraIifs;
    } else if (word(i, u"ELSE") && f->state == CaseFrame::AfterThen) {
        rewrite(tok.pos, tok.end(), u",");
        f->state = CaseFrame::AfterElse;
    } else if (word(i, u"END") && f->state != CaseFrame::AfterWhen) {
        closeCase(i);
    }
}

// END of a CASE written as IIF: one blank before it goes, as in "0 END" ->
// "0.0)" of the replacement chain, whose zero before END is written 0.0
// (also for any zero number there). Without ELSE the value is NULL.
void Translator::closeCase(std::size_t end)
{
    // A copy, because the frame leaves the stack before its state and count are used below.
    const CaseFrame f = m_cases.back();
    m_cases.pop_back();
    qsizetype from = m_t[end].pos;
    QString close;
    // "CASE WHEN a=1 THEN 5 ELSE 0 END" becomes "IIF (a=1 , 5 , 0.0)": the start moves back over
    // the blank and then over the zero, which is written anew. "0.00" keeps its form. The tests
    // against m_copied stop the start from moving back into text that is already written, as
    // rewrite needs a rising position.
    if (end >= 1 && m_t[end - 1].text(m_s) == u" " && m_t[end - 1].pos >= m_copied) {
        from = m_t[end - 1].pos;
        if (end >= 2 && m_t[end - 2].kind == SqlTokenKind::Number && isZeroNumber(m_t[end - 2].text(m_s))
            && m_t[end - 2].pos >= m_copied) {
            from = m_t[end - 2].pos;
            close = m_t[end - 2].text(m_s) == u"0" ? u"0.0"_s : m_t[end - 2].text(m_s).toString();
        }
    }
    if (f.state == CaseFrame::AfterThen)
        close += u" , NULL"_s;
    close += QString(f.extraIifs + 1, u')');
    rewrite(from, m_t[end].end(), close);
}

// table.[column] as alias + aliasTail
QString joinPair(QStringView table, QStringView column, QStringView alias, QStringView aliasTail)
{
    QString s;
    s.reserve(table.size() + column.size() + alias.size() + aliasTail.size() + 8);
    s.append(table).append(u".[").append(column).append(u"] as ").append(alias).append(aliasTail);
    return s;
}

// The list starts with a line break and has no comma at either end, so the SELECT around it must
// supply the separating comma.
QString pairsList(QStringView table, std::initializer_list<std::pair<QStringView, QStringView>> pairs)
{
    QStringList parts;
    for (const auto& [column, alias] : pairs)
        parts << joinPair(table, column, alias, {});
    return u"\r\n"_s + parts.join(u", ");
}

// The alias is the prefix followed by the column name: Unvan with JNCr_ gives "tblCari.[Unvan] as
// JNCr_Unvan".
QString prefixedList(QStringView table, QStringView aliasPrefix, const QStringList& columns)
{
    QStringList parts;
    for (const QString& column : columns)
        parts << joinPair(table, column, aliasPrefix, column);
    return u"\r\n"_s + parts.join(u", ");
}

// The key is matched with case, so "tblSTOK" is known and "tblStok" is not; an unknown key gives
// an empty string.
QString buildJoinList(const QString& key)
{
    if (key == u"tblSTOK") {
        return pairsList(u"tblStok", {{u"STOKADI", u"JNStk_STOKADI"},
                                      {u"StokID", u"JNStk_StokID"},
                                      {u"StokKoduTXT", u"JNStk_StokKoduTXT"},
                                      {u"Barkod", u"JNStk_Barkod"},
                                      {u"StokBirim", u"JNStk_STOKBIRIM"},
                                      {u"StokBirimKodu", u"JNStk_StokBirimKodu"},
                                      {u"Aciklama", u"JNStk_Aciklama"},
                                      {u"OzelKod1", u"JNStk_OzelKod1"},
                                      {u"OzelKod2", u"JNStk_OzelKod2"},
                                      {u"OzelKod3", u"JNStk_OzelKod3"},
                                      {u"EkAlan1", u"JNStk_EkAlan1"},
                                      {u"EkAlan2", u"JNStk_EkAlan2"},
                                      {u"EkAlan3", u"JNStk_EkAlan3"},
                                      {u"EkAlan4", u"JNStk_EkAlan4"},
                                      {u"EkAlan5", u"JNStk_EkAlan5"}});
    }
    if (key == u"tblSTOKHar") {
        return prefixedList(u"tblSTOKHar", u"tblSTOKHar_",
                            {u"STOKADI"_s, u"MIKTAR"_s, u"BFIYAT"_s, u"STOKBIRIM"_s, u"STOKBIRIMKODU"_s,
                             u"KDVDAHIL"_s, u"KDVORAN"_s, u"KDVTUTAR"_s, u"IskOran1"_s, u"IskOran2"_s,
                             u"IskOran3"_s, u"IskOran4"_s, u"IskOran5"_s, u"VERGIKODU"_s});
    }
    if (key == u"tblKASABANKA") {
        return pairsList(u"tblKasaBanka",
                         {{u"KasaBankaAdi", u"JNKB_KasaBankaAdi"}, {u"KasaKoduTXT", u"JNKB_KasaKoduTXT"}});
    }
    if (key == u"tblDEPO")
        return pairsList(u"tblDEPO", {{u"DEPOADI", u"JNDP_DEPOADI"}});
    if (key == u"tblCARI") {
        return prefixedList(u"tblCari", u"JNCr_",
                            {u"Unvan"_s, u"Grup_id1"_s, u"CariID"_s, u"ChKoduTXT"_s, u"Adres1"_s, u"Sehir1"_s,
                             u"Ilce1"_s, u"Tel1"_s, u"Tel2"_s, u"Tel3"_s, u"Tel4"_s, u"VergiDairesi"_s,
                             u"VergiNo"_s, u"TCKimlik"_s, u"EPosta"_s, u"OzelKod1"_s, u"OzelKod2"_s,
                             u"OzelKod3"_s, u"EkAciklama"_s});
    }
    if (key == u"tblFATBASLIK") {
        return prefixedList(u"tblFATBASLIK", u"tblFATBASLIK_",
                            {u"ISLEMKODU"_s, u"EVRAKNO"_s, u"TARIH"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s,
                             u"ILCE1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s, u"SILINDI"_s});
    }
    if (key == u"tblURETIMBASLIK") {
        return prefixedList(u"tblURETIMBASLIK", u"tblURETIMBASLIK_",
                            {u"TARIH"_s, u"ACIKLAMA"_s, u"EVRAKNO"_s, u"BAGLI_RECETEID"_s});
    }
    if (key == u"tblSIPBASLIK") {
        return pairsList(u"tblSIPBASLIK", {{u"ISLEMKODU", u"JNSIPB_ISLEMKODU"},
                                           {u"EVRAKNO", u"JNSIPB_SIPARISNO"},
                                           {u"TARIH", u"JNSIPB_SIPTARIH"},
                                           {u"UNVAN", u"JNSIPB_SIPUNVAN"},
                                           {u"ADRES1", u"JNSIPB_SIPADRES1"},
                                           {u"SEHIR1", u"JNSIPB_SIPSEHIR"},
                                           {u"ILCE1", u"JNSIPB_SIPILCE"},
                                           {u"VERGINO", u"JNSIPB_SIPVERGINO"},
                                           {u"VERGIDAIRESI", u"JNSIPB_SIPVERGID"},
                                           {u"SILINDI", u"JNSIPB_SIPSILINDI"}});
    }
    if (key == u"tblPersonel") {
        // Reads the same table with the same prefix as the tblCARI list, so shared columns such as
        // Unvan have the same alias in both lists.
        return prefixedList(u"tblCari", u"JNCr_",
                            {u"Unvan"_s, u"CariID"_s, u"ChKoduTXT"_s, u"Adres1"_s, u"Sehir1"_s, u"Ilce1"_s,
                             u"Tel1"_s, u"Tel2"_s, u"Tel3"_s, u"Tel4"_s, u"Prs_Maas"_s,
                             u"Prs_IseBaslamaTarihi"_s, u"Prs_IstenCikisTarihi"_s, u"Prs_IsiBirakti"_s,
                             u"Prs_MaasGunu"_s, u"Prs_DevirKullanilanYillikIzin"_s,
                             u"Prs_PuantajBaslaTarih"_s, u"Prs_TatilGunu_id"_s, u"TCKimlik"_s});
    }
    return {};
}

} // namespace

// For any other dbType the text comes back unchanged, its macros included.
QString fnk_SQL_Suz(const QString& metin, const QString& dbType)
{
    if (dbType == kMsSql)
        return Translator(metin, false).run(metin);
    if (dbType == kAccess)
        return Translator(metin, true).run(metin);
    return metin;
}

// SUM over no rows gives NULL, so both dialects test for it and put a zero in its place. Another
// dbType gives the bare field without a sum.
QString fnk_Sum_SQL(const QString& sumField, const QString& dbType)
{
    if (dbType == kMsSql)
        return u" CASE WHEN sum("_s + sumField + u") IS NOT NULL THEN sum("_s + sumField + u") ELSE 0 END "_s;
    if (dbType == kAccess)
        return u" IIF( sum("_s + sumField + u") IS NOT NULL , sum("_s + sumField + u") , 0.0 ) "_s;
    return sumField;
}

QString fnk_SQLDateToStr(const QDateTime& tarih, bool timeDahil, const QString& dbType)
{
    // Tested before the date, so an unknown dbType gives an empty string even for an invalid date,
    // not NULL.
    if (dbType != kMsSql && dbType != kAccess)
        return {};
    if (!tarih.isValid())
        return u"NULL"_s;
    const QString date = tarih.toString(u"yyyy-MM-dd"_s);
    const QString full = tarih.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // With the time, SQL Server gets '2024-03-05 14:30:00' and Access CDate('2024-03-05
    // 14:30:00'); without it, '2024-03-05' and #2024-03-05#. Fractions of a second are dropped.
    if (dbType == kMsSql)
        return u'\'' + (timeDahil ? full : date) + u'\'';
    return timeDahil ? u"CDate('"_s + full + u"')"_s : u'#' + date + u'#';
}

// Writes a number with a point as the decimal sign, whatever the locale. Infinity and NaN have no
// SQL literal and become NULL; the test for zero also catches negative zero, which would otherwise
// keep its sign.
QString fnk_SQLFloatToStr(double deger)
{
    if (!std::isfinite(deger))
        return u"NULL"_s;
    if (deger == 0)
        return u"0"_s;

    // Round to 15 significant digits first, then lay the digits out.
    char buf[64];
    // One digit before the point and 14 after it make 15 significant digits. 0.1+0.2 gives
    // 3.00000000000000e-01, and with the trailing zeros removed below it ends as 0.3.
    const auto res = std::to_chars(buf, buf + sizeof buf, deger, std::chars_format::scientific, 14);
    const std::string_view sci(buf, std::size_t(res.ptr - buf));
    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exp = 0;
    // from_chars takes a minus sign but not a plus, so a plus is stepped over first.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(), exp);

    std::string text = negative ? "-" : "";
    // Exponents from -5 to 14 are written out in full, others in E form: 0.00001 stays 0.00001,
    // 0.000001 becomes 1E-6, and 1e15 becomes 1E15.
    if (exp >= 15 || exp < -5) {
        text += digits[0];
        if (digits.size() > 1)
            text += '.' + digits.substr(1);
        text += 'E' + std::to_string(exp);
    } else if (exp >= 0) {
        // With exponent 3 there are four digits before the point: 1234.5 has the digits 12345 and
        // is split into 1234 and 5, while 1500 has only 15 and is filled up with two zeros.
        const std::size_t intDigits = std::size_t(exp) + 1;
        if (digits.size() <= intDigits)
            text += digits + std::string(intDigits - digits.size(), '0');
        else
            text += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
    } else {
        // The zeros after the point are one fewer than the size of the exponent: 0.00012 has
        // exponent -4, so three zeros stand before 12.
        text += "0." + std::string(std::size_t(-exp - 1), '0') + digits;
    }
    return negativeInParentheses(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

QString fnk_SQLJoinAlanlari(const QString& tabloTakma)
{
    return buildJoinList(tabloTakma).toUpper();
}

QString fnk_MetinTemizle(const QString& metin)
{
    QString s = metin;
    // Each character is replaced by exactly one other, so the text keeps its length.
    s.replace(u'\'', u' ').replace(u'"', u' ').replace(u'*', u'x');
    return s;
}

QString fnk_GirisTemizle(const QString& metin)
{
    QString s = metin;
    s.remove(u'"').remove(u'*').remove(u'\'');
    s.remove(u"SELECT"_s).remove(u"UPDATE"_s).remove(u"DELETE"_s);
    return s;
}

QString SQLMetinDuzelt(const QString& metin)
{
    QString s = fnk_MetinTemizle(metin);
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    return s;
}

// islemKodu chooses the side and hareketTurKodu the kind of text; odemeKodu counts only for kind
// 0, and iade only for kinds 2 and 3. The codes 1, 1, 0 give "TAHSİLAT (K)". An unknown code gives
// an empty string.
QString fnk_IslemKoduText(int islemKodu, int odemeKodu, int hareketTurKodu, bool iade)
{
    if (islemKodu != 0 && islemKodu != 1)
        return {};
    const bool in = islemKodu == 1;
    auto pick = [in](const char16_t* side0, const char16_t* side1) {
        return QString::fromUtf16(in ? side1 : side0);
    };
    switch (hareketTurKodu) {
    case 0:
        switch (odemeKodu) {
        case 0: return pick(u"BORÇ", u"ALACAK");
        case 1: return pick(u"TEDİYE (K)", u"TAHSİLAT (K)");
        case 2: return pick(u"TEDİYE (B)", u"TAHSİLAT (B)");
        case 3: return pick(u"POS-İADE (KK)", u"TAHSİLAT (KK)");
        case 10: return pick(u"VİRMAN (BORC)", u"VİRMAN (ALACAK)");
        default: return {};
        }
    case 1: return pick(u"MAL SATIŞ", u"MAL ALIŞ");
    case 2:
    case 3: return hareket::fatura::islemMetni(islemKodu, hareketTurKodu, iade);
    case 4: return pick(u"BORÇ SENEDİ", u"ALACAK SENEDİ");
    case 5: return pick(u"VERİLEN ÇEKLER(B)", u"ALINAN ÇEKLER(A)");
    case 9: return pick(u"ÜRETİM ÇIKIŞ", u"ÜRETİM GİRİŞ");
    case 50: return pick(u"ÖDEME", u"TAHAKKUK");
    default: return {};
    }
}

// The fragment is a column of a larger SELECT whose main table must have the alias tblMAIN and
// carry the three columns named here. FATURAID>0 keeps a row without an invoice from matching an
// id of 0, so its value is NULL.
QString fnk_IadeFaturasiSecimi(const QString& tabloOnEki)
{
    // An invoice's posting row names it in BAGLI_FATURAID, its lines in FATURAID.
    return u"(SELECT tblIADEFTR.IADEFATURASI FROM "_s + tabloOnEki + u"FaturaBASLIK tblIADEFTR "_s
        + u"WHERE tblIADEFTR.FATURAID=(#CASE_WHEN tblMAIN.HAREKETTURKODU=2 #THEN tblMAIN.BAGLI_FATURAID "_s
        + u"#ELSE tblMAIN.FATURAID #END) AND tblIADEFTR.FATURAID>0) AS "_s + kIadeFaturasiAlani;
}

namespace {

// Text as a literal. A NUL would end the statement text for the engines, so it
// is written as a character function joined to the quoted pieces; a piece that
// is exactly "or" or "OR" is split, as the Access translation drops such a
// literal. Each + has a quoted piece beside it, so it joins texts.
QString textLiteral(const QString& text, bool msSql)
{
    const QStringView quote = msSql ? u"N'" : u"'";
    const QStringView nul = msSql ? u"NCHAR(0)" : u"Chr(0)";
    const auto quoted = [&](QStringView piece) {
        QString q = piece.toString();
        q.replace(u'\'', u"''"_s);
        return quote.toString() + q + u'\'';
    };
    const auto splitsOr = [msSql](QStringView piece) { return !msSql && (piece == u"or" || piece == u"OR"); };
    // A text without a NUL and without a split needs no joining and stays one plain literal.
    if (!text.contains(QChar(0)) && !splitsOr(text))
        return quoted(text);
    QStringList parts;
    // Empty pieces are kept, so a text that is only a NUL still has a quoted piece on each side.
    // For SQL Server, a NUL between a and b gives (N'a' + NCHAR(0) + N'b').
    for (QStringView piece : QStringView(text).split(QChar(0))) {
        if (!parts.isEmpty())
            parts << nul.toString();
        if (splitsOr(piece))
            parts << quoted(piece.first(1)) << quoted(piece.sliced(1));
        else
            parts << quoted(piece);
    }
    // The parentheses keep the joined pieces one operand wherever the literal is placed; for
    // Access the text "or" becomes ('o' + 'r').
    return u'(' + parts.join(u" + ") + u')';
}

} // namespace

// Chooses the form by the type held in the variant, not by its content, so a text "12" is quoted
// while an integer 12 is not. Types without a case of their own are written as text.
QString sqlLiteral(const QVariant& value, const QString& dbType)
{
    if (!value.isValid() || value.isNull())
        return u"NULL"_s;
    switch (value.typeId()) {
    case QMetaType::Bool:
        if (dbType == kAccess)
            return value.toBool() ? u"True"_s : u"False"_s;
        return value.toBool() ? u"1"_s : u"0"_s;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar: {
        // Signed and unsigned types are kept apart so that an unsigned 64-bit value above the
        // signed range keeps its value.
        return negativeInParentheses(QString::number(value.toLongLong()));
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fnk_SQLFloatToStr(value.toDouble());
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // A variant can hold a date that is invalid in itself, so validity is tested again here
        // and in the next two cases.
        return d.isValid() ? fnk_SQLDateToStr(QDateTime(d, QTime(0, 0)), false, dbType) : u"NULL"_s;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? fnk_SQLDateToStr(dt, true, dbType) : u"NULL"_s;
    }
    case QMetaType::QTime: {
        // Jet keeps a time of day as a time on its zero date.
        const QTime t = value.toTime();
        return t.isValid() ? fnk_SQLDateToStr(QDateTime(QDate(1899, 12, 30), t), true, dbType) : u"NULL"_s;
    }
    case QMetaType::QByteArray: {
        // Two hex digits stand for each byte: the bytes 0A FF become 0x0AFF for SQL Server and
        // X'0AFF' otherwise.
        const QString hex = QString::fromLatin1(value.toByteArray().toHex().toUpper());
        return dbType == kMsSql ? u"0x"_s + hex : u"X'"_s + hex + u'\'';
    }
    default:
        break;
    }

    // Repaired here as well as before preparing: a literal must hold its quotes on its own, as
    // its text may be stored or handed on before any statement is prepared from it.
    return textLiteral(withValidUtf16(value.toString()), dbType == kMsSql);
}

// Makes a text match itself inside a LIKE pattern: "50%_a" becomes "50\%\_a". The backslash is
// escaped too, or one in the text would act on the character behind it. The statement must name
// the backslash in its ESCAPE clause, and quotes are not handled here, so the result still has to
// be passed as a parameter or through sqlLiteral.
QString likeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[')
            out += u'\\';
        out += c;
    }
    return out;
}
