#pragma once
// The rules of a despatch note (outgoing or incoming) as its entry form uses them: the header with
// its defaults, number, check, save and direction change; the lines; the totals step that stores
// the totals and brings the lines in step with the header; the invoice the note was billed into
// and the freeing of a note whose invoice is gone; the shipment row (delivery address, carrier,
// driver, plates) and the e-despatch status. The header check, the account copy and the
// tax-number lookup are the invoice header's (FaturaBaslikKurallari.h): the despatch header has
// the same columns for them.
//
// Invariants: a note has no posting row and no payments (CALC_ODENENTUTAR is always 0); every user
// action writes in one transaction; typed text is always bound. While a note is invoiced
// (FATURALANDI) its lines are the invoice's: nothing here writes into them (no header-to-lines
// copy, no direction change). A stored note has exactly one shipment row (KAYIT_TUR_ID 0).
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- header
// "GİDEN İRSALİYE" / "GELEN İRSALİYE"; the counter "GidenIrsaliyeNo" / "GelenIrsaliyeNo".
QString fnk_IrsaliyeTurAdi(int islemKodu);
QString fnk_IrsaliyeSayacAdi(int islemKodu);
// "İrsaliye » Giden İrsaliye » Ekle"; the tab's text is the middle part.
QString fnk_IrsaliyeSekmeAdi(int islemKodu);
QString fnk_IrsaliyeBasligi(int islemKodu, const QString& kipKelimesi);
// The invoiced banner's text, also the refusal of a direction change on an invoiced note.
QString fnk_IrsaliyeFaturalandiMetni();

// Opens the header dataset (every IRSALIYEBASLIK column) on `vIrsaliyeID` (0: empty).
void fnk_IrsaliyeBaslikAc(db::Dataset& baslik, int vIrsaliyeID);
// New-record defaults on a header in insert state: kind 300, today, now, a record key, the given
// warehouse, the company's currency at rate 1, ISLEMKODU and CARIID of the caller.
void fnk_IrsaliyeBaslikVarsayilanlari(db::RowSet& baslik, int islemKodu, int cariId, int depoId,
    const QString& depoAdi);
// The number: with the setting "Kod bölümü boşsa otomatik kodu aktar." on and a number present,
// nothing (false); else the next number of the direction's counter goes into EVRAKNO (true).
bool fnk_IrsaliyeNoVer(db::RowSet& baslik);
// The header check: the invoice header's, the account balloon broken over two lines and the short
// tax number left without a text (the form only focuses its box).
TFaturaBaslikKontrolu fnk_IrsaliyeBaslikKontrol(const db::RowSet& baslik);
// Stores the header in one transaction with what follows a store: an empty number numbered, DEPOID
// 0 the given warehouse, an ETTN shorter than 5 a new one, braces removed; the shipment row made
// when missing and its delivery address following the header's unless a separate one is used.
// False when it failed (said so; the header keeps its edits).
bool fnk_IrsaliyeBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi);
// "KAYDET": with `vergiNoSorgusu` (the header panel's button) first the tax-number lookup (postal
// code included); then the header check and the store. The form tells fnk_IrsaliyeKaydedildiMetni
// once the open line is stored too.
TFaturaKaydetSonucu fnk_IrsaliyeKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi, bool vergiNoSorgusu);
// "Fatura Başarıyla Kaydedildi" (the despatch note's own words).
QString fnk_IrsaliyeKaydedildiMetni();
// "DÖNÜŞTÜR": on a stored note with an account, asks "İşlem Türü ... olarak değiştirelecek" and
// stores the new direction, brings the lines in step and recomputes them (their in and out
// quantities swap), in one transaction; the number stays. An invoiced note is refused with the
// banner's text.
bool fnk_IrsaliyeTuruDegistir(db::RowSet& baslik, int islemKodu);
// "YENİ İRSALİYE": true when a new note of that direction may be opened (a stored note with an
// account, and "Evet" to "YENİ ... EKLEMEK İSTİYOR MUSUNUZ?.").
bool fnk_IrsaliyeYeniSor(const db::RowSet& baslik, int islemKodu);

// ---- lines
// Opens the live kind-3 lines of a note with the account and stock join columns and the computed
// HSB_ fields; writes go to the journal by its key.
void fnk_IrsaliyeKalemleriAc(db::Dataset& kalemler, int vIrsaliyeID);
// Adds an item through the posting core's despatch line routine on the stored header (it merges
// lines of one item when the setting says so): by picker or by barcode, with the note's stored
// totals in the same transaction. The new or raised line's id; 0 when nothing was added (said so).
int fnk_IrsaliyeKalemEkleStokId(db::RowSet& baslik, int stokId);
int fnk_IrsaliyeKalemEkleBarkod(db::RowSet& baslik, const QString& barkod);
// The new-line defaults from the stored header (kind 3, IRSALIYEID, the invoice line's defaults).
void fnk_IrsaliyeKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik);
// Stores the line being edited as fnk_BelgeKalemKaydet does, with the note's stored totals in the
// same transaction.
bool fnk_IrsaliyeKalemKaydet(db::RowSet& kalem);
// "  KAYIT SİL  ": asks and marks that live line of a note deleted, with the note's stored totals.
// False on "Hayır" or a failure.
bool fnk_IrsaliyeKalemSil(int cariHareketId);

// ---- totals
// The sums of the note's live lines (paid amount 0), read without writing. Throws on failure.
TFaturaToplamlari fnk_IrsaliyeToplamlariOku(int vIrsaliyeID);
// The sums above stored into the header, inside the caller's transaction (a line's store, add and
// delete carry it). Throws on failure.
TFaturaToplamlari fnk_IrsaliyeToplamlariniYaz(int vIrsaliyeID);
// The totals step: the sums stored into the header and, unless the stored note is invoiced, the
// header-to-lines copy from `baslik` (its current values), in one transaction. False when it failed
// (said so; nothing kept). `toplamlar` gets what was stored.
bool fnk_IrsaliyeHesapZinciri(const db::RowSet& baslik, TFaturaToplamlari* toplamlar = nullptr);

// ---- the invoice the note was billed into ("Bağlı Fatura")
// Opens TARIH, EVRAKNO, FATURAID of the note's live invoice; when there is none, frees the note
// (header and lines lose the link) in one transaction. True when the note was freed by this call.
// A 0 id closes the dataset.
bool fnk_IrsaliyeBagliFaturaAc(db::Dataset& fatura, int vIrsaliyeID);
// "Bağlı Faturaya Git": "Bu İrsaliye Henüz Faturalandırılmamış" for 0; else asks and opens the
// invoice in the invoice form. False when nothing was opened.
bool fnk_IrsaliyeFaturayaGit(int vBagliFaturaID);
// "FATURALANDIR": true when the note may be billed; else says why ("İrsaliye Kaydedilmemiş. ..."
// when it is new or `kaydedilmemis` (header or line edits pending), "Bu İRSALİYE Zaten
// faturalandırılmış") or, for a note that holds a BAGLI_FATURAID, refuses silently.
bool fnk_IrsaliyeFaturalanabilir(const db::RowSet& baslik, bool kaydedilmemis);

// ---- the shipment row (IRSALIYE_GONDERI)
// Opens the note's shipment row, making it first when missing (today's ACTUALDESPATCHDATE).
void fnk_GonderiKaydiAc(db::Dataset& gonderi, int vIrsaliyeID);
// Panel "KAYDET": the row stored for the note (an empty despatch date today). False when it failed.
bool fnk_GonderiKaydet(db::RowSet& gonderi, int vIrsaliyeID);
// The twelve shipment columns a carrier card fills, by the card's column names.
QList<std::pair<QString, QString>> fnk_TasiyiciKolonlari();
// A picked carrier copied into the row and stored. False when it failed.
bool fnk_TasiyiciKopyala(db::RowSet& gonderi, const QVariantMap& tasiyici);
// "Temizle": the carrier emptied (BAGLITASIYICIID 0) and stored, then "Taşıyıcı (Nakliyeci)
// Bilgileri Temizlendi ". False when it failed.
bool fnk_TasiyiciTemizle(db::RowSet& gonderi);

// ---- e-despatch
// The lock of a sent note: an action word that is not empty and none of "RESEND", "TASLAK",
// "BILINMIYOR". (A send of unknown outcome is refused by the stores, see FonkKontrol.h.)
bool fnk_IrsaliyeKilitli(const db::RowSet& baslik);
// "ETTN Değiştir": a new 36-character identifier stored at once, the e-document flag and status
// emptied with it (a new document, not sent yet). False when the store failed.
bool fnk_IrsaliyeEttnDegistir(db::RowSet& baslik, int depoId, const QString& depoAdi);
// "Durum Güncelle": asks the status by ETTN and, when code and action word each have 2 or more
// characters, stores the three status columns at once. False when nothing changed. A send of
// unknown outcome (kEBelgeSonucBilinmiyor) is settled by the e-document status update.
bool fnk_IrsaliyeEDurumGuncelle(db::RowSet& baslik);
