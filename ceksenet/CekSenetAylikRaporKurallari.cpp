// The monthly note and cheque reports' rules: see CekSenetAylikRaporKurallari.h.
#include "ceksenet/CekSenetAylikRaporKurallari.h"

#include "core/posting/HareketTuru.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;

// Both rows are function-local statics, so the returned reference stays valid for the whole run
// and a form may keep it.
const TCekSenetAylikTuru& fnk_CekSenetAylikTuru(int hareketTuru)
{
    static const TCekSenetAylikTuru senet { hareket::tur::Senet, u"frmSenetAylikRapor1"_s, u"Aylık Senet Raporu"_s,
        u"TOP. BORÇ SENET"_s, u"TOP. ALACAK SENET"_s, { u"1. Senet Aylık Raporu"_s, u"2. Senet Aylık Raporu"_s },
        { u"ceksenet\\senet-aylik-rapor1.fr3"_s, u"ceksenet\\senet-aylik-rapor2.fr3"_s }, u"sntrap_ayliktutar1"_s };
    // The second print is the cheque template over the cheque data set.
    static const TCekSenetAylikTuru cek { hareket::tur::Cek, u"frmCekAylikRapor1"_s, u"Aylık Çek Raporu"_s,
        u"TOP. VERİLEN ÇEK (b)"_s, u"TOP. ALINAN ÇEK (A)"_s, { u"1. Çek Aylık Raporu"_s, u"2. Çek Aylık Raporu"_s },
        { u"ceksenet\\cek-aylik-rapor1.fr3"_s, u"ceksenet\\cek-aylik-rapor2.fr3"_s }, u"cekrap_ayliktutar1"_s };
    return hareketTuru == hareket::tur::Cek ? cek : senet;
}

// For a day in 2025 the result is 2025, 2026, 2024, 2023, 2022, 2021, 2020, 2019: eight entries,
// the current year at index 0 and not in numeric order.
QList<int> fnk_CekSenetAylikYillari(const QDate& bugun)
{
    const int yil = bugun.year();
    QList<int> y { yil, yil + 1 };
    for (int i = 1; i <= 6; ++i)
        y << yil - i;
    return y;
}

QString fnk_AylikTarihKriteriEtiketi(TAylikTarihKriteri k)
{
    switch (k) {
    case TAylikTarihKriteri::Kayit:
        return u" KAYIT T."_s;
    case TAylikTarihKriteri::Odeme:
        return u" ÖDEME T."_s;
    case TAylikTarihKriteri::Vade:
        // Breaks out to the return at the end, which therefore also serves a value outside the
        // enum.
        break;
    }
    return u" VADE T."_s;
}

AylikRaporKaynagi fnk_CekSenetAylikKaynagi(int hareketTuru, TAylikTarihKriteri tarih, TAylikOdemeSecimi odeme)
{
    AylikRaporKaynagi k;
    k.tarihKolonu = tarih == TAylikTarihKriteri::Kayit ? u"TARIH"_s
        : tarih == TAylikTarihKriteri::Odeme           ? u"ODEMETARIHI"_s
                                                       : u"VADETARIHI"_s;
    k.satirKosulu = u"tblCHar.HareketTurKodu IN("_s + QString::number(hareketTuru) + u')';
    switch (odeme) {
    case TAylikOdemeSecimi::Odenmedi:
        k.ekKosul = u" AND tblCHar.ODEMEKODU=0 "_s;
        break;
    case TAylikOdemeSecimi::Kasa:
        k.ekKosul = u"AND tblCHar.ODEMEKODU=1 "_s;
        break;
    case TAylikOdemeSecimi::Banka:
        k.ekKosul = u"AND tblCHar.ODEMEKODU=2 "_s;
        break;
    case TAylikOdemeSecimi::Pos:
        k.ekKosul = u"AND tblCHar.ODEMEKODU=3 "_s;
        break;
    // Leaves ekKosul empty, so rows of every ODEMEKODU come in. Each other choice pins one code
    // from 0 to 3, and none of them selects the endorsed state, 10.
    case TAylikOdemeSecimi::Tumu:
        break;
    }
    // Splits the lines by state: an account with unpaid and cash-settled notes in one currency
    // gets two lines, not one.
    k.durumBasina = true;
    k.tarihKriteri = fnk_AylikTarihKriteriEtiketi(tarih);
    return k;
}

QString fnk_OdemeDurumMetni(const QVariant& odemeKodu)
{
    // QVariant::toInt gives 0 for a null or non-numeric value, which is how a missing state comes
    // to read as unpaid.
    switch (odemeKodu.toInt()) {
    case hareket::odeme::Yok:
        return u"ÖDENMEDİ"_s;
    case hareket::odeme::Kasa:
        return u"KASA"_s;
    case hareket::odeme::Banka:
        return u"BANKA"_s;
    case hareket::odeme::KrediKarti:
        return u"POS"_s;
    case hareket::odeme::Virman:
        return u"CİRO"_s;
    }
    // A code outside the list, say 7, gives an empty text and so does not pass for unpaid.
    return QString();
}

TOdemeDurumRengi fnk_OdemeDurumRengi(const QVariant& odemeKodu)
{
    // Covers the same codes as fnk_OdemeDurumMetni; a new state has to be added to both switches,
    // or its text and colour disagree.
    switch (odemeKodu.toInt()) {
    case hareket::odeme::Yok:
        return TOdemeDurumRengi::Kirmizi;
    case hareket::odeme::Kasa:
    case hareket::odeme::Banka:
    case hareket::odeme::KrediKarti:
        return TOdemeDurumRengi::Yesil;
    case hareket::odeme::Virman:
        return TOdemeDurumRengi::Sari;
    }
    return TOdemeDurumRengi::Yok;
}
