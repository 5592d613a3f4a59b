#pragma once
// A company database opened as the program's connection (the account tests' fixture) with
// helpers to write stock cards and their journal rows.
#include "cari/CariTestSupport.h"

class StokSayfaTest : public CariDbTest {
protected:
    static QString stokTablosu() { return AktifTabloOnEki + u"StokKart"_s; }

    // A live stock card (kind 0 unless given); its id.
    static int stokKart(const QString& ad, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"STOKADI"_s] = ad;
        return satirEkle(stokTablosu(), k);
    }

    static QVariant stokDegeri(int stokId, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + stokTablosu() + u" WHERE STOKID=?"_s, { stokId });
        return st->next() ? st->value(0) : QVariant();
    }
};
