// The per-warehouse screens' rules: see DepoStokKurallari.h.
#include "stok/depo/DepoStokKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "stok/StokBakiye.h"
#include "stok/StokHareketSorgusu.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;
using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

// The card's columns each line carries, as JNSTK_ + the name.
const QStringList& stokKolonlari()
{
    // One list feeds the select list and the GROUP BY in durumSorgusu and the fields in
    // fnk_DepoStokAlanlariKur, so a column added here reaches all three. A column that is not text
    // also needs its own type in fnk_DepoStokAlanlariKur.
    static const QStringList k { u"STOKADI"_s, u"STOKID"_s, u"STOKKODUTXT"_s, u"BARKOD"_s, u"STOKBIRIM"_s,
        u"STOKBIRIMKODU"_s, u"ACIKLAMA"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s, u"EKALAN1"_s, u"EKALAN2"_s,
        u"EKALAN3"_s, u"EKALAN4"_s, u"EKALAN5"_s };
    return k;
}

// Both statements come from this one text so that their conditions cannot drift apart. With
// tutarlar the currency joins the select list, the grouping and the order: an item moved in two
// currencies has two amount lines but a single quantity line per unit.
TSorgu durumSorgusu(int depoId, bool tutarlar)
{
    QStringList secim, grup;
    // Each selected card column is grouped as well, since SQL accepts a plain column beside Sum
    // only when it is in the GROUP BY. STOKADI gives "tblSTOK.[STOKADI] as JNSTK_STOKADI" and
    // "tblSTOK.[STOKADI]".
    for (const QString& k : stokKolonlari()) {
        secim << u"tblSTOK.["_s + k + u"] as JNSTK_"_s + k;
        grup << u"tblSTOK.["_s + k + u']';
    }
    const QString p = AktifTabloOnEki;
    QString sql = u"Select tblDEPO.[DEPOADI] as JNDP_DEPOADI, "_s + secim.join(u", "_s)
        + u", tblMAIN.DepoID,tblMAIN.StokID, tblMAIN.STOKBIRIM, "_s;
    if (tutarlar)
        sql += u"tblMAIN.PARABIRIMID, "_s;
    // No HAVING follows, so 10 in and 12 out is listed with -2, and 5 in and 5 out with 0.
    sql += u"Sum(CALC_GIRENSTOKMIK) as TopGirenMik, Sum(CALC_CIKANSTOKMIK) as TopCikanMik, "
           "Sum(CALC_GIRENSTOKMIK-CALC_CIKANSTOKMIK) as TopKalanMik"_s;
    if (tutarlar)
        sql += u", Sum(CALC_GIRENSTOKTUTAR) as TopGirenTutar, Sum(CALC_CIKANSTOKTUTAR) as TopCikanTutar, "
               "Sum(CALC_GIRENSTOKTUTAR-CALC_CIKANSTOKTUTAR) as TopKalanTutar"_s;
    // The left joins keep journal rows whose card or warehouse definition is missing; their joined
    // columns are then null, but their quantities still count.
    sql += u" From (( "_s + p + u"CARIHAREKET tblMAIN LEFT JOIN "_s + p
        + u"StokKart TBLSTOK ON tblSTOK.StokID=tblMAIN.StokID ) LEFT JOIN "_s + p
        + u"DEPOTANIM tblDEPO ON tblDEPO.DEPOID=tblMAIN.DEPOID ) "_s + kCrLf + u" Where "_s
        + fnk_StokBakiyeSatirKosulu(TStokBakiyeOnAyar::Depo, u"tblMAIN"_s)
        + u"and tblMAIN.DepoID<>0 and tblMAIN.DepoID=? "_s + kCrLf + u"GROUP BY "_s + grup.join(u", "_s)
        + u", tblDEPO.[DEPOADI], tblMAIN.DepoID, tblMAIN.StokID, tblMAIN.STOKBIRIM"_s;
    // The currency is appended to the GROUP BY and again to the ORDER BY. The id in the order
    // keeps two items of the same name from mixing their lines.
    const QString paraBirimi = tutarlar ? u", tblMAIN.PARABIRIMID"_s : QString();
    sql += paraBirimi + u" ORDER BY tblSTOK.[STOKADI], tblMAIN.StokID, tblMAIN.STOKBIRIM"_s + paraBirimi;
    // One value is bound, for DepoID=?. The shared condition stands before it in the text, so a
    // placeholder added there would need its value ahead of depoId.
    return { sql, { depoId } };
}

} // namespace

TSorgu fnk_DepoStokTutarSorgusu(int depoId)
{
    return durumSorgusu(depoId, true);
}

TSorgu fnk_DepoStokMiktarSorgusu(int depoId)
{
    return durumSorgusu(depoId, false);
}

void fnk_DepoStokAlanlariKur(db::RowSet& r, bool tutarlar)
{
    using T = db::FieldType;
    alanEkle(r, u"JNDP_DEPOADI"_s, T::String, 225);
    // STOKID is the one number among the card's columns; the others are declared as text of 225
    // characters.
    for (const QString& k : stokKolonlari())
        alanEkle(r, u"JNSTK_"_s + k, k == u"STOKID"_s ? T::Integer : T::String, k == u"STOKID"_s ? 0 : 225);
    alanEkle(r, u"DepoID"_s, T::Integer);
    alanEkle(r, u"StokID"_s, T::Integer);
    // This is the unit of the movement, by which the lines are grouped; the card's own unit is
    // JNSTK_STOKBIRIM.
    alanEkle(r, u"STOKBIRIM"_s, T::String, 50);
    if (tutarlar)
        alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    for (const QString& f : { u"TopGirenMik"_s, u"TopCikanMik"_s, u"TopKalanMik"_s })
        alanEkle(r, f, T::Float);
    if (tutarlar)
        for (const QString& f : { u"TopGirenTutar"_s, u"TopCikanTutar"_s, u"TopKalanTutar"_s })
            alanEkle(r, f, T::Float);
}

bool fnk_DepoStokDurumuAc(db::Dataset& tutar, db::Dataset& miktar, int depoId)
{
    // Both lists read again; the second runs even when the first failed, so neither shows another
    // warehouse's lines.
    const bool t = veriseti::ac(tutar, fnk_DepoStokTutarSorgusu(depoId));
    const bool m = veriseti::ac(miktar, fnk_DepoStokMiktarSorgusu(depoId));
    return t && m;
}

QList<std::pair<QString, QString>> fnk_DepoDurumSablonlari()
{
    return {
        { u"1. Depo Durum Raporu - Miktar"_s, u"depo\\depo-durum-raporu-miktar1.fr3"_s },
        { u"2. Depo Durum Raporu - Miktar"_s, u"depo\\depo-durum-raporu-miktar2.fr3"_s },
        { u"1. Depo Durum Raporu - Tutar"_s, u"depo\\depo-durum-raporu-tutar1.fr3"_s },
        { u"2. Depo Durum Raporu - Tutar"_s, u"depo\\depo-durum-raporu-tutar2.fr3"_s },
    };
}

// The positions are the values of transferTuru, so the order of the texts has to follow the tests
// in fnk_DepoHareketKosulu.
QStringList fnk_DepoTransferTurleri()
{
    return { u"Tüm Kayıtlar"_s, u"Sadece Depo Transferleri"_s, u"Depo Transferlerini Hariç Tut"_s };
}

QStringList fnk_DepoIslemTurleri()
{
    return { u"Tüm Kayıtlar"_s, u"DEPO ÇIKIŞLARI (Satış)"_s, u"DEPO GİRİŞLERİ (Alış)"_s };
}

TSorgu fnk_DepoHareketKosulu(const TDepoHareketArama& a)
{
    TSorgu q;
    q.sql = u" WHERE tblMAIN.SILINDI<>#True  and tblMAIN.StokID<>0  and tblMAIN.DEPOID=? "_s;
    // Values are added in the order in which their placeholders enter the text; a new condition
    // has to add both at the same point.
    q.params << a.depoId;
    // For "-" or an empty currency neither the condition nor its value is added.
    if (fnk_ParaBirimiSuzer(a.paraBirimi)) {
        q.sql += u"and (tblMAIN.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    if (a.tarih.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.tarih.basla, a.tarih.bitis) + u" "_s;
    // Transfer rows are written with kind 1 by fisiYaz, so they pass this limit and only the
    // transfer choice below can leave them out.
    q.sql += u"and (tblMAIN.HareketTurKodu < 100)"_s;
    if (a.transferTuru == 1)
        q.sql += u" AND ( tblMAIN.DEPOTRANSFERISLEMI=#True) "_s;
    else if (a.transferTuru == 2)
        q.sql += u" AND (tblMAIN.DEPOTRANSFERISLEMI<>#True ) "_s;
    // The choice is one higher than the code it selects: 1 asks for IslemKodu 0 (out) and 2 for
    // IslemKodu 1 (in).
    if (a.islemTuru == 1)
        q.sql += u" and tblMAIN.IslemKodu=0"_s;
    else if (a.islemTuru == 2)
        q.sql += u" and tblMAIN.IslemKodu=1"_s;
    // The id settles the order within one date. fnk_DepoHareketAc relies on this order when it
    // goes to the last row to show the latest movement.
    q.sql += u" ORDER BY tblMAIN.TARIH ASC, tblMAIN.CARIHAREKETID ASC "_s;
    return q;
}

bool fnk_DepoHareketAc(db::Dataset& d, const TDepoHareketArama& a)
{
    // No warehouse is not an error: closing the dataset takes the previous rows off the grid, and
    // the caller gets true.
    if (a.depoId == 0) {
        d.close();
        return true;
    }
    const TSorgu k = fnk_DepoHareketKosulu(a);
    if (!fnk_StokHareketAc(d, k.sql, k.params, 0, true))
        return false;
    d.last();
    return true;
}

QList<std::pair<QString, QString>> fnk_DepoHareketSablonlari()
{
    return {
        { u"1. Depo Durum Raporu "_s, u"depo\\depohar-hareketListesi1.fr3"_s },
        { u"2. Depo Durum Raporu "_s, u"depo\\depohar-hareketListesi2.fr3"_s },
    };
}

// Codes other than 0 count as in, the same split as in the movement grid's text column.
QString fnk_DepoHareketYonu(int islemKodu)
{
    return islemKodu == 0 ? u"DEPO ÇIKIŞ"_s : u"DEPO GİRİŞ"_s;
}

QString fnk_DepoTransferSilUyarisi()
{
    return u"Sadece Depo Transferleri Silinebilir. Stok Hareketlerini işlem yapılan modülden silme işlemi yapın."_s;
}

QString fnk_DepoTransferSilSorusu()
{
    return u"Stok transfer işlemini TEK TARAFLI silmek üzeresiniz. \rİŞLEMİNİ SİLMEK İSTİYORMUSUNUZ?\r"_s;
}

bool fnk_DepoTransferSil(int hareketId)
{
    const QString tablo = AktifTabloOnEki + u"CARIHAREKET"_s;
    // Read from the journal, not from the grid: the row may have changed since it was listed.
    const SqlSonuc satir = TFonkDB::fnk_ExecSQLf(
        u"SELECT DEPOTRANSFERISLEMI FROM "_s + tablo + u" WHERE CARIHAREKETID=? AND SILINDI<>#True"_s, { hareketId });
    // A failed read ends here, apart from the warning below, which is only for a row that was read
    // and found unsuitable or not found.
    if (!satir.ok)
        return false;
    // An empty result means that the id is unknown or the row is already marked deleted; a false
    // flag means an ordinary movement. Both get the same warning.
    if (satir.isEmpty() || !satir.value(0, u"DEPOTRANSFERISLEMI"_s).toBool()) {
        Dialogs::fnk_MesajKutusu(fnk_DepoTransferSilUyarisi(), DlgType::Warning, { u"Tamam"_s });
        return false;
    }
    // Only a plain "Evet" deletes; a question closed or answered otherwise keeps the row.
    if (Dialogs::fnk_MesajKutusu(fnk_DepoTransferSilSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The row is marked, not removed, and only by its own id. After 5 units went from A to B,
    // deleting the in row takes them off B's live rows, while A's out row of 5 stays.
    return TFonkDB::fnk_ExecSQLf(
        u"UPDATE "_s + tablo + u" SET SILINDI=#True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE CARIHAREKETID=?"_s,
        { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s), hareketId })
        .ok;
}
