// Weighing-scale labels: where the digits start, when the check digit goes, what is no quantity.
#include "core/posting/TeraziBarkod.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct EtiketCase {
    const char* ad;
    QString etiket;
    int barkodUzunluk;
    double bolen;
    std::optional<double> miktar;
};

void PrintTo(const EtiketCase& c, std::ostream* os)
{
    *os << c.ad;
}

class TeraziMiktarTest : public ::testing::TestWithParam<EtiketCase> { };

TEST_P(TeraziMiktarTest, ReadsTheDigitsAfterTheItemPrefix)
{
    const EtiketCase& c = GetParam();
    EXPECT_EQ(fnk_TeraziMiktar(c.etiket, c.barkodUzunluk, c.bolen), c.miktar);
}

INSTANTIATE_TEST_SUITE_P(Etiketler, TeraziMiktarTest,
    ::testing::Values(
        // A valid EAN-13 loses its check digit: 01234 / 1000.
        EtiketCase { "ValidEan13", u"2712345012348"_s, 7, 1000, 1.234 },
        // A wrong check digit is no check digit: every digit counts.
        EtiketCase { "WrongCheckDigitKept", u"2712345012349"_s, 7, 1000, 12.349 },
        // Not 13 characters: every digit after the prefix counts.
        EtiketCase { "ShortLabelAllDigits", u"2712301234"_s, 5, 1000, 1.234 },
        EtiketCase { "NoDivisor", u"27123005"_s, 5, 0, 5.0 },
        EtiketCase { "NegativeDivisorIsNone", u"27123005"_s, 5, -1, 5.0 },
        EtiketCase { "PrefixOnly", u"2712345"_s, 7, 1000, std::nullopt },
        // The check digit alone after the prefix leaves no digits.
        EtiketCase { "OnlyCheckDigitLeft", u"2712345012348"_s, 12, 1000, std::nullopt },
        EtiketCase { "NotDigits", u"27123AB"_s, 5, 0, std::nullopt },
        EtiketCase { "SignIsNoDigit", u"27123-5"_s, 5, 0, std::nullopt },
        EtiketCase { "ZeroWeight", u"2712300000"_s, 5, 1000, std::nullopt },
        EtiketCase { "NoPrefixLength", u"2712301234"_s, 0, 1000, std::nullopt },
        EtiketCase { "Empty", QString(), 5, 1000, std::nullopt }),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(Ean13Test, AcceptsOnlyThirteenDigitsWithTheirCheckDigit)
{
    EXPECT_TRUE(fnk_Ean13Gecerli(u"4006381333931"));
    EXPECT_TRUE(fnk_Ean13Gecerli(u"2712345012348"));
    EXPECT_FALSE(fnk_Ean13Gecerli(u"4006381333932"));
    EXPECT_FALSE(fnk_Ean13Gecerli(u"400638133393"));
    EXPECT_FALSE(fnk_Ean13Gecerli(u"40063813339310"));
    EXPECT_FALSE(fnk_Ean13Gecerli(u"40063813339a1"));
}

} // namespace
