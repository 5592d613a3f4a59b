#include "core/ui/EkranKaydi.h"

TEkranKaydi& EkranKaydi()
{
    static TEkranKaydi k;
    return k;
}
