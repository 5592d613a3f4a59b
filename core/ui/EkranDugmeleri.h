#pragma once
// The buttons and menu items of a screen that open a screen of another area, or write its rows:
// shown only while that area is open to the logged-in user. Their calls are refused anyway by the
// rights check of the way they go (EkranKaydi.h); hiding them spares the user the refusal.
//
// Invariant: the visibility is set when bound and again every time the host window shows, so a
// screen kept for the run follows the user who logged in last.
#include <QObject>

#include <functional>

class QWidget;

namespace ekran {

// Binds `dugme` (a QWidget or a QAction) of the window `pencere` to `gorunur`.
void dugmeyiBagla(QWidget* pencere, QObject* dugme, std::function<bool()> gorunur);
// The same, by the menu code of the screen the button opens (fnk_EkranGorunur).
void dugmeyiBagla(QWidget* pencere, QObject* dugme, int kod);

} // namespace ekran
