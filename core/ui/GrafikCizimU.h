#pragma once
// A bar chart of the home page: twelve month groups of two bars, the series' legend on top, the
// value axis on the left with its grid lines. Painted with QPainter from a GrafikCizimi only.
#include "core/AnaSayfaGrafik.h"

#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QWidget>

// The month names under the groups of a plot area `alan` (twelve groups across its width): whole
// names where they fit, else three letters, and where even those would touch, only every second
// (third, ...) month is named. Each label with the rectangle it is centred in.
struct AyEtiketi {
    QRect yer;
    QString ad;
};
QList<AyEtiketi> fnk_AyEtiketleri(const QFontMetrics& fm, const QRect& alan);

class TGrafikCizim : public QWidget {
    Q_OBJECT
public:
    explicit TGrafikCizim(QWidget* parent = nullptr);
    void setCizim(const anasayfa::GrafikCizimi& c);
    const anasayfa::GrafikCizimi& cizim() const { return m_cizim; }
    QSize sizeHint() const override { return { 520, 240 }; }
    QSize minimumSizeHint() const override { return { 320, 180 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    anasayfa::GrafikCizimi m_cizim;
};
