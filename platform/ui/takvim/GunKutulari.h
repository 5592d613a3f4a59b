#pragma once
// The week and month views: a box per day with its name and date on top and its events listed with
// their times; all-day events first and filled with their colour. The week lays Monday to Friday
// out in two columns with Saturday and Sunday sharing the last box; the month shows six weeks,
// the days of other months dimmed. A box too small for its events ends with "+n".
#include "platform/ui/takvim/GorunumTabani.h"

namespace takvim {

class GunKutulari : public GorunumTabani {
    Q_OBJECT
public:
    explicit GunKutulari(Takvim* takvim, QWidget* parent = nullptr);

protected:
    void yerlestir() override;
    void ciz(QPainter& p, const QRect& alan) override;
    std::optional<Konum> konum(const QPoint& p) const override;

private:
    struct GunKutusu {
        QDate gun;
        QRect alan;
        int gizli = 0; // events that did not fit
    };
    bool ay() const;
    int baslikYuksekligi() const;
    int satirYuksekligi() const;
    std::vector<GunKutusu> gunKutulari() const;

    std::vector<GunKutusu> m_gunler;
};

} // namespace takvim
