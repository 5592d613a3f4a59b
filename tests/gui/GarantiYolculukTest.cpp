// Warranty records on the display: the list opened from the menu (1011), a new record typed in
// the editor it opens (a sold serial fills product and customer, DEVAM, DEVAM, KAYDET with the
// number taken), listed; edited into a handed-back record that the list then hides until "Tumu";
// deleted after the question.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "servis/GarantiEkleDuzeltU.h"
#include "servis/GarantiTakipListeU.h"
#include "servis/ServisEkranlari.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using gui::c;

// Takes one warranty record through its whole life on the real windows: entered, listed, handed
// back, hidden, shown again and deleted. SetUp registers the service screens and opens the main
// window, after copying the registry that TearDown restores. The test checks each stage twice, in
// the list's dataset for what the user sees and through kayitlar() for what the table holds. The
// editor is modal, so its steps are queued before the button that opens it is clicked, and the
// list is checked once that click returns. The stages build on each other and cannot be reordered.
class GarantiYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        // The list window outlives the test, so its timer is stopped before the dataset closes;
        // otherwise a late search could still run.
        FrmTSGarantiTListe().tmrArama->stop();
        FrmTSGarantiTListe().adoGarantiList.close();
        FrmTSGarantiEkleDuzelt().adoGaranti.close();
        EkranKaydi() = m_kayit;
        ServisDbTest::TearDown();
    }

    // With ZELVO_EKRAN_KLASORU set, a picture of the main window with `ustte` (a dialog) drawn at
    // its middle, as the user sees it.
    void ekranResmiGaranti(const QString& ad, QWidget* ustte = nullptr)
    {
        const QByteArray klasor = qgetenv("ZELVO_EKRAN_KLASORU");
        if (klasor.isEmpty())
            return;
        // Grabbing the main window leaves out a dialog, which is a window of its own, so the
        // dialog is grabbed separately and painted on top. With a main window 1000 wide and a
        // dialog 400 wide, it starts at x = 300.
        QPixmap resim = ana->ana.grab();
        if (ustte) {
            const QPixmap dialog = ustte->grab();
            QPainter p(&resim);
            p.drawPixmap((resim.width() - dialog.width()) / 2, (resim.height() - dialog.height()) / 2, dialog);
        }
        resim.save(QString::fromLocal8Bit(klasor) + u'/' + ad);
    }

    // The editor's page: 0 product, 1 customer, 2 warranty, 3 result.
    static int sayfa(QDialog& d) { return c<QStackedWidget>(d, "pcGaranti")->currentIndex(); }

    // Reads the table itself, one string per row with the columns joined by "|". Deleted records
    // are not filtered out, which lets the test see their SILINDI flag. `kolonlar` goes into the
    // statement as it stands, so it must be a plain column list.
    static QStringList kayitlar(const QString& kolonlar)
    {
        return queryRows(
            conn(), u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki + u"GARANTIFORM ORDER BY GARANTIKAYITID"_s);
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(GarantiYolculuk, ARecordIsEnteredFromASoldSerialListedEditedAndDeleted)
{
    fnkMenuSEC(1011);
    TFrmTSGarantiTListe& l = FrmTSGarantiTListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible() && l.adoGarantiList.active(); }, 3000));
    EXPECT_EQ(ana->onSayfa(), u"Garanti Takip Listesi"_s);
    EXPECT_EQ(c<QLabel>(l, "lblBaslik")->text(), u"Garanti Takip Formları"_s);
    EXPECT_EQ(l.adoGarantiList.recordCount(), 0);

    gui::modalda([this](QDialog& f) {
        EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"Garanti Takip Formu"_s);
        EXPECT_EQ(sayfa(f), 0);
        auto* seri = c<QComboBox>(f, "cbSeriNo");
        EXPECT_TRUE(gui::odakta(seri));
        // Typed without a click, because the serial box must already hold the focus when the
        // editor opens.
        gui::yaz(u"SN-100"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_EQ(c<QLineEdit>(f, "edtUrunAdi")->text(), u"LAZER YAZICI"_s);
        EXPECT_EQ(c<QLineEdit>(f, "edtUrunNo")->text(), u"YZC-01"_s);
        ekranResmiGaranti(u"garanti-urun.png"_s, &f);
        gui::tikla(c<QPushButton>(f, "btnUrunDevam"));
        // A failed ASSERT leaves only these steps, not the test; modalda then reports the open
        // editor and closes it.
        ASSERT_EQ(sayfa(f), 1);
        EXPECT_EQ(c<QLineEdit>(f, "edtMusteriAdi")->text(), u"ALFA TİCARET 12"_s);
        EXPECT_EQ(c<QPlainTextEdit>(f, "mmAdresi")->toPlainText(), u"Atatürk Cad. 5"_s);
        EXPECT_EQ(c<QLineEdit>(f, "edtIlIlce")->text(), u"İzmir / Konak"_s);
        EXPECT_EQ(c<QLineEdit>(f, "edtTelefon2")->text(), u"0532 111 22 33"_s);
        ekranResmiGaranti(u"garanti-musteri.png"_s, &f);
        gui::tikla(c<QPushButton>(f, "btnMusteriDevam"));
        ASSERT_EQ(sayfa(f), 2);
        auto* ariza = c<QPlainTextEdit>(f, "mmAriza");
        gui::tikla(ariza);
        ariza->selectAll();
        gui::yaz(u"Kağıt sıkıştırıyor"_s);
        ekranResmiGaranti(u"garanti-garanti.png"_s, &f);
        {
            // Limited to this save. The "Evet" answer makes the program assign the number, found
            // below as 000001.
            Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
            gui::tikla(c<QPushButton>(f, "btnKaydet"));
            EXPECT_EQ(evet.texts(), QStringList { u"Garanti Evrak numarası yok Şimdi Otomatik Verilsin mi?"_s });
        }
        ASSERT_EQ(sayfa(f), 3);
        EXPECT_EQ(c<QLabel>(f, "lblSonuc")->text(), u"İşlem Başarıyla Kaydedildi"_s);
        ekranResmiGaranti(u"garanti-sonuc.png"_s, &f);
        gui::tikla(c<QPushButton>(f, "btnSonucKapat"));
    });
    gui::tikla(c<QToolButton>(l, "btnYeni"));
    // The row carries the customer's id as well as the name, so the serial linked the record to
    // the account and did not just copy text.
    EXPECT_EQ(kayitlar(u"GARANTIEVRAKNO, SERINO, URUNADI, MUSTERIADI, CARIID, ARIZATANIMI, TESLIMEDILDI"_s),
        QStringList { u"000001|SN-100|LAZER YAZICI|ALFA TİCARET 12|%1|Kağıt sıkıştırıyor|0"_s.arg(alfa) });
    ASSERT_EQ(l.adoGarantiList.recordCount(), 1);
    EXPECT_EQ(l.adoGarantiList.fieldByName(u"GARANTIEVRAKNO"_s)->asString(), u"000001"_s);
    ekranResmiGaranti(u"garanti-liste.png"_s);

    // Handed back: the list hides it by default, "Tumu" brings it back.
    gui::modalda([](QDialog& f) {
        EXPECT_EQ(sayfa(f), 0);
        EXPECT_EQ(c<QComboBox>(f, "cbSeriNo")->currentText(), u"SN-100"_s);
        gui::tikla(c<QPushButton>(f, "btnUrunDevam"));
        gui::tikla(c<QPushButton>(f, "btnMusteriDevam"));
        ASSERT_EQ(sayfa(f), 2);
        gui::isaretle(c<QCheckBox>(f, "chkTeslimEdildi"));
        // No answer is prepared: the record already has its number, so saving must not ask again.
        Dialogs::ScriptedAnswers soruYok;
        gui::tikla(c<QPushButton>(f, "btnKaydet"));
        EXPECT_TRUE(soruYok.shown().empty());
        ASSERT_EQ(sayfa(f), 3);
        gui::tikla(c<QPushButton>(f, "btnSonucKapat"));
    });
    gui::tikla(c<QToolButton>(l, "btnDuzelt"));
    // Still a single row with the same number, so the edit changed the record and did not add
    // another.
    EXPECT_EQ(kayitlar(u"GARANTIEVRAKNO, TESLIMEDILDI"_s), QStringList { u"000001|1"_s });
    EXPECT_EQ(l.adoGarantiList.recordCount(), 0);
    // The choice takes effect with the list button, which reads the records again.
    gui::isaretle(c<QRadioButton>(l, "rdTeslim0"));
    gui::tikla(c<QPushButton>(l, "btnListele"));
    ASSERT_EQ(l.adoGarantiList.recordCount(), 1);

    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(l, "btnSil"));
        EXPECT_EQ(evet.texts(), QStringList { u"Garanti Kaydını Silmek İstiyor musunuz?"_s });
    }
    // Deleting only marks the row: it stays in the table with SILINDI 1, while the list leaves it
    // out even with "Tumu" chosen.
    EXPECT_EQ(kayitlar(u"SILINDI"_s), QStringList { u"1"_s });
    EXPECT_EQ(l.adoGarantiList.recordCount(), 0);
    // With the list empty, the edit button has no record to open. It shows a message and no
    // editor, so no modal steps are queued here.
    Dialogs::ScriptedAnswers bos;
    gui::tikla(c<QToolButton>(l, "btnDuzelt"));
    EXPECT_EQ(bos.texts(), QStringList { u"Düzeltilecek Kayıt Bulunmadı!"_s });
}

} // namespace
