#pragma once
// The rules of an order (received or given) as its entry form uses them: the header with its
// defaults, number, save and kind change; the lines with what each has been invoiced; adding,
// storing and deleting lines; the totals step that stores the totals and the invoicing status and
// brings the lines in step with the header; the summaries and the invoices made from the order.
// The header check, the account copy, the tax-number lookup and the personnel choice are the
// invoice header's (FaturaBaslikKurallari.h): an order header has the same columns for them.
//
// Invariants: an order has no posting row; every user action writes in one transaction; typed
// text is always bound; the summaries count the order's own lines (kind 201), never the invoice
// lines made from them; quantities are compared within 1e-6.
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"

#include <QString>
#include <QVariant>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- header
// "ALINAN SİPARİŞ" / "VERİLEN SİPARİŞ"; the short word "ALINAN" / "VERİLEN"; the counter.
QString fnk_SiparisTurAdi(int islemKodu);
QString fnk_SiparisTurKelimesi(int islemKodu);
QString fnk_SiparisSayacAdi(int islemKodu);
// "Sipariş » Alınan Sipariş » Ekle"; the tab's text is the middle part.
QString fnk_SiparisSekmeAdi(int islemKodu);
QString fnk_SiparisBasligi(int islemKodu, const QString& kipKelimesi);

// Opens the header dataset (every SIPARISBASLIK column) on `vSiparisID` (0: empty).
void fnk_SiparisBaslikAc(db::Dataset& baslik, int vSiparisID);
// New-record defaults on a header in insert state: kind 200, today, now, a record key, the given
// warehouse, the company's currency at rate 1, ISLEMKODU and CARIID of the caller.
void fnk_SiparisBaslikVarsayilanlari(db::RowSet& baslik, int islemKodu, int cariId, int depoId,
    const QString& depoAdi);
// The number: with the setting "Kod bölümü boşsa otomatik kodu aktar." on and a number present,
// nothing (false); else the next number of the kind's counter goes into EVRAKNO (true).
bool fnk_SiparisNoVer(db::RowSet& baslik);
// Stores the header (an empty number numbered, DEPOID 0 takes the given warehouse) in one
// transaction. False when it failed (said so; the header keeps its edits).
bool fnk_SiparisBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi);
// "KAYDET": the tax-number lookup (postal code included), the header check and the store. The
// check's balloons come back for the form to show; the form tells fnk_SiparisKaydedildiMetni once
// the open line is stored too.
TFaturaKaydetSonucu fnk_SiparisKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi);
// "Kayıt Başarıyla Tamamlandı! "
QString fnk_SiparisKaydedildiMetni();
// "DÖNÜŞTÜR": on a stored order with an account, asks "Sipariş İşlem Türü ..." and then stores the
// new kind, brings the lines in step and recomputes them, in one transaction; the number stays.
bool fnk_SiparisTuruDegistir(db::RowSet& baslik, int islemKodu);
// "YENİ SİPARİŞ": true when a new order of that kind may be opened (a stored order with an
// account, and "Evet" to "... SİPARİŞ EKLEMEK İSTİYOR MUSUNUZ? ").
bool fnk_SiparisYeniSor(const db::RowSet& baslik, int islemKodu);

// ---- lines
// Opens the live kind-201 lines of an order with the account and stock join columns, the computed
// HSB_ fields and the invoiced quantities SUM_MIKTAR_FTRLANAN (base unit) and SUM_MIKTAR2_FTRLANAN
// (the line's unit) of the live rows made from each line; writes go to the journal by its key.
void fnk_SiparisKalemleriAc(db::Dataset& kalemler, int vSiparisID);
// The statement behind it, "?" the order's id.
QString fnk_SiparisKalemSorgusu();
// Adds an item through the posting core's order line routine on the stored header: by picker
// (stock id) or by barcode, with the order's stored totals in the same transaction. The new or
// raised line's id; 0 when nothing was added (said so).
int fnk_SiparisKalemEkleStokId(db::RowSet& baslik, int stokId);
int fnk_SiparisKalemEkleBarkod(db::RowSet& baslik, const QString& barkod);
// The new-line defaults from the stored header (kind 201, SIPARISID, quantity 1, "ADET"/"C62",
// "X" 1, VAT included at 20, no withholding, number, date, key, currency and warehouse).
void fnk_SiparisKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik);
// Stores the line being edited: withholding data cleared when not used, the store by key, the
// line's recompute and the order's stored totals in one transaction. False when it failed (said so;
// the line stays as typed).
bool fnk_SiparisKalemKaydet(db::RowSet& kalem);
// "  KAYIT SİL  ": asks "Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?." and marks that live order line
// deleted (time and user) with the order's stored totals. False when answered "Hayır" or it failed
// (said so).
bool fnk_SiparisKalemSil(int cariHareketId);
// "FATURALANMIŞ MİKTAR": green when the line-unit sum invoiced equals the line's quantity in its
// unit (MIKTAR2) within 1e-6, empty sums counting 0.
bool fnk_SiparisKalemTamFaturalandi(const QVariant& faturalanan2, const QVariant& miktar2);
// "###,###,##0.## " + the unit, as the invoiced-quantity cells show it.
QString fnk_FaturalanmisMiktarMetni(const QVariant& miktar, const QString& birim);

// ---- totals and status
// The sums of the order's live lines (paid amount 0), read without writing. Throws on failure.
TFaturaToplamlari fnk_SiparisToplamlariOku(int vSiparisID);
// The sums above and the invoicing status stored into the header, inside the caller's transaction
// (a line's store, add and delete carry it). `durum` gets the status. Throws on failure.
TFaturaToplamlari fnk_SiparisToplamlariniYaz(int vSiparisID, int* durum = nullptr);
// The totals step: the sums above, the invoicing status and the header-to-lines update from
// `baslik` (its current values, stored or not), stored in one transaction. False when it failed
// (said so; nothing kept). `toplamlar` and `durum` get what was stored.
bool fnk_SiparisHesapZinciri(const db::RowSet& baslik, TFaturaToplamlari* toplamlar = nullptr,
    int* durum = nullptr);

// ---- linked invoices ("Bağlı Fatura")
// The invoices made from the order's lines: FATURAID, EVRAKNO, TARIH; "?" the order's id.
QString fnk_SiparisBagliFaturalarSorgusu();
// "Faturaya Git": asks "BAĞLANTIĞI FATURAYA YÖNLENDİRİLİYORSUNUZ ..." and opens the invoice in the
// invoice form. False when answered "Hayır" or not allowed.
bool fnk_SiparisFaturayaGit(int vFaturaID);
