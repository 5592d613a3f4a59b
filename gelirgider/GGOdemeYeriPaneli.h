#pragma once
// Where the money of an income or expense row goes through: " Ödeme Şekli " (cash box or bank
// account; "ÖDEME YOK" is taken as a cash box), the account of that kind and the payment date,
// bound to the row query of the form that holds the panel (the payment form, and the entry form
// for a row paid at once). The choices go through the row rules of GGSatirKurallari.h.
//
// Invariants: the row's KASABANKAID is one of the accounts the list shows, or 0 when the kind has
// none; a choice of kind settles once (no kind answers another), and with no cash box and no
// bank account at all it says so and changes nothing.
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TGGOdemeYeriPaneli;
}
namespace ui {
class FieldBinder;
}

class TGGOdemeYeriPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TGGOdemeYeriPaneli(QWidget* parent = nullptr);
    ~TGGOdemeYeriPaneli() override;

    db::Dataset adoKasaBanka; // the accounts of the chosen kind

    // Binds the panel to the row query (once, before the first opening).
    void baglan(db::Dataset* har);
    // At an opening: a new row settles its kind and takes the kind's first account; a saved row
    // shows its own. False when a new row has no cash box and no bank account to go through (the
    // user was told).
    bool yukle(bool yeni);
    // A choice of " Ödeme Şekli " (0, 1 or 2).
    void fnk_OdemeSekliSec(int odemeKodu);

    QString baslik() const; // the account panel's header: the kind's caption

signals:
    void odemeSekliDegisti(int odemeKodu);

private:
    void goster();
    int odemeKodu() const;

    std::unique_ptr<Ui::TGGOdemeYeriPaneli> ui;
    db::Dataset* m_har = nullptr;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false;
};
