// The personnel card's rules: see PersKartKurallari.h.
#include "personel/PersKartKurallari.h"

#include "core/data/VeriSeti.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

// The account card's own columns are declared first, since its shared rules work on this row too;
// the PRS_ columns are added to them.
void fnk_PersKartAlanlariKur(db::RowSet& kart)
{
    using T = db::FieldType;
    using veriseti::alanlar;
    fnk_CariKartAlanlariKur(kart);
    alanlar(kart, T::Float, 0, { u"PRS_MAAS", u"PRS_MAASBANKADANODENECEK", u"PRS_MAASKASADANODENECEK" });
    alanlar(kart, T::DateTime, 0, { u"PRS_ISEBASLAMATARIHI", u"PRS_ISTENCIKISTARIHI", u"PRS_PUANTAJBASLATARIH" });
    alanlar(kart, T::Integer, 0, { u"PRS_MAASGUNU", u"PRS_DEVIRKULLANILANYILLIKIZIN", u"PRS_TATILGUNU_ID" });
    alanlar(kart, T::Boolean, 0, { u"PRS_ISIBIRAKTI" });
}

void fnk_PersKartVarsayilanlari(db::RowSet& kart)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    kart.fieldByName(u"UNVAN"_s)->setValue(u"YENİ PERSONEL"_s);
    kart.fieldByName(u"CARIHESAPTURID"_s)->setValue(1);
    kart.fieldByName(u"LASTUPDATE_HAREKET"_s)->setValue(simdi);
    // The start date carries no time of day, while LASTUPDATE_HAREKET keeps the full moment of the
    // same clock reading.
    kart.fieldByName(u"PRS_ISEBASLAMATARIHI"_s)->setValue(QDateTime(simdi.date(), QTime(0, 0)));
    kart.fieldByName(u"PRS_MAASGUNU"_s)->setValue(1);
}

void fnk_PersKartYeni(db::Dataset& kart)
{
    fnk_CariKartYeni(kart);
    // The defaults are written only if the row really is a new one; otherwise they would overwrite
    // the name and start date of a loaded card.
    if (kart.state() == db::RowSet::State::Insert)
        fnk_PersKartVarsayilanlari(kart);
}

bool fnk_PersKartKaydet(db::Dataset& kart)
{
    // The false here goes with the false that alanKontrol passes to fnk_KartAlanKontrolu: texts
    // are stored and compared as typed, so change both together.
    return fnk_CariKartKaydet(kart, false);
}

bool fnk_PersKoduVer(db::RowSet& kart)
{
    return fnk_CariKoduVer(kart, QString::fromUtf16(kPersonelKoduSayaci));
}
