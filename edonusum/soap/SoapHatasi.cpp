#include "edonusum/soap/SoapHatasi.h"

TSoapHatasi::TSoapHatasi(Tur t, const QString& m)
    : tur(t)
    , mesaj(m)
    , m_utf8(m.toUtf8())
{
}

const char* TSoapHatasi::what() const noexcept
{
    return m_utf8.constData();
}
