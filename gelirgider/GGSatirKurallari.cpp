// The rules of an income or expense row: see GGSatirKurallari.h.
#include "gelirgider/GGSatirKurallari.h"

#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaTuruListe.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokHarHesap.h"
#include "core/ui/FonkU.h"
#include "gelirgider/GGOdenen.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;
using veriseti::alanlar;
using veriseti::kCrLf;

QString tablo()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

int tamsayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

double sayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asFloat();
}

void yaz(db::RowSet& r, const QString& alan, const QVariant& v)
{
    db::Field* f = r.fieldByName(alan);
    if (f->value() != v)
        f->setValue(v);
}

QDateTime bugun()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// The live box or bank account id of the kind: its name, empty when there is none.
QString kasaAdi(int kasaBankaId, int tur)
{
    if (kasaBankaId <= 0)
        return {};
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT KASABANKAADI FROM "_s + AktifTabloOnEki
            + u"KASABANKATANIM WHERE KASABANKAID=? AND KASABANKATURU=? AND SILINDI<>True"_s,
        { kasaBankaId, tur });
    return r.ok && !r.isEmpty() ? r.value(0, u"KASABANKAADI"_s).toString() : QString();
}

bool kasaVar(int tur)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT COUNT(*) AS ADET FROM "_s + AktifTabloOnEki
            + u"KASABANKATANIM WHERE KASABANKAID>0 AND KASABANKATURU=? AND SILINDI<>True"_s,
        { tur });
    return r.ok && !r.isEmpty() && r.value(0, u"ADET"_s).toInt() > 0;
}

// The row's cash account as the checks see it; a payment row (`zorunlu`) cannot go without one.
TGGKontrol kasaKontrol(const db::RowSet& har, bool zorunlu)
{
    const int kod = tamsayi(har, u"ODEMEKODU"_s);
    if (kod == odeme::Yok && !zorunlu)
        return {};
    // Through a box of an area the user's rights close: refused as that area's screens are.
    if (const QString yetki = fnk_OdemeSekliYetkiHatasi(kod); !yetki.isEmpty())
        return { TGGAlan::KasaBanka, yetki };
    if (kod != odeme::Yok && !kasaAdi(tamsayi(har, u"KASABANKAID"_s), kod).isEmpty())
        return {};
    if (!kasaVar(kbtKasa) && !kasaVar(kbtBanka))
        return { TGGAlan::KasaBanka, fnk_GGKasaYokMesaji() };
    return { TGGAlan::KasaBanka, u"Kasa/Banka Seçilmemiş"_s };
}

// The before-save step of both forms. False when something it needs could not be read.
bool kaydetOncesi(db::RowSet& har, bool odemeFormu)
{
    // The account of the card as it is now: a change of the link reaches the row at this save.
    const QVariantMap kart = fnk_GGKart(tamsayi(har, u"STOKID"_s));
    yaz(har, u"CARIID"_s, kart.value(u"BAGLICARIID"_s, 0).toInt());
    // No linked account: an empty title, not a missing one.
    yaz(har, u"UNVAN"_s, kart.value(u"BAGLICARIUNVAN"_s).toString() + u""_s);

    const int kod = tamsayi(har, u"ODEMEKODU"_s);
    if (kod != odeme::Yok) {
        // The id and the name come from the one chosen account.
        const QString ad = kasaAdi(tamsayi(har, u"KASABANKAID"_s), kod);
        if (ad.isEmpty())
            return false;
        yaz(har, u"KASABANKAADI"_s, ad);
        yaz(har, u"VADETARIHI"_s, QVariant());
    } else {
        yaz(har, u"KASABANKAADI"_s, QString());
        yaz(har, u"KASABANKAID"_s, 0);
    }

    if (odemeFormu) {
        if (kod != odeme::Yok) {
            yaz(har, u"MIKTAR"_s, 0.0);
            yaz(har, u"BFIYAT"_s, 0.0);
        } else {
            yaz(har, u"MIKTAR"_s, 1.0);
            yaz(har, u"BFIYAT"_s, fnk_Kurus(sayi(har, u"TUTAR"_s)));
        }
        yaz(har, u"TUTAR"_s, fnk_Kurus(sayi(har, u"TUTAR"_s)));
    } else if (kod != odeme::Yok) {
        // Paid at once: the amount is what moved through the cash account, its VAT inside it.
        yaz(har, u"MIKTAR"_s, 0.0);
        yaz(har, u"KDVDAHIL"_s, true);
        yaz(har, u"KDVTUTAR"_s, fnk_GGKdvTutari(har));
        yaz(har, u"TUTAR"_s, fnk_Kurus(sayi(har, u"BFIYAT"_s)));
    } else {
        yaz(har, u"MIKTAR"_s, 1.0);
        if (har.fieldByName(u"KDVDAHIL"_s)->isNull())
            yaz(har, u"KDVDAHIL"_s, true);
        yaz(har, u"KDVTUTAR"_s, fnk_GGKdvTutari(har));
        yaz(har, u"TUTAR"_s, fnk_GGTutari(har));
    }

    const double tutar = sayi(har, u"TUTAR"_s);
    const double miktar = sayi(har, u"MIKTAR"_s);
    const bool alacak = tamsayi(har, u"ISLEMKODU"_s) != hareket::islem::Borc;
    yaz(har, u"BORC"_s, alacak ? 0.0 : tutar);
    yaz(har, u"ALACAK"_s, alacak ? tutar : 0.0);
    yaz(har, u"CALC_GIRENSTOKMIK"_s, alacak ? miktar : 0.0);
    yaz(har, u"CALC_CIKANSTOKMIK"_s, alacak ? 0.0 : miktar);
    yaz(har, u"CALC_GIRENSTOKTUTAR"_s, alacak ? tutar : 0.0);
    yaz(har, u"CALC_CIKANSTOKTUTAR"_s, alacak ? 0.0 : tutar);

    fnk_GGEvrakNoVer(har, odemeFormu);
    return true;
}

// Appends a kind-8 row dated today with its amounts 0.
void yeniSatir(db::Dataset& har)
{
    har.cancel();
    har.append();
    yaz(har, u"HAREKETTURKODU"_s, hareket::tur::GelirGider);
    yaz(har, u"TARIH"_s, bugun());
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        yaz(har, QString::fromUtf16(ad), 0.0);
}

// The entry girisId and its live payments onto the account cariId: the entry and what was paid
// of it always show on the same account.
bool grubuHesabaTasi(int girisId, int cariId, const QString& unvan)
{
    if (girisId <= 0)
        return true;
    return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + tablo() + u" SET CARIID=?, UNVAN=? WHERE SILINDI<>True"_s
            + u" AND HAREKETTURKODU=8 AND (CARIHAREKETID=? OR ODEMEYAPILANHAREKETID=?)"_s
            + u" AND (CARIID<>? OR UNVAN IS NULL OR UNVAN<>?)"_s,
        { cariId, unvan, girisId, girisId, cariId, unvan })
        .ok;
}

int kaydet(db::Dataset& har, bool odemeFormu)
{
    if (!fnk_GGSatirVar(har))
        return 0;
    if (har.state() == State::Browse)
        har.edit();
    int id = 0;
    const bool tamam = fnk_SatiriAdimlarlaKaydet(
        har, [&] { return kaydetOncesi(har, odemeFormu); },
        [&] {
            id = tamsayi(har, u"CARIHAREKETID"_s);
            const int giris = odemeFormu ? tamsayi(har, u"ODEMEYAPILANHAREKETID"_s) : id;
            return grubuHesabaTasi(giris, tamsayi(har, u"CARIID"_s), har.fieldByName(u"UNVAN"_s)->asString());
        },
        u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    return tamam ? id : 0;
}

} // namespace

// ---- the row query

void fnk_GGSatirAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    alanlar(har, T::Integer, 0, { u"ODEMEYAPILANHAREKETID" });
    har.addField(u"CARIHAREKETID"_s, T::AutoInc);
    alanlar(har, T::Integer, 0, { u"CARIID", u"ISLEMKODU", u"HAREKETTURKODU" });
    alanlar(har, T::String, 70, { u"EVRAKNO" });
    alanlar(har, T::DateTime, 0, { u"TARIH" });
    alanlar(har, T::String, 225, { u"ACIKLAMA" });
    alanlar(har, T::Integer, 0, { u"STOKID" });
    alanlar(har, T::String, 100, { u"STOKKODUTXT", u"BARKOD" });
    alanlar(har, T::String, 255, { u"STOKADI" });
    alanlar(har, T::Float, 0, { u"MIKTAR" });
    alanlar(har, T::String, 50, { u"STOKBIRIM" });
    alanlar(har, T::String, 30, { u"STOKBIRIMKODU" });
    alanlar(har, T::Float, 0, { u"BFIYAT" });
    alanlar(har, T::Integer, 0, { u"ODEMEKODU" });
    alanlar(har, T::DateTime, 0, { u"ODEMETARIHI" });
    alanlar(har, T::Integer, 0, { u"KASABANKAID" });
    alanlar(har, T::String, 70, { u"KASABANKAADI" });
    alanlar(har, T::DateTime, 0, { u"VADETARIHI" });
    alanlar(har, T::Boolean, 0, { u"VADEUYARIVER" });
    alanlar(har, T::Integer, 0, { u"GUNONCEUYAR" });
    alanlar(har, T::String, 50, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(har, T::Float, 0, { u"BORC", u"ALACAK", u"TUTAR" });
    alanlar(har, T::String, 225, { u"UNVAN" });
    alanlar(har, T::Float, 0,
        { u"CALC_GIRENSTOKMIK", u"CALC_CIKANSTOKMIK", u"CALC_GIRENSTOKTUTAR", u"CALC_CIKANSTOKTUTAR" });
    alanlar(har, T::String, 20, { u"PARABIRIMID" });
    alanlar(har, T::Boolean, 0, { u"KDVDAHIL" });
    alanlar(har, T::Float, 0, { u"KDVORAN", u"KDVTUTAR" });
    // Computed by the query: out of the column list, so the row's post never writes it.
    veriseti::alanEkle(har, u"HSB_GGOdenenTutar"_s, T::Float, 0, 1);
}

bool fnk_GGSatirAc(db::Dataset& har, int cariHareketId)
{
    har.setBaseTable(tablo());
    return veriseti::ac(har,
        { u"Select TOP 1 "_s + fnk_GGOdenenTutarSQL(tablo()) + u" as HSB_GGOdenenTutar,"_s
                + fnk_SQLAlanListesi(har, QString()) + u" From "_s + tablo() + u" "_s + kCrLf
                + u"Where SILINDI<>True and CARIHAREKETID=?"_s,
            { cariHareketId } });
}

bool fnk_GGSatirVar(const db::RowSet& har)
{
    return har.active() && (!har.isEmpty() || har.state() == State::Insert);
}

double fnk_GGKalanOdeme(const db::RowSet& har)
{
    if (!fnk_GGSatirVar(har))
        return 0;
    return fnk_Kurus(fnk_Kurus(sayi(har, u"TUTAR"_s)) - fnk_Kurus(sayi(har, u"HSB_GGOdenenTutar"_s)));
}

namespace {

// The entry as a stock line of one unit: the same VAT inside or on top of the amount.
StokHarSonuc satirHesabi(const db::RowSet& har)
{
    StokHarGirdi g;
    g.bFiyat = sayi(har, u"BFIYAT"_s);
    g.kdvOran = sayi(har, u"KDVORAN"_s);
    // A paid-at-once row and an entry without the flag hold the VAT inside the amount.
    const db::Field* dahil = har.fieldByName(u"KDVDAHIL"_s);
    g.kdvDahil = tamsayi(har, u"ODEMEKODU"_s) != odeme::Yok || dahil->isNull() || dahil->asBoolean();
    g.miktar = 1;
    g.islemKodu = tamsayi(har, u"ISLEMKODU"_s);
    return fnk_StokHarHesapla(g);
}

} // namespace

double fnk_GGKdvTutari(const db::RowSet& har)
{
    if (!fnk_GGSatirVar(har))
        return 0;
    return fnk_Kurus(satirHesabi(har).kdvTutar);
}

double fnk_GGTutari(const db::RowSet& har)
{
    if (!fnk_GGSatirVar(har))
        return 0;
    return fnk_Kurus(satirHesabi(har).tutar);
}

double fnk_GGGirisKalani(const db::RowSet& har)
{
    if (!fnk_GGSatirVar(har))
        return 0;
    return fnk_Kurus(fnk_GGTutari(har) - fnk_Kurus(sayi(har, u"HSB_GGOdenenTutar"_s)));
}

void fnk_GGOdemeListesiAlanlariKur(db::RowSet& liste)
{
    using T = db::FieldType;
    alanlar(liste, T::Integer, 0, { u"CARIHAREKETID" });
    alanlar(liste, T::DateTime, 0, { u"TARIH", u"ODEMETARIHI" });
    alanlar(liste, T::String, 225, { u"ACIKLAMA" });
    alanlar(liste, T::Float, 0, { u"TUTAR" });
    alanlar(liste, T::String, 20, { u"PARABIRIMID" });
    alanlar(liste, T::String, 70, { u"KASABANKAADI" });
}

bool fnk_GGOdemeListesiAc(db::Dataset& liste, int girisId)
{
    return veriseti::ac(liste,
        { u"Select  "_s + fnk_SQLAlanListesi(liste, QString()) + u" From "_s + tablo() + u" "_s + kCrLf
                + u"Where SILINDI=False and OdemeYAPILANHareketID<>0 and OdemeYAPILANHareketID=? "_s + kCrLf
                + u"ORDER BY TARIH, CARIHAREKETID"_s,
            { girisId } });
}

// ---- the card

QVariantMap fnk_GGKart(int stokId)
{
    if (stokId <= 0)
        return {};
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"Select  TOP 1 STOKID, STOKKODUTXT, STOKADI, BARKOD, DEFAULT_ISLEMKODU, "
                                             "BAGLICARIID, BAGLICARIUNVAN, GG_TUTAR From "_s
            + AktifTabloOnEki + u"StokKart WHERE StokID=?"_s,
        { stokId });
    if (!r.ok || r.isEmpty())
        return {};
    QVariantMap k;
    for (const QString& ad : r.columns)
        k.insert(db::asciiUpper(ad), r.value(0, ad));
    return k;
}

// ---- a new row and choosing the card

void fnk_GGYeniGiris(db::Dataset& har, int islemKodu, int odemeKodu)
{
    if (!har.active())
        return;
    yeniSatir(har);
    yaz(har, u"CARIID"_s, 0);
    yaz(har, u"UNVAN"_s, QString());
    yaz(har, u"MIKTAR"_s, 1.0);
    yaz(har, u"BFIYAT"_s, 0.0);
    for (const char16_t* ad : { u"KDVORAN", u"KDVTUTAR" })
        yaz(har, QString::fromUtf16(ad), 0.0);
    yaz(har, u"KDVDAHIL"_s, true);
    yaz(har, u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
    // Paid at once, the row is the money's own side: out for an expense, in for an income.
    const int taraf = odemeKodu == odeme::Yok ? islemKodu
        : islemKodu != 0                      ? hareket::islem::Borc
                                              : hareket::islem::Alacak;
    yaz(har, u"ISLEMKODU"_s, taraf);
    yaz(har, u"ODEMEKODU"_s, odemeKodu);
    if (odemeKodu != odeme::Yok)
        yaz(har, u"ODEMETARIHI"_s, bugun());
}

void fnk_GGKartUygula(db::RowSet& har, const QVariantMap& kart)
{
    if (!fnk_GGSatirVar(har) || kart.value(u"STOKID"_s).toInt() <= 0)
        return;
    veriseti::duzenle(har);
    if (tamsayi(har, u"ODEMEKODU"_s) == odeme::Yok)
        yaz(har, u"ISLEMKODU"_s, kart.value(u"DEFAULT_ISLEMKODU"_s).toInt() != 0 ? 1 : 0);
    yaz(har, u"STOKID"_s, kart.value(u"STOKID"_s).toInt());
    yaz(har, u"STOKADI"_s, kart.value(u"STOKADI"_s).toString());
    yaz(har, u"STOKKODUTXT"_s, kart.value(u"STOKKODUTXT"_s).toString());
    yaz(har, u"BARKOD"_s, kart.value(u"BARKOD"_s).toString());
    yaz(har, u"ACIKLAMA"_s, kart.value(u"STOKADI"_s).toString());
    yaz(har, u"CARIID"_s, kart.value(u"BAGLICARIID"_s).toInt());
    yaz(har, u"UNVAN"_s, kart.value(u"BAGLICARIUNVAN"_s).toString());
    // The amount box is BFIYAT: a card's fixed monthly amount is what the user would type.
    const double sabit = fnk_Kurus(kart.value(u"GG_TUTAR"_s).toDouble());
    if (sabit != 0) {
        yaz(har, u"BFIYAT"_s, sabit);
        yaz(har, u"TUTAR"_s, sabit);
    }
}

void fnk_GGYeniOdeme(db::Dataset& har, const db::RowSet& giris, int islemKodu, int odemeKodu)
{
    if (!har.active() || !giris.active() || giris.isEmpty())
        return;
    yeniSatir(har);
    // A payment always moves money: without a kind it goes through a cash box.
    yaz(har, u"ISLEMKODU"_s, islemKodu != 0 ? hareket::islem::Borc : hareket::islem::Alacak);
    yaz(har, u"ODEMEKODU"_s, odemeKodu == odeme::Banka ? odeme::Banka : odeme::Kasa);
    yaz(har, u"ODEMEYAPILANHAREKETID"_s, tamsayi(giris, u"CARIHAREKETID"_s));
    for (const char16_t* ad : { u"STOKID", u"CARIID" })
        yaz(har, QString::fromUtf16(ad), tamsayi(giris, QString::fromUtf16(ad)));
    for (const char16_t* ad : { u"STOKADI", u"STOKKODUTXT", u"BARKOD", u"PARABIRIMID", u"UNVAN" })
        yaz(har, QString::fromUtf16(ad), giris.fieldByName(QString::fromUtf16(ad))->asString());
    yaz(har, u"ACIKLAMA"_s, giris.fieldByName(u"STOKADI"_s)->asString() + u" ÖDEME"_s);
    yaz(har, u"TUTAR"_s, fnk_GGKalanOdeme(giris));
    yaz(har, u"ODEMETARIHI"_s, bugun());
}

// ---- payment kind and cash accounts

void fnk_GGKasaListesiAlanlariKur(db::RowSet& liste)
{
    fnk_KasaTuruListeAlanlariKur(liste);
}

bool fnk_GGKasaListesiAc(db::Dataset& liste, int tur, const QString& paraBirimi)
{
    TKasaTuruListe s;
    s.tur = tur;
    s.paraBirimi = paraBirimi.isEmpty() ? ProgramInfo.paraBirimInfo.ParaBirimID : paraBirimi;
    // A kind whose area the user's rights close lists no account (nor its balance).
    if (!fnk_OdemeSekliAcik(tur))
        s.ekKosul = u"and 1=0"_s;
    return veriseti::ac(liste, fnk_KasaTuruListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), s));
}

TGGOdemeSekli fnk_GGOdemeSekliBelirle(int istenen)
{
    const int kod = istenen == odeme::Banka ? odeme::Banka : odeme::Kasa;
    const int diger = kod == odeme::Kasa ? odeme::Banka : odeme::Kasa;
    // Only a kind whose area the user's rights open is taken.
    if (!fnk_OdemeSekliAcik(kod) && !fnk_OdemeSekliAcik(diger))
        return { odeme::Yok, fnk_OdemeSekliYetkiHatasi(kod) };
    if (fnk_OdemeSekliAcik(kod) && kasaVar(kod))
        return { kod, {} };
    if (fnk_OdemeSekliAcik(diger) && kasaVar(diger))
        return { diger, {} };
    return { odeme::Yok, fnk_GGKasaYokMesaji() };
}

QString fnk_GGKasaYokMesaji()
{
    return u"Tanımlı bir kasa veya banka hesabı yok. Ödeme kaydedilemez; önce bir kasa veya banka hesabı "
           "tanımlayın."_s;
}

std::pair<QString, QString> fnk_GGOdemeTarafYazilari(int odemeKodu)
{
    if (odemeKodu == odeme::Banka)
        return { u"GİDER ÖDEMESİ"_s, u"GELİR TAHSİLATI"_s };
    return { u"GİDER ÖDEMESİ "_s, u"GELİR TAHSİLATI"_s };
}

QString fnk_GGOdemeSekliYazisi(int odemeKodu)
{
    return odemeKodu == odeme::Banka ? u"BANKA İŞLEMİ"_s : u"KASA İŞLEMİ"_s;
}

// ---- the document number

QString fnk_GGEvrakSayaci(const db::RowSet& har, bool odemeFormu)
{
    const bool alacak = tamsayi(har, u"ISLEMKODU"_s) != hareket::islem::Borc;
    if (odemeFormu)
        return alacak ? u"GelirOdemeEvrakNo"_s : u"GiderOdemeEvrakNo"_s;
    return alacak ? u"GiderEvrakNo"_s : u"GelirEvrakNo"_s;
}

bool fnk_GGEvrakNoVer(db::RowSet& har, bool odemeFormu)
{
    if (!fnk_GGSatirVar(har) || !har.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return false;
    veriseti::duzenle(har);
    har.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(fnk_GGEvrakSayaci(har, odemeFormu), true));
    return true;
}

// ---- checks and saving

namespace {

// The stored currency and card of the saved entry `id` and whether it has live payments.
struct TGirisKaydi {
    bool odemeVar = false;
    QString paraBirimi;
    int stokId = 0;
};
TGirisKaydi girisKaydi(int id)
{
    if (id <= 0)
        return {};
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT G.PARABIRIMID, G.STOKID, (SELECT COUNT(*) FROM "_s + tablo()
            + u" O WHERE O.ODEMEYAPILANHAREKETID=G.CARIHAREKETID AND O.SILINDI<>True) AS ODEMESAYISI FROM "_s
            + tablo() + u" G WHERE G.CARIHAREKETID=?"_s,
        { id });
    if (!r.ok || r.isEmpty())
        return {};
    return { r.value(0, u"ODEMESAYISI"_s).toInt() > 0, r.value(0, u"PARABIRIMID"_s).toString(),
        r.value(0, u"STOKID"_s).toInt() };
}

QString kilitMesaji()
{
    return u"Bu işlemin ödemeleri var: ödemeler işlemin para birimi ve kartıyla yapıldığı için bunlar "
           "değiştirilemez. Önce ödemeleri silin."_s;
}

// The checks of both forms in their order; the payment form's adds the amount and always wants
// a cash account.
TGGKontrol kontrol(const db::RowSet& har, bool odemeFormu)
{
    if (!fnk_GGSatirVar(har) || tamsayi(har, u"STOKID"_s) == 0)
        return { TGGAlan::Kart, u"Lütfen Bir Gelir Gider Seçin"_s };
    if (tamsayi(har, u"ODEMEKODU"_s) != odeme::Yok && har.fieldByName(u"ODEMETARIHI"_s)->isNull())
        return { TGGAlan::OdemeTarihi, u"HATA: Odeme Tarihi Girilmemiş."_s };
    if (!odemeFormu && har.state() != State::Insert) {
        const TGirisKaydi g = girisKaydi(tamsayi(har, u"CARIHAREKETID"_s));
        if (g.odemeVar && har.fieldByName(u"PARABIRIMID"_s)->asString() != g.paraBirimi)
            return { TGGAlan::ParaBirimi, kilitMesaji() };
        if (g.odemeVar && tamsayi(har, u"STOKID"_s) != g.stokId)
            return { TGGAlan::Kart, kilitMesaji() };
    }
    if (odemeFormu && fnk_Kurus(sayi(har, u"TUTAR"_s)) == 0)
        return { TGGAlan::Tutar, u"Gider tutarı Sıfır Olamaz"_s };
    return kasaKontrol(har, odemeFormu);
}

} // namespace

QString fnk_GGGirisKilidi(const db::RowSet& har)
{
    if (!fnk_GGSatirVar(har) || har.state() == State::Insert)
        return {};
    return girisKaydi(tamsayi(har, u"CARIHAREKETID"_s)).odemeVar ? kilitMesaji() : QString();
}

TGGKontrol fnk_GGGirisKontrol(const db::RowSet& har)
{
    return kontrol(har, false);
}

TGGKontrol fnk_GGOdemeKontrol(const db::RowSet& har)
{
    return kontrol(har, true);
}

int fnk_GGGirisKaydet(db::Dataset& har)
{
    return kaydet(har, false);
}

int fnk_GGOdemeKaydet(db::Dataset& har)
{
    return kaydet(har, true);
}
