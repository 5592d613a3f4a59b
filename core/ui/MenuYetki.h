#pragma once
// Which menu restriction ("MenuKisitla" member of a user's rights) governs which menu codes.
// A closed member hides its items from the menu tree, the sub-menus and the pop-up menu, and the
// dispatcher refuses to open them, whoever calls it. Codes no member names (the agenda, leaving
// the program) are always open, and so is everything for the manager and before a login. A few
// items are the manager's alone.
//
// The table is written down in docs/menu-rights.md; keep both the same.
#include <QString>

#include <vector>

struct MenuYetkiSatiri {
    const char16_t* uye; // the "MenuKisitla" member
    std::vector<int> kodlar; // the item codes it governs
};

const std::vector<MenuYetkiSatiri>& fnk_MenuYetkiTablosu();
// The member governing an item code; empty when none does.
QString fnk_MenuYetkiUyesi(int code);

// True for the items the manager alone sees and opens (the system log), whatever a user's rights.
bool fnk_YoneticiyeOzel(int code);
// True when the logged-in user may see and open the item.
bool fnk_MenuAcik(int code);
// True when the area has an item the logged-in user may open (an area without items, or a code
// that is no area, is open).
bool fnk_MenuAlaniAcik(int areaCode);
