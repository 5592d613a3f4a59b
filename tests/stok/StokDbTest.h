#pragma once
// A company file opened as the program's shared connection (see CariDbTest) with stock cards and
// journal rows whose stored columns the posting core has worked out.
#include "cari/CariTestSupport.h"

#include "core/posting/FonkKontrol.h"
#include "stok/StokLimitU.h"

class StokDbTest : public CariDbTest {
protected:
    void TearDown() override
    {
        // A card a save queued must not start the limit warning in a later test.
        if (frmStokLimitOlusturuldu())
            frmStokLimit().onbellek.tmrUpdateStart.stop();
        CariDbTest::TearDown();
    }

    static int kart(const QString& ad, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"STOKADI"_s] = ad;
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, k);
    }

    // A journal row of a card with its stored columns worked out by the posting core; islem 1
    // is in, 0 out.
    static int satir(int stokId, int tur, int islem, double miktar, double fiyat = 1, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"STOKID"_s] = stokId;
        k[u"HAREKETTURKODU"_s] = tur;
        k[u"ISLEMKODU"_s] = islem;
        k[u"MIKTAR"_s] = miktar;
        k[u"BFIYAT"_s] = fiyat;
        if (!k.contains(u"PARABIRIMID"_s))
            k[u"PARABIRIMID"_s] = u"TRY"_s;
        if (!k.contains(u"TARIH"_s))
            k[u"TARIH"_s] = QDate(2026, 3, 15);
        const bool silindi = k.take(u"SILINDI"_s).toBool();
        const int id = hareketEkle(k);
        EXPECT_EQ(fonkKontrol().fnk_StokHarGuncelle(id), 0);
        // Deleted after its columns were filled: a deleted row keeps its figures and must not count.
        if (silindi)
            conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { id });
        return id;
    }
};
