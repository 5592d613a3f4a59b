// The open-order reports on a small company: which accounts and lines are open (quantities
// within 1e-6, deleted rows on neither side), what is waiting, the radio and title filters; the
// stock status's on-hand stock, invoiced and remaining quantities and its search boxes; and the
// account screen's "SİPARİŞE GİT" and its lines following the focused account.
#include "belge/siparis/SiparisOlanCarilerU.h"
#include "belge/siparis/SiparisRaporKurallari.h"
#include "belge/siparis/SiparisStokDurumU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "tests/belge/SiparisTestSupport.h"

#include <map>

namespace {

class SiparisRaporTest : public SiparisTest {
protected:
    static int cari(const QString& unvan)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, unvan }, { u"CARIHESAPTURID"_s, 0 } });
    }
    static QStringList sutun(db::Dataset& d, const QString& alan)
    {
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(alan)).toString();
        return out;
    }
    static QStringList cariler(const TSiparisBekleyenArama& a = {})
    {
        db::Dataset d;
        fnk_SiparisOlanCarilerAlanlariKur(d);
        EXPECT_TRUE(fnk_SiparisOlanCarilerAc(d, a));
        QStringList l = sutun(d, u"JNCR_UNVAN"_s);
        l.sort();
        return l;
    }
    // "stock name: ordered / invoiced / waiting" of the account's open lines, in the line's unit.
    static QStringList kalemler(int cariId, const TSiparisBekleyenArama& a = {})
    {
        db::Dataset d;
        fnk_SiparisBekleyenKalemAlanlariKur(d);
        EXPECT_TRUE(fnk_SiparisBekleyenKalemAc(d, cariId, a));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i) {
            const auto v = [&](const QString& f) { return d.valueAt(i, d.fieldIndex(f)).toString(); };
            out << v(u"JNSTK_STOKADI"_s) + u": "_s + v(u"MIKTAR2"_s) + u" / "_s + v(u"SUM_MIKTAR2_FTRLANAN"_s) + u" / "_s
                    + v(u"CALC_MIKTAR2_SIMDI_FATURALANDIR"_s);
        }
        return out;
    }
};

TEST_F(SiparisRaporTest, OpenLinesAndTheirAccountsAreWhatInvoicesHaveNotTakenYet)
{
    const int elma = kart(u"Elma"_s);
    const int armut = kart(u"Armut"_s);
    // Acar: 10 ordered, 4 invoiced (and 5 on a deleted invoice line): open with 6 waiting.
    const int acar = cari(u"Acar Ltd"_s);
    const int s1 = siparisEkle(acar);
    const int k1 = siparisKalemi(s1, elma, 10);
    faturaKalemi(70, k1, 4);
    faturaKalemi(71, k1, 5, { { u"SILINDI"_s, 1 } });
    // Bal: wholly invoiced, and 3 x 0,1 against 0,3: nothing open.
    const int bal = cari(u"Bal AŞ"_s);
    const int s2 = siparisEkle(bal);
    faturaKalemi(72, siparisKalemi(s2, elma, 5), 5);
    const int k3 = siparisKalemi(s2, armut, 0.3);
    for (int i = 0; i < 3; ++i)
        faturaKalemi(73, k3, 0.1);
    // Can: only a deleted line, however little invoiced.
    const int can = cari(u"Can Gıda"_s);
    siparisKalemi(siparisEkle(can), elma, 8, 10, { { u"SILINDI"_s, 1 } });
    // Deniz: a line whose only invoice line was deleted is open again.
    const int deniz = cari(u"Deniz Market"_s);
    faturaKalemi(74, siparisKalemi(siparisEkle(deniz, 1), armut, 2), 2, { { u"SILINDI"_s, 1 } });

    EXPECT_EQ(cariler(), (QStringList { u"Acar Ltd"_s, u"Deniz Market"_s }));
    EXPECT_EQ(kalemler(acar), QStringList { u"Elma: 10 / 4 / 6"_s });
    EXPECT_EQ(kalemler(deniz), QStringList { u"Armut: 2 /  / 2"_s });
    EXPECT_TRUE(kalemler(bal).isEmpty());
    EXPECT_TRUE(kalemler(0).isEmpty());

    const struct {
        int islem;
        QString unvan;
        QStringList beklenen;
    } suzgecler[] = {
        { 1, {}, { u"Acar Ltd"_s } },
        { 2, {}, { u"Deniz Market"_s } },
        { 0, u"market"_s, { u"Deniz Market"_s } },
        { 0, u"%"_s, {} },
        { 0, u"' or 1=1 --"_s, {} },
    };
    for (const auto& s : suzgecler) {
        TSiparisBekleyenArama a;
        a.islem = s.islem;
        a.unvan = s.unvan;
        EXPECT_EQ(cariler(a), s.beklenen) << s.islem << s.unvan.toStdString();
    }
    TSiparisBekleyenArama verilen;
    verilen.islem = 2;
    EXPECT_TRUE(kalemler(acar, verilen).isEmpty()); // the radio restricts the lines too
}

TEST_F(SiparisRaporTest, LinesDateRangeTakesWholeDays)
{
    const int elma = kart(u"Elma"_s);
    const int acar = cari(u"Acar"_s);
    const int s = siparisEkle(acar);
    siparisKalemi(s, elma, 1, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(18, 0)) } });
    siparisKalemi(s, elma, 2, 1, { { u"TARIH"_s, QDate(2026, 4, 1) } });
    TSiparisBekleyenArama a;
    a.tarih = { true, QDate(2026, 3, 1), QDate(2026, 3, 31) };
    EXPECT_EQ(kalemler(acar, a), QStringList { u"Elma: 1 /  / 1"_s });
}

TEST_F(SiparisRaporTest, StockStatusShowsStockOnHandOrderedInvoicedAndRemaining)
{
    const int elma = kart(u"Elma"_s);
    const int kivi = kart(u"Kivi"_s); // never moved in stock
    // On hand: bought 20 (kind 1), sold 3 on an invoice (kind 3), a transfer and a deleted row
    // that do not count, and an order line that is not stock.
    satir(elma, 1, 1, 20);
    satir(elma, 3, 0, 3);
    satir(elma, 1, 1, 50, 1, { { u"DEPOTRANSFERISLEMI"_s, 1 } });
    satir(elma, 1, 1, 40, 1, { { u"SILINDI"_s, 1 } });
    const int acar = cari(u"Acar"_s);
    const int s = siparisEkle(acar, 0, { { u"EVRAKNO"_s, u"S-1"_s } });
    const int k1 = siparisKalemi(s, elma, 10);
    faturaKalemi(80, k1, 4);
    siparisKalemi(s, kivi, 5);
    siparisKalemi(s, kivi, 9, 1, { { u"SILINDI"_s, 1 } });

    db::Dataset d;
    fnk_SiparisStokDurumAlanlariKur(d);
    ASSERT_TRUE(fnk_SiparisStokDurumAc(d, {}));
    std::map<QString, QString> satirlar;
    for (int i = 0; i < d.recordCount(); ++i) {
        const auto v = [&](const QString& f) { return d.valueAt(i, d.fieldIndex(f)).toString(); };
        satirlar[v(u"JNSTK_STOKADI"_s)] = v(u"JNSIPB_SIPARISNO"_s) + u" "_s + v(u"JNCR_UNVAN"_s) + u" | "_s
            + v(u"KALAN_MIKTAR"_s) + u" | "_s + v(u"SIP_MIKTAR"_s) + u" | "_s + v(u"SUM_MIKTAR_FTRLANAN"_s) + u" | "_s
            + v(u"KALAN_MIKTAR_FTRLANACAK"_s) + u" | "_s + v(u"KALAN_MIKTAR2_FTRLANACAK"_s);
    }
    ASSERT_EQ(d.recordCount(), 2);
    // The elma line was invoiced 4 (its invoice line moved 4 out of stock too).
    EXPECT_EQ(satirlar[u"Elma"_s], u"S-1 Acar | 13 | 10 | 4 | 6 | 6"_s);
    // Nothing invoiced: the whole ordered quantity remains.
    EXPECT_EQ(satirlar[u"Kivi"_s], u"S-1 Acar |  | 5 |  | 5 | 5"_s);
}

TEST_F(SiparisRaporTest, StockStatusSearchNeedsEveryTickedBoxAndFiltersKindAndOrderDate)
{
    const int ab = kart(u"Abaküs"_s);
    const int cd = kart(u"Cetvel"_s);
    const int abCari = cari(u"Kabak Ltd"_s);
    const int s1 = siparisEkle(abCari, 0, { { u"EVRAKNO"_s, u"S-1"_s }, { u"TARIH"_s, QDate(2026, 3, 10) } });
    siparisKalemi(s1, ab, 1); // title and item both hold "ab"
    siparisKalemi(s1, cd, 1); // only the title
    const int s2 = siparisEkle(cari(u"Deniz"_s), 1, { { u"EVRAKNO"_s, u"AB-2"_s }, { u"TARIH"_s, QDate(2026, 4, 2) } });
    siparisKalemi(s2, ab, 1); // item and number

    const auto ara = [&](TSiparisStokDurumArama a) {
        db::Dataset d;
        fnk_SiparisStokDurumAlanlariKur(d);
        EXPECT_TRUE(fnk_SiparisStokDurumAc(d, a));
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.valueAt(i, d.fieldIndex(u"JNSIPB_SIPARISNO"_s)).toString() + u"/"_s
                    + d.valueAt(i, d.fieldIndex(u"JNSTK_STOKADI"_s)).toString();
        l.sort();
        return l;
    };
    TSiparisStokDurumArama a;
    a.metin = u"ab"_s;
    EXPECT_EQ(ara(a), (QStringList { u"S-1/Abaküs"_s, u"S-1/Cetvel"_s }));
    a.stokAdiAra = true;
    EXPECT_EQ(ara(a), QStringList { u"S-1/Abaküs"_s });
    a.unvanAra = false;
    a.evrakNoAra = true;
    EXPECT_EQ(ara(a), QStringList { u"AB-2/Abaküs"_s });

    TSiparisStokDurumArama tur;
    tur.islem = 2;
    EXPECT_EQ(ara(tur), QStringList { u"AB-2/Abaküs"_s });
    TSiparisStokDurumArama tarih;
    tarih.tarih = { true, QDate(2026, 3, 1), QDate(2026, 3, 31) };
    EXPECT_EQ(ara(tarih), (QStringList { u"S-1/Abaküs"_s, u"S-1/Cetvel"_s }));
}

class SiparisOlanCarilerEkranTest : public SiparisRaporTest {
protected:
    void SetUp() override
    {
        SiparisRaporTest::SetUp();
        m_eski = EkranKaydi().frmSiparisGiris.cagri;
        m_eskiForm = EkranKaydi().frmSiparisGiris.form;
        EkranKaydi().frmSiparisGiris.form = [this] { return &m_siparisFormu; };
        EkranKaydi().frmSiparisGiris.cagri = [this](tfFaturaBaslik b, tfFormAcIT mod) {
            acilan << QString::number(b.ft_FaturaID) + (mod == faitDuzelt ? u" düzelt"_s : u" ?"_s);
        };
    }
    void TearDown() override
    {
        EkranKaydi().frmSiparisGiris.cagri = m_eski;
        EkranKaydi().frmSiparisGiris.form = m_eskiForm;
        SiparisRaporTest::TearDown();
    }
    QStringList acilan;

private:
    QWidget m_siparisFormu;
    std::function<void(tfFaturaBaslik, tfFormAcIT)> m_eski;
    std::function<QWidget*()> m_eskiForm;
};

TEST_F(SiparisOlanCarilerEkranTest, TheLinesFollowTheFocusedAccountAndGoToOrderAsksFirst)
{
    const int elma = kart(u"Elma"_s);
    const int s1 = siparisEkle(cari(u"Acar"_s));
    siparisKalemi(s1, elma, 3);
    const int s2 = siparisEkle(cari(u"Bal"_s));
    siparisKalemi(s2, elma, 4);

    TfrmSiparisOlanCariler ekran;
    ekran.fnk_AramaYap();
    ASSERT_EQ(ekran.AdoCariListSP.recordCount(), 2);
    const int ilkSiparis = ekran.adoSiparisKalem.fieldByName(u"SIPARISID"_s)->asInteger();
    // Moving to the other account (as a click or a key in its grid does) shows its lines.
    ASSERT_TRUE(ekran.AdoCariListSP.moveTo(1));
    ASSERT_EQ(ekran.adoSiparisKalem.recordCount(), 1);
    const int ikinciSiparis = ekran.adoSiparisKalem.fieldByName(u"SIPARISID"_s)->asInteger();
    EXPECT_NE(ilkSiparis, ikinciSiparis);
    EXPECT_EQ(ekran.AdoCariListSP.recordCount(), 2);

    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        ekran.btnSipariseGitClick();
        EXPECT_EQ(cevap.texts(), QStringList { u" SİPARİŞ KARTINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s });
        EXPECT_TRUE(acilan.isEmpty());
    }
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    ekran.btnSipariseGitClick();
    EXPECT_EQ(acilan, QStringList { QString::number(ikinciSiparis) + u" düzelt"_s });

    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1"_s);
    ekran.fnk_AramaYap();
    Dialogs::ScriptedAnswers yok;
    ekran.btnSipariseGitClick();
    EXPECT_EQ(yok.texts(), QStringList { u"Sipariş Bulunamadı"_s });
}

TEST_F(SiparisOlanCarilerEkranTest, StockStatusGoesToTheRowsOrderWithoutAQuestion)
{
    const int s = siparisEkle(cari(u"Acar"_s));
    siparisKalemi(s, kart(u"Elma"_s), 3);
    TfrmSiparisStokDurum ekran;
    ekran.fnk_AramaYap();
    ASSERT_EQ(ekran.ADOStokSipDurum.recordCount(), 1);
    Dialogs::ScriptedAnswers cevap;
    ekran.btnSipariseGitClick();
    EXPECT_TRUE(cevap.shown().empty());
    EXPECT_EQ(acilan, QStringList { QString::number(s) + u" düzelt"_s });
}

} // namespace
