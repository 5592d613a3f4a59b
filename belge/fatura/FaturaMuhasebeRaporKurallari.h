#pragma once
// The invoice accounting report's rules in plain C++, so that tests drive them without the
// window: its columns, the search statement, the questions of its row commands, where a row is
// edited, and the per-invoice lines and totals its print reads.
//
// Invariants: live headers of every kind the header table holds are listed (invoices, kind 2,
// and retail sales, kind 6), returns included, newest first; typed text counts only over ticked
// fields and is bound, with LIKE patterns matching it literally; date ranges are whole days. The
// print's lines and totals take the document lines of both kinds (3 for invoices, 7 for retail
// sales); the paid amount sums only the payments in the header's currency.
#include "core/SharedTypes.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class MemDataset;
class RowSet;
} // namespace db

// ---- columns

// The header columns of the invoice list without POSTAKODU, and no account columns. Call while
// closed.
void fnk_FaturaMuhasebeAlanlariKur(db::RowSet& r);

// ---- search

struct TFaturaMuhasebeArama {
    int islem = 0; // "İŞLEM TÜRÜ": 0 all, 1 outgoing (ISLEMKODU 0), 2 incoming (ISLEMKODU 1)
    QString metin; // the search box
    QStringList alanlar; // stored keys of the ticked fields (the invoice list's)
    QString baglac = QStringLiteral("AND");
    TTarihAraligi kayitTarihi; // on TARIH, whole days
};

// The statement over the generated select list (alias "tblMAIN").
TSorgu fnk_FaturaMuhasebeSorgusu(const QString& kolonListesi, const TFaturaMuhasebeArama& a);
// Builds it on the dataset's own columns and opens it through the SQL layer; false when it failed
// (the error window said why).
bool fnk_FaturaMuhasebeAc(db::Dataset& d, const TFaturaMuhasebeArama& a);

// ---- the print's lines and totals of one header

// The live document lines of the header (kinds 3 and 7) with the account and stock join columns.
TSorgu fnk_FaturaMuhasebeKalemSorgusu(const QString& kolonListesi, int faturaId);
// One row of sums of the header's live lines (calc_AraToplam ...) and calc_OdenenTutar, the live
// payments of the header in the currency `paraBirimi`.
TSorgu fnk_FaturaMuhasebeBakiyeSorgusu(int faturaId, const QString& paraBirimi);
// Opens both for one header (`kalem` declared with fnk_FaturaListeKalemAlanlariKur); false when
// a read failed.
bool fnk_FaturaMuhasebeDetayAc(db::Dataset& kalem, db::Dataset& bakiye, int faturaId, const QString& paraBirimi);

// The totals fields, in their order.
const QStringList& fnk_FaturaMuhasebeBakiyeAlanlari();

// The print's "ftMuh_ftHareket" and "ftMuh_ftBakiye": for every header of `liste` in its view
// order, its lines and totals read again (fnk_FaturaMuhasebeDetayAc) and appended to `kalemler`
// and `bakiye` (declared here, reopened), each row with the header's FATURAID, so that the
// template prints them under their header. False when a read failed.
bool fnk_FaturaMuhasebeDetaylariYukle(const db::RowSet& liste, db::MemDataset& kalemler, db::MemDataset& bakiye);

// ---- captions, questions and commands

// The invoice list's text of the kind: "SATIŞ FATURASI", "ALIŞ İADE FATURASI" ...
QString fnk_FaturaMuhasebeIslemTuru(int islemKodu, bool iade);
// EVRAKNO + " NOLU FATURAYI DÜZELTMEK İSTİYOR MUSUNUZ?." + a line break
QString fnk_FaturaMuhasebeDuzeltSorusu(const QString& evrakNo);
// EVRAKNO + " nolu Faturayı SİLMEK istediğinize emin misiniz?"
QString fnk_FaturaMuhasebeSilSorusu(const QString& evrakNo);

// Opens a listed row for editing where its kind is edited: a retail sale (kind 6) in the
// point-of-sale screen, an invoice in the invoice form, each after its rights check. No question.
void fnk_FaturaMuhasebeSatiriAc(const tfFaturaBaslik& b, int hareketTurKodu);

struct TFaturaMuhasebeSablonu {
    QString baslik;
    QString sablon; // empty: the report is not available
};
const QList<TFaturaMuhasebeSablonu>& fnk_FaturaMuhasebeSablonlari();
// What an entry without a template says.
QString fnk_FaturaMuhasebeRaporuYok();
