/*
 * Ties the visibility of buttons and actions to conditions. A window gets one binder object as its
 * child, which applies a condition as soon as it is bound and again whenever the window is shown.
 * dugmeyiBagla finds or creates that binder; its second form builds the condition from a screen
 * code.
 */
#include "core/ui/EkranDugmeleri.h"

#include "core/ui/EkranKaydi.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace ekran {

namespace {

// An object that is neither a widget nor an action is left alone, as is null.
void gorunurYap(QObject* dugme, bool gorunur)
{
    if (auto* w = qobject_cast<QWidget*>(dugme))
        w->setVisible(gorunur);
    else if (auto* a = qobject_cast<QAction*>(dugme))
        a->setVisible(gorunur);
}

// One per window: sets its bound buttons whenever the window shows.
class TDugmeYetkileri : public QObject {
public:
    explicit TDugmeYetkileri(QWidget* pencere)
        : QObject(pencere)
    {
        // dugmeyiBagla finds the binder by this name, so the two strings must match.
        setObjectName(u"ekranDugmeYetkileri"_s);
        pencere->installEventFilter(this);
    }

    void ekle(QObject* dugme, std::function<bool()> gorunur)
    {
        // Evaluated before the move below, which leaves gorunur unusable.
        gorunurYap(dugme, gorunur());
        m_dugmeler.push_back({ dugme, std::move(gorunur) });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            for (const Bag& b : m_dugmeler)
                if (b.dugme)
                    gorunurYap(b.dugme, b.gorunur());
        return QObject::eventFilter(watched, event);
    }

private:
    struct Bag {
        // Turns null when the button is destroyed before the window, and the event filter then
        // skips the entry.
        QPointer<QObject> dugme;
        std::function<bool()> gorunur;
    };
    std::vector<Bag> m_dugmeler;
};

} // namespace

void dugmeyiBagla(QWidget* pencere, QObject* dugme, std::function<bool()> gorunur)
{
    // The window's one binder, found by its name (it has no meta-object of its own).
    QObject* bulunan = pencere->findChild<QObject*>(u"ekranDugmeYetkileri"_s, Qt::FindDirectChildrenOnly);
    // The cast is unchecked, so no other direct child of the window may carry this name.
    auto* y = bulunan ? static_cast<TDugmeYetkileri*>(bulunan) : new TDugmeYetkileri(pencere);
    y->ekle(dugme, std::move(gorunur));
}

void dugmeyiBagla(QWidget* pencere, QObject* dugme, int kod)
{
    // The code is looked up afresh at each show, so a changed answer takes effect the next time
    // the window opens.
    dugmeyiBagla(pencere, dugme, [kod] { return fnk_EkranGorunur(kod); });
}

} // namespace ekran
