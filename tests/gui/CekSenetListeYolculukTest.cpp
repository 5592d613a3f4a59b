// The note due list and the note movement report on the display, opened from the menu (503, 504)
// into the main window's pages: a paper picked with a click is settled through " ÖDE/TAHSİL ET " (the
// payment form's entry stands in) and leaves the list, typing narrows the list after its timer, and
// the movement report shows the settled paper when "KASA - PEŞİN" is clicked.
#include "ceksenet/CekSenetEkranlari.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/CekSenetListeU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class CekSenetListeYolculuk : public CekSenetDbTest {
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
        for (QWidget* w : { static_cast<QWidget*>(&frmSenetTahsilOdemeList()), static_cast<QWidget*>(&frmSenetHareketRapor1()) })
            w->close();
        frmSenetTahsilOdemeList().ADOHareketCH.close();
        frmSenetHareketRapor1().ADOHareketCH.close();
        EkranKaydi() = m_kayit;
        CekSenetDbTest::TearDown();
    }

    // The screen the menu code `kod` opens, once it shows.
    static QWidget* menudenAc(int kod, QWidget& form)
    {
        fnkMenuSEC(kod);
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.isVisible(); }, 2000));
        return &form;
    }

    std::unique_ptr<gui::AnaPencere> ana;

    static QList<int> idler(const ui::DataGrid* g)
    {
        QList<int> out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    static void satiraTikla(ui::DataGrid* g, int satir)
    {
        const QModelIndex i = g->view()->model()->index(satir, g->model()->columnOfField(u"EVRAKNO"_s));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(i).center());
    }

private:
    TCekSenetGirisleri m_giris;
    TEkranKaydi m_kayit;
};

TEST_F(CekSenetListeYolculuk, APickedNoteIsSettledAndTheReportShowsItCollected)
{
    Dialogs::ScriptedAnswers cevap; // a message fails the journey instead of waiting for a click
    const int kasa = kasaBankaEkle(u"MERKEZ KASA"_s);
    const int ali = cariEkle(u"Ali Yapı Ltd."_s);
    const int veli = cariEkle(u"Veli Gıda A.Ş."_s);
    const QDate bugun = QDate::currentDate();
    const int aliSenet = kagitEkle(ali, kSenet, 1, 500, bugun.addDays(3), { { u"EVRAKNO"_s, u"S-1"_s } });
    const int veliSenet = kagitEkle(veli, kSenet, 1, 200, bugun.addDays(9), { { u"EVRAKNO"_s, u"S-2"_s } });
    const int borcSenet = kagitEkle(ali, kSenet, 0, 80, bugun.addDays(20), { { u"EVRAKNO"_s, u"S-3"_s } });

    TEkranKaydi& k = EkranKaydi();
    fnk_CekSenetEkranlariniKaydet(k);
    // After the registration: the payment form collects the paper in cash.
    QList<int> odenen;
    CekSenetGirisleri().frmSenetODE = [&](int h, int cari, tfFormAcIT) {
        odenen << h;
        conn().exec(u"UPDATE "_s + tablo()
                + u" SET ODEMEKODU=1, KASABANKAID=?, KASABANKAADI='MERKEZ KASA', ODEMETARIHI=TARIH WHERE CARIHAREKETID=?"_s,
            { kasa, h });
        tfCariHarInfo r;
        r.ch_CariHareketID = h;
        r.ch_CariID = cari;
        return r;
    };
    QWidget* liste = menudenAc(503, frmSenetTahsilOdemeList());
    ASSERT_TRUE(liste->isVisible());
    auto* g = c<ui::DataGrid>(*liste, "DBGCxHareket");
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 3; }, 3000));
    EXPECT_EQ(idler(g), (QList<int> { aliSenet, veliSenet, borcSenet }));
    EXPECT_EQ(g->displayText(0, u"CALC_VADEDURUM"_s), u"3 GÜN KALDI"_s);

    satiraTikla(g, 1);
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->currentRow() == 1; }, 2000));
    gui::tikla(c<QToolButton>(*liste, "btnOde"));
    EXPECT_EQ(odenen, (QList<int> { veliSenet }));
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 2; }, 3000));
    EXPECT_EQ(idler(g), (QList<int> { aliSenet, borcSenet }));

    // The title field is ticked: typing searches after the timer.
    gui::tikla(c<QLineEdit>(*liste, "EdtAraBul"));
    gui::yaz(u"veli"_s);
    ASSERT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 0; }, 3000));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();

    // The movement report: the collected note under "KASA - PEŞİN".
    QWidget* rapor = menudenAc(504, frmSenetHareketRapor1());
    ASSERT_TRUE(rapor->isVisible());
    auto* r = c<ui::DataGrid>(*rapor, "DBGCxHareket");
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->model()->rowCount() == 3; }, 3000));
    QRadioButton* kasaSecimi = nullptr;
    for (QRadioButton* b : rapor->findChildren<QRadioButton*>())
        if (b->text() == u"KASA - PEŞİN"_s)
            kasaSecimi = b;
    ASSERT_NE(kasaSecimi, nullptr);
    // On its circle: a radio button stretched by its layout takes clicks on its circle and text only.
    QTest::mouseClick(kasaSecimi, Qt::LeftButton, {}, QPoint(8, kasaSecimi->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([r] { return r->model()->rowCount() == 1; }, 3000));
    EXPECT_EQ(idler(r), QList<int> { veliSenet });
    EXPECT_EQ(r->displayText(0, u"HSB_ODEMESEKLI"_s), u"NAKİT"_s);
    EXPECT_EQ(r->displayText(0, u"JNKB_KASABANKAADI"_s), u"MERKEZ KASA"_s);
    EXPECT_EQ(r->displayText(0, u"CALC_VADEDURUM"_s), u"-"_s);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

} // namespace
