// The system log on the display: the manager clicks "Ayarlar" in the main window's menu tree and
// "Sistem Kayıtları" in its sub-menu; the log opens as a page listing the events, newest first,
// and "LİSTELE" brings what was written since. A cashier's sub-menu has no such item.
#include "core/SystemLogU.h"
#include "core/ui/Dialogs.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"
#include "tests/support/YetkiSupport.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class SistemKayitlariYolculuk : public TumEkranlarTest {
protected:
    void TearDown() override
    {
        frmData().AKtifUser.close();
        UserInfo = {};
        TumEkranlarTest::TearDown();
    }

    static void olay(const QString& aciklama)
    {
        tfSystemLog e;
        e.lg_seviyeid = 5;
        e.lg_modulkodu = u"LOGIN"_s;
        e.lg_tabloadi = u"USERLOGIN"_s;
        e.lg_aciklama = aciklama;
        TfrmSystemLOG::fnk_addEvent(e);
    }

    // Clicks the item captioned `metin` of a tree; false when the tree has none.
    static bool tikla(QTreeWidget* agac, const QString& metin)
    {
        const QList<QTreeWidgetItem*> bulunan = agac->findItems(metin, Qt::MatchExactly);
        if (bulunan.isEmpty())
            return false;
        agac->scrollToItem(bulunan[0]);
        QTest::mouseClick(agac->viewport(), Qt::LeftButton, {}, agac->visualItemRect(bulunan[0]).center());
        return true;
    }

    // The sub-menu's captions after clicking "Ayarlar" in the menu tree.
    static QStringList ayarlarAltMenusu(TfrmAnaForm& ana)
    {
        auto* agac = ana.findChild<QTreeWidget*>(u"TreeViewMenu"_s);
        auto* alt = ana.findChild<QTreeWidget*>(u"TreeViewAltMenu"_s);
        EXPECT_TRUE(tikla(agac, u"Ayarlar"_s));
        QStringList ogeler;
        for (int i = 0; i < alt->topLevelItemCount(); ++i)
            ogeler << alt->topLevelItem(i)->text(0);
        return ogeler;
    }

    // The descriptions the log's grid shows, top down.
    static QStringList aciklamalar()
    {
        auto* grid = frmSystemLOG().findChild<QTableView*>(u"cxGrid1"_s);
        const QAbstractItemModel* m = grid->model();
        int kolon = -1;
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == u"ACIKLAMA"_s)
                kolon = i;
        QStringList r;
        for (int i = 0; kolon >= 0 && i < m->rowCount(); ++i)
            r << m->index(i, kolon).data().toString();
        return r;
    }
};

TEST_F(SistemKayitlariYolculuk, TheManagerOpensTheLogFromTheSettingsMenu)
{
    menuKisitlaGiris(testKullanicisi(u"tovre"_s), {});
    olay(u"tovre Kullanıcı girişi yapıldı| Şirket :Örnek| Dönem :2026"_s);
    QTest::qWait(20);
    olay(u"ayse Kullanıcı girişi yapıldı| Şirket :Örnek| Dönem :2026"_s);

    Dialogs::ScriptedAnswers cevap; // the page's close question: "Evet"
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    EXPECT_TRUE(ayarlarAltMenusu(ana).contains(u"Sistem Kayıtları"_s));
    ASSERT_TRUE(tikla(ana.findChild<QTreeWidget*>(u"TreeViewAltMenu"_s), u"Sistem Kayıtları"_s));

    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pc->tabText(pc->currentIndex()) == u"Sistem Kayıtları"_s; }, 2000));
    EXPECT_TRUE(frmSystemLOG().isVisible());
    gui::ekranResmi(ana, u"sistem-kayitlari.png"_s);
    EXPECT_EQ(aciklamalar(),
        (QStringList { u"ayse Kullanıcı girişi yapıldı| Şirket :Örnek| Dönem :2026"_s,
            u"tovre Kullanıcı girişi yapıldı| Şirket :Örnek| Dönem :2026"_s }));

    QTest::qWait(20);
    olay(u"Yeni olay"_s);
    gui::tikla(frmSystemLOG().findChild<QPushButton*>(u"btnAramaYap"_s));
    EXPECT_EQ(aciklamalar().value(0), u"Yeni olay"_s);
    EXPECT_EQ(aciklamalar().size(), 3);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u'\n').toStdString();
    ana.fnk_TabForm_Close(&frmSystemLOG());
}

TEST_F(SistemKayitlariYolculuk, ACashiersSettingsMenuHasNoLog)
{
    menuKisitlaGiris(testKullanicisi(u"ayse"_s), {});
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    const QStringList ogeler = ayarlarAltMenusu(ana);
    EXPECT_TRUE(ogeler.contains(u"Kullanıcı İşlemleri"_s)) << ogeler.join(u", "_s).toStdString();
    EXPECT_FALSE(ogeler.contains(u"Sistem Kayıtları"_s));
}

} // namespace
