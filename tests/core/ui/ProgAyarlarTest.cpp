// The settings window over a company database opened as the shared connection and the installed
// fixed definitions: the settings round trip through the controls and the file, "İptal", the
// list pages and their buttons, the shared currency editor and the live language switch.
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/SabitTanimlar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LisanFile.h"
#include "core/ui/ProgAyarlarU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the whole file decoded as UTF-8, or an empty string when it cannot be opened, so a
// missing settings file makes a contains() check fail. It is not opened in text mode: line ends
// come back as stored, and the tests that look for a trailing "\n" depend on that.
QString readIniText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Fixture that puts a company database and a window under test together. The window is constructed
// with the fixture, before SetUp() connects the database, so the tests count on w.show() to fill
// the grids and controls. A test that needs special rows, a dropped table or a saved settings file
// therefore prepares it before calling show().
class ProgAyarlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy() does not overwrite, so the target must not exist yet. A failed assertion
        // here ends SetUp() and the test body is then skipped. The copy has to be in place before
        // the connection is made.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        fnk_DilDosyasiDegistir(u"lang-default.lng"_s);
        // Ayarlar() hands out one shared object, so it is reset before the test and again in
        // TearDown(); otherwise values set by one test would become the starting point of the
        // next.
        Ayarlar() = TProgramAyarlari {};
    }
    void TearDown() override { Ayarlar() = TProgramAyarlari {}; }

    // Finds a control by object name and type. A wrong name or type records a failure and returns
    // null without stopping the test; a caller that must stop asserts on the result itself.
    template <class T> T* kontrol(const QString& ad)
    {
        T* k = w.findChild<T*>(ad);
        EXPECT_NE(k, nullptr) << ad.toStdString();
        return k;
    }
    // click() runs the directly connected handlers before it returns, so the outcome can be
    // checked on the next line. A disabled button ignores it.
    void tikla(const QString& dugme) { kontrol<QPushButton>(dugme)->click(); }
    ui::DataGrid* grid(const QString& ad) { return kontrol<ui::DataGrid>(ad); }
    db::Connection& conn() { return *frmData().Bagla_AdoMainConnect(); }
    // First column of the first row, or an invalid QVariant when the query gives no row; that
    // reads as 0 through toInt() and as an empty string through toString().
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto st = conn().query(sql, params);
        return st->next() ? st->value(0) : QVariant();
    }
    // The values of one field over the rows of a grid's dataset.
    static QStringList degerler(db::RowSet& ds, const QString& alan)
    {
        QStringList r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.valueAt(i, ds.fieldIndex(alan)).toString();
        return r;
    }

    // Declaration order matters: members are destroyed in reverse, so the window goes first, while
    // the scripted answers and the folder still exist.
    ProgramFolder folder { false };
    Dialogs::ScriptedAnswers script;
    TFrmAyarlar w;
};

} // namespace

TEST_F(ProgAyarlarTest, ShowsTheGeneralPageTheNavigationAndTheFixedChoices)
{
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Kordavin Ayarlar"_s);
    EXPECT_EQ(kontrol<QStackedWidget>(u"pcAyarlar"_s)->currentWidget()->objectName(), u"tsGenel"_s);

    QStringList nav;
    auto* agac = kontrol<QTreeWidget>(u"nbAyarlar"_s);
    // Flattens the tree to one "group: item, item" string per group, so a single comparison covers
    // the captions, their grouping and their order.
    for (int g = 0; g < agac->topLevelItemCount(); ++g) {
        QStringList ogeler;
        for (int i = 0; i < agac->topLevelItem(g)->childCount(); ++i)
            ogeler << agac->topLevelItem(g)->child(i)->text(0);
        nav << agac->topLevelItem(g)->text(0) + u": "_s + ogeler.join(u", "_s);
    }
    EXPECT_EQ(nav,
        (QStringList { u"Genel Ayarlar: Genel Ayarlar, Kod Tanımları, Mail Gönderme Ayarları"_s,
            u"Modül Ayarları: Cari Hesap, Kasa Banka, Stok İşlemleri, Fatura Ayarları, "
            u"E-Fatura, Para Birimleri"_s }));
    // Choosing an item shows its page.
    agac->setCurrentItem(agac->topLevelItem(1)->child(1));
    // Group 1, child 1 counts from zero: the second entry of "Modül Ayarları", which is "Kasa
    // Banka".
    EXPECT_EQ(kontrol<QStackedWidget>(u"pcAyarlar"_s)->currentWidget()->objectName(), u"tsKasaBanka"_s);

    auto* dil = kontrol<QComboBox>(u"cbProgramLanguage"_s);
    QStringList diller;
    // Pairs the caption with the item data, the language file name, so a caption tied to the wrong
    // file fails too.
    for (int i = 0; i < dil->count(); ++i)
        diller << dil->itemText(i) + u'=' + dil->itemData(i).toString();
    EXPECT_EQ(diller,
        (QStringList { u"Türkçe=lang-tr.lng"_s, u"English=lang-en.lng"_s, u"Azerbaycan Türkçesi=lang-az.lng"_s }));
    auto* gun = kontrol<QComboBox>(u"cbKasaBanka_TarihFarkGun"_s);
    QStringList gunler;
    for (int i = 0; i < gun->count(); ++i)
        gunler << gun->itemText(i);
    EXPECT_EQ(gunler, fnk_KasaBankaTarihFarkGunleri());
    EXPECT_EQ(gun->currentText(), u"0"_s);
    EXPECT_EQ(kontrol<ui::RadioGroup>(u"rd_efatura_irsaliyebilgi"_s)->items(),
        (QStringList { u"Ayrı ayrı belirt"_s, u"Açıklamaya irsaliye numarası yaz"_s }));

    // isHidden() is asked instead of isVisible() because a control on a page that is not current
    // is invisible as well; isHidden() is true only if the control itself was hidden.
    for (const QString& gizli : { u"cb_efatura_FaturaTutarYaziIleEkle"_s, u"EdtTLBirim"_s, u"EdtKurusBirim"_s,
             u"cariAra_ProfilResmiGoster"_s, u"cbStokBirim"_s })
        EXPECT_TRUE(kontrol<QWidget>(gizli)->isHidden()) << gizli.toStdString();
    EXPECT_EQ(kontrol<QLineEdit>(u"EdtKurusBirim"_s)->text(), u"-Krş"_s);
}

TEST_F(ProgAyarlarTest, EveryKeyRoundTripsThroughTheControlsAndTheFile)
{
    w.show();
    // Every saved setting gets a value other than its default, through its control.
    TProgramAyarlari beklenen;
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        QWidget* k = kontrol<QWidget>(t.anahtar);
        ASSERT_NE(k, nullptr);
        // The variant holds a pointer to a member of TProgramAyarlari. The lambda is instantiated
        // for each member type, and "if constexpr" keeps the branches for other types from being
        // compiled against it.
        std::visit(
            [&](auto uye) {
                // A reference into the expected settings: the value assigned below goes into
                // beklenen and the control alike, which keeps the two in step.
                auto& deger = beklenen.*uye;
                using T = std::decay_t<decltype(deger)>;
                if constexpr (std::is_same_v<T, bool>) {
                    deger = !deger;
                    qobject_cast<QCheckBox*>(k)->setChecked(deger);
                } else if constexpr (std::is_same_v<T, int>) {
                    if (auto* cb = qobject_cast<QComboBox*>(k)) {
                        // For a combo or radio group the upper limit is the last valid index. It
                        // serves as the test value, so it has to differ from the setting's
                        // default.
                        deger = t.enCok;
                        cb->setCurrentIndex(deger);
                    } else if (auto* rg = qobject_cast<ui::RadioGroup*>(k)) {
                        deger = t.enCok;
                        rg->setItemIndex(deger);
                    } else {
                        auto* spin = qobject_cast<QSpinBox*>(k);
                        EXPECT_EQ(spin->minimum(), t.enAz) << t.anahtar.toStdString();
                        EXPECT_EQ(spin->maximum(), t.enCok) << t.anahtar.toStdString();
                        // One below the maximum, so that the value is not simply the one a spin
                        // box would clamp to. With a limit of 9999 this gives the 9998 checked at
                        // the end of the test.
                        deger = t.enCok - 1;
                        spin->setValue(deger);
                    }
                } else if (auto* mm = qobject_cast<QPlainTextEdit*>(k)) {
                    deger = u"birinci satır\nikinci satır"_s;
                    mm->setPlainText(deger);
                } else {
                    // A display pattern must show digits: "dd" and "0" do in all five.
                    deger = (fnk_BicimHatasi(t.anahtar, u"x"_s).isEmpty() ? u"x-"_s : u"dd 0 x-"_s) + t.anahtar;
                    qobject_cast<QLineEdit*>(k)->setText(deger);
                }
            },
            t.uye);
    }
    tikla(u"btnUygula"_s);
    EXPECT_EQ(script.texts(),
        (QStringList { u"Ayarlar Kaydedildi.\nBazı ayarların etkin olması için programı yeniden "
                       u"başlatmanız gerekebilir."_s }));
    EXPECT_FALSE(w.isVisible());
    // The line break is stored as the text #13#10, which keeps the two-line note on a single line
    // of the file; loading has to turn it back into "\n".
    EXPECT_TRUE(readIniText(AktifDizin.dir_iniFileMain)
                    .contains(u"mmefatura_faturanotusabit=birinci satır#13#10ikinci satır\n"_s));

    // Memory is put back to defaults first, so the values compared below can only have come from
    // the file.
    Ayarlar() = TProgramAyarlari {};
    Ayarlar().btnAyarYukleClick();
    for (const AyarTanimi& t : fnk_AyarTanimlari())
        std::visit([&](auto uye) { EXPECT_EQ(Ayarlar().*uye, beklenen.*uye) << t.anahtar.toStdString(); }, t.uye);

    // Shown again, the controls hold what was saved.
    w.show();
    EXPECT_EQ(kontrol<QPlainTextEdit>(u"mmefatura_faturanotusabit"_s)->toPlainText(), u"birinci satır\nikinci satır"_s);
    EXPECT_EQ(kontrol<QSpinBox>(u"edt_efatura_kontorMiktarUyariLimit"_s)->value(), 9998);
    EXPECT_EQ(kontrol<ui::RadioGroup>(u"rd_efatura_irsaliyebilgi"_s)->itemIndex(), 1);
}

TEST_F(ProgAyarlarTest, IptalRestoresTheSavedStateAndUygulaReportsAFileItCannotWrite)
{
    // Writes the defaults first, so that "İptal" has a saved state to go back to.
    ASSERT_TRUE(Ayarlar().btnAyarkaydetClick());
    w.show();
    auto* barkod = kontrol<QCheckBox>(u"cbstok_AyniBarkodKullanilir"_s);
    barkod->setChecked(true);
    Ayarlar().edtfatura_ftrkalem_stokbirlestir = false; // changed in memory, never saved
    tikla(u"btnIptal"_s);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(Ayarlar().cbstok_AyniBarkodKullanilir);
    // True again although it was set to false directly in memory: "İptal" restores the settings
    // object from the saved state, not just the controls.
    EXPECT_TRUE(Ayarlar().edtfatura_ftrkalem_stokbirlestir);
    w.show();
    EXPECT_FALSE(barkod->isChecked());

    // A settings file that cannot be written is no "Kaydedildi".
    ASSERT_TRUE(QFile::remove(AktifDizin.dir_iniFileMain));
    // A directory with the file's name takes its place, so opening it for writing fails.
    ASSERT_TRUE(QDir().mkpath(AktifDizin.dir_iniFileMain));
    tikla(u"btnUygula"_s);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(w.isVisible());
}

// An emptied "Tutar Formatı" is refused: the window says why, puts the last good pattern back
// and stays open; nothing is saved until the patterns are usable.
TEST_F(ProgAyarlarTest, UygulaRefusesAnUnusablePatternAndPutsTheLastGoodOneBack)
{
    Ayarlar().EdtSayiFormatTutar = u"#,##0.00"_s;
    ASSERT_TRUE(Ayarlar().btnAyarkaydetClick());
    w.show();
    auto* tutar = kontrol<QLineEdit>(u"EdtSayiFormatTutar"_s);
    auto* barkod = kontrol<QCheckBox>(u"cbstok_AyniBarkodKullanilir"_s);
    barkod->setChecked(true);
    // Two ways to be unusable: no pattern at all, and one made of quoted literal text with no
    // place for a digit.
    for (const QString& bicim : { QString(), u"'TL'"_s }) {
        SCOPED_TRACE(bicim.toStdString());
        // A fresh recorder for each round, so exactly one message is expected both times.
        Dialogs::ScriptedAnswers cevap;
        tutar->setText(bicim);
        tikla(u"btnUygula"_s);
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_EQ(cevap.texts()[0],
            fnk_BicimHatasi(u"EdtSayiFormatTutar"_s, bicim) + u"\rSon geçerli biçim geri kondu: #,##0.00"_s);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(tutar->text(), u"#,##0.00"_s);
        EXPECT_EQ(Ayarlar().EdtSayiFormatTutar, u"#,##0.00"_s);
        // The box is still ticked in the window, yet the setting is unchanged: the patterns must
        // be checked before any control is copied to the settings.
        EXPECT_FALSE(Ayarlar().cbstok_AyniBarkodKullanilir) << "nothing was taken over";
        EXPECT_TRUE(readIniText(AktifDizin.dir_iniFileMain).contains(u"EdtSayiFormatTutar=#,##0.00\n"_s));
    }
    // No retyping is needed: the refused text was replaced by the good pattern and the tick is
    // still in its control, so this press saves both.
    tikla(u"btnUygula"_s);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Ayarlar().cbstok_AyniBarkodKullanilir);
}

TEST_F(ProgAyarlarTest, CountersShowTheirRowsAndOnlyPrefixNumberAndDigitsAreEditable)
{
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
        + u"Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,ARTISSAYI,YIL) VALUES ('SatisFaturaNo',12,'SF',6,0,'2025')"_s);
    w.show();
    ui::DataGrid* g = grid(u"grdKodlar"_s);
    ASSERT_EQ(g->dataSet()->recordCount(), 1);
    EXPECT_EQ(g->columnCaption(u"KODADI"_s), u"Kod İsmi"_s);
    EXPECT_FALSE(g->columnVisible(u"KODLARID"_s));
    QStringList duzenlenir;
    // Asks the view's model for the flags of row 0, which is why a row was inserted above. Hidden
    // columns are passed over; upper case and sorting make the comparison independent of field
    // spelling and column order.
    for (const QString& alan : g->columnFields()) {
        const QModelIndex i = g->view()->model()->index(0, g->model()->columnOfField(alan));
        if (g->columnVisible(alan) && (g->view()->model()->flags(i) & Qt::ItemIsEditable))
            duzenlenir << alan.toUpper();
    }
    duzenlenir.sort();
    EXPECT_EQ(duzenlenir, (QStringList { u"KODHANESIUZUNLUK"_s, u"METIN"_s, u"SAYI"_s }));

    // An edit still pending when "Uygula" is pressed is saved; one pending at "İptal" is not.
    db::RowSet* ds = g->dataSet();
    // The row is left in edit state without post(), so it is "Uygula" that has to post it.
    ds->edit();
    ds->fieldByName(u"METIN"_s)->setValue(u"SFA"_s);
    tikla(u"btnUygula"_s);
    EXPECT_EQ(scalar(u"SELECT METIN FROM "_s + AktifTabloOnEki + u"Kodlar"_s).toString(), u"SFA"_s);
    w.show();
    ds->edit();
    ds->fieldByName(u"METIN"_s)->setValue(u"XX"_s);
    tikla(u"btnIptal"_s);
    EXPECT_EQ(scalar(u"SELECT METIN FROM "_s + AktifTabloOnEki + u"Kodlar"_s).toString(), u"SFA"_s);
}

TEST_F(ProgAyarlarTest, UnitResetWaitsASecondAndLoadsTheSixteenUsualUnits)
{
    // Loaded ahead of the window, the list gets 19 units and show() leaves them alone. With an
    // untouched table show() itself loads 16, as the test of the failing list expects.
    ui::ComboColumnEditor uzun;
    TFrmAyarlar::fnk_StokBirimListYukle(&uzun); // a company that got the long list first
    ASSERT_EQ(uzun.items().size(), 19u);
    w.show();
    auto* birim = kontrol<QComboBox>(u"cbStokBirim"_s);
    EXPECT_EQ(birim->count(), 19);

    auto* sifirla = kontrol<QPushButton>(u"btnStokBirimSifirla"_s);
    sifirla->click();
    // Checked straight after the click, before the event loop runs: the button is already disabled
    // and the grid empty, and the refill comes later.
    EXPECT_FALSE(sifirla->isEnabled());
    EXPECT_EQ(grid(u"grdStokBirim"_s)->dataSet()->recordCount(), 0);
    // Runs the event loop until the button is enabled again, which marks the end of the refill.
    // The 3000 ms is an upper bound, not a fixed delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sifirla->isEnabled(); }, 3000));
    EXPECT_EQ(birim->count(), 16);
    EXPECT_EQ(birim->itemText(0), u"ADET"_s);
    EXPECT_EQ(birim->itemData(0).toString(), u"C62"_s);
    EXPECT_EQ(birim->findText(u"KM"_s), -1);
    EXPECT_EQ(grid(u"grdStokBirim"_s)->dataSet()->recordCount(), 16);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"STOKBIRIMLIST"_s).toInt(), 16);
}

TEST_F(ProgAyarlarTest, MailSaveWritesTheFirstRowAndReloadsTheSharedMailSettings)
{
    w.show();
    auto* unvan = kontrol<QLineEdit>(u"edtMail_UNVAN"_s);
    EXPECT_TRUE(unvan->isReadOnly()); // no row yet

    // With no row in the table, the first save creates one holding "Firma Adı", and the fields
    // become editable.
    tikla(u"btnMailKaydet"_s);
    EXPECT_EQ(script.texts(), QStringList { u"Mail Ayarlarınız Kaydedildi."_s });
    const QString tablo = SistemTabloOnEki + u"MAILAYAR"_s;
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM "_s + tablo).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT UNVAN FROM "_s + tablo).toString(), u"Firma Adı"_s);
    EXPECT_EQ(unvan->text(), u"Firma Adı"_s);
    ASSERT_FALSE(unvan->isReadOnly());

    // Real key events are sent because they pass through the control as typing does; a read-only
    // field would ignore them, hence the assertion just above.
    QTest::keyClicks(kontrol<QLineEdit>(u"edtMail_STRMAIL"_s), u"muhasebe@ornek.com.tr"_s);
    QTest::keyClicks(kontrol<QLineEdit>(u"edtMail_SMTPPORT"_s), u"587"_s);
    tikla(u"btnMailKaydet"_s);
    // Still one row: the second save updates the existing one instead of adding another.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM "_s + tablo).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT STRMAIL FROM "_s + tablo).toString(), u"muhasebe@ornek.com.tr"_s);
    EXPECT_EQ(scalar(u"SELECT SMTPPORT FROM "_s + tablo).toInt(), 587);
    EXPECT_EQ(frmData().adoMailAyar.fieldByName(u"STRMAIL"_s)->asString(), u"muhasebe@ornek.com.tr"_s);
}

TEST_F(ProgAyarlarTest, CurrencyPageListsEveryCurrencyWhileTheSharedEditorKeepsTheActiveOnes)
{
    // Each row has its part: TRY is the default but not inserted first, GBP is inactive and CHF is
    // active but deleted. The last two must stay out of the shared list.
    const struct {
        const char16_t* kod;
        bool aktif, varsayilan, silindi;
    } satirlar[] = {
        { u"USD", true, false, false },
        { u"TRY", true, true, false },
        { u"GBP", false, false, false },
        { u"CHF", true, false, true },
    };
    for (const auto& s : satirlar)
        conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
                + u"DVZ_PARABIRIMLIST (PARABIRIMID,ADI,AKTIF,VARSAYILAN,SILINDI) VALUES (?,?,?,?,?)"_s,
            { QString::fromUtf16(s.kod), QString::fromUtf16(s.kod), s.aktif, s.varsayilan, s.silindi });
    // Fills the shared list before the window is shown, so that the page's own load can be seen
    // not to disturb it.
    ASSERT_TRUE(w.btn_YukleER_ParaBirimClick());
    const ui::LookupColumnEditor* ed = w.cxER_lup_ParaBirimList();
    EXPECT_EQ(ed->keyField(), u"PARABIRIMID"_s);
    ASSERT_EQ(ed->listColumns().size(), 2u);
    EXPECT_EQ(ed->listColumns()[0].caption, u"PARA BİRİMİ"_s);
    EXPECT_EQ(ed->listColumns()[0].width, 50);
    EXPECT_EQ(ed->listColumns()[1].caption, u"ADI"_s);
    EXPECT_EQ(ed->listColumns()[1].width, 100);

    w.show();
    w.fnk_SayfaGoster(u"tsParaBirimleri"_s);
    EXPECT_EQ(degerler(*grid(u"grdParaBirim"_s)->dataSet(), u"PARABIRIMID"_s),
        (QStringList { u"USD"_s, u"TRY"_s, u"GBP"_s, u"CHF"_s }));
    // The page's reload leaves the grids' currency list alone.
    EXPECT_EQ(degerler(*ed->listSource(), u"PARABIRIMID"_s), (QStringList { u"TRY"_s, u"USD"_s }));
    // A code outside the list gives an invalid value: GBP is on the page but not among the shared
    // rows.
    EXPECT_FALSE(ed->displayText(u"GBP"_s).isValid());
    EXPECT_TRUE(ed->displayText(u"USD"_s).isValid());
}

TEST_F(ProgAyarlarTest, CodeListTickIsSavedInTheFixedDefinitionsDatabase)
{
    w.show();
    w.fnk_SayfaGoster(u"tsKodTanimlari"_s);
    kontrol<QTabWidget>(u"pcKodTanimlari"_s)->setCurrentWidget(kontrol<QWidget>(u"tsTevkifat"_s));
    ui::DataGrid* g = grid(u"grdTevkifat"_s);
    ASSERT_EQ(g->dataSet()->recordCount(), 52);
    // Read from the dataset's current row, which must be row 0, the one ticked below.
    const QString kod = g->dataSet()->fieldByName(u"kodu"_s)->asString();

    // Ticked in the grid, then "Değişiklikleri Kaydet".
    const QModelIndex sik = g->view()->model()->index(0, g->model()->columnOfField(u"SikKullanilan"_s));
    // Setting the check state through the view's model takes the path of a click on the box in the
    // grid.
    ASSERT_TRUE(g->view()->model()->setData(sik, Qt::Checked, Qt::CheckStateRole));
    tikla(u"btnTevkifatKaydet"_s);
    EXPECT_EQ(script.texts(), QStringList { u"KAydedildi..."_s });
    // The result is looked up by code in the database, so a tick that stayed in the grid's dataset
    // would not pass.
    auto sabit = fnk_SabitTanimlarBagla();
    auto st = sabit->query(u"SELECT SikKullanilan FROM efatura_tevkifatkodlist WHERE kodu=?"_s, { kod });
    ASSERT_TRUE(st->next());
    EXPECT_TRUE(st->value(0).toBool());
}

TEST_F(ProgAyarlarTest, LanguageChoiceSwitchesTheCaptionsOnlyWhileShowing)
{
    QFile en(AktifDizin.dir_langfileDir + u"lang-en.lng"_s);
    ASSERT_TRUE(en.open(QIODevice::WriteOnly));
    en.write(u"[frmayarlar]\nbtnuygula=\"Apply\"\n"_s.toUtf8());
    // Closed before the language is switched, so that the buffered text is on disk when the file
    // is read.
    en.close();
    const QString oncekiDosya = AktifDizin.dir_langfileName;

    auto* dil = kontrol<QComboBox>(u"cbProgramLanguage"_s);
    // The window is not shown yet, so changing the selection must leave the active language file
    // alone.
    dil->setCurrentIndex(1);
    EXPECT_EQ(AktifDizin.dir_langfileName, oncekiDosya);

    w.show();
    // show() has put the combo back to index 0. Without that, choosing index 1 again below would
    // be no change and QComboBox would send no signal.
    EXPECT_EQ(dil->currentIndex(), 0);
    EXPECT_EQ(kontrol<QPushButton>(u"btnUygula"_s)->text(), u"Uygula"_s);
    dil->setCurrentIndex(1);
    EXPECT_EQ(AktifDizin.dir_langfileName, AktifDizin.dir_langfileDir + u"lang-en.lng"_s);
    EXPECT_EQ(kontrol<QPushButton>(u"btnUygula"_s)->text(), u"Apply"_s);
}

TEST_F(ProgAyarlarTest, AListThatFailsToLoadDoesNotKeepTheWindowOrTheOtherListsFromOpening)
{
    // Dropped before show(), so the failure happens while the window is loading its lists.
    conn().exec(u"DROP TABLE "_s + AktifTabloOnEki + u"EkVERGILIST"_s);
    w.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(grid(u"grdEkVergi"_s)->dataSet()->active());
    EXPECT_TRUE(grid(u"grdKodlar"_s)->dataSet()->active());
    EXPECT_EQ(grid(u"grdStokBirim"_s)->dataSet()->recordCount(), 16); // loaded after the failing list
    // One error for the one failing list; the lists that load say nothing.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::Error);
}
