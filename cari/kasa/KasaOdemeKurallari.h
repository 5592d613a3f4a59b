#pragma once
// The rules of a collection or payment through a cash account (a kind 0 or 50 journal row with
// payment code 1, 2 or 3), in plain C++ so that tests drive them without the window: the row and
// cash account queries, the captions by payment code, the new row's defaults, the checks of
// " DEVAM >" and " KAYDET", saving, the receipt's variables and the delete routine.
//
// Invariants: a saved row holds its amount in TUTAR and on its side only, and names the chosen
// cash account (or none without a payment code); the row, the card's stamp and the cash
// account's name in its rows are written in one transaction, or nothing is; a failed save
// leaves the row as typed for another try. Amounts of 0 and below are refused. Every typed
// value is bound.
#include "core/SharedTypes.h"

#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- codes and captions

// A caller's payment code 0 is a cash box (1).
int fnk_OdemeKoduDuzelt(int vOdemeKodu);

struct TOdemeBasliklari {
    QString pencere; // the window's caption
    QString baslik; // the title line
};
// "KASA TAHSİLAT / ÖDEME" ... by payment code 1, 2, 3 (another code reads as 1).
TOdemeBasliklari fnk_OdemeBasliklari(int odemeKodu);
// The two choices of "İşlem Türü" (side 0, side 1) for a payment code 0 to 3.
std::pair<QString, QString> fnk_OdemeTarafYazilari(int odemeKodu);

// ---- rights

// Paying through a cash box (code 1) writes a row of the cash area, through a bank account (2) or
// a card terminal (3) one of the bank area: the menu code whose rights govern it
// (fnk_HareketYetkiKodu: 202, 252); 0 for the other codes, which move no box.
int fnk_OdemeSekliYetkiKodu(int odemeKodu);
// Whether the logged-in user's rights open the area of a payment of that code.
bool fnk_OdemeSekliAcik(int odemeKodu);
// Empty, or the refusal of a payment of that code ("<item caption>\rBu ekranı açma yetkiniz yok.").
QString fnk_OdemeSekliYetkiHatasi(int odemeKodu);
// The box kind a new payment starts on: `istenen` (1 to 3) when the rights open it, else the first
// of cash, bank account and card terminal they open; 0 when they open none.
int fnk_IlkAcikOdemeSekli(int istenen);
// Whether the rights open any of them: the buttons that start a payment are shown only then.
bool fnk_OdemeSekliVar();

// ---- queries

// Declares the journal columns of the row query.
void fnk_OdemeHareketAlanlariKur(db::RowSet& har);
// The live row hareketId of card cariId (empty when there is none). False when the statement
// failed (the error window said why).
bool fnk_OdemeHareketAc(db::Dataset& har, int hareketId, int cariId);
// The row alone, whatever its card, as it was saved.
bool fnk_OdemeHareketYenidenAc(db::Dataset& har, int hareketId);
// Whether the row query holds a row to show or save: a saved one, or the one being inserted.
bool fnk_OdemeSatiriVar(const db::RowSet& har);

// Declares the columns of the cash account list: those of fnk_KasaTuruListeAlanlariKur
// (cari/kasa/KasaTuruListe.h), whose statement fills it.
void fnk_OdemeKasaListeAlanlariKur(db::RowSet& liste);
// The live cash accounts of the kind (retired ones too), one row per account and movement
// currency, with the sum of credit minus debit of all their live rows; in account id order.
// A kind whose area the user's rights close (fnk_OdemeSekliAcik) lists no account, so that no
// dialog offers it or shows its balances. False when it failed.
bool fnk_OdemeKasaListesiAc(db::Dataset& liste, int tur);
// The name of the list's account kasaBankaId; empty when the list does not hold it.
QString fnk_OdemeKasaAdi(const db::RowSet& liste, int kasaBankaId);

// ---- opening

// A row that pays an invoice belongs to the invoice payment dialog: says "Fatura Ödemesi " and
// opens the row there. True when the row was handed over.
bool fnk_FaturaOdemesineYonlendir(const db::RowSet& har);

// ---- the new row

// Appends a row: the card's account and title (0 and empty without a card), the company
// currency, today, now, kind, side 0, amounts 0; then the cash account (only when the list of the
// chosen kind holds it), the payment code and the payment date today.
void fnk_OdemeYeniSatir(
    db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi, int kasaBankaId, int odemeKodu);

// ---- checks

enum class TOdemeAlani { Yok, KasaBanka, Tutar, OdemeTarihi, Personel };
struct TOdemeKontrol {
    TOdemeAlani alan = TOdemeAlani::Yok; // the field to put the focus on
    QString mesaj; // empty: nothing stops the row
};
// " DEVAM >": a cash account of the list, an amount above 0, a payment date when there is a
// payment code.
TOdemeKontrol fnk_OdemeDevamKontrol(const db::RowSet& har, const db::RowSet& kasaListesi);
// " KAYDET": the same, then a salary row (kind 50) needs its employee.
TOdemeKontrol fnk_OdemeKaydetKontrol(const db::RowSet& har, const db::RowSet& kasaListesi);

// ---- saving

// Before the post: the amount on its side, a document number from "CariHareketEvrakNo" when
// empty, the card's title, the cash account's name and no due date (with a payment code), or no
// cash account (without one).
void fnk_OdemeKaydetOncesi(db::RowSet& har, const QString& unvan, const QString& kasaBankaAdi);
// " KAYDET" after its checks: posts the row, stamps the card's LASTUPDATE_HAREKET and writes the
// chosen cash account's name into all of its rows, in one transaction. On failure the user is
// told, nothing stays written and the row is back in edit or insert with what was typed. The
// saved row's id, or 0.
int fnk_OdemeKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi);
// The result record of the row on the cursor.
tfCariHarInfo fnk_OdemeSonucu(const db::RowSet& har);

// ---- receipt

// The receipt's report variables as expressions: OdemeSekli "'KASA '" (1) or "'BANKA '" (2),
// IslemTuru "'TEDİYE '" (side 0) or "'TAHSİLAT '" (side 1); other codes give "' '".
std::pair<QString, QString> fnk_DekontDegiskenleri(int odemeKodu, int islemKodu);
inline constexpr char16_t kDekontSablonu[] = u"kasabanka\\odeme-dekont1.fr3";

// ---- delete

// Marks the row deleted (with the user and the time), the other row of a linked cash transfer
// with it, and recomputes the totals of the invoice it paid, in one transaction; asks nothing.
// False when it failed (the user was told).
bool fnk_KBankHarSILKurali(int vCariHareketID);
