#pragma once
// The plain records the e-document calls hand back and take: the send results, the taxpayer
// look-up, the despatch notes billed into an invoice and the invoice writer's options. The status,
// status-text and download records are the document side's (belge/EDonusumGiris.h), the login and
// credit-counter records the core's (core/EDonusumOturum.h).
//
// Invariant: a send result is a failure until the service's answer was read.
#include "belge/EDonusumGiris.h"
#include "core/EDonusumOturum.h"

#include <QList>
#include <QString>

// Result of sending, loading a draft, approving a draft and the server signature.
struct ttFaturaSend {
    bool tt_Error = true;
    QString tt_Aciklama = QStringLiteral("HATA oluştu. Gönderim Başarısız!");
    QString tt_FaturaNo; // the number the integrator gave
    QString tt_UUID;
    int tt_RETURN_CODE = 0;
    QString tt_RESPONSE_CODE; // the draft approval's reference for the SMS confirmation
    bool tt_SonucBilinmiyor = false; // the request went out and no reply came: it may have been done
};

// Result of an e-despatch send.
struct ttIrsaliyeSend {
    bool tt_Error = true;
    QString tt_Aciklama = QStringLiteral("HATA oluştu. Gönderim Başarısız!");
    QString tt_FaturaNo;
    QString tt_UUID;
    int tt_RETURN_CODE = 0;
    bool tt_SonucBilinmiyor = false; // the request went out and no reply came: it may have been done
};

// A taxpayer in the tax authority's registry of e-document users. Not registered:
// efatura_Mukellefi_Mi false with Identifier the number asked for.
struct ttMukellefInfo {
    bool efatura_Mukellefi_Mi = false;
    QString Identifier;
    QString Unvan;
    QString Alias; // the unit's address label, sent as the receiver's alias
    bool isClient = false; // never filled
    QString Typex;
    QString RegisterTime;
    QString FirstCreationTime; // never filled
};
struct ttMukellefInfo_Irsaliye : ttMukellefInfo { };
using arrMukellefInfo = QList<ttMukellefInfo>;

// A despatch note billed into an invoice.
struct ttIrsaliyeList {
    QString irsaliye_no;
    QString irsaliye_tarih; // "yyyy-mm-dd"
};
using arrIrsaliyeList = QList<ttIrsaliyeList>;

// What the invoice writer is asked for.
struct ttEftrGonderInfo {
    int vFaturaID = 0;
    QString vFaturaNo;
    QString vUUID;
    bool vOnizleme = false;
    bool vSafXMLGoster = false;
    QString vXLST_Sablon;
    QString vSaveXMLFile;
};
