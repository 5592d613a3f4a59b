// Temporary: the hooks' one instance, until the posting service's own source arrives.
#include "core/posting/FonkKontrol.h"

TfonkKontrol::Kancalar& TfonkKontrol::kancalar()
{
    static Kancalar k;
    return k;
}
