// Printing the account list: each of the five templates renders the listed accounts and the
// all-accounts totals; the date window's variables are set only while it is ticked.
#include "cari/CariListeleU.h"
#include "cari/CariTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>

namespace {

// Prints the account list through fnk_Yazdir and checks the captured preview, its text and the
// report's variables, instead of looking at a window. SetUp opens the sample company, installs the
// capture, adds two accounts and runs the search once; the tests then print without searching
// again. The accounts differ in side and currency, one in debit in TRY and one in credit in USD,
// so both amounts can be told apart in the text.
class CariListeYazdirTest : public CariDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ornekSirketAc();
        onizlemeYakala([this](report::Report& r) {
            // Copies the values while the report is at hand; the tests read them after fnk_Yazdir
            // has returned.
            degiskenler = { r.variable(u"TarihFiltreOK"_s), r.variable(u"TarihBasla"_s), r.variable(u"TarihBitis"_s) };
        });
        liste = std::make_unique<TfrmCariListele>();

        auto kart = [](const QString& unvan, const QString& kod, const QString& sehir) {
            conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
                    + u"ChKart (UNVAN, CHKODUTXT, SEHIR1, TEL1, VERGIDAIRESI, VERGINO, CARIHESAPTURID) "
                      "VALUES (?, ?, ?, '0232 444 55 66', 'Bornova', '9876543210', 0)"_s,
                { unvan, kod, sehir });
            // Read straight after the insert, since a further insert on this connection would
            // replace it.
            return int(conn().lastInsertId());
        };
        const int a = kart(u"Akdeniz Tekstil A.Ş."_s, u"120.01"_s, u"İzmir"_s);
        const int b = kart(u"Boğaziçi Lojistik"_s, u"120.02"_s, u"İstanbul"_s);
        hareketEkle({ { u"CARIID"_s, a }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"BORC"_s, 1250.50 } });
        hareketEkle({ { u"CARIID"_s, b }, { u"PARABIRIMID"_s, u"USD"_s }, { u"ALACAK"_s, 300 } });
        liste->fnk_AramaYap();
    }
    void TearDown() override
    {
        liste.reset();
        // The company is held by the shared data module, not by the form, so resetting the form
        // does not close it.
        frmData().AktifSirket.close();
        CariDbTest::TearDown();
    }

    std::unique_ptr<TfrmCariListele> liste;
    // Filter flag, start and end of the date window, in this order, as of the latest preview.
    QStringList degiskenler;
};

TEST_F(CariListeYazdirTest, EveryTemplateShowsTheAccountsAndTotals)
{
    for (const auto& [baslik, sablon] : TfrmCariListele::yazdirSablonlari()) {
        // Names the template in a failure message, as all of them run through the same checks.
        SCOPED_TRACE(sablon.toStdString());
        Dialogs::ScriptedAnswers cevap;
        // Comparing with the count before the call makes sure that the text belongs to this
        // template and not to the one before it.
        const int once = onizlemeSayisi;
        liste->fnk_Yazdir(sablon);
        ASSERT_EQ(onizlemeSayisi, once + 1) << cevap.texts().join(u"\n"_s).toStdString();
        for (const QString& beklenen : { u"Akdeniz Tekstil A.Ş."_s, u"Boğaziçi Lojistik"_s, u"1.250,50"_s, u"300,00"_s,
                 u"Örnek Gıda Ticaret Ltd. Şti."_s, u"TÜM CARİLER TOPLAMI"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_FALSE(metin.contains(u"Tarih Aralığı"_s));
        // The date box is not ticked, so all three variables are empty.
        EXPECT_EQ(degiskenler, QStringList(3, QString()));
        // Optional output for looking at the pages. The variable's value is put directly before
        // the file name, so a directory needs its closing slash. The name is cut at the last
        // backslash: cari\chlist-carilistesi1.fr3 becomes chlist-carilistesi1.pdf.
        if (qEnvironmentVariableIsSet("CARI_LISTE_PDF")) {
            QFile f(
                qEnvironmentVariable("CARI_LISTE_PDF") + QFileInfo(sablon.section(u'\\', -1)).baseName() + u".pdf"_s);
            f.open(QIODevice::WriteOnly);
            f.write(pdf);
        }
    }
}

TEST_F(CariListeYazdirTest, DateWindowSetsTheVariables)
{
    liste->findChild<QCheckBox*>(u"CBFiltreKayitTarih"_s)->setChecked(true);
    liste->findChild<ui::DateEdit*>(u"edtBaslaTarih"_s)->setDate({ 2024, 3, 1 });
    liste->findChild<ui::DateEdit*>(u"edtBitisTarih"_s)->setDate({ 2024, 3, 31 });
    liste->fnk_Yazdir(u"cari\\chlist-carilistesi1.fr3"_s);
    // The values carry their own single quotes, and the dates end with a space before the closing
    // one; the comparison is exact about both.
    EXPECT_EQ(degiskenler, (QStringList { u"'OK'"_s, u"'01.03.2024 '"_s, u"'31.03.2024 '"_s }));
    EXPECT_TRUE(metin.contains(u"01.03.2024"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"31.03.2024"_s));
}

TEST_F(CariListeYazdirTest, PrintShowsTheGridsRowsOnly)
{
    // Filters the rows already loaded, with no new search, and the printout has to follow it.
    liste->findChild<ui::DataGrid*>(u"grdCariList"_s)->setFindText(u"Boğaziçi"_s);
    liste->fnk_Yazdir(u"cari\\chlist-carilistesi2.fr3"_s);
    EXPECT_TRUE(metin.contains(u"Boğaziçi Lojistik"_s));
    EXPECT_FALSE(metin.contains(u"Akdeniz Tekstil"_s));
}

} // namespace
