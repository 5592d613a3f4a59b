#pragma once
// The UBL-TR invoice writer: gathers one saved invoice and writes it as "<temp>/<ETTN>.xml".
#include "edonusum/EDonusumKayitlari.h"

#include <QString>

// Writes the invoice `vFaturaID` (options vOnizleme, vSafXMLGoster) and returns the file's path.
// Throws TUblHatasi with the user's message (gathering and writing errors); no file is written then.
QString fnk_EFatura(const ttEftrGonderInfo& vEFtrGonderInfo);
