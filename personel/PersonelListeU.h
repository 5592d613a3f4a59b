#pragma once
// The personnel list: a main-window tab listing the personnel cards with their salary balance per
// currency ("MAAŞ ALACAĞI" owed to the person, "FAZLA ÖDEME" paid in advance), searched like the
// account list, with the commands that add, edit, retire or delete a card, open a cash collection
// or payment for the person, export and print the list.
//
// Invariants: the result holds one row per person and currency of their salary rows (one row with
// an empty currency for a person without any), at most 500, in name order; the balance range is
// the current month until changed and counts whole days. A search runs 500 ms after the last key
// in the text. Every call into another screen is followed by a reload at the person it came back
// with. The constructor builds widgets only; data is read when the list is shown.
#include "cari/CariBakiye.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <QList>

#include <memory>
#include <utility>

class QMenu;
struct TEkranKaydi;
namespace Ui {
class TfrmPersonelListe;
}

class TfrmPersonelListe : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmPersonelListe(QWidget* parent = nullptr);
    ~TfrmPersonelListe() override;

    db::Dataset adoCariList; // one row per person and currency

    // The options the controls hold, as the search reads them.
    TCariAramaSecenek aramaSecenekleri() const;
    // The search now: opens the list and applies or clears the grid's find text. Returns the
    // statement's text.
    QString fnk_AramaYap();
    // Delete or retire a card: the shared rule of cari/CariSil.h (always 0).
    static int fnk_CariSIL(int iCariID);

    // Handlers, public so that tests run them at once.
    void FormShow() override; // first-time setup until the list was first closed, then formats and the timer
    void FormClose() override; // keeps the layout, closes the result, marks the first-time setup done
    void tmrAramaTimer();
    void btnPersonelEkleClick(); // F4
    void btnPersonelDuzeltClick(); // F6
    void btnPersonelSilClick(); // F9
    void mnKasaTahsilatTediyeClick(); // "KASA TAHSİLAT / TEDİYE EKLE"
    void btnAraClick(); // F3
    // One of the four templates ("personel\personel-personelListe1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    // The print menu: caption and template.
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    QMenu* popDiger;
    std::unique_ptr<Ui::TfrmPersonelListe> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aramaBaslat();
    int aktifCariId() const;
    void yenidenAc(int cariId);
    void kolonlariKur();

    bool m_ilkKapanisYapildi = false;
};

// The single instance, made on first use and kept for the run.
TfrmPersonelListe& frmPersonelListe();

// Registers the list with the screen registry (menu 801).
void fnk_PersonelListeKaydet(TEkranKaydi& k);
