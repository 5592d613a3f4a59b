#pragma once
// What the home page's bar charts draw: the two series of a chart over the twelve months of the
// year (a month without movements stands at 0) and the value axis. The series, their names and
// colours are those of the chart data file, so the drawn chart and the written file never differ.
#include "core/AnaSayfaVerileri.h"

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace anasayfa {

struct GrafikSerisi {
    QString ad; // as in the data file (the second series' name ends with a blank)
    QColor zemin, kenar;
    std::array<double, 12> deger {}; // OCAK .. ARALIK
};

struct GrafikCizimi {
    QString baslik; // the chart's caption on the page
    std::array<GrafikSerisi, 2> seriler;
};

GrafikCizimi fnk_GrafikCizimi(Grafik g, const std::vector<AySatiri>& aylar);

// The value axis: from `alt` to `ust` in steps of `adim` (1, 2 or 5 times a power of ten, at most
// five steps); it always holds 0 and every value.
struct GrafikEkseni {
    double alt = 0, ust = 1, adim = 1;
};
GrafikEkseni fnk_GrafikEkseni(const GrafikCizimi& c);

} // namespace anasayfa
