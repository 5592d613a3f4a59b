#pragma once
// The screens of every subsystem in the registry, and the heavy forms the splash makes: what the
// program registers before its main window starts (the benchmarks that start it do the same).
#include "belge/BelgeEkranlari.h"
#include "cari/CariEkranlari.h"
#include "ceksenet/CekSenetEkranlari.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDonusumEkranlari.h"
#include "gelirgider/GelirGiderEkranlari.h"
#include "personel/PersonelEkranlari.h"
#include "servis/ServisEkranlari.h"
#include "stok/StokEkranlari.h"

inline void fnk_TumEkranlariKaydet()
{
    fnk_CariEkranlariniKaydet(EkranKaydi());
    fnk_CariAcilisFormlariniKaydet();
    fnk_StokEkranlariniKaydet(EkranKaydi());
    fnk_StokAcilisFormlariniKaydet();
    fnk_BelgeEkranlariniKaydet(EkranKaydi());
    fnk_BelgeAcilisFormlariniKaydet();
    fnk_GelirGiderEkranlariniKaydet(EkranKaydi());
    fnk_PersonelEkranlariniKaydet(EkranKaydi());
    fnk_CekSenetEkranlariniKaydet(EkranKaydi());
    fnk_EDonusumEkranlariniKaydet(EkranKaydi());
    fnk_ServisEkranlariniKaydet(EkranKaydi());
}
