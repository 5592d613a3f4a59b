// Product recipes: a component's amounts (VAT included and excluded, no price), the cost and the
// unit cost, the editor (a new recipe with its product and components, the name and batch checks,
// the component delete and its question), the list (literal search, the side, the delete in one
// transaction, only on "Evet", a failed write changing nothing) and the picker's choice flag.
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokEkranlari.h"
#include "stok/StokKartGiris.h"
#include "stok/uretim/ReceteEkleDuzeltU.h"
#include "stok/uretim/ReceteKurallari.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "stok/uretim/UReceteListU.h"
#include "stok/uretim/UReceteSECu.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// These tests run the recipe code on a company database: helpers write rows, a form or function
// acts on them, and the outcome is read back from the table or from the form. The editor and the
// picker are reached through functions that return a reference, so their state outlives a test and
// TearDown has to reset it. Their windows are replaced by callbacks (pencereGoster, gosterici)
// that play the user. A Dialogs::ScriptedAnswers object must exist before the action that raises a
// message, as it supplies the answers and records the texts.
class ReceteEkranTest : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        m_girisler = StokKartGirisleri();
    }
    void TearDown() override
    {
        StokKartGirisleri() = m_girisler;
        TFrmUrunReceteOlustur& e = FrmUrunReceteOlustur();
        e.pencereGoster = nullptr;
        e.AdoKalemler.cancel();
        e.AdoKalemler.close();
        e.AdoBaslik.cancel();
        e.AdoBaslik.close();
        TfrmUrunReceteSEC::gosterici() = [](TfrmUrunReceteSEC& f) { f.exec(); };
        frmUrunReceteSEC().AdoBaslikRecete.close();
        ReceteTest::TearDown();
    }

    // The stock picker answers with card `stokId` as its current row.
    void stokSecilecek(int stokId)
    {
        StokKartGirisleri().fnk_StokSEC = [stokId](bool) {
            TStokSecim s;
            s.cbSecimOK = true;
            s.satir = kartSecimi(stokId);
            return s;
        };
    }

    // Reads the component rows straight from the table, so a check does not depend on what the
    // editor holds in memory. Deleted rows are included and the order is that of RECETEID.
    static QStringList kalemResmi(int receteId)
    {
        QStringList out;
        auto st = conn().query(u"SELECT STOKID, ISLEMKODU, MIKTAR, BFIYAT, KDVORAN, KDVDAHIL, KDVTUTAR, NETTUTAR, "
                               "ANARECETEID, SILINDI FROM "_s
                + receteTablosu() + u" WHERE ANARECETEID=? ORDER BY RECETEID"_s,
            { receteId });
        while (st->next()) {
            QStringList r;
            // Columns 0 and 8 are ids and stay whole numbers; the others get two decimals, so a
            // flag of 0 reads "0.00".
            for (int i = 0; i < 10; ++i)
                r << (i == 0 || i == 8 ? st->value(i).toString() : QString::number(st->value(i).toDouble(), 'f', 2));
            out << r.join(u'|');
        }
        return out;
    }

    TStokKartGirisleri m_girisler;
};

// ---- amounts and cost

TEST(ReceteSatirTutari, VatIncludedOrAddedAndNothingWithoutAPrice)
{
    struct Durum {
        double miktar, fiyat;
        bool dahil;
        double oran;
        bool bos;
        double net, kdv;
    };
    // With VAT included, 2 × 59 = 118 already contains 18 of VAT and the net stays 118. With VAT
    // on top, 118 × 0.18 = 21.24 is added, giving 139.24. So netTutar carries the VAT in both
    // cases. The last row expects bos with both amounts 0, although quantity and rate are set.
    const Durum durumlar[] = {
        { 2, 59, true, 18, false, 118, 18 },
        { 2, 59, false, 18, false, 139.24, 21.24 },
        { 3, 10, false, 0, false, 30, 0 },
        { 5, 0, false, 18, true, 0, 0 },
    };
    for (const Durum& d : durumlar) {
        const TReceteSatirTutari t = fnk_ReceteSatirTutari(d.miktar, d.fiyat, d.dahil, d.oran);
        EXPECT_EQ(t.bos, d.bos) << d.miktar << " " << d.fiyat;
        EXPECT_NEAR(t.netTutar, d.net, 1e-9) << d.fiyat << " " << d.dahil;
        EXPECT_NEAR(t.kdvTutar, d.kdv, 1e-9) << d.fiyat << " " << d.dahil;
    }
}

TEST_F(ReceteEkranTest, CostIsTheLiveComponentsOverTheBatch)
{
    const int ekmek = kart(u"EKMEK"_s), un = kart(u"UN"_s), su = kart(u"SU"_s), tuz = kart(u"TUZ"_s);
    const int r = receteEkle(ekmek, 4);
    receteKalemi(r, un, 2, 30, 0, { { u"NETTUTAR"_s, 60.0 } });
    receteKalemi(r, su, 1, 40, 1, { { u"NETTUTAR"_s, 40.0 } }); // produced lines count too
    receteKalemi(r, tuz, 1, 500, 0, { { u"NETTUTAR"_s, 500.0 }, { u"SILINDI"_s, true } });
    // 60 + 40 = 100 over a batch of 4 gives 25. The deleted line would raise the total to 600 if
    // it were counted.
    const TReceteMaliyet m = fnk_ReceteMaliyeti(r, 4);
    EXPECT_DOUBLE_EQ(m.toplam, 100);
    EXPECT_DOUBLE_EQ(m.birim, 25);

    // This component is written without a NETTUTAR, so the cost has no amount to add up and must
    // still come out as 0.
    const int bos = receteEkle(ekmek, 4, u"FİYATSIZ"_s);
    receteKalemi(bos, un, 2);
    const TReceteMaliyet sifir = fnk_ReceteMaliyeti(bos, 4);
    EXPECT_EQ(sifir.toplam, 0);
    EXPECT_EQ(sifir.birim, 0);
    // A batch of 0 left in an old file divides nothing.
    EXPECT_EQ(fnk_ReceteMaliyeti(r, 0).birim, 0);
}

// ---- the editor

TEST_F(ReceteEkranTest, ANewRecipeTakesItsProductAndComponentsWithTheirAmounts)
{
    const int ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s } });
    // The price is 59 without VAT and the rate is 18. The test never types either into the
    // component, so the expected line proves that they come from this card.
    const int un = kart(u"UN"_s,
        { { u"STOKBIRIM"_s, u"KG"_s }, { u"ALISFIYAT1"_s, 59.0 }, { u"KDVORAN"_s, 18.0 },
            { u"KDVDAHILALISFIYAT"_s, false } });
    TFrmUrunReceteOlustur& e = FrmUrunReceteOlustur();
    Dialogs::ScriptedAnswers cevaplar;
    QString toplam, birim;
    // The callback runs inside fnk_ReceteEKLE in place of the window. It holds references to
    // locals of this test, which is why TearDown clears pencereGoster. An ASSERT that fails in
    // here leaves only the lambda; the checks after the call still run.
    e.pencereGoster = [&](TFrmUrunReceteOlustur& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>(u"edtReceteAdi"_s)->text(), u"YENİ REÇETE"_s);
        // Components need a product first.
        f.btnStokEkleClick();
        // The picker gets its answer only now: the component click above has to end in the
        // message, without a product chosen.
        stokSecilecek(ekmek);
        f.btnStokSecClick(); // the header is written at once
        ASSERT_GT(f.receteId(), 0);
        stokSecilecek(un);
        f.btnStokEkleClick();
        // Only the quantity is entered by hand; the amounts have to follow from it by the time the
        // line is saved.
        f.AdoKalemler.fieldByName(u"MIKTAR"_s)->setValue(2.0);
        f.btnHareketKaydetClick();
        toplam = f.toplamMaliyetMetni();
        birim = f.birimMaliyetMetni();
    };
    e.fnk_ReceteEKLE();

    EXPECT_EQ(cevaplar.texts(), QStringList { u"Reçete için bir stok belirleyin."_s });
    const int r = e.receteId();
    auto st = conn().query(u"SELECT RECETEADI, STOKID, STOKBIRIM, ISLEMKODU, MIKTAR, ANARECETEID, SILINDI FROM "_s
            + receteTablosu() + u" WHERE RECETEID=?"_s,
        { r });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"YENİ REÇETE"_s);
    EXPECT_EQ(st->value(1).toInt(), ekmek);
    EXPECT_EQ(st->value(2).toString(), u"ADET"_s);
    // ISLEMKODU 1 is the producing side, the batch starts at 1, and ANARECETEID 0 marks the row as
    // a header, not a component.
    EXPECT_EQ(st->value(3).toInt(), 1);
    EXPECT_EQ(st->value(4).toDouble(), 1.0);
    EXPECT_EQ(st->value(5).toInt(), 0);
    EXPECT_EQ(st->value(6).toInt(), 0);
    // 2 × 59 with 18 % on top: VAT 21.24, net 139.24, stored with the line.
    EXPECT_EQ(kalemResmi(r), QStringList { u"%1|0.00|2.00|59.00|18.00|0.00|21.24|139.24|%2|0.00"_s.arg(un).arg(r) });
    EXPECT_EQ(e.AdoKalemler.recordCount(), 1);
    EXPECT_EQ(toplam, u"139,24"_s);
    // Unit cost and total are equal because the new recipe keeps its batch of 1.
    EXPECT_EQ(birim, u"139,24"_s);
}

TEST_F(ReceteEkranTest, SaveRefusesAShortNameAndABatchNotAboveZero)
{
    const int ekmek = kart(u"EKMEK"_s);
    const int r = receteEkle(ekmek, 2);
    TFrmUrunReceteOlustur& e = FrmUrunReceteOlustur();
    Dialogs::ScriptedAnswers cevaplar;
    e.pencereGoster = [&](TFrmUrunReceteOlustur& f) {
        f.AdoBaslik.edit();
        f.AdoBaslik.fieldByName(u"RECETEADI"_s)->setValue(u"AB"_s);
        f.btnHareketKaydetClick();
        // Three letters pass the name check where two did not, so the two refusals that follow can
        // only come from the batch.
        f.AdoBaslik.fieldByName(u"RECETEADI"_s)->setValue(u"ABC"_s);
        for (double parti : { 0.0, -1.0 }) {
            f.AdoBaslik.fieldByName(u"MIKTAR"_s)->setValue(parti);
            f.btnHareketKaydetClick();
        }
        // A refused save leaves the header in edit state, so the typed values can still be
        // corrected. Closing afterwards must not write them, which the query below checks.
        EXPECT_EQ(f.AdoBaslik.state(), db::RowSet::State::Edit);
        f.btnKapatClick();
    };
    e.fnk_ReceteDUZELT(r);
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"Reçete Başlığı Yetersiz veya Yok"_s, fnk_RecetePartiMesaji(), fnk_RecetePartiMesaji() }));
    auto st = conn().query(u"SELECT RECETEADI, MIKTAR FROM "_s + receteTablosu() + u" WHERE RECETEID=?"_s, { r });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"EKMEK REÇETESİ"_s);
    EXPECT_EQ(st->value(1).toDouble(), 2.0);
}

TEST_F(ReceteEkranTest, AComponentIsDeletedOnlyOnEvetAndLeavesEditorAndCost)
{
    const int ekmek = kart(u"EKMEK"_s), un = kart(u"UN"_s), tuz = kart(u"TUZ"_s);
    const int r = receteEkle(ekmek, 1);
    receteKalemi(r, un, 1, 10, 0, { { u"NETTUTAR"_s, 10.0 } });
    const int tuzSatiri = receteKalemi(r, tuz, 1, 5, 0, { { u"NETTUTAR"_s, 5.0 } });
    TFrmUrunReceteOlustur& e = FrmUrunReceteOlustur();
    QStringList toplamlar;
    e.pencereGoster = [&](TFrmUrunReceteOlustur& f) {
        toplamlar << f.toplamMaliyetMetni();
        // mrYes comes last because it removes the line that the other two answers must leave in
        // place.
        for (int cevap : { Dialogs::mrNo, Dialogs::mrCancel, Dialogs::mrYes }) {
            // The delete works on the current row, so the salt line is looked up again in each
            // round.
            f.AdoKalemler.locate(u"RECETEID"_s, tuzSatiri);
            Dialogs::ScriptedAnswers c { cevap };
            f.btnSilClick();
            EXPECT_EQ(c.shown().size(), 1u);
            toplamlar << QString::number(f.AdoKalemler.recordCount()) + u" "_s + f.toplamMaliyetMetni();
        }
    };
    e.fnk_ReceteDUZELT(r);
    // The cost starts at 10 + 5 = 15 and stays there with 2 lines after No and Cancel. After Yes,
    // 1 line and 10 remain.
    EXPECT_EQ(toplamlar, (QStringList { u"15,00"_s, u"2 15,00"_s, u"2 15,00"_s, u"1 10,00"_s }));
    // The deleted line stays in the table, flagged and stamped with the user's id.
    auto st = conn().query(
        u"SELECT SILINDI, SILINDI_USERID FROM "_s + receteTablosu() + u" WHERE RECETEID=?"_s, { tuzSatiri });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), kKullaniciId);
}

// ---- the list and the picker

TEST_F(ReceteEkranTest, ListSearchesLiterallyAndShowsTheSideAndCost)
{
    const int ekmek = kart(u"EKMEK"_s);
    // The names are picked to expose wildcards. An unescaped "%" would match every live recipe,
    // and an unescaped "_" would find BEYAZXEKMEK too. The deleted recipe also contains "%", so it
    // would turn up if deleted rows were not left out.
    const int yuzde = receteEkle(ekmek, 4, u"%50 KEPEKLİ"_s);
    receteKalemi(yuzde, kart(u"UN"_s), 1, 100, 0, { { u"NETTUTAR"_s, 100.0 } });
    receteEkle(ekmek, 1, u"BEYAZ_EKMEK"_s);
    receteEkle(ekmek, 1, u"BEYAZXEKMEK"_s, { { u"ISLEMKODU"_s, 0 } });
    receteEkle(ekmek, 1, u"SİLİNMİŞ %"_s, { { u"SILINDI"_s, true } });

    TFrmUrunReceteList liste;
    const auto adlar = [&](const QString& metin) {
        liste.findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(metin);
        EXPECT_TRUE(liste.fnk_AramaYap());
        QStringList out;
        for (int i = 0; i < liste.AdoRecete.recordCount(); ++i)
            out << liste.AdoRecete.valueAt(i, liste.AdoRecete.fieldIndex(u"RECETEADI"_s)).toString();
        return out;
    };
    EXPECT_EQ(adlar(u"%"_s), QStringList { u"%50 KEPEKLİ"_s });
    EXPECT_EQ(adlar(u"_"_s), QStringList { u"BEYAZ_EKMEK"_s });
    // The quote is searched for as plain text. No name contains it, so the list is empty instead
    // of full.
    EXPECT_EQ(adlar(u"' OR 1=1 --"_s), QStringList {});
    EXPECT_EQ(adlar({}).size(), 3);

    liste.AdoRecete.locate(u"RECETEID"_s, yuzde);
    liste.fnk_ReceteGoster();
    // ISLEMKODU 1 reads as stock coming in; the recipe written with 0 is expected to read as going
    // out further down. The unit cost is 100 over a batch of 4.
    EXPECT_EQ(liste.tarafMetni(), u"STOK GİRER"_s);
    EXPECT_EQ(liste.toplamMaliyetMetni(), u"100,00"_s);
    EXPECT_EQ(liste.birimMaliyetMetni(), u"25,00"_s);
    EXPECT_EQ(liste.AdoKalemler.recordCount(), 1);
    liste.AdoRecete.locate(u"RECETEADI"_s, u"BEYAZXEKMEK"_s);
    liste.fnk_ReceteGoster();
    EXPECT_EQ(liste.tarafMetni(), u"STOK ÇIKAR"_s);
    // This recipe has no components, so the line of the recipe shown before must be gone.
    EXPECT_EQ(liste.AdoKalemler.recordCount(), 0);
}

TEST_F(ReceteEkranTest, ARecipeIsDeletedWholeOnlyOnEvet)
{
    const int ekmek = kart(u"EKMEK"_s), un = kart(u"UN"_s);
    const int r = receteEkle(ekmek, 1);
    receteKalemi(r, un, 2);
    receteKalemi(r, un, 3);
    // Counts over the whole table, header and components alike, but only rows stamped with this
    // user. A query without a row gives -1, which no check expects.
    const auto silinenler = [] {
        auto st
            = conn().query(u"SELECT COUNT(*) FROM "_s + receteTablosu() + u" WHERE SILINDI=1 AND SILINDI_USERID=?"_s,
                { kKullaniciId });
        return st->next() ? st->value(0).toInt() : -1;
    };
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrCancel };
        EXPECT_FALSE(fnk_ReceteSil(r));
        EXPECT_EQ(c.texts(),
            QStringList { u"REÇETEYİ TAMAMEN SİLMEK ÜZERESİNİZ\rReçeteyi silmeniz önceki üretimleri etkilemez\rDevam "
                          "Etmek İstiyor musunuz?"_s });
    }
    EXPECT_EQ(silinenler(), 0);
    {
        Dialogs::ScriptedAnswers c;
        // Id 0 stands for no recipe: the call ends in a message and the question is not asked.
        EXPECT_FALSE(fnk_ReceteSil(0));
        EXPECT_EQ(c.texts(), QStringList { u"Silmeye Uygun Reçete Bulunamadı"_s });
    }
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    EXPECT_TRUE(fnk_ReceteSil(r));
    // One header and two components.
    EXPECT_EQ(silinenler(), 3);
    TFrmUrunReceteList liste;
    ASSERT_TRUE(liste.fnk_AramaYap());
    EXPECT_TRUE(liste.AdoRecete.isEmpty());
}

TEST_F(ReceteEkranTest, AFailedRecipeDeleteChangesNothing)
{
    const int r = receteEkle(kart(u"EKMEK"_s), 1);
    receteKalemi(r, kart(u"UN"_s), 2);
    receteKalemi(r, kart(u"SU"_s), 1);
    // Each round makes the n-th write to the recipe table fail. Rounds 1 to 3 hit the three row
    // updates and must undo everything; in round 4 no write is left to fail, so the delete
    // succeeds and the loop ends.
    for (int n = 1; n <= 5; ++n) {
        const QStringList once = tabloResmi(receteTablosu());
        yazmaHatasiKur(n, { receteTablosu() });
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        const bool silindi = fnk_ReceteSil(r);
        // The forced failure is lifted before the checks, so that they and the next round start
        // without it.
        yazmaHatasiKaldir();
        if (silindi) {
            EXPECT_EQ(n, 4); // two components and the header written
            break;
        }
        EXPECT_EQ(tabloResmi(receteTablosu()), once) << n;
        EXPECT_TRUE(butunlukTamam()) << n;
        EXPECT_TRUE(c.texts().contains(u"Reçete silinemedi. Hiçbir kayıtta değişiklik yapılmadı."_s)) << n;
    }
}

TEST_F(ReceteEkranTest, PickerChoiceCountsOnlyWhenApplied)
{
    const int ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s } });
    const int r
        = receteEkle(ekmek, 2, u"EKMEK REÇETESİ"_s, { { u"STOKADI"_s, u"EKMEK"_s }, { u"STOKBIRIM"_s, u"ADET"_s } });
    TfrmUrunReceteSEC& s = frmUrunReceteSEC();
    // Stands in for the modal window: search, then apply the choice on the current row.
    TfrmUrunReceteSEC::gosterici() = [](TfrmUrunReceteSEC& f) {
        ASSERT_TRUE(f.fnk_AramaYap());
        f.fnk_SecimUygula();
    };
    TReceteSecim secim = s.fnk_ReceteSEC();
    ASSERT_TRUE(secim.cbSecimOK);
    EXPECT_EQ(secim.satir.value(u"RECETEID"_s).toInt(), r);
    EXPECT_EQ(secim.satir.value(u"STOKADI"_s).toString(), u"EKMEK"_s);
    EXPECT_EQ(secim.satir.value(u"MIKTAR"_s).toDouble(), 2.0);
    // "    KAPAT    " after an earlier choice is no choice.
    TfrmUrunReceteSEC::gosterici() = [](TfrmUrunReceteSEC& f) { f.close(); };
    // The same picker object still carries the first choice, so fnk_ReceteSEC has to clear the
    // flag before it shows the window.
    EXPECT_FALSE(s.fnk_ReceteSEC().cbSecimOK);
    EXPECT_FALSE(s.cbSecimOK->isChecked());
}

TEST_F(ReceteEkranTest, TheRecipeListIsRegisteredForItsMenuCode)
{
    // The shared editor hooks are copied and put back around the registration, because this
    // fixture's TearDown does not restore them.
    const THareketEditorleri editorler = HareketEditorleri();
    TEkranKaydi k;
    fnk_StokEkranlariniKaydet(k);
    HareketEditorleri() = editorler;
    ASSERT_TRUE(k.FrmUrunReceteList.hazir());
    EXPECT_EQ(k.FrmUrunReceteList.form(), &FrmUrunReceteList());
    EXPECT_EQ(k.FrmUrunReceteList.kod(), 901);
}

} // namespace
