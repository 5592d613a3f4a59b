#pragma once
// The monthly note and cheque reports' rules: what differs between the two screens, the year
// list, the date basis and state filter over the monthly account report's statement
// (cari/CariAylikRaporKurallari.h), and the state's text and colour. One line per account,
// currency and state (ODEMEKODU) of the chosen year, its debit and credit per month of the chosen
// date, the year totals and debit - credit.
//
// Invariants: live rows of the one kind (4 notes, 5 cheques) with an account count; the year
// covers its last day whole; rows without the chosen date are left out; typed text is bound.
#include "cari/CariAylikRaporKurallari.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What differs between the note screen and the cheque screen.
struct TCekSenetAylikTuru {
    int hareketTuru = 4; // 4 notes, 5 cheques
    QString formAdi; // "frmSenetAylikRapor1"
    QString baslik; // "Aylık Senet Raporu"
    QString toplamBorc; // "TOP. BORÇ SENET"
    QString toplamAlacak;
    QStringList yazdirMenusu; // the two print items
    QStringList sablonlar; // their templates, in the same order
    QString veriSeti; // the report data set: "sntrap_ayliktutar1"
};
// kind 5 gives the cheque screen's row, anything else the note screen's.
const TCekSenetAylikTuru& fnk_CekSenetAylikTuru(int hareketTuru);

// The year list: the current year, the next one, then the six before it.
QList<int> fnk_CekSenetAylikYillari(const QDate& bugun);

// "Tarih Kriteri": which date puts a row into a month.
enum class TAylikTarihKriteri { Vade, Kayit, Odeme };
// " VADE T.", " KAYIT T.", " ÖDEME T.".
QString fnk_AylikTarihKriteriEtiketi(TAylikTarihKriteri k);

// "ÖDEME ŞEKLİ", in the box's order.
enum class TAylikOdemeSecimi { Tumu, Odenmedi, Kasa, Banka, Pos };

// The rows and the date of a search; only "TÜMÜ" takes endorsed rows in.
AylikRaporKaynagi fnk_CekSenetAylikKaynagi(int hareketTuru, TAylikTarihKriteri tarih, TAylikOdemeSecimi odeme);

// "ÖDEME DURUMU": 0 "ÖDENMEDİ", 1 "KASA", 2 "BANKA", 3 "POS", 10 "CİRO" (a missing value counts as 0).
QString fnk_OdemeDurumMetni(const QVariant& odemeKodu);
// The state's colour: in portfolio red, settled green, endorsed yellow.
enum class TOdemeDurumRengi { Yok, Kirmizi, Yesil, Sari };
TOdemeDurumRengi fnk_OdemeDurumRengi(const QVariant& odemeKodu);
