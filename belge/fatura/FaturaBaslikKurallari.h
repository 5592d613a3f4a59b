#pragma once
// The rules of an invoice header as the entry form uses them: which invoices it may open, the
// header's select list, new-record defaults, the steps before every store, the number, the header
// check with its balloons, the account copied into the header and the tax-number lookup of a save,
// the store with its posting row, the kind change, the currency change guard, the account loaded
// with its balance and the account's earlier invoices. The form wires its controls to them; tests
// drive them on a dataset and script the questions (core/ui/Dialogs.h).
//
// Invariants: a header store and its posting row are one transaction; typed text is always bound.
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// True for a live kind-2 header; else the form says "Düzeltmeye Uygun Fatura Bulunamadı".
bool fnk_FaturaDuzeltilebilir(int vFaturaID);
// Opens invoice vFaturaID for editing in the invoice form's tab (the documents linked to it go
// there). False when it does not exist or the user may not open it.
bool fnk_FaturaFormundaAc(int vFaturaID);

// Declares every persistent FaturaBASLIK column (the generated select list reads them); nothing
// when the columns are declared already. Call while closed.
void fnk_FaturaBaslikAlanlariKur(db::RowSet& baslik);
// Opens the header dataset (all persistent FaturaBASLIK columns) on `vFaturaID` (0: empty).
void fnk_FaturaBaslikAc(db::Dataset& baslik, int vFaturaID);
// The same for a window that works on a stored invoice: false when there is none or it could not
// be read (shown).
bool fnk_FaturaBaslikAcildi(db::Dataset& baslik, int vFaturaID);

// The unit words of an amount in words for a currency: the currency list's "Hane Adı" and
// "Ondalık Hane Adı"; where it names none, "TL" and "KRŞ" for the lira, else the code and nothing.
std::pair<QString, QString> fnk_ParaBirimiSozleri(const QString& paraBirimi);
// A document header's words (PARABIRIM_HANEADI, PARABIRIM_HANEONDALIKADI) set to those of its
// PARABIRIMID: run when the currency is chosen, so the amount in words follows it.
void fnk_BaslikParaBirimiSozleri(db::RowSet& baslik);

// Stores a new invoice header made from another document's header (an order, a despatch note):
// the named columns by name, then kind 2, a new record key, the next number of the invoice
// counter of its side (the source keeps its own number) and no e-document identity. Its
// FATURAID. Throws on failure (the caller's transaction keeps nothing).
int fnk_BelgedenFaturaBasligiYaz(db::RowSet& kaynak, const QStringList& kolonlar);

// New-record defaults on a header in insert state: kind 2, today, now, a record key, the given
// warehouse, the company's currency, rate 1, the e-invoice bank block ("42", "... BANKASI",
// "TRxxxxxxxxxxxxxxxxxxx", "TRY", today), and ISLEMKODU, IADEFATURASI, CARIID of the caller.
void fnk_FaturaBaslikVarsayilanlari(db::RowSet& baslik, int islemKodu, bool iade, int cariId, int depoId,
    const QString& depoAdi);

// Before every store: an empty number is numbered, DEPOID 0 takes the given warehouse, an ETTN
// shorter than 5 a new one, braces removed; empty payment code "42", empty account currency "TRY";
// the returned invoice's number as stored (fnk_IadeFaturaNoDuzelt).
void fnk_FaturaBaslikKaydetOncesi(db::RowSet& baslik, int depoId, const QString& depoAdi);
// The ETTN part of it, for every document header: shorter than 5 a new one, braces removed.
void fnk_EttnDuzelt(db::RowSet& baslik);

// The defaults every document header of kind `tur` takes (orders, despatch notes): today, now, a
// record key, the given warehouse, the company's currency at rate 1, ISLEMKODU and CARIID.
void fnk_BelgeBaslikVarsayilanlari(db::RowSet& baslik, int tur, int islemKodu, int cariId, int depoId,
    const QString& depoAdi);
// A document's number from counter `sayac`: with the setting "Kod bölümü boşsa otomatik kodu
// aktar." on and a number present, nothing (false); else the counter's next number (true).
bool fnk_BelgeNoVer(db::RowSet& baslik, const QString& sayac);

// Takes the next number of the invoice series of `islemKodu` (sales or purchases) in its own
// write transaction, a savepoint inside the caller's: a rollback gives it back. Throws db::DbError.
// Every path that makes an invoice numbers it through here or fnk_FaturaNoVer. On the sales side
// (sales and purchase returns) the numbers a live invoice of the side holds are passed over.
QString fnk_FaturaNoAl(int islemKodu);

// The number: with the setting "Kod bölümü boşsa otomatik kodu aktar." on and a number present,
// nothing (false); else the next number of the kind's series (fnk_FaturaNoAl) goes into EVRAKNO
// (true).
bool fnk_FaturaNoVer(db::RowSet& baslik);

// The refusal of an invoice of the sales side whose number, new to it, another live invoice of the
// side holds (trimmed, case-blind), naming the number; empty otherwise. A number the invoice already
// holds stays, so one stored with a repeated number can still be edited. Part of the store, not of
// the header check. Throws db::DbError.
QString fnk_FaturaNoHatasi(const db::RowSet& baslik);

// The invoice a return invoice returns: its number as printed on it (a paper invoice's, one of the
// program's own, or GİB's "ABC2026000000001") and its date, in the boxes named here.
inline const QString kIadeFaturaNoKutusu = QStringLiteral("İade Edilen Fatura No");
inline const QString kIadeFaturaTarihiKutusu = QStringLiteral("İade Edilen Fatura Tarihi");
// The number as stored: without blanks around it, in capitals.
QString fnk_IadeFaturaNoDuzelt(const QString& no);
// Empty when `no` (as stored) is 16 characters long as GİB's return rule counts them (blanks
// collapsed and trimmed), which a return written as an e-document must name; else the message
// naming the box.
QString fnk_IadeFaturaNoHatasi(const QString& no);

// The header check. Each balloon (title "FATURA", 4000 ms) names its control.
enum class TFaturaKontrolYeri { CariSec, FaturaNo, Unvan, VergiNo };
struct TFaturaBalon {
    TFaturaKontrolYeri yer;
    QString metin;
};
struct TFaturaBaslikKontrolu {
    bool gecti = true;
    QList<TFaturaBalon> balonlar; // the failing one, or the tax-number warning of a passing check
};
TFaturaBaslikKontrolu fnk_FaturaBaslikKontrol(const db::RowSet& baslik);

// The account columns copied into the header: CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO,
// VERGIDAIRESI, and POSTAKODU when `postaKodu` (the card dialog's copy). False when no live card.
bool fnk_CariBasligaKopyala(db::RowSet& baslik, int cariId, bool postaKodu);

// The save's lookup by tax number (CARIID 0, title of 2 or more, tax number of 7 or more): asks
// the found-card or the add-card question and applies the answer to the header (not stored yet).
// `postaKodu`: the postal code goes into a new card and is copied with the others (orders).
void fnk_FaturaVergiNoSorgusu(db::RowSet& baslik, bool postaKodu = false);

// Stores the header (steps before the store included) with its posting row in one transaction.
// False when refused or failed (said so; the header keeps its edits).
bool fnk_FaturaBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi);

// "KAYDET": the tax-number lookup, the header check, then the store above. The check's balloons
// come back for the form to show; `kaydedildi` tells whether the header was stored.
struct TFaturaKaydetSonucu {
    TFaturaBaslikKontrolu kontrol;
    bool kaydedildi = false;
};
TFaturaKaydetSonucu fnk_FaturaKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi);

// The kind change: new ISLEMKODU and return flag stored, lines follow the header, their stored
// columns recomputed, totals and posting row rewritten, all in one transaction. The number stays.
bool fnk_FaturaTuruDegistir(db::RowSet& baslik, int islemKodu, bool iade);

// Empty when the invoice may take currency `paraBirimi`; else the message refusing it (live
// payments of the invoice in another currency).
QString fnk_FaturaParaBirimiDegisebilir(int vFaturaID, const QString& paraBirimi);

// The account as the form shows it ("Cari Bilgileri"): the card's columns, the balance in the
// company's currency (kinds below 100 except 3, 7, 9), "DURUM :" and the two balance sides.
struct TFaturaCariBilgi {
    bool bulundu = false;
    QVariantMap kart; // ChKart columns by upper-case name
    double bakiye = 0; // HSB_Bakiye
    QString paraBirimi;
    QString durum; // "-", "BORÇLU", "ALACAKLI"
    double borcBakiye = 0;
    double alacakBakiye = 0;
};
TFaturaCariBilgi fnk_FaturaCariYukle(int cariId);

// "Personel Seç": the personnel picker (cashiers only, multiple choice offered); a confirmed
// single choice goes into PERSONELID and PERSONELADI (header left in edit). False when nothing
// changed. The clear button: PERSONELID 0, PERSONELADI empty.
bool fnk_FaturaPersonelSec(db::RowSet& baslik);
void fnk_FaturaPersonelTemizle(db::RowSet& baslik);

// "Önceki Faturalar": the live kind-2 headers of the account with the account join columns; one
// "?" for CARIID.
QString fnk_OncekiFaturalarSorgusu();

// The e-document tab. The lock of a header: EFATURA_AKTIF and fnk_CtrlEFaturaDurum(EFTR_DURUM_YAP).
bool fnk_FaturaKilitli(const db::RowSet& baslik);
// "ETTN Değiştir": a new 36-character identifier stored at once, the e-document flag and status
// emptied with it (a new document, not sent yet). False when the store failed.
bool fnk_FaturaEttnDegistir(db::RowSet& baslik);
// "Durum Güncelle": asks the e-document status by ETTN and, when code and action word each have 2
// or more characters, stores the three status columns at once (bound). False when nothing changed.
// A send of unknown outcome (kEBelgeSonucBilinmiyor) is settled by the e-document status update.
bool fnk_FaturaEDurumGuncelle(db::RowSet& baslik);
// The store of such a status on any document header: the three columns of the header dataset
// (table `tablo`, key column `anahtar`), pending edits of other columns left waiting. False when
// the store failed.
struct ttStatuText;
bool fnk_BelgeEDurumSakla(db::RowSet& baslik, const QString& tablo, const QString& anahtar, const ttStatuText& t);
