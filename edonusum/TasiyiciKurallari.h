#pragma once
// The carrier cards (TASIYICIFIRMALAR) without a window: the list's search, the card's opening,
// the save rule, the delete with its question and the tax-number warning. The carrier list and
// its picker twin (TasiyiciListeU.h) only wire their controls to these.
//
// Invariants: the typed search text is a bound literal pattern (a quote, % and _ match
// themselves); every ticked option must match (they are joined with "and"). Cards are never
// removed: a delete marks SILINDI and the card leaves both screens, while despatch notes keep
// what they copied from it. The card's firm name (100), tax number (20), driver's id (20) and
// trailer plate (15) are declared as wide as the despatch note's shipment row they are copied
// into, so their editors take no more.
#include "core/data/VeriSeti.h"

#include <QString>
#include <QVariantMap>

namespace db {
class Dataset;
class RowSet;
} // namespace db

// The options of "ARAMA SEÇENEKLERİ" with the typed text of "ARANACAK KELİME :".
struct TTasiyiciArama {
    QString metin;
    bool unvan = true; // "Ünvana Ara": FIRMAADI
    bool vergiNo = false; // "Vergi No": VERGINO
    bool surucuAdi = false; // "Sürücü Adı": SURUCU_ADI
    bool surucuTckn = false; // "Sürücü TCKN": SURUCU_TCKN
};

// Declares the card's columns on a closed query (those it lacks): every column but SILINDI.
void fnk_TasiyiciAlanlariKur(db::RowSet& r);

// The live cards, each ticked option adding its containment test of the typed text (none while
// the text is empty), in card order. kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_TasiyiciAramaSorgusu(const QString& kolonListesi, const TTasiyiciArama& a);
// Opens the search on the dataset's own columns. False when it failed (the error window said why).
bool fnk_TasiyiciAramaAc(db::Dataset& liste, const TTasiyiciArama& a);

// "TAŞIYICI EKLE": the card query opened on no row with a new row appended.
bool fnk_TasiyiciYeni(db::Dataset& kart);
// "TAŞIYICI DÜZELT": id 0 (an empty list) says "Düzeltmeye uygun kayıt bulunamadı"; else the
// card query opened on that card in edit mode. False when nothing is being edited.
bool fnk_TasiyiciDuzelt(db::Dataset& kart, int tasiyiciId);

// The save rule: the firm name and the driver's national id, joined, longer than 9 characters.
bool fnk_TasiyiciKaydedilebilir(const QString& firmaAdi, const QString& surucuTckn);
// "KAYDET": refused with "Firma Adı veya Sürücü Bilgilerinden en az birinin girilmesi
// gerekiyor" by the rule above, else the card posted in one transaction. The saved card's id, 0
// when refused or failed (the card stays as typed).
int fnk_TasiyiciKaydet(db::Dataset& kart);

// The delete question.
QString fnk_TasiyiciSilSorusu();
// "TAŞIYICI SİL": id 0 says "Silmeye uygun kayıt bulunamadı"; else asks (buttons "Evet" and
// "Hayır") and only "Evet" marks the card deleted. True when it was marked.
bool fnk_TasiyiciSil(int tasiyiciId);

// The tax number box's warning on leaving it: a typed number whose length is neither 10 nor 11
// gives "VKN-TCKN 10 veya 11 Sayısal Karakter olabilir."; an empty box or a fitting one nothing.
QString fnk_TasiyiciVergiNoUyarisi(const QString& vergiNo);

// The current row of a carrier query as the despatch form copies it (by column name).
QVariantMap fnk_TasiyiciSatiri(const db::RowSet& liste);
