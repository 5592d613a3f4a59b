// The prints of the entries list and the accrual view: every template loads, reads the list's rows
// and gets its variables (the list's dates whether or not its range is ticked, the view's month
// with a blank before the closing quote).
#include "gelirgider/GelirGiderDbTest.h"

#include "core/report/YazdirDizayn.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGTahakkukU.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"

#include <QComboBox>
#include <QMenu>

namespace {

// Lets the forms print for real but swaps the preview handler for one that records each finished
// report. The tests trigger the menu actions and then read the records in print order.
class GGYazdirTest : public GelirGiderDbTest {
protected:
    void SetUp() override
    {
        GelirGiderDbTest::SetUp();
        ornekSirketAc();
        // The print form outlives the fixture and the new handler captures this, so the old
        // handler is kept for TearDown to put back. Left in place, the new one would point at a
        // destroyed fixture.
        m_onizleme = FrmYazdirDizayn().onizlemeGoster;
        FrmYazdirDizayn().onizlemeGoster = [this](report::PreviewDialog&) {
            report::Report& r = FrmYazdirDizayn().frxReport1;
            // Everything is copied at once because the next print uses the same frxReport1.
            // simplified() turns line breaks into single blanks, so a card name wrapped in the PDF
            // is still found.
            basilan << Basilan { r.fileName(), reporttest::pdfText(r.pdf()).simplified(), r.variable(u"TarihBasla"_s),
                r.variable(u"TarihBitis"_s), r.variable(u"IlgiliAy"_s) };
        };
    }
    void TearDown() override
    {
        FrmYazdirDizayn().onizlemeGoster = m_onizleme;
        GelirGiderDbTest::TearDown();
    }

    struct Basilan {
        QString dosya, metin, basla, bitis, ay;
    };
    QList<Basilan> basilan;

private:
    std::function<void(report::PreviewDialog&)> m_onizleme;
};

} // namespace

TEST_F(GGYazdirTest, EveryPrintOfTheListAndTheView)
{
    // Neither form is given a year below, so the rows are dated in the current one.
    const int yil = QDate::currentDate().year();
    const int kira = ggKart(u"DÜKKAN KİRASI"_s, 1);
    const int giris = ggGiris(kira, 1, 1000, { { u"STOKADI"_s, u"DÜKKAN KİRASI"_s }, { u"TARIH"_s, QDate(yil, 3, 10) } });
    ggOdeme(giris, 400, { { u"STOKADI"_s, u"DÜKKAN KİRASI"_s }, { u"TARIH"_s, QDate(yil, 3, 20) } });
    const int gelir = ggKart(u"DEPO KİRA GELİRİ"_s, 0);
    ggGiris(gelir, 0, 750, { { u"STOKADI"_s, u"DEPO KİRA GELİRİ"_s }, { u"TARIH"_s, QDate(yil, 3, 12) } });

    TfrmGG_Giderler liste;
    // Expenses print first, then income; the index arithmetic of the checks below depends on this
    // order and on the order of the actions in each menu.
    for (const int taraf : { 1, 0 }) {
        liste.fnk_ShowForm(taraf);
        for (QAction* a : (taraf ? liste.popGider : liste.popGelir)->actions())
            a->trigger();
    }
    const TTarihAraligi t = fnk_GGHareketTarihAraligi();
    // Fatal on purpose: the loop below indexes eight records.
    ASSERT_EQ(basilan.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const Basilan& b = basilan[i];
        const bool gider = i < 4;
        // Record 5, for example, is the income side's second print: 5 % 4 + 1 gives
        // gghareket-gelirler2.xml.
        EXPECT_TRUE(b.dosya.endsWith((gider ? u"gghareket-giderler%1.xml"_s : u"gghareket-gelirler%1.xml"_s).arg(i % 4 + 1)))
            << b.dosya.toStdString();
        // The unticked range's dates are printed all the same.
        EXPECT_EQ(b.basla, u"'"_s + t.basla.toString(u"dd.MM.yyyy"_s) + u" '"_s);
        EXPECT_EQ(b.bitis, u"'"_s + t.bitis.toString(u"dd.MM.yyyy"_s) + u" '"_s);
        EXPECT_TRUE(b.metin.contains(gider ? u"DÜKKAN KİRASI"_s : u"DEPO KİRA GELİRİ"_s)) << b.metin.toStdString();
        EXPECT_FALSE(b.metin.contains(gider ? u"DEPO KİRA GELİRİ"_s : u"DÜKKAN KİRASI"_s)) << b.metin.toStdString();
    }

    // The view's prints are counted from zero again.
    basilan.clear();
    TfrmGGTahakkuk gorunum;
    gorunum.fnk_ShowForm(0);
    // The index is zero-based: 2 is March, the month of the rows above.
    gorunum.findChild<QComboBox*>(u"cbAySec"_s)->setCurrentIndex(2);
    for (const int taraf : { 1, 0 }) {
        gorunum.findChild<QComboBox*>(u"cbIslemTuru"_s)->setCurrentIndex(taraf);
        // Runs the search directly instead of waiting for the timer, so the rows are those of the
        // side just chosen before its menu prints.
        gorunum.tmrAramaTimer();
        for (QAction* a : (taraf ? gorunum.popGider : gorunum.popGelir)->actions())
            a->trigger();
    }
    ASSERT_EQ(basilan.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const Basilan& b = basilan[i];
        const bool gider = i < 2;
        EXPECT_TRUE(b.dosya.endsWith(
            (gider ? u"ggTahakkukAylik-gider%1.xml"_s : u"ggTahakkukAylik-gelir%1.xml"_s).arg(i % 2 + 1)))
            << b.dosya.toStdString();
        EXPECT_EQ(b.ay, u"'MART '"_s);
        EXPECT_TRUE(b.metin.contains(gider ? u"DÜKKAN KİRASI"_s : u"DEPO KİRA GELİRİ"_s)) << b.metin.toStdString();
        EXPECT_TRUE(b.metin.contains(gider ? u"1.000,00"_s : u"750,00"_s)) << b.metin.toStdString();
    }
}
