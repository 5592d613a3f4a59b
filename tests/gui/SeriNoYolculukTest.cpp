// The serial screens on the display: the serial list opened from the menu (1031), " SERİ NO
// GİRİŞİ " opening the direct entry where a serial is added with a chosen stock and is then listed;
// and from the list " FATURAYA GİT " opening the serial's invoice, whose line grid's "SERİ NO
// EKLE" opens the line serial form where two scanned serials (typed, then Enter) are stored.
#include "belge/SeriNoGiris.h"
#include "belge/fatura/FaturaGirisU.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "servis/SeriNoEkleFaturaU.h"
#include "servis/SeriNoEkleU.h"
#include "servis/SeriNolistU.h"
#include "servis/ServisEkranlari.h"
#include "stok/StokKartGiris.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Drives the serial screens with simulated clicks and keys, then checks the outcome in the
// screens' datasets and in the database. The screens and the entry registries are reached through
// global functions and outlive a test, so SetUp copies the registries before changing them and
// TearDown writes the copies back. Both tests start from listeyiAc, which hands over the opened
// list. A modal window is handled by a callback given to gui::modalda, and that has to happen
// before the click that opens the window.
class SeriNoYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_kayit = EkranKaydi();
        // The copies are taken before the registrations and stubs that follow, so restoring them
        // also drops the stock picker stub that the first test installs.
        m_editorler = HareketEditorleri();
        m_stok = StokKartGirisleri();
        m_seriNo = SeriNoGirisleri();
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s }, { u"SILINDI"_s, false } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        ana.reset();
        TFrmSeriNoList& l = FrmSeriNoList();
        // These forms are not owned by the fixture. Their datasets are closed by hand so that none
        // is still open on the test tables when ServisDbTest::TearDown runs.
        l.close();
        l.adoSeriNoList.close();
        frmSeriNoEkleSeri().adoSeriNo.close();
        frmSeriNoEkleFatura().adoSeriNo.close();
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        StokKartGirisleri() = m_stok;
        SeriNoGirisleri() = m_seriNo;
        ServisDbTest::TearDown();
    }

    // The serial list of menu 1031, searched.
    TFrmSeriNoList& listeyiAc()
    {
        fnkMenuSEC(1031);
        TFrmSeriNoList& l = FrmSeriNoList();
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference. A timeout is recorded here and the test still goes
        // on.
        EXPECT_TRUE(QTest::qWaitFor([&l] { return l.isVisible(); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&l] { return l.adoSeriNoList.active(); }, 3000));
        return l;
    }
    // Clicks the cell of `alan` (a field or a computed column) in row `satir`.
    static void hucreyeTikla(ui::DataGrid* g, int satir, const QString& alan)
    {
        QTableView* v = g->view();
        // A real field is looked up first and a computed column only when that gives a negative
        // number. The button column "SERİ NO EKLE" is clicked through this same path.
        const int kolon = g->model()->columnOfField(alan) >= 0 ? g->model()->columnOfField(alan)
                                                               : g->model()->columnOfComputed(alan);
        const QModelIndex i = g->model()->index(satir, kolon);
        // A name known to neither lookup leaves an invalid index, and the message names it. The
        // ASSERT leaves only this helper, so the calling test carries on and fails at its next
        // check.
        ASSERT_TRUE(i.isValid()) << alan.toStdString();
        // Scrolling comes first because visualRect gives the place of the cell relative to the
        // viewport. For a cell out of view the click would land outside the grid.
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }
    // Reads the stored serials of one line from the database, not from a form. Rows marked SILINDI
    // are left out, and ordering by SERINOID puts earlier stored serials before newly added ones.
    static QStringList seriler(int hareketId)
    {
        return queryRows(conn(),
            u"SELECT SERINOTXT FROM "_s + AktifTabloOnEki
                + u"SERINOHAREKET WHERE CARIHAREKETID=? AND SILINDI=0 ORDER BY SERINOID"_s,
            { hareketId });
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    // Filled in SetUp and not at construction, so they hold the registries as ServisDbTest::SetUp
    // leaves them.
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TStokKartGirisleri m_stok;
    TSeriNoGirisleri m_seriNo;
};

TEST_F(SeriNoYolculuk, ADirectEntryAddedFromTheListIsListedAfterward)
{
    // Stands in for the stock picker, so no second window opens inside the modal one. The row
    // carries only STOKID, which means the name checked in edtStokAdi has to be found from that
    // id.
    StokKartGirisleri().fnk_StokSEC = [this](bool) {
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir.insert(u"STOKID"_s, yazici);
        return s;
    };
    TFrmSeriNoList& l = listeyiAc();
    // Fixes the starting count, so that the 6 awaited later means exactly one new row.
    EXPECT_EQ(l.adoSeriNoList.recordCount(), 5);
    gui::ekranResmi(ana->ana, u"serino-liste.png"_s);

    // No answers are scripted, as no message box is expected. The object must exist before the
    // click so that an unexpected message shows up in texts() at the end.
    Dialogs::ScriptedAnswers cevaplar;
    gui::modalda([](QDialog& pencere) {
        gui::tikla(c<QPushButton>(pencere, "btnStokSec"));
        EXPECT_EQ(c<QLineEdit>(pencere, "edtStokAdi")->text(), u"LAZER YAZICI"_s);
        gui::kutuyaYaz(c<QLineEdit>(pencere, "edtSeriNo"), u"ELDEN-7"_s);
        gui::tikla(c<QPushButton>(pencere, "btnSeriNoEkle"));
        // Counts the rows of the entry window's own dataset, where one other row stands beside
        // ELDEN-7. It is separate from the list behind, which goes from 5 to 6.
        EXPECT_TRUE(QTest::qWaitFor([] { return frmSeriNoEkleSeri().adoSeriNo.recordCount() == 2; }, 2000));
        gui::ekranResmi(pencere, u"serino-direkt-giris.png"_s);
        gui::tikla(c<QPushButton>(pencere, "btnKapat"));
    });
    gui::tikla(c<QToolButton>(l, "btnSeriNoGirisi"));

    ASSERT_TRUE(QTest::qWaitFor([&l] { return l.adoSeriNoList.recordCount() == 6; }, 3000));
    EXPECT_TRUE(cevaplar.texts().isEmpty()) << cevaplar.texts().join(u" / "_s).toStdString();
    ASSERT_TRUE(l.adoSeriNoList.locate(u"SERINOTXT"_s, u"ELDEN-7"_s));
    EXPECT_TRUE(l.adoSeriNoList.fieldByName(u"DIREKTGIRIS"_s)->asBoolean());
    EXPECT_EQ(veriseti::metin(l.adoSeriNoList, u"ISLEMTURU_TXT"_s), u"SATIŞ"_s);
    // No warranty period is typed in the window above, so the 365 days have to be filled in by the
    // program.
    EXPECT_EQ(veriseti::metin(l.adoSeriNoList, u"TTDurumX"_s), u"365-gün GARANTİLİ ."_s);
}

TEST_F(SeriNoYolculuk, TwoSerialsScannedOnAnInvoiceLineOpenedFromTheList)
{
    // The line of two printers becomes a line of four: room for two more serials.
    conn().exec(u"UPDATE "_s + tablo() + u" SET MIKTAR=4, MIKTAR2=4, STOKADI='LAZER YAZICI' WHERE CARIHAREKETID=?"_s,
        { faturaKalem });
    // A sale invoice's header, as the invoice form writes it.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET HAREKETTURKODU=2 WHERE FATURAID=?"_s, { fatura });
    // Created before the list opens so that it gathers messages from every later step. The waits
    // below print them when they time out.
    Dialogs::ScriptedAnswers cevaplar;
    TFrmSeriNoList& l = listeyiAc();
    // locate also makes SN-100 the current row, and the invoice button acts on that row. The
    // serial belongs to faturaKalem, so the invoice expected is fatura.
    ASSERT_TRUE(l.adoSeriNoList.locate(u"SERINOTXT"_s, u"SN-100"_s));
    gui::tikla(c<QToolButton>(l, "btnFaturayaGit"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible() && f.faturaId() > 0; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(f.faturaId(), fatura);
    // The lines may load after the form shows. The grid click further down aims at row 0, so that
    // row has to exist first.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.adoKalemler.active() && f.adoKalemler.recordCount() == 1; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();

    gui::modalda([](QDialog& pencere) {
        // This is the quantity set by the UPDATE at the top. With SN-100 and SN-101 already
        // stored, 4 - 2 = 2 serials still fit.
        EXPECT_EQ(c<QLineEdit>(pencere, "edtMiktar")->text(), u"4"_s);
        EXPECT_EQ(c<QLineEdit>(pencere, "edtCariUnvan")->text(), u"ALFA TİCARET 12"_s);
        QLineEdit* kutu = c<QComboBox>(pencere, "cbSeriNo")->lineEdit();
        // Enter takes each serial in, and the same edit box is used again for the next one: 2
        // stored + 2 typed = 4 rows.
        for (const QString& s : { u"OKU-1"_s, u"OKU-2"_s }) {
            gui::kutuyaYaz(kutu, s);
            gui::tus(Qt::Key_Return);
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return frmSeriNoEkleFatura().adoSeriNo.recordCount() == 4; }, 2000));
        gui::ekranResmi(pencere, u"serino-fatura-satiri.png"_s);
        gui::tikla(c<QPushButton>(pencere, "btnKaydet"));
    });
    hucreyeTikla(c<ui::DataGrid>(f, "grdKalemler"), 0, u"SERİ NO EKLE"_s);

    // The wait looks only at the count. The comparison after it checks the content and order, so a
    // wrong serial is reported with its text and not as a timeout.
    ASSERT_TRUE(QTest::qWaitFor([this] { return seriler(faturaKalem).size() == 4; }, 3000));
    EXPECT_EQ(seriler(faturaKalem), (QStringList { u"SN-100"_s, u"SN-101"_s, u"OKU-1"_s, u"OKU-2"_s }));
    EXPECT_TRUE(cevaplar.texts().isEmpty()) << cevaplar.texts().join(u" / "_s).toStdString();
}

} // namespace
