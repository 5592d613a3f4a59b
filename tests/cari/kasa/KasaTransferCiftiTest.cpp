// The two rows of a transfer between cash accounts after it was written: each names the other,
// every delete path takes both in one statement (an older, unlinked pair row by row), the
// editors that would change one row alone refuse with the message that says where a transfer is
// changed, and a user whose rights close one side's area writes neither side from any screen.
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaHareketU.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaOdemeTestSupport.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/ui/EkranKaydi.h"
#include "tests/support/YetkiSupport.h"

namespace {

class KasaTransferCifti : public KasaOdemeDb {
protected:
    void SetUp() override
    {
        KasaOdemeDb::SetUp();
        HareketEditorleri().frmCariHar_EkleDuzelt = [this](int id) { acilanlar << id; };
        TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [](int) {};
        a = kasaEkle(u"MERKEZ KASA"_s);
        b = kasaEkle(u"ZİRAAT"_s, kbtBanka);
    }

    // A transfer of 250 from the cash box to the bank; the ids of its source and target rows.
    std::pair<int, int> transfer()
    {
        TTransferIstegi t;
        t.kaynakTur = kbtKasa;
        t.hedefTur = kbtBanka;
        t.kaynak = { a, u"MERKEZ KASA"_s, u"TRY"_s, 1000 };
        t.hedef = { b, u"ZİRAAT"_s, u"TRY"_s, 0 };
        t.tarih = QDate::currentDate();
        t.tutar = 250.0;
        t.tutarYazisi = u"250"_s;
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        EXPECT_TRUE(fnk_TransferYap(t).kaydedildi);
        auto st = conn().query(u"SELECT CARIHAREKETID FROM "_s + tablo()
            + u" WHERE HAREKETTURKODUTXT='TRANSFER' ORDER BY CARIHAREKETID DESC LIMIT 2"_s);
        int ids[2] = {};
        for (int& id : ids)
            id = st->next() ? st->value(0).toInt() : 0;
        return { ids[1], ids[0] };
    }
    // A row as a pair written before the link looks: labelled, not linked.
    static int eskiTransferSatiri(int kasa, int taraf)
    {
        return hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ISLEMKODU"_s, taraf }, { u"ODEMEKODU"_s, 1 },
            { u"TUTAR"_s, 50.0 }, { u"HAREKETTURKODUTXT"_s, u"TRANSFER"_s }, { u"SILINDI"_s, false } });
    }
    static void routerIleSil(int id)
    {
        auto q
            = TFonkDB::fnk_QuerySelf(u"SELECT CariHareketID FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { id });
        THareketYonlendirici::FNK_CariHarSil(*q);
    }

    int a = 0, b = 0;
    QList<int> acilanlar;
};

TEST_F(KasaTransferCifti, EachRowOfATransferNamesTheOther)
{
    const auto [kaynak, hedef] = transfer();
    EXPECT_EQ(deger(kaynak, u"BAGLI_CARIHAREKETID"_s).toInt(), hedef);
    EXPECT_EQ(deger(hedef, u"BAGLI_CARIHAREKETID"_s).toInt(), kaynak);
}

// The cash book's and the cash movements' "SİL" reach the collection form's delete; the lists of
// all movements reach the router's.
TEST_F(KasaTransferCifti, EveryDeletePathTakesBothRowsFromEitherSide)
{
    const std::vector<std::pair<const char*, std::function<void(int)>>> yollar {
        { "collection form's delete", [](int id) { EXPECT_TRUE(fnk_KBankHarSILKurali(id)); } },
        { "router",
            [](int id) {
                Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
                routerIleSil(id);
                ASSERT_EQ(cevap.texts().size(), 1);
                EXPECT_TRUE(cevap.texts()[0].endsWith(u"TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s));
            } },
    };
    for (const auto& [ad, sil] : yollar)
        for (const bool kaynaktan : { true, false }) {
            SCOPED_TRACE(std::string(ad) + (kaynaktan ? ", source row" : ", target row"));
            const auto [kaynak, hedef] = transfer();
            const auto [baskaKaynak, baskaHedef] = transfer();
            sil(kaynaktan ? kaynak : hedef);
            EXPECT_TRUE(silindi(kaynak));
            EXPECT_TRUE(silindi(hedef));
            EXPECT_FALSE(deger(hedef, u"SILINDI_TARIHSAAT"_s).isNull());
            EXPECT_FALSE(silindi(baskaKaynak)) << "another transfer stays";
            EXPECT_FALSE(silindi(baskaHedef));
        }
}

TEST_F(KasaTransferCifti, AnUnlinkedOrUnansweredRowIsDeletedAlone)
{
    // A pair written before the link: each row goes alone, as it always did.
    const int eskiCikan = eskiTransferSatiri(a, 0);
    const int eskiGiren = eskiTransferSatiri(b, 1);
    EXPECT_TRUE(fnk_KBankHarSILKurali(eskiCikan));
    EXPECT_TRUE(silindi(eskiCikan));
    EXPECT_FALSE(silindi(eskiGiren));

    // A row that names another row which does not name it back takes nothing with it.
    const auto [kaynak, hedef] = transfer();
    const int yabanci = eskiTransferSatiri(b, 1);
    conn().exec(u"UPDATE "_s + tablo() + u" SET BAGLI_CARIHAREKETID=? WHERE CARIHAREKETID=?"_s, { yabanci, kaynak });
    EXPECT_TRUE(fnk_KBankHarSILKurali(kaynak));
    EXPECT_TRUE(silindi(kaynak));
    EXPECT_FALSE(silindi(yabanci));
    EXPECT_FALSE(silindi(hedef));
}

TEST_F(KasaTransferCifti, EditorsThatChangeOneRowRefuseAndSayWhereToGo)
{
    const auto [kaynak, hedef] = transfer();
    const QStringList once = tabloResmi(tablo());
    for (const int id : { kaynak, hedef }) {
        SCOPED_TRACE(id);
        {
            // The router would open the account entry form on the one row.
            Dialogs::ScriptedAnswers cevap;
            EXPECT_EQ(THareketYonlendirici::FNK_CariHarDUZELT(id), 0);
            EXPECT_EQ(cevap.texts(), QStringList { fnk_TransferDuzeltmeMesaji() });
            EXPECT_TRUE(acilanlar.isEmpty());
        }
        {
            // "DÜZELT" of the cash book and the cash lists: the collection form is not shown.
            Dialogs::ScriptedAnswers cevap;
            const tfCariHarInfo r = f().fnk_KBOdeme(0, id, 0, 1, faitDuzelt);
            EXPECT_EQ(cevap.texts(), QStringList { fnk_TransferDuzeltmeMesaji() });
            EXPECT_EQ(gosterilen, 0);
            EXPECT_EQ(r.ch_CariHareketID, id);
        }
    }
    EXPECT_EQ(tabloResmi(tablo()), once);
    EXPECT_TRUE(fnk_TransferDuzeltmeMesaji().contains(u"para transferi ekranından"_s));

    // A plain collection of the same cash box still opens.
    const int duz = hareketEkle({ { u"KASABANKAID"_s, a }, { u"ISLEMKODU"_s, 1 }, { u"ODEMEKODU"_s, 1 },
        { u"TUTAR"_s, 10.0 }, { u"ALACAK"_s, 10.0 }, { u"SILINDI"_s, false } });
    f().fnk_KBOdeme(a, duz, 0, 1, faitDuzelt);
    EXPECT_EQ(gosterilen, 1);
}

// The side left open is the one the user reaches (the cash book, the cash movements, the lists of
// all movements): every write from it that would touch the closed side is refused with that
// side's refusal, before any question, and the table keeps every byte.
TEST_F(KasaTransferCifti, EveryWriteOfAPairNeedsTheAreasOfBothSides)
{
    // Each path is given the row, its kind and its cash account.
    using Yol = std::function<void(int id, int tur, int kasa)>;
    const auto defterdenSil = [](int id, int tur, int kasa) {
        TfrmKasaDefteri defter;
        defter.fnk_FormShow1(kasa, tur, faitDefault);
        defter.btnListeleClick();
        const int taraf = deger(id, u"ISLEMKODU"_s).toInt() == 0 ? dtCikan : dtGiren;
        db::Dataset& l = taraf == dtCikan ? defter.adoCikanKasa : defter.adoGirenKasa;
        ASSERT_TRUE(l.locate(u"CARIHAREKETID"_s, id));
        defter.fnk_SatirSil(taraf);
    };
    const auto hareketlerdenSil = [](int id, int tur, int kasa) {
        TfrmKasaHareket hareketler;
        hareketler.fnk_FormShow1(kasa, tur, faitDefault);
        hareketler.tmrAramaTimer();
        ASSERT_TRUE(hareketler.adoHareketCH.locate(u"CARIHAREKETID"_s, id));
        hareketler.btnKayitSilClick();
    };
    enum Cevap { Red, RedVeGeriAlma, Duzeltilemez };
    const struct {
        const char* ad;
        Yol calistir;
        Cevap cevap;
    } yollar[] = {
        { "the cash book's SİL", defterdenSil, Red },
        { "the cash movements' KAYIT SİL", hareketlerdenSil, Red },
        { "the router's delete (statements, bulk lists)", [](int id, int, int) { routerIleSil(id); }, Red },
        // Below every screen: its question was asked, the store refuses and rolls back.
        { "the collection form's delete", [](int id, int, int) { fnk_KBankHarSILKurali(id); }, RedVeGeriAlma },
        { "the router's edit", [](int id, int, int) { THareketYonlendirici::FNK_CariHarDUZELT(id); }, Duzeltilemez },
        { "the collection form's edit",
            [](int id, int tur, int kasa) { f().fnk_KBOdeme(kasa, id, 0, tur, faitDuzelt); }, Duzeltilemez },
    };
    const struct {
        const char* ad;
        QString kapali;
        int acikTur; // the kind of the side left open
        int kod; // the closed side's screen
    } alanlar[] = {
        { "bank closed", u"ScrMDLBanka"_s, kbtKasa, 252 },
        { "cash closed", u"ScrMDLKasa"_s, kbtBanka, 202 },
    };
    for (const auto& alan : alanlar) {
        const auto [kaynak, hedef] = transfer(); // cash box to bank, written with every area open
        const int acik = alan.acikTur == kbtKasa ? kaynak : hedef;
        const int kasa = alan.acikTur == kbtKasa ? a : b;
        const QString red = fnk_EkranYetkisizMesaji(alan.kod);
        menuKisitlaGiris(kKullaniciId, { alan.kapali });
        const QStringList once = tabloResmi(tablo());
        for (const auto& y : yollar) {
            SCOPED_TRACE(std::string(alan.ad) + ", " + y.ad);
            Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
            y.calistir(acik, alan.acikTur, kasa);
            switch (y.cevap) {
            case Red:
                EXPECT_EQ(cevap.texts(), QStringList { red });
                break;
            case RedVeGeriAlma:
                EXPECT_EQ(cevap.texts().value(0), red);
                break;
            case Duzeltilemez:
                EXPECT_EQ(cevap.texts(), QStringList { fnk_TransferDuzeltmeMesaji() });
                break;
            }
            EXPECT_EQ(tabloResmi(tablo()), once);
        }
        EXPECT_EQ(gosterilen, 0);
        // A new pair the other way is refused as well, before its question.
        TTransferIstegi t;
        t.kaynakTur = kbtBanka;
        t.hedefTur = kbtKasa;
        t.kaynak = { b, u"ZİRAAT"_s, u"TRY"_s, 1000 };
        t.hedef = { a, u"MERKEZ KASA"_s, u"TRY"_s, 0 };
        t.tarih = QDate::currentDate();
        t.tutar = 10.0;
        t.tutarYazisi = u"10"_s;
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        EXPECT_FALSE(fnk_TransferYap(t).kaydedildi);
        EXPECT_EQ(cevap.texts(), QStringList { red });
        EXPECT_EQ(tabloResmi(tablo()), once);
        menuKisitlaGiris(kKullaniciId, {});
    }
    // With both areas open the same store takes the pair.
    const auto [kaynak, hedef] = transfer();
    EXPECT_TRUE(fnk_KBankHarSILKurali(kaynak));
    EXPECT_TRUE(silindi(kaynak));
    EXPECT_TRUE(silindi(hedef));
}

} // namespace
