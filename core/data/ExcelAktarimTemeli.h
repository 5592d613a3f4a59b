#pragma once
// What every spreadsheet import shares: reading a cell as card text or as a number, and the run
// that goes through the sheet one row per step, so that a window can let the event loop turn
// between rows and tests can drive a run without a window.
//
// Invariants:
// - A cell reads the same whichever file kind it came from: numbers as numbers, text by the
//   decimal separator it uses ("1.250,50" and "1,250.50" are 1250.5, "12.5" is 12.5), empty as 0;
//   a text that may be read two ways ("1.250") is no number.
// - A run starts only over an open sheet and after its own checks and question; once stopped,
//   ended or failed it writes nothing more, and its last memo line says why it ended with its
//   counts.
#include "platform/sheet/Workbook.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// One mapping box of an import window: its label, its control name and the card column it fills.
struct TExcelKartAlani {
    QString etiket; // "Cari Ünvan"
    QString kutu; // "ExlChUnvan"
    QString kolon; // "UNVAN"
};

// A cell as card text: text as it is (trimmed), numbers without grouping or exponent where they
// are whole ("1234567890"), dates "dd.MM.yyyy", times "hh:mm:ss"; empty for an empty cell.
QString fnk_ExcelHucreMetni(const QVariant& hucre);
// A cell as a number. A number cell is its number. A text cell (blanks dropped, an optional "-")
// is read by the separators it uses: with both "." and ",", the last one marks the decimals and
// the other groups thousands ("1.250,50" and "1,250.50" are 1250.5); several of one kind group
// thousands ("1.250.000"); one alone marks the decimals ("12.5", "-3,5", "1250.5", "0,125"),
// except before exactly three digits after a group of one to three not starting with 0 ("1.250",
// "12,500"), which stays ambiguous. Groups are of three digits after the first. An empty cell is
// 0. Nothing for an ambiguous text, a text that is no number ("12.5.0") or a cell of another kind
// (a date, a time, a truth value).
std::optional<double> fnk_ExcelSayiOku(const QVariant& hucre);
// As above, and nothing for a negative amount.
std::optional<double> fnk_ExcelTutarOku(const QVariant& hucre);
// Why a cell is no number, for the memo: "\"on iki\" geçerli bir sayı değil", or for an
// ambiguous text "\"1.250\" belirsiz: ayırıcının binlik mi ondalık mı olduğu anlaşılmıyor".
QString fnk_ExcelSayiHatasi(const QVariant& hucre);

class TExcelAktarim {
public:
    using MemoYaz = std::function<void(const QString&)>;

    // The sheet must outlive the run.
    TExcelAktarim(const sheet::Sheet* sayfa, MemoYaz memo);
    virtual ~TExcelAktarim() = default;
    TExcelAktarim(const TExcelAktarim&) = delete;
    TExcelAktarim& operator=(const TExcelAktarim&) = delete;

    // The checks (an open sheet, then the import's own) and the first question. True when the
    // run has started; adim() then transfers the rows.
    bool baslat();
    // Transfers the next sheet row. False once the run has ended: every row done, "İptal" at an
    // update question, a row that failed to write, or durdur().
    bool adim();
    // Ends the run before the next row; the rows written so far stay.
    void durdur() { m_durdur = true; }
    bool calisiyor() const { return m_calisiyor; }

    // baslat() and every step at once.
    void calistir();

    int satirSayisi() const { return m_sayfa ? int(m_sayfa->rows.size()) : 0; }
    int islenen() const { return int(m_sira); } // sheet rows done so far
    int acilan() const { return m_acilan; }
    int guncellenen() const { return m_guncellenen; }
    int aktarilmayan() const { return m_aktarilmayan; } // skipped for a bad cell or a failure

protected:
    enum class Sonuc { Devam, Bitti };
    // The import's own checks and its first question; false starts nothing (the reason shown).
    virtual bool hazirla() = 0;
    virtual Sonuc satirAktar(const QVariantList& satir) = 0;
    // The counts of the last memo line, as the import's own lines tell them: "Açılan kart: 1,
    // güncellenen kart: 2, aktarılmayan satır: 0".
    virtual QString sayimlar() const;

    // The cell of a sheet column in a row; null for an unknown column.
    QVariant hucre(const QVariantList& satir, const QString& sutun) const;
    // Ends the run with its memo line: the reason and the counts.
    void bitir(const QString& neden);
    // A row that could not be written ends the run.
    Sonuc yazilamadi(const QString& ad);

    const sheet::Sheet* m_sayfa;
    MemoYaz m_memo;
    int m_acilan = 0;
    int m_guncellenen = 0;
    int m_aktarilmayan = 0;

private:
    QMap<QString, int> m_sutunSirasi; // sheet column -> its index in a row
    size_t m_sira = 0; // the next sheet row
    bool m_calisiyor = false;
    bool m_durdur = false;
};
