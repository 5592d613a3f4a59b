// The users window and the rights it records, over a company database with the manager "tovre"
// and a few users: the add-user and rename checks, password change, soft delete, the rights JSON
// (byte-exact, loaded from the first positions), fnk_UserYetkiOKU, and the enforcement: menu
// items a user may not open are neither shown nor dispatched, the manager sees all, and a user
// limited to one company logs in to no other.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/GirisKontrol.h"
#include "core/data/KullaniciYetki.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/KullaniciU.h"
#include "core/ui/LisanFile.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/MenuAgaci.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuYetki.h"
#include "support/CompanyDbSupport.h"
#include "platform/util/SifreOzeti.h"
#include "support/ProgramFolderSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every box at its first position.
const QString kBosYetki
    = uR"({"MenuKisitla":{"ScrMDLCari":0,"ScrMDLKasa":0,"ScrMDLBanka":0,"ScrMDLStok":0,)"
      uR"("ScrMDLFatura":0,"ScrMDLIrsaliye":0,"ScrMDLSiparis":0,"ScrMDLGelirGider":0,"ScrMDLCek":0,)"
      uR"("ScrMDLSenet":0,"ScrMDLPerakende":0,"ScrMDLDepo":0,"ScrMDLUretim":0,"ScrMDLPersonel":0,)"
      uR"("ScrMDLTServis":0,"ScrMDLAyarlar":0},"Yetkiler":{"ScrYetkiCari":0,"ScrYetkiCariHareket":0,)"
      uR"("ScrYetkiKasaHareket":0,"ScrYetkiKasalar":0,"ScrYetkiStoklar":0,"ScrYetkiStokHareket":0,)"
      uR"("ScrYetkiFaturalar":0,"ScrYetkiIrsaliyeler":0,"ScrYetkiPersoneller":0,)"
      uR"("ScrYetkiPersonelHareket":0,"ScrYetkiCekler":0,"ScrYetkiSenetler":0,"ScrYetkiSiparisler":0,)"
      uR"("ScrSirketAdi":"","ScrSirketID":0}})"_s;

// kBosYetki with some members set: {"ScrMDLStok", "1"}, {"ScrSirketID", "2"} ...
QString yetki(std::initializer_list<std::pair<QString, QString>> degisen)
{
    // Each pair swaps one member's zero for the given text, so {"ScrMDLStok", "1"} turns
    // "ScrMDLStok":0 into "ScrMDLStok":1. The quote before the colon is part of the searched text,
    // which keeps ScrYetkiCari from also matching ScrYetkiCariHareket. The new value goes in as
    // raw JSON, so a company name must bring its own quotes and escapes.
    QString j = kBosYetki;
    for (const auto& [uye, deger] : degisen) {
        const QString eski = uye == u"ScrSirketAdi"_s ? u"\"ScrSirketAdi\":\"\""_s : u'"' + uye + u"\":0"_s;
        // A replace that finds nothing would leave the JSON as it was without a word. The check
        // reports a misspelt member, and also one that is given twice, because its zero is gone
        // after the first time.
        EXPECT_TRUE(j.contains(eski)) << uye.toStdString();
        j.replace(eski, u'"' + uye + u"\":"_s + deger);
    }
    return j;
}

// Returns the first column of the first row. With no row the QVariant is invalid and reads as 0 or
// as an empty string, so a check that expects 0 also passes when the row does not exist.
QVariant deger(const QString& sql, const QVariantList& params = {})
{
    auto st = DBConnInfo.AdoConn->query(sql, params);
    return st->next() ? st->value(0) : QVariant();
}

// Counts deleted users too, as there is no condition on SILINDI. The tests compare it with a count
// taken earlier, not with a fixed number.
int kullaniciSayisi()
{
    return deger(u"SELECT COUNT(*) FROM vq_KULLANICI"_s).toInt();
}

// Each test gets its own database with four users and one window. The window shows nothing useful
// until a test has logged somebody in with giris() and then called fnk_Hazirla(), in that order,
// because what it lists and allows depends on the logged-in user.
class KullaniciTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy does not overwrite, so the target must not exist yet. The connection is
        // opened on this copy afterwards, and ekle() needs that connection.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        // Past its first password: adding a user asks nothing about it.
        tovre = ekle(u"tovre"_s, u"Yonetici1"_s);
        // Ali starts with one closed box, so a test can tell his rights being left alone from
        // their being written anew with zeros.
        ali = ekle(u"ali"_s, u"ali1"_s, yetki({ { u"ScrMDLStok"_s, u"1"_s } }));
        veli = ekle(u"veli"_s, u"veli1"_s);
        // Already marked deleted: he must stay out of the list while his name still counts as
        // taken.
        eski = ekle(u"eski"_s, u"eski1"_s, {}, true);
        w = std::make_unique<TfrmKullaniciIslem>();
    }
    // What is reset here is global and outlives the fixture; a login or connection detail left
    // behind would reach the next test in the same process. The window goes first, while the state
    // it was working with is still there.
    void TearDown() override
    {
        w.reset();
        frmData().AKtifUser.close();
        // The screen registry can hold lambdas that capture the fixture, as KullaniciMenuTest puts
        // there, so it has to be emptied before the fixture is destroyed.
        EkranKaydi() = TEkranKaydi();
        UserInfo = {};
        EFtrConnInfo = {};
        EIrsConnInfo = {};
        SystemLog = {};
    }

    // Writes the row directly, past the window's checks, with the password in clear text. ADMIN is
    // not given and is left to the schema. The full name is derived from the login name: "ali"
    // becomes "ALI BEY".
    int ekle(const QString& ad, const QString& sifre, const QString& json = {}, bool silindi = false)
    {
        DBConnInfo.AdoConn->exec(
            u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, ADISOYADI, YETKI_JSON, SILINDI) VALUES (?, ?, ?, ?, ?)"_s,
            { ad, sifre, ad.toUpper() + u" BEY"_s, json, silindi });
        // The new id is read back as the highest one, which relies on ids that only grow.
        return deger(u"SELECT MAX(KULLANICIID) FROM vq_KULLANICI"_s).toInt();
    }
    // Makes the user the active one by his id alone, without a password. ASSERT leaves only this
    // helper on failure; the calling test is marked failed but runs on.
    void giris(int id) { ASSERT_TRUE(fnk_AktifKullaniciYukle(id)); }
    // Moves the data set to the user's row, as a click in the list would. The window's save,
    // delete and password buttons act on that current row.
    void sec(int id) { ASSERT_TRUE(w->adoKullanici.locate(u"KULLANICIID"_s, id)); }
    // Reads from the database and not from the window's data set, so it shows what was really
    // saved. The column name is joined into the SQL because a column cannot be bound as a
    // parameter; pass literals only.
    QString alan(int id, const QString& f)
    {
        return deger(u"SELECT "_s + f + u" FROM vq_KULLANICI WHERE KULLANICIID=?"_s, { id }).toString();
    }
    // Looks a control up by object name and type together, so the right name with the wrong type
    // gives null as well. EXPECT reports that but still returns, and the caller then holds a null
    // pointer.
    template <class T> T* c(const QString& name) const
    {
        T* x = w->findChild<T*>(name);
        EXPECT_NE(x, nullptr) << name.toStdString();
        return x;
    }
    // Rows are read by index, in the order of the data set, so the tests that compare this list
    // check the sorting along with the content.
    QStringList listedekiAdlar() const
    {
        QStringList out;
        for (int i = 0; i < w->adoKullanici.recordCount(); ++i)
            out << w->adoKullanici.valueAt(i, w->adoKullanici.fieldByName(u"KULLANICIADI"_s)->index()).toString();
        return out;
    }
    // Goes the way a user would: open the panel, fill it, save. Refusals come as dialogs, so the
    // caller needs a live ScriptedAnswers to read them. The save is called even when opening the
    // panel was refused.
    void yeniKullanici(const QString& ad, const QString& kadi, const QString& sifre)
    {
        w->btnYeniKullaniciClick();
        c<QLineEdit>(u"edtYeniAdiSoyadi"_s)->setText(ad);
        c<QLineEdit>(u"edtYeniKullaniciAdi"_s)->setText(kadi);
        c<QLineEdit>(u"edtYeniKullaniciSifre"_s)->setText(sifre);
        w->btnYeniKaydetClick();
    }

    // Declared first, so it is built before SetUp runs and destroyed after the other members.
    ProgramFolder folder { false };
    std::unique_ptr<TfrmKullaniciIslem> w;
    int tovre = 0, ali = 0, veli = 0, eski = 0;
};

} // namespace

TEST_F(KullaniciTest, ManagerSeesEveryLiveUserAndTheRightsPagesAnotherUserOnlyHisOwnRow)
{
    // Clears the flag on every row, the manager's included. The 1 expected further down can then
    // only come from the login or from opening the window.
    DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET ADMIN=0"_s);
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    // "eski" is absent because his row is marked deleted.
    EXPECT_EQ(listedekiAdlar(), (QStringList { u"tovre"_s, u"ali"_s, u"veli"_s }));
    EXPECT_EQ(alan(tovre, u"ADMIN"_s).toInt(), 1); // always marked manager on opening
    auto* pc = c<QTabWidget>(u"pcKullanici"_s);
    EXPECT_TRUE(pc->isTabVisible(pc->indexOf(c<QWidget>(u"tsYetkilendirme"_s))));
    EXPECT_TRUE(pc->isTabVisible(pc->indexOf(c<QWidget>(u"tsMenuKisitla"_s))));
    // "SADECE OKUMA" holds: the rights page carries no warning that it does not.
    EXPECT_EQ(w->findChild<QLabel*>(u"lblYetkiNotu"_s), nullptr);

    // The same window is prepared again for another user, so the pages opened for the manager have
    // to be hidden again; the page control is still the one fetched above.
    giris(ali);
    ASSERT_TRUE(w->fnk_Hazirla());
    EXPECT_EQ(listedekiAdlar(), QStringList { u"ali"_s });
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(c<QWidget>(u"tsYetkilendirme"_s))));
    EXPECT_FALSE(pc->isTabVisible(pc->indexOf(c<QWidget>(u"tsMenuKisitla"_s))));
    EXPECT_FALSE(c<QCheckBox>(u"cbAdmin"_s)->isEnabled());
}

TEST_F(KullaniciTest, AddingAUserAppliesItsChecksInOrder)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    const int once = kullaniciSayisi();
    const QString kucuk = u"Kullanıcı Adı çok küçük veya yok."_s;
    // Spaces around the name are cut and its case is ignored, so " TovRE " is refused like
    // "tovre", and two spaces count as no name. "ab" is too short, as is the password "123" with
    // three characters. "veli" with "123" breaks two rules at once, and the message expected shows
    // which check runs first.
    const struct {
        QString kadi, sifre, mesaj;
    } cases[] = {
        { u"tovre"_s, u"12345"_s, u"tovre isimli kullanıcı adı veremezsiniz!."_s },
        { u" TovRE "_s, u"12345"_s, u"tovre isimli kullanıcı adı veremezsiniz!."_s },
        { u"ab"_s, u"12345"_s, kucuk },
        { u"  "_s, u"12345"_s, kucuk },
        { u"yeni"_s, u"123"_s, u"Şifre en az 4 karakter olmalı."_s },
        { u"veli"_s, u"123"_s, u"Şifre en az 4 karakter olmalı."_s }, // the password before the look-up
        { u"veli"_s, u"12345"_s, u"Kullanıcı Zaten Var!"_s },
        { u"eski"_s, u"12345"_s, u"Kullanıcı Zaten Var!"_s }, // a deleted user keeps his name
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kadi.toStdString() + " / " + k.sifre.toStdString());
        // A new script for each case, so texts() holds the messages of this attempt alone.
        Dialogs::ScriptedAnswers script;
        yeniKullanici(u"Yeni Biri"_s, k.kadi, k.sifre);
        EXPECT_EQ(script.texts(), QStringList { k.mesaj });
        EXPECT_EQ(kullaniciSayisi(), once);
        // The panel stays open after a refusal so the input can be corrected. isVisibleTo() is
        // asked because the window itself is never shown here, and isVisible() would be false in
        // either case.
        EXPECT_TRUE(c<QWidget>(u"pnlYeniKullanici"_s)->isVisibleTo(w.get()));
    }

    Dialogs::ScriptedAnswers script;
    // Four characters are just enough for the password, and the name is stored without its spaces,
    // as the check on the selected row shows.
    yeniKullanici(u"Yeni Biri"_s, u" yeni "_s, u"1234"_s);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(kullaniciSayisi(), once + 1);
    EXPECT_FALSE(c<QWidget>(u"pnlYeniKullanici"_s)->isVisibleTo(w.get()));
    EXPECT_EQ(w->adoKullanici.fieldByName(u"KULLANICIADI"_s)->asString(), u"yeni"_s); // listed and selected
    // Takes the id from the current row, which works only because saving leaves the data set on
    // the new user.
    const int id = w->adoKullanici.fieldByName(u"KULLANICIID"_s)->asInteger();
    EXPECT_EQ(alan(id, u"ADISOYADI"_s), u"Yeni Biri"_s);
    // Stored as a salted hash only; the schema's defaults let the new user log in at once.
    EXPECT_TRUE(sifre::ozetMi(alan(id, u"SIFRE"_s))) << alan(id, u"SIFRE"_s).toStdString();
    // The log-in check answers with the user's id, and with 0 when name and password do not match.
    EXPECT_EQ(fnk_KullaniciDenetle(u"yeni"_s, u"1234"_s).kullaniciId, id);
    EXPECT_EQ(fnk_KullaniciDenetle(u"yeni"_s, alan(id, u"SIFRE"_s)).kullaniciId, 0); // the hash is no password
}

TEST_F(KullaniciTest, AddingAUserWhileTheManagerHasTheFirstPasswordOffersToChangeIt)
{
    const QString soru = u"Yönetici hesabı (tovre) hâlâ ilk şifresiyle açılıyor.\r"
                         u"Bu şifreyi bilen her kullanıcı yönetici olarak girebilir; kullanıcı kısıtlamaları işe yaramaz.\r"
                         u"Yönetici şifresini şimdi değiştirmek ister misiniz?"_s;
    // The first password as the wizard stores it: hashed.
    DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET SIFRE=? WHERE KULLANICIID=?"_s, { sifre::ozetle(u"tovre"_s), tovre });
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    auto* pc = c<QTabWidget>(u"pcKullanici"_s);
    // Taken before the first user is added; the three rounds below expect one, two and three more,
    // since the user is added whatever is answered.
    const int once = kullaniciSayisi();
    {
        // "Hayır": the user is added and the window goes on with it selected.
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        yeniKullanici(u"Kasiyer Bir"_s, u"kasa1"_s, u"1234"_s);
        // Must be an ASSERT: the next lines index the first dialog and would read past the end if
        // none had been shown.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, soru);
        EXPECT_EQ(script.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
        EXPECT_EQ(kullaniciSayisi(), once + 1);
        EXPECT_EQ(w->adoKullanici.fieldByName(u"KULLANICIADI"_s)->asString(), u"kasa1"_s);
        EXPECT_EQ(pc->currentWidget()->objectName(), u"tsKullaniciBilgi"_s);
    }
    {
        // "Evet": the manager's row on the password page; the change there ends the question.
        Dialogs::ScriptedAnswers script { Dialogs::mrYes };
        yeniKullanici(u"Kasiyer İki"_s, u"kasa2"_s, u"1234"_s);
        EXPECT_EQ(script.texts(), QStringList { soru });
        EXPECT_EQ(kullaniciSayisi(), once + 2);
        EXPECT_EQ(w->adoKullanici.fieldByName(u"KULLANICIADI"_s)->asString(), u"tovre"_s);
        EXPECT_EQ(pc->currentWidget()->objectName(), u"tsSifreDegistir"_s);
        // Only the new password is typed. Answering "Evet" has already moved the data set to the
        // manager's row, and the password button works on that row.
        c<QLineEdit>(u"edtYeniSifre"_s)->setText(u"Dükkan-2024"_s);
        w->btnSifreDegistirClick();
        EXPECT_EQ(fnk_KullaniciDenetle(u"tovre"_s, u"Dükkan-2024"_s).kullaniciId, tovre);
        EXPECT_EQ(fnk_KullaniciDenetle(u"tovre"_s, u"tovre"_s).kullaniciId, 0);
    }
    Dialogs::ScriptedAnswers script;
    // With the password changed, the same action must raise no dialog, so the script is given no
    // answer.
    yeniKullanici(u"Kasiyer Üç"_s, u"kasa3"_s, u"1234"_s);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(kullaniciSayisi(), once + 3);
}

TEST_F(KullaniciTest, NamesAndPasswordsWithQuotesAsterisksAndSqlWordsAreAddedAndLogIn)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    // Text that would change a statement if it were joined into the SQL: the first name would make
    // a quoted comparison true for every row, and the apostrophe in the second would end a literal
    // early. Each must be stored as typed and log in as exactly the user just added.
    const struct {
        QString kadi, sifre;
    } cases[] = {
        { u"x\" OR \"1\"=\"1"_s, u"12345"_s },
        { u"o'neil*"_s, u"ab*cd"_s },
        { u"SELECT ali"_s, u"UPDATE'DELETE\""_s },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kadi.toStdString() + " / " + k.sifre.toStdString());
        Dialogs::ScriptedAnswers script;
        yeniKullanici(u"Yeni Biri"_s, k.kadi, k.sifre);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
        const int id = w->adoKullanici.fieldByName(u"KULLANICIID"_s)->asInteger();
        EXPECT_EQ(alan(id, u"KULLANICIADI"_s), k.kadi);
        EXPECT_EQ(fnk_KullaniciDenetle(k.kadi, k.sifre).kullaniciId, id);
    }
}

TEST_F(KullaniciTest, AnotherUserCanNeitherAddUsersNorBecomeTheManagerByRenamingHimself)
{
    giris(ali);
    ASSERT_TRUE(w->fnk_Hazirla());
    EXPECT_FALSE(c<QPushButton>(u"btnYeniKullanici"_s)->isVisibleTo(w.get()));
    {
        // Neither the button nor the panel's save, should it be reached.
        Dialogs::ScriptedAnswers script;
        yeniKullanici(u"Kaçak"_s, u"kacak"_s, u"12345"_s);
        // QStringList(2, text) is a list of two equal messages: one from the button that opens the
        // panel, one from its save, as yeniKullanici() calls both.
        EXPECT_EQ(script.texts(), QStringList(2, u"bu işlem için yönetici tovre yetkisi gereklidir"_s));
    }
    // Looked up by name, since a refused save leaves no id to ask for.
    EXPECT_EQ(deger(u"SELECT COUNT(*) FROM vq_KULLANICI WHERE KULLANICIADI='kacak'"_s).toInt(), 0);

    auto* ad = c<QLineEdit>(u"edtKullaniciAdi"_s);
    EXPECT_FALSE(ad->isReadOnly());
    // The rules for a new user's name hold for a rename too: the manager's name in other letters,
    // a name that belongs to someone else, and one of two characters.
    const struct {
        QString ad, mesaj;
    } refused[] = {
        { u"TOVRE"_s, u"tovre isimli kullanıcı adı veremezsiniz!."_s },
        { u"Veli"_s, u"Kullanıcı Zaten Var!"_s }, // matched as the login matches names
        { u"al"_s, u"Kullanıcı Adı çok küçük veya yok."_s },
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.ad.toStdString());
        Dialogs::ScriptedAnswers script;
        ad->setText(r.ad);
        w->btnKaydetClick();
        EXPECT_EQ(script.texts(), QStringList { r.mesaj });
        // The refused text stays in the edit box, so the row in the database is what must be
        // checked.
        EXPECT_EQ(alan(ali, u"KULLANICIADI"_s), u"ali"_s);
    }

    // His own name is no duplicate; the manager flag and the rights are not his to change.
    Dialogs::ScriptedAnswers script;
    // Puts his real name back, as the box still holds "al" from the last refusal.
    ad->setText(u"ali"_s);
    c<QLineEdit>(u"edtAdiSoyadi"_s)->setText(u"Ali Veli"_s);
    // setChecked() works on a disabled box as well, so this gets past the control's own barrier.
    // The checks below show that the save itself ignores the flag and the rights when he is not
    // the manager.
    c<QCheckBox>(u"cbAdmin"_s)->setChecked(true);
    w->yetkiKutusu(u"ScrMDLStok"_s)->setCurrentIndex(0);
    w->btnKaydetClick();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(alan(ali, u"ADISOYADI"_s), u"Ali Veli"_s);
    EXPECT_EQ(alan(ali, u"ADMIN"_s).toInt(), 0);
    // The box was set to its first position, yet the stored 1 for ScrMDLStok is still there.
    EXPECT_EQ(alan(ali, u"YETKI_JSON"_s), yetki({ { u"ScrMDLStok"_s, u"1"_s } }));
}

TEST_F(KullaniciTest, SavingStoresTheRightsByteExactAndTheManagersRowKeepsItsNameAndFlag)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(veli);
    Dialogs::ScriptedAnswers script;
    w->btnKaydetClick();
    // Veli had no rights stored. Saving without touching a box writes the whole text, with each
    // member present at zero and the company name empty.
    EXPECT_EQ(alan(veli, u"YETKI_JSON"_s), kBosYetki);

    // A company limit and a few closed boxes, in their places.
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(veli);
    // The company picker is a replaceable function held in static state. The former one is kept
    // and put back right after the click, since a replacement left in place would reach later
    // tests.
    const TfrmKullaniciIslem::SirketSecici secici = TfrmKullaniciIslem::sirketSecici();
    // Stands in for the picker dialog and returns true for a choice made. The name has quotes and
    // letters beyond ASCII in it, to show that both survive the writing of the JSON.
    TfrmKullaniciIslem::sirketSecici() = [](int& id, QString& ad) {
        id = 2;
        ad = u"İkinci \"Şirket\""_s;
        return true;
    };
    w->btnSirketSecClick();
    TfrmKullaniciIslem::sirketSecici() = secici;
    w->yetkiKutusu(u"ScrMDLAyarlar"_s)->setCurrentIndex(1);
    w->yetkiKutusu(u"ScrYetkiSiparisler"_s)->setCurrentIndex(1);
    // The two production boxes are shown but not stored.
    for (const QString& uretim : { u"cbUretimIslemleri"_s, u"cbUretimReceteleri"_s }) {
        ASSERT_NE(c<QComboBox>(uretim), nullptr);
        c<QComboBox>(uretim)->setCurrentIndex(1);
    }
    w->btnKaydetClick();
    // The name is given here in its JSON form, with outer quotes and escaped inner ones, because
    // yetki() inserts values as they are. The production boxes set above leave no trace in the
    // text.
    EXPECT_EQ(alan(veli, u"YETKI_JSON"_s),
        yetki({ { u"ScrMDLAyarlar"_s, u"1"_s }, { u"ScrYetkiSiparisler"_s, u"1"_s },
            { u"ScrSirketAdi"_s, u"\"İkinci \\\"Şirket\\\"\""_s }, { u"ScrSirketID"_s, u"2"_s } }));

    // The second button lifts the limit.
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(veli);
    // Returns the name to empty and the id to 0; the two boxes closed in the round before must
    // keep their 1.
    w->btnSirketTemizleClick();
    w->btnKaydetClick();
    EXPECT_EQ(
        alan(veli, u"YETKI_JSON"_s), yetki({ { u"ScrMDLAyarlar"_s, u"1"_s }, { u"ScrYetkiSiparisler"_s, u"1"_s } }));

    ASSERT_TRUE(w->fnk_Hazirla());
    sec(tovre);
    EXPECT_TRUE(c<QLineEdit>(u"edtKullaniciAdi"_s)->isReadOnly());
    EXPECT_FALSE(c<QCheckBox>(u"cbAdmin"_s)->isEnabled());
    // setText() works on a read-only edit and setChecked() on a disabled box, so these two lines
    // hand the save a changed name and flag, which it must not take over for the manager's row.
    c<QLineEdit>(u"edtKullaniciAdi"_s)->setText(u"patron"_s);
    c<QCheckBox>(u"cbAdmin"_s)->setChecked(false);
    w->btnKaydetClick();
    EXPECT_EQ(alan(tovre, u"KULLANICIADI"_s), u"tovre"_s);
    EXPECT_EQ(alan(tovre, u"ADMIN"_s).toInt(), 1);
    // One script covers every save of this test, so this shows that none of them raised a dialog.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();

    // The read-only choice saved here holds for the user once he logs in: his orders' screens only
    // read, the other areas write.
    giris(veli);
    // Veli has ScrYetkiSiparisler at 1, so 701 only reads, while 403 belongs to an area left at 0.
    // The login has to come after the save, because the answer is about the active user.
    EXPECT_TRUE(fnk_SaltOkunur(701));
    EXPECT_FALSE(fnk_SaltOkunur(403));
}

TEST_F(KullaniciTest, LoadingAUserStartsFromTheFirstPositions)
{
    // Closes four boxes and sets a company limit. ScrYetkiKasalar is among them on purpose: the
    // user shown next has no such member, and a value left over from here would give itself away.
    const QString hepsiKapali
        = yetki({ { u"ScrMDLCari"_s, u"1"_s }, { u"ScrMDLAyarlar"_s, u"1"_s }, { u"ScrYetkiKasalar"_s, u"1"_s },
            { u"ScrYetkiStoklar"_s, u"1"_s }, { u"ScrSirketAdi"_s, u"\"A\""_s }, { u"ScrSirketID"_s, u"9"_s } });
    DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET YETKI_JSON=? WHERE KULLANICIID=?"_s, { hepsiKapali, veli });
    QString eksik = yetki({ { u"ScrYetkiStoklar"_s, u"1"_s }, { u"ScrYetkiCari"_s, u"1"_s } });
    // The comma is cut out with the member, so the text stays valid JSON and merely lacks one
    // entry.
    eksik.replace(u"\"ScrYetkiKasalar\":0,"_s, QString());
    const int eksikli = ekle(u"eksik"_s, u"eksik1"_s, eksik);
    // Breaks off after a key, so it cannot be parsed at all.
    const int bozuk = ekle(u"bozuk"_s, u"bozuk1"_s, u"{\"Yetkiler\":"_s);
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());

    sec(veli);
    // The text is built anew from the boxes, so equality shows that loading and writing agree on
    // every member.
    EXPECT_EQ(w->fnk_JsonUserYetki(), hepsiKapali);
    EXPECT_EQ(c<QLineEdit>(u"edtScrSirketAdi"_s)->text(), u"A"_s);

    // The member it lacks is at its first position, the ones after it are read all the same.
    sec(eksikli);
    // The places in ekran follow the order of the members in "Yetkiler": 0 is ScrYetkiCari, 3
    // ScrYetkiKasalar, 4 ScrYetkiStoklar. Veli, shown just before, had a 1 at place 3, so the 0
    // proves that the boxes are reset before a user is loaded.
    const KullaniciYetkileri y = w->yetkiKutulari();
    EXPECT_EQ(y.ekran[0], 1);
    EXPECT_EQ(y.ekran[3], 0); // ScrYetkiKasalar
    EXPECT_EQ(y.ekran[4], 1);
    EXPECT_EQ(w->fnk_JsonUserYetki(), yetki({ { u"ScrYetkiStoklar"_s, u"1"_s }, { u"ScrYetkiCari"_s, u"1"_s } }));

    // Goes back to veli first, so that the boxes are closed again when the unreadable text is
    // loaded and must be cleared.
    sec(veli);
    sec(bozuk);
    EXPECT_EQ(w->fnk_JsonUserYetki(), kBosYetki);
    Dialogs::ScriptedAnswers script;
    // Saving replaces the unreadable text with a complete one.
    w->btnKaydetClick();
    EXPECT_EQ(alan(bozuk, u"YETKI_JSON"_s), kBosYetki);
}

TEST_F(KullaniciTest, TheProductionBoxesNeverCarryOverToTheNextUserShown)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(veli);
    // These two boxes are not part of the stored JSON, so loading the next user's rights would not
    // touch them; they need a reset of their own when the row changes.
    for (const QString& uretim : { u"cbUretimIslemleri"_s, u"cbUretimReceteleri"_s })
        c<QComboBox>(uretim)->setCurrentIndex(1);
    sec(ali);
    for (const QString& uretim : { u"cbUretimIslemleri"_s, u"cbUretimReceteleri"_s })
        EXPECT_EQ(c<QComboBox>(uretim)->currentIndex(), 0) << uretim.toStdString();
}

TEST_F(KullaniciTest, PasswordChange)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(ali);
    auto* yeni = c<QLineEdit>(u"edtYeniSifre"_s);
    {
        Dialogs::ScriptedAnswers script;
        yeni->setText(u"abc"_s);
        w->btnSifreDegistirClick();
        EXPECT_EQ(script.texts(), QStringList { u"Yeni şifre en az 4 karakter olmalı"_s });
        // Still the clear text that ekle() wrote, so the refused change has not touched the row.
        EXPECT_EQ(alan(ali, u"SIFRE"_s), u"ali1"_s);
    }
    {
        // The manager needs no old password; the new one is stored as its hash.
        Dialogs::ScriptedAnswers script;
        // Exactly four characters, the shortest length accepted, with a quote and an asterisk
        // among them.
        yeni->setText(u"ab'*"_s);
        w->btnSifreDegistirClick();
        EXPECT_EQ(script.texts(), QStringList { u"ali adlı kullanıcı için \rŞifre Başarıyla Değiştirildi"_s });
        EXPECT_TRUE(sifre::ozetMi(alan(ali, u"SIFRE"_s)));
        EXPECT_TRUE(fnk_SifreTutar(alan(ali, u"SIFRE"_s), u"ab'*"_s));
    }

    giris(ali);
    ASSERT_TRUE(w->fnk_Hazirla());
    auto* eskiSifre = c<QLineEdit>(u"edtEskiSifre"_s);
    {
        Dialogs::ScriptedAnswers script;
        // Differs from the stored password in case alone, so the comparison must be
        // case-sensitive, unlike the one for names.
        eskiSifre->setText(u"AB'*"_s);
        yeni->setText(u"wxyz"_s);
        w->btnSifreDegistirClick();
        EXPECT_EQ(script.texts(), QStringList { u" Eski şifreyi yalnış girdiniz"_s });
        EXPECT_TRUE(fnk_SifreTutar(alan(ali, u"SIFRE"_s), u"ab'*"_s));
    }
    {
        // The stored hash typed as the old password is refused like any wrong one.
        Dialogs::ScriptedAnswers script;
        // Only the old password is typed again; the new one is still in its box from the attempt
        // before, and the successful change below relies on that too.
        eskiSifre->setText(alan(ali, u"SIFRE"_s));
        w->btnSifreDegistirClick();
        EXPECT_EQ(script.texts(), QStringList { u" Eski şifreyi yalnış girdiniz"_s });
    }
    Dialogs::ScriptedAnswers script;
    eskiSifre->setText(u"ab'*"_s);
    w->btnSifreDegistirClick();
    EXPECT_EQ(fnk_KullaniciDenetle(u"ali"_s, u"wxyz"_s).kullaniciId, ali);
    EXPECT_EQ(fnk_KullaniciDenetle(u"ali"_s, u"ab'*"_s).kullaniciId, 0);
    // Closing the window must empty both password boxes, because the same window object can be
    // prepared again for another user.
    w->reject();
    EXPECT_TRUE(eskiSifre->text().isEmpty());
    EXPECT_TRUE(yeni->text().isEmpty());
}

TEST_F(KullaniciTest, DeletingMarksTheRowButNeverTheManagers)
{
    giris(tovre);
    ASSERT_TRUE(w->fnk_Hazirla());
    sec(tovre);
    {
        Dialogs::ScriptedAnswers script;
        w->btnSilClick();
        EXPECT_EQ(
            script.texts(), QStringList { u"tovre yönetici hesabı silinemez. Sadece şifre değiştirebilirsiniz"_s });
        EXPECT_EQ(alan(tovre, u"SILINDI"_s).toInt(), 0);
    }
    sec(veli);
    {
        // Answering no leaves the row as it was, so the same user can be deleted with yes below.
        Dialogs::ScriptedAnswers script { Dialogs::mrNo };
        w->btnSilClick();
        EXPECT_EQ(script.texts(), QStringList { u"veli\rKullanıcı Hesabını Silmek istiyor musunuz?\r"_s });
        EXPECT_EQ(alan(veli, u"SILINDI"_s).toInt(), 0);
    }
    Dialogs::ScriptedAnswers script { Dialogs::mrYes };
    w->btnSilClick();
    EXPECT_EQ(alan(veli, u"SILINDI"_s).toInt(), 1);
    // The exact time is not known here, so a lower bound has to do; a column never filled would
    // read as 0.
    EXPECT_GT(deger(u"SELECT SILINDI_TARIHSAAT FROM vq_KULLANICI WHERE KULLANICIID=?"_s, { veli }).toDouble(), 40000.0);
    // The list is right at once, without another fnk_Hazirla().
    EXPECT_EQ(listedekiAdlar(), (QStringList { u"tovre"_s, u"ali"_s }));
}

TEST_F(KullaniciTest, ReadingAMemberOfTheLoggedInUsersRights)
{
    // Without a login the answer is "0", the same text as for a box at its first position.
    EXPECT_EQ(fnk_UserYetkiOKU(u"ScrMDLStok"_s, u"MenuKisitla"_s), u"0"_s); // nobody logged in
    const QString json
        = yetki({ { u"ScrMDLStok"_s, u"1"_s }, { u"ScrSirketAdi"_s, u"\"Merkez\""_s }, { u"ScrSirketID"_s, u"12"_s } });
    // field1 names the member and fieldMain the object it must be in. Numbers come back as text,
    // and whatever cannot be found reads as "0", not as an empty string. The text that is cut
    // short does contain ScrMDLStok with a 1, but as it is no complete JSON the answer is "0" all
    // the same.
    const struct {
        QString json, field1, fieldMain, beklenen;
    } cases[] = {
        { json, u"ScrMDLStok"_s, u"MenuKisitla"_s, u"1"_s }, { json, u"ScrMDLCari"_s, u"MenuKisitla"_s, u"0"_s },
        { json, u"ScrSirketAdi"_s, u"Yetkiler"_s, u"Merkez"_s }, { json, u"ScrSirketID"_s, u"Yetkiler"_s, u"12"_s },
        { json, u"ScrMDLStok"_s, u"Yetkiler"_s, u"0"_s }, // in the other object
        { json, u"Yok"_s, u"MenuKisitla"_s, u"0"_s }, { u"{\"a\":12}"_s, u"a"_s, u"a"_s, u"0"_s }, // 9 characters
        { u"{\"MenuKisitla\":{\"ScrMDLStok\":1"_s, u"ScrMDLStok"_s, u"MenuKisitla"_s, u"0"_s }, // cut short
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.json.toStdString() + " " + k.field1.toStdString());
        DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET YETKI_JSON=? WHERE KULLANICIID=?"_s, { k.json, veli });
        // The login is repeated after each update, so that the active user is loaded with the
        // rights of this case.
        giris(veli);
        EXPECT_EQ(TfrmKullaniciIslem::fnk_UserYetkiOKU(k.field1, k.fieldMain), k.beklenen);
    }
}

// The menu over the same database, with the language file the menu writes its captions into.
class KullaniciMenuTest : public KullaniciTest {
protected:
    void SetUp() override
    {
        KullaniciTest::SetUp();
        // An empty file is enough. It must exist and be closed before the program is switched over
        // to it.
        QFile lang(AktifDizin.dir_langfileDir + u"lang-yetki.lng"_s);
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lang.close();
        fnk_DilDosyasiDegistir(u"lang-yetki.lng"_s);
        EkranKaydi().frmCariListele.form = [this] { return kayit(u"frmCariListele"_s); };
        EkranKaydi().frmStokListesi.form = [this] { return kayit(u"frmStokListesi"_s); };
        EkranKaydi().frmStokListesi.cagri = [] {};
        EkranKaydi().frmKullaniciIslem.cagri = [this] { acilan << u"frmKullaniciIslem"_s; };
        // Opened screens would otherwise be handed on to be shown as tabs; here nothing is
        // displayed.
        MenuBaglantilari().tabGoster = [](QWidget*) {};
    }
    void TearDown() override
    {
        // The menu's connections are global as well, and the base class does not reset them.
        MenuBaglantilari() = TMenuBaglantilari();
        KullaniciTest::TearDown();
    }
    // Every form shares the one widget, which belongs to the fixture as a member; nobody who
    // receives the pointer may delete it.
    QWidget* kayit(const QString& ad)
    {
        acilan << ad;
        return &sahte;
    }
    // Gives the codes of the top level only, in tree order, so a test can compare a whole menu as
    // one line of text.
    static QStringList dugumler(const QTreeWidget* t)
    {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << QString::number(MenuAgaci::fnk_Kod(t->topLevelItem(i)));
        return out;
    }

    QStringList acilan;
    QWidget sahte;
};

TEST_F(KullaniciMenuTest, ClosedItemsAreNeitherShownNorOpenedTheManagerSeesAll)
{
    const QString kisitli
        = yetki({ { u"ScrMDLStok"_s, u"1"_s }, { u"ScrMDLFatura"_s, u"1"_s }, { u"ScrMDLAyarlar"_s, u"1"_s } });
    DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET YETKI_JSON=?"_s, { kisitli }); // the manager's row too
    Dialogs::ScriptedAnswers script;

    giris(veli);
    // 301 leads to the stock list and 5005 to the users window, both closed by the rights above;
    // 101, the customer list, stays open. One screen and two messages are therefore expected, the
    // messages in the order of the calls.
    for (int code : { 301, 5005, 101 })
        fnkMenuSEC(code);
    EXPECT_EQ(acilan, QStringList { u"frmCariListele"_s });
    EXPECT_EQ(script.texts(), (QStringList { fnk_EkranYetkisizMesaji(301), fnk_EkranYetkisizMesaji(5005) }));

    MenuAgaci menu;
    // The tree is built for whoever is logged in at this moment, so it has to be built again after
    // another login, as is done for the manager below.
    menu.btn_MMenuCreateClick();
    // No stock area, no e-invoices (invoices closed), no settings; the invoice area keeps its
    // despatch items.
    EXPECT_EQ(
        dugumler(menu.TreeViewMenu()).join(u' '), u"100 200 250 350 400 450 500 600 700 800 900 1000 5000 6000"_s);
    EXPECT_TRUE(menu.btnAyarlar()->isHidden());
    menu.fnkMenuSECAltMenu(400);
    EXPECT_EQ(dugumler(menu.TreeViewAltMenu()).join(u' '), u"410 411 412 415"_s);
    // The signal is sent by hand because the menu is never popped up here, and the visibility of
    // its items is checked only after it.
    emit menu.popMainMenu()->aboutToShow();
    EXPECT_FALSE(menu.popMainMenu()->findChild<QAction*>(u"Ayarlar1"_s)->isVisible());
    EXPECT_FALSE(menu.popMainMenu()->findChild<QAction*>(u"Stok1"_s)->isVisible());
    EXPECT_TRUE(menu.popMainMenu()->findChild<QAction*>(u"CariListesi1"_s)->isVisible());

    // Drops the customer list noted for veli, so that only the manager's calls count.
    acilan.clear();
    giris(tovre);
    for (int code : { 301, 5005 })
        fnkMenuSEC(code);
    EXPECT_EQ(acilan, (QStringList { u"frmStokListesi"_s, u"frmKullaniciIslem"_s }));
    menu.btn_MMenuCreateClick();
    // Three more than the 14 areas veli was shown, although the manager's row holds the same
    // rights.
    EXPECT_EQ(menu.TreeViewMenu()->topLevelItemCount(), 17);
    EXPECT_FALSE(menu.btnAyarlar()->isHidden());
    menu.fnkMenuSECAltMenu(400);
    // Veli was left 4 of these 12 items.
    EXPECT_EQ(menu.TreeViewAltMenu()->topLevelItemCount(), 12);
}

// A company login for a user limited to company 2 of two.
class KullaniciSirketTest : public KullaniciTest {
protected:
    // Adds two companies with one period each. MAX(SIRKETID) is the company inserted the moment
    // before, so each period is tied to its own. The limit to company 2 is then written to all
    // users, the manager included, to show that it does not bind him.
    void SetUp() override
    {
        KullaniciTest::SetUp();
        for (const QString& ad : { u"Birinci"_s, u"İkinci"_s }) {
            DBConnInfo.AdoConn->exec(
                u"INSERT INTO vq_SIRKETKARTI (SIRKETADI, PARABIRIMID) VALUES (?, 'TRY')"_s, { ad });
            DBConnInfo.AdoConn->exec(u"INSERT INTO vq_SIRKETDONEM (BAGLISIRKETID, DONEMKODU) VALUES (?, '2024')"_s,
                { deger(u"SELECT MAX(SIRKETID) FROM vq_SIRKETKARTI"_s) });
        }
        DBConnInfo.AdoConn->exec(u"UPDATE vq_KULLANICI SET YETKI_JSON=?"_s,
            { yetki({ { u"ScrSirketAdi"_s, u"\"İkinci\""_s }, { u"ScrSirketID"_s, u"2"_s } }) });
    }
    // The login works on the current row of the company set, so that is placed first, and then
    // that company's periods are opened. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    SirketGirisSonucu girisYap(int sirketId)
    {
        db::Dataset s, d;
        EXPECT_TRUE(fnk_SirketListesiAc(s));
        EXPECT_TRUE(s.locate(u"SIRKETID"_s, sirketId));
        EXPECT_TRUE(fnk_DonemListesiAc(d, sirketId));
        return fnk_SirketGirisi(s, d, fnk_AktifKullaniciAdi());
    }
};

TEST_F(KullaniciSirketTest, ALimitedUserLogsInToHisCompanyOnlyTheManagerToAny)
{
    giris(tovre);
    // Opened as the manager and kept open: it serves below as the list that still holds a company
    // ali may not use.
    db::Dataset hepsi;
    ASSERT_TRUE(fnk_SirketListesiAc(hepsi));
    EXPECT_EQ(hepsi.recordCount(), 2);

    // His list holds his company alone; a list that still holds another (an earlier user's) is
    // refused at the login.
    giris(ali);
    db::Dataset kendi, donem;
    ASSERT_TRUE(fnk_SirketListesiAc(kendi));
    ASSERT_EQ(kendi.recordCount(), 1);
    EXPECT_EQ(kendi.fieldByName(u"SIRKETID"_s)->asInteger(), 2);
    ASSERT_TRUE(hepsi.locate(u"SIRKETID"_s, 1));
    ASSERT_TRUE(fnk_DonemListesiAc(donem, 1));
    const SirketGirisSonucu r = fnk_SirketGirisi(hepsi, donem, fnk_AktifKullaniciAdi());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.hata, u"Bu kullanıcı yalnızca \"İkinci\" şirketini kullanabilir."_s);
    // Has to be asked before the next line, where the login to his own company succeeds.
    EXPECT_FALSE(UserInfo.isLogin);
    EXPECT_TRUE(girisYap(2).ok);
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketId, u"2"_s);

    // Clears ali's login, so the manager's starts with nobody logged in.
    UserInfo = {};
    giris(tovre);
    EXPECT_TRUE(girisYap(1).ok);
    EXPECT_EQ(DBConnInfo.tabloAdi_SirketId, u"1"_s);
}
