#pragma once
// A company file opened as the program's shared connection with invoice headers, their lines
// (stored columns worked out by the posting core), payments and posting rows, and writes that
// can be made to fail.
#include "cari/CariTestSupport.h"

#include "core/Tutar.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"

class FaturaDbTest : public CariDbTest {
protected:
    void TearDown() override
    {
        conn().setExecuteHook({});
        CariDbTest::TearDown();
    }

    static QString basliklar() { return AktifTabloOnEki + u"FaturaBASLIK"_s; }

    // A saved sale "F-1" of account 1 in TRY, dated 10.03.2026; `ek` on top.
    static int fatura(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"REF_NO"_s, u"R-1"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
            { u"EVRAKNO"_s, u"F-1"_s }, { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(0, 0)) },
            { u"SAAT"_s, QDateTime(QDate(2026, 3, 10), QTime(9, 30)) }, { u"CARIID"_s, 1 },
            { u"UNVAN"_s, u"ÇAĞLAR GIDA"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"DEPOID"_s, 1 },
            { u"DEPOADI"_s, u"MERKEZ DEPO"_s } };
        k.insert(ek);
        return satirEkle(basliklar(), k);
    }

    // A line of the invoice (a price excluding VAT unless `ek` says KDVDAHIL), its stored
    // columns worked out by the posting core.
    static int kalem(int faturaId, double miktar, double fiyat, double kdv, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, faturaId }, { u"ISLEMKODU"_s, 0 },
            { u"STOKID"_s, 1 }, { u"MIKTAR"_s, miktar }, { u"BFIYAT"_s, fiyat }, { u"KDVORAN"_s, kdv },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"CARIID"_s, 1 } };
        k.insert(ek);
        const int id = hareketEkle(k);
        EXPECT_EQ(fonkKontrol().fnk_StokHarGuncelle(id), 0);
        return id;
    }

    // A cash collection against the invoice.
    static int odeme(int faturaId, double tutar, const QString& paraBirimi = u"TRY"_s)
    {
        return hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"BAGLI_ODENENFATURAID"_s, faturaId },
            { u"ODEMEMODULID"_s, 2 }, { u"ISLEMKODU"_s, 1 }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, 1 },
            { u"CARIID"_s, 1 }, { u"TUTAR"_s, tutar }, { u"ALACAK"_s, tutar }, { u"PARABIRIMID"_s, paraBirimi } });
    }

    static QVariant baslikDegeri(int faturaId, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + basliklar() + u" WHERE FATURAID=?"_s, { faturaId });
        return st->next() ? st->value(0) : QVariant();
    }

    // The live posting rows of an invoice: "TUTAR|BORC|ALACAK|ISLEMKODU|EVRAKNO|ACIKLAMA".
    static QStringList kayitSatirlari(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT TUTAR, BORC, ALACAK, ISLEMKODU, EVRAKNO, ACIKLAMA FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
            { faturaId });
    }

    // Both tables, every row and column.
    static QStringList resim() { return tabloResmi(basliklar()) + tabloResmi(tablo()); }
};
