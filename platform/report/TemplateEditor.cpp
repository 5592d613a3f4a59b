/*
 * Shows a template's text in a modal-style editor dialog and hands it back through a save function
 * given by the caller. The constructor builds the widgets and connects the buttons: one runs
 * save(), the other rejects the dialog without calling the save function. save() passes the
 * current text on and closes the dialog only when the function returns true; otherwise the error
 * label appears and the edited text stays as it is.
 */
#include "platform/report/TemplateEditor.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report {

TemplateEditor::TemplateEditor(const QString& fileName, const QString& text, SaveFunction saveFn, QWidget* parent)
    : QDialog(parent)
    , m_save(std::move(saveFn))
{
    setObjectName(u"frmSablonDuzenle"_s);
    setWindowTitle(u"Yazdırma Formu Tasarımı - %1"_s.arg(QFileInfo(fileName).fileName()));
    resize(900, 700);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(u"edtSablon"_s);
    QFont mono(u"Liberation Mono"_s);
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(10);
    m_edit->setFont(mono);
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setPlainText(text);
    m_error = new QLabel(this);
    m_error->setObjectName(u"lblHata"_s);
    m_error->setStyleSheet(u"color: #b00000;"_s);
    m_error->setWordWrap(true);
    m_error->hide();
    auto* ok = new QPushButton(u"Kaydet"_s, this);
    ok->setObjectName(u"btnKaydet"_s);
    auto* cancel = new QPushButton(u"Vazgeç"_s, this);
    cancel->setObjectName(u"btnVazgec"_s);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
    layout->addLayout(buttons);
}

QString TemplateEditor::text() const
{
    return m_edit->toPlainText();
}
void TemplateEditor::setText(const QString& text)
{
    m_edit->setPlainText(text);
}
QString TemplateEditor::errorText() const
{
    // Tests isHidden() and not isVisible(), since a child of a dialog that has not been shown is
    // never visible, even after show() was called on it.
    return m_error->isHidden() ? QString() : m_error->text();
}

bool TemplateEditor::save()
{
    QString error;
    if (!m_save(text(), &error)) {
        m_error->setText(error);
        m_error->show();
        return false;
    }
    // Clears an error left by an earlier refused attempt, so errorText() is empty after a
    // successful save.
    m_error->hide();
    accept();
    return true;
}

} // namespace report
