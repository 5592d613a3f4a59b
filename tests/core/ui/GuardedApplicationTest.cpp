// The program-wide guard: an exception thrown by a slot or a timer is shown and the event loop
// goes on (the test binary runs under the same application class as the program); Qt's own
// buttons and file dialog speak Turkish.
#include "core/ui/Dialogs.h"
#include "core/ui/GuardedApplication.h"
#include "core/data/ConnStrings.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(GuardedApplication, ExceptionsFromSlotsAndTimersAreShownAndTheLoopGoesOn)
{
    ASSERT_TRUE(qobject_cast<GuardedApplication*>(QCoreApplication::instance()));
    Dialogs::ScriptedAnswers script;
    QObject receiver;
    QEventLoop loop;
    bool after = false;

    QMetaObject::invokeMethod(&receiver, [] { throw std::runtime_error("yuva hatası"); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &receiver, [] { throw db::DbError(u"tablo bulunamadı"_s); });
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, &receiver, [&] {
        if (++ticks == 1)
            throw 42; // not even a std::exception
    });
    timer.start(1);
    QTimer::singleShot(30, &receiver, [&] {
        after = true;
        loop.quit();
    });
    loop.exec();

    EXPECT_TRUE(after);
    EXPECT_GE(ticks, 2); // the timer that threw keeps running
    const QStringList texts = script.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"yuva hatası"_s));
    EXPECT_TRUE(texts.contains(u"tablo bulunamadı"_s));
    EXPECT_TRUE(texts.contains(u"Beklenmeyen bir hata oluştu."_s));
}

TEST(GuardedApplication, HooksGiveDatasetFiltersTheProgramDialect)
{
    db::Dataset::setSqlTranslator(nullptr);
    installPlatformHooks();
    QTemporaryDir dir;
    const QString cs = fnk_JetDosyaBaglantiMetni(dir.filePath(u"t.mdb"_s), {});
    db::Connection::createDatabaseFile(cs);
    auto c = db::Connection::open(cs);
    c->exec(u"CREATE TABLE T (ID INTEGER, AKTIF BIT)"_s);
    c->exec(u"INSERT INTO T VALUES (1, 1), (2, 0)"_s);
    Dialogs::ScriptedAnswers script;
    db::Dataset ds;
    ds.setConnection(c.get());
    ds.setSql(u"SELECT * FROM T"_s);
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
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QLabel* lookIn = dialog.findChild<QLabel*>(u"lookInLabel"_s);
    const QLabel* fileName = dialog.findChild<QLabel*>(u"fileNameLabel"_s);
    ASSERT_TRUE(lookIn && fileName);
    EXPECT_EQ(lookIn->text(), u"Arama konumu:"_s);
    EXPECT_EQ(fileName->text(), u"Dosya a&dı:"_s);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), u"Aç"_s);
}
