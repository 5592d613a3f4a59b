// The cashier login and the cashier's point-of-sale settings: who may log in (bound texts, the
// password compared exactly against its hash, a password still kept as typed hashed at the next
// login, the first of two equal cards), the dialog's presets, the calling
// order of the entry points (a second login logs the first cashier out, " KAPAT" leaves nobody),
// and "perk-satis-ayar.ini" (its exact bytes, a quick payment without its account, defaults,
// a renamed cashier keeping its section).
#include "belge/perakende/KasiyerGiris.h"
#include "PerakendeTestSupport.h"
#include "belge/perakende/PerkAyarlari.h"
#include "belge/perakende/PerkKasiyerGirisU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/util/SifreOzeti.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets up cashier cards in the company's ChKart table, logs in against them and reads the result
// back as the session's cashier id, where 0 means nobody. The login is tested first on the session
// object alone, then through the dialog as the screen registry opens it, with a callback acting as
// the user. The session and the dialog outlive a single test, so they have to be reset after each
// one. The settings tests need no login: they save and load by cashier id and compare values or
// raw file bytes.
class KasiyerGirisTest : public PerakendeTest {
protected:
    // The callbacks set by the tests capture local variables by reference, so pencereGoster must
    // be cleared before a later test can open the dialog. The session is closed first, so no
    // cashier is carried over.
    void TearDown() override
    {
        KasiyerOturumu().fnk_Kapat();
        frmPerkKasiyerGiris().pencereGoster = nullptr;
        PerakendeTest::TearDown();
    }
    // Ignores what fnk_GirisYap returns and asks the session instead, so a test sees the id that
    // other callers of the session would see. The result is 0 when nobody is logged in.
    static int giris(const QString& ad, const QString& sifre)
    {
        KasiyerOturumu().fnk_GirisYap(ad, sifre);
        return KasiyerOturumu().fnk_KasiyerID();
    }
};

TEST_F(KasiyerGirisTest, OnlyALiveCashierWithTheExactPasswordLogsIn)
{
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"Gizli1"_s);
    // The next three cards have a matching name and password, so only the changed column can be
    // the reason for a refusal: deleted, cashier mode off, or account type 0.
    kasiyerEkle(u"Silinmiş"_s, u"sil"_s, u"sil"_s, { { u"SILINDI"_s, true } });
    kasiyerEkle(u"Kapalı"_s, u"kapali"_s, u"kapali"_s, { { u"KASIYER_MODUACIK"_s, false } });
    kasiyerEkle(u"Hesap"_s, u"hesap"_s, u"hesap"_s, { { u"CARIHESAPTURID"_s, 0 } });
    // Both cards share the user name and the password; the card added first is expected to win.
    const int ilkIkiz = kasiyerEkle(u"İkiz 1"_s, u"ikiz"_s, u"ikiz"_s);
    kasiyerEkle(u"İkiz 2"_s, u"ikiz"_s, u"ikiz"_s);
    const int tirnakli = kasiyerEkle(u"Tırnak"_s, u"o\"nur"_s, u"a'b\"c"_s);

    const QString hatali = u"Hatalı Kullanıcı Adı Veya Şifre"_s;
    struct Durum {
        QString ad, sifre;
        int beklenen;
        bool mesaj;
    };
    // Quotes belong to the value here. The name o"nur with the password a'b"c must log in, while
    // texts shaped like SQL conditions must count as an ordinary wrong login: id 0 and one
    // message.
    const Durum durumlar[] = {
        { u"ayse"_s, u"Gizli1"_s, ayse, false },
        { u"ayse"_s, u"gizli1"_s, 0, true }, // the password compares exactly
        { u"ayse"_s, u"Gizli"_s, 0, true },
        { u"sil"_s, u"sil"_s, 0, true },
        { u"kapali"_s, u"kapali"_s, 0, true },
        { u"hesap"_s, u"hesap"_s, 0, true },
        { u"ikiz"_s, u"ikiz"_s, ilkIkiz, false },
        { u"o\"nur"_s, u"a'b\"c"_s, tirnakli, false },
        { u"ayse\" or \"1\"=\"1"_s, u"x\" or \"1\"=\"1"_s, 0, true },
        { u"' or ''='"_s, u"' or ''='"_s, 0, true },
        { u"ayse"_s, u"\" or 1=1 or \""_s, 0, true },
        { u"ayse"_s, u"x' or 'a'='a"_s, 0, true },
        { QString(), u"Gizli1"_s, 0, false }, // an empty box does nothing
        { u"ayse"_s, QString(), 0, false },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE((d.ad + u" / "_s + d.sifre).toStdString());
        // Created anew for each row, so texts() holds the messages of that row alone.
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(giris(d.ad, d.sifre), d.beklenen);
        EXPECT_EQ(cevap.texts(), d.mesaj ? QStringList { hatali } : QStringList {});
        // Each row starts with nobody logged in, so the id it reads comes from its own attempt.
        KasiyerOturumu().fnk_Kapat();
    }
}

TEST_F(KasiyerGirisTest, APlainPasswordBecomesItsHashAtTheNextLoginAndAHashIsNeverAPassword)
{
    // The two cards cover both stored forms: Ayşe's password is kept as typed, Ali's is already a
    // hash.
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"Gizli1"_s);
    const int ali = kasiyerEkle(u"Ali"_s, u"ali"_s, sifre::ozetle(u"Parola9"_s));
    // Reads the column straight from the table, because the session does not show in which form
    // the password is stored.
    const auto kayitli = [](int id) {
        auto st
            = conn().query(u"SELECT KASIYER_PASSWORD FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0).toString() : QString();
    };
    const QStringList hatali { u"Hatalı Kullanıcı Adı Veya Şifre"_s };
    {
        Dialogs::ScriptedAnswers cevap; // a wrong password changes nothing
        EXPECT_EQ(giris(u"ayse"_s, u"gizli1"_s), 0);
    }
    EXPECT_EQ(kayitli(ayse), u"Gizli1"_s);
    EXPECT_EQ(giris(u"ayse"_s, u"Gizli1"_s), ayse);
    const QString ozet = kayitli(ayse);
    // No fixed hash text is expected: the stored value must have the form of a hash and must
    // verify against the typed password.
    EXPECT_TRUE(sifre::ozetMi(ozet));
    EXPECT_TRUE(sifre::dogrula(ozet, u"Gizli1"_s));
    // From then on the hash decides, and stays as it is.
    EXPECT_EQ(giris(u"ayse"_s, u"Gizli1"_s), ayse);
    EXPECT_EQ(kayitli(ayse), ozet);
    EXPECT_EQ(giris(u"ali"_s, u"Parola9"_s), ali);
    // Types each card's stored hash into the password box. This covers a hash written by a login
    // (Ayşe) and one that was there from the start (Ali); both must be refused.
    for (const auto& [ad, metin] : { std::pair { u"ayse"_s, ozet }, std::pair { u"ali"_s, kayitli(ali) } }) {
        SCOPED_TRACE(ad.toStdString());
        Dialogs::ScriptedAnswers cevap; // knowing the stored text lets nobody in
        EXPECT_EQ(giris(ad, metin), 0);
        EXPECT_EQ(cevap.texts(), hatali);
    }
}

TEST_F(KasiyerGirisTest, FailedLoginLogsTheFormerCashierOut)
{
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"1"_s);
    // Fatal on failure, because the second attempt proves nothing unless Ayşe is logged in
    // beforehand.
    ASSERT_EQ(giris(u"ayse"_s, u"1"_s), ayse);
    EXPECT_EQ(KasiyerOturumu().adoKasiyerLogin.fieldByName(u"UNVAN"_s)->asString(), u"Ayşe"_s);
    Dialogs::ScriptedAnswers cevap;
    // The result is 0 and not Ayşe's id: a refused login also ends the session that was open
    // before it.
    EXPECT_EQ(giris(u"ayse"_s, u"2"_s), 0);
}

// The dialog through the registry, as menu 601 and every other entry point call it.
class KasiyerGirisPencereTest : public KasiyerGirisTest {
protected:
    // Fills the registry entries that girisIste calls, so it has to run before any test asks for a
    // login.
    void SetUp() override
    {
        KasiyerGirisTest::SetUp();
        fnk_KasiyerEkranlariKaydet(EkranKaydi());
    }
    static TfrmPerkKasiyerGiris& f() { return frmPerkKasiyerGiris(); }
    // Finds a box by its object name, so a box renamed in the dialog must be renamed in these
    // tests too.
    static QLineEdit* kutu(const char* ad) { return f().findChild<QLineEdit*>(QString::fromLatin1(ad)); }
    // The entry points' order: ask, log in when nobody is, ask again.
    static int girisIste()
    {
        // The second question is what counts: it gives 0 when the dialog was left without a login,
        // and callers must be ready for that.
        ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
        if (k.fnk_KasiyerLoginKontrol() == 0)
            k.fnk_KasiyerLogin();
        return k.fnk_KasiyerLoginKontrol();
    }
};

TEST_F(KasiyerGirisPencereTest, BoxesStartWithTheDefaultAndAreSetBackAfterALogin)
{
    // A card added with only a title can be logged in with the texts the boxes start with, so
    // pressing the button unchanged is enough.
    const int yeni = kasiyerEkle(u"YENİ HESAP"_s);
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"1"_s);
    QStringList gorulen;
    // The callback runs in place of showing the window: it notes what the boxes hold and presses
    // the login button itself.
    f().pencereGoster = [&](TfrmPerkKasiyerGiris& p) {
        gorulen << kutu("edtKullaniciAdi")->text() + u"/"_s + kutu("edtSifre")->text();
        p.btnGirisYapClick();
    };
    EXPECT_EQ(girisIste(), yeni);
    EXPECT_EQ(kutu("edtSifre")->echoMode(), QLineEdit::Password);

    // A login while Ayşe's name is typed: a wrong password keeps the dialog and the typed name.
    KasiyerOturumu().fnk_Kapat();
    // Both attempts happen within one showing. After password 9 the boxes must still read ayse/9;
    // after password 1 the login succeeds.
    f().pencereGoster = [&](TfrmPerkKasiyerGiris& p) {
        kutu("edtKullaniciAdi")->setText(u"ayse"_s);
        kutu("edtSifre")->setText(u"9"_s);
        Dialogs::ScriptedAnswers cevap;
        p.btnGirisYapClick();
        gorulen << kutu("edtKullaniciAdi")->text() + u"/"_s + kutu("edtSifre")->text();
        kutu("edtSifre")->setText(u"1"_s);
        p.btnGirisYapClick();
    };
    EXPECT_EQ(girisIste(), ayse);
    // Read after the successful login: the boxes are back at their presets, so Ayşe's name and
    // password do not wait there for the next user.
    EXPECT_EQ(kutu("edtKullaniciAdi")->text() + u"/"_s + kutu("edtSifre")->text(), u"wjqz/wjqz"_s);
    EXPECT_EQ(gorulen, (QStringList { u"wjqz/wjqz"_s, u"ayse/9"_s }));
}

TEST_F(KasiyerGirisPencereTest, ASecondLoginLogsTheFirstCashierOutAndKapatLeavesNobody)
{
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"1"_s);
    const int bora = kasiyerEkle(u"Bora"_s, u"bora"_s, u"2"_s);
    ASSERT_EQ(giris(u"ayse"_s, u"1"_s), ayse);
    ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
    // Already logged in: the entry point asks nothing.
    f().pencereGoster = [](TfrmPerkKasiyerGiris&) { FAIL() << "no dialog while a cashier is logged in"; };
    EXPECT_EQ(girisIste(), ayse);

    // Starts at -1 so that a callback that never ran cannot pass for the expected 0. That 0 shows
    // Ayşe is logged out as soon as the dialog opens, before Bora has typed anything.
    int iceride = -1;
    f().pencereGoster = [&](TfrmPerkKasiyerGiris& p) {
        iceride = k.fnk_KasiyerLoginKontrol();
        kutu("edtKullaniciAdi")->setText(u"bora"_s);
        kutu("edtSifre")->setText(u"2"_s);
        p.btnGirisYapClick();
    };
    k.fnk_KasiyerLogin();
    EXPECT_EQ(iceride, 0);
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), bora);

    // Bora is logged in at this point. Leaving through btnKapat must not bring him back, and
    // asking again in the entry points' order still ends with 0.
    f().pencereGoster = [](TfrmPerkKasiyerGiris& p) { p.findChild<QPushButton*>(u"btnKapat"_s)->click(); };
    k.fnk_KasiyerLogin();
    EXPECT_EQ(k.fnk_KasiyerLoginKontrol(), 0);
    EXPECT_EQ(girisIste(), 0);
}

// "perk-satis-ayar.ini".
class PerkAyarTest : public PerakendeTest {
protected:
    // Opened without text mode, so line ends are compared as they are on disk. A file that cannot
    // be opened gives an empty array, which then fails the comparison.
    static QByteArray dosya()
    {
        QFile f(fnk_PerkAyarDosyasi());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PerkAyarTest, TheFileHoldsOneSectionPerCashierInItsOrder)
{
    EXPECT_EQ(QFileInfo(fnk_PerkAyarDosyasi()).absolutePath(), QDir(AktifDizin.dir_iniFile).absolutePath());
    // Cashier 12 has an account for both quick payments, so both stay on. The cash side's new-sale
    // option is left untouched and shows its default, 1, in the file.
    TPerkAyarlari a;
    a.cbHizliNakitOdeme = true;
    a.kasaid = 3;
    a.cbHizliPOSOdeme = true;
    a.posid = 9;
    a.cbPosTahsilSonrasiYeniSatisEkle = false;
    bool yazildi = false;
    // The third argument reports whether the file was written; the save for cashier 5 below leaves
    // it out.
    fnk_PerkAyarKaydet(12, a, &yazildi);
    EXPECT_TRUE(yazildi);
    TPerkAyarlari b;
    b.cbHizliNakitOdeme = true; // no cash box: stored off
    fnk_PerkAyarKaydet(5, b);
    // Sections stand in the order they were saved, 12 before 5, not sorted by number. One empty
    // line parts them and none follows the last.
    EXPECT_EQ(dosya(),
        QByteArray("[perk_userayar_12]\n"
                   "cbHizliNakitOdeme=1\n"
                   "cbHizliPOSOdeme=1\n"
                   "kasaid=3\n"
                   "posid=9\n"
                   "cbNakitTahsilSonrasiYeniSatisEkle=1\n"
                   "cbPosTahsilSonrasiYeniSatisEkle=0\n"
                   "\n"
                   "[perk_userayar_5]\n"
                   "cbHizliNakitOdeme=0\n"
                   "cbHizliPOSOdeme=0\n"
                   "kasaid=0\n"
                   "posid=0\n"
                   "cbNakitTahsilSonrasiYeniSatisEkle=1\n"
                   "cbPosTahsilSonrasiYeniSatisEkle=1\n"));
}

TEST_F(PerkAyarTest, AQuickPaymentWithoutItsAccountIsSwitchedOffAndAnOffOneKeepsNoAccount)
{
    struct Durum {
        bool nakit;
        int kasa;
        bool pos;
        int posId;
        bool beklenenNakit;
        int beklenenKasa;
        bool beklenenPos;
        int beklenenPosId;
    };
    // Cash and POS are judged separately. In the second row cash keeps box 4, while POS has no
    // account and goes off; in the third, cash is off and so loses box 4, while POS keeps 7.
    const Durum durumlar[] = {
        { true, 0, false, 0, false, 0, false, 0 },
        { true, 4, true, 0, true, 4, false, 0 },
        { false, 4, true, 7, false, 0, true, 7 },
        { false, 4, false, 7, false, 0, false, 0 },
    };
    for (const Durum& d : durumlar) {
        TPerkAyarlari a;
        a.cbHizliNakitOdeme = d.nakit;
        a.kasaid = d.kasa;
        a.cbHizliPOSOdeme = d.pos;
        a.posid = d.posId;
        // The save returns the corrected settings, and they must equal what a fresh load gives.
        // Every row uses section 21, so the last row also shows that the 7 stored by the third is
        // overwritten with 0.
        const TPerkAyarlari s = fnk_PerkAyarKaydet(21, a);
        const TPerkAyarlari o = fnk_PerkAyarYukle(21);
        for (const TPerkAyarlari& x : { s, o }) {
            EXPECT_EQ(x.cbHizliNakitOdeme, d.beklenenNakit);
            EXPECT_EQ(x.kasaid, d.beklenenKasa);
            EXPECT_EQ(x.cbHizliPOSOdeme, d.beklenenPos);
            EXPECT_EQ(x.posid, d.beklenenPosId);
        }
    }
}

TEST_F(PerkAyarTest, MissingKeysKeepWhatTheScreenShowsAndARenameKeepsTheSection)
{
    TPerkAyarlari ekran;
    ekran.cbHizliNakitOdeme = true;
    ekran.cbNakitTahsilSonrasiYeniSatisEkle = false;
    ekran.kasaid = 8; // ids never come from the screen
    // Cashier 3 has no section yet, so the switches come from the passed settings, but the cash
    // box is 0 and not 8. Quick cash stays on here without a box: the rule applied on saving does
    // not run for these fallback values.
    const TPerkAyarlari bos = fnk_PerkAyarYukle(3, ekran);
    EXPECT_TRUE(bos.cbHizliNakitOdeme);
    EXPECT_FALSE(bos.cbNakitTahsilSonrasiYeniSatisEkle);
    EXPECT_TRUE(bos.cbPosTahsilSonrasiYeniSatisEkle);
    EXPECT_EQ(bos.kasaid, 0);

    const int kasiyer = kasiyerEkle(u"Ayşe"_s, u"ayse"_s, u"1"_s);
    TPerkAyarlari a;
    a.cbHizliPOSOdeme = true;
    a.posid = 6;
    fnk_PerkAyarKaydet(kasiyer, a);
    // Changes the title and the user name directly in the table. The settings are still found
    // because the section is named after CARIID, which stays the same.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN=?, KASIYER_USERNAME=? WHERE CARIID=?"_s,
        { u"Ayşe Yılmaz"_s, u"ayşe"_s, kasiyer });
    const TPerkAyarlari o = fnk_PerkAyarYukle(kasiyer);
    EXPECT_TRUE(o.cbHizliPOSOdeme);
    EXPECT_EQ(o.posid, 6);
}

} // namespace
