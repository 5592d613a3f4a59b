#pragma once
// The program settings of this installation: one object for the whole run (Ayarlar()), loaded
// from the settings file "zelvo-ayar.ini" at start-up before anything reads a setting, edited by
// the settings window, read by every screen at the moment it needs a value.
//
// Invariants: each saved setting is a member named after its key and starts with its default;
// one descriptor table drives both loading and saving, so the keys are written in its order and
// a key cannot be saved without being loaded. A missing file or key leaves the member as it is.
// The members below the table are never saved and always start with their default.
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

struct TProgramAyarlari {
    // ---- "GenelAyarlar"
    int cbProgramLanguage = 0; // index into lisanChoices() (core/ui/LisanFile.h)
    QString EdtSayiFormatMiktar = QStringLiteral("###,###,##0.###");
    QString EdtSayiFormatTutar = QStringLiteral("###,###,##0.00#");
    QString EdtYuzdeFormat = QStringLiteral("%##");
    QString edtTarihFormat = QStringLiteral("dd.mm.yyyy"); // m month, n minute: see fnk_TarihBicimiQt
    QString edtSaatFormat = QStringLiteral("hh:mm");
    // ---- "carihesap"
    bool cariayar_AyniUnvanGirilebilir = false;
    bool cariayar_AyniChKoduGirilebilir = false;
    // ---- "stok"
    bool cbstok_aciklamaOtomatikEkle = true;
    bool cbstok_AyniStoKoduKullanilir = false;
    bool cbstok_AyniBarkodKullanilir = false;
    bool cbstok_AyniStokAdiCTRL = false;
    bool cbstok_StokHareketteStokZorunluDegil = false;
    bool cbstok_MiktarEksiyeDusmesineIzinVerme = false;
    bool cbstok_AlisFiyatOtoGuncelle = false;
    bool cbstok_SatisFiyatOtoGuncelle = false;
    // The captions of the stock card's five extra fields (EKALAN1..5).
    QString edtstok_EkAlan1 = QStringLiteral("1. Ek Alan");
    QString edtstok_EkAlan2 = QStringLiteral("2. Ek Alan");
    QString edtstok_EkAlan3 = QStringLiteral("3. Ek Alan");
    QString edtstok_EkAlan4 = QStringLiteral("4. Ek Alan");
    QString edtstok_EkAlan5 = QStringLiteral("5. Ek Alan");
    // ---- "fatura"
    bool edtfatura_otomatikAciklamaEkle = true;
    bool edtfatura_ftrkalem_stokbirlestir = true;
    // ---- "efatura"
    bool cb_efatura_FaturaTarihiBugunZorunlu = false;
    int edt_efatura_kontorMiktarUyariLimit = 50; // 5..9999
    int edt_efatura_TutarOndalikHane = 3;        // 0..6
    QString mmefatura_faturanotusabit;           // lines separated by "\n"
    bool cb_efatura_FaturaTutarYaziIleEkle = false;
    bool cbeftr_mail_zipgonder = true;
    bool cbeftr_mail_htmlgonder = true;
    bool cbeftr_mail_pdfgonder = false;
    int rd_efatura_irsaliyebilgi = 0; // 0 "Ayrı ayrı belirt", 1 "Açıklamaya irsaliye numarası yaz"
    bool cbeftr_kalemgrupla = false;
    QString edtefatura_irsaliyeaciklamametni = QStringLiteral("{IRSALIYENOLIST} NOLU İRSALİYELER");
    // ---- "kodtanim"
    bool CBKodBolumuBossaKodVer = true;
    bool CBKodVermedeUyariVer = true;
    bool CBKodVerirkenOneSifirKoy = true;

    // ---- never saved
    QString EdtTLBirim = QStringLiteral("-TL");
    QString EdtKurusBirim = QStringLiteral("-Krş");
    bool cariAra_ProfilResmiGoster = true;
    bool cbKasaBanka_KayitTarihAralik = true;
    QString cbKasaBanka_TarihFarkGun = QStringLiteral("0"); // one of fnk_KasaBankaTarihFarkGunleri()

    // The caption of extra field `n` (1..5) of the stock card: its setting, or "n. Ek Alan" when
    // the setting is blank (a field is never left without a caption).
    QString fnk_StokEkAlanBasligi(int n) const;

    // Loads every key of the table from AktifDizin.dir_iniFileMain, the current values serving as
    // defaults ("İptal" discards changes this way).
    void btnAyarYukleClick();
    // Writes every key of the table in its order; false when the file could not be written.
    bool btnAyarkaydetClick() const;
};

// The one settings object of the run.
TProgramAyarlari& Ayarlar();

// ---- the descriptor table
enum class AyarTuru {
    Metin,     // text as written
    Mantiksal, // "1" / "0"
    Tamsayi,   // whole number within [enAz, enCok]
    Secim,     // index of a list with enCok + 1 items
    NotMetni,  // text whose line breaks are stored as "#13#10"
};

struct AyarTanimi {
    QString bolum;
    QString anahtar;
    AyarTuru tur;
    std::variant<QString TProgramAyarlari::*, bool TProgramAyarlari::*, int TProgramAyarlari::*> uye;
    int enAz = 0;
    int enCok = 0;
};

// The 37 saved settings in the order they are written.
const std::vector<AyarTanimi>& fnk_AyarTanimlari();

// ---- value lists of the settings window
// The day counts offered by cbKasaBanka_TarihFarkGun.
const QStringList& fnk_KasaBankaTarihFarkGunleri();

// The date or time pattern of the settings ("dd.mm.yyyy", "hh:nn") in Qt's letters
// ("dd.MM.yyyy"): "m" is the month unless it follows an hour, "n" the minute; quoted text stays.
QString fnk_TarihBicimiQt(const QString& bicim);

// Why a display pattern of the settings cannot be used, or empty when it can (and for every key
// that holds no pattern): an empty pattern, a number pattern (amount, quantity, percentage)
// without a digit place ("0" or "#") outside its quotes, a date or time pattern that shows no
// digit ("Tutar Formatı boş olamaz."). A pattern read from the file that cannot be used is
// ignored: the current one stays.
QString fnk_BicimHatasi(const QString& anahtar, const QString& bicim);

// ---- the remembered login (section "login" of the same file)
struct tfLoginAyar {
    QString edtUserName;
    QString edtUserSifre; // plain; the file holds it enciphered, and only while cbSifreHatirla is set
    bool cbSifreHatirla = false;
};
// Writes the user name and cbSifreHatirla; the password (enciphered) only when cbSifreHatirla is
// set, otherwise a stored one is erased. False when the file could not be written.
bool fnk_LoginAyarKaydet(const tfLoginAyar& ayar);
// Sets cbSifreHatirla and the user name from the file (defaults: the current values); the
// deciphered password only when cbSifreHatirla is set (default: the current text). With it clear,
// a password still in the file is erased.
void fnk_LoginAyarYukle(tfLoginAyar& ayar);
