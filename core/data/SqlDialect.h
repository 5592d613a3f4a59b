// Text side of the SQL layer: dialect translation and the builders every SQL
// text of the program uses. Pure string code, no database.
//
// Invariants:
// - The database kinds are "msSQL" and "Access" (exact case); for any other
//   kind the translation returns the text unchanged.
// - Translation works on tokens: the inside of a string literal, a bracketed
//   identifier or a comment is never rewritten, and plain True/False and the
//   Access forms CASE/THEN/ELSE/END are matched as whole words only.
// - A value from outside the program (typing, files, services, the database)
//   enters SQL text only through sqlLiteral (plus likeEscape for LIKE
//   patterns) or as a bound parameter.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Translates the program's SQL dialect for the database kind. Rules on top of
// the fixed replacement chains, where a chain would break valid text:
// - "..." literals become '...' with inner ' doubled and "" read as one ".
// - msSQL: True and False become 1 and 0 as whole words (not in TrueValue).
// - Access: the text is read as Jet reads it (two minus signs are no
//   comment); a whole literal 'or' or 'OR' (also from "or") is removed;
//   CASE WHEN becomes "IIF (" (the blanks between and one after go), and the
//   THEN, ELSE and END of that CASE become " , ", " , " and ")" whatever the
//   values are: one blank before END goes with it, a zero number there is
//   written 0.0 ("0 END" gives "0.0)"), a further WHEN opens a nested IIF and
//   a CASE without ELSE gets NULL. THEN/ELSE/END of no CASE WHEN (SQLite's own
//   CASE x WHEN ...) stay.
QString fnk_SQL_Suz(const QString& metin, const QString& dbType);

// Null-safe sum of a field or expression.
QString fnk_Sum_SQL(const QString& sumField, const QString& dbType);

// Date literal: '2024-12-31' / '2024-12-31 10:20:30' on msSQL,
// #2024-12-31# / CDate('2024-12-31 10:20:30') on Access, empty for another
// kind; NULL for an invalid date.
QString fnk_SQLDateToStr(const QDateTime& tarih, bool timeDahil, const QString& dbType);

// Number literal in the general form: up to 15 significant digits, '.' as the
// decimal point, no grouping, exponent only for very large or small values
// (12.5, 0.00001, 1E-6, 1E15); a negative number in parentheses ("(-5)"), so
// that "V=V-" + literal never forms "--", a comment on SQL Server; NULL for
// NaN and infinities.
QString fnk_SQLFloatToStr(double deger);

// Column-alias list of a joined table by its key (case-sensitive), upper
// case, starting with a line break; empty for an unknown key.
QString fnk_SQLJoinAlanlari(const QString& tabloTakma);

// Typed text for a literal: ' and " become blanks, * becomes x.
QString fnk_MetinTemizle(const QString& metin);
// Login name and password: removes " * ' and then SELECT, UPDATE, DELETE.
QString fnk_GirisTemizle(const QString& metin);
// As fnk_MetinTemizle, and line breaks become blanks.
QString SQLMetinDuzelt(const QString& metin);

// Display text of a journal row's kind; empty for an unknown combination. `iade`: the row belongs
// to a return invoice (kinds 2 and 3 then read "SATIŞ İADE FATURASI", "ALIŞ İADE FAT. (K)" ...).
QString fnk_IslemKoduText(int islemKodu, int odemeKodu, int hareketTurKodu, bool iade = false);

// The return flag of the invoice a journal row (alias tblMAIN) belongs to, as a select-list item
// named kIadeFaturasiAlani: the header's IADEFATURASI, NULL for a row of no invoice.
inline const QString kIadeFaturasiAlani = QStringLiteral("JNFT_IADEFATURASI");
QString fnk_IadeFaturasiSecimi(const QString& tabloOnEki);

// A value as a literal of the dialect, safe to place into SQL text:
// text 'x''y' (N'...' on msSQL), numbers through fnk_SQLFloatToStr (negative
// integers also in parentheses), dates through fnk_SQLDateToStr (QDate
// without, QDateTime with time), Booleans as True/False on Access and 1/0
// elsewhere, bytes as a blob literal, NULL for a null or invalid value.
// Text: an unpaired UTF-16 surrogate is written as U+FFFD (it comes back as
// that), a NUL as Chr(0) / NCHAR(0) joined to the quoted pieces.
QString sqlLiteral(const QVariant& value, const QString& dbType);

// Escapes typed text for a LIKE pattern used with ESCAPE '\': \ % _ and [
// (a wildcard on SQL Server) are each preceded by a backslash.
QString likeEscape(const QString& text);

// The clause to write after a pattern built with likeEscape.
inline QString likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}
