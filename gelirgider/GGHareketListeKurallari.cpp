// The entries list's rules: see GGHareketListeKurallari.h.
#include "gelirgider/GGHareketListeKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "gelirgider/GGOdenen.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

// Both ends are worked out from the first of the month, so month lengths do not matter. For a day
// in mid March the end is 1 April less one day, 31 March, and the start is 1 September, 30 months
// before 1 March.
TTarihAraligi fnk_GGHareketTarihAraligi(const QDate& bugun)
{
    const QDate ayBasi(bugun.year(), bugun.month(), 1);
    return { false, ayBasi.addMonths(-30), ayBasi.addMonths(1).addDays(-1) };
}

void fnk_GGHareketAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"HSB_GGOdenenTutar"_s, T::Float, 0, 1);
    alanEkle(r, u"ODEMEYAPILANHAREKETID"_s, T::Integer);
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    alanEkle(r, u"CARIID"_s, T::Integer);
    alanEkle(r, u"ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"HAREKETTURKODU"_s, T::Integer);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanEkle(r, u"STOKKODUTXT"_s, T::String, 100);
    alanEkle(r, u"BARKOD"_s, T::String, 100);
    alanEkle(r, u"STOKADI"_s, T::String, 255);
    alanEkle(r, u"MIKTAR"_s, T::Float);
    alanEkle(r, u"STOKBIRIM"_s, T::String, 50);
    alanEkle(r, u"STOKBIRIMKODU"_s, T::String, 30);
    alanEkle(r, u"BFIYAT"_s, T::Float);
    alanEkle(r, u"ODEMEKODU"_s, T::Integer);
    alanEkle(r, u"ODEMETARIHI"_s, T::DateTime);
    alanEkle(r, u"KASABANKAID"_s, T::Integer);
    alanEkle(r, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(r, u"VADETARIHI"_s, T::DateTime);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"GUNONCEUYAR"_s, T::Integer);
    for (const char16_t* ad : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(r, QString::fromUtf16(ad), T::String, 50);
    alanEkle(r, u"BORC"_s, T::Float);
    alanEkle(r, u"ALACAK"_s, T::Float);
    alanEkle(r, u"TUTAR"_s, T::Float);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    for (const char16_t* ad :
        { u"CALC_GIRENSTOKMIK", u"CALC_CIKANSTOKMIK", u"CALC_GIRENSTOKTUTAR", u"CALC_CIKANSTOKTUTAR" })
        alanEkle(r, QString::fromUtf16(ad), T::Float);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"KDVDAHIL"_s, T::Boolean);
    alanEkle(r, u"KDVORAN"_s, T::Float);
    alanEkle(r, u"KDVTUTAR"_s, T::Float);
    alanEkle(r, u"HSB_Durum"_s, T::String, 20, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSB_IslemTuru"_s, T::String, 20, 0, db::FieldKind::Calculated);
    // Captures nothing and works on the set it is handed. Both texts are derived from the row's
    // codes and amounts.
    r.onCalcFields = [](db::RowSet& s) {
        const auto f = [&s](const QString& ad) { return s.fieldByName(ad); };
        const int islemKodu = f(u"ISLEMKODU"_s)->asInteger();
        const int odemeKodu = f(u"ODEMEKODU"_s)->asInteger();
        f(u"HSB_Durum"_s)
            ->setValue(fnk_GGSatirDurumu(odemeKodu, f(u"TUTAR"_s)->asFloat(), f(u"HSB_GGOdenenTutar"_s)->asFloat()));
        f(u"HSB_IslemTuru"_s)->setValue(fnk_GGIslemTuruMetni(islemKodu, odemeKodu));
    };
}

// The inner select cuts off the newest rows by date, with the id deciding between rows of the same
// date, so the cut is unambiguous. A count below 1 is raised to 1.
TSorgu fnk_GGHareketSorgusu(const QString& kolonListesi, const TGGHareketArama& a)
{
    TSorgu q;
    // Used both as the displayed column and in the unpaid filter, so the two cannot disagree. With
    // TUTAR 100, a paid 99.99 lies below 99.995 and the entry is listed; a paid 100 is not.
    const QString odenen = fnk_GGOdenenTutarSQL(u"tblMAIN"_s);
    // The side's entries and the payments of that side's entries, which carry the other side.
    QString kosul = u"Where tblMAIN.SILINDI<>True and tblMAIN.HAREKETTURKODU=8 "_s
        + u" and (tblMAIN.ISLEMKODU=? and tblMAIN.ODEMEKODU=0 OR tblMAIN.ISLEMKODU=? and tblMAIN.ODEMEKODU<>0) "_s;
    // The order must match the two question marks above. Side 1 gives 1, 0: entries with ISLEMKODU
    // 1 and payments with 0. Side 0 gives 0, 1.
    q.params << (a.islemKodu != 0 ? 1 : 0) << (a.islemKodu != 0 ? 0 : 1);
    if (a.tarih.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s;
    // This empties the payment half of the side condition. The unpaid filter below does the same,
    // even when payments are asked for.
    if (!a.odemelerDahil)
        kosul += u" and tblMAIN.ODEMEKODU=0 "_s;
    // Paid in full is decided in kuruş: below the amount by half a kuruş or more is still open.
    if (a.odenmemisler)
        kosul += u" and (tblMAIN.ODEMEKODU=0 and "_s + odenen + u" < tblMAIN.TUTAR - 0.005) "_s;
    // The newest n, then turned round so that the list reads oldest first.
    q.sql = u"Select * From (Select TOP "_s + QString::number(qMax(1, a.sonucSayisi)) + u" "_s + kCrLf + odenen
        + u" as HSB_GGOdenenTutar, "_s + kolonListesi + kCrLf + u" From "_s + AktifTabloOnEki
        + u"CARIHAREKET tblMAIN "_s + kCrLf + kosul + kCrLf
        + u"ORDER BY tblMAIN.TARIH DESC, tblMAIN.CARIHAREKETID DESC) tblLISTE "_s + kCrLf
        + u"ORDER BY tblLISTE.TARIH ASC, tblLISTE.CARIHAREKETID ASC"_s;
    return q;
}

bool fnk_GGHareketAc(db::Dataset& d, const TGGHareketArama& a)
{
    // The select list is generated from the fields of `d`, so fnk_GGHareketAlanlariKur must have
    // run on it before.
    return veriseti::ac(d, fnk_GGHareketSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

QString fnk_GGHareketListeHatasi()
{
    return u"Hareket Kaydı Listelemede Sorun oluştu!"_s;
}

QString fnk_GGIslemTuruMetni(int islemKodu, int odemeKodu)
{
    if (odemeKodu == 0)
        return islemKodu != 0 ? u"GİDER"_s : u"GELİR "_s;
    // A payment carries the opposite code of its entry: money collected for an income (0) is
    // stored with 1, money paid for an expense (1) with 0.
    return islemKodu != 0 ? u"TAHSİLAT GELİR"_s : u"ÖDEME GİDER"_s;
}

QString fnk_GGSatirDurumu(int odemeKodu, double tutar, double odenen)
{
    return odemeKodu != 0 ? u"-"_s : fnk_GGOdemeDurumu(tutar, odenen);
}

TGGSatirRengi fnk_GGSatirRengi(int islemKodu, int odemeKodu)
{
    // Narrower than the test in fnk_GGSatirDurumu: a payment code other than 1 or 2 gets "-" there
    // but no colour here.
    if (odemeKodu != 1 && odemeKodu != 2)
        return TGGSatirRengi::Yok;
    return islemKodu != 0 ? TGGSatirRengi::Yesil : TGGSatirRengi::Kirmizi;
}

// ---- commands

namespace {

int tamsayi(const QVariantMap& satir, const QString& alan)
{
    // A missing field gives 0, so the callers' test for an id of 0 or less also catches an empty
    // map.
    return satir.value(alan).toInt();
}

// Live rows that point at the entry, whatever their currency.
int canliOdemeSayisi(int girisId)
{
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT COUNT(*) AS ADET FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE ODEMEYAPILANHAREKETID=? AND SILINDI<>True"_s,
        { girisId });
    // -1 marks a failed count and keeps it apart from 0, no payments. Callers compare with 0, so a
    // failed count blocks the deletion too.
    return s.ok && !s.isEmpty() ? s.value(0, u"ADET"_s).toInt() : -1;
}

} // namespace

bool fnk_GGOdemeYap(const QVariantMap& satir, int islemKodu)
{
    if (satir.isEmpty())
        return false;
    if (tamsayi(satir, u"ODEMEKODU"_s) != 0) {
        Dialogs::message(u"Ödeme Yapmak için bir Gelir/Gider Hareketi Seçin"_s);
        return false;
    }
    // Compared in kuruş, so binary remainders of the doubles do not decide. With 100.00 due, 99.99
    // paid goes straight to the form and 100.00 paid asks first; an entry of amount 0 asks as
    // well.
    if (fnk_Kurus(satir.value(u"TUTAR"_s).toDouble()) <= fnk_Kurus(satir.value(u"HSB_GGODENENTUTAR"_s).toDouble())
        && !onayVerildi(Dialogs::fnk_MesajKutusu(
            u"Ödemenin Tamamı Yapılmış Durumda. \rYinede Devam Etmek İstiyor musunuz?\r"_s, DlgType::Confirmation,
            { u"Evet"_s, u"Hayır"_s })))
        return false;
    GelirGiderGirisleri().fnk_GelGidOdemeEKLE(satir, islemKodu, 1, 0, 0);
    // True even if the payment form was closed without saving; the list is then merely read once
    // more.
    return true;
}

bool fnk_GGDuzelt(const QVariantMap& satir)
{
    const int id = tamsayi(satir, u"CARIHAREKETID"_s);
    if (id <= 0)
        return false;
    if (tamsayi(satir, u"ODEMEKODU"_s) != 0)
        GelirGiderGirisleri().fnk_GelGidOdemeDUZELT(id);
    else
        GelirGiderGirisleri().fnk_GelGidDUZELT(id);
    return true;
}

QString fnk_GGOdemeleriOnceSilMesaji()
{
    return u"Bu kayda bağlı ödeme/tahsilat kayıtları var.\rKaydı silmeden önce ödemelerini silmelisiniz."_s;
}

bool fnk_GGKayitSil(const QVariantMap& satir)
{
    const int id = tamsayi(satir, u"CARIHAREKETID"_s);
    if (id <= 0)
        return false;
    // Only an entry can have payments pointing at it, so a payment row skips both counts.
    const bool giris = tamsayi(satir, u"ODEMEKODU"_s) == 0;
    if (giris) {
        const int odemeler = canliOdemeSayisi(id);
        if (odemeler != 0) {
            if (odemeler > 0) // below 0 the error window has said why
                Dialogs::message(fnk_GGOdemeleriOnceSilMesaji());
            return false;
        }
    }
    // Asked before the transaction begins, so none stays open while the user thinks.
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(u"Bu işlem gelir gider hareketlerinizi olumsuz etkileyebilir.\r\r"_s
                + satir.value(u"STOKADI"_s).toString() + u"\r"_s + u" Kaydı Silmek İstediğinize Emin Misiniz?"_s
                + u"\r"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return false;
    // Carries the reason out of the lambda, whose false result alone does not tell a refusal from
    // a failed write. The messages wait until the transaction has ended.
    bool odemeVar = false;
    const bool tamam = fnk_TekIslemde([&] {
        // Asked again inside the transaction: a payment saved since the question keeps the entry.
        if (giris && canliOdemeSayisi(id) != 0) {
            odemeVar = true;
            return false;
        }
        // Only a negative result counts as failure; 0 passes as success.
        return fnk_HareketSilindiIsaretle(u"CARIHAREKETID=?"_s, { id }) >= 0;
    });
    if (odemeVar)
        Dialogs::message(fnk_GGOdemeleriOnceSilMesaji());
    else if (!tamam)
        Dialogs::error(u"Kayıt silinemedi, hiçbir değişiklik yapılmadı."_s);
    if (!tamam)
        return false;
    Dialogs::message(u"Kayıt Başarıyla Silindi!"_s);
    return true;
}

QVariantMap fnk_GGSatir(const db::RowSet& r)
{
    QVariantMap m;
    if (!r.active() || r.isEmpty())
        return m;
    // Names are stored in upper case, so HSB_GGOdenenTutar is found as HSB_GGODENENTUTAR, the key
    // fnk_GGOdemeYap reads. QString::toUpper ignores the system locale, so a Turkish setting does
    // not turn i into a dotted capital.
    for (const auto& f : r.fields())
        m.insert(f->fieldName().toUpper(), f->value());
    return m;
}
