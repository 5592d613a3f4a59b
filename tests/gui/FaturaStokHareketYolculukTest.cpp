// The invoice line list on the display, opened from the menu: the newest lines first; typing into
// the search box narrows them after the search timer; the currency chosen on "Devam" narrows them
// at " ARAMA YAP "; a delete answered "Evet" opens the line's invoice and the line stays listed.
#include "belge/fatura/FaturaStokHareketTopluU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "tests/gui/GuiSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

using gui::c;

// Runs the invoice line window against a test database, from the menu click to the delete
// question. SetUp keeps copies of two program-wide registries, the window's entry and the editor
// hooks, and TearDown puts them back because the window and the hooks outlive a single test. The
// test adds its rows first, then opens the window and reads the result through stoklar(), which
// looks at the window's own dataset. Narrowing happens some time after the input, so each step
// polls that list until it has the expected size.
class FaturaStokHareketYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_kayit = EkranKaydi().frmFaturaStokHareket;
        m_editorler = HareketEditorleri();
        fnk_FaturaStokHareketKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        frmFaturaStokHareket().close();
        frmFaturaStokHareket().ADOStokHareket.close();
        EkranKaydi().frmFaturaStokHareket = m_kayit;
        HareketEditorleri() = m_editorler;
        StokDbTest::TearDown();
    }

    // Product names in the dataset's current order. A dataset that is not open gives an empty
    // list, so the waits can poll this before the first read has finished.
    static QStringList stoklar()
    {
        QStringList out;
        const db::Dataset& d = frmFaturaStokHareket().ADOStokHareket;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"JNSTK_STOKADI"_s)).toString();
        return out;
    }

private:
    ekran::Sekme m_kayit { QString(), 0 };
    THareketEditorleri m_editorler;
};

TEST_F(FaturaStokHareketYolculuk, TypingAndTheCurrencyNarrowTheLinesAndADeleteOpensTheInvoice)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali Yapı Ltd."_s } });
    const int vida = kart(u"Vida 4x40"_s);
    const int somun = kart(u"Somun M8"_s);
    // `gun` sets both the date and the invoice: 2 gives 2 March 2026 and FATURAID 72. The row's id
    // is returned.
    const auto kalem = [cari](int stok, int gun, const QString& pb) {
        return satir(stok, 3, 0, 5, 2,
            { { u"CARIID"_s, cari }, { u"FATURAID"_s, 70 + gun }, { u"PARABIRIMID"_s, pb },
                { u"TARIH"_s, QDate(2026, 3, gun) } });
    };
    // Each step drops one row: three at first, "Vida" leaves days 1 and 2, USD leaves day 2.
    kalem(vida, 1, u"TRY"_s);
    const int dolar = kalem(vida, 2, u"USD"_s);
    kalem(somun, 3, u"TRY"_s);

    fnkMenuSEC(405);
    TfrmFaturaStokHareket& f = frmFaturaStokHareket();
    ASSERT_TRUE(f.isVisible());
    ASSERT_TRUE(gui::etkinlestir(&f));
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 3; }, 3000));
    EXPECT_EQ(stoklar(), (QStringList { u"Somun M8"_s, u"Vida 4x40"_s, u"Vida 4x40"_s }));

    gui::kutuyaYaz(c<QLineEdit>(f, "EdtAraBul"), u"Vida"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 2; }, 3000)) << stoklar().join(u", "_s).toStdString();

    c<QTabWidget>(f, "pgAramaSecenek")->setCurrentIndex(1);
    QComboBox* pb = c<QComboBox>(f, "lbox_parabirimlist");
    // The currency box sits on the second tab page and must be showing before it is used.
    ASSERT_TRUE(QTest::qWaitFor([pb] { return pb->isVisible(); }, 3000));
    if (pb->findData(u"USD"_s) < 0) // the test company lists no currencies of its own
        pb->addItem(u"USD"_s, u"USD"_s);
    pb->setCurrentIndex(pb->findData(u"USD"_s));
    gui::tikla(c<QToolButton>(f, "btnAramaYap"));
    ASSERT_TRUE(QTest::qWaitFor([] { return stoklar().size() == 1; }, 3000));

    QList<int> acilan;
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    // Captures the local `acilan` by reference, so this hook must not outlive the test body;
    // TearDown replaces it with the saved one.
    HareketEditorleri().frmFaturaGiris = [&](const tfFaturaBaslik& b, tfFormAcIT) { acilan << b.ft_FaturaID; };
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(f, "btnKayitSil"));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s);
    // 70 + 2, the invoice of the dollar line.
    EXPECT_EQ(acilan, QList<int> { 72 });
    EXPECT_FALSE(silindi(dolar));
    EXPECT_EQ(stoklar(), QStringList { u"Vida 4x40"_s });
}

} // namespace
