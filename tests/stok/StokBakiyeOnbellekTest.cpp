// The balance cache and the limit watch on a real company file: lines posted through the posting
// core queue their card, the tick sums the counted rows into the card and warns on zero, below
// zero and the limits; the explanation's cases; the timer's first tick during a series of posts;
// a tick inside the warning; a card whose sum fails; the mute box; the start-up instance.
#include "cari/CariTestSupport.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/mainLoadU.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "stok/StokBakiyeOnbellek.h"
#include "stok/StokEkranlari.h"
#include "stok/StokLimitU.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <utility>

namespace {

const QString kSifir = u"* Stok Miktarınız Sıfıra düştü \r"_s;
const QString kEksi = u"* Stok Eksi Kalan Veriyor \r"_s;
const QString kMin = u"* Stok olması gereken minimum limitten daha az \r"_s;
const QString kMax = u"* Stok olması gereken maximum limitten daha fazla \r"_s;

// The explanation as its label shows it: a line each.
QString etiket(QString aciklama)
{
    return aciklama.replace(u'\r', u'\n').trimmed();
}

class StokBakiyeOnbellekTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kancalar = TfonkKontrol::kancalar();
        m_gosterici = TfrmStokLimit::gosterici();
        m_format = Ayarlar().EdtSayiFormatMiktar;
        TEkranKaydi k;
        fnk_StokEkranlariniKaydet(k); // the posting core's queuing step
        f().cbUyariVermeIptal->setChecked(false);
        // The warning is never shown: what it would show is kept, one line per warning.
        TfrmStokLimit::gosterici() = [this](TfrmStokLimit& form) {
            auto yazi = [&form](const char* ad) { return form.findChild<QLabel*>(QString::fromLatin1(ad))->text(); };
            uyarilar << yazi("lblStokAdi") + u"|"_s + yazi("lblStokBirim") + u"|"_s + yazi("lblKalanStokMik")
                    + u"|"_s + yazi("lblAciklama");
            if (const auto adim = std::exchange(uyariSirasinda, nullptr)) // once
                adim();
        };
    }
    void TearDown() override
    {
        conn().setExecuteHook({});
        uyariSirasinda = nullptr;
        {
            Dialogs::ScriptedAnswers sessiz;
            tik(); // nothing of this test is left for the next one's file
        }
        TfonkKontrol::kancalar() = m_kancalar;
        TfrmStokLimit::gosterici() = m_gosterici;
        Ayarlar().EdtSayiFormatMiktar = m_format;
        f().onbellek.tmrUpdateStart.setInterval(1000);
        CariDbTest::TearDown();
    }

    static TfrmStokLimit& f() { return frmStokLimit(); }
    static void tik() { f().onbellek.tmrUpdateStartTimer(); }

    static int kart(const QString& ad, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"STOKADI"_s, ad }, { u"STOKBIRIM"_s, u"PAKET"_s } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, k);
    }
    static QVariantMap limitler(double enAz, double enCok)
    {
        return { { u"STOKLIMITBELIRLE"_s, true }, { u"LIMIT_MINSTOKMIKTAR"_s, enAz },
            { u"LIMIT_MAXSTOKMIKTAR"_s, enCok } };
    }

    // A line stored and recomputed by the posting core, then its after-post step.
    static void postala(int stokId, int islem, double miktar, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"STOKID"_s, stokId }, { u"HAREKETTURKODU"_s, 3 }, { u"ISLEMKODU"_s, islem },
            { u"MIKTAR"_s, miktar }, { u"BFIYAT"_s, 12.5 }, { u"KDVORAN"_s, 20.0 } };
        k.insert(ek);
        const int id = hareketEkle(k);
        ASSERT_EQ(fonkKontrol().fnk_StokHarGuncelle(id), 0);
        db::Dataset ds;
        ds.setConnection(&conn());
        ds.setSql(u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s);
        ds.setParams({ id });
        ds.open();
        ASSERT_EQ(fonkKontrol().fnk_StokHarAfterPost(ds, u"STOKHAR-KALEM"_s), 0);
    }
    static void al(int stokId, double miktar) { postala(stokId, 1, miktar); }
    static void sat(int stokId, double miktar) { postala(stokId, 0, miktar); }

    // "in|out|remainder" of the card's cache.
    static QString onbellek(int stokId)
    {
        return queryRows(conn(),
            u"SELECT BKY_GIRSTOKMIK, BKY_CIKSTOKMIK, BKY_KALANSTOKMIK FROM "_s + AktifTabloOnEki
                + u"StokKart WHERE STOKID=?"_s,
            { stokId })
            .value(0);
    }

    QStringList uyarilar;
    std::function<void()> uyariSirasinda;

private:
    TfonkKontrol::Kancalar m_kancalar;
    TfrmStokLimit::Gosterici m_gosterici;
    QString m_format;
};

TEST_F(StokBakiyeOnbellekTest, ASaleToZeroAndBelowWarnsWithTheCardsFigures)
{
    const int cay = kart(u"Rize Çayı 1 kg"_s);
    al(cay, 1);
    // The posting core's step queued the card and started the timer.
    EXPECT_EQ(f().onbellek.kuyruk(), QList<int> { cay });
    EXPECT_TRUE(f().onbellek.tmrUpdateStart.isActive());
    tik();
    EXPECT_EQ(onbellek(cay), u"1|0|1"_s);
    EXPECT_TRUE(uyarilar.isEmpty());

    sat(cay, 1);
    tik();
    EXPECT_EQ(onbellek(cay), u"1|1|0"_s);
    sat(cay, 1234.5);
    tik();
    EXPECT_EQ(onbellek(cay), u"1|1235.5|-1234.5"_s);
    // The remainder in the quantity format of the moment.
    Ayarlar().EdtSayiFormatMiktar = u"0.00"_s;
    sat(cay, 0.5);
    tik();
    EXPECT_EQ(uyarilar,
        (QStringList { u"Rize Çayı 1 kg|PAKET|0|* Stok Miktarınız Sıfıra düştü"_s,
            u"Rize Çayı 1 kg|PAKET|-1.234,5|* Stok Eksi Kalan Veriyor"_s,
            u"Rize Çayı 1 kg|PAKET|-1235,00|* Stok Eksi Kalan Veriyor"_s }));
    EXPECT_FALSE(f().onbellek.tmrUpdateStart.isActive());
}

// Cards queued before a reconnect or before another company is entered are not worked on the
// cards of the same numbers there, nor warned of.
TEST_F(StokBakiyeOnbellekTest, AQueueLeftFromAnotherConnectionOrCompanyIsDropped)
{
    const int cay = kart(u"Rize Çayı 1 kg"_s);
    const int seker = kart(u"Toz Şeker"_s);
    sat(cay, 1);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    frmData().AKtifUser.open();
    al(seker, 2);
    EXPECT_EQ(f().onbellek.kuyruk(), QList<int> { seker });
    tik();
    EXPECT_EQ(onbellek(seker), u"2|0|2"_s);

    sat(cay, 1);
    const QString onEk = std::exchange(AktifTabloOnEki, u"vq_1_2_"_s);
    tik();
    AktifTabloOnEki = onEk;
    EXPECT_TRUE(f().onbellek.kuyruk().isEmpty());
    EXPECT_EQ(onbellek(cay), u"0|0|0"_s);
    EXPECT_TRUE(uyarilar.isEmpty()) << uyarilar.join(u'\n').toStdString();
}

TEST_F(StokBakiyeOnbellekTest, LimitsAreReadFromTheCard)
{
    const int enAz = kart(u"En az"_s, limitler(5, 10));
    const int enCok = kart(u"En çok"_s, limitler(5, 10));
    const int arada = kart(u"Arada"_s, limitler(5, 10));
    const int sifirlar = kart(u"Sıfır limitli"_s, limitler(0, 0));
    const int kapali = kart(u"Limitsiz"_s, { { u"LIMIT_MINSTOKMIKTAR"_s, 5.0 }, { u"LIMIT_MAXSTOKMIKTAR"_s, 10.0 } });
    al(enAz, 5);
    al(enCok, 12);
    sat(enCok, 2);
    al(arada, 7);
    al(sifirlar, 3);
    sat(sifirlar, 3);
    al(kapali, 3);
    tik();
    EXPECT_EQ(uyarilar,
        (QStringList { u"En az|PAKET|5|"_s + etiket(kMin), u"En çok|PAKET|10|"_s + etiket(kMax),
            u"Sıfır limitli|PAKET|0|"_s + etiket(kSifir + kMin + kMax) }));
}

TEST(StokLimitAciklamasi, ZeroBelowZeroAndTheLimitsAfterRounding)
{
    struct Durum {
        double kalan;
        bool limit;
        double enAz, enCok;
        QString beklenen;
    };
    const Durum durumlar[] = {
        { 5, true, 5, 10, kMin },
        { 10, true, 5, 10, kMax },
        { 7, true, 5, 10, QString() },
        { 0, true, 0, 0, kSifir + kMin + kMax },
        { -2, true, 5, 10, kEksi + kMin },
        { 0, false, 5, 10, kSifir }, // zero and below warn on every card
        { -0.25, false, 0, 0, kEksi },
        { 3, false, 5, 10, QString() },
        // Float residues of the sums: no remainder of their own.
        { 0.1 + 0.2 - 0.3, false, 0, 0, kSifir },
        { 10 - 1e-15, true, 5, 10, kMax },
        { 5 + 1e-12, true, 5, 10, kMin },
        { -0.000001, false, 0, 0, kEksi },
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(fnk_StokLimitAciklamasi(d.kalan, d.limit, d.enAz, d.enCok), d.beklenen) << d.kalan;
}

TEST_F(StokBakiyeOnbellekTest, TransfersOrdersAndDeletedRowsLeaveTheCache)
{
    const int un = kart(u"Un 50 kg"_s);
    al(un, 10);
    tik();
    ASSERT_EQ(onbellek(un), u"10|0|10"_s);
    postala(un, 0, 10, { { u"HAREKETTURKODU"_s, 1 }, { u"DEPOTRANSFERISLEMI"_s, true } });
    postala(un, 0, 10, { { u"HAREKETTURKODU"_s, 201 } }); // an order line
    postala(un, 0, 10, { { u"SILINDI"_s, true } });
    postala(un, 0, 10, { { u"HAREKETTURKODU"_s, 2 } });
    EXPECT_EQ(f().onbellek.kuyruk(), QList<int> { un });
    tik();
    EXPECT_EQ(onbellek(un), u"10|0|10"_s);
    // Kinds 1, 7 and 9 count like invoice lines (3).
    postala(un, 0, 1, { { u"HAREKETTURKODU"_s, 1 } });
    postala(un, 0, 2, { { u"HAREKETTURKODU"_s, 7 } });
    postala(un, 1, 4, { { u"HAREKETTURKODU"_s, 9 } });
    tik();
    EXPECT_EQ(onbellek(un), u"14|3|11"_s);
    EXPECT_TRUE(uyarilar.isEmpty());
}

TEST_F(StokBakiyeOnbellekTest, TheMuteBoxStopsTheWarningsNotTheCache)
{
    const int seker = kart(u"Toz Şeker"_s, limitler(5, 10));
    al(seker, 2);
    f().cbUyariVermeIptal->setChecked(true);
    tik();
    sat(seker, 3);
    tik();
    EXPECT_EQ(onbellek(seker), u"2|3|-1"_s);
    EXPECT_TRUE(uyarilar.isEmpty());
    f().cbUyariVermeIptal->setChecked(false);
    sat(seker, 1);
    tik();
    EXPECT_EQ(uyarilar, QStringList { u"Toz Şeker|PAKET|-2|"_s + etiket(kEksi + kMin) });
}

TEST_F(StokBakiyeOnbellekTest, TheFirstTickComesOneIntervalAfterTheFirstPostWhilePostsGoOn)
{
    const int aralik = 300;
    f().onbellek.tmrUpdateStart.setInterval(aralik);
    const int pirinc = kart(u"Pirinç"_s);
    al(pirinc, 100);
    tik();
    QElapsedTimer saat;
    QList<qint64> tikler;
    QObject alici;
    QObject::connect(&f().onbellek.tmrUpdateStart, &QTimer::timeout, &alici, [&] { tikler << saat.elapsed(); });
    saat.start();
    int sonrakiSatislar = 0;
    // A sale every 50 ms: a timer started again by each post would never tick while they come.
    while ((saat.elapsed() < 3 * aralik || tikler.isEmpty()) && saat.elapsed() < 20000) {
        sat(pirinc, 1);
        if (!tikler.isEmpty())
            ++sonrakiSatislar;
        QTest::qWait(50);
    }
    ASSERT_FALSE(tikler.isEmpty());
    EXPECT_GE(tikler.first(), aralik - 1); // a millisecond of rounding
    EXPECT_GT(sonrakiSatislar, 0);
    tik();
    auto satilan = conn().query(u"SELECT SUM(MIKTAR) FROM "_s + tablo() + u" WHERE ISLEMKODU=0"_s);
    ASSERT_TRUE(satilan->next());
    EXPECT_EQ(onbellek(pirinc), u"100|%1|%2"_s.arg(satilan->value(0).toInt()).arg(100 - satilan->value(0).toInt()));
}

TEST_F(StokBakiyeOnbellekTest, CardsPostedWhileTheWarningShowsWaitForTheNextTick)
{
    const int kibrit = kart(u"Kibrit"_s);
    const int mum = kart(u"Mum"_s);
    al(mum, 1);
    sat(kibrit, 1);
    QString mumSirasinda;
    uyariSirasinda = [&] {
        sat(mum, 1);
        tik(); // the timer firing in the warning's own loop
        mumSirasinda = onbellek(mum);
    };
    tik();
    EXPECT_EQ(mumSirasinda, u"1|0|1"_s);
    EXPECT_EQ(f().onbellek.kuyruk(), QList<int> { mum });
    EXPECT_TRUE(f().onbellek.tmrUpdateStart.isActive());
    tik();
    EXPECT_EQ(onbellek(mum), u"1|1|0"_s);
    EXPECT_EQ(uyarilar,
        (QStringList { u"Kibrit|PAKET|-1|* Stok Eksi Kalan Veriyor"_s, u"Mum|PAKET|0|* Stok Miktarınız Sıfıra düştü"_s }));
}

TEST_F(StokBakiyeOnbellekTest, ACardWhoseSumFailsIsReportedAndDroppedWhileTheOthersAreWorked)
{
    const int a = kart(u"A"_s), b = kart(u"B"_s), c = kart(u"C"_s);
    for (int id : { a, b, c })
        al(id, 2);
    int toplamlar = 0;
    conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.contains(u"HSB_GirStokMik"_s) && ++toplamlar == 2)
            throw db::DbError(u"kilitli"_s, sql);
    });
    Dialogs::ScriptedAnswers cevaplar;
    tik();
    conn().setExecuteHook({});
    EXPECT_EQ(onbellek(a), u"2|0|2"_s);
    EXPECT_EQ(onbellek(b), u"0|0|0"_s);
    EXPECT_EQ(onbellek(c), u"2|0|2"_s);
    ASSERT_EQ(cevaplar.texts().size(), 1);
    EXPECT_TRUE(cevaplar.texts().first().contains(u"kilitli"_s));
    EXPECT_TRUE(f().onbellek.kuyruk().isEmpty());
    EXPECT_FALSE(f().onbellek.tmrUpdateStart.isActive());
    // The next post of the card recomputes it.
    al(b, 1);
    tik();
    EXPECT_EQ(onbellek(b), u"3|0|3"_s);
}

TEST(StokLimit, TheSplashMakesTheLimitWatch)
{
    fnk_StokAcilisFormlariniKaydet();
    QStringList satirlar;
    for (const AcilisFormu& form : TfrmAcilisForm::kayitliFormlar())
        satirlar << form.logSatiri;
    EXPECT_TRUE(satirlar.contains(u"frmStokLimit Yükleniyor"_s));
    TfrmAcilisForm splash;
    splash.btnCreateFormClick();
    EXPECT_TRUE(frmStokLimitOlusturuldu());
    EXPECT_EQ(frmStokLimit().windowTitle(), u"Stok Limit Kontrolü"_s);
}

} // namespace
