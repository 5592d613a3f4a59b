/*
 * Splits SQL text into tokens that hold a kind, a position, a length and flags but no text, so the
 * source string must outlive the reading of them. Each call to next lexes one token at the stored
 * position and moves past it; tokenizeSql repeats that until the text ends. Blanks and comments
 * come out as tokens too, so the tokens cover the text without gaps. Malformed input is never
 * refused: an unclosed quote or block comment runs to the end and is flagged. The remaining
 * functions read a token's text back from the same string or repair broken UTF-16.
 */
#include "platform/db/SqlTokenizer.h"

namespace {

inline bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// As in SQLite, every character above ASCII may be part of an identifier, so
// Turkish column names (ŞEHİR) and any other script stay one word.
inline bool isWordChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isAsciiDigit(c) || c == u'_'
        || c >= 0x80;
}

inline bool isWordStart(char16_t c)
{
    return isWordChar(c) && !isAsciiDigit(c);
}

// Characters a Jet date literal may hold between its two '#'.
inline bool isDateChar(char16_t c)
{
    return isAsciiDigit(c) || c == u'-' || c == u'/' || c == u':' || c == u'.' || c == u' ';
}

inline char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

// Picks the kind from the first character, with one or two more of lookahead, then advances i past
// the token. Every branch consumes at least one character, so a loop over next always ends. At the
// end of the text it returns false and leaves tok untouched.
bool SqlTokenizer::next(SqlToken& tok)
{
    const qsizetype n = m_sql.size();
    if (m_pos >= n)
        return false;

    const char16_t* s = m_sql.utf16();
    const qsizetype start = m_pos;
    qsizetype i = start;
    const char16_t c = s[i];
    tok.flags = 0;

    // Starts on the opening quote and leaves i after the closing one. With doubledEscape a doubled
    // quote is content: 'it''s' is one token of seven characters.
    auto quoted = [&](char16_t close, bool doubledEscape) {
        ++i;
        for (;;) {
            if (i >= n) {
                tok.flags |= SqlToken::Unterminated;
                return;
            }
            if (s[i] == close) {
                if (doubledEscape && i + 1 < n && s[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };

    if (isBlank(c)) {
        tok.kind = SqlTokenKind::Whitespace;
        while (i < n && isBlank(s[i]))
            ++i;
    } else if (isWordStart(c)) {
        tok.kind = SqlTokenKind::Word;
        while (i < n && isWordChar(s[i]))
            ++i;
    } else if (isAsciiDigit(c)
               || (c == u'.' && i + 1 < n && isAsciiDigit(s[i + 1])
                   && (i == 0 || !(isWordChar(s[i - 1]) || s[i - 1] == u']' || s[i - 1] == u')')))) {
        // A leading dot starts a number only where it cannot be a qualifier: " .5" gives the
        // number .5, but in "a.5" or "[a].5" the dot becomes a symbol and 5 a number.
        tok.kind = SqlTokenKind::Number;
        // Without a hex digit after the x, only the 0 is taken and the x starts a word.
        if (c == u'0' && i + 2 < n && (s[i + 1] == u'x' || s[i + 1] == u'X') && isHexDigit(s[i + 2])) {
            i += 2;
            while (i < n && isHexDigit(s[i]))
                ++i;
        } else {
            while (i < n && isAsciiDigit(s[i]))
                ++i;
            if (i < n && s[i] == u'.') {
                ++i;
                while (i < n && isAsciiDigit(s[i]))
                    ++i;
            }
            if (i + 1 < n && (s[i] == u'e' || s[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                // The exponent counts only if a digit follows, so "1e+" yields the number 1 and
                // then the word e.
                if (j < n && isAsciiDigit(s[j])) {
                    i = j;
                    while (i < n && isAsciiDigit(s[i]))
                        ++i;
                }
            }
        }
    } else if (c == u'\'') {
        tok.kind = SqlTokenKind::SingleQuoted;
        quoted(u'\'', true);
    } else if (c == u'"') {
        tok.kind = SqlTokenKind::DoubleQuoted;
        quoted(u'"', true);
    } else if (c == u'[') {
        tok.kind = SqlTokenKind::Bracketed;
        // A bracketed name has no escape and ends at the first closing bracket.
        quoted(u']', false);
    } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-' && m_mode == SqlLexMode::Sqlite) {
        // In the other mode two dashes are two symbols. The line break stays outside the comment
        // and becomes whitespace.
        tok.kind = SqlTokenKind::Comment;
        while (i < n && s[i] != u'\n' && s[i] != u'\r')
            ++i;
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        tok.kind = SqlTokenKind::Comment;
        i += 2;
        for (;;) {
            if (i + 1 >= n) {
                i = n;
                tok.flags |= SqlToken::Unterminated;
                break;
            }
            if (s[i] == u'*' && s[i + 1] == u'/') {
                i += 2;
                break;
            }
            ++i;
        }
    } else if (c == u'#' && i + 1 < n && isWordStart(s[i + 1])) {
        tok.kind = SqlTokenKind::Macro;
        ++i;
        while (i < n && isWordChar(s[i]))
            ++i;
    } else if (c == u'#' && i + 1 < n && isAsciiDigit(s[i + 1])) {
        // A date literal is short and holds only date characters; anything
        // else leaves the '#' as a plain symbol.
        qsizetype j = i + 1;
        // At most 32 characters may lie between the two signs, which also bounds the scan when no
        // closing sign follows.
        while (j < n && j - i <= 32 && isDateChar(s[j]))
            ++j;
        if (j < n && s[j] == u'#') {
            tok.kind = SqlTokenKind::DateLiteral;
            i = j + 1;
        } else {
            tok.kind = SqlTokenKind::Symbol;
            ++i;
        }
    } else {
        tok.kind = SqlTokenKind::Symbol;
        ++i;
    }

    tok.pos = std::uint32_t(start);
    tok.len = std::uint32_t(i - start);
    m_pos = i;
    return true;
}

std::vector<SqlToken> tokenizeSql(QStringView sql, SqlLexMode mode)
{
    std::vector<SqlToken> tokens;
    // Real statements average well above two characters per token.
    tokens.reserve(std::size_t(sql.size() / 2 + 4));
    SqlTokenizer lexer(sql, mode);
    // Lexing straight into the vector: copying a token that was just written
    // field by field stalls on store forwarding and doubled the time.
    for (;;) {
        SqlToken& tok = tokens.emplace_back();
        // The failed call at the end of the text leaves one unused element, which is removed
        // again.
        if (!lexer.next(tok)) {
            tokens.pop_back();
            break;
        }
    }
    return tokens;
}

// Case is folded for ASCII letters only, so ş and Ş differ even when case is ignored. The length
// comes from the token alone: word must be as long as the token.
bool sqlTokenTextEquals(QStringView sql, const SqlToken& tok, QStringView word, Qt::CaseSensitivity cs)
{
    const char16_t* a = sql.utf16() + tok.pos;
    const char16_t* b = word.utf16();
    for (std::uint32_t k = 0; k < tok.len; ++k) {
        if (a[k] == b[k])
            continue;
        if (cs == Qt::CaseSensitive || asciiUpper(a[k]) != asciiUpper(b[k]))
            return false;
    }
    return true;
}

// Replaces each lone surrogate with U+FFFD, one unit for one, so length and token positions stay
// the same. Valid text is returned as it is.
QString withValidUtf16(const QString& text)
{
    if (text.isValidUtf16())
        return text;
    QString out = text;
    const qsizetype n = out.size();
    char16_t* s = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i; // a pair
        else if (QChar::isSurrogate(s[i]))
            s[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QString sqlTokenName(QStringView sql, const SqlToken& tok)
{
    if (tok.kind == SqlTokenKind::Word)
        return tok.text(sql).toString();
    // An unclosed bracket is excluded because cutting two characters would drop a real one; [My
    // Col] has length 8 and gives the 6 characters inside. Other kinds, double-quoted ones
    // included, give a null string.
    if (tok.kind == SqlTokenKind::Bracketed && tok.terminated())
        return tok.text(sql).sliced(1, tok.len - 2).toString();
    return {};
}
