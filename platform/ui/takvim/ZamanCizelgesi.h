#pragma once
// The time grid of one day: the hours along the top, each event a bar in its own row with its
// subject; drag a bar to move it by half hours, its right edge to stretch it.
#include "platform/ui/takvim/GorunumTabani.h"

namespace takvim {

class ZamanCizelgesi : public GorunumTabani {
    Q_OBJECT
public:
    explicit ZamanCizelgesi(Takvim* takvim, QWidget* parent = nullptr);

    void secimiGoster() override;

protected:
    void yerlestir() override;
    void ciz(QPainter& p, const QRect& alan) override;
    std::optional<Konum> konum(const QPoint& p) const override;
    bool uzatmaKenarinda(const OlayKutusu& k, const QPoint& p) const override;
    Qt::CursorShape uzatmaImleci() const override { return Qt::SizeHorCursor; }

private:
    int saatGenisligi() const;
    int ust() const;
    int satirYuksekligi() const;
    int x(const QDateTime& t) const;

    int m_bekleyenSaat = 8;
};

} // namespace takvim
