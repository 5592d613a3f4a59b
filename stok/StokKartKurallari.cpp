// The stock card's rules: the card query, new-card defaults, the one card writer, numbering and
// the duplicate finder (see StokKartKurallari.h).
#include "stok/StokKartKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokBakiye.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;
using veriseti::duzenle;
using veriseti::metin;

namespace {

// A missing text is copied as an empty one: a row compared with NULL would count as differing on
// every save.
QString yazi(const QVariant& v)
{
    return v.isNull() ? u""_s : v.toString();
}

// The five texts every journal and recipe row of the card carries.
tfStokInfo kopyalananlar(int stokId, const std::function<QVariant(const QString&)>& deger)
{
    tfStokInfo s;
    s.st_StokID = stokId;
    s.st_StokAdi = yazi(deger(u"STOKADI"_s));
    s.st_Barkod = yazi(deger(u"BARKOD"_s));
    s.st_StokKodu = yazi(deger(u"STOKKODUTXT"_s));
    s.st_StokBirim = yazi(deger(u"STOKBIRIM"_s));
    s.st_StokBirimKodu = yazi(deger(u"STOKBIRIMKODU"_s));
    return s;
}

// The journal's rows, then the recipes' rows; -1 when a statement failed.
int yay(const tfStokInfo& s)
{
    const qint64 hareket = fnk_StokBilgisiYay(s);
    if (hareket < 0)
        return -1;
    const qint64 recete = fnk_StokBilgisiYay(s, u"UrunRecete"_s);
    return recete < 0 ? -1 : int(hareket + recete);
}

bool kodVer(db::RowSet& kart, const QString& alan, const QString& sayac)
{
    if (!metin(kart, alan).trimmed().isEmpty())
        return false;
    duzenle(kart);
    kart.fieldByName(alan)->setValue(TFonk::fnk_OtoKodVer(sayac, true));
    return true;
}

} // namespace

// ---- the card

void fnk_StokKartAlanlariKur(db::RowSet& kart)
{
    using T = db::FieldType;
    kart.addField(u"STOKID"_s, T::AutoInc);
    alanlar(kart, T::String, 100, { u"STOKKODUTXT", u"BARKOD", u"GRUPADI1" });
    alanlar(kart, T::String, 255, { u"STOKADI" });
    alanlar(kart, T::String, 250, { u"ACIKLAMA", u"URLRESIM1" });
    alanlar(kart, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU", u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(kart, T::String, 150, { u"EKALAN1", u"EKALAN2", u"EKALAN3", u"EKALAN4", u"EKALAN5" });
    alanlar(kart, T::String, 20, { u"PARABIRIMID" });
    alanlar(kart, T::Integer, 0,
        { u"STOKTURKODU", u"ISLEMKODU", u"BARKODTURID", u"BARKODUZUNLUK", u"GRUP_ID1", u"STOK_ICON_INDEX" });
    alanlar(kart, T::Float, 0,
        { u"ALISFIYAT1", u"SATISFIYAT1", u"PERK_SATISFIYAT", u"KDVORAN", u"BARKODMIKTARBOLEN", u"LIMIT_MINSTOKMIKTAR",
            u"LIMIT_MAXSTOKMIKTAR" });
    alanlar(kart, T::Boolean, 0,
        { u"KDVDAHILALISFIYAT", u"KDVDAHILSATISFIYAT", u"KDVDAHILPERKSATISFIYAT", u"SIKKULLANILAN",
            u"HIZLISATIS_FAVORIYAP", u"ESKISTOK", u"STOKLIMITBELIRLE", u"STOKSIFIRADUSTUGUNDEUYAR", u"SILINDI" });
    // The balance sums come from the join, not from the card's select list; never written.
    for (const char16_t* ad : { u"HSB_GIRSTOKMIK", u"HSB_CIKSTOKMIK" })
        kart.addField(QString::fromUtf16(ad), T::Float)->setTag(1);
    kart.addField(u"CALC_KalanStokMik"_s, T::Float, 0, db::FieldKind::Calculated);
    kart.addField(u"CALC_StokDurumu"_s, T::String, 20, db::FieldKind::Calculated);
    kart.onCalcFields = [](db::RowSet& r) {
        const double kalan = fnk_KalanStokMiktari(
            r.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat(), r.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat());
        r.fieldByName(u"CALC_KalanStokMik"_s)->setValue(kalan);
        r.fieldByName(u"CALC_StokDurumu"_s)->setValue(fnk_StokDurumu(kalan));
    };
}

bool fnk_StokKartYukle(db::Dataset& kart, int StokID)
{
    kart.close();
    // Bound again to the main connection of the moment (a company change opens a new one).
    kart.setConnection(nullptr);
    kart.setBaseTable(AktifTabloOnEki + u"StokKart"_s);
    // The sums are taken over this card's rows alone.
    const QString kosul = u"tblMAIN.STOKID=?"_s;
    kart.setSql(u"SELECT "_s + fnk_SQLAlanListesi(kart, u"tblMAIN"_s) + u", "_s
        + fnk_StokBakiyeAlanlari(TStokBakiyeOnAyar::KartVeSecici) + u" FROM "_s
        + fnk_StokBakiyeKaynak(TStokBakiyeOnAyar::KartVeSecici, {}, kosul) + u" WHERE "_s + kosul);
    kart.setParams({ StokID, StokID });
    return TFonkDB::fnk_tblOPEN(kart);
}

void fnk_StokKartYeni(db::Dataset& kart, int stokTuru)
{
    if (!kart.active())
        fnk_StokKartYukle(kart, 0);
    if (!kart.active())
        return;
    kart.cancel();
    kart.append();
    auto set = [&kart](const char16_t* ad, const QVariant& v) { kart.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    set(u"STOKADI", u"YENİ STOK"_s);
    set(u"KDVORAN", 20.0);
    for (const char16_t* ad : { u"KDVDAHILALISFIYAT", u"KDVDAHILSATISFIYAT", u"KDVDAHILPERKSATISFIYAT", u"ESKISTOK" })
        set(ad, false);
    set(u"STOKBIRIM", u"ADET"_s);
    set(u"STOKBIRIMKODU", u"C62"_s);
    for (const char16_t* ad : { u"SATISFIYAT1", u"ALISFIYAT1", u"PERK_SATISFIYAT" })
        set(ad, 0.0);
    set(u"PARABIRIMID", ProgramInfo.paraBirimInfo.ParaBirimID);
    set(u"STOKTURKODU", stokTuru);
}

void fnk_StokKartKaydetOncesi(db::RowSet& kart)
{
    for (const char16_t* ad :
        { u"STOKKODUTXT", u"STOKADI", u"BARKOD", u"ACIKLAMA", u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" }) {
        db::Field* f = kart.fieldByName(QString::fromUtf16(ad));
        if (!f->isNull())
            f->setValue(fnk_MetinTemizle(f->asString()));
    }
    kart.fieldByName(u"BARKODUZUNLUK"_s)->setValue(int(metin(kart, u"BARKOD"_s).size()));
}

QString fnk_StokBarkodKontrol(const db::RowSet& kart)
{
    // A scan takes one card: a barcode another card has would pick one of them silently.
    const TStokMukerrer m = fnk_StokMukerrerBul(
        TStokKontrolAlani::Barkod, metin(kart, u"BARKOD"_s), kart.fieldByName(u"STOKID"_s)->asInteger());
    if (m.bulunan.st_StokID == 0)
        return {};
    return u"Bu barkod başka bir stok kartında kayıtlı: %1 (Kodu: %2).\rAynı barkod iki karta verilemez."_s.arg(
        m.bulunan.st_StokAdi, m.bulunan.st_StokKodu);
}

QString fnk_StokKartKontrol(const db::RowSet& kart)
{
    if (metin(kart, u"STOKADI"_s).trimmed().isEmpty())
        return u"Stok Adı Girmelisiniz!"_s;
    if (QString kdv = TfonkKontrol::fnk_KdvOraniHatasi(kart); !kdv.isEmpty())
        return kdv;
    // A scan or a tile puts the card's price on a line as it is.
    for (const auto& [alan, ad] : { std::pair { u"ALISFIYAT1"_s, u"Alış Fiyatı"_s },
             { u"SATISFIYAT1"_s, u"Satış Fiyatı"_s }, { u"PERK_SATISFIYAT"_s, u"P. Satış Fiyatı"_s } })
        if (const db::Field* f = kart.findField(alan); f && !f->isNull() && f->asFloat() < 0)
            return ad + u" sıfırdan küçük olamaz."_s;
    return fnk_StokBarkodKontrol(kart);
}

bool fnk_StokKartKaydet(db::Dataset& kart)
{
    if (!kart.active() || (kart.isEmpty() && kart.state() != db::RowSet::State::Insert))
        return false;
    const QString hata = fnk_StokKartKontrol(kart);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    duzenle(kart);
    fnk_StokKartKaydetOncesi(kart);
    const bool yeni = kart.state() == db::RowSet::State::Insert;
    // The rows take the card's texts before it is posted: a failed post leaves the typed card on
    // screen and the rows as they were. A new card has no rows yet.
    const bool tamam = fnk_TekIslemde([&kart, yeni] {
        const int id = kart.fieldByName(u"STOKID"_s)->asInteger();
        if (!yeni && yay(kopyalananlar(id, [&kart](const QString& a) { return kart.fieldByName(a)->value(); })) < 0)
            return false;
        return kart.post();
    });
    if (kart.state() == db::RowSet::State::Browse) {
        // Read back with its id and balance; after a failed commit the card shows what is stored.
        fnk_StokKartYukle(kart, tamam || !yeni ? kart.fieldByName(u"STOKID"_s)->asInteger() : 0);
    }
    return tamam;
}

int fnk_StokBilgisiniYay(int stokId)
{
    if (stokId <= 0)
        return 0;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT STOKADI, BARKOD, STOKKODUTXT, STOKBIRIM, STOKBIRIMKODU FROM "_s
            + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s,
        { stokId });
    if (!s.ok)
        return -1;
    if (s.isEmpty())
        return 0;
    return yay(kopyalananlar(stokId, [&s](const QString& a) { return s.value(0, a); }));
}

bool fnk_StokKoduVer(db::RowSet& kart)
{
    return kodVer(kart, u"STOKKODUTXT"_s, u"StokKodu"_s);
}

bool fnk_BarkodVer(db::RowSet& kart)
{
    return kodVer(kart, u"BARKOD"_s, u"Barkod"_s);
}

// ---- duplicates

tfStokInfo fnkCtrlSTOK_Field(const QString& KontrolField, const QString& GelenMetin, int aktifID)
{
    tfStokInfo s;
    const QString aranan = GelenMetin.trimmed();
    // The column is a name of ours, never typed; anything else finds nothing.
    static const QStringList kolonlar = { u"STOKKODUTXT"_s, u"BARKOD"_s };
    if (aranan.isEmpty() || !kolonlar.contains(KontrolField.toUpper()))
        return s;
    const auto q = TFonkDB::fnk_QuerySelf(u"SELECT TOP 1 STOKID, STOKKODUTXT, BARKOD, STOKADI From "_s + AktifTabloOnEki
            + u"StokKart Where "_s + KontrolField.toUpper()
            + u"=? AND STOKID<>? and SILINDI=False and ESKISTOK=False ORDER BY STOKID"_s,
        { aranan, aktifID });
    if (!q->active() || q->isEmpty())
        return s;
    q->first();
    s.st_StokID = q->fieldByName(u"STOKID"_s)->asInteger();
    s.st_StokKodu = metin(*q, u"STOKKODUTXT"_s);
    s.st_Barkod = metin(*q, u"BARKOD"_s);
    s.st_StokAdi = metin(*q, u"STOKADI"_s);
    return s;
}

TStokMukerrer fnk_StokMukerrerBul(TStokKontrolAlani alan, const QString& metin, int aktifID)
{
    TStokMukerrer m;
    const bool kod = alan == TStokKontrolAlani::Kod;
    if (kod ? Ayarlar().cbstok_AyniStoKoduKullanilir : Ayarlar().cbstok_AyniBarkodKullanilir)
        return m;
    // Compared as it will be stored.
    m.bulunan = fnkCtrlSTOK_Field(kod ? u"STOKKODUTXT"_s : u"BARKOD"_s, fnk_MetinTemizle(metin), aktifID);
    if (m.bulunan.st_StokID != 0)
        m.soru = u"Kodu :"_s + m.bulunan.st_StokKodu + u" "_s + u"\r"_s + m.bulunan.st_StokAdi
            + u" İsimli STOK Kart ZATEN Kaydedilmiş!"_s + u"\r"_s + u"BU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s;
    return m;
}

int fnk_StokMukerrerSor(TStokKontrolAlani alan, const QString& metin, int aktifID)
{
    const TStokMukerrer m = fnk_StokMukerrerBul(alan, metin, aktifID);
    if (m.bulunan.st_StokID == 0)
        return 0;
    const int cevap = Dialogs::fnk_MesajKutusu(m.soru, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    return cevap == Dialogs::mrYes ? m.bulunan.st_StokID : 0;
}
