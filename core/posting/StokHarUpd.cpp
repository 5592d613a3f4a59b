// The stored recompute of document lines: the eight statements for one row or one document, all
// in one transaction of the service's connection (a savepoint inside a caller's transaction).
// A failing statement rolls the whole recompute back and is shown; the row keeps the stored
// values of its last complete recompute, never a mixture.
//
// The texts depend only on the table prefix, the database kind and the condition (whose values
// are bound), so each is built and translated once and then reused; the connection keeps the
// prepared statements by text.
#include "core/posting/FonkKontrol.h"

#include "core/ProgramState.h"
#include "core/data/SqlDialect.h"
#include "core/posting/PostingHata.h"
#include "core/posting/StokHarHesap.h"
#include "platform/db/Connection.h"

#include <QHash>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace {

// The translated statements for a prefix, kind and condition.
QStringList cevrilmisMetinler(const QString& onEk, const QString& tur, const QString& kosul)
{
    static std::mutex kilit;
    static QHash<QString, QStringList> onbellek;
    const QString anahtar = onEk + u'\x1f' + tur + u'\x1f' + kosul;
    std::lock_guard lock(kilit);
    auto it = onbellek.constFind(anahtar);
    if (it != onbellek.constEnd())
        return *it;
    QStringList metinler = fnk_StokHarUpdSQL(onEk, tur, kosul);
    for (QString& m : metinler)
        m = fnk_SQL_Suz(m, tur);
    if (onbellek.size() > 32) // a few conditions exist; this only bounds a misuse
        onbellek.clear();
    onbellek.insert(anahtar, metinler);
    return metinler;
}

} // namespace

int TfonkKontrol::fnk_StokHarUpd(const QString& sqlWhereQuery, const QVariantList& params)
{
    QString calisan;
    try {
        db::Connection& c = connection();
        const QStringList metinler = cevrilmisMetinler(AktifTabloOnEki, c.kind(), sqlWhereQuery);
        db::Transaction tx(c);
        for (const QString& m : metinler) {
            calisan = m;
            c.exec(m, params);
        }
        calisan.clear();
        tx.commit();
        return 0;
    } catch (const std::exception& e) {
        fnk_PostingHataGoster(e, calisan);
        return -1;
    }
}

int TfonkKontrol::fnk_StokHarGuncelle(int vCARIHAREKETID)
{
    return fnk_StokHarUpd(u" AND CARIHAREKETID=? "_s, { vCARIHAREKETID });
}

int TfonkKontrol::fnk_StokHarGuncelle_FTR(int vFaturaID)
{
    return fnk_StokHarUpd(u" AND FATURAID<>0 AND FATURAID=? "_s, { vFaturaID });
}

int TfonkKontrol::fnk_StokHarGuncelle_SIP(int vFaturaID)
{
    return fnk_StokHarUpd(u" AND SIPARISID<>0 AND SIPARISID=? "_s, { vFaturaID });
}

int TfonkKontrol::fnk_StokHarGuncelle_IRS(int vFaturaID)
{
    return fnk_StokHarUpd(u" AND IRSALIYEID<>0 AND IRSALIYEID=? "_s, { vFaturaID });
}
