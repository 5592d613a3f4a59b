#pragma once
// A user's recorded rights: the menu restrictions, the screen rights and the one company the user
// may be limited to, kept as JSON in KULLANICI.YETKI_JSON with a fixed member order:
// {"MenuKisitla":{<16 menu areas>},"Yetkiler":{<13 screen areas>,"ScrSirketAdi":"","ScrSirketID":0}}.
// Also the rules about user names and the built-in manager.
//
// Invariants:
// - The manager is the row whose stored name is exactly "tovre"; no other user can be given that
//   name in any letter case, so a user can never become the manager by renaming himself.
// - Reading a stored text always starts from the first positions (0, no company), so a member a
//   text lacks never carries over from another user.
// - The manager is never restricted: no menu closed, no company limit.
#include <QString>

#include <array>
#include <vector>

struct YetkiUyesi {
    const char16_t* uye; // the JSON member
    const char16_t* etiket; // the caption of its box
};

inline constexpr int kMenuKisitlaSayisi = 16;
inline constexpr int kEkranYetkiSayisi = 13;

// The members of "MenuKisitla" (0 "AÇIK", 1 "KAPALI") and of "Yetkiler" (0 "TÜMÜ AÇIK",
// 1 "SADECE OKUMA"), in the order they are written.
const std::array<YetkiUyesi, kMenuKisitlaSayisi>& fnk_MenuKisitlaUyeleri();
const std::array<YetkiUyesi, kEkranYetkiSayisi>& fnk_EkranYetkiUyeleri();

struct KullaniciYetkileri {
    std::array<int, kMenuKisitlaSayisi> menu {};
    std::array<int, kEkranYetkiSayisi> ekran {};
    QString sirketAdi;
    int sirketId = 0; // 0: no limit
};

// The compact JSON text, members in the fixed order.
QString fnk_YetkiJson(const KullaniciYetkileri& y);
// The rights a stored text holds. Every member present with a number is taken (a non-zero
// position counts as the second one); the others stay at their first position. A text that is
// not a JSON object gives the first positions everywhere.
KullaniciYetkileri fnk_YetkiJsonCoz(const QString& json);

// The text of member `Field1` of object `FieldMain` in the logged-in user's YETKI_JSON: a number
// as its digits, a text as it is; "0" when no user is logged in, when the JSON is 9 characters or
// shorter, or when it or the member cannot be read.
QString fnk_UserYetkiOKU(const QString& Field1, const QString& FieldMain);

// True when the name is the manager's ("tovre", exactly as stored).
bool fnk_YoneticiAdiMi(const QString& kullaniciAdi);
// The stored name of the logged-in user (the data module's AKtifUser); empty when none.
QString fnk_AktifKullaniciAdi();
int fnk_AktifKullaniciId();
// True when a user row is loaded and it is the manager's.
bool fnk_AktifKullaniciYonetici();

// The checks of a user name that need no database: not "tovre" in any letter case (blanks around
// it ignored), at least three characters. Empty when it passes. Names and passwords may hold any
// character: the login binds them as values.
QString fnk_KullaniciAdiKurali(const QString& ad);

// The checks of a user name before it is stored (a new user: kendiId 0; a renamed one: its own
// id, which does not count as a duplicate): the rule above, then no other row with that name.
// ok false with an empty message after a database
// error, which the error window has shown.
struct AdDenetimi {
    bool ok = false;
    QString mesaj;
};
AdDenetimi fnk_KullaniciAdiDenetle(const QString& ad, int kendiId);

// The one company the logged-in user is limited to; 0 when none (no limit, the manager, or no
// user logged in).
int fnk_SirketSiniri();
// The company limit of the logged-in user: empty when the user may log in to this company,
// otherwise the message that refuses it.
QString fnk_SirketSiniriHatasi(int sirketId);
