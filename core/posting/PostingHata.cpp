#include "core/posting/PostingHata.h"

#include "core/ErrorU.h"
#include "platform/db/DbError.h"

using namespace Qt::Literals::StringLiterals;

void fnk_PostingHataGoster(const std::exception& e, const QString& sql)
{
    const auto* dbHata = dynamic_cast<const db::DbError*>(&e);
    const QString mesaj = dbHata ? dbHata->message() : QString::fromUtf8(e.what());
    QString metin = sql;
    if (metin.isEmpty() && dbHata)
        metin = dbHata->sql();
    TfrmError::fnk_HataGoster({ u"HATA : "_s, mesaj, u"------ o ------"_s, metin });
}
