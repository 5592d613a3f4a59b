#pragma once
// The reminder window: the due reminders with their subject, start and how long until the start
// ("x dakika sonra" or "başladı"); open one, dismiss the chosen ones or all, or snooze the chosen
// ones by 5 to 60 minutes. It shows itself when the reminder service reports new ones and hides
// when none are left. A failed write is said in the window; the list then shows what is stored.
#include "platform/ui/takvim/Hatirlatici.h"

#include <QDialog>

#include <memory>

class QTimer;

namespace Ui {
class HatirlatmaPenceresi;
}

namespace takvim {

// "x dakika sonra" (whole minutes, rounded up) before the start, "başladı" from it on.
QString fnk_KalanSure(const QDateTime& baslangic, const QDateTime& simdi);

class HatirlatmaPenceresi : public QDialog {
    Q_OBJECT
public:
    explicit HatirlatmaPenceresi(Hatirlatici* hatirlatici, QWidget* parent = nullptr);
    ~HatirlatmaPenceresi() override;

    // Fills the list from the service's due reminders; hides the window when none are left.
    void yenile();

private:
    void goster();
    std::vector<Olay> secilenler() const;
    // Dismisses (dakika 0) or snoozes the given reminders; the first failure is shown.
    void uygula(const std::vector<Olay>& olaylar, int dakika);

    std::unique_ptr<Ui::HatirlatmaPenceresi> ui;
    Hatirlatici* m_hatirlatici;
    QTimer* m_kalanZamanlayici;
};

} // namespace takvim
