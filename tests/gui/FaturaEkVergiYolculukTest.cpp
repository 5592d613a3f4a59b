// The invoice form's "Diğer Vergiler" on the display, the invoice opened from the invoice list
// (menu 401) with "DÜZELT": "VERGİ EKLE" opens the tax editor, whose
// "Listeden Seç" opens the pick list; the kind applied fills the editor, " KAYDET"
// stores it, and the page, the line, the header and the posting row show it at once.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/fatura/VergiEkleU.h"
#include "belge/fatura/VergiListU.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <tuple>

namespace {

using gui::c;

// Runs the journey from the main window's menu down to the stored rows. The forms are reached
// through functions and stay alive between tests, so TearDown has to stop their timers and close
// their data sets as well as restore the registry and the movement editors.
class FaturaEkVergiYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Both copies are taken before the two registration calls below, so that TearDown puts
        // back the state from before them.
        m_kayit = EkranKaydi();
        m_editorler = HareketEditorleri();
        fnk_FaturaListeKaydet(EkranKaydi());
        fnk_FaturaGirisKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        // faturaFormunuBirak does not close the extra taxes' data set, so it is closed here.
        frmFaturaGiris().adoEkVergiler.close();
        ana.reset();
        // The search timer stops before the list's data set closes, so that no late tick works on
        // a closed set.
        frmFaturaListe().tmrArama->stop();
        frmFaturaListe().adoFaturaList.close();
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        frmVergiEkle().adoVergi.close();
        frmVergiList().adoVergiList.close();
        StokDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
};

TEST_F(FaturaEkVergiYolculuk, ATaxPickedFromTheListReachesTheLineTheHeaderAndThePostingRowAtOnce)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    const int faturaId = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SF-000001"_s },
            { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"TARIH"_s, QDate::currentDate() }, { u"PARABIRIMID"_s, u"TRY"_s } });
    // 10 × 100 makes a base of 1.000, with the 20 % VAT not included in the price.
    const int kalem = satir(kart(u"MAZOT"_s), 3, 0, 10, 100,
        { { u"FATURAID"_s, faturaId }, { u"CARIID"_s, cari }, { u"KDVORAN"_s, 20 }, { u"KDVDAHIL"_s, false } });
    // The two rates differ so that the totals reveal which kind was applied: 7,5 % leads to 75,
    // 1.075 and 1.290, while 5 % would give 50, 1.050 and 1.260. MATRAHAEKLE puts the tax into the
    // VAT base.
    for (const auto& [kod, ad, oran] : { std::tuple { u"0071"_s, u"ÖTV (I)"_s, 7.5 },
             std::tuple { u"0073"_s, u"ÖTV (III)"_s, 5.0 } })
        satirEkle(AktifTabloOnEki + u"EkVERGILIST"_s,
            { { u"KODU"_s, kod }, { u"ADI"_s, ad }, { u"HESAPLAMAKRITERI"_s, u"oran"_s }, { u"VERGIORAN1"_s, oran },
                { u"MATRAHAEKLE"_s, true } });

    Dialogs::ScriptedAnswers cevap; // nothing may wait for a click
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    // Finding the invoice also makes it the current row, which is the one "DÜZELT" opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, faturaId); }, 3000));
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    // Calls the timer's handler directly instead of waiting for its next tick.
    f.tmrFormDurumTimer();
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    // The tab is found through its page widget, so the click does not depend on the order of the
    // tabs.
    QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {},
        sayfalar->tabBar()->tabRect(sayfalar->indexOf(c<QWidget>(f, "tsDigerVergiler"))).center());
    ASSERT_EQ(sayfalar->currentWidget(), c<QWidget>(f, "tsDigerVergiler"));

    QString sayfa, kod;
    // These steps are handed over before "btnVergiEkle" is clicked, because the editor is modal.
    // The pick list's steps are nested for the same reason: they must be in place before
    // "btnListedenSec" is clicked inside the editor.
    gui::modalda([&](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), u"Vergi Ekle"_s);
        // The pick list opens over the editor, which is modal until then.
        gui::modalda(
            [](QDialog& liste) {
                ASSERT_EQ(liste.objectName(), u"frmVergiList"_s);
                EXPECT_EQ(liste.windowTitle(), u"Vergi Listesi"_s);
                QTableView* v = c<ui::DataGrid>(liste, "grdVergiList")->view();
                // The live kinds, the first one current.
                EXPECT_EQ(v->model()->rowCount(), 2);
                // No row is selected first, so the current one is applied, which is 0071.
                gui::tikla(c<QPushButton>(liste, "btnSecimUygula"));
            },
            &editor);
        gui::tikla(c<QPushButton>(editor, "btnListedenSec"));
        // Code and page are copied out while the editor is open and checked after it has closed.
        // The page must be "tsOran" because the kind's HESAPLAMAKRITERI is "oran".
        kod = c<QLineEdit>(editor, "edtVergiKodu")->text();
        sayfa = c<QStackedWidget>(editor, "pcKriter")->currentWidget()->objectName();
        EXPECT_TRUE(c<QCheckBox>(editor, "cbMatrahaEkle")->isChecked());
        gui::tikla(c<QPushButton>(editor, "btnKaydet"));
    });
    gui::tikla(c<QPushButton>(f, "btnVergiEkle"));
    EXPECT_EQ(kod, u"0071"_s);
    EXPECT_EQ(sayfa, u"tsOran"_s);

    // 7,5 % of 1.000 added to the base: 1.075 at 20 % VAT, 1.290 in all, stored as the tax is saved.
    EXPECT_EQ(f.adoEkVergiler.recordCount(), 1);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ROUND(CALC_EKVERGITOPTUTAR,2), ROUND(CALC_VERGIMATRAHI,2), ROUND(CALC_TOPFIYAT_KDVDAHIL,2) "
                  "FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { kalem }),
        QStringList { u"75|1075|1290"_s });
    // The join must yield exactly one row: a missing posting row would leave the result empty, and
    // a second one would add another entry. The posting amount has to equal the header's net total
    // of 1.290.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ROUND(b.CALC_EKVERGITOPTUTAR,2), ROUND(b.CALC_NETTUTAR,2), ROUND(p.TUTAR,2) FROM "_s
                      + AktifTabloOnEki + u"FaturaBASLIK b JOIN "_s + tablo()
                      + u" p ON p.BAGLI_FATURAID=b.FATURAID AND p.HAREKETTURKODU=2 WHERE b.FATURAID=?"_s,
                  { faturaId }),
        QStringList { u"75|1290|1290"_s });
    // Any message box shown on the way would have left its text here.
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
}

} // namespace
