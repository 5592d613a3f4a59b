// The home page's data: the statements' bounds and guards, the cash tiles, and the data files
// byte for byte on a small fixture.
#include "core/AnaSayfaVerileri.h"

#include "cari/CariTestSupport.h"
#include "core/NumberFormat.h"
#include "core/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace anasayfa;

namespace {

// A Monday. The weekly event test leans on this weekday, and every expected date below is counted
// from it, so another day would break those numbers.
const QDate kBugun(2024, 6, 10);

// Without a time it gives midnight, the first moment of the day, which the tests use to hit the
// day bounds exactly.
QDateTime an(QDate d, int saat = 0, int dakika = 0)
{
    return QDateTime(d, QTime(saat, dakika));
}

// A file that can't be opened reads as "<yok>" rather than as empty bytes, so a missing file can't
// pass for an empty one in a comparison.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

} // namespace

// ---- files from given rows --------------------------------------------------------------------

TEST(AnaSayfaDosyalari, HesapGrafigiVeTablosuBaytBayt)
{
    // Each row is month, BORC, ALACAK and the rest: 1234.5 - 200 = 1034.5, and 0 - 40 = -40. April
    // has no row, and the output must go from MART straight to MAYIS without filling the gap.
    const std::vector<AySatiri> aylar { { 3, 1234.5, 200, 1034.5 }, { 5, 0, 40, -40 } };
    // The account chart draws the third field of the row first: ALACAKLAR holds 200 and 40,
    // BORCLAR holds 1234.50 and 0. Numbers have a dot and no grouping, as JSON needs, and each
    // colour is repeated once per month. A byte order mark opens the file and a newline ends it.
    EXPECT_EQ(fnk_GrafikDat(Grafik::Cari, aylar),
        QByteArray("\xEF\xBB\xBF"
                   "{\"labels\":[\"MART\",\"MAYIS\"],\"datasets\":["
                   "{\"label\":[\"ALACAKLAR\"],\"data\":[200.00,40.00],"
                   "\"backgroundColor\":[\"rgba(74, 243, 86,1)\",\"rgba(74, 243, 86,1)\"],"
                   "\"borderColor\":[\"rgba(255,11, 11,1)\",\"rgba(255,11, 11,1)\"],\"borderWidth\":1},"
                   "{\"label\":[\"BORCLAR \"],\"data\":[1234.50,0.00],"
                   "\"backgroundColor\":[\"rgba(255,11, 11,1)\",\"rgba(255,11, 11,1)\"],"
                   "\"borderColor\":[\"rgba(74, 243, 86,1)\",\"rgba(74, 243, 86,1)\"],\"borderWidth\":1}]}\n"));
    // The table keeps the row's own order, BORC before ALACAK, unlike the chart, and writes
    // amounts for reading: 1234.5 becomes 1.234,50. The irregular spaces between cells belong to
    // the compared bytes.
    EXPECT_EQ(fnk_GrafikTablo(Grafik::Cari, { aylar[0] }),
        QByteArray("\xEF\xBB\xBF"
                   "<table class=\"table\"><tbody><tr class=\"tbltitle\"><td width=\"23\"></td><td>AYLAR</td>"
                   "<td class=\"\">BORC</td><td class=\"\">ALACAK</td><td class=\"\">KALAN</td></tr>"
                   "<tr> <td width=\"23\"><i class=\"fas fa-angle-double-right\"></i></td><td>MART</td>   "
                   "<td class=\"text-right borc\">1.234,50</td> <td class=\"text-right alacak\">200,00</td> "
                   "<td class=\"text-right kalan\">1.034,50</td> </tr></tbody></table> \n"));
}

TEST(AnaSayfaDosyalari, KasaGrafigiGirenOnceKirmiziBosluklu)
{
    // Money in 500, out 120.25 in February: "GİREN" first with 500.00, then "ÇIKAN " with 120.25.
    const std::vector<AySatiri> aylar { { 2, 500, 120.25, 379.75 } };
    // Here the second field of the row comes first, the reverse of the account chart. The red also
    // has a space before its last comma, "11 ,1", which the account chart's red has not, so the
    // two kinds can't share one colour text.
    EXPECT_EQ(fnk_GrafikDat(Grafik::Banka, aylar),
        QByteArray("\xEF\xBB\xBF"
                   "{\"labels\":[\"ŞUBAT\"],\"datasets\":["
                   "{\"label\":[\"GİREN\"],\"data\":[500.00],\"backgroundColor\":[\"rgba(74, 243, 86,1)\"],"
                   "\"borderColor\":[\"rgba(255,11, 11 ,1)\"],\"borderWidth\":1},"
                   "{\"label\":[\"ÇIKAN \"],\"data\":[120.25],\"backgroundColor\":[\"rgba(255,11, 11 ,1)\"],"
                   "\"borderColor\":[\"rgba(74, 243, 86,1)\"],\"borderWidth\":1}]}\n"));
    // The table of a cash kind differs from the account table in its headings; the cell classes
    // borc and alacak stay, now holding money in and money out.
    const QByteArray tablo = fnk_GrafikTablo(Grafik::Pos, aylar);
    EXPECT_TRUE(tablo.contains("<td class=\"\">GİREN</td><td class=\"\">ÇIKAN</td><td class=\"\">KALAN</td>"));
    EXPECT_TRUE(tablo.contains("<td class=\"text-right borc\">500,00</td> <td class=\"text-right alacak\">120,25</td> "
                               "<td class=\"text-right kalan\">379,75</td>"));
}

TEST(AnaSayfaDosyalari, HareketsizDonemBosDizilerVeYalnizBaslik)
{
    // With no rows both datasets still stand, with empty arrays, so a reader of the file finds the
    // same structure as in a year with movements.
    EXPECT_EQ(fnk_GrafikDat(Grafik::Kasa, {}),
        QByteArray("\xEF\xBB\xBF{\"labels\":[],\"datasets\":[{\"label\":[\"GİREN\"],\"data\":[],\"backgroundColor\":[],"
                   "\"borderColor\":[],\"borderWidth\":1},{\"label\":[\"ÇIKAN \"],\"data\":[],\"backgroundColor\":[],"
                   "\"borderColor\":[],\"borderWidth\":1}]}\n"));
    EXPECT_TRUE(fnk_GrafikTablo(Grafik::Cari, {}).endsWith("<td class=\"\">KALAN</td></tr></tbody></table> \n"));
}

TEST(AnaSayfaDosyalari, DataStartSiraliAnahtarlarKacisliMetinlerBomsuz)
{
    BaslangicVerisi v;
    // The title carries quotes and the description a backslash and a line break, the characters
    // JSON must escape; the Turkish letters have to stay plain UTF-8.
    v.ajanda.push_back({ u"Toplantı \"Ş\""_s, u"a\\b\nc"_s, u"10.06.2024"_s, u"09:30"_s, u"AJANDA"_s });
    v.vadeli.push_back(
        { u"01.06.2024"_s, u"13.06.2024"_s, u"Öz Gıda"_s, u""_s, u"0"_s, u"1.234,50"_s, u"0,00"_s, u"1.234,50"_s });
    v.bakiye.push_back({ u"TRY"_s, u"1"_s, u"10,00"_s, u"25,00"_s, u"15,00"_s });
    // Keys follow a fixed order that is not alphabetical (title, desc, tarih), which a QJsonObject
    // would not keep because it sorts them. Unlike the chart files this one has neither a byte
    // order mark nor a closing newline.
    EXPECT_EQ(fnk_DataStartJson(v),
        QByteArray(
            "{\"ajanda_note\":[{\"title\":\"Toplantı \\\"Ş\\\"\",\"desc\":\"a\\\\b\\nc\",\"tarih\":\"10.06.2024\","
            "\"saat\":\"09:30\",\"tur_kodu\":\"AJANDA\"}],"
            "\"vadeli_ba\":[{\"tarih\":\"01.06.2024\",\"vade\":\"13.06.2024\",\"unvan\":\"Öz Gıda\","
            "\"aciklama\":\"\",\"islemkodu\":\"0\",\"borc\":\"1.234,50\",\"alacak\":\"0,00\","
            "\"tutar\":\"1.234,50\"}],"
            "\"bakiye_durum\":[{\"parabirimid\":\"TRY\",\"odemekodu\":\"1\",\"borc\":\"10,00\","
            "\"alacak\":\"25,00\",\"kalan\":\"15,00\"}]}"));
}

TEST(AnaSayfaDosyalari, YilKutusuBuYilVeDortOncesi)
{
    // The first day of January is the edge: 2026 already leads the list on that day.
    EXPECT_EQ(fnk_GrafikYillari(QDate(2026, 1, 1)), (QList<int> { 2026, 2025, 2024, 2023, 2022 }));
}

TEST(AnaSayfaDosyalari, VeritabaniMetinleriZenginMetindeKacisli)
{
    // Only the account's name is hostile to markup here. It must come out escaped while the tags
    // built around it, checked below, remain real tags.
    const QString baslik = fnk_KasaKutusuBasligi({ 1, u"<b>Kasa & Co</b>"_s, u"USD"_s, 1234.5 });
    EXPECT_TRUE(baslik.contains(u"&lt;b&gt;Kasa &amp; Co&lt;/b&gt;"_s)) << baslik.toStdString();
    EXPECT_TRUE(baslik.contains(u"(USD)</font><br><b><font color=\"#F0F0F0\" size=\"18\">1.234,50</font></b>"_s));
    BaslangicVerisi v;
    // Title and description are both given markup, and the due movement below has it in the
    // customer name, so each list of the page is tried with text that would break it.
    v.ajanda.push_back({ u"<script>x</script>"_s, u"a<b"_s, {}, {}, u"AJANDA"_s });
    v.vadeli.push_back({ {}, {}, u"A&B <Ltd>"_s, {}, {}, {}, {}, {} });
    const QString html = fnk_BaslangicHtml(v);
    EXPECT_FALSE(html.contains(u"<script>"_s));
    EXPECT_TRUE(html.contains(u"&lt;script&gt;x&lt;/script&gt;"_s));
    EXPECT_TRUE(html.contains(u"A&amp;B &lt;Ltd&gt;"_s));
}

// ---- statements on a company database ---------------------------------------------------------

class AnaSayfaVeriTest : public CariDbTest {
protected:
    // A simple event of an hour (`ek` adds or overrides columns); its id.
    static int ajandaEkle(const QString& baslik, const QDateTime& basla, bool tamam = false,
        const QString& tur = u"AJANDA"_s, const QVariantMap& ek = {})
    {
        // Both finish columns get the same hour-long end. A caller that moves the end has to
        // override both, as the long event below does.
        const QDateTime bitir = basla.addSecs(3600);
        QVariantMap k { { u"CAPTION"_s, baslik }, { u"MESSAGE"_s, u"not"_s }, { u"START"_s, basla },
            { u"FINISH"_s, bitir }, { u"ACTUALSTART"_s, basla }, { u"ACTUALFINISH"_s, bitir },
            { u"REMINDERDATE"_s, basla }, { u"AJANDA_TURKODU"_s, tur }, { u"TAMAMLANDI"_s, tamam } };
        // Comes after the defaults because inserting one map into another replaces the values of
        // equal keys; the other way round the caller's columns would be lost.
        k.insert(ek);
        return satirEkle(SistemTabloOnEki + u"FAjanda"_s, k);
    }
    // Title and shown date of each event on the given day, in the order read, so one comparison
    // covers which events appear, how often and in what order.
    static QStringList ajandaBasliklari(QDate gun)
    {
        QStringList l;
        for (const AjandaNotu& n : fnk_BaslangicVerisiOku(gun).ajanda)
            l << n.title + u' ' + n.tarih;
        return l;
    }
    // Saved with kind 1; the test that needs other kinds updates the rows afterwards.
    static int kasaEkle(const QString& ad, const QString& pb, bool eski = false, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"PARABIRIMID"_s, pb }, { u"KASABANKATURU"_s, 1 },
                { u"ESKIKASABANKA"_s, eski }, { u"SILINDI"_s, silindi } });
    }
};

TEST_F(AnaSayfaVeriTest, AjandaBugununTumKayitlariYarinDahilDegil)
{
    // Starts exactly on the lower bound, which belongs to the day.
    ajandaEkle(u"gece yarısı"_s, an(kBugun));
    ajandaEkle(u"öğlen"_s, an(kBugun, 12, 15), false, u"RANDEVU"_s);
    // Ends at midnight: not on the day. The long one started two days ago and runs into it.
    ajandaEkle(u"dün"_s, an(kBugun.addDays(-1), 23), false, u"AJANDA"_s);
    // Runs from 8 June 08:00 to 10 June 01:00, so it overlaps the day by one hour although it
    // began before it.
    ajandaEkle(u"uzun"_s, an(kBugun.addDays(-2), 8), false, u"RANDEVU"_s,
        { { u"FINISH"_s, an(kBugun, 1) }, { u"ACTUALFINISH"_s, an(kBugun, 1) } });
    // Starts exactly on the upper bound, midnight of 11 June, which belongs to the next day.
    ajandaEkle(u"yarın"_s, an(kBugun.addDays(1)));
    // This one and the next lie at 09:00 within the day, so only the finished flag and the kind
    // GOREV can keep them out.
    ajandaEkle(u"bitmiş"_s, an(kBugun, 9), true);
    ajandaEkle(u"başka tür"_s, an(kBugun, 9), false, u"GOREV"_s);
    const BaslangicVerisi v = fnk_BaslangicVerisiOku(kBugun);
    ASSERT_EQ(v.ajanda.size(), 3u);
    // The order is by start: 8 June 08:00, then 10 June 00:00, then 12:15.
    EXPECT_EQ(v.ajanda[0].title, u"uzun"_s);
    // The date shown is the event's own start, not the day asked for.
    EXPECT_EQ(v.ajanda[0].tarih, u"08.06.2024"_s);
    EXPECT_EQ(v.ajanda[1].title, u"gece yarısı"_s);
    EXPECT_EQ(v.ajanda[2].title, u"öğlen"_s);
    EXPECT_EQ(v.ajanda[2].tarih, u"10.06.2024"_s);
    EXPECT_EQ(v.ajanda[2].saat, u"12:15"_s);
    EXPECT_EQ(v.ajanda[2].tur_kodu, u"RANDEVU"_s);
    EXPECT_TRUE(v.hatalar.isEmpty());
}

// A weekly event on Mondays from 20 May shows on each Monday only; its occurrence of 17 June moved
// to the Tuesday shows there instead.
TEST_F(AnaSayfaVeriTest, HaftalikOlayKendiGunlerinde)
{
    const QDateTime ilk = an(QDate(2024, 5, 20), 9);
    // The pattern row keeps its first occurrence in START and FINISH, while ACTUALFINISH in 9999
    // leaves the series open-ended. Its id is needed next, as the moved occurrence names its
    // pattern in PARENTID.
    const int desen = ajandaEkle(u"haftalık"_s, ilk, false, u"AJANDA"_s,
        { { u"TYPE"_s, 1 }, { u"RECURRENCEINFO"_s, u"RRULE:FREQ=WEEKLY;BYDAY=MO"_s },
            { u"ACTUALFINISH"_s, an(QDate(9999, 12, 31)) } });
    // The occurrence index counts from the first Monday: 17 June is the fifth (index 4).
    ajandaEkle(u"haftalık"_s, an(QDate(2024, 6, 18), 14), false, u"AJANDA"_s,
        { { u"TYPE"_s, 3 }, { u"PARENTID"_s, desen }, { u"RECURRENCEINDEX"_s, 4 } });

    EXPECT_EQ(ajandaBasliklari(kBugun), QStringList { u"haftalık 10.06.2024"_s });
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(1)), QStringList {});
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(3)), QStringList {});
    // 17 June is a Monday of the rule, yet empty: the row with index 4 takes that occurrence's
    // place, so showing both would list the event twice.
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(7)), QStringList {});
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(8)), QStringList { u"haftalık 18.06.2024"_s });
    // The moved occurrence changes only itself; the following Monday comes from the rule again.
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(14)), QStringList { u"haftalık 24.06.2024"_s });
}

// Patterns written outside the program with rules it does not expand, their real range running
// on: each shows once on its own day, marked, and not on the days after it.
TEST_F(AnaSayfaVeriTest, AcilmayanKuralKendiGunundeBirKezIsaretli)
{
    // The list mixes very frequent rules, some running for years, a huge COUNT, and a rule for 30
    // February, a date that never comes. All five reach to 9999, so a filter on the real range
    // alone would bring them up today.
    for (const auto& [kural, bas] : { std::pair { u"RRULE:FREQ=SECONDLY"_s, an(kBugun.addDays(-30), 9) },
             std::pair { u"RRULE:FREQ=SECONDLY"_s, an(kBugun.addYears(-1), 9) },
             std::pair { u"RRULE:FREQ=MINUTELY"_s, an(kBugun.addYears(-5), 9) },
             std::pair { u"RRULE:FREQ=SECONDLY;COUNT=100000000"_s, an(kBugun.addDays(-30), 9) },
             std::pair { u"RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30"_s, an(kBugun.addDays(-30), 9) } })
        ajandaEkle(u"eski"_s, bas, false, u"AJANDA"_s,
            { { u"TYPE"_s, 1 }, { u"RECURRENCEINFO"_s, kural }, { u"ACTUALFINISH"_s, an(QDate(9999, 12, 31)) } });
    // The same kind of unexpanded rule, but starting on the day itself, so this one has to show
    // there.
    ajandaEkle(u"bugün"_s, an(kBugun, 9), false, u"RANDEVU"_s,
        { { u"TYPE"_s, 1 }, { u"RECURRENCEINFO"_s, u"RRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30"_s },
            { u"ACTUALFINISH"_s, an(QDate(9999, 12, 31)) } });

    EXPECT_EQ(ajandaBasliklari(kBugun), QStringList { u"bugün (Okunamayan tekrar) 10.06.2024"_s });
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(1)), QStringList {});
    const QString eski = u"eski (Okunamayan tekrar) 11.05.2024"_s;
    // Three of the five begin 30 days before, on 11 May. The other two began one and five years
    // back and belong to those days, not to this one.
    EXPECT_EQ(ajandaBasliklari(kBugun.addDays(-30)), (QStringList { eski, eski, eski }));
}

TEST_F(AnaSayfaVeriTest, VadeUyarisiKendiGunSayisiyla)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Öz Gıda"_s } });
    // A live account movement due on 13 June with its warning on; each call below changes one
    // condition through `gunOnce` or `ek`.
    auto vadeli = [&](int gunOnce, const QString& aciklama, QVariantMap ek = {}) {
        QVariantMap m { { u"CARIID"_s, cari }, { u"TARIH"_s, an(QDate(2024, 6, 1)) },
            { u"VADETARIHI"_s, an(kBugun.addDays(3)) }, { u"VADEUYARIVER"_s, true }, { u"GUNONCEUYAR"_s, gunOnce },
            { u"ACIKLAMA"_s, aciklama }, { u"BORC"_s, 1234.5 }, { u"TUTAR"_s, 1234.5 }, { u"HAREKETTURKODU"_s, 0 } };
        m.insert(ek);
        hareketEkle(m);
    };
    // Five days before 13 June is 8 June, so on 10 June the warning is already running. With two
    // days, as in the next row, it would start on 11 June and the row stays out.
    vadeli(5, u"beş gün"_s);
    vadeli(2, u"iki gün"_s);
    vadeli(5, u"silinmiş"_s, { { u"SILINDI"_s, true } });
    vadeli(5, u"uyarısız"_s, { { u"VADEUYARIVER"_s, false } });
    vadeli(5, u"fatura satırı"_s, { { u"HAREKETTURKODU"_s, 3 } });
    // The last warning day counts whole.
    vadeli(3, u"son gün öğleden sonra"_s, { { u"VADETARIHI"_s, an(kBugun.addDays(3), 15) } });
    const BaslangicVerisi v = fnk_BaslangicVerisiOku(kBugun);
    ASSERT_EQ(v.vadeli.size(), 2u);
    EXPECT_EQ(v.vadeli[0].aciklama, u"son gün öğleden sonra"_s); // by due date, latest first
    const VadeliHareket& h = v.vadeli[1];
    EXPECT_EQ(h.aciklama, u"beş gün"_s);
    EXPECT_EQ(h.unvan, u"Öz Gıda"_s);
    EXPECT_EQ(h.tarih, u"01.06.2024"_s);
    EXPECT_EQ(h.vade, u"13.06.2024"_s);
    EXPECT_EQ(h.borc, u"1.234,50"_s);
    // ALACAK was never given for this row and still reads as a formatted zero, not as an empty
    // text.
    EXPECT_EQ(h.alacak, u"0,00"_s);
}

TEST_F(AnaSayfaVeriTest, BirAdimHataVerinceDigerleriDoluDosyaYazilir)
{
    const int kasa = kasaEkle(u"Merkez"_s, u"TRY"_s);
    hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"ALACAK"_s, 25.0 }, { u"BORC"_s, 10.0 }, { u"TARIH"_s, an(kBugun) } });
    // Takes away the table the agenda statement reads, so exactly that step fails while the others
    // still have theirs.
    conn().exec(u"DROP TABLE "_s + SistemTabloOnEki + u"FAjanda"_s);
    Dialogs::ScriptedAnswers cevaplar;
    const BaslangicVerisi v = fnk_BaslangicVerisiOku(kBugun);
    // A failed step is reported under its key in the data file.
    EXPECT_EQ(v.hatalar, QStringList { u"ajanda_note"_s });
    ASSERT_EQ(v.bakiye.size(), 1u);
    // A balance is ALACAK less BORC: 25 - 10 = 15.
    EXPECT_EQ(v.bakiye[0].kalan, u"15,00"_s);

    QTemporaryDir klasor;
    // The temporary folder starts out empty, so the write has to make the data folder as well.
    ASSERT_TRUE(fnk_DataStartYaz(klasor.path(), v));
    // The failed part is still written, as an empty array, which keeps the three keys of the file
    // in place.
    EXPECT_EQ(oku(klasor.path() + u"/data/data-start.dat"_s),
        QByteArray("{\"ajanda_note\":[],\"vadeli_ba\":[],\"bakiye_durum\":[{\"parabirimid\":\"TRY\","
                   "\"odemekodu\":\"1\",\"borc\":\"10,00\",\"alacak\":\"25,00\",\"kalan\":\"15,00\"}]}"));
}

TEST_F(AnaSayfaVeriTest, GrafikDosyalariYilinAylariSilinmislerVeFaturaSatirlariHaric)
{
    const int kasa = kasaEkle(u"Merkez"_s, u"TRY"_s);
    // The hour of 14:00 matters for the edges: the row of 31 May must still fall in May, which a
    // bound at that day's midnight would cut off.
    auto h = [&](QDate tarih, QVariantMap m) {
        m.insert(u"TARIH"_s, an(tarih, 14));
        m.insert(u"CARIID"_s, 1);
        hareketEkle(m);
    };
    h(QDate(2024, 3, 5), { { u"BORC"_s, 100.0 } });
    h(QDate(2024, 5, 31), { { u"ALACAK"_s, 40.0 } });
    h(QDate(2024, 5, 2), { { u"BORC"_s, 999.0 }, { u"HAREKETTURKODU"_s, 3 } });
    // April's only row is deleted, so April must be missing from the files rather than appear with
    // zero.
    h(QDate(2024, 4, 2), { { u"BORC"_s, 999.0 }, { u"SILINDI"_s, true } });
    // This row and the next sit just outside the year on either side.
    h(QDate(2023, 12, 31), { { u"BORC"_s, 999.0 } });
    h(QDate(2025, 1, 1), { { u"BORC"_s, 999.0 } });
    // A cash payment with kind 9. It must stay out of the account chart, where May remains 0 and
    // 40, and appear in the cash chart as 500 of money in, since ALACAK is the incoming side
    // there.
    h(QDate(2024, 5, 3),
        { { u"ALACAK"_s, 500.0 }, { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"HAREKETTURKODU"_s, 9 } });

    QTemporaryDir klasor;
    const auto okunan = fnk_GrafikDosyalariYaz(klasor.path(), 2024);
    ASSERT_EQ(okunan.size(), 4u);
    const QString d = klasor.path() + u"/data/"_s;
    // The expected bytes come from the same formatters, whose output is pinned by the tests above;
    // what is tested here is which rows and sums reach them.
    EXPECT_EQ(
        oku(d + u"data-cari-grafik.dat"_s), fnk_GrafikDat(Grafik::Cari, { { 3, 100, 0, 100 }, { 5, 0, 40, -40 } }));
    EXPECT_EQ(
        oku(d + u"data-cari-grafik.html"_s), fnk_GrafikTablo(Grafik::Cari, { { 3, 100, 0, 100 }, { 5, 0, 40, -40 } }));
    EXPECT_EQ(oku(d + u"kasadurum-grafik.dat"_s), fnk_GrafikDat(Grafik::Kasa, { { 5, 500, 0, 500 } }));
    // A kind without movements still gets its file, with the heading alone.
    EXPECT_EQ(oku(d + u"posdurum-table.html"_s), fnk_GrafikTablo(Grafik::Pos, {}));
    EXPECT_TRUE(QFile::exists(d + u"bankadurum-grafik.dat"_s));
    EXPECT_TRUE(QFile::exists(d + u"bankadurum-table.html"_s));
}

TEST_F(AnaSayfaVeriTest, KasaKutulariHareketinParaBirimiVeDonem)
{
    const int merkez = kasaEkle(u"Merkez"_s, u"TRY"_s);
    // An account without movements still has a tile, zero in its own currency.
    const int bos = kasaEkle(u"Boş Kasa"_s, u"EUR"_s);
    kasaEkle(u"Eski"_s, u"TRY"_s, true);
    kasaEkle(u"Silinmiş"_s, u"TRY"_s, false, true);
    auto h = [&](QDate odeme, double alacak, double borc, const QString& pb, bool silindi = false) {
        hareketEkle({ { u"KASABANKAID"_s, merkez }, { u"ODEMEKODU"_s, 1 }, { u"PARABIRIMID"_s, pb },
            { u"ALACAK"_s, alacak }, { u"BORC"_s, borc }, { u"ODEMETARIHI"_s, an(odeme) }, { u"TARIH"_s, an(odeme) },
            { u"SILINDI"_s, silindi } });
    };
    // The dates are 10 June, 21 May and 7 June, chosen so that each period below takes in a
    // different set. The account itself is in TRY, but tiles follow the currency of the movement.
    h(kBugun, 100, 30, u"USD"_s);
    h(kBugun.addDays(-20), 50, 0, u"USD"_s);
    h(kBugun.addDays(-3), 0, 10, u"TRY"_s);
    h(kBugun, 999, 0, u"USD"_s, true);

    // Sorted, so these checks say nothing about the order of the tiles.
    auto resim = [](const KasaKutulari& k) {
        QStringList out;
        for (const KasaKutusu& t : k.kutular)
            out << t.ad + u' ' + t.paraBirimi + u' ' + QString::number(t.kalan);
        out.sort();
        return out;
    };
    const KasaKutulari tum = fnk_KasaKutulariOku(0, kBugun);
    EXPECT_TRUE(tum.ok);
    // Period 0 takes in all dates: USD is 100 - 30 + 50 = 120 and TRY is 0 - 10 = -10. The deleted
    // 999 counts nowhere, and the old and deleted accounts have no tile.
    EXPECT_EQ(resim(tum), (QStringList { u"Boş Kasa EUR 0"_s, u"Merkez TRY -10"_s, u"Merkez USD 120"_s }));
    // Period 1 keeps only the movement of the day, 100 - 30 = 70. Merkez then has no TRY movement
    // left and loses that tile, while the account with no movements keeps its zero.
    EXPECT_EQ(resim(fnk_KasaKutulariOku(1, kBugun)), (QStringList { u"Boş Kasa EUR 0"_s, u"Merkez USD 70"_s }));
    // Period 2 reaches back to 7 June but not to 21 May, so the TRY tile returns and USD stays at
    // 70.
    EXPECT_EQ(resim(fnk_KasaKutulariOku(2, kBugun)),
        (QStringList { u"Boş Kasa EUR 0"_s, u"Merkez TRY -10"_s, u"Merkez USD 70"_s }));
    for (const KasaKutusu& t : tum.kutular)
        EXPECT_TRUE(t.kasaBankaId == merkez || t.kasaBankaId == bos);

    // An account saved before accounts took the company's currency reads in that currency.
    const QString once = ProgramInfo.paraBirimInfo.ParaBirimID;
    // This setting is shared by the whole program, so the old value is put back at the end; left
    // changed, it would leak into later tests.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"GBP"_s;
    kasaEkle(u"Para birimsiz"_s, QString());
    EXPECT_TRUE(resim(fnk_KasaKutulariOku(0, kBugun)).contains(u"Para birimsiz GBP 0"_s));
    ProgramInfo.paraBirimInfo.ParaBirimID = once;
}

// The cash figures to the kuruş over a few thousand rows (cash boxes, bank accounts and terminals,
// two currencies, deleted rows, rows of no cash account), read off the journal's cash index, and
// the parts a user's rights leave: a closed kind is not in the statement at all.
TEST_F(AnaSayfaVeriTest, KasaRakamlariKurusunaKadarVeYalnizAcikTurler)
{
    const int kasalar[] = { kasaEkle(u"Merkez"_s, u"TRY"_s), kasaEkle(u"Şube"_s, u"TRY"_s),
        kasaEkle(u"Ziraat"_s, u"TRY"_s), kasaEkle(u"POS"_s, u"TRY"_s) };
    // Two accounts share kind 1, so one balance row has to add up what are separate tiles. The
    // positions match those in `kasalar`.
    const int turler[] = { 1, 1, 2, 3 };
    for (int i = 0; i < 4; ++i)
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET KASABANKATURU=? WHERE KASABANKAID=?"_s,
            { turler[i], kasalar[i] });
    // Expected sums in kuruş: per tile (cash account, currency) and per balance (currency, kind).
    std::map<std::pair<int, QString>, qint64> kutu;
    // The pair holds BORC first and ALACAK second. A new entry starts at zero, so the loop can add
    // without a check.
    std::map<std::pair<QString, int>, std::array<qint64, 2>> bakiye;
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    quint32 tohum = 17;
    // A linear congruential generator on wrapping 32-bit arithmetic. The low eight bits are
    // dropped because they repeat in short cycles, and the result lies in 0 to 65535.
    auto rnd = [&tohum] { return tohum = tohum * 1103515245u + 12345u, (tohum >> 8) & 0xffff; };
    conn().begin();
    for (int i = 0; i < 3000; ++i) {
        const int k = int(rnd() % 5); // 4: no cash account
        const int kasa = k < 4 ? kasalar[k] : 0;
        const QString pb = rnd() % 3 ? u"TRY"_s : u"USD"_s;
        // Amounts are drawn as whole kuruş and divided by 100 only for the insert. The expected
        // sums thus stay exact integers, and any drift in the read figures shows.
        const qint64 borc = rnd() % 2 ? qint64(rnd()) * 7 % 10000000 : 0, alacak = qint64(rnd()) * 13 % 10000000;
        const bool silindi = rnd() % 20 == 0;
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, k < 4 ? turler[k] : 0 }, { u"PARABIRIMID"_s, pb },
            { u"BORC"_s, double(borc) / 100 }, { u"ALACAK"_s, double(alacak) / 100 }, { u"SILINDI"_s, silindi },
            { u"TARIH"_s, an(kBugun) }, { u"ODEMETARIHI"_s, an(kBugun) } });
        // Deleted rows and rows of no cash account are already in the journal at this point;
        // skipping them only here means the statements must leave them out by themselves.
        if (silindi || !kasa)
            continue;
        kutu[{ kasa, pb }] += alacak - borc;
        auto& b = bakiye[{ pb, turler[k] }];
        b[0] += borc;
        b[1] += alacak;
    }
    conn().commit();
    auto kurus = [](qint64 v) { return fnk_TutarFormat(double(v) / 100); };

    struct Durum {
        AnaSayfaAlanlari alanlar;
        QList<int> turler; // the kinds read
    };
    // The first flag opens kind 1 and the second opens kinds 2 and 3 together. The third, true in
    // all of these, is the account area and changes no cash figure.
    const Durum durumlar[] = {
        { {}, { 1, 2, 3 } },
        { { false, true, true }, { 2, 3 } },
        { { true, false, true }, { 1 } },
        { { false, false, true }, {} },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.turler.size());
        const QString kutuSql = fnk_KasaKutulariSql(0, kBugun, d.alanlar);
        const QString bakiyeSql = fnk_BakiyeSql(d.alanlar);
        const BaslangicSorgulari s = fnk_BaslangicSorgulari(kBugun, d.alanlar);
        EXPECT_EQ(s.bakiye, bakiyeSql);
        // With every cash kind closed there is no statement at all, so nothing is left to read and
        // the comparisons are skipped.
        if (d.turler.isEmpty()) {
            EXPECT_TRUE(kutuSql.isEmpty());
            EXPECT_TRUE(bakiyeSql.isEmpty());
            continue;
        }
        QStringList beklenen, okunan;
        // The tile's key holds only the account id, so its position in `kasalar` is looked up to
        // find the kind in `turler`.
        for (const auto& [anahtar, kalan] : kutu)
            if (d.turler.contains(turler[std::find(std::begin(kasalar), std::end(kasalar), anahtar.first) - kasalar]))
                beklenen << QString::number(anahtar.first) + u' ' + anahtar.second + u' ' + kurus(kalan);
        for (const KasaKutusu& t : fnk_KasaKutulariOku(kutuSql, nullptr).kutular)
            okunan << QString::number(t.kasaBankaId) + u' ' + t.paraBirimi + u' ' + fnk_TutarFormat(t.kalan);
        // Both sides are sorted as text, since the map orders ids as numbers and the tiles' own
        // order is not under test.
        beklenen.sort();
        okunan.sort();
        EXPECT_EQ(okunan, beklenen);

        beklenen.clear();
        okunan.clear();
        // The map's key is currency, then kind, so this list is built in the order the statement
        // must return and is not sorted.
        for (const auto& [anahtar, b] : bakiye)
            if (d.turler.contains(anahtar.second))
                beklenen << anahtar.first + u' ' + QString::number(anahtar.second) + u' ' + kurus(b[0]) + u' '
                        + kurus(b[1]) + u' ' + kurus(b[1] - b[0]);
        std::vector<BakiyeDurum> v;
        ASSERT_TRUE(fnk_BakiyeOku(bakiyeSql, v, nullptr));
        for (const BakiyeDurum& b : v)
            okunan << b.parabirimid + u' ' + b.odemekodu + u' ' + b.borc + u' ' + b.alacak + u' ' + b.kalan;
        EXPECT_EQ(okunan, beklenen); // ordered by currency and kind
    }
}

// What a user without the account area reads and sees: no due movements, no account chart.
TEST_F(AnaSayfaVeriTest, CariKapaliVadeliVeCariGrafigiOkunmaz)
{
    const AnaSayfaAlanlari cariYok { true, true, false };
    EXPECT_TRUE(fnk_BaslangicSorgulari(kBugun, cariYok).vadeli.isEmpty());
    EXPECT_FALSE(fnk_BaslangicSorgulari(kBugun, cariYok).ajanda.tekler.sql.isEmpty());
    const GrafikSorgulari g = fnk_GrafikSorgulari(2024, cariYok);
    // A closed chart leaves its slot empty instead of moving the others up, so each index still
    // matches `kGrafikler`.
    EXPECT_TRUE(g.sql[0].isEmpty());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(g.sql[i], fnk_GrafikSql(kGrafikler[i], 2024));
    BaslangicVerisi v;
    // The data holds a due movement even though the area is closed, which shows that the page
    // hides the section by the rights and not merely for lack of rows.
    v.vadeli.push_back({ {}, {}, u"Öz Gıda"_s, {}, {}, {}, {}, {} });
    EXPECT_FALSE(fnk_BaslangicHtml(v, cariYok).contains(u"Vadesi"_s));
    // The balances go when both cash flags are off, while the same movement appears once the
    // account area is open.
    EXPECT_FALSE(fnk_BaslangicHtml(v, { false, false, true }).contains(u"Kasa Banka Bakiyeleri"_s));
    EXPECT_TRUE(fnk_BaslangicHtml(v, { false, false, true }).contains(u"Öz Gıda"_s));
}
