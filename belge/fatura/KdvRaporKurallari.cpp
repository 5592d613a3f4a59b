// The monthly VAT report's rules: see KdvRaporKurallari.h.
#include "belge/fatura/KdvRaporKurallari.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/Tutar.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;
using T = db::FieldType;

// Builds the statement that sums output and input VAT per period and currency, declares the fields
// it fills, and derives the figures and texts of each row. The query delivers sums only; the
// payable or carried-forward amount and the status come from fnk_KdvDurumu, called by the
// onCalcFields handler, so the fields are declared before the report is opened. The rate enters
// the select list, the grouping and the ordering together or not at all.
TSorgu fnk_KdvRaporSorgusu(const TKdvRaporSecenek& s)
{
    TSorgu q;
    const QString ay = u"DATEPART(\"m\",tblMAIN.TARIH)"_s;
    const QString yil = u"DATEPART(\"yyyy\",tblMAIN.TARIH)"_s;
    // KDVORAN stays in the result without the split too, as a #FLOAT placeholder, so the declared
    // columns fit both modes.
    q.sql = u"SELECT "_s + u"tblMAIN.PARABIRIMID, "_s
        + (s.oranaGore ? u"tblMAIN.KDVORAN,"_s : u"#FLOAT as KDVORAN,"_s) + ay + u" As KDV_AY,"_s + yil
        + u" As KDV_YIL, "_s + u"Sum(tblMAIN.CALC_CIKAN_KDVTUTAR) as SUM_SATIS_KDVTUTAR,"_s
        + u"Sum(tblMAIN.CALC_GIREN_KDVTUTAR) as SUM_ALIS_KDVTUTAR "_s + u"FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblMAIN "_s + kCrLf;
    switch (s.sekil) {
    case 1: // invoice and despatch-note lines
        q.sql += u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.HareketTurKodu=3 "_s;
        break;
    case 2: // stock purchases and sales entered on their own
        q.sql += u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.HareketTurKodu=1 "_s;
        break;
    default:
        // Posting rows (2) repeat their lines' VAT, production rows (9) carry their components'.
        q.sql += u"WHERE tblMAIN.SILINDI<>#True and tblMAIN.HareketTurKodu IN (1,3,7) "_s;
        break;
    }
    // Grouping repeats the DATEPART expressions instead of the KDV_AY and KDV_YIL aliases. The
    // ordering puts the year first, so December 2023 comes before January 2024.
    q.sql += kCrLf + u"GROUP BY  "_s + ay + u","_s + yil + u", tblMAIN.PARABIRIMID "_s
        + (s.oranaGore ? u",tblMAIN.KDVORAN"_s : QString()) + kCrLf + u" ORDER BY "_s + yil + u","_s + ay
        + u", tblMAIN.PARABIRIMID"_s + (s.oranaGore ? u", tblMAIN.KDVORAN"_s : QString());
    return q;
}

void fnk_KdvRaporAlanlariKur(db::RowSet& r)
{
    using veriseti::alanEkle;
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"KDVORAN"_s, T::Float);
    alanEkle(r, u"KDV_AY"_s, T::Integer);
    alanEkle(r, u"KDV_YIL"_s, T::Integer);
    alanEkle(r, u"SUM_SATIS_KDVTUTAR"_s, T::Float);
    alanEkle(r, u"SUM_ALIS_KDVTUTAR"_s, T::Float);
    alanEkle(r, u"HSB_ODENECEKKDV"_s, T::Float, 0, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSB_DEVREDENKDV"_s, T::Float, 0, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSB_DURUM"_s, T::String, 150, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSB_ACIKLAMA"_s, T::String, 150, 0, db::FieldKind::Calculated);
    // The amount format is read at each calculation, not captured here, so a rebuilt report writes
    // HSB_DURUM in the current format.
    r.onCalcFields = [](db::RowSet& s) {
        const TKdvDurumu d = fnk_KdvDurumu(s.fieldByName(u"SUM_SATIS_KDVTUTAR"_s)->asFloat(),
            s.fieldByName(u"SUM_ALIS_KDVTUTAR"_s)->asFloat(), s.fieldByName(u"KDV_AY"_s)->asInteger(),
            s.fieldByName(u"KDV_YIL"_s)->asInteger(), Ayarlar().EdtSayiFormatTutar);
        s.fieldByName(u"HSB_ODENECEKKDV"_s)->setValue(d.odenecek);
        s.fieldByName(u"HSB_DEVREDENKDV"_s)->setValue(d.devreden);
        s.fieldByName(u"HSB_DURUM"_s)->setValue(d.durum);
        s.fieldByName(u"HSB_ACIKLAMA"_s)->setValue(d.aciklama);
    };
}

bool fnk_KdvRaporAc(db::Dataset& d, const TKdvRaporSecenek& s)
{
    return veriseti::ac(d, fnk_KdvRaporSorgusu(s));
}

TKdvDurumu fnk_KdvDurumu(double satisKdv, double alisKdv, int ay, int yil, const QString& tutarFormati)
{
    TKdvDurumu d;
    d.aciklama = fnk_AyAdi(ay) + u" AYI "_s + QString::number(yil) + u" YILI KDV TUTARLARI"_s;
    // A float residue of equal sums is no VAT to pay.
    const double fark = fnk_Kurus(satisKdv - alisKdv);
    // With 1800 on sales and 1500 on purchases `fark` is 300 and goes to `odenecek`; with the two
    // swapped it is -300 and `devreden` becomes 300. Equal sums take neither branch: both amounts
    // stay 0 and `durum` keeps its "-".
    if (fark > 0) {
        d.odenecek = fark;
        d.durum = formatFloat(tutarFormati, fark) + u" ÖDENECEK KDVniz Var (360)"_s;
    } else if (fark < 0) {
        d.devreden = -fark;
        d.durum = formatFloat(tutarFormati, fark) + u" Devreden KDV (190)"_s;
    }
    return d;
}

QString fnk_KdvOranMetni(const QVariant& oran)
{
    if (oran.isNull() || oran.toString().isEmpty())
        return {};
    const double o = oran.toDouble();
    return o == 0 ? u"-"_s : formatFloat(u"0.##"_s, o);
}

const QList<TKdvRaporSablonu>& fnk_KdvRaporSablonlari()
{
    // Static, so the returned reference stays valid for the run. The position in the list is the
    // index fnk_Yazdir receives, so reordering the entries also changes what each index prints.
    static const QList<TKdvRaporSablonu> s {
        { u"Aylık KDV Raporu 1"_s, u"fatura/KDV-Aylik-Rapor1.fr3"_s },
        { u"Aylık KDV Raporu 2"_s, u"fatura/KDV-Aylik-Rapor2.fr3"_s },
    };
    return s;
}
