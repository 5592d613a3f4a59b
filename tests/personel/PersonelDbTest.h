#pragma once
// A company file opened as the program's shared connection (see CariDbTest) with personnel cards
// (account cards of kind 1) and their salary rows (kind 50: an accrual is ISLEMKODU 1 in ALACAK,
// a payment ISLEMKODU 0 in BORC through a cash box, bank account or card terminal).
#include "cari/CariTestSupport.h"

#include <QDate>

class PersonelDbTest : public CariDbTest {
protected:
    // A live, working person; ek adds or overrides columns (PRS_MAAS, PRS_ISIBIRAKTI ...).
    static int persKart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 1 }, { u"PRS_MAASGUNU"_s, 1 },
            { u"PRS_ISEBASLAMATARIHI"_s, QDate(2025, 1, 1) } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    // A salary accrual of the person (owed to them).
    static int maasTahakkuk(int cariId, double tutar, const QDate& tarih = QDate(2026, 3, 1), const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 50 }, { u"ISLEMKODU"_s, 1 },
            { u"ODEMEKODU"_s, 0 }, { u"ALACAK"_s, tutar }, { u"BORC"_s, 0.0 }, { u"TUTAR"_s, tutar },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, tarih } };
        k.insert(ek);
        return hareketEkle(k);
    }

    // A salary payment to the person through a box (odemeKodu 1 cash, 2 bank, 3 card terminal).
    static int maasOdeme(int cariId, double tutar, const QDate& tarih = QDate(2026, 3, 20), int odemeKodu = 1,
        const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 50 }, { u"ISLEMKODU"_s, 0 },
            { u"ODEMEKODU"_s, odemeKodu }, { u"BORC"_s, tutar }, { u"ALACAK"_s, 0.0 }, { u"TUTAR"_s, tutar },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, tarih } };
        k.insert(ek);
        return hareketEkle(k);
    }

    // A column of a card.
    static QVariant kartDegeri(int cariId, const QString& kolon)
    {
        auto st = conn().query(
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
        return st->next() ? st->value(0) : QVariant();
    }
};
