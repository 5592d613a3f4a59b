// The agenda screens' rules: see AjandaEkranKurallari.h.
#include "servis/AjandaEkranKurallari.h"

#include "core/AjandaSatiri.h"

using namespace Qt::Literals::StringLiterals;
using takvim::Gorunum;

// Both rows are built once and live as long as the program, so callers may keep the reference.
const TAjandaEkrani& fnk_AjandaEkrani(TAjandaTuru tur)
{
    static const TAjandaEkrani ajanda { ajanda::kAjanda, u"Ajanda"_s, u"Ajanda"_s, u"FrmAjandaMain"_s, 5101 };
    static const TAjandaEkrani randevu { ajanda::kRandevu, u"Randevu"_s, u"Kordavin Randevu"_s, u"frmRandevuMain"_s, 5102 };
    return tur == TAjandaTuru::Randevu ? randevu : ajanda;
}

// Counts of 0 and 3 both give the message. The two commands differ only in the separator between
// its sentences: a space and a carriage return for Duzelt, a space for Sil.
std::optional<QString> fnk_TekOlayDenetimi(int seciliSayisi, TTekOlayIslemi islem)
{
    if (seciliSayisi == 1)
        return std::nullopt;
    const QString ayirac = islem == TTekOlayIslemi::Duzelt ? u" \r"_s : u" "_s;
    return u"Ajanda notu seçilmemiş veya birden fazla seçilmiş."_s + ayirac + u"Lütfen Bir Olay seçin."_s;
}

std::optional<Gorunum> fnk_AjandaGorunumu(int sekilId)
{
    // The range is checked before the cast, which relies on the enum's values running from 0 to
    // ZamanCizelgesi in the order of the screen numbers: 5 passes, while -1 and 6 give nothing.
    if (sekilId < 0 || sekilId > int(Gorunum::ZamanCizelgesi))
        return std::nullopt;
    return Gorunum(sekilId);
}

const QList<TGorunumSecenegi>& fnk_GosterimSekilleri()
{
    // The menu has no item for the work week, unlike the buttons in fnk_GorunumDugmeleri.
    static const QList<TGorunumSecenegi> l {
        { u"nbiGunluk"_s, Gorunum::Gun },
        { u"nbiHafta"_s, Gorunum::Hafta },
        { u"nbiAy"_s, Gorunum::Ay },
        { u"nbiYillik"_s, Gorunum::Yil },
        { u"nbiGanttListe"_s, Gorunum::ZamanCizelgesi },
    };
    return l;
}

const QList<TGorunumSecenegi>& fnk_GorunumDugmeleri()
{
    static const QList<TGorunumSecenegi> l {
        { u"btnGunluk"_s, Gorunum::Gun },
        { u"btnIsHaftasi"_s, Gorunum::IsHaftasi },
        { u"btnHaftalik"_s, Gorunum::Hafta },
        { u"btnAylik"_s, Gorunum::Ay },
        { u"btnYillik"_s, Gorunum::Yil },
        { u"btnZamanCizelgesi"_s, Gorunum::ZamanCizelgesi },
    };
    return l;
}

QString fnk_KaydedilemediMesaji(const QString& hata)
{
    // The cause follows on its own line.
    return u"Değişiklik kaydedilemedi.\r\n"_s + hata;
}
