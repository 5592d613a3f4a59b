#pragma once
// The find panel's match: a text contained in another, compared the way the database compares
// text (Turkish case folding; i, ı, I and İ are one letter), with the needle folded once.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ui {

class TurkishFinder {
public:
    explicit TurkishFinder(QStringView needle = {});
    bool isEmpty() const { return m_needle.empty(); }
    // Whether the folded text contains the folded needle (an empty needle is in every text).
    bool foundIn(QStringView text) const;

private:
    std::vector<uint32_t> m_needle;
    mutable std::vector<uint32_t> m_text; // reused between calls: no allocation per cell
};

// The text a grid shows for a date kept as a day number with the default pattern ("dd.MM.yyyy",
// with " HH:mm" when it has a time of day), made without building a date-time. Empty for a
// number outside the dates' range.
QString dayNumberText(double dayNumber);

} // namespace ui
