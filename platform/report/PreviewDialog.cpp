/*
 * Shows a report in a print preview window, from which it can be printed, exported, mailed, given
 * new page settings or edited as a template. The preview widget draws nothing itself: it asks
 * paint() for the pages, which come from the Report. The constructor does not prepare the report;
 * refresh() does, and new page settings or a saved template both end there, so that pages, preview
 * and page label agree. Questions and error messages go through replaceable functions.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/Report.h"
#include "platform/report/TemplateEditor.h"
#include "platform/report/TemplateReader.h"
#include "platform/ui/FileDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report {

// The lines are separated by carriage returns. A replaced confirm function gets them as they are;
// the default one turns them into line feeds for the message box.
QString PreviewDialog::designWarning(const QString& fileName)
{
    return u"UYARI!!!\rYazdırma Formunu Tasarlama modünda açıyorsunuz.\rBu bölümü kullanarak formu kendi isteğinize "
           u"göre tasarlayabilirsiniz.\rYazdırma formunu tasarlamadan önce yedek almınızı öneririz.\rForm Adresi :"_s
        + fileName;
}

PreviewDialog::PreviewDialog(Report& report, QWidget* parent)
    : QDialog(parent)
    , m_report(report)
{
    setObjectName(u"frmRaporOnizleme"_s);
    setWindowTitle(u"Baskı Önizleme"_s);
    resize(1000, 800);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Defaults for confirming, showing errors and asking for a file name. The setters below can
    // replace them, for instance to run without modal windows.
    m_confirm = [this](const QString& message) {
        QString shown = message;
        shown.replace(u'\r', u'\n');
        return QMessageBox::warning(this, u"UYARI"_s, shown, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    m_error = [this](const QString& message) { QMessageBox::warning(this, u"Hata"_s, message); };
    m_fileName = [this](const QString& caption, const QString& suffix) {
        return ui::chooseFile(this, caption, QString(), u"*.%1"_s.arg(suffix), true);
    };

    // This printer serves the preview only; printReport() makes its own. The preview widget does
    // not take ownership, so the dialog keeps it, and it gets the report's layout before the
    // widget is built on it.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(m_report.pageLayout());
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(u"frxPreview"_s);
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::paint);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::updatePageLabel);

    auto* bar = new QToolBar(this);
    bar->setObjectName(u"tbOnizleme"_s);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [&](const QString& name, const QString& caption, auto slot) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(u"actYazdir"_s, u"Yazdır"_s, [this] { printReport(); });
    bar->addSeparator();
    action(u"actYakinlastir"_s, u"Yakınlaştır"_s, [this] { m_preview->zoomIn(); });
    action(u"actUzaklastir"_s, u"Uzaklaştır"_s, [this] { m_preview->zoomOut(); });
    action(u"actSayfaGenisligi"_s, u"Sayfa Genişliği"_s, [this] { m_preview->fitToWidth(); });
    action(u"actTumSayfa"_s, u"Tüm Sayfa"_s, [this] { m_preview->fitInView(); });
    bar->addSeparator();
    action(u"actIlkSayfa"_s, u"İlk"_s, [this] { goToPage(1); });
    action(u"actOncekiSayfa"_s, u"Önceki"_s, [this] { goToPage(currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(u"lblSayfa"_s);
    m_pageLabel->setMinimumWidth(60);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    action(u"actSonrakiSayfa"_s, u"Sonraki"_s, [this] { goToPage(currentPage() + 1); });
    action(u"actSonSayfa"_s, u"Son"_s, [this] { goToPage(pageCount()); });
    bar->addSeparator();
    action(u"actSayfaAyarlari"_s, u"Sayfa Ayarları"_s, [this] { pageSetup(); });
    auto* exportButton = new QToolButton(this);
    exportButton->setObjectName(u"btnDisaAktar"_s);
    exportButton->setText(u"Dışa Aktar"_s);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    m_exportMenu = new QMenu(exportButton);
    m_exportMenu->setObjectName(u"mnuDisaAktar"_s);
    exportButton->setMenu(m_exportMenu);
    bar->addWidget(exportButton);
    // m_mail is read when the action is triggered, so a handler set later still works. The action
    // stays hidden until setMailHandler() supplies one.
    m_mailAction = action(u"actEPosta"_s, u"E-Posta Gönder"_s, [this] {
        if (m_mail)
            m_mail();
    });
    m_mailAction->setVisible(false);
    action(u"btnTasarla"_s, u" TASARLA "_s, [this] { design(); });
    bar->addSeparator();
    action(u"actKapat"_s, u"Kapat"_s, [this] { reject(); });

    // addExport() adds to m_exportMenu, so these calls must come after the menu is created.
    addExport(
        u"PDF Dosyası"_s, u"pdf"_s, [this](const QString& path, QString* e) { return m_report.exportPdf(path, e); });
    addExport(u"PNG Resim (sayfa başına)"_s, u"png"_s, [this](const QString& path, QString* e) {
        // exportPng() takes a prefix instead of a file name, so the suffix is taken off:
        // "rapor.png" becomes "rapor".
        QString prefix = path;
        if (prefix.endsWith(u".png"_s, Qt::CaseInsensitive))
            prefix.chop(4);
        return m_report.exportPng(prefix, e);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_preview);
    m_printer->setPageLayout(m_report.pageLayout());
    updatePageLabel();
}

PreviewDialog::~PreviewDialog() = default;

// The menu action remembers the caption, not a pointer into m_exports, which may move its entries
// as it grows. runExport() takes the first entry with that caption, so captions must be unique.
void PreviewDialog::addExport(const QString& caption, const QString& suffix, ExportFunction run)
{
    m_exports.push_back({ caption, suffix, std::move(run) });
    QAction* a = m_exportMenu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, caption] { runExport(caption); });
}

// An empty handler hides the action again.
void PreviewDialog::setMailHandler(std::function<void()> handler)
{
    m_mail = std::move(handler);
    m_mailAction->setVisible(bool(m_mail));
}

void PreviewDialog::setDesignFolder(const QString& folder, const QString& templateRoot)
{
    m_designFolder = folder;
    m_templateRoot = templateRoot;
}

// Tells where an edited template is saved; empty without a design folder or a report file. With
// design folder /d and template root /t, /d/a.x stays itself, /t/s/a.x maps to /d/s/a.x, and a
// file from elsewhere, such as /z/a.x, maps to /d/a.x.
QString PreviewDialog::designPath() const
{
    if (m_designFolder.isEmpty() || m_report.fileName().isEmpty())
        return {};
    const QString file = QFileInfo(m_report.fileName()).absoluteFilePath();
    const QDir design(m_designFolder);
    // A file outside root gives a path starting with "../", or an absolute one when it is on
    // another Windows drive. The empty root is ruled out because QDir would take it as the current
    // directory.
    auto under = [&](const QString& root) {
        const QString rel = QDir(root).relativeFilePath(file);
        return !root.isEmpty() && !rel.startsWith(u"../"_s) && !QDir::isAbsolutePath(rel) ? rel : QString();
    };
    if (const QString rel = under(design.absolutePath()); !rel.isEmpty())
        return file; // already the user's copy
    if (const QString rel = under(m_templateRoot); !rel.isEmpty())
        return design.absoluteFilePath(rel);
    return design.absoluteFilePath(QFileInfo(file).fileName());
}

void PreviewDialog::setConfirmFunction(std::function<bool(const QString&)> confirm)
{
    m_confirm = std::move(confirm);
}
void PreviewDialog::setErrorFunction(std::function<void(const QString&)> show)
{
    m_error = std::move(show);
}
void PreviewDialog::setFileNameFunction(std::function<QString(const QString&, const QString&)> ask)
{
    m_fileName = std::move(ask);
}

int PreviewDialog::currentPage() const
{
    return m_preview->currentPage();
}
int PreviewDialog::pageCount() const
{
    return m_report.pageCount();
}
QString PreviewDialog::pageText() const
{
    return m_pageLabel->text();
}

// Pages count from 1 here. The inner qMax keeps the upper bound at 1 for an empty report, so that
// the range stays valid; the previous and next actions rely on the clamping at both ends.
void PreviewDialog::goToPage(int page)
{
    m_preview->setCurrentPage(qBound(1, page, qMax(1, pageCount())));
    updatePageLabel();
}

void PreviewDialog::updatePageLabel()
{
    // The preview may still stand on a page that no longer exists: on page 5 of a report now 3
    // pages long, the label reads "3 / 3". An empty report reads "1 / 0".
    m_pageLabel->setText(u"%1 / %2"_s.arg(qMax(1, qMin(currentPage(), pageCount()))).arg(pageCount()));
}

void PreviewDialog::paint(QPrinter* printer)
{
    QPainter p(printer);
    for (int i = 0; i < m_report.pageCount(); ++i) {
        // The printer starts on its first page, so a new one is begun only before the second and
        // later pages. The index passed to paintPage() counts from 0.
        if (i > 0)
            printer->newPage();
        m_report.paintPage(p, i);
    }
}

// Prepares the report again and redraws it. After a failure the error is shown and the preview is
// still updated, so it reflects whatever the report now holds. The layout must reach the printer
// before updatePreview(), which lays the pages out on it.
bool PreviewDialog::refresh()
{
    QString error;
    const bool ok = m_report.prepare(&error);
    if (!ok)
        showError(error);
    m_printer->setPageLayout(m_report.pageLayout());
    m_preview->updatePreview();
    updatePageLabel();
    return ok;
}

void PreviewDialog::showError(const QString& message)
{
    if (m_error)
        m_error(message);
}

// False means an unknown caption, a cancelled file question or a failed export; only the last one
// shows a message.
bool PreviewDialog::runExport(const QString& caption)
{
    auto it
        = std::find_if(m_exports.begin(), m_exports.end(), [&](const ExportEntry& e) { return e.caption == caption; });
    if (it == m_exports.end())
        return false;
    QString path = m_fileName ? m_fileName(caption, it->suffix) : QString();
    if (path.isEmpty())
        return false;
    // Adds the suffix only when the name has none: "rapor" becomes "rapor.pdf", while "rapor.txt"
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + it->suffix;
    QString error;
    if (!it->run(path, &error)) {
        showError(error.isEmpty() ? u"Dışa aktarma yapılamadı: %1"_s.arg(path) : error);
        return false;
    }
    return true;
}

void PreviewDialog::printReport()
{
    // A separate printer, so the device and page range chosen in the dialog do not affect the
    // preview. The range starts out as the whole report.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report.pageLayout());
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Yazdır"_s);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!m_report.print(printer, &error))
        showError(error);
}

// New margins or a new orientation can move the page breaks, so the report is prepared again and
// not just repainted.
void PreviewDialog::applyPageLayout(const QPageLayout& layout)
{
    m_report.setPageLayout(layout);
    refresh();
}

void PreviewDialog::pageSetup()
{
    const QPageLayout current = m_report.pageLayout();
    QDialog dialog(this);
    dialog.setObjectName(u"frmSayfaAyarlari"_s);
    dialog.setWindowTitle(u"Sayfa Ayarları"_s);
    auto* orientation = new QComboBox(&dialog);
    orientation->setObjectName(u"cmbSayfaYonu"_s);
    orientation->addItems({ u"Dikey"_s, u"Yatay"_s });
    orientation->setCurrentIndex(current.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF m = current.margins(QPageLayout::Millimeter);
    auto spin = [&](const QString& name, double value) {
        auto* s = new QDoubleSpinBox(&dialog);
        s->setObjectName(name);
        s->setRange(0, 50);
        s->setSuffix(u" mm"_s);
        s->setValue(value);
        return s;
    };
    auto* left = spin(u"edtSolBosluk"_s, m.left());
    auto* top = spin(u"edtUstBosluk"_s, m.top());
    auto* right = spin(u"edtSagBosluk"_s, m.right());
    auto* bottom = spin(u"edtAltBosluk"_s, m.bottom());
    auto* form = new QFormLayout(&dialog);
    form->addRow(u"Sayfa Yönü :"_s, orientation);
    form->addRow(u"Sol :"_s, left);
    form->addRow(u"Üst :"_s, top);
    form->addRow(u"Sağ :"_s, right);
    form->addRow(u"Alt :"_s, bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Tamam"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Vazgeç"_s);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The paper size is carried over, as the dialog does not offer it. The margins were read in
    // millimetres above and must be given back in the same unit.
    applyPageLayout(QPageLayout(current.pageSize(),
        orientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(left->value(), top->value(), right->value(), bottom->value()), QPageLayout::Millimeter));
}

// Returns the editor already open, if there is one, or nullptr when the user declines or something
// is missing. A new editor is returned while still open, since open() does not wait for it to
// close.
TemplateEditor* PreviewDialog::design()
{
    if (m_editor)
        return m_editor;
    if (!m_report.isLoaded()) {
        showError(u"Rapor şablonu yüklenmedi"_s);
        return nullptr;
    }
    if (m_confirm && !m_confirm(designWarning(m_report.fileName())))
        return nullptr;
    // Checked before the editor opens, so that the user does not edit a template that has nowhere
    // to be saved.
    if (designPath().isEmpty()) {
        showError(u"Tasarım klasörü belirlenmedi"_s);
        return nullptr;
    }
    QFile f(m_report.fileName());
    if (!f.open(QIODevice::ReadOnly)) {
        showError(u"Rapor şablonu açılamadı: %1"_s.arg(m_report.fileName()));
        return nullptr;
    }
    const QString text = QString::fromUtf8(f.readAll());
    m_editor = new TemplateEditor(
        m_report.fileName(), text, [this](const QString& t, QString* e) { return saveDesign(t, e); }, this);
    // The editor is deleted when closed, so m_editor must be null by then, or the test at the top
    // would return a dead object.
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->open();
    return m_editor;
}

// Called by the editor to save. The order matters: the text is parsed first, so a malformed
// template never replaces the file on disk, and the report switches to the copy only after it is
// fully written.
bool PreviewDialog::saveDesign(const QString& text, QString* error)
{
    const QString path = designPath();
    if (!parseTemplate(text.toUtf8(), QFileInfo(path).fileName(), error))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the previous copy intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        *error = u"Şablon kaydedilemedi: %1 (%2)"_s.arg(path, f.errorString());
        return false;
    }
    if (!m_report.replaceTemplate(path, error))
        return false;
    // The result is not passed on: the template is saved by now, and refresh() shows any
    // preparation error itself.
    refresh();
    return true;
}

} // namespace report
