// The personnel statement's rules: see PersonelHareketKurallari.h.
#include "personel/PersonelHareketKurallari.h"

#include "cari/CariBakiye.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

TEkstreCariArama fnk_PersHareketCariAramasi()
{
    TEkstreCariArama a;
    a.personel = true;
    a.sonucSayisi = 500;
    return a;
}

QList<std::pair<QString, int>> fnk_PersHareketOdemeSekilleri()
{
    return { { u"TÜMÜ"_s, -1 }, { u"TAHAKKUK"_s, 0 }, { u"KASA - PEŞİN"_s, 1 }, { u"BANKA"_s, 2 },
        { u"KREDİ KARTI (POS)"_s, 3 } };
}

// `a` is taken by value so that the kind can be forced to salary here without changing the
// caller's options.
bool fnk_PersHareketAc(db::Dataset& d, TEkstreArama a)
{
    a.hareketTuru = hareket::tur::Maas;
    return fnk_EkstreAc(d, a);
}

bool fnk_PersBakiyeAc(db::Dataset& ozet, int cariId, const TTarihAraligi& aralik)
{
    // The data set is reused from person to person, so it is closed and detached before the new
    // statement, and its old parameters are cleared.
    ozet.close();
    ozet.setConnection(nullptr);
    // Both bounds go in as midnight: 1 to 31 March arrives as 00:00 on each day, and
    // fnk_HSBMaasBakiye has to count the last day whole.
    ozet.setSql(fnk_HSBMaasBakiye(
        cariId, aralik.filtre, QDateTime(aralik.basla, QTime(0, 0)), QDateTime(aralik.bitis, QTime(0, 0))));
    ozet.setParams({});
    // False means the statement failed; a person without salary rows still gives true, with an
    // empty summary.
    if (!TFonkDB::fnk_tblOPEN(ozet))
        return false;
    if (!ozet.isEmpty())
        ozet.first();
    return true;
}

QList<TPersHareketRaporu> fnk_PersHareketRaporlari()
{
    return { { u"1. Personel Hareketleri"_s, u"personel\\pers-personelhareket-rapor-1.fr3"_s },
        { u"2. Personel Hareketleri"_s, u"personel\\pers-personelhareket-rapor-2.fr3"_s } };
}
