// The UBL-TR check kit bites: GİB's and OASIS's schemas, GİB's schematron with the type the
// profile calls for, and our own sums, each on a document broken in exactly one way.
#include "support/UblDogrulama.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kVeri = QStringLiteral(ZELVO_BINARY_DIR "/ubltr-veri/");

bool biriIcerir(const QStringList& liste, const QString& parca)
{
    return std::any_of(liste.begin(), liste.end(), [&](const QString& s) { return s.contains(parca); });
}

// A copy of a sample with one text replaced (which must be there).
QString degismisKopya(const QTemporaryDir& klasor, const QString& kaynak, const QString& eski, const QString& yeni)
{
    QFile f(kVeri + kaynak);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString metin = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(metin.contains(eski)) << eski.toStdString();
    metin.replace(eski, yeni);
    const QString hedef = klasor.filePath(u"kopya.xml"_s);
    QFile h(hedef);
    EXPECT_TRUE(h.open(QIODevice::WriteOnly | QIODevice::Truncate));
    h.write(metin.toUtf8());
    return hedef;
}

} // namespace

TEST(UblDogrulamaTest, TheUnbrokenDocumentsPassEveryCheck)
{
    const TUblDogrulamaSonucu fatura = fnk_UblDogrula(kVeri + u"broken/base-ok.xml"_s, TUblBelgeTuru::Fatura);
    EXPECT_TRUE(fatura.gecerli()) << fnk_UblDogrulamaMetni(fatura).toStdString();
    const TUblDogrulamaSonucu irsaliye
        = fnk_UblDogrula(kVeri + u"ornek/irsaliye-tutarli.xml"_s, TUblBelgeTuru::Irsaliye);
    EXPECT_TRUE(irsaliye.gecerli()) << fnk_UblDogrulamaMetni(irsaliye).toStdString();
}

// Each broken copy fails in the checks that see its fault, and only there.
TEST(UblDogrulamaTest, EachBrokenInvoiceFailsWhereItsFaultIsSeen)
{
    const struct {
        QString dosya;
        QString xsdGib, schematron, ekKurallar; // a part of the expected message; empty: no message
    } durumlar[] = {
        // OASIS leaves ProfileID optional; GİB's schema and schematron require it.
        { u"1-missing-ProfileID.xml"_s, u"ProfileID"_s, u"ProfileIDCheck: "_s, {} },
        { u"2a-wrong-exemption-code.xml"_s, {}, u"TaxExemptionReasonCodeCheck: Uyumsuz fatura tipi: 'SATIS'"_s,
            u"EkSatirIstisnaKodu: Satır 2:"_s },
        // GİB checks exemption codes of document-level subtotals only.
        { u"2b-wrong-exemption-code-line-only.xml"_s, {}, {}, u"EkSatirIstisnaKodu: Satır 2:"_s },
        { u"3-total-mismatch.xml"_s, {}, {}, u"EkSatirToplami: cbc:LineExtensionAmount (160)"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.dosya.toStdString());
        const TUblDogrulamaSonucu s = fnk_UblDogrula(kVeri + u"broken/"_s + d.dosya, TUblBelgeTuru::Fatura);
        const QString metin = fnk_UblDogrulamaMetni(s);
        EXPECT_FALSE(s.gecerli());
        EXPECT_TRUE(s.xsdOasis.isEmpty()) << metin.toStdString();
        const std::pair<const QStringList*, QString> beklenen[]
            = { { &s.xsdGib, d.xsdGib }, { &s.schematron, d.schematron }, { &s.ekKurallar, d.ekKurallar } };
        for (const auto& [liste, parca] : beklenen) {
            if (parca.isEmpty())
                EXPECT_TRUE(liste->isEmpty()) << metin.toStdString();
            else
                EXPECT_TRUE(biriIcerir(*liste, parca)) << parca.toStdString() << "\n" << metin.toStdString();
        }
    }
}

// A line's amount is quantity × price less its allowances within half a kuruş, and the totals
// after the document's amount follow from it and from the tax totals; only our rules see either.
TEST(UblDogrulamaTest, OurRulesCheckEachLinesAmountAndTheTotalsThatFollowFromTheAmount)
{
    const QString miktar = u"<cbc:InvoicedQuantity unitCode=\"C62\">2</cbc:InvoicedQuantity>"_s;
    const struct {
        QString eski, yeni, ekKural; // ekKural: a part of the expected message; empty: valid
    } durumlar[] = {
        { miktar, u"<cbc:InvoicedQuantity unitCode=\"C62\">2.0001</cbc:InvoicedQuantity>"_s, {} }, // 100.005
        { miktar, u"<cbc:InvoicedQuantity unitCode=\"C62\">2.0002</cbc:InvoicedQuantity>"_s,
            u"EkSatirTutari: Satır 1: miktar (2.0002) × birim fiyat (50)"_s },
        { u"<cbc:TaxInclusiveAmount currencyID=\"TRY\">170</cbc:TaxInclusiveAmount>"_s,
            u"<cbc:TaxInclusiveAmount currencyID=\"TRY\">169.99</cbc:TaxInclusiveAmount>"_s,
            u"EkBelgeToplami: cbc:TaxInclusiveAmount (169.99)"_s },
        { u"<cbc:TaxExclusiveAmount currencyID=\"TRY\">150</cbc:TaxExclusiveAmount>"_s,
            u"<cbc:TaxExclusiveAmount currencyID=\"TRY\">150.01</cbc:TaxExclusiveAmount>"_s,
            u"EkBelgeToplami: cbc:TaxExclusiveAmount (150.01)"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yeni.toStdString());
        QTemporaryDir klasor;
        const TUblDogrulamaSonucu s
            = fnk_UblDogrula(degismisKopya(klasor, u"broken/base-ok.xml"_s, d.eski, d.yeni), TUblBelgeTuru::Fatura);
        const std::string metin = fnk_UblDogrulamaMetni(s).toStdString();
        EXPECT_TRUE(s.xsdGib.isEmpty() && s.xsdOasis.isEmpty() && s.schematron.isEmpty()) << metin;
        if (d.ekKural.isEmpty())
            EXPECT_TRUE(s.ekKurallar.isEmpty()) << metin;
        else
            EXPECT_TRUE(biriIcerir(s.ekKurallar, d.ekKural)) << metin;
    }
}

// Without the signer block in place, libxml2 would stop at the missing cac:Signature and never
// look at the lines.
TEST(UblDogrulamaTest, GibSchemaChecksTheLinesOfAnUnsignedInvoice)
{
    QTemporaryDir klasor;
    const QString dosya = degismisKopya(klasor, u"broken/base-ok.xml"_s,
        u"<cbc:InvoicedQuantity unitCode=\"C62\">2</cbc:InvoicedQuantity>"_s,
        u"<cbc:InvoicedQuantity unitCode=\"C62\">iki</cbc:InvoicedQuantity>"_s);
    const TUblDogrulamaSonucu s = fnk_UblDogrula(dosya, TUblBelgeTuru::Fatura);
    ASSERT_EQ(s.xsdGib.size(), 1) << fnk_UblDogrulamaMetni(s).toStdString();
    EXPECT_TRUE(s.xsdGib.first().contains(u"InvoicedQuantity"_s)) << s.xsdGib.first().toStdString();
    // The file's own name and line, not the signed copy's.
    EXPECT_TRUE(s.xsdGib.first().startsWith(dosya + u":118:"_s)) << s.xsdGib.first().toStdString();
    EXPECT_FALSE(s.xsdGib.first().contains(u"Signature"_s)) << s.xsdGib.first().toStdString();
    EXPECT_TRUE(biriIcerir(s.xsdOasis, u"InvoicedQuantity"_s));
}

TEST(UblDogrulamaTest, TheArchiveProfileIsCheckedWithTheArchiveRules)
{
    QTemporaryDir klasor;
    const QString earsiv = degismisKopya(klasor, u"broken/base-ok.xml"_s,
        u"<cbc:ProfileID>TEMELFATURA</cbc:ProfileID>"_s, u"<cbc:ProfileID>EARSIVFATURA</cbc:ProfileID>"_s);
    const TUblDogrulamaSonucu s = fnk_UblDogrula(earsiv, TUblBelgeTuru::Fatura);
    EXPECT_TRUE(s.gecerli()) << fnk_UblDogrulamaMetni(s).toStdString();

    // A despatch advice keeps the e-invoice rules, where an archive profile is no profile.
    const QString irsaliye = degismisKopya(klasor, u"ornek/Irsaliye-Ornek2.xml"_s,
        u"<cbc:ProfileID>TEMELIRSALIYE</cbc:ProfileID>"_s, u"<cbc:ProfileID>EARSIVFATURA</cbc:ProfileID>"_s);
    EXPECT_TRUE(biriIcerir(fnk_UblDogrula(irsaliye, TUblBelgeTuru::Irsaliye).schematron,
        u"Geçersiz cbc:ProfileID elemanı değeri : 'EARSIVFATURA'"_s));
}

TEST(UblDogrulamaTest, OnlyThePlaceholderNumberRuleIsLeftOut)
{
    QTemporaryDir klasor;
    const QString dosya = degismisKopya(klasor, u"broken/2a-wrong-exemption-code.xml"_s,
        u"<cbc:ID>ABC2025000000001</cbc:ID>"_s, u"<cbc:ID>DEA8541702320203</cbc:ID>"_s);
    const TUblDogrulamaSonucu s = fnk_UblDogrula(dosya, TUblBelgeTuru::Fatura);
    EXPECT_TRUE(biriIcerir(s.schematron, u"InvoiceIDCheck: Geçersiz cbc:ID elemanı değeri."_s))
        << fnk_UblDogrulamaMetni(s).toStdString();
    const QStringList kalan = fnk_NumaraKuraliHaric(s.schematron);
    EXPECT_EQ(kalan.size(), s.schematron.size() - 1);
    EXPECT_FALSE(biriIcerir(kalan, u"InvoiceIDCheck"_s));
    EXPECT_TRUE(biriIcerir(kalan, u"TaxExemptionReasonCodeCheck: "_s));
}

// The sample predates GİB's rule that a delivery address is complete: its schemas pass, and the
// despatch rules of GİB's schematron run on it.
TEST(UblDogrulamaTest, GibsDespatchSamplePassesTheSchemasAndMeetsTheDespatchRules)
{
    const TUblDogrulamaSonucu s = fnk_UblDogrula(kVeri + u"ornek/Irsaliye-Ornek2.xml"_s, TUblBelgeTuru::Irsaliye);
    const std::string metin = fnk_UblDogrulamaMetni(s).toStdString();
    EXPECT_TRUE(s.xsdGib.isEmpty()) << metin;
    EXPECT_TRUE(s.xsdOasis.isEmpty()) << metin;
    EXPECT_TRUE(s.ekKurallar.isEmpty()) << metin;
    EXPECT_EQ(s.schematron.size(), 4) << metin;
    for (const QString& h : s.schematron)
        EXPECT_TRUE(h.startsWith(u"DespatchAddressCheck: "_s)) << metin;
}
