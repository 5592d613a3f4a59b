// Captions from the language file: the lookup, the walks over a form and its grids, and the
// language window's load, edit and switch.
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/ui/LisanApply.h"
#include "core/ui/LisanFile.h"
#include "core/ui/LisanU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"
#include "support/ProgramFolderSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens without text translation, so line endings count in the comparisons. A file that cannot be
// opened gives a null string, which compares equal to an empty one.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Makes the folder first, which the write-error test needs for its own subfolder. The file is
// closed on return, so the code under test finds the full text. The ASSERT leaves this helper
// only: the calling test goes on with the failure recorded.
void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Gives a test its program folder and the means to put the shared language copy onto a file in it.
// The copy and AktifDizin are program-wide, so a test settles its language file before it looks
// anything up.
class LisanTest : public ::testing::Test {
protected:
    // Points the shared copy at a language file with this content (read from disk anew).
    void useFile(const QString& text, const QString& name = u"lang-test.lng"_s)
    {
        writeText(AktifDizin.dir_langfileDir + name, text);
        // Comes after the write: switching first could let the copy load what the file held
        // before.
        fnk_DilDosyasiDegistir(name);
    }
    QString fileText() const { return readText(AktifDizin.dir_langfileName); }

    ProgramFolder folder { false };
};

} // namespace

TEST_F(LisanTest, MissingKeyIsWrittenQuotedAndSavedThenReadBack)
{
    useFile(u""_s);
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"btnGiris"_s, u"Giriş"_s), u"Giriş"_s);
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"lblSifre"_s, u"Şifre \"gizli\""_s), u"Şifre \"gizli\""_s);
    // Section and key are stored lower-cased, in the order of the lookups. The value gets outer
    // quotes and its inner ones are doubled, so Şifre "gizli" becomes "Şifre ""gizli""" in the
    // file.
    EXPECT_EQ(fileText(), u"[frmgiris]\nbtngiris=\"Giriş\"\nlblsifre=\"Şifre \"\"gizli\"\"\"\n"_s);

    // The file is read again from disk: a translated value wins over the default.
    useFile(fileText().replace(u"\"Giriş\""_s, u"\"Login\""_s));
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"btnGiris"_s, u"Giriş"_s), u"Login"_s);
    // The default is x here, so getting the old caption back shows that it came from the file,
    // with the doubled quotes made single again.
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"lblSifre"_s, u"x"_s), u"Şifre \"gizli\""_s);
}

TEST_F(LisanTest, StoredValuesAsCaptions)
{
    // Left is the raw text after the equals sign, right the caption a lookup returns. A value
    // counts as quoted when its first character is a quote, so the last row, which starts with a
    // space, comes back whole with its space and quotes.
    const struct {
        const char16_t* stored;
        const char16_t* caption;
    } cases[] = {
        { u"\"Kaydet\"", u"Kaydet" },
        { u"Kaydet", u"Kaydet" }, // not quoted: as it is
        { u"\"\"", u"" }, // present but empty: not replaced
        { u"\"A \"\"B\"\" C\"", u"A \"B\" C" }, // doubled quotes undoubled
        { u"\"Kaydet\" ; not", u"Kaydet" }, // after the closing quote: dropped
        { u"\"Yarım", u"Yarım" }, // no closing quote
        { u" \"Boşluk\"", u" \"Boşluk\"" },
    };
    for (const auto& c : cases) {
        useFile(u"[FrmStok]\nBtnKaydet="_s + QString::fromUtf16(c.stored) + u"\n"_s);
        const QString before = fileText();
        // Mixed case in the call and in the file: both are matched lower-cased.
        EXPECT_EQ(
            TfrmLisan::fnk_Dil_Ini_Ayar(u"frmSTOK"_s, u"btnKAYDET"_s, u"default"_s), QString::fromUtf16(c.caption))
            << QString::fromUtf16(c.stored).toStdString();
        // Finding a value, however it is written, leaves the file as it was: nothing is requoted
        // or lower-cased.
        EXPECT_EQ(fileText(), before);
    }

    // A key present with nothing after "=" counts as missing.
    useFile(u"[frmstok]\nbtnkaydet=\n"_s);
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmStok"_s, u"btnKaydet"_s, u"Kaydet"_s), u"Kaydet"_s);
    EXPECT_EQ(fileText(), u"[frmstok]\nbtnkaydet=\"Kaydet\"\n"_s);
}

TEST_F(LisanTest, FormCaptionsByKindTagAndSection)
{
    useFile(u"[frmstok]\nlblad=\"Name\"\nlblkod=\"Code\"\nbtnkaydet=\"Save\"\nrdtur_1=\"Service\"\n"
            u"mnuyenile=\"Refresh\"\n[menu_button]\nactyeni=\"New\"\n"_s);
    QWidget form;
    form.setObjectName(u"frmStok"_s);
    // Sets the name, from which the key is made, and the tag as a dynamic property. It takes
    // widgets and actions alike and returns its argument, so a call can wrap the creation of the
    // object.
    auto make = [&](auto* w, const char16_t* name, int tag) {
        w->setObjectName(QString::fromUtf16(name));
        w->setProperty("tag", tag);
        return w;
    };
    auto* lblAd = make(new QLabel(u"Adı"_s, &form), u"lblAd", 1);
    // The file does translate lblkod, so this label keeping Kodu proves that tag 0 was obeyed and
    // not that the key was missing.
    auto* lblKod = make(new QLabel(u"Kodu"_s, &form), u"lblKod", 0);
    auto* cbAktif = make(new QCheckBox(u"Aktif"_s, &form), u"cbAktif", 2);
    auto* btnKaydet = make(new QPushButton(u"Kaydet"_s, &form), u"btnKaydet", 1);
    auto* grpGenel = make(new QGroupBox(u"Genel"_s, &form), u"grpGenel", 1);
    auto* chkGrup = make(new QGroupBox(u"Seçenek"_s, &form), u"chkGrup", 1);
    chkGrup->setCheckable(true);
    make(new QGroupBox(&form), u"grpBos", 1);
    auto* rdTur = make(new ui::RadioGroup(u"Tür"_s, &form), u"rdTur", 1);
    // Items are keyed by the group's name and their position: rdTur gives rdtur_0 to rdtur_2. The
    // file holds rdtur_1 alone, so just Hizmet turns into Service.
    rdTur->setItems({ u"Mal"_s, u"Hizmet"_s, u"Diğer"_s });

    auto* tbAna = make(new QToolBar(&form), u"tbAna", 1);
    make(tbAna->addAction(u"Yeni"_s), u"actYeni", 0); // a toolbar takes all its buttons
    tbAna->addSeparator();
    make(tbAna->addAction(u"Sil"_s), u"actSil", 0);
    auto* tbBtn = make(new QPushButton(u"Yazdır"_s), u"btnYazdir", 1);
    tbAna->addWidget(tbBtn);

    auto* pmListe = make(new QMenu(&form), u"pmListe", 1);
    auto* mnuYenile = make(pmListe->addAction(u"Yenile"_s), u"mnuYenile", 0);
    make(pmListe->addAction(u"Gizli"_s), u"mnuGizli", 0)->setVisible(false);
    // The submenu's own entry gets a key, but the walk does not go down into it: mnuExcel must not
    // turn up in the file.
    QMenu* alt = pmListe->addMenu(u"Dışa Aktar"_s);
    alt->menuAction()->setObjectName(u"mnuDisaAktar"_s);
    make(alt->addAction(u"Excel"_s), u"mnuExcel", 0);

    EXPECT_EQ(TfrmLisan::fnk_Dil_Form_Save(&form, {}), QString());

    EXPECT_EQ(lblAd->text(), u"Name"_s);
    EXPECT_EQ(lblKod->text(), u"Kodu"_s);
    EXPECT_EQ(cbAktif->text(), u"Aktif"_s);
    EXPECT_EQ(btnKaydet->text(), u"Save"_s);
    EXPECT_EQ(grpGenel->title(), u"Genel"_s);
    EXPECT_EQ(rdTur->items(), (QStringList { u"Mal"_s, u"Service"_s, u"Diğer"_s }));
    EXPECT_EQ(rdTur->title(), u"Tür"_s);
    EXPECT_EQ(tbAna->actions()[0]->text(), u"New"_s);
    EXPECT_EQ(mnuYenile->text(), u"Refresh"_s);

    LisanFile& f = LisanFile::shared();
    const QStringList written { u"cbaktif"_s, u"grpgenel"_s, u"chkgrup"_s, u"rdtur_0"_s, u"rdtur_2"_s,
        u"mnudisaaktar"_s };
    for (const QString& key : written)
        EXPECT_NE(f.caption(u"frmstok"_s, key, u"?"_s), u"?"_s) << key.toStdString();
    EXPECT_EQ(f.caption(u"menu_button"_s, u"actSil"_s, u"?"_s), u"Sil"_s);
    EXPECT_EQ(f.caption(u"menu_button"_s, u"btnYazdir"_s, u"?"_s), u"Yazdır"_s);
    const QString text = fileText();
    // The last entry carries an equals sign so that rdtur_0 and its neighbours do not match it. It
    // stands for the group's title, which gets no key.
    for (const char16_t* absent : { u"grpbos", u"mnugizli", u"mnuexcel", u"tbana", u"pmliste", u"rdtur=" })
        EXPECT_FALSE(text.contains(QString::fromUtf16(absent))) << QString::fromUtf16(absent).toStdString();
    EXPECT_FALSE(text.contains(u"[frmstok]\nbtnyazdir"_s)); // a toolbar's button is only a toolbar button
    EXPECT_FALSE(text.section(u"[menu_button]"_s, 1).contains(u"btnkaydet"_s));

    // A given section replaces the form's name.
    TfrmLisan::fnk_Dil_Save(&form, u"ortak"_s);
    // The section ortak starts without keys, so lblAd is written with the text it shows now, the
    // Name set by the first walk, and not with Adı.
    EXPECT_TRUE(fileText().contains(u"[ortak]\nlblad=\"Name\"\n"_s));
}

TEST_F(LisanTest, AWriteErrorEndsTheWalkAndKeepsWhatWasSet)
{
    // A subfolder of its own can be deleted without touching the rest of the language folder. The
    // path ends in a slash, which chopped(1) takes off below to name the blocking file.
    const QString dir = AktifDizin.dir_langfileDir + u"yalniz/"_s;
    AktifDizin.dir_langfileDir = dir;
    useFile(u"[frm]\nlbl1=\"Bir\"\nlbl3=\"Üç\"\n"_s);
    LisanFile::shared().switchTo(AktifDizin.dir_langfileName); // read before the folder goes
    // The folder becomes a plain file: nothing can be written there any more.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    writeText(dir.chopped(1), u"x"_s);

    QWidget form;
    form.setObjectName(u"frm"_s);
    QLabel* labels[3];
    // The walk is expected to meet the labels in this order. lbl1 is in the file, lbl2 is missing
    // and forces the write that fails, and lbl3 has a translation that it must not get.
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(u"L"_s + QString::number(i + 1), &form);
        labels[i]->setObjectName(u"lbl"_s + QString::number(i + 1));
        labels[i]->setProperty("tag", 1);
    }
    TfrmLisan::fnk_Dil_Form_Save(&form, {});
    EXPECT_EQ(labels[0]->text(), u"Bir"_s);
    EXPECT_EQ(labels[1]->text(), u"L2"_s);
    EXPECT_EQ(labels[2]->text(), u"L3"_s); // not reached

    // The walk above ended without an exception, while a single lookup passes the error on to its
    // caller.
    EXPECT_THROW(TfrmLisan::fnk_Dil_Ini_Ayar(u"frm"_s, u"lbl9"_s, u"L9"_s), LisanFileError);
}

TEST_F(LisanTest, GridColumnsTakeCaptionsFromGridField)
{
    useFile(u"[grid_field]\ncolstokkodu=\"Code\"\n"_s);
    db::MemDataset stok;
    stok.addField(u"STOKKODU"_s, db::FieldType::String, 20);
    stok.addField(u"STOKADI"_s, db::FieldType::String, 50);
    stok.addField(u"REF_NO"_s, db::FieldType::Integer);
    stok.createDataSet();
    QWidget form;
    // Both grids show the same dataset and differ in the tag alone. Captions belong to a grid's
    // columns, so the untagged grid keeps Kodu while the other one changes.
    auto grid = [&](int tag) {
        auto* g = new ui::DataGrid(&form);
        g->setProperty("tag", tag);
        g->setDataSet(&stok);
        g->setColumnName(u"STOKKODU"_s, u"colStokKodu"_s);
        g->setColumnCaption(u"STOKKODU"_s, u"Kodu"_s);
        g->setColumnName(u"STOKADI"_s, u"colStokAdi"_s);
        g->setColumnCaption(u"STOKADI"_s, u"Adı"_s);
        g->setColumnCustomizable(u"REF_NO"_s, false);
        return g;
    };
    ui::DataGrid* shown = grid(1);
    ui::DataGrid* untagged = grid(0);

    // The section handed in does not reach the column captions: they are looked up under
    // grid_field, keyed by the column's name and not by the field's.
    TfrmLisan::fnk_Dil_Grid_Save(&form, u"frmStok"_s);

    EXPECT_EQ(shown->columnCaption(u"STOKKODU"_s), u"Code"_s);
    EXPECT_EQ(shown->columnCaption(u"STOKADI"_s), u"Adı"_s);
    EXPECT_EQ(shown->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Code"_s);
    EXPECT_EQ(untagged->columnCaption(u"STOKKODU"_s), u"Kodu"_s);
    EXPECT_EQ(fileText(), u"[grid_field]\ncolstokkodu=\"Code\"\ncolstokadi=\"Adı\"\n"_s);
}

namespace {

struct LisanRow {
    QString section, key, value;
    bool operator==(const LisanRow&) const = default;
};

// Walks the window's live dataset, so the cursor is left past the last row. Locate a row again
// before editing it after this call.
std::vector<LisanRow> rowsOf(TfrmLisan& w)
{
    std::vector<LisanRow> out;
    db::MemDataset& m = w.memLisanData();
    for (m.first(); !m.eof(); m.next())
        out.push_back({ m.fieldByName(u"Selection"_s)->asString(), m.fieldByName(u"Key"_s)->asString(),
            m.fieldByName(u"Value"_s)->asString() });
    return out;
}

// Stores the position in the language box, which tmrDilSecTimer reads. In these tests 0 stands for
// lang-tr.lng, 1 for lang-en.lng and 2 for lang-az.lng.
void storeLanguage(int index)
{
    fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"GenelAyarlar"_s, u"cbProgramLanguage"_s, index, 1, true, false);
}

} // namespace

TEST_F(LisanTest, WindowLoadsTheStoredLanguageLastSectionFirst)
{
    const QString en = u"[frmGiris]\nlblKullanici=\"User\"\nbtnGiris=Login\n[ana_menu]\nmnustok=\"Stock\"\n"_s;
    writeText(AktifDizin.dir_langfileDir + u"lang-en.lng"_s, en);
    storeLanguage(1);

    TfrmLisan w;
    w.tmrDilSecTimer();
    EXPECT_EQ(w.cbProgramLanguage()->currentText(), u"English"_s);
    EXPECT_EQ(AktifDizin.dir_langfileName, AktifDizin.dir_langfileDir + u"lang-en.lng"_s);
    // The file's order is turned round inside a section too: btnGiris, written second, comes
    // before lblKullanici. Names keep the case they have in the file, and the quotes around values
    // are gone.
    EXPECT_EQ(rowsOf(w),
        (std::vector<LisanRow> { { u"ana_menu"_s, u"mnustok"_s, u"Stock"_s },
            { u"frmGiris"_s, u"btnGiris"_s, u"Login"_s }, { u"frmGiris"_s, u"lblKullanici"_s, u"User"_s } }));
    EXPECT_EQ(readText(AktifDizin.dir_langfileName), en); // loading writes nothing

    // A stored position the box does not offer keeps the chosen language.
    storeLanguage(7);
    w.tmrDilSecTimer();
    EXPECT_EQ(w.cbProgramLanguage()->currentIndex(), 1);
    EXPECT_EQ(w.memLisanData().recordCount(), 3);
}

TEST_F(LisanTest, EditedValueIsWrittenBackAndAQuoteSurvivesRepeatedSaves)
{
    useFile(u""_s, u"lang-tr.lng"_s);
    const QString name = u"Müşteri \"Özel\" Kartı"_s;
    TfrmLisan::fnk_Dil_Ini_Ayar(u"frmCari"_s, u"lblBaslik"_s, u"Başlık"_s);
    TfrmLisan w;
    storeLanguage(0);
    w.tmrDilSecTimer();

    db::MemDataset& m = w.memLisanData();
    ASSERT_TRUE(m.locate(u"Key"_s, u"lblbaslik"_s));
    // Only the value can be edited in the grid.
    const db::DatasetModel* model = w.grdLisan()->model();
    const int row = model->currentRow();
    for (const auto& [field, editable] :
        { std::pair { u"Selection"_s, false }, { u"Key"_s, false }, { u"Value"_s, true } })
        EXPECT_EQ(bool(model->flags(model->index(row, model->columnOfField(field))) & Qt::ItemIsEditable), editable)
            << field.toStdString();
    m.edit();
    m.fieldByName(u"Value"_s)->setValue(name);
    ASSERT_TRUE(m.post());
    const QString saved = readText(AktifDizin.dir_langfileName);
    EXPECT_EQ(saved, u"[frmcari]\nlblbaslik=\"Müşteri \"\"Özel\"\" Kartı\"\n"_s);

    // Each round shows the value again and posts it unchanged, as a user leaving the row does.
    for (int round = 0; round < 10; ++round) {
        // Loads the file again, so a mistake in quoting would add up: quotes doubled on saving but
        // not undone on loading would grow from round to round. The reload rebuilds the rows,
        // hence the new locate.
        w.btnIniYukleClick();
        ASSERT_TRUE(m.locate(u"Key"_s, u"lblbaslik"_s));
        EXPECT_EQ(m.fieldByName(u"Value"_s)->asString(), name);
        m.edit();
        m.fieldByName(u"Value"_s)->setValue(m.fieldByName(u"Value"_s)->asString());
        ASSERT_TRUE(m.post());
    }
    EXPECT_EQ(readText(AktifDizin.dir_langfileName), saved);
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmCari"_s, u"lblBaslik"_s, u"?"_s), name);
}

TEST_F(LisanTest, SwitchingLanguagesMovesTheSharedCopy)
{
    const QString dir = AktifDizin.dir_langfileDir;
    writeText(dir + u"lang-az.lng"_s, u"[frmgiris]\nbtngiris=\"Daxil ol\"\n"_s);
    useFile(u""_s, u"lang-tr.lng"_s);
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"btnGiris"_s, u"Giriş"_s), u"Giriş"_s);

    storeLanguage(0);
    TfrmLisan w;
    // Loading needs the event loop, so the loop below polls up to 100 times for 20 ms, two seconds
    // in all, and stops as soon as a row is there.
    w.show();
    // The stored choice is read after the window shows.
    for (int i = 0; i < 100 && w.memLisanData().recordCount() == 0; ++i)
        QTest::qWait(20);
    EXPECT_EQ(rowsOf(w), (std::vector<LisanRow> { { u"frmgiris"_s, u"btngiris"_s, u"Giriş"_s } }));
    EXPECT_TRUE(w.isMaximized());

    w.cbProgramLanguage()->setCurrentIndex(2); // loads at once while showing
    EXPECT_EQ(LisanFile::shared().fileName(), dir + u"lang-az.lng"_s);
    EXPECT_EQ(rowsOf(w), (std::vector<LisanRow> { { u"frmgiris"_s, u"btngiris"_s, u"Daxil ol"_s } }));
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"btnGiris"_s, u"Giriş"_s), u"Daxil ol"_s);

    // The settings' switch: later lookups write into the new file only.
    fnk_DilDosyasiDegistir(u"lang-en.lng"_s);
    // This test has put nothing into lang-en.lng before, so the default is written there. The last
    // check shows that lang-tr.lng kept the text of the first lookup.
    EXPECT_EQ(TfrmLisan::fnk_Dil_Ini_Ayar(u"frmGiris"_s, u"btnGiris"_s, u"Login"_s), u"Login"_s);
    EXPECT_EQ(readText(dir + u"lang-en.lng"_s), u"[frmgiris]\nbtngiris=\"Login\"\n"_s);
    EXPECT_EQ(readText(dir + u"lang-tr.lng"_s), u"[frmgiris]\nbtngiris=\"Giriş\"\n"_s);

    // While hidden, a choice does not load.
    w.hide();
    // The box stood at position 2, so this is a real change, yet the shared copy stays with the
    // file chosen by the settings' switch.
    w.cbProgramLanguage()->setCurrentIndex(0);
    EXPECT_EQ(LisanFile::shared().fileName(), dir + u"lang-en.lng"_s);
}
