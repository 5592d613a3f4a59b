#pragma once
// The rules of an invoice payment (a kind 0 journal row with BAGLI_ODENENFATURAID, written with
// ODEMEMODULID 2), in plain C++ so that tests drive them without the dialog: the invoice, its
// paid sums and payments, the box list of a payment kind, the new row's defaults and proposal,
// the checks of "KAYDET" and the store with the invoice's totals.
//
// Invariants: a stored payment holds an amount above 0 (to the kuruş, in whole kuruş) on the
// side opposite to its invoice's, names a box of its payment kind, and is written with its
// number and the invoice's recomputed totals in one transaction, or nothing is; a failed store
// leaves the row as typed. Stored payments are never rewritten by a list refresh. Every value is
// bound.
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the invoice and what was paid

// The header (FATURAID, EVRAKNO, TARIH, SAAT, CARIID, UNVAN, ADRES1, EFATURA_ETTN, CALC_NETTUTAR,
// ISLEMKODU, PARABIRIMID) of invoice faturaId (none for 0). False when the statement failed.
bool fnk_FaturaOdemeBaslikAc(db::Dataset& fatura, int faturaId);
// Declare the columns of the two lists below, so that grids can lay them out before they open.
void fnk_FaturaOdenenAlanlariKur(db::RowSet& odenen);
void fnk_FaturaOdemeListesiAlanlariKur(db::RowSet& liste);
// The paid sum per currency (PARABIRIMID, ODENENTUTAR) of the invoice's live payments, in
// currency order. False when it failed.
bool fnk_FaturaOdenenleriAc(db::Dataset& odenen, int faturaId);
// The first currency's paid sum of that list (0 when there is none).
double fnk_IlkParaBirimiOdenen(const db::RowSet& odenen);
// The live payments of the invoice (CARIHAREKETID, TARIH, ACIKLAMA, KASABANKAADI, TUTAR,
// PARABIRIMID, ODEMEKODU) in date order, as stored. False when it failed.
bool fnk_FaturaOdemeListesiAc(db::Dataset& liste, int faturaId);
// The payment list's words for a payment code: "KASA /NAKİT", "BANKA", "KREDİ KARTI"; empty else.
QString fnk_FaturaOdemeKoduTXT(int odemeKodu);

// ---- the payment row

// Declares the journal columns of the row (those of the collection form and REF_NO).
void fnk_FaturaOdemeAlanlariKur(db::RowSet& har);
// The live row hareketId (empty for 0 or a missing one). False when it failed.
bool fnk_FaturaOdemeSatiriAc(db::Dataset& har, int hareketId);
// Appends a new payment of the open invoice: the defaults, then the proposal (the net less
// `ilkOdenen`), the invoice's currency, the opposite side and the payment code (cash unless
// given). The description is the document's number followed by `aciklamaEki`.
// The ends of a payment's generated description after the document's number: an invoice's, a
// retail sale's.
inline const QString kFaturaOdemesiEki = QStringLiteral(" NOLU FATURA ÖDEMESİ");
inline const QString kPerakendeOdemesiEki = QStringLiteral(" NOLU PERAKENDE ÖDEMESİ");
void fnk_FaturaOdemeYeniSatir(db::Dataset& har, const db::RowSet& fatura, double ilkOdenen,
    const QString& aciklamaEki = kFaturaOdemesiEki, int odemeKodu = 1);

// ---- the box list of a payment kind

// The box list is the collection form's (fnk_OdemeKasaListeAlanlariKur, cari/kasa/KasaOdemeKurallari.h):
// one row per box and movement currency with TT_PARABIRIMID and TT_KalanTutar.
// Reopens the list for the row's ODEMEKODU. An empty list clears the kind (ODEMEKODU 0, no box),
// or, with `kasayaDon` (a retail sale), falls back to cash boxes first; a row without a box of
// the list takes its first one. False when the kind was cleared or the statement failed.
bool fnk_FaturaOdemeKasaListesiYukle(db::Dataset& har, db::Dataset& liste, bool kasayaDon = false);
// "Ödeme Şekli" changed: the row takes the kind and the list is reloaded for it (as above).
bool fnk_FaturaOdemeSekliSec(db::Dataset& har, db::Dataset& liste, int odemeKodu, bool kasayaDon = false);

// ---- "KAYDET"

// Empty, or why the row cannot be stored: the refusal of a kind whose area the user's rights close
// (fnk_OdemeSekliYetkiHatasi), "Ödeme Yeri Seçilmemiş" (no box of the list),
// "BAĞLI FATURA BULUNAMADI" (no invoice), then the amount's check of core/Tutar.h.
QString fnk_FaturaOdemeKontrol(const db::RowSet& har, const db::RowSet& kasaListesi);
// Before the post: module 2, a record key, the amount on its side, a number from
// "CariHareketEvrakNo" when empty, the box's name and no due date (payment codes 1 to 3), or no
// box (other codes).
void fnk_FaturaOdemeKaydetOncesi(db::RowSet& har, const db::RowSet& kasaListesi);
// After the checks: stores the row and recomputes the invoice's totals (the public totals rule)
// in one transaction; an invoice deleted meanwhile is refused ("Bu belge silinmiş..."). On failure
// the user is told and the row is back as typed. The stored row's id, or 0.
int fnk_FaturaOdemeKaydet(db::Dataset& har, const db::RowSet& kasaListesi);
