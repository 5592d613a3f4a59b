#pragma once
// The modal preview of a prepared report: print, zoom, page navigation, page set-up, exports
// (PDF and PNG built in, more added by the caller), mail (when the caller gives a handler) and
// " TASARLA ": after the caller's confirmation, the template's text in an editor; a saved design
// goes to the design folder under the same relative name, never over the installed file, and
// the preview shows it at once.
//
// Everything that would open a modal window of its own (the design warning, error messages, the
// save-as question) goes through replaceable functions, so tests never block.
#include <QDialog>
#include <QPageLayout>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;

namespace report {

class Report;
class TemplateEditor;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    using ExportFunction = std::function<bool(const QString& path, QString* error)>;

    // The report should be prepared; the dialog prepares it again after a page set-up or design.
    explicit PreviewDialog(Report& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    void addExport(const QString& caption, const QString& suffix, ExportFunction run);
    void setMailHandler(std::function<void()> handler);
    // Saved designs go below folder, at the template's path relative to templateRoot (its file
    // name alone when it lies outside).
    void setDesignFolder(const QString& folder, const QString& templateRoot = {});
    QString designPath() const;

    // The design warning; false cancels. Default: a warning box with OK and Cancel.
    void setConfirmFunction(std::function<bool(const QString& message)> confirm);
    // Errors. Default: a warning box.
    void setErrorFunction(std::function<void(const QString& message)> show);
    // The file an export writes; empty cancels. Default: a save-file dialog.
    void setFileNameFunction(std::function<QString(const QString& caption, const QString& suffix)> ask);

    int currentPage() const; // 1-based
    int pageCount() const;
    QString pageText() const; // "1 / 2"
    void goToPage(int page);

    // The export of the menu entry with this caption; false when it failed or was cancelled.
    bool runExport(const QString& caption);
    // Page set-up: applies the layout and prepares the report again.
    void applyPageLayout(const QPageLayout& layout);
    // The design button; the editor stays open (non-blocking) and is returned, null when cancelled.
    TemplateEditor* design();
    // Prepares the report again and repaints; false (with the error shown) when it fails.
    bool refresh();

    static QString designWarning(const QString& fileName);

private:
    void paint(QPrinter* printer);
    void updatePageLabel();
    void printReport();
    void pageSetup();
    bool saveDesign(const QString& text, QString* error);
    void showError(const QString& message);

    struct ExportEntry {
        QString caption, suffix;
        ExportFunction run;
    };
    Report& m_report;
    std::unique_ptr<QPrinter> m_printer; // the preview's page and resolution
    QPrintPreviewWidget* m_preview;
    QLabel* m_pageLabel;
    QMenu* m_exportMenu;
    QAction* m_mailAction;
    std::vector<ExportEntry> m_exports;
    std::function<void()> m_mail;
    std::function<bool(const QString&)> m_confirm;
    std::function<void(const QString&)> m_error;
    std::function<QString(const QString&, const QString&)> m_fileName;
    QString m_designFolder, m_templateRoot;
    // Guarded: the editor is a child that closes itself, and it may also go while this dialog's
    // base destructor deletes the children, when no slot of this object may run any more.
    QPointer<TemplateEditor> m_editor;
};

} // namespace report
