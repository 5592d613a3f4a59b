// The monthly account report's window on a small company: the pivot as the grid shows it (no
// footer sums across currencies), a year without movements, the year box, what starts a search, the layout file, the
// registry entry, and printing.
// With ZELVO_EKRAN_GORUNTUSU set to a folder, the window is saved there as PNG; with
// CARI_AYLIK_PDF set to a path prefix, the printed report is saved as PDF.
#include "cari/CariAylikRapor1U.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "support/OnizlemeYakala.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Drives the monthly report window against a fresh sample company with two accounts. Tests add
// movements with h(), then list a year with listele(), which shows the form and runs the search
// without waiting for its timer, and read the grid as shown text through satir(). Printing ends in
// the captured preview, which leaves its text, PDF and count in the base class and the report's
// year in islemYili. Dialogs are answered by cevap, so an unexpected message can be checked for at
// the end. The amount format is a global setting, changed for the test and put back afterwards.
class CariAylikRaporPencereTest : public KasaDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        ornekSirketAc();
        // The expected texts depend on this format: 1234567.8 shows as 1.234.567,80. It is set
        // before the window is created.
        m_format = Ayarlar().EdtSayiFormatTutar;
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        onizlemeYakala([this](report::Report& r) { islemYili = r.variable(u"IslemYili"_s); });
        form = std::make_unique<TfrmCariAylikRapor1>();
        // The accounts differ in city, which the city search needs, and only this one has an
        // account code.
        oz = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Öz Gıda Ltd."_s }, { u"CHKODUTXT"_s, u"120.01"_s }, { u"SEHIR1"_s, u"İzmir"_s } });
        ak = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ak Yapı"_s }, { u"SEHIR1"_s, u"Bursa"_s } });
    }
    void TearDown() override
    {
        // The window goes first, while the company its datasets read from is still open.
        form.reset();
        Ayarlar().EdtSayiFormatTutar = m_format;
        KasaDbTest::TearDown();
    }

    // One movement at 10:00 on the given day. The operation code follows the side, 0 when borc is
    // above zero and otherwise 1, so a call should fill one side only.
    static void h(int cari, QDate tarih, double borc, double alacak, const QString& pb = u"TRY"_s)
    {
        hareketEkle({ { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(tarih, QTime(10, 0)) }, { u"BORC"_s, borc },
            { u"ALACAK"_s, alacak }, { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, pb },
            { u"HAREKETTURKODU"_s, 0 } });
    }

    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("grdCariRapor"); }
    QComboBox* yilKutusu() const { return c<QComboBox>("lbox_YilSec"); }

    // Shows the form and lists the year at once.
    void listele(int yil)
    {
        // Showing comes before choosing the year, because each show sets the box back to the
        // current year.
        form->fnk_ShowForm();
        yilKutusu()->setCurrentIndex(yilKutusu()->findData(yil));
        // Runs the search directly instead of waiting 500 ms. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(form->tmrAramaTimer());
    }
    // The shown texts of a row, "caption=text" for the given fields.
    QStringList satir(int i, const QStringList& alanlar) const
    {
        // Gives texts such as "MART BORÇ=100,00", so a caption on the wrong column fails as well
        // as a wrong amount.
        QStringList out;
        for (const QString& f : alanlar)
            out << grid()->columnCaption(f) + u'=' + grid()->displayText(i, f);
        return out;
    }

    std::unique_ptr<TfrmCariAylikRapor1> form;
    Dialogs::ScriptedAnswers cevap;
    int oz = 0, ak = 0;
    QString islemYili;

private:
    QString m_format;
};

TEST_F(CariAylikRaporPencereTest, PivotShowsMonthsTotalsAndRemainderPerCurrency)
{
    // Four movements make three rows: the two TRY movements of oz fall into one row under March
    // and May, its USD movement gets its own, and ak has one. Rows come by title, then currency.
    h(oz, QDate(2024, 3, 10), 100, 0);
    h(oz, QDate(2024, 5, 2), 0, 40);
    h(oz, QDate(2024, 5, 9), 0, 2500.5, u"USD"_s);
    h(ak, QDate(2024, 11, 30), 1234567.8, 0);
    listele(2024);

    ASSERT_EQ(grid()->model()->rowCount(), 3);
    const QStringList alanlar { u"hsb_Yil"_s, u"JNCr_Unvan"_s, u"PARABIRIMID"_s, u"hsb_Mart_Borc"_s,
        u"hsb_Mayis_Alacak"_s, u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s, u"hsb_KalanBakiye"_s };
    EXPECT_EQ(satir(0, alanlar),
        (QStringList { u"YIL=2024"_s, u"CARİ ÜNVAN=Ak Yapı"_s, u"PARA BİRİMİ=TRY"_s, u"MART BORÇ=0,00"_s,
            u"MAYIS ALACAK=0,00"_s, u"TOP. BORÇ=1.234.567,80"_s, u"TOP. ALACAK=0,00"_s,
            u"KALAN BAKİYE=1.234.567,80"_s }));
    // The remainder is debit less credit, 100 - 40 = 60; the USD row below has credit alone and so
    // turns negative.
    EXPECT_EQ(satir(1, alanlar),
        (QStringList { u"YIL=2024"_s, u"CARİ ÜNVAN=Öz Gıda Ltd."_s, u"PARA BİRİMİ=TRY"_s, u"MART BORÇ=100,00"_s,
            u"MAYIS ALACAK=40,00"_s, u"TOP. BORÇ=100,00"_s, u"TOP. ALACAK=40,00"_s, u"KALAN BAKİYE=60,00"_s }));
    // Another currency is a row of its own, never converted.
    EXPECT_EQ(satir(2, { u"PARABIRIMID"_s, u"hsb_Mayis_Alacak"_s, u"hsb_KalanBakiye"_s }),
        (QStringList { u"PARA BİRİMİ=USD"_s, u"MAYIS ALACAK=2.500,50"_s, u"KALAN BAKİYE=-2.500,50"_s }));
    EXPECT_FALSE(grid()->footerVisible());

    // The account's card beside the sums; the group and the ids hidden.
    EXPECT_EQ(
        satir(1, { u"JNCr_ChKoduTXT"_s, u"JNCr_Sehir1"_s }), (QStringList { u"CARİ KODU=120.01"_s, u"ŞEHİR=İzmir"_s }));
    for (const QString& f : { u"JNCr_Grup_id1"_s, u"JNCr_CariID"_s, u"CARIID"_s })
        EXPECT_FALSE(grid()->columnVisible(f)) << f.toStdString();
    // The totals and the remainder stand before the months, so they are in view without scrolling
    // through the monthly pairs.
    EXPECT_EQ(grid()->columnFields().mid(0, 8),
        (QStringList { u"hsb_Yil"_s, u"JNCr_Unvan"_s, u"PARABIRIMID"_s, u"hsb_ToplamBorc"_s, u"hsb_ToplamAlacak"_s,
            u"hsb_KalanBakiye"_s, u"hsb_Ocak_Borc"_s, u"hsb_Ocak_Alacak"_s }));
    EXPECT_EQ(grid()->columnCaption(u"hsb_Subat_Borc"_s), u"ŞUBAT BORC"_s);

    goruntu(*form, u"cari-aylik-rapor.png"_s);

    // The currency box narrows to one currency.
    auto* pb = c<QComboBox>("lbox_parabirimlist");
    // The box may not offer USD in this company; without the entry findData would give -1 and no
    // currency would be chosen.
    if (pb->findData(u"USD"_s) < 0)
        pb->addItem(u"USD"_s, u"USD"_s);
    pb->setCurrentIndex(pb->findData(u"USD"_s));
    ASSERT_TRUE(form->tmrAramaTimer());
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(grid()->displayText(0, u"hsb_ToplamAlacak"_s), u"2.500,50"_s);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

TEST_F(CariAylikRaporPencereTest, YearWithoutMovementsListsNothing)
{
    h(oz, QDate(2024, 3, 10), 100, 0);
    // The account has a movement, but in 2024, so the empty list comes from the year and not from
    // an empty table.
    listele(2019);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    // An empty list still opens the preview, with the year in its heading and no account.
    form->fnk_Yazdir();
    ASSERT_EQ(onizlemeSayisi, 1);
    EXPECT_TRUE(metin.contains(u"İşlem Yılı: 2019"_s)) << metin.toStdString();
    EXPECT_FALSE(metin.contains(u"Öz Gıda"_s));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

TEST_F(CariAylikRaporPencereTest, YearBoxFromNextYearTo2017OnceEachAndResetOnShow)
{
    // The expected years are worked out from today, so the test holds in later years: in 2026 the
    // box runs from 2027 down to 2017, 11 entries.
    const int buYil = QDate::currentDate().year();
    form->fnk_ShowForm();
    QList<int> yillar;
    for (int i = 0; i < yilKutusu()->count(); ++i) {
        // The text must equal the stored number, since listele() finds years by the number while
        // the user sees the text.
        EXPECT_EQ(yilKutusu()->itemText(i), QString::number(yilKutusu()->itemData(i).toInt()));
        yillar << yilKutusu()->itemData(i).toInt();
    }
    QList<int> beklenen;
    for (int y = buYil + 1; y >= 2017; --y)
        beklenen << y;
    EXPECT_EQ(yillar, beklenen);
    EXPECT_EQ(yilKutusu()->currentData().toInt(), buYil);

    // Another show chooses the current year and all currencies again; the text and group stay.
    yilKutusu()->setCurrentIndex(yilKutusu()->findData(2019));
    c<QLineEdit>("EdtAraBul")->setText(u"Öz"_s);
    form->fnk_ShowForm();
    // The same count after a second show means the box was refilled and not added to.
    EXPECT_EQ(yilKutusu()->count(), beklenen.size());
    EXPECT_EQ(yilKutusu()->currentData().toInt(), buYil);
    // "-" is the value that stands for all currencies.
    EXPECT_EQ(form->aramaSecenekleri().paraBirimi, u"-"_s);
    EXPECT_EQ(form->aramaSecenekleri().aramaMetni, u"Öz"_s);
}

TEST_F(CariAylikRaporPencereTest, TriggersStartTheTimerAndSearchUsesTheControls)
{
    form->fnk_ShowForm();
    EXPECT_TRUE(form->tmrArama->isActive()); // the show
    EXPECT_EQ(form->tmrArama->interval(), 500);
    EXPECT_TRUE(form->tmrArama->isSingleShot());
    // The group box gets its signal by hand: activated reports a choice by the user, and
    // setCurrentIndex does not emit it.
    const std::pair<const char*, std::function<void()>> tetikler[] = {
        { "ARAMA YAP", [&] { c<QToolButton>("btnAramaYap")->click(); } },
        { "yazı", [&] { QTest::keyClicks(c<QLineEdit>("EdtAraBul"), u"k"_s); } },
        { "grup", [&] { emit c<QComboBox>("cbAra_GrupList")->activated(0); } },
    };
    for (const auto& [ad, tetik] : tetikler) {
        // Running the search stops the timer left over from the show or the previous trigger, so
        // an active timer afterwards is the work of this trigger.
        form->tmrAramaTimer();
        EXPECT_FALSE(form->tmrArama->isActive()) << ad;
        tetik();
        EXPECT_TRUE(form->tmrArama->isActive()) << ad;
    }

    // "Cari Adı Ara" alone at first; the ticked criteria all must match.
    h(oz, QDate(2024, 1, 5), 10, 0);
    h(ak, QDate(2024, 1, 5), 20, 0);
    // The movements are in 2024, while the show had chosen the current year.
    yilKutusu()->setCurrentIndex(yilKutusu()->findData(2024));
    // Both titles hold an "a" ("Gıda", "Yapı"), so the title search alone keeps both rows.
    c<QLineEdit>("EdtAraBul")->setText(u"a"_s);
    form->tmrAramaTimer();
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    c<QCheckBox>("cbSehirAra")->setChecked(true);
    // "Yap" is in the title Ak Yapı but not in its city Bursa. One row here would mean that a
    // single matching criterion was enough.
    c<QLineEdit>("EdtAraBul")->setText(u"Yap"_s);
    form->tmrAramaTimer();
    EXPECT_EQ(grid()->model()->rowCount(), 0); // no city holds "Yap"
    c<QLineEdit>("EdtAraBul")->setText(u"a"_s);
    form->tmrAramaTimer();
    ASSERT_EQ(grid()->model()->rowCount(), 1); // "Bursa", not "İzmir"
    EXPECT_EQ(grid()->displayText(0, u"JNCr_Unvan"_s), u"Ak Yapı"_s);
}

TEST_F(CariAylikRaporPencereTest, LayoutKeptInItsFileOnClose)
{
    form->fnk_ShowForm();
    // An odd width that a default is unlikely to have, so finding it in the second window means it
    // was read from the file.
    grid()->setColumnWidth(u"JNCr_Unvan"_s, 321);
    form->close();
    EXPECT_TRUE(QFile::exists(QDir(AktifDizin.dir_iniFile).filePath(u"cari-aylik-rapor1.ini"_s)));
    // A separate window object, so the width cannot simply have stayed in the first one.
    TfrmCariAylikRapor1 ikinci;
    ikinci.fnk_ShowForm();
    EXPECT_EQ(ikinci.findChild<ui::DataGrid*>(u"grdCariRapor"_s)->columnWidth(u"JNCr_Unvan"_s), 321);
    EXPECT_EQ(ikinci.findChild<ui::DataGrid*>(u"grdCariRapor"_s)->editMode(), ui::GridEditMode::ReadOnly);
}

TEST_F(CariAylikRaporPencereTest, RegistryOpensTheOneInstance)
{
    // A local registry, so the shared one keeps the entries it had.
    TEkranKaydi k;
    fnk_CariAylikRaporKaydet(k);
    ASSERT_TRUE(k.frmCariAylikRapor1.hazir());
    // Compares addresses: the registry must hand out the same window as frmCariAylikRapor1(), not
    // a second one.
    EXPECT_EQ(k.frmCariAylikRapor1.form(), &frmCariAylikRapor1());
    EXPECT_EQ(frmCariAylikRapor1().windowTitle(), u"Cari Aylık Borç/Alacak  Raporu"_s);
}

TEST_F(CariAylikRaporPencereTest, BothPrintItemsPrintTheGridsRowsForTheYear)
{
    h(oz, QDate(2024, 3, 10), 100, 0);
    h(oz, QDate(2024, 5, 2), 0, 40);
    h(ak, QDate(2024, 7, 1), 75.25, 0);
    h(ak, QDate(2024, 7, 1), 0, 10, u"EUR"_s);
    listele(2024);
    const QList<QAction*> ogeler = form->popYazdir->actions();
    ASSERT_EQ(ogeler.size(), 2);
    EXPECT_EQ(ogeler[0]->text(), u"1. Cari Aylık Raporu"_s);
    EXPECT_EQ(ogeler[1]->text(), u"2. Cari Aylık Raporu"_s);
    for (QAction* oge : ogeler) {
        SCOPED_TRACE(oge->text().toStdString());
        // Cleared so that the second item cannot pass on the text printed by the first.
        metin.clear();
        oge->trigger();
        // The report variable holds a quoted text with a blank after the year, and both belong to
        // the expected value.
        EXPECT_EQ(islemYili, u"'2024 '"_s);
        // Besides titles and amounts, with 60,00 being the remainder 100 - 40, the print must
        // carry a total for each currency and the company's name.
        for (const QString& beklenen : { u"CARİ AYLIK BORÇ/ALACAK RAPORU"_s, u"İşlem Yılı: 2024"_s, u"Öz Gıda Ltd."_s,
                 u"Ak Yapı"_s, u"100,00"_s, u"40,00"_s, u"60,00"_s, u"75,25"_s, u"TRY Toplamı"_s, u"EUR Toplamı"_s,
                 u"Örnek Gıda Ticaret Ltd. Şti."_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
    }
    ASSERT_EQ(onizlemeSayisi, 2);
    // Both items have been printed by now, so the saved PDF is that of the second.
    if (qEnvironmentVariableIsSet("CARI_AYLIK_PDF")) {
        QFile f(qEnvironmentVariable("CARI_AYLIK_PDF") + u"cari-aylik-rapor1.pdf"_s);
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
    }

    // The grid's own filter reaches the print and comes off again.
    grid()->setFindText(u"Öz Gıda"_s);
    form->fnk_Yazdir();
    EXPECT_TRUE(metin.contains(u"Öz Gıda Ltd."_s));
    EXPECT_FALSE(metin.contains(u"Ak Yapı"_s));
    grid()->setFindText(QString());
    // The rows are oz in TRY and ak in TRY and EUR. They return without a new search once the find
    // text is cleared.
    EXPECT_EQ(form->AdoCariRapor.recordCount(), 3);
}

} // namespace
