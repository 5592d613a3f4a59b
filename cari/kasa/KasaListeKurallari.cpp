// The cash account list's kinds, print menus and commands: see KasaListeKurallari.h.
#include "cari/kasa/KasaListeKurallari.h"

#include "cari/kasa/KasaEkleDuzeltU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ListeTemeli.h"

using namespace Qt::Literals::StringLiterals;

// Decides what each kind shows and which screen each command opens, without touching the list's
// widgets. A command gets the current row and answers with the account to return to. Edit and
// delete answer 0 on an empty list, which the window takes as no reload; the other commands pass
// even a 0 on.
const TKasaListeTuru* fnk_KasaListeTuru(const QString& formAdi)
{
    static const TKasaListeTuru turler[] = {
        { u"Kasa"_s, kbtKasa, u"kasa-liste1.ini"_s, u"Kasa Listesi"_s, u"KasaListe"_s },
        { u"Banka"_s, kbtBanka, u"banka-liste1.ini"_s, u"Banka Listesi"_s, u"BankaKasaListe"_s },
        { u"Pos"_s, kbtPos, u"banka-pos-liste1.ini"_s, u"Pos Listesi"_s, u"PosKasaListe"_s },
    };
    for (const TKasaListeTuru& t : turler)
        if (t.formAdi == formAdi)
            return &t;
    return nullptr;
}

QList<TKasaListeYazdirOgesi> fnk_KasaListeYazdirMenusu(int menuTuru)
{
    // Any value other than kbtBanka, 0 included, gets the cash menu.
    if (menuTuru == kbtBanka)
        return { { u"1. Banka Listesi Yazdır"_s, u"kasabanka\\bankalist-liste1.fr3"_s },
            { u"2. Banka Listesi Yazdır"_s, u"kasabanka\\bankalist-liste2.fr3"_s } };
    return { { u"1. Kasa Listesi"_s, u"kasabanka\\kasalist-liste1.fr3"_s },
        { u"2. Kasa Listesi"_s, u"kasabanka\\kasalist-liste2.fr3"_s } };
}

int fnk_KasaListeMenuTuru(int tur, int sonMenu)
{
    // Card terminals have no list report of their own: they print with the menu set last.
    if (tur == kbtPos)
        return sonMenu == kbtBanka ? kbtBanka : kbtKasa;
    return tur;
}

QString fnk_KasaListeBosMesaji()
{
    return u"İşlem yapılacak Kasa/Banka Bulunamadı."_s;
}

QString fnk_KasaListePosTransferMesaji()
{
    return u"POS hesabından para transferi yapılamaz."_s;
}

int fnk_KasaListeEkle(const TKasaListeSatiri& s)
{
    const int yeni = frmKasaEkleDuzelt().fnk_FormShow(0, s.tur, faitYeniEkle);
    // With row 12 current and nothing saved, 12 comes back and the list stays where it was.
    return yeni > 0 ? yeni : s.id;
}

int fnk_KasaListeDuzelt(const TKasaListeSatiri& s)
{
    if (s.id == 0) {
        Dialogs::message(fnk_KasaListeBosMesaji());
        return 0;
    }
    frmKasaEkleDuzelt().fnk_FormShow(s.id, s.tur, faitDuzelt);
    return s.id;
}

int fnk_KasaListeSil(const TKasaListeSatiri& s)
{
    if (s.id == 0) {
        Dialogs::message(fnk_KasaListeBosMesaji());
        return 0;
    }
    frmKasaEkleDuzelt().fnk_KasaBankaSil(s.id);
    return s.id;
}

int fnk_KasaListeTahsilatOdeme(const TKasaListeSatiri& s)
{
    // An empty list is let through: account 0 leaves the choice to the form. The two zeros are the
    // movement and the card, as neither exists yet.
    KasaOdemeGirisleri().fnk_KBOdeme(s.id, 0, 0, s.tur, faitYeniEkle);
    return s.id;
}

int fnk_KasaListeDefter(const TKasaListeSatiri& s)
{
    ekran::ac(EkranKaydi().frmKasaDefteri, s.id, s.tur, faitDefault);
    return s.id;
}

int fnk_KasaListeTransfer(const TKasaListeSatiri& s, int hedefTur)
{
    // The transfer knows cash boxes and bank accounts only.
    if (s.tur == kbtPos) {
        Dialogs::message(fnk_KasaListePosTransferMesaji());
        // Returns the row's id and not 0, so the window still reloads after the refusal.
        return s.id;
    }
    // Source kind comes first, then target: bank account 12 to a cash box passes 2, 1, 12, 0.
    ekran::ac(EkranKaydi().frmKasaParaTransfer, s.tur, hedefTur, s.id, 0);
    return s.id;
}
