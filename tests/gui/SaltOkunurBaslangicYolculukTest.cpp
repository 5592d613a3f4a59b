// A data file the user made read-only and then writable again, as an ordinary user: the read-only
// start says so once and logs in without writing; after "chmod 644" the next start says nothing,
// the login window offers the company and its period, and the login stores what it writes (a
// password kept as typed becomes its hash), although the read-only run left the file's side files
// without write permission.
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LoginU.h"
#include "platform/ui/LookupComboBox.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/YeniKurulumSupport.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using gui::c;

class SaltOkunurBaslangicYolculuk : public YeniKurulumTest {
protected:
    SaltOkunurBaslangicYolculuk()
    {
        // A password still kept as typed: the login hashes it, which only a writable file takes.
        sql(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, ADISOYADI) VALUES ('kasa', '1234', 'KASA')"_s);
        dosya = TfrmData::fnk_VeriDosyasi();
        frmData().closeMain();
    }
    ~SaltOkunurBaslangicYolculuk() override { ::chmod(QFile::encodeName(dosya).constData(), 0644); }

    // A start up to the login window's company page and the login there: what the start told, and
    // what the company and period boxes offered.
    struct Baslangic {
        QStringList bildirimler, sirketler, donemler;
    };
    Baslangic baslat()
    {
        Baslangic b;
        Dialogs::ScriptedAnswers cevap;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        UserInfo = {};
        gui::modalda([&](QDialog& d) {
            gui::kutuyaYaz(c<QLineEdit>(d, "edtUserName"), u"kasa"_s);
            gui::kutuyaYaz(c<QLineEdit>(d, "edtUserSifre"), u"1234"_s);
            gui::tikla(c<QPushButton>(d, "btnDevam"));
            for (auto [kutu, liste] : { std::pair { "cb_SirketSec", &b.sirketler }, { "cb_DonemSec", &b.donemler } }) {
                auto* k = c<ui::LookupComboBox>(d, kutu);
                for (int i = 0; i < k->count(); ++i)
                    *liste << k->itemText(i);
            }
            gui::tikla(c<QPushButton>(d, "btnSirketGiris"));
        });
        frmLogin().fnkLoginFormAc(u"KullaniciPanel"_s);
        b.bildirimler = cevap.texts();
        EXPECT_TRUE(UserInfo.isLogin);
        return b;
    }
    // Quitting: the connection goes, and the user with it.
    void kapat()
    {
        frmData().AKtifUser.close();
        frmData().AktifSirket.close();
        frmData().closeMain();
        UserInfo = {};
    }
    QString sifre()
    {
        auto st = DBConnInfo.AdoConn->query(u"SELECT SIFRE FROM vq_KULLANICI WHERE KULLANICIADI='kasa'"_s);
        return st->next() ? st->value(0).toString() : QString();
    }

    QString dosya;
};

TEST_F(SaltOkunurBaslangicYolculuk, AFileMadeWritableAgainIsWrittenAtTheNextStart)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through any file mode: the side files a read-only run leaves never stop it";
    const Baslangic beklenen { {}, { u"MERKEZ MAĞAZA"_s }, { QString::number(QDate::currentDate().year()) } };

    ASSERT_EQ(::chmod(QFile::encodeName(dosya).constData(), 0444), 0);
    const Baslangic saltOkunur = baslat();
    EXPECT_EQ(saltOkunur.bildirimler, QStringList { TfrmData::fnk_SaltOkunurMesaji(dosya) });
    EXPECT_EQ(saltOkunur.sirketler, beklenen.sirketler);
    EXPECT_EQ(saltOkunur.donemler, beklenen.donemler);
    EXPECT_EQ(sifre(), u"1234"_s);
    kapat();
    ASSERT_TRUE(QFile::exists(dosya + u"-shm"_s));

    ASSERT_EQ(::chmod(QFile::encodeName(dosya).constData(), 0644), 0);
    const Baslangic yazilabilir = baslat();
    EXPECT_EQ(yazilabilir.bildirimler, beklenen.bildirimler);
    EXPECT_EQ(yazilabilir.sirketler, beklenen.sirketler);
    EXPECT_EQ(yazilabilir.donemler, beklenen.donemler);
    EXPECT_FALSE(DBConnInfo.AdoConn->readOnly());
    EXPECT_NE(sifre(), u"1234"_s); // hashed at this login
    kapat();
}

} // namespace
