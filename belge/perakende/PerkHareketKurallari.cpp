// The rules of the retail line editor: see PerkHareketKurallari.h.
#include "belge/perakende/PerkHareketKurallari.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokBul.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "stok/StokBirim.h"
#include "stok/StokHareketSorgusu.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using State = db::RowSet::State;

// The filter in fnk_PerkHareketAc spells out the same 7. The two must stay equal, or a line saved
// here could not be opened again.
constexpr int kPerakendeKalem = 7;

bool satirVarPerkHareket(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// NULL reads as 0, so the checks before a save treat a value never entered like an entered 0.
double sayi(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.fieldByName(alan);
    return f->isNull() ? 0.0 : f->asFloat();
}

int tamsayiPerkHareket(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.fieldByName(alan);
    return f->isNull() ? 0 : f->asInteger();
}

bool sor(const QString& soru, DlgType tur)
{
    return onayVerildi(Dialogs::fnk_MesajKutusu(soru, tur, { u"Evet"_s, u"Hayır"_s }));
}

} // namespace

bool fnk_PerkHareketBaslikAc(db::Dataset& baslik, int satisId)
{
    // The table prefix is joined into the text because a table name cannot be bound; the id is
    // bound. A row whose SILINDI is NULL does not match "<>True" either, so it counts as not
    // found.
    return veriseti::ac(baslik,
        { u"Select FATURAID, CARIID, UNVAN, TARIH, DEPOID, DEPOADI, EVRAKNO, REF_NO, PARABIRIMID From "_s
                + AktifTabloOnEki + u"FaturaBASLIK Where FATURAID<>0 And FATURAID=? And SILINDI<>True"_s,
            { satisId } });
}

bool fnk_PerkHareketAc(db::Dataset& har, int hareketId)
{
    // A pending edit is dropped before the set is reopened for another line.
    har.cancel();
    return fnk_StokHareketAc(har,
        u"WHERE tblMAIN.CARIHAREKETID=? AND tblMAIN.FATURAID<>0 AND tblMAIN.HAREKETTURKODU=7 "
        "AND tblMAIN.SILINDI<>True"_s,
        { hareketId }, 1, false);
}

void fnk_PerkHareketYeni(db::Dataset& har, const db::RowSet& baslik)
{
    if (!har.active() || !baslik.active() || baslik.isEmpty())
        return;
    // Ends an unfinished row first, so the set holds one new line at most. A missing or empty sale
    // returned above, leaving har untouched.
    har.cancel();
    har.append();
    auto set = [&har](const char16_t* ad, const QVariant& v) { har.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    // These fields have the same names in the sale and in the line, so one list serves both sides.
    // The line takes the sale's date, while SAAT below is the present moment.
    for (const char16_t* a : { u"FATURAID", u"CARIID", u"UNVAN", u"TARIH", u"DEPOID", u"DEPOADI", u"EVRAKNO",
             u"REF_NO", u"PARABIRIMID" })
        set(a, baslik.fieldByName(QString::fromUtf16(a))->value());
    set(u"SAAT", QDateTime::currentDateTime());
    set(u"HAREKETTURKODU", kPerakendeKalem);
    set(u"ISLEMKODU", hareket::islem::Borc);
    // With factor 1 and operation "X" the chosen and the base unit agree from the start: MIKTAR2 1
    // x 1 = MIKTAR 1.
    for (const char16_t* a : { u"MIKTAR", u"MIKTAR2", u"STOKBIRIM2_KATSAYI" })
        set(a, 1.0);
    // Written as 0 and not left NULL, so calculations on the new line start from numbers.
    for (const char16_t* a : { u"BFIYAT", u"BFIYAT2", u"BORC", u"ALACAK", u"ISKORAN1", u"ISKORAN2", u"ISKORAN3",
             u"ISKORAN4", u"ISKORAN5", u"TEVKIFATPAYORAN", u"TEVKIFATPAYDAORAN" })
        set(a, 0.0);
    set(u"STOKBIRIM", u"ADET"_s);
    set(u"STOKBIRIM2", u"ADET"_s);
    set(u"STOKBIRIMKODU", u"C62"_s);
    set(u"STOKBIRIMKODU2", u"C62"_s);
    set(u"STOKBIRIM2_KATSAYIISLEMKODU", u"X"_s);
    set(u"STOKBIRIM2_STOK_EKBIRIMID", 0);
    set(u"STOKID", 0);
    set(u"KDVDAHIL", true);
    set(u"KDVORAN", 20.0);
    set(u"TEVKIFATKULLAN", false);
}

// The card is searched twice: once only to learn whether it exists, then by the core, which fills
// the line. The first answer is needed because a failed fill keeps the previous card, so a STOKID
// above 0 alone would look like success.
bool fnk_PerkHareketStokBul(db::RowSet& har, TAramaTuru tur, const QString& alan, const QString& deger)
{
    if (!satirVarPerkHareket(har))
        return false;
    // The core's fill says itself when nothing is found, and then leaves the line as it was.
    const bool bulundu = fnk_StokKartAra(*frmData().Bagla_AdoMainConnect(), AktifTabloOnEki, tur, alan, deger).sonuc
        == TStokArama::Sonuc::Bulundu;
    fonkKontrol().fnk_StokBulHarkUpd(har, alan, deger, tur, u"CTRL_PERAKENDESATIS"_s);
    const int stok = tamsayiPerkHareket(har, u"STOKID"_s);
    if (!bulundu || stok <= 0)
        return false;
    // The units of the previous card mean nothing for this one.
    const QList<TStokBirimi> birimler = fnk_StokBirimleri(stok);
    // The first unit of the list is the base unit. A card without units keeps what the core's fill
    // has set.
    if (!birimler.isEmpty())
        fnk_SatirBirimSec(har, birimler.first());
    return true;
}

// The checks run in a fixed order and the first that fails ends the save with 0, so the user sees
// one message at a time. Nothing is written until the last question has been answered with yes.
int fnk_PerkHareketKaydet(db::Dataset& har)
{
    if (!satirVarPerkHareket(har))
        return 0;
    if (har.fieldByName(u"STOKBIRIMKODU"_s)->asString().trimmed().isEmpty()) {
        Dialogs::message(u"Stok Birim seçilmemiş"_s);
        return 0;
    }
    if (const QString hata = TfonkKontrol::fnk_KalemDegerHatasi(har); !hata.isEmpty()) {
        Dialogs::message(hata);
        return 0;
    }
    // Price 0 is allowed but must be confirmed. A NULL price reads as 0 and is asked about as
    // well.
    if (sayi(har, u"BFIYAT"_s) == 0
        && !sor(u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s, DlgType::Warning))
        return 0;
    // A line below 0 would lower the sale and put the goods back into stock.
    if (sayi(har, u"MIKTAR"_s) < 1e-6) {
        Dialogs::message(u"Miktar Sıfırdan büyük olması gerekir."_s);
        return 0;
    }
    if (tamsayiPerkHareket(har, u"CARIID"_s) <= 0) {
        Dialogs::message(u"Cari hesap kartı seçilmemiş. İşlem yapılacak Cari Kartı seçin"_s);
        return 0;
    }
    if (tamsayiPerkHareket(har, u"STOKID"_s) <= 0) {
        Dialogs::message(u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s);
        return 0;
    }
    if (!sor(u"İşlemi Kaydetmek İstiyor musunuz?\r"_s, DlgType::Confirmation))
        return 0;

    // The row is put into edit state before the steps below work on it and post it.
    veriseti::duzenle(har);
    const int satis = tamsayiPerkHareket(har, u"FATURAID"_s);
    int id = 0;
    // Remembers that the stock check was the step that refused. The save returns the same false
    // for that as for a database error.
    bool yetersiz = false;
    const bool tamam = fnk_SatiriAdimlarlaKaydet(
        har,
        [&] {
            // Read in the write transaction: two counters cannot both sell the last units.
            yetersiz = fonkKontrol().fnk_StokHarBeforePost(har) != 0;
            return !yetersiz;
        },
        [&] {
            // Read only after the post, since a new line has no id of its own before it. That id
            // is what the recompute needs and what the caller gets back.
            id = tamsayiPerkHareket(har, u"CARIHAREKETID"_s);
            // A result other than 0 is a failure; returning false makes the whole save fail, the
            // posted line included. The sale's totals come last, after the line's stored columns
            // have been recomputed.
            if (fonkKontrol().fnk_StokHarGuncelle(id) != 0)
                return false;
            fnk_upd_faturaBakiye(satis);
            return true;
        });
    // Short stock is left out here, so that a refusal by the stock check does not also bring up
    // the general error.
    if (!tamam && !yetersiz)
        Dialogs::error(u"Satış hareketi kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    return tamam ? id : 0;
}
