// The monthly cheque and note reports on the display, opened from the menu into the main window's
// pages: the cheque report (555) shows each account's month and year sums of its cheques alone,
// "TÜMÜ" brings the endorsed one in; the note report (505) shows the notes alone.
#include "ceksenet/CekSenetAylikRapor1U.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QRadioButton>

namespace {

using gui::c;

// Seeds cheques and notes, opens each report by its menu code and compares what the grid displays
// with whole expected rows. The helper satirlar folds a row into one string, so a wrong sum,
// month, side or payment state fails the same comparison. The screen registry and the amount
// format outlive a test, so SetUp keeps copies of both and TearDown puts them back once the window
// is gone.
class CekSenetAylikYolculuk : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        m_kayit = EkranKaydi();
        m_format = Ayarlar().EdtSayiFormatTutar;
        // The expected texts and the "0,00" that satirlar skips both depend on two decimals and
        // grouped thousands, so the format is fixed here, after the old one has been kept.
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        fnk_CekSenetAylikRaporKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The forms outlive the test: the search timer must be stopped and the dataset closed
        // before the database fixture is torn down, or a late search could still run.
        for (TfrmCekSenetAylikRapor1* f : { &frmCekAylikRapor1(), &frmSenetAylikRapor1() }) {
            f->tmrArama->stop();
            f->AdoCariRapor.close();
        }
        ana.reset();
        EkranKaydi() = m_kayit;
        Ayarlar().EdtSayiFormatTutar = m_format;
        CekSenetDbTest::TearDown();
    }

    // "account state year-debit/year-credit [month cells with a value]" per shown row.
    static QStringList satirlar(const TfrmCekSenetAylikRapor1& f)
    {
        static const char16_t* const aylar[] = { u"Ocak", u"Subat", u"Mart", u"Nisan", u"Mayis", u"Haziran",
            u"Temmuz", u"Agustos", u"Eylul", u"Ekim", u"Kasim", u"Aralik" };
        const ui::DataGrid* g = f.grid();
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QString s = g->displayText(r, u"JNCr_Unvan"_s) + u' ' + g->displayText(r, u"ÖDEME DURUMU"_s) + u' '
                + g->displayText(r, u"hsb_ToplamBorc"_s) + u'/' + g->displayText(r, u"hsb_ToplamAlacak"_s);
            for (const char16_t* ay : aylar)
                for (const QString& yan : { u"_Borc"_s, u"_Alacak"_s }) {
                    const QString alan = u"hsb_"_s + QString::fromUtf16(ay) + yan;
                    // A month's side is listed only when its cell holds something other than zero,
                    // so an amount that lands in the wrong month adds a piece the expected string
                    // lacks.
                    if (const QString t = g->displayText(r, alan); !t.isEmpty() && t != u"0,00"_s)
                        s += u' ' + QString::fromUtf16(ay) + yan + u'=' + t;
                }
            out << s;
        }
        // Sorting makes the comparison independent of the grid's own row order.
        out.sort();
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    QString m_format;
};

TEST_F(CekSenetAylikYolculuk, TheChequeReportSumsItsMonthsAndTheNoteReportItsOwnKind)
{
    const int yil = QDate::currentDate().year();
    const int oz = cariEkle(u"Öz Gıda"_s);
    const int ak = cariEkle(u"Ak Yapı"_s);
    // The third argument picks the side: 1 is summed under Alacak, 0 under Borc. The two March
    // cheques give 2500 + 1500.25 = 4000.25 in one cell.
    kagitEkle(oz, kCek, 1, 2500, QDate(yil, 3, 9));
    kagitEkle(oz, kCek, 1, 1500.25, QDate(yil, 3, 28));
    kagitEkle(ak, kCek, 0, 700, QDate(yil, 5, 2));
    kagitEkle(ak, kCek, 1, 300, QDate(yil, 5, 4), { { u"ODEMEKODU"_s, 10 } }); // endorsed
    kagitEkle(oz, kCek, 1, 80, QDate(yil - 1, 3, 9)); // another year
    kagitEkle(oz, kSenet, 1, 999, QDate(yil, 3, 9));
    Dialogs::ScriptedAnswers cevap;

    fnkMenuSEC(555);
    TfrmCekSenetAylikRapor1& cek = frmCekAylikRapor1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cek.isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"Aylık Çek Raporu"_s);
    const QStringList odenmemis { u"Ak Yapı ÖDENMEDİ 700,00/0,00 Mayis_Borc=700,00"_s,
        u"Öz Gıda ÖDENMEDİ 0,00/4.000,25 Mart_Alacak=4.000,25"_s };
    // The rows may come after the form is visible, hence the polling. Two rows remain because the
    // endorsed 300, last year's 80 and the note of 999 are left out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return satirlar(cek).size() == 2; }, 3000)) << satirlar(cek).join(u"\n"_s).toStdString();
    EXPECT_EQ(satirlar(cek), odenmemis);

    gui::isaretle(c<QRadioButton>(cek, "rbOdemeTumu"));
    ASSERT_TRUE(c<QRadioButton>(cek, "rbOdemeTumu")->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return satirlar(cek).size() == 3; }, 3000)) << satirlar(cek).join(u"\n"_s).toStdString();
    // The endorsed 300 gets a row of its own beside the account's unpaid 700, as rows are split by
    // payment state; "CİRO" sorts before "ÖDENMEDİ".
    EXPECT_EQ(satirlar(cek), QStringList({ u"Ak Yapı CİRO 0,00/300,00 Mayis_Alacak=300,00"_s, odenmemis.at(0),
                                 odenmemis.at(1) }));

    fnkMenuSEC(505);
    TfrmCekSenetAylikRapor1& senet = frmSenetAylikRapor1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return senet.isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"Aylık Senet Raporu"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return satirlar(senet).size() == 1; }, 3000));
    EXPECT_EQ(satirlar(senet), QStringList { u"Öz Gıda ÖDENMEDİ 0,00/999,00 Mart_Alacak=999,00"_s });
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

} // namespace
