// The warehouse stock status, the warehouse movements and the monthly stock report on the display,
// each opened from the menu (352, 353, 310) into the main window's page: a click on another
// warehouse shows its stock, "STOK AL/SAT" opens a purchase in the warehouse
// shown and its row appears, the transfer filter and the one-sided delete work from the buttons,
// and the monthly report narrows to purchases and to a picked stock.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokAylikRapor1U.h"
#include "stok/StokKartGiris.h"
#include "stok/depo/DepoListePaneli.h"
#include "stok/depo/DepoStokDurumuU.h"
#include "stok/depo/DepoStokHareketU.h"
#include "stok/depo/DepoStokKurallari.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Fills two warehouses with a small fixed set of purchases, a sale and a transfer, then drives
// three stock screens with clicks and keys and checks the row counts that follow from that set.
// Each test opens one screen through menudenAc and reads its dataset directly. The purchase form
// and the stock picker are replaced by lambdas in shared registries, which SetUp copies beforehand
// and TearDown restores. Changing a seeded row changes the counts expected in several tests.
class DepoStokYolculuk : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        // Both registries are copied before anything is registered or replaced, so that TearDown
        // can bring back exactly what was there.
        m_stokGirisleri = StokKartGirisleri();
        m_kayit = EkranKaydi();
        fnk_DepoStokDurumuKaydet(EkranKaydi());
        fnk_DepoStokHareketKaydet(EkranKaydi());
        fnk_StokAylikRaporKaydet(EkranKaydi());
        a = depoEkle(u"MERKEZ DEPO"_s);
        b = depoEkle(u"ŞUBE DEPO"_s);
        vida = kart(u"VİDA"_s);
        pul = kart(u"PUL"_s);
        const QDate bugun = QDate::currentDate();
        alis = satir(vida, 1, 1, 10, 2, { { u"DEPOID"_s, a }, { u"TARIH"_s, bugun } });
        satir(vida, 1, 0, 4, 3, { { u"DEPOID"_s, a }, { u"TARIH"_s, bugun } });
        satir(vida, 1, 1, 1, 5, { { u"DEPOID"_s, a }, { u"PARABIRIMID"_s, u"EUR"_s }, { u"TARIH"_s, bugun } });
        // A transfer is two flagged rows of the same quantity: 5 out of the first warehouse and 5
        // into the second. Keeping both ids lets a test check that deleting one side leaves the
        // other.
        const QVariantMap t { { u"DEPOTRANSFERISLEMI"_s, true }, { u"TARIH"_s, bugun } };
        QVariantMap ta = t, tb = t;
        ta[u"DEPOID"_s] = a;
        tb[u"DEPOID"_s] = b;
        cikis = satir(vida, 1, 0, 5, 1, ta);
        giris = satir(vida, 1, 1, 5, 1, tb);
        satir(pul, 1, 1, 3, 1, { { u"DEPOID"_s, b }, { u"TARIH"_s, bugun } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The window goes first, while the forms are still used afterwards: they are closed, then
        // their datasets, all before the base fixture ends the database's part of the test.
        ana.reset();
        for (QWidget* w :
            std::initializer_list<QWidget*> { &frmDepoStokDurumu(), &frmDepoStokHareket(), &frmStokAylikRapor1() })
            w->close();
        for (db::Dataset* d : { &frmDepoStokDurumu().AdoDepoMiktar, &frmDepoStokDurumu().AdoDepoTutar,
                 &frmDepoStokHareket().AdoDepoHareket, &frmStokAylikRapor1().AdoStokRapor })
            d->close();
        EkranKaydi() = m_kayit;
        StokKartGirisleri() = m_stokGirisleri;
        ReceteTest::TearDown();
    }

    // A click on the warehouse at `row` of a screen's list.
    static void depoSec(TDepoListePaneli* p, int row)
    {
        QTableView* v = p->grid()->view();
        // The 5 is a horizontal pixel position, not a column number: it finds whichever column is
        // shown at the left edge, so the click lands on a visible cell even if columns are hidden
        // or moved.
        const QModelIndex i = v->model()->index(row, v->horizontalHeader()->logicalIndexAt(5));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }
    static QStringList stoklar(const db::Dataset& d, const QString& alan = u"JNSTK_STOKADI"_s)
    {
        QStringList out;
        // A closed dataset yields an empty list, which lets callers poll this while the screen is
        // still loading.
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(alan)).toString();
        return out;
    }

    int a = 0, b = 0, vida = 0, pul = 0, alis = 0, cikis = 0, giris = 0;
    // The screen the menu code `kod` opens, once it shows.
    template <typename F> static F* menudenAc(int kod, F& form)
    {
        fnkMenuSEC(kod);
        // An ASSERT needs a void function, so this can only record the failure; callers assert
        // visibility again to stop the test.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.isVisible(); }, 2000));
        return &form;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    // Set by the test that opens the screen and not owned here; the others stay null, which is why
    // TearDown reaches the forms through their functions.
    TfrmDepoStokDurumu* durum = nullptr;
    TfrmDepoStokHareket* hareket = nullptr;
    TfrmStokAylikRapor1* aylik = nullptr;
    TEkranKaydi m_kayit;
    TStokKartGirisleri m_stokGirisleri;
};

TEST_F(DepoStokYolculuk, AnotherWarehouseClickedShowsItsStockAndAPurchaseThereAppears)
{
    durum = menudenAc(352, frmDepoStokDurumu());
    ASSERT_TRUE(durum->isVisible());
    // What an earlier opening left in the lists may show until their reads come back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return stoklar(durum->AdoDepoMiktar) == QStringList { u"VİDA"_s }; }, 3000))
        << stoklar(durum->AdoDepoMiktar).join(u" | "_s).toStdString();
    // The first warehouse holds VİDA bought in both TRY and EUR, so the amounts list has one row
    // per currency while the quantities list has a single row.
    EXPECT_EQ(stoklar(durum->AdoDepoTutar, u"PARABIRIMID"_s), (QStringList { u"EUR"_s, u"TRY"_s }));
    gui::tikla(c<QTabWidget>(*durum, "pgDepoDurum")->tabBar());

    depoSec(durum->depolar(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return durum->depolar()->seciliDepo() == b; }, 2000));
    EXPECT_EQ(stoklar(durum->AdoDepoMiktar), (QStringList { u"PUL"_s, u"VİDA"_s }));

    // The purchase opens for the warehouse shown; its row is in the status afterwards.
    tfStokHarInfo acilan;
    // Replaced only after SetUp has registered the screens. The lambda refers to a local of this
    // test, so it must not stay in the registry; TearDown's restore removes it.
    EkranKaydi().frmStokAlSat.cagri = [&](const tfStokHarInfo& h, tfFormAcIT) {
        acilan = h;
        satir(pul, 1, 1, 2, 1, { { u"DEPOID"_s, h.sth_DepoID } });
    };
    gui::tikla(c<QToolButton>(*durum, "btnStokAlSat"));
    EXPECT_EQ(acilan.sth_DepoID, b);
    EXPECT_EQ(acilan.sth_StokID, 0);
    EXPECT_EQ(acilan.sth_CariID, 0);
    const db::Dataset& m = durum->AdoDepoMiktar;
    // Row 0 is PUL, as in the list checked above: 3 seeded plus the 2 just bought make 5, which
    // shows that the screen read its data again after the form returned.
    EXPECT_EQ(m.valueAt(0, m.fieldIndex(u"TopKalanMik"_s)).toDouble(), 5.0);
}

TEST_F(DepoStokYolculuk, TransfersLeftOutByTheFilterAndDeletedOnOneSide)
{
    hareket = menudenAc(353, frmDepoStokHareket());
    ASSERT_TRUE(hareket->isVisible());
    db::Dataset& h = hareket->AdoDepoHareket;
    // The first warehouse has four rows: two purchases, a sale and the outgoing half of the
    // transfer. Leaving transfers out gives 3.
    ASSERT_TRUE(QTest::qWaitFor([&h] { return h.active() && h.recordCount() == 4; }, 3000));
    EXPECT_EQ(h.fieldByName(u"CARIHAREKETID"_s)->asInteger(), cikis) << "the cursor on the last row";

    gui::tikla(c<QRadioButton>(*hareket, "rbTransferHaric"));
    gui::tikla(c<QToolButton>(*hareket, "btnListele"));
    EXPECT_EQ(h.recordCount(), 3);
    gui::tikla(c<QRadioButton>(*hareket, "rbTransferTum"));
    gui::tikla(c<QToolButton>(*hareket, "btnListele"));
    ASSERT_EQ(h.recordCount(), 4);

    {
        // A plain purchase is not a transfer, so the button only warns. The block ends this set of
        // answers before the next one starts counting its own texts.
        ASSERT_TRUE(h.locate(u"CARIHAREKETID"_s, alis));
        Dialogs::ScriptedAnswers cevap;
        gui::tikla(c<QToolButton>(*hareket, "btnTransferSil"));
        EXPECT_EQ(cevap.texts(), QStringList { fnk_DepoTransferSilUyarisi() });
    }
    ASSERT_TRUE(h.locate(u"CARIHAREKETID"_s, cikis));
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(*hareket, "btnTransferSil"));
    EXPECT_EQ(cevap.texts().size(), 1);
    EXPECT_EQ(h.recordCount(), 3);
    // Only the side shown in this warehouse is marked deleted; the incoming row in the other one
    // keeps its stock.
    EXPECT_TRUE(silindi(cikis));
    EXPECT_FALSE(silindi(giris));
}

TEST_F(DepoStokYolculuk, MonthlyReportNarrowsToPurchasesAndAPickedStock)
{
    aylik = menudenAc(310, frmStokAylikRapor1());
    ASSERT_TRUE(aylik->isVisible());
    db::Dataset& r = aylik->AdoStokRapor;
    ASSERT_TRUE(QTest::qWaitFor([&r] { return r.active() && r.recordCount() == 4; }, 3000))
        << "purchases and sales of both stocks, two currencies; transfers never";
    auto* yillar = c<QComboBox>(*aylik, "lbox_YilSec");
    EXPECT_EQ(yillar->currentData().toInt(), QDate::currentDate().year());
    EXPECT_EQ(yillar->itemData(0).toInt(), QDate::currentDate().year() + 1);

    // Key presses reach the combo box only if its window is active, so the window is activated
    // before the focus is set and checked.
    ASSERT_TRUE(ana->etkinlestir());
    auto* islem = c<QComboBox>(*aylik, "RDIslemTuru");
    islem->setFocus();
    ASSERT_TRUE(gui::odakta(islem));
    gui::tus(Qt::Key_Down);
    gui::tus(Qt::Key_Down);
    EXPECT_EQ(islem->currentText(), u"GİREN STOK - ALIŞLAR"_s);
    // Of the four rows the one sale drops out, leaving VİDA in TRY, VİDA in EUR and PUL.
    ASSERT_TRUE(QTest::qWaitFor([&r] { return r.recordCount() == 3; }, 3000));

    // Stands in for the stock picker: it checks that several stocks may be picked and answers with
    // PUL alone.
    StokKartGirisleri().fnk_StokSEC = [this](bool coklu) {
        EXPECT_TRUE(coklu);
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir = { { u"STOKID"_s, pul }, { u"STOKADI"_s, u"PUL"_s } };
        return s;
    };
    gui::tikla(c<QPushButton>(*aylik, "btnStokEkle"));
    EXPECT_EQ(c<QListWidget>(*aylik, "lbStoklar")->count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&r] { return r.recordCount() == 1; }, 3000));
    EXPECT_EQ(stoklar(r, u"JNStk_STOKADI"_s), QStringList { u"PUL"_s });
    gui::tikla(c<QPushButton>(*aylik, "btnStokTemizle"));
    // Clearing the stocks returns to 3 rows, not 4, because the purchases filter still applies.
    ASSERT_TRUE(QTest::qWaitFor([&r] { return r.recordCount() == 3; }, 3000));
}

} // namespace
