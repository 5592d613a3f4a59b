#pragma once
// The stored totals of an invoice (or retail sale) header, summed from its lines and payments, the
// posting row that carries the invoice into its account's balance, the header-to-lines copy and
// the three summaries. Plain services on the shared connection; the form and the list only call
// them.
//
// Invariants: nothing is written for a deleted header, and the posting row is kept only for a live
// kind-2 header (never for a retail sale); a failure throws (db::DbError), so the caller's
// transaction rolls back instead of committing stale totals; there is never more than one live
// posting row per invoice.
#include <QString>

// The rows of one invoice, "?" its FATURAID; the lines of one order, "?" its SIPARISID (never the
// invoice lines made from them, which carry the order's id too).
QString fnk_FaturaSatirKosulu();
QString fnk_SiparisKalemKosulu();
// The lines of one despatch note, "?" its IRSALIYEID (they stay its lines once billed).
QString fnk_IrsaliyeKalemKosulu();

// A line's additional taxes outside its VAT base (all live taxes less the part added to the base),
// as an expression over the line's columns: what the line's VAT-inclusive total lacks of its net.
QString fnk_MatrahDisiEkVergiIfadesi();

// The totals dataset of the form: the sums of the lines' stored columns and the paid amount.
struct TFaturaToplamlari {
    double calc_BFiyat_KDVHaric = 0;
    double calc_BFiyat_KDVDahil = 0;
    double calc_AraToplam = 0;
    double calc_KDVTutar_Brut = 0;
    double calc_KalemIskToplamTutar = 0;
    double calc_GenelIskToplamTutar = 0;
    double calc_ToplamIskontoTutar = 0;
    double calc_KDVTutar = 0;
    double calc_TevkifatTutar = 0;
    double calc_EkVergiTopTutar = 0;
    double calc_VergiMatrahi = 0;
    double calc_TopFiyat_KDVHaric = 0;
    double calc_TopFiyat_KDVDahil = 0; // the net: with the additional taxes outside the VAT base
    double calc_OdenenTutar = 0;
};

// The sums of the live rows picked by `belgeKosulu` (one "?" for the document's id), every
// currency together; the paid amount 0. Throws on failure.
TFaturaToplamlari fnk_BelgeSatirToplamlari(const QString& belgeKosulu, int id);

// The public rule (any header kind): sums the live lines by FATURAID and the live payments in the
// header's currency (lines or not) into the header. Throws on failure. This is the posting core's
// hook `fnk_upd_faturaBakiye`, run inside the router's and the cash form's deletions.
void fnk_upd_faturaBakiye(int vFaturaID);
// The same rule returning the sums written (a retail sale's totals); zero for a missing or deleted
// header. Throws on failure.
TFaturaToplamlari fnk_BelgeToplamlariniYaz(int vFaturaID);
// The same sums read without writing; zero for a missing or deleted header. Throws on failure.
TFaturaToplamlari fnk_BelgeToplamlariOku(int vFaturaID);

// The form's rule: the live kind-3 lines and the payments in the header's currency, also
// CALC_EKVERGITOPTUTAR. Returns the sums written. Throws on failure.
TFaturaToplamlari fnk_FaturaToplamlariniYaz(int vFaturaID);
// The same sums read without writing (the printed totals); zero for a missing or deleted header.
// Throws on failure.
TFaturaToplamlari fnk_FaturaToplamlariOku(int vFaturaID);

// The posting-row rule by id: reads the stored header and inserts or updates its one live kind-2
// row (description by fnk_FaturaKayitAciklamasi). A 0 id, a missing, deleted or non-invoice
// header writes nothing. Throws on failure.
void fnk_FtrBaslik_CTRL_CariHar(int vFaturaID);

// The header-to-lines copy of an invoice (lines take number, date, kind, account, currency,
// warehouse; SAAT now). Stored payments are never rewritten. Throws on failure.
void fnk_FaturaSatirlariniUydur(int vFaturaID);

// A line's store, add or delete inside the caller's transaction carries the invoice's stored totals
// and its posting row with it, so that the header never lags behind its lines (the lines took the
// header's values when written). Throws on failure.
void fnk_FaturaToplamVeKaydiniYaz(int vFaturaID);

// The chain itself inside the caller's transaction (an invoice that was given lines by another
// document): totals, header-to-lines copy, posting row. Returns the totals; throws on failure.
TFaturaToplamlari fnk_FaturaHesapZinciriniYaz(int vFaturaID);
// The timer's chain for the open invoice in one transaction: totals, header-to-lines copy, posting
// row. Returns the totals; on failure nothing is kept, the error is shown and false is returned.
bool fnk_FaturaHesapZinciri(int vFaturaID, TFaturaToplamlari* toplamlar = nullptr);

// What the paid sum exceeds the net amount by, to the kuruş; 0 when it does not.
double fnk_FazlaOdemeTutari(double odenen, double netTutar);
// "Fazla Ödeme Yapılmış" when the paid sum exceeds the net amount by at least a kuruş, else empty.
QString fnk_FazlaOdemeMetni(double odenen, double netTutar);

// The summaries over the live rows of one document, each statement with one "?" for its id:
// VAT by exemption code, text and rate (base summed), discounts by the five rates, withholding.
// `belgeKosulu` picks the document's rows (an invoice's by FATURAID; an order passes
// fnk_SiparisKalemKosulu(), its own lines only).
QString fnk_KdvOzetiSorgusu(const QString& belgeKosulu = fnk_FaturaSatirKosulu());
QString fnk_IskontoOzetiSorgusu(const QString& belgeKosulu = fnk_FaturaSatirKosulu());
QString fnk_TevkifatOzetiSorgusu(const QString& belgeKosulu = fnk_FaturaSatirKosulu());
