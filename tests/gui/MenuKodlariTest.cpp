// Every item of the menu, opened through the dispatcher in the program's main window with every
// subsystem registered as the program registers them: each shows a window a user can work in (a
// page whose form is visible with its controls, or a window of its own), never an empty page.
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

// The controls a user sees in a window: buttons, boxes, lists and captions with text.
int gorunurKontrolSayisi(const QWidget* w)
{
    int n = 0;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->width() <= 0 || c->height() <= 0)
            continue;
        const auto* etiket = qobject_cast<const QLabel*>(c);
        if ((etiket && !etiket->text().isEmpty()) || qobject_cast<const QAbstractButton*>(c)
            || qobject_cast<const QLineEdit*>(c) || qobject_cast<const QComboBox*>(c)
            || qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QAbstractItemView*>(c))
            ++n;
    }
    return n;
}

// Each window a code opened: what it was, whether it was visible and how many controls showed.
struct Acilan {
    QString ne;
    bool gorunur;
    int kontrol;
};

// Watches for the windows of their own a code opens while its call runs (and those they open in
// turn), notes each once it has painted, and closes it so the call returns.
class PencereIzleyici {
public:
    explicit PencereIzleyici(QList<Acilan>& acilanlar)
    {
        m_zaman.setInterval(30);
        QObject::connect(&m_zaman, &QTimer::timeout, [this, &acilanlar] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m_gorulen.contains(m))
                return;
            m_gorulen << m;
            QTest::qWait(100);
            if (!m)
                return;
            acilanlar << Acilan { u"pencere "_s + m->objectName() + u" \""_s + m->windowTitle() + u"\""_s,
                m->isVisible(), gorunurKontrolSayisi(m) };
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        m_zaman.start();
    }

private:
    QTimer m_zaman;
    QList<QPointer<QWidget>> m_gorulen;
};

class MenuKodlari : public TumEkranlarTest, public testing::WithParamInterface<int> { };

// The items of an area that open a screen of the program: leaving it, changing the company (a new
// login) and the integrator's web panel (the browser) do not.
QList<int> alanKodlari(int alan)
{
    QList<int> kodlar;
    if (const AltMenuAlani* a = altMenuAlani(alan))
        for (const MenuOgesi& o : a->ogeler)
            if (o.code != kMenuAyirac && o.code != 421 && o.code != 6001 && o.code != 6002)
                kodlar << o.code;
    return kodlar;
}

// The areas of the menu tree, each tested on its own (its screens' first opening takes a while).
std::vector<int> menuAlanlari()
{
    std::vector<int> alanlar;
    for (const AnaMenuDugumu& d : anaMenuDugumleri())
        if (!alanKodlari(d.code).isEmpty())
            alanlar.push_back(d.code);
    return alanlar;
}

TEST_P(MenuKodlari, EveryItemOpensAVisibleWindowWithItsControls)
{
    const QList<int> kodlar = alanKodlari(GetParam());

    Dialogs::ScriptedAnswers cevap; // the pages' close questions: "Evet"
    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    QWidget* baslangic = pc->currentWidget();

    for (const int kod : kodlar) {
        SCOPED_TRACE(kod);
        QList<Acilan> acilanlar;
        QList<QWidget*> oncekiPencereler;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                oncekiPencereler << w;
        const size_t iletiler = cevap.shown().size();
        {
            PencereIzleyici izle(acilanlar);
            fnkMenuSEC(kod);
        }
        // A message box instead of a window says why nothing opens (a right the user lacks).
        for (size_t i = iletiler; i < cevap.shown().size(); ++i)
            if (cevap.shown()[i].kind != Dialogs::Shown::Kind::Question)
                acilanlar << Acilan { u"ileti \""_s + cevap.shown()[i].text + u"\""_s, true, 1 };
        QWidget* form = nullptr;
        if (pc->currentWidget() != baslangic) {
            QWidget* sayfa = pc->currentWidget();
            ASSERT_TRUE(sayfa->layout() && sayfa->layout()->count()) << "an empty page";
            form = sayfa->layout()->itemAt(0)->widget();
            QTest::qWait(50);
            acilanlar << Acilan { u"sayfa "_s + pc->tabText(pc->currentIndex()), form->isVisible(),
                gorunurKontrolSayisi(form) };
        }
        // A window of its own that is not modal (the data check's wizard).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &ana && !oncekiPencereler.contains(w) && !qobject_cast<QMenu*>(w)) {
                acilanlar << Acilan { u"pencere "_s + w->objectName(), true, gorunurKontrolSayisi(w) };
                w->close();
            }
        EXPECT_FALSE(acilanlar.isEmpty()) << fnk_MenuOgeBasligi(kod).toStdString() << ": nothing opened";
        for (const Acilan& a : acilanlar) {
            EXPECT_TRUE(a.gorunur) << a.ne.toStdString() << " is hidden";
            EXPECT_GE(a.kontrol, 1) << a.ne.toStdString() << " shows no control";
        }
        if (form)
            ana.fnk_TabForm_Close(form);
        pc->setCurrentWidget(baslangic);
    }
    ana.hide();
}

INSTANTIATE_TEST_SUITE_P(Alanlar, MenuKodlari, testing::ValuesIn(menuAlanlari()),
    [](const testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

} // namespace
