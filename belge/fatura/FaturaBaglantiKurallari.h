#pragma once
// The invoice's links to the documents it was billed from: the despatch notes whose rows became
// its lines and the orders its lines were made from. The invoice form lists both on its pages
// "İrsaliyeler" and "bağlı Siparişler" and prints the first as "ftrIrsaliyeList"; breaking a
// note's link gives the note its rows back.
#include <QString>

// The despatch notes billed into an invoice ("?" its FATURAID): live kind-300 headers with a
// number, as Tarih, EvrakNo, IRSALIYEID, BAGLI_FATURAID by date.
QString fnk_FaturaIrsaliyeleriSorgusu();
// The orders its live lines came from ("?" its FATURAID), one row each: TARIH, EVRAKNO, SIPARISID
// by date.
QString fnk_FaturaSiparisleriSorgusu();

// "BAğlantıyı Kopar" on note vIrsaliyeID (number `evrakNo`) of invoice vFaturaID: asks
// "<number> Nolu İrsaliye Bağlantısı Koparılacak\rDevam Etmek İstiyor musunuz?"; unless "Hayır",
// frees the note's header and rows and recomputes the invoice without them, in one transaction.
// True when committed; false when declined or failed (said so; nothing kept).
bool fnk_IrsaliyeBaglantisiniKopar(int vFaturaID, int vIrsaliyeID, const QString& evrakNo);

// "Bağlı Siparişe Git": asks " BAĞLI SİPARİŞE GİTMEK İSTİYOR MUSUNUZ?."; true unless "Hayır".
bool fnk_BagliSipariseGidilsin();
