// Screens on the display at the smallest supported size: with its account list and a long title
// the account statement still fits a main window 1280 wide (the title wraps instead of widening
// the window). Offscreen fonts measure narrower, so this runs on the display.
#include "cari/CariHareketU.h"
#include "core/ui/Dialogs.h"
#include "tests/cari/KasaTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QLabel>

namespace {

using PencereGenisligi = KasaDbTest;

TEST_F(PencereGenisligi, TheStatementWithItsListFitsA1280WideWindow)
{
    satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Akdeniz Tekstil Sanayi ve Ticaret Anonim Şirketi Mersin Serbest Bölge Şubesi"_s } });
    Dialogs::ScriptedAnswers cevap;
    TfrmCariHareket f;
    f.fnk_ShowForm(0, 0, faitDefault);
    f.tmrAramaTimer();
    f.tmrBakiyeTimer();
    f.resize(1200, 700);
    ASSERT_TRUE(gui::goster(&f));
    ASSERT_TRUE(f.findChild<QWidget*>(u"pnlSol"_s)->isVisible());
    ASSERT_TRUE(f.findChild<QLabel*>(u"lblUnvan"_s)->text().startsWith(u"Akdeniz"_s));
    QTest::qWait(50); // the layout takes the title's new size
    EXPECT_LE(f.minimumSizeHint().width(), 1260);
}

} // namespace
