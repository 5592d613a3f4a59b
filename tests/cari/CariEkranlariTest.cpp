// The start-up registration puts every built account screen into the menu's registry.
#include "cari/CariALExcelU.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariEkranlari.h"
#include "cari/CariListeleU.h"
#include "core/ui/EkranKaydi.h"

#include <gtest/gtest.h>

namespace {

TEST(CariEkranlari, StartUpRegistersTheBuiltAccountScreens)
{
    TEkranKaydi k;
    fnk_CariEkranlariniKaydet(k);
    EXPECT_TRUE(k.frmCariListele.hazir());
    EXPECT_EQ(k.frmCariListele.form(), &frmCariListele());
    EXPECT_TRUE(k.frmCariEkleDuzelt.hazir());
    EXPECT_TRUE(k.frmCariALExcel.hazir());
    EXPECT_EQ(k.frmCariALExcel.form(), &frmCariALExcel());
    EXPECT_TRUE(k.frmKasaParaTransfer.hazir());
    // The screens of the account movements and of cash come with their own work.
    EXPECT_FALSE(k.frmCariHareket.hazir());
    EXPECT_FALSE(k.frmKasaBankaOdeme.hazir());
}

} // namespace
