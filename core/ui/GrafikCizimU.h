#pragma once
// A bar chart of the home page: twelve month groups of two bars, the series' legend on top, the
// value axis on the left with its grid lines. Painted with QPainter from a GrafikCizimi only.
#include "core/AnaSayfaGrafik.h"

#include <QWidget>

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
