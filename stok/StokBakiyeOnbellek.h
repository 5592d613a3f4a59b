#pragma once
// The stock balance cache of the card table (BKY_GIRSTOKMIK, BKY_CIKSTOKMIK, BKY_KALANSTOKMIK) and
// the limit watch: every posted line queues its card, a one-shot timer works the queue off on the
// main thread, each card's quantities are summed from the journal and written to the card, and the
// card is checked against zero and its limits.
//
// Invariants:
// - A card is queued once however often it is posted before the tick; the tick works a snapshot,
//   so every card is recomputed after its last posted line.
// - The timer is started by the first queued card and never pushed back by later ones: the first
//   tick comes one interval after the first post of a series.
// - A tick never runs inside another (the warning is modal): cards queued meanwhile wait for the
//   next tick, which the running one starts when it ends.
// - A card whose sum or update fails keeps its previous cache; the error window says why, the
//   card is dropped and the others are still worked.
// - The remainder is rounded to 6 decimals before it is stored and compared.
// - The queue belongs to the connection and company its cards were posted in: once the main
//   connection is closed or another company is entered, its cards are dropped, never worked on
//   the cards of the same numbers elsewhere.
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// One card's cached quantities, base unit.
struct TStokBakiye {
    double girStokMik = 0;
    double cikStokMik = 0;
    double kalanStokMik = 0;
    // The card as the limit check reads it (kartVar false: no such card).
    bool kartVar = false;
    QString stokAdi;
    QString stokBirim;
    bool limitBelirle = false;
    double enAzMiktar = 0;
    double enCokMiktar = 0;
};

// What the warning shows of a card.
struct TStokLimitUyarisi {
    int stokId = 0;
    QString stokAdi;
    QString stokBirim;
    double kalanStokMik = 0;
    QString aciklama; // lines ending in "\r"
};

// The explanation of a card's remainder against zero and its limits; empty when nothing holds.
QString fnk_StokLimitAciklamasi(double kalan, bool limitBelirle, double enAzMiktar, double enCokMiktar);

// Sums the card's counted journal rows (read with the card's limits) and writes the three cache
// columns; kartVar false for a missing card. Empty when the sum or
// the update failed (the error window has shown it); the card's previous cache is then kept.
std::optional<TStokBakiye> fnk_StokBakiyeGuncelle(int stokId);

// Reads the card's cache and limits. Empty when the card warns of nothing, is missing or could not
// be read (the error window then has shown it).
std::optional<TStokLimitUyarisi> fnk_StokLimitKontrol(int stokId);

class TStokBakiyeOnbellek : public QObject {
    Q_OBJECT
public:
    explicit TStokBakiyeOnbellek(QObject* parent = nullptr);

    // Queues the card (0 is ignored, a queued card is not queued twice) and, with updateStart,
    // starts the timer unless it is running.
    void fnkAddStok_UpdateList(int myStokID, bool updateStart);
    // The tick: works the cards queued so far; cards queued while it runs wait for the next tick.
    void tmrUpdateStartTimer();
    // One card: its cache, then, unless the warnings are muted, its limit check and warning.
    void fnkStokBakiye_Update(int stokId);

    QList<int> kuyruk() const { return m_kuyruk; }

    QTimer tmrUpdateStart; // one shot, 1000 ms

    // The mute box; unset: never muted.
    std::function<bool()> uyariSusturuldu;
    // Shows a warning and returns when the user has closed it.
    std::function<void(const TStokLimitUyarisi&)> uyariGoster;

private:
    // Drops the queue when it was filled on another connection or company than the current one.
    void baskaYerinKuyrugunuBirak();

    QList<int> m_kuyruk;
    std::weak_ptr<const void> m_baglanti; // where the queued cards were posted
    QString m_tabloOnEki;
    QSet<int> m_kuyruktakiler;
    bool m_calisiyor = false;
    bool m_tikBekliyor = false; // the timer fired while a tick ran
};
