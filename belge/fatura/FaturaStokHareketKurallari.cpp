// The invoice line list's rules: see FaturaStokHareketKurallari.h.
#include "belge/fatura/FaturaStokHareketKurallari.h"

#include "core/posting/HareketTuru.h"

using namespace Qt::Literals::StringLiterals;

TSorgu fnk_BelgeKalemListeKosulu(const TTopluStokArama& a, int hareketTuru)
{
    TSorgu q = fnk_TopluStokHareketKosulu(a, { hareketTuru });
    q.sql += u"ORDER BY tblMAIN.TARIH DESC, tblMAIN.CARIHAREKETID DESC"_s;
    return q;
}

TSorgu fnk_FaturaStokHareketKosulu(const TTopluStokArama& a)
{
    return fnk_BelgeKalemListeKosulu(a, hareket::tur::FaturaKalem);
}

bool fnk_FaturaStokHareketAc(db::Dataset& d, const TTopluStokArama& a)
{
    // The condition is built afresh from the search at each opening.
    return fnk_TopluStokHareketAc(d, a, fnk_FaturaStokHareketKosulu(a));
}

QList<std::pair<QString, QString>> fnk_FaturaStokHareketSablonlari()
{
    return fnk_TopluStokSablonlari(u"fatura/fatura-stokhartoplu"_s);
}
