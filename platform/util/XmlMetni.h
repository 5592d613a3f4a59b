#pragma once
// Text an XML 1.0 document can carry. QXmlStreamWriter drops a control character without a word
// and writes a lone surrogate into a document that is not well-formed, so the writers check user
// text with this before writing it and refuse, naming the field, what they cannot write.
#include <QString>
#include <QStringView>

#include <optional>

namespace util {

struct XmlYazilamazKarakter {
    qsizetype sira = 0; // the character's position in the text, counted in characters from 1
    char32_t kod = 0;
    // "<sira>. karakteri (U+XXXX)"
    QString aciklama() const;
};

// The first character of `metin` XML 1.0 cannot carry (a control character other than tab, line
// feed and carriage return, U+FFFE, U+FFFF or a lone surrogate); none when it can carry them all.
std::optional<XmlYazilamazKarakter> xmlYazilamazKarakter(QStringView metin);

} // namespace util
