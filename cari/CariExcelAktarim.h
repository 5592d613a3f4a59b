#pragma once
// Turning the rows of a spreadsheet into account cards, with their opening balances as journal
// rows. The import window only collects the mapping and the options; the run below asks its
// questions through the core's dialogs and reports each event as a memo line, one sheet row per
// step, so the window stays responsive and tests drive it without a window.
//
// Invariants:
// - A sheet row is written whole or not at all: its card and its opening rows are one
//   transaction, and a row whose mapped amount cell is no amount writes nothing.
// - An existing card is found among live account cards only (not deleted, not retired, not
//   personnel or the income-and-expense account); every typed value is bound.
// - Opening rows are written only for cards this run created, so importing a sheet again never
//   adds a second opening balance, and only for an amount other than 0. They are plain account
//   entries (kind 0, payment code 0) with no record key, in the card's currency (the company's
//   when the card has none).
#include "core/data/ExcelAktarimTemeli.h"

#include <QDate>
#include <QSet>

// The 21 mapping boxes of the card columns, in the window's order.
const QList<TExcelKartAlani>& fnk_ExcelKartAlanlari();

struct TCariExcelAyar {
    QMap<QString, QString> eslesme; // card column -> sheet column; missing or empty: not mapped
    QString borcKolonu; // sheet column of the opening debit ("" not mapped)
    QString alacakKolonu; // sheet column of the opening credit
    QDate devirTarihi; // date of the opening rows
    bool herAktarmadaOnay = false; // "Her Aktarmada Onay İste"
    bool uzerineYazmadanSor = true; // "Üzerine Yazmadan Önce Sor"
    bool cariKoduAyniIse = true; // "Cari Kodu Aynı İse"
    bool ve = false; // "Sorgu Kesinliği" VE: the title and the code must both match
};

// The live account card with this title (and, when kod is not empty, this code: both with ve,
// either without); the lowest id when several match, 0 when none does.
int fnk_ExcelCariBul(const QString& unvan, const QString& kod, bool ve);

class TCariExcelAktarim : public TExcelAktarim {
public:
    // The sheet must outlive the run.
    TCariExcelAktarim(const sheet::Sheet* sayfa, TCariExcelAyar ayar, MemoYaz memo);

private:
    bool hazirla() override;
    Sonuc satirAktar(const QVariantList& satir) override;
    bool yaz(const QVariantList& satir, int cariId, const QString& unvan, std::optional<double> borc,
        std::optional<double> alacak, int& yazilanId);

    TCariExcelAyar m_ayar;
    QSet<int> m_acilanKartlar; // cards this run created
};
