// The printed invoice and the invoice list's prints: totals read back from the PDF agree to the
// kuruş with the stored lines, the header and the totals row; long names, notes and the amount in
// words print whole; every template loads and prepares with its data sets.
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaYazdir.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "stok/StokDbTest.h"
#include "support/OnizlemeYakala.h"

#include <QRegularExpression>

#include <cmath>

namespace {

double kurus(double v)
{
    return std::round(v * 100) / 100;
}

// "1.234,56" -> 1234.56
double sayiOku(QString s)
{
    s.remove(u'.');
    s.replace(u',', u'.');
    return s.toDouble();
}

// The amount printed right of a caption in the PDF's text; NaN when the caption is missing.
double tutarYaninda(const QString& metin, const QString& baslik)
{
    const QRegularExpression re(QRegularExpression::escape(baslik) + u"\\s+(-?[\\d.]+,\\d{2})"_s);
    const QRegularExpressionMatch m = re.match(metin);
    return m.hasMatch() ? sayiOku(m.captured(1)) : std::nan("");
}

QString bosluksuz(QString s)
{
    s.remove(QRegularExpression(u"\\s+"_s));
    return s;
}

// True when the words appear in this order in the text (other columns may print between them).
bool sirayla(const QString& metin, const QStringList& kelimeler)
{
    qsizetype at = 0;
    for (const QString& k : kelimeler) {
        at = metin.indexOf(k, at);
        if (at < 0)
            return false;
        at += k.size();
    }
    return true;
}

// One line of a test invoice.
struct Kalem {
    double miktar, fiyat, kdv;
    bool kdvDahil = false;
    double isk1 = 0;
    double tevkifatPay = 0, tevkifatPayda = 0;
    QString ad = {};
};

} // namespace

class FaturaYazdirTest : public StokDbTest, public OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        ornekSirketAc();
        m_cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s }, { u"CHKODUTXT"_s, u"C-001"_s },
                { u"TEL1"_s, u"0324 222 33 44"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    }

    // A stored sale header.
    int baslikEkle(const QString& no, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"REF_NO"_s] = u"REF-"_s + no;
        k[u"EVRAKNO"_s] = no;
        if (!k.contains(u"HAREKETTURKODU"_s))
            k[u"HAREKETTURKODU"_s] = 2;
        if (!k.contains(u"ISLEMKODU"_s))
            k[u"ISLEMKODU"_s] = 0;
        k[u"TARIH"_s] = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
        k[u"SAAT"_s] = QDateTime(QDate(2026, 3, 15), QTime(14, 30));
        if (!k.contains(u"CARIID"_s))
            k[u"CARIID"_s] = m_cari;
        k[u"UNVAN"_s] = u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s;
        k[u"ADRES1"_s] = u"Organize Sanayi Bölgesi 3. Cadde No: 12"_s;
        k[u"ILCE1"_s] = u"Akdeniz"_s;
        k[u"SEHIR1"_s] = u"Mersin"_s;
        k[u"VERGIDAIRESI"_s] = u"Uray"_s;
        k[u"VERGINO"_s] = u"1234567890"_s;
        k[u"PARABIRIMID"_s] = u"TRY"_s;
        k[u"PARABIRIM_HANEADI"_s] = u"TL"_s;
        k[u"PARABIRIM_HANEONDALIKADI"_s] = u"KRŞ"_s;
        k[u"EFATURA_ETTN"_s] = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s;
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, k);
    }

    // Lines added through the core's invoice line routine, then given their prices, rates and
    // discounts and recomputed; then the header's totals.
    void kalemlerEkle(int faturaId, const QList<Kalem>& kalemler)
    {
        db::Dataset baslik;
        baslik.setConnection(&conn());
        baslik.setSql(u"SELECT * FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s);
        baslik.setParams({ faturaId });
        baslik.open();
        int n = 0;
        for (const Kalem& k : kalemler) {
            const QString ad = k.ad.isEmpty() ? u"Ürün %1"_s.arg(++n) : k.ad;
            const int stok = kart(ad, { { u"KDVORAN"_s, k.kdv }, { u"STOKBIRIM"_s, u"ADET"_s } });
            const int id = fonkKontrol().fnk_KalemEkle(
                baslik, TAramaTuru::ftInteger, u"StokID"_s, QString::number(stok), u"FATURA"_s, u"NEW"_s);
            ASSERT_GT(id, 0);
            conn().exec(u"UPDATE "_s + tablo()
                    + u" SET MIKTAR=?, MIKTAR2=?, BFIYAT=?, BFIYAT2=?, KDVORAN=?, KDVDAHIL=?, ISKORAN1=?, "
                      "TEVKIFATKULLAN=?, TEVKIFATPAYORAN=?, TEVKIFATPAYDAORAN=?, TEVKIFAT_KODU=?, "
                      "TEVKIFATACIKLAMA=? WHERE CARIHAREKETID=?"_s,
                { k.miktar, k.miktar, k.fiyat, k.fiyat, k.kdv, k.kdvDahil, k.isk1, k.tevkifatPay > 0,
                    k.tevkifatPay, k.tevkifatPayda, k.tevkifatPay > 0 ? u"624"_s : QString(),
                    k.tevkifatPay > 0 ? u"Yapım İşleri"_s : QString(), id });
            ASSERT_EQ(fonkKontrol().fnk_StokHarGuncelle(id), 0);
        }
        ASSERT_TRUE(fnk_FaturaHesapZinciri(faturaId));
    }

    static double baslikDegeri(int faturaId, const QString& kolon)
    {
        auto st = conn().query(
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s, { faturaId });
        return st->next() ? st->value(0).toDouble() : std::nan("");
    }
    static double kalemToplami(int faturaId, const QString& kolon)
    {
        auto st = conn().query(u"SELECT SUM("_s + kolon + u") FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
            { faturaId });
        return st->next() ? st->value(0).toDouble() : std::nan("");
    }

    // Prints through the menu entry and returns the PDF's text.
    QString yazdir(int faturaId, int giris = 0)
    {
        onizlemeYakala();
        fnk_FaturaYazdir(faturaId, giris);
        EXPECT_EQ(onizlemeSayisi, 1);
        return metin;
    }

    // The totals row and the VAT rows' sums of the invoice's data sets, printed by a small template.
    static QString veriMetni(int faturaId)
    {
        QTemporaryDir dir;
        const QString yol = reporttest::writeFile(dir, u"veri.xml"_s,
            reporttest::wrapBands(
                "<band kind=\"masterData\" height=\"5\" source=\"ftrKDVListe\">"
                "<text x=\"0\" y=\"0\" w=\"100\" h=\"5\">oran [ftrKDVListe.KDVORAN]</text></band>"
                "<band kind=\"summary\" height=\"30\">"
                "<text x=\"0\" y=\"0\" w=\"190\" h=\"5\" format=\"Tutar\">calcAra [ftrFaturaTutar.calc_AraToplam]</text>"
                "<text x=\"0\" y=\"5\" w=\"190\" h=\"5\" format=\"Tutar\">calcNet [ftrFaturaTutar.calc_TopFiyat_KDVDahil]</text>"
                "<text x=\"0\" y=\"10\" w=\"190\" h=\"5\" format=\"Tutar\">calcKdv [ftrFaturaTutar.calc_KDVTutar]</text>"
                "<text x=\"0\" y=\"15\" w=\"190\" h=\"5\" format=\"Tutar\">kdvSatirlari [SUM(ftrKDVListe.CALC_TOPKDVTUTAR)]</text>"
                "<text x=\"0\" y=\"20\" w=\"190\" h=\"5\" format=\"Tutar\">kdvBrut [SUM(ftrKDVListe.CALC_TOPKDVTUTAR_BRUT)]</text>"
                "</band>"));
        report::Report r;
        QString hata;
        EXPECT_TRUE(r.loadFromFile(yol, &hata)) << hata.toStdString();
        const TFaturaRaporVerileri v(faturaId);
        v.fnk_RaporaEkle(r);
        EXPECT_TRUE(r.prepare(&hata)) << hata.toStdString();
        return reporttest::pdfText(r.pdf());
    }

    int m_cari = 0;
};

TEST(FaturaYazdirMenusuTest, FiveEntriesAndTheThirdPrintsTheFirstLayout)
{
    EXPECT_EQ(fnk_FaturaYazdirMenusu(),
        QStringList({ u"1. Ana Fatura Yazdır"_s, u"2. Ana Fatura Yazdır"_s, u"3. Ana Fatura Yazdır"_s,
            u"Fatura Fiş Yazdır"_s, u"PRofarma Fatura"_s }));
    EXPECT_EQ(fnk_FaturaSablonu(0), u"fatura/ana-fatura-1.fr3"_s);
    EXPECT_EQ(fnk_FaturaSablonu(2), fnk_FaturaSablonu(0));
    EXPECT_EQ(fnk_FaturaSablonu(3), u"fatura/ana-faturafis-1.fr3"_s);
    EXPECT_EQ(fnk_FaturaSablonu(4), u"fatura/ana-faturaprofarma-1.fr3"_s);
    EXPECT_TRUE(fnk_FaturaSablonu(5).isEmpty());
    EXPECT_TRUE(fnk_FaturaSablonu(-1).isEmpty());
}

// Totals printed by "1. Ana Fatura Yazdır" against the stored lines, the header and the totals
// row, over invoices with discounts, VAT-included prices, withholding and several rates.
TEST_F(FaturaYazdirTest, PrintedTotalsAgreeToTheKurusWithTheStoredInvoice)
{
    struct Durum {
        const char* ad;
        QList<Kalem> kalemler;
    };
    const Durum durumlar[] = {
        { "iskontolu", { { 3, 100, 20, false, 10 }, { 2, 50, 10 } } },
        { "kdv dahil", { { 1.5, 120, 20, true }, { 7, 19.99, 1, true, 12.5 } } },
        { "tevkifatlı", { { 1, 1000, 20, false, 0, 5, 10 }, { 4, 250.5, 20 } } },
        { "çok oranlı", { { 3, 33.33, 0 }, { 7, 19.99, 1 }, { 11, 8.45, 10, false, 3 }, { 2.25, 1234.56, 20, true } } },
    };
    int no = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = baslikEkle(u"FTR%1"_s.arg(++no, 4, 10, QChar(u'0')));
        kalemlerEkle(id, d.kalemler);
        const QString pdf = yazdir(id);
        onizlemeSayisi = 0;

        // Printed = the sums of the stored lines.
        const std::pair<const char16_t*, const char16_t*> satirlar[] = {
            { u"Ara Toplam", u"CALC_ARATOPLAM" },
            { u"Toplam İskonto", u"CALC_TOPISKONTOTUTAR" },
            { u"KDV Matrahı", u"CALC_VERGIMATRAHI" },
            { u"KDV", u"CALC_TOPKDVTUTAR_BRUT" },
            { u"Tevkifat", u"CALC_TOPTEVKIFATTUTAR" },
            { u"Genel Toplam", u"CALC_TOPFIYAT_KDVDAHIL" },
        };
        for (const auto& [baslik, kolon] : satirlar)
            EXPECT_DOUBLE_EQ(tutarYaninda(pdf, QString::fromUtf16(baslik)), kurus(kalemToplami(id, QString::fromUtf16(kolon))))
                << QString::fromUtf16(baslik).toStdString();

        // ... = the header as stored.
        EXPECT_DOUBLE_EQ(tutarYaninda(pdf, u"Genel Toplam"_s), kurus(baslikDegeri(id, u"CALC_NETTUTAR"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(pdf, u"Ara Toplam"_s), kurus(baslikDegeri(id, u"CALC_ARATOPLAM"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(pdf, u"Tevkifat"_s), kurus(baslikDegeri(id, u"CALC_TOPTEVKIFAT"_s)));
        EXPECT_DOUBLE_EQ(
            kurus(tutarYaninda(pdf, u"KDV"_s) - tutarYaninda(pdf, u"Tevkifat"_s)), kurus(baslikDegeri(id, u"CALC_TOPKDVTUTAR"_s)));

        // ... = the totals row, and the VAT rows add up to the header's VAT.
        const QString veri = veriMetni(id);
        EXPECT_DOUBLE_EQ(tutarYaninda(veri, u"calcAra"_s), kurus(baslikDegeri(id, u"CALC_ARATOPLAM"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(veri, u"calcNet"_s), kurus(baslikDegeri(id, u"CALC_NETTUTAR"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(veri, u"calcKdv"_s), kurus(baslikDegeri(id, u"CALC_TOPKDVTUTAR"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(veri, u"kdvSatirlari"_s), kurus(baslikDegeri(id, u"CALC_TOPKDVTUTAR"_s)));
        EXPECT_DOUBLE_EQ(tutarYaninda(veri, u"kdvBrut"_s), kurus(baslikDegeri(id, u"CALC_TOPKDVTUTAR_BRUT"_s)));
        // The amount in words of the stored net with the header's currency words.
        EXPECT_TRUE(bosluksuz(pdf).contains(
            u"Yalnız:"_s + bosluksuz(fnk_TutarYaziIle(baslikDegeri(id, u"CALC_NETTUTAR"_s), u"TL"_s, u"KRŞ"_s, 0))));
    }
}

// The unit words of the amount in words follow the document's currency: a USD invoice whose
// header still holds the lira's words reads in dollars, a currency with words in the currency list
// reads with them, and a lira invoice keeps "TL" and "KRŞ".
TEST_F(FaturaYazdirTest, TheAmountInWordsFollowsTheDocumentsCurrency)
{
    satirEkle(AktifTabloOnEki + u"DVZ_PARABIRIMLIST"_s,
        { { u"PARABIRIMID"_s, u"EUR"_s }, { u"ADI"_s, u"Euro"_s }, { u"AKTIF"_s, true }, { u"HANEADI"_s, u"AVRO"_s },
            { u"ONDALIKHANEADI"_s, u"SENT"_s } });
    const struct {
        const char16_t *pb, *tl, *kurus, *beklenenTl, *beklenenKurus;
    } vakalar[] = {
        { u"USD", u"TL", u"KRŞ", u"USD", u"" },
        { u"EUR", u"TL", u"KRŞ", u"AVRO", u"SENT" },
        { u"EUR", u"", u"", u"AVRO", u"SENT" },
        { u"TRY", u"TL", u"KRŞ", u"TL", u"KRŞ" },
    };
    int n = 0;
    for (const auto& v : vakalar) {
        SCOPED_TRACE(QString::fromUtf16(v.pb).toStdString());
        const int id = baslikEkle(u"FTR-PB%1"_s.arg(++n));
        conn().exec(u"UPDATE "_s + AktifTabloOnEki
                + u"FaturaBASLIK SET PARABIRIMID=?, PARABIRIM_HANEADI=?, PARABIRIM_HANEONDALIKADI=? WHERE FATURAID=?"_s,
            { QString::fromUtf16(v.pb), QString::fromUtf16(v.tl), QString::fromUtf16(v.kurus), id });
        kalemlerEkle(id, { { 1, 60.24, 0 } });
        onizlemeSayisi = 0;
        const QString pdf = yazdir(id);
        EXPECT_TRUE(bosluksuz(pdf).contains(u"Yalnız:"_s
            + bosluksuz(fnk_TutarYaziIle(60.24, QString::fromUtf16(v.beklenenTl), QString::fromUtf16(v.beklenenKurus), 0))))
            << pdf.toStdString();
    }

    // Choosing the currency on a header sets its words.
    db::Dataset b;
    b.setConnection(&conn());
    b.setSql(u"SELECT * FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s);
    b.setParams({ baslikEkle(u"FTR-PB9"_s) });
    b.open();
    b.edit();
    b.fieldByName(u"PARABIRIMID"_s)->setValue(u"EUR"_s);
    fnk_BaslikParaBirimiSozleri(b);
    EXPECT_EQ(b.fieldByName(u"PARABIRIM_HANEADI"_s)->asString(), u"AVRO"_s);
    EXPECT_EQ(b.fieldByName(u"PARABIRIM_HANEONDALIKADI"_s)->asString(), u"SENT"_s);
    b.fieldByName(u"PARABIRIMID"_s)->setValue(u"TRY"_s);
    fnk_BaslikParaBirimiSozleri(b);
    EXPECT_EQ(b.fieldByName(u"PARABIRIM_HANEADI"_s)->asString(), u"TL"_s);
    EXPECT_EQ(b.fieldByName(u"PARABIRIM_HANEONDALIKADI"_s)->asString(), u"KRŞ"_s);
}

// A 200-character item name and a long note print whole, the amount in words too; the export
// of the printed invoice holds every section (lines, VAT rows, withholding, despatch notes).
TEST_F(FaturaYazdirTest, LongNameNoteAndAmountInWordsPrintWholeAndTheExportHoldsEverySection)
{
    QStringList adKelimeleri, notKelimeleri;
    for (int i = 1; adKelimeleri.join(u' ').size() < 200; ++i)
        adKelimeleri << u"uzunad%1"_s.arg(i, 3, 10, QChar(u'0'));
    const QString ad = adKelimeleri.join(u' ').left(200);
    adKelimeleri = ad.split(u' ');
    adKelimeleri.removeLast(); // the last may be cut by the 200 characters
    for (int i = 1; i <= 60; ++i)
        notKelimeleri << u"notsözcüğü%1"_s.arg(i, 2, 10, QChar(u'0'));
    const int id = baslikEkle(u"FTR0100"_s, { { u"FATURA_NOTE"_s, notKelimeleri.join(u' ') } });
    kalemlerEkle(id, { { 12345, 9876.54, 20, false, 0, 0, 0, ad }, { 3, 15, 10, false, 0, 2, 10 } });
    satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
        { { u"EVRAKNO"_s, u"IRS-0042"_s }, { u"TARIH"_s, QDateTime(QDate(2026, 3, 14), QTime(0, 0)) },
            { u"HAREKETTURKODU"_s, 300 }, { u"BAGLI_FATURAID"_s, id }, { u"FATURALANDI"_s, true } });
    satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
        { { u"EVRAKNO"_s, u"IRS-SILINDI"_s }, { u"HAREKETTURKODU"_s, 300 }, { u"BAGLI_FATURAID"_s, id },
            { u"SILINDI"_s, true } });

    // One table per section, each with its rows: lines, VAT by rate, withholding, despatch notes.
    // Read while the preview is open: the data sets live as long as the print.
    QList<int> satirSayilari;
    QStringList sutunlar;
    onizlemeYakala([&](report::Report& r) {
        const std::unique_ptr<xport::TableSource> t = r.rows();
        if (!t)
            return;
        do {
            int n = 0;
            for (bool var = t->first(); var; var = t->next())
                ++n;
            satirSayilari << n;
            sutunlar << t->columns().value(1).caption;
        } while (t->nextTable());
    });
    fnk_FaturaYazdir(id, 0);
    ASSERT_EQ(onizlemeSayisi, 1);

    EXPECT_TRUE(sirayla(metin, adKelimeleri)) << metin.toStdString();
    EXPECT_TRUE(sirayla(metin, notKelimeleri)) << metin.toStdString();
    const double net = baslikDegeri(id, u"CALC_NETTUTAR"_s);
    ASSERT_GT(net, 100000000); // words long enough to wrap
    EXPECT_TRUE(bosluksuz(metin).contains(bosluksuz(u"Yalnız: "_s + fnk_TutarYaziIle(net, u"TL"_s, u"KRŞ"_s, 0))))
        << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"IRS-0042"_s));
    EXPECT_FALSE(metin.contains(u"IRS-SILINDI"_s));

    EXPECT_EQ(satirSayilari, QList<int>({ 2, 2, 1, 1 })) << sutunlar.join(u" | "_s).toStdString();
}

// Each of the nine templates loads and prepares with its data sets; the lists show the date
// range only when the range variables are set.
TEST_F(FaturaYazdirTest, EveryTemplateLoadsAndPreparesWithItsDataSets)
{
    const int id = baslikEkle(u"FTR0200"_s, { { u"FATURA_NOTE"_s, u"Teslimat depodan yapılacaktır."_s } });
    kalemlerEkle(id, { { 2, 100, 20 }, { 1, 50, 10, true, 5 } });
    // A return without an account card still prints (its account fields empty).
    const int iade = baslikEkle(u"FTR0201"_s, { { u"IADEFATURASI"_s, true }, { u"CARIID"_s, 0 } });
    kalemlerEkle(iade, { { 1, 10, 20 } });

    // The invoice list's data sets as the list fills them: its sales, and their lines.
    db::Dataset liste, listeKalem;
    fnk_FaturaListeAlanlariKur(liste);
    fnk_FaturaListeKalemAlanlariKur(listeKalem);
    TFaturaListeSorgu sorgu;
    ASSERT_TRUE(fnk_FaturaListeAc(liste, {}, &sorgu));
    ASSERT_TRUE(fnk_FaturaListeKalemAc(listeKalem, sorgu));

    struct Durum {
        const char16_t* sablon;
        bool fatura;
        const char16_t* beklenen;
    };
    const Durum durumlar[] = {
        { u"fatura/ana-fatura-1.fr3", true, u"Genel Toplam" },
        { u"fatura/ana-fatura-2.fr3", true, u"KDV TUTARI" },
        { u"fatura/ana-faturafis-1.fr3", true, u"Genel Toplam" },
        { u"fatura/ana-faturaprofarma-1.fr3", true, u"PROFORMA FATURA" },
        { u"fatura/fatura-listesi1.fr3", false, u"FTR0200" },
        { u"fatura/fatura-listesi2.fr3", false, u"FTR0200" },
        { u"fatura/fatura-listesi-yatay1.fr3", false, u"FTR0200" },
        { u"fatura/fatura-listesi-yatay2.fr3", false, u"FTR0200" },
        { u"fatura/fatura-listesi-ayrintili1.fr3", false, u"Ürün 2" },
    };
    const TFaturaRaporVerileri veriler(id), hesapsiz(iade);
    for (const Durum& d : durumlar) {
        const QString sablon = QString::fromUtf16(d.sablon);
        SCOPED_TRACE(sablon.toStdString());
        for (const bool aralik : { false, true }) {
            report::Report r;
            QString hata;
            ASSERT_TRUE(r.loadFromFile(TFrmYazdirDizayn::fnk_SablonYolu(sablon), &hata)) << hata.toStdString();
            r.addDataSource(u"frAktifSirket"_s, &frmData().AktifSirket);
            if (d.fatura) {
                veriler.fnk_RaporaEkle(r);
            } else {
                r.addDataSource(u"ftlist_faturalar"_s, &liste);
                r.addDataSource(u"ftlist_faturaKalem"_s, &listeKalem);
            }
            if (aralik) {
                r.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
                r.setVariable(u"TarihBasla"_s, u"'01.03.2026 '"_s);
                r.setVariable(u"TarihBitis"_s, u"'31.03.2026 '"_s);
            }
            ASSERT_TRUE(r.prepare(&hata)) << hata.toStdString();
            const QString text = reporttest::pdfText(r.pdf());
            EXPECT_TRUE(text.contains(QString::fromUtf16(d.beklenen))) << text.toStdString();
            if (!d.fatura) {
                EXPECT_EQ(text.contains(u"Tarih Aralığı: 01.03.2026"_s), aralik) << text.toStdString();
            }
            if (d.fatura) {
                r.clearDataSources();
                r.addDataSource(u"frAktifSirket"_s, &frmData().AktifSirket);
                hesapsiz.fnk_RaporaEkle(r);
                ASSERT_TRUE(r.prepare(&hata)) << hata.toStdString();
                EXPECT_TRUE(reporttest::pdfText(r.pdf()).contains(u"FTR0201"_s));
            }
        }
    }
}

// A deleted invoice, a missing one and a retail sale print nothing and say so.
TEST_F(FaturaYazdirTest, OnlyALiveInvoicePrints)
{
    const int silinmis = baslikEkle(u"FTR0300"_s, { { u"SILINDI"_s, true } });
    const int perakende = baslikEkle(u"PRK0001"_s, { { u"HAREKETTURKODU"_s, 6 } });
    Dialogs::ScriptedAnswers cevap;
    onizlemeYakala();
    for (const int id : { silinmis, perakende, 987654 })
        fnk_FaturaYazdir(id, 0);
    EXPECT_EQ(onizlemeSayisi, 0);
    EXPECT_EQ(cevap.texts(), QStringList(3, u"Yazdırılacak Kayıt Bulunamadı"_s));
}

// The preview's PDF save proposes the invoice's kind and number as the file name.
TEST_F(FaturaYazdirTest, ThePdfIsProposedUnderTheInvoicesKindAndNumber)
{
    const struct {
        int islemKodu;
        bool iade;
        const char16_t* no;
        const char16_t* dosya;
    } durumlar[] = {
        { 0, false, u"000001", u"satis-faturasi-000001.pdf" },
        { 1, false, u"AF-2026/17", u"alis-faturasi-af-2026-17.pdf" },
        { 1, true, u"SI-9", u"satis-iade-faturasi-si-9.pdf" },
    };
    onizlemeYakala();
    kayitOnerileriniYakala();
    QStringList beklenen;
    for (const auto& d : durumlar) {
        fnk_FaturaYazdir(baslikEkle(QString::fromUtf16(d.no), { { u"ISLEMKODU"_s, d.islemKodu }, { u"IADEFATURASI"_s, d.iade } }), 0);
        beklenen << QString::fromUtf16(d.dosya);
    }
    EXPECT_EQ(onerilenDosyalar, beklenen);
}
