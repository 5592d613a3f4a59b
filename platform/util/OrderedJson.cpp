/*
 * Builds the JSON text directly: add() turns its value into raw JSON, and member() appends it to
 * one string, so the order of the calls is the order of the output. Keys are not compared, so a
 * key added twice is written twice. toCompact() only puts braces around that string and can be
 * called at any time.
 */
#include "platform/util/OrderedJson.h"

using namespace Qt::Literals::StringLiterals;

QString OrderedJsonObject::quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\""_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\b':
            out += u"\\b"_s;
            break;
        case u'\f':
            out += u"\\f"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

void OrderedJsonObject::member(const QString& key, const QString& rawValue)
{
    // A member adds at least a quoted key and a colon, so an empty body means this is the first
    // one.
    if (!m_body.isEmpty())
        m_body += u',';
    m_body += quote(key) + u':' + rawValue;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& key, qint64 value)
{
    member(key, QString::number(value));
    return *this;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& key, const QString& value)
{
    member(key, quote(value));
    return *this;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& key, const OrderedJsonObject& value)
{
    // The nested object is copied as text here; members added to it later do not appear.
    member(key, value.toCompact());
    return *this;
}

QString OrderedJsonObject::toCompact() const
{
    return u'{' + m_body + u'}';
}
