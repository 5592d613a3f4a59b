// The login window over a database made by the wizard's creation run (one company, one period,
// the manager "tovre"): the automatic login, the user check, the company page and its refusals,
// the records a login leaves (system log, "app-ayar.ini", folders, program-wide state), the
// remembered login, the close buttons and the captions.
#include "core/Baslangic.h"
#include "core/Cipher.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LisanFile.h"
#include "core/ui/LoginU.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/util/IniFile.h"
#include "platform/util/SifreOzeti.h"
#include "support/ProgramFolderSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Read once at program start. The creation run names the first period after the current year, so
// the checks compare period codes with it.
const QString kYil = QString::number(QDate::currentDate().year());

// Runs on the program's own connection, so it works once the fixture has connected. Parameters
// fill the question marks in order, which keeps quotes in names and passwords out of the statement
// text.
void sql(const QString& text, const QVariantList& params = {})
{
    DBConnInfo.AdoConn->exec(text, params);
}

// Stores the password exactly as given: plain text makes a user from before hashing, and a caller
// who wants a hash passes one. The highest id is taken as the new row's, which holds as long as
// ids rise with the inserts.
int addUser(const QString& name, const QString& password, bool aktif = true, bool silindi = false)
{
    sql(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, AKTIF, SILINDI) VALUES (?, ?, ?, ?)"_s,
        { name, password, aktif, silindi });
    auto st = DBConnInfo.AdoConn->query(u"SELECT MAX(KULLANICIID) FROM vq_KULLANICI"_s);
    st->next();
    return st->value(0).toInt();
}

class LoginTest : public ::testing::Test {
protected:
    // The order matters: the files are copied before the creation run makes the database, the
    // connection opens after it, and the window comes last, when the database, the language file
    // and an empty UserInfo are in place.
    LoginTest()
        : folder(false)
    {
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        TfrmDBaseCreate engine;
        DbKurulum::fnk_Calistir({ u"YENİ ŞİRKET"_s, {}, {}, {}, {}, u"1111111111"_s, u"TRY"_s }, engine);
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        LisanFile::shared().switchTo(AktifDizin.dir_langfileName);
        UserInfo = {};
        login = std::make_unique<TfrmLogin>();
    }
    // These structures are program-wide, so they are emptied for the next test. The window goes
    // first, while the state it was working on still stands.
    ~LoginTest() override
    {
        login.reset();
        UserInfo = {};
        EFtrConnInfo = {};
        EIrsConnInfo = {};
        SystemLog = {};
    }

    // Finds a control by object name at whatever depth. A miss is recorded as a failure but still
    // returns null, so a caller that dereferences the result crashes after the message.
    template <class T> T* child(const char* name) const
    {
        T* w = login->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Labels and buttons are read through their base types, which covers push buttons and check
    // boxes. Another kind of widget, or a null one, gives an empty string, because qobject_cast
    // answers null for both.
    QString captionOf(const char* name) const
    {
        const QWidget* w = child<QWidget>(name);
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        return {};
    }
    QWidget* page() const { return child<QStackedWidget>("pcLogin")->currentWidget(); }
    QString pageName() const { return page() ? page()->objectName() : QString(); }
    void type(const QString& name, const QString& password)
    {
        child<QLineEdit>("edtUserName")->setText(name);
        child<QLineEdit>("edtUserSifre")->setText(password);
    }

    // fnkLoginFormAc on the user page; `whileShown` runs once the automatic login has had its
    // turn, while the window is still open, and must leave it.
    void openModal(const std::function<void()>& whileShown)
    {
        bool ran = false;
        // Queued before the window opens, because fnkLoginFormAc does not return until it closes.
        // The login window is the timer's context, so the shot is dropped if the window is
        // destroyed.
        QTimer::singleShot(150, login.get(), [&] {
            ran = true;
            whileShown();
            if (login->isVisible()) { // never block the test
                ADD_FAILURE() << "the window stayed open";
                login->reject();
            }
        });
        login->fnkLoginFormAc(u"KullaniciPanel"_s);
        // The shot holds references to ran and whileShown, which end with this call. 200 ms
        // outlasts its 150 ms, so it fires here, and whileShown is then still called, on a closed
        // window.
        if (!ran)
            QTest::qWait(200); // the window closed before: let the pending shot run harmlessly
    }

    // Opens a connection of its own to the system log's database. A row becomes one text with bars
    // between its nine columns, SEVIYEID to ACIKLAMA, so the loop's 9 has to follow the SELECT
    // list. A null column gives an empty piece.
    static QStringList logRows()
    {
        auto c = db::Connection::open(TfrmData::fnk_connStrSystemDb());
        auto st = c->query(u"SELECT SEVIYEID, SEVIYEKODU, USERID, SIRKETID, DONEMID, RECID, MODULKODU, TABLOADI, "
                           "ACIKLAMA FROM system_log ORDER BY LOGID"_s);
        QStringList rows;
        while (st->next()) {
            QStringList r;
            for (int i = 0; i < 9; ++i)
                r << st->value(i).toString();
            rows << r.join(u'|');
        }
        return rows;
    }

    ProgramFolder folder;
    std::unique_ptr<TfrmLogin> login;
};

} // namespace

TEST_F(LoginTest, ManagerAloneLogsInByItself)
{
    // Collects the texts of dialogs shown while it lives. It is given no answers here, and an
    // empty list proves that the login went through without a question.
    Dialogs::ScriptedAnswers script;
    openModal([] {});

    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_FALSE(login->isVisible());
    EXPECT_TRUE(UserInfo.isLogin);
    EXPECT_TRUE(login->cbClose()->isChecked());
    EXPECT_EQ(UserInfo.userName, u"tovre"_s);
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketId, u"1"_s);
    EXPECT_EQ(DBConnInfo.tabloAdi_DonemId, u"1"_s);
    // The table prefix is built from vq_, the company id and the period id, here 1 and 1.
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketDonem, u"vq_1_1_"_s);
    EXPECT_EQ(AktifTabloOnEki, u"vq_1_1_"_s);
    // The first company of a new database names only its code; the lira keeps its words.
    EXPECT_EQ(ProgramInfo.paraBirimInfo.ParaBirimID, u"TRY"_s);
    EXPECT_EQ(ProgramInfo.paraBirimInfo.HaneAdi, u"TL"_s);
    EXPECT_EQ(ProgramInfo.paraBirimInfo.HaneOndalikAdi, u"KRŞ"_s);

    const QString company = folder.root() + u"user-files/vq_1_1_"_s;
    EXPECT_EQ(AktifDizin.dir_userDataSirket, company);
    for (const QString& sub :
        { u"resimler"_s, u"e-fatura/gelen"_s, u"e-fatura/giden"_s, u"dosyalar"_s, u"indirilen"_s, u"temp"_s })
        EXPECT_TRUE(QDir(company + u'/' + sub).exists()) << sub.toStdString();

    TfrmData& d = frmData();
    EXPECT_EQ(d.AKtifUser.fieldByName(u"KULLANICIADI"_s)->asString(), u"tovre"_s);
    // The first password verified against its hash: the data file does not hold it.
    EXPECT_TRUE(sifre::ozetMi(d.AKtifUser.fieldByName(u"SIFRE"_s)->asString()));
    EXPECT_EQ(d.AktifSirket.fieldByName(u"SIRKETADI"_s)->asString(), u"YENİ ŞİRKET"_s);
    EXPECT_EQ(d.AktifDonemList.fieldByName(u"DONEMKODU"_s)->asString(), kYil);
    ASSERT_EQ(logRows().size(), 1);
    EXPECT_TRUE(logRows()[0].endsWith(u"|tovre Kullanıcı girişi yapıldı| Şirket :YENİ ŞİRKET| Dönem :"_s + kYil));
}

namespace {

// One way to keep the automatic login from going through. setUp runs on the finished database,
// before the window opens.
struct StopCase {
    const char* name;
    std::function<void()> setUp;
    bool companyPage; // the manager passed and the company page waits for a choice
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in StopCase's namespace.
// Without it a failed case would be described by its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutomaticLoginStops : public LoginTest, public ::testing::WithParamInterface<StopCase> { };

} // namespace

TEST_P(AutomaticLoginStops, WhereAChoiceIsLeft)
{
    const StopCase& c = GetParam();
    c.setUp();
    Dialogs::ScriptedAnswers script;
    QString shownPage;
    QVariant period;
    bool userLoaded = false;
    // State is noted inside the callback, before the close button ends the dialog, and the checks
    // further down are made on these copies.
    openModal([&] {
        shownPage = pageName();
        period = child<ui::LookupComboBox>("cb_DonemSec")->keyValue();
        userLoaded = frmData().AKtifUser.active() && !frmData().AKtifUser.isEmpty();
        // The two pages have close buttons of their own: btnKapat on the company page, btnkapat1
        // on the login page.
        child<QPushButton>(c.companyPage ? "btnKapat" : "btnkapat1")->click();
    });
    EXPECT_FALSE(UserInfo.isLogin);
    EXPECT_TRUE(login->cbClose()->isChecked());
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(shownPage, c.companyPage ? u"tbSirketSec"_s : u"tblogin"_s);
    // Passing the user check loads AKtifUser, but isLogin stays false until the company page is
    // done.
    EXPECT_EQ(userLoaded, c.companyPage);
    EXPECT_TRUE(logRows().isEmpty());
}

// A second company stops the login at the company page. A second active user or a stored TOVRE
// stops it at the login page, the latter because the password is compared with its case. The
// closing lambda turns the case's name into the test's name, which may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Login, AutomaticLoginStops,
    ::testing::Values(
        StopCase { "SecondCompany",
            [] { sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, PARABIRIMID) VALUES ('İKİNCİ', 'TRY')"_s); }, true },
        StopCase { "SecondActiveUser", [] { addUser(u"ali"_s, u"x"_s); }, false },
        StopCase { "ManagerPasswordInOtherCase", [] { sql(u"UPDATE vq_KULLANICI SET SIFRE='TOVRE'"_s); }, false }),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(LoginTest, SecondPeriodStopsOnCompanyPageWithLastPeriodChosen)
{
    // The database already holds period 1, so this one gets id 2, and the page is expected to
    // choose it as the last.
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, '2099')"_s);
    Dialogs::ScriptedAnswers script;
    openModal([&] {
        EXPECT_EQ(pageName(), u"tbSirketSec"_s);
        auto* donem = child<ui::LookupComboBox>("cb_DonemSec");
        EXPECT_EQ(donem->keyValue().toInt(), 2);
        EXPECT_EQ(donem->currentText(), u"2099"_s);
        EXPECT_EQ(child<ui::LookupComboBox>("cb_SirketSec")->currentText(), u"YENİ ŞİRKET"_s);
        // The user takes the first period and logs in.
        donem->setCurrentIndex(0);
        // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the test
        // sends it itself.
        emit donem->activated(0);
        child<QPushButton>("btnSirketGiris")->click();
    });
    EXPECT_TRUE(UserInfo.isLogin);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(AktifTabloOnEki, u"vq_1_1_"_s);
    EXPECT_EQ(frmData().AktifDonemList.fieldByName(u"DONEMKODU"_s)->asString(), kYil);
}

TEST_F(LoginTest, UserCheckTakesNameAndPasswordAsTypedAndPasswordExactly)
{
    // Without its quotes, star, SELECT and space this reads abcd, the password tried in the third
    // case.
    const QString odd = u"a'b\"c*SELECT d"_s; // everything the old cleaner stripped
    addUser(u"Ayşe"_s, odd);
    addUser(u"pasif"_s, u"p"_s, false);
    addUser(u"silinmiş"_s, u"s"_s, true, true);
    addUser(u"O'Brien*"_s, u"x"_s);
    // A refusal looks the same whether the name is unknown, the password wrong, or the user
    // passive or deleted: same message, same page. Names and passwords with quotes or SQL words
    // are matched as plain text.
    const struct {
        QString name, password;
        bool passes;
    } cases[] = {
        { u"Ayşe"_s, odd, true },
        { u"Ayşe"_s, u"A'B\"C*SELECT D"_s, false }, // the password's case counts
        { u"Ayşe"_s, u"abcd"_s, false }, // the stripped form is no other way in
        { u"O'Brien*"_s, u"x"_s, true },
        { u"tovre"_s, u"TOVRE"_s, false },
        { u"pasif"_s, u"p"_s, false },
        { u"silinmiş"_s, u"s"_s, false },
        { u"SELECT"_s, u""_s, false },
        { u"x' OR '1'='1"_s, u"x' OR '1'='1"_s, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + u" / "_s + c.password).toStdString());
        // A passed case leaves the company page open and a user loaded, so both are put back
        // before the next one. Otherwise a refusal could be mistaken for the earlier success.
        child<QStackedWidget>("pcLogin")->setCurrentIndex(0);
        frmData().AKtifUser.close();
        type(c.name, c.password);
        Dialogs::ScriptedAnswers script;
        login->btnDevamClick();
        EXPECT_EQ(pageName(), c.passes ? u"tbSirketSec"_s : u"tblogin"_s);
        EXPECT_EQ(script.texts(), c.passes ? QStringList() : QStringList { u"Yanlış Kullanıcı Adı veya Şifre "_s });
        EXPECT_EQ(frmData().AKtifUser.active() && !frmData().AKtifUser.isEmpty(), c.passes);
        // What was typed stays in the boxes.
        EXPECT_EQ(child<QLineEdit>("edtUserSifre")->text(), c.password);
        if (c.passes) {
            EXPECT_EQ(frmData().AKtifUser.fieldByName(u"KULLANICIADI"_s)->asString(), c.name);
        }
        EXPECT_FALSE(UserInfo.isLogin);
    }
}

TEST_F(LoginTest, TypedLoginWritesLogRowAndLoginRecord)
{
    const int id = addUser(u"ayşe"_s, u"ş'*\""_s);
    // The company name goes in as a parameter because of its quotes. The address and WSDL values
    // have blanks around them, which the login must cut off; EIRS_USEWDSL is not set here and is
    // expected to read as false.
    sql(u"UPDATE vq_SIRKETKARTI SET SIRKETADI=?, PARABIRIM_HANEADI='Lira', EFTR_DEFURL=' https://e.test/f ', "
        "EFTR_USEWDSL=1, EIRS_DEFWSDL=' w.wsdl '"_s,
        { u"Ayşe'nin \"Mağazası\""_s });
    login->fnk_PanelGoster(u"KullaniciPanel"_s);
    login->tmrOtoGiris()->stop(); // two active users: nothing to do for it anyway
    type(u"AYŞE"_s, u"ş'*\""_s); // the name with the database's case rules
    Dialogs::ScriptedAnswers script;
    login->btnDevamClick();
    ASSERT_EQ(pageName(), u"tbSirketSec"_s);
    login->btnSirketGirisClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_TRUE(UserInfo.isLogin);
    EXPECT_EQ(UserInfo.userName, u"AYŞE"_s);

    // The description names the user as stored, not as typed.
    EXPECT_EQ(logRows(),
        QStringList { u"5|KRİTİK|"_s + QString::number(id)
            + u"|1|1|0|LOGIN|USERLOGIN|ayşe Kullanıcı girişi yapıldı| Şirket :Ayşe'nin \"Mağazası\""
              "| Dönem :"_s
            + kYil });
    // Opened after the login, so it reads what the login has put on disk. The key list also proves
    // that nothing else was written into the section.
    IniFile app(folder.root() + u"app-ayar.ini"_s);
    EXPECT_EQ(app.keys(u"logininfo"_s), (QStringList { u"sirketadi"_s, u"table"_s }));
    EXPECT_EQ(app.readString(u"logininfo"_s, u"sirketadi"_s), u"Ayşe'nin \"Mağazası\""_s);
    EXPECT_EQ(app.readString(u"logininfo"_s, u"table"_s), u"vq_1_1_"_s);

    EXPECT_EQ(ProgramInfo.paraBirimInfo.HaneAdi, u"Lira"_s);
    // The decimal word was not set for the company, so KRŞ stays beside the company's own Lira.
    EXPECT_EQ(ProgramInfo.paraBirimInfo.HaneOndalikAdi, u"KRŞ"_s);
    EXPECT_EQ(EFtrConnInfo.cnn_defURL, u"https://e.test/f"_s);
    EXPECT_TRUE(EFtrConnInfo.cnn_UseWSDL);
    EXPECT_EQ(EIrsConnInfo.cnn_defWSDL, u"w.wsdl"_s);
    EXPECT_FALSE(EIrsConnInfo.cnn_UseWSDL);
}

TEST_F(LoginTest, GirisYapRefusedWithoutLiveCompanyAndPeriod)
{
    // A record can vanish before the page loads, so that there is nothing to choose, or after it,
    // while the lists still offer it. Both are refused with the same message, so the click cannot
    // rely on the lists alone.
    const struct {
        const char* why;
        QString before; // changes the database before the company page loads
        QString after; // ... or after it loaded, before "GİRİŞ YAP"
        QString message;
    } cases[] = {
        { "no live period", u"UPDATE vq_SIRKETDONEM SET SILINDI=1"_s, {}, u"DÖNEM Hatası!"_s },
        { "no live company", u"UPDATE vq_SIRKETKARTI SET SILINDI=1"_s, {}, u"Şirket Hatası!"_s },
        { "period deleted meanwhile", {}, u"UPDATE vq_SIRKETDONEM SET SILINDI=1"_s, u"DÖNEM Hatası!"_s },
        { "company deleted meanwhile", {}, u"UPDATE vq_SIRKETKARTI SET SILINDI=1"_s, u"Şirket Hatası!"_s },
    };
    addUser(u"ali"_s, u"1"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one database, so the deletions of the round before are taken back first.
        sql(u"UPDATE vq_SIRKETDONEM SET SILINDI=0"_s);
        sql(u"UPDATE vq_SIRKETKARTI SET SILINDI=0"_s);
        if (!c.before.isEmpty())
            sql(c.before);
        TfrmLogin w;
        w.show();
        w.findChild<QLineEdit*>(u"edtUserName"_s)->setText(u"ali"_s);
        w.findChild<QLineEdit*>(u"edtUserSifre"_s)->setText(u"1"_s);
        Dialogs::ScriptedAnswers script;
        w.btnDevamClick();
        if (!c.after.isEmpty())
            sql(c.after);
        w.findChild<QPushButton*>(u"btnSirketGiris"_s)->click();
        EXPECT_EQ(script.texts(), QStringList { c.message });
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.findChild<QStackedWidget*>(u"pcLogin"_s)->currentWidget()->objectName(), u"tbSirketSec"_s);
        EXPECT_FALSE(w.cbClose()->isChecked());
        EXPECT_FALSE(UserInfo.isLogin);
        // The prefix is the one that was in place before the login. The refusal leaves it, and the
        // checks below show that no company id, folder or log row came from the attempt either.
        EXPECT_EQ(AktifTabloOnEki, u"vq_1_1_"_s);
        EXPECT_TRUE(DBConnInfo.tabloAdi_SirketId.isEmpty());
        EXPECT_FALSE(frmData().AktifSirket.active());
        EXPECT_FALSE(QDir(folder.root() + u"user-files/vq_1_1_"_s).exists());
        EXPECT_TRUE(logRows().isEmpty());
    }
}

TEST_F(LoginTest, ChoosingAnotherCompanyListsItsPeriodsAndLogsInThere)
{
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, PARABIRIMID, VARSAYILAN) VALUES ('İKİNCİ', NULL, 1)"_s);
    // Ids follow the inserts: after the existing period 1 come eski as 2, D-A as 3 and D-B as 4.
    // With the new company being 2, the login further down ends at vq_2_3_.
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (1, 'eski'), (2, 'D-A'), (2, 'D-B')"_s);
    sql(u"UPDATE vq_SIRKETDONEM SET SILINDI=1 WHERE DONEMKODU='D-B'"_s);
    type(u"tovre"_s, u"tovre"_s);
    Dialogs::ScriptedAnswers script;
    login->btnDevamClick();
    auto* sirket = child<ui::LookupComboBox>("cb_SirketSec");
    auto* donem = child<ui::LookupComboBox>("cb_DonemSec");
    // The default company comes first, with its live periods only; the missing currency is filled.
    EXPECT_EQ(sirket->currentText(), u"İKİNCİ"_s);
    EXPECT_EQ(donem->count(), 1);
    EXPECT_EQ(donem->currentText(), u"D-A"_s);

    const int first = sirket->findText(u"YENİ ŞİRKET"_s);
    sirket->setCurrentIndex(first);
    emit sirket->activated(first);
    EXPECT_EQ(donem->count(), 2);
    EXPECT_EQ(donem->currentText(), u"eski"_s);
    const int back = sirket->findText(u"İKİNCİ"_s);
    sirket->setCurrentIndex(back);
    emit sirket->activated(back);
    EXPECT_EQ(donem->currentText(), u"D-A"_s);

    login->btnSirketGirisClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(AktifTabloOnEki, u"vq_2_3_"_s);
    EXPECT_EQ(ProgramInfo.paraBirimInfo.ParaBirimID, u"TRY"_s);
    EXPECT_TRUE(QDir(folder.root() + u"user-files/vq_2_3_/e-fatura/giden"_s).exists());
}

TEST_F(LoginTest, APasswordKeptAsTypedBecomesItsHashAtThatUsersNextLogin)
{
    const int ayse = addUser(u"ayse"_s, u"ay1234"_s); // a user table from before hashing
    const int ali = addUser(u"ali"_s, u"ali1"_s);
    const auto stored = [](int id) {
        auto st = DBConnInfo.AdoConn->query(u"SELECT SIFRE FROM vq_KULLANICI WHERE KULLANICIID=?"_s, { id });
        return st->next() ? st->value(0).toString() : QString();
    };
    // Starts again at the login page and reports whether the company page was reached. The script
    // takes the refusal message, so a refused try does not hold up the test.
    const auto check = [&](const QString& name, const QString& password) {
        child<QStackedWidget>("pcLogin")->setCurrentIndex(0);
        type(name, password);
        Dialogs::ScriptedAnswers script;
        login->btnDevamClick();
        return pageName() == u"tbSirketSec"_s;
    };

    EXPECT_FALSE(check(u"ayse"_s, u"AY1234"_s));
    EXPECT_EQ(stored(ayse), u"ay1234"_s); // a refused login changes nothing

    EXPECT_TRUE(check(u"ayse"_s, u"ay1234"_s));
    const QString hash = stored(ayse);
    EXPECT_TRUE(sifre::ozetMi(hash)) << hash.toStdString();
    EXPECT_FALSE(hash.contains(u"ay1234"_s));
    EXPECT_EQ(stored(ali), u"ali1"_s); // only the user who logged in

    // The hash lets the password in again, and is no password itself.
    EXPECT_TRUE(check(u"ayse"_s, u"ay1234"_s));
    // The stored text is the same after a second login: an existing hash is checked and not made
    // anew.
    EXPECT_EQ(stored(ayse), hash);
    // The hash typed as a password is refused, so the stored text is no longer compared letter by
    // letter once it is a hash.
    EXPECT_FALSE(check(u"ayse"_s, hash));
    EXPECT_FALSE(check(u"ayse"_s, u"ay123"_s));
}

TEST_F(LoginTest, BoxesNeverHoldTheManagersFirstPassword)
{
    addUser(u"ali"_s, u"ali1"_s); // no automatic login
    login->show();
    EXPECT_EQ(child<QLineEdit>("edtUserName")->text(), QString());
    EXPECT_EQ(child<QLineEdit>("edtUserSifre")->text(), QString());
    // "DEVAM" on the boxes as they come logs nobody in, least of all the manager.
    Dialogs::ScriptedAnswers script;
    login->btnDevamClick();
    EXPECT_EQ(script.texts(), QStringList { u"Yanlış Kullanıcı Adı veya Şifre "_s });
    EXPECT_EQ(pageName(), u"tblogin"_s);
    EXPECT_FALSE(frmData().AKtifUser.active() && !frmData().AKtifUser.isEmpty());
    login->hide();
}

TEST_F(LoginTest, RememberedLoginRoundTrip)
{
    addUser(u"veli"_s, u"Gizli'*1"_s);
    const QString ini = AktifDizin.dir_iniFileMain;
    // Ticked first, then unticked: the second login erases what the first one kept.
    for (const bool remember : { true, false }) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        {
            TfrmLogin w;
            w.findChild<QLineEdit*>(u"edtUserName"_s)->setText(u"veli"_s);
            w.findChild<QLineEdit*>(u"edtUserSifre"_s)->setText(u"Gizli'*1"_s);
            w.findChild<QCheckBox*>(u"cbSifreHatirla"_s)->setChecked(remember);
            Dialogs::ScriptedAnswers script;
            w.btnDevamClick();
            ASSERT_TRUE(script.texts().isEmpty());
        }
        IniFile f(ini);
        EXPECT_EQ(f.readString(u"login"_s, u"edtUserName"_s), u"veli"_s);
        // After the unticked login the key itself is gone, not merely empty.
        EXPECT_EQ(f.valueExists(u"login"_s, u"edtUserSifre"_s), remember);
        if (remember) {
            const QString stored = f.readString(u"login"_s, u"edtUserSifre"_s);
            EXPECT_FALSE(stored.contains(u"Gizli"_s));
            // The stored form does not show the password but can be turned back into it, unlike
            // the hash in the user table, since the box has to be filled with the typed text
            // again.
            EXPECT_EQ(fnk_SifreCoz(stored), u"Gizli'*1"_s);
        }
        EXPECT_EQ(f.readString(u"login"_s, u"cbSifreHatirla"_s), remember ? u"1"_s : u"0"_s);

        TfrmLogin next;
        next.show(); // loads the remembered login
        EXPECT_EQ(next.findChild<QCheckBox*>(u"cbSifreHatirla"_s)->isChecked(), remember);
        EXPECT_EQ(next.findChild<QLineEdit*>(u"edtUserName"_s)->text(), u"veli"_s);
        EXPECT_EQ(next.findChild<QLineEdit*>(u"edtUserSifre"_s)->text(), remember ? u"Gizli'*1"_s : QString());
    }
}

TEST_F(LoginTest, CloseButtonsSetCbCloseOtherClosingDoesNot)
{
    addUser(u"ali"_s, u"1"_s); // no automatic login
    // btnKapat lies on the company page, so that case passes the user check first. Escape stands
    // for closing by other means: the window goes, but cbClose stays unticked.
    const struct {
        const char* control;
        bool companyPage;
        bool setsClose;
    } cases[] = {
        { "btnkapat1", false, true },
        { "btnKapat", true, true },
        { "imgKapat", false, true },
        { "escape", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // A tick in cbClose could remain from the round before, so a case starts with a new
        // window.
        login = std::make_unique<TfrmLogin>();
        Dialogs::ScriptedAnswers script;
        openModal([&] {
            if (c.companyPage) {
                type(u"ali"_s, u"1"_s);
                login->btnDevamClick();
            }
            if (QString::fromLatin1(c.control) == u"escape"_s)
                QTest::keyClick(login.get(), Qt::Key_Escape);
            else
                child<QAbstractButton>(c.control)->click();
        });
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(login->cbClose()->isChecked(), c.setsClose);
        EXPECT_FALSE(UserInfo.isLogin);
    }
}

TEST_F(LoginTest, EnterMovesToTheNextControl)
{
    addUser(u"ali"_s, u"1"_s);
    login->show();
    login->activateWindow();
    // Keyboard focus needs an active window; without one focusWidget gives null and the checks
    // below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(login.get()));
    auto* name = child<QLineEdit>("edtUserName");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("edtUserSifre"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QCheckBox>("cbSifreHatirla"));
    EXPECT_EQ(pageName(), u"tblogin"_s); // Enter never pressed "DEVAM ET"
}

TEST_F(LoginTest, CaptionsComeFromTheLanguageFile)
{
    // The window was made by the fixture before this write, so the captions can reach it only when
    // it is shown.
    LisanFile::shared().write(u"frmLogin"_s, u"btnKapat"_s, u"ÇIKIŞ"_s);
    LisanFile::shared().write(u"frmLogin"_s, u"lbluser"_s, u"Kullanıcı Adı :"_s);
    login->show();
    EXPECT_EQ(child<QPushButton>("btnKapat")->text(), u"ÇIKIŞ"_s);
    EXPECT_EQ(child<QPushButton>("btnkapat1")->text(), u"ÇIKIŞ"_s);
    EXPECT_EQ(child<QLabel>("lbluser")->text(), u"Kullanıcı Adı :"_s);
    // Missing keys are written with their defaults and shown.
    const struct {
        const char* control;
        QString key, caption;
    } defaults[] = {
        { "lblsirket", u"lblsirket"_s, u"Şirket :"_s },
        { "lblpass", u"lblpass"_s, u"Şifre :"_s },
        { "lbldonem", u"lbldonem"_s, u"Dönem :"_s },
        { "btnSirketGiris", u"btnSirketGiris"_s, u"GİRİŞ YAP"_s },
        { "btnDevam", u"btnDevam"_s, u"DEVAM"_s },
        { "cbSifreHatirla", u"cbSifreHatirla"_s, u"Giriş Şifremi Hatırla"_s },
    };
    // Opened after the window is shown, when the missing keys have been added. The file holds the
    // quoted form, so lisanUnquote comes before the comparison.
    IniFile f(AktifDizin.dir_langfileName);
    for (const auto& d : defaults) {
        EXPECT_EQ(captionOf(d.control), d.caption) << d.control;
        EXPECT_EQ(lisanUnquote(f.readString(u"frmlogin"_s, d.key)), d.caption) << d.control;
    }
}

TEST_F(LoginTest, AUserLimitedToOneCompanyIsOfferedThatOneEvenAfterAnotherUsersPage)
{
    // Company 2 is the default, so falling back to the default would show the wrong one for ali,
    // whose record names company 1.
    sql(u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, PARABIRIMID, VARSAYILAN) VALUES ('İKİNCİ', 'TRY', 1)"_s);
    sql(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (2, 'D-2')"_s);
    const int ali = addUser(u"ali"_s, sifre::ozetle(u"1234"_s));
    sql(u"UPDATE vq_KULLANICI SET YETKI_JSON=? WHERE KULLANICIID=?"_s,
        { uR"({"Yetkiler":{"ScrSirketAdi":"YENİ ŞİRKET","ScrSirketID":1}})"_s, ali });
    auto* sirket = child<ui::LookupComboBox>("cb_SirketSec");
    Dialogs::ScriptedAnswers script;

    // The manager's page lists both, on the default one; the limited user's only his own, though
    // the manager's list is still open on the same connection.
    type(u"tovre"_s, u"tovre"_s);
    login->btnDevamClick();
    EXPECT_EQ(sirket->count(), 2);
    EXPECT_EQ(sirket->currentText(), u"İKİNCİ"_s);
    // btnDevamClick is called directly, so the user check runs again although the company page is
    // showing. The same combo box then has to drop from two companies to one.
    type(u"ali"_s, u"1234"_s);
    login->btnDevamClick();
    ASSERT_EQ(sirket->count(), 1);
    EXPECT_EQ(sirket->currentText(), u"YENİ ŞİRKET"_s);
    login->btnSirketGirisClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketId, u"1"_s);
}
