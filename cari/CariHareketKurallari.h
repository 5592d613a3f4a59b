#pragma once
// The rules every writer of the movement journal (CARIHAREKET) keeps: amounts by side, the cash
// account by payment code, the refresh of copied card values, the soft delete, the record key,
// the paid-document refresh, the log line and the lines that follow their document's header.
//
// Invariants: a row holds its amount in TUTAR and in the column of its side only; a row without
// money movement (payment code 0 or 10) names no cash account; a deleted row stays in the table
// with its deletion stamp. Statements bind every value; those that write several statements run
// them in one transaction of the shared connection and keep nothing when one fails.
#include "core/SharedTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace db {
class RowSet;
}

// ---- before a row is posted (the row is in edit or insert state)

// BORC and ALACAK from TUTAR by ISLEMKODU (0 debit, 1 credit; any other side holds neither); the
// amount is stored in whole kuruş.
void fnk_TutarTarafaYaz(db::RowSet& har);
// The cash book's lists are typed in the column of their side: TUTAR from ALACAK (side 1) or BORC
// (side 0), in whole kuruş; the other column is cleared.
void fnk_TutarKolondanYaz(db::RowSet& har);
// Payment code 0 or 10: no cash account (KASABANKAID 0, KASABANKAADI empty). Other codes keep
// the chosen one.
void fnk_KasaBankaOdemeKodunaGore(db::RowSet& har);
// A new record key in REF_NO when it is empty; true when one was given.
bool fnk_RefNoVer(db::RowSet& har);

// ---- copies refreshed after a card is saved; deleted rows included. Each is one statement.
// Result: the rows changed, or -1 when the statement failed (the error window has shown why).

// An account, personnel or cashier card's title into UNVAN of its rows of kinds 0, 1, 4 and 5.
qint64 fnk_CariUnvanYay(int cariId, const QString& unvan);
// A cash account's name into KASABANKAADI of its rows.
qint64 fnk_KasaBankaAdiYay(int kasaBankaId, const QString& adi);
// A stock card's name, barcode, code and base unit into its rows (st_StokID, st_StokAdi,
// st_Barkod, st_StokKodu, st_StokBirim, st_StokBirimKodu) where one of them differs: the journal's,
// or those of another company table with the same five columns and STOKID (the recipes).
qint64 fnk_StokBilgisiYay(const tfStokInfo& stok, const QString& tabloAdi = QStringLiteral("CARIHAREKET"));

// ---- soft delete
// Marks the live rows matching the condition deleted, stamped now with the logged-in user. The
// condition follows WHERE and may carry "?" placeholders bound to params. Rows changed, or -1.
// The cards of the rows marked are queued for the balance cache first.
qint64 fnk_HareketSilindiIsaretle(const QString& kosul, const QVariantList& params);
// Queues the cards of the live journal rows matching the condition (as above) for the balance
// cache and the limit watch (TfonkKontrol::kancalar().fnkAddStok_UpdateList; nothing without it).
// For every write that changes or removes a card's rows by statement.
void fnk_StokKartlariniKuyrugaKoy(const QString& kosul, const QVariantList& params);

// ---- after a row that pays a document changed or was deleted
// The document's stored totals are recomputed (the invoice side's hook); nothing for an id below 1.
void fnk_OdenenBelgeGuncelle(int bagliOdenenFaturaId);

// Every post of a list of journal rows, a grid leaving its row included, runs as the save above;
// a row that pays a document (before or after the change) has that document's totals recomputed
// in the same transaction.
void fnk_HareketKaydiTekIslemde(db::RowSet& liste);

// ---- the log line of a journal row
tfSystemLog fnk_CariHareketLogu(int cariHareketId, int seviye, const QString& aciklama);

// ---- document lines follow their header
enum class TBelgeTuru {
    Fatura, // invoice: kind 3 lines by FATURAID
    Irsaliye, // despatch note: kind 3 lines by IRSALIYEID
    Siparis, // order: kind 201 lines by SIPARISID
    Perakende // retail sale: lines by FATURAID alone
};

struct TBelgeBaslikDegerleri {
    QDateTime tarih;
    QString evrakNo;
    int islemKodu = 0;
    int cariId = 0;
    QString unvan;
    QString paraBirimId;
    int depoId = 0;
    QString depoAdi;
};

// Writes the header's values into the document's live lines (EVRAKNO trimmed, as every number is
// stored; SAAT now). The rows that pay the document are not lines and keep their own currency. One
// transaction; false when nothing was written (a document without id, or a failed statement,
// whose error was shown).
bool fnk_SatirlarBasligaUysun(TBelgeTuru tur, int belgeId, const TBelgeBaslikDegerleri& baslik);
