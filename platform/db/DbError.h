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
        Refused, // the program refused the statement before it ran: the message alone says why
    };

    explicit DbError(const QString& message, const QString& sql = {}, Cause cause = Cause::General)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_cause(cause) {}
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    bool damagedFile() const { return m_cause == Cause::DamagedFile; }
    bool refused() const { return m_cause == Cause::Refused; }

private:
    QString m_message;
    QString m_sql;
    Cause m_cause;
};

} // namespace db
