// The retail lists on the display, opened from the menu into the main window's pages. The sale list (602): typing a receipt
// number narrows the sales after the search timer; another cashier's sale is refused; the
// cashier's own sale, asked and answered "Evet", leaves the list. The line list (604): the lines
// with their receipt numbers; " DÜZELT " opens the line's receipt in the point-of-sale window.
#include "belge/perakende/PerkSatisHareketU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

using gui::c;

// Runs the two retail lists in the main window with two cashiers, where the login check is
// replaced so that Ali is the one at work. Sales and one line are inserted first, then the sale
// list is searched and deleted from, and the line list opens what is left. Opening a receipt is
// recorded in acilan and shows no point-of-sale window. Registrations, editors and hooks are
// shared by the program, so SetUp saves them before replacing any and TearDown puts them back.
class PerkListeYolculuk : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_liste = EkranKaydi().frmPerkSatisListe;
        m_hareket = EkranKaydi().frmPerkSatisHareket_Toplu;
        m_giris = EkranKaydi().frmPerkKasiyerGiris;
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        // Emptied for the length of the test; the full set saved just above returns in TearDown.
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = nullptr;
        fnk_PerkListeleriKaydet(EkranKaydi());
        ali = kasiyerEkle(u"ALİ KASİYER"_s);
        ayse = kasiyerEkle(u"AYŞE KASİYER"_s);
        // Answers the cashier check with Ali's id without a login, which makes his sales the "own"
        // ones and Ayşe's another's.
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [this] { return ali; };
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return 0; };
        // Keeps the id that the line list asks to open, so the test can tell which receipt was
        // meant.
        HareketEditorleri().frmPerkSatis = [this](int id) { acilan << id; };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The lists sit in pages of the main window, so their timer and datasets are stopped while
        // it still stands.
        frmPerkSatisListe().tmrArama->stop();
        frmPerkSatisListe().adoPerkSatisList.close();
        frmPerkSatisHareket_Toplu().ADOStokHareket.close();
        ana.reset();
        // The replaced functions capture this fixture, so leaving them registered would let a
        // later call reach a destroyed object.
        EkranKaydi().frmPerkSatisListe = m_liste;
        EkranKaydi().frmPerkSatisHareket_Toplu = m_hareket;
        EkranKaydi().frmPerkKasiyerGiris = m_giris;
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        PerakendeTest::TearDown();
    }

    // Gives one column's values in row order, and an empty list while the dataset is closed, so
    // the waits can poll it before the first search has run.
    static QStringList fisler(const db::Dataset& d, const QString& alan)
    {
        QStringList out;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(alan)).toString();
        return out;
    }
    static QStringList satislar() { return fisler(frmPerkSatisListe().adoPerkSatisList, u"EVRAKNO"_s); }

    std::unique_ptr<gui::AnaPencere> ana;
    int ali = 0, ayse = 0;
    QList<int> acilan;

private:
    // The empty values only let the members be constructed; SetUp overwrites them with the
    // registered entries.
    ekran::SekmeCagri<> m_liste { QString(), 0 };
    ekran::Sekme m_hareket { QString(), 0 };
    ekran::KasiyerGiris m_giris { QString(), 0 };
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(PerkListeYolculuk, TheCashierDeletesOnlyOwnSalesAndALineOpensItsReceipt)
{
    const QDate bugun = QDate::currentDate();
    // The numbers are chosen for the search: "0001" is found in PS-000120 and PS-000121 but not in
    // PS-000300.
    const int kendi = satisEkle(ali, { { u"EVRAKNO"_s, u"PS-000120"_s }, { u"TARIH"_s, bugun } });
    const int baska = satisEkle(ayse, { { u"EVRAKNO"_s, u"PS-000121"_s }, { u"TARIH"_s, bugun } });
    satisEkle(ali, { { u"EVRAKNO"_s, u"PS-000300"_s }, { u"TARIH"_s, bugun.addDays(-1) } });
    const int vida = kart(u"Vida 4x40"_s);
    // The only line belongs to Ayşe's sale, which survives the deletion, so the line list must
    // show exactly one row.
    satisKalemi(baska, vida, 2, 5, { { u"CARIID"_s, ayse }, { u"TARIH"_s, bugun } });

    fnkMenuSEC(602);
    TfrmPerkSatisListe& f = frmPerkSatisListe();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    EXPECT_EQ(f.parentWidget(), ana->sayfalar()->currentWidget());
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    // All three sales must be listed first, yesterday's included, or the drop to two would not
    // prove that the search narrowed anything.
    ASSERT_TRUE(QTest::qWaitFor([] { return satislar().size() == 3; }, 3000));

    gui::kutuyaYaz(c<QLineEdit>(f, "EdtAraBul"), u"0001"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return satislar().size() == 2; }, 3000)) << satislar().join(u", "_s).toStdString();
    EXPECT_EQ(satislar(), (QStringList { u"PS-000121"_s, u"PS-000120"_s }));

    // Another cashier's sale is refused and stays.
    f.adoPerkSatisList.locate(u"FATURAID"_s, baska);
    {
        // "Evet" is ready, yet the refusal is the only text expected: the right is checked before
        // any question is asked.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(f, "btnKayitSil"));
        EXPECT_EQ(cevap.texts(), QStringList { u"Bu kaydı silme yetkiniz bulunmuyor"_s });
    }
    EXPECT_EQ(satislar().size(), 2);

    // The cashier's own sale: asked, answered "Evet", gone.
    f.adoPerkSatisList.locate(u"FATURAID"_s, kendi);
    {
        // A new collector for this click, so the question is compared without the earlier refusal.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(f, "btnKayitSil"));
        EXPECT_EQ(cevap.texts(), QStringList { u"KAYDI SİLMEK istediğinize emin misiniz?"_s });
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return satislar().size() == 1; }, 3000));
    // The sale is marked as deleted and its header row stays in the table; the list just leaves it
    // out.
    EXPECT_EQ(baslikDegeri(kendi, u"SILINDI"_s).toInt(), 1);

    fnkMenuSEC(604);
    TfrmPerkSatisHareket_Toplu& h = frmPerkSatisHareket_Toplu();
    ASSERT_TRUE(QTest::qWaitFor([&h] { return h.isVisible(); }, 2000));
    EXPECT_EQ(h.parentWidget(), ana->sayfalar()->currentWidget());
    ASSERT_TRUE(QTest::qWaitFor([&h] { return h.ADOStokHareket.active() && h.ADOStokHareket.recordCount() == 1; }, 3000));
    EXPECT_EQ(fisler(h.ADOStokHareket, u"TBLFATBASLIK_EVRAKNO"_s), QStringList { u"PS-000121"_s });
    gui::tikla(c<QToolButton>(h, "btnDuzelt"));
    // One id, Ayşe's sale: the cashier who may not delete it can still open it from its line.
    EXPECT_EQ(acilan, QList<int> { baska });
}

} // namespace
