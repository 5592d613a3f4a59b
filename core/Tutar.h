// Amounts of money as the journal holds them: in whole kuruş and exactly, so never beyond
// +-999.999.999.999,99 (15 significant digits of a REAL).
#pragma once

#include <QString>

namespace ui {
class NumberEdit;
}

// The amount rounded to the kuruş, half away from zero on its decimal form (1,005 -> 1,01); a
// value that is no finite number gives 0.
double fnk_Kurus(double tutar);

// Why an amount cannot be held exactly (beyond +-999.999.999.999,99 or not finite), in Turkish;
// empty when it can.
QString fnk_TutarSinirHatasi(double tutar);

// The check of a typed amount before it is saved, decided in kuruş (0,004 is zero): empty, or
// "Tutar Sıfır Girdiniz." (also for a value that is no number), "Tutar Sıfırdan Küçük Olamaz." or
// the limit's message.
QString fnk_TutarKontrol(double tutar);

// An amount box: shown in the settings' amount pattern, typing refused beyond the limit above.
void fnk_TutarKutusuKur(ui::NumberEdit* kutu);
