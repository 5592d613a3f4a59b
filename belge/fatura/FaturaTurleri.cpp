/*
 * Turns an operation code and a return flag into the invoice's wording, and the code alone into
 * its counter name. The posting words come from the posting core, the titles from here, and the
 * entry title is built on the kind title.
 */
#include "belge/fatura/FaturaTurleri.h"

#include "core/posting/HareketTuru.h"

using namespace Qt::Literals::StringLiterals;

QString fnk_faturaIslemTuruTXT(int vIslemKodu, bool vIadeFaturasi)
{
    // The posting core writes the same words into the posting row: one table for both.
    return hareket::fatura::turKelimesi(vIslemKodu, vIadeFaturasi);
}

QString fnk_FaturaSayacAdi(int vIslemKodu)
{
    return vIslemKodu == hareket::islem::Alacak ? u"AlisFaturaNo"_s : u"SatisFaturaNo"_s;
}

QString fnk_FaturaTurAdi(int vIslemKodu, bool vIadeFaturasi)
{
    const bool alis = vIslemKodu == hareket::islem::Alacak;
    if (vIadeFaturasi)
        return alis ? u"Satış İade Faturası"_s : u"Alış İade Faturası"_s;
    // The return flag swaps the side: the purchase code with it gives "Satış İade Faturası".
    return alis ? u"Alış Faturası"_s : u"Satış Faturası"_s;
}

QString fnk_FaturaGirisBasligi(int vIslemKodu, bool vIadeFaturasi, bool duzelt)
{
    return u"Fatura » "_s + fnk_FaturaTurAdi(vIslemKodu, vIadeFaturasi) + u" » "_s + (duzelt ? u"Düzelt"_s : u"Ekle"_s);
}

QString fnk_FaturaKayitAciklamasi(const QString& evrakNo, int vIslemKodu, bool vIadeFaturasi)
{
    return hareket::fatura::kayitAciklamasi(evrakNo, vIslemKodu, vIadeFaturasi);
}

bool fnk_CtrlEFaturaDurum(const QString& yap)
{
    // The match is exact, so "resend" or any unknown word locks too.
    return !yap.isEmpty() && yap != u"RESEND"_s && yap != u"TASLAK"_s && yap != u"BILINMIYOR"_s;
}
