/*
 * Makes and checks password hashes with libsodium, whose initialisation both paths ensure through
 * hazir(). New hashes take their cost from one process-wide setting, while a check takes it from
 * the stored string.
 */
#include "platform/util/SifreOzeti.h"

#include <sodium.h>

namespace sifre {

namespace {
bool hazir()
{
    // Idempotent and safe to call from several threads; -1 only when no random source exists.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

Sinirlar etkilesimliSinirlar()
{
    return { crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE };
}

// Returns a reference to the shared object, so assigning through it changes every later ozetle()
// call.
Sinirlar& ozetSinirlari()
{
    static Sinirlar s = etkilesimliSinirlar();
    return s;
}

QString ozetle(const QString& sifre)
{
    if (!hazir())
        return {};
    const QByteArray p = sifre.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const Sinirlar s = ozetSinirlari();
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), s.islem, s.bellek) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool dogrula(const QString& ozet, const QString& sifre)
{
    if (!hazir() || !ozetMi(ozet))
        return false;
    const QByteArray h = ozet.toLatin1();
    const QByteArray p = sifre.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

// Looks only at the prefix and length; crypto_pwhash_str_verify judges the rest. The length must
// stay below STRBYTES because that size includes the terminating zero.
bool ozetMi(const QString& kayitli)
{
    // "$argon2id$" and the older "$argon2i$" both verify.
    return kayitli.startsWith(QLatin1String("$argon2i")) && kayitli.size() < int(crypto_pwhash_STRBYTES);
}

} // namespace sifre
