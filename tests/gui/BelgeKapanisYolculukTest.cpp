// Closing a document's tab in the middle of a cell edit, on the display: a new sales invoice (403),
// a received order (701) and an outgoing despatch note (411) opened from the menu as tabs of the
// main window, the account chosen, a line added by barcode, its quantity typed into the grid and
// the tab's close button clicked while the cell's editor is still open. The only question is
// "Değişiklikler kaydedilsin mi?": İptal keeps the tab and the typed quantity, Evet stores it and
// closes the tab. "Tüm Sekmeleri Kapat" over the three forms asks the typed one alone, and its
// "İptal" keeps that page only.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/siparis/SiparisGirisU.h"
#include "cari/CariSEC1U.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class BelgeKapanisYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        TfonkKontrol::kancalar() = {};
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi();
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_SiparisGirisKaydet(EkranKaydi());
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s }, { u"SILINDI"_s, false } });
        m_cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"VERGIDAIRESI"_s, u"Kadıköy"_s },
                { u"ADRES1"_s, u"Moda Cd. 5"_s }, { u"SEHIR1"_s, u"İstanbul"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
        m_elma = kart(u"ELMA"_s,
            { { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 }, { u"KDVORAN"_s, 20.0 },
                { u"KDVDAHILSATISFIYAT"_s, false }, { u"STOKBIRIM"_s, u"ADET"_s } });
        TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
            ASSERT_TRUE(s.fnk_AramaYap());
            ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, m_cari));
            s.fnk_SecimUygula();
        };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        gui::faturaFormunuBirak();
        gui::siparisFormunuBirak();
        gui::irsaliyeFormunuBirak();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        StokDbTest::TearDown();
    }

    int sekmeSirasi(QWidget* form) const { return ana->sayfalar()->indexOf(ana->ana.fnk_TabFind(form)); }

    // Clicks the close button of the form's tab, the question answered with `cevap`; the texts asked.
    QStringList kapat(QWidget* form, int cevap)
    {
        Dialogs::ScriptedAnswers soru { cevap };
        QWidget* dugme = ana->sayfalar()->tabBar()->tabButton(sekmeSirasi(form), QTabBar::RightSide);
        EXPECT_NE(dugme, nullptr);
        if (dugme)
            gui::tikla(dugme);
        return soru.texts();
    }

    // The quantities of the live lines of the element's kind.
    static QStringList miktarlar(int tur)
    {
        return queryRows(conn(),
            u"SELECT STOKID, MIKTAR FROM "_s + tablo() + u" WHERE HAREKETTURKODU=%1 AND SILINDI=0"_s.arg(tur));
    }

    // The account through the picker, one line by barcode, and "3" typed into its quantity cell
    // with the editor left open; then the tab's close: İptal, then Evet.
    void kapanisDene(QWidget* form, db::Dataset& kalemler, int tur, bool cariMenudeki)
    {
        Dialogs::ScriptedAnswers mesajlar; // the header's store may say so
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 3000));
        auto* cariSec = c<QToolButton>(*form, "btnCariSec");
        // The form's commands follow the new document on its state timer (the last document may
        // have been an invoiced one).
        ASSERT_TRUE(QTest::qWaitFor([&] { return cariSec->isEnabled(); }, 2000));
        if (cariMenudeki)
            gui::menudenSec(cariSec, u"Cari Kart Seç"_s);
        else
            gui::tikla(cariSec);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(*form, "btnBarkod")->isEnabled(); }, 3000));
        gui::tikla(c<QToolButton>(*form, "btnBarkod"));
        ASSERT_TRUE(gui::odakta(c<QLineEdit>(*form, "edtBarkod")));
        gui::yaz(u"8690001000017"_s);
        gui::tus(Qt::Key_Return);
        ASSERT_EQ(miktarlar(tur), QStringList { u"%1|1"_s.arg(m_elma) });

        ui::DataGrid* g = c<ui::DataGrid>(*form, "grdKalemler");
        QTableView* v = g->view();
        const QRect hucre = v->visualRect(g->model()->index(0, g->model()->columnOfField(u"MIKTAR2"_s)));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.center());
        gui::yaz(u"3"_s); // a key on a cell starts its editor with the key
        ASSERT_NE(QApplication::focusWidget(), v) << "the cell's editor is open";

        const QStringList soru { u"Değişiklikler kaydedilsin mi?"_s };
        EXPECT_EQ(kapat(form, Dialogs::mrCancel), soru);
        EXPECT_GE(sekmeSirasi(form), 1);
        EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"MIKTAR2"_s)->asFloat(), 3.0);
        EXPECT_EQ(miktarlar(tur), QStringList { u"%1|1"_s.arg(m_elma) });

        EXPECT_EQ(kapat(form, Dialogs::mrYes), soru);
        EXPECT_EQ(ana->ana.fnk_TabFind(form), nullptr);
        EXPECT_EQ(miktarlar(tur), QStringList { u"%1|3"_s.arg(m_elma) });
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int m_cari = 0;
    int m_elma = 0;

private:
    TfrmCariSEC1::Gosterici m_secici;
    TEkranKaydi m_kayit;
};

TEST_F(BelgeKapanisYolculuk, AnInvoiceTabClosedInACellEditAsksAndKeepsTheTypedQuantity)
{
    fnkMenuSEC(403);
    kapanisDene(&frmFaturaGiris(), frmFaturaGiris().adoKalemler, 3, true);
}

TEST_F(BelgeKapanisYolculuk, AnOrderTabClosedInACellEditAsksAndKeepsTheTypedQuantity)
{
    fnkMenuSEC(701);
    kapanisDene(&frmSiparisGiris(), frmSiparisGiris().adoKalemler, 201, true);
}

TEST_F(BelgeKapanisYolculuk, ADespatchNoteTabClosedInACellEditAsksAndKeepsTheTypedQuantity)
{
    fnkMenuSEC(411);
    kapanisDene(&frmIrsaliyeGiris(), frmIrsaliyeGiris().adoKalemler, 3, false);
}

// The three forms opened from the menu and left untouched close with the one question of the tab
// list; then, with a description typed into the middle one, that form alone asks, and its "İptal"
// keeps its page in front while the pages on both sides close.
TEST_F(BelgeKapanisYolculuk, ClosingAllTabsAsksOnlyTheTypedFormAndItsCancelKeepsOnlyItsPage)
{
    auto* btnSekmeler = ana->ana.findChild<QToolButton*>(u"btnSekmeler"_s);
    ASSERT_NE(btnSekmeler, nullptr);
    const auto hepsiniAc = [] {
        fnkMenuSEC(403);
        fnkMenuSEC(411);
        fnkMenuSEC(701);
    };
    hepsiniAc();
    ASSERT_EQ(ana->sayfalar()->count(), 4);
    QTest::qWait(300); // the forms' state timers
    {
        Dialogs::ScriptedAnswers soru { Dialogs::mrYes };
        gui::menudenSec(btnSekmeler, u"Tüm Sekmeleri Kapat"_s);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ana->sayfalar()->count() == 1; }, 3000));
        EXPECT_EQ(soru.texts(), QStringList { u"Açık sekmelerin tümü kapatılsın mı?"_s });
    }

    hepsiniAc();
    ASSERT_EQ(ana->sayfalar()->count(), 4);
    TfrmIrsaliyeGiris& irsaliye = frmIrsaliyeGiris();
    ana->sayfalar()->setCurrentIndex(sekmeSirasi(&irsaliye));
    gui::kutuyaYaz(c<QLineEdit>(irsaliye, "edtAciklama"), u"Depoya teslim"_s);
    QTest::qWait(300);
    Dialogs::ScriptedAnswers soru { Dialogs::mrYes, Dialogs::mrCancel };
    gui::menudenSec(btnSekmeler, u"Tüm Sekmeleri Kapat"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ana->sayfalar()->count() == 2; }, 3000));
    EXPECT_EQ(soru.texts(),
        (QStringList { u"Açık sekmelerin tümü kapatılsın mı?"_s, u"Değişiklikler kaydedilsin mi?"_s }));
    EXPECT_EQ(sekmeSirasi(&irsaliye), 1);
    EXPECT_EQ(ana->sayfalar()->currentIndex(), 1);
    EXPECT_EQ(ana->ana.fnk_TabFind(&frmFaturaGiris()), nullptr);
    EXPECT_EQ(ana->ana.fnk_TabFind(&frmSiparisGiris()), nullptr);
    EXPECT_EQ(c<QLineEdit>(irsaliye, "edtAciklama")->text(), u"Depoya teslim"_s);
}

// An impossible date typed into a new invoice's header reaches no row, but closing the tab would
// lose it: the tab asks, İptal keeps it with the text, and Evet names the box instead of closing.
TEST_F(BelgeKapanisYolculuk, ARefusedDateAloneStillAsksWhenTheTabCloses)
{
    fnkMenuSEC(403);
    TfrmFaturaGiris& fatura = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatura.isVisible(); }, 3000));
    auto* tarih = c<QLineEdit>(fatura, "edtTarih");
    gui::kutuyaYaz(tarih, u"31.02.2026"_s);
    gui::tus(Qt::Key_Tab);
    const QString soru = u"Değişiklikler kaydedilsin mi?"_s;
    EXPECT_EQ(kapat(&fatura, Dialogs::mrCancel), QStringList { soru });
    EXPECT_GE(sekmeSirasi(&fatura), 1);
    EXPECT_EQ(tarih->text(), u"31.02.2026"_s);
    const QStringList evet = kapat(&fatura, Dialogs::mrYes);
    ASSERT_EQ(evet.size(), 2);
    EXPECT_EQ(evet[0], soru);
    EXPECT_TRUE(evet[1].startsWith(u"\"Tarih\" kutusunu düzeltin"_s)) << evet[1].toStdString();
    EXPECT_GE(sekmeSirasi(&fatura), 1);
}

} // namespace
