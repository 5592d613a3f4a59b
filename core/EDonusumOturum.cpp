// The e-document session entries: see EDonusumOturum.h.
#include "core/EDonusumOturum.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_EDonusumHizmetiYok()
{
    return u"E-Dönüşüm hizmeti bu kurulumda kullanılamıyor."_s;
}

// The error flags need no setting, as both result structs start with them true. The start-up entry
// gets an empty lambda because calling an unset std::function would throw std::bad_function_call.
TEDonusumOturumGirisleri::TEDonusumOturumGirisleri()
{
    fnkEDM_UserBagla = [](const QString&, const QString&) {
        ttLoginInfo s;
        s.lgn_ErrorMsg = fnk_EDonusumHizmetiYok();
        return s;
    };
    fnkEDM_KontorHesapla = [] {
        tteKontor k;
        k.tt_ErrorMsg = fnk_EDonusumHizmetiYok();
        return k;
    };
    fnk_BaslangicGirisiBaslat = [] {};
}

TEDonusumOturumGirisleri& EDonusumOturumGirisleri()
{
    static TEDonusumOturumGirisleri g;
    return g;
}
