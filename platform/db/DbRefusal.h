#pragma once
// A refusal that one of the database's own rules (a trigger) raises: the mark followed by the text
// for the user. The engines' errors pass through dbErrorFromEngine, which tells such a refusal in
// words alone (DbError::Cause::Refused) and anything else as a failed statement.
#include "platform/db/DbError.h"

#include <string>

namespace db {

inline constexpr char16_t kRefusalMark[] = u"ZELVO-RED:";

inline DbError dbErrorFromEngine(const QString& message, const QString& sql)
{
    const qsizetype at = message.indexOf(QStringView(kRefusalMark));
    if (at < 0)
        return DbError(message, sql);
    // A driver may put its own prefix before the text and further records after it.
    const qsizetype from = at + qsizetype(std::char_traits<char16_t>::length(kRefusalMark));
    const qsizetype end = message.indexOf(u'\n', from);
    return DbError(message.mid(from, end < 0 ? -1 : end - from), sql, DbError::Cause::Refused);
}

} // namespace db
