#pragma once
// The scheduler control: six views of the events of a `Depo` (day and work-week time grids with an
// all-day band and a minute ruler, week, month, year, and the one-day time grid), a date navigator
// of two months (weekends and the fixed-date national holidays coloured), a selected time range,
// selection of one or several events (Ctrl+click), drag to move and to stretch (the lower edge),
// double click to open the installed event dialog (OlayDialogu.h). Every change goes at once to the
// `Depo`; when it fails, the shown range is read again and `kaydedilemedi` reports it.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace takvim {

class Depo;

// The answer to "this occurrence or the whole series?" before an occurrence is edited or deleted.
enum class SeriSecimi { Yalniz, Seri, Vazgec };
// Asks it; `silme` tells a delete from an edit. The default is a Turkish message box.
using TekrarSorusu = std::function<SeriSecimi(QWidget* parent, const Olay& olay, bool silme)>;

enum class Gorunum : int { Gun = 0, IsHaftasi = 1, Hafta = 2, Ay = 3, Yil = 4, ZamanCizelgesi = 5 };

class Takvim : public QWidget {
    Q_OBJECT
public:
    explicit Takvim(QWidget* parent = nullptr);
    ~Takvim() override;

    // The events are read at the next change of the shown range or `yenile`.
    void setDepo(Depo* depo);
    Depo* depo() const;

    // The view; the selected date stays where it is.
    void setGorunum(Gorunum g);
    Gorunum gorunum() const;

    // The selected time range; the view moves to show its start.
    void setSecim(const QDateTime& bas, const QDateTime& bit);
    QDateTime secimBaslangici() const;
    QDateTime secimBitisi() const;
    // Selects `gun` at the work day's start (one slot long).
    void gunuSec(const QDate& gun);
    // `gun` at the work day's start in view `g`, its range read again once (a screen being shown).
    void goster(const QDate& gun, Gorunum g);
    QTime isBaslangici() const; // 08:00
    QTime isBitisi() const;     // 18:00

    // The range the view shows now.
    QDateTime gorunenBaslangic() const;
    QDateTime gorunenBitis() const;

    // Events shown now and the selected ones.
    const std::vector<Olay>& olaylar() const;
    std::vector<Olay> seciliOlaylar() const;
    bool secili(const Olay& olay) const;
    // Selects the event alone, or with `ekle` adds it to the selection (takes it out when it was in).
    void olaySec(const Olay& olay, bool ekle = false);
    void secimiTemizle();

    // Reads the shown range again (or everything the views may show when smart refresh is off).
    bool yenile();
    // Smart refresh on: after a change only the shown range is read again.
    void setAkilliYenileme(bool acik);
    bool akilliYenileme() const;

    // Commands: a new event in the selected range, edit / delete of one event (the caller guards
    // the count). Each opens the installed dialog or asks as a user expects; true when stored.
    bool yeniOlayEkle();
    bool olayDuzenle(const Olay& olay);
    bool olaySil(const Olay& olay);
    // Moves / stretches as the mouse does (for keys and tests).
    bool olayTasi(const Olay& olay, const QDateTime& bas, const QDateTime& bit);

    // The date navigator, to be placed by the screen (owned by this control).
    QWidget* gezgin() const;
    // The view widget now shown (for tests and screenshots).
    QWidget* aktifGorunum() const;

    void setTekrarSorusu(TekrarSorusu soru);

signals:
    void secimDegisti();
    void olaySecimiDegisti();
    void yuklendi();
    // A change was not stored; the shown range shows the stored state again.
    void kaydedilemedi(const QString& mesaj);

private:
    struct Ic;
    std::unique_ptr<Ic> d;
};

} // namespace takvim
