// The server and client settings: the window's rows written and read back, the client's shared
// data file used at the next start, the journal of a shared data file, and the menu entry.
#include "core/ServerClientAyar.h"
#include "core/AnaFormIslem.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ServerClientAyarU.h"
#include "platform/db/Connection.h"
#include "support/ProgramFolderSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The stored rows of this machine's settings database, "code=value".
QStringList satirlar()
{
    // A separate connection reads what was really stored, not what the window shows. The ORDER BY
    // fixes the sequence, so a whole list can be compared: AccessServerYolu, AnaMakineyeBaglan,
    // VeriDosyasiPaylasimda.
    auto c = db::Connection::open(TfrmData::fnk_connStrAyarDb());
    auto st = c->query(u"SELECT AyarKodu, DegerTXT FROM zelvo_ayar_yerel ORDER BY AyarKodu"_s);
    QStringList out;
    while (st->next())
        out << st->value(0).toString() + u'=' + st->value(1).toString();
    return out;
}

// Finds a control of the one shared window by object name. findChild gives null unless both the
// name and the type T match, so the names used in these tests must follow the window's.
template <class T> T* kontrol(const QString& ad)
{
    return FrmServerClientAyar().findChild<T*>(ad);
}

TEST(ServerClientAyar, FirstOpeningShowsTheDesignValuesAndSaveWritesTheRows)
{
    ProgramFolder folder(false);
    TFrmServerClientAyar& f = FrmServerClientAyar();
    QLineEdit* yol = kontrol<QLineEdit>(u"edtDBYoluServer"_s);
    QCheckBox* baglan = kontrol<QCheckBox>(u"CBAnaMakineyeBaglan"_s);
    // Taken before the first FormShow. With no stored rows yet, loading must leave this text as it
    // is, which the comparison after FormShow checks.
    const QString tasarim = yol->text();
    ASSERT_FALSE(tasarim.isEmpty());
    // The window outlives a single test, so the box is put into a known state instead of relying
    // on how it was left.
    baglan->setChecked(false);

    f.FormShow();
    EXPECT_EQ(yol->text(), tasarim);
    EXPECT_FALSE(baglan->isChecked());

    // A picked file goes into the box as its full path; a cancelled chooser changes nothing.
    Dialogs::ScriptedAnswers script;
    // One answer serves two clicks: the first click takes the path, the second finds the script
    // used up and counts as a cancelled chooser. Both still appear in shown(), hence the size of
    // 2.
    script.pushText(u"/mnt/merkez/Zelvo/Veri/Zelvo3_Data.fdb"_s);
    f.btnBaglantiYoluSecClick();
    f.btnBaglantiYoluSecClick();
    EXPECT_EQ(yol->text(), u"/mnt/merkez/Zelvo/Veri/Zelvo3_Data.fdb"_s);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::OpenFile);

    baglan->setChecked(true);
    f.btnKaydetClick();
    // A checked box is stored as "-1", not "1". The save also writes the sharing row, which this
    // test never touched.
    EXPECT_EQ(satirlar(),
        (QStringList { u"AccessServerYolu=/mnt/merkez/Zelvo/Veri/Zelvo3_Data.fdb"_s, u"AnaMakineyeBaglan=-1"_s,
            u"VeriDosyasiPaylasimda=0"_s }));

    // Unchecked is stored as "0" and shown unchecked; "KAPAT" drops what was typed.
    baglan->setChecked(false);
    f.btnKaydetClick();
    // From here the screen differs from the rows in both controls. After closing, FormShow has to
    // bring back the saved values, which shows that it reloads from the rows each time and does
    // not trust what the controls still hold.
    baglan->setChecked(true);
    yol->setText(u"kaydedilmedi"_s);
    f.btnKapatClick();
    f.FormShow();
    EXPECT_FALSE(baglan->isChecked());
    EXPECT_EQ(yol->text(), u"/mnt/merkez/Zelvo/Veri/Zelvo3_Data.fdb"_s);
    EXPECT_TRUE(satirlar().contains(u"AnaMakineyeBaglan=0"_s));
}

// Numbers other than zero and "True" read as checked; "0", "False" and a word such as "evet" read
// as unchecked.
TEST(ServerClientAyar, StoredTextsReadAsCheckedByTheUsualRule)
{
    ProgramFolder folder(false);
    const struct {
        QString metin;
        bool isaretli;
    } cases[] = { { u"-1"_s, true }, { u"1"_s, true }, { u"5"_s, true }, { u"True"_s, true }, { u"0"_s, false },
        { u"False"_s, false }, { u"evet"_s, false } };
    for (const auto& c : cases) {
        TFonkDB::fnk_AyarZelvo_YEREL(u"AnaMakineyeBaglan"_s, c.metin, u"KAYDET"_s, false);
        // The default handed in is the opposite of the expected result, so a pass can only come
        // from the stored text. For "evet" the default is true and the answer must be false: an
        // unknown word is read as unchecked and does not fall back to the default.
        EXPECT_EQ(fnk_ServerClientAyarYukle({ !c.isaretli, {}, false }).anaMakineyeBaglan, c.isaretli)
            << c.metin.toStdString();
    }
}

TEST(ServerClientAyar, ClientPathIsUsedAtTheNextStartAndTheRowsStayThisMachines)
{
    ProgramFolder folder(false);
    QTemporaryDir paylasim;
    const QString veriDosyasi = paylasim.filePath(DBConnInfo.dbFileName);
    // The unnamed QFile closes at the end of the statement and leaves an empty file behind. The
    // shared file has to exist for the client start below, which is expected to show no message.
    QFile(veriDosyasi).open(QIODevice::WriteOnly);

    FrmServerClientAyar().FormShow();
    kontrol<QLineEdit>(u"edtDBYoluServer"_s)->setText(veriDosyasi);
    kontrol<QCheckBox>(u"CBAnaMakineyeBaglan"_s)->setChecked(true);
    FrmServerClientAyar().btnKaydetClick();

    Dialogs::ScriptedAnswers script;
    // Stands for the next program start: it reads the rows just saved, marks this machine as a
    // client and moves the data folder to the shared file's folder.
    EXPECT_EQ(fnk_IstemciKarariUygula(), u"CLİENT"_s);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(DBConnInfo.isClient);
    // QTemporaryDir gives its path without a closing slash, while dir_veri must end with one
    // because file names are appended to it directly.
    EXPECT_EQ(AktifDizin.dir_veri, paylasim.path() + u'/');
    EXPECT_EQ(TfrmData::fnk_VeriDosyasi(), veriDosyasi);

    // The window of the client still edits the client's own rows, never the main machine's.
    kontrol<QCheckBox>(u"CBAnaMakineyeBaglan"_s)->setChecked(false);
    // The box was unchecked by hand just before, so finding it checked again proves that the
    // client's own row is still being read after the data folder moved.
    FrmServerClientAyar().FormShow();
    EXPECT_TRUE(kontrol<QCheckBox>(u"CBAnaMakineyeBaglan"_s)->isChecked());
    FrmServerClientAyar().btnKaydetClick();
    // Had the settings database followed dir_veri, the save above would have created it on the
    // share, and each client would overwrite the others' choice.
    EXPECT_FALSE(QFile::exists(paylasim.filePath(u"zrk_ayar.fdb"_s)));
    EXPECT_FALSE(TfrmData::fnk_connStrAyarDb().contains(paylasim.path()));
    // dir_veri is global and still points into the temporary share, so it is set back to the
    // program folder's own data folder.
    AktifDizin.dir_veri = folder.root() + u"Veri/"_s;
}

TEST(ServerClientAyar, SharedDataFileLeavesWalForTheRollbackJournal)
{
    ProgramFolder folder(false);
    // Asks the live connection, because the mode in force is what counts, not the one named in the
    // connection string.
    auto kip = [] {
        auto st = frmData().Bagla_AdoMainConnect()->query(u"PRAGMA journal_mode"_s);
        return st->next() ? st->value(0).toString() : QString();
    };
    // One program start with the given sharing choice. The order matters: the old connection is
    // closed first, since SQLite can't leave WAL while another connection holds the file; the row
    // is saved before the decision reads it; the file is opened last, with the resulting
    // connection string.
    auto basla = [&](bool paylasimda) {
        frmData().closeMain();
        fnk_ServerClientAyarKaydet({ false, {}, paylasimda });
        fnk_IstemciKarariUygula();
        frmData().fnk_bagladbADO({}, DBConnInfo);
    };
    db::Connection::createDatabaseFile(TfrmData::fnk_ConnString({}, DBConnInfo));
    basla(false);
    // Also the starting point for the second half: WAL is recorded in the database file itself, so
    // a later open without an explicit mode would stay in WAL.
    EXPECT_EQ(kip(), u"wal"_s);
    EXPECT_FALSE(DBConnInfo.ConnString.contains(u"Journal Mode"_s));

    // The machine that shares its file: the file already in WAL is switched at the next start.
    basla(true);
    EXPECT_TRUE(DBConnInfo.veriDosyasiPaylasimda);
    EXPECT_TRUE(DBConnInfo.ConnString.endsWith(u";Journal Mode=DELETE"_s)) << DBConnInfo.ConnString.toStdString();
    EXPECT_EQ(kip(), u"delete"_s);
    EXPECT_FALSE(QFile::exists(TfrmData::fnk_VeriDosyasi() + u"-wal"_s));
}

TEST(ServerClientAyar, MenuOpensTheWindow)
{
    TEkranKaydi k;
    fnk_CekirdekEkranlariniKaydet(k);
    ASSERT_TRUE(k.FrmServerClientAyar.hazir());
    // Compares addresses: the menu must open the same window object that the rest of the program
    // reaches through FrmServerClientAyar(), not a second one.
    EXPECT_EQ(k.FrmServerClientAyar.form(), &FrmServerClientAyar());
    EXPECT_EQ(FrmServerClientAyar().windowTitle(), u"Server Client Ayarları"_s);
}

} // namespace
