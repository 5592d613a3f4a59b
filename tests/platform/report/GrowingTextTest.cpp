// Growing texts: a long description prints whole, wrapped in its column; its band grows, what
// lies below moves down, and the pages break where the grown bands no longer fit.
#include "ReportTestSupport.h"

#include <QRegularExpression>
#include <QSet>

using namespace reporttest;

namespace {

constexpr double kMmPerPt = 25.4 / 72;

// A word of the PDF with its box in millimetres from the page's top-left corner.
struct Word {
    int page = 0;
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<Word> pdfWords(const QByteArray& pdf)
{
    std::vector<Word> words;
    const QString html = pdfTool(u"pdftotext"_qs, pdf, { u"-bbox"_qs });
    static const QRegularExpression tag(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_qs);
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page"_qs)) {
            ++page;
            continue;
        }
        words.push_back({ page, m.captured(5), m.captured(1).toDouble() * kMmPerPt,
            m.captured(2).toDouble() * kMmPerPt, m.captured(3).toDouble() * kMmPerPt,
            m.captured(4).toDouble() * kMmPerPt });
    }
    return words;
}

const Word* find(const std::vector<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// n words "sözcük001" ... with a full stop at the end: 10 n characters.
QString description(int n)
{
    QStringList words;
    for (int i = 1; i <= n; ++i)
        words << u"sözcük%1"_qs.arg(i, 3, 10, QLatin1Char('0'));
    return words.join(u' ') + u'.';
}

// Rows of a statement: the row's number, its description and amount; a text under the
// description ("altN") and the row's rule move with it.
class Growing : public TemplateTest {
protected:
    Growing()
    {
        rows.addField(u"NO"_qs, db::FieldType::Integer);
        rows.addField(u"ACIKLAMA"_qs, db::FieldType::String, 300);
        rows.addField(u"TUTAR"_qs, db::FieldType::Float);
        rows.open();
        load(wrapBands(R"(
<band kind="pageHeader" height="6"><text x="20" w="60" h="6" bold="true">AÇIKLAMA</text></band>
<band kind="masterData" height="9" source="hareket">
  <text x="0" y="0" w="20" h="5">Satır[hareket.NO]</text>
  <text x="20" y="0" w="60" h="5" grow="true" valign="top">[hareket.ACIKLAMA]</text>
  <text x="150" y="0" w="30" h="5" align="right">[hareket.TUTAR]</text>
  <text x="20" y="5" w="60" h="4">alt[hareket.NO]</text>
  <line x="0" y="9" w="190" h="0"/>
</band>
<band kind="pageFooter" height="6"><text w="190" h="6" align="right">Sayfa [Page] / [TotalPages]</text></band>
)"));
        report.addDataSource(u"hareket"_qs, &rows);
    }
    void add(int no, const QString& text)
    {
        rows.append();
        rows.field(0)->setValue(no);
        rows.field(1)->setValue(text);
        rows.field(2)->setValue(no * 10.5);
        if (!rows.post())
            ADD_FAILURE() << "row refused";
    }
    std::vector<Word> render()
    {
        QString error;
        if (!report.prepare(&error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return pdfWords(report.pdf());
    }
    db::MemDataset rows;
};

TEST_F(Growing, ALongDescriptionPrintsWholeWrappedAndPushesWhatFollows)
{
    const QString text = description(25);
    ASSERT_EQ(text.size(), 250);
    add(1, u"Kısa açıklama"_qs);
    add(2, text);
    add(3, u"Kısa"_qs);
    const std::vector<Word> words = render();
    ASSERT_EQ(report.pageCount(), 1);

    // Every word, in order, inside the column (10 mm margin + 20 mm .. + 80 mm), on several lines.
    QStringList printed;
    QSet<int> lines;
    double last = 0;
    for (const Word& w : words)
        if (w.text.startsWith(u"sözcük"_qs)) {
            printed << w.text;
            EXPECT_GE(w.left, 30 - 0.1) << w.text.toStdString();
            EXPECT_LE(w.right, 90 + 0.1) << w.text.toStdString();
            lines.insert(qRound(w.top * 10));
            last = std::max(last, w.bottom);
        }
    EXPECT_EQ(printed.join(u' '), text);
    EXPECT_GE(lines.size(), 4);

    // A short text keeps the band's height; the long one pushes its own "alt2" and row 3 down.
    const Word *row1 = find(words, u"Satır1"_qs), *row2 = find(words, u"Satır2"_qs),
               *row3 = find(words, u"Satır3"_qs), *below2 = find(words, u"alt2"_qs);
    ASSERT_TRUE(row1 && row2 && row3 && below2);
    EXPECT_NEAR(row2->top - row1->top, 9, 0.2);
    EXPECT_GE(below2->top, last);
    EXPECT_GE(row3->top, below2->bottom);
    EXPECT_GT(row3->top - row2->top, 9 + 3 * 3); // grown by at least three more lines
}

// Bands of different heights over many pages: each page takes rows while they fit above the
// footer, a row never splits, and every page says its number of all.
TEST_F(Growing, GrownBandsBreakPagesWhereTheyNoLongerFit)
{
    const int count = 40;
    for (int i = 1; i <= count; ++i)
        add(i, description(1 + (i * 7) % 25));
    const std::vector<Word> words = render();
    const int pages = report.pageCount();
    ASSERT_GE(pages, 4);
    EXPECT_TRUE(pdfTool(u"pdfinfo"_qs, report.pdf()).contains(QRegularExpression(u"Pages:\\s+%1\\n"_qs.arg(pages))));

    const double footerTop = 297 - 10 - 6;
    struct Row {
        int page;
        double top, bottom; // from "SatırN" to under "altN"
    };
    std::vector<Row> printed;
    for (int i = 1; i <= count; ++i) {
        const Word *first = find(words, u"Satır%1"_qs.arg(i)), *under = find(words, u"alt%1"_qs.arg(i));
        ASSERT_TRUE(first && under) << i;
        ASSERT_EQ(first->page, under->page) << i;
        printed.push_back({ first->page, first->top, under->bottom });
    }
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(printed[size_t(i)].bottom, footerTop) << "row " << i + 1;
        if (i + 1 == count)
            break;
        const Row &row = printed[size_t(i)], &next = printed[size_t(i) + 1];
        if (next.page == row.page) {
            EXPECT_GT(next.top, row.bottom) << "row " << i + 2;
        } else {
            EXPECT_EQ(next.page, row.page + 1);
            // The row that went over would not have fitted under this one.
            EXPECT_GT(row.bottom + (next.bottom - next.top), footerTop - 3) << "row " << i + 2;
        }
    }
    for (int p = 1; p <= pages; ++p) {
        const auto it = std::find_if(
            words.begin(), words.end(), [&](const Word& w) { return w.page == p && w.text == u"Sayfa"_qs; });
        ASSERT_NE(it, words.end()) << p;
        EXPECT_EQ((it + 1)->text + (it + 2)->text + (it + 3)->text, u"%1/%2"_qs.arg(p).arg(pages));
        EXPECT_GE(it->top, footerTop - 0.1);
    }
}

} // namespace
