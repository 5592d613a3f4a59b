// Second translation step for the embedded engine: runs on Jet SQL (the
// output of the Access replacement chain) and gives SQL that SQLite accepts.
//
// Rewrites, outside literals, identifiers and comments only:
//   SELECT [ALL|DISTINCT|DISTINCTROW] TOP n ...  ->  SELECT ... LIMIT n
//     (LIMIT after the select's own WHERE/GROUP BY/HAVING/ORDER BY; a UNION
//     branch with TOP becomes SELECT * FROM (branch LIMIT n), and the ORDER BY
//     that follows the last branch stays with the whole UNION)
//   #yyyy-mm-dd[ hh:nn[:ss]]#, #m/d/yyyy#, CDate('yyyy-mm-dd hh:nn:ss')
//     ->  the day number (see JetDate.h)
//   @@IDENTITY  ->  last_insert_rowid()
//   LEFT( RIGHT( ISNULL(  ->  "LEFT"( ...  (SQLite keywords; the connection
//     registers Jet functions under these names)
//   'text' + x, x + 'text'  ->  'text' || x  (a binary + beside a text literal
//     joins texts in Jet; + between two columns stays arithmetic)
//   1and  ->  1 and  (a number directly followed by a word, as texts built
//     by concatenation produce; Jet reads it, SQLite's lexer rejects it)
//   a/b  ->  a*1.0/b  (Jet's / always divides as floating point; SQLite
//     truncates between integers. The factor binds to exactly the left
//     operand of the /, as * and / share one level and group leftwards)
//   V--5  ->  V- -5  (Jet has no comments: two minus signs are two operators,
//     which in SQLite would start a comment and drop the rest of the line)
//   ORDER BY B [ASC]  ->  ORDER BY B DESC NULLS FIRST, and B DESC  ->  B ASC NULLS LAST,
//     for an ordering term that is only a Boolean column ([qualifier.]name): Jet's True
//     is -1 and sorts before False, the engine stores 1 (see isBooleanColumn below)
// A date before 1899-12-30 becomes a negative day number, written in
// parentheses so that a minus before it cannot form "--".
// Everything else is copied unchanged; a form it cannot read (TOP n PERCENT,
// an impossible date) is left for SQLite to report.
#pragma once

#include <QString>

#include <functional>

// Tells whether a column name (without brackets or qualifier) holds Booleans in the database;
// asked only for the ordering terms above. Without one, no ordering term is changed.
using BooleanColumnTest = std::function<bool(const QString& column)>;

QString adaptJetToSqlite(const QString& sql, const BooleanColumnTest& isBooleanColumn = {});

// A number as SQL text: a negative one in parentheses, so that a minus written before it cannot
// make "--", which SQLite and SQL Server read as the start of a comment.
inline QString negativeInParentheses(QString number)
{
    return number.startsWith(u'-') ? u'(' + number + u')' : number;
}
