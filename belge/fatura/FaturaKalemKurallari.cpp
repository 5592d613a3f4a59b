// The invoice lines: the line dataset, adding and filling lines through the posting core, the
// new-line defaults, the store with its before and after steps, and the delete.
//
// A store is the core's checked post with the before-store steps run inside it: the stock check,
// the steps, the post by key and the recompute commit together or not at all. A post rolled back
// after it reached the dataset is typed in again on a reloaded dataset, so nothing the user typed
// is lost and nothing unstored is shown as stored.
#include "belge/fatura/FaturaKalemKurallari.h"

#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaKalemOrtak.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/CariHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokBul.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokHareketSorgusu.h"

#include <QRegularExpression>

#include <algorithm>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStokKartiYok = u"Stok Kartı Bulunamadı"_s;
const QString kBirdenFazlaStok = u"\"%1\" birden fazla stok kartında geçiyor: listeden seçin."_s;

db::Connection& anaBaglanti()
{
    return frmData().fnk_AnaBaglanti();
}

bool yaziliyorFaturaKalem(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

// The columns a user types or picks on a line; the others are written by the header copy and the
// recompute, whose stored values must win over what the dataset still shows.
const char16_t* const kGirilenler[] = { u"STOKID", u"STOKADI", u"STOKKODUTXT", u"BARKOD", u"ACIKLAMA", u"MIKTAR",
    u"BFIYAT", u"MIKTAR2", u"BFIYAT2", u"STOKBIRIM", u"STOKBIRIMKODU", u"STOKBIRIM2", u"STOKBIRIMKODU2",
    u"STOKBIRIM2_STOK_EKBIRIMID", u"STOKBIRIM2_KATSAYIISLEMKODU", u"STOKBIRIM2_KATSAYI", u"KDVDAHIL", u"KDVORAN",
    u"VERGIKODU", u"ISKORAN1", u"ISKORAN2", u"ISKORAN3", u"ISKORAN4", u"ISKORAN5", u"TEVKIFATKULLAN",
    u"TEVKIFAT_KODU", u"TEVKIFATACIKLAMA", u"TEVKIFATPAYORAN", u"TEVKIFATPAYDAORAN", u"KDVISTISNAKODU",
    u"KDVISTISNAKODUACIKLAMA", u"DEPOID", u"DEPOADI" };

// The line as typed: every data field of a new line, the typed columns of a stored one.
QList<std::pair<QString, QVariant>> yazilanlar(const db::RowSet& r)
{
    QList<std::pair<QString, QVariant>> out;
    if (r.state() == db::RowSet::State::Insert) {
        for (int i = 0; i < r.fieldCount(); ++i) {
            const db::Field* f = r.field(i);
            if (f->kind() == db::FieldKind::Data && !r.bufferValue(i).isNull()
                && f->fieldName().compare(u"CARIHAREKETID"_s, Qt::CaseInsensitive) != 0)
                out.append({ f->fieldName(), r.bufferValue(i) });
        }
        return out;
    }
    for (const char16_t* ad : kGirilenler)
        if (const db::Field* f = r.findField(QString::fromUtf16(ad)))
            out.append({ f->fieldName(), f->value() });
    return out;
}

// A post that reached the dataset and was rolled back: the dataset is read again and the line
// typed in again, to be corrected or stored again.
void yenidenYaz(db::RowSet& r, bool yeni, int id, const QList<std::pair<QString, QVariant>>& degerler)
{
    auto* ds = dynamic_cast<db::Dataset*>(&r);
    if (!ds)
        return;
    try {
        ds->requery();
        if (yeni)
            ds->append();
        else if (ds->locate(u"CARIHAREKETID"_s, id))
            ds->edit();
        else
            return;
        for (const auto& [ad, deger] : degerler)
            if (yeni || db::compareValues(ds->fieldByName(ad)->value(), deger, false) != 0)
                ds->fieldByName(ad)->setValue(deger);
    } catch (...) {
        ui::reportCurrentException();
    }
}

// A line refused because its document was deleted meanwhile, or is locked while its send is
// unsettled, cannot be corrected: the grid and its footer go back to what is stored. True when
// that was the refusal.
bool silinmisBelgeyeYazildi(db::RowSet& r)
{
    if (fonkKontrol().fnk_KalemBelgesiKilitli(r).isEmpty())
        return false;
    if (r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert)
        r.cancel();
    return true;
}

// Step 2 and 3 before a store: the automatic description, the exemption and the withholding.
void aciklamaVeKodlar(db::RowSet& k, const QVariantMap& istisna)
{
    if (Ayarlar().cbstok_aciklamaOtomatikEkle) {
        QString aciklama = metinAlan(k, u"STOKADI"_s) + u" (Mik:"_s
            + formatGeneral(sayiAlan(k, u"MIKTAR"_s), ProgramFormat.decimalSeparator) + u' '
            + metinAlan(k, u"STOKBIRIM"_s) + u')';
        if (const int boy = k.fieldByName(u"ACIKLAMA"_s)->size(); boy > 0)
            aciklama.truncate(boy);
        degistir(k, u"ACIKLAMA"_s, aciklama);
        if (sayiAlan(k, u"KDVORAN"_s) != 0) {
            degistir(k, u"KDVISTISNAKODU"_s, QString());
            degistir(k, u"KDVISTISNAKODUACIKLAMA"_s, QString());
        } else if (metinAlan(k, u"KDVISTISNAKODU"_s).isEmpty() && !istisna.value(u"kodu"_s).toString().isEmpty()) {
            degistir(k, u"KDVISTISNAKODU"_s, istisna.value(u"kodu"_s).toString());
            degistir(k, u"KDVISTISNAKODUACIKLAMA"_s, istisna.value(u"aciklama"_s).toString());
        }
    }
    fnk_FaturaKalemTevkifatTemizle(k);
}

// Step 4: the line's additional taxes recomputed on the line as it is about to be stored, and the
// sums of the live ones. A line not stored yet has none.
bool ekVergiToplamlari(db::RowSet& k)
{
    TEkVergiToplami t;
    const int id = k.state() == db::RowSet::State::Insert ? 0 : int(sayiAlan(k, u"CARIHAREKETID"_s));
    if (id > 0 && !fnk_EkVergileriHesapla({ int(sayiAlan(k, u"FATURAID"_s)), id, hareket::tur::FaturaKalem }, k, t))
        return false;
    degistir(k, u"CALC_EKVERGITOPTUTAR"_s, t.vergi);
    degistir(k, u"MATRAHAEKLENECEKVERGITUTARI"_s, t.matraha);
    return true;
}

// The balance-cache queue and the last price of an item whose line the core wrote.
void kalemSonrasi(int stokId)
{
    db::MemDataset m;
    m.addField(u"STOKID"_s, db::FieldType::Integer);
    m.createDataSet();
    m.append();
    m.fieldByName(u"STOKID"_s)->setValue(stokId);
    fonkKontrol().fnk_StokHarAfterPost(m, u"FATURA-KALEM"_s);
}

int kalemEkle(db::RowSet& baslik, TAramaTuru tur, const QString& alan, const QString& aranan, const QString& kip)
{
    const int id = fnk_BelgeKalemEkle(
        [&] { return fonkKontrol().fnk_KalemEkle(baslik, tur, alan, aranan, u"FATURA"_s, kip); },
        [&](int) { fnk_FaturaToplamVeKaydiniYaz(int(sayiAlan(baslik, u"FATURAID"_s))); });
    if (id <= 0)
        return 0;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        u"SELECT STOKID FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s, { id });
    if (s.ok && !s.isEmpty())
        kalemSonrasi(s.value(0, u"STOKID"_s).toInt());
    return id;
}

} // namespace

void fnk_FaturaKalemleriAc(db::Dataset& kalemler, int vFaturaID)
{
    db::Connection& c = anaBaglanti();
    kalemler.close();
    if (!kalemler.findField(u"HSB_NetTutar"_s) || !kalemler.findField(u"JNSTK_STOKADI"_s))
        fnk_StokHareketAlanlariKur(kalemler, c, false);
    const QString& p = AktifTabloOnEki;
    kalemler.setConnection(&c);
    kalemler.setSql(fnk_SQL_Suz(fnk_StokHareketSecimi(0, false)
            + u"WHERE tblMAIN.FATURAID<>0 and tblMAIN.FATURAID=? and tblMAIN.HAREKETTURKODU=3 "
              "and tblMAIN.SILINDI=False\r\nORDER BY tblMAIN.CARIHAREKETID"_s,
        c.kind()));
    kalemler.setParams({ vFaturaID });
    // The store writes by the journal's key alone, only the columns that changed.
    kalemler.setBaseTable(p + u"CARIHAREKET"_s);
    kalemler.open();
}

QString fnk_IrsaliyeKalemiDuzeltilemez(const db::RowSet& kalem)
{
    if (sayiAlan(kalem, u"IRSALIYEID"_s) == 0)
        return {};
    return u"Bağlı İrsaliye Hareketi Düzeltilemez. \rİrsaliye Bağlantısını Koparın.  "_s;
}

QString fnk_IrsaliyeKalemiSilinemez(const db::RowSet& kalem)
{
    if (sayiAlan(kalem, u"IRSALIYEID"_s) == 0)
        return {};
    return u"Bağlı İrsaliye Hareketi Silinemez. \rİrsaliye Bağlantısını Koparın.  "_s;
}

int fnk_FaturaKalemEkleStokId(db::RowSet& baslik, int stokId)
{
    return kalemEkle(baslik, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stokId), u"NEW"_s);
}

int fnk_FaturaKalemEkleBarkod(db::RowSet& baslik, const QString& barkod)
{
    const QString metin = barkod.trimmed();
    if (metin.isEmpty())
        return 0;
    return kalemEkle(baslik, TAramaTuru::ftString, u"Barkod"_s, metin, u"UPDATE"_s);
}

namespace {

// A typed name that picked no card gives way to the name of the line's card (none without a
// card): a line is never stored under a name that no card has.
void kartAdinaDon(db::RowSet& kalem)
{
    if (!yaziliyorFaturaKalem(kalem))
        return;
    const std::optional<QString> ad
        = fnk_StokKartAdi(anaBaglanti(), AktifTabloOnEki, kalem.fieldByName(u"STOKID"_s)->asInteger());
    if (!ad)
        return;
    degistir(kalem, u"STOKADI"_s, *ad);
}

} // namespace

bool fnk_FaturaKalemStokDoldur(db::RowSet& kalem, int stokId, const QString& yazilan)
{
    if (const QString m = fnk_IrsaliyeKalemiDuzeltilemez(kalem); !m.isEmpty()) {
        kartAdinaDon(kalem);
        Dialogs::message(m);
        return false;
    }
    auto duzenle = [&kalem] {
        if (!yaziliyorFaturaKalem(kalem))
            kalem.isEmpty() ? kalem.append() : kalem.edit();
    };
    const QString metin = yazilan.trimmed();
    if (stokId <= 0 && metin.isEmpty()) {
        duzenle();
        kalem.fieldByName(u"STOKID"_s)->setValue(0);
        for (const QString& ad : { u"STOKADI"_s, u"STOKKODUTXT"_s, u"BARKOD"_s })
            kalem.fieldByName(ad)->setValue(QString());
        return true;
    }
    // By id; else the card of that name; else the barcode (or a scale label's prefix); else the
    // one card the grid's lookup offers.
    struct Aday {
        TAramaTuru tur;
        QString alan, aranan;
    };
    QList<Aday> adaylar;
    if (stokId > 0)
        adaylar = { { TAramaTuru::ftInteger, u"STOKID"_s, QString::number(stokId) } };
    else
        adaylar = { { TAramaTuru::ftString, u"STOKADI"_s, metin }, { TAramaTuru::ftString, u"BARKOD"_s, metin } };
    for (int i = 0; i < adaylar.size(); ++i) {
        const Aday a = adaylar[i];
        db::Connection& c = anaBaglanti();
        const TStokArama bulunan = fnk_StokKartAra(c, AktifTabloOnEki, a.tur, a.alan, a.aranan);
        if (bulunan.sonuc == TStokArama::Sonuc::Hata) {
            kartAdinaDon(kalem);
            return false;
        }
        if (bulunan.sonuc != TStokArama::Sonuc::Bulundu) {
            // Neither the whole name nor a barcode: a part of a name, code or barcode that one
            // card alone has is that card; several are left to the list.
            if (i + 1 == adaylar.size() && a.tur == TAramaTuru::ftString) {
                const QList<int> eslesen = fnk_FaturaStokAdaylari(metin);
                if (eslesen.size() > 1) {
                    kartAdinaDon(kalem);
                    Dialogs::message(kBirdenFazlaStok.arg(metin));
                    return false;
                }
                if (eslesen.size() == 1)
                    adaylar << Aday { TAramaTuru::ftInteger, u"STOKID"_s, QString::number(eslesen.first()) };
            }
            continue;
        }
        duzenle();
        fonkKontrol().fnk_StokBulHarkUpd(kalem, a.alan, a.aranan, a.tur, u"CTRL_STOKHAREKET"_s);
        // The line is now in the card's base unit.
        kalem.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->setValue(0);
        kalem.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->setValue(u"X"_s);
        kalem.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->setValue(1.0);
        fnk_FaturaKalemGirileneCevir(kalem);
        return true;
    }
    kartAdinaDon(kalem);
    Dialogs::message(kStokKartiYok);
    return false;
}

QList<int> fnk_FaturaStokAdaylari(const QString& yazilan)
{
    QList<int> out;
    if (yazilan.trimmed().isEmpty())
        return out;
    QVariantList params;
    const QString sql = fnk_FaturaStokAramaSorgusu(yazilan, params);
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(sql, params);
    for (int i = 0; i < int(s.rows.size()); ++i)
        out << s.value(i, u"STOKID"_s).toInt();
    return out;
}

void fnk_FaturaKalemTevkifatTemizle(db::RowSet& kalem)
{
    const db::Field* tevkifat = kalem.fieldByName(u"TEVKIFATKULLAN"_s);
    if (tevkifat->isNull() || !tevkifat->asBoolean()) {
        degistir(kalem, u"TEVKIFAT_KODU"_s, QString());
        degistir(kalem, u"TEVKIFATACIKLAMA"_s, QString());
        degistir(kalem, u"TEVKIFATPAYORAN"_s, 0.0);
        degistir(kalem, u"TEVKIFATPAYDAORAN"_s, 0.0);
    }
}

void fnk_FaturaKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik)
{
    fnk_BelgeKalemVarsayilanlari(kalem, baslik, u"FATURAID"_s, hareket::tur::FaturaKalem);
}

void fnk_BelgeKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik, const QString& bagKolonu, int tur)
{
    auto yaz = [&kalem](const QString& ad, const QVariant& v) { kalem.fieldByName(ad)->setValue(v); };
    auto baslikten = [&](const QString& ad) { yaz(ad, baslik.fieldByName(ad)->value()); };
    for (const QString& ad :
        { u"ISLEMKODU"_s, u"REF_NO"_s, bagKolonu, u"TARIH"_s, u"EVRAKNO"_s, u"PARABIRIMID"_s, u"DEPOID"_s,
            u"DEPOADI"_s })
        baslikten(ad);
    yaz(u"HAREKETTURKODU"_s, tur);
    yaz(u"SILINDI"_s, false);
    yaz(u"MIKTAR"_s, 1.0);
    yaz(u"BFIYAT"_s, 0.0);
    yaz(u"MIKTAR2"_s, 1.0);
    yaz(u"BFIYAT2"_s, 0.0);
    yaz(u"STOKBIRIM"_s, u"ADET"_s);
    yaz(u"STOKBIRIM2"_s, u"ADET"_s);
    yaz(u"STOKBIRIMKODU"_s, u"C62"_s);
    yaz(u"STOKBIRIMKODU2"_s, u"C62"_s);
    yaz(u"STOKBIRIM2_STOK_EKBIRIMID"_s, 0);
    yaz(u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    yaz(u"STOKBIRIM2_KATSAYI"_s, 1.0);
    yaz(u"KDVDAHIL"_s, true);
    yaz(u"KDVORAN"_s, 20.0);
    yaz(u"TEVKIFATKULLAN"_s, false);
    yaz(u"TEVKIFAT_KODU"_s, QString());
    yaz(u"TEVKIFATACIKLAMA"_s, QString());
    yaz(u"TEVKIFATPAYORAN"_s, 0.0);
    yaz(u"TEVKIFATPAYDAORAN"_s, 0.0);
}

QString fnk_BelgeKalemDegerKontrol(const db::RowSet& kalem)
{
    const auto deger = [&kalem](const QString& alan) {
        const db::Field* f = kalem.findField(alan);
        return f ? f->value().toDouble() : 0.0;
    };
    if (const QString hata = TfonkKontrol::fnk_KalemDegerHatasi(kalem); !hata.isEmpty())
        return hata;
    // An order is what is wanted: a quantity of nothing means nothing.
    if (int(deger(u"HAREKETTURKODU"_s)) == hareket::tur::SiparisKalem) {
        if (deger(u"MIKTAR"_s) <= 0)
            return u"Miktar Sıfırdan büyük olması gerekir."_s;
        return {};
    }
    // A negative quantity would turn the stock and the money round: returns are return documents.
    if (std::min(deger(u"MIKTAR"_s), deger(u"MIKTAR2"_s)) < 0)
        return u"Miktar sıfırdan küçük olamaz. İade için iade faturası düzenleyin."_s;
    return {};
}

std::function<void(int)> fnk_BelgeKalemToplamlari(const QString& idKolonu, const std::function<void(int)>& yaz)
{
    return [idKolonu, yaz](int cariHareketId) {
        const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT "_s + idKolonu + u" FROM "_s + AktifTabloOnEki
                + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
            { cariHareketId });
        if (!s.ok || s.isEmpty())
            throw db::DbError(u"Belge kalemi okunamadı."_s);
        yaz(s.value(0, idKolonu).toInt());
    };
}

int fnk_BelgeKalemEkle(const std::function<int()>& ekle, const std::function<void(int)>& toplamlar)
{
    // The core says why nothing was added; a failure of the totals is reported by the transaction.
    int id = 0;
    const bool eklendi = fnk_TekIslemde([&] {
        id = ekle();
        if (id <= 0)
            return false;
        if (toplamlar)
            toplamlar(id);
        return true;
    });
    return eklendi ? id : 0;
}

namespace {

int belgeKalemEkle(db::RowSet& baslik, TAramaTuru aramaTuru, const QString& alan, const QString& aranan,
    TBelgeKalemTuru tur, const std::function<void(int)>& toplamlar)
{
    // Both kinds pass the despatch kind to the core, as they always have.
    return fnk_BelgeKalemEkle(
        [&] {
            return tur == TBelgeKalemTuru::Siparis
                ? fonkKontrol().fnk_KalemEkle_Siparis(baslik, aramaTuru, alan, aranan, u"IRSALIYE"_s)
                : fonkKontrol().fnk_KalemEkle_Irsaliye(baslik, aramaTuru, alan, aranan, u"IRSALIYE"_s);
        },
        toplamlar);
}

} // namespace

TBelgeBaslikDegerleri fnk_BelgeBaslikDegerleri(const db::RowSet& b)
{
    const auto metin = [&b](const QString& alan) { return b.fieldByName(alan)->asString(); };
    TBelgeBaslikDegerleri d;
    d.tarih = b.fieldByName(u"TARIH"_s)->asDateTime();
    d.evrakNo = metin(u"EVRAKNO"_s);
    d.islemKodu = b.fieldByName(u"ISLEMKODU"_s)->asInteger();
    d.cariId = b.fieldByName(u"CARIID"_s)->asInteger();
    d.unvan = metin(u"UNVAN"_s);
    d.paraBirimId = metin(u"PARABIRIMID"_s);
    d.depoId = b.fieldByName(u"DEPOID"_s)->asInteger();
    d.depoAdi = metin(u"DEPOADI"_s);
    return d;
}

int fnk_BelgeKalemEkleStokId(
    db::RowSet& baslik, int stokId, TBelgeKalemTuru tur, const std::function<void(int)>& toplamlar)
{
    return belgeKalemEkle(baslik, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stokId), tur, toplamlar);
}

int fnk_BelgeKalemEkleBarkod(
    db::RowSet& baslik, const QString& barkod, TBelgeKalemTuru tur, const std::function<void(int)>& toplamlar)
{
    const QString kod = barkod.trimmed();
    if (kod.isEmpty())
        return 0;
    return belgeKalemEkle(baslik, TAramaTuru::ftString, u"Barkod"_s, kod, tur, toplamlar);
}

bool fnk_BelgeKalemKaydet(db::RowSet& kalem, const std::function<void(int)>& toplamlar, bool stoksuzKalir)
{
    if (!kalem.active() || !yaziliyorFaturaKalem(kalem))
        return false;
    // The empty line the grid offers, with no item chosen, is dropped rather than stored: it would
    // print and be invoiced as "1 ADET 0,00".
    if (!stoksuzKalir && kalem.state() == db::RowSet::State::Insert
        && kalem.fieldByName(u"STOKID"_s)->asInteger() <= 0) {
        kalem.cancel();
        return false;
    }
    if (const QString m = fnk_BelgeKalemDegerKontrol(kalem); !m.isEmpty()) {
        Dialogs::message(m);
        return false;
    }
    // A grid's own post may be routed here through the dataset's post scope.
    const TPostKapsamiDisinda kapsam(kalem);
    fnk_FaturaKalemTevkifatTemizle(kalem);
    const bool tamam = fnk_SatirTekIslemde(kalem, [&kalem, &toplamlar] {
        if (const QString silinmis = fonkKontrol().fnk_KalemBelgesiKilitli(kalem); !silinmis.isEmpty()) {
            Dialogs::message(silinmis);
            return false;
        }
        if (!kalem.post())
            return false;
        const int id = kalem.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        if (fonkKontrol().fnk_StokHarGuncelle(id) != 0)
            return false;
        if (toplamlar)
            toplamlar(id);
        return true;
    });
    if (!tamam)
        silinmisBelgeyeYazildi(kalem);
    return tamam;
}

bool fnk_BelgeKalemSil(int cariHareketId, const QString& kosul, const QString& hataMesaji,
    const std::function<void(int)>& toplamlar, const QString& soru)
{
    if (cariHareketId <= 0 || !fonkKontrol().fnk_BelgeSonucuBiliniyor(u"CARIHAREKETID"_s, cariHareketId))
        return false;
    if (Dialogs::fnk_MesajKutusu(soru.isEmpty() ? u"Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s : soru,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    return fnk_TekIslemde(
        [&] {
            if (fnk_HareketSilindiIsaretle(kosul, { cariHareketId }) != 1)
                return false;
            if (toplamlar)
                toplamlar(cariHareketId);
            return true;
        },
        hataMesaji);
}

bool fnk_FaturaKalemKaydet(db::RowSet& kalem, const QVariantMap& istisna)
{
    if (!kalem.active() || !yaziliyorFaturaKalem(kalem))
        return false;
    if (const QString m = fnk_IrsaliyeKalemiDuzeltilemez(kalem); !m.isEmpty()) {
        Dialogs::message(m);
        kalem.cancel();
        return false;
    }
    if (const QString m = fnk_BelgeKalemDegerKontrol(kalem); !m.isEmpty()) {
        Dialogs::message(m);
        return false;
    }
    // A grid's post may be routed here through the dataset's post scope: the post below is the
    // plain one.
    const TPostKapsamiDisinda kapsam(kalem);

    const bool yeni = kalem.state() == db::RowSet::State::Insert;
    const int id = yeni ? 0 : int(sayiAlan(kalem, u"CARIHAREKETID"_s));
    const auto yazilan = yazilanlar(kalem);
    const bool tamam = fnk_SatirTekIslemde(kalem, [&kalem, &istisna] {
        if (!fonkKontrol().fnk_StokHarKontrolluPost(kalem, [&kalem, &istisna] {
                aciklamaVeKodlar(kalem, istisna);
                return ekVergiToplamlari(kalem);
            }))
            return false;
        fnk_FaturaToplamVeKaydiniYaz(int(sayiAlan(kalem, u"FATURAID"_s)));
        return true;
    });
    if (!tamam) {
        if (kalem.state() == db::RowSet::State::Browse)
            yenidenYaz(kalem, yeni, id, yazilan);
        silinmisBelgeyeYazildi(kalem);
        return false;
    }
    fonkKontrol().fnk_StokHarAfterPost(kalem, u"FATURA-KALEM"_s);
    return true;
}

bool fnk_FaturaKalemSil(int cariHareketId)
{
    if (cariHareketId <= 0 || !fonkKontrol().fnk_BelgeSonucuBiliniyor(u"CARIHAREKETID"_s, cariHareketId))
        return false;
    return fnk_TekIslemde(
        [cariHareketId] {
            const TFaturaSilmeKancasi& kanca = fnk_FaturaSilmeKancasi();
            const std::function<void()> sonra = kanca ? kanca(0, { cariHareketId }) : nullptr;
            const SqlSonuc fatura = TFonkDB::fnk_ExecSQLf(
                u"SELECT FATURAID FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s, { cariHareketId });
            if (!fatura.ok || fatura.isEmpty())
                return false;
            // Only a live invoice line that no despatch note holds.
            if (fnk_HareketSilindiIsaretle(
                    u"CARIHAREKETID=? AND HAREKETTURKODU=3 AND FATURAID<>0 AND IRSALIYEID=0"_s, { cariHareketId })
                != 1)
                return false;
            if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                    + u"STKHAR_EKVERGI SET SILINDI=True WHERE BAGLI_HAREKETID=? AND SILINDI<>True"_s,
                    { cariHareketId })
                     .ok)
                return false;
            if (sonra)
                sonra();
            fnk_FaturaToplamVeKaydiniYaz(fatura.value(0, u"FATURAID"_s).toInt());
            return true;
        },
        u"Fatura hareketi silinemedi; hiçbir değişiklik yapılmadı."_s);
}
