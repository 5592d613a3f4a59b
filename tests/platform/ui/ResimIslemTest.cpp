// Picture routines: JPEG copies and their sizes, white under transparency, the round avatar, and
// merging a pop-up menu as one submenu.
#include "platform/ui/ResimIslem.h"

#include <QDir>
#include <QImageReader>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace ui;

// Runs the picture and menu helpers on small generated images and menus, with picture files kept
// in temporary folders. Saved copies are read back from disk for their format, size and pixels,
// and refused ones are checked for leaving no new file and no change to an old one. Size limits
// are tested on bare dimensions as well as through reading and saving. The avatar, resize and menu
// helpers change the object passed to them, so those tests look at that same object afterwards.
TEST(ResimIslemTest, JpegCopiesHaveTheAskedSizeWithProportionalHeightByIntegerDivision)
{
    QTemporaryDir dir;
    const struct {
        QSize source;
        int width, height;
        QSize expected;
    } cases[] = {
        { { 640, 480 }, 160, 0, { 160, 120 } }, { { 640, 480 }, 64, 64, { 64, 64 } },
        { { 3, 7 }, 160, 0, { 160, 373 } }, // 7 * 160 / 3 = 373.33
        { { 1000, 3 }, 160, 0, { 160, 1 } }, // rounds down to 0: one pixel still
        { { 100, 100 }, 40, 90, { 40, 90 } }, // stretched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height());
        QImage src(c.source, QImage::Format_RGB32);
        src.fill(Qt::red);
        const QString path = dir.filePath(u"k.jpg"_s);
        ASSERT_TRUE(fnk_ResimJpgKaydet(path, src, c.width, c.height));
        QImageReader r(path);
        EXPECT_EQ(r.format(), "jpeg");
        EXPECT_EQ(r.size(), c.expected);
    }
}

TEST(ResimIslemTest, TransparentPartsBecomeWhiteAndBadInputsWriteNothing)
{
    QTemporaryDir dir;
    QImage src(100, 100, QImage::Format_ARGB32);
    src.fill(Qt::transparent);
    // Columns 50 to 99 become opaque black, as qRgb sets full alpha; columns 0 to 49 stay
    // transparent.
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x)
            src.setPixel(x, y, qRgb(0, 0, 0));
    const QString path = dir.filePath(u"t.jpg"_s);
    ASSERT_TRUE(fnk_ResimJpgKaydet(path, src, 100, 0));
    const QImage out(path);
    // JPEG has no alpha and Qt::transparent is black underneath, so merely dropping the alpha
    // would give black here. The bounds are loose because JPEG is lossy, and both points lie 40
    // columns from the edge between the halves.
    EXPECT_GT(qGray(out.pixel(10, 50)), 245);
    EXPECT_LT(qGray(out.pixel(90, 50)), 10);

    const QString none = dir.filePath(u"none.jpg"_s);
    // In turn: a null image, no size at all, and a negative height. A height of 0 is fine only
    // beside a positive width, from which it is worked out.
    EXPECT_FALSE(fnk_ResimJpgKaydet(none, QImage(), 160, 0));
    EXPECT_FALSE(fnk_ResimJpgKaydet(none, src, 0, 0));
    EXPECT_FALSE(fnk_ResimJpgKaydet(none, src, 160, -1));
    EXPECT_FALSE(QFile::exists(none));
    // The missing folders are not created for the copy; the save just fails.
    EXPECT_FALSE(fnk_ResimJpgKaydet(dir.filePath(u"yok/klasör/x.jpg"_s), src, 10, 0));
}

// A picture is judged by the size its header declares, before it is decoded.
TEST(ResimIslemTest, PicturesAreRefusedByTheirDeclaredSizeBeforeDecoding)
{
    // The rows sit on both sides of each limit: 8000 × 5000 is exactly 40,000,000 pixels and is
    // taken, 8001 × 5000 is 40,005,000 and is not. Sides of 1 to 10 are taken, 1 to 11 refused,
    // whichever side is the longer.
    const struct {
        QSize size;
        QString reason; // the start of it; empty: taken
    } cases[] = {
        { { 640, 480 }, {} },
        { { 1, 10 }, {} },
        { { 8000, 5000 }, {} }, // 40 million pixels
        { { 8001, 5000 }, u"Resim çok büyük (8001 × 5000 piksel)"_s },
        { { 1, 11 }, u"Resim çok uzun ya da çok dar (1 × 11 piksel)"_s },
        { { 1, 60000 }, u"Resim çok uzun ya da çok dar (1 × 60000 piksel)"_s },
        { { 60000, 1 }, u"Resim çok uzun ya da çok dar"_s },
        { { 0, 5 }, u"Resmin boyutu okunamadı."_s },
    };
    for (const auto& c : cases) {
        const QString reason = fnk_ResimBoyutHatasi(c.size);
        if (c.reason.isEmpty())
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_TRUE(reason.startsWith(c.reason)) << reason.toStdString();
    }

    QTemporaryDir dir;
    // At 60,000 pixels this is far below the area limit, so only its proportions can get it
    // refused.
    QImage tall(1, 60000, QImage::Format_Mono); // a few hundred bytes as PNG
    tall.fill(0);
    const QString tallPng = dir.filePath(u"uzun.png"_s);
    ASSERT_TRUE(tall.save(tallPng));
    QString why;
    EXPECT_TRUE(fnk_ResimDosyasiOku(tallPng, &why).isNull());
    EXPECT_TRUE(why.startsWith(u"Resim çok uzun ya da çok dar"_s)) << why.toStdString();

    QImage normal(64, 48, QImage::Format_RGB32);
    normal.fill(Qt::green);
    const QString normalPng = dir.filePath(u"normal.png"_s);
    ASSERT_TRUE(normal.save(normalPng));
    EXPECT_EQ(fnk_ResimDosyasiOku(normalPng, &why).size(), QSize(64, 48));
    EXPECT_TRUE(fnk_ResimDosyasiOku(dir.filePath(u"yok.png"_s), &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}

// A copy too large to draw is refused before drawing, and the file it would replace stays whole.
TEST(ResimIslemTest, AnOverLargeCopyIsRefusedAndTheOldFileKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kart.jpg"_s);
    QImage old(160, 120, QImage::Format_RGB32);
    old.fill(Qt::blue);
    ASSERT_TRUE(fnk_ResimJpgKaydet(path, old, 160, 0));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    QImage tall(1, 60000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    EXPECT_FALSE(fnk_ResimJpgKaydet(path, tall, 160, 0)); // 160 x 9,600,000
    // The source is a modest 160 × 120, so it is the asked size of 64 million pixels that is
    // refused.
    EXPECT_FALSE(fnk_ResimJpgKaydet(path, old, 8000, 8000));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are listed too, so a temporary file left behind by a refused save would show
    // up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"kart.jpg"_s });
}

// The source is twice as wide as high, yet the result is square: the avatar does not keep
// proportions. The image is replaced in place.
TEST(ResimIslemTest, RoundAvatarIs45SquareWithWhiteOutsideTheEllipse)
{
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    fnk_ResimYuvarlakYap(img);
    ASSERT_EQ(img.size(), QSize(45, 45));
    EXPECT_EQ(img.depth(), 32);
    for (QPoint corner : { QPoint(0, 0), QPoint(44, 0), QPoint(0, 44), QPoint(44, 44) })
        EXPECT_EQ(QColor(img.pixel(corner)), QColor(Qt::white)) << corner.x() << "," << corner.y();
    EXPECT_EQ(QColor(img.pixel(22, 22)), QColor(Qt::red));
    // Inside the 5-pixel border: still outside the ellipse (the source's (2, 50) lies left of it).
    EXPECT_EQ(QColor(img.pixel(0, 22)), QColor(Qt::white));

    // An indexed source holds palette positions, not colours. The result must be 32 bits deep and
    // still show the palette's colour, which scaling cannot alter as all pixels are alike.
    QImage resized(10, 10, QImage::Format_Indexed8);
    resized.setColorTable({ qRgb(1, 2, 3) });
    resized.fill(0);
    fnk_ResimBoyutla(resized, 30, 20);
    EXPECT_EQ(resized.size(), QSize(30, 20));
    EXPECT_EQ(resized.depth(), 32);
    EXPECT_EQ(resized.pixel(15, 10), qRgb(1, 2, 3));
}

namespace {
// A target menu with two actions and a shared menu with three entries, the middle one a separator.
// The menus own their actions; the two pointers let a test watch the shared ones.
struct Menus {
    QMenu menu;
    QMenu shared;
    QAction* print;
    QAction* exportAction;
    Menus()
    {
        menu.addAction(u"Yeni"_s);
        menu.addAction(u"Düzelt"_s);
        // The submenu's object name is built from this one, giving subPopupMenu_pmOrtak.
        shared.setObjectName(u"pmOrtak"_s);
        print = shared.addAction(u"Yazdır"_s);
        shared.addSeparator();
        exportAction = shared.addAction(u"Dışa Aktar"_s);
    }
};
} // namespace

TEST(ResimIslemTest, SharedMenuIsAppendedOnceAfterASeparatorAndRunsTheSourceActions)
{
    Menus m;
    fnk_PopupAltMenuEkle(&m.menu, &m.shared, u"Ortak İşlemler"_s, -1);
    fnk_PopupAltMenuEkle(&m.menu, &m.shared, u"Ortak İşlemler"_s, -1); // shown again
    const QList<QAction*> items = m.menu.actions();
    // Two own actions, one separator and one submenu. Had the second call added its pair again,
    // there would be six.
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[2]->isSeparator());
    QMenu* sub = items[3]->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->objectName(), u"subPopupMenu_pmOrtak"_s);
    EXPECT_EQ(sub->title(), u"Ortak İşlemler"_s);

    QStringList names, texts;
    for (QAction* a : sub->actions()) {
        names << a->objectName();
        texts << a->text();
    }
    // Separators take a number as well, so the second real action is sub_2, not sub_1.
    EXPECT_EQ(names, (QStringList { u"sub_0"_s, u"sub_1"_s, u"sub_2"_s }));
    EXPECT_EQ(texts, (QStringList { u"Yazdır"_s, QString(), u"Dışa Aktar"_s }));
    EXPECT_TRUE(sub->actions()[1]->isSeparator());

    // The spies watch the shared menu's own actions: triggering a copy in the submenu must fire
    // its source and leave the other alone.
    QSignalSpy printed(m.print, &QAction::triggered), exported(m.exportAction, &QAction::triggered);
    sub->findChild<QAction*>(u"sub_2"_s)->trigger();
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(exported.count(), 1);
}

TEST(ResimIslemTest, SharedMenuAtAPositionIsInsertedThereWithoutSeparator)
{
    const struct {
        // The menu starts with two actions, so 7 lies past the end and the submenu lands last, at
        // index 2. Unlike -1, that adds no separator.
        int position;
        int expectedIndex;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 7, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh pair for each case, because a menu that already has the submenu does not get it
        // again.
        Menus m;
        fnk_PopupAltMenuEkle(&m.menu, &m.shared, u"Ortak"_s, c.position);
        const QList<QAction*> items = m.menu.actions();
        ASSERT_EQ(items.size(), 3);
        for (QAction* a : items)
            EXPECT_FALSE(a->isSeparator());
        ASSERT_NE(items[c.expectedIndex]->menu(), nullptr);
        EXPECT_EQ(items[c.expectedIndex]->menu()->objectName(), u"subPopupMenu_pmOrtak"_s);
    }
}
