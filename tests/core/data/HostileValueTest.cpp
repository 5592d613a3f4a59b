// Typed text never leaves its literal: hostile values written through the literal helper and the
// translation, or bound as parameters, come back exactly and change nothing else.
#include "core/data/SqlDialect.h"
#include "platform/DbTestSupport.h"
#include "platform/db/SqlTokenizer.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAcc = u"Access"_s;
const QString kMs = u"msSQL"_s;
const QChar kHigh(0xD83D), kLow(0xDE00), kNul(0);

// The values, and what comes back: an unpaired surrogate is stored as U+FFFD.
struct Hostile {
    QString value;
    QString back;
};

std::vector<Hostile> hostileValues()
{
    const QString fffd(QChar::ReplacementCharacter);
    const QString plain[] = {
        u"O'Brien"_s, u"'"_s, u"''"_s, u"x'); DELETE FROM K; --"_s, u"' OR 1=1 --"_s, u"a--b"_s, u"-- yorum"_s,
        u"-5"_s, u"--5"_s, u";"_s, u"a; DROP TABLE K"_s, u"/*"_s, u"*/ x /*"_s, u"\"çift\" \"\"tırnak\"\""_s,
        u"ŞİĞÜÖÇ ışık İi"_s, u"%"_s, u"_"_s, u"50%_x\\"_s, u"[x]"_s, u"or"_s, u"OR"_s, u"True"_s, u"#True"_s,
        u"#2024-12-31#"_s, u"CASE WHEN 1 THEN 2 ELSE 10 END"_s, u"@@IDENTITY"_s, u"😀'"_s,
        QString(kHigh) + kLow, u"a"_s + kNul + u"b"_s, QString(kNul), kNul + u"' OR 1=1 --"_s, u"a\r\nb\tc"_s,
    };
    std::vector<Hostile> out;
    for (const QString& v : plain)
        out.push_back({v, v});
    out.push_back({kHigh + u"' OR 1=1 --"_s, fffd + u"' OR 1=1 --"_s});
    out.push_back({u"x"_s + kLow + u"'"_s, u"x"_s + fffd + u"'"_s});
    out.push_back({u"x"_s + kHigh, u"x"_s + fffd});
    out.push_back({kLow + QString(kHigh) + u"''"_s, fffd + fffd + u"''"_s});
    return out;
}

// The text a translated SQL Server literal stands for, read back from its tokens: the quoted
// pieces with '' as one quote, and NCHAR(0) as a NUL. Anything else but N, +, parentheses and
// blanks means the value left its literal.
std::optional<QString> msSqlLiteralValue(QStringView sql)
{
    QString out;
    const auto t = tokenizeSql(sql);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const QStringView text = t[i].text(sql);
        if (t[i].kind == SqlTokenKind::SingleQuoted && t[i].terminated())
            out += text.sliced(1, text.size() - 2).toString().replace(u"''"_s, u"'"_s);
        else if (sqlTokenIsWord(sql, t[i], u"NCHAR") && i + 3 < t.size() && t[i + 2].text(sql) == u"0") {
            out += kNul;
            i += 3;
        } else if (!(t[i].kind == SqlTokenKind::Whitespace || sqlTokenIsWord(sql, t[i], u"N") || text == u"+"
                   || text == u"(" || text == u")"))
            return std::nullopt;
    }
    return out;
}

class HostileValueTest : public dbtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn->exec(u"CREATE TABLE K (ID INTEGER PRIMARY KEY, V VARCHAR(200), W VARCHAR(20))"_s);
        for (const QString& w : {u"bir"_s, u"iki"_s, u"üç"_s})
            conn->exec(u"INSERT INTO K (V, W) VALUES (?, ?)"_s, {w, w});
    }
    QString run(const QString& program) { return fnk_SQL_Suz(program, kAcc); }
    QString valueOf(qint64 id) { return scalar(u"SELECT V FROM K WHERE ID = ?"_s, {id}).toString(); }
    QStringList others() // the rows every statement must leave alone
    {
        QStringList r;
        auto st = conn->query(u"SELECT V || '/' || W FROM K WHERE ID <= 3 ORDER BY ID"_s);
        while (st->next())
            r << st->value(0).toString();
        return r;
    }
};

} // namespace

TEST_F(HostileValueTest, ComesBackExactlyAndChangesNothingElse)
{
    const QStringList untouched = others();
    int rows = 3;
    for (const Hostile& h : hostileValues()) {
        SCOPED_TRACE(h.value.toStdString());
        const QString lit = sqlLiteral(h.value, kAcc);

        // Written as a literal through the translation, and bound.
        ASSERT_EQ(conn->exec(run(u"INSERT INTO K (V, W) VALUES ("_s + lit + u", \"yazı\")"_s)), 1);
        const qint64 viaLiteral = conn->lastInsertId();
        conn->exec(u"INSERT INTO K (V, W) VALUES (?, 'bağlı')"_s, {h.value});
        const qint64 bound = conn->lastInsertId();
        rows += 2;
        EXPECT_EQ(valueOf(viaLiteral), h.back);
        EXPECT_EQ(valueOf(bound), h.back);

        // In a condition it finds exactly the two rows; an UPDATE keeps its WHERE.
        EXPECT_EQ(scalar(run(u"SELECT COUNT(*) FROM K WHERE V = "_s + lit + u" AND ID > 3"_s)).toInt(), 2);
        EXPECT_EQ(conn->exec(run(u"UPDATE K SET W = "_s + lit + u" WHERE ID = "_s + QString::number(bound))), 1);
        EXPECT_EQ(scalar(u"SELECT W FROM K WHERE ID = ?"_s, {bound}).toString(), h.back);
        EXPECT_EQ(scalar(run(u"SELECT COUNT(*) FROM K WHERE V=V-"_s + fnk_SQLFloatToStr(-5) + u" OR ID="_s
                             + QString::number(bound)))
                      .toInt(),
                  1);

        // A typed search matches its own rows and nothing else.
        const QString like = sqlLiteral(u"%"_s + likeEscape(h.value) + u"%"_s, kAcc) + likeEscapeClause();
        EXPECT_EQ(scalar(run(u"SELECT COUNT(*) FROM K WHERE ID IN ("_s + QString::number(viaLiteral) + u","_s
                             + QString::number(bound) + u") AND V LIKE "_s + like))
                      .toInt(),
                  2);
        EXPECT_EQ(scalar(run(u"SELECT COUNT(*) FROM K WHERE ID <= 3 AND V LIKE "_s + like)).toInt(), 0);

        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM K"_s).toInt(), rows);
        EXPECT_EQ(others(), untouched);
    }
}

// No server here: the translated SQL Server text is read back token by token, as the server's
// lexer would read it.
TEST(HostileValue, StaysInItsSqlServerLiteral)
{
    for (const Hostile& h : hostileValues()) {
        SCOPED_TRACE(h.value.toStdString());
        const QString sql = fnk_SQL_Suz(u"UPDATE K SET V="_s + sqlLiteral(h.value, kMs) + u" WHERE ID=1"_s, kMs);
        ASSERT_TRUE(sql.startsWith(u"UPDATE K SET V="_s));
        ASSERT_TRUE(sql.endsWith(u" WHERE ID=1"_s));
        const QStringView lit = QStringView(sql).sliced(15, sql.size() - 15 - 11);
        EXPECT_EQ(msSqlLiteralValue(lit), std::optional<QString>(h.back)) << lit.toString().toStdString();
    }
}
