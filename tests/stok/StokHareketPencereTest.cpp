// The account stock movements window on a small company, driven through its opening, timers and
// commands: an account without movements offers one ready row that is never stored untouched,
// invoice lines are shown read-only, a line typed through the grid's stock cell is stored by
// "  KAYDET  " with its balloon, the barcode box, the balances, and every print menu entry
// previewed from the window's own data (with STOK_HAREKET_PDF set to a path prefix, each report
// is saved there as PDF).
#include "cari/CariTestSupport.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/BalloonTip.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokEkranlari.h"
#include "stok/StokHareketKurallari.h"
#include "stok/StokHareketU.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "core/posting/FonkKontrol.h"

namespace {

class StokHareketPencereTest : public CariDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // The balance cache and the last prices are their own tests' business: no warning pops up.
        m_kancalar = std::exchange(TfonkKontrol::kancalar(), {});
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        ornekSirketAc();
        onizlemeYakala();
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        bos = cariEkle(u"Akdeniz Tekstil"_s);
        dolu = cariEkle(u"Boğaziçi Gıda"_s);
        elma = satirEkle(AktifTabloOnEki + u"StokKart"_s,
            { { u"STOKADI"_s, u"ELMA"_s }, { u"BARKOD"_s, u"8690001"_s }, { u"SATISFIYAT1"_s, 5.0 },
                { u"ALISFIYAT1"_s, 3.0 }, { u"KDVORAN"_s, 0.0 } });
        satirEkle(AktifTabloOnEki + u"DepoTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s } });
        satis = satir(dolu, 1, 0, 2, 5, u"USD"_s);
        fatura = satir(dolu, 3, 0, 4, 5, u"USD"_s);
        form = std::make_unique<TfrmStokHareket>();
    }
    void TearDown() override
    {
        form.reset();
        cevap.reset();
        CariDbTest::TearDown();
        TfonkKontrol::kancalar() = m_kancalar;
    }

    static int cariEkle(const QString& unvan)
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"ADRES1"_s, u"Gazi Bulvarı 45"_s }, { u"SEHIR1"_s, u"İzmir"_s },
                { u"TEL1"_s, u"0232 444 55 66"_s } });
    }
    int satir(int cari, int tur, int islem, double miktar, double fiyat, const QString& pb)
    {
        const int id = hareketEkle({ { u"CARIID"_s, cari }, { u"STOKID"_s, elma }, { u"STOKADI"_s, u"ELMA"_s },
            { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islem }, { u"MIKTAR"_s, miktar }, { u"MIKTAR2"_s, miktar },
            { u"BFIYAT"_s, fiyat }, { u"BFIYAT2"_s, fiyat }, { u"STOKBIRIM2"_s, u"ADET"_s },
            { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"X"_s }, { u"STOKBIRIM2_KATSAYI"_s, 1.0 }, { u"PARABIRIMID"_s, pb },
            { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(0, 0)) } });
        EXPECT_EQ(fonkKontrol().fnk_StokHarGuncelle(id), 0);
        return id;
    }
    void hesabaGit(int cariId)
    {
        ASSERT_TRUE(form->fdAnaCariKart.locate(u"CARIID"_s, cariId));
        form->fnk_CariYukle();
        form->tmrBakiyeTimer();
    }
    bool duzenlenir(int row)
    {
        const ui::DataGrid* g = form->findChild<ui::DataGrid*>(u"DBGCxStokHareket"_s);
        return g->model()->flags(g->model()->index(row, g->model()->columnOfField(u"MIKTAR2"_s)))
            & Qt::ItemIsEditable;
    }
    int satirSayisi(int cari)
    {
        return queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE CARIID=?"_s, { cari }).first().toInt();
    }

    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    std::unique_ptr<TfrmStokHareket> form;
    int bos = 0, dolu = 0, elma = 0, satis = 0, fatura = 0;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(StokHareketPencereTest, AnEmptyAccountOffersOneReadyRowThatIsNotStoredUntouched)
{
    form->fnk_ShowForm(0, 0, faitDefault);
    form->tmrAramaTimer();
    ASSERT_EQ(form->cariId(), bos); // the first in title order
    db::Dataset& h = form->ADOStokHareket;
    EXPECT_EQ(h.state(), db::RowSet::State::Insert);
    EXPECT_EQ(h.fieldByName(u"CARIID"_s)->asInteger(), bos);
    EXPECT_EQ(h.fieldByName(u"DEPOADI"_s)->asString(), u"MERKEZ"_s);
    EXPECT_TRUE(duzenlenir(0));
    // Another account: the untouched row is gone, never stored.
    hesabaGit(dolu);
    EXPECT_EQ(satirSayisi(bos), 0);
    // Its only foreign-currency rows: the balance shows its currency.
    EXPECT_EQ(form->findChild<QLabel*>(u"lblBakiyeDurum"_s)->text(), u"BORÇLU"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lblBakiyeParaBirimi"_s)->text(), u"PARA BİRİMİ : USD"_s);
    EXPECT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();
}

TEST_F(StokHareketPencereTest, InvoiceLinesShowReadOnlyAndTypedLinesStoreWithTheirBalloon)
{
    form->fnk_ShowForm(0, 0, faitDefault);
    form->tmrAramaTimer();
    hesabaGit(dolu);
    db::Dataset& h = form->ADOStokHareket;
    EXPECT_EQ(h.recordCount(), 1);
    form->findChild<QCheckBox*>(u"cbFaturaHareketleri"_s)->setChecked(true);
    form->fnk_HareketListele();
    ASSERT_EQ(h.recordCount(), 2);
    ASSERT_TRUE(h.locate(u"CARIHAREKETID"_s, fatura));
    EXPECT_FALSE(duzenlenir(h.recNo()));
    ASSERT_TRUE(h.locate(u"CARIHAREKETID"_s, satis));
    EXPECT_TRUE(duzenlenir(h.recNo()));

    // A line typed into the stock cell: the card fills it, the quantity converts, KAYDET stores it.
    h.append();
    h.fieldByName(u"STOKADI"_s)->setValue(u"ELMA"_s);
    EXPECT_EQ(h.fieldByName(u"STOKID"_s)->asInteger(), elma);
    EXPECT_EQ(h.fieldByName(u"BFIYAT2"_s)->asFloat(), 5.0);
    h.fieldByName(u"MIKTAR2"_s)->setValue(3.0);
    EXPECT_EQ(h.fieldByName(u"MIKTAR"_s)->asFloat(), 3.0);
    form->btnKaydetClick();
    ASSERT_NE(ui::BalloonTip::current(), nullptr);
    EXPECT_EQ(ui::BalloonTip::current()->text(), u"Hareket Başarıyla Kaydedildi"_s);
    EXPECT_EQ(ui::BalloonTip::current()->title(), u"KAYDET"_s);
    EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR, BORC, EVRAKNO<>'' FROM "_s + tablo() + u" WHERE CARIID=? AND PARABIRIMID='TRY'"_s,
                  { dolu }),
        QStringList { u"3|15|1"_s });

    // The barcode box on the purchase side.
    form->findChild<QComboBox*>(u"cbBarkodIslem"_s)->setCurrentIndex(1);
    form->findChild<QLineEdit*>(u"edtBarkod"_s)->setText(u"8690001"_s);
    form->fnk_BarkodOkut();
    EXPECT_TRUE(form->findChild<QLineEdit*>(u"edtBarkod"_s)->text().isEmpty());
    EXPECT_EQ(queryRows(conn(), u"SELECT ISLEMKODU, ALACAK FROM "_s + tablo() + u" WHERE CARIID=? ORDER BY CARIHAREKETID DESC"_s,
                  { dolu })
                  .first(),
        u"1|3"_s);

    // " KAYIT SİL " on the stored line through the router.
    const int son = h.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    cevap->setDefaultAnswer(Dialogs::mrYes);
    form->btnKayitSilClick();
    EXPECT_TRUE(silindi(son));
}

TEST_F(StokHareketPencereTest, EveryPrintEntryPreviewsTheWindowsRowsAndTheGroupedTotals)
{
    form->fnk_ShowForm(0, 0, faitDefault);
    form->tmrAramaTimer();
    hesabaGit(dolu);
    for (const TStokHarRaporu& r : fnk_StokHarRaporlari()) {
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(r);
        ASSERT_EQ(onizlemeSayisi, once + 1) << r.sablon.toStdString() << cevap->texts().join(u"\n"_s).toStdString();
        EXPECT_TRUE(metin.contains(u"Boğaziçi Gıda"_s)) << r.sablon.toStdString();
        EXPECT_TRUE(metin.contains(u"ELMA"_s)) << r.sablon.toStdString();
        if (r.gruplu)
            EXPECT_TRUE(metin.contains(u"ALIŞ SATIŞ DURUM"_s)) << metin.toStdString();
        if (qEnvironmentVariableIsSet("STOK_HAREKET_PDF")) {
            QFile f(qEnvironmentVariable("STOK_HAREKET_PDF") + QFileInfo(r.sablon.section(u'\\', -1)).baseName()
                + u".pdf"_s);
            f.open(QIODevice::WriteOnly);
            f.write(pdf);
        }
    }
    EXPECT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();
}

TEST_F(StokHareketPencereTest, TheMenuOpensTheOneWindow)
{
    TEkranKaydi k;
    fnk_StokEkranlariniKaydet(k);
    TfonkKontrol::kancalar() = {};
    ASSERT_TRUE(k.frmStokHareket.hazir());
    EXPECT_EQ(k.frmStokHareket.form(), &frmStokHareket());
}

} // namespace
