// The numbering rule of promissory notes: see SenetNumarasi.h.
#include "ceksenet/SenetNumarasi.h"

#include "core/ProgramState.h"
#include "core/data/NumaraSerisi.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The live notes of side `islemKodu`; an endorsement's counter row carries its note's number.
TNumaraSerisi senetSerisi(int islemKodu)
{
    // COALESCE counts a row whose CIROANAHAREKETID is NULL as an original note; without it the
    // comparison would be unknown and the row would drop out. The two values bind in the order of
    // the question marks, kind first and side second.
    return { AktifTabloOnEki + u"CARIHAREKET"_s, u"CARIHAREKETID"_s,
        u"+HAREKETTURKODU=? AND ISLEMKODU=? AND COALESCE(CIROANAHAREKETID,0)=0"_s,
        { hareket::tur::Senet, islemKodu } };
}

QString senetNoMesaji(const QString& no, int islemKodu)
{
    return u"%1 numaralı bir %2 senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara girin."_s.arg(
        no, islemKodu == hareket::islem::Alacak ? u"alacak"_s : u"borç"_s);
}

int tamsayiSenetNo(const db::RowSet& r, const QString& alan)
{
    // A column the row set lacks reads as 0. A row without CIROANAHAREKETID therefore passes as no
    // endorsement, and one without HAREKETTURKODU as no note.
    const db::Field* f = r.findField(alan);
    return f ? f->asInteger() : 0;
}

bool senetSatiriMi(const db::RowSet& har)
{
    return tamsayiSenetNo(har, u"HAREKETTURKODU"_s) == hareket::tur::Senet && tamsayiSenetNo(har, u"CIROANAHAREKETID"_s) == 0;
}

} // namespace

QStringList fnk_SenetNolariAl(db::Connection& c, const QString& seri, int islemKodu, int adet)
{
    return fnk_SeriNolariAl(c, seri, senetSerisi(islemKodu), adet);
}

QString fnk_SenetNoHatasi(db::Connection& c, int islemKodu, const QStringList& numaralar, int haricId)
{
    if (numaralar.isEmpty())
        return {};
    const QSet<QString> tutulan = fnk_SeridekiNolar(c, senetSerisi(islemKodu), numaralar, haricId);
    // Numbers are looked up trimmed and in lower case, so " a12 " and "A12" are one number.
    // Walking the caller's list rather than the set makes the message name the first clash in the
    // order given.
    for (const QString& no : numaralar)
        if (tutulan.contains(no.trimmed().toLower()))
            return senetNoMesaji(no.trimmed(), islemKodu);
    return {};
}

QString fnk_SenetSatiriNoHatasi(const db::RowSet& har)
{
    const QString no = har.fieldByName(u"EVRAKNO"_s)->asString().trimmed();
    if (!senetSatiriMi(har) || no.isEmpty())
        return {};
    const int islemKodu = tamsayiSenetNo(har, u"ISLEMKODU"_s);
    // The row's own id goes along so that the note does not clash with itself.
    const QString tutulan = fnk_SeriNoTutuluyor(
        fnk_NumaraBaglantisi(), senetSerisi(islemKodu), no, tamsayiSenetNo(har, u"CARIHAREKETID"_s));
    return tutulan.isEmpty() ? QString() : senetNoMesaji(tutulan, islemKodu);
}

QString fnk_SenetSatiriNoAl(const db::RowSet& har, const QString& seri)
{
    // first() relies on the list holding the one number asked for.
    if (senetSatiriMi(har))
        return fnk_SenetNolariAl(fnk_NumaraBaglantisi(), seri, tamsayiSenetNo(har, u"ISLEMKODU"_s), 1).first();
    return TFonk::fnk_OtoKodVer(seri, true);
}
