// A received page reaches the viewer with its tables bounded: tables too deep flattened, long
// tables cut into pieces that repeat their heading, and a page too heavy in one piece refused.
#include "platform/xslt/HtmlSayfasi.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds pages of nested or plain tables, runs them through fnk_HtmlSinirla and checks the
// resulting HTML. icIce nests tables with a numbered text in each cell, tablo makes one table of a
// given size, and derinlik measures the nesting of the result. The test compares counts of tags
// with the limits in html::Sinirlar, then checks that the text survives in order.
QString icIce(int derinlik)
{
    QString s;
    for (int i = 0; i < derinlik; ++i)
        s += u"<table><tr><td>k%1"_s.arg(i);
    for (int i = 0; i < derinlik; ++i)
        s += u"</td></tr></table>"_s;
    return u"<html><body>"_s + s + u"</body></html>"_s;
}

// With baslik the table gets a heading of two cells whatever sutun is, so each piece that repeats
// it adds two th tags. Cell texts carry row and column, as in "0.1 Ürün", so a lost or swapped
// cell changes the page's text.
QString tablo(int satir, int sutun, bool baslik)
{
    QString s = u"<html><body><table border=\"1\">"_s;
    if (baslik)
        s += u"<thead><tr><th>Sıra</th><th>Mal / Hizmet</th></tr></thead>"_s;
    s += u"<tbody>"_s;
    for (int r = 0; r < satir; ++r) {
        s += u"<tr>"_s;
        for (int c = 0; c < sutun; ++c)
            s += u"<td>%1.%2 Ürün</td>"_s.arg(r).arg(c);
        s += u"</tr>"_s;
    }
    return s + u"</tbody></table></body></html>"_s;
}

// The deepest table nesting of the page.
int derinlik(const QString& html)
{
    int d = 0, en = 0;
    static const QRegularExpression etiket(u"<(/?)table\\b"_s, QRegularExpression::CaseInsensitiveOption);
    for (auto it = etiket.globalMatch(html); it.hasNext();) {
        // An opening tag leaves the group empty and adds one, a closing tag captures the slash and
        // subtracts one.
        d += it.next().captured(1).isEmpty() ? 1 : -1;
        en = std::max(en, d);
    }
    return en;
}

} // namespace

TEST(HtmlSayfasi, TablesAreBoundedWhateverTheBytes)
{
    const html::Sinirlar sinir;
    // With 3 * parcaSatiri + 1 rows, three full pieces and one of a single row are expected: 4
    // tables, and 4 * 2 = 8 heading cells.
    const struct {
        const char* ad;
        QString sayfa;
        bool ok;
        int enDerin; // nesting shown
        int tablolar; // tables shown
        int baslikSayisi; // heading cells shown
    } durumlar[] = {
        { "20 nested tables in under 900 bytes", icIce(20), true, sinir.tabloDerinligi, sinir.tabloDerinligi, 0 },
        { "nesting at the bound", icIce(sinir.tabloDerinligi), true, sinir.tabloDerinligi, sinir.tabloDerinligi, 0 },
        { "a long table with a heading", tablo(3 * sinir.parcaSatiri + 1, 2, true), true, 1, 4, 8 },
        { "a long table without one", tablo(2 * sinir.parcaSatiri, 2, false), true, 1, 2, 0 },
        { "a table of one piece", tablo(sinir.parcaSatiri, 2, true), true, 1, 1, 2 },
        { "one long row", tablo(1, sinir.parcaAgirligi + 1, false), false, 0, 0, 0 },
        { "a piece of many cells", tablo(sinir.parcaSatiri, sinir.parcaAgirligi / sinir.parcaSatiri + 1, false),
            false, 0, 0, 0 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const html::Sayfa s = html::fnk_HtmlSinirla(d.sayfa);
        ASSERT_EQ(s.ok, d.ok) << s.hata.toStdString();
        if (!d.ok) {
            EXPECT_EQ(s.hata, u"Sayfanın tabloları bu pencerede gösterilemeyecek kadar karmaşık"_s);
            continue;
        }
        EXPECT_EQ(derinlik(s.html), d.enDerin);
        EXPECT_EQ(s.html.count(u"<table"_s), d.tablolar);
        EXPECT_EQ(s.html.count(u"<th>"_s), d.baslikSayisi);
        // Nothing of the text is lost, in its order.
        QString metin = d.sayfa;
        // QString::remove edits in place, so both texts are copies.
        QString gosterilen = s.html;
        static const QRegularExpression etiket(u"<[^>]*>"_s);
        const QString beklenen = metin.remove(etiket).remove(u"Sıra"_s).remove(u"Mal / Hizmet"_s);
        // Headings go from both sides because the output may repeat them.
        EXPECT_EQ(gosterilen.remove(etiket).remove(u'\n').remove(u"Sıra"_s).remove(u"Mal / Hizmet"_s), beklenen);
    }
}
