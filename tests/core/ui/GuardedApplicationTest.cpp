// The program-wide guard: an exception thrown by a slot or a timer is shown and the event loop
// goes on (the test binary runs under the same application class as the program); Qt's own
// buttons and file dialog speak Turkish.
#include "core/ui/Dialogs.h"
#include "core/ui/GuardedApplication.h"
#include "core/data/ConnStrings.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/ui/FileDialog.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Runs against the test binary's live application object and checks what it and its set-up
// functions provide: exceptions turned into messages, dataset filters translated for the database,
// and Qt's own widgets in Turkish. The SQL translator, the translations and the default locale
// belong to the whole process, so a test that changes one has to put it back or install it again
// for those that follow.
TEST(GuardedApplication, ExceptionsFromSlotsAndTimersAreShownAndTheLoopGoesOn)
{
    ASSERT_TRUE(qobject_cast<GuardedApplication*>(QCoreApplication::instance()));
    Dialogs::ScriptedAnswers script;
    QObject receiver;
    QEventLoop loop;
    bool after = false;

    // Queued, so the slot runs from the event loop; a direct call would throw straight into the
    // test.
    QMetaObject::invokeMethod(&receiver, [] { throw std::runtime_error("yuva hatası"); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &receiver, [] { throw db::DbError(u"tablo bulunamadı"_s); });
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &receiver, [&] {
        // Only the first tick throws, so exactly three messages are due: one from the slot, one
        // from the single shot and one from here.
        if (++ticks == 1)
            throw 42; // not even a std::exception
    });
    timer.start(1);
    // 30 ms leaves the 1 ms timer room for further ticks, and after becomes true only if the loop
    // outlived the throws.
    QTimer::singleShot(30, &receiver, [&] {
        after = true;
        loop.quit();
    });
    loop.exec();

    EXPECT_TRUE(after);
    EXPECT_GE(ticks, 2); // the timer that threw keeps running
    const QStringList texts = script.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'|').toStdString();
    // Looked up by content, as the order in which the queued call and the timers fire is not
    // fixed.
    EXPECT_TRUE(texts.contains(u"yuva hatası"_s));
    EXPECT_TRUE(texts.contains(u"tablo bulunamadı"_s));
    EXPECT_TRUE(texts.contains(u"Beklenmeyen bir hata oluştu."_s));
}

TEST(GuardedApplication, HooksGiveDatasetFiltersTheProgramDialect)
{
    // Clearing the translator first makes the result depend on installPlatformHooks() and not on
    // an earlier installation.
    db::Dataset::setSqlTranslator(nullptr);
    installPlatformHooks();
    QTemporaryDir dir;
    const QString cs = fnk_JetDosyaBaglantiMetni(dir.filePath(u"t.mdb"_s), {});
    db::Connection::createDatabaseFile(cs);
    auto c = db::Connection::open(cs);
    c->exec(u"CREATE TABLE T (ID INTEGER, AKTIF BIT)"_s);
    c->exec(u"INSERT INTO T VALUES (1, 1), (2, 0)"_s);
    // Catches any message raised while opening, so that its text can be added to the failure
    // below.
    Dialogs::ScriptedAnswers script;
    db::Dataset ds;
    ds.setConnection(c.get());
    ds.setSql(u"SELECT * FROM T"_s);
    // The #True literal has to be translated before the database can compare it with the BIT
    // column; of the two rows, only ID 1 then matches.
    ds.setFilterText(u"AKTIF = #True"_s);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1) << script.texts().join(u'\n').toStdString();
}

TEST(GuardedApplication, QtsOwnDialogsSpeakTurkish)
{
    EXPECT_TRUE(installQtTranslations()); // already in place: nothing loads twice
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), u"Kaydet"_s);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u"İptal"_s);

    QFileDialog dialog;
    // The labels looked up below are child widgets of Qt's own dialog; a native one would not have
    // them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QLabel* lookIn = dialog.findChild<QLabel*>(u"lookInLabel"_s);
    const QLabel* fileName = dialog.findChild<QLabel*>(u"fileNameLabel"_s);
    ASSERT_TRUE(lookIn && fileName);
    EXPECT_EQ(lookIn->text(), u"Arama konumu:"_s);
    // The ampersand marks the shortcut letter and is part of the translated text.
    EXPECT_EQ(fileName->text(), u"Dosya a&dı:"_s);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), u"Aç"_s);
}

// The file list under the usual "C" system locale: Qt's words for a folder, and dates and sizes in
// the program's Turkish form, the date column wide enough for its dates and caption.
TEST(GuardedApplication, TheFileListShowsTurkishWordsDatesAndSizes)
{
    ASSERT_TRUE(installQtTranslations());
    // A default-constructed QLocale copies the current default, which the last line of the test
    // puts back.
    const QLocale onceki;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Faturalar"_s));
    QFile rapor(dir.filePath(u"rapor.pdf"_s));
    ASSERT_TRUE(rapor.open(QIODevice::WriteOnly));
    // 1536 bytes are 1.5 × 1024, which should read "1,50 KiB" with the Turkish decimal comma.
    rapor.write(QByteArray(1536, 'x'));
    // Buffered bytes written later would change the modification time again, so they go out before
    // the time is set, while the file is still open as setFileTime requires.
    ASSERT_TRUE(rapor.flush());
    ASSERT_TRUE(rapor.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
    rapor.close();

    QFileDialog dialog(nullptr, u"Aç"_s, dir.path());
    ui::turkishFileList(dialog);
    dialog.show();
    auto* list = dialog.findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* m = list->model();
    // The file model reads the folder in the background, so the rows appear only after the event
    // loop has run for a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount(list->rootIndex()) == 2; }, 3000));
    QMap<QString, QStringList> satirlar;
    for (int r = 0; r < 2; ++r) {
        QStringList hucreler;
        // Column 0 is the name and serves as the key, so the stored lists are shifted by one:
        // index 0 is the size, 1 the type and 2 the date.
        for (int c = 1; c < 4; ++c)
            hucreler << m->index(r, c, list->rootIndex()).data().toString();
        satirlar[m->index(r, 0, list->rootIndex()).data().toString()] = hucreler;
    }
    EXPECT_EQ(satirlar.value(u"Faturalar"_s).value(1), u"Klasör"_s);
    EXPECT_EQ(satirlar.value(u"rapor.pdf"_s).value(0), u"1,50 KiB"_s);
    EXPECT_EQ(satirlar.value(u"rapor.pdf"_s).value(2), u"05.03.2026 14:30"_s);
    const QString baslik = m->headerData(3, Qt::Horizontal).toString();
    EXPECT_EQ(baslik, u"Değiştirilme Tarihi"_s);
    // The column must hold the wider of its caption and a full date with time, each measured in
    // the font it is drawn with.
    const int gerek = qMax(list->header()->fontMetrics().horizontalAdvance(baslik),
        list->fontMetrics().horizontalAdvance(u"28.12.2000 23:58"_s));
    EXPECT_GE(list->header()->sectionSize(3), gerek);
    QLocale::setDefault(onceki);
}
