// The transfer account and the opening-balance row of a stock card (see StokKartKurallari.h).
#include "stok/StokKartKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "cari/CariKartKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokBirim.h"
#include "stok/depo/DepoKurallari.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;

namespace {

// The lowest live kind-0 account marked as the transfer account; 0 when none (or the read failed).
int devirCariBul()
{
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 CARIID FROM "_s + AktifTabloOnEki
        + u"ChKart WHERE SILINDI=False AND CARIHESAPTURID=0 AND DEVIRCARIHESABI=True ORDER BY CARIID"_s);
    return s.ok && !s.isEmpty() ? s.value(0, u"CARIID"_s).toInt() : 0;
}

} // namespace

// ---- the transfer account

int fnk_DevirCariHesabi(bool olustur)
{
    const int id = devirCariBul();
    if (id != 0 || !olustur)
        return id;
    // As the company's seed rows write it.
    if (!TFonkDB::fnk_ExecSQLf(u"INSERT INTO "_s + AktifTabloOnEki
                + u"ChKart (UNVAN, CARIHESAPTURID, DEVIRCARIHESABI) VALUES (?, ?, ?)"_s,
            { u"DEVİR CARİ HESABI"_s, 0, true })
             .ok)
        return 0;
    return devirCariBul();
}

// ---- the opening-balance row

void fnk_StokDevirAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    har.addField(u"CARIHAREKETID"_s, T::AutoInc);
    alanlar(har, T::Integer, 0, { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"STOKID", u"DEPOID" });
    alanlar(har, T::String, 100, { u"REF_NO", u"STOKKODUTXT", u"BARKOD", u"DEPOADI" });
    alanlar(har, T::String, 70, { u"EVRAKNO" });
    alanlar(har, T::String, 225, { u"ACIKLAMA" });
    alanlar(har, T::String, 255, { u"STOKADI" });
    alanlar(har, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU", u"STOKBIRIM2", u"STOKBIRIMKODU2" });
    alanlar(har, T::String, 20, { u"PARABIRIMID" });
    alanlar(har, T::String, 10, { u"STOKBIRIM2_KATSAYIISLEMKODU" });
    alanlar(har, T::Float, 0,
        { u"MIKTAR", u"BFIYAT", u"MIKTAR2", u"BFIYAT2", u"STOKBIRIM2_KATSAYI", u"KDVORAN", u"ISKORAN1", u"ISKORAN2",
            u"ISKORAN3", u"ISKORAN4", u"ISKORAN5", u"MATRAHAEKLENECEKVERGITUTARI", u"TEVKIFATPAYORAN",
            u"TEVKIFATPAYDAORAN", u"TUTAR", u"BORC", u"ALACAK" });
    alanlar(har, T::Boolean, 0, { u"KDVDAHIL", u"TEVKIFATKULLAN", u"SILINDI" });
    alanlar(har, T::DateTime, 0, { u"TARIH" });
    // "Tutar" shows the row's amount by the posting core's arithmetic while it is typed.
    TfonkKontrol::fnkStokHar_CalcAlanlariKur(har);
}

bool fnk_StokDevirSorgusuAc(db::Dataset& har)
{
    // The account card's empty journal query, over this row's columns.
    return fnk_DevirSorgusuAc(har);
}

void fnk_StokDevirYeni(db::Dataset& har, const db::RowSet& kart, int devirCariId)
{
    if (!har.active() && !fnk_StokDevirSorgusuAc(har))
        return;
    har.cancel();
    har.append();
    auto set = [&har](const char16_t* ad, const QVariant& v) { har.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    auto kartDegeri = [&kart](const char16_t* ad) { return kart.fieldByName(QString::fromUtf16(ad))->value(); };
    set(u"CARIID", devirCariId);
    set(u"TARIH", QDateTime(QDate::currentDate(), QTime(0, 0)));
    set(u"ISLEMKODU", hareket::islem::Alacak); // in
    set(u"HAREKETTURKODU", 1);
    set(u"SILINDI", false);
    set(u"KDVDAHIL", true);
    set(u"KDVORAN", 0.0);
    set(u"MIKTAR", 1.0);
    set(u"BFIYAT", 0.0);
    set(u"MIKTAR2", 1.0);
    set(u"BFIYAT2", 0.0);
    for (const char16_t* ad : { u"STOKID", u"BARKOD", u"STOKKODUTXT", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU" })
        set(ad, kartDegeri(ad));
    set(u"STOKBIRIM2", kartDegeri(u"STOKBIRIM"));
    set(u"STOKBIRIMKODU2", kartDegeri(u"STOKBIRIMKODU"));
    set(u"STOKBIRIM2_KATSAYIISLEMKODU", u"X"_s);
    set(u"STOKBIRIM2_KATSAYI", 1.0);
    set(u"ACIKLAMA", u"DEVİR :"_s + kart.fieldByName(u"STOKADI"_s)->asString());
    set(u"PARABIRIMID", ProgramInfo.paraBirimInfo.ParaBirimID);
    set(u"TEVKIFATKULLAN", false);
    set(u"TEVKIFATPAYORAN", 0.0);
    set(u"TEVKIFATPAYDAORAN", 0.0);
    const TDepoBilgisi depo = fnk_CanliDepolar().value(0);
    set(u"DEPOID", depo.depoId);
    set(u"DEPOADI", depo.depoAdi);
}

void fnk_StokDevirBirimGuncelle(db::RowSet& har)
{
    const QString islem = har.fieldByName(u"STOKBIRIM2_KATSAYIISLEMKODU"_s)->asString();
    const double katsayi = har.fieldByName(u"STOKBIRIM2_KATSAYI"_s)->asFloat();
    har.fieldByName(u"MIKTAR2"_s)->setValue(fnk_BirimMiktari(har.fieldByName(u"MIKTAR"_s)->asFloat(), islem, katsayi));
    har.fieldByName(u"BFIYAT2"_s)->setValue(fnk_BirimFiyati(har.fieldByName(u"BFIYAT"_s)->asFloat(), islem, katsayi));
}

void fnk_StokDevirKaydetOncesi(db::RowSet& har, const QString& evrakSayaci)
{
    fnk_RefNoVer(har);
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(evrakSayaci, true));
}

bool fnk_StokDevirKaydet(db::Dataset& har)
{
    if (har.state() != db::RowSet::State::Insert && har.state() != db::RowSet::State::Edit)
        return false;
    const bool yeni = har.state() == db::RowSet::State::Insert;
    std::vector<QVariant> yazilan;
    for (int i = 0; i < har.fieldCount(); ++i)
        yazilan.push_back(har.field(i)->value());
    // The number the row takes goes back with the rest when the save fails.
    const bool tamam = fnk_SatirTekIslemde(har, [&har] {
        fnk_StokDevirKaydetOncesi(har);
        if (!har.post())
            return false;
        const int id = har.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        if (fonkKontrol().fnk_StokHarGuncelle(id) != 0)
            return false;
        fonkKontrol().fnk_StokCariHar_Check(id);
        // The opening balance changes the card's stock: its cache and limit watch follow.
        fnk_StokKartlariniKuyrugaKoy(u"CARIHAREKETID=?"_s, { id });
        return true;
    });
    if (!tamam && yeni && har.state() == db::RowSet::State::Browse && fnk_StokDevirSorgusuAc(har)) {
        // Posted inside the rolled-back transaction: the row is typed in again, to be saved again.
        har.append();
        for (int i = 0; i < har.fieldCount() && i < int(yazilan.size()); ++i) {
            db::Field* f = har.field(i);
            if (f->kind() == db::FieldKind::Data && f->fieldName() != u"CARIHAREKETID"_s)
                f->setValue(yazilan[size_t(i)]);
        }
    }
    return tamam;
}
