// The stock status report's rules: see StokDurumRaporKurallari.h.
#include "stok/StokDurumRaporKurallari.h"

#include "core/ProgramState.h"
#include "platform/db/Dataset.h"
#include "stok/StokBakiye.h"

using namespace Qt::Literals::StringLiterals;
using veriseti::kCrLf;

namespace {

// The card columns the rows carry, selected as JNSTK_<column>.
const QStringList& kartKolonlari()
{
    // One list drives three places: the SELECT and GROUP BY of fnk_StokDurumSorgusu and the field
    // declarations of fnk_StokDurumAlanlariKur. A column added here reaches all three, and it must
    // exist in StokKart, since the statement reads it as tblStok.<column>.
    static const QStringList k { u"STOKADI"_s, u"STOKID"_s, u"STOKKODUTXT"_s, u"BARKOD"_s, u"STOKBIRIM"_s,
        u"ACIKLAMA"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s, u"EKALAN1"_s, u"EKALAN2"_s, u"EKALAN3"_s,
        u"EKALAN4"_s, u"EKALAN5"_s };
    return k;
}

// The summed columns: the inner name, the report's name.
struct TToplam {
    QString ic;
    QString ad;
};
const QList<TToplam>& toplamlar()
{
    // Each inner name must equal an alias in the inner SELECT of fnk_StokDurumSorgusu, because the
    // outer SELECT sums it by that name. The second name becomes both the outer alias and the
    // declared field.
    static const QList<TToplam> t {
        { u"sum_GirenAlisMik"_s, u"hsb_GirenAlisMiktar"_s },
        { u"sum_CikanSatisMik"_s, u"hsb_CikanSatisMiktar"_s },
        { u"sum_KalanStokMik"_s, u"hsb_KalanStokMiktar"_s },
        { u"sum_OrtGirenAlisBFiyat"_s, u"hsb_OrtGirenAlisBFiyat"_s },
        { u"sum_OrtCikanSatisBFiyat"_s, u"hsb_OrtCikanSatisBFiyat"_s },
        { u"sum_TopGirenAlisTutar"_s, u"hsb_TopGirenAlisTutar"_s },
        { u"sum_TopCikanSatisTutar"_s, u"hsb_TopCikanSatisTutar"_s },
        { u"sum_AlisIskontoTutar"_s, u"hsb_AlisIskontoTutar"_s },
        { u"sum_SatisIskontoTutar"_s, u"hsb_SatisIskontoTutar"_s },
        { u"sum_AlisKDVTutar"_s, u"hsb_AlisKDVTutar"_s },
        { u"sum_SatisKDVTutar"_s, u"hsb_SatisKDVTutar"_s },
    };
    return t;
}

// Picks the preset that decides which journal rows count. A module filter wins over transferDahil,
// which is then not looked at: modulFiltrele with modul 2 gives DurumRaporuUretim whether
// transfers are ticked or not. Index 0, and any index outside 1 to 3, takes DurumRaporuStok.
TStokBakiyeOnAyar onAyar(const TStokDurumArama& a)
{
    if (a.modulFiltrele) {
        switch (a.modul) {
        case 1:
            return TStokBakiyeOnAyar::DurumRaporuFatura;
        case 2:
            return TStokBakiyeOnAyar::DurumRaporuUretim;
        case 3:
            return TStokBakiyeOnAyar::DurumRaporuDepo;
        default:
            return TStokBakiyeOnAyar::DurumRaporuStok;
        }
    }
    return a.transferDahil ? TStokBakiyeOnAyar::DurumRaporuTransferli : TStokBakiyeOnAyar::DurumRaporu;
}

} // namespace

// The columns carry the tblCHar alias because the text condition goes into the inner statement,
// where journal rows are still single. A tblStok column would not resolve there, as the card table
// is joined only outside.
const QList<TCariAramaAlani>& fnk_StokDurumAramaAlanlari()
{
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

// The position is the value: onAyar switches on it and the form's radio buttons are numbered the
// same way, so reordering the captions means changing both.
QStringList fnk_StokDurumModulleri()
{
    return { u"Stok Hareketleri"_s, u"Fatura Hareketleri"_s, u"Üretim Hareketleri"_s, u"Depo Hareketleri"_s };
}

// Builds two levels: the inner SELECT filters and sums journal rows per currency, card and
// ISLEMKODU, the outer one folds those groups into one row per card and currency and joins the
// card. The values in params are matched to the question marks by position, so each filter must
// append its value in the order its text enters the statement. With cards {5, 9}, currency TL,
// group 3 and no typed text, params hold 5, 9, TL, 3.
TSorgu fnk_StokDurumSorgusu(const TStokDurumArama& a)
{
    const QString p = AktifTabloOnEki;
    TSorgu q;
    // Grouped by side too, so that each average comes from its own side's rows alone.
    QString ic = u"SELECT SUM(tblCHar.CALC_GIRENSTOKMIK) AS sum_GirenAlisMik, "_s
                 u"SUM(tblCHar.CALC_CIKANSTOKMIK) AS sum_CikanSatisMik, "_s
                 u"SUM(tblCHar.CALC_GIRENSTOKMIK-tblCHar.CALC_CIKANSTOKMIK) AS sum_KalanStokMik, "_s
        + kCrLf + fnk_StokOrtalamaFiyati(u"tblCHar.CALC_GIRENSTOKTUTAR_KDVSIZ"_s, u"tblCHar.CALC_GIRENSTOKMIK"_s)
        + u" AS sum_OrtGirenAlisBFiyat, "_s + kCrLf
        + fnk_StokOrtalamaFiyati(u"tblCHar.CALC_CIKANSTOKTUTAR_KDVSIZ"_s, u"tblCHar.CALC_CIKANSTOKMIK"_s)
        + u" AS sum_OrtCikanSatisBFiyat, "_s + kCrLf
        + u"SUM(tblCHar.CALC_GIRENSTOKTUTAR_KDVSIZ) AS sum_TopGirenAlisTutar, "_s
          u"SUM(tblCHar.CALC_CIKANSTOKTUTAR_KDVSIZ) AS sum_TopCikanSatisTutar, "_s
          u"SUM(tblCHar.CALC_GIREN_TOPISK) AS sum_AlisIskontoTutar, "_s
          u"SUM(tblCHar.CALC_CIKAN_TOPISK) AS sum_SatisIskontoTutar, "_s
          u"SUM(tblCHar.CALC_GIREN_KDVTUTAR) AS sum_AlisKDVTutar, "_s
          u"SUM(tblCHar.CALC_CIKAN_KDVTUTAR) AS sum_SatisKDVTutar, "_s
        + kCrLf + u"tblCHar.PARABIRIMID, tblCHar.STOKID, tblCHar.ISLEMKODU "_s + kCrLf + u"FROM "_s + p
        + u"CARIHAREKET tblCHar "_s + kCrLf + u"WHERE "_s + fnk_StokBakiyeSatirKosulu(onAyar(a), u"tblCHar"_s)
        + u"AND tblCHar.TARIH IS NOT NULL "_s;
    // With no card picked the condition is left out, since an empty IN () is not valid SQL.
    // Otherwise it holds one question mark per id: two cards give IN (?,?).
    if (!a.stoklar.isEmpty()) {
        QStringList yerler;
        for (int id : a.stoklar) {
            yerler << u"?"_s;
            q.params << id;
        }
        ic += u"AND tblCHar.STOKID IN ("_s + yerler.join(u',') + u") "_s;
    }
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        ic += u"AND (tblCHar.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    // q.params is handed over so that the values of the text condition land after the card ids and
    // the currency, and before the group id added further down.
    ic += kCrLf + fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_StokDurumAramaAlanlari(), a.baglac, q.params);
    if (a.kayitTarihi.filtre)
        ic += u"AND "_s + veriseti::gunAraligi(u"tblCHar.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s;
    ic += kCrLf + u"GROUP BY tblCHar.PARABIRIMID, tblCHar.STOKID, tblCHar.ISLEMKODU"_s;

    QString secim = u"SELECT tblSubW.STOKID AS StokID, tblSubW.PARABIRIMID AS ParaBirimID"_s;
    for (const TToplam& t : toplamlar())
        secim += u", SUM(tblSubW."_s + t.ic + u") AS "_s + t.ad;
    // Cost of sales is quantity sold times average purchase price. Both are summed because
    // purchases and sales sit in different inner rows, with 0 for the other side. For 10 bought
    // for 50 and 4 sold for 32, the averages are 5 and 8, the cost is 4*5=20 and the profit
    // 32-20=12. SUM leaves the average unchanged only while a single inner row per card and
    // currency has a purchase average. The filters limit the purchases too, so the average covers
    // the filtered rows alone.
    const QString maliyet = u"SUM(tblSubW.sum_CikanSatisMik)*SUM(tblSubW.sum_OrtGirenAlisBFiyat)"_s;
    secim += u", "_s + kCrLf + maliyet + u" AS hsb_TopSatisMaliyet, SUM(tblSubW.sum_TopCikanSatisTutar)-"_s + maliyet
        + u" AS hsb_SatisKarZarar"_s;
    // Every card column in the SELECT is also grouped, as SQL requires of columns outside an
    // aggregate. STOKID already fixes the card, so they split no row further.
    QStringList grup { u"tblSubW.STOKID"_s, u"tblSubW.PARABIRIMID"_s };
    for (const QString& k : kartKolonlari()) {
        secim += u", tblStok."_s + k + u" AS JNSTK_"_s + k;
        grup << u"tblStok."_s + k;
    }
    q.sql = secim + kCrLf + u"FROM ("_s + ic + u") AS tblSubW "_s + kCrLf + u"LEFT JOIN "_s + p
        + u"StokKart AS tblStok ON (tblStok.STOKID=tblSubW.STOKID) "_s + kCrLf + u"WHERE 1=1 "_s;
    // The group belongs to the card, so it is tested after the join, and 1=1 lets the condition
    // start with AND. Without a group, the LEFT JOIN keeps journal sums whose card is missing,
    // with NULL card columns; with one, those rows drop out.
    if (a.grupId != 0) {
        q.sql += u"AND tblStok.GRUP_ID1=? "_s;
        q.params << a.grupId;
    }
    q.sql += kCrLf + u"GROUP BY "_s + grup.join(u", "_s) + kCrLf + u"ORDER BY tblStok.STOKADI"_s;
    return q;
}

// Values the stock per card first and adds the cards up afterwards, as an average price means
// something only within one card. The inner rows are not split by ISLEMKODU here, so purchases and
// sales meet in one row: 10 in for 50 and 4 out gives 50/10*6=30. With 12 out the remainder is -2
// and the card lowers the total by 10.
QString fnk_StokDurumGenelToplamSorgusu()
{
    // The stock value of a card: its average purchase price times what remains, 0 when nothing
    // came in (the divisor guarded on its own as well). Transfer rows are no purchase or sale: they
    // stay out, as in the per-card rows.
    const QString giren = u"SUM(tblCHar.CALC_GIRENSTOKMIK)"_s;
    const QString tutar = u"SUM(tblCHar.CALC_GIRENSTOKTUTAR_KDVSIZ)"_s;
    return u"SELECT SUM(tblSubW.sum_GirenAlisMik) AS hsb_GirenAlisMiktar, "_s
           u"SUM(tblSubW.sum_CikanSatisMik) AS hsb_CikanSatisMiktar, "_s
           u"SUM(tblSubW.sum_KalanStokMik) AS hsb_KalanStokMiktar, "_s
           u"SUM(tblSubW.sum_TopGirenAlisTutar) AS hsb_TopGirenAlisTutar, "_s
           u"SUM(tblSubW.sum_TopCikanSatisTutar) AS hsb_TopCikanSatisTutar, "_s
           u"SUM(tblSubW.sum_TopMalMevcudu) AS hsb_ToplamMalMevcutu, tblSubW.PARABIRIMID AS ParaBirimID "_s
        + kCrLf + u"FROM (SELECT "_s + giren + u" AS sum_GirenAlisMik, SUM(tblCHar.CALC_CIKANSTOKMIK) AS sum_CikanSatisMik, "_s
        + u"SUM(tblCHar.CALC_GIRENSTOKMIK-tblCHar.CALC_CIKANSTOKMIK) AS sum_KalanStokMik, "_s + kCrLf
        + u"CASE WHEN "_s + tutar + u"<>0 AND "_s + giren + u"<>0 THEN ("_s + tutar + u"/(CASE WHEN "_s + giren
        + u"<>0 THEN "_s + giren + u" ELSE 1.0 END)*SUM(tblCHar.CALC_GIRENSTOKMIK-tblCHar.CALC_CIKANSTOKMIK)) "_s
          u"ELSE 0.0 END AS sum_TopMalMevcudu, "_s
        + kCrLf + tutar + u" AS sum_TopGirenAlisTutar, SUM(tblCHar.CALC_CIKANSTOKTUTAR_KDVSIZ) AS sum_TopCikanSatisTutar, "_s
        + u"tblCHar.PARABIRIMID, tblCHar.STOKID "_s + kCrLf + u"FROM "_s + AktifTabloOnEki + u"CARIHAREKET tblCHar "_s
        + kCrLf + u"WHERE "_s + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::DurumRaporu, u"tblCHar"_s)
        + u"AND tblCHar.TARIH IS NOT NULL "_s + kCrLf
        + u"GROUP BY tblCHar.PARABIRIMID, tblCHar.STOKID) AS tblSubW "_s + kCrLf + u"GROUP BY tblSubW.PARABIRIMID"_s;
}

// The names must match the outer aliases of fnk_StokDurumSorgusu. They are declared ahead of any
// query so that the grid can be set up while the data set is still closed.
void fnk_StokDurumAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    r.clearFields();
    veriseti::alanEkle(r, u"StokID"_s, T::Integer);
    veriseti::alanEkle(r, u"ParaBirimID"_s, T::String, 20);
    for (const TToplam& t : toplamlar())
        veriseti::alanEkle(r, t.ad, T::Float);
    veriseti::alanEkle(r, u"hsb_TopSatisMaliyet"_s, T::Float);
    veriseti::alanEkle(r, u"hsb_SatisKarZarar"_s, T::Float);
    // STOKID is the one card column declared as a number; the others are text of up to 250
    // characters.
    for (const QString& k : kartKolonlari())
        veriseti::alanEkle(r, u"JNSTK_"_s + k, k == u"STOKID"_s ? T::Integer : T::String, 250);
}

void fnk_StokDurumToplamAlanlariKur(db::RowSet& r)
{
    r.clearFields();
    veriseti::alanlar(r, db::FieldType::Float, 0,
        { u"hsb_GirenAlisMiktar", u"hsb_CikanSatisMiktar", u"hsb_KalanStokMiktar", u"hsb_TopGirenAlisTutar",
            u"hsb_TopCikanSatisTutar", u"hsb_ToplamMalMevcutu" });
    veriseti::alanEkle(r, u"ParaBirimID"_s, db::FieldType::String, 20);
}

// Closes first, because fields are declared on a closed data set. hsb_SatisKarZarar serves as the
// sign that the declaration has been done: the form's constructor does it up front, and a bare
// data set gets it here. Existing fields are kept on later searches.
bool fnk_StokDurumAc(db::Dataset& d, const TStokDurumArama& a)
{
    d.close();
    if (!d.findField(u"hsb_SatisKarZarar"_s))
        fnk_StokDurumAlanlariKur(d);
    return veriseti::ac(d, fnk_StokDurumSorgusu(a));
}

bool fnk_StokDurumToplamAc(db::Dataset& d)
{
    d.close();
    if (!d.findField(u"hsb_ToplamMalMevcutu"_s))
        fnk_StokDurumToplamAlanlariKur(d);
    // The parameter list is empty because the grand total statement contains no question mark.
    return veriseti::ac(d, { fnk_StokDurumGenelToplamSorgusu(), {} });
}

QList<std::pair<QString, QString>> fnk_StokDurumSablonlari()
{
    return {
        { u"1. Stok Durum Raporu"_s, u"stok/stokrap-stokdurumraporu1.fr3"_s },
        { u"2. Stok Durum Raporu"_s, u"stok/stokrap-stokdurumraporu2.fr3"_s },
        { u"1. Stok Durum Raporu Yatay"_s, u"stok/stokrap-stokdurumraporu1-yatay.fr3"_s },
        { u"2. Stok Durum Raporu Yatay"_s, u"stok/stokrap-stokdurumraporu2-yatay.fr3"_s },
    };
}
