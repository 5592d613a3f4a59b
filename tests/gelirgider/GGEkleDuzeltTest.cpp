// The income and expense entry form on a temporary company database: the row each side stores,
// the card deciding the side and the account, the document counters, the checks, the payments
// page, the move of an entry and its payments to the card's new account, and a save whose n-th
// write fails.
#include "gelirgider/GGIslemTestSupport.h"

#include "core/ui/EkranKaydi.h"
#include "gelirgider/GelirGiderEkranlari.h"
#include "gelirgider/GGOdemeYeriPaneli.h"

namespace {

// Adds one shortcut to the shared database fixture. A test sets what the picker will return and
// the steps to run on the form; fnk_GelGidEKLE then runs those steps on the opened form, and
// kaydedilen tells which row was saved.
class GGEkleDuzelt : public GGIslemDb {
protected:
    // A new entry of the side with the card chosen through the picker and the amount typed, then
    // " KAYDET". The saved row's id (0: refused).
    int kaydet(int taraf, int kartId, double tutar)
    {
        // Has to be set before the form opens, because btnKartSecClick inside the steps asks the
        // picker for it.
        secilecekKart = kartId;
        girisAdimlari = [&](TfrmGG_EkleDuzelt& f) {
            f.btnKartSecClick();
            yaz(f.adoGGHareket, u"BFIYAT"_s, tutar);
            f.btnKaydetClick();
        };
        giris().fnk_GelGidEKLE(taraf, 0, 0, 0);
        // The steps hold a reference to the parameter tutar, so they must not outlive this call.
        girisAdimlari = nullptr;
        return giris().kaydedilen();
    }
};

TEST_F(GGEkleDuzelt, TheRowOfEachSideFollowsTheChosenCard)
{
    const int cari = cariEkle(u"Enerji Dağıtım A.Ş."_s);
    const int elektrik = kart(u"ELEKTRİK"_s, 1, cari, { { u"STOKKODUTXT"_s, u"GG-01"_s }, { u"BARKOD"_s, u"AB-77"_s } });
    const int kira = kart(u"KİRA GELİRİ"_s, 0, cari);
    const int bagsiz = kart(u"KIRTASİYE"_s, 1);
    // The order of these columns is the order of the values between the bars in the expected rows.
    // An expense of 250 puts 250 in ALACAK and counts as incoming stock (1 and 250); an income of
    // 250 puts it in BORC and counts as outgoing stock. With no VAT rate typed, KDVDAHIL is 1 and
    // KDVTUTAR 0.
    const QString kolonlar = u"ISLEMKODU, HAREKETTURKODU, ODEMEKODU, CARIID, UNVAN, STOKID, STOKADI, STOKKODUTXT, "
                             "BARKOD, ACIKLAMA, MIKTAR, BFIYAT, TUTAR, BORC, ALACAK, KDVDAHIL, KDVTUTAR, "
                             "CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK, CALC_GIRENSTOKTUTAR, CALC_CIKANSTOKTUTAR, "
                             "PARABIRIMID, KASABANKAID"_s;
    const QString c = QString::number(cari);
    const struct {
        int acilanTaraf, kartId;
        QString beklenen;
    } kosullar[] = {
        { 1, elektrik,
            u"1|8|0|"_s + c + u"|Enerji Dağıtım A.Ş.|"_s + QString::number(elektrik)
                + u"|ELEKTRİK|GG-01|AB-77|ELEKTRİK|1|250|250|0|250|1|0|1|0|250|0|TRY|0"_s },
        { 0, kira,
            u"0|8|0|"_s + c + u"|Enerji Dağıtım A.Ş.|"_s + QString::number(kira)
                + u"|KİRA GELİRİ|||KİRA GELİRİ|1|250|250|250|0|1|0|0|1|0|250|TRY|0"_s },
        { 1, bagsiz, u"1|8|0|0||"_s + QString::number(bagsiz) + u"|KIRTASİYE|||KIRTASİYE|1|250|250|0|250|1|0|1|0|250|0|TRY|0"_s },
        // An expense card chosen on an income entry makes it an expense.
        { 0, elektrik,
            u"1|8|0|"_s + c + u"|Enerji Dağıtım A.Ş.|"_s + QString::number(elektrik)
                + u"|ELEKTRİK|GG-01|AB-77|ELEKTRİK|1|250|250|0|250|1|0|1|0|250|0|TRY|0"_s },
    };
    for (const auto& k : kosullar) {
        SCOPED_TRACE(k.beklenen.toStdString());
        // The list grows with each opening of the picker, so it is emptied to see this case's
        // opening alone.
        secimYanlari.clear();
        const int id = kaydet(k.acilanTaraf, k.kartId, 250);
        ASSERT_GT(id, 0);
        EXPECT_EQ(secimYanlari, QList<int> { k.acilanTaraf }); // the picker offers the entry's side
        EXPECT_EQ(satir(id, kolonlar), k.beklenen);
    }
    // The income adds 250 and the two expenses on the linked card take 250 each, which leaves
    // -250. The entry of the card without an account is not in the sum.
    EXPECT_EQ(cariBakiye(cari), 250 - 250 - 250);
}

// Each side counts for itself: after two expenses the first income still gets 000001.
TEST_F(GGEkleDuzelt, EmptyNumbersTakeTheSidesOwnCounterAndTypedOnesStay)
{
    const int gider = kart(u"ELEKTRİK"_s, 1);
    const int gelir = kart(u"KİRA GELİRİ"_s, 0);
    EXPECT_EQ(satir(kaydet(1, gider, 10), u"EVRAKNO"_s), u"000001"_s);
    EXPECT_EQ(satir(kaydet(1, gider, 10), u"EVRAKNO"_s), u"000002"_s);
    EXPECT_EQ(satir(kaydet(0, gelir, 10), u"EVRAKNO"_s), u"000001"_s);

    // The number button takes the next number once; a typed number is kept at the save.
    secilecekKart = gelir;
    // The first click takes 000002 from the counter. The second must leave it there, or the save
    // below would store 000003 and a number would be lost.
    girisAdimlari = [](TfrmGG_EkleDuzelt& f) {
        f.btnKartSecClick();
        f.btnEvrakNoClick();
        EXPECT_EQ(f.adoGGHareket.fieldByName(u"EVRAKNO"_s)->asString(), u"000002"_s);
        f.btnEvrakNoClick();
        f.btnKaydetClick();
    };
    giris().fnk_GelGidEKLE(0, 0, 0, 0);
    EXPECT_EQ(satir(giris().kaydedilen(), u"EVRAKNO"_s), u"000002"_s);
    girisAdimlari = [](TfrmGG_EkleDuzelt& f) {
        f.btnKartSecClick();
        yaz(f.adoGGHareket, u"EVRAKNO"_s, u"FT-12"_s);
        f.btnKaydetClick();
    };
    giris().fnk_GelGidEKLE(0, 0, 0, 0);
    EXPECT_EQ(satir(giris().kaydedilen(), u"EVRAKNO"_s), u"FT-12"_s);
    // Income stands at 2, one number from the plain save and one from the button; the typed FT-12
    // used none. Expense stands at 2 from its two saves.
    EXPECT_EQ(queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar ORDER BY KODADI"_s),
        (QStringList { u"GelirEvrakNo|2"_s, u"GiderEvrakNo|2"_s }));
}

TEST_F(GGEkleDuzelt, AnEntryFromTheAccrualViewCarriesItsCardBeforeAnythingIsTyped)
{
    const int cari = cariEkle(u"Mülk Sahibi"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1, cari, { { u"GG_TUTAR"_s, 7500.0 } });
    // fnk_EkleHazirla prepares the form without running the scripted steps, so the test can look
    // at the row first and press the buttons itself. The third argument is the card the entry
    // starts with.
    ASSERT_TRUE(giris().fnk_EkleHazirla(1, 0, kira));
    const db::Dataset& h = giris().adoGGHareket;
    // The row is still an unposted insert; the card's values are in the form and not yet in the
    // table.
    EXPECT_EQ(h.state(), db::RowSet::State::Insert);
    EXPECT_EQ(h.fieldByName(u"STOKID"_s)->asInteger(), kira);
    EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), u"DÜKKAN KİRASI"_s);
    EXPECT_EQ(h.fieldByName(u"CARIID"_s)->asInteger(), cari);
    EXPECT_EQ(h.fieldByName(u"UNVAN"_s)->asString(), u"Mülk Sahibi"_s);
    // The card's fixed monthly amount is in the amount box, and is what is saved.
    EXPECT_EQ(h.fieldByName(u"BFIYAT"_s)->asFloat(), 7500);
    EXPECT_EQ(h.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(giris().baslik(), u"GİDER İŞLEMİ"_s);
    // The list belongs to the editing of an entry with payments, and the panel to one paid at once
    // (second argument 1). This entry is neither.
    EXPECT_FALSE(giris().odemeListesiGorunur());
    EXPECT_FALSE(giris().odemePaneliGorunur());
    giris().btnKaydetClick();
    EXPECT_EQ(satir(giris().kaydedilen(), u"TUTAR, ALACAK"_s), u"7500|7500"_s);
}

TEST_F(GGEkleDuzelt, ChecksStopTheSaveWithTheirMessage)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int kartId = kart(u"ELEKTRİK"_s, 1);
    // Remembered so that the refused saves below can be shown to have added no row.
    const int once = sonHareket();

    // No card; a closed picker changes nothing.
    {
        // Collects the messages shown while it is in scope, so each block checks just its own.
        Dialogs::ScriptedAnswers s;
        ASSERT_TRUE(giris().fnk_EkleHazirla(1, 0, 0));
        giris().btnKartSecClick();
        yaz(giris().adoGGHareket, u"BFIYAT"_s, 100.0);
        giris().btnKaydetClick();
        EXPECT_EQ(s.texts(), QStringList { u"Lütfen Bir Gelir Gider Seçin"_s });
        EXPECT_EQ(giris().kaydedilen(), 0);
    }
    // A row paid at once needs its payment date and its account.
    {
        Dialogs::ScriptedAnswers s;
        // The second argument 1 makes it an entry paid at once. That opens the payment panel and
        // fills in the company's one cash box.
        ASSERT_TRUE(giris().fnk_EkleHazirla(1, 1, kartId));
        EXPECT_TRUE(giris().odemePaneliGorunur());
        EXPECT_EQ(giris().adoGGHareket.fieldByName(u"KASABANKAID"_s)->asInteger(), kasa);
        // The date is cleared while the account is still filled in, then restored before the
        // account is set to 0. Each save therefore has a single fault, and each message can be
        // tied to its own check.
        yaz(giris().adoGGHareket, u"ODEMETARIHI"_s, QVariant());
        giris().btnKaydetClick();
        yaz(giris().adoGGHareket, u"ODEMETARIHI"_s, QDate::currentDate().startOfDay());
        yaz(giris().adoGGHareket, u"KASABANKAID"_s, 0);
        giris().btnKaydetClick();
        EXPECT_EQ(s.texts(), (QStringList { u"HATA: Odeme Tarihi Girilmemiş."_s, u"Kasa/Banka Seçilmemiş"_s }));
    }
    // Drops the refused insert, which is still open in the form.
    giris().adoGGHareket.cancel();
    EXPECT_EQ(sonHareket(), once);

    // An amount of 0 is no reason to refuse an entry.
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(giris().fnk_EkleHazirla(1, 0, kartId));
    // The amount was not touched, so it is stored as 0, while the quantity is still 1.
    giris().btnKaydetClick();
    EXPECT_TRUE(s.texts().isEmpty());
    EXPECT_EQ(satir(giris().kaydedilen(), u"TUTAR, ALACAK, MIKTAR"_s), u"0|0|1"_s);
}

TEST_F(GGEkleDuzelt, AVatRateGivesTheVatAmountInsideOrOnTopOfTheAmount)
{
    kasaEkle(u"Merkez Kasa"_s);
    const int kartId = kart(u"DANIŞMANLIK"_s, 1);
    // With the VAT inside, the share is amount × rate / (100 + rate): 1180 at 18 gives 180, and
    // 1000 at 20 gives 166.67. On top it is amount × rate / 100: 1000 at 20 gives 200, and the
    // stored total becomes 1200. The entry paid at once is saved as VAT inside even though false
    // was written: 110 at 10 gives 10 and the total stays 110, with ALACAK 0.
    const struct {
        int odemeKodu;
        QVariant kdvDahil; // null: as a new entry leaves it
        double tutar, oran;
        QString gosterilen, kayit; // KDVTUTAR shown; KDVDAHIL, KDVTUTAR, TUTAR, ALACAK stored
    } kosullar[] = {
        { 0, QVariant(), 1180, 18, u"180,00"_s, u"1|180|1180|1180"_s },
        { 0, true, 1000, 20, u"166,67"_s, u"1|166.67|1000|1000"_s },
        { 0, false, 1000, 20, u"200,00"_s, u"0|200|1200|1200"_s },
        { 0, true, 1000, 0, u"0,00"_s, u"1|0|1000|1000"_s },
        // Paid at once: what left the cash box holds its VAT.
        { 1, false, 110, 10, u"10,00"_s, u"1|10|110|0"_s },
    };
    for (const auto& k : kosullar) {
        SCOPED_TRACE(k.kayit.toStdString());
        ASSERT_TRUE(giris().fnk_EkleHazirla(1, k.odemeKodu, kartId));
        // Null leaves the field alone, which shows that a new entry starts with the VAT inside.
        if (!k.kdvDahil.isNull())
            yaz(giris().adoGGHareket, u"KDVDAHIL"_s, k.kdvDahil);
        yaz(giris().adoGGHareket, u"BFIYAT"_s, k.tutar);
        yaz(giris().adoGGHareket, u"KDVORAN"_s, k.oran);
        // Read before the save: the form works the VAT out as soon as amount and rate are in.
        EXPECT_EQ(giris().kdvTutarYazisi(), k.gosterilen);
        giris().btnKaydetClick();
        ASSERT_GT(giris().kaydedilen(), 0);
        EXPECT_EQ(satir(giris().kaydedilen(), u"KDVDAHIL, KDVTUTAR, TUTAR, ALACAK"_s), k.kayit);
    }
}

TEST_F(GGEkleDuzelt, EditingShowsThePaymentsAndMovesTheEntryWithThemToTheCardsNewAccount)
{
    const int eskiCari = cariEkle(u"Eski Mal Sahibi"_s);
    const int yeniCari = cariEkle(u"Yeni Mal Sahibi"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1, eskiCari);
    const QVariantMap eski { { u"CARIID"_s, eskiCari }, { u"UNVAN"_s, u"Eski Mal Sahibi"_s } };
    const int girisId = ggGiris(kira, 1, 1000, eski);
    const int odeme1 = ggOdeme(girisId, 300, eski);
    const int odeme2 = ggOdeme(girisId, 100, eski);
    // The row stays in the table marked SILINDI, so it must be left out of the sums, the payments
    // list and the move.
    const int silinen = ggOdeme(girisId, 50, { { u"CARIID"_s, eskiCari }, { u"SILINDI"_s, true } });
    const int baskaGiris = ggGiris(kira, 1, 80, eski);
    // -680: the two live payments make 400, and the deleted 50 does not count.
    EXPECT_EQ(cariBakiye(eskiCari), -1000 + 400 - 80);

    // Missing and deleted rows are not edited.
    for (const int id : { 9999, silinen }) {
        Dialogs::ScriptedAnswers s;
        giris().fnk_GelGidDUZELT(id);
        EXPECT_EQ(s.texts(), QStringList { u"Düzeltmeye uygun kayıt bulunamadı."_s });
    }
    // Both refusals came before the form was shown.
    EXPECT_EQ(gosterilen, 0);

    // Relinking the card alone moves no rows; the entry follows when it is next saved.
    kartaBagla(kira, yeniCari);
    QStringList yazilan;
    // Records each statement that is not a SELECT just before it runs, to check the columns
    // written.
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && !sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            yazilan << sql;
    });
    girisAdimlari = [&](TfrmGG_EkleDuzelt& f) {
        EXPECT_TRUE(f.odemeListesiGorunur());
        // The live payments of 300 and 100. They leave 600 of 1000, and once 1200 is typed the
        // remainder becomes 800 without a save.
        EXPECT_EQ(f.adoOdemeler.recordCount(), 2);
        EXPECT_EQ(f.toplamOdemeYazisi(), u"400,00"_s);
        EXPECT_EQ(f.kalanOdemeYazisi(), u"600,00"_s);
        EXPECT_EQ(f.baslik(), u"GİDER İŞLEMİ"_s);
        yaz(f.adoGGHareket, u"BFIYAT"_s, 1200.0);
        EXPECT_EQ(f.kalanOdemeYazisi(), u"800,00"_s);
        f.btnKaydetClick();
    };
    giris().fnk_GelGidDUZELT(girisId);
    // The hook refers to the local list yazilan, so it is taken off once the save is done.
    conn().setExecuteHook({});
    EXPECT_EQ(gosterilen, 1);
    ASSERT_EQ(giris().kaydedilen(), girisId);
    // The computed paid amount is never part of a write.
    for (const QString& sql : yazilan)
        EXPECT_FALSE(sql.contains(u"HSB_"_s, Qt::CaseInsensitive)) << sql.toStdString();

    const QString yeni = QString::number(yeniCari) + u"|Yeni Mal Sahibi"_s;
    EXPECT_EQ(satir(girisId, u"CARIID, UNVAN, ALACAK"_s), yeni + u"|1200"_s);
    EXPECT_EQ(satir(odeme1, u"CARIID, UNVAN"_s), yeni);
    EXPECT_EQ(satir(odeme2, u"CARIID, UNVAN"_s), yeni);
    // A deleted payment and another entry of the card stay where they were.
    EXPECT_EQ(satir(silinen, u"CARIID"_s).toInt(), eskiCari);
    EXPECT_EQ(satir(baskaGiris, u"CARIID"_s).toInt(), eskiCari);
    // What is left here is the other entry of 80. The new account holds the whole of the moved
    // entry, -1200 and its payments of 400, so -800.
    EXPECT_EQ(cariBakiye(eskiCari), -80);
    EXPECT_EQ(cariBakiye(yeniCari), -1200 + 400);
}

// Payments are made in the entry's currency and with its card, so changing either afterwards would
// leave them at odds with the entry. Deleted payments do not lock anything.
TEST_F(GGEkleDuzelt, CurrencyAndCardAreLockedWhileTheEntryHasLivePayments)
{
    const QString kilit = u"Bu işlemin ödemeleri var: ödemeler işlemin para birimi ve kartıyla yapıldığı için bunlar "
                          "değiştirilemez. Önce ödemeleri silin."_s;
    kasaEkle(u"Merkez Kasa"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1);
    const int aidat = kart(u"AİDAT"_s, 1);
    const int odenmis = ggGiris(kira, 1, 1000);
    ggOdeme(odenmis, 1000);
    // Its one payment is deleted, so it behaves as an entry without payments.
    const int silinmisOdemeli = ggGiris(kira, 1, 400);
    ggOdeme(silinmisOdemeli, 400, { { u"SILINDI"_s, true } });

    const struct {
        int id;
        const char* alan;
        QVariant deger;
        bool kilitli;
    } kosullar[] = {
        { odenmis, "PARABIRIMID", u"EUR"_s, true },
        { odenmis, "STOKID", aidat, true },
        { silinmisOdemeli, "PARABIRIMID", u"EUR"_s, false },
        { silinmisOdemeli, "STOKID", aidat, false },
    };
    for (const auto& k : kosullar) {
        SCOPED_TRACE(k.alan);
        const QString once = satir(k.id, u"PARABIRIMID, STOKID, TUTAR"_s);
        ASSERT_TRUE(giris().fnk_DuzeltHazirla(k.id));
        EXPECT_EQ(giris().kilitNedeni(), k.kilitli ? kilit : QString());
        Dialogs::ScriptedAnswers s;
        // The dataset itself takes the new value; the refusal comes at the save.
        yaz(giris().adoGGHareket, QString::fromLatin1(k.alan), k.deger);
        giris().btnKaydetClick();
        if (k.kilitli) {
            EXPECT_EQ(s.texts(), QStringList { kilit });
            EXPECT_EQ(giris().kaydedilen(), 0);
            // The other columns are compared too, so that a refused save cannot have stored part
            // of the change.
            EXPECT_EQ(satir(k.id, u"PARABIRIMID, STOKID, TUTAR"_s), once);
        } else {
            EXPECT_TRUE(s.texts().isEmpty());
            EXPECT_EQ(satir(k.id, QString::fromLatin1(k.alan)), k.deger.toString());
        }
        // A refused change is still open in the form and has to be dropped before the next row is
        // loaded.
        giris().adoGGHareket.cancel();
    }

    // What stays editable is saved, and the paid entry stays paid: nothing is offered again.
    ASSERT_TRUE(giris().fnk_DuzeltHazirla(odenmis));
    EXPECT_EQ(giris().kalanOdemeYazisi(), u"0,00"_s);
    yaz(giris().adoGGHareket, u"ACIKLAMA"_s, u"Ocak kirası"_s);
    giris().btnKaydetClick();
    EXPECT_EQ(giris().kaydedilen(), odenmis);
    // With 1000 of 1000 paid, the payment form opens with 0 as the amount to pay.
    ASSERT_TRUE(odeme().fnk_EkleHazirla(odenecek(odenmis), 1, 1));
    EXPECT_EQ(odeme().adoGGOdeme.fieldByName(u"TUTAR"_s)->asFloat(), 0);
    odeme().adoGGOdeme.cancel();
    // A new entry chooses freely.
    ASSERT_TRUE(giris().fnk_EkleHazirla(1, 0, kira));
    EXPECT_TRUE(giris().kilitNedeni().isEmpty());
}

// The document number, the entry and its payments are written in one save, so a failure at any of
// those writes must undo the ones before it.
TEST_F(GGEkleDuzelt, AFailedWriteWhileTheEntryMovesWithItsPaymentsLeavesTheDatabaseAsItWas)
{
    const int eskiCari = cariEkle(u"Eski Mal Sahibi"_s);
    const int yeniCari = cariEkle(u"Yeni Mal Sahibi"_s);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int kira = kart(u"DÜKKAN KİRASI"_s, 1, eskiCari);
    const QVariantMap eski { { u"CARIID"_s, eskiCari }, { u"KASABANKAID"_s, kasa } };
    // Saved without a document number, so the save has to take one and the counter table is among
    // the writes that can fail.
    const int girisId = ggGiris(kira, 1, 1000, { { u"CARIID"_s, eskiCari } });
    ggOdeme(girisId, 300, eski);
    ggOdeme(girisId, 200, eski);
    kartaBagla(kira, yeniCari);
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"Kodlar"_s };
    // Full contents of both tables, to be compared after each failed attempt.
    const QStringList once = tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s);
    const double kasaOnce = kasaBakiye(kasa);

    ASSERT_TRUE(giris().fnk_DuzeltHazirla(girisId));
    yaz(giris().adoGGHareket, u"BFIYAT"_s, 1100.0);
    // Presses save again and again, each time with a later write failing, until one goes through.
    // The first function makes an attempt and tells whether it succeeded, the second checks what a
    // failed one left behind.
    const int n = yazmaHatalariyla(
        tablolar,
        [] {
            giris().btnKaydetClick();
            return giris().kaydedilen() != 0;
        },
        [&] {
            EXPECT_EQ(tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s), once);
            EXPECT_EQ(kasaBakiye(kasa), kasaOnce);
            EXPECT_EQ(cariBakiye(yeniCari), 0);
            // What was typed waits for another try.
            const db::Dataset& h = giris().adoGGHareket;
            EXPECT_EQ(h.state(), db::RowSet::State::Edit);
            EXPECT_EQ(h.fieldByName(u"BFIYAT"_s)->asFloat(), 1100);
            // The counter went back with the rest, so the number must leave the form as well. If
            // it stayed, the next try would keep it as a typed number and the counter would later
            // give it out again.
            EXPECT_TRUE(h.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
        });
    // The number, the row and the move of the payments each failed once.
    EXPECT_GE(n, 4);
    EXPECT_EQ(cariBakiye(eskiCari), 0);
    // The payments of 300 and 200 came along with the entry, now 1100, which makes -600.
    EXPECT_EQ(cariBakiye(yeniCari), -1100 + 500);
    // The payments changed their account and not their amount or cash box, so the cash balance
    // stays.
    EXPECT_EQ(kasaBakiye(kasa), kasaOnce);
    EXPECT_TRUE(butunlukTamam());
}

TEST_F(GGEkleDuzelt, RegistrationPutsBothFormsBehindTheEntries)
{
    TEkranKaydi k;
    // Registration makes the entry points reached through GelirGiderGirisleri open the real forms.
    fnk_GelirGiderEkranlariniKaydet(k);
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int kartId = kart(u"ELEKTRİK"_s, 1);
    const int girisId = ggGiris(kartId, 1, 100);
    const int odemeId = ggOdeme(girisId, 40, { { u"KASABANKAID"_s, kasa } });
    QStringList acilan;
    // These steps note what was opened and do not save, which is why the four calls below return
    // 0.
    girisAdimlari = [&](TfrmGG_EkleDuzelt& f) {
        acilan << f.baslik() + u" "_s + f.adoGGHareket.fieldByName(u"CARIHAREKETID"_s)->asString();
    };
    odemeAdimlari = [&](TfrmGG_OdemeEkleDuzelt& f) {
        acilan << f.baslik() + u" "_s + f.adoGGOdeme.fieldByName(u"TUTAR"_s)->asString();
    };
    TGelirGiderGirisleri& g = GelirGiderGirisleri();
    EXPECT_EQ(g.fnk_GelGidEKLE(0, 0, 0, 0), 0);
    EXPECT_EQ(g.fnk_GelGidDUZELT(girisId), 0);
    // The payment form offers what is still open: 100 less the 40 already paid is 60. Editing the
    // payment shows its own 40.
    EXPECT_EQ(g.fnk_GelGidOdemeEKLE(odenecek(girisId), 1, 1, 0, 0), 0);
    EXPECT_EQ(g.fnk_GelGidOdemeDUZELT(odemeId), 0);
    // An empty row of the caller opens nothing.
    EXPECT_EQ(g.fnk_GelGidOdemeEKLE({}, 1, 1, 0, 0), 0);
    // Four openings for five calls. The first text ends in a space because a new entry has no id
    // before it is saved.
    EXPECT_EQ(acilan,
        (QStringList { u"GELİR İŞLEMİ "_s, u"GİDER İŞLEMİ "_s + QString::number(girisId), u"GİDER İŞLEMİ 60"_s,
            u"GİDER İŞLEMİ 40"_s }));
}

} // namespace
