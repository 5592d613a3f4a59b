// The numbering rule of promissory notes: see SenetNumarasi.h.
#include "ceksenet/SenetNumarasi.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/OtoKod.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// Of `numaralar`, those a live note of the side other than row haricId holds (trimmed, in lower
// case, as the text comparison of the engines ignores case). Asked in slices through the number's
// index, so that neither a long run nor a large journal makes it slow.
QSet<QString> tutulanSenetNolari(db::Connection& c, int islemKodu, const QStringList& numaralar, int haricId)
{
    constexpr qsizetype kDilim = 200;
    QSet<QString> tutulan;
    for (qsizetype i = 0; i < numaralar.size(); i += kDilim) {
        const QStringList dilim = numaralar.mid(i, kDilim);
        QVariantList p;
        for (const QString& no : dilim)
            p << no.trimmed();
        p << hareket::tur::Senet << islemKodu << haricId;
        QStringList yer(dilim.size(), u"?"_s);
        auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + AktifTabloOnEki
                              + u"CARIHAREKET WHERE EVRAKNO IN ("_s + yer.join(u',') + u") AND +HAREKETTURKODU=? "
                                "AND ISLEMKODU=? AND SILINDI<>True AND COALESCE(CIROANAHAREKETID,0)=0 "
                                "AND CARIHAREKETID<>?"_s),
            p);
        while (st->next())
            tutulan.insert(st->value(0).toString().trimmed().toLower());
    }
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
    OtoKod sayac(c, AktifTabloOnEki + u"Kodlar"_s);
    // Each round takes what is still missing at once; the held numbers are finite, so it ends.
    while (alinan.size() < adet) {
        const QStringList yeni = sayac.fnk_OtoKodlarAl(seri, adet - int(alinan.size()));
        const QSet<QString> tutulan = tutulanSenetNolari(c, islemKodu, yeni, 0);
        for (const QString& no : yeni)
            if (!tutulan.contains(no.trimmed().toLower()))
                alinan << no;
    }
    tx.commit();
    return alinan;
}

QString fnk_SenetNoHatasi(db::Connection& c, int islemKodu, const QStringList& numaralar, int haricId)
{
    if (numaralar.isEmpty())
        return {};
    const QSet<QString> tutulan = tutulanSenetNolari(c, islemKodu, numaralar, haricId);
    for (const QString& no : numaralar)
        if (tutulan.contains(no.trimmed().toLower()))
            return u"%1 numaralı bir %2 senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara girin."_s
                .arg(no.trimmed(), islemKodu == hareket::islem::Alacak ? u"alacak"_s : u"borç"_s);
    return {};
}

namespace {

db::Connection& baglantiSenetNo()
{
    db::Connection* c = DBConnInfo.AdoConn ? DBConnInfo.AdoConn : frmData().Bagla_AdoMainConnect();
    if (!c)
        throw db::DbError(u"Veri tabanına bağlı değil."_s);
    return *c;
}

int tamsayiSenetNo(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.findField(alan);
    return f ? f->asInteger() : 0;
}

bool senetSatiriMi(const db::RowSet& har)
{
    return tamsayiSenetNo(har, u"HAREKETTURKODU"_s) == hareket::tur::Senet && tamsayiSenetNo(har, u"CIROANAHAREKETID"_s) == 0;
}

} // namespace

QString fnk_SenetSatiriNoHatasi(const db::RowSet& har)
{
    const QString no = har.fieldByName(u"EVRAKNO"_s)->asString().trimmed();
    if (!senetSatiriMi(har) || no.isEmpty())
        return {};
    db::Connection& c = baglantiSenetNo();
    const int id = tamsayiSenetNo(har, u"CARIHAREKETID"_s);
    if (id > 0) {
        auto st = c.query(
            TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s),
            { id });
        if (st->next() && st->value(0).toString().trimmed() == no)
            return {};
    }
    return fnk_SenetNoHatasi(c, tamsayiSenetNo(har, u"ISLEMKODU"_s), { no }, id);
}

QString fnk_SenetSatiriNoAl(const db::RowSet& har, const QString& seri)
{
    if (senetSatiriMi(har))
        return fnk_SenetNolariAl(baglantiSenetNo(), seri, tamsayiSenetNo(har, u"ISLEMKODU"_s), 1).first();
    return TFonk::fnk_OtoKodVer(seri, true);
}
