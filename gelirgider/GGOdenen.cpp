/*
 * Builds the SQL for an entry's paid sum and turns a paid sum into a status caption.
 */
#include "gelirgider/GGOdenen.h"

#include "core/ProgramState.h"
#include "core/Tutar.h"

using namespace Qt::StringLiterals;

QString fnk_GGOdenenTutarSQL(const QString& giris)
{
    return u"(SELECT COALESCE(SUM(TBL1.TUTAR), 0) FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET TBL1 WHERE TBL1.ODEMEYAPILANHAREKETID = "_s + giris
        + u".CARIHAREKETID AND TBL1.SILINDI<>True)"_s;
}

QString fnk_GGOdemeDurumu(double tutar, double odenen)
{
    // With 100.00 due, 99.999 paid rounds to 100.00 and counts as settled.
    const double p = fnk_Kurus(odenen);
    if (p <= 0)
        return u"BEKLİYOR"_s;
    if (p < fnk_Kurus(tutar))
        return u"KISMİ ÖDEME"_s;
    return u"ÖDENDİ"_s;
}
