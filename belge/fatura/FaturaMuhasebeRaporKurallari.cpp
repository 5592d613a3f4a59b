// The invoice accounting report's rules: see FaturaMuhasebeRaporKurallari.h.
#include "belge/fatura/FaturaMuhasebeRaporKurallari.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/CariBakiye.h"
#include "cari/HareketEditorleri.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

// Lists invoice and retail sale headers and gathers the lines and totals that a print needs for
// them. One statement reads the headers, two more read a single header's lines and its sums, and a
// loop runs that pair for each listed header and copies the rows into two in-memory sets. Select
// lists are generated from a dataset's declared fields, so the fields have to be declared before
// the dataset is opened. Parameters are bound by position, so they are pushed in the order in
// which their question marks appear in the text.
void fnk_FaturaMuhasebeAlanlariKur(db::RowSet& r)
{
    fnk_FaturaBaslikKolonlariKur(r);
    veriseti::alanEkle(r, u"IADEFATURASI"_s, db::FieldType::Boolean);
}

TSorgu fnk_FaturaMuhasebeSorgusu(const QString& kolonListesi, const TFaturaMuhasebeArama& a)
{
    TSorgu q;
    const QString onEk = AktifTabloOnEki;
    // No kind condition: invoices and retail sales alike.
    QString kosul = u"WHERE tblMAIN.FATURAID>0 AND tblMAIN.SILINDI<>#True "_s;
    if (a.islem > 0) {
        kosul += u" and tblMAIN.IslemKodu=? "_s;
        // The choice is one above the stored code, so choice 2 binds 1, while choice 0 adds no
        // condition. It is pushed before the search text adds its own parameters, because its
        // question mark comes first.
        q.params << a.islem - 1;
    }
    kosul += kCrLf + kCrLf;
    // Without a ticked field the text has no effect (there is no find panel here).
    kosul += fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_FaturaAramaAlanlari(), a.baglac, q.params);
    // The day range goes into the text and takes no part in q.params, so it can follow the search
    // condition without disturbing the parameter order.
    if (a.kayitTarihi.filtre)
        kosul
            += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s;
    // The left join keeps a header whose account card is missing. FATURAID settles the order of
    // headers with the same TARIH: 120 comes before 119.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u"FROM  ("_s + onEk + u"FaturaBASLIK tblMAIN "_s
        + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf + kosul
        + kCrLf + u" Order BY "_s + u" tblMAIN.TARIH DESC, tblMAIN.FATURAID DESC "_s;
    return q;
}

bool fnk_FaturaMuhasebeAc(db::Dataset& d, const TFaturaMuhasebeArama& a)
{
    return veriseti::ac(d, fnk_FaturaMuhasebeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

TSorgu fnk_FaturaMuhasebeKalemSorgusu(const QString& kolonListesi, int faturaId)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // Both joins are left joins, so a line without an account or stock card is still returned. The
    // FATURAID<>0 test makes a call with id 0 return nothing, even if there are lines that hold 0.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s
        + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + u" from (("_s + onEk + u"CARIHAREKET tblMAIN "_s + u"LEFT JOIN "_s
        + onEk + u"ChKart tblCARI "_s + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + u"LEFT JOIN "_s + onEk
        + u"StokKart tblSTOK "_s + u"ON tblSTOK.StokID=tblMAIN.StokID ) "_s
        + u" WHERE tblMAIN.FATURAID<>0 and tblMAIN.FATURAID=? "_s
        // Retail sales keep their lines as kind 7.
        + u"AND tblMAIN.SILINDI=#False AND tblMAIN.HAREKETTURKODU IN (3,7) "_s
        + u" ORDER BY tblMAIN.CARIHAREKETID "_s;
    q.params << faturaId;
    return q;
}

TSorgu fnk_FaturaMuhasebeBakiyeSorgusu(int faturaId, const QString& paraBirimi)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // A scalar subquery of its own, because payments are found through BAGLI_ODENENFATURAID and
    // not through the FATURAID of the lines summed around it. Without payments the sum is null,
    // not zero.
    const QString odenen = u"SELECT sum(TUTAR) FROM "_s + onEk + u"CARIHAREKET "_s
        + u"WHERE SILINDI=#False AND BAGLI_ODENENFATURAID<>0 "_s + u"AND BAGLI_ODENENFATURAID=? "_s
        + u"AND PARABIRIMID=? "_s;
    // There is no GROUP BY, so exactly one row comes back even for a header without lines, with
    // null in its sums.
    q.sql = u"SELECT  Sum(CALC_BFIYAT_KDVHARIC) AS calc_BFiyat_KDVHaric, Sum(CALC_BFIYAT_KDVDAHIL) as "_s
            u"calc_BFiyat_KDVDahil,  Sum(CALC_ARATOPLAM) AS calc_AraToplam, Sum(CALC_TOPKDVTUTAR_BRUT) AS "_s
            u"calc_KDVTutar_Brut, Sum(CALC_TOP_KALEMISK) as calc_KalemIskToplamTutar, SUM(CALC_TOP_GENELISK) as "_s
            u"calc_GenelIskToplamTutar, Sum(CALC_TOPISKONTOTUTAR) as calc_ToplamIskontoTutar, "_s
            u"Sum(CALC_TOPKDVTUTAR) as calc_KDVTutar , Sum(CALC_TOPTEVKIFATTUTAR) as calc_TevkifatTutar , "_s
            u"Sum(CALC_TOPFIYAT_KDVHARIC) as calc_TopFiyat_KDVHaric,Sum(CALC_TOPFIYAT_KDVDAHIL + "_s
        + fnk_MatrahDisiEkVergiIfadesi() + u") as calc_TopFiyat_KDVDahil, ("_s
        + odenen + u") AS calc_OdenenTutar "_s + u" FROM "_s + onEk + u"CARIHAREKET WHERE SILINDI=#False  and FaturaID>0 "_s
        + u"AND FATURAID=? AND HAREKETTURKODU IN (3,7) "_s;
    // The paid subquery stands in the select list, ahead of the outer WHERE, so its two values go
    // first. Invoice 42 in USD binds 42, USD, 42.
    q.params << faturaId << paraBirimi << faturaId;
    return q;
}

bool fnk_FaturaMuhasebeDetayAc(db::Dataset& kalem, db::Dataset& bakiye, int faturaId, const QString& paraBirimi)
{
    // The totals are not read when the lines fail. Only `kalem` needs declared fields, since the
    // totals statement names its own columns.
    return veriseti::ac(kalem, fnk_FaturaMuhasebeKalemSorgusu(fnk_SQLAlanListesi(kalem, u"tblMAIN"_s), faturaId))
        && veriseti::ac(bakiye, fnk_FaturaMuhasebeBakiyeSorgusu(faturaId, paraBirimi));
}

const QStringList& fnk_FaturaMuhasebeBakiyeAlanlari()
{
    // These names have to match the aliases in fnk_FaturaMuhasebeBakiyeSorgusu. Rows are copied by
    // field name, so an alias missing from this list is silently left out of the print, and a name
    // without an alias never gets a value.
    static const QStringList a { u"calc_BFiyat_KDVHaric"_s, u"calc_BFiyat_KDVDahil"_s, u"calc_AraToplam"_s,
        u"calc_KDVTutar_Brut"_s, u"calc_KalemIskToplamTutar"_s, u"calc_GenelIskToplamTutar"_s,
        u"calc_ToplamIskontoTutar"_s, u"calc_KDVTutar"_s, u"calc_TevkifatTutar"_s, u"calc_TopFiyat_KDVHaric"_s,
        u"calc_TopFiyat_KDVDahil"_s, u"calc_OdenenTutar"_s };
    return a;
}

namespace {

// Appends the current view's rows of `kaynak` to `hedef`, field by field of the same name, with
// `faturaId` in FATURAID.
void satirlariEkle(const db::RowSet& kaynak, db::MemDataset& hedef, int faturaId)
{
    // The name lookup is done once, before the rows, and pairs each source column index with its
    // target field. Source columns the target does not have are skipped.
    std::vector<std::pair<int, db::Field*>> eslesme;
    for (int i = 0; i < kaynak.fieldCount(); ++i)
        if (db::Field* f = hedef.findField(kaynak.field(i)->fieldName()))
            eslesme.emplace_back(i, f);
    db::Field* fatura = hedef.fieldByName(u"FATURAID"_s);
    for (int r = 0; r < kaynak.recordCount(); ++r) {
        hedef.append();
        for (const auto& [i, f] : eslesme)
            f->setValue(kaynak.valueAt(r, i));
        // Written after the copied fields, so it holds whatever the source had. The totals source
        // has no FATURAID at all, and without this value its row could not be tied to a header.
        fatura->setValue(faturaId);
        hedef.post();
    }
}

} // namespace

bool fnk_FaturaMuhasebeDetaylariYukle(const db::RowSet& liste, db::MemDataset& kalemler, db::MemDataset& bakiye)
{
    // The sets are reused from print to print. Closing them first drops the previous rows, and the
    // field count tests below declare the columns on the first call only.
    kalemler.close();
    bakiye.close();
    if (kalemler.fieldCount() == 0)
        fnk_FaturaListeKalemAlanlariKur(kalemler);
    if (bakiye.fieldCount() == 0) {
        bakiye.addField(u"FATURAID"_s, db::FieldType::Integer);
        for (const QString& a : fnk_FaturaMuhasebeBakiyeAlanlari())
            bakiye.addField(a, db::FieldType::Float);
    }
    kalemler.open();
    bakiye.open();
    // A list that is not open counts as success and leaves both sets open and empty.
    if (!liste.active())
        return true;
    // One pair of datasets serves all headers and is reopened for each, so its rows must be copied
    // out before the next round. A list of 50 headers takes 100 reads.
    db::Dataset kalem, toplam;
    fnk_FaturaListeKalemAlanlariKur(kalem);
    const int idAlani = liste.fieldIndex(u"FATURAID"_s);
    const int pbAlani = liste.fieldIndex(u"PARABIRIMID"_s);
    for (int r = 0; r < liste.recordCount(); ++r) {
        const int id = liste.valueAt(r, idAlani).toInt();
        // A failed read ends the loop at once; the rows of the headers before it stay in the sets.
        if (!fnk_FaturaMuhasebeDetayAc(kalem, toplam, id, liste.valueAt(r, pbAlani).toString()))
            return false;
        satirlariEkle(kalem, kalemler, id);
        satirlariEkle(toplam, bakiye, id);
    }
    return true;
}

QString fnk_FaturaMuhasebeIslemTuru(int islemKodu, bool iade)
{
    return fnk_FaturaListeIslemTuru(islemKodu, iade);
}

QString fnk_FaturaMuhasebeDuzeltSorusu(const QString& evrakNo)
{
    return evrakNo + u" NOLU FATURAYI DÜZELTMEK İSTİYOR MUSUNUZ?."_s + u"\r"_s;
}

QString fnk_FaturaMuhasebeSilSorusu(const QString& evrakNo)
{
    return evrakNo + u" nolu Faturayı SİLMEK istediğinize emin misiniz?"_s;
}

void fnk_FaturaMuhasebeSatiriAc(const tfFaturaBaslik& b, int hareketTurKodu)
{
    THareketEditorleri& e = HareketEditorleri();
    // The invoice form would rewrite a retail sale as an invoice: it opens in its own screen.
    if (hareketTurKodu == 6) {
        if (EkranKaydi().frmPerkSatis.izinli(b.ft_FaturaID))
            e.frmPerkSatis(b.ft_FaturaID);
        return;
    }
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return;
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
}

const QList<TFaturaMuhasebeSablonu>& fnk_FaturaMuhasebeSablonlari()
{
    // An entry's position is the number fnk_Yazdir receives from the print menu, so reordering the
    // list changes what each number prints.
    static const QList<TFaturaMuhasebeSablonu> s {
        { u"1. Muhasebe İçin Fatura Raporu"_s, u"fatura/fatura-muhasebe-rapor1.fr3"_s },
        { u"2. Muhasebe İçin Fatura Raporu"_s, QString() },
    };
    return s;
}

QString fnk_FaturaMuhasebeRaporuYok()
{
    return u"Bu rapor henüz hazır değil."_s;
}
