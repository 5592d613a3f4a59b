// The retail sale's rules without the window: see PerkSatisKurallari.h.
#include "belge/perakende/PerkSatisKurallari.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaOdemeKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/depo/DepoKurallari.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::duzenle;
using veriseti::metin;

namespace {

// Shared by the questions below, so "Evet" stays the first button and "Hayır" the second in all of
// them.
const QStringList kPerkSatisEvetHayir { u"Evet"_s, u"Hayır"_s };

QString baslikTablosuPerkSatis()
{
    return AktifTabloOnEki + u"FaturaBASLIK"_s;
}

QString hareketTablosuPerkSatis()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

db::Connection& baglantiPerkSatis()
{
    return frmData().fnk_AnaBaglanti();
}

bool yaziliyorPerkSatis(const db::RowSet& r)
{
    // An open row that is merely being browsed has nothing to post or cancel.
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void ataPerkSatis(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

// The cashier's card id and title; none for a missing card.
std::optional<std::pair<int, QString>> kasiyerKarti(int cariId)
{
    // Ids below 1 belong to no card, so they are answered without a query.
    if (cariId < 1)
        return std::nullopt;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        u"SELECT TOP 1 CARIID, UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
    if (!s.ok || s.isEmpty())
        return std::nullopt;
    return std::make_pair(s.value(0, u"CARIID"_s).toInt(), s.value(0, u"UNVAN"_s).toString());
}

TBelgeBaslikDegerleri baslikDegerleriPerkSatis(const db::RowSet& b)
{
    // Taken from the dataset and not from the table, so a warehouse or date changed on screen but
    // not yet stored is included when fnk_PerkToplamlariYenile brings the lines into step.
    TBelgeBaslikDegerleri d;
    d.tarih = b.fieldByName(u"TARIH"_s)->asDateTime();
    d.evrakNo = metin(b, u"EVRAKNO"_s);
    d.islemKodu = b.fieldByName(u"ISLEMKODU"_s)->asInteger();
    d.cariId = b.fieldByName(u"CARIID"_s)->asInteger();
    d.unvan = metin(b, u"UNVAN"_s);
    d.paraBirimId = metin(b, u"PARABIRIMID"_s);
    d.depoId = b.fieldByName(u"DEPOID"_s)->asInteger();
    d.depoAdi = metin(b, u"DEPOADI"_s);
    return d;
}

// The stored totals written after a change of the sale, inside the caller's transaction.
TFaturaToplamlari toplamlariYaz(int satisId)
{
    return fnk_BelgeToplamlariniYaz(satisId);
}

// A pending header's store inside the caller's transaction: a new sale takes its receipt number.
bool baslikYaz(db::RowSet& baslik)
{
    // Checked before a number is drawn, so a refused store does not use up a receipt number.
    if (!fonkKontrol().fnk_BelgeYazilabilir(u"FATURAID"_s, baslik.fieldByName(u"FATURAID"_s)->asInteger()))
        return false;
    // Only an empty number is filled: a stored sale keeps the one it has, and a prepared sale that
    // is given up before its store has drawn none.
    if (metin(baslik, u"EVRAKNO"_s).isEmpty())
        fnk_BelgeNoVer(baslik, kPerkSatisFisNo);
    return baslik.post();
}

// A new sale's header as prepared, to be put back when its store was rolled back: the dataset then
// shows a row (and a receipt number) the table does not hold.
using TYeniBaslik = QList<std::pair<QString, QVariant>>;

TYeniBaslik yeniBaslik(const db::RowSet& b)
{
    TYeniBaslik y;
    // Calculated fields cannot be put back as data, and FATURAID belongs to the row that was
    // rolled back or deleted; the next store assigns a new one.
    for (int i = 0; i < b.fieldCount(); ++i)
        if (const db::Field* f = b.field(i); f->kind() == db::FieldKind::Data && f->fieldName() != u"FATURAID"_s)
            y.append({ f->fieldName(), f->value() });
    return y;
}

void yeniBasligiGeriKoy(db::Dataset& b, const TYeniBaslik& y)
{
    // Id 0 matches no header, so a false result alone is no failure here; only a dataset that did
    // not open stops the work. The reopening also discards the row that is no longer in the table.
    if (!fnk_FaturaBaslikAcildi(b, 0) && !b.active())
        return;
    b.append();
    // Only what differs from a fresh row: a value left unset takes the table's default.
    for (const auto& [ad, deger] : y)
        if (db::Field* f = b.fieldByName(ad); f->value() != deger)
            f->setValue(deger);
}

bool hazirlaniyor(const db::RowSet& b)
{
    // A prepared sale that is not in the table yet, as opposed to a stored one being edited.
    return b.active() && b.state() == db::RowSet::State::Insert;
}

// A line added by the core (`ekle`: its id, 0 when refused and said why) with the sale's totals in
// one transaction, a new sale's header with its first line: it is stored with it or not at all.
// The pending edits of a stored sale are stored first.
int kalemIleEkle(db::Dataset& baslik, const std::function<int()>& ekle)
{
    // A dataset may count as empty while its first row is still being inserted, so that state is
    // let through explicitly.
    if (!baslik.active() || (baslik.isEmpty() && !hazirlaniyor(baslik)))
        return 0;
    // This store has its own transaction: edits to the header stay saved even when the line that
    // follows is refused.
    if (!hazirlaniyor(baslik) && !fnk_PerkBaslikKaydet(baslik))
        return 0;
    // Both are taken before the store, because a successful post ends the insert state and fills
    // in the receipt number, after which neither could be recovered.
    const bool yeni = hazirlaniyor(baslik);
    const TYeniBaslik hazirlanan = yeni ? yeniBaslik(baslik) : TYeniBaslik {};
    // The first function stores a new header and then adds the line; a 0 from either stops the
    // addition. The second writes the totals and reads the sale's id only then, since a new sale
    // has none before its header is posted.
    const int id = fnk_BelgeKalemEkle(
        [&] { return yeni && !baslikYaz(baslik) ? 0 : ekle(); }, [&](int) { toplamlariYaz(fnk_PerkSatisId(baslik)); });
    // The rollback undoes the table but not the dataset, so the prepared header is rebuilt and the
    // cashier can scan again. A stored sale needs no such repair.
    if (id <= 0 && yeni)
        yeniBasligiGeriKoy(baslik, hazirlanan);
    return id;
}

// The sale whose payment row this is (0 when none).
int odenenSatis(int hareketId)
{
    // Read by the payment deletion to know whose totals to rewrite. An unknown row gives 0.
    const auto st = baglantiPerkSatis().query(TFonkDB::fnk_SQL_Suz(u"SELECT BAGLI_ODENENFATURAID FROM "_s
                                                  + hareketTablosuPerkSatis() + u" WHERE CARIHAREKETID=?"_s),
        { hareketId });
    return st->next() ? st->value(0).toInt() : 0;
}

// The sale a line belongs to (0 when none).
int kalemSatisi(int hareketId)
{
    const auto st = baglantiPerkSatis().query(
        TFonkDB::fnk_SQL_Suz(u"SELECT FATURAID FROM "_s + hareketTablosuPerkSatis() + u" WHERE CARIHAREKETID=?"_s),
        { hareketId });
    return st->next() ? st->value(0).toInt() : 0;
}

} // namespace

QString fnk_PerkPencereAdi(int sayac)
{
    // The counter is put behind a fixed 1 and not added to it: 2 gives "PerkSatis12".
    return u"PerkSatis1"_s + QString::number(sayac);
}

// ---- header

int fnk_PerkSatisId(const db::RowSet& baslik)
{
    // A row being inserted is accepted even when the dataset counts as empty; callers that need a
    // stored sale test the result for being above 0.
    if (!baslik.active() || (baslik.isEmpty() && baslik.state() != db::RowSet::State::Insert))
        return 0;
    return baslik.fieldByName(u"FATURAID"_s)->asInteger();
}

bool fnk_PerkYeniSatis(db::Dataset& baslik, int kasiyerId)
{
    // Looked up before the header is touched, so an unknown cashier leaves the sale on screen as
    // it was.
    const auto kart = kasiyerKarti(kasiyerId);
    if (!kart) {
        Dialogs::message(u"Perakende Cari Bulunamadı"_s);
        return false;
    }
    // As in yeniBasligiGeriKoy, finding no row for id 0 is expected; only a dataset left closed is
    // a failure.
    if (!fnk_FaturaBaslikAcildi(baslik, 0) && !baslik.active())
        return false;
    // The first live warehouse is the starting choice. With none, a default-constructed record is
    // used and the sale can still be prepared.
    const QList<TDepoBilgisi> depolar = fnk_CanliDepolar();
    const TDepoBilgisi depo = depolar.isEmpty() ? TDepoBilgisi {} : depolar.first();
    // Opens a row in memory only: the header reaches the table with its first line, or when the
    // product editor is opened, so an untouched new sale leaves no trace.
    baslik.append();
    fnk_BelgeBaslikVarsayilanlari(baslik, hareket::tur::PerakendeSatis, 0, kart->first, depo.depoId, depo.depoAdi);
    ataPerkSatis(baslik, u"UNVAN"_s, kart->second);
    return true;
}

TPerkAcilis fnk_PerkSatisAc(db::Dataset& baslik, int satisId, int kasiyerId)
{
    // No message is given here for a sale that cannot be opened; the caller learns it from the
    // result.
    if (satisId <= 0 || !fnk_FaturaBaslikAcildi(baslik, satisId))
        return TPerkAcilis::Yok;
    const int cariId = baslik.fieldByName(u"CARIID"_s)->asInteger();
    // The header has to be read before its owner is known, so a refusal closes it again and no
    // other cashier's sale stays open for editing.
    if (cariId != kasiyerId) {
        baslik.close();
        Dialogs::message(u"Bu Satışı düzeltme yetkiniz Bulunmuyor."_s);
        return TPerkAcilis::Yetkisiz;
    }
    if (!kasiyerKarti(cariId)) {
        baslik.close();
        Dialogs::message(u"KAsiyer Hesabı Bulunamadı"_s);
        return TPerkAcilis::KasiyerYok;
    }
    return TPerkAcilis::Acildi;
}

bool fnk_PerkBaslikKaydet(db::RowSet& baslik)
{
    // Nothing pending counts as success, so callers may use this before any step that needs a
    // stored header.
    if (!baslik.active() || !yaziliyorPerkSatis(baslik))
        return true;
    // The receipt number and the row are written in one transaction, so a failed post does not
    // leave one without the other.
    return fnk_SatirTekIslemde(baslik, [&baslik] { return baslikYaz(baslik); });
}

void fnk_PerkDepoSec(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    if (!baslik.active() || (baslik.isEmpty() && baslik.state() != db::RowSet::State::Insert))
        return;
    // Only edits the row: the warehouse is stored by a later fnk_PerkBaslikKaydet. Id and name are
    // set together because the header keeps both.
    duzenle(baslik);
    ataPerkSatis(baslik, u"DEPOID"_s, depoId);
    ataPerkSatis(baslik, u"DEPOADI"_s, depoAdi);
}

// ---- lines

void fnk_PerkKalemleriAc(db::Dataset& kalemler, int satisId)
{
    db::Connection& c = baglantiPerkSatis();
    // Closed first, because the fields can be declared and the statement replaced only on a closed
    // dataset.
    kalemler.close();
    // HSB_NetTutar serves as the sign that the fields were already declared; without this test a
    // second opening would declare them all again.
    if (!kalemler.findField(u"HSB_NetTutar"_s))
        fnk_StokHareketAlanlariKur(kalemler, c, false);
    kalemler.setConnection(&c);
    // Rows that belong to no document carry FATURAID 0, so the extra <>0 keeps them out when a
    // sale not yet stored asks with id 0: the list is simply empty. Within one date the row id
    // keeps the order of entry.
    kalemler.setSql(TFonkDB::fnk_SQL_Suz(fnk_StokHareketSecimi(0, false)
        + u"WHERE tblMAIN.FATURAID<>0 AND tblMAIN.FATURAID=? AND +tblMAIN.HAREKETTURKODU=7 "
          "AND tblMAIN.SILINDI=False\r\nORDER BY tblMAIN.TARIH, tblMAIN.CARIHAREKETID"_s));
    kalemler.setParams({ satisId });
    // The statement names its main table only by an alias, so the table that edits are written to
    // is given separately.
    kalemler.setBaseTable(hareketTablosuPerkSatis());
    kalemler.open();
}

int fnk_PerkBarkodEkle(db::Dataset& baslik, const QString& barkod)
{
    // Surrounding blanks or a line end sent by a scanner are cut off; an empty scan adds nothing
    // and gives no message.
    const QString kod = barkod.trimmed();
    if (kod.isEmpty())
        return 0;
    return kalemIleEkle(baslik, [&] {
        return fonkKontrol().fnk_KalemEkle_Perk(baslik, TAramaTuru::ftString, u"Barkod"_s, kod, u"PERAKENDE-SATIS"_s);
    });
}

int fnk_PerkStokEkle(db::Dataset& baslik, int stokId)
{
    // The same route as a barcode, keyed by the card's id, so a favourite tile also stores a new
    // sale together with its first line.
    return kalemIleEkle(baslik, [&] {
        return fonkKontrol().fnk_KalemEkle_Perk(
            baslik, TAramaTuru::ftInteger, u"STOKID"_s, QString::number(stokId), u"PERAKENDE-SATIS"_s);
    });
}

void fnk_PerkUrunEkle(db::Dataset& baslik, const std::function<void(int)>& editor)
{
    if (!baslik.active() || (baslik.isEmpty() && !hazirlaniyor(baslik)))
        return;
    // Taken before the store for the same reason as in kalemIleEkle: afterwards the sale no longer
    // looks new.
    const bool yeni = hazirlaniyor(baslik);
    const TYeniBaslik hazirlanan = yeni ? yeniBaslik(baslik) : TYeniBaslik {};
    // Here the header is stored ahead of any line, because the editor needs a real sale id to
    // attach its lines to.
    if (!fnk_PerkBaslikKaydet(baslik))
        return;
    const int id = fnk_PerkSatisId(baslik);
    if (id <= 0)
        return;
    // Must return only when the user has finished: the check below looks for lines at that moment
    // and would remove the sale under an editor still open.
    editor(id);
    // A sale that was stored before this call is kept even if it has no lines.
    if (!yeni)
        return;
    // Left without a line: the sale was never made. Only a header nothing points at goes.
    const QString h = hareketTablosuPerkSatis();
    int silinen = 0;
    fnk_TekIslemde([&] {
        // The id is bound three times: for the header, its lines and its payments. Neither
        // subquery looks at SILINDI, so a line that was added and then marked deleted still keeps
        // the header.
        silinen = baglantiPerkSatis().exec(TFonkDB::fnk_SQL_Suz(u"DELETE FROM "_s + baslikTablosuPerkSatis()
                                               + u" WHERE FATURAID=? AND NOT EXISTS (SELECT 1 FROM "_s + h
                                               + u" WHERE FATURAID<>0 AND FATURAID=?) AND NOT EXISTS (SELECT 1 FROM "_s
                                               + h + u" WHERE BAGLI_ODENENFATURAID<>0 AND BAGLI_ODENENFATURAID=?)"_s),
            { id, id, id });
        return true;
    });
    // Exactly one row removed means the header is gone, so the prepared one is put back as a new
    // sale. With 0 the sale has lines or payments and the dataset goes on showing it.
    if (silinen == 1)
        yeniBasligiGeriKoy(baslik, hazirlanan);
}

bool fnk_PerkKalemSil(int hareketId)
{
    if (hareketId <= 0)
        return false;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Confirmation, kPerkSatisEvetHayir)))
        return false;
    return fnk_TekIslemde(
        [hareketId] {
            // Needed for the totals once the line is marked: 0 rows marked means there is nothing
            // to recompute.
            const int satisId = kalemSatisi(hareketId);
            // The kind and FATURAID conditions keep a payment or another document's row from being
            // marked through this function. Any count but 1 returns false, which undoes the
            // marking.
            if (fnk_HareketSilindiIsaretle(
                    u"CARIHAREKETID=? AND HAREKETTURKODU=7 AND FATURAID<>0"_s, { hareketId })
                != 1)
                return false;
            toplamlariYaz(satisId);
            return true;
        },
        u"Satış hareketi silinemedi; hiçbir değişiklik yapılmadı."_s);
}

QString fnk_PerkIskontoTutari(db::RowSet& kalem, double tutar)
{
    if (!kalem.active() || kalem.isEmpty())
        return {};
    // An empty text means the discount was accepted; it is then only in the dataset, and the store
    // follows below.
    const QString ret = fnk_FaturaKalemIskontoTutari(kalem, tutar);
    if (!ret.isEmpty()) {
        // A refused discount may have left the row half edited; cancelling brings back its stored
        // values. cancel() is called only when an edit is really pending.
        if (yaziliyorPerkSatis(kalem))
            kalem.cancel();
        return ret;
    }
    // Taken before the store, so the totals are written for this line's sale wherever the dataset
    // stands afterwards.
    const int satisId = kalem.fieldByName(u"FATURAID"_s)->asInteger();
    // Line and totals go into one transaction, so the sale cannot show a discount its totals do
    // not include.
    if (!fnk_BelgeKalemKaydet(kalem, [satisId](int) { toplamlariYaz(satisId); }))
        return u"İskonto kaydedilemedi; hiçbir değişiklik yapılmadı."_s;
    return {};
}

// ---- totals

bool fnk_PerkToplamlariYenile(const db::RowSet& baslik, TFaturaToplamlari* toplamlar)
{
    const int id = fnk_PerkSatisId(baslik);
    TFaturaToplamlari t;
    bool tamam = true;
    // With no stored sale or no cashier there is nothing to compute: the result is true and the
    // totals are the default ones.
    if (id > 0 && baslik.fieldByName(u"CARIID"_s)->asInteger() > 0) {
        const TBelgeBaslikDegerleri d = baslikDegerleriPerkSatis(baslik);
        tamam = fnk_TekIslemde([&] {
            // The lines first take over the header's date, warehouse and account, and the totals
            // are then computed from them; the other way round they would describe the old lines.
            if (!fnk_SatirlarBasligaUysun(TBelgeTuru::Perakende, id, d))
                return false;
            t = toplamlariYaz(id);
            return true;
        });
    }
    // After a failure the caller gets default totals and not figures that were rolled back, so the
    // bool has to be read to tell that from an empty sale.
    if (toplamlar)
        *toplamlar = tamam ? t : TFaturaToplamlari {};
    return tamam;
}

double fnk_PerkKalanTutar(const TFaturaToplamlari& t)
{
    // Works on totals already read and touches no table, unlike the overload taking a sale id.
    // Both amounts are rounded and so is their difference, because 10.10 - 10.00 in doubles is not
    // exactly 0.10.
    return fnk_Kurus(fnk_Kurus(t.calc_TopFiyat_KDVDahil) - fnk_Kurus(t.calc_OdenenTutar));
}

QString fnk_PerkFazlaOdemeMetni(const TFaturaToplamlari& t)
{
    // The paid amount comes first and the net second; swapped, a sale still owing money would be
    // reported as overpaid.
    const double fazla = fnk_FazlaOdemeTutari(t.calc_OdenenTutar, t.calc_TopFiyat_KDVDahil);
    if (fazla <= 0)
        return {};
    return fnk_FazlaOdemeMetni(t.calc_OdenenTutar, t.calc_TopFiyat_KDVDahil) + u": "_s + fnk_TutarFormat(fazla);
}

QString fnk_PerkDuzeltmeUyarisi(const TFaturaToplamlari& t)
{
    // No excess, no warning: callers can show whatever comes back when it is not empty.
    const QString fazla = fnk_PerkFazlaOdemeMetni(t);
    if (fazla.isEmpty())
        return {};
    return u"Satışın ödenen tutarı net tutarını aşıyor.\r"_s + fazla;
}

bool fnk_PerkYeniSatisOnayi(const TFaturaToplamlari& t)
{
    // Settled and overpaid sales both pass without a question: a net of 50 with 50 or 60 paid
    // returns true, with 49.99 paid the cashier is asked.
    if (!(fnk_PerkKalanTutar(t) > 0))
        return true;
    return onayVerildi(
        Dialogs::fnk_MesajKutusu(u"SATIŞ İÇİN ÖDEME KAYDEDİLMEDİ!\rYİNE DE DEVAM ETMEK İSTİYORMUSUNUZ? "_s,
            DlgType::Confirmation, kPerkSatisEvetHayir));
}

// ---- turning the sale into an invoice

bool fnk_PerkCariyeAktarSor()
{
    // Only an explicit yes goes on, so closing the window leaves the sale as it is.
    return Dialogs::fnk_MesajKutusu(u"Perakende Satış işlemini Cariye Aktararak Faturaya dönüştüreceksiniz\r"
                                    "İşleme Devam Etmek İstiyor musunuz?"_s,
               DlgType::Confirmation, kPerkSatisEvetHayir)
        == Dialogs::mrYes;
}

bool fnk_PerkCariKartaAktar(db::Dataset& baslik, int cariId)
{
    // Taken before the header is changed, as it is also what the dataset is reopened with after a
    // failure.
    const int id = fnk_PerkSatisId(baslik);
    if (id <= 0 || cariId <= 0)
        return false;
    const bool tamam = fnk_TekIslemde(
        [&] {
            // Copies the customer into the pending header first; the payments further down take
            // their title from this field.
            if (!fnk_CariBasligaKopyala(baslik, cariId, true))
                return false;
            ataPerkSatis(baslik, u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme);
            // The receipt's number comes from the receipts' counter: kept, it would repeat a number
            // of the invoice series beside it.
            const QString fisNo = baslik.fieldByName(u"EVRAKNO"_s)->asString();
            // The old number is held in fisNo before it is overwritten, because the payments'
            // generated text can only be recognised by it.
            const QString faturaNo = fnk_FaturaNoAl(baslik.fieldByName(u"ISLEMKODU"_s)->asInteger());
            ataPerkSatis(baslik, u"EVRAKNO"_s, faturaNo);
            if (!baslik.post())
                return false;
            // From here on the rows are changed directly in the table: the lines go from retail
            // kind 7 to invoice kind 3. Should any step throw, the header already posted is rolled
            // back with them.
            db::Connection& c = baglantiPerkSatis();
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + hareketTablosuPerkSatis()
                       + u" SET HAREKETTURKODU=3 WHERE FATURAID<>0 AND FATURAID=? AND +HAREKETTURKODU=7 "
                         "AND SILINDI<>True"_s),
                { id });
            // The payments taken at the counter belong to the sale: they leave the cashier's card
            // with it, or the customer owes the whole net while the cashier keeps a stray credit.
            // Their generated text names the invoice now (the receipt's number is stored nowhere
            // any more); a text the user typed stays.
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + hareketTablosuPerkSatis()
                       + u" SET CARIID=?, UNVAN=?, ACIKLAMA=CASE WHEN ACIKLAMA=? THEN ? ELSE ACIKLAMA END "
                         "WHERE BAGLI_ODENENFATURAID<>0 AND BAGLI_ODENENFATURAID=?"_s),
                { cariId, baslik.fieldByName(u"UNVAN"_s)->asString(), fisNo + kPerakendeOdemesiEki,
                    faturaNo + kFaturaOdemesiEki, id });
            // Totals, the lines in step with the new account, the posting row of the net amount.
            fnk_FaturaHesapZinciriniYaz(id);
            return true;
        },
        u"Satış faturaya dönüştürülemedi; hiçbir değişiklik yapılmadı."_s);
    // The rollback does not reach the dataset, which still shows the customer and the invoice
    // number; reopening brings back the stored receipt.
    if (!tamam)
        fnk_FaturaBaslikAcildi(baslik, id);
    return tamam;
}

// ---- previous sales and payments

void fnk_PerkOncekiSatislarAc(db::Dataset& liste, int kasiyerId)
{
    // Limited to the cashier's own live sales, the same ones fnk_PerkSatisAc lets that cashier
    // open. The time orders sales of one day.
    TFonkDB::fnk_rsDataSQL(liste,
        u"SELECT tblMAIN.FATURAID, tblMAIN.EVRAKNO, tblMAIN.TARIH, tblMAIN.SAAT, tblMAIN.CALC_NETTUTAR, "
        "tblMAIN.CALC_ODENENTUTAR, tblMAIN.PARABIRIMID FROM "_s
            + baslikTablosuPerkSatis()
            + u" tblMAIN WHERE tblMAIN.FATURAID>0 AND tblMAIN.SILINDI<>True AND tblMAIN.HAREKETTURKODU=6 "
              "AND tblMAIN.CARIID=? ORDER BY tblMAIN.TARIH DESC, tblMAIN.SAAT DESC"_s,
        { kasiyerId });
}

bool fnk_PerkSatisDuzeltSor(const QString& evrakNo)
{
    return onayVerildi(Dialogs::fnk_MesajKutusu(
        evrakNo + u" Nolu Satışı Düzeltmek İstediğinize Emin misiniz?"_s, DlgType::Confirmation, kPerkSatisEvetHayir));
}

void fnk_PerkOdemeleriAc(db::Dataset& liste, int satisId)
{
    // The <>0 test has the same purpose as in the line list: rows tied to no sale carry 0 and
    // would otherwise all appear for a sale without an id. The row id gives the order of entry.
    TFonkDB::fnk_rsDataSQL(liste,
        u"SELECT tblMAIN.* FROM "_s + hareketTablosuPerkSatis()
            + u" tblMAIN WHERE tblMAIN.BAGLI_ODENENFATURAID<>0 AND tblMAIN.BAGLI_ODENENFATURAID=? "
              "AND tblMAIN.SILINDI<>True ORDER BY tblMAIN.CARIHAREKETID"_s,
        { satisId });
}

bool fnk_PerkOdemeSil(int hareketId)
{
    if (hareketId <= 0)
        return false;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"ÖDEME KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Confirmation, kPerkSatisEvetHayir)))
        return false;
    return fnk_TekIslemde(
        [hareketId] {
            // Tells whose totals must follow. On a sale of 50 paid in full, deleting the payment
            // and rewriting the totals makes 50 due again.
            const int satisId = odenenSatis(hareketId);
            // The condition is the bare row id, so the caller has to pass the id of a payment row,
            // as listed by fnk_PerkOdemeleriAc.
            if (fnk_HareketSilindiIsaretle(u"CARIHAREKETID=?"_s, { hareketId }) != 1)
                return false;
            toplamlariYaz(satisId);
            return true;
        },
        u"Ödeme silinemedi; hiçbir değişiklik yapılmadı."_s);
}

// ---- favourite tiles

QString fnk_PerkFavoriSorgusu()
{
    // The limit is a program constant and nothing typed enters the text, so the statement needs no
    // parameters. A card without a barcode gets no tile even when marked as a favourite.
    return u"SELECT TOP "_s + QString::number(kPerkFavoriSiniri) + u" * FROM "_s + AktifTabloOnEki
        + u"StokKart WHERE SILINDI<>True AND Barkod<>'' AND StokTurKodu=0 AND HIZLISATIS_FAVORIYAP=True"_s;
}

QString fnk_PerkFavoriMetni(const QString& stokAdi, double fiyat)
{
    // The name is cut to 27 characters before it is escaped: cutting afterwards could split an
    // entity such as &amp; and show broken text. Escaping keeps a "<" in a name from being read as
    // markup.
    return u"<b><span style=\"font-size:9pt\">"_s + stokAdi.left(27).toHtmlEscaped()
        + u"</span></b><p align=\"right\"><b><span style=\"font-size:17pt\">"_s
        + formatFloat(u"###,###,##0.00"_s, fiyat) + u"</span></b></p>"_s;
}

// ---- the printed receipt

TBelgeRaporTanimi fnk_PerkRaporTanimi()
{
    TBelgeRaporTanimi t;
    // Asks for kind 6, so once fnk_PerkCariKartaAktar has turned the sale into an invoice this
    // receipt no longer finds its header.
    t.baslikSorgusu = u"SELECT * FROM "_s + baslikTablosuPerkSatis()
        + u" WHERE FATURAID<>0 AND FATURAID=? AND SILINDI=False AND HAREKETTURKODU=6"_s;
    // The receipt loads its lines through the same function as the screen, so both show the same
    // rows in the same order.
    t.kalemleriAc = fnk_PerkKalemleriAc;
    t.satirKosulu = fnk_FaturaSatirKosulu();
    t.toplamlar = fnk_BelgeToplamlariOku;
    t.cariBakiyesi = false;
    t.irsaliyeler = false;
    t.veriOnEki = u"perk"_s;
    t.baslikAdi = u"persBaslik"_s;
    t.turAdi = [](const db::RowSet&) { return u"Satış Fişi"_s; };
    return t;
}

QStringList fnk_PerkYazdirMenusu()
{
    // The number of entries also bounds the indexes fnk_PerkSablonu accepts: a new entry here
    // needs a template file with the next number.
    return { u"1. Satış Fişi"_s, u"2. Satış Fişi"_s, u"3. Satış Fişi"_s };
}

QString fnk_PerkSablonu(int menuSirasi)
{
    if (menuSirasi < 0 || menuSirasi >= fnk_PerkYazdirMenusu().size())
        return {};
    // Menu positions start at 0 and file names at 1, so position 0 gives
    // "perksatis/ana-satis-fisi1.fr3" and position 2 the file ending in 3.
    return u"perksatis/ana-satis-fisi"_s + QString::number(menuSirasi + 1) + u".fr3"_s;
}

void fnk_PerkYazdir(int satisId, int menuSirasi)
{
    const QString sablon = fnk_PerkSablonu(menuSirasi);
    // A position outside the menu prints nothing, and is caught before any of the sale's data is
    // loaded.
    if (sablon.isEmpty())
        return;
    fnk_BelgeYazdir(TFaturaRaporVerileri(satisId, fnk_PerkRaporTanimi()), sablon);
}
