#pragma once
// What the cash account list does, apart from its widgets: the three kinds it shows ("Kasa",
// "Banka", "Pos") with their layout file, title and caption key, the print menu of each kind, and
// the commands on the current row with the screens they call and their arguments.
//
// Invariants: the list's rows are all of the list's kind, so a command takes the kind from the
// list; every command returns the account the list is put back on afterwards. Edit and delete on
// an empty list only say so. Card terminals are never a transfer's source.
#include <QList>
#include <QString>

// One kind of the list.
struct TKasaListeTuru {
    QString formAdi; // "Kasa", "Banka", "Pos"
    int tur; // KASABANKATURU
    QString layoutDosyasi; // grid layout INI
    QString baslik; // the title above the list
    QString baslikKaydedici; // the caption saver's section
};
// The kind of a menu name; nullptr for a name the list does not know.
const TKasaListeTuru* fnk_KasaListeTuru(const QString& formAdi);

// An item of the print menu: its caption and template.
struct TKasaListeYazdirOgesi {
    QString baslik;
    QString sablon;
};
// The print menu of the cash lists (kbtKasa) or the bank lists (kbtBanka).
QList<TKasaListeYazdirOgesi> fnk_KasaListeYazdirMenusu(int menuTuru);
// Whose print menu the list of kind `tur` shows when `sonMenu` was set last (0 before any): the
// cash and bank lists their own; the card terminals keep the one set last, the cash lists at first.
int fnk_KasaListeMenuTuru(int tur, int sonMenu);

// The list's current row as the commands see it: its account (0 when the list is empty) and
// the list's kind.
struct TKasaListeSatiri {
    int id = 0;
    int tur = 0;
};

// "KASA BANKA EKLE": the card dialog for a new account of the kind; the new account's id (the
// row's when none was saved).
int fnk_KasaListeEkle(const TKasaListeSatiri& s);
// "  DÜZELT  ": the card dialog on the row's account. An empty list says so and gives 0.
int fnk_KasaListeDuzelt(const TKasaListeSatiri& s);
// " KAYIT SİL ": delete or retire the row's account (the card's own question). An empty list says
// so and gives 0.
int fnk_KasaListeSil(const TKasaListeSatiri& s);
// " TAHSİLAT /ÖDEME  ": a new collection or payment through the row's account, payment code =
// its kind.
int fnk_KasaListeTahsilatOdeme(const TKasaListeSatiri& s);
// "Kasa/Banka Defteri": the cash book of the row's account, as a tab.
int fnk_KasaListeDefter(const TKasaListeSatiri& s);
// "Kasaya Para Transferi" (hedefTur 1), "Bankaya Para Transferi" (2): the transfer form from the
// row's account. A card terminal's row is refused with a message.
int fnk_KasaListeTransfer(const TKasaListeSatiri& s, int hedefTur);
// What the empty list says to edit and delete.
QString fnk_KasaListeBosMesaji();
// What a transfer from a card terminal says.
QString fnk_KasaListePosTransferMesaji();
