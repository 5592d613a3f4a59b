// The serial lookups the service screens recognise a device by: the stock and the buyer of a sold
// serial, the autocomplete and the direct-entry duplicate finder.
#include "servis/ServisDbTest.h"

#include "core/ProgramState.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

class SeriNoAramaTest : public ServisDbTest { };

TEST_F(SeriNoAramaTest, ASoldSerialGivesItsStockAndTheBuyerOfItsDocumentLine)
{
    // A sale row without a stock of its own takes its line's; a typed quote pattern is data.
    seriNoRow(u"SN-500"_s, { { u"STOKID"_s, 0 }, { u"CARIHAREKETID"_s, faturaKalem } });
    const QString tirnak = u"A'or'1\"True"_s;
    seriNoSatisi(tirnak, faturaKalem);
    struct Durum {
        QString seriNo;
        int stokId, cariId;
    };
    const QList<Durum> durumlar {
        { u"SN-100"_s, yazici, alfa }, // sold on the invoice
        { u"SN-200"_s, yazici, 0 }, // a direct entry with an account: the stock only
        { u"SN-300"_s, 0, 0 }, // bought only
        { u"SN-400"_s, 0, 0 }, // its sale deleted
        { u"SN-500"_s, yazici, alfa },
        { tirnak, yazici, alfa },
        { u"SN-10"_s, 0, 0 }, // equality, not containment
        { QString(), 0, 0 },
    };
    for (const Durum& d : durumlar) {
        const TSeriNoBilgisi b = fnk_SeriNoBilgisi(d.seriNo);
        EXPECT_EQ(b.stokVar, d.stokId != 0) << d.seriNo.toStdString();
        EXPECT_EQ(b.stokId, d.stokId) << d.seriNo.toStdString();
        EXPECT_EQ(b.cariVar, d.cariId != 0) << d.seriNo.toStdString();
        EXPECT_EQ(b.cariId, d.cariId) << d.seriNo.toStdString();
    }
    const TSeriNoBilgisi b = fnk_SeriNoBilgisi(u"SN-100"_s);
    EXPECT_EQ(b.stokAdi, u"LAZER YAZICI"_s);
    EXPECT_EQ(b.stokKodu, u"YZC-01"_s);
    EXPECT_EQ(QStringList({ b.unvan, b.adres1, b.sehir1, b.ilce1, b.tel1, b.tel2, b.vergiNo, b.vergiDairesi }),
        QStringList({ u"ALFA TİCARET 12"_s, u"Atatürk Cad. 5"_s, u"İzmir"_s, u"Konak"_s, u"0232 111 22 33"_s,
            u"0532 111 22 33"_s, u"1234567890"_s, u"Konak"_s }));

    // Resold to BETA later: the latest sale's buyer counts.
    const int betaKalem = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
        { u"CARIID"_s, beta }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
    seriNoRow(u"SN-100"_s, { { u"CARIHAREKETID"_s, betaKalem } });
    EXPECT_EQ(fnk_SeriNoBilgisi(u"SN-100"_s).cariId, beta);

    db::Dataset stok, cari;
    ASSERT_TRUE(fnk_SeriNoStokBul(u"SN-300"_s, stok));
    ASSERT_TRUE(fnk_SeriNoCariBul(u"SN-300"_s, cari));
    EXPECT_TRUE(stok.isEmpty());
    EXPECT_TRUE(cari.isEmpty());
}

TEST_F(SeriNoAramaTest, TheAutocompleteOffersAtMostFifteenLiveSoldSerialsNewestFirst)
{
    for (int i = 0; i < 20; ++i)
        seriNoRow(u"OTO-%1"_s.arg(i, 2, 10, QChar(u'0')));
    seriNoRow(QString());
    const QStringList bos = fnk_SeriNoListesi(QString());
    ASSERT_EQ(bos.size(), 15);
    EXPECT_EQ(bos.first(), u"OTO-19"_s);
    EXPECT_FALSE(bos.contains(QString()));

    // Purchases, deleted sales and other texts stay out; % and _ typed match themselves.
    seriNoRow(u"AB_1"_s);
    seriNoRow(u"ABX1"_s);
    seriNoRow(u"AB%2"_s);
    EXPECT_EQ(fnk_SeriNoListesi(u"B_"_s), QStringList { u"AB_1"_s });
    EXPECT_EQ(fnk_SeriNoListesi(u"B%"_s), QStringList { u"AB%2"_s });
    EXPECT_EQ(fnk_SeriNoListesi(u"SN-"_s), (QStringList { u"SN-200"_s, u"SN-101"_s, u"SN-100"_s }));
    EXPECT_TRUE(fnk_SeriNoListesi(u"A'or'1"_s).isEmpty());
}

TEST_F(SeriNoAramaTest, TheDuplicateFinderSeesLiveDirectEntriesOfTheKind)
{
    struct Durum {
        QString seriNo;
        int tur, beklenen;
    };
    const QList<Durum> durumlar {
        { u"SN-200"_s, -1, direktSatis },
        { u"SN-200"_s, 0, direktSatis },
        { u"SN-200"_s, 1, 0 },
        { u"SN-201"_s, -1, direktAlis },
        { u"SN-201"_s, 0, 0 },
        { u"SN-201"_s, 1, direktAlis },
        { u"SN-100"_s, -1, 0 }, // from a document
        { u"SN-20"_s, -1, 0 },
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(fnk_SeriNoBul(d.seriNo, d.tur), d.beklenen) << d.seriNo.toStdString() << " " << d.tur;

    conn().exec(u"DROP TABLE "_s + AktifTabloOnEki + u"SERINOHAREKET"_s);
    try {
        fnk_SeriNoBul(u"SN-200"_s, 0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(u"\r - Error Message"_s)) << e.what();
    }
}

} // namespace
