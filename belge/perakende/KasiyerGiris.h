#pragma once
// The point of sale's cashier and its login. A cashier is a live personnel card (ChKart of kind 1)
// in cashier mode; it logs in with its login name and password. One cashier is logged in for the
// whole program, whatever sale window is open: the open login result with CARIID, UNVAN,
// CARIHESAPTURID, KASIYER_USERNAME and KASIYER_PASSWORD.
//
// Invariants: typed texts are bound, never part of a statement; the name compares as the
// database compares text, the password exactly against its stored Argon2id hash (as the program's
// own login); a password still stored as typed is replaced by its hash at that cashier's next
// successful login; among cards with the same credentials the lowest CARIID logs in; a failed
// login leaves nobody logged in.
#include "platform/db/Dataset.h"

#include <QString>

// The credential a new cashier card gets as both login name and password.
inline constexpr char16_t kKasiyerVarsayilanGiris[] = u"wjqz";

class TKasiyerOturumu {
public:
    TKasiyerOturumu();

    db::Dataset adoKasiyerLogin; // the login result: the logged-in cashier's card, or closed

    // "GİRİŞ YAP": with both texts filled, looks the cashier up and opens the login result on it.
    // No cashier: "Hatalı Kullanıcı Adı Veya Şifre" and the result is closed; a failing statement
    // is shown by the error window. False when nobody logged in (and at once for an empty text).
    bool fnk_GirisYap(const QString& kullaniciAdi, const QString& sifre);
    // The logged-in cashier's CARIID; 0 when the result is closed or empty.
    int fnk_KasiyerID() const;
    // Logs the cashier out ("OTURUMU KAPAT", and before every login dialog).
    void fnk_Kapat();
};

// The one login of the run.
TKasiyerOturumu& KasiyerOturumu();

// The logged-in cashier's card, showing the cashier login first when nobody is logged in; 0
// when nobody logged in (nothing said then). Without a cashier login screen it says so and gives 0.
// Every way into a sale asks through here.
int fnk_KasiyerIste();
