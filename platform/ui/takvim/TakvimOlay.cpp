/*
 * Finds custom fields by name whatever the case, scanning the map in full because its own lookup
 * is case-sensitive.
 */
#include "platform/ui/takvim/TakvimOlay.h"

namespace takvim {

namespace {
QVariantMap::const_iterator alanBul(const QVariantMap& m, const QString& ad)
{
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(ad, Qt::CaseInsensitive) == 0)
            return it;
    return m.cend();
}
} // namespace

QVariant Olay::ozelAlan(const QString& ad) const
{
    const auto it = alanBul(ozel, ad);
    return it == ozel.cend() ? QVariant() : it.value();
}

void Olay::ozelAlanYaz(const QString& ad, const QVariant& deger)
{
    const auto it = alanBul(ozel, ad);
    // A matching key keeps its stored spelling, so writing "ABC" over "Abc" replaces that value.
    ozel.insert(it == ozel.cend() ? ad : it.key(), deger);
}

} // namespace takvim
