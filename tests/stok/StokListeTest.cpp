// The stock list: its search (counted rows, amount sums, typed text), delete or retire, the
// warehouse distribution, the bulk update (all the shown cards or none) and the profile.
#include "stok/StokDbTest.h"

#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberEdit.h"
#include "stok/StokArama.h"
#include "stok/StokListeKurallari.h"
#include "stok/StokListesiU.h"
#include "stok/StokProfilU.h"
#include "stok/StokSecU.h"
#include "stok/StokSil.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTimer>

namespace {

// Checks the stock list's search, delete, warehouse distribution, bulk update and profile, mostly
// by calling their functions without a window. Cards and journal rows are added through the base
// fixture's kart and satir, the function under test runs, and its result is compared as short text
// lines or read back from the card table. Functions that ask the user get their answers from a
// Dialogs::ScriptedAnswers, whose recorded texts show which questions came and in what order.
// StokTopluTest builds on this class and adds three priced cards for the bulk update.
class StokListeTest : public StokDbTest {
protected:
    static QString kartlar() { return AktifTabloOnEki + u"StokKart"_s; }
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + kartlar() + u" WHERE STOKID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // Adds a warehouse and gives its id. With silindi true the warehouse is already marked as
    // deleted.
    static int depo(const QString& ad, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, ad }, { u"SILINDI"_s, silindi } });
    }
    // The listed rows as "name in out amountIn amountOut".
    static QStringList liste(const TStokAramaSecenek& s)
    {
        // The query text and its parameters are built together, so params must go unchanged to the
        // call that opens it.
        QVariantList params;
        const QString sql = fnk_StokListeSorgusu(s, params);
        db::Dataset d;
        // The fields are set up before the dataset is opened, and the rows are then read by these
        // field names.
        fnk_StokListeAlanlariKur(d);
        EXPECT_TRUE(fnk_StokAramaAc(d, sql, params));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i) {
            const auto v = [&](const QString& a) { return d.valueAt(i, d.fieldIndex(a)).toString(); };
            out << QStringList { v(u"STOKADI"_s), v(u"HSB_GIRSTOKMIK"_s), v(u"HSB_CIKSTOKMIK"_s),
                v(u"HSB_GIRENSTOKTUTAR"_s), v(u"HSB_CIKANSTOKTUTAR"_s) }
                       .join(u' ');
        }
        return out;
    }
};

// Only four of the card's rows may count. In: 10 + 2 = 12, amount 10 x 2 + 2 x 1 = 22. Out: 4 + 1
// = 5, amount 4 x 5 + 1 x 5 = 25. The excluded rows all carry 100, so one that slipped in would
// stand out at once.
TEST_F(StokListeTest, SearchCountsTheListRowsWithTheirAmounts)
{
    const int cay = kart(u"ÇAY"_s);
    satir(cay, 1, 1, 10, 2); // purchase: in 10, amount 20
    satir(cay, 3, 0, 4, 5); // invoice line: out 4, amount 20
    satir(cay, 7, 0, 1, 5); // retail
    satir(cay, 9, 1, 2, 1); // production
    satir(cay, 1, 1, 100, 1, { { u"DEPOTRANSFERISLEMI"_s, true } }); // transfer: never
    satir(cay, 1, 1, 100, 1, { { u"IPTAL"_s, true } }); // cancelled: not in the list
    satir(cay, 2, 1, 100, 1); // invoice posting row
    satir(cay, 201, 1, 100, 1); // order line
    satir(cay, 1, 1, 100, 1, { { u"SILINDI"_s, true } });
    // A card without journal rows must still be listed, with zeros and not with blanks.
    kart(u"SU"_s);
    EXPECT_EQ(liste({}), (QStringList { u"ÇAY 12 5 22 25"_s, u"SU 0 0 0 0"_s }));
}

TEST_F(StokListeTest, TypedTextIsMatchedLiterally)
{
    // Read as wildcards, "%10_" would match "1000X" of the second card too, so finding only this
    // card proves that the signs are taken as typed.
    kart(u"ÇAY %10_X"_s, { { u"STOKKODUTXT"_s, u"O'NE"_s } });
    kart(u"ÇAY 1000X"_s);
    const struct {
        QString metin;
        QStringList adlar;
    } vakalar[] = {
        { u"%10_"_s, { u"ÇAY %10_X 0 0 0 0"_s } },
        { u"çay"_s, { u"ÇAY %10_X 0 0 0 0"_s, u"ÇAY 1000X 0 0 0 0"_s } },
        { u"O'NE"_s, { u"ÇAY %10_X 0 0 0 0"_s } },
        { u"\") OR 1=1 --"_s, {} },
    };
    for (const auto& v : vakalar) {
        TStokAramaSecenek s;
        s.metin = v.metin;
        s.kolonlar = { u"tblMAIN.STOKADI"_s, u"tblMAIN.STOKKODUTXT"_s };
        // With ve false a match in one of the columns is enough. "O'NE" depends on this, as it
        // stands in the code and not in the name.
        s.ve = false;
        EXPECT_EQ(liste(s), v.adlar) << v.metin.toStdString();
    }
}

// Runs both kinds of card with both answers. A card without live rows gets SILINDI, one with live
// rows gets ESKISTOK instead, and Hayır sets neither.
TEST_F(StokListeTest, DeleteMarksACardWithoutLiveRowsAndRetiresOneWithRows)
{
    const struct {
        bool hareketli;
        int cevap;
        bool silindi, eski;
        QString soru;
    } vakalar[] = {
        { false, Dialogs::mrYes, true, false, u"STOK KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s },
        { false, Dialogs::mrNo, false, false, u"STOK KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s },
        { true, Dialogs::mrYes, false, true,
            u"MEVCUT STOK HAREKET KAYITLARI VAR  .\rEski Stok olarak ayarlancak. \rDevam etmek ister misiniz?"_s },
        { true, Dialogs::mrNo, false, false,
            u"MEVCUT STOK HAREKET KAYITLARI VAR  .\rEski Stok olarak ayarlancak. \rDevam etmek ister misiniz?"_s },
    };
    for (const auto& v : vakalar) {
        const int id = kart(u"VİDA"_s);
        satir(id, 1, 1, 5, 1, { { u"SILINDI"_s, true } }); // a deleted row does not hold the card
        if (v.hareketli)
            satir(id, 3, 0, 1);
        // One second of slack, so that a time stored without its fraction does not seem to lie
        // before the call.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        Dialogs::ScriptedAnswers cevaplar { v.cevap };
        // The return value is the card's id when something was done and 0 when the user declined.
        EXPECT_EQ(fnk_StokSIL(id), v.cevap == Dialogs::mrYes ? id : 0);
        ASSERT_EQ(cevaplar.texts(), QStringList { v.soru });
        EXPECT_EQ(kartDegeri(id, u"SILINDI"_s).toBool(), v.silindi);
        EXPECT_EQ(kartDegeri(id, u"ESKISTOK"_s).toBool(), v.eski);
        if (v.silindi) {
            EXPECT_EQ(kartDegeri(id, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
            // Read through a dataset, so that the stored time is compared as a date and time and
            // not as text.
            db::Dataset d;
            d.setConnection(&conn());
            d.setSql(u"SELECT SILINDI_TARIHSAAT FROM "_s + kartlar() + u" WHERE STOKID="_s + QString::number(id));
            d.open();
            EXPECT_GE(d.fieldByName(u"SILINDI_TARIHSAAT"_s)->asDateTime(), once);
        } else {
            // Retiring a card is not deleting it, so the deletion time must stay empty there, as
            // it must after Hayır.
            EXPECT_TRUE(kartDegeri(id, u"SILINDI_TARIHSAAT"_s).isNull());
        }
    }
    // No answer is scripted for an id that has no card: the function must give 0 without asking.
    Dialogs::ScriptedAnswers hicbiri;
    EXPECT_EQ(fnk_StokSIL(999), 0);
    EXPECT_TRUE(hicbiri.texts().isEmpty());
}

// MERKEZ gets 10 in and 3 + 2 = 5 out, so 5 remain; the retail row would make it 6 out. ŞUBE has
// only the transfer of 2, because the 50 is deleted and the 70 belongs to the other card.
TEST_F(StokListeTest, WarehouseTabListsEveryWarehouseWithZeroWhereTheCardHasNoRows)
{
    const int merkez = depo(u"MERKEZ"_s), sube = depo(u"ŞUBE"_s), kapali = depo(u"KAPANAN DEPO"_s, true);
    depo(u"BOŞ DEPO"_s);
    const int id = kart(u"ÇAY"_s), diger = kart(u"SU"_s);
    satir(id, 1, 1, 10, 1, { { u"DEPOID"_s, merkez } });
    satir(id, 3, 0, 3, 1, { { u"DEPOID"_s, merkez } });
    satir(id, 1, 0, 2, 1, { { u"DEPOID"_s, merkez }, { u"DEPOTRANSFERISLEMI"_s, true } }); // transfers count
    satir(id, 1, 1, 2, 1, { { u"DEPOID"_s, sube }, { u"DEPOTRANSFERISLEMI"_s, true } });
    satir(id, 7, 0, 1, 1, { { u"DEPOID"_s, merkez } }); // retail: not in the distribution
    // The warehouse is marked as deleted, but it holds rows of this card, so it must stay in the
    // list with its 4.
    satir(id, 3, 1, 4, 1, { { u"DEPOID"_s, kapali } });
    satir(id, 1, 1, 50, 1, { { u"DEPOID"_s, sube }, { u"SILINDI"_s, true } });
    satir(diger, 1, 1, 70, 1, { { u"DEPOID"_s, sube } });

    db::Dataset d;
    ASSERT_TRUE(fnk_DepoDagilimiAc(d, id));
    QStringList satirlar;
    for (int i = 0; i < d.recordCount(); ++i) {
        const auto v = [&](const QString& a) { return d.valueAt(i, d.fieldIndex(a)).toString(); };
        satirlar << v(u"DEPOADI"_s) + u' ' + v(u"CALC_GIRENSTOKMIK"_s) + u' ' + v(u"CALC_CIKANSTOKMIK"_s) + u' '
                + v(u"HSB_KALANMIK"_s);
    }
    // The lines are compared in order, which here is the order in which the warehouses were added.
    EXPECT_EQ(
        satirlar, (QStringList { u"MERKEZ 10 5 5"_s, u"ŞUBE 2 0 2"_s, u"KAPANAN DEPO 4 0 4"_s, u"BOŞ DEPO 0 0 0"_s }));
}

// ---- the bulk update

class StokTopluTest : public StokListeTest {
protected:
    // The cards differ on purpose: A has no retail price, B has no sale price but includes VAT in
    // it, and C serves as the card left out or as the third one written.
    void SetUp() override
    {
        StokListeTest::SetUp();
        m_a = kart(u"A"_s, { { u"ALISFIYAT1"_s, 10.0 }, { u"SATISFIYAT1"_s, 20.0 }, { u"PERK_SATISFIYAT"_s, 0.0 } });
        m_b = kart(u"B"_s,
            { { u"ALISFIYAT1"_s, 7.5 }, { u"SATISFIYAT1"_s, 0.0 }, { u"PERK_SATISFIYAT"_s, 30.0 },
                { u"KDVDAHILSATISFIYAT"_s, true } });
        m_c = kart(u"C"_s, { { u"ALISFIYAT1"_s, 100.0 }, { u"SATISFIYAT1"_s, 100.0 } });
    }
    // "purchase sale retail vatInPurchase vatInSale vatInRetail rate" of a card.
    static QString resim(int id)
    {
        QStringList r;
        // geriYukle reads the values back by position, so this order and the column order of its
        // UPDATE must change together.
        for (const QString& k : { u"ALISFIYAT1"_s, u"SATISFIYAT1"_s, u"PERK_SATISFIYAT"_s, u"KDVDAHILALISFIYAT"_s,
                 u"KDVDAHILSATISFIYAT"_s, u"KDVDAHILPERKSATISFIYAT"_s, u"KDVORAN"_s })
            r << QString::number(kartDegeri(id, k).toDouble());
        return r.join(u' ');
    }
    // Writes back what resim returned. The picture holds numbers of six significant digits at
    // most, which is enough for prices such as 6.75, and the flags return as 0 or 1.
    static void geriYukle(int id, const QString& resmi)
    {
        QVariantList p;
        for (const QString& x : resmi.split(u' '))
            p << x.toDouble();
        // The id is appended last, for the WHERE at the end of the statement.
        conn().exec(u"UPDATE "_s + kartlar()
                + u" SET ALISFIYAT1=?, SATISFIYAT1=?, PERK_SATISFIYAT=?, KDVDAHILALISFIYAT=?, KDVDAHILSATISFIYAT=?, "
                  "KDVDAHILPERKSATISFIYAT=?, KDVORAN=? WHERE STOKID=?"_s,
            p << id);
    }
    // The two questions in the order they are asked. The tests take the whole list for a finished
    // run, or its first part when an answer stops it.
    static const QStringList& sorular()
    {
        static const QStringList s {
            u"ÖNEMLİ UYARI! Bu yaptığınız işlem listelenen stokları günceller\rSeçilen kriterlere göre fiyatlar, "
            "kdv durumları.\rYapılan değişikliğin geri alınması mümkün değildir."_s,
            u"Listelenen Stok Kartlarını güncellemek istiyor musunuz.\rSeçilen kriterlere göre fiyatlar, kdv "
            "durumları.\rYapılan değişikliğin geri alınması mümkün değildir."_s,
        };
        return s;
    }
    int m_a = 0, m_b = 0, m_c = 0;
};

// With -10 %, A goes from 10 and 20 to 9 and 18, and B from 7.5 and 30 to 6.75 and 27, while
// prices of 0 stay 0. The VAT case changes the purchase and sale flags and the rate but leaves the
// retail flag alone.
TEST_F(StokTopluTest, SettingsChangeEveryGivenCardAndNoOther)
{
    TStokTopluGuncelleme eksiOn;
    eksiOn.yuzdeArttir = true;
    eksiOn.alisYuzde = eksiOn.satisYuzde = eksiOn.perkYuzde = -10;
    TStokTopluGuncelleme kdv;
    kdv.alisKdv = TKdvDahilSecimi::KdvDahilYap;
    kdv.satisKdv = TKdvDahilSecimi::KdvHaricYap;
    kdv.kdvOran = 10;
    kdv.alisYuzde = 50; // the box is not ticked: prices stay
    TStokTopluGuncelleme tumu;
    tumu.yuzdeArttir = true;
    // -100 is still accepted and brings the sale price to 0. The other two percentages are left
    // unset, so the purchase and retail prices do not move.
    tumu.satisYuzde = -100;
    const struct {
        const char* ad;
        TStokTopluGuncelleme g;
        QString a, b;
    } vakalar[] = {
        { "defaults", {}, u"10 20 0 0 0 0 20"_s, u"7.5 0 30 0 1 0 20"_s },
        { "-10 %", eksiOn, u"9 18 0 0 0 0 20"_s, u"6.75 0 27 0 1 0 20"_s },
        { "VAT", kdv, u"10 20 0 1 0 0 10"_s, u"7.5 0 30 1 0 0 10"_s },
        { "-100 %", tumu, u"10 0 0 0 0 0 20"_s, u"7.5 0 30 0 1 0 20"_s },
    };
    for (const auto& v : vakalar) {
        const QString a = resim(m_a), b = resim(m_b), c = resim(m_c);
        // Two answers for two questions. The closing message is recorded as a third text but needs
        // no scripted answer.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_TRUE(fnk_StokTopluGuncelle(v.g, { m_a, m_b })) << v.ad;
        EXPECT_EQ(cevaplar.texts(), sorular() + QStringList { u"İşlem Tamamlandı"_s }) << v.ad;
        EXPECT_EQ(resim(m_a), v.a) << v.ad;
        EXPECT_EQ(resim(m_b), v.b) << v.ad;
        EXPECT_EQ(resim(m_c), c) << v.ad; // not listed
        // Back to the fixture's cards for the next case.
        geriYukle(m_a, a);
        geriYukle(m_b, b);
    }
}

TEST_F(StokTopluTest, RefusalsAndAnswersChangeNothing)
{
    TStokTopluGuncelleme g;
    g.yuzdeArttir = true;
    g.alisYuzde = 10;
    g.kdvOran = 8;
    // A picture of the whole card table, so that a change to any card shows, not only to the ones
    // passed in.
    const QStringList once = tabloResmi(kartlar());
    {
        TStokTopluGuncelleme asiri = g;
        // Just past the limit: -100 is accepted in the test above, and anything lower would make
        // prices negative.
        asiri.perkYuzde = -100.01;
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_StokTopluGuncelle(asiri, { m_a, m_b }));
        ASSERT_EQ(cevaplar.texts().size(), 1); // refused before any question
        EXPECT_TRUE(cevaplar.texts().first().contains(u"-100"_s));
    }
    for (const auto& cevap :
        { std::vector<int> { Dialogs::mrNo }, std::vector<int> { Dialogs::mrYes, Dialogs::mrNo } }) {
        Dialogs::ScriptedAnswers cevaplar;
        for (int c : cevap)
            cevaplar.push(c);
        // The callback marks the start of the run. It must not be called when either question is
        // answered with Hayır.
        bool basladi = false;
        EXPECT_FALSE(fnk_StokTopluGuncelle(g, { m_a, m_b }, [&] { basladi = true; }));
        EXPECT_FALSE(basladi);
        // The number of answers is the number of questions expected: a first Hayır ends it after
        // one, Evet and then Hayır after two.
        EXPECT_EQ(cevaplar.texts(), sorular().mid(0, int(cevap.size())));
    }
    EXPECT_EQ(tabloResmi(kartlar()), once);
}

// The update is all or nothing. A write error at one card must also undo the cards written before
// it, and the user must be told that nothing changed.
TEST_F(StokTopluTest, AFailedWriteLeavesEveryCardAsItWas)
{
    TStokTopluGuncelleme g;
    g.satisKdv = TKdvDahilSecimi::KdvDahilYap;
    g.yuzdeArttir = true;
    g.satisYuzde = 10;
    const QStringList once = tabloResmi(kartlar());
    // The error strikes at the first, the second and the last of the three cards. With 3, two
    // cards have already been written when it comes.
    for (int n : { 1, 2, 3 }) {
        yazmaHatasiKur(n, { kartlar() });
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_FALSE(fnk_StokTopluGuncelle(g, { m_a, m_b, m_c })) << n;
        // Lifted before the checks and the next round, so that each round meets only its own
        // error.
        yazmaHatasiKaldir();
        EXPECT_FALSE(cevaplar.texts().contains(u"İşlem Tamamlandı"_s)) << n;
        EXPECT_TRUE(cevaplar.texts().contains(u"Stok kartları güncellenemedi. Hiçbir kartta değişiklik yapılmadı."_s))
            << n;
        EXPECT_EQ(tabloResmi(kartlar()), once) << n;
        EXPECT_TRUE(butunlukTamam()) << n;
    }
}

// An event handled between two writes could change or close what the run is working on. The test
// queues one at the start and looks, before each UPDATE, whether it has already run.
TEST_F(StokTopluTest, NoEventRunsWhileTheCardsAreWritten)
{
    TStokTopluGuncelleme g;
    g.kdvOran = 18;
    bool olayCalisti = false, yazarkenCalisti = false;
    int yazma = 0;
    // The hook holds references to this test's locals, so it is removed as soon as the run
    // returns.
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s)) {
            ++yazma;
            // Collects over all the writes: one UPDATE that finds the event already handled is
            // enough to set it for good.
            yazarkenCalisti |= olayCalisti;
        }
    });
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
    // A click or a tab's close waiting in the queue when the run starts.
    const bool sonuc
        = fnk_StokTopluGuncelle(g, { m_a, m_b, m_c }, [&] { QTimer::singleShot(0, [&] { olayCalisti = true; }); });
    conn().setExecuteHook({});
    EXPECT_TRUE(sonuc);
    // One UPDATE for each card. This also proves that the hook saw the writes, without which the
    // next check would pass for nothing.
    EXPECT_EQ(yazma, 3);
    EXPECT_FALSE(yazarkenCalisti);
    // The queued event must run now. If it did not, the test would have queued nothing and its
    // result would mean nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(olayCalisti);
}

// ---- the window: the bulk update takes the cards its grid shows

TEST_F(StokTopluTest, TheListUpdatesOnlyTheCardsItsGridShows)
{
    // This window is shared as well, so the filter and the boxes set here are put back at the end
    // of the test.
    TfrmStokListesi& f = frmStokListesi();
    auto* grid = f.findChild<ui::DataGrid*>(u"grdStokListe"_s);
    auto* satisKdv = f.findChild<QComboBox*>(u"cbSatisKdv"_s);
    auto* yuzde = f.findChild<QGroupBox*>(u"gbYuzde"_s);
    auto* alisYuzde = f.findChild<ui::NumberEdit*>(u"edtAlisYuzde"_s);
    ASSERT_TRUE(grid && satisKdv && yuzde && alisYuzde);
    ASSERT_TRUE(f.fnk_AramaYap());
    ASSERT_EQ(f.adoStokList.recordCount(), 3);
    // Hides B in the grid only. The dataset still holds all three cards, so an update that went
    // through the dataset would reach B too.
    grid->setFilterText(u"STOKADI <> 'B'"_s);
    ASSERT_EQ(f.fnk_GorunenStokIdleri(), (QList<int> { m_a, m_c }));
    satisKdv->setCurrentIndex(1);
    // The group box's tick is what lets the percentages take effect, as yuzdeArttir does in the
    // tests above.
    yuzde->setChecked(true);
    alisYuzde->setValue(-10);
    const QString b = resim(m_b);
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes, Dialogs::mrYes };
    f.btnTopluGuncelleClick();
    // Only the purchase price has a percentage: 10 becomes 9 here and 100 becomes 90 for C. The
    // sale price stays and only its VAT flag turns to 1.
    EXPECT_EQ(resim(m_a), u"9 20 0 0 1 0 20"_s);
    EXPECT_EQ(resim(m_c), u"90 100 0 0 1 0 20"_s);
    EXPECT_EQ(resim(m_b), b);
    grid->setFilterText({});
    yuzde->setChecked(false);
    satisKdv->setCurrentIndex(0);
    alisYuzde->setValue({});
    f.adoStokList.close();
}

// ---- the profile

TEST_F(StokListeTest, ProfileWarnsOnARetiredCardAndShowsNoDeletedOne)
{
    const int normal = kart(u"ÇAY"_s), eski = kart(u"ESKİ ÇAY"_s, { { u"ESKISTOK"_s, true } }),
              silinmis = kart(u"SİLİNMİŞ ÇAY"_s, { { u"SILINDI"_s, true } });
    // The remaining stock is 10 - 3 = 7. Retail counts here, unlike in the warehouse distribution,
    // and the transfer of 100 does not.
    satir(normal, 1, 1, 10);
    satir(normal, 7, 0, 3);
    satir(normal, 1, 1, 100, 1, { { u"DEPOTRANSFERISLEMI"_s, true } });
    // The display function is shared by the whole program, so the one in place is kept and put
    // back at the end.
    const TfrmStokProfil::Gosterici once = TfrmStokProfil::gosterici();
    QStringList gosterilen;
    // Stands in for showing the window and notes what the profile holds at that moment. No entry
    // in the list means that nothing was shown.
    TfrmStokProfil::gosterici() = [&](TfrmStokProfil& f) {
        gosterilen << f.adoStokProfil.fieldByName(u"STOKADI"_s)->asString() + u' '
                + f.adoStokProfil.fieldByName(u"CALC_KalanStokMik"_s)->asString() + u' '
                + f.adoStokProfil.fieldByName(u"CALC_StokDurumu"_s)->asString();
    };
    // The retired card warns and is then shown, the deleted one gives only the message, and id 0
    // does nothing at all.
    const struct {
        int id;
        QStringList mesajlar;
        QStringList gosterilen;
    } vakalar[] = {
        { normal, {}, { u"ÇAY 7 NORMAL"_s } },
        { eski, { u"DİKKAT. Stok kartı ESKİ STOK olarak işaretlenmiş. "_s }, { u"ESKİ ÇAY 0 -"_s } },
        { silinmis, { u"Stok Silinmiş. Görüntülenmeye Uygun Değil. "_s }, {} },
        { 0, {}, {} },
    };
    for (const auto& v : vakalar) {
        // The callback adds to the same list in every case, so it has to start empty each time.
        gosterilen.clear();
        Dialogs::ScriptedAnswers cevaplar;
        // The result is 0 whether or not a profile was shown, so only the messages and the
        // recorded lines tell the cases apart.
        EXPECT_EQ(fnk_StokProfilGoster(v.id), 0);
        EXPECT_EQ(cevaplar.texts(), v.mesajlar) << v.id;
        EXPECT_EQ(gosterilen, v.gosterilen) << v.id;
    }
    TfrmStokProfil::gosterici() = once;
}

} // namespace
