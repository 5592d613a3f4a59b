#pragma once
// Gathers one saved invoice into the record the UBL-TR writer reads: header, parties, despatch
// notes, payment means, the VAT, additional-tax and withholding subtotals, the lines (merged when
// the setting says so), the totals and the notes with the fixed note's placeholders filled.
//
// Invariants: the bases and taxes are the columns the posting core stored (sums of them are kept
// whole kuruş); a line's amount is its VAT base without the taxes added to the base, and its
// quantity × price (as written) less its allowance gives that amount within half a kuruş; every
// document total is the sum of what the lines declare, and what is payable is the stored net;
// the document's VAT subtotals add up to its lines' VAT and every invoice has at least one;
// nothing is written to the database.
#include "edonusum/EDonusumKayitlari.h"
#include "edonusum/ubl/EFaturaUBLKayitlari.h"

// The live invoice `Info.vFaturaID`; no other field of Info is read. Throws TUblHatasi with the
// user's message: a deleted or missing invoice, an invoice the company does not issue (a purchase
// or a customer's return: ISLEMKODU 1), a line without unit code or with quantity 0, a withholding
// ratio whose denominator is 0, a stored net the lines do not come to to the kuruş, or a database
// error.
ttEFaturaUBLInfo fnk_EFaturaBilgiTopla(const ttEftrGonderInfo& Info);

// The fixed note with its placeholders (any case) filled: "{CARIBAKIYEDURUM}" the state
// ("BORÇLU", "ALACAKLI" or "-"), "{CARIBAKIYEFTRHARIC}" the balance without this invoice and
// "{CARIBAKIYE}" the balance, both without sign and followed by " TL". `bakiye` is the account's
// balance (debit positive), `faturaPayi` what the invoice's own posting row adds to it.
QString fnk_EFaturaSabitNot(const QString& sablon, double bakiye, double faturaPayi);
