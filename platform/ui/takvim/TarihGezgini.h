#pragma once
// The date navigator: two months one under the other (the selected one and the next), Monday first,
// in Turkish; weekends and the fixed-date national holidays in colour, days with events in bold
// (written by the owner for the months shown).
// A click on a day reports it; the months follow the selection.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDate>
#include <QWidget>

#include <utility>
#include <vector>

class QCalendarWidget;

namespace takvim {

// 1 January, 23 April, 1 May, 19 May, 15 July, 30 August and 29 October.
bool fnk_ResmiTatil(const QDate& gun);

class TarihGezgini : public QWidget {
    Q_OBJECT
public:
    explicit TarihGezgini(QWidget* parent = nullptr);

    // Marks `gun` and turns the pages so that it shows (unless it shows already).
    void goster(const QDate& gun);
    // The days of the two months: [first, last).
    std::pair<QDate, QDate> aralik() const;
    // Days with events show in bold.
    void olayGunleriniYaz(const std::vector<Olay>& olaylar);

    QCalendarWidget* ust() const { return m_ust; }
    QCalendarWidget* alt() const { return m_alt; }

signals:
    void gunSecildi(const QDate& gun);
    // The two months shown changed: their bold days are to be written again.
    void aylarDegisti();

private:
    void sayfaDegisti(int yil, int ay);
    void renkle();

    QCalendarWidget* m_ust;
    QCalendarWidget* m_alt;
    std::vector<QDate> m_kalinGunler;
    QDate m_renkliAy; // the first month the colours were set for
    bool m_sayfaCevriliyor = false;
};

} // namespace takvim
