/*
 * Hands a stock row's id to the movement router and returns its answer unchanged.
 */
#include "stok/StokHareketDuzelt.h"

#include "cari/HareketYonlendirici.h"

int FNK_StokHarDUZELT(const tfStokHarInfo& vStokHarInfo)
{
    return THareketYonlendirici::FNK_CariHarDUZELT(vStokHarInfo.sth_StokHareketID);
}
