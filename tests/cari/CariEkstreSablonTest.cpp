// Printing the account statement: each template of the print menu loads and renders the card, the
// rows with their running balance per currency and the balance summary from the statement's own
// datasets; a credit balance prints as a credit; the two detailed reports print each invoice's
// lines under its posting row and nowhere else; the reconciliation form prints the balance at the
// end of the date window.
// With CARI_EKSTRE_PDF set to a path prefix, each report is saved there as PDF.
#include "cari/CariBakiye.h"
#include "cari/CariEkstreKurallari.h"
#include "cari/CariTestSupport.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QFileInfo>

namespace {

class CariEkstreSablonTest : public CariDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        ornekSirketAc();
        onizlemeYakala();
        fnk_EkstreKartAlanlariKur(kart);
        fnk_EkstreHareketAlanlariKur(hareket);
        fnk_EkstreBakiyeAlanlariKur(bakiye);
        FrmYazdirDizayn().fnk_RaporVerisiEkle(&form, u"fxchar_carikart"_s, &kart);
        FrmYazdirDizayn().fnk_RaporVerisiEkle(&form, u"fxchar_cariHareket"_s, &hareket);
        FrmYazdirDizayn().fnk_RaporVerisiEkle(&form, u"fxchar_cariBakiye"_s, &bakiye);
        FrmYazdirDizayn().fnk_RaporVerisiEkle(&form, u"fxchar_harfatkalem"_s, &kalem);

        akdeniz = cariEkle(u"Akdeniz Tekstil A.Ş."_s, u"120.01"_s);
        bogazici = cariEkle(u"Boğaziçi Lojistik"_s, u"120.02"_s);
        fatura(akdeniz, 501, u"2024-03-01"_s, u"FTR-001"_s, 1200,
            { { u"KMS-01"_s, u"Pamuklu Kumaş"_s, 20, u"MT"_s, 25, 600 },
                { u"IPL-02"_s, u"Dikiş İpliği"_s, 25, u"ADET"_s, 20, 600 } });
        har(akdeniz, u"2024-03-05"_s, 0, 450, u"TAH-07"_s, u"Nakit Tahsilat"_s,
            { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"Merkez Kasa"_s } });
        fatura(akdeniz, 502, u"2024-03-10"_s, u"FTR-002"_s, 354,
            { { u"FRM-09"_s, u"Metal Fermuar"_s, 100, u"ADET"_s, 2.95, 354 } });
        har(akdeniz, u"2024-03-12"_s, 250, 0, u"DKN-01"_s, u"Döviz Borç Dekontu"_s, { { u"PARABIRIMID"_s, u"USD"_s } });
        fatura(bogazici, 503, u"2024-03-02"_s, u"FTR-003"_s, 90,
            { { u"NKL-01"_s, u"Nakliye Hizmeti"_s, 1, u"ADET"_s, 75, 90 } });
        har(bogazici, u"2024-03-08"_s, 0, 300, u"HVL-01"_s, u"Havale"_s, { { u"ODEMEKODU"_s, 2 } });
    }
    void TearDown() override
    {
        for (db::Dataset* d : { &kart, &hareket, &bakiye, &kalem })
            d->close();
        CariDbTest::TearDown();
    }

    struct Kalem {
        QString kod, ad;
        double miktar;
        QString birim;
        double fiyat, tutar;
    };
    static int cariEkle(const QString& unvan, const QString& kod)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"CHKODUTXT"_s, kod }, { u"ADRES1"_s, u"Gazi Bulvarı 45"_s },
                { u"ILCE1"_s, u"Konak"_s }, { u"SEHIR1"_s, u"İzmir"_s }, { u"TEL1"_s, u"0232 444 55 66"_s },
                { u"VERGIDAIRESI"_s, u"Kordon"_s }, { u"VERGINO"_s, u"9876543210"_s }, { u"PARABIRIMID"_s, u"TRY"_s },
                { u"CARIHESAPTURID"_s, 0 }, { u"SILINDI"_s, false }, { u"ESKICARI"_s, false },
                { u"DEVIRCARIHESABI"_s, false } });
    }
    static QDateTime gun(const QString& tarih) { return { QDate::fromString(tarih, Qt::ISODate), QTime(0, 0) }; }
    static int har(int cari, const QString& tarih, double borc, double alacak, const QString& evrak,
        const QString& aciklama, const QVariantMap& diger = {})
    {
        QVariantMap k { { u"CARIID"_s, cari }, { u"TARIH"_s, gun(tarih) }, { u"BORC"_s, borc }, { u"ALACAK"_s, alacak },
            { u"TUTAR"_s, borc + alacak }, { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"EVRAKNO"_s, evrak }, { u"ACIKLAMA"_s, aciklama }, { u"SILINDI"_s, false } };
        k.insert(diger);
        return hareketEkle(k);
    }
    // An invoice's posting row (kind 2) and its lines (kind 3).
    static void fatura(
        int cari, int faturaId, const QString& tarih, const QString& evrak, double toplam, const QList<Kalem>& kalemler)
    {
        har(cari, tarih, toplam, 0, evrak, u"Satış Faturası"_s,
            { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, faturaId },
                { u"VADETARIHI"_s, gun(tarih).addDays(30) } });
        for (const Kalem& l : kalemler)
            har(cari, tarih, l.tutar, 0, evrak, {},
                { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, faturaId }, { u"STOKKODUTXT"_s, l.kod },
                    { u"STOKADI"_s, l.ad }, { u"MIKTAR"_s, l.miktar }, { u"STOKBIRIM"_s, l.birim },
                    { u"BFIYAT"_s, l.fiyat }, { u"KDVORAN"_s, 20 }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, l.tutar } });
    }

    // The statement window's datasets for one account; with a date window, the first group's
    // or the second group's variables.
    void ac(int cari, const TTarihAraligi& tarih = {}, int grup = 1)
    {
        ASSERT_TRUE(fnk_EkstreKartAc(kart, cari));
        TEkstreArama s;
        s.cariId = cari;
        s.tarih = tarih;
        ASSERT_TRUE(fnk_EkstreAc(hareket, s));
        bakiye.close();
        bakiye.setSql(fnk_HSBCariBakiye(cari, tarih.filtre, QDateTime(tarih.basla, QTime(0, 0)),
            QDateTime(tarih.bitis, QTime(0, 0)), ProgramInfo.paraBirimInfo.ParaBirimID));
        ASSERT_TRUE(TFonkDB::fnk_tblOPEN(bakiye));
        // Every invoice line of the company: which ones print is the template's matching.
        kalem.close();
        kalem.setSql(u"SELECT FATURAID, STOKKODUTXT, STOKADI, MIKTAR, STOKBIRIM, BFIYAT, KDVORAN, "
                     "CALC_TOPFIYAT_KDVDAHIL FROM "_s
            + tablo() + u" WHERE SILINDI<>#True AND HAREKETTURKODU=3 AND FATURAID<>0 ORDER BY CARIHAREKETID"_s);
        ASSERT_TRUE(TFonkDB::fnk_tblOPEN(kalem));
        const QString son = grup == 1 ? u"'"_s : u" '"_s;
        degiskenler = { { u"TarihFiltreOK"_s, tarih.filtre ? u"'OK'"_s : u"''"_s },
            { u"TarihBasla"_s, tarih.filtre ? u"'"_s + tarih.basla.toString(u"dd.MM.yyyy"_s) + son : u"''"_s },
            { u"TarihBitis"_s, tarih.filtre ? u"'"_s + tarih.bitis.toString(u"dd.MM.yyyy"_s) + son : u"''"_s },
            { u"ParaBirimID"_s, u"'TRY'"_s } };
    }
    // The report as the window shows it: true when it was previewed.
    bool yazdir(const QString& sablon)
    {
        Dialogs::ScriptedAnswers cevap;
        const int once = onizlemeSayisi;
        if (!FrmYazdirDizayn().fnk_SablonYukle(FrmYazdirDizayn().frxReport1, sablon)) {
            ADD_FAILURE() << cevap.texts().join(u"\n"_s).toStdString();
            return false;
        }
        for (auto it = degiskenler.cbegin(); it != degiskenler.cend(); ++it)
            FrmYazdirDizayn().frxReport1.setVariable(it.key(), it.value());
        FrmYazdirDizayn().fnk_RePreview(&form, false);
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
        if (qEnvironmentVariableIsSet("CARI_EKSTRE_PDF")) {
            QFile f(
                qEnvironmentVariable("CARI_EKSTRE_PDF") + QFileInfo(sablon.section(u'\\', -1)).baseName() + u".pdf"_s);
            f.open(QIODevice::WriteOnly);
            f.write(pdf);
        }
        return onizlemeSayisi == once + 1;
    }
    static QList<TEkstreRaporu> ekstreler()
    {
        QList<TEkstreRaporu> out;
        for (const TEkstreRaporu& r : fnk_EkstreRaporlari())
            if (!r.sablon.isEmpty() && !r.tarihGerekir)
                out << r;
        return out;
    }
    void icerir(const QStringList& beklenenler, bool olmali = true)
    {
        for (const QString& b : beklenenler)
            EXPECT_EQ(metin.contains(b), olmali) << b.toStdString() << "\n" << metin.toStdString();
    }

    // The words of the first printed line that starts with `bas`.
    QStringList satir(const QString& bas) const
    {
        for (const QString& l : metin.split(u'\n'))
            if (l.trimmed().startsWith(bas))
                return l.simplified().split(u' ');
        return {};
    }

    QObject form;
    db::Dataset kart, hareket, bakiye, kalem;
    QMap<QString, QString> degiskenler;
    int akdeniz = 0, bogazici = 0;
};

TEST_F(CariEkstreSablonTest, EveryStatementShowsTheCardRowsRunningBalanceAndSummary)
{
    const QList<TEkstreRaporu> raporlar = ekstreler();
    ASSERT_EQ(raporlar.size(), 9);
    for (const int grup : { 1, 2 }) {
        ac(akdeniz, {}, grup);
        for (const TEkstreRaporu& r : raporlar) {
            SCOPED_TRACE(r.sablon.toStdString());
            ASSERT_TRUE(yazdir(r.sablon));
            // The TRY rows run 1.200 → 750 → 1.104; the USD row keeps its own balance.
            icerir({ u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Akdeniz Tekstil A.Ş."_s, u"120.01"_s, u"FTR-001"_s,
                u"TAH-07"_s, u"Nakit Tahsilat"_s, u"1.200,00"_s, u"450,00"_s, u"750,00"_s, u"354,00"_s, u"1.104,00"_s,
                u"250,00"_s, u"BORÇLU"_s, u"BAKİYE ÖZETİ"_s, u"Tüm hareketler"_s, u"Listelenen hareket sayısı: 4"_s });
            // Another account's rows and the lines of invoices (as rows) stay out.
            icerir({ u"Boğaziçi"_s, u"Havale"_s, u"FTR-003"_s, u"Tarih Aralığı"_s, u"-450,00"_s }, false);
            EXPECT_EQ(metin.contains(u"Pamuklu Kumaş"_s), r.ayrintili);
        }
    }
}

TEST_F(CariEkstreSablonTest, CreditBalancePrintsAsCreditAndDateWindowIsShown)
{
    for (const TEkstreRaporu& r : ekstreler()) {
        SCOPED_TRACE(r.sablon.toStdString());
        // Each with its group's date variables: the second group's carry a blank before the quote.
        ac(bogazici, { true, QDate(2024, 3, 5), QDate(2024, 3, 31) }, r.grup);
        ASSERT_TRUE(yazdir(r.sablon));
        icerir({ u"Boğaziçi Lojistik"_s, u"Havale"_s, u"300,00"_s, u"ALACAKLI"_s,
            u"Tarih Aralığı: 05.03.2024 - 31.03.2024"_s });
        icerir({ u"FTR-003"_s, u"-300,00"_s, u"BORÇLU"_s, u"Tüm hareketler"_s, u"Nakliye Hizmeti"_s }, false);
    }
}

TEST_F(CariEkstreSablonTest, DetailedReportsPrintInvoiceLinesUnderTheirRowOnly)
{
    ac(akdeniz, {}, 2);
    int ayrintili = 0;
    for (const TEkstreRaporu& r : ekstreler()) {
        if (!r.ayrintili)
            continue;
        ++ayrintili;
        SCOPED_TRACE(r.sablon.toStdString());
        ASSERT_TRUE(yazdir(r.sablon));
        // In print order: each invoice row, then its lines, then the next row.
        const QStringList sira { u"FTR-001"_s, u"Pamuklu Kumaş"_s, u"Dikiş İpliği"_s, u"TAH-07"_s, u"FTR-002"_s,
            u"Metal Fermuar"_s, u"DKN-01"_s };
        qsizetype once = -1;
        for (const QString& s : sira) {
            const qsizetype yer = metin.indexOf(s);
            EXPECT_GT(yer, once) << s.toStdString() << "\n" << metin.toStdString();
            once = yer;
        }
        EXPECT_EQ(metin.count(u"Pamuklu Kumaş"_s), 1);
        EXPECT_EQ(metin.count(u"Metal Fermuar"_s), 1);
        icerir({ u"KMS-01"_s, u"x 25,00"_s, u"KDV %20"_s, u"600,00"_s, u"x 2,95"_s });
        EXPECT_EQ(satir(u"KMS-01"_s).mid(3, 2), (QStringList { u"20"_s, u"MT"_s }));
        // The other account's invoice line is in the dataset but under no row of this statement.
        icerir({ u"Nakliye Hizmeti"_s }, false);
    }
    EXPECT_EQ(ayrintili, 2);
}

TEST_F(CariEkstreSablonTest, ReconciliationFormPrintsTheBalanceAtTheWindowEnd)
{
    const QList<TEkstreRaporu> raporlar = fnk_EkstreRaporlari();
    const auto mutabakat
        = std::find_if(raporlar.cbegin(), raporlar.cend(), [](const TEkstreRaporu& r) { return r.tarihGerekir; });
    ASSERT_NE(mutabakat, raporlar.cend());
    // Before the window 1.200 debit and 450 credit; within it 354 debit: 1.104 owed. USD 250.
    ac(akdeniz, { true, QDate(2024, 3, 6), QDate(2024, 3, 31) }, 2);
    ASSERT_TRUE(yazdir(mutabakat->sablon));
    icerir({ u"CARİ HESAP MUTABAKAT FORMU"_s, u"Akdeniz Tekstil A.Ş."_s, u"Mutabakat Dönemi: 06.03.2024"_s,
        u"31.03.2024"_s, u"1.200,00"_s, u"450,00"_s, u"354,00"_s, u"1.104,00"_s, u"250,00"_s, u"BORÇLU"_s,
        u"Kaşe / İmza"_s, u"Mutabıkız"_s, u"Örnek Gıda Ticaret Ltd. Şti."_s });

    EXPECT_EQ(satir(u"TRY"_s),
        (QStringList { u"TRY"_s, u"1.200,00"_s, u"450,00"_s, u"354,00"_s, u"0,00"_s, u"1.104,00"_s, u"BORÇLU"_s }));
    EXPECT_EQ(satir(u"USD"_s),
        (QStringList { u"USD"_s, u"0,00"_s, u"0,00"_s, u"250,00"_s, u"0,00"_s, u"250,00"_s, u"BORÇLU"_s }));

    // A balance that nets to zero within the window is left empty, with "-".
    har(akdeniz, u"2024-03-20"_s, 0, 1104, u"TAH-08"_s, u"Kapanış Tahsilatı"_s);
    ac(akdeniz, { true, QDate(2024, 3, 6), QDate(2024, 3, 31) }, 2);
    ASSERT_TRUE(yazdir(mutabakat->sablon));
    EXPECT_EQ(
        satir(u"TRY"_s), (QStringList { u"TRY"_s, u"1.200,00"_s, u"450,00"_s, u"354,00"_s, u"1.104,00"_s, u"-"_s }));
}

} // namespace
