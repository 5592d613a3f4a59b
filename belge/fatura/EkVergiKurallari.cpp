// The additional taxes of a document line: see EkVergiKurallari.h. Every value is bound; the
// recompute is four statements over the line's tax rows (reached through the line-id index).
#include "belge/fatura/EkVergiKurallari.h"

#include "belge/fatura/FaturaKalemOrtak.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/posting/StokHarHesap.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps the additional taxes of a document line in step with the line, mostly by SQL over the rows
// that a TEkVergiBagi selects. A change of an invoice line's taxes goes through
// fnk_FaturaKalemEkVergiDegistir, which runs the given write, recomputes the taxes with
// fnk_EkVergileriHesapla and carries the sums into the line and then the invoice. The remaining
// functions open tax rows or fill and check the row being edited in memory; they store nothing
// themselves, so the sums change only with a later recompute. The table name is built at each call
// from the prefix then active.
QString vergiTablosu()
{
    return AktifTabloOnEki + u"STKHAR_EKVERGI"_s;
}

// The placeholders take the values of bagDegerleri in this same order, so values for a SET part
// must stand before them in the parameter list.
const QString kBagKosulu = u" WHERE BAGLI_FATURAID=? AND BAGLI_HAREKETID=? AND HAREKETTURKODU=?"_s;

QVariantList bagDegerleri(const TEkVergiBagi& b)
{
    return { b.belgeId, b.hareketId, b.hareketTurKodu };
}

} // namespace

// Because the base-added part is zeroed first, repeated recomputes give the same base. Otherwise a
// tax of 50 added to a base of 500 would be worked out on 550 the next time.
double fnk_EkVergiMatrahi(const db::RowSet& kalem)
{
    StokHarGirdi g = TfonkKontrol::fnkStokHar_Girdi(kalem);
    // What the line's own taxes add to its base is no part of theirs.
    g.matrahaEklenecekVergiTutari = 0;
    return fnk_StokHarHesapla(g).vergiMatrahi;
}

bool fnk_EkVergileriHesapla(const TEkVergiBagi& bag, const db::RowSet& kalem, TEkVergiToplami& toplam)
{
    const double matrah = fnk_EkVergiMatrahi(kalem);
    const double miktar = sayiAlan(kalem, u"MIKTAR"_s);
    const QVariantList b = bagDegerleri(bag);
    // The base and quantity, then the amount by criterion from them, to the kuruş as the line's own
    // amounts (an expression without parameters: the server's rounding repeats it), then the part
    // added to the base: each statement reads what the one before wrote.
    if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + vergiTablosu()
                + u" SET VERGIMATRAHI=?, MATRAHMIKTAR=?, MIKTARBIRIMKODU=?, MATRAHAEKLENECEKVERGITUTARI=0.0"_s
                + kBagKosulu,
            QVariantList { matrah, miktar, metinAlan(kalem, u"STOKBIRIMKODU"_s) } + b)
             .ok)
        return false;
    // A base of 1000 at VERGIORAN1 10 gives 100, and a quantity of 5 at a unit amount of 2.5 gives
    // 12.5. For "tutar" the stored amount is its own input, so running this again leaves it as
    // entered.
    const QString vergiTutari = fnk_KurusIfadesi(
        u"CASE WHEN HESAPLAMAKRITERI='oran' THEN COALESCE(VERGIMATRAHI,0) * COALESCE(VERGIORAN1,0) / 100 "
        "WHEN HESAPLAMAKRITERI='miktar' THEN COALESCE(MATRAHMIKTAR,0) * COALESCE(MATRAHBIRIMTUTAR,0) "
        "WHEN HESAPLAMAKRITERI='tutar' THEN COALESCE(VERGITUTARI,0) ELSE 0.0 END"_s,
        DBConnInfo.Db_Type);
    if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + vergiTablosu() + u" SET VERGITUTARI="_s + vergiTutari + kBagKosulu, b).ok)
        return false;
    // The first statement set this part to 0 on every row of the line, so rows without the flag
    // need no statement of their own.
    if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + vergiTablosu() + u" SET MATRAHAEKLENECEKVERGITUTARI=VERGITUTARI"_s
            + kBagKosulu + u" AND MATRAHAEKLE=True"_s,
            b)
            .ok)
        return false;
    // Deleted rows were recomputed above like the others; this filter is what keeps them out of
    // the sums.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        u"SELECT SUM(VERGITUTARI) AS V, SUM(MATRAHAEKLENECEKVERGITUTARI) AS M FROM "_s + vergiTablosu() + kBagKosulu
            + u" AND SILINDI<>True"_s,
        b);
    if (!s.ok)
        return false;
    // Without live taxes the sums are NULL: 0.
    toplam.vergi = s.isEmpty() ? 0.0 : fnk_Kurus(s.value(0, u"V"_s).toDouble());
    toplam.matraha = s.isEmpty() ? 0.0 : fnk_Kurus(s.value(0, u"M"_s).toDouble());
    return true;
}

bool fnk_FaturaKalemEkVergiDegistir(int kalemId, const std::function<bool()>& degisiklik)
{
    // Both refusals come before the transaction opens, so `degisiklik` has not run when they
    // apply.
    if (kalemId <= 0 || !fonkKontrol().fnk_BelgeSonucuBiliniyor(u"CARIHAREKETID"_s, kalemId))
        return false;
    const QString hareket = AktifTabloOnEki + u"CARIHAREKET"_s;
    return fnk_TekIslemde(
        [&] {
            // An empty `degisiklik` is skipped and the recompute still runs; one that returns
            // false ends the action before anything is recomputed.
            if (degisiklik && !degisiklik())
                return false;
            // The line is read after the change and inside the same transaction, so the base and
            // quantity come from what is stored at that moment. A deleted line, or one without an
            // invoice, is not found.
            const auto kalem = TFonkDB::fnk_AdoCreate(u"SELECT * FROM "_s + hareket
                    + u" WHERE CARIHAREKETID=? AND FATURAID<>0 AND HAREKETTURKODU=? AND SILINDI=False"_s,
                { kalemId, hareket::tur::FaturaKalem });
            if (kalem->isEmpty())
                throw db::DbError(u"Fatura kalemi bulunamadı."_s);
            const int faturaId = kalem->fieldByName(u"FATURAID"_s)->asInteger();
            TEkVergiToplami t;
            if (!fnk_EkVergileriHesapla({ faturaId, kalemId, hareket::tur::FaturaKalem }, *kalem, t))
                return false;
            // Both sums before the line's recompute, which adds the base-added part to its VAT base.
            if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + hareket
                    + u" SET CALC_EKVERGITOPTUTAR=?, MATRAHAEKLENECEKVERGITUTARI=? WHERE CARIHAREKETID=?"_s,
                    { t.vergi, t.matraha, kalemId })
                    .ok)
                return false;
            // Here 0 means success, unlike the calls around it that return true.
            if (fonkKontrol().fnk_StokHarGuncelle(kalemId) != 0)
                return false;
            // The totals first: the posting row reads the net amount just stored.
            fnk_FaturaToplamlariniYaz(faturaId);
            fnk_FaturaSatirlariniUydur(faturaId);
            fnk_FtrBaslik_CTRL_CariHar(faturaId);
            return true;
        },
        u"Ek vergi değişikliği kaydedilemedi; hiçbir değişiklik yapılmadı."_s);
}

bool fnk_FaturaKalemEkVergiSil(int kalemId, int vergiHarId)
{
    return fnk_FaturaKalemEkVergiDegistir(kalemId, [kalemId, vergiHarId] {
        // Exactly one row must change. A tax already deleted, or one belonging to another line,
        // matches none, and the whole change is then refused without a recompute.
        return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + vergiTablosu()
                + u" SET SILINDI=True WHERE VERGIHARID=? AND BAGLI_HAREKETID=? AND SILINDI<>True"_s,
                   { vergiHarId, kalemId })
                   .rowsAffected
            == 1;
    });
}

void fnk_EkVergileriAc(db::Dataset& vergiler, const TEkVergiBagi& bag)
{
    // VERGIHARID settles the order of rows that share a SIRANO.
    TFonkDB::fnk_rsDataSQL(vergiler,
        u"SELECT * FROM "_s + vergiTablosu() + kBagKosulu + u" AND SILINDI=False ORDER BY SIRANO, VERGIHARID"_s,
        bagDegerleri(bag));
}

void fnk_EkVergiSatiriAc(db::Dataset& vergi, int vergiHarId)
{
    TFonkDB::fnk_rsDataSQL(vergi, u"SELECT * FROM "_s + vergiTablosu() + u" WHERE VERGIHARID=?"_s, { vergiHarId });
}

void fnk_EkVergiOranGirildi(db::RowSet& vergi)
{
    // A base of 250 at a rate of 10 gives 25. The two typed-amount functions are inverses, each
    // writing only the other's input.
    vergi.fieldByName(u"VERGITUTARI"_s)
        ->setValue(fnk_Kurus(sayiAlan(vergi, u"VERGIMATRAHI"_s) * sayiAlan(vergi, u"VERGIORAN1"_s) / 100));
}

void fnk_EkVergiTutarGirildi(db::RowSet& vergi)
{
    const double matrah = sayiAlan(vergi, u"VERGIMATRAHI"_s);
    // Without a base there is nothing to divide by, so the typed amount stands and the rate is
    // left alone.
    if (matrah == 0)
        return;
    // An amount of 30 on a base of 200 gives 15. The rate is not rounded here, so that the
    // recompute of an "oran" tax can lead back to the typed amount.
    vergi.fieldByName(u"VERGIORAN1"_s)->setValue(sayiAlan(vergi, u"VERGITUTARI"_s) * 100 / matrah);
}

void fnk_EkVergiYeniSatir(db::RowSet& vergi, const TEkVergiBagi& bag, int oncekiSayisi)
{
    auto yaz = [&vergi](const QString& ad, const QVariant& v) { vergi.fieldByName(ad)->setValue(v); };
    yaz(u"BAGLI_FATURAID"_s, bag.belgeId);
    yaz(u"BAGLI_HAREKETID"_s, bag.hareketId);
    yaz(u"HAREKETTURKODU"_s, bag.hareketTurKodu);
    // With two earlier taxes the new one gets 3.
    yaz(u"SIRANO"_s, oncekiSayisi + 1);
    yaz(u"HESAPLAMAKRITERI"_s, u"oran"_s);
    yaz(u"MATRAHAEKLE"_s, false);
    yaz(u"SILINDI"_s, false);
    for (const QString& ad : { u"VERGIORAN1"_s, u"MATRAHBIRIMTUTAR"_s, u"VERGITUTARI"_s })
        yaz(ad, 0.0);
}

void fnk_EkVergiListedenKopyala(db::RowSet& vergi, const db::RowSet& liste)
{
    auto yaz = [&vergi](const QString& ad, const QVariant& v) { vergi.fieldByName(ad)->setValue(v); };
    const QString kriter = metinAlan(liste, u"HESAPLAMAKRITERI"_s);
    yaz(u"HESAPLAMAKRITERI"_s, kriter);
    yaz(u"VERGIKODU"_s, metinAlan(liste, u"KODU"_s));
    yaz(u"VERGIADI"_s, metinAlan(liste, u"ADI"_s));
    yaz(u"VERGIACIKLAMA"_s, metinAlan(liste, u"ACIKLAMA"_s));
    const db::Field* matraha = liste.fieldByName(u"MATRAHAEKLE"_s);
    // An unset flag in the list counts as not added to the base.
    yaz(u"MATRAHAEKLE"_s, !matraha->isNull() && matraha->asBoolean());
    // A criterion other than these three leaves the rate and amounts of the tax as they were.
    if (kriter == u"oran"_s) {
        yaz(u"VERGIORAN1"_s, sayiAlan(liste, u"VERGIORAN1"_s));
        yaz(u"MATRAHBIRIMTUTAR"_s, 0.0);
        yaz(u"VERGITUTARI"_s, 0.0);
    } else if (kriter == u"miktar"_s) {
        yaz(u"VERGIORAN1"_s, 0.0);
        yaz(u"MATRAHBIRIMTUTAR"_s, sayiAlan(liste, u"BIRIMTUTAR"_s));
        // The amount starts from 0 because fnk_EkVergileriHesapla works it out from the line's
        // quantity.
        yaz(u"VERGITUTARI"_s, 0.0);
    } else if (kriter == u"tutar"_s) {
        yaz(u"VERGIORAN1"_s, 0.0);
    }
}

QString fnk_EkVergiKontrol(const db::RowSet& vergi)
{
    // A code of blanks counts as empty. The code is checked before the name, and only the first
    // failure is reported.
    if (metinAlan(vergi, u"VERGIKODU"_s).trimmed().isEmpty())
        return u"Vergi Kodu boş geçilemez"_s;
    if (metinAlan(vergi, u"VERGIADI"_s).trimmed().isEmpty())
        return u"Vergi Adı boş geçilemez"_s;
    return {};
}

QString fnk_EkVergiListesiSorgusu()
{
    // VERGIID keeps rows with the same code in a fixed order.
    return u"SELECT * FROM "_s + AktifTabloOnEki + u"EkVERGILIST WHERE SILINDI=False ORDER BY KODU, VERGIID"_s;
}
