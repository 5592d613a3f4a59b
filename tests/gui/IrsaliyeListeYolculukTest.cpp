// The despatch note list on the display: every note of the direction is listed at once (the date
// range is off), typing narrows it after the search timer, the arrow keys move between an invoiced
// and a free note and "FATURAYA GİT" comes and goes with them, "FATURAYA GİT" opens the invoice,
// the radio group lists incoming notes, deleting takes "Evet" and the note leaves the list.
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

class IrsaliyeListeYolculuk : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        m_eski = EkranKaydi().frmFaturaGiris.cagri;
        m_eskiForm = EkranKaydi().frmFaturaGiris.form;
        EkranKaydi().frmFaturaGiris.form = [this] { return &m_faturaFormu; };
        EkranKaydi().frmFaturaGiris.cagri = [this](tfFaturaBaslik b, tfFormAcIT mod) {
            acilan << QString::number(b.ft_FaturaID) + u"/"_s + QString::number(int(mod));
        };
    }
    void TearDown() override
    {
        liste.reset();
        EkranKaydi().frmFaturaGiris.cagri = m_eski;
        EkranKaydi().frmFaturaGiris.form = m_eskiForm;
        IrsaliyeTest::TearDown();
    }
    static int irsaliye(const QString& no, int islem, const QDate& tarih, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"UNVAN"_s, u"Firma "_s + no }, { u"TARIH"_s, tarih } };
        k.insert(ek);
        return irsaliyeEkle(0, islem, k);
    }
    QStringList numaralar() const
    {
        QStringList out;
        const db::Dataset& d = liste->adoIrsaliyeList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }
    QString aktifNo() const { return liste->adoIrsaliyeList.fieldByName(u"EVRAKNO"_s)->asString(); }

    std::unique_ptr<TfrmIrsaliyeListe> liste;
    QStringList acilan;

private:
    QWidget m_faturaFormu;
    std::function<void(tfFaturaBaslik, tfFormAcIT)> m_eski;
    std::function<QWidget*()> m_eskiForm;
};

TEST_F(IrsaliyeListeYolculuk, TypingArrowKeysFaturayaGitRadioAndDelete)
{
    irsaliye(u"IRS-2025-9"_s, 0, QDate(2025, 1, 5));
    irsaliye(u"IRS-120"_s, 0, QDate(2026, 3, 12));
    irsaliye(u"IRS-121"_s, 0, QDate(2026, 3, 11), { { u"FATURALANDI"_s, true }, { u"BAGLI_FATURAID"_s, 88 } });
    irsaliye(u"GLN-001"_s, 1, QDate(2026, 3, 1));
    liste = std::make_unique<TfrmIrsaliyeListe>();
    liste->resize(1200, 650);
    ASSERT_TRUE(gui::goster(liste.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 3; }, 3000));
    EXPECT_FALSE(gui::c<QCheckBox>(*liste, "CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(numaralar(), (QStringList { u"IRS-120"_s, u"IRS-121"_s, u"IRS-2025-9"_s }));

    gui::kutuyaYaz(gui::c<QLineEdit>(*liste, "EdtAraBul"), u"12"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 2; }, 3000));

    auto* git = gui::c<QToolButton>(*liste, "btnFaturayaGit");
    QTableView* tablo = gui::c<ui::DataGrid>(*liste, "DBGCxFaturaList")->view();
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
    QTest::keyClick(tablo, Qt::Key_Up);
    EXPECT_FALSE(git->isVisible());

    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(gui::c<QToolButton>(*liste, "btnKayitSil"));
        EXPECT_EQ(evet.texts(), QStringList { u"GİDEN İRSALİYE SİLMEK istediğinize emin misiniz?"_s });
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar() == QStringList { u"IRS-121"_s }; }, 3000))
        << numaralar().join(u", "_s).toStdString();
    EXPECT_TRUE(git->isVisible());

    gui::kutuyaYaz(gui::c<QLineEdit>(*liste, "EdtAraBul"), QString());
    gui::tus(Qt::Key_Backspace);
    gui::tikla(gui::c<QRadioButton>(*liste, "rdIslemTuru1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar() == QStringList { u"GLN-001"_s }; }, 3000))
        << numaralar().join(u", "_s).toStdString();
    EXPECT_FALSE(git->isVisible());
}

} // namespace
