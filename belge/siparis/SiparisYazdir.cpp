// The printed order: see SiparisYazdir.h.
#include "belge/siparis/SiparisYazdir.h"

#include "belge/siparis/SiparisGirisKurallari.h"
#include "core/ProgramState.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

QStringList fnk_SiparisYazdirMenusu()
{
    return { u"1. Sipariş Fişi Yazdır"_s, u"2. Sipariş Fişi Yazdır"_s, u"3. Sipariş Fişi Yazdır"_s };
}

// Takes the zero-based menu position: 0 gives "siparis/siparis-fisi-1.fr3" and 2 gives
// "siparis/siparis-fisi-3.fr3". Anything outside 0 to 2 gives an empty string, which
// fnk_SiparisYazdir takes as nothing to print.
QString fnk_SiparisSablonu(int menuSirasi)
{
    if (menuSirasi < 0 || menuSirasi > 2)
        return {};
    return u"siparis/siparis-fisi-%1.fr3"_s.arg(menuSirasi + 1);
}

TBelgeRaporTanimi fnk_SiparisRaporTanimi()
{
    TBelgeRaporTanimi t;
    // The single parameter is the order id. An id of 0, a deleted order or a row of another
    // HAREKETTURKODU yields no header row.
    t.baslikSorgusu = u"SELECT * FROM "_s + AktifTabloOnEki
        + u"SIPARISBASLIK WHERE SIPARISID<>0 AND SIPARISID=? AND SILINDI=False AND HAREKETTURKODU=200"_s;
    t.kalemleriAc = fnk_SiparisKalemleriAc;
    t.satirKosulu = fnk_SiparisKalemKosulu();
    t.toplamlar = fnk_SiparisToplamlariOku;
    t.cariBakiyesi = false;
    t.irsaliyeler = false;
    t.turAdi = [](const db::RowSet& b) { return fnk_SiparisSekmeAdi(b.fieldByName(u"ISLEMKODU"_s)->asInteger()); };
    return t;
}

void fnk_SiparisYazdir(int vSiparisID, int menuSirasi)
{
    const QString sablon = fnk_SiparisSablonu(menuSirasi);
    // Checked before the report data is built, so an invalid menu position ends here without any
    // message.
    if (sablon.isEmpty())
        return;
    fnk_BelgeYazdir(TFaturaRaporVerileri(vSiparisID, fnk_SiparisRaporTanimi()), sablon);
}
