// The stock picker on the display, opened by the movement history's (menu 320) stock button: the
// search box holds the keys when the picker opens, typed letters narrow the list, the arrow keys go
// down into it and Enter takes the row, which the history then loads.
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokSecU.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class StokSecYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_StokHarGecmisiKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmStokSEC().adoStokSec.close();
        frmStokHarGecmisi().close();
        frmStokHarGecmisi().adoStokGecmisi.close();
        frmStokHarGecmisi().adoStokKart.close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }
    static int kart(const QString& ad)
    {
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, { { u"STOKADI"_s, ad } });
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(StokSecYolculuk, TypedLettersArrowDownAndEnterChooseTheRow)
{
    kart(u"ARMUT"_s);
    kart(u"ELMA"_s);
    const int kuru = kart(u"ELMA KURUSU"_s);
    kart(u"KİRAZ"_s);
    fnkMenuSEC(320);
    TfrmStokHarGecmisi& g = frmStokHarGecmisi();
    ASSERT_TRUE(QTest::qWaitFor([&g] { return g.isVisible(); }, 2000));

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
    gui::tikla(c<QToolButton>(g, "btnStokDegistir"));
    EXPECT_EQ(g.stokId(), kuru);
    EXPECT_EQ(c<QLineEdit>(g, "edtStokAdi")->text(), u"ELMA KURUSU"_s);
    frmStokSEC().findChild<QLineEdit*>(u"EdtAraBul"_s)->clear();
}

} // namespace
