#pragma once
// Reminders of the scheduler's events. The service checks a clock (replaceable in tests) once a
// timer fires, and reports the events whose reminder is on and due. A reminder missed while the
// program was closed is due at the first check. Dismissing one switches its reminder off; snoozing
// moves it on by the chosen minutes; both are stored through the `Depo`.
#include "platform/ui/takvim/TakvimDepo.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <vector>

class QTimer;

namespace takvim {

using Saat = std::function<QDateTime()>;

class Hatirlatici : public QObject {
    Q_OBJECT
public:
    explicit Hatirlatici(Depo* depo, QObject* parent = nullptr);

    void setSaat(Saat saat);
    QDateTime simdi() const;
    // On by default; off stops the checks (nothing fires).
    void setEtkin(bool etkin);
    bool etkin() const;

    // Reads the due reminders now (the timer calls this every 30 seconds, the first time right
    // after start). A pattern's reminder is listed with its occurrence's start and end.
    void denetle();
    const std::vector<Olay>& bekleyenler() const { return m_bekleyenler; }

    bool kapat(const Olay& olay, QString& hata);                 // dismiss
    bool ertele(const Olay& olay, int dakika, QString& hata);    // snooze

signals:
    // New reminders are due (the window shows `bekleyenler()`).
    void hatirlat();
    // The user asked to open this event in its editor.
    void ac(const takvim::Olay& olay);

private:
    // The occurrence a due pattern reminder speaks of.
    Olay desenTekrari(const Olay& desen) const;
    bool sonrakiTekrar(const Olay& desen, const QDateTime& sonra, QDateTime& baslangic, QString& hata);
    void bekleyenlerdenCikar(const Olay& olay);

    Depo* m_depo;
    Saat m_saat;
    QTimer* m_zamanlayici;
    bool m_etkin = true;
    std::vector<Olay> m_bekleyenler;
};

} // namespace takvim
