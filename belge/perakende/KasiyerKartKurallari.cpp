// The cashier card's rules: see KasiyerKartKurallari.h.
#include "belge/perakende/KasiyerKartKurallari.h"

#include "belge/perakende/KasiyerGiris.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/util/SifreOzeti.h"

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

namespace {

// The card's password as stored now; empty for a card not stored yet.
QString kayitliSifre(const db::RowSet& kart)
{
    if (kart.state() == db::RowSet::State::Insert)
        return {};
    const SqlSonuc s
        = TFonkDB::fnk_ExecSQLf(u"SELECT KASIYER_PASSWORD FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
            { kart.fieldByName(u"CARIID"_s)->asInteger() });
    return s.ok && !s.isEmpty() ? s.value(0, u"KASIYER_PASSWORD"_s).toString() : QString();
}

} // namespace

bool fnk_KasiyerKartKaydet(db::Dataset& kart)
{
    const bool yaziliyor
        = kart.active() && (kart.state() == db::RowSet::State::Edit || kart.state() == db::RowSet::State::Insert);
    db::Field* f = yaziliyor ? kart.fieldByName(u"KASIYER_PASSWORD"_s) : nullptr;
    const QString yazilan = f ? f->asString() : QString();
    // A password typed on the card (or a new card's default, or one still kept as typed) is stored
    // as its hash; a stored hash is never hashed again.
    const bool ozetlenecek = f && !yazilan.isEmpty() && (!sifre::ozetMi(yazilan) || yazilan != kayitliSifre(kart));
    if (ozetlenecek) {
        const QString ozet = sifre::ozetle(yazilan);
        if (ozet.isEmpty()) {
            Dialogs::error(u"Şifre saklanamadı: şifre özeti oluşturulamadı."_s);
            return false;
        }
        f->setValue(ozet);
    }
    const bool tamam = fnk_CariKartKaydet(kart, false);
    // A card left to be corrected keeps the password as typed, not its hash.
    if (!tamam && ozetlenecek && (kart.state() == db::RowSet::State::Edit || kart.state() == db::RowSet::State::Insert))
        f->setValue(yazilan);
    return tamam;
}

bool fnk_KasiyerKoduVer(db::RowSet& kart)
{
    return fnk_CariKoduVer(kart, QString::fromUtf16(kKasiyerKoduSayaci));
}
