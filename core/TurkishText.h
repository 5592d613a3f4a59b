// Turkish words and date arithmetic: month names, whole-day differences, amounts in words.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// "OCAK" .. "ARALIK" for 1..12, "-" for any other number.
QString fnk_AyAdi(int ay);

// Whole days from t1 to t2 (seconds / 86400, truncated toward zero; negative when t2 is
// earlier). Both are read as plain clock readings, so a daylight-saving change does not shorten a
// day. birim is accepted for the callers' sake; the result is always days.
int fnk_GunFarki(const QString& birim, const QDateTime& t1, const QDateTime& t2);

// The amount in Turkish words, joined without blanks, rounded to kuruş half away from zero:
// 1250,75 -> "BİNİKİYÜZELLİ TL-YETMİŞBEŞ KRŞ" (type 0). iDonusTuru 0: lira words + " " + tl,
// then "-" + kuruş words + " " + kurus when there are kuruş; 1: lira part only; 2: kuruş part
// only; other values: empty. Amounts outside [0, 10^18) after rounding (and NaN) give an empty
// text.
// A double carries an amount exactly up to 15 significant digits (9.999.999.999.999,99, or whole
// lira up to 999.999.999.999.999); beyond that it does not hold the amount, so larger amounts
// are given as decimal text, which is exact over the whole range (999.999.999.999.999.999,99).
QString fnk_TutarYaziIle(double tutar, const QString& tl, const QString& kurus, int iDonusTuru);
// tutar: digits with an optional point ("," or "."), no grouping ("99999999999999,99"); a text
// that is not such an amount, or a negative one, gives an empty text.
QString fnk_TutarYaziIle(QStringView tutar, const QString& tl, const QString& kurus, int iDonusTuru);

// A Turkish text as a file name: lower case, the Turkish letters folded to ASCII ("ş" -> "s",
// "ı" and "İ" -> "i"), accents dropped, every run of other characters one "-", none at the ends:
// "Satış Faturası 000001" -> "satis-faturasi-000001". Empty when nothing is left.
QString fnk_DosyaAdiYap(const QString& metin);
