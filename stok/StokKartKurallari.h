#pragma once
// The rules of the stock card (a StokKart row) in plain C++, so that tests drive them without the
// dialog: loading a card with its balance, new-card defaults, the one card writer (cleaning, the
// barcode length, the post and the new texts copied into journal and recipe rows in one
// transaction), numbering, the duplicate finder and its question, the transfer account, the
// opening-balance row, and the last-price update the posting core runs after every line.
//
// Invariants:
// - Typed values are bound, never part of a statement's text; a duplicate search for blanks finds
//   nothing and asks nothing.
// - BARKODUZUNLUK always equals the length of BARKOD as stored, whoever writes the card (the
//   dialog and the spreadsheet import both go through fnk_StokKartKaydetOncesi).
// - A card's post and the copy of its texts are one transaction: all is kept or none.
#include "core/SharedTypes.h"

#include <QDate>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline constexpr char16_t kStokGrupTuru[] = u"StokGrup_1";

// ---- the card

// Declares the StokKart columns the dialog reads and writes, the balance sums HSB_GIRSTOKMIK and
// HSB_CIKSTOKMIK, and the computed CALC_KalanStokMik and CALC_StokDurumu (filled on every read).
void fnk_StokKartAlanlariKur(db::RowSet& kart);
// Loads card StokID (deleted and retired ones too) with its balance (the card preset) into the
// card query; empty when there is none. False when the statement failed (shown).
bool fnk_StokKartYukle(db::Dataset& kart, int StokID);
// Puts the card query on a new record: "YENİ STOK", VAT 20, the three "KDV Dahil" marks off, "ADET"
// "C62", prices 0, not retired, the company's currency, kind `stokTuru` (0 stock, 1 service).
void fnk_StokKartYeni(db::Dataset& kart, int stokTuru = 0);
// Before every post of a card: STOKKODUTXT, STOKADI, BARKOD, ACIKLAMA and OZELKOD1-3 cleaned
// (quotes become blanks, "*" becomes "x"), then BARKODUZUNLUK := the length of BARKOD.
void fnk_StokKartKaydetOncesi(db::RowSet& kart);
// "Stok Adı Girmelisiniz!" when the name holds nothing but blanks, the refusal of a VAT rate
// outside 0-100, else the barcode's message, else empty.
QString fnk_StokKartKontrol(const db::RowSet& kart);
// The refusal of a barcode (as it will be stored) that another live, non-retired card has, naming
// that card; empty when there is none, the box is blank or cbstok_AyniBarkodKullanilir allows it.
QString fnk_StokBarkodKontrol(const db::RowSet& kart);
// "KAYDET" and every other save of the dialog: the check (its message shown, nothing saved), then
// the post and fnk_StokBilgisiniYay in one transaction; the card is read back with its id and
// balance. False when nothing was saved.
bool fnk_StokKartKaydet(db::Dataset& kart);
// Copies the card's STOKADI, BARKOD, STOKKODUTXT, STOKBIRIM and STOKBIRIMKODU into every live or
// deleted journal row and recipe row of the card where at least one of them differs. The number
// of rows changed; 0 for id 0; -1 when a statement failed (shown). Runs inside the caller's
// transaction.
int fnk_StokBilgisiniYay(int stokId);

// "Oto.Kod Ver": an empty STOKKODUTXT takes the next "StokKodu" number; an empty BARKOD the next
// "Barkod" number. False (and no number taken) when the box already holds a value.
bool fnk_StokKoduVer(db::RowSet& kart);
bool fnk_BarkodVer(db::RowSet& kart);

// ---- duplicates

// Another live, non-retired card (not aktifID) whose column KontrolField (STOKKODUTXT or BARKOD)
// equals the trimmed text: its id, code, barcode and name; id 0 when none or the text is blank.
tfStokInfo fnkCtrlSTOK_Field(const QString& KontrolField, const QString& GelenMetin, int aktifID);

enum class TStokKontrolAlani { Kod, Barkod };
struct TStokMukerrer {
    tfStokInfo bulunan; // st_StokID 0: nothing to ask
    QString soru; // "Kodu :<code> \r<name> İsimli STOK Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"
};
// The check of the code or barcode box left; skipped while cbstok_AyniStoKoduKullanilir or
// cbstok_AyniBarkodKullanilir allows duplicates.
TStokMukerrer fnk_StokMukerrerBul(TStokKontrolAlani alan, const QString& metin, int aktifID);
// Asks the question ("Evet", "Hayır") when a card was found: its id on "Evet" (the dialog loads
// it), else 0.
int fnk_StokMukerrerSor(TStokKontrolAlani alan, const QString& metin, int aktifID);

// ---- the transfer account

// The opening-balance account of stock: the live ChKart row of kind 0 with DEVIRCARIHESABI True
// and the lowest CARIID; with none and `olustur`, one is created ("DEVİR CARİ HESABI"). 0 when
// there is none (or creating it failed, shown).
int fnk_DevirCariHesabi(bool olustur = true);

// ---- the opening-balance row (a journal row of kind 1, in)

// Declares the CARIHAREKET columns the opening-balance page writes.
void fnk_StokDevirAlanlariKur(db::RowSet& har);
// The journal query opened empty. False when it failed (shown).
bool fnk_StokDevirSorgusuAc(db::Dataset& har);
// Appends the new row with its values: the transfer account, today, in, kind 1, VAT included at
// rate 0, quantity 1 at price 0 in the base unit ("X" 1), the card's texts, "DEVİR :" + name, the
// company's currency, no withholding, the first live warehouse.
void fnk_StokDevirYeni(db::Dataset& har, const db::RowSet& kart, int devirCariId);
// After a change of MIKTAR or BFIYAT: MIKTAR2 and BFIYAT2 from the row's unit factor.
void fnk_StokDevirBirimGuncelle(db::RowSet& har);
// Before the post of an opening row (the dialog's and the import's): a new record key for an empty
// REF_NO, the next number of `evrakSayaci` for an empty EVRAKNO (the import numbers its rows with
// "CariHareketEvrakNo").
void fnk_StokDevirKaydetOncesi(db::RowSet& har, const QString& evrakSayaci = QStringLiteral("StokHareketEvrakNo"));
// "KAYDET" of the opening-balance page: the post and the posting core's recompute of the row in
// one transaction. False when nothing was written.
bool fnk_StokDevirKaydet(db::Dataset& har);

// ---- the last-price update

// With cbstok_SatisFiyatOtoGuncelle on: the card's SATISFIYAT1 and KDVDAHILSATISFIYAT from its
// latest live sale in the card's currency (the company's for a card without one; kinds 1, 3, 7,
// ISLEMKODU 0, latest TARIH then CARIHAREKETID) when that price is above 0; with
// cbstok_AlisFiyatOtoGuncelle the same for the purchase side. Warehouse-transfer rows
// are no sale or purchase. A database error is swallowed. Always an empty result.
tfStokInfo fnk_BFiyatGuncelle(int StokID);
