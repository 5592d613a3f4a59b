#pragma once
// The home page's data: the cash tiles, the day's agenda, the due movements, the cash balances and
// the monthly chart rows, read from the company's journal, and the data files of the home-page
// folder written from them.
//
// Invariants: every reading step stands alone (a failed statement leaves its list empty and names
// itself in `hatalar`; the other steps still run); the files are written byte for byte from the
// same rows the program's own widgets draw; money is "###,###,##0.00" text, chart values carry a
// decimal point, dates are "dd.MM.yyyy" and times "hh:mm".
#include "core/AjandaSatiri.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace db {
class Connection;
}

namespace anasayfa {

// The parts of the page a user's rights open: cash boxes ("Kasa"), bank accounts and card
// terminals ("Banka"), accounts ("Cari"). A closed part is neither read nor shown.
struct AnaSayfaAlanlari {
    bool kasa = true, banka = true, cari = true;
    bool kasaBanka() const { return kasa || banka; }
};
// The logged-in user's parts: a part is open while its menu area is.
AnaSayfaAlanlari fnk_AnaSayfaAlanlari();

struct AjandaNotu {
    QString title, desc, tarih, saat, tur_kodu;
};
struct VadeliHareket {
    QString tarih, vade, unvan, aciklama, islemkodu, borc, alacak, tutar;
};
struct BakiyeDurum {
    QString parabirimid, odemekodu, borc, alacak, kalan;
};

struct BaslangicVerisi {
    std::vector<AjandaNotu> ajanda;
    std::vector<VadeliHareket> vadeli;
    std::vector<BakiyeDurum> bakiye;
    QStringList hatalar; // the steps that failed
};

// The agenda entries starting in [bugun, bugun + 1 day), the movements due between today and their
// own warning day count, and the cash balances per currency and payment code.
BaslangicVerisi fnk_BaslangicVerisiOku(QDate bugun);

// The three statements of the start page and their readers (false when the statement failed; the
// rows read so far are then left in `out`). A reader given a connection reads on it (a worker's
// own), else on the main connection.
// The agenda: the events of both kinds that show on the day, repeating ones expanded to the day's
// occurrences, in start order.
::ajanda::AralikSorgulari fnk_AjandaSorgulari(QDate bugun);
QString fnk_VadeliSql(QDate bugun);
// The cash balances of the kinds the user's parts open (empty when they open none).
QString fnk_BakiyeSql(const AnaSayfaAlanlari& a = {});
bool fnk_AjandaOku(QDate bugun, std::vector<AjandaNotu>& out);
bool fnk_VadeliOku(QDate bugun, std::vector<VadeliHareket>& out);
bool fnk_BakiyeOku(std::vector<BakiyeDurum>& out);
bool fnk_AjandaOku(const ::ajanda::AralikSorgulari& s, std::vector<AjandaNotu>& out, db::Connection* c);
bool fnk_VadeliOku(const QString& sql, std::vector<VadeliHareket>& out, db::Connection* c);
bool fnk_BakiyeOku(const QString& sql, std::vector<BakiyeDurum>& out, db::Connection* c);

// The start page's statements for a day, built where the program's state is read (the GUI
// thread), so that a worker only runs them. A part closed to the user has no statement and is
// not read.
struct BaslangicSorgulari {
    ::ajanda::AralikSorgulari ajanda;
    QString vadeli, bakiye;
};
BaslangicSorgulari fnk_BaslangicSorgulari(QDate bugun, const AnaSayfaAlanlari& a = {});
BaslangicVerisi fnk_BaslangicVerisiOku(const BaslangicSorgulari& s, db::Connection* c);

// "data-start.dat": one JSON object, UTF-8 without a byte-order mark, no line break.
QByteArray fnk_DataStartJson(const BaslangicVerisi& v);

// The four charts, in the order of their files.
enum class Grafik { Cari, Kasa, Banka, Pos };
inline constexpr Grafik kGrafikler[] = { Grafik::Cari, Grafik::Kasa, Grafik::Banka, Grafik::Pos };

// One month with movements. For the accounts `ilk` is the debit, `ikinci` the credit and `kalan`
// debit - credit; for the cash kinds `ilk` is money in, `ikinci` money out and `kalan` in - out.
struct AySatiri {
    int ay = 0;
    double ilk = 0, ikinci = 0, kalan = 0;
};
struct GrafikVerisi {
    std::vector<AySatiri> aylar;
    bool ok = true;
};

// The chart's two series (0, 1) as its data file names them, the second name ending with a blank,
// and their values of a month: for the accounts the credits then the debits, for the cash kinds
// money in then money out.
QString fnk_GrafikSeriAdi(Grafik g, int seri);
double fnk_GrafikSeriDegeri(Grafik g, const AySatiri& a, int seri);

// The currency the charts show: the company's. Movements in other currencies are left out, never
// added into its sums.
QString fnk_GrafikParaBirimi();
// Whether the user's parts show the chart: the accounts' with "Cari", the cash boxes' with "Kasa",
// the bank accounts' and the card terminals' with "Banka".
bool fnk_GrafikAcik(Grafik g, const AnaSayfaAlanlari& a);
// The chart's statement: a date range on TARIH (its index serves it) for the year `yil`, the
// company's currency only.
QString fnk_GrafikSql(Grafik g, int yil);
// The months of `yil` with live movements of the chart's kind in the company's currency, in
// calendar order.
GrafikVerisi fnk_GrafikOku(Grafik g, int yil);
// The same for a statement of fnk_GrafikSql, read on `c` (the main connection when null).
GrafikVerisi fnk_GrafikOku(Grafik g, const QString& sql, db::Connection* c);

// The charts' statements of a year, built on the GUI thread; an empty text for a chart the user's
// parts do not show.
struct GrafikSorgulari {
    int yil = 0;
    std::array<QString, 4> sql; // in kGrafikler order
};
GrafikSorgulari fnk_GrafikSorgulari(int yil, const AnaSayfaAlanlari& a = {});
// The rows of each chart that has a statement (the others stay empty), read on `c`.
std::vector<GrafikVerisi> fnk_GrafikleriOku(const GrafikSorgulari& s, db::Connection* c);

// File base names: "data-cari-grafik" (.dat/.html), "kasadurum" (-grafik.dat/-table.html) ...
QString fnk_GrafikDatAdi(Grafik g);
QString fnk_GrafikTabloAdi(Grafik g);
// The chart data (one JSON line) and the table fragment, each UTF-8 with a byte-order mark and a
// trailing line break.
QByteArray fnk_GrafikDat(Grafik g, const std::vector<AySatiri>& aylar);
QByteArray fnk_GrafikTablo(Grafik g, const std::vector<AySatiri>& aylar);

// The "data" folder of the home-page folder ("/" separators, created when missing).
QString fnk_VeriKlasoru(const QString& dirStartPage);
// Replaces data-start.dat; false when it could not be written (the caller goes on).
bool fnk_DataStartYaz(const QString& dirStartPage, const BaslangicVerisi& v);
// Writes the eight chart files of `yil`; a chart whose reading fails is left out, a pair that cannot
// be saved is skipped. The rows read, per chart in kGrafikler order.
std::vector<GrafikVerisi> fnk_GrafikDosyalariYaz(const QString& dirStartPage, int yil);
// Writes one chart's pair of files from its rows (nothing when its reading failed).
void fnk_GrafikDosyasiYaz(const QString& dirStartPage, Grafik g, const GrafikVerisi& v);
// Removes a chart's pair of files (a chart closed to the user keeps no figures of another login).
void fnk_GrafikDosyasiSil(const QString& dirStartPage, Grafik g);

// The year box: the current year and the four before it, newest first.
QList<int> fnk_GrafikYillari(QDate bugun);

// Cash tiles: one per live, not retired cash account and movement currency; the balance is
// credits - debits of its live rows in the period (0 all time, 1 today, 2 last 7 days, 3 last 30).
struct KasaKutusu {
    int kasaBankaId = 0;
    QString ad;
    QString paraBirimi; // the movements' currency; the account's own, else the company's, when it has none
    double kalan = 0;
};
struct KasaKutulari {
    std::vector<KasaKutusu> kutular;
    bool ok = true;
};
// The statement of the tiles of the kinds the user's parts open; empty when they open none.
QString fnk_KasaKutulariSql(int donem, QDate bugun, const AnaSayfaAlanlari& a = {});
KasaKutulari fnk_KasaKutulariOku(int donem, QDate bugun);
// The tiles of a statement of fnk_KasaKutulariSql, read on `c` (the main connection when null).
KasaKutulari fnk_KasaKutulariOku(const QString& sql, db::Connection* c);
// The tile's rich-text caption, its texts escaped; the balance in "###,###,##0.00##".
QString fnk_KasaKutusuBasligi(const KasaKutusu& k);

// The start page drawn by the program: the agenda, the due list and the balance summaries as rich
// text, every database text escaped; the parts closed to the user are left out.
QString fnk_BaslangicHtml(const BaslangicVerisi& v, const AnaSayfaAlanlari& a = {});

} // namespace anasayfa
