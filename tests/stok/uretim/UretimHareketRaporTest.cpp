// The production movement report on a small company: only live production rows with their run's
// number, each side alone, the result count; then the window without the account list, the delete
// and the print: its columns, a row opened through the movement router into its run, and its
// currency box.
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokDbTest.h"
#include "stok/StokKartGiris.h"
#include "stok/StokTopluPencereTestSupport.h"
#include "stok/uretim/UretimHareketRaporKurallari.h"
#include "stok/uretim/UretimHareketRaporU.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

class UretimHareketRaporTest : public TopluHareketDbTest {
protected:
    void SetUp() override
    {
        TopluHareketDbTest::SetUp();
        un = kart(u"UN"_s);
        ekmek = kart(u"EKMEK"_s);
        depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"İMALATHANE"_s } });
    }

    // A run with its number; deleted as the run list deletes it: the run and its rows together.
    static int uretim(const QString& evrakNo, bool silindi = false)
    {
        return satirEkle(AktifTabloOnEki + u"URETIMBASLIK"_s,
            { { u"EVRAKNO"_s, evrakNo }, { u"TARIH"_s, QDate(2026, 3, 15) }, { u"SILINDI"_s, silindi } });
    }
    // A row of the run: islem 1 produced (in), 0 consumed (out).
    int uretimSatiri(int uretimId, int stok, int islem, double miktar = 1, bool silindi = false)
    {
        return satir(stok, 9, islem, miktar, 2,
            { { u"URETIMBASLIKID"_s, uretimId }, { u"DEPOID"_s, depo }, { u"DEPOADI"_s, u"İMALATHANE"_s },
                { u"STOKADI"_s, stok == un ? u"UN"_s : u"EKMEK"_s }, { u"SILINDI"_s, silindi } });
    }

    QList<int> ara(const TTopluStokArama& a)
    {
        EXPECT_TRUE(fnk_UretimHareketAc(liste, a));
        QList<int> l = fnk_ListeIdleri(liste);
        std::sort(l.begin(), l.end());
        return l;
    }

    db::Dataset liste;
    int un = 0, ekmek = 0, depo = 0;
};

TEST_F(UretimHareketRaporTest, OnlyLiveProductionRowsWithTheirRunEachSideAlone)
{
    const int u1 = uretim(u"U-001"_s);
    const int giris = uretimSatiri(u1, ekmek, 1, 5);
    const int cikis = uretimSatiri(u1, un, 0, 10);
    // Never listed: a deleted run's rows, a stock purchase, an invoice line.
    const int silinen = uretim(u"U-002"_s, true);
    uretimSatiri(silinen, ekmek, 1, 3, true);
    uretimSatiri(silinen, un, 0, 6, true);
    satir(un, 1, 1, 50);
    satir(un, 3, 0, 2, 1, { { u"FATURAID"_s, 7 } });

    struct Durum {
        int islemTuru;
        QList<int> beklenen;
    };
    for (const Durum& d : { Durum { 0, { giris, cikis } }, Durum { 1, { cikis } }, Durum { 2, { giris } } }) {
        TTopluStokArama a;
        a.islemTuru = d.islemTuru;
        EXPECT_EQ(ara(a), d.beklenen) << d.islemTuru;
    }
    ASSERT_TRUE(liste.locate(u"CARIHAREKETID"_s, giris));
    EXPECT_EQ(liste.fieldByName(u"TBLURETIMBASLIK_EVRAKNO"_s)->asString(), u"U-001"_s);
    EXPECT_EQ(liste.fieldByName(u"JNDP_DEPOADI"_s)->asString(), u"İMALATHANE"_s);
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"CALC_GIRENSTOKMIK"_s)->asFloat(), 5.0);
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 10.0);

    // The typed text is bound and matched on the ticked field.
    TTopluStokArama a;
    a.metin = u"UN"_s;
    a.alanlar = { u"StokAdi"_s };
    EXPECT_EQ(ara(a), QList<int> { cikis });
    EXPECT_FALSE(fnk_UretimHareketKosulu(a).sql.contains(u"%UN%"_s));
}

TEST_F(UretimHareketRaporTest, ResultCountKeepsThatManyRows)
{
    const int u1 = uretim(u"U-001"_s);
    {
        db::Transaction t(conn());
        for (int i = 0; i < 250; ++i)
            uretimSatiri(u1, i % 2 ? un : ekmek, i % 2 ? 0 : 1);
        t.commit();
    }
    for (const auto& [sayi, satirSayisi] : { std::pair { 100, 100 }, std::pair { 300, 250 }, std::pair { 0, 1 } }) {
        TTopluStokArama a;
        a.sonucSayisi = sayi;
        EXPECT_EQ(ara(a).size(), satirSayisi) << sayi;
    }
}

// ---- the window

class UretimHareketPencereTest : public TopluPencereFixture<TfrmUretimHareketRapor, UretimHareketRaporTest> { };

TEST_F(UretimHareketPencereTest, RowsShowTheirRunAndOpenItThroughTheRouter)
{
    const int u1 = uretim(u"U-001"_s);
    const int giris = uretimSatiri(u1, ekmek, 1, 5);
    const int cikis = uretimSatiri(u1, un, 0, 10);
    form->resize(1280, 640);
    form->show();
    ilkGosterimiDenetle();
    form->tmrAramaTimer();
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket).size(), 2);

    // Neither the account list nor a delete or a print belongs to this report.
    for (const char* ad : { "EdtChAdi", "btnCariSec", "btnKayitSil", "btnYazdir" })
        EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(ad)), nullptr) << ad;
    QStringList menu;
    for (QAction* a : form->popGrid->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList { u"Kayıt Düzelt"_s, u"Stok Kart Güncelle"_s }));

    EXPECT_EQ(gorunenKolonlar(),
        (QStringList { u"TBLURETIMBASLIK_EVRAKNO"_s, u"İŞLEM TÜRÜ"_s, u"TARIH"_s, u"STOKADI"_s, u"CALC_GIRENSTOKMIK"_s,
            u"CALC_CIKANSTOKMIK"_s, u"STOKBIRIM"_s, u"BFIYAT2"_s, u"PARABIRIMID"_s, u"HSB_NetTutar"_s, u"DEPOADI"_s }));
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, cikis));
    const int r = form->ADOStokHareket.recNo();
    EXPECT_EQ(grid()->displayText(r, u"İŞLEM TÜRÜ"_s), u"ÜRETİM ÇIKIŞ"_s);
    EXPECT_EQ(grid()->displayText(r, u"TBLURETIMBASLIK_EVRAKNO"_s), u"U-001"_s);

    // "  DÜZELT  " hands the row to the router, which opens its run; the list comes back to it.
    QList<int> acilan;
    HareketEditorleri().FrmUretEkleDuzelt = [&](int uretimId) { acilan << uretimId; };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, giris));
        c<QToolButton>("btnDuzelt")->click();
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"ÜRETİM İŞLEMİNİ DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s);
    }
    EXPECT_EQ(acilan, QList<int> { u1 });
    EXPECT_EQ(aktif(), giris);

    // "Stok Kart Güncelle" opens the row's card and comes back to that card's first row.
    QList<int> kartlar;
    StokKartGirisleri().fnk_ShowForm = [&](int stokId, tfFormAcIT) {
        kartlar << stokId;
        return tfStokInfo {};
    };
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, cikis));
    form->popGrid->actions().at(1)->trigger();
    EXPECT_EQ(kartlar, QList<int> { un });
    EXPECT_EQ(aktif(u"STOKID"_s), un);
    form->hide();
}

// The shared window fills the currency box on the first show ("TÜMÜ" first, every currency) and
// its choice narrows the search.
TEST_F(UretimHareketPencereTest, TheCurrencyBoxNarrowsTheSearch)
{
    const int u1 = uretim(u"U-001"_s);
    const int yerli = uretimSatiri(u1, ekmek, 1, 5);
    satir(un, 9, 0, 10, 2,
        { { u"URETIMBASLIKID"_s, u1 }, { u"DEPOID"_s, depo }, { u"SILINDI"_s, false },
            { u"PARABIRIMID"_s, u"USD"_s } });
    form->show();
    form->tmrAramaTimer();
    auto* pb = c<QComboBox>("lbox_parabirimlist");
    ASSERT_GE(pb->count(), 2);
    EXPECT_EQ(pb->itemData(0).toString(), u"-"_s);
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket).size(), 2);

    const int i = pb->findData(u"TRY"_s);
    ASSERT_GE(i, 1);
    pb->setCurrentIndex(i);
    form->tmrAramaTimer();
    EXPECT_EQ(fnk_ListeIdleri(form->ADOStokHareket), QList<int> { yerli });
    form->hide();
}

} // namespace
