#pragma once
// The cashier card's rules: a cashier is a personnel card (ChKart of kind 1) with its cashier
// login. Loading, saving with the title check and the title copied into the journal, the
// duplicate questions and the code button are the account card's rules (cari/CariKartKurallari.h)
// with the personnel counter and groups; the texts are stored as typed, as on the personnel card,
// except the cashier's password, which is stored only as its salted Argon2id hash (as the users'
// passwords are) and never shown.
#include "cari/CariKartKurallari.h"

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline constexpr char16_t kKasiyerGrupTuru[] = u"PersonelGrup_1";
inline constexpr char16_t kKasiyerKoduSayaci[] = u"PersonelKoduTXT";

// Declares the account card's columns and the cashier mode.
void fnk_KasiyerKartAlanlariKur(db::RowSet& kart);
// New-card defaults: "YENİ HESAP", kind 1, cashier mode on, the default credential as login name
// and password.
void fnk_KasiyerKartVarsayilanlari(db::RowSet& kart);
// Puts the card query on a new cashier card.
void fnk_KasiyerKartYeni(db::Dataset& kart);
// Loads card CariID into the card query; false when there is no such card.
bool fnk_KasiyerKartBul(db::Dataset& kart, int CariID);
// "KAYDET" (F5): the account card's save with the texts as typed: an empty title is refused with
// its message; else the card and the title copy into its journal rows of kinds 0, 1, 4 and 5 in
// one transaction. A password other than the stored hash (typed on the card, a new card's default,
// one still kept as typed) is stored as its hash; a card whose save failed keeps it as typed.
// False when nothing was saved.
bool fnk_KasiyerKartKaydet(db::Dataset& kart);
// The code button: an empty code gets the next "PersonelKoduTXT"; a filled one stays.
bool fnk_KasiyerKoduVer(db::RowSet& kart);
