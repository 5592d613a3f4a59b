// The due lists and movement reports of notes and cheques as windows on a small company, driven
// through their show, search and commands: what differs between the note and the cheque screen,
// the running balance per currency and the "BAKİYE" footer of one currency only, settling through
// the payment form, edit and delete through the movement router, every picked account, the
// right-click menu, and the eight printed reports with their variables.
// With CEKSENET_LISTE_PDF set to a path prefix, each report is saved there as PDF.
#include "cari/CariKartGiris.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/CekSenetListeKurallari.h"
#include "ceksenet/CekSenetListeU.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "support/OnizlemeYakala.h"
#include "tests/cari/CariSecimTestSupport.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Each test gets three accounts and builds its papers itself. The windows reach other forms
// through process-wide hook tables, so SetUp copies those tables, a test overwrites what it needs,
// and TearDown puts the copies back. Without that, a lambda holding references to one test's
// locals would still be installed when the next test runs.
class CekSenetListePencere : public CekSenetDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        // The base opens the company first, because the accounts below are rows inserted into it.
        CekSenetDbTest::SetUp();
        m_giris = CekSenetGirisleri();
        m_editorler = HareketEditorleri();
        m_kart = CariKartGirisleri();
        m_secici = TfrmCariSEC1::gosterici();
        // No answers are scripted by default. The object also collects the texts of the dialogs
        // shown, which the tests read back through texts().
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        ali = cariEkle(u"Ali Yapı Ltd."_s, { { u"TEL1"_s, u"0212 555 10 10"_s } });
        veli = cariEkle(u"Veli Gıda A.Ş."_s);
        can = cariEkle(u"Can Tekstil"_s);
    }
    void TearDown() override
    {
        // The windows go first, while their hooks and the database they read are still in place.
        // The base closes the company last.
        vade.reset();
        rapor.reset();
        cevap.reset();
        CekSenetGirisleri() = m_giris;
        HareketEditorleri() = m_editorler;
        CariKartGirisleri() = m_kart;
        TfrmCariSEC1::gosterici() = m_secici;
        // The account picker is one shared form that outlives the test, so its table is closed by
        // hand before the company goes.
        frmCariSEC1().adoCariSEC.close();
        CekSenetDbTest::TearDown();
    }

    // Due dates are relative to today because the windows count the days left from the real
    // current date. A fixed date would change the expected "5 GÜN KALDI" from day to day.
    static QDate gun(int fark) { return QDate::currentDate().addDays(fark); }
    // A paper entered on 1 March 2026 plus `kayitGunu` days, due `vadeFarki` days from today.
    static int kagit(int cari, int tur, int islemKodu, double tutar, int vadeFarki, int kayitGunu,
        const QVariantMap& ek = {})
    {
        // The entry date goes in before ek, so a TARIH in ek wins over kayitGunu. kagitEkle then
        // lays the merged map over its own defaults in the same way.
        QVariantMap k { { u"TARIH"_s, QDateTime(QDate(2026, 3, 1).addDays(kayitGunu), QTime(0, 0)) } };
        k.insert(ek);
        return kagitEkle(cari, tur, islemKodu, tutar, gun(vadeFarki), k);
    }

    TfrmCekSenetTahsilOdemeList& vadeListesi(int tur)
    {
        // The member owns the window and the caller gets a reference, which ends with the next
        // call of this method. A test that needs both screens at once uses vade and rapor
        // together, never two due lists.
        vade = std::make_unique<TfrmCekSenetTahsilOdemeList>(tur);
        vade->FormShow();
        // Showing the form only starts the search timer. The test checks that it runs and then
        // calls the search directly, so the rows are there on return without waiting in an event
        // loop.
        EXPECT_TRUE(vade->tmrArama->isActive());
        vade->btnAramaBaslatClick();
        return *vade;
    }
    TfrmCekSenetHareketRapor1& hareketRaporu(int tur)
    {
        rapor = std::make_unique<TfrmCekSenetHareketRapor1>(tur);
        // Shown and searched at once like the due list, but held in its own member, so a due list
        // opened earlier stays alive beside it.
        rapor->FormShow();
        rapor->btnAramaBaslatClick();
        return *rapor;
    }
    template <typename T> static T* c(QWidget& w, const char* ad)
    {
        // Finds a control by its object name. ASSERT can't be used in a function that returns a
        // value, so a missing control is reported with its name and null is returned.
        T* x = w.findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }
    static ui::DataGrid* grid(QWidget& w)
    {
        auto* g = w.findChild<ui::DataGrid*>();
        EXPECT_NE(g, nullptr);
        return g;
    }
    static QList<int> idler(QWidget& w)
    {
        // The ids are read row by row from the grid, so the list checks the shown order as well as
        // which papers are there.
        QList<int> out;
        for (int r = 0; r < grid(w)->model()->rowCount(); ++r)
            out << grid(w)->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    // Per shown row, the grid's texts of the named columns joined by "|".
    static QStringList metinler(QWidget& w, const QStringList& alanlar)
    {
        QStringList out;
        for (int r = 0; r < grid(w)->model()->rowCount(); ++r) {
            QStringList s;
            for (const QString& f : alanlar)
                s << grid(w)->displayText(r, f);
            out << s.join(u'|');
        }
        return out;
    }
    static void paraBirimiSec(QWidget& w, const QString& pb)
    {
        auto* kutu = c<QComboBox>(w, "lbox_parabirimlist");
        // A currency the box doesn't offer is added with its code as item data, so the lookup
        // after it finds an index and the selection can't fall to -1.
        if (kutu->findData(pb) < 0)
            kutu->addItem(pb, pb);
        kutu->setCurrentIndex(kutu->findData(pb));
    }

    std::unique_ptr<TfrmCekSenetTahsilOdemeList> vade;
    std::unique_ptr<TfrmCekSenetHareketRapor1> rapor;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    int ali = 0, veli = 0, can = 0;

private:
    // Copies of the hooks as they stood before the test; SetUp fills them and TearDown writes them
    // back.
    TCekSenetGirisleri m_giris;
    THareketEditorleri m_editorler;
    TCariKartGirisleri m_kart;
    TfrmCariSEC1::Gosterici m_secici;
};

TEST_F(CekSenetListePencere, NoteAndChequeScreensDifferOnlyByTheirTable)
{
    // One row per kind holds the texts that must differ. Everything checked in the loop without a
    // Durum field, such as the default dates and the limit of 100, must be the same for notes and
    // cheques.
    struct Durum {
        int tur;
        const char16_t *vadeBaslik, *hareketBaslik, *sekme, *ikinciIslem, *ilkVadeYazdir, *ilkHareketYazdir;
    };
    const Durum durumlar[] = {
        { kSenet, u"Ödenecek Senetler", u"Senet Hareket Raporları", u"Senet Hareketleri", u"BORÇ SENETLERİ",
            u"1. Senet Ödeme Listesi ", u"1. Senet Hareket Raporu" },
        { kCek, u"Ödenecek Çekler", u"Çek Hareket Raporları", u"Çek Hareketleri", u"VERİLEN ÇEKLER (B)",
            u"1. Çek Ödeme Listesi ", u"1. Çek Hareket Raporu" },
    };
    for (const Durum& d : durumlar) {
        TfrmCekSenetTahsilOdemeList& v = vadeListesi(d.tur);
        EXPECT_EQ(v.windowTitle(), QString::fromUtf16(d.vadeBaslik));
        // Item 1 of the side choice is the issued papers, and its caption is worded differently
        // for each kind.
        EXPECT_EQ(c<ui::RadioGroup>(v, "RDIslemTuru")->items().at(1), QString::fromUtf16(d.ikinciIslem));
        EXPECT_EQ(v.popYazdir->actions().at(0)->text(), QString::fromUtf16(d.ilkVadeYazdir));
        // The first show's defaults: both ranges unticked on the current month.
        const QDate bugun = QDate::currentDate();
        EXPECT_FALSE(c<QGroupBox>(v, "CBFiltreKayitTarih")->isChecked());
        EXPECT_FALSE(c<QGroupBox>(v, "CBFiltreVadeTarih")->isChecked());
        // One end is taken from each range: the first day of the month from the due dates and the
        // last day from the record dates.
        EXPECT_EQ(c<ui::DateEdit>(v, "EDTBaslaVadeTarih")->date(), QDate(bugun.year(), bugun.month(), 1));
        EXPECT_EQ(c<ui::DateEdit>(v, "EdtBitisTarih")->date(), QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));

        TfrmCekSenetHareketRapor1& h = hareketRaporu(d.tur);
        EXPECT_EQ(h.windowTitle(), QString::fromUtf16(d.hareketBaslik));
        EXPECT_EQ(c<QTabWidget>(h, "pgHareket")->tabText(0), QString::fromUtf16(d.sekme));
        EXPECT_EQ(h.popYazdir->actions().at(0)->text(), QString::fromUtf16(d.ilkHareketYazdir));
        // The report starts with a limit of 100 rows.
        EXPECT_EQ(c<QSpinBox>(h, "edt_SonucSayisi")->value(), 100);
    }
}

TEST_F(CekSenetListePencere, DueListRunsOneBalancePerCurrencyAndAFooterOnlyInOneCurrency)
{
    // Due 5, 6, 7 and 8 days from now, so the list alternates TRY, USD, TRY, USD. A balance that
    // ignored the currency would go wrong on the second row.
    kagit(ali, kSenet, 0, 1500, 5, 0);
    kagit(veli, kSenet, 1, 30, 6, 1, { { u"PARABIRIMID"_s, u"USD"_s } });
    kagit(veli, kSenet, 1, 2250.5, 7, 2);
    kagit(can, kSenet, 0, 10, 8, 3, { { u"PARABIRIMID"_s, u"USD"_s } });
    TfrmCekSenetTahsilOdemeList& v = vadeListesi(kSenet);
    // Balance is BORC less ALACAK, carried per currency. TRY: 1.500, then 1.500 - 2.250,50 =
    // -750,50. USD: -30, then -30 + 10 = -20. BORÇ BKY shows the balance when it is positive and
    // ALACAK BKY its size when it is negative; the other one is 0.
    EXPECT_EQ(metinler(v, { u"PARABIRIMID"_s, u"BORC"_s, u"ALACAK"_s, u"BAKİYE"_s, u"BORÇ BKY"_s, u"ALACAK BKY"_s }),
        (QStringList { u"TRY|1.500,00|0,00|1.500,00|1.500,00|0,00"_s, u"USD|0,00|30,00|-30,00|0,00|30,00"_s,
            u"TRY|0,00|2.250,50|-750,50|0,00|750,50"_s, u"USD|10,00|0,00|-20,00|0,00|20,00"_s }));
    EXPECT_EQ(metinler(v, { u"CALC_VADEDURUM"_s }).first(), u"5 GÜN KALDI"_s);
    v.resize(1280, 800);
    goruntu(v, u"senet-odenecek-liste.png"_s);
    // In the due list the signed balance column is shown and the split debit balance is hidden,
    // though the hidden column still has its values, as read above.
    EXPECT_TRUE(grid(v)->columnVisible(u"BAKİYE"_s));
    EXPECT_FALSE(grid(v)->columnVisible(u"BORÇ BKY"_s));
    // Mixed currencies: no balance and no sums under the columns.
    EXPECT_TRUE(grid(v)->footerValue(u"BAKİYE"_s).isNull());
    EXPECT_TRUE(grid(v)->footerValue(u"BORC"_s).isNull());

    paraBirimiSec(v, u"TRY"_s);
    v.btnAramaBaslatClick();
    // The footer is the closing balance, 1.500 - 2.250,50 = -750,50, and not the sum of the
    // running column, which would give 1.500 - 750,50 = 749,50.
    EXPECT_EQ(grid(v)->footerValue(u"BAKİYE"_s).toDouble(), -750.5);
    EXPECT_EQ(grid(v)->footerText(u"BAKİYE"_s), u"-750,50"_s);
    EXPECT_EQ(grid(v)->footerValue(u"ALACAK"_s).toDouble(), 2250.5);
}

TEST_F(CekSenetListePencere, SettleEditAndDeleteComeBackToTheReloadedList)
{
    // Due in 3, 9 and 12 days, which fixes the order of the list for the checks below.
    const int ilk = kagit(ali, kSenet, 1, 500, 3, 0);
    const int ikinci = kagit(veli, kSenet, 1, 200, 9, 1);
    const int ucuncu = kagit(can, kSenet, 0, 100, 12, 2);
    TfrmCekSenetTahsilOdemeList& v = vadeListesi(kSenet);
    ASSERT_EQ(idler(v), (QList<int> { ilk, ikinci, ucuncu }));

    // " ÖDE/TAHSİL ET ": the payment form on the current paper; settled, it leaves the list.
    QList<QList<int>> odenen;
    // Stands in for the payment form: it notes its arguments and sets the state to 1 (cash) in the
    // table, as a settled payment would leave it. The row can then only vanish from the list if
    // the window reads the table again after the form returns.
    CekSenetGirisleri().frmSenetODE = [&](int h, int cari, tfFormAcIT mod) {
        odenen << QList<int> { h, cari, int(mod) };
        conn().exec(u"UPDATE "_s + tablo() + u" SET ODEMEKODU=1 WHERE CARIHAREKETID=?"_s, { h });
        return tfCariHarInfo {};
    };
    // The commands work on the dataset's current row, so each step first places the cursor on the
    // paper it means.
    ASSERT_TRUE(v.ADOHareketCH.locate(u"CARIHAREKETID"_s, ilk));
    c<QToolButton>(v, "btnOde")->click();
    EXPECT_EQ(odenen, (QList<QList<int>> { { ilk, ali, int(faitDuzelt) } }));
    EXPECT_EQ(idler(v), (QList<int> { ikinci, ucuncu }));

    // "  DÜZELT  ": the router opens the note in its form; the list comes back on the same row.
    QList<int> acilan;
    HareketEditorleri().frmSenetEkleDuzelt = [&](int h, int cari, tfFormAcIT mod) {
        acilan << h << cari << int(mod);
        conn().exec(u"UPDATE "_s + tablo() + u" SET ACIKLAMA='düzeltildi' WHERE CARIHAREKETID=?"_s, { h });
    };
    ASSERT_TRUE(v.ADOHareketCH.locate(u"CARIHAREKETID"_s, ucuncu));
    c<QToolButton>(v, "btnDuzelt")->click();
    EXPECT_EQ(acilan, (QList<int> { ucuncu, can, int(faitDuzelt) }));
    EXPECT_EQ(v.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), ucuncu);
    EXPECT_EQ(v.ADOHareketCH.fieldByName(u"ACIKLAMA"_s)->asString(), u"düzeltildi"_s);

    // " KAYIT SİL " on "Evet": soft-deleted and gone.
    cevap.reset();
    // The old script is destroyed before the new one is built. A plain assignment would build the
    // new one first and destroy the old one after it, so two would exist for a moment.
    cevap = std::make_unique<Dialogs::ScriptedAnswers>(std::initializer_list<int> { Dialogs::mrYes });
    ASSERT_TRUE(v.ADOHareketCH.locate(u"CARIHAREKETID"_s, ikinci));
    c<QToolButton>(v, "btnKayitSil")->click();
    EXPECT_TRUE(cevap->texts().value(0).startsWith(u"SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s));
    // The row is still in the table with its deleted mark, while the list no longer shows it.
    EXPECT_TRUE(silindi(ikinci));
    EXPECT_EQ(idler(v), (QList<int> { ucuncu }));

    // An empty list calls nothing.
    c<QLineEdit>(v, "EdtAraBul")->setText(u"yok böyle"_s);
    // A text no paper holds empties the list, so there is no current row for the buttons to act
    // on.
    v.btnAramaBaslatClick();
    c<QToolButton>(v, "btnOde")->click();
    c<QToolButton>(v, "btnKayitSil")->click();
    // Both counts are those from before: one payment from the first step and one question from the
    // delete. Neither button opened a form or asked anything.
    EXPECT_EQ(odenen.size(), 1);
    EXPECT_EQ(cevap->texts().size(), 1);
}

TEST_F(CekSenetListePencere, EveryPickedAccountIsListedWhereverThePickerLeftItsCursor)
{
    // The unpicked account's cheque is due between the other two, so a filter that took a range
    // instead of the two picked accounts would show it.
    const int a = kagit(ali, kCek, 1, 100, 3, 0);
    kagit(veli, kCek, 1, 60, 4, 1);
    const int k = kagit(can, kCek, 1, 25, 5, 2);
    TfrmCekSenetTahsilOdemeList& v = vadeListesi(kCek);
    // Two accounts ticked; the picker's table is left on its last row.
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        // The hook replaces showing the picker: it ticks two accounts and then moves the cursor
        // away from the first. Code that read on from the cursor, instead of starting at the first
        // row, would miss Ali.
        fnk_CarileriIsaretle({ ali, can })(s);
        s.FDMemCari.last();
    };
    c<QToolButton>(v, "btnCariSec")->click();
    // Picking accounts starts the search timer again; as in vadeListesi the test then searches
    // directly.
    EXPECT_TRUE(v.tmrArama->isActive());
    v.btnAramaBaslatClick();
    auto* adlar = c<QListWidget>(v, "EdtChAdi");
    ASSERT_EQ(adlar->count(), 2);
    EXPECT_EQ(adlar->item(0)->text(), u"Ali Yapı Ltd."_s);
    EXPECT_EQ(adlar->item(1)->text(), u"Can Tekstil"_s);
    EXPECT_EQ(idler(v), (QList<int> { a, k }));

    // Clearing the choice lifts the filter, and Veli's cheque joins the other two again.
    c<QToolButton>(v, "btnCariTemizle")->click();
    v.btnAramaBaslatClick();
    EXPECT_EQ(idler(v).size(), 3);
}

TEST_F(CekSenetListePencere, MovementReportFiltersByStateAndOpensTheAccountFromItsMenu)
{
    // Entered on 1, 2, 3 and 4 March in this order, so the report, newest first, lists them in
    // reverse. The last one is the counter row of the endorsed cheque and stays in state 0.
    const int portfoy = kagit(ali, kCek, 1, 100, 10, 0);
    const int kasa = kagit(ali, kCek, 1, 70, -3, 1,
        { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, kasaBankaEkle(u"MERKEZ KASA"_s) }, { u"PARABIRIMID"_s, u"USD"_s } });
    const int ciro = kagit(ali, kCek, 1, 300, 20, 2, { { u"ODEMEKODU"_s, 10 } });
    const int karsi = kagit(veli, kCek, 0, 300, 20, 3, { { u"CIROANAHAREKETID"_s, ciro }, { u"UNVAN"_s, u"Veli Gıda A.Ş."_s } });
    TfrmCekSenetHareketRapor1& h = hareketRaporu(kCek);
    ASSERT_EQ(idler(h), (QList<int> { karsi, ciro, kasa, portfoy }));
    // The balance runs down the shown order, from the newest paper. TRY: 300 issued, 300 - 300 = 0
    // at the endorsed one, then 0 - 100 = -100 at the oldest; USD stands alone at -70. Only papers
    // in portfolio show their days left, the others show "-".
    EXPECT_EQ(metinler(h, { u"HSB_ODEMESEKLI"_s, u"CALC_VADEDURUM"_s, u"JNKB_KASABANKAADI"_s, u"BAKİYE"_s }),
        (QStringList { u"PORTFÖY|20 GÜN KALDI||300,00"_s, u"CİRO|-||0,00"_s, u"NAKİT|-|MERKEZ KASA|-70,00"_s,
            u"PORTFÖY|10 GÜN KALDI||-100,00"_s }));
    h.resize(1280, 800);
    goruntu(h, u"cek-hareket-raporu.png"_s);
    // The balance runs over every state, so the footer of mixed currencies stays empty.
    EXPECT_FALSE(grid(h)->columnVisible(u"BAKİYE"_s));
    EXPECT_TRUE(grid(h)->footerValue(u"BAKİYE"_s).isNull());

    // The index is the position in the radio group and not the state code: item 5 selects
    // ODEMEKODU 10 and item 1 selects ODEMEKODU 0.
    c<ui::RadioGroup>(h, "RDOdemeSekli")->setItemIndex(5); // "CİRO"
    h.btnAramaBaslatClick();
    EXPECT_EQ(idler(h), (QList<int> { ciro }));
    c<ui::RadioGroup>(h, "RDOdemeSekli")->setItemIndex(1); // "PORTFÖY"
    h.btnAramaBaslatClick();
    EXPECT_EQ(idler(h), (QList<int> { karsi, portfoy }));
    // No currency was chosen, but both rows left are in TRY, so the footer is filled: 300 - 100 =
    // 200. What counts is the currencies of the listed rows.
    EXPECT_EQ(grid(h)->footerText(u"BAKİYE"_s), u"200,00"_s);

    // The right-click menu: the account's card, and the prints under "Diğer İşlemler".
    QList<int> kartlar;
    CariKartGirisleri().fnk_ShowForm = [&](int cari, tfFormAcIT mod) {
        kartlar << cari << int(mod);
        return tfCariInfo {};
    };
    // The menu acts on the current row. The counter row belongs to Veli, so Veli's card must open,
    // and the cursor must still be on that row after the card closes.
    ASSERT_TRUE(h.ADOHareketCH.locate(u"CARIHAREKETID"_s, karsi));
    QStringList menu;
    QAction* kart = nullptr;
    for (QAction* a : h.popGrid->actions()) {
        menu << a->text();
        if (a->text() == u"Cari Kart Güncelle"_s)
            kart = a;
    }
    // An ASSERT, since trigger() on a missing menu item would end the whole test run.
    ASSERT_NE(kart, nullptr);
    EXPECT_TRUE(menu.contains(u"Diğer İşlemler"_s)) << menu.join(u',').toStdString();
    kart->trigger();
    EXPECT_EQ(kartlar, (QList<int> { veli, int(faitDuzelt) }));
    EXPECT_EQ(h.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), karsi);
}

TEST_F(CekSenetListePencere, EveryTemplatePrintsTheListedPapersWithItsDateVariables)
{
    ornekSirketAc();
    QStringList degiskenler;
    // Runs for each captured preview. The list is cleared first, so it holds the variables of the
    // latest report only.
    onizlemeYakala([&degiskenler](report::Report& r) {
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
            degiskenler << v + u"="_s + r.variable(v);
    });
    // Both kinds get the same papers, so one set of expected texts serves every template. The last
    // two are an endorsed paper and its counter row, which the movement reports must show.
    for (int tur : { kSenet, kCek }) {
        kagit(ali, tur, 1, 1500, 5, 0, { { u"ACIKLAMA"_s, u"Mart tahsilatı"_s }, { u"EVRAKNO"_s, u"A-101"_s } });
        kagit(veli, tur, 0, 2250.5, -3, 1, { { u"ACIKLAMA"_s, u"Kira ödemesi"_s } });
        kagit(can, tur, 1, 30, 40, 2, { { u"PARABIRIMID"_s, u"USD"_s } });
        const int ciro = kagit(ali, tur, 1, 300, 20, 3, { { u"ODEMEKODU"_s, 10 } });
        kagit(veli, tur, 0, 300, 20, 4, { { u"CIROANAHAREKETID"_s, ciro }, { u"UNVAN"_s, u"Veli Gıda A.Ş."_s } });
    }
    // Saves the last captured preview, and does nothing unless the variable is set. The file name
    // is appended directly to the prefix, so a prefix that names a folder must end in a slash. The
    // ASSERT inside leaves this lambda, not the test.
    const auto kaydet = [this](const QString& sablon) {
        if (!qEnvironmentVariableIsSet("CEKSENET_LISTE_PDF"))
            return;
        QFile f(qEnvironmentVariable("CEKSENET_LISTE_PDF") + QFileInfo(sablon).baseName() + u".pdf"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    };
    for (int tur : { kSenet, kCek }) {
        TfrmCekSenetTahsilOdemeList& v = vadeListesi(tur);
        for (const auto& [baslik, sablon] : fnk_CekSenetListeTuru(tur, false).yazdir) {
            SCOPED_TRACE(sablon.toStdString());
            // The count must rise by exactly one, otherwise the text checked below would be that
            // of the report before it. The dialog texts in the message tell why no preview opened.
            const int once = onizlemeSayisi;
            v.fnk_Yazdir(sablon);
            ASSERT_EQ(onizlemeSayisi, once + 1) << cevap->texts().join(u"\n"_s).toStdString();
            for (const QString& beklenen :
                { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Ali Yapı Ltd."_s, u"1.500,00"_s, u"2.250,50"_s, u"30,00"_s })
                EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
            EXPECT_EQ(degiskenler, (QStringList { u"TarihFiltreOK="_s, u"TarihBasla="_s, u"TarihBitis="_s }));
            kaydet(sablon);
        }
        // Ticked: the dates, each with a blank before its closing quote.
        c<QGroupBox>(v, "CBFiltreKayitTarih")->setChecked(true);
        c<ui::DateEdit>(v, "EDTBaslaTarih")->setDate({ 2026, 3, 1 });
        c<ui::DateEdit>(v, "EdtBitisTarih")->setDate({ 2026, 3, 2 });
        // The search runs again because the report prints the listed papers. With 1 to 2 March
        // ticked, the USD paper of 30, entered on 3 March, drops out, and the check for "30,00"
        // below relies on that.
        v.btnAramaBaslatClick();
        v.fnk_Yazdir(fnk_CekSenetListeTuru(tur, false).yazdir.at(0).second);
        EXPECT_EQ(degiskenler,
            (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='02.03.2026 '"_s }));
        EXPECT_FALSE(metin.contains(u"30,00"_s));

        TfrmCekSenetHareketRapor1& h = hareketRaporu(tur);
        // The dates are set but the range stays unticked and no search follows, so the list keeps
        // all papers, and only the report's variables change.
        c<ui::DateEdit>(h, "EDTBaslaTarih")->setDate({ 2026, 3, 1 });
        c<ui::DateEdit>(h, "EdtBitisTarih")->setDate({ 2026, 3, 31 });
        for (const auto& [baslik, sablon] : fnk_CekSenetListeTuru(tur, true).yazdir) {
            SCOPED_TRACE(sablon.toStdString());
            h.fnk_Yazdir(sablon);
            for (const QString& beklenen : { u"Ali Yapı Ltd."_s, u"1.500,00"_s, u"PORTFÖY"_s, u"CİRO"_s })
                EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
            if (sablon.contains(u"yatay1"_s)) { // the endorsee beside the endorsed paper
                EXPECT_TRUE(metin.contains(u"CİRO: Veli Gıda"_s)) << metin.toStdString();
            }
            // The dates go to the report unticked too; only "TarihFiltreOK" tells they apply.
            EXPECT_EQ(degiskenler,
                (QStringList { u"TarihFiltreOK="_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='31.03.2026 '"_s }));
            kaydet(sablon);
        }
    }
}

} // namespace
