// The all-account-movements window on a small company, driven through its show, search timer and
// commands: the default rows, the side and payment choices, accounts picked through the picker,
// the running balance of mixed currencies as the grid shows it, edit and delete handed to the
// movement router, the columns that take no edits in place, and the four printed reports with
// their variables.
// With TOPLU_CARI_PDF set to a path prefix, each report is saved there as PDF.
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariSEC1U.h"
#include "cari/CariSecimTestSupport.h"
#include "cari/CariTestSupport.h"
#include "cari/HareketEditorleri.h"
#include "cari/TopluHareketKurallari.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/data/SqlDialect.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Fixture with three accounts and one window. The movement router and the picker's show hook are
// program-wide, so tests may replace them freely: SetUp keeps copies and TearDown puts them back.
class CariHarTopluPencereTest : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        // Both hooks are copied before a test can assign its own, and the window is built last,
        // once the database, the scripted dialog answers and the accounts exist.
        m_editorler = HareketEditorleri();
        m_secici = TfrmCariSEC1::gosterici();
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        // Ali is the one account given a CHKODUTXT; the other two have no code, which the picker
        // test relies on when it counts code entries.
        ali = satirEkle(
            AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali Yapı Ltd."_s }, { u"CHKODUTXT"_s, u"C-1"_s } });
        veli = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Veli Gıda A.Ş."_s } });
        can = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Can Tekstil"_s } });
        form = std::make_unique<TfrmCariHareket_Toplu>();
    }
    void TearDown() override
    {
        // The window goes first, while the database and the dialog answers it uses are still
        // there.
        form.reset();
        cevap.reset();
        HareketEditorleri() = m_editorler;
        TfrmCariSEC1::gosterici() = m_secici;
        // The picker form is shared and outlives the test, so its dataset is closed before the
        // base class takes the database down.
        frmCariSEC1().adoCariSEC.close();
        KasaDbTest::TearDown();
    }

    // A row of March 2024: account, day, debit, credit and the rest.
    static int satir(int cari, int gun, double borc, double alacak, const QVariantMap& diger = {})
    {
        // The defaults describe a plain TRY row. One of the two amounts is normally zero, so their
        // sum is the TUTAR, and any credit makes ISLEMKODU 1: satir(veli, 2, 0, 60) gives TUTAR 60
        // and ISLEMKODU 1.
        QVariantMap k { { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) },
            { u"BORC"_s, borc }, { u"ALACAK"_s, alacak }, { u"TUTAR"_s, borc + alacak },
            { u"ISLEMKODU"_s, alacak > 0 ? 1 : 0 }, { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 0 },
            { u"PARABIRIMID"_s, u"TRY"_s } };
        // Inserted last, so a value the caller passes replaces the default of the same name, TARIH
        // included.
        k.insert(diger);
        return hareketEkle(k);
    }

    // The show and its search, at once.
    void goster()
    {
        // Showing merely starts the search timer. Calling its handler directly runs the search
        // now, without an event loop or a wait.
        form->FormShow();
        EXPECT_TRUE(form->tmrArama->isActive());
        form->tmrAramaTimer();
    }
    template <typename T> T* c(const char* ad) const
    {
        // Widgets are found by object name and type together, so a renamed or retyped one fails
        // here with the name that was sought.
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("DBGCxCariHareket"); }
    QList<int> idler() const
    {
        // Ids are read through the grid's model in shown order, so comparing them checks the
        // sorting as well as the filtering.
        QList<int> out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    // Per shown row, the grid's texts of the named columns joined by "|".
    QStringList metinler(const QStringList& alanlar) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            // Takes the formatted text rather than the stored value, so thousands points, decimal
            // commas and computed columns are part of what is compared.
            QStringList s;
            for (const QString& f : alanlar)
                s << grid()->displayText(r, f);
            out << s.join(u'|');
        }
        return out;
    }
    // The dataset's current record, the row that the edit and delete commands act on.
    int aktifId() const { return form->ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(); }

    std::unique_ptr<TfrmCariHareket_Toplu> form;
    // Held by pointer so that a test can swap in another set of answers halfway.
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    int ali = 0, veli = 0, can = 0;

private:
    THareketEditorleri m_editorler;
    TfrmCariSEC1::Gosterici m_secici;
};

TEST_F(CariHarTopluPencereTest, ShowListsTheNewestHundredLiveAccountRows)
{
    QList<int> yeniler;
    {
        // One transaction around the 103 inserts spares a commit per row.
        db::Transaction t(conn());
        for (int i = 0; i < 103; ++i) {
            // Row i is dated i days after 1 January 2024; the TARIH passed here overrides the day
            // argument, which just has to be valid. Prepending keeps the newest first, so cutting
            // to 100 drops i = 2, 1 and 0.
            const int id = satir(i % 2 ? ali : veli, 1 + i % 20, 10 + i, 0,
                { { u"TARIH"_s, QDateTime(QDate(2024, 1, 1).addDays(i), QTime(0, 0)) } });
            yeniler.prepend(id);
        }
        t.commit();
    }
    yeniler = yeniler.mid(0, 100);
    // Newer than every row above, yet never listed.
    const auto sonra = [](int gun) { return QDateTime(QDate(2025, 1, gun), QTime(0, 0)); };
    // Each of these five rows has its own reason to be left out: deleted, movement type 3, 7 or
    // 120, or no account. Being the newest, a row wrongly let through would take a place at the
    // top and shift the whole expected list.
    satir(ali, 1, 5, 0, { { u"TARIH"_s, sonra(1) }, { u"SILINDI"_s, true } });
    satir(ali, 1, 5, 0, { { u"TARIH"_s, sonra(2) }, { u"HAREKETTURKODU"_s, 3 } });
    satir(ali, 1, 5, 0, { { u"TARIH"_s, sonra(3) }, { u"HAREKETTURKODU"_s, 7 } });
    satir(ali, 1, 5, 0, { { u"TARIH"_s, sonra(4) }, { u"HAREKETTURKODU"_s, 120 } });
    satir(0, 1, 0, 5, { { u"TARIH"_s, sonra(5) }, { u"ODEMEKODU"_s, 1 } }); // a transfer between cash accounts

    goster();
    EXPECT_EQ(idler(), yeniler);
    // The show's defaults: both ranges unticked on the current month, the first page in front.
    const QDate bugun = QDate::currentDate();
    EXPECT_FALSE(c<QGroupBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_FALSE(c<QGroupBox>("CBFiltreVadeTarih")->isChecked());
    // One edit is checked from each range: the due range's start is the first of the month, the
    // record range's end its last day.
    EXPECT_EQ(c<ui::DateEdit>("EDTBaslaVadeTarih")->date(), QDate(bugun.year(), bugun.month(), 1));
    EXPECT_EQ(c<ui::DateEdit>("EdtBitisTarih")->date(), QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));

    c<QSpinBox>("edt_SonucSayisi")->setValue(3);
    // The list is compared right after the click with no timer call between, so this button has to
    // search at once, unlike the choices and the account picker, which start the timer.
    c<QToolButton>("btnAramaYap")->click();
    EXPECT_EQ(idler(), yeniler.mid(0, 3));
}

TEST_F(CariHarTopluPencereTest, SideAndPaymentChoicesNarrowTheList)
{
    const int borc = satir(ali, 1, 100, 0);
    const int alacak = satir(veli, 2, 0, 60, { { u"ODEMEKODU"_s, 1 } });
    const int pos = satir(can, 3, 0, 25, { { u"ODEMEKODU"_s, 3 } });
    goster();
    ASSERT_EQ(idler(), (QList<int> { pos, alacak, borc }));

    auto* islem = c<ui::RadioGroup>("RDIslemTuru");
    auto* odeme = c<ui::RadioGroup>("RDOdemeSekli");
    EXPECT_EQ(islem->items(), (QStringList { u"TÜM KAYITLAR"_s, u"BORÇ İŞLEMİ"_s, u"ALACAK İŞLEMİ"_s }));
    // Item indexes of the two radio groups and the ids they must leave, newest first.
    struct Durum {
        int islem, odeme;
        QList<int> beklenen;
    };
    // Payment index 0 sets no limit and index n stands for ODEMEKODU n - 1: index 1 finds the
    // debit with code 0, index 2 the credit with code 1, index 4 the row with code 3. The pair 2/3
    // asks for credits with code 2, of which there are none, so the list must come out empty.
    for (const Durum& d : { Durum { 1, 0, { borc } }, Durum { 2, 0, { pos, alacak } }, Durum { 0, 1, { borc } },
             Durum { 0, 2, { alacak } }, Durum { 0, 4, { pos } }, Durum { 2, 3, {} } }) {
        islem->setItemIndex(d.islem);
        odeme->setItemIndex(d.odeme);
        form->tmrAramaTimer();
        EXPECT_EQ(idler(), d.beklenen) << d.islem << "/" << d.odeme;
    }
    // A click on a choice starts the timer; the search runs when it fires.
    form->tmrArama->stop();
    // The timer was stopped just before, otherwise an earlier start could satisfy the check. The
    // last case left item 2 chosen, so clicking the first button is a real change.
    islem->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_TRUE(form->tmrArama->isActive());
}

TEST_F(CariHarTopluPencereTest, PickedAccountsListOnlyTheirRowsUntilCleared)
{
    const int a = satir(ali, 1, 100, 0);
    const int v = satir(veli, 2, 0, 60);
    const int k = satir(can, 3, 0, 25);
    goster();
    // Two accounts ticked in the picker's multiple choice.
    TfrmCariSEC1::gosterici() = fnk_CarileriIsaretle({ ali, veli });
    // The click calls the replaced hook instead of showing the picker, then leaves the search to
    // the timer.
    c<QToolButton>("btnCariSec")->click();
    EXPECT_TRUE(form->tmrArama->isActive());
    form->tmrAramaTimer();
    auto* adlar = c<QListWidget>("EdtChAdi");
    QStringList listelenen;
    for (int i = 0; i < adlar->count(); ++i)
        listelenen << adlar->item(i)->text();
    EXPECT_EQ(listelenen, (QStringList { u"Ali Yapı Ltd."_s, u"Veli Gıda A.Ş."_s }));
    // Two entries although Veli has no code: the code box keeps one per picked account, in step
    // with the name list.
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->count(), 2);
    EXPECT_EQ(idler(), (QList<int> { v, a }));

    // A single choice (nothing ticked) adds the picker's current row and selects it.
    TfrmCariSEC1::gosterici() = [&](TfrmCariSEC1& s) {
        // The picker's own search has to fill its dataset before a row can be located. A failed
        // ASSERT leaves just this lambda, so the selection would not be applied and the checks
        // after the click would fail.
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, can));
        s.fnk_SecimUygula();
    };
    c<QToolButton>("btnCariSec")->click();
    form->tmrAramaTimer();
    EXPECT_EQ(adlar->currentItem()->text(), u"Can Tekstil"_s);
    // The single choice joins the two accounts already picked; had it replaced them, only k would
    // be listed.
    EXPECT_EQ(idler(), (QList<int> { k, v, a }));

    c<QToolButton>("btnCariTemizle")->click();
    form->tmrAramaTimer();
    // With no account picked there is no account limit, so the same three ids are listed as
    // before. The two counts are what show that the clearing took place.
    EXPECT_EQ(adlar->count(), 0);
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->count(), 0);
    EXPECT_EQ(idler(), (QList<int> { k, v, a }));
}

TEST_F(CariHarTopluPencereTest, RunningBalanceRunsPerCurrencyInTheGridsFormat)
{
    // The balance runs down the list from the newest row, separately per currency. TRY goes 1500,
    // then 1500 - 2250.5 = -750.5; USD goes -30, then -30 + 10 = -20; EUR stands at -100. A
    // positive balance is repeated in BORÇ BKY, a negative one without its sign in ALACAK BKY.
    satir(ali, 5, 1500, 0);
    satir(veli, 4, 0, 30, { { u"PARABIRIMID"_s, u"USD"_s } });
    satir(veli, 3, 0, 2250.5);
    satir(can, 2, 10, 0, { { u"PARABIRIMID"_s, u"USD"_s } });
    satir(can, 1, 0, 100, { { u"PARABIRIMID"_s, u"EUR"_s } });
    goster();
    EXPECT_EQ(metinler({ u"PARABIRIMID"_s, u"BORC"_s, u"ALACAK"_s, u"BAKİYE"_s, u"BORÇ BKY"_s, u"ALACAK BKY"_s }),
        (QStringList { u"TRY|1.500,00|0,00|1.500,00|1.500,00|0,00"_s, u"USD|0,00|30,00|-30,00|0,00|30,00"_s,
            u"TRY|0,00|2.250,50|-750,50|0,00|750,50"_s, u"USD|10,00|0,00|-20,00|0,00|20,00"_s,
            u"EUR|0,00|100,00|-100,00|0,00|100,00"_s }));
    EXPECT_TRUE(grid()->columnVisible(u"BORÇ BKY"_s));
    // Debits and credits of mixed currencies are not added either.
    EXPECT_TRUE(grid()->footerValue(u"BORC"_s).isNull());
    // A footer balance of mixed currencies would add unlike amounts: only one currency has one.
    EXPECT_TRUE(grid()->footerValue(u"BAKİYE"_s).isNull());
    auto* pb = c<QComboBox>("lbox_parabirimlist");
    // The currency is added if the box lacks it, so the test does not depend on what filled the
    // list.
    if (pb->findData(u"USD"_s) < 0)
        pb->addItem(u"USD"_s, u"USD"_s);
    pb->setCurrentIndex(pb->findData(u"USD"_s));
    form->tmrAramaTimer();
    EXPECT_EQ(metinler({ u"BAKİYE"_s }), (QStringList { u"-30,00"_s, u"-20,00"_s }));
    // With a single currency the footer may show a balance, and it equals the last row's: 10 - 30
    // = -20.
    EXPECT_EQ(grid()->footerValue(u"BAKİYE"_s).toDouble(), -20);
}

TEST_F(CariHarTopluPencereTest, RowTextsNameTheOperationAndAStockRowsGoods)
{
    const int stok = satirEkle(AktifTabloOnEki + u"StokKart"_s, { { u"STOKADI"_s, u"Vida"_s } });
    satir(ali, 2, 0, 40, { { u"ODEMEKODU"_s, 1 }, { u"ACIKLAMA"_s, u"Tahsilat"_s } });
    // This row has no ACIKLAMA, so its text must be put together from the goods' name, the
    // quantity with a decimal comma, and the unit.
    satir(ali, 1, 25, 0,
        { { u"HAREKETTURKODU"_s, 1 }, { u"STOKID"_s, stok }, { u"MIKTAR"_s, 2.5 }, { u"STOKBIRIM"_s, u"Adet"_s } });
    goster();
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(fnk_TopluAciklama(*grid()->model(), 0), u"Tahsilat"_s);
    EXPECT_EQ(fnk_TopluAciklama(*grid()->model(), 1), u"Vida- 2,5 Adet"_s);
    // Row 0 is the newer one, the credit of 40, whose codes are 1, 1 and 0; the column must give
    // the same wording as the shared function.
    EXPECT_EQ(grid()->displayText(0, u"İŞLEM TÜRÜ"_s), fnk_IslemKoduText(1, 1, 0));
}

TEST_F(CariHarTopluPencereTest, AmountsSideAndCurrencyTakeNoEditsInPlace)
{
    const int id = satir(ali, 1, 100, 0, { { u"OZELKOD1"_s, u"A"_s } });
    goster();
    db::DatasetModel* m = grid()->model();
    for (const QString& f : { u"BORC"_s, u"ALACAK"_s, u"PARABIRIMID"_s, u"ISLEMKODU"_s, u"TUTAR"_s, u"JNCR_UNVAN"_s }) {
        const QModelIndex i = m->index(0, m->columnOfField(f));
        // Flags and setData are checked separately: the flag keeps a view from opening an editor,
        // while setData can also be called by code that never looks at flags.
        EXPECT_FALSE(m->flags(i) & Qt::ItemIsEditable) << f.toStdString();
        EXPECT_FALSE(m->setData(i, f == u"PARABIRIMID"_s ? QVariant(u"USD"_s) : QVariant(1), Qt::EditRole));
    }
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 100);
    EXPECT_EQ(deger(id, u"PARABIRIMID"_s).toString(), u"TRY"_s);
    // A special code still takes an edit in place.
    const QModelIndex kod = m->index(0, m->columnOfField(u"OZELKOD1"_s));
    EXPECT_TRUE(m->flags(kod) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(kod, u"B"_s, Qt::EditRole));
    // Posts the edited record, since deger reads the value back from the table.
    form->ADOHareketCH.post();
    EXPECT_EQ(deger(id, u"OZELKOD1"_s).toString(), u"B"_s);
}

TEST_F(CariHarTopluPencereTest, EditAndDeleteGoThroughTheRouterAndComeBackToTheRow)
{
    const int id = satir(ali, 1, 100, 0);
    const int virman = satir(veli, 2, 0, 100, { { u"ODEMEKODU"_s, 10 } });
    const int son = satir(can, 3, 0, 5);
    goster();
    QList<int> acilan;
    // Stands in for the real editor: it notes the id it was opened with and changes the row by
    // SQL, behind the dataset's back. The new text can therefore appear in the window only if the
    // list is read again, and that reload must return to the same row.
    HareketEditorleri().frmCariHar_EkleDuzelt = [&](int h) {
        acilan << h;
        conn().exec(u"UPDATE "_s + tablo() + u" SET ACIKLAMA='düzeltildi' WHERE CARIHAREKETID=?"_s, { h });
    };
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, id));
    c<QToolButton>("btnDuzelt")->click();
    EXPECT_EQ(acilan, (QList<int> { id }));
    EXPECT_EQ(aktifId(), id);
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"ACIKLAMA"_s)->asString(), u"düzeltildi"_s);

    // A transfer row is refused with the router's message and stays listed, the cursor on it.
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, virman));
    c<QToolButton>("btnKayitSil")->click();
    EXPECT_FALSE(silindi(virman));
    EXPECT_EQ(
        cevap->texts().last(), u"VİRMAN/CİRO bağlantısı yapılmış. Bu Kaydı düzelterek virman bağlantısını koparın"_s);
    EXPECT_EQ(aktifId(), virman);

    // A plain row goes after the confirmation; the list no longer shows it.
    cevap.reset();
    // The old answers were destroyed first because a plain assignment would build the new object
    // while the old one still exists. This set holds a single Yes, for the one confirmation
    // expected.
    cevap = std::make_unique<Dialogs::ScriptedAnswers>(std::initializer_list<int> { Dialogs::mrYes });
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, id));
    c<QToolButton>("btnKayitSil")->click();
    EXPECT_TRUE(silindi(id));
    EXPECT_EQ(idler(), (QList<int> { son, virman }));

    // An empty list deletes nothing and asks nothing.
    c<QLineEdit>("EdtAraBul")->setText(u"yok böyle"_s);
    form->tmrAramaTimer();
    // The texts collected so far include the earlier confirmation, so the count is compared rather
    // than expected to be zero.
    const qsizetype sorular = cevap->texts().size();
    c<QToolButton>("btnKayitSil")->click();
    EXPECT_EQ(cevap->texts().size(), sorular);
}

// Adds preview capture to the window fixture: a printed report ends up as text, PDF bytes and a
// count instead of waiting in a dialog.
class CariHarTopluYazdirTest : public CariHarTopluPencereTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CariHarTopluPencereTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s; // not "TRY": a fixed code in the variables shows up
        ornekSirketAc();
        // Runs for each captured report. The list is emptied first, so it describes the latest
        // report alone, as name=value with the quotes that belong to the variable's text.
        onizlemeYakala([this](report::Report& r) {
            degiskenler.clear();
            for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s, u"ParaBirimID"_s })
                degiskenler << v + u"="_s + r.variable(v);
        });
    }

    QStringList degiskenler;
};

TEST_F(CariHarTopluYazdirTest, EveryTemplateShowsTheRowsAndTheBalancePerCurrency)
{
    satir(ali, 5, 1500, 0, { { u"ACIKLAMA"_s, u"Satış faturası"_s } });
    satir(veli, 4, 0, 30, { { u"PARABIRIMID"_s, u"USD"_s }, { u"ACIKLAMA"_s, u"Havale"_s } });
    satir(veli, 3, 0, 2250.5, { { u"ACIKLAMA"_s, u"Nakit tahsilat"_s } });
    goster();
    // The templates come from the window's own list, so one added there is tested here without
    // further change.
    for (const auto& [baslik, sablon] : TfrmCariHareket_Toplu::yazdirSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(sablon);
        // The count must rise by exactly one; otherwise the texts checked below could be left over
        // from the previous template. On failure the dialog texts are printed, as they may tell
        // why no preview came.
        ASSERT_EQ(onizlemeSayisi, once + 1) << cevap->texts().join(u"\n"_s).toStdString();
        // The company, the rows, the sums and each currency's own balance.
        for (const QString& beklenen : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Ali Yapı Ltd."_s, u"Nakit tahsilat"_s,
                 u"1.500,00"_s, u"2.250,50"_s, u"30,00"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        // A balance of the whole list across accounts, or one per account, never mixed currencies.
        EXPECT_TRUE(metin.contains(u"750,50"_s) || metin.contains(u"2.250,50"_s));
        // -780,50 is what adding across currencies would give: 1500 - 30 - 2250.5. The TRY rows
        // alone give -750,50.
        EXPECT_FALSE(metin.contains(u"-780,50"_s)) << metin.toStdString();
        if (qEnvironmentVariableIsSet("TOPLU_CARI_PDF")) {
            // The prefix is joined directly to the template's base name, so a folder has to be
            // given with its closing slash.
            QFile f(qEnvironmentVariable("TOPLU_CARI_PDF") + QFileInfo(sablon).baseName() + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }
}

TEST_F(CariHarTopluYazdirTest, DateVariablesAreSetEvenUnticked)
{
    satir(ali, 5, 1500, 0, { { u"ACIKLAMA"_s, u"Satış faturası"_s } });
    satir(ali, 20, 0, 10, { { u"ACIKLAMA"_s, u"İade"_s } });
    goster();
    c<ui::DateEdit>("EDTBaslaTarih")->setDate({ 2024, 3, 1 });
    c<ui::DateEdit>("EdtBitisTarih")->setDate({ 2024, 3, 10 });
    // The range is still unticked: the dates are passed on regardless, TarihFiltreOK stays empty,
    // and the report prints no date line.
    form->fnk_Yazdir(u"cari/topluchar-carihareket-dikey1.fr3"_s);
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK=''"_s, u"TarihBasla='01.03.2024 '"_s, u"TarihBitis='10.03.2024 '"_s,
            u"ParaBirimID='EUR'"_s }));
    EXPECT_FALSE(metin.contains(u"Kayıt Tarihi"_s));

    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    // Ticking the range and searching again leaves the row of 5 March; the one of 20 March lies
    // past the end date.
    form->tmrAramaTimer();
    // The grid's own find reaches the report and comes off again.
    grid()->setFindText(u"Satış"_s);
    form->fnk_Yazdir(u"cari/topluchar-carihareket-yatay1.fr3"_s);
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2024 '"_s, u"TarihBitis='10.03.2024 '"_s,
            u"ParaBirimID='EUR'"_s }));
    EXPECT_TRUE(metin.contains(u"Kayıt Tarihi: 01.03.2024"_s) && metin.contains(u"10.03.2024"_s))
        << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Satış faturası"_s));
    EXPECT_FALSE(metin.contains(u"İade"_s));
    grid()->setFindText({});
    EXPECT_EQ(form->ADOHareketCH.recordCount(), 1); // the range, not the find, narrows it now
}

} // namespace
