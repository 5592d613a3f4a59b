#pragma once
// The monthly salary status "Personel Maaş Durumu" (menu 803): every person with the card's
// salary, what was accrued in the chosen month and what is owed or overpaid; adds the rest of the
// month's salary or pays what is owed through the salary form's entries; exports and prints.
#include "personel/PersMaasListeU.h"

class QMenu;

class TfrmPersMaasDurum : public TPersMaasListe {
    Q_OBJECT
public:
    explicit TfrmPersMaasDurum(QWidget* parent = nullptr);

    void btnMaasEkleClick(); // " MAAŞ EKLE "
    void btnMaasOdeClick(); // " MAAŞ ÖDE "
    void btnDisaAktarClick(); // " DIŞA AKTAR "
    void fnk_Yazdir(const QString& sablon);
    QMenu* popYazdir = nullptr;
};

TfrmPersMaasDurum& frmPersMaasDurum();
