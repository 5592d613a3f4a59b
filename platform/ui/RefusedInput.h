#pragma once
// Boxes holding a text they did not take: a number box (too long, beyond its maximum, no number),
// a date box (an impossible date) or a time box ("25:00") keeps such a text for correcting and is
// refused until it is corrected. A form asks for the first refused box inside the part it saves
// before it saves, and saves nothing while there is one.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

struct RefusedInput {
    QLineEdit* box = nullptr; // nullptr: none
    QString caption; // what the form calls the box (boxCaption)
    QString message; // why its text was not taken
    explicit operator bool() const { return box != nullptr; }
};

// The first refused NumberEdit, DateEdit or TimeEdit inside `area`, in the order of the focus
// chain. The box that has the focus inside `area` first takes its typed text as leaving it would.
RefusedInput firstRefusedInput(QWidget* area);

// What the form calls `box`: the label whose buddy it is, the label before it in its row (a
// grid's cell to its left, a box layout's item before it, a form layout's row label), else its
// accessible or object name. Without "&" and a trailing ":".
QString boxCaption(const QWidget* box);

// A box's refusal on screen: an empty `problem` shows it as usual; otherwise, with `tell`, its text
// turns red and, with `balloon`, a balloon says the problem. True when the problem was told.
bool showRefusal(QLineEdit* box, const QString& problem, bool tell, bool balloon = true);

} // namespace ui
