// The salary screens on the display, opened from the menu (803, 804) into the main window's page:
// from the monthly status a payment of what the person is owed
// is refused without its payment date and its cash box, then saved through the real salary form,
// and the line shows the debt paid; " MAAŞ EKLE " on a full month opens nothing. The accrual run
// started from the last line asks, then accrues everyone.
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/MaasOdemeEkleDuzeltU.h"
#include "personel/PersMaasDurumU.h"
#include "personel/PersMaasTahakkukU.h"
#include "personel/PersonelGiris.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/personel/MaasTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

// Fixture for the salary screens opened from the menu. It registers them, builds the main window
// and afterwards closes both forms' datasets, which outlive the window. Registry, personnel
// entries and movement editors are global, so all three are restored before the base class tears
// down.
class PersMaasYolculuk : public MaasDbTest {
protected:
    void SetUp() override
    {
        MaasDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_PersMaasKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmPersMaasDurum().AdoMaasDurum.close();
        frmPersMaasTahakkuk().AdoMaasDurum.close();
        EkranKaydi() = m_kayit;
        PersonelGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        MaasDbTest::TearDown();
    }
    // First day of the current month. Seeding rows on it puts them in the month the screens are
    // expected to show, whatever day the test runs.
    static QDate ayBasi() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    // These two copies are made when the fixture is constructed, so they hold the state from
    // before SetUp registers anything.
    TPersonelGirisleri m_girisler = PersonelGirisleri();
    THareketEditorleri m_editorler = HareketEditorleri();
};

TEST_F(PersMaasYolculuk, DurumdanBorcOdenirDoluAyaMaasEklenmez)
{
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    // 3000 accrued less 1000 paid leaves 2000 owed, the balance expected on the line and the
    // amount the form later pays.
    maasTahakkuk(ali, 3000, ayBasi());
    maasOdeme(ali, 1000, ayBasi());
    const int kasa = kasaBanka(u"Merkez Kasa"_s, kbtKasa);

    fnkMenuSEC(803);
    TfrmPersMaasDurum& durum = frmPersMaasDurum();
    ASSERT_TRUE(QTest::qWaitFor([&] { return durum.isVisible(); }, 2000));
    // Visible does not yet mean loaded: the dataset is waited for separately before its count and
    // fields are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return durum.AdoMaasDurum.active(); }, 3000));
    ASSERT_EQ(durum.AdoMaasDurum.recordCount(), 1);
    EXPECT_EQ(durum.AdoMaasDurum.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"ALACAKLI"_s);
    EXPECT_DOUBLE_EQ(durum.AdoMaasDurum.fieldByName(u"CALC_ALACAKBAKIYESI"_s)->asFloat(), 2000);

    // No answer is prepared, because the journey expects plain messages here and no question.
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QLabel>(d, "lblBaslik")->text(), u"MAAŞ ÖDEMESİ EKLE "_s);
        EXPECT_EQ(c<QLabel>(d, "lblUnvan")->text(), u"Ali Kaya"_s);
        // The same button is pressed three times: without a date it is refused, with a date but no
        // cash box it is refused again, and the third press saves. The two texts checked
        // afterwards depend on this order.
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        gui::kutuyaYaz(c<QWidget>(d, "edtOdemeTarihi"), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        auto* kutu = c<QWidget>(d, "cbKasaBanka");
        gui::tikla(kutu);
        // Down and Return choose from the opened box by keyboard; the row check below compares the
        // stored id with the cash box made above.
        gui::tus(Qt::Key_Down);
        gui::tus(Qt::Key_Return);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        EXPECT_EQ(c<QLabel>(d, "lblSonuc")->text(), u"İşlem Başarıyla Kaydedildi"_s);
        EXPECT_TRUE(c<QLabel>(d, "lblSonuc")->isVisible());
        gui::tikla(c<QPushButton>(d, "btnSonucKapat"));
    });
    gui::tikla(c<QToolButton>(durum, "btnMaasOde"));
    EXPECT_EQ(cevap.texts(), (QStringList { u"HATA: Odeme Tarihi Girilmemiş."_s, u"HATA: KASA seçilmemiş."_s }));
    // Row 2 is the new payment, after the seeded accrual and payment. The parts are split at "|":
    // an accrual carries its amount in part 1, a payment in part 2, so 2000 paid reads "0|0|2000".
    EXPECT_EQ(maasSatirlari(ali).value(2).section(u'|', 0, 2), u"0|0|2000"_s);
    EXPECT_EQ(maasSatirlari(ali).value(2).section(u'|', 5, 5), QString::number(kasa));
    ASSERT_EQ(durum.AdoMaasDurum.recordCount(), 1);
    // 3000 accrued against 1000 + 2000 paid leaves nothing owed, and the status turns from
    // "ALACAKLI" to "-".
    EXPECT_EQ(durum.AdoMaasDurum.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"-"_s);

    // The month is full: nothing opens.
    gui::tikla(c<QToolButton>(durum, "btnMaasEkle"));
    // Index 2, because the two refusals of the payment form are already in the list.
    EXPECT_EQ(cevap.texts().value(2), u"Bu ay Tahakkuk Edilecek Maaş Kalmamış."_s);
    EXPECT_EQ(maasSatirlari(ali).size(), 3);
}

TEST_F(PersMaasYolculuk, TahakkukSondakiSatirdanDaHerkesiKapsar)
{
    const int ali = persKart(u"Ali Kaya"_s, { { u"PRS_MAAS"_s, 3000.0 } });
    // Ali has 1000 of his 3000 accrued, so 2000 is left for the run; Bora has none of his 2000.
    // Together that makes the 4.000,00 in the closing message.
    maasTahakkuk(ali, 1000, ayBasi());
    const int bora = persKart(u"Bora Demir"_s, { { u"PRS_MAAS"_s, 2000.0 } });

    fnkMenuSEC(804);
    TfrmPersMaasTahakkuk& tahakkuk = frmPersMaasTahakkuk();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tahakkuk.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tahakkuk.AdoMaasDurum.active(); }, 3000));
    ASSERT_EQ(tahakkuk.AdoMaasDurum.recordCount(), 2);
    // With the cursor on the last row, a run that merely walked on from the current one would miss
    // the first person.
    tahakkuk.AdoMaasDurum.last();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(tahakkuk, "btnTahakkuk"));
    // The question, then what the run did.
    ASSERT_EQ(cevap.shown().size(), 2u);
    EXPECT_TRUE(cevap.texts().value(1).contains(u"maaş tahakkuku yapıldı: 2 personel, toplam 4.000,00 "_s))
        << cevap.texts().value(1).toStdString();
    // Ali's new row is his second and holds just the missing 2000; Bora's is his first and holds
    // the full salary.
    EXPECT_EQ(maasSatirlari(ali).value(1).section(u'|', 0, 1), u"1|2000"_s);
    EXPECT_EQ(maasSatirlari(bora).value(0).section(u'|', 0, 1), u"1|2000"_s);
    // The list is read again: every month full.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The active check comes first, so no field is read while the list is closed for its
            // reload.
            return tahakkuk.AdoMaasDurum.active()
                && tahakkuk.AdoMaasDurum.fieldByName(u"ttBuAyToplamTaahhut"_s)->asFloat() > 0
                && tahakkuk.AdoMaasDurum.fieldByName(u"CALC_ALACAKBAKIYESI"_s)->asFloat() >= 2000;
        },
        3000));
}

} // namespace
