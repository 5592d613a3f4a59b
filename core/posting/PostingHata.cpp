/*
 * Routes a caught exception to the error window: a database error goes as itself, other exceptions
 * by their message, with the failing SQL text alongside.
 */
#include "core/posting/PostingHata.h"

#include "core/ErrorU.h"
#include "platform/db/DbError.h"

using namespace Qt::Literals::StringLiterals;

void fnk_PostingHataGoster(const std::exception& e, const QString& sql)
{
    const auto* dbHata = dynamic_cast<const db::DbError*>(&e);
    if (dbHata) {
        TfrmError::fnk_HataGoster(*dbHata, { u"------ o ------"_s, sql.isEmpty() ? dbHata->sql() : sql });
        return;
    }
    TfrmError::fnk_HataGoster({ u"HATA : "_s, QString::fromUtf8(e.what()), u"------ o ------"_s, sql });
}
