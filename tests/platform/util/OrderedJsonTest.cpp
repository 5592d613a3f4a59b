// The ordered JSON writer: members stay in the order they were added, nested objects are written
// compactly, and every text comes back unchanged through a standard JSON reader.
#include "platform/util/OrderedJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(OrderedJsonTest, KeepsTheOrderMembersWereAddedInAndWritesCompactly)
{
    OrderedJsonObject inner;
    inner.add(u"z"_s, u"x"_s).add(u"a"_s, -2);
    OrderedJsonObject outer;
    outer.add(u"b"_s, 1).add(u"A"_s, inner).add(u"bos"_s, OrderedJsonObject());
    EXPECT_EQ(outer.toCompact(), uR"({"b":1,"A":{"z":"x","a":-2},"bos":{}})"_s);
    EXPECT_EQ(OrderedJsonObject().toCompact(), u"{}"_s);
}

TEST(OrderedJsonTest, TextsSurviveAStandardReader)
{
    const struct {
        QString text;
        QString written;
    } cases[] = {
        { u"Şirket Ünvanı İĞ"_s, u"\"Şirket Ünvanı İĞ\""_s }, // written as they are
        { u"a\"b"_s, u"\"a\\\"b\""_s },
        { u"c:\\yol"_s, u"\"c:\\\\yol\""_s },
        { u"iki\r\nsatır\t"_s, u"\"iki\\r\\nsatır\\t\""_s },
        { QString(QChar(1)) + u"x"_s, u"\"\\u0001x\""_s },
        { QString(), u"\"\""_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(OrderedJsonObject::quote(c.text), c.written);
        const QString json = OrderedJsonObject().add(u"k"_s, c.text).add(c.text, 5).toCompact();
        QJsonParseError e;
        const QJsonObject o = QJsonDocument::fromJson(json.toUtf8(), &e).object();
        ASSERT_EQ(e.error, QJsonParseError::NoError) << json.toStdString();
        EXPECT_EQ(o.value(u"k"_s).toString(), c.text);
        EXPECT_EQ(o.value(c.text).toInt(), 5);
    }
}
