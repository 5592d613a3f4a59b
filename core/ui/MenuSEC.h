#pragma once
// The menu dispatcher: every menu code to the screen that serves it, shown as a tab page of the
// main window, as a dialog of its own, or modally. Screens of the other subsystems (and core
// windows built later) are reached through the registry of screens (EkranKaydi.h); one not
// registered opens as a placeholder named after it. Core windows that exist are called directly.
//
// Invariants: a screen, real or placeholder, is made once and reused, so choosing a list twice
// gives one tab; a code without an action does nothing; nothing here blocks but the modal
// windows the codes open; a code the logged-in user's menu restrictions close opens nothing and
// is refused with a message (fnk_EkranYetkisi, EkranKaydi.h).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// What the main window lends the dispatcher.
struct TMenuBaglantilari {
    // Shows a form as a tab page (the main window's fnk_TabForm_Show); the form is shown after.
    // Unset, a form opens as a window of its own.
    std::function<void(QWidget* form)> tabGoster;
    // The window placeholder dialogs belong to.
    QPointer<QWidget> dialogSahibi;
    // "Programdan Çık": the main window's close button, whose close question follows.
    std::function<void()> programiKapat;
    // "Şirket Değiştir": the main window's company switch (a new run, into the login).
    std::function<void()> sirketDegistir;
};

TMenuBaglantilari& MenuBaglantilari();

// Performs the action of a menu code; returns 0 (the result carries no information).
int fnkMenuSEC(int MenuID);

// The address of the e-document integrator's web portal ("Panele Git"): key "PanelAdresi" of
// section "efatura" in the settings file; empty when the user has given none.
QString fnk_EFaturaPanelAdresi();
