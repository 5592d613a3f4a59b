// The note portfolio on the display: opened from the menu (501) into the main window's page, an
// account picked in the list by a click, the endorsed notes found through "  ARAMA  " with their
// endorsee, a note added through " YENİ SENET " (the entry form's entry stands in) and listed with
// the running balance, then a note deleted by " KAYIT SİL " on "Evet".
#include "ceksenet/CekSenetEkranlari.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/PortfoyU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class PortfoyYolculuk : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        m_giris = CekSenetGirisleri();
        m_kayit = EkranKaydi();
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        CekSenetGirisleri() = m_giris;
        TfrmCekSenetIslem& f = frmSenetIslem();
        f.close();
        for (db::Dataset* d : { &f.fdAnaCariKart, &f.fdCariKart, &f.adoSenetIslem, &f.hsbCariBakiye })
            d->close();
        EkranKaydi() = m_kayit;
        CekSenetDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TCekSenetGirisleri m_giris;
    TEkranKaydi m_kayit;
};

TEST_F(PortfoyYolculuk, AnAccountIsPickedItsEndorsedNotesFoundANoteAddedAndOneDeleted)
{
    Dialogs::ScriptedAnswers cevap; // a message fails the journey instead of waiting for a click
    cariEkle(u"ALFA GIDA"_s);
    const int beta = cariEkle(u"BETA İNŞAAT"_s);
    const int ciroAlan = cariEkle(u"GAMA TEKSTİL"_s);
    const int acik = kagitEkle(beta, kSenet, 0, 1000, QDate(2026, 4, 30), { { u"TARIH"_s, QDate(2026, 3, 1) } });
    const auto [r, karsi]
        = ciroluKagitEkle(beta, ciroAlan, kSenet, 400, QDate(2026, 5, 31), { { u"TARIH"_s, QDate(2026, 3, 2) } });
    conn().exec(u"UPDATE "_s + tablo() + u" SET UNVAN=? WHERE CARIHAREKETID=?"_s, { u"GAMA TEKSTİL"_s, karsi });
    TEkranKaydi& k = EkranKaydi();
    fnk_CekSenetEkranlariniKaydet(k);
    // After the registration, which may put the real entry form in place.
    CekSenetGirisleri().frmSenetEkleDuzelt = [](int, int cari, tfFormAcIT) {
        tfCariHarInfo s;
        s.ch_CariHareketID = kagitEkle(cari, kSenet, 0, 250, QDate(2026, 6, 30), { { u"TARIH"_s, QDate(2026, 3, 3) } });
        s.ch_CariID = cari;
        return s;
    };
    fnkMenuSEC(501);
    TfrmCekSenetIslem& f = frmSenetIslem();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.fdAnaCariKart.active() && f.cariId() > 0; }, 3000));

    auto* cariler = c<ui::DataGrid>(f, "grdAnaCariKart");
    const QModelIndex ikinci = cariler->view()->model()->index(1, cariler->model()->columnOfField(u"UNVAN"_s));
    QTest::mouseClick(cariler->view()->viewport(), Qt::LeftButton, {}, cariler->view()->visualRect(ikinci).center());
    ASSERT_TRUE(QTest::qWaitFor([&f, beta] { return f.cariId() == beta; }, 2000));
    auto* g = c<ui::DataGrid>(f, "DBGCxSenetIslem");
    // The endorsed note leaves the open total as it stands.
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"1.000,00"_s; }, 2000));
    EXPECT_EQ(g->model()->rowCount(), 2);

    // "  ARAMA  ", "VİRMAN - CİRO", "LİSTELE": the endorsed note alone, with where it went.
    gui::tikla(c<QToolButton>(f, "btnArama"));
    auto* odeme = c<QComboBox>(f, "rdOdemeSekli");
    ASSERT_TRUE(odeme->isVisible());
    odeme->setCurrentIndex(odeme->findText(u"VİRMAN - CİRO"_s));
    gui::tikla(c<QPushButton>(f, "btnAcHareketListele"));
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 1; }, 2000));
    const db::DatasetModel& m = *g->model();
    EXPECT_EQ(m.data(m.index(0, m.columnOfComputed(u"ODEME YERİ"_s)), Qt::DisplayRole).toString(), u"CİRO: GAMA TEKSTİL"_s);
    odeme->setCurrentIndex(0);
    gui::tikla(c<QPushButton>(f, "btnAcHareketListele"));
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 2; }, 2000));

    // " YENİ SENET " > "SENET EKLE": the new note is listed and the balance follows.
    QMenu* menu = c<QToolButton>(f, "btnYeniSenet")->menu();
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(u"mnKagitEkle"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"1.250,00"_s; }, 3000));
    EXPECT_EQ(g->model()->rowCount(), 3);

    // The open note, then " KAYIT SİL " on "Evet".
    ASSERT_TRUE(f.adoSenetIslem.locate(u"CARIHAREKETID"_s, acik));
    cevap.push(Dialogs::mrYes);
    gui::tikla(c<QToolButton>(f, "btnKayitSil"));
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"250,00"_s; }, 3000));
    EXPECT_TRUE(silindi(acik));
    EXPECT_FALSE(silindi(r));
}

} // namespace
