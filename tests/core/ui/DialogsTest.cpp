#include "core/ui/Dialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kEvetHayir = {u"Evet"_s, u"Hayır"_s};

} // namespace

TEST(Dialogs, ScriptedAnswersInOrderAndRecorded)
{
    Dialogs::ScriptedAnswers script{Dialogs::mrNo};
    script.push(Dialogs::mrCancel);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Silinsin mi?"_s, DlgType::Confirmation, kEvetHayir), 7);
    Dialogs::message(u"Kaydedildi."_s);
    Dialogs::error(u"Hata oluştu."_s);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Çıkılsın mı?"_s, DlgType::Warning,
                                       {u"Evet"_s, u"Hayır"_s, u"İptal"_s}),
              2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.unscripted(), 0);
    EXPECT_EQ(script.texts(),
              QStringList({u"Silinsin mi?"_s, u"Kaydedildi."_s, u"Hata oluştu."_s, u"Çıkılsın mı?"_s}));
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
    script.setDefaultAnswer(Dialogs::mrNo);
    EXPECT_EQ(Dialogs::fnk_MesajKutusu(u"Devam?"_s, DlgType::Confirmation, kEvetHayir), Dialogs::mrNo);
    EXPECT_EQ(script.unscripted(), 2);
    EXPECT_FALSE(script.shown()[0].scripted);
}

TEST(Dialogs, ScriptsNest)
{
    Dialogs::ScriptedAnswers outer{Dialogs::mrNo};
    {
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
    EXPECT_TRUE(onayVerildi(Dialogs::mrCancel));
    EXPECT_FALSE(onayVerildi(Dialogs::mrNo));
}
