/*
 * Mirrors a caller's grid in a copy grid on the same dataset, shows it in a modal window and
 * writes the copy to a file. fnkAktarFormAc pushes the filter into the dataset, has kolonlariKur
 * build the columns, then runs the window. Each export goes through aktar, which asks for a name,
 * locks the buttons and passes a table source to the writer it was given; the writer reports back
 * through ilerleme. FAktarGridForm hands out one shared instance, so column settings and the last
 * folder outlive a single use.
 */
#include "core/ui/DisaAktarU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/RowSet.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/DocxWriter.h"
#include "platform/export/GridTableSource.h"
#include "platform/export/HtmlWriter.h"
#include "platform/export/XlsxWriter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/UrlOpener.h"
#include "ui_DisaAktarU.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kBaslik = u"Liste Aktarımı"_s;

// The chosen name with the export's extension, appended when the name has another or none. A
// name ending in one of `siblings` (".xls" for a workbook) gets the extension in its place.
// `keepOther` keeps any extension the user typed (plain text files open under any name).
QString uzantili(const QString& secilen, const QString& uzanti, const QStringList& siblings, bool keepOther)
{
    const QString suffix = QFileInfo(secilen).suffix();
    // suffix() is the part after the last dot, so "liste.XLSX" passes unchanged for a workbook.
    // With keepOther, "liste.txt" stays as it is, while a bare "liste" goes on to get the
    // extension.
    if (suffix.compare(uzanti, Qt::CaseInsensitive) == 0 || (keepOther && !suffix.isEmpty()))
        return secilen;
    // chopped() removes the suffix but leaves the dot: "liste.xls" becomes "liste." and then
    // "liste.xlsx".
    if (siblings.contains(suffix, Qt::CaseInsensitive))
        return secilen.chopped(suffix.size()) + uzanti;
    // Any other ending is treated as part of the name: "rapor.2024" becomes "rapor.2024.xlsx".
    return secilen + u'.' + uzanti;
}

} // namespace

// The form is a widget, so the first call must come after the QApplication exists.
TFAktarGridForm& FAktarGridForm()
{
    static TFAktarGridForm* instance = new TFAktarGridForm;
    return *instance;
}

TFAktarGridForm::TFAktarGridForm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFAktarGridForm>())
{
    ui->setupUi(this);
    setModal(true);
    ui->ProgressBarX->setRange(0, 1000); // thousandths of the rows written
    // The copy grid is bound to the caller's own dataset, so an edit here would reach the caller's
    // rows.
    ui->AktarGridComp->setEditMode(ui::GridEditMode::ReadOnly);
    ui->AktarGridComp->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TFonk::fnk_CxGridSkin(ui->AktarGridComp, {});

    m_popExcelGonder = new QMenu(this);
    m_popExcelGonder->setObjectName(u"popExcelGonder"_s);
    QAction* xls = m_popExcelGonder->addAction(u"Excel XLS gönder"_s);
    xls->setObjectName(u"ExcelXLSgonder1"_s);
    QAction* csv = m_popExcelGonder->addAction(u"Excel CSV Gönder"_s);
    csv->setObjectName(u"ExcelCSVGonder1"_s);
    connect(xls, &QAction::triggered, this, &TFAktarGridForm::aktarExcel);
    // Goes through the button instead of calling aktarCSV directly: click() does nothing while the
    // button is disabled.
    connect(csv, &QAction::triggered, ui->btnAktarCSV, &QPushButton::click);

    connect(ui->btnAktarExcel, &QPushButton::clicked, this, [this] { m_popExcelGonder->popup(QCursor::pos()); });
    connect(ui->btnAktarCSV, &QPushButton::clicked, this, &TFAktarGridForm::aktarCSV);
    connect(ui->btnAktarWord, &QPushButton::clicked, this, &TFAktarGridForm::aktarWord);
    connect(ui->btnAktarHTML, &QPushButton::clicked, this, &TFAktarGridForm::aktarHTML);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because unique_ptr needs the complete Ui::TFAktarGridForm to delete it, and the
// header only declares that type.
TFAktarGridForm::~TFAktarGridForm() = default;

ui::DataGrid* TFAktarGridForm::AktarGridComp() const
{
    return ui->AktarGridComp;
}

QString TFAktarGridForm::fnkAktarFormAc(ui::DataGrid& cxGridAdi)
{
    db::RowSet* rows = cxGridAdi.dataSet();
    // Without a dataset there is nothing to show; returning here, before the filter is pushed,
    // leaves nothing to undo.
    if (!rows)
        return {};
    TFonk::cxFilterToDataSource(&cxGridAdi, rows, true, {});
    // Taken off again however the window ends (an export failing or throwing included).
    struct FilterOff {
        ui::DataGrid& grid;
        db::RowSet* rows;
        ~FilterOff() { TFonk::cxFilterToDataSource(&grid, rows, false, {}); }
    } off { cxGridAdi, rows };

    kolonlariKur(cxGridAdi);
    // exec() blocks until the window closes, which keeps the filter on for that long. If the
    // window is already showing, only the columns are rebuilt, as a second exec() would nest
    // another modal loop.
    if (!isVisible()) {
        ui->ProgressBarX->setValue(0);
        exec();
        ui->ProgressBarX->setValue(0);
        // The copy grid lets go of the caller's dataset: it may go before this window does.
        ui->AktarGridComp->setDataSet(nullptr);
    }
    return {};
}

void TFAktarGridForm::kolonlariKur(const ui::DataGrid& cxGridAdi)
{
    const xport::GridTableSource source(cxGridAdi);
    ui::DataGrid* grid = ui->AktarGridComp;
    grid->setDataSet(cxGridAdi.dataSet());
    // The caller's computed columns (balances, kinds' texts) are shown and written as well.
    if (grid->model() && cxGridAdi.model())
        grid->model()->addComputedColumnsOf(*cxGridAdi.model());
    // Settings made for an earlier caller's fields are kept by name: every column is set anew.
    for (const QString& field : grid->columnFields())
        grid->setColumnVisible(field, false);
    // columns() and fields() run in parallel: entry i of both describes the same column, and i is
    // also its position in the copy.
    const QList<xport::Column> columns = source.columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString& field = source.fields()[i];
        grid->setColumnVisible(field, true);
        grid->setColumnCaption(field, columns[i].caption);
        grid->setColumnDisplayFormat(field, columns[i].displayFormat);
        // A width of zero or less means none was given, and the copy grid keeps its own.
        if (columns[i].width > 0)
            grid->setColumnWidth(field, columns[i].width);
        grid->moveColumn(field, i);
    }
}

void TFAktarGridForm::ilerleme(qint64 done, qint64 total)
{
    if (total > 0) {
        ui->ProgressBarX->setRange(0, 1000);
        // Multiplied before dividing, in 64 bits: 250 of 2000 rows gives 250000 / 2000 = 125
        // thousandths, whereas dividing first would give 0 until the last row.
        ui->ProgressBarX->setValue(int(done * 1000 / total));
        setWindowTitle(u"%1 - %2 / %3"_s.arg(kBaslik).arg(done).arg(total));
    } else {
        // With an unknown or zero total, a range of 0 to 0 makes Qt show a busy indicator instead
        // of a share.
        ui->ProgressBarX->setRange(0, 0);
        setWindowTitle(u"%1 - %2"_s.arg(kBaslik).arg(done));
    }
    // The writer runs on the window's own thread, so the bar and title repaint only if events are
    // processed here. User input is held back so that a click cannot start another export or close
    // the window midway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFAktarGridForm::aktar(
    const QString& filter, const QString& extension, const QStringList& siblings, bool keepOther, const Writer& write)
{
    const QString secilen
        = Dialogs::saveFileName(kBaslik, m_sonKlasor.isEmpty() ? QDir::homePath() : m_sonKlasor, filter);
    if (secilen.isEmpty())
        return {};
    const QString path = uzantili(secilen, extension, siblings, keepOther);

    // Disabled after the file chooser, so a cancelled choice has nothing to restore.
    ui->PNLButonLar->setEnabled(false);
    // Undoes the lock and the progress display on success, failure or an exception. The range is
    // reset because ilerleme may have left the bar in its busy state, and the title because it
    // held the row counts.
    struct Restore {
        TFAktarGridForm* w;
        Ui::TFAktarGridForm* ui;
        ~Restore()
        {
            ui->PNLButonLar->setEnabled(true);
            ui->ProgressBarX->setRange(0, 1000);
            w->setWindowTitle(kBaslik);
        }
    } restore { this, ui.get() };

    // Built from the copy grid, not the caller's, so the file follows the columns as they stand in
    // this window.
    xport::GridTableSource source(*ui->AktarGridComp);
    QString error;
    if (!write(source, path, &error)) {
        Dialogs::error(error);
        return {};
    }
    // Remembered only after a successful write; a failed export leaves the next chooser on the
    // earlier folder.
    m_sonKlasor = QFileInfo(path).absolutePath();
    return path;
}

void TFAktarGridForm::aktarExcel()
{
    const QString path = aktar(u"Excel Dosyaları (*.xlsx)"_s, u"xlsx"_s, { u"xls"_s }, false,
        [this](xport::TableSource& s, const QString& p, QString* e) {
            return xport::writeXlsx(s, p, { u"Kordavin Excel"_s }, e, [this](qint64 d, qint64 t) { ilerleme(d, t); });
        });
    // The workbook is left open to the user in the spreadsheet program; without one, the user
    // learns where it lies.
    if (!path.isEmpty() && !ui::openUrl(QUrl::fromLocalFile(path)))
        Dialogs::message(path + u'\n' + u"Excel dosyası olarak kaydedildi; açacak bir program bulunamadı."_s);
}

void TFAktarGridForm::aktarCSV()
{
    // keepOther lets a name such as "liste.txt" stand, so no sibling extensions are needed.
    const QString path = aktar(
        u"CSV Dosyaları (*.csv)"_s, u"csv"_s, {}, true, [this](xport::TableSource& s, const QString& p, QString* e) {
            return xport::writeCsv(s, p, e, [this](qint64 d, qint64 t) { ilerleme(d, t); });
        });
    // An empty path means the user cancelled or aktar has already reported the error, so nothing
    // more is said.
    if (!path.isEmpty())
        Dialogs::message(u"Kayıtlar Başarıyla Dışa Aktarıldı."_s);
}

void TFAktarGridForm::aktarWord()
{
    const QString path = aktar(u"Word Belgeleri (*.docx)"_s, u"docx"_s, { u"doc"_s }, false,
        [this](xport::TableSource& s, const QString& p, QString* e) {
            return xport::writeDocx(
                s, p, u"Kordavin Zelvo - MS-Word"_s, e, [this](qint64 d, qint64 t) { ilerleme(d, t); });
        });
    if (!path.isEmpty())
        Dialogs::message(path + u'\n' + u"Microsoft Word belgesi olarak kaydedildi."_s);
}

void TFAktarGridForm::aktarHTML()
{
    // keepOther also preserves "sayfa.htm", the second extension the filter offers.
    const QString path = aktar(u"HTML Dosyaları (*.html *.htm)"_s, u"html"_s, {}, true,
        [this](xport::TableSource& s, const QString& p, QString* e) {
            return xport::writeHtml(
                s, p, u"Kordavin HTML Oluşturucu"_s, e, [this](qint64 d, qint64 t) { ilerleme(d, t); });
        });
    if (!path.isEmpty())
        Dialogs::message(path + u'\n' + u"HTML Web belgesi olarak kaydedildi."_s);
}
