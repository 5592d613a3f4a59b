// The flowing row of buttons: on a narrow widget the buttons go to further rows instead of
// being squeezed below their captions, and a wide one holds them in one row to its right edge.
#include "platform/ui/FlowLayout.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(FlowLayout, ButtonsKeepTheirCaptionsAndBreakToNewRows)
{
    QWidget w;
    auto* l = new ui::FlowLayout(&w, 8);
    QList<QPushButton*> dugmeler;
    for (const QString& m : { u"BANKA DEFTERİ"_s, u"STOK EKLE"_s, u"BORC ALACAK EKLE"_s, u"STOK AL/SAT"_s,
             u"KASA DEFTERİ"_s, u"CARİ EKLE"_s })
        l->addWidget(dugmeler.emplace_back(new QPushButton(m, &w)));
    for (const int genislik : { 1400, 420, 200 }) {
        SCOPED_TRACE(genislik);
        w.resize(genislik, l->heightForWidth(genislik));
        l->setGeometry(w.rect());
        int satirlar = 0, sonY = -1;
        for (qsizetype i = 0; i < dugmeler.size(); ++i) {
            const QRect r = dugmeler[i]->geometry();
            EXPECT_GE(r.width(), dugmeler[i]->sizeHint().width()) << i;
            EXPECT_TRUE(w.rect().contains(r)) << i;
            for (qsizetype k = 0; k < i; ++k)
                EXPECT_FALSE(r.intersects(dugmeler[k]->geometry())) << i << " " << k;
            if (r.y() != sonY) {
                ++satirlar;
                sonY = r.y();
            }
        }
        if (genislik == 1400) {
            EXPECT_EQ(satirlar, 1);
            EXPECT_EQ(dugmeler.last()->geometry().right(), w.rect().right());
        } else {
            EXPECT_GT(satirlar, 1);
        }
    }
}

} // namespace
