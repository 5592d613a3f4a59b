// The despatch note's rules without the form: see IrsaliyeGirisKurallari.h.
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"

#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/Dataset.h"
#include "stok/StokHareketSorgusu.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;
using veriseti::duzenle;
using veriseti::metin;

namespace {

// Keeps a despatch note's header, journal lines, shipment row and invoice link in step, apart from
// any form. Saving a header also prepares its shipment row, changing a line rewrites the header's
// stored totals, and changing the side carries the header over to the lines and the stock. Steps
// that belong together run in one transaction, where a false result or a thrown error undoes them;
// values the program put in the row are then taken back where the row is still being edited. For a
// read-only screen, opening and totalling show what is stored and write nothing.
const QStringList kEvetHayir { u"Evet"_s, u"Hayır"_s };

QString baslikTablosuIrsaliyeGiris()
{
    return AktifTabloOnEki + u"IRSALIYEBASLIK"_s;
}

QString gonderiTablosu()
{
    return AktifTabloOnEki + u"IRSALIYE_GONDERI"_s;
}

// The row must already be in edit or insert state; callers go through duzenle first.
void ataIrsaliyeGiris(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

// A row being inserted counts as a record although the dataset may still report itself empty.
bool kayitVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == db::RowSet::State::Insert);
}

// Gives 0 when there is no record, so callers can test for a stored note with a plain comparison
// to zero.
int irsaliyeId(const db::RowSet& b)
{
    return kayitVar(b) ? b.fieldByName(u"IRSALIYEID"_s)->asInteger() : 0;
}

// Also tells, after a failed save, whether the row can still take back an earlier value.
bool yaziliyorIrsaliyeGiris(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void satirlarBasligaUysun(int id, const TBelgeBaslikDegerleri& d)
{
    // The copy shows its own error; the caller's transaction must still keep nothing.
    if (!fnk_SatirlarBasligaUysun(TBelgeTuru::Irsaliye, id, d))
        throw db::DbError(u"İrsaliye kalemleri başlık bilgilerine uydurulamadı."_s);
}

// The called helper reports failure in its result; throwing instead means that a step inside a
// transaction cannot fail unnoticed and let the rest be committed.
void calistir(const QString& sql, const QVariantList& params)
{
    if (!TFonkDB::fnk_ExecSQLf(sql, params).ok)
        throw db::DbError(u"İrsaliye kaydı yazılamadı."_s);
}

// The stored FATURALANDI of a note: its lines belong to the invoice while it is set.
bool faturalandiKayitli(int id)
{
    // Read from the table and not from the loaded header, because another user may have billed the
    // note since it was opened. An id without a header gives false.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        u"SELECT FATURALANDI FROM "_s + baslikTablosuIrsaliyeGiris() + u" WHERE IRSALIYEID=?"_s, { id });
    // A failed read must not pass for "not invoiced", as the callers would then change lines that
    // belong to an invoice.
    if (!s.ok)
        throw db::DbError(u"İrsaliye okunamadı."_s);
    return !s.isEmpty() && s.value(0, u"FATURALANDI"_s).toBool();
}

// The shipment row made when missing, its delivery address following the header's unless the
// note uses a separate one. Inside the caller's transaction.
void gonderiHazirla(int id, const db::RowSet& baslik)
{
    // The note's own shipment row is the one with KAYIT_TUR_ID 0; the insert and the update below
    // use the same value.
    const SqlSonuc var = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 IRS_GONDERI_ID FROM "_s + gonderiTablosu()
            + u" WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0"_s,
        { id });
    if (!var.ok)
        throw db::DbError(u"İrsaliye gönderi bilgileri okunamadı."_s);
    // The despatch date starts as today at midnight and can be changed later in the shipment row.
    if (var.isEmpty())
        calistir(u"INSERT INTO "_s + gonderiTablosu()
                + u" (BAGLI_IRSALIYEID, KAYIT_TUR_ID, ACTUALDESPATCHDATE) VALUES (?, 0, ?)"_s,
            { id, QDateTime(QDate::currentDate(), QTime(0, 0)) });
    // Runs for a row that was there before as well, so a changed header address reaches it at the
    // next save. The last condition leaves a row with its own delivery address as it is.
    calistir(u"UPDATE "_s + gonderiTablosu()
            + u" SET DELIVERYADDRESS_ADRES=?, DELIVERYADDRESS_SEHIR=?, DELIVERYADDRESS_ILCE=?, "
              "DELIVERYADDRESS_POSTAKODU=? WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0 "
              "AND AYRITESLIMATADRESIKULLAN=False"_s,
        { metin(baslik, u"ADRES1"_s), metin(baslik, u"SEHIR1"_s), metin(baslik, u"ILCE1"_s),
            metin(baslik, u"POSTAKODU"_s), id });
}

} // namespace

// ---- header

QString fnk_IrsaliyeTurAdi(int islemKodu)
{
    // 0 is outgoing and every other value incoming; the counter name and the tab name below split
    // the same way.
    return islemKodu == 0 ? u"GİDEN İRSALİYE"_s : u"GELEN İRSALİYE"_s;
}

QString fnk_IrsaliyeSayacAdi(int islemKodu)
{
    // This names a counter and is no caption: outgoing and incoming notes are numbered apart, and
    // another text would mean another counter.
    return islemKodu == 0 ? u"GidenIrsaliyeNo"_s : u"GelenIrsaliyeNo"_s;
}

QString fnk_IrsaliyeSekmeAdi(int islemKodu)
{
    return islemKodu == 0 ? u"Giden İrsaliye"_s : u"Gelen İrsaliye"_s;
}

QString fnk_IrsaliyeBasligi(int islemKodu, const QString& kipKelimesi)
{
    // Side 0 with the word "Yeni" gives "İrsaliye » Giden İrsaliye » Yeni".
    return u"İrsaliye » "_s + fnk_IrsaliyeSekmeAdi(islemKodu) + u" » "_s + kipKelimesi;
}

QString fnk_IrsaliyeFaturalandiMetni()
{
    return u"İrsaliye Faturalandırılmış. Düzeltmek için önce Fatura bağlantısını koparın"_s;
}

void fnk_IrsaliyeBaslikAc(db::Dataset& baslik, int vIrsaliyeID)
{
    baslik.close();
    // The fields are defined at the first opening and kept over later ones; the key field serves
    // as the mark that they exist, since defining them twice would duplicate them.
    if (!baslik.findField(u"IRSALIYEID"_s)) {
        using T = db::FieldType;
        baslik.addField(u"IRSALIYEID"_s, T::AutoInc);
        alanlar(baslik, T::Integer, 0,
            { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"DEPOID", u"SILINDI_USERID", u"BAGLI_FATURAID",
                u"PERSONELID" });
        alanlar(baslik, T::String, 100,
            { u"REF_NO", u"EVRAKNO", u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI", u"OZELKOD1", u"OZELKOD2",
                u"OZELKOD3" });
        alanlar(baslik, T::String, 225, { u"UNVAN", u"ADRES1", u"DEPOADI", u"ACIKLAMA", u"PERSONELADI" });
        alanlar(baslik, T::String, 20, { u"POSTAKODU", u"PARABIRIMID" });
        alanlar(baslik, T::String, 10, { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI" });
        alanlar(baslik, T::String, 50,
            { u"EFATURA_ETTN", u"EFATURA_SENARYO", u"EFATURA_FATURATIPKODU", u"MERSISNO", u"TICSICILNO",
                u"EFTR_DURUM_CODE", u"EFTR_DURUM_YAP" });
        alanlar(baslik, T::String, 250, { u"EFTR_DURUMACIKLAMA" });
        alanlar(baslik, T::Memo, 0, { u"EIRSALIYE_NOTE" });
        alanlar(baslik, T::DateTime, 0, { u"TARIH", u"SAAT", u"SILINDI_TARIHSAAT", u"EFTR_DURUM_UPDATE" });
        alanlar(baslik, T::Float, 0,
            { u"PARABIRIM_DOVIZKURU", u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR",
                u"CALC_TOPTEVKIFAT", u"CALC_TOPKDVTUTAR_BRUT", u"CALC_NETTUTAR", u"CALC_ODENENTUTAR",
                u"CALC_EKVERGITOPTUTAR" });
        alanlar(baslik, T::Boolean, 0, { u"FATURALANDI", u"EFATURA_AKTIF", u"SILINDI" });
    }
    // Set at each opening because the table name depends on the active prefix.
    baslik.setBaseTable(baslikTablosuIrsaliyeGiris());
    // The column list is built from the fields defined above, so a column missing there is neither
    // read nor available to the rules below. An unknown id leaves the dataset open and empty.
    veriseti::ac(baslik,
        { u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(baslik, QString()) + u" FROM "_s + baslikTablosuIrsaliyeGiris()
                + u" WHERE IRSALIYEID<>0 AND IRSALIYEID=?"_s,
            { vIrsaliyeID } });
}

void fnk_IrsaliyeBaslikVarsayilanlari(db::RowSet& baslik, int islemKodu, int cariId, int depoId,
    const QString& depoAdi)
{
    // 300 marks the header as a despatch note; the list of notes an invoice may load filters on
    // the same number.
    fnk_BelgeBaslikVarsayilanlari(baslik, 300, islemKodu, cariId, depoId, depoAdi);
}

bool fnk_IrsaliyeNoVer(db::RowSet& baslik)
{
    // The counter is chosen by the row's side, so ISLEMKODU must be set before this call.
    return fnk_BelgeNoVer(baslik, fnk_IrsaliyeSayacAdi(baslik.fieldByName(u"ISLEMKODU"_s)->asInteger()));
}

TFaturaBaslikKontrolu fnk_IrsaliyeBaslikKontrol(const db::RowSet& baslik)
{
    TFaturaBaslikKontrolu k = fnk_FaturaBaslikKontrol(baslik);
    // The invoice's checks are reused and the texts alone are adapted: the account balloon gets
    // its own wording and the tax number balloon loses its text but stays in the list. Whether the
    // check passed is left as the invoice rule decided it.
    for (TFaturaBalon& b : k.balonlar) {
        if (b.yer == TFaturaKontrolYeri::CariSec)
            b.metin = u"Cari Hesap Kartı Seçilmemiş.\rListeden Cari Kart Seçin "_s;
        else if (b.yer == TFaturaKontrolYeri::VergiNo)
            b.metin.clear();
    }
    return k;
}

bool fnk_IrsaliyeBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    if (!kayitVar(baslik))
        return false;
    duzenle(baslik);
    // Remembered because a number may be drawn inside the transaction and must leave the row again
    // if that is undone.
    const QString oncekiNo = metin(baslik, u"EVRAKNO"_s);
    const bool tamam = fnk_SatirTekIslemde(baslik, [&] {
        // Asked at the moment of writing, since the note may have become locked after the form
        // loaded it.
        if (!fonkKontrol().fnk_BelgeYazilabilir(u"IRSALIYEID"_s, baslik.fieldByName(u"IRSALIYEID"_s)->asInteger()))
            return false;
        // A number that is already there is kept; the counter is used just for an empty one.
        if (metin(baslik, u"EVRAKNO"_s).isEmpty())
            fnk_IrsaliyeNoVer(baslik);
        // The caller's depot is a fallback for a note without one, and a depot chosen earlier
        // stays.
        if (baslik.fieldByName(u"DEPOID"_s)->asInteger() == 0) {
            ataIrsaliyeGiris(baslik, u"DEPOID"_s, depoId);
            ataIrsaliyeGiris(baslik, u"DEPOADI"_s, depoAdi);
        }
        fnk_EttnDuzelt(baslik);
        // The header goes first because the shipment row needs IRSALIYEID, which a new note gets
        // when it is stored.
        if (!baslik.post())
            return false;
        gonderiHazirla(baslik.fieldByName(u"IRSALIYEID"_s)->asInteger(), baslik);
        return true;
    });
    // Without this, a failed first save would leave the drawn number on screen although no stored
    // note has it. Back at the earlier empty value, the next attempt draws a number again. A row
    // that has left editing is not touched.
    if (!tamam && yaziliyorIrsaliyeGiris(baslik) && metin(baslik, u"EVRAKNO"_s) != oncekiNo)
        ataIrsaliyeGiris(baslik, u"EVRAKNO"_s, oncekiNo);
    return tamam;
}

TFaturaKaydetSonucu fnk_IrsaliyeKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi, bool vergiNoSorgusu)
{
    TFaturaKaydetSonucu r;
    if (!kayitVar(baslik))
        return r;
    // Comes before the check, so the check judges the row as this step leaves it.
    if (vergiNoSorgusu)
        fnk_FaturaVergiNoSorgusu(baslik, true);
    r.kontrol = fnk_IrsaliyeBaslikKontrol(baslik);
    // The caller gets the balloons in r.kontrol and can show them; nothing has been written at
    // this point.
    if (!r.kontrol.gecti)
        return r;
    r.kaydedildi = fnk_IrsaliyeBaslikKaydet(baslik, depoId, depoAdi);
    return r;
}

QString fnk_IrsaliyeKaydedildiMetni()
{
    return u"Fatura Başarıyla Kaydedildi"_s;
}

bool fnk_IrsaliyeTuruDegistir(db::RowSet& baslik, int islemKodu)
{
    const int id = irsaliyeId(baslik);
    // The side can be changed just for a stored note that has an account; otherwise nothing is
    // asked or written.
    if (id <= 0 || baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return false;
    // Both the loaded and the stored flag count: the form may have been opened before another user
    // billed the note. The stored one is queried only when the loaded one is False.
    if (baslik.fieldByName(u"FATURALANDI"_s)->asBoolean() || faturalandiKayitli(id)) {
        Dialogs::message(fnk_IrsaliyeFaturalandiMetni());
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u"İşlem Türü "_s + fnk_IrsaliyeTurAdi(islemKodu)
                + u" olarak değiştirelecek \rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s,
            DlgType::Warning, kEvetHayir)
        != Dialogs::mrYes)
        return false;
    duzenle(baslik);
    // Kept so that a failed change can put the old side back on screen.
    const int onceki = baslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
    ataIrsaliyeGiris(baslik, u"ISLEMKODU"_s, islemKodu);
    const bool tamam = fnk_SatirTekIslemde(baslik, [&] {
        if (!baslik.post())
            return false;
        // The order matters: the header is posted, the lines are then matched to it, and the stock
        // is updated last from lines that already agree with it. A stock result other than 0
        // undoes all of it.
        gonderiHazirla(id, baslik);
        satirlarBasligaUysun(id, fnk_BelgeBaslikDegerleri(baslik));
        return fonkKontrol().fnk_StokHarGuncelle_IRS(id) == 0;
    });
    if (!tamam && yaziliyorIrsaliyeGiris(baslik))
        ataIrsaliyeGiris(baslik, u"ISLEMKODU"_s, onceki);
    return tamam;
}

bool fnk_IrsaliyeYeniSor(const db::RowSet& baslik, int islemKodu)
{
    // A new note is offered just from a stored one with an account; an unsaved note gives false
    // without a question.
    if (irsaliyeId(baslik) <= 0 || baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return false;
    return Dialogs::fnk_MesajKutusu(u"YENİ "_s + fnk_IrsaliyeTurAdi(islemKodu) + u" EKLEMEK İSTİYOR MUSUNUZ?.\r"_s,
               DlgType::Warning, kEvetHayir)
        == Dialogs::mrYes;
}

// ---- lines

void fnk_IrsaliyeKalemleriAc(db::Dataset& kalemler, int vIrsaliyeID)
{
    db::Connection* c = &frmData().fnk_AnaBaglanti();
    kalemler.close();
    // One of the line fields serves as the mark that the field set was built, so reopening does
    // not add it again.
    if (!kalemler.findField(u"HSB_NetTutar"_s))
        fnk_StokHareketAlanlariKur(kalemler, *c, false);
    kalemler.setConnection(c);
    // The form shows the note's live rows with HAREKETTURKODU 3; its other journal rows stay out,
    // unlike in the billing window, which loads rows of every kind.
    kalemler.setSql(TFonkDB::fnk_SQL_Suz(fnk_StokHareketSecimi(0, false)
        + u"WHERE tblMAIN.IRSALIYEID<>0 AND tblMAIN.IRSALIYEID=? AND +tblMAIN.HAREKETTURKODU=3 "
          "AND tblMAIN.SILINDI=False\r\nORDER BY tblMAIN.CARIHAREKETID"_s));
    kalemler.setParams({ vIrsaliyeID });
    // The store writes by the journal's key alone, only the columns that changed.
    kalemler.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    kalemler.open();
}

namespace {

// The stored totals of the note a line belongs to, inside the line's transaction.
void kalemToplamlari(int cariHareketId)
{
    // The helper gets the key column and a step to run for a note, and returns a function that
    // takes a line's id. An error thrown while the totals are written reaches the line's own
    // transaction, so a line is not kept with old totals.
    fnk_BelgeKalemToplamlari(u"IRSALIYEID"_s, [](int id) { fnk_IrsaliyeToplamlariniYaz(id); })(cariHareketId);
}

} // namespace

int fnk_IrsaliyeKalemEkleStokId(db::RowSet& baslik, int stokId)
{
    // Passing kalemToplamlari ties the header's totals to the new line; the barcode, save and
    // delete calls below do the same.
    return fnk_BelgeKalemEkleStokId(baslik, stokId, TBelgeKalemTuru::Irsaliye, kalemToplamlari);
}

int fnk_IrsaliyeKalemEkleBarkod(db::RowSet& baslik, const QString& barkod)
{
    return fnk_BelgeKalemEkleBarkod(baslik, barkod, TBelgeKalemTuru::Irsaliye, kalemToplamlari);
}

bool fnk_IrsaliyeKalemKaydet(db::RowSet& kalem)
{
    return fnk_BelgeKalemKaydet(kalem, kalemToplamlari);
}

void fnk_IrsaliyeKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik)
{
    fnk_BelgeKalemVarsayilanlari(kalem, baslik, u"IRSALIYEID"_s, hareket::tur::FaturaKalem);
}

bool fnk_IrsaliyeKalemSil(int cariHareketId)
{
    // The condition restricts deletion to despatch lines: the id of another kind of journal row,
    // or of a line without a note, matches nothing.
    return fnk_BelgeKalemSil(cariHareketId, u"CARIHAREKETID=? AND HAREKETTURKODU=3 AND IRSALIYEID<>0"_s,
        u"İrsaliye kalemi silinemedi; hiçbir değişiklik yapılmadı."_s, kalemToplamlari);
}

// ---- totals

TFaturaToplamlari fnk_IrsaliyeToplamlariOku(int vIrsaliyeID)
{
    // Only sums the lines and writes nothing, which is why read-only screens can use it.
    return fnk_BelgeSatirToplamlari(fnk_IrsaliyeKalemKosulu(), vIrsaliyeID);
}

TFaturaToplamlari fnk_IrsaliyeToplamlariniYaz(int vIrsaliyeID)
{
    // The sums are read again from the stored lines instead of adjusting the old totals, so an
    // earlier difference does not carry over.
    const TFaturaToplamlari t = fnk_IrsaliyeToplamlariOku(vIrsaliyeID);
    // The net total takes the sum with tax included, and the paid amount is set to 0. A deleted
    // note keeps its stored totals, while the sums are still returned to the caller.
    calistir(u"UPDATE "_s + baslikTablosuIrsaliyeGiris()
            + u" SET CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, CALC_TOPTEVKIFAT=?, "
              "CALC_TOPKDVTUTAR_BRUT=?, CALC_ODENENTUTAR=0, CALC_NETTUTAR=? "
              "WHERE SILINDI<>True AND IRSALIYEID>0 AND IRSALIYEID=?"_s,
        { t.calc_AraToplam, t.calc_KDVTutar, t.calc_ToplamIskontoTutar, t.calc_TevkifatTutar, t.calc_KDVTutar_Brut,
            t.calc_TopFiyat_KDVDahil, vIrsaliyeID });
    return t;
}

bool fnk_IrsaliyeHesapZinciri(const db::RowSet& baslik, TFaturaToplamlari* toplamlar)
{
    const int id = irsaliyeId(baslik);
    // An unsaved note has no lines to add up; this counts as success and leaves the caller's
    // totals as they were.
    if (id <= 0)
        return true;
    // Collected here first and handed out after the commit, so the caller does not show totals
    // that were rolled back.
    TFaturaToplamlari t;
    // A screen that may only read shows the sums of the stored lines and writes nothing.
    if (fnk_EtkinEkranSaltOkunur()) {
        if (toplamlar)
            *toplamlar = fnk_IrsaliyeToplamlariOku(id);
        return true;
    }
    const TBelgeBaslikDegerleri degerler = fnk_BelgeBaslikDegerleri(baslik);
    const bool tamam = fnk_TekIslemde(
        [&] {
            t = fnk_IrsaliyeToplamlariniYaz(id);
            // An invoiced note's lines are the invoice's: the invoice governs them.
            if (!faturalandiKayitli(id))
                satirlarBasligaUysun(id, degerler);
            return true;
        },
        u"İrsaliye toplamları yazılamadı; hiçbir kayıt değiştirilmedi."_s);
    if (tamam && toplamlar)
        *toplamlar = t;
    return tamam;
}

// ---- the linked invoice

bool fnk_IrsaliyeBagliFaturaAc(db::Dataset& fatura, int vIrsaliyeID)
{
    // Closing the dataset keeps the invoice of a previously shown note from staying on screen.
    if (vIrsaliyeID <= 0) {
        fatura.close();
        return false;
    }
    // The link is followed from the note's BAGLI_FATURAID to an invoice that is not deleted. A
    // note pointing to 40 gives no row when invoice 40 is deleted or gone, just as a note with
    // link 0 does.
    TFonkDB::fnk_rsDataSQL(fatura,
        u"SELECT tblMAIN.TARIH, tblMAIN.EVRAKNO, tblMAIN.FATURAID FROM "_s + AktifTabloOnEki
            + u"FaturaBASLIK tblMAIN WHERE tblMAIN.FATURAID<>0 AND tblMAIN.FATURAID=(SELECT BAGLI_FATURAID FROM "_s
            + baslikTablosuIrsaliyeGiris() + u" WHERE IRSALIYEID=?) AND tblMAIN.SILINDI=False"_s,
        { vIrsaliyeID });
    // A screen that may only read shows the link as stored.
    if (!fatura.isEmpty() || fnk_EtkinEkranSaltOkunur())
        return false;
    // No live invoice: the note and its lines are free again. Only a linked note is written.
    qint64 degisen = 0;
    // The lines and the header are released together, so neither stays linked alone. The
    // conditions match rows that still carry part of a link: a note with three linked lines
    // changes 3 + 1 = 4 rows, and one that is already free changes none.
    fnk_TekIslemde([&] {
        const SqlSonuc k = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                + u"CARIHAREKET SET FATURALANDI=False, FATURAID=0, BAGLI_FATURAID=0 WHERE +HAREKETTURKODU=3 "
                  "AND IRSALIYEID>0 AND IRSALIYEID=? AND (FATURALANDI<>False OR FATURAID<>0 OR BAGLI_FATURAID<>0)"_s,
            { vIrsaliyeID });
        const SqlSonuc b = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + baslikTablosuIrsaliyeGiris()
                + u" SET FATURALANDI=False, BAGLI_FATURAID=0 WHERE IRSALIYEID>0 AND IRSALIYEID=? "
                  "AND (FATURALANDI<>False OR BAGLI_FATURAID<>0)"_s,
            { vIrsaliyeID });
        degisen = k.rowsAffected + b.rowsAffected;
        return k.ok && b.ok;
    });
    return degisen > 0;
}

bool fnk_IrsaliyeFaturayaGit(int vBagliFaturaID)
{
    if (vBagliFaturaID == 0) {
        Dialogs::message(u"Bu İrsaliye Henüz Faturalandırılmamış"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u" İRSALİYENIN BAĞLANTIĞI FATURAYA YÖNLENDİRİLİYORSUNUZ\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s,
            DlgType::Warning, kEvetHayir)
        != Dialogs::mrYes)
        return false;
    return fnk_FaturaFormundaAc(vBagliFaturaID);
}

bool fnk_IrsaliyeFaturalanabilir(const db::RowSet& baslik, bool kaydedilmemis)
{
    // Billing loads the note from the tables, so edits still in the row would be missing from the
    // invoice. The caller's flag, a missing id and a row in editing each count as unsaved.
    if (kaydedilmemis || irsaliyeId(baslik) <= 0 || yaziliyorIrsaliyeGiris(baslik)) {
        Dialogs::message(u"İrsaliye Kaydedilmemiş. Kayıt işlemi yapıldıktan sonra Faturalandırabilirsiniz"_s);
        return false;
    }
    if (baslik.fieldByName(u"FATURALANDI"_s)->asBoolean()) {
        Dialogs::message(u"Bu İRSALİYE Zaten faturalandırılmış"_s);
        return false;
    }
    // A note that still carries an invoice id is refused here without a message, even though its
    // flag is False.
    return baslik.fieldByName(u"BAGLI_FATURAID"_s)->asInteger() <= 0;
}

// ---- the shipment row

void fnk_GonderiKaydiAc(db::Dataset& gonderi, int vIrsaliyeID)
{
    gonderi.close();
    // As with the header, the fields are defined once and the key field shows that they exist.
    if (!gonderi.findField(u"IRS_GONDERI_ID"_s)) {
        using T = db::FieldType;
        gonderi.addField(u"IRS_GONDERI_ID"_s, T::AutoInc);
        alanlar(gonderi, T::Integer, 0, { u"BAGLI_IRSALIYEID", u"KAYIT_TUR_ID", u"BAGLITASIYICIID" });
        alanlar(gonderi, T::String, 50,
            { u"DRIVERPERSON_FIRSTNAME", u"DRIVERPERSON_FAMILYNAME", u"DRIVERPERSON_TITLE", u"DELIVERYADDRESS_SEHIR",
                u"DELIVERYADDRESS_ILCE", u"CARRIERPARTY_SEHIR", u"CARRIERPARTY_ILCE" });
        alanlar(gonderi, T::String, 20,
            { u"DRIVERPERSON_NATIONALITYID", u"DELIVERYADDRESS_POSTAKODU", u"CARRIERPARTY_VERGINO",
                u"CARRIERPARTY_POSTAKODU", u"ROADTRANSPORT_PLAKA" });
        alanlar(gonderi, T::String, 250, { u"DELIVERYADDRESS_ADRES", u"CARRIERPARTY_ADRES" });
        alanlar(gonderi, T::String, 100, { u"CARRIERPARTY_PARTYNAME" });
        alanlar(gonderi, T::String, 15, { u"RANSPORTEQUIPMENT_DORSEPLAKA" });
        alanlar(gonderi, T::DateTime, 0, { u"ACTUALDESPATCHDATE", u"ACTUALDESPATCHTIME" });
        alanlar(gonderi, T::Float, 0, { u"GOODSITEM_VALUEAMOUNT" });
        alanlar(gonderi, T::Boolean, 0, { u"AYRITESLIMATADRESIKULLAN" });
    }
    gonderi.setBaseTable(gonderiTablosu());
    // Kept in a variable because the same query runs again after a missing row was inserted.
    const TSorgu q { u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(gonderi, QString()) + u" FROM "_s + gonderiTablosu()
            + u" WHERE BAGLI_IRSALIYEID=? AND KAYIT_TUR_ID=0 ORDER BY IRS_GONDERI_ID"_s,
        { vIrsaliyeID } };
    // A screen that may only read shows what is stored: a missing row is made by one that writes.
    if (!veriseti::ac(gonderi, q) || vIrsaliyeID <= 0 || !gonderi.isEmpty() || fnk_EtkinEkranSaltOkunur())
        return;
    // The new row holds just its link, kind and date; the delivery address is filled in by
    // gonderiHazirla when the header is next saved or its side changes.
    const bool eklendi = fnk_TekIslemde([&] {
        return TFonkDB::fnk_ExecSQLf(u"INSERT INTO "_s + gonderiTablosu()
                + u" (BAGLI_IRSALIYEID, KAYIT_TUR_ID, ACTUALDESPATCHDATE) VALUES (?, 0, ?)"_s,
            { vIrsaliyeID, QDateTime(QDate::currentDate(), QTime(0, 0)) })
            .ok;
    });
    // Read again so that the dataset holds the stored row with its generated key, ready for
    // editing.
    if (eklendi)
        veriseti::ac(gonderi, q);
}

namespace {

// The shipment row travels in the e-despatch: it changes only while its note may. A refused row
// goes back to what is stored.
bool gonderiYazilabilir(db::RowSet& gonderi, int vIrsaliyeID)
{
    if (fonkKontrol().fnk_BelgeYazilabilir(u"IRSALIYEID"_s, vIrsaliyeID))
        return true;
    // A row in Browse state has no pending changes, so there is nothing to take back.
    if (gonderi.state() != db::RowSet::State::Browse)
        gonderi.cancel();
    return false;
}

} // namespace

bool fnk_GonderiKaydet(db::RowSet& gonderi, int vIrsaliyeID)
{
    // The order counts: the last test may cancel the row's edits, so it runs after it is known
    // that there is a row and a note.
    if (!kayitVar(gonderi) || vIrsaliyeID <= 0 || !gonderiYazilabilir(gonderi, vIrsaliyeID))
        return false;
    duzenle(gonderi);
    // Written at each save, so a newly inserted shipment row is tied to its note too.
    ataIrsaliyeGiris(gonderi, u"BAGLI_IRSALIYEID"_s, vIrsaliyeID);
    // An empty despatch date becomes today at midnight; one the user chose is kept.
    if (gonderi.fieldByName(u"ACTUALDESPATCHDATE"_s)->isNull())
        ataIrsaliyeGiris(gonderi, u"ACTUALDESPATCHDATE"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    // A negative result means the store failed; 0 and above count as saved.
    return fnk_SatiriTekIslemdeKaydet(gonderi) >= 0;
}

QList<std::pair<QString, QString>> fnk_TasiyiciKolonlari()
{
    // In each pair the shipment column comes first and the carrier card's key second. Copying and
    // clearing both walk this list, so a pair added here is handled by both; the first name must
    // match a field defined in fnk_GonderiKaydiAc exactly.
    return { { u"BAGLITASIYICIID"_s, u"TASIYICIID"_s }, { u"DRIVERPERSON_FIRSTNAME"_s, u"SURUCU_ADI"_s },
        { u"DRIVERPERSON_FAMILYNAME"_s, u"SURUCU_SOYADI"_s }, { u"DRIVERPERSON_NATIONALITYID"_s, u"SURUCU_TCKN"_s },
        { u"CARRIERPARTY_PARTYNAME"_s, u"FIRMAADI"_s }, { u"CARRIERPARTY_ADRES"_s, u"ADRES"_s },
        { u"CARRIERPARTY_SEHIR"_s, u"SEHIR"_s }, { u"CARRIERPARTY_ILCE"_s, u"ILCE"_s },
        { u"CARRIERPARTY_VERGINO"_s, u"VERGINO"_s }, { u"CARRIERPARTY_POSTAKODU"_s, u"POSTAKODU"_s },
        { u"ROADTRANSPORT_PLAKA"_s, u"ARAC_PLAKASI"_s }, { u"RANSPORTEQUIPMENT_DORSEPLAKA"_s, u"DORSE_PLAKASI"_s } };
}

namespace {

// Stores the carrier's columns the program put in the row; a refused or failed store drops them,
// so the panel shows what is stored, not values that were never kept.
bool gonderiyiKaydetVeyaBirak(db::RowSet& gonderi)
{
    // Reads the result as fnk_GonderiKaydet does: negative is a failure.
    if (fnk_SatiriTekIslemdeKaydet(gonderi) >= 0)
        return true;
    if (gonderi.state() != db::RowSet::State::Browse)
        gonderi.cancel();
    return false;
}

} // namespace

bool fnk_TasiyiciKopyala(db::RowSet& gonderi, const QVariantMap& tasiyici)
{
    // The note's id comes from the shipment row itself, so the row must already be linked to its
    // note.
    if (!kayitVar(gonderi) || !gonderiYazilabilir(gonderi, gonderi.fieldByName(u"BAGLI_IRSALIYEID"_s)->asInteger()))
        return false;
    duzenle(gonderi);
    for (const auto& [kolon, kart] : fnk_TasiyiciKolonlari()) {
        // A key missing from the card gives an empty value, stored as 0 for the carrier id and as
        // empty text elsewhere. No column keeps data of the previous carrier this way.
        const QVariant v = tasiyici.value(kart);
        ataIrsaliyeGiris(gonderi, kolon, kolon == u"BAGLITASIYICIID"_s ? QVariant(v.toInt()) : QVariant(v.toString()));
    }
    return gonderiyiKaydetVeyaBirak(gonderi);
}

bool fnk_TasiyiciTemizle(db::RowSet& gonderi)
{
    if (!kayitVar(gonderi) || !gonderiYazilabilir(gonderi, gonderi.fieldByName(u"BAGLI_IRSALIYEID"_s)->asInteger()))
        return false;
    duzenle(gonderi);
    // The carrier id is an integer column and gets 0; the others are text and are emptied. The
    // delivery address and the despatch date are not in the list and stay.
    for (const auto& [kolon, kart] : fnk_TasiyiciKolonlari())
        ataIrsaliyeGiris(gonderi, kolon, kolon == u"BAGLITASIYICIID"_s ? QVariant(0) : QVariant(u""_s));
    if (!gonderiyiKaydetVeyaBirak(gonderi))
        return false;
    // Said after the store succeeded, so the message does not announce a clearing that was
    // refused.
    Dialogs::message(u"Taşıyıcı (Nakliyeci) Bilgileri Temizlendi "_s);
    return true;
}

// ---- e-despatch

bool fnk_IrsaliyeKilitli(const db::RowSet& baslik)
{
    // The lock follows from the stored e-document status; without a record nothing is locked.
    return kayitVar(baslik) && fnk_CtrlEFaturaDurum(metin(baslik, u"EFTR_DURUM_YAP"_s));
}

bool fnk_IrsaliyeEttnDegistir(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    // Needs a stored note; a new one goes through the normal save, which sees to its ETTN itself.
    if (irsaliyeId(baslik) <= 0)
        return false;
    duzenle(baslik);
    ataIrsaliyeGiris(baslik, u"EFATURA_ETTN"_s, fnk_GUIDUret());
    // A new ETTN makes a new document: what the integrator holds stays with the old one.
    ataIrsaliyeGiris(baslik, u"EFATURA_AKTIF"_s, false);
    for (const QString& k : { u"EFTR_DURUM_CODE"_s, u"EFTR_DURUM_YAP"_s, u"EFTR_DURUMACIKLAMA"_s })
        ataIrsaliyeGiris(baslik, k, QString());
    // Goes through the normal save, so its test whether the note may be written applies here too
    // and can refuse the new ETTN.
    return fnk_IrsaliyeBaslikKaydet(baslik, depoId, depoAdi);
}

bool fnk_IrsaliyeEDurumGuncelle(db::RowSet& baslik)
{
    // A note that was not stored yet has no status to ask for.
    if (irsaliyeId(baslik) <= 0 || baslik.state() == db::RowSet::State::Insert)
        return false;
    // A send of unknown outcome is settled as the send dialog does: flag and number with the status.
    if (metin(baslik, u"EFTR_DURUM_CODE"_s) == kEBelgeSonucBilinmiyor) {
        // True here says that the request was passed on; this branch puts nothing in the loaded
        // row, so the caller has to read the header again to see a change.
        EDonusumGirisleri().fnk_eIrsDurumUpdate(metin(baslik, u"EFATURA_ETTN"_s));
        return true;
    }
    const ttIrsaliyeStatus st
        = EDonusumGirisleri().fnkEIrs_IrsaliyeStatu(QString(), metin(baslik, u"EFATURA_ETTN"_s));
    // A failed query leaves the stored status as it was.
    if (st.tt_Error)
        return false;
    const ttStatuText t = EDonusumGirisleri().fnk_EIrsaliyeDurumTXT(st.tt_STATUS);
    // A code or text shorter than two characters is taken as no usable status and is not stored
    // over the existing one.
    if (t.dt_DurumKodu.size() < 2 || t.dt_yap.size() < 2)
        return false;
    // The status is saved by the note's key through the shared helper and not through
    // fnk_IrsaliyeBaslikKaydet, so no number is drawn and the shipment row is not touched.
    return fnk_BelgeEDurumSakla(baslik, baslikTablosuIrsaliyeGiris(), u"IRSALIYEID"_s, t);
}
