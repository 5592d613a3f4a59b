#pragma once
// The personnel picker: the account picker (cari/CariSEC1U.h) over personnel cards (kind 1),
// their groups "PersonelGrup_1" and the personnel card, with the cashier filter. Other screens
// reach it through PersonelSecGirisleri().fnk_PersSEC.
//
// Invariants: deleted cards are never listed, not in cashier mode either; the balance per
// currency is the account rule's (every live row below kind 100 but 3 and 7), not the salary one.
#include "cari/CariSEC1U.h"
#include "cari/PersonelSecGiris.h"

struct TEkranKaydi;

class TfrmPersSEC1 : public TfrmCariSEC1 {
    Q_OBJECT
public:
    explicit TfrmPersSEC1(QWidget* parent = nullptr);

    // Unticks the selection flag, offers the check column for vSecimAcik, ticks "Kasiyer Modu
    // Açık Olanlar" exactly when vSadeceKasiyerModu and shows the picker modally (unless it is
    // showing). vTitle is not used.
    void fnk_PersSEC(const QString& vTitle, bool vSadeceKasiyerModu, bool vSecimAcik);
    // What the picker leaves for its callers: the flag, the ticked rows in list order, else the
    // current row.
    TPersonelSecimi fnk_Secim() const;
    QCheckBox* cbKasiyerModu() const { return kasiyerKutusu(); }
};

// The single instance, made on first use and kept for the whole run.
TfrmPersSEC1& frmPersSEC1();

// Puts the picker into PersonelSecGirisleri().fnk_PersSEC.
void fnk_PersSECKaydet(TEkranKaydi& k);
