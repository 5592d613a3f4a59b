// Printing a cash account's movements: every template of the cash and bank menus renders the
// account, its rows and the running balance per currency; the variables carry the payment-date
// range, and the currency variable is the company's even without a range; the bank items
// without a template say so.
// With KASA_HAREKET_PDF set to a path prefix, each report is saved there as PDF.
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaHareketU.h"
#include "cari/kasa/KasaKurallari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/OnizlemeYakala.h"

#include <QFileInfo>
#include <QGroupBox>

namespace {

// Reports are printed from the real window, but each preview is caught: onizlemeYakala's callback
// notes four report variables in degiskenler, and the tests read the rendered text from metin, the
// file from pdf and the number of previews from onizlemeSayisi. hesap() plants an account with
// three movements, ac() opens its kind, and fnk_Yazdir prints one template. Message texts are
// collected in cevap, so a report that didn't appear can be explained.
class KasaHareketYazdirTest : public CariDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // Not "TRY": a fixed code in the variables shows up.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
        ornekSirketAc();
        // The callback runs for each report and appends, so a test that prints twice has to clear
        // the list in between.
        onizlemeYakala([this](report::Report& r) {
            for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s, u"ParaBirimID"_s })
                degiskenler << v + u"="_s + r.variable(v);
        });
        form = std::make_unique<TfrmKasaHareket>();
    }
    void TearDown() override
    {
        // The window goes before the company dataset is closed, which its reports may still refer
        // to.
        form.reset();
        frmData().AktifSirket.close();
        CariDbTest::TearDown();
    }

    // The three rows are chosen for the running balance: in TRY 1250.5 and then 1250.5 - 300 =
    // 950.5, in USD 80 on its own. The payment code is set to the account's kind.
    int hesap(const QString& ad, int tur)
    {
        const int id = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"BANKAADI"_s, u"Akbank"_s },
                { u"IBANNO"_s, u"TR12 0004 6000 0000 0000 0000 01"_s }, { u"ESKIKASABANKA"_s, false },
                { u"SILINDI"_s, false } });
        const auto satir = [&](double giren, double cikan, const QString& pb, int gun, const QString& aciklama) {
            hareketEkle({ { u"KASABANKAID"_s, id }, { u"ALACAK"_s, giren }, { u"BORC"_s, cikan },
                { u"PARABIRIMID"_s, pb }, { u"ODEMEKODU"_s, tur }, { u"ACIKLAMA"_s, aciklama },
                { u"UNVAN"_s, u"Akdeniz Tekstil A.Ş."_s }, { u"EVRAKNO"_s, u"EV-"_s + QString::number(gun) },
                { u"TARIH"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) },
                { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) } });
        };
        satir(1250.5, 0, u"TRY"_s, 1, u"Nakit Tahsilat"_s);
        satir(0, 300, u"TRY"_s, 2, u"Kira Ödemesi"_s);
        satir(80, 0, u"USD"_s, 3, u"Döviz Tahsilat"_s);
        return id;
    }
    void ac(int tur)
    {
        form->fnk_FormShow1(0, tur, faitDefault);
        form->tmrAramaTimer();
        form->tmrBakiyeTimer();
    }

    std::unique_ptr<TfrmKasaHareket> form;
    Dialogs::ScriptedAnswers cevap;
    QStringList degiskenler;
};

TEST_F(KasaHareketYazdirTest, EveryTemplateShowsTheAccountRowsAndRunningBalance)
{
    hesap(u"Merkez Kasa"_s, kbtKasa);
    hesap(u"Akbank Konak"_s, kbtBanka);
    for (const int tur : { int(kbtKasa), int(kbtBanka) }) {
        ac(tur);
        for (const TKasaHareketRaporu& r : fnk_KasaHareketRaporlari(tur)) {
            // Items without a template have nothing to render; the last test covers them.
            if (r.sablon.isEmpty())
                continue;
            SCOPED_TRACE(r.sablon.toStdString());
            const int once = onizlemeSayisi;
            form->fnk_Yazdir(r.sablon);
            // Exactly one preview for each print. On failure the collected messages say why, and
            // the ASSERT keeps the old text from being read as the new report.
            ASSERT_EQ(onizlemeSayisi, once + 1) << cevap.texts().join(u"\n"_s).toStdString();
            // 950,50 and 80,00 appear together only if the balance is kept apart for each
            // currency; a single total would run on to 1.030,50.
            for (const QString& beklenen : { tur == kbtKasa ? u"Merkez Kasa"_s : u"Akbank Konak"_s, u"Nakit Tahsilat"_s,
                     u"Döviz Tahsilat"_s, u"1.250,50"_s, u"950,50"_s, u"80,00"_s, u"Örnek Gıda Ticaret Ltd. Şti."_s })
                EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
            // The bank number is stored for both kinds, so its absence from the cash reports is
            // the template's doing.
            EXPECT_EQ(metin.contains(u"TR12 0004"_s), tur == kbtBanka);
            if (qEnvironmentVariableIsSet("KASA_HAREKET_PDF")) {
                // The template's folder and extension are cut off:
                // "kasabanka\kasahar-hareket1.fr3" is saved as the prefix followed by
                // "kasahar-hareket1.pdf".
                QFile f(qEnvironmentVariable("KASA_HAREKET_PDF") + QFileInfo(r.sablon.section(u'\\', -1)).baseName()
                    + u".pdf"_s);
                f.open(QIODevice::WriteOnly);
                f.write(pdf);
            }
        }
    }
}

TEST_F(KasaHareketYazdirTest, VariablesCarryTheRangeAndTheCompanyCurrency)
{
    hesap(u"Merkez Kasa"_s, kbtKasa);
    ac(kbtKasa);
    form->fnk_Yazdir(u"kasabanka\\kasahar-hareket1.fr3"_s);
    // Values arrive with quotes around them, so an unset one is a pair of quotes and not an empty
    // text. The currency is filled even here.
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK=''"_s, u"TarihBasla=''"_s, u"TarihBitis=''"_s, u"ParaBirimID='EUR'"_s }));

    degiskenler.clear();
    form->findChild<QGroupBox*>(u"grpOdemeTarih"_s)->setChecked(true);
    form->findChild<ui::DateEdit*>(u"EDTOdemeBaslaTarih"_s)->setDate({ 2024, 3, 2 });
    form->findChild<ui::DateEdit*>(u"EdtOdemeBitisTarih"_s)->setDate({ 2024, 3, 31 });
    // The controls alone don't change the rows; the list has to be read again before the report
    // can follow the range.
    form->fnk_HareketListele();
    form->fnk_Yazdir(u"kasabanka\\kasahar-hareket2.fr3"_s);
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='02.03.2024'"_s, u"TarihBitis='31.03.2024'"_s,
            u"ParaBirimID='EUR'"_s }));
    EXPECT_TRUE(metin.contains(u"02.03.2024"_s)) << metin.toStdString();
    // This row is paid on the 1st, one day before the range begins.
    EXPECT_FALSE(metin.contains(u"Nakit Tahsilat"_s));

    // The grid's own filter reaches the report and comes off again.
    form->findChild<ui::DataGrid*>(u"DBGCxCariHareket"_s)->setFindText(u"Döviz"_s);
    // No reload is needed for the find text. The range still holds the rows of the 2nd and the
    // 3rd, and the find text leaves the latter.
    form->fnk_Yazdir(u"kasabanka\\kasahar-hareket-yatay1.fr3"_s);
    EXPECT_TRUE(metin.contains(u"Döviz Tahsilat"_s));
    EXPECT_FALSE(metin.contains(u"Kira Ödemesi"_s));
}

TEST_F(KasaHareketYazdirTest, BankItemsWithoutTemplateSaySo)
{
    hesap(u"Akbank Konak"_s, kbtBanka);
    ac(kbtPos);
    int bos = 0;
    for (const TKasaHareketRaporu& r : fnk_KasaHareketRaporlari(kbtPos))
        if (r.sablon.isEmpty()) {
            // An empty template name leads to the message instead of a preview.
            form->fnk_Yazdir(r.sablon);
            ++bos;
        }
    // Without this count the loop could pass by finding no such item.
    EXPECT_EQ(bos, 3);
    // One message for each of the three items, with the same text.
    EXPECT_EQ(cevap.texts(), QStringList(3, fnk_RaporYokMesaji()));
    EXPECT_EQ(onizlemeSayisi, 0);
}

} // namespace
