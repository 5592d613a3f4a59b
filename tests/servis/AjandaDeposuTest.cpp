// The agenda table as the scheduler's row store: the mapping both ways, the rows a range reads and
// the plans that read them, the kinds kept apart, the company-period marks, the random id, a
// pattern deleted with its changed occurrences, and a change failing part-way.
#include "servis/AjandaDeposu.h"

#include "cari/CariTestSupport.h"
#include "core/AjandaSatiri.h"
#include "core/data/FonkDB.h"
#include "platform/db/Field.h"
#include "support/CompanyDbSupport.h"

#include <algorithm>
#include <functional>

namespace {

QDateTime an(int ay, int gun, int saat = 0, int dakika = 0)
{
    return QDateTime(QDate(2024, ay, gun), QTime(saat, dakika));
}

// The store with its row-level steps opened to the tests.
class AcikDepo : public AjandaDeposu {
public:
    using AjandaDeposu::AjandaDeposu;
    using AjandaDeposu::satirlariOku;
    using AjandaDeposu::uygula;
};

// Every member of an event, one per line, for readable comparisons.
QStringList alanlar(const takvim::Olay& o)
{
    QStringList l { u"id %1 parent %2 tur %3"_s.arg(o.id).arg(o.parentId).arg(int(o.tur)),
        o.baslangic.toString(Qt::ISODate) + u" - "_s + o.bitis.toString(Qt::ISODate),
        u"secenek %1 indeks %2 dakika %3 durum %4 renk %5"_s.arg(o.secenekler)
            .arg(o.tekrarIndeksi)
            .arg(o.hatirlatmaDakika)
            .arg(int(o.durum))
            .arg(o.etiketRengi),
        o.konu + u'|' + o.yer + u'|' + o.mesaj + u'|' + o.tekrarBilgisi,
        u"hatirlatma "_s + o.hatirlatmaZamani.toString(Qt::ISODate),
        u"gercek "_s + o.gercekBaslangic.toString(Qt::ISODate) + u" - "_s + o.gercekBitis.toString(Qt::ISODate) };
    for (const ajanda::OzelAlan& oz : ajanda::kOzelAlanlar)
        l << QString::fromUtf16(oz.ad) + u'=' + o.ozelAlan(QString::fromUtf16(oz.ad)).toString();
    return l;
}

} // namespace

class AjandaDeposuTest : public CariDbTest {
protected:
    static QString tablo() { return ajanda::fnk_AjandaTablosu(); }

    // Works as the user of company `sirket`, period `donem`.
    static void oturum(int sirket, int donem)
    {
        AktifTabloOnEki = fnk_SirketDonemOnEki(DBConnInfo.tabloAdi_Main, sirket, donem);
        DBConnInfo.tabloAdi_SirketId = QString::number(sirket);
        DBConnInfo.tabloAdi_DonemId = QString::number(donem);
    }

    // A simple event of an hour written through the store; its stored form.
    static takvim::Olay yaz(AcikDepo& depo, const QString& konu, const QDateTime& bas, int saat = 1)
    {
        takvim::Olay o = depo.yeniOlay(bas, bas.addSecs(3600 * saat));
        o.konu = konu;
        yaz(depo, o);
        return o;
    }
    static void yaz(AcikDepo& depo, takvim::Olay& o)
    {
        takvim::Degisiklik d { { o }, {} };
        QString hata;
        ASSERT_TRUE(depo.uygula(d, hata)) << hata.toStdString();
        o = d.yazilacak.front();
    }

    // The subjects shown by a store's rows read for [bas, bit), sorted.
    static QStringList okunan(AcikDepo& depo, const QDateTime& bas, const QDateTime& bit)
    {
        std::vector<takvim::Olay> out;
        QString hata;
        EXPECT_TRUE(depo.satirlariOku(bas, bit, out, hata)) << hata.toStdString();
        QStringList l;
        for (const takvim::Olay& o : out)
            l << o.konu;
        l.sort();
        return l;
    }

    static QVariant kolon(qint64 id, const QString& ad)
    {
        auto st = conn().query(u"SELECT "_s + ad + u" FROM "_s + tablo() + u" WHERE AJANDAID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }

    // A row as the screens never write it (a test's own insert); its id.
    static qint64 satir(
        const QString& konu, int tur, const QDateTime& bas, const QDateTime& bit, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CAPTION"_s, konu }, { u"TYPE"_s, tur }, { u"START"_s, bas }, { u"FINISH"_s, bit },
            { u"ACTUALSTART"_s, bas }, { u"ACTUALFINISH"_s, bit }, { u"AJANDA_TURKODU"_s, ajanda::kAjanda } };
        k.insert(ek);
        return satirEkle(tablo(), k);
    }

    AcikDepo ajandaDepo { ajanda::kAjanda };
    AcikDepo randevuDepo { ajanda::kRandevu };
};

// Every mapped column and custom field comes back as written; an update rewrites them all and
// keeps the columns the program does not use.
TEST_F(AjandaDeposuTest, HerKolonVeOzelAlanGidipGelir)
{
    takvim::Olay o;
    o.tur = takvim::OlayTuru::Desen;
    o.parentId = 0;
    o.baslangic = an(3, 4, 9, 30);
    o.bitis = an(3, 4, 11);
    o.secenekler = takvim::Etkin | takvim::Hatirlatma;
    o.konu = u"Bütçe toplantısı \"Ş\""_s;
    o.yer = u"Toplantı odası İ-2"_s;
    o.mesaj = u"gündem:\r\n1. çeyrek"_s;
    o.tekrarIndeksi = 0;
    o.hatirlatmaZamani = an(3, 4, 9, 15);
    o.hatirlatmaDakika = 15;
    o.durum = takvim::Durum::Belirsiz;
    o.etiketRengi = 0x12AB34;
    o.gercekBaslangic = an(3, 4, 9, 30);
    o.gercekBitis = an(6, 24, 11);
    o.tekrarBilgisi = u"RRULE:FREQ=WEEKLY;COUNT=17;BYDAY=MO\nEXDATE:20240311T093000"_s;
    o.ozelAlanYaz(u"personelid"_s, 41);
    o.ozelAlanYaz(u"PERSONELADI"_s, u"Ayşe Işık"_s);
    o.ozelAlanYaz(u"CariID"_s, 7);
    o.ozelAlanYaz(u"CariUnvan"_s, u"Öz Gıda Ltd."_s);
    yaz(ajandaDepo, o);
    ASSERT_GT(o.id, 0);

    takvim::Olay okunan;
    QString hata;
    ASSERT_TRUE(ajandaDepo.satirOku(o.id, okunan, hata)) << hata.toStdString();
    EXPECT_EQ(alanlar(okunan), alanlar(o));
    EXPECT_EQ(okunan.ozelAlan(u"Ajanda_TurKodu"_s).toString(), u"AJANDA"_s);
    // Left empty on insert.
    for (const QString& k : { u"REMINDERRESOURCESDATA"_s, u"SYNCIDFIELD"_s, u"TASKLINKSFIELD"_s, u"FNAME"_s })
        EXPECT_TRUE(kolon(o.id, k).isNull()) << k.toStdString();

    conn().exec(u"UPDATE "_s + tablo()
            + u" SET REMINDERRESOURCESDATA='r', TASKCOMPLETEFIELD=50, TASKLINKSFIELD='l', TASKSTATUSFIELD=2, "
              "TASKINDEXFIELD=3, RESOURCEID=4, SYNCIDFIELD='s', FNAME='f', LNAME='l', GENDER='g', COMMENTS='c' "
              "WHERE AJANDAID=?"_s,
        { o.id });
    const QStringList korunan = queryRows(conn(),
        u"SELECT REMINDERRESOURCESDATA, TASKCOMPLETEFIELD, TASKLINKSFIELD, TASKSTATUSFIELD, TASKINDEXFIELD, "
        "RESOURCEID, SYNCIDFIELD, FNAME, LNAME, GENDER, COMMENTS, SIRKETID_TEXT, DONEMID_TEXT FROM "_s
            + tablo());
    // Made a changed occurrence, every member changed but the kind.
    takvim::Olay d = okunan;
    d.tur = takvim::OlayTuru::DegisenTekrar;
    d.parentId = 99;
    d.baslangic = an(3, 19, 14);
    d.bitis = an(3, 20, 8);
    d.secenekler = takvim::Etkin | takvim::TumGun;
    d.konu = u"ertelendi"_s;
    d.yer.clear();
    d.mesaj = u"x"_s;
    d.tekrarIndeksi = 2;
    d.hatirlatmaZamani = QDateTime();
    d.hatirlatmaDakika = 0;
    d.durum = takvim::Durum::Disarida;
    d.etiketRengi = 0;
    d.tekrarBilgisi.clear();
    d.ozelAlanYaz(u"PersonelID"_s, 0);
    d.ozelAlanYaz(u"PersonelAdi"_s, QString());
    d.ozelAlanYaz(u"CariID"_s, 0);
    d.ozelAlanYaz(u"CariUnvan"_s, QString());
    yaz(ajandaDepo, d);
    ASSERT_TRUE(ajandaDepo.satirOku(o.id, okunan, hata)) << hata.toStdString();
    // A changed occurrence's real range is its own.
    d.gercekBaslangic = d.baslangic;
    d.gercekBitis = d.bitis;
    EXPECT_EQ(alanlar(okunan), alanlar(d));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT REMINDERRESOURCESDATA, TASKCOMPLETEFIELD, TASKLINKSFIELD, TASKSTATUSFIELD, "
                  "TASKINDEXFIELD, RESOURCEID, SYNCIDFIELD, FNAME, LNAME, GENDER, COMMENTS, SIRKETID_TEXT, "
                  "DONEMID_TEXT FROM "_s
                      + tablo()),
        korunan);
}

// What a range reads: simple events by their start (or a long one by its real range), patterns by
// their real range with their changed occurrences; never a completed row or another kind.
TEST_F(AjandaDeposuTest, AraligaGirenSatirlar)
{
    const QDateTime bas = an(6, 10), bit = an(6, 17);
    satir(u"hafta içinde"_s, 0, an(6, 12, 9), an(6, 12, 10));
    satir(u"önceki gece başlayan"_s, 0, an(6, 9, 22), an(6, 10, 2));
    satir(u"önceki gece biten"_s, 0, an(6, 9, 22), an(6, 10));
    satir(u"üç gün önce başlayıp süren"_s, 0, an(6, 7, 9), an(6, 11, 9));
    satir(u"üç gün önce başlayıp biten"_s, 0, an(6, 7, 9), an(6, 8, 9));
    satir(u"haftadan sonra"_s, 0, an(6, 17), an(6, 17, 1));
    satir(u"tamamlanmış"_s, 0, an(6, 12, 9), an(6, 12, 10), { { u"TAMAMLANDI"_s, true } });
    satir(u"randevu"_s, 0, an(6, 12, 9), an(6, 12, 10), { { u"AJANDA_TURKODU"_s, ajanda::kRandevu } });
    const qint64 desen = satir(u"desen"_s, 1, an(1, 1, 9), an(1, 1, 10),
        { { u"RECURRENCEINFO"_s, u"RRULE:FREQ=DAILY"_s }, { u"ACTUALFINISH"_s, QDateTime(QDate(9999, 1, 1), {}) } });
    const qint64 biten = satir(u"bitmiş desen"_s, 1, an(1, 1, 9), an(1, 1, 10),
        { { u"RECURRENCEINFO"_s, u"RRULE:FREQ=DAILY;COUNT=3"_s }, { u"ACTUALFINISH"_s, an(1, 3, 10) } });
    // A changed occurrence reads with its pattern, wherever it was moved to.
    satir(u"desenin değişeni"_s, 3, an(8, 1, 9), an(8, 1, 10), { { u"PARENTID"_s, desen } });
    satir(u"bitmiş desenin değişeni"_s, 3, an(6, 12, 9), an(6, 12, 10), { { u"PARENTID"_s, biten } });

    EXPECT_EQ(okunan(ajandaDepo, bas, bit),
        (QStringList { u"desen"_s, u"desenin değişeni"_s, u"hafta içinde"_s, u"önceki gece başlayan"_s,
            u"üç gün önce başlayıp süren"_s }));
    EXPECT_EQ(okunan(randevuDepo, bas, bit), QStringList { u"randevu"_s });
}

// The three statements of a range and the reminder check each run on their index; nothing scans
// the table.
TEST_F(AjandaDeposuTest, AralikDeyimleriIndeksleriKullanir)
{
    const ajanda::AralikSorgulari s
        = ajanda::fnk_AralikSorgulari({ ajanda::kAjanda, ajanda::kRandevu }, an(6, 10), an(6, 17));
    const TSorgu hatirlatma = ajanda::fnk_HatirlatmaSorgusu(ajanda::kAjanda, an(6, 10));
    struct Durum {
        const TSorgu& q;
        QStringList indeksler;
    };
    const Durum durumlar[] = {
        { s.tekler, { u"AJANDA_TURKODU_START"_s } },
        { s.uzunlar, { u"AJANDA_TURKODU_ACTUALFINISH_ACTUALSTART"_s } },
        { s.degisenler, { u"_PARENTID_AJANDA_TURKODU"_s, u"AJANDA_TURKODU_ACTUALFINISH_ACTUALSTART"_s } },
        { hatirlatma, { u"AJANDA_TURKODU_REMINDERDATE"_s } },
    };
    for (const Durum& d : durumlar) {
        const QStringList plan
            = queryRows(conn(), u"EXPLAIN QUERY PLAN "_s + TFonkDB::fnk_SQL_Suz(d.q.sql), d.q.params);
        const QString metin = plan.join(u"\n"_s);
        SCOPED_TRACE(metin.toStdString());
        for (const QString& adim : plan)
            EXPECT_FALSE(adim.contains(u"SCAN"_s));
        for (const QString& ix : d.indeksler)
            EXPECT_TRUE(metin.contains(ix));
    }
}

// The table is shared: a note of company 1, period 1 shows in company 2, period 3. A row keeps the
// company and period it was created in and takes the prefix of the session that last wrote it.
TEST_F(AjandaDeposuTest, SirketlerArasiPaylasilirOlusturanKalir)
{
    oturum(1, 1);
    const QString onEk11 = AktifTabloOnEki;
    takvim::Olay not11 = yaz(ajandaDepo, u"şirket 1 notu"_s, an(6, 12, 9));

    oturum(2, 3);
    const QString onEk23 = AktifTabloOnEki;
    ASSERT_NE(onEk11, onEk23);
    EXPECT_EQ(okunan(ajandaDepo, an(6, 10), an(6, 17)), QStringList { u"şirket 1 notu"_s });

    const takvim::Olay yeni = ajandaDepo.yeniOlay(an(6, 13, 10), {});
    EXPECT_EQ(yeni.bitis, an(6, 13, 11));
    EXPECT_EQ(yeni.ozelAlan(u"Ajanda_TurKodu"_s).toString(), u"AJANDA"_s);
    EXPECT_EQ(yeni.ozelAlan(u"sirketDonemEki"_s).toString(), onEk23);
    const takvim::Olay randevu = yaz(randevuDepo, u"şirket 2 randevusu"_s, an(6, 13, 10));
    auto izler = [&](qint64 id) {
        return queryRows(conn(),
            u"SELECT AJANDA_TURKODU, SIRKETDONEMEKI, SIRKETID_TEXT, DONEMID_TEXT FROM "_s + tablo()
                + u" WHERE AJANDAID=?"_s,
            { id });
    };
    EXPECT_EQ(izler(randevu.id), QStringList { u"RANDEVU|"_s + onEk23 + u"|2|3"_s });

    not11.konu = u"düzeltildi"_s;
    yaz(ajandaDepo, not11);
    EXPECT_EQ(izler(not11.id), QStringList { u"AJANDA|"_s + onEk23 + u"|1|1"_s });

    oturum(1, 1);
    EXPECT_EQ(okunan(randevuDepo, an(6, 10), an(6, 17)), QStringList { u"şirket 2 randevusu"_s });
}

// An appointment never shows in the agenda and an agenda note never in the appointment book: not
// in a range, not by id, not among the reminders.
TEST_F(AjandaDeposuTest, TurlerBirbirineKarismaz)
{
    auto hatirlatmali = [](AcikDepo& depo, const QString& konu) {
        takvim::Olay o = depo.yeniOlay(an(6, 12, 9), an(6, 12, 10));
        o.konu = konu;
        o.secenekAyarla(takvim::Hatirlatma, true);
        o.hatirlatmaZamani = an(6, 12, 8, 45);
        yaz(depo, o);
        return o;
    };
    const takvim::Olay not_ = hatirlatmali(ajandaDepo, u"not"_s);
    const takvim::Olay randevu = hatirlatmali(randevuDepo, u"randevu"_s);

    EXPECT_EQ(okunan(ajandaDepo, an(6, 10), an(6, 17)), QStringList { u"not"_s });
    EXPECT_EQ(okunan(randevuDepo, an(6, 10), an(6, 17)), QStringList { u"randevu"_s });
    takvim::Olay o;
    QString hata;
    EXPECT_FALSE(ajandaDepo.satirOku(randevu.id, o, hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_FALSE(randevuDepo.satirOku(not_.id, o, hata));
    std::vector<takvim::Olay> h;
    ASSERT_TRUE(randevuDepo.hatirlatmalar(an(6, 12, 9), h, hata));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].konu, u"randevu"_s);
}

// Due reminders: the reminder bit on and its time reached.
TEST_F(AjandaDeposuTest, HatirlatmaZamaniGelenler)
{
    auto olay = [&](const QString& konu, bool acik, const QDateTime& zaman) {
        takvim::Olay o = ajandaDepo.yeniOlay(an(6, 12, 9), an(6, 12, 10));
        o.konu = konu;
        o.secenekAyarla(takvim::Hatirlatma, acik);
        o.hatirlatmaZamani = zaman;
        yaz(ajandaDepo, o);
    };
    olay(u"zamanı geldi"_s, true, an(6, 12, 8, 45));
    olay(u"tam şimdi"_s, true, an(6, 12, 8, 50));
    olay(u"daha var"_s, true, an(6, 12, 8, 51));
    olay(u"kapalı"_s, false, an(6, 12, 8, 45));
    std::vector<takvim::Olay> h;
    QString hata;
    ASSERT_TRUE(ajandaDepo.hatirlatmalar(an(6, 12, 8, 50), h, hata)) << hata.toStdString();
    QStringList konular;
    for (const takvim::Olay& o : h)
        konular << o.konu;
    konular.sort();
    EXPECT_EQ(konular, (QStringList { u"tam şimdi"_s, u"zamanı geldi"_s }));
}

// Every change (an edit, a move, an occurrence changed) draws a new random id from 1 to 1000000
// and stores it.
TEST_F(AjandaDeposuTest, HerDegisiklikYeniRastgeleKimlik)
{
    takvim::Olay o = yaz(ajandaDepo, u"not"_s, an(6, 12, 9));
    QList<qint64> kimlikler;
    auto kimlik = [&](qint64 id) {
        const qint64 k = kolon(id, u"RANDOM_ID"_s).toLongLong();
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 1000000);
        kimlikler << k;
    };
    QString hata;
    for (int i = 0; i < 20; ++i) {
        kimlik(o.id);
        const QDateTime bas = o.baslangic.addSecs(900);
        ASSERT_TRUE(ajandaDepo.tasi(o, bas, bas.addSecs(3600), hata)) << hata.toStdString();
        ASSERT_TRUE(ajandaDepo.satirOku(o.id, o, hata));
        EXPECT_EQ(o.baslangic, bas);
        EXPECT_EQ(o.gercekBitis, bas.addSecs(3600));
        kimlik(o.id);
        o.konu = u"not "_s + QString::number(i);
        ASSERT_TRUE(ajandaDepo.kaydet(o, hata)) << hata.toStdString();
    }
    takvim::Olay desen = ajandaDepo.yeniOlay(an(6, 3, 9), an(6, 3, 10));
    desen.tur = takvim::OlayTuru::Desen;
    desen.tekrarBilgisi = u"RRULE:FREQ=DAILY;COUNT=10"_s;
    ASSERT_TRUE(ajandaDepo.kaydet(desen, hata)) << hata.toStdString();
    std::vector<takvim::Olay> gorunen;
    ASSERT_TRUE(ajandaDepo.olaylar(an(6, 5), an(6, 6), gorunen, hata));
    ASSERT_EQ(gorunen.size(), 1u);
    gorunen[0].konu = u"bir kereliğine"_s;
    ASSERT_TRUE(ajandaDepo.kaydet(gorunen[0], hata)) << hata.toStdString();
    kimlik(gorunen[0].id);
    for (qsizetype i = 1; i < kimlikler.size(); ++i)
        EXPECT_NE(kimlikler[i], kimlikler[i - 1]);
    EXPECT_GT(QSet<qint64>(kimlikler.begin(), kimlikler.end()).size(), 35);
}

class AjandaDesenTest : public AjandaDeposuTest {
protected:
    // A fresh table holding a daily pattern of ten from 3 June 9:00 with two occurrences changed
    // (5 June's subject, 7 June's hour) and a simple event on 4 June.
    void desenKur()
    {
        conn().exec(u"DELETE FROM "_s + tablo());
        desen = ajandaDepo.yeniOlay(an(6, 3, 9), an(6, 3, 10));
        desen.konu = u"desen"_s;
        desen.tur = takvim::OlayTuru::Desen;
        desen.tekrarBilgisi = u"RRULE:FREQ=DAILY;COUNT=10"_s;
        QString hata;
        ASSERT_TRUE(ajandaDepo.kaydet(desen, hata)) << hata.toStdString();
        takvim::Olay o = gorunen(an(6, 5));
        o.konu = u"değişen 1"_s;
        ASSERT_TRUE(ajandaDepo.kaydet(o, hata)) << hata.toStdString();
        o = gorunen(an(6, 7));
        ASSERT_TRUE(ajandaDepo.tasi(o, an(6, 7, 14), an(6, 7, 15), hata)) << hata.toStdString();
        basit = yaz(ajandaDepo, u"basit"_s, an(6, 4, 11));
    }
    // The one event shown on the day.
    takvim::Olay gorunen(const QDateTime& gun)
    {
        std::vector<takvim::Olay> out;
        QString hata;
        EXPECT_TRUE(ajandaDepo.olaylar(gun, gun.addDays(1), out, hata)) << hata.toStdString();
        std::erase_if(out, [](const takvim::Olay& o) { return o.konu == u"basit"_s; });
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? takvim::Olay() : out.front();
    }
    static QStringList kalanlar()
    {
        return queryRows(conn(), u"SELECT CAPTION, TYPE FROM "_s + tablo() + u" ORDER BY CAPTION, TYPE"_s);
    }

    takvim::Olay desen, basit;
};

// Deleting the series from one of its occurrences takes the pattern and its changed occurrences;
// deleting one occurrence removes only that one.
TEST_F(AjandaDesenTest, DesenSilinceDegisenleriDeGider)
{
    desenKur();
    satir(u"başka desenin değişeni"_s, 3, an(6, 7, 9), an(6, 7, 10), { { u"PARENTID"_s, basit.id + 100 } });
    QString hata;
    ASSERT_TRUE(ajandaDepo.sil(gorunen(an(6, 5)), false, hata)) << hata.toStdString();
    EXPECT_EQ(kalanlar(), (QStringList { u"basit|0"_s, u"başka desenin değişeni|3"_s, u"desen|1"_s, u"desen|3"_s }));
    ASSERT_TRUE(ajandaDepo.sil(gorunen(an(6, 9)), true, hata)) << hata.toStdString();
    EXPECT_EQ(kalanlar(), (QStringList { u"basit|0"_s, u"başka desenin değişeni|3"_s }));
}

// The n-th row write failing part-way through saving, moving or deleting leaves the table as it
// was, whole, and a new event without an id; with no fault the same change goes through.
TEST_F(AjandaDesenTest, YarimKalanDegisiklikHicYazilmaz)
{
    struct Durum {
        const char* ad;
        std::function<bool(QString&)> degisiklik;
    };
    const Durum durumlar[] = {
        { "saving the pattern with another rule drops its changed occurrences",
            [this](QString& hata) {
                takvim::Olay p = desen;
                p.tekrarBilgisi = u"RRULE:FREQ=DAILY;COUNT=5"_s;
                return ajandaDepo.kaydet(p, hata);
            } },
        { "saving a new event",
            [this](QString& hata) {
                takvim::Olay o = ajandaDepo.yeniOlay(an(6, 20, 9), {});
                const bool tamam = ajandaDepo.kaydet(o, hata);
                EXPECT_EQ(o.id != 0, tamam);
                return tamam;
            } },
        { "moving an occurrence past the pattern's end",
            [this](QString& hata) { return ajandaDepo.tasi(gorunen(an(6, 8)), an(6, 20, 9), an(6, 20, 10), hata); } },
        { "deleting the pattern with its changed occurrences",
            [this](QString& hata) { return ajandaDepo.sil(gorunen(an(6, 8)), true, hata); } },
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        desenKur();
        const QStringList once = tabloResmi(tablo());
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE("write " + std::to_string(n));
            ASSERT_LT(n, 10);
            yazmaHatasiKur(n, { tablo() }, true);
            QString hata;
            const bool tamam = durum.degisiklik(hata);
            yazmaHatasiKaldir();
            if (tamam)
                break;
            EXPECT_FALSE(hata.isEmpty());
            EXPECT_EQ(tabloResmi(tablo()), once);
            EXPECT_EQ(queryRows(conn(), u"PRAGMA integrity_check"_s), QStringList { u"ok"_s });
        }
        EXPECT_GT(n, 1);
        EXPECT_NE(tabloResmi(tablo()), once);
    }
}

// Patterns written outside the program with rules it does not expand: the agenda's first read of
// the week shows each once, at its own time, and not in the weeks after it; the due reminders
// bring it once; saving it after a change of subject keeps its rule as stored and gives it its own
// real range.
TEST_F(AjandaDeposuTest, AcilmayanKuralBirKezGorunurSaklandigiGibiKalir)
{
    const QString kurallar[] = { u"RRULE:FREQ=SECONDLY"_s, u"RRULE:FREQ=MINUTELY"_s,
        u"RRULE:FREQ=SECONDLY;COUNT=100000000"_s, u"RRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30"_s,
        u"RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30"_s };
    for (const QString& kural : kurallar) {
        SCOPED_TRACE(kural.toStdString());
        conn().exec(u"DELETE FROM "_s + tablo());
        const qint64 id = satir(u"dışarıdan"_s, 1, an(5, 6, 9), an(5, 6, 10),
            { { u"RECURRENCEINFO"_s, kural }, { u"ACTUALFINISH"_s, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) },
                { u"OPTIONS"_s, takvim::Etkin | takvim::Hatirlatma }, { u"REMINDERDATE"_s, an(5, 6, 8, 45) } });

        std::vector<takvim::Olay> gorunen;
        QString hata;
        ASSERT_TRUE(ajandaDepo.olaylar(an(5, 6), an(5, 13), gorunen, hata)) << hata.toStdString();
        ASSERT_EQ(gorunen.size(), 1u);
        EXPECT_EQ(gorunen[0].tur, takvim::OlayTuru::Desen);
        EXPECT_EQ(gorunen[0].baslangic, an(5, 6, 9));
        std::vector<takvim::Olay> sonra;
        ASSERT_TRUE(ajandaDepo.olaylar(an(6, 3), an(6, 10), sonra, hata));
        EXPECT_TRUE(sonra.empty());
        std::vector<takvim::Olay> vadeli;
        ASSERT_TRUE(ajandaDepo.hatirlatmalar(an(6, 5, 9), vadeli, hata));
        EXPECT_EQ(vadeli.size(), 1u);

        gorunen[0].konu = u"yeni konu"_s;
        ASSERT_TRUE(ajandaDepo.kaydet(gorunen[0], hata)) << hata.toStdString();
        EXPECT_EQ(kolon(id, u"RECURRENCEINFO"_s).toString(), kural);
        EXPECT_EQ(kolon(id, u"CAPTION"_s).toString(), u"yeni konu"_s);
        EXPECT_EQ(db::convertToDateTime(kolon(id, u"ACTUALFINISH"_s)), an(5, 6, 10));
    }
}
