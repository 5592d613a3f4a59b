// The salary row's rules: see MaasOdemeKurallari.h.
#include "personel/MaasOdemeKurallari.h"

#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;

int tamsayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

// The side alone decides between payment and accrual throughout these functions; the payment code
// is looked at afterwards, and just for payments.
bool odemeSatiri(const db::RowSet& har)
{
    return tamsayi(har, u"ISLEMKODU"_s) == hareket::islem::Borc;
}

// The three kinds that have an account list. odeme::Yok and unknown codes fail here, so such a row
// can't keep an account.
bool kasaTuru(int kod)
{
    return kod == odeme::Kasa || kod == odeme::Banka || kod == odeme::KrediKarti;
}

// Compares before writing, so a value that is already in the field doesn't reach setValue again.
// This lets the steps before a post run repeatedly over the same row.
void yaz(db::RowSet& har, const QString& alan, const QVariant& v)
{
    db::Field* f = har.fieldByName(alan);
    if (f->value() != v)
        f->setValue(v);
}

} // namespace

QString fnk_MaasBasligi(int islemKodu)
{
    return islemKodu != hareket::islem::Borc ? u"MAAŞ TAHAKKUK EKLE "_s : u"MAAŞ ÖDEMESİ EKLE "_s;
}

void fnk_MaasHareketAlanlariKur(db::RowSet& har)
{
    fnk_OdemeHareketAlanlariKur(har);
    veriseti::alanEkle(har, u"REF_NO"_s, db::FieldType::String, 100);
}

bool fnk_MaasHareketAc(db::Dataset& har, int hareketId, int cariId)
{
    return fnk_OdemeHareketAc(har, hareketId, cariId);
}

// The amount goes into TUTAR alone, while BORC and ALACAK start at 0; fnk_MaasKaydetOncesi puts it
// on its side at save time. A payment of 1500 therefore begins as TUTAR 1500, BORC 0, ALACAK 0.
void fnk_MaasYeniSatir(db::Dataset& har, const db::RowSet& kart, int islemKodu, double tutar, const QString& paraBirimi)
{
    if (!har.active())
        return;
    // A row still being typed is given up here, so a caller who wants to keep it must save it
    // first.
    har.cancel();
    har.append();
    const bool kartVar = kart.active() && !kart.isEmpty();
    const QDateTime simdi = QDateTime::currentDateTime();
    const bool odeme = islemKodu == hareket::islem::Borc;
    yaz(har, u"REF_NO"_s, fnk_RefNoUret());
    yaz(har, u"CARIID"_s, kartVar ? tamsayi(kart, u"CARIID"_s) : 0);
    yaz(har, u"UNVAN"_s, kartVar ? kart.fieldByName(u"UNVAN"_s)->asString() : QString());
    yaz(har, u"PARABIRIMID"_s, paraBirimi.isEmpty() ? ProgramInfo.paraBirimInfo.ParaBirimID : paraBirimi);
    // TARIH is the day at 00:00 and SAAT the full moment. Both come from one clock reading, so
    // they can't fall on different days around midnight.
    yaz(har, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    yaz(har, u"SAAT"_s, simdi);
    yaz(har, u"HAREKETTURKODU"_s, hareket::tur::Maas);
    // Stores one of the two known sides: any code other than Borc becomes Alacak.
    yaz(har, u"ISLEMKODU"_s, odeme ? hareket::islem::Borc : hareket::islem::Alacak);
    // On the first box kind the user's rights open (cash when they do).
    yaz(har, u"ODEMEKODU"_s, odeme ? fnk_IlkAcikOdemeSekli(odeme::Kasa) : odeme::Yok);
    yaz(har, u"KASABANKAID"_s, 0);
    yaz(har, u"BORC"_s, 0.0);
    yaz(har, u"ALACAK"_s, 0.0);
    yaz(har, u"TUTAR"_s, tutar);
}

bool fnk_MaasKasaListesiAc(db::Dataset& liste, const db::RowSet& har)
{
    const int kod = fnk_OdemeSatiriVar(har) && odemeSatiri(har) ? tamsayi(har, u"ODEMEKODU"_s) : odeme::Yok;
    if (!kasaTuru(kod)) {
        liste.close();
        // An accrual or a missing row needs no list, so closing it counts as success.
        return true;
    }
    return fnk_OdemeKasaListesiAc(liste, kod);
}

void fnk_MaasOdemeSekliSec(db::Dataset& har, db::Dataset& liste, int odemeKodu)
{
    if (!fnk_OdemeSatiriVar(har) || !odemeSatiri(har) || !kasaTuru(odemeKodu))
        return;
    veriseti::duzenle(har);
    yaz(har, u"ODEMEKODU"_s, odemeKodu);
    // The list is opened from the row's own ODEMEKODU, so the new code must be written before this
    // call.
    fnk_MaasKasaListesiAc(liste, har);
    // An empty name means the list doesn't offer the id. If account 7 was chosen under cash and
    // the bank list has no 7, KASABANKAID falls to 0 and fnk_MaasKaydetKontrol refuses the row
    // until another is picked.
    if (fnk_OdemeKasaAdi(liste, tamsayi(har, u"KASABANKAID"_s)).isEmpty())
        yaz(har, u"KASABANKAID"_s, 0);
}

bool fnk_MaasKasaSec(db::Dataset& har, const db::RowSet& liste, int kasaBankaId)
{
    // Checked before the row is touched: an id outside the list leaves the earlier choice as it
    // was.
    if (!fnk_OdemeSatiriVar(har) || fnk_OdemeKasaAdi(liste, kasaBankaId).isEmpty())
        return false;
    veriseti::duzenle(har);
    yaz(har, u"KASABANKAID"_s, kasaBankaId);
    return true;
}

// Writes nothing and returns at the first failure. kasaListesi must be the list opened for the
// row's present payment kind, because the account is looked up in it.
TMaasKontrol fnk_MaasKaydetKontrol(const db::RowSet& har, const db::RowSet& kasaListesi)
{
    if (!fnk_OdemeSatiriVar(har) || tamsayi(har, u"CARIID"_s) == 0)
        return { TMaasAlani::Cari, u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s };
    if (odemeSatiri(har)) {
        const int kod = tamsayi(har, u"ODEMEKODU"_s);
        // Money out of a box of an area the user's rights close is refused as its screens are.
        if (const QString yetki = fnk_OdemeSekliYetkiHatasi(kod); !yetki.isEmpty())
            return { TMaasAlani::KasaBanka, yetki };
        // A payment whose code is no box kind passes this question and is stopped by the account
        // check below.
        if (kasaTuru(kod) && har.fieldByName(u"ODEMETARIHI"_s)->isNull())
            return { TMaasAlani::OdemeTarihi, u"HATA: Odeme Tarihi Girilmemiş."_s };
        // A payment is money out of an account of its kind: none chosen, nothing is paid.
        const int kasa = tamsayi(har, u"KASABANKAID"_s);
        if (!kasaTuru(kod) || kasa <= 0 || fnk_OdemeKasaAdi(kasaListesi, kasa).isEmpty())
            return { TMaasAlani::KasaBanka, u"HATA: KASA seçilmemiş."_s };
    }
    // Rounding comes first, so 0.004 counts as 0 and is refused, while -5 passes.
    if (fnk_Kurus(har.fieldByName(u"TUTAR"_s)->asFloat()) == 0)
        return { TMaasAlani::Tutar, u"Tutar Sıfır Girdiniz."_s };
    return {};
}

void fnk_MaasKaydetOncesi(db::RowSet& har, const QString& unvan, const QString& kasaBankaAdi)
{
    if (har.fieldByName(u"REF_NO"_s)->asString().isEmpty())
        yaz(har, u"REF_NO"_s, fnk_RefNoUret());
    // Rounded once, and the same figure is written to TUTAR and to its side, so the two agree. A
    // payment of 1250.50 gives BORC 1250.50 and ALACAK 0; an accrual gives the reverse.
    const double tutar = fnk_Kurus(har.fieldByName(u"TUTAR"_s)->asFloat());
    yaz(har, u"TUTAR"_s, tutar);
    const bool odeme = odemeSatiri(har);
    yaz(har, u"BORC"_s, odeme ? tutar : 0.0);
    yaz(har, u"ALACAK"_s, odeme ? 0.0 : tutar);
    // A number of nothing but spaces counts as empty. A row that already has one keeps it, so
    // saving again draws nothing from the counter.
    if (har.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        yaz(har, u"EVRAKNO"_s, TFonk::fnk_OtoKodVer(QString::fromUtf16(kMaasEvrakSayaci), true));
    yaz(har, u"UNVAN"_s, unvan);
    if (odeme && kasaTuru(tamsayi(har, u"ODEMEKODU"_s))) {
        yaz(har, u"KASABANKAADI"_s, kasaBankaAdi);
        yaz(har, u"VADETARIHI"_s, QVariant());
    } else {
        // Clears an account left in the row; VADETARIHI isn't touched on this branch.
        yaz(har, u"KASABANKAID"_s, 0);
        yaz(har, u"KASABANKAADI"_s, QString());
    }
}

// Doesn't run the checks itself: call fnk_MaasKaydetKontrol first, with the same kasaListesi,
// since the account name stored in the row is looked up there again.
int fnk_MaasKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi)
{
    if (!fnk_OdemeSatiriVar(har))
        return 0;
    veriseti::duzenle(har);
    const QString unvan = kart.active() && !kart.isEmpty() ? kart.fieldByName(u"UNVAN"_s)->asString() : QString();
    const QString kasaAdi = fnk_OdemeKasaAdi(kasaListesi, tamsayi(har, u"KASABANKAID"_s));
    const int kartId = kart.active() && !kart.isEmpty() ? tamsayi(kart, u"CARIID"_s) : 0;
    const bool tamam = fnk_SatiriAdimlarlaKaydet(
        har,
        [&] {
            fnk_MaasKaydetOncesi(har, unvan, kasaAdi);
            return true;
        },
        [&] {
            // Without a card there is nothing to stamp, and the step counts as done. Otherwise a
            // failed UPDATE makes the step, and with it the save, fail.
            return kartId == 0
                || TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET  LastUpdate_Hareket=? Where CARIID=?"_s,
                    { QDateTime::currentDateTime(), kartId })
                       .ok;
        },
        u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    return tamam ? tamsayi(har, u"CARIHAREKETID"_s) : 0;
}
