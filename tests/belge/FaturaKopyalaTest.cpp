// The invoice copy: the new invoice's kind, account and lines, its freedom from the source's
// despatch note, order, payments and additional taxes, its totals and posting row before anyone
// opens it, the number rule, and a failed store keeping nothing.
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKopyalaKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "tests/belge/FaturaToplamlariFixture.h"

namespace {

using veriseti::metin;

// Checks the copy rules without a window, on a TFaturaKopyasi that each test fills from a stored
// invoice. The load puts the source, an editable target header and the tickable lines into kopya;
// the kind, account, number and ticks are then changed in memory, and fnk_FaturaKopyalaTamamla
// writes the result. Tests compare resim() before and after a step to prove that it wrote nothing,
// and read the new invoice back from the tables. The number has to be set after the kind, since a
// change of side empties it.
class FaturaKopyala : public FaturaDbTest {
protected:
    void SetUp() override
    {
        FaturaDbTest::SetUp();
        // The settings are global and one test changes them, so the whole object is kept and put
        // back in TearDown.
        m_ayarlar = Ayarlar();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        // Closed before the base fixture ends, since it was opened on that fixture's data.
        kopya.kaynak.close();
        Ayarlar() = m_ayarlar;
        FaturaDbTest::TearDown();
    }

    // Adds an account card with address and tax number and returns its id, so a test can see what
    // the target header takes over from a card.
    static int cari(const QString& unvan)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"ADRES1"_s, u"Atatürk Cad. 5"_s }, { u"SEHIR1"_s, u"İZMİR"_s },
                { u"VERGINO"_s, u"1234567890"_s } });
    }

    // Ticks line `sira` (0-based, in id order) on or off.
    void aktar(int sira, bool tik)
    {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(kopya.kalemler.moveTo(sira));
        kopya.kalemler.edit();
        kopya.kalemler.fieldByName(u"AKTAR"_s)->setValue(tik);
        ASSERT_TRUE(kopya.kalemler.post());
    }

    // Sets the number and leaves hedef in edit state, without a post. The copy has to take the
    // value from there.
    void no(const QString& evrakNo)
    {
        kopya.hedef.edit();
        kopya.hedef.fieldByName(u"EVRAKNO"_s)->setValue(evrakNo);
    }

    // "TAMAMLA" answered "Evet"; the new id.
    int tamamla()
    {
        // The scripted answers last as long as this object, so the texts are copied to cevaplar
        // before it goes.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        const int id = fnk_FaturaKopyalaTamamla(kopya);
        cevaplar = cevap.texts();
        return id;
    }

    // Live lines of an invoice, one column: in id order.
    static QStringList kalemKolonu(int faturaId, const QString& kolon)
    {
        // kolon goes into the SQL as it is, so callers can pass an expression that joins several
        // columns with '|' and compare a line as one string. Lines have HAREKETTURKODU 3; the
        // posting row of an invoice lies in the same table with 2.
        return queryRows(conn(),
            u"SELECT "_s + kolon + u" FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { faturaId });
    }

    // The header's stored totals beside the sums of its live lines, to the kuruş.
    static void toplamlarKalemlereEsit(int faturaId)
    {
        // The sums come from the stored lines and not from the calculation code, so a header that
        // was copied but not recomputed for the ticked lines shows up here. Both sides are rounded
        // by fnk_Kurus before the exact comparison, which keeps floating point residue out of it.
        auto st = conn().query(u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL), SUM(CALC_TOPKDVTUTAR), SUM(CALC_TOPISKONTOTUTAR), "
                               "SUM(CALC_ARATOPLAM), SUM(CALC_EKVERGITOPTUTAR) FROM "_s
                + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
            { faturaId });
        ASSERT_TRUE(st->next());
        EXPECT_EQ(fnk_Kurus(baslikDegeri(faturaId, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(st->value(0).toDouble()));
        EXPECT_EQ(fnk_Kurus(baslikDegeri(faturaId, u"CALC_TOPKDVTUTAR"_s).toDouble()), fnk_Kurus(st->value(1).toDouble()));
        EXPECT_EQ(fnk_Kurus(baslikDegeri(faturaId, u"CALC_TOPISKTUTAR"_s).toDouble()), fnk_Kurus(st->value(2).toDouble()));
        EXPECT_EQ(fnk_Kurus(baslikDegeri(faturaId, u"CALC_ARATOPLAM"_s).toDouble()), fnk_Kurus(st->value(3).toDouble()));
        EXPECT_EQ(fnk_Kurus(baslikDegeri(faturaId, u"CALC_EKVERGITOPTUTAR"_s).toDouble()), fnk_Kurus(st->value(4).toDouble()));
    }

    TFaturaKopyasi kopya;
    QStringList cevaplar;

private:
    TProgramAyarlari m_ayarlar;
};

TEST_F(FaturaKopyala, ASaleBecomesAPurchaseOfAnotherAccountWithTheTickedLinesOnly)
{
    // The source carries an e-document identity and status, so the empty fields of the copy mean
    // something.
    const int kaynak = fatura({ { u"EFATURA_ETTN"_s, u"0A1B2C3D-1111-2222-3333-444455556666"_s },
        { u"EFATURA_AKTIF"_s, true }, { u"EFTR_DURUM_CODE"_s, u"1300"_s }, { u"EVRAKNO"_s, u"SF-7"_s } });
    // With VAT the three lines come to 240, 55 and 36, together 331. Leaving out the second one
    // must give 276.
    kalem(kaynak, 2, 100, 20, { { u"STOKADI"_s, u"ÇAY"_s } });
    kalem(kaynak, 1, 50, 10, { { u"STOKADI"_s, u"ŞEKER"_s } });
    kalem(kaynak, 3, 10, 20, { { u"STOKADI"_s, u"SU"_s } });
    ASSERT_TRUE(fnk_FaturaHesapZinciri(kaynak));
    // Paid on the source alone; the copy must start with nothing paid.
    odeme(kaynak, 100);
    // Taken before the account card is added, yet compared after it: the snapshot does not cover
    // the card table.
    const QStringList kaynakResmi = resim();
    const int tedarikci = cari(u"Ege Toptan"_s);

    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    // The target starts as the source without number and e-document identity; nothing is written.
    EXPECT_EQ(metin(kopya.hedef, u"UNVAN"_s), u"ÇAĞLAR GIDA"_s);
    EXPECT_TRUE(metin(kopya.hedef, u"EVRAKNO"_s).isEmpty());
    EXPECT_TRUE(metin(kopya.hedef, u"EFATURA_ETTN"_s).isEmpty());
    EXPECT_FALSE(kopya.hedef.fieldByName(u"EFATURA_AKTIF"_s)->asBoolean());
    ASSERT_EQ(kopya.kalemler.recordCount(), 3);

    // Kind first, then account, then number. The number would not survive a later change from sale
    // to purchase.
    fnk_KopyaTurSec(kopya.hedef, 1, false);
    ASSERT_TRUE(fnk_CariBasligaKopyala(kopya.hedef, tedarikci, false));
    no(u"AF-100"_s);
    // Index 1 is ŞEKER, the line of 55.
    aktar(1, false);
    // Kind, account, number and tick have changed in memory only; the tables are still as they
    // were.
    EXPECT_EQ(resim(), kaynakResmi);

    // The first call here that may write to the invoice tables.
    const int yeni = tamamla();
    ASSERT_GT(yeni, kaynak);
    EXPECT_TRUE(cevaplar.contains(u"FATURANIN BİR KOPYASI OLUŞTURULACAK. ?\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s));
    EXPECT_TRUE(cevaplar.contains(u"Kopyalama İşlemi Tamamlandı"_s));

    EXPECT_EQ(baslikDegeri(yeni, u"ISLEMKODU"_s).toInt(), 1);
    EXPECT_EQ(baslikDegeri(yeni, u"CARIID"_s).toInt(), tedarikci);
    EXPECT_EQ(baslikDegeri(yeni, u"UNVAN"_s).toString(), u"Ege Toptan"_s);
    EXPECT_EQ(baslikDegeri(yeni, u"SEHIR1"_s).toString(), u"İZMİR"_s);
    EXPECT_EQ(baslikDegeri(yeni, u"EVRAKNO"_s).toString(), u"AF-100"_s);
    // The copy needs a reference number of its own; the lines are checked for the same one below.
    const QString refNo = baslikDegeri(yeni, u"REF_NO"_s).toString();
    EXPECT_FALSE(refNo.isEmpty());
    EXPECT_NE(refNo, baslikDegeri(kaynak, u"REF_NO"_s).toString());
    // No e-document identity and no payment of the source.
    EXPECT_TRUE(baslikDegeri(yeni, u"EFATURA_ETTN"_s).toString().isEmpty());
    EXPECT_EQ(baslikDegeri(yeni, u"EFATURA_AKTIF"_s).toInt(), 0);
    EXPECT_TRUE(baslikDegeri(yeni, u"EFTR_DURUM_CODE"_s).toString().isEmpty());
    EXPECT_EQ(baslikDegeri(yeni, u"CALC_ODENENTUTAR"_s).toDouble(), 0.0);

    EXPECT_EQ(kalemKolonu(yeni, u"STOKADI"_s), (QStringList { u"ÇAY"_s, u"SU"_s }));
    // Both lines must carry the header's new kind, account and reference number. With account 5,
    // say, each row would read "1|5|" and then the number.
    EXPECT_EQ(kalemKolonu(yeni, u"ISLEMKODU || '|' || CARIID || '|' || REF_NO"_s),
        QStringList(2, u"1|%1|%2"_s.arg(tedarikci).arg(refNo)));
    // A purchase brings the items in.
    EXPECT_EQ(kalemKolonu(yeni, u"CALC_GIRENSTOKMIK || '|' || CALC_CIKANSTOKMIK"_s),
        (QStringList { u"2.0|0.0"_s, u"3.0|0.0"_s }));

    // 2 × 100 + 3 × 10 at 20 %: 276, before the invoice is ever opened.
    EXPECT_DOUBLE_EQ(baslikDegeri(yeni, u"CALC_NETTUTAR"_s).toDouble(), 276.0);
    toplamlarKalemlereEsit(yeni);
    // One posting row, compared by its beginning. A purchase has its amount in the third field,
    // 276|0|276|1, while a sale has it in the second, 1200|1200|0|0 in the next test; the fourth
    // field is the kind.
    const QStringList kayit = kayitSatirlari(yeni);
    ASSERT_EQ(kayit.size(), 1);
    EXPECT_TRUE(kayit[0].startsWith(u"276|0|276|1|AF-100|"_s)) << kayit[0].toStdString();
    // The source is as it was.
    EXPECT_EQ(kalemKolonu(kaynak, u"STOKADI"_s).size(), 3);
    // The source keeps its three lines and its single posting row, and no second one was added by
    // the copy.
    EXPECT_EQ(kayitSatirlari(kaynak).size(), 1);
}

TEST_F(FaturaKopyala, LinesOfADespatchNoteAndAnOrderAreCopiedFreeAndWithoutTaxes)
{
    const int kaynak = fatura();
    // Real headers stand behind both ids, so the line below is tied to them the way a delivered
    // and ordered line is.
    const int irsaliye = satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s, { { u"EVRAKNO"_s, u"IRS-1"_s } });
    const int siparis = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s, { { u"EVRAKNO"_s, u"SIP-1"_s } });
    // 1.000 with a 7,5 % tax added to the VAT base: base 1.075, VAT 215, net 1.290.
    const int k1 = kalem(kaynak, 10, 100, 20,
        { { u"IRSALIYEID"_s, irsaliye }, { u"BAGLI_IRS_KALEM"_s, 55 }, { u"SIPARISID"_s, siparis },
            { u"BAGLI_SIP_KALEM"_s, 66 }, { u"FATURALANDI"_s, true }, { u"CALC_EKVERGITOPTUTAR"_s, 75 },
            { u"MATRAHAEKLENECEKVERGITUTARI"_s, 75 } });
    // The tax row hangs on the line by BAGLI_HAREKETID and on the invoice by BAGLI_FATURAID. 7,5 %
    // of 1.000 is 75, and MATRAHAEKLE puts it into the VAT base.
    satirEkle(AktifTabloOnEki + u"STKHAR_EKVERGI"_s,
        { { u"BAGLI_FATURAID"_s, kaynak }, { u"BAGLI_HAREKETID"_s, k1 }, { u"HAREKETTURKODU"_s, 3 },
            { u"VERGIKODU"_s, u"4071"_s }, { u"HESAPLAMAKRITERI"_s, u"oran"_s }, { u"VERGIORAN1"_s, 7.5 },
            { u"VERGIMATRAHI"_s, 1000 }, { u"VERGITUTARI"_s, 75 }, { u"MATRAHAEKLE"_s, true },
            { u"MATRAHAEKLENECEKVERGITUTARI"_s, 75 } });
    ASSERT_TRUE(fnk_FaturaHesapZinciri(kaynak));
    // Proves that the source really bears the tax; without this the 1.200 of the copy would say
    // nothing.
    ASSERT_DOUBLE_EQ(baslikDegeri(kaynak, u"CALC_NETTUTAR"_s).toDouble(), 1290.0);

    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    // Kind and account are left alone, so the copy is again a sale to the same account.
    no(u"SF-2"_s);
    const int yeni = tamamla();
    ASSERT_GT(yeni, 0);

    // The links are 0 and the tax amounts are 0.0. FATURALANDI is cleared too, as the new line
    // comes from no despatch note.
    EXPECT_EQ(kalemKolonu(yeni,
                  u"IRSALIYEID || '|' || SIPARISID || '|' || BAGLI_IRS_KALEM || '|' || BAGLI_SIP_KALEM || '|' || "
                  "FATURALANDI || '|' || CALC_EKVERGITOPTUTAR || '|' || MATRAHAEKLENECEKVERGITUTARI"_s),
        QStringList { u"0|0|0|0|0|0.0|0.0"_s });
    // The despatch note and the order still know the source's line alone.
    for (const QString& kolon : { u"IRSALIYEID"_s, u"SIPARISID"_s })
        EXPECT_EQ(queryRows(conn(), u"SELECT FATURAID FROM "_s + tablo() + u" WHERE "_s + kolon + u"<>0"_s),
            QStringList { QString::number(kaynak) });
    // Counted in the tax table itself, because zero amounts on the line would not reveal a copied
    // tax row.
    auto vergi = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"STKHAR_EKVERGI WHERE BAGLI_FATURAID=?"_s, { yeni });
    ASSERT_TRUE(vergi->next());
    EXPECT_EQ(vergi->value(0).toInt(), 0);
    // No tax row, no tax: 1.000 at 20 %.
    EXPECT_DOUBLE_EQ(baslikDegeri(yeni, u"CALC_TOPKDVTUTAR"_s).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(baslikDegeri(yeni, u"CALC_NETTUTAR"_s).toDouble(), 1200.0);
    toplamlarKalemlereEsit(yeni);
    // A sale posts its 1200 in the second field, and the kind in the fourth is 0.
    const QStringList kayit = kayitSatirlari(yeni);
    ASSERT_EQ(kayit.size(), 1);
    EXPECT_TRUE(kayit[0].startsWith(u"1200|1200|0|0|SF-2|"_s)) << kayit[0].toStdString();
}

TEST_F(FaturaKopyala, TotalsAgreeToTheKurusWithTheSource)
{
    // Awkward amounts: VAT included, line discounts, withholding, thirds of a kuruş.
    const int kaynak = fatura();
    // 3 × 33,333 is 99,999, and 12,5 % off leaves 87,499125, so the result depends on where the
    // rounding is done.
    kalem(kaynak, 3, 33.333, 20, { { u"ISKORAN1"_s, 12.5 } });
    // The price includes VAT, and two discounts follow each other on 139,93.
    kalem(kaynak, 7, 19.99, 10, { { u"KDVDAHIL"_s, true }, { u"ISKORAN1"_s, 5 }, { u"ISKORAN2"_s, 3 } });
    kalem(kaynak, 1.5, 1234.567, 20,
        { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 5 }, { u"TEVKIFATPAYDAORAN"_s, 10 } });
    // 11 × 0,07 is 0,77, and 1 % of it is 0,0077, less than one kuruş.
    kalem(kaynak, 11, 0.07, 1);
    ASSERT_TRUE(fnk_FaturaHesapZinciri(kaynak));

    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    no(u"SF-3"_s);
    const int yeni = tamamla();
    ASSERT_GT(yeni, 0);
    // The copy is compared with the source and not with fixed numbers, so the test holds the two
    // calculations together without repeating the rounding rules.
    for (const QString& kolon : { u"CALC_NETTUTAR"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_ARATOPLAM"_s,
             u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s })
        EXPECT_EQ(fnk_Kurus(baslikDegeri(yeni, kolon).toDouble()), fnk_Kurus(baslikDegeri(kaynak, kolon).toDouble()))
            << kolon.toStdString();
    toplamlarKalemlereEsit(yeni);
    // Reads the BORC of the invoice's live posting row, the side a sale is posted on. No row gives
    // -1.0, so a copy without one differs from a source that has one.
    auto tutar = [](int id) {
        auto st = conn().query(u"SELECT BORC FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s, { id });
        return st->next() ? fnk_Kurus(st->value(0).toDouble()) : -1.0;
    };
    EXPECT_EQ(tutar(yeni), tutar(kaynak));
}

TEST_F(FaturaKopyala, NoNumberNoCopyAndAutoNumberFollowsTheChosenKind)
{
    const int kaynak = fatura();
    kalem(kaynak, 1, 10, 20);
    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    const QString mesaj = u"Fatura No verilmemiş. Yeni bir fatura numarası oluşturun"_s;
    // The check returns the message to show; an empty text means that the number is fine.
    EXPECT_EQ(fnk_KopyaNoKontrolu(kopya.hedef), mesaj);
    // The copy is tried without a number. It must return 0, show only this message and write
    // nothing; as the question is not among the texts, the number is checked before it is asked.
    const QStringList once = resim();
    EXPECT_EQ(tamamla(), 0);
    EXPECT_EQ(cevaplar, QStringList { mesaj });
    EXPECT_EQ(resim(), once);

    // With "Kod bölümü boşsa otomatik kodu aktar." a typed number stays; without it the chosen
    // kind's counter numbers the copy: a purchase's series differs from the sale's.
    Ayarlar().CBKodBolumuBossaKodVer = true;
    no(u"ELLE-9"_s);
    // False says that the number in the field was left as it is.
    EXPECT_FALSE(fnk_FaturaNoVer(kopya.hedef));
    EXPECT_EQ(metin(kopya.hedef, u"EVRAKNO"_s), u"ELLE-9"_s);
    // From here on a number already in the field is replaced.
    Ayarlar().CBKodBolumuBossaKodVer = false;
    // Chooses the kind before the number, since the kind decides which counter is used, and
    // returns the number given.
    const auto numarala = [this](int islemKodu) {
        fnk_KopyaTurSec(kopya.hedef, islemKodu, false);
        EXPECT_TRUE(fnk_FaturaNoVer(kopya.hedef));
        return metin(kopya.hedef, u"EVRAKNO"_s);
    };
    const QString alis1 = numarala(1);
    // The same kind again: the field is already filled, and the counter must still move on.
    const QString alis2 = numarala(1);
    // Neither series has been used before, so the first sales number looks like the first purchase
    // number. Had the two purchases moved the sales counter, this one would come out higher.
    const QString satis = numarala(0);
    EXPECT_FALSE(alis1.isEmpty());
    EXPECT_NE(alis1, alis2);
    // The purchases did not advance the sales series.
    EXPECT_EQ(satis, alis1);
    EXPECT_TRUE(fnk_KopyaNoKontrolu(kopya.hedef).isEmpty());
}

TEST_F(FaturaKopyala, AChangeOfSideEmptiesANumberOfTheOtherSeries)
{
    const int kaynak = fatura();
    kalem(kaynak, 1, 10, 20);
    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    // The number is empty after the load, so one is given whichever way the setting stands.
    ASSERT_TRUE(fnk_FaturaNoVer(kopya.hedef));
    const QString satisNo = metin(kopya.hedef, u"EVRAKNO"_s);
    // A purchase return numbers from the sales series too: the number stays.
    fnk_KopyaTurSec(kopya.hedef, 0, true);
    EXPECT_EQ(metin(kopya.hedef, u"EVRAKNO"_s), satisNo);
    // A purchase would carry a sales number that the purchase series gives out again.
    fnk_KopyaTurSec(kopya.hedef, 1, false);
    EXPECT_TRUE(metin(kopya.hedef, u"EVRAKNO"_s).isEmpty());
    // With the number gone, the check that guards the copy stops it until a new one is given.
    EXPECT_EQ(fnk_KopyaNoKontrolu(kopya.hedef), u"Fatura No verilmemiş. Yeni bir fatura numarası oluşturun"_s);
}

TEST_F(FaturaKopyala, TheEttnStaysEmptyUntilTheFormStoresTheHeader)
{
    const int kaynak = fatura({ { u"EFATURA_ETTN"_s, u"0A1B2C3D-1111-2222-3333-444455556666"_s } });
    kalem(kaynak, 1, 10, 20);
    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    no(u"SF-4"_s);
    const int yeni = tamamla();
    ASSERT_GT(yeni, 0);
    // The copy neither takes over the source's ETTN nor makes one of its own.
    EXPECT_TRUE(baslikDegeri(yeni, u"EFATURA_ETTN"_s).toString().isEmpty());

    db::Dataset b;
    fnk_FaturaBaslikAc(b, yeni);
    // No field is changed; storing the header is enough to get an ETTN.
    b.edit();
    ASSERT_TRUE(fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ DEPO"_s));
    const QString ettn = baslikDegeri(yeni, u"EFATURA_ETTN"_s).toString();
    // A UUID in its usual text form has 32 hex digits and four hyphens, 36 characters.
    EXPECT_EQ(ettn.size(), 36);
    EXPECT_NE(ettn, u"0A1B2C3D-1111-2222-3333-444455556666"_s);
}

TEST_F(FaturaKopyala, KindLabelsFollowTheReturnTick)
{
    // Pairs each kind code and return flag with its caption. The flag swaps the sides: code 0 is a
    // sale, but as a return it is a purchase return.
    const struct {
        int islemKodu;
        bool iade;
        const char16_t* etiket;
    } durumlar[] = { { 0, false, u"SATIŞ FATURASI" }, { 1, false, u"ALIŞ FATURASI" },
        { 0, true, u"ALIŞ İADE FATURASI" }, { 1, true, u"SATIŞ İADE FATURASI" } };
    for (const auto& d : durumlar) {
        const int id = fatura({ { u"ISLEMKODU"_s, d.islemKodu }, { u"IADEFATURASI"_s, d.iade } });
        // The same kopya is loaded again in each round, so a load must replace what the last one
        // left.
        ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, id));
        EXPECT_EQ(fnk_KopyaKaynakTuru(kopya.kaynak), QString::fromUtf16(d.etiket));
        // The place of an entry in the list is its kind code, so the choice and the source's
        // caption must agree on it.
        EXPECT_EQ(fnk_KopyaTurSecenekleri(d.iade).at(d.islemKodu), QString::fromUtf16(d.etiket));
    }
    EXPECT_FALSE(fnk_FaturaKopyasiYukle(kopya, 9999));
}

TEST_F(FaturaKopyala, ANoOrAFailedWriteKeepsNothing)
{
    const int kaynak = fatura();
    kalem(kaynak, 2, 100, 20);
    kalem(kaynak, 1, 50, 10);
    ASSERT_TRUE(fnk_FaturaHesapZinciri(kaynak));
    ASSERT_TRUE(fnk_FaturaKopyasiYukle(kopya, kaynak));
    no(u"SF-5"_s);
    // Taken once and compared after the refusal and after each failed round.
    const QStringList once = resim();
    {
        // No is answered before anything is written, so the call returns 0.
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        EXPECT_EQ(fnk_FaturaKopyalaTamamla(kopya), 0);
    }
    EXPECT_EQ(resim(), once);

    // Every write from the n-th on fails, for n = 1, 2 ... until the copy goes through: header,
    // lines, their recompute, the header-to-lines copy, the totals and the posting row.
    int yeni = 0;
    // The number of the first write that fails. The limit of 60 in the loop keeps a copy that
    // never succeeds from running on.
    int n = 1;
    for (; n < 60 && yeni == 0; ++n) {
        int sayac = 0;
        // Counts INSERT and UPDATE before they run and throws from the n-th on. Reads and
        // transaction commands pass uncounted, so a rollback can still go through.
        conn().setExecuteHook([n, &sayac](db::Connection::Phase p, const QString& sql) {
            const QString s = sql.trimmed().left(6).toUpper();
            if (p == db::Connection::Phase::WillExecute && (s == u"INSERT"_s || s == u"UPDATE"_s) && ++sayac >= n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        // No answer is scripted; the last round shows that the question is then not taken as a no.
        Dialogs::ScriptedAnswers cevap;
        // The same kopya is used in every round, so a failed store must also leave it, with its
        // number and ticks, fit for another try.
        yeni = fnk_FaturaKopyalaTamamla(kopya);
        // Removed at once, because the hook refers to sayac, which ends with this round.
        conn().setExecuteHook({});
        if (yeni == 0) {
            EXPECT_EQ(resim(), once) << n;
            EXPECT_TRUE(butunlukTamam()) << n;
            EXPECT_TRUE(cevap.texts().contains(u"Fatura kopyalanamadı; hiçbir kayıt değiştirilmedi."_s)) << n;
        }
    }
    // The loop adds one more after the round that succeeds. Success in round 6 leaves n at 7 and
    // means that five writes were needed, so the test would notice if most of the steps were not
    // reached.
    EXPECT_GT(n, 6);
    ASSERT_GT(yeni, 0);
    toplamlarKalemlereEsit(yeni);
    EXPECT_EQ(kayitSatirlari(yeni).size(), 1);
}

} // namespace
