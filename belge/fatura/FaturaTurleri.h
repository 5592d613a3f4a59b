#pragma once
// The four invoice kinds: their words, titles and numbering counters, and the e-document lock word.
// One definition for the form, the list, the posting row and the reports.
#include <QString>

// "SATIŞ" (0), "ALIŞ" (1), "ALIŞ İADE" (0, return), "SATIŞ İADE" (1, return).
QString fnk_faturaIslemTuruTXT(int vIslemKodu, bool vIadeFaturasi);
// The counter a new number is taken from: by ISLEMKODU alone, "AlisFaturaNo" for 1, else
// "SatisFaturaNo" (a sale return is numbered in the purchase series).
QString fnk_FaturaSayacAdi(int vIslemKodu);
// "Satış Faturası", "Alış Faturası", "Satış İade Faturası", "Alış İade Faturası".
QString fnk_FaturaTurAdi(int vIslemKodu, bool vIadeFaturasi);
// "Fatura » " + kind title + " » " + "Ekle" or "Düzelt".
QString fnk_FaturaGirisBasligi(int vIslemKodu, bool vIadeFaturasi, bool duzelt);
// The posting row's description: number + " NOLU " + kind word + " FATURASI".
QString fnk_FaturaKayitAciklamasi(const QString& evrakNo, int vIslemKodu, bool vIadeFaturasi);

// True when a sent e-document is locked against change: the action word is not empty and none
// of "RESEND", "TASLAK", "BILINMIYOR".
bool fnk_CtrlEFaturaDurum(const QString& yap);
