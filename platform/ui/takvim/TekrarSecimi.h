#pragma once
// What the event dialog's recurrence page holds, apart from its widgets: a rule turns into the
// page's choices and back, and the choices are checked before they are stored. A rule that leaves
// a part to the pattern's start (no weekday, no day of the month, no month) shows that part taken
// from the start, so the page always shows a whole rule.
#include "platform/ui/takvim/Tekrar.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace takvim {

struct TekrarSecimi {
    bool tekrarla = false;
    Siklik siklik = Siklik::Haftalik;
    int aralik = 1;
    int haftaGunleri = 0; // bit (d - 1) for Monday 1 .. Sunday 7
    // Monthly and yearly: the n-th day of the month, or the n-th (1..4, -1 the last) weekday.
    bool ayinGunu = true;
    int ayGunu = 1;
    int sira = 1;
    int siraGunu = 1;
    int ay = 1; // yearly
    TekrarSonu son = TekrarSonu::Yok;
    int adet = 10;
    QDate sonTarih;
    QList<QDateTime> haric; // removed occurrences, kept as they were

    bool operator==(const TekrarSecimi&) const = default;
};

// The page's choices for a pattern's rule (`kural` absent: a plain event starting at `baslangic`).
TekrarSecimi fnk_TekrarSecimi(const std::optional<TekrarKurali>& kural, const QDateTime& baslangic);
// The rule the choices stand for.
TekrarKurali fnk_TekrarKurali(const TekrarSecimi& s);
// Why the choices cannot be stored for a pattern starting at `baslangic`; empty when they can.
QString fnk_TekrarSecimiHatasi(const TekrarSecimi& s, const QDateTime& baslangic);

} // namespace takvim
