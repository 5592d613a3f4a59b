#pragma once
// Sending one saved despatch note as an e-despatch note, without the window: the live header, the
// receiver's and the company's registry look-ups, storing the choices, the preview, the send and
// the status refresh. Messages go through the core's dialogs.
//
// Invariants: nothing is written or sent for a deleted note, without an 8-4-4-4-12 ETTN, or
// without the confirmation box ticked; the choices are stored in one transaction, and so are the
// flag, number and "NEWSEND" after a send; a returned number replaces the header's only when it is
// not empty; only the preview's file carries the browser's stylesheet instruction.
#include "edonusum/EDonusumKayitlari.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the dialog shows of the header.
struct TEIrsaliyeIslemBasligi {
    int IRSALIYEID = 0;
    QString EFATURA_ETTN;
    QDate TARIH;
    QString UNVAN;
    QString VERGINO;
};
// The live header; nothing, with the user's message in `hata`, when it is missing or deleted.
std::optional<TEIrsaliyeIslemBasligi> fnk_EIrsaliyeIslemBaslikOku(int irsaliyeId, QString* hata);

// The registry look-ups after the e-despatch login: the receiver's "PK" and the company's "GB".
struct TEIrsaliyeSicili {
    ttMukellefInfo_Irsaliye alici;
    ttMukellefInfo_Irsaliye firma;
    bool sorgulandi = false; // the look-up has run (a send waits for it)
    bool hata = false; // the login or the receiver's look-up failed: "not registered" is not known
    QString hataMesaji;
};
// Logs in and looks the (trimmed) number up. A failed login keeps the earlier session, says why
// and asks nothing; a failed look-up was shown by the call.
TEIrsaliyeSicili fnk_EIrsaliyeSicilSorgula(const QString& aliciVergiNo);

// The profiles and the despatch types offered.
QStringList fnk_EIrsaliyeProfilleri();
QStringList fnk_EIrsaliyeTipleri();

struct TEIrsaliyeSecimleri {
    QString profil;
    QString tip;
    QString gibUnvan; // replaces UNVAN when 2 characters or longer
    bool tutarlariGoster = false; // "Fatura içinde Tutarları göster"
};
// One transaction; false (the header as it was, the user told) when it failed or when the profile
// or the type is empty (nothing offered yet).
bool fnk_EIrsaliyeSecimleriKaydet(int irsaliyeId, const TEIrsaliyeSecimleri& s);

// Stores the choices and writes the preview file (with the stylesheet instruction); its path, or
// empty when the user was told why not.
QString fnk_EIrsaliyeOnizle(int irsaliyeId, const TEIrsaliyeSecimleri& s);

// One press of " GÖNDER "; true when the note went out and the dialog closes. Nothing is sent
// before the look-up has answered: a receiver reported as not registered goes with an empty
// alias, one whose look-up failed does not go.
bool fnk_EIrsaliyeGonder(int irsaliyeId, const TEIrsaliyeSecimleri& s, bool onay, const TEIrsaliyeSicili& sicil);

// Asks the status of the note with that ETTN and stores it in its live header; a failure is told,
// the header keeps its status.
void fnk_eIrsDurumUpdate(const QString& faturaETTN);
