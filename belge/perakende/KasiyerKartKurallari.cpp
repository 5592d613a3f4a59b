// The cashier card's rules: see KasiyerKartKurallari.h.
#include "belge/perakende/KasiyerKartKurallari.h"

#include "belge/perakende/KasiyerGiris.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

void fnk_KasiyerKartAlanlariKur(db::RowSet& kart)
{
    fnk_CariKartAlanlariKur(kart);
    kart.addField(u"KASIYER_MODUACIK"_s, db::FieldType::Boolean);
}

void fnk_KasiyerKartVarsayilanlari(db::RowSet& kart)
{
    const QString giris = QString::fromUtf16(kKasiyerVarsayilanGiris);
    kart.fieldByName(u"UNVAN"_s)->setValue(u"YENİ HESAP"_s);
    kart.fieldByName(u"CARIHESAPTURID"_s)->setValue(1);
    kart.fieldByName(u"KASIYER_MODUACIK"_s)->setValue(true);
    kart.fieldByName(u"KASIYER_USERNAME"_s)->setValue(giris);
    kart.fieldByName(u"KASIYER_PASSWORD"_s)->setValue(giris);
    kart.fieldByName(u"LASTUPDATE_HAREKET"_s)->setValue(QDateTime::currentDateTime());
}

void fnk_KasiyerKartYeni(db::Dataset& kart)
{
    fnk_CariKartYeni(kart);
    if (kart.state() == db::RowSet::State::Insert)
        fnk_KasiyerKartVarsayilanlari(kart);
}

bool fnk_KasiyerKartBul(db::Dataset& kart, int CariID)
{
    fnk_CariBul(kart, CariID);
    return kart.active() && !kart.isEmpty();
}

bool fnk_KasiyerKartKaydet(db::Dataset& kart)
{
    return fnk_CariKartKaydet(kart, false);
}

bool fnk_KasiyerKoduVer(db::RowSet& kart)
{
    return fnk_CariKoduVer(kart, QString::fromUtf16(kKasiyerKoduSayaci));
}
