#pragma once
// How an account's balance is read from the journal: the per-currency summary of one account,
// the balance columns of an account search row (picker, list, profile), the total of all accounts,
// and the words a balance is shown with. Balances are never stored and never converted between
// currencies; every figure is one statement of the database.
//
// Invariants: only live rows count, and only kinds below 100 other than document lines (3) and
// retail lines (7); a balance is classified after rounding to two decimals, so a float residue is
// "-", never "BORÇLU". Typed values (search text, currency) are bound, never part of the text.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class RowSet;
}

// ---- classification

struct TBakiyeSinifi {
    double borcBakiye = 0; // debit balance (d > 0)
    double alacakBakiye = 0; // credit balance (d < 0, shown positive)
    QString durum; // "BORÇLU", "ALACAKLI" or "-"
};
// d = debit - credit, rounded to two decimals, decides.
TBakiyeSinifi fnk_BakiyeSinifla(double borc, double alacak);

// ---- summary of one account (the card's "Bakiyeler" tab, the statement, stock and cheque screens)

// The text of the summary statement: one row per currency of the account's rows with CARIID,
// PARABIRIMID, TOP_BORC, TOP_ALACAK, CEK_BORC, CEK_ALACAK, SENET_BORC, SENET_ALACAK, ONCEKI_BORC,
// ONCEKI_ALACAK, SONRAKI_BORC, SONRAKI_ALACAK, TARIHARALIK_BORC, TARIHARALIK_ALACAK (the last six 0
// without the date window). Written in the program's dialect for the SQL layer's open routine;
// vPB does not restrict it (every currency gets its row).
QString fnk_HSBCariBakiye(int vCariID, bool vTarihFiltre, const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih,
                          const QString& vPB);
// The same summary for a personnel card: TOP_ and the date window count its live salary rows
// (kind 50: accruals in ALACAK, payments in BORC) only; its open cheques and notes stand beside.
// Classified by fnk_BakiyeSinifla, a person owed salary is "ALACAKLI".
QString fnk_HSBMaasBakiye(int vCariID, bool vTarihFiltre, const QDateTime& vBaslaTarih, const QDateTime& vBitisTarih);
// Declares the summary's columns (when missing) and its computed fields CALC_BORCBAKIYE, CALC_ALACAKBAKIYE (float),
// CALC_BAKIYEDURUM (text 50), CALC_ONCEKI_BORCBKY and CALC_ONCEKI_ALACAKBKY (never filled) and
// fills the first three from TOP_BORC and TOP_ALACAK. Call while the dataset is closed.
void fnk_BakiyeOzetAlanlariKur(db::RowSet& ozet);

// ---- account search rows (picker, list, profile)

// The search fields of the "Arama Alanı" box: caption and value, in the box's order.
struct TCariAramaAlani {
    QString baslik; // "Cari Adı/ Ünvan Ara"
    QString deger; // "CariUnvan"
    QString kolon; // "tblMAIN.UNVAN"
};
const QList<TCariAramaAlani>& fnk_CariAramaAlanlari();
// The same fourteen fields over personnel cards ("Personel Adı" ...).
const QList<TCariAramaAlani>& fnk_PersonelAramaAlanlari();
// The column a field value searches; an unknown value is used as the column name itself.
QString fnk_CariAramaKolonu(const QString& deger);

// A balance row over the journal's own columns (no alias), for a WHERE clause: live, kinds below
// 100 but document and retail lines.
const QString& fnk_BakiyeSatiriKosulu();
// The typed text's condition over columns (plain identifiers; any other is left out), each matched
// anywhere and literally, joined by AND, or by OR with `veya`: " AND (...) ", or empty without text
// or columns. The patterns go to `params`.
QString fnk_AramaMetinKosulu(const QString& metin, const QStringList& kolonlar, bool veya, QVariantList& params);
// The typed text's condition over the ticked fields of a search-field table (values of `tablo`, in
// its order), then the columns `ekKolonlar`, joined by `baglac` ("AND" or "OR"): " AND (...) ", or
// empty without text or fields. The patterns go to `params`.
QString fnk_AramaAlanlariKosulu(const QString& metin, const QStringList& alanlar,
    const QList<TCariAramaAlani>& tablo, const QString& baglac, QVariantList& params,
    const QStringList& ekKolonlar = {});
// The typed text's condition over the ticked search fields (values of fnk_CariAramaAlanlari; a
// value outside the table is a column name only when it is a plain identifier), each matched
// anywhere and literally, joined by `baglac` ("AND" or "OR"): " AND (...) ", or empty without
// text or fields. The patterns go to `params`.
QString fnk_CariAramaMetinKosulu(
    const QString& metin, const QStringList& alanlar, const QString& baglac, QVariantList& params);

// The items of the "Bakiye Durumu :" box, index 0 to 4.
QStringList fnk_BakiyeDurumlari();
// The condition an item of that box puts on the summed difference tblCHARBAKIYE.HSB_F, starting
// with "and" (empty for "Tümü"): a card without balance rows counts as zero and never as debtor
// or creditor.
QString fnk_BakiyeDurumKosulu(int bakiyeDurum);

struct TCariAramaSecenek {
    int sonucSayisi = 500; // TOP n
    QString aramaMetni; // typed; matched anywhere in each ticked field, Turkish-aware
    QStringList alanlar; // values of the ticked fields ("CariUnvan", "Sehir" ...)
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA) between the fields
    QString paraBirimi; // "-" or empty: any currency
    bool eskiCari = false; // only retired cards (else only current ones)
    bool devirCari = false; // only opening-balance transfer accounts (else none)
    bool sikKullanilan = false; // only frequently used ones (else no condition)
    int grupId = 0; // 0 every group, -1 cards without a group, else that group
    bool tarihFiltre = false; // balances of rows dated within [basla, bitis] only
    QDate basla, bitis;
    int bakiyeDurum = 0; // index of fnk_BakiyeDurumlari()
    int cariId = 0; // > 0: that card only (the profile)
    // Personnel cards (CARIHESAPTURID 1) instead of accounts: their salary balance (live salary
    // rows, kind 50, only), the personnel search fields and groups, no transfer-account condition.
    bool personel = false;
    int kartTuru = 0; // CARIHESAPTURID of the cards listed (0 accounts, 1 persons; 1 with personel)
    bool kasiyerModu = false; // live cards of any kind with the cashier mode on, in place of kartTuru
    QString grupTuru = QStringLiteral("CariGrup_1"); // the group kind HSB_GRUPADI names ("PersonelGrup_1" with personel)
};

struct TCariAramaSorgu {
    QString sql; // program dialect, for the SQL layer
    QVariantList params;
    bool metinKosuluVar = false; // a text condition was written (a field ticked and a text typed)
};

// The search statement: the card columns of kolonListesi (a generated select list with the alias
// "tblMAIN"), then JNCBky_PARABIRIMID, HSB_GRUPADI, HSB_Borc, HSB_Alacak; one row per card and
// currency of its balance rows (one row with an empty currency and zero sums for a card without
// any), only live cards of kind kartTuru (or, in cashier mode, with the cashier mode on), in title
// order.
TCariAramaSorgu fnk_CariAramaSorgusu(const QString& kolonListesi, const TCariAramaSecenek& secenek);

// Declares the search row's balance columns JNCBky_PARABIRIMID, HSB_GRUPADI, HSB_Borc, HSB_Alacak
// (tag 1, so the generated select list leaves them out; kept when already declared) and the
// computed fields CALC_BORCBAKIYESI, CALC_ALACAKBAKIYESI (float) and CALC_BAKIYEDURUM (text 50),
// filled from HSB_Borc and HSB_Alacak. Declare the card columns first. Call while closed.
void fnk_AramaBakiyeAlanlariKur(db::RowSet& arama);

// The warning shown while the date window is ticked.
QString fnk_TarihUyarisi(const QDate& basla, const QDate& bitis);

// ---- total of all accounts (the account list's report dataset)

// PARABIRIMID, topBORC, topALACAK over the live rows of every card (retired and deleted ones,
// personnel too) of kinds below 100 other than 3, 7 and salary rows (50), per currency.
QString fnk_CariTopBakiyeSorgusu();
// Declares the total's columns (when missing), CALC_TOPBORCBKY and CALC_TOPALACAKBKY (float) and fills them from topBORC and topALACAK.
void fnk_TopBakiyeAlanlariKur(db::RowSet& toplam);
