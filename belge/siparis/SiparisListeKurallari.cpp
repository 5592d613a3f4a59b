// The order list's rules: see SiparisListeKurallari.h.
#include "belge/siparis/SiparisListeKurallari.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;
using veriseti::kCrLf;
using T = db::FieldType;

// ---- columns

void fnk_SiparisListeAlanlariKur(db::RowSet& r)
{
    // In fnk_SiparisListeAc the SELECT's column list is taken from the dataset's own fields, so a
    // field added or renamed here changes the query as well and must exist in the order header
    // table.
    alanlar(r, T::Integer, 0, { u"FATURALANDI_DURUMID", u"ISLEMKODU" });
    alanEkle(r, u"SIPARISID"_s, T::AutoInc);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanlar(r, T::Integer, 0, { u"CARIID", u"HAREKETTURKODU" });
    alanEkle(r, u"EVRAKNO"_s, T::String, 100);
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SAAT" });
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    alanEkle(r, u"ADRES1"_s, T::String, 225);
    alanlar(r, T::String, 100, { u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI" });
    alanlar(r, T::String, 50, { u"MERSISNO", u"TICSICILNO" });
    alanlar(r, T::String, 100, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanEkle(r, u"POSTAKODU"_s, T::String, 20);
    alanEkle(r, u"FATURALANDI"_s, T::Boolean);
    alanlar(r, T::Integer, 0, { u"BAGLI_FATURAID", u"OLD_CARIHAREKETID" });
    alanlar(r, T::Float, 0,
        { u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR", u"CALC_TOPTEVKIFAT", u"CALC_TOPKDVTUTAR_BRUT",
            u"CALC_NETTUTAR", u"CALC_ODENENTUTAR", u"BORC", u"ALACAK" });
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"SIPARIS_NOTE"_s, T::Memo);
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"DEPOADI"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"PARABIRIM_DOVIZKURU"_s, T::Float);
    alanlar(r, T::String, 10, { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI" });
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    // The account card's columns come from a join, not from the header table, so they are added by
    // the shared helper under the alias tblCARI instead of being named here.
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
}

void fnk_SiparisKalemAlanlariKur(db::RowSet& r, bool bagliKalemler)
{
    // The order's own key goes in first, then the line fields shared with other documents, then
    // the further columns an order line is read with.
    alanlar(r, T::Integer, 0, { u"SIPARISID" });
    fnk_BelgeKalemAlanlariKur(r);
    alanEkle(r, u"KDVISTISNAKODU"_s, T::String, 50);
    alanEkle(r, u"KDVISTISNAKODUACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"REF_NO_STOKHAR"_s, T::String, 100);
    alanlar(r, T::String, 100, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(r, T::Integer, 0, { u"DEPOTRANSFERFISID", u"DEPOTRANSFERID", u"FATURAID" });
    alanlar(r, T::Float, 0,
        { u"CALC_BRM_ISKTUTAR", u"CALC_BRM_BRUT_KDVTUTAR", u"CALC_BRM_KDVTUTAR", u"CALC_BRM_TEVKIFATLI_KDVTUTAR",
            u"CALC_BRM_TEVKIFATTUTAR", u"CALC_GIRENSTOKMIK", u"CALC_CIKANSTOKMIK", u"CALC_GIRENSTOKTUTAR",
            u"CALC_CIKANSTOKTUTAR", u"CALC_BFIYAT_KDVHARIC", u"CALC_BFIYAT_KDVHARIC_ISKHARIC", u"CALC_BFIYAT_KDVDAHIL",
            u"CALC_TOP_KALEMISK", u"CALC_TOP_GENELISK", u"CALC_TOPKDVTUTAR", u"CALC_TOPTEVKIFATTUTAR",
            u"CALC_TOPISKONTOTUTAR", u"CALC_TOPFIYAT_KDVHARIC", u"CALC_TOPFIYAT_KDVDAHIL",
            u"CALC_CIKANSTOKTUTAR_KDVSIZ", u"CALC_GIRENSTOKTUTAR_KDVSIZ", u"CALC_GIREN_KDVTUTAR",
            u"CALC_CIKAN_KDVTUTAR", u"CALC_GIREN_TOPISK", u"CALC_CIKAN_TOPISK", u"CALC_ARATOPLAM",
            u"CALC_TOPKDVTUTAR_BRUT" });
    alanEkle(r, u"BAGLI_FATURAID"_s, T::Integer);
    alanEkle(r, u"FATURALANDI"_s, T::Boolean);
    // The two link columns are added on request, so a dataset set up without them does not ask the
    // database for them.
    if (bagliKalemler)
        alanlar(r, T::Integer, 0, { u"BAGLI_IRS_KALEM", u"BAGLI_SIP_KALEM" });
    // These two joins match the aliases and the fnk_SQLJoinAlanlari calls in
    // fnk_SiparisListeKalemSorgusu. Adding a joined table here needs its join and its columns
    // there too.
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
    fnk_JoinAlanlariKur(r, u"tblSTOK"_s);
    // Neither sum is a stored column: both are computed by the subqueries of
    // fnk_FaturalananMiktarlar, and the names here must equal the aliases given there.
    alanEkle(r, u"SUM_MIKTAR_FTRLANAN"_s, T::Float, 0, 1);
    alanEkle(r, u"SUM_MIKTAR2_FTRLANAN"_s, T::Float, 0, 1);
}

// ---- search

const QList<TCariAramaAlani>& fnk_SiparisAramaAlanlari()
{
    // The list is built once, on the first call, by copying the invoice search fields in their
    // order and leaving out ETTNNo, a column the order list's fields above do not name. A search
    // field added for invoices therefore appears here too, and must also exist for orders.
    static const QList<TCariAramaAlani> a = [] {
        QList<TCariAramaAlani> l;
        for (const TCariAramaAlani& x : fnk_FaturaAramaAlanlari())
            if (x.deger != u"ETTNNo"_s)
                l << x;
        return l;
    }();
    return a;
}

TSiparisListeSorgu fnk_SiparisListeSorgusu(const QString& kolonListesi, const TSiparisListeArama& a)
{
    // Code 200 picks the order headers; their lines carry 201, as the line query and the deletion
    // below show.
    return fnk_BelgeListeSorgusu(kolonListesi, u"SIPARISBASLIK"_s, u"SIPARISID"_s, u"and tblMAIN.HareketTurKodu=200  "_s,
        fnk_SiparisAramaAlanlari(), a);
}

bool fnk_SiparisListeAc(db::Dataset& d, const TSiparisListeArama& a, TSiparisListeSorgu* sorgu)
{
    // The query is handed out before it is run, so the caller has it even when opening fails.
    // Passing the same query to fnk_SiparisListeKalemAc reads the lines of exactly the orders that
    // this search selects.
    const TSiparisListeSorgu q = fnk_SiparisListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a);
    if (sorgu)
        *sorgu = q;
    return veriseti::ac(d, q);
}

QString fnk_FaturalananMiktarlar()
{
    // The prefix is read on each call, not kept in a static, so the text follows the active
    // tables.
    const QString onEk = AktifTabloOnEki;
    // The subquery refers to the outer row as tblMAIN, so it fits only a SELECT that gives the
    // order lines that alias. Deleted invoice lines are left out. For example, an order line
    // invoiced by two live lines of 4 and 3 and a deleted one of 2 gives 7; a line with no invoice
    // gives NULL, not 0.
    const QString kaynak = u"FROM "_s + onEk + u"CARIHAREKET AS tblFATURA "_s
        + u"WHERE tblFATURA.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID AND tblFATURA.SILINDI=#False ) "_s;
    return u"(SELECT SUM(tblFATURA.MIKTAR) "_s + kaynak + u"AS SUM_MIKTAR_FTRLANAN, "_s
        + u"(SELECT SUM(tblFATURA.MIKTAR2) "_s + kaynak + u"AS SUM_MIKTAR2_FTRLANAN "_s;
}

TSorgu fnk_SiparisListeKalemSorgusu(const QString& kolonListesi, const TSiparisListeSorgu& liste)
{
    // One read for the whole list, not one per order.
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // The list's condition is embedded below with its placeholders, and this text adds none of its
    // own, so the parameters can be taken over unchanged. A new placeholder would need its value
    // inserted at the matching position.
    q.params = liste.params;
    // Inside the IN subquery tblMAIN means the header table of the list, outside it the line
    // table. The left joins keep lines whose account or stock card is not found. Sorting by order
    // and then by line id keeps each order's lines together.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s
        + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + u","_s + fnk_FaturalananMiktarlar() + kCrLf + u"FROM (("_s + onEk
        + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s
        + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + u"LEFT JOIN "_s + onEk + u"StokKart tblSTOK "_s
        + u"ON tblSTOK.StokID=tblMAIN.StokID ) "_s + kCrLf
        + u" WHERE tblMAIN.HAREKETTURKODU=201 AND tblMAIN.SIPARISID<>0 AND tblMAIN.SILINDI=#False "_s + kCrLf
        + u" AND tblMAIN.SIPARISID IN (SELECT tblMAIN.SIPARISID "_s + liste.kaynak + u") "_s + kCrLf
        + u" ORDER BY tblMAIN.SIPARISID, tblMAIN.CARIHAREKETID "_s;
    return q;
}

bool fnk_SiparisListeKalemAc(db::Dataset& d, const TSiparisListeSorgu& liste)
{
    return veriseti::ac(d, fnk_SiparisListeKalemSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), liste));
}

// ---- captions and questions

QStringList fnk_SiparisIslemleri()
{
    // The position is the operation code: fnk_SiparisIslemTuru indexes this list with 0 or 1, so
    // the order must not change.
    return { u"ALINAN SİPARİŞLER"_s, u"VERİLEN SİPARİŞLER"_s };
}

QString fnk_SiparisIslemTuru(const QVariant& islemKodu)
{
    // A missing code gives an empty caption, so it is not mistaken for code 0. Otherwise 0 gives
    // the first caption and any other number, 1 or 5 alike, the second, which keeps the index
    // within the list.
    if (islemKodu.isNull() || islemKodu.toString().isEmpty())
        return {};
    return fnk_SiparisIslemleri().at(islemKodu.toInt() == 0 ? 0 : 1);
}

QString fnk_SiparisListeDuzeltSorusu(const QString& islem)
{
    return u" "_s + islem + u" DÜZELTMEK İSTİYOR MUSUNUZ?."_s + u"\r"_s;
}

const QList<TSiparisListeSablonu>& fnk_SiparisListeSablonlari()
{
    // The last entry alone sets the third member, the one whose caption says that lines are
    // included.
    static const QList<TSiparisListeSablonu> s {
        { u"1. Sipariş Listesi"_s, u"siparis/siparis-listesi1.fr3"_s },
        { u"2. Sipariş Listesi"_s, u"siparis/siparis-listesi2.fr3"_s },
        { u"1. Sipariş Listesi - Yatay"_s, u"siparis/siparis-listesi-yatay1.fr3"_s },
        { u"2. Sipariş Listesi - Yatay"_s, u"siparis/siparis-listesi-yatay2.fr3"_s },
        { u"1. Ayrıntılı Sipariş Listesi (Kalem Dahil)"_s, u"siparis/siparis-listesi-ayrintili1.fr3"_s, true },
    };
    return s;
}

// ---- deletion

QString fnk_SiparisSilDikkatSorusu()
{
    return u"DİKKAT \rSiparişle ilgili Faturalandırma Kaydı mevcut.\rİşlem olumsuz sonuçlar doğurabilir\r"_s
           u"Kaydını Yinede Silmek İstediğinize Emin misiniz? "_s;
}

int fnk_SiparisSIL(int vFaturaID)
{
    // An order that is not stored yet has id 0, and lines outside any order may carry 0 too, so
    // nothing is read or changed for it.
    if (vFaturaID == 0)
        return 0;
    const QString baslikTablosu = AktifTabloOnEki + u"SIPARISBASLIK"_s;
    const SqlSonuc baslik = TFonkDB::fnk_ExecSQLf(u"SELECT   SIPARISID,CARIID,EVRAKNO,FATURALANDI,   "_s
                                                  u"FATURALANDI_DURUMID  FROM "_s
            + baslikTablosu + u" WHERE SIPARISID=? "_s,
        { vFaturaID });
    // A failed read and an unknown id end the same way, without a question or a change. The
    // function returns 0 on each path, so the result does not tell whether the order was deleted.
    if (!baslik.ok || baslik.isEmpty())
        return 0;
    // Asked before anything is locked: the user may take their time.
    if (baslik.value(0, u"FATURALANDI_DURUMID"_s).toInt() != 0
        && !onayVerildi(Dialogs::fnk_MesajKutusu(
            fnk_SiparisSilDikkatSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return 0;

    // Rows are marked as deleted, not removed, so readers have to filter on SILINDI as the line
    // query does.
    const QString sil = u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    // Both updates share this list, so header and lines get the same time and user. The values are
    // bound by position: time, user, then the order id, which must stay the last placeholder in
    // both statements.
    const QVariantList damga { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
        vFaturaID };
    // Lines deleted earlier are skipped and keep the time and user of their own deletion.
    const QString kalemler = u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET"_s + sil
        + u" WHERE HAREKETTURKODU=201 AND SIPARISID<>0 and SIPARISID=? AND SILINDI=#False "_s;
    const QString basligi = u"UPDATE "_s + baslikTablosu + sil + u" WHERE SIPARISID<>0 and SIPARISID=? "_s;
    // Lines and header are marked in one unit of work, since a half-done deletion would leave live
    // lines under a deleted order or the reverse. The question to the user stays outside it.
    fnk_TekIslemde(
        [&] {
            db::Connection* c = frmData().Bagla_AdoMainConnect();
            c->exec(TFonkDB::fnk_SQL_Suz(kalemler), damga);
            c->exec(TFonkDB::fnk_SQL_Suz(basligi), damga);
            return true;
        },
        u"Sipariş silinemedi; hiçbir kayıt değiştirilmedi."_s);
    return 0;
}
