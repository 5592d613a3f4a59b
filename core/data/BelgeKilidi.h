#pragma once
// The database's own lock on what an invoice's or despatch note's e-document carries, kept by
// triggers that the schema engine makes on both database kinds, so that no path of the program (and
// no statement written straight to the file) can skip it.
//
// While the header carries the unknown-outcome mark (EFTR_DURUM_CODE kEBelgeSonucBilinmiyor) and
// once it is deleted (SILINDI), no guarded column of the header, of its lines (CARIHAREKET by
// FATURAID for invoice lines, by IRSALIYEID for every row of a note), of their additional taxes
// (STKHAR_EKVERGI) or of a note's shipment row (IRSALIYE_GONDERI) changes value, and no such row is
// added; a row of a marked document is not removed either. A deleted document's rows may still
// follow it into deletion (SILINDI) or leave it (a note freed from an invoice that is gone). A
// statement that writes the same values again passes (the totals chain on opening), and so do the
// e-document status columns, EFATURA_AKTIF and EVRAKNO, which settling the outcome writes. A
// despatch note whose invoice is locked keeps its link and date too.
//
// A refusal is raised as db::kRefusalMark followed by the message the forms show
// (TfonkKontrol::kSilinmisBelge or kSonucuBilinmeyenBelge): the SQL layer tells it in words.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct TBelgeKilidiTetikleyicisi {
    QString ad; // the trigger's name
    QString tablo; // the table it guards
    QString metin; // CREATE TRIGGER ...
};

// The tables of a company period the lock guards, without the prefix.
QStringList fnk_BelgeKilidiTablolari();

// The triggers of the prefix's tables (`onEk` with its trailing "_"). `sutunlar` holds each
// table's columns, by upper-case full table name, as upper-case column name -> the definition's
// type word ("BIT", "NVARCHAR(50)", "NText" ...); a guarded column a table lacks is left out. Empty
// unless every guarded table is there. `msSql`: T-SQL triggers (one per table, after the write)
// instead of the embedded engine's (one per table and event, before it).
QVector<TBelgeKilidiTetikleyicisi> fnk_BelgeKilidiTetikleyicileri(
    const QString& onEk, bool msSql, const QHash<QString, QHash<QString, QString>>& sutunlar);
