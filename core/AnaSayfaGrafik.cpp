// The home page's chart series and value axis, from the chart's month rows.
#include "core/AnaSayfaGrafik.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace anasayfa {

// Each month row lands in the slot of its month number, so row order does not matter and a month
// absent from `aylar` keeps the initial 0.
GrafikCizimi fnk_GrafikCizimi(Grafik g, const std::vector<AySatiri>& aylar)
{
    const QColor yesil(74, 243, 86);
    const QColor kirmizi(255, 11, 11);
    GrafikCizimi c;
    switch (g) {
    case Grafik::Cari:
        c.baslik = u"CARİ HESAPLAR"_s;
        break;
    case Grafik::Kasa:
        c.baslik = u"KASALAR"_s;
        break;
    case Grafik::Banka:
        c.baslik = u"BANKALAR"_s;
        break;
    case Grafik::Pos:
        c.baslik = u"POS CİHAZLARI"_s;
        break;
    }
    c.seriler[0] = { fnk_GrafikSeriAdi(g, 0), yesil, kirmizi, {} };
    c.seriler[1] = { fnk_GrafikSeriAdi(g, 1), kirmizi, yesil, {} };
    for (const AySatiri& a : aylar) {
        // The month becomes an array index below, so a number outside 1..12 would write past the
        // twelve slots.
        if (a.ay < 1 || a.ay > 12)
            continue;
        for (int s = 0; s < 2; ++s)
            c.seriler[size_t(s)].deger[size_t(a.ay - 1)] = fnk_GrafikSeriDegeri(g, a, s);
    }
    return c;
}

GrafikEkseni fnk_GrafikEkseni(const GrafikCizimi& c)
{
    double enAz = 0, enCok = 0;
    for (const GrafikSerisi& s : c.seriler)
        for (double v : s.deger) {
            enAz = std::min(enAz, v);
            enCok = std::max(enCok, v);
        }
    const double aralik = enCok - enAz;
    // Both ends start at 0, so a zero range means there are no values or only zeros; the default
    // axis 0..1 avoids the logarithm of 0.
    if (aralik <= 0)
        return {};
    // The smallest 1-2-5 step that covers the range in at most five steps.
    const double kuvvet = std::pow(10.0, std::floor(std::log10(aralik / 5)));
    double adim = kuvvet;
    for (double k : { 1.0, 2.0, 5.0, 10.0 }) {
        adim = k * kuvvet;
        // For values 0..730 the power is 100: step 100 needs 8 steps, 200 needs 4, so the axis
        // ends at 800. The 1e-9 keeps a value lying on a step from rounding into another one.
        if (std::ceil(enCok / adim - 1e-9) - std::floor(enAz / adim + 1e-9) <= 5)
            break;
    }
    return { std::floor(enAz / adim + 1e-9) * adim, std::ceil(enCok / adim - 1e-9) * adim, adim };
}

} // namespace anasayfa
