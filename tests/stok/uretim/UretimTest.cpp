// Production runs: the rows a run writes (scaled components, a produced component coming in, a
// deleted one absent, the run's date, warehouse and the company's currency on every row), carrying
// out again (one live set on "Evet", the first kept on "Hayır"), the refusals (no recipe, a deleted
// recipe, one without live components, a batch of 0), the number, the balance cache after commit,
// the delete (only on "Evet"), a failed write leaving the file as it was, and the router's entry.
#include "cari/HareketEditorleri.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/JetDate.h"
#include "stok/StokEkranlari.h"
#include "stok/uretim/ReceteTestSupport.h"
#include "stok/uretim/UretimKurallari.h"
#include "stok/uretim/UretimListesiU.h"
#include "stok/uretim/UretimYapEkleDuzeltU.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace {

// Fixture around one bread recipe with a batch of 2 that takes 4 flour and 1 sugar. A row's
// quantity is the component's amount times the run's quantity over the batch, so a run of 5
// (factor 2.5) takes 10 flour and 2.5 sugar; the figures expected in the tests follow from this.
class UretimTest : public ReceteTest {
protected:
    void SetUp() override
    {
        // The base class goes up first and comes down last, because the helpers used below for
        // cards, warehouse and recipe are its own.
        ReceteTest::SetUp();
        // The hooks and the editor table are shared by the whole program, so both are saved before
        // being replaced and TearDown puts them back for the tests that follow.
        m_kancalar = TfonkKontrol::kancalar();
        // Components go below zero here: no limit warning, only the queue is watched.
        TfonkKontrol::kancalar() = {};
        // Ids are appended in call order and repeats are kept, so comparing the whole list also
        // catches a card queued twice.
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = [this](int id, bool) { kuyruk << id; };
        m_editorler = HareketEditorleri();
        fnk_UretimAlanlariKur(uretim);

        ekmek = kart(u"EKMEK"_s, { { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKKODUTXT"_s, u"E-1"_s } });
        un = kart(u"UN"_s, { { u"STOKBIRIM"_s, u"KG"_s } });
        seker = kart(u"ŞEKER"_s, { { u"STOKBIRIM"_s, u"KG"_s } });
        kepek = kart(u"KEPEK"_s);
        depo = depoEkle(u"İMALAT DEPO"_s);
        recete = receteEkle(ekmek, 2, u"EKMEK REÇETESİ"_s,
            { { u"STOKADI"_s, u"EKMEK"_s }, { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKKODUTXT"_s, u"E-1"_s } });
        receteKalemi(recete, un, 4, 10, 0, { { u"STOKADI"_s, u"UN"_s }, { u"STOKBIRIM"_s, u"KG"_s } });
        receteKalemi(recete, seker, 1, 20, 0, { { u"STOKADI"_s, u"ŞEKER"_s }, { u"STOKBIRIM"_s, u"KG"_s } });
    }
    void TearDown() override
    {
        uretim.close();
        TfonkKontrol::kancalar() = m_kancalar;
        HareketEditorleri() = m_editorler;
        // The form is one shared instance. Its window hook may hold references to a finished
        // test's locals, so it is cleared here, and cancel drops an unfinished edit before the
        // datasets are closed.
        TFrmUretEkleDuzelt& f = FrmUretEkleDuzelt();
        f.pencereGoster = nullptr;
        f.AdoUretim.cancel();
        f.AdoUretim.close();
        f.AdoHareketler.close();
        ReceteTest::TearDown();
    }

    static QVariantMap receteSecimi(int id)
    {
        // Hands over a recipe the way a picker would, keyed by upper-case column name. SILINDI is
        // not looked at, so a deleted recipe can still be chosen, and id 0 finds no row and gives
        // an empty map, which is the "no recipe" case.
        QVariantMap m;
        auto st = conn().query(u"SELECT RECETEID, RECETEADI, STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU, MIKTAR FROM "_s
                + receteTablosu() + u" WHERE RECETEID=?"_s,
            { id });
        if (st->next())
            for (int i = 0; i < 7; ++i)
                m.insert(st->columnName(i).toUpper(), st->value(i));
        return m;
    }

    // A new run of recipe `r` for `miktar` on 10.04.2026 in the test's warehouse, not saved.
    void yeniUretim(int r, double miktar)
    {
        // Id 0 starts from no existing run. The ASSERT needs a function that returns void, which
        // is why the helper hands nothing back and tests read the dataset instead.
        ASSERT_TRUE(fnk_UretimBul(uretim, 0));
        fnk_UretimYeni(uretim);
        fnk_UretimReceteKoy(uretim, receteSecimi(r));
        // Quantity and date are set last, so they stand whatever choosing the recipe has filled
        // in.
        uretim.fieldByName(u"MIKTAR"_s)->setValue(miktar);
        uretim.fieldByName(u"TARIH"_s)->setValue(QDateTime(QDate(2026, 4, 10), QTime(0, 0)));
    }
    // Reads the record the dataset stands on, so it names the run most recently carried out only
    // while the dataset has not been moved to another one.
    int uretimId() const { return uretim.fieldByName(u"URETIMBASLIKID"_s)->asInteger(); }

    // The run's journal rows: "STOKID|side|quantity|in|out|live|user".
    static QStringList satirlar(int uretimId)
    {
        // Deleted rows are listed too, marked "sil", so a replaced set stays visible beside the
        // new one. Ordering by row id puts the older set first. An issue of 2.5 sugar reads
        // "id|0|2.5|0|2.5|canlı|0": side 0 is out, side 1 is in.
        QStringList out;
        auto st = conn().query(u"SELECT STOKID, ISLEMKODU, MIKTAR, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK, SILINDI, "
                               "SILINDI_USERID FROM "_s
                + tablo() + u" WHERE URETIMBASLIKID=? AND HAREKETTURKODU=9 ORDER BY CARIHAREKETID"_s,
            { uretimId });
        while (st->next())
            out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(st->value(0).toInt())
                       .arg(st->value(1).toInt())
                       .arg(st->value(2).toDouble())
                       .arg(st->value(3).toDouble())
                       .arg(st->value(4).toDouble())
                       .arg(st->value(5).toInt() ? u"sil"_s : u"canlı"_s)
                       .arg(st->value(6).toInt());
        return out;
    }
    // Covers journal and run headers together, so a run header left behind without its rows would
    // show up as a difference as well.
    QStringList tumu() const { return tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"URETIMBASLIK"_s); }

    db::Dataset uretim;
    // Card ids passed to the balance hook since the test began or last cleared the list.
    QList<int> kuyruk;
    int ekmek = 0, un = 0, seker = 0, kepek = 0, depo = 0, recete = 0;

private:
    TfonkKontrol::Kancalar m_kancalar;
    THareketEditorleri m_editorler;
};

// With a run of 5 on a batch of 2 the factor is 2.5, so the by-product of 0.5 comes in as 1.25 on
// side 1 while flour and sugar go out on side 0.
TEST_F(UretimTest, ARunWritesTheProductAndScaledComponentsOnItsDateWarehouseAndCurrency)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    receteKalemi(recete, kepek, 0.5, 0, 1); // a by-product comes in, scaled the same way
    // The deleted salt line must show up neither in the rows nor in the queue, which is why both
    // are compared as whole lists.
    receteKalemi(recete, kart(u"TUZ"_s), 1, 0, 0, { { u"SILINDI"_s, true } });
    yeniUretim(recete, 5);
    // One answer serves two texts: only the question takes it, the closing message needs none.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    ASSERT_TRUE(fnk_UretimYap(uretim));
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"Üretim yapmak istiyor musunuz.Üretim reçetenize göre stoklarınız artar veya azalır."_s,
            u"İŞLEM BAŞARIYLA TAMAMLANDI..."_s }));
    const int id = uretimId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(satirlar(id),
        (QStringList { u"%1|1|5|5|0|canlı|0"_s.arg(ekmek), u"%1|0|10|0|10|canlı|0"_s.arg(un),
            u"%1|0|2.5|0|2.5|canlı|0"_s.arg(seker), u"%1|1|1.25|1.25|0|canlı|0"_s.arg(kepek) }));
    // DISTINCT folds the run's rows into one only if all of these columns agree, so a second
    // result row would mean that some row differs in date, warehouse, currency or second-unit
    // factor.
    auto st = conn().query(u"SELECT DISTINCT TARIH, DEPOID, DEPOADI, PARABIRIMID, STOKBIRIM2_KATSAYI, "
                           "STOKBIRIM2_KATSAYIISLEMKODU FROM "_s
            + tablo() + u" WHERE URETIMBASLIKID=?"_s,
        { id });
    ASSERT_TRUE(st->next());
    // The column holds a Jet date number and has to be converted before it can be compared with a
    // QDateTime.
    EXPECT_EQ(fromJetDate(st->value(0).toDouble()), QDateTime(QDate(2026, 4, 10), QTime(0, 0)));
    EXPECT_EQ(st->value(1).toInt(), depo);
    EXPECT_EQ(st->value(2).toString(), u"İMALAT DEPO"_s);
    EXPECT_EQ(st->value(3).toString(), u"EUR"_s);
    EXPECT_EQ(st->value(4).toDouble(), 1.0);
    EXPECT_EQ(st->value(5).toString(), u"X"_s);
    EXPECT_FALSE(st->next()) << "every row the same";
    // The product row's texts come from the recipe header; each card queued once, after commit.
    auto urun = conn().query(u"SELECT STOKADI, STOKBIRIM, STOKKODUTXT, BFIYAT2, MIKTAR2 FROM "_s + tablo()
            + u" WHERE URETIMBASLIKID=? AND STOKID=?"_s,
        { id, ekmek });
    ASSERT_TRUE(urun->next());
    EXPECT_EQ(urun->value(0).toString(), u"EKMEK"_s);
    EXPECT_EQ(urun->value(1).toString(), u"ADET"_s);
    EXPECT_EQ(urun->value(2).toString(), u"E-1"_s);
    // With a second-unit factor of 1 the second quantity equals the run's 5.
    EXPECT_EQ(urun->value(4).toDouble(), 5.0);
    EXPECT_EQ(kuyruk, (QList<int> { ekmek, un, seker, kepek }));
    // Numbered from the counter when the number was left empty.
    EXPECT_FALSE(uretim.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
}

TEST_F(UretimTest, CarryingOutAgainLeavesOneLiveSetOnlyOnEvet)
{
    // A run of 2 equals the batch, so the factor is 1 and the rows carry the recipe's own 4 and 1.
    yeniUretim(recete, 2);
    uretim.fieldByName(u"EVRAKNO"_s)->setValue(u"ÜR-7"_s);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimYap(uretim));
    }
    const int id = uretimId();
    // A number that was typed in is kept; the counter is only for an empty one.
    EXPECT_EQ(uretim.fieldByName(u"EVRAKNO"_s)->asString(), u"ÜR-7"_s);
    const QStringList ilk = satirlar(id);
    ASSERT_EQ(ilk.size(), 3);
    {
        // The first answer agrees to produce, the second refuses to replace the earlier set. Both
        // questions must appear, and the rows must then equal the ones read before.
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrNo };
        EXPECT_FALSE(fnk_UretimYap(uretim));
        EXPECT_EQ(c.shown().size(), 2u);
        EXPECT_TRUE(c.texts().value(1).startsWith(u"Bu üretim önceden gerçekleşmiş görünüyor.\r"_s));
    }
    EXPECT_EQ(satirlar(id), ilk);

    // A completed run leaves the record in browse state, so it has to be put into edit before its
    // quantity can change.
    uretim.edit();
    uretim.fieldByName(u"MIKTAR"_s)->setValue(4.0);
    // Emptied so that the check below sees only what the second run queues.
    kuyruk.clear();
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimYap(uretim));
    }
    // The old set stays in the file marked deleted with user 0, and the new one follows it with
    // factor 4 / 2 = 2, giving 4 bread, 8 flour and 2 sugar.
    EXPECT_EQ(satirlar(id),
        (QStringList { u"%1|1|2|2|0|sil|0"_s.arg(ekmek), u"%1|0|4|0|4|sil|0"_s.arg(un),
            u"%1|0|1|0|1|sil|0"_s.arg(seker), u"%1|1|4|4|0|canlı|0"_s.arg(ekmek), u"%1|0|8|0|8|canlı|0"_s.arg(un),
            u"%1|0|2|0|2|canlı|0"_s.arg(seker) }));
    // Six rows were touched, three retired and three new, yet each card is queued once.
    EXPECT_EQ(kuyruk, (QList<int> { ekmek, un, seker }));
}

TEST_F(UretimTest, RunsOfAMissingDeletedEmptyOrZeroBatchRecipeWriteNothing)
{
    const int silinmis = receteEkle(ekmek, 2, u"SİLİNMİŞ"_s, { { u"SILINDI"_s, true } });
    const int bos = receteEkle(ekmek, 2, u"BOŞ"_s);
    // The recipe does have a component line, but a deleted one, so a check that merely counted
    // lines would let it through.
    receteKalemi(bos, un, 1, 0, 0, { { u"SILINDI"_s, true } });
    const int sifir = receteEkle(ekmek, 0, u"SIFIR PARTİ"_s);
    // The component is live and the quantity valid, which leaves the batch as the only thing
    // wrong. Scaling divides by the batch, so 0 has to be refused before any row is worked out.
    receteKalemi(sifir, un, 1);
    const QString secin = u"Üretim yapmak için bir ürün reçetesi seçin."_s;
    const QString miktarHatasi = u"Miktar Sıfırdan büyük olması gerekir."_s;
    struct Durum {
        const char* ad;
        int recete;
        QString mesaj;
        // A valid quantity by default, so in the recipe cases only the recipe can cause the
        // refusal.
        double miktar = 5;
    };
    const Durum durumlar[] = {
        { "no recipe", 0, secin },
        { "deleted recipe", silinmis, secin },
        { "no live component", bos, secin },
        { "batch 0", sifir, fnk_RecetePartiMesaji() },
        // A run of 0 or below would take the product out and put the components back.
        { "quantity 0", recete, miktarHatasi, 0 },
        { "quantity -2", recete, miktarHatasi, -2 },
    };
    for (const Durum& d : durumlar) {
        yeniUretim(d.recete, d.miktar);
        // Taken after the new run is prepared, so any difference later comes from fnk_UretimYap
        // alone.
        const QStringList once = tumu();
        // No answer is scripted: a refusal has to come before the confirmation question, with its
        // message as the single text shown.
        Dialogs::ScriptedAnswers c;
        EXPECT_FALSE(fnk_UretimYap(uretim)) << d.ad;
        EXPECT_EQ(c.texts(), QStringList { d.mesaj }) << d.ad;
        EXPECT_EQ(tumu(), once) << d.ad;
    }
    // Checked once after the loop, as the list is not cleared between cases and a queued card from
    // any of them would still be in it.
    EXPECT_TRUE(kuyruk.isEmpty());
}

TEST_F(UretimTest, WithNoNegativeStockOnARunNeedsItsComponentsOnHand)
{
    const bool ayar = Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme;
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    // The setting is program-wide, and the guard puts it back on each way out, including the early
    // return of a failed ASSERT.
    const auto geriKoy = qScopeGuard([ayar] { Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = ayar; });
    // 2 breads take 4 flour and 1 sugar; 10 flour and 2 sugar on hand.
    satir(un, 1, 1, 10);
    satir(seker, 1, 1, 2);

    // The factor is 6 / 2 = 3, so the run wants 12 flour with 10 on hand and 3 sugar with 2 on
    // hand.
    yeniUretim(recete, 6); // 12 flour
    const QStringList once = tumu();
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        // The stock check comes after the confirmation, so its message is the second text. Only
        // its beginning is compared because amounts follow it.
        EXPECT_FALSE(fnk_UretimYap(uretim));
        ASSERT_EQ(c.texts().size(), 2);
        EXPECT_TRUE(c.texts().value(1).startsWith(u"Stok Miktarınız yetersiz \rMevcut Miktar :"_s))
            << c.texts().value(1).toStdString();
    }
    EXPECT_EQ(tumu(), once);
    EXPECT_TRUE(kuyruk.isEmpty());

    // The refused run is still an unsaved record and is dropped before a new one is begun.
    uretim.cancel();
    yeniUretim(recete, 4); // 8 flour, 2 sugar: all of the sugar
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimYap(uretim));
    }
    // Carried out again for the same 4: the old rows give their units back before the check.
    uretim.edit();
    {
        // The first run left 2 flour and 0 sugar, so needing 8 and 2 again passes only if the old
        // rows' units are counted back in.
        Dialogs::ScriptedAnswers c { Dialogs::mrYes, Dialogs::mrYes };
        EXPECT_TRUE(fnk_UretimYap(uretim));
    }
    // A recipe that makes what it uses takes out only the difference.
    const int dongu = receteEkle(un, 1, u"ELEK"_s);
    receteKalemi(dongu, un, 1);
    uretim.cancel();
    // Only 2 flour are left, so taking out 5 would fail if the check ignored the 5 the same run
    // brings in; the net change is 0.
    yeniUretim(dongu, 5);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        EXPECT_TRUE(fnk_UretimYap(uretim));
    }
}

TEST_F(UretimTest, AFailedFirstOrSecondRunChangesNothing)
{
    yeniUretim(recete, 5);
    // The helper makes one write after another fail, compares the picture after each failure, and
    // returns how many failures came before the action went through.
    const int ilkHata = yazmaHatalariyla([this] { return fnk_UretimYap(uretim); }, [this] { return tumu(); },
        u"Üretim hareketleri yazılamadı. Hiçbir kayıtta değişiklik yapılmadı."_s, 40);
    EXPECT_GE(ilkHata, 4); // run row, product and two components at the least
    // After every failure the run was back as typed, so the last try wrote it once.
    EXPECT_EQ(satirlar(uretimId()).size(), 3);
    // Deleted headers are counted too, so exactly 1 shows that none of the failed tries left a
    // header behind.
    auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"URETIMBASLIK"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    // Browse means the record was posted and is not still waiting in edit or insert.
    EXPECT_EQ(uretim.state(), db::RowSet::State::Browse);

    kuyruk.clear();
    uretim.edit();
    uretim.fieldByName(u"MIKTAR"_s)->setValue(3.0);
    // This pass also has the old set to retire, so a failure in between must leave that set live
    // as well.
    const int ikinciHata = yazmaHatalariyla([this] { return fnk_UretimYap(uretim); }, [this] { return tumu(); },
        u"Üretim hareketleri yazılamadı. Hiçbir kayıtta değişiklik yapılmadı."_s, 40);
    EXPECT_GE(ikinciHata, 4);
    const QStringList son = satirlar(uretimId());
    // Three retired rows from the run of 5 and three live ones from the run of 3. The factor is
    // now 1.5, which makes the flour row 6.
    ASSERT_EQ(son.size(), 6);
    EXPECT_EQ(son.filter(u"canlı"_s).size(), 3);
    EXPECT_TRUE(son.contains(u"%1|0|6|0|6|canlı|0"_s.arg(un)));
}

TEST_F(UretimTest, ARunIsDeletedWithItsRowsOnlyOnEvetAndAFailedDeleteChangesNothing)
{
    yeniUretim(recete, 2);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimYap(uretim));
    }
    const int id = uretimId();
    {
        // Any answer other than yes has to count as a refusal; here the question is cancelled.
        Dialogs::ScriptedAnswers c { Dialogs::mrCancel };
        EXPECT_FALSE(fnk_UretimSil(id));
        EXPECT_EQ(c.texts(), QStringList { u"ÜRETİM İŞLEMİNİ SİLMEK istediğinize emin misiniz?"_s });
    }
    {
        // Id 0 is turned away with a message before any question, so no answer is scripted.
        Dialogs::ScriptedAnswers c;
        EXPECT_FALSE(fnk_UretimSil(0));
        EXPECT_EQ(c.texts(), QStringList { u"Geçerli Kayıt Bulunamadı"_s });
    }
    // Read after both refusals: the run must still have its full live set.
    EXPECT_EQ(satirlar(id).filter(u"canlı"_s).size(), 3);

    kuyruk.clear();
    const int hata = yazmaHatalariyla([id] { return fnk_UretimSil(id); }, [this] { return tumu(); },
        u"Üretim silinemedi. Hiçbir kayıtta değişiklik yapılmadı."_s);
    EXPECT_EQ(hata, 2); // the rows' statement and the run's
    // Deleting stamps the rows with user 7, unlike rows retired by carrying out again, which keep
    // 0.
    EXPECT_EQ(satirlar(id),
        (QStringList {
            u"%1|1|2|2|0|sil|7"_s.arg(ekmek), u"%1|0|4|0|4|sil|7"_s.arg(un), u"%1|0|1|0|1|sil|7"_s.arg(seker) }));
    auto st = conn().query(
        u"SELECT SILINDI, SILINDI_USERID FROM "_s + AktifTabloOnEki + u"URETIMBASLIK WHERE URETIMBASLIKID=?"_s, { id });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), kKullaniciId);
    // Two tries failed before the delete went through, yet each card appears once, so a failed try
    // queues nothing.
    EXPECT_EQ(kuyruk, (QList<int> { ekmek, un, seker }));
    // This is the only run in the file, so the list comes out empty only if it leaves deleted runs
    // out.
    TfrmUretimListele liste;
    ASSERT_TRUE(liste.fnk_Listele());
    EXPECT_TRUE(liste.AdoUretim.isEmpty());
}

TEST_F(UretimTest, TheRouterOpensAKind9RowsRunEvenWhenDeleted)
{
    yeniUretim(recete, 2);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimYap(uretim));
    }
    const int id = uretimId();
    TEkranKaydi k;
    // The entries called further down through HareketEditorleri are tried after this registration;
    // TearDown restores the table saved in SetUp.
    fnk_StokEkranlariniKaydet(k);
    EXPECT_EQ(k.frmUretimListele.kod(), 902);
    ASSERT_TRUE(k.frmUretimListele.hazir());
    QStringList gorulen;
    // Runs in place of showing the window and notes the recipe text with the number of lines
    // loaded. It captures this test's locals by reference, so it must not outlive the test.
    FrmUretEkleDuzelt().pencereGoster = [&](TFrmUretEkleDuzelt& f) {
        gorulen << f.findChild<QLineEdit*>(u"edtRecete"_s)->text() + u" "_s
                + QString::number(f.AdoHareketler.recordCount());
    };
    HareketEditorleri().FrmUretEkleDuzelt(id);
    {
        Dialogs::ScriptedAnswers c { Dialogs::mrYes };
        ASSERT_TRUE(fnk_UretimSil(id));
    }
    // The deleted run still opens under its recipe's name, but its rows are no longer live, hence
    // 3 lines the first time and 0 now.
    HareketEditorleri().FrmUretEkleDuzelt(id);
    EXPECT_EQ(gorulen, (QStringList { u"EKMEK REÇETESİ 3"_s, u"EKMEK REÇETESİ 0"_s }));
    Dialogs::ScriptedAnswers c;
    // No run has this id, so the message appears and the window hook is not reached, which leaves
    // two entries noted.
    HareketEditorleri().FrmUretEkleDuzelt(id + 100);
    EXPECT_EQ(c.texts(), QStringList { u"DÜZELTMEEYE UYGUN KAYIT BULUNAMADI"_s });
    EXPECT_EQ(gorulen.size(), 2);
}

} // namespace
