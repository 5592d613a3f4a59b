// The invoice accounting report on the display: it lists invoices and retail sales at once, a click
// on the operation radio narrows it, "  DÜZELT  " answered "Evet" opens a retail sale in its own screen
// (never in the invoice form) and "Hayır" opens nothing, and a delete answered "Evet" reads the
// list again without the invoice.
#include "belge/fatura/FaturaMuhasebeRaporU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QRadioButton>
#include <QToolButton>

namespace {

using gui::c;

class FaturaMuhasebeRaporYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_editorler = HareketEditorleri();
    }
    void TearDown() override
    {
        rapor.reset();
        HareketEditorleri() = m_editorler;
        CariDbTest::TearDown();
    }

    static int baslik(const QString& no, int tur, int islem)
    {
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islem },
                { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) }, { u"UNVAN"_s, u"Firma "_s + no } });
    }

    QStringList numaralar() const
    {
        QStringList out;
        const db::Dataset& d = rapor->adoFaturaList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        out.sort();
        return out;
    }

    std::unique_ptr<TfrmFaturaMuhasebeRapor> rapor;
    THareketEditorleri m_editorler;
};

TEST_F(FaturaMuhasebeRaporYolculuk, ListsBothKindsAndOpensARetailSaleInItsOwnScreen)
{
    const int perakende = baslik(u"P-1"_s, 6, 0);
    const int fatura = baslik(u"F-1"_s, 2, 0);
    baslik(u"A-1"_s, 2, 1);
    QStringList acilan;
    HareketEditorleri().frmPerkSatis = [&](int id) { acilan << u"perakende %1"_s.arg(id); };
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    HareketEditorleri().frmFaturaGiris = [&](const tfFaturaBaslik& b, tfFormAcIT) {
        acilan << u"fatura %1"_s.arg(b.ft_FaturaID);
    };

    rapor = std::make_unique<TfrmFaturaMuhasebeRapor>();
    rapor->resize(1200, 650);
    ASSERT_TRUE(gui::goster(rapor.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 3; }, 3000));
    gui::tikla(c<QRadioButton>(*rapor, "rdIslemTuru2"));
    EXPECT_EQ(numaralar(), QStringList { u"A-1"_s });
    gui::tikla(c<QRadioButton>(*rapor, "rdIslemTuru1"));
    EXPECT_EQ(numaralar(), (QStringList { u"F-1"_s, u"P-1"_s }));

    rapor->adoFaturaList.locate(u"FATURAID"_s, perakende);
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        gui::tikla(c<QToolButton>(*rapor, "btnDuzelt"));
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"P-1 NOLU FATURAYI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s);
    }
    EXPECT_TRUE(acilan.isEmpty());
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(*rapor, "btnDuzelt"));
        rapor->adoFaturaList.locate(u"FATURAID"_s, fatura);
        cevap.push(Dialogs::mrYes);
        gui::tikla(c<QToolButton>(*rapor, "btnDuzelt"));
    }
    EXPECT_EQ(acilan, (QStringList { u"perakende %1"_s.arg(perakende), u"fatura %1"_s.arg(fatura) }));

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(*rapor, "btnKayitSil"));
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"F-1 nolu Faturayı SİLMEK istediğinize emin misiniz?"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return numaralar().size() == 1; }, 3000));
    EXPECT_EQ(numaralar(), QStringList { u"P-1"_s });
}

} // namespace
