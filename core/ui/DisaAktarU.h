#pragma once
// The shared export window of every list: the caller's grid's visible columns copied into a plain
// grid bound to the same dataset, written to a spreadsheet (.xlsx), a CSV file, a Word document
// (.docx) or an HTML page. Modal; its export methods run without showing it, as the
// buttons run them.
//
// Invariants: the dataset holds exactly the rows the caller's grid shows while the window is
// open, and the grid's filter is taken off it again when the window closes, whatever the exports
// did. An export never moves the dataset's cursor; a failed one reports why and leaves no file.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QAction;
namespace Ui {
class TFAktarGridForm;
}
namespace ui {
class DataGrid;
}
namespace xport {
class TableSource;
}

class TFAktarGridForm : public QDialog {
    Q_OBJECT
public:
    explicit TFAktarGridForm(QWidget* parent = nullptr);
    ~TFAktarGridForm() override;

    // The whole export of a grid's rows: the grid's filter pushed into its dataset, the copy grid
    // built, the window shown modally (unless it is showing already), the filter taken off.
    // Returns an empty text.
    QString fnkAktarFormAc(ui::DataGrid& cxGridAdi);
    // Steps 1 to 3 of the above: binds the copy grid to the caller's dataset with the caller's
    // visible columns (its computed ones too), in its order, captions, widths and display formats.
    void kolonlariKur(const ui::DataGrid& cxGridAdi);

    // The exports of the buttons and the spreadsheet menu; each asks for the file name first and
    // does nothing when the user cancels.
    void aktarExcel(); // "Excel XLS gönder"
    void aktarCSV(); // "Excel CSV Gönder" (btnAktarCSV)
    void aktarWord(); // "WORD'e AKTAR"
    void aktarHTML(); // "HTML'e AKTAR"

    ui::DataGrid* AktarGridComp() const;
    QMenu* popExcelGonder() const { return m_popExcelGonder; }

private:
    using Writer = std::function<bool(xport::TableSource&, const QString& path, QString* error)>;
    // Asks for a file name, writes it with the panel disabled and the progress shown; the
    // written file's name on success, else empty (cancelled, or the error was shown).
    QString aktar(const QString& filter, const QString& extension, const QStringList& siblings, bool keepOther,
        const Writer& write);
    void ilerleme(qint64 done, qint64 total);

    std::unique_ptr<Ui::TFAktarGridForm> ui;
    QMenu* m_popExcelGonder = nullptr;
    QString m_sonKlasor; // the folder of the last file written
};

// The single instance, made on first use (never deleted: it lives as long as the program).
TFAktarGridForm& FAktarGridForm();
