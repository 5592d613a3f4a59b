// The invoice copy window without a display: the invoice list's entry opens it on the source,
// the pages go on only with a number, the kind's entries follow the return tick, an unticked line
// stays behind, and "TAMAMLA" opens the new invoice in the invoice form and closes the window.
#include "belge/fatura/FaturaKopyalaGiris.h"
#include "belge/fatura/FaturaKopyalaU.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/FaturaToplamlariFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the copy window by clicking its widgets by object name, with recorders in place of the
// hooks that would show a window or open the invoice form. A test enters through the list's entry,
// then reads the window, the recorded header and mode, and the database. SetUp saves the three
// sets of hooks before it replaces them, and TearDown puts them back once the shared window is
// deleted.
class FaturaKopyalaPencere : public FaturaDbTest {
protected:
    void SetUp() override
    {
        FaturaDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_giris = FaturaKopyalaGirisleri();
        m_editorler = HareketEditorleri();
        m_gosterici = TfrmFaturaKopyala::gosterici();
        TfrmFaturaKopyala::gosterici() = [this](TfrmFaturaKopyala&) { ++gosterilen; };
        HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
        HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT mod) {
            acilan = b;
            acilanMod = mod;
        };
        // Comes after m_giris was saved, so whatever it puts into the entries is undone in
        // TearDown.
        fnk_FaturaKopyalaKaydet();
    }
    void TearDown() override
    {
        // Goes first, while the hooks and the base fixture's database still stand.
        delete &frmFaturaKopyala();
        FaturaKopyalaGirisleri() = m_giris;
        HareketEditorleri() = m_editorler;
        TfrmFaturaKopyala::gosterici() = m_gosterici;
        FaturaDbTest::TearDown();
    }

    // ASSERT needs a void function, so a missing name is reported with EXPECT and still returned
    // as null.
    template <typename T = QWidget> T* w(const char* ad) const
    {
        T* x = frmFaturaKopyala().findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }

    int gosterilen = 0;
    tfFaturaBaslik acilan;
    // Starts at another mode than the one expected, so faitDuzelt can only come from the hook.
    tfFormAcIT acilanMod = faitDefault;

private:
    TFaturaKopyalaGirisleri m_giris;
    THareketEditorleri m_editorler;
    TfrmFaturaKopyala::Gosterici m_gosterici;
};

TEST_F(FaturaKopyalaPencere, WalksThePagesAndOpensThePurchaseWithTheTickedLine)
{
    const int kaynak = fatura({ { u"EVRAKNO"_s, u"SF-42"_s } });
    kalem(kaynak, 2, 100, 20, { { u"STOKADI"_s, u"ÇAY"_s }, { u"MIKTAR2"_s, 2 }, { u"BFIYAT2"_s, 100 } });
    kalem(kaynak, 1, 50, 20, { { u"STOKADI"_s, u"ŞEKER"_s }, { u"MIKTAR2"_s, 1 }, { u"BFIYAT2"_s, 50 } });
    // Brings the header totals up to date: 2 × 100 + 1 × 50 is 250, and 20 % VAT makes the 300,00
    // the first page shows.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(kaynak));

    FaturaKopyalaGirisleri().fnkFaturaKopyala(kaynak);
    TfrmFaturaKopyala& f = frmFaturaKopyala();
    ASSERT_EQ(gosterilen, 1);
    EXPECT_EQ(f.aktifSayfa(), TfrmFaturaKopyala::Sayfa::Kaynak);
    EXPECT_EQ(w<QLineEdit>("edtKEvrakNo")->text(), u"SF-42"_s);
    EXPECT_EQ(w<QLabel>("lblKaynakTur")->text(), u"SATIŞ FATURASI"_s);
    EXPECT_EQ(w<QLabel>("lblKFaturaTutari")->text(), u"300,00"_s);

    w<QPushButton>("btnDevam1")->click();
    EXPECT_EQ(f.aktifSayfa(), TfrmFaturaKopyala::Sayfa::Hedef);
    EXPECT_TRUE(w<QLineEdit>("edtEvrakNo")->text().isEmpty());
    {
        // The inner scope ends this recorder before the test sets up its next one.
        Dialogs::ScriptedAnswers cevap;
        w<QPushButton>("btnDevam2")->click();
        EXPECT_EQ(cevap.texts(), QStringList { u"Fatura No verilmemiş. Yeni bir fatura numarası oluşturun"_s });
    }
    EXPECT_EQ(f.aktifSayfa(), TfrmFaturaKopyala::Sayfa::Hedef);

    // The return tick relabels both entries and keeps the choice.
    auto* satis = w<QRadioButton>("rbSatis");
    auto* alis = w<QRadioButton>("rbAlis");
    w<QCheckBox>("chkIade")->click();
    EXPECT_EQ(satis->text(), u"ALIŞ İADE FATURASI"_s);
    EXPECT_EQ(alis->text(), u"SATIŞ İADE FATURASI"_s);
    EXPECT_TRUE(satis->isChecked());
    // The second click takes the return back, so the click on rbAlis below picks a plain purchase.
    w<QCheckBox>("chkIade")->click();
    EXPECT_EQ(satis->text(), u"SATIŞ FATURASI"_s);
    alis->click();
    EXPECT_EQ(f.kopya.hedef.fieldByName(u"ISLEMKODU"_s)->asInteger(), 1);

    // The number is taken after the kind, because a change from sale to purchase empties a number
    // already given.
    w<QPushButton>("btnEvrakNo")->click();
    EXPECT_FALSE(w<QLineEdit>("edtEvrakNo")->text().isEmpty());
    w<QPushButton>("btnDevam2")->click();
    EXPECT_EQ(f.aktifSayfa(), TfrmFaturaKopyala::Sayfa::Kalemler);

    // The second line unticked in the grid.
    auto* model = w<ui::DataGrid>("grdKalemler")->model();
    // The column is looked up by its caption, so the test does not depend on the column order; -1
    // means not found.
    int aktar = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == u"AKTAR"_s)
            aktar = c;
    ASSERT_GE(aktar, 0);
    // Row 1 is the second line, ŞEKER; the cell must offer a check box before a check state is
    // written to it.
    ASSERT_TRUE(model->flags(model->index(1, aktar)) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(model->setData(model->index(1, aktar), Qt::Unchecked, Qt::CheckStateRole));

    // Yes answers the question that comes before the copy is written.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    w<QPushButton>("btnTamamla")->click();
    // acilan is filled by the form hook alone, so this also proves that the form was opened.
    ASSERT_GT(acilan.ft_FaturaID, kaynak);
    EXPECT_EQ(acilanMod, faitDuzelt);
    EXPECT_EQ(acilan.ft_IslemKodu, 1);
    EXPECT_EQ(acilan.ft_CariID, 1);
    EXPECT_TRUE(cevap.texts().contains(u"Kopyalama İşlemi Tamamlandı"_s));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKADI, ISLEMKODU FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3"_s,
                  { acilan.ft_FaturaID }),
        QStringList { u"ÇAY|1"_s });
    EXPECT_TRUE(w<QPushButton>("btnTamamla")->isEnabled());
}

TEST_F(FaturaKopyalaPencere, AMissingInvoiceShowsNothing)
{
    // No invoice has this id, so the entry must return before it reaches the show hook.
    FaturaKopyalaGirisleri().fnkFaturaKopyala(9999);
    EXPECT_EQ(gosterilen, 0);
}

} // namespace
