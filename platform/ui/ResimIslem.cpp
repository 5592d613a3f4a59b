#include "platform/ui/ResimIslem.h"

#include <QAction>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
// The quality the card pictures were always written with.
constexpr int kJpegKalite = 90;
} // namespace

bool fnk_ResimJpgKaydet(const QString& fileName, const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height < 0)
        return false;
    if (height == 0)
        height = std::max(1, int(qint64(source.height()) * width / source.width()));
    // White under the picture: JPEG has no alpha, and transparent pixels would turn black.
    QImage hedef(width, height, QImage::Format_RGB32);
    hedef.fill(Qt::white);
    {
        QPainter p(&hedef);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(hedef.rect(), source);
    }
    QImageWriter writer(fileName, "jpeg");
    writer.setQuality(kJpegKalite);
    return writer.write(hedef);
}

void fnk_ResimBoyutla(QImage& image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return;
    image = image.convertToFormat(QImage::Format_ARGB32)
                .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void fnk_ResimYuvarlakYap(QImage& image)
{
    if (image.isNull())
        return;
    QImage yuvarlak(image.size(), QImage::Format_ARGB32);
    yuvarlak.fill(Qt::white);
    {
        QPainter p(&yuvarlak);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The picture as the brush keeps its pixels in place: only the ellipse shows them.
        p.setBrush(QBrush(image.convertToFormat(QImage::Format_ARGB32)));
        p.drawEllipse(QRectF(QPointF(5, 5), QPointF(image.width() - 5, image.height() - 5)));
    }
    fnk_ResimBoyutla(yuvarlak, 45, 45);
    image = yuvarlak;
}

void fnk_PopupAltMenuEkle(QMenu* menu, QMenu* altMenu, const QString& baslik, int konum, const QIcon& resim)
{
    if (!menu || !altMenu)
        return;
    const QString ad = u"subPopupMenu_"_s + altMenu->objectName();
    if (menu->findChild<QMenu*>(ad, Qt::FindDirectChildrenOnly))
        return;
    auto* alt = new QMenu(baslik, menu);
    alt->setObjectName(ad);
    alt->setIcon(resim);
    alt->menuAction()->setObjectName(ad);

    const QList<QAction*> mevcut = menu->actions();
    if (konum == -1) {
        menu->addSeparator();
        menu->addMenu(alt);
    } else if (konum >= 0 && konum < mevcut.size()) {
        menu->insertMenu(mevcut.at(konum), alt);
    } else {
        menu->addMenu(alt);
    }

    const QList<QAction*> kaynaklar = altMenu->actions();
    for (int i = 0; i < kaynaklar.size(); ++i) {
        QAction* kaynak = kaynaklar.at(i);
        auto* kopya = new QAction(kaynak->icon(), kaynak->text(), alt);
        kopya->setObjectName(u"sub_"_s + QString::number(i));
        kopya->setSeparator(kaynak->isSeparator());
        QObject::connect(kopya, &QAction::triggered, kaynak, [kaynak] { kaynak->trigger(); });
        alt->addAction(kopya);
    }
}

} // namespace ui
