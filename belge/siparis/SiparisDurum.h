#pragma once
// An order's invoicing status, read from the invoice lines made from its lines (kind-3 rows whose
// BAGLI_SIP_KALEM is an order line's CARIHAREKETID). A plain service on the shared connection:
// the order form, the invoicing windows and the invoice deletions call it.
//
// Invariants: only live rows count, on both sides; quantities are compared in the base unit
// within 1e-6, so 3 x 0,1 invoiced against 0,3 ordered is whole; a failure throws (db::DbError),
// so that the caller's transaction keeps nothing.
#include <QList>
#include <QString>

// 0 nothing invoiced (also an order without live lines), 1 partly or beyond, 2 every line whole.
enum TSiparisFaturaDurumu { sfdYok = 0, sfdKismen = 1, sfdTumu = 2 };

// The text of a status: "-", "KISMEN", "TÜMÜ".
QString fnk_SiparisDurumMetni(int durum);

// The status of order vSiparisID; with vUpdate also stored in its live header's
// FATURALANDI_DURUMID. Throws on failure.
int fnk_Sip_Faturalandirma_Durum(int vSiparisID, bool vUpdate);

// The orders whose lines an invoice's live lines (or the given invoice lines) were made from,
// each once, read before those rows are deleted. Throws on failure.
QList<int> fnk_FaturaninSiparisleri(int vFaturaID);
QList<int> fnk_KalemlerinSiparisleri(const QList<int>& cariHareketIdleri);
