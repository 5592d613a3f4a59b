#pragma once
// The order list's rules in plain C++, so that tests drive them without the window: the list's
// columns, the search statement built from the search controls, the captions and questions of
// the row commands, the print menu with the lines of the detailed print, and the deletion of an
// order.
//
// Invariants: only live order headers (kind 200) of the chosen operation are listed, newest first;
// every typed value (search text, group, dates) is bound and LIKE patterns match the typed text
// literally; date ranges are whole days. A deletion writes all of its rows or none.
#include "belge/fatura/FaturaListeKurallari.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- columns

// Declares the header columns of the list, then the joined account columns JNCR_... (tag 1).
void fnk_SiparisListeAlanlariKur(db::RowSet& r);
// Declares the journal columns of an order line, then JNCR_... and JNSTK_... and the invoiced
// quantities SUM_MIKTAR_FTRLANAN, SUM_MIKTAR2_FTRLANAN (tag 1). Without `bagliKalemler` the two
// link columns BAGLI_IRS_KALEM and BAGLI_SIP_KALEM are left out.
void fnk_SiparisKalemAlanlariKur(db::RowSet& r, bool bagliKalemler = true);

// ---- search

// The search-field menu's items: the invoice list's, but for the e-document number the order
// header has not. "Fatura No Ara" searches the order number.
const QList<TCariAramaAlani>& fnk_SiparisAramaAlanlari();

using TSiparisListeArama = TBelgeListeArama; // islemKodu: 0 received, 1 given
using TSiparisListeSorgu = TBelgeListeSorgu;

// The list statement over the generated select list (alias "tblMAIN") and the account columns.
TSiparisListeSorgu fnk_SiparisListeSorgusu(const QString& kolonListesi, const TSiparisListeArama& a);
// Builds it on the dataset's own columns and opens it through the SQL layer; false when it
// failed (the error window said why).
bool fnk_SiparisListeAc(db::Dataset& d, const TSiparisListeArama& a, TSiparisListeSorgu* sorgu = nullptr);

// The invoiced quantities of an order line (alias tblMAIN): the sums of MIKTAR and MIKTAR2 over
// the live invoice lines made from it, NULL when there are none, as SUM_MIKTAR_FTRLANAN and
// SUM_MIKTAR2_FTRLANAN.
QString fnk_FaturalananMiktarlar();

// The live lines (kind 201) of every order the search `liste` lists, with their invoiced
// quantities, read in one statement by SIPARISID and line id: the detailed print pairs them with
// the list on SIPARISID.
TSorgu fnk_SiparisListeKalemSorgusu(const QString& kolonListesi, const TSiparisListeSorgu& liste);
bool fnk_SiparisListeKalemAc(db::Dataset& d, const TSiparisListeSorgu& liste);

// ---- captions and questions

// The radio items 0 and 1: "ALINAN SİPARİŞLER", "VERİLEN SİPARİŞLER".
QStringList fnk_SiparisIslemleri();
// The "İŞLEM TÜRÜ" text of a row: received for 0, given for any other code, empty for null.
QString fnk_SiparisIslemTuru(const QVariant& islemKodu);
// " " + item + " DÜZELTMEK İSTİYOR MUSUNUZ?.\r"
QString fnk_SiparisListeDuzeltSorusu(const QString& islem);

using TSiparisListeSablonu = TBelgeListeSablonu;
// The print menu: caption and template.
const QList<TSiparisListeSablonu>& fnk_SiparisListeSablonlari();

// ---- deletion

// The second question for an order already partly or wholly invoiced.
QString fnk_SiparisSilDikkatSorusu();
// Marks the order vFaturaID (a SIPARISID) and its live lines deleted with one time and the
// logged-in user, in one transaction; lines deleted earlier keep their own marks, and the
// invoices made from the order stay. An invoiced order is deleted only after "Evet" to the
// second question. Nothing happens for id 0 or an order that does not exist. Returns 0.
int fnk_SiparisSIL(int vFaturaID);
