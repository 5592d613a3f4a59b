#pragma once
// The one exception type of the data layer: a database or cursor error with its message.
#include <QString>
#include <stdexcept>
#include <string>

namespace db {

class DbError : public std::runtime_error {
public:
    enum class Cause {
        General,
        DamagedFile, // the engine found the data file damaged or not a database at all
        ReadOnlyFile, // a write to a data file opened read-only: the message says so, no statement to show
        Refused, // the program refused the statement before it ran: the message alone says why
    };

    explicit DbError(const QString& message, const QString& sql = {}, Cause cause = Cause::General)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_cause(cause) {}
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    Cause cause() const { return m_cause; }
    bool damagedFile() const { return m_cause == Cause::DamagedFile; }
    bool readOnlyFile() const { return m_cause == Cause::ReadOnlyFile; }
    bool refused() const { return m_cause == Cause::Refused; }
    // Told to the user in words alone: the statement would say nothing to him.
    bool toldInWords() const { return readOnlyFile() || refused(); }

    // The error of an engine message: a refusal that one of the database's own rules (a trigger)
    // raised as kRefusalMark followed by its text is that text alone, told in words; anything else
    // is a general error of `sql`.
    static DbError fromEngine(const QString& message, const QString& sql)
    {
        const qsizetype at = message.indexOf(kRefusalMark);
        if (at < 0)
            return DbError(message, sql);
        // A driver may put its own prefix before the text and further records after it.
        const qsizetype from = at + qsizetype(std::char_traits<char16_t>::length(kRefusalMark));
        const qsizetype end = message.indexOf(u'\n', from);
        return DbError(message.mid(from, end < 0 ? -1 : end - from), sql, Cause::Refused);
    }
    static constexpr char16_t kRefusalMark[] = u"ZELVO-RED:";

private:
    QString m_message;
    QString m_sql;
    Cause m_cause;
};

} // namespace db
