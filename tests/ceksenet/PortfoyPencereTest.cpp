// Both portfolio windows on a small company, driven through their opening, timers and commands:
// the account list's balance choices, the running balance of open papers in the first row's
// currency, the balance tabs, "  KAYDET  " saying it saved only after a post, the toolbar's entries
// and refusals, and the prints with the company currency.
#include "tests/ceksenet/CekSenetDbTest.h"

#include "cari/CariBakiye.h"
#include "cari/CariHarGiris.h"
#include "cari/CariKartGiris.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/PortfoyKurallari.h"
#include "ceksenet/PortfoyU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The entry screens are replaced by recorders, so what a window would have opened is read from
// cagrilar as text. Tests then call the window's own commands and timer handlers directly, without
// waiting for the event loop.
class PortfoyPencere : public CekSenetDbTest, public OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        // The entry table is shared by the whole program, so it is copied before being overwritten
        // and put back in TearDown. Otherwise it would keep lambdas pointing to a destroyed
        // fixture.
        m_giris = CekSenetGirisleri();
        // Builds a recorder for one screen. A call is noted as name(row, account, mode), and the
        // answer carries donenHareket, so a test chooses which row the window believes was saved.
        const auto kaydet = [this](const QString& ad) {
            return [this, ad](int hareket, int cari, tfFormAcIT mod) {
                cagrilar << u"%1(%2,%3,%4)"_s.arg(ad).arg(hareket).arg(cari).arg(int(mod));
                tfCariHarInfo r;
                r.ch_CariHareketID = donenHareket;
                r.ch_CariID = cari;
                return r;
            };
        };
        CekSenetGirisleri().frmSenetEkleDuzelt = kaydet(u"Senet"_s);
        CekSenetGirisleri().frmCekEkleDuzelt = kaydet(u"Cek"_s);
        CekSenetGirisleri().fnk_TaksitSenetEkle = [this](int hareket, int cari) {
            cagrilar << u"TaksitEkle(%1,%2)"_s.arg(hareket).arg(cari);
            return 0;
        };
        CekSenetGirisleri().fnkSenetTaksitListeForm = [this](int takip, int cari, int islem) {
            cagrilar << u"TaksitListe(%1,%2,%3)"_s.arg(takip).arg(cari).arg(islem);
            return 0;
        };
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
    }
    void TearDown() override
    {
        // The window goes first, while the scripted answers, the replaced entries and the database
        // it works on are still there.
        form.reset();
        cevap.reset();
        CekSenetGirisleri() = m_giris;
        CekSenetDbTest::TearDown();
    }

    // The timer handlers are run by hand in this order: the search fills the account list, then
    // the balance figures are worked out.
    void ac(const TPortfoyTuru& tur = fnk_SenetPortfoyu())
    {
        // Calling ac() again builds the new window before the old one is destroyed. Pointers taken
        // from the old window are invalid afterwards.
        form = std::make_unique<TfrmCekSenetIslem>(tur);
        form->fnk_ShowForm(0);
        form->tmrAramaTimer();
        form->tmrBakiyeTimer();
    }
    ui::DataGrid* grid() const { return form->findChild<ui::DataGrid*>(u"DBGCxSenetIslem"_s); }
    // Gives null when no child has this name and type; the callers use the result directly, so
    // renaming a control in the form breaks them.
    template <typename T> T* c(const char* ad) const { return form->findChild<T*>(QString::fromLatin1(ad)); }
    // Per shown row: "PB:balance" ("-" for none).
    QStringList bakiyeler() const
    {
        QStringList out;
        // The rows are counted on the grid's model, so a filter or sort set on the grid changes
        // what is listed and in which order.
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            const QVariant b = fnk_YuruyenBakiye(*grid(), form->bakiyeAyari(), r);
            out << grid()->value(r, u"PARABIRIMID"_s).toString() + u":"_s
                    + (b.isNull() ? u"-"_s : QString::number(b.toDouble()));
        }
        return out;
    }
    void cariSec(int cariId)
    {
        // The account list's cursor is the selection: the loop stops on the wanted row, and
        // fnkPortfoyCariAc then opens that account's papers.
        for (form->fdAnaCariKart.first(); !form->fdAnaCariKart.eof(); form->fdAnaCariKart.next())
            if (form->fdAnaCariKart.fieldByName(u"CARIID"_s)->asInteger() == cariId)
                break;
        form->fnkPortfoyCariAc();
        // Changing the account doesn't by itself bring the figures up to date for the test; the
        // balance step has to run again before they are read.
        form->tmrBakiyeTimer();
    }
    // Walks the window's own list and leaves its cursor at the end, so an account must be selected
    // again before its papers are opened.
    QStringList cariler() const
    {
        QStringList out;
        db::Dataset& d = form->fdAnaCariKart;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(u"UNVAN"_s)->asString() + u" "_s + d.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString();
        return out;
    }

    std::unique_ptr<TfrmCekSenetIslem> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList cagrilar;
    // The row id the recorders report as saved; 0 stands unless a test sets it.
    int donenHareket = 0;

private:
    TCekSenetGirisleri m_giris;
};

TEST_F(PortfoyPencere, RunningBalanceCountsOpenPapersOfTheFirstCurrencyAndTabsShowTheSummary)
{
    const int a = cariEkle(u"ALICI A.Ş."_s);
    const int b = cariEkle(u"CİRO ALAN LTD"_s);
    // Each paper gets its own record day, 1 to 5 March, so that the order in which the balance
    // runs is fixed.
    kagitEkle(a, kSenet, 0, 1000, QDate(2026, 4, 1), { { u"TARIH"_s, QDate(2026, 3, 1) } });
    kagitEkle(a, kSenet, 0, 300, QDate(2026, 4, 2),
        { { u"TARIH"_s, QDate(2026, 3, 2) }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"MERKEZ KASA"_s } });
    kagitEkle(a, kSenet, 0, 50, QDate(2026, 4, 3), { { u"TARIH"_s, QDate(2026, 3, 3) }, { u"PARABIRIMID"_s, u"USD"_s } });
    kagitEkle(a, kSenet, 1, 400, QDate(2026, 4, 4), { { u"TARIH"_s, QDate(2026, 3, 4) } });
    const auto [r, cId] = ciroluKagitEkle(a, b, kSenet, 200, QDate(2026, 4, 5), { { u"TARIH"_s, QDate(2026, 3, 5) } });
    conn().exec(u"UPDATE "_s + tablo() + u" SET UNVAN=? WHERE CARIHAREKETID=?"_s, { u"CİRO ALAN LTD"_s, cId });
    ac();
    cariSec(a);
    // Collected and endorsed rows leave the total as it stands; a foreign row runs its own currency.
    EXPECT_EQ(bakiyeler(), (QStringList { u"TRY:1000"_s, u"TRY:1000"_s, u"USD:50"_s, u"TRY:600"_s, u"TRY:600"_s }));
    // The last balance is given in the first row's currency, TRY: 1000 - 400 = 600. The collected
    // 300 and the endorsed 200 don't enter.
    EXPECT_EQ(fnk_SonBakiye(*grid(), form->bakiyeAyari()).toDouble(), 600);
    // Two currencies shown: the footer names each currency's figure.
    EXPECT_EQ(grid()->footerText(u"BAKİYE"_s), u"600,00 TRY / 50,00 USD"_s);
    // Unlike the balance, the debit total includes collected papers: 1000 + 300 = 1300 TRY.
    EXPECT_EQ(grid()->footerText(u"BORC"_s), u"1.300,00 TRY / 50,00 USD"_s);
    const db::DatasetModel& m = *grid()->model();
    const int odemeYeri = m.columnOfComputed(u"ODEME YERİ"_s);
    // Row 1 is the collected note and shows its cash desk; row 4 is the endorsed one and shows the
    // endorsee instead.
    EXPECT_EQ(m.data(m.index(1, odemeYeri), Qt::DisplayRole).toString(), u"MERKEZ KASA"_s);
    EXPECT_EQ(m.data(m.index(4, odemeYeri), Qt::DisplayRole).toString(), u"CİRO: CİRO ALAN LTD"_s);
    EXPECT_EQ(m.data(m.index(0, m.columnOfComputed(u"İŞLEM TÜRÜ"_s)), Qt::DisplayRole).toString(), u"BORÇ SENEDİ"_s);

    // Open notes: 1000 on side 0, 400 on side 1, in TRY; the balance is 1000+300-400-200 (the
    // endorsed paper is a side-1 row).
    EXPECT_EQ(c<QTabWidget>("pgBakiye")->tabText(0), u"SENET BAKİYESİ"_s);
    EXPECT_EQ(c<QLabel>("lblKagitBorc")->text(), u"1.000,00"_s);
    EXPECT_EQ(c<QLabel>("lblKagitAlacak")->text(), u"400,00"_s);
    EXPECT_EQ(c<QLabel>("lblBorcBakiye")->text(), u"700,00"_s);
    EXPECT_EQ(c<QLabel>("lblBakiyeDurum")->text(), u"BORÇLU"_s);

    form->resize(1280, 800);
    goruntu(*form, u"senet-portfoy.png"_s);
    form->btnAramaClick();
    c<QTabWidget>("pgBakiye")->setCurrentIndex(2);
    goruntu(*form, u"senet-portfoy-arama.png"_s);

    // Sorting so that a USD row comes first leaves every currency its own balance.
    grid()->setSortText(u"[PARABIRIMID] DESC,[TARIH] ASC"_s);
    EXPECT_EQ(bakiyeler().first(), u"USD:50"_s);
    // Within TRY the rows still run by date, ending at 600. A balance carried across currencies
    // would end at 650.
    EXPECT_EQ(bakiyeler().last(), u"TRY:600"_s);
}

TEST_F(PortfoyPencere, FooterShowsTheOpenChequeWhateverCurrencyCameFirst)
{
    // A USD cheque collected earlier, then a 2.500 TRY cheque still open.
    const int a = cariEkle(u"ALICI A.Ş."_s);
    // This cheque is already collected, so its 100 USD appears in the credit total but leaves the
    // USD balance at 0.
    kagitEkle(a, kCek, 1, 100, QDate(2026, 4, 1),
        { { u"TARIH"_s, QDate(2026, 3, 1) }, { u"PARABIRIMID"_s, u"USD"_s }, { u"ODEMEKODU"_s, 2 } });
    kagitEkle(a, kCek, 1, 2500, QDate(2026, 4, 2), { { u"TARIH"_s, QDate(2026, 3, 2) } });
    ac(fnk_CekPortfoyu());
    cariSec(a);
    // Side 1 lowers the balance, hence -2500 for the open cheque.
    EXPECT_EQ(bakiyeler(), (QStringList { u"USD:0"_s, u"TRY:-2500"_s }));
    EXPECT_EQ(grid()->footerText(u"BAKİYE"_s), u"0,00 USD / -2.500,00 TRY"_s);
    EXPECT_EQ(grid()->footerText(u"ALACAK"_s), u"100,00 USD / 2.500,00 TRY"_s);
    // Shown alone, the TRY cheque's balance is the footer's.
    grid()->setFilterText(u"[PARABIRIMID] = 'TRY'"_s);
    // The filter changes the shown rows, so the balance step is run again before the footer is
    // read.
    form->tmrBakiyeTimer();
    // With a single currency left the footer holds a plain number, which can be compared as a
    // value instead of as text.
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"BAKİYE"_s).toDouble(), -2500);
}

TEST_F(PortfoyPencere, AccountListKeepsTheBalanceThresholds)
{
    const int sifirBes = cariEkle(u"ALFA"_s);
    // A plain movement of 0.05, not a paper: just enough to be called a debtor in the unfiltered
    // list, but too little for choice 1 below.
    hareketEkle({ { u"CARIID"_s, sifirBes }, { u"BORC"_s, 0.05 }, { u"TUTAR"_s, 0.05 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    const int borclu = cariEkle(u"BETA"_s);
    kagitEkle(borclu, kSenet, 0, 250);
    // An old account, which stays out of the list until its box is ticked.
    cariEkle(u"GAMA"_s, { { u"ESKICARI"_s, true } });
    // Foreign-currency rows do not count here.
    const int dovizli = cariEkle(u"DELTA"_s);
    kagitEkle(dovizli, kCek, 0, 90, QDate(2026, 4, 30), { { u"PARABIRIMID"_s, u"USD"_s } });
    ac();
    // DELTA owes only in USD, so its state is "-" as if it had no balance at all.
    EXPECT_EQ(cariler(), (QStringList { u"ALFA BORÇLU"_s, u"BETA BORÇLU"_s, u"DELTA -"_s }));
    auto* durum = c<QComboBox>("cbAra_BakiyeDurum");
    // Choice 1 drops ALFA's 0.05 and keeps BETA's 250, while choice 4 keeps both. Choice 3 lists
    // the accounts without a balance.
    const QList<std::pair<int, QStringList>> durumlar { { 1, { u"BETA BORÇLU"_s } },
        { 3, { u"DELTA -"_s } }, { 4, { u"ALFA BORÇLU"_s, u"BETA BORÇLU"_s } } };
    for (const auto& [secim, beklenen] : durumlar) {
        durum->setCurrentIndex(secim);
        form->tmrAramaTimer();
        EXPECT_EQ(cariler(), beklenen) << secim;
    }
    durum->setCurrentIndex(0);
    // The box swaps the list rather than extending it: only the old account is shown, and the
    // current ones disappear.
    c<QCheckBox>("CBEskiCariGoster")->setChecked(true);
    form->tmrAramaTimer();
    EXPECT_EQ(cariler(), QStringList { u"GAMA -"_s });
}

TEST_F(PortfoyPencere, SaveSaysSoOnlyAfterAPost)
{
    const int a = cariEkle(u"ALICI A.Ş."_s);
    // The cheque starts without a number, so the number button has something to fill and a stored
    // number proves that a save took place.
    const int id = kagitEkle(a, kCek, 0, 500, QDate(2026, 4, 30), { { u"EVRAKNO"_s, QString() } });
    ac(fnk_CekPortfoyu());
    const QString basari = u"Kaydetme işlemi başarıyla gerçekleşti"_s;

    // Nothing being edited: nothing posted, nothing said.
    form->btnKaydetClick();
    EXPECT_FALSE(cevap->texts().contains(basari));

    // A failing write: no success, the row as it was.
    form->btnEvrakNoClick();
    // The failure is armed only after the number button has done its work, so that it strikes the
    // save, and it is lifted before the table is read.
    yazmaHatasiKur(1, { tablo() });
    form->btnKaydetClick();
    yazmaHatasiKaldir();
    EXPECT_FALSE(cevap->texts().contains(basari)) << cevap->texts().join(u" | "_s).toStdString();
    // The number still shown in the window proves nothing, so the stored row is read.
    EXPECT_TRUE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
    EXPECT_TRUE(butunlukTamam());

    // The number button and a save that works.
    if (form->adoSenetIslem.state() == db::RowSet::State::Browse)
        form->btnEvrakNoClick();
    form->btnKaydetClick();
    // The answers pile up over the whole test. Because the message was absent after both earlier
    // attempts, finding it now ties it to this save.
    EXPECT_TRUE(cevap->texts().contains(basari));
    EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
}

TEST_F(PortfoyPencere, ToolbarReachesItsEntriesAndRefusesWhatItCannotDo)
{
    const int a = cariEkle(u"ALICI A.Ş."_s);
    ac();
    // No row yet: nothing to open, nothing of an instalment group.
    form->btnDuzeltClick();
    // value() gives an empty string when no such message exists, so a missing refusal fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(cevap->texts().value(0), u"Düzeltmeye uygun bir işlem bulunamadı"_s);

    const int tek = kagitEkle(a, kSenet, 0, 500);
    const int taksit = kagitEkle(a, kSenet, 0, 500, QDate(2026, 5, 30), { { u"TAKSITTAKIPID"_s, 77 } });
    // Both notes were added behind the open window's back. The recorder reports tek as the new
    // paper, and the window must reread its rows and land on it.
    donenHareket = tek;
    form->mnKagitEkleClick();
    EXPECT_EQ(form->adoSenetIslem.fieldByName(u"CARIHAREKETID"_s)->asInteger(), tek);
    form->mnTaksitListesiClick();
    // tek carries no instalment group number, so the list is refused and the recorder isn't
    // called.
    EXPECT_EQ(cevap->texts().value(1), u"Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"_s);
    form->mnTaksitliEkleClick();
    // The cursor is moved to the note of group 77, so the same command now has a group to open.
    ASSERT_TRUE(form->adoSenetIslem.locate(u"CARIHAREKETID"_s, taksit));
    form->mnTaksitListesiClick();
    // Three calls, not four: the refused list left no trace. The instalment entry received the
    // current row's id, and the list received group 77, the account and side 0.
    EXPECT_EQ(cagrilar,
        (QStringList { u"Senet(0,%1,%2)"_s.arg(a).arg(int(faitYeniEkle)), u"TaksitEkle(%1,%2)"_s.arg(tek).arg(a),
            u"TaksitListe(77,%1,0)"_s.arg(a) }));
    // The note screen offers both adds and the instalment list; the cheque screen neither.
    const auto metinler = [](QMenu* m) {
        QStringList out;
        for (QAction* x : m->actions())
            out << x->text();
        return out;
    };
    EXPECT_EQ(metinler(form->popYeni), (QStringList { u"SENET EKLE"_s, u"TAKSİTLİ SENET EKLE"_s }));
    // The empty text between the reports and the instalment list is the menu's separator.
    EXPECT_EQ(metinler(form->popYazdir),
        (QStringList { u"1. Senet Hareket Raporu"_s, u"2. Senet Hareket Raporu"_s, QString(), u"Taksitli Senet Listesi"_s }));

    cagrilar.clear();
    // A new window replaces the note screen, while the account stays in the database, so the
    // cheque entry is expected to be called with the same a.
    ac(fnk_CekPortfoyu());
    EXPECT_EQ(c<QToolButton>("btnYeniSenet")->text(), u" YENİ ÇEK "_s);
    EXPECT_EQ(metinler(form->popYeni), QStringList { u"ÇEK  EKLE"_s });
    EXPECT_EQ(metinler(form->popYazdir), (QStringList { u"1. Çek Hareket Raporu"_s, u"2. Çek Hareket Raporu"_s }));
    form->mnKagitEkleClick();
    EXPECT_EQ(cagrilar, QStringList { u"Cek(0,%1,%2)"_s.arg(a).arg(int(faitYeniEkle)) });

    // The registry opens each screen's own instance.
    TEkranKaydi k;
    fnk_PortfoyKaydet(k);
    ASSERT_TRUE(k.frmSenetIslem.hazir() && k.frmCekIslem.hazir());
    // Addresses are compared, so the registry has to hand out the one shared window and not
    // another built from the same kind.
    EXPECT_EQ(k.frmSenetIslem.form(), &frmSenetIslem());
    EXPECT_EQ(k.frmCekIslem.form(), &frmCekIslem());
    EXPECT_EQ(frmCekIslem().tur().hareketTuru, kCek);
}

// Each print item finds its installed template and prints the shown rows; without a date range
// the currency is the company's. PORTFOY_PDF=<prefix> keeps the PDFs.
TEST_F(PortfoyPencere, PrintsTheShownRowsWithTheCompanyCurrency)
{
    ornekSirketAc();
    // The papers are in EUR as well, so the printed currency can't come from a fixed TRY.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    const int a = cariEkle(u"ALICI A.Ş."_s);
    const int b = cariEkle(u"CİRO ALAN LTD"_s);
    const QVariantMap euro { { u"PARABIRIMID"_s, u"EUR"_s } };
    kagitEkle(a, kCek, 0, 1250, QDate(2026, 4, 30), euro);
    kagitEkle(a, kSenet, 0, 1250, QDate(2026, 4, 30), euro);
    const auto [r, cId] = ciroluKagitEkle(a, b, kSenet, 640, QDate(2026, 5, 31), euro);
    conn().exec(u"UPDATE "_s + tablo() + u" SET UNVAN=? WHERE CARIHAREKETID=?"_s, { u"CİRO ALAN LTD"_s, cId });
    QString paraBirimi;
    // The currency is taken from the report's own variable at the moment of preview, since the
    // text of the page is checked separately.
    onizlemeYakala([&](report::Report& rapor) { paraBirimi = rapor.variable(u"ParaBirimID"_s); });
    const QByteArray onEk = qgetenv("PORTFOY_PDF");
    int i = 0;
    // Pointers are listed so that the two screen descriptions are used in place and not copied.
    for (const TPortfoyTuru* tur : { &fnk_SenetPortfoyu(), &fnk_CekPortfoyu() }) {
        ac(*tur);
        cariSec(a);
        form->resize(1280, 800);
        goruntu(*form, tur->formAdi + u".png"_s);
        for (const TPortfoyRaporu& rapor : tur->raporlar) {
            SCOPED_TRACE(rapor.baslik.toStdString());
            const int once = onizlemeSayisi;
            form->fnk_Yazdir(rapor);
            // Stops here if no preview came up; otherwise the checks below would read the text
            // left by the previous print.
            ASSERT_EQ(onizlemeSayisi, once + 1) << cevap->texts().join(u" | "_s).toStdString();
            // Line breaks and runs of spaces are folded into single spaces, so the layout of the
            // page can't split a searched text.
            const QString m = metin.simplified();
            EXPECT_TRUE(m.contains(u"ALICI A.Ş."_s) && m.contains(u"1.250,00"_s)) << m.toStdString();
            // The endorsed paper is a note, so its endorsee is looked for only on the screen that
            // offers instalments.
            if (tur->taksitli) {
                EXPECT_TRUE(m.contains(u"CİRO: CİRO ALAN LTD"_s)) << m.toStdString();
            }
            EXPECT_TRUE(paraBirimi.contains(u"EUR"_s)) << paraBirimi.toStdString();
            // Printing must leave no filter on the rows, or the next report and the window would
            // show fewer papers.
            EXPECT_TRUE(form->adoSenetIslem.gridFilter().isEmpty());
            if (!onEk.isEmpty()) {
                // The counter runs on across both screens, so the cheque reports don't overwrite
                // the note reports' files.
                QFile f(QString::fromLocal8Bit(onEk) + QString::number(++i) + u".pdf"_s);
                if (f.open(QIODevice::WriteOnly))
                    f.write(pdf);
            }
        }
    }
    frmData().AktifSirket.close();
}

} // namespace
