#pragma once
// What the core asks of the e-document service: the start-up login, and the companies window's
// login test and credit counter. The core cannot reach the e-document library, so these are
// replaceable calls that it fills when it is built; until then each default says that the
// service is not available (never raising).
//
// Invariant: every entry is always callable; a test that replaces one puts it back.
#include <QString>

#include <functional>

// Result of the e-invoice login.
struct ttLoginInfo {
    bool lgn_Error = true;
    QString lgn_ErrorMsg;
    QString lgn_userSession; // empty on failure
};

// Result of the credit-counter query.
struct tteKontor {
    bool tt_Error = true;
    QString tt_ErrorMsg;
    int tt_kontorSayisi = 0; // 0 when the query failed
};

struct TEDonusumOturumGirisleri {
    TEDonusumOturumGirisleri(); // every entry at its default

    // Logs in to the e-invoice service with the settings of EFtrConnInfo; on success the
    // session is kept in EFtrUserSession, on failure the previous one stays.
    std::function<ttLoginInfo(const QString& kullaniciAdi, const QString& sifre)> fnkEDM_UserBagla;
    // The credits left at the integrator.
    std::function<tteKontor()> fnkEDM_KontorHesapla;
    // Starts the one-shot start-up login of the logged-in company (errors are silent).
    std::function<void()> fnk_BaslangicGirisiBaslat;
};

// The one set of the run.
TEDonusumOturumGirisleri& EDonusumOturumGirisleri();

// The message the default entries give.
QString fnk_EDonusumHizmetiYok();
