#include "platform/ui/takvim/TekrarSecimi.h"

using namespace Qt::Literals::StringLiterals;

namespace takvim {

namespace {
// The end of the rule and its removed occurrences, alike in the rule and the page; a count or a
// last day only where the end uses it.
template <typename Kaynak, typename Hedef> void sonuAktarTekrarSecimi(const Kaynak& k, Hedef& h)
{
    h.son = k.son;
    if (k.son == TekrarSonu::Adet)
        h.adet = k.adet;
    if (k.son == TekrarSonu::Tarih)
        h.sonTarih = k.sonTarih;
    h.haric = k.haric;
}
} // namespace

TekrarSecimi fnk_TekrarSecimi(const std::optional<TekrarKurali>& kural, const QDateTime& baslangic)
{
    const QDate gun = baslangic.date();
    TekrarSecimi s;
    // The parts a rule leaves open read as the start's.
    s.haftaGunleri = 1 << (gun.dayOfWeek() - 1);
    s.ayGunu = gun.day();
    // A fifth weekday is the month's last one: the choices stop at the fourth.
    const int sira = (gun.day() - 1) / 7 + 1;
    s.sira = sira == 5 ? -1 : sira;
    s.siraGunu = gun.dayOfWeek();
    s.ay = gun.month();
    s.sonTarih = gun;
    if (!kural)
        return s;
    const TekrarKurali& k = *kural;
    s.tekrarla = true;
    s.siklik = k.siklik;
    s.aralik = k.aralik;
    if (k.haftaGunleri)
        s.haftaGunleri = k.haftaGunleri;
    if (k.sira != 0) {
        s.ayinGunu = false;
        s.sira = k.sira;
        s.siraGunu = k.siraGunu;
    } else if (k.ayGunu) {
        s.ayGunu = k.ayGunu;
    }
    if (k.ay)
        s.ay = k.ay;
    sonuAktarTekrarSecimi(k, s);
    return s;
}

TekrarKurali fnk_TekrarKurali(const TekrarSecimi& s)
{
    TekrarKurali k;
    k.siklik = s.siklik;
    k.aralik = s.aralik;
    if (s.siklik == Siklik::Haftalik)
        k.haftaGunleri = s.haftaGunleri;
    if (s.siklik == Siklik::Aylik || s.siklik == Siklik::Yillik) {
        if (s.ayinGunu) {
            k.ayGunu = s.ayGunu;
        } else {
            k.sira = s.sira;
            k.siraGunu = s.siraGunu;
        }
    }
    if (s.siklik == Siklik::Yillik)
        k.ay = s.ay;
    sonuAktarTekrarSecimi(s, k);
    return k;
}

QString fnk_TekrarSecimiHatasi(const TekrarSecimi& s, const QDateTime& baslangic)
{
    if (!s.tekrarla)
        return {};
    if (s.aralik < 1)
        return u"Tekrar aralığı en az 1 olmalı."_s;
    if (s.siklik == Siklik::Haftalik && (s.haftaGunleri & 0x7f) == 0)
        return u"Haftalık tekrar için en az bir gün seçin."_s;
    if (s.son == TekrarSonu::Adet && s.adet < 1)
        return u"Tekrar sayısı en az 1 olmalı."_s;
    // A last day before the start leaves a pattern with no occurrence: the event would vanish.
    if (s.son == TekrarSonu::Tarih && (!s.sonTarih.isValid() || s.sonTarih < baslangic.date()))
        return u"Tekrarın bitiş tarihi başlangıçtan önce olamaz."_s;
    return {};
}

} // namespace takvim
