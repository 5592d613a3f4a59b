// Password hashes: salted Argon2id strings of libsodium (crypto_pwhash_str). A hash string
// carries its own algorithm, limits and salt, so one made with any limits is checked by the same
// call; the limits below only decide how new hashes are made.
#pragma once

#include <QString>

#include <cstddef>

namespace sifre {

struct Sinirlar {
    unsigned long long islem; // opslimit
    std::size_t bellek; // memlimit, bytes
};

// libsodium's interactive limits (about 0.1 s and 64 MiB per hash).
Sinirlar etkilesimliSinirlar();
// The limits new hashes are made with: the interactive ones unless changed (tests lower them to
// make logging in cheap; what they store still verifies).
Sinirlar& ozetSinirlari();

// The hash string of the password (UTF-8); empty when it cannot be made (out of memory).
QString ozetle(const QString& sifre);
// True when the password matches the hash string; false for a text that is no hash.
bool dogrula(const QString& ozet, const QString& sifre);
// True when a stored text is a hash string rather than a password kept as typed.
bool ozetMi(const QString& kayitli);

} // namespace sifre
