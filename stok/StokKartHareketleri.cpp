/*
 * Builds and opens the movement list of one stock card, supplies the row shown when that list is
 * empty, and carries out the row commands. Filter text and bound values grow side by side and go
 * together to the shared opener, which fills the caller's dataset. The commands read ids from the
 * row at the cursor and pass them on to the router, the profile, the account card or the statement
 * tab. Nothing is kept between calls; the dataset passed in is the shared state.
 */
#include "stok/StokKartHareketleri.h"

#include "cari/CariKartGiris.h"
#include "cari/HareketYonlendirici.h"
#include "core/ProgramAyarlari.h"
#include "core/SharedTypes.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "stok/StokArama.h"
#include "stok/StokHareketDuzelt.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/StokProfil.h"
#include "stok/depo/DepoKurallari.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_StokKartHareketKosulu(const TStokKartHareketArama& a, QVariantList& params)
{
    QString kosul = u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.STOKID=? "_s;
    // Values bind by position: the card id must be first, before fnk_HareketSuzgeci appends its
    // own.
    params << a.stokId;
    // CARIHAREKETID settles the order of rows with an equal TARIH.
    return kosul + fnk_HareketSuzgeci(a.paraBirimi, a.aciklama, a.tarih, params) + u"\r\nORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC"_s;
}

bool fnk_StokKartHareketAc(db::Dataset& d, const TStokKartHareketArama& a)
{
    if (a.stokId <= 0) {
        d.close();
        return false;
    }
    QVariantList params;
    const QString kosul = fnk_StokKartHareketKosulu(a, params);
    return fnk_StokHareketAc(d, kosul, params, 0, false);
}

bool fnk_StokGecmisiKartAc(db::Dataset& d, int stokId)
{
    // Comes before the card check, so a call without a card sets up the fields too.
    if (d.fieldCount() == 0)
        fnk_StokSecAlanlariKur(d);
    if (stokId <= 0) {
        d.close();
        return false;
    }
    TSorgu q;
    q.sql = fnk_StokTekKartSorgusu(TStokBakiyeOnAyar::KartVeSecici);
    // The statement takes the card id in two places.
    q.params = { stokId, stokId };
    return veriseti::ac(d, q);
}

namespace {

TYuruyenBakiyeAyari kalanAyari(const QString& baslik, const QString& giren, const QString& cikan, const QString& format)
{
    // Entries take the debit side and exits the credit side: 10 in, then 4 out, leaves 6. The
    // empty currency field keeps one total for all currencies.
    TYuruyenBakiyeAyari a;
    a.bakiyeBasligi = baslik;
    a.borcBasligi.clear();
    a.alacakBasligi.clear();
    a.borcAlani = giren;
    a.alacakAlani = cikan;
    a.paraBirimiAlani.clear();
    a.format = format;
    return a;
}

} // namespace

TYuruyenBakiyeAyari fnk_KalanMiktarAyari()
{
    return kalanAyari(u"KALAN MİK"_s, u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s, Ayarlar().EdtSayiFormatMiktar);
}

TYuruyenBakiyeAyari fnk_KalanTutarAyari()
{
    return kalanAyari(u"KALAN TUTAR"_s, u"CALC_GIRENSTOKTUTAR"_s, u"CALC_CIKANSTOKTUTAR"_s, Ayarlar().EdtSayiFormatTutar);
}

void fnk_StokKartYeniSatir(db::RowSet& r, int stokId, const QString& paraBirimi, const TDepoBilgisi& depo)
{
    // One clock reading serves both TARIH and SAAT, so they cannot fall on different days around
    // midnight.
    const QDateTime simdi = QDateTime::currentDateTime();
    const auto koy = [&r](const QString& alan, const QVariant& v) { r.fieldByName(alan)->setValue(v); };
    koy(u"STOKID"_s, stokId);
    koy(u"HAREKETTURKODU"_s, 1);
    // At 14:30 TARIH gets 00:00 of the day, while SAAT keeps the full moment.
    koy(u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    koy(u"SAAT"_s, simdi);
    koy(u"ISLEMKODU"_s, 0);
    for (const char16_t* ad : { u"MIKTAR", u"MIKTAR2", u"STOKBIRIM2_KATSAYI" })
        koy(QString::fromUtf16(ad), 1.0);
    for (const char16_t* ad : { u"BFIYAT", u"BFIYAT2" })
        koy(QString::fromUtf16(ad), 0.0);
    for (const char16_t* ad : { u"STOKBIRIM", u"STOKBIRIM2" })
        koy(QString::fromUtf16(ad), u"ADET"_s);
    for (const char16_t* ad : { u"STOKBIRIMKODU", u"STOKBIRIMKODU2" })
        koy(QString::fromUtf16(ad), u"C62"_s);
    koy(u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    koy(u"KDVDAHIL"_s, true);
    koy(u"KDVORAN"_s, 20.0);
    koy(u"PARABIRIMID"_s, paraBirimi);
    koy(u"DEPOID"_s, depo.depoId);
    koy(u"DEPOADI"_s, depo.depoAdi);
}

namespace {

// The stored row at the cursor; 0 for an empty list or the ready row of one.
int satirAlani(const db::Dataset& d, const QString& alan)
{
    // The ready row already has a STOKID, so without this test the profile would open from a row
    // never stored.
    if (d.state() == db::RowSet::State::Insert)
        return 0;
    return fnk_SatirDegeri(d, alan);
}

} // namespace

int fnk_StokHareketSil(db::Dataset& d)
{
    if (!d.active())
        return 0;
    // The ready row of an empty list is nobody's row.
    if (d.state() == db::RowSet::State::Insert)
        d.cancel();
    // Checked after the cancel, so the discarded ready row does not count as a record.
    if (d.isEmpty()) {
        Dialogs::message(u"Silmeye Uygun Kayıt Bulunamadı"_s);
        return 0;
    }
    // Read before the router runs, since a delete can move the cursor. The id is returned even if
    // the row was not deleted, so it is no proof of deletion.
    const int id = satirAlani(d, u"CARIHAREKETID"_s);
    THareketYonlendirici::FNK_CariHarSil(d);
    return id;
}

int fnk_StokHareketDuzelt(const db::Dataset& d)
{
    tfStokHarInfo h;
    h.sth_StokHareketID = satirAlani(d, u"CARIHAREKETID"_s);
    // Covers an empty list and the ready row alike, as both read as 0.
    if (h.sth_StokHareketID <= 0)
        return 0;
    h.sth_CariID = satirAlani(d, u"CARIID"_s);
    h.sth_StokID = satirAlani(d, u"STOKID"_s);
    h.sth_DepoID = satirAlani(d, u"DEPOID"_s);
    FNK_StokHarDUZELT(h);
    return h.sth_StokHareketID;
}

void fnk_StokHareketProfil(const db::Dataset& d)
{
    const int stokId = satirAlani(d, u"STOKID"_s);
    if (stokId <= 0) {
        Dialogs::message(u"Uygun Stok Kart Bulunamadı"_s);
        return;
    }
    fnk_StokProfilGoster(stokId);
}

void fnk_StokHareketCariDuzelt(const db::Dataset& d)
{
    const int cariId = satirAlani(d, u"CARIID"_s);
    if (cariId > 0)
        CariKartGirisleri().fnk_ShowForm(cariId, faitDuzelt);
}

void fnk_StokHareketCariyeGit(const db::Dataset& d)
{
    const int cariId = satirAlani(d, u"CARIID"_s);
    if (cariId <= 0) {
        Dialogs::message(u"Uygun Cari Kart Bulunamadı"_s);
        return;
    }
    ekran::ac(EkranKaydi().frmCariHareket, cariId, 0, faitDefault);
}
