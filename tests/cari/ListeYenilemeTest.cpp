// The lists as the user meets them: docked as main-window tabs they fill on opening; after a
// collection and a cash-book save the open cash list, account list and home page show the new
// figures without a manual refresh (one change notice, once per action, never inside a
// transaction); the account list's search and the home page's tiles are read on a worker with its
// own connection while the window stays free, and a window closed before the rows arrive is left
// alone.
#include "cari/CariAylikRapor1U.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariListeleU.h"
#include "cari/kasa/KasaDefteriKurallari.h"
#include "cari/kasa/KasaListe1U.h"
#include "cari/kasa/KasaOdemeTestSupport.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/MainContentU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/WaitPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QTextBrowser>
#include <QTest>

namespace {

class ListeYenilemeTest : public KasaOdemeDb {
protected:
    void SetUp() override
    {
        KasaOdemeDb::SetUp();
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
    }
    void TearDown() override
    {
        cevap.reset();
        conn().setExecuteHook(nullptr);
        KasaOdemeDb::TearDown();
    }
    // The statements the main connection runs from now on.
    QStringList& izle()
    {
        calisanlar.clear();
        conn().setExecuteHook([this](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute)
                calisanlar << sql;
        });
        return calisanlar;
    }
    static bool bekle(const std::function<bool()>& kosul) { return QTest::qWaitFor(kosul, 10000); }
    // A field of the row whose `anahtar` field is `deger`; null without one.
    static QVariant alan(db::RowSet& d, const QString& anahtar, const QVariant& deger, const QString& alanAdi)
    {
        if (!d.active())
            return {};
        for (int i = 0; i < d.recordCount(); ++i)
            if (d.valueAt(i, d.fieldIndex(anahtar)) == deger)
                return d.valueAt(i, d.fieldIndex(alanAdi));
        return {};
    }

    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList calisanlar;
};

TEST_F(ListeYenilemeTest, TabListsFillWhenOpenedWithoutASearch)
{
    const int ali = kartEkle(u"Ali Yapı"_s);
    hareketEkle({ { u"CARIID"_s, ali }, { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(9, 0)) },
        { u"BORC"_s, 100.0 }, { u"TUTAR"_s, 100.0 }, { u"ISLEMKODU"_s, 0 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    TfrmAnaForm ana;

    // Opened as the menu opens them: docked as a tab, then shown or called.
    TfrmCariListele liste;
    ana.fnk_TabForm_Show(&liste);
    liste.show();
    EXPECT_TRUE(bekle([&] { return liste.adoCariList.active() && liste.adoCariList.recordCount() == 1; }));

    TfrmCariHareket_Toplu toplu;
    ana.fnk_TabForm_Show(&toplu);
    toplu.show();
    auto* pb = toplu.findChild<QComboBox*>(u"lbox_parabirimlist"_s);
    ASSERT_NE(pb, nullptr);
    ASSERT_GE(pb->count(), 2);
    EXPECT_EQ(pb->itemText(0), u"TÜMÜ"_s);
    const TTarihAraligi ay = fnk_BuAy();
    for (const auto& [ad, gun] : { std::pair { "EDTBaslaTarih", ay.basla }, std::pair { "EdtBitisTarih", ay.bitis },
             std::pair { "EDTBaslaVadeTarih", ay.basla }, std::pair { "EdtBitisVadeTarih", ay.bitis } }) {
        auto* e = toplu.findChild<ui::DateEdit*>(QString::fromLatin1(ad));
        ASSERT_NE(e, nullptr) << ad;
        EXPECT_EQ(e->date(), gun) << ad;
    }
    EXPECT_TRUE(bekle([&] { return toplu.ADOHareketCH.active() && toplu.ADOHareketCH.recordCount() == 1; }));

    TfrmCariAylikRapor1 rapor;
    ana.fnk_TabForm_Show(&rapor);
    rapor.fnk_ShowForm();
    EXPECT_TRUE(bekle([&] { return rapor.AdoCariRapor.active() && rapor.AdoCariRapor.recordCount() == 1; }));
}

TEST_F(ListeYenilemeTest, OpenListsAndHomePageShowNewFiguresAfterACollectionAndACashBookSave)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int ali = kartEkle(u"Ali Yapı"_s);
    TfrmKasaListe kasaListe;
    kasaListe.fnk_ShowForm(u"Kasa"_s);
    TfrmCariListele cariListe;
    cariListe.fnk_AramaYap();
    TfrmContent anaSayfa;
    anaSayfa.tmrBaslatTimer();
    arkaPlaniBekle();
    const auto kasaKalan = [&] { return alan(kasaListe.fdKasaBankaList, u"KASABANKAID"_s, kasa, u"TT_KALANTUTAR"_s); };
    const auto cariAlacak
        = [&] { return alan(cariListe.adoCariList, u"CARIID"_s, ali, u"CALC_ALACAKBAKIYESI"_s).toDouble(); };
    const auto kutu = [&] {
        const auto& k = anaSayfa.kasaKutulari().kutular;
        return k.size() == 1 ? k[0].kalan : -1.0;
    };
    ASSERT_EQ(kasaKalan().toDouble(), 0);
    ASSERT_EQ(cariAlacak(), 0);
    ASSERT_EQ(kutu(), 0);

    // A collection of 250 from the account into the cash box: nothing is searched by hand.
    yeniOdeme(kasa, ali, 1, 1, 250);
    EXPECT_TRUE(bekle([&] { return kasaKalan().toDouble() == 250 && cariAlacak() == 250 && kutu() == 250; }))
        << kasaKalan().toDouble() << " " << cariAlacak() << " " << kutu();
    EXPECT_TRUE(bekle([&] { return anaSayfa.wBrow_Main->toPlainText().contains(u"250,00"_s); }));

    // The cash book takes 75 more in.
    const TDefterHesabi h { kasa, kbtKasa, u"Merkez Kasa"_s };
    db::Dataset defter, cikan;
    for (auto [liste, taraf] : { std::pair { &defter, int(dtGiren) }, std::pair { &cikan, int(dtCikan) } }) {
        fnk_DefterHareketAlanlariKur(*liste);
        fnk_DefterListeOlaylariKur(*liste, taraf, [h] { return h; });
        TDefterListeSecenek s;
        s.kasaId = kasa;
        s.taraf = taraf;
        ASSERT_TRUE(fnk_DefterListeAc(*liste, s));
    }
    defter.append(); // the collection's row is listed: a new one is typed below it
    defter.fieldByName(u"ALACAK"_s)->setValue(75.0);
    ASSERT_EQ(fnk_DefterKaydet(defter, cikan), 1);
    EXPECT_TRUE(bekle([&] { return kasaKalan().toDouble() == 325 && kutu() == 325; }));
    EXPECT_TRUE(bekle([&] { return anaSayfa.wBrow_Main->toPlainText().contains(u"325,00"_s); }));
    EXPECT_EQ(cariAlacak(), 250);
}

TEST_F(ListeYenilemeTest, TheNoticeGoesOutOncePerTurnAndAfterTheCommit)
{
    int gelen = 0;
    QObject alici;
    QObject::connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, &alici, [&] { ++gelen; });
    QCoreApplication::processEvents(); // a notice left from before
    gelen = 0;
    {
        db::Transaction t(conn());
        for (int i = 0; i < 3; ++i)
            DegisiklikBildirimi().bildir();
        QTest::qWait(60);
        EXPECT_EQ(gelen, 0) << "nobody reads while the transaction is open";
        t.commit();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return gelen > 0; }, 2000));
    QTest::qWait(60);
    EXPECT_EQ(gelen, 1);
}

TEST_F(ListeYenilemeTest, TheAccountListsSearchIsReadOnAWorkerAndFillsWhenItArrives)
{
    kartEkle(u"Ali Yapı"_s);
    kartEkle(u"Veli Gıda"_s);
    auto liste = std::make_unique<TfrmCariListele>();
    ui::DataGrid* grid = liste->findChild<ui::DataGrid*>(u"grdCariList"_s);
    ASSERT_NE(grid, nullptr);
    const QStringList& calisan = izle();
    liste->tmrAramaTimer();
    // The timer's handler returned at once: nothing read here, the grid waits under the indicator.
    EXPECT_FALSE(liste->adoCariList.active());
    EXPECT_TRUE(calisan.isEmpty()) << calisan.join(u"\n"_s).toStdString();
    ui::BusyOverlay* gosterge = ui::BusyOverlay::of(grid, false);
    ASSERT_NE(gosterge, nullptr);
    EXPECT_FALSE(gosterge->isHidden());
    arkaPlaniBekle();
    EXPECT_EQ(liste->adoCariList.recordCount(), 2);
    EXPECT_TRUE(liste->HSB_ChTopBKY.active());
    EXPECT_TRUE(gosterge->isHidden());
    EXPECT_TRUE(calisan.filter(u"CHKART"_s, Qt::CaseInsensitive).isEmpty())
        << "the rows came from the worker's connection: " << calisan.join(u"\n"_s).toStdString();

    // A window closed before its rows arrive is left alone.
    liste->tmrAramaTimer();
    liste.reset();
    arkaPlaniBekle();
}

} // namespace
