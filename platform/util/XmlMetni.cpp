/*
 * Finds the first character XML 1.0 cannot hold and describes it by position and code point for a
 * message.
 */
#include "platform/util/XmlMetni.h"

using namespace Qt::Literals::StringLiterals;

namespace util {

QString XmlYazilamazKarakter::aciklama() const
{
    return u"%1. karakteri (U+%2)"_s.arg(sira).arg(QString::number(uint(kod), 16).toUpper().rightJustified(4, u'0'));
}

std::optional<XmlYazilamazKarakter> xmlYazilamazKarakter(QStringView metin)
{
    qsizetype sira = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        // Counts a surrogate pair once: in "a", an emoji and U+0001, the last is the fourth UTF-16
        // unit but gets sira 3.
        ++sira;
        const char16_t c = metin[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < metin.size() && QChar::isLowSurrogate(metin[i + 1].unicode())) {
            ++i; // a pair: a character beyond U+FFFF, which XML carries
            continue;
        }
        // Valid pairs were skipped above, so a surrogate reaching this test is a lone one and
        // falls in the gap between the ranges.
        const bool yazilir = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800)
            || (c >= 0xE000 && c <= 0xFFFD);
        if (!yazilir)
            return XmlYazilamazKarakter { sira, char32_t(c) };
    }
    return std::nullopt;
}

} // namespace util
