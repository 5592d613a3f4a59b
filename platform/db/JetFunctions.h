#pragma once
// The Jet functions, the Turkish collation and the Turkish LIKE, registered on every embedded
// connection so that the program's SQL texts run on SQLite as they ran on Jet.
//
// Text comparison folds case the Turkish way and treats the four letters i, ı, I, İ as one
// letter (users type Turkish names in plain ASCII as often as not); the collation "TRNOCASE"
// sorts in Turkish alphabetical order (C < Ç < D, ...).
#include <QStringView>

#include <cstdint>
#include <string_view>

struct sqlite3;

namespace db {

void registerJetFunctions(sqlite3* db);

uint32_t turkishWeight(char32_t c); // sort weight: case folded, Turkish letter order

// Exposed for tests and for code that must compare like the database does.
int turkishCompare(std::string_view a, std::string_view b); // UTF-8; <0, 0, >0
bool turkishLike(std::string_view pattern, std::string_view text, char32_t escape = 0);
bool turkishLike(QStringView pattern, QStringView text, char32_t escape = 0);

} // namespace db
