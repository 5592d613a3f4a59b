#pragma once
// The event dialog of the scheduler: subject, location, label colour, start and end, all day,
// reminder with its minutes, how the time shows, the message, and a recurrence page (daily, weekly
// on weekdays, monthly on a day or the n-th weekday, yearly; an interval; no end, after n, or until
// a date; a stored rule the page cannot read is kept as stored while the page is left as it
// opened, and the page says so). A program puts its own dialog in its place once at start
// (`fnk_OlayDialoguKur`): a subclass that adds its controls and extends `yukle` and `kaydet`, each
// after the base step.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDialog>

#include <functional>
#include <memory>

class QFormLayout;

namespace takvim {

class OlayDialogu : public QDialog {
    Q_OBJECT
public:
    explicit OlayDialogu(QWidget* parent = nullptr);
    ~OlayDialogu() override;

    // Fills the controls from the event (a new one too).
    virtual void yukle(const Olay& olay);
    // Writes the controls into the event; false (the event untouched, nothing marked) when the
    // input is refused; the message is then shown by the dialog.
    virtual bool kaydet(Olay& olay);

    // OK: saves into a copy of the loaded event and closes; a refused input keeps the dialog open.
    void accept() override;
    // The event as OK saved it.
    const Olay& kaydedilen() const;

    // Whether the user changed anything since `yukle`.
    bool degisti() const { return m_degisti; }
    void degistiIsaretle(bool d = true) { m_degisti = d; }

protected:
    // The form's body, where a subclass adds its rows.
    QFormLayout* ekAlanlar() const;
    void showEvent(QShowEvent* e) override;

private:
    struct Ic;
    std::unique_ptr<Ic> d;
    bool m_degisti = false;
};

using OlayDialoguFabrikasi = std::function<OlayDialogu*(QWidget* parent)>;
// Puts a program's dialog in place of the base one, for every scheduler.
void fnk_OlayDialoguKur(OlayDialoguFabrikasi fabrika);
// Opens the installed dialog on `olay`: loads it, runs it modally and on OK saves into `olay`.
// True when the user confirmed a changed event that saved, or a new one.
bool fnk_OlayDuzenle(QWidget* parent, Olay& olay);

} // namespace takvim
