// The despatch note list on the display, opened from the menu (410) into the main window's page:
// every note of the direction is listed at once (the date
// range is off), typing narrows it after the search timer, the arrow keys move between an invoiced
// and a free note and "FATURAYA GİT" comes and goes with them, "FATURAYA GİT" opens the invoice,
// the radio group lists incoming notes, deleting takes "Evet" and the note leaves the list.
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

class IrsaliyeListeYolculuk : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_IrsaliyeListeKaydet(EkranKaydi());
        EkranKaydi().frmFaturaGiris.form = [this] { return &m_faturaFormu; };
        EkranKaydi().frmFaturaGiris.cagri = [this](tfFaturaBaslik b, tfFormAcIT mod) {
            acilan << QString::number(b.ft_FaturaID) + u"/"_s + QString::number(int(mod));
        };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmIrsaliyeListe& l = frmIrsaliyeListe();
        gui::c<QLineEdit>(l, "EdtAraBul")->clear(); // the next journey starts with an empty search
        gui::c<QRadioButton>(l, "rdIslemTuru0")->setChecked(true);
        l.tmrArama->stop();
        l.adoIrsaliyeList.close();
        EkranKaydi() = m_kayit;
        IrsaliyeTest::TearDown();
    }
    static int irsaliye(const QString& no, int islem, const QDate& tarih, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"Firma "_s + no }, { u"TARIH"_s, tarih } };
        k.insert(ek);
        return irsaliyeEkle(0, islem, k);
    }
    static QStringList numaralar()
    {
        QStringList out;
        const db::Dataset& d = frmIrsaliyeListe().adoIrsaliyeList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }
    static QString aktifNo() { return frmIrsaliyeListe().adoIrsaliyeList.fieldByName(u"EVRAKNO"_s)->asString(); }

    std::unique_ptr<gui::AnaPencere> ana;
    QStringList acilan;
    QWidget m_faturaFormu; // the invoice form's stand-in, in its own page

private:
    TEkranKaydi m_kayit;
};

TEST_F(IrsaliyeListeYolculuk, TypingArrowKeysFaturayaGitRadioAndDelete)
{
    irsaliye(u"IRS-2025-9"_s, 0, QDate(2025, 1, 5));
    irsaliye(u"IRS-120"_s, 0, QDate(2026, 3, 12));
    irsaliye(u"IRS-121"_s, 0, QDate(2026, 3, 11), { { u"FATURALANDI"_s, true }, { u"BAGLI_FATURAID"_s, 88 } });
    irsaliye(u"GLN-001"_s, 1, QDate(2026, 3, 1));
    fnkMenuSEC(410);
    TfrmIrsaliyeListe& liste = frmIrsaliyeListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 3; }, 3000));
    EXPECT_FALSE(gui::c<QCheckBox>(liste, "CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(numaralar(), (QStringList { u"IRS-120"_s, u"IRS-121"_s, u"IRS-2025-9"_s }));

    gui::kutuyaYaz(gui::c<QLineEdit>(liste, "EdtAraBul"), u"12"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 2; }, 3000));

    auto* git = gui::c<QToolButton>(liste, "btnFaturayaGit");
    QTableView* tablo = gui::c<ui::DataGrid>(liste, "DBGCxFaturaList")->view();
    tablo->setFocus();
    ASSERT_EQ(aktifNo(), u"IRS-120"_s);
    EXPECT_FALSE(git->isVisible());
    QTest::keyClick(tablo, Qt::Key_Down);
    ASSERT_EQ(aktifNo(), u"IRS-121"_s);
    EXPECT_TRUE(git->isVisible());
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(git);
        EXPECT_EQ(acilan, QStringList { u"88/"_s + QString::number(int(faitDuzelt)) });
    }
    // The invoice's page came to the front; the user clicks the list's tab to go back.
    QTabWidget* sayfalar = ana->sayfalar();
    EXPECT_TRUE(sayfalar->currentWidget()->isAncestorOf(&m_faturaFormu));
    EXPECT_FALSE(liste.isVisible());
    int listeSayfasi = -1;
    for (int i = 0; i < sayfalar->count(); ++i)
        if (sayfalar->widget(i)->isAncestorOf(&liste))
            listeSayfasi = i;
    ASSERT_GE(listeSayfasi, 0);
    QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {}, sayfalar->tabBar()->tabRect(listeSayfasi).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    EXPECT_TRUE(git->isVisible());
    tablo->setFocus();
    QTest::keyClick(tablo, Qt::Key_Up);
    EXPECT_FALSE(git->isVisible());

    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(gui::c<QToolButton>(liste, "btnKayitSil"));
        EXPECT_EQ(evet.texts(), QStringList { u"GİDEN İRSALİYE SİLMEK istediğinize emin misiniz?"_s });
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar() == QStringList { u"IRS-121"_s }; }, 3000))
        << numaralar().join(u", "_s).toStdString();
    EXPECT_TRUE(git->isVisible());

    gui::kutuyaYaz(gui::c<QLineEdit>(liste, "EdtAraBul"), QString());
    gui::tus(Qt::Key_Backspace);
    gui::tikla(gui::c<QRadioButton>(liste, "rdIslemTuru1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar() == QStringList { u"GLN-001"_s }; }, 3000))
        << numaralar().join(u", "_s).toStdString();
    EXPECT_FALSE(git->isVisible());
}

} // namespace
