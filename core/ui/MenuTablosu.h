#pragma once
// The program's menu as data: the areas of the main tree and the items of each area's sub-menu,
// with their caption keys, built-in captions and codes. The tree widget and the dispatcher both
// read it, so an item's caption is the same wherever it shows (also on a placeholder screen).
//
// Captions come from the language file (section "ana_menu" for the areas, "alt_menu" for the
// sub-menus); a missing key is written there with its built-in caption. Fixed items are never
// looked up. Each area has its own title key: e-invoices (420) and income and expense (450) keep
// two titles.
#include <QString>

#include <vector>

inline constexpr int kMenuAyirac = -1; // code (and image) of a separator node: it does nothing

struct AnaMenuDugumu {
    const char16_t* key;
    const char16_t* caption;
    int image; // index of the area's icon
    int code;
};

struct MenuOgesi {
    const char16_t* key; // nullptr: fixed caption (and for a separator)
    const char16_t* caption;
    int code;
    bool ekler = false; // opens its screen for a new record
};

struct AltMenuAlani {
    int code;
    const char16_t* baslik;
    const char16_t* bilgi; // nullptr: the area has no description
    std::vector<MenuOgesi> ogeler;
};

// The seventeen areas of the main tree, in order.
const std::vector<AnaMenuDugumu>& anaMenuDugumleri();
// The sub-menu of an area, nullptr for a code without one.
const AltMenuAlani* altMenuAlani(int code);

// A sub-menu as shown, captions looked up.
struct AltMenuIcerik {
    struct Oge {
        QString caption;
        int code;
    };
    QString baslik;
    QString bilgi;
    std::vector<Oge> ogeler;
};

QString fnk_AnaMenuBasligi(const AnaMenuDugumu& d);
// The title, description and items of area `code`; empty for a code without an area.
AltMenuIcerik fnk_AltMenuIcerik(int code);
// True when the sub-menu item with this code opens its screen for a new record ("Cari Kart Ekle").
bool fnk_MenuOgesiEkler(int code);
// The caption of the sub-menu item with this code (the first one: 802 and 805 share a caption
// but not a code); empty when no item has it.
QString fnk_MenuOgeBasligi(int code);
