// The stock picker on the display, as a document line uses it: the search box holds the keys when
// the picker opens, typed letters narrow the list, the arrow keys go down into it and Enter
// takes the row, which the caller then reads.
#include "platform/ui/DataGrid.h"
#include "stok/StokKartGiris.h"
#include "stok/StokSecU.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

namespace {

using gui::c;

class StokSecYolculuk : public CariDbTest {
protected:
    void TearDown() override
    {
        frmStokSEC().adoStokSec.close();
        CariDbTest::TearDown();
    }
    static int kart(const QString& ad)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, { { u"STOKADI"_s, ad } });
    }
};

TEST_F(StokSecYolculuk, TypedLettersArrowDownAndEnterChooseTheRow)
{
    kart(u"ARMUT"_s);
    kart(u"ELMA"_s);
    const int kuru = kart(u"ELMA KURUSU"_s);
    kart(u"KİRAZ"_s);

    gui::modalda([](QDialog& d) {
        auto& f = static_cast<TfrmStokSEC&>(d);
        auto* kutu = c<QLineEdit>(d, "EdtAraBul");
        ASSERT_TRUE(gui::odakta(kutu));
        ASSERT_TRUE(QTest::qWaitFor([&f] { return f.adoStokSec.active() && f.adoStokSec.recordCount() == 4; }, 3000));
        gui::yaz(u"elma"_s);
        ASSERT_TRUE(QTest::qWaitFor([&f] { return f.adoStokSec.recordCount() == 2 && !f.tmAra.isActive(); }, 3000));
        gui::tus(Qt::Key_Down); // into the list, on its first row
        ASSERT_TRUE(gui::odakta(c<ui::DataGrid>(d, "grdStokSEC")->view()));
        gui::tus(Qt::Key_Down);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000));
    });
    const TStokSecim secim = StokKartGirisleri().fnk_StokSEC(false);
    EXPECT_TRUE(secim.cbSecimOK);
    EXPECT_EQ(secim.satir.value(u"STOKID"_s).toInt(), kuru);
    EXPECT_EQ(secim.satir.value(u"STOKADI"_s).toString(), u"ELMA KURUSU"_s);
    frmStokSEC().findChild<QLineEdit*>(u"EdtAraBul"_s)->clear();
}

} // namespace
