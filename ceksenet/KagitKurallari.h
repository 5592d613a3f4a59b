#pragma once
// The rules of a paper row (a note, journal kind 4, or a cheque, kind 5) and of its endorsement
// counter row, in plain C++ so that tests drive them without a window. The note form, the cheque
// form and the payment form are one editor; what differs between them is the table
// fnk_KagitFarki. The state change of a save is decided by one rule, fnk_KagitGecisi.
//
// States (ODEMEKODU): 0 in portfolio, 1 cash, 2 bank, 3 card terminal, 10 endorsed. Side
// (ISLEMKODU): 0 issued by the business (BORC), 1 received (ALACAK); only a received paper is
// endorsed.
//
// Invariants: a saved paper holds its amount in TUTAR and on its side only; in states 1, 2 and 3
// it names the one box chosen from the list of that state's kind (id and name of the same box),
// in any other state none. An endorsed paper R and its counter row C (on another account,
// CIROANAHAREKETID = R, side 0, R's kind for the entry forms, R's currency, amount, due date and
// number) are written in one transaction; a paper leaving state 10 has every counter row marked
// deleted in the transaction of its save. A failed save writes nothing and leaves the rows as
// typed. Every typed value is bound.
#include "core/SharedTypes.h"

#include <QDateTime>
#include <QString>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- the three forms

enum class TKagitFormu { Senet, Cek, Odeme };

struct TKagitFarki {
    TKagitFormu form;
    int yeniTur; // the kind of a new row
    QString baslik; // the window's title (the payment form's follows the row's kind)
    QString ilkSayfa; // the first row page's caption
    bool vadeBirAySonra; // a new row is due one calendar month ahead (else it has no due date)
    QString evrakSerisi; // the number series of the button and of an empty number on save
    int karsiTur; // the counter row's kind; 0: the endorsed row's own
    QString portfoyTaraf0, portfoyTaraf1; // side captions in portfolio
    QString ciroTaraf1; // the side-1 caption in the endorsement state (side 0 keeps portfoyTaraf0)
    QString ciroluUyari; // the red line of a counter row
    QString ciroRed; // a side-0 paper set to "CİRO ET"
    bool cariVeTarafSecilir; // "CARİ SEÇ" and "İŞLEM TÜRÜ" shown
    bool saatDuzenlenir;
    bool senetSablonlari; // " YAZDIR " shows the note templates at once; else the receipt's menu
    QString veriCari, veriSatir; // the print's data sets (account, row)
};
const TKagitFarki& fnk_KagitFarki(TKagitFormu form);
// The title of the form for a row of the kind (the payment form's follows the kind).
QString fnk_KagitBasligi(const TKagitFarki& f, int tur);
// The captions of "İŞLEM TÜRÜ" (side 0, side 1) in a state.
std::pair<QString, QString> fnk_KagitTarafYazilari(const TKagitFarki& f, int odemeKodu);
// The captions of " ÖDEME ŞEKLİ" by state, in the choice's order: 0, 1, 2, 3, 10.
QString fnk_KagitOdemeSekliYazisi(int odemeKodu);
// The box kind the state settles through (1, 2, 3), 0 for portfolio and endorsement.
int fnk_KagitKasaTuru(int odemeKodu);

// The print templates.
inline constexpr char16_t kSenetAlacakSablonu[] = u"ceksenet\\senet-alacak-tek1.fr3";
inline constexpr char16_t kSenetBorcSablonu[] = u"ceksenet\\senet-borc-tek1.fr3";
inline constexpr char16_t kKagitDekontSablonu[] = u"cari\\carihar-dekont1.fr3";

// ---- the state rule

// The paper as typed, at " KAYDET".
struct TKagitGirdisi {
    int cariId = 0;
    int islemKodu = 0;
    int odemeKodu = 0; // the state chosen
    double tutar = 0;
    bool vadeVar = false;
    bool odemeTarihiVar = false;
    int kasaBankaId = 0; // the box chosen
    QString kasaBankaAdi; // its name in the list of the state's kind; empty when the list lacks it
    bool karsiVar = false; // the row has live counter rows
    int ciroAnaHareketId = 0; // on an endorsement counter row: the endorsed paper
    QString evrakNo;
    QString paraBirimi; // the paper's currency
    QString kasaParaBirimi; // the chosen box's currency
    bool kayitli = false; // a saved paper ...
    double kayitliTutar = 0; // ... and its stored amount
};

// What the save does.
struct TKagitGecisi {
    QString mesaj; // the first failed check; nothing is saved
    double borc = 0, alacak = 0;
    int kasaBankaId = 0;
    QString kasaBankaAdi;
    bool ciroSayfasi = false; // state 10: R is written with its counter row from the endorsement page
    bool karsiSil = false; // every counter row is marked deleted with the save
    QString bildirim; // shown after the save
};
// The checks in their order (account, side-0 endorsement, a counter row settled, due date, payment
// date, box, the box's currency, amount 0 or below, a saved paper settled for another amount), then
// the row's changes and the counter-row operation. A counter row is settled by whoever holds the
// paper, never through our boxes; a paper holds no remainder, so it is settled for its whole amount
// and never rewritten to the part paid; the boxes convert nothing, so a paper is settled only into a
// box of its own currency.
TKagitGecisi fnk_KagitGecisi(const TKagitFarki& f, const TKagitGirdisi& g);

// The rule over the row as typed (and first the rights: a state that settles through a box of an
// area the user's rights close is refused with fnk_OdemeSekliYetkiHatasi): its account, side,
// state, amount, currency, dates, the box of
// the list of the state's kind and its currency (none: the company's), whether it has live counter
// rows, and the stored amount and endorsed paper of a saved row. A rule that passes is followed by
// the notes' numbering rule (ceksenet/SenetNumarasi.h): a note's number new to the row that a live
// note of its side holds is refused. A failed read leaves `mesaj` empty and `okundu` false.
struct TKagitKontrol {
    bool okundu = true;
    TKagitGecisi gecis;
};
TKagitKontrol fnk_KagitKontrol(const db::RowSet& har, const db::RowSet& kasaListesi, const TKagitFarki& f);

// The endorsee, at the choice and at the endorsement page's " KAYDET": empty when it is taken.
QString fnk_CiroKontrol(int cariId, int karsiCariId);

// ---- queries and new rows

// Declares the paper's columns (the journal entry's and the paper's own).
void fnk_KagitAlanlariKur(db::RowSet& har);
// Appends a new paper of the form's kind on the card (0 and no title without one): a record key,
// the company currency, today, now, side 0, portfolio, reminder off one day ahead, a cheque due a
// month ahead (31 Jan: the last day of February), a note with no due date.
void fnk_KagitYeniSatir(db::Dataset& har, const db::RowSet& kart, const TKagitFarki& f);
// The counter row for the endorsement page: the first live one put in edit, or a new one ("CİRO
// EDİLDİ : " + title of R's account, the form's counter kind, no account yet); then R's currency,
// amount, due date, number and reminder are copied in.
void fnk_KarsiSatirHazirla(db::Dataset& karsi, const db::RowSet& har, const QString& unvan, const TKagitFarki& f);
// The endorsee chosen for the counter row; false (with the refusal in `mesaj`) when refused.
bool fnk_KarsiCariSec(db::Dataset& karsi, const db::RowSet& har, int cariId, const QString& unvan, QString& mesaj);

// ---- saving

struct TKagitKayit {
    int id = 0; // the saved paper, 0 when nothing was saved
    bool karsiSilindi = false;
};
// " KAYDET" of the entry page (state other than 10, `karsi` null) or of the endorsement page
// (state 10, `karsi` the counter row with its endorsee): the row's changes of fnk_KagitGecisi, an
// empty number taken from the form's series, the card's title and LastUpdate_Hareket, the counter
// row written or the counter rows marked deleted; one transaction. Run the checks first. A note's
// empty number comes by the notes' numbering rule, and a typed one is checked again.
TKagitKayit fnk_KagitKaydet(db::Dataset& har, const db::RowSet& kart, const db::RowSet& kasaListesi,
    const TKagitFarki& f, db::Dataset* karsi);

// The number button: an empty number takes the next of the series (taken; a note's by the notes'
// numbering rule); a typed one stays.
void fnk_KagitEvrakNoVer(db::RowSet& har, const QString& seri);

// The result record of the paper on the cursor.
tfCariHarInfo fnk_KagitSonucu(const db::RowSet& har);
