#pragma once
// What the e-invoice and the e-despatch send dialogs share on the document header: the ETTN check
// before anything is written, the outcome of a send stored in one transaction, the status refresh
// after it, and the wait before that refresh (tests make it nothing).
//
// Invariants: a header is found only by a non-empty ETTN and only while it is live; a failed
// status query changes no column; values reach the database only as bound parameters.
#include "belge/EDonusumGiris.h"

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

// A send whose outcome is not known: the request went out and no reply came. It is stored on the
// header (EFTR_DURUM_CODE kEBelgeSonucBilinmiyor) until the integrator has been asked by the ETTN;
// a document the integrator reports as not received gets kEBelgeAlinmadi ("RESEND") and may be
// sent again. Neither sets EFATURA_AKTIF.
inline const QString kEBelgeSonucBilinmiyor = QStringLiteral("SONUC-BILINMIYOR");
inline const QString kEBelgeAlinmadi = QStringLiteral("ALINMADI");
// The header's EFTR_DURUM_CODE (empty for no such live header).
QString fnk_EBelgeDurumKodu(const TEBelgeBasligi& b, int id);

enum class TEBelgeSonucu { Gonderildi, Alinmadi, Bilinmiyor };
struct TEBelgeSonucCozumu {
    TEBelgeSonucu sonuc = TEBelgeSonucu::Bilinmiyor;
    QString mesaj; // what the user is told
};
// Stores the unknown outcome on the header `id`, then stores what the integrator's answer `st` to
// the status query of `ettn` says: the document is there (sent: flag, number and status as after a
// send), the service answered with a fault (not received), or no answer (still unknown).
TEBelgeSonucCozumu fnk_EBelgeSonucunuCoz(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);

// The wait before the status refresh (the integrator needs a moment); the window repaints meanwhile.
// Tests replace it.
std::function<void(int ms)>& EBelgeBeklemesi();
