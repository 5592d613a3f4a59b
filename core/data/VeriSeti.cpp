// Statement and dataset pieces: see VeriSeti.h.
#include "core/data/VeriSeti.h"

#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace veriseti {

void alanEkle(db::RowSet& r, const QString& ad, db::FieldType tur, int boy, int tag, db::FieldKind tipi)
{
    // Calling this again for a column already present changes nothing, so its first type, size and
    // tag stay.
    if (!r.findField(ad))
        r.addField(ad, tur, boy, tipi)->setTag(tag);
}

void alanlar(db::RowSet& r, db::FieldType tur, int boy, std::initializer_list<const char16_t*> adlar)
{
    for (const char16_t* ad : adlar)
        alanEkle(r, QString::fromUtf16(ad), tur, boy);
}

void duzenle(db::RowSet& r)
{
    if (r.state() == db::RowSet::State::Browse)
        r.edit();
}

QString metin(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asString();
}

QString gunBasi(const QDate& d)
{
    return TFonkDB::fnk_SQLDateToStr(QDateTime(d, QTime(0, 0)), false);
}

QString gunAraligi(const QString& kolon, const QDate& basla, const QDate& bitis)
{
    // For 1 to 31 March this asks for values from 1 March 00:00 up to, but not including, 1 April
    // 00:00. The parentheses keep the pair together beside an Or.
    return u"("_s + kolon + u" >= "_s + gunBasi(basla) + u" And "_s + kolon + u" < "_s + gunBasi(bitis.addDays(1))
        + u")"_s;
}

bool ac(db::Dataset& d, const TSorgu& q)
{
    d.close();
    // The old binding is dropped before the new text and parameters go in, so fnk_tblOPEN receives
    // an unbound dataset.
    d.setConnection(nullptr);
    d.setSql(q.sql);
    d.setParams(q.params);
    return TFonkDB::fnk_tblOPEN(d);
}

} // namespace veriseti
