// Two windows reached from the invoice list (menu 401) in the main window's pages. The copy
// window ("Diğer" » "Fatura Kopyala"): the source shown, no page of lines without a number, the
// number given, a line unticked, "TAMAMLA" storing a new invoice with the ticked lines that opens
// in the invoice form. The invoice form's link pages ("Düzelt"): the billed despatch notes and the
// orders of its lines, a note's link broken with "BAğlantıyı Kopar".
#include "belge/fatura/FaturaKopyalaGiris.h"
#include "belge/fatura/FaturaKopyalaU.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/IrsaliyeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;
using gui::menudenSec;

// Drives the main window by mouse and keyboard against the test database. SetUp saves the shared
// registries and settings, registers the list, form and copy screens, stores one invoice header
// and builds the window. Each test adds the lines it needs, opens the list through listedeSec,
// works the screens, and then compares both the widgets and the rows read back by SQL. The screens
// are reached through accessor functions and not owned by the fixture, so TearDown closes their
// datasets and puts the saved state back before the base class finishes.
class FaturaKopyaBaglantiYolculuk : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // These four copies have to be taken before the format change and the registrations below,
        // or TearDown would put back the altered state.
        m_kayit = EkranKaydi();
        m_editorler = HareketEditorleri();
        m_kopyaGiris = FaturaKopyalaGirisleri();
        m_ayarlar = Ayarlar();
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        fnk_FaturaListeKaydet(EkranKaydi());
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_FaturaKopyalaKaydet();
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s }, { u"SILINDI"_s, false } });
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"SEHIR1"_s, u"İzmir"_s } });
        cay = kart(u"ÇAY"_s, { { u"KDVORAN"_s, 20.0 } });
        seker = kart(u"ŞEKER"_s, { { u"KDVORAN"_s, 10.0 } });
        // The header is stored without lines. Its id in `fatura` ties together the lines of
        // faturaKalemi, the row check of listedeSec and the queries of both tests.
        fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, cari }, { u"EVRAKNO"_s, u"SF-7"_s },
                { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) }, { u"UNVAN"_s, u"Ege Gıda"_s },
                { u"SEHIR1"_s, u"İzmir"_s }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"REF_NO"_s, u"R-7"_s } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The form sits in a page of the main window, so it is let go while that window still
        // exists.
        gui::faturaFormunuBirak();
        ana.reset();
        // Both screens can still be reached once the main window is gone, so their datasets are
        // closed here, ahead of the base class's teardown.
        frmFaturaListe().adoFaturaList.close();
        frmFaturaKopyala().close();
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        FaturaKopyalaGirisleri() = m_kopyaGiris;
        Ayarlar() = m_ayarlar;
        IrsaliyeTest::TearDown();
    }

    // A line of the invoice with the card's name, its stored columns worked out by the posting core.
    int faturaKalemi(int stokId, double miktar, double fiyat, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"FATURAID"_s, fatura }, { u"CARIID"_s, cari }, { u"TARIH"_s, QDate::currentDate() },
            { u"STOKADI"_s, queryRows(conn(), u"SELECT STOKADI FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s,
                                { stokId }).value(0) } };
        // A key in `ek` replaces the default of the same name, and a new one such as SIPARISID is
        // added to the line.
        k.insert(ek);
        // The 3 is the HAREKETTURKODU by which the tests later find these lines; the header itself
        // carries 2.
        return satir(stokId, 3, 0, miktar, fiyat, k);
    }

    // The list of menu 401 with the invoice as its current row.
    TfrmFaturaListe& listedeSec()
    {
        fnkMenuSEC(401);
        TfrmFaturaListe& l = frmFaturaListe();
        // EXPECT is used because ASSERT can't return from a function that has a return value, so a
        // failed wait is recorded and the helper goes on.
        EXPECT_TRUE(QTest::qWaitFor([&l] { return l.isVisible(); }, 2000));
        // Exactly one row is awaited, so this helper has to run while the seeded header is the
        // only invoice listed, before any copy is stored.
        EXPECT_TRUE(QTest::qWaitFor([&l] { return l.adoFaturaList.active() && l.adoFaturaList.recordCount() == 1; }, 3000));
        ui::DataGrid* g = c<ui::DataGrid>(l, "DBGCxFaturaList");
        QTableView* v = g->view();
        // A hidden column has no rectangle to click, so the click goes to the first visible one;
        // the loop relies on there being one.
        int kolon = 0;
        while (v->isColumnHidden(kolon))
            ++kolon;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, kolon)).center());
        // Shows that the click moved the dataset's current row, not just the grid's selection,
        // since the next command is meant for this invoice.
        EXPECT_EQ(fnk_SatirDegeri(l.adoFaturaList, u"FATURAID"_s), fatura);
        return l;
    }


    // Clicks the cell of `alan` in row `satir` of the grid.
    static void hucreyeTikla(ui::DataGrid* g, int satir, const QString& alan)
    {
        QTableView* v = g->view();
        // `alan` is tried as a dataset field first and as a computed column when no field has that
        // name. If the index is invalid, the ASSERT leaves only this helper and the calling test
        // carries on.
        const QModelIndex i = g->model()->index(satir, g->model()->columnOfField(alan) >= 0
                ? g->model()->columnOfField(alan)
                : g->model()->columnOfComputed(alan));
        ASSERT_TRUE(i.isValid()) << alan.toStdString();
        // A cell scrolled out of view has its rectangle outside the viewport and the click would
        // miss it, so scrolling comes before visualRect.
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }

    // Returns the texts as the grid displays them, in row order, so comparisons depend on both the
    // formatting and the sorting of the grid.
    static QStringList kolon(const ui::DataGrid* g, const QString& alan)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->displayText(r, alan);
        return out;
    }

    // Held by pointer so that TearDown can destroy the window at a chosen moment, before the
    // registries are put back.
    std::unique_ptr<gui::AnaPencere> ana;
    int cari = 0, cay = 0, seker = 0, fatura = 0;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TFaturaKopyalaGirisleri m_kopyaGiris;
    TProgramAyarlari m_ayarlar;
};

TEST_F(FaturaKopyaBaglantiYolculuk, TheCopyWindowStoresTheTickedLinesAsANewInvoiceAndOpensIt)
{
    faturaKalemi(cay, 2, 100);
    faturaKalemi(seker, 5, 30);
    // Lives to the end of the test, so its texts pile up: the missing number warning is entry 0
    // and the later check skips it with mid(1).
    Dialogs::ScriptedAnswers cevap;

    TfrmFaturaListe& l = listedeSec();
    menudenSec(c<QToolButton>(l, "btnDiger"), u"Fatura Kopyala"_s);
    TfrmFaturaKopyala& k = frmFaturaKopyala();
    ASSERT_TRUE(QTest::qWaitFor([&k] { return k.isVisible(); }, 2000));
    // The space key below is sent without naming a widget, so the copy window has to be the active
    // one.
    ASSERT_TRUE(gui::etkinlestir(&k));
    auto* sayfalar = c<QStackedWidget>(k, "pcMain");
    EXPECT_EQ(c<QLineEdit>(k, "edtKEvrakNo")->text(), u"SF-7"_s);
    EXPECT_EQ(c<QLineEdit>(k, "edtKUnvan")->text(), u"Ege Gıda"_s);

    gui::tikla(c<QPushButton>(k, "btnDevam1"));
    ASSERT_EQ(sayfalar->currentIndex(), 1);
    // The source's SF-7 is not carried over as the number of the copy.
    EXPECT_TRUE(c<QLineEdit>(k, "edtEvrakNo")->text().isEmpty());
    // No number: the lines' page stays shut.
    gui::tikla(c<QPushButton>(k, "btnDevam2"));
    EXPECT_EQ(cevap.texts(), QStringList { u"Fatura No verilmemiş. Yeni bir fatura numarası oluşturun"_s });
    ASSERT_EQ(sayfalar->currentIndex(), 1);
    gui::kutuyaYaz(c<QLineEdit>(k, "edtEvrakNo"), u"SF-8"_s);
    gui::tikla(c<QPushButton>(k, "btnDevam2"));
    ASSERT_EQ(sayfalar->currentIndex(), 2);

    // The sugar's line unticked with the mouse and the space key.
    ui::DataGrid* g = c<ui::DataGrid>(k, "grdKalemler");
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(kolon(g, u"STOKADI"_s), (QStringList { u"ÇAY"_s, u"ŞEKER"_s }));
    // Row 1 is ŞEKER, as the order checked just above guarantees. ÇAY is left alone and still
    // reaches the copy, so lines arrive ticked.
    hucreyeTikla(g, 1, u"AKTAR"_s);
    gui::tus(Qt::Key_Space);
    // Fields are read from the dataset's current row, so each poll moves to row 1 before it looks
    // at AKTAR.
    ASSERT_TRUE(QTest::qWaitFor([&k] {
        k.kopya.kalemler.moveTo(1);
        return !k.kopya.kalemler.fieldByName(u"AKTAR"_s)->asBoolean();
    }, 2000));

    // The answer is queued first because the question is asked and answered inside the click.
    cevap.push(Dialogs::mrYes);
    gui::tikla(c<QPushButton>(k, "btnTamamla"));
    EXPECT_EQ(cevap.texts().mid(1),
        (QStringList { u"FATURANIN BİR KOPYASI OLUŞTURULACAK. ?\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s,
            u"Kopyalama İşlemi Tamamlandı"_s }));
    EXPECT_TRUE(QTest::qWaitFor([&k] { return !k.isVisible(); }, 2000));

    const QStringList yeni = queryRows(conn(),
        u"SELECT FATURAID FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE EVRAKNO='SF-8' AND SILINDI=0"_s);
    ASSERT_EQ(yeni.size(), 1);
    const int yeniId = yeni.first().toInt();
    // Only ÇAY is expected, with its 2 pieces at 100 and the same customer; the unticked ŞEKER
    // line of 5 at 30 must not appear.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKADI, MIKTAR, BFIYAT, CARIID FROM "_s + tablo()
                      + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
                  { yeniId }),
        QStringList { u"ÇAY|2|100|%1"_s.arg(cari) });
    // The new invoice in the invoice form's page, the source untouched.
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    EXPECT_EQ(ana->sayfalar()->currentWidget(), f.parentWidget());
    EXPECT_EQ(f.adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger(), yeniId);
    EXPECT_EQ(c<QLineEdit>(f, "edtEvrakNo")->text(), u"SF-8"_s);
    // Both source lines are still there, so unticking left ŞEKER out of the copy without removing
    // it from SF-7.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3"_s,
                  { fatura }),
        QStringList { u"2"_s });
}

TEST_F(FaturaKopyaBaglantiYolculuk, TheLinkPagesListTheNotesAndOrdersAndANotesLinkIsBroken)
{
    const int irs1 = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"IR-1"_s }, { u"TARIH"_s, QDate(2026, 3, 12) } });
    irsaliyeKalemi(irs1, cay, 4, 100);
    const int irs2 = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"IR-2"_s }, { u"TARIH"_s, QDate(2026, 3, 14) } });
    irsaliyeKalemi(irs2, seker, 6, 30);
    {
        // Scoped to the billing step, so that a message shown there is not counted among the texts
        // of `cevap` checked later.
        Dialogs::ScriptedAnswers sessiz;
        ASSERT_TRUE(fnk_IrsaliyeleriFaturayaEkle(fatura, { irs1, irs2 }));
    }
    const int sip = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 200 }, { u"EVRAKNO"_s, u"SP-3"_s },
            { u"TARIH"_s, QDate(2026, 3, 1) } });
    // Two lines name the same order on purpose: the orders page must show SP-3 once, not once per
    // line.
    faturaKalemi(cay, 1, 100, { { u"SIPARISID"_s, sip } });
    faturaKalemi(cay, 1, 100, { { u"SIPARISID"_s, sip } });
    Dialogs::ScriptedAnswers cevap;

    TfrmFaturaListe& l = listedeSec();
    gui::tikla(c<QToolButton>(l, "btnDuzelt"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    EXPECT_EQ(ana->sayfalar()->currentWidget(), f.parentWidget());
    EXPECT_EQ(f.adoFaturaBaslik.fieldByName(u"FATURAID"_s)->asInteger(), fatura);

    auto* sekmeler = c<QTabWidget>(f, "pcAltToplam");
    QWidget* irsaliyeler = c<QWidget>(f, "tsIrsaliyeler");
    // The tab is found through its page widget, so the click depends on neither the order nor the
    // caption of the tabs.
    QTest::mouseClick(sekmeler->tabBar(), Qt::LeftButton, {},
        sekmeler->tabBar()->tabRect(sekmeler->indexOf(irsaliyeler)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sekmeler->currentWidget() == irsaliyeler && irsaliyeler->isVisible(); }, 2000));
    ui::DataGrid* g = c<ui::DataGrid>(f, "grdIrsaliyeler");
    EXPECT_EQ(kolon(g, u"EvrakNo"_s), (QStringList { u"IR-1"_s, u"IR-2"_s }));
    EXPECT_EQ(g->displayText(0, u"Tarih"_s), u"12.03.2026"_s);

    cevap.push(Dialogs::mrYes);
    hucreyeTikla(g, 0, u"BAğlantıyı Kopar"_s);
    EXPECT_EQ(cevap.texts(), QStringList { u"IR-1 Nolu İrsaliye Bağlantısı Koparılacak\rDevam Etmek İstiyor musunuz?"_s });
    // The grid is polled until IR-1 has gone from it, which also shows that IR-2 keeps its link.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kolon(g, u"EvrakNo"_s) == QStringList { u"IR-2"_s }; }, 3000));
    // The note itself is released: it is no longer marked as billed and points to no invoice.
    EXPECT_EQ(queryRows(conn(), u"SELECT FATURALANDI, BAGLI_FATURAID FROM "_s + irsaliyeTablosu() + u" WHERE IRSALIYEID=?"_s,
                  { irs1 }),
        QStringList { u"0|0"_s });
    // The invoice side is checked too, as no line of it may still refer to the note.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE FATURAID=? AND IRSALIYEID=?"_s,
                  { fatura, irs1 }),
        QStringList { u"0"_s });

    QWidget* siparisler = c<QWidget>(f, "tsSiparisler");
    QTest::mouseClick(sekmeler->tabBar(), Qt::LeftButton, {},
        sekmeler->tabBar()->tabRect(sekmeler->indexOf(siparisler)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return siparisler->isVisible(); }, 2000));
    EXPECT_EQ(kolon(c<ui::DataGrid>(f, "grdSiparisler"), u"EVRAKNO"_s), QStringList { u"SP-3"_s });
}

} // namespace
