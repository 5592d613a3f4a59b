// The accrual view's rules: see GGTahakkukKurallari.h.
#include "gelirgider/GGTahakkukKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "gelirgider/GGKartKurallari.h"
#include "platform/db/Dataset.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

// A last argument of 1 marks the columns that fnk_GGTahakkukSorgusu selects itself under the same
// alias; the others reach the statement through the select list generated from these declarations.
// A new month's sum therefore needs both its declaration here and its expression there.
void fnk_GGTahakkukAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    for (const char16_t* ad : { u"HSB_BuAyTahakkuk", u"HSB_TopBorc", u"HSB_TopAlacak", u"HSB_TopMiktar" })
        alanEkle(r, QString::fromUtf16(ad), T::Float, 0, 1);
    alanEkle(r, u"HSB_GrupAdi"_s, T::String, 100, 1);
    alanEkle(r, u"STOKID"_s, T::AutoInc);
    alanEkle(r, u"STOKKODUTXT"_s, T::String, 100);
    alanEkle(r, u"BARKOD"_s, T::String, 100);
    alanEkle(r, u"STOKADI"_s, T::String, 255);
    alanEkle(r, u"STOKBIRIM"_s, T::String, 50);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"STOKTURKODU"_s, T::Integer);
    alanEkle(r, u"ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"ALISFIYAT1"_s, T::Float);
    alanEkle(r, u"SATISFIYAT1"_s, T::Float);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"KDVORAN"_s, T::Float);
    alanEkle(r, u"ESKISTOK"_s, T::Boolean);
    alanEkle(r, u"GRUP_ID1"_s, T::Integer);
    alanEkle(r, u"GRUPADI1"_s, T::String, 100);
    alanEkle(r, u"DEFAULT_ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"GG_HERAYYAPILIR"_s, T::Boolean);
    alanEkle(r, u"GG_TAHAKKUKGUNU"_s, T::Integer);
    alanEkle(r, u"GG_ODEMEGUNU"_s, T::Integer);
    alanEkle(r, u"GG_TUTAR"_s, T::Float);
    alanEkle(r, u"STOKBIRIMKODU"_s, T::String, 50);
    for (const char16_t* ad : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 50);
    alanEkle(r, u"BAGLICARIID"_s, T::Integer);
    alanEkle(r, u"BAGLICARIUNVAN"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    // No SQL column stands behind this one; onCalcFields below fills it from the two sums of the
    // row.
    alanEkle(r, u"HSB_KalanTutar"_s, T::Float, 0, 0, db::FieldKind::Calculated);
    // An expense card with 500 in HSB_TopAlacak and 200 in HSB_TopBorc leaves 300; an income card
    // subtracts the other way round. A month paid beyond its booking gives a negative value.
    r.onCalcFields = [](db::RowSet& s) {
        const auto f = [&s](const QString& ad) { return s.fieldByName(ad)->asFloat(); };
        // What of the month's booking is not paid yet, by the card's side.
        const double kalan = s.fieldByName(u"DEFAULT_ISLEMKODU"_s)->asInteger() != 0
            ? f(u"HSB_TopAlacak"_s) - f(u"HSB_TopBorc"_s)
            : f(u"HSB_TopBorc"_s) - f(u"HSB_TopAlacak"_s);
        s.fieldByName(u"HSB_KalanTutar"_s)->setValue(kalan);
    };
}

// The placeholders are positional, so params must follow the order in which the question marks
// stand in the text: the group type in the select list, then the side, then the optional group.
TSorgu fnk_GGTahakkukSorgusu(const QString& kolonListesi, const TGGTahakkukArama& a)
{
    const QString p = AktifTabloOnEki;
    const QDate ilk(a.yil, a.ay, 1);
    // The last day is the next month's first less one day, which also fits leap years: 2024-02-01
    // gives 2024-03-01 and then 2024-02-29.
    const QString ay = veriseti::gunAraligi(u"tblAY.TARIH"_s, ilk, ilk.addMonths(1).addDays(-1));
    // The card's live rows of the month, whatever their kind.
    const auto toplam = [&](const QString& kolon) {
        // COALESCE turns the sum of a card without rows into 0, so the "=0" test below finds it; a
        // null would fail that test.
        return u"(Select COALESCE(Sum(tblAY."_s + kolon + u"),0) From "_s + p
            + u"CARIHAREKET tblAY Where tblAY.STOKID=tblMAIN.STOKID and tblAY.SILINDI<>True and "_s + ay + u")"_s;
    };
    // An expense is booked in ALACAK and an income in BORC, so this equals one of the two totals
    // selected below.
    const QString buAy = toplam(a.islemKodu != 0 ? u"ALACAK"_s : u"BORC"_s);
    TSorgu q;
    q.sql = u" Select "_s + kCrLf + buAy + u" as HSB_BuAyTahakkuk, "_s + kCrLf + u"(Select GRUPADI From "_s + p
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 and tblGruplar.GRUP_TURKODU=?) as HSB_GrupAdi, "_s
        + kCrLf + toplam(u"BORC"_s) + u" As HSB_TopBorc, "_s + kCrLf + toplam(u"ALACAK"_s) + u" As HSB_TopAlacak, "_s
        + kCrLf + toplam(u"MIKTAR"_s) + u" As HSB_TopMiktar, "_s + kCrLf + kolonListesi + kCrLf + u" From "_s + p
        + u"StokKart tblMAIN "_s + kCrLf
        + u"where (tblMAIN.SILINDI=False and tblMAIN.STOKTURKODU=5) and tblMAIN.DEFAULT_ISLEMKODU=? "_s;
    q.params << fnk_GGGrupTuru(a.islemKodu) << (a.islemKodu != 0 ? 1 : 0);
    if (a.grupId != 0) {
        q.sql += u"and tblMAIN.GRUP_ID1=? "_s;
        q.params << a.grupId;
    }
    // The whole subquery is repeated because a WHERE clause cannot use a select alias. It adds no
    // placeholder, so params stay as they are. A card whose bookings cancel out to 0 is listed as
    // well.
    if (a.islemYapilmayanlar)
        q.sql += u"and "_s + buAy + u"=0 "_s;
    // STOKID settles the order of cards with the same name.
    q.sql += kCrLf + u"ORDER BY tblMAIN.STOKADI, tblMAIN.STOKID"_s;
    return q;
}

bool fnk_GGTahakkukAc(db::Dataset& d, const TGGTahakkukArama& a)
{
    return veriseti::ac(d, fnk_GGTahakkukSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}
