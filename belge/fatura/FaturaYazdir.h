#pragma once
// The printed invoice: the report data sets of one invoice ("ftrBaslik", "ftrKalemler",
// "ftrCariBilgi", "ftrFaturaTutar", "ftrKDVListe", "ftrIskontoListe", "ftrTevkifatListe",
// "ftrIrsaliyeList") and the print menu's five entries with their templates.
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
namespace report {
class Report;
}

// The print menu's entries in order, and the template each loads ("fatura/ana-fatura-1.fr3" ...).
QStringList fnk_FaturaYazdirMenusu();
QString fnk_FaturaSablonu(int menuSirasi);

// The eight data sets of one invoice as last stored, loaded on the shared connection.
class TFaturaRaporVerileri {
public:
    explicit TFaturaRaporVerileri(int vFaturaID);
    ~TFaturaRaporVerileri();
    // False when no live invoice has the id (the data sets are then empty).
    bool fnk_FaturaVar() const;
    // Hands the eight data sets (and the amount in words as the variable "TutarYazi") to a report.
    void fnk_RaporaEkle(report::Report& rapor) const;
    // Offers the eight data sets to the print holder for as long as this object lives; the
    // returned owner is the form to name in its preview.
    QObject* fnk_YaziciyaEkle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Prints one invoice with the menu entry's template through the print holder (preview).
void fnk_FaturaYazdir(int vFaturaID, int menuSirasi);
