// The stock import window: its boxes and options as the run reads them, the file and its rows on
// the content tab with "Stok Ara", and the run stepping one row per turn of the event loop while
// the window refuses a second start and its close.
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "stok/StokALExcelU.h"
#include "stok/StokEkranlari.h"
#include "tests/platform/sheet/SheetTestSupport.h"
#include "tests/stok/StokExcelTestSupport.h"
#include "tests/support/SheetSampleSupport.h"
#include "tests/support/WidgetSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks the control up by type and object name at any depth under f. A missing one records a
// non-fatal failure that names it and returns null, and callers use the result directly, so the
// name must exist on the window.
template <typename T> T* w(const QWidget& f, const char16_t* ad)
{
    T* p = f.findChild<T*>(QString::fromUtf16(ad));
    if (!p)
        ADD_FAILURE() << "no control " << QString::fromUtf16(ad).toStdString();
    return p;
}

// Each test gets its own temporary directory with a fresh sample workbook, on top of the company
// rows of the base fixture. The helpers work the window through its real controls and read back
// its log, its content rows and the stored cards.
class StokExcelPencereTest : public StokExcelTest {
protected:
    void SetUp() override
    {
        // The base comes first: it writes the transfer account and the warehouse that the window
        // offers.
        StokExcelTest::SetUp();
        ASSERT_TRUE(m_dizin.isValid());
        m_xlsx = m_dizin.filePath(u"stoklar.xlsx"_s);
        ASSERT_TRUE(stokOrnegiXlsxYaz(m_xlsx));
    }
    // The path is queued before the click because the click itself opens the file dialog and takes
    // the scripted answer. Exactly one dialog may appear, so this helper suits only files that
    // load without a message.
    static void dosyaSec(TfrmStokALExcel& f, const QString& dosya)
    {
        Dialogs::ScriptedAnswers cevaplar;
        cevaplar.pushText(dosya);
        QTest::mouseClick(w<QPushButton>(f, u"btnExcelYukle"), Qt::LeftButton);
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::OpenFile);
    }
    static QStringList memo(const TfrmStokALExcel& f)
    {
        return w<QPlainTextEdit>(f, u"memoDurum")->toPlainText().split(u'\n');
    }
    // The names the content grid shows, top to bottom.
    static QStringList gosterilen(const TfrmStokALExcel& f)
    {
        QStringList adlar;
        // A search narrows and orders this dataset itself, so walking its records gives the rows
        // in grid order. A row without a name comes back as an empty string.
        db::MemDataset& d = f.icerik();
        for (int i = 0; i < d.recordCount(); ++i)
            adlar << d.valueAt(i, d.fieldIndex(u"Stok Adı"_s)).toString();
        return adlar;
    }
    // Counts rows of the card table whether or not they are marked deleted, since the query has no
    // filter.
    static int kartSayisi() { return kartlar(u"STOKID"_s).size(); }

    QTemporaryDir m_dizin;
    QString m_xlsx;
};

TEST_F(StokExcelPencereTest, BoxesAndOptionsGiveTheRunItsSettings)
{
    // The deleted warehouse is written between the two live ones and uses up an id: with m_depo =
    // 1 it gets 2 and ŞUBE DEPO gets 3, hence m_depo + 2 below.
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ESKİ DEPO"_s }, { u"SILINDI"_s, true } });
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ŞUBE DEPO"_s } });
    // Only this card carries the imported mark, so the window's card count must be 1 although two
    // cards exist.
    kartEkle(u"Çay"_s, u"K1"_s, u"B1"_s, { { u"EXCELDENGELDI"_s, true } });
    kartEkle(u"Kahve"_s, u"K2"_s, u"B2"_s);

    TfrmStokALExcel f;
    EXPECT_EQ(f.objectName(), u"frmStokALExcel"_s);
    EXPECT_EQ(f.windowTitle(), u"Excel den Stok AL"_s);
    // The field table drives the check: each field must have a box under its own object name and a
    // label named "lbl" plus that name.
    for (const TStokExcelAlani& a : fnk_StokExcelAlanlari()) {
        QComboBox* cb = f.eslesmeKutusu(a.alan.kolon);
        ASSERT_TRUE(cb) << a.alan.kolon.toStdString();
        EXPECT_EQ(cb->objectName(), a.alan.kutu);
        EXPECT_FALSE(cb->isEditable());
        EXPECT_EQ(cb->count(), 1); // the empty entry: not mapped
        auto* l = f.findChild<QLabel*>(u"lbl"_s + a.alan.kutu);
        ASSERT_TRUE(l) << a.alan.kutu.toStdString();
        EXPECT_EQ(l->text(), a.alan.etiket + u" :"_s);
    }
    EXPECT_EQ(w<QLabel>(f, u"lblExlStokMiktar")->text(), u"Stok Miktarı Alanı :"_s);
    // This caption has no " :" at its end, so it cannot be one of the labels checked in the loop.
    EXPECT_EQ(w<QLabel>(f, u"lblExlKalanTutar")->text(), u"Kalan Stok Tutar Alanı"_s);
    // The order matters: index 0 is VEYA and index 1 is VE, and fnk_Ayar turns the chosen index
    // into the flag ve.
    EXPECT_EQ(w<ui::RadioGroup>(f, u"rgSorguKesinligi")->items(), QStringList({ u"VEYA"_s, u"VE"_s }));
    EXPECT_EQ(w<QPushButton>(f, u"btnKapat")->text(), u"    Kapat    "_s);

    f.show();
    // Settings are returned as a value read from the controls at the call. This one holds the
    // starting state; b, read after the changes below, must differ.
    const TStokExcelAyar a = f.fnk_Ayar();
    EXPECT_TRUE(a.eslesme.isEmpty());
    EXPECT_FALSE(a.herAktarmadaOnay);
    EXPECT_TRUE(a.uzerineYazmadanSor);
    EXPECT_TRUE(a.stokAdiAyniIse && a.barkodAyniIse && a.stokKoduAyniIse && a.ve);
    EXPECT_FALSE(a.devirAktar || a.alisFiyatiBFiyat);
    EXPECT_EQ(a.devirTarihi, QDate::currentDate());
    EXPECT_EQ(a.devirCariId, m_devirCari);
    EXPECT_EQ(w<QLineEdit>(f, u"edtDevirCari")->text(), u"DEVİR CARİ HESABI"_s);
    // Each entry is compared as name=id. The deleted ESKİ DEPO must not be offered.
    EXPECT_EQ(comboItems(*w<QComboBox>(f, u"cbDepo")), QStringList({ u"MERKEZ DEPO="_s + QString::number(m_depo), u"ŞUBE DEPO="_s + QString::number(m_depo + 2) }));
    EXPECT_EQ(a.depoId, m_depo);
    EXPECT_EQ(w<QLabel>(f, u"lblStokKartSayisi")->text(), u"Stok Kartı Sayisi:1"_s);

    w<ui::RadioGroup>(f, u"rgSorguKesinligi")->setItemIndex(0);
    w<QCheckBox>(f, u"chkBarkodAyni")->setChecked(false);
    w<QCheckBox>(f, u"chkDevirAktar")->setChecked(true);
    // Index 1 is ŞUBE DEPO; the settings must carry its bare name, without the id.
    w<QComboBox>(f, u"cbDepo")->setCurrentIndex(1);
    const TStokExcelAyar b = f.fnk_Ayar();
    EXPECT_FALSE(b.ve);
    EXPECT_FALSE(b.barkodAyniIse);
    EXPECT_TRUE(b.devirAktar);
    EXPECT_EQ(b.depoAdi, u"ŞUBE DEPO"_s);
}

TEST_F(StokExcelPencereTest, LoadedSheetIsMappedAndSearchedInMemory)
{
    TfrmStokALExcel f;
    f.show();
    dosyaSec(f, m_xlsx);
    EXPECT_EQ(memo(f),
        QStringList({ m_xlsx + u" Excel dosyası başarıyla alındı "_s, u"Aktarma alanlarını eşleştirin"_s,
            u"Stoklar isimli sayfa açıldı"_s }));
    EXPECT_EQ(w<QLabel>(f, u"lblExcelKayitSayisi")->text(), u"Excel Kayit Sayisi:6"_s);
    // One blank entry for "not mapped" and the ten column titles of the sheet, eleven in all;
    // nothing follows the "=" because these entries have no value.
    const QStringList sutunlar { u"="_s, u"Stok Kodu="_s, u"Stok Adı="_s, u"Barkod="_s, u"Birim="_s, u"KDV="_s,
        u"Alış="_s, u"Satış="_s, u"Grup="_s, u"Miktar="_s, u"Tutar="_s };
    for (const QString& kolon : { u"STOKADI"_s, u"GRUP"_s, u"MIKTAR"_s, u"TUTAR"_s })
        EXPECT_EQ(comboItems(*f.eslesmeKutusu(kolon)), sutunlar) << kolon.toStdString();
    EXPECT_EQ(comboItems(*w<QComboBox>(f, u"cbAramaAlani")), sutunlar);
    // Loading brings the mapping tab to the front, yet the content rows are already filled, as the
    // next check reads them.
    EXPECT_EQ(w<QTabWidget>(f, u"pgSayfalar")->currentWidget()->objectName(), u"tabEslestirme"_s);
    EXPECT_EQ(gosterilen(f),
        QStringList({ u"Çay 1 kg"_s, u"Kahve's \"Özel\"*"_s, u"Şeker"_s, u"Un"_s, QString(), u"İncir"_s }));

    // The order of the title last clicked holds for what "Stok Ara" finds.
    w<ui::DataGrid>(f, u"grdExcel")->setSortText(u"[Stok Adı] DESC"_s);
    // The box is not emptied by the sort set above: column, text and order together decide what
    // the search lists.
    w<QComboBox>(f, u"cbAramaAlani")->setCurrentText(u"Grup"_s);
    w<QLineEdit>(f, u"edtAranan")->setText(u"GIDA"_s);
    QTest::mouseClick(w<QPushButton>(f, u"btnStokAra"), Qt::LeftButton);
    // Two of the six rows have the group GIDA, and descending order puts Şeker before İncir.
    EXPECT_EQ(gosterilen(f), QStringList({ u"Şeker"_s, u"İncir"_s }));
    // Ticked, the search lists the other four rows. The order is alphabetical, not by code point:
    // Ç (U+00C7) lies above U (U+0055), so a plain descending comparison would put Çay before Un.
    // The row without a name sorts lowest and so comes last.
    w<QCheckBox>(f, u"chkDisinda")->setChecked(true);
    f.btnStokAraClick();
    EXPECT_EQ(gosterilen(f), QStringList({ u"Un"_s, u"Kahve's \"Özel\"*"_s, u"Çay 1 kg"_s, QString() }));
    w<QLineEdit>(f, u"edtAranan")->setText(u"%"_s); // a wildcard is a plain character
    // Unticked again before searching; left on, the rows that do not contain "%" would be listed
    // instead of none.
    w<QCheckBox>(f, u"chkDisinda")->setChecked(false);
    f.btnStokAraClick();
    EXPECT_TRUE(gosterilen(f).isEmpty());
}

// A file refused, whether it does not open or its sheet cannot be read, is logged as refused and
// leaves the file loaded before as it was: never "başarıyla alındı".
TEST_F(StokExcelPencereTest, ARefusedFileIsLoggedAsRefusedAndTheFormerFileStays)
{
    // The package is a real zip, but its sheet XML closes the row while the cell is still open, so
    // the failure comes when the sheet is parsed.
    const QString bozukSayfa = m_dizin.filePath(u"bozuk.xlsx"_s);
    ASSERT_TRUE(sheettest::writeZip(bozukSayfa, sheettest::onePackage(R"(<row r="1"><c r="A1"><v>1</v></row>)")));
    // Plain text under an .xlsx name fails earlier, when the file is opened as a package.
    const QString metin = m_dizin.filePath(u"metin.xlsx"_s);
    {
        QFile f(metin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Stok Kodu;Stok Adı\n");
    }
    TfrmStokALExcel f;
    f.show();
    dosyaSec(f, m_xlsx);
    // The log after the good load, three lines long; whatever follows them was added by the
    // refused file.
    const QStringList once = memo(f);
    for (const QString& dosya : { bozukSayfa, metin }) {
        SCOPED_TRACE(dosya.toStdString());
        // Both kinds of failure give the same reason. It names the file without its folder, while
        // the log line puts the full path before it.
        const QString neden = u"\""_s + QFileInfo(dosya).fileName()
            + u"\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s;
        Dialogs::ScriptedAnswers cevaplar;
        cevaplar.pushText(dosya);
        // Clicked here and not through dosyaSec, which allows one dialog only: a refusal shows a
        // message after the file dialog.
        QTest::mouseClick(w<QPushButton>(f, u"btnExcelYukle"), Qt::LeftButton);
        // The first text belongs to the file dialog and is skipped; the refusal must be the only
        // one after it.
        EXPECT_EQ(cevaplar.texts().mid(1), QStringList { neden });
        EXPECT_EQ(memo(f).mid(once.size()), QStringList { dosya + u" Excel dosyası alınamadı: "_s + neden });
        // The sheet loaded before is still the one mapped and imported.
        EXPECT_EQ(w<QComboBox>(f, u"cbSayfaAdi")->currentText(), u"Stoklar"_s);
        EXPECT_EQ(f.eslesmeKutusu(u"STOKADI"_s)->count(), 11);
        EXPECT_EQ(w<QLabel>(f, u"lblExcelKayitSayisi")->text(), u"Excel Kayit Sayisi:6"_s);
        // Puts the log back to three lines for the next file. Otherwise the second pass would
        // start with four, and mid(3) would return both refusals.
        f.findChild<QPlainTextEdit*>(u"memoDurum"_s)->setPlainText(once.join(u'\n'));
    }
}

TEST_F(StokExcelPencereTest, RunningImportRefusesCommandsAndCloseAndDurdurStopsIt)
{
    // The main window is declared first so that f is destroyed before it. A Qt parent deletes the
    // children still attached to it, and f lives on the stack.
    TfrmAnaForm ana;
    TfrmStokALExcel f;
    ana.fnk_TabForm_Show(&f);
    f.show();
    dosyaSec(f, m_xlsx);
    // The name is the only field mapped, which is enough for the run to open cards.
    f.eslesmeKutusu(u"STOKADI"_s)->setCurrentText(u"Stok Adı"_s);
    auto* sayfalar = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    ASSERT_TRUE(sayfalar);
    // Counted with the window's own tab open, so a close that goes through leaves one fewer.
    const int sekme = sayfalar->count();

    QPushButton* aktar = w<QPushButton>(f, u"btnAktar");
    // What must be locked during a run. The start button is left out because it stays enabled and
    // turns into "Durdur".
    const QList<QWidget*> komutlar { w<QPushButton>(f, u"btnExcelYukle"), w<QComboBox>(f, u"cbSayfaAdi"),
        w<QPushButton>(f, u"btnKapat"), w<QGroupBox>(f, u"grpEslestirme"), w<QGroupBox>(f, u"grpDevir"),
        w<QGroupBox>(f, u"grpSecenekler"), w<QPushButton>(f, u"btnStokAra") };
    // Turns the event loop until n cards exist. The limit of 50 turns makes a stalled run fail
    // instead of hanging, and the exact comparison fails if one turn writes more than one card
    // past the target.
    const auto kartaKadar = [&](int n) {
        for (int tur = 0; tur < 50 && kartSayisi() < n; ++tur)
            QCoreApplication::processEvents();
        EXPECT_EQ(kartSayisi(), n);
    };
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        QTest::mouseClick(aktar, Qt::LeftButton);
        EXPECT_EQ(cevaplar.texts(),
            QStringList { u"Excel Tablosundan 6 tane Stok Kartı Aktarılacak\rAktarmayı başlatmak istiyor musunz"_s });
    }
    ASSERT_TRUE(f.aktarimSuruyor());
    EXPECT_EQ(kartSayisi(), 0); // rows go on the next turns, not inside the click
    EXPECT_EQ(aktar->text(), u"Durdur"_s);
    EXPECT_TRUE(aktar->isEnabled());
    for (QWidget* k : komutlar)
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    kartaKadar(1);
    EXPECT_EQ(w<QProgressBar>(f, u"pbAktarim")->maximum(), 6);
    // One row done out of six: the bar moves with the rows.
    EXPECT_EQ(w<QProgressBar>(f, u"pbAktarim")->value(), 1);
    {
        // The close is answered with yes and still refused: the second text is the window's own
        // notice, and the tab count stays the same.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        ana.fnk_TabForm_Close(&f);
        EXPECT_EQ(cevaplar.texts(),
            QStringList({ u"Excel den Stok AL\rKapatmak istiyor musunuz?"_s,
                u"Aktarma sürüyor. Kapatmadan önce \"Durdur\" ile aktarmayı durdurun."_s }));
    }
    EXPECT_EQ(sayfalar->count(), sekme);
    EXPECT_TRUE(f.aktarimSuruyor());
    // The refused close must not have disturbed the run, so a second card still arrives.
    kartaKadar(2);
    {
        // No answer is scripted, because stopping asks nothing.
        Dialogs::ScriptedAnswers cevaplar;
        QTest::mouseClick(aktar, Qt::LeftButton);
        EXPECT_TRUE(cevaplar.texts().isEmpty());
    }
    // The run need not have ended inside the click, so the loop is turned until it has, for five
    // seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.aktarimSuruyor(); }, 5000));
    EXPECT_EQ(kartSayisi(), 2);
    // New cards are counted among the updated ones, so two rows give 2 and 2, not 2 and 0. No
    // opening rows are written as that option was left off.
    EXPECT_EQ(memo(f).last(),
        u"Aktarma durduruldu. Güncellenen kart: 2 (yeni açılan: 2), devir kaydı: 0, hücresi okunamayan satır: 0, "
        "aktarılmayan satır: 0."_s);
    EXPECT_EQ(aktar->text(), u"Aktarma Başlat"_s);
    for (QWidget* k : komutlar)
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();
    EXPECT_EQ(w<QLabel>(f, u"lblStokKartSayisi")->text(), u"Stok Kartı Sayisi:2"_s);
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        ana.fnk_TabForm_Close(&f);
    }
    EXPECT_EQ(sayfalar->count(), sekme - 1);
    // The window object outlives its tab here, so this shows that closing emptied its list of
    // sheets.
    EXPECT_EQ(w<QComboBox>(f, u"cbSayfaAdi")->count(), 0);
}

// No database fixture is needed: the registry entry is empty until the stock screens are
// registered, and then must hand out the very object frmStokALExcel() returns.
TEST(StokExcelKayit, MenuOpensTheOneWindow)
{
    TEkranKaydi k;
    EXPECT_FALSE(k.frmStokALExcel.hazir());
    fnk_StokEkranlariniKaydet(k);
    ASSERT_TRUE(k.frmStokALExcel.hazir());
    EXPECT_EQ(k.frmStokALExcel.form(), &frmStokALExcel());
}

} // namespace
