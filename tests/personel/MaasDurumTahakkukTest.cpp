// The monthly salary status and the monthly accrual run: one line per person and currency with
// the month's accruals over every currency and the salary state of the one balance rule (owed is
// "ALACAKLI" in the credit half); the month covers its whole last day; typed text is matched
// literally; the year boxes; what " MAAŞ EKLE " and " MAAŞ ÖDE " open; the run accrues the rest
// of every matched person's salary once, in the company currency, and writes all or nothing.
#include "tests/personel/MaasTestSupport.h"

#include "core/ui/Dialogs.h"
#include "personel/MaasDurumKurallari.h"
#include "personel/PersMaasDurumU.h"
#include "personel/PersMaasTahakkukU.h"
#include "personel/PersonelGiris.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QSet>
#include <QTimer>

namespace {

// Fixture for both screens' tests. A search record goes through the same field setup and read the
// tests call directly, and the rows come back as plain text, so that one list comparison checks
// values, row count and order together.
class PersMaasDurumTest : public MaasDbTest {
protected:
    // March 2026 for either list. eskiKosulu decides whether eskiCari filters at all: the status
    // list sets it and shows either current or retired people, while the accrual list (tahakkuk
    // true) clears it and gets both.
    static TMaasDurumArama mart(bool tahakkuk = false)
    {
        TMaasDurumArama a;
        a.ay = 3;
        a.yil = 2026;
        a.eskiKosulu = !tahakkuk;
        return a;
    }
    // Each line as "name|PB|salary|month|owed|overpaid|state".
    static QStringList satirlar(const TMaasDurumArama& a)
    {
        db::Dataset d;
        // The fields must be in the dataset before it is opened: the calculated ones, such as
        // CALC_BAKIYEDURUM, are read below by name.
        fnk_MaasDurumAlanlariKur(d);
        EXPECT_TRUE(fnk_MaasDurumAc(d, a));
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            const auto t = [&d](const char16_t* ad) { return d.fieldByName(QString::fromUtf16(ad))->asString(); };
            out << QStringList { t(u"UNVAN"), t(u"JNCBky_PARABIRIMID"), t(u"PRS_MAAS"), t(u"ttBuAyToplamTaahhut"),
                t(u"CALC_ALACAKBAKIYESI"), t(u"CALC_BORCBAKIYESI"), t(u"CALC_BAKIYEDURUM") }
                       .join(u'|');
        }
        return out;
    }
};

// Covers both halves of a line. The month figure adds a person's March accruals over all
// currencies without converting them, while owed and overpaid are kept per currency and are not
// limited to the month.
TEST_F(PersMaasDurumTest, SatirlarKisiVeParaBirimiBasinaMaasKurali)
{
    // Ali is the plain case: 3000 accrued less 1000 paid leaves 2000 owed, and the payment does
    // not lower the month figure of 3000.
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    maasTahakkuk(ali, 3000, QDate(2026, 3, 1));
    maasOdeme(ali, 1000, QDate(2026, 3, 20));
    // Accrued twice in two currencies, paid in advance in euros.
    const int bora = persKart(u"Bora Demir"_s, { { u"PRS_MAAS"_s, 4000.0 } });
    // 18:30 on the last day: a range ending at 31 March 00:00 would lose this row, and the 23:59
    // one below.
    maasTahakkuk(bora, 1500, QDate(2026, 3, 31), { { u"SAAT"_s, QDateTime(QDate(2026, 3, 31), QTime(18, 30)) } });
    maasTahakkuk(bora, 100, QDate(2026, 3, 5), { { u"PARABIRIMID"_s, u"EUR"_s } });
    // In euros 100 accrued less 250 paid is 150 overpaid, hence BORÇLU, although the same person
    // is owed money in TRY.
    maasOdeme(bora, 250, QDate(2026, 3, 6), 1, { { u"PARABIRIMID"_s, u"EUR"_s } });
    // Type 50 with ISLEMKODU 1, written without the helper, counts as an accrual too: Bora's March
    // is 1500 + 100 + 700 = 2300.
    hareketEkle({ { u"CARIID"_s, bora }, { u"HAREKETTURKODU"_s, 50 }, { u"ISLEMKODU"_s, 1 }, { u"ALACAK"_s, 700.0 },
        { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(23, 59)) } });
    // Outside the month figure but inside the balance: the TRY line owes 1500 + 700 + 900 = 3100.
    // The deleted 50 and the type 0 row below enter neither sum.
    maasTahakkuk(bora, 900, QDate(2026, 4, 1)); // April
    maasTahakkuk(bora, 50, QDate(2026, 3, 2), { { u"SILINDI"_s, true } });
    hareketEkle({ { u"CARIID"_s, bora }, { u"HAREKETTURKODU"_s, 0 }, { u"ALACAK"_s, 999.0 },
        { u"TARIH"_s, QDate(2026, 3, 3) } }); // an account row is no salary
    persKart(u"Can Er"_s); // no salary rows
    // This card and the two after it must stay out of the default list, each for its own reason:
    // retired, deleted, and an account that is not personnel.
    persKart(u"Eski Personel"_s, { { u"ESKICARI"_s, true } });
    persKart(u"Silinmiş Personel"_s, { { u"SILINDI"_s, true } });
    satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Müşteri"_s }, { u"CARIHESAPTURID"_s, 0 } });

    // Can Er has no movements and still gets a line, with an empty currency and "-" as state; a
    // read that started from the movements would drop him.
    EXPECT_EQ(satirlar(mart()),
        (QStringList { u"Ali Kaya|TRY|3000|3000|2000|0|ALACAKLI"_s, u"Bora Demir|EUR|4000|2300|0|150|BORÇLU"_s,
            u"Bora Demir|TRY|4000|2300|3100|0|ALACAKLI"_s, u"Can Er||0|0|0|0|-"_s }));

    // eskiCari swaps the list rather than widening it: only the retired person is left.
    TMaasDurumArama eski = mart();
    eski.eskiCari = true;
    EXPECT_EQ(satirlar(eski), QStringList { u"Eski Personel||0|0|0|0|-"_s });
    // The currency filter picks lines, not accruals: Bora's month figure stays 2300 although only
    // 100 of it is in euros.
    TMaasDurumArama euro = mart();
    euro.paraBirimi = u"EUR"_s;
    EXPECT_EQ(satirlar(euro), QStringList { u"Bora Demir|EUR|4000|2300|0|150|BORÇLU"_s });
    // The run lists the retired too, with the year as a column.
    db::Dataset d;
    fnk_MaasDurumAlanlariKur(d);
    ASSERT_TRUE(fnk_MaasDurumAc(d, mart(true)));
    // The four lines of the status list plus Eski Personel; the deleted card and the customer stay
    // out here too.
    EXPECT_EQ(d.recordCount(), 5);
    EXPECT_EQ(d.fieldByName(u"TTBuAyAdi"_s)->asString(), u"MART"_s);
    EXPECT_EQ(d.fieldByName(u"TTBuYilAdi"_s)->asString(), u"2026"_s);
}

TEST_F(PersMaasDurumTest, AramaMetniHarfiHarfineVeAlanlaraGore)
{
    // The names differ just by the quote and the percent sign. A quote pasted into the SQL would
    // end the literal early, and "%5" taken as a pattern would also find "Obrien 50".
    persKart(u"O'Brien %50"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    persKart(u"Obrien 50"_s, { { u"SEHIR1"_s, u"Ankara"_s } });
    persKart(u"Zeki"_s, { { u"SEHIR1"_s, u"İzmir"_s }, { u"YETKILI"_s, u"Brien"_s } });
    struct Vaka {
        QString metin;
        QStringList alanlar;
        QString baglac;
        bool tahakkuk;
        QStringList adlar;
    };
    // "_" as a pattern would match every name, so it must find none. With OR one ticked field
    // holding the text is enough; with AND each ticked field must hold it, so a city name searched
    // in name and city finds nobody.
    const Vaka vakalar[] = {
        { u"O'Brien"_s, { u"UNVAN"_s }, u"AND"_s, false, { u"O'Brien %50"_s } },
        { u"%5"_s, { u"UNVAN"_s }, u"AND"_s, false, { u"O'Brien %50"_s } },
        { u"_"_s, { u"UNVAN"_s }, u"AND"_s, false, {} },
        { u"İzmir"_s, { u"UNVAN"_s, u"SEHIR1"_s }, u"OR"_s, false, { u"O'Brien %50"_s, u"Zeki"_s } },
        { u"İzmir"_s, { u"UNVAN"_s, u"SEHIR1"_s }, u"AND"_s, false, {} },
        { u"Brien"_s, { u"YETKILI"_s }, u"AND"_s, true, { u"Zeki"_s } },
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.metin.toStdString());
        TMaasDurumArama a = mart(v.tahakkuk);
        a.aramaMetni = v.metin;
        a.alanlar = v.alanlar;
        a.baglac = v.baglac;
        QStringList adlar;
        for (const QString& s : satirlar(a))
            adlar << s.section(u'|', 0, 0);
        EXPECT_EQ(adlar, v.adlar);
    }
}

TEST_F(PersMaasDurumTest, YilKutulariBuYilinCevresindenTekrarsiz)
{
    // The given year comes first, then the later years going up, then the earlier ones going down.
    // The second argument is how many later years, the third how many earlier ones: 1 and 6 around
    // 2031 give 2032, then 2030 to 2025.
    EXPECT_EQ(fnk_MaasYillari(QDate(2031, 5, 2), 1, 6), (QList<int> { 2031, 2032, 2030, 2029, 2028, 2027, 2026, 2025 }));
    EXPECT_EQ(fnk_MaasYillari(QDate(2026, 1, 1), 3, 3), (QList<int> { 2026, 2027, 2028, 2029, 2025, 2024, 2023 }));
    // Selecting a year the box already lists must not add it again; the set below has fewer
    // members than the list if any year is repeated.
    frmPersMaasDurum().fnk_DonemSec(3, QDate::currentDate().year());
    const QStringList yillar = frmPersMaasDurum().yilListesi();
    EXPECT_EQ(yillar.value(0), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(QSet<QString>(yillar.begin(), yillar.end()).size(), yillar.size());
}

TEST_F(PersMaasDurumTest, MaasEkleVeOdeKararlari)
{
    const QString kalmamis = u"Bu ay Tahakkuk Edilecek Maaş Kalmamış."_s;
    const QString maasYok = u"Maaş Girilmemiş. Lütfen Personel kartını düzelterek maaş ayarlamısı yapın."_s;
    struct Vaka {
        double maas, buAy;
        QStringList mesajlar;
        bool formAc;
        double tutar;
    };
    // Each row is salary, accrued this month, then the expected messages, form and amount. The
    // remainder is rounded to two decimals before it is judged: 3000 - 2999.996 = 0.004 becomes 0
    // and opens nothing. A salary of 0 gives both messages, in this order.
    const Vaka ekle[] = {
        { 3000, 1000, {}, true, 2000 },
        { 3000, 3000, { kalmamis }, false, 0 },
        { 3000, 3500, { kalmamis }, false, 0 }, // over-accrued: no negative accrual
        { 3000, 2999.996, { kalmamis }, false, 0 }, // less than a kuruş left
        { 1000.1, 0.07, {}, true, 1000.03 },
        { 0, 0, { maasYok, kalmamis }, false, 0 },
    };
    for (const Vaka& v : ekle) {
        SCOPED_TRACE(v.buAy);
        const TMaasKarari k = fnk_MaasEkleKarari(v.maas, v.buAy);
        EXPECT_EQ(k.mesajlar, v.mesajlar);
        EXPECT_EQ(k.formAc, v.formAc);
        EXPECT_DOUBLE_EQ(k.tutar, v.tutar);
    }
    // Paying only warns: with no salary and no accrual both messages appear, yet the form still
    // opens, unlike the accrual decision above.
    const TMaasKarari ode = fnk_MaasOdeKarari(0, 0, 0);
    EXPECT_EQ(ode.mesajlar,
        (QStringList { u"DİKKAT! Maaş Girilmemiş. Lütfen Personel kartını düzelterek maaş ayarlamısı yapın."_s,
            u"DİKKAT! Bu ay maaş tahakkuku yapılmamış. Maaş Tahakkuk edin veya Pirim Ekleyin "_s }));
    EXPECT_TRUE(ode.formAc);
    // The amount offered is the third argument, the balance owed, rounded to two decimals with the
    // half going up.
    EXPECT_DOUBLE_EQ(fnk_MaasOdeKarari(3000, 3000, 1750.255).tutar, 1750.26);
}

// The status screen's commands open the salary form's entries with the line's amounts in the
// line's currency and come back to the person.
TEST_F(PersMaasDurumTest, EkranKomutlariFormuTutarlaAcar)
{
    // Ali has 3000 - 1000 = 2000 left to accrue and 1000 - 400 = 600 to be paid. Bora's month is
    // full, so the accrual command shows a message and opens nothing. Cem's 50 left and 100 owed
    // must carry EUR, the currency of his line.
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    const int bora = persKart(u"Bora Demir"_s, { { u"PRS_MAAS"_s, 2500.0 } });
    maasTahakkuk(ali, 1000, QDate(2026, 3, 1));
    maasOdeme(ali, 400, QDate(2026, 3, 2));
    maasTahakkuk(bora, 2500, QDate(2026, 3, 1));
    const int cem = persKart(u"Cem Ak"_s, { { u"PRS_MAAS"_s, 150.0 } });
    maasTahakkuk(cem, 100, QDate(2026, 3, 1), { { u"PARABIRIMID"_s, u"EUR"_s } });
    // PersonelGirisleri() hands out shared entries, so they are copied here and put back below.
    // The replacements hold a reference to the local acilan and must not be called after this test
    // ends.
    const TPersonelGirisleri girisler = PersonelGirisleri();
    QStringList acilan;
    PersonelGirisleri().fnk_MaasEKLE = [&acilan](int id, double t, const QString& pb) {
        acilan << u"EKLE %1 %2 %3"_s.arg(id).arg(t).arg(pb);
        return tfCariHarInfo {};
    };
    PersonelGirisleri().fnk_MaasODEME_EKLE = [&acilan](int id, double t, const QString& pb) {
        acilan << u"ODE %1 %2 %3"_s.arg(id).arg(t).arg(pb);
        return tfCariHarInfo {};
    };
    TfrmPersMaasDurum& s = frmPersMaasDurum();
    s.fnk_DonemSec(3, 2026);
    s.fnk_AramaMetni(QString());
    // Calling the timer's handler directly runs the search at once, without waiting for the typing
    // delay.
    ASSERT_TRUE(s.tmrAramaTimer());
    Dialogs::ScriptedAnswers cevaplar;
    s.AdoMaasDurum.locate(u"CARIID"_s, ali);
    s.btnMaasEkleClick();
    s.btnMaasOdeClick();
    // Both commands must leave the cursor on the person they were given for, or the next command
    // would act on somebody else's line.
    EXPECT_EQ(s.AdoMaasDurum.fieldByName(u"CARIID"_s)->asInteger(), ali);
    s.AdoMaasDurum.locate(u"CARIID"_s, bora);
    s.btnMaasEkleClick();
    s.btnMaasOdeClick();
    EXPECT_EQ(s.AdoMaasDurum.fieldByName(u"CARIID"_s)->asInteger(), bora);
    ASSERT_TRUE(s.AdoMaasDurum.locate(u"CARIID"_s, cem));
    s.btnMaasEkleClick();
    s.btnMaasOdeClick();
    PersonelGirisleri() = girisler;
    EXPECT_EQ(acilan,
        (QStringList { u"EKLE %1 2000 TRY"_s.arg(ali), u"ODE %1 600 TRY"_s.arg(ali), u"ODE %1 2500 TRY"_s.arg(bora),
            u"EKLE %1 50 EUR"_s.arg(cem), u"ODE %1 100 EUR"_s.arg(cem) }));
    EXPECT_EQ(cevaplar.texts(), QStringList { u"Bu ay Tahakkuk Edilecek Maaş Kalmamış."_s });
    s.AdoMaasDurum.close();
}

// A text no field is ticked for filters the loaded lines through the grid's find panel.
TEST_F(PersMaasDurumTest, AlanSecilmeyenMetinBulPanelineGider)
{
    persKart(u"Ali Kaya"_s, { { u"SEHIR1"_s, u"Bursa"_s } });
    persKart(u"Bora Demir"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    TfrmPersMaasDurum& s = frmPersMaasDurum();
    s.fnk_DonemSec(3, 2026);
    // With the city ticked the text is searched in the database, in that field alone, so a first
    // name finds no line.
    s.fnk_AramaMetni(u"Bora"_s, { u"SEHIR1"_s });
    ASSERT_TRUE(s.tmrAramaTimer());
    EXPECT_EQ(s.AdoMaasDurum.recordCount(), 0);
    // "-" is no field of the list, so the read takes everyone and the text goes to the grid
    // instead.
    s.fnk_AramaMetni(u"Bora"_s, { u"-"_s });
    ASSERT_TRUE(s.tmrAramaTimer());
    // Both read, the find panel shows the one that matches.
    EXPECT_EQ(s.grid()->findText(), u"Bora"_s);
    ASSERT_EQ(s.AdoMaasDurum.recordCount(), 1);
    EXPECT_EQ(s.AdoMaasDurum.fieldByName(u"UNVAN"_s)->asString(), u"Bora Demir"_s);
    // Empties the text and ticks an ordinary field again, so that this search does not stay behind
    // on the form.
    s.fnk_AramaMetni(QString(), { u"UNVAN"_s });
    s.AdoMaasDurum.close();
}

class PersMaasTahakkukTest : public PersMaasDurumTest {
protected:
    // The rows the run wrote, in the order written, as one text each. The closing word of ACIKLAMA
    // tells them from the accruals the tests enter themselves, which share type 50.
    static QStringList tahakkuklar()
    {
        QStringList out;
        auto st = conn().query(u"SELECT UNVAN, ALACAK, TUTAR, BORC, TARIH, ACIKLAMA, PARABIRIMID, ODEMEKODU, ISLEMKODU, "
                               u"EVRAKNO, REF_NO FROM "_s
            + tablo() + u" WHERE HAREKETTURKODU=50 AND ACIKLAMA LIKE '%TAHAKKUKU' ORDER BY CARIHAREKETID"_s);
        while (st->next()) {
            QStringList r;
            for (int i = 0; i < 10; ++i)
                r << (i == 4 ? tarih(st->value(i)).toString(u"dd.MM.yyyy hh:mm"_s) : st->value(i).toString());
            // REF_NO is checked by length only and shown as KEY, so that the expected lines can be
            // written out in full.
            r << (st->value(10).toString().size() > 20 ? u"KEY"_s : u"-"_s);
            out << r.join(u'|');
        }
        return out;
    }
};

TEST_F(PersMaasTahakkukTest, KalanMaasHerKisiyeBirKezTahakkukEder)
{
    // A currency other than the TRY of the other rows shows that the run writes the company's
    // currency and not a fixed one or that of earlier accruals.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    maasTahakkuk(ali, 1000, QDate(2026, 3, 10));
    const int bora = persKart(u"Bora Demir"_s, { { u"PRS_MAAS"_s, 2500.0 } });
    maasTahakkuk(bora, 100, QDate(2026, 2, 1)); // another month
    // Counts at face value against the salary: 2500 - 300 = 2200 is left. February's 100 belongs
    // to another month, and the payment below does not change what is still to accrue.
    maasTahakkuk(bora, 300, QDate(2026, 3, 1), { { u"PARABIRIMID"_s, u"USD"_s } }); // two currencies: one row
    maasOdeme(bora, 50, QDate(2026, 3, 3));
    persKart(u"Cem Sıfır"_s); // salary 0
    const int dolu = persKart(u"Deniz Tam"_s, { { u"PRS_MAAS"_s, 1000.0 } });
    maasTahakkuk(dolu, 1200, QDate(2026, 3, 1)); // over-accrued
    persKart(u"Eski Emre"_s, { { u"PRS_MAAS"_s, 800.5 }, { u"ESKICARI"_s, true } });
    persKart(u"Silinen Fikret"_s, { { u"PRS_MAAS"_s, 900.0 }, { u"SILINDI"_s, true } });

    // Starts at -1 so that a run that never sets the total cannot pass.
    double toplam = -1;
    // Three people: 2000 + 2200 + 800.5 = 5000.5. The zero salary, the over-accrued month and the
    // deleted card are passed over, while the retired person is included.
    ASSERT_EQ(fnk_MaasTahakkukEt(mart(true), &toplam), 3);
    EXPECT_DOUBLE_EQ(toplam, 5000.5);
    const QString saat = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    // Each accrual is dated the first of the month at midnight and takes the next document number;
    // people who are skipped use up no number.
    EXPECT_EQ(tahakkuklar(),
        (QStringList { u"Ali Kaya|2000|2000|0|01.03.2026 00:00|MART AYI MAAŞ TAHAKKUKU|EUR|0|1|000001|KEY"_s,
            u"Bora Demir|2200|2200|0|01.03.2026 00:00|MART AYI MAAŞ TAHAKKUKU|EUR|0|1|000002|KEY"_s,
            u"Eski Emre|800.5|800.5|0|01.03.2026 00:00|MART AYI MAAŞ TAHAKKUKU|EUR|0|1|000003|KEY"_s }));
    // A second run finds every month full.
    EXPECT_EQ(fnk_MaasTahakkukEt(mart(true), &toplam), 0);
    EXPECT_EQ(toplam, 0);
    EXPECT_EQ(tahakkuklar().size(), 3);
    // Narrowed by the typed text, April accrues Ali alone.
    TMaasDurumArama nisan = mart(true);
    // Ali's March rows do not count for April, so his whole 3000 is accrued again.
    nisan.ay = 4;
    nisan.aramaMetni = u"Ali"_s;
    nisan.alanlar = QStringList { u"UNVAN"_s };
    EXPECT_EQ(fnk_MaasTahakkukEt(nisan), 1);
    EXPECT_EQ(tahakkuklar().value(3).section(u'|', 0, 5), u"Ali Kaya|3000|3000|0|01.04.2026 00:00|NİSAN AYI MAAŞ TAHAKKUKU"_s);
}

TEST_F(PersMaasTahakkukTest, YuzlerceKisiTekIslemdeVeHataHicbirSeyYazmaz)
{
    // One transaction round the 520 inserts, instead of a commit for every card.
    conn().exec(u"BEGIN"_s);
    for (int i = 0; i < 520; ++i)
        persKart(u"Personel %1"_s.arg(i, 3, 10, QLatin1Char('0')), { { u"PRS_MAAS"_s, 1000.0 + i } });
    conn().exec(u"COMMIT"_s);
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"Kodlar"_s };
    // For every n the run must return -1, say that nothing was changed, and leave both tables
    // equal to the pictures taken just before it. 300 lets a run over 520 people get well under
    // way before it fails.
    for (int n : { 1, 2, 300 }) {
        SCOPED_TRACE(n);
        QList<QStringList> once;
        for (const QString& t : tablolar)
            once << tabloResmi(t);
        yazmaHatasiKur(n, tablolar);
        {
            Dialogs::ScriptedAnswers s;
            EXPECT_EQ(fnk_MaasTahakkukEt(mart(true)), -1);
            EXPECT_TRUE(s.texts().contains(u"Maaş tahakkuku yapılamadı; hiçbir kayıt değiştirilmedi."_s));
        }
        // The error has to go before the next round and before the last run, which must be able to
        // write.
        yazmaHatasiKaldir();
        for (int i = 0; i < tablolar.size(); ++i)
            EXPECT_EQ(tabloResmi(tablolar[i]), once[i]);
        EXPECT_TRUE(butunlukTamam());
    }
    // Beyond the list's 500 lines, everyone.
    EXPECT_EQ(fnk_MaasTahakkukEt(mart(true)), 520);
    EXPECT_EQ(maasSayisi(), 520);
}

TEST_F(PersMaasTahakkukTest, EkranSoruyorCalisirkenKilitliSondakiSatirdanDaHerkesi)
{
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    persKart(u"Bora Demir"_s, { { u"PRS_MAAS"_s, 2000.0 } });
    TfrmPersMaasTahakkuk& t = frmPersMaasTahakkuk();
    t.fnk_DonemSec(3, 2026);
    t.fnk_AramaMetni(QString());
    ASSERT_TRUE(t.tmrAramaTimer());
    // The cursor is on the last person on purpose: a run that began at the current line would
    // accrue Bora and miss Ali.
    t.AdoMaasDurum.last();
    {
        // Answering no ends the command after its one question: it returns 0 and no row is
        // written.
        Dialogs::ScriptedAnswers s { Dialogs::mrNo };
        EXPECT_EQ(t.btnTahakkukClick(), 0);
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.texts().value(0),
            u"MART 2026 TARİHLİ MAAŞLARI TAHAKKUK ETTİRİLECEK\rÖnceden eklenmiş maaş tahakkukları eklenmez\r"
            u"Kısmi olarak eklenmiş maaş tahakkukları toplam maaşa tamamlanır\r"
            u"İşlem geri alınamaz. İlgili bölümden elle silmeniz gerekir\rDEVAM ETMEK İSTİYOR MUSUNUZ\r"_s);
    }
    EXPECT_EQ(maasSayisi(), 0);
    bool kilitli = false;
    // Called while the run is at work; it notes whether the screen refuses commands at that
    // moment, which cannot be seen once the click has returned.
    t.calisirken = [&t, &kilitli] { kilitli = !t.calistirilabilir(); };
    {
        // The run says what it did; run again, that nothing was left.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_EQ(t.btnTahakkukClick(), 2);
        // Taken off after the first run, so that the second cannot overwrite what was noted.
        t.calisirken = {};
        EXPECT_EQ(t.btnTahakkukClick(), 0);
        // Two clicks give a question and a result each, so the results stand at 1 and 3. The first
        // total is 3000 + 2000, written in the Turkish number format.
        ASSERT_EQ(s.texts().size(), 4);
        EXPECT_EQ(s.texts().value(1), u"MART 2026 maaş tahakkuku yapıldı: 2 personel, toplam 5.000,00 TRY."_s);
        EXPECT_EQ(s.texts().value(3), u"MART 2026 için tahakkuk edilecek maaş kalmamış; hiçbir kayıt eklenmedi."_s);
    }
    t.calisirken = {};
    EXPECT_TRUE(kilitli);
    EXPECT_TRUE(t.calistirilabilir());
    // One row for Ali after two confirmed runs: the second added nothing to a full month.
    EXPECT_EQ(maasSatirlari(ali).size(), 1);
    EXPECT_EQ(maasSayisi(), 2);
    // The search timer is stopped before the dataset is closed, so that a pending search cannot
    // open it again.
    t.tmrArama->stop();
    t.AdoMaasDurum.close();
}

} // namespace
