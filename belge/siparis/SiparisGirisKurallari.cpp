// The order's rules without the form: see SiparisGirisKurallari.h.
#include "belge/siparis/SiparisGirisKurallari.h"

#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaKalemOrtak.h"
#include "belge/siparis/SiparisDurum.h"
#include "cari/CariHareketKurallari.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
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

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;
using veriseti::duzenle;
using veriseti::metin;

namespace {

const QStringList kSiparisGirisEvetHayir { u"Evet"_s, u"Hayır"_s };

QString baslikTablosuSiparisGiris()
{
    return AktifTabloOnEki + u"SIPARISBASLIK"_s;
}

void ataSiparisGiris(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

int siparisId(const db::RowSet& b)
{
    return b.active() ? b.fieldByName(u"SIPARISID"_s)->asInteger() : 0;
}

bool yaziliyorSiparisGiris(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

void satirlarBasligaUysunSiparisGiris(int id, const TBelgeBaslikDegerleri& d)
{
    // The copy shows its own error; the caller's transaction must still keep nothing.
    if (!fnk_SatirlarBasligaUysun(TBelgeTuru::Siparis, id, d))
        throw db::DbError(u"Sipariş kalemleri başlık bilgilerine uydurulamadı."_s);
}

} // namespace

// ---- header

QString fnk_SiparisTurAdi(int islemKodu)
{
    // 0 means a received order; every other code, not just 1, reads as a given one. The word,
    // counter and tab functions below split the same way, so a third kind would have to be added
    // to all four.
    return islemKodu == 0 ? u"ALINAN SİPARİŞ"_s : u"VERİLEN SİPARİŞ"_s;
}

QString fnk_SiparisTurKelimesi(int islemKodu)
{
    return islemKodu == 0 ? u"ALINAN"_s : u"VERİLEN"_s;
}

QString fnk_SiparisSayacAdi(int islemKodu)
{
    return islemKodu == 0 ? u"SiparisAlinanNo"_s : u"SiparisVerilenNo"_s;
}

QString fnk_SiparisSekmeAdi(int islemKodu)
{
    return islemKodu == 0 ? u"Alınan Sipariş"_s : u"Verilen Sipariş"_s;
}

QString fnk_SiparisBasligi(int islemKodu, const QString& kipKelimesi)
{
    return u"Sipariş » "_s + fnk_SiparisSekmeAdi(islemKodu) + u" » "_s + kipKelimesi;
}

// The field list is set up once per dataset and the SELECT is built from it, so a column missing
// from the lists below is not read. An id of 0 cannot satisfy the WHERE clause: the dataset opens
// empty, and the form appends its new order to that.
void fnk_SiparisBaslikAc(db::Dataset& baslik, int vSiparisID)
{
    baslik.close();
    if (!baslik.findField(u"SIPARISID"_s)) {
        using T = db::FieldType;
        baslik.addField(u"SIPARISID"_s, T::AutoInc);
        alanlar(baslik, T::Integer, 0,
            { u"FATURALANDI_DURUMID", u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"BAGLI_FATURAID",
                u"OLD_CARIHAREKETID", u"DEPOID", u"SILINDI_USERID", u"PERSONELID" });
        alanlar(baslik, T::String, 100,
            { u"REF_NO", u"EVRAKNO", u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI", u"OZELKOD1", u"OZELKOD2",
                u"OZELKOD3" });
        alanlar(baslik, T::String, 225, { u"UNVAN", u"ADRES1", u"ACIKLAMA", u"DEPOADI", u"PERSONELADI" });
        alanlar(baslik, T::String, 50, { u"MERSISNO", u"TICSICILNO" });
        alanlar(baslik, T::String, 20, { u"POSTAKODU", u"PARABIRIMID" });
        alanlar(baslik, T::String, 10, { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI" });
        alanlar(baslik, T::Memo, 0, { u"SIPARIS_NOTE" });
        alanlar(baslik, T::DateTime, 0, { u"TARIH", u"SAAT", u"SILINDI_TARIHSAAT" });
        alanlar(baslik, T::Float, 0,
            { u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR", u"CALC_TOPTEVKIFAT",
                u"CALC_TOPKDVTUTAR_BRUT", u"CALC_NETTUTAR", u"CALC_ODENENTUTAR", u"BORC", u"ALACAK",
                u"PARABIRIM_DOVIZKURU" });
        alanlar(baslik, T::Boolean, 0, { u"FATURALANDI", u"SILINDI" });
    }
    baslik.setBaseTable(baslikTablosuSiparisGiris());
    veriseti::ac(baslik,
        { u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(baslik, QString()) + u" FROM "_s + baslikTablosuSiparisGiris()
                + u" WHERE SIPARISID<>0 AND SIPARISID=?"_s,
            { vSiparisID } });
}

void fnk_SiparisBaslikVarsayilanlari(db::RowSet& baslik, int islemKodu, int cariId, int depoId,
    const QString& depoAdi)
{
    fnk_BelgeBaslikVarsayilanlari(baslik, 200, islemKodu, cariId, depoId, depoAdi);
}

bool fnk_SiparisNoVer(db::RowSet& baslik)
{
    return fnk_BelgeNoVer(baslik, fnk_SiparisSayacAdi(baslik.fieldByName(u"ISLEMKODU"_s)->asInteger()));
}

bool fnk_SiparisBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    if (!baslik.active() || (baslik.state() == db::RowSet::State::Browse && baslik.isEmpty()))
        return false;
    duzenle(baslik);
    const QString oncekiNo = metin(baslik, u"EVRAKNO"_s);
    const bool tamam = fnk_SatirTekIslemde(baslik, [&] {
        if (!fonkKontrol().fnk_BelgeYazilabilir(u"SIPARISID"_s, siparisId(baslik)))
            return false;
        if (metin(baslik, u"EVRAKNO"_s).isEmpty())
            fnk_SiparisNoVer(baslik);
        if (baslik.fieldByName(u"DEPOID"_s)->asInteger() == 0) {
            ataSiparisGiris(baslik, u"DEPOID"_s, depoId);
            ataSiparisGiris(baslik, u"DEPOADI"_s, depoAdi);
        }
        return baslik.post();
    });
    // Example: EVRAKNO is blank, the step above gives it a number and then the post fails. The
    // blank is put back here, so the next attempt asks for a number again rather than keeping one
    // from a transaction that was not kept. A typed number equals oncekiNo and is left alone.
    if (!tamam && yaziliyorSiparisGiris(baslik) && metin(baslik, u"EVRAKNO"_s) != oncekiNo)
        ataSiparisGiris(baslik, u"EVRAKNO"_s, oncekiNo);
    return tamam;
}

// The lookup runs first so the check judges the header as the lookup leaves it. Two failures can
// be told apart in the result: kontrol.gecti false means the check stopped the save before the
// store was tried; gecti true without kaydedildi means the store itself failed.
TFaturaKaydetSonucu fnk_SiparisKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    TFaturaKaydetSonucu r;
    if (!baslik.active())
        return r;
    fnk_FaturaVergiNoSorgusu(baslik, true);
    r.kontrol = fnk_FaturaBaslikKontrol(baslik);
    if (!r.kontrol.gecti)
        return r;
    r.kaydedildi = fnk_SiparisBaslikKaydet(baslik, depoId, depoAdi);
    return r;
}

QString fnk_SiparisKaydedildiMetni()
{
    return u"Kayıt Başarıyla Tamamlandı! "_s;
}

// Posts the header with the new kind, then copies its values to the lines, then recomputes them;
// the order matters, since the copy takes the header's values after the post. A refused post, an
// exception from the copy or a recompute result other than 0 fails the whole step.
bool fnk_SiparisTuruDegistir(db::RowSet& baslik, int islemKodu)
{
    if (siparisId(baslik) <= 0 || baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return false;
    if (Dialogs::fnk_MesajKutusu(u"Sipariş İşlem Türü \r"_s + fnk_SiparisTurKelimesi(islemKodu)
                + u" SİPARİŞ\r olarak değiştirelecek \rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s,
            DlgType::Warning, kSiparisGirisEvetHayir)
        != Dialogs::mrYes)
        return false;
    duzenle(baslik);
    const int onceki = baslik.fieldByName(u"ISLEMKODU"_s)->asInteger();
    ataSiparisGiris(baslik, u"ISLEMKODU"_s, islemKodu);
    const int id = siparisId(baslik);
    const bool tamam = fnk_SatirTekIslemde(baslik, [&] {
        if (!baslik.post())
            return false;
        satirlarBasligaUysunSiparisGiris(id, fnk_BelgeBaslikDegerleri(baslik));
        return fonkKontrol().fnk_StokHarGuncelle_SIP(id) == 0;
    });
    // Puts back just the kind when the row is still open; other edits the user had typed in the
    // header stay for a new attempt.
    if (!tamam && yaziliyorSiparisGiris(baslik))
        ataSiparisGiris(baslik, u"ISLEMKODU"_s, onceki);
    return tamam;
}

bool fnk_SiparisYeniSor(const db::RowSet& baslik, int islemKodu)
{
    if (siparisId(baslik) <= 0 || baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return false;
    return Dialogs::fnk_MesajKutusu(fnk_SiparisTurKelimesi(islemKodu) + u" SİPARİŞ EKLEMEK İSTİYOR MUSUNUZ? "_s,
               DlgType::Warning, kSiparisGirisEvetHayir)
        == Dialogs::mrYes;
}

// ---- lines

QString fnk_SiparisKalemSorgusu()
{
    // The invoiced quantities per line through the journal's index on BAGLI_SIP_KALEM.
    const QString faturalanan = u"(SELECT SUM(%1) FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblFATURA WHERE tblFATURA.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID "
          "AND tblFATURA.SILINDI=False) AS %2"_s;
    QString secim = fnk_StokHareketSecimi(0, false);
    // The two sums go in at the end of the select list, found by the line break before FROM; the
    // shared select must keep that break. The subqueries have a plain blank before their own FROM,
    // so they cannot be mistaken for it. For a line with nothing invoiced both sums are NULL, not
    // 0.
    const qsizetype from = secim.indexOf(u"\r\nFROM "_s);
    secim.insert(from,
        u", "_s + faturalanan.arg(u"tblFATURA.MIKTAR"_s, u"SUM_MIKTAR_FTRLANAN"_s) + u", "_s
            + faturalanan.arg(u"tblFATURA.MIKTAR2"_s, u"SUM_MIKTAR2_FTRLANAN"_s));
    // Lines of invoices made from the order carry its SIPARISID too; kind 201 keeps them out, or
    // an invoiced quantity would show up as a further order line.
    return secim
        + u"WHERE tblMAIN.SIPARISID<>0 AND tblMAIN.SIPARISID=? AND +tblMAIN.HAREKETTURKODU=201 "
          "AND tblMAIN.SILINDI=False\r\nORDER BY tblMAIN.CARIHAREKETID"_s;
}

void fnk_SiparisKalemleriAc(db::Dataset& kalemler, int vSiparisID)
{
    db::Connection* c = &frmData().fnk_AnaBaglanti();
    kalemler.close();
    // SUM_MIKTAR2_FTRLANAN is the last field added, so finding it means the whole set was built on
    // an earlier open. Both sums are read-only because they come from subqueries and are no
    // columns of CARIHAREKET, the table the writes go to.
    if (!kalemler.findField(u"SUM_MIKTAR2_FTRLANAN"_s)) {
        fnk_StokHareketAlanlariKur(kalemler, *c, false);
        for (const QString& ad : { u"SUM_MIKTAR_FTRLANAN"_s, u"SUM_MIKTAR2_FTRLANAN"_s })
            kalemler.addField(ad, db::FieldType::Float)->setReadOnly(true);
    }
    kalemler.setConnection(c);
    kalemler.setSql(TFonkDB::fnk_SQL_Suz(fnk_SiparisKalemSorgusu()));
    kalemler.setParams({ vSiparisID });
    // The store writes by the journal's key alone, only the columns that changed.
    kalemler.setBaseTable(AktifTabloOnEki + u"CARIHAREKET"_s);
    kalemler.open();
}

namespace {

// The stored totals of the order a line belongs to, inside the line's transaction.
void kalemToplamlariSiparisGiris(int cariHareketId)
{
    // The first call builds a function from the key column and the totals writer, and the second
    // pair of brackets runs it for this line. The add, save and delete functions below pass it as
    // their callback, so an exception from the writer reaches the code that runs their step.
    fnk_BelgeKalemToplamlari(u"SIPARISID"_s, [](int id) { fnk_SiparisToplamlariniYaz(id); })(cariHareketId);
}

} // namespace

int fnk_SiparisKalemEkleStokId(db::RowSet& baslik, int stokId)
{
    return fnk_BelgeKalemEkleStokId(baslik, stokId, TBelgeKalemTuru::Siparis, kalemToplamlariSiparisGiris);
}

int fnk_SiparisKalemEkleBarkod(db::RowSet& baslik, const QString& barkod)
{
    return fnk_BelgeKalemEkleBarkod(baslik, barkod, TBelgeKalemTuru::Siparis, kalemToplamlariSiparisGiris);
}

void fnk_SiparisKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik)
{
    fnk_BelgeKalemVarsayilanlari(kalem, baslik, u"SIPARISID"_s, hareket::tur::SiparisKalem);
}

bool fnk_SiparisKalemKaydet(db::RowSet& kalem)
{
    return fnk_BelgeKalemKaydet(kalem, kalemToplamlariSiparisGiris);
}

bool fnk_SiparisKalemSil(int cariHareketId)
{
    // The kind condition keeps the deletion to order lines: an invoice line made from an order has
    // a SIPARISID as well, but its kind is not 201 and it does not match.
    return fnk_BelgeKalemSil(cariHareketId, u"CARIHAREKETID=? AND HAREKETTURKODU=201 AND SIPARISID<>0"_s,
        u"Sipariş kalemi silinemedi; hiçbir değişiklik yapılmadı."_s, kalemToplamlariSiparisGiris);
}

// The difference counts in both directions. With MIKTAR2 12, an invoiced 12.0000004 is whole
// (difference 0.0000004), while 8 and 15 are not. A NULL sum converts to 0, so a line of quantity
// 0 with nothing invoiced counts as whole.
bool fnk_SiparisKalemTamFaturalandi(const QVariant& faturalanan2, const QVariant& miktar2)
{
    return std::abs(faturalanan2.toDouble() - miktar2.toDouble()) <= 1e-6;
}

QString fnk_FaturalanmisMiktarMetni(const QVariant& miktar, const QString& birim)
{
    return formatFloat(u"###,###,##0.## "_s, miktar.toDouble()) + birim;
}

// ---- totals and status

TFaturaToplamlari fnk_SiparisToplamlariOku(int vSiparisID)
{
    return fnk_BelgeSatirToplamlari(fnk_SiparisKalemKosulu(), vSiparisID);
}

TFaturaToplamlari fnk_SiparisToplamlariniYaz(int vSiparisID, int* durum)
{
    const TFaturaToplamlari t = fnk_SiparisToplamlariOku(vSiparisID);
    const int d = fnk_Sip_Faturalandirma_Durum(vSiparisID, false);
    // Totals and status go in with one UPDATE, so a stored status belongs to the stored totals.
    // The eight values follow the order of the question marks; CALC_ODENENTUTAR is a literal 0 and
    // takes none. Deleted orders and id 0 are left out by the WHERE clause.
    const SqlSonuc yazilan = TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + baslikTablosuSiparisGiris()
            + u" SET FATURALANDI_DURUMID=?, CALC_ARATOPLAM=?, CALC_TOPKDVTUTAR=?, CALC_TOPISKTUTAR=?, "
              "CALC_TOPTEVKIFAT=?, CALC_TOPKDVTUTAR_BRUT=?, CALC_ODENENTUTAR=0, CALC_NETTUTAR=? "
              "WHERE SILINDI<>True AND SIPARISID>0 AND SIPARISID=?"_s,
        { d, t.calc_AraToplam, t.calc_KDVTutar, t.calc_ToplamIskontoTutar, t.calc_TevkifatTutar, t.calc_KDVTutar_Brut,
            t.calc_TopFiyat_KDVDahil, vSiparisID });
    if (!yazilan.ok)
        throw db::DbError(u"Sipariş toplamları yazılamadı."_s);
    if (durum)
        *durum = d;
    return t;
}

bool fnk_SiparisHesapZinciri(const db::RowSet& baslik, TFaturaToplamlari* toplamlar, int* durum)
{
    const int id = siparisId(baslik);
    // An order not stored yet has nothing to sum. This is a success that leaves both outputs
    // untouched, so callers must set them beforehand.
    if (id <= 0)
        return true;
    TFaturaToplamlari t;
    int d = 0;
    // A screen that may only read shows the sums of the stored lines and writes nothing.
    if (fnk_EtkinEkranSaltOkunur()) {
        if (toplamlar)
            *toplamlar = fnk_SiparisToplamlariOku(id);
        if (durum)
            *durum = fnk_Sip_Faturalandirma_Durum(id, false);
        return true;
    }
    const TBelgeBaslikDegerleri degerler = fnk_BelgeBaslikDegerleri(baslik);
    // t and d are filled inside the step and handed out after it has succeeded; when it fails, the
    // caller's variables keep their old values and do not show totals that were not stored.
    const bool tamam = fnk_TekIslemde(
        [&] {
            t = fnk_SiparisToplamlariniYaz(id, &d);
            satirlarBasligaUysunSiparisGiris(id, degerler);
            return true;
        },
        u"Sipariş toplamları yazılamadı; hiçbir kayıt değiştirilmedi."_s);
    if (!tamam)
        return false;
    if (toplamlar)
        *toplamlar = t;
    if (durum)
        *durum = d;
    return true;
}

// ---- linked invoices

QString fnk_SiparisBagliFaturalarSorgusu()
{
    // GROUP BY folds the journal rows into one per invoice: three lines of the order put on one
    // invoice give a single entry. Kind 3 takes the invoice lines and leaves out the order's own
    // lines of kind 201, which share the SIPARISID.
    return u"SELECT tblMAIN.FATURAID, tblFTR.EVRAKNO, tblFTR.TARIH FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblMAIN INNER JOIN "_s + AktifTabloOnEki
        + u"FATURABASLIK tblFTR ON tblMAIN.FATURAID=tblFTR.FATURAID "
          "WHERE tblMAIN.SIPARISID<>0 AND tblMAIN.SIPARISID=? AND +tblMAIN.HAREKETTURKODU=3 "
          "AND tblMAIN.SILINDI=False "
          "GROUP BY tblMAIN.FATURAID, tblFTR.EVRAKNO, tblFTR.TARIH ORDER BY tblFTR.TARIH, tblMAIN.FATURAID"_s;
}

bool fnk_SiparisFaturayaGit(int vFaturaID)
{
    if (vFaturaID <= 0)
        return false;
    if (Dialogs::fnk_MesajKutusu(u"BAĞLANTIĞI FATURAYA YÖNLENDİRİLİYORSUNUZ\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s,
            DlgType::Warning, kSiparisGirisEvetHayir)
        != Dialogs::mrYes)
        return false;
    return fnk_FaturaFormundaAc(vFaturaID);
}
