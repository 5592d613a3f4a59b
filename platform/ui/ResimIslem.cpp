#include "platform/ui/ResimIslem.h"

#include <QAction>
#include <QImageReader>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {
// The quality the card pictures were always written with.
constexpr int kJpegKalite = 90;
} // namespace

QString fnk_ResimBoyutHatasi(const QSize& boyut)
{
    const qint64 en = boyut.width(), boy = boyut.height();
    if (en <= 0 || boy <= 0)
        return u"Resmin boyutu okunamadı."_s;
    const QString olcu = u"%1 × %2 piksel"_s.arg(en).arg(boy);
    if (en * boy > kResimEnCokPiksel)
        return u"Resim çok büyük (%1): en çok %2 milyon piksellik bir resim seçin."_s.arg(olcu).arg(
            kResimEnCokPiksel / 1'000'000);
    if (std::max(en, boy) > std::min(en, boy) * kResimEnUzunOran)
        return u"Resim çok uzun ya da çok dar (%1): bir kenarı diğerinin %2 katından uzun olmamalı."_s.arg(olcu).arg(
            kResimEnUzunOran);
    return {};
}

QImage fnk_ResimDosyasiOku(const QString& dosya, QString* hata)
{
    const auto red = [&](const QString& neden) {
        if (hata)
            *hata = neden;
        return QImage();
    };
    QImageReader okuyucu(dosya);
    okuyucu.setAutoTransform(true);
    // The header's size, when the format tells it; the decoder's own allocation limit guards the rest.
    if (const QSize baslik = okuyucu.size(); baslik.isValid())
        if (const QString neden = fnk_ResimBoyutHatasi(baslik); !neden.isEmpty())
            return red(neden);
    okuyucu.setAllocationLimit(int(kResimEnCokPiksel * 4 / (1024 * 1024)) + 1);
    const QImage resim = okuyucu.read();
    if (resim.isNull())
        return red(okuyucu.errorString());
    if (const QString neden = fnk_ResimBoyutHatasi(resim.size()); !neden.isEmpty())
        return red(neden);
    return resim;
}

bool fnk_ResimJpgKaydet(const QString& fileName, const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height < 0)
        return false;
    // The copy's size is capped before anything is drawn: a proportional height can be huge.
    const qint64 boy = height > 0 ? height : std::max<qint64>(1, qint64(source.height()) * width / source.width());
    if (qint64(width) * boy > kResimEnCokPiksel)
        return false;
    height = int(boy);
    // White under the picture: JPEG has no alpha, and transparent pixels would turn black.
    QImage hedef(width, height, QImage::Format_RGB32);
    hedef.fill(Qt::white);
    {
        QPainter p(&hedef);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(hedef.rect(), source);
    }
    QSaveFile dosya(fileName);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&dosya, "jpeg");
    writer.setQuality(kJpegKalite);
    if (!writer.write(hedef)) {
        dosya.cancelWriting();
        return false;
    }
    return dosya.commit();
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
