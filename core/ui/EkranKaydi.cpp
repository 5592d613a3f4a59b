#include "core/ui/EkranKaydi.h"

#include "core/ui/SirketDonemIslemU.h"

TEkranKaydi& EkranKaydi()
{
    // The core's own windows are known from the start.
    static TEkranKaydi k = [] {
        TEkranKaydi r;
        r.frmSirketDonemIslem.cagri = [] { frmSirketDonemIslem().fnkShowForm(); };
        return r;
    }();
    return k;
}
