#pragma once
// What the e-invoice and the e-despatch send dialogs share on the document header: the ETTN check
// before anything is written, the outcome of a send stored in one transaction, the status refresh
// after it, and the wait before that refresh (tests make it nothing).
//
// Invariants: a header is found only by a non-empty ETTN and only while it is live; a failed
// status query changes no column; values reach the database only as bound parameters.
#include "belge/EDonusumGiris.h"
#include "core/posting/FonkKontrol.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

// The header table of one kind of document.
struct TEBelgeBasligi {
    QString tablo; // without the company-and-period prefix
    QString anahtar; // the key column
    QString belgeAdi; // in messages: "Fatura", "İrsaliye"
};
const TEBelgeBasligi& fnk_FaturaBasligi();
const TEBelgeBasligi& fnk_IrsaliyeBasligi();

// Empty for an ETTN of the form 8-4-4-4-12 hexadecimal digits; else what the user is told.
QString fnk_EBelgeEttnHatasi(const QString& ettn);

// The live header with that non-empty ETTN (the lowest key), 0 when there is none.
int fnk_EBelgeCanliBaslik(const TEBelgeBasligi& b, const QString& ettn);

// Writes the columns (name, value) of the live header `id` in one transaction; false (the header
// as it was, `hataMesaji` shown) when it failed.
using TEBelgeKolonlari = QList<QPair<QString, QVariant>>;
bool fnk_EBelgeBaslikYaz(const TEBelgeBasligi& b, int id, const TEBelgeKolonlari& kolonlar, const QString& hataMesaji);

// A send the integrator accepted: EFATURA_AKTIF true, EVRAKNO the returned number (only when it is
// not empty) and, when `durum` is given, EFTR_DURUM_CODE and EFTR_DURUM_YAP `durum`, written in one
// transaction on the header `id`. False (the header as it was, the user told) when it failed.
bool fnk_EBelgeGonderimiSakla(const TEBelgeBasligi& b, int id, const QString& no, const QString& durum = {});

// The status refresh: the integrator's answer `st` for `ettn`, mapped with `esle`, into the three
// status columns of the live header with that ETTN, with a line of the values in the main window's
// information memo. `mesaj` is what the user is told when nothing was written for a reason (a
// failed query, no such header, a failed write); a query that answers no status is silent.
struct TEDurumYazimi {
    bool yazildi = false;
    QString mesaj;
};
TEDurumYazimi fnk_EBelgeDurumYaz(const TEBelgeBasligi& b, const QString& ettn, const ttFaturaStatus& st,
    const std::function<ttStatuText(const QString&)>& esle);

// A send whose outcome is not known: the request went out and what came back does not tell
// whether the integrator has it. It is stored on the header (EFTR_DURUM_CODE kEBelgeSonucBilinmiyor,
// which locks the document: see FonkKontrol.h) until the integrator has been asked by the ETTN; only
// its answer that it holds no such document gives kEBelgeAlinmadi ("RESEND"), and the document may
// be sent again. Neither sets EFATURA_AKTIF.
inline const QString kEBelgeAlinmadi = QStringLiteral("ALINMADI");
// The header's EFTR_DURUM_CODE (empty for no such live header).
QString fnk_EBelgeDurumKodu(const TEBelgeBasligi& b, int id);

enum class TEBelgeSonucu {
    Gonderildi, // the integrator has it: stored as sent
    Alinmadi, // the integrator says it holds no such document: stored, it may go again
    Bilinmiyor, // no answer that tells, or the answer could not be stored: still unknown
    Taninmayan, // a fault the program does not recognise: still unknown, the user decides
};
struct TEBelgeSonucCozumu {
    TEBelgeSonucu sonuc = TEBelgeSonucu::Bilinmiyor;
    QString mesaj; // what the user is told
};
// Stores the unknown outcome on the header `id`, asks `sorgu` (the status query of `ettn`) and
// stores what its answer says, each in one transaction: the document is there (flag, number and
// status), the integrator holds no such document (not received), or nothing that tells. A write
// that failed is told as such and leaves the outcome unknown (sent stays sent: never send again).
TEBelgeSonucCozumu fnk_EBelgeSonucunuCoz(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);

// Before a send of the header `id`: an earlier send of unknown outcome is settled with the
// integrator first, and the answer told. Gonder: it may go (nothing unknown, not received, or a
// fault the program does not recognise and the user chose to send all the same); Dur: it must
// not (the dialog stays); Kapat: it is already at the integrator (the dialog closes).
enum class TEBelgeGonderimOnu { Gonder, Dur, Kapat };
TEBelgeGonderimOnu fnk_EBelgeGonderimOncesi(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);

// The status update of the live header with `ettn`: under the unknown-outcome mark it settles it
// (fnk_EBelgeSonucunuCoz), else as fnk_EBelgeDurumYaz. What the user is told, empty for nothing.
QString fnk_EBelgeDurumGuncelle(const TEBelgeBasligi& b, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);

// The wait before the status refresh (the integrator needs a moment); the window repaints meanwhile.
// Tests replace it.
std::function<void(int ms)>& EBelgeBeklemesi();
