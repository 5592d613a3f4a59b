// Production planning on a small bakery: a recipe of batch 2 (flour 4, sugar 1) planned for 5 uses
// 10 flour and 2.5 sugar; what is in stock counts purchases, invoice lines and production (every
// warehouse, transfers netting out), never retail or order rows or deleted rows; the result words
// and sentences; the refusals; then the window with the picker's choice and the print.
#include "core/ui/Dialogs.h"
#include "platform/ui/DataGrid.h"
#include "stok/uretim/ReceteSecimGiris.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "stok/uretim/UretimPlanlamaKurallari.h"
#include "stok/uretim/UretimPlanlamaU.h"
#include "support/OnizlemeYakala.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// These tests plan a quantity of one small recipe and compare the use of each item with its stock.
// The stock consists only of the movement rows a test adds with satir, so every expected figure
// can be worked out from the test itself. planla loads the recipe into the fixture's plan, runs
// the query and turns the result into text, and aciklama then reads a sentence from that same
// result. The window fixture further down builds on this one but works with the plan inside its
// form.
class UretimPlanlamaTest : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s } });
        un = kart(u"UN"_s, { { u"STOKBIRIM"_s, u"KG"_s } });
        seker = kart(u"ŞEKER"_s, { { u"STOKBIRIM"_s, u"KG"_s } });
        // The names are written into the recipe rows as well as the cards; the helpers below look
        // up plan rows by STOKADI.
        recete = receteEkle(
            ekmek, 2, u"EKMEK REÇETESİ"_s, { { u"STOKADI"_s, u"EKMEK"_s }, { u"STOKBIRIM"_s, u"ADET"_s } });
        // unKalemi is the id of the flour line in the recipe, while un is the id of the flour
        // card. A later test needs the line's id to delete it.
        unKalemi = receteKalemi(recete, un, 4, 0, 0, { { u"STOKADI"_s, u"UN"_s }, { u"STOKBIRIM"_s, u"KG"_s } });
        receteKalemi(recete, seker, 1, 0, 0, { { u"STOKADI"_s, u"ŞEKER"_s }, { u"STOKBIRIM"_s, u"KG"_s } });
    }

    // The plan's rows by item name: "use|stock|shortage|result".
    QMap<QString, QString> planla(const QString& miktar)
    {
        // The recipe is loaded again on each call. fnk_Sorgula answers with an empty text when the
        // plan was made and with the refusal message otherwise.
        EXPECT_TRUE(plan.fnk_ReceteYukle(recete));
        EXPECT_EQ(plan.fnk_Sorgula(miktar), QString());
        QMap<QString, QString> m;
        db::Dataset& d = plan.UretimPlanDokum;
        // The map is keyed by item name, so two rows of one item would collapse into the last one;
        // the fixture's three items have different names.
        for (d.first(); !d.eof(); d.next())
            m[d.fieldByName(u"STOKADI"_s)->asString()] = u"%1|%2|%3|%4"_s.arg(d.fieldByName(u"XMiktar"_s)->asFloat())
                                                             .arg(d.fieldByName(u"HSB_MikKalanStok"_s)->asFloat())
                                                             .arg(d.fieldByName(u"HSBEksikStokMiktar"_s)->asFloat())
                                                             .arg(d.fieldByName(u"HSBMiktarSonucu"_s)->asString());
        return m;
    }
    // Describes the plan made last, so planla has to run first. An item without a row gives an
    // empty text.
    QString aciklama(const QString& stokAdi)
    {
        db::Dataset& d = plan.UretimPlanDokum;
        return d.locate(u"STOKADI"_s, stokAdi) ? d.fieldByName(u"HSBUzunAciklama"_s)->asString() : QString();
    }

    TUretimPlanlama plan;
    int ekmek = 0, un = 0, seker = 0, recete = 0, unKalemi = 0;
};

TEST_F(UretimPlanlamaTest, PlanUsesTheScaledQuantitiesAndTellsWhatIsMissing)
{
    satir(un, 1, 1, 7);
    satir(seker, 1, 1, 3);
    // 5 over a batch of 2 is a factor of 2.5. Flour needs 4 × 2.5 = 10 with 7 in stock, so 3 are
    // missing; sugar needs 2.5 and has 3. The product itself is not consumed and gets "--" instead
    // of a verdict.
    QMap<QString, QString> p = planla(u"5"_s);
    EXPECT_EQ(p.value(u"EKMEK"_s), u"5|0|0|--"_s);
    EXPECT_EQ(p.value(u"UN"_s), u"10|7|3|EKSİK STOK"_s);
    EXPECT_EQ(p.value(u"ŞEKER"_s), u"2.5|3|0|Yeteri Stok"_s);
    // The first number in the sentence is the planned quantity, 5, not the 10 of flour it takes;
    // the second is the shortage.
    EXPECT_EQ(aciklama(u"UN"_s),
        u"UN ürününden 5-KG üretmek için yeteri kadar stoğunuz yok. En az 3-KG daha satın almanız gerekiyor."_s);
    EXPECT_EQ(aciklama(u"ŞEKER"_s), u"ŞEKER ürününden 5-KG üretmek için elinizde varolan stoklar yeterli."_s);
    EXPECT_EQ(aciklama(u"EKMEK"_s), u"Ürün harcanmıyor."_s);
    ASSERT_TRUE(plan.UretimPlanDokum.locate(u"STOKADI"_s, u"EKMEK"_s));
    EXPECT_EQ(plan.UretimPlanDokum.fieldByName(u"HSBIslemTuru"_s)->asString(), u"Üretim Girişi"_s);

    // Exactly enough is enough; the planned text is written as typed.
    satir(un, 3, 1, 3, 1, { { u"FATURAID"_s, 9 } });
    p = planla(u"5"_s);
    EXPECT_EQ(p.value(u"UN"_s), u"10|10|0|Yeteri Stok"_s);
    planla(u"2,5"_s);
    EXPECT_EQ(aciklama(u"ŞEKER"_s), u"ŞEKER ürününden 2,5-KG üretmek için elinizde varolan stoklar yeterli."_s);
    // The factor is now 1.25, so flour needs 5 of the 10 in stock.
    EXPECT_EQ(planla(u"2,5"_s).value(u"UN"_s), u"5|10|0|Yeteri Stok"_s);
}

TEST_F(UretimPlanlamaTest, EveryKindThatMovesStockCountsInStock)
{
    const int a = depoEkle(u"A DEPO"_s), b = depoEkle(u"B DEPO"_s);
    satir(un, 1, 1, 20, 1, { { u"DEPOID"_s, a } });
    struct Durum {
        const char* ad;
        int tur, islem;
        QVariantMap ek;
        double kalan;
    };
    // The rows add up: each case leaves its 6 in the table for the next one. From 20 the stock
    // goes to 14 with the retail sale, stays there for the order line and the deleted purchase,
    // drops to 8 and returns to 14 with the transfer pair, then falls to 8 and 2.
    const QList<Durum> durumlar {
        { "a retail sale counts", 7, 0, {}, 14 },
        { "an order line does not count", 201, 1, {}, 14 },
        { "a deleted purchase does not count", 1, 1, { { u"SILINDI"_s, true } }, 14 },
        { "a transfer out of A", 1, 0, { { u"DEPOTRANSFERISLEMI"_s, true }, { u"DEPOID"_s, a } }, 8 },
        { "and its pair into B: nothing changed", 1, 1, { { u"DEPOTRANSFERISLEMI"_s, true }, { u"DEPOID"_s, b } }, 14 },
        { "an invoice sale counts", 3, 0, { { u"FATURAID"_s, 3 } }, 8 },
        { "production consuming it counts", 9, 0, {}, 2 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        satir(un, d.tur, d.islem, 6, 1, d.ek);
        // Only the stock part of the row is compared; the planned quantity of 1 has no bearing on
        // it.
        EXPECT_EQ(planla(u"1"_s).value(u"UN"_s).section(u'|', 1, 1), QString::number(d.kalan));
    }
}

TEST_F(UretimPlanlamaTest, DeletedComponentsAndFloatResiduesChangeNothing)
{
    conn().exec(u"UPDATE "_s + receteTablosu() + u" SET SILINDI=1 WHERE RECETEID=?"_s, { unKalemi });
    // 0.1 sugar a batch planned for 6 uses 3 × 0.1 = 0.30000000000000004: 0.3 in stock is enough.
    conn().exec(u"UPDATE "_s + receteTablosu() + u" SET MIKTAR=0.1 WHERE STOKID=?"_s, { seker });
    satir(seker, 1, 1, 0.3);
    const QMap<QString, QString> p = planla(u"6"_s);
    EXPECT_FALSE(p.contains(u"UN"_s));
    EXPECT_EQ(p.value(u"ŞEKER"_s).section(u'|', 2), u"0|Yeteri Stok"_s);
    // The product and the sugar remain; the deleted flour line gives no row, not even an empty
    // one.
    EXPECT_EQ(p.size(), 2);
}

TEST_F(UretimPlanlamaTest, RefusalsComeBeforeAnythingIsRead)
{
    EXPECT_EQ(plan.fnk_Sorgula(u"5"_s), u"Önce Bir ürün reçetesi seçin."_s);
    ASSERT_TRUE(plan.fnk_ReceteYukle(recete));
    // Refused are an empty text, a word, a second comma, an exponent and a number of 16 digits.
    for (const QString& metin : { u""_s, u"beş"_s, u"5,5,5"_s, u"1e3"_s, u"1234567890123456"_s })
        EXPECT_EQ(plan.fnk_Sorgula(metin), fnk_PlanMiktarMesaji()) << metin.toStdString();
    EXPECT_FALSE(plan.UretimPlanDokum.active());
    struct Durum {
        QString metin;
        double deger;
    };
    // A dot groups thousands and a comma starts the decimals, so "1.250" is 1250; spaces around
    // the number are ignored. A refused text would show as -1.
    for (const Durum& d : { Durum { u"1.250"_s, 1250 }, Durum { u"2,5"_s, 2.5 }, Durum { u" 3 "_s, 3 } })
        EXPECT_EQ(fnk_PlanlananMiktarOku(d.metin).value_or(-1), d.deger) << d.metin.toStdString();

    // A batch quantity of 0 would divide by zero: refused with a message, whatever was typed.
    conn().exec(u"UPDATE "_s + receteTablosu() + u" SET MIKTAR=0 WHERE RECETEID=?"_s, { recete });
    // The recipe is not loaded again after the update, so the query itself has to notice the batch
    // of 0.
    EXPECT_EQ(plan.fnk_Sorgula(u"5"_s), fnk_PlanPartiMiktariMesaji());
    EXPECT_FALSE(plan.UretimPlanDokum.active());
    // The planned quantity is bound, never in the statement.
    EXPECT_FALSE(fnk_PlanlamaSorgusu(recete, 5.5).sql.contains(u"5.5"_s));
}

// ---- the window

class UretimPlanlamaPencereTest : public UretimPlanlamaTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        UretimPlanlamaTest::SetUp();
        m_secim = ReceteSecimGirisi();
        form = std::make_unique<TFrmUretimPlanlama>();
    }
    void TearDown() override
    {
        // The form goes first, while the database it works on is still there. The picker hook is
        // then put back before the base fixture cleans up.
        form.reset();
        ReceteSecimGirisi() = m_secim;
        UretimPlanlamaTest::TearDown();
    }
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    std::unique_ptr<TFrmUretimPlanlama> form;

private:
    TReceteSecimGirisi m_secim;
};

TEST_F(UretimPlanlamaPencereTest, ChosenRecipeIsPlannedShownAndPrinted)
{
    ornekSirketAc();
    onizlemeYakala();
    satir(un, 1, 1, 7);
    satir(seker, 1, 1, 3);
    auto* yazdir = form->findChild<QToolButton*>(u"btnYazdir"_s);
    ASSERT_NE(yazdir, nullptr);
    // Printing stays disabled until a query has produced a plan.
    EXPECT_FALSE(yazdir->isEnabled());
    EXPECT_EQ(c<QLineEdit>("edtPlanlananMiktar")->text(), u"1"_s);

    // Without a choice nothing is read; the query then asks for a recipe.
    ReceteSecimGirisi().fnk_ReceteSEC = [] { return TReceteSecim {}; };
    c<QPushButton>("btnReceteSec")->click();
    {
        Dialogs::ScriptedAnswers cevap;
        form->btnSorgulaClick();
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"Önce Bir ürün reçetesi seçin."_s);
    }

    // The choice carries its flag, the recipe's id and its name. The product name checked below is
    // not part of it and has to come from the loaded recipe.
    ReceteSecimGirisi().fnk_ReceteSEC = [this] { return TReceteSecim { true, recete, u"EKMEK REÇETESİ"_s }; };
    c<QPushButton>("btnReceteSec")->click();
    EXPECT_EQ(c<QLineEdit>("edtReceteAdi")->text(), u"EKMEK REÇETESİ"_s);
    EXPECT_EQ(c<QLineEdit>("edtStokAdi")->text(), u"EKMEK"_s);
    c<QLineEdit>("edtPlanlananMiktar")->setText(u"5"_s);
    form->btnSorgulaClick();
    EXPECT_TRUE(yazdir->isEnabled());
    EXPECT_EQ(form->plan.UretimPlanDokum.recordCount(), 3);
    // The first row is a consumed component, not the product.
    EXPECT_EQ(c<ui::DataGrid>("DBGPlan")->displayText(0, u"İşlem Kodu"_s), u"Harcanan Stok"_s);

    form->btnYazdirClick();
    ASSERT_EQ(onizlemeSayisi, 1);
    // The printed text must carry the recipe's name, both verdicts, the product's sentence and the
    // company's name.
    for (const QString& beklenen : { u"EKMEK REÇETESİ"_s, u"EKSİK STOK"_s, u"Yeteri Stok"_s, u"Ürün harcanmıyor."_s,
             u"Örnek Gıda Ticaret Ltd. Şti."_s })
        EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();

    // A text that is no number is refused with a message; the plan shown stays.
    Dialogs::ScriptedAnswers cevap;
    c<QLineEdit>("edtPlanlananMiktar")->setText(u"beş"_s);
    form->btnSorgulaClick();
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, fnk_PlanMiktarMesaji());
    EXPECT_EQ(form->plan.UretimPlanDokum.recordCount(), 3);
}

} // namespace
