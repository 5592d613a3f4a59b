#pragma once
// The monthly account report's rules: its year list and its statement. One row per account and
// currency, the year's debit and credit per month, the year totals and debit - credit.
//
// Invariants: live account rows of kinds below 100 except the document lines 3 and 7 count;
// amounts are never converted between currencies; typed search text is bound, with % and _
// escaped.
#include "core/ui/GridKolonlari.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class RowSet;
}

// Next year, then the current year and every year down to 2017, each once.
QList<int> fnk_AylikRaporYillari(QDate bugun);

struct AylikRaporArama {
    int yil = 0;
    QString paraBirimi; // "-" or shorter than 3 characters: all currencies
    int grupId = 0; // 0 all, -1 accounts without a group
    QString aramaMetni;
    bool cariAdi = true, cariKodu = false, vergiNo = false, sehir = false;
};

struct AylikRaporSorgusu {
    QString sql; // in the one dialect; the SQL layer translates it
    QVariantList params;
};

// Which journal rows the report sums and by which of their dates; the account report's by default.
// The cheque and note reports put each state (ODEMEKODU) on a line of its own.
struct AylikRaporKaynagi {
    QString tarihKolonu = QStringLiteral("TARIH"); // the date that puts a row into a month
    QString satirKosulu = QStringLiteral("tblCHar.HareketTurKodu NOT IN(3,7) and tblCHar.HareketTurKodu < 100");
    QString ekKosul; // further condition on tblCHar, starting with "and"; no typed values
    bool durumBasina = false; // one line per state too, with ODEMEKODU
    QString tarihKriteri; // not empty: given back as HSB_TARIH_KRITER
};

AylikRaporSorgusu fnk_AylikRaporSorgusu(const AylikRaporArama& a, const AylikRaporKaynagi& k = {});

// The month part of the column names: "Ocak", "Subat", ..., "Aralik" (m = 1..12).
QString fnk_AylikRaporAyKolonu(int ay);
// The amount columns: the year's totals and remainder, then each month's debit and credit.
QStringList fnk_AylikRaporTutarAlanlari();
// The grid's columns of the months, a debit and a credit column each ("ŞUBAT BORC" and "AĞUSTOS
// BORC" without Ç), and of the account's card after them.
QList<TGridKolonu> fnk_AylikRaporAyKolonlari();
QList<TGridKolonu> fnk_AylikRaporKartKolonlari();

// The report's columns under their own names, so that the grid has them before the first search:
// hsb_Yil, CARIID, PARABIRIMID, the year totals and remainder, a debit and a credit column per
// month, then the account's JNCr_ columns.
// durumBasina adds ODEMEKODU and HSB_TARIH_KRITER.
void fnk_AylikRaporAlanlariKur(db::RowSet& r, bool durumBasina = false);
