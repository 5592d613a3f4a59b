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
//   adds a second opening balance. They are plain account entries (kind 0, payment code 0) with
//   no record key, in the card's currency (the company's when the card has none).
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// One mapping box of the window: its label, its control name and the card column it fills.
struct TExcelKartAlani {
    QString etiket; // "Cari Ünvan"
    QString kutu; // "ExlChUnvan"
    QString kolon; // "UNVAN"
};
// The 21 mapping boxes of the card columns, in the window's order.
const QList<TExcelKartAlani>& fnk_ExcelKartAlanlari();

// A cell as card text: text as it is (trimmed), numbers without grouping or exponent where they
// are whole ("1234567890"), dates "dd.MM.yyyy", times "hh:mm:ss"; empty for an empty cell.
QString fnk_ExcelHucreMetni(const QVariant& hucre);
// A cell as an opening amount. A number cell is its number. A text cell is read the Turkish way:
// blanks and the thousands dots go, the comma is the decimal point ("1.250,50" is 1250.5). An
// empty cell is 0. Nothing for a text that is no number, a negative amount, or a cell of another
// kind (a date, a time, a truth value).
std::optional<double> fnk_ExcelTutarOku(const QVariant& hucre);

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

class TCariExcelAktarim {
public:
    using MemoYaz = std::function<void(const QString&)>;

    // The sheet must outlive the run.
    TCariExcelAktarim(const sheet::Sheet* sayfa, TCariExcelAyar ayar, MemoYaz memo);

    // The checks (an open sheet, a mapped title) and the first question. True when the run has
    // started; adim() then transfers the rows.
    bool baslat();
    // Transfers the next sheet row. False once the run has ended: every row done, "İptal" at an
    // update question, a row that failed to write, or durdur().
    bool adim();
    // Ends the run before the next row; the rows written so far stay.
    void durdur() { m_durdur = true; }
    bool calisiyor() const { return m_calisiyor; }

    // baslat() and every step at once.
    void calistir();

    int acilan() const { return m_acilan; }
    int guncellenen() const { return m_guncellenen; }
    int aktarilmayan() const { return m_aktarilmayan; } // skipped for a bad amount or a failure

private:
    enum class Sonuc { Devam, Bitti };
    Sonuc satirAktar(const QVariantList& satir);
    QVariant hucre(const QVariantList& satir, const QString& sutun) const;
    bool yaz(const QVariantList& satir, int cariId, const QString& unvan, std::optional<double> borc,
        std::optional<double> alacak, int& yazilanId);
    void bitir(const QString& satir);

    const sheet::Sheet* m_sayfa;
    TCariExcelAyar m_ayar;
    MemoYaz m_memo;
    QMap<QString, int> m_sutunSirasi; // sheet column -> its index in a row
    QSet<int> m_acilanKartlar; // cards this run created
    size_t m_sira = 0; // the next sheet row
    bool m_calisiyor = false;
    bool m_durdur = false;
    int m_acilan = 0;
    int m_guncellenen = 0;
    int m_aktarilmayan = 0;
};
