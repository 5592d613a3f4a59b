#include "platform/ui/takvim/TakvimDepo.h"

#include "platform/ui/takvim/Tekrar.h"

#include <tuple>

using namespace Qt::Literals::StringLiterals;

// Invariants kept here: a pattern's real range covers all its occurrences and its changed ones; a
// changed occurrence's index is only valid for the rule and start it was made under, so a pattern
// whose rule or start changes loses its changed occurrences in the same change.

namespace takvim {

namespace {

void kapsaTakvimDepo(QDateTime& bas, QDateTime& bit, const Olay& o)
{
    if (!bas.isValid() || o.baslangic < bas)
        bas = o.baslangic;
    if (!bit.isValid() || o.bitis > bit)
        bit = o.bitis;
}

// The rule without its removed occurrences: removing one does not move the others' indices.
bool ayniKuralTakvimDepo(const QString& a, const QString& b)
{
    auto ka = fnk_TekrarOku(a);
    auto kb = fnk_TekrarOku(b);
    if (!ka || !kb)
        return a == b;
    ka->haric.clear();
    kb->haric.clear();
    return *ka == *kb;
}

bool araligiDenetleTakvimDepo(const Olay& o, QString& hata)
{
    if (!o.baslangic.isValid() || !o.bitis.isValid()) {
        hata = u"Başlangıç ve bitiş girilmeli."_s;
        return false;
    }
    if (o.bitis < o.baslangic) {
        hata = u"Bitiş başlangıçtan önce olamaz."_s;
        return false;
    }
    return true;
}

} // namespace

bool SatirDeposu::olaylar(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString& hata)
{
    std::vector<Olay> satirlar;
    if (!satirlariOku(bas, bit, satirlar, hata))
        return false;
    out = fnk_OlaylariAc(satirlar, bas, bit);
    return true;
}

bool SatirDeposu::kaydet(Olay& olay, QString& hata)
{
    if (!araligiDenetleTakvimDepo(olay, hata))
        return false;
    return olay.tekrarlanan() ? tekrariKaydet(olay, hata) : satiriKaydet(olay, hata);
}

bool SatirDeposu::satiriKaydet(Olay& olay, QString& hata)
{
    Olay yeni = olay;
    yeni.parentId = 0;
    yeni.tekrarIndeksi = 0;
    if (yeni.tur != OlayTuru::Desen)
        yeni.tekrarBilgisi.clear();

    Degisiklik d;
    std::vector<Olay> degisenler;
    Olay eski;
    if (yeni.id != 0 && !satirOku(yeni.id, eski, hata))
        return false;
    // A pattern without a single occurrence would vanish from every view. A stored rule the
    // program does not expand (shown once, at the pattern's own time) is kept as it is.
    if (yeni.tur == OlayTuru::Desen && !fnk_TekrarBaslangici(yeni, 0)
        && !(yeni.id != 0 && eski.tur == OlayTuru::Desen && eski.tekrarBilgisi == yeni.tekrarBilgisi)) {
        if (fnk_TekrarOku(yeni.tekrarBilgisi, &hata))
            hata = u"Tekrar kuralına uyan bir gün yok."_s;
        return false;
    }
    if (yeni.id != 0 && eski.tur == OlayTuru::Desen) {
        if (!degisenTekrarlariOku(yeni.id, degisenler, hata))
            return false;
        const bool gecersiz = yeni.tur != OlayTuru::Desen || yeni.baslangic != eski.baslangic
            || !ayniKuralTakvimDepo(eski.tekrarBilgisi, yeni.tekrarBilgisi);
        if (gecersiz) {
            for (const Olay& o : degisenler)
                d.silinecek.push_back(o.id);
            degisenler.clear();
        }
    }

    if (yeni.tur == OlayTuru::Desen) {
        std::tie(yeni.gercekBaslangic, yeni.gercekBitis) = fnk_DesenAraligi(yeni);
        for (const Olay& o : degisenler)
            kapsaTakvimDepo(yeni.gercekBaslangic, yeni.gercekBitis, o);
    } else {
        yeni.gercekBaslangic = yeni.baslangic;
        yeni.gercekBitis = yeni.bitis;
    }
    d.yazilacak.push_back(yeni);
    if (!uygula(d, hata))
        return false;
    olay = d.yazilacak.front();
    return true;
}

bool SatirDeposu::tekrariKaydet(Olay& olay, QString& hata)
{
    Olay desen;
    if (!satirOku(olay.parentId, desen, hata))
        return false;
    Olay yeni = olay;
    if (yeni.tur == OlayTuru::Tekrar)
        yeni.id = 0;
    yeni.tur = OlayTuru::DegisenTekrar;
    yeni.tekrarBilgisi.clear();
    yeni.gercekBaslangic = yeni.baslangic;
    yeni.gercekBitis = yeni.bitis;

    Degisiklik d;
    d.yazilacak.push_back(yeni);
    if (!(desen.gercekBaslangic.isValid() && desen.gercekBitis.isValid() && desen.gercekBaslangic <= yeni.baslangic
            && yeni.bitis <= desen.gercekBitis)) {
        kapsaTakvimDepo(desen.gercekBaslangic, desen.gercekBitis, yeni);
        d.yazilacak.push_back(desen);
    }
    if (!uygula(d, hata))
        return false;
    olay = d.yazilacak.front();
    return true;
}

bool SatirDeposu::tasi(const Olay& gorunen, const QDateTime& bas, const QDateTime& bit, QString& hata)
{
    Olay o = gorunen;
    o.baslangic = bas;
    o.bitis = bit;
    // The reminder keeps its distance from the start.
    if (o.hatirlatmaAcik())
        o.hatirlatmaZamani = bas.addSecs(-qint64(o.hatirlatmaDakika) * 60);
    return kaydet(o, hata);
}

bool SatirDeposu::sil(const Olay& gorunen, bool seri, QString& hata)
{
    Degisiklik d;
    if (!gorunen.tekrarlanan()) {
        if (gorunen.id == 0)
            return true;
        d.silinecek.push_back(gorunen.id);
    } else if (seri) {
        d.silinecek.push_back(gorunen.parentId);
    } else {
        Olay desen;
        if (!satirOku(gorunen.parentId, desen, hata))
            return false;
        // A changed occurrence may have moved: its place in the rule is its index.
        const auto ilk = fnk_TekrarBaslangici(desen, gorunen.tekrarIndeksi);
        if (!ilk) {
            hata = u"Silinecek tekrar kuralda bulunamadı."_s;
            return false;
        }
        desen.tekrarBilgisi = fnk_TekrarHaricEkle(desen.tekrarBilgisi, *ilk);
        d.yazilacak.push_back(desen);
        if (gorunen.tur == OlayTuru::DegisenTekrar && gorunen.id != 0)
            d.silinecek.push_back(gorunen.id);
    }
    return uygula(d, hata);
}

} // namespace takvim
