// Invoice numbers across the paths that make an invoice: entry, copy, an order, a despatch note
// of either side and a retail sale turned into an invoice all number from the series of their
// side, so no two live invoices of a series share a number.
#include "PerakendeTestSupport.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKopyalaKurallari.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "belge/siparis/SiparisFaturalandirKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"

namespace {

// The helpers of the three document fixtures over one company file.
class FaturaNumaralari : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_ayarlar = Ayarlar();
        m_kancalar = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar() = {}; // sales leave negative stock without the modal warning
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
        stok = kart(u"EKMEK"_s,
            { { u"BARKOD"_s, u"869001"_s }, { u"PERK_SATISFIYAT"_s, 12 }, { u"KDVDAHILPERKSATISFIYAT"_s, true } });
    }
    void TearDown() override
    {
        TfonkKontrol::kancalar() = m_kancalar;
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }

    // Invoice entry: the form numbers a new header when it opens, "KAYDET" stores it.
    int girilen(int islemKodu)
    {
        db::Dataset b;
        fnk_FaturaBaslikAc(b, 0);
        b.append();
        fnk_FaturaBaslikVarsayilanlari(b, islemKodu, false, cari, 1, u"MERKEZ DEPO"_s);
        b.fieldByName(u"UNVAN"_s)->setValue(u"ALICI LTD"_s);
        b.fieldByName(u"VERGINO"_s)->setValue(u"1234567890"_s);
        fnk_FaturaNoVer(b);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_TRUE(fnk_FaturaKaydet(b, 1, u"MERKEZ DEPO"_s).kaydedildi);
        const int id = b.fieldByName(u"FATURAID"_s)->asInteger();
        satir(stok, 3, islemKodu, 1, 10, { { u"FATURAID"_s, id }, { u"CARIID"_s, cari } });
        return id;
    }

    // The copy window: "Oto.Kod Ver", then "TAMAMLA".
    static int kopyasi(int kaynak)
    {
        TFaturaKopyasi k;
        EXPECT_TRUE(fnk_FaturaKopyasiYukle(k, kaynak));
        EXPECT_TRUE(fnk_FaturaNoVer(k.hedef));
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        return fnk_FaturaKopyalaTamamla(k);
    }

    int siparistenFatura()
    {
        const int sip = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s,
            { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 200 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"000001"_s },
                { u"TARIH"_s, QDate(2026, 3, 10) }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"DEPOID"_s, 1 } });
        satir(stok, 201, 0, 2, 10, { { u"SIPARISID"_s, sip }, { u"CARIID"_s, cari }, { u"MIKTAR2"_s, 2 },
                                      { u"BFIYAT2"_s, 10 }, { u"STOKBIRIM2_KATSAYI"_s, 1 }, { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s } });
        TSiparisFaturalandirma f;
        EXPECT_TRUE(fnk_SipFaturalandirmaYukle(f, sip));
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        return fnk_SiparisiFaturalandir(f);
    }

    int irsaliyedenFatura(int islemKodu)
    {
        const int irs = satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
            { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 300 }, { u"ISLEMKODU"_s, islemKodu },
                { u"EVRAKNO"_s, u"000001"_s }, { u"TARIH"_s, QDate(2026, 3, 10) }, { u"UNVAN"_s, u"ALICI LTD"_s },
                { u"PARABIRIMID"_s, u"TRY"_s }, { u"DEPOID"_s, 1 }, { u"FATURALANDI"_s, false },
                { u"BAGLI_FATURAID"_s, 0 } });
        satir(stok, 3, islemKodu, 1, 10, { { u"IRSALIYEID"_s, irs }, { u"FATURAID"_s, 0 }, { u"CARIID"_s, cari },
                                            { u"MIKTAR2"_s, 1 }, { u"BFIYAT2"_s, 10 }, { u"STOKBIRIM2_KATSAYI"_s, 1 }, { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s } });
        TIrsFaturalandirma s;
        EXPECT_TRUE(fnk_IrsFaturalandirmaYukle(s, irs));
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        return fnk_IrsaliyeyiFaturalandir(s);
    }

    // A sale at the counter with one scan, turned into an invoice of the account.
    int perakendedenFatura(int kasiyer)
    {
        db::Dataset b;
        EXPECT_TRUE(fnk_PerkYeniSatis(b, kasiyer));
        EXPECT_TRUE(fnk_PerkBaslikKaydet(b));
        EXPECT_GT(fnk_PerkBarkodEkle(b, u"869001"_s), 0);
        const int id = fnk_PerkSatisId(b);
        EXPECT_TRUE(fnk_PerkCariKartaAktar(b, cari));
        return id;
    }

    // The live invoices' numbers of a side, in number order.
    static QStringList numaralar(int islemKodu)
    {
        return queryRows(conn(),
            u"SELECT EVRAKNO FROM "_s + baslikTablosu()
                + u" WHERE HAREKETTURKODU=2 AND ISLEMKODU=? AND SILINDI=0 ORDER BY EVRAKNO"_s,
            { islemKodu });
    }

    int cari = 0, stok = 0;

private:
    TProgramAyarlari m_ayarlar;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(FaturaNumaralari, EveryPathNumbersFromTheSeriesOfItsSide)
{
    const int kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
    // Receipts number from their own counter: the first two are 000001 and 000002, as the first
    // sale invoices are.
    const int ilk = girilen(0);
    ASSERT_GT(ilk, 0);
    const int perakende = perakendedenFatura(kasiyer);
    ASSERT_GT(kopyasi(ilk), 0);
    ASSERT_GT(siparistenFatura(), 0);
    ASSERT_GT(irsaliyedenFatura(0), 0);
    const int ikinciPerakende = perakendedenFatura(kasiyer);
    ASSERT_GT(girilen(1), 0);
    ASSERT_GT(irsaliyedenFatura(1), 0);

    EXPECT_EQ(numaralar(0),
        (QStringList { u"000001"_s, u"000002"_s, u"000003"_s, u"000004"_s, u"000005"_s, u"000006"_s }));
    // Purchases have a series of their own.
    EXPECT_EQ(numaralar(1), (QStringList { u"000001"_s, u"000002"_s }));
    // The converted sales took the series' next numbers in their turn.
    EXPECT_EQ(baslikDegeri(perakende, u"EVRAKNO"_s).toString(), u"000002"_s);
    EXPECT_EQ(baslikDegeri(ikinciPerakende, u"EVRAKNO"_s).toString(), u"000006"_s);
}

} // namespace
