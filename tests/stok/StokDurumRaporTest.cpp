// The stock status report on a small company: the figures of a card bought and sold, only sold,
// and traded in two currencies; which rows each module and the transfer box let in; the filters;
// an amount without quantity, which must never divide by zero; the grand totals per currency and
// their text for the server. Then the window: its first show, cards from the picker, the grand
// totals that wait for "HESAPLA", and the four printed layouts. With STOK_DURUM_PDF set to a path
// prefix, each printed layout is saved there as PDF.
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/StokDbTest.h"
#include "stok/StokDurumRaporKurallari.h"
#include "stok/StokDurumRaporU.h"
#include "stok/StokKartGiris.h"
#include "support/OnizlemeYakala.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs the report's own functions against a real test database holding three cards, and reads the
// result back as a map. Each test adds journal rows with har() and then calls rapor() or
// satirlar(). The cards differ on purpose: only vida has a group, its name holds a percent sign
// for the filter test, and civata has no code.
class StokDurumRaporTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // The group is inserted before the cards because its new id goes into vida's GRUP_ID1.
        grup = satirEkle(AktifTabloOnEki + u"Gruplar"_s, { { u"GRUPADI"_s, u"HIRDAVAT"_s }, { u"GRUP_TURKODU"_s, u"StokGrup_1"_s } });
        vida = kart(u"VİDA %50"_s, { { u"STOKKODUTXT"_s, u"VD-1"_s }, { u"GRUP_ID1"_s, grup } });
        somun = kart(u"SOMUN"_s, { { u"STOKKODUTXT"_s, u"SM-1"_s } });
        civata = kart(u"CIVATA"_s);
    }

    // A row of a card with its name copied as the entry screens do.
    int har(int stok, int tur, int islem, double miktar, double fiyat, const QVariantMap& ek = {})
    {
        // The caller's extra fields are copied first and STOKADI is set last, so a STOKADI passed
        // in ek is replaced. An id that is neither vida nor somun gets the name CIVATA.
        QVariantMap k = ek;
        k.insert(u"STOKADI"_s, stok == vida ? u"VİDA %50"_s : stok == somun ? u"SOMUN"_s : u"CIVATA"_s);
        return satir(stok, tur, islem, miktar, fiyat, k);
    }

    // The report's rows: "card|currency" to the named figures.
    QMap<QString, QMap<QString, double>> rapor(const TStokDurumArama& a = {})
    {
        // Opens the shared member d again with the given filter. EXPECT rather than ASSERT, since
        // ASSERT needs a function that returns void.
        EXPECT_TRUE(fnk_StokDurumAc(d, a));
        QMap<QString, QMap<QString, double>> m;
        for (d.first(); !d.eof(); d.next()) {
            // A card traded in two currencies gives two rows, so the currency is part of the key.
            // QMap keeps its keys sorted: tests that compare keys() list their rows alphabetically
            // and say nothing of the order in which the report returns them.
            QMap<QString, double>& r = m[d.fieldByName(u"JNSTK_STOKADI"_s)->asString() + u'|'
                + d.fieldByName(u"ParaBirimID"_s)->asString()];
            for (const QString& f : { u"hsb_GirenAlisMiktar"_s, u"hsb_CikanSatisMiktar"_s, u"hsb_KalanStokMiktar"_s,
                     u"hsb_OrtGirenAlisBFiyat"_s, u"hsb_OrtCikanSatisBFiyat"_s, u"hsb_TopGirenAlisTutar"_s,
                     u"hsb_TopCikanSatisTutar"_s, u"hsb_TopSatisMaliyet"_s, u"hsb_SatisKarZarar"_s,
                     u"hsb_AlisKDVTutar"_s }) {
                // A null figure fails here, so that it cannot pass for one of the real zeros that
                // the tests expect.
                EXPECT_FALSE(d.fieldByName(f)->isNull()) << f.toStdString();
                r[f] = d.fieldByName(f)->asFloat();
            }
        }
        return m;
    }
    QStringList satirlar(const TStokDurumArama& a = {}) { return rapor(a).keys(); }

    db::Dataset d;
    int grup = 0, vida = 0, somun = 0, civata = 0;
};

// Rows with islem 1 come in and rows with islem 0 go out. For vida: 10 bought at 5 is 50, 4 sold
// at 8 is 32, 6 are left. The cost of the sales is 4 at the purchase average of 5, so 20, and the
// profit is 32 - 20 = 12.
TEST_F(StokDurumRaporTest, FiguresOfBoughtSoldAndTwoCurrencyCards)
{
    // 18 percent of 50 gives the purchase tax of 9 checked below.
    har(vida, 1, 1, 10, 5, { { u"KDVORAN"_s, 18 } });
    har(vida, 3, 0, 4, 8, { { u"FATURAID"_s, 3 } });
    har(somun, 1, 0, 3, 7);
    har(civata, 1, 1, 2, 1);
    har(civata, 1, 1, 1, 3, { { u"PARABIRIMID"_s, u"USD"_s } });

    const QMap<QString, QMap<QString, double>> r = rapor();
    EXPECT_EQ(r.keys(), (QStringList { u"CIVATA|TRY"_s, u"CIVATA|USD"_s, u"SOMUN|TRY"_s, u"VİDA %50|TRY"_s }));
    const QMap<QString, double> beklenenVida { { u"hsb_GirenAlisMiktar"_s, 10 }, { u"hsb_CikanSatisMiktar"_s, 4 },
        { u"hsb_KalanStokMiktar"_s, 6 }, { u"hsb_OrtGirenAlisBFiyat"_s, 5 }, { u"hsb_OrtCikanSatisBFiyat"_s, 8 },
        { u"hsb_TopGirenAlisTutar"_s, 50 }, { u"hsb_TopCikanSatisTutar"_s, 32 }, { u"hsb_TopSatisMaliyet"_s, 20 },
        { u"hsb_SatisKarZarar"_s, 12 } };
    QMap<QString, double> vidaR = r.value(u"VİDA %50|TRY"_s);
    // take() also removes the tax from the map. It is the one figure compared with a tolerance,
    // and what remains must equal the expected map exactly, with no key too many or too few.
    EXPECT_NEAR(vidaR.take(u"hsb_AlisKDVTutar"_s), 9, 1e-9);
    EXPECT_EQ(vidaR, beklenenVida);
    // Only sold: no purchase average, no cost, the sales are the profit.
    const QMap<QString, double> somunR = r.value(u"SOMUN|TRY"_s);
    EXPECT_EQ(somunR.value(u"hsb_OrtGirenAlisBFiyat"_s), 0);
    EXPECT_EQ(somunR.value(u"hsb_TopSatisMaliyet"_s), 0);
    // 3 sold at 7 is 21, and with no cost to subtract all of it is profit. The quantity left falls
    // below zero to -3 and is reported as it is.
    EXPECT_EQ(somunR.value(u"hsb_SatisKarZarar"_s), 21);
    EXPECT_EQ(somunR.value(u"hsb_KalanStokMiktar"_s), -3);
    // The currencies are averaged apart. Mixed together, the two CIVATA purchases would give (2 +
    // 3) / 3, about 1.67, in place of 3.
    EXPECT_EQ(r.value(u"CIVATA|USD"_s).value(u"hsb_OrtGirenAlisBFiyat"_s), 3);
}

TEST_F(StokDurumRaporTest, ModulesAndTheTransferBoxChooseTheRowsCounted)
{
    // Incoming quantities that tell the kinds apart in the sum.
    har(vida, 1, 1, 1, 1);
    // The outgoing half of the transfer pair. It has no part in the incoming sum; the incoming
    // half on the next row is what adds 200.
    har(vida, 1, 0, 200, 1, { { u"DEPOTRANSFERISLEMI"_s, true } });
    har(vida, 1, 1, 200, 1, { { u"DEPOTRANSFERISLEMI"_s, true } });
    har(vida, 3, 1, 10, 1, { { u"FATURAID"_s, 3 } });
    // Counted in the default report, yet the invoice module below expects only the 10 of the row
    // before it: an invoice id alone does not bring a row of kind 7 into that module.
    har(vida, 7, 1, 1000, 1, { { u"FATURAID"_s, 4 } });
    har(vida, 9, 1, 10000, 1);
    // A row of kind 201 is in none of the expected sums, and neither is the deleted row after it.
    // Either one slipping in would show as 100000 or 5 too many.
    har(vida, 201, 1, 100000, 1);
    har(vida, 1, 1, 5, 1, { { u"SILINDI"_s, true } });

    // One setting of the module filter and the transfer box, with the incoming quantity it must
    // give. modul is the position in fnk_StokDurumModulleri().
    struct Durum {
        const char* ad;
        bool modulFiltrele;
        int modul;
        bool transfer;
        double giren;
    };
    // The default is 1 + 10 + 1000 + 10000 = 11011, and the box adds the transfer's 200. Two cases
    // show that a chosen module overrides the box: the stock module leaves transfers out with the
    // box on, and the warehouse module counts them with it off.
    for (const Durum& x : { Durum { "default: no transfers", false, 0, false, 11011 },
             Durum { "with the transfer box", false, 0, true, 11211 }, Durum { "Stok Hareketleri", true, 0, true, 1 },
             Durum { "Fatura Hareketleri", true, 1, false, 10 }, Durum { "Üretim Hareketleri", true, 2, false, 10000 },
             Durum { "Depo Hareketleri", true, 3, false, 200 } }) {
        SCOPED_TRACE(x.ad);
        TStokDurumArama a;
        a.modulFiltrele = x.modulFiltrele;
        a.modul = x.modul;
        a.transferDahil = x.transfer;
        EXPECT_EQ(rapor(a).value(u"VİDA %50|TRY"_s).value(u"hsb_GirenAlisMiktar"_s), x.giren);
    }
    // The order matters as well as the names, since modul 0 to 3 above stands for these entries in
    // turn.
    EXPECT_EQ(fnk_StokDurumModulleri(), (QStringList { u"Stok Hareketleri"_s, u"Fatura Hareketleri"_s,
                                            u"Üretim Hareketleri"_s, u"Depo Hareketleri"_s }));
}

TEST_F(StokDurumRaporTest, FiltersNarrowTheRowsWithEveryValueBound)
{
    // Half past eleven at night on the last day of the range tested below. The row is found only
    // if the end date covers its whole day and not just midnight.
    har(vida, 1, 1, 1, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(23, 30)) }, { u"EVRAKNO"_s, u"A_1"_s } });
    // AB1 is what A_1 would also match if the underscore worked as a wildcard, and the date is one
    // day past the end of the range.
    har(somun, 1, 1, 1, 1, { { u"TARIH"_s, QDate(2026, 3, 11) }, { u"EVRAKNO"_s, u"AB1"_s } });
    har(civata, 1, 1, 1, 1, { { u"PARABIRIMID"_s, u"USD"_s }, { u"UNVAN"_s, u"O'Brien"_s } });

    // kur fills in the one filter that the case is about, on a fresh TStokDurumArama, so no filter
    // carries over from the case before.
    struct Durum {
        const char* ad;
        std::function<void(TStokDurumArama&)> kur;
        QStringList beklenen;
    };
    const QList<Durum> durumlar {
        { "every row", [](TStokDurumArama&) {}, { u"CIVATA|USD"_s, u"SOMUN|TRY"_s, u"VİDA %50|TRY"_s } },
        { "a percent sign is literal", [](TStokDurumArama& a) { a.metin = u"%50"_s; a.alanlar = { u"StokAdi"_s }; },
            { u"VİDA %50|TRY"_s } },
        { "an underscore is literal", [](TStokDurumArama& a) { a.metin = u"A_1"_s; a.alanlar = { u"EvrakNo"_s }; },
            { u"VİDA %50|TRY"_s } },
        { "a quote in the row's title", [](TStokDurumArama& a) { a.metin = u"O'B"_s; a.alanlar = { u"Unvan"_s }; },
            { u"CIVATA|USD"_s } },
        { "text without a field adds nothing", [](TStokDurumArama& a) { a.metin = u"yok"_s; },
            { u"CIVATA|USD"_s, u"SOMUN|TRY"_s, u"VİDA %50|TRY"_s } },
        { "the cards listed", [this](TStokDurumArama& a) { a.stoklar = { somun, civata }; },
            { u"CIVATA|USD"_s, u"SOMUN|TRY"_s } },
        { "the card group", [this](TStokDurumArama& a) { a.grupId = grup; }, { u"VİDA %50|TRY"_s } },
        { "the currency", [](TStokDurumArama& a) { a.paraBirimi = u"USD"_s; }, { u"CIVATA|USD"_s } },
        { "whole days", [](TStokDurumArama& a) { a.kayitTarihi = { true, QDate(2026, 3, 1), QDate(2026, 3, 10) }; },
            { u"VİDA %50|TRY"_s } },
    };
    for (const Durum& x : durumlar) {
        SCOPED_TRACE(x.ad);
        TStokDurumArama a;
        x.kur(a);
        EXPECT_EQ(satirlar(a), x.beklenen);
        const TSorgu q = fnk_StokDurumSorgusu(a);
        // Typed text must travel as a bound value and never stand in the SQL. The check is skipped
        // for an empty text because every string contains the empty string.
        EXPECT_FALSE(!a.metin.isEmpty() && q.sql.contains(a.metin));
        // Holds for all cases, and matters most for the currency case, where USD is the value
        // being filtered on.
        EXPECT_FALSE(q.sql.contains(u"USD"_s));
    }
}

TEST_F(StokDurumRaporTest, AnAmountWithoutQuantityNeverDividesByZero)
{
    // An incoming line of quantity 0 whose tax is added to the base carries an amount only.
    har(vida, 3, 1, 0, 0, { { u"FATURAID"_s, 3 }, { u"MATRAHAEKLENECEKVERGITUTARI"_s, 50 } });
    // The sale of 2 at 8 brings 16. With an incoming quantity of 0 there is no average to multiply
    // by, so the cost stays 0 and the whole 16 is profit.
    har(vida, 1, 0, 2, 8);
    const QMap<QString, double> r = rapor().value(u"VİDA %50|TRY"_s);
    EXPECT_EQ(r.value(u"hsb_TopGirenAlisTutar"_s), 50);
    EXPECT_EQ(r.value(u"hsb_OrtGirenAlisBFiyat"_s), 0);
    EXPECT_EQ(r.value(u"hsb_TopSatisMaliyet"_s), 0);
    EXPECT_EQ(r.value(u"hsb_SatisKarZarar"_s), 16);

    db::Dataset t;
    // The same rows through the grand total: one currency gives one row. The stock value must come
    // out as a real 0, not as null, though the incoming quantity is 0 and the quantity left is -2.
    ASSERT_TRUE(fnk_StokDurumToplamAc(t));
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_FALSE(t.fieldByName(u"hsb_ToplamMalMevcutu"_s)->isNull());
    EXPECT_EQ(t.fieldByName(u"hsb_ToplamMalMevcutu"_s)->asFloat(), 0);
}

TEST_F(StokDurumRaporTest, GrandTotalsPerCurrencyLeaveTransfersOutAndReadOnTheServer)
{
    har(vida, 1, 1, 10, 5);
    // Leaves 6 units of vida and sales of 32.
    har(vida, 1, 0, 4, 8);
    // A transfer's pair of rows moves units between warehouses: no purchase, no sale.
    har(somun, 1, 0, 3, 2, { { u"DEPOTRANSFERISLEMI"_s, true } });
    har(somun, 1, 1, 3, 2, { { u"DEPOTRANSFERISLEMI"_s, true } });
    har(civata, 1, 1, 2, 10, { { u"PARABIRIMID"_s, u"USD"_s } });
    // Kind 201 is left out here as in the report: counted, it would raise the USD quantity from 2
    // to 52.
    har(civata, 201, 1, 50, 10, { { u"PARABIRIMID"_s, u"USD"_s } });
    db::Dataset t;
    ASSERT_TRUE(fnk_StokDurumToplamAc(t));
    QMap<QString, QList<double>> m;
    for (t.first(); !t.eof(); t.next()) {
        QList<double>& l = m[t.fieldByName(u"ParaBirimID"_s)->asString()];
        // The fields are read in this order, and the expected lists below follow it: in, out,
        // left, purchase amount, sales amount, value of the stock.
        for (const QString& f : { u"hsb_GirenAlisMiktar"_s, u"hsb_CikanSatisMiktar"_s, u"hsb_KalanStokMiktar"_s,
                 u"hsb_TopGirenAlisTutar"_s, u"hsb_TopCikanSatisTutar"_s, u"hsb_ToplamMalMevcutu"_s })
            l << t.fieldByName(f)->asFloat();
    }
    // TRY: vida 6 left at 5 (30), as the per-card rows say.
    EXPECT_EQ(m.value(u"TRY"_s), (QList<double> { 10, 4, 6, 50, 32, 30 }));
    // 2 bought at 10 and none sold, so the quantity left and the stock value equal the purchase.
    EXPECT_EQ(m.value(u"USD"_s), (QList<double> { 2, 0, 2, 20, 0, 20 }));

    // Only the text made for the server is examined, nothing is run there. IIF must have become a
    // CASE expression, and no # may remain in either query.
    const QString ms = fnk_SQL_Suz(fnk_StokDurumGenelToplamSorgusu(), u"msSQL"_s);
    EXPECT_TRUE(ms.contains(u"ELSE 0.0 END"_s)) << ms.toStdString();
    EXPECT_FALSE(ms.contains(u'#'));
    EXPECT_FALSE(ms.contains(u"IIF"_s));
    EXPECT_FALSE(fnk_SQL_Suz(fnk_StokDurumSorgusu({}).sql, u"msSQL"_s).contains(u'#'));
}

// ---- the window

class StokDurumPencereTest : public StokDurumRaporTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        // The cards have to exist before the window is built and shown.
        StokDurumRaporTest::SetUp();
        // The card entry hooks are shared by the whole program and a test replaces one of them, so
        // they are copied here and put back in TearDown.
        m_girisler = StokKartGirisleri();
        form = std::make_unique<TfrmStokDurumRaporu>();
    }
    void TearDown() override
    {
        // The window goes first, so that its datasets are gone before the base class tears down.
        form.reset();
        StokKartGirisleri() = m_girisler;
        StokDurumRaporTest::TearDown();
    }
    // Finds a control by its object name and type. A missing one is reported by name, but null is
    // still returned, so the caller's use of it would then crash.
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    // Changing a filter starts a timer, and the search runs when it fires. The test checks that
    // the timer was started and then calls its handler directly, with no waiting.
    void ara()
    {
        ASSERT_TRUE(form->tmrArama->isActive());
        form->tmrAramaTimer();
    }
    std::unique_ptr<TfrmStokDurumRaporu> form;

private:
    TStokKartGirisleri m_girisler;
};

TEST_F(StokDurumPencereTest, FirstShowListsCardsFromThePickerNarrowAndTotalsWaitForHesapla)
{
    har(vida, 1, 1, 10, 5);
    har(somun, 1, 1, 2, 3);
    form->FormShow();
    EXPECT_FALSE(c<QGroupBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("EDTBaslaTarih")->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(c<QComboBox>("lbox_parabirimlist")->itemText(0), u"TÜMÜ"_s);
    // The single group made in SetUp and one entry besides it.
    EXPECT_EQ(c<QComboBox>("cbAra_GrupList")->count(), 2);
    EXPECT_EQ(c<QToolButton>("cbara_alanlist")->text(), u"Stok Adı"_s);
    ara();
    // Two and not three: civata has no journal row, so the report has no line for it.
    EXPECT_EQ(form->adoStokRapor.recordCount(), 2);

    // The picker's ticked cards go to the list; its current row when none is ticked.
    StokKartGirisleri().fnk_StokSEC = [this](bool coklu) {
        // The window must ask the picker for several cards at once.
        EXPECT_TRUE(coklu);
        TStokSecim s;
        s.cbSecimOK = true;
        // Only the current row is filled in and nothing is ticked, which is the case where that
        // row is taken.
        s.satir = { { u"STOKID"_s, somun }, { u"STOKADI"_s, u"SOMUN"_s } };
        return s;
    };
    c<QToolButton>("btnStokSec")->click();
    ara();
    EXPECT_EQ(c<QListWidget>("lstStoklar")->count(), 1);
    EXPECT_EQ(form->adoStokRapor.recordCount(), 1);
    EXPECT_EQ(form->adoStokRapor.fieldByName(u"JNSTK_STOKADI"_s)->asString(), u"SOMUN"_s);
    c<QToolButton>("btnStokTemizle")->click();
    ara();
    EXPECT_EQ(form->adoStokRapor.recordCount(), 2);

    // The grand totals are computed on "HESAPLA" only and stay as they were until the next one.
    EXPECT_FALSE(form->AdoTopStokDurum.active());
    c<QPushButton>("btnHesapla")->click();
    // 10 at 5 and 2 at 3 make 56, shown with a decimal comma.
    EXPECT_EQ(c<QLineEdit>("edtKalanStokTutari")->text(), u"56,00"_s);
    // Adds another 50 of stock. Running the search again must leave the total at 56; the next
    // click on the button brings it to 106.
    har(vida, 1, 1, 10, 5);
    form->tmrAramaTimer();
    EXPECT_EQ(form->AdoTopStokDurum.fieldByName(u"hsb_ToplamMalMevcutu"_s)->asFloat(), 56);
    c<QPushButton>("btnHesapla")->click();
    EXPECT_EQ(form->AdoTopStokDurum.fieldByName(u"hsb_ToplamMalMevcutu"_s)->asFloat(), 106);
}

TEST_F(StokDurumPencereTest, EveryLayoutPrintsTheRowsWithTheDates)
{
    ornekSirketAc();
    QStringList degiskenler;
    // Runs for each print and takes the variables the layout was given. The list is cleared first,
    // so it describes the latest print only.
    onizlemeYakala([&](report::Report& r) {
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
            degiskenler << v + u'=' + r.variable(v);
    });
    har(vida, 1, 1, 10, 5);
    har(vida, 3, 0, 4, 8, { { u"FATURAID"_s, 3 } });
    har(civata, 1, 1, 1, 3, { { u"PARABIRIMID"_s, u"USD"_s } });
    form->FormShow();
    // The dates are set while the date filter's box stays unticked. The layouts still receive
    // them, with an empty TarihFiltreOK to say that they do not apply.
    c<ui::DateEdit>("EDTBaslaTarih")->setDate({ 2026, 3, 1 });
    c<ui::DateEdit>("EdtBitisTarih")->setDate({ 2026, 3, 31 });
    form->tmrAramaTimer();
    for (const auto& [baslik, sablon] : fnk_StokDurumSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(sablon);
        // Exactly one preview per call. ASSERT stops the test here, since the text checked below
        // would otherwise still be that of the previous layout.
        ASSERT_EQ(onizlemeSayisi, once + 1);
        for (const QString& beklenen : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"VİDA %50"_s, u"CIVATA"_s, u"USD"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_EQ(degiskenler,
            (QStringList { u"TarihFiltreOK="_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='31.03.2026 '"_s }));
        if (qEnvironmentVariableIsSet("STOK_DURUM_PDF")) {
            // The prefix and the layout's base name are simply joined, so a folder given as the
            // prefix has to end with its separator.
            QFile f(qEnvironmentVariable("STOK_DURUM_PDF") + QFileInfo(sablon).completeBaseName() + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }
    // Ticking the box is the only change, and it turns TarihFiltreOK to 'OK' and makes the layout
    // print its date line.
    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    form->fnk_Yazdir(fnk_StokDurumSablonlari().at(1).second);
    EXPECT_EQ(degiskenler.at(0), u"TarihFiltreOK='OK'"_s);
    EXPECT_TRUE(metin.contains(u"Kayıt Tarihi: 01.03.2026"_s)) << metin.toStdString();
}

} // namespace
