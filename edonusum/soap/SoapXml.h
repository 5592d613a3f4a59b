#pragma once
// SOAP 1.1 envelopes of the message objects: the writer makes a whole request envelope as UTF-8
// bytes (no Header; the body element prefixed in its namespace, its members unqualified unless
// the table says otherwise); the reader takes a whole reply envelope by local names only, skips
// elements it does not know and raises TSoapHatasi for faults and unreadable replies.
#include "edonusum/soap/SoapHatasi.h"
#include "edonusum/soap/SoapModeli.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

// The request envelope of an operation.
QByteArray fnk_SoapIstekYaz(const TSoapIslem& islem, const TSoapNesne& istek, const TSoapIsimAlanlari& isimAlanlari);
// Any message object as the body element `oge` of the namespace role `rol`.
QByteArray fnk_SoapZarfYaz(
    QLatin1StringView oge, TSoapIsimAlani rol, const TSoapNesne& nesne, const TSoapIsimAlanlari& isimAlanlari);

// The response object of an operation from its reply envelope. Throws TSoapHatasi: Ariza for a
// SOAP fault, Yanit for a reply that is not XML, is cut short, carries a DTD or an entity
// reference, or whose body element is not the operation's response element.
TSoapNesne fnk_SoapYanitOku(const TSoapIslem& islem, const QByteArray& yanit);
// As fnk_SoapYanitOku for a body element `oge` of type `tip`; with `ciplakDizi` every child element
// of it is an item of the type's first member.
TSoapNesne fnk_SoapZarfOku(const QByteArray& zarf, QLatin1StringView oge, const TSoapTip& tip, bool ciplakDizi);

// Why `r` stopped, in Turkish with the line and column; the reader's own (English) text goes to
// the log.
QString fnk_XmlOkumaHatasi(const QXmlStreamReader& r);
