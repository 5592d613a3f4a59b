// The order list (menu 702) and "Siparişi Olan Cariler" (703) on the display, opened from the menu
// into the main window's page: typing narrows the list after the
// search timer, the radio group lists given orders, "YENİ SİPARİŞ" opens the order form with the
// chosen operation, deleting an invoiced order takes two "Evet"; in the account report the arrow
// key shows the next account's open lines.
#include "belge/siparis/SiparisListeU.h"
#include "belge/siparis/SiparisOlanCarilerU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/SiparisTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Works the two list windows with keys and clicks and judges them by the rows in their datasets.
// The order form's registry entry is replaced by an empty widget and a call that writes its
// arguments to acilan, so "YENİ SİPARİŞ" is tested without the real form. The order list refills
// some time after an input, so numaralar is polled until it shows the expected rows. The windows
// outlive a test, which is why TearDown resets their inputs, timers and datasets.
class SiparisListeYolculuk : public SiparisTest {
protected:
    void SetUp() override
    {
        SiparisTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_SiparisListeKaydet(EkranKaydi());
        EkranKaydi().frmSiparisGiris.form = [this] { return &m_siparisFormu; };
        // Writes each call as id/operation/mode, for example "0/1/" and the mode's number for a
        // new given order.
        EkranKaydi().frmSiparisGiris.cagri = [this](tfFaturaBaslik b, tfFormAcIT mod) {
            acilan << QString::number(b.ft_FaturaID) + u"/"_s + QString::number(b.ft_IslemKodu) + u"/"_s
                    + QString::number(int(mod));
        };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmSiparisListe& l = frmSiparisListe();
        gui::c<QLineEdit>(l, "EdtAraBul")->clear(); // the next journey starts with an empty search
        gui::c<QRadioButton>(l, "rdIslemTuru0")->setChecked(true);
        // Clearing the box and switching the radio may start a new search, so the timer is stopped
        // after them and before the dataset closes.
        l.tmrArama->stop();
        l.adoSiparisList.close();
        TfrmSiparisOlanCariler& oc = frmSiparisOlanCariler();
        oc.tmrArama->stop();
        oc.AdoCariListSP.close();
        oc.adoSiparisKalem.close();
        EkranKaydi() = m_kayit;
        SiparisTest::TearDown();
    }
    static int siparis(const QString& no, int islem = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"Firma "_s + no } };
        // The caller's values go in last and replace the defaults for the same key.
        k.insert(ek);
        return siparisEkle(0, islem, k);
    }
    // Document numbers of the listed orders, sorted so that the list's own order does not matter.
    // Reading by row index leaves the current row alone, which matters because deletion acts on
    // it.
    static QStringList numaralar()
    {
        QStringList out;
        const db::Dataset& d = frmSiparisListe().adoSiparisList;
        // A dataset that is not open ends the loop at once and gives an empty list, so polling
        // during a reload does no harm.
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        out.sort();
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    QStringList acilan;

private:
    QWidget m_siparisFormu;
    TEkranKaydi m_kayit;
};

TEST_F(SiparisListeYolculuk, TypingRadioNewOrderAndATwiceConfirmedDelete)
{
    // Three received orders and one given order (operation 1) are stored, so the list has to open
    // with 3 rows. Only this one carries an invoiced status.
    const int faturali = siparis(u"SP-2026-120"_s, 0, { { u"FATURALANDI_DURUMID"_s, 2 } });
    siparis(u"SP-2026-121"_s);
    siparis(u"SP-2026-300"_s);
    siparis(u"VS-2026-001"_s, 1);
    fnkMenuSEC(702);
    TfrmSiparisListe& liste = frmSiparisListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 3; }, 3000));

    // "-12" occurs in SP-2026-120 and SP-2026-121 but not in SP-2026-300, so 3 rows become 2.
    gui::kutuyaYaz(gui::c<QLineEdit>(liste, "EdtAraBul"), u"-12"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 2; }, 3000));
    EXPECT_EQ(numaralar(), (QStringList { u"SP-2026-120"_s, u"SP-2026-121"_s }));

    liste.adoSiparisList.locate(u"SIPARISID"_s, faturali);
    {
        // One answer is scripted for each of the two questions; the second is asked because the
        // order is invoiced.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
        gui::tikla(gui::c<QToolButton>(liste, "btnKayitSil"));
        // An ASSERT, since the next line reads the second entry and would run past the end if only
        // one question had come.
        ASSERT_EQ(cevap.shown().size(), 2u);
        EXPECT_TRUE(cevap.shown()[1].text.startsWith(u"DİKKAT \r"_s));
    }
    // The search text is still in force, so only SP-2026-121 is left and SP-2026-300 stays hidden.
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 1; }, 3000));

    // The search has to be emptied before the switch to given orders, because "-12" does not occur
    // in VS-2026-001 and would hide it.
    gui::kutuyaYaz(gui::c<QLineEdit>(liste, "EdtAraBul"), QString());
    gui::tus(Qt::Key_Backspace);
    gui::tikla(gui::c<QRadioButton>(liste, "rdIslemTuru1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar() == QStringList { u"VS-2026-001"_s }; }, 3000))
        << numaralar().join(u", "_s).toStdString();

    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    gui::tikla(gui::c<QToolButton>(liste, "btnYeniSiparis"));
    EXPECT_EQ(evet.texts(), QStringList { u"YENİ VERİLEN SİPARİŞLER EKLEMEK İSTİYOR MUSUNUZ?.\r"_s });
    // Id 0 means no stored order was passed, and operation 1 comes from the chosen radio button,
    // not from a row.
    EXPECT_EQ(acilan, QStringList { u"0/1/"_s + QString::number(int(faitYeniEkle)) });
}

TEST_F(SiparisListeYolculuk, TheArrowKeyShowsTheNextAccountsOpenLines)
{
    const int elma = kart(u"Elma"_s);
    for (const QString& unvan : { u"Acar Ltd"_s, u"Bal AŞ"_s }) {
        const int c = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 0 } });
        // The accounts get different quantities, 3 and 4, so the quantity alone tells whose line
        // is shown.
        siparisKalemi(siparisEkle(c), elma, unvan.startsWith(u'A') ? 3 : 4);
    }
    fnkMenuSEC(703);
    TfrmSiparisOlanCariler& cariler = frmSiparisOlanCariler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cariler.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cariler.AdoCariListSP.recordCount() == 2; }, 3000));
    // Gives -1 unless exactly one line is loaded, so a closed or half-filled dataset never passes
    // for 3 or 4.
    const auto bekleyen = [&] {
        return cariler.adoSiparisKalem.active() && cariler.adoSiparisKalem.recordCount() == 1
            ? cariler.adoSiparisKalem.fieldByName(u"MIKTAR2"_s)->asFloat()
            : -1.0;
    };
    // Read without waiting: the first account's lines must be there as soon as the accounts are
    // listed.
    const double ilk = bekleyen();
    ASSERT_TRUE(ilk == 3 || ilk == 4);

    auto* tablo = gui::c<ui::DataGrid>(cariler, "DBGCxCariList")->view();
    tablo->setFocus();
    QTest::keyClick(tablo, Qt::Key_Down);
    // The quantities add up to 7, so 7 - ilk is the other account's: 4 after 3, or 3 after 4. The
    // test therefore does not depend on how the accounts are sorted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bekleyen() == 7 - ilk; }, 3000));
}

} // namespace
