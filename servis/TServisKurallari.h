#pragma once
// The rules of a technical-service form without its window: the header and its lines, lines added
// through the posting core or typed, the line delete, the totals step, the header store with its
// plan's dates, the customer change and the device serial lookups.
//
// Invariants: a line add, store or delete and the form's stored totals are one transaction, so the
// header never lags behind its live lines; the header store writes only the columns changed since
// the header was opened (a stale CALC_ value is never written back) and runs the plan's date
// update in the same transaction; the lines follow the header's customer in that transaction too,
// whatever changed it. Every value is bound.
#include "belge/fatura/FaturaToplamlari.h"

#include <QString>
#include <QVariantMap>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db
struct TSeriNoBilgisi;

// Opens the header of form `id` (TSERVISFORM, deleted or not) on the shared connection, writing to
// the table by its key. False when there is no such form (the dataset is then empty).
bool fnk_TServisBaslikAc(db::Dataset& baslik, int id);
// Opens the form's live lines (any kind) with the account and stock columns and the computed HSB_
// fields, writing to the journal by its key.
bool fnk_TServisKalemleriAc(db::Dataset& kalemler, int id);

// A line typed into the grid: the header's form, account and date, kind 211 on the sale side,
// quantity 1 at price 0 in the base unit, VAT 20 included, no discount, no withholding.
void fnk_TServisKalemVarsayilanlari(db::RowSet& kalem, const db::RowSet& baslik);
// Stores the line being edited or inserted: withholding data cleared when not used, the store, the
// recompute of its stored columns and the form's totals in one transaction. A typed line without
// an item stays (labour typed by hand). False when refused or failed (said so).
bool fnk_TServisKalemKaydet(db::RowSet& kalem);
// " YENİ STOK " / " HİZMET EKLE ": the picked card through the core's service-line routine (which
// refuses an unsaved form or a missing card and raises a line of the same card when the merge
// setting is on) with the totals in one transaction: the line's id, 0 when nothing was added.
int fnk_TServisKalemEkle(db::RowSet& baslik, int stokId);
// "  KAYIT SİL  ": asks "Servis Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?." and marks the line
// deleted (time and user) with the form's totals in one transaction. False on "Hayır" or failure.
bool fnk_TServisKalemSil(int cariHareketId);

// The totals step: the sums of the form's live lines (zeros without any) written into the
// header's CALC_ columns, the paid amount 0. Throws on failure.
TFaturaToplamlari fnk_TServisToplamlariniYaz(int id);
// The same in its own transaction: false when it failed (said so).
bool fnk_TServisToplamlariGuncelle(int id, TFaturaToplamlari* toplamlar = nullptr);
// " Tutarı :" as the form shows it (",0.00;-,0.00").
QString fnk_TServisTutarMetni(double tutar);

// "KAYDET": the header's changed columns, the date update of its plan and the form's lines moved
// to the header's customer where they sit on another account, in one transaction. False when it
// failed (said so; the header keeps what was typed).
bool fnk_TServisBaslikKaydet(db::RowSet& baslik);
// "CARİ SEÇ": account card `cariId` becomes the customer (every customer column of the header
// from the card, fnk_TServisCariKoy) and the header is stored as above, which moves the lines.
// False when there is no such card or the store failed (said so).
bool fnk_TServisCariDegistir(db::RowSet& baslik, int cariId);
// "Periyodik Bakım Seç/Değiştir": the plan into the header, stored with its date update.
bool fnk_TServisPeriyodBagla(db::RowSet& baslik, int periyodId);
// An accepted device serial: what the lookups found goes into the header being edited (device
// name and stock code; the buyer's customer columns). A buyer other than the form's customer is a
// change of customer as fnk_TServisCariDegistir makes it (stored with the lines moved: true),
// once `kaydedilebilir` (the window's box check, as before every other store) lets it; otherwise
// nothing is stored (false). An empty text changes nothing.
bool fnk_TServisSeriNoUygula(db::RowSet& baslik, const QString& seriNo, const TSeriNoBilgisi& bilgi,
    const std::function<bool()>& kaydedilebilir = {});
