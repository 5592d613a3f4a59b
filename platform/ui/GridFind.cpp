/*
 * Provides the text match and the quick date text for searching a grid. TurkishFinder turns the
 * needle into letter weights once; foundIn does the same to each text and looks for the needle's
 * run of weights. The weights of the text go into a shared mutable buffer, so one finder must not
 * be used by two threads at once. dayNumberText stands apart and works in a stack buffer.
 */
#include "platform/ui/GridFind.h"

#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {

// Weights of the first code points (ASCII, Latin-1 and the Turkish letters) looked up, not computed.
constexpr char32_t kTableSize = 0x180;

// Built on the first call and then shared by all finders.
const std::array<uint32_t, kTableSize>& weightTable()
{
    static const std::array<uint32_t, kTableSize> table = [] {
        std::array<uint32_t, kTableSize> t {};
        for (char32_t c = 0; c < kTableSize; ++c)
            t[c] = db::turkishWeight(c);
        return t;
    }();
    return table;
}

void fold(QStringView s, std::vector<uint32_t>& out)
{
    const auto& table = weightTable();
    out.clear();
    out.reserve(size_t(s.size()));
    const QChar* p = s.data();
    const QChar* end = p + s.size();
    for (; p < end; ++p) {
        char32_t c = p->unicode();
        if (c < kTableSize) {
            out.push_back(table[c]);
            continue;
        }
        // A surrogate pair becomes one code point with one weight; a lone surrogate is weighed as
        // it is.
        if (QChar::isHighSurrogate(c) && p + 1 < end && p[1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), (++p)->unicode());
        out.push_back(db::turkishWeight(c));
    }
}

} // namespace

TurkishFinder::TurkishFinder(QStringView needle)
{
    fold(needle, m_needle);
}

bool TurkishFinder::foundIn(QStringView text) const
{
    if (m_needle.empty())
        return true;
    // Folding gives at most one weight per UTF-16 unit, so a text of 3 units cannot hold a needle
    // of 4 weights.
    if (size_t(text.size()) < m_needle.size())
        return false;
    fold(text, m_text);
    return std::search(m_text.begin(), m_text.end(), m_needle.begin(), m_needle.end()) != m_text.end();
}

QString dayNumberText(double dayNumber)
{
    if (!jetDateInRange(dayNumber))
        return {};
    // As fromJetDate reads the number: the whole part counts days, the fraction adds time.
    constexpr qint64 kMsPerDay = 86400000;
    const double whole = std::trunc(dayNumber);
    // The fraction counts forward for negative numbers too: -1.25 is day -1 at 06:00.
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * double(kMsPerDay));
    // Day 0 is 1899-12-30, so 45000.5 gives "15.03.2023 12:00".
    QDate date = QDate::fromJulianDay(qint64(whole) + 2415019);
    // Rounding to milliseconds can fill up the day, which is then midnight of the next one.
    if (ms >= kMsPerDay) {
        date = date.addDays(1);
        ms = 0;
    }
    // Exactly the longest text, 10 characters of date and 6 of time; there is no terminator, so
    // the length is passed along.
    char16_t buf[16];
    int n = 0;
    auto two = [&](int v) {
        buf[n++] = char16_t(u'0' + v / 10);
        buf[n++] = char16_t(u'0' + v % 10);
    };
    two(date.day());
    buf[n++] = u'.';
    two(date.month());
    buf[n++] = u'.';
    const int y = date.year();
    two(y / 100);
    two(y % 100);
    if (ms != 0) {
        // Seconds are cut, not rounded: 30 seconds past midnight shows 00:00.
        const int minutes = int(ms / 60000);
        buf[n++] = u' ';
        two(minutes / 60);
        buf[n++] = u':';
        two(minutes % 60);
    }
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

} // namespace ui
