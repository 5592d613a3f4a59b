// The rules of an account's stock movements: see StokHareketKurallari.h.
#include "stok/StokHareketKurallari.h"

#include "cari/CariBakiye.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokBul.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokBakiye.h"
#include "stok/StokHareketSorgusu.h"

#include <QDateTime>

#include <utility>

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

namespace {

// True while a line is open for typing, whether new or stored. fnk_StokHarKaydet also uses it
// after a failed store to tell whether the typed line is still there.
bool yaziliyorStokHareket(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

double sayiStokHareket(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asFloat();
}

void yazStokHareket(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

// The LIKE term of a lookup box: the typed text anywhere, literally.
QString desen(const QString& yazilan)
{
    // The escaping makes a typed % or _ an ordinary character, which works only if the statement
    // also carries likeEscapeClause(). An empty box gives "%%", which matches every name that is
    // not NULL, so the lookup then shows its first ten.
    return u"%"_s + likeEscape(yazilan.trimmed()) + u"%"_s;
}

// The line as typed: every data field of a new line, every data field of a stored one that the
// reload changes back.
QList<std::pair<QString, QVariant>> yazilanlar(const db::RowSet& r)
{
    QList<std::pair<QString, QVariant>> out;
    for (int i = 0; i < r.fieldCount(); ++i) {
        // Calculated and other non-data fields cannot be typed back. The key is left out too: a
        // new line must not bring one into the retry, and a stored line is found by it.
        const db::Field* f = r.field(i);
        if (f->kind() != db::FieldKind::Data || f->fieldName().compare(u"CARIHAREKETID"_s, Qt::CaseInsensitive) == 0)
            continue;
        const QVariant v = r.bufferValue(i);
        if (!v.isNull())
            out.append({ f->fieldName(), v });
    }
    return out;
}

// A store that reached the dataset and was rolled back: the list is read again and the line typed
// in again, to be corrected or stored again.
void yenidenYaz(db::Dataset& d, bool yeni, int id, const QList<std::pair<QString, QVariant>>& degerler)
{
    // The requery drops the failed line, so the values have to be collected before the store. A
    // stored row that is no longer in the list ends the attempt without retyping. An exception
    // here is shown and not passed on, so the caller can still report its own result.
    try {
        d.requery();
        if (yeni)
            d.append();
        else if (d.locate(u"CARIHAREKETID"_s, id))
            d.edit();
        else
            return;
        // A new line takes every kept value. A stored one takes those that differ from the row
        // just read: with 2 in the database and 5 typed, MIKTAR is set again, while an unchanged
        // BFIYAT is not touched.
        for (const auto& [ad, deger] : degerler)
            if (yeni || db::compareValues(d.fieldByName(ad)->value(), deger, false) != 0)
                d.fieldByName(ad)->setValue(deger);
    } catch (...) {
        ui::reportCurrentException();
    }
}

} // namespace

// ---- the account list

bool fnk_StokHarCariAc(db::Dataset& d, const TStokHarCariArama& a, const QString& sirketParaBirimi)
{
    TEkstreCariArama e;
    e.sonucSayisi = 500;
    e.aramaMetni = a.aramaMetni;
    e.alanlar = a.alanlar;
    e.baglac = a.baglac;
    e.eskiCari = a.eskiCari;
    e.devirCari = a.devirCari;
    e.sikKullanilan = a.sikKullanilan;
    e.bakiyeDurum = a.bakiyeDurum;
    e.sirketParaBirimi = sirketParaBirimi;
    // Fields are defined on the first use only, while the dataset is closed and has none; later
    // searches reuse them.
    if (d.fieldCount() == 0 && !d.active())
        fnk_EkstreCariAlanlariKur(d);
    return fnk_EkstreCariAc(d, e);
}

// ---- the movement list

QString fnk_StokHarKosulu(const TStokHarArama& a, QVariantList& params)
{
    // Text and parameters grow side by side: each ? added to the text is followed by its value, in
    // the same order. Account 12 with currency USD and the description "iade" gives the values 12,
    // USD and %iade%. A new condition has to keep this pairing, or the values move to the wrong
    // places.
    QString kosul = u" WHERE tblMAIN.SILINDI<>#True and tblMAIN.CARIID=? "_s;
    params << a.cariId;
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        kosul += u"and (tblMAIN.PARABIRIMID=?) "_s;
        params << a.paraBirimi;
    }
    if (!a.aciklama.isEmpty()) {
        kosul += u"and tblMAIN.ACIKLAMA LIKE ?"_s + likeEscapeClause() + u" "_s;
        params << u"%"_s + likeEscape(a.aciklama) + u"%"_s;
    }
    // The days are written into the text, so this condition adds no parameter.
    if (a.tarih.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s;
    // Kind 1 is listed in both cases; kind 3 joins it when faturaHareketleri is set.
    kosul += a.faturaHareketleri ? u"and (tblMAIN.HareketTurKodu IN (1,3) )"_s : u"and (tblMAIN.HareketTurKodu IN (1) )"_s;
    // The row id settles the order of rows with the same TARIH, so two listings of the same data
    // cannot differ in order.
    return kosul + kCrLf + u"and (tblMAIN.HareketTurKodu < 100)"_s + kCrLf
        + u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s;
}

bool fnk_StokHarAc(db::Dataset& d, const TStokHarArama& a)
{
    QVariantList params;
    const QString kosul = fnk_StokHarKosulu(a, params);
    return fnk_StokHareketAc(d, kosul, params, 0, false);
}

// ---- the balance summary

bool fnk_StokHarBakiyeAc(db::Dataset& ozet, int cariId, const TTarihAraligi& tarih, const QString& sirketParaBirimi)
{
    // Closed before its fields are touched. CALC_BAKIYEDURUM serves as the mark that the fields
    // were already defined, so they are not added twice when the summary is opened for another
    // account.
    ozet.close();
    if (!ozet.findField(u"CALC_BAKIYEDURUM"_s))
        fnk_BakiyeOzetAlanlariKur(ozet);
    ozet.setConnection(nullptr);
    ozet.setSql(fnk_HSBCariBakiye(cariId, tarih.filtre, QDateTime(tarih.basla, QTime(0, 0)),
        QDateTime(tarih.bitis, QTime(0, 0)), sirketParaBirimi));
    // The statement is built with its values inside, so parameters left from an earlier use are
    // removed.
    ozet.setParams({});
    if (!TFonkDB::fnk_tblOPEN(ozet))
        return false;
    if (!ozet.isEmpty())
        ozet.first();
    return true;
}

// ---- typing in the grid

bool fnk_StokHarSatiriDuzenlenir(const db::RowSet& har)
{
    // The order of the tests matters. A new line is accepted before the isEmpty() test, so the
    // first line of an empty list can be typed. Stored rows are open only when they are plain
    // purchases or sales, not deleted and not part of a warehouse transfer; an invoice line, for
    // example, is refused here.
    if (!har.active())
        return false;
    if (har.state() == db::RowSet::State::Insert)
        return true;
    if (har.isEmpty())
        return false;
    return har.fieldByName(u"HAREKETTURKODU"_s)->asInteger() == hareket::tur::StokAlisSatis
        && !har.fieldByName(u"SILINDI"_s)->asBoolean() && !har.fieldByName(u"DEPOTRANSFERISLEMI"_s)->asBoolean();
}

void fnk_StokHarYeniSatir(db::RowSet& har, const TStokHarVarsayilan& v)
{
    // The clock is read once for both fields, so a line begun at midnight cannot get the date of
    // one day and the time of another. TARIH takes the day at 00:00, SAAT the full moment.
    const QDateTime simdi = QDateTime::currentDateTime();
    yazStokHareket(har, u"REF_NO"_s, fnk_RefNoUret());
    yazStokHareket(har, u"CARIID"_s, v.cariId);
    yazStokHareket(har, u"UNVAN"_s, v.unvan);
    yazStokHareket(har, u"HAREKETTURKODU"_s, hareket::tur::StokAlisSatis);
    yazStokHareket(har, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    yazStokHareket(har, u"SAAT"_s, simdi);
    yazStokHareket(har, u"ISLEMKODU"_s, hareket::islem::Borc);
    yazStokHareket(har, u"SILINDI"_s, false);
    // The base unit and the entered unit start out equal: quantity 1, price 0, the same unit name
    // and code, and a factor of 1. The two sides of the line therefore agree before a card or
    // another unit is chosen, and a change to one pair of defaults needs the same change in the
    // other.
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        yazStokHareket(har, f, 1.0);
    for (const QString& f : { u"BFIYAT"_s, u"BFIYAT2"_s })
        yazStokHareket(har, f, 0.0);
    for (const QString& f : { u"STOKBIRIM"_s, u"STOKBIRIM2"_s })
        yazStokHareket(har, f, u"ADET"_s);
    for (const QString& f : { u"STOKBIRIMKODU"_s, u"STOKBIRIMKODU2"_s })
        yazStokHareket(har, f, u"C62"_s);
    yazStokHareket(har, u"STOKBIRIM2_STOK_EKBIRIMID"_s, 0);
    yazStokHareket(har, u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    yazStokHareket(har, u"STOKBIRIM2_KATSAYI"_s, 1.0);
    yazStokHareket(har, u"KDVDAHIL"_s, true);
    yazStokHareket(har, u"KDVORAN"_s, 20.0);
    yazStokHareket(har, u"TEVKIFATKULLAN"_s, false);
    yazStokHareket(har, u"TEVKIFATPAYORAN"_s, 0.0);
    yazStokHareket(har, u"TEVKIFATPAYDAORAN"_s, 0.0);
    yazStokHareket(har, u"PARABIRIMID"_s, v.paraBirimi);
    yazStokHareket(har, u"DEPOID"_s, v.depoId);
    yazStokHareket(har, u"DEPOADI"_s, v.depoAdi);
}

QList<TStokHarStokSecenegi> fnk_StokHarStokListesi(const QString& yazilan)
{
    // Only the ten cards' rows are summed, each through the STOKID index. Booleans sort as Jet's
    // (True is -1): ascending puts the frequently used cards first.
    const QString p = AktifTabloOnEki;
    // The remainder is rounded to six decimals, which removes the tiny residue that adding and
    // subtracting floating-point quantities can leave. STOKID ends the sort, so cards with the
    // same name keep their order while the user types.
    const QString sql = u"SELECT TOP 10 tblMAIN.STOKID, tblMAIN.STOKADI, tblMAIN.STOKKODUTXT, tblMAIN.BARKOD, "_s
                        u"tblMAIN.ALISFIYAT1, tblMAIN.SATISFIYAT1, "_s
        + kCrLf + u"(SELECT ROUND(SUM(tblH.CALC_GIRENSTOKMIK-tblH.CALC_CIKANSTOKMIK), 6) FROM "_s + p
        + u"CARIHAREKET tblH WHERE tblH.STOKID=tblMAIN.STOKID AND "_s
        + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::HareketSecici, u"tblH"_s) + u") AS HSB_KALANSTOKMIK"_s + kCrLf
        + u"FROM "_s + p + u"StokKart tblMAIN WHERE tblMAIN.SILINDI=#False AND tblMAIN.ESKISTOK=#False "_s
          u"AND tblMAIN.STOKTURKODU=0 AND tblMAIN.STOKADI LIKE ?"_s
        + likeEscapeClause() + kCrLf + u"ORDER BY tblMAIN.SIKKULLANILAN, tblMAIN.STOKADI, tblMAIN.STOKID"_s;
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, { desen(yazilan) });
    QList<TStokHarStokSecenegi> out;
    // The positions follow the SELECT list, so both have to be changed together. The remainder is
    // passed on as a QVariant because SUM over no rows is NULL: a card without movements stays
    // distinguishable from one whose remainder is 0.
    for (const QVariantList& s : r.rows)
        out.append({ s.value(0).toInt(), s.value(1).toString(), s.value(2).toString(), s.value(3).toString(),
            s.value(4).toDouble(), s.value(5).toDouble(), s.value(6) });
    return out;
}

QList<TStokHarCariSecenegi> fnk_StokHarCariListesi(const QString& yazilan)
{
    // Deleted accounts, old ones and those of another account type are left out. CARIID after
    // UNVAN fixes the order of accounts that share a name.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 10 CARIID, UNVAN FROM "_s + AktifTabloOnEki
            + u"ChKart WHERE SILINDI=#False AND ESKICARI=#False AND CARIHESAPTURID=0 AND UNVAN LIKE ?"_s
            + likeEscapeClause() + u" ORDER BY UNVAN, CARIID"_s,
        { desen(yazilan) });
    QList<TStokHarCariSecenegi> out;
    for (const QVariantList& s : r.rows)
        out.append({ s.value(0).toInt(), s.value(1).toString() });
    return out;
}

// Puts a card into the line, by the id picked from the list or else by the typed name. True means
// the line was changed as asked, which includes emptying it; false means no single card was taken.
bool fnk_StokHarStokDoldur(db::RowSet& har, int secilenStokId, const QString& yazilan)
{
    const QString metin = yazilan.trimmed();
    // Nothing picked and nothing typed empties the card fields. The line can go on being edited,
    // but with STOKID 0 fnk_StokHarKontrol will not let it be stored.
    if (secilenStokId <= 0 && metin.isEmpty()) {
        veriseti::duzenle(har);
        yazStokHareket(har, u"STOKID"_s, 0);
        for (const QString& f : { u"STOKADI"_s, u"STOKKODUTXT"_s, u"BARKOD"_s })
            yazStokHareket(har, f, QString());
        return true;
    }
    // A picked id goes before the typed text. Id 42 searches StokID for "42" as an integer,
    // whatever the box says; without an id the trimmed text is searched in StokADI.
    const TAramaTuru tur = secilenStokId > 0 ? TAramaTuru::ftInteger : TAramaTuru::ftString;
    const QString alan = secilenStokId > 0 ? u"StokID"_s : u"StokADI"_s;
    const QString aranan = secilenStokId > 0 ? QString::number(secilenStokId) : metin;
    // The search runs before the line is changed, so an unsuccessful one cannot leave it half
    // filled.
    const TStokArama bulunan
        = fnk_StokKartAra(*frmData().Bagla_AdoMainConnect(), AktifTabloOnEki, tur, alan, aranan);
    if (bulunan.sonuc != TStokArama::Sonuc::Bulundu) {
        // The typed name goes back to the line's card, so it is never stored under a name no card has.
        if (const std::optional<QString> ad = fnk_StokKartAdi(
                *frmData().Bagla_AdoMainConnect(), AktifTabloOnEki, har.fieldByName(u"STOKID"_s)->asInteger())) {
            veriseti::duzenle(har);
            yazStokHareket(har, u"STOKADI"_s, *ad);
        }
        // Only "not found" is announced here; any other unsuccessful result just returns false.
        if (bulunan.sonuc == TStokArama::Sonuc::Bulunamadi)
            Dialogs::message(u"Stok Kartı Bulunamadı"_s);
        return false;
    }
    veriseti::duzenle(har);
    // Gets the same field, text and type as the search above, so both look for the same card.
    fonkKontrol().fnk_StokBulHarkUpd(har, alan, aranan, tur, u"CTRL_STOKHAREKET"_s);
    // The core puts the line in the card's base unit.
    yazStokHareket(har, u"STOKBIRIM2_STOK_EKBIRIMID"_s, 0);
    yazStokHareket(har, u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s);
    yazStokHareket(har, u"STOKBIRIM2_KATSAYI"_s, 1.0);
    fnk_SatirGirileneCevir(har);
    return true;
}

// Returns the message of the first rule that fails, or an empty text when the line may be stored.
// A quantity of 0 is refused like a negative one. The checks on the line's other values come last,
// after quantity and card are known to be there.
QString fnk_StokHarKontrol(const db::RowSet& har)
{
    if (sayiStokHareket(har, u"MIKTAR"_s) <= 0)
        return u"Miktar Sıfırdan büyük olması gerekir."_s;
    if (har.fieldByName(u"STOKID"_s)->asInteger() <= 0)
        return u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s;
    return TfonkKontrol::fnk_KalemDegerHatasi(har);
}

// Stores the line being typed. Yok means no line was open; Reddedildi that it was refused before
// being written; Hata that the write was rolled back and the line typed in again; Kaydedildi that
// it is stored.
TStokHarKayit fnk_StokHarKaydet(db::Dataset& har)
{
    if (!har.active() || !yaziliyorStokHareket(har))
        return TStokHarKayit::Yok;
    // The edit is cancelled and not just refused, since otherwise the dataset would stay in edit
    // on a row that may not be changed.
    if (har.state() == db::RowSet::State::Edit && !fnk_StokHarSatiriDuzenlenir(har)) {
        har.cancel();
        return TStokHarKayit::Reddedildi;
    }
    // After the message the line stays open with its values, so the user can correct it.
    if (const QString m = fnk_StokHarKontrol(har); !m.isEmpty()) {
        Dialogs::message(m);
        return TStokHarKayit::Reddedildi;
    }
    // The grid's post is routed here: the post below is the plain one.
    auto kapsam = std::exchange(har.postScope, nullptr);
    // Puts the hook back on every way out, exceptions included. While it is taken off, the post
    // inside cannot call fnk_StokHarKaydet again through fnk_StokHarKaydiniBagla, which would
    // recurse. `kapsam` is declared before `geri` and so outlives it, which the reference needs.
    struct KapsamGeri {
        db::RowSet& r;
        decltype(kapsam)& k;
        ~KapsamGeri() { r.postScope = std::move(k); }
    } geri { har, kapsam };

    // State, id and typed values are taken before the store, because afterwards the dataset may
    // have left the line and a rollback gives none of them back.
    const bool yeni = har.state() == db::RowSet::State::Insert;
    const int id = yeni ? 0 : har.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    const auto yazilan = yazilanlar(har);
    // The number fields are filled inside the single transaction and only where empty, so a stored
    // line keeps the numbers it has. A line refused by the checks above does not reach this point
    // and draws no document number.
    const bool tamam = fnk_SatirTekIslemde(har, [&har] {
        return fonkKontrol().fnk_StokHarKontrolluPost(har, [&har] {
            if (har.fieldByName(u"REF_NO"_s)->asString().isEmpty())
                yazStokHareket(har, u"REF_NO"_s, fnk_RefNoUret());
            if (har.fieldByName(u"EVRAKNO"_s)->asString().isEmpty())
                yazStokHareket(har, u"EVRAKNO"_s, TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
            return true;
        });
    });
    if (!tamam) {
        // The state tells two failures apart. Still in edit or insert, the line was refused before
        // the dataset took it and the typed values are in place. Otherwise the dataset had
        // accepted it before the rollback, so the list no longer matches the database and is
        // rebuilt.
        if (!yaziliyorStokHareket(har)) {
            yenidenYaz(har, yeni, id, yazilan);
            return TStokHarKayit::Hata;
        }
        return TStokHarKayit::Reddedildi;
    }
    // Follow-up work runs only once the transaction has succeeded, so it does not act on a line
    // that was rolled back.
    fonkKontrol().fnk_StokHarAfterPost(har, u"STOKHAR-KALEM"_s);
    return TStokHarKayit::Kaydedildi;
}

void fnk_StokHarKaydiniBagla(db::Dataset& har)
{
    // The plain post handed in is ignored, since fnk_StokHarKaydet makes its own; anything but
    // Kaydedildi is reported as a failed post. The lambda holds the dataset's address, so the hook
    // belongs to this dataset and must not be copied to another.
    har.postScope = [&har](db::RowSet&, const std::function<bool()>&) {
        return fnk_StokHarKaydet(har) == TStokHarKayit::Kaydedildi;
    };
}

bool fnk_StokHarBarkodEkle(db::Dataset& har, int islemKodu, const QString& barkod)
{
    if (!har.active() || barkod.trimmed().isEmpty())
        return false;
    // A line still being typed has to be finished first. If that fails, no barcode line is added
    // and the unfinished one stays in front of the user.
    if (!har.checkBrowseMode())
        return false;
    har.append();
    yazStokHareket(har, u"ISLEMKODU"_s, islemKodu);
    fonkKontrol().fnk_StokBulHarkUpd(har, u"Barkod"_s, barkod.trimmed(), TAramaTuru::ftString, u"CTRL_STOKHAREKET"_s);
    // An unknown barcode leaves STOKID at 0 or below, and the line is not stored. False therefore
    // covers this case as well as a refused or failed store.
    if (har.fieldByName(u"STOKID"_s)->asInteger() <= 0)
        return false;
    return fnk_StokHarKaydet(har) == TStokHarKayit::Kaydedildi;
}

QString fnk_StokHarIslemTuru(const QVariant& islemKodu)
{
    // A NULL code gives an empty text, so a line without one is not shown as a purchase. Of the
    // other codes, Borc reads as a sale and every other value as a purchase.
    if (islemKodu.isNull())
        return {};
    return islemKodu.toInt() == hareket::islem::Borc ? u"SATIŞ"_s : u"ALIŞ"_s;
}

QString fnk_StokHarSilinecekKayitYok()
{
    return u"Silmeye Uygun Kayıt Bulunamadı"_s;
}

QString fnk_StokHarKaydedildiMesaji()
{
    return u"Hareket Başarıyla Kaydedildi"_s;
}

// ---- printing

QList<TStokHarRaporu> fnk_StokHarRaporlari()
{
    // The last value is true for the two reports captioned "Gruplanmış" and false for the four
    // plain lists.
    return {
        { u"1. Stok Hareket Raporu"_s, u"stok\\stokharch-stokhareket1.fr3"_s, false },
        { u"2. Stok Hareket Raporu"_s, u"stok\\stokharch-stokhareket2.fr3"_s, false },
        { u"1. Stok Hareket Raporu (yatay)"_s, u"stok\\stokharch-stokhareket-yatay1.fr3"_s, false },
        { u"2. Stok Hareket Raporu (yatay)"_s, u"stok\\stokharch-stokhareket-yatay2.fr3"_s, false },
        { u"1. Stok Alis Satis Raporu (Gruplanmış)"_s, u"stok\\stokharch-stokhareket-alissatis-durumrapor1.fr3"_s, true },
        { u"2. Stok Alis Satis Raporu (Gruplanmış)"_s, u"stok\\stokharch-stokhareket-alissatis-durumrapor2.fr3"_s, true },
    };
}

bool fnk_StokHarGrupAc(db::Dataset& d, int cariId, const TTarihAraligi& tarih)
{
    const QString p = AktifTabloOnEki;
    // Defined once, while the dataset is closed and still without fields. The HSB_ names must
    // equal the aliases in the SELECT below, or the sums would have no field to go to.
    if (d.fieldCount() == 0 && !d.active()) {
        using T = db::FieldType;
        veriseti::alanEkle(d, u"STOKBIRIM"_s, T::String, 50);
        veriseti::alanEkle(d, u"STOKID"_s, T::Integer);
        veriseti::alanEkle(d, u"CARIID"_s, T::Integer);
        veriseti::alanEkle(d, u"STOKADI"_s, T::String, 255);
        veriseti::alanEkle(d, u"BFIYAT"_s, T::Float);
        veriseti::alanEkle(d, u"PARABIRIMID"_s, T::String, 20);
        veriseti::alanEkle(d, u"STOKKODUTXT"_s, T::String, 100);
        veriseti::alanEkle(d, u"BARKOD"_s, T::String, 100);
        veriseti::alanlar(d, T::Float, 0,
            { u"HSB_MIKTAR", u"HSB_GIRENSTOKMIK", u"HSB_CIKANSTOKMIK", u"HSB_GIRENSTOKTUTAR", u"HSB_CIKANSTOKTUTAR",
                u"HSB_BFIYAT", u"HSB_TOPFIYAT_KDVDAHIL", u"HSB_TOPFIYAT_KDVHARIC" });
    }
    // The report prints the chosen range: its totals are of that range.
    const QString aralik = tarih.filtre
        ? u"AND "_s + veriseti::gunAraligi(u"TBLMAIN.TARIH"_s, tarih.basla, tarih.bitis) + u" "_s
        : QString();
    // Unit, price and currency are part of the grouping, so one card sold at 10 and at 12 gives
    // two rows. HSB_BFIYAT adds the price of each movement: three movements at 10 give 30, while
    // BFIYAT stays 10. The join drops movements whose STOKID has no card.
    const QString sql = u"SELECT  TBLMAIN.STOKBIRIM,TBLMAIN.STOKID, TBLMAIN.CARIID, TBLSTOK.STOKADI, "_s
                        u"TBLMAIN.BFIYAT,TBLMAIN.PARABIRIMID, TBLSTOK.STOKKODUTXT, TBLSTOK.BARKOD,  "_s
                        u"SUM(MIKTAR) AS HSB_MIKTAR,  SUM(CALC_GIRENSTOKMIK) AS HSB_GIRENSTOKMIK,  "_s
                        u"SUM(CALC_CIKANSTOKMIK) AS HSB_CIKANSTOKMIK, SUM(CALC_GIRENSTOKTUTAR) AS HSB_GIRENSTOKTUTAR, "_s
                        u"SUM(CALC_CIKANSTOKTUTAR) AS HSB_CIKANSTOKTUTAR, SUM(BFIYAT) AS HSB_BFIYAT, "_s
                        u"SUM(CALC_TOPFIYAT_KDVDAHIL) AS HSB_TOPFIYAT_KDVDAHIL, "_s
                        u"SUM(CALC_TOPFIYAT_KDVHARIC) AS HSB_TOPFIYAT_KDVHARIC  FROM "_s
        + p + u"CARIHAREKET TBLMAIN ,"_s + p + u"STOKKART TBLSTOK  "_s + kCrLf
        + u"WHERE TBLMAIN.STOKID=TBLSTOK.STOKID AND TBLMAIN.HAREKETTURKODU=1 AND TBLMAIN.SILINDI<>TRUE "_s
          u"AND TBLMAIN.CARIID=? "_s
        + aralik + kCrLf
        + u"GROUP BY TBLMAIN.STOKBIRIM,TBLMAIN.STOKID,TBLMAIN.CARIID  ,TBLSTOK.STOKADI ,TBLSTOK.STOKKODUTXT, "_s
          u"TBLSTOK.BARKOD, TBLMAIN.BFIYAT,TBLMAIN.PARABIRIMID"_s
        + kCrLf + u"ORDER BY TBLSTOK.STOKADI, TBLMAIN.STOKID, TBLMAIN.STOKBIRIM, TBLMAIN.BFIYAT, TBLMAIN.PARABIRIMID"_s;
    // The account is the single bound value, because the date range is already written into the
    // text.
    return veriseti::ac(d, { sql, { cariId } });
}
