#pragma once
// The rules of the monthly salary status and of the monthly accrual run, in plain C++ so that
// tests drive them without a window: the search statement (one line per person and currency of
// the person's salary rows, with the salary of the card and what was accrued in the chosen month
// over every currency), the year boxes, what " MAAŞ EKLE " and " MAAŞ ÖDE " do on a line, and the
// run that accrues the rest of the month's salary of every person the search matches.
//
// Invariants: the state of a line is the one salary rule of cari/CariBakiye.h (owed salary is
// "ALACAKLI" in the credit half, overpaid is "BORÇLU" in the debit half); the month covers its
// whole last day; typed text and every value are bound; the run writes one accrual per person at
// most, decided on the month's sum read inside its own transaction, and writes all or nothing.
#include "cari/CariBakiye.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The search fields of "Arama Kriteri" in the box's order: the status offers the first 13, the
// run all 14 ("Yetkili Ara" last).
const QList<TCariAramaAlani>& fnk_MaasAramaAlanlari();

struct TMaasDurumArama {
    int ay = 1; // 1..12
    int yil = 0;
    QString aramaMetni;
    QStringList alanlar; // values of the ticked search fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    QString paraBirimi; // "-" or empty: every currency (the run has none)
    bool eskiKosulu = true; // false (the run): retired and working persons alike
    bool eskiCari = false; // with eskiKosulu: the retired persons instead of the others
    int grupId = 0; // 0 every group, -1 persons without a group, else that group
    int sonucSayisi = 500; // TOP n
};

struct TMaasDurumSorgu {
    QString sql; // program dialect, for the SQL layer
    QVariantList params;
    bool metinKosuluVar = false; // a text condition was written (a field ticked and a text typed)
};

// Declares the card columns (the PRS_ ones too), JNCBky_PARABIRIMID, HSB_GRUPADI, HSB_Borc,
// HSB_Alacak, ttBuAyToplamTaahhut, TTBuAyAdi, TTBuYilAdi and the computed CALC_BORCBAKIYESI,
// CALC_ALACAKBAKIYESI and CALC_BAKIYEDURUM. Call while closed.
void fnk_MaasDurumAlanlariKur(db::RowSet& r);
// kolonListesi is the generated select list (alias "tblMAIN").
TMaasDurumSorgu fnk_MaasDurumSorgusu(const QString& kolonListesi, const TMaasDurumArama& a);
// Opens the search on the dataset; false when it failed (the error window said why).
bool fnk_MaasDurumAc(db::Dataset& d, const TMaasDurumArama& a, bool* metinKosuluVar = nullptr);

// The years of a year box: the current year, the next `ileri` years, then the `geri` previous
// ones, each once.
QList<int> fnk_MaasYillari(const QDate& bugun, int ileri, int geri);

// What a command of a line does: the messages shown in turn, then the form opened with the amount
// (or nothing).
struct TMaasKarari {
    QStringList mesajlar;
    bool formAc = false;
    double tutar = 0;
};
// " MAAŞ EKLE ": the rest of the month's salary, to the kuruş; nothing left (or over-accrued):
// "Bu ay Tahakkuk Edilecek Maaş Kalmamış." and no form.
TMaasKarari fnk_MaasEkleKarari(double prsMaas, double buAyToplam);
// " MAAŞ ÖDE ": what the person is owed (the line's credit half), with the two warnings.
TMaasKarari fnk_MaasOdeKarari(double prsMaas, double buAyToplam, double alacakBakiye);

// The month's accruals of one person over every currency, served by the journal's CARIID index;
// bound: CARIID, the month's first midnight, the next month's first midnight.
QString fnk_MaasAyToplamiSorgusu();

// The run's question, with its CR line ends.
QString fnk_MaasTahakkukSorusu(int ay, int yil);
// The run: every live person the search's text and group match (no limit, retired ones too) whose
// month's accruals are below the salary gets one accrual of the rest, dated the month's first
// day, in the company's currency, with a new record key, a number of the salary counter and no
// payment code; all in one transaction. The rows written (one per person; their sum into
// `toplam` when given), or -1 when it failed (the user was told and nothing was written).
int fnk_MaasTahakkukEt(const TMaasDurumArama& a, double* toplam = nullptr);
// What the run tells after it wrote `kisi` accruals of `toplam` for the month: the persons and the
// total in the company's currency, or that nothing was left to accrue (a second run).
QString fnk_MaasTahakkukSonucu(int ay, int yil, int kisi, double toplam);
