// The retail sale's rules: a new sale for the cashier and its first store with a receipt number,
// reopening with the cashier's rights, lines by barcode merged or not, deleted and discounted by an
// amount, the totals refresh that leaves stored payments alone, the amount due in kuruş and the
// question before the next sale, turning the sale into an invoice in one transaction, the payment
// list's deletion, the favourite tiles and the printed receipt.
#include "PerakendeTestSupport.h"

#include "belge/perakende/PerkSatisKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "support/OnizlemeYakala.h"

#include <QRegularExpression>

#include <functional>

#include <cmath>

namespace {

// Checks the rules behind the retail sale without its window: each test prepares or inserts a
// sale, calls the rule functions on a dataset holding its header, and reads the stored columns
// back. A prepared sale is in Insert state with id 0 and exists only in memory; its first store
// gives it an id and a receipt number. Dialogs are answered by a script, and their texts are part
// of what is expected. The tests that make writes fail compare images of the tables taken before
// and after, so a half-done change shows. Settings and write hooks are global, which is why the
// fixture restores them.
class PerkSatisTest : public PerakendeTest, public OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        m_ayarlar = Ayarlar();
        // Sales leave negative stock: the limit warning would be modal.
        TfonkKontrol::kancalar() = {};
        m_kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        // The deleted warehouse goes in first, so a new sale that simply took the first row would
        // pick the wrong one.
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ESKİ DEPO"_s }, { u"SILINDI"_s, true } });
        m_depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MAĞAZA"_s }, { u"SILINDI"_s, false } });
        // Both prices include VAT, bread 12 at 20 % and milk 30,50 at 10 %. Many expected totals
        // below are sums of these two, such as 42,50 for one of each.
        m_ekmek = kart(u"EKMEK"_s,
            { { u"BARKOD"_s, u"869001"_s }, { u"PERK_SATISFIYAT"_s, 12 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
                { u"KDVORAN"_s, 20 } });
        m_sut = kart(u"SÜT 1 L"_s,
            { { u"BARKOD"_s, u"869002"_s }, { u"PERK_SATISFIYAT"_s, 30.5 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
                { u"KDVORAN"_s, 10 } });
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own cleanup, so the write failures are switched
        // off here, ahead of the base class's teardown.
        conn().setExecuteHook({});
        yazmaHatasiKaldir();
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }

    // A new sale of the cashier stored as the first key in the barcode box stores it.
    int yeniSatis(db::Dataset& b)
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void
        // and this one returns the new id.
        EXPECT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
        EXPECT_TRUE(fnk_PerkBaslikKaydet(b));
        return fnk_PerkSatisId(b);
    }
    // Counts the rows matching a condition in the lines table; -1 means that the query gave no row
    // at all, so it cannot pass for an empty result.
    static int satirSayisi(const QString& kosul, const QVariantList& p)
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE "_s + kosul, p);
        return st->next() ? st->value(0).toInt() : -1;
    }
    // Type 7 marks the line of a retail sale. Once the sale is an invoice its lines have type 3,
    // and this count drops to 0.
    static int canliKalem(int satisId)
    {
        return satirSayisi(u"FATURAID=? AND SILINDI=0 AND HAREKETTURKODU=7"_s, { satisId });
    }

    TProgramAyarlari m_ayarlar;
    int m_kasiyer = 0, m_depo = 0, m_ekmek = 0, m_sut = 0;
};

TEST_F(PerkSatisTest, YeniSatisKasiyerinKartiylaHazirlanirIlkKayittaFisNoAlir)
{
    db::Dataset b;
    ASSERT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
    EXPECT_EQ(b.state(), db::RowSet::State::Insert);
    EXPECT_EQ(fnk_PerkSatisId(b), 0);
    EXPECT_EQ(b.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 6);
    EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), m_kasiyer);
    EXPECT_EQ(b.fieldByName(u"UNVAN"_s)->asString(), u"AYŞE KASİYER"_s);
    EXPECT_EQ(b.fieldByName(u"DEPOID"_s)->asInteger(), m_depo); // the first live one
    EXPECT_EQ(b.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
    EXPECT_EQ(b.fieldByName(u"PARABIRIM_DOVIZKURU"_s)->asFloat(), 1.0);
    EXPECT_FALSE(b.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    // Prepared only: a window closed now stores nothing.
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 0);

    ASSERT_TRUE(fnk_PerkBaslikKaydet(b));
    const int ilk = fnk_PerkSatisId(b);
    ASSERT_GT(ilk, 0);
    const QString ilkNo = baslikDegeri(ilk, u"EVRAKNO"_s).toString();
    EXPECT_FALSE(ilkNo.isEmpty());
    db::Dataset b2;
    const int ikinci = yeniSatis(b2);
    EXPECT_NE(baslikDegeri(ikinci, u"EVRAKNO"_s).toString(), ilkNo);

    // An id of 0 and an id without a card are refused alike, with the same message.
    for (int kasiyer : { 0, 9999 }) {
        Dialogs::ScriptedAnswers cevap;
        db::Dataset yok;
        EXPECT_FALSE(fnk_PerkYeniSatis(yok, kasiyer));
        EXPECT_EQ(cevap.texts(), QStringList { u"Perakende Cari Bulunamadı"_s });
    }
}

TEST_F(PerkSatisTest, YeniSatisIlkSatiriylaKaydolurReddedilenUrunHicbirSeyYazmaz)
{
    // Turns the shortage of stock into a refusal: the single milk below can be sold, the bread
    // cannot.
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    satir(m_sut, 1, 1, 1, 25); // one milk on hand, no bread
    const int arka
        = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ARKA"_s }, { u"SILINDI"_s, false } });
    // With `false` the next number is only looked at and stays free. The sale must get exactly
    // this number at the end, which shows that none of the refused tries used one up.
    const QString ilkNo = TFonk::fnk_OtoKodVer(kPerkSatisFisNo, false);
    db::Dataset b;
    ASSERT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
    // Changed while the sale is only prepared, so the checks in the loop can tell whether a
    // refused product resets what the cashier had already chosen.
    fnk_PerkDepoSec(b, arka, u"ARKA"_s);
    struct Durum {
        const char* ad;
        std::function<int()> ekle;
        QString mesaj;
    };
    const Durum durumlar[] = {
        { "unknown barcode", [&] { return fnk_PerkBarkodEkle(b, u"000"_s); }, u"Stok Bulunamadı"_s },
        { "blank barcode", [&] { return fnk_PerkBarkodEkle(b, u"   "_s); }, {} },
        { "no stock, scanned", [&] { return fnk_PerkBarkodEkle(b, u"869001"_s); }, u"Stok Miktarınız yetersiz"_s },
        { "no stock, tile", [&] { return fnk_PerkStokEkle(b, m_ekmek); }, u"Stok Miktarınız yetersiz"_s },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(d.ekle(), 0);
        // For the blank barcode the expected text is empty, and any text starts with that. The
        // count on the next line is what proves that nothing was said.
        EXPECT_EQ(cevap.texts().value(0).startsWith(d.mesaj), true) << cevap.texts().value(0).toStdString();
        EXPECT_EQ(cevap.texts().size(), d.mesaj.isEmpty() ? 0 : 1);
        // Nothing stored, no number taken: the sale is still only prepared, as it was typed.
        EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 0);
        EXPECT_EQ(b.state(), db::RowSet::State::Insert);
        EXPECT_EQ(fnk_PerkSatisId(b), 0);
        EXPECT_TRUE(b.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
        EXPECT_EQ(b.fieldByName(u"DEPOID"_s)->asInteger(), arka);
        EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), m_kasiyer);
    }

    // The first line that passes stores the header with it, under the first free number, and the
    // sale's totals without a refresh.
    const int kalem = fnk_PerkBarkodEkle(b, u"869002"_s);
    // One milk is on hand, so this scan passes. Header, line, number and total must all be there
    // after this single call.
    ASSERT_GT(kalem, 0);
    const int id = fnk_PerkSatisId(b);
    ASSERT_GT(id, 0);
    EXPECT_EQ(b.state(), db::RowSet::State::Browse);
    EXPECT_EQ(deger(kalem, u"FATURAID"_s).toInt(), id);
    EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), ilkNo);
    EXPECT_EQ(baslikDegeri(id, u"DEPOADI"_s).toString(), u"ARKA"_s);
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 30.5);
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 1);
}

TEST_F(PerkSatisTest, OkutmaKutucukVeIskontoSatisToplamlariylaBirlikteYazilirYaHicYazilmaz)
{
    db::Dataset b, k;
    ASSERT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
    // The order matters: the first entry stores the sale, and the discount at the end needs a line
    // from the steps before it.
    const std::pair<const char*, std::function<bool()>> islemler[] = {
        { "first scan of a new sale", [&] { return fnk_PerkBarkodEkle(b, u"869001"_s) > 0; } },
        { "scan", [&] { return fnk_PerkBarkodEkle(b, u"869002"_s) > 0; } },
        { "tile", [&] { return fnk_PerkStokEkle(b, m_ekmek) > 0; } },
        { "discount",
            [&] {
                fnk_PerkKalemleriAc(k, fnk_PerkSatisId(b));
                k.first();
                return fnk_PerkIskontoTutari(k, 1.25).isEmpty();
            } },
    };
    const auto resim = [&] { return tabloResmi(tablo()) + tabloResmi(baslikTablosu()); };
    for (const auto& [ad, yap] : islemler) {
        SCOPED_TRACE(ad);
        const QStringList once = resim();
        // The trigger blocks updates of the header but not inserts. A new sale's header and line
        // can therefore be written before the failure comes, and they have to be rolled back with
        // it.
        conn().exec(u"CREATE TEMP TRIGGER bozuk BEFORE UPDATE ON "_s + baslikTablosu()
            + u" BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"_s);
        {
            Dialogs::ScriptedAnswers s;
            EXPECT_FALSE(yap());
            EXPECT_FALSE(s.texts().isEmpty());
        }
        conn().exec(u"DROP TRIGGER bozuk"_s);
        EXPECT_EQ(resim(), once);

        // The same action is repeated on the same dataset once the trigger is gone, so the failed
        // try must also have left the dataset usable.
        ASSERT_TRUE(yap());
        const int id = fnk_PerkSatisId(b);
        const QStringList t = queryRows(conn(),
            u"SELECT ROUND(CALC_NETTUTAR, 2), (SELECT ROUND(SUM(CALC_TOPFIYAT_KDVDAHIL), 2) FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=7 AND SILINDI=0) FROM "_s + baslikTablosu()
                + u" WHERE FATURAID=?"_s,
            { id, id })
                                  .value(0)
                                  .split(u'|');
        ASSERT_EQ(t.size(), 2);
        // Both figures are rounded to two decimals in SQL, so the texts can be compared without
        // floating-point noise.
        EXPECT_EQ(t[0], t[1]);
    }
    // The discount is given excluding VAT on the first line, bread at 20 %, so 1,25 takes 1,50 off
    // the total: 54,50 - 1,50 = 53,00.
    EXPECT_NEAR(baslikDegeri(fnk_PerkSatisId(b), u"CALC_NETTUTAR"_s).toDouble(), 12 + 30.5 + 12 - 1.25 * 1.2, 1e-9);
}

TEST_F(PerkSatisTest, UrunEkleSatirsizBirakilanYeniSatisiGeriAlir)
{
    db::Dataset b;
    ASSERT_TRUE(fnk_PerkYeniSatis(b, m_kasiyer));
    // The editor callback receives a real id, so the header is stored before the editor opens. If
    // the editor leaves no line, that header has to be removed and the dataset returned to Insert
    // without a receipt number.
    int editordeki = 0;
    fnk_PerkUrunEkle(b, [&](int id) { editordeki = id; }); // left without a line
    EXPECT_GT(editordeki, 0);
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 0);
    EXPECT_EQ(b.state(), db::RowSet::State::Insert);
    EXPECT_TRUE(b.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());

    fnk_PerkUrunEkle(b, [&](int id) { satisKalemi(id, m_sut, 1, 30.5); });
    const int id = fnk_PerkSatisId(b);
    ASSERT_GT(id, 0);
    EXPECT_EQ(canliKalem(id), 1);
    // A stored sale stays whatever the editor does.
    fnk_PerkUrunEkle(b, [](int) {});
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 1);
    EXPECT_EQ(fnk_PerkSatisId(b), id);
}

TEST_F(PerkSatisTest, FazlaOdemeKurustaKararVerirFarkiSoyler)
{
    struct Durum {
        double net, odenen;
        QString metin;
    };
    // Both amounts are compared as whole kuruş: 10,004 against 10 rounds to no difference, and 0.1
    // + 0.2 against 0.3 differs only in binary. A single kuruş too much, 10,01 against 10, is
    // already reported.
    const Durum durumlar[] = {
        { 289.99, 509.49, u"Fazla Ödeme Yapılmış: 219,50"_s },
        { 0, 1234.5, u"Fazla Ödeme Yapılmış: 1.234,50"_s },
        { 10, 10.01, u"Fazla Ödeme Yapılmış: 0,01"_s },
        { 10, 10.004, {} },
        { 0.1 + 0.2, 0.3, {} },
        { 509.49, 509.49, {} },
        { 509.49, 100, {} },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.odenen);
        const TFaturaToplamlari t { .calc_TopFiyat_KDVDahil = d.net, .calc_OdenenTutar = d.odenen };
        EXPECT_EQ(fnk_PerkFazlaOdemeMetni(t), d.metin);
        // The warning after a correction is the same text behind a fixed first sentence, and it
        // stays empty whenever there is no excess.
        EXPECT_EQ(fnk_PerkDuzeltmeUyarisi(t),
            d.metin.isEmpty() ? QString() : u"Satışın ödenen tutarı net tutarını aşıyor.\r"_s + d.metin);
    }
}

TEST_F(PerkSatisTest, AyniUrunBirlestirmeAyarinaGore)
{
    struct Durum {
        bool birlestir;
        int satirlar;
        double ilkMiktar;
    };
    // Two scans of the same bread give one line with quantity 2 when merging is on, and two lines
    // with quantity 1 each when it is off. The unit price stays 12 in both cases.
    for (const Durum d : { Durum { true, 1, 2.0 }, Durum { false, 2, 1.0 } }) {
        SCOPED_TRACE(d.birlestir);
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = d.birlestir;
        db::Dataset b;
        const int id = yeniSatis(b);
        const int k1 = fnk_PerkBarkodEkle(b, u"869001"_s);
        ASSERT_GT(k1, 0);
        // The blanks around the barcode must be ignored; otherwise this scan would not find the
        // card.
        ASSERT_GT(fnk_PerkBarkodEkle(b, u" 869001 "_s), 0);
        EXPECT_EQ(canliKalem(id), d.satirlar);
        EXPECT_EQ(deger(k1, u"MIKTAR2"_s).toDouble(), d.ilkMiktar);
        EXPECT_EQ(deger(k1, u"BFIYAT2"_s).toDouble(), 12.0);
        EXPECT_EQ(deger(k1, u"HAREKETTURKODU"_s).toInt(), 7);
    }
}

TEST_F(PerkSatisTest, ToplamlarSatirlardanGelirOdemeKurunaDokunulmaz)
{
    db::Dataset b;
    const int id = yeniSatis(b);
    ASSERT_GT(fnk_PerkBarkodEkle(b, u"869001"_s), 0); // 12 at 20 %
    ASSERT_GT(fnk_PerkStokEkle(b, m_sut), 0); // 30,50 at 10 %
    const int tl = satisOdemesi(id, 20);
    // In euro on purpose: the paid total below must remain 20 and not become 25.
    const int euro = satisOdemesi(id, 5, 1, 0, { { u"PARABIRIMID"_s, u"EUR"_s } });
    // Changes the header only. The store that follows has to carry the warehouse on to the two
    // lines already saved.
    fnk_PerkDepoSec(b, 77, u"ARKA DEPO"_s);
    ASSERT_TRUE(fnk_PerkBaslikKaydet(b));

    TFaturaToplamlari t;
    ASSERT_TRUE(fnk_PerkToplamlariYenile(b, &t));
    EXPECT_DOUBLE_EQ(t.calc_TopFiyat_KDVDahil, 42.5);
    EXPECT_DOUBLE_EQ(t.calc_OdenenTutar, 20);
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 42.5);
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_ODENENTUTAR"_s).toDouble(), 20);
    // 2,00 in the 12 and, to the kuruş, 2,77 in the 30,50 (30,50 less its base of 27,73).
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_TOPKDVTUTAR"_s).toDouble(), 4.77);
    // A payment in another currency keeps it and is not part of the paid amount.
    EXPECT_EQ(deger(euro, u"PARABIRIMID"_s).toString(), u"EUR"_s);
    EXPECT_EQ(deger(tl, u"PARABIRIMID"_s).toString(), u"TRY"_s);
    // The lines follow the header.
    EXPECT_EQ(satirSayisi(u"FATURAID=? AND DEPOID=77 AND DEPOADI='ARKA DEPO'"_s, { id }), 2);
    // 42,50 less the 20 paid in the sale's own currency.
    EXPECT_DOUBLE_EQ(fnk_PerkKalanTutar(t), 22.5);

    // Nothing stored yet: nothing to sum, nothing written.
    db::Dataset yeni;
    ASSERT_TRUE(fnk_PerkYeniSatis(yeni, m_kasiyer));
    // Starts at 5, so the 0 expected afterwards shows that the totals were really cleared and not
    // just left alone.
    TFaturaToplamlari bos { .calc_TopFiyat_KDVDahil = 5 };
    EXPECT_TRUE(fnk_PerkToplamlariYenile(yeni, &bos));
    EXPECT_EQ(bos.calc_TopFiyat_KDVDahil, 0);
}

TEST_F(PerkSatisTest, TekSatirSilinceToplamlarSifirlanir)
{
    db::Dataset b;
    const int id = yeniSatis(b);
    const int k = fnk_PerkBarkodEkle(b, u"869002"_s);
    // Stores a total of 30,50 first, so the zero at the end can only come from the deletion.
    ASSERT_TRUE(fnk_PerkToplamlariYenile(b));
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        EXPECT_FALSE(fnk_PerkKalemSil(k));
        EXPECT_EQ(cevap.texts(), QStringList { u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    }
    EXPECT_EQ(canliKalem(id), 1);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    ASSERT_TRUE(fnk_PerkKalemSil(k));
    EXPECT_EQ(canliKalem(id), 0);
    // No refresh is called after the deletion, so the deletion itself must have written the
    // header's total.
    EXPECT_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 0);
}

TEST_F(PerkSatisTest, Isk1TutarOlarakSinirlariyla)
{
    struct Durum {
        double fiyat; // excluding VAT, quantity 1
        double tutar;
        QString mesaj;
        double oran1;
    };
    // The amount is turned into a percentage of the undiscounted line: 10 of 200 is stored as 5,
    // and the full 200 as 100. One kuruş above the line's amount, a negative amount or a line
    // worth nothing is refused.
    const Durum durumlar[] = {
        { 200, 10, {}, 5 },
        { 200, 200, {}, 100 },
        { 200, 0, {}, 0 },
        { 0, 10, u"Iskonto uygulanacak bir tutar yok"_s, 3 },
        { 200, 200.01, u"İskonto tutarı, iskontosuz tutarı (200,00) aşamaz."_s, 3 },
        { 200, -1, u"İskonto tutarı 0'dan küçük olamaz."_s, 3 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tutar);
        const int id = satisEkle(m_kasiyer);
        // The line starts with rates already set, so the test can see what happens to them: an
        // accepted amount replaces them all, while a refused one leaves 3, 2 and 1 as they were.
        const int k = satisKalemi(id, m_ekmek, 1, d.fiyat,
            { { u"KDVDAHIL"_s, false }, { u"ISKORAN1"_s, 3 }, { u"ISKORAN2"_s, 2 }, { u"ISKORAN5"_s, 1 } });
        db::Dataset kalemler;
        fnk_PerkKalemleriAc(kalemler, id);
        ASSERT_EQ(kalemler.recordCount(), 1);
        EXPECT_EQ(fnk_PerkIskontoTutari(kalemler, d.tutar), d.mesaj);
        EXPECT_NEAR(deger(k, u"ISKORAN1"_s).toDouble(), d.oran1, 1e-9);
        // The second and fifth rates together: 0 after an accepted amount, still 2 + 1 = 3 after a
        // refused one.
        const double digerleri = d.mesaj.isEmpty() ? 0 : 3;
        EXPECT_EQ(deger(k, u"ISKORAN2"_s).toDouble() + deger(k, u"ISKORAN5"_s).toDouble(), digerleri);
        if (d.mesaj.isEmpty()) // stored with the line's recompute
            EXPECT_NEAR(deger(k, u"CALC_TOPFIYAT_KDVHARIC"_s).toDouble(), d.fiyat - d.tutar, 1e-9);
    }
}

TEST_F(PerkSatisTest, KalanTutarKurustaKararVerirSoruSadeceBorcVarken)
{
    struct Durum {
        double net, odenen;
        bool soru;
    };
    // The question depends on whole kuruş: 100,004 against 100 leaves nothing due, while 99,99
    // paid of 100 leaves one kuruş and asks. Paying too much does not ask either.
    const Durum durumlar[] = { { 100, 100, false }, { 100, 130, false }, { 0.1 + 0.2, 0.3, false },
        { 100.004, 100, false }, { 100, 99.99, true }, { 0, 0, false } };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.net);
        const TFaturaToplamlari t { .calc_TopFiyat_KDVDahil = d.net, .calc_OdenenTutar = d.odenen };
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        // The script always answers "No", so a true result can only mean that no question was put.
        EXPECT_EQ(fnk_PerkYeniSatisOnayi(t), !d.soru);
        EXPECT_EQ(cevap.shown().size(), d.soru ? 1u : 0u);
        if (d.soru)
            EXPECT_EQ(cevap.texts().first(), u"SATIŞ İÇİN ÖDEME KAYDEDİLMEDİ!\rYİNE DE DEVAM ETMEK İSTİYORMUSUNUZ? "_s);
    }
}

TEST_F(PerkSatisTest, BaskaKasiyerinSatisiAcilmaz)
{
    const int diger = kasiyerEkle(u"MEHMET"_s);
    const int onunki = satisEkle(diger);
    const int benim = satisEkle(m_kasiyer);
    // This sale belongs to a cashier id without a card, so even that same cashier cannot open it.
    const int kartsiz = satisEkle(4242);
    struct Durum {
        int satis, kasiyer;
        TPerkAcilis sonuc;
        QStringList mesajlar;
    };
    const Durum durumlar[] = {
        { benim, m_kasiyer, TPerkAcilis::Acildi, {} },
        { onunki, m_kasiyer, TPerkAcilis::Yetkisiz, { u"Bu Satışı düzeltme yetkiniz Bulunmuyor."_s } },
        { kartsiz, 4242, TPerkAcilis::KasiyerYok, { u"KAsiyer Hesabı Bulunamadı"_s } },
        { 123456, m_kasiyer, TPerkAcilis::Yok, {} },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.satis);
        Dialogs::ScriptedAnswers cevap;
        db::Dataset b;
        EXPECT_EQ(fnk_PerkSatisAc(b, d.satis, d.kasiyer), d.sonuc);
        EXPECT_EQ(cevap.texts(), d.mesajlar);
        // After a refusal the dataset must not hold the sale, or a caller that overlooked the
        // result could go on working with it.
        EXPECT_EQ(fnk_PerkSatisId(b), d.sonuc == TPerkAcilis::Acildi ? d.satis : 0);
    }
}

TEST_F(PerkSatisTest, CariKartaAktarTekIslemdeFaturaOlur)
{
    // The quotation marks in the name check that it reaches the header and the payments unchanged.
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Ege \"Gıda\" Ltd."_s }, { u"ADRES1"_s, u"Kordon 1"_s }, { u"SEHIR1"_s, u"İzmir"_s },
            { u"ILCE1"_s, u"Konak"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"VERGIDAIRESI"_s, u"Kordon"_s },
            { u"POSTAKODU"_s, u"35220"_s } });
    db::Dataset b;
    const int id = yeniSatis(b);
    ASSERT_GT(fnk_PerkBarkodEkle(b, u"869001"_s), 0);
    ASSERT_GT(fnk_PerkBarkodEkle(b, u"869002"_s), 0);
    const QVariantMap kasiyerin { { u"CARIID"_s, m_kasiyer }, { u"UNVAN"_s, u"AYŞE KASİYER"_s } };
    // One payment with the text the counter gives it, one with a text the user typed.
    const QString fisNo = baslikDegeri(id, u"EVRAKNO"_s).toString();
    QVariantMap uretilen = kasiyerin, yazilan = kasiyerin;
    uretilen.insert(u"ACIKLAMA"_s, fisNo + u" NOLU PERAKENDE ÖDEMESİ"_s);
    // Begins with the very text the counter generates and then goes on. Only a comparison of the
    // whole text tells the two apart; matching the beginning would overwrite what the user typed.
    yazilan.insert(u"ACIKLAMA"_s, fisNo + u" NOLU PERAKENDE ÖDEMESİ, KALANI YARIN"_s);
    const int odeme = satisOdemesi(id, 10, 1, 0, uretilen);
    const int yazilanOdeme = satisOdemesi(id, 2.5, 2, 0, yazilan);
    // A payment of the same cashier for another sale, there to show that the transfer moves
    // payments by sale and not by cashier.
    const int baskaSatis = satisEkle(m_kasiyer);
    const int baskasininOdemesi = satisOdemesi(baskaSatis, 7, 1, 0, kasiyerin);
    ASSERT_TRUE(fnk_PerkToplamlariYenile(b));

    // The number counters are part of the image, so a failed transfer must also give back the
    // invoice number it had taken.
    const auto resim = [&] {
        return tabloResmi(baslikTablosu()) + tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s);
    };
    // An invoice entered earlier took the series' first number, the receipt's own counter knows nothing of it.
    TFonk::fnk_OtoKodVer(u"SatisFaturaNo"_s, true);
    const QString faturaNo = TFonk::fnk_OtoKodVer(u"SatisFaturaNo"_s, false);
    // Keeps the later number check meaningful: if the receipt and the next invoice had the same
    // number, a sale that kept its old one would pass too.
    ASSERT_NE(baslikDegeri(id, u"EVRAKNO"_s).toString(), faturaNo);
    const int basarisiz = yazmaHatalariyla(
        [&] { return fnk_PerkCariKartaAktar(b, cari); }, resim,
        u"Satış faturaya dönüştürülemedi; hiçbir değişiklik yapılmadı."_s, 20);
    EXPECT_GE(basarisiz, 3); // header, lines, totals and posting row are separate writes

    EXPECT_EQ(baslikDegeri(id, u"HAREKETTURKODU"_s).toInt(), 2);
    // The next number of the sale invoices, not the receipt's (a failed try gave its number back).
    EXPECT_EQ(baslikDegeri(id, u"EVRAKNO"_s).toString(), faturaNo);
    const QStringList kolonlar { u"CARIID"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s,
        u"VERGIDAIRESI"_s, u"POSTAKODU"_s };
    const QVariantList beklenen { cari, u"Ege \"Gıda\" Ltd."_s, u"Kordon 1"_s, u"İzmir"_s, u"Konak"_s,
        u"1234567890"_s, u"Kordon"_s, u"35220"_s };
    for (int i = 0; i < kolonlar.size(); ++i)
        EXPECT_EQ(baslikDegeri(id, kolonlar[i]).toString(), beklenen[i].toString()) << kolonlar[i].toStdString();
    // The lines change with the header, from type 7 to type 3 and on to the account's card; the
    // next check finds none left as retail lines.
    EXPECT_EQ(satirSayisi(u"FATURAID=? AND HAREKETTURKODU=3 AND CARIID=? AND SILINDI=0"_s, { id, cari }), 2);
    EXPECT_EQ(canliKalem(id), 0);
    EXPECT_EQ(deger(odeme, u"BAGLI_ODENENFATURAID"_s).toInt(), id);
    EXPECT_EQ(deger(odeme, u"SILINDI"_s).toInt(), 0);
    // The posting row carries the net amount into the account.
    auto st = conn().query(u"SELECT BORC, CARIID FROM "_s + tablo()
            + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
        { id });
    ASSERT_TRUE(st->next());
    // The account is debited with 12 + 30,50 = 42,50, in a single posting row. The payments of 10
    // and 2,50 are kept apart as the header's paid amount.
    EXPECT_DOUBLE_EQ(st->value(0).toDouble(), 42.5);
    EXPECT_EQ(st->value(1).toInt(), cari);
    EXPECT_FALSE(st->next());
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_NETTUTAR"_s).toDouble(), 42.5);
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_ODENENTUTAR"_s).toDouble(), 12.5);
    // The payments went with the sale: none is left on the cashier's card.
    auto od = conn().query(
        u"SELECT CARIHAREKETID, CARIID, UNVAN FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s, { id });
    int tasinan = 0;
    while (od->next()) {
        ++tasinan;
        SCOPED_TRACE(od->value(0).toInt());
        EXPECT_EQ(od->value(1).toInt(), cari);
        EXPECT_EQ(od->value(2).toString(), u"Ege \"Gıda\" Ltd."_s);
    }
    EXPECT_EQ(tasinan, 2);
    EXPECT_EQ(deger(baskasininOdemesi, u"CARIID"_s).toInt(), m_kasiyer);
    // The generated text names the invoice now; the typed one stays.
    EXPECT_EQ(deger(odeme, u"ACIKLAMA"_s).toString(), faturaNo + u" NOLU FATURA ÖDEMESİ"_s);
    EXPECT_EQ(deger(yazilanOdeme, u"ACIKLAMA"_s).toString(), fisNo + u" NOLU PERAKENDE ÖDEMESİ, KALANI YARIN"_s);

    // No longer among the cashier's previous sales.
    db::Dataset onceki;
    fnk_PerkOncekiSatislarAc(onceki, m_kasiyer);
    EXPECT_FALSE(onceki.locate(u"FATURAID"_s, id));
}

TEST_F(PerkSatisTest, OncekiSatislarKasiyerinSonSatisIlk)
{
    // The deleted sale and the other cashier's sale below must both stay out of the list, which
    // leaves these two with the later date first.
    const int eski = satisEkle(m_kasiyer, { { u"TARIH"_s, QDate(2026, 1, 5) } });
    const int yeni = satisEkle(m_kasiyer, { { u"TARIH"_s, QDate(2026, 2, 5) } });
    satisEkle(m_kasiyer, { { u"SILINDI"_s, true } });
    satisEkle(kasiyerEkle(u"MEHMET"_s));
    db::Dataset liste;
    fnk_PerkOncekiSatislarAc(liste, m_kasiyer);
    QList<int> idler;
    for (liste.first(); !liste.eof(); liste.next())
        idler << liste.fieldByName(u"FATURAID"_s)->asInteger();
    EXPECT_EQ(idler, (QList<int> { yeni, eski }));

    // The answers are used up in order, so the first call gets "No" and the second "Yes".
    Dialogs::ScriptedAnswers cevap { Dialogs::mrNo, Dialogs::mrYes };
    EXPECT_FALSE(fnk_PerkSatisDuzeltSor(u"000042"_s));
    EXPECT_TRUE(fnk_PerkSatisDuzeltSor(u"000042"_s));
    EXPECT_EQ(cevap.texts().first(), u"000042 Nolu Satışı Düzeltmek İstediğinize Emin misiniz?"_s);
}

TEST_F(PerkSatisTest, OdemeSilinceSatisToplamiIzler)
{
    const int id = satisEkle(m_kasiyer);
    satisKalemi(id, m_ekmek, 1, 100);
    const int o1 = satisOdemesi(id, 30);
    const int o2 = satisOdemesi(id, 50);
    // Brings the stored paid amount to 30 + 50 = 80, so the fall to 50 after the deletion can be
    // seen.
    fnk_upd_faturaBakiye(id);
    db::Dataset liste;
    fnk_PerkOdemeleriAc(liste, id);
    EXPECT_EQ(liste.recordCount(), 2);
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        EXPECT_FALSE(fnk_PerkOdemeSil(o1));
        EXPECT_EQ(cevap.texts(), QStringList { u"ÖDEME KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    }
    const int basarisiz = yazmaHatalariyla(
        [&] { return fnk_PerkOdemeSil(o1); }, // "Evet" is the script's default
        [&] { return tabloResmi(baslikTablosu()) + tabloResmi(tablo()); },
        u"Ödeme silinemedi; hiçbir değişiklik yapılmadı."_s);
    // The count of two matches the two things a deletion changes: the payment's deleted mark and
    // the paid amount stored in the sale's header.
    EXPECT_EQ(basarisiz, 2);
    EXPECT_TRUE(silindi(o1));
    EXPECT_FALSE(silindi(o2));
    EXPECT_DOUBLE_EQ(baslikDegeri(id, u"CALC_ODENENTUTAR"_s).toDouble(), 50);
}

TEST_F(PerkSatisTest, FavoriKutulariEnFazlaElliBarkodluStok)
{
    // Marks every card present so far, bread and milk included; the cards added after this set the
    // mark themselves or go without it.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET HIZLISATIS_FAVORIYAP=1"_s);
    const int barkodsuz = kart(u"BARKODSUZ"_s, { { u"HIZLISATIS_FAVORIYAP"_s, true } });
    const int hizmet = kart(u"HİZMET"_s,
        { { u"HIZLISATIS_FAVORIYAP"_s, true }, { u"BARKOD"_s, u"1"_s }, { u"STOKTURKODU"_s, 1 } });
    const int silinmis = kart(u"SİLİNMİŞ"_s,
        { { u"HIZLISATIS_FAVORIYAP"_s, true }, { u"BARKOD"_s, u"2"_s }, { u"SILINDI"_s, true } });
    // A retired card still gets its tile. A missing barcode, stock type 1, a deleted card or a
    // missing mark each keep a card out.
    const int emekli = kart(u"EMEKLİ"_s,
        { { u"HIZLISATIS_FAVORIYAP"_s, true }, { u"BARKOD"_s, u"3"_s }, { u"ESKISTOK"_s, true } });
    const int isaretsiz = kart(u"İŞARETSİZ"_s, { { u"BARKOD"_s, u"4"_s } });
    const auto idler = [] {
        QList<int> r;
        auto st = conn().query(TFonkDB::fnk_SQL_Suz(fnk_PerkFavoriSorgusu()));
        int kolon = 0;
        // The column is looked up by name, so the test does not depend on where the query places
        // it.
        while (st->columnName(kolon).toUpper() != u"STOKID"_s)
            ++kolon;
        while (st->next())
            r << st->value(kolon).toInt();
        return r;
    };
    const QList<int> bulunan = idler();
    EXPECT_TRUE(bulunan.contains(m_ekmek) && bulunan.contains(emekli));
    for (int yok : { barkodsuz, hizmet, silinmis, isaretsiz })
        EXPECT_FALSE(bulunan.contains(yok)) << yok;
    // Sixty more marked cards on top of bread, milk and the retired one make 63 candidates, enough
    // to show the cut at 50.
    for (int i = 0; i < 60; ++i)
        kart(u"F"_s + QString::number(i), { { u"HIZLISATIS_FAVORIYAP"_s, true }, { u"BARKOD"_s, u"F"_s + QString::number(i) } });
    EXPECT_EQ(idler().size(), 50);

    // The long name is cut after 27 characters here, counting the blank at the end, and the price
    // is written with Turkish separators. The last check shows that markup in a name is escaped,
    // because the tile's text is itself HTML.
    const QString metin = fnk_PerkFavoriMetni(u"ÇOK UZUN BİR ÜRÜN ADI OLAN PEYNİR 500 G"_s, 1234.5);
    EXPECT_TRUE(metin.contains(u">ÇOK UZUN BİR ÜRÜN ADI OLAN </span>"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u">1.234,50<"_s));
    EXPECT_TRUE(fnk_PerkFavoriMetni(u"<b>"_s, 1).contains(u"&lt;b&gt;"_s));
}

TEST_F(PerkSatisTest, FisYazdirilirKdvListesiKodMetinOranaGoreToplanir)
{
    ornekSirketAc();
    const int id = satisEkle(m_kasiyer, { { u"EVRAKNO"_s, u"PS-000777"_s }, { u"UNVAN"_s, u"AYŞE KASİYER"_s } });
    // Two lines at 20 % with different bases: one VAT row with the bases summed.
    satisKalemi(id, m_ekmek, 2, 12, { { u"STOKADI"_s, u"EKMEK"_s } });
    satisKalemi(id, m_ekmek, 1, 60, { { u"STOKADI"_s, u"PASTA"_s } });
    // With this line the sale comes to 2 × 12 + 60 + 33 = 117, and the payment of 45 leaves 72. At
    // 20 % the bases are 24 / 1.2 = 20 and 60 / 1.2 = 50, which the receipt must show as one 70.
    satisKalemi(id, m_sut, 1, 33, { { u"STOKADI"_s, u"SÜT 1 L"_s }, { u"KDVORAN"_s, 10 } });
    satisOdemesi(id, 45);
    fnk_upd_faturaBakiye(id);

    QStringList kumeler;
    // Runs for each preview and keeps the names of the report's data sources, so the loop can
    // check that every template is given the full set.
    onizlemeYakala([&](report::Report& r) { kumeler = r.dataSourceNames(); });
    for (int sira = 0; sira < 3; ++sira) {
        SCOPED_TRACE(fnk_PerkSablonu(sira).toStdString());
        fnk_PerkYazdir(id, sira);
        EXPECT_EQ(onizlemeSayisi, sira + 1);
        for (const QString& ad : { u"persBaslik"_s, u"perkKalemler"_s, u"perkKDVListe"_s, u"perkIskontoListe"_s,
                 u"perkTevkifatListe"_s, u"perkFaturaTutar"_s, u"perkCariBilgi"_s })
            EXPECT_TRUE(kumeler.contains(ad)) << ad.toStdString();
        EXPECT_TRUE(metin.contains(u"PS-000777"_s));
        EXPECT_TRUE(metin.contains(u"PASTA"_s));
        EXPECT_TRUE(metin.contains(u"AYŞE KASİYER"_s));
        EXPECT_TRUE(metin.contains(u"117,00"_s)) << metin.toStdString(); // the net amount
        EXPECT_TRUE(metin.contains(u"72,00"_s)); // still to pay
        // The bases at 20 % summed (20 + 50), never one VAT row per line.
        EXPECT_TRUE(metin.contains(u"70,00"_s));
        // 50,00 is the base of the second line alone, so finding it on the receipt would mean that
        // the VAT rows were not added up.
        EXPECT_FALSE(metin.contains(u"50,00"_s));
    }
    EXPECT_EQ(fnk_PerkYazdirMenusu(), (QStringList { u"1. Satış Fişi"_s, u"2. Satış Fişi"_s, u"3. Satış Fişi"_s }));
}

} // namespace
