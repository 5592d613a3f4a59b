#include "platform/db/MemDataset.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

void MemDataset::doOpen(std::vector<QVariantList>&)
{
    if (!hasDeclaredFields())
        throw DbError(u"Bellek tablosunun alanları tanımlanmamış."_s);
    m_nextId = 1;
}

void MemDataset::doPost(QVariantList& buffer, const std::vector<bool>&, bool inserting, const QVariantList*)
{
    if (!inserting)
        return;
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i)->dataType() == FieldType::AutoInc && buffer[i].isNull())
            buffer[i] = QVariant(m_nextId++);
}

} // namespace db
