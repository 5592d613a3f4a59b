// The cashier screens on the display: F4 on the cashier list opens a new cashier card, a name
// typed and saved with F5 comes back listed; then the cashier logs in through the point of sale's
// login with the keyboard (a wrong password first), and " KAPAT" on a second login leaves nobody.
#include "tests/belge/PerakendeTestSupport.h"
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/KasiyerListeU.h"
#include "belge/perakende/PerkKasiyerGirisU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/gui/GuiSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using gui::c;

class KasiyerYolculuk : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        fnk_KasiyerEkranlariKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        liste.reset();
        KasiyerOturumu().fnk_Kapat();
        PerakendeTest::TearDown();
    }
    QStringList adlar() const
    {
        QStringList out;
        for (int i = 0; i < liste->adoCariList.recordCount(); ++i)
            out << liste->adoCariList.valueAt(i, liste->adoCariList.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }
    std::unique_ptr<TfrmKasiyerListe> liste;
};

TEST_F(KasiyerYolculuk, ACashierAddedWithF4LogsInAtThePointOfSale)
{
    kasiyerEkle(u"Bora Kasa"_s, u"bora"_s, u"2"_s);
    liste = std::make_unique<TfrmKasiyerListe>();
    liste->resize(1280, 760);
    ASSERT_TRUE(gui::goster(liste.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liste->adoCariList.active(); }, 3000));
    EXPECT_EQ(adlar(), QStringList { u"Bora Kasa"_s });

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& kart) {
        EXPECT_EQ(c<QLineEdit>(kart, "edtUnvan")->text(), u"YENİ HESAP"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtUnvan"), u"Ayşe Çınar"_s);
        c<QTabWidget>(kart, "pcGiris")->setCurrentIndex(1);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtKasiyerKullanici"), u"ayse"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtKasiyerSifre"), u"1234"_s);
        gui::tus(Qt::Key_F5);
        EXPECT_EQ(c<QStackedWidget>(kart, "pcMain")->currentWidget()->objectName(), u"tsSonuc"_s);
        gui::tikla(c<QPushButton>(kart, "btnSonucKapat"));
        EXPECT_FALSE(kart.isVisible());
    });
    gui::tus(Qt::Key_F4);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(adlar(), (QStringList { u"Ayşe Çınar"_s, u"Bora Kasa"_s }));
    EXPECT_EQ(liste->adoCariList.fieldByName(u"UNVAN"_s)->asString(), u"Ayşe Çınar"_s);
    const int ayse = liste->adoCariList.fieldByName(u"CARIID"_s)->asInteger();

    ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
    gui::modalda([&](QDialog& giris) {
        auto* ad = c<QLineEdit>(giris, "edtKullaniciAdi");
        EXPECT_EQ(ad->text(), u"wjqz"_s);
        gui::kutuyaYaz(ad, u"ayse"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(gui::odakta(c<QLineEdit>(giris, "edtSifre")));
        QTest::keyClick(c<QLineEdit>(giris, "edtSifre"), Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"9"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(giris.isVisible());
        QTest::keyClick(c<QLineEdit>(giris, "edtSifre"), Qt::Key_A, Qt::ControlModifier);
        gui::yaz(u"1234"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_FALSE(giris.isVisible());
    });
    k.fnk_KasiyerLogin();
    EXPECT_EQ(cevap.texts(), QStringList { u"Hatalı Kullanıcı Adı Veya Şifre"_s });
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), ayse);

    gui::modalda([](QDialog& giris) { gui::tikla(c<QPushButton>(giris, "btnKapat")); });
    k.fnk_KasiyerLogin();
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), 0);
}

} // namespace
