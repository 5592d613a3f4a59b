#include "core/ui/EkranKaydi.h"

#include "core/ui/ServerClientAyarU.h"
#include "core/ui/SirketDonemIslemU.h"

void fnk_CekirdekEkranlariniKaydet(TEkranKaydi& k)
{
    k.frmSirketDonemIslem.cagri = [] { frmSirketDonemIslem().fnkShowForm(); };
    k.FrmServerClientAyar.form = [] { return static_cast<QDialog*>(&FrmServerClientAyar()); };
}

TEkranKaydi& EkranKaydi()
{
    // The core's own windows are known from the start.
    static TEkranKaydi k = [] {
        TEkranKaydi r;
        fnk_CekirdekEkranlariniKaydet(r);
        return r;
    }();
    return k;
}
