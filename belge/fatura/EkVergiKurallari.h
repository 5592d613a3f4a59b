#pragma once
// The additional taxes of a document line (rows of STKHAR_EKVERGI linked to the line by document
// id, line id and line kind): the one recompute of a line's taxes, the change of an invoice line's
// taxes with everything that follows from it, the two amounts typed in the tax grid, and the rules
// of the tax editor and the pick list. The invoice form and the tax windows only call them.
//
// Invariants: the base of a line's taxes is its net before base-added taxes, from the posting
// core's arithmetic, so a tax never taxes itself; a tax counts in the line's sums only while it is
// live; every change of an invoice line's taxes writes the change, the recompute, both sums of the
// line, the line's stored columns and the invoice's totals and posting row in one transaction.
#include <QString>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// Which line a tax belongs to.
struct TEkVergiBagi {
    int belgeId = 0; // BAGLI_FATURAID: for invoices the FATURAID
    int hareketId = 0; // BAGLI_HAREKETID: the line's CARIHAREKETID
    int hareketTurKodu = 0; // HAREKETTURKODU: the line's kind
};

// The two sums of a line's live taxes: CALC_EKVERGITOPTUTAR and MATRAHAEKLENECEKVERGITUTARI.
struct TEkVergiToplami {
    double vergi = 0;
    double matraha = 0;
};

// The base of the line's taxes: (price excluding VAT − unit discount) × quantity, as the current
// record holds them (a line being typed too).
double fnk_EkVergiMatrahi(const db::RowSet& kalem);

// Recomputes every tax row of the line, deleted ones too: the base, the line's quantity and unit
// code, the amount by criterion ("oran": base × rate ÷ 100, "miktar": quantity × unit amount,
// "tutar": as entered, any other: 0; each to the kuruş, half away from zero, as the line's own
// amounts) and the base-added part (the amount when MATRAHAEKLE, else
// 0). `kalem` is the line as it is about to be or was stored. Returns the sums of the live rows;
// false when a statement failed (shown).
bool fnk_EkVergileriHesapla(const TEkVergiBagi& bag, const db::RowSet& kalem, TEkVergiToplami& toplam);

// One change of an invoice line's taxes as one transaction: `degisiklik` (the write; none for a
// plain recompute), then the recompute, both sums into the line, the line's stored columns and
// the invoice's totals chain (totals, header-to-lines copy, posting row). False when the change
// refused or anything failed: then nothing of it is kept and the user was told.
bool fnk_FaturaKalemEkVergiDegistir(int kalemId, const std::function<bool()>& degisiklik = {});
// Marks one tax of the line deleted, as such a change.
bool fnk_FaturaKalemEkVergiSil(int kalemId, int vergiHarId);

// Opens the live taxes of a line (the tax page's list and the editor's new row), in entry order,
// writing to STKHAR_EKVERGI by its key. Throws when the database cannot be read.
void fnk_EkVergileriAc(db::Dataset& vergiler, const TEkVergiBagi& bag);
// Opens one tax row by its id, deleted or not (the editor). Throws when it cannot be read.
void fnk_EkVergiSatiriAc(db::Dataset& vergi, int vergiHarId);

// The two amounts typed in the tax grid. "Oran %": the amount becomes base × rate ÷ 100, to the
// kuruş.
// "Tutar": the rate becomes amount × 100 ÷ base; with a base of 0 the rate stays as it was.
void fnk_EkVergiOranGirildi(db::RowSet& vergi);
void fnk_EkVergiTutarGirildi(db::RowSet& vergi);

// A new tax of a line: criterion "oran", not added to the base, the three links and the order
// number after the line's `oncekiSayisi` taxes.
void fnk_EkVergiYeniSatir(db::RowSet& vergi, const TEkVergiBagi& bag, int oncekiSayisi);
// Copies the pick list's current row into the tax: criterion, code, name, description, the base
// flag, and by the criterion the rate ("oran") or the unit amount ("miktar"), the other inputs 0
// ("tutar" keeps its amount).
void fnk_EkVergiListedenKopyala(db::RowSet& vergi, const db::RowSet& liste);
// The check of " KAYDET": empty when the tax may be stored, else the message.
QString fnk_EkVergiKontrol(const db::RowSet& vergi);

// The pick list's statement: the live rows of EkVERGILIST by code.
QString fnk_EkVergiListesiSorgusu();
