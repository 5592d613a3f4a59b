#pragma once
// The rules of a salary row (journal kind 50 on a personnel card), in plain C++ so that tests
// drive them without the salary form: an accrual (side 1, the amount in ALACAK, no payment code)
// or a payment (side 0, the amount in BORC, paid out of a cash box, bank account or card
// terminal). The form's title by side, the new row, the payment kind and its account list, the
// checks of " KAYDET" in their order, the steps before the post and the save itself.
//
// Invariants: a saved payment names an account of its own kind that the list offers (its id and
// its name), never one the cursor happened to be on; an accrual names none. The row and the
// card's stamp are written in one transaction, or nothing is, and a failed save leaves the row as
// typed. Every value is bound.
#include "core/SharedTypes.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The counter that numbers accruals, payments and the monthly run's rows alike.
inline constexpr char16_t kMaasEvrakSayaci[] = u"PersHareketEvrakNo";
// The receipt of a salary row.
inline constexpr char16_t kMaasDekontSablonu[] = u"cari\\carihar-dekont1.fr3";

// "MAAŞ TAHAKKUK EKLE " for an accrual (a side other than 0), "MAAŞ ÖDEMESİ EKLE " for a payment.
QString fnk_MaasBasligi(int islemKodu);

// Declares the row's columns (those of the collection form's row and REF_NO). Call while closed.
void fnk_MaasHareketAlanlariKur(db::RowSet& har);
// The live row hareketId of card cariId (empty when there is none); with 0, 0 an empty query to
// append to. False when the statement failed (the error window said why).
bool fnk_MaasHareketAc(db::Dataset& har, int hareketId, int cariId);

// Appends a new row of the card (CARIID 0 and no title without one): a new record key, the
// currency paraBirimi (empty: the company's), today, now, kind 50, side islemKodu, the amount
// tutar; a payment (side 0) starts on the cash box (payment code 1; else the first box kind the
// user's rights open, none when they open none) with no account chosen, an
// accrual has no payment code.
void fnk_MaasYeniSatir(
    db::Dataset& har, const db::RowSet& kart, int islemKodu, double tutar, const QString& paraBirimi = {});

// Opens the accounts of the row's payment kind (1, 2 or 3), one line per account and currency,
// with what remains in each; closes the list for an accrual.
bool fnk_MaasKasaListesiAc(db::Dataset& liste, const db::RowSet& har);
// " ÖDEME ŞEKLİ": the payment kind 1, 2 or 3 of a payment row; the list is opened for it and an
// account the new list does not offer is dropped (the user picks one of the kind).
void fnk_MaasOdemeSekliSec(db::Dataset& har, db::Dataset& liste, int odemeKodu);
// A payment row's account: the id, when the list offers it.
bool fnk_MaasKasaSec(db::Dataset& har, const db::RowSet& liste, int kasaBankaId);

enum class TMaasAlani { Yok, Cari, OdemeTarihi, KasaBanka, Tutar };
struct TMaasKontrol {
    TMaasAlani alan = TMaasAlani::Yok; // the field to put the focus on
    QString mesaj; // empty: nothing stops the row
};
// " KAYDET"'s checks in their order: the card, the payment date of a payment, a chosen account of
// the payment's kind (cash box, bank account or card terminal alike), an amount that is not 0 to
// the kuruş (a negative one is taken, on the row's own side).
TMaasKontrol fnk_MaasKaydetKontrol(const db::RowSet& har, const db::RowSet& kasaListesi);

// Before every post: a record key when empty, the amount (to the kuruş) on its side, a number of
// the salary counter when empty, the card's title, and for a payment the chosen account's id and
// name with no due date (an accrual: no account).
void fnk_MaasKaydetOncesi(db::RowSet& har, const QString& unvan, const QString& kasaBankaAdi);
// " KAYDET" after its checks: the steps above, the post and the card's LastUpdate_Hareket in one
// transaction. The saved row's id, or 0 (the user was told; the row is back as typed).
int fnk_MaasKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi);
