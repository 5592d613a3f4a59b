// The rules of the account entry and its transfer counter row: see CariHarEkleKurallari.h.
#include "cari/CariHarEkleKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ProgramState.h"
#include "core/SystemLogU.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;
using veriseti::kCrLf;

const QString kId = u"CARIHAREKETID"_s;

int tamsayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

void yaz(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

// A row still being inserted counts as present even where the set reports itself empty, so a new,
// unsaved entry passes the same tests as a loaded one.
bool satirVarCariHarEkle(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// The payment codes that book money on a cash, bank or card-terminal account. The check before
// saving and the field clean-up in girisOncesi both rely on this list, so a code added here must
// satisfy both.
bool kasaliOdeme(int kod)
{
    return kod == odeme::Kasa || kod == odeme::Banka || kod == odeme::KrediKarti;
}

// The column list comes from the set's own fields, so the fields have to exist before a query is
// built. The trailing line break lets callers append their Where directly.
QString seciliSorgu(const db::RowSet& r)
{
    return u"Select "_s + fnk_SQLAlanListesi(r, QString()) + u" From "_s + AktifTabloOnEki + u"CARIHAREKET "_s + kCrLf;
}

// Values are kept by field position, so geriKoy is only valid on the same set with its fields
// unchanged.
std::vector<QVariant> degerler(const db::RowSet& r)
{
    std::vector<QVariant> v;
    for (int i = 0; i < r.fieldCount(); ++i)
        v.push_back(r.field(i)->value());
    return v;
}

void geriKoy(db::RowSet& r, const std::vector<QVariant>& v)
{
    for (int i = 0; i < r.fieldCount() && i < int(v.size()); ++i)
        if (r.field(i)->value() != v[size_t(i)])
            r.field(i)->setValue(v[size_t(i)]);
}

// Writes the row's table columns: an update of its id, or an insert of its non-empty columns (the
// table's defaults fill the rest). The row's id; throws when the statement fails.
int satirYaz(const db::RowSet& r)
{
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    const int id = tamsayi(r, kId);
    QStringList adlar;
    QVariantList params;
    for (int i = 0; i < r.fieldCount(); ++i) {
        // Only real table columns are written. The id is left out because it is the key of the
        // update and is generated on insert.
        const db::Field* f = r.field(i);
        if (f->kind() != db::FieldKind::Data || f->tag() != 0 || f->fieldName() == kId)
            continue;
        // Nulls are skipped on an insert only. On an update they are written, which is how a
        // cleared field, such as the due date girisOncesi empties, is cleared in the table too.
        if (id <= 0 && f->isNull())
            continue;
        adlar << f->fieldName();
        params << f->value();
    }
    const QString tablo = AktifTabloOnEki + u"CARIHAREKET"_s;
    if (id > 0) {
        params << id;
        // The join puts "=?," between the names and the literal closes the last one: TUTAR and
        // BORC give "TUTAR=?,BORC=? WHERE CARIHAREKETID=?". The id was appended last to match the
        // final placeholder.
        c.exec(u"UPDATE "_s + tablo + u" SET "_s + adlar.join(u"=?,"_s) + u"=? WHERE CARIHAREKETID=?"_s, params);
        return id;
    }
    QStringList yerler;
    for (qsizetype i = 0; i < adlar.size(); ++i)
        yerler << u"?"_s;
    c.exec(
        u"INSERT INTO "_s + tablo + u" ("_s + adlar.join(u',') + u") VALUES ("_s + yerler.join(u',') + u")"_s, params);
    // Read from the connection that ran the insert, before any other statement. The row is const
    // here, so its own id field is not updated and the new id reaches the caller only as this
    // return value.
    return int(c.lastInsertId());
}

// Before-post of the entry: record key, amount on its side, document number, the card's title,
// and the cash account by payment code.
void girisOncesi(db::RowSet& har, const QString& unvan, const QString& kasaAdi)
{
    fnk_RefNoVer(har);
    // Stored as checked and shown: in whole kuruş (the counter row copies it).
    db::Field* tutar = har.fieldByName(u"TUTAR"_s);
    // Rounding comes before the amount is put on its side, so TUTAR and the debit or credit column
    // hold the same figure.
    tutar->setValue(fnk_Kurus(tutar->asFloat()));
    fnk_TutarTarafaYaz(har);
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    // A number is drawn only when the field is blank; one that was typed or saved earlier is kept.
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    yaz(har, u"UNVAN"_s, unvan);
    // The two branches keep the row consistent when the payment code was changed on an existing
    // entry: an account payment loses its due date, any other payment loses its account id and
    // name.
    if (kasaliOdeme(tamsayi(har, u"ODEMEKODU"_s))) {
        yaz(har, u"KASABANKAADI"_s, kasaAdi);
        yaz(har, u"VADETARIHI"_s, QVariant());
    } else {
        yaz(har, u"KASABANKAID"_s, 0);
        yaz(har, u"KASABANKAADI"_s, QString());
    }
}

// Before-post of the counter row: linked to the entry, the entry's currency and amount on the
// opposite side, no payment.
void karsiOncesi(db::RowSet& k, const db::RowSet& har, int anaId)
{
    // The id is passed in because a newly inserted entry does not carry it in its own field.
    yaz(k, u"CIROANAHAREKETID"_s, anaId);
    yaz(k, u"PARABIRIMID"_s, har.fieldByName(u"PARABIRIMID"_s)->value());
    yaz(k, u"SAAT"_s, QDateTime::currentDateTime());
    for (const QString& a : { u"VADEUYARIVER"_s, u"GUNONCEUYAR"_s, u"TUTAR"_s })
        yaz(k, a, har.fieldByName(a)->value());
    // A debit entry of 150 gives a credit counter row of 150. Any code other than debit gives a
    // debit counter row.
    const int taraf
        = tamsayi(har, u"ISLEMKODU"_s) == hareket::islem::Borc ? hareket::islem::Alacak : hareket::islem::Borc;
    yaz(k, u"ISLEMKODU"_s, taraf);
    yaz(k, u"ODEMEKODU"_s, odeme::Yok);
    yaz(k, u"HAREKETTURKODU"_s, hareket::tur::CariHareket);
    // Runs after TUTAR and ISLEMKODU are set, as those two say which amount goes to which side.
    fnk_TutarTarafaYaz(k);
    yaz(k, u"KASABANKAID"_s, 0);
    yaz(k, u"KASABANKAADI"_s, QString());
    yaz(k, u"ODEMETARIHI"_s, QVariant());
}

} // namespace

// ---- queries

void fnk_CariHarAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    using veriseti::alanEkle;
    // These fields drive both directions: the selects list them and satirYaz writes them. A name
    // added here must therefore be a column of the movement table.
    har.addField(kId, T::AutoInc);
    for (const char16_t* a : { u"CARIID", u"ISLEMKODU", u"ODEMEKODU", u"KASABANKAID", u"HAREKETTURKODU", u"GUNONCEUYAR",
             u"CIROANAHAREKETID", u"STOKID", u"DEPOID", u"BAGLI_FATURAID", u"BAGLI_ODENENFATURAID" })
        alanEkle(har, QString::fromUtf16(a), T::Integer);
    alanEkle(har, u"REF_NO"_s, T::String, 100);
    for (const char16_t* a : { u"UNVAN", u"ACIKLAMA", u"EKACIKLAMA1", u"EKACIKLAMA2" })
        alanEkle(har, QString::fromUtf16(a), T::String, 225);
    for (const char16_t* a : { u"EVRAKNO", u"KASABANKAADI" })
        alanEkle(har, QString::fromUtf16(a), T::String, 70);
    for (const char16_t* a : { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" })
        alanEkle(har, QString::fromUtf16(a), T::String, 50);
    alanEkle(har, u"PARABIRIMID"_s, T::String, 20);
    for (const char16_t* a : { u"TUTAR", u"BORC", u"ALACAK" })
        alanEkle(har, QString::fromUtf16(a), T::Float);
    for (const char16_t* a : { u"TARIH", u"SAAT", u"VADETARIHI", u"ODEMETARIHI" })
        alanEkle(har, QString::fromUtf16(a), T::DateTime);
    for (const char16_t* a : { u"VADEUYARIVER", u"SILINDI" })
        alanEkle(har, QString::fromUtf16(a), T::Boolean);
}

// Rows marked as deleted are not found, so such an entry cannot be opened by its id.
bool fnk_CariHarAc(db::Dataset& har, int hareketId)
{
    return veriseti::ac(har,
        { u"Select TOP 1 "_s + fnk_SQLAlanListesi(har, QString()) + u" From "_s + AktifTabloOnEki + u"CARIHAREKET "_s
                + kCrLf + u"Where SILINDI<>True and CARIHAREKETID=?"_s,
            { hareketId } });
}

// With anaId 0 the first condition alone would match every unlinked row; the <>0 test makes the
// result empty instead. The id order matters because fnk_KarsiSatirHazirla edits the first row.
bool fnk_CariHarBagliAc(db::Dataset& bagli, int anaId)
{
    return veriseti::ac(bagli,
        { seciliSorgu(bagli) + u"Where SILINDI<>True and CIROAnaHareketID=?"_s + kCrLf
                + u" AND CIROAnaHareketID<>0  ORDER BY CARIHAREKETID"_s,
            { anaId } });
}

// ---- captions

TCariHarOdemeSekli fnk_CariHarOdemeSekli(int odemeKodu)
{
    // The flag is false and the number nonzero for exactly the codes of kasaliOdeme, the ones
    // whose due date is cleared on saving. Codes without a case of their own get the plain debit
    // and credit captions.
    switch (odemeKodu) {
    case odeme::Kasa:
        return { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s, false, 1 };
    case odeme::Banka:
        return { u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s, false, 2 };
    case odeme::KrediKarti:
        return { u"POS İADE"_s, u"POS TAHSİLAT"_s, false, 3 };
    case odeme::Virman:
        return { u"BORÇ VİRMANI"_s, u"ALACAK VİRMANI"_s, true, 0 };
    default:
        return { u"BORC GİRİŞİ"_s, u"ALACAK GİRİŞİ"_s, true, 0 };
    }
}

// ---- new rows

void fnk_CariHarYeniSatir(db::Dataset& har, const db::RowSet& kart)
{
    if (!har.active())
        return;
    // Drops a pending edit first, so that half-typed values of the previous row are not posted by
    // the append.
    har.cancel();
    har.append();
    const bool kartVar = kart.active() && !kart.isEmpty();
    const QDateTime simdi = QDateTime::currentDateTime();
    fnk_RefNoVer(har);
    // Without a card the account stays 0, which fnk_CariHarKontrol refuses until one is chosen.
    yaz(har, u"CARIID"_s, kartVar ? tamsayi(kart, u"CARIID"_s) : 0);
    yaz(har, u"UNVAN"_s, kartVar ? kart.fieldByName(u"UNVAN"_s)->asString() : QString());
    yaz(har, u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
    // TARIH holds the day at midnight, while SAAT keeps the full current date and time.
    yaz(har, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    yaz(har, u"SAAT"_s, simdi);
    for (const QString& a : { u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"HAREKETTURKODU"_s })
        yaz(har, a, 0);
    for (const QString& a : { u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s })
        yaz(har, a, 0.0);
}

void fnk_KarsiSatirHazirla(db::Dataset& bagli, const db::RowSet& har, const QString& unvan)
{
    if (!bagli.active())
        return;
    const QDateTime simdi = QDateTime::currentDateTime();
    // Three cases: a saved counter row is reopened for editing, an empty set gets a new row, and a
    // row already being inserted is kept, so going back and forth between the pages does not add a
    // second one.
    if (!bagli.isEmpty() && bagli.state() != State::Insert) {
        bagli.first();
        veriseti::duzenle(bagli);
    } else if (bagli.state() != State::Insert) {
        bagli.append();
        // Provisional for an entry not saved yet; karsiOncesi replaces it with the real id.
        yaz(bagli, u"CIROANAHAREKETID"_s, tamsayi(har, kId));
        yaz(bagli, u"ACIKLAMA"_s, u"VİRMAN YAPILDI "_s + unvan);
        yaz(bagli, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
        // No counter account yet: fnk_VirmanKontrol rejects 0 until one is picked.
        yaz(bagli, u"CARIID"_s, 0);
        for (const QString& a : { u"ISLEMKODU"_s, u"ODEMEKODU"_s, u"HAREKETTURKODU"_s })
            yaz(bagli, a, 0);
        for (const QString& a : { u"BORC"_s, u"ALACAK"_s })
            yaz(bagli, a, 0.0);
    }
    // Refreshed in all three cases, because the entry may have been changed since the counter row
    // was prepared.
    yaz(bagli, u"PARABIRIMID"_s, har.fieldByName(u"PARABIRIMID"_s)->value());
    yaz(bagli, u"SAAT"_s, simdi);
    for (const QString& a : { u"VADEUYARIVER"_s, u"GUNONCEUYAR"_s, u"TUTAR"_s })
        yaz(bagli, a, har.fieldByName(a)->value());
}

// ---- checks

QString fnk_CariHarKontrol(const db::RowSet& har, const db::RowSet& kasaListesi)
{
    // The checks run in order and the first failure is returned. The account is looked up by id in
    // kasaListesi, so that list must already be the one for the chosen payment code.
    if (!satirVarCariHarEkle(har) || tamsayi(har, u"CARIID"_s) == 0)
        return u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s;
    const int kod = tamsayi(har, u"ODEMEKODU"_s);
    if (kasaliOdeme(kod)) {
        if (har.fieldByName(u"ODEMETARIHI"_s)->isNull())
            return u"HATA: Odeme Tarihi Girilmemiş."_s;
        // A bank or card-terminal entry names its account as a cash entry does: taking the list's
        // first one would book the money on an account nobody chose.
        if (fnk_OdemeKasaAdi(kasaListesi, tamsayi(har, u"KASABANKAID"_s)).isEmpty()) {
            switch (kod) {
            case odeme::Banka:
                return u"HATA: BANKA seçilmemiş."_s;
            case odeme::KrediKarti:
                return u"HATA: POS seçilmemiş."_s;
            default:
                return u"HATA: KASA seçilmemiş."_s;
            }
        }
    }
    return fnk_TutarKontrol(har.fieldByName(u"TUTAR"_s)->asFloat());
}

QString fnk_VirmanKontrol(int cariId, int karsiCariId)
{
    if (karsiCariId <= 0)
        return u"VİRMAN YAPILACAK CARİ KART YOK"_s;
    if (karsiCariId == cariId)
        return u"VİRMAN YAPILACAK CARİ ile ASIL CARİ FARKLI OLMALI"_s;
    return {};
}

// ---- saving

TCariHarKayit fnk_CariHarKaydet(
    db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi, db::Dataset* karsi)
{
    // Returned unchanged on every path that saves nothing, so callers can tell a refusal or
    // failure from a save.
    TCariHarKayit sonuc;
    if (!satirVarCariHarEkle(har))
        return sonuc;
    veriseti::duzenle(har);
    const int kod = tamsayi(har, u"ODEMEKODU"_s);
    const bool virman = kod == odeme::Virman;
    // A transfer without its counter row is refused before anything is written.
    if (virman && (!karsi || !satirVarCariHarEkle(*karsi)))
        return sonuc;
    // girisOncesi and karsiOncesi change the rows in memory, which undoing the database work does
    // not reverse. These copies let a failed save give the form back what the user had entered.
    const std::vector<QVariant> harYazilan = degerler(har);
    const std::vector<QVariant> karsiYazilan = virman ? degerler(*karsi) : std::vector<QVariant> {};

    const QString unvan = kart.active() && !kart.isEmpty() ? kart.fieldByName(u"UNVAN"_s)->asString() : QString();
    const QString kasaAdi = fnk_OdemeKasaAdi(kasaListesi, tamsayi(har, u"KASABANKAID"_s));
    int id = 0;
    bool karsiSilindi = false;
    const bool tamam = fnk_TekIslemde(
        [&] {
            girisOncesi(har, unvan, kasaAdi);
            // The entry goes first: the counter row needs its id and copies its rounded amount.
            id = satirYaz(har);
            const int cariId = tamsayi(har, u"CARIID"_s);
            if (!TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET  LastUpdate_Hareket=? Where CARIID=?"_s,
                    { QDateTime::currentDateTime(), cariId })
                     .ok)
                return false;
            if (virman) {
                veriseti::duzenle(*karsi);
                karsiOncesi(*karsi, har, id);
                satirYaz(*karsi);
                return true;
            }
            // Reached when the entry is not a transfer. It may have been one before, so counter
            // rows still linked to it are looked up.
            const SqlSonuc bagli = TFonkDB::fnk_ExecSQLf(u"SELECT CARIHAREKETID FROM "_s + AktifTabloOnEki
                    + u"CARIHAREKET WHERE SILINDI<>True AND CIROAnaHareketID=? AND CIROAnaHareketID<>0 "
                      "ORDER BY CARIHAREKETID"_s,
                { id });
            if (!bagli.ok)
                return false;
            if (bagli.isEmpty())
                return true;
            if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                        + u"CARIHAREKET SET  SILINDI=1 WHERE CIROAnaHareketID=? AND CIROAnaHareketID<>0 "_s,
                    { id })
                     .ok)
                return false;
            if (!TFonkDB::fnk_ExecSQLf(u"DELETE FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
                    { bagli.value(0, kId) })
                     .ok)
                return false;
            karsiSilindi = true;
            return true;
        },
        u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    if (!tamam) {
        geriKoy(har, harYazilan);
        if (virman)
            geriKoy(*karsi, karsiYazilan);
        return sonuc;
    }
    // Logged only after the save has succeeded.
    fnk_CariHarKayitLogu(id);
    sonuc.id = id;
    sonuc.karsiSilindi = karsiSilindi;
    return sonuc;
}

void fnk_CariHarKayitLogu(int id)
{
    // The entry is already stored at this point, so a logging error is reported and not passed on;
    // otherwise the caller would take a completed save for a failed one.
    try {
        TfrmSystemLOG::fnk_addEvent(
            fnk_CariHareketLogu(id, 3, QString::number(id) + u" Nolu Cari Hareket Kaydedildi "_s));
    } catch (...) {
        ui::reportCurrentException();
    }
}

// Reads the row as it stands. After an insert its id field is not filled by fnk_CariHarKaydet, so
// the entry has to be reloaded by the returned id before this reports it.
tfCariHarInfo fnk_CariHarSonucu(const db::RowSet& har)
{
    tfCariHarInfo r;
    if (!satirVarCariHarEkle(har))
        return r;
    r.ch_CariHareketID = tamsayi(har, kId);
    r.ch_CariID = tamsayi(har, u"CARIID"_s);
    r.ch_IslemKodu = tamsayi(har, u"ISLEMKODU"_s);
    r.ch_OdemeKodu = tamsayi(har, u"ODEMEKODU"_s);
    r.ch_Tarih = har.fieldByName(u"TARIH"_s)->asDateTime();
    return r;
}
