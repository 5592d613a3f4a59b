// Numbers unique within a series: see NumaraSerisi.h.
#include "core/data/NumaraSerisi.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/OtoKod.h"
#include "platform/db/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString noAnahtariSeri(const QString& ad)
{
    return ad.trimmed().toLower();
}

// The numbers the live rows of the series hold from `ilk` on in the text order of the index (trimmed,
// in lower case), in one look: a counter's codes of one width follow that order.
QSet<QString> seridekiNolarDan(db::Connection& c, const TNumaraSerisi& seri, const QString& ilk)
{
    QSet<QString> tutulan;
    auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + seri.tablo
                          + u" WHERE EVRAKNO>=? AND SILINDI<>True AND "_s + seri.kosul),
        QVariantList { ilk } + seri.degerler);
    while (st->next())
        tutulan.insert(noAnahtariSeri(st->value(0).toString()));
    return tutulan;
}

} // namespace

db::Connection& fnk_NumaraBaglantisi()
{
    db::Connection* c = DBConnInfo.AdoConn ? DBConnInfo.AdoConn : frmData().Bagla_AdoMainConnect();
    if (!c)
        throw db::DbError(u"Veri tabanına bağlı değil."_s);
    return *c;
}

QSet<QString> fnk_SeridekiNolar(db::Connection& c, const TNumaraSerisi& seri, const QStringList& numaralar, int haricId)
{
    constexpr qsizetype kDilim = 200;
    QSet<QString> tutulan;
    for (qsizetype i = 0; i < numaralar.size(); i += kDilim) {
        const QStringList dilim = numaralar.mid(i, kDilim);
        QVariantList p;
        for (const QString& no : dilim)
            p << no.trimmed();
        p << seri.degerler << haricId;
        QStringList yer(dilim.size(), u"?"_s);
        auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + seri.tablo + u" WHERE EVRAKNO IN ("_s
                              + yer.join(u',') + u") AND SILINDI<>True AND "_s + seri.kosul + u" AND "_s
                              + seri.anahtar + u"<>?"_s),
            p);
        while (st->next())
            tutulan.insert(noAnahtariSeri(st->value(0).toString()));
    }
    return tutulan;
}

QStringList fnk_SeriNolariAl(db::Connection& c, const QString& sayac, const TNumaraSerisi& seri, int adet)
{
    QStringList alinan;
    if (adet < 1)
        return alinan;
    // The held numbers read and the counter raised under one write lock (a savepoint inside a
    // caller's transaction).
    db::Transaction tx(c);
    OtoKod kodlar(c, AktifTabloOnEki + u"Kodlar"_s);
    // Each round takes what is still missing at once; the held numbers are finite, so it ends.
    while (alinan.size() < adet) {
        const QStringList yeni = kodlar.fnk_OtoKodlarAl(sayac, adet - int(alinan.size()));
        const QSet<QString> tutulan = fnk_SeridekiNolar(c, seri, yeni);
        for (const QString& no : yeni)
            if (!tutulan.contains(noAnahtariSeri(no)))
                alinan << no;
        if (tutulan.isEmpty() || alinan.size() == adet)
            continue;
        // A held block may follow (last year's numbers after the yearly restart, a counter set
        // back): the counter passes it in one step instead of one round per held number.
        const QSet<QString> ileri = seridekiNolarDan(c, seri, kodlar.fnk_OtoKodVer(sayac, false));
        kodlar.fnk_TutulanlariAtla(sayac, [&ileri](const QString& no) { return ileri.contains(noAnahtariSeri(no)); });
    }
    tx.commit();
    return alinan;
}

QString fnk_SeriNoTutuluyor(db::Connection& c, const TNumaraSerisi& seri, const QString& no, int id)
{
    const QString aranan = no.trimmed();
    if (aranan.isEmpty())
        return {};
    if (id > 0) {
        auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT EVRAKNO FROM "_s + seri.tablo + u" WHERE "_s + seri.anahtar
                              + u"=? AND "_s + seri.kosul),
            QVariantList { id } + seri.degerler);
        if (st->next() && noAnahtariSeri(st->value(0).toString()) == noAnahtariSeri(aranan))
            return {};
    }
    return fnk_SeridekiNolar(c, seri, { aranan }, id).isEmpty() ? QString() : aranan;
}
