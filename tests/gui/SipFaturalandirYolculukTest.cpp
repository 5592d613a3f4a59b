// The order windows on the display: "Sipariş Faturalandır" opened by "FATURALANDIR" of the order
// form (the order opened from the order list, menu 702, with "DÜZELT"), a quantity typed into "ŞİMDİ FATURALANACAK", "FATURALANDIR" answered "Evet" makes the invoice and
// opens it in the invoice form.
#include "belge/siparis/SipFaturalandirU.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisGiris.h"
#include "belge/siparis/SiparisGirisU.h"
#include "belge/siparis/SiparisListeU.h"
#include "belge/fatura/FaturaSil.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/SiparisTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Carries one order from the order list through the order form into the invoicing window, then
// checks the invoice made from it. The invoice form is replaced by a stub that notes the requested
// id in acilan, and kalemler reads that invoice's lines from the database. The invoicing entry is
// wrapped, not replaced, so the real code runs while its result is caught. Each question's answer
// is scripted before the click that raises it.
class SipFaturalandirYolculuk : public SiparisTest {
protected:
    void SetUp() override
    {
        SiparisTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // All three copies have to be taken before the registrations and stubs below, or TearDown
        // would put the changed entries back.
        m_girisler = SiparisGirisleri();
        m_editorler = HareketEditorleri();
        m_kayit = EkranKaydi();
        fnk_SipFaturaLandirKaydet(EkranKaydi());
        fnk_SiparisGirisKaydet(EkranKaydi());
        fnk_SiparisListeKaydet(EkranKaydi());
        HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
        // Leaves only the invoice id behind instead of opening the form. The lambda holds this, so
        // it must not stay in the registry after the fixture is gone; TearDown restores the saved
        // one.
        HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { acilan = b.ft_FaturaID; };
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
        stok = kart(u"UN"_s);
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        gui::siparisFormunuBirak();
        ana.reset();
        // The timer is stopped before the dataset closes, so a search still pending cannot open
        // the list again afterwards.
        frmSiparisListe().tmrArama->stop();
        frmSiparisListe().adoSiparisList.close();
        EkranKaydi() = m_kayit;
        SiparisGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        // The hook is cleared and not restored, since SetUp keeps no copy of it.
        fnk_FaturaSilmeKancasi() = nullptr;
        SiparisTest::TearDown();
    }

    // Quantities of the invoice's lines in the order they were written. Deleted lines and lines of
    // another HAREKETTURKODU do not count.
    static QStringList kalemler(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT MIKTAR2 FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { faturaId });
    }

    // acilan stays 0 until the stub is called, so a value above 0 proves that the invoice was
    // asked to open.
    int cari = 0, stok = 0, acilan = 0;
    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TSiparisGirisleri m_girisler;
    THareketEditorleri m_editorler;
};

TEST_F(SipFaturalandirYolculuk, TypedQuantityIsInvoicedAndTheInvoiceOpens)
{
    const int sip = siparisEkle(cari, 0, { { u"EVRAKNO"_s, u"S-77"_s }, { u"UNVAN"_s, u"Ege Gıda"_s } });
    // Of these 10, the earlier invoice below takes 4 and leaves 6. The second line of 5 has
    // nothing invoiced.
    const int a = siparisKalemi(sip, stok, 10, 5);
    siparisKalemi(sip, stok, 5, 5);
    const int onceki = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 } });
    faturaKalemi(onceki, a, 4);
    // Starts at -1 to tell an entry that was never called from one that returned 0.
    int faturalandi = -1;
    // The real entry is copied out first. A wrapper that read it from the registry at call time
    // would find itself there and call itself without end.
    const auto faturalandir = SiparisGirisleri().fnk_SipFaturaLandir;
    SiparisGirisleri().fnk_SipFaturaLandir = [&](int id) { return (faturalandi = faturalandir(id)); };

    fnkMenuSEC(702);
    TfrmSiparisListe& liste = frmSiparisListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    // The locate in the condition does two jobs: it waits for the order to be listed and makes it
    // the current row, which "DÜZELT" then opens.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return liste.adoSiparisList.active() && liste.adoSiparisList.locate(u"SIPARISID"_s, sip); }, 3000));
    {
        // The block ends this script's life before the next one starts, so cevap further down
        // records only the invoicing question.
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    }
    TfrmSiparisGiris& form = frmSiparisGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && form.siparisId() == sip; }, 2000));
    auto* faturalandirDugmesi = c<QToolButton>(form, "btnFaturalandir");
    // The button may become enabled after the form shows, and a click on a disabled button would
    // do nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faturalandirDugmesi->isEnabled(); }, 2000));

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLineEdit>(d, "edtEvrakNo")->text(), u"S-77"_s);
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdKalemler");
        QTableView* v = g->view();
        const int simdi = g->model()->columnOfField(u"MIKTAR2_SIMDI_FATURALANDIR"_s);
        EXPECT_EQ(g->columnCaption(u"MIKTAR2_SIMDI_FATURALANDIR"_s), u"ŞİMDİ FATURALANACAK"_s);
        // The second line: nothing invoiced yet, 5 remain; 2 of them now, ticked by hand.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(1, simdi)).center());
        gui::yaz(u"2"_s);
        gui::tus(Qt::Key_Return);
        gui::tus(Qt::Key_Left); // over "STOK ADI" to the tick
        gui::tus(Qt::Key_Left);
        gui::tus(Qt::Key_Space);
        gui::tikla(c<QPushButton>(d, "btnFaturalandir"));
    });
    gui::tikla(faturalandirDugmesi);
    EXPECT_EQ(faturalandi, 1);
    EXPECT_EQ(cevap.texts(), QStringList { u"S-77\rNolu Sipariş faturalandırmak istiyor musunuz?"_s });
    ASSERT_GT(acilan, 0);
    // 6 is the first line's 10 - 4, invoiced although the test never touches that row. 2 is the
    // typed quantity of the second line.
    EXPECT_EQ(kalemler(acilan), (QStringList { u"6"_s, u"2"_s }));
    // The second line still has 5 - 2 = 3 open, so the order counts as partly invoiced, which is
    // status 1.
    EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(sip, false), 1);
    EXPECT_FALSE(frmSipFaturaLandir().isVisible());
}

} // namespace
