// The rules of an invoice payment: see FaturaOdemeKurallari.h.
#include "belge/fatura/FaturaOdemeKurallari.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "cari/CariHareketKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

// Creates, checks and saves a payment that settles an invoice, and reads what has been paid on it
// so far. A new row is proposed from the invoice header and the sum already paid, or an existing
// payment is opened by its id. While the row is edited, its payment kind, box id and box name are
// kept in step with the box list loaded for that kind. The check expects that same list, and
// saving then completes the row, writes it and updates the invoice balance.
constexpr int kOdemeModulu = 2;

int tamsayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

QString hareketTablosu()
{
    // The trailing space lets callers append their WHERE clause directly to the name.
    return AktifTabloOnEki + u"CARIHAREKET "_s;
}

bool kasaKodu(int odemeKodu)
{
    // These are the kinds that have a box list. Any other kind, odeme::Yok included, cannot pass
    // fnk_FaturaOdemeKontrol.
    return odemeKodu == odeme::Kasa || odemeKodu == odeme::Banka || odemeKodu == odeme::KrediKarti;
}

void kasaYaz(db::RowSet& har, int id, const QString& ad)
{
    // The row must be in edit state before a field is set. Values that already match are not
    // written again.
    veriseti::duzenle(har);
    if (tamsayi(har, u"KASABANKAID"_s) != id)
        har.fieldByName(u"KASABANKAID"_s)->setValue(id);
    if (har.fieldByName(u"KASABANKAADI"_s)->asString() != ad)
        har.fieldByName(u"KASABANKAADI"_s)->setValue(ad);
}

} // namespace

// ---- the invoice and what was paid

bool fnk_FaturaOdemeBaslikAc(db::Dataset& fatura, int faturaId)
{
    return veriseti::ac(fatura,
        { u"Select FATURAID, EVRAKNO, TARIH, SAAT, CARIID, UNVAN, ADRES1, EFATURA_ETTN, CALC_NETTUTAR, ISLEMKODU, "
          "PARABIRIMID From "_s
                + AktifTabloOnEki + u"FaturaBASLIK Where FATURAID<>0 And FATURAID=?"_s,
            { faturaId } });
}

void fnk_FaturaOdenenAlanlariKur(db::RowSet& odenen)
{
    veriseti::alanlar(odenen, db::FieldType::String, 20, { u"PARABIRIMID" });
    veriseti::alanlar(odenen, db::FieldType::Float, 0, { u"ODENENTUTAR" });
}

void fnk_FaturaOdemeListesiAlanlariKur(db::RowSet& liste)
{
    using T = db::FieldType;
    veriseti::alanlar(liste, T::Integer, 0, { u"CARIHAREKETID", u"ODEMEKODU" });
    veriseti::alanlar(liste, T::DateTime, 0, { u"TARIH" });
    veriseti::alanlar(liste, T::String, 225, { u"ACIKLAMA" });
    veriseti::alanlar(liste, T::String, 70, { u"KASABANKAADI" });
    veriseti::alanlar(liste, T::Float, 0, { u"TUTAR" });
    veriseti::alanlar(liste, T::String, 20, { u"PARABIRIMID" });
}

bool fnk_FaturaOdenenleriAc(db::Dataset& odenen, int faturaId)
{
    // Amounts in different currencies are never added together: payments of 100 TL, 20 TL and 50
    // USD give two rows, TL 120 and USD 50. The ORDER BY fixes which row is first, and
    // fnk_IlkParaBirimiOdenen relies on that.
    return veriseti::ac(odenen,
        { u"Select PARABIRIMID, SUM(TUTAR) As ODENENTUTAR From "_s + hareketTablosu()
                + u"Where BAGLI_ODENENFATURAID>0 And BAGLI_ODENENFATURAID=? And SILINDI=False "
                  "Group By PARABIRIMID Order By PARABIRIMID"_s,
            { faturaId } });
}

double fnk_IlkParaBirimiOdenen(const db::RowSet& odenen)
{
    // Nothing read or nothing paid counts as 0, so the proposal for a new payment is then the
    // whole net amount.
    if (!odenen.active() || odenen.recordCount() == 0)
        return 0;
    return odenen.valueAt(0, odenen.fieldIndex(u"ODENENTUTAR"_s)).toDouble();
}

bool fnk_FaturaOdemeListesiAc(db::Dataset& liste, int faturaId)
{
    // Uses the same conditions as the sums in fnk_FaturaOdenenleriAc, so the rows listed here add
    // up to them. CARIHAREKETID orders payments with the same TARIH.
    return veriseti::ac(liste,
        { u"Select CARIHAREKETID, TARIH, ACIKLAMA, KASABANKAADI, TUTAR, PARABIRIMID, ODEMEKODU From "_s
                + hareketTablosu()
                + u"Where BAGLI_ODENENFATURAID>0 And BAGLI_ODENENFATURAID=? And SILINDI=False "
                  "Order By TARIH, CARIHAREKETID"_s,
            { faturaId } });
}

QString fnk_FaturaOdemeKoduTXT(int odemeKodu)
{
    switch (odemeKodu) {
    case odeme::Kasa:
        return u"KASA /NAKİT"_s;
    case odeme::Banka:
        return u"BANKA"_s;
    case odeme::KrediKarti:
        return u"KREDİ KARTI"_s;
    default:
        return {};
    }
}

// ---- the payment row

void fnk_FaturaOdemeAlanlariKur(db::RowSet& har)
{
    fnk_OdemeHareketAlanlariKur(har);
    // The select list of the payment row is generated from the declared fields, so REF_NO is read
    // only because it is added here.
    veriseti::alanEkle(har, u"REF_NO"_s, db::FieldType::String, 100);
}

bool fnk_FaturaOdemeSatiriAc(db::Dataset& har, int hareketId)
{
    // A deleted payment is not found, which leaves the dataset open without a row; the functions
    // below test for that before they touch it.
    return veriseti::ac(har,
        { u"Select TOP 1 "_s + fnk_SQLAlanListesi(har, QString()) + u" From "_s + hareketTablosu()
                + u"Where SILINDI<>True And CARIHAREKETID=?"_s,
            { hareketId } });
}

void fnk_FaturaOdemeYeniSatir(
    db::Dataset& har, const db::RowSet& fatura, double ilkOdenen, const QString& aciklamaEki, int odemeKodu)
{
    // Without an open header row there is nothing to pay, and the payment dataset stays as it was.
    if (!har.active() || !fatura.active() || fatura.isEmpty())
        return;
    // An unsaved row from an earlier proposal is dropped, not kept beside the new one.
    har.cancel();
    har.append();
    // The clock is read once, so the date and the time on the row agree even around midnight.
    // TARIH and ODEMETARIHI hold the day at 00:00, and SAAT holds the full moment.
    const QDateTime simdi = QDateTime::currentDateTime();
    const QDateTime bugun(simdi.date(), QTime(0, 0));
    auto set = [&har](const char16_t* ad, const QVariant& v) { har.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    const auto baslik = [&fatura](const char16_t* ad) { return fatura.fieldByName(QString::fromUtf16(ad))->value(); };
    set(u"ODEMEMODULID", kOdemeModulu);
    set(u"BAGLI_ODENENFATURAID", baslik(u"FATURAID"));
    set(u"CARIID", baslik(u"CARIID"));
    set(u"UNVAN", baslik(u"UNVAN"));
    set(u"TARIH", bugun);
    set(u"ODEMETARIHI", bugun);
    set(u"SAAT", simdi);
    set(u"HAREKETTURKODU", hareket::tur::CariHareket);
    set(u"ACIKLAMA", baslik(u"EVRAKNO").toString() + aciklamaEki);
    set(u"BORC", 0.0);
    set(u"ALACAK", 0.0);
    // The proposal: what the first currency's payments leave of the net.
    set(u"TUTAR", fnk_Kurus(fatura.fieldByName(u"CALC_NETTUTAR"_s)->asFloat() - ilkOdenen));
    set(u"PARABIRIMID", baslik(u"PARABIRIMID"));
    // Money comes in for a sale and goes out for a purchase.
    set(u"ISLEMKODU",
        baslik(u"ISLEMKODU").toInt() == hareket::islem::Borc ? hareket::islem::Alacak : hareket::islem::Borc);
    set(u"ODEMEKODU", odemeKodu);
}

// ---- the box list

bool fnk_FaturaOdemeKasaListesiYukle(db::Dataset& har, db::Dataset& liste, bool kasayaDon)
{
    if (!fnk_OdemeSatiriVar(har))
        return false;
    const int kod = tamsayi(har, u"ODEMEKODU"_s);
    // Closing the list keeps the boxes of the previously chosen kind from being offered for a kind
    // that has none or whose read failed.
    if (!kasaKodu(kod) || !fnk_OdemeKasaListesiAc(liste, kod)) {
        liste.close();
        return false;
    }
    if (liste.isEmpty() && kasayaDon && kod != odeme::Kasa) {
        // A sale is taken in cash when its way has no account.
        veriseti::duzenle(har);
        har.fieldByName(u"ODEMEKODU"_s)->setValue(odeme::Kasa);
        // The kind is now cash, so the condition above is false in the second call and the
        // recursion goes one level deep. A bank payment without any bank account becomes cash, and
        // if there is no cash box either, the branch below sets odeme::Yok.
        return fnk_FaturaOdemeKasaListesiYukle(har, liste, kasayaDon);
    }
    if (liste.isEmpty()) {
        // No box of the kind: the user has to pick another kind.
        veriseti::duzenle(har);
        // Kind, id and name are cleared together, and fnk_FaturaOdemeKontrol refuses the row until
        // a box is chosen.
        har.fieldByName(u"ODEMEKODU"_s)->setValue(odeme::Yok);
        kasaYaz(har, 0, QString());
        return false;
    }
    const int kasa = tamsayi(har, u"KASABANKAID"_s);
    // An empty name means that the id is not in the loaded list, as after a change of kind; the
    // first box of the list then takes its place.
    if (fnk_OdemeKasaAdi(liste, kasa).isEmpty()) {
        // A box of another kind never stays on the row.
        liste.first();
        kasaYaz(har, tamsayi(liste, u"KASABANKAID"_s), liste.fieldByName(u"KASABANKAADI"_s)->asString());
    } else if (har.fieldByName(u"KASABANKAADI"_s)->asString().isEmpty()) {
        // The box is valid but its name is blank, so only the name is filled in. A name already
        // present is left alone here and refreshed when saving.
        kasaYaz(har, kasa, fnk_OdemeKasaAdi(liste, kasa));
    }
    return true;
}

bool fnk_FaturaOdemeSekliSec(db::Dataset& har, db::Dataset& liste, int odemeKodu, bool kasayaDon)
{
    if (!fnk_OdemeSatiriVar(har))
        return false;
    // Choosing the kind already on the row does not put it into edit state, but the box list is
    // still loaded again.
    if (tamsayi(har, u"ODEMEKODU"_s) != odemeKodu) {
        veriseti::duzenle(har);
        har.fieldByName(u"ODEMEKODU"_s)->setValue(odemeKodu);
    }
    return fnk_FaturaOdemeKasaListesiYukle(har, liste, kasayaDon);
}

// ---- "KAYDET"

QString fnk_FaturaOdemeKontrol(const db::RowSet& har, const db::RowSet& kasaListesi)
{
    if (!fnk_OdemeSatiriVar(har))
        return u"BAĞLI FATURA BULUNAMADI"_s;
    // The payment writes a row of its box's area: refused as that area's screens are.
    if (const QString yetki = fnk_OdemeSekliYetkiHatasi(tamsayi(har, u"ODEMEKODU"_s)); !yetki.isEmpty())
        return yetki;
    const int kasa = tamsayi(har, u"KASABANKAID"_s);
    // A positive id is not enough: the box must be in the list passed in, so that list has to be
    // the one loaded for the row's current kind.
    if (kasa <= 0 || !kasaKodu(tamsayi(har, u"ODEMEKODU"_s)) || fnk_OdemeKasaAdi(kasaListesi, kasa).isEmpty())
        return u"Ödeme Yeri Seçilmemiş"_s;
    if (tamsayi(har, u"BAGLI_ODENENFATURAID"_s) <= 0)
        return u"BAĞLI FATURA BULUNAMADI"_s;
    return fnk_TutarKontrol(har.fieldByName(u"TUTAR"_s)->asFloat());
}

void fnk_FaturaOdemeKaydetOncesi(db::RowSet& har, const db::RowSet& kasaListesi)
{
    har.fieldByName(u"ODEMEMODULID"_s)->setValue(kOdemeModulu);
    fnk_RefNoVer(har);
    fnk_TutarTarafaYaz(har);
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    // A number is drawn only when the field is empty or blank, so saving an existing payment again
    // keeps its number and uses up no new one.
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    // A box payment gets its name afresh from the list and loses its due date. A kind without
    // boxes loses both the name and the id, so no box is left behind from an earlier choice.
    if (kasaKodu(tamsayi(har, u"ODEMEKODU"_s))) {
        har.fieldByName(u"KASABANKAADI"_s)->setValue(fnk_OdemeKasaAdi(kasaListesi, tamsayi(har, u"KASABANKAID"_s)));
        har.fieldByName(u"VADETARIHI"_s)->setValue(QVariant());
    } else {
        har.fieldByName(u"KASABANKAADI"_s)->setValue(QString());
        har.fieldByName(u"KASABANKAID"_s)->setValue(0);
    }
}

int fnk_FaturaOdemeKaydet(db::Dataset& har, const db::RowSet& kasaListesi)
{
    if (!fnk_OdemeSatiriVar(har))
        return 0;
    veriseti::duzenle(har);
    // Read before the save because both steps need it: the first to look up the invoice, the
    // second to update its balance.
    const int fatura = tamsayi(har, u"BAGLI_ODENENFATURAID"_s);
    // Tells a refusal the user has already been told about from a real failure, so only one
    // message appears.
    bool silinmis = false;
    const bool tamam = fnk_SatiriAdimlarlaKaydet(
        har,
        [&] {
            // Whichever window the payment came from, an invoice deleted since it opened takes no
            // live payment: read under the write lock, as a line add reads its document.
            const QString hata = fonkKontrol().fnk_SilinmisBelgeHatasi(u"FATURAID"_s, fatura);
            silinmis = !hata.isEmpty();
            if (silinmis) {
                Dialogs::message(hata);
                return false;
            }
            fnk_FaturaOdemeKaydetOncesi(har, kasaListesi);
            return true;
        },
        [fatura] {
            // Done as a step of the save and after the row has been completed, since the invoice
            // balance depends on this payment.
            fnk_upd_faturaBakiye(fatura);
            return true;
        });
    if (!tamam && !silinmis)
        Dialogs::error(u"Ödeme kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    // Read only after a successful save, when a new row has its id; 0 tells the caller that
    // nothing was saved.
    return tamam ? tamsayi(har, u"CARIHAREKETID"_s) : 0;
}
