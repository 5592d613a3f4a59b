// The shipped account list template end to end: rows with Turkish letters, a group per currency
// with its sums, page numbers, embedded fonts, and a filtered row set.
#include "ReportTestSupport.h"

#include <QPainter>
#include <QRegularExpression>

using namespace reporttest;

namespace {

// Loads the shipped template and gives it 82 known rows before each test, so the tests can name
// exact sums, codes and positions. SetUp registers the rows but leaves the report unprepared: a
// test first sets its variables, filter or picture and then calls prepare itself, which lays out
// the pages from what is set by then.
class AccountList : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList names { u"Şişli Ağaç Ürünleri"_qs, u"Işık İnşaat Çözüm"_qs, u"Öztürk Gıda"_qs,
            u"Çağlar Üretim"_qs, u"Ilgın Doğal Ürünler"_qs };
        // 70 rows in TL and 12 in EUR, interleaved as a list ordered by title would give them.
        for (int i = 0; i < 82; ++i) {
            // True for i = 3, 10, 17 and so on up to 80, which makes 12 EUR rows and leaves 70 in
            // TL. The first two EUR rows therefore have the codes C0004 and C0011. Changing this
            // condition or the row count changes the sums, counts and codes expected below.
            const bool eur = i % 7 == 3;
            // The running number goes into both code and title, so titles stay distinct although
            // five names repeat: i = 78 takes names[3] and gives C0079 with "Çağlar Üretim 79".
            rows.add(i + 1, QStringLiteral("C%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i + 1), eur ? u"EUR"_qs : u"TL"_qs,
                eur ? 100.0 : 1250.5, eur ? 40.0 : 250.25);
        }
        QString error;
        // A fatal failure in SetUp makes gtest skip the test body, so a broken template is
        // reported here with its load error.
        ASSERT_TRUE(report.loadFromFile(accountListTemplate(), &error)) << error.toStdString();
        rows.registerWith(report);
    }

    AccountRows rows;
    report::Report report;
};

TEST_F(AccountList, PdfHoldsRowsGroupSumsPageNumbersAndEmbeddedFonts)
{
    QString error;
    ASSERT_TRUE(report.prepare(&error)) << error.toStdString();
    ASSERT_EQ(report.pageCount(), 2);
    const QByteArray pdf = report.pdf();
    // A by-product for looking at by eye. The checks read the bytes in memory, so the test goes on
    // when this path cannot be opened.
    QFile keep(QStringLiteral("/tmp/engine-chlist-1.pdf"));
    if (keep.open(QIODevice::WriteOnly))
        keep.write(pdf);
    const QString text = pdfText(pdf);

    for (const QString& s : { u"CARİ LİSTESİ"_qs, u"Örnek Gıda Ticaret Ltd. Şti."_qs, u"Şişli Ağaç Ürünleri 1"_qs,
             u"Işık İnşaat Çözüm 2"_qs, u"Çağlar Üretim 79"_qs, u"Ilgın Doğal Ürünler 80"_qs, u"CARİ ADI / ÜNVAN"_qs,
             u"BORÇLU"_qs, u"Sayfa 1 / 2"_qs, u"Sayfa 2 / 2"_qs })
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    // 70 TL rows: 87,535.00 debit, 17,517.50 credit; 12 EUR rows: 1,200.00 and 480.00.
    EXPECT_TRUE(text.contains(
        QRegularExpression(u"TL Toplamı \\(70 kayıt\\)\\s+87\\.535,00\\s+17\\.517,50\\s+70\\.017,50\\s+BORÇLU"_qs)))
        << text.toStdString();
    // Also shows that the EUR total is there at all, which the order check below depends on:
    // indexOf gives -1 for a missing text, and -1 is less than any position.
    EXPECT_TRUE(text.contains(QRegularExpression(u"EUR Toplamı \\(12 kayıt\\)\\s+1\\.200,00\\s+480,00\\s+720,00"_qs)));
    EXPECT_TRUE(text.contains(u"Listelenen kayıt sayısı: 82"_qs));
    // Groups print whole, in group order, although the rows interleave.
    EXPECT_LT(text.indexOf(u"EUR Toplamı"_qs), text.indexOf(u"Para Birimi: TL"_qs));
    // One heading per currency: neither a change of currency in the interleaved rows nor the page
    // break may open a group again.
    EXPECT_EQ(text.count(u"Para Birimi:"_qs), 2);
    EXPECT_FALSE(text.contains(u"Tarih Aralığı"_qs)); // the date window is off

    const QString fonts = pdfTool(QStringLiteral("pdffonts"), pdf);
    EXPECT_TRUE(fonts.contains(u"LiberationSans"_qs)) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n').mid(2)) // after the two heading lines
        if (!line.trimmed().isEmpty()) {
            // A pdffonts line ends with the columns emb, sub, uni and object ID. The pattern is
            // anchored at the end and demands yes only in emb: "yes no yes 12 0" passes, "no no
            // yes 12 0" does not.
            EXPECT_TRUE(line.contains(QRegularExpression(u"\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"_qs)))
                << "not embedded: " << line.toStdString();
        }
}

TEST_F(AccountList, DateWindowLineFollowsTheVariables)
{
    // A variable's value is expression text, so a literal brings its own single quotes.
    report.setVariable(u"TarihFiltreOK"_qs, u"'OK'"_qs);
    report.setVariable(u"TarihBasla"_qs, u"'01.03.2024 '"_qs);
    report.setVariable(u"TarihBitis"_qs, u"'31.03.2024 '"_qs);
    ASSERT_TRUE(report.prepare());
    EXPECT_TRUE(pdfText(report.pdf()).contains(u"Tarih Aralığı: 01.03.2024 - 31.03.2024"_qs));
}

TEST_F(AccountList, FilteredRowsPrintAloneAndTheFilterAndCursorStay)
{
    rows.list.setFilter([](const db::RowRef& r) { return r.value(u"JNCBky_PARABIRIMID"_qs).toString() == u"EUR"_qs; });
    rows.list.setSort(u"UNVAN DESC"_qs);
    // Printing has to walk the rows, so the cursor is parked away from both ends to show that it
    // is put back.
    rows.list.moveTo(5);
    const QVariant idBefore = rows.list.fieldByName(u"CARIID"_qs)->value();

    ASSERT_TRUE(report.prepare());
    const QString text = pdfText(report.pdf());

    EXPECT_TRUE(text.contains(u"Listelenen kayıt sayısı: 12"_qs));
    EXPECT_FALSE(text.contains(u"Para Birimi: TL"_qs));
    // The blank after the 1 matters: row 11 is a EUR row titled "Şişli Ağaç Ürünleri 11", which
    // does print and would match without it.
    EXPECT_FALSE(text.contains(u"Şişli Ağaç Ürünleri 1 "_qs));
    EXPECT_EQ(rows.list.recordCount(), 12);
    EXPECT_EQ(rows.list.sort(), u"UNVAN DESC"_qs);
    EXPECT_EQ(rows.list.recNo(), 5);
    // The record number alone could agree while another record sits there, so the id is compared
    // too.
    EXPECT_EQ(rows.list.fieldByName(u"CARIID"_qs)->value(), idBefore);
}

TEST_F(AccountList, LogoGoesIntoTheNamedPicture)
{
    ASSERT_TRUE(report.hasObject(u"rprLogoResmi"_qs));
    EXPECT_FALSE(report.hasObject(u"rprYok"_qs));
    // 40 x 20 has the same 2:1 shape as the logo box, so the picture can fill it without
    // distortion or a white border.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    report.setPicture(u"rprLogoResmi"_qs, logo);
    ASSERT_TRUE(report.prepare());
    QImage page(800, 1000, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780); // 96 dpi
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    QPainter p(&page);
    report.paintPage(p, 0);
    p.end();
    EXPECT_EQ(page.pixelColor(20, 20), QColor(Qt::red)); // 5 mm in: inside the 30 x 15 mm logo box
}

TEST_F(AccountList, RowsAsATableKeepCodesAsTextAndAmountsAsNumbers)
{
    ASSERT_TRUE(report.prepare());
    auto table = report.rows();
    ASSERT_TRUE(table);
    const QList<xport::Column> cols = table->columns();
    ASSERT_EQ(cols.size(), 9);
    EXPECT_EQ(cols[1].caption, u"CARİ KODU"_qs);
    EXPECT_EQ(cols[1].kind, xport::ColumnKind::Text);
    EXPECT_EQ(cols[5].caption, u"TOP. BORÇ"_qs);
    EXPECT_EQ(cols[5].kind, xport::ColumnKind::Number);
    EXPECT_EQ(cols[5].displayFormat, u"###,###,##0.00"_qs);
    ASSERT_TRUE(table->first()); // in group order: EUR first
    EXPECT_EQ(table->value(1), QVariant(u"C0004"_qs));
    EXPECT_EQ(table->value(5).toDouble(), 100.0);
    EXPECT_EQ(table->text(6), u"40,00"_qs);
    ASSERT_TRUE(table->next());
    EXPECT_EQ(table->value(1), QVariant(u"C0011"_qs));
    // first() and next() above have already passed two rows. The total of 82 shows that group
    // headings and sums are not rows of the table.
    int n = 2;
    while (table->next())
        ++n;
    EXPECT_EQ(n, 82);
    EXPECT_EQ(table->rowCount(), 82);
}

} // namespace
