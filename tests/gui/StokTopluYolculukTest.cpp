// The bulk stock movement report on the display, opened from the menu: typing into the search box
// narrows the rows after the search timer; deleting a row answered "Evet" marks it deleted and the
// list reads it no more.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "stok/StokHareket_TopluU.h"
#include "tests/gui/GuiSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

using gui::c;

// Runs the report's shared form against the test database while its entry in the screen registry
// is swapped. SetUp keeps the old entry and registers the screen, the menu call then opens it, and
// TearDown closes the form and puts the entry back. The test reads rows through stoklar(),
// straight from the form's dataset, so each wait polls what the last query loaded.
class StokTopluYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // Kept before the registration below, which works on the same registry; TearDown restores
        // this copy.
        m_kayit = EkranKaydi().frmStokHareket_Toplu;
        fnk_StokHareketTopluKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        frmStokHareket_Toplu().close();
        frmStokHareket_Toplu().ADOStokHareket.close();
        EkranKaydi().frmStokHareket_Toplu = m_kayit;
        StokDbTest::TearDown();
    }

    static QStringList stoklar()
    {
        QStringList out;
        const db::Dataset& d = frmStokHareket_Toplu().ADOStokHareket;
        // A closed dataset yields an empty list, so a wait may poll at any moment. Sorting
        // afterwards makes comparisons independent of the report's row order.
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"JNSTK_STOKADI"_s)).toString();
        out.sort();
        return out;
    }

private:
    ekran::Sekme m_kayit { QString(), 0 };
};

TEST_F(StokTopluYolculuk, TypingNarrowsTheRowsAndADeleteAnsweredEvetReadsThemAgain)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali Yapı Ltd."_s } });
    const int vida = kart(u"Vida 4x40"_s);
    const int somun = kart(u"Somun M8"_s);
    const int silinecek = satir(vida, 1, 0, 5, 2, { { u"CARIID"_s, cari } });
    // A second Vida movement: three rows at first, two after the search, one after the delete.
    satir(vida, 1, 1, 50, 1, { { u"CARIID"_s, cari } });
    satir(somun, 1, 0, 3, 4, { { u"CARIID"_s, cari } });

    fnkMenuSEC(306);
    TfrmStokHareket_Toplu& f = frmStokHareket_Toplu();
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(gui::etkinlestir(&f));
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 3; }, 3000));

    gui::kutuyaYaz(c<QLineEdit>(f, "EdtAraBul"), u"Vida"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 2; }, 3000)) << stoklar().join(u", "_s).toStdString();
    EXPECT_EQ(stoklar(), (QStringList { u"Vida 4x40"_s, u"Vida 4x40"_s }));

    // Both remaining rows carry the same stock name, so the row to delete is found by its id.
    ASSERT_TRUE(f.ADOStokHareket.locate(u"CARIHAREKETID"_s, silinecek));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(f, "btnKayitSil"));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 1; }, 3000));
    EXPECT_TRUE(silindi(silinecek));
}

} // namespace
