/*
 * Pins down the helpers the UBL documents are built with: how a number becomes text, which
 * identification, name and ETTN texts are accepted, and how a party is written into a document and
 * saved. Bad identification numbers, names and save paths come back as TUblHatasi, while a bad
 * ETTN just gives false. The party test runs the writer in its required order: open the root,
 * write the party, close the root, take the bytes. The tests share no state.
 */
#include "edonusum/ubl/UblOrtak.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(UblOrtakTest, NumbersAreWrittenShortWithAPointAndRoundedHalfAwayFromZero)
{
    const struct {
        int ondalik;
        double deger;
        QString beklenen;
    } durumlar[] = {
        { 2, 3.0, u"3"_s },
        { 2, 2.5, u"2.5"_s },
        { 6, 1.0 / 3.0, u"0.333333"_s },
        { 4, 32.45, u"32.45"_s },
        { 2, 1234567.891, u"1234567.89"_s }, // no thousands separator
        { 2, 2.675, u"2.68"_s }, // stored as 2.67499..., rounded as typed
        { 2, 1.005, u"1.01"_s },
        { 2, -1.005, u"-1.01"_s }, // away from zero
        { 2, -0.001, u"0"_s }, // never "-0"
        { 2, 0.0, u"0"_s },
        { 0, 9.5, u"10"_s },
        { 2, 99.995, u"100"_s }, // the carry reaches a new digit
        { 4, 0.00005, u"0.0001"_s },
        { 2, 1e-9, u"0"_s },
        { 2, 123456789012.34, u"123456789012.34"_s },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(fnk_UBLSayi(d.ondalik, d.deger), d.beklenen) << d.deger;
}

TEST(UblOrtakTest, IdentificationAndNameChecksGiveTheUsersMessages)
{
    // Ten digits make a VKN and eleven a TCKN; nine digits fit neither and throw.
    EXPECT_EQ(fnk_UblKimlikSemasi(u"1234567890"_s), u"VKN"_s);
    EXPECT_EQ(fnk_UblKimlikSemasi(u"12345678901"_s), u"TCKN"_s);
    try {
        fnk_UblKimlikSemasi(u"123456789"_s);
        FAIL();
    } catch (const TUblHatasi& e) {
        EXPECT_EQ(e.mesaj(), u"123456789 -VKNTCKN formatı uygun değil!"_s);
    }
    // The last word becomes the surname and the words before it the first name.
    const auto [ad, soyad] = fnk_UblAdSoyadAyir(u"Ali Veli Yılmaz"_s);
    EXPECT_EQ(ad, u"Ali Veli"_s);
    EXPECT_EQ(soyad, u"Yılmaz"_s);
    // Each of these lacks a word on one side of the split. The message quotes the input untouched,
    // so " Ahmet" keeps its leading space.
    for (const QString& hatali : { u"Ahmet"_s, u" Ahmet"_s, QString() }) {
        try {
            fnk_UblAdSoyadAyir(hatali);
            FAIL() << hatali.toStdString();
        } catch (const TUblHatasi& e) {
            EXPECT_EQ(e.mesaj(), hatali + u" -UNVAN formatı uygun değil!"_s);
        }
    }
    EXPECT_TRUE(fnk_UblEttnGecerli(u"3f2504e0-4f89-11d3-9a0c-0305e82c3301"_s));
    // Empty, one digit short, in braces, and with a slash where a hyphen belongs.
    for (const QString& hatali : { QString(), u"3f2504e0-4f89-11d3-9a0c-0305e82c330"_s,
             u"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"_s, u"3f2504e0/4f89-11d3-9a0c-0305e82c3301"_s })
        EXPECT_FALSE(fnk_UblEttnGecerli(hatali)) << hatali.toStdString();
}

TEST(UblOrtakTest, APartyWithANationalIdCarriesItsPersonAndTheDocumentIsWrittenAtOnce)
{
    TUblYazici w;
    w.kokAc(u"Kok"_s, { { u"xmlns:cac"_s, u"urn:a"_s }, { u"xmlns:cbc"_s, u"urn:b"_s } });
    TUblTaraf t;
    t.vergiNo = u"12345678901"_s;
    t.unvan = u"Ali"_s; // 3 characters: no party name
    t.adSoyad = u"Ali Veli Yılmaz"_s;
    t.adres = u"Atatürk Cad. 5 & 7"_s;
    fnk_UblTarafYaz(w, u"cac:AccountingCustomerParty"_s, t);
    w.kapat();
    const QString xml = QString::fromUtf8(w.bitir());
    EXPECT_TRUE(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<cbc:ID schemeID=\"TCKN\">12345678901</cbc:ID>"_s)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"cac:PartyName"_s));
    EXPECT_TRUE(xml.contains(u"<cbc:FirstName>Ali Veli</cbc:FirstName>"_s));
    EXPECT_TRUE(xml.contains(u"Atatürk Cad. 5 &amp; 7"_s));
    EXPECT_TRUE(xml.contains(u"<cbc:Telephone/>"_s)); // an empty text gives an empty element
    // No e-mail was set either, but unlike the telephone its element is left out altogether.
    EXPECT_FALSE(xml.contains(u"ElectronicMail"_s));

    QTemporaryDir dir;
    const QString yol = dir.filePath(u"a.xml"_s);
    fnk_UblDosyaKaydet(yol, "<a/>");
    // The folder "yok" does not exist, so the save has to fail aloud instead of losing the
    // document.
    EXPECT_THROW(fnk_UblDosyaKaydet(dir.filePath(u"yok/a.xml"_s), "<a/>"), TUblHatasi);
}
