// The two send dialogs on the display against the local integrator, opened the way a user does:
// the invoice form's "E-DÖNÜŞÜM İŞLEMLERİ" (from the invoice list's "DÜZELT") and the despatch
// form's (from the despatch list's). The look-up fills the registry group a second after the
// dialog shows; ticked, " GÖNDER " (and "Evet" for an invoice) sends, and the header holds the
// integrator's number and status. With ZELVO_EKRAN_KLASORU set, pictures of the dialogs before and
// after the look-up and of both previews (beside the dialog, taking input while it is open), at
// the main window's 1280x800.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "core/Baslangic.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ExplorerUnit.h"
#include "edonusum/EBelgeGonderimKaydi.h"
#include "edonusum/EDonusumEkranlari.h"
#include "edonusum/EFaturaGonderU.h"
#include "edonusum/EIrsaliyeIslemU.h"
#include "tests/edonusum/EDonusumServisFixture.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"
#include "tests/support/EFaturaOrnekSupport.h"
#include "tests/support/EIrsaliyeOrnekSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

using gui::c;

// Drives the e-document send dialogs from the real invoice and despatch forms while a local
// integrator stands in for the service. SetUp registers the screens, two buyers and one account,
// and creates the main window last. Each test makes a sample document, opens its form through menu
// and list, and installs its dialog handler before the click that opens the dialog, because that
// click returns only once the dialog has closed. Results are then compared in three places: the
// integrator's scenario, the database row and the form's own dataset. TearDown puts the replaced
// globals back.
class EDonusumGonderYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // These are copies, taken before the registrations and the replacement below change the
        // globals. Moving them further down would make TearDown restore the changed state.
        m_kayit = EkranKaydi();
        m_girisler = EDonusumGirisleri();
        m_bekleme = EBelgeBeklemesi();
        // Waits asked for through this hook return at once, whatever number they are given, so a
        // test does not sit through them.
        EBelgeBeklemesi() = [](int) {};
        m_geciciKlasor = AktifDizin.dir_userDataSirket_temp;
        // Temporary files go under this test's own root. The path is built by plain joining, so
        // the trailing slash has to stay.
        AktifDizin.dir_userDataSirket_temp = AktifDizin.dir_Root + u"temp/"_s;
        QDir().mkpath(AktifDizin.dir_userDataSirket_temp);
        fnk_FaturaListeKaydet(EkranKaydi());
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_IrsaliyeListeKaydet(EkranKaydi());
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        fnk_EDonusumEkranlariniKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s }, { u"SILINDI"_s, false } });
        // The local integrator has to exist before users and buyers can be added to it. It is new
        // for every test, so its request list and documents start afresh.
        m_ortam = std::make_unique<EntegratorOrtami>();
        // The user name and password must match the pair given to fnk_OrnekSirketEBelgeHesabi
        // below and to the direct fnkEDM_UserBagla calls in the tests, otherwise the login is
        // refused.
        m_ortam->senaryo.irsaliyeKullaniciEkle(u"firma"_s, u"Gizli-Sifre-77"_s);
        // The buyers of the sample invoice and the sample despatch note are registered.
        m_ortam->senaryo.sicilEkle({ u"1234567803"_s, u"urn:mail:deniz@pk.test"_s, u"DENİZ GIDA TİCARET A.Ş."_s,
            u"Özel"_s, u"PK"_s, u"2020-01-02T10:00:00"_s });
        // The alias and title here are what the despatch test later expects in edtgib_pk and in
        // the stored UNVAN, so change them together.
        m_ortam->senaryo.sicilEkle({ u"9876543210"_s, u"urn:mail:ege@pk.test"_s, u"EGE GIDA PAZARLAMA A.Ş."_s,
            u"Özel"_s, u"PK"_s, u"2020-01-02T10:00:00"_s });
        fnk_OrnekSirketKartiAc();
        fnk_OrnekSirketEBelgeHesabi(u"firma"_s, u"Gizli-Sifre-77"_s, u"efatura"_s);
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The main window goes first, then the forms, their timers and datasets, and only then the
        // integrator and the database fixture, so nothing that may still use them outlives them.
        ana.reset();
        gui::faturaFormunuBirak();
        gui::irsaliyeFormunuBirak();
        // A search timer left running could fire in a later event loop and query again after the
        // dataset is closed, so it is stopped first.
        frmFaturaListe().tmrArama->stop();
        frmFaturaListe().adoFaturaList.close();
        frmIrsaliyeListe().tmrArama->stop();
        frmIrsaliyeListe().adoIrsaliyeList.close();
        FrmExplorer().hide();
        frmData().AktifSirket.close();
        m_ortam.reset();
        EBelgeBeklemesi() = m_bekleme;
        AktifDizin.dir_userDataSirket_temp = m_geciciKlasor;
        EDonusumGirisleri() = m_girisler;
        EkranKaydi() = m_kayit;
        StokDbTest::TearDown();
    }

    static QVariant baslik(const QString& tablo, const QString& anahtar, int id, const QString& kolon)
    {
        // Table, key and column names become part of the SQL text because identifiers cannot be
        // bound, so callers pass literals; only the id is a parameter. Reading the row again shows
        // what was really stored, independently of what the form holds.
        return queryRows(conn(),
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s + anahtar + u"=?"_s, { id })
            .value(0);
    }
    // A sample made with the posting core's hooks off (the stock limit warning is modal).
    static int ornek(const std::function<int()>& yap)
    {
        // A copy, not a reference: the next line empties the very object kancalar() returns, and
        // the copy is what brings the hooks back after the sample is made.
        const TfonkKontrol::Kancalar k = TfonkKontrol::kancalar();
        TfonkKontrol::kancalar() = {};
        const int id = yap();
        TfonkKontrol::kancalar() = k;
        return id;
    }
    // A click that comes the way the display's clicks come: a window blocked by a modal dialog
    // drops it.
    static void ekrandanTikla(QWidget* w, QPoint p = {})
    {
        QWindow* pencere = w->window()->windowHandle();
        ASSERT_NE(pencere, nullptr);
        // QPoint(0, 0) counts as null, so it means the widget's centre here and the top left
        // corner itself cannot be asked for.
        if (p.isNull())
            p = w->rect().center();
        // The QWindow overload sends the click in through the window system's event path, where
        // modality is checked; the QWidget overload hands it straight to the widget. The point
        // must therefore be in window coordinates, hence the way through global ones.
        QTest::mouseClick(pencere, Qt::LeftButton, {}, pencere->mapFromGlobal(w->mapToGlobal(p)));
    }
    // The dialog's preview: beside the dialog, clear of its buttons, pictured as `ad`, and it takes
    // the user's scrolling and closing while the dialog is still open.
    void onizlemeYaninda(QDialog& d, const QString& ad) const
    {
        // Looked up by object name among the dialog's children. The preview opened from the
        // invoice form itself is a different path, checked through FrmExplorer().
        auto* o = d.findChild<TFrmExplorer*>(u"frmOnizleme"_s);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return o->isVisible(); }, 3000));
        QTest::qWait(100);
        EXPECT_FALSE(o->WebBrowser1()->toPlainText().isEmpty());
        EXPECT_TRUE(d.isVisible());
        // Frame geometry includes the title bar and borders, so windows whose contents are apart
        // but whose frames overlap still fail. The numbers printed are the left edge and width of
        // each.
        EXPECT_FALSE(o->frameGeometry().intersects(d.frameGeometry()))
            << o->frameGeometry().x() << " " << o->frameGeometry().width() << " / " << d.frameGeometry().x() << " "
            << d.frameGeometry().width();
        // Already implied when the frames are apart; when they are not, this loop tells which
        // button is covered. The loop's ad hides the parameter only inside the loop, so the
        // picture below still gets the file name.
        for (const char* ad : { "btnOnizleme", "btnKapat", "btnGonder", "cbFaturayiServereGonder" }) {
            const QWidget* b = c<QWidget>(d, ad);
            EXPECT_FALSE(o->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint()), b->size()))) << ad;
        }
        ekranResmi(ad);
        EXPECT_LE(o->frameGeometry().right(), o->screen()->availableGeometry().right());
        // Shorter than its page (whatever the screen), a click on the scroll bar's track below its
        // handle scrolls by a page.
        o->resize(o->width(), 360);
        QScrollBar* kaydirma = o->WebBrowser1()->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return kaydirma->maximum() > 0; }, 2000));
        // The point is halfway across and just above the arrow at the foot, taken to be as tall as
        // the bar is wide. For a bar 16 wide and 300 high that is x 8, y 300 - 16 - 4 = 280. With
        // the handle still at the top, this hits the track below it.
        ekrandanTikla(kaydirma, QPoint(kaydirma->width() / 2, kaydirma->height() - kaydirma->width() - 4));
        EXPECT_TRUE(QTest::qWaitFor([&] { return kaydirma->value() > 0; }, 2000));
        EXPECT_TRUE(c<QPushButton>(*o, "btnBaskiOnizleme")->isEnabled());
        // Closed with a screen click as well, so this fails if the open dialog blocks the preview.
        // The check after it makes sure that only the preview went away.
        ekrandanTikla(c<QPushButton>(*o, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !o->isVisible(); }, 2000));
        EXPECT_TRUE(d.isVisible());
    }
    // The main window's 1280x800 with what lies over it.
    void ekranResmi(const QString& ad) const
    {
        // Without the variable, or with it empty, no picture is taken and the tests run the same.
        // The folder must already exist, as save() does not create it.
        if (const QByteArray klasor = qgetenv("ZELVO_EKRAN_KLASORU"); !klasor.isEmpty()) {
            QCoreApplication::processEvents();
            const QRect r = ana->ana.frameGeometry();
            // Window 0 grabs the screen itself, cut to the main window's frame, so dialogs and
            // previews lying over it are in the picture; grabbing the main widget would leave them
            // out.
            QGuiApplication::primaryScreen()
                ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                .save(QString::fromLocal8Bit(klasor) + u'/' + ad);
        }
    }
    static void ortala(QWidget& w, const QWidget& uzerinde)
    {
        // For a main window of 1280x800 at the origin the centre is (639, 399), so a 600x400
        // dialog moves to (339, 199). This keeps it inside the rectangle that ekranResmi cuts out.
        w.move(uzerinde.frameGeometry().center() - QPoint(w.width() / 2, w.height() / 2));
    }

    std::unique_ptr<EntegratorOrtami> m_ortam;
    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TEDonusumGirisleri m_girisler;
    std::function<void(int)> m_bekleme;
    QString m_geciciKlasor;
};

TEST_F(EDonusumGonderYolculuk, TheInvoiceFormSendsTheInvoiceToARegisteredBuyer)
{
    const int id = ornek([] { return fnk_OrnekFatura(TOrnekFatura::TryIskontolu); });
    ASSERT_GT(id, 0);
    // Both are read before sending. The ETTN stays the key for finding the document at the
    // integrator, while EVRAKNO is replaced by the integrator's number.
    const QString ettn = baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFATURA_ETTN"_s).toString();
    const QString no = baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EVRAKNO"_s).toString();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    // locate() also makes the invoice the current row, which "btnDuzelt" then opens. It is polled
    // because the list is filled after it becomes visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, id); }, 3000));
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    // The handler is called directly, so the tabs used next do not depend on when a timer happens
    // to tick.
    f.tmrFormDurumTimer();
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {},
        sayfalar->tabBar()->tabRect(sayfalar->indexOf(c<QWidget>(f, "tsEFatura"))).center());

    // Runs while the click on "btnEDonusum" below is still waiting for the dialog. An ASSERT in
    // here leaves only this lambda, not the test.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"E-Fatura Arşiv Gönderme"_s);
        ortala(d, ana->ana);
        EXPECT_EQ(c<QLineEdit>(d, "edt_faturaNo")->text(), no);
        ekranResmi(u"efatura-gonder-once.png"_s);
        auto* senaryo = c<QComboBox>(d, "cbProfileID");
        // An empty combo means the look-up has not answered yet. The limit has to cover its
        // delayed start as well as the reply.
        ASSERT_TRUE(QTest::qWaitFor([&] { return senaryo->count() > 0; }, 5000));
        EXPECT_EQ(senaryo->currentText(), u"TEMELFATURA"_s);
        EXPECT_EQ(c<QGroupBox>(d, "pnlGibBilgi")->title(), u"GİB Kayıt Bilgileri"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtgib_unvan")->text(), u"DENİZ GIDA TİCARET A.Ş."_s);
        ekranResmi(u"efatura-gonder-sonra.png"_s);

        gui::tikla(c<QPushButton>(d, "btnOnizleme"));
        onizlemeYaninda(d, u"efatura-onizleme.png"_s);

        // The tick comes before the send button because the dialog sends to the server only when
        // it is set.
        gui::isaretle(c<QCheckBox>(d, "cbFaturayiServereGonder"));
        gui::tikla(c<QPushButton>(d, "btnGonder"));
    });
    gui::tikla(c<QPushButton>(f, "btnEDonusum"));
    // A document that never arrived becomes an empty one, so the next line fails with the messages
    // the user would have seen instead of reading a missing value.
    const SenaryoBelgesi b = m_ortam->senaryo.belge(ettn).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(cevap.texts().value(0), u"GIB e GÖNDERİLECEK. \rGönderme işlemini onaylıyor musunuz?\r"_s);
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EVRAKNO"_s).toString(), b.id);
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFATURA_AKTIF"_s).toInt(), 1);
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFTR_DURUM_CODE"_s).toString(), u"PACKAGE-PROCESSING"_s);
    // The open form must show the new number too: a stale dataset could write the old one back on
    // the next save.
    EXPECT_EQ(f.adoFaturaBaslik.fieldByName(u"EVRAKNO"_s)->asString(), b.id);
}

// An invoice whose send has an unknown outcome, the integrator unreachable: "TASLAK GÖNDER" sends
// nothing, and "Durum Güncelle" offers to settle it by hand; "Evet" (the integrator has it) stores
// it as sent and the form locks it.
TEST_F(EDonusumGonderYolculuk, AnUnknownOutcomeSendsNothingAndIsSettledByHandOnTheInvoiceForm)
{
    const int id = ornek([] { return fnk_OrnekFatura(TOrnekFatura::TryIskontolu); });
    ASSERT_GT(id, 0);
    // The unknown outcome is written straight into the row, before the form opens and reads it.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
        { kEBelgeSonucBilinmiyor, u"BILINMIYOR"_s, id });
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    // The fault is tied to GetInvoiceStatus alone and set after the login. SendInvoice would still
    // get through, so its absence from the requests shows that the program held it back.
    m_ortam->entegrator.arizaEkle(YerelEntegrator::Ariza::BaglantiKopar, 100, u"GetInvoiceStatus"_s);
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, id); }, 3000));
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    f.tmrFormDurumTimer();
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    // Goes to a page by clicking its tab, then makes sure the page really became current, since a
    // hidden or disabled tab would ignore the click.
    const auto sayfayaGit = [&](const char* ad) {
        QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {},
            sayfalar->tabBar()->tabRect(sayfalar->indexOf(c<QWidget>(f, ad))).center());
        ASSERT_EQ(sayfalar->currentWidget(), c<QWidget>(f, ad));
    };

    sayfayaGit("tsEFatura");
    {
        // Approved, then asked: the integrator cannot tell, and the user leaves it unknown.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrCancel };
        gui::tikla(c<QPushButton>(f, "btnTaslakGonder"));
        EXPECT_TRUE(cevap.texts().join(u"\n"_s).contains(u"ile yapılan önceki gönderimin sonucu bilinmiyor"_s))
            << cevap.texts().join(u" | "_s).toStdString();
    }
    // The integrator was created for this test, so the list holds its login and everything since;
    // a single SendInvoice would mean the invoice was sent a second time.
    for (const YerelEntegrator::Istek& i : m_ortam->entegrator.istekler())
        EXPECT_NE(i.islem, u"SendInvoice"_s);
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFTR_DURUM_CODE"_s).toString(), kEBelgeSonucBilinmiyor);

    // The question and the message after it on the screen, answered with the question's "Evet".
    sayfayaGit("tsEFaturaBilgi");
    QString soru, sonra;
    // The scripted answers ended with the block above, so the question now comes up as a real
    // QMessageBox and is answered by its button.
    gui::modalda([&](QDialog& d) {
        auto* kutu = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(kutu, nullptr);
        soru = kutu->text();
        ortala(d, ana->ana);
        ekranResmi(u"efatura-elle-cozum-soru.png"_s);
        // The handler for the follow-up message is set before "Evet" is clicked, because that
        // message opens within the same "btnDurumGuncelle" click and the test gets control back
        // only after both are closed.
        gui::modalda(
            [&](QDialog& m) {
                if (auto* k = qobject_cast<QMessageBox*>(&m))
                    sonra = k->text();
                // Accepted whatever kind of dialog it is, so the click can return. If it was not a
                // message box, sonra stays empty and the wait below fails.
                m.accept();
            },
            &d);
        ASSERT_NE(kutu->button(QMessageBox::Yes), nullptr);
        EXPECT_EQ(kutu->button(QMessageBox::Yes)->text(), u"Evet"_s);
        EXPECT_EQ(kutu->button(QMessageBox::Cancel)->text(), u"İptal"_s);
        kutu->button(QMessageBox::Yes)->click();
    });
    gui::tikla(c<QPushButton>(f, "btnDurumGuncelle"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sonra.isEmpty(); }, 5000));
    EXPECT_TRUE(soru.contains(u"Fatura entegratöre ulaştı mı?"_s)) << soru.toStdString();
    EXPECT_TRUE(sonra.startsWith(u"Fatura entegratöre ulaşmış olarak kaydedildi"_s)) << sonra.toStdString();
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFATURA_AKTIF"_s).toInt(), 1);
    EXPECT_EQ(baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFTR_DURUM_YAP"_s).toString(), u"NEWSEND"_s);
    // The form shows it locked: the send page gives way to the sent one's, the toolbar is off.
    EXPECT_FALSE(sayfalar->isTabVisible(sayfalar->indexOf(c<QWidget>(f, "tsEFatura"))));
    EXPECT_TRUE(sayfalar->isTabVisible(sayfalar->indexOf(c<QWidget>(f, "tsEFaturaBilgi"))));
    EXPECT_FALSE(c<QToolButton>(f, "btnKaydet")->isEnabled());
    EXPECT_EQ(f.adoFaturaBaslik.fieldByName(u"EFTR_DURUM_YAP"_s)->asString(), u"NEWSEND"_s);
    ekranResmi(u"efatura-elle-cozum.png"_s);
}

TEST_F(EDonusumGonderYolculuk, TheDespatchFormSendsTheNote)
{
    const int id = ornek([] { return fnk_TamIrsaliyeOrnegi(); });
    // Scripts the status the integrator will report for this note; the test expects it to end up
    // as "BEKLE" in EFTR_DURUM_YAP.
    m_ortam->senaryo.durumBetigi(kTamIrsaliyeEttn, { u"SEND - WAIT_GIB_RESPONSE"_s });
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    fnkMenuSEC(410);
    TfrmIrsaliyeListe& l = frmIrsaliyeListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.adoIrsaliyeList.active(); }, 3000));
    gui::tikla(c<QToolButton>(l, "btnListele"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.adoIrsaliyeList.locate(u"IRSALIYEID"_s, id); }, 3000));
    {
        // Agrees to a question that opening the note may bring up. The block ends these answers
        // before the next set starts, so texts().value(0) below is the first message of the send.
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        gui::tikla(c<QToolButton>(l, "btnDuzelt"));
    }
    TfrmIrsaliyeGiris& f = frmIrsaliyeGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));

    // No answers are given: unlike the invoice, the despatch note is sent without a question, and
    // the first text recorded is already the result.
    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"e-İrsaliye Gönder"_s);
        ortala(d, ana->ana);
        // The note has no number of its own yet; the integrator gives it one during the send, and
        // that is compared below.
        EXPECT_EQ(c<QLineEdit>(d, "edt_faturaNo")->text(), u"OTOMATİK"_s);
        ekranResmi(u"eirsaliye-gonder-once.png"_s);
        auto* etiket = c<QLabel>(d, "lbl_MukellefBilgi");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !etiket->text().isEmpty(); }, 5000));
        EXPECT_EQ(etiket->text(), u"E-Fatura Mükellefi"_s);
        EXPECT_EQ(c<QLineEdit>(d, "edtgib_pk")->text(), u"urn:mail:ege@pk.test"_s);
        ekranResmi(u"eirsaliye-gonder-sonra.png"_s);
        gui::tikla(c<QPushButton>(d, "btnOnizleme"));
        onizlemeYaninda(d, u"eirsaliye-onizleme.png"_s);
        gui::isaretle(c<QCheckBox>(d, "cbFaturayiServereGonder"));
        gui::tikla(c<QPushButton>(d, "btnGonder"));
    });
    gui::tikla(c<QPushButton>(f, "btnEDonusumIslemleri"));
    const SenaryoBelgesi b = m_ortam->senaryo.irsaliye(kTamIrsaliyeEttn).value_or(SenaryoBelgesi {});
    ASSERT_FALSE(b.id.isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(cevap.texts().value(0), u"SONUC\r"_s + b.id + u" Nolu fatura gönderildi.\rGönderim BAŞARILI"_s);
    EXPECT_EQ(baslik(u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, id, u"EVRAKNO"_s).toString(), b.id);
    EXPECT_EQ(baslik(u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, id, u"EFTR_DURUM_YAP"_s).toString(), u"BEKLE"_s);
    EXPECT_EQ(baslik(u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, id, u"UNVAN"_s).toString(), u"EGE GIDA PAZARLAMA A.Ş."_s);
    EXPECT_EQ(f.adoIrsaliyeBaslik.fieldByName(u"EVRAKNO"_s)->asString(), b.id);
}

} // namespace

// "Fatura Önizleme" of a sent invoice: a large download is decoded and written while the window
// keeps painting, then refused by its file's size; a page of 20 nested tables (minutes of layout
// as it came) is shown at once.
TEST_F(EDonusumGonderYolculuk, TheInvoicePreviewNeverHoldsTheWindow)
{
    const int id = ornek([] { return fnk_OrnekFatura(TOrnekFatura::TryIskontolu); });
    ASSERT_GT(id, 0);
    const QString ettn = baslik(u"FaturaBASLIK"_s, u"FATURAID"_s, id, u"EFATURA_ETTN"_s).toString();
    const QString no = m_ortam->senaryo.yeniNumara(u"ABC"_s);
    // Makes the sample look sent, with the number and ETTN that icerikVer gives its documents, so
    // the form offers the sent invoice's page and the download matches the row.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki
            + u"FaturaBASLIK SET EVRAKNO=?, EFATURA_AKTIF=1, EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=? WHERE FATURAID=?"_s,
        { no, u"SUCCEED"_s, u"TAMAM"_s, id });
    // Puts the folder back on every way out, including a failed ASSERT. The old value is taken
    // when geriAl is constructed, so it must stay above the assignment below; TearDown does not
    // restore this path.
    struct KlasorGeriAl {
        QString eski = AktifDizin.dir_userDataSirket_efatura_giden;
        ~KlasorGeriAl() { AktifDizin.dir_userDataSirket_efatura_giden = eski; }
    } geriAl;
    const QString klasor = AktifDizin.dir_Root + u"efatura/giden/"_s;
    AktifDizin.dir_userDataSirket_efatura_giden = klasor;
    ASSERT_TRUE(QDir().mkpath(klasor));
    ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    // Every document of the number is in the reply; the last one's content is written.
    const auto icerikVer = [&](const QByteArray& html) {
        SenaryoBelgesi b;
        b.id = no;
        b.uuid = ettn;
        b.icerik[u"HTML"_s] = html;
        m_ortam->senaryo.belgeEkle(b);
    };
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, id); }, 3000));
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    f.tmrFormDurumTimer();
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {},
        sayfalar->tabBar()->tabRect(sayfalar->indexOf(c<QWidget>(f, "tsEFaturaBilgi"))).center());
    ASSERT_EQ(sayfalar->currentWidget(), c<QWidget>(f, "tsEFaturaBilgi"));

    // The longest the window went without its timer while the preview was made.
    const auto enUzunBekleme = [&] {
        QElapsedTimer saat;
        qint64 son = 0, enUzun = 0;
        QTimer tik;
        QObject::connect(&tik, &QTimer::timeout, [&] {
            // The timer shares the window's thread, so it ticks only while events are handled.
            // With ticks at 20 and 40 ms and the next at 640, the longest gap is 600.
            enUzun = std::max(enUzun, saat.elapsed() - son);
            son = saat.elapsed();
        });
        // Starting the timer before the clock is harmless, as no tick can arrive until the event
        // loop runs, which is during the click at the earliest.
        tik.start(20);
        saat.start();
        gui::tikla(c<QPushButton>(f, "btnFaturaOnizleme"));
        // A hold is counted only when a tick follows it, so the loop has to run on after the
        // click. This also gives work that outlasts the click time to finish.
        QTest::qWait(300);
        return enUzun;
    };
    const QString dosya = klasor + ettn + u".html"_s;
    {
        // 16 << 20 is 16,777,216 bytes of text, and the tags add 33 more. The file on disk must
        // have exactly this size, which shows that the refusal comes after a complete download.
        const QByteArray buyuk = "<html><body><p>" + QByteArray(16 << 20, 'x') + "</p></body></html>";
        icerikVer(buyuk);
        Dialogs::ScriptedAnswers cevap;
        // About a tenth of a second where measured; held, it was most of two.
        EXPECT_LT(enUzunBekleme(), 1000) << "the window was held";
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_EQ(cevap.texts()[0],
            u"Belge bu pencerede gösterilemeyecek kadar büyük. Dosyası şurada saklı: "_s + QDir::toNativeSeparators(dosya));
        EXPECT_EQ(QFileInfo(dosya).size(), buyuk.size());
        // The refused page must not leave an empty preview window behind the message.
        EXPECT_FALSE(FrmExplorer().isVisible());
    }
    {
        // Each level adds 16 bytes on the way in and 18 on the way out, so 20 levels with the
        // opening tags and the innermost text make 702 bytes. The check against 900 below shows
        // that the nesting, not the size, is what makes this page costly.
        QByteArray icIce = "<html><body>";
        for (int i = 0; i < 20; ++i)
            icIce += "<table><tr><td>a";
        icIce += "Son hücre";
        for (int i = 0; i < 20; ++i)
            icIce += "</td></tr></table>";
        icerikVer(icIce + "</body></html>");
        ASSERT_LT(icIce.size(), 900);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_LT(enUzunBekleme(), 1000) << "the window was held";
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return FrmExplorer().isVisible(); }, 2000));
        // The text sits in the innermost cell, so finding it shows that the page was not cut short
        // to make it quick.
        EXPECT_TRUE(FrmExplorer().WebBrowser1()->toPlainText().contains(u"Son hücre"_s));
        ekranResmi(u"efatura-onizleme-icice.png"_s);
        gui::tikla(c<QPushButton>(FrmExplorer(), "btnKapat"));
        EXPECT_FALSE(FrmExplorer().isVisible());
    }
}
