#include "platform/db/MemDataset.h"

using namespace Qt::Literals::StringLiterals;

namespace db {

void MemDataset::doOpen(RowStore&)
{
    if (!hasDeclaredFields())
        throw DbError(u"Bellek tablosunun alanları tanımlanmamış."_s);
    m_nextId = 1;
}

void MemDataset::doPost(MutableRow buffer, const std::vector<bool>&, bool inserting, Row)
{
    if (!inserting)
        return;
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i)->dataType() == FieldType::AutoInc && buffer[size_t(i)].isNull())
            buffer[size_t(i)] = QVariant(m_nextId++);
}

} // namespace db
