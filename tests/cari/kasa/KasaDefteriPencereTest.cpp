// The cash book driven through its opening and commands: the first and later openings, the
// carried-over amounts with and without a date range, " KAYDET " that reports only real saves,
// a kind without accounts, the rows that may go to the collection editor, the print variables and
// the registry entry.
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// One call to the payment editor, as the replaced hook saw it. SetUp fills it by position and four
// of the five fields are plain ints, so the fields must stay in the order of the hook's
// parameters: a swap would still compile and only show up as wrong expectations.
struct Cagri {
    int kasa, hareket, cari, odemeKodu;
    tfFormAcIT mod;
};

// Runs a real cash book against the test database with its ways out replaced: the payment editor,
// the deletion and the print preview only record what they were given. A test inserts accounts and
// rows first, then opens the book with ac() or changes the range with araligiKur(), and reads the
// labels, grids and datasets. The settings and hooks are shared by the whole process, so SetUp
// keeps copies and TearDown puts them back.
class KasaDefteriPencereTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // The program's own currency for these tests. The print test sets another one to tell it
        // apart from the currency of the rows.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The copies are taken before anything is replaced; taken later, they would hold the
        // lambdas below, and TearDown would restore hooks that point to a fixture already gone.
        m_ayarlar = Ayarlar();
        m_girisler = KasaOdemeGirisleri();
        // Opens no window. The result is read when the call comes, so a test can set odemeSonucu
        // just before the click that needs it.
        KasaOdemeGirisleri().fnk_KBOdeme = [this](int k, int h, int c, int o, tfFormAcIT m) {
            odemeCagrilari.push_back({ k, h, c, o, m });
            return odemeSonucu;
        };
        // Reports success without deleting anything, so the row is still in the table afterwards.
        // Tests of deletion therefore look at silinenler and not at the row count.
        KasaOdemeGirisleri().fnk_KBankHarSIL = [this](int id) {
            silinenler << id;
            return true;
        };
        m_onizleme = FrmYazdirDizayn().onizlemeGoster;
        // Called at the point where the preview would open, when the report already has its
        // variables. The old values are cleared first, so a second print in one test leaves four
        // entries and not eight. Their order is the one the expected lists use: range flag, first
        // day, last day, currency.
        FrmYazdirDizayn().onizlemeGoster = [this](report::PreviewDialog&) {
            const report::Report& r = FrmYazdirDizayn().frxReport1;
            degiskenler.clear();
            for (const QString& ad : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s, u"ParaBirimID"_s })
                degiskenler << r.variable(ad);
        };
        // Built last, so that the book meets the replaced hooks from its constructor on.
        defter = std::make_unique<TfrmKasaDefteri>();
    }
    void TearDown() override
    {
        // The book goes first, while its database and hooks still exist. The hooks follow, since
        // their lambdas hold this fixture, and the base class closes down last.
        defter.reset();
        FrmYazdirDizayn().onizlemeGoster = m_onizleme;
        KasaOdemeGirisleri() = m_girisler;
        Ayarlar() = m_ayarlar;
        CariDbTest::TearDown();
    }

    // Returns the new account's id. The description is the same for each account, and the first
    // opening test looks for it in lblAciklama; the address is empty unless given.
    static int kasaEkle(const QString& ad, int tur, const QString& adres = {})
    {
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ADRES1"_s, adres },
                { u"ACIKLAMA"_s, u"Merkez şube"_s } });
    }
    // Puts the amount in ALACAK for the in side or in BORC for the out side, and in TUTAR for
    // both. Both dates get the same midnight, so a row counts as inside or outside a range
    // whichever date is compared. The document number comes from the amount: 120 gives "E-120".
    static int satir(
        int kasa, int taraf, double tutar, const QDate& odeme, const QString& aciklama = u"satış"_s, int tur = 0)
    {
        return hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ISLEMKODU"_s, taraf },
            { taraf == dtGiren ? u"ALACAK"_s : u"BORC"_s, tutar }, { u"TUTAR"_s, tutar },
            { u"ODEMETARIHI"_s, QDateTime(odeme, QTime(0, 0)) }, { u"TARIH"_s, QDateTime(odeme, QTime(0, 0)) },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"ODEMEKODU"_s, 1 }, { u"ACIKLAMA"_s, aciklama },
            { u"HAREKETTURKODU"_s, tur }, { u"EVRAKNO"_s, u"E-"_s + QString::number(tutar) } });
    }
    // A day counted back from today, gun(0) being today. The book's own default range is counted
    // from today as well, so fixed dates would drift out of it.
    static QDate gun(int once) { return QDate::currentDate().addDays(-once); }
    // Builds the expected label text with formatFloat, so the tests do not spell out the
    // separators themselves.
    static QString tutar(double v) { return formatFloat(u"###,###,##0.00"_s, v); }

    // Opens the book and runs its search timer at once.
    void ac(int kasaId, int tur)
    {
        // An id of 0 leaves the choice of the account to the book. Listing and balance are called
        // directly, so that the test need not run an event loop until the timer fires.
        defter->fnk_FormShow1(kasaId, tur, faitDefault);
        defter->btnListeleClick();
        defter->fnk_BakiyeHesapla();
    }
    // Changes the range of a book that is already open and lists again. It does not call
    // fnk_FormShow1, because a later show sets the range from the settings and would overwrite the
    // one given here. The last day is today.
    void araligiKur(bool filtre, const QDate& basla)
    {
        // The controls are found by object name, so these names must match the ones the form gives
        // its widgets.
        defter->findChild<QGroupBox*>(u"grpOdemeTarihAraligi"_s)->setChecked(filtre);
        defter->findChild<ui::DateEdit*>(u"EDTBaslaTarih"_s)->setDate(basla);
        defter->findChild<ui::DateEdit*>(u"EdtBitisTarih"_s)->setDate(QDate::currentDate());
        defter->btnListeleClick();
        defter->fnk_BakiyeHesapla();
    }
    // Reads the ids by row index in list order, without moving the current row that the book's
    // commands work on.
    static QList<int> idler(db::Dataset& l)
    {
        QList<int> out;
        for (int i = 0; i < l.recordCount(); ++i)
            out << l.valueAt(i, l.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return out;
    }
    static double bakiye(db::Dataset& b, const QString& alan) { return b.fieldByName(alan)->asFloat(); }
    // Counts in the table itself and not in the book's datasets, so a row that is typed but not
    // saved does not count. If the query yields nothing, -1 comes back, which cannot equal an
    // expected count.
    static int satirSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }

    std::unique_ptr<TfrmKasaDefteri> defter;
    std::vector<Cagri> odemeCagrilari;
    // What the replaced editor hands back to the book. The edit case leaves it as built; the new
    // entry case fills in the id and side of the row the book should go to.
    tfCariHarInfo odemeSonucu;
    QList<int> silinenler;
    QStringList degiskenler;

private:
    TProgramAyarlari m_ayarlar;
    TKasaOdemeGirisleri m_girisler;
    TFrmYazdirDizayn::OnizlemeGoster m_onizleme;
};

// The card terminal is inserted before the cash accounts, so finding "Dükkan Kasası" shows that
// the book takes the first account of the requested kind and not simply the first one in the
// table.
TEST_F(KasaDefteriPencereTest, FirstOpeningShowsTheFirstAccountWithoutRangeLaterOnesApplyTheSettings)
{
    const int pos = kasaEkle(u"Pos"_s, kbtPos);
    const int kasa = kasaEkle(u"Dükkan Kasası"_s, kbtKasa, u"Çarşı Cad. 12"_s);
    kasaEkle(u"Yedek Kasa"_s, kbtKasa);
    const int g = satir(kasa, dtGiren, 120, gun(3));
    // A row on the other account, which must not turn up in the list checked below.
    satir(pos, dtGiren, 5, gun(3));
    // The range is switched on before the first opening, so the missing filter there is the book's
    // choice and not an unset option. The first day is 30 days back too, not the 7 set here.
    Ayarlar().cbKasaBanka_KayitTarihAralik = true;
    Ayarlar().cbKasaBanka_TarihFarkGun = u"7"_s;

    ac(0, kbtKasa);
    EXPECT_TRUE(defter->formShow_Mu());
    EXPECT_EQ(defter->windowTitle(), u"Kasa Defteri"_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblKasaAdi"_s)->text(), u"Dükkan Kasası"_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblAdres"_s)->text(), u"Çarşı Cad. 12"_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblAciklama"_s)->text(), u"Merkez şube"_s);
    EXPECT_FALSE(defter->tarihAraligi().filtre) << "the first show lists without a range";
    EXPECT_EQ(defter->tarihAraligi().basla, gun(30));
    EXPECT_EQ(idler(defter->adoGirenKasa), QList<int> { g });
    // The out list is empty: it offers one new row, as the book's own.
    EXPECT_EQ(defter->adoCikanKasa.state(), db::RowSet::State::Insert);
    EXPECT_EQ(defter->adoCikanKasa.fieldByName(u"KASABANKAID"_s)->asInteger(), kasa);
    EXPECT_EQ(defter->grid(dtGiren)->editMode(), ui::GridEditMode::EditAppend);
    QStringList menu;
    for (const QAction* a : defter->popYazdir->actions())
        menu << a->text();
    EXPECT_EQ(menu.first(), u"1. Kasa Defteri"_s);

    // Later openings keep the settings; a day count that is no whole number gives 30.
    const struct {
        QString ayar;
        int gun;
    } ayarlar[] = { { u"7"_s, 7 }, { u"abc"_s, 30 }, { u"-3"_s, 30 }, { QString(), 30 } };
    for (const auto& a : ayarlar) {
        SCOPED_TRACE(a.ayar.toStdString());
        // The setting is changed while the form exists, so the book has to read it again at each
        // show. "7" gives a first day 7 days back; "abc", "-3" and an empty text each give 30.
        Ayarlar().cbKasaBanka_TarihFarkGun = a.ayar;
        // Only the show is called, without listing: the range is already settled at this point.
        defter->fnk_FormShow1(0, kbtKasa, faitDefault);
        EXPECT_TRUE(defter->tarihAraligi().filtre);
        EXPECT_EQ(defter->tarihAraligi().basla, gun(a.gun));
    }
    // The card terminal's book prints with the bank templates.
    defter->fnk_FormShow1(0, kbtPos, faitDefault);
    EXPECT_EQ(defter->windowTitle(), u"POS Defteri"_s);
    EXPECT_EQ(defter->popYazdir->actions().first()->text(), u"1. Banka Defteri"_s);
}

// In: 100 forty days ago and 50 two days ago; out: 30 thirty-five days ago. With a range starting
// 30 days back, 100 and 30 are carried over, 50 lies inside, and 100 - 30 + 50 leaves 120.
TEST_F(KasaDefteriPencereTest, CarriedOverAmountsFollowTheDateRange)
{
    const int kasa = kasaEkle(u"Kasa"_s, kbtKasa);
    satir(kasa, dtGiren, 100, gun(40));
    satir(kasa, dtCikan, 30, gun(35));
    const int icerde = satir(kasa, dtGiren, 50, gun(2));
    ac(0, kbtKasa);

    araligiKur(true, gun(30));
    // A reference, not a copy: after the second araligiKur below, the same name reads the newly
    // calculated figures.
    db::Dataset& b = defter->fdHSBKasaBakiye;
    // The checks below read fields of the current record, so the test stops here if there is none.
    ASSERT_TRUE(b.active());
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(idler(defter->adoGirenKasa), QList<int> { icerde });
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblGirenAciklama"_s)->text(),
        gun(30).toString(u"dd.MM.yyyy"_s) + u" tarihinden önce "_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblGirenDevir"_s)->text(), tutar(100));
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblCikanDevir"_s)->text(), tutar(30));
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblGirenPB"_s)->text(), u"TRY"_s);
    EXPECT_DOUBLE_EQ(bakiye(b, u"HSB_GIREN_TARIHARALIK"_s), 50);
    EXPECT_DOUBLE_EQ(bakiye(b, u"KALANTUTAR"_s), 120);

    // The same first day stays in the picker but no longer counts: nothing is carried over, and
    // both in rows are listed.
    araligiKur(false, gun(30));
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblGirenAciklama"_s)->text(), u"Tarih Filtresi Yok"_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblCikanAciklama"_s)->text(), u"Tarih Filtresi Yok"_s);
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblGirenDevir"_s)->text(), tutar(0));
    EXPECT_EQ(defter->findChild<QLabel*>(u"lblCikanDevir"_s)->text(), tutar(0));
    EXPECT_EQ(defter->adoGirenKasa.recordCount(), 2);
    // Without a range the range columns must hold the full totals, so in both of them is 100 + 50
    // = 150.
    EXPECT_DOUBLE_EQ(bakiye(b, u"HSB_GIREN_TARIHARALIK"_s), bakiye(b, u"GIRENTUTAR"_s));
    EXPECT_DOUBLE_EQ(bakiye(b, u"HSB_CIKAN_TARIHARALIK"_s), bakiye(b, u"CIKANTUTAR"_s));
    EXPECT_DOUBLE_EQ(bakiye(b, u"GIRENTUTAR"_s), 150);
}

// Three clicks on the same book: nothing typed, a description with an amount of 0, and then a real
// amount. Only the third writes a row and reports success.
TEST_F(KasaDefteriPencereTest, SaveReportsSuccessOnlyForRowsReallyWritten)
{
    kasaEkle(u"Kasa"_s, kbtKasa);
    ac(0, kbtKasa);
    // Read once before and once after the empty save. Equal values show that a save with nothing
    // to write uses up no document number; the check relies on a read with false leaving the
    // counter where it is.
    const QString no = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    {
        // Each click has its own script in its own block, so texts() holds the messages of that
        // click alone.
        Dialogs::ScriptedAnswers cevap;
        defter->btnKaydetClick();
        EXPECT_EQ(cevap.texts(), QStringList { u"Kaydedilecek bir değişiklik yok."_s });
    }
    EXPECT_EQ(satirSayisi(), 0);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), no);

    db::Dataset& cikan = defter->adoCikanKasa;
    // The description makes the offered row a changed one, so this is no longer the "nothing to
    // save" case; the amount of 0 is what keeps it from being written. The test fixes no wording
    // here, only that a single message comes and does not claim success.
    cikan.fieldByName(u"BORC"_s)->setValue(0.0);
    cikan.fieldByName(u"ACIKLAMA"_s)->setValue(u"kira"_s);
    {
        Dialogs::ScriptedAnswers cevap;
        defter->btnKaydetClick();
        ASSERT_EQ(cevap.texts().size(), 1);
        EXPECT_FALSE(cevap.texts()[0].contains(u"Başarıyla"_s));
    }
    EXPECT_EQ(satirSayisi(), 0);

    // The refused row is still open with its description, so correcting the amount is enough to
    // save it.
    cikan.fieldByName(u"BORC"_s)->setValue(40.0);
    {
        Dialogs::ScriptedAnswers cevap;
        defter->btnKaydetClick();
        EXPECT_EQ(cevap.texts(), QStringList { u"İşlemler Başarıyla Kaydededildi."_s });
    }
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_EQ(defter->adoGirenKasa.state(), db::RowSet::State::Insert) << "the untouched offered row stays unsaved";
}

// Closing the book's tab over a typed row asks "Değişiklikler kaydedilsin mi?" alone: İptal keeps
// the tab and the row, Hayır drops the row, Evet saves it; without a typed row the tab's own
// question comes.
TEST_F(KasaDefteriPencereTest, ClosingOverATypedRowAsksToSaveItOnce)
{
    kasaEkle(u"Kasa"_s, kbtKasa);
    // Destroyed at the end of the test, before TearDown resets the book. The last close has taken
    // the book's tab out by then.
    TfrmAnaForm ana;
    db::Dataset& cikan = defter->adoCikanKasa;
    // The cases share one database, and saved rows stay in it. So d.satir is the total after that
    // case, not the rows it added, and the order of the table matters.
    for (const TKapanisDurumu& d : kKapanisDurumlari) {
        SCOPED_TRACE(d.ad);
        ana.fnk_TabForm_Show(defter.get());
        ac(0, kbtKasa);
        ASSERT_EQ(cikan.state(), db::RowSet::State::Insert);
        cikan.fieldByName(u"BORC"_s)->setValue(40.0);
        // Created after the row is typed, so its texts hold only what the closing asks. The single
        // answer comes from the case.
        Dialogs::ScriptedAnswers cevap { d.cevap };
        ana.fnk_TabForm_Close(defter.get());
        EXPECT_EQ(cevap.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
        // Checks both directions: the tab is gone when the case closes it and still found when it
        // does not.
        EXPECT_EQ(ana.fnk_TabFind(defter.get()) == nullptr, d.kapanir);
        EXPECT_EQ(satirSayisi(), d.satir);
        if (!d.kapanir) {
            EXPECT_EQ(cikan.state(), db::RowSet::State::Insert);
            EXPECT_EQ(cikan.fieldByName(u"BORC"_s)->asFloat(), 40.0);
            // The kept row has to be dropped here, or the next case would open the book over an
            // unsaved change.
            cikan.cancel();
        }
    }
    ana.fnk_TabForm_Show(defter.get());
    ac(0, kbtKasa);
    // The Yes here answers the question about closing the tab and not one about saving, so the row
    // count must stay at 1.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    ana.fnk_TabForm_Close(defter.get());
    EXPECT_EQ(cevap.texts(), QStringList { u"Kasa Defteri\rKapatmak istiyor musunuz?"_s });
    EXPECT_EQ(ana.fnk_TabFind(defter.get()), nullptr);
    EXPECT_EQ(satirSayisi(), 1);
}

// The book first shows a cash account with a row, so that switching to a kind without accounts has
// something to clear: the datasets close, the labels empty and the grids turn read only.
TEST_F(KasaDefteriPencereTest, AKindWithoutAccountsClearsTheBookAndBlocksTyping)
{
    const int kasa = kasaEkle(u"Kasa"_s, kbtKasa);
    satir(kasa, dtGiren, 10, gun(1));
    ac(0, kbtKasa);
    ASSERT_TRUE(defter->adoGirenKasa.active());

    ac(0, kbtBanka);
    EXPECT_FALSE(defter->hesapVar());
    EXPECT_FALSE(defter->adoGirenKasa.active());
    EXPECT_FALSE(defter->adoCikanKasa.active());
    EXPECT_FALSE(defter->fdHSBKasaBakiye.active());
    EXPECT_TRUE(defter->findChild<QLabel*>(u"lblKasaAdi"_s)->text().isEmpty());
    EXPECT_TRUE(defter->findChild<QLabel*>(u"lblGirenDevir"_s)->text().isEmpty());
    for (int taraf : { dtGiren, dtCikan })
        EXPECT_EQ(defter->grid(taraf)->editMode(), ui::GridEditMode::ReadOnly);
    EXPECT_FALSE(defter->findChild<QToolButton*>(u"btnKaydet"_s)->isEnabled());
    // The handlers are called directly, past the disabled button, so they have to notice the
    // missing account themselves. The script catches any message they might show.
    Dialogs::ScriptedAnswers cevap;
    defter->btnKaydetClick();
    defter->btnYeniEkleClick();
    EXPECT_TRUE(odemeCagrilari.empty());

    // An account of the kind brings typing back.
    kasaEkle(u"Banka"_s, kbtBanka);
    ac(0, kbtBanka);
    EXPECT_EQ(defter->grid(dtGiren)->editMode(), ui::GridEditMode::EditAppend);
    // The offered row carries the code of the book's kind, so it changes when the same form is
    // opened for another kind.
    EXPECT_EQ(defter->adoGirenKasa.fieldByName(u"ODEMEKODU"_s)->asInteger(), kbtBanka);
}

// Two out rows on the same account differ in HAREKETTURKODU: 0 is the book's own row, 2 belongs to
// another module. Edit and delete work on the current row, so each part locates its row first.
TEST_F(KasaDefteriPencereTest, OnlyPlainRowsGoToTheCollectionEditor)
{
    const int kasa = kasaEkle(u"Kasa"_s, kbtKasa);
    const int duz = satir(kasa, dtCikan, 25, gun(2));
    const int fatura = satir(kasa, dtCikan, 80, gun(1), u"Fatura ödemesi"_s, 2);
    ac(0, kbtKasa);
    db::Dataset& cikan = defter->adoCikanKasa;

    ASSERT_TRUE(cikan.locate(u"CARIHAREKETID"_s, fatura));
    {
        Dialogs::ScriptedAnswers cevap;
        defter->fnk_SatirDuzelt(dtCikan);
        defter->fnk_SatirSil(dtCikan);
        // The same text twice, once for the edit and once for the delete; neither may reach the
        // hooks.
        EXPECT_EQ(cevap.texts(), QStringList(2, u"Bu kasa işlemi buradan düzeltilemez. Lütfen İlgili Modüle Gidin"_s));
    }
    EXPECT_TRUE(odemeCagrilari.empty());
    EXPECT_TRUE(silinenler.empty());

    ASSERT_TRUE(cikan.locate(u"CARIHAREKETID"_s, duz));
    defter->fnk_SatirDuzelt(dtCikan);
    ASSERT_EQ(odemeCagrilari.size(), 1u);
    EXPECT_EQ(odemeCagrilari[0].kasa, kasa);
    EXPECT_EQ(odemeCagrilari[0].hareket, duz);
    EXPECT_EQ(odemeCagrilari[0].odemeKodu, 1);
    EXPECT_EQ(odemeCagrilari[0].mod, faitDuzelt);
    EXPECT_EQ(cikan.fieldByName(u"CARIHAREKETID"_s)->asInteger(), duz) << "reloaded on the row";
    {
        // The answers are used in turn: the first delete is declined and records nothing, the
        // second is confirmed and passes on the id.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo, Dialogs::mrYes };
        defter->fnk_SatirSil(dtCikan);
        EXPECT_TRUE(silinenler.empty());
        defter->fnk_SatirSil(dtCikan);
        EXPECT_EQ(silinenler, QList<int> { duz });
        EXPECT_EQ(cevap.texts().first(), u"ÇIKAN KASA HAREKETİNİ SİLMEK İSTİYOR MUSUNUZ?.\r"_s);
    }

    // " YENİ EKLE " passes the book's account and kind; a collection comes back in the in list.
    const int yeni = satir(kasa, dtGiren, 60, gun(0));
    // The row was inserted after the book had listed, so it can only become the current one if the
    // list is loaded again. The id and side returned by the editor tell the book where to look.
    odemeSonucu.ch_CariHareketID = yeni;
    odemeSonucu.ch_IslemKodu = 1;
    defter->btnYeniEkleClick();
    // The edit above was the first call, so the new entry is at index 1. It passes 0 as the row id
    // because no row exists yet.
    ASSERT_EQ(odemeCagrilari.size(), 2u);
    EXPECT_EQ(odemeCagrilari[1].kasa, kasa);
    EXPECT_EQ(odemeCagrilari[1].hareket, 0);
    EXPECT_EQ(odemeCagrilari[1].odemeKodu, kbtKasa);
    EXPECT_EQ(odemeCagrilari[1].mod, faitYeniEkle);
    EXPECT_EQ(defter->adoGirenKasa.fieldByName(u"CARIHAREKETID"_s)->asInteger(), yeni);
}

// All three rows have HAREKETTURKODU 0 and differ only in their links: one is tied to an invoice,
// one is a transfer tied to another row. So the type code alone cannot decide whether a row may be
// typed over.
TEST_F(KasaDefteriPencereTest, TheGridTypesOverOnlyTheBooksOwnPlainRows)
{
    const int kasa = kasaEkle(u"Kasa"_s, kbtKasa);
    const int duz = satir(kasa, dtGiren, 25, gun(3));
    const int odeme = satir(kasa, dtGiren, 400, gun(2), u"Fatura ödemesi"_s);
    const int transfer = satir(kasa, dtGiren, 250, gun(1), u"Transfer"_s);
    // The link columns are not among the arguments of satir(), so they are set in the table, and
    // before ac(), which loads the list.
    conn().exec(u"UPDATE "_s + tablo() + u" SET BAGLI_ODENENFATURAID=12 WHERE CARIHAREKETID=?"_s, { odeme });
    conn().exec(
        u"UPDATE "_s + tablo() + u" SET HAREKETTURKODUTXT='TRANSFER', BAGLI_CARIHAREKETID=? WHERE CARIHAREKETID=?"_s,
        { duz, transfer });
    ac(0, kbtKasa);
    db::Dataset& giren = defter->adoGirenKasa;
    db::DatasetModel* m = defter->grid(dtGiren)->model();
    // Asks the model for the flags of the amount cell in the current row. The row is looked up on
    // each call, so the answer follows the locate() before it.
    const auto yazilir = [&] {
        const QModelIndex i = m->index(m->currentRow(), m->columnOfField(u"ALACAK"_s));
        return bool(m->flags(i) & Qt::ItemIsEditable);
    };
    for (const auto& [id, beklenen] :
        { std::pair { duz, true }, std::pair { odeme, false }, std::pair { transfer, false } }) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(giren.locate(u"CARIHAREKETID"_s, id));
        EXPECT_EQ(yazilir(), beklenen);
    }
    // The account picker of a row changes no row the grid does not type over.
    Dialogs::ScriptedAnswers cevap;
    // The loop ended on the transfer, so the picker is tried on a row that refuses typing. It must
    // show the message and leave the dataset in Browse, with no edit begun.
    defter->fnk_UnvanSec(dtGiren);
    EXPECT_EQ(cevap.texts(), QStringList { fnk_DefterDuzeltmeMesaji() });
    EXPECT_EQ(giren.state(), db::RowSet::State::Browse);
    // A new row is typed.
    giren.append();
    EXPECT_TRUE(yazilir());
}

// Loads each template offered for the cash and the bank kind. A fresh report and a fresh script
// per template tie a message to the template that caused it.
TEST_F(KasaDefteriPencereTest, EveryTemplateOfBothMenusLoads)
{
    for (int tur : { kbtKasa, kbtBanka }) {
        for (const auto& [baslik, sablon] : fnk_KasaDefteriSablonlari(tur)) {
            SCOPED_TRACE(sablon.toStdString());
            report::Report r;
            Dialogs::ScriptedAnswers cevap;
            EXPECT_TRUE(FrmYazdirDizayn().fnk_SablonYukle(r, sablon));
            EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
        }
    }
}

TEST_F(KasaDefteriPencereTest, PrintVariablesWithAndWithoutTheRange)
{
    ornekSirketAc();
    // The program's currency differs from that of the only row, so the printed value shows where
    // it came from: 'USD' from the row when the range is on, 'EUR' from the program when it is
    // off.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    const int kasa = kasaEkle(u"Kasa"_s, kbtKasa);
    // Inserted directly, because satir() writes its rows in TRY.
    hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ISLEMKODU"_s, 1 }, { u"ALACAK"_s, 5.0 }, { u"ODEMEKODU"_s, 1 },
        { u"PARABIRIMID"_s, u"USD"_s }, { u"ODEMETARIHI"_s, QDateTime(gun(1), QTime(0, 0)) } });
    ac(0, kbtKasa);
    Dialogs::ScriptedAnswers cevap;

    araligiKur(true, gun(10));
    defter->fnk_Yazdir(u"kasabanka\\kasa-defteri1.fr3"_s);
    // The variables arrive as quoted string literals, so the expected text includes the quotes,
    // and an empty value is '' and not an empty string.
    const QString basla = u"'"_s + gun(10).toString(u"dd.MM.yyyy"_s) + u"'"_s;
    const QString bitis = u"'"_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s) + u"'"_s;
    EXPECT_EQ(degiskenler, (QStringList { u"'OK'"_s, basla, bitis, u"'USD'"_s }));

    araligiKur(false, gun(10));
    defter->fnk_Yazdir(u"kasabanka\\banka-defteri2.fr3"_s);
    // With the range off, the flag and both days are '' even though the pickers still hold dates.
    EXPECT_EQ(degiskenler, (QStringList { u"''"_s, u"''"_s, u"''"_s, u"'EUR'"_s }));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(defter->adoCikanKasa.state(), db::RowSet::State::Insert) << "the empty list still offers its row";
}

TEST_F(KasaDefteriPencereTest, TheRegistryEntryDocksTheOneBookOnTheKind)
{
    kasaEkle(u"Vadesiz"_s, kbtBanka);
    // A local registry, so the entry is tested without touching one the program uses.
    TEkranKaydi k;
    fnk_KasaDefteriKaydet(k);
    ASSERT_TRUE(k.frmKasaDefteri.hazir());
    TfrmKasaDefteri* f = static_cast<TfrmKasaDefteri*>(k.frmKasaDefteri.form());
    // The entry must lead to the shared form of the program, not to a second one. It is not the
    // defter of the fixture.
    EXPECT_EQ(f, &frmKasaDefteri());
    k.frmKasaDefteri.cagri(0, kbtBanka, faitDefault);
    EXPECT_EQ(f->tur(), kbtBanka);
    EXPECT_EQ(f->windowTitle(), u"Banka Defteri"_s);
    EXPECT_EQ(f->findChild<QLabel*>(u"lblKasaAdi"_s)->text(), u"Vadesiz"_s);
    // This form outlives the test, so it is hidden and its datasets are closed before the fixture
    // takes the test database down.
    f->hide();
    for (db::Dataset* d : { &f->AdoKasaBankaList, &f->adoGirenKasa, &f->adoCikanKasa, &f->fdHSBKasaBakiye })
        d->close();
}

} // namespace
