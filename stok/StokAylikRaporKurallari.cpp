// The monthly stock report's statement: an inner select sums each stock's rows per currency, side
// and month into that month's column, the outer select adds the months up per stock, side and
// currency and joins the card.
#include "stok/StokAylikRaporKurallari.h"

#include "core/ProgramState.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/RowSet.h"

#include <QDate>

#include <tuple>

using namespace Qt::Literals::StringLiterals;
using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// The card's columns, as JNStk_ + the name.
const QStringList& stokKolonlariStokAylikRapor()
{
    // One list feeds the select items, the GROUP BY and the declared fields, so a column added
    // here reaches all three.
    static const QStringList k { u"STOKADI"_s, u"StokID"_s, u"StokKoduTXT"_s, u"Barkod"_s, u"STOKBIRIM"_s,
        u"ACIKLAMA"_s, u"OzelKod1"_s, u"OzelKod2"_s, u"OzelKod3"_s, u"EkAlan1"_s, u"EkAlan2"_s, u"EkAlan3"_s,
        u"EkAlan4"_s, u"EkAlan5"_s };
    return k;
}

// The inner columns' stems: the total, then the months.
const QString kIcAdlar[13] = { u"TOPLAM"_s, u"OCAK"_s, u"SUBAT"_s, u"MART"_s, u"NISAN"_s, u"MAYIS"_s, u"HAZ"_s,
    u"TEM"_s, u"AGUS"_s, u"EYLUL"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s };

} // namespace

const QList<TCariAramaAlani>& fnk_StokAylikAramaAlanlari()
{
    // The columns carry the alias tblCHar because the text condition goes into the inner select,
    // where the journal is the one table; text is matched against the journal row's own columns,
    // not the card's.
    static const QList<TCariAramaAlani> a {
        { u"Stok Adı"_s, u"StokAdi"_s, u"tblCHar.STOKADI"_s },
        { u"StokKodu"_s, u"StokKodu"_s, u"tblCHar.STOKKODUTXT"_s },
        { u"Barkod"_s, u"Barkod"_s, u"tblCHar.BARKOD"_s },
        { u"EvrakNo"_s, u"EvrakNo"_s, u"tblCHar.EVRAKNO"_s },
        { u"Açıklama"_s, u"Acıklama"_s, u"tblCHar.ACIKLAMA"_s },
        { u"1. Özel Kod Ara"_s, u"OzelKod1"_s, u"tblCHar.OzelKod1"_s },
        { u"2. Özel Kod Ara"_s, u"OzelKod2"_s, u"tblCHar.OzelKod2"_s },
        { u"3. Özel Kod Ara"_s, u"OzelKod3"_s, u"tblCHar.OzelKod3"_s },
        { u"CARİ ÜNVAN"_s, u"Unvan"_s, u"tblCHar.UNVAN"_s },
    };
    return a;
}

QStringList fnk_StokAylikIslemTurleri()
{
    // The position is the value of TStokAylikArama::islemTuru, so a reorder here would change
    // which side the statement filters by.
    return { u"TÜM KAYITLAR"_s, u"ÇIKAN STOK - SATIŞLAR"_s, u"GİREN STOK - ALIŞLAR"_s };
}

QString fnk_StokAylikKolonu(int m)
{
    static const QString adlar[13] = { u"TOPLAM"_s, u"OCAK"_s, u"SUBAT"_s, u"MART"_s, u"NISAN"_s, u"MAYIS"_s,
        u"HAZIRAN"_s, u"TEMMUZ"_s, u"AGUSTOS"_s, u"EYLUL"_s, u"EKIM"_s, u"KASIM"_s, u"ARALIK"_s };
    // An m outside 0 to 12 gives a null string instead of reading past the array.
    return m >= 0 && m <= 12 ? adlar[m] : QString();
}

void fnk_StokAylikRaporAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    for (const QString& k : stokKolonlariStokAylikRapor())
        alanEkle(r, u"JNStk_"_s + k, k == u"StokID"_s ? T::Integer : T::String, k == u"StokID"_s ? 0 : 225);
    alanEkle(r, u"StokID"_s, T::Integer);
    alanEkle(r, u"IslemKodu"_s, T::Integer);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"hsb_YIL"_s, T::String, 10);
    alanEkle(r, u"HSB_IslemTuru"_s, T::String, 20);
    // Amounts first, then quantities, 13 of each, in the order and under the names the statement
    // selects them: m = 3 gives MART_TUTAR and later MART_MIK.
    for (const QString& ek : { u"_TUTAR"_s, u"_MIK"_s })
        for (int m = 0; m <= 12; ++m)
            alanEkle(r, fnk_StokAylikKolonu(m) + ek, T::Float);
}

// Builds two strings, dis for the outer select list and ic for the text from FROM on, and joins
// them at the end. The marks stand in ic, and values are bound in the order the marks appear:
// currency, typed text, stocks, group. A condition moved within the text must take its value
// along. The caller has to set a.yil, as its default 0 is no year QDate accepts.
TSorgu fnk_StokAylikRaporSorgusu(const TStokAylikArama& a)
{
    TSorgu q;
    QStringList kart, kartGrup;
    for (const QString& k : stokKolonlariStokAylikRapor()) {
        kart << u"tblStok.["_s + k + u"] as JNStk_"_s + k;
        kartGrup << u"tblStok.["_s + k + u']';
    }
    QString dis = u" SELECT  "_s + kart.join(u","_s) + u",  tblSubW.StokID,tblSubW.IslemKodu,tblSubW.PARABIRIMID, \""_s
        + QString::number(a.yil)
        + u"\" as hsb_YIL, ( #CASE_WHEN tblSubW.IslemKodu=0 #THEN \"SATIS (ÇIKAN)\" #ELSE \"ALIS (GİREN)\" #END ) AS  "
          "HSB_IslemTuru"_s;
    QString ic = u" FROM (SELECT tblCHar.PARABIRIMID,tblCHar.StokID,tblCHar.IslemKodu"_s;
    for (const auto& [kaynak, icEk, disEk] :
        { std::tuple { u"TUTAR"_s, u"_SUM_TUT"_s, u"_TUTAR"_s }, std::tuple { u"MIKTAR"_s, u"_SUM_MIK"_s, u"_MIK"_s } }) {
        for (int m = 0; m <= 12; ++m) {
            dis += u", SUM(tblSubW."_s + kIcAdlar[m] + icEk + u") as "_s + fnk_StokAylikKolonu(m) + disEk;
            // The inner select groups by month, so each of its rows holds one month and fills that
            // month's column, plus TOPLAM when the MIKTAR sum is not NULL; the other months get
            // 0.0. With 5 in March and 7 in April the rows are TOPLAM 5, MART 5 and TOPLAM 7,
            // NISAN 7, which the outer SUM turns into TOPLAM 12, MART 5, NISAN 7.
            const QString kosul = m == 0 ? u"SUM(tblCHar.MIKTAR)  IS NOT NULL"_s
                                         : u"MONTH(tblCHar.TARIH)="_s + QString::number(m);
            ic += u", ( #CASE_WHEN "_s + kosul + u" #THEN SUM(tblCHar."_s + kaynak + u") #ELSE 0.0  #END ) AS  "_s
                + kIcAdlar[m] + icEk;
        }
    }
    // The year as a TARIH range, which the TARIH index serves.
    ic += kCrLf + u"FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblCHar  WHERE tblCHar.StokID>0 and tblCHar.SILINDI<>#True and tblCHar.HareketTurKodu IN "
          "(1,3,7,9) and tblCHar.DEPOTRANSFERISLEMI<>#True "_s;
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        ic += u"and (tblCHar.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    ic += kCrLf + fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_StokAylikAramaAlanlari(), a.baglac, q.params);
    // No listed stock means no restriction; the test also keeps an empty IN () out of the
    // statement.
    if (!a.stoklar.isEmpty()) {
        QStringList yerler;
        for (int id : a.stoklar) {
            yerler << u"?"_s;
            q.params << id;
        }
        ic += u" AND tblCHar.STOKID IN ("_s + yerler.join(u',') + u") "_s;
    }
    if (a.islemTuru == 1)
        ic += u"and tblCHar.IslemKodu=0 "_s;
    else if (a.islemTuru == 2)
        ic += u"and tblCHar.IslemKodu=1 "_s;
    ic += u"and "_s + veriseti::gunAraligi(u"tblCHar.TARIH"_s, QDate(a.yil, 1, 1), QDate(a.yil, 12, 31)) + u" "_s;
    // LEFT JOIN keeps sums whose card is not found, with NULL card columns; WHERE 1=1 lets the
    // group condition follow with a plain "and".
    ic += u" GROUP BY tblCHar.PARABIRIMID,tblCHar.StokID,tblCHar.IslemKodu, MONTH(tblCHar.TARIH) ) AS tblSubW "_s
        + kCrLf + u"LEFT  JOIN "_s + AktifTabloOnEki
        + u"StokKart as tblStok ON (tblStok.StokID=tblSubW.StokID)  WHERE 1=1 "_s;
    // This tests a card column, so choosing a group also drops the sums that found no card.
    if (a.grupId != 0) {
        ic += u"and tblStok.GRUP_ID1=? "_s;
        q.params << a.grupId;
    }
    // The card columns are grouped because they are selected outside a SUM. StokID in the order
    // keeps two cards of the same name apart, and DESC puts purchases (1) above sales (0).
    ic += u" GROUP BY tblSubW.StokID,tblSubW.IslemKodu,tblSubW.PARABIRIMID, "_s + kartGrup.join(u", "_s)
        + u"  ORDER BY  tblStok.[STOKADI], tblSubW.StokID, tblSubW.IslemKodu DESC, tblSubW.PARABIRIMID "_s;
    q.sql = dis + ic;
    return q;
}

QList<std::pair<int, QString>> fnk_AylikSecilenStoklar(const TStokSecim& secim)
{
    QList<std::pair<int, QString>> l;
    if (!secim.cbSecimOK)
        return l;
    for (const tfStokInfo& s : secim.secilenler)
        l.append({ s.st_StokID, s.st_StokAdi });
    // The cursor row counts only when nothing is ticked, and an id of 0 adds nothing.
    if (l.isEmpty() && secim.satir.value(u"STOKID"_s).toInt() > 0)
        l.append({ secim.satir.value(u"STOKID"_s).toInt(), secim.satir.value(u"STOKADI"_s).toString() });
    return l;
}

QList<std::pair<QString, QString>> fnk_StokAylikSablonlari()
{
    return {
        { u"1. Stok Aylık Raporu"_s, u"stok/stok-aylik-raporu1.fr3"_s },
        { u"2. Stok Aylık Raporu"_s, u"stok/stok-aylik-raporu2.fr3"_s },
        { u"1. Stok Aylık Miktar Raporu"_s, u"stok/stok-aylik-miktar-raporu1.fr3"_s },
        { u"2. Stok Aylık Miktar Raporu"_s, u"stok/stok-aylik-miktar-raporu2.fr3"_s },
        { u"1. Stok Aylık Tutar Raporu"_s, u"stok/stok-aylik-tutar-raporu1.fr3"_s },
        { u"2. Stok Aylık Tutar Raporu"_s, u"stok/stok-aylik-tutar-raporu2.fr3"_s },
    };
}
