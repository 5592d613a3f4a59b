/*
 * Shows database errors in a reusable modal window, or through Dialogs where such a window cannot
 * or should not open. The DbError overload sorts out errors already told in words and turns the
 * rest into lines for the list overload, which chooses between window and dialog.
 */
#include "core/ErrorU.h"

#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

TfrmError::TfrmError(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frmError"_s);
    setWindowTitle(u"Hata Mesajı"_s);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(u"BAĞLANTI HATASI"_s, this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    heading->setFont(f);
    layout->addWidget(heading);
    mmHata = new QPlainTextEdit(this);
    mmHata->setObjectName(u"mmHata"_s);
    mmHata->setReadOnly(true);
    layout->addWidget(mmHata, 1);
    auto* buttons = new QHBoxLayout;
    auto* kapat = new QPushButton(u"KAPAT"_s, this);
    kapat->setObjectName(u"BTNKapat"_s);
    auto* programiKapat = new QPushButton(u"PROGRAMI KAPAT"_s, this);
    programiKapat->setObjectName(u"BTNKaydet"_s);
    buttons->addStretch();
    buttons->addWidget(kapat);
    buttons->addWidget(programiKapat);
    layout->addLayout(buttons);
    connect(kapat, &QPushButton::clicked, this, &TfrmError::BTNKapatClick);
    connect(programiKapat, &QPushButton::clicked, this, &TfrmError::BTNKaydetClick);
    resize(640, 360);
}

void TfrmError::BTNKapatClick() { accept(); }

// Ends the process without destructors, atexit handlers or stream flushing, so nothing after the
// click can touch the failed connection again.
void TfrmError::BTNKaydetClick() { std::_Exit(0); }

void TfrmError::fnk_HataGoster(const db::DbError& e, const QStringList& sonra)
{
    if (e.toldInWords()) {
        Dialogs::error(e.message());
        return;
    }
    fnk_HataGoster(QStringList { u"HATA : "_s, e.message() } + sonra);
}

void TfrmError::fnk_HataGoster(const QStringList& lines)
{
    // A widget needs a QApplication, so a program with only a core application takes this way too,
    // as do scripted and offscreen runs, where nobody could close the window.
    if (Dialogs::isScripted() || !qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == u"offscreen"_s) {
        Dialogs::error(lines.join(u'\n'));
        return;
    }
    // Shown once no transaction holds the write lock, as every box is: a failed statement inside
    // one is rolled back first, so no other window or workstation waits while the window is open.
    db::Connection::afterTransactions([lines] {
        // The lines were captured by copy because this may run after the caller has returned. One
        // window without a parent serves every error, hence the clear before filling.
        static TfrmError* window = nullptr;
        if (!window)
            window = new TfrmError;
        window->mmHata->clear();
        for (const QString& l : lines)
            window->mmHata->appendPlainText(l);
        window->exec();
    });
}
