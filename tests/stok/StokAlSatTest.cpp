// The stock purchase and sale dialog: its row's defaults and card lookup, the two units, the checks
// of "DEVAM " and "KAYDET " in their order, numbering, the one-transaction save, the rows it
// refuses to edit, the router's way in and the voucher.
#include "cari/HareketYonlendirici.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/ui/BalloonTip.h"
#include "stok/StokAlSatKurallari.h"
#include "stok/StokAlSatU.h"
#include "stok/StokBirim.h"
#include "stok/StokKartGiris.h"
#include "support/OnizlemeYakala.h"
#include "tests/stok/StokKartTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>

namespace {

// Tests the entry and saving of a single stock purchase or sale, first on a bare dataset and then
// through the dialog itself. A typical test opens a row with yeni, types into it with gir, stores
// it with fnk_StokAlSatKaydet and reads it back with kayit; ScriptedAnswers replies to the
// questions and records each text shown. Refusals and failures are proved by comparing resim
// before and after. The window tests set the form's pencereGoster hook, which receives the form in
// place of a visible window. The form, the screen registry and the card entry points outlive a
// test, so SetUp keeps copies of the last two and TearDown restores them and clears the form.
class StokAlSat : public StokKartDbTest, public OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the rows below are added to,
        // and the datasets closed on, a database that is set up.
        StokKartDbTest::SetUp();
        // New rows take this currency by default. The "DEVAM " test relies on it: an account in
        // USD chosen later must not replace the TRY already in the row.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Both copies have to be taken before the window is registered two lines down; taken
        // afterwards, TearDown would put back this test's registration instead of the earlier
        // state.
        m_kayit = EkranKaydi().frmStokAlSat;
        m_stokGirisleri = StokKartGirisleri();
        fnk_StokAlSatPenceresiKaydet(EkranKaydi());
        // The one warehouse in the test data. yeni never passes a warehouse, yet new rows are
        // expected to carry this one.
        depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s } });
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"CHKODUTXT"_s, u"C-001"_s }, { u"ADRES1"_s, u"Moda Cd. 5"_s },
                { u"SEHIR1"_s, u"İstanbul"_s } });
        // The values are chosen so that their source shows: VAT 10 differs from the default 20,
        // and the sale price 12.5 from the purchase price 8. With both prices marked as including
        // VAT, changing the rate leaves a row's total alone.
        cay = kartEkle({ { u"STOKADI"_s, u"Çay"_s }, { u"STOKKODUTXT"_s, u"CAY-1"_s }, { u"BARKOD"_s, u"8690001"_s },
            { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s }, { u"KDVORAN"_s, 10.0 },
            { u"SATISFIYAT1"_s, 12.5 }, { u"ALISFIYAT1"_s, 8.0 }, { u"KDVDAHILSATISFIYAT"_s, true },
            { u"KDVDAHILALISFIYAT"_s, true } });
        // One KOLI is 12 ADET. Code X multiplies, so 2 KOLI at 60 become 24 ADET at 60 / 12 = 5,
        // the figures that come back in several tests.
        koli = satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
            { { u"BAGLI_STOKID"_s, cay }, { u"STOKBIRIM"_s, u"KOLI"_s }, { u"STOKBIRIMKODU"_s, u"XBX"_s },
                { u"KATSAYI_ISLEMKODU"_s, u"X"_s }, { u"KATSAYI"_s, 12.0 } });
    }
    void TearDown() override
    {
        TfrmStokAlSat& f = frmStokAlSat();
        // The hook is usually a lambda holding references to a test's locals, so it must not
        // outlive that test on the shared form.
        f.pencereGoster = {};
        f.hide();
        // Closing drops a row still being inserted or edited, so the next test does not meet it on
        // the shared form.
        for (db::RowSet* d : std::initializer_list<db::RowSet*> { &f.adoStokHar, &f.FDCariBul, &f.adoDepo, &f.memBirim })
            d->close();
        EkranKaydi().frmStokAlSat = m_kayit;
        StokKartGirisleri() = m_stokGirisleri;
        StokKartDbTest::TearDown();
    }

    // A new row as the dialog opens it for the account and card.
    void yeni(db::Dataset& har, int stokId, int cariId)
    {
        // Id 0 opens the dataset for a new row instead of a stored one. A failing ASSERT leaves
        // just this helper and the calling test runs on, which is why the first test checks the
        // Insert state for itself.
        ASSERT_TRUE(fnk_StokAlSatAc(har, 0));
        tfStokHarInfo h;
        h.sth_CariID = cariId;
        h.sth_StokID = stokId;
        fnk_StokAlSatYeni(har, h, fnk_CanliDepolar());
    }
    static void gir(db::RowSet& har, const QString& alan, const QVariant& v)
    {
        // Just a row in Browse is switched to editing; one being inserted stays in Insert, which
        // later checks look for. Nothing is posted, so the value waits in the row until the save.
        if (har.state() == db::RowSet::State::Browse)
            har.edit();
        har.fieldByName(alan)->setValue(v);
    }
    static QString yazi(const db::RowSet& har, const QString& alan) { return har.fieldByName(alan)->asString(); }
    static double sayi(const db::RowSet& har, const QString& alan) { return har.fieldByName(alan)->asFloat(); }
    // The stored row as "ISLEMKODU|MIKTAR|BFIYAT|MIKTAR2|BFIYAT2|STOKBIRIM2|BORC|ALACAK|giren|çıkan".
    static QString kayit(int id)
    {
        // The amounts are rounded to two places so that floating point noise cannot break the text
        // comparison. If the id has no row, value(0) gives an empty string and the comparison
        // fails instead of reading past the end.
        return queryRows(conn(),
            u"SELECT ISLEMKODU, MIKTAR, BFIYAT, MIKTAR2, BFIYAT2, STOKBIRIM2, ROUND(BORC, 2), ROUND(ALACAK, 2), "
            "CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK FROM "_s
                + hareketTablosu() + u" WHERE CARIHAREKETID=?"_s,
            { id })
            .value(0);
    }
    // The journal and the counters, whole.
    static QStringList resim() { return tabloResmi(hareketTablosu()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); }

    // Ids of the rows SetUp inserts. The tests also pass 0 where no account, card or warehouse is
    // to be chosen.
    int depo = 0, cari = 0, cay = 0, koli = 0;

private:
    // The value given here is just a start; SetUp replaces it with the registry's entry.
    ekran::Islem<tfStokHarInfo, tfFormAcIT> m_kayit { QString(), 305 };
    TStokKartGirisleri m_stokGirisleri;
};

TEST_F(StokAlSat, ANewRowTakesItsDefaultsAndTheCardsPriceWhileItsOwnIsZero)
{
    // No answers are scripted, because filling a row must not ask anything; the last line of the
    // test checks that no text was shown.
    Dialogs::ScriptedAnswers s;
    db::Dataset har;
    yeni(har, cay, cari);
    ASSERT_EQ(har.state(), db::RowSet::State::Insert);
    // Compared as text, so one table covers numbers and strings alike, and a mismatch names its
    // column. The empty EVRAKNO matters: opening a row gives it no document number, that happens
    // on saving.
    const std::pair<const char16_t*, QString> beklenen[] = {
        { u"HAREKETTURKODU", u"1"_s },
        { u"ISLEMKODU", u"0"_s },
        { u"CARIID", QString::number(cari) },
        { u"UNVAN", u"Demir Ticaret"_s },
        { u"STOKID", QString::number(cay) },
        { u"STOKADI", u"Çay"_s },
        { u"STOKKODUTXT", u"CAY-1"_s },
        { u"BARKOD", u"8690001"_s },
        { u"STOKBIRIM2", u"ADET"_s },
        { u"STOKBIRIM2_KATSAYIISLEMKODU", u"X"_s },
        { u"KDVORAN", u"10"_s }, // the card's, over the default 20
        { u"DEPOID", QString::number(depo) },
        { u"DEPOADI", u"MERKEZ"_s },
        { u"PARABIRIMID", u"TRY"_s },
        { u"EVRAKNO", QString() },
    };
    for (const auto& [alan, deger] : beklenen)
        EXPECT_EQ(yazi(har, QString::fromUtf16(alan)), deger) << QString::fromUtf16(alan).toStdString();
    // The date is today at midnight, without a time of day. A run that crosses midnight between
    // opening the row and this line would compare two different days.
    EXPECT_EQ(har.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_FALSE(yazi(har, u"REF_NO"_s).isEmpty());
    EXPECT_DOUBLE_EQ(sayi(har, u"MIKTAR"_s), 1);
    EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT"_s), 12.5);
    // The row starts in the card's base unit, where one entered unit is one base unit, so both
    // prices are the same.
    EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT2"_s), 12.5);

    // The purchase side keeps the sale price the row already has.
    fnk_StokAlSatIslemSec(har, 1);
    EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT"_s), 12.5);
    // A card chosen again for a purchase at price 0 takes the purchase price.
    gir(har, u"BFIYAT"_s, 0.0);
    fnk_StokAlSatKartSec(har, cay);
    EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT"_s), 8);

    // Nothing found: no account, no card, the defaults' unit.
    db::Dataset bos;
    // Account 999 does not exist and card 0 means none. The unknown account must not stay in the
    // row: CARIID falls back to 0, which the later checks treat as not chosen.
    yeni(bos, 0, 999);
    EXPECT_EQ(yazi(bos, u"CARIID"_s), u"0"_s);
    EXPECT_EQ(yazi(bos, u"STOKID"_s), u"0"_s);
    EXPECT_EQ(yazi(bos, u"STOKBIRIMKODU2"_s), u"C62"_s);
    EXPECT_DOUBLE_EQ(sayi(bos, u"KDVORAN"_s), 20);
    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();
}

TEST_F(StokAlSat, TheUnitsConvertBothWaysAndASaleOrPurchaseIsStoredOnItsSide)
{
    const struct {
        int islem;
        QString beklenen; // ISLEMKODU|MIKTAR|BFIYAT|MIKTAR2|BFIYAT2|STOKBIRIM2|BORC|ALACAK|in|out
    } durumlar[] = {
        { 0, u"0|24|5|2|60|KOLI|120|0|0|24"_s }, // sale: debit, out
        { 1, u"1|24|5|2|60|KOLI|0|120|24|0"_s }, // purchase: credit, in
    };
    for (const auto& d : durumlar) {
        // One Yes is enough, as saving asks a single question here; the check on the texts at the
        // end of the loop body proves it.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        db::Dataset har;
        yeni(har, cay, cari);
        fnk_StokAlSatIslemSec(har, d.islem);
        // The list holds the base unit first and the additional units after it, so index 1 is
        // KOLI.
        const QList<TStokBirimi> birimler = fnk_StokBirimleri(cay);
        ASSERT_EQ(birimler.size(), 2);
        // An empty string means that the unit was accepted. From here on MIKTAR2 and BFIYAT2 are
        // in KOLI, while MIKTAR and BFIYAT stay in ADET.
        EXPECT_EQ(fnk_SatirBirimSec(har, birimler[1]), QString());
        gir(har, u"MIKTAR2"_s, 2.0);
        gir(har, u"BFIYAT2"_s, 60.0);
        // Works from the entered unit to the base unit: the quantity is multiplied, 2 x 12 = 24,
        // and the price divided, 60 / 12 = 5, so the total of 120 is the same on both sides.
        fnk_SatirTemeleCevir(har);
        EXPECT_DOUBLE_EQ(sayi(har, u"MIKTAR"_s), 24);
        EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT"_s), 5);
        // Typed in the base unit, back into KOLI.
        gir(har, u"MIKTAR"_s, 36.0);
        // The opposite direction: 36 / 12 = 3 KOLI, and 5 x 12 = 60 for each. gir changes one
        // field alone, so the matching conversion has to be called after typing.
        fnk_SatirGirileneCevir(har);
        EXPECT_DOUBLE_EQ(sayi(har, u"MIKTAR2"_s), 3);
        EXPECT_DOUBLE_EQ(sayi(har, u"BFIYAT2"_s), 60);
        // Back to 2 KOLI, so that the row saved below is the one in the table, with 24 ADET and
        // 120 in all.
        gir(har, u"MIKTAR2"_s, 2.0);
        fnk_SatirTemeleCevir(har);
        // 20 % VAT included in the price: 120 in all.
        gir(har, u"KDVORAN"_s, 20.0);
        EXPECT_DOUBLE_EQ(sayi(har, u"HSB_NetTutar"_s), 120);

        const int id = fnk_StokAlSatKaydet(har);
        ASSERT_GT(id, 0) << d.islem;
        EXPECT_EQ(kayit(id), d.beklenen);
        // An empty description: name # quantity in the base unit - base unit.
        EXPECT_EQ(deger(id, u"ACIKLAMA"_s).toString(), u"Çay # 24-ADET"_s);
        EXPECT_EQ(s.texts(),
            QStringList { fnk_StokAlSatIslemAdi(d.islem) + u"\rİşlemi Kaydetmek İstiyor musunuz?"_s });
    }
    // A fraction in the description is written the default way.
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    db::Dataset har;
    yeni(har, cay, cari);
    // The unit is still ADET here, so the conversion keeps 2.5 as it is; the description shows it
    // with a decimal comma.
    gir(har, u"MIKTAR2"_s, 2.5);
    fnk_SatirTemeleCevir(har);
    const int id = fnk_StokAlSatKaydet(har);
    EXPECT_EQ(deger(id, u"ACIKLAMA"_s).toString(), u"Çay # 2,5-ADET"_s);
}

TEST_F(StokAlSat, DevamAsksForTheAccountTheCardAndTheWarehouseInThatOrder)
{
    db::Dataset har;
    yeni(har, 0, 0);
    // A new row already has the default warehouse, so it is cleared to let the third check come
    // up.
    gir(har, u"DEPOID"_s, 0);
    // The check returns the first thing missing and where to point the user. Each step below
    // supplies just that one thing and asks again, which proves the order account, card,
    // warehouse.
    TStokAlSatUyari u = fnk_StokAlSatDevamKontrol(har);
    EXPECT_EQ(u.yer, TStokAlSatYeri::CariSec);
    EXPECT_EQ(u.balon, u"Cari Hesap Kartı Seçin"_s);
    EXPECT_EQ(u.baslik, u"Cari Seçin"_s);
    EXPECT_EQ(u.mesaj, u"Cari Hesap Kartı Seçin"_s);
    EXPECT_EQ(u.sure, 5000);
    fnk_StokAlSatCariSec(har, cari, u"Demir Ticaret"_s, u"USD"_s);
    EXPECT_EQ(yazi(har, u"PARABIRIMID"_s), u"TRY"_s); // the row has one already
    u = fnk_StokAlSatDevamKontrol(har);
    EXPECT_EQ(u.yer, TStokAlSatYeri::StokSec);
    EXPECT_EQ(u.balon, u"İşlem yapılacak STOK KARTI Seçilmemiş"_s);
    EXPECT_EQ(u.baslik, u"Stok Secin"_s);
    EXPECT_EQ(u.mesaj, u.balon);
    fnk_StokAlSatKartSec(har, cay);
    u = fnk_StokAlSatDevamKontrol(har);
    EXPECT_EQ(u.yer, TStokAlSatYeri::Depo);
    EXPECT_EQ(u.balon, u"İşlem yapılacak DEPO Seçilmemiş"_s);
    EXPECT_TRUE(u.mesaj.isEmpty()); // a balloon only
    gir(har, u"DEPOID"_s, depo);
    EXPECT_EQ(fnk_StokAlSatDevamKontrol(har).yer, TStokAlSatYeri::Yok);
}

TEST_F(StokAlSat, TheSaveChecksRunInOrderAndOnlyAnAcceptedRowIsStored)
{
    const QString fiyatSorusu = u"Birim Fiyat 0 girilmiş. Yinede Devam Etmek istiyor musunuz?\r"_s;
    const QString satisSorusu = u"Stok Satış İşlemi\rİşlemi Kaydetmek İstiyor musunuz?"_s;
    const QString miktarHatasi = u"Miktar Sıfırdan büyük olması gerekir."_s;
    // gosterilen lists every text expected, in order, so a check that runs too early or after a
    // refusal fails the case too. "price 0, quantity 0" has no account or card either: the price
    // question is answered Yes, then the quantity error ends it before the account is looked at.
    const struct {
        const char* ad;
        double miktar, fiyat;
        bool cariVar, stokVar;
        std::vector<int> cevaplar;
        QStringList gosterilen;
        bool kaydedildi;
    } durumlar[] = {
        { "price 0, Hayır", 1, 0, true, true, { Dialogs::mrNo }, { fiyatSorusu }, false },
        { "price 0, Evet", 1, 0, true, true, { Dialogs::mrYes, Dialogs::mrYes }, { fiyatSorusu, satisSorusu }, true },
        // The price question comes before every other check.
        { "price 0, quantity 0", 0, 0, false, false, { Dialogs::mrYes }, { fiyatSorusu, miktarHatasi }, false },
        { "quantity 0", 0, 5, true, true, {}, { miktarHatasi }, false },
        { "quantity -1", -1, 5, true, true, {}, { miktarHatasi }, false },
        { "price -5", 1, -5, true, true, {}, { TfonkKontrol::kEksiFiyat }, false },
        { "no account before no card", 1, 5, false, false, {},
            { u"Cari hesap kartı seçilmemiş. İşlem yapılacak Cari Kartı seçin"_s }, false },
        { "no card", 1, 5, true, false, {}, { u"Stok kartı seçilmemiş. İşlem yapılacak Stok Kartı seçin"_s }, false },
        { "side Hayır", 1, 5, true, true, { Dialogs::mrNo }, { satisSorusu }, false },
        { "side Evet", 1, 5, true, true, { Dialogs::mrYes }, { satisSorusu }, true },
    };
    for (const auto& d : durumlar) {
        db::Dataset har;
        // Without a card the row gets no price or unit from it, but quantity and price are typed
        // below in any case, so each case differs just in what its table row says.
        yeni(har, d.stokVar ? cay : 0, d.cariVar ? cari : 0);
        gir(har, u"MIKTAR"_s, d.miktar);
        gir(har, u"BFIYAT"_s, d.fiyat);
        // Taken after the row is opened, so the comparison covers the save alone.
        const QStringList once = resim();
        Dialogs::ScriptedAnswers s;
        for (int c : d.cevaplar)
            s.push(c);
        const int id = fnk_StokAlSatKaydet(har);
        EXPECT_EQ(s.texts(), d.gosterilen) << d.ad;
        EXPECT_EQ(id > 0, d.kaydedildi) << d.ad;
        if (!d.kaydedildi) {
            EXPECT_EQ(resim(), once) << d.ad;
            EXPECT_EQ(har.state(), db::RowSet::State::Insert) << d.ad; // still there to be corrected
        }
    }
}

TEST_F(StokAlSat, WithNoNegativeStockOnASaleIsMeasuredAgainstTheStockOnHand)
{
    // With this setting on, a sale may bring the stock down to zero but not below.
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    // The incoming quantity is written out here because the row is inserted directly, not through
    // the save that works these figures out. It gives 3 on hand to start with.
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"ISLEMKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"STOKID"_s, cay },
        { u"MIKTAR"_s, 3 }, { u"BFIYAT"_s, 4 }, { u"DEPOID"_s, depo }, { u"CALC_GIRENSTOKMIK"_s, 3 },
        { u"CALC_CIKANSTOKMIK"_s, 0 } });
    const QString satisSorusu = u"Stok Satış İşlemi\rİşlemi Kaydetmek İstiyor musunuz?"_s;
    // The cases build on each other and must stay in this order: with 3 on hand a sale of 5 is
    // refused, the purchase of 5 makes 8, the sale of 8 leaves 0, and then even 1 more is refused.
    const struct {
        const char* ad;
        int islemKodu;
        double miktar;
        bool kaydedildi;
    } durumlar[] = {
        { "a sale above the stock", 0, 5, false },
        { "a purchase is never measured", 1, 5, true },
        { "all of it", 0, 8, true },
        { "one more", 0, 1, false },
    };
    for (const auto& d : durumlar) {
        db::Dataset har;
        yeni(har, cay, cari);
        fnk_StokAlSatIslemSec(har, d.islemKodu);
        gir(har, u"MIKTAR"_s, d.miktar);
        gir(har, u"BFIYAT"_s, 5.0);
        const QStringList once = resim();
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        const int id = fnk_StokAlSatKaydet(har);
        EXPECT_EQ(id > 0, d.kaydedildi) << d.ad;
        if (d.kaydedildi)
            continue;
        // The stock is measured after the user has confirmed the sale, so a refused one shows two
        // texts: the question and then the shortage.
        ASSERT_EQ(s.texts().size(), 2) << d.ad;
        EXPECT_EQ(s.texts().value(0), satisSorusu) << d.ad;
        EXPECT_TRUE(s.texts().value(1).startsWith(u"Stok Miktarınız yetersiz \rMevcut Miktar :"_s)) << d.ad;
        EXPECT_EQ(resim(), once) << d.ad; // not even a number taken
        EXPECT_EQ(har.state(), db::RowSet::State::Insert) << d.ad;
    }
}

TEST_F(StokAlSat, ASavedRowQueuesItsCardAndTheCardAnEditLeft)
{
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    // The hooks are shared by the whole program and the one set below refers to a local list. The
    // guard restores them even when an ASSERT ends the test early.
    const auto geriKoy = qScopeGuard([kancalar] { TfonkKontrol::kancalar() = kancalar; });
    QList<int> kuyruk;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [&kuyruk](int id, bool) { kuyruk << id; };
    const int kahve = kartEkle({ { u"STOKADI"_s, u"Kahve"_s }, { u"STOKBIRIM"_s, u"ADET"_s } });

    db::Dataset har;
    yeni(har, cay, cari);
    gir(har, u"BFIYAT"_s, 5.0);
    int id = 0;
    {
        // The braces end this script before the second one is created further down, so each save
        // has its own answers.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        id = fnk_StokAlSatKaydet(har);
    }
    ASSERT_GT(id, 0);
    EXPECT_EQ(kuyruk, QList<int> { cay });

    kuyruk.clear();
    // Opening by id loads the stored row; saving it must return the same id, which shows that it
    // was updated and not inserted again.
    ASSERT_TRUE(fnk_StokAlSatAc(har, id));
    har.edit();
    fnk_StokAlSatKartSec(har, kahve);
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    ASSERT_EQ(fnk_StokAlSatKaydet(har), id);
    // Moving the row from Çay to Kahve changes the stock of both, so both cards are queued, the
    // one it left first.
    EXPECT_EQ(kuyruk, (QList<int> { cay, kahve }));
}

TEST_F(StokAlSat, ADiscountOutsideZeroToHundredIsRefused)
{
    db::Dataset har;
    yeni(har, cay, cari);
    gir(har, u"ISKORAN1"_s, 150.0);
    // Empty on purpose: the refusal has to come before the question whether to save. The price of
    // 12.5 from the card keeps the zero price question away.
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(fnk_StokAlSatKaydet(har), 0);
    EXPECT_EQ(s.texts(), QStringList { u"HATA: İskonto 1 oranı 0 ile 100 arasında olmalıdır."_s });
}

TEST_F(StokAlSat, TheNumberIsKeptOrRenewedByTheSetting)
{
    const int eski = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Eski Ad"_s },
        { u"STOKID"_s, cay }, { u"STOKADI"_s, u"Çay"_s }, { u"STOKBIRIM"_s, u"ADET"_s }, { u"MIKTAR"_s, 3 },
        { u"BFIYAT"_s, 4 }, { u"EVRAKNO"_s, u"A-1"_s }, { u"ACIKLAMA"_s, u"elle"_s }, { u"DEPOID"_s, depo } });
    // With bossaVer on, a number is given just to a row whose EVRAKNO is empty, so a typed "EL-7"
    // stays. With it off, each save takes the next number, even over a typed one or the "A-1" of
    // an edited row.
    const struct {
        bool bossaVer;
        int hareket; // 0: a new row
        QString yazilan;
        bool yeniNumara;
    } durumlar[] = {
        { true, 0, QString(), true },
        { true, 0, u"EL-7"_s, false },
        { true, eski, u"A-1"_s, false },
        { false, eski, u"A-1"_s, true }, // an edited row is renumbered
        { false, 0, u"EL-7"_s, true },
    };
    for (const auto& d : durumlar) {
        Ayarlar().CBKodBolumuBossaKodVer = d.bossaVer;
        db::Dataset har;
        if (d.hareket == 0) {
            yeni(har, cay, cari);
        } else {
            ASSERT_TRUE(fnk_StokAlSatAc(har, d.hareket));
            EXPECT_EQ(fnk_StokAlSatDuzeltmeEngeli(har), QString());
        }
        gir(har, u"BFIYAT"_s, 4.0);
        gir(har, u"EVRAKNO"_s, d.yazilan);
        // Called with false it tells the next number without using it up, otherwise the save would
        // get the one after. It has to be read before the save, which moves the counter on.
        const QString sonraki = TFonk::fnk_OtoKodVer(u"StokHareketEvrakNo"_s, false);
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        const int id = fnk_StokAlSatKaydet(har);
        ASSERT_GT(id, 0);
        EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), d.yeniNumara ? sonraki : d.yazilan)
            << d.bossaVer << " " << d.yazilan.toStdString();
    }
    // The edited row took the account's current title and kept its own description.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN='Demir Ticaret A.Ş.' WHERE CARIID=?"_s, { cari });
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    db::Dataset har;
    ASSERT_TRUE(fnk_StokAlSatAc(har, eski));
    // Saved without any field being typed, so the new title can come just from the account card,
    // looked up again during the save.
    ASSERT_EQ(fnk_StokAlSatKaydet(har), eski);
    EXPECT_EQ(deger(eski, u"UNVAN"_s).toString(), u"Demir Ticaret A.Ş."_s);
    EXPECT_EQ(deger(eski, u"ACIKLAMA"_s).toString(), u"elle"_s);
    EXPECT_EQ(kayit(eski), u"0|3|4|0|0|NULL|12|0|0|3"_s); // recomputed: the figures were never worked out before
}

TEST_F(StokAlSat, AFailedWriteLeavesTheDatabaseAsItWasAndTheRowAsTyped)
{
    const int eski = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"STOKID"_s, cay },
        { u"STOKADI"_s, u"Çay"_s }, { u"MIKTAR"_s, 3 }, { u"BFIYAT"_s, 4 }, { u"EVRAKNO"_s, u"A-1"_s },
        { u"DEPOID"_s, depo } });
    Ayarlar().CBKodBolumuBossaKodVer = false; // every save takes a number
    // 0 stands for a new row, the other for editing a stored one; both ways of saving have to be
    // undone completely.
    for (int hareket : { 0, eski }) {
        const QStringList once = resim();
        bool kaydedildi = false;
        // The counter, the row and the recompute's statements, failing one after another.
        for (int n = 1; n < 30 && !kaydedildi; ++n) {
            // A fresh dataset for each pass, so nothing left from the failed save before it can
            // help or disturb this one.
            db::Dataset har;
            if (hareket == 0)
                yeni(har, cay, cari);
            else
                ASSERT_TRUE(fnk_StokAlSatAc(har, hareket));
            gir(har, u"MIKTAR2"_s, 7.0);
            gir(har, u"BFIYAT2"_s, 2.0);
            fnk_SatirTemeleCevir(har);
            gir(har, u"EVRAKNO"_s, u"YAZILAN"_s);
            int sayac = 0;
            // Just UPDATE and INSERT are counted, and the error is thrown before the statement
            // runs. For n = 2 the first write has already gone through, so the transaction must
            // take it back.
            conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
                if (p == db::Connection::Phase::WillExecute
                    && (sql.startsWith(u"UPDATE"_s) || sql.startsWith(u"INSERT"_s)) && ++sayac == n)
                    throw db::DbError(u"disk dolu"_s, sql);
            });
            Dialogs::ScriptedAnswers s { Dialogs::mrYes };
            const int id = fnk_StokAlSatKaydet(har);
            // Removed straight after the save, because the hook refers to sayac, which ends with
            // this pass, and would also count later writes.
            conn().setExecuteHook({});
            if (id > 0) {
                kaydedildi = true;
                // Success at pass n means n - 1 writes, each of which has failed once before; more
                // than 3 therefore means at least three writes were tried.
                EXPECT_GT(n, 3) << hareket; // the number, the row and the recompute were all written
                EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR, BFIYAT, BORC, CALC_CIKANSTOKMIK FROM "_s + hareketTablosu()
                                  + u" WHERE CARIHAREKETID=?"_s, { id }),
                    QStringList { u"7|2|14|7"_s });
                break;
            }
            EXPECT_EQ(resim(), once) << hareket << " " << n;
            EXPECT_TRUE(butunlukTamam()) << n;
            EXPECT_TRUE(s.texts().contains(u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s)) << n;
            // As typed, to be saved again.
            EXPECT_NE(har.state(), db::RowSet::State::Browse) << n;
            // The save had to take a number of its own, as the setting is off, yet the row must
            // show the typed text again and not a number that was rolled back.
            EXPECT_EQ(yazi(har, u"EVRAKNO"_s), u"YAZILAN"_s) << n;
            EXPECT_DOUBLE_EQ(sayi(har, u"MIKTAR"_s), 7) << n;
        }
        EXPECT_TRUE(kaydedildi) << hareket;
    }
}

// ---- the window

TEST_F(StokAlSat, OnlyLiveKindOneRowsThatAreNoTransferOpenForEditing)
{
    // One row for each reason to accept or refuse: live, deleted, of another kind (3 and 7), and a
    // warehouse transfer, which has kind 1 like the live one and is told apart by its transfer
    // fields.
    const int canli = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"STOKID"_s, cay } });
    const int silinmis = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"STOKID"_s, cay }, { u"SILINDI"_s, 1 } });
    const int fatura = hareketEkle({ { u"HAREKETTURKODU"_s, 3 }, { u"STOKID"_s, cay }, { u"FATURAID"_s, 5 } });
    const int perakende = hareketEkle({ { u"HAREKETTURKODU"_s, 7 }, { u"STOKID"_s, cay } });
    const int transfer = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"STOKID"_s, cay },
        { u"DEPOTRANSFERISLEMI"_s, 1 }, { u"DEPOTRANSFERID"_s, 4 } });
    const QString bulunamadi = u"Düzletmek için Uygun Stok Hareketi Bulunamadı "_s;
    const QString baskaTur = u"Bu hareket bir Stok Alış / Satış kaydı değil.\rAit olduğu belgeden düzeltilebilir."_s;
    const QString depoTransferi
        = u"Depo transfer hareketi Stok Alış / Satış ekranından düzeltilemez.\rDepo Transfer Fişinden düzeltin."_s;
    const struct {
        int id;
        QString mesaj; // empty: shown
    } durumlar[] = {
        { canli, QString() },
        { 9999, bulunamadi },
        { silinmis, bulunamadi },
        { fatura, baskaTur },
        { perakende, baskaTur },
        { transfer, depoTransferi },
    };
    TfrmStokAlSat& f = frmStokAlSat();
    QList<int> gosterilen;
    // Stands in for the window and notes which row it was opened on. An empty list afterwards
    // means that the row was refused before anything was shown.
    f.pencereGoster = [&gosterilen](TfrmStokAlSat& p) {
        gosterilen << p.adoStokHar.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    };
    for (const auto& d : durumlar) {
        gosterilen.clear();
        const QStringList once = resim();
        Dialogs::ScriptedAnswers s;
        tfStokHarInfo h;
        h.sth_StokHareketID = d.id;
        f.fnk_ShowForm(h, faitDuzelt);
        EXPECT_EQ(gosterilen, d.mesaj.isEmpty() ? QList<int> { d.id } : QList<int> {}) << d.id;
        EXPECT_EQ(s.texts(), d.mesaj.isEmpty() ? QStringList {} : QStringList { d.mesaj }) << d.id;
        EXPECT_EQ(resim(), once) << d.id;
    }

    // The router sends kind-1 rows here, transfer rows included, which the dialog refuses.
    for (const auto& [id, acildi] : { std::pair { canli, true }, std::pair { transfer, false } }) {
        gosterilen.clear();
        Dialogs::ScriptedAnswers s;
        // The router is given nothing but the id and has to find the screen by itself; the hook
        // set above shows whether the dialog was reached.
        THareketYonlendirici::FNK_CariHarDUZELT(id);
        EXPECT_EQ(gosterilen, acildi ? QList<int> { id } : QList<int> {}) << id;
        EXPECT_EQ(s.texts(), acildi ? QStringList {} : QStringList { depoTransferi }) << id;
    }
}

TEST_F(StokAlSat, ThePagesLeadFromTheEntryThroughThePriceToTheResultAndANewEntry)
{
    TfrmStokAlSat& f = frmStokAlSat();
    auto* pc = f.findChild<QStackedWidget*>(u"pcMain"_s);
    ASSERT_NE(pc, nullptr);
    const auto etiket = [&f](const char16_t* ad) { return f.findChild<QLabel*>(QString::fromUtf16(ad))->text(); };
    int sonId = 0;
    // Runs while the dialog is open and plays the user's part from the first page to the last. An
    // ASSERT in here leaves just the hook, so the test checks sonId once more afterwards.
    f.pencereGoster = [&](TfrmStokAlSat& p) {
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Giris);
        // Opened on the card from the list: the account is missing.
        p.btnDevamClick();
        EXPECT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Giris);
        ASSERT_NE(ui::BalloonTip::current(), nullptr);
        EXPECT_EQ(ui::BalloonTip::current()->title(), u"Cari Seçin"_s);
        EXPECT_EQ(ui::BalloonTip::current()->text(), u"Cari Hesap Kartı Seçin"_s);
        EXPECT_EQ(s.texts(), QStringList { u"Cari Hesap Kartı Seçin"_s });
        p.fnk_CariSecildi(cari, u"Demir Ticaret"_s, u"TRY"_s);
        p.btnDevamClick();
        ASSERT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Fiyat);
        EXPECT_EQ(etiket(u"lblFiyatStok"), u"Çay"_s);
        EXPECT_EQ(etiket(u"lblFiyatIslem"), u"Stok Satış İşlemi"_s);

        // KOLI, then 2 of them at 60: the figures follow as typed.
        p.fnk_BirimSec(1);
        EXPECT_EQ(etiket(u"lblBirimBilgi"), u"1 KOLI = X 12 ADET"_s);
        gir(p.adoStokHar, u"MIKTAR2"_s, 2.0);
        gir(p.adoStokHar, u"BFIYAT2"_s, 60.0);
        gir(p.adoStokHar, u"ISKORAN1"_s, 10.0);
        gir(p.adoStokHar, u"KDVORAN"_s, 0.0);
        // No conversion is called here, unlike in the dataset tests: the form itself carries what
        // is typed over to the base unit.
        EXPECT_DOUBLE_EQ(sayi(p.adoStokHar, u"MIKTAR"_s), 24);
        EXPECT_DOUBLE_EQ(sayi(p.adoStokHar, u"BFIYAT"_s), 5);
        // 2 x 60 = 120, less 10 % = 12, leaves 108; the VAT rate was set to 0, so no tax is part
        // of it.
        EXPECT_EQ(etiket(u"lblTutar"), u"108,00"_s); // 120 less 10 %
        EXPECT_EQ(etiket(u"lblIskTutar"), u"12,00"_s);
        EXPECT_EQ(etiket(u"lblKDVTutar"), u"0,00"_s);
        // Going back and forward again must not lose the figures; the 108 stored at the end
        // depends on it.
        p.btnGeriClick();
        EXPECT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Giris);
        p.btnDevamClick();

        // The Yes is added just now, so a question asked by any earlier step would have found no
        // answer waiting.
        s.push(Dialogs::mrYes);
        p.btnKaydetClick();
        ASSERT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Sonuc);
        sonId = p.adoStokHar.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        EXPECT_EQ(etiket(u"lblSonucTutar"), u"108,00 TRY"_s);
        EXPECT_EQ(etiket(u"lblSonucAciklama"), u"Çay # 24-ADET"_s);
        EXPECT_EQ(etiket(u"lblSonucCari"), u"Demir Ticaret"_s);

        // A new entry for the same account and card, in the same dialog.
        p.btnYeniEkleClick();
        EXPECT_EQ(p.aktifSayfa(), TfrmStokAlSat::Sayfa::Giris);
        EXPECT_EQ(p.adoStokHar.state(), db::RowSet::State::Insert);
        EXPECT_EQ(yazi(p.adoStokHar, u"CARIID"_s), QString::number(cari));
        EXPECT_EQ(yazi(p.adoStokHar, u"STOKID"_s), QString::number(cay));
        // The account and card are carried over but the unit is not: the new row starts in ADET
        // again, though the last one was in KOLI.
        EXPECT_EQ(yazi(p.adoStokHar, u"STOKBIRIM2"_s), u"ADET"_s);
    };
    tfStokHarInfo h;
    h.sth_StokID = cay;
    // Returns after the hook has finished, so the saved id is known on the next line.
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle));
    ASSERT_GT(sonId, 0);
    EXPECT_EQ(kayit(sonId), u"0|24|5|2|60|KOLI|108|0|0|24"_s);
    // The unsaved new entry went with the dialog.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + hareketTablosu()), QStringList { u"1"_s });
}

TEST_F(StokAlSat, TheVoucherPrintsTheRowWithItsFiguresAndTheAccount)
{
    ornekSirketAc();
    // From here previews are caught instead of shown; onizlemeSayisi counts them, and metin and
    // pdf hold what the last check and the optional file use.
    onizlemeYakala();
    Dialogs::ScriptedAnswers s { Dialogs::mrYes };
    db::Dataset har;
    yeni(har, cay, cari);
    fnk_SatirBirimSec(har, fnk_StokBirimleri(cay).value(1));
    gir(har, u"MIKTAR2"_s, 2.0);
    gir(har, u"BFIYAT2"_s, 60.0);
    fnk_SatirTemeleCevir(har);
    // The price includes VAT, so the total of 120 splits into 100 net and 20 tax; the voucher must
    // show all three amounts.
    gir(har, u"KDVORAN"_s, 20.0);
    const int id = fnk_StokAlSatKaydet(har);
    ASSERT_GT(id, 0);

    // The voucher is printed from the stored row by its id, so the row has to be saved first.
    frmStokAlSat().fnk_StokHarDEKONT_Yazdir(id, u"stok-alsat-dekont.fr3"_s);
    ASSERT_EQ(onizlemeSayisi, 1);
    for (const QString& t : { u"STOK SATIŞ DEKONTU"_s, u"Örnek Gıda Ticaret"_s, u"Demir Ticaret"_s, u"C-001"_s,
             u"Moda Cd. 5"_s, u"Çay"_s, u"KOLI"_s, u"60,00"_s, u"100,00"_s, u"20,00"_s, u"120,00"_s,
             u"Çay # 24-ADET"_s })
        EXPECT_TRUE(metin.contains(t)) << t.toStdString() << "\n" << metin.toStdString();
    // Kept for a look at the page.
    if (const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_CIKTI"); !klasor.isEmpty()) {
        // Reached just when the environment variable names a folder; an ordinary run writes no
        // file.
        QFile dosya(QDir(klasor).filePath(u"stok-alsat-dekont.pdf"_s));
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(pdf);
    }
}

} // namespace
