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

// The program's own status (EFTR_DURUM_CODE and EFTR_DURUM_YAP) of a document the integrator has
// taken, until its status is asked: sent ("NEWSEND", which locks it), or loaded as a draft
// ("TASLAK", which leaves it open for the draft's approval).
inline const QString kEBelgeGonderildi = QStringLiteral("NEWSEND");
inline const QString kEBelgeTaslak = QStringLiteral("TASLAK");

// A send the integrator accepted: EFATURA_AKTIF true, EVRAKNO the returned number (only when it is
// not empty) and the status `durum` (kEBelgeGonderildi or kEBelgeTaslak) with its text, written in
// one transaction on the header `id`, so that a failed status query after it leaves the document
// known as sent. False (the header as it was, the user told) when it failed.
bool fnk_EBelgeGonderimiSakla(const TEBelgeBasligi& b, int id, const QString& no, const QString& durum);

// Why a document of `ettn` may not go to the integrator now, empty when it may: a header with that
// ETTN (live or deleted) carries a send of unknown outcome; or, when the request carries the
// document itself (`yeniBelge`: a send or a draft load, not a draft's approval), a header with that
// ETTN says the integrator holds it (EFATURA_AKTIF with a status other than "not received" or
// "RESEND"). A new ETTN makes a new document. Throws db::DbError when it cannot read.
QString fnk_EBelgeGonderimEngeli(const TEBelgeBasligi& b, const QString& ettn, bool yeniBelge);

// The status refresh: the integrator's answer `st` for `ettn`, mapped with `esle`, into the three
// status columns of the live header with that ETTN, with a line of the values in the main window's
// information memo. `mesaj` is what the user is told when nothing was written for a reason (a
// failed query, no such header, a failed write) or when the integrator reported a status the table
// does not hold (stored with a word that locks, see EDurumTablosu.h); a query that answers no status
// is silent.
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
// be sent again. Neither sets EFATURA_AKTIF. The user may settle it by hand too (fnk_EBelgeElleCoz).
inline const QString kEBelgeAlinmadi = QStringLiteral("ALINMADI");
// The header's EFTR_DURUM_CODE (empty for no such live header).
QString fnk_EBelgeDurumKodu(const TEBelgeBasligi& b, int id);
// Stores the unknown-outcome mark on the header `id` in one transaction; false when it failed.
bool fnk_EBelgeSonucBilinmiyorYaz(const TEBelgeBasligi& b, int id);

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
// integrator first, and the answer told; an ETTN the integrator holds is refused
// (fnk_EBelgeGonderimEngeli). Gonder: it may go (nothing unknown, or not received); YenidenGonder:
// the integrator answered with a fault the program does not recognise and the user chose to send
// all the same: the send stores fnk_EBelgeYenidenGonderimiSakla once the user has confirmed it,
// and until then the document stays unknown; Dur: it must not (the dialog stays); Kapat: it is
// already at the integrator (the dialog closes).
enum class TEBelgeGonderimOnu { Gonder, YenidenGonder, Dur, Kapat };
TEBelgeGonderimOnu fnk_EBelgeGonderimOncesi(const TEBelgeBasligi& b, int id, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);
// The user's choice to send again a document of unknown outcome, stored as "not received" in one
// transaction. False (the user told, nothing to send) when it failed.
bool fnk_EBelgeYenidenGonderimiSakla(const TEBelgeBasligi& b, int id);

// The user settles a send of unknown outcome on the header `id` by hand, after `durum` (what the
// query said) and a warning of what each answer means: "Evet" the integrator has it (sent: flag and
// "NEWSEND", locked, never sent again), "Hayır" it did not arrive (not received: it may be changed
// and sent again), "İptal" it stays unknown. Each answer is one write. What the user is told
// afterwards, empty for nothing.
QString fnk_EBelgeElleCoz(const TEBelgeBasligi& b, int id, const QString& durum);

// The status update of the live header with `ettn`: under the unknown-outcome mark it settles it
// (fnk_EBelgeSonucunuCoz), and when the answer does not tell, offers to settle it by hand
// (fnk_EBelgeElleCoz); else as fnk_EBelgeDurumYaz. What the user is told, empty for nothing.
QString fnk_EBelgeDurumGuncelle(const TEBelgeBasligi& b, const QString& ettn,
    const std::function<ttFaturaStatus()>& sorgu, const std::function<ttStatuText(const QString&)>& esle);

// The wait before the status refresh (the integrator needs a moment); the window repaints meanwhile.
// Tests replace it.
std::function<void(int ms)>& EBelgeBeklemesi();
