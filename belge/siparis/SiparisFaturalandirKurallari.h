#pragma once
// The rules of turning orders into invoice lines: "Sipariş Faturalandır" (one order, its lines
// with what remains to invoice, a new invoice from the ticked ones) and "Sipariş Yükle" (the
// orders an open invoice may take, each added whole with what remains). The two windows wire
// their controls to them; tests drive them on the datasets and script the questions.
//
// Invariants: the order lines never change; an invoice line made from an order line points back
// to it (BAGLI_SIP_KALEM) and carries FATURALANDI and the order's SIPARISID. Each command is one
// transaction: the header (for a new invoice), the lines, their recompute, the header-to-lines
// copy, the invoice totals, the posting row from those totals and the status of every order it
// touched; a failure keeps nothing of it. Lines are plain inserts: the journal is never read
// whole. A quantity to invoice is never below 0 (what remains of an over-invoiced line is 0);
// quantities within 1e-6 of 0 count as 0.
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QList>
#include <QString>

// ---- "Sipariş Faturalandır"

struct TSiparisFaturalandirma {
    db::Dataset siparis; // the order header (read only)
    // Its live lines in id order: every line column, CARIHAREKETID as a plain number, mycheck,
    // SUM_MIKTAR_FTRLANAN, SUM_MIKTAR2_FTRLANAN, MIKTAR_SIMDI_FATURALANDIR, MIKTAR2_SIMDI_FATURALANDIR.
    db::MemDataset kalemler;
    QMetaObject::Connection miktarBagi; // the typed quantity into the base unit
};

// Reads order vSiparisID: the lines ticked exactly when something remains, with that remainder to
// invoice now. A post of a line takes the typed MIKTAR2_SIMDI_FATURALANDIR into the base unit
// ("X" times, "/" divided by the factor) and refuses a negative one (said so, the row stays as
// typed). False when there is no such order (nothing to show) or it could not be read (shown).
bool fnk_SipFaturalandirmaYukle(TSiparisFaturalandirma& s, int vSiparisID);

// "FATURALANDIR": asks "<number>\rNolu Sipariş faturalandırmak istiyor musunuz?"; then makes the
// invoice (kind 2, the order's side, number, date, account and currency, a new record key, no
// e-document identity) from the ticked lines (see the invariants). The new FATURAID; 0 when the
// user said no, a line is refused, or the write failed (said so; nothing kept).
int fnk_SiparisiFaturalandir(TSiparisFaturalandirma& s);

// ---- "Sipariş Yükle"

struct TSiparisYukleme {
    db::Dataset fatura; // the open invoice's header (read only)
    // The orders it may take: SIPARISID, FATURALANDI_DURUMID, ISLEMKODU, EVRAKNO, TARIH, UNVAN,
    // CALC_NETTUTAR, PARABIRIMID.
    db::Dataset siparisler;
};

// Reads invoice vFaturaID. False when there is none (the window says "Fatura Bulunamadı!") or it
// could not be read (shown).
bool fnk_SiparisYuklemeFaturaAc(TSiparisYukleme& y, int vFaturaID);
// Lists the live orders of the invoice's account and side (a received order for a sale, a given
// one for a purchase) in the invoice's currency, whatever their status, in id order. Empty when
// some were found; else "Cari Kart için Düzenlenmiş bir Sipariş bulunmuyor. ".
QString fnk_SiparisYuklemeListele(TSiparisYukleme& y);

// "FATURAYA EKLE": every live line of each order, in the given order, becomes a line of invoice
// vFaturaID with what remains of it (0 for a finished line). True when committed (or nothing to
// add); false when the write failed (said so; nothing kept).
bool fnk_SiparisleriFaturayaEkle(int vFaturaID, const QList<int>& siparisIdleri);

// ---- invoice deletions

// Sets the invoices' deletion hook (FaturaSil.h): the orders whose lines a deleted invoice or
// invoice line was made from get their status stored again, in the deletion's transaction.
void fnk_SiparisSilmeKancasiniKur();
