#pragma once
// The connection-error window: "HATA : ", the database's message and the failing SQL text, with
// "KAPAT" (back to the caller, which gets its failure result) and "PROGRAMI KAPAT" (ends the
// program at once). Under a test script the text is recorded as an error dialog instead.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
namespace db {
class DbError;
}

class TfrmError : public QDialog {
    Q_OBJECT
public:
    explicit TfrmError(QWidget* parent = nullptr);

    // Fills mmHata with the lines and shows the window modally, once the thread's last
    // transaction has ended (at once outside one).
    static void fnk_HataGoster(const QStringList& lines);
    // A database error: "HATA : ", its message and then `sonra` (the statement) in the window; a
    // write refused because the data file is read-only is no connection fault and shows its
    // message alone, without the statement.
    static void fnk_HataGoster(const db::DbError& e, const QStringList& sonra);

    QPlainTextEdit* mmHata;

private slots:
    void BTNKapatClick();
    void BTNKaydetClick();
};
