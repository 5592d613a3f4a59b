#pragma once
// The text editor window of the preview's design button: the template's text in a monospace
// editor, saved through the caller's function. A text that the function refuses (it no longer
// reads as a template) shows its error and keeps the window open.
#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace report {

class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    using SaveFunction = std::function<bool(const QString& text, QString* error)>;
    TemplateEditor(const QString& fileName, const QString& text, SaveFunction save, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QString errorText() const;
    // Saves and closes; false (window stays) when the text was refused.
    bool save();

private:
    QPlainTextEdit* m_edit;
    QLabel* m_error;
    SaveFunction m_save;
};

} // namespace report
