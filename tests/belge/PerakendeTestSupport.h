#pragma once
// A company file with cashiers and retail sales: a cashier is a live personnel card (ChKart kind 1)
// in cashier mode with a login name and password; a sale is a FaturaBASLIK header of kind 6 on the
// cashier's card, its lines journal rows of kind 7 tied by FATURAID (stored amounts worked out by
// the posting core), its payments kind 0 rows tied by BAGLI_ODENENFATURAID. "TRY" is the company
// currency while a test runs.
#include "belge/BelgeEkranlari.h"
#include "belge/perakende/PerakendeGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/ProgramState.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokDbTest.h"

#include <QDate>

class PerakendeTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }

    static QString baslikTablosu() { return AktifTabloOnEki + u"FATURABASLIK"_s; }

    // A cashier card; ek adds or overrides columns (SILINDI, KASIYER_MODUACIK ...).
    static int kasiyerEkle(const QString& unvan, const QString& kullanici = u"wjqz"_s,
        const QString& sifre = u"wjqz"_s, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 1 }, { u"KASIYER_MODUACIK"_s, true },
            { u"KASIYER_USERNAME"_s, kullanici }, { u"KASIYER_PASSWORD"_s, sifre }, { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }

    // A live box of the kind (1 cash, 2 bank, 3 card terminal).
    static int kasaEkle(const QString& ad, int tur = 1)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ESKIKASABANKA"_s, false },
                { u"SILINDI"_s, false } });
    }

    // A stored sale of the cashier; ek adds or overrides columns.
    static int satisEkle(int kasiyerId, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 6 }, { u"CARIID"_s, kasiyerId }, { u"UNVAN"_s, u"KASİYER"_s },
            { u"REF_NO"_s, u"PERK-REF"_s }, { u"EVRAKNO"_s, u"000001"_s }, { u"TARIH"_s, QDate(2026, 3, 10) },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"PARABIRIM_DOVIZKURU"_s, 1 }, { u"DEPOID"_s, 1 },
            { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(baslikTablosu(), k);
    }

    // A line of the sale (kind 7, out) at `fiyat` VAT included; ek adds or overrides columns.
    static int satisKalemi(int satisId, int stokId, double miktar, double fiyat, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"FATURAID"_s, satisId }, { u"MIKTAR2"_s, miktar }, { u"BFIYAT2"_s, fiyat },
            { u"STOKBIRIM2_KATSAYI"_s, 1 }, { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s }, { u"KDVDAHIL"_s, true },
            { u"KDVORAN"_s, 20 } };
        k.insert(ek);
        return satir(stokId, 7, 0, miktar, fiyat, k);
    }

    // A live payment of the sale through a box (odemeKodu 1 cash, 2 bank, 3 card terminal).
    static int satisOdemesi(int satisId, double tutar, int odemeKodu = 1, int kasaId = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"BAGLI_ODENENFATURAID"_s, satisId }, { u"HAREKETTURKODU"_s, 0 }, { u"ISLEMKODU"_s, 1 },
            { u"ODEMEKODU"_s, odemeKodu }, { u"KASABANKAID"_s, kasaId }, { u"ALACAK"_s, tutar }, { u"BORC"_s, 0.0 },
            { u"TUTAR"_s, tutar }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"TARIH"_s, QDate(2026, 3, 10) },
            { u"ODEMEMODULID"_s, 6 } };
        k.insert(ek);
        return hareketEkle(k);
    }

    // A column of a sale header.
    static QVariant baslikDegeri(int satisId, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + baslikTablosu() + u" WHERE FATURAID=?"_s, { satisId });
        return st->next() ? st->value(0) : QVariant();
    }
};

// The same company with the document windows' entries registered as at start-up; the entries and
// the posting core's hooks are put back after each test.
class PerakendeEkranTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        m_girisler = PerakendeGirisleri();
        fnk_BelgeEkranlariniKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        PerakendeGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        conn().setExecuteHook({});
        PerakendeTest::TearDown();
    }

    // A live stock card sold by the piece ("ADET") at the retail price `fiyat`, VAT 1 % included.
    static int perakendeKarti(const QString& ad, const QString& barkod, double fiyat, const QString& birim = u"ADET"_s)
    {
        return kart(ad,
            { { u"STOKBIRIM"_s, birim }, { u"STOKBIRIMKODU"_s, birim == u"ADET"_s ? u"C62"_s : birim.left(2) },
                { u"PERK_SATISFIYAT"_s, fiyat }, { u"KDVDAHILPERKSATISFIYAT"_s, true }, { u"KDVORAN"_s, 1 },
                { u"BARKOD"_s, barkod } });
    }

private:
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
    TPerakendeGirisleri m_girisler;
};
