#pragma once
// The printed despatch note: the data sets "irs_Baslik", "irs_Kalemler", "irs_KDVListe",
// "irs_IskontoListe", "irs_TevkifatListe", "irs_FaturaTutar", "irs_CariBilgi" and the shipment row
// "irs_Gonderi" (carrier, driver, plates, delivery address) of one note and the
// print menu's five entries with their templates.
#include "belge/fatura/FaturaYazdir.h"

#include <QString>
#include <QStringList>

QStringList fnk_IrsaliyeYazdirMenusu();
// "fatura/ana-irsaliye-1.fr3" ... "fatura/ana-irsaliye-fis2.fr3"; empty for another entry.
QString fnk_IrsaliyeSablonu(int menuSirasi);
TBelgeRaporTanimi fnk_IrsaliyeRaporTanimi();
// Previews note vIrsaliyeID with the menu entry's template through the print holder.
void fnk_IrsaliyeYazdir(int vIrsaliyeID, int menuSirasi);
