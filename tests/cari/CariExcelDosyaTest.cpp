// The import window over real spreadsheet files: a file chosen through the chooser, the sheet box
// re-opening the chosen sheet, the same sheet as .xlsx and .xls giving the same cards, and the run
// stepping one row per turn of the event loop while the window refuses a second start and its close.
#include "cari/CariALExcelU.h"
#include "core/ProgramState.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DateEdit.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/support/SheetSampleSupport.h"
#include "tests/support/WidgetSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace {

// A control of the window by its name.
template <typename T> T* k(const QWidget& f, const char16_t* ad)
{
    T* p = f.findChild<T*>(QString::fromUtf16(ad));
    if (!p)
        ADD_FAILURE() << "no control " << QString::fromUtf16(ad).toStdString();
    return p;
}

// A sheet to write: its name, its heading row and its rows (text or number cells; an invalid
// QVariant leaves the cell empty).
struct TSayfa {
    const char* ad;
    QStringList basliklar;
    std::vector<QVariantList> satirlar;
};

void xlsxYaz(const QString& yol, const std::vector<TSayfa>& sayfalar)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(yol).constData());
    ASSERT_TRUE(wb);
    for (const TSayfa& s : sayfalar) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.ad);
        const auto yaz = [&](lxw_row_t r, lxw_col_t c, const QVariant& v) {
            if (!v.isValid())
                return;
            if (v.typeId() == QMetaType::QString)
                worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
        };
        for (qsizetype c = 0; c < s.basliklar.size(); ++c)
            yaz(0, lxw_col_t(c), s.basliklar[c]);
        for (size_t r = 0; r < s.satirlar.size(); ++r)
            for (qsizetype c = 0; c < s.satirlar[r].size(); ++c)
                yaz(lxw_row_t(r + 1), lxw_col_t(c), s.satirlar[r][c]);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}


const QString kOrnekXls = QStringLiteral(ZELVO_SOURCE_DIR "/tests/platform/sheet/data/cariler.xls");

class CariExcelDosyaTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TL"_s;
        ASSERT_TRUE(m_dizin.isValid());
    }
    void TearDown() override
    {
        ProgramInfo.paraBirimInfo.ParaBirimID = m_paraBirimi;
        CariDbTest::TearDown();
    }

    QString yol(const QString& ad) const { return m_dizin.filePath(ad); }

    // "Excel Dosyası Yükle" with the chooser answering the file.
    static void dosyaSec(TfrmCariALExcel& f, const QString& dosya)
    {
        Dialogs::ScriptedAnswers cevaplar;
        cevaplar.pushText(dosya);
        QTest::mouseClick(k<QPushButton>(f, u"btnExcelYukle"), Qt::LeftButton);
        ASSERT_EQ(cevaplar.shown().size(), 1u) << cevaplar.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::OpenFile);
    }

    // Chooses the sheet column in the mapping box of a card column ("UNVAN", "BORC", ...).
    static void esle(TfrmCariALExcel& f, const QString& kolon, const QString& sutun)
    {
        QComboBox* cb = f.eslesmeKutusu(kolon);
        ASSERT_TRUE(cb) << kolon.toStdString();
        const int i = cb->findText(sutun, Qt::MatchExactly);
        ASSERT_GE(i, 1) << sutun.toStdString();
        cb->setCurrentIndex(i);
    }

    // The window's run to its end, with "Evet" to the first question; the questions asked.
    static QStringList aktar(TfrmCariALExcel& f)
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        QTest::mouseClick(k<QPushButton>(f, u"btnAktar"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.aktarimSuruyor(); }, 10000));
        return cevaplar.texts();
    }

    static QStringList memo(const TfrmCariALExcel& f)
    {
        return k<QPlainTextEdit>(f, u"memoDurum")->toPlainText().split(u'\n');
    }

    static QStringList kartlar()
    {
        return queryRows(conn(),
            u"SELECT CARIID, CHKODUTXT, UNVAN, YETKILI, SEHIR1, EKACIKLAMA, OZELKOD1, POSTAKODU, EXCELDENGELDI FROM "_s
                + AktifTabloOnEki + u"CHKART ORDER BY CARIID"_s);
    }
    static QStringList devirler()
    {
        return queryRows(conn(),
            u"SELECT CARIID, UNVAN, ACIKLAMA, ISLEMKODU, TUTAR, BORC, ALACAK, PARABIRIMID FROM "_s + tablo()
                + u" ORDER BY CARIHAREKETID"_s);
    }
    static int kartSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"CHKART"_s);
        return st->next() ? st->value(0).toInt() : -1;
    }

    QTemporaryDir m_dizin;
    QString m_paraBirimi;
};

TEST_F(CariExcelDosyaTest, ChosenSecondSheetIsOpenedMappedAndTransferred)
{
    const QString dosya = yol(u"cariler.xlsx"_s);
    xlsxYaz(dosya,
        {
            { "Bilgi", { u"Ünvan"_s, u"Açıklama"_s }, { { u"Bu sayfa aktarılmaz"_s, u"not"_s } } },
            { "Cariler", { u"Kod"_s, u"Ünvan"_s, u"Yetkili"_s, u"Şehir"_s, u"Borç"_s, u"Alacak"_s },
                {
                    { u"K-1"_s, u"Anka Yapı Ltd. Şti."_s, u"Ayşe Kara"_s, u"İzmir"_s, u"1.250,50"_s, {} },
                    { 1001.0, u"Beta Gıda"_s, {}, u"Bursa"_s, 0.0, 99.9 },
                    { u"K-3"_s, {}, u"Ali"_s, {}, 5.0, {} }, // no title: skipped
                } },
        });
    ASSERT_FALSE(HasFailure());

    TfrmCariALExcel f;
    f.show();
    dosyaSec(f, dosya);
    EXPECT_EQ(comboItems(*k<QComboBox>(f, u"cbSayfaAdi")), QStringList({ u"Bilgi="_s, u"Cariler="_s }));
    EXPECT_EQ(k<QComboBox>(f, u"cbSayfaAdi")->currentText(), u"Bilgi"_s);
    EXPECT_EQ(comboItems(*f.eslesmeKutusu(u"UNVAN"_s)), QStringList({ u"="_s, u"Ünvan="_s, u"Açıklama="_s }));
    esle(f, u"UNVAN"_s, u"Ünvan"_s);
    esle(f, u"EKACIKLAMA"_s, u"Açıklama"_s);

    // Choosing the second sheet opens it: every box offers its columns and keeps a column it has.
    k<QComboBox>(f, u"cbSayfaAdi")->setCurrentIndex(1);
    emit k<QComboBox>(f, u"cbSayfaAdi")->activated(1);
    const QStringList sutunlar { u"="_s, u"Kod="_s, u"Ünvan="_s, u"Yetkili="_s, u"Şehir="_s, u"Borç="_s, u"Alacak="_s };
    for (const QString& kolon : { u"CHKODUTXT"_s, u"UNVAN"_s, u"POSTAKODU"_s, u"BORC"_s, u"ALACAK"_s })
        EXPECT_EQ(comboItems(*f.eslesmeKutusu(kolon)), sutunlar) << kolon.toStdString();
    EXPECT_EQ(f.eslesmeKutusu(u"UNVAN"_s)->currentText(), u"Ünvan"_s);
    EXPECT_EQ(f.eslesmeKutusu(u"EKACIKLAMA"_s)->currentText(), QString());
    EXPECT_EQ(memo(f),
        QStringList({ dosya + u" Excel dosyası başarıyla alındı "_s, u"Aktarma alanlarını eşleştirin"_s,
            u"Bilgi isimli sayfa açıldı"_s, u"Cariler isimli sayfa açıldı"_s }));

    esle(f, u"CHKODUTXT"_s, u"Kod"_s);
    esle(f, u"YETKILI"_s, u"Yetkili"_s);
    esle(f, u"SEHIR1"_s, u"Şehir"_s);
    esle(f, u"BORC"_s, u"Borç"_s);
    esle(f, u"ALACAK"_s, u"Alacak"_s);
    k<ui::DateEdit>(f, u"edtDevirTarihi")->setDate(QDate(2024, 1, 1));

    const QStringList sorular = aktar(f);
    ASSERT_EQ(sorular.size(), 1);
    EXPECT_TRUE(sorular[0].startsWith(u"Excel Tablosundan 3 tane Cari Kart Aktarılacak."_s))
        << sorular[0].toStdString();
    EXPECT_EQ(kartlar(),
        QStringList({ u"1|K-1|Anka Yapı Ltd. Şti.|Ayşe Kara|İzmir|NULL|NULL|NULL|1"_s,
            u"2|1001|Beta Gıda||Bursa|NULL|NULL|NULL|1"_s }));
    EXPECT_EQ(devirler(),
        QStringList({
            u"1|Anka Yapı Ltd. Şti.|DEVİR BORÇ BAKİYESİ |0|1250.5|1250.5|0|TRY"_s,
            u"2|Beta Gıda|DEVİR ALACAK BAKİYESİ |1|99.9|0|99.9|TRY"_s,
        }));
    auto tarihler = conn().query(u"SELECT DISTINCT TARIH FROM "_s + tablo());
    ASSERT_TRUE(tarihler->next());
    EXPECT_EQ(fromJetDate(tarihler->value(0).toDouble()), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(tarihler->next());
    EXPECT_EQ(memo(f).last(), u"Aktarma tamamlandı. Açılan kart: 2, güncellenen kart: 0, aktarılmayan satır: 0."_s);
}

TEST_F(CariExcelDosyaTest, SameSheetAsXlsxAndAsXlsGivesTheSameCards)
{
    const QString xlsx = yol(u"cariler.xlsx"_s);
    ASSERT_TRUE(cariOrnegiXlsxYaz(xlsx));
    ASSERT_FALSE(HasFailure());

    // Each file into an empty company: what was written, with the sheet box and the memo.
    const auto aktarDosya = [&](const QString& dosya) {
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"CHKART"_s);
        conn().exec(u"DELETE FROM "_s + tablo());
        conn().exec(u"DELETE FROM sqlite_sequence"_s);
        TfrmCariALExcel f;
        f.show();
        dosyaSec(f, dosya);
        EXPECT_EQ(comboItems(*k<QComboBox>(f, u"cbSayfaAdi")), QStringList({ u"Cariler="_s, u"Notlar="_s, u"Boş="_s }));
        esle(f, u"CHKODUTXT"_s, u"Cari Kodu"_s);
        esle(f, u"UNVAN"_s, u"Ünvan"_s);
        esle(f, u"YETKILI"_s, u"Ünvan1"_s);
        esle(f, u"EKACIKLAMA"_s, u"Tarih"_s);
        esle(f, u"OZELKOD1"_s, u"Saat"_s);
        esle(f, u"POSTAKODU"_s, u"F5"_s);
        esle(f, u"BORC"_s, u"Borç"_s);
        esle(f, u"ALACAK"_s, u"Alacak"_s);
        k<ui::DateEdit>(f, u"edtDevirTarihi")->setDate(QDate(2024, 1, 1));
        QStringList sonuc = aktar(f);
        sonuc << memo(f).mid(3) << tabloResmi(AktifTabloOnEki + u"CHKART"_s) << tabloResmi(tablo());
        return sonuc;
    };
    const QStringList xlsSonucu = aktarDosya(kOrnekXls);
    const QStringList xlsxSonucu = aktarDosya(xlsx);
    EXPECT_EQ(xlsxSonucu, xlsSonucu);

    // And what they both wrote: the row without a title is skipped silently, the one with a
    // negative amount whole and reported.
    EXPECT_EQ(kartlar(),
        QStringList({ u"1|C-001|Çağlar Şişe Ltd. Şti.|İkinci ünvan|NULL|15.03.2024|14:30:00||1"_s,
            u"2|C-002|Öztürk Gıda||NULL|05.01.2024 08:15:30||not|1"_s }));
    EXPECT_EQ(
        queryRows(conn(), u"SELECT CARIID, ACIKLAMA, BORC, ALACAK FROM "_s + tablo() + u" ORDER BY CARIHAREKETID"_s),
        QStringList({ u"1|DEVİR BORÇ BAKİYESİ |1250.5|0"_s, u"2|DEVİR BORÇ BAKİYESİ |42|0"_s,
            u"2|DEVİR ALACAK BAKİYESİ |0|7.25"_s }));
    EXPECT_TRUE(
        xlsSonucu.contains(u"ığüşöç İĞÜŞÖÇ adlı satır aktarılmadı: devir tutarı okunamadı (Borç = \"-3,5\")."_s))
        << xlsSonucu.join(u"\n"_s).toStdString();
}

TEST_F(CariExcelDosyaTest, RunningImportRefusesSecondStartAndCloseAndStopsAtOnce)
{
    const QString dosya = yol(u"cariler.xlsx"_s);
    xlsxYaz(dosya,
        { { "Cariler", { u"Ünvan"_s },
            { { u"Anka"_s }, { u"Beta"_s }, { u"Ceren"_s }, { u"Deniz"_s }, { u"Ege"_s } } } });
    ASSERT_FALSE(HasFailure());

    TfrmAnaForm ana;
    TfrmCariALExcel f;
    ana.fnk_TabForm_Show(&f);
    f.show();
    auto* sayfalar = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    ASSERT_TRUE(sayfalar);
    ASSERT_EQ(sayfalar->count(), 2);
    dosyaSec(f, dosya);
    esle(f, u"UNVAN"_s, u"Ünvan"_s);

    QPushButton* aktarDugmesi = k<QPushButton>(f, u"btnAktar");
    const QList<QWidget*> komutlar { k<QPushButton>(f, u"btnExcelYukle"), k<QComboBox>(f, u"cbSayfaAdi"),
        k<QGroupBox>(f, u"grpEslestirme"), k<QGroupBox>(f, u"grpDevir"), k<QGroupBox>(f, u"grpSecenekler") };
    // Turns of the event loop until the run has written n cards; at most one row a turn.
    const auto kartaKadar = [&](int n) {
        for (int tur = 0; tur < 50 && kartSayisi() < n; ++tur)
            QCoreApplication::processEvents();
        EXPECT_EQ(kartSayisi(), n);
    };

    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        QTest::mouseClick(aktarDugmesi, Qt::LeftButton);
        EXPECT_EQ(cevaplar.shown().size(), 1u);
    }
    ASSERT_TRUE(f.aktarimSuruyor());
    EXPECT_EQ(kartSayisi(), 0); // rows go on the next turns, not inside the click
    EXPECT_EQ(aktarDugmesi->text(), u"Durdur"_s);
    EXPECT_TRUE(aktarDugmesi->isEnabled());
    for (QWidget* w : komutlar)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    kartaKadar(1);

    {
        // Loading another file is not possible, and closing the tab is refused with the reason.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        QTest::mouseClick(k<QPushButton>(f, u"btnExcelYukle"), Qt::LeftButton);
        ana.fnk_TabForm_Close(&f);
        EXPECT_EQ(cevaplar.texts(),
            QStringList({ u"Excel'den Cari Kart Al\rKapatmak istiyor musunuz?"_s,
                u"Aktarma sürüyor. Kapatmadan önce \"Durdur\" ile aktarmayı durdurun."_s }));
    }
    EXPECT_EQ(sayfalar->count(), 2);
    EXPECT_EQ(f.parentWidget(), sayfalar->widget(1));
    EXPECT_TRUE(f.aktarimSuruyor());
    EXPECT_EQ(k<QComboBox>(f, u"cbSayfaAdi")->count(), 1); // the sheet stays under the run

    kartaKadar(2);
    {
        // "Durdur" stops before the next row without a question (a question box would let the
        // waiting rows run under it); the start button is "Durdur" now, so no second run starts.
        Dialogs::ScriptedAnswers cevaplar;
        QTest::mouseClick(aktarDugmesi, Qt::LeftButton);
        EXPECT_EQ(cevaplar.texts(), QStringList());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.aktarimSuruyor(); }, 5000));
    EXPECT_EQ(kartSayisi(), 2);
    EXPECT_EQ(memo(f).last(), u"Aktarma durduruldu. Açılan kart: 2, güncellenen kart: 0, aktarılmayan satır: 0."_s);
    EXPECT_EQ(aktarDugmesi->text(), u"Aktarma Başlat"_s);
    for (QWidget* w : komutlar)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    {
        // Stopped, the tab closes; the window lets go of its file.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        ana.fnk_TabForm_Close(&f);
        EXPECT_EQ(cevaplar.texts(), QStringList({ u"Excel'den Cari Kart Al\rKapatmak istiyor musunuz?"_s }));
    }
    EXPECT_EQ(sayfalar->count(), 1);
    EXPECT_EQ(k<QComboBox>(f, u"cbSayfaAdi")->count(), 0);
}

} // namespace
