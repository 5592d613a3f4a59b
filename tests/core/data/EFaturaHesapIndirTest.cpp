// The e-document account download through the company window, against an HTTPS server on
// 127.0.0.1 with a certificate the test makes and the client trusts by its setting: the exact
// request, a good reply with and without the company details, the account and reply errors, an
// HTTP error status, redirects (followed over https only), a timeout, a trickle ended by the
// deadline and a cancel in the wait window. Only a good reply changes the company row.
#include "../ui/SirketDonemFixture.h"

#include "core/IniHelper.h"
#include "core/data/EFaturaHesapIndir.h"
#include "core/ui/Dialogs.h"
#include "support/HesapSunucusuSupport.h"
#include "support/TestCertificateSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The path serves as the key of the prepared replies, as the path expected in the request and as
// the target of the redirect loop.
const QByteArray kYol = "/api/e-fatura/user-info.php";
// The complete good reply. The e-invoice service address eftrdefurl is empty on purpose while
// eirsdefurl is filled, so one body covers both the kept and the replaced address.
const QByteArray kIyi = R"({"error":0,"efaturauser":{"eftrusr":"entuser","eftrpsw":"entpass","mukelleftur":"efatura",
"gib_pk":"urn:mail:pk@firma","gib_gb":"urn:mail:gb@firma","vergino":"9876543210","unvan":"YÜKLENEN A.Ş.",
"adres":"Cadde 1","sehir":"İZMİR","ilce":"Bornova","vergid":"Ege","mersisno":"M1","hizmetno":"H1",
"ticsicilno":"T1","eftrdefwsdl":"https://e.example/f.svc?singleWsdl","eftrdefurl":"",
"eirsdefwsdl":"https://e.example/i.svc?singleWsdl","eirsdefurl":"https://e.example/i.svc"}})";

// Shown when the request itself fails and also when a readable reply carries no usable account.
// The line break is a bare carriage return and the comparison is exact.
const QString kAdimDort = u"e-fatura / e-Arşiv Bilgileriniz Yüklenemiyor.\rHesabınız bulunamadı!"_s;

// Each test gets a new fixture and with it a server without replies or recorded requests. A test
// prepares replies by path, clicks through indir and then compares messages, requests and the
// company row.
class EFaturaHesapIndir : public SirketDonemFixture {
protected:
    EFaturaHesapIndir()
    {
        // ADD_FAILURE records the missing certificate but does not stop the constructor, so the
        // reason appears next to the failures that follow from it.
        if (!testCertificate().error.isEmpty())
            ADD_FAILURE() << qPrintable(testCertificate().error);
        ayar(u"Adres"_s, sunucu.adres());
        ayar(u"CaDosyasi"_s, testCertificate().certFile);
        // The short time-out keeps the waiting cases quick. The total deadline is ten times this
        // value, so 800 ms also sets the 8 seconds expected for the trickle.
        ayar(u"ZamanAsimiMs"_s, u"800"_s);
        // The old user name and the old service address are there so that a test can tell a
        // replaced value from a kept one. The password holds a colon and a Turkish letter for the
        // check of the login header.
        sql(u"UPDATE vq_SIRKETKARTI SET EFTR_LOGINMAIL='bilgi@firma.com.tr', EFTR_LOGINPASS='gizli:şifre', "
            "E_FATURA_USERNAME='eski', EFTR_DEFURL='https://eski.example/'"_s);
    }
    // Writes one key of the EFaturaHesap section in the main ini file. Tests also call it between
    // two clicks, and the next click has to work with the new value.
    static void ayar(const QString& anahtar, const QString& deger)
    {
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EFaturaHesap"_s, anahtar, deger, 0, true, false);
    }
    // One click on "E-Giriş Bilgilerini Yükle"; the messages shown.
    QStringList indir(bool firmaBilgileri = false)
    {
        // The window is prepared again before every click, since tests change the company row by
        // SQL in between. The check box is set after that, so preparing cannot undo it.
        EXPECT_TRUE(form->fnk_Hazirla());
        form->findChild<QCheckBox*>(u"cbFirmaBilgileri"_s)->setChecked(firmaBilgileri);
        // The script has to exist before the click, because the click returns only after the whole
        // download and its message are done.
        Dialogs::ScriptedAnswers script;
        form->btneFaturaAyarYukleClick();
        return script.texts();
    }

    HesapSunucusu sunucu;
};

TEST_F(EFaturaHesapIndir, GoodReplyTakesTheAccountAndTheRequestIsExact)
{
    sunucu.cevaplar[kYol] = { 200, kIyi };
    EXPECT_EQ(indir(), QStringList { u"AYARLARINIZ BAŞARIYLA YÜKLENDİ"_s });
    EXPECT_EQ(sirketAlani(u"E_FATURA_USERNAME"_s), u"entuser"_s);
    EXPECT_EQ(sirketAlani(u"E_FATURA_SIFRE"_s), u"entpass"_s);
    EXPECT_EQ(sirketAlani(u"EFATURA_GIB_MUKELLEFTURU"_s), u"efatura"_s);
    EXPECT_EQ(sirketAlani(u"E_FATURA_IDENTIFIER_PK"_s), u"urn:mail:pk@firma"_s);
    EXPECT_EQ(sirketAlani(u"E_FATURA_IDENTIFIER_GB"_s), u"urn:mail:gb@firma"_s);
    EXPECT_EQ(sirketAlani(u"VERGINO"_s), u"9876543210"_s);
    // Without the company-details box: no company details, no service addresses.
    EXPECT_EQ(sirketAlani(u"SIRKETADI"_s), u"YENİ ŞİRKET"_s);
    // The reply does contain eirsdefurl, so an empty field here shows that the service addresses
    // are left out along with the company details.
    EXPECT_EQ(sirketAlani(u"EIRS_DEFURL"_s), QString());

    // Exactly one request may arrive for one click; the assertion also protects the access to
    // element 0.
    ASSERT_EQ(sunucu.istekler.size(), 1);
    const HesapSunucusu::Istek& ist = sunucu.istekler[0];
    EXPECT_EQ(ist.yol, kYol);
    EXPECT_EQ(ist.basliklar.value("user-agent"), "kordavin-0");
    EXPECT_EQ(ist.basliklar.value("accept"), "application/json");
    EXPECT_EQ(ist.basliklar.value("content-type"), "application/json");
    EXPECT_EQ(ist.basliklar.value("content-encoding"), "utf-8");
    // Basic login joins mail and password with a colon and encodes the UTF-8 bytes. Only the first
    // colon separates the two, so the one inside the password is harmless, and the letter ş would
    // give other bytes in another encoding.
    EXPECT_EQ(ist.basliklar.value("authorization"), "Basic " + u"bilgi@firma.com.tr:gizli:şifre"_s.toUtf8().toBase64());
    // The body is compared byte for byte, so the order of the two keys, the missing spaces and the
    // day.month.year form of the date all count.
    EXPECT_EQ(ist.govde,
        "{\"sysdate\":\"" + QDate::currentDate().toString(u"dd.MM.yyyy"_s).toUtf8()
            + "\",\"mail\":\"bilgi@firma.com.tr\"}");
    EXPECT_TRUE(form->findChild<QPlainTextEdit*>(u"mmInfo"_s)->toPlainText().contains(sunucu.adres()));
}

TEST_F(EFaturaHesapIndir, CompanyDetailsAndNonEmptyServiceAddressesWhenAsked)
{
    sunucu.cevaplar[kYol] = { 200, kIyi };
    EXPECT_EQ(indir(true), QStringList { u"AYARLARINIZ BAŞARIYLA YÜKLENDİ"_s });
    // Pairs of column and expected value. EFTR_DEFURL must still hold the address written by the
    // fixture, as an empty address in the reply does not erase a stored one.
    const std::pair<const char16_t*, const char16_t*> beklenen[] = {
        { u"SIRKETADI", u"YÜKLENEN A.Ş." },
        { u"ADRES1", u"Cadde 1" },
        { u"SEHIR1", u"İZMİR" },
        { u"ILCE1", u"Bornova" },
        { u"VERGIDAIRESI", u"Ege" },
        { u"MERSISNO", u"M1" },
        { u"HIZMETNO", u"H1" },
        { u"TICSICILNO", u"T1" },
        { u"EFTR_DEFWSDL", u"https://e.example/f.svc?singleWsdl" },
        { u"EFTR_DEFURL", u"https://eski.example/" }, // empty in the reply: kept
        { u"EIRS_DEFURL", u"https://e.example/i.svc" },
    };
    for (const auto& [alan, deger] : beklenen)
        EXPECT_EQ(sirketAlani(QString::fromUtf16(alan)), QString::fromUtf16(deger))
            << qPrintable(QString::fromUtf16(alan));
}

// Every failure of the request ends in the one message of a failed request; the memo says why
// in Turkish.
TEST_F(EFaturaHesapIndir, EveryFailureShowsItsMessageAndLeavesTheRowAsItWas)
{
    // A plain http listener that only counts connections. It is the target of the forbidden
    // redirect, and the count must still be 0 after the loop, so the client has to refuse before
    // it connects.
    QTcpServer duz;
    ASSERT_TRUE(duz.listen(QHostAddress::LocalHost));
    int duzBaglanti = 0;
    QObject::connect(&duz, &QTcpServer::newConnection, [&duzBaglanti] { ++duzBaglanti; });
    const QByteArray duzAdres = "http://127.0.0.1:" + QByteArray::number(duz.serverPort()) + kYol;
    // The cases also fix the order of the checks. An error code wins over an account sent with it,
    // and status 500 wins over a good body. A missing error field does not count as an error by
    // itself: such a reply with an empty eftrusr ends in the message for no account.
    const struct Durum {
        const char* ad;
        HesapSunucusu::Cevap cevap;
        QString mesaj;
        QString neden = {}; // in the memo
        bool iptal = false; // "İptal" in the wait window after a second
    } durumlar[] = {
        { "error 1", { 200, R"({"error":1})" }, u"Hesap Mail adresi veya şifresi yanlış"_s },
        { "error 2 with an account", { 200, R"({"error":2,"efaturauser":{"eftrusr":"x"}})" },
            u"Hesap Mail adresi veya şifresi yanlış"_s },
        { "not JSON", { 200, "<html>bakım</html>" }, u"HATA OLUŞTU!\r Hesap yüklemede hata oluştu"_s },
        { "JSON array", { 200, "[1]" }, u"HATA OLUŞTU!\r Hesap yüklemede hata oluştu"_s },
        { "no efaturauser", { 200, R"({"error":0})" }, kAdimDort },
        { "empty eftrusr", { 200, R"({"efaturauser":{"eftrusr":"","vergino":"1"}})" }, kAdimDort },
        { "HTTP 500 with a good body", { 500, kIyi }, kAdimDort, u"Hesap servisi HTTP 500 yanıtı verdi."_s },
        { "timeout", { 200, {}, {}, true }, kAdimDort,
            u"Hesap servisi zaman aşımına uğradı: 800 milisaniye boyunca veri gelmedi."_s },
        // 2 KB a second, above the rate floor: the deadline, ten times the time-out, ends it.
        { "a trickle", { 200, {}, {}, false, 50 }, kAdimDort,
            u"Hesap servisi zaman aşımına uğradı: toplam süre sınırı (8 saniye) doldu."_s },
        { "cancelled in the wait", { 200, {}, {}, false, 50 }, kAdimDort, u"İşlem kullanıcı tarafından iptal edildi."_s,
            true },
        { "a redirect to plain http", { 302, {}, "Location: " + duzAdres + "\r\n" }, kAdimDort,
            u"Sunucu isteği izin verilmeyen bir adrese yönlendirdi."_s },
        { "a redirect loop", { 302, {}, "Location: " + kYol + "\r\n" }, kAdimDort,
            u"Sunucu isteği çok fazla kez yönlendirdi."_s },
    };
    // One snapshot serves all cases, so a change made by an early case would also show in the
    // later ones.
    const QVariantList once = sirketSatiri();
    QPlainTextEdit* bilgi = form->findChild<QPlainTextEdit*>(u"mmInfo"_s);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        sunucu.cevaplar[kYol] = d.cevap;
        // The memo is emptied for each case, so the text at its end cannot come from the case
        // before.
        bilgi->clear();
        // The timer is started before the click because indir does not return while the wait
        // window is open. After one second the trickle is still running, well before its limit of
        // 8 seconds.
        if (d.iptal)
            QTimer::singleShot(1000, [] {
                // The callback runs inside the event loop of the wait window, which is then the
                // active modal widget. The button is found by its label, so a changed label would
                // leave the case to the deadline and its different reason.
                if (QWidget* w = QApplication::activeModalWidget())
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->text() == u"İptal"_s)
                            QTest::mouseClick(b, Qt::LeftButton);
            });
        QElapsedTimer sure;
        sure.start();
        EXPECT_EQ(indir(), QStringList { d.mesaj });
        // The bound lies a little above the longest case, the trickle with its 8 seconds, so a
        // wait that ignores the deadline is noticed.
        EXPECT_LT(sure.elapsed(), 10000);
        EXPECT_EQ(sirketSatiri(), once);
        // The cases without a reason got a complete answer and failed on its content; for them
        // only the message is checked.
        if (!d.neden.isEmpty())
            EXPECT_TRUE(bilgi->toPlainText().endsWith(d.neden)) << qPrintable(bilgi->toPlainText());
    }
    EXPECT_EQ(duzBaglanti, 0);
}

TEST_F(EFaturaHesapIndir, RedirectIsFollowedWithItsBodyAndCookie)
{
    // Status 308 demands that method and body are repeated, unlike a redirect that turns into a
    // GET. The Location is relative and must be resolved against the same server, and the cookie
    // set here has to come back with the second request.
    sunucu.cevaplar[kYol] = { 308, {}, "Location: /yeni\r\nSet-Cookie: oturum=abc; Path=/\r\n" };
    sunucu.cevaplar["/yeni"] = { 200, kIyi };
    EXPECT_EQ(indir(), QStringList { u"AYARLARINIZ BAŞARIYLA YÜKLENDİ"_s });
    ASSERT_EQ(sunucu.istekler.size(), 2);
    EXPECT_EQ(sunucu.istekler[1].yol, "/yeni");
    EXPECT_EQ(sunucu.istekler[1].govde, sunucu.istekler[0].govde);
    EXPECT_EQ(sunucu.istekler[1].basliklar.value("cookie"), "oturum=abc");
    // The account comes from the reply of the second address, as the first one had no body.
    EXPECT_EQ(sirketAlani(u"E_FATURA_USERNAME"_s), u"entuser"_s);
}

TEST_F(EFaturaHesapIndir, ShortLoginUntrustedCertificateAndPlainHttpSendNothingOrFail)
{
    sunucu.cevaplar[kYol] = { 200, kIyi };
    // The snapshot is taken before the password is changed. It can match again only because the
    // original password is written back before the row is compared.
    const QVariantList once = sirketSatiri();
    // Two characters are too short for a password, so the click ends with its own message before
    // any request is sent.
    sql(u"UPDATE vq_SIRKETKARTI SET EFTR_LOGINPASS='ab'"_s);
    EXPECT_EQ(indir(), QStringList { u"Kullanıcı adı ve Şifre geçersiz"_s });
    EXPECT_TRUE(sunucu.istekler.isEmpty());

    // Without the trusted certificate the TLS check refuses the server.
    sql(u"UPDATE vq_SIRKETKARTI SET EFTR_LOGINPASS='gizli:şifre'"_s);
    ayar(u"CaDosyasi"_s, QString());
    EXPECT_EQ(indir(), QStringList { kAdimDort });
    // The handshake fails before any HTTP data is exchanged, so the server has no request to
    // record and the login header never left the client.
    EXPECT_TRUE(sunucu.istekler.isEmpty());
    EXPECT_EQ(sirketSatiri(), once);

    // A plain http address is never asked: the password would travel in clear.
    ayar(u"CaDosyasi"_s, testCertificate().certFile);
    QTcpServer duz;
    ASSERT_TRUE(duz.listen(QHostAddress::LocalHost));
    int baglanti = 0;
    QObject::connect(&duz, &QTcpServer::newConnection, [&baglanti] { ++baglanti; });
    ayar(u"Adres"_s, u"http://127.0.0.1:"_s + QString::number(duz.serverPort()));
    EXPECT_EQ(indir(), QStringList { kAdimDort });
    EXPECT_EQ(baglanti, 0);
    EXPECT_EQ(sirketSatiri(), once);
}

} // namespace
