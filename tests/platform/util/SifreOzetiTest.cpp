// Password hashes: salted Argon2id strings that verify the password they were made of and no
// other, whatever limits made them; a text that is no hash never verifies.
#include "platform/util/SifreOzeti.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(SifreOzeti, TheProgramsLimitsMakeAnArgon2idHashThatVerifiesOnlyItsPassword)
{
    // The program's limits (the tests run with lower ones).
    const sifre::Sinirlar testSinirlari = sifre::ozetSinirlari();
    sifre::ozetSinirlari() = sifre::etkilesimliSinirlar();
    const QString ozet = sifre::ozetle(u"şifre'*SELECT"_s);
    sifre::ozetSinirlari() = testSinirlari;

    EXPECT_TRUE(ozet.startsWith(u"$argon2id$v=19$m=65536,t=2,p=1$"_s)) << ozet.toStdString();
    EXPECT_TRUE(sifre::ozetMi(ozet));
    EXPECT_TRUE(sifre::dogrula(ozet, u"şifre'*SELECT"_s));
    EXPECT_FALSE(sifre::dogrula(ozet, u"ŞİFRE'*SELECT"_s));
    EXPECT_FALSE(sifre::dogrula(ozet, u"sifre'*SELECT"_s));
    EXPECT_FALSE(sifre::dogrula(ozet, ozet));
}

TEST(SifreOzeti, HashesAreSaltedAndPlainTextsNeverVerify)
{
    const QString a = sifre::ozetle(u"ay1234"_s);
    const QString b = sifre::ozetle(u"ay1234"_s);
    EXPECT_NE(a, b);
    EXPECT_TRUE(sifre::dogrula(a, u"ay1234"_s));
    EXPECT_TRUE(sifre::dogrula(b, u"ay1234"_s));
    EXPECT_FALSE(sifre::dogrula(a, QString()));

    for (const QString& duz : { u"ay1234"_s, u""_s, u"$argon2id$"_s, u"$argon2id$v=19$bozuk"_s }) {
        SCOPED_TRACE(duz.toStdString());
        EXPECT_FALSE(sifre::dogrula(duz, duz));
    }
    EXPECT_FALSE(sifre::ozetMi(u"ay1234"_s));
    EXPECT_FALSE(sifre::ozetMi(QString()));
}
