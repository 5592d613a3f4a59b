/*
 * Pins what the dialog functions return when nobody is there to click. While a ScriptedAnswers
 * object is alive, message boxes take their replies from its answer queue, and input boxes and
 * file choosers from its text queue, both in the order pushed. Each dialog shown also leaves a
 * Shown record, which the tests read back through shown() and texts(). Without such an object the
 * calls must still return at once, with mrYes or a cancel.
 */
#include "core/ui/Dialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kEvetHayir = {u"Evet"_s, u"Hayır"_s};

} // namespace

TEST(Dialogs, ScriptedAnswersInOrderAndRecorded)
{
    // The constructor's answer is queued ahead of anything pushed later, so the first box gets
    // mrNo (7) and the second mrCancel (2).
    Dialogs::ScriptedAnswers script{Dialogs::mrNo};
    script.push(Dialogs::mrCancel);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Silinsin mi?"_s, DlgType::Confirmation, kEvetHayir), 7);
    // Messages and errors are recorded but use up no answer: mrCancel is still queued for the box
    // after them.
    Dialogs::message(u"Kaydedildi."_s);
    Dialogs::error(u"Hata oluştu."_s);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Çıkılsın mı?"_s, DlgType::Warning,
                                       {u"Evet"_s, u"Hayır"_s, u"İptal"_s}),
              2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.unscripted(), 0);
    EXPECT_EQ(script.texts(),
              QStringList({u"Silinsin mi?"_s, u"Kaydedildi."_s, u"Hata oluştu."_s, u"Çıkılsın mı?"_s}));
    // ASSERT rather than EXPECT, because indexing a shorter list below would be out of range.
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].buttons, kEvetHayir);
    EXPECT_EQ(script.shown()[1].kind, Dialogs::Shown::Kind::Message);
    EXPECT_EQ(script.shown()[2].kind, Dialogs::Shown::Kind::Error);
    EXPECT_EQ(script.shown()[3].dlgType, DlgType::Warning);
}

TEST(Dialogs, EmptyScriptAnswersTheDefaultAndRecordsIt)
{
    Dialogs::ScriptedAnswers script;
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Devam?"_s, DlgType::Confirmation, kEvetHayir), Dialogs::mrYes);
    // The default applies from the next call on; a reply that falls back to it counts as
    // unscripted whatever its value.
    script.setDefaultAnswer(Dialogs::mrNo);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Devam?"_s, DlgType::Confirmation, kEvetHayir), Dialogs::mrNo);
    EXPECT_EQ(script.unscripted(), 2);
    EXPECT_FALSE(script.shown()[0].scripted);
}

TEST(Dialogs, ScriptsNest)
{
    Dialogs::ScriptedAnswers outer{Dialogs::mrNo};
    {
        // The inner script takes over until its scope ends. The outer one keeps its mrNo unused
        // and records nothing of the inner dialog.
        Dialogs::ScriptedAnswers inner{Dialogs::mrCancel};
        EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"iç"_s, DlgType::Confirmation, kEvetHayir), 2);
    }
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"dış"_s, DlgType::Confirmation, kEvetHayir), 7);
    EXPECT_EQ(outer.texts(), QStringList({u"dış"_s}));
}

TEST(Dialogs, WithoutScriptNeverBlocksOffscreen)
{
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"?"_s, DlgType::Confirmation, kEvetHayir), Dialogs::mrYes);
    Dialogs::message(u"bilgi"_s);
}

TEST(Dialogs, ConfirmationGoesOnUnlessHayir)
{
    EXPECT_TRUE(onayVerildi(Dialogs::mrYes));
    // Cancel counts as consent here, so a caller offering a Cancel button has to test for mrCancel
    // itself.
    EXPECT_TRUE(onayVerildi(Dialogs::mrCancel));
    EXPECT_FALSE(onayVerildi(Dialogs::mrNo));
}

TEST(Dialogs, InputBoxTakesScriptedTextsAndCancels)
{
    Dialogs::ScriptedAnswers script;
    script.pushText(u"Toptancılar"_s);
    script.pushTextCancel();
    // An empty text is an OK with nothing typed, unlike pushTextCancel(), which makes the box
    // return its default and sets ok to false.
    script.pushText(QString());
    bool ok = false;
    EXPECT_EQ(Dialogs::inputBox(u"Grup Ekle"_s, u"Grup Adı Girin"_s, {}, &ok), u"Toptancılar"_s);
    EXPECT_TRUE(ok);
    // A cancel gives the default back, as the platform's input box did.
    EXPECT_EQ(Dialogs::inputBox(u"Grup Ekle"_s, u"Grup Adı Girin"_s, u"öneri"_s, &ok), u"öneri"_s);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Dialogs::inputBox(u"Grup Ekle"_s, u"Grup Adı Girin"_s, u"öneri"_s, &ok), QString()); // an empty OK
    EXPECT_TRUE(ok);
    EXPECT_EQ(Dialogs::inputBox(u"t"_s, u"kuyruk boş"_s, u"d"_s, &ok), u"d"_s); // nothing queued: cancelled
    EXPECT_FALSE(ok);

    ASSERT_EQ(script.shown().size(), 4u);
    const Dialogs::Shown& first = script.shown()[0];
    EXPECT_EQ(first.kind, Dialogs::Shown::Kind::Input);
    EXPECT_EQ(first.title, u"Grup Ekle"_s);
    EXPECT_EQ(first.text, u"Grup Adı Girin"_s);
    EXPECT_EQ(first.reply, u"Toptancılar"_s);
    EXPECT_EQ(first.answer, Dialogs::mrOk);
    EXPECT_EQ(script.shown()[1].answer, Dialogs::mrCancel);
    // Only the fourth call counts, as it found the queue empty; the cancel that was pushed is a
    // scripted reply.
    EXPECT_EQ(script.unscripted(), 1);
    EXPECT_EQ(script.pendingTexts(), 0);
}

TEST(Dialogs, FileChoosersShareTheTextQueue)
{
    // This answer waits in its own queue, so the file chooser called first takes the path and
    // leaves mrNo for the message box.
    Dialogs::ScriptedAnswers script{Dialogs::mrNo};
    script.pushText(u"/tmp/stok.xlsx"_s);
    script.pushText(QString());
    EXPECT_EQ(Dialogs::openFileName(u"Dosya Seç"_s, u"/tmp"_s, u"Excel (*.xlsx *.xls)"_s), u"/tmp/stok.xlsx"_s);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Devam?"_s, DlgType::Confirmation, kEvetHayir), Dialogs::mrNo);
    EXPECT_EQ(Dialogs::saveFileName(u"Kaydet"_s, {}, {}), QString());
    // Returns the same empty name as the call before, but from an exhausted queue; only the
    // scripted flag tells the two apart.
    EXPECT_EQ(Dialogs::saveFileName(u"Kaydet"_s, {}, {}), QString());

    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::OpenFile);
    EXPECT_EQ(script.shown()[0].answer, Dialogs::mrOk);
    EXPECT_EQ(script.shown()[2].kind, Dialogs::Shown::Kind::SaveFile);
    EXPECT_EQ(script.shown()[2].answer, Dialogs::mrCancel); // an empty name is a cancel
    EXPECT_TRUE(script.shown()[2].scripted);
    EXPECT_FALSE(script.shown()[3].scripted);
    EXPECT_EQ(script.texts(), QStringList({u"Dosya Seç"_s, u"Devam?"_s, u"Kaydet"_s, u"Kaydet"_s}));
}

TEST(Dialogs, InputAndFileChoosersWithoutScriptCancelOffscreen)
{
    // Starts as true so that the false below proves inputBox wrote to it.
    bool ok = true;
    EXPECT_EQ(Dialogs::inputBox(u"t"_s, u"p"_s, u"varsayılan"_s, &ok), u"varsayılan"_s);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Dialogs::openFileName(u"c"_s, {}, {}), QString());
    EXPECT_EQ(Dialogs::saveFileName(u"c"_s, {}, {}), QString());
}
