// The order form on the display: a new received order opened from the menu's registry, its account
// chosen through the picker, saved with its message box, a line added by barcode and its quantity
// typed over in the grid, the totals after the timer; then, with part of it invoiced, the order
// opened again for editing shows the invoiced quantity in red, the linked invoice, and an order
// marked invoiced leaves only "  KAPAT  " and "   YAZDIR   ".
#include "belge/BelgeEkranlari.h"
#include "belge/siparis/SiparisGiris.h"
#include "belge/siparis/SiparisGirisU.h"
#include "cari/CariSEC1U.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;
using gui::menudenSec;

// Takes one order through three states in the same form object: new, partly invoiced and marked
// invoiced. Each step needs the one before it: choosing the account gives the order its id, the
// barcode line belongs to that id, and the invoice row points at that line. Opening the order
// again through ekran::ac refills the same form, so the references to the form and its grid stay
// in use. Values that arrive late are polled, and the form's texts are compared with what baslik
// reads from the order header.
class SiparisGirisYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Saved because the test swaps the picker's display function for a lambda of its own,
        // which would otherwise stay for later tests.
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi().frmSiparisGiris;
        m_girisler = SiparisGirisleri();
        fnk_SiparisGirisKaydet(EkranKaydi());
        // The new order is expected to take this warehouse's name by itself; the test never
        // chooses one.
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s }, { u"SILINDI"_s, false } });
    }
    void TearDown() override
    {
        gui::siparisFormunuBirak();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi().frmSiparisGiris = m_kayit;
        SiparisGirisleri() = m_girisler;
        StokDbTest::TearDown();
    }

    // Reads one column of the order header straight from the database. The column name is joined
    // into the SQL text, so pass only fixed names. A missing order gives an empty value, which
    // reads as 0 when turned into a number.
    static QVariant baslik(int id, const QString& kolon)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"SIPARISBASLIK WHERE SIPARISID=?"_s, { id })
            .value(0);
    }

    TfrmCariSEC1::Gosterici m_secici;
    // The starting values are overwritten in SetUp with the registry's current entry.
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> m_kayit { QString(), 701 };
    TSiparisGirisleri m_girisler;
};

TEST_F(SiparisGirisYolculuk, AReceivedOrderByBarcodeThenPartlyInvoicedShowsItsStatus)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"POSTAKODU"_s, u"34710"_s },
            { u"PARABIRIMID"_s, u"TRY"_s } });
    const int elma = kart(u"ELMA"_s,
        { { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 }, { u"KDVORAN"_s, 20.0 },
            { u"KDVDAHILSATISFIYAT"_s, false }, { u"STOKBIRIM"_s, u"ADET"_s } });

    Dialogs::ScriptedAnswers cevap;
    // Only the date is filled in. The operation code keeps its default, for which the title has to
    // read "Alınan Sipariş".
    tfFaturaBaslik yeni;
    yeni.ft_tarih = QDateTime::currentDateTime();
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmSiparisGiris, yeni, faitYeniEkle));
    TfrmSiparisGiris& f = frmSiparisGiris();
    // The grid clicks below do not scroll first, so the form needs enough room to show the
    // quantity column.
    f.resize(1280, 800);
    ASSERT_TRUE(gui::goster(&f));
    EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"Sipariş » Alınan Sipariş » Ekle"_s);
    EXPECT_EQ(f.adoSiparisBaslik.fieldByName(u"DEPOADI"_s)->asString(), u"ANA DEPO"_s);
    // Waiting for the save button lets the form settle its buttons first. The two checks after it
    // would prove little if they were read before that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnKaydet")->isEnabled(); }, 2000));
    EXPECT_FALSE(c<QToolButton>(f, "btnYeniKalem")->isEnabled());
    EXPECT_FALSE(c<QToolButton>(f, "btnYeniSiparis")->isEnabled());

    // Does what a user would do in the picker: search, go to the account, accept it. The search
    // has to come first, as locate only finds loaded rows. A failed ASSERT leaves just this
    // lambda, and the wait for cariId then times out.
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    menudenSec(c<QToolButton>(f, "btnCariSec"), u"Cari Kart Seç"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.cariId() == cari; }, 3000));
    EXPECT_EQ(c<QLineEdit>(f, "edtPostaKodu")->text(), u"34710"_s);
    const int id = f.siparisId();
    ASSERT_GT(id, 0); // the account's choice stores the header
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    // value(0) gives an empty text when no message was shown, so that case fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(cevap.texts().value(0), u"Kayıt Başarıyla Tamamlandı! "_s);
    // Nobody typed a document number, so the program must have given one by now.
    EXPECT_FALSE(baslik(id, u"EVRAKNO"_s).toString().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));

    gui::tikla(c<QToolButton>(f, "btnBarkod"));
    auto* barkod = c<QLineEdit>(f, "edtBarkod");
    ASSERT_TRUE(gui::odakta(barkod));
    gui::yaz(u"8690001000017+"_s);
    gui::tus(Qt::Key_Return);
    // The query has no filter on the order, so it also shows that the barcode made exactly one
    // line. The expected text is stock, kind 201 and order id, joined by "|".
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKID, HAREKETTURKODU, SIPARISID FROM "_s + tablo() + u" WHERE SILINDI=0"_s),
        QStringList { u"%1|201|%2"_s.arg(elma).arg(id) });

    ui::DataGrid* g = c<ui::DataGrid>(f, "grdKalemler");
    QTableView* v = g->view();
    const int miktar = g->model()->columnOfField(u"MIKTAR2"_s);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(0, miktar)).center());
    gui::yaz(u"3"_s);
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Down);
    // 3 pieces at 100 make 300, and 20 percent VAT on top, since the card's price excludes it,
    // gives 360. The small tolerance is for comparing floating point numbers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(baslik(id, u"CALC_NETTUTAR"_s).toDouble() - 360) < 0.005; }, 3000))
        << baslik(id, u"CALC_NETTUTAR"_s).toDouble();
    // The stored total is awaited first and the label after it, so a failure tells whether the sum
    // or its display is wrong.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblNetTutar")->text() == u"360,00"_s; }, 2000));
    EXPECT_EQ(c<QLabel>(f, "lblSiparisTutari")->text(), u"360,00"_s);
    gui::tus(Qt::Key_Escape);

    // Two of the three invoiced elsewhere; the order opened again for editing.
    const int kalem = queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE HAREKETTURKODU=201"_s)
                          .value(0)
                          .toInt();
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"EVRAKNO"_s, u"F-0007"_s },
            { u"TARIH"_s, QDate(2026, 3, 20) } });
    // BAGLI_SIP_KALEM ties this invoice line to the order line, so 2 of the 3 pieces count as
    // invoiced. The row is written directly to the table, without the form knowing.
    satir(elma, 3, 0, 2, 100,
        { { u"FATURAID"_s, fatura }, { u"SIPARISID"_s, id }, { u"BAGLI_SIP_KALEM"_s, kalem }, { u"MIKTAR2"_s, 2 },
            { u"FATURALANDI"_s, true } });
    tfFaturaBaslik duzelt;
    // The order's id travels in ft_FaturaID, because orders and invoices share this header type.
    duzelt.ft_FaturaID = id;
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmSiparisGiris, duzelt, faitDuzelt));
    EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"Sipariş » Alınan Sipariş » Düzelt"_s);
    const int faturalanan = g->model()->columnOfComputed(u"FATURALANMIŞ MİKTAR"_s);
    // A negative column would give an invalid index below, and its empty text would hide the real
    // cause.
    ASSERT_GE(faturalanan, 0);
    // The text joins the invoiced quantity with the unit from the stock card.
    EXPECT_EQ(g->model()->index(0, faturalanan).data().toString(), u"2 ADET"_s);
    // 2 of 3 is more than none and less than all, hence "KISMEN". The same state must be stored in
    // the header as 1, which is read after the label has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblDurum")->text() == u"KISMEN"_s; }, 3000));
    EXPECT_EQ(baslik(id, u"FATURALANDI_DURUMID"_s).toInt(), 1);
    EXPECT_EQ(f.adoBagliFaturalar.recordCount(), 1);
    EXPECT_EQ(f.adoBagliFaturalar.fieldByName(u"EVRAKNO"_s)->asString(), u"F-0007"_s);

    // "FATURALANDIR" hands the order to the invoicing window's entry.
    int faturalandirilan = 0;
    // Returns false, so nothing is invoiced here. The lambda writes to a local variable, and
    // TearDown takes it out of the registry again.
    SiparisGirisleri().fnk_SipFaturaLandir = [&](int s) {
        faturalandirilan = s;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnFaturalandir")->isEnabled(); }, 2000));
    gui::tikla(c<QToolButton>(f, "btnFaturalandir"));
    EXPECT_EQ(faturalandirilan, id);

    // An order marked invoiced is read-only.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"SIPARISBASLIK SET FATURALANDI=1 WHERE SIPARISID=?"_s, { id });
    // The flag was set behind the form's back, so the order has to be opened again for the form to
    // read it.
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmSiparisGiris, duzelt, faitDuzelt));
    // The save button was enabled in the previous state. Waiting for it to go off shows that the
    // new state has been applied before the other buttons are checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c<QToolButton>(f, "btnKaydet")->isEnabled(); }, 2000));
    // The button's name is added to the message, since all the failures would come from the same
    // statement.
    for (const char* ad : { "btnYeniKalem", "btnDegistir", "btnKayitSil", "btnFaturalandir", "btnBarkod",
             "btnKaydetBaslik", "btnDonustur", "btnYeniSiparis" })
        EXPECT_FALSE(c<QToolButton>(f, ad)->isEnabled()) << ad;
    EXPECT_TRUE(c<QToolButton>(f, "btnKapat")->isEnabled());
    EXPECT_TRUE(c<QToolButton>(f, "btnYazdir")->isEnabled());
}

} // namespace
