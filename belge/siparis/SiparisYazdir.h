#pragma once
// The printed order: the invoice's report data sets ("ftrBaslik", "ftrKalemler", "ftrKDVListe",
// "ftrIskontoListe", "ftrFaturaTutar", "ftrCariBilgi", "ftrTevkifatListe") read from the order, and
// the print menu's three entries with their templates.
#include "belge/fatura/FaturaYazdir.h"

#include <QString>
#include <QStringList>

// "1. Sipariş Fişi Yazdır" ... and the template each loads ("siparis/siparis-fisi-1.fr3" ...).
QStringList fnk_SiparisYazdirMenusu();
QString fnk_SiparisSablonu(int menuSirasi);

// The order's source of the data sets: its live header, its lines with their invoiced quantities,
// its own lines (kind 201) for the summaries, their sums, the account without balance.
TBelgeRaporTanimi fnk_SiparisRaporTanimi();

// Prints one order with the menu entry's template through the print holder (preview).
void fnk_SiparisYazdir(int vSiparisID, int menuSirasi);
