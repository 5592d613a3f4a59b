#pragma once
// The screen rights ("Yetkiler" members of a user's rights: 0 "TÜMÜ AÇIK", 1 "SADECE OKUMA"). A
// user whose area is read-only opens its screens, lists, prints and exports, but nothing is
// written from them. The area of the screen the user acts in decides: a write an open screen
// makes into rows it shares with a read-only area (an invoice's stock movements) is allowed, and a
// read-only screen writes nothing, whichever table it aims at.
//
// Where a screen is opened (the dispatcher, `ekran::ac` and the registry's checks, the movement
// router's editors) its call runs inside a scope (TEkranKapsami) that names its window, and the
// window is marked with the menu code whenever it shows. A marked screen of a read-only area is
// in the read-only form mode (faitSaltOkunur): it loads what it was opened for, but its save,
// delete and new commands are hidden, its boxes and grids take no typing, and closing it asks
// nothing (there is nothing it may keep). Below every
// command, two checks refuse with "Bu alanda yalnızca okuma yetkiniz var.": the save path of every
// form (fnk_KutularGecerli) and, for commands that reach the database some other way, the
// connection's write guard.
//
// The screen the user acts in: the screen whose deferred work (a timer) runs; else the marked
// active modal window (or its marked owner); else the innermost scope; else the marked window of
// the focus or of the active window; else the marked page shown last that is still showing. Nothing is read-only for the manager or before a login.
//
// The table is written down in docs/menu-rights.md; keep both the same.
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuYetki.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QObject;
class QTimer;
class QWidget;

// The "Yetkiler" member of each screen area and the menu codes of its screens.
const std::vector<MenuYetkiSatiri>& fnk_EkranYetkiTablosu();
// The member whose area holds the code; empty when none does.
QString fnk_EkranYetkiAlani(int kod);
// True when the logged-in user may only read the screens of the code's area.
bool fnk_SaltOkunur(int kod);
// "Bu alanda yalnızca okuma yetkiniz var."
QString fnk_SaltOkumaMesaji();
// A window's name as its screen is registered ("frmCariEkleDuzelt" for TfrmCariEkleDuzelt).
QString fnk_PencereAdi(const QWidget* w);
// The scope of a screen's call (TEkranKapsami) is declared in EkranKaydi.h, which every opener
// includes.

// Notes that the screen window `globalAdi` serves `kod`: it is marked so whenever it shows.
void fnk_EkranAdiniKaydet(const QString& globalAdi, int kod);
// Marks a screen's window with the menu code it was opened for, and shows it read-only or
// writable as that code's area is for the logged-in user (what a previous marking hid comes back).
// Code 0 takes the mark away. A window of a screen's own that no opening names (a card its list
// opens, a picker) is marked, as it shows, with the code of the screen the user acts in.
void fnk_EkraniIsaretle(QWidget* form, int kod);
// Commands that write though their names do not say so (a payment, a conversion, an import, a
// key that adds or deletes): a read-only window hides them (disables a key) with its save, delete
// and new commands.
void fnk_YazmaKomutu(std::initializer_list<QObject*> komutlar);
// The window of one stored record (a card, a document, a payment): read only, it is a viewer.
// Every command in it counts as one that writes and is hidden, and its check boxes, choices and
// checkable groups take no click, but for those that only read: named for closing, printing,
// previewing, refreshing, searching or going to another record, or named so
// (fnk_OkumaKomutu). A command added to such a form tomorrow is hidden until it is said to read.
void fnk_KayitFormu(QWidget* form);
// Commands and check boxes of a record's window that only read (a filter of its movements).
void fnk_OkumaKomutu(std::initializer_list<QObject*> komutlar);
// A box that shows a record's value without a field binder (its form fills and reads it by
// hand): it takes no typing while its window is read-only.
void fnk_KayitKutusu(QWidget* kutu);
// True when the window (or the window owning it) is marked with a code of a read-only area.
bool fnk_SaltOkunurPencere(const QWidget* w);
// The code a window (or the window owning it) was marked with; 0 when none.
int fnk_EkranKodu(const QWidget* w);
// The code of the screen the user acts in; 0 when none is known.
int fnk_EtkinEkranKodu();
// True when the screen the user acts in belongs to a read-only area.
bool fnk_EtkinEkranSaltOkunur();

// Runs a screen's deferred work (its timers) as that screen's: its writes are judged by the
// window `sahip` belongs to (its own, or that of the first widget among its parents), whichever
// page or dialog is in front when it runs.
void fnk_EkranindaCalistir(const QObject* sahip, const std::function<void()>& is);
// Every deferred call of the program goes through one of these two, so that none is judged by
// the page in front (a test reads the sources for any other):
// `is` once, after `ms` and the events before it, as `sahip`'s screen; nothing once `sahip` is gone.
void fnk_EkrandaErtele(QObject* sahip, int ms, std::function<void()> is);
// Each timeout of the timer runs `is` as `sahip`'s screen.
void fnk_ZamanlayiciyaBagla(QTimer* zamanlayici, QObject* sahip, std::function<void()> is);

// While it lives, the program's own bookkeeping (a cache it keeps for every screen) writes
// whatever screen is showing.
class TYazmaDenetimiDisi {
public:
    TYazmaDenetimiDisi();
    ~TYazmaDenetimiDisi();
    TYazmaDenetimiDisi(const TYazmaDenetimiDisi&) = delete;
    TYazmaDenetimiDisi& operator=(const TYazmaDenetimiDisi&) = delete;
};

// The connection's write guard (installed with the program's platform hooks): a statement that
// writes a company table while the screen the user acts in is read-only is refused with the
// message above (db::DbError, cause Refused).
void fnk_SaltOkumaDenetiminiKur();
