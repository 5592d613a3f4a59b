#pragma once
// A company database as the shared connection (see CariTestSupport.h) with helpers for stock
// cards, their journal and recipe rows; the program's settings are put back after each test.
#include "core/ProgramAyarlari.h"
#include "stok/StokLimitU.h"
#include "tests/cari/CariTestSupport.h"

class StokKartDbTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_ayarlar = Ayarlar();
    }
    void TearDown() override
    {
        Ayarlar() = m_ayarlar;
        // A card a save queued must not start the limit warning in a later test.
        if (frmStokLimitOlusturuldu())
            frmStokLimit().onbellek.tmrUpdateStart.stop();
        CariDbTest::TearDown();
    }

    static QString kartTablosu() { return AktifTabloOnEki + u"StokKart"_s; }
    static QString hareketTablosu() { return tablo(); }
    static QString receteTablosu() { return AktifTabloOnEki + u"UrunRecete"_s; }

    // A card with the given columns (the rest take the table's defaults); its id.
    static int kartEkle(const QVariantMap& kolonlar) { return satirEkle(kartTablosu(), kolonlar); }
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + kartTablosu() + u" WHERE STOKID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // Every journal and recipe row that is not the card's, whole.
    static QStringList digerSatirlar(int stokId)
    {
        return queryRows(conn(), u"SELECT * FROM "_s + hareketTablosu() + u" WHERE STOKID<>? ORDER BY 1"_s, { stokId })
            + queryRows(conn(), u"SELECT * FROM "_s + receteTablosu() + u" WHERE STOKID<>? ORDER BY 1"_s, { stokId });
    }

private:
    TProgramAyarlari m_ayarlar;
};
