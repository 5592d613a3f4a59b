// The production run rules: see UretimKurallari.h.
#include "stok/uretim/UretimKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"
#include "stok/depo/DepoKurallari.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <vector>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;
using veriseti::kCrLf;

namespace {

// Both the "Oto.Kod Ver" button and a save draw from this counter through fnk_UretimNoVer, so the
// two ways of numbering a run cannot hand out from different series.
const QString kEvrakSayaci = u"UretimEvrakNo"_s;

// The prefix is read on each call and not kept, so the name follows AktifTabloOnEki as it stands
// when the statement is built.
QString tabloUretim()
{
    return AktifTabloOnEki + u"URETIMBASLIK"_s;
}

QString hareketTablosu()
{
    return AktifTabloOnEki + u"CARIHAREKET"_s;
}

void koyUretim(db::RowSet& r, const char16_t* alan, const QVariant& v)
{
    r.fieldByName(QString::fromUtf16(alan))->setValue(v);
}

QVariant degerUretim(const db::RowSet& r, const char16_t* alan)
{
    return r.fieldByName(QString::fromUtf16(alan))->value();
}

// Insert or Edit means the row holds values not yet posted. This decides whether a save has
// anything to write and whether a failed save still has its typed values.
bool yaziliyorUretim(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Insert || r.state() == db::RowSet::State::Edit;
}

db::Connection& baglantiUretim()
{
    return *frmData().Bagla_AdoMainConnect();
}

// The cards of a run's live or deleted rows, for the balance cache.
QList<int> uretimKartlari(int uretimId)
{
    QList<int> out;
    // There is no SILINDI condition here, so a card that only an earlier carrying out used is
    // found too. Without it, a component since dropped from the recipe would keep a stale cached
    // balance.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT DISTINCT STOKID FROM "_s + hareketTablosu()
            + u" WHERE URETIMBASLIKID=? AND HAREKETTURKODU=? AND STOKID>0 ORDER BY STOKID"_s,
        { uretimId, hareket::tur::Uretim });
    for (const QVariantList& satir : s.rows)
        out.append(satir.value(0).toInt());
    return out;
}

// Called only after the transaction has succeeded, so a card is not queued for rows that were
// taken back. With no hook installed nothing is queued.
void kuyrugaKoy(const QList<int>& kartlar)
{
    const auto& kuyruk = TfonkKontrol::kancalar().fnkAddStok_UpdateList;
    if (!kuyruk)
        return;
    for (int id : kartlar)
        kuyruk(id, true);
}

// A save that failed inside its transaction may have posted the row the transaction then took
// back: the run is read again and what was typed goes back into it, to be saved again.
void yazilaniGeriKoy(db::Dataset& uretim, bool yeni, int id, const std::vector<QVariant>& yazilan)
{
    // Still in Insert or Edit means the post never went through and the typed values are in the
    // row; reading again would throw them away.
    if (yaziliyorUretim(uretim))
        return;
    // A new run is opened with id 0 to get an empty query for the append below, since the key it
    // was given went away with the transaction.
    if (!fnk_UretimBul(uretim, yeni ? 0 : id))
        return;
    if (yeni)
        uretim.append();
    else if (uretim.isEmpty())
        return;
    else
        uretim.edit();
    // Only stored columns are put back, matched by position with the copy taken before the save.
    // The key is left out: a new run gets its own at the next post, and an existing one already
    // has it from the read.
    for (int i = 0; i < uretim.fieldCount() && i < int(yazilan.size()); ++i) {
        db::Field* f = uretim.field(i);
        if (f->kind() == db::FieldKind::Data && f->fieldName() != u"URETIMBASLIKID"_s)
            f->setValue(yazilan[size_t(i)]);
    }
}

// Runs `is` in one transaction with the post of the run (numbered when its number is empty);
// on failure the run is back as typed.
bool uretimleBirlikte(db::Dataset& uretim, const std::function<bool()>& is)
{
    // State, key and values are taken before the transaction because the post changes all three:
    // the state leaves Insert and a new run receives its key. The copy is also older than the
    // number given below, so a rebuilt row has an empty number again and the next save draws one.
    const bool yeni = uretim.state() == db::RowSet::State::Insert;
    const int id = degerUretim(uretim, u"URETIMBASLIKID").toInt();
    std::vector<QVariant> yazilan;
    for (int i = 0; i < uretim.fieldCount(); ++i)
        yazilan.push_back(uretim.field(i)->value());
    // The order matters: number, post, then the caller's work, because the journal rows need the
    // key that the post gives a new run. Returning false from any step fails the whole
    // transaction, the number included.
    const bool tamam = fnk_SatirTekIslemde(uretim, [&] {
        if (yaziliyorUretim(uretim)) {
            fnk_UretimNoVer(uretim);
            if (!uretim.post())
                return false;
        }
        return is();
    });
    if (!tamam)
        yazilaniGeriKoy(uretim, yeni, id, yazilan);
    return tamam;
}

} // namespace

// ---- the run row

void fnk_UretimAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"URETIMBASLIKID"_s, T::AutoInc);
    alanlar(r, T::Integer, 0, { u"BAGLI_RECETEID", u"STOKID", u"DEPOID", u"SILINDI_USERID" });
    alanlar(r, T::String, 250, { u"ACIKLAMA" });
    alanlar(r, T::String, 70, { u"EVRAKNO" });
    alanlar(r, T::String, 225, { u"RECETEADI", u"STOKADI", u"DEPOADI" });
    alanlar(r, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU" });
    alanlar(r, T::Float, 0, { u"MIKTAR" });
    alanlar(r, T::Boolean, 0, { u"SILINDI" });
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SILINDI_TARIHSAAT" });
}

bool fnk_UretimBul(db::Dataset& uretim, int id)
{
    // Drops an edit or insert still pending on the query before it is opened on another run; its
    // values are lost, so a caller that needs them copies them first, as uretimleBirlikte does.
    uretim.cancel();
    return veriseti::ac(uretim,
        { u"SELECT "_s + fnk_SQLAlanListesi(uretim, u"tblMAIN"_s) + u" "_s + kCrLf + u"FROM  "_s + tabloUretim()
                + u" tblMAIN "_s + kCrLf + u"WHERE URETIMBASLIKID=? "_s,
            { id } });
}

void fnk_UretimYeni(db::Dataset& uretim)
{
    // A closed query is opened on id 0 just to have something to append to. If that read fails the
    // query stays as it is and no new run is started.
    if (!uretim.active() && !fnk_UretimBul(uretim, 0))
        return;
    uretim.cancel();
    uretim.append();
    koyUretim(uretim, u"TARIH", QDateTime(QDate::currentDate(), QTime(0, 0)));
    koyUretim(uretim, u"ACIKLAMA", u"ÜRETİM AÇIKLAMASI GİRİN"_s);
    koyUretim(uretim, u"SILINDI", false);
    for (const char16_t* alan : { u"BAGLI_RECETEID", u"STOKID", u"SILINDI_USERID" })
        koyUretim(uretim, alan, 0);
    koyUretim(uretim, u"MIKTAR", 0.0);
    // value(0) on an empty list gives a default TDepoBilgisi, so with no live warehouse the run
    // still starts, carrying that default's id and name.
    const TDepoBilgisi depo = fnk_CanliDepolar().value(0);
    fnk_UretimDepoKoy(uretim, depo.depoId, depo.depoAdi);
}

// Keys are looked up by exact upper-case name. A missing RECETEID becomes 0, which fnk_UretimYap
// refuses as no recipe; any other missing key puts a null in its column.
void fnk_UretimReceteKoy(db::RowSet& uretim, const QVariantMap& recete)
{
    veriseti::duzenle(uretim);
    koyUretim(uretim, u"BAGLI_RECETEID", recete.value(u"RECETEID"_s).toInt());
    for (const char16_t* alan : { u"RECETEADI", u"STOKID", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU", u"MIKTAR" })
        koyUretim(uretim, alan, recete.value(QString::fromUtf16(alan)));
}

// MIKTAR is left out on purpose of the columns read, so a quantity typed by the user survives a
// change to the recipe. The run enters edit only after a successful read; a failed read or an
// unknown recipe leaves it untouched.
void fnk_UretimReceteYenile(db::RowSet& uretim)
{
    const int receteId = degerUretim(uretim, u"BAGLI_RECETEID").toInt();
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"Select RECETEADI, STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU From "_s
            + AktifTabloOnEki + u"UrunRecete Where RECETEID=?"_s,
        { receteId });
    if (!s.ok || s.isEmpty())
        return;
    veriseti::duzenle(uretim);
    for (const char16_t* alan : { u"RECETEADI", u"STOKID", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU" })
        koyUretim(uretim, alan, s.value(0, QString::fromUtf16(alan)));
}

void fnk_UretimDepoKoy(db::RowSet& uretim, int depoId, const QString& depoAdi)
{
    veriseti::duzenle(uretim);
    koyUretim(uretim, u"DEPOID", depoId);
    koyUretim(uretim, u"DEPOADI", depoAdi);
}

// A number of blanks only counts as empty. A number already there is kept, so calling this again,
// as the save does after the button, does not use up another one.
void fnk_UretimNoVer(db::RowSet& uretim)
{
    if (!degerUretim(uretim, u"EVRAKNO").toString().trimmed().isEmpty())
        return;
    veriseti::duzenle(uretim);
    koyUretim(uretim, u"EVRAKNO", TFonk::fnk_OtoKodVer(kEvrakSayaci, true));
}

// With nothing pending there is nothing to write, and that counts as success. Otherwise the post
// itself is the whole work, so the step run after it just agrees.
bool fnk_UretimKaydet(db::Dataset& uretim)
{
    if (!uretim.active() || !yaziliyorUretim(uretim))
        return true;
    return uretimleBirlikte(uretim, [] { return true; });
}

// ---- the run's movements

void fnk_UretimHareketAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    alanlar(r, T::Integer, 0, { u"HAREKETTURKODU", u"URETIMBASLIKID", u"ISLEMKODU", u"STOKID", u"DEPOID" });
    alanlar(r, T::String, 255, { u"STOKADI" });
    alanlar(r, T::String, 100, { u"STOKKODUTXT", u"BARKOD", u"DEPOADI" });
    alanlar(r, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU" });
    alanlar(r, T::String, 20, { u"PARABIRIMID" });
    alanlar(r, T::Float, 0,
        { u"MIKTAR", u"BFIYAT", u"KDVORAN", u"ISKORAN1", u"ISKORAN2", u"ISKORAN3", u"ISKORAN4", u"ISKORAN5",
            u"MATRAHAEKLENECEKVERGITUTARI", u"TEVKIFATPAYORAN", u"TEVKIFATPAYDAORAN", u"CALC_GIRENSTOKMIK",
            u"CALC_CIKANSTOKMIK" });
    alanlar(r, T::Boolean, 0, { u"KDVDAHIL", u"TEVKIFATKULLAN", u"SILINDI" });
    alanlar(r, T::DateTime, 0, { u"TARIH" });
    TfonkKontrol::fnkStokHar_CalcAlanlariKur(r);
}

bool fnk_UretimHareketleriAc(db::Dataset& hareketler, int uretimId)
{
    // The select list is built from the fields declared on the query, so
    // fnk_UretimHareketAlanlariKur has to run before the first open. Ordering by key gives the
    // product row first, then the components, as fnk_UretimYap inserts them.
    return veriseti::ac(hareketler,
        { u"SELECT "_s + fnk_SQLAlanListesi(hareketler, u"tblMAIN"_s) + u" FROM "_s + hareketTablosu() + u" tblMAIN "_s
                + kCrLf
                + u"WHERE tblMAIN.SILINDI=False AND tblMAIN.URETIMBASLIKID>0 AND tblMAIN.URETIMBASLIKID=? "
                  "AND tblMAIN.HAREKETTURKODU=? ORDER BY tblMAIN.CARIHAREKETID"_s,
            { uretimId, hareket::tur::Uretim } });
}

// ---- carrying out

QList<TUretimSatiri> fnk_UretimSatirlari(
    const TReceteBilgisi& recete, const QList<TReceteBilgisi>& kalemler, double miktar)
{
    // Name, unit, code, price and VAT are copied from the recipe row into the journal row, so
    // later changes to the recipe do not reach runs already carried out.
    const auto satir = [](const TReceteBilgisi& r, double m) {
        TUretimSatiri s;
        s.stokId = r.stokId;
        s.islemKodu = r.islemKodu;
        s.miktar = m;
        s.stokAdi = r.stokAdi;
        s.stokBirim = r.stokBirim;
        s.stokBirimKodu = r.stokBirimKodu;
        s.stokKodu = r.stokKodu;
        s.barkod = r.barkod;
        s.bfiyat = r.bfiyat;
        s.kdvDahil = r.kdvDahil;
        s.kdvOran = r.kdvOran;
        return s;
    };
    QList<TUretimSatiri> out { satir(recete, miktar) };
    // Scales the component from one batch to the run: with a batch of 10, a component of 4 and a
    // run of 25, the row gets 4 * 25 / 10 = 10. The batch quantity is the divisor, so the caller
    // must have refused 0 beforehand, as fnk_UretimYap does.
    for (const TReceteBilgisi& k : kalemler)
        out.append(satir(k, k.miktar * miktar / recete.miktar));
    return out;
}

// Goes in three stages: checks, questions, then one transaction. Nothing is written before the
// last question is answered, so every early return leaves the database and the typed run as they
// were.
bool fnk_UretimYap(db::Dataset& uretim)
{
    // An empty query is accepted only while a new row is being inserted; otherwise there is no run
    // to carry out.
    if (!uretim.active() || (uretim.isEmpty() && uretim.state() != db::RowSet::State::Insert))
        return false;
    const int receteId = degerUretim(uretim, u"BAGLI_RECETEID").toInt();
    const QString receteYok = u"Üretim yapmak için bir ürün reçetesi seçin."_s;
    if (receteId == 0) {
        Dialogs::message(receteYok);
        return false;
    }
    // Read before anything is asked or written: a deleted recipe lost its components with it.
    TReceteBilgisi recete;
    QList<TReceteBilgisi> kalemler;
    try {
        recete = fnk_ReceteBilgisi(receteId);
        kalemler = fnk_ReceteKalemleri(receteId);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    if (!recete.var || kalemler.isEmpty()) {
        Dialogs::message(receteYok);
        return false;
    }
    // Guards the division in fnk_UretimSatirlari, which does not check the batch quantity itself.
    if (recete.miktar <= 0) {
        Dialogs::message(fnk_RecetePartiMesaji());
        return false;
    }
    // A run of 0 or below would turn the recipe around: components in, the product out.
    const double miktar = degerUretim(uretim, u"MIKTAR").toDouble();
    // Written as a negation so that a value that is not a number is refused too, since any
    // comparison with it is false.
    if (!(miktar > 0)) {
        Dialogs::message(u"Miktar Sıfırdan büyük olması gerekir."_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(
            u"Üretim yapmak istiyor musunuz.Üretim reçetenize göre stoklarınız artar veya azalır."_s, DlgType::Warning,
            { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;

    const int eskiId = degerUretim(uretim, u"URETIMBASLIKID").toInt();
    // A run still being inserted cannot have journal rows yet, so only a stored one is asked
    // about.
    if (uretim.state() != db::RowSet::State::Insert && eskiId > 0) {
        const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT COUNT(*) AS ADET FROM "_s + hareketTablosu()
                + u" WHERE SILINDI=False AND URETIMBASLIKID>0 AND URETIMBASLIKID=?"_s,
            { eskiId });
        // Stops when the count could not be read; going on would replace existing rows without the
        // second question.
        if (!s.ok)
            return false;
        if (s.value(0, u"ADET"_s).toInt() > 0
            && Dialogs::fnk_MesajKutusu(u"Bu üretim önceden gerçekleşmiş görünüyor.\rGerçekleşen üretim hareketleri "
                                        "SİLİNECEK \rTekrar sıfırdan oluşturalacak\rSİLME ve Tekrar üretim yapma "
                                        "işlemi gerçekleştirilsin mi"_s,
                   DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
                != Dialogs::mrYes)
            return false;
    }

    const QList<TUretimSatiri> satirlar = fnk_UretimSatirlari(recete, kalemler, miktar);
    QList<int> kartlar;
    // Tells a refusal by the stock check from a failed write; both end the transaction with false,
    // but only the failed write shows the general error below.
    bool yetersiz = false;
    const bool tamam = uretimleBirlikte(uretim, [&] {
        db::Connection& c = baglantiUretim();
        // Read here and not before the transaction: a new run has its key only after the post that
        // uretimleBirlikte makes just before this step.
        const int id = degerUretim(uretim, u"URETIMBASLIKID").toInt();
        kartlar = uretimKartlari(id); // the old rows' cards too: their stock changes back
        c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + hareketTablosu()
                   + u" SET SILINDI=True, SILINDI_TARIHSAAT=? Where SILINDI=False and URETIMBASLIKID>0 and "
                     "URETIMBASLIKID=?"_s),
            { QDateTime::currentDateTime(), id });
        // What the run takes out of each card, less what it puts in, against the stock without
        // the run's old rows.
        QList<int> cikanlar;
        // Keeps the cards in the order the recipe lists them, as the hash has no fixed order, so
        // the checks run in a predictable order and each card is checked once.
        QHash<int, double> net;
        for (const TUretimSatiri& s : satirlar) {
            if (!net.contains(s.stokId))
                cikanlar.append(s.stokId);
            // Sums by card because a card may appear in several rows. If a card goes out as 3 and
            // 2 and comes in as 4, the net is 3 + 2 - 4 = 1 and that 1 is checked; if it comes in
            // as 6, the net is -1 and no check is needed.
            net[s.stokId] += s.islemKodu == hareket::islem::Borc ? s.miktar : -s.miktar;
        }
        for (int stokId : cikanlar)
            if (net.value(stokId) > 0 && fonkKontrol().fnk_StokCikisKontrol(stokId, net.value(stokId)) != 0) {
                yetersiz = true;
                return false;
            }
        // Only the day is kept; the insert puts midnight beside it, so a time typed on the run
        // does not reach the journal.
        const QDate tarih = degerUretim(uretim, u"TARIH").toDateTime().date();
        const QVariant depoId = degerUretim(uretim, u"DEPOID");
        const QVariant depoAdi = degerUretim(uretim, u"DEPOADI");
        // Built once and run for each row. The values are bound by position, so a column added
        // here needs its placeholder and its value at the same place in the list below.
        const QString ekle = TFonkDB::fnk_SQL_Suz(u"INSERT INTO "_s + hareketTablosu()
            + u" (TARIH,HareketTurKodu,URETIMBASLIKID,StokID,IslemKodu,MIKTAR,MIKTAR2,STOKADI,STOKBIRIM,STOKBIRIM2,"
              "STOKBIRIMKODU,STOKBIRIMKODU2,StokKoduTXT,Barkod,BFIYAT,BFIYAT2,STOKBIRIM2_KATSAYI,"
              "STOKBIRIM2_KATSAYIISLEMKODU,KDVDAHIL,KDVOran,DepoID,DEPOADI,PARABIRIMID,SILINDI) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s);
        for (const TUretimSatiri& s : satirlar) {
            // The second quantity, unit and price repeat the first with a factor of 1.0, so both
            // units of the row describe the same amount.
            c.exec(ekle,
                { QDateTime(tarih, QTime(0, 0)), hareket::tur::Uretim, id, s.stokId, s.islemKodu, s.miktar, s.miktar,
                    s.stokAdi, s.stokBirim, s.stokBirim, s.stokBirimKodu, s.stokBirimKodu, s.stokKodu, s.barkod,
                    s.bfiyat, s.bfiyat, 1.0, u"X"_s, s.kdvDahil, s.kdvOran, depoId, depoAdi,
                    ProgramInfo.paraBirimInfo.ParaBirimID, false });
            // lastInsertId must be read straight after the insert, before another statement
            // changes it. A result other than 0 ends the run, which also takes back the rows
            // already inserted and the old rows' delete marks.
            if (fonkKontrol().fnk_StokHarGuncelle(int(c.lastInsertId())) != 0)
                return false;
            // Adds the new rows' cards to the old ones without duplicates, so a card dropped from
            // the recipe and a card newly added are both queued.
            if (!kartlar.contains(s.stokId))
                kartlar.append(s.stokId);
        }
        return true;
    });
    if (!tamam && yetersiz)
        return false;
    if (!tamam) {
        Dialogs::error(u"Üretim hareketleri yazılamadı. Hiçbir kayıtta değişiklik yapılmadı."_s);
        return false;
    }
    kuyrugaKoy(kartlar);
    Dialogs::message(u"İŞLEM BAŞARIYLA TAMAMLANDI..."_s);
    return true;
}

// ---- the list

TSorgu fnk_UretimListeSorgusu(const QString& kolonListesi)
{
    // The caller passes the column list, so the same conditions and order can serve a query with
    // other fields.
    return { u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u"FROM  "_s + tabloUretim() + u" tblMAIN "_s + kCrLf
            + u"WHERE tblMAIN.SILINDI=False ORDER BY tblMAIN.URETIMBASLIKID"_s,
        {} };
}

bool fnk_UretimListeAc(db::Dataset& d)
{
    // The fields are declared once, on the first open, because the select list is made from them;
    // a query that already has fields keeps its own.
    if (d.fieldCount() == 0 && !d.active())
        fnk_UretimAlanlariKur(d);
    return veriseti::ac(d, fnk_UretimListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s)));
}

// The answer is asked for first, then both updates run in one transaction, so a run is not left
// marked deleted with live rows, or the other way round.
bool fnk_UretimSil(int uretimId)
{
    if (uretimId == 0) {
        Dialogs::message(u"Geçerli Kayıt Bulunamadı"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(
            u"ÜRETİM İŞLEMİNİ SİLMEK istediğinize emin misiniz?"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    const QList<int> kartlar = uretimKartlari(uretimId);
    // One stamp for both updates, so the run and its rows carry the same time and user. The order
    // follows the placeholders: time, user, then the run's id.
    const QVariantList damga { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
        uretimId };
    const QString set = u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    const bool tamam = fnk_TekIslemde(
        [&] {
            db::Connection& c = baglantiUretim();
            QVariantList p = damga;
            // The journal statement has one more placeholder after the run's id, so the kind goes
            // at the end of a copy and the run's own update keeps the shorter list.
            p << hareket::tur::Uretim;
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + hareketTablosu() + set
                       + u"WHERE SILINDI=False AND URETIMBASLIKID>0 AND URETIMBASLIKID=? AND HAREKETTURKODU=?"_s),
                p);
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + tabloUretim() + set + u"WHERE URETIMBASLIKID=?"_s), damga);
            return true;
        },
        u"Üretim silinemedi. Hiçbir kayıtta değişiklik yapılmadı."_s);
    // Queued only once the delete is kept; after a failure the balances have not changed.
    if (tamam)
        kuyrugaKoy(kartlar);
    return tamam;
}
