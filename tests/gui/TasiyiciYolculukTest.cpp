// The carriers on the display: the carrier list opened from the menu (415), a card added on the
// card panel (refused first with too short a name), found by the search, edited and deleted; then
// the picker opened from the despatch form's shipment panel ("Listeden Bir Taşıyıcı Seçin"),
// closed once without a choice and then used to pick the carrier into the shipment row.
#include "belge/BelgeEkranlari.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "core/Baslangic.h"
#include "core/EDonusumOturum.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDonusumEkranlari.h"
#include "edonusum/TasiyiciListeU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using gui::c;

// These tests drive the carrier list and the despatch form through real widgets and check the
// database rows as well as what the screens show. The fixture saves the shared registries,
// registers the screens and then builds the main window, since the menu codes open screens through
// that registration. The list and the picker are two separate instances of one form class, reached
// through frmTasiyiciList() and frmTasiyiciSEC(). The first test works on the list, the second
// opens the picker from a despatch note. Both forms outlive a test, so teardown stops their timers
// and closes their datasets.
class TasiyiciYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        TfonkKontrol::kancalar() = {};
        // The copies must be taken before the registration calls below, which write into the
        // shared registry; taken later they would hold this test's own registrations, and TearDown
        // would restore those.
        m_kayit = EkranKaydi();
        m_girisler = IrsaliyeGirisleri();
        m_edonusum = EDonusumGirisleri();
        m_oturum = EDonusumOturumGirisleri();
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        fnk_IrsaliyeListeKaydet(EkranKaydi());
        fnk_EDonusumEkranlariniKaydet(EkranKaydi());
        // Built last, so the window starts with the base fixture's setup done and the screens
        // already registered.
        ana = std::make_unique<gui::AnaPencere>();
    }
    // Undoes SetUp in the opposite order: window first, then the forms' timers and datasets, then
    // the registries, and the base fixture last.
    void TearDown() override
    {
        ana.reset();
        // The search timer is stopped before its dataset is closed, so a pending search cannot
        // fire afterwards and query again once the test is over.
        frmIrsaliyeListe().tmrArama->stop();
        frmIrsaliyeListe().adoIrsaliyeList.close();
        gui::irsaliyeFormunuBirak();
        // The list and the picker each own a timer and two datasets, so cleaning up one instance
        // would leave the other's still open.
        for (TfrmTasiyiciList* f : { &frmTasiyiciList(), &frmTasiyiciSEC() }) {
            f->tmrArama->stop();
            f->adoTasiyiciList.close();
            f->adoTasiyiciKart.close();
        }
        EkranKaydi() = m_kayit;
        IrsaliyeGirisleri() = m_girisler;
        EDonusumGirisleri() = m_edonusum;
        EDonusumOturumGirisleri() = m_oturum;
        StokDbTest::TearDown();
    }

    // Returns one string per card with the chosen columns joined by "|", in id order, so index 0
    // is the card added first. It reads the table directly and does not filter on SILINDI, so
    // deleted cards appear too.
    static QStringList tasiyici(const QString& kolonlar)
    {
        return queryRows(conn(),
            u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki + u"TASIYICIFIRMALAR ORDER BY TASIYICIID"_s);
    }

    // Owned here rather than in the test body so that TearDown can destroy it before the forms'
    // datasets are closed and the registries put back.
    std::unique_ptr<gui::AnaPencere> ana;

private:
    // Copies of the process-wide registries as they stood before the test, written back in
    // TearDown so that later tests do not inherit these registrations.
    TEkranKaydi m_kayit;
    TIrsaliyeGirisleri m_girisler;
    TEDonusumGirisleri m_edonusum;
    TEDonusumOturumGirisleri m_oturum;
};

// One long journey in which each step relies on the rows left by the one before: the search needs
// both cards, and the edit and delete act on the single card the search leaves.
TEST_F(TasiyiciYolculuk, ACarrierIsAddedFoundEditedAndDeletedInTheList)
{
    fnkMenuSEC(415);
    TfrmTasiyiciList& l = frmTasiyiciList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible() && l.adoTasiyiciList.active(); }, 3000));
    EXPECT_EQ(ana->onSayfa(), u"Nakliyeci Listesi"_s);
    EXPECT_EQ(c<QLabel>(l, "lblBaslik")->text(), u"Taşıyıcı (Nakliyeci) Listesi"_s);
    EXPECT_FALSE(c<QToolButton>(l, "btnSecimUygula")->isVisible());
    {
        // With no cards yet, both buttons must answer with a message instead of opening the panel
        // or asking to delete. The scripted object collects the message texts in the order they
        // were shown, so the clicks and the expected list must keep the same order.
        Dialogs::ScriptedAnswers bos;
        gui::tikla(c<QToolButton>(l, "btnTasiyiciDuzelt"));
        gui::tikla(c<QToolButton>(l, "btnTasiyiciSil"));
        EXPECT_EQ(
            bos.texts(), (QStringList { u"Düzeltmeye uygun kayıt bulunamadı"_s, u"Silmeye uygun kayıt bulunamadı"_s }));
    }

    // Added on the card panel: nine characters of firm name are not enough.
    gui::tikla(c<QToolButton>(l, "btnTasiyiciEkle"));
    QFrame* kart = l.pnlTasiyiciKart;
    ASSERT_TRUE(kart->isVisible());
    EXPECT_TRUE(gui::odakta(c<QLineEdit>(*kart, "edtFirmaAdi")));
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtFirmaAdi"), u"Ege Lojis"_s);
    {
        Dialogs::ScriptedAnswers kisa;
        gui::tikla(c<QPushButton>(*kart, "btnKartKaydet"));
        EXPECT_EQ(
            kisa.texts(), QStringList { u"Firma Adı veya Sürücü Bilgilerinden en az birinin girilmesi gerekiyor"_s });
    }
    // A refusal keeps the panel open for correction and writes no row, so the longer name can be
    // typed into the same card.
    EXPECT_TRUE(kart->isVisible());
    EXPECT_TRUE(tasiyici(u"TASIYICIID"_s).isEmpty());
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtFirmaAdi"), u"Ege Lojistik A.Ş."_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSehir"), u"İzmir"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtVergiNo"), u"1234567890"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtAracPlakasi"), u"35 ABC 123"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSurucuTckn"), u"11111111111"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSurucuAdi"), u"Şükrü"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSurucuSoyadi"), u"Çelik"_s);
    // The trailer plate stops at the 15 characters the shipment row keeps.
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtDorsePlakasi"), u"35 DR 1234 EK 5678"_s);
    // The box holds "35 DR 1234 EK 5", exactly 15 characters counting spaces; the final "678" is
    // dropped while typing, before anything is saved.
    EXPECT_EQ(c<QLineEdit>(*kart, "edtDorsePlakasi")->text(), u"35 DR 1234 EK 5"_s);
    gui::ekranResmi(ana->ana, u"tasiyici-kart.png"_s);
    gui::tikla(c<QPushButton>(*kart, "btnKartKaydet"));
    EXPECT_FALSE(kart->isVisible());
    EXPECT_EQ(tasiyici(u"FIRMAADI, SEHIR, VERGINO, ARAC_PLAKASI, SURUCU_TCKN, SURUCU_ADI, SURUCU_SOYADI, "
                       "DORSE_PLAKASI, SILINDI"_s),
        QStringList { u"Ege Lojistik A.Ş.|İzmir|1234567890|35 ABC 123|11111111111|Şükrü|Çelik|35 DR 1234 EK 5|0"_s });
    // A second card, without a firm: the driver's id is enough.
    gui::tikla(c<QToolButton>(l, "btnTasiyiciEkle"));
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSurucuTckn"), u"22222222222"_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtSurucuAdi"), u"Ayşe"_s);
    gui::tikla(c<QPushButton>(*kart, "btnKartKaydet"));
    EXPECT_FALSE(kart->isVisible());
    ASSERT_EQ(l.adoTasiyiciList.recordCount(), 2);
    gui::ekranResmi(ana->ana, u"tasiyici-liste.png"_s);

    // Found by the driver's name alone.
    gui::isaretle(c<QCheckBox>(l, "cbUnvanaAra"));
    gui::isaretle(c<QCheckBox>(l, "cbSurucuAdi"));
    // The lower-case fragment "şük" has to match "Şükrü", so the search ignores case, Turkish
    // letters included, and accepts part of a name. The second card's driver is "Ayşe", which
    // brings the count from two down to one.
    gui::kutuyaYaz(c<QLineEdit>(l, "EdtAraBul"), u"şük"_s);
    gui::tikla(c<QPushButton>(l, "btnAramayiYenile"));
    ASSERT_EQ(l.adoTasiyiciList.recordCount(), 1);
    EXPECT_EQ(l.adoTasiyiciList.fieldByName(u"FIRMAADI"_s)->asString(), u"Ege Lojistik A.Ş."_s);

    // Edited, then deleted after the question.
    gui::tikla(c<QToolButton>(l, "btnTasiyiciDuzelt"));
    ASSERT_TRUE(kart->isVisible());
    EXPECT_EQ(c<QLineEdit>(*kart, "edtFirmaAdi")->text(), u"Ege Lojistik A.Ş."_s);
    gui::kutuyaYaz(c<QLineEdit>(*kart, "edtAracPlakasi"), u"35 XYZ 9"_s);
    gui::tikla(c<QPushButton>(*kart, "btnKartKaydet"));
    // Index 0 is still the first card: saving an edit updates its row, and the helper sorts by id.
    EXPECT_EQ(tasiyici(u"ARAC_PLAKASI"_s).value(0), u"35 XYZ 9"_s);
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(l, "btnTasiyiciSil"));
        EXPECT_EQ(evet.texts(),
            QStringList { u"Taşıyıcı (Nakliyeci) Kartını SİLMEK İSTİYORMUSUNUZ?\rSilme İşlemi Geri Alınamaz"_s });
    }
    // Deleting only marks the card: its row stays with SILINDI 1 while the second card keeps 0.
    // The list shows nothing because the marked card is hidden and the search still in force
    // leaves out "Ayşe".
    EXPECT_EQ(tasiyici(u"SILINDI"_s), (QStringList { u"1"_s, u"0"_s }));
    EXPECT_EQ(l.adoTasiyiciList.recordCount(), 0);
    // Declared outside a block so that the queued Yes is still there when the close button is
    // clicked.
    Dialogs::ScriptedAnswers kapat { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(l, "btnKapat"));
    EXPECT_FALSE(l.isVisible());
}

// Starts from rows inserted directly, then goes from the despatch list to the form, its shipment
// panel and the picker. The picker is opened twice, first to prove that closing it changes
// nothing, then to make the choice.
TEST_F(TasiyiciYolculuk, TheDespatchFormPicksACarrierIntoItsShipmentRow)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Demir Ticaret"_s } });
    const int id = satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
        { { u"REF_NO"_s, u"IRS-REF"_s }, { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 300 }, { u"ISLEMKODU"_s, 0 },
            { u"EVRAKNO"_s, u"I-0001"_s }, { u"TARIH"_s, QDate::currentDate() }, { u"UNVAN"_s, u"Demir Ticaret"_s },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"PARABIRIM_DOVIZKURU"_s, 1 }, { u"DEPOID"_s, 1 },
            { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"FATURALANDI"_s, false }, { u"BAGLI_FATURAID"_s, 0 } });
    const int tasiyiciId = satirEkle(AktifTabloOnEki + u"TASIYICIFIRMALAR"_s,
        { { u"FIRMAADI"_s, u"Ege Lojistik A.Ş."_s }, { u"SEHIR"_s, u"İzmir"_s }, { u"VERGINO"_s, u"1234567890"_s },
            { u"SURUCU_ADI"_s, u"Ali"_s }, { u"SURUCU_SOYADI"_s, u"Kaya"_s }, { u"SURUCU_TCKN"_s, u"11111111111"_s },
            { u"ARAC_PLAKASI"_s, u"35 ABC 123"_s }, { u"DORSE_PLAKASI"_s, u"35 DR 4567"_s } });
    // A second carrier makes the choice meaningful: with one row in the picker, a pick that
    // ignored the cursor would pass as well.
    satirEkle(AktifTabloOnEki + u"TASIYICIFIRMALAR"_s, { { u"FIRMAADI"_s, u"Marmara Nakliyat"_s } });

    fnkMenuSEC(410);
    TfrmIrsaliyeListe& liste = frmIrsaliyeListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible() && liste.adoIrsaliyeList.active(); }, 3000));
    gui::tikla(c<QToolButton>(liste, "btnListele"));
    // Besides waiting for the listing, locate leaves the cursor on this note, and that is the row
    // the edit button opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoIrsaliyeList.locate(u"IRSALIYEID"_s, id); }, 3000));
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    }
    TfrmIrsaliyeGiris& f = frmIrsaliyeGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && f.irsaliyeId() == id; }, 2000));
    // The tab page has to be the current one before its button can be clicked like a user would;
    // the same goes for the carrier page inside the panel below.
    c<QTabWidget>(f, "pcBaslik")->setCurrentWidget(c<QWidget>(f, "tsGonderi"));
    gui::tikla(c<QPushButton>(f, "btnGonderiDuzenle"));
    ASSERT_TRUE(f.pnlGonderi->isVisible());
    c<QTabWidget>(*f.pnlGonderi, "pcGonderi")->setCurrentWidget(c<QWidget>(*f.pnlGonderi, "tsTasiyici"));
    // Selects all columns, so comparing two results reveals a change anywhere in the shipment row,
    // not just in the carrier fields.
    const auto gonderi = [id] {
        return queryRows(
            conn(), u"SELECT * FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s, { id });
    };
    const QStringList once = gonderi();
    // The shipment row already exists before a carrier is chosen, so the pick has to fill that row
    // and not add another.
    ASSERT_EQ(once.size(), 1);

    // "  KAPAT  " picks nothing.
    gui::modalda([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Nakliyeci Listesi"_s);
        TfrmTasiyiciList& s = frmTasiyiciSEC();
        EXPECT_EQ(c<QLabel>(s, "lblBaslik")->text(), u"Taşıyıcı (Nakliyeci) Listesi"_s);
        EXPECT_EQ(s.adoTasiyiciList.recordCount(), 2);
        gui::tikla(c<QToolButton>(s, "btnKapat"));
    });
    gui::tikla(c<QPushButton>(*f.pnlGonderi, "btnTasiyiciSec"));
    EXPECT_EQ(gonderi(), once);
    EXPECT_TRUE(c<QLineEdit>(*f.pnlGonderi, "edtTasFirma")->text().isEmpty());

    gui::modalda([tasiyiciId](QDialog& d) {
        TfrmTasiyiciList& s = frmTasiyiciSEC();
        EXPECT_TRUE(c<QToolButton>(s, "btnSecimUygula")->isVisible());
        // The apply button takes the row under the cursor, so the cursor is placed by id instead
        // of relying on the list's order.
        ASSERT_TRUE(s.adoTasiyiciList.locate(u"TASIYICIID"_s, tasiyiciId));
        d.resize(1280, 800);
        gui::ekranResmi(d, u"tasiyici-secici.png"_s);
        gui::tikla(c<QToolButton>(s, "btnSecimUygula"));
    });
    gui::tikla(c<QPushButton>(*f.pnlGonderi, "btnTasiyiciSec"));
    // The card's values are copied into the shipment row next to the carrier's id. The expected
    // list has a single entry, which also shows that no second row was added.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT BAGLITASIYICIID, CARRIERPARTY_PARTYNAME, CARRIERPARTY_SEHIR, CARRIERPARTY_VERGINO, "
                  "DRIVERPERSON_FIRSTNAME, DRIVERPERSON_FAMILYNAME, DRIVERPERSON_NATIONALITYID, ROADTRANSPORT_PLAKA, "
                  "RANSPORTEQUIPMENT_DORSEPLAKA FROM "_s
                      + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s,
                  { id }),
        QStringList { QString::number(tasiyiciId)
            + u"|Ege Lojistik A.Ş.|İzmir|1234567890|Ali|Kaya|11111111111|35 ABC 123|35 DR 4567"_s });
    // The open panel must show the picked values too, without the note being reopened.
    EXPECT_EQ(c<QLineEdit>(*f.pnlGonderi, "edtTasFirma")->text(), u"Ege Lojistik A.Ş."_s);
    EXPECT_EQ(c<QLineEdit>(*f.pnlGonderi, "edtTasDorse")->text(), u"35 DR 4567"_s);
}

} // namespace
