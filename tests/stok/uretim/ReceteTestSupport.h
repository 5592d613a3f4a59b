#pragma once
// A company file with product recipes (UrunRecete: a header row with ANARECETEID 0 and its
// component rows pointing at it) and warehouses, for the recipe, production and planning tests.
#include "stok/StokDbTest.h"

#include <QDate>

class ReceteTest : public StokDbTest {
protected:
    static QString receteTablosu() { return AktifTabloOnEki + u"UrunRecete"_s; }

    // A live recipe of product `stokId` yielding `partiMiktari` per batch (the product produced).
    static int receteEkle(
        int stokId, double partiMiktari, const QString& ad = u"EKMEK REÇETESİ"_s, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"ANARECETEID"_s, 0 }, { u"RECETEKODUTXT"_s, u"R-001"_s }, { u"RECETEADI"_s, ad },
            { u"TARIH"_s, QDate(2026, 3, 1) }, { u"ISLEMKODU"_s, 1 }, { u"STOKID"_s, stokId },
            { u"MIKTAR"_s, partiMiktari }, { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(receteTablosu(), k);
    }

    // A component of the recipe: `miktar` per batch, consumed (islemKodu 0) or produced (1).
    static int receteKalemi(
        int receteId, int stokId, double miktar, double fiyat = 0, int islemKodu = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"ANARECETEID"_s, receteId }, { u"TARIH"_s, QDate(2026, 3, 1) },
            { u"ISLEMKODU"_s, islemKodu }, { u"STOKID"_s, stokId }, { u"MIKTAR"_s, miktar }, { u"BFIYAT"_s, fiyat },
            { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(receteTablosu(), k);
    }

    // A live warehouse; its id.
    static int depoEkle(const QString& ad)
    {
        return satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, ad }, { u"SILINDI"_s, false } });
    }

    // A stock card as the stock picker hands its current row over (upper-case names).
    static QVariantMap kartSecimi(int stokId)
    {
        QVariantMap out;
        auto st = conn().query(u"SELECT STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU, STOKKODUTXT, BARKOD, "
                               "KDVDAHILALISFIYAT, KDVORAN, ALISFIYAT1 FROM "_s
                + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s,
            { stokId });
        if (st->next())
            for (int i = 0; i < 9; ++i)
                out.insert(st->columnName(i).toUpper(), st->value(i));
        return out;
    }
};
