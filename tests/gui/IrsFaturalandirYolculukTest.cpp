// The despatch billing windows on the display: "İrsaliye Faturalandır" opened by "FATURALANDIR" of
// the despatch form (the note opened from the despatch list, menu 410) shows the note and its
// lines, "FATURALANDIR" answered "Evet" makes the invoice and opens it; "İrsaliye Yükle" of the
// invoice form (the invoice opened from the invoice list, menu 401) lists the free notes once it
// shows, the notes are ticked by click and "FATURAYA EKLE" links them.
#include "belge/fatura/FaturaListeU.h"
#include "belge/irsaliye/IrsFaturalandirU.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Drives the billing of despatch notes through the real main window, from the menu lists down to
// the database rows. SetUp copies the program-wide registries, registers the four screens and
// seeds a warehouse, an account and a stock card; each test then opens its document from a list
// and works the modal window by clicks. Two tests put recording lambdas in place of the invoice
// editor, while the third uses the real invoice form. The results are read back by SQL, and
// TearDown puts the registries back.
class IrsFaturalandirYolculuk : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The copies must be taken before the registrations below and before a test swaps a hook,
        // otherwise TearDown would restore changed tables.
        m_girisler = IrsaliyeGirisleri();
        m_editorler = HareketEditorleri();
        m_kayit = EkranKaydi();
        fnk_IrsFaturaLandirKaydet(EkranKaydi());
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        fnk_IrsaliyeListeKaydet(EkranKaydi());
        fnk_FaturaListeKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"SILINDI"_s, false } });
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
        stok = kart(u"UN"_s);
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The forms are let go while the main window still exists; the window itself goes after
        // them.
        gui::faturaFormunuBirak();
        gui::irsaliyeFormunuBirak();
        ana.reset();
        // The list forms are reached through accessors and outlive the test, so their datasets are
        // closed here, before the base class ends its part.
        for (db::Dataset* d : { &frmIrsaliyeListe().adoIrsaliyeList, &frmFaturaListe().adoFaturaList })
            d->close();
        // A search timer still pending would fire in the event loop of a later test, on a dataset
        // closed above.
        frmIrsaliyeListe().tmrArama->stop();
        frmFaturaListe().tmrArama->stop();
        EkranKaydi() = m_kayit;
        // The tests' hooks hold references to local variables that are gone once the test body
        // ends, so they must not stay registered for the next test.
        IrsaliyeGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        IrsaliyeTest::TearDown();
    }

    static QString bag(int irs)
    {
        // Joins both columns into one text: "0|0" for a note not billed, "1|7" for one linked to
        // invoice 7. With no such note, value(0) gives an empty string, which matches neither.
        return queryRows(conn(), u"SELECT FATURALANDI || '|' || BAGLI_FATURAID FROM "_s + irsaliyeTablosu()
                + u" WHERE IRSALIYEID=?"_s,
            { irs })
            .value(0);
    }

    // The list `liste` opened from the menu `kod`, its row `id` in the column `alan` made current.
    template <typename L> static void listedeBul(int kod, L& liste, db::Dataset& d, const QString& alan, int id)
    {
        fnkMenuSEC(kod);
        ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
        // The rows may arrive after the window shows, so locate is part of the polled condition.
        // It also moves the cursor to the row that "btnDuzelt" will open. A failed ASSERT leaves
        // only this helper, hence the HasFatalFailure check after each call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.active() && d.locate(alan, id); }, 3000));
    }

    // The number of the invoice handed to the replaced editor; 0 means that none was opened.
    int cari = 0, stok = 0, acilan = 0;
    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TIrsaliyeGirisleri m_girisler;
    THareketEditorleri m_editorler;
};

TEST_F(IrsFaturalandirYolculuk, TheNoteIsBilledAndTheInvoiceOpens)
{
    const int irs = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"GI-000007"_s }, { u"ADRES1"_s, u"Liman Cd. 4"_s } });
    irsaliyeKalemi(irs, stok, 4, 10, { { u"STOKADI"_s, u"UN"_s } });
    irsaliyeKalemi(irs, stok, 1, 10, { { u"STOKADI"_s, u"UN"_s } });
    // The invoice made is opened by its editor: here the test takes its number.
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { acilan = b.ft_FaturaID; };
    // Starts at -1 so that a billing window never opened is told apart from one that returned 0,
    // as the refused note's does.
    int faturalandi = -1;
    // The registered function is copied first; the wrapper below calls this copy and notes its
    // result, where calling through the registry would call itself without end.
    const auto faturalandir = IrsaliyeGirisleri().fnk_IrsFaturaLandir;
    IrsaliyeGirisleri().fnk_IrsFaturaLandir = [&](int id) { return (faturalandi = faturalandir(id)); };

    TfrmIrsaliyeListe& liste = frmIrsaliyeListe();
    listedeBul(410, liste, liste.adoIrsaliyeList, u"IRSALIYEID"_s, irs);
    if (HasFatalFailure())
        return;
    {
        // The scope ends this script before the next one starts, so a question asked while the
        // note opens cannot get into the list compared at the end.
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    }
    TfrmIrsaliyeGiris& form = frmIrsaliyeGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && form.irsaliyeId() == irs; }, 2000));
    auto* faturalandirDugmesi = c<QToolButton>(form, "btnFaturalandir");
    // A click on a disabled button does nothing, so the test waits until the form enables it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faturalandirDugmesi->isEnabled(); }, 2000));

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    // The steps are handed over before the click, because the click does not return until the
    // modal window has closed.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLineEdit>(d, "edtEvrakNo")->text(), u"GI-000007"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtAdres")->text(), u"Liman Cd. 4"_s);
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdKalemler");
        EXPECT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->columnCaption(u"MIKTAR2"_s), u"MİKTAR"_s);
        gui::tikla(c<QPushButton>(d, "btnFaturalandir"));
    });
    gui::tikla(faturalandirDugmesi);
    EXPECT_EQ(faturalandi, 1);
    // Comparing the whole list also proves that no second question or error message appeared.
    EXPECT_EQ(cevap.texts(), QStringList { u"GI-000007\rNolu irsaliyeyi faturalandırmak istiyor musunuz?"_s });
    ASSERT_GT(acilan, 0);
    // The note must point to the very invoice the editor was asked to open, not merely be marked
    // as billed.
    EXPECT_EQ(bag(irs), u"1|%1"_s.arg(acilan));
    EXPECT_FALSE(frmIrsFaturaLandir().isVisible());
}

TEST_F(IrsFaturalandirYolculuk, ANoteWhoseSendHasAnUnknownOutcomeIsNotBilled)
{
    const int irs = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"GI-000008"_s } });
    irsaliyeKalemi(irs, stok, 4, 10, { { u"STOKADI"_s, u"UN"_s } });
    // Its send went out and no answer told whether the integrator has it.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki
            + u"IRSALIYEBASLIK SET EFTR_DURUM_CODE='SONUC-BILINMIYOR', EFTR_DURUM_YAP='BILINMIYOR' WHERE IRSALIYEID=?"_s,
        { irs });
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { acilan = b.ft_FaturaID; };
    int faturalandi = -1;
    const auto faturalandir = IrsaliyeGirisleri().fnk_IrsFaturaLandir;
    IrsaliyeGirisleri().fnk_IrsFaturaLandir = [&](int id) { return (faturalandi = faturalandir(id)); };

    TfrmIrsaliyeListe& liste = frmIrsaliyeListe();
    listedeBul(410, liste, liste.adoIrsaliyeList, u"IRSALIYEID"_s, irs);
    if (HasFatalFailure())
        return;
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    }
    TfrmIrsaliyeGiris& form = frmIrsaliyeGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && form.irsaliyeId() == irs; }, 2000));
    auto* faturalandirDugmesi = c<QToolButton>(form, "btnFaturalandir");
    // Reads the invoice columns of the note's lines. It runs before and after the attempt, so a
    // refusal that left a line half linked would show as a difference.
    const auto satirlarinFaturasi = [&] {
        return queryRows(conn(), u"SELECT FATURALANDI, FATURAID, BAGLI_FATURAID FROM "_s + tablo()
                + u" WHERE IRSALIYEID=? ORDER BY CARIHAREKETID"_s,
            { irs });
    };
    const QStringList once = satirlarinFaturasi();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    ASSERT_TRUE(QTest::qWaitFor([&] { return faturalandirDugmesi->isEnabled(); }, 2000));
    gui::modalda([&](QDialog& d) {
        gui::tikla(c<QPushButton>(d, "btnFaturalandir"));
        // The user reads the refusal and closes the window.
        if (d.isVisible())
            d.reject();
    });
    gui::tikla(faturalandirDugmesi);
    // Asked, then refused by the database with the lock's words; no invoice is made.
    EXPECT_TRUE(cevap.texts().contains(TfonkKontrol::kSonucuBilinmeyenBelge)) << cevap.texts().join(u'|').toStdString();
    // 0 and not -1: the billing window did run and came back without an invoice.
    EXPECT_EQ(faturalandi, 0);
    EXPECT_EQ(acilan, 0);
    EXPECT_EQ(bag(irs), u"0|0"_s);
    EXPECT_EQ(satirlarinFaturasi(), once);
    // Looks at the table itself, since an invoice header left behind would not show in the note's
    // own columns.
    EXPECT_TRUE(tabloResmi(AktifTabloOnEki + u"FaturaBASLIK"_s).isEmpty());
}

TEST_F(IrsFaturalandirYolculuk, TickedNotesAreLinkedByFaturayaEkle)
{
    const int f = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"F-1"_s },
            { u"UNVAN"_s, u"ALICI LTD"_s }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    const int a = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"A"_s } });
    const int b = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"B"_s } });
    irsaliyeKalemi(a, stok, 1, 10);
    irsaliyeKalemi(b, stok, 2, 10);
    // Registered only here, because this test needs the real invoice form to open.
    fnk_FaturaGirisKaydet(EkranKaydi());
    int yuklendi = -1;
    const auto yukle = IrsaliyeGirisleri().fnk_showForm;
    IrsaliyeGirisleri().fnk_showForm = [&](int id) { return (yuklendi = yukle(id)); };

    TfrmFaturaListe& liste = frmFaturaListe();
    listedeBul(401, liste, liste.adoFaturaList, u"FATURAID"_s, f);
    if (HasFatalFailure())
        return;
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    TfrmFaturaGiris& fatura = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fatura.isVisible(); }, 2000));

    // No answer is prepared: linking is expected to ask nothing, and the check for empty texts
    // below relies on that.
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        ui::DataGrid* g = c<ui::DataGrid>(d, "grdIrsaliyeler");
        // The 50 ms timer lists the notes once the window shows.
        EXPECT_TRUE(QTest::qWaitFor([g] { return g->model()->rowCount() == 2; }, 3000));
        // Each note ticked by a click on its check cell, the first column.
        QTableView* v = g->view();
        // The header can show columns in another order than the model's, so the first visible
        // column is translated to its model index.
        const int tik = v->horizontalHeader()->logicalIndex(0);
        for (int row = 0; row < 2; ++row)
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(row, tik)).center());
        gui::tikla(c<QPushButton>(d, "btnFaturayaEkle"));
    });
    // value(0) yields a null pointer for an empty menu, which the next check catches; the text is
    // compared too, so that a reordered menu fails before the wrong action runs.
    QAction* yukleme = c<QToolButton>(fatura, "btnYukle")->menu()->actions().value(0);
    ASSERT_TRUE(yukleme);
    ASSERT_EQ(yukleme->text(), u"İrsaliye Yükle"_s);
    yukleme->trigger();
    EXPECT_EQ(yuklendi, 1);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    // Both notes must carry the same invoice, which shows that every ticked row was linked and not
    // just the current one.
    EXPECT_EQ(bag(a), u"1|%1"_s.arg(f));
    EXPECT_EQ(bag(b), u"1|%1"_s.arg(f));
}

} // namespace
