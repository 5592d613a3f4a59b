// Turkish words and date arithmetic: month names, whole-day differences, amounts in words.
#pragma once

#include <QDateTime>
#include <QString>

// "OCAK" .. "ARALIK" for 1..12, "-" for any other number.
QString fnk_AyAdi(int ay);

// Whole days from t1 to t2 (seconds / 86400, truncated toward zero; negative when t2 is
// earlier). Both are read as plain clock readings, so a daylight-saving change does not shorten a
// day. birim is accepted for the callers' sake; the result is always days.
int fnk_GunFarki(const QString& birim, const QDateTime& t1, const QDateTime& t2);

// The amount in Turkish words, joined without blanks, rounded to kuruş:
// 1250,75 -> "BİNİKİYÜZELLİ TL-YETMİŞBEŞ KRŞ" (type 0). iDonusTuru 0: lira words + " " + tl,
// then "-" + kuruş words + " " + kurus when there are kuruş; 1: lira part only; 2: kuruş part
// only; other values: empty. Amounts outside [0, 10^18) (and NaN) give an empty text.
QString fnk_TutarYaziIle(double tutar, const QString& tl, const QString& kurus, int iDonusTuru);
