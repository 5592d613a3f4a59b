#pragma once
// The account list: a main-window tab listing the account cards with their balance per currency,
// searched like the account picker, with the commands that add, edit, retire or delete a card,
// open its statement, an entry or a cash collection, export and print the list.
//
// Invariants: the result holds one row per account and currency, at most the box's count, in
// title order; the all-accounts total is opened again whenever the result is. A search runs 500 ms
// after its last trigger. Every call into another screen is followed by a reload at the account
// it came back with. The constructor builds widgets only; data is read when the list is shown.
// The search timer reads on a worker; an open list reads again after each change notice of the
// journal.
#include "cari/CariBakiye.h"
#include "core/SharedTypes.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QList>

#include <memory>
#include <utility>

class QMenu;
class QAction;
namespace Ui {
class TfrmCariListele;
}

// The default date window: the first to the last day of the month of `bugun`.
std::pair<QDate, QDate> fnk_CariListeVarsayilanTarih(const QDate& bugun);

// The all-accounts total per currency as one report text (a line per currency: the sums and the
// balance with its side), quoted as a report expression.
QString fnk_TumCariToplamMetni(db::RowSet& toplam);

// The card columns an account list shows after its balances, from the code to the contact:
// captions, and the widths of the address and the phones.
const QList<TListeKolonu>& fnk_CariKartKolonlari();

class TfrmCariListele : public TListePenceresi {
    Q_OBJECT
public:
    explicit TfrmCariListele(QWidget* parent = nullptr);
    ~TfrmCariListele() override;

    db::Dataset adoCariList; // one row per account and currency
    db::Dataset HSB_ChTopBKY; // the all-accounts total per currency

    // The search: builds the statement from the controls, opens it and applies or clears the
    // grid's find text. Both arguments are ignored; returns the statement's text.
    QString fnk_AramaYap(const QString& vSqlQuery = {}, const QString& vSqlWhere = {});
    // The same search read on a worker (the search timer and the change notice): the grid shows
    // the busy indicator and fills when the rows arrive, the cursor then on the account given
    // (when it is still listed). A newer search or reload supersedes one still running.
    void fnk_AramaArkaPlanda(int konumCariId = 0);
    // The options the controls hold, as the search reads them.
    TCariAramaSecenek aramaSecenekleri() const;

    // The show handler: the first-time setup until the list was first closed, then the layout,
    // formats and the search timer.
    void FormShow() override;
    // Keeps the layout, closes the result and marks the first-time setup done.
    void FormClose() override;
    // Fires the search timer at once (its timeout handler).
    void tmrAramaTimer();

    // Commands.
    void btnCariEkleClick(); // F4
    void btnCariDuzeltClick(); // F6
    void btnBorcAlacakClick(); // F2
    void mnBorcAlacakEkleClick(); // "BORÇ ALACAK EKLE"
    void mnKasaTahsilatTediyeClick(); // "KASA TAHSİLAT / TEDİYE EKLE"
    // Shows the commands whose screens the user's rights open (at every show).
    void fnk_KomutYetkileri();
    void btnCariSilClick(); // F9
    void btnAraClick(); // F3: starts the search timer
    // One of the five templates ("cari\chlist-carilistesi1.fr3" ...).
    void fnk_Yazdir(const QString& sablon);
    // The templates of the print menu: caption and the name the print holder takes.
    static const QList<std::pair<QString, QString>>& yazdirSablonlari();

    QMenu* popDiger;
    std::unique_ptr<Ui::TfrmCariListele> ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aramaBaslat();
    QString aramaAc(const TCariAramaSecenek& s);
    int aktifCariId() const;
    // Reloads the result and puts the cursor on the account (the first row when it is gone).
    void yenidenAc(int cariId);
    void kolonlariKur();

    bool m_ilkKapanisYapildi = false; // the first-time setup runs until the list is first closed
    int m_aramaNo = 0; // the latest search wins over a read still running
    quint64 m_okumaSurumu = 0; // the change count the open being made reads at
    quint64 m_okunanSurum = 0; // the change count the open result has read
    bool m_kolonlarKuruldu = false;
};

// The single instance, made on first use and kept for the run.
TfrmCariListele& frmCariListele();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 101).
void fnk_CariListeKaydet(TEkranKaydi& k);
