// The service form's rules without the window: see TServisKurallari.h.
#include "servis/TServisKurallari.h"
#include "servis/TServisFormAlanlari.h"

#include "belge/fatura/FaturaKalemKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErrorReport.h"
#include "servis/PeriyodKurallari.h"
#include "servis/SeriNoArama.h"
#include "stok/StokHareketSorgusu.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The form's own lines; a line routine or a stray row of another kind never counts.
const QString kKalemKosuluTServis = u"TSERVISFORMID>0 AND TSERVISFORMID=?"_s;

QString baslikTablosuTServis()
{
    return AktifTabloOnEki + u"TSERVISFORM"_s;
}

int formIdTServis(const db::RowSet& r)
{
    return r.active() && !r.isEmpty() ? r.fieldByName(u"TSERVISFORMID"_s)->asInteger() : 0;
}

bool yaziliyorTServis(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void ataTServis(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

// The totals of the form a line belongs to, inside the line's transaction.
void kalemToplamlariTServis(int cariHareketId)
{
    fnk_BelgeKalemToplamlari(u"TSERVISFORMID"_s, [](int id) { fnk_TServisToplamlariniYaz(id); })(cariHareketId);
}

// The header as typed: the values that differ from the row as it was read.
QList<std::pair<QString, QVariant>> yazilanlarTServis(const db::RowSet& b, const db::Dataset& okunan)
{
    QList<std::pair<QString, QVariant>> out;
    for (int i = 0; i < b.fieldCount(); ++i) {
        const db::Field* f = b.field(i);
        if (f->kind() == db::FieldKind::Data
            && db::compareValues(f->value(), okunan.valueAt(okunan.recNo(), i), false) != 0)
            out.append({ f->fieldName(), f->value() });
    }
    return out;
}

// A header store that was rolled back: the stored row is read again and the typed values put back
// in edit, so that nothing unstored shows as stored and a second "KAYDET" writes them.
void yenidenYazTServis(db::RowSet& b, int id, const QList<std::pair<QString, QVariant>>& degerler)
{
    auto* ds = dynamic_cast<db::Dataset*>(&b);
    if (!ds || !fnk_TServisBaslikAc(*ds, id))
        return;
    ds->edit();
    for (const auto& [ad, deger] : degerler)
        ds->fieldByName(ad)->setValue(deger);
}

// The header's store with what goes with it, in one transaction: the header's changed columns,
// `ek` (more rows of the same action) and the plan's dates.
bool baslikKaydetTServis(db::RowSet& baslik, const std::function<void(int id)>& ek)
{
    const int id = formIdTServis(baslik);
    if (id <= 0)
        return false;
    veriseti::duzenle(baslik);
    QList<std::pair<QString, QVariant>> yazilan;
    if (auto* ds = dynamic_cast<db::Dataset*>(&baslik))
        yazilan = yazilanlarTServis(baslik, *ds);
    bool silinmis = false;
    const bool tamam = fnk_TekIslemde([&] {
        // A form deleted from the list: that refusal is all the user is told, as on a line.
        silinmis = !fonkKontrol().fnk_BelgeYazilabilir(u"TSERVISFORMID"_s, id);
        if (silinmis || !baslik.post())
            return false;
        if (ek)
            ek(id);
        return fnkPeriyodTarihGuncelle(baslik.fieldByName(u"BAGLIPERIYODID"_s)->asInteger());
    });
    if (!tamam && !silinmis)
        Dialogs::error(u"Servis formu kaydedilemedi; hiçbir değişiklik yapılmadı."_s);
    if (!tamam && !yaziliyorTServis(baslik))
        yenidenYazTServis(baslik, id, yazilan);
    return tamam;
}

} // namespace

bool fnk_TServisBaslikAc(db::Dataset& baslik, int id)
{
    baslik.close();
    fnk_TServisFormAlanlariKur(baslik, true);
    baslik.setBaseTable(baslikTablosuTServis());
    if (!veriseti::ac(baslik,
            { u"SELECT "_s + fnk_SQLAlanListesi(baslik, QString()) + u" FROM "_s + baslikTablosuTServis()
                    + u" WHERE TSERVISFORMID=?"_s,
                { id } }))
        return false;
    return !baslik.isEmpty();
}

bool fnk_TServisKalemleriAc(db::Dataset& kalemler, int id)
{
    return fnk_StokHareketAc(kalemler,
        u"WHERE tblMAIN.TSERVISFORMID>0 AND tblMAIN.TSERVISFORMID=? AND tblMAIN.SILINDI=False"_s, { id }, 0, false);
}

void fnk_TServisKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik)
{
    for (const QString& ad : { u"TSERVISFORMID"_s, u"CARIID"_s, u"TARIH"_s })
        ataTServis(kalem, ad, baslik.fieldByName(ad)->value());
    const std::pair<const char16_t*, QVariant> degerler[]
        = { { u"ISLEMKODU", 0 }, { u"FATURAID", 0 }, { u"HAREKETTURKODU", hareket::tur::TServisKalem },
              { u"BORC", 0.0 }, { u"ALACAK", 0.0 }, { u"SILINDI", false }, { u"MIKTAR", 1.0 }, { u"BFIYAT", 0.0 },
              // The grid shows the line in its second unit: the base unit itself until one is chosen.
              { u"MIKTAR2", 1.0 }, { u"BFIYAT2", 0.0 }, { u"STOKBIRIM2_STOK_EKBIRIMID", 0 },
              { u"STOKBIRIM2_KATSAYIISLEMKODU", u"X"_s }, { u"STOKBIRIM2_KATSAYI", 1.0 }, { u"KDVDAHIL", true },
              { u"KDVORAN", 20.0 }, { u"ISKORAN1", 0.0 }, { u"ISKORAN2", 0.0 }, { u"ISKORAN3", 0.0 },
              { u"ISKORAN4", 0.0 }, { u"ISKORAN5", 0.0 }, { u"TEVKIFATKULLAN", false }, { u"TEVKIFATPAYORAN", 0.0 },
              { u"TEVKIFATPAYDAORAN", 0.0 } };
    for (const auto& [ad, deger] : degerler)
        ataTServis(kalem, QString::fromUtf16(ad), deger);
}

bool fnk_TServisKalemKaydet(db::RowSet& kalem)
{
    return fnk_BelgeKalemKaydet(kalem, kalemToplamlariTServis, true);
}

int fnk_TServisKalemEkle(db::RowSet& baslik, int stokId)
{
    return fnk_BelgeKalemEkle(
        [&] {
            return fonkKontrol().fnk_KalemEkle_TServis(
                baslik, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stokId), u"TSERVIS"_s);
        },
        kalemToplamlariTServis);
}

bool fnk_TServisKalemSil(int cariHareketId)
{
    return fnk_BelgeKalemSil(cariHareketId, u"CARIHAREKETID=? AND HAREKETTURKODU=211 AND TSERVISFORMID<>0"_s,
        u"Servis kalemi silinemedi; hiçbir değişiklik yapılmadı."_s, kalemToplamlariTServis,
        u"Servis Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s);
}

TFaturaToplamlari fnk_TServisToplamlariniYaz(int id)
{
    const TFaturaToplamlari t = fnk_BelgeSatirToplamlari(kKalemKosuluTServis, id);
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + baslikTablosuTServis()
            + u" SET CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, CALC_TOPTEVKIFAT=?, "
              "CALC_TOPKDVTUTAR_BRUT=?, CALC_EKVERGITOPTUTAR=?, CALC_ODENENTUTAR=0, CALC_NETTUTAR=? "
              "WHERE SILINDI<>True AND TSERVISFORMID>0 AND TSERVISFORMID=?"_s,
        { t.calc_AraToplam, t.calc_KDVTutar, t.calc_ToplamIskontoTutar, t.calc_TevkifatTutar, t.calc_KDVTutar_Brut,
            t.calc_EkVergiTopTutar, t.calc_TopFiyat_KDVDahil, id });
    if (!s.ok)
        throw db::DbError(u"Servis formu toplamları yazılamadı."_s);
    return t;
}

bool fnk_TServisToplamlariGuncelle(int id, TFaturaToplamlari* toplamlar)
{
    if (id <= 0)
        return false;
    TFaturaToplamlari t;
    if (!fnk_TekIslemde(
            [&] {
                t = fnk_TServisToplamlariniYaz(id);
                return true;
            },
            u"Servis formu toplamları yazılamadı; hiçbir kayıt değiştirilmedi."_s))
        return false;
    if (toplamlar)
        *toplamlar = t;
    return true;
}

QString fnk_TServisTutarMetni(double tutar)
{
    return formatFloat(u",0.00;-,0.00"_s, tutar);
}

bool fnk_TServisBaslikKaydet(db::RowSet& baslik)
{
    // The lines belong to the form's customer: a form whose lines sat on another account would
    // show in that account's movements. Whatever changed the customer (the picker, a serial's
    // buyer), the store moves them; lines already on it are not written.
    return baslikKaydetTServis(baslik, [&baslik](int id) {
        const int cariId = baslik.fieldByName(u"CARIID"_s)->asInteger();
        if (cariId <= 0)
            return;
        const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                + u"CARIHAREKET SET CARIID=?, UNVAN=? WHERE TSERVISFORMID>0 AND TSERVISFORMID=? AND HAREKETTURKODU=? "
                  "AND (CARIID IS NULL OR CARIID<>?)"_s,
            { cariId, baslik.fieldByName(u"UNVAN"_s)->asString(), id, hareket::tur::TServisKalem, cariId });
        if (!s.ok)
            throw db::DbError(u"Servis kalemleri yeni cariye aktarılamadı."_s);
    });
}

bool fnk_TServisCariDegistir(db::RowSet& baslik, int cariId)
{
    if (formIdTServis(baslik) <= 0 || !fnk_TServisCariKoy(baslik, cariId))
        return false;
    return fnk_TServisBaslikKaydet(baslik);
}

bool fnk_TServisPeriyodBagla(db::RowSet& baslik, int periyodId)
{
    if (formIdTServis(baslik) <= 0)
        return false;
    veriseti::duzenle(baslik);
    ataTServis(baslik, u"BAGLIPERIYODID"_s, periyodId);
    return fnk_TServisBaslikKaydet(baslik);
}

bool fnk_TServisSeriNoUygula(
    db::RowSet& baslik, const QString& seriNo, const TSeriNoBilgisi& bilgi, const std::function<bool()>& kaydedilebilir)
{
    if (seriNo.trimmed().isEmpty() || formIdTServis(baslik) <= 0)
        return false;
    veriseti::duzenle(baslik);
    if (bilgi.stokVar) {
        ataTServis(baslik, u"SERVISPARCAADI"_s, bilgi.stokAdi);
        ataTServis(baslik, u"SERVISPARCAURUNNO"_s, bilgi.stokKodu);
    }
    if (!bilgi.cariVar)
        return false;
    // Another buyer is a change of customer as "CARİ SEÇ" makes it: the lines move with it.
    if (bilgi.cariId != baslik.fieldByName(u"CARIID"_s)->asInteger())
        return (!kaydedilebilir || kaydedilebilir()) && fnk_TServisCariDegistir(baslik, bilgi.cariId);
    fnk_TServisCariKoy(baslik, bilgi.cariId);
    return false;
}
