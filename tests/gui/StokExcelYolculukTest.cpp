// The spreadsheet import of stock cards on the display, opened from the menu (309) into the main
// window's page: "Aktarma Başlat" before the name is mapped says so and writes nothing; a file
// chosen through "Excel Dosyası Yükle", its columns picked in the mapping boxes with the mouse and
// the opening balance ticked, stores the named rows as cards with their opening rows.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokALExcelU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/stok/StokExcelTestSupport.h"
#include "tests/support/SheetSampleSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using gui::c;

class StokExcelYolculuk : public StokExcelTest {
protected:
    void SetUp() override
    {
        StokExcelTest::SetUp();
        m_kayit = EkranKaydi();
        fnk_StokExcelKaydet(EkranKaydi());
        ASSERT_TRUE(m_dizin.isValid());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        EkranKaydi() = m_kayit;
        StokExcelTest::TearDown();
    }

    // Opens the box's list with a click and clicks the entry, as the user picks a column.
    static void sec(QComboBox* kutu, const QString& metin)
    {
        const int i = kutu->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        gui::tikla(kutu);
        QAbstractItemView* liste = kutu->view();
        ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->isVisible(); }, 2000));
        // The list takes no release for a double-click's time after it opens.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect r = liste->visualRect(kutu->model()->index(i, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(QTest::qWaitFor([liste] { return !liste->isVisible(); }, 2000));
        EXPECT_EQ(kutu->currentText(), metin);
    }

    std::unique_ptr<gui::AnaPencere> ana;
    QTemporaryDir m_dizin;

private:
    TEkranKaydi m_kayit;
};

TEST_F(StokExcelYolculuk, AMappedSheetBecomesCardsWithTheirOpeningRows)
{
    const QString dosya = m_dizin.filePath(u"stoklar.xlsx"_s);
    ASSERT_TRUE(stokOrnegiXlsxYaz(dosya));

    fnkMenuSEC(309);
    TfrmStokALExcel& f = frmStokALExcel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"Excel den Stok AL"_s);
    EXPECT_EQ(c<QLabel>(f, "lblStokKartSayisi")->text(), u"Stok Kartı Sayisi:0"_s);

    {
        Dialogs::ScriptedAnswers cevap;
        cevap.pushText(dosya);
        gui::tikla(c<QPushButton>(f, "btnExcelYukle"));
        EXPECT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(c<QLabel>(f, "lblExcelKayitSayisi")->text(), u"Excel Kayit Sayisi:6"_s);

        // Nothing mapped: the name's mapping is asked for and nothing is written.
        gui::tikla(c<QPushButton>(f, "btnAktar"));
        EXPECT_EQ(cevap.texts().mid(1),
            QStringList { u"Stok adı alanı eşleştirilmemişStok Adını Excel tablonuzdaki alan adı ile eşleştirip tekrar deneyin."_s });
    }
    EXPECT_FALSE(f.aktarimSuruyor());
    EXPECT_TRUE(kartlar(u"STOKID"_s).isEmpty());

    sec(c<QComboBox>(f, "ExlStokAdi"), u"Stok Adı"_s);
    sec(c<QComboBox>(f, "ExlStokKodu"), u"Stok Kodu"_s);
    sec(c<QComboBox>(f, "ExlSatisFiyat1"), u"Satış"_s);
    sec(c<QComboBox>(f, "ExlStokMiktar"), u"Miktar"_s);
    gui::isaretle(c<QCheckBox>(f, "chkDevirAktar"));
    ASSERT_TRUE(c<QCheckBox>(f, "chkDevirAktar")->isChecked());

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    gui::tikla(c<QPushButton>(f, "btnAktar"));
    EXPECT_EQ(cevap.texts(),
        QStringList { u"Excel Tablosundan 6 tane Stok Kartı Aktarılacak\rAktarmayı başlatmak istiyor musunz"_s });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.aktarimSuruyor(); }, 10000));
    EXPECT_EQ(cevap.texts().size(), 1) << cevap.texts().join(u"\n"_s).toStdString();

    EXPECT_EQ(kartlar(u"STOKKODUTXT, STOKADI, SATISFIYAT1, EXCELDENGELDI"_s),
        (QStringList { u"S-001|Çay 1 kg|150.75|1"_s, u"1002|Kahve s  Özel x|0|1"_s, u"S-003|Şeker|40|1"_s,
            u"S-004|Un|35|1"_s, u"S-006|İncir|0|1"_s }));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKADI, MIKTAR, CARIID, DEPOID FROM "_s + tablo()
                      + u" WHERE HAREKETTURKODU=1 ORDER BY CARIHAREKETID"_s),
        (QStringList { u"Çay 1 kg|4|%1|%2"_s.arg(m_devirCari).arg(m_depo),
            u"Kahve s  Özel x|12.5|%1|%2"_s.arg(m_devirCari).arg(m_depo),
            u"İncir|2.5|%1|%2"_s.arg(m_devirCari).arg(m_depo) })); // no opening row of 0
    const QString memo = c<QPlainTextEdit>(f, "memoDurum")->toPlainText();
    EXPECT_TRUE(memo.contains(u"ERR : Miktar Okunamadı "_s)) << memo.toStdString();
    EXPECT_EQ(c<QLabel>(f, "lblStokKartSayisi")->text(), u"Stok Kartı Sayisi:5"_s);
}

} // namespace
