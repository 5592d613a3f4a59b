// The invoice accounting report on the display, opened from the menu (406): it lists invoices and retail sales at once, a click
// on the operation radio narrows it, "  DÜZELT  " answered "Evet" opens a retail sale in its own screen
// (never in the invoice form) and "Hayır" opens nothing, and a delete answered "Evet" reads the
// list again without the invoice.
#include "belge/fatura/FaturaMuhasebeRaporU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

using gui::c;

// Works the accounting report on three headers that differ in type and operation code. The screens
// a row would open are replaced by hooks that note which one was called and with which id, so the
// test checks the routing without opening them. Each step sets the current row with locate, clicks
// a button and compares the dialogs shown, the notes or the listed numbers. TearDown resets the
// report because it outlives the main window.
class FaturaMuhasebeRaporYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kayit = EkranKaydi();
        fnk_FaturaMuhasebeRaporKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmFaturaMuhasebeRapor& r = frmFaturaMuhasebeRapor();
        r.tmrArama->stop();
        // Returns to the first radio so the next test starts from the unfiltered list. It comes
        // before the close because switching the radio reads the list.
        c<QRadioButton>(r, "rdIslemTuru0")->setChecked(true);
        r.adoFaturaList.close();
        EkranKaydi() = m_kayit;
        // The hooks set by the test capture its local variables by reference, so they must not
        // stay registered once it has ended.
        HareketEditorleri() = m_editorler;
        CariDbTest::TearDown();
    }

    static int baslik(const QString& no, int tur, int islem)
    {
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islem },
                { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) }, { u"UNVAN"_s, u"Firma "_s + no } });
    }

    // Static, so that the waits can call it from lambdas that capture nothing.
    static QStringList numaralar()
    {
        QStringList out;
        const db::Dataset& d = frmFaturaMuhasebeRapor().adoFaturaList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        out.sort();
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    THareketEditorleri m_editorler;
    TEkranKaydi m_kayit;
};

TEST_F(FaturaMuhasebeRaporYolculuk, ListsBothKindsAndOpensARetailSaleInItsOwnScreen)
{
    // P-1 is a retail sale (type 6) and F-1 an invoice (type 2), both with operation 0; A-1 is an
    // invoice with operation 1. The second radio therefore leaves A-1 alone and the first leaves
    // F-1 and P-1.
    const int perakende = baslik(u"P-1"_s, 6, 0);
    const int fatura = baslik(u"F-1"_s, 2, 0);
    baslik(u"A-1"_s, 2, 1);
    QStringList acilan;
    HareketEditorleri().frmPerkSatis = [&](int id) { acilan << u"perakende %1"_s.arg(id); };
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    HareketEditorleri().frmFaturaGiris = [&](const tfFaturaBaslik& b, tfFormAcIT) {
        acilan << u"fatura %1"_s.arg(b.ft_FaturaID);
    };

    fnkMenuSEC(406);
    TfrmFaturaMuhasebeRapor& rapor = frmFaturaMuhasebeRapor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rapor.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 3; }, 3000));
    gui::tikla(c<QRadioButton>(rapor, "rdIslemTuru2"));
    // Checked without a wait, as the list is read again within the click.
    EXPECT_EQ(numaralar(), QStringList { u"A-1"_s });
    gui::tikla(c<QRadioButton>(rapor, "rdIslemTuru1"));
    EXPECT_EQ(numaralar(), (QStringList { u"F-1"_s, u"P-1"_s }));

    rapor.adoFaturaList.locate(u"FATURAID"_s, perakende);
    {
        // Each scope has its own recorder, so shown() counts just the dialogs of that step.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        gui::tikla(c<QToolButton>(rapor, "btnDuzelt"));
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"P-1 NOLU FATURAYI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s);
    }
    EXPECT_TRUE(acilan.isEmpty());
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(rapor, "btnDuzelt"));
        rapor.adoFaturaList.locate(u"FATURAID"_s, fatura);
        cevap.push(Dialogs::mrYes);
        gui::tikla(c<QToolButton>(rapor, "btnDuzelt"));
    }
    // One entry per row, in click order: the retail sale went to its own hook and the invoice to
    // the form's.
    EXPECT_EQ(acilan, (QStringList { u"perakende %1"_s.arg(perakende), u"fatura %1"_s.arg(fatura) }));

    // F-1 is still the current row from the last locate, and the radio still hides A-1, so P-1
    // alone remains after the delete.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(rapor, "btnKayitSil"));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"F-1 nolu Faturayı SİLMEK istediğinize emin misiniz?"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return numaralar().size() == 1; }, 3000));
    EXPECT_EQ(numaralar(), QStringList { u"P-1"_s });
}

} // namespace
