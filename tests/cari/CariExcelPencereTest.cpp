// The import window: its boxes and options as the run reads them, and the commands that must not
// start anything without a sheet.
#include "cari/CariALExcelU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "tests/cari/CariTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using CariExcelPencereTest = CariDbTest;

// Finds a control by type and object name. A missing name is only recorded as a failure and null
// is still returned, so the names passed in must exist: the callers below use the result at once.
template <typename T> T* w(const QWidget& f, const char16_t* ad)
{
    T* p = f.findChild<T*>(QString::fromUtf16(ad));
    EXPECT_TRUE(p) << QString::fromUtf16(ad).toStdString();
    return p;
}

TEST_F(CariExcelPencereTest, BoxesAndOptionsGiveTheRunItsSettings)
{
    TfrmCariALExcel f;
    EXPECT_EQ(f.objectName(), u"frmCariALExcel"_s);
    EXPECT_EQ(f.windowTitle(), u"Excel'den Cari Kart Al"_s);
    // The loop runs over the field table itself, so a field added there needs a combo box named
    // after kutu and a label named "lbl" plus kutu, captioned with etiket and " :".
    for (const TExcelKartAlani& a : fnk_ExcelKartAlanlari()) {
        auto* cb = f.findChild<QComboBox*>(a.kutu);
        ASSERT_TRUE(cb) << a.kutu.toStdString();
        EXPECT_FALSE(cb->isEditable());
        EXPECT_EQ(cb->count(), 1); // the empty entry: not mapped
        auto* l = f.findChild<QLabel*>(u"lbl"_s + a.kutu);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), a.etiket + u" :"_s);
    }
    EXPECT_EQ(w<ui::RadioGroup>(f, u"rgSorguKesinligi")->items(), QStringList({ u"VEYA"_s, u"VE"_s }));
    EXPECT_FALSE(w<QCheckBox>(f, u"chkUnvanAyni")->isEnabled());

    f.show();
    const TCariExcelAyar a = f.fnk_Ayar();
    // The boxes still stand on their single empty entry, so no field is paired with a column.
    EXPECT_TRUE(a.eslesme.isEmpty());
    EXPECT_EQ(a.devirTarihi, QDate::currentDate());
    EXPECT_FALSE(a.herAktarmadaOnay);
    EXPECT_TRUE(a.uzerineYazmadanSor);
    EXPECT_TRUE(a.cariKoduAyniIse);
    EXPECT_FALSE(a.ve);

    // Index 1 is "VE" in the item list checked above, which is what turns ve from false to true.
    w<ui::RadioGroup>(f, u"rgSorguKesinligi")->setItemIndex(1);
    w<QCheckBox>(f, u"chkCariKoduAyni")->setChecked(false);
    w<ui::DateEdit>(f, u"edtDevirTarihi")->setDate(QDate(2024, 1, 1));
    EXPECT_TRUE(f.fnk_Ayar().ve);
    EXPECT_FALSE(f.fnk_Ayar().cariKoduAyniIse);
    // Showing the tab again keeps the typed date; a new opening starts with today.
    f.hide();
    f.show();
    EXPECT_EQ(f.fnk_Ayar().devirTarihi, QDate(2024, 1, 1));
    // Unlike hide(), close() ends this opening. It must return true because no run is going on
    // that could refuse it.
    EXPECT_TRUE(f.close());
    f.show();
    EXPECT_EQ(f.fnk_Ayar().devirTarihi, QDate::currentDate());
}

// The three attempts share one window, so each later one also shows that the one before left no
// sheet behind.
TEST_F(CariExcelPencereTest, NothingStartsWithoutASheet)
{
    TfrmCariALExcel f;
    {
        // A cancelled chooser loads nothing.
        Dialogs::ScriptedAnswers cevaplar;
        cevaplar.pushTextCancel();
        f.btnExcelYukleClick();
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::OpenFile);
    }
    {
        // A file that cannot be read says why, is logged as refused and leaves the window as it was.
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(f.fnk_DosyaYukle(u"/yok/boyle-bir-dosya.xlsx"_s));
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::Error);
        // The whole memo is compared, so this one line also proves that the cancelled chooser
        // wrote nothing there.
        EXPECT_EQ(w<QPlainTextEdit>(f, u"memoDurum")->toPlainText(),
            u"/yok/boyle-bir-dosya.xlsx Excel dosyası alınamadı: \"boyle-bir-dosya.xlsx\" dosyası bulunamadı ya da "
            "okunamıyor."_s);
        EXPECT_EQ(w<QComboBox>(f, u"cbSayfaAdi")->count(), 0);
    }
    Dialogs::ScriptedAnswers cevaplar;
    f.btnAktarClick();
    // A single text means the missing sheet is noticed before the start question is asked.
    EXPECT_EQ(cevaplar.texts(), QStringList { u"Excel Tablosu Açılamadı."_s });
    EXPECT_FALSE(f.aktarimSuruyor());
    EXPECT_EQ(w<QPushButton>(f, u"btnAktar")->text(), u"Aktarma Başlat"_s);
}

TEST_F(CariExcelPencereTest, DurdurEndsTheRunBeforeTheNextRowWithoutAQuestion)
{
    // A question here would let the queued rows run under it; "Durdur" stops at once instead.
    const auto kartSayisi = [] {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"ChKart"_s);
        return st->next() ? st->value(0).toInt() : -1;
    };
    // Taken before the run, so the check at the end does not depend on the card table being empty.
    const int once = kartSayisi();
    TfrmCariALExcel f;
    Dialogs::ScriptedAnswers cevaplar; // Evet to the first question
    ASSERT_TRUE(f.fnk_DosyaYukle(QStringLiteral(ZELVO_SOURCE_DIR "/tests/platform/sheet/data/cariler.xls")));
    // On a box that is not editable, setCurrentText selects the entry with this text and changes
    // nothing when there is none, so the heading must match the sheet exactly.
    f.eslesmeKutusu(u"UNVAN"_s)->setCurrentText(u"Ünvan"_s);
    f.btnAktarClick();
    ASSERT_TRUE(f.aktarimSuruyor());
    EXPECT_EQ(w<QPushButton>(f, u"btnAktar")->text(), u"Durdur"_s);
    // The same handler starts and stops. No turn of the event loop lies between the two calls, so
    // no queued row has run yet.
    f.btnAktarClick();
    // These turns let whatever the start queued be delivered. With the stop already requested, the
    // run must end here without writing a card.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(f.aktarimSuruyor());
    EXPECT_EQ(kartSayisi(), once);
    EXPECT_EQ(cevaplar.shown().size(), 1u);
    EXPECT_EQ(w<QPushButton>(f, u"btnAktar")->text(), u"Aktarma Başlat"_s);
}

TEST(CariExcelKayit, MenuOpensTheOneWindow)
{
    TEkranKaydi k;
    EXPECT_FALSE(k.frmCariALExcel.hazir());
    fnk_CariExcelKaydet(k);
    ASSERT_TRUE(k.frmCariALExcel.hazir());
    // Addresses are compared, so the registration has to hand out the shared window itself, and
    // asking twice must not build another.
    EXPECT_EQ(k.frmCariALExcel.form(), &frmCariALExcel());
    EXPECT_EQ(k.frmCariALExcel.form(), k.frmCariALExcel.form());
}

} // namespace
