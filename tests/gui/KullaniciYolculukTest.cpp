// The users window on the display, opened from the menu by the manager while he still has his
// first password: a cashier added through "YENİ KULLANICI EKLE" brings the question about that
// password, "Evet" leaves the keyboard in the manager's new password box, and what is typed there
// replaces the first password.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/GirisKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "platform/util/SifreOzeti.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using gui::c;

// Takes the users window through one journey on a copy of the company database template. SetUp
// inserts the manager with the first password and loads him as the active user. The test hands
// over its clicks, opens the window through the menu, then checks the dialog texts and the logins.
// What the window shows is noted in locals while it is open and judged after it closes.
class KullaniciYolculuk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        DBConnInfo.AdoConn->exec(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, ADISOYADI) VALUES (?, ?, ?)"_s,
            { kYoneticiAdi, sifre::ozetle(kYoneticiSifre), u"Dükkan Sahibi"_s });
        // The check gives the user's id, or 0 when name and password do not match.
        yonetici = fnk_KullaniciDenetle(kYoneticiAdi, kYoneticiSifre).kullaniciId;
        ASSERT_NE(yonetici, 0);
        ASSERT_TRUE(fnk_AktifKullaniciYukle(yonetici));
    }
    void TearDown() override
    {
        // The active user is shared by the whole program, so it is emptied here or the next test
        // would start with this manager.
        frmData().AKtifUser.close();
        UserInfo = {};
    }

    ProgramFolder folder { false };
    int yonetici = 0;
};

TEST_F(KullaniciYolculuk, AddingACashierOffersToChangeTheFirstPasswordAndEvetLeadsToIt)
{
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    bool sifreSayfasi = false, odakYeniSifrede = false;
    // The steps must be handed over before fnkMenuSEC, since the window runs inside that call.
    gui::modalda([&](QDialog& d) {
        gui::tikla(c<QPushButton>(d, "btnYeniKullanici"));
        gui::kutuyaYaz(c<QLineEdit>(d, "edtYeniAdiSoyadi"), u"Ayşe Kasa"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtYeniKullaniciAdi"), u"ayse"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtYeniKullaniciSifre"), u"1234"_s);
        gui::tikla(c<QPushButton>(d, "btnYeniKaydet"));
        sifreSayfasi = c<QTabWidget>(d, "pcKullanici")->currentWidget()->objectName() == u"tsSifreDegistir"_s;
        odakYeniSifrede = gui::odakta(c<QLineEdit>(d, "edtYeniSifre"));
        // No box is named here: the text goes to whichever has the focus, so the password changes
        // only if "Evet" really left the keyboard in edtYeniSifre.
        gui::yaz(u"Dukkan-2024"_s);
        gui::tikla(c<QPushButton>(d, "btnSifreDegistir"));
        gui::tikla(c<QPushButton>(d, "btnKapat"));
    });
    fnkMenuSEC(5005);

    ASSERT_EQ(cevap.texts().size(), 2) << cevap.texts().join(u'\n').toStdString();
    EXPECT_TRUE(cevap.texts()[0].startsWith(u"Yönetici hesabı (tovre) hâlâ ilk şifresiyle açılıyor."_s));
    EXPECT_EQ(cevap.texts()[1], u"tovre adlı kullanıcı için \rŞifre Başarıyla Değiştirildi"_s);
    EXPECT_TRUE(sifreSayfasi);
    EXPECT_TRUE(odakYeniSifrede);
    EXPECT_NE(fnk_KullaniciDenetle(u"ayse"_s, u"1234"_s).kullaniciId, 0);
    EXPECT_EQ(fnk_KullaniciDenetle(kYoneticiAdi, u"Dukkan-2024"_s).kullaniciId, yonetici);
    EXPECT_EQ(fnk_KullaniciDenetle(kYoneticiAdi, kYoneticiSifre).kullaniciId, 0);
}

} // namespace
