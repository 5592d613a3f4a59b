// The rules of collections and payments: see KasaOdemeKurallari.h.
#include "cari/kasa/KasaOdemeKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "cari/kasa/KasaTuruListe.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

using veriseti::alanlar;
using veriseti::kCrLf;

int tamsayiKasaOdeme(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

// The select list is built from har's own fields, so fnk_OdemeHareketAlanlariKur must have run on
// it first. The text ends in a line break so that each caller can append its own Where directly.
QString satirSorgusu(const db::RowSet& har)
{
    return u"Select TOP 1 "_s + fnk_SQLAlanListesi(har, QString()) + u" From "_s + AktifTabloOnEki + u"CARIHAREKET "_s
        + kCrLf;
}

bool ac(db::Dataset& d, const QString& sql, const QVariantList& params)
{
    return veriseti::ac(d, { sql, params });
}

} // namespace

// ---- codes and captions

int fnk_OdemeKoduDuzelt(int vOdemeKodu)
{
    // Only code 0 is replaced; anything else passes through unchanged: 0 gives 1, 2 stays 2.
    return vOdemeKodu == odeme::Yok ? odeme::Kasa : vOdemeKodu;
}

TOdemeBasliklari fnk_OdemeBasliklari(int odemeKodu)
{
    // Kasa has no case of its own: it shares the default with code 0, so a caption comes back for
    // whatever code is passed.
    switch (odemeKodu) {
    case odeme::Banka:
        return { u"BANKA TAHSİLAT / ÖDEME"_s, u"BANKA TAHSİLAT / TEDİYE "_s };
    case odeme::KrediKarti:
        return { u"POS TAHSİLAT / İADE"_s, u"POS TAHSİLAT / İADE "_s };
    default:
        return { u"KASA TAHSİLAT / ÖDEME"_s, u"KASA TAHSİLAT / TEDİYE "_s };
    }
}

std::pair<QString, QString> fnk_OdemeTarafYazilari(int odemeKodu)
{
    // Unlike the captions above, code 0 is kept apart from Kasa here: without a cash account the
    // two sides are plain debit and credit entries, which the default supplies.
    switch (odemeKodu) {
    case odeme::Kasa:
        return { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s };
    case odeme::Banka:
        return { u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s };
    case odeme::KrediKarti:
        return { u"POS İADE"_s, u"POS TAHSİLAT"_s };
    default:
        return { u"BORC GİRİŞİ"_s, u"ALACAK GİRİŞİ"_s };
    }
}

// ---- queries

void fnk_OdemeHareketAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    // The database hands out this key, so fnk_OdemeKaydet can read a new row's id only after the
    // post.
    har.addField(u"CARIHAREKETID"_s, T::AutoInc);
    alanlar(har, T::Integer, 0,
        { u"HAREKETTURKODU", u"ISLEMKODU", u"ODEMEKODU", u"ODEMEMODULID", u"CARIID", u"GUNONCEUYAR", u"KASABANKAID",
            u"ODEMEYAPILANHAREKETID", u"BAGLI_FATURAID", u"BAGLI_ODENENFATURAID", u"BAGLI_CARIHAREKETID" });
    alanlar(har, T::String, 225, { u"UNVAN", u"ACIKLAMA" });
    alanlar(har, T::String, 50, { u"HAREKETTURKODUTXT" });
    alanlar(har, T::String, 70, { u"EVRAKNO", u"KASABANKAADI" });
    alanlar(har, T::String, 50, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(har, T::String, 20, { u"PARABIRIMID" });
    alanlar(har, T::Float, 0, { u"TUTAR", u"BORC", u"ALACAK" });
    alanlar(har, T::DateTime, 0, { u"TARIH", u"SAAT", u"VADETARIHI", u"ODEMETARIHI" });
    alanlar(har, T::Boolean, 0, { u"VADEUYARIVER", u"SILINDI" });
}

bool fnk_OdemeHareketAc(db::Dataset& har, int hareketId, int cariId)
{
    // The card must match as well as the id, so a row of another card comes back as an empty set
    // and not as an error. yazilaniGeriKoy passes 0 and 0 to get an open set it can append to.
    return ac(har, satirSorgusu(har) + u"Where SILINDI<>True and CARIHAREKETID=?"_s + kCrLf + u" AND CARIID=? "_s,
        { hareketId, cariId });
}

bool fnk_OdemeHareketYenidenAc(db::Dataset& har, int hareketId)
{
    // There is no SILINDI condition here, so a row marked deleted is found too.
    return ac(har, satirSorgusu(har) + u"WHERE CARIHAREKETID=?  "_s, { hareketId });
}

bool fnk_OdemeSatiriVar(const db::RowSet& har)
{
    // A row being inserted is not in the table yet, so the state is tested besides isEmpty.
    return har.active() && (!har.isEmpty() || har.state() == State::Insert);
}

void fnk_OdemeKasaListeAlanlariKur(db::RowSet& liste)
{
    fnk_KasaTuruListeAlanlariKur(liste);
}

int fnk_OdemeSekliYetkiKodu(int odemeKodu)
{
    // The code is checked before fnk_HareketYetkiKodu is asked. The 0 returned here means that no
    // area governs the payment, which fnk_OdemeSekliAcik reads as open.
    if (odemeKodu != odeme::Kasa && odemeKodu != odeme::Banka && odemeKodu != odeme::KrediKarti)
        return 0;
    return fnk_HareketYetkiKodu(hareket::tur::CariHareket, odemeKodu);
}

bool fnk_OdemeSekliAcik(int odemeKodu)
{
    const int kod = fnk_OdemeSekliYetkiKodu(odemeKodu);
    return kod == 0 || fnk_EkranGorunur(kod);
}

QString fnk_OdemeSekliYetkiHatasi(int odemeKodu)
{
    if (fnk_OdemeSekliAcik(odemeKodu))
        return {};
    return fnk_EkranYetkisizMesaji(fnk_OdemeSekliYetkiKodu(odemeKodu));
}

int fnk_IlkAcikOdemeSekli(int istenen)
{
    // The first test is needed because fnk_OdemeSekliAcik calls code 0 open, and it would then be
    // returned as a usable kind. Example: 3 is asked for, but only the bank area is open: the loop
    // skips 1 and returns 2.
    if (fnk_OdemeSekliYetkiKodu(istenen) != 0 && fnk_OdemeSekliAcik(istenen))
        return istenen;
    for (int kod : { odeme::Kasa, odeme::Banka, odeme::KrediKarti })
        if (fnk_OdemeSekliAcik(kod))
            return kod;
    return odeme::Yok;
}

bool fnk_OdemeSekliVar()
{
    // The code passed only decides which kind is tried first. The loop tries all three, so the
    // answer is the same for any start.
    return fnk_IlkAcikOdemeSekli(odeme::Kasa) != odeme::Yok;
}

bool fnk_OdemeKasaListesiAc(db::Dataset& liste, int tur)
{
    TKasaTuruListe s;
    s.tur = tur;
    // A closed kind still runs its query, but with a condition no row meets. The list opens with
    // its columns and no accounts, so fnk_OdemeKasaAdi finds nothing in it and
    // fnk_OdemeDevamKontrol refuses the payment.
    if (!fnk_OdemeSekliAcik(tur))
        s.ekKosul = u"and 1=0"_s;
    return veriseti::ac(liste, fnk_KasaTuruListeSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), s));
}

QString fnk_OdemeKasaAdi(const db::RowSet& liste, int kasaBankaId)
{
    // An id of 0 or below means no account chosen.
    if (kasaBankaId <= 0 || !liste.active())
        return {};
    const int id = liste.fieldIndex(u"KASABANKAID"_s);
    const int ad = liste.fieldIndex(u"KASABANKAADI"_s);
    // Rows are read by index, so the list's cursor stays where it is. An account can have several
    // rows, one per currency; the first match is enough because the name belongs to the account.
    for (int i = 0; i < liste.recordCount(); ++i)
        if (liste.valueAt(i, id).toInt() == kasaBankaId)
            return liste.valueAt(i, ad).toString();
    return {};
}

// ---- opening

bool fnk_FaturaOdemesineYonlendir(const db::RowSet& har)
{
    if (!har.active() || har.isEmpty())
        return false;
    const int fatura = tamsayiKasaOdeme(har, u"BAGLI_ODENENFATURAID"_s);
    if (fatura < 1)
        return false;
    // The row is the invoice's payment: a user the invoice area is closed to is refused before
    // anything is said or opened.
    const THareketEditoru<int, int, tfFormAcIT>& odeme = HareketEditorleri().frmFaturaODE;
    const int hareketId = tamsayiKasaOdeme(har, u"CARIHAREKETID"_s);
    // A refusal also returns true: the row still belongs to the invoice dialog, so the caller must
    // not go on to open it in its own form.
    if (!odeme.izinli(fatura, hareketId, faitDuzelt))
        return true;
    Dialogs::message(u"Fatura Ödemesi "_s);
    odeme(fatura, hareketId, faitDuzelt);
    return true;
}

// ---- the new row

void fnk_OdemeYeniSatir(
    db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi, int kasaBankaId, int odemeKodu)
{
    if (!har.active())
        return;
    // An unfinished edit or insert is dropped first, so nothing typed earlier reaches the new row.
    har.cancel();
    har.append();
    const bool kartVar = kart.active() && !kart.isEmpty();
    const QDateTime simdi = QDateTime::currentDateTime();
    // TARIH and ODEMETARIHI get the day at 00:00, SAAT the full moment. Both come from one reading
    // of the clock, so they cannot fall on different days around midnight.
    const QDateTime bugun(simdi.date(), QTime(0, 0));
    auto set = [&har](const char16_t* ad, const QVariant& v) { har.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    set(u"CARIID", kartVar ? tamsayiKasaOdeme(kart, u"CARIID"_s) : 0);
    set(u"UNVAN", kartVar ? kart.fieldByName(u"UNVAN"_s)->asString() : QString());
    set(u"PARABIRIMID", ProgramInfo.paraBirimInfo.ParaBirimID);
    set(u"TARIH", bugun);
    set(u"SAAT", simdi);
    // ODEMEKODU is zeroed here with the others and gets its real code further down; the later
    // write is the one that stands.
    for (const char16_t* ad : { u"ISLEMKODU", u"ODEMEKODU", u"HAREKETTURKODU" })
        set(ad, 0);
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        set(ad, 0.0);
    // A caller's cash account of another kind (a row of the account statement, say) would book
    // the money on an account the form does not offer: only the list's accounts are taken.
    set(u"KASABANKAID", fnk_OdemeKasaAdi(kasaListesi, kasaBankaId).isEmpty() ? 0 : kasaBankaId);
    set(u"ODEMEKODU", odemeKodu);
    set(u"ODEMETARIHI", bugun);
}

// ---- checks

TOdemeKontrol fnk_OdemeDevamKontrol(const db::RowSet& har, const db::RowSet& kasaListesi)
{
    // The checks run in a fixed order, account, amount, date, and the first failure is returned,
    // so the user gets one message and one field to correct at a time.
    if (!fnk_OdemeSatiriVar(har))
        return { TOdemeAlani::KasaBanka, u"Kasa/Banka Seçilmemiş"_s };
    const int kasa = tamsayiKasaOdeme(har, u"KASABANKAID"_s);
    // A positive id is not enough: the account must be in the list now loaded. An account of
    // another kind, or of a kind closed to the user, is refused here.
    if (kasa <= 0 || fnk_OdemeKasaAdi(kasaListesi, kasa).isEmpty())
        return { TOdemeAlani::KasaBanka, u"Kasa/Banka Seçilmemiş"_s };
    if (const QString hata = fnk_TutarKontrol(har.fieldByName(u"TUTAR"_s)->asFloat()); !hata.isEmpty())
        return { TOdemeAlani::Tutar, hata };
    if (tamsayiKasaOdeme(har, u"ODEMEKODU"_s) != odeme::Yok && har.fieldByName(u"ODEMETARIHI"_s)->isNull())
        return { TOdemeAlani::OdemeTarihi, u"HATA: Odeme Tarihi Girilmemiş."_s };
    return {};
}

TOdemeKontrol fnk_OdemeKaydetKontrol(const db::RowSet& har, const db::RowSet& kasaListesi)
{
    TOdemeKontrol k = fnk_OdemeDevamKontrol(har, kasaListesi);
    if (!k.mesaj.isEmpty())
        return k;
    // Only the salary kind insists on a card. Other kinds may be saved with CARIID 0, and
    // fnk_OdemeKaydet then skips the card's stamp.
    if (tamsayiKasaOdeme(har, u"HAREKETTURKODU"_s) == hareket::tur::Maas && tamsayiKasaOdeme(har, u"CARIID"_s) == 0)
        return { TOdemeAlani::Personel, u"Personel Seçilmemiş. Lütfen İlgili Personeli Seçin."_s };
    return {};
}

// ---- saving

void fnk_OdemeKaydetOncesi(db::RowSet& har, const QString& unvan, const QString& kasaBankaAdi)
{
    fnk_TutarTarafaYaz(har);
    // Spaces alone count as empty; a number the user typed is kept. This runs inside the
    // transaction of fnk_OdemeKaydet, so a failed save gives the drawn number back to the counter.
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    har.fieldByName(u"UNVAN"_s)->setValue(unvan);
    if (tamsayiKasaOdeme(har, u"ODEMEKODU"_s) != odeme::Yok) {
        har.fieldByName(u"KASABANKAADI"_s)->setValue(kasaBankaAdi);
        // An empty QVariant writes null: a row paid through an account has a payment date and no
        // due date.
        har.fieldByName(u"VADETARIHI"_s)->setValue(QVariant());
    }
    fnk_KasaBankaOdemeKodunaGore(har);
}

namespace {

// After a failed save the row is put back as the user typed it (the document number too, whose
// counter was rolled back): a post that went through before a later write failed left a row in
// the query that the database no longer holds.
void yazilaniGeriKoy(db::Dataset& har, bool yeni, int eskiId, const std::vector<QVariant>& yazilan)
{
    // Browse means the post itself succeeded and a later step failed. A new row then needs an
    // empty set and a fresh append, a saved one is reloaded by its old id and put in edit. When
    // the post failed, the row is still in insert or edit and only its values need restoring.
    if (har.state() == State::Browse) {
        if (yeni) {
            fnk_OdemeHareketAc(har, 0, 0);
            if (har.active())
                har.append();
        } else {
            fnk_OdemeHareketYenidenAc(har, eskiId);
            if (har.active() && !har.isEmpty())
                har.edit();
        }
    }
    // If the reopening failed or the row is gone, there is nothing to write into.
    if (har.state() != State::Insert && har.state() != State::Edit)
        return;
    // Values are matched to fields by position, so yazilan must have been filled in field order
    // from the same row set.
    for (int i = 0; i < har.fieldCount() && i < int(yazilan.size()); ++i) {
        db::Field* f = har.field(i);
        // The key is left out because the database assigns it. Fields that already hold the typed
        // value are not touched.
        if (f->fieldName() != u"CARIHAREKETID"_s && f->value() != yazilan[size_t(i)])
            f->setValue(yazilan[size_t(i)]);
    }
}

} // namespace

int fnk_OdemeKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi)
{
    if (!fnk_OdemeSatiriVar(har))
        return 0;
    if (har.state() == State::Browse)
        har.edit();
    // This must be read before the post, which ends the insert state; afterwards a new row could
    // not be told from an old one.
    const bool yeni = har.state() == State::Insert;
    const int eskiId = yeni ? 0 : tamsayiKasaOdeme(har, u"CARIHAREKETID"_s);
    std::vector<QVariant> yazilan;
    // The copy is taken before fnk_OdemeKaydetOncesi changes the row, so a restore also undoes the
    // drawn document number, the side amounts and the cleared due date.
    for (int i = 0; i < har.fieldCount(); ++i)
        yazilan.push_back(har.field(i)->value());

    const QString unvan = kart.active() && !kart.isEmpty() ? kart.fieldByName(u"UNVAN"_s)->asString() : QString();
    const int kasaId = tamsayiKasaOdeme(har, u"KASABANKAID"_s);
    const QString kasaAdi = fnk_OdemeKasaAdi(kasaListesi, kasaId);
    int id = 0;
    // Each step that returns false ends the work as failed, which takes back the writes before it,
    // the post included.
    const bool tamam = fnk_TekIslemde(
        [&] {
            fnk_OdemeKaydetOncesi(har, unvan, kasaAdi);
            if (!har.post())
                return false;
            id = tamsayiKasaOdeme(har, u"CARIHAREKETID"_s);
            const int cariId = tamsayiKasaOdeme(har, u"CARIID"_s);
            if (cariId != 0
                && !TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET  LastUpdate_Hareket=? Where CARIID=?"_s,
                    { QDateTime::currentDateTime(), cariId })
                        .ok)
                return false;
            // A name the list does not hold would blank the account's rows.
            return kasaAdi.isEmpty() || fnk_KasaBankaAdiYay(kasaId, kasaAdi) >= 0;
        },
        u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    // id is filled as soon as the post succeeds, even if a later write fails, so only tamam tells
    // whether the row was saved.
    if (tamam)
        return id;
    yazilaniGeriKoy(har, yeni, eskiId, yazilan);
    return 0;
}

tfCariHarInfo fnk_OdemeSonucu(const db::RowSet& har)
{
    tfCariHarInfo r;
    if (!fnk_OdemeSatiriVar(har))
        return r;
    r.ch_CariHareketID = tamsayiKasaOdeme(har, u"CARIHAREKETID"_s);
    r.ch_CariID = tamsayiKasaOdeme(har, u"CARIID"_s);
    r.ch_IslemKodu = tamsayiKasaOdeme(har, u"ISLEMKODU"_s);
    r.ch_OdemeKodu = tamsayiKasaOdeme(har, u"ODEMEKODU"_s);
    r.ch_Tarih = har.fieldByName(u"TARIH"_s)->asDateTime();
    return r;
}

// ---- receipt

std::pair<QString, QString> fnk_DekontDegiskenleri(int odemeKodu, int islemKodu)
{
    QString sekil, tur;
    // The side is looked at only for codes 1 and 2. Codes 2 and 1 give BANKA and TAHSİLAT; codes 3
    // and 1 leave both texts empty.
    if (odemeKodu == odeme::Kasa || odemeKodu == odeme::Banka) {
        sekil = odemeKodu == odeme::Kasa ? u"KASA"_s : u"BANKA"_s;
        if (islemKodu == hareket::islem::Borc)
            tur = u"TEDİYE"_s;
        else if (islemKodu == hareket::islem::Alacak)
            tur = u"TAHSİLAT"_s;
    }
    // The single quotes are part of the value, since the report evaluates each variable as an
    // expression and needs a string literal.
    return { u"'"_s + sekil + u" '"_s, u"'"_s + tur + u" '"_s };
}

// ---- delete

bool fnk_KBankHarSILKurali(int vCariHareketID)
{
    return fnk_TekIslemde(
        [vCariHareketID] {
            // The invoice id is read before the delete, in the same transaction, because it is
            // needed afterwards to recompute that invoice.
            const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT BAGLI_ODENENFATURAID,CARIHAREKETID FROM  "_s
                    + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=? "_s,
                { vCariHareketID });
            if (!r.ok)
                return false;
            // A missing row counts as one without an invoice.
            const int fatura = r.isEmpty() ? 0 : r.value(0, u"BAGLI_ODENENFATURAID"_s).toInt();
            if (fnk_HareketiTransferEsiyleSil(vCariHareketID) < 0)
                return false;
            // The totals are recomputed after the row is marked deleted; done earlier, they would
            // still include this payment.
            fnk_OdenenBelgeGuncelle(fatura);
            return true;
        },
        u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s);
}
