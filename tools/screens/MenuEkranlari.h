#pragma once
// Every screen of the menu as the user sees it: the main window at 1280×800 with its look, the
// home page docked, and each menu code opened through the dispatcher. A screen that opens as a
// page is saved with the whole window as "menu-<code>.png", a window of its own at its own size as
// "menu-<code>-pencere<n>.png"; the home page and its chart tab as "menu-anasayfa*.png". The cut
// controls the layout check finds are listed per screen in "menu-yerlesim.txt".
#include <QString>

// False when a picture could not be saved.
bool fnk_MenuEkranlariniCek(const QString& klasor);
