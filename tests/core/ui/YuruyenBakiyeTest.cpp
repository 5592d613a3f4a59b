// The running balance of the lists: one total in the first row's currency or one per currency,
// its debit and credit halves, the footer's last balance, and a re-sort that recomputes it.
#include "core/ui/YuruyenBakiye.h"
#include "core/ProgramState.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/RowSetSupport.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using db::FieldType;

namespace {

class YuruyenBakiyeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.addField(u"SIRA"_s, FieldType::Integer);
        m.addField(u"BORC"_s, FieldType::Float);
        m.addField(u"ALACAK"_s, FieldType::Float);
        m.addField(u"PARABIRIMID"_s, FieldType::String, 5);
        m.createDataSet();
        dbtest::appendRows(m,
            {
                { 1, 1000.0, 0.0, u"TRY"_s },
                { 2, 0.0, 50.0, u"USD"_s },
                { 3, 0.0, 400.0, u"TRY"_s },
                { 4, 20.0, 0.0, u"USD"_s },
                { 5, 0.0, 700.0, u"TRY"_s },
            });
        m.first();
        grid.setDataSet(&m);
    }
    QList<QVariant> kolon(const TYuruyenBakiyeAyari& a)
    {
        QList<QVariant> v;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            v << fnk_YuruyenBakiye(grid, a, r);
        return v;
    }
    db::MemDataset m;
    ui::DataGrid grid;
};

TEST_F(YuruyenBakiyeTest, FirstRowsCurrencyRunsAloneAndOtherRowsStayEmpty)
{
    TYuruyenBakiyeAyari a;
    fnk_YuruyenBakiyeEkle(grid, a);
    EXPECT_EQ(kolon(a), (QList<QVariant> { 1000.0, {}, 600.0, {}, -100.0 }));
    EXPECT_EQ(fnk_SonBakiye(grid, a), QVariant(-100.0));
    EXPECT_DOUBLE_EQ(grid.footerValue(u"BAKİYE"_s).toDouble(), -100.0);
    // The halves: above 0 is debit, 0 and below credit.
    EXPECT_DOUBLE_EQ(grid.value(0, u"BORÇ B."_s).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(grid.value(0, u"ALACAK B."_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(grid.value(4, u"BORÇ B."_s).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(grid.value(4, u"ALACAK B."_s).toDouble(), 100.0);
    EXPECT_FALSE(grid.columnVisible(u"BORÇ B."_s));

    // Sorted so that a USD row comes first: now only the USD rows run.
    grid.setSortText(u"[PARABIRIMID] DESC,[SIRA] ASC"_s);
    EXPECT_EQ(kolon(a), (QList<QVariant> { -50.0, -30.0, {}, {}, {} }));
}

TEST_F(YuruyenBakiyeTest, CashSignAndOneTotalPerCurrency)
{
    TYuruyenBakiyeAyari a;
    a.tur = TYuruyenBakiyeTuru::ParaBirimiBasina;
    a.yon = TBakiyeYonu::AlacakEksiBorc;
    fnk_YuruyenBakiyeEkle(grid, a);
    EXPECT_EQ(kolon(a), (QList<QVariant> { -1000.0, 50.0, -600.0, 30.0, 100.0 }));
    EXPECT_EQ(fnk_SonBakiye(grid, a), QVariant(100.0));

    // A filter recomputes from what is shown.
    m.setFilter([](const db::RowRef& r) { return r.value(u"SIRA"_s).toInt() != 1; });
    EXPECT_EQ(kolon(a), (QList<QVariant> { 50.0, 400.0, 30.0, 1100.0 }));
}

// Where asked, rows of several currencies give each currency's figure, in the order they first show.
TEST_F(YuruyenBakiyeTest, FootersCanNameEachCurrencysFigure)
{
    TYuruyenBakiyeAyari a;
    a.tur = TYuruyenBakiyeTuru::ParaBirimiBasina;
    a.format = u"###,###,##0.00"_s;
    a.paraBirimiToplamlari = true;
    fnk_YuruyenBakiyeEkle(grid, a);
    fnk_BakiyeFooteriniKur(grid, a);
    EXPECT_EQ(grid.footerText(u"BORC"_s), u"1.000,00 TRY / 20,00 USD"_s);
    EXPECT_EQ(grid.footerText(u"ALACAK"_s), u"1.100,00 TRY / 50,00 USD"_s);
    EXPECT_EQ(grid.footerText(u"BAKİYE"_s), u"-100,00 TRY / -30,00 USD"_s);

    // Only open rows move a balance; a field's sum takes every row shown.
    db::MemDataset acik;
    acik.addField(u"BORC"_s, FieldType::Float);
    acik.addField(u"ALACAK"_s, FieldType::Float);
    acik.addField(u"PARABIRIMID"_s, FieldType::String, 5);
    acik.addField(u"ODEMEKODU"_s, FieldType::Integer);
    acik.createDataSet();
    dbtest::appendRows(acik, { { 0.0, 100.0, u"USD"_s, 2 }, { 0.0, 2500.0, u"TRY"_s, 0 } });
    db::DatasetModel model(&acik);
    a.acikKoduAlani = u"ODEMEKODU"_s;
    EXPECT_EQ(fnk_ParaBirimiToplamlari(model, a, {}), u"0,00 USD / -2.500,00 TRY"_s);
    EXPECT_EQ(fnk_ParaBirimiToplamlari(model, a, u"ALACAK"_s), u"100,00 USD / 2.500,00 TRY"_s);

    // One currency shown: the plain figures.
    m.setFilter([](const db::RowRef& r) { return r.value(u"PARABIRIMID"_s).toString() == u"USD"_s; });
    fnk_BakiyeFooteriniKur(grid, a);
    EXPECT_DOUBLE_EQ(grid.footerValue(u"BORC"_s).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(grid.footerValue(u"BAKİYE"_s).toDouble(), -30.0);
}

TEST_F(YuruyenBakiyeTest, FootersNeverAddTwoCurrencies)
{
    // Per currency (the lists of all movements) and in the first row's currency (the statement).
    for (const TYuruyenBakiyeTuru tur : { TYuruyenBakiyeTuru::ParaBirimiBasina, TYuruyenBakiyeTuru::IlkParaBirimi }) {
        TYuruyenBakiyeAyari a;
        a.tur = tur;
        m.clearFilter();
        ui::DataGrid g;
        g.setDataSet(&m);
        fnk_YuruyenBakiyeEkle(g, a);
        fnk_BakiyeFooteriniKur(g, a);
        EXPECT_TRUE(g.footerValue(u"BORC"_s).isNull());
        EXPECT_TRUE(g.footerValue(u"ALACAK"_s).isNull());
        EXPECT_EQ(g.footerValue(u"BAKİYE"_s).isNull(), tur == TYuruyenBakiyeTuru::ParaBirimiBasina);

        // The lira rows alone: their sums.
        m.setFilter([](const db::RowRef& r) { return r.value(u"PARABIRIMID"_s).toString() == u"TRY"_s; });
        fnk_BakiyeFooteriniKur(g, a);
        EXPECT_DOUBLE_EQ(g.footerValue(u"BORC"_s).toDouble(), 1000.0);
        EXPECT_DOUBLE_EQ(g.footerValue(u"ALACAK"_s).toDouble(), 1100.0);
        EXPECT_DOUBLE_EQ(g.footerValue(u"BAKİYE"_s).toDouble(), -100.0);
    }
}

TEST(ListeTemeliTest, DateRangesAndTheDayDifferenceSetting)
{
    const TTarihAraligi ay = fnk_BuAy(QDate(2026, 2, 14));
    EXPECT_EQ(ay.basla, QDate(2026, 2, 1));
    EXPECT_EQ(ay.bitis, QDate(2026, 2, 28));
    EXPECT_FALSE(ay.filtre);
    EXPECT_EQ(fnk_GunOncesinden(30, QDate(2026, 3, 1)).basla, QDate(2026, 1, 30));
    for (const auto& [metin, gun] : std::initializer_list<std::pair<QString, int>> { { u"45"_s, 45 }, { u" 7 "_s, 7 },
             { u"0"_s, 0 }, { u"otuz"_s, 30 }, { u""_s, 30 }, { u"-5"_s, 30 }, { u"2,5"_s, 30 } })
        EXPECT_EQ(fnk_GunFarkiAyari(metin), gun) << metin.toStdString();
}

TEST(ListeTemeliTest, ReportVariablesOfTheRangeAreTextLiterals)
{
    const QString pb = ProgramInfo.paraBirimInfo.ParaBirimID;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    report::Report r;
    fnk_TarihDegiskenleriniKur(r, { true, QDate(2026, 3, 1), QDate(2026, 3, 31) }, u"A'B"_s);
    EXPECT_EQ(r.variable(u"TarihFiltreOK"_s), u"'OK'"_s);
    EXPECT_EQ(r.variable(u"TarihBasla"_s), u"'01.03.2026'"_s);
    EXPECT_EQ(r.variable(u"TarihBitis"_s), u"'31.03.2026'"_s);
    EXPECT_EQ(r.variable(u"ParaBirimID"_s), u"'A''B'"_s);
    // Without a range: empty texts and the company's currency, whatever the list chose.
    fnk_TarihDegiskenleriniKur(r, { false, QDate(2026, 3, 1), QDate(2026, 3, 31) }, u"USD"_s);
    EXPECT_EQ(r.variable(u"TarihBasla"_s), u"''"_s);
    EXPECT_EQ(r.variable(u"ParaBirimID"_s), u"'EUR'"_s);
    ProgramInfo.paraBirimInfo.ParaBirimID = pb;
}

TEST(ListeTemeliTest, TheTabOfAFormTakesItsCurrentTitle)
{
    QTabWidget sekmeler;
    auto* sayfa = new QWidget;
    auto* form = new QWidget(sayfa);
    sekmeler.addTab(new QWidget, u"BAŞLANGIÇ"_s);
    sekmeler.addTab(sayfa, u"Kasa Hareketleri"_s);
    form->setWindowTitle(u"Banka Hareketleri"_s);
    fnk_SekmeBasliginiYaz(form);
    EXPECT_EQ(sekmeler.tabText(1), u"Banka Hareketleri"_s);
    EXPECT_EQ(sekmeler.tabText(0), u"BAŞLANGIÇ"_s);
    // A form of its own, or placed straight in the tab control, leaves every caption alone.
    QWidget yalniz;
    fnk_SekmeBasliginiYaz(&yalniz);
    auto* dogrudan = new QWidget;
    dogrudan->setWindowTitle(u"Pos Hareketleri"_s);
    sekmeler.addTab(dogrudan, u"Doğrudan"_s);
    fnk_SekmeBasliginiYaz(dogrudan);
    EXPECT_EQ(sekmeler.tabText(2), u"Doğrudan"_s);
}

// A balance below zero is red; selected, it must still read against the grid's light blue
// selection (its pale pink did not).
TEST_F(YuruyenBakiyeTest, ASelectedNegativeBalanceStaysReadable)
{
    TYuruyenBakiyeAyari a;
    fnk_YuruyenBakiyeEkle(grid, a);
    fnk_EkstreHucreleriKur(grid, a, grid.model()->columnOfField(u"SIRA"_s));
    TFonk::fnk_CxGridSkin(&grid, {});
    grid.resize(700, 300);
    grid.show();
    QTableView* v = grid.view();
    const int c = grid.model()->columnOfComputed(u"BAKİYE"_s);
    ASSERT_GE(c, 0);
    m.moveTo(4);
    v->selectionModel()->select(
        v->model()->index(4, c), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
    const QImage hucre = v->viewport()->grab(v->visualRect(v->model()->index(4, c))).toImage();
    // The ground is the cell's corner; the text the pixel that stands out from it most.
    const auto parlaklik = [](QColor k) {
        const auto kanal = [](double x) { return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(k.redF()) + 0.7152 * kanal(k.greenF()) + 0.0722 * kanal(k.blueF());
    };
    const auto kontrast = [&](QColor x, QColor y) {
        const double a = parlaklik(x), b = parlaklik(y);
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    };
    const QColor zemin = hucre.pixelColor(2, 2);
    double enIyi = 1;
    for (int y = 0; y < hucre.height(); ++y)
        for (int x = 0; x < hucre.width(); ++x)
            enIyi = std::max(enIyi, kontrast(zemin, hucre.pixelColor(x, y)));
    EXPECT_GE(enIyi, 4.5) << zemin.name().toStdString();
}

} // namespace
