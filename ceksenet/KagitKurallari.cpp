// The paper row's rules: see KagitKurallari.h.
#include "ceksenet/KagitKurallari.h"

#include "cari/CariHarEkleKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "ceksenet/SenetNumarasi.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
namespace islem = hareket::islem;
using State = db::RowSet::State;

int tamsayiKagit(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

// Assigns only when the value differs, so a field that already holds v never reaches setValue.
void yaz(db::RowSet& r, const QString& alan, const QVariant& v)
{
    db::Field* f = r.fieldByName(alan);
    if (f->value() != v)
        f->setValue(v);
}

// A row still being inserted counts as present even where isEmpty() is true, so the rules below
// work on a new paper before its first save.
bool satirVarKagit(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// Midnight of the current day: TARIH holds the day alone, while SAAT is given the full moment
// beside it.
QDateTime bugun()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// The note form's texts, which the payment form shares.
const QString kSenetUyari = u"Bu SENET Ciro Edilmiş! Yapılan değişiklikler Ana Senette etkin olmayacak"_s;
const QString kSenetRed = u"Sadece ALACAK Senetleri Ciro Edebilirsiniz."_s;

// The initialisers are positional, so a value added to TKagitFarki has to be placed at the same
// position in all three tables.
const TKagitFarki kSenet { TKagitFormu::Senet, hareket::tur::Senet, u"SENET EKLE DÜZELT"_s, u"Cari Hareket "_s, false,
    u"SenetEvrakNo"_s, hareket::tur::Senet, u"BORC SENEDİ"_s, u"ALACAK SENEDİ"_s, u"ALACAK SENEDİ"_s, kSenetUyari,
    kSenetRed, true, false, true, u"snthar_dekont_cari"_s, u"snthar_dekont"_s };
const TKagitFarki kCek { TKagitFormu::Cek, hareket::tur::Cek, u"ÇEK EKLE DÜZELT"_s, u"Cari Hareket "_s, true,
    u"CekEvrakNo"_s, hareket::tur::Cek, u"VERİLEN ÇEK (BORC)"_s, u"ALINAN ÇEK (ALACAK)"_s, u"ALINAN ÇEK (ALACAK)"_s,
    u"Bu Çek Ciro Edilmiş! Yapılan değişiklikler Ana Çekte etkin olmayacak"_s,
    u"Sadece ALACAK Çekleri Ciro Edebilirsiniz."_s, true, true, false, u"carihar_dekont_cari"_s,
    u"carihar_dekont"_s };
// The 0 after the number series leaves the counter row's kind open: fnk_KarsiSatirHazirla then
// takes the kind of the paper itself, since this form handles notes and cheques alike.
const TKagitFarki kOdeme { TKagitFormu::Odeme, hareket::tur::Senet, u"SENET ÖDEME / TAHSİLAT"_s,
    u"Senet Bilgileri"_s, false, u"CariHareketEvrakNo"_s, 0, u"BORC SENEDİ"_s, u"ALACAK SENEDİ"_s,
    u"ALACAK SENEDİ"_s, kSenetUyari, kSenetRed, false, true, false, u"carihar_dekont_cari"_s, u"carihar_dekont"_s };

} // namespace

// ---- the three forms

const TKagitFarki& fnk_KagitFarki(TKagitFormu form)
{
    switch (form) {
    case TKagitFormu::Cek:
        return kCek;
    case TKagitFormu::Odeme:
        return kOdeme;
    default:
        return kSenet;
    }
}

QString fnk_KagitBasligi(const TKagitFarki& f, int tur)
{
    // Only the payment form's title depends on the row's kind; the other two ignore tur.
    if (f.form != TKagitFormu::Odeme)
        return f.baslik;
    return tur == hareket::tur::Cek ? u"ÇEK ÖDEME / TAHSİLAT"_s : u"SENET ÖDEME / TAHSİLAT"_s;
}

// The first text belongs to the debt side and the second to the receivable side, so a caller must
// keep the order of the pair.
std::pair<QString, QString> fnk_KagitTarafYazilari(const TKagitFarki& f, int odemeKodu)
{
    switch (odemeKodu) {
    case odeme::Kasa:
        return { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s };
    case odeme::Banka:
        return { u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s };
    case odeme::KrediKarti:
        return { u"POS İADE"_s, u"POS TAHSİLAT"_s };
    case odeme::Virman:
        // Only a received paper is endorsed; side 0 keeps its portfolio caption.
        return { f.portfoyTaraf0, f.ciroTaraf1 };
    default:
        return { f.portfoyTaraf0, f.portfoyTaraf1 };
    }
}

QString fnk_KagitOdemeSekliYazisi(int odemeKodu)
{
    switch (odemeKodu) {
    case odeme::Kasa:
        return u"KASA İŞLEMİ"_s;
    case odeme::Banka:
        return u"BANKA İŞLEMİ"_s;
    case odeme::KrediKarti:
        return u"POS- KREDİ KARTI"_s;
    case odeme::Virman:
        return u"CİRO ET"_s;
    default:
        return u"PÖRTFÖY"_s;
    }
}

int fnk_KagitKasaTuru(int odemeKodu)
{
    // Returns the payment code itself when it is settled through a box, otherwise 0. Callers
    // therefore use "> 0" as the test for a settlement: the cash code comes back unchanged, while
    // Virman and the portfolio give 0.
    return odemeKodu == odeme::Kasa || odemeKodu == odeme::Banka || odemeKodu == odeme::KrediKarti ? odemeKodu : 0;
}

// ---- the state rule

TKagitGecisi fnk_KagitGecisi(const TKagitFarki& f, const TKagitGirdisi& g)
{
    TKagitGecisi s;
    const bool kasali = fnk_KagitKasaTuru(g.odemeKodu) > 0;
    // The first rule that fails gives the message and the rest are not looked at, so their order
    // decides what the user reads: a cash settlement with neither box nor amount reports the box.
    // The currency rule relies on the box having been checked just before it, and the partial
    // payment rule on the amount being above zero.
    if (g.cariId == 0)
        s.mesaj = u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s;
    else if (g.odemeKodu == odeme::Virman && g.islemKodu == islem::Borc)
        s.mesaj = f.ciroRed;
    else if (kasali && g.ciroAnaHareketId != 0)
        s.mesaj = u"Bu kayıt, ciro edilen %1 nolu evrakın ciro karşı kaydıdır; ödeme veya tahsilat yapılamaz."_s.arg(
            g.evrakNo.trimmed());
    else if (!g.vadeVar)
        s.mesaj = u"HATA: VADE TARİHİ GİRİLMEMİŞ."_s;
    else if (kasali && !g.odemeTarihiVar)
        s.mesaj = u"HATA: Odeme Tarihi Girilmemiş."_s;
    // A bank or terminal settlement names its box as a cash one does: the list's cursor is no
    // choice.
    else if (kasali && (g.kasaBankaId <= 0 || g.kasaBankaAdi.isEmpty()))
        s.mesaj = u"HATA: KASA seçilmemiş."_s;
    else if (kasali && g.kasaParaBirimi.trimmed() != g.paraBirimi.trimmed())
        s.mesaj = u"%1 evrak yalnızca %1 para birimli bir kasa/bankaya ödenir veya tahsil edilir; seçilen "
                  "kasa/banka %2."_s.arg(g.paraBirimi.trimmed(), g.kasaParaBirimi.trimmed());
    else if (fnk_Kurus(g.tutar) == 0)
        s.mesaj = u"Tutar Sıfır Girdiniz."_s;
    else if (fnk_Kurus(g.tutar) < 0)
        s.mesaj = u"Tutar Sıfırdan Küçük Olamaz."_s;
    else if (kasali && g.kayitli && fnk_Kurus(g.tutar) != fnk_Kurus(g.kayitliTutar))
        s.mesaj = u"Evrakın tutarı %1: kısmi ödeme/tahsilat yapılamaz, evrak tutarının tamamı girilmeli."_s.arg(
            formatFloat(u"###,###,##0.00"_s, fnk_Kurus(g.kayitliTutar)));
    // A refusal returns with the amounts, the box and the page flags still at their defaults, so
    // callers have to test mesaj before using them.
    if (!s.mesaj.isEmpty())
        return s;
    // The amount lands on one side and the other is set to zero: 1250.00 on a debt paper gives
    // borc 1250.00 and alacak 0.00.
    const double tutar = fnk_Kurus(g.tutar);
    s.borc = g.islemKodu == islem::Borc ? tutar : 0.0;
    s.alacak = g.islemKodu == islem::Alacak ? tutar : 0.0;
    // For a portfolio or endorsed paper the box stays at its default, and fnk_KagitKaydet writes
    // that over whatever box the row named earlier.
    if (kasali) {
        s.kasaBankaId = g.kasaBankaId;
        s.kasaBankaAdi = g.kasaBankaAdi;
    }
    s.ciroSayfasi = g.odemeKodu == odeme::Virman;
    // A stored paper that has a counter row but is no longer set to Virman loses that row on
    // saving; while it stays endorsed, the row is kept and updated instead.
    s.karsiSil = !s.ciroSayfasi && g.karsiVar;
    if (s.karsiSil)
        s.bildirim = u"Virman / Ciro Karşı Hesap Silindi"_s;
    return s;
}

QString fnk_CiroKontrol(int cariId, int karsiCariId)
{
    // Tested before the comparison, so two accounts that are both 0 are reported as a missing
    // endorsee and not as the same account.
    if (karsiCariId <= 0)
        return u"CİRO YAPILACAK CARİ KART YOK"_s;
    if (karsiCariId == cariId)
        return u"CİRO YAPILACAK CARİ ile ASIL CARİ FARKLI OLMALI"_s;
    return {};
}

// ---- queries and new rows

void fnk_KagitAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    // The common movement fields come first; the two calls after it add those that only papers
    // carry.
    fnk_CariHarAlanlariKur(har);
    veriseti::alanlar(har, T::Integer, 0, { u"TAKSITTAKIPID", u"CS_KIMEAITKODU", u"CS_EVRAKDURUMKODU" });
    veriseti::alanlar(har, T::String, 150, { u"CS_KESIDEYERI", u"CS_BANKABILGISI", u"CS_KEFILADI", u"CS_KEFILADRESI" });
}

void fnk_KagitYeniSatir(db::Dataset& har, const db::RowSet& kart, const TKagitFarki& f)
{
    if (!har.active())
        return;
    // Drops a pending edit or insert before the new row is appended, so nothing typed earlier is
    // carried into it.
    har.cancel();
    har.append();
    const bool kartVar = kart.active() && !kart.isEmpty();
    yaz(har, u"REF_NO"_s, fnk_RefNoUret());
    // Without a card the account is 0, which fnk_KagitGecisi refuses, so such a row can be shown
    // but not saved.
    yaz(har, u"CARIID"_s, kartVar ? tamsayiKagit(kart, u"CARIID"_s) : 0);
    yaz(har, u"UNVAN"_s, kartVar ? kart.fieldByName(u"UNVAN"_s)->asString() : QString());
    yaz(har, u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
    yaz(har, u"HAREKETTURKODU"_s, f.yeniTur);
    yaz(har, u"TARIH"_s, bugun());
    yaz(har, u"SAAT"_s, QDateTime::currentDateTime());
    for (const QString& a : { u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"KASABANKAID"_s, u"CS_KIMEAITKODU"_s })
        yaz(har, a, 0);
    for (const QString& a : { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s })
        yaz(har, a, 0.0);
    yaz(har, u"GUNONCEUYAR"_s, 1);
    yaz(har, u"VADEUYARIVER"_s, false);
    // addMonths keeps the day where the month has it, else takes the month's last day.
    if (f.vadeBirAySonra)
        yaz(har, u"VADETARIHI"_s, QDateTime(QDate::currentDate().addMonths(1), QTime(0, 0)));
}

namespace {

// What the counter row takes from R whenever R is saved endorsed.
void karsiyaKopyala(db::RowSet& k, const db::RowSet& har)
{
    // R's currency: a USD cheque passed on stays a USD debt.
    for (const QString& a : { u"PARABIRIMID"_s, u"EVRAKNO"_s, u"VADETARIHI"_s, u"VADEUYARIVER"_s, u"GUNONCEUYAR"_s,
             u"TUTAR"_s })
        yaz(k, a, har.fieldByName(a)->value());
    // The endorsee's row takes the opposite side: a received cheque of 1000 on the ALACAK side
    // becomes a BORC row of 1000.
    yaz(k, u"ISLEMKODU"_s, tamsayiKagit(har, u"ISLEMKODU"_s) == islem::Borc ? islem::Alacak : islem::Borc);
    yaz(k, u"ODEMEKODU"_s, odeme::Yok);
    // Has to follow the writes of TUTAR and ISLEMKODU, because the row is all it is given to work
    // from.
    fnk_TutarTarafaYaz(k);
    // The counter row is no settlement of its own, so box, box name and payment date are emptied
    // even if the row held them before.
    yaz(k, u"KASABANKAID"_s, 0);
    yaz(k, u"KASABANKAADI"_s, QString());
    yaz(k, u"ODEMETARIHI"_s, QVariant());
}

} // namespace

// Can be called repeatedly: an existing counter row is put into edit, a missing one is appended,
// and one already being inserted is kept with its chosen endorsee. In each case the date and the
// values copied from the paper are refreshed.
void fnk_KarsiSatirHazirla(db::Dataset& karsi, const db::RowSet& har, const QString& unvan, const TKagitFarki& f)
{
    if (!karsi.active() || !satirVarKagit(har))
        return;
    if (karsi.state() != State::Insert && !karsi.isEmpty()) {
        karsi.first();
        veriseti::duzenle(karsi);
    } else if (karsi.state() != State::Insert) {
        karsi.append();
        // For a paper not saved yet this is not the final id; the beforePost hook in
        // fnk_KagitKaydet writes the real one.
        yaz(karsi, u"CIROANAHAREKETID"_s, tamsayiKagit(har, u"CARIHAREKETID"_s));
        // Zero means no endorsee yet: fnk_CiroKontrol refuses it until fnk_KarsiCariSec puts an
        // account here.
        yaz(karsi, u"CARIID"_s, 0);
        // Written only when the row is created, so a description edited later survives the next
        // visit to the endorsement page.
        yaz(karsi, u"ACIKLAMA"_s, u"CİRO EDİLDİ : "_s + unvan);
        yaz(karsi, u"HAREKETTURKODU"_s, f.karsiTur > 0 ? f.karsiTur : tamsayiKagit(har, u"HAREKETTURKODU"_s));
    }
    yaz(karsi, u"TARIH"_s, bugun());
    yaz(karsi, u"SAAT"_s, QDateTime::currentDateTime());
    karsiyaKopyala(karsi, har);
}

bool fnk_KarsiCariSec(db::Dataset& karsi, const db::RowSet& har, int cariId, const QString& unvan, QString& mesaj)
{
    // Returns false without touching mesaj, so a false result does not always come with a text to
    // show.
    if (!satirVarKagit(karsi) || !satirVarKagit(har))
        return false;
    // Only the own account is refused here; no choice at all is the page's " KAYDET" to refuse.
    if (cariId == tamsayiKagit(har, u"CARIID"_s)) {
        mesaj = fnk_CiroKontrol(tamsayiKagit(har, u"CARIID"_s), cariId);
        return false;
    }
    veriseti::duzenle(karsi);
    yaz(karsi, u"CARIID"_s, cariId);
    yaz(karsi, u"UNVAN"_s, unvan);
    return true;
}

TKagitKontrol fnk_KagitKontrol(const db::RowSet& har, const db::RowSet& kasaListesi, const TKagitFarki& f)
{
    TKagitKontrol k;
    TKagitGirdisi g;
    if (satirVarKagit(har)) {
        g.cariId = tamsayiKagit(har, u"CARIID"_s);
        g.islemKodu = tamsayiKagit(har, u"ISLEMKODU"_s);
        g.odemeKodu = tamsayiKagit(har, u"ODEMEKODU"_s);
        g.tutar = har.fieldByName(u"TUTAR"_s)->asFloat();
        g.vadeVar = !har.fieldByName(u"VADETARIHI"_s)->isNull();
        g.odemeTarihiVar = !har.fieldByName(u"ODEMETARIHI"_s)->isNull();
        g.kasaBankaId = tamsayiKagit(har, u"KASABANKAID"_s);
        // The name is looked up in the list rather than read from the row; if it comes back empty,
        // fnk_KagitGecisi treats the box as not chosen.
        g.kasaBankaAdi = fnk_OdemeKasaAdi(kasaListesi, g.kasaBankaId);
        g.evrakNo = har.fieldByName(u"EVRAKNO"_s)->asString();
        // A paper or a box that names no currency holds the company's.
        const auto paraBirimi = [](const QString& pb) {
            return pb.trimmed().isEmpty() ? ProgramInfo.paraBirimInfo.ParaBirimID : pb.trimmed();
        };
        g.paraBirimi = paraBirimi(har.fieldByName(u"PARABIRIMID"_s)->asString());
        // The box's currency is read from its definition, and only when a box is really in play.
        // With TRY as the company currency, a USD paper and a box without a currency are refused,
        // as the box then counts as TRY.
        if (fnk_KagitKasaTuru(g.odemeKodu) > 0 && g.kasaBankaId > 0) {
            const SqlSonuc kb = TFonkDB::fnk_ExecSQLf(
                u"SELECT PARABIRIMID FROM "_s + AktifTabloOnEki + u"KASABANKATANIM WHERE KASABANKAID=?"_s,
                { g.kasaBankaId });
            k.okundu = kb.ok;
            g.kasaParaBirimi
                = paraBirimi(kb.ok && !kb.isEmpty() ? kb.value(0, u"PARABIRIMID"_s).toString() : QString());
        }
        // An unsaved paper has no id, so it has no counter row, no endorsed paper and no stored
        // amount to compare with; its first save may settle it at whatever positive amount was
        // typed.
        if (const int id = tamsayiKagit(har, u"CARIHAREKETID"_s); id > 0) {
            // Rows marked deleted are left out, so a counter row withdrawn earlier does not cause
            // a second withdrawal.
            const SqlSonuc b = TFonkDB::fnk_ExecSQLf(u"SELECT COUNT(*) AS N FROM "_s + AktifTabloOnEki
                    + u"CARIHAREKET WHERE SILINDI<>True AND CIROANAHAREKETID=? AND CIROANAHAREKETID<>0"_s,
                { id });
            // The stored amount, not the one on screen, is the measure for a settlement: with 1000
            // stored and 600 typed, a cash payment is refused as partial.
            const SqlSonuc kayit = TFonkDB::fnk_ExecSQLf(
                u"SELECT TUTAR, CIROANAHAREKETID FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
                { id });
            k.okundu = k.okundu && b.ok && kayit.ok;
            g.karsiVar = b.ok && b.value(0, u"N"_s).toInt() > 0;
            g.kayitli = kayit.ok && !kayit.isEmpty();
            if (g.kayitli) {
                g.kayitliTutar = kayit.value(0, u"TUTAR"_s).toDouble();
                g.ciroAnaHareketId = kayit.value(0, u"CIROANAHAREKETID"_s).toInt();
            }
            if (g.ciroAnaHareketId != 0) {
                // The refusal names the endorsed paper by its own number.
                const SqlSonuc ana = TFonkDB::fnk_ExecSQLf(
                    u"SELECT EVRAKNO FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
                    { g.ciroAnaHareketId });
                k.okundu = k.okundu && ana.ok;
                if (ana.ok && !ana.isEmpty())
                    g.evrakNo = ana.value(0, u"EVRAKNO"_s).toString();
            }
        }
    }
    k.gecis = fnk_KagitGecisi(f, g);
    // Settled through a box, the paper is a row of that box's area: refused as its screens are.
    if (const QString yetki = fnk_OdemeSekliYetkiHatasi(g.odemeKodu); !yetki.isEmpty())
        k.gecis.mesaj = yetki;
    // The number is checked last and only when nothing else was refused, so it never replaces an
    // earlier message.
    if (k.gecis.mesaj.isEmpty() && satirVarKagit(har)) {
        try {
            k.gecis.mesaj = fnk_SenetSatiriNoHatasi(har);
        } catch (const db::DbError&) {
            // A database error here is no verdict on the number; it is reported like a failed
            // query, through okundu.
            k.okundu = false;
        }
    }
    return k;
}

// ---- saving

TKagitKayit fnk_KagitKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi,
    const TKagitFarki& f, db::Dataset* karsi)
{
    // Each early return hands back this untouched result, so a caller recognises a refused or
    // failed save by the id not being filled.
    TKagitKayit sonuc;
    if (!satirVarKagit(har))
        return sonuc;
    // Checks again from the stored data instead of relying on an earlier check by the form, since
    // the records may have changed in between.
    const TKagitKontrol k = fnk_KagitKontrol(har, kasaListesi, f);
    const TKagitGecisi& gecis = k.gecis;
    const int cariId = tamsayiKagit(har, u"CARIID"_s);
    // The endorsement is written with its counter row, never without it.
    if (!k.okundu || !gecis.mesaj.isEmpty() || gecis.ciroSayfasi != (karsi != nullptr)
        || (karsi && (!satirVarKagit(*karsi) || !fnk_CiroKontrol(cariId, tamsayiKagit(*karsi, u"CARIID"_s)).isEmpty())))
        return sonuc;
    // The row must be in edit or insert state before the save steps write to it.
    veriseti::duzenle(har);
    const bool kartVar = kart.active() && !kart.isEmpty();
    const QString unvan = kartVar ? kart.fieldByName(u"UNVAN"_s)->asString() : har.fieldByName(u"UNVAN"_s)->asString();
    // The paper stands before its counter row because the hook below reads the paper's
    // CARIHAREKETID, which a new paper has only after it is posted.
    std::vector<db::Dataset*> listeler { &har };
    if (karsi) {
        veriseti::duzenle(*karsi);
        listeler.push_back(karsi);
        karsi->beforePost = [&har](db::RowSet& k) {
            yaz(k, u"CIROANAHAREKETID"_s, tamsayiKagit(har, u"CARIHAREKETID"_s));
            return true;
        };
    }
    int kaydedilen = 0;
    // The first step completes the rows before they are posted, the second works with the
    // resulting id. Returning false from either one reports the save as failed.
    const bool tamam = fnk_SatirlariAdimlarlaKaydet(
        listeler,
        [&] {
            fnk_RefNoVer(har);
            // Goes through the same fnk_Kurus as gecis.borc and gecis.alacak, so the amount and
            // its side agree exactly.
            yaz(har, u"TUTAR"_s, fnk_Kurus(har.fieldByName(u"TUTAR"_s)->asFloat()));
            yaz(har, u"BORC"_s, gecis.borc);
            yaz(har, u"ALACAK"_s, gecis.alacak);
            // A blank number is drawn inside the save, from the form's own series; a typed one is
            // kept and only checked.
            if (har.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
                yaz(har, u"EVRAKNO"_s, fnk_SenetSatiriNoAl(har, f.evrakSerisi));
            else if (const QString hata = fnk_SenetSatiriNoHatasi(har); !hata.isEmpty()) {
                // Checked before, and again under the write lock: another user may have taken it since.
                Dialogs::message(hata);
                return false;
            }
            yaz(har, u"UNVAN"_s, unvan);
            yaz(har, u"KASABANKAID"_s, gecis.kasaBankaId);
            yaz(har, u"KASABANKAADI"_s, gecis.kasaBankaAdi);
            if (karsi) {
                yaz(*karsi, u"TARIH"_s, bugun());
                yaz(*karsi, u"SAAT"_s, QDateTime::currentDateTime());
                // Copied again although the page did so earlier: the number may have been drawn
                // and the amount rounded just above, and the counter row must carry the same ones.
                karsiyaKopyala(*karsi, har);
            }
            return true;
        },
        [&] {
            // Kept for the result and for the counter row's withdrawal below; for a new paper the
            // id did not exist in the first step.
            kaydedilen = tamsayiKagit(har, u"CARIHAREKETID"_s);
            if (!TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET  LastUpdate_Hareket=? Where CARIID=?"_s,
                    { QDateTime::currentDateTime(), cariId })
                     .ok)
                return false;
            // Marked deleted, never removed: the endorsee's history keeps the row.
            return !gecis.karsiSil
                || fnk_HareketSilindiIsaretle(
                       u"CIROANAHAREKETID=? AND CIROANAHAREKETID<>0"_s, { kaydedilen })
                >= 0;
        },
        u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    // The hook holds a reference to har, while karsi belongs to the caller and outlives this call;
    // left in place, it would run at later posts too. It is removed after a failed save as well.
    if (karsi)
        karsi->beforePost = nullptr;
    if (!tamam)
        return sonuc;
    sonuc.id = kaydedilen;
    sonuc.karsiSilindi = gecis.karsiSil;
    return sonuc;
}

void fnk_KagitEvrakNoVer(db::RowSet& har, const QString& seri)
{
    // A number already present is never replaced, so repeated calls do not use up further numbers
    // of the series.
    if (!satirVarKagit(har) || !har.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    veriseti::duzenle(har);
    yaz(har, u"EVRAKNO"_s, fnk_SenetSatiriNoAl(har, seri));
}

tfCariHarInfo fnk_KagitSonucu(const db::RowSet& har)
{
    tfCariHarInfo r;
    // Without a row the result keeps its defaults, which is also what a form closed with nothing
    // loaded returns.
    if (!satirVarKagit(har))
        return r;
    r.ch_CariHareketID = tamsayiKagit(har, u"CARIHAREKETID"_s);
    r.ch_CariID = tamsayiKagit(har, u"CARIID"_s);
    r.ch_IslemKodu = tamsayiKagit(har, u"ISLEMKODU"_s);
    return r;
}
