#pragma once
// Instalment notes: a debt or a claim split into a run of promissory notes (journal kind 4) on one
// account, written at once with one group number in TAKSITTAKIPID, and the list of one group.
//
// Invariants: a run writes all of its notes and their numbers in one transaction, or nothing;
// each note holds at least one kuruş, the share rounded down and the remainder a kuruş each on the
// first notes, so the notes add up to the amount (with interest, to the increased amount); every
// note carries the company currency and a record key of its own; the run's group number is at
// least 1, and below 1 means a note on its own.
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// What the generator's boxes hold, as typed.
struct TTaksitGirdisi {
    int islemKodu = 0; // 0 "Borç Senetleri (BORÇ)", 1 "Alacak Senetleri (ALACAK)"
    QDate kayitTarihi;
    QDate ilkVade;
    QString evrakNo;
    QString aciklama = QStringLiteral("Borç Senedi");
    QString kesideYeri;
    QString bankaBilgisi;
    QString kefilAdi;
    QString kefilAdresi;
    double tutar = 0;
    QString taksitSayisi = QStringLiteral("12");
    bool gunOlarak = false; // "Vadeyi Gün Olarak Ayarla"
    QString gun = QStringLiteral("30");
    bool vadeUyar = true;
    QString gunOnce = QStringLiteral("1");
    QString faizOrani = QStringLiteral("0");
    bool faizEkle = false; // "Taksitlere Faiz Oranını Ekle"
};

// The numbering counter of the side: "BorcSenetEvrakNo" (0) or "AlacakSenetEvrakNo" (1).
QString fnk_TaksitSayacAdi(int islemKodu);

// The description a run of the side starts with: "Borç Senedi" (0) or "Alacak Senedi" (1).
QString fnk_TaksitAciklamasi(int islemKodu);

// The number and description boxes when the side is switched to `islemKodu`: a number that is
// empty or still the other side's proposal becomes this side's next number, a description that is
// empty or still the other side's default this side's default; what the user typed stays.
struct TTaksitTarafKutulari {
    QString evrakNo;
    QString aciklama;
};
TTaksitTarafKutulari fnk_TaksitTarafSecildi(int islemKodu, const QString& evrakNo, const QString& aciklama);

// "Hesapla": the first note's amount as fnk_TaksitTutarlari gives it; 0 for a count that is no
// whole number above 0 or an amount that cannot give every note a kuruş.
double fnk_TaksitHesapla(double tutar, const QString& taksitSayisi);

// The n amounts of a total: the share rounded down to the kuruş, the remainder (0 to n-1 kuruş)
// one kuruş each on the first notes. Empty when the total cannot give each of n notes a kuruş.
QList<double> fnk_TaksitTutarlari(double toplam, int n);

// The n due dates: the first, then month steps from it (a shorter month's last day) or day steps.
QList<QDate> fnk_TaksitVadeleri(const QDate& ilkVade, int n, bool gunOlarak, int gun);

// One note of a run.
struct TTaksitSenedi {
    QString evrakNo; // empty in counter mode until the numbers are taken
    QDate vade;
    double tutar = 0;
    QString aciklama;
};

struct TTaksitPlani {
    QString hata; // the first refusal; empty when the run can be written
    bool sayacModu = false; // the numbers come from the side's counter
    QList<TTaksitSenedi> senetler;
};

// The checks in their order and the notes they give. kart: the account's card query (its first
// row); onerilenNo: the side's next number as the counter shows it now.
TTaksitPlani fnk_TaksitPlani(const TTaksitGirdisi& g, const db::RowSet* kart, const QString& onerilenNo);

struct TTaksitSonucu {
    int yazilan = 0; // notes written; -1 when refused or failed
    int takipId = 0; // the run's group number
    QString mesaj; // the refusal or "Taksitli Senetler Başarıyla Eklendi."; empty after a failed write (the user was told)
};

// "TAKSİT SENEDİ OLUŞTUR": the plan, then every note with its number, and the card's
// LASTUPDATE_HAREKET, in one transaction. The numbers follow the notes' one rule
// (ceksenet/SenetNumarasi.h): in counter mode the side's counter passes over numbers live notes
// of the side hold; a typed run one of whose numbers a live note of the side holds is refused.
TTaksitSonucu fnk_TaksitSenetleriOlustur(const TTaksitGirdisi& g, const db::RowSet* kart);

// ---- the group list

// "Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin" for a group below 1, else empty.
QString fnk_TaksitListesiRed(int taksitTakipId);
// Declares the list's columns with HSBTaksitDurum ("TEK-SENET" / "TAKSİT-SENEDİ") and HSBTaksitAyTXT
// (the due date's month) computed. Call while closed.
void fnk_TaksitListeAlanlariKur(db::RowSet& r);
// The live notes of the group on the account, by due date. False when the statement failed.
bool fnk_TaksitListesiAc(db::Dataset& r, int taksitTakipId, int cariId);
