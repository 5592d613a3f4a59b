/*
 * Builds the SQL text that sums stock in and out of the CARIHAREKET journal, and works out the
 * remainder and its status text. A preset becomes a set of switches, the switches become a row
 * condition, and that condition goes into the per-card sums, the one-card total and the
 * per-currency balance, so a counting rule changes in one place. The select items and the
 * remainder filter name columns of the alias tblSTOKBAKIYE, so they need the FROM part built here.
 * The statements are returned as text for the caller to run; in the fetched rows, calculated
 * fields derive remainder and status from the two sums.
 */
#include "stok/StokBakiye.h"

#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/FonkDB.h"
#include "platform/db/Field.h"
#include "platform/db/RowSet.h"
#include "platform/util/NumberText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kBakiyeSatirSonu = u"\r\n"_s;

// What a preset counts.
struct TOnAyarKurali {
    QString turler; // the kind condition, empty for every kind
    bool transferDahil; // warehouse-transfer rows count
    bool iptalHaric; // cancelled rows (IPTAL) do not count
    bool tutarlar; // the per-card sums carry the amounts too
    bool yalnizTransfer = false; // only warehouse-transfer rows count
};

// Turns a preset into its switches. The values follow the field order of TOnAyarKurali: kinds,
// transfers included, cancelled excluded, amounts, transfers alone. The switch has no default
// label, so a compiler can warn when a new preset is left out; a value that matches no case gets
// the empty rule, which counts every kind without transfers.
TOnAyarKurali kurali(TStokBakiyeOnAyar onAyar)
{
    const QString liste = u"HAREKETTURKODU<100 AND HAREKETTURKODU IN (1,3,7,9)"_s;
    switch (onAyar) {
    case TStokBakiyeOnAyar::KartVeSecici:
        return { u"HAREKETTURKODU<100 AND HAREKETTURKODU<>2"_s, false, false, false };
    case TStokBakiyeOnAyar::Liste:
        // The one preset that leaves out cancelled rows and carries the amounts.
        return { liste, false, true, true };
    case TStokBakiyeOnAyar::Profil:
    case TStokBakiyeOnAyar::OnbellekVeEksiKontrol:
        return { liste, false, false, false };
    case TStokBakiyeOnAyar::ParaBirimi:
        // An empty kind condition drops the kind test altogether, so kinds of 100 and above count
        // here too.
        return { {}, true, false, false };
    case TStokBakiyeOnAyar::DepoDagilimi:
        return { u"HAREKETTURKODU IN (1,3)"_s, true, false, false };
    case TStokBakiyeOnAyar::SonFiyat:
        return { u"HAREKETTURKODU IN (1,3,7)"_s, true, false, false };
    case TStokBakiyeOnAyar::HareketSecici:
        return { liste, true, false, false };
    case TStokBakiyeOnAyar::Planlama:
        // Every kind that moves stock, as the stock list counts it: a sold-out item is no stock.
        return { u"HAREKETTURKODU IN (1,3,7,9)"_s, true, false, false };
    case TStokBakiyeOnAyar::DurumRaporu:
        return { u"HAREKETTURKODU IN (1,3,7,9)"_s, false, false, false };
    case TStokBakiyeOnAyar::DurumRaporuTransferli:
        return { u"HAREKETTURKODU IN (1,3,7,9)"_s, true, false, false };
    case TStokBakiyeOnAyar::DurumRaporuStok:
        return { u"HAREKETTURKODU=1"_s, false, false, false };
    case TStokBakiyeOnAyar::DurumRaporuDepo:
        // The last switch is tested first when the condition is built, so the "transfers included"
        // value before it has no effect here.
        return { u"HAREKETTURKODU=1"_s, true, false, false, true };
    case TStokBakiyeOnAyar::DurumRaporuFatura:
        return { u"HAREKETTURKODU=3"_s, true, false, false };
    case TStokBakiyeOnAyar::DurumRaporuUretim:
        return { u"HAREKETTURKODU=9"_s, true, false, false };
    case TStokBakiyeOnAyar::Depo:
        return { u"HAREKETTURKODU<100"_s, true, false, false };
    }
    return {};
}

// A null-safe copy of a per-card sum of the joined table (a card without counted rows has none).
QString sifirla(const QString& ad)
{
    // The item keeps the name of the sum, which is also the name fnk_StokKalanAlanlariKur declares
    // and its calculation reads.
    return u"CASE WHEN tblSTOKBAKIYE."_s + ad + u" IS NULL THEN 0.0 ELSE tblSTOKBAKIYE."_s + ad + u" END AS "_s
        + ad;
}

// The per-card remainder the "Kalan Miktar Durumu" choices compare, rounded as the status text is.
const QString kKalan = u"tblSTOKBAKIYE.HSB_KALANSTOKMIK"_s;

} // namespace

// Each piece ends with a blank, so callers can append "and ..." or GROUP BY directly.
// DurumRaporuStok without an alias gives "SILINDI<>#True AND STOKID>0 AND HAREKETTURKODU=1 AND
// DEPOTRANSFERISLEMI=#False ".
QString fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar onAyar, const QString& alias)
{
    const TOnAyarKurali k = kurali(onAyar);
    const QString o = alias.isEmpty() ? QString() : alias + u'.';
    QString kosul = o + u"SILINDI<>#True AND "_s + o + u"STOKID>0 "_s;
    if (!k.turler.isEmpty()) {
        // replace() changes the string in place, so it works on a copy. It prefixes every
        // occurrence, which the conditions naming the column twice need: alias h gives
        // "h.HAREKETTURKODU<100 AND h.HAREKETTURKODU<>2".
        QString turler = k.turler;
        kosul += u"AND "_s + turler.replace(u"HAREKETTURKODU"_s, o + u"HAREKETTURKODU"_s) + u' ';
    }
    if (k.yalnizTransfer)
        kosul += u"AND "_s + o + u"DEPOTRANSFERISLEMI=#True "_s;
    else if (!k.transferDahil)
        kosul += u"AND "_s + o + u"DEPOTRANSFERISLEMI=#False "_s;
    if (k.iptalHaric)
        kosul += u"AND "_s + o + u"IPTAL<>#True "_s;
    return kosul;
}

QString fnk_StokBakiyeUyarisi(const TStokBakiyeAraligi& aralik)
{
    // One missing end is enough to make the range unset, and fnk_StokBakiyeKaynak uses the same
    // test, so the warning appears exactly when the sums are limited.
    if (!aralik.gecerli())
        return {};
    const QString& kisa = ProgramFormat.shortDateFormat;
    return u"UYARI : "_s + aralik.baslangic.toString(kisa) + u" ile "_s + aralik.bitis.toString(kisa)
        + u" tarihli Stok Miktarları gösteriliyor. Bu durum stok miktarlarını yanlış yansıtabilir."_s;
}

QString fnk_StokBakiyeKaynak(
    TStokBakiyeOnAyar onAyar, const TStokBakiyeAraligi& aralik, const QString& kartKosulu, const QString& satirKosulu)
{
    // Summed per card first and then joined: the same figures as grouping the joined journal by
    // every card column, without carrying the card's columns through a million-row grouping.
    const QString p = AktifTabloOnEki;
    QString toplam = u"SELECT STOKID, SUM(CALC_GIRENSTOKMIK) AS HSB_GIRSTOKMIK, "_s
                     u"SUM(CALC_CIKANSTOKMIK) AS HSB_CIKSTOKMIK, "_s;
    // fnk_StokBakiyeAlanlari tests the same switch; if the two differed, the select list would
    // name columns the joined table lacks.
    if (kurali(onAyar).tutarlar)
        toplam += u"SUM(CALC_GIRENSTOKTUTAR) AS HSB_GIRENSTOKTUTAR, SUM(CALC_CIKANSTOKTUTAR) AS HSB_CIKANSTOKTUTAR, "_s;
    toplam += u"ROUND(SUM(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK), 6) AS HSB_KALANSTOKMIK"_s + kBakiyeSatirSonu
        + u"FROM "_s + p + u"CARIHAREKET WHERE "_s + fnk_StokBakiyeSatirKosulu(onAyar, {});
    if (aralik.gecerli())
        toplam += u"and (TARIH Between "_s + TFonkDB::fnk_SQLDateToStr(QDateTime(aralik.baslangic, QTime(0, 0)), false)
            + u" And "_s + TFonkDB::fnk_SQLDateToStr(QDateTime(aralik.bitis, QTime(0, 0)), false) + u") "_s;
    // Appended as it stands, so it must start with "and " and end with a blank, because the next
    // piece follows without a separator.
    toplam += satirKosulu;
    // Only the rows of the cards asked for, through the STOKID index, when they are few.
    if (!kartKosulu.isEmpty())
        toplam += u"and STOKID IN (SELECT tblMAIN.STOKID FROM "_s + p + u"StokKart AS tblMAIN WHERE "_s + kartKosulu
            + u") "_s;
    toplam += u"GROUP BY STOKID"_s;
    // LEFT JOIN keeps the cards without counted rows. The text ends after the ON condition, so the
    // caller can add its own WHERE.
    return p + u"StokKart AS tblMAIN LEFT JOIN ("_s + toplam
        + u") AS tblSTOKBAKIYE ON tblSTOKBAKIYE.STOKID=tblMAIN.STOKID"_s;
}

// Pass the preset given to fnk_StokBakiyeKaynak, since it decides whether the amount sums exist.
QString fnk_StokBakiyeAlanlari(TStokBakiyeOnAyar onAyar)
{
    QString alanlar = sifirla(u"HSB_GIRSTOKMIK"_s) + u", "_s + sifirla(u"HSB_CIKSTOKMIK"_s);
    if (kurali(onAyar).tutarlar)
        alanlar += u", "_s + sifirla(u"HSB_GIRENSTOKTUTAR"_s) + u", "_s + sifirla(u"HSB_CIKANSTOKTUTAR"_s);
    return alanlar;
}

// Without a GROUP BY the statement returns one row even when the card has no counted rows.
QString fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar onAyar)
{
    return u"SELECT "_s + TFonkDB::fnk_Sum_SQL(u"CALC_GIRENSTOKMIK"_s) + u" AS HSB_GirStokMik, "_s
        + TFonkDB::fnk_Sum_SQL(u"CALC_CIKANSTOKMIK"_s) + u" AS HSB_CikStokMik"_s + kBakiyeSatirSonu + u"FROM "_s
        + AktifTabloOnEki + u"CARIHAREKET WHERE STOKID=? AND "_s + fnk_StokBakiyeSatirKosulu(onAyar, {});
}

QStringList fnk_KalanMiktarDurumlari()
{
    // The order must stay that of TKalanMiktarDurumu, whose values stand for the positions in the
    // box.
    return { u"TÜMÜ"_s, u"Eksi Miktarlılar"_s, u"Artı Miktarlılar"_s, u"Miktarı Sıfır Olanlar"_s,
        u"Miktarı Sıfır Olmayanlar"_s };
}

// The limits are coarser than those of the status text. A remainder of 0.05 is found by "Miktarı
// Sıfır Olmayanlar" but by neither sign choice, and -0.005 is found as zero although
// fnk_StokDurumu calls it "EKSİ STOK".
QString fnk_KalanMiktarKosulu(TKalanMiktarDurumu durum)
{
    // The sign choices compare the plain sum (NULL for a card without counted rows: in neither);
    // the zero choices take that NULL as 0.
    switch (durum) {
    case TKalanMiktarDurumu::Tumu:
        return {};
    case TKalanMiktarDurumu::Eksi:
        return u" and "_s + kKalan + u"<=-0.1 "_s;
    case TKalanMiktarDurumu::Arti:
        return u" and "_s + kKalan + u">=0.1 "_s;
    case TKalanMiktarDurumu::Sifir:
        // NULL needs its own test, because a comparison with NULL is not true; for the same reason
        // the non-zero choice below leaves out cards without counted rows with no extra test.
        return u" and ("_s + kKalan + u" IS NULL OR ("_s + kKalan + u">-0.01 AND "_s + kKalan + u"<0.01)) "_s;
    case TKalanMiktarDurumu::SifirOlmayan:
        return u" and ("_s + kKalan + u"<-0.01 OR "_s + kKalan + u">0.01) "_s;
    }
    return {};
}

// Rounding comes before the comparison with 0: 0.1 + 0.2 in and 0.3 out leave about 5.6e-17, which
// becomes 0. As -0.0 equals 0, the comparison also catches a negative zero and returns plain 0.0.
double fnk_KalanStokMiktari(double giren, double cikan)
{
    const double kalan = util::roundDecimals(giren - cikan, 6);
    return kalan == 0 ? 0.0 : kalan; // never -0
}

QString fnk_StokDurumu(double kalan)
{
    // Rounded here as well, so an unrounded remainder may be passed: -0.0000004 gives "-", while
    // -0.005 stays below 0.
    const double k = util::roundDecimals(kalan, 6);
    if (k > 0)
        return u"NORMAL"_s;
    if (k < 0)
        return u"EKSİ STOK"_s;
    return u"-"_s;
}

void fnk_StokKalanAlanlariKur(db::RowSet& r)
{
    for (const QString& ad : { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s })
        if (!r.findField(ad))
            r.addField(ad, db::FieldType::Float)->setTag(1);
    if (!r.findField(u"CALC_KalanStokMik"_s))
        r.addField(u"CALC_KalanStokMik"_s, db::FieldType::Float, 0, db::FieldKind::Calculated);
    if (!r.findField(u"CALC_StokDurumu"_s))
        r.addField(u"CALC_StokDurumu"_s, db::FieldType::String, 50, db::FieldKind::Calculated);
    // Replaces a handler set on the row set earlier. It captures nothing and looks the fields up
    // by name on each call, so both HSB_ sums must be declared on the row set.
    r.onCalcFields = [](db::RowSet& x) {
        const double kalan = fnk_KalanStokMiktari(
            x.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat(), x.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat());
        x.fieldByName(u"CALC_KalanStokMik"_s)->setValue(kalan);
        x.fieldByName(u"CALC_StokDurumu"_s)->setValue(fnk_StokDurumu(kalan));
    };
}

// The arguments go into the SQL as they stand, so they must be column names or expressions, never
// typed text. Sums of 120 and 10 give 12; a quantity sum of 0, or an amount sum of 0 or less,
// gives 0.0.
QString fnk_StokOrtalamaFiyati(const QString& tutar, const QString& miktar)
{
    const QString t = u"SUM("_s + tutar + u")"_s, m = u"SUM("_s + miktar + u")"_s;
    return u"#CASE_WHEN "_s + m + u"<>0 AND "_s + t + u">0 #THEN "_s + t + u"/(#CASE_WHEN "_s + m + u"<>0 #THEN "_s + m
        + u" #ELSE 1.0 #END) #ELSE 0.0 #END"_s;
}

// The inner select gives one row per currency with its sums and average prices; the outer one can
// then use those averages by name for cost and profit. With 10 bought for 100 and 4 sold for 60,
// the average purchase price is 10, HSB_TOPSATISMALIYETI 4 * 10 = 40 and HSB_SATISKARZARAR 60 - 40
// = 20. A card without counted rows gives no row at all.
QString fnk_SQL_StokBakiye(int vStokID)
{
    const auto ortalama = [](const QString& tutar, const QString& miktar, const QString& ad) {
        return fnk_StokOrtalamaFiyati(tutar, miktar) + u" AS "_s + ad;
    };
    // Each name is summed from CALC_ + name inside and passed on as HSB_ + name outside.
    // CIKANSTOKTUTAR_KDVSIZ must stay in the list, because the profit expression reads its inner
    // sum.
    static const QStringList toplamlar { u"GIRENSTOKTUTAR"_s, u"CIKANSTOKTUTAR"_s, u"GIRENSTOKTUTAR_KDVSIZ"_s,
        u"CIKANSTOKTUTAR_KDVSIZ"_s, u"GIREN_KDVTUTAR"_s, u"CIKAN_KDVTUTAR"_s, u"GIREN_TOPISK"_s, u"CIKAN_TOPISK"_s };

    QString ic = u"SELECT PARABIRIMID, SUM(CALC_GIRENSTOKMIK) AS HSB_GIRENSTOKMIK, "_s
                 u"SUM(CALC_CIKANSTOKMIK) AS HSB_CIKANSTOKMIK, "_s
        + kBakiyeSatirSonu
        + ortalama(u"CALC_GIRENSTOKTUTAR_KDVSIZ"_s, u"CALC_GIRENSTOKMIK"_s, u"HSB_ORT_GIREN_BFIYAT"_s) + u", "_s
        + kBakiyeSatirSonu
        + ortalama(u"CALC_CIKANSTOKTUTAR_KDVSIZ"_s, u"CALC_CIKANSTOKMIK"_s, u"HSB_ORT_CIKAN_BFIYAT"_s);
    // Summing averages is correct only because the inner select has a single row per PARABIRIMID;
    // a further inner grouping column would add the averages of several rows together.
    QString dis = u"SELECT STKBKY.PARABIRIMID, SUM(STKBKY.HSB_GIRENSTOKMIK) AS HSB_GIRENSTOKMIK, "_s
                  u"SUM(STKBKY.HSB_CIKANSTOKMIK) AS HSB_CIKANSTOKMIK, "_s
        + kBakiyeSatirSonu
        + u"SUM(STKBKY.HSB_ORT_GIREN_BFIYAT) AS HSB_ORT_GIREN_BFIYAT, "_s
          u"SUM(STKBKY.HSB_ORT_CIKAN_BFIYAT) AS HSB_ORT_CIKAN_BFIYAT, "_s
        + kBakiyeSatirSonu
        + u"SUM(STKBKY.HSB_CIKANSTOKMIK*STKBKY.HSB_ORT_GIREN_BFIYAT) AS HSB_TOPSATISMALIYETI, "_s
          u"SUM(STKBKY.HSB_CIKANSTOKTUTAR_KDVSIZ-STKBKY.HSB_CIKANSTOKMIK*STKBKY.HSB_ORT_GIREN_BFIYAT) "_s
          u"AS HSB_SATISKARZARAR"_s;
    for (const QString& t : toplamlar) {
        ic += u", SUM(CALC_"_s + t + u") AS HSB_"_s + t;
        dis += u", SUM(STKBKY.HSB_"_s + t + u") AS HSB_"_s + t;
    }
    // The id is written into the text as a number, so this statement has no parameter to bind,
    // unlike fnk_StokBakiyeToplamSorgusu. The blank that ends the row condition separates it from
    // GROUP BY.
    ic += kBakiyeSatirSonu + u"FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE STOKID="_s + QString::number(vStokID)
        + u" AND "_s + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::ParaBirimi, {}) + u"GROUP BY PARABIRIMID"_s;
    return dis + kBakiyeSatirSonu + u"FROM ("_s + ic + u") AS STKBKY"_s + kBakiyeSatirSonu
        + u"GROUP BY STKBKY.PARABIRIMID ORDER BY STKBKY.PARABIRIMID"_s;
}
