#pragma once
// A company for the stock import's tests: the company's currency EUR, a transfer account and a
// warehouse, with helpers to add cards and read back cards and opening rows.
#include "stok/StokExcelAktarim.h"
#include "stok/StokLimitU.h"
#include "tests/cari/CariTestSupport.h"

class StokExcelTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
        m_devirCari = satirEkle(AktifTabloOnEki + u"CHKART"_s,
            { { u"UNVAN"_s, u"DEVİR CARİ HESABI"_s }, { u"DEVIRCARIHESABI"_s, true } });
        m_depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    }
    void TearDown() override
    {
        conn().setExecuteHook({});
        // A card the import queued must not start the limit warning in a later test.
        if (frmStokLimitOlusturuldu())
            frmStokLimit().onbellek.tmrUpdateStart.stop();
        CariDbTest::TearDown();
    }

    // Every option as the window starts, plus the opening rows into the warehouse.
    TStokExcelAyar ayar() const
    {
        TStokExcelAyar a;
        a.devirTarihi = QDate(2024, 1, 1);
        a.devirCariId = m_devirCari;
        a.depoId = m_depo;
        a.depoAdi = u"MERKEZ DEPO"_s;
        return a;
    }

    static int kartEkle(const QString& ad, const QString& kod, const QString& barkod, QVariantMap ek = {})
    {
        ek.insert(u"STOKADI"_s, ad);
        ek.insert(u"STOKKODUTXT"_s, kod);
        ek.insert(u"BARKOD"_s, barkod);
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, ek);
    }
    static QStringList kartlar(const QString& kolonlar
        = u"STOKID, STOKKODUTXT, STOKADI, BARKOD, BARKODUZUNLUK, STOKBIRIM, KDVORAN, ALISFIYAT1, SATISFIYAT1, "
          "PARABIRIMID, GRUP_ID1, GRUPADI1, EXCELDENGELDI"_s)
    {
        return queryRows(conn(), u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki + u"StokKart ORDER BY STOKID"_s);
    }
    // Opening rows: card, quantity, unit price and what the recompute stored.
    static QStringList devirler()
    {
        return queryRows(conn(),
            u"SELECT STOKID, STOKADI, MIKTAR, BFIYAT, CALC_GIRENSTOKMIK, CALC_GIRENSTOKTUTAR_KDVSIZ FROM "_s + tablo()
                + u" WHERE HAREKETTURKODU=1 ORDER BY CARIHAREKETID"_s);
    }

    // Runs the import over the sheet (the caller scripts the answers); the memo lines come back.
    QStringList aktar(const sheet::Sheet& sayfa, const TStokExcelAyar& a)
    {
        QStringList memo;
        m_son = std::make_unique<TStokExcelAktarim>(&sayfa, a, [&](const QString& s) { memo << s; });
        m_son->calistir();
        return memo;
    }

    int m_devirCari = 0;
    int m_depo = 0;
    std::unique_ptr<TStokExcelAktarim> m_son;
};
