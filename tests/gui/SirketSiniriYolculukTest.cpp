// A user limited to one company on the display: the login window, opened as the program opens it,
// takes his name and password, its company page offers his company alone and "GİRİŞ YAP" logs in
// there; the companies window ("Şirket İşlemleri", menu 5004) stays the manager's.
#include "core/data/KullaniciYetki.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LoginU.h"
#include "core/ui/MenuSEC.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/util/SifreOzeti.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/YeniKurulumSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using gui::c;

using SirketSiniriYolculuk = YeniKurulumTest;

TEST_F(SirketSiniriYolculuk, TheLimitedUserSeesAndEntersHisCompanyOnly)
{
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, PARABIRIMID, VARSAYILAN) VALUES ('ŞUBE KADIKÖY', 'TRY', 0)"_s);
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (2, '2026')"_s);
    KullaniciYetkileri y;
    y.sirketId = 2;
    y.sirketAdi = u"ŞUBE KADIKÖY"_s;
    sql(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, ADISOYADI, YETKI_JSON) VALUES (?, ?, ?, ?)"_s,
        { u"kasa1"_s, sifre::ozetle(u"Kasa-2026"_s), u"Deniz Kasa"_s, fnk_YetkiJson(y) });

    QStringList sirketler;
    QString sayfa;
    gui::modalda([&](QDialog& d) {
        gui::kutuyaYaz(c<QLineEdit>(d, "edtUserName"), u"kasa1"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtUserSifre"), u"Kasa-2026"_s);
        gui::tikla(c<QPushButton>(d, "btnDevam"));
        sayfa = c<QStackedWidget>(d, "pcLogin")->currentWidget()->objectName();
        auto* kutu = c<ui::LookupComboBox>(d, "cb_SirketSec");
        for (int i = 0; i < kutu->count(); ++i)
            sirketler << kutu->itemText(i);
        gui::ekranResmi(d, u"sirket-siniri-giris.png"_s);
        gui::tikla(c<QPushButton>(d, "btnSirketGiris"));
    });
    Dialogs::ScriptedAnswers cevap;
    frmLogin().fnkLoginFormAc(u"KullaniciPanel"_s);

    EXPECT_EQ(sayfa, u"tbSirketSec"_s);
    EXPECT_EQ(sirketler, QStringList { u"ŞUBE KADIKÖY"_s });
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(UserInfo.isLogin);
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketId, u"2"_s);
    EXPECT_EQ(fnk_AktifKullaniciAdi(), u"kasa1"_s);

    // The companies window, where the others could be seen, is the manager's alone.
    fnkMenuSEC(5004);
    EXPECT_EQ(cevap.texts(), QStringList { u"bu işlem için yönetici tovre yetkisi gereklidir"_s });
}

} // namespace
