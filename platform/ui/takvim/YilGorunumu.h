#pragma once
// The year view: the twelve months of the selected year side by side, Monday first; days with
// events in bold, weekends and national holidays in red; a click selects the day.
#include "platform/ui/takvim/GorunumTabani.h"

namespace takvim {

class YilGorunumu : public GorunumTabani {
    Q_OBJECT
public:
    explicit YilGorunumu(Takvim* takvim, QWidget* parent = nullptr);

    // Where a day is drawn (for tests); empty when it is not.
    QRect gunAlani(const QDate& gun) const;

protected:
    void yerlestir() override;
    void ciz(QPainter& p, const QRect& alan) override;
    std::optional<Konum> konum(const QPoint& p) const override;

private:
    struct AyKutusu {
        int ay;
        QRect alan, baslik;
        std::vector<std::pair<QDate, QRect>> gunler;
    };
    std::vector<AyKutusu> m_aylar;
    std::vector<qint64> m_olayGunleri; // julian days, sorted
};

} // namespace takvim
