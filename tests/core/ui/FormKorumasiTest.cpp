// Esc over a form: the question only for real changes, and what each answer does to the form and
// its record.
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Form {
    QDialog dialog;
    db::MemDataset kayit;
    bool kayitBasarili = true;
    int kaydetme = 0;
    TFormKorumasi* koruma;

    Form()
    {
        kayit.addField(u"AD"_s, db::FieldType::String, 50);
        kayit.addField(u"TUTAR"_s, db::FieldType::Float);
        kayit.createDataSet();
        kayit.append();
        kayit.fieldByName(u"AD"_s)->setValue(u"Demir Ticaret"_s);
        kayit.post();
        koruma = new TFormKorumasi(&dialog, { &kayit }, [this] {
            ++kaydetme;
            return kayitBasarili && fnk_KutularGecerli(&dialog) && kayit.post();
        });
        koruma->baslat();
    }
    // Esc as the keyboard gives it; true when the form closed.
    bool esc()
    {
        QSignalSpy kapandi(&dialog, &QDialog::rejected);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return kapandi.count() == 1;
    }
};

TEST(FormKorumasi, EscWithoutChangesClosesWithoutAQuestion)
{
    Form f;
    Dialogs::ScriptedAnswers cevap;
    EXPECT_TRUE(f.esc());
    // Edited back to what it held: no change either.
    f.kayit.edit();
    f.kayit.fieldByName(u"AD"_s)->setValue(u"Demir"_s);
    f.kayit.fieldByName(u"AD"_s)->setValue(u"Demir Ticaret"_s);
    EXPECT_FALSE(f.koruma->degisti());
    EXPECT_TRUE(f.esc());
    EXPECT_TRUE(cevap.texts().isEmpty());
    EXPECT_EQ(f.kaydetme, 0);
}

TEST(FormKorumasi, EachAnswerToEscOverChanges)
{
    const struct {
        const char* ad;
        int cevap;
        bool kayitBasarili;
        bool kapanir;
        const char16_t* sonra; // the record's AD afterwards: kept typed, stored or dropped
        db::RowSet::State durum;
    } durumlar[] = {
        { "Evet saves and closes", Dialogs::mrYes, true, true, u"Demir Çelik", db::RowSet::State::Browse },
        { "Evet with a refused save stays", Dialogs::mrYes, false, false, u"Demir Çelik", db::RowSet::State::Edit },
        { "Hayır drops and closes", Dialogs::mrNo, true, true, u"Demir Ticaret", db::RowSet::State::Browse },
        { "İptal stays", Dialogs::mrCancel, true, false, u"Demir Çelik", db::RowSet::State::Edit },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Form f;
        f.kayitBasarili = d.kayitBasarili;
        f.kayit.edit();
        f.kayit.fieldByName(u"AD"_s)->setValue(u"Demir Çelik"_s);
        Dialogs::ScriptedAnswers cevap { d.cevap };
        EXPECT_EQ(f.esc(), d.kapanir);
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"Değişiklikler kaydedilsin mi?"_s);
        EXPECT_EQ(cevap.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s, u"İptal"_s }));
        EXPECT_EQ(f.kayit.state(), d.durum);
        EXPECT_EQ(f.kayit.fieldByName(u"AD"_s)->asString(), QString::fromUtf16(d.sonra));
    }
}

TEST(FormKorumasi, ANewRecordCountsOnlyWhatWasTypedAfterTheStart)
{
    Form f;
    f.kayit.append();
    f.kayit.fieldByName(u"AD"_s)->setValue(u"YENİ HESAP"_s);
    f.koruma->baslat();
    EXPECT_FALSE(f.koruma->degisti());
    f.kayit.fieldByName(u"TUTAR"_s)->setValue(12.5);
    EXPECT_TRUE(f.koruma->degisti());
}

// A text its box refused reaches no record, so the records alone look unchanged: Esc must still
// ask rather than lose the typing, and Evet keeps the form open while the box is refused.
TEST(FormKorumasi, ARefusedTextAloneStillAsksOnEsc)
{
    const struct {
        const char* ad;
        int cevap;
        bool kapanir;
    } durumlar[] = {
        { "Evet cannot save a refused box: stays", Dialogs::mrYes, false },
        { "Hayır drops and closes", Dialogs::mrNo, true },
        { "İptal stays", Dialogs::mrCancel, false },
    };
    for (const bool tarih : { true, false })
        for (const auto& d : durumlar) {
            SCOPED_TRACE(std::string(d.ad) + (tarih ? " (date box)" : " (amount box)"));
            Form f;
            QLineEdit* kutu = tarih ? static_cast<QLineEdit*>(new ui::DateEdit(&f.dialog))
                                    : static_cast<QLineEdit*>(new ui::NumberEdit(&f.dialog));
            if (tarih)
                static_cast<ui::DateEdit*>(kutu)->setRefusalShown(false);
            QTest::keyClicks(kutu, tarih ? u"31.02.2026"_s : u"12345678901234567890"_s);
            QFocusEvent ayrildi(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(kutu, &ayrildi);
            EXPECT_TRUE(f.koruma->degisti());
            Dialogs::ScriptedAnswers cevap { d.cevap };
            EXPECT_EQ(f.esc(), d.kapanir);
            ASSERT_FALSE(cevap.shown().empty());
            EXPECT_EQ(cevap.shown()[0].text, u"Değişiklikler kaydedilsin mi?"_s);
            // Evet: the save names the refused box instead of closing.
            EXPECT_EQ(cevap.shown().size(), d.cevap == Dialogs::mrYes ? 2u : 1u);
        }
}

} // namespace
