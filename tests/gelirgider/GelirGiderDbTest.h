#pragma once
// A company file opened as the program's shared connection (see CariDbTest) with income and
// expense cards (stock-card rows of kind 5), their entries and the payments of those entries.
#include "cari/CariTestSupport.h"

#include <QDate>

class GelirGiderDbTest : public CariDbTest {
protected:
    // A card of the side (0 income, 1 expense); ek adds or overrides columns.
    static int ggKart(const QString& ad, int islemKodu, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"STOKADI"_s, ad }, { u"STOKTURKODU"_s, 5 }, { u"DEFAULT_ISLEMKODU"_s, islemKodu },
            { u"STOKBIRIM"_s, u"ADET"_s }, { u"PARABIRIMID"_s, u"TRY"_s } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, k);
    }

    // An entry of the card as the entry form stores it: income in BORC, expense in ALACAK.
    static int ggGiris(int kartId, int islemKodu, double tutar, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 8 }, { u"ISLEMKODU"_s, islemKodu }, { u"ODEMEKODU"_s, 0 },
            { u"STOKID"_s, kartId }, { u"MIKTAR"_s, 1 }, { u"BFIYAT"_s, tutar }, { u"TUTAR"_s, tutar },
            { u"BORC"_s, islemKodu == 0 ? tutar : 0.0 }, { u"ALACAK"_s, islemKodu == 1 ? tutar : 0.0 },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, QDate(2026, 3, 10) } };
        k.insert(ek);
        return hareketEkle(k);
    }

    // A payment (expense) or collection (income) of the entry through a box (odemeKodu 1 cash,
    // 2 bank): the opposite side of its entry.
    static int ggOdeme(int girisId, double tutar, const QVariantMap& ek = {})
    {
        const int islemKodu = deger(girisId, u"ISLEMKODU"_s).toInt() != 0 ? 0 : 1;
        QVariantMap k { { u"HAREKETTURKODU"_s, 8 }, { u"ISLEMKODU"_s, islemKodu }, { u"ODEMEKODU"_s, 1 },
            { u"ODEMEYAPILANHAREKETID"_s, girisId }, { u"STOKID"_s, deger(girisId, u"STOKID"_s) },
            { u"TUTAR"_s, tutar }, { u"BORC"_s, islemKodu == 0 ? tutar : 0.0 },
            { u"ALACAK"_s, islemKodu == 1 ? tutar : 0.0 }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"TARIH"_s, QDate(2026, 3, 20) } };
        k.insert(ek);
        return hareketEkle(k);
    }
};
