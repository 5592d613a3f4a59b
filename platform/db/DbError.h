#pragma once
// The one exception type of the data layer: a database or cursor error with its message.
#include <QString>
#include <stdexcept>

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

private:
    QString m_message;
    QString m_sql;
    Cause m_cause;
};

} // namespace db
