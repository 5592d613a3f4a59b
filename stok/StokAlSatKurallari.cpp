// The rules of the stock purchase and sale dialog: see StokAlSatKurallari.h.
#include "stok/StokAlSatKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokBirim.h"
#include "stok/StokHareketSorgusu.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using State = db::RowSet::State;

// A row just appended counts as present even if the set still reports itself empty, so the rules
// work on a new row before it is posted.
bool satirVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// Null reads as 0, so the checks on price and quantity need no null case of their own.
double sayi(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.fieldByName(alan);
    return f->isNull() ? 0.0 : f->asFloat();
}

int tamsayi(const db::RowSet& r, const QString& alan)
{
    const db::Field* f = r.fieldByName(alan);
    return f->isNull() ? 0 : f->asInteger();
}

QString metinStokAlSat(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asString();
}

void yaz(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

bool sor(const QString& soru, DlgType tur)
{
    return onayVerildi(Dialogs::fnk_MesajKutusu(soru, tur, { u"Evet"_s, u"Hayır"_s }));
}

// The steps of the save that take values from other rows, inside its transaction.
bool kayitOncesi(db::RowSet& har)
{
    // The field is fetched once and tested again at the end, after the other steps have run.
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    if (!Ayarlar().CBKodBolumuBossaKodVer || evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, true));
    const SqlSonuc cari = TFonkDB::fnk_ExecSQLf(
        u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { tamsayi(har, u"CARIID"_s) });
    // False stops the save from inside the transaction; an account that is merely not found
    // passes, and the title stays as it is.
    if (!cari.ok)
        return false;
    if (!cari.isEmpty()) {
        const QString unvan = cari.value(0, u"UNVAN"_s).toString();
        if (metinStokAlSat(har, u"UNVAN"_s) != unvan)
            yaz(har, u"UNVAN"_s, unvan);
    }
    // The row's own before-post rules.
    fnk_RefNoVer(har);
    // MIKTAR and STOKBIRIM are the base-unit values, so the text can differ from the quantity
    // typed in another unit. It is built only for a blank description; a typed one is kept.
    if (metinStokAlSat(har, u"ACIKLAMA"_s).trimmed().isEmpty())
        yaz(har, u"ACIKLAMA"_s,
            metinStokAlSat(har, u"STOKADI"_s) + u" # "_s + formatGeneral(sayi(har, u"MIKTAR"_s)) + u"-"_s
                + metinStokAlSat(har, u"STOKBIRIM"_s));
    // Second source for the number, used only if the first counter left it blank.
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    return true;
}

} // namespace

// ---- the row

bool fnk_StokAlSatAc(db::Dataset& har, int hareketId)
{
    // Drops a pending edit or insert before the same dataset is opened on another row.
    har.cancel();
    return fnk_StokHareketAc(har, u"WHERE tblMAIN.CARIHAREKETID=?"_s, { hareketId }, 1, false);
}

QString fnk_StokAlSatDuzeltmeEngeli(const db::RowSet& har)
{
    // Has to come first: the checks after it read fields of a row that must exist.
    if (!har.active() || har.isEmpty() || har.fieldByName(u"SILINDI"_s)->asBoolean())
        return u"Düzletmek için Uygun Stok Hareketi Bulunamadı "_s;
    if (tamsayi(har, u"HAREKETTURKODU"_s) != hareket::tur::StokAlisSatis)
        return u"Bu hareket bir Stok Alış / Satış kaydı değil.\rAit olduğu belgeden düzeltilebilir."_s;
    if (har.fieldByName(u"DEPOTRANSFERISLEMI"_s)->asBoolean())
        return u"Depo transfer hareketi Stok Alış / Satış ekranından düzeltilemez.\rDepo Transfer Fişinden düzeltin."_s;
    return {};
}

// Defaults are written first and the caller's account, warehouse and card over them, so whatever
// the caller leaves out keeps a usable value. The row is only appended here; fnk_StokAlSatKaydet()
// posts it.
void fnk_StokAlSatYeni(db::Dataset& har, const tfStokHarInfo& bilgi, const QList<TDepoBilgisi>& depolar)
{
    if (!har.active())
        return;
    har.cancel();
    har.append();
    const QDateTime simdi = QDateTime::currentDateTime();
    yaz(har, u"HAREKETTURKODU"_s, hareket::tur::StokAlisSatis);
    yaz(har, u"ISLEMKODU"_s, hareket::islem::Borc);
    // TARIH holds the day at midnight and SAAT the full moment: at 14:35 the first gets 00:00 of
    // today, the second 14:35 of today.
    yaz(har, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    yaz(har, u"SAAT"_s, simdi);
    fnk_RefNoVer(har);
    // 0 stands for "not chosen"; the checks of both pages refuse ids of 0 or less.
    yaz(har, u"CARIID"_s, 0);
    yaz(har, u"STOKID"_s, 0);
    yaz(har, u"KDVORAN"_s, 20.0);
    yaz(har, u"KDVDAHIL"_s, true);
    // With the factor 1 set below, the entered pair and the base pair start out equal.
    for (const QString& a : { u"MIKTAR"_s, u"MIKTAR2"_s })
        yaz(har, a, 1.0);
    for (const QString& a : { u"BFIYAT"_s, u"BFIYAT2"_s })
        yaz(har, a, 0.0);
    yaz(har, u"STOKBIRIM2"_s, u"ADET"_s);
    yaz(har, u"STOKBIRIMKODU2"_s, u"C62"_s);
    yaz(har, u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    yaz(har, u"STOKBIRIM2_KATSAYI"_s, 1.0);
    yaz(har, u"STOKBIRIM2_STOK_EKBIRIMID"_s, 0);
    for (int i = 1; i <= 5; ++i)
        yaz(har, u"ISKORAN"_s + QString::number(i), 0.0);
    yaz(har, u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
    yaz(har, u"SILINDI"_s, false);
    yaz(har, u"DEPOTRANSFERISLEMI"_s, false);
    // value(0) gives a default-constructed entry for an empty list, so no separate check is
    // needed.
    const TDepoBilgisi ilk = depolar.value(0);
    yaz(har, u"DEPOID"_s, ilk.depoId);
    yaz(har, u"DEPOADI"_s, ilk.depoAdi);

    const SqlSonuc cari = TFonkDB::fnk_ExecSQLf(
        u"SELECT CARIID, UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { bilgi.sth_CariID });
    // An account that is not found leaves CARIID at 0, and the user is asked to choose one on the
    // first page.
    if (cari.ok && !cari.isEmpty()) {
        yaz(har, u"CARIID"_s, cari.value(0, u"CARIID"_s));
        yaz(har, u"UNVAN"_s, cari.value(0, u"UNVAN"_s));
    }
    if (bilgi.sth_DepoID >= 1) {
        yaz(har, u"DEPOID"_s, bilgi.sth_DepoID);
        for (const TDepoBilgisi& d : depolar)
            if (d.depoId == bilgi.sth_DepoID)
                yaz(har, u"DEPOADI"_s, d.depoAdi);
    }
    // Comes last because the card lookup picks the price by the row's side, which must already be
    // set.
    fnk_StokAlSatKartSec(har, bilgi.sth_StokID);
}

void fnk_StokAlSatKartSec(db::RowSet& har, int stokId)
{
    // A caller without a card passes 0 and the row keeps its STOKID of 0.
    if (!satirVar(har) || stokId <= 0)
        return;
    const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(
        u"SELECT STOKADI, BARKOD, STOKKODUTXT FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { stokId });
    if (!kart.ok || kart.isEmpty())
        return;
    // The row is touched only once the card has been read, so an unknown card changes nothing.
    veriseti::duzenle(har);
    yaz(har, u"STOKID"_s, stokId);
    for (const QString& a : { u"STOKADI"_s, u"BARKOD"_s, u"STOKKODUTXT"_s })
        yaz(har, a, kart.value(0, a));
    fonkKontrol().fnk_StokBulHarkUpd(
        har, u"StokID"_s, QString::number(stokId), TAramaTuru::ftInteger, u"CTRL_STOKHAREKET"_s);
    // The lookup names the base unit as the chosen one: its factor and the entered values follow.
    yaz(har, u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    yaz(har, u"STOKBIRIM2_KATSAYI"_s, 1.0);
    yaz(har, u"STOKBIRIM2_STOK_EKBIRIMID"_s, 0);
    // Needs the factor written just above; run earlier, it would convert with the unit of the
    // former card.
    fnk_SatirGirileneCevir(har);
}

void fnk_StokAlSatCariSec(db::RowSet& har, int cariId, const QString& unvan, const QString& paraBirimi)
{
    if (!satirVar(har))
        return;
    veriseti::duzenle(har);
    yaz(har, u"CARIID"_s, cariId);
    yaz(har, u"UNVAN"_s, unvan);
    // A new row already received the program's currency, so the account's one counts only where
    // the field is blank.
    if (metinStokAlSat(har, u"PARABIRIMID"_s).isEmpty())
        yaz(har, u"PARABIRIMID"_s, paraBirimi);
}

void fnk_StokAlSatIslemSec(db::RowSet& har, int islemKodu)
{
    // Choosing the side the row already has must not put an unchanged row into editing.
    if (!satirVar(har) || tamsayi(har, u"ISLEMKODU"_s) == islemKodu)
        return;
    veriseti::duzenle(har);
    yaz(har, u"ISLEMKODU"_s, islemKodu);
}

QString fnk_StokAlSatIslemAdi(int islemKodu)
{
    // Any code other than Alacak is named as a sale.
    return islemKodu == hareket::islem::Alacak ? u"Stok Alış İşlemi"_s : u"Stok Satış İşlemi"_s;
}

// ---- "DEVAM "

TStokAlSatUyari fnk_StokAlSatDevamKontrol(const db::RowSet& har)
{
    const bool var = satirVar(har);
    // `var` is tested first so that no field is read without a row; a missing row then gives the
    // same warning as a missing account.
    if (!var || tamsayi(har, u"CARIID"_s) <= 0)
        return { TStokAlSatYeri::CariSec, u"Cari Hesap Kartı Seçin"_s, u"Cari Seçin"_s, 5000,
            u"Cari Hesap Kartı Seçin"_s };
    if (tamsayi(har, u"STOKID"_s) <= 0)
        return { TStokAlSatYeri::StokSec, u"İşlem yapılacak STOK KARTI Seçilmemiş"_s, u"Stok Secin"_s, 5000,
            u"İşlem yapılacak STOK KARTI Seçilmemiş"_s };
    // The message is empty here, so this warning is a balloon only.
    if (tamsayi(har, u"DEPOID"_s) <= 0)
        return { TStokAlSatYeri::Depo, u"İşlem yapılacak DEPO Seçilmemiş"_s, u"Stok Secin"_s, 5000, QString() };
    return {};
}

// ---- "KAYDET "

int fnk_StokAlSatKaydet(db::Dataset& har)
{
    if (!satirVar(har))
        return 0;
    // Only an exact 0 asks the question. A negative price passes this point and is refused by
    // fnk_KalemDegerHatasi().
    const double fiyat = sayi(har, u"BFIYAT"_s);
    if (fiyat == 0
        && !sor(u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s, DlgType::Warning))
        return 0;
    // Written as a negated comparison so that a NaN is refused too; `<= 0` would let it through.
    if (!(sayi(har, u"MIKTAR"_s) > 0)) {
        Dialogs::message(u"Miktar Sıfırdan büyük olması gerekir."_s);
        return 0;
    }
    // The line check every line kind shares: no price below 0, rates within their bounds.
    if (const QString hata = TfonkKontrol::fnk_KalemDegerHatasi(har); !hata.isEmpty()) {
        Dialogs::message(hata);
        return 0;
    }
    if (tamsayi(har, u"CARIID"_s) <= 0) {
        Dialogs::message(u"Cari hesap kartı seçilmemiş. İşlem yapılacak Cari Kartı seçin"_s);
        return 0;
    }
    if (tamsayi(har, u"STOKID"_s) <= 0) {
        Dialogs::message(u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s);
        return 0;
    }
    // Asked after all refusals, so the user confirms only a row that has passed them.
    if (!sor(fnk_StokAlSatIslemAdi(tamsayi(har, u"ISLEMKODU"_s)) + u"\rİşlemi Kaydetmek İstiyor musunuz?"_s,
            DlgType::Confirmation))
        return 0;

    veriseti::duzenle(har);
    int id = 0;
    // Remembers that the stock check refused the row. That refusal has its own message, so the
    // general error below must not follow it.
    bool yetersiz = false;
    // The first callback runs before the row is posted and the second after it; false from either
    // abandons the whole save.
    const bool tamam = fnk_SatiriAdimlarlaKaydet(
        har,
        [&] {
            // Read in the write transaction: two saves cannot both take the last units.
            if (fonkKontrol().fnk_StokHarBeforePost(har) != 0) {
                yetersiz = true;
                return false;
            }
            // An edited row may leave its card for another: the old card's cache follows too.
            if (har.state() == db::RowSet::State::Edit)
                fnk_StokKartlariniKuyrugaKoy(u"CARIHAREKETID=?"_s, { tamsayi(har, u"CARIHAREKETID"_s) });
            // Runs after the stock check, so a refused sale takes no number from the counter.
            return kayitOncesi(har);
        },
        [&] {
            // Read only now because fnk_StokAlSatYeni() gives the row no id.
            id = har.fieldByName(u"CARIHAREKETID"_s)->asInteger();
            // A result other than 0 means the recompute failed, and the row just posted must not
            // stay.
            if (fonkKontrol().fnk_StokHarGuncelle(id) != 0)
                return false;
            fonkKontrol().fnk_StokCariHar_Check(id);
            // Queues the card the row names now; for an edited row the one it named before was
            // queued in the first callback.
            fnk_StokKartlariniKuyrugaKoy(u"CARIHAREKETID=?"_s, { id });
            return true;
        });
    if (!tamam && !yetersiz)
        Dialogs::error(u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    // `id` may already be set when a later step fails, so `tamam` decides and not the id.
    return tamam ? id : 0;
}
