// The home page: the start sequence on a small company (the tiles, the start page and the charts
// drawn from the very rows the data files hold), a failing statement, the quick buttons through
// the registry, the docking into the main window, the chart series, and the query plans of the
// chart and due-list statements.
#include "core/ui/MainContentU.h"

#include "cari/CariTestSupport.h"
#include "core/AnaSayfaGrafik.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GrafikCizimU.h"
#include "core/ui/MenuSEC.h"
#include "support/YetkiSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace anasayfa;

namespace {

// Returns the file's bytes, or the marker <yok> when it cannot be opened, so a comparison tells a
// file that was never written from one that is there but empty.
QByteArray okuBaytlar(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

// The directory is joined without a separator, so dir_startPage must already end in one.
QString veriDosyasi(const QString& ad)
{
    return AktifDizin.dir_startPage + u"data/"_s + ad;
}

} // namespace

// ---- chart series and axis --------------------------------------------------------------------

TEST(AnaSayfaGrafik, SerilerDosyadakiSiraVeRenklerle)
{
    // A row holds the month, the first amount, the second amount and the remainder. A month lands
    // at index month - 1, so month 3 is read at deger[2]. For Cari the two amounts swap places:
    // the second one, 40, becomes series 0 and the first one, 100, becomes series 1.
    const GrafikCizimi cari = fnk_GrafikCizimi(Grafik::Cari, { { 3, 100, 40, 60 } });
    EXPECT_EQ(cari.seriler[0].ad, u"ALACAKLAR"_s);
    EXPECT_EQ(cari.seriler[0].deger[2], 40); // credits first
    EXPECT_EQ(cari.seriler[1].ad, u"BORCLAR "_s);
    EXPECT_EQ(cari.seriler[1].deger[2], 100);
    EXPECT_EQ(cari.seriler[0].zemin, QColor(74, 243, 86));
    EXPECT_EQ(cari.seriler[1].zemin, cari.seriler[0].kenar);
    // Banka keeps the row's own order, so 500 stays in series 0 and 120.25 in series 1. Months 2
    // and 12 land at indexes 1 and 11; the ten months without a row must still have a value,
    // because the series has a fixed length of twelve.
    const GrafikCizimi banka = fnk_GrafikCizimi(Grafik::Banka, { { 2, 500, 120.25, 379.75 }, { 12, 1, 2, -1 } });
    EXPECT_EQ(banka.seriler[0].ad, u"GİREN"_s);
    EXPECT_EQ(banka.seriler[0].deger[1], 500); // money in first
    EXPECT_EQ(banka.seriler[1].deger[1], 120.25);
    EXPECT_EQ(banka.seriler[1].deger[11], 2);
    EXPECT_EQ(banka.seriler[0].deger[0], 0); // a month without movements stands at 0
}

// Checks the rounded axis for typical ranges. For 0 to 1234.5 the step is 500 and the top 1500,
// the first multiple of the step that covers the value; for -40 to 200 the step is 50, so the
// bottom drops to -50. With nothing but zeros the axis still runs from 0 to 1, so its height is
// not zero.
TEST(AnaSayfaGrafik, EksenSifiriVeTumDegerleriKapsar)
{
    struct Durum {
        double enAz, enCok;
        GrafikEkseni beklenen;
    };
    const Durum durumlar[] = {
        { 0, 0, { 0, 1, 1 } },
        { 0, 100, { 0, 100, 20 } },
        { 0, 1234.5, { 0, 1500, 500 } },
        { -40, 200, { -50, 200, 50 } },
        { 0, 0.3, { 0, 0.3, 0.1 } },
    };
    // The highest value goes into the first amount of January and the lowest into the second
    // amount of February, so an axis computed from one series or one month alone fails the cases
    // that need both.
    for (const Durum& d : durumlar) {
        const GrafikEkseni e
            = fnk_GrafikEkseni(fnk_GrafikCizimi(Grafik::Kasa, { { 1, d.enCok, 0, 0 }, { 2, 0, d.enAz, 0 } }));
        // Compared with a tolerance of a few units in the last place, since a bound built from
        // steps such as 3 × 0.1 is not exactly 0.3 in binary.
        EXPECT_DOUBLE_EQ(e.alt, d.beklenen.alt) << d.enAz << ".." << d.enCok;
        EXPECT_DOUBLE_EQ(e.ust, d.beklenen.ust) << d.enAz << ".." << d.enCok;
        EXPECT_DOUBLE_EQ(e.adim, d.beklenen.adim) << d.enAz << ".." << d.enCok;
    }
}

// ---- the page on a company --------------------------------------------------------------------

class AnaSayfaTest : public CariDbTest {
protected:
    // Read once when the fixture is built, so the rows a test writes and the values it expects
    // share one date.
    const QDate bugun = QDate::currentDate();

    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s; // the company's currency, put back after
    }

    // A cash box with 100 in and 30 out in USD today, an account with a movement due in three days
    // (warned five days before), a March movement and an agenda entry of today.
    void ornekSirket()
    {
        // The box itself is in TRY while its movement below is in USD, which lets the tests see
        // which of the two currencies labels the tile. The angle brackets in the name test the
        // escaping. The returned key ties the movement to the box.
        const int kasa = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, u"Merkez <Kasa>"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"KASABANKATURU"_s, 1 } });
        // For a cash box ALACAK is money in and BORC money out, so the balance is 100 - 30 = 70,
        // the 70,00 that the tests look for on the tile and on the start page.
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"PARABIRIMID"_s, u"USD"_s },
            { u"ALACAK"_s, 100.0 }, { u"BORC"_s, 30.0 }, { u"TARIH"_s, QDateTime(bugun, QTime(9, 0)) },
            { u"ODEMETARIHI"_s, QDateTime(bugun, QTime(9, 0)) }, { u"HAREKETTURKODU"_s, 9 } });
        const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Öz & Gıda"_s } });
        // Due today + 3 with a warning 5 days ahead, the warning period began two days ago, so the
        // movement belongs in today's due list.
        hareketEkle({ { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(bugun, QTime()) },
            { u"VADETARIHI"_s, QDateTime(bugun.addDays(3), QTime()) }, { u"VADEUYARIVER"_s, true },
            { u"GUNONCEUYAR"_s, 5 }, { u"ACIKLAMA"_s, u"vadeli satış"_s }, { u"BORC"_s, 1234.5 },
            { u"TUTAR"_s, 1234.5 } });
        // This credit of 40 fills index 2 of the account chart. In a run during March the debit
        // above falls in the same month, but it goes to the other series, so the expected credits
        // stay at 40.
        hareketEkle({ { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate(bugun.year(), 3, 5), QTime(14, 0)) },
            { u"ALACAK"_s, 40.0 }, { u"TUTAR"_s, 40.0 }, { u"ISLEMKODU"_s, 1 } });
        // The unclosed tag in the caption would vanish from the rendered page if it were not
        // escaped. The reminder time, 10:15, differs from the start time, 10:30, so a test can
        // tell which of them is shown.
        satirEkle(SistemTabloOnEki + u"FAjanda"_s,
            { { u"CAPTION"_s, u"Toplantı <b>"_s }, { u"MESSAGE"_s, u"Bütçe"_s },
                { u"START"_s, QDateTime(bugun, QTime(10, 30)) }, { u"FINISH"_s, QDateTime(bugun, QTime(11, 30)) },
                { u"ACTUALSTART"_s, QDateTime(bugun, QTime(10, 30)) },
                { u"ACTUALFINISH"_s, QDateTime(bugun, QTime(11, 30)) },
                { u"REMINDERDATE"_s, QDateTime(bugun, QTime(10, 15)) }, { u"AJANDA_TURKODU"_s, u"AJANDA"_s },
                { u"TAMAMLANDI"_s, false } });
    }
};

// Runs the whole start sequence once and compares three views of the same data: the widgets, the
// files on disk and a fresh read from the database.
TEST_F(AnaSayfaTest, BaslatmaSirasiDosyalardakiSatirlariCizer)
{
    ornekSirket();
    TfrmContent f;
    f.resize(1200, 900);
    f.show();
    // Showing the page is not enough: the start panel and the quick buttons stay hidden until the
    // start step has run.
    EXPECT_FALSE(f.pnl_Baslangic->isVisible());
    EXPECT_FALSE(f.btnHM_BankaOdeme->isVisible());
    // The timer's handler is called directly, so the test decides when the start happens;
    // arkaPlaniBekle then waits for the background reads whose results are checked below.
    f.tmrBaslatTimer();
    arkaPlaniBekle();
    EXPECT_TRUE(f.pnl_Baslangic->isVisible());
    EXPECT_TRUE(f.btnHM_BankaOdeme->isVisible());
    EXPECT_TRUE(f.btnHM_stokEkle->isVisible());
    EXPECT_EQ(f.page_mainAlt->currentWidget(), f.tab_webmain);

    // One tile, labelled with the movement's currency, its name escaped.
    ASSERT_EQ(f.kasaKutulari().kutular.size(), 1u);
    // Tiles are found by object name, kasaKutusu_ followed by their position in kutular, so tile 0
    // must carry the identifier of element 0.
    auto* kutu = f.findChild<QLabel*>(u"kasaKutusu_0"_s);
    ASSERT_NE(kutu, nullptr);
    EXPECT_TRUE(kutu->text().contains(u"Merkez &lt;Kasa&gt;</font></b> "_s)) << kutu->text().toStdString();
    EXPECT_TRUE(kutu->text().contains(u"(USD)"_s));
    EXPECT_TRUE(kutu->text().contains(u">70,00<"_s));
    EXPECT_EQ(kutu->property("kasaBankaId").toInt(), f.kasaKutulari().kutular[0].kasaBankaId);

    // The start page and data-start.dat hold the same rows.
    const BaslangicVerisi& v = f.baslangicVerisi();
    ASSERT_EQ(v.ajanda.size(), 1u);
    ASSERT_EQ(v.vadeli.size(), 1u);
    ASSERT_EQ(v.bakiye.size(), 1u);
    // Serialising the rows the page holds and comparing bytes shows that the file was written from
    // the same read, with the same order and formatting.
    EXPECT_EQ(okuBaytlar(veriDosyasi(u"data-start.dat"_s)), fnk_DataStartJson(v));
    // The plain text is taken after the HTML has been rendered, so the names are expected in their
    // original form here, while the tile's text above is HTML source and holds the escaped form.
    const QString sayfa = f.wBrow_Main->toPlainText();
    for (const QString& s : { u"Toplantı <b>"_s, u"10:15"_s, u"Öz & Gıda"_s, u"1.234,50"_s, u"USD"_s, u"70,00"_s })
        EXPECT_TRUE(sayfa.contains(s)) << s.toStdString() << "\n" << sayfa.toStdString();

    // The charts of this year: drawn and written from the same month rows.
    const int yil = bugun.year();
    // The running year is selected at the start, and the box offers five years, the last of them
    // four years back.
    EXPECT_EQ(f.cbchart_YEAR->currentData().toInt(), yil);
    ASSERT_EQ(f.cbchart_YEAR->count(), 5);
    EXPECT_EQ(f.cbchart_YEAR->itemData(4).toInt(), yil - 4);
    for (size_t i = 0; i < 4; ++i) {
        const Grafik g = kGrafikler[i];
        // A second, direct read serves as the reference. The drawn series and both files of a
        // chart must match what is derived from it, so a chart and its table cannot drift apart.
        const GrafikVerisi okunan = fnk_GrafikOku(g, yil);
        EXPECT_EQ(okuBaytlar(veriDosyasi(fnk_GrafikDatAdi(g))), fnk_GrafikDat(g, okunan.aylar));
        EXPECT_EQ(okuBaytlar(veriDosyasi(fnk_GrafikTabloAdi(g))), fnk_GrafikTablo(g, okunan.aylar));
        EXPECT_EQ(f.grafikler[i]->cizim().seriler[0].deger, fnk_GrafikCizimi(g, okunan.aylar).seriler[0].deger);
        EXPECT_EQ(f.grafikler[i]->cizim().seriler[1].deger, fnk_GrafikCizimi(g, okunan.aylar).seriler[1].deger);
    }
    EXPECT_EQ(f.grafikler[0]->cizim().seriler[0].deger[2], 40); // March credits
    // The cash movement is in dollars: the lira chart leaves it out.
    EXPECT_EQ(f.grafikler[1]->cizim().seriler[0].deger[size_t(bugun.month() - 1)], 0);
    // Month names appear in the table for months that have rows, which is what the check after the
    // year change relies on to see that the old table is gone.
    EXPECT_TRUE(f.grafikTablolari[0]->toPlainText().contains(u"MART"_s));

    // A year without movements takes effect when the chart tab is shown: empty charts and files.
    f.cbchart_YEAR->setCurrentIndex(4);
    // The year has to be chosen before this switch, because showing the tab is what makes the new
    // year take effect; the wait then covers the read.
    f.page_mainAlt->setCurrentWidget(f.tabweb_carikasa);
    arkaPlaniBekle();
    // An empty year still rewrites the file. Without that, the data of the running year would stay
    // on disk beside an empty chart.
    EXPECT_EQ(okuBaytlar(veriDosyasi(u"data-cari-grafik.dat"_s)), fnk_GrafikDat(Grafik::Cari, {}));
    EXPECT_EQ(f.grafikler[0]->cizim().seriler[0].deger, (std::array<double, 12> {}));
    EXPECT_FALSE(f.grafikTablolari[0]->toPlainText().contains(u"MART"_s));
}

// Breaks two reads on purpose and checks that each failure stays in its own part while the other
// parts fill as usual.
TEST_F(AnaSayfaTest, BasarisizAdimSayfayiBosBirakmaz)
{
    ornekSirket();
    // Dropping the tables after the sample rows are in makes the agenda and tile statements fail,
    // but leaves the account and its movements readable.
    conn().exec(u"DROP TABLE "_s + SistemTabloOnEki + u"FAjanda"_s);
    conn().exec(u"DROP TABLE "_s + AktifTabloOnEki + u"KASABANKATANIM"_s);
    Dialogs::ScriptedAnswers cevaplar;
    TfrmContent f;
    f.resize(1000, 700);
    f.show();
    f.tmrBaslatTimer();
    arkaPlaniBekle();
    EXPECT_TRUE(f.pnl_Baslangic->isVisible());
    // The tile panel stays visible after a failure because it has to carry the error label; it is
    // hidden when the user's rights leave no tile to show.
    EXPECT_TRUE(f.pnlKasaDurum->isVisible());
    EXPECT_NE(f.findChild<QLabel*>(u"kasaKutusuHata"_s), nullptr);
    const QString sayfa = f.wBrow_Main->toPlainText();
    // Exactly one section of the start page reports a failure, the agenda. The failed tiles speak
    // through their own label and add nothing here.
    EXPECT_EQ(sayfa.count(u"Bu bölüm okunamadı."_s), 1) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(u"Öz & Gıda"_s)); // the due list still read
    // The information box names the failed part by its key in the data file, ajanda_note.
    EXPECT_TRUE(f.mmInfo->toPlainText().contains(u"ajanda_note"_s));
    // A failed part is written as an empty array, so the file keeps its structure and the due list
    // after it still has its rows.
    EXPECT_TRUE(okuBaytlar(veriDosyasi(u"data-start.dat"_s)).startsWith("{\"ajanda_note\":[],\"vadeli_ba\":[{"));
    EXPECT_EQ(f.grafikler[0]->cizim().seriler[0].deger[2], 40);
}

// Shows on which connection the reads run by listening to the window's own connection: a statement
// run on a worker's connection does not reach this hook, so its absence from the list is the
// proof.
TEST_F(AnaSayfaTest, KutularBakiyelerVeGrafiklerIsciBaglantisindaOkunurSayfaBeklemez)
{
    ornekSirket();
    QStringList calisan;
    conn().setExecuteHook([&calisan](db::Connection::Phase p, const QString& sql) {
        // A statement passes the hook in more than one phase; recording it before execution lists
        // it once, even if it then fails.
        if (p == db::Connection::Phase::WillExecute)
            calisan << sql;
    });
    // Held by pointer so that the page can be destroyed in the middle of a read at the end of the
    // test.
    auto f = std::make_unique<TfrmContent>();
    f->resize(1000, 700);
    f->show();
    f->tmrBaslatTimer();
    // The page shows at once; the tiles and the start page wait for their rows.
    EXPECT_TRUE(f->pnl_Baslangic->isVisible());
    // The checks from here to the wait see the page as the timer call left it: the panel is open
    // but has no tiles yet, and the page does not count itself ready.
    EXPECT_TRUE(f->pnlKasaDurum->isVisible());
    EXPECT_TRUE(f->kasaKutulari().kutular.empty());
    EXPECT_EQ(f->findChild<QLabel*>(u"kasaKutusu_0"_s), nullptr);
    EXPECT_TRUE(calisan.filter(u"KASABANKATANIM"_s, Qt::CaseInsensitive).isEmpty());
    EXPECT_TRUE(calisan.filter(u"hsbKalan"_s, Qt::CaseInsensitive).isEmpty());
    EXPECT_FALSE(f->fnk_Hazir());
    int hazir = 0;
    // Connected after the start call and before the wait, which is early enough because the page
    // was just seen not to be ready. The counter must end at 1: one signal for the whole start,
    // not one for each read.
    QObject::connect(f.get(), &TfrmContent::hazir, [&hazir] { ++hazir; });
    arkaPlaniBekle();
    EXPECT_TRUE(f->fnk_Hazir());
    EXPECT_EQ(hazir, 1);
    ASSERT_EQ(f->kasaKutulari().kutular.size(), 1u);
    EXPECT_NE(f->findChild<QLabel*>(u"kasaKutusu_0"_s), nullptr);
    EXPECT_TRUE(f->wBrow_Main->toPlainText().contains(u"70,00"_s));
    EXPECT_TRUE(calisan.filter(u"KASABANKATANIM"_s, Qt::CaseInsensitive).isEmpty())
        << calisan.join(u"\n"_s).toStdString();
    // Nor do the charts read a year of the journal on the window's thread.
    EXPECT_TRUE(calisan.filter(u"TT_BorcCikan"_s, Qt::CaseInsensitive).isEmpty())
        << calisan.join(u"\n"_s).toStdString();
    // The March value proves that the chart rows did arrive, so the empty filters above mean that
    // the reads ran elsewhere, not that they were skipped.
    EXPECT_EQ(f->grafikler[0]->cizim().seriler[0].deger[2], 40);
    // The hook holds a reference to the local list, so it must be removed before the list goes out
    // of scope.
    conn().setExecuteHook(nullptr);

    // A page gone before its rows arrive is left alone.
    f->btnKasaDurumListeClick();
    // The click has just started a read of the tiles. The page is destroyed while that read may
    // still be running, and the wait lets it finish; the test passes if delivering the result does
    // not touch the destroyed page.
    f.reset();
    arkaPlaniBekle();
}

TEST_F(AnaSayfaTest, GrafikSirketParaBirimindeToplarDovizEklenmez)
{
    // December: lira debits 3.001,00 and credits 1.075,75, and a dollar credit of 2.000,00.
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Öz Gıda"_s } });
    // December is the last index of the series and, for most of the year, still ahead of today, so
    // the test also shows that the chart covers the full year and does not stop at the current
    // date.
    const int yil = bugun.year();
    // One of the two amounts is zero in each call, so their sum is the amount of the movement;
    // ISLEMKODU is 0 for a debit and 1 for a credit.
    const auto h = [&](double borc, double alacak, const QString& pb) {
        hareketEkle({ { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate(yil, 12, 10), QTime(10, 0)) },
            { u"BORC"_s, borc }, { u"ALACAK"_s, alacak }, { u"TUTAR"_s, borc + alacak },
            { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, pb } });
    };
    h(3001.0, 0, u"TRY"_s);
    h(0, 1075.75, u"TRY"_s);
    // If this dollar credit were added in, the credits would be 3075.75 and the remainder -74.75
    // instead of 1075.75 and 1925.25.
    h(0, 2000.0, u"USD"_s);
    const GrafikVerisi v = fnk_GrafikOku(Grafik::Cari, yil);
    ASSERT_TRUE(v.ok);
    // The read returns rows for months with movements only; the months between are filled with
    // zero when the chart is built.
    ASSERT_EQ(v.aylar.size(), 1u);
    EXPECT_EQ(v.aylar[0].ay, 12);
    EXPECT_DOUBLE_EQ(v.aylar[0].ilk, 3001.0);
    EXPECT_DOUBLE_EQ(v.aylar[0].ikinci, 1075.75);
    EXPECT_DOUBLE_EQ(v.aylar[0].kalan, 1925.25);
    // The expected text spans three neighbouring cells, so it checks the order of the columns and
    // the Turkish number format together. The spaces between the cells are part of the comparison.
    EXPECT_TRUE(QString::fromUtf8(fnk_GrafikTablo(Grafik::Cari, v.aylar))
                    .contains(u"ARALIK</td>   <td class=\"text-right borc\">3.001,00</td> <td class=\"text-right "
                              "alacak\">1.075,75</td> <td class=\"text-right kalan\">1.925,25</td>"_s));

    // The page names the currency its charts show.
    TfrmContent f;
    // The chart button loads the charts by itself, without the start sequence having run.
    f.btn_WEB_CariClick();
    arkaPlaniBekle();
    auto* kutu = f.findChild<QGroupBox*>(u"grp_data"_s);
    ASSERT_NE(kutu, nullptr);
    EXPECT_TRUE(kutu->title().endsWith(u"(TRY)"_s)) << kutu->title().toStdString();
}

// This account has no movements, so the tile takes its currency from the account's own record. The
// long name must give way so that the currency after it is not cut off.
TEST_F(AnaSayfaTest, UzunKasaAdiKisalirParaBirimiKutudaKalir)
{
    const QString ad = u"Ziraat Bankası Çarşı Şubesi Ticari Hesap"_s;
    satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
        { { u"KASABANKAADI"_s, ad }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"KASABANKATURU"_s, 2 } });
    TfrmContent f;
    f.btnKasaDurumListeClick();
    arkaPlaniBekle();
    auto* kutu = f.findChild<QLabel*>(u"kasaKutusu_0"_s);
    ASSERT_NE(kutu, nullptr);
    EXPECT_TRUE(kutu->text().contains(u"(TRY)"_s));
    // The visible text holds a shortened name, and the full one remains reachable in the tooltip.
    EXPECT_FALSE(kutu->text().contains(ad));
    EXPECT_TRUE(kutu->toolTip().contains(ad));
    // The caption's first line fits the tile.
    QTextDocument d;
    // The part before the first line break is the caption. It is laid out with the tile's own font
    // and without the default document margin, which would add to the measured width, and then
    // compared with the room inside the tile.
    d.setHtml(kutu->text().section(u"<br>"_s, 0, 0));
    d.setDefaultFont(kutu->font());
    d.setDocumentMargin(0);
    EXPECT_LE(d.idealWidth(), kutu->contentsRect().width());
}

// ---- quick buttons ----------------------------------------------------------------------------

TEST(AnaSayfaDugmeleri, KayitliEkranlariAcarHazirOlmayanSoyler)
{
    TEkranKaydi& k = EkranKaydi();
    // The registry is global and the callbacks set below refer to local variables of this test, so
    // the old entries are copied here and put back at the end; otherwise a later click would call
    // into destroyed objects.
    const TEkranKaydi eski = k;
    QStringList cagrilar;
    QWidget defter;
    QWidget* sekmeyeGiden = nullptr;
    // Stands in for the main window's tabs and records which widget would be shown there. It also
    // refers to a local variable and is cleared at the end.
    MenuBaglantilari().tabGoster = [&](QWidget* w) { sekmeyeGiden = w; };
    k.frmKasaDefteri.form = [&] { return &defter; };
    k.frmKasaDefteri.cagri
        = [&](int kasa, int tur, tfFormAcIT m) { cagrilar << u"defter %1 %2 %3"_s.arg(kasa).arg(tur).arg(int(m)); };
    k.frmCariHar_EkleDuzelt.cagri = [&](int cari) { cagrilar << u"hareket %1"_s.arg(cari); };
    k.frmCariEkleDuzelt.cagri = [&](int cari, tfFormAcIT m) { cagrilar << u"kart %1 %2"_s.arg(cari).arg(int(m)); };

    TfrmContent f;
    // Dialogs opened while this object lives are recorded instead of shown, so the clicks below do
    // not stop at a message box and the texts can be checked afterwards.
    Dialogs::ScriptedAnswers cevaplar;
    // click() works on a button that is not visible, so the page needs neither to be shown nor
    // started.
    for (QToolButton* b : { f.btnHM_BankaOdeme, f.btnHM_KasaOdeme, f.btnHM_borcAlacakEkle, f.btnHM_cariekle,
             f.btnHM_stokEkle, f.btnHM_stokAlisSatis })
        b->click();
    // The bank button opens the book with type 2 and the cash button with type 1, both with
    // identifier 0 and mode 0. The card button passes identifier 0 with the mode for a new record.
    // The order of the list is the order of the clicks.
    EXPECT_EQ(cagrilar,
        (QStringList { u"defter 0 2 0"_s, u"defter 0 1 0"_s, u"hareket 0"_s, u"kart 0 %1"_s.arg(int(faitYeniEkle)) }));
    EXPECT_EQ(sekmeyeGiden, &defter);
    // The stock screens are not built: each button says so.
    ASSERT_EQ(cevaplar.shown().size(), 2u);
    for (const auto& s : cevaplar.shown())
        EXPECT_EQ(s.text, u"Bu ekran henüz hazır değil."_s);

    MenuBaglantilari().tabGoster = nullptr;
    k = eski;
}

TEST_F(AnaSayfaTest, KapaliEkranlarinDugmeleriGizliCagrilariReddedilir)
{
    TEkranKaydi& k = EkranKaydi();
    const TEkranKaydi eski = k;
    QStringList cagrilar;
    QWidget defter;
    MenuBaglantilari().tabGoster = [](QWidget*) {};
    k.frmKasaDefteri.form = [&] { return &defter; };
    k.frmKasaDefteri.cagri = [&](int, int tur, tfFormAcIT) { cagrilar << u"defter %1"_s.arg(tur); };
    k.frmCariHar_EkleDuzelt.cagri = [&](int) { cagrilar << u"hareket"_s; };
    k.frmCariEkleDuzelt.cagri = [&](int, tfFormAcIT) { cagrilar << u"kart"_s; };

    // The rights must be in force before fnk_DugmeYetkileri is called, as that call is what turns
    // them into hidden buttons; closing the two modules covers one cash and two stock buttons.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s, u"ScrMDLStok"_s });
    TfrmContent f;
    f.fnk_DugmeYetkileri();
    // isHidden tells whether a button was hidden itself. isVisible would be false for the
    // permitted buttons too, because the page is never shown here.
    for (QToolButton* b : { f.btnHM_KasaOdeme, f.btnHM_stokEkle, f.btnHM_stokAlisSatis })
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QToolButton* b : { f.btnHM_BankaOdeme, f.btnHM_borcAlacakEkle, f.btnHM_cariekle })
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    {
        // A click that still arrives is refused.
        Dialogs::ScriptedAnswers cevaplar;
        // The handlers are called directly, past the hidden buttons, to show that each checks the
        // rights itself; hiding alone would not stop a call from elsewhere.
        f.btnHM_KasaOdemeClick();
        f.btnHM_stokAlisSatisClick();
        EXPECT_TRUE(cagrilar.isEmpty());
        // The refusals name screens 203 and 305, in the order of the two calls, and no callback
        // has run by then.
        EXPECT_EQ(cevaplar.texts(), (QStringList { fnk_EkranYetkisizMesaji(203), fnk_EkranYetkisizMesaji(305) }));
        // The permitted bank call goes through to the same book callback, so the refusal depends
        // on the area and not on the screen.
        f.btnHM_BankaOdemeClick();
        EXPECT_EQ(cagrilar, QStringList { u"defter 2"_s });
    }

    // The manager is never restricted.
    cagrilar.clear();
    menuKisitlaGiris(testKullanicisi(u"tovre"_s), { u"ScrMDLKasa"_s, u"ScrMDLStok"_s });
    // The same page is used again after the second login, so this also checks that buttons hidden
    // earlier are brought back and not just left as they were.
    f.fnk_DugmeYetkileri();
    for (QToolButton* b : { f.btnHM_BankaOdeme, f.btnHM_KasaOdeme, f.btnHM_borcAlacakEkle, f.btnHM_cariekle,
             f.btnHM_stokEkle, f.btnHM_stokAlisSatis })
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    f.btnHM_KasaOdemeClick();
    EXPECT_EQ(cagrilar, QStringList { u"defter 1"_s });

    MenuBaglantilari().tabGoster = nullptr;
    k = eski;
}

// A user who may only read an area is not offered the quick buttons that open its blank forms; the
// cash and bank books, which open lists, stay.
TEST_F(AnaSayfaTest, SaltOkunurAlaninEkleyenDugmeleriGosterilmez)
{
    const struct {
        const char* alan; // the read-only "Yetkiler" member
        QStringList gizli; // the quick buttons not offered
    } durumlar[] = {
        { "ScrYetkiCari", { u"btnHM_cariekle"_s } },
        { "ScrYetkiCariHareket", { u"btnHM_borcAlacakEkle"_s } },
        { "ScrYetkiStoklar", { u"btnHM_stokEkle"_s } },
        { "ScrYetkiStokHareket", { u"btnHM_stokAlisSatis"_s } },
        { "ScrYetkiKasaHareket", {} },
    };
    // Each case logs in anew and builds a new page, so no button state carries over from the case
    // before.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.alan);
        saltOkumaGiris(kKullaniciId, { QString::fromLatin1(d.alan) });
        TfrmContent f;
        f.fnk_DugmeYetkileri();
        // Comparing the hidden state with membership in the list checks both directions: the named
        // button is hidden and the other five are not.
        for (QToolButton* b : { f.btnHM_BankaOdeme, f.btnHM_KasaOdeme, f.btnHM_borcAlacakEkle, f.btnHM_cariekle,
                 f.btnHM_stokEkle, f.btnHM_stokAlisSatis })
            EXPECT_EQ(b->isHidden(), d.gizli.contains(b->objectName())) << b->objectName().toStdString();
    }
}

// ---- the parts of closed areas -----------------------------------------------------------------

// The sample company with a bank account beside its cash box (500 in today, in lira), a user whose
// rights close the given areas, and the page's start sequence run to its end.
TEST_F(AnaSayfaTest, KapaliAlanlarinRakamlariOkunmazGosterilmez)
{
    ornekSirket();
    const int banka = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
        { { u"KASABANKAADI"_s, u"Ziraat"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"KASABANKATURU"_s, 2 } });
    // Payment code 2 marks the bank side, as 1 marks the cash side in the sample company. The
    // balance of 500 differs from the cash box's 70, so each figure on the page can be traced to
    // its area.
    hareketEkle({ { u"KASABANKAID"_s, banka }, { u"ODEMEKODU"_s, 2 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"ALACAK"_s, 500.0 }, { u"TARIH"_s, QDateTime(bugun, QTime(11, 0)) },
        { u"ODEMETARIHI"_s, QDateTime(bugun, QTime(11, 0)) }, { u"HAREKETTURKODU"_s, 9 } });
    // Collected from the program's own list of restrictable members, so a member added there later
    // is closed in this case as well.
    QStringList hepsi;
    for (const YetkiUyesi& u : fnk_MenuKisitlaUyeleri())
        hepsi << QString::fromUtf16(u.uye);

    struct Durum {
        const char* ad;
        QStringList kapali;
        QStringList kutular; // the tiles' names
        QStringList gorunen, gorunmeyen; // on the start page
        // The entries drive more than the charts: index 0 also decides whether the due list has
        // rows, and indexes 1 and 2 whether cash and bank balances may appear.
        std::array<bool, 4> grafik; // cari, kasa, banka, pos
    };
    // The agenda entry is expected in each case, even with all areas closed. Closing the bank area
    // also takes away the fourth chart, which has no switch of its own in these cases. The case
    // with everything open comes first, so its chart files exist when the closed cases begin.
    const Durum durumlar[] = {
        { "hepsi açık", {}, { u"Merkez <Kasa>"_s, u"Ziraat"_s },
            { u"Toplantı <b>"_s, u"Öz & Gıda"_s, u"70,00"_s, u"500,00"_s, u"BANKA"_s }, {}, { true, true, true, true } },
        { "her alan kapalı", hepsi, {}, { u"Toplantı <b>"_s },
            { u"Kasa Banka Bakiyeleri"_s, u"70,00"_s, u"500,00"_s, u"KASA"_s, u"BANKA"_s, u"Vadesi"_s, u"Öz & Gıda"_s,
                u"1.234,50"_s },
            { false, false, false, false } },
        { "yalnız kasa kapalı", { u"ScrMDLKasa"_s }, { u"Ziraat"_s },
            { u"Toplantı <b>"_s, u"Öz & Gıda"_s, u"1.234,50"_s, u"500,00"_s, u"BANKA"_s }, { u"70,00"_s, u"KASA"_s },
            { true, false, true, true } },
        { "cari ve banka kapalı", { u"ScrMDLCari"_s, u"ScrMDLBanka"_s }, { u"Merkez <Kasa>"_s },
            { u"Toplantı <b>"_s, u"70,00"_s, u"KASA"_s }, { u"500,00"_s, u"BANKA"_s, u"Öz & Gıda"_s, u"Vadesi"_s },
            { false, true, false, false } },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        menuKisitlaGiris(kKullaniciId, d.kapali);
        TfrmContent f;
        f.resize(1200, 900);
        f.show();
        f.tmrBaslatTimer();
        arkaPlaniBekle();
        ASSERT_TRUE(f.fnk_Hazir());

        QStringList kutular;
        for (const KasaKutusu& k : f.kasaKutulari().kutular)
            kutular << k.ad;
        EXPECT_EQ(kutular, d.kutular);
        EXPECT_EQ(f.pnlKasaDurum->isVisible(), !d.kutular.isEmpty());
        // The pattern also matches the error label kasaKutusuHata, so the equal count shows that a
        // withheld tile is not reported as a failed read.
        EXPECT_EQ(f.findChildren<QLabel*>(QRegularExpression(u"^kasaKutusu"_s)).size(), d.kutular.size());

        const QString sayfa = f.wBrow_Main->toPlainText();
        for (const QString& m : d.gorunen)
            EXPECT_TRUE(sayfa.contains(m)) << m.toStdString() << "\n" << sayfa.toStdString();
        for (const QString& m : d.gorunmeyen)
            EXPECT_FALSE(sayfa.contains(m)) << m.toStdString() << "\n" << sayfa.toStdString();
        // The data file holds what the page shows: nothing of a closed area.
        const BaslangicVerisi& v = f.baslangicVerisi();
        // The rows themselves must be absent, not just their display, because the data file is
        // written from them.
        EXPECT_EQ(v.vadeli.empty(), !d.grafik[0]);
        EXPECT_EQ(okuBaytlar(veriDosyasi(u"data-start.dat"_s)), fnk_DataStartJson(v));
        // Code 1 is a cash balance and needs the cash area; any other code here is checked against
        // the bank area.
        for (const BakiyeDurum& b : v.bakiye)
            EXPECT_TRUE(b.odemekodu == u"1"_s ? d.grafik[1] : d.grafik[2]) << b.odemekodu.toStdString();

        bool grafikVar = false;
        for (size_t i = 0; i < 4; ++i) {
            const Grafik g = kGrafikler[i];
            // The frame around the chart is checked, since hiding just the drawing would leave an
            // empty box with its title and table. isHidden does not depend on which tab is in
            // front.
            EXPECT_EQ(!f.grafikler[i]->parentWidget()->isHidden(), d.grafik[i]) << i;
            // A file of a closed area must not exist, even though an earlier case wrote it, so the
            // page has to remove old files and not merely skip writing them.
            EXPECT_EQ(QFile::exists(veriDosyasi(fnk_GrafikDatAdi(g))), d.grafik[i]) << i;
            EXPECT_EQ(QFile::exists(veriDosyasi(fnk_GrafikTabloAdi(g))), d.grafik[i]) << i;
            grafikVar = grafikVar || d.grafik[i];
        }
        // The chart tab is offered as long as one chart is permitted and disappears when none is.
        EXPECT_EQ(f.page_mainAlt->isTabVisible(f.page_mainAlt->indexOf(f.tabweb_carikasa)), grafikVar);
        // Parts withheld by rights leave no entry in the information box, which is meant for
        // failures.
        EXPECT_TRUE(f.mmInfo->toPlainText().isEmpty()) << f.mmInfo->toPlainText().toStdString();
    }
}

// The quick buttons of closed screens never show, not even before the start sequence has run: the
// rights are applied before the page's first paint in the main window.
TEST_F(AnaSayfaTest, KapaliEkranDugmesiIlkBoyamadaBileGorunmez)
{
    // Notes the name of a watched button whenever it is shown or painted, which catches a brief
    // appearance that a check of the final state would miss. Returning false lets the event go on
    // to the button.
    struct GosterimSayaci : QObject {
        QStringList gorunen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show || e->type() == QEvent::Paint)
                gorunen << o->objectName();
            return false;
        }
    } sayac;
    // The login comes before the page is built and docked, so the rights are already known when
    // the first show event can occur.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s, u"ScrMDLStok"_s });
    // Declared before the main window, so the window is destroyed first; it must let go of the
    // page without deleting it, as this pointer deletes it afterwards.
    auto sahip = std::make_unique<TfrmContent>();
    TfrmContent* f = sahip.get();
    // The bank button is permitted and serves as a control that shows the filter is working.
    for (QToolButton* b : { f->btnHM_KasaOdeme, f->btnHM_stokEkle, f->btnHM_stokAlisSatis, f->btnHM_BankaOdeme })
        b->installEventFilter(&sayac);
    TfrmAnaForm ana;
    ana.resize(1280, 800);
    ana.show();
    ana.fnk_AnaSayfaYerlestir(f);
    // Docking alone makes the permitted buttons visible, without waiting for the start sequence as
    // an undocked page does.
    EXPECT_TRUE(f->btnHM_BankaOdeme->isVisible());
    EXPECT_TRUE(f->btnHM_cariekle->isVisible());
    // Here the page's own timer starts the sequence, so the test keeps the event loop running
    // until the page is ready, for at most 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->fnk_Hazir(); }, 20000));
    QTest::qWait(20);
    // If the permitted button had not been recorded, an empty list for the closed ones would prove
    // nothing. Its entries are then removed, and anything left is a closed button that appeared.
    EXPECT_TRUE(sayac.gorunen.contains(u"btnHM_BankaOdeme"_s));
    sayac.gorunen.removeAll(u"btnHM_BankaOdeme"_s);
    EXPECT_TRUE(sayac.gorunen.isEmpty()) << sayac.gorunen.join(u", "_s).toStdString();
    for (QToolButton* b : { f->btnHM_KasaOdeme, f->btnHM_stokEkle, f->btnHM_stokAlisSatis })
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
}

// ---- docking ----------------------------------------------------------------------------------

TEST(AnaSayfaYerlesim, BaslangicSekmesineOturur)
{
    auto sahip = std::make_unique<TfrmContent>();
    TfrmContent* icerik = sahip.get();
    TfrmAnaForm ana;
    ana.fnk_AnaSayfaYerlestir(icerik);
    EXPECT_EQ(icerik->parentWidget(), ana.findChild<QFrame*>(u"pnlContent"_s));
    // No events are processed in this test, so the timer is still pending here although its
    // interval is zero.
    EXPECT_TRUE(icerik->tmrBaslat->isActive());
    EXPECT_EQ(icerik->tmrBaslat->interval(), 0); // the reads run on workers: nothing waits
    EXPECT_TRUE(icerik->tmrBaslat->isSingleShot());
    // The information tab is hidden after docking and appears on request, so its index is looked
    // up once and used for both states.
    const int bilgi = icerik->page_mainAlt->indexOf(icerik->tab_durumInfo);
    EXPECT_FALSE(icerik->page_mainAlt->isTabVisible(bilgi));
    ana.fnk_BilgiGoster(); // F11
    EXPECT_TRUE(icerik->page_mainAlt->isTabVisible(bilgi));
    // Stopped before an event loop can run, so the start sequence does not begin in a test that
    // has no company database.
    icerik->tmrBaslat->stop();
}

// In the main window at 1280×800 and at 1600×1000 every quick button shows its whole caption and
// the year box its whole year.
TEST_F(AnaSayfaTest, DugmelerVeYilKutusuYazilariniKesmez)
{
    Dialogs::ScriptedAnswers cevaplar;
    TfrmAnaForm ana;
    auto* f = new TfrmContent;
    ana.fnk_AnaSayfaYerlestir(f);
    // Docking has armed the timer. It is stopped and its handler called by hand, so the sequence
    // starts once and at a known point, after the window is shown.
    f->tmrBaslat->stop();
    ana.show();
    f->tmrBaslatTimer();
    for (const QSize boyut : { QSize(1280, 800), QSize(1600, 1000) }) {
        ana.resize(boyut);
        // The layout settles through events after a resize, so the widths are read after a short
        // wait.
        QTest::qWait(50);
        // The size hint is the width the caption needs in the current style and font; a narrower
        // button would cut it.
        for (QToolButton* b : { f->btnHM_BankaOdeme, f->btnHM_KasaOdeme, f->btnHM_borcAlacakEkle, f->btnHM_cariekle,
                 f->btnHM_stokEkle, f->btnHM_stokAlisSatis })
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " " << boyut.width();
        EXPECT_GE(f->cbchart_YEAR->width(), f->cbchart_YEAR->sizeHint().width()) << boyut.width();
        EXPECT_GE(f->cbchart_YEAR->height(), f->cbchart_YEAR->sizeHint().height()) << boyut.width();
    }
}

// The program's single home page outlives the main window that docked it: a second start (a new
// main window, or a second login docking it again) finds it alive, docked once.
TEST(AnaSayfaYerlesim, TekAnaSayfaAnaPenceredenUzunYasar)
{
    // A QPointer turns null when its object is deleted, so it can tell whether the page survived
    // the window without touching freed memory.
    QPointer<TfrmContent> sayfa = &frmContent();
    {
        TfrmAnaForm ilk;
        ilk.fnk_AnaSayfaYerlestir();
        EXPECT_TRUE(ilk.isAncestorOf(sayfa));
    }
    // The first window is gone by now. This is an assertion that ends the test, because the lines
    // below use the page.
    ASSERT_FALSE(sayfa.isNull());
    EXPECT_EQ(sayfa->parentWidget(), nullptr);
    // Leaving the window also disarms the start timer, so a page without a parent does not begin
    // reading; the next docking arms it again.
    EXPECT_FALSE(sayfa->tmrBaslat->isActive());
    EXPECT_TRUE(sayfa->isHidden());

    TfrmAnaForm ikinci;
    ikinci.fnk_AnaSayfaYerlestir();
    // The second call repeats the docking in the same window, as a second login would, and must
    // leave the page where it is.
    ikinci.fnk_AnaSayfaYerlestir();
    EXPECT_EQ(sayfa, &frmContent());
    QFrame* yer = ikinci.findChild<QFrame*>(u"pnlContent"_s);
    EXPECT_EQ(sayfa->parentWidget(), yer);
    EXPECT_EQ(yer->layout()->indexOf(sayfa), 0);
    // Counts the layout entries that hold the page. A repeated docking could leave two entries for
    // one widget, which indexOf would not reveal because it reports the first.
    int kez = 0;
    for (int i = 0; i < yer->layout()->count(); ++i)
        kez += yer->layout()->itemAt(i)->widget() == sayfa;
    EXPECT_EQ(kez, 1);
    EXPECT_TRUE(sayfa->tmrBaslat->isActive());
    // The page lives on after this test, so its pending start is cancelled here.
    sayfa->tmrBaslat->stop();
}

// ---- query plans ------------------------------------------------------------------------------

TEST_F(AnaSayfaTest, GrafikTarihIndeksiVadeListesiVadeIndeksiyleKasaToplamlariKasaIndeksiyle)
{
    // Runs the statement through the same filter as the program before asking SQLite for its plan.
    // Column 3 is the readable description of a step; the steps are joined with a bar, which the
    // loop further down splits again.
    auto plan = [&](const QString& sql) {
        QStringList satirlar;
        auto q = conn().query(u"EXPLAIN QUERY PLAN "_s + TFonkDB::fnk_SQL_Suz(sql));
        while (q->next())
            satirlar << q->value(3).toString();
        return satirlar.join(u" | "_s);
    };
    for (Grafik g : kGrafikler) {
        // The first step must be a search bounded on both sides of the date index, so a chart
        // reads one year and not the whole journal. The year given does not matter, since the plan
        // shows placeholders for the limits.
        const QString p = plan(fnk_GrafikSql(g, 2024));
        EXPECT_TRUE(p.startsWith(u"SEARCH TBLCHar USING INDEX IX_"_s + tablo() + u"_TARIH (TARIH>? AND TARIH<?)"_s))
            << p.toStdString();
    }
    // The cash tiles (every period) and the cash balances read the journal's cash index alone.
    for (const QString& sql : { fnk_KasaKutulariSql(0, bugun), fnk_KasaKutulariSql(3, bugun), fnk_BakiyeSql() }) {
        const QString p = plan(sql);
        // A covering index holds every column the statement needs from the journal, so the rows of
        // the table itself are not fetched.
        const QString indeks = u" USING COVERING INDEX IX_"_s + tablo() + u"_KASABANKAID_PARABIRIMID_"_s;
        EXPECT_TRUE(p.contains(indeks)) << p.toStdString();
        // One match in the whole plan would hide a second, slower read of the journal, so each
        // step is checked. The second word of a step is the table or alias it reads, as in SEARCH
        // tblKBHareket USING; steps on other tables are passed over.
        for (const QString& adim : p.split(u" | "_s)) {
            const QString okunan = adim.section(u' ', 1, 1);
            if (okunan == tablo() || okunan == u"tblKBHareket"_s)
                EXPECT_TRUE(adim.contains(indeks)) << p.toStdString();
        }
    }
    // The due list has a lower limit alone, so the plan shows a single bound on the due date
    // index.
    const QString vade = plan(fnk_VadeliSql(bugun));
    EXPECT_TRUE(
        vade.startsWith(u"SEARCH "_s + tablo() + u" USING INDEX IX_"_s + tablo() + u"_VADETARIHI (VADETARIHI>?)"_s))
        << vade.toStdString();
}
