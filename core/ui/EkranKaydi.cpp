#include "core/ui/EkranKaydi.h"

#include "core/ui/ServerClientAyarU.h"

void fnk_CekirdekEkranlariniKaydet(TEkranKaydi& k)
{
    k.FrmServerClientAyar.form = [] { return static_cast<QDialog*>(&FrmServerClientAyar()); };
}

TEkranKaydi& EkranKaydi()
{
    static TEkranKaydi k = [] {
        TEkranKaydi r;
        fnk_CekirdekEkranlariniKaydet(r);
        return r;
    }();
    return k;
}
