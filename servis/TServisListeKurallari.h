#pragma once
// The list of service forms (TSERVISFORM) without a window: its search, the invoiced mark, the new
// form question and the delete. The list window (TServisListU.h) only wires its controls to these.
//
// Invariants: only live forms (SILINDI not true, id above 0) are listed, newest date first, forms
// of one date by descending id; the typed text is a bound literal pattern (quotes, % and _ match
// themselves); a ticked date range covers whole days. A delete marks the form and its lines in
// one transaction with one time and one user, or marks nothing; it leaves the plan's dates alone.
#include "cari/CariBakiye.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QStringList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The search's options as the controls hold them.
struct TTServisListeArama {
    QString metin;
    QStringList alanlar { QStringLiteral("EvrakNo"), QStringLiteral("Unvan") }; // both ticked at start
    QString baglac = QStringLiteral("OR"); // "VEYA" at start
    TTarihAraligi kayitTarihi; // "Kayıt Tarih Aralığı", unticked at start
};

// "Fatura No Ara" (the form's number) and "Cari Ünvan" (the account's title).
const QList<TCariAramaAlani>& fnk_TServisAramaAlanlari();

// Declares the list's columns: the form's (without the state code), the joined account's and
// FATURALANDI ("EVET" when BAGLIFATURAID names a live invoice header). Call while closed.
void fnk_TServisListeAlanlariKur(db::RowSet& r);
// The list statement; kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_TServisListeSorgusu(const QString& kolonListesi, const TTServisListeArama& a);
// Opens the list on the dataset's own columns. False when it failed (the error window said why).
bool fnk_TServisListeAc(db::Dataset& d, const TTServisListeArama& a);

// " YENİ SERVİS FORMU ": the question before the creation dialog (yes / no); true on yes.
bool fnk_TServisYeniSor();
// "  KAYIT SİL  ": asks (buttons "Evet" and "Hayır"); on "Evet" marks the form, its live lines and
// their serials deleted with the same time and user, in one transaction (lines deleted before keep their own
// time and user). True when marked; id 0 (an empty list) asks nothing.
bool fnk_TServisFormSil(int servisId);
