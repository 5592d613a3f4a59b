// The despatch billing windows on the display: "İrsaliye Faturalandır" opened through the despatch
// entry shows the note and its lines, "FATURALANDIR" answered "Evet" makes the invoice and opens it;
// "İrsaliye Yükle" lists the free notes once it shows, the notes are ticked by click and
// "FATURAYA EKLE" links them.
#include "belge/irsaliye/IrsFaturalandirU.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using gui::c;

class IrsFaturalandirYolculuk : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        m_girisler = IrsaliyeGirisleri();
        m_editorler = HareketEditorleri();
        fnk_IrsFaturaLandirKaydet(EkranKaydi());
        HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
        HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { acilan = b.ft_FaturaID; };
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
        stok = kart(u"UN"_s);
    }
    void TearDown() override
    {
        IrsaliyeGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        IrsaliyeTest::TearDown();
    }

    static QString bag(int irs)
    {
        return queryRows(conn(), u"SELECT FATURALANDI || '|' || BAGLI_FATURAID FROM "_s + irsaliyeTablosu()
                + u" WHERE IRSALIYEID=?"_s,
            { irs })
            .value(0);
    }

    int cari = 0, stok = 0, acilan = 0;

private:
    TIrsaliyeGirisleri m_girisler;
    THareketEditorleri m_editorler;
};

TEST_F(IrsFaturalandirYolculuk, TheNoteIsBilledAndTheInvoiceOpens)
{
    const int irs = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"GI-000007"_s }, { u"ADRES1"_s, u"Liman Cd. 4"_s } });
    irsaliyeKalemi(irs, stok, 4, 10, { { u"STOKADI"_s, u"UN"_s } });
    irsaliyeKalemi(irs, stok, 1, 10, { { u"STOKADI"_s, u"UN"_s } });

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLineEdit>(d, "edtEvrakNo")->text(), u"GI-000007"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtAdres")->text(), u"Liman Cd. 4"_s);
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdKalemler");
        EXPECT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->columnCaption(u"MIKTAR2"_s), u"MİKTAR"_s);
        gui::tikla(c<QPushButton>(d, "btnFaturalandir"));
    });
    EXPECT_TRUE(IrsaliyeGirisleri().fnk_IrsFaturaLandir(irs));
    EXPECT_EQ(cevap.texts(), QStringList { u"GI-000007\rNolu irsaliyeyi faturalandırmak istiyor musunuz?"_s });
    ASSERT_GT(acilan, 0);
    EXPECT_EQ(bag(irs), u"1|%1"_s.arg(acilan));
    EXPECT_FALSE(frmIrsFaturaLandir().isVisible());
}

TEST_F(IrsFaturalandirYolculuk, TickedNotesAreLinkedByFaturayaEkle)
{
    const int f = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"F-1"_s },
            { u"UNVAN"_s, u"ALICI LTD"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    const int a = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"A"_s } });
    const int b = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"B"_s } });
    irsaliyeKalemi(a, stok, 1, 10);
    irsaliyeKalemi(b, stok, 2, 10);

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdIrsaliyeler");
        // The 50 ms timer lists the notes once the window shows.
        EXPECT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 2; }, 3000));
        // Each note ticked by a click on its check cell, the first column.
        QTableView* v = g->view();
        const int tik = v->horizontalHeader()->logicalIndex(0);
        for (int row = 0; row < 2; ++row)
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(row, tik)).center());
        gui::tikla(c<QPushButton>(d, "btnFaturayaEkle"));
    });
    EXPECT_TRUE(IrsaliyeGirisleri().fnk_showForm(f));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(bag(a), u"1|%1"_s.arg(f));
    EXPECT_EQ(bag(b), u"1|%1"_s.arg(f));
}

} // namespace
