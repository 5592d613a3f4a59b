#pragma once
// The printed invoice: the report data sets of one invoice ("ftrBaslik", "ftrKalemler",
// "ftrCariBilgi", "ftrFaturaTutar", "ftrKDVListe", "ftrIskontoListe", "ftrTevkifatListe",
// "ftrIrsaliyeList") and the print menu's five entries with their templates.
#include "belge/fatura/FaturaToplamlari.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
namespace db {
class Dataset;
class RowSet;
}
namespace report {
class Report;
}

// What a kind of document prints from: its live header ("?" its id), its lines, its own rows for
// the summaries, its totals, whether the account shows its balance and whether the despatch-note
// list ("ftrIrsaliyeList") is offered; the data sets' names begin with `veriOnEki` ("ftrBaslik",
// "irs_Baslik" ...).
struct TBelgeRaporTanimi {
    QString baslikSorgusu;
    std::function<void(db::Dataset&, int)> kalemleriAc;
    QString satirKosulu;
    std::function<TFaturaToplamlari(int)> toplamlar;
    bool cariBakiyesi = true;
    bool irsaliyeler = true;
    QString veriOnEki = QStringLiteral("ftr");
    QString baslikAdi; // the header's data set when it is not veriOnEki + "Baslik"
    // The document's kind in words by its header ("Satış Faturası"): with its number, the name a
    // save dialog of the preview proposes.
    std::function<QString(const db::RowSet& baslik)> turAdi;
    // A further data set of the document by its id (the despatch note's shipment row), named
    // veriOnEki + ekKumeAdi ("irs_Gonderi"); none when ekKumeAc is empty.
    QString ekKumeAdi;
    std::function<void(db::Dataset&, int)> ekKumeAc;
};
// The invoice's.
TBelgeRaporTanimi fnk_FaturaRaporTanimi();

// The print menu's entries in order, and the template each loads ("fatura/ana-fatura-1.fr3" ...).
QStringList fnk_FaturaYazdirMenusu();
QString fnk_FaturaSablonu(int menuSirasi);

// The eight data sets of one invoice as last stored (seven for a document without despatch notes),
// loaded on the shared connection.
class TFaturaRaporVerileri {
public:
    explicit TFaturaRaporVerileri(int vFaturaID, const TBelgeRaporTanimi& tanim = fnk_FaturaRaporTanimi());
    ~TFaturaRaporVerileri();
    // False when no live invoice has the id (the data sets are then empty).
    bool fnk_FaturaVar() const;
    // Hands the eight data sets (and the amount in words as the variable "TutarYazi") to a report.
    void fnk_RaporaEkle(report::Report& rapor) const;
    // Offers the eight data sets to the print holder for as long as this object lives; the
    // returned owner is the form to name in its preview.
    QObject* fnk_YaziciyaEkle() const;
    // The document's kind and number ("Satış Faturası 000001"); empty for a missing document.
    QString fnk_BelgeAdi() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Previews a document's data sets with a template (".fr3" names load the ".xml") through the print
// holder; "Yazdırılacak Kayıt Bulunamadı" when the document is missing.
void fnk_BelgeYazdir(const TFaturaRaporVerileri& veriler, const QString& sablon);
// Prints one invoice with the menu entry's template through the print holder (preview).
void fnk_FaturaYazdir(int vFaturaID, int menuSirasi);
