/*
 * Builds the request header from caller-given texts plus a GUID and a time taken during the build,
 * so a header is made anew on each fill rather than kept.
 */
#include "edonusum/soap/IstekBasligi.h"

#include "core/RecordKey.h"
#include "edonusum/soap/SoapOrtakTipler.h"

using namespace Qt::Literals::StringLiterals;

TSoapNesne fnk_IstekBasligiUret(const TIstekBasligiDegerleri& d)
{
    TSoapNesne b(soap::REQUEST_HEADERType);
    b.ata("SESSION_ID"_L1, d.oturum);
    b.ata("CLIENT_TXN_ID"_L1, fnk_GUIDUret());
    b.ata("APPLICATION_NAME"_L1, d.uygulama);
    b.ata("CHANNEL_NAME"_L1, d.kanal);
    b.ata("HOSTNAME"_L1, d.makine);
    b.ata("ACTION_DATE"_L1, QDateTime::currentDateTime());
    b.ata("REASON"_L1, d.neden);
    b.ata("COMPRESSED"_L1, d.sikistirilmis);
    return b;
}

void fnk_IstekBasligiDoldur(TSoapNesne& istek, const TIstekBasligiDegerleri& degerler)
{
    // nesne() makes the member if needed; the assignment then replaces any earlier header whole.
    istek.nesne("REQUEST_HEADER"_L1) = fnk_IstekBasligiUret(degerler);
}
