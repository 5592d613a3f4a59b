// What every document form refuses alike: a typed line whose price, discount or withholding makes
// it negative, and any write to a document deleted while its tab was open (a new line or the header).
#include "stok/StokDbTest.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/perakende/PerkHareketKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "tests/support/KilitSupport.h"

#include <QDate>

#include <functional>
#include <string>

namespace {

// One document kind as its form drives it: the stored header, its tab's header and line
// datasets, a new typed line and the two saves.
struct BelgeTuru {
    const char* ad;
    const char16_t* tablo;
    const char16_t* anahtar;
    int baslikTuru;
    std::function<void(db::Dataset& kalem, int id, const db::Dataset& baslik)> yeniKalem;
    std::function<bool(db::Dataset& kalem)> kalemKaydet;
    std::function<bool(db::Dataset& baslik)> baslikKaydet;
};

void PrintTo(const BelgeTuru& t, std::ostream* os)
{
    *os << t.ad;
}

const BelgeTuru kTurler[] = {
    { "Invoice", u"FaturaBASLIK", u"FATURAID", 2,
        [](db::Dataset& k, int id, const db::Dataset& b) {
            fnk_FaturaKalemleriAc(k, id);
            k.append();
            fnk_FaturaKalemVarsayilanlari(k, b);
        },
        [](db::Dataset& k) { return fnk_FaturaKalemKaydet(k, {}); },
        [](db::Dataset& b) { return fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ DEPO"_s); } },
    { "Order", u"SIPARISBASLIK", u"SIPARISID", 200,
        [](db::Dataset& k, int id, const db::Dataset& b) {
            fnk_SiparisKalemleriAc(k, id);
            k.append();
            fnk_SiparisKalemVarsayilanlari(k, b);
        },
        [](db::Dataset& k) { return fnk_SiparisKalemKaydet(k); },
        [](db::Dataset& b) { return fnk_SiparisBaslikKaydet(b, 1, u"MERKEZ DEPO"_s); } },
    { "Despatch", u"IRSALIYEBASLIK", u"IRSALIYEID", 300,
        [](db::Dataset& k, int id, const db::Dataset& b) {
            fnk_IrsaliyeKalemleriAc(k, id);
            k.append();
            fnk_IrsaliyeKalemVarsayilanlari(k, b);
        },
        [](db::Dataset& k) { return fnk_IrsaliyeKalemKaydet(k); },
        [](db::Dataset& b) { return fnk_IrsaliyeBaslikKaydet(b, 1, u"MERKEZ DEPO"_s); } },
    { "Retail", u"FaturaBASLIK", u"FATURAID", 6,
        [](db::Dataset& k, int id, const db::Dataset&) {
            db::Dataset satis;
            ASSERT_TRUE(fnk_PerkHareketBaslikAc(satis, id));
            ASSERT_TRUE(fnk_PerkHareketAc(k, 0));
            fnk_PerkHareketYeni(k, satis);
        },
        [](db::Dataset& k) { return fnk_PerkHareketKaydet(k) > 0; },
        [](db::Dataset& b) { return fnk_PerkBaslikKaydet(b); } },
};

class BelgeKalemDenetimTest : public StokDbTest, public ::testing::WithParamInterface<BelgeTuru> {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        const BelgeTuru& t = GetParam();
        const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
        m_stok = kart(u"ÇAY"_s, { { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } });
        m_id = satirEkle(baslikTablosu(),
            { { u"REF_NO"_s, u"REF-1"_s }, { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Ege Gıda"_s },
                { u"HAREKETTURKODU"_s, t.baslikTuru }, { u"ISLEMKODU"_s, 1 }, { u"EVRAKNO"_s, u"B-0001"_s },
                { u"TARIH"_s, QDate(2026, 3, 20) }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"DEPOID"_s, 1 },
                { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"SILINDI"_s, false } });
        m_baslik.setConnection(&conn());
        m_baslik.setSql(u"SELECT * FROM "_s + baslikTablosu() + u" WHERE "_s + anahtar() + u"=?"_s);
        m_baslik.setParams({ m_id });
        m_baslik.open();
    }
    void TearDown() override
    {
        m_kalem.close();
        m_baslik.close();
        StokDbTest::TearDown();
    }

    QString baslikTablosu() const { return AktifTabloOnEki + QString::fromUtf16(GetParam().tablo); }
    QString anahtar() const { return QString::fromUtf16(GetParam().anahtar); }

    // A line of the item typed into the tab's grid (bought, so no stock is needed).
    void kalemYaz(const std::vector<std::pair<QString, QVariant>>& degerler)
    {
        GetParam().yeniKalem(m_kalem, m_id, m_baslik);
        const std::pair<QString, QVariant> temel[] = { { u"STOKID"_s, m_stok }, { u"STOKADI"_s, u"ÇAY"_s },
            { u"ISLEMKODU"_s, 1 }, { u"MIKTAR"_s, 2.0 }, { u"MIKTAR2"_s, 2.0 }, { u"BFIYAT"_s, 50.0 },
            { u"BFIYAT2"_s, 50.0 } };
        for (const auto& [ad, deger] : temel)
            m_kalem.fieldByName(ad)->setValue(deger);
        for (const auto& [ad, deger] : degerler)
            m_kalem.fieldByName(ad)->setValue(deger);
    }

    QStringList kalemler()
    {
        return queryRows(conn(), u"SELECT * FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s);
    }
    int kalemSayisi()
    {
        return queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE STOKID=? AND SILINDI=0"_s, { m_stok })
            .value(0)
            .toInt();
    }
    QStringList baslikSatiri()
    {
        return queryRows(conn(), u"SELECT * FROM "_s + baslikTablosu() + u" WHERE "_s + anahtar() + u"=?"_s, { m_id });
    }

    int m_id = 0, m_stok = 0;
    db::Dataset m_baslik, m_kalem;
};

} // namespace

TEST_P(BelgeKalemDenetimTest, ALineWhosePriceOrRatesWouldMakeItNegativeIsRefused)
{
    const QString tevkifat = u"Tevkifat oranı geçersiz: pay 0 ile payda arasında olmalıdır (tevkifat KDV'yi aşamaz)."_s;
    const struct {
        const char* ad;
        std::vector<std::pair<QString, QVariant>> degerler;
        QString mesaj; // empty: stored
    } vakalar[] = {
        // Returns go through return documents, never through a price below 0.
        { "NegativePrice", { { u"BFIYAT"_s, -5.0 }, { u"BFIYAT2"_s, -5.0 } }, TfonkKontrol::kEksiFiyat },
        { "NegativePriceOfTheSecondUnit", { { u"BFIYAT2"_s, -0.01 } }, TfonkKontrol::kEksiFiyat },
        { "FreeLine", { { u"BFIYAT"_s, 0.0 }, { u"BFIYAT2"_s, 0.0 } }, {} },
        { "Discount150", { { u"ISKORAN1"_s, 150.0 } }, u"HATA: İskonto 1 oranı 0 ile 100 arasında olmalıdır."_s },
        { "NegativeDiscount", { { u"ISKORAN2"_s, -5.0 } }, u"HATA: İskonto 2 oranı 0 ile 100 arasında olmalıdır."_s },
        { "WithholdingAboveTheVat",
            { { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 10.0 }, { u"TEVKIFATPAYDAORAN"_s, 7.0 } },
            tevkifat },
        { "SoundLine",
            { { u"ISKORAN1"_s, 10.0 }, { u"TEVKIFATKULLAN"_s, true }, { u"TEVKIFATPAYORAN"_s, 7.0 },
                { u"TEVKIFATPAYDAORAN"_s, 10.0 } },
            {} },
    };
    int saklanan = 0;
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.ad);
        const QStringList once = kalemler();
        kalemYaz(v.degerler);
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_EQ(GetParam().kalemKaydet(m_kalem), v.mesaj.isEmpty());
        if (v.mesaj.isEmpty()) {
            EXPECT_EQ(kalemSayisi(), ++saklanan);
        } else {
            EXPECT_TRUE(cevap.texts().contains(v.mesaj)) << cevap.texts().join(u'\n').toStdString();
            EXPECT_EQ(kalemler(), once);
        }
        m_kalem.close();
    }
}

// The refusal is all that is said, and it shows once the save's transaction is rolled back: no
// other window or workstation waits on the file while the box is open.
TEST_P(BelgeKalemDenetimTest, ADocumentDeletedWhileItsTabIsOpenTakesNoLineAndNoHeaderSave)
{
    // A stored line, then another one being typed when the document is deleted from its list.
    kalemYaz({});
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes, Dialogs::mrYes };
        ASSERT_TRUE(GetParam().kalemKaydet(m_kalem));
    }
    kalemYaz({});
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET SILINDI=1 WHERE "_s + anahtar() + u"=?"_s, { m_id });
    const QStringList satirlar = kalemler();
    const QStringList baslik = baslikSatiri();
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_FALSE(GetParam().kalemKaydet(m_kalem));
        // The retail editor asks "İşlemi Kaydetmek İstiyor musunuz?" first.
        EXPECT_EQ(cevap.texts().back(), TfonkKontrol::kSilinmisBelge) << cevap.texts().join(u'\n').toStdString();
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty()) << gozcu.kilitAltinda().join(u'\n').toStdString();
    }
    EXPECT_EQ(kalemler(), satirlar);
    // Nothing typed can be stored on it any more: the grid (and its footer) shows what is stored.
    // The retail line is typed in an editor of its own, which the user closes.
    if (GetParam().baslikTuru != 6) {
        EXPECT_EQ(m_kalem.state(), db::RowSet::State::Browse);
        EXPECT_EQ(m_kalem.recordCount(), 1);
    }

    m_baslik.edit();
    m_baslik.fieldByName(u"UNVAN"_s)->setValue(u"Başka Unvan"_s);
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        EXPECT_FALSE(GetParam().baslikKaydet(m_baslik));
        EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty()) << gozcu.kilitAltinda().join(u'\n').toStdString();
    }
    EXPECT_EQ(baslikSatiri(), baslik);
    EXPECT_EQ(kalemler(), satirlar);
}

INSTANTIATE_TEST_SUITE_P(Belgeler, BelgeKalemDenetimTest, ::testing::ValuesIn(kTurler),
    [](const auto& info) { return std::string(info.param.ad); });
