// The despatch note list's rules: see IrsaliyeListeKurallari.h.
#include "belge/irsaliye/IrsaliyeListeKurallari.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "cari/HareketSeriNolari.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;
using T = db::FieldType;

// ---- columns

void fnk_IrsaliyeListeAlanlariKur(db::RowSet& r)
{
    // The list's SELECT takes its columns from the dataset through fnk_SQLAlanListesi, so these
    // fields have to be in place before fnk_IrsaliyeListeAc runs, and a name added here has to be
    // one the query can supply.
    alanEkle(r, u"IRSALIYEID"_s, T::AutoInc);
    alanEkle(r, u"FATURALANDI"_s, T::Boolean);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanlar(r, T::Integer, 0, { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU" });
    alanEkle(r, u"EVRAKNO"_s, T::String, 100);
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SAAT" });
    alanlar(r, T::String, 225, { u"UNVAN", u"ADRES1" });
    alanlar(r, T::String, 100, { u"SEHIR1", u"ILCE1" });
    alanEkle(r, u"POSTAKODU"_s, T::String, 20);
    alanlar(r, T::String, 100, { u"VERGINO", u"VERGIDAIRESI" });
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"DEPOADI"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"EFATURA_AKTIF"_s, T::Boolean);
    alanlar(r, T::String, 50, { u"EFATURA_ETTN", u"EFATURA_SENARYO", u"EFATURA_FATURATIPKODU" });
    alanEkle(r, u"PARABIRIM_DOVIZKURU"_s, T::Float);
    alanlar(r, T::String, 10, { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI" });
    alanlar(r, T::String, 50, { u"MERSISNO", u"TICSICILNO" });
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanlar(r, T::Float, 0,
        { u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR", u"CALC_TOPTEVKIFAT", u"CALC_TOPKDVTUTAR_BRUT",
            u"CALC_NETTUTAR", u"CALC_ODENENTUTAR" });
    alanlar(r, T::String, 100, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(r, T::String, 50, { u"EFTR_DURUM_CODE", u"EFTR_DURUM_YAP" });
    alanEkle(r, u"EFTR_DURUMACIKLAMA"_s, T::String, 250);
    alanEkle(r, u"EFTR_DURUM_UPDATE"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"BAGLI_FATURAID"_s, T::Integer);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
}

void fnk_IrsaliyeListeKalemAlanlariKur(db::RowSet& r)
{
    // Starts from the line fields shared by the documents and adds what the despatch list needs on
    // top: the two document keys, the VAT exemption pair and the joined account and stock fields.
    fnk_BelgeKalemAlanlariKur(r);
    alanlar(r, T::Integer, 0, { u"IRSALIYEID", u"FATURAID" });
    alanEkle(r, u"KDVISTISNAKODU"_s, T::String, 50);
    alanEkle(r, u"KDVISTISNAKODUACIKLAMA"_s, T::String, 225);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
    fnk_JoinAlanlariKur(r, u"tblSTOK"_s);
}

// ---- search

TIrsaliyeListeSorgu fnk_IrsaliyeListeSorgusu(const QString& kolonListesi, const TIrsaliyeListeArama& a)
{
    // The search itself is the shared document list query; only the table and its key are
    // particular to despatch notes. The searchable fields are the invoice list's, so a change to
    // fnk_FaturaAramaAlanlari changes this search too.
    return fnk_BelgeListeSorgusu(
        kolonListesi, u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, QString(), fnk_FaturaAramaAlanlari(), a);
}

bool fnk_IrsaliyeListeAc(db::Dataset& d, const TIrsaliyeListeArama& a, TIrsaliyeListeSorgu* sorgu)
{
    const TIrsaliyeListeSorgu q = fnk_IrsaliyeListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a);
    // Handed out before the opening, so a caller that passes a pointer has the query even when the
    // opening fails. A null pointer means the caller doesn't need it.
    if (sorgu)
        *sorgu = q;
    return veriseti::ac(d, q);
}

TSorgu fnk_IrsaliyeListeKalemSorgusu(const QString& kolonListesi, const TIrsaliyeListeSorgu& liste)
{
    return fnk_BelgeListeKalemSorgusu(kolonListesi, u"IRSALIYEID"_s, liste);
}

// Pass the query that fnk_IrsaliyeListeAc gave out: the lines are selected from it, and a query
// from another search would bring lines that don't match the notes on screen.
bool fnk_IrsaliyeListeKalemAc(db::Dataset& d, const TIrsaliyeListeSorgu& liste)
{
    return veriseti::ac(d, fnk_IrsaliyeListeKalemSorgusu(fnk_SQLAlanListesi(d, u"tblKALEM"_s), liste));
}

// ---- captions and questions

QStringList fnk_IrsaliyeIslemleri()
{
    // The order is fixed: fnk_IrsaliyeIslemTuru uses the position as the operation code, 0 for
    // outgoing and 1 for incoming.
    return { u"GİDEN İRSALİYE"_s, u"GELEN İRSALİYE"_s };
}

QString fnk_IrsaliyeIslemTuru(const QVariant& islemKodu)
{
    // Without this check a missing code would become 0 through toInt() and be shown as an outgoing
    // note.
    if (islemKodu.isNull() || islemKodu.toString().isEmpty())
        return {};
    // Any number other than 0 reads as incoming, which keeps the index inside the two-item list: 0
    // gives "GİDEN İRSALİYE", while 1 and 5 both give "GELEN İRSALİYE".
    return fnk_IrsaliyeIslemleri().at(islemKodu.toInt() == 0 ? 0 : 1);
}

QString fnk_IrsaliyeListeDuzeltSorusu(const QString& islem)
{
    return u" "_s + islem + u" DÜZELTMEK İSTİYOR MUSUNUZ?."_s + u"\r"_s;
}

QString fnk_IrsaliyeFaturayaGitSorusu()
{
    return u" İRSALİYENIN BAĞLANTIĞI FATURAYA YÖNLENDİRİLİYORSUNUZ\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s;
}

QString fnk_IrsaliyeFaturalanmamis()
{
    return u"Bu İrsaliye Henüz Faturalandırılmamış"_s;
}

const QList<TIrsaliyeListeSablonu>& fnk_IrsaliyeListeSablonlari()
{
    // Built once on the first call and kept for the run, so the returned reference stays valid.
    // Only the last entry sets the third member; the others leave it at its default.
    static const QList<TIrsaliyeListeSablonu> s {
        { u"1. İrsaliye Listesi"_s, u"fatura/irsaliye-listesi1.fr3"_s },
        { u"2. İrsaliye Listesi"_s, u"fatura/irsaliye-listesi2.fr3"_s },
        { u"1. İrsaliye Listesi - Yatay"_s, u"fatura/irsaliye-listesi-yatay1.fr3"_s },
        { u"2. İrsaliye Listesi - Yatay"_s, u"fatura/irsaliye-listesi-yatay2.fr3"_s },
        { u"1. Ayrıntılı İrsaliye Listesi (Kalem Dahil)"_s, u"fatura/irsaliye-listesi-ayrintili1.fr3"_s, true },
    };
    return s;
}

// ---- deletion

QString fnk_IrsaliyeSilFaturaliMesaji()
{
    return u"Faturalandırılmış İrsaliye Silinemez. Önce Fatura Bağlantısını Koparın"_s;
}

QString fnk_IrsaliyeSilEIrsaliyeSorusu()
{
    return u"DİKKAT Bu kayıt E-Fatura/Arşiv işlemi.\r Kaydını Silmek İstediğinize Emin misiniz? "_s;
}

// Deletes by marking: the header, its lines and their serial numbers stay in the tables with
// SILINDI, the time and the user. The checks and the question come first, then all the writes in
// one transaction. The result is 0 on every path, so a caller can't tell from it whether the note
// was deleted.
int fnk_IrsaliyeSIL(int vIrsaliyeID)
{
    const QString baslikTablosu = AktifTabloOnEki + u"IRSALIYEBASLIK"_s;
    const SqlSonuc baslik = TFonkDB::fnk_ExecSQLf(u"SELECT   IRSALIYEID,CARIID,EVRAKNO,FATURALANDI,BAGLI_FATURAID,   "_s
                                                  u"EFATURA_AKTIF,EFATURA_ETTN,EFTR_DURUM_CODE,EFTR_DURUM_YAP,SILINDI   FROM "_s
            + baslikTablosu + u" WHERE IRSALIYEID=? "_s,
        { vIrsaliyeID });
    // A note deleted already (a list not refreshed yet) keeps who deleted it and when.
    if (!baslik.ok || baslik.isEmpty() || baslik.value(0, u"SILINDI"_s).toBool())
        return 0;
    // An early answer that spares the user the question below; the UPDATE's own condition is what
    // decides.
    if (baslik.value(0, u"FATURALANDI"_s).toBool()) {
        Dialogs::message(fnk_IrsaliyeSilFaturaliMesaji());
        return 0;
    }
    // When this returns false the deletion ends here, before the question and before any write.
    if (!fonkKontrol().fnk_BelgeSonucuBiliniyor(u"IRSALIYEID"_s, vIrsaliyeID))
        return 0;
    // Asked before anything is locked: the user may take their time.
    if (baslik.value(0, u"EFATURA_AKTIF"_s).toBool()
        && !onayVerildi(Dialogs::fnk_MesajKutusu(
            fnk_IrsaliyeSilEIrsaliyeSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return 0;

    // Shared by both updates. Its two placeholders and the id at the end of each WHERE fix the
    // order of damga: time, user, note id.
    const QString sil = u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    const QVariantList damga { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
        vIrsaliyeID };
    // The invoiced mark is checked again under the write lock: a note billed since it was read
    // belongs to its invoice now.
    const QString basligi = u"UPDATE "_s + baslikTablosu + sil + u" WHERE IRSALIYEID=? AND FATURALANDI=#False "_s;
    // HAREKETTURKODU=3 and IRSALIYEID<>0 keep the update to despatch lines that belong to a note.
    // SILINDI=#False leaves lines deleted earlier with their own time and user.
    const QString kalemler = u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET"_s + sil
        + u" WHERE HAREKETTURKODU=3 AND IRSALIYEID<>0 AND IRSALIYEID=? AND SILINDI=#False "_s;
    // Tells the two failures apart after the transaction, since both come back as false.
    bool faturalanmis = false;
    const bool tamam = fnk_TekIslemde(
        [&] {
            db::Connection* c = frmData().Bagla_AdoMainConnect();
            // The header goes first: if no row changes, the lambda returns false before stock
            // cards, serial numbers or lines are touched.
            if (c->exec(TFonkDB::fnk_SQL_Suz(basligi), damga) == 0) {
                faturalanmis = true;
                return false;
            }
            fnk_StokKartlariniKuyrugaKoy(u"HAREKETTURKODU=3 AND IRSALIYEID<>0 AND IRSALIYEID=?"_s, { vIrsaliyeID });
            // Serial numbers get the same time and user as the header and lines. Only a negative
            // result cancels the whole deletion; 0 passes, as for a note without serial numbers.
            if (fnk_SeriNolariSilindiIsaretle(u"HAREKETTURKODU=3 AND IRSALIYEID<>0 AND IRSALIYEID=?"_s, { vIrsaliyeID },
                    damga[0].toDateTime(), damga[1].toInt())
                < 0)
                return false;
            // The row count is not checked, because a note without lines can be deleted as well.
            c->exec(TFonkDB::fnk_SQL_Suz(kalemler), damga);
            return true;
        });
    // Messages wait until the transaction has ended, so no lock is held while a dialog is open.
    if (faturalanmis)
        Dialogs::message(fnk_IrsaliyeSilFaturaliMesaji());
    else if (!tamam)
        Dialogs::error(u"İrsaliye silinemedi; hiçbir kayıt değiştirilmedi."_s);
    return 0;
}
