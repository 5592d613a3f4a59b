// The e-document account download on the display: the manager opens the companies window from
// the menu, types the account's e-mail and password on "E-Dönüşüm Ayarları" and clicks "E-Giriş
// Bilgilerini Yükle" while the account service only trickles its reply. The wait window comes
// up and is the one thing that takes a click: a click into the companies window is lost, "İptal"
// ends the request. The request's one failure message shows, the memo says why in Turkish and
// the company row is as it was.
#include "core/IniHelper.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "support/HesapSunucusuSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/YeniKurulumSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

using gui::c;

using SirketHesapYolculuk = YeniKurulumTest;

TEST_F(SirketHesapYolculuk, TheWaitForTheAccountServiceTakesOnlyItsCancel)
{
    ASSERT_TRUE(testCertificate().error.isEmpty()) << qPrintable(testCertificate().error);
    HesapSunucusu sunucu;
    sunucu.cevaplar["/api/e-fatura/user-info.php"] = { 200, {}, {}, false, 50 };
    for (const auto& [anahtar, deger] : { std::pair { u"Adres"_s, sunucu.adres() },
             std::pair { u"CaDosyasi"_s, testCertificate().certFile }, std::pair { u"ZamanAsimiMs"_s, u"5000"_s } })
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EFaturaHesap"_s, anahtar, deger, 0, true, false);
    DBConnInfo.tabloAdi_SirketId = u"1"_s;
    DBConnInfo.tabloAdi_DonemId = u"1"_s;
    TFonkDB::fnk_rsDataSQL(frmData().AKtifUser, u"SELECT * FROM vq_KULLANICI WHERE KULLANICIADI=?"_s, { u"tovre"_s });
    const auto sirket = [] {
        auto st = DBConnInfo.AdoConn->query(u"SELECT * FROM vq_SIRKETKARTI WHERE SIRKETID=1"_s);
        QVariantList satir;
        if (st->next())
            for (int i = 0; i < st->columnCount(); ++i)
                satir << st->value(i);
        return satir;
    };
    const QVariantList once = sirket();

    QString beklemePenceresi, mailSonra, bilgi;
    gui::modalda([&](QDialog& d) {
        auto* sayfalar = c<QTabWidget>(d, "pcSirket");
        for (int i = 0; i < sayfalar->count(); ++i)
            if (sayfalar->tabText(i) == u"E-Dönüşüm Ayarları"_s)
                QTest::mouseClick(sayfalar->tabBar(), Qt::LeftButton, {}, sayfalar->tabBar()->tabRect(i).center());
        QLineEdit* mail = c<QLineEdit>(d, "edtLoginMail");
        gui::kutuyaYaz(mail, u"bilgi@firma.com.tr"_s);
        gui::kutuyaYaz(c<QLineEdit>(d, "edtLoginPass"), u"gizli-şifre"_s);
        gui::modalda(
            [&](QDialog& bekleme) {
                beklemePenceresi = bekleme.objectName();
                // A click and a key into the companies window, as the window system gives them.
                QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, mail->mapTo(&d, mail->rect().center()));
                QTest::keyClick(d.windowHandle(), Qt::Key_X);
                mailSonra = mail->text();
                for (QPushButton* b : bekleme.findChildren<QPushButton*>())
                    if (b->text() == u"İptal"_s)
                        gui::tikla(b);
            },
            &d);
        gui::tikla(c<QPushButton>(d, "btneFaturaAyarYukle"));
        bilgi = c<QPlainTextEdit>(d, "mmInfo")->toPlainText();
        gui::tikla(c<QPushButton>(d, "btnKapat"));
    });
    Dialogs::ScriptedAnswers cevap;
    fnkMenuSEC(5004);

    EXPECT_EQ(beklemePenceresi, u"dlgHttpBekleme"_s);
    EXPECT_EQ(mailSonra, u"bilgi@firma.com.tr"_s);
    EXPECT_EQ(cevap.texts(), QStringList { u"e-fatura / e-Arşiv Bilgileriniz Yüklenemiyor.\rHesabınız bulunamadı!"_s });
    EXPECT_TRUE(bilgi.endsWith(u"İşlem kullanıcı tarafından iptal edildi."_s)) << qPrintable(bilgi);
    EXPECT_EQ(sunucu.istekler.size(), 1);
    EXPECT_EQ(sirket(), once);
}

} // namespace
