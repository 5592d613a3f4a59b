#pragma once
// The rules the due lists and the movement reports of cheques and notes share, in plain C++ so
// that tests drive them without a window: the table of what differs between the note and the
// cheque screen, the days to the due date and their text and colour, the state's text and colour,
// and the two statements. Both statements are those of the lists of all movements
// (cari/TopluHareketKurallari.h) narrowed to one kind: the due list takes every paper still in
// portfolio, oldest due date first; the movement report the newest papers of every state, each
// with the title of its endorsement counter row.
//
// Invariants: days are calendar days between today and the due date, never 24-hour periods from
// now, so a paper due tomorrow has 1 day left all day long; typed texts, the currency and the
// picked accounts are bound, never written into the statement.
#include "cari/TopluHareketKurallari.h"
#include "core/data/VeriSeti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// What differs between the four screens: the due lists and the movement reports of notes (kind
// 4) and of cheques (kind 5).
struct TCekSenetListeTuru {
    int hareketTuru; // 4 notes, 5 cheques
    bool hareketRaporu; // the movement report, else the due list
    QString formAdi; // the registry's name of the screen
    QString baslik; // window caption
    QString ustBaslik; // the screen's own title bar
    QString sekme; // the grid's tab (the movement reports only)
    QString duzeltBasligi; // the edit button's caption
    QStringList islemTurleri; // "İŞLEM TÜRÜ": all, issued (side 0), received (side 1)
    QList<std::pair<QString, QString>> yazdir; // print menu: caption, template
    QString veriSeti; // the templates' data set
    QString layout; // the grid's layout file
};
const TCekSenetListeTuru& fnk_CekSenetListeTuru(int hareketTuru, bool hareketRaporu);

// The colours of the lists: state 0 red, settled green, endorsed yellow; a due date under 15
// days away yellow, passed red.
enum class TCekSenetRenk { Yok, Kirmizi, Sari, Yesil };

// Calendar days from today to the due date: positive ahead, 0 today, negative when passed.
int fnk_VadeKalanGun(const QDate& vade, const QDate& bugun);
// "n GECİKTİ" below 0 (n the days overdue), else "n GÜN KALDI" (due today: "0 GÜN KALDI").
QString fnk_VadeDurumMetni(int kalanGun);
// The colour of the days left of a paper in portfolio: below 0 red, below 15 yellow, else none.
TCekSenetRenk fnk_VadeRengi(int kalanGun);

// "ÖDEME ŞEKLİ" of a state: 0 "PORTFÖY", 1 "NAKİT", 2 "BANKA", 3 "POS", 10 "CİRO" (missing: 0).
QString fnk_OdemeSekliMetni(int odemeKodu);
// Its colour: 0 red, 1 to 3 green, 10 yellow.
TCekSenetRenk fnk_OdemeSekliRengi(int odemeKodu);
// The colour of "VADE DURUMU": green out of portfolio, else that of the days left.
TCekSenetRenk fnk_VadeDurumRengi(int odemeKodu, int kalanGun);

// The calculated fields of both lists: CALC_VADE_KALANGUN (days left), CALC_VADEDURUM (its text)
// and HSB_ODEMESEKLI (the state's text). A paper out of portfolio has 0 days and the text "-"
// (the movement report lists every state; the due list only papers in portfolio). Today is the
// day of the calculation.
void fnk_CekSenetHesapAlanlariKur(db::RowSet& r);

// The searches. The due list: every paper of the kind in portfolio; the movement report: the
// newest `sonucSayisi`, in the state `odemeKodu` (-1 every state).
struct TCekSenetArama {
    QString aramaMetni;
    bool unvanAra = true; // "Cari Ünvan Ara"
    bool evrakNoAra = false; // "Evrak No Ara"
    bool aciklamaAra = false; // "Açıklama Ara"
    QString paraBirimi = QStringLiteral("-"); // "-" or empty: every currency
    int islemTuru = 0; // 0 all, 1 issued (ISLEMKODU 0), 2 received (ISLEMKODU 1)
    TTarihAraligi kayitTarihi; // TARIH
    TTarihAraligi vadeTarihi; // VADETARIHI
    QList<int> cariler; // picked accounts; none: every account
    int odemeKodu = -1; // movement report only
    int sonucSayisi = 100; // movement report only
};

// The due list's columns (the journal's, the joined cards' and the calculated ones). Call once,
// before the dataset is opened.
void fnk_VadeListeAlanlariKur(db::RowSet& r);
TSorgu fnk_VadeListeSorgusu(const QString& kolonListesi, int hareketTuru, const TCekSenetArama& a);
bool fnk_VadeListeAc(db::Dataset& d, int hareketTuru, const TCekSenetArama& a);

// The movement report's columns: those of the due list and sum_CIRO_UNVAN ("CİRO: " and the title
// of the live counter row; empty for a paper never endorsed).
void fnk_HareketRaporAlanlariKur(db::RowSet& r);
TSorgu fnk_HareketRaporSorgusu(const QString& kolonListesi, int hareketTuru, const TCekSenetArama& a);
bool fnk_HareketRaporAc(db::Dataset& d, int hareketTuru, const TCekSenetArama& a);
