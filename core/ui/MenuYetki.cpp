/*
 * Decides whether the logged-in user may see or open a menu item. A code is resolved to its member
 * through the static table, that member's right is read from the user's rights, and an area is
 * judged from the answers for its items. Only the table is kept between calls, so an answer
 * follows whoever is logged in at that moment.
 */
#include "core/ui/MenuYetki.h"

#include "core/data/KullaniciYetki.h"
#include "core/ui/MenuTablosu.h"

using namespace Qt::Literals::StringLiterals;

const std::vector<MenuYetkiSatiri>& fnk_MenuYetkiTablosu()
{
    static const std::vector<MenuYetkiSatiri> t {
        { u"ScrMDLCari", { 101, 102, 103, 104, 105, 106, 113, 114 } },
        { u"ScrMDLKasa", { 201, 202, 203, 204, 205, 206, 270 } },
        { u"ScrMDLBanka", { 251, 252, 253, 254, 255, 256, 261, 264 } },
        { u"ScrMDLStok", { 301, 302, 303, 304, 305, 306, 308, 309, 310, 311, 320 } },
        // E-invoices are invoices: the invoice restriction closes their area too.
        { u"ScrMDLFatura", { 401, 402, 403, 404, 405, 406, 407, 421, 422, 423 } },
        // The despatch items of the invoice area, and the carriers they name.
        { u"ScrMDLIrsaliye", { 410, 411, 412, 415 } },
        { u"ScrMDLSiparis", { 701, 702, 703, 704 } },
        { u"ScrMDLGelirGider", { 451, 452, 456, 457, 459 } },
        { u"ScrMDLCek", { 551, 552, 553, 554, 555 } },
        { u"ScrMDLSenet", { 501, 502, 503, 504, 505 } },
        { u"ScrMDLPerakende", { 601, 602, 603, 604 } },
        { u"ScrMDLDepo", { 351, 352, 353, 354 } },
        { u"ScrMDLUretim", { 901, 902, 903, 904 } },
        { u"ScrMDLPersonel", { 801, 802, 803, 804, 805, 806 } },
        { u"ScrMDLTServis", { 1001, 1002, 1011, 1021, 1031 } },
        { u"ScrMDLAyarlar", { 5001, 5002, 5004, 5005, 5006, 5009 } },
    };
    return t;
}

QString fnk_MenuYetkiUyesi(int code)
{
    // The first row holding the code wins: 410 gives ScrMDLIrsaliye although its neighbours belong
    // to ScrMDLFatura. A code entered in two rows would be governed by the upper one alone.
    for (const MenuYetkiSatiri& s : fnk_MenuYetkiTablosu()) {
        for (int k : s.kodlar) {
            if (k == code)
                return QString::fromUtf16(s.uye);
        }
    }
    return {};
}

bool fnk_YoneticiyeOzel(int code)
{
    // The system log names every user's logins and deletions.
    return code == 5006;
}

bool fnk_MenuAcik(int code)
{
    const QString uye = fnk_MenuYetkiUyesi(code);
    // These exemptions come before the manager-only test, so 5006 has to keep its row in the
    // table: without a member it would return true here for everyone.
    if (uye.isEmpty() || fnk_AktifKullaniciAdi().isEmpty() || fnk_AktifKullaniciYonetici())
        return true;
    if (fnk_YoneticiyeOzel(code))
        return false;
    // Only the exact text "0" opens the item; an empty or different answer keeps it closed.
    return fnk_UserYetkiOKU(uye, u"MenuKisitla"_s) == u"0"_s;
}

bool fnk_MenuAlaniAcik(int areaCode)
{
    const AltMenuAlani* a = altMenuAlani(areaCode);
    if (!a)
        return true;
    bool ogeVar = false;
    for (const MenuOgesi& o : a->ogeler) {
        if (o.code == kMenuAyirac)
            continue;
        ogeVar = true;
        if (fnk_MenuAcik(o.code))
            return true;
    }
    // Reached when no item is open: an area of separators only has ogeVar false and stays open,
    // one whose items are all closed does not.
    return !ogeVar;
}
