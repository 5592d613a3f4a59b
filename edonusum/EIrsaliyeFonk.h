#pragma once
// The e-despatch service calls: login, the taxpayer look-up, sending one despatch advice file and
// the status query, with the status words shared with e-invoices. The login and the calls after
// it use EIrsUserSession; the status query sends the e-invoice session, so it works without an
// e-despatch login.
//
// Invariant: no call raises; each result carries the outcome.
#include "edonusum/EDonusumKayitlari.h"

// The result of the e-despatch login: the error apart from the session.
struct TEIrsaliyeGirisSonucu {
    bool hata = true;
    QString hataMesaji;
    QString oturum; // kept in EIrsUserSession on success; the previous one stays on failure
};

TEIrsaliyeGirisSonucu fnkEIrs_UserBagla(const QString& UserName, const QString& Password);
// The entries of the unit UnitCode ("PK" or "GB") decide, the last one wins; an error is shown to
// the user, given in `hata` (which stays empty on success) and leaves "not registered" with the
// asked number: callers that act on the answer must tell the two apart.
ttMukellefInfo_Irsaliye fnkEIrs_MukellefInfo(
    const QString& UnitCode, const QString& TaxNumber, QString* hata = nullptr);
// A fault gives its detail text, CR and the fault string.
ttIrsaliyeSend fnkEIrs_IrsaliyeGonderFile(
    const QString& FileName, const QString& DocumentID, const QString& UUID, const ttMukellefInfo_Irsaliye& Receiver);
// The number is sent when longer than 3 characters, the UUID when longer than 5.
ttIrsaliyeStatus fnkEIrs_IrsaliyeStatu(const QString& DocumentID, const QString& UUID);
ttStatuText fnk_EIrsaliyeDurumTXT(const QString& StatusCode);
