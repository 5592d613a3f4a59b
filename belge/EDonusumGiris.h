#pragma once
// What the document forms and lists ask of the e-document side, kept as replaceable calls in the
// manner of cari/PersonelSecGiris.h: the e-document side sets them when it is built; until then
// each default says that the service is not available yet (the status query returns a failed
// result and never raises, so the callers' "no status" paths run).
//
// Invariant: every entry is always callable; a test that replaces one keeps the set and puts it
// back.
#include <QString>

#include <QVariantMap>

#include <functional>
#include <optional>

// A status code mapped to its action word and Turkish text.
struct ttStatuText {
    QString dt_DurumKodu;
    QString dt_yap;
    QString dt_Aciklama;
};

// What a failed status query tells of the document: nothing (no answer, an unreadable one, or a
// fault the integrator gives for other reasons, such as an expired session or a busy service), that
// the integrator holds no such document, or a fault the program does not recognise.
enum class TEDurumHatasi { Bilinmiyor, BelgeYok, Taninmayan };

// One document's status at the integrator: a failure until the service's answer was read.
struct ttFaturaStatus {
    bool tt_Error = true;
    QString tt_ErrorMsg;
    TEDurumHatasi tt_HataTuru = TEDurumHatasi::Bilinmiyor;
    QString tt_STATUS_ID; // the number the service returned, as tt_FaturaNo
    QString tt_FaturaNo;
    QString tt_UUID;
    QString tt_STATUS; // every blank removed, e.g. "SEND-SUCCEED"
    QString tt_STATUS_DESCRIPTION;
    int tt_GIB_STATUS_CODE = 0; // the tax authority's fields are never filled
    QString tt_GIB_STATUS_DESCRIPTION;
};

// A downloaded document.
struct ttDownFile {
    bool tt_Error = true; // nothing was saved
    QString tt_ErrorMsg;
    QString tt_FileDirName; // the saved file; empty when nothing was saved
    QString tt_fileExt; // the content asked for: "XML", "PDF", "HTML" or "ZIP"
};

// One despatch note's status at the integrator: the same fields, filled the same way.
struct ttIrsaliyeStatus : ttFaturaStatus { };

// The carrier card picked from the carrier list (TASIYICIFIRMALAR), by column name: TASIYICIID,
// FIRMAADI, ADRES, SEHIR, ILCE, VERGINO, POSTAKODU, SURUCU_ADI, SURUCU_SOYADI, SURUCU_TCKN,
// ARAC_PLAKASI, DORSE_PLAKASI.
using TTasiyiciSecimi = std::optional<QVariantMap>;

struct TEDonusumGirisleri {
    TEDonusumGirisleri(); // every entry at its default

    // The e-invoice / e-archive sending window for one invoice (modal).
    std::function<void(int vFaturaID)> fnk_EFaturaGonder;
    // Draft approval at the integrator by ETTN.
    std::function<void(const QString& faturaETTN)> fnk_TaslakGonder;
    // Status update by ETTN: writes the three status columns of the header with that ETTN, or
    // settles a send of unknown outcome (the header's kEBelgeSonucBilinmiyor); tells the answer.
    std::function<void(const QString& faturaETTN)> fnk_eDurumUpdate;
    // Status query of one document (number sent when longer than 3, UUID when longer than 5).
    std::function<ttFaturaStatus(const QString& eFaturaNo, const QString& uuid)> fnkFaturaStatu;
    // Status code to code, action word and text ("BILINMIYOR", "Durum Bulunamadı!" when unknown).
    std::function<ttStatuText(const QString& durumKodu)> fnk_EFaturaDurumTXT;
    // Download of one document as a file of type "XML", "PDF" or "HTML" under the given name.
    std::function<ttDownFile(const QString& eFaturaNo, const QString& uuid, const QString& tur,
        const QString& dosyaAdi)>
        fnkEFaturaINDIR;
    // The download window with number and ETTN filled in (not modal).
    std::function<void(const QString& eFaturaNo, const QString& uuid)> fnk_EFaturaIndirPenceresi;

    // The e-despatch send dialog for one despatch note (modal); it writes the header's e-document
    // columns itself.
    std::function<void(int vIrsaliyeID)> fnk_EIrsaliyeGonder;
    // The same status update for the despatch note with that ETTN.
    std::function<void(const QString& ettn)> fnk_eIrsDurumUpdate;
    // Status query of one despatch note (number sent when longer than 3, UUID when longer than 5).
    std::function<ttIrsaliyeStatus(const QString& irsaliyeNo, const QString& uuid)> fnkEIrs_IrsaliyeStatu;
    // Despatch status word to word, action word and text ("BILINMIYOR", "Durum Bulunamadı!" when unknown).
    std::function<ttStatuText(const QString& durumKodu)> fnk_EIrsaliyeDurumTXT;
    // The carrier list "Nakliyeci Listesi" (modal): the picked card, nothing when closed without a choice.
    std::function<TTasiyiciSecimi()> fnk_TasiyiciSEC;
};

// The one set of the run.
TEDonusumGirisleri& EDonusumGirisleri();
