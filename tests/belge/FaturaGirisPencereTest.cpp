// The invoice form without a display: what it allows on a sent e-document, the refusal of an id
// that is no live invoice, the e-document page's guard on a header not yet stored and the boxes
// of the invoice a return invoice returns.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "core/Baslangic.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/ui/BalloonTip.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/StokDbTest.h"
#include "tests/support/YetkiSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives one invoice form over the base fixture's test database. A test stores rows straight in
// the tables with fatura() and elmaSatiri(), opens the form on the returned id, and calls its
// timer and click handlers by hand rather than waiting for them. Widgets are reached by object
// name through w(), so renaming one in the form shows up when the tests run and not when they
// compile.
class FaturaGirisPencere : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // The exemption and withholding lists come with the installation.
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The form is created last, once the base fixture, the copied lists and the currency are
        // in place, so whatever it reads while being built is already there.
        form = std::make_unique<TfrmFaturaGiris>();
    }
    void TearDown() override
    {
        // The form is destroyed before the base fixture is torn down, so its destructor still runs
        // over the setup it was built on.
        form.reset();
        StokDbTest::TearDown();
    }

    // Stores a current account and a live header of kind 2 for it, and returns the header's id.
    // The entries of ek go in last and replace defaults of the same key: { SILINDI, true } gives a
    // deleted invoice that is otherwise the same. Each call adds a new account as well.
    int fatura(const QVariantMap& ek = {})
    {
        const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
        QVariantMap k { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
            { u"EVRAKNO"_s, u"SF-000001"_s }, { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s },
            { u"TARIH"_s, QDate::currentDate() }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, k);
    }
    // A line of 2 ELMA at 100,00, VAT 20 % not included.
    int elmaSatiri(int faturaId, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"FATURAID"_s, faturaId }, { u"HAREKETTURKODU"_s, 3 }, { u"ISLEMKODU"_s, 0 },
            { u"STOKID"_s, kart(u"ELMA"_s) }, { u"STOKADI"_s, u"ELMA"_s }, { u"MIKTAR"_s, 2.0 }, { u"MIKTAR2"_s, 2.0 },
            { u"BFIYAT"_s, 100.0 }, { u"BFIYAT2"_s, 100.0 }, { u"KDVORAN"_s, 20.0 }, { u"KDVDAHIL"_s, false },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"SILINDI"_s, false } };
        k.insert(ek);
        return hareketEkle(k);
    }
    // Finds a child by object name and type. A missing name or a widget of another class is
    // recorded as a failure with the name in the message, and the result is then null.
    template <typename T = QWidget> T* w(const char* ad) const
    {
        T* x = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }
    // Reads the tab's own visible flag through its index, so it works while the form itself is not
    // on screen. A widget that is no page of pcBaslik has index -1, which reads as not visible.
    bool sayfaGorunur(const char* sayfa) const
    {
        auto* p = w<QTabWidget>("pcBaslik");
        return p->isTabVisible(p->indexOf(w(sayfa)));
    }
    // Counts every header row, deleted ones included, so that any row written shows. A query
    // without a result gives -1, which no real count can equal.
    static int baslikSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"FaturaBASLIK"_s);
        return st->next() ? st->value(0).toInt() : -1;
    }

    std::unique_ptr<TfrmFaturaGiris> form;
};

TEST_F(FaturaGirisPencere, ASentEDocumentLeavesOnlyCloseAndPrint)
{
    const struct {
        // The lock needs both the active flag and the status "TAMAM"; either one alone leaves the
        // form open. The locked case comes first and the same form is reused, so the later cases
        // also prove that opening another invoice lifts the lock.
        bool aktif;
        const char16_t* durum;
        bool kilitli;
    } durumlar[] = { { true, u"TAMAM", true }, { true, u"TASLAK", false }, { false, u"TAMAM", false },
        { true, u"", false } };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.durum).toStdString() + (d.aktif ? " active" : " inactive"));
        tfFaturaBaslik b;
        b.ft_FaturaID = fatura({ { u"EFATURA_AKTIF"_s, d.aktif }, { u"EFTR_DURUM_YAP"_s, QString::fromUtf16(d.durum) } });
        // Set up before the form is opened, so a message raised by the opening itself is caught by
        // the check below too.
        Dialogs::ScriptedAnswers cevap;
        form->fnk_FaturaDUZELT(b, faitDuzelt);
        form->tmrFormDurumTimer();
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(form->kilitli(), d.kilitli);
        for (const char* t : { "btnYeniKalem", "btnDegistir", "btnKayitSil", "btnKaydet", "btnBarkod",
                 "btnKaydetBaslik" })
            EXPECT_EQ(w(t)->isEnabled(), !d.kilitli) << t;
        EXPECT_TRUE(w("btnKapat")->isEnabled());
        EXPECT_TRUE(w("btnYazdir")->isEnabled());
        EXPECT_EQ(w<ui::DataGrid>("grdKalemler")->editMode(),
            d.kilitli ? ui::GridEditMode::ReadOnly : ui::GridEditMode::EditAppend);
        EXPECT_EQ(sayfaGorunur("tsEFaturaBilgi"), d.kilitli);
        EXPECT_EQ(sayfaGorunur("tsEFatura"), !d.kilitli);
        // A locked invoice takes no save: nothing reaches the table.
        if (d.kilitli) {
            // The handler is called directly, so the disabled button does not stop the call; it
            // has to return without a message.
            form->btnKaydetClick();
            EXPECT_TRUE(cevap.texts().isEmpty());
        }
    }
}

// A send of unknown outcome leaves the form open for the two commands that settle it: the send
// ("E-FATURA / E-ARŞİV") and "Durum Güncelle" (the stores refuse changes meanwhile).
TEST_F(FaturaGirisPencere, AnUnknownSendOutcomeShowsTheSendAndTheStatusUpdate)
{
    tfFaturaBaslik b;
    b.ft_FaturaID = fatura({ { u"EFTR_DURUM_CODE"_s, kEBelgeSonucBilinmiyor }, { u"EFTR_DURUM_YAP"_s, u"BILINMIYOR"_s } });
    Dialogs::ScriptedAnswers cevap;
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    form->tmrFormDurumTimer();
    EXPECT_FALSE(form->kilitli());
    // Both pages are visible here, while in the sent and unsent cases above exactly one of the two
    // is.
    EXPECT_TRUE(sayfaGorunur("tsEFatura"));
    EXPECT_TRUE(sayfaGorunur("tsEFaturaBilgi"));
    EXPECT_TRUE(w("btnEDonusum")->isEnabled());
    EXPECT_TRUE(w("btnDurumGuncelle")->isEnabled());
}

TEST_F(FaturaGirisPencere, AnIdThatIsNoLiveInvoiceIsRefusedAndWritesNothing)
{
    const int silinmis = fatura({ { u"SILINDI"_s, true } });
    const int perakende = fatura({ { u"HAREKETTURKODU"_s, 6 } });
    // Counted after the two unsuitable rows are stored, so any difference at the end comes from
    // the form.
    const int adet = baslikSayisi();
    for (const int id : { silinmis, perakende, 99999 }) {
        SCOPED_TRACE(id);
        Dialogs::ScriptedAnswers cevap;
        tfFaturaBaslik b;
        b.ft_FaturaID = id;
        // Shown first, because the later check that the form is not visible would hold anyway for
        // a form that was never shown.
        form->show();
        form->fnk_FaturaDUZELT(b, faitDuzelt);
        EXPECT_EQ(cevap.texts(), QStringList { u"Düzeltmeye Uygun Fatura Bulunamadı"_s });
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->faturaId(), 0);
        EXPECT_FALSE(form->tmrBakiyeHesapla->isActive());
    }
    EXPECT_EQ(baslikSayisi(), adet);
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo()).isEmpty());
}

TEST_F(FaturaGirisPencere, CancellingTheDiscountAmountKeepsTheRates)
{
    tfFaturaBaslik b;
    b.ft_FaturaID = fatura();
    const int kalem = elmaSatiri(b.ft_FaturaID, { { u"ISKORAN1"_s, 10.0 }, { u"ISKORAN2"_s, 5.0 } });
    Dialogs::ScriptedAnswers cevap;
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    form->tmrFormDurumTimer();
    // The discount handler works on the current line, so the cursor has to stand on it before the
    // click.
    ASSERT_TRUE(form->adoKalemler.locate(u"CARIHAREKETID"_s, kalem));
    // Cancelled, then a text that is no amount: neither touches the line.
    cevap.pushTextCancel();
    form->btnIskontoTutarClick(0);
    cevap.pushText(u"on lira"_s);
    form->btnIskontoTutarClick(0);
    // Browse means that neither attempt left the line open for editing.
    EXPECT_EQ(form->adoKalemler.state(), db::RowSet::State::Browse);
    EXPECT_DOUBLE_EQ(form->adoKalemler.fieldByName(u"ISKORAN1"_s)->asFloat(), 10.0);
    EXPECT_DOUBLE_EQ(form->adoKalemler.fieldByName(u"ISKORAN2"_s)->asFloat(), 5.0);
    // Three boxes for two clicks: the prompt each time and one more. Only the first one's title
    // and text are compared.
    ASSERT_EQ(cevap.shown().size(), 3u);
    EXPECT_EQ(cevap.shown()[0].title, u"İskonto Tutar"_s);
    EXPECT_EQ(cevap.shown()[0].text, u"İskontoyu Tutar Olarak Girin"_s);
    // An amount in the Turkish form: the rate against the line before its discounts.
    cevap.pushText(u"25,5"_s);
    form->btnIskontoTutarClick(0);
    // The line is 2 x 100 = 200 before discounts, so 25.5 becomes a rate of 12.75. It replaces
    // both old rates: the first takes the whole discount and the second drops from 5 to 0.
    EXPECT_NEAR(form->adoKalemler.fieldByName(u"ISKORAN1"_s)->asFloat(), 25.5 * 100 / 200, 1e-9);
    EXPECT_DOUBLE_EQ(form->adoKalemler.fieldByName(u"ISKORAN2"_s)->asFloat(), 0.0);
}

// "KAYDET" with a line its check refuses: the refusal alone, no success, and the line stays on
// screen as typed to be corrected.
TEST_F(FaturaGirisPencere, ASaveWhoseLineIsRefusedKeepsTheLineAndTellsNoSuccess)
{
    tfFaturaBaslik b;
    b.ft_FaturaID = fatura();
    const int kalem = elmaSatiri(b.ft_FaturaID);
    Dialogs::ScriptedAnswers cevap;
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    form->tmrFormDurumTimer();
    ASSERT_TRUE(form->adoKalemler.locate(u"CARIHAREKETID"_s, kalem));
    form->adoKalemler.edit();
    form->adoKalemler.fieldByName(u"BFIYAT2"_s)->setValue(-50.0);
    // Save is pressed while the line is still open in edit, so the save has to try to store the
    // line itself and stop at its refusal.
    form->btnKaydetClick();
    EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kEksiFiyat });
    // There may be no balloon at all, or one with another text; only the success text would be
    // wrong.
    EXPECT_TRUE(!ui::BalloonTip::current() || ui::BalloonTip::current()->text() != u"Fatura Başarıyla Kaydedildi"_s);
    EXPECT_NE(form->adoKalemler.state(), db::RowSet::State::Browse);
    EXPECT_DOUBLE_EQ(form->adoKalemler.fieldByName(u"BFIYAT2"_s)->asFloat(), -50.0);
    // Read from the table rather than the row set: the typed -50 lives only on screen and the
    // stored price is still 100.
    auto st = conn().query(u"SELECT BFIYAT2 FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s, { kalem });
    ASSERT_TRUE(st->next());
    EXPECT_DOUBLE_EQ(st->value(0).toDouble(), 100.0);
}

TEST_F(FaturaGirisPencere, ANewInvoiceStartsAtZeroTotals)
{
    tfFaturaBaslik b;
    b.ft_FaturaID = fatura();
    // The second discount rate of 5 % takes 10 off the 200, so the old invoice has a line discount
    // too, and lblKalemIsk has something to be cleared of.
    const int kalem = hareketEkle({ { u"FATURAID"_s, b.ft_FaturaID }, { u"HAREKETTURKODU"_s, 3 },
        { u"ISLEMKODU"_s, 0 }, { u"STOKID"_s, kart(u"ELMA"_s) }, { u"MIKTAR"_s, 2.0 }, { u"MIKTAR2"_s, 2.0 },
        { u"BFIYAT"_s, 100.0 }, { u"BFIYAT2"_s, 100.0 }, { u"KDVORAN"_s, 20.0 }, { u"KDVDAHIL"_s, false },
        { u"ISKORAN2"_s, 5.0 }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"SILINDI"_s, false } });
    ASSERT_EQ(fonkKontrol().fnk_StokHarGuncelle(kalem), 0);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    form->tmrFormDurumTimer();
    form->tmrBakiyeHesaplaTimer();
    const QString sifir = formatFloat(Ayarlar().EdtSayiFormatTutar, 0.0);
    // The total must differ from zero first; otherwise the zeros checked after the new invoice
    // would prove nothing.
    ASSERT_NE(w<QLabel>("lblFaturaTutari")->text(), sifir);

    form->mnYeniFaturaClick(0, false);
    for (const char* ad : { "lblFaturaTutari", "lblNetTutar", "lblKdvTutar", "lblTutar", "lblKalemIsk" })
        EXPECT_EQ(w<QLabel>(ad)->text(), sifir) << ad;
    EXPECT_DOUBLE_EQ(form->tblToplamlar.fieldByName(u"calc_TopFiyat_KDVDahil"_s)->asFloat(), 0.0);
    // A VAT list that is closed and one that is open without rows both count as empty.
    EXPECT_FALSE(form->adoKDVListe.active() && !form->adoKDVListe.isEmpty());
    // Stopped so that a recalculation started by the new invoice cannot fire after the checks.
    form->tmrBakiyeHesapla->stop();
}

TEST_F(FaturaGirisPencere, TheEDocumentPageNeedsAStoredHeader)
{
    tfFaturaBaslik b;
    Dialogs::ScriptedAnswers cevap;
    form->fnk_FaturaEKLE(b, faitYeniEkle);
    // A new header shows the header page alone.
    EXPECT_FALSE(sayfaGorunur("tsEFatura"));
    EXPECT_FALSE(sayfaGorunur("tsKalemAyrinti"));
    auto* p = w<QTabWidget>("pcBaslik");
    // The hidden tab is brought back by hand, so that switching to it reaches the guard itself.
    // The guard then gives its message and returns to the header page.
    p->setTabVisible(p->indexOf(w("tsEFatura")), true);
    p->setCurrentWidget(w("tsEFatura"));
    EXPECT_EQ(cevap.texts(), QStringList { u"eFatura/eArşiv işlemi için Fatura Bilgileri Yetersiz "_s });
    EXPECT_EQ(p->currentWidget(), w("tsFaturaBilgileri"));
}

TEST_F(FaturaGirisPencere, AReturnInvoiceStoresTheInvoiceItReturnsFromItsHeaderBoxes)
{
    // The boxes belong to return invoices, and to an invoice sent as the type "IADE".
    const struct {
        // Codes 0 and 1 both occur with and without the return flag, which shows that ISLEMKODU
        // has no say in whether the boxes appear.
        int islemKodu;
        bool iade;
        const char16_t* tip;
        bool gorunur;
    } turler[] = { { 0, false, u"SATIS", false }, { 1, false, u"", false }, { 0, true, u"", true },
        { 1, true, u"", true }, { 0, false, u"IADE", true } };
    for (const auto& t : turler) {
        SCOPED_TRACE(std::to_string(t.islemKodu) + (t.iade ? " return " : " ") + QString::fromUtf16(t.tip).toStdString());
        tfFaturaBaslik b;
        b.ft_FaturaID = fatura({ { u"ISLEMKODU"_s, t.islemKodu }, { u"IADEFATURASI"_s, t.iade },
            { u"EFATURA_FATURATIPKODU"_s, QString::fromUtf16(t.tip) } });
        Dialogs::ScriptedAnswers cevap;
        form->fnk_FaturaDUZELT(b, faitDuzelt);
        for (const char* ad : { "edtIadeFaturaNo", "lblIadeFaturaNo", "edtIadeFaturaTarihi", "lblIadeFaturaTarihi" })
            EXPECT_EQ(w(ad)->isVisibleTo(form.get()), t.gorunur) << ad;
    }

    tfFaturaBaslik b;
    b.ft_FaturaID = fatura({ { u"IADEFATURASI"_s, true } });
    Dialogs::ScriptedAnswers cevap;
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    form->tmrFormDurumTimer();
    auto* no = w<QLineEdit>("edtIadeFaturaNo");
    auto* tarih = w<ui::DateEdit>("edtIadeFaturaTarihi");
    // "number|date" as stored.
    const auto kaydedilen = [&] {
        auto st = conn().query(
            u"SELECT IADE_FATURANO, IADE_FATURATARIHI FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s,
            { b.ft_FaturaID });
        return st->next() ? st->value(0).toString() + u'|' + db::convertToDateTime(st->value(1)).date().toString(Qt::ISODate)
                          : QString();
    };
    // The number is typed with a leading blank and in small letters, and is expected trimmed and
    // in capitals both in the table and in the box. The date digits are read day first: 02032026
    // is 2 March 2026.
    QTest::keyClicks(no, u" abc2026000000017"_s);
    QTest::keyClicks(tarih, u"02032026"_s);
    // Turns the typed digits into the date at once, without the box having to lose the focus
    // first.
    tarih->commitText();
    form->btnKaydetClick();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    const QString saklanan = kaydedilen();
    EXPECT_EQ(saklanan, u"ABC2026000000017|2026-03-02"_s);
    EXPECT_EQ(no->text(), u"ABC2026000000017"_s);
    EXPECT_EQ(tarih->date(), QDate(2026, 3, 2));

    // A paper invoice's number is stored as printed on it.
    no->selectAll();
    QTest::keyClicks(no, u"ABC-26-17"_s);
    form->btnKaydetClick();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(kaydedilen(), u"ABC-26-17|2026-03-02"_s);
}

// The item cell of the document line grids: its stock-card button ("…", left of "⇄") is there
// only while the stock card's screen is open to the user; closed, a click where it stood opens
// nothing, and the item change beside it still works.
TEST_F(FaturaGirisPencere, TheItemCellsStockCardButtonIsThereOnlyWhileTheStockCardIsOpen)
{
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    TFaturaKalemDelegesi delege(nullptr, &view);
    // Makes the model's single cell the item cell, which is the one that carries the buttons.
    delege.stokAdiKolonu = 0;
    int kart = 0, degistir = 0;
    delege.goster = [&](int) { ++kart; };
    delege.degistir = [&](int) { ++degistir; };
    QStyleOptionViewItem secenek;
    // The click positions below depend on this width. Counted from the right edge at 300, the last
    // button covers about 279 to 300 and the one before it about 258 to 279, so 265 and 290 each
    // fall inside one.
    secenek.rect = QRect(0, 0, 300, 22);
    const auto tikla = [&](int x) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, 11), QPointF(x, 11), Qt::LeftButton, Qt::LeftButton, {});
        delege.editorEvent(&e, &model, secenek, model.index(0, 0));
        // Runs the event loop briefly, so that a call the delegate may have put off is made before
        // the counters are read.
        QTest::qWait(10);
    };
    // Each pair names the screen closed to the user and whether the stock card then stays open.
    // The second closes an unrelated screen, so a restriction as such must not remove the button.
    for (const auto& [kapali, acik] : { std::pair { u"ScrMDLStok"_s, false }, std::pair { u"ScrMDLCari"_s, true } }) {
        SCOPED_TRACE(kapali.toStdString());
        menuKisitlaGiris(kKullaniciId, { kapali });
        EXPECT_EQ(TFaturaKalemDelegesi::stokKartiDugmesi(), acik);
        kart = 0;
        tikla(265); // the stock card's button, 21 pixels wide, beside the last one
        tikla(290); // "⇄"
        EXPECT_EQ(kart, acik ? 1 : 0);
    }
    // Not reset between the rounds: one item change from each. A third would mean that the click
    // at 265 fell through to the item change while the stock button was gone.
    EXPECT_EQ(degistir, 2);
}

} // namespace
