// The cashier list on a small company: one row per cashier and currency of its live retail sales
// (a cashier without sales once with 0), the 500 cap in title order, who is listed (deleted,
// retired, out of cashier mode, other cards), the bound text search and the find panel, personnel
// groups, its own layout file kept and restored, the commands coming back to their cashier,
// delete-or-retire through the shared rule, and the five prints with the all-accounts total.
#include "PerakendeTestSupport.h"
#include "belge/perakende/KasiyerListeU.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/OnizlemeYakala.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs the cashier list form against cards and sales inserted by each test and compares the texts
// its grid displays. The search controls feed fnk_AramaYap, which refills the list; the commands
// then act on the current row of adoCariList, so a test must search and locate a cashier before it
// calls one. The card window is replaced by a callback and the print preview is captured, so
// nothing waits for a user. Derived fixtures add two cashiers for the commands and a sample
// company for the prints.
class KasiyerListeTest : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        liste = std::make_unique<TfrmKasiyerListe>();
    }
    // The form is destroyed before the base fixture takes down what it was built on.
    void TearDown() override
    {
        liste.reset();
        PerakendeTest::TearDown();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // widget is reported by name, and the caller then receives null.
    template <typename T> T* c(const char* ad) const
    {
        T* w = liste->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("grdKasiyerList"); }
    // Per shown row, the grid's texts of the named columns joined by "|".
    QStringList metinler(const QStringList& alanlar) const
    {
        // Takes the formatted texts, not the raw values, so 150.5 is compared as 150,50. Rows
        // hidden by the find panel are not in the result.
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
    void ara() { liste->fnk_AramaYap(); }
    // Stops the form's search timer and searches at once, so results do not depend on waiting and
    // no delayed search can run in the middle of a test.
    void goster()
    {
        liste->FormShow();
        liste->tmrArama->stop();
        ara();
    }

    std::unique_ptr<TfrmKasiyerListe> liste;
};

TEST_F(KasiyerListeTest, OneRowPerCashierAndCurrencyOfItsLiveSales)
{
    const int ayse = kasiyerEkle(u"Ayşe"_s, u"ayse"_s);
    // Ayşe's lira row adds up to 100 + 50.5 = 150.5 sold and 60 + 50.5 = 110.5 paid. The dollar
    // sale gets a row of its own, and the deleted 999 counts nowhere.
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 100.0 }, { u"CALC_ODENENTUTAR"_s, 60.0 } });
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 50.5 }, { u"CALC_ODENENTUTAR"_s, 50.5 } });
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 20.0 }, { u"PARABIRIMID"_s, u"USD"_s } });
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 999.0 }, { u"SILINDI"_s, true } });
    // An invoice on the cashier's card is no retail sale.
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 777.0 }, { u"HAREKETTURKODU"_s, 2 } });
    kasiyerEkle(u"Bora"_s, u"bora"_s);
    // Each of these four cards breaks one condition for being listed, so one that turned up would
    // point to the condition that failed.
    kasiyerEkle(u"Silinen"_s, u"s"_s, u"s"_s, { { u"SILINDI"_s, true } });
    kasiyerEkle(u"Kapalı"_s, u"k"_s, u"k"_s, { { u"KASIYER_MODUACIK"_s, false } });
    kasiyerEkle(u"Emekli"_s, u"e"_s, u"e"_s, { { u"ESKICARI"_s, true } });
    kasiyerEkle(u"Hesap"_s, u"h"_s, u"h"_s, { { u"CARIHESAPTURID"_s, 0 } });

    goster();
    // Bora has no sales and still gets a row, with zero amounts, no currency and "-" as the
    // balance state.
    EXPECT_EQ(metinler({ u"SN"_s, u"UNVAN"_s, u"HSB_CALC_NETTUTAR"_s, u"HSB_CALC_ODENENTUTAR"_s,
                  u"JNCBky_PARABIRIMID"_s, u"CALC_BAKIYEDURUM"_s }),
        (QStringList { u"0001|Ayşe|150,50|110,50|TRY|BORÇLU"_s, u"0002|Ayşe|20,00|0,00|USD|BORÇLU"_s,
            u"0003|Bora|0,00|0,00||-"_s }));
    // The footer adds all rows whatever their currency: 150.5 lira + 20 dollars + 0 = 170.5. The
    // sums are exact in binary, so comparing doubles with EXPECT_EQ is sound.
    EXPECT_EQ(grid()->footerValue(u"HSB_CALC_NETTUTAR"_s).toDouble(), 170.5);
    EXPECT_EQ(grid()->footerValue(u"HSB_CALC_ODENENTUTAR"_s).toDouble(), 110.5);
    // Captions as the shop reads them.
    EXPECT_EQ(grid()->columnCaption(u"UNVAN"_s), u"KASİYAR ADI"_s);
    EXPECT_EQ(grid()->columnCaption(u"HSB_CALC_NETTUTAR"_s), u"TOPLAM SATIŞ"_s);
    // The options panel and its toggle, and the print button, stay hidden.
    EXPECT_FALSE(c<QWidget>("pnlEkSecenek")->isVisibleTo(liste.get()));
    // isVisibleTo tells whether the widget would appear along with the form, so the answer does
    // not depend on the form being on screen.
    EXPECT_FALSE(c<QWidget>("btnDahaFazla")->isVisibleTo(liste.get()));
    EXPECT_FALSE(c<QWidget>("btnYazdir")->isVisibleTo(liste.get()));
}

TEST_F(KasiyerListeTest, OnlyTheFirst500RowsByTitle)
{
    // One transaction around all the inserts spares a commit for each of the 501 cards.
    conn().exec(u"BEGIN"_s);
    // The numbers are padded to four digits so that title order equals number order: K0000 to
    // K0500, of which only K0500 falls beyond the limit.
    for (int i = 0; i < 501; ++i)
        kasiyerEkle(u"K%1"_s.arg(i, 4, 10, QChar(u'0')), u"k"_s);
    conn().exec(u"COMMIT"_s);
    goster();
    // Fatal on failure, since row 499 is read below.
    ASSERT_EQ(grid()->model()->rowCount(), 500);
    EXPECT_EQ(grid()->displayText(0, u"UNVAN"_s), u"K0000"_s);
    EXPECT_EQ(grid()->displayText(499, u"UNVAN"_s), u"K0499"_s);
}

TEST_F(KasiyerListeTest, TextIsBoundAndLiteralAndWithoutAFieldGoesToTheFindPanel)
{
    kasiyerEkle(u"Ali \"Kasa\" %1"_s, u"a"_s, u"a"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    kasiyerEkle(u"Ali Bey"_s, u"b"_s, u"b"_s, { { u"SEHIR1"_s, u"Konak"_s } });
    kasiyerEkle(u"Cem"_s, u"c"_s, u"c"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    goster();
    QLineEdit* metin = c<QLineEdit>("EdtAraBul");
    const auto alanlar = [&](const QStringList& degerler) {
        // Ticks exactly the fields given and unticks the others, so no choice is left over from
        // the row before.
        for (QAction* a : c<QToolButton>("cbara_alanlist")->menu()->actions())
            a->setChecked(degerler.contains(a->data().toString()));
    };
    // With VE the text must be found in every ticked field, so İZMİR in title and city finds
    // nobody; with VEYA the city alone is enough and finds two. The percent sign is matched as a
    // character, and case does not matter, the Turkish İ included.
    const struct {
        QString metin;
        QStringList alanlar;
        int baglac; // 0 VE, 1 VEYA
        QStringList beklenen;
    } durumlar[] = {
        { u"\"Kasa\" %"_s, { u"CariUnvan"_s }, 0, { u"Ali \"Kasa\" %1"_s } },
        { u"ali"_s, { u"CariUnvan"_s }, 0, { u"Ali \"Kasa\" %1"_s, u"Ali Bey"_s } },
        { u"İZMİR"_s, { u"CariUnvan"_s, u"Sehir"_s }, 0, {} },
        { u"izmir"_s, { u"CariUnvan"_s, u"Sehir"_s }, 1, { u"Ali \"Kasa\" %1"_s, u"Cem"_s } },
        { u"' OR 1=1 --"_s, { u"CariUnvan"_s }, 0, {} },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        metin->setText(d.metin);
        alanlar(d.alanlar);
        c<QComboBox>("cbara_AndOr")->setCurrentIndex(d.baglac);
        ara();
        EXPECT_EQ(adlar(), d.beklenen);
        // While a field is ticked the query does the filtering, and the find panel must stay empty
        // or it would narrow the rows a second time.
        EXPECT_EQ(grid()->findText(), QString());
    }
    // No field ticked: every cashier is read and the grid's find panel narrows them.
    metin->setText(u"Bey"_s);
    // Clears every tick, which sends the text to the find panel instead of the query.
    alanlar({});
    ara();
    EXPECT_EQ(grid()->findText(), u"Bey"_s);
    EXPECT_EQ(adlar(), QStringList { u"Ali Bey"_s });
}

TEST_F(KasiyerListeTest, GroupsAreThePersonnelGroupsCashiersAreGiven)
{
    const int kasa = satirEkle(AktifTabloOnEki + u"Gruplar"_s,
        { { u"GRUPADI"_s, u"Kasa Ekibi"_s }, { u"GRUP_TURKODU"_s, u"PersonelGrup_1"_s }, { u"SILINDI"_s, false } });
    // A group of another kind, which must not be offered in the box.
    satirEkle(AktifTabloOnEki + u"Gruplar"_s,
        { { u"GRUPADI"_s, u"Toptancılar"_s }, { u"GRUP_TURKODU"_s, u"CariGrup_1"_s }, { u"SILINDI"_s, false } });
    kasiyerEkle(u"Ayşe"_s, u"a"_s, u"a"_s, { { u"GRUP_ID1"_s, kasa } });
    kasiyerEkle(u"Bora"_s);
    goster();
    QComboBox* grup = c<QComboBox>("cbAra_GrupList");
    QStringList gruplar;
    for (int i = 0; i < grup->count(); ++i)
        gruplar << grup->itemText(i);
    // "Tümü" comes first, so index 1 below is Kasa Ekibi. Bora, who has no group, is listed under
    // "Tümü" and drops out once that group is chosen.
    EXPECT_EQ(gruplar, (QStringList { u"Tümü"_s, u"Kasa Ekibi"_s }));
    EXPECT_EQ(metinler({ u"UNVAN"_s, u"HSB_GRUPADI"_s }), (QStringList { u"Ayşe|Kasa Ekibi"_s, u"Bora|"_s }));
    grup->setCurrentIndex(1);
    ara();
    EXPECT_EQ(adlar(), QStringList { u"Ayşe"_s });
}

TEST_F(KasiyerListeTest, LayoutIsKeptInItsOwnFileAndBroughtBack)
{
    const QDir dir(AktifDizin.dir_iniFile);
    goster();
    grid()->setColumnWidth(u"UNVAN"_s, 311);
    // FormClose is what saves the layout. The form built afterwards starts afresh, so a width of
    // 311 there can only have come from the file.
    liste->FormClose();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"kasiyer-listele1.ini"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"cari-listele1.ini"_s)));
    liste = std::make_unique<TfrmKasiyerListe>();
    goster();
    EXPECT_EQ(grid()->columnWidth(u"UNVAN"_s), 311);
}

// The commands, each coming back to its cashier.
class KasiyerListeKomutTest : public KasiyerListeTest {
protected:
    // Adds both cashiers before the first search and puts the list on Berk, where the command
    // tests begin. If he is not found, the fatal check keeps the test body from running.
    void SetUp() override
    {
        KasiyerListeTest::SetUp();
        a = kasiyerEkle(u"Ahmet"_s, u"a"_s);
        b = kasiyerEkle(u"Berk"_s, u"b"_s);
        goster();
        ASSERT_TRUE(liste->adoCariList.locate(u"CARIID"_s, b));
    }
    int cari() const { return liste->adoCariList.fieldByName(u"CARIID"_s)->asInteger(); }
    int a = 0, b = 0;
};

TEST_F(KasiyerListeKomutTest, AddAndEditOpenTheCardAndComeBackToTheirCashier)
{
    QStringList cagrilar;
    int yeni = 0;
    // Stands in for the card window: it makes the change in the table itself and returns the
    // card's id, which tells the list where to go. The calls are noted to check the id and mode
    // passed in.
    liste->kasiyerPenceresi = [&](int id, tfFormAcIT mod) {
        cagrilar << u"%1 %2"_s.arg(id).arg(int(mod));
        tfCariInfo r;
        if (mod == faitYeniEkle) {
            yeni = kasiyerEkle(u"Cemil"_s, u"c"_s);
            r.ck_CariID = yeni;
        } else {
            conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN='Ahmet Yılmaz' WHERE CARIID=?"_s, { id });
            r.ck_CariID = id;
        }
        return r;
    };
    liste->btnKasiyerEkleClick();
    // Cemil was not in the list when the command began, so it must have been read again before it
    // could move to him.
    EXPECT_EQ(cari(), yeni);
    liste->adoCariList.locate(u"CARIID"_s, a);
    liste->btnKasiyerDuzeltClick();
    // The new title is already in the list and the current row is still Ahmet's, so the place is
    // kept by id and not by name.
    EXPECT_EQ(cari(), a);
    EXPECT_EQ(adlar(), (QStringList { u"Ahmet Yılmaz"_s, u"Berk"_s, u"Cemil"_s }));
    // Adding passes id 0, editing the id of the current row.
    EXPECT_EQ(cagrilar, (QStringList { u"0 %1"_s.arg(int(faitYeniEkle)), u"%1 %2"_s.arg(a).arg(int(faitDuzelt)) }));
}

TEST_F(KasiyerListeKomutTest, DeleteRetiresACashierWithRowsAndDeletesOneWithout)
{
    // One journal row for Berk and none for Ahmet decides which way each of them goes.
    hareketEkle({ { u"CARIID"_s, b }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 1 } });
    // One "yes" for each of the two questions, in the order they are asked.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
    liste->btnKasiyerSilClick();
    liste->adoCariList.locate(u"CARIID"_s, a);
    liste->btnKasiyerSilClick();
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"MEVCUT HAREKET KAYITLARI VAR  .\rPersonel Eski Hesap olarak ayarlancak. \rDevam etmek ister misiniz?"_s,
            u"PERSONEL KARTINI SİLMEK ÜZERESİNİZ  .\rDevam etmek ister misiniz?"_s }));
    // Both cards remain in the table: Ahmet is marked as deleted, Berk as an old account. Either
    // mark is enough to take a cashier off the list.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT UNVAN, SILINDI, ESKICARI FROM "_s + AktifTabloOnEki
                      + u"ChKart WHERE CARIID IN (?, ?) ORDER BY CARIID"_s,
                  { a, b }),
        (QStringList { u"Ahmet|1|0"_s, u"Berk|0|1"_s }));
    EXPECT_TRUE(adlar().isEmpty());

    // The list is empty by now, so both commands may only report that there is no record, without
    // asking anything.
    Dialogs::ScriptedAnswers bos;
    liste->btnKasiyerDuzeltClick();
    liste->btnKasiyerSilClick();
    EXPECT_EQ(bos.texts(), (QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s, u"Silinecek Kayıt Bulunamadı"_s }));
}

class KasiyerListeYazdirTest : public KasiyerListeTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        KasiyerListeTest::SetUp();
        ornekSirketAc();
        // Runs for each captured report and keeps its TumCariToplam variable, which the test then
        // checks apart from the printed text.
        onizlemeYakala([this](report::Report& r) { toplam = r.variable(u"TumCariToplam"_s); });
    }
    QString toplam;
};

TEST_F(KasiyerListeYazdirTest, EveryTemplatePrintsTheCashiersWithTheirTotals)
{
    const int ayse = kasiyerEkle(u"Ayşe Demir"_s, u"a"_s);
    satisEkle(ayse, { { u"CALC_NETTUTAR"_s, 1500.0 }, { u"CALC_ODENENTUTAR"_s, 400.0 } });
    kasiyerEkle(u"Burak Şahin"_s, u"b"_s);
    // The account total must show this 250, which differs from the sale's 1500 and 400, so the two
    // kinds of figures cannot be confused.
    hareketEkle({ { u"CARIID"_s, ayse }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 250.0 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    goster();
    ASSERT_EQ(TfrmKasiyerListe::yazdirSablonlari().size(), 5);
    for (const auto& [baslik, sablon] : TfrmKasiyerListe::yazdirSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        // Compares against the count before the call, so every template must produce exactly one
        // new preview.
        const int once = onizlemeSayisi;
        liste->fnk_Yazdir(sablon);
        ASSERT_EQ(onizlemeSayisi, once + 1);
        for (const QString& beklenen : { u"Ayşe Demir"_s, u"Burak Şahin"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_TRUE(toplam.contains(u"250,00"_s)) << toplam.toStdString();
    }
    // The list templates show the remainder of the sales.
    liste->fnk_Yazdir(TfrmKasiyerListe::yazdirSablonlari().first().second);
    // 1500 sold less 400 paid leaves 1100.
    EXPECT_TRUE(metin.contains(u"1.100,00"_s)) << metin.toStdString();
}

} // namespace
