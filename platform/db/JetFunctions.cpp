#include "platform/db/JetFunctions.h"

#include "platform/db/JetDate.h"
#include "platform/util/NumberText.h"

#include <QDateTime>
#include <QString>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// ---- Turkish text comparison ---------------------------------------------------------------

char32_t nextCodePoint(std::string_view s, size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && i < s.size())
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

} // namespace

// Case folded; the Turkish letters sort after their base letter.
uint32_t turkishWeight(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        c -= 32;
    if (c >= U'A' && c <= U'Z')
        return c * 4;
    switch (c) {
    case U'ı': case U'İ': return U'I' * 4;
    case U'ç': case U'Ç': return U'C' * 4 + 2;
    case U'ğ': case U'Ğ': return U'G' * 4 + 2;
    case U'ö': case U'Ö': return U'O' * 4 + 2;
    case U'ş': case U'Ş': return U'S' * 4 + 2;
    case U'ü': case U'Ü': return U'U' * 4 + 2;
    default: break;
    }
    if (c < 0x80)
        return c; // digits and signs sort before letters
    const char32_t up = QChar::toUpper(c);
    return 0x10000 + up;
}

namespace {

uint32_t weight(char32_t c) { return turkishWeight(c); }

int collate(void*, int n1, const void* p1, int n2, const void* p2)
{
    return turkishCompare(std::string_view(static_cast<const char*>(p1), size_t(n1)),
                          std::string_view(static_cast<const char*>(p2), size_t(n2)));
}

// ---- value helpers -------------------------------------------------------------------------

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A date argument: a day number, or a text in ISO or Turkish form.
bool argDate(sqlite3_value* v, double& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        const QString s = argText(v).trimmed();
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
                              "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
            const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
            if (d.isValid()) {
                out = toJetDate(d);
                return true;
            }
        }
        bool ok = false;
        out = s.toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString intervalOf(sqlite3_value* v) { return argText(v).trimmed().toLower(); }

// ---- functions -----------------------------------------------------------------------------

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, toJetDate(QDateTime::currentDateTime()));
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, std::floor(toJetDate(QDateTime::currentDateTime())));
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_FLOAT: {
        QString s = QString::number(sqlite3_value_double(a[0]), 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        resultText(ctx, s);
        return;
    }
    default:
        sqlite3_result_value(ctx, a[0]);
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_value_text(a[0])), -1, SQLITE_TRANSIENT);
    }
}

qint64 monthsOf(const QDate& d) { return qint64(d.year()) * 12 + d.month() - 1; }

void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d1 = 0, d2 = 0;
    if (isNull(a[1]) || isNull(a[2]) || !argDate(a[1], d1) || !argDate(a[2], d2)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString iv = intervalOf(a[0]);
    const QDateTime t1 = fromJetDate(d1), t2 = fromJetDate(d2);
    qint64 r = 0;
    if (iv == u"d" || iv == u"y" || iv == u"day" || iv == u"w")
        r = qint64(std::floor(d2)) - qint64(std::floor(d1));
    else if (iv == u"ww" || iv == u"week")
        r = (qint64(std::floor(d2)) - qint64(std::floor(d1))) / 7;
    else if (iv == u"m" || iv == u"month")
        r = monthsOf(t2.date()) - monthsOf(t1.date());
    else if (iv == u"q" || iv == u"quarter")
        r = monthsOf(t2.date()) / 3 - monthsOf(t1.date()) / 3;
    else if (iv == u"yyyy" || iv == u"year")
        r = t2.date().year() - t1.date().year();
    else if (iv == u"h" || iv == u"hour")
        r = qint64(std::floor(d2 * 24 + 1e-9)) - qint64(std::floor(d1 * 24 + 1e-9));
    else if (iv == u"n" || iv == u"minute")
        r = qint64(std::floor(d2 * 1440 + 1e-9)) - qint64(std::floor(d1 * 1440 + 1e-9));
    else if (iv == u"s" || iv == u"second")
        r = qint64(std::llround(d2 * 86400)) - qint64(std::llround(d1 * 86400));
    else {
        sqlite3_result_error(ctx, "DateDiff: bilinmeyen aralık", -1);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d = 0;
    if (isNull(a[1]) || isNull(a[2]) || !argDate(a[2], d)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString iv = intervalOf(a[0]);
    const double n = sqlite3_value_double(a[1]);
    const qint64 whole = qint64(n);
    QDateTime t = fromJetDate(d);
    double r = d;
    if (iv == u"d" || iv == u"y" || iv == u"w" || iv == u"day")
        r = d + whole;
    else if (iv == u"ww" || iv == u"week")
        r = d + whole * 7;
    else if (iv == u"m" || iv == u"month")
        r = toJetDate(t.addMonths(int(whole)));
    else if (iv == u"q" || iv == u"quarter")
        r = toJetDate(t.addMonths(int(whole * 3)));
    else if (iv == u"yyyy" || iv == u"year")
        r = toJetDate(t.addYears(int(whole)));
    else if (iv == u"h" || iv == u"hour")
        r = d + n / 24.0;
    else if (iv == u"n" || iv == u"minute")
        r = d + n / 1440.0;
    else if (iv == u"s" || iv == u"second")
        r = d + n / 86400.0;
    else {
        sqlite3_result_error(ctx, "DateAdd: bilinmeyen aralık", -1);
        return;
    }
    sqlite3_result_double(ctx, r);
}

// The wall-clock date and time of a day number as fromJetDate reads it, without the time-zone
// work of a QDateTime: a report groups a million rows by month and year through DATEPART.
std::pair<QDate, QTime> jetDateParts(double d)
{
    constexpr qint64 msPerDay = 86400000, julianDayOfZero = 2415019; // 1899-12-30
    if (!jetDateInRange(d))
        return {};
    const qint64 ms = jetDateMsecs(d);
    qint64 days = ms / msPerDay, rest = ms % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --days;
    }
    return { QDate::fromJulianDay(days + julianDayOfZero), QTime::fromMSecsSinceStartOfDay(int(rest)) };
}

int datePart(const QString& iv, double d)
{
    const auto [date, time] = jetDateParts(d);
    if (iv == u"m" || iv == u"month")
        return date.month();
    if (iv == u"yyyy" || iv == u"year")
        return date.year();
    if (iv == u"d" || iv == u"day")
        return date.day();
    if (iv == u"q" || iv == u"quarter")
        return (date.month() - 1) / 3 + 1;
    if (iv == u"y" || iv == u"dayofyear")
        return date.dayOfYear();
    if (iv == u"w" || iv == u"weekday")
        return date.dayOfWeek() % 7 + 1; // Sunday = 1
    if (iv == u"ww" || iv == u"week")
        return (date.dayOfYear() - 1 + QDate(date.year(), 1, 1).dayOfWeek() % 7) / 7 + 1;
    if (iv == u"h" || iv == u"hour")
        return time.hour();
    if (iv == u"n" || iv == u"minute")
        return time.minute();
    if (iv == u"s" || iv == u"second")
        return time.second();
    return -1;
}

void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d = 0;
    if (isNull(a[1]) || !argDate(a[1], d)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int r = datePart(intervalOf(a[0]), d);
    if (r < 0)
        sqlite3_result_error(ctx, "DATEPART: bilinmeyen aralık", -1);
    else
        sqlite3_result_int(ctx, r);
}

template <const char16_t* Interval>
void fnPart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    double d = 0;
    if (isNull(a[0]) || !argDate(a[0], d))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, datePart(QString::fromUtf16(Interval), d));
}
constexpr char16_t kYear[] = u"yyyy";
constexpr char16_t kMonth[] = u"m";
constexpr char16_t kDay[] = u"d";
constexpr char16_t kHour[] = u"h";
constexpr char16_t kMinute[] = u"n";
constexpr char16_t kWeekday[] = u"w";

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(a[0]).left(qMax(0, sqlite3_value_int(a[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(a[0]).right(qMax(0, sqlite3_value_int(a[1]))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(a[0]);
    const int start = qMax(1, sqlite3_value_int(a[1])) - 1;
    resultText(ctx, argc > 2 ? s.mid(start, qMax(0, sqlite3_value_int(a[2]))) : s.mid(start));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, int(argText(a[0]).size()));
}

// Chr(n): the character of a code; the SQL layer writes a NUL in a text as Chr(0).
void fnChr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const sqlite3_int64 code = sqlite3_value_int64(a[0]);
    if (isNull(a[0]) || code < 0 || code > 0xFFFF || QChar::isSurrogate(char32_t(code)))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, QString(QChar(char16_t(code))));
}

QString turkishUpper(QString s)
{
    for (QChar& c : s) {
        if (c == u'i')
            c = u'İ';
        else if (c == u'ı')
            c = u'I';
        else
            c = c.toUpper();
    }
    return s;
}

QString turkishLower(QString s)
{
    for (QChar& c : s) {
        if (c == u'I')
            c = u'ı';
        else if (c == u'İ')
            c = u'i';
        else
            c = c.toLower();
    }
    return s;
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, turkishUpper(argText(a[0])));
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, turkishLower(argText(a[0])));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::floor(sqlite3_value_double(a[0]))));
}

void fnFix(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::trunc(sqlite3_value_double(a[0]))));
}

// KURUS(x): money to the kuruş, half away from zero on the 15-digit decimal form, exactly as the
// program rounds in C++ (the stored line amounts are computed both ways and must agree).
void fnKurus(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, util::roundDecimals(sqlite3_value_double(a[0]), 2));
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        QString s = argText(a[0]).trimmed();
        s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        sqlite3_result_double(ctx, s.toDouble());
        return;
    }
    sqlite3_result_double(ctx, sqlite3_value_double(a[0]));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::nearbyint(sqlite3_value_double(a[0])))); // banker's, as Jet
}

// ISNULL(x) is Jet's test; ISNULL(x, y) is SQL Server's replacement.
void fnIsNull1(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_int(ctx, isNull(a[0]) ? 1 : 0); }
void fnIsNull2(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]); }

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (!isNull(a[0]))
        sqlite3_result_value(ctx, a[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, a[1]);
    else
        sqlite3_result_int(ctx, 0);
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(a[2]));
        std::string_view ev(e ? e : "");
        size_t i = 0;
        if (!ev.empty())
            esc = nextCodePoint(ev, i);
    }
    const std::string_view pattern(reinterpret_cast<const char*>(sqlite3_value_text(a[0])), size_t(sqlite3_value_bytes(a[0])));
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(a[1])), size_t(sqlite3_value_bytes(a[1])));
    sqlite3_result_int(ctx, turkishLike(pattern, text, esc) ? 1 : 0);
}

struct Fn {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

} // namespace

int turkishCompare(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const uint32_t wa = weight(nextCodePoint(a, i));
        const uint32_t wb = weight(nextCodePoint(b, j));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

namespace {

char32_t nextCodePoint(QStringView s, qsizetype& i)
{
    const char16_t c = s[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
        return QChar::surrogateToUcs4(c, s[i++].unicode());
    return c;
}

// LIKE over code points (so that '_' takes a whole character), for UTF-8 and UTF-16 texts.
template <class View, class Index>
bool likeMatch(View pattern, View text, char32_t escape)
{
    // Pattern as (weight, kind) with kind 0 literal, 1 '%', 2 '_'.
    struct P { uint32_t w; int kind; };
    std::vector<P> p;
    for (Index i = 0; i < Index(pattern.size());) {
        const char32_t c = nextCodePoint(pattern, i);
        if (escape && c == escape && i < Index(pattern.size()))
            p.push_back({weight(nextCodePoint(pattern, i)), 0});
        else if (c == U'%')
            p.push_back({0, 1});
        else if (c == U'_')
            p.push_back({0, 2});
        else
            p.push_back({weight(c), 0});
    }
    std::vector<uint32_t> t;
    t.reserve(size_t(text.size()));
    for (Index i = 0; i < Index(text.size());)
        t.push_back(weight(nextCodePoint(text, i)));
    // Iterative wildcard match with back-tracking to the last '%'.
    size_t pi = 0, ti = 0, starP = size_t(-1), starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi].kind == 2 || (p[pi].kind == 0 && p[pi].w == t[ti]))) {
            ++pi;
            ++ti;
        } else if (pi < p.size() && p[pi].kind == 1) {
            starP = pi++;
            starT = ti;
        } else if (starP != size_t(-1)) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == 1)
        ++pi;
    return pi == p.size();
}

} // namespace

bool turkishLike(std::string_view pattern, std::string_view text, char32_t escape)
{
    return likeMatch<std::string_view, size_t>(pattern, text, escape);
}

bool turkishLike(QStringView pattern, QStringView text, char32_t escape)
{
    return likeMatch<QStringView, qsizetype>(pattern, text, escape);
}

void registerJetFunctions(sqlite3* db)
{
    static const Fn fns[] = {
        {"NOW", 0, fnNow, false},
        {"DATE", 0, fnDate, false},
        {"CStr", 1, fnCStr, true},
        {"DateDiff", 3, fnDateDiff, true},
        {"DateAdd", 3, fnDateAdd, true},
        {"DATEPART", 2, fnDatePart, true},
        {"YEAR", 1, fnPart<kYear>, true},
        {"MONTH", 1, fnPart<kMonth>, true},
        {"DAY", 1, fnPart<kDay>, true},
        {"HOUR", 1, fnPart<kHour>, true},
        {"MINUTE", 1, fnPart<kMinute>, true},
        {"WEEKDAY", 1, fnPart<kWeekday>, true},
        {"LEFT", 2, fnLeft, true},
        {"RIGHT", 2, fnRight, true},
        {"MID", 2, fnMid, true},
        {"MID", 3, fnMid, true},
        {"LEN", 1, fnLen, true},
        {"CHR", 1, fnChr, true},
        {"UCASE", 1, fnUCase, true},
        {"LCASE", 1, fnLCase, true},
        {"INT", 1, fnInt, true},
        {"FIX", 1, fnFix, true},
        {"CDBL", 1, fnCDbl, true},
        {"KURUS", 1, fnKurus, true},
        {"CLNG", 1, fnCLng, true},
        {"CINT", 1, fnCLng, true},
        {"ISNULL", 1, fnIsNull1, true},
        {"ISNULL", 2, fnIsNull2, true},
        {"NZ", 1, fnNz, true},
        {"NZ", 2, fnNz, true},
        {"like", 2, fnLike, true},
        {"like", 3, fnLike, true},
    };
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "TRNOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace db
