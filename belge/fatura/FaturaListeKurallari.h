#pragma once
// The invoice list's rules in plain C++, so that tests drive them without the window: the list's
// columns, the search statement built from the search controls, the captions of the return mode,
// the questions of the row commands, the checks before the e-document window, the status check
// of one row and of all rows, and the lines of the detailed print.
//
// Invariants: only live invoice headers (kind 2) of the chosen operation and return mode are
// listed, newest first; every typed value (search text, group, dates, status texts) is bound and
// LIKE patterns match the typed text literally; date ranges are whole days. A status check writes
// nothing when the query failed.
#include "cari/CariBakiye.h"
#include "core/data/VeriSeti.h"
#include "core/ui/ListeTemeli.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// ---- columns

// Declares the header columns the invoice lists share, up to ACIKLAMA (no return flag, no postal
// code, no account columns). Call while closed.
void fnk_FaturaBaslikKolonlariKur(db::RowSet& r);
// Declares the header columns of the list, then the joined account columns JNCR_... (tag 1).
// Call while closed.
void fnk_FaturaListeAlanlariKur(db::RowSet& r);
// The journal columns every document line list declares (CARIHAREKETID ... UNVAN), in select order.
void fnk_BelgeKalemAlanlariKur(db::RowSet& r);
// Declares the invoice-line columns of the detailed print, then JNCR_... and JNSTK_... (tag 1).
void fnk_FaturaListeKalemAlanlariKur(db::RowSet& r);

// ---- search

// The search-field menu's items in order: caption, stored key ("faturaNo" ...), column.
const QList<TCariAramaAlani>& fnk_FaturaAramaAlanlari();

struct TFaturaListeArama {
    int islemKodu = 0; // the radio group's item: 0 outgoing, 1 incoming
    bool iade = false; // "İade Faturalarını Göster"
    QString metin; // the search box
    QStringList alanlar; // stored keys of the ticked fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    int grupId = 0; // 0 "Tümü", else the account group
    TTarihAraligi kayitTarihi; // on TARIH, whole days
};

// A document list's statement.
struct TBelgeListeSorgu : TSorgu {
    QString kaynak; // FROM and WHERE of the list, with the params up to the order
    bool metinKosuluVar = false; // the typed text made a condition
};
using TFaturaListeSorgu = TBelgeListeSorgu;

// The list statement over the generated select list (alias "tblMAIN") and the account columns.
TFaturaListeSorgu fnk_FaturaListeSorgusu(const QString& kolonListesi, const TFaturaListeArama& a);
// Builds it on the dataset's own columns and opens it through the SQL layer; false when it
// failed (the error window said why).
bool fnk_FaturaListeAc(db::Dataset& d, const TFaturaListeArama& a, TFaturaListeSorgu* sorgu = nullptr);

// The live lines (kind 3) of every invoice the search `liste` lists, read in one statement, by
// FATURAID and line id: the detailed print pairs them with the list on FATURAID.
TSorgu fnk_FaturaListeKalemSorgusu(const QString& kolonListesi, const TFaturaListeSorgu& liste);
// The same for the documents whose lines (alias "tblKALEM") point to their header by `bagAlani`
// (FATURAID, IRSALIYEID), with the account and stock columns.
TSorgu fnk_BelgeListeKalemSorgusu(const QString& kolonListesi, const QString& bagAlani, const TBelgeListeSorgu& liste);

// ---- the lists without return mode (orders, despatch notes)

struct TBelgeListeArama {
    int islemKodu = 0; // the radio group's item
    QString metin; // the search box
    QStringList alanlar; // stored keys of the ticked fields
    QString baglac = QStringLiteral("AND"); // "AND" (VE) or "OR" (VEYA)
    int grupId = 0; // 0 "Tümü", -1 accounts without a group, else the account group
    TTarihAraligi kayitTarihi; // on TARIH, whole days
};
// The statement of such a list over `tablo` (id column `idAlani`) as tblMAIN, joined with the
// account card: the live headers of the operation (`turKosulu`, e.g. "and tblMAIN.HareketTurKodu=200 ",
// narrows the kind), within the range and the group, the typed text over `aramaAlanlari`;
// newest first by date, id and number.
TBelgeListeSorgu fnk_BelgeListeSorgusu(const QString& kolonListesi, const QString& tablo, const QString& idAlani,
    const QString& turKosulu, const QList<TCariAramaAlani>& aramaAlanlari, const TBelgeListeArama& a);
bool fnk_FaturaListeKalemAc(db::Dataset& d, const TFaturaListeSorgu& liste);

// ---- captions and questions

// "Fatura Listesi", or "İade Faturaları" in return mode.
QString fnk_FaturaListeBasligi(bool iade);
// The radio items 0 and 1: "SATIŞ FATURASI", "ALIŞ FATURASI"; in return mode "ALIŞ İADE FATURASI",
// "SATIŞ İADE FATURASI".
QStringList fnk_FaturaListeIslemleri(bool iade);
// The "İŞLEM TÜRÜ" text of an invoice, as every list names its posting row: "SATIŞ FATURASI",
// "ALIŞ FATURASI", "ALIŞ İADE FATURASI", "SATIŞ İADE FATURASI".
QString fnk_FaturaListeIslemTuru(int islemKodu, bool iade);
// "YENİ " + item + " EKLEMEK İSTİYOR MUSUNUZ?.\r"
QString fnk_FaturaListeYeniSorusu(const QString& islem);
// item + " SİLMEK istediğinize emin misiniz?"
QString fnk_FaturaListeSilSorusu(const QString& islem);

// An entry of a document list's print menu: caption and template.
struct TBelgeListeSablonu {
    QString baslik;
    QString sablon;
    bool kalemli = false; // the detailed list also reads the lines
};
using TFaturaListeSablonu = TBelgeListeSablonu;
const QList<TFaturaListeSablonu>& fnk_FaturaListeSablonlari();

// ---- e-document commands

// What "E-Dönüşüm İşlemleri" says before the sending window: `ret` stops it ("already sent", the
// date not today with the setting on); `vukUyarisi` is the seven-day notice, shown and gone on
// (the date is on or before today 00:00 minus 7 days plus 24 hours).
struct TEDonusumOnKontrol {
    QString ret;
    QString vukUyarisi;
};
TEDonusumOnKontrol fnk_EDonusumOnKontrol(
    const QString& durumYap, const QDateTime& faturaTarihi, bool bugunZorunlu, const QDateTime& simdi);
// "Fatura E-Dönüşüm İşlemi Yapmaya Uygun Değil"
QString fnk_EFaturaIndirUygunDegil();

// One row as the status check needs it, taken before a walk so that the list may change under it.
struct TEDurumSatiri {
    int faturaId = 0;
    bool eFaturaAktif = false;
    QString durumYap;
    QString ettn;
    QString evrakNo;
};
// Every row of the list in its order (a closed list has none).
QList<TEDurumSatiri> fnk_EDurumSatirlari(const db::RowSet& liste);
// The current row.
TEDurumSatiri fnk_EDurumSatiri(const db::RowSet& liste);

enum class TEDurumSonucu {
    Atlandi, // not an e-document, or already "TAMAM": not asked
    Guncellendi, // the three status columns were written
    Bulunamadi, // the query failed: nothing written, `mesaj` says so
};
struct TEDurumKontrolu {
    TEDurumSonucu sonuc = TEDurumSonucu::Atlandi;
    QString mesaj;
};
// The status check of one row: asks the integrator (EDonusumGirisleri) for the ETTN's status and
// writes the mapped code, action word and text with one bound UPDATE by id and ETTN.
TEDurumKontrolu fnk_FaturaEDurumKontrol(const TEDurumSatiri& s);

// "TÜM e-Durum Bilgisini Güncelle" stepped one row per call, so the window stays responsive and
// can stop it between rows: the rows are taken when it starts.
class TEDurumTopluGuncelleme {
public:
    explicit TEDurumTopluGuncelleme(QList<TEDurumSatiri> satirlar);
    // Checks the next row; `bildir` gets its message when it had one. False when none is left.
    bool adim(const std::function<void(const QString&)>& bildir);
    int islenen() const { return m_sira; }
    int toplam() const { return int(m_satirlar.size()); }
    int guncellenen() const { return m_guncellenen; }

private:
    QList<TEDurumSatiri> m_satirlar;
    int m_sira = 0;
    int m_guncellenen = 0;
};
