#pragma once
// Shared document-line logic: the arithmetic of a line's stored amount columns (on the database
// and for line grids), the routines that add an item as a document line, and the checks and steps
// around posting a line. A plain service with no window: forms and tests call it directly.
//
// Invariants: every routine that writes several statements runs them in one transaction of the
// shared connection (nested in the caller's when one is open) and leaves nothing half written; no
// stored amount is ever NULL. The settings are read through the accessor at the moment they are
// needed, so tests set them directly.
#include <QString>
#include <QVariantList>

#include <functional>

namespace db {
class RowSet;
class Connection;
} // namespace db
struct TProgramAyarlari;
struct StokHarGirdi;

// The e-document send's own mark (EFTR_DURUM_CODE, with the action word "BILINMIYOR") on an
// invoice or despatch note whose send went out without an answer that tells whether the integrator
// has it. Unlike the integrator's status word BILINMIYOR it locks the document.
inline const QString kEBelgeSonucBilinmiyor = QStringLiteral("SONUC-BILINMIYOR");

// How a line routine or the line lookup searches the stock card: as text (barcodes, scale labels,
// names) or as a number (an id from the stock picker).
enum class TAramaTuru { ftString, ftInteger };

class TfonkKontrol {
public:
    using AyarOku = std::function<const TProgramAyarlari&()>;
    using ConnectionOku = std::function<db::Connection&()>;

    // By default the program's settings object and the shared connection of the data module.
    explicit TfonkKontrol(AyarOku ayarlar = {}, ConnectionOku connection = {});

    // ---- stored and display arithmetic of a line
    // Runs the eight statements over the live rows matching the condition, which begins with
    // " AND " and may carry "?" placeholders bound to params. Returns 0, or -1 when a statement
    // failed (then nothing of the recompute is kept and the error has been reported).
    int fnk_StokHarUpd(const QString& sqlWhereQuery, const QVariantList& params = {});
    int fnk_StokHarGuncelle(int vCARIHAREKETID);
    int fnk_StokHarGuncelle_FTR(int vFaturaID);
    int fnk_StokHarGuncelle_SIP(int vFaturaID);
    int fnk_StokHarGuncelle_IRS(int vFaturaID);
    // Fills the thirteen calculated HSB_ fields of the current record from its input fields, by
    // the same arithmetic as the stored columns (core/posting/StokHarHesap.h).
    static void fnkStokHar_Calc(db::RowSet& fDataSet);
    // The arithmetic's inputs as the current record holds them (NULL counts as 0).
    static StokHarGirdi fnkStokHar_Girdi(const db::RowSet& fDataSet);
    // Declares those thirteen fields (the ones missing) and makes fnkStokHar_Calc the row's
    // calculation; the row declares the input columns.
    static void fnkStokHar_CalcAlanlariKur(db::RowSet& fDataSet);
    // A line discount rate is a percentage from 0 to 100.
    static bool fnk_IskontoOraniGecerli(double oran);
    // The VAT rate of the current record (KDVORAN, when it has one) is a percentage from 0 to 100
    // as well: the message when it is not, else empty.
    static QString fnk_KdvOraniHatasi(const db::RowSet& vDataSet);
    // The one check of a line's typed values, for every line kind (invoice, order, despatch note,
    // retail sale, service form, stock movement): no unit price (BFIYAT, BFIYAT2) below 0
    // (kEksiFiyat), the discount rates and the VAT rate as above, and a withholding in use takes
    // at most the whole VAT (its share from 0 to its denominator). The message of the first fault,
    // else empty. Fields the row lacks are not checked.
    static QString fnk_KalemDegerHatasi(const db::RowSet& kalem);
    static const QString kEksiFiyat; // "Birim Fiyat sıfırdan küçük olamaz. ..."

    // ---- documents that may not change: a line is never added to, changed or deleted from, and a
    // header never stored over or deleted, a document whose stored header is marked deleted (a tab
    // may still show it; deleting is not refused for that), nor an invoice or despatch note whose
    // e-document send has an unknown outcome (EFTR_DURUM_CODE kEBelgeSonucBilinmiyor, until the send
    // dialog or the status update has asked the integrator). Read on this service's connection:
    // run the check in the write's transaction. Throws db::DbError when it cannot read.
    static const QString kSilinmisBelge; // "Bu belge silinmiş. ..."
    static const QString kSonucuBilinmeyenBelge; // "Bu belgenin e-belge gönderiminin sonucu bilinmiyor. ..."
    // kSonucuBilinmeyenBelge when the stored header of document `id` carries the marker, else
    // empty. `bagKolonu` names the kind by the link its lines carry: FATURAID (invoice or retail
    // sale), SIPARISID, IRSALIYEID, TSERVISFORMID. An id of 0 (not stored yet) or another column:
    // empty.
    QString fnk_SonucuBilinmeyenBelgeHatasi(const QString& bagKolonu, int id);
    // kSilinmisBelge when the stored header of document `id` is deleted, else empty. A payment
    // asks only this: it changes no part of the document an e-document carries.
    QString fnk_SilinmisBelgeHatasi(const QString& bagKolonu, int id);
    // kSilinmisBelge when the document is deleted, else as fnk_SonucuBilinmeyenBelgeHatasi.
    QString fnk_BelgeKilitHatasi(const QString& bagKolonu, int id);
    // The same for the document(s) a line belongs to, by its kind and links.
    QString fnk_KalemBelgesiKilitli(const db::RowSet& kalem);
    // A header store's guard: false with the message shown when the document may not change.
    bool fnk_BelgeYazilabilir(const QString& bagKolonu, int id);
    // The guard of a deletion (asked before its question) and of a change to a stored line's taxes:
    // false with kSonucuBilinmeyenBelge shown when the document carries the marker; `bagKolonu`
    // "CARIHAREKETID" names a stored line, whose document(s) are asked. A failed read is shown and
    // refuses too.
    bool fnk_BelgeSonucuBiliniyor(const QString& bagKolonu, int id);

    // ---- line routines: vAdoFatura stands on a saved document header. Result: the id of the new
    // or raised line, 0 when nothing was added (the reason has been shown).
    int fnk_KalemEkle(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
                      const QString& vArananKelime, const QString& xFaturaTuru, const QString& vEklemeTuru);
    int fnk_KalemEkle_Siparis(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
                              const QString& vArananKelime, const QString& xFaturaTuru);
    int fnk_KalemEkle_Irsaliye(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
                               const QString& vArananKelime, const QString& xFaturaTuru);
    int fnk_KalemEkle_Perk(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
                           const QString& vArananKelime, const QString& xFaturaTuru);
    int fnk_KalemEkle_TServis(db::RowSet& vAdoFatura, TAramaTuru vFieldType, const QString& vFieldName,
                              const QString& vArananKelime, const QString& xFaturaTuru);
    // Fills the line being edited in vAdoHareket from the found card; returns the line's id as it
    // was on entry (0 for a row not yet posted). The row is left in edit or insert state.
    int fnk_StokBulHarkUpd(db::RowSet& vAdoHareket, const QString& vFieldName, const QString& vArananKelime,
                           TAramaTuru vFieldType, const QString& vHareketTurID);

    // ---- posting checks and after-post steps
    // 0 when the row about to be posted may go on; -1 when it may not (the message has been shown
    // and the caller cancels its post).
    // Also refuses what fnk_KalemDegerHatasi refuses and a line of a deleted document
    // (fnk_KalemBelgesiKilitli). The row's own stored copy (by CARIHAREKETID) is
    // left out of the stock on hand; a line without an item is not checked.
    int fnk_StokHarBeforePost(db::RowSet& vDataSet);
    // The one "no negative stock" check every way that takes stock out goes through: with the
    // setting on, 0 when taking `miktar` of card `stokId` leaves its stock on hand (every
    // warehouse, transfers left out, row `haricSatirId` left out when above 0) at 0 or more; -1
    // with "Stok Miktarınız yetersiz" and the stock on hand shown when it does not. The setting
    // off or no card: 0. Run it in the write transaction that takes the stock out.
    int fnk_StokCikisKontrol(int stokId, double miktar, int haricSatirId = 0);
    // The check, the post and the recompute of the row in one write transaction of this
    // service's connection, which the dataset must write on, so that two users cannot both take
    // the last item. True when the row was posted; false when it was refused (message shown, the
    // record left as typed) or a write failed (error shown, nothing kept: reload the dataset).
    // `kayitOncesi`, when given, runs after the check and before the post in the same
    // transaction (the steps that fill the row from other rows); false abandons the post.
    bool fnk_StokHarKontrolluPost(db::RowSet& vDataSet, const std::function<bool()>& kayitOncesi = {});
    int fnk_StokHarAfterPost(db::RowSet& vDataSet, const QString& IslemYeri);
    int fnk_StokCariHar_Check(int vCARIHAREKETID);
    // The posting row of the stored header the dataset stands on (its FATURAID), by
    // fnk_FaturaKayitSatiriniYaz: 0, or -1 for an unsaved header or a failed write (shown).
    int fnk_FtrBaslik_CTRL_CariHar(db::RowSet& vAdoFtrBaslik);
    // The one live posting row (kind 2, BAGLI_FATURAID) of invoice header vFaturaID, inserted or
    // updated from the header as stored: date, time, account, side, number, due date, currency,
    // the description "<number> NOLU <kind word> FATURASI" and the net amount on the side's
    // column. A 0 id, a missing or deleted header, or a header that is not an invoice (kind 2)
    // writes nothing. One transaction (nested in the caller's); throws db::DbError on failure.
    void fnk_FaturaKayitSatiriniYaz(int vFaturaID);

    // Steps other subsystems own; they fill these when they are built. Empty: nothing to do.
    struct Kancalar {
        std::function<void(int stokId, bool guncellemeyiBaslat)> fnkAddStok_UpdateList;
        std::function<void(int stokId)> fnk_BFiyatGuncelle;
        std::function<void(int faturaId)> fnk_upd_faturaBakiye;
    };
    static Kancalar& kancalar();

private:
    const TProgramAyarlari& ayarlar() const;
    db::Connection& connection() const;
    AyarOku m_ayarlar;
    ConnectionOku m_connection;
};

// The one instance of the program.
TfonkKontrol& fonkKontrol();
