// The income and expense entries list: which rows it holds, their paid amounts, states, side texts
// and colours, and its commands through the replaceable entries of the forms.
#include "gelirgider/GelirGiderDbTest.h"

#include "gelirgider/GGHareketListeKurallari.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/db/Dataset.h"

namespace {

// The tests write cards, entries and payments into a database, run the list query into one shared
// dataset and compare its rows, copied into plain structs, with the expected ones. The delete, pay
// and edit commands take the list's current row as a map, not an id, so a helper first reruns the
// query and moves the cursor to the wanted row. Dialogs get scripted answers and the forms are
// stood in for by replaced global entries, which the fixture puts back after each test.
struct Satir {
    int id;
    QString durum;
    double odenen;
    QString islemTuru;
};

} // namespace

class GGHareketListeTest : public GelirGiderDbTest {
protected:
    void TearDown() override
    {
        // A test may have put in lambdas that hold references to its own locals. Those locals are
        // gone by now, so the saved entries must come back before anything else can call them.
        GelirGiderGirisleri() = m_girisler;
        GelirGiderDbTest::TearDown();
    }

    std::vector<Satir> listele(const TGGHareketArama& a)
    {
        // The same dataset serves every call, so it is closed before its fields are set up again.
        // The loop below leaves the cursor at the end, and a caller that needs a current row has
        // to locate it afterwards.
        liste.close();
        fnk_GGHareketAlanlariKur(liste);
        EXPECT_TRUE(fnk_GGHareketAc(liste, a));
        std::vector<Satir> out;
        for (liste.first(); !liste.eof(); liste.next())
            out.push_back({ liste.fieldByName(u"CARIHAREKETID"_s)->asInteger(),
                liste.fieldByName(u"HSB_Durum"_s)->asString(), liste.fieldByName(u"HSB_GGOdenenTutar"_s)->asFloat(),
                liste.fieldByName(u"HSB_IslemTuru"_s)->asString() });
        return out;
    }
    std::vector<int> idler(const TGGHareketArama& a)
    {
        std::vector<int> out;
        for (const Satir& s : listele(a))
            out.push_back(s.id);
        return out;
    }
    // The pointer leads into the caller's vector and dies when that vector is reassigned. An id
    // that is not listed gives null, which the tests also use to show that a row is gone.
    const Satir* bul(const std::vector<Satir>& l, int id)
    {
        for (const Satir& s : l)
            if (s.id == id)
                return &s;
        return nullptr;
    }
    // The list's row of the id, as the commands take it.
    QVariantMap satir(int id, int islemKodu)
    {
        TGGHareketArama a;
        a.islemKodu = islemKodu;
        // The default search returns a limited number of the newest rows; the larger limit keeps
        // the wanted id from being cut off before the locate.
        a.sonucSayisi = 1000;
        listele(a);
        EXPECT_TRUE(liste.locate(u"CARIHAREKETID"_s, id));
        return fnk_GGSatir(liste);
    }

    db::Dataset liste;

private:
    // Copied while the fixture is being constructed, before any test body can replace an entry.
    TGelirGiderGirisleri m_girisler = GelirGiderGirisleri();
};

TEST_F(GGHareketListeTest, PaidAmountOfEveryLivePaymentAndStateInKurus)
{
    const int kart = ggKart(u"KİRA"_s, 1);
    const int giris = ggGiris(kart, 1, 1000);
    const int ilk = ggOdeme(giris, 300);
    ggOdeme(giris, 200);
    const int dolar = ggOdeme(giris, 70, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int yarim = ggGiris(kart, 1, 400);
    // Half a unit paid out of 400 must already move the state from BEKLİYOR to KISMİ ÖDEME, so the
    // fraction may not be lost in the comparison.
    ggOdeme(yarim, 0.50);
    const int bos = ggGiris(kart, 1, 250);

    auto l = listele({});
    ASSERT_TRUE(bul(l, giris) && bul(l, yarim) && bul(l, bos) && bul(l, dolar));
    EXPECT_EQ(bul(l, giris)->durum, u"KISMİ ÖDEME"_s);
    EXPECT_DOUBLE_EQ(bul(l, giris)->odenen, 570);
    EXPECT_EQ(bul(l, yarim)->durum, u"KISMİ ÖDEME"_s);
    EXPECT_EQ(bul(l, bos)->durum, u"BEKLİYOR"_s);
    // A payment left in another currency is its own row and still part of the entry's paid amount.
    EXPECT_EQ(bul(l, dolar)->durum, u"-"_s);
    EXPECT_EQ(bul(l, ilk)->durum, u"-"_s);

    // 300 + 200 + 70 + 430 = 1000, the entry's whole amount. The 70 in USD goes in at its face
    // value, so without it the state would stay partial.
    ggOdeme(giris, 430);
    l = listele({});
    EXPECT_EQ(bul(l, giris)->durum, u"ÖDENDİ"_s);
    EXPECT_DOUBLE_EQ(bul(l, giris)->odenen, 1000);
}

TEST_F(GGHareketListeTest, EachSideListsItsEntriesWithTheirPaymentsAndTexts)
{
    const int gider = ggGiris(ggKart(u"ELEKTRİK"_s, 1), 1, 800);
    const int odeme = ggOdeme(gider, 100);
    const int gelir = ggGiris(ggKart(u"KİRA GELİRİ"_s, 0), 0, 900);
    const int tahsilat = ggOdeme(gelir, 150);

    TGGHareketArama a;
    a.islemKodu = 1;
    // The filter works on payments too: a payment is listed on the side of the entry it belongs
    // to, which makes two rows per side.
    auto l = listele(a);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(bul(l, gider)->islemTuru, u"GİDER"_s);
    EXPECT_EQ(bul(l, odeme)->islemTuru, u"ÖDEME GİDER"_s);
    a.islemKodu = 0;
    l = listele(a);
    ASSERT_EQ(l.size(), 2u);
    // The trailing space belongs to the text and the comparison is exact, so trimming it here
    // breaks the test.
    EXPECT_EQ(bul(l, gelir)->islemTuru, u"GELİR "_s);
    EXPECT_EQ(bul(l, tahsilat)->islemTuru, u"TAHSİLAT GELİR"_s);

    // Money out of a box red, money in green; entries keep the grid's colour.
    EXPECT_EQ(fnk_GGSatirRengi(0, 1), TGGSatirRengi::Kirmizi);
    EXPECT_EQ(fnk_GGSatirRengi(1, 2), TGGSatirRengi::Yesil);
    EXPECT_EQ(fnk_GGSatirRengi(1, 0), TGGSatirRengi::Yok);
}

TEST_F(GGHareketListeTest, TheTwoCheckBoxes)
{
    const int kart = ggKart(u"SU"_s, 1);
    const int odenmis = ggGiris(kart, 1, 100);
    const int odeme = ggOdeme(odenmis, 100);
    const int kismi = ggGiris(kart, 1, 100);
    const int kismiOdeme = ggOdeme(kismi, 99.99);
    const int bekleyen = ggGiris(kart, 1, 100);

    TGGHareketArama a;
    // The expected order is not the order of creation: the three entries come first, then the
    // payments, each group by ascending id.
    EXPECT_EQ(idler(a), (std::vector<int> { odenmis, kismi, bekleyen, odeme, kismiOdeme }));
    a.odemelerDahil = false;
    EXPECT_EQ(idler(a), (std::vector<int> { odenmis, kismi, bekleyen }));
    a.odemelerDahil = true;
    a.odenmemisler = true; // short by one kuruş is still open
    // 100 − 99.99 leaves 0.01, so kismi stays. The payment rows drop out as well, although
    // odemelerDahil is still true.
    EXPECT_EQ(idler(a), (std::vector<int> { kismi, bekleyen }));
}

TEST_F(GGHareketListeTest, TheNewestRowsOldestFirstAndTheRangeCoversItsEndDay)
{
    const int kart = ggKart(u"YEMEK"_s, 1);
    std::vector<int> hepsi;
    for (int i = 0; i < 25; ++i) // two a day, so the id decides within a day
        hepsi.push_back(ggGiris(kart, 1, 10 + i, { { u"TARIH"_s, QDate(2026, 3, 1).addDays(i / 2) } }));
    TGGHareketArama a;
    // The default limit keeps 20 of the 25 rows. The cut falls between i = 4 and i = 5, which
    // share a day (4/2 = 5/2 = 2), so only the id can decide which of the two is dropped.
    EXPECT_EQ(idler(a), std::vector<int>(hepsi.begin() + 5, hepsi.end()));

    // Half an hour before midnight on the range's last day: comparing with the bare end date would
    // lose this row, while the one of 1 May has to stay out.
    const int gece = ggGiris(kart, 1, 5, { { u"TARIH"_s, QDateTime(QDate(2026, 4, 30), QTime(23, 30)) } });
    ggGiris(kart, 1, 5, { { u"TARIH"_s, QDate(2026, 5, 1) } });
    a.tarih = { true, QDate(2026, 4, 1), QDate(2026, 4, 30) };
    EXPECT_EQ(idler(a), std::vector<int> { gece });

    // Every show starts 30 months back from the first of this month to the end of this month.
    const TTarihAraligi t = fnk_GGHareketTarihAraligi(QDate(2026, 12, 13));
    // The dates are filled in but the filter is off, so they restrict nothing until it is switched
    // on.
    EXPECT_FALSE(t.filtre);
    // 1 December 2026 less 30 months is 1 June 2024; the day of the month passed in does not
    // matter.
    EXPECT_EQ(t.basla, QDate(2024, 6, 1));
    EXPECT_EQ(t.bitis, QDate(2026, 12, 31));
    EXPECT_EQ(fnk_GGHareketTarihAraligi(QDate(2024, 2, 29)).bitis, QDate(2024, 2, 29));
}

TEST_F(GGHareketListeTest, AnEntryWithLivePaymentsIsKeptAPaymentGoes)
{
    const int kart = ggKart(u"KİRA"_s, 1);
    const int giris = ggGiris(kart, 1, 1000);
    // The confirmation names the row by its STOKADI, so the payment gets one here for the text
    // expected below.
    const int odeme = ggOdeme(giris, 300, { { u"STOKADI"_s, u"KİRA"_s } });
    ggOdeme(giris, 200);

    {
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_GGKayitSil(satir(giris, 1)));
        EXPECT_EQ(cevaplar.texts(), QStringList { fnk_GGOdemeleriOnceSilMesaji() });
        EXPECT_FALSE(silindi(giris));
    }
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        EXPECT_FALSE(fnk_GGKayitSil(satir(odeme, 1)));
        EXPECT_FALSE(silindi(odeme));
    }
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        EXPECT_TRUE(fnk_GGKayitSil(satir(odeme, 1)));
        EXPECT_EQ(cevaplar.texts(),
            (QStringList { u"Bu işlem gelir gider hareketlerinizi olumsuz etkileyebilir.\r\rKİRA\r Kaydı Silmek "
                           "İstediğinize Emin Misiniz?\r"_s,
                u"Kayıt Başarıyla Silindi!"_s }));
    }
    EXPECT_TRUE(silindi(odeme));
    // Deleting only marks the row: it can still be read from the table, now with the user and the
    // time of the deletion.
    EXPECT_EQ(deger(odeme, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(deger(odeme, u"SILINDI_TARIHSAAT"_s).isNull());
    auto l = listele({});
    // Of 300 + 200 only the live 200 still counts as paid.
    EXPECT_DOUBLE_EQ(bul(l, giris)->odenen, 200);
    EXPECT_FALSE(bul(l, odeme));
}

TEST_F(GGHareketListeTest, AFailedDeleteLeavesEverythingAsItWas)
{
    const int giris = ggGiris(ggKart(u"KİRA"_s, 1), 1, 1000);
    const int odeme = ggOdeme(giris, 300, { { u"KASABANKAID"_s, 1 } });
    const QStringList once = tabloResmi(tablo());
    // Set only after the snapshot and the rows above, because the first write to the journal table
    // is the one that fails and it has to be the delete's.
    yazmaHatasiKur(1, { tablo() });
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        EXPECT_FALSE(fnk_GGKayitSil(satir(odeme, 1)));
        EXPECT_FALSE(cevaplar.texts().contains(u"Kayıt Başarıyla Silindi!"_s));
    }
    yazmaHatasiKaldir();
    EXPECT_EQ(tabloResmi(tablo()), once);
    EXPECT_TRUE(butunlukTamam());
}

TEST_F(GGHareketListeTest, PayAndEditOpenTheFormOfTheRow)
{
    const int giris = ggGiris(ggKart(u"KİRA"_s, 1), 1, 1000);
    const int odeme = ggOdeme(giris, 1000);
    QStringList cagrilar;
    auto& g = GelirGiderGirisleri();
    g.fnk_GelGidOdemeEKLE = [&](const QVariantMap& s, int islemKodu, int odemeKodu, int, int) {
        // QVariantMap keys are case-sensitive: the row map holds field names in capitals, although
        // the list calls this field HSB_GGOdenenTutar.
        cagrilar << u"öde %1 %2 %3 %4"_s.arg(s.value(u"CARIHAREKETID"_s).toInt()).arg(islemKodu).arg(odemeKodu).arg(
            s.value(u"HSB_GGODENENTUTAR"_s).toDouble());
        return 0;
    };
    g.fnk_GelGidOdemeDUZELT = [&](int id) { return cagrilar << u"ödeme düzelt %1"_s.arg(id), 0; };
    g.fnk_GelGidDUZELT = [&](int id) { return cagrilar << u"düzelt %1"_s.arg(id), 0; };

    {
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_GGOdemeYap(satir(odeme, 1), 1));
        EXPECT_EQ(cevaplar.texts(), QStringList { u"Ödeme Yapmak için bir Gelir/Gider Hareketi Seçin"_s });
    }
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        // The entry is fully paid, 1000 of 1000, so paying again needs a yes; after a no, the
        // form's entry must not be called.
        EXPECT_FALSE(fnk_GGOdemeYap(satir(giris, 1), 1));
        EXPECT_EQ(cevaplar.texts(),
            QStringList { u"Ödemenin Tamamı Yapılmış Durumda. \rYinede Devam Etmek İstiyor musunuz?\r"_s });
    }
    EXPECT_TRUE(cagrilar.isEmpty());
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        EXPECT_TRUE(fnk_GGOdemeYap(satir(giris, 1), 1));
    }
    EXPECT_TRUE(fnk_GGDuzelt(satir(odeme, 1)));
    EXPECT_TRUE(fnk_GGDuzelt(satir(giris, 1)));
    // An empty row, as from an empty list, is refused and adds no call to the log compared below.
    EXPECT_FALSE(fnk_GGOdemeYap({}, 1));
    EXPECT_EQ(cagrilar,
        (QStringList { u"öde %1 1 1 1000"_s.arg(giris), u"ödeme düzelt %1"_s.arg(odeme), u"düzelt %1"_s.arg(giris) }));
}
