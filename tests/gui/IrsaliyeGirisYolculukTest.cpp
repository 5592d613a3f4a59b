// The despatch form on the display: a new outgoing note opened from the menu (411) into the main
// window's page, its
// account chosen through the picker, saved with its message box, a line added by barcode and the
// totals after the timer; the shipment panel over the dimmed form, " KAPAT" dropping what was
// typed and "KAYDET" storing it; then the note billed elsewhere opens from the despatch list
// (410) read-only with the banner, and once its invoice is deleted it opens free again.
#include "belge/BelgeEkranlari.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "cari/CariSEC1U.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using gui::c;

// Plays one user's work through real clicks and keystrokes against a test database, then reads the
// tables back with SQL to see what was stored. The screens hang on process-wide state: the
// picker's hook, the screen registry and the entry hooks. The fixture copies these three before
// changing them and puts them back afterwards. The single test is one continuous story: the note
// created at its start is the one later billed, reopened and freed, so each stage needs the rows
// left by the stage before it.
class IrsaliyeGirisYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        TfonkKontrol::kancalar() = {};
        // The copies must be taken before the registrations below change the registry; taken
        // later, TearDown would restore this test's own entries.
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi();
        m_girisler = IrsaliyeGirisleri();
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        fnk_IrsaliyeListeKaydet(EkranKaydi());
        // No step of the test picks a warehouse, yet the new note is expected to show this name,
        // so the row must exist before the form opens.
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s }, { u"SILINDI"_s, false } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        // The list form is still reachable after the window is gone. Its search timer is stopped
        // before the dataset is closed, so a pending search cannot list again during teardown.
        frmIrsaliyeListe().tmrArama->stop();
        frmIrsaliyeListe().adoIrsaliyeList.close();
        gui::irsaliyeFormunuBirak();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        // The billing hook set by the test refers to one of its local variables, which no longer
        // exists here; left in place, a later call would write to dead memory.
        IrsaliyeGirisleri() = m_girisler;
        StokDbTest::TearDown();
    }

    static QVariant baslik(int id, const QString& kolon)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"IRSALIYEBASLIK WHERE IRSALIYEID=?"_s, { id })
            .value(0);
    }
    // Returns every matching row, so comparing with a one-element list also proves that the note
    // has exactly one shipment row. Several columns come back joined by a bar, as in "Veli|34 ABC
    // 12".
    static QStringList gonderi(int id, const QString& kolon)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s, { id });
    }

    // The note `id` opened from the despatch list with "DÜZELT", its question answered "Evet".
    static void listedenAc(int id)
    {
        fnkMenuSEC(410);
        TfrmIrsaliyeListe& l = frmIrsaliyeListe();
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible(); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.adoIrsaliyeList.active(); }, 3000));
        // The dataset may still be open from an earlier visit, so being active does not prove its
        // rows are current; this click asks for a new listing.
        gui::tikla(c<QToolButton>(l, "btnListele"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.adoIrsaliyeList.locate(u"IRSALIYEID"_s, id); }, 3000));
        // The answer has to be in place before the click, because the question is asked while the
        // click is being handled.
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(l, "btnDuzelt"));
        EXPECT_EQ(evet.texts(), QStringList { u" GİDEN İRSALİYE DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s });
        ASSERT_TRUE(QTest::qWaitFor([] { return frmIrsaliyeGiris().isVisible(); }, 2000));
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TfrmCariSEC1::Gosterici m_secici;
    TEkranKaydi m_kayit;
    TIrsaliyeGirisleri m_girisler;
};

TEST_F(IrsaliyeGirisYolculuk, AnOutgoingNoteWithItsShipmentThenBilledElsewhereAndFreedAgain)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"POSTAKODU"_s, u"34710"_s },
            { u"ADRES1"_s, u"Bağdat Cd. 10"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    // The price excludes VAT, so one unit costs 100 plus 20 percent, which is 120.
    const int elma = kart(u"ELMA"_s,
        { { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 }, { u"KDVORAN"_s, 20.0 },
            { u"KDVDAHILSATISFIYAT"_s, false }, { u"STOKBIRIM"_s, u"ADET"_s } });

    Dialogs::ScriptedAnswers cevap;
    fnkMenuSEC(411);
    TfrmIrsaliyeGiris& f = frmIrsaliyeGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"İrsaliye » Giden İrsaliye » Ekle"_s);
    EXPECT_EQ(f.adoIrsaliyeBaslik.fieldByName(u"DEPOADI"_s)->asString(), u"ANA DEPO"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnYazdir")->isEnabled(); }, 2000));
    EXPECT_FALSE(c<QToolButton>(f, "btnYeniKalem")->isEnabled());
    EXPECT_FALSE(c<QToolButton>(f, "btnKaydet")->isEnabled());

    // Stands in for the user at the picker: it searches, moves to the account and applies the
    // choice. It must be installed before the button is clicked.
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    gui::tikla(c<QToolButton>(f, "btnCariSec"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.cariId() == cari; }, 3000));
    EXPECT_EQ(c<QLineEdit>(f, "edtPostaKodu")->text(), u"34710"_s);
    const int id = f.irsaliyeId();
    ASSERT_GT(id, 0); // the account's choice stores the header, with its shipment row
    EXPECT_EQ(gonderi(id, u"DELIVERYADDRESS_ADRES"_s), QStringList { u"Bağdat Cd. 10"_s });
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    EXPECT_EQ(cevap.texts().value(0), u"Fatura Başarıyla Kaydedildi"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));

    gui::tikla(c<QToolButton>(f, "btnBarkod"));
    // The typed keys name no target widget, so the barcode box must hold the focus first. The
    // second code is typed without clicking the button again, so the box must still accept input
    // after the first Return.
    ASSERT_TRUE(gui::odakta(c<QLineEdit>(f, "edtBarkod")));
    gui::yaz(u"8690001000017+"_s);
    gui::tus(Qt::Key_Return);
    gui::yaz(u"8690001000017"_s);
    gui::tus(Qt::Key_Return);
    // DISTINCT folds all live lines into one result, so this checks that they share item, movement
    // code and note, but not how many there are.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT STOKID, HAREKETTURKODU, IRSALIYEID FROM "_s + tablo() + u" WHERE SILINDI=0"_s),
        QStringList { u"%1|3|%2"_s.arg(elma).arg(id) });
    // Two scans at 120 each give 240. The total arrives only after the timer, hence the wait, and
    // the tolerance of 0.005 absorbs floating-point error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(baslik(id, u"CALC_NETTUTAR"_s).toDouble() - 240) < 0.005; }, 3000))
        << baslik(id, u"CALC_NETTUTAR"_s).toDouble();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblFaturaTutari")->text() == u"240,00"_s; }, 2000));
    EXPECT_EQ(baslik(id, u"CALC_ODENENTUTAR"_s).toDouble(), 0.0);

    // The shipment panel: " KAPAT" drops the typed driver, "KAYDET" stores the next one.
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    sayfalar->setCurrentWidget(c<QWidget>(f, "tsGonderi"));
    gui::tikla(c<QPushButton>(f, "btnGonderiDuzenle"));
    ASSERT_TRUE(f.pnlGonderi->isVisible());
    EXPECT_EQ(f.pnlGonderi->y(), 125);
    gui::kutuyaYaz(c<QLineEdit>(*f.pnlGonderi, "edtSurucuAdi"), u"Ali"_s);
    gui::tikla(c<QPushButton>(*f.pnlGonderi, "btnGonderiKapat"));
    EXPECT_FALSE(f.pnlGonderi->isVisible());
    // Saving the header after closing the panel shows that the dropped name was not left pending
    // in the form's data. COALESCE lets a null and an empty name both pass.
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    EXPECT_EQ(gonderi(id, u"COALESCE(DRIVERPERSON_FIRSTNAME, '')"_s), QStringList { QString() });
    gui::tikla(c<QPushButton>(f, "btnGonderiDuzenle"));
    gui::kutuyaYaz(c<QLineEdit>(*f.pnlGonderi, "edtSurucuAdi"), u"Veli"_s);
    gui::kutuyaYaz(c<QLineEdit>(*f.pnlGonderi, "edtTasPlaka"), u"34 ABC 12"_s);
    gui::tikla(c<QPushButton>(*f.pnlGonderi, "btnGonderiKaydet"));
    EXPECT_FALSE(f.pnlGonderi->isVisible());
    // No header save comes between the panel's button and this query, so the panel itself must
    // have written the row.
    EXPECT_EQ(gonderi(id, u"DRIVERPERSON_FIRSTNAME, ROADTRANSPORT_PLAKA"_s), QStringList { u"Veli|34 ABC 12"_s });

    // "FATURALANDIR" hands the note to the billing window's entry, then reloads it.
    int faturalandirilan = 0;
    // Replaces the billing entry with one that only records the note's id and returns false, so no
    // invoice is made here.
    IrsaliyeGirisleri().fnk_IrsFaturaLandir = [&](int irs) {
        faturalandirilan = irs;
        return false;
    };
    gui::tikla(c<QToolButton>(f, "btnFaturalandir"));
    EXPECT_EQ(faturalandirilan, id);

    // Billed elsewhere: read-only, the banner and its button.
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"EVRAKNO"_s, u"F-0007"_s },
            { u"TARIH"_s, QDate(2026, 3, 20) } });
    // The link is written to the header and the lines directly in SQL, behind the open form, so
    // the note is opened again from the list to read it.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"IRSALIYEBASLIK SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s,
        { fatura, id });
    conn().exec(u"UPDATE "_s + tablo() + u" SET FATURALANDI=1, FATURAID=?, EVRAKNO='F-0007' WHERE IRSALIYEID=?"_s,
        { fatura, id });
    listedenAc(id);
    // A failed ASSERT inside the helper leaves only the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"İrsaliye » Giden İrsaliye » Düzelt"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QWidget>(f, "pnlFaturalandi")->isVisible(); }, 2000));
    EXPECT_EQ(c<QLabel>(f, "lblFaturalandi")->text(),
        u"İrsaliye Faturalandırılmış. Düzeltmek için önce Fatura bağlantısını koparın"_s);
    for (const char* ad : { "btnYeniKalem", "btnDegistir", "btnKayitSil", "btnKaydet", "btnFaturalandir", "btnBarkod",
             "btnKaydetBaslik", "btnDonustur", "btnYeniIrsaliye" })
        EXPECT_FALSE(c<QToolButton>(f, ad)->isEnabled()) << ad;
    EXPECT_TRUE(c<QToolButton>(f, "btnKapat")->isEnabled());
    EXPECT_TRUE(c<QToolButton>(f, "btnYazdir")->isEnabled());
    EXPECT_EQ(f.adoBagliFatura.fieldByName(u"EVRAKNO"_s)->asString(), u"F-0007"_s);
    // The totals timer of an invoiced note leaves the invoice's lines alone.
    f.tmrBakiyeHesaplaTimer();
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT EVRAKNO FROM "_s + tablo() + u" WHERE IRSALIYEID=?"_s, { id }),
        QStringList { u"F-0007"_s });
    {
        // Answering no keeps the despatch form in place. The block ends this script before the
        // next opening installs its own.
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        gui::tikla(c<QPushButton>(f, "btnBagliFaturayaGit"));
        EXPECT_EQ(hayir.texts(),
            QStringList { u" İRSALİYENIN BAĞLANTIĞI FATURAYA YÖNLENDİRİLİYORSUNUZ\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s });
    }

    // The invoice deleted outside the list: the next opening frees the note.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE FATURAID=?"_s, { fatura });
    listedenAc(id);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnYeniKalem")->isEnabled(); }, 2000));
    EXPECT_FALSE(c<QWidget>(f, "pnlFaturalandi")->isVisible());
    // The invoice's deletion touched only its own row, so the header still held 1 and the invoice
    // id until the note was opened.
    EXPECT_EQ(baslik(id, u"FATURALANDI || '|' || BAGLI_FATURAID"_s).toString(), u"0|0"_s);
    EXPECT_TRUE(queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE FATURAID<>0"_s).isEmpty());
}

} // namespace
