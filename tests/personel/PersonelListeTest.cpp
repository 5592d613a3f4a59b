// The personnel list on a small company: the salary balance per currency and its words, the
// balance choices, the text search (bound, literal, or the screen's find panel), the balance range
// over whole days of the current month, the frequent and retired boxes, its own layout file, the
// commands into the card and the collection form, delete-or-retire through the shared rule, and
// the four prints.
#include "PersonelDbTest.h"
#include "cari/CariSil.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelListeU.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/OnizlemeYakala.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// Checks the list form from outside: a test writes cards and movements into the test database,
// sets the form's widgets, runs the search and compares the grid's displayed texts. The data must
// be written before the search, because the grid shows what the last search read. The form is
// built anew for each test. The fixtures derived from this one replace the functions that open
// other forms, or catch the print preview, while the delete rule is also tested below without a
// form.
class PersonelListeTest : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        liste = std::make_unique<TfrmPersonelListe>();
    }
    void TearDown() override
    {
        // The form goes before the base takes down what it was built on, the reverse of the order
        // in SetUp.
        liste.reset();
        PersonelDbTest::TearDown();
    }

    // Finds a widget by object name and type. A name that no longer fits is reported with the name
    // itself, so a renamed widget is easy to trace.
    template <typename T> T* c(const char* ad) const
    {
        T* w = liste->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("grdPersonelList"); }
    QLineEdit* araBul() const { return c<QLineEdit>("EdtAraBul"); }

    // Sets every field of the menu, so fields missing from the list are unticked and an empty list
    // clears them all. Fields are matched by the action's data, not by its visible text.
    void alanlariSec(const QStringList& degerler)
    {
        for (QAction* a : c<QToolButton>("cbara_alanlist")->menu()->actions())
            a->setChecked(degerler.contains(a->data().toString()));
    }
    // Per shown row, the grid's texts of the named columns joined by "|".
    QStringList metinler(const QStringList& alanlar) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            QStringList s;
            for (const QString& f : alanlar)
                s << grid()->displayText(r, f);
            out << s.join(u'|');
        }
        return out;
    }
    QStringList adlar() const { return metinler({ u"UNVAN"_s }); }
    // Searches at once, so no test has to wait for the form's timer.
    void ara() { liste->fnk_AramaYap(); }

    std::unique_ptr<TfrmPersonelListe> liste;
};

TEST_F(PersonelListeTest, SalaryBalancePerCurrencyWithTheStateRule)
{
    const int ayse = persKart(u"Ayşe Demir"_s);
    // Ayşe has two currencies and so gets two rows: 1000 - 400 = 600 in TRY, and 50 in USD. The
    // deleted accrual of 999 must not be added.
    maasTahakkuk(ayse, 1000);
    maasOdeme(ayse, 400);
    maasTahakkuk(ayse, 50, QDate(2026, 3, 1), { { u"PARABIRIMID"_s, u"USD"_s } });
    maasTahakkuk(ayse, 999, QDate(2026, 3, 2), { { u"SILINDI"_s, true } });
    const int can = persKart(u"Can Yıldız"_s);
    // 300 - 450 = -150. The grid shows it without a sign in the overpayment column, and the state
    // column names the side.
    maasTahakkuk(can, 300);
    maasOdeme(can, 450);
    // A plain account entry on a person moves nothing in the salary balance.
    hareketEkle({ { u"CARIID"_s, can }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 5000 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    // Without any movement the person is still listed, with no currency and "-" as the state. The
    // deleted card and the one of account kind 0 that follow must stay out.
    persKart(u"Zeki Yeni"_s);
    persKart(u"Silinmiş Personel"_s, { { u"SILINDI"_s, true } });
    satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Bir Müşteri"_s }, { u"CARIHESAPTURID"_s, 0 } });

    liste->FormShow(); // the amount format of the settings
    // The timer is stopped so that the search runs only where the test asks for it.
    liste->tmrArama->stop();
    ara();
    // SN counts rows, not persons: Ayşe takes 0001 and 0002, one for each currency.
    EXPECT_EQ(metinler({ u"SN"_s, u"UNVAN"_s, u"JNCBky_PARABIRIMID"_s, u"CALC_ALACAKBAKIYESI"_s,
                  u"CALC_BORCBAKIYESI"_s, u"CALC_BAKIYEDURUM"_s }),
        (QStringList { u"0001|Ayşe Demir|TRY|600,00|0,00|ALACAKLI"_s, u"0002|Ayşe Demir|USD|50,00|0,00|ALACAKLI"_s,
            u"0003|Can Yıldız|TRY|0,00|150,00|BORÇLU"_s, u"0004|Zeki Yeni||0,00|0,00|-"_s }));
    EXPECT_EQ(grid()->columnCaption(u"CALC_ALACAKBAKIYESI"_s), u"MAAŞ ALACAĞI"_s);
    EXPECT_EQ(grid()->columnCaption(u"CALC_BORCBAKIYESI"_s), u"FAZLA ÖDEME"_s);
}

TEST_F(PersonelListeTest, BalanceChoicesAndCurrency)
{
    const int borclu = persKart(u"A Fazla Ödenen"_s);
    maasTahakkuk(borclu, 100);
    maasOdeme(borclu, 150);
    const int alacakli = persKart(u"B Maaşı Bekleyen"_s);
    maasTahakkuk(alacakli, 100);
    const int sifir = persKart(u"C Ödenmiş"_s);
    maasTahakkuk(sifir, 100);
    // Leaves 100 - 100.004 = -0.004, less than the two decimals on show. Choice 3 must take it as
    // zero and choices 1 and 4 must leave it out, so an exact comparison with zero would fail
    // here.
    maasOdeme(sifir, 100.004);
    persKart(u"D Hareketsiz"_s);
    const int dolar = persKart(u"E Dolarlı"_s);
    maasTahakkuk(dolar, 10, QDate(2026, 3, 1), { { u"PARABIRIMID"_s, u"USD"_s } });

    // Each number is an index in the balance box, so a new order of its items needs a new table.
    // Choice 4 is choices 1 and 2 together: everyone whose balance is not zero.
    const struct {
        int durum;
        QStringList adlar;
    } durumlar[] = {
        { 0, { u"A Fazla Ödenen"_s, u"B Maaşı Bekleyen"_s, u"C Ödenmiş"_s, u"D Hareketsiz"_s, u"E Dolarlı"_s } },
        { 1, { u"A Fazla Ödenen"_s } },
        { 2, { u"B Maaşı Bekleyen"_s, u"E Dolarlı"_s } },
        // A person without salary rows has a zero balance, never a side.
        { 3, { u"C Ödenmiş"_s, u"D Hareketsiz"_s } },
        { 4, { u"A Fazla Ödenen"_s, u"B Maaşı Bekleyen"_s, u"E Dolarlı"_s } },
    };
    for (const auto& d : durumlar) {
        c<QComboBox>("cbAra_BakiyeDurum")->setCurrentIndex(d.durum);
        ara();
        EXPECT_EQ(adlar(), d.adlar) << "durum " << d.durum;
    }
    // Back to all balances; otherwise the last choice of the loop would go on filtering beside the
    // currency.
    c<QComboBox>("cbAra_BakiyeDurum")->setCurrentIndex(0);
    QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
    // FormShow is not called in this test, so the currencies are put in by hand, each with its
    // code as the item's data. Index 2 is USD as long as the box is empty before the loop.
    for (const QString& k : { u"-"_s, u"TRY"_s, u"USD"_s })
        pb->addItem(k == u"-"_s ? u"TÜMÜ"_s : k, k);
    pb->setCurrentIndex(2);
    ara();
    EXPECT_EQ(adlar(), QStringList { u"E Dolarlı"_s });
}

TEST_F(PersonelListeTest, TextSearchBindsTicksOrFallsBackToTheFindPanel)
{
    persKart(u"Ali %50 Usta"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    persKart(u"Ali Kaya"_s, { { u"SEHIR1"_s, u"Bursa"_s } });
    persKart(u"Veli \"Çırak\" O'Neil"_s, { { u"SEHIR1"_s, u"Bursa"_s } });

    // No field ticked: every person is read, the text filters on the screen.
    alanlariSec({});
    araBul()->setText(u"kaya"_s);
    // The search returns the SQL it ran, which shows here that the text did not go into the
    // statement but into the grid's find panel.
    const QString sql = liste->fnk_AramaYap();
    EXPECT_FALSE(sql.contains(u"LIKE"_s, Qt::CaseInsensitive));
    EXPECT_EQ(grid()->findText(), u"kaya"_s);
    EXPECT_EQ(adlar(), QStringList { u"Ali Kaya"_s });
    // The panel only hides rows. The dataset holds all three persons, although the grid was
    // showing one.
    grid()->setFindText({});
    EXPECT_EQ(liste->adoCariList.recordCount(), 3);

    // The underscore is the sharpest case: taken as a LIKE wildcard it would match all three
    // names, but none contains one. With VE the text must be in every ticked field, and "ali" is
    // in no city. With VEYA one field is enough, so "bursa" finds two persons by their city.
    const struct {
        QStringList alanlar;
        QString baglac; // "VE" / "VEYA"
        QString metin;
        QStringList adlar;
    } durumlar[] = {
        { { u"PersonelAdı"_s }, u"VE"_s, u"%50"_s, { u"Ali %50 Usta"_s } },
        { { u"PersonelAdı"_s }, u"VE"_s, u"_"_s, {} },
        { { u"PersonelAdı"_s }, u"VE"_s, u"\"Çırak\" O'"_s, { u"Veli \"Çırak\" O'Neil"_s } },
        { { u"PersonelAdı"_s, u"Sehir"_s }, u"VE"_s, u"ali"_s, {} },
        { { u"PersonelAdı"_s, u"Sehir"_s }, u"VEYA"_s, u"bursa"_s, { u"Ali Kaya"_s, u"Veli \"Çırak\" O'Neil"_s } },
    };
    QComboBox* baglac = c<QComboBox>("cbara_AndOr");
    for (const auto& d : durumlar) {
        alanlariSec(d.alanlar);
        baglac->setCurrentIndex(baglac->findText(d.baglac));
        araBul()->setText(d.metin);
        liste->fnk_AramaYap();
        EXPECT_EQ(adlar(), d.adlar) << d.metin.toStdString();
        // With a field ticked the statement does the filtering, so the panel must be empty; a text
        // left in it would filter the rows a second time.
        EXPECT_EQ(grid()->findText(), QString());
    }
}

TEST_F(PersonelListeTest, RangeIsTheWholeCurrentMonthAndTheBoxesFilter)
{
    const QDate bugun = QDate::currentDate();
    const QDate ilk(bugun.year(), bugun.month(), 1);
    // The day before the first of the next month, which is right for months of any length.
    const QDate son = ilk.addMonths(1).addDays(-1);
    const int ayse = persKart(u"Ayşe"_s, { { u"SIKKULLANILAN"_s, true } });
    maasTahakkuk(ayse, 100, ilk);
    // This row and the one on the first of the next month lie one day outside the range on either
    // side, so a bound that is off by a day changes the sum.
    maasTahakkuk(ayse, 20, ilk.addDays(-1));
    // A row in the afternoon of the month's last day is inside the range.
    maasTahakkuk(ayse, 7, QDate(), { { u"TARIH"_s, QDateTime(son, QTime(15, 30)) } });
    maasTahakkuk(ayse, 3000, ilk.addMonths(1));
    persKart(u"Burak"_s);
    persKart(u"Emekli Cem"_s, { { u"ESKICARI"_s, true } });

    liste->FormShow();
    liste->tmrArama->stop();
    EXPECT_EQ(c<ui::DateEdit>("edtBaslaTarih")->date(), ilk);
    EXPECT_EQ(c<ui::DateEdit>("edtBitisTarih")->date(), son);
    EXPECT_FALSE(c<QCheckBox>("CBFiltreKayitTarih")->isChecked());
    ara();
    // With the range box unticked all four rows count: 100 + 20 + 7 + 3000 = 3127. The retired
    // person is left out by default.
    EXPECT_EQ(metinler({ u"UNVAN"_s, u"CALC_ALACAKBAKIYESI"_s }),
        (QStringList { u"Ayşe|3.127,00"_s, u"Burak|0,00"_s }));

    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    ara();
    // Only 100 + 7 = 107 is left. Burak stays with zero: the range limits the movements that are
    // summed, not the persons listed.
    EXPECT_EQ(metinler({ u"UNVAN"_s, u"CALC_ALACAKBAKIYESI"_s }), (QStringList { u"Ayşe|107,00"_s, u"Burak|0,00"_s }));
    // The form is never really shown, so isVisible() would be false whatever the label's state.
    // isVisibleTo() tells whether it would appear along with the form.
    EXPECT_TRUE(c<QLabel>("lblTarihUyari")->isVisibleTo(liste.get()));
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(false);

    c<QCheckBox>("CbSikKullanilan")->setChecked(true);
    ara();
    EXPECT_EQ(adlar(), QStringList { u"Ayşe"_s });
    c<QCheckBox>("CbSikKullanilan")->setChecked(false);
    // This box switches the list to retired persons instead of adding them: Ayşe and Burak are
    // gone from the result.
    c<QCheckBox>("CBEskiCariGoster")->setChecked(true);
    ara();
    EXPECT_EQ(adlar(), QStringList { u"Emekli Cem"_s });
}

TEST_F(PersonelListeTest, LayoutGoesToItsOwnFile)
{
    const QDir dir(AktifDizin.dir_iniFile);
    // Removed first, so that a file left by an earlier run cannot fail the check below.
    QFile::remove(dir.filePath(u"cari-listele1.ini"_s));
    liste->FormShow();
    liste->FormClose();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"personel-liste1.ini"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"cari-listele1.ini"_s)));
}

// The commands: the card, the collection form and the delete, each coming back to its person.
class PersonelListeKomutTest : public PersonelListeTest {
protected:
    void SetUp() override
    {
        PersonelListeTest::SetUp();
        // The entry points are shared by the whole program, so they are copied here and put back
        // in TearDown. The tests replace them with lambdas that hold references to their own
        // locals, which must not be called after the test has ended.
        m_giris = PersonelGirisleri();
        m_kasa = KasaOdemeGirisleri();
        a = persKart(u"Ahmet Usta"_s);
        b = persKart(u"Berk Kalfa"_s);
        ara();
        // Starts on the second person, so that a command which wrongly falls back to the first row
        // is noticed.
        ASSERT_TRUE(liste->adoCariList.locate(u"CARIID"_s, b));
    }
    void TearDown() override
    {
        PersonelGirisleri() = m_giris;
        KasaOdemeGirisleri() = m_kasa;
        PersonelListeTest::TearDown();
    }
    // The person on the dataset's current record, which is what the commands work on.
    int cari() const { return liste->adoCariList.fieldByName(u"CARIID"_s)->asInteger(); }

    int a = 0, b = 0;

private:
    TPersonelGirisleri m_giris;
    TKasaOdemeGirisleri m_kasa;
};

TEST_F(PersonelListeKomutTest, CardAndCollectionFormComeBackToTheirPerson)
{
    QStringList cagrilar;
    int yeni = 0;
    // In add mode it writes a new card and returns its id. The list has not read that person yet,
    // so it must search again before it can move there.
    PersonelGirisleri().fnk_PersKartShowForm = [&](int id, tfFormAcIT mod) {
        cagrilar << u"kart %1 %2"_s.arg(id).arg(int(mod));
        tfCariInfo r;
        if (mod == faitYeniEkle) {
            yeni = persKart(u"Cemil Yeni"_s);
            r.ck_CariID = yeni;
        } else {
            r.ck_CariID = id;
        }
        return r;
    };
    KasaOdemeGirisleri().fnk_KBOdeme = [&](int kasa, int hareket, int cariId, int odeme, tfFormAcIT mod) {
        cagrilar << u"kasa %1 %2 %3 %4 %5"_s.arg(kasa).arg(hareket).arg(cariId).arg(odeme).arg(int(mod));
        // Writes a payment so that the refresh can be seen: Berk has no accrual, so 0 - 10 shows
        // as an overpayment of 10.
        maasOdeme(cariId, 10);
        tfCariHarInfo r;
        r.ch_CariID = cariId;
        return r;
    };
    liste->btnPersonelEkleClick();
    EXPECT_EQ(cari(), yeni);
    liste->adoCariList.locate(u"CARIID"_s, a);
    liste->btnPersonelDuzeltClick();
    liste->adoCariList.locate(u"CARIID"_s, b);
    liste->findChild<QAction*>(u"mnKasaTahsilatTediye"_s)->trigger();
    EXPECT_EQ(cari(), b);
    EXPECT_EQ(grid()->value(grid()->model()->currentRow(), u"CALC_BORCBAKIYESI"_s).toDouble(), 10);
    EXPECT_EQ(cagrilar,
        (QStringList { u"kart 0 %1"_s.arg(int(faitYeniEkle)), u"kart %1 %2"_s.arg(a).arg(int(faitDuzelt)),
            u"kasa 0 0 %1 1 %2"_s.arg(b).arg(int(faitYeniEkle)) }));
    // "BORÇ ALACAK EKLE" is there and does nothing.
    liste->findChild<QAction*>(u"mnBorcAlacakEkle"_s)->trigger();
    EXPECT_EQ(cagrilar.size(), 3);
}

TEST_F(PersonelListeKomutTest, ADoubleClickOnAPersonOpensTheCard)
{
    QStringList acilan;
    PersonelGirisleri().fnk_PersKartShowForm = [&](int id, tfFormAcIT mod) {
        acilan << u"kart %1 %2"_s.arg(id).arg(int(mod));
        tfCariInfo r;
        r.ck_CariID = id;
        return r;
    };
    QTableView* v = grid()->view();
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        const QModelIndex i = v->model()->index(r, 0);
        if (grid()->value(r, u"CARIID"_s).toInt() != a)
            continue;
        // The current record is still Berk from SetUp, so the card opening for Ahmet proves that
        // the command follows the clicked row.
        v->setCurrentIndex(i);
        emit v->doubleClicked(i);
    }
    EXPECT_EQ(acilan, QStringList { u"kart %1 %2"_s.arg(a).arg(int(faitDuzelt)) });
    EXPECT_EQ(cari(), a);
}

TEST_F(PersonelListeKomutTest, EmptyListSaysThereIsNothing)
{
    araBul()->setText(u"yok"_s);
    alanlariSec({ u"PersonelAdı"_s });
    ara();
    ASSERT_EQ(liste->adoCariList.recordCount(), 0);
    // No answer is scripted, as both commands should only give a message; the texts are collected
    // for the comparison.
    Dialogs::ScriptedAnswers cevap;
    liste->btnPersonelDuzeltClick();
    liste->btnPersonelSilClick();
    EXPECT_EQ(cevap.texts(), (QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s, u"Silinecek Kayıt Bulunamadı"_s }));
}

TEST_F(PersonelListeKomutTest, DeleteRetiresAPersonWithRowsAndTheListDropsIt)
{
    // One plain account row is enough to turn the deletion into a retirement, though it does not
    // count in the salary balance.
    hareketEkle({ { u"CARIID"_s, b }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 1 } });
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    liste->btnPersonelSilClick();
    EXPECT_EQ(cevap.texts(),
        QStringList { u"MEVCUT HAREKET KAYITLARI VAR  .\rPersonel Eski Hesap olarak ayarlancak. \rDevam etmek ister misiniz?"_s });
    EXPECT_EQ(kartDegeri(b, u"ESKICARI"_s).toInt(), 1);
    EXPECT_EQ(adlar(), QStringList { u"Ahmet Usta"_s });
}

// Delete or retire a personnel card, without any list.
class PersonelSilTest : public PersonelDbTest {
protected:
    // The card's state as one text, such as "1|0|7". The comparisons with zero give 1 or 0 in
    // whatever form True is stored.
    static QString kart(int id)
    {
        return queryRows(conn(),
            u"SELECT SILINDI<>0, ESKICARI<>0, SILINDI_USERID FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s,
            { id })
            .value(0);
    }
    const QString soruSil = u"PERSONEL KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s;
    const QString soruEski
        = u"MEVCUT HAREKET KAYITLARI VAR  .\rPersonel Eski Hesap olarak ayarlancak. \rDevam etmek ister misiniz?"_s;
};

TEST_F(PersonelSilTest, LiveRowsOfAnyKindDecideBetweenDeleteAndRetire)
{
    // A deleted movement does not count as a row, so that card is still deleted. A deletion
    // records the user, 7 here, while a retirement leaves the user at 0. After Hayır nothing has
    // changed.
    const struct {
        const char* ad;
        QList<QVariantMap> satirlar;
        int cevap;
        bool eskiSoru;
        QString sonuc; // SILINDI|ESKICARI|SILINDI_USERID
    } durumlar[] = {
        { "no rows", {}, Dialogs::mrYes, false, u"1|0|7"_s },
        { "only a deleted row", { { { u"HAREKETTURKODU"_s, 50 }, { u"SILINDI"_s, true } } }, Dialogs::mrYes, false,
            u"1|0|7"_s },
        { "a plain account row", { { { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 5 } } }, Dialogs::mrYes, true,
            u"0|1|0"_s },
        { "a salary row", { { { u"HAREKETTURKODU"_s, 50 }, { u"ALACAK"_s, 5 } } }, Dialogs::mrYes, true, u"0|1|0"_s },
        { "no rows, Hayır", {}, Dialogs::mrNo, false, u"0|0|0"_s },
        { "a row, Hayır", { { { u"HAREKETTURKODU"_s, 0 } } }, Dialogs::mrNo, true, u"0|0|0"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = persKart(QString::fromLatin1(d.ad));
        // Each row is taken as a copy, because the table is const and the new card's id has to be
        // added.
        for (QVariantMap s : d.satirlar) {
            s[u"CARIID"_s] = id;
            hareketEkle(s);
        }
        // A second of room on both sides, since the time is stored as a day number with a fraction
        // and may not come back to the exact millisecond.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        Dialogs::ScriptedAnswers cevap { d.cevap };
        // The result is 0 after Hayır too, so it does not tell what was done; the card itself is
        // read for that.
        EXPECT_EQ(fnk_CariSIL(id), 0);
        EXPECT_EQ(cevap.texts(), QStringList { d.eskiSoru ? soruEski : soruSil });
        EXPECT_EQ(kart(id), d.sonuc);
        if (d.sonuc.startsWith(u'1')) {
            const QDateTime zaman = fromJetDate(kartDegeri(id, u"SILINDI_TARIHSAAT"_s).toDouble());
            EXPECT_TRUE(zaman >= once && zaman <= QDateTime::currentDateTime().addSecs(1));
        }
    }
}

TEST_F(PersonelSilTest, FailedWriteLeavesTheCompanyAsItWas)
{
    const int bos = persKart(u"Hareketsiz"_s);
    const int dolu = persKart(u"Hareketli"_s);
    maasTahakkuk(dolu, 100);
    // The card without movements takes the delete path and the other one the retire path, so a
    // failed write is tried on both.
    for (const int id : { bos, dolu }) {
        const QStringList once = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
        // Set after the snapshot and lifted before the comparison, so that the failure hits only
        // the command's own write to the card table.
        yazmaHatasiKur(1, { AktifTabloOnEki + u"ChKart"_s });
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        fnk_CariSIL(id);
        yazmaHatasiKaldir();
        EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), once) << id;
        EXPECT_TRUE(butunlukTamam());
    }
}

class PersonelListeYazdirTest : public PersonelListeTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        PersonelListeTest::SetUp();
        ornekSirketAc();
        // Runs for each preview that is caught and keeps the variables of the latest report only.
        // A variable without a value appears as "Name=".
        onizlemeYakala([this](report::Report& r) {
            degiskenler.clear();
            for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
                degiskenler << v + u"="_s + r.variable(v);
        });
    }
    QStringList degiskenler;
};

TEST_F(PersonelListeYazdirTest, EveryTemplatePrintsThePersonsAndTheRangeOnlyWhenTicked)
{
    const int ayse = persKart(u"Ayşe Demir"_s, { { u"TCKIMLIK"_s, u"12345678901"_s } });
    maasTahakkuk(ayse, 2500, QDate::currentDate());
    maasOdeme(ayse, 1000, QDate::currentDate());
    persKart(u"Burak Şahin"_s);
    ara();
    for (const auto& [baslik, sablon] : TfrmPersonelListe::yazdirSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        const int once = onizlemeSayisi;
        liste->fnk_Yazdir(sablon);
        // Exactly one new preview per print. Without this check a template that printed nothing
        // would be judged by the text of the one before it.
        ASSERT_EQ(onizlemeSayisi, once + 1);
        // The amount is the balance of the two movements, 2500 - 1000, in the Turkish number
        // format.
        for (const QString& beklenen : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Ayşe Demir"_s, u"Burak Şahin"_s,
                 u"1.500,00"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_EQ(degiskenler, (QStringList { u"TarihFiltreOK="_s, u"TarihBasla="_s, u"TarihBitis="_s }));
        // Keeps the PDFs for looking at when the variable is set. Its value is put directly before
        // the file name, so a folder needs its closing slash. The template's backslashes become
        // slashes so that baseName() drops its folder.
        if (qEnvironmentVariableIsSet("PERSONEL_LISTE_PDF")) {
            QFile f(qEnvironmentVariable("PERSONEL_LISTE_PDF") + QFileInfo(QString(sablon).replace(u'\\', u'/')).baseName()
                + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }
    c<QCheckBox>("CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>("edtBaslaTarih")->setDate(QDate(2026, 3, 1));
    c<ui::DateEdit>("edtBitisTarih")->setDate(QDate(2026, 3, 31));
    liste->fnk_Yazdir(TfrmPersonelListe::yazdirSablonlari().first().second);
    // The values carry their own quotes, and the dates a space before the closing one; the
    // comparison is exact.
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='31.03.2026 '"_s }));
}

} // namespace
