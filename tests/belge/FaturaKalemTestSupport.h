#pragma once
// A company file with a stored invoice header (kind 2, a sale unless said otherwise), its line
// dataset as the form opens it, and the settings the line rules read put back after each test.
#include "stok/StokDbTest.h"

#include "belge/fatura/FaturaKalemKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "support/YazmaHatasiSupport.h"

#include <functional>
#include <vector>

class FaturaKalemTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_ayarlar = Ayarlar();
    }
    void TearDown() override
    {
        kalemler.close();
        baslik.close();
        Ayarlar() = m_ayarlar;
        conn().setExecuteHook({});
        StokDbTest::TearDown();
    }

    static QString baslikTablosu() { return AktifTabloOnEki + u"FaturaBASLIK"_s; }
    static QString vergiTablosu() { return AktifTabloOnEki + u"STKHAR_EKVERGI"_s; }

    // Stores a header and opens it and its (empty) line dataset.
    int faturaAc(int islemKodu = 0)
    {
        const int cariId = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
        faturaId = satirEkle(baslikTablosu(),
            { { u"REF_NO"_s, u"REF-1"_s }, { u"CARIID"_s, cariId }, { u"UNVAN"_s, u"Ege Gıda"_s },
                { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, islemKodu }, { u"EVRAKNO"_s, u"F-0001"_s },
                { u"TARIH"_s, QDate(2026, 3, 20) }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"DEPOID"_s, 1 },
                { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
        baslik.close();
        baslik.setConnection(&conn());
        baslik.setSql(u"SELECT * FROM "_s + baslikTablosu() + u" WHERE FATURAID=?"_s);
        baslik.setParams({ faturaId });
        baslik.open();
        yenile();
        return faturaId;
    }

    void yenile() { fnk_FaturaKalemleriAc(kalemler, faturaId); }

    // A new line with the defaults and an item, as the grid types it.
    void yeniKalem(int stokId, double miktar, double fiyat)
    {
        kalemler.append();
        fnk_FaturaKalemVarsayilanlari(kalemler, baslik);
        ASSERT_TRUE(fnk_FaturaKalemStokDoldur(kalemler, stokId, {}));
        alan(u"MIKTAR2"_s, miktar);
        alan(u"BFIYAT2"_s, fiyat);
        fnk_FaturaKalemTemeleCevir(kalemler);
    }

    void alan(const QString& ad, const QVariant& v) { kalemler.fieldByName(ad)->setValue(v); }

    // The invoice's live lines: "STOKID|MIKTAR" in id order.
    QStringList canliKalemler()
    {
        return queryRows(conn(),
            u"SELECT STOKID, MIKTAR FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { faturaId });
    }

    static bool butunluk() { return yazmahatasi::butunlukTamam(conn()); }
    static void yazmaHatalariyla(const std::vector<yazmahatasi::TBozulanIslem>& islemler,
        const std::function<QStringList()>& resim, const std::function<void(const char* ad, int n)>& sonra = {})
    {
        yazmahatasi::yazmaHatalariyla(conn(), islemler, resim, sonra);
    }

    int faturaId = 0;
    db::Dataset baslik;
    db::Dataset kalemler;

private:
    TProgramAyarlari m_ayarlar;
};
