#pragma once
// The rules of billing despatch notes: "İrsaliye Faturalandır" (one note into a new invoice) and
// "İrsaliye Yükle" (free notes of the account into an open invoice). The two windows wire their
// controls to them; tests drive them on the datasets and script the questions.
//
// Nothing is copied line by line: the note's own journal rows get the invoice's FATURAID (and
// FATURALANDI) and so become its lines; the stock they moved stays moved. Each command is one
// transaction: the header (for a new invoice), the links of every note, then the invoice's totals,
// its header-to-lines copy and its posting row from the lines now linked. A note is linked only
// while it is still free (FATURALANDI False): when another user billed it in the meantime the
// whole command rolls back and says so, so no invoice is left posted without lines.
#include "platform/db/Dataset.h"

#include <QList>
#include <QString>

// ---- "İrsaliye Faturalandır"

struct TIrsFaturalandirma {
    db::Dataset irsaliye; // the note's header (read only; deleted ones are found too)
    db::Dataset kalemler; // its live rows of every kind, in id order
};

// Reads note vIrsaliyeID and its rows. False when there is no such note (nothing to show) or it
// could not be read (shown).
bool fnk_IrsFaturalandirmaYukle(TIrsFaturalandirma& s, int vIrsaliyeID);

// "FATURALANDIR": asks "<number>\rNolu irsaliyeyi faturalandırmak istiyor musunuz?"; then makes
// the invoice from the note's header (its number, side, account, currency ...; kind 2, a new
// record key, no e-document identity) and links the note to it. The new FATURAID; 0 when the user
// said no, the note was billed meanwhile or the write failed (said so; nothing kept).
int fnk_IrsaliyeyiFaturalandir(TIrsFaturalandirma& s);

// ---- "İrsaliye Yükle"

struct TIrsaliyeYukleme {
    db::Dataset fatura; // the open invoice's header (read only)
    // The notes it may take: IRSALIYEID, ISLEMKODU, EVRAKNO, TARIH, UNVAN, CALC_NETTUTAR,
    // PARABIRIMID.
    db::Dataset irsaliyeler;
};

// Reads invoice vFaturaID. False when there is none (the window says "Fatura Bulunamadı!") or it
// could not be read (shown).
bool fnk_IrsaliyeYuklemeFaturaAc(TIrsaliyeYukleme& y, int vFaturaID);
// Lists the live, free notes of the invoice's account and side in its currency (another
// currency's prices would be relabelled by the header-to-lines copy), in id order. Empty when
// some were found; else "Cari Kart için Düzenlenmiş bir irsaliye bulunmuyor. ".
QString fnk_IrsaliyeYuklemeListele(TIrsaliyeYukleme& y);

// "FATURAYA EKLE": links each note, in the given order, to invoice vFaturaID. True when committed
// (or nothing to add); false when a note is no longer free, the invoice is gone or the write
// failed (said so; nothing kept).
bool fnk_IrsaliyeleriFaturayaEkle(int vFaturaID, const QList<int>& irsaliyeIdleri);
