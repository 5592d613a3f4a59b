// The invoice payment dialog on the display: opened from the invoice list (menu 401) by "Diğer
// İşlemler" > "Ödeme Yap" on the invoice's row, the proposed
// amount is typed over, "KAYDET" stores the collection and closes the dialog.
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "cari/HareketEditorleri.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

class FaturaOdemeYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        m_kayit = EkranKaydi();
        fnk_BelgeEkranlariniKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmFaturaListe().tmrArama->stop();
        frmFaturaListe().adoFaturaList.close();
        for (db::Dataset* d : { &frmFaturaODE().adoFatura, &frmFaturaODE().adoOdeme, &frmFaturaODE().adoOdenen,
                 &frmFaturaODE().adoOncekiOdemeler, &frmFaturaODE().adoKasaBanka })
            d->close();
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(FaturaOdemeYolculuk, TheTypedAmountIsStoredByKaydet)
{
    const int kasa = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
        { { u"KASABANKAADI"_s, u"Merkez Kasa"_s }, { u"KASABANKATURU"_s, 1 }, { u"SILINDI"_s, false } });
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"EVRAKNO"_s, u"FT-2026-7"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, 1 },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"CALC_NETTUTAR"_s, 1000.0 },
            { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    Dialogs::ScriptedAnswers cevap;
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, fatura); }, 3000));

    bool kapandi = false;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmFaturaODE"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"250"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        kapandi = !d.isVisible();
    });
    QMenu* diger = c<QToolButton>(liste, "btnDiger")->menu();
    ASSERT_NE(diger, nullptr);
    diger->findChild<QAction*>(u"mnOdemeYap"_s)->trigger();
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT TUTAR, ALACAK, KASABANKAID, ACIKLAMA FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s,
                  { fatura }),
        QStringList { u"250|250|%1|FT-2026-7 NOLU FATURA ÖDEMESİ"_s.arg(kasa) });
}

} // namespace
