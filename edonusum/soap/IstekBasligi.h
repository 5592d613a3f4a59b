#pragma once
// The request header every call sends: exactly SESSION_ID, CLIENT_TXN_ID (a fresh GUID),
// APPLICATION_NAME, CHANNEL_NAME, HOSTNAME, ACTION_DATE (now, local, with its offset), REASON and
// COMPRESSED; the header type's member order decides the wire order. Nothing else is set.
#include "edonusum/soap/SoapModeli.h"

struct TIstekBasligiDegerleri {
    QString oturum; // SESSION_ID: "0" for a login
    QString uygulama; // APPLICATION_NAME
    QString kanal; // CHANNEL_NAME
    QString makine; // HOSTNAME
    QString neden; // REASON: "PROD" or "TEST"
    QString sikistirilmis = QStringLiteral("N"); // COMPRESSED
};

// A new REQUEST_HEADERType object.
TSoapNesne fnk_IstekBasligiUret(const TIstekBasligiDegerleri& degerler);
// Sets the REQUEST_HEADER of a request object to a new header.
void fnk_IstekBasligiDoldur(TSoapNesne& istek, const TIstekBasligiDegerleri& degerler);
