// Warehouse transfer slips: see DepoTransferKurallari.h.
#include "stok/depo/DepoTransferKurallari.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/StokBul.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "stok/StokBakiye.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/StokKartKurallari.h"

#include <QHash>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;

namespace {

// Prepares and posts transfers between warehouses, then lists, edits and deletes the posted slips.
// Lines gather in a memory table; fnk_DepoTransferBaslat checks them and writes everything in one
// transaction. The DepoTransfer table holds two kinds of row: a slip has BAGLI_TRANSFERID 0, a
// line has its slip's id there. Each line also gets two journal rows, out of the source and into
// the target, which carry both ids; listing and deleting find them by these.
const QString kSayac = u"DepoTransferFisNo"_s;
// Shown when a write failed without a refusal text. Its second sentence holds because the writes
// run inside fnk_TekIslemde and are undone together.
const QString kYazilamadi = u"Transfer kaydedilemedi. Hiçbir kayıt değiştirilmedi."_s;

QString tabloDepoTransfer()
{
    // The name is put together on each call, so the prefix is the one in force then and not the
    // one at program start.
    return AktifTabloOnEki + u"DepoTransfer"_s;
}

db::Connection& baglanti()
{
    return frmData().fnk_AnaBaglanti();
}

// One line of the table being prepared, as the posting reads it.
struct TKalem {
    int stokId = 0;
    QString stokAdi, stokBirim, stokBirimKodu, paraBirimi;
    double miktar = 0, bFiyat = 0;
};

// Copies the lines into plain values, so the check and the writes work on the same data and do not
// move the table's cursor. A closed table gives an empty list.
QList<TKalem> kalemleriOku(const db::MemDataset& m)
{
    QList<TKalem> out;
    const auto d = [&m](int row, const QString& ad) { return m.valueAt(row, m.fieldIndex(ad)); };
    // The values are given by position and must follow the order of TKalem's fields; two texts
    // swapped here would still compile.
    for (int row = 0; m.active() && row < m.recordCount(); ++row)
        out.push_back({ d(row, u"StokID"_s).toInt(), d(row, u"StokAdi"_s).toString(), d(row, u"StokBirim"_s).toString(),
            d(row, u"StokBirimKodu"_s).toString(), d(row, u"ParaBirimID"_s).toString(), d(row, u"Miktar"_s).toDouble(),
            d(row, u"BFiyat"_s).toDouble() });
    return out;
}

// The check pass: the first line refused, with its message; empty when every line passes.
// The source's stock is measured against the slip's sum of each card: two lines of one card take
// from the same units. With "no negative stock" on, "yinedeAktar" does not let the source go
// below 0.
QString kalemKontrolu(const TTransferFisi& fis, const QList<TKalem>& kalemler, bool yinedeAktar)
{
    // Runs even when yinedeAktar is set. A quantity of 0.5 is refused, while 1 and 1.5 pass.
    for (const TKalem& k : kalemler)
        if (k.miktar < 1)
            return u"Aktarılacak Miktar Birden az olamaz. Lütfen Miktarı düzeltin."_s;
    // yinedeAktar skips the stock check only while the setting against negative stock is off; with
    // the setting on, the balance is still compared.
    if (yinedeAktar && !Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme)
        return {};
    // The list keeps the cards in the order of their lines, which QHash does not, and leads to one
    // balance query per card rather than per line.
    QList<int> kartlar;
    QHash<int, double> toplam;
    for (const TKalem& k : kalemler) {
        if (!toplam.contains(k.stokId))
            kartlar.append(k.stokId);
        // Two lines of one card with 6 and 5 add up to 11. Against a stock of 10 each would pass
        // alone, but the sum is refused.
        toplam[k.stokId] += k.miktar;
    }
    for (int stokId : kartlar)
        if (toplam.value(stokId) > fnk_DepoStokDurumu(fis.kaynakDepoId, stokId).topKalan)
            return u"Aktarılacak Miktar Depoda Bulunan Miktardan Yüksek. Lütfen Miktarı düzeltin."_s;
    return {};
}

struct TDevirHesabi {
    int cariId = 0;
    QString unvan;
};

// Finds the account written on the journal rows. Without one the id stays 0 and the name empty; if
// only the name cannot be read, the id is still used.
TDevirHesabi devirHesabi()
{
    TDevirHesabi h;
    h.cariId = fnk_DevirCariHesabi(false);
    if (h.cariId == 0)
        return h;
    const SqlSonuc s
        = TFonkDB::fnk_ExecSQLf(u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { h.cariId });
    if (s.ok && !s.isEmpty())
        h.unvan = s.value(0, u"UNVAN"_s).toString();
    return h;
}

// Writes the slip; throws or returns false on a failed write (the caller rolls back).
int fisiYaz(db::Connection& c, const TTransferFisi& fis, const QList<TKalem>& kalemler)
{
    // The date is stored at midnight; the time of day goes into SAAT.
    const QVariant tarih = QDateTime(fis.tarih, QTime(0, 0));
    // The literal 0 in BAGLI_TRANSFERID is what makes this row a slip. The item columns are left
    // out, as they belong to the lines.
    c.exec(u"INSERT INTO "_s + tabloDepoTransfer()
            + u" (BAGLI_TRANSFERID, FISNO, TARIH, SAAT, ACIKLAMA, DEPOID_KAYNAK, DEPOID_HEDEF, DEPOADI_KAYNAK, "
              "DEPOADI_HEDEF, AKTARMAYAPILDI, SILINDI) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { fis.fisNo, tarih, fis.saat, fis.aciklama, fis.kaynakDepoId, fis.hedefDepoId, fis.kaynakDepoAdi,
            fis.hedefDepoAdi, true, false });
    // Has to be read before another insert on this connection replaces it. The lines and the
    // journal rows refer to the slip by this id; without one nothing more is written and 0 tells
    // the caller to roll back.
    const int fisId = int(c.lastInsertId());
    if (fisId <= 0)
        return 0;

    const TDevirHesabi devir = devirHesabi();
    // Both journal rows of a line get this text, so the in row names the target warehouse too.
    const QString aciklama = fis.hedefDepoAdi + u" İsimli Depoya Gönderildi"_s;
    const QString satirEkle = u"INSERT INTO "_s + tabloDepoTransfer()
        + u" (BAGLI_TRANSFERID, FISNO, TARIH, SAAT, ACIKLAMA, DEPOID_KAYNAK, DEPOID_HEDEF, DEPOADI_KAYNAK, "
          "DEPOADI_HEDEF, PARABIRIMID, STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU, MIKTAR, BFIYAT, AKTARMAYAPILDI, "
          "SILINDI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // The fixed values are the same for both sides: kind 1, a second unit with factor 1, which is
    // why MIKTAR2 and BFIYAT2 repeat the first pair, and a tax rate of 0. The values bound below
    // must keep the order of the question marks.
    const QString hareketEkle = u"INSERT INTO "_s + AktifTabloOnEki
        + u"CARIHAREKET (HAREKETTURKODU, ISLEMKODU, DEPOID, DEPOTRANSFERISLEMI, DEPOTRANSFERID, DEPOTRANSFERFISID, "
          "EVRAKNO, TARIH, CARIID, UNVAN, STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU, MIKTAR, MIKTAR2, BFIYAT, "
          "BFIYAT2, PARABIRIMID, STOKBIRIM2_KATSAYIISLEMKODU, STOKBIRIM2_KATSAYI, KDVDAHIL, KDVORAN, ACIKLAMA) "
          "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', 1, ?, 0, ?)"_s;
    for (const TKalem& k : kalemler) {
        c.exec(satirEkle,
            { fisId, fis.fisNo, tarih, QDateTime::currentDateTime(), fis.aciklama, fis.kaynakDepoId, fis.hedefDepoId,
                fis.kaynakDepoAdi, fis.hedefDepoAdi, k.paraBirimi, k.stokId, k.stokAdi, k.stokBirim, k.stokBirimKodu,
                k.miktar, k.bFiyat, true, false });
        // Taken before the journal inserts, which change the last id. Both journal rows of the
        // line store it as DEPOTRANSFERID.
        const int kalemId = int(c.lastInsertId());
        // The out row, then the in row.
        for (const auto& [islemKodu, depoId] :
            { std::pair { 0, fis.kaynakDepoId }, std::pair { 1, fis.hedefDepoId } }) {
            // For 5 units from warehouse 1 to 2 this writes ISLEMKODU 0 with DEPOID 1, then
            // ISLEMKODU 1 with DEPOID 2. MIKTAR is 5 in both; the side, not the sign, gives the
            // direction.
            c.exec(hareketEkle,
                { islemKodu, depoId, true, kalemId, fisId, fis.fisNo, tarih, devir.cariId, devir.unvan, k.stokId,
                    k.stokAdi, k.stokBirim, k.stokBirimKodu, k.miktar, k.miktar, k.bFiyat, k.bFiyat, k.paraBirimi, true,
                    aciklama });
            // Runs for each journal row just inserted, while its id is still the last one. A
            // result other than 0 gives up the whole slip, the rows already written included.
            if (fonkKontrol().fnk_StokHarGuncelle(int(c.lastInsertId())) != 0)
                return 0;
        }
    }
    return fisId;
}

// A posted slip's lines and journal rows keep its warehouses, number and date: every post of a
// row puts back what it had when its edit began, but its description, and runs in one transaction.
void aciklamaKorumasiKur(db::Dataset& fisler)
{
    // fnk_TransferFisleriAc comes here on every listing; the property keeps the handler from being
    // connected again each time.
    if (fisler.property("aciklamaKorumasi").toBool())
        return;
    fisler.setProperty("aciklamaKorumasi", true);
    // Shared by the two lambdas below, which both live on after this function has returned.
    auto once = std::make_shared<std::vector<QVariant>>();
    QObject::connect(&fisler, &db::RowSet::stateChanged, &fisler, [&fisler, once](db::RowSet::State durum) {
        // Emptied on each change of state, so the values of one row's edit can never be put back
        // into another row.
        once->clear();
        if (durum == db::RowSet::State::Edit)
            for (int i = 0; i < fisler.fieldCount(); ++i)
                once->push_back(fisler.field(i)->value());
    });
    fisler.postScope = [once](db::RowSet& r, const std::function<bool()>& post) {
        // Outside an edit nothing is put back. A new row has no values from before, so it is
        // posted as entered.
        for (int i = 0; r.state() == db::RowSet::State::Edit && i < int(once->size()); ++i) {
            db::Field* f = r.field(i);
            // If FISNO was changed from "12" to "15", "12" is posted, while a new ACIKLAMA stays.
            // Calculated fields are passed over, and fields with unchanged values are not set
            // again.
            if (f->kind() == db::FieldKind::Data && f->fieldName().toUpper() != u"ACIKLAMA"_s
                && f->value() != (*once)[size_t(i)])
                f->setValue((*once)[size_t(i)]);
        }
        return fnk_TekIslemde(post);
    };
}

} // namespace

// ---- the slip being prepared

QList<TDepoBilgisi> fnk_TransferDepolari()
{
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"Select DEPOID, DEPOADI From "_s + AktifTabloOnEki + u"DEPOTANIM"_s);
    QList<TDepoBilgisi> out;
    // A failed query gives an empty list, the same as a company without warehouses.
    for (std::size_t i = 0; s.ok && i < s.rows.size(); ++i)
        out.push_back({ s.value(int(i), u"DEPOID"_s).toInt(), s.value(int(i), u"DEPOADI"_s).toString() });
    return out;
}

TTransferFisi fnk_YeniTransferFisi(const QList<TDepoBilgisi>& depolar)
{
    TTransferFisi f;
    f.tarih = QDate::currentDate();
    f.saat = QDateTime::currentDateTime();
    // value(0) returns a default entry for an empty list, where an index would go out of range.
    const TDepoBilgisi ilk = depolar.value(0);
    // Source and target start out the same, so fnk_TransferOnKontrol refuses the slip until one of
    // them is changed.
    f.kaynakDepoId = f.hedefDepoId = ilk.depoId;
    f.kaynakDepoAdi = f.hedefDepoAdi = ilk.depoAdi;
    return f;
}

void fnk_TransferFisNoVer(TTransferFisi& fis)
{
    // A number already typed in is kept; blanks alone count as no number.
    if (fis.fisNo.trimmed().isEmpty())
        fis.fisNo = TFonk::fnk_OtoKodVer(kSayac, true);
}

void fnk_TransferKalemAlanlariKur(db::MemDataset& m)
{
    using T = db::FieldType;
    m.close();
    // The fields are declared on the first call only. Later calls just close the table and create
    // it again for the next slip.
    if (!m.findField(u"TransferID"_s)) {
        m.addField(u"TransferID"_s, T::AutoInc);
        alanEkle(m, u"KaynakDepoID"_s, T::Integer);
        alanEkle(m, u"HedefDepoID"_s, T::Integer);
        alanEkle(m, u"StokID"_s, T::Integer);
        alanEkle(m, u"StokAdi"_s, T::String, 225);
        alanEkle(m, u"StokKoduTXT"_s, T::String, 100);
        alanEkle(m, u"Barkod"_s, T::String, 100);
        alanEkle(m, u"StokBirim"_s, T::String, 50);
        alanEkle(m, u"StokBirimKodu"_s, T::String, 50);
        alanEkle(m, u"Miktar"_s, T::Float);
        alanEkle(m, u"BFiyat"_s, T::Float);
        alanEkle(m, u"ParaBirimID"_s, T::String, 20);
        alanEkle(m, u"Pasif"_s, T::Boolean);
        alanEkle(m, u"DepoAdi"_s, T::String, 100);
        alanEkle(m, u"TransferFisNo"_s, T::String, 100);
        alanEkle(m, u"TopFiyat"_s, T::Float, 0, 0, db::FieldKind::Calculated);
        // 3 units at 12.5 show 37.5. The total is for display: kalemleriOku does not read it and
        // it is not posted.
        m.onCalcFields = [](db::RowSet& r) {
            r.fieldByName(u"TopFiyat"_s)
                ->setValue(r.fieldByName(u"Miktar"_s)->asFloat() * r.fieldByName(u"BFiyat"_s)->asFloat());
        };
    }
    m.createDataSet();
}

void fnk_TransferKalemEkle(db::MemDataset& m, const TTransferFisi& fis, const tfStokInfo& kart)
{
    // Settles a line still being edited before the new one is appended.
    m.checkBrowseMode();
    m.append();
    // The quantity starts at 1, the least that kalemKontrolu accepts, with the card's first sale
    // price in the program's currency. The warehouse ids are those at the time of adding; posting
    // takes the warehouses from the slip, so changing them later does not require touching the
    // lines.
    const auto set = [&m](const QString& ad, const QVariant& v) { m.fieldByName(ad)->setValue(v); };
    set(u"KaynakDepoID"_s, fis.kaynakDepoId);
    set(u"HedefDepoID"_s, fis.hedefDepoId);
    set(u"StokID"_s, kart.st_StokID);
    set(u"StokKoduTXT"_s, kart.st_StokKodu);
    set(u"Barkod"_s, kart.st_Barkod);
    set(u"StokAdi"_s, kart.st_StokAdi);
    set(u"StokBirim"_s, kart.st_StokBirim);
    set(u"StokBirimKodu"_s, kart.st_StokBirimKodu);
    set(u"Miktar"_s, 1.0);
    set(u"BFiyat"_s, kart.st_SatisFiyat1);
    set(u"ParaBirimID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
    m.post();
}

QString fnk_TransferBarkodEkle(db::MemDataset& m, const TTransferFisi& fis, const QString& barkod)
{
    if (barkod.isEmpty())
        return {};
    const TStokArama a = fnk_StokKartAra(baglanti(), AktifTabloOnEki, TAramaTuru::ftString, u"BARKOD"_s, barkod);
    // A failed search returns no text either, so an empty result does not prove that a line was
    // added.
    if (a.sonuc == TStokArama::Sonuc::Hata)
        return {};
    if (a.sonuc != TStokArama::Sonuc::Bulundu)
        return barkod + u" Barkodlu Stok Bulunamadı"_s;
    // Only the members that fnk_TransferKalemEkle reads are filled. Scanning the same barcode
    // twice makes two lines, which the stock check adds together.
    tfStokInfo k;
    k.st_StokID = a.kart.STOKID;
    k.st_StokKodu = a.kart.STOKKODUTXT;
    k.st_Barkod = a.kart.BARKOD;
    k.st_StokAdi = a.kart.STOKADI;
    k.st_StokBirim = a.kart.STOKBIRIM;
    k.st_StokBirimKodu = a.kart.STOKBIRIMKODU;
    k.st_SatisFiyat1 = a.kart.SATISFIYAT1;
    fnk_TransferKalemEkle(m, fis, k);
    return {};
}

// ---- the source stock

TDepoStokDurumu fnk_DepoStokDurumu(int depoId, int stokId)
{
    TDepoStokDurumu d;
    // Ids below 1 cannot name a warehouse or a card, so no query is made.
    if (depoId < 1 || stokId < 1)
        return d;
    // The warehouse condition is appended after the shared statement, so the card's id is bound
    // first and the warehouse second.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar::Depo) + u"AND DEPOID=? "_s, { stokId, depoId });
    if (!s.ok || s.isEmpty())
        return d;
    d.topGiren = s.value(0, u"HSB_GirStokMik"_s).toDouble();
    d.topCikan = s.value(0, u"HSB_CikStokMik"_s).toDouble();
    d.topKalan = fnk_KalanStokMiktari(d.topGiren, d.topCikan);
    return d;
}

// ---- posting

QString fnk_TransferOnKontrol(const TTransferFisi& fis, const db::MemDataset& kalemler)
{
    if (fis.hedefDepoId == fis.kaynakDepoId)
        return u"Kaynak ve Hedef Depo Aynı OLAMAZ."_s;
    // The card is read at the table's cursor, so this looks at the current line and not at the
    // whole list. The emptiness tests come first because a field needs a row to read from.
    if (!kalemler.active() || kalemler.isEmpty() || kalemler.fieldByName(u"StokID"_s)->asInteger() < 1)
        return u"Aktarılacak Stok Bulunamadı. Lütfen Stok Seçin"_s;
    return {};
}

int fnk_DepoTransferBaslat(TTransferFisi& fis, db::MemDataset& kalemler, bool yinedeAktar)
{
    // A quantity still being typed has to be settled first, or the lines read below would miss it.
    kalemler.checkBrowseMode();
    if (const QString engel = fnk_TransferOnKontrol(fis, kalemler); !engel.isEmpty()) {
        Dialogs::message(engel);
        return 0;
    }
    if (Dialogs::fnk_MesajKutusu(
            u"Depo Stok Transferi Gerçeleşecek. İŞLEM GERİ ALINAMAZ? \rDevam Etmek İstiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return 0;

    const QList<TKalem> satirlar = kalemleriOku(kalemler);
    // The number is given to a copy. When the transaction fails, the caller's slip is unchanged
    // and a blank number is drawn afresh on the next try.
    TTransferFisi yazilan = fis;
    QString red;
    int fisId = 0;
    // The check reads the balances inside the write transaction: nobody moves the same units
    // between the check and the writes.
    const bool tamam = fnk_TekIslemde([&] {
        // The text is kept outside the lambda: after a rollback it tells a refused line from a
        // failed write.
        red = kalemKontrolu(fis, satirlar, yinedeAktar);
        if (!red.isEmpty())
            return false;
        // Comes after the check, so a refused transfer does not ask for a number.
        fnk_TransferFisNoVer(yazilan);
        fisId = fisiYaz(baglanti(), yazilan, satirlar);
        return fisId > 0;
    });
    if (!tamam) {
        Dialogs::message(red.isEmpty() ? kYazilamadi : red);
        return 0;
    }
    // The number reaches the caller only once the rows that carry it are committed.
    fis.fisNo = yazilan.fisNo;
    Dialogs::message(u"DEPOLAR ARASI TRANSFER İŞLEMİ TAMAMLANDI"_s);
    return fisId;
}

// ---- the slip list

void fnk_TransferFisAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // Called before each opening, so it does nothing once the fields exist. Slips and lines come
    // from the same table and share this one set.
    if (r.findField(u"TRANSFERID"_s))
        return;
    r.addField(u"TRANSFERID"_s, T::AutoInc);
    alanlar(r, T::Integer, 0, { u"BAGLI_TRANSFERID", u"DEPOID_KAYNAK", u"DEPOID_HEDEF", u"STOKID", u"SILINDI_USERID" });
    alanlar(r, T::String, 100, { u"FISNO", u"DEPOADI_KAYNAK", u"DEPOADI_HEDEF" });
    alanlar(r, T::String, 250, { u"ACIKLAMA", u"STOKADI" });
    alanlar(r, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU" });
    alanlar(r, T::String, 20, { u"PARABIRIMID" });
    alanlar(r, T::Float, 0, { u"MIKTAR", u"BFIYAT" });
    alanlar(r, T::Boolean, 0, { u"AKTARMAYAPILDI", u"SILINDI" });
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SAAT", u"SILINDI_TARIHSAAT" });
}

TSorgu fnk_TransferFisSorgusu(const TTarihAraligi& aralik)
{
    TSorgu q;
    // Only rows that are slips themselves are listed; their lines carry the slip's id in
    // BAGLI_TRANSFERID and are read by fnk_TransferKalemleriAc.
    q.sql = u"SELECT * FROM "_s + tabloDepoTransfer() + veriseti::kCrLf
        + u"WHERE BAGLI_TRANSFERID=0 and SILINDI=#False "_s;
    if (aralik.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"TARIH"_s, aralik.basla, aralik.bitis) + u' ';
    return q;
}

bool fnk_TransferFisleriAc(db::Dataset& fisler, const TTarihAraligi& aralik)
{
    fnk_TransferFisAlanlariKur(fisler);
    // Set up before the rows are opened, so the first edit of the list is already covered.
    aciklamaKorumasiKur(fisler);
    return veriseti::ac(fisler, fnk_TransferFisSorgusu(aralik));
}

bool fnk_TransferKalemleriAc(db::Dataset& kalemler, int fisId)
{
    fnk_TransferFisAlanlariKur(kalemler);
    // With no current slip the lines are cleared by closing, and this counts as success.
    if (fisId <= 0) {
        kalemler.close();
        return true;
    }
    return veriseti::ac(kalemler,
        { u"SELECT * FROM "_s + tabloDepoTransfer() + veriseti::kCrLf
                + u"WHERE BAGLI_TRANSFERID=? and SILINDI=#False "_s,
            { fisId } });
}

bool fnk_TransferHareketleriAc(db::Dataset& hareketler, int fisId, int kalemId)
{
    if (fisId <= 0) {
        hareketler.close();
        return true;
    }
    QString kosul = u"Where tblMAIN.SILINDI=#False AND tblMAIN.DepoTransferFISID=? "_s;
    QVariantList params { fisId };
    // Without a line id the whole slip is shown: three lines give six journal rows, fewer if a
    // side was deleted on its own. With one, only that line's rows remain.
    if (kalemId > 0) {
        kosul += u"AND tblMAIN.DepoTransferID=? "_s;
        params << kalemId;
    }
    return fnk_StokHareketAc(hareketler, kosul, params, 0, true);
}

bool fnk_TransferFisKaydet(db::Dataset& fisler)
{
    // False also means that there was nothing to save, so it is not by itself a sign of failure. A
    // post goes through the guard set by aciklamaKorumasiKur.
    if (!fisler.active() || fisler.state() != db::RowSet::State::Edit || !fisler.modified())
        return false;
    return fisler.post();
}

bool fnk_TransferFisSil(int fisId)
{
    if (fisId <= 0) {
        Dialogs::message(u"Silinecek Fiş Bulunamadı!"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u"Transfer Fişini Silmek İstiyor musunuz?\rDİKKAT : Fişte Kullanılan Transfer "
                                 "Hareketleri Silinir. Stok Miktarları değişebilir\rDİKKAT : İşlem Geri Alınamaz"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The three updates share these values: time and user fill the SET part, and the id comes last
    // because WHERE follows it.
    const QVariantList isaret { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
        fisId };
    const QString set = u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    return fnk_TekIslemde(
        [&] {
            // For slip 40 this marks the journal rows of slip 40, then the slip itself, then its
            // lines. The first failure skips the rest and returns false, so the transaction leaves
            // no slip half deleted. The rows stay in their tables and drop out of the lists
            // through SILINDI.
            return TFonkDB::fnk_ExecSQLf(
                       u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET"_s + set + u"WHERE DepoTransferFISID=?"_s, isaret)
                       .ok
                && TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + tabloDepoTransfer() + set + u"WHERE TRANSFERID=?"_s, isaret).ok
                && TFonkDB::fnk_ExecSQLf(
                    u"UPDATE "_s + tabloDepoTransfer() + set + u"WHERE BAGLI_TRANSFERID=?"_s, isaret)
                       .ok;
        },
        u"Transfer fişi silinemedi. Hiçbir kayıt değiştirilmedi."_s);
}
