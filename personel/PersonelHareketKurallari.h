#pragma once
// The personnel statement's rules in plain C++, so that tests drive them without the window: the
// person list (the account rule's balance in the company currency), a person's salary rows with
// the statement's filters, the salary-only balance summary and the print menu. The statements are
// the account statement's (cari/CariEkstreKurallari.h) restricted to personnel cards and kind 50.
//
// Invariants: typed texts are bound and matched literally; date ranges cover whole days; a
// person's own balance counts salary rows only ("ALACAKLI" when owed), while the person list
// counts every balance row (the account rule), so the two may differ.
#include "cari/CariEkstreKurallari.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
}

// The person list: personnel cards (kind 1), the fourteen personnel search fields, groups of
// "PersonelGrup_1", at most 500 rows. The other options as the account statement's.
TEkstreCariArama fnk_PersHareketCariAramasi();

// The "ÖDEME ŞEKLİ" radio: caption and payment code ("TÜMÜ" -1, "TAHAKKUK" 0 ...).
QList<std::pair<QString, int>> fnk_PersHareketOdemeSekilleri();

// The person's live salary rows (kind 50) by date, id, under the filters of `a`.
bool fnk_PersHareketAc(db::Dataset& d, TEkstreArama a);

// The balance summary (the account statement's fields, CALC_MTBKT_* included) of the person's
// salary rows; the range, when ticked, splits them into before / within / after by whole days.
bool fnk_PersBakiyeAc(db::Dataset& ozet, int cariId, const TTarihAraligi& aralik);

struct TPersHareketRaporu {
    QString baslik;
    QString sablon;
};
QList<TPersHareketRaporu> fnk_PersHareketRaporlari();
