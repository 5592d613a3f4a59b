// Templates with several sections (a cash book's money in, then money out): print order, each
// section's own groups and sums, the global summary, empty sources, page breaks, the exports and
// the reader's rules for where the data bands may stand.
#include "ReportTestSupport.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/ExportTestSupport.h"
#include "platform/export/XlsxWriter.h"
#include "platform/util/Windows1254.h"

#include <QRegularExpression>

using namespace reporttest;

namespace {

// Money in and money out; money out has its items as a detail. The field orders differ so that a
// field index bound against the wrong source reads the wrong column.
struct CashBook {
    // The items source hangs on money out: FISID holds the ID of the money-out row an item belongs
    // to. Nothing checks that such a row exists.
    db::MemDataset in, out, items;
    CashBook()
    {
        using db::FieldType;
        in.addField(u"ID"_qs, FieldType::Integer);
        in.addField(u"TUR"_qs, FieldType::String, 20);
        in.addField(u"ACIKLAMA"_qs, FieldType::String, 50);
        in.addField(u"TUTAR"_qs, FieldType::Float);
        in.open();
        // TUR is field 0 here but field 1 in the money-in source, and ID moves from 0 to 3, so a
        // wrong binding shows up as a wrong value in the printed text.
        out.addField(u"TUR"_qs, FieldType::String, 20);
        out.addField(u"ACIKLAMA"_qs, FieldType::String, 50);
        out.addField(u"TUTAR"_qs, FieldType::Float);
        out.addField(u"ID"_qs, FieldType::Integer);
        out.open();
        items.addField(u"FISID"_qs, FieldType::Integer);
        items.addField(u"KALEM"_qs, FieldType::String, 50);
        items.open();
    }
    // Sets the fields by name because the same call serves both in and out, whose field positions
    // differ. A refused row marks the test as failed but does not stop it.
    static void add(db::MemDataset& ds, int id, const QString& kind, const QString& text, double amount)
    {
        ds.append();
        ds.fieldByName(u"ID"_qs)->setValue(id);
        ds.fieldByName(u"TUR"_qs)->setValue(kind);
        ds.fieldByName(u"ACIKLAMA"_qs)->setValue(text);
        ds.fieldByName(u"TUTAR"_qs)->setValue(amount);
        if (!ds.post())
            ADD_FAILURE() << "row refused";
    }
    void addItem(int id, const QString& text)
    {
        // Fields go by position here, as items has one fixed layout: 0 is FISID, 1 is KALEM.
        items.append();
        items.field(0)->setValue(id);
        items.field(1)->setValue(text);
        items.post();
    }
    void registerWith(report::Report& r)
    {
        // The report works on these datasets themselves: rows added after registering appear in
        // the next render, which EmptySourcePrintsOnlyPrintEmptyBands relies on. The book must
        // therefore stay alive for as long as the report reads from it.
        r.addDataSource(u"giren"_qs, &in);
        r.addDataSource(u"cikan"_qs, &out);
        r.addDataSource(u"kalem"_qs, &items);
    }
};

QByteArray band(const QByteArray& attrs, const QByteArray& text, double height = 5)
{
    return "<band " + attrs + " height=\"" + QByteArray::number(height) + "\"><text w=\"190\" h=\""
        + QByteArray::number(height) + "\">" + text + "</text></band>\n";
}

// Each test gets a fresh report and temporary folder from the fixture, so no template or source
// carries over between tests.
class Sections : public TemplateTest { };

TEST_F(Sections, PrintInFileOrderWithTheirOwnGroupsAndOneSummary)
{
    // The kinds come in as Nakit, Havale, Nakit. The rows of one group are thus not adjacent, and
    // the expected text shows them gathered under one header, with Havale first.
    CashBook book;
    CashBook::add(book.in, 1, u"Nakit"_qs, u"Satış A"_qs, 100);
    CashBook::add(book.in, 2, u"Havale"_qs, u"Tahsilat B"_qs, 250.5);
    CashBook::add(book.in, 3, u"Nakit"_qs, u"Satış C"_qs, 50);
    CashBook::add(book.out, 10, u"Nakit"_qs, u"Kira"_qs, 80);
    CashBook::add(book.out, 11, u"Nakit"_qs, u"Fatura"_qs, 20.25);
    // Items are added out of master order, 11, 10, 11, so they can only land under the right row
    // by matching FISID with ID, not by their position.
    book.addItem(11, u"Elektrik"_qs);
    book.addItem(10, u"Ocak kirası"_qs);
    book.addItem(11, u"Su"_qs);
    // Both sections name their group "g".
    load(wrapBands(band("kind=\"title\"", "KASA DEFTERİ")
        + band("kind=\"groupHeader\" group=\"g\" group-by=\"[giren.TUR]\"", "Giren [giren.TUR]")
        + band("kind=\"masterData\" source=\"giren\"", "[Line]. [giren.ACIKLAMA] [giren.TUTAR]")
        + band("kind=\"groupFooter\" group=\"g\"", "Giren [giren.TUR] toplamı [SUM(giren.TUTAR)] ([COUNT()] kayıt)")
        + band("kind=\"groupHeader\" group=\"g\" group-by=\"[cikan.TUR]\"", "Çıkan [cikan.TUR]")
        + band("kind=\"masterData\" source=\"cikan\"", "[Line]. [cikan.ACIKLAMA] [cikan.TUTAR]")
        + band("kind=\"detailData\" source=\"kalem\" master-field=\"ID\" detail-field=\"FISID\"", "- [kalem.KALEM]")
        + band("kind=\"groupFooter\" group=\"g\"",
            "Çıkan toplamı [SUM(cikan.TUTAR)] ([COUNT()] kayıt, [COUNT(kalem)] kalem)")
        + band("kind=\"summary\"",
            "Giren [SUM(giren.TUTAR)] Çıkan [SUM(cikan.TUTAR)] Kalan [SUM(giren.TUTAR) - SUM(cikan.TUTAR)] "
            "Kayıt [COUNT()]")));
    book.registerWith(report);
    const QString text = renderText().simplified();
    // [Line] runs on across the groups of a section (Havale has 1, Nakit 2 and 3) and starts again
    // at 1 in the next section. The summary reads both: 100 + 250.5 + 50 = 400.5 in, 80 + 20.25 =
    // 100.25 out, 300.25 left. Its COUNT() gives 5, the 3 + 2 master rows, without the three
    // detail items.
    EXPECT_EQ(text,
        u"KASA DEFTERİ"
        " Giren Havale 1. Tahsilat B 250,5 Giren Havale toplamı 250,5 (1 kayıt)"
        " Giren Nakit 2. Satış A 100 3. Satış C 50 Giren Nakit toplamı 150 (2 kayıt)"
        " Çıkan Nakit 1. Kira 80 - Ocak kirası 2. Fatura 20,25 - Elektrik - Su Çıkan toplamı 100,25 (2 kayıt, 3 kalem)"
        " Giren 400,5 Çıkan 100,25 Kalan 300,25 Kayıt 5"_qs);

    // The export table starts with the first section's rows, in print order.
    auto table = report.rows();
    ASSERT_TRUE(table);
    // first() moves the table to its first row before text(0) reads it. That row is the Havale
    // one, although it was added second, because the export follows the grouped order.
    ASSERT_TRUE(table->first());
    EXPECT_EQ(table->text(0), u"1. Tahsilat B 250,5"_qs);
}

// Two details of one master (an invoice's lines, then its totals row): each prints its own rows
// after the master row, sums count each detail's rows, and a band reads only its own detail.
TEST_F(Sections, SeveralDetailsPrintOneAfterAnotherUnderTheirMasterRow)
{
    CashBook book;
    CashBook::add(book.out, 10, u"Nakit"_qs, u"Kira"_qs, 80);
    CashBook::add(book.out, 11, u"Nakit"_qs, u"Fatura"_qs, 20.25);
    CashBook::add(book.out, 12, u"Nakit"_qs, u"Boş"_qs, 1);
    book.addItem(11, u"Elektrik"_qs);
    book.addItem(10, u"Ocak kirası"_qs);
    book.addItem(11, u"Su"_qs);
    db::MemDataset totals;
    totals.addField(u"TOPLAM"_qs, db::FieldType::Float);
    totals.addField(u"FISID"_qs, db::FieldType::Integer);
    totals.open();
    // Totals are added in the opposite order to their masters, and id 12 gets none, so that row
    // has neither items nor a total.
    for (const auto& [id, sum] : { std::pair { 11, 20.25 }, std::pair { 10, 80.0 } }) {
        totals.append();
        totals.field(0)->setValue(sum);
        totals.field(1)->setValue(id);
        totals.post();
    }
    // Each detail band also names a field of the other detail. Those fields must come out blank: a
    // value of toplam beside an item would mean a band had read a row that is not its own.
    load(wrapBands(band("kind=\"groupHeader\" group=\"g\" group-by=\"[cikan.ID]\"", "#[cikan.ID]")
        + band("kind=\"masterData\" source=\"cikan\"", "[cikan.ACIKLAMA]")
        + band("kind=\"detailData\" source=\"kalem\" master-field=\"ID\" detail-field=\"FISID\"",
            "- [kalem.KALEM][toplam.TOPLAM]")
        + band("kind=\"detailData\" source=\"toplam\" master-field=\"ID\" detail-field=\"FISID\"",
            "= [toplam.TOPLAM][kalem.KALEM]")
        + band("kind=\"groupFooter\" group=\"g\"", "[COUNT(kalem)] kalem [SUM(toplam.TOPLAM)]")));
    book.registerWith(report);
    report.addDataSource(u"toplam"_qs, &totals);
    // Row 12 has no details, yet its group header, master row and footer still print, with a count
    // and a sum of 0. Row 11 counts two items but adds its total once, 20.25 and not 40.5.
    EXPECT_EQ(renderText().simplified(),
        u"#10 Kira - Ocak kirası = 80 1 kalem 80"
        " #11 Fatura - Elektrik - Su = 20,25 2 kalem 20,25"
        " #12 Boş 0 kalem 0"_qs);
}

// The spreadsheet and CSV files of a sectioned report: each section's rows under its own column
// captions (taken from its group header), the sections one after another.
TEST_F(Sections, ExportsWriteEverySectionUnderItsOwnCaptions)
{
    CashBook book;
    CashBook::add(book.in, 1, u"Nakit"_qs, u"Satış A"_qs, 100);
    CashBook::add(book.in, 2, u"Nakit"_qs, u"Satış B"_qs, 50.5);
    CashBook::add(book.out, 10, u"Nakit"_qs, u"Kira"_qs, 80);
    // Each header holds two lines of text: a heading across the full width, then captions at the
    // same x as the data columns below. The expected files contain only the captions. Grouping by
    // a constant makes one group of the whole section, so its header prints once.
    load(wrapBands(R"(
<band kind="groupHeader" height="12" group="g" group-by="'GİREN'">
  <text x="0" y="0" w="190" h="6">GİREN</text>
  <text x="0" y="6" w="60" h="6">AÇIKLAMA</text><text x="60" y="6" w="30" h="6">GİREN T.</text>
</band>
<band kind="masterData" height="5" source="giren">
  <text x="0" w="60" h="5">[giren.ACIKLAMA]</text><text x="60" w="30" h="5">[giren.TUTAR]</text>
</band>
<band kind="groupHeader" height="12" group="g" group-by="'ÇIKAN'">
  <text x="0" y="0" w="190" h="6">ÇIKAN</text>
  <text x="0" y="6" w="40" h="6">TÜR</text><text x="40" y="6" w="60" h="6">AÇIKLAMA</text>
  <text x="100" y="6" w="30" h="6">ÇIKAN T.</text>
</band>
<band kind="masterData" height="5" source="cikan">
  <text x="0" w="40" h="5">[cikan.TUR]</text><text x="40" w="60" h="5">[cikan.ACIKLAMA]</text>
  <text x="100" w="30" h="5">[cikan.TUTAR]</text>
</band>
)"));
    book.registerWith(report);
    // rows() is asked for only after prepare() has succeeded. The other tests that need a prepared
    // report get this from renderText.
    ASSERT_TRUE(report.prepare());

    auto table = report.rows();
    ASSERT_TRUE(table);
    // Two rows in and one out. The captions and the gap between sections are not counted as rows.
    EXPECT_EQ(table->rowCount(), 3);
    const QString csv = dir.filePath(u"defter.csv"_qs);
    QString error;
    ASSERT_TRUE(xport::writeCsv(*table, csv, &error)) << error.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in Windows-1254, so it is decoded before comparing. Sections may differ in their
    // number of columns (two, then three), and an empty line separates them. Amounts have a
    // decimal comma, which is why the fields are split by semicolons.
    EXPECT_EQ(util::fromWindows1254(f.readAll()),
        u"AÇIKLAMA;GİREN T.\r\nSatış A;100\r\nSatış B;50,5\r\n"
        "\r\nTÜR;AÇIKLAMA;ÇIKAN T.\r\nNakit;Kira;80\r\n"_qs);

    // A new table for the second writer, so its result does not depend on where writeCsv left the
    // first one.
    table = report.rows();
    const QString xlsx = dir.filePath(u"defter.xlsx"_qs);
    ASSERT_TRUE(xport::writeXlsx(*table, xlsx, {}, &error)) << error.toStdString();
    // The texts are looked for in the sheet's own XML, so this also requires the writer to put
    // strings there and not in a separate shared table.
    const QString sheet = QString::fromUtf8(xtest::zipEntry(xlsx, "xl/worksheets/sheet1.xml"));
    for (const QString& s : { u"GİREN T."_qs, u"Satış B"_qs, u"TÜR"_qs, u"ÇIKAN T."_qs, u"Kira"_qs })
        EXPECT_TRUE(sheet.contains(s)) << s.toStdString();
    // Rows 1-3 the first section, row 4 empty, rows 5-6 the second; amounts stay numbers.
    for (const QString& cell : { u"A1"_qs, u"B3"_qs, u"A5"_qs, u"C5"_qs, u"C6"_qs })
        EXPECT_TRUE(sheet.contains(u"r=\"%1\""_qs.arg(cell))) << cell.toStdString();
    // The gap has no row element at all. The second section keeps its distance only through its
    // cell addresses, A5 and onwards.
    EXPECT_FALSE(sheet.contains(u"<row r=\"4\""_qs));
    // The amount must sit in a plain value element. Written as text, 80 could not be summed in the
    // spreadsheet.
    EXPECT_TRUE(sheet.contains(QRegularExpression(u"<c r=\"C6\"[^>]*><v>80</v>"_qs))) << sheet.toStdString();
}

TEST_F(Sections, ASectionsBandsSumOnlyItsOwnSources)
{
    CashBook book;
    // The second section's master band sums the first section's source. Only the summary, which
    // belongs to no section, may mix sources in this way. Both sources are empty, so the refusal
    // needs no row to print.
    load(wrapBands(band("kind=\"masterData\" source=\"giren\"", "[giren.ACIKLAMA]")
        + band("kind=\"masterData\" source=\"cikan\"", "[cikan.ACIKLAMA] [SUM(giren.TUTAR)]")));
    book.registerWith(report);
    QString error;
    EXPECT_FALSE(report.prepare(&error));
    EXPECT_TRUE(error.contains(u"toplamlar yalnızca"_qs)) << error.toStdString();
    EXPECT_TRUE(error.contains(u"satır 5"_qs)) << error.toStdString();
}

// An empty section prints nothing but its print-empty bands, once and with zero sums.
TEST_F(Sections, EmptySourcePrintsOnlyPrintEmptyBands)
{
    CashBook book;
    // Three empty sections with different marks: header and footer both marked, only the footer
    // marked, and none marked. The third must leave no trace, not even its fixed texts.
    load(wrapBands(
        band("kind=\"groupHeader\" group=\"g\" group-by=\"[giren.TUR]\" print-empty=\"true\"", "GİREN [giren.TUR]")
        + band("kind=\"masterData\" source=\"giren\"", "* [giren.ACIKLAMA]")
        + band("kind=\"groupFooter\" group=\"g\" print-empty=\"true\"",
            "Giren toplamı [SUM(giren.TUTAR)] ([COUNT()] kayıt)")
        + band("kind=\"groupHeader\" group=\"g\" group-by=\"[cikan.TUR]\"", "ÇIKAN [cikan.TUR]")
        + band("kind=\"masterData\" source=\"cikan\"", "* [cikan.ACIKLAMA]")
        + band(
            "kind=\"groupFooter\" group=\"g\" print-empty=\"1\"", "Çıkan toplamı [SUM(cikan.TUTAR)] ([COUNT()] kayıt)")
        + band("kind=\"groupHeader\" group=\"k\" group-by=\"[kalem.FISID]\"", "KALEMLER")
        + band("kind=\"masterData\" source=\"kalem\"", "* [kalem.KALEM]")
        + band("kind=\"groupFooter\" group=\"k\"", "Kalem sonu")
        + band("kind=\"summary\"", "Genel [SUM(giren.TUTAR)] [COUNT()]")));
    book.registerWith(report);
    // The marked header prints with its field blank, so only its fixed word GİREN remains.
    // Unmarked headers and the master bands are absent, while the summary prints without any mark.
    EXPECT_EQ(renderText().simplified(), u"GİREN Giren toplamı 0 (0 kayıt) Çıkan toplamı 0 (0 kayıt) Genel 0 0"_qs);
    EXPECT_EQ(report.pageCount(), 1);

    // With rows the marked bands print as any other, and the next empty section starts from zero.
    CashBook::add(book.in, 1, u"Nakit"_qs, u"Satış A"_qs, 100);
    CashBook::add(book.in, 2, u"Nakit"_qs, u"Satış B"_qs, 50);
    // The same loaded template is prepared again and picks up the new rows. The second section
    // shows 0 and 0 records, not the 150 and 2 just counted in the first.
    EXPECT_EQ(renderText().simplified(),
        u"GİREN Nakit * Satış A * Satış B Giren toplamı 150 (2 kayıt) Çıkan toplamı 0 (0 kayıt) Genel 150 2"_qs);
}

TEST_F(Sections, ALongSectionPushesTheNextOneToANewPage)
{
    CashBook book;
    for (int i = 1; i <= 51; ++i)
        CashBook::add(book.in, i, u"Nakit"_qs, QStringLiteral("Giriş %1").arg(i), 1);
    // The semicolon after each name in the bands ends the number, so a search for row 1 cannot
    // match rows 10 to 15.
    for (int i = 1; i <= 15; ++i)
        CashBook::add(book.out, i, u"Nakit"_qs, QStringLiteral("Çıkış %1").arg(i), 2);
    // 277 mm of body less the page header and footer: 51 rows of 5 mm leave 11 mm, room for the
    // second section's header with a 5 mm row but not with its own 20 mm row.
    load(wrapBands(band("kind=\"pageHeader\"", "BAŞLIK", 6)
        + band("kind=\"masterData\" source=\"giren\"", "[giren.ACIKLAMA];")
        + band("kind=\"groupHeader\" group=\"g\" group-by=\"'x'\"", "ÇIKANLAR", 6)
        + band("kind=\"masterData\" source=\"cikan\"", "[Line]. [cikan.ACIKLAMA];", 20)
        + band("kind=\"groupFooter\" group=\"g\"", "Çıkan toplamı [SUM(cikan.TUTAR)]")
        + band("kind=\"summary\"", "Genel [SUM(giren.TUTAR) + SUM(cikan.TUTAR)]")
        + band("kind=\"pageFooter\"", "Sayfa [Page] / [TotalPages]")));
    book.registerWith(report);
    const QString text = renderText();
    // Page 2 has 277 - 6 - 5 = 266 mm between page header and footer. The section header takes 6
    // mm and leaves 260, exactly 13 rows of 20 mm. Rows 14 and 15 go to page 3 with the group
    // footer and the summary.
    ASSERT_EQ(report.pageCount(), 3); // 13 rows of 20 mm on page 2
    // pdftotext ends each page with a form feed, so the pieces line up with the pages. The
    // assertion on the page count above guards the indexes used below.
    const QStringList pages = text.split(u'\f');
    EXPECT_EQ(text.count(u"BAŞLIK"_qs), 3);
    EXPECT_TRUE(pages[0].contains(u"Giriş 51;"_qs));
    // The group header would fit on page 1 by itself. It must move with its first row instead of
    // standing alone at the bottom.
    EXPECT_FALSE(pages[0].contains(u"ÇIKANLAR"_qs)) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QRegularExpression(u"BAŞLIK\\s+ÇIKANLAR\\s+1\\. Çıkış 1;"_qs)))
        << pages[1].toStdString();
    // The sums carry over the page break: 15 rows of 2 give 30, and the 51 rows of 1 from the
    // first section bring the total to 81.
    EXPECT_TRUE(pages[2].contains(QRegularExpression(u"15\\. Çıkış 15;\\s+Çıkan toplamı 30\\s+Genel 81"_qs)))
        << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(u"Sayfa 3 / 3"_qs));
}

TEST_F(Sections, MisplacedDataBandsAreErrorsAtTheirLine)
{
    // Building blocks for the cases, one line of XML each, so a band's place in the concatenation
    // gives its line.
    const QByteArray header = band("kind=\"groupHeader\" group=\"g\" group-by=\"'x'\"", "g");
    const QByteArray master = band("kind=\"masterData\" source=\"giren\"", "m");
    const QByteArray detail
        = band("kind=\"detailData\" source=\"kalem\" master-field=\"ID\" detail-field=\"FISID\"", "d");
    const QByteArray footer = band("kind=\"groupFooter\" group=\"g\"", "f");
    const QByteArray summary = band("kind=\"summary\"", "s");
    struct Case {
        QByteArray bands; // bands start on line 4
        // Line of the band the error must name. In master + summary + detail the detail is third,
        // so 4 + 2 = 6.
        int line;
        QString expected;
    };
    // A new master band starts a new section, and a summary ends the sections. Details must follow
    // their master directly, and group names are looked up within one section: in the fifth case
    // the second footer fails although g had a header in the first section.
    const Case cases[] = {
        { master + summary + detail, 6, u"ana veri bandının hemen ardından"_qs },
        { master + detail + summary + detail, 7, u"ana veri bandının hemen ardından"_qs },
        { header + master + footer + detail, 7, u"ana veri bandının hemen ardından"_qs },
        { detail + master, 4, u"ana veri bandının hemen ardından"_qs },
        { header + master + footer + master + footer, 8, u"\"g\" grubunun bu bölümde başlık bandı yok"_qs },
        { header + master + summary + footer, 7, u"başlık bandı yok"_qs },
        { master + header + summary, 5, u"grup başlığından sonra bir ana veri bandı gelmeli"_qs },
        { master + header, 5, u"grup başlığından sonra bir ana veri bandı gelmeli"_qs },
        { header + header + master, 5, u"\"g\" grubu iki kez"_qs },
        { header + master + footer + footer, 7, u"\"g\" grubunun alt bandı iki kez"_qs },
        { band("kind=\"masterData\" source=\"giren\" print-empty=\"true\"", "m"), 4,
            u"\"print-empty\" yalnızca grup bantlarında"_qs },
        { band("kind=\"groupHeader\" group=\"g\" group-by=\"'x'\" print-empty=\"evet\"", "g") + master, 4,
            u"true ya da false"_qs },
    };
    for (const Case& c : cases) {
        QString error;
        // No data sources are registered in this test, so these rules are checked from the
        // template alone while it loads.
        load(wrapBands(c.bands), &error);
        EXPECT_FALSE(report.isLoaded()) << c.bands.toStdString();
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"satır %1:"_qs.arg(c.line))) << error.toStdString();
    }
    // The same group name in two sections, each closed in its own.
    QString error;
    // This goes into the same report after all the refused templates, so it also shows that a
    // failed load does not block a later good one.
    load(wrapBands(header + master + footer + header + band("kind=\"masterData\" source=\"cikan\"", "m") + footer),
        &error);
    EXPECT_TRUE(report.isLoaded()) << error.toStdString();
}

} // namespace
