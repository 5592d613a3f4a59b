#pragma once
// A compact JSON writer that keeps members in the order they were added (QJsonObject sorts its
// keys, which breaks texts whose member order is fixed). Only what stored texts need: objects,
// integers, texts and nested objects. Non-ASCII characters are written as they are (UTF-8 once
// the text is encoded); quotes, backslashes and control characters are escaped.
#include <QString>

class OrderedJsonObject {
public:
    OrderedJsonObject& add(const QString& key, qint64 value);
    OrderedJsonObject& add(const QString& key, int value) { return add(key, qint64(value)); }
    OrderedJsonObject& add(const QString& key, const QString& value);
    OrderedJsonObject& add(const QString& key, const OrderedJsonObject& value);

    // "{...}" without blanks or line breaks.
    QString toCompact() const;

    // A JSON string literal of the text, quotes included.
    static QString quote(const QString& text);

private:
    void member(const QString& key, const QString& rawValue);
    QString m_body;
};
