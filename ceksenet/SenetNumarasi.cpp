// The numbering rule of promissory notes: see SenetNumarasi.h.
#include "ceksenet/SenetNumarasi.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/OtoKod.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/Connection.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// The numbers the side's live notes hold, row haricId left out.
QSet<QString> tutulanNumaralar(db::Connection& c, int islemKodu, int haricId)
{
    auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + AktifTabloOnEki
                                                + u"CARIHAREKET WHERE HAREKETTURKODU=? AND ISLEMKODU=? AND SILINDI<>True "
                                                  "AND (CIROANAHAREKETID=0 OR CIROANAHAREKETID IS NULL) "
                                                  "AND CARIHAREKETID<>?"_s),
        { hareket::tur::Senet, islemKodu, haricId });
    QSet<QString> tutulan;
    while (st->next())
        tutulan.insert(st->value(0).toString().trimmed());
    return tutulan;
}

} // namespace

QStringList fnk_SenetNolariAl(db::Connection& c, const QString& seri, int islemKodu, int adet)
{
    QStringList alinan;
    if (adet < 1)
        return alinan;
    // The held numbers read and the counter raised under one write lock (a savepoint inside a
    // caller's transaction).
    db::Transaction tx(c);
    const QSet<QString> tutulan = tutulanNumaralar(c, islemKodu, 0);
    OtoKod sayac(c, AktifTabloOnEki + u"Kodlar"_s);
    // Each round takes what is still missing at once; the held numbers are finite, so it ends.
    while (alinan.size() < adet)
        for (const QString& no : sayac.fnk_OtoKodlarAl(seri, adet - int(alinan.size())))
            if (!tutulan.contains(no.trimmed()))
                alinan << no;
    tx.commit();
    return alinan;
}

QString fnk_SenetNoHatasi(db::Connection& c, int islemKodu, const QStringList& numaralar, int haricId)
{
    if (numaralar.isEmpty())
        return {};
    const QSet<QString> tutulan = tutulanNumaralar(c, islemKodu, haricId);
    for (const QString& no : numaralar)
        if (tutulan.contains(no.trimmed()))
            return u"%1 numaralı bir %2 senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara girin."_s
                .arg(no.trimmed(), islemKodu == hareket::islem::Alacak ? u"alacak"_s : u"borç"_s);
    return {};
}
