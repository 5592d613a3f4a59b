// The stock list's prints: what each entry prints, in which order, with which balances, and the
// labels read back from the rendered pages.
#include "stok/StokListeYazdir.h"

#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "stok/StokArama.h"
#include "stok/StokDbTest.h"
#include "support/OnizlemeYakala.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QString kUzunAd = u"Çay Bardağı İnce Belli Altın Yaldızlı Kırılmaz Cam Altılı Set "
                        u"(Ev ve Kafe Kullanımına Uygun) Büyük Boy"_s;

class StokListeYazdirTest : public StokDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        m_ayarlar = Ayarlar();
        ornekSirketAc();
        onizlemeYakala();
        const int grup = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
            { { u"GRUP_TURKODU"_s, u"StokGrup_1"_s }, { u"GRUPADI"_s, u"İÇECEK"_s } });
        // A valid EAN-13, one with a wrong check digit, a code with letters, none.
        elma = kart(u"Elma Suyu 1 L"_s,
            { { u"STOKKODUTXT"_s, u"S-001"_s }, { u"BARKOD"_s, u"8691234567890"_s }, { u"GRUP_ID1"_s, grup },
                { u"SATISFIYAT1"_s, 12.5 }, { u"ALISFIYAT1"_s, 8 }, { u"PARABIRIMID"_s, u"TRY"_s } });
        zeytin = kart(u"Zeytinyağı Sızma 5 L"_s,
            { { u"STOKKODUTXT"_s, u"S-002"_s }, { u"BARKOD"_s, u"8690000000013"_s }, { u"SATISFIYAT1"_s, 420 } });
        cay = kart(kUzunAd, { { u"STOKKODUTXT"_s, u"S-003"_s }, { u"BARKOD"_s, u"CAY-06/B"_s } });
        sabun = kart(u"Sabun"_s, { { u"STOKKODUTXT"_s, u"S-004"_s } });

        satir(elma, 1, 1, 10, 8); // bought 10 at 8
        satir(elma, 1, 0, 3, 12.5); // sold 3 at 12.50
        satir(elma, 1, 0, 1, 2, { { u"PARABIRIMID"_s, u"USD"_s } });
        // A transfer counts in the balance per currency, not in the list's quantities.
        satir(elma, 1, 1, 4, 8, { { u"DEPOTRANSFERISLEMI"_s, true } });
        satir(zeytin, 1, 1, 2, 300);

        listeAc();
    }
    void TearDown() override
    {
        liste.close();
        Ayarlar() = m_ayarlar;
        StokDbTest::TearDown();
    }

    // The list stands in as the picker's rows: card columns, group name and balances, by name.
    void listeAc()
    {
        QVariantList params;
        fnk_StokSecAlanlariKur(liste);
        liste.setConnection(&conn());
        liste.setSql(fnk_StokSecSorgusu({}, params));
        liste.setParams(params);
        ASSERT_TRUE(TFonkDB::fnk_tblOPEN(liste));
        ASSERT_EQ(liste.recordCount(), 4);
    }
    int satirNo(int stokId) const
    {
        for (int i = 0; i < liste.recordCount(); ++i)
            if (liste.valueAt(i, liste.fieldIndex(u"STOKID"_s)).toInt() == stokId)
                return i;
        return -1;
    }
    QList<int> satirlar(std::initializer_list<int> stokIdleri) const
    {
        QList<int> l;
        for (const int id : stokIdleri)
            l << satirNo(id);
        return l;
    }
    static int sira(const QString& baslik)
    {
        const QList<TStokListeRaporu>& r = fnk_StokListeRaporlari();
        for (int i = 0; i < r.size(); ++i)
            if (r[i].baslik == baslik)
                return i;
        ADD_FAILURE() << "no entry " << baslik.toStdString();
        return -1;
    }

    // Prints one entry; true when its preview came.
    bool yazdir(const QString& baslik, const QList<int>& gorunen, int stokId = 0, int adet = 0)
    {
        Dialogs::ScriptedAnswers cevap;
        const int once = onizlemeSayisi;
        fnk_StokListeYazdir(sira(baslik), { &liste, gorunen, stokId, adet });
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
        sakla(baslik);
        return onizlemeSayisi == once + 1;
    }
    // ZELVO_RAPOR_PDF=<folder> keeps each print for a look, numbered in print order.
    void sakla(const QString& baslik)
    {
        const QString klasor = qEnvironmentVariable("ZELVO_RAPOR_PDF");
        if (klasor.isEmpty())
            return;
        QString ad = baslik;
        ad.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"_"_s);
        QFile f(QDir(klasor).filePath(u"%1-%2.pdf"_s.arg(++m_basilan, 2, 10, QChar(u'0')).arg(ad)));
        if (f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }

    // The barcodes zbarimg reads on the printed pages ("EAN-13:...", "CODE-128:..."), sorted. zbar
    // reports one symbol per image for equal data, so each page is cut at its blank rows and every
    // piece is read on its own.
    static QStringList okunanBarkodlar(const QByteArray& pdf)
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(u"r.pdf"_s));
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            ADD_FAILURE() << "cannot write the PDF";
        f.close();
        QProcess ppm;
        ppm.start(u"pdftoppm"_s, { u"-r"_s, u"200"_s, u"-gray"_s, f.fileName(), dir.filePath(u"s"_s) });
        EXPECT_TRUE(ppm.waitForFinished(60000));
        QStringList parcalar;
        for (const QString& sayfa : QDir(dir.path()).entryList({ u"s*.pgm"_s }, QDir::Files, QDir::Name)) {
            const QImage img = QImage(dir.filePath(sayfa)).convertToFormat(QImage::Format_Grayscale8);
            const auto bos = [&img](int y) {
                const uchar* p = img.constScanLine(y);
                return std::all_of(p, p + img.width(), [](uchar c) { return c > 200; });
            };
            for (int y = 0; y < img.height();) {
                if (bos(y)) {
                    ++y;
                    continue;
                }
                int son = y;
                while (son < img.height() && !bos(son))
                    ++son;
                QImage parca(img.width(), son - y + 40, QImage::Format_Grayscale8);
                parca.fill(255);
                for (int i = y; i < son; ++i)
                    std::copy_n(img.constScanLine(i), img.width(), parca.scanLine(i - y + 20));
                parcalar << dir.filePath(u"p%1.png"_s.arg(parcalar.size()));
                parca.save(parcalar.last());
                y = son;
            }
        }
        EXPECT_FALSE(parcalar.isEmpty());
        QProcess zbar;
        zbar.start(u"zbarimg"_s, QStringList { u"-q"_s } + parcalar);
        EXPECT_TRUE(zbar.waitForFinished(60000));
        QStringList l = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        l.sort();
        return l;
    }
    static bool zbarVar() { return !QStandardPaths::findExecutable(u"zbarimg"_s).isEmpty(); }

    db::Dataset liste;
    int elma = 0, zeytin = 0, cay = 0, sabun = 0;

private:
    TProgramAyarlari m_ayarlar;
    int m_basilan = 0;
};

TEST_F(StokListeYazdirTest, ListEntriesPrintTheShownCardsInTheShownOrder)
{
    // Amounts and quantities in the settings' formats, whichever they are.
    Ayarlar().EdtSayiFormatTutar = u"###,###,##0.000"_s;
    Ayarlar().EdtSayiFormatMiktar = u"###,###,##0.0"_s;
    const struct {
        QString baslik, ustBaslik, deger; // the entry, its heading, a value it prints
    } durumlar[] = {
        { u"1. Stok Listesi"_s, u"STOK LİSTESİ"_s, u"10,0"_s },
        { u"2. Stok Listesi"_s, u"STOK LİSTESİ"_s, u"12,500"_s },
        { u"Stok Fiyat Listesi"_s, u"FİYAT LİSTESİ"_s, u"420,000"_s },
        { u"Stok Liste - Kart Şeklinde"_s, u"STOK KARTLARI"_s, u"8,000"_s },
        { u"Barkod Listesi (Tüm Liste)"_s, u"BARKOD LİSTESİ"_s, u"12,500"_s },
        { u"1. Stok Ayrıntılı Durum Raporu"_s, u"STOK AYRINTILI DURUM RAPORU"_s, u"NORMAL"_s },
        { u"2. Stok Ayrıntılı Durum Raporu"_s, u"STOK AYRINTILI DURUM RAPORU"_s, u"420,000"_s },
        { u"1. Stok Ayrıntılı Durum Raporu - Yatay"_s, u"STOK AYRINTILI DURUM RAPORU"_s, u"İÇECEK"_s },
        { u"2. Stok Ayrıntılı Durum Raporu - Yatay"_s, u"STOK AYRINTILI DURUM RAPORU"_s, u"12,500"_s },
    };
    // The grid shows two cards, sorted against the list's order.
    const QList<int> gorunen = satirlar({ zeytin, elma });
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslik.toStdString());
        ASSERT_TRUE(yazdir(d.baslik, gorunen));
        for (const QString& s : { u"Örnek Gıda Ticaret Ltd. Şti."_s, d.ustBaslik, d.deger })
            EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
        const qsizetype z = metin.indexOf(u"Zeytinyağı Sızma"_s), e = metin.indexOf(u"Elma Suyu"_s);
        EXPECT_GE(z, 0);
        EXPECT_GT(e, z) << "the grid's order";
        EXPECT_FALSE(metin.contains(u"Sabun"_s));
        EXPECT_FALSE(metin.contains(u"Yaldızlı"_s));
        EXPECT_FALSE(metin.contains(u"Barkod hatası"_s));
    }

    // A long name wraps whole; an empty grid prints no card.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslik.toStdString());
        ASSERT_TRUE(yazdir(d.baslik, satirlar({ cay })));
        for (const QString& sozcuk : kUzunAd.split(u' '))
            EXPECT_TRUE(metin.contains(sozcuk)) << sozcuk.toStdString() << "\n" << metin.toStdString();
        ASSERT_TRUE(yazdir(d.baslik, {}));
        EXPECT_FALSE(metin.contains(u"S-00"_s)) << metin.toStdString();
    }
}

TEST_F(StokListeYazdirTest, SingleLabelsRepeatTheCurrentCardAsOftenAsAsked)
{
    const QString tekli = u"Barkod Çıktısı (Tekli)"_s;
    for (const int adet : { 3, 1, 0, -2 }) {
        SCOPED_TRACE(adet);
        // Whatever the grid shows, the labels are the current card's.
        ASSERT_TRUE(yazdir(tekli, satirlar({ zeytin, elma }), elma, adet));
        EXPECT_EQ(metin.count(u"Elma Suyu 1 L"_s), qMax(adet, 0)) << metin.toStdString();
        EXPECT_FALSE(metin.contains(u"Zeytinyağı"_s));
    }
    ASSERT_TRUE(yazdir(tekli, {}, sabun, 2));
    EXPECT_EQ(metin.count(u"Barkod tanımlı değil"_s), 2);
}

TEST_F(StokListeYazdirTest, LabelEntryReadsTheCurrentCardAgain)
{
    // A sale after the list was read shows on the label's card, and only that card prints; a
    // cancelled row counts in the picker's balance but not in the list's.
    satir(elma, 1, 0, 2, 12.5);
    satir(elma, 1, 0, 5, 12.5, { { u"IPTAL"_s, true } });
    ASSERT_TRUE(yazdir(u"Barkod Etiket"_s, satirlar({ zeytin, elma, cay }), elma));
    EXPECT_TRUE(metin.contains(u"Elma Suyu 1 L"_s));
    EXPECT_TRUE(metin.contains(u"12,50"_s));
    EXPECT_FALSE(metin.contains(u"Zeytinyağı"_s));
    EXPECT_FALSE(metin.contains(u"Yaldızlı"_s));

    // The same data as a report reads it: the list's balance join, counted again.
    TStokListeRaporu kalan = fnk_StokListeRaporlari()[sira(u"Barkod Etiket"_s)];
    kalan.sablon = u"stok/stoklist-stoklistesi1.fr3"_s;
    FrmYazdirDizayn().fnk_SablonYukle(FrmYazdirDizayn().frxReport1, kalan.sablon);
    const TStokListeRaporVerileri veriler(kalan, { &liste, {}, elma, 0 });
    FrmYazdirDizayn().fnk_RePreview(veriler.fnk_YaziciyaEkle(), false);
    // 10 in, 3 + 1 + 2 out: neither the transfer nor the cancelled sale counts.
    EXPECT_TRUE(QRegularExpression(u"Elma Suyu 1 L\\s+İÇECEK\\s+ADET\\s+10\\s+6\\s+4\\s+NORMAL"_s)
                    .match(metin.simplified())
                    .hasMatch())
        << metin.toStdString();
}

TEST_F(StokListeYazdirTest, DetailedReportsListEachCardsBalancePerCurrency)
{
    ASSERT_TRUE(yazdir(u"1. Stok Ayrıntılı Durum Raporu"_s, satirlar({ elma, sabun, zeytin })));
    const QString m = metin.simplified();
    // Elma: the list's 10 in, 4 out; per currency every live row, the transfer included.
    const qsizetype e = m.indexOf(u"Elma Suyu 1 L"_s), s = m.indexOf(u"Sabun"_s), z = m.indexOf(u"Zeytinyağı"_s);
    ASSERT_TRUE(e >= 0 && s > e && z > s) << m.toStdString();
    const QString elmaBolumu = m.mid(e, s - e), sabunBolumu = m.mid(s, z - s), zeytinBolumu = m.mid(z);
    EXPECT_TRUE(elmaBolumu.contains(u"10 4 6 NORMAL"_s)) << elmaBolumu.toStdString();
    EXPECT_TRUE(QRegularExpression(u"TRY 14 3 112,00 37,50 8,00 12,50 24,00 13,50"_s).match(elmaBolumu).hasMatch())
        << elmaBolumu.toStdString();
    EXPECT_TRUE(QRegularExpression(u"USD 0 1 0,00 2,00 0,00 2,00 0,00 2,00"_s).match(elmaBolumu).hasMatch())
        << elmaBolumu.toStdString();
    // A card without rows has no currency lines.
    EXPECT_FALSE(sabunBolumu.contains(u"TRY"_s)) << sabunBolumu.toStdString();
    EXPECT_TRUE(zeytinBolumu.contains(u"TRY 2 0 600,00"_s)) << zeytinBolumu.toStdString();

    // A card listed twice prints its balance under both rows, read once.
    ASSERT_TRUE(yazdir(u"2. Stok Ayrıntılı Durum Raporu - Yatay"_s, satirlar({ elma, elma })));
    EXPECT_EQ(metin.count(u"USD"_s), 2) << metin.toStdString();

    // Entries without the balance flag print no currency lines.
    ASSERT_TRUE(yazdir(u"1. Stok Listesi"_s, satirlar({ elma })));
    EXPECT_FALSE(metin.contains(u"USD"_s));
}

TEST_F(StokListeYazdirTest, EveryLabelReadsBackAsItsCardsBarcode)
{
    if (!zbarVar())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the printed barcodes are not read back";
    // EAN-13 only for a valid EAN-13; a wrong check digit or letters print as Code 128.
    ASSERT_TRUE(yazdir(u"Barkod Listesi (Tüm Liste)"_s, satirlar({ elma, zeytin, cay, sabun })));
    EXPECT_EQ(okunanBarkodlar(pdf),
        (QStringList { u"CODE-128:8690000000013"_s, u"CODE-128:CAY-06/B"_s, u"EAN-13:8691234567890"_s }));
    EXPECT_EQ(metin.count(u"Barkod tanımlı değil"_s), 1);

    ASSERT_TRUE(yazdir(u"Barkod Çıktısı (Tekli)"_s, {}, elma, 3));
    EXPECT_EQ(okunanBarkodlar(pdf), QStringList(3, u"EAN-13:8691234567890"_s));
    ASSERT_TRUE(yazdir(u"Barkod Çıktısı (Tekli)"_s, {}, cay, 2));
    EXPECT_EQ(okunanBarkodlar(pdf), QStringList(2, u"CODE-128:CAY-06/B"_s));

    ASSERT_TRUE(yazdir(u"Barkod Etiket"_s, {}, zeytin));
    EXPECT_EQ(okunanBarkodlar(pdf), QStringList { u"CODE-128:8690000000013"_s });
}

} // namespace
