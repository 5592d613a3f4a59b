// Lexer for the SQL texts the program writes and runs.
//
// Invariants: tokens are contiguous and cover the whole text, in order; a
// token only points into the text (position and length), so lexing never
// allocates per token. The rules follow SQLite's lexer, plus the two forms of
// the program's own dialect: '#' macros ("#True", "#CASE_WHEN", ...) and Jet
// date literals ("#2024-12-31#"). Unterminated literals, identifiers and
// block comments run to the end of the text and carry the Unterminated flag.
// Jet has no "--" comment: in Jet mode two minus signs are two symbols.
// A quote is never part of any other token than a literal or a comment, and
// every UTF-16 unit counts on its own (a surrogate never takes the next unit).
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

enum class SqlTokenKind : std::uint8_t {
    Whitespace,   // blanks, tabs, line breaks
    Word,         // identifier or keyword: letters (any char >= U+0080), digits, '_'
    Number,       // 12, 12.5, .5, 1e-3, 0x1F
    SingleQuoted, // 'text', '' inside stands for one quote
    DoubleQuoted, // "text", "" inside stands for one double quote
    Bracketed,    // [identifier]
    DateLiteral,  // #2024-12-31#, #2024-12-31 10:20:30#, #12/31/2024#
    Macro,        // '#' directly followed by a word: #True, #CASE_WHEN, #CStr
    Symbol,       // any other single character
    Comment,      // -- to the end of the line (line break excluded), /* ... */
};

struct SqlToken {
    enum Flag : std::uint8_t { Unterminated = 1 };

    std::uint32_t pos = 0;
    std::uint32_t len = 0;
    SqlTokenKind kind = SqlTokenKind::Symbol;
    std::uint8_t flags = 0;

    std::uint32_t end() const { return pos + len; }
    bool terminated() const { return !(flags & Unterminated); }
    QStringView text(QStringView sql) const { return sql.sliced(pos, len); }
};

enum class SqlLexMode : std::uint8_t {
    Sqlite, // also SQL Server: "--" starts a comment
    Jet,    // "--" is two minus signs
};

class SqlTokenizer
{
public:
    explicit SqlTokenizer(QStringView sql, SqlLexMode mode = SqlLexMode::Sqlite) : m_sql(sql), m_mode(mode) {}

    // Reads the next token; false at the end of the text.
    bool next(SqlToken& tok);

private:
    QStringView m_sql;
    SqlLexMode m_mode;
    qsizetype m_pos = 0;
};

// All tokens of the text (one allocation for the vector).
std::vector<SqlToken> tokenizeSql(QStringView sql, SqlLexMode mode = SqlLexMode::Sqlite);

// The text with every unpaired UTF-16 surrogate replaced by U+FFFD (the text
// itself, not copied, when it has none). SQLite's UTF-16 reader takes the unit
// after a high surrogate as its low half whatever it is, so a lone surrogate
// before a quote would move the end of a literal.
QString withValidUtf16(const QString& text);

// True for whitespace and comments, which carry no meaning for the statement.
inline bool sqlTokenIsBlank(const SqlToken& tok)
{
    return tok.kind == SqlTokenKind::Whitespace || tok.kind == SqlTokenKind::Comment;
}

// Compares the token's characters with `word` (same length assumed).
bool sqlTokenTextEquals(QStringView sql, const SqlToken& tok, QStringView word, Qt::CaseSensitivity cs);

// True when the token is a word equal to `word` (ASCII case rules only).
// Inline so that the usual mismatch (kind or length) costs no call.
inline bool sqlTokenIsWord(QStringView sql, const SqlToken& tok, QStringView word,
                           Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return tok.kind == SqlTokenKind::Word && tok.len == std::uint32_t(word.size())
        && sqlTokenTextEquals(sql, tok, word, cs);
}

// True when the token is the single symbol character `ch`.
inline bool sqlTokenIsSymbol(QStringView sql, const SqlToken& tok, char16_t ch)
{
    return tok.kind == SqlTokenKind::Symbol && sql[tok.pos] == QChar(ch);
}

// The name a word or a closed [bracketed] token stands for ("Name", "[Unit Price]"); empty for
// any other token.
QString sqlTokenName(QStringView sql, const SqlToken& tok);
