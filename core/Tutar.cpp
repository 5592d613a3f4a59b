/*
 * Rounds money amounts, checks them and sets up their entry boxes. fnk_TutarKontrol judges the
 * amount after fnk_Kurus has rounded it, and the check and the box share util::kMaxMoney, so a
 * change of limit reaches both.
 */
#include "core/Tutar.h"

#include "core/ProgramAyarlari.h"
#include "platform/ui/NumberEdit.h"
#include "platform/util/NumberText.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

double fnk_Kurus(double tutar)
{
    return std::isfinite(tutar) ? util::roundDecimals(tutar, 2) : 0.0;
}

QString fnk_TutarSinirHatasi(double tutar)
{
    return util::numberValueProblem(tutar, util::kMaxMoney);
}

QString fnk_TutarKontrol(double tutar)
{
    const double kurus = fnk_Kurus(tutar);
    // Zero is tested first and after rounding, so -0,004 is reported as zero, not as negative.
    if (kurus == 0)
        return u"Tutar Sıfır Girdiniz."_s;
    if (kurus < 0)
        return u"Tutar Sıfırdan Küçük Olamaz."_s;
    return fnk_TutarSinirHatasi(kurus);
}

void fnk_TutarKutusuKur(ui::NumberEdit* kutu)
{
    kutu->setDisplayFormat(Ayarlar().EdtSayiFormatTutar);
    kutu->setMaximum(util::kMaxMoney);
}
