/*
 * Keeps an error's text as a QString for display and as UTF-8 bytes for what(), and builds the
 * unknown-outcome error.
 */
#include "edonusum/soap/SoapHatasi.h"

using namespace Qt::Literals::StringLiterals;

TSoapHatasi::TSoapHatasi(Tur t, const QString& m)
    : tur(t)
    , mesaj(m)
    , m_utf8(m.toUtf8())
{
}

const char* TSoapHatasi::what() const noexcept
{
    // The bytes belong to this object and date from the constructor; a later change of mesaj does
    // not reach them.
    return m_utf8.constData();
}

TSoapHatasi fnk_SonucBilinmiyorHatasi(const QString& neden, const QString& olan)
{
    TSoapHatasi h(TSoapHatasi::Tur::Tasima,
        u"E-belge servis çağrısının sonucu bilinmiyor"_s + neden + u"\r"_s + olan
            + u"; işlem entegratörde yapılmış olabilir. Tekrarlamadan önce belgenin durumunu kontrol edin."_s);
    h.sonucBilinmiyor = true;
    return h;
}
