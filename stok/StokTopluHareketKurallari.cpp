// The bulk stock movement report's rules: see StokTopluHareketKurallari.h.
#include "stok/StokTopluHareketKurallari.h"

#include "stok/StokHareketSorgusu.h"

using namespace Qt::Literals::StringLiterals;

// Turns the search controls' values into one WHERE clause with bound values and opens a dataset on
// it through the stock screens' movement query. For the stock report, fnk_StokTopluAc starts the
// path: the ticked boxes become a list of kinds, the condition is built over those kinds, and the
// result is opened with the row limit. SQL text and parameters grow side by side, and the
// placeholders are positional, so each piece of text and its values must be appended in the same
// order.
const QList<TCariAramaAlani>& fnk_StokTopluAramaAlanlari()
{
    static const QList<TCariAramaAlani> a {
        { u"Stok Adı"_s, u"StokAdi"_s, u"tblSTOK.STOKADI"_s },
        { u"StokKodu"_s, u"StokKodu"_s, u"tblSTOK.STOKKODUTXT"_s },
        { u"Barkod"_s, u"Barkod"_s, u"tblSTOK.BARKOD"_s },
        { u"EvrakNo"_s, u"EvrakNo"_s, u"tblMAIN.EVRAKNO"_s },
        { u"Açıklama"_s, u"Acıklama"_s, u"tblMAIN.ACIKLAMA"_s },
        { u"1. Özel Kod Ara"_s, u"OzelKod1"_s, u"tblMAIN.OzelKod1"_s },
        { u"2. Özel Kod Ara"_s, u"OzelKod2"_s, u"tblMAIN.OzelKod2"_s },
        { u"3. Özel Kod Ara"_s, u"OzelKod3"_s, u"tblMAIN.OzelKod3"_s },
        { u"CARİ ÜNVAN"_s, u"Unvan"_s, u"tblCARI.UNVAN"_s },
        { u"Cari Kodu"_s, u"CariKodu"_s, u"tblCARI.CHKoduTXT"_s },
        { u"Cari ÖzelKod1"_s, u"CHOzelKod1"_s, u"tblCARI.OzelKod1"_s },
        { u"Cari ÖzelKod2"_s, u"CHOzelKod2"_s, u"tblCARI.OzelKod2"_s },
        { u"Cari ÖzelKod3"_s, u"CHOzelKod3"_s, u"tblCARI.OzelKod3"_s },
    };
    return a;
}

QStringList fnk_StokTopluIslemTurleri()
{
    return { u"TÜM KAYITLAR"_s, u"SATIŞLAR (ÇIKIŞ)"_s, u"ALIŞLAR (GİRİŞ)"_s };
}

QList<int> fnk_StokTopluTurleri(const TStokTopluArama& a)
{
    // Kind 1 goes in before either box is looked at, so the IN list built from this is never
    // empty; both boxes ticked give 1,3,7.
    QList<int> l { 1 };
    if (a.faturaHareketleri)
        l << 3;
    if (a.perakendeHareketleri)
        l << 7;
    return l;
}

TSorgu fnk_TopluStokHareketKosulu(const TTopluStokArama& a, const QList<int>& turler)
{
    TSorgu q;
    QStringList kodlar;
    for (int t : turler)
        kodlar << QString::number(t);
    // The kinds are ints written as text, so {1, 3} gives IN (1,3) without parameters. A caller
    // must pass at least one kind, since IN () is not valid SQL.
    q.sql = u"WHERE tblMAIN.SILINDI<>#True AND tblMAIN.HareketTurKodu IN ("_s + kodlar.join(u',') + u")  "_s;
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        q.sql += u"and (tblMAIN.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    q.sql += veriseti::kCrLf;
    q.sql += fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_StokTopluAramaAlanlari(), a.baglac, q.params);
    // Without listed accounts the condition is left out, which means every account; three accounts
    // give IN (?,?,?) and three values.
    if (!a.cariler.isEmpty()) {
        // An account listed twice simply repeats its id.
        QStringList yerler;
        for (int id : a.cariler) {
            yerler << u"?"_s;
            q.params << id;
        }
        q.sql += u" AND tblMAIN.CARIID IN ("_s + yerler.join(u',') + u") "_s;
    }
    // The index is one above the code it selects: 1 asks for code 0, 2 for code 1, and 0 adds
    // nothing.
    if (a.islemTuru == 1)
        q.sql += u"and tblMAIN.IslemKodu=0 "_s;
    else if (a.islemTuru == 2)
        q.sql += u"and tblMAIN.IslemKodu=1 "_s;
    if (a.kayitTarihi.filtre)
        q.sql
            += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s;
    return q;
}

TSorgu fnk_StokTopluKosulu(const TStokTopluArama& a)
{
    return fnk_TopluStokHareketKosulu(a, fnk_StokTopluTurleri(a));
}

bool fnk_TopluStokHareketAc(db::Dataset& d, const TTopluStokArama& a, const TSorgu& k, THareketBasligi baslik)
{
    return fnk_StokHareketAc(d, k.sql, k.params, qMax(1, a.sonucSayisi), true, baslik);
}

bool fnk_StokTopluAc(db::Dataset& d, const TStokTopluArama& a)
{
    return fnk_TopluStokHareketAc(d, a, fnk_StokTopluKosulu(a));
}

QList<std::pair<QString, QString>> fnk_TopluStokSablonlari(const QString& onEk)
{
    return {
        { u"1. Toplu Stok Hareket Raporları"_s, onEk + u"1.fr3"_s },
        { u"2. Toplu Stok Hareket Raporları"_s, onEk + u"2.fr3"_s },
        { u"1. Toplu Stok Hareket Raporları (yatay)"_s, onEk + u"-yatay1.fr3"_s },
        { u"2. Toplu Stok Hareket Raporları (yatay)"_s, onEk + u"-yatay2.fr3"_s },
    };
}

QList<std::pair<QString, QString>> fnk_StokTopluSablonlari()
{
    return fnk_TopluStokSablonlari(u"stok/stokhartoplu-stokhareket"_s);
}
