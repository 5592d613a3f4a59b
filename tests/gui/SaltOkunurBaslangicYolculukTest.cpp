// A data file the user made read-only and then writable again, as an ordinary user: the read-only
// start says so once and logs in without writing; after "chmod 644" the next start says nothing,
// the login window offers the company and its period, and the login stores what it writes (a
// password kept as typed becomes its hash), although the read-only run left the file's side files
// without write permission. Run as root (as scripts/test runs in CI), the journey runs as "nobody"
// in a fresh copy of this program, since root writes through any file mode.
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LoginU.h"
#include "platform/ui/LookupComboBox.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/YeniKurulumSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using gui::c;

constexpr uid_t kNobody = 65534;

// Runs the current test in a new process of this program as "nobody": nothing of this process
// (its display connection least of all) is used there. That process makes its own folders and its
// own display connection, with a copy of the display's key it may read, in a temporary folder of
// its own, removed here afterwards with whatever it left. Gives the failures, empty when the test
// ran and passed.
QString siradanKullaniciylaCalistir()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString ad = QString::fromLatin1(test->test_suite_name()) + u'.' + QString::fromLatin1(test->name());
    QTemporaryDir klasor;
    if (!klasor.isValid() || ::chown(QFile::encodeName(klasor.path()).constData(), kNobody, kNobody) != 0)
        return u"no temporary folder for nobody"_s;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(u"TMPDIR"_s, klasor.path());
    if (const QString anahtar = ortam.value(u"XAUTHORITY"_s); !anahtar.isEmpty()) {
        const QString kopya = klasor.filePath(u"Xauthority"_s);
        if (!QFile::copy(anahtar, kopya) || ::chown(QFile::encodeName(kopya).constData(), kNobody, kNobody) != 0)
            return u"the display's key could not be copied for nobody"_s;
        ortam.insert(u"XAUTHORITY"_s, kopya);
    }
    const QString rapor = klasor.filePath(u"rapor.json"_s);
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
    });
    p.start(QCoreApplication::applicationFilePath(),
        { u"--gtest_filter="_s + ad, u"--gtest_output=json:"_s + rapor });
    if (!p.waitForFinished(90000)) {
        p.kill();
        p.waitForFinished();
        return u"the run as nobody did not end within 90 s"_s;
    }
    QFile f(rapor);
    if (!f.open(QIODevice::ReadOnly))
        return u"the run as nobody ended (code %1) without a report"_s.arg(p.exitCode());
    const QJsonObject sonuc = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray testler = sonuc.value(u"testsuites"_s).toArray().first().toObject().value(u"testsuite"_s).toArray();
    if (sonuc.value(u"tests"_s).toInt() != 1 || testler.size() != 1
        || testler.first().toObject().value(u"result"_s).toString() != u"COMPLETED"_s)
        return u"the test did not run as nobody"_s;
    if (sonuc.value(u"failures"_s).toInt() != 0 || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return u"failed as nobody (see its output above)"_s;
    return {};
}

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
    // Root writes through any file mode: the side files a read-only run leaves never stop it.
    if (::geteuid() == 0) {
        const QString hata = siradanKullaniciylaCalistir();
        EXPECT_TRUE(hata.isEmpty()) << hata.toStdString();
        return;
    }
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
