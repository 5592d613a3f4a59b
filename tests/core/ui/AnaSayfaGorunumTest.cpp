// How the home page's charts read on a narrow page: the month names under the bars never run into
// each other, and an amount in the tables beside them stays on one line.
#include "core/ui/GrafikCizimU.h"
#include "core/ui/MainContentU.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(AnaSayfaGorunum, MonthNamesNeverTouchTheirNeighbours)
{
    const QFontMetrics fm(QFont(u"DejaVu Sans"_s, 9));
    for (const int genislik : { 900, 600, 420, 300, 200, 120 }) {
        SCOPED_TRACE(genislik);
        const QRect alan(40, 20, genislik, 200);
        const QList<AyEtiketi> etiketler = fnk_AyEtiketleri(fm, alan);
        ASSERT_FALSE(etiketler.isEmpty());
        EXPECT_EQ(etiketler.first().ad.left(3), u"OCA"_s);
        for (qsizetype i = 1; i < etiketler.size(); ++i) {
            // The drawn text, centred in its place, ends before the next one starts.
            const auto metin = [&](const AyEtiketi& e) {
                const int w = fm.horizontalAdvance(e.ad);
                return std::pair { e.yer.center().x() - w / 2, e.yer.center().x() + w / 2 };
            };
            EXPECT_LT(metin(etiketler[i - 1]).second + 2, metin(etiketler[i]).first)
                << etiketler[i - 1].ad.toStdString() << " / " << etiketler[i].ad.toStdString();
        }
    }
    // Room enough: every month by its whole name.
    EXPECT_EQ(fnk_AyEtiketleri(fm, QRect(0, 0, 1400, 200)).size(), 12);
    EXPECT_EQ(fnk_AyEtiketleri(fm, QRect(0, 0, 1400, 200)).at(1).ad, u"ŞUBAT"_s);
}

TEST(AnaSayfaGorunum, TableAmountsStayOnOneLine)
{
    TfrmContent& f = frmContent();
    QTextBrowser* tablo = f.grafikTablolari[0];
    tablo->resize(200, 300); // narrower than the table wants
    QString satirlar;
    for (const char16_t* ay : { u"OCAK", u"ŞUBAT", u"AĞUSTOS" })
        satirlar += u"<tr><td>"_s + QString::fromUtf16(ay)
            + u"</td><td class=\"text-right borc\">372.076,25</td><td class=\"text-right alacak\">1.234.567,50</td>"
              "<td class=\"text-right kalan\">-862.491,25</td></tr>"_s;
    tablo->setHtml(u"<table class=\"table\"><tbody><tr class=\"tbltitle\"><td>AYLAR</td><td>BORC</td><td>ALACAK</td>"
                   "<td>KALAN</td></tr>"_s
        + satirlar + u"</tbody></table>"_s);
    QTextDocument* d = tablo->document();
    d->setTextWidth(200);
    d->documentLayout()->documentSize(); // lays the document out
    int tutarlar = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(u',') || !b.layout())
            continue;
        ++tutarlar;
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    }
    EXPECT_EQ(tutarlar, 9);
}

} // namespace
