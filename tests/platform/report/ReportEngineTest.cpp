// The engine on small templates: load errors, variables, visibility, master-detail, barcodes,
// page orientation and data-source errors.
#include "ReportTestSupport.h"

#include "platform/report/TemplateReader.h"

#include <QPainter>
#include <QRegularExpression>

using namespace reporttest;

namespace {

// Turns bare bands into a complete template, with a page element without attributes unless the
// test passes its own.
QByteArray wrap(const QByteArray& bands, const QByteArray& page = "<page/>")
{
    return wrapBands(bands, page);
}

// Adds nothing to TemplateTest and only names the suite. The tests share its report, its temporary
// folder and its load and renderText helpers; gtest builds a new object for each test, so no
// template or variable carries over.
class Engine : public TemplateTest { };

TEST_F(Engine, BadTemplatesAreErrorsNamingFileAndLine)
{
    struct Case {
        QByteArray xml;
        QString expected; // in the error
    };
    // One fault per template, so the expected words can only come from the rule under test. The
    // cases run from broken XML through unknown elements, attributes and values to rules between
    // bands, such as a groupFooter whose group has no header.
    const Case cases[] = {
        { "<report><band kind=\"title\" height=\"5\">", u"satır"_qs }, // not closed
        { wrap("<band kind=\"title\" height=\"5\"><circle/></band>"), u"bilinmeyen öğe <circle>"_qs },
        { wrap("<band kind=\"title\" height=\"5\" colour=\"red\"/>"), u"bilinmeyen özellik \"colour\""_qs },
        { wrap("<band kind=\"title\" height=\"beş\"/>"), u"\"height\" bir sayı olmalı"_qs },
        { wrap("<band kind=\"baslik\" height=\"5\"/>"), u"bilinmeyen bant türü"_qs },
        { wrap("<band kind=\"masterData\" height=\"5\"/>"), u"\"source\" gerekli"_qs },
        { wrap("<band kind=\"groupFooter\" height=\"5\" group=\"g\"/>"), u"başlık bandı yok"_qs },
        { wrap("<band kind=\"title\" height=\"5\"><text align=\"middle\">x</text></band>"), u"align"_qs },
        { wrap("<band kind=\"title\" height=\"5\"><barcode type=\"qr\">1</barcode></band>"), u"barkod türü"_qs },
        { "<rapor/>", u"<report>"_qs },
        { wrap("<band kind=\"pageFooter\" height=\"5\"><text grow=\"true\">x</text></band>"),
            u"sayfa altı bandında büyüyen metin olamaz"_qs },
    };
    for (const Case& c : cases) {
        QString error;
        // load returns the path of the file it wrote, which lets the test look for that file's
        // name in the message.
        const QString path = load(c.xml, &error);
        EXPECT_FALSE(report.isLoaded()) << c.xml.toStdString();
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(path).fileName())) << error.toStdString();
        EXPECT_TRUE(error.contains(QRegularExpression(u"satır \\d+"_qs))) << error.toStdString();
    }
    // A line number that points at the fault.
    QString error;
    load(wrap("<band kind=\"title\" height=\"5\">\n<text>a</text>\n<text wide=\"1\">b</text></band>"), &error);
    EXPECT_TRUE(error.contains(u"satır 6"_qs)) << error.toStdString();
}

TEST_F(Engine, AFailedLoadLeavesNoPreviousReport)
{
    load(wrap("<band kind=\"title\" height=\"5\"><text w=\"50\" h=\"5\">Eski rapor</text></band>"));
    ASSERT_TRUE(report.isLoaded());
    // Prepared as well as loaded, so that there are finished pages which the failed load must
    // drop.
    ASSERT_TRUE(report.prepare());

    QString error;
    EXPECT_FALSE(report.loadFromFile(dir.filePath(u"yok.xml"_qs), &error));
    EXPECT_TRUE(error.startsWith(u"Rapor şablonu bulunamadı"_qs)) << error.toStdString();
    EXPECT_FALSE(report.isLoaded());
    EXPECT_EQ(report.pageCount(), 0);
    // With no template loaded, prepare refuses and says why, and pdf() gives no bytes rather than
    // the pages of the old report.
    EXPECT_FALSE(report.prepare(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(report.pdf().isEmpty());
}

TEST_F(Engine, VariablesResetAtLoadUnsetReadsEmptyAndVisibilityFollowsThem)
{
    // The second and third texts have opposite conditions on TarihFiltreOK, so exactly one of them
    // should print on page 1. The entities around [Durum] become angle brackets in the output and
    // make an empty value visible.
    const QByteArray xml = wrap(
        "<band kind=\"title\" height=\"20\">"
        "<text x=\"0\" y=\"0\" w=\"150\" h=\"5\">Durum: &lt;[Durum]&gt;</text>"
        "<text x=\"0\" y=\"5\" w=\"150\" h=\"5\" visible=\"[TarihFiltreOK] = 'OK'\">Tarih Aralığı: [TarihBasla]</text>"
        "<text x=\"0\" y=\"10\" w=\"150\" h=\"5\" visible=\"not ([TarihFiltreOK] = 'OK') and Page = 1\">Tüm "
        "tarihler</text>"
        "</band>");
    load(xml);
    report.setVariable(u"Durum"_qs, u"'Açık'"_qs);
    report.setVariable(u"TarihFiltreOK"_qs, u"'OK'"_qs);
    report.setVariable(u"TarihBasla"_qs, u"'01.03.2024 '"_qs);
    // Names are looked up without regard to case, and what comes back is the expression as it was
    // set, quotes included, not its value.
    EXPECT_EQ(report.variable(u"durum"_qs), u"'Açık'"_qs);
    QString text = renderText();
    EXPECT_TRUE(text.contains(u"Durum: <Açık>"_qs));
    EXPECT_TRUE(text.contains(u"Tarih Aralığı: 01.03.2024"_qs));
    EXPECT_FALSE(text.contains(u"Tüm tarihler"_qs));

    load(xml); // the next print of the same template sets nothing
    EXPECT_TRUE(report.variable(u"Durum"_qs).isEmpty());
    text = renderText();
    EXPECT_TRUE(text.contains(u"Durum: <>"_qs));
    EXPECT_FALSE(text.contains(u"Tarih Aralığı"_qs));
    EXPECT_TRUE(text.contains(u"Tüm tarihler"_qs));

    // setTextVariable takes plain text where setVariable takes an expression. Given to
    // setVariable, the quote in this name would be read as the start of a literal.
    report.setTextVariable(u"Durum"_qs, u"Ali'nin"_qs); // a quote in a text stays text
    EXPECT_TRUE(renderText().contains(u"Durum: <Ali'nin>"_qs));

    // Setting the variable reports nothing; the missing closing quote comes to light in prepare,
    // whose message names the variable.
    report.setVariable(u"Durum"_qs, u"'kapanmamış"_qs); // a malformed variable stops the print
    QString error;
    EXPECT_FALSE(report.prepare(&error));
    EXPECT_TRUE(error.contains(u"\"Durum\" değişkeni"_qs)) << error.toStdString();
}

TEST_F(Engine, UnknownSourcesAndFieldsAreErrors)
{
    AccountRows rows;
    rows.add(1, u"C1"_qs, u"Bir"_qs, u"TL"_qs, 1, 0);
    struct Case {
        QByteArray bands;
        QString expected;
    };
    // These templates load without complaint, because sources are registered only afterwards; the
    // names are checked in prepare. The third asks for a sum over a source that no data band
    // prints.
    const Case cases[] = {
        { "<band kind=\"masterData\" height=\"5\" source=\"baska_form\"/>",
            u"Rapor verisi bulunamadı: \"baska_form\""_qs },
        { "<band kind=\"title\" height=\"5\"><text>[frAktifSirket.YOKALAN]</text></band>",
            u"\"YOKALAN\" alanı yok"_qs },
        { "<band kind=\"title\" height=\"5\"><text>[SUM(frAktifSirket.SIRKETADI)]</text></band>", u"toplamlar"_qs },
    };
    for (const Case& c : cases) {
        load(wrap(c.bands));
        // Repeated for each case, after its load, so that the sources belong to the template just
        // loaded.
        rows.registerWith(report);
        QString error;
        EXPECT_FALSE(report.prepare(&error));
        EXPECT_TRUE(error.contains(c.expected)) << error.toStdString();
    }
}

// Orders with their lines: each order prints its own lines, sums run over the lines.
TEST_F(Engine, MasterDetailPrintsEachRowsLines)
{
    db::MemDataset orders, lines;
    orders.addField(u"ID"_qs, db::FieldType::Integer);
    orders.addField(u"BELGENO"_qs, db::FieldType::String, 20);
    orders.open();
    lines.addField(u"SIPARISID"_qs, db::FieldType::Integer);
    lines.addField(u"STOKADI"_qs, db::FieldType::String, 50);
    lines.addField(u"TUTAR"_qs, db::FieldType::Float);
    lines.open();
    // Fields are set by index, in the order of the addField calls above. The names arrive as UTF-8
    // bytes and must be converted as such to keep their Turkish letters.
    auto addOrder = [&](int id, const char* no) {
        orders.append();
        orders.field(0)->setValue(id);
        orders.field(1)->setValue(QString::fromUtf8(no));
        orders.post();
    };
    auto addLine = [&](int order, const char* name, double amount) {
        lines.append();
        lines.field(0)->setValue(order);
        lines.field(1)->setValue(QString::fromUtf8(name));
        lines.field(2)->setValue(amount);
        lines.post();
    };
    addOrder(1, "SP-001");
    addOrder(2, "SP-002");
    addOrder(3, "SP-003"); // no lines
    // The line of order 2 is stored first, so the output is right only if lines are matched by
    // SIPARISID and not by position. Within order 1 the stored sequence, Şeker before Un, is kept.
    addLine(2, "Çay", 30);
    addLine(1, "Şeker", 10);
    addLine(1, "Un", 20.5);
    load(wrap("<band kind=\"masterData\" height=\"6\" source=\"siparis\">"
              "<text w=\"60\" h=\"6\">Sipariş [siparis.BELGENO]</text></band>"
              "<band kind=\"detailData\" height=\"5\" source=\"satir\" master-field=\"ID\" detail-field=\"SIPARISID\">"
              "<text x=\"10\" w=\"60\" h=\"5\">- [satir.STOKADI]</text>"
              "<text x=\"70\" w=\"30\" h=\"5\" align=\"right\" format=\"Tutar\">[satir.TUTAR]</text></band>"
              "<band kind=\"summary\" height=\"6\"><text w=\"100\" h=\"6\">Satır: [COUNT(satir)] Toplam: "
              "[SUM(satir.TUTAR)] Sipariş: [COUNT()]</text></band>"));
    report.addDataSource(u"siparis"_qs, &orders);
    report.addDataSource(u"satir"_qs, &lines);
    // Runs of blanks and line breaks become single blanks, so one string can check the sequence
    // across bands whatever spacing the text extraction produces.
    const QString text = renderText().simplified();
    EXPECT_TRUE(text.contains(u"Sipariş SP-001 - Şeker 10,00 - Un 20,50 Sipariş SP-002 - Çay 30,00 Sipariş SP-003"_qs))
        << text.toStdString();
    // 30 + 10 + 20.5 = 60.5. It prints as 60,5 because the summary text has no format, while the
    // Tutar format in the detail band gives two decimals. COUNT(satir) counts lines; COUNT()
    // counts orders, SP-003 included.
    EXPECT_TRUE(text.contains(u"Satır: 3 Toplam: 60,5 Sipariş: 3"_qs)) << text.toStdString();

    auto table = report.rows();
    ASSERT_TRUE(table);
    // One column for the text of the master band and one for each of the two in the detail band;
    // the summary adds none.
    EXPECT_EQ(table->columns().size(), 3);
    QStringList seen;
    for (bool ok = table->first(); ok; ok = table->next())
        seen << table->text(0) + u'|' + table->text(1) + u'|' + table->text(2);
    // The table repeats the order's text beside each of its lines. An order without lines still
    // gets a row, with empty detail cells, so three lines and SP-003 make four rows.
    EXPECT_EQ(seen,
        (QStringList { u"Sipariş SP-001|- Şeker|10,00"_qs, u"Sipariş SP-001|- Un|20,50"_qs,
            u"Sipariş SP-002|- Çay|30,00"_qs, u"Sipariş SP-003||"_qs }));
    EXPECT_EQ(table->rowCount(), 4);
}

TEST_F(Engine, LongListsBreakPagesWithHeadersOnEveryPage)
{
    AccountRows rows;
    for (int i = 0; i < 130; ++i)
        rows.add(i + 1, QStringLiteral("K%1").arg(i + 1), QStringLiteral("Cari %1").arg(i + 1), u"TL"_qs, i, 0);
    load(wrap(
        "<band kind=\"pageHeader\" height=\"6\"><text w=\"60\" h=\"6\">BAŞLIK</text></band>"
        "<band kind=\"masterData\" height=\"5\" source=\"liste\"><text w=\"60\" h=\"5\">[liste.UNVAN];</text></band>"
        "<band kind=\"pageFooter\" height=\"5\"><text w=\"60\" h=\"5\">Sayfa [Page] / [TotalPages]</text></band>"));
    report.addDataSource(u"liste"_qs, &rows.list);
    // 277 mm of body less 6 + 5: 53 rows a page.
    const QString text = renderText();
    // 266 mm are left for rows of 5 mm, so 130 rows fall into pages of 53, 53 and 24.
    EXPECT_EQ(report.pageCount(), 3);
    EXPECT_EQ(text.count(u"BAŞLIK"_qs), 3);
    EXPECT_EQ(text.count(u"Sayfa"_qs), 3);
    EXPECT_TRUE(text.contains(u"Sayfa 3 / 3"_qs));
    // The template prints a semicolon after each name and nowhere else, so counting them counts
    // the rows. It also ends the number: "Cari 5;" cannot match inside "Cari 53;".
    EXPECT_EQ(text.count(u';'), 130);
    // pdftotext ends a page with a form feed, so the split gives one entry per page.
    const QStringList pages = text.split(u'\f');
    EXPECT_TRUE(pages[0].contains(u"Cari 53;"_qs) && !pages[0].contains(u"Cari 54;"_qs));
    EXPECT_TRUE(pages[1].contains(u"Cari 54;"_qs));
}

TEST_F(Engine, LandscapeAndPageSetUp)
{
    load(wrap("<band kind=\"title\" height=\"5\"><text w=\"100\" h=\"5\">Yatay</text></band>",
        "<page orientation=\"landscape\" margins=\"15\"/>"));
    EXPECT_EQ(report.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(report.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
    ASSERT_TRUE(report.prepare());
    QString info = pdfTool(u"pdfinfo"_qs, report.pdf());
    // A4 is 841.9 x 595.3 points. The pattern accepts 841 or 842 with any decimals, so rounding in
    // the PDF does not matter.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"_qs)))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+Deneme"_qs))) << info.toStdString();

    // Replaces the orientation and margins that came from the template. The pages have to be
    // prepared again before the PDF shows it.
    report.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    ASSERT_TRUE(report.prepare());
    info = pdfTool(u"pdfinfo"_qs, report.pdf());
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"_qs)))
        << info.toStdString();
}

// Dark pixels inside a rectangle of a painted page (96 dpi: 1 mm = 3.78 px).
int darkPixels(const QImage& img, const QRectF& mm)
{
    // Has to agree with the resolution set on the image, 3780 dots per metre, or the rectangle
    // covers the wrong part of the page.
    const double k = 96 / 25.4;
    int n = 0;
    // The edges are cut to whole pixels: 50 x 20 mm from the corner covers 188 x 75 = 14,100
    // pixels. The rectangle must lie inside the image, because pixel() needs valid coordinates.
    for (int y = int(mm.top() * k); y < int(mm.bottom() * k); ++y)
        for (int x = int(mm.left() * k); x < int(mm.right() * k); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

TEST_F(Engine, BarcodesRenderAndBadDataShowsAnError)
{
    // The first two codes are good. The third has a wrong last digit: the first twelve digits sum
    // to 20 + 3 x 23 = 89, so the check digit must be 1, not 2. The fourth has the right length of
    // 13 but ends in letters.
    load(wrap("<band kind=\"title\" height=\"80\">"
              "<barcode name=\"ean\" x=\"0\" y=\"0\" w=\"50\" h=\"20\" type=\"ean13\">[Kod]</barcode>"
              "<barcode x=\"0\" y=\"30\" w=\"60\" h=\"15\" type=\"code128\" show-text=\"false\">ABC-123</barcode>"
              "<barcode x=\"0\" y=\"50\" w=\"50\" h=\"20\" type=\"ean13\">4006381333932</barcode>"
              "<barcode x=\"60\" y=\"50\" w=\"50\" h=\"20\" type=\"ean13\">40063813339AB</barcode>"
              "</band>"));
    report.setVariable(u"Kod"_qs, u"'4006381333931'"_qs);
    // Bad barcode data does not stop the print, unlike a malformed variable: prepare succeeds and
    // the message is printed on the page.
    ASSERT_TRUE(report.prepare());
    QImage page(800, 1100, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    QPainter p(&page);
    report.paintPage(p, 0);
    p.end();
    // The limit is about 7% of the area, well above what a short line of text would leave and well
    // below what bars fill.
    EXPECT_GT(darkPixels(page, QRectF(0, 0, 50, 20)), 1000); // EAN-13 bars
    EXPECT_GT(darkPixels(page, QRectF(0, 30, 60, 15)), 1000); // Code 128 bars
    const QString text = pdfText(report.pdf());
    // The digits under an EAN-13 code are set in groups of 1, 6 and 6, which the extraction
    // returns with blanks between them.
    EXPECT_TRUE(text.contains(QRegularExpression(u"4\\s+006381\\s+333931"_qs))) << text.toStdString();
    // The wrong check digit and the letters only.
    EXPECT_EQ(text.count(u"Barkod hatası"_qs), 2) << text.toStdString();

    report.setVariable(u"Kod"_qs, u"'40063813'"_qs); // too short for EAN-13
    // The barcode takes its data from the variable during prepare, so the new value needs another
    // run. The first code now fails along with the two fixed ones, which makes three.
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(pdfText(report.pdf()).count(u"Barkod hatası"_qs), 3);
}

TEST_F(Engine, PngPerPage)
{
    AccountRows rows;
    for (int i = 0; i < 60; ++i)
        rows.add(i + 1, u"K"_qs, u"Cari"_qs, u"TL"_qs, 0, 0);
    load(wrap(
        "<band kind=\"masterData\" height=\"5\" source=\"liste\"><text w=\"60\" h=\"5\">[liste.UNVAN]</text></band>"));
    report.addDataSource(u"liste"_qs, &rows.list);
    ASSERT_TRUE(report.prepare());
    // Without header or footer, 277 mm hold 55 rows, so the last 5 go to a second page.
    ASSERT_EQ(report.pageCount(), 2);
    const QString prefix = dir.filePath(u"sayfa"_qs);
    QString error;
    ASSERT_TRUE(report.exportPng(prefix, &error)) << error.toStdString();
    const QImage first(prefix + u"_1.png"_qs);
    // 210 mm / 25.4 x 150 = 1240.2 and 297 mm / 25.4 x 150 = 1753.9, rounded to whole pixels. The
    // image covers the full sheet, margins included.
    EXPECT_EQ(first.size(), QSize(1240, 1754)); // A4 at 150 dpi
    EXPECT_TRUE(QFile::exists(prefix + u"_2.png"_qs));
    // File numbers start at 1 and stop at the page count.
    EXPECT_FALSE(QFile::exists(prefix + u"_3.png"_qs));
}

} // namespace
