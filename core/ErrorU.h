#pragma once
// The connection-error window: "HATA : ", the database's message and the failing SQL text, with
// "KAPAT" (back to the caller, which gets its failure result) and "PROGRAMI KAPAT" (ends the
// program at once). Under a test script the text is recorded as an error dialog instead.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TfrmError : public QDialog {
    Q_OBJECT
public:
    explicit TfrmError(QWidget* parent = nullptr);

    // Fills mmHata with the lines and shows the window modally.
    static void fnk_HataGoster(const QStringList& lines);

    QPlainTextEdit* mmHata;

private slots:
    void BTNKapatClick();
    void BTNKaydetClick();
};
