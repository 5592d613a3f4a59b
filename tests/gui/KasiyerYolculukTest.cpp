// The cashier screens on the display, reached from the menu: F4 on the cashier list (603) opens a
// new cashier card, a name typed and saved with F5 comes back listed; then menu 601 asks for the
// login, which the cashier passes with the keyboard (a wrong password first), and the sale window
// opens for the cashier. "OTURUMU KAPAT" logs the cashier out, and " KAPAT" on the next login
// leaves nobody.
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/KasiyerListeU.h"
#include "belge/perakende/PerkKasiyerGirisU.h"
#include "belge/perakende/PerkSatisU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/util/SifreOzeti.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using gui::c;

class KasiyerYolculuk : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        m_kayit = EkranKaydi();
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        frmKasiyerListe().adoCariList.close();
        if (TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s)) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        ana.reset();
        KasiyerOturumu().fnk_Kapat();
        EkranKaydi() = m_kayit;
        PerakendeEkranTest::TearDown();
    }
    static QStringList adlar()
    {
        const db::Dataset& d = frmKasiyerListe().adoCariList;
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }
    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
};

TEST_F(KasiyerYolculuk, ACashierAddedWithF4LogsInAtThePointOfSale)
{
    kasiyerEkle(u"Bora Kasa"_s, u"bora"_s, u"2"_s);
    fnkMenuSEC(603);
    TfrmKasiyerListe* liste = &frmKasiyerListe();
    ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->isVisible(); }, 2000));
    EXPECT_EQ(liste->parentWidget(), ana->sayfalar()->currentWidget());
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->adoCariList.active(); }, 3000));
    EXPECT_EQ(adlar(), QStringList { u"Bora Kasa"_s });

    Dialogs::ScriptedAnswers cevap;
    gui::modalda([&](QDialog& kart) {
        EXPECT_EQ(c<QLineEdit>(kart, "edtUnvan")->text(), u"YENİ HESAP"_s);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtUnvan"), u"Ayşe Çınar"_s);
        c<QTabWidget>(kart, "pcGiris")->setCurrentIndex(1);
        gui::kutuyaYaz(c<QLineEdit>(kart, "edtKasiyerKullanici"), u"ayse"_s);
        // The password box is masked and shows no password, not even the default one.
        auto* sifre = c<QLineEdit>(kart, "edtKasiyerSifre");
        EXPECT_EQ(sifre->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(sifre->text().isEmpty());
        gui::kutuyaYaz(sifre, u"1234"_s);
        gui::ekranResmi(kart, u"kasiyer-karti-sifre.png"_s);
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
    // Stored as its hash only.
    const QStringList kayitli = queryRows(
        conn(), u"SELECT KASIYER_PASSWORD FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { ayse });
    ASSERT_EQ(kayitli.size(), 1);
    EXPECT_TRUE(sifre::ozetMi(kayitli.first()));
    EXPECT_TRUE(sifre::dogrula(kayitli.first(), u"1234"_s));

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
    fnkMenuSEC(601);
    EXPECT_EQ(cevap.texts(), QStringList { u"Hatalı Kullanıcı Adı Veya Şifre"_s });
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), ayse);
    TfrmPerkSatis& satis = frmPerkSatis();
    ASSERT_TRUE(QTest::qWaitFor([&satis] { return satis.isVisible(); }, 2000));
    EXPECT_EQ(satis.parentWidget(), ana->sayfalar()->currentWidget());
    EXPECT_EQ(c<QLineEdit>(satis, "edtUnvan")->text(), u"Ayşe Çınar"_s);

    // "OTURUMU KAPAT" on the cashier's page: logged out, the page gone.
    c<QTabWidget>(satis, "pcAna")->setCurrentWidget(c<QWidget>(satis, "tsKasiyer"));
    gui::tikla(c<QPushButton>(satis, "btnOturumKapat"));
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), 0);
    EXPECT_FALSE(satis.isVisible());

    // The next 601 asks again; " KAPAT" leaves nobody and opens nothing.
    const int sayfalar = ana->sayfalar()->count();
    gui::modalda([](QDialog& giris) { gui::tikla(c<QPushButton>(giris, "btnKapat")); });
    fnkMenuSEC(601);
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), 0);
    EXPECT_EQ(ana->sayfalar()->count(), sayfalar);
    EXPECT_FALSE(satis.isVisible());
}

} // namespace
