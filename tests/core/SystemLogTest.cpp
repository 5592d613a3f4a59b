// Writing events to the system log and listing them.
#include "core/ProgramState.h"
#include "core/SystemLogU.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "support/ProgramFolderSupport.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(SystemLog, SeverityWords)
{
    // Levels 0 and 1 give DÜŞÜK, 2 and 3 NORMAL, 4 and 5 KRİTİK. The caller's own word counts only
    // outside that range: level 3 with x still gives NORMAL, while 7 and -1 return the word they
    // were given.
    const struct { int level; const char16_t* own; const char16_t* word; } cases[] = {
        {0, u"", u"DÜŞÜK"}, {1, u"", u"DÜŞÜK"}, {2, u"", u"NORMAL"}, {3, u"x", u"NORMAL"},
        {4, u"", u"KRİTİK"}, {5, u"", u"KRİTİK"}, {7, u"ÖZEL", u"ÖZEL"}, {-1, u"EKSİ", u"EKSİ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmSystemLOG::fnk_SeviyeKodu(c.level, QString::fromUtf16(c.own)), QString::fromUtf16(c.word))
            << c.level;
}

TEST(SystemLog, LoginEventWithQuotesIsStoredAndListedNewestFirst)
{
    ProgramFolder folder(false);
    tfSystemLog e;
    e.lg_seviyeid = 5;
    e.lg_modulkodu = u"LOGIN"_s;
    e.lg_tabloadi = u"USERLOGIN"_s;
    // The apostrophe in Ayşe'nin would end an SQL string literal if the text were pasted in
    // unescaped. The text has to come back whole below.
    e.lg_aciklama = u"tovre Kullanıcı girişi yapıldı| Şirket :Ayşe'nin Mağazası| Dönem :2026"_s;
    TfrmSystemLOG::fnk_addEvent(e);
    // The pause gives the second event a later clock time, so that newest first is a definite
    // order.
    QThread::msleep(20);
    tfSystemLog second;
    second.lg_seviyeid = 7;
    second.lg_seviyekodu = u"ÖZEL"_s;
    second.lg_modulkodu = u"CARI"_s;
    second.lg_tabloadi = u"CARIHAREKET"_s;
    second.lg_recid = 42;
    TfrmSystemLOG::fnk_addEvent(second);

    TfrmSystemLOG window;
    window.btnAramaYapClick();
    db::Dataset& list = window.adoLog;
    // The assertion guards the field reads below, which need two rows.
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.fieldByName(u"RECID"_s)->asInteger(), 42); 
    EXPECT_EQ(list.fieldByName(u"SEVIYEKODU"_s)->asString(), u"ÖZEL"_s);
    list.next();
    EXPECT_EQ(list.fieldByName(u"SEVIYEKODU"_s)->asString(), u"KRİTİK"_s);
    EXPECT_EQ(list.fieldByName(u"ACIKLAMA"_s)->asString(), e.lg_aciklama);
    EXPECT_EQ(list.fieldByName(u"MODULKODU"_s)->asString(), u"LOGIN"_s);
    EXPECT_EQ(list.fieldByName(u"USERID"_s)->asInteger(), 0);
    EXPECT_EQ(list.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate::currentDate());
    // TARIH holds the day alone, at midnight, and the clock time is read from SAAT. That one is
    // compared with a tolerance of five seconds, because some time passes between the write and
    // this check.
    EXPECT_EQ(list.fieldByName(u"TARIH"_s)->asDateTime().time(), QTime(0, 0));
    EXPECT_LE(qAbs(list.fieldByName(u"SAAT"_s)->asDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(SystemLog, ListShowsTurkishDatesAndTimes)
{
    ProgramFolder folder(false);
    tfSystemLog e;
    e.lg_seviyeid = 2;
    TfrmSystemLOG::fnk_addEvent(e);
    TfrmSystemLOG window;
    window.btnAramaYapClick();
    const db::DatasetModel& model = *window.model();
    ASSERT_EQ(model.rowCount(), 1);
    // The expected texts are built from the stored value and not from the current clock, so a
    // minute or a day that turns over after the write cannot fail the test.
    const QDateTime saat = window.adoLog.fieldByName(u"SAAT"_s)->asDateTime();
    EXPECT_EQ(model.index(0, model.columnOfField(u"TARIH"_s)).data().toString(),
              saat.date().toString(u"dd.MM.yyyy"_s));
    EXPECT_EQ(model.index(0, model.columnOfField(u"SAAT"_s)).data().toString(), saat.time().toString(u"HH:mm"_s));
}

TEST(SystemLog, AFailingListQueryIsShownNotThrown)
{
    ProgramFolder folder(false);
    // Without its table the list query must fail. The drop comes before the window is created and
    // searched.
    db::Connection::open(TfrmData::fnk_connStrSystemDb())->exec(u"DROP TABLE system_log"_s);
    // Has to exist before the click, since the message shown by the window is read from its
    // texts() afterwards.
    Dialogs::ScriptedAnswers script;
    TfrmSystemLOG window;
    // The click handler has to catch the database error itself and turn it into one dialog that
    // names the table, leaving the list empty.
    EXPECT_NO_THROW(window.btnAramaYapClick());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(u"system_log"_s)) << script.texts()[0].toStdString();
    EXPECT_EQ(window.model()->rowCount(), 0);
}
