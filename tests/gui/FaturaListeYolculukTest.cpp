// The invoice list on the display, opened from the menu (401) into the main window's page: typing into the search box narrows the list after the search
// timer; deleting a row answered "Evet" marks the invoice deleted and the list reads it no more.
#include "belge/fatura/FaturaListeU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

using gui::c;

// Runs the invoice list from typed search to confirmed delete on three seeded invoices. The test
// waits on numaralar, which reads the list's dataset directly, because the list is refilled some
// time after the input. The list screen is reached through an accessor and stays usable after the
// main window is destroyed, so TearDown has to empty its search, timer and dataset.
class FaturaListeYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_FaturaListeKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmFaturaListe& l = frmFaturaListe();
        c<QLineEdit>(l, "EdtAraBul")->clear(); // the next journey starts with an empty search
        // Stopped after the box is cleared, since a change of text can start the search timer, and
        // before the dataset is closed, so that no late search opens it again.
        l.tmrArama->stop();
        l.adoFaturaList.close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    static int fatura(const QString& no)
    {
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
                { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) }, { u"UNVAN"_s, u"Firma "_s + no } });
    }

    // Sorted, so the expectations don't depend on the list's own order. A closed dataset gives an
    // empty list, which lets the waits poll while it is loading.
    QStringList numaralar() const
    {
        QStringList out;
        const db::Dataset& d = frmFaturaListe().adoFaturaList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        out.sort();
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(FaturaListeYolculuk, TypingNarrowsTheListAndADeleteAnsweredEvetReadsItAgain)
{
    const int silinecek = fatura(u"FT-2026-120"_s);
    fatura(u"FT-2026-121"_s);
    fatura(u"FT-2026-300"_s);
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 3; }, 3000));

    // The text matches inside the number: FT-2026-120 and FT-2026-121 contain "-12", FT-2026-300
    // does not.
    gui::kutuyaYaz(c<QLineEdit>(liste, "EdtAraBul"), u"-12"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 2; }, 3000)) << numaralar().join(u", "_s).toStdString();
    EXPECT_EQ(numaralar(), (QStringList { u"FT-2026-120"_s, u"FT-2026-121"_s }));

    liste.adoFaturaList.locate(u"FATURAID"_s, silinecek);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(liste, "btnKayitSil"));
    ASSERT_GE(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"SATIŞ FATURASI SİLMEK istediğinize emin misiniz?"_s);
    // The search text still applies after the delete, so one row is left and FT-2026-300 stays
    // out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 1; }, 3000));
    EXPECT_EQ(numaralar(), QStringList { u"FT-2026-121"_s });
    // The row is still in the table; only its SILINDI flag has changed.
    auto st = conn().query(
        u"SELECT SILINDI FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s, { silinecek });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
}

} // namespace
