// Values are first turned into their shortest round-trip decimal text and cut to 15 significant
// digits (the precision the patterns were written for), so 1.13 + 0.005 (1.1349999999999998)
// formats like 1.135 does; all further rounding works on that decimal digit string. A value given
// as decimal text goes into the same digit string as it is, without the cut.
#include "core/NumberFormat.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

// |value| = 0.<digits> x 10^point; digits has no leading or trailing zeros; empty means zero.
struct Decimal {
    // 1234.5 is held as "12345" with point 4, and 0.05 as "5" with point -1.
    std::string digits;
    int point = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
    // Positions outside the stored digits read as zero, which lets the formatting loops run past
    // either end without checks of their own.
    char digitAt(int i) const { return i >= 0 && i < int(digits.size()) ? digits[i] : '0'; }
};

// Restores the form that the struct promises. "00120" with point 3 loses two leading zeros, so
// point becomes 1, and then the trailing one: "12" with point 1, still 1.2. The sign survives even
// for zero.
void normalize(Decimal& d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Reads the digits from the scientific text: -1234.5 arrives as -1.2345e+03, one integer digit
// plus exponent 3 gives point 4. The value must be finite; both public callers deal with NaN and
// infinity first.
Decimal toDecimal(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, res.ptr);  // "-d.ddde+XX"
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int intDigits = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += text[i];
        if (!afterPoint)
            ++intDigits;
    }
    const int exponent = i < text.size() ? std::stoi(text.substr(i + 1)) : 0;
    d.point = intDigits + exponent;
    normalize(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the first dropped digit.
void roundToDigits(Decimal& d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    // The cut lies more than one place above the first digit, so the value is below a tenth of the
    // last kept unit and becomes zero. With keep 0 the first digit still decides: 0.005 at two
    // places rounds up to 0.01.
    if (keep < 0) {
        d.digits.clear();
        normalize(d);
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // Carries through nines. 9.996 at two places keeps "999", which turns to "000"; the
        // inserted 1 and the higher point make it 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    normalize(d);
}

Decimal decimalOf(double value)
{
    Decimal d = toDecimal(value);
    roundToDigits(d, 15);
    return d;
}

// One part of a pattern, taken apart. "#,##0.0#" gives minInt 1, minFrac 1, maxFrac 2 and grouping
// on.
struct Section {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
};

// Splits at semicolons outside quotes; a null quote means outside. The quote marks stay in the
// parts because parseSection needs them to tell literals from digit places.
QStringList splitSections(const QString& pattern)
{
    QStringList parts{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            parts.append(QString());
            continue;
        }
        parts.last().append(c);
    }
    return parts;
}

Section parseSection(const QString& s)
{
    Section sec;
    bool seenDigit = false;
    bool seenPoint = false;
    int intCount = 0;
    int firstZeroInt = -1;
    // Text before the first digit place becomes the prefix and all later text the suffix, even
    // when it stands between digit places.
    auto literal = [&](QChar c) { (seenDigit ? sec.suffix : sec.prefix).append(c); };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\'' || c == u'"') {
            // A quote that is never closed makes the rest of the section literal.
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            for (qsizetype j = i + 1; j < stop; ++j)
                literal(s.at(j));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            if (seenPoint) {
                ++sec.maxFrac;
                if (c == u'0')
                    sec.minFrac = sec.maxFrac;
            } else {
                if (c == u'0' && firstZeroInt < 0)
                    firstZeroInt = intCount;
                ++intCount;
            }
        } else if (c == u'.') {
            seenPoint = true;
        } else if (c == u',') {
            sec.grouping = true;
        } else {
            literal(c);
        }
    }
    // Places from the first 0 onwards are compulsory, also when # follows: "#,##0" gives 4 - 3 =
    // 1, and "0##" gives 3.
    sec.minInt = firstZeroInt < 0 ? 0 : intCount - firstZeroInt;
    return sec;
}

// Formats the magnitude of d (already rounded to sec.maxFrac decimals).
QString applySection(const Section& sec, const Decimal& d, NumberSeparators sep)
{
    QString intPart;
    // For values below 1 this adds nothing, so 0.5 becomes "0.5" only when the pattern asks for an
    // integer digit; "#.##" leaves it starting with the separator.
    for (int i = 0; i < d.point; ++i)
        intPart.append(QLatin1Char(d.digitAt(i)));
    if (intPart.size() < sec.minInt)
        intPart.prepend(QString(sec.minInt - intPart.size(), u'0'));
    if (sec.grouping) {
        // Works from the right, so an insertion does not shift the positions still to come:
        // 1234567 is split at 4, then at 1. Where the comma stood in the pattern plays no part.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, sep.thousands);
    }

    QString frac;
    // A negative point yields the zeros after the separator: for 0.05 the index starts at -1,
    // giving 0 and then 5.
    for (int i = 0; i < sec.maxFrac; ++i)
        frac.append(QLatin1Char(d.digitAt(d.point + i)));
    while (frac.size() > sec.minFrac && frac.endsWith(u'0'))
        frac.chop(1);

    QString out = sec.prefix + intPart;
    if (!frac.isEmpty())
        out += sep.decimal + frac;
    return out + sec.suffix;
}

Decimal roundedFor(const Section& sec, Decimal d)
{
    // The digits to keep are those before the decimal point plus the decimals: 123.456 at two
    // places keeps 3 + 2 = 5 and becomes 123.46.
    roundToDigits(d, d.point + sec.maxFrac);
    return d;
}

// An optional "-", digits, and an optional point ("," or ".") with more digits; at least one
// digit. Anything else gives nothing.
std::optional<Decimal> parseDecimal(QStringView text)
{
    text = text.trimmed();
    Decimal d;
    if (text.startsWith(u'-')) {
        d.negative = true;
        text = text.mid(1);
    }
    bool afterPoint = false;
    for (const QChar c : text) {
        // Either character is the decimal point and neither is a thousands mark, so "1.234,56" is
        // refused rather than guessed at.
        if (c == u',' || c == u'.') {
            if (afterPoint)
                return std::nullopt;
            afterPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            d.digits += char(c.unicode());
            if (!afterPoint)
                ++d.point;
        } else {
            return std::nullopt;
        }
    }
    if (d.digits.empty())
        return std::nullopt;
    normalize(d);
    return d;
}

// Chooses among the positive, negative and zero sections. An empty or absent second or third
// section falls back to the first.
QString formatDecimal(const QString& pattern, const Decimal& d, NumberSeparators sep)
{
    const QStringList texts = splitSections(pattern);
    const Section positive = parseSection(texts.at(0));

    const bool useNegativeSection = d.negative && texts.size() > 1 && !texts.at(1).isEmpty();
    const Section main = useNegativeSection ? parseSection(texts.at(1)) : positive;
    const Decimal rounded = roundedFor(main, d);

    // Tested after rounding, so -0.004 with "0.00;(0.00)" prints as a plain zero through the first
    // section, without brackets or minus.
    if (rounded.isZero()) {
        if (texts.size() > 2 && !texts.at(2).isEmpty())
            return applySection(parseSection(texts.at(2)), Decimal{}, sep);
        return applySection(positive, roundedFor(positive, d), sep);
    }
    const QString body = applySection(main, rounded, sep);
    // A negative section brings its own marking, such as brackets; the minus is added only when
    // the first section has to serve.
    return d.negative && !useNegativeSection ? QChar(u'-') + body : body;
}

} // namespace

QString formatFloat(const QString& pattern, double value, NumberSeparators sep)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (pattern.isEmpty())
        return formatGeneral(value, sep.decimal);
    return formatDecimal(pattern, decimalOf(value), sep);
}

std::optional<QString> formatDecimalText(const QString& pattern, QStringView text, NumberSeparators sep)
{
    const std::optional<Decimal> d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    return formatDecimal(pattern, *d, sep);
}

// Writes up to 15 significant digits without grouping, in plain notation while point lies between
// -4 and 15. 0.00001 has point -4 and is written out; 0.000001 has -5 and becomes 1E-6.
QString formatGeneral(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = decimalOf(value);
    if (d.isZero())
        return QStringLiteral("0");

    QString out = d.negative ? QStringLiteral("-") : QString();
    const int n = int(d.digits.size());
    if (d.point > 15 || d.point < -4) {
        out += QLatin1Char(d.digits[0]);
        if (n > 1)
            out += decimalSeparator + QString::fromLatin1(d.digits.data() + 1, n - 1);
        // One digit stands before the separator here, while point counts from before the first
        // digit, hence the 1 less.
        return out + QChar(u'E') + QString::number(d.point - 1);
    }
    if (d.point <= 0) {
        out += u'0';
    } else {
        for (int i = 0; i < d.point; ++i)
            out += QLatin1Char(d.digitAt(i));
    }
    // Fraction digits remain only when there are more digits than integer places. For 0.05, with
    // point -1, one zero is written and then the digits from the start; for 12.5, with point 2,
    // copying begins at index 2.
    if (n > d.point) {
        out += decimalSeparator;
        for (int i = std::min(d.point, 0); i < 0; ++i)
            out += u'0';
        out += QString::fromLatin1(d.digits.data() + std::max(d.point, 0), n - std::max(d.point, 0));
    }
    return out;
}

QString fnk_TutarFormat(double tutar)
{
    // The # places do not limit the length: larger amounts are printed whole and grouped on. Two
    // decimals and at least one integer digit are always present.
    return formatFloat(QStringLiteral("###,###,##0.00"), tutar);
}

// Reads the form formatGeneral writes, with comma or point as the separator and only a capital E
// before the exponent. Words such as NAN or INF give nothing.
std::optional<double> readGeneral(QStringView text)
{
    text = text.trimmed();
    const qsizetype e = text.indexOf(u'E');
    int exponent = 0;
    if (e >= 0) {
        // At most four exponent digits, so neither toInt nor the later addition to point can
        // overflow for ordinary text.
        static const QRegularExpression exponentForm(QStringLiteral("^[+-]?[0-9]{1,4}$"));
        const QStringView tail = text.mid(e + 1);
        if (!exponentForm.match(tail.toString()).hasMatch())
            return std::nullopt;
        exponent = tail.toInt();
    }
    std::optional<Decimal> d = parseDecimal(text.left(e >= 0 ? e : text.size()));
    if (!d)
        return std::nullopt;
    // Zero has no digits to build the text below from; a negative zero also ends here as plain 0.
    if (d->isZero())
        return 0.0;
    // 0.<digits>e<point>: the digits as read, placed by the C library's conversion.
    const std::string s = (d->negative ? "-0." : "0.") + d->digits + 'e' + std::to_string(d->point + exponent);
    // "1,5E3" has become 0.15e4 and gives 1500. QByteArray converts by the C locale, so the point
    // is understood on every system. A number beyond the range of double, such as 1E999, gives
    // nothing instead of infinity.
    bool ok = false;
    const double v = QByteArray::fromStdString(s).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
