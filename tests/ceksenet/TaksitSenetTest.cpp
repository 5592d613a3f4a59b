// Instalment notes: the share rounded down with the remaining kuruş on the first notes, the due dates,
// the numbering modes, the refusals that write nothing, one transaction under failing writes, and
// the generator and group list windows.
#include "cari/CariKartKurallari.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/SenetTaksitKurallari.h"
#include "ceksenet/SenetTaksitliEkleU.h"
#include "ceksenet/SenetTaksitliListeU.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "support/OnizlemeYakala.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <cmath>

namespace {

// With ZELVO_EKRAN_GORUNTUSU set to a folder, a printed report is saved there as PDF.
void pdfKaydet(const QByteArray& pdf, const QString& ad)
{
    // Unset, the variable gives an empty string. It is tested before open(), so that an ordinary
    // run creates no file.
    const QString klasor = qEnvironmentVariable("ZELVO_EKRAN_GORUNTUSU");
    QFile f(QDir(klasor).filePath(ad));
    if (!klasor.isEmpty() && f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

// Rounds the sum to whole kuruş, because amounts such as 83.34 have no exact binary form and their
// sum can be off in the last digits.
double toplam(const QList<double>& l)
{
    double t = 0;
    for (double d : l)
        t += d;
    return std::round(t * 100) / 100;
}

} // namespace

TEST(TaksitTutarlari, PayAsagiYuvarlanirKalanKuruslarIlkSenetlerde)
{
    struct Durum {
        double toplam;
        int n;
        double yuksek; // the first notes, one kuruş above the share
        int yuksekSayisi;
        double pay;
    };
    // 1000 / 12 is cut to 83.33; twelve of those make 999.96, and the missing 4 kuruş raise the
    // first four notes to 83.34. For 1.70 / 20 the share is 0.08, the sum 1.60, and ten notes get
    // one kuruş more. With 0.20 / 20 each note holds the smallest amount allowed.
    const Durum durumlar[] = {
        { 1000, 12, 83.34, 4, 83.33 },
        { 1100, 12, 91.67, 8, 91.66 }, // 1000 with 10 % interest
        { 100, 3, 33.34, 1, 33.33 },
        { 0.05, 3, 0.02, 2, 0.01 },
        { 500, 1, 500, 0, 500 },
        { 1.70, 20, 0.09, 10, 0.08 }, // the nearest kuruş left the last note at -0,01
        { 1.90, 20, 0.10, 10, 0.09 }, // ... and at 0,00
        { 0.20, 20, 0.01, 0, 0.01 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QString::number(d.toplam).toStdString() + " / " + std::to_string(d.n));
        const QList<double> t = fnk_TaksitTutarlari(d.toplam, d.n);
        ASSERT_EQ(t.size(), d.n);
        for (int i = 0; i < d.n; ++i)
            EXPECT_DOUBLE_EQ(t.at(i), i < d.yuksekSayisi ? d.yuksek : d.pay) << i;
        // The notes must add up to the amount entered, whatever the rounding of the share.
        EXPECT_DOUBLE_EQ(toplam(t), d.toplam);
    }
    // No run where a note would hold less than a kuruş.
    for (const auto& [tutar, n] : { std::pair { 5.0, 1000 }, { 0.19, 20 }, { 0.0, 1 }, { -90.0, 4 }, { 1000.0, 0 } })
        EXPECT_TRUE(fnk_TaksitTutarlari(tutar, n).isEmpty()) << tutar << " / " << n;

    // "Hesapla": the first note's amount; nothing for a count that is no whole number above 0.
    EXPECT_DOUBLE_EQ(fnk_TaksitHesapla(1000, u"12"_s), 83.34);
    // The last count is a valid number but leaves half a kuruş per note: 5 / 1000 = 0.005. It
    // gives 0, like the texts that are no valid count.
    for (const QString& n : { u"0"_s, u"-1"_s, u"abc"_s, u"1,5"_s, QString(), u"1000"_s })
        EXPECT_EQ(fnk_TaksitHesapla(5, n), 0) << n.toStdString();
    EXPECT_EQ(fnk_TaksitHesapla(0, u"12"_s), 0);
}

// The flag selects the step. Month steps count from the first date and not from the previous one:
// after 28 February the run returns to 31 March. Day steps add the fixed number, so 1 March plus
// 30 is 31 March, and 30 more is 30 April.
TEST(TaksitVadeleri, AyAdimlariAyinSonGununeGunAdimlariSabit)
{
    EXPECT_EQ(fnk_TaksitVadeleri(QDate(2026, 1, 31), 4, false, 30),
        (QList<QDate> { QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30) }));
    // In a leap year the same step from 31 January ends on 29 February.
    EXPECT_EQ(fnk_TaksitVadeleri(QDate(2028, 1, 31), 2, false, 30).last(), QDate(2028, 2, 29));
    EXPECT_EQ(fnk_TaksitVadeleri(QDate(2026, 3, 1), 3, true, 30),
        (QList<QDate> { QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 4, 30) }));
}

class TaksitSenetTest : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        // Not the journal column's default: the notes must carry the company's own.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
        // The card is loaded once and handed to the generator by pointer. Its address and city are
        // there for the notes and windows that use the account.
        cari = cariEkle(u"Öz Gıda Ltd."_s, { { u"ADRES1"_s, u"Atatürk Cad. 5"_s }, { u"SEHIR1"_s, u"İzmir"_s } });
        fnk_CariKartAlanlariKur(kart);
        fnk_CariBul(kart, cari);
    }

    // Standard input which the tests then change: 1000 in the default count of 12, by month from
    // 31 January, so that the short months matter. islemKodu 0 is the debt side, 1 the receivable
    // side.
    TTaksitGirdisi girdi(int islemKodu = 0) const
    {
        TTaksitGirdisi g;
        g.islemKodu = islemKodu;
        g.kayitTarihi = QDate(2026, 1, 5);
        g.ilkVade = QDate(2026, 1, 31);
        // The side's own proposal, read without taking it. Left as it is, the run starts with this
        // number and moves the counter. A different, typed number is treated as the last one used:
        // 100 starts the run at 000101 and leaves the counter alone.
        g.evrakNo = TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(islemKodu), false);
        g.tutar = 1000;
        g.kesideYeri = u"İzmir"_s;
        g.kefilAdi = u"Ali \"Deli\" O'Veli"_s; // quotes stored as typed
        return g;
    }

    // "EVRAKNO VADE TUTAR ACIKLAMA" of the account's notes, in id order.
    QStringList senetler() const
    {
        // Ordered by id, so an index is the position in order of creation across runs. There is no
        // filter on side or SILINDI, which means leftovers of a failed run would show here too.
        QStringList out;
        auto st = conn().query(u"SELECT EVRAKNO, VADETARIHI, TUTAR, ACIKLAMA FROM "_s + tablo()
                + u" WHERE CARIID=? AND HAREKETTURKODU=4 ORDER BY CARIHAREKETID"_s,
            { cari });
        while (st->next())
            out << st->value(0).toString() + u' ' + fromJetDate(st->value(1).toDouble()).toString(u"dd.MM.yyyy"_s) + u' '
                    + QString::number(st->value(2).toDouble(), 'f', 2) + u' ' + st->value(3).toString();
        return out;
    }
    // "-" tells a counter that has no row yet from one that stands at a number.
    static QString sayac(const QString& ad)
    {
        auto st = conn().query(u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI=?"_s, { ad });
        return st->next() ? st->value(0).toString() : u"-"_s;
    }
    // The run writes to these three tables: notes, counter and card stamp. Equal images before and
    // after mean that nothing of a run remained.
    QStringList resim() const
    {
        return tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s)
            + tabloResmi(AktifTabloOnEki + u"ChKart"_s);
    }

    db::Dataset kart;
    int cari = 0;
};

TEST_F(TaksitSenetTest, SayacModuKurusunaToplarHerSenetteParaBirimiVeAnahtar)
{
    Dialogs::ScriptedAnswers cevap;
    const TTaksitGirdisi g = girdi();
    ASSERT_EQ(g.evrakNo, u"000001"_s);
    const TTaksitSonucu s = fnk_TaksitSenetleriOlustur(g, &kart);
    ASSERT_EQ(s.yazilan, 12) << s.mesaj.toStdString();
    EXPECT_EQ(s.mesaj, u"Taksitli Senetler Başarıyla Eklendi."_s);
    EXPECT_GE(s.takipId, 1);

    const QStringList n = senetler();
    ASSERT_EQ(n.size(), 12);
    // The month in the description follows the due date, and the first four notes carry the extra
    // kuruş. The twelfth, below, has the plain share of 83.33.
    EXPECT_EQ(n.at(0), u"000001 31.01.2026 83.34 Borç Senedi OCAK"_s);
    EXPECT_EQ(n.at(1), u"000002 28.02.2026 83.34 Borç Senedi ŞUBAT"_s);
    EXPECT_EQ(n.at(2), u"000003 31.03.2026 83.34 Borç Senedi MART"_s);
    EXPECT_EQ(n.at(11), u"000012 31.12.2026 83.33 Borç Senedi ARALIK"_s);
    // The counter keeps the last number used, without the leading zeros of the note numbers.
    EXPECT_EQ(sayac(u"BorcSenetEvrakNo"_s), u"12"_s);

    // One row of aggregates speaks for the twelve notes: equal MIN and MAX mean one shared group
    // id and one currency, while twelve distinct REF_NO values mean that each note has a key of
    // its own.
    auto st = conn().query(u"SELECT SUM(TUTAR), SUM(BORC), SUM(ALACAK), COUNT(DISTINCT REF_NO), MIN(TAKSITTAKIPID), "
                           "MAX(TAKSITTAKIPID), MIN(PARABIRIMID), MAX(PARABIRIMID), MAX(ODEMEKODU), "
                           "MIN(ISLEMKODU), MIN(TARIH), MIN(CS_KEFILADI), MIN(VADEUYARIVER), MIN(GUNONCEUYAR) FROM "_s
            + tablo() + u" WHERE CARIID=? AND REF_NO<>''"_s,
        { cari });
    ASSERT_TRUE(st->next());
    // Summed as floating point by the database, hence the rounding before the comparison.
    EXPECT_DOUBLE_EQ(std::round(st->value(0).toDouble() * 100) / 100, 1000);
    EXPECT_DOUBLE_EQ(std::round(st->value(1).toDouble() * 100) / 100, 1000);
    EXPECT_EQ(st->value(2).toDouble(), 0);
    EXPECT_EQ(st->value(3).toInt(), 12);
    EXPECT_EQ(st->value(4).toInt(), s.takipId);
    EXPECT_EQ(st->value(5).toInt(), s.takipId);
    EXPECT_EQ(st->value(6).toString(), u"EUR"_s);
    EXPECT_EQ(st->value(7).toString(), u"EUR"_s);
    EXPECT_EQ(st->value(8).toInt(), 0);
    EXPECT_EQ(st->value(9).toInt(), 0);
    EXPECT_EQ(fromJetDate(st->value(10).toDouble()), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    EXPECT_EQ(st->value(11).toString(), u"Ali \"Deli\" O'Veli"_s);
    EXPECT_EQ(st->value(12).toInt(), 1);
    EXPECT_EQ(st->value(13).toInt(), 1);
    auto k = conn().query(
        u"SELECT LASTUPDATE_HAREKET FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cari });
    ASSERT_TRUE(k->next());
    EXPECT_FALSE(k->value(0).isNull());

    // A second run of the account is a group of its own.
    TTaksitGirdisi g2 = girdi();
    // girdi() was called again for this run, so its number is the new proposal, 000013, and not
    // the one used up by the first run.
    g2.taksitSayisi = u"2"_s;
    const TTaksitSonucu s2 = fnk_TaksitSenetleriOlustur(g2, &kart);
    ASSERT_EQ(s2.yazilan, 2);
    EXPECT_NE(s2.takipId, s.takipId);
    // Index 12 is the first note of the second run, after the twelve of the first.
    EXPECT_EQ(senetler().at(12).left(6), u"000013"_s);
}

TEST_F(TaksitSenetTest, FaizliAlacakVeGunAdimliYazilanNumara)
{
    Dialogs::ScriptedAnswers cevap;
    TTaksitGirdisi g = girdi(1);
    // 10 % on 1000 makes 1100 before it is divided: 1100 / 12 is cut to 91.66, and the missing 8
    // kuruş go to the first eight notes.
    g.faizEkle = true;
    g.faizOrani = u"10"_s;
    g.evrakNo = u"100"_s; // typed: 101 ... 112, the counter untouched
    g.gunOlarak = true;
    g.ilkVade = QDate(2026, 3, 1);
    ASSERT_EQ(fnk_TaksitSenetleriOlustur(g, &kart).yazilan, 12);
    const QStringList n = senetler();
    ASSERT_EQ(n.size(), 12);
    // The description comes from the input, and girdi() leaves it at its default on both sides;
    // switching the text with the side is left to the window.
    EXPECT_EQ(n.at(0), u"000101 01.03.2026 91.67 Borç Senedi MART"_s);
    EXPECT_EQ(n.at(1), u"000102 31.03.2026 91.67 Borç Senedi MART"_s);
    EXPECT_EQ(n.at(2), u"000103 30.04.2026 91.67 Borç Senedi NİSAN"_s);
    EXPECT_EQ(n.at(11).left(6), u"000112"_s);
    EXPECT_TRUE(n.at(11).contains(u" 91.66 "_s)) << n.at(11).toStdString();
    // A typed run does not even create the counter's row.
    EXPECT_EQ(sayac(u"AlacakSenetEvrakNo"_s), u"-"_s);
    auto st = conn().query(
        u"SELECT ROUND(SUM(ALACAK), 2), SUM(BORC), MIN(ISLEMKODU) FROM "_s + tablo() + u" WHERE CARIID=?"_s, { cari });
    ASSERT_TRUE(st->next());
    EXPECT_DOUBLE_EQ(st->value(0).toDouble(), 1100);
    EXPECT_EQ(st->value(1).toDouble(), 0);
    EXPECT_EQ(st->value(2).toInt(), 1);
}

// A number never repeats among the live notes of a side: a counter run passes over numbers notes
// entered one by one hold, and a typed run that would reach one is refused whole.
TEST_F(TaksitSenetTest, BirTaraftaSenetNumarasiTekrarlanmaz)
{
    Dialogs::ScriptedAnswers cevap;
    // A received note entered on its own holds 000001; a deleted one and an issued one hold nothing
    // on the received side.
    kagitEkle(cari, 4, 1, 50, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000001"_s } });
    kagitEkle(cari, 4, 1, 50, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000003"_s }, { u"SILINDI"_s, true } });
    kagitEkle(cari, 4, 0, 50, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000004"_s } });
    // Live numbers of one side only, as the rule sees them. Sorting them as text works because
    // they are padded to the same length.
    const auto numaralar = [this](int taraf) {
        return queryRows(conn(),
            u"SELECT EVRAKNO FROM "_s + tablo()
                + u" WHERE CARIID=? AND HAREKETTURKODU=4 AND ISLEMKODU=? AND SILINDI=0 ORDER BY EVRAKNO"_s,
            { cari, taraf });
    };

    TTaksitGirdisi g = girdi(1);
    ASSERT_EQ(g.evrakNo, u"000001"_s); // the run's own counter knows nothing of the note
    g.taksitSayisi = u"3"_s;
    // 000001 is held, so the three notes become 000002, 000003 and 000004. The deleted 000003 and
    // the issued 000004 do not stand in the way, and the counter moves on to 4.
    ASSERT_EQ(fnk_TaksitSenetleriOlustur(g, &kart).yazilan, 3);
    EXPECT_EQ(numaralar(1), (QStringList { u"000001"_s, u"000002"_s, u"000003"_s, u"000004"_s }));
    EXPECT_EQ(sayac(u"AlacakSenetEvrakNo"_s), u"4"_s);

    // "2" asks for 000003 to 000005. On the received side the first of these is held; on the
    // issued side 000003 is free but 000004 is not, and still nothing is written. "4" gives 000005
    // to 000007, which are free on the received side.
    const struct {
        int taraf;
        const char16_t* yazilan;
        QString mesaj; // empty: written
    } durumlar[] = {
        { 1, u"2", u"000003 numaralı bir alacak senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara "
                   "girin."_s },
        { 0, u"2", u"000004 numaralı bir borç senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara "
                   "girin."_s },
        { 1, u"4", {} },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.yazilan).toStdString());
        TTaksitGirdisi y = girdi(d.taraf);
        y.evrakNo = QString::fromUtf16(d.yazilan); // typed: the next three numbers
        y.taksitSayisi = u"3"_s;
        const QStringList once = resim();
        const TTaksitSonucu s = fnk_TaksitSenetleriOlustur(y, &kart);
        if (d.mesaj.isEmpty()) {
            EXPECT_EQ(s.yazilan, 3);
            continue;
        }
        // -1 marks a refused run, as opposed to a number of notes written.
        EXPECT_EQ(s.yazilan, -1);
        EXPECT_EQ(s.mesaj, d.mesaj);
        EXPECT_EQ(resim(), once);
    }
    // Skips the four numbers present before the table and leaves those of the one accepted run.
    EXPECT_EQ(numaralar(1).mid(4), (QStringList { u"000005"_s, u"000006"_s, u"000007"_s }));
}

TEST_F(TaksitSenetTest, RetlerHicbirSeyYazmaz)
{
    // A series whose numbers carry a prefix: the proposal is no whole number.
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
            + u"Kodlar (KODADI, SAYI, METIN, KODHANESIUZUNLUK, YIL) VALUES ('AlacakSenetEvrakNo', 4, 'SN', 4, ?)"_s,
        { QString::number(QDate::currentDate().year()) });
    // Two ways of having no card, with different messages: bos is opened but finds no account,
    // kapali has its fields set up and is never opened.
    db::Dataset bos;
    fnk_CariKartAlanlariKur(bos);
    fnk_CariBul(bos, 0);
    db::Dataset kapali;
    fnk_CariKartAlanlariKur(kapali);

    // Each case alters a fresh standard input, so the change it makes is the one thing that can
    // cause the refusal. The card is a pointer so that a case can pass an unusable one.
    struct Durum {
        const char* ad;
        std::function<void(TTaksitGirdisi&)> degistir;
        const db::RowSet* kart;
        QString mesaj;
    };
    const QString sayiYok = u"Taksit Sayısı en az 1 olmalı."_s;
    // The first case lacks both amount and number and expects the message about the amount, which
    // fixes the order of those checks. A number made of blanks counts as none.
    const Durum durumlar[] = {
        { "tutar ve numara yok", [](TTaksitGirdisi& g) { g.tutar = 0, g.evrakNo.clear(); }, &kart,
            u"Taksitlendirilecek Tutar girilmemiş."_s },
        { "numara yok", [](TTaksitGirdisi& g) { g.evrakNo = u"  "_s; }, &kart, u"Senet Evrak Numarası Yok."_s },
        { "kart yok", [](TTaksitGirdisi&) {}, &bos, u"Firma/Cari Hesap Kartı Yok veya Seçilmemiş"_s },
        { "kart açık değil", [](TTaksitGirdisi&) {}, &kapali, u"Firma/Cari Hesap Kartı Hatası"_s },
        { "sayı 0", [](TTaksitGirdisi& g) { g.taksitSayisi = u"0"_s; }, &kart, sayiYok },
        { "sayı -1", [](TTaksitGirdisi& g) { g.taksitSayisi = u"-1"_s; }, &kart, sayiYok },
        { "sayı yazı", [](TTaksitGirdisi& g) { g.taksitSayisi = u"on iki"_s; }, &kart,
            u"'on iki' geçerli bir tam sayı değil."_s },
        { "gün 0", [](TTaksitGirdisi& g) { g.gunOlarak = true, g.gun = u"0"_s; }, &kart,
            u"Vade Gün Aralığı en az 1 olmalı."_s },
        { "ön ekli seri",
            [](TTaksitGirdisi& g) {
                // The side goes with the counter asked for in the next line; the standard input is
                // on the debt side.
                g.islemKodu = 1;
                // The counter row inserted above stands at 4 with prefix SN and four digits, so
                // the proposal is SN0005. A run has to count on from its number, and this text
                // cannot be read as one.
                g.evrakNo = TFonk::fnk_OtoKodVer(u"AlacakSenetEvrakNo"_s, false);
            },
            &kart, u"'SN0005' geçerli bir tam sayı değil."_s },
        { "faiz yazı", [](TTaksitGirdisi& g) { g.faizEkle = true, g.faizOrani = u"%10"_s; }, &kart,
            u"'%10' geçerli bir sayı değil."_s },
        { "tutar eksi", [](TTaksitGirdisi& g) { g.tutar = -500; }, &kart, u"Tutar Sıfırdan Küçük Olamaz."_s },
        { "senet başına kuruş yok", [](TTaksitGirdisi& g) { g.tutar = 5, g.taksitSayisi = u"1000"_s; }, &kart,
            u"1000 taksit için tutar yetersiz: her senet en az 0,01 olmalı."_s },
    };
    // Taken once, after the prefixed series was added. Since the cases are compared with this same
    // image, a trace left by one of them would also show in those after it.
    const QStringList once = resim();
    for (const Durum& d : durumlar) {
        TTaksitGirdisi g = girdi();
        d.degistir(g);
        const TTaksitSonucu s = fnk_TaksitSenetleriOlustur(g, d.kart);
        EXPECT_EQ(s.yazilan, -1) << d.ad;
        EXPECT_EQ(s.mesaj, d.mesaj) << d.ad;
        EXPECT_EQ(resim(), once) << d.ad;
    }
}

TEST_F(TaksitSenetTest, YazmaHatasindaHicbirSenetKalmaz)
{
    TTaksitGirdisi g = girdi();
    g.taksitSayisi = u"3"_s;
    // The same input is used for each try. Its number stays valid only because a failed run also
    // takes back the counter.
    const int basarisiz = yazmaHatalariyla(
        [&] { return fnk_TaksitSenetleriOlustur(g, &kart).yazilan == 3; }, [this] { return resim(); },
        u"Taksitli senetler eklenemedi; hiçbir kayıt yazılmadı."_s);
    // At least the counter, three notes and the card's stamp.
    EXPECT_GE(basarisiz, 5);
    // Exactly the notes of the run that succeeded, starting with 000001: the failed tries left
    // neither notes nor used numbers.
    EXPECT_EQ(senetler().size(), 3);
    EXPECT_EQ(senetler().first().left(6), u"000001"_s);
}

// ---- the windows

class TaksitPencereTest : public TaksitSenetTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        TaksitSenetTest::SetUp();
        // The settings are global to the program. The amount format is saved and fixed to two
        // decimals, since the tests compare amounts as displayed text.
        m_format = Ayarlar().EdtSayiFormatTutar;
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
    }
    void TearDown() override
    {
        Ayarlar().EdtSayiFormatTutar = m_format;
        TaksitSenetTest::TearDown();
    }
    QString m_format;

    // Finds a control by its object name. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value; a wrong name is reported here together with the name.
    template <typename T, typename F> static T* c(F& form, const char* ad)
    {
        T* w = form.template findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
};

TEST_F(TaksitPencereTest, OlusturucuNumarayiYalnizcaGosterirVeYazar)
{
    Dialogs::ScriptedAnswers cevap;
    TEkranKaydi k;
    // The windows are registered before the test reaches them through CekSenetGirisleri().
    fnk_SenetTaksitKaydet(k);
    TfrmSenetTaksitliEkle& f = frmSenetTaksitliEkle();
    int gosterilen = 0;
    // Runs where the window would be shown and acts as the user: it checks the starting values,
    // fills in the amount, asks for the share and creates the notes.
    f.pencereGoster = [&](TfrmSenetTaksitliEkle& p) {
        ++gosterilen;
        EXPECT_EQ(c<QLineEdit>(p, "edtEvrakNo")->text(), u"000001"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtAciklama")->text(), u"Borç Senedi"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtTaksitSayisi")->text(), u"12"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtGun")->text(), u"30"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtFaizOrani")->text(), u"0"_s);
        EXPECT_FALSE(c<QGroupBox>(p, "grpVadeGun")->isChecked());
        EXPECT_TRUE(c<QRadioButton>(p, "rbBorcSenet")->isChecked());
        EXPECT_EQ(p.girdi().kayitTarihi, QDate::currentDate());
        c<ui::NumberEdit>(p, "edtTutar")->setValue(1000.0);
        p.btnHesaplaClick();
        // 1000 in 12 notes: the box shows the first note's amount, which includes the extra kuruş.
        EXPECT_EQ(c<ui::NumberEdit>(p, "edtTaksitTutari")->value().toDouble(), 83.34);
        c<QLineEdit>(p, "edtTaksitSayisi")->setText(u"4"_s);
        goruntu(p, u"senet-taksit-olustur.png"_s);
        p.btnOlusturClick();
    };
    // Without a card nothing shows.
    EXPECT_EQ(CekSenetGirisleri().fnk_TaksitSenetEkle(0, 0), 0);
    // Both calls return 0, with and without an account, so the counter in the hook is what tells
    // whether the window came up.
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(CekSenetGirisleri().fnk_TaksitSenetEkle(0, cari), 0);
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(cevap.texts(), QStringList { u"Taksitli Senetler Başarıyla Eklendi."_s });
    EXPECT_EQ(senetler().size(), 4);
    EXPECT_EQ(sayac(u"BorcSenetEvrakNo"_s), u"4"_s);
    // The proposal was only looked at: the next opening offers the next free number.
    f.pencereGoster = [&](TfrmSenetTaksitliEkle& p) {
        EXPECT_EQ(c<QLineEdit>(p, "edtEvrakNo")->text(), u"000005"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtTaksitSayisi")->text(), u"4"_s); // kept from the last use
    };
    f.fnk_TaksitSenetEkle(0, cari);
    // The form outlives the test, and the hook refers to locals of this function, so it must not
    // stay behind.
    f.pencereGoster = {};
}

// An impossible first due date stays in its box and the run writes nothing, instead of starting
// from the date the box held before (today).
TEST_F(TaksitPencereTest, OlmayanIlkVadeKutudaKalirVeHicbirSenetYazilmaz)
{
    Dialogs::ScriptedAnswers cevap;
    TEkranKaydi k;
    fnk_SenetTaksitKaydet(k);
    TfrmSenetTaksitliEkle& f = frmSenetTaksitliEkle();
    f.pencereGoster = [&](TfrmSenetTaksitliEkle& p) {
        c<ui::NumberEdit>(p, "edtTutar")->setValue(1000.0);
        auto* ilkVade = c<ui::DateEdit>(p, "edtIlkVade");
        // Replaces the whole text as typing would. setDate() could not bring an impossible date
        // into the box.
        ilkVade->selectAll();
        ilkVade->insert(u"31.02.2026"_s);
        p.btnOlusturClick();
        EXPECT_EQ(ilkVade->text(), u"31.02.2026"_s);
        // The box's date still holds the earlier valid value, so the refusal has to come from the
        // text and not from date().
        EXPECT_EQ(ilkVade->date(), QDate::currentDate());
    };
    EXPECT_EQ(CekSenetGirisleri().fnk_TaksitSenetEkle(0, cari), 0);
    f.pencereGoster = {};
    // Checked with ASSERT because front() may not be called on an empty list.
    ASSERT_EQ(cevap.texts().size(), 1);
    EXPECT_TRUE(cevap.texts().front().startsWith(u"\"İlk Vade Tarihi\" kutusunu düzeltin; kayıt yapılmadı."_s))
        << cevap.texts().front().toStdString();
    EXPECT_TRUE(senetler().isEmpty());
}

TEST_F(TaksitPencereTest, TarafDegisinceNumaraVeAciklamaOTarafinOlur)
{
    Dialogs::ScriptedAnswers cevap;
    // Debt notes 000001 ... 000004 taken: the two sides' counters stand apart.
    TTaksitGirdisi borc = girdi(0);
    borc.taksitSayisi = u"4"_s;
    ASSERT_EQ(fnk_TaksitSenetleriOlustur(borc, &kart).yazilan, 4);

    TEkranKaydi k;
    fnk_SenetTaksitKaydet(k);
    TfrmSenetTaksitliEkle& f = frmSenetTaksitliEkle();
    f.pencereGoster = [&](TfrmSenetTaksitliEkle& p) {
        // Follows one pair of boxes through the switches of side. Number and text change as long
        // as they are the form's own proposals; values typed by the user stay, and emptied boxes
        // are filled again.
        QLineEdit* no = c<QLineEdit>(p, "edtEvrakNo");
        QLineEdit* aciklama = c<QLineEdit>(p, "edtAciklama");
        EXPECT_EQ(no->text(), u"000005"_s);
        EXPECT_EQ(aciklama->text(), u"Borç Senedi"_s);
        c<QRadioButton>(p, "rbAlacakSenet")->setChecked(true);
        EXPECT_EQ(no->text(), u"000001"_s);
        EXPECT_EQ(aciklama->text(), u"Alacak Senedi"_s);
        // Typed values are the user's: a switch leaves them.
        no->setText(u"000700"_s);
        aciklama->setText(u"Kira"_s);
        c<QRadioButton>(p, "rbBorcSenet")->setChecked(true);
        EXPECT_EQ(no->text(), u"000700"_s);
        EXPECT_EQ(aciklama->text(), u"Kira"_s);
        // Emptying the boxes gives up the typed values, so the next switch may propose again.
        no->clear();
        aciklama->clear();
        c<QRadioButton>(p, "rbAlacakSenet")->setChecked(true);
        EXPECT_EQ(no->text(), u"000001"_s);
        EXPECT_EQ(aciklama->text(), u"Alacak Senedi"_s);
        c<ui::NumberEdit>(p, "edtTutar")->setValue(300.0);
        c<QLineEdit>(p, "edtTaksitSayisi")->setText(u"3"_s);
        // Creates three receivable notes from the proposal 000001, so this run moves that side's
        // counter.
        p.btnOlusturClick();
    };
    f.fnk_TaksitSenetEkle(0, cari);
    EXPECT_EQ(cevap.texts(), QStringList { u"Taksitli Senetler Başarıyla Eklendi."_s });
    const QStringList n = senetler();
    // Four debt notes and three receivable ones in order of creation, which puts the first
    // receivable note at index 4.
    ASSERT_EQ(n.size(), 7);
    EXPECT_EQ(n.at(4).left(6), u"000001"_s);
    EXPECT_TRUE(n.at(4).contains(u" Alacak Senedi "_s)) << n.at(4).toStdString();
    // Each counter has moved by its own run only: 3 on the receivable side, 4 on the debt side.
    EXPECT_EQ(sayac(u"AlacakSenetEvrakNo"_s), u"3"_s);
    EXPECT_EQ(sayac(u"BorcSenetEvrakNo"_s), u"4"_s);
    // Opened again on the receivable side, the form starts with that side's number and text.
    f.pencereGoster = [&](TfrmSenetTaksitliEkle& p) {
        EXPECT_EQ(c<QLineEdit>(p, "edtEvrakNo")->text(), u"000004"_s);
        EXPECT_EQ(c<QLineEdit>(p, "edtAciklama")->text(), u"Alacak Senedi"_s);
        // The form keeps the chosen side between openings, so it is set back to the debt side
        // here.
        c<QRadioButton>(p, "rbBorcSenet")->setChecked(true);
    };
    f.fnk_TaksitSenetEkle(0, cari);
    f.pencereGoster = {};
}

TEST_F(TaksitPencereTest, GrupListesiAylarToplamVeIkiBaski)
{
    Dialogs::ScriptedAnswers cevap;
    ornekSirketAc();
    TTaksitGirdisi g = girdi();
    g.taksitSayisi = u"3"_s;
    const TTaksitSonucu s = fnk_TaksitSenetleriOlustur(g, &kart);
    ASSERT_EQ(s.yazilan, 3);
    // A note of the account made on its own stays out of the group.
    kagitEkle(cari, kSenet, 0, 50);

    TEkranKaydi k;
    fnk_SenetTaksitKaydet(k);
    TfrmSenetTaksitliListe& f = frmSenetTaksitliListe();
    int gosterilen = 0;
    // Only counts the openings; the form itself is read after the call, since the hook does not
    // close anything.
    f.pencereGoster = [&](TfrmSenetTaksitliListe&) { ++gosterilen; };
    // A note made on its own is refused before anything is read.
    CekSenetGirisleri().fnkSenetTaksitListeForm(0, cari, 0);
    // Group id 0 marks a note made on its own. The refusal comes without the window being shown.
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(cevap.texts(), QStringList { u"Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"_s });

    CekSenetGirisleri().fnkSenetTaksitListeForm(s.takipId, cari, 0);
    EXPECT_EQ(gosterilen, 1);
    ui::DataGrid* grid = f.grid();
    // Three rows, although the account has four notes: the list goes by the group id and not by
    // the account alone.
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->columnFields().mid(0, 6),
        (QStringList { u"EVRAKNO"_s, u"TARIH"_s, u"VADETARIHI"_s, u"ACIKLAMA"_s, u"TUTAR"_s, u"HSBTaksitAyTXT"_s }));
    // The month of the row's due date; the second note falls on 28 February.
    EXPECT_EQ(grid->displayText(1, u"HSBTaksitAyTXT"_s), u"ŞUBAT"_s);
    // 1000 / 3 is cut to 333.33, which leaves one kuruş for the first note. The footer adds the
    // three back to 1.000,00.
    EXPECT_EQ(grid->displayText(0, u"TUTAR"_s), u"333,34"_s);
    EXPECT_EQ(grid->displayText(2, u"TUTAR"_s), u"333,33"_s);
    EXPECT_EQ(grid->footerText(u"TUTAR"_s), u"1.000,00"_s);
    EXPECT_EQ(grid->editMode(), ui::GridEditMode::ReadOnly);

    goruntu(f, u"senet-taksit-listesi.png"_s);

    // Has to be called before the reports are triggered, so that the previews are caught for the
    // checks below instead of being shown.
    onizlemeYakala();
    const QList<QAction*> menu = f.popYazdir()->actions();
    // Asserted first because the loop below takes the menu entries by index.
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu.at(0)->text(), u"Taksitli Senet Listesi 1"_s);
    for (int i = 0; i < 2; ++i) {
        menu.at(i)->trigger();
        pdfKaydet(pdf, u"senet-taksitli-liste%1.pdf"_s.arg(i + 1));
    }
    ASSERT_EQ(onizlemeSayisi, 2);
    for (const QString& t : { u"TAKSİT-SENEDİ: 3 senet"_s, u"Öz Gıda Ltd."_s, u"ŞUBAT"_s, u"1.000,00"_s, u"000003"_s })
        EXPECT_TRUE(metin.contains(t)) << t.toStdString() << "\n" << metin.toStdString();
    // The single note of 50 must not be printed. The text searched for occurs in none of the
    // group's own amounts, 333,34, 333,33 and 1.000,00.
    EXPECT_FALSE(metin.contains(u"50,00"_s));
    f.pencereGoster = {};
}
