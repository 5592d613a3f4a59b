#pragma once
// The personnel card's rules: a person is a ChKart row of kind 1 with the PRS_ salary and
// employment columns. Saving, the duplicate questions, the code button and the groups are the
// account card's rules (cari/CariKartKurallari.h) with the person's counter and group kind, and
// the texts stored as typed. The balance a person shows is the salary-only summary
// (fnk_HSBMaasBakiye in cari/CariBakiye.h).
#include "cari/CariKartKurallari.h"

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline constexpr char16_t kPersonelGrupTuru[] = u"PersonelGrup_1";
inline constexpr char16_t kPersonelKoduSayaci[] = u"PersonelKoduTXT";

// Declares the card columns of the account card and the PRS_ columns.
void fnk_PersKartAlanlariKur(db::RowSet& kart);
// New-card defaults: "YENİ PERSONEL", kind 1, LASTUPDATE_HAREKET now, the start date today (no
// time), the salary accruing on day 1; no code.
void fnk_PersKartVarsayilanlari(db::RowSet& kart);
// Puts the card query on a new personnel card.
void fnk_PersKartYeni(db::Dataset& kart);
// "KAYDET": the account card's save with the texts as typed; the name goes to the person's
// journal rows of kinds 0, 1, 4 and 5 in the card's transaction (salary rows keep theirs).
bool fnk_PersKartKaydet(db::Dataset& kart);
// The code button: an empty code gets the next "PersonelKoduTXT"; a filled one stays.
bool fnk_PersKoduVer(db::RowSet& kart);
