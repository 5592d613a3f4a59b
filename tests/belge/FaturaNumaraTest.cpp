// Invoice numbers across the paths that make an invoice: entry, copy, an order, a despatch note
// of either side and a retail sale turned into an invoice all number from the series of their
// side, so no two live invoices of a series share a number.
#include "PerakendeTestSupport.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKopyalaKurallari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "belge/siparis/SiparisFaturalandirKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/data/NumaraSerisi.h"
#include "core/ui/Dialogs.h"

#include <functional>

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

    // An invoice of entry stored with `no` typed over the form's number (0 when refused); `mesajlar`
    // gets what the save said.
    int yazilan(const QString& no, int islemKodu, bool iade = false, QStringList* mesajlar = nullptr)
    {
        db::Dataset b;
        fnk_FaturaBaslikAc(b, 0);
        b.append();
        fnk_FaturaBaslikVarsayilanlari(b, islemKodu, iade, cari, 1, u"MERKEZ DEPO"_s);
        b.fieldByName(u"UNVAN"_s)->setValue(u"ALICI LTD"_s);
        b.fieldByName(u"VERGINO"_s)->setValue(u"1234567890"_s);
        b.fieldByName(u"EVRAKNO"_s)->setValue(no);
        Dialogs::ScriptedAnswers cevap;
        const bool kaydedildi = fnk_FaturaKaydet(b, 1, u"MERKEZ DEPO"_s).kaydedildi;
        if (mesajlar)
            *mesajlar = cevap.texts();
        return kaydedildi ? b.fieldByName(u"FATURAID"_s)->asInteger() : 0;
    }

    // The copy window: "Oto.Kod Ver" (or `no` typed), then "TAMAMLA".
    static int kopyasi(int kaynak, const QString& no = {}, QStringList* mesajlar = nullptr)
    {
        TFaturaKopyasi k;
        EXPECT_TRUE(fnk_FaturaKopyasiYukle(k, kaynak));
        if (no.isEmpty())
            EXPECT_TRUE(fnk_FaturaNoVer(k.hedef));
        else {
            k.hedef.edit();
            k.hedef.fieldByName(u"EVRAKNO"_s)->setValue(no);
        }
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        const int id = fnk_FaturaKopyalaTamamla(k);
        if (mesajlar)
            *mesajlar = cevap.texts();
        return id;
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

// Numbers typed by hand ahead of the counter: every path that takes the next number of the sales
// series passes over those a live invoice of the series holds, and takes one a deleted invoice or
// a purchase invoice holds.
TEST_F(FaturaNumaralari, EveryPathPassesOverTheNumbersLiveSalesInvoicesHold)
{
    const int kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
    const int kaynak = yazilan(u"F-1"_s, 0);
    ASSERT_GT(kaynak, 0);
    const struct {
        const char* yol;
        std::function<int()> fatura;
    } yollar[] = {
        { "giriş", [&] { return girilen(0); } },
        { "kopya", [&] { return kopyasi(kaynak); } },
        { "sipariş", [&] { return siparistenFatura(); } },
        { "irsaliye", [&] { return irsaliyedenFatura(0); } },
        { "perakende", [&] { return perakendedenFatura(kasiyer); } },
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.yol);
        conn().exec(u"DELETE FROM "_s + baslikTablosu() + u" WHERE FATURAID<>?"_s, { kaynak });
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"Kodlar"_s);
        // 000001 typed on a sale, 000002 on a purchase return (the same series), 000003 on a
        // deleted sale, 000004 on a purchase.
        ASSERT_GT(yazilan(u"000001"_s, 0), 0);
        ASSERT_GT(yazilan(u"000002"_s, 0, true), 0);
        const int silinen = yazilan(u"000003"_s, 0);
        conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET SILINDI=1 WHERE FATURAID=?"_s, { silinen });
        ASSERT_GT(yazilan(u"000004"_s, 1), 0);
        const int id = y.fatura();
        ASSERT_GT(id, 0);
        EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), u"000003"_s);
        EXPECT_EQ(fnk_FaturaNoAl(0), u"000004"_s);
    }
}

// A number typed on an invoice of the sales series is refused, naming it, when another live
// invoice of the series holds it; the purchases' series carries the suppliers' numbers unchecked.
TEST_F(FaturaNumaralari, ATypedNumberALiveSalesInvoiceHoldsIsRefused)
{
    ASSERT_GT(yazilan(u"000004"_s, 0), 0);
    ASSERT_GT(yazilan(u"A-7"_s, 0), 0);
    const int silinen = yazilan(u"000009"_s, 0);
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET SILINDI=1 WHERE FATURAID=?"_s, { silinen });
    ASSERT_GT(yazilan(u"000005"_s, 1), 0);
    const struct {
        const char16_t* no;
        int islemKodu;
        bool iade;
        const char16_t* tutulan; // the number named, or none when stored
    } durumlar[] = {
        { u"000004", 0, false, u"000004" },
        { u" 000004 ", 0, false, u"000004" },
        { u"a-7", 0, false, u"a-7" },
        { u"000004", 0, true, u"000004" }, // a purchase return numbers in the sales series
        { u"000009", 0, false, nullptr }, // held by a deleted invoice
        { u"000005", 0, false, nullptr }, // held by a purchase
        { u"000004", 1, false, nullptr },
        { u"000005", 1, false, nullptr },
    };
    for (const auto& d : durumlar) {
        const QString no = QString::fromUtf16(d.no);
        SCOPED_TRACE(no.toStdString() + " " + std::to_string(d.islemKodu));
        const int oncesi = numaralar(d.islemKodu).size();
        QStringList mesajlar;
        const int id = yazilan(no, d.islemKodu, d.iade, &mesajlar);
        if (!d.tutulan) {
            EXPECT_GT(id, 0);
            EXPECT_EQ(numaralar(d.islemKodu).size(), oncesi + 1);
            continue;
        }
        EXPECT_EQ(id, 0);
        EXPECT_EQ(numaralar(d.islemKodu).size(), oncesi);
        EXPECT_EQ(mesajlar,
            QStringList { QString::fromUtf16(d.tutulan)
                + u" numaralı bir fatura zaten var. Satış faturalarının numaraları tekrarlanamaz; başka bir numara "
                  "girin."_s });
    }
    // The copy's "TAMAMLA" with a held number typed stores nothing.
    QStringList mesajlar;
    const int kaynak = yazilan(u"000006"_s, 0);
    EXPECT_EQ(kopyasi(kaynak, u"000004"_s, &mesajlar), 0);
    EXPECT_EQ(mesajlar.size(), 2);
    EXPECT_TRUE(mesajlar.value(1).startsWith(u"000004 numaralı bir fatura zaten var."_s));
    EXPECT_EQ(numaralar(0).count(u"000004"_s), 1);
}

// An invoice stored with a repeated number before the rule can still be edited; taking another
// held number is refused, a free one is stored.
TEST_F(FaturaNumaralari, AnInvoiceKeepsTheNumberItHolds)
{
    const int ilk = yazilan(u"000004"_s, 0);
    const int ikinci = yazilan(u"000008"_s, 0);
    ASSERT_GT(ilk, 0);
    ASSERT_GT(ikinci, 0);
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EVRAKNO='000004' WHERE FATURAID=?"_s, { ikinci });
    auto duzelt = [](int id, const QString& alan, const QString& deger) {
        db::Dataset b;
        fnk_FaturaBaslikAc(b, id);
        b.edit();
        b.fieldByName(alan)->setValue(deger);
        Dialogs::ScriptedAnswers cevap;
        return fnk_FaturaKaydet(b, 1, u"MERKEZ DEPO"_s).kaydedildi;
    };
    EXPECT_TRUE(duzelt(ikinci, u"UNVAN"_s, u"ALICI A.Ş."_s));
    ASSERT_GT(yazilan(u"000009"_s, 0), 0);
    EXPECT_FALSE(duzelt(ikinci, u"EVRAKNO"_s, u"000009"_s));
    EXPECT_TRUE(duzelt(ikinci, u"EVRAKNO"_s, u"000010"_s));
    EXPECT_EQ(numaralar(0), (QStringList { u"000004"_s, u"000009"_s, u"000010"_s }));
}

// A number typed with blanks around it is stored without them on every path that stores a typed
// number, and then no path stores it again, with or without blanks.
TEST_F(FaturaNumaralari, TypedNumbersAreStoredTrimmedAndNeverTwice)
{
    const int kaynak = yazilan(u"000001"_s, 0);
    ASSERT_GT(kaynak, 0);
    const struct {
        const char* yol;
        std::function<int(const QString&)> yaz;
    } yollar[] = {
        { "giriş", [&](const QString& no) { return yazilan(no, 0); } },
        { "iade", [&](const QString& no) { return yazilan(no, 0, true); } },
        { "kopya", [&](const QString& no) { return kopyasi(kaynak, no); } },
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.yol);
        conn().exec(u"DELETE FROM "_s + baslikTablosu() + u" WHERE FATURAID<>?"_s, { kaynak });
        const int id = y.yaz(u" 000099 "_s);
        ASSERT_GT(id, 0);
        EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), u"000099"_s);
        for (const auto& ikinci : yollar)
            for (const QString& no : { u"000099"_s, u"\t000099  "_s }) {
                SCOPED_TRACE(std::string(ikinci.yol) + " " + no.toStdString());
                EXPECT_EQ(ikinci.yaz(no), 0);
            }
        EXPECT_EQ(numaralar(0), (QStringList { u"000001"_s, u"000099"_s }));
    }
}

// Below a long block of held numbers (last year's numbers after the yearly restart, a counter set
// back in the settings) the next free number is found in a few statements, on both sides of a gap
// and past the counter's width.
TEST_F(FaturaNumaralari, ALongBlockOfHeldNumbersIsPassedInAFewStatements)
{
    const struct {
        const char* durum;
        const char16_t* metin;
        int hane;
        int sayi; // the counter
        int ilk, son, bosluk; // held from ilk to son, bar bosluk
        QStringList alinan;
    } durumlar[] = {
        { "gap inside", u"", 6, 0, 1, 10001, 5001, { u"005001"_s, u"010002"_s, u"010003"_s } },
        { "past the width", u"F-", 4, 0, 3, 10005, 0, { u"F-0001"_s, u"F-0002"_s, u"F-10006"_s } },
        { "width crossed in the block", u"F-", 4, 9000, 9001, 10005, 0, { u"F-10006"_s, u"F-10007"_s } },
    };
    db::Connection& c = fnk_NumaraBaglantisi();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        conn().exec(u"DELETE FROM "_s + baslikTablosu());
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"Kodlar"_s);
        conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
                + u"Kodlar (KODADI, SAYI, METIN, KODHANESIUZUNLUK, YIL) VALUES (?, ?, ?, ?, ?)"_s,
            { fnk_FaturaSayacAdi(0), d.sayi, QString::fromUtf16(d.metin), d.hane,
                QString::number(QDate::currentDate().year()) });
        conn().exec(u"WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO "_s
                + baslikTablosu()
                + u" (HAREKETTURKODU, ISLEMKODU, EVRAKNO) SELECT 2, 0, ? || substr('0000000000' || i, -max(?, "
                  "length(i))) FROM n WHERE i <> ?"_s,
            { d.ilk, d.son, QString::fromUtf16(d.metin), d.hane, d.bosluk });
        ASSERT_GE(numaralar(0).size(), 1000);
        for (const QString& beklenen : d.alinan) {
            int komut = 0;
            c.setExecuteHook([&komut](db::Connection::Phase faz, const QString&) {
                if (faz == db::Connection::Phase::WillExecute)
                    ++komut;
            });
            const QString no = fnk_FaturaNoAl(0);
            c.setExecuteHook({});
            EXPECT_EQ(no, beklenen);
            EXPECT_LE(komut, 20);
            // Taken numbers are held as an invoice stores them.
            conn().exec(u"INSERT INTO "_s + baslikTablosu() + u" (HAREKETTURKODU, ISLEMKODU, EVRAKNO) VALUES (2, 0, ?)"_s,
                { no });
        }
    }
}

} // namespace
