#pragma once
// The day and work-week views: a column per day in 30-minute slots under a header with the day's
// name and date and a band of all-day and multi-day events; the minute ruler on the left; work
// hours shaded lighter; events that overlap stand side by side. Scrolls to the work day's start.
#include "platform/ui/takvim/GorunumTabani.h"

namespace takvim {

class ZamanIzgarasi : public GorunumTabani {
    Q_OBJECT
public:
    explicit ZamanIzgarasi(Takvim* takvim, QWidget* parent = nullptr);

    void secimiGoster() override;
    int slotYuksekligi() const;

protected:
    void yerlestir() override;
    void ciz(QPainter& p, const QRect& alan) override;
    std::optional<Konum> konum(const QPoint& p) const override;

private:
    struct Olcu {
        int cetvel, baslik, bant, ust, slot, gunSayisi;
        double sutun;
        QDate ilkGun;
    };
    Olcu olcu() const;
    int bantSatirYuksekligi() const;
    QRect sutunAlani(const Olcu& o, int gun) const;

    int m_bantSatirSayisi = 1;
    int m_bekleyenSatir = 16; // the slot to scroll to once laid out (the work start)
};

} // namespace takvim
