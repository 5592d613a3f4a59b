// The service forms on the display: the list opened from the menu (1002), a new form asked for and
// made in the creation dialog (the account picked, then a sold serial typed, which brings the
// device and its buyer), saved with the next number and handed to the entry form; then the list
// searched for "12" and a form deleted.
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/ui/DataGrid.h"
#include "servis/ServisEkranlari.h"
#include "servis/TServisFormOlusturU.h"
#include "servis/TServisListU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class TServisListeYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        m_kayit = EkranKaydi();
        m_secici = TfrmCariSEC1::gosterici();
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        // The entry form is another screen's: a page that records what it was asked to show.
        EkranKaydi().frmTServisGiris.form = [this] { return &m_girisFormu; };
        EkranKaydi().frmTServisGiris.cagri
            = [this](const tfTServisBaslik& b) { cagrilar << u"%1|%2"_s.arg(b.ts_ServisID).arg(b.ts_CariID); };
        TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
            ASSERT_TRUE(s.fnk_AramaYap());
            ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, beta));
            s.fnk_SecimUygula();
        };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfrmTServisList& l = frmTServisList();
        l.tmrArama->stop();
        l.tmrIlkArama->stop();
        l.adoTServisList.close();
        frmTServisFormOlustur().adoTServisFormu.close();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        ServisDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;
    QWidget m_girisFormu;
    QStringList cagrilar;

private:
    TEkranKaydi m_kayit;
    TfrmCariSEC1::Gosterici m_secici;
};

TEST_F(TServisListeYolculuk, AFormIsMadeFromASoldSerialSearchedAndDeleted)
{
    fnkMenuSEC(1002);
    TfrmTServisList& l = frmTServisList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible() && l.adoTServisList.active(); }, 3000));
    EXPECT_EQ(ana->onSayfa(), u"Teknik Servis Formları"_s);
    EXPECT_EQ(l.adoTServisList.recordCount(), 3);
    EXPECT_EQ(c<QToolButton>(l, "cbara_alanlist")->text(), u"Fatura No Ara, Cari Ünvan"_s);
    EXPECT_EQ(c<QComboBox>(l, "cbara_AndOr")->currentText(), u"VEYA"_s);

    // " YENİ SERVİS FORMU ": asked first, then the dialog.
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    gui::modalda([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Teknik Servis Formu"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtTarih")->text(), QDate::currentDate().toString(u"dd.MM.yyyy"_s));
        gui::tikla(c<QPushButton>(d, "btnCariSec"));
        EXPECT_EQ(c<QLineEdit>(d, "edtUnvan")->text(), u"BETA LTD"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtAdres1")->text(), u"İnönü Sok. 9"_s);
        // A serial sold to ALFA: the printer and its buyer replace what was there.
        auto* seri = c<QComboBox>(d, "cbSeriNo");
        gui::kutuyaYaz(seri, u"SN-100"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(c<QLineEdit>(d, "edtServisParcaAdi")->text(), u"LAZER YAZICI"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtUrunNo")->text(), u"YZC-01"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtUnvan")->text(), u"ALFA TİCARET 12"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtTel1")->text(), u"0232 111 22 33"_s);
        gui::kutuyaYaz(c<QPlainTextEdit>(d, "edtEkParcalar"), u"Kablo, toner"_s);
        gui::ekranResmi(d, u"tservis-olustur.png"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
    });
    gui::tikla(c<QToolButton>(l, "btnYeniServis"));
    EXPECT_EQ(cevaplar.texts().value(0), u"YENİ SERVİS FORMU EKLEMEK İSTİYOR MUSUNUZ?.\r"_s);
    const QStringList yeni = queryRows(conn(),
        u"SELECT TSERVISFORMID, EVRAKNO, CARIID, SERVISPARCASERINO, SERVISPARCAADI, SERVISEKPARCALAR FROM "_s
            + AktifTabloOnEki + u"TSERVISFORM WHERE TSERVISFORMID>? ORDER BY TSERVISFORMID"_s,
        { planFormlari.last() });
    ASSERT_EQ(yeni.size(), 1);
    const int id = yeni.first().section(u'|', 0, 0).toInt();
    EXPECT_EQ(yeni.first(), u"%1|000001|%2|SN-100|LAZER YAZICI|Kablo, toner"_s.arg(id).arg(alfa));
    EXPECT_EQ(cagrilar, QStringList { u"%1|%2"_s.arg(id).arg(alfa) });

    // Searched for "12" in either field: ALFA's forms, the new one among them.
    // Back to the list's page, behind the entry form's.
    QTabWidget* sayfalar = ana->sayfalar();
    for (int i = 0; i < sayfalar->count(); ++i)
        if (sayfalar->widget(i)->isAncestorOf(&l))
            sayfalar->setCurrentIndex(i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible(); }, 2000));
    ana->etkinlestir();
    gui::kutuyaYaz(c<QLineEdit>(l, "EdtAraBul"), u"12"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.tmrArama->isActive(); }, 2000));
    EXPECT_EQ(l.adoTServisList.recordCount(), 4);
    gui::ekranResmi(ana->ana, u"tservis-liste.png"_s);

    // The newest form deleted from the list.
    ASSERT_TRUE(l.adoTServisList.locate(u"TSERVISFORMID"_s, id));
    Dialogs::ScriptedAnswers sil { Dialogs::mrYes };
    gui::tikla(c<QToolButton>(l, "btnKayitSil"));
    EXPECT_EQ(sil.texts(), QStringList { u"Teknik Servis İşlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, id, u"SILINDI"_s).toInt(), 1);
    EXPECT_EQ(l.adoTServisList.recordCount(), 3);
}

} // namespace
