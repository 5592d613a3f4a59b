// The personnel statement on the display: opened from the menu (802) into the main window's page, a person picked in the
// list by a click, an accrual added through "  YENİ EKLE" (the salary form's entry stands in) and
// listed with its balance, then a row deleted by " KAYIT SİL " on "Evet".
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/PersonelEkranlari.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareketU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/personel/PersonelDbTest.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class PersonelHareketYolculuk : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        m_giris = PersonelGirisleri();
        m_kayit = EkranKaydi();
        fnk_PersonelEkranlariniKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        PersonelGirisleri() = m_giris;
        EkranKaydi() = m_kayit;
        for (db::Dataset* d : { &frmPersonelHareket().fdAnaCariKart, &frmPersonelHareket().fdCariKart,
                 &frmPersonelHareket().ADOHareketCH, &frmPersonelHareket().hsbCariBakiye })
            d->close();
        PersonelDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TPersonelGirisleri m_giris;
    TEkranKaydi m_kayit;
};

TEST_F(PersonelHareketYolculuk, APersonIsPickedAnAccrualAddedAndARowDeleted)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Dialogs::ScriptedAnswers cevap; // a message fails the journey instead of waiting for a click
    persKart(u"Ayşe Yılmaz"_s);
    const int can = persKart(u"Can Demir"_s);
    maasTahakkuk(can, 3000, QDate(2026, 2, 1));
    const int odeme = maasOdeme(can, 1000, QDate(2026, 2, 20));
    // The registration put the real salary form in place.
    PersonelGirisleri().fnk_MaasEKLE = [](int cari, double, const QString&) {
        tfCariHarInfo r;
        r.ch_CariHareketID = maasTahakkuk(cari, 3000, QDate(2026, 3, 1));
        r.ch_CariID = cari;
        return r;
    };
    fnkMenuSEC(802);
    TfrmPersonelHareket& f = frmPersonelHareket();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.fdAnaCariKart.active() && f.cariId() > 0; }, 3000));

    auto* kisiler = c<ui::DataGrid>(f, "grdAnaCariKart");
    const QModelIndex ikinci = kisiler->view()->model()->index(1, kisiler->model()->columnOfField(u"UNVAN"_s));
    QTest::mouseClick(kisiler->view()->viewport(), Qt::LeftButton, {}, kisiler->view()->visualRect(ikinci).center());
    ASSERT_TRUE(QTest::qWaitFor([&f, can] { return f.cariId() == can; }, 2000));
    auto* g = c<ui::DataGrid>(f, "DBGCxPersonelHareket");
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"2.000,00"_s; }, 2000));

    // "  YENİ EKLE" > "MAAŞ VEYA PRİM EKLE": the new accrual is listed and the balance follows.
    QMenu* menu = c<QToolButton>(f, "btnYeniBA")->menu();
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>(u"mnMaasEkle"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"5.000,00"_s; }, 3000));
    EXPECT_EQ(g->model()->rowCount(), 3);

    // The payment row, then " KAYIT SİL " on "Evet".
    ASSERT_TRUE(f.ADOHareketCH.locate(u"CARIHAREKETID"_s, odeme));
    cevap.push(Dialogs::mrYes);
    gui::tikla(c<QToolButton>(f, "btnKayitSil"));
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->footerText(u"BAKİYE"_s) == u"6.000,00"_s; }, 3000));
    EXPECT_TRUE(silindi(odeme));
    EXPECT_EQ(cevap.texts().last(), u"PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s);
}

} // namespace
