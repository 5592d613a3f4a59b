#pragma once
// What the windows that bill documents into invoices share. The loaders of an open invoice
// ("Sipariş Yükle", "İrsaliye Yükle"): the invoice's title, number and date on top, and the
// candidates listed behind a tick column with their net amount summed in the footer; only the
// ticks take input, and "FATURAYA EKLE" takes the ticked ids in the order listed (a grid filter
// hides no ticked row from it). The billing of one document ("Sipariş Faturalandır", "İrsaliye
// Faturalandır"): the new invoice opens in the invoice form.
#include "core/ui/GridKolonlari.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QLineEdit;
class TIsaretKolonu;
namespace db {
class RowSet;
}
namespace ui {
class DataGrid;
}

// The tick column over `liste`, a row known by its `idAlani`; Enter and a double click choose
// nothing.
TIsaretKolonu* fnk_YukleIsaretKolonu(ui::DataGrid* g, db::RowSet* liste, const QString& idAlani);
// The document's columns in their read-only boxes, each with its start in view; TARIH in the
// program's date format.
void fnk_BelgeAlanlariniGoster(const db::RowSet& belge, const QList<std::pair<QLineEdit*, QString>>& kutular);
// The visible columns behind the tick column; TARIH and CALC_NETTUTAR in the program's formats,
// the net amount summed in the footer.
void fnk_YukleListesiniKur(ui::DataGrid* g, const db::RowSet& liste, TIsaretKolonu* isaret,
    const QList<TGridKolonu>& kolonlar);
QList<int> fnk_YukleIsaretliIdler(const db::RowSet& liste, const TIsaretKolonu* isaret, const QString& idAlani);

// "FATURALANDIR" of document `kaynak` (its ISLEMKODU, CARIID, TARIH): runs `faturalandir` when
// the user may open that kind of invoice, then opens the invoice it made (its id, 0 for none) in
// the invoice form's tab. The id.
int fnk_FaturalandirVeAc(const db::RowSet& kaynak, const std::function<int()>& faturalandir);
