// The favourites chooser "Favori Stok Seç" on the display, reached from the point of sale (menu
// 601) in the main window's page: its panel opened, "FAVORİ STOKLARI DEĞİŞTİR" shows the chooser;
// a card without a barcode is refused its tick, a card with one is marked; back on the sale the
// marked card has its tile, and a click on the tile rings it up on the open sale.
#include "belge/perakende/PerkSatisU.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokFavoriSec1U.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class StokFavoriYolculuk : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        TfonkKontrol::kancalar() = {};
        m_ekranlar = EkranKaydi();
        m_girisler = PerakendeGirisleri();
        m_ayarlar = Ayarlar();
        fnk_PerkSatisKaydet(EkranKaydi());
        m_kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [this] { return m_kasiyer; };
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return 0; };
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MAĞAZA"_s }, { u"SILINDI"_s, false } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        if (TfrmPerkSatis* f = m_satis) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        frmStokFavoriSec1().adoStokFavori.close();
        ana.reset();
        EkranKaydi() = m_ekranlar;
        PerakendeGirisleri() = m_girisler;
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }

    // Clicks the row's "SEÇ" box, as the user ticks it.
    static void secTikla(TfrmStokFavoriSec1& d, int stokId)
    {
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdFavori");
        db::Dataset& ds = d.adoStokFavori;
        int satir = -1;
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, ds.fieldIndex(u"STOKID"_s)).toInt() == stokId)
                satir = i;
        ASSERT_GE(satir, 0);
        QTableView* v = g->view();
        const QModelIndex hucre = g->model()->index(satir, g->model()->columnOfComputed(u"SEÇ"_s));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(hucre).center());
    }

    std::unique_ptr<gui::AnaPencere> ana;
    QPointer<TfrmPerkSatis> m_satis;

private:
    TEkranKaydi m_ekranlar;
    TPerakendeGirisleri m_girisler;
    TProgramAyarlari m_ayarlar;
    int m_kasiyer = 0;
};

TEST_F(StokFavoriYolculuk, TheChoosersTickGivesTheSaleATileThatRingsTheItemUp)
{
    const int ekmek = kart(u"EKMEK"_s, { { u"BARKOD"_s, u"869001"_s }, { u"PERK_SATISFIYAT"_s, 12.5 },
                                           { u"KDVDAHILPERKSATISFIYAT"_s, true }, { u"KDVORAN"_s, 10 } });
    const int poset = kart(u"EKMEK POŞETİ"_s, { { u"PERK_SATISFIYAT"_s, 0.25 } });
    kart(u"SÜT"_s, { { u"BARKOD"_s, u"869002"_s }, { u"PERK_SATISFIYAT"_s, 30 } });

    fnkMenuSEC(601);
    TfrmPerkSatis* f = m_satis = &frmPerkSatis();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->isVisible(); }, 2000));
    // The sale window made last (a held sale makes one of its own) is in front.
    EXPECT_EQ(ana->onSayfa(), f->windowTitle());
    // Narrower than the panel's own width: the panel waits for its button.
    QWidget* panel = c<QWidget>(*f, "pnlFavori");
    EXPECT_FALSE(panel->isVisible());
    gui::tikla(c<QToolButton>(*f, "btnFavoriPanel"));
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }, 2000));
    EXPECT_TRUE(f->findChildren<QFrame*>(u"kutu_%1"_s.arg(ekmek)).isEmpty());

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        auto& s = static_cast<TfrmStokFavoriSec1&>(d);
        EXPECT_EQ(d.objectName(), u"frmStokFavoriSec1"_s);
        ASSERT_TRUE(gui::odakta(c<QLineEdit>(d, "EdtAraBul")));
        gui::yaz(u"EKMEK"_s);
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.adoStokFavori.recordCount() == 2; }, 2000));
        // No barcode: refused, left unmarked.
        secTikla(s, poset);
        EXPECT_EQ(cevap.texts(),
            QStringList { u"Barkod Numarası Boş\rBarkod Numarası olmayan kayıtlar listede gösterilmez"_s });
        secTikla(s, ekmek);
        gui::tikla(c<QPushButton>(d, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000));
    });
    gui::tikla(c<QPushButton>(*f, "btnFavoriDegistir"));
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKADI FROM "_s + AktifTabloOnEki + u"StokKart WHERE HIZLISATIS_FAVORIYAP<>0"_s),
        QStringList { u"EKMEK"_s });

    // The tile of the marked card, clicked: the item is on the sale.
    QFrame* kutu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (kutu = f->findChild<QFrame*>(u"kutu_%1"_s.arg(ekmek))) != nullptr; }, 2000));
    EXPECT_EQ(f->findChildren<QFrame*>(QRegularExpression(u"^kutu_"_s)).size(), 1);
    gui::tikla(kutu);
    const int satis = f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    ASSERT_GT(satis, 0);
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKADI, MIKTAR, BFIYAT FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=7"_s,
                  { satis }),
        QStringList { u"EKMEK|1|12.5"_s });
    EXPECT_EQ(c<ui::DataGrid>(*f, "grdKalemler")->view()->model()->rowCount(), 1);
    EXPECT_EQ(cevap.texts().size(), 1) << cevap.texts().join(u"\n"_s).toStdString();
}

} // namespace
