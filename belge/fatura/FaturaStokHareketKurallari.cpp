// The invoice line list's rules: see FaturaStokHareketKurallari.h.
#include "belge/fatura/FaturaStokHareketKurallari.h"

#include "core/posting/HareketTuru.h"
#include "stok/StokHareketSorgusu.h"

using namespace Qt::Literals::StringLiterals;

TKasaSorgu fnk_FaturaStokHareketKosulu(const TTopluStokArama& a)
{
    TKasaSorgu q = fnk_TopluStokHareketKosulu(a, { hareket::tur::FaturaKalem });
    q.sql += u"ORDER BY tblMAIN.TARIH DESC, tblMAIN.CARIHAREKETID DESC"_s;
    return q;
}

bool fnk_FaturaStokHareketAc(db::Dataset& d, const TTopluStokArama& a)
{
    const TKasaSorgu k = fnk_FaturaStokHareketKosulu(a);
    return fnk_StokHareketAc(d, k.sql, k.params, qMax(1, a.sonucSayisi), true);
}

const QList<std::pair<QString, QString>>& fnk_FaturaStokHareketSablonlari()
{
    static const QList<std::pair<QString, QString>> s {
        { u"1. Toplu Stok Hareket Raporları"_s, u"fatura/fatura-stokhartoplu1.fr3"_s },
        { u"2. Toplu Stok Hareket Raporları"_s, u"fatura/fatura-stokhartoplu2.fr3"_s },
        { u"1. Toplu Stok Hareket Raporları (yatay)"_s, u"fatura/fatura-stokhartoplu-yatay1.fr3"_s },
        { u"2. Toplu Stok Hareket Raporları (yatay)"_s, u"fatura/fatura-stokhartoplu-yatay2.fr3"_s },
    };
    return s;
}
