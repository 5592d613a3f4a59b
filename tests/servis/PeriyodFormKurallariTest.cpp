// Plan editor and list writes: the new plan's defaults, the save's refusals, code and dates, the
// choices (a multiple personnel choice takes nothing, a stock choice empties the serial, a serial
// candidate fills account and stock) and the delete that releases every linked service form.
#include "servis/PeriyodFormKurallari.h"
#include "cari/PersonelSecGiris.h"
#include "platform/db/JetDate.h"
#include "servis/PeriyodKurallari.h"
#include "servis/ServisDbTest.h"

namespace {

// These tests call the functions behind the plan editor and list directly on a dataset, without a
// form. A plan is opened by id, with 0 for a new one, then filled by the default and choice
// functions and stored by fnk_PeriyodKaydet, which returns the id, or 0 with a message. The checks
// read the stored row, the code counter and the linked service forms back from the database, so
// they see what was really written. Failure tests compare whole tables before and after.
class PeriyodFormKurallariTest : public ServisDbTest {
protected:
    static QString planTablosu() { return AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s; }
    static QString gun(const QVariant& v)
    {
        // Dates come back from the table as a Jet day number, hence the conversion from double; an
        // empty date is shown as "-".
        return v.isNull() ? u"-"_s : fromJetDate(v.toDouble()).toString(u"yyyy-MM-dd hh:mm"_s);
    }
    static QVariant planDegeri(int id, const QString& ad)
    {
        return kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, id, ad);
    }
    // Returns 0 both for a counter at zero and for one whose row does not exist yet, so the tests
    // need not add it first.
    static int sayac()
    {
        auto st = conn().query(
            u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI=?"_s, { kPeriyodKodSayaci });
        return st->next() ? st->value(0).toInt() : 0;
    }
    static void yaz(db::RowSet& r, const QString& alan, const QVariant& deger)
    {
        // Prepares the row for editing before the value is set, so the helper serves a new plan
        // and a loaded one alike.
        veriseti::duzenle(r);
        r.fieldByName(alan)->setValue(deger);
    }
    // A new plan of ALFA with the given start and interval, not yet saved.
    void yeniPlan(db::Dataset& p, const QDate& baslangic, int gunSayisi)
    {
        ASSERT_TRUE(fnk_PeriyodAc(p, 0));
        // The defaults must go in before the test's own values, since they also write the start
        // date and the interval and would overwrite them.
        fnk_PeriyodYeni(p);
        fnk_PeriyodCariKoy(p, alfa, u"ALFA TİCARET 12"_s);
        yaz(p, u"ILKBAKIMTARIHI"_s, QDateTime(baslangic, QTime(0, 0)));
        yaz(p, u"PERIYODGUN"_s, gunSayisi);
    }
};

TEST_F(PeriyodFormKurallariTest, NewPlanDefaultsAndSaveComputesCodeAndDates)
{
    db::Dataset p;
    ASSERT_TRUE(fnk_PeriyodAc(p, 0));
    fnk_PeriyodYeni(p);
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    EXPECT_EQ(p.fieldByName(u"PERIYODGUN"_s)->asInteger(), 365);
    // Zero means that no account is chosen yet, a state the save refuses.
    EXPECT_EQ(p.fieldByName(u"CARIID"_s)->asInteger(), 0);
    EXPECT_EQ(p.fieldByName(u"PERSONELID"_s)->asInteger(), 0);
    EXPECT_EQ(p.fieldByName(u"TARIH"_s)->asDateTime(), bugun);
    EXPECT_EQ(p.fieldByName(u"ILKBAKIMTARIHI"_s)->asDateTime(), bugun);

    // 1 March + 30 days: last 1 March, next 31 March, a code from the counter
    yeniPlan(p, QDate(2026, 3, 1), 30);
    QString mesaj;
    const int id = fnk_PeriyodKaydet(p, mesaj);
    ASSERT_GT(id, 0) << mesaj.toStdString();
    EXPECT_EQ(gun(planDegeri(id, u"SONBAKIMTARIH"_s)), u"2026-03-01 00:00"_s);
    // The next date is the start plus the interval: 1 March and 30 days give 31 March.
    EXPECT_EQ(gun(planDegeri(id, u"SONRAKIBAKIMTARIHI"_s)), u"2026-03-31 00:00"_s);
    // The counter goes from 0 to 1, and the code is that number padded to six digits.
    EXPECT_EQ(planDegeri(id, u"PERIYODKODUTXT"_s).toString(), u"000001"_s);
    EXPECT_EQ(planDegeri(id, u"SILINDI"_s).toInt(), 0);

    // a new interval moves the next date at once; a typed code keeps the counter
    ASSERT_TRUE(fnk_PeriyodAc(p, id));
    yaz(p, u"PERIYODGUN"_s, 0);
    yaz(p, u"PERIYODKODUTXT"_s, u"ÖZEL-1"_s);
    // The plan was opened by its id, so the save returns the same id and adds no second row.
    ASSERT_EQ(fnk_PeriyodKaydet(p, mesaj), id);
    // An interval of 0 is allowed and puts the next date on the last one, 1 March.
    EXPECT_EQ(gun(planDegeri(id, u"SONRAKIBAKIMTARIHI"_s)), u"2026-03-01 00:00"_s);
    EXPECT_EQ(planDegeri(id, u"PERIYODKODUTXT"_s).toString(), u"ÖZEL-1"_s);
    // Still 1 from the first save, because the typed code needed no number.
    EXPECT_EQ(sayac(), 1);
}

TEST_F(PeriyodFormKurallariTest, SaveRefusesWhatCannotBeAPlan)
{
    struct Durum {
        const char* ad;
        // Spoils one value of a plan that could otherwise be saved, so each refusal has a single
        // cause.
        std::function<void(db::RowSet&)> bozan;
        const char* mesaj;
    };
    const Durum durumlar[] = {
        { "no account", [](db::RowSet& r) { yaz(r, u"CARIID"_s, 0); }, "Cari Kart Seçilmemiş." },
        { "no start", [](db::RowSet& r) { yaz(r, u"ILKBAKIMTARIHI"_s, QVariant()); },
            "Bakım başlangıç tarihi seçilmemiş." },
        { "negative interval", [](db::RowSet& r) { yaz(r, u"PERIYODGUN"_s, -1); },
            "Bakım periyodu 0 günden az olamaz." },
    };
    // Taken before the first attempt, so the comparison after the loop covers all three refusals
    // at once.
    const QStringList once = tabloResmi(planTablosu());
    for (const Durum& d : durumlar) {
        db::Dataset p;
        yeniPlan(p, QDate(2026, 3, 1), 30);
        d.bozan(p);
        QString mesaj;
        EXPECT_EQ(fnk_PeriyodKaydet(p, mesaj), 0) << d.ad;
        EXPECT_EQ(mesaj, QString::fromUtf8(d.mesaj)) << d.ad;
    }
    EXPECT_EQ(tabloResmi(planTablosu()), once);
    // The refusals come before a code is drawn, so no number is lost.
    EXPECT_EQ(sayac(), 0);
}

TEST_F(PeriyodFormKurallariTest, FailedSaveTakesNoCodeNumber)
{
    db::Dataset p;
    yeniPlan(p, QDate(2026, 3, 1), 30);
    // The same dataset is saved again after each failure, so a failed save must leave it in a
    // state that can still be stored.
    const int hatali = yazmaHatalariyla(
        [&] {
            QString mesaj;
            return fnk_PeriyodKaydet(p, mesaj) > 0;
        },
        [] { return tabloResmi(planTablosu()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); },
        u"Periyodik bakım kartı kaydedilemedi; hiçbir kayıt değişmedi."_s);
    EXPECT_GE(hatali, 2); // the counter's write and the row's
    // A number used up by a failed attempt would show here as a higher code.
    EXPECT_EQ(p.fieldByName(u"PERIYODKODUTXT"_s)->asString(), u"000001"_s);
    EXPECT_EQ(sayac(), 1);
}

TEST_F(PeriyodFormKurallariTest, ChoicesFillThePlan)
{
    db::Dataset p;
    ASSERT_TRUE(fnk_PeriyodAc(p, plan));

    // a multiple personnel choice, or none applied, takes nothing
    TPersonelSecimi coklu { true, 41, u"AHMET"_s, true, { { 41, u"AHMET"_s }, { 42, u"MEHMET"_s } } };
    // The refused choices carry a person and a name just like the accepted one, so the refusal
    // must come from the flags and not from missing data.
    EXPECT_FALSE(fnk_PeriyodPersonelKoy(p, coklu));
    EXPECT_FALSE(fnk_PeriyodPersonelKoy(p, { false, 41, u"AHMET"_s, false, {} }));
    EXPECT_EQ(p.fieldByName(u"PERSONELID"_s)->asInteger(), 0);
    EXPECT_TRUE(fnk_PeriyodPersonelKoy(p, { true, 41, u"AHMET"_s, false, {} }));
    EXPECT_EQ(p.fieldByName(u"PERSADI"_s)->asString(), u"AHMET"_s);

    // the stock empties the serial
    fnk_PeriyodStokKoy(p, iscilik, u"HZM-01"_s, u"İŞÇİLİK"_s);
    // The serial belongs to the earlier stock item, so a new stock choice must not keep it.
    EXPECT_EQ(p.fieldByName(u"SERINO"_s)->asString(), QString());
    EXPECT_EQ(p.fieldByName(u"STOKID"_s)->asInteger(), iscilik);

    // serial candidates: live sold serials of the account, literally; accepting one fills the plan
    seriNoRow(u"SN-7_1"_s, { { u"CARIID"_s, beta }, { u"UNVAN"_s, u"BETA LTD"_s } });
    seriNoRow(u"SN-701"_s, { { u"CARIID"_s, beta }, { u"UNVAN"_s, u"BETA LTD"_s } });
    seriNoRow(u"SN-702"_s, { { u"CARIID"_s, alfa }, { u"SILINDI"_s, 1 } });
    db::Dataset aday;
    ASSERT_TRUE(fnk_PeriyodSeriNoAdaylariAc(aday, u"7_"_s, 0, 0, 0));
    // With _ as a wildcard, 7_ would also match the 70 in SN-701; taken literally it is found in
    // SN-7_1 alone.
    ASSERT_EQ(aday.recordCount(), 1);
    ASSERT_TRUE(fnk_PeriyodSeriNoAdaylariAc(aday, u"SN-70"_s, alfa, 0, 0));
    // ALFA's SN-702 is marked as deleted, and SN-701 belongs to BETA.
    EXPECT_TRUE(aday.isEmpty());
    ASSERT_TRUE(fnk_PeriyodSeriNoAdaylariAc(aday, u"SN-70"_s, beta, yazici, 0));
    ASSERT_EQ(aday.recordCount(), 1);
    // Takes its values from the current candidate row, replacing the account as well as the stock
    // chosen a few lines above.
    fnk_PeriyodSeriNoKoy(p, aday);
    EXPECT_EQ(p.fieldByName(u"SERINO"_s)->asString(), u"SN-701"_s);
    EXPECT_EQ(p.fieldByName(u"CARIID"_s)->asInteger(), beta);
    EXPECT_EQ(p.fieldByName(u"CARIUNVAN"_s)->asString(), u"BETA LTD"_s);
    EXPECT_EQ(p.fieldByName(u"STOKID"_s)->asInteger(), yazici);
    EXPECT_EQ(p.fieldByName(u"STOKADI"_s)->asString(), u"LAZER YAZICI"_s);
    // The search must succeed and find nothing: the quotes are data, not part of the statement.
    ASSERT_TRUE(fnk_PeriyodSeriNoAdaylariAc(aday, u"A'or'1\"True"_s, 0, 0, -1));
    EXPECT_TRUE(aday.isEmpty());
}

TEST_F(PeriyodFormKurallariTest, EarlierServiceFormsAreTheLiveFormsOfThePlansAccount)
{
    // Linked to the same plan but belonging to BETA, so it shows that the account decides what is
    // listed.
    const int baska = servisFormu({ { u"CARIID"_s, beta }, { u"BAGLIPERIYODID"_s, plan } });
    conn().exec(
        u"UPDATE "_s + AktifTabloOnEki + u"TSERVISFORM SET SILINDI=1 WHERE TSERVISFORMID=?"_s, { planFormlari[0] });
    db::Dataset f;
    ASSERT_TRUE(fnk_PeriyodServisleriAc(f, alfa, plan));
    QList<int> idler;
    for (int r = 0; r < f.recordCount(); ++r)
        idler << f.valueAt(r, f.fieldIndex(u"TSERVISFORMID"_s)).toInt();
    // The order is part of the check: of the two forms still live, the later one of the fixture
    // comes first.
    EXPECT_EQ(idler, (QList<int> { planFormlari[2], planFormlari[1] }));
    EXPECT_FALSE(idler.contains(baska));
}

TEST_F(PeriyodFormKurallariTest, DeleteMarksThePlanAndReleasesFormsOfEveryAccount)
{
    const int baska = servisFormu({ { u"CARIID"_s, beta }, { u"BAGLIPERIYODID"_s, plan } });
    // Points to a different plan id, to show that the release does not reach beyond the deleted
    // plan.
    const int digerPlan = servisFormu({ { u"BAGLIPERIYODID"_s, plan + 100 } });
    EXPECT_EQ(fnk_PeriyodSilSorusu(), u"Periyodik Bakım Kartını Silmek İstiyor musunuz?"_s);

    ASSERT_TRUE(fnk_PeriyodSil(plan));
    // The plan's row stays in the table with a mark, the user and the time.
    EXPECT_EQ(planDegeri(plan, u"SILINDI"_s).toInt(), 1);
    EXPECT_EQ(planDegeri(plan, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(planDegeri(plan, u"SILINDI_TARIHSAAT"_s).isNull());
    // A link of 0 means no plan. BETA's form is included because the release goes by the plan and
    // not by the account.
    for (int f : planFormlari + QList<int> { baska })
        EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, f, u"BAGLIPERIYODID"_s).toInt(), 0) << f;
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, digerPlan, u"BAGLIPERIYODID"_s).toInt(), plan + 100);

    // gone from the list
    db::Dataset d;
    // The list's fields have to be set up before the list is opened.
    fnk_PeriyodListeAlanlariKur(d);
    ASSERT_TRUE(fnk_PeriyodListeAc(d, {}));
    EXPECT_TRUE(d.isEmpty());
}

TEST_F(PeriyodFormKurallariTest, FailedDeleteLeavesPlanAndFormsAsTheyWere)
{
    servisFormu({ { u"CARIID"_s, beta }, { u"BAGLIPERIYODID"_s, plan } });
    // The mark and the release must succeed or fail together, so the snapshot covers the plan
    // table and the service form table.
    const int hatali = yazmaHatalariyla([&] { return fnk_PeriyodSil(plan); },
        [] { return tabloResmi(planTablosu()) + tabloResmi(AktifTabloOnEki + u"TSERVISFORM"_s); },
        u"Periyodik bakım kartı silinemedi; hiçbir kayıt değişmedi."_s);
    EXPECT_EQ(hatali, 2); // the mark and the release
    // Once writes work again the same delete goes through, so the failures left nothing behind
    // that blocks it.
    EXPECT_EQ(planDegeri(plan, u"SILINDI"_s).toInt(), 1);
}

} // namespace
