// Gathering a saved invoice for the UBL-TR writer, on the sample invoices stored through the
// program's own routines.
#include "belge/fatura/FaturaToplamlari.h"
#include "edonusum/ubl/EFaturaBilgiTopla.h"
#include "edonusum/ubl/UblOrtak.h"
#include "support/EFaturaOrnekSupport.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Each test stores a sample invoice, gathers it and compares the result. The company card opened
// in SetUp supplies the sender's side of every gathered invoice, such as the tax number
// 1234567890.
class EFaturaBilgiToplaTest : public FaturaBaslikDbTest {
protected:
    void SetUp() override
    {
        FaturaBaslikDbTest::SetUp();
        fnk_OrnekSirketKartiAc();
    }

    // Nothing but the invoice id is passed in. Every call gathers anew, so a test can change a
    // stored row or a setting and call again to see the effect.
    static ttEFaturaUBLInfo topla(int faturaId)
    {
        ttEftrGonderInfo i;
        i.vFaturaID = faturaId;
        return fnk_EFaturaBilgiTopla(i);
    }
    // The message the gathering stops with; empty when it went through.
    static QString hata(int faturaId)
    {
        // Only TUblHatasi, the error meant for the user, becomes text. Any other exception passes
        // through and fails the test instead of looking like a message.
        try {
            topla(faturaId);
            return {};
        } catch (const TUblHatasi& e) {
            return e.mesaj();
        }
    }
    // "name|percent|base|amount|code|exemption code|exemption text" per subtotal.
    static QStringList vergiler(const arrEFtrVergiList& l)
    {
        // The first field is ev_XML_Namespace, TaxTotal or WithholdingTaxTotal, and the name
        // follows it. A subtotal without an exemption ends in two empty fields, as in
        // "TaxTotal|KDV|20|1071|214.2|0015||".
        QStringList r;
        for (const ttEFtrVergiInfo& v : l)
            r << QStringList { v.ev_XML_Namespace, v.ev_Name, QString::number(v.ev_Percent),
                fnk_UBLSayi(2, v.ev_TaxableAmount), fnk_UBLSayi(2, v.ev_TaxAmount), v.ev_TaxTypeCode,
                v.ev_TaxExemptionReasonCode, v.ev_TaxExemptionReason }
                     .join(u'|');
        return r;
    }
    // "name|unit|quantity|unit price|amount|discount amount/base" per line.
    static QStringList kalemler(const ttEFaturaUBLInfo& r)
    {
        // The amount is the one after the discount: "Beyaz Peynir|KGM|5|40|171|29/200" is 5 × 40 =
        // 200, less 29. A line without a discount ends in "0/0".
        QStringList out;
        for (const ttEFtrKalemInfo& k : r.eftr_KalemList)
            out << QStringList { k.eftr_StokAdi, k.eftr_BirimKodu, fnk_UBLSayi(kUblMiktarOndalik, k.eftr_Miktar),
                fnk_UBLSayi(kUblMiktarOndalik, k.eftr_BFiyat), fnk_UBLSayi(2, k.eftr_TopFiyat),
                fnk_UBLSayi(2, k.eftr_iskontolar.isk_Amount) + u'/' + fnk_UBLSayi(2, k.eftr_iskontolar.isk_BaseAmount) }
                       .join(u'|');
        return out;
    }
    static double toplam(const arrEFtrVergiList& l)
    {
        // The sum is rounded to two decimals at the end, so two lists that add the same amounts in
        // a different order or grouping can be compared with EXPECT_EQ.
        double t = 0;
        for (const ttEFtrVergiInfo& v : l)
            t += v.ev_TaxAmount;
        return std::round(t * 100) / 100;
    }
    static int satirNo(const QString& kosul, const QVariantList& p)
    {
        auto st = conn().query(u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE "_s + kosul, p);
        return st->next() ? st->value(0).toInt() : 0;
    }
};

TEST_F(EFaturaBilgiToplaTest, EverySampleGathersTotalsThatAgreeWithItsLinesAndTheStoredInvoice)
{
    // The payable amounts follow from the lines. The TRY sample is 1071 + 214.2 VAT + 18
    // accommodation tax = 1303.2, the USD sample 2500 + 500 VAT − 410 withheld = 2590, and the
    // TCKN sample 230 + 46 VAT + 4 accommodation tax = 280.
    const struct {
        TOrnekFatura tur;
        const char* ad;
        QString senaryo, tip, odenecek;
        int kalem;
    } ornekler[] = {
        { TOrnekFatura::TryIskontolu, "TRY", u"TICARIFATURA"_s, u"SATIS"_s, u"1303.2"_s, 2 },
        { TOrnekFatura::UsdTevkifatli, "USD", u"TEMELFATURA"_s, u"TEVKIFAT"_s, u"2590"_s, 2 },
        { TOrnekFatura::Istisnali, "ISTISNA", u"TEMELFATURA"_s, u"ISTISNA"_s, u"2000"_s, 2 },
        { TOrnekFatura::TcknBirlesik, "TCKN", u"TEMELFATURA"_s, u"SATIS"_s, u"280"_s, 2 },
        { TOrnekFatura::EArsiv, "EARSIV", u"EARSIVFATURA"_s, u"SATIS"_s, u"2040"_s, 1 },
    };
    for (const auto& o : ornekler) {
        const int id = fnk_OrnekFatura(o.tur);
        ASSERT_GT(id, 0) << o.ad;
        const ttEFaturaUBLInfo r = topla(id);
        EXPECT_EQ(r.eftr_ProfileID, o.senaryo) << o.ad;
        EXPECT_EQ(r.eftr_InvoiceTypeCode, o.tip) << o.ad;
        EXPECT_TRUE(fnk_UblEttnGecerli(r.eftr_ETTN)) << o.ad;
        // The ETTN must be the one stored on the invoice's header; an id made up while gathering
        // would pass the format check above but fail here.
        EXPECT_EQ(r.eftr_ETTN, baslikDegeri(id, u"EFATURA_ETTN"_s).toString()) << o.ad;
        EXPECT_EQ(r.eftr_tarih, QDate::currentDate().toString(u"yyyy-MM-dd"_s)) << o.ad;
        EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s).match(r.eftr_saat).hasMatch()) << o.ad;
        EXPECT_EQ(r.eftr_LineCountNumeric, o.kalem) << o.ad;
        EXPECT_EQ(r.eftr_KalemList.size(), o.kalem) << o.ad;
        // The payable amount is the stored net, which the posting row carries too.
        EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_PayableAmount), o.odenecek) << o.ad;
        // The line above compares the printed form with a fixed figure; this one ties the number
        // to the stored header, so the two cannot drift apart unseen.
        EXPECT_DOUBLE_EQ(r.eftr_AltToplam.at_PayableAmount, baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble()) << o.ad;
        EXPECT_TRUE(r.eftr_TutarYaziIle.startsWith(u"YALNIZ "_s)) << o.ad;
        // Every invoice declares its VAT, and the document's subtotals are its lines' sums.
        ASSERT_FALSE(r.eftr_VergiListArr.isEmpty()) << o.ad;
        // One list for each of the document's three tax lists: VAT, withholding and the other
        // taxes. They collect the lines' entries so that each kind is summed and compared on its
        // own.
        arrEFtrVergiList kalemKdv, kalemTevkifat, kalemDiger;
        for (const ttEFtrKalemInfo& k : r.eftr_KalemList) {
            // A line has exactly one VAT entry, even when it is exempt; then the entry has rate 0
            // and amount 0. The other two lists may be empty.
            ASSERT_EQ(k.eftr_KalemVergiArr.size(), 1) << o.ad;
            kalemKdv << k.eftr_KalemVergiArr;
            kalemTevkifat << k.eftr_KalemTevkifatArr;
            kalemDiger << k.eftr_DigerKalemVergiArr;
        }
        EXPECT_EQ(toplam(kalemKdv), toplam(r.eftr_VergiListArr)) << o.ad;
        EXPECT_EQ(toplam(kalemTevkifat), toplam(r.eftr_TevkifatListArr)) << o.ad;
        EXPECT_EQ(toplam(kalemDiger), toplam(r.eftr_DigerVergiListArr)) << o.ad;
        // This is the VAT before withholding: 500 for the USD sample, although 410 of it is
        // withheld.
        EXPECT_DOUBLE_EQ(toplam(r.eftr_VergiListArr), baslikDegeri(id, u"CALC_TOPKDVTUTAR_BRUT"_s).toDouble()) << o.ad;
        // Base plus VAT plus the taxes beside it is what the invoice comes to before withholding.
        EXPECT_DOUBLE_EQ(r.eftr_AltToplam.at_TaxInclusiveAmount,
            std::round((r.eftr_AltToplam.at_TaxExclusiveAmount + toplam(r.eftr_VergiListArr)
                           + toplam(r.eftr_DigerVergiListArr))
                * 100)
                / 100)
            << o.ad;
        EXPECT_EQ(r.eftr_XLST_FileName, AktifDizin.dir_Skin + u"e-fatura/efatura-default.xslt"_s);
        EXPECT_EQ(r.eftr_gonderenInfo.ck_VergiNo, u"1234567890"_s);
    }
}

TEST_F(EFaturaBilgiToplaTest, ATryInvoiceCarriesItsDiscountsTaxesDespatchNotesPaymentAndNotes)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::TryIskontolu);
    ASSERT_GT(id, 0);
    const ttEFaturaUBLInfo r = topla(id);
    EXPECT_EQ(r.eftr_PBK, u"TRY"_s);
    EXPECT_EQ(r.eftr_dovizInfo.SourceCurrencyCode, u"TRY"_s);
    EXPECT_EQ(r.eftr_dovizInfo.TargetCurrencyCode, u"TRY"_s);
    // The first line is 10 × 100 = 1000 less 100, the second 5 × 40 = 200 less 29. Both carry the
    // discount and its base beside the reduced amount.
    EXPECT_EQ(kalemler(r),
        (QStringList { u"Zeytinyağı 1 L|C62|10|100|900|100/1000"_s, u"Beyaz Peynir|KGM|5|40|171|29/200"_s }));
    // The factor is a fraction, not a percentage: 100 ÷ 1000 = 0.1.
    EXPECT_DOUBLE_EQ(r.eftr_KalemList[0].eftr_iskontolar.isk_MultiplierFactorNumeric, 0.1);
    EXPECT_EQ(vergiler(r.eftr_KalemList[0].eftr_DigerKalemVergiArr),
        QStringList { u"TaxTotal|KONAKLAMA VERGİSİ|2|900|18|0059||"_s });
    // Only the first line bears the accommodation tax, 2 percent of its 900, so the document's
    // subtotal also has 900 as its base and not 1071.
    EXPECT_TRUE(r.eftr_KalemList[1].eftr_DigerKalemVergiArr.isEmpty());
    // Both lines are taxed at 20 percent and fall into one subtotal: 900 + 171 = 1071, and 20
    // percent of that is 214.2.
    EXPECT_EQ(vergiler(r.eftr_VergiListArr), QStringList { u"TaxTotal|KDV|20|1071|214.2|0015||"_s });
    EXPECT_EQ(vergiler(r.eftr_DigerVergiListArr), QStringList { u"TaxTotal|KONAKLAMA VERGİSİ|2|900|18|0059||"_s });
    EXPECT_TRUE(r.eftr_TevkifatListArr.isEmpty());
    // The totals build on each other: 1200 is the lines before discount, less 129 gives the tax
    // base 1071, and adding 214.2 VAT and 18 accommodation tax gives 1303.2.
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_LineExtensionAmount), u"1200"_s);
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_AllowanceTotalAmount), u"129"_s);
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_ToplamIskonto), u"129"_s);
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_TaxExclusiveAmount), u"1071"_s);
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_TaxInclusiveAmount), u"1303.2"_s);
    // The kuruş are written as a two-digit number: 1303.2 ends in YİRMİ, twenty, not two.
    EXPECT_EQ(r.eftr_TutarYaziIle, u"YALNIZ BİNÜÇYÜZÜÇ -TL-YİRMİ -Krş"_s);

    ASSERT_EQ(r.eftr_irsaliyeListArr.size(), 2);
    EXPECT_EQ(r.eftr_irsaliyeListArr[0].irsaliye_no, u"IRS-001"_s);
    EXPECT_EQ(r.eftr_irsaliyeListArr[0].irsaliye_tarih, QDate::currentDate().addDays(-2).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(r.eftr_irsaliyeListArr[1].irsaliye_no, u"IRS-002"_s);
    ASSERT_EQ(r.eftr_PaymentMeansArr.size(), 1);
    EXPECT_EQ(r.eftr_PaymentMeansArr[0].PaymentMeansCode, u"42"_s);
    EXPECT_EQ(r.eftr_PaymentMeansArr[0].PaymentChannelCode, u"ZİRAAT BANKASI"_s);
    EXPECT_EQ(r.eftr_PaymentMeansArr[0].PayeeFinancialAccount_ID, u"TR330006100519786457841326"_s);
    EXPECT_EQ(r.eftr_PaymentMeansArr[0].PayeeFinancialAccount_CurrencyCode, u"TRY"_s);
    EXPECT_EQ(r.eftr_PaymentDueDate, QDate::currentDate().addDays(30).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(r.eftr_Notlar, (QStringList { u"Teslimat depodan yapılacaktır."_s, u"İyi çalışmalar."_s }));

    const ttCariInfo& s = r.eftr_gonderenInfo;
    EXPECT_EQ(QStringList({ s.ck_Unvan, s.ck_AdiSoyadi, s.ck_Adres, s.ck_Ilce, s.ck_Sehir, s.ck_VergiD, s.ck_MersisNo,
                  s.ck_TicSicilNo }),
        QStringList({ u"Örnek Gıda Sanayi Ltd. Şti."_s, u"Ayşe Yılmaz"_s, u"Cumhuriyet Bulvarı No:12"_s, u"ÇANKAYA"_s,
            u"ANKARA"_s, u"KAVAKLIDERE"_s, u"0123456789000015"_s, u"123456"_s }));
    // A buyer with a 10-digit tax number is a company: the title is filled and the person's name
    // stays empty. The sender above carries both.
    const ttCariInfo& a = r.eftr_aliciInfo;
    EXPECT_EQ(QStringList({ a.ck_Unvan, a.ck_AdiSoyadi, a.ck_VergiNo, a.ck_VergiD, a.ck_Adres, a.ck_MersisNo }),
        QStringList({ u"Deniz Gıda Ticaret A.Ş."_s, QString(), u"1234567803"_s, u"KONAK"_s, u"Atatürk Cad. No:5"_s,
            u"0987654321000011"_s }));

    // Payment means without a due date; a despatch note deleted or billed elsewhere is not listed.
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET PAYMENTDUEDATE=NULL WHERE FATURAID=?"_s, { id });
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"IRSALIYEBASLIK SET SILINDI=1 WHERE EVRAKNO='IRS-002'"_s);
    // Gathered after both changes. The payment means outlive the missing due date, while the
    // deleted IRS-002 leaves one despatch note.
    const ttEFaturaUBLInfo b = topla(id);
    EXPECT_EQ(b.eftr_PaymentMeansArr.size(), 1);
    EXPECT_TRUE(b.eftr_PaymentDueDate.isEmpty());
    EXPECT_EQ(b.eftr_irsaliyeListArr.size(), 1);
    // The flag decides whether payment means are written at all; the bank data stored on the
    // header is not enough.
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET PAYMENTMEANSUSE=0 WHERE FATURAID=?"_s, { id });
    EXPECT_TRUE(topla(id).eftr_PaymentMeansArr.isEmpty());
}

TEST_F(EFaturaBilgiToplaTest, WithholdingIsGroupedByCodeAndRatioOnTheSummedGrossVat)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::UsdTevkifatli);
    ASSERT_GT(id, 0);
    ttEFaturaUBLInfo r = topla(id);
    EXPECT_EQ(r.eftr_dovizInfo.SourceCurrencyCode, u"USD"_s);
    EXPECT_EQ(r.eftr_dovizInfo.TargetCurrencyCode, u"TRY"_s);
    EXPECT_DOUBLE_EQ(r.eftr_dovizInfo.CalculationRate, 32.45);
    // The VAT subtotal shows the full 500 on 2500; withholding does not reduce it but stands in
    // its own list.
    EXPECT_EQ(vergiler(r.eftr_VergiListArr), QStringList { u"TaxTotal|KDV|20|2500|500|0015||"_s });
    const QString t602 = u"WithholdingTaxTotal|Etüt, Plan-Proje, Danışmanlık, Denetim Ve Benzeri Hizmetler|90|"_s;
    const QString t604 = u"WithholdingTaxTotal|Yemek Servis Hizmeti|50|"_s;
    // The base of a withholding entry is the VAT, not the goods amount: 90 percent of 400 is 360
    // and 50 percent of 100 is 50.
    EXPECT_EQ(vergiler(r.eftr_TevkifatListArr), (QStringList { t602 + u"400|360|602||"_s, t604 + u"100|50|604||"_s }));
    EXPECT_EQ(vergiler(r.eftr_KalemList[1].eftr_KalemTevkifatArr), QStringList { t604 + u"100|50|604||"_s });
    // Withholding is not taken off here: 2500 + 500 = 3000. It lowers the payable amount alone, to
    // 2590.
    EXPECT_EQ(fnk_UBLSayi(2, r.eftr_AltToplam.at_TaxInclusiveAmount), u"3000"_s);

    // Two more lines of 602, one of them with the same VAT as another: still one group whose base
    // is the group's VAT, so base × percent ÷ 100 is what is withheld.
    const QVariantMap t { { u"kodu"_s, u"602"_s },
        { u"aciklama"_s, u"Etüt, Plan-Proje, Danışmanlık, Denetim Ve Benzeri Hizmetler"_s }, { u"payOran"_s, 9 },
        { u"paydaOran"_s, 10 } };
    const int etut = fnk_OrnekStokKarti(u"Etüt"_s);
    // The new lines add VAT of 200 (1000 at 20 percent) and 50 (250 at 20 percent) to the 400
    // already under 602, with the same code and the same ratio of 9 over 10.
    ASSERT_GT(fnk_OrnekKalemEkle(id, { etut, 1, 1000, 20, 0, 0, t }), 0);
    ASSERT_GT(fnk_OrnekKalemEkle(id, { etut, 1, 250, 20, 0, 0, t }), 0);
    r = topla(id);
    // The group's base becomes 400 + 200 + 50 = 650, and 90 percent of it is 585. Code 604 is
    // untouched, and the groups keep their order.
    EXPECT_EQ(vergiler(r.eftr_TevkifatListArr), (QStringList { t602 + u"650|585|602||"_s, t604 + u"100|50|604||"_s }));
    // Base and amount must fit each other within every group, as in 650 × 90 ÷ 100 = 585. A group
    // that left out one line's VAT but kept its withheld amount would fail here.
    for (const ttEFtrVergiInfo& v : r.eftr_TevkifatListArr)
        EXPECT_DOUBLE_EQ(std::round(v.ev_TaxableAmount * v.ev_Percent) / 100, v.ev_TaxAmount)
            << v.ev_TaxTypeCode.toStdString();

    // A ratio of 2 over 3 is 66 percent (the remainder dropped).
    EXPECT_EQ(fnk_OrnekKalemEkle(id,
                  { fnk_OrnekStokKarti(u"Temizlik"_s), 1, 100, 20, 0, 0,
                      { { u"kodu"_s, u"613"_s }, { u"aciklama"_s, u"Temizlik"_s }, { u"payOran"_s, 2 },
                          { u"paydaOran"_s, 3 } } })
            > 0,
        true);
    // The new code 613 forms a third group, listed after 602 and 604, so last() picks it.
    EXPECT_EQ(topla(id).eftr_TevkifatListArr.last().ev_Percent, 66);
}

TEST_F(EFaturaBilgiToplaTest, ExemptLinesFormZeroRateSubtotalsByExemptionCodeAndText)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::Istisnali);
    ASSERT_GT(id, 0);
    ttEFaturaUBLInfo r = topla(id);
    // The base is left open as %1, because the same subtotal is expected for the document and for
    // a single line.
    const QString i301 = u"TaxTotal|KDV|0|%1|0|0015|301|11/1-a Mal İhracatı"_s;
    // Both lines share code 301 and its text, so they form one subtotal of 2000, of which the
    // first line is 1250. The rate and the tax are 0, yet the base is still declared.
    EXPECT_EQ(vergiler(r.eftr_VergiListArr), QStringList { i301.arg(u"2000"_s) });
    EXPECT_EQ(vergiler(r.eftr_KalemList[0].eftr_KalemVergiArr), QStringList { i301.arg(u"1250"_s) });

    // Another exemption code and a taxed line: one subtotal each, the taxed one without exemption.
    ASSERT_GT(fnk_OrnekKalemEkle(id,
                  { fnk_OrnekStokKarti(u"Fındık"_s), 10, 30, 0, 0, 0, {},
                      { { u"kodu"_s, u"302"_s }, { u"aciklama"_s, u"11/1-b Hizmet İhracatı"_s } } }),
        0);
    // No exemption is given for this line, and its rate is 20; it must form a subtotal whose
    // exemption fields are empty.
    ASSERT_GT(fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Ambalaj"_s), 1, 100, 20 }), 0);
    r = topla(id);
    EXPECT_EQ(vergiler(r.eftr_VergiListArr),
        (QStringList { i301.arg(u"2000"_s), u"TaxTotal|KDV|0|300|0|0015|302|11/1-b Hizmet İhracatı"_s,
            u"TaxTotal|KDV|20|100|20|0015||"_s }));
}

TEST_F(EFaturaBilgiToplaTest, MergedLinesSumTheirAmountsAndAdditionalTaxesInLineOrder)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::TcknBirlesik);
    ASSERT_GT(id, 0);
    ttEFaturaUBLInfo r = topla(id);
    // The sample holds three lines, two of them "Defter A4" with 2 pieces each. Merged, they give
    // 4 pieces and 200 at the place of the first one, and "Kalem Seti" follows.
    EXPECT_EQ(kalemler(r), (QStringList { u"Defter A4|C62|4|50|200|0/0"_s, u"Kalem Seti|C62|1|30|30|0/0"_s }));
    // The merged line's taxes are those of both parts: 20 percent of 200 is 40 VAT, and 2 percent
    // of 200 is 4 accommodation tax.
    EXPECT_EQ(vergiler(r.eftr_KalemList[0].eftr_KalemVergiArr), QStringList { u"TaxTotal|KDV|20|200|40|0015||"_s });
    EXPECT_EQ(vergiler(r.eftr_KalemList[0].eftr_DigerKalemVergiArr),
        QStringList { u"TaxTotal|KONAKLAMA VERGİSİ|2|200|4|0059||"_s });
    EXPECT_TRUE(r.eftr_KalemList[1].eftr_DigerKalemVergiArr.isEmpty());
    EXPECT_EQ(toplam(r.eftr_DigerVergiListArr), 4);
    EXPECT_EQ(r.eftr_aliciInfo.ck_AdiSoyadi, u"Ali Rıza Yılmaz"_s);
    EXPECT_TRUE(r.eftr_aliciInfo.ck_Unvan.isEmpty());

    // Separate lines: in line order, each with its own tax.
    Ayarlar().cbeftr_kalemgrupla = false;
    r = topla(id);
    // With grouping off the two "Defter A4" lines come back on either side of "Kalem Seti", with 2
    // pieces and 100 each.
    EXPECT_EQ(kalemler(r),
        (QStringList {
            u"Defter A4|C62|2|50|100|0/0"_s, u"Kalem Seti|C62|1|30|30|0/0"_s, u"Defter A4|C62|2|50|100|0/0"_s }));
    EXPECT_EQ(r.eftr_KalemList[0].eftr_DigerKalemVergiArr.size(), 1);
    EXPECT_EQ(r.eftr_KalemList[2].eftr_DigerKalemVergiArr.size(), 1);
    // Grouping changes the lines but not the document: 2 percent of 100, twice, is the same 4 as
    // before.
    EXPECT_EQ(toplam(r.eftr_DigerVergiListArr), 4);
}

TEST_F(EFaturaBilgiToplaTest, ThePartiesFollowTheTaxNumberAndTheCompanysPersonName)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::EArsiv);
    ASSERT_GT(id, 0);
    // The length of the trimmed tax number decides the field: 10 digits make the name a company
    // title, 11 digits a person's name. With 9 digits or none, neither field is filled and the
    // name is left out.
    const struct {
        QString vergiNo, unvan, adSoyad;
    } durumlar[] = {
        { u" 9876543210 "_s, u"Kuzey Yapı Ltd."_s, QString() },
        { u"12345678901"_s, QString(), u"Kuzey Yapı Ltd."_s },
        { u"123456789"_s, QString(), QString() },
        { QString(), QString(), QString() },
    };
    for (const auto& d : durumlar) {
        // The name is stored with blanks around it, and the first number too, so the rows also
        // show that both are trimmed before use.
        conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET VERGINO=?, UNVAN=' Kuzey Yapı Ltd. ' WHERE FATURAID=?"_s,
            { d.vergiNo, id });
        const ttCariInfo a = topla(id).eftr_aliciInfo;
        EXPECT_EQ(a.ck_Unvan, d.unvan) << d.vergiNo.toStdString();
        EXPECT_EQ(a.ck_AdiSoyadi, d.adSoyad) << d.vergiNo.toStdString();
        EXPECT_EQ(a.ck_VergiNo, d.vergiNo.trimmed());
    }
    // A person's name of 5 characters is no name: the company's name stands for it.
    frmData().AktifSirket.close();
    // "Ali K" has 5 characters and is passed over for the company's title; "Ali Ak" below has 6
    // and is used.
    fnk_OrnekSirketKartiAc(u"Ali K"_s);
    EXPECT_EQ(topla(id).eftr_gonderenInfo.ck_AdiSoyadi, u"Örnek Gıda Sanayi Ltd. Şti."_s);
    fnk_OrnekSirketKartiAc(u"Ali Ak"_s);
    EXPECT_EQ(topla(id).eftr_gonderenInfo.ck_AdiSoyadi, u"Ali Ak"_s);
}

TEST_F(EFaturaBilgiToplaTest, TheFixedNoteShowsTheBalanceWithAndWithoutThisInvoice)
{
    // Debit is positive and credit negative; the invoice's share is positive for a sale and
    // negative for a purchase. The third figure is the balance less that share without its sign:
    // −1500 − 1000 gives 2500, and 300 + 1000 gives 1300. The word BORÇLU or ALACAKLI describes
    // the whole balance, not the figure without the invoice.
    const struct {
        const char* ad;
        double bakiye, faturaPayi;
        QString not_;
    } durumlar[] = {
        { "debit 1500 on a sale of 1000", 1500, 1000, u"BORÇLU 1500 TL 500 TL"_s },
        { "credit 1500 after a sale of 1000", -1500, 1000, u"ALACAKLI 1500 TL 2500 TL"_s },
        { "credit 1500 on a purchase of 1000", -1500, -1000, u"ALACAKLI 1500 TL 500 TL"_s },
        { "debit 300 after a purchase of 1000", 300, -1000, u"BORÇLU 300 TL 1300 TL"_s },
        { "nothing open", 0, 0, u"- 0 TL 0 TL"_s },
        { "kuruş", 10.5, 0.25, u"BORÇLU 10.5 TL 10.25 TL"_s },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_EFaturaSabitNot(u"{CARIBAKIYEDURUM} {CARIBAKIYE} {CARIBAKIYEFTRHARIC}"_s, d.bakiye, d.faturaPayi),
            d.not_)
            << d.ad;
    // The placeholders are recognised in any case of letters.
    EXPECT_EQ(fnk_EFaturaSabitNot(u"{caribakiyedurum}: {CariBakiye} / {caribakiyeftrharic}"_s, 1500, 1000),
        u"BORÇLU: 1500 TL / 500 TL"_s);

    // On the database: the invoice's posting row is what is left out, payments stay in.
    const int id = fnk_OrnekFatura(TOrnekFatura::EArsiv); // 2040 on the buyer's account
    ASSERT_GT(id, 0);
    const int cari = baslikDegeri(id, u"CARIID"_s).toInt();
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"BORC"_s, 500.0 }, { u"ISLEMKODU"_s, 0 } });
    // A deleted posting of 999 is added on purpose: the balance must stay 2040 + 500 = 2540.
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"CARIID"_s, cari }, { u"BORC"_s, 999.0 }, { u"SILINDI"_s, true } });
    Ayarlar().mmefatura_faturanotusabit = u"Cari durumunuz: {CARIBAKIYEDURUM} {CARIBAKIYE}, bu fatura hariç "
                                          "{CARIBAKIYEFTRHARIC}"_s;
    // Leaving out the invoice's 2040 gives 500, the other open posting. The fixed note is read as
    // the last of the notes.
    EXPECT_EQ(topla(id).eftr_Notlar.last(), u"Cari durumunuz: BORÇLU 2540 TL, bu fatura hariç 500 TL"_s);
    hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"CARIID"_s, cari }, { u"ALACAK"_s, 4040.0 }, { u"ISLEMKODU"_s, 1 } });
    // The payment of 4040 turns the balance to 2540 − 4040 = −1500, a credit. Without the invoice
    // it is −1500 − 2040 = −3540, shown without the sign.
    EXPECT_EQ(topla(id).eftr_Notlar.last(), u"Cari durumunuz: ALACAKLI 1500 TL, bu fatura hariç 3540 TL"_s);

    // A note of 5 characters is not added.
    Ayarlar().mmefatura_faturanotusabit = u"{CARI"_s;
    // The list is wholly empty, so the notes seen above came from the setting and not from the
    // sample invoice.
    EXPECT_TRUE(topla(id).eftr_Notlar.isEmpty());
}

TEST_F(EFaturaBilgiToplaTest, WhatCannotBeWrittenStopsTheGatheringWithTheUsersMessage)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::EArsiv);
    ASSERT_GT(id, 0);
    // The untouched sample must gather without a message first; otherwise the messages below could
    // not be put down to the change each case makes.
    EXPECT_EQ(hata(id), QString());

    // A deleted invoice (a second one: a deleted invoice is never restored), and one that is not
    // there.
    const int silinen = fnk_OrnekFatura(TOrnekFatura::EArsiv);
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET SILINDI=1 WHERE FATURAID=?"_s, { silinen });
    EXPECT_EQ(hata(silinen), u"E-Fatura için fatura bulunamadı; silinmiş olabilir."_s);
    EXPECT_EQ(hata(id + 1000), u"E-Fatura için fatura bulunamadı; silinmiş olabilir."_s);
    // An id of 0 stops with the same message as a deleted or absent invoice.
    EXPECT_EQ(hata(0), u"E-Fatura için fatura bulunamadı; silinmiş olabilir."_s);

    const auto tevkifat = [](const QString& kod, const QString& aciklama, int pay) {
        return QVariantMap { { u"kodu"_s, kod }, { u"aciklama"_s, aciklama }, { u"payOran"_s, pay },
            { u"paydaOran"_s, 10 } };
    };
    // Each row adds one line that cannot be written and gives the message expected for it. The
    // stock cards are created while the array is built, the invoice lines one at a time in the
    // loop. The code " 613" with its blank shows that codes are compared as stored, without
    // trimming.
    const struct {
        const char* ad;
        TOrnekKalem kalem;
        QString mesaj;
        bool paydaSifir = false; // the stored denominator set to 0 afterwards
    } durumlar[] = {
        { "no unit code", { fnk_OrnekStokKarti(u"Kum"_s, QString()), 1, 10 }, u"Stok Birim Kodu uygun değil"_s },
        { "quantity 0", { fnk_OrnekStokKarti(u"Çakıl"_s), 0, 10 }, u"Miktar 0 belirtilemez"_s },
        // Typed into the line's code box: GİB's list no longer holds 650.
        { "withholding code GİB's list does not hold",
            { fnk_OrnekStokKarti(u"Danışmanlık"_s), 1, 100, 20, 0, 0, tevkifat(u"650"_s, u"Diğer"_s, 5) },
            u"\"Danışmanlık\" kaleminin tevkifat kodu \"650\" GİB'in tevkifat kodları listesinde yok; GİB bu "
            "faturayı kabul etmez. Kalemin \"Tevkifat Kodu\" kutusundan listedeki bir kodu seçin."_s },
        { "withholding code with a blank",
            { fnk_OrnekStokKarti(u"Temizlik"_s), 1, 100, 20, 0, 0, tevkifat(u" 613"_s, u"Temizlik"_s, 7) },
            u"\"Temizlik\" kaleminin tevkifat kodu \" 613\" GİB'in tevkifat kodları listesinde yok; GİB bu "
            "faturayı kabul etmez. Kalemin \"Tevkifat Kodu\" kutusundan listedeki bir kodu seçin."_s },
        { "withholding over 0",
            { fnk_OrnekStokKarti(u"Nakliye"_s), 1, 10, 20, 0, 0, tevkifat(u"624"_s, u"Yük Taşımacılığı"_s, 2) },
            u"\"Nakliye\" kaleminin tevkifat oranının paydası 0 olamaz."_s, true },
    };
    for (const auto& d : durumlar) {
        const int kalem = fnk_OrnekKalemEkle(id, d.kalem);
        ASSERT_GT(kalem, 0) << d.ad;
        // The line check refuses a denominator of 0 at entry: such a row comes only from outside.
        if (d.paydaSifir)
            conn().exec(u"UPDATE "_s + tablo() + u" SET TEVKIFATPAYDAORAN=0 WHERE CARIHAREKETID=?"_s, { kalem });
        EXPECT_EQ(hata(id), d.mesaj) << d.ad;
        // The line is marked deleted before the next row, so each message has just one possible
        // cause. Since this goes straight to the table, the header's stored totals do not follow.
        conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { kalem });
    }
    // A line deleted behind the header's back leaves its stored net behind: nothing is declared
    // until the invoice's totals are stored again.
    EXPECT_EQ(hata(id),
        u"Faturanın kayıtlı net tutarı (2.051,60), kalemlerinin tutar ve vergilerinden çıkan toplamla (2.040,00) "
        "kuruşu kuruşuna tutmuyor; e-fatura oluşturulmadı. Faturayı açıp yeniden kaydedin."_s);
    // The recalculation stores the header's totals from the lines that are left, after which the
    // same invoice gathers again.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(id));
    EXPECT_EQ(hata(id), QString());
}

TEST_F(EFaturaBilgiToplaTest, TheGatheringReadsThroughTheIndexesOfTheInvoiceAndTheAccount)
{
    const int id = fnk_OrnekFatura(TOrnekFatura::TryIskontolu);
    ASSERT_GT(id, 0);
    // The note asks for the balance, so the query on the buyer's account runs as well and its plan
    // is checked with the others.
    Ayarlar().mmefatura_faturanotusabit = u"Bakiye: {CARIBAKIYE}"_s;
    QStringList secimler;
    // The hook notes the text of each SELECT just before it runs, so the plans examined are those
    // of the statements the gathering really used.
    conn().setExecuteHook([&secimler](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.trimmed().startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            secimler << sql;
    });
    topla(id);
    // The hook holds a reference to the local list, so it is removed before the list is walked and
    // before it goes out of scope.
    conn().setExecuteHook({});
    // With no statements captured the loop below would pass without checking anything; this lower
    // limit prevents that.
    ASSERT_GE(secimler.size(), 5);
    for (const QString& sql : secimler) {
        QVariantList params;
        // One value is bound for each question mark. EXPLAIN QUERY PLAN describes the statement
        // without running it, so the invoice id can stand in for every parameter.
        for (qsizetype i = 0; i < sql.count(u'?'); ++i)
            params << id;
        const QString plan = queryRows(conn(), u"EXPLAIN QUERY PLAN "_s + sql, params).join(u'\n');
        // SQLite writes SCAN for a step that walks a whole table or index and SEARCH for one that
        // goes straight to the matching rows. A query that loses its index shows up here with its
        // text and plan.
        EXPECT_FALSE(plan.contains(u"SCAN"_s)) << sql.toStdString() << "\n" << plan.toStdString();
    }
}

} // namespace
