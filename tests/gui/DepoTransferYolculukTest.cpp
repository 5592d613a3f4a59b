// A warehouse transfer on the display: the slip list opened from the menu (354), " FİŞ EKLE " opens
// the entry window, the target warehouse is chosen from its combo, a barcode read into the box adds
// the line, its quantity is typed in the grid and " TRANSFER BAŞLAT " posts it; the slip list then
// shows the slip with its line and the pair of journal rows, and " FİŞ SİL " answered "Evet" takes
// it out of the list.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LookupComboBox.h"
#include "stok/depo/DepoTransferKurallari.h"
#include "stok/depo/DepoTransferU.h"
#include "stok/depo/TransferFisListU.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class DepoTransferYolculuk : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_DepoTransferKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmDepoTransFisList& l = frmDepoTransFisList();
        l.close();
        for (db::Dataset* d : { &l.adoFisler, &l.adoKalemler, &l.adoHareketler })
            d->close();
        frmDepoTransfer().memTransfer.emptyDataSet();
        EkranKaydi() = m_kayit;
        ReceteTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmDepoTransFisList* liste = nullptr;

private:
    TEkranKaydi m_kayit;
};

TEST_F(DepoTransferYolculuk, ASlipTypedInTheWindowIsPostedListedAndDeleted)
{
    const int merkez = depoEkle(u"MERKEZ DEPO"_s);
    const int sube = depoEkle(u"ŞUBE DEPO"_s);
    const int un = kart(u"UN 50 KG"_s, { { u"BARKOD"_s, u"8690000000011"_s }, { u"SATISFIYAT1"_s, 640.0 } });
    satir(un, 1, 1, 10, 600, { { u"DEPOID"_s, merkez } });

    fnkMenuSEC(354);
    liste = &frmDepoTransFisList();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoFisler.active(); }, 3000));
    EXPECT_EQ(liste->adoFisler.recordCount(), 0);

    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    gui::modalda([sube](QDialog& pencere) {
        auto* hedef = c<ui::LookupComboBox>(pencere, "cbHedefDepo");
        gui::tikla(hedef);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        gui::tus(Qt::Key_Down);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frmDepoTransfer().fis.hedefDepoId == sube; }, 2000));

        gui::kutuyaYaz(c<QLineEdit>(pencere, "edtBarkod"), u"8690000000011"_s);
        gui::tus(Qt::Key_Return);
        db::MemDataset& kalemler = frmDepoTransfer().memTransfer;
        ASSERT_EQ(kalemler.recordCount(), 1);
        EXPECT_TRUE(c<QLineEdit>(pencere, "edtBarkod")->text().isEmpty());

        // The quantity typed into its cell.
        auto* grid = c<ui::DataGrid>(pencere, "grdTransfer");
        QTableView* v = grid->view();
        const QModelIndex hucre = v->model()->index(0, grid->model()->columnOfField(u"Miktar"_s));
        v->setFocus();
        v->setCurrentIndex(hucre);
        v->edit(hucre);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 2000));
        QTest::keyClick(gui::klavye(), Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"4"_s);
        gui::tus(Qt::Key_Return);
        // The row stays in edit until it is left or the slip is posted, which posts it first.
        EXPECT_TRUE(QTest::qWaitFor([&kalemler] { return kalemler.fieldByName(u"Miktar"_s)->asFloat() == 4; }, 2000));
        EXPECT_EQ(c<QLabel>(pencere, "lblTopKalan")->text(), u"10"_s);

        gui::tikla(c<QPushButton>(pencere, "btnTransferBaslat"));
        EXPECT_TRUE(QTest::qWaitFor([&pencere] { return !pencere.isVisible(); }, 3000));
    });
    gui::tikla(c<QToolButton>(*liste, "btnFisEkle"));

    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoFisler.recordCount() == 1; }, 3000));
    EXPECT_TRUE(cevaplar.texts().contains(u"DEPOLAR ARASI TRANSFER İŞLEMİ TAMAMLANDI"_s));
    EXPECT_EQ(liste->adoFisler.fieldByName(u"DEPOADI_HEDEF"_s)->asString(), u"ŞUBE DEPO"_s);
    EXPECT_EQ(liste->adoKalemler.recordCount(), 1);
    EXPECT_EQ(liste->adoHareketler.recordCount(), 2);
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(sube, un).topKalan, 4);

    ASSERT_TRUE(gui::etkinlestir(liste->window()));
    gui::tikla(c<QToolButton>(*liste, "btnFisSil"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoFisler.recordCount() == 0; }, 3000));
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(merkez, un).topKalan, 10);
}

} // namespace
