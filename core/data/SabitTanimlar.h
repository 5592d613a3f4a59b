#pragma once
// The fixed-definitions database "sabit-tanimlar-db.fdb": the e-invoice exemption, withholding
// and special-base code lists and the standard explanation texts. The file is made at build time
// and installed into the application-data folder on the first start; from then on it is the
// user's (the settings window marks the frequently used codes), so it is never copied over.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

inline constexpr const char16_t* kSabitTanimlarDosyaAdi = u"sabit-tanimlar-db.fdb";

// The installed copy in the application-data folder.
QString fnk_SabitTanimlarDosyasi();
// Opens the installed copy; throws db::DbError when it is missing or cannot be opened.
std::unique_ptr<db::Connection> fnk_SabitTanimlarBagla();
// Copies the file from the installed content into the application-data folder when it is not
// there yet. Nothing happens when the installed content has none. Throws when the copy fails.
void fnk_SabitTanimlarKur(const QString& kurulumKlasoru);
