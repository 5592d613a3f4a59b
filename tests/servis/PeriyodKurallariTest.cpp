// Maintenance plans: the state text (SQL and C++ agree), the live-form count, the plan-date update
// after a service form's save, the service form's plan box, the list search and the plan picker.
#include "servis/PeriyodKurallari.h"
#include "core/data/TekIslem.h"
#include "platform/db/JetDate.h"
#include "servis/PeriyodListSecU.h"
#include "servis/ServisDbTest.h"

#include <QCheckBox>
#include <QToolButton>

namespace {

class PeriyodKurallariTest : public ServisDbTest {
protected:
    void TearDown() override
    {
        TfrmTServPeriyodSecList::gosterici() = m_secici;
        frmTServPeriyodSecList().AdoTSPeriyodBakim.close();
        ServisDbTest::TearDown();
    }

    static QVariant planDegeri(int id, const QString& ad)
    {
        return kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, id, ad);
    }
    // The plan's two dates as "yyyy-MM-dd hh:mm|yyyy-MM-dd hh:mm".
    static QString tarihler(int id)
    {
        auto metin = [id](const QString& k) {
            const QVariant v = planDegeri(id, k);
            return v.isNull() ? u"-"_s : fromJetDate(v.toDouble()).toString(u"yyyy-MM-dd hh:mm"_s);
        };
        return metin(u"SONBAKIMTARIH"_s) + u"|"_s + metin(u"SONRAKIBAKIMTARIHI"_s);
    }
    static void planYaz(int id, const QString& kolon, const QVariant& deger)
    {
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"PERIYODIKBAKIMFORM SET "_s + kolon + u"=? WHERE TSPERIYODID=?"_s,
            { deger, id });
    }
    static void formSil(int id)
    {
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"TSERVISFORM SET SILINDI=1 WHERE TSERVISFORMID=?"_s, { id });
    }
    static QStringList satirlar(const db::Dataset& d, const QString& alan)
    {
        QStringList l;
        for (int r = 0; r < d.recordCount(); ++r)
            l << d.valueAt(r, d.fieldIndex(alan)).toString();
        return l;
    }
    // The state text the list shows for the fixture's plan on `bugun`.
    static QString listeDurumu(const QDate& bugun)
    {
        db::Dataset d;
        fnk_PeriyodListeAlanlariKur(d);
        TPeriyodAramaSecenek s;
        s.bugun = bugun;
        EXPECT_TRUE(fnk_PeriyodListeAc(d, s));
        EXPECT_EQ(d.recordCount(), 1);
        return d.fieldByName(u"CALC_DurumTXT"_s)->asString();
    }

    TfrmTServPeriyodSecList::Gosterici m_secici = TfrmTServPeriyodSecList::gosterici();
};

TEST_F(PeriyodKurallariTest, StateTextCountsDateBoundariesAndSqlAgreesWithCpp)
{
    struct Durum {
        QDateTime sonraki;
        QDate bugun;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        { QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QDate(2026, 3, 29), "2-gün KALDI" },
        { QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QDate(2026, 3, 31), "0-gün KALDI" },
        { QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QDate(2026, 4, 2), "2-gün GECİKMİŞ" },
        // the time of day does not matter: the same day is 0 left, the day before is 1 late
        { QDateTime(QDate(2026, 3, 31), QTime(17, 45)), QDate(2026, 3, 31), "0-gün KALDI" },
        { QDateTime(QDate(2026, 3, 31), QTime(23, 59)), QDate(2026, 4, 1), "1-gün GECİKMİŞ" },
        { QDateTime(QDate(2026, 3, 31), QTime(0, 1)), QDate(2026, 3, 30), "1-gün KALDI" },
        { QDateTime(), QDate(2026, 3, 31), "-" },
    };
    for (const Durum& d : durumlar) {
        planYaz(plan, u"SONRAKIBAKIMTARIHI"_s, d.sonraki.isValid() ? QVariant(d.sonraki) : QVariant());
        const QString beklenen = QString::fromUtf8(d.beklenen);
        EXPECT_EQ(listeDurumu(d.bugun), beklenen) << d.beklenen;
        EXPECT_EQ(fnk_PeriyodDurumMetni(d.sonraki, d.bugun), beklenen) << d.beklenen;
    }
}

TEST_F(PeriyodKurallariTest, PlanBoxShowsTheJoinedNamesAndCountsLiveFormsOnly)
{
    const int personel = cariKart(u"MEHMET USTA"_s, { { u"KARTTURID"_s, 1 } });
    planYaz(plan, u"PERSONELID"_s, personel);
    formSil(planFormlari[0]);
    servisFormu({ { u"BAGLIPERIYODID"_s, 0 } }); // not the plan's

    db::Dataset kutu;
    ASSERT_TRUE(fnk_PeriyodKutusuAc(kutu, plan));
    ASSERT_EQ(kutu.recordCount(), 1);
    EXPECT_EQ(kutu.fieldByName(u"JN_UNVAN"_s)->asString(), u"ALFA TİCARET 12"_s);
    EXPECT_EQ(kutu.fieldByName(u"JN_PERSADI"_s)->asString(), u"MEHMET USTA"_s);
    EXPECT_EQ(kutu.fieldByName(u"JN_STOKADI"_s)->asString(), u"LAZER YAZICI"_s);
    EXPECT_EQ(kutu.fieldByName(u"CALC_TSERVIS_COUNT"_s)->asInteger(), 2);
    EXPECT_EQ(kutu.fieldByName(u"CALC_DurumTXT"_s)->asString(),
        fnk_PeriyodDurumMetni(QDateTime(QDate(2026, 4, 19), QTime(0, 0))));
    EXPECT_EQ(kutu.fieldByName(u"PERIYODKODUTXT"_s)->asString(), u"PB-0001"_s);

    ASSERT_TRUE(fnk_PeriyodKutusuAc(kutu, 0));
    EXPECT_TRUE(kutu.isEmpty());
}

TEST_F(PeriyodKurallariTest, DateUpdateTakesTheLatestLiveFormsDayOnly)
{
    // a form of 10 April (with a time of day) moves the plan to 10 April and 10 May
    const int nisan10
        = servisFormu({ { u"TARIH"_s, QDateTime(QDate(2026, 4, 10), QTime(14, 30)) }, { u"BAGLIPERIYODID"_s, plan } });
    ASSERT_TRUE(fnkPeriyodTarihGuncelle(plan));
    EXPECT_EQ(tarihler(plan), u"2026-04-10 00:00|2026-05-10 00:00"_s);

    // an older form saved later moves nothing
    servisFormu({ { u"TARIH"_s, QDate(2026, 4, 5) }, { u"BAGLIPERIYODID"_s, plan } });
    ASSERT_TRUE(fnkPeriyodTarihGuncelle(plan));
    EXPECT_EQ(tarihler(plan), u"2026-04-10 00:00|2026-05-10 00:00"_s);

    // deleting the 10 April form runs no update; the next save takes the latest live form
    formSil(nisan10);
    EXPECT_EQ(tarihler(plan), u"2026-04-10 00:00|2026-05-10 00:00"_s);
    ASSERT_TRUE(fnkPeriyodTarihGuncelle(plan));
    EXPECT_EQ(tarihler(plan), u"2026-04-05 00:00|2026-05-05 00:00"_s);

    // a new interval moves the next date at the next update
    planYaz(plan, u"PERIYODGUN"_s, 10);
    ASSERT_TRUE(fnkPeriyodTarihGuncelle(plan));
    EXPECT_EQ(tarihler(plan), u"2026-04-05 00:00|2026-04-15 00:00"_s);
}

TEST_F(PeriyodKurallariTest, DateUpdateLeavesPlansWithoutLiveFormsAndIdZeroAlone)
{
    const int bos = satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
        { { u"CARIID"_s, beta }, { u"PERIYODGUN"_s, 90 }, { u"SONBAKIMTARIH"_s, QDate(2026, 1, 2) },
            { u"SONRAKIBAKIMTARIHI"_s, QDate(2026, 4, 2) } });
    formSil(servisFormu({ { u"TARIH"_s, QDate(2026, 5, 1) }, { u"BAGLIPERIYODID"_s, bos } }));
    const QStringList once = tabloResmi(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s);

    EXPECT_TRUE(fnkPeriyodTarihGuncelle(bos));
    EXPECT_TRUE(fnkPeriyodTarihGuncelle(0));
    EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s), once);
}

TEST_F(PeriyodKurallariTest, DateUpdateIsRolledBackWithTheCallersTransaction)
{
    servisFormu({ { u"TARIH"_s, QDate(2026, 4, 10) }, { u"BAGLIPERIYODID"_s, plan } });
    const QString once = tarihler(plan);
    bool guncellendi = false;
    EXPECT_FALSE(fnk_TekIslemde([&] {
        guncellendi = fnkPeriyodTarihGuncelle(plan);
        return false; // the header's store failed after the update
    }));
    EXPECT_TRUE(guncellendi);
    EXPECT_EQ(tarihler(plan), once);

    EXPECT_TRUE(fnk_TekIslemde([&] { return fnkPeriyodTarihGuncelle(plan); }));
    EXPECT_EQ(tarihler(plan), u"2026-04-10 00:00|2026-05-10 00:00"_s);
}

TEST_F(PeriyodKurallariTest, ListSearchBindsTypedTextAndTakesWholeDays)
{
    const int personel = cariKart(u"ZEYNEP_USTA"_s, { { u"KARTTURID"_s, 1 } });
    const int ikinci = satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
        { { u"BASLIK"_s, u"Klima %50 bakım"_s }, { u"CARIID"_s, beta }, { u"PERSONELID"_s, personel },
            { u"PERIYODGUN"_s, 180 }, { u"SONBAKIMTARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(16, 0)) },
            { u"SONRAKIBAKIMTARIHI"_s, QDateTime(QDate(2026, 9, 27), QTime(16, 0)) } });
    satirEkle(AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s,
        { { u"BASLIK"_s, u"Silinmiş yazıcı planı"_s }, { u"CARIID"_s, alfa }, { u"SILINDI"_s, 1 } });
    const QString p = QString::number(plan), i = QString::number(ikinci);

    struct Arama {
        const char* metin;
        QStringList beklenen;
    };
    const Arama aramalar[] = {
        { "", { p, i } },
        { "YAZICI", { p } }, // the title and the stock name, Turkish case folding
        { "beta", { i } }, // the account
        { "zeynep_", { i } }, // the person; _ literal
        { "%50", { i } }, // % literal
        { "%5_", {} },
        { "A'or'1\"True", {} },
    };
    db::Dataset d;
    fnk_PeriyodListeAlanlariKur(d);
    for (const Arama& a : aramalar) {
        TPeriyodAramaSecenek s;
        s.aramaMetni = QString::fromUtf8(a.metin);
        ASSERT_TRUE(fnk_PeriyodListeAc(d, s)) << a.metin;
        QStringList idler = satirlar(d, u"TSPERIYODID"_s);
        idler.sort();
        EXPECT_EQ(idler, a.beklenen) << a.metin;
    }

    // a range ending on a day keeps the rows of that day that carry a time
    TPeriyodAramaSecenek s;
    s.sonBakim = { true, QDate(2026, 3, 21), QDate(2026, 3, 31) };
    ASSERT_TRUE(fnk_PeriyodListeAc(d, s));
    EXPECT_EQ(satirlar(d, u"TSPERIYODID"_s), QStringList { i });
    s.sonBakim = {};
    s.sonrakiBakim = { true, QDate(2026, 4, 1), QDate(2026, 4, 19) };
    ASSERT_TRUE(fnk_PeriyodListeAc(d, s));
    EXPECT_EQ(satirlar(d, u"TSPERIYODID"_s), QStringList { p });
}

TEST_F(PeriyodKurallariTest, PickerAppliesAChoiceOnlyOnANonEmptyList)
{
    TfrmTServPeriyodSecList& f = frmTServPeriyodSecList();
    QToolButton* uygula = f.findChild<QToolButton*>(u"btnSecimUygula"_s);
    ASSERT_TRUE(uygula);

    // an empty list: " SEÇİMİ UYGULA " ticks nothing and the picker stays open
    planYaz(plan, u"SILINDI"_s, 1);
    bool acikKaldi = false;
    TfrmTServPeriyodSecList::gosterici() = [&](TfrmTServPeriyodSecList& p) {
        p.show();
        uygula->click();
        acikKaldi = p.isVisible();
        p.close();
    };
    EXPECT_EQ(fnk_TServPeriyodSec(), std::nullopt);
    EXPECT_TRUE(acikKaldi);
    EXPECT_FALSE(f.CBSecimOK->isChecked());

    // a live plan: applied, closed, its id handed back
    planYaz(plan, u"SILINDI"_s, 0);
    TfrmTServPeriyodSecList::gosterici() = [&](TfrmTServPeriyodSecList& p) {
        p.show();
        uygula->click();
        acikKaldi = p.isVisible();
    };
    EXPECT_EQ(fnk_TServPeriyodSec(), std::optional<int>(plan));
    EXPECT_FALSE(acikKaldi);

    // closed untouched: nothing, even with rows
    TfrmTServPeriyodSecList::gosterici() = [](TfrmTServPeriyodSecList& p) {
        p.show();
        p.findChild<QToolButton*>(u"btnKapat"_s)->click();
    };
    EXPECT_EQ(fnk_TServPeriyodSec(), std::nullopt);
}

} // namespace
