#pragma once
// The UBL-TR invoice writer: gathers one saved invoice and writes it as "<temp>/<ETTN>.xml".
#include "edonusum/EDonusumKayitlari.h"
#include "edonusum/ubl/EFaturaUBLKayitlari.h"

#include <QByteArray>
#include <QString>

// Writes the invoice `vFaturaID` (options vOnizleme, vSafXMLGoster) and returns the file's path.
// Throws TUblHatasi with the user's message (gathering and writing errors); no file is written then.
QString fnk_EFatura(const ttEftrGonderInfo& vEFtrGonderInfo);

// Writes the gathered invoice as "<temp>/<ETTN>.xml" (replacing an older file) and returns the path;
// the preview stylesheet is the skin folder's "e-fatura/efatura-temp.xslt". Throws TUblHatasi, and
// then writes nothing.
QString fnk_EFaturaDosyaYaz(const ttEFaturaUBLInfo& info, bool onizleme, bool hamXml);

// The gathered invoice as a UBL-TR document, in memory. A document to send (`onizleme` false)
// embeds the stylesheet `eftr_XLST_FileName` when that file exists; a preview that is not raw
// (`hamXml` false) starts with the instruction to show it with `onizlemeXslt` when that file exists.
// Throws TUblHatasi for a malformed ETTN or party, an invoice without lines, or a return invoice
// (type "IADE") that does not name the invoice it returns by a number of the official form and a
// date; that reference is written as cac:BillingReference.
QByteArray fnk_EFaturaXml(const ttEFaturaUBLInfo& info, bool onizleme, bool hamXml, const QString& onizlemeXslt);
