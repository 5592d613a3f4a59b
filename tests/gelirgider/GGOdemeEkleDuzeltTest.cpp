// The income and expense payment form on a temporary company database: the payment's defaults
// from its entry, the sides and their cash boxes, the checks, the payment kind with and without
// accounts, the one chosen box, editing, the move to the card's new account and a save whose
// n-th write fails.
#include "gelirgider/GGIslemTestSupport.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GGOdenen.h"
#include "gelirgider/GGOdemeYeriPaneli.h"
#include "tests/support/YetkiSupport.h"

#include <QRadioButton>

#include <optional>

namespace {

class GGOdemeEkleDuzelt : public GGIslemDb {
protected:
    // The paid amount of the entry, as the entries list counts it.
    static double odenen(int girisId)
    {
        auto q = conn().query(u"SELECT "_s + fnk_GGOdenenTutarSQL(u"G"_s) + u" FROM "_s + tablo()
                + u" G WHERE G.CARIHAREKETID=?"_s,
            { girisId });
        return q->next() ? q->value(0).toDouble() : -1;
    }
    // Pays the entry with what the form offers, or with `tutar` when given. The saved id, or 0.
    int ode(int girisId, int taraf, std::optional<double> tutar = {})
    {
        odemeAdimlari = [&](TfrmGG_OdemeEkleDuzelt& f) {
            if (tutar)
                yaz(f.adoGGOdeme, u"TUTAR"_s, *tutar);
            f.btnKaydetClick();
        };
        odeme().fnk_GelGidOdemeEKLE(odenecek(girisId), taraf, 1, 0, 0);
        odemeAdimlari = nullptr;
        return odeme().kaydedilen();
    }
};

TEST_F(GGOdemeEkleDuzelt, APaymentOpensAtTheOpenAmountAndMovesTheCashBoxOnTheMoneysSide)
{
    const int cari = cariEkle(u"Enerji Dağıtım A.Ş."_s);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int gider = kart(u"ELEKTRİK"_s, 1, cari, { { u"STOKKODUTXT"_s, u"GG-01"_s } });
    const int gelir = kart(u"KİRA GELİRİ"_s, 0);
    const int fatura = ggGiris(gider, 1, 1000,
        { { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Enerji Dağıtım A.Ş."_s }, { u"STOKADI"_s, u"ELEKTRİK"_s },
            { u"STOKKODUTXT"_s, u"GG-01"_s }, { u"EVRAKNO"_s, u"E-1"_s }, { u"ACIKLAMA"_s, u"Mart faturası"_s } });
    ggOdeme(fatura, 400, { { u"KASABANKAID"_s, kasa } });
    const int kiraGeliri = ggGiris(gelir, 0, 250, { { u"STOKADI"_s, u"KİRA GELİRİ"_s } });
    const double kasaOnce = kasaBakiye(kasa);

    odemeAdimlari = [&](TfrmGG_OdemeEkleDuzelt& f) {
        const db::Dataset& h = f.adoGGOdeme;
        EXPECT_EQ(h.fieldByName(u"TUTAR"_s)->asFloat(), 600);
        EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), u"ELEKTRİK ÖDEME"_s);
        EXPECT_EQ(h.fieldByName(u"ODEMETARIHI"_s)->asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(h.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), kasa);
        EXPECT_EQ(f.baslik(), u"GİDER İŞLEMİ"_s);
        EXPECT_EQ(f.islemTuruYazilari(), (QStringList { u"GİDER ÖDEMESİ "_s, u"GELİR TAHSİLATI"_s }));
        EXPECT_EQ(f.odemePaneli()->baslik(), u"KASA İŞLEMİ"_s);
        EXPECT_FALSE(f.paraBirimiDegisebilir());
        EXPECT_EQ(f.adoBagliGG.fieldByName(u"EVRAKNO"_s)->asString(), u"E-1"_s);
        f.btnKaydetClick();
    };
    odeme().fnk_GelGidOdemeEKLE(odenecek(fatura), 1, 1, 0, 0);
    const int odemeId = odeme().kaydedilen();
    ASSERT_GT(odemeId, 0);
    EXPECT_EQ(satir(odemeId,
                  u"ODEMEYAPILANHAREKETID, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, CARIID, UNVAN, STOKID, STOKADI, "
                  "STOKKODUTXT, MIKTAR, BFIYAT, TUTAR, BORC, ALACAK, CALC_CIKANSTOKTUTAR, CALC_GIRENSTOKTUTAR, "
                  "KASABANKAID, KASABANKAADI, EVRAKNO, PARABIRIMID"_s),
        QString::number(fatura) + u"|8|0|1|"_s + QString::number(cari) + u"|Enerji Dağıtım A.Ş.|"_s
            + QString::number(gider) + u"|ELEKTRİK|GG-01|0|0|600|600|0|600|0|"_s + QString::number(kasa)
            + u"|Merkez Kasa|000001|TRY"_s);
    EXPECT_EQ(fnk_GGOdemeDurumu(1000, odenen(fatura)), u"ÖDENDİ"_s);
    EXPECT_EQ(kasaBakiye(kasa), kasaOnce - 600);

    // A collection of an income: side 1, in ALACAK, the collection counter, the box goes up.
    const int tahsilat = ode(kiraGeliri, 0);
    EXPECT_EQ(satir(tahsilat, u"ISLEMKODU, BORC, ALACAK, TUTAR, EVRAKNO"_s), u"1|0|250|250|000001"_s);
    EXPECT_EQ(odeme().baslik(), u"GELİR İŞLEMİ"_s);
    EXPECT_EQ(kasaBakiye(kasa), kasaOnce - 600 + 250);
    EXPECT_EQ(queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar ORDER BY KODADI"_s),
        (QStringList { u"GelirOdemeEvrakNo|1"_s, u"GiderOdemeEvrakNo|1"_s }));
}

TEST_F(GGOdemeEkleDuzelt, APaymentTakesItsEntrysCurrencyAndOverpayingIsAllowed)
{
    kasaEkle(u"Merkez Kasa"_s);
    const int kartId = kart(u"YAZILIM ABONELİĞİ"_s, 1);
    const int giris = ggGiris(kartId, 1, 100, { { u"PARABIRIMID"_s, u"USD"_s } });
    // A payment of the entry left in another currency still counts as paid: the form offers the rest.
    ggOdeme(giris, 30, { { u"PARABIRIMID"_s, u"TRY"_s } });
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(giris), 1, 1));
    EXPECT_EQ(odeme().adoGGOdeme.fieldByName(u"TUTAR"_s)->asFloat(), 70);
    odeme().adoGGOdeme.cancel();
    const int fazla = ode(giris, 1, 150.0);
    EXPECT_EQ(satir(fazla, u"TUTAR, BORC, PARABIRIMID"_s), u"150|150|USD"_s);
    // Overpaid: the next payment opens at the negative remainder.
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(giris), 1, 1));
    EXPECT_EQ(odeme().adoGGOdeme.fieldByName(u"TUTAR"_s)->asFloat(), -80);
}

TEST_F(GGOdemeEkleDuzelt, APaidEntryOpensAtZeroWhichIsRefusedForEitherSide)
{
    kasaEkle(u"Merkez Kasa"_s);
    const int once = sonHareket();
    for (const int taraf : { 1, 0 }) {
        SCOPED_TRACE(taraf);
        const int giris = ggGiris(kart(u"KART"_s, taraf), taraf, 500);
        ggOdeme(giris, 500);
        Dialogs::ScriptedAnswers s;
        odemeAdimlari = [](TfrmGG_OdemeEkleDuzelt& f) {
            EXPECT_EQ(f.adoGGOdeme.fieldByName(u"TUTAR"_s)->asFloat(), 0);
            f.btnKaydetClick();
            // A payment date left empty is asked for first.
            yaz(f.adoGGOdeme, u"ODEMETARIHI"_s, QVariant());
            f.btnKaydetClick();
        };
        odeme().fnk_GelGidOdemeEKLE(odenecek(giris), taraf, 1, 0, 0);
        EXPECT_EQ(s.texts(), (QStringList { u"Gider tutarı Sıfır Olamaz"_s, u"HATA: Odeme Tarihi Girilmemiş."_s }));
        EXPECT_EQ(odeme().kaydedilen(), 0);
    }
    EXPECT_EQ(sonHareket(), once + 4);
}

TEST_F(GGOdemeEkleDuzelt, ThePaymentKindSettlesOnAKindWithAccountsAndTheBoxIsTheChosenOne)
{
    const int kasa1 = kasaEkle(u"Merkez Kasa"_s);
    const int kasa2 = kasaEkle(u"Şube Kasası"_s);
    const int giris = ggGiris(kart(u"ELEKTRİK"_s, 1), 1, 100);
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(giris), 1, 1));
    db::Dataset& h = odeme().adoGGOdeme;
    TGGOdemeYeriPaneli& p = *odeme().odemePaneli();

    // "ÖDEME YOK" is a cash box; a bank with no bank accounts gives way to the cash boxes.
    for (const int secim : { 0, 2 }) {
        p.fnk_OdemeSekliSec(secim);
        EXPECT_EQ(h.fieldByName(u"ODEMEKODU"_s)->asInteger(), 1) << secim;
        EXPECT_EQ(p.baslik(), u"KASA İŞLEMİ"_s);
    }
    const int banka = kasaEkle(u"Ziraat TL"_s, kbtBanka);
    p.fnk_OdemeSekliSec(2);
    EXPECT_EQ(h.fieldByName(u"ODEMEKODU"_s)->asInteger(), 2);
    EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), banka);
    EXPECT_EQ(odeme().islemTuruYazilari(), (QStringList { u"GİDER ÖDEMESİ"_s, u"GELİR TAHSİLATI"_s }));
    EXPECT_EQ(p.baslik(), u"BANKA İŞLEMİ"_s);

    // Back to cash: the id and the name come from the one box the row names, wherever the list's
    // cursor stands.
    p.fnk_OdemeSekliSec(1);
    EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), kasa1);
    yaz(h, u"KASABANKAID"_s, kasa2);
    p.adoKasaBanka.first();
    Dialogs::ScriptedAnswers s;
    // A box of another kind, or none, is refused.
    for (const int yanlis : { banka, 0 }) {
        yaz(h, u"KASABANKAID"_s, yanlis);
        odeme().btnKaydetClick();
    }
    EXPECT_EQ(s.texts(), (QStringList { u"Kasa/Banka Seçilmemiş"_s, u"Kasa/Banka Seçilmemiş"_s }));
    yaz(h, u"KASABANKAID"_s, kasa2);
    odeme().btnKaydetClick();
    EXPECT_EQ(satir(odeme().kaydedilen(), u"KASABANKAID, KASABANKAADI"_s), QString::number(kasa2) + u"|Şube Kasası"_s);
    EXPECT_EQ(kasaBakiye(kasa2), -100);
    EXPECT_EQ(kasaBakiye(kasa1), 0);
}

TEST_F(GGOdemeEkleDuzelt, WithNoCashBoxAndNoBankAccountItSaysSoAndOpensNothing)
{
    kasalariSil();
    const int girisId = ggGiris(kart(u"ELEKTRİK"_s, 1), 1, 100);
    const int once = sonHareket();
    Dialogs::ScriptedAnswers s;
    odeme().fnk_GelGidOdemeEKLE(odenecek(girisId), 1, 1, 0, 0);
    EXPECT_EQ(s.texts(), QStringList { fnk_GGKasaYokMesaji() });
    EXPECT_EQ(gosterilen, 0);
    // The entry form's row paid at once says the same.
    giris().fnk_GelGidEKLE(1, 1, 0, 0);
    EXPECT_EQ(s.texts(), (QStringList { fnk_GGKasaYokMesaji(), fnk_GGKasaYokMesaji() }));
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(sonHareket(), once);

    // The last box deleted while a payment was open: the save says so.
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(girisId), 1, 1));
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET SILINDI=1 WHERE KASABANKAID=?"_s, { kasa });
    odeme().odemePaneli()->fnk_OdemeSekliSec(2);
    odeme().btnKaydetClick();
    EXPECT_EQ(s.texts().mid(2), (QStringList { fnk_GGKasaYokMesaji(), fnk_GGKasaYokMesaji() }));
    EXPECT_EQ(sonHareket(), once);
}

// The boxes of an area the user's rights close: with the cash area closed the payment settles on
// the bank account and its cash choice is not offered; a cash box forced onto the row is refused
// with the screen's refusal; with both areas closed the payment does not open.
TEST_F(GGOdemeEkleDuzelt, OnlyTheKindsOfOpenAreasAreOfferedAndWritten)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int banka = kasaEkle(u"Ziraat TL"_s, kbtBanka);
    const int girisId = ggGiris(kart(u"ELEKTRİK"_s, 1), 1, 100);
    const int once = sonHareket();
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s });
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(girisId), 1, 1));
    db::Dataset& h = odeme().adoGGOdeme;
    TGGOdemeYeriPaneli& p = *odeme().odemePaneli();
    p.fnk_OdemeSekliSec(1);
    EXPECT_EQ(h.fieldByName(u"ODEMEKODU"_s)->asInteger(), 2);
    EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), banka);
    EXPECT_TRUE(p.findChild<QRadioButton*>(u"rbKasa"_s)->isHidden());

    yaz(h, u"ODEMEKODU"_s, 1);
    yaz(h, u"KASABANKAID"_s, kasa);
    Dialogs::ScriptedAnswers s;
    odeme().btnKaydetClick();
    EXPECT_EQ(s.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
    EXPECT_EQ(sonHareket(), once);

    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s, u"ScrMDLBanka"_s });
    const int gosterilenOnce = gosterilen;
    odeme().fnk_GelGidOdemeEKLE(odenecek(girisId), 1, 1, 0, 0);
    EXPECT_EQ(s.texts().mid(1), QStringList { fnk_EkranYetkisizMesaji(202) });
    EXPECT_EQ(gosterilen, gosterilenOnce);
    EXPECT_EQ(sonHareket(), once);
}

TEST_F(GGOdemeEkleDuzelt, EditingAPaymentKeepsItAndMovesTheWholeEntryToTheCardsNewAccount)
{
    const int eskiCari = cariEkle(u"Eski Mal Sahibi"_s);
    const int yeniCari = cariEkle(u"Yeni Mal Sahibi"_s);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1, eskiCari);
    const QVariantMap eski { { u"CARIID"_s, eskiCari }, { u"KASABANKAID"_s, kasa },
        { u"ODEMETARIHI"_s, QDate(2026, 3, 20) } };
    const int girisId = ggGiris(kira, 1, 1000, { { u"CARIID"_s, eskiCari } });
    const int odeme1 = ggOdeme(girisId, 300, eski);
    const int odeme2 = ggOdeme(girisId, 200, eski);

    const int silinen = ggOdeme(girisId, 10, { { u"SILINDI"_s, true } });
    for (const int id : { 9999, silinen }) {
        Dialogs::ScriptedAnswers s;
        odeme().fnk_GelGidOdemeDUZELT(id);
        EXPECT_EQ(s.texts(), QStringList { u"Düzeltmeye uygun kayıt bulunamadı."_s });
    }

    kartaBagla(kira, yeniCari);
    odemeAdimlari = [&](TfrmGG_OdemeEkleDuzelt& f) {
        EXPECT_EQ(f.baslik(), u"GİDER İŞLEMİ"_s);
        EXPECT_EQ(f.adoBagliGG.fieldByName(u"CARIHAREKETID"_s)->asInteger(), girisId);
        yaz(f.adoGGOdeme, u"TUTAR"_s, 350.0);
        f.btnKaydetClick();
    };
    odeme().fnk_GelGidOdemeDUZELT(odeme2);
    ASSERT_EQ(odeme().kaydedilen(), odeme2);
    EXPECT_EQ(satir(odeme2, u"TUTAR, BORC, CARIID, KASABANKAADI"_s),
        u"350|350|"_s + QString::number(yeniCari) + u"|Merkez Kasa"_s);
    for (const int id : { girisId, odeme1 })
        EXPECT_EQ(satir(id, u"CARIID, UNVAN"_s), QString::number(yeniCari) + u"|Yeni Mal Sahibi"_s);
    EXPECT_EQ(cariBakiye(eskiCari), 0);
    EXPECT_EQ(cariBakiye(yeniCari), -1000 + 650);
}

TEST_F(GGOdemeEkleDuzelt, AFailedWriteOfAPaymentLeavesTheDatabaseAsItWas)
{
    const int eskiCari = cariEkle(u"Eski Mal Sahibi"_s);
    const int yeniCari = cariEkle(u"Yeni Mal Sahibi"_s);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1, eskiCari);
    const int girisId = ggGiris(kira, 1, 1000, { { u"CARIID"_s, eskiCari } });
    ggOdeme(girisId, 300, { { u"CARIID"_s, eskiCari }, { u"KASABANKAID"_s, kasa } });
    kartaBagla(kira, yeniCari);
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"Kodlar"_s };
    const QStringList once = tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s);
    const double kasaOnce = kasaBakiye(kasa);
    const double cariOnce = cariBakiye(eskiCari);

    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(girisId), 1, 1));
    yaz(odeme().adoGGOdeme, u"ACIKLAMA"_s, u"Nisan kirası"_s);
    const int n = yazmaHatalariyla(
        tablolar,
        [] {
            odeme().btnKaydetClick();
            return odeme().kaydedilen() != 0;
        },
        [&] {
            EXPECT_EQ(tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s), once);
            EXPECT_EQ(kasaBakiye(kasa), kasaOnce);
            EXPECT_EQ(cariBakiye(eskiCari), cariOnce);
            const db::Dataset& h = odeme().adoGGOdeme;
            EXPECT_EQ(h.state(), db::RowSet::State::Insert);
            EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), u"Nisan kirası"_s);
            EXPECT_EQ(h.fieldByName(u"TUTAR"_s)->asFloat(), 700);
        });
    // The number, the row and the move of the entry with its first payment.
    EXPECT_GE(n, 4);
    EXPECT_EQ(kasaBakiye(kasa), kasaOnce - 700);
    EXPECT_EQ(cariBakiye(eskiCari), 0);
    EXPECT_EQ(cariBakiye(yeniCari), 0);
    EXPECT_TRUE(butunlukTamam());
}

} // namespace
