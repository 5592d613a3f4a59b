#pragma once
// The program's event dialog for the agenda and the appointment book: the scheduler's dialog with
// the person the event belongs to, the account of an appointment and the event's kind. Installed
// once at start in place of the scheduler's own dialog.
#include "platform/ui/takvim/OlayDialogu.h"

#include <memory>

namespace Ui {
class TFAjanda_Edit1;
}
class QLabel;
class TAjandaKartKutusu;

class TFAjanda_Edit1 : public takvim::OlayDialogu {
    Q_OBJECT
public:
    explicit TFAjanda_Edit1(QWidget* parent = nullptr);
    ~TFAjanda_Edit1() override;

    void yukle(const takvim::Olay& olay) override;
    bool kaydet(takvim::Olay& olay) override;

    TAjandaKartKutusu* cbPersonelSec = nullptr;
    QWidget* pnl_CariSec = nullptr;
    TAjandaKartKutusu* cb_carihesapSec = nullptr;
    QLabel* lblAjanda_TurKodu = nullptr;

private:
    std::unique_ptr<Ui::TFAjanda_Edit1> ui;
    bool m_cariSatiri = false;
};
