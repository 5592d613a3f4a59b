/*
 * Encodes text as Base64; the encoded bytes are ASCII, so fromLatin1 loses nothing.
 */
#include "core/TextCodec.h"

QString fnk_Base64UTF8(const QString& metin)
{
    return QString::fromLatin1(metin.toUtf8().toBase64());
}
