#pragma once
// A cashier's point-of-sale settings, kept in "perk-satis-ayar.ini" of the settings-file folder in
// the section "perk_userayar_" + CARIID (so a renamed cashier keeps them), Booleans as "1"/"0".
//
// Invariants: a quick payment is stored on only with its account; the keys are written in one
// fixed order; a missing file, section or key reads as the value the screen shows.
#include <QString>

struct TPerkAyarlari {
    bool cbHizliNakitOdeme = false; // "Hızlı Nakit Tahsilatı Aktif Et"
    bool cbHizliPOSOdeme = false; // "Hızlı POS Tahsilatı Aktif Et"
    int kasaid = 0; // KASABANKAID of the quick cash box
    int posid = 0; // KASABANKAID of the quick card terminal
    bool cbNakitTahsilSonrasiYeniSatisEkle = true; // "Nakit Tahsilat Sonrasında Yeni Fiş Oluştur"
    bool cbPosTahsilSonrasiYeniSatisEkle = true; // "Pos Tahsilatı Sonrasında Yeni Satış Oluştur"
};

// The file's path: "perk-satis-ayar.ini" in the settings-file folder.
QString fnk_PerkAyarDosyasi();
// The cashier's section.
QString fnk_PerkAyarBolumu(int cariId);

// The cashier's settings; a missing key keeps the value of `ekrandaki` (a new window's defaults
// when it is default-constructed).
TPerkAyarlari fnk_PerkAyarYukle(int cariId, const TPerkAyarlari& ekrandaki = {});
// "AYARLARI KAYDET": a quick payment without its account is switched off (its id stored as 0);
// the six keys are written in order. Returns the settings as stored (the screen shows them);
// `yazildi` false when the file could not be written.
TPerkAyarlari fnk_PerkAyarKaydet(int cariId, const TPerkAyarlari& ekrandaki, bool* yazildi = nullptr);
