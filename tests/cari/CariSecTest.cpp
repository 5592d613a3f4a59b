// The account picker as its callers see it: the options set on its controls, the modal call
// answered by a scripted user, and the contract read afterwards (cbSecimOK, the current row of
// adoCariSEC, FDMemCari).
#include "cari/CariTestSupport.h"

#include "cari/CariKartGiris.h"
#include "cari/CariSEC1U.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the program's one account picker through its named controls, its search and its modal
// call, then checks the rows it lists and the choice it leaves behind. Cards and journal rows go
// in through kart and satir; after that either ara searches directly, or sec runs a scripted user
// inside the modal call. Results are read from adoCariSEC, FDMemCari and cbSecimOK. The picker,
// its gosterici hook and the card entries outlive each test, so SetUp saves the hooks and resets
// the options, and TearDown puts them back before the base fixture lets go of the database.
class CariSecTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_gosterici = TfrmCariSEC1::gosterici();
        m_girisler = CariKartGirisleri();
        varsayilanSecenekler();
    }

    void TearDown() override
    {
        TfrmCariSEC1::gosterici() = m_gosterici;
        CariKartGirisleri() = m_girisler;
        f().tmAra.stop();
        // Closed before the base TearDown gives up the database folder that these rows were read
        // from.
        f().adoCariSEC.close();
        varsayilanSecenekler(); // nor does any later test of the program find them changed
        CariDbTest::TearDown();
    }

    static TfrmCariSEC1& f() { return frmCariSEC1(); }
    template <typename T> static T* kontrol(const char16_t* ad)
    {
        // The lookup goes by object name and type together, so a control renamed or changed to
        // another class in the form fails here with its name printed.
        T* w = f().findChild<T*>(QString::fromUtf16(ad));
        EXPECT_NE(w, nullptr) << QString::fromUtf16(ad).toStdString();
        return w;
    }

    // The single instance keeps its options between calls: every test starts from the defaults
    // and leaves them so.
    static void varsayilanSecenekler()
    {
        kontrol<QLineEdit>(u"EdtAraBul")->clear();
        alanlariIsaretle({ u"CariUnvan"_s });
        kontrol<QComboBox>(u"cbara_AndOr")->setCurrentIndex(0);
        QComboBox* grup = kontrol<QComboBox>(u"cbAra_GrupList");
        // fnk_AcilisHazirla fills this box with group ids of the current test's database. They
        // mean nothing in the next one, so only the entry with id 0, which filters nothing, is put
        // back.
        grup->clear();
        grup->addItem(u"Tümü"_s, 0);
        for (const char16_t* ad :
            { u"CbSikKullanilan", u"CBEskiCariGoster", u"cbDevirCariHesapGoster", u"CBFiltreKayitTarih" })
            kontrol<QCheckBox>(ad)->setChecked(false);
        kontrol<QComboBox>(u"cbAra_BakiyeDurum")->setCurrentIndex(0);
    }

    static void alanlariIsaretle(const QStringList& degerler)
    {
        auto* m = qobject_cast<QStandardItemModel*>(kontrol<QComboBox>(u"cbara_alanlist")->model());
        ASSERT_NE(m, nullptr);
        // Sets the whole selection: a field whose UserRole key is not in the list is unticked, so
        // an empty list unticks them all.
        for (int i = 0; i < m->rowCount(); ++i)
            m->item(i)->setCheckState(
                degerler.contains(m->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }

    static void ara(const QString& metin)
    {
        kontrol<QLineEdit>(u"EdtAraBul")->setText(metin);
        // The search is called directly, so the rows are there on return and no wait for tmAra is
        // needed.
        ASSERT_TRUE(f().fnk_AramaYap());
    }

    // The modal call with the user's steps run inside it, after the search the show starts.
    static void sec(bool coklu, const std::function<void(TfrmCariSEC1&)>& kullanici)
    {
        TfrmCariSEC1::gosterici() = [&](TfrmCariSEC1& form) {
            // A failed assertion leaves only this lambda: the user's steps are skipped, but sec
            // itself goes on to its own check.
            ASSERT_TRUE(form.fnk_AramaYap());
            kullanici(form);
        };
        // The returned card id is 0 whether or not the user chose something, so a test has to read
        // the choice from the form.
        EXPECT_EQ(f().fnk_CariSEC(u"Cari Seç"_s, coklu).ck_CariID, 0);
    }

    static int kart(const QString& unvan, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        // Set after the copy, so the title argument wins over a UNVAN in ek.
        k[u"UNVAN"_s] = unvan;
        return satirEkle(AktifTabloOnEki + u"ChKart"_s, k);
    }
    static void satir(int cariId, double borc, double alacak, const QString& pb = u"TRY"_s)
    {
        // One row may carry both sides: satir(aksu, 1000, 400) stores BORC 1000, ALACAK 400 and
        // TUTAR 1400, and the list nets it to a debit of 600.
        hareketEkle({ { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, borc }, { u"ALACAK"_s, alacak },
            { u"TUTAR"_s, borc + alacak }, { u"PARABIRIMID"_s, pb } });
    }

    static QString alan(int row, const QString& ad)
    {
        // Read by row number, so looking at the list needs no moveTo on a dataset whose current
        // row is itself part of the result.
        const db::Dataset& q = f().adoCariSEC;
        return q.valueAt(row, q.fieldIndex(ad)).toString();
    }
    // Listed rows as "UNVAN|PB|BORÇ B.|ALACAK B.|DURUM".
    static QStringList listelenen()
    {
        QStringList out;
        for (int i = 0; i < f().adoCariSEC.recordCount(); ++i)
            out << QStringList { alan(i, u"UNVAN"_s), alan(i, u"JNCBky_PARABIRIMID"_s), alan(i, u"CALC_BORCBAKIYESI"_s),
                alan(i, u"CALC_ALACAKBAKIYESI"_s), alan(i, u"CALC_BAKIYEDURUM"_s) }
                       .join(u'|');
        return out;
    }
    static QStringList unvanlar()
    {
        QStringList out;
        for (int i = 0; i < f().adoCariSEC.recordCount(); ++i)
            out << alan(i, u"UNVAN"_s);
        return out;
    }
    static QStringList secilenler()
    {
        QStringList out;
        db::MemDataset& m = f().FDMemCari;
        for (int i = 0; i < m.recordCount(); ++i)
            out << m.valueAt(i, m.fieldIndex(u"CARIID"_s)).toString() + u'|'
                    + m.valueAt(i, m.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }
    // A tick as the user makes it: through the grid's check cell.
    static void isaretle(int row)
    {
        auto* grid = kontrol<ui::DataGrid>(u"grdCariSEC");
        db::DatasetModel* m = grid->model();
        int kolon = -1; // the one column bound to no field
        for (int c = 0; c < m->columnCount(); ++c)
            if (!m->fieldOfColumn(c))
                kolon = c;
        ASSERT_GE(kolon, 0);
        // A view asks for this flag before it lets a user tick a cell, while setData called
        // directly does not, so it is checked separately.
        ASSERT_TRUE(m->flags(m->index(row, kolon)) & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(m->setData(m->index(row, kolon), Qt::Checked, Qt::CheckStateRole));
    }
    // click() does nothing on a disabled button, so these steps rely on the form having it
    // enabled.
    static void tikla(const char16_t* buton) { kontrol<QToolButton>(buton)->click(); }

private:
    // Kept as a copy, because gosterici() gives a reference that sec assigns through.
    TfrmCariSEC1::Gosterici m_gosterici;
    TCariKartGirisleri m_girisler;
};

} // namespace

TEST_F(CariSecTest, AnAccountIsListedOncePerCurrencyAndTheChosenRowGivesItsCurrency)
{
    const int aksu = kart(u"AKSU TİCARET"_s);
    satir(aksu, 1000, 400);
    satir(aksu, 0, 50, u"USD"_s);
    kart(u"BOŞ HESAP"_s);

    sec(false, [&](TfrmCariSEC1& form) {
        // In TRY 1000 - 400 leaves a debit of 600; the USD credit of 50 is not mixed into it but
        // gets its own row. A card without journal rows is still listed, with an empty currency
        // and zero balances.
        EXPECT_EQ(listelenen(),
            (QStringList {
                u"AKSU TİCARET|TRY|600|0|BORÇLU"_s, u"AKSU TİCARET|USD|0|50|ALACAKLI"_s, u"BOŞ HESAP||0|0|-"_s }));
        ASSERT_TRUE(form.adoCariSEC.moveTo(1));
        tikla(u"btnSecimUygula");
    });
    EXPECT_TRUE(f().cbSecimOK->isChecked());
    EXPECT_FALSE(f().cbSecimOK->isVisible());
    // The dataset stays open on row 1 after the call has returned; that is how the caller learns
    // both account and currency.
    EXPECT_EQ(f().adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), aksu);
    EXPECT_EQ(f().adoCariSEC.fieldByName(u"JNCBky_PARABIRIMID"_s)->asString(), u"USD"_s);
    EXPECT_DOUBLE_EQ(f().adoCariSEC.fieldByName(u"HSB_Alacak"_s)->asFloat(), 50);
    EXPECT_EQ(f().FDMemCari.recordCount(), 0); // a single choice fills no table
}

TEST_F(CariSecTest, ClosingOrAnEmptyListLeavesNoChoice)
{
    kart(u"AKSU"_s);
    kart(u"BORA"_s);
    // This call sets the flag first, so that finding it false after the next call proves it was
    // cleared.
    sec(false, [](TfrmCariSEC1&) { tikla(u"btnSecimUygula"); });
    ASSERT_TRUE(f().cbSecimOK->isChecked());

    // The next call clears the flag; KAPAT after ticking gives nothing.
    sec(true, [](TfrmCariSEC1&) {
        isaretle(0);
        isaretle(1);
        tikla(u"btnKapat");
    });
    EXPECT_FALSE(f().cbSecimOK->isChecked());

    // sec searches with whatever text is already in the box, so a title that matches nothing gives
    // an empty list inside the call. Applying there has no row to hand over and must not set the
    // flag.
    kontrol<QLineEdit>(u"EdtAraBul")->setText(u"YOK BÖYLE BİR CARİ"_s);
    sec(false, [](TfrmCariSEC1& form) {
        EXPECT_TRUE(form.adoCariSEC.isEmpty());
        form.fnk_SecimUygula();
    });
    EXPECT_FALSE(f().cbSecimOK->isChecked());
}

TEST_F(CariSecTest, MultipleChoiceTableHoldsTheTickedRowsInListOrder)
{
    const int a = kart(u"ALTAY"_s);
    kart(u"BEREN"_s);
    const int c = kart(u"CEYLAN"_s);
    sec(true, [](TfrmCariSEC1&) {
        // Ticked from the bottom up, row 2 before row 0, so ALTAY before CEYLAN can only come from
        // list order, not from the order of the clicks.
        isaretle(2);
        isaretle(0);
        // Enter in the grid applies.
        QTest::keyClick(kontrol<ui::DataGrid>(u"grdCariSEC")->view(), Qt::Key_Return);
    });
    EXPECT_TRUE(f().cbSecimOK->isChecked());
    EXPECT_EQ(secilenler(), (QStringList { QString::number(a) + u"|ALTAY"_s, QString::number(c) + u"|CEYLAN"_s }));
    EXPECT_EQ(f().FDMemCari.recNo(), 0);
    // kart gave the card no CHKODUTXT, and the choice table has to show that as NULL rather than
    // as an empty text.
    EXPECT_TRUE(f().FDMemCari.fieldByName(u"CHKODUTXT"_s)->isNull());

    // Nothing ticked: the table is empty and the caller takes the current row.
    sec(true, [](TfrmCariSEC1& form) {
        ASSERT_TRUE(form.adoCariSEC.moveTo(1));
        form.fnk_SecimUygula();
    });
    EXPECT_TRUE(f().cbSecimOK->isChecked());
    // The two rows of the call before are gone as well. Since the flag is true in both cases, only
    // the record count tells a caller whether to read this table or the current row.
    EXPECT_EQ(f().FDMemCari.recordCount(), 0);
    EXPECT_EQ(f().adoCariSEC.fieldByName(u"UNVAN"_s)->asString(), u"BEREN"_s);
}

TEST_F(CariSecTest, HeaderTicksTheShownRowsAndEverySearchClearsTheTicks)
{
    kart(u"ALTAY"_s);
    kart(u"BEREN"_s);
    kart(u"CEYLAN"_s);
    sec(true, [](TfrmCariSEC1& form) {
        auto* grid = kontrol<ui::DataGrid>(u"grdCariSEC");
        grid->setFindText(u"e"_s); // BEREN, CEYLAN
        ASSERT_EQ(form.adoCariSEC.recordCount(), 2);
        // Toggled while the filter hides ALTAY, so only the two shown rows are ticked.
        form.fnk_BaslikIsaretDegistir();
        EXPECT_TRUE(form.baslikIsareti());
        // Without the filter BEREN moves from row 0 to 1 and CEYLAN from 1 to 2. The ticks must
        // move with them, so they belong to the records and not to row numbers.
        grid->setFindText(QString());
        EXPECT_EQ(QList<bool>({ form.fnk_Isaretli(0), form.fnk_Isaretli(1), form.fnk_Isaretli(2) }),
            QList<bool>({ false, true, true }));

        // A new search clears the cells and the header's mark.
        ASSERT_TRUE(form.fnk_AramaYap());
        EXPECT_FALSE(form.baslikIsareti());
        EXPECT_FALSE(form.fnk_Isaretli(1));
        // As the search cleared the header's mark, the first toggle ticks and the second unticks.
        form.fnk_BaslikIsaretDegistir();
        form.fnk_BaslikIsaretDegistir(); // toggled back: none
        form.fnk_SecimUygula();
    });
    EXPECT_EQ(secilenler(), QStringList());
}

TEST_F(CariSecTest, TheConjunctionJoinsTheTickedFields)
{
    kart(u"KAYA LTD"_s, { { u"SEHIR1"_s, u"Bursa"_s } });
    kart(u"DEMİR A.Ş."_s, { { u"SEHIR1"_s, u"Karaman"_s } });
    kart(u"KARA İNŞAAT"_s, { { u"SEHIR1"_s, u"Ankara"_s } });
    kart(u"YILDIZ"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
    alanlariIsaretle({ u"CariUnvan"_s, u"Sehir"_s });

    kontrol<QComboBox>(u"cbara_AndOr")->setCurrentIndex(1); // VEYA
    ara(u"ka"_s);
    // KAYA LTD matches by title, DEMİR A.Ş. by its city Karaman and KARA İNŞAAT by both; YILDIZ in
    // İzmir matches by neither.
    EXPECT_EQ(unvanlar(), (QStringList { u"DEMİR A.Ş."_s, u"KARA İNŞAAT"_s, u"KAYA LTD"_s }));
    kontrol<QComboBox>(u"cbara_AndOr")->setCurrentIndex(0); // VE
    ara(u"ka"_s);
    // Now both fields must contain the text, and Ankara is the only city that goes with a matching
    // title.
    EXPECT_EQ(unvanlar(), QStringList { u"KARA İNŞAAT"_s });

    // No field ticked: no text condition.
    alanlariIsaretle({});
    ara(u"ka"_s);
    EXPECT_EQ(unvanlar().size(), 4);
}

TEST_F(CariSecTest, OnlyLiveAccountsAndRetiredOrTransferOnesOnlyWithTheirOption)
{
    kart(u"CANLI"_s);
    kart(u"SİLİNMİŞ"_s, { { u"SILINDI"_s, true } });
    // Deleted and retired at once: it must stay out of the retired list too, so the deleted flag
    // outranks that option.
    kart(u"SİLİNMİŞ ESKİ"_s, { { u"SILINDI"_s, true }, { u"ESKICARI"_s, true } });
    kart(u"ESKİ"_s, { { u"ESKICARI"_s, true } });
    kart(u"DEVİR"_s, { { u"DEVIRCARIHESABI"_s, true } });
    // Differs from CANLI only in its account type and is expected in none of the lists below.
    kart(u"PERSONEL"_s, { { u"CARIHESAPTURID"_s, 1 } });
    kart(u"SIK"_s, { { u"SIKKULLANILAN"_s, true } });

    ara(QString());
    EXPECT_EQ(unvanlar(), (QStringList { u"CANLI"_s, u"SIK"_s }));
    // The option swaps the list instead of widening it: CANLI and SIK disappear while it is on.
    kontrol<QCheckBox>(u"CBEskiCariGoster")->setChecked(true);
    ara(QString());
    EXPECT_EQ(unvanlar(), QStringList { u"ESKİ"_s });
    kontrol<QCheckBox>(u"CBEskiCariGoster")->setChecked(false);
    kontrol<QCheckBox>(u"cbDevirCariHesapGoster")->setChecked(true);
    ara(QString());
    EXPECT_EQ(unvanlar(), QStringList { u"DEVİR"_s });
    kontrol<QCheckBox>(u"cbDevirCariHesapGoster")->setChecked(false);
    kontrol<QCheckBox>(u"CbSikKullanilan")->setChecked(true);
    ara(QString());
    EXPECT_EQ(unvanlar(), QStringList { u"SIK"_s });
}

TEST_F(CariSecTest, AtMost500RowsInTitleOrder)
{
    {
        // One transaction for all 505 inserts, since SQLite would otherwise commit each of them
        // separately.
        db::Transaction tx(conn());
        // Inserted backwards, so the order comes from the title.
        for (int i = 505; i >= 1; --i)
            kart(u"Cari %1"_s.arg(i, 4, 10, QChar(u'0')));
        tx.commit();
    }
    ara(QString());
    const QStringList u = unvanlar();
    // The limit has to act after the sort. Cutting in insertion order would keep 0505 down to 0006
    // and lose the first five titles.
    ASSERT_EQ(u.size(), 500);
    EXPECT_EQ(u.first(), u"Cari 0001"_s);
    EXPECT_EQ(u.last(), u"Cari 0500"_s);
}

TEST_F(CariSecTest, TypedWildcardsAndQuotesAreMatchedLiterally)
{
    kart(u"%100 PAMUK"_s);
    kart(u"1005 PAMUK"_s);
    kart(u"A_B LTD"_s);
    kart(u"AXB LTD"_s);
    kart(u"O'NEİL \"USA\""_s);
    Dialogs::ScriptedAnswers dialoglar;
    // As LIKE patterns, % and _ would each match all five titles and A_B would also find AXB LTD.
    // A quote pasted into the statement could end its string literal early.
    const struct {
        QString metin;
        QStringList beklenen;
    } vakalar[] = {
        { u"%"_s, { u"%100 PAMUK"_s } }, { u"_"_s, { u"A_B LTD"_s } }, { u"A_B"_s, { u"A_B LTD"_s } },
        { u"'"_s, { u"O'NEİL \"USA\""_s } }, { u"\"usa\""_s, { u"O'NEİL \"USA\""_s } },
        { u"neil"_s, { u"O'NEİL \"USA\""_s } }, // Turkish-aware: i matches İ
    };
    for (const auto& v : vakalar) {
        ara(v.metin);
        EXPECT_EQ(unvanlar(), v.beklenen) << v.metin.toStdString();
    }
    EXPECT_TRUE(dialoglar.shown().empty()); // no statement failed
}

TEST_F(CariSecTest, GroupFilterAllNoneOrOne)
{
    const int toptan = satirEkle(
        AktifTabloOnEki + u"Gruplar"_s, { { u"GRUP_TURKODU"_s, u"CariGrup_1"_s }, { u"GRUPADI"_s, u"Toptancılar"_s } });
    const int bayi = satirEkle(
        AktifTabloOnEki + u"Gruplar"_s, { { u"GRUP_TURKODU"_s, u"CariGrup_1"_s }, { u"GRUPADI"_s, u"Bayiler"_s } });
    kart(u"AKSU"_s, { { u"GRUP_ID1"_s, toptan } });
    kart(u"BORA"_s, { { u"GRUP_ID1"_s, bayi } });
    kart(u"CAN"_s);

    QComboBox* grup = kontrol<QComboBox>(u"cbAra_GrupList");
    f().fnk_AcilisHazirla(); // fills the group box
    // Preparing the form also starts the delayed search, which is stopped so that only the
    // searches made by ara fill the list.
    f().tmAra.stop();
    EXPECT_EQ(grup->count(), 3);
    // The three entries are "Tümü" and the two groups, so the test adds the id -1 itself to reach
    // the filter for cards without a group.
    grup->addItem(u"Grubu Olmayanlar"_s, -1);

    const struct {
        int grupId;
        QStringList beklenen;
    } vakalar[] = {
        { 0, { u"AKSU"_s, u"BORA"_s, u"CAN"_s } },
        { -1, { u"CAN"_s } },
        { toptan, { u"AKSU"_s } },
        { bayi, { u"BORA"_s } },
    };
    for (const auto& v : vakalar) {
        grup->setCurrentIndex(grup->findData(v.grupId));
        ara(QString());
        EXPECT_EQ(unvanlar(), v.beklenen) << v.grupId;
    }
    // The last case searched for bayi, so row 0 is BORA and shows its group's name.
    EXPECT_EQ(alan(0, u"HSB_GRUPADI"_s), u"Bayiler"_s);
}

TEST_F(CariSecTest, BalanceStateFilter)
{
    satir(kart(u"BORÇLU"_s), 100, 0);
    satir(kart(u"ALACAKLI"_s), 0, 100);
    kart(u"HAREKETSİZ"_s);
    satir(kart(u"KURUŞLUK"_s), 0.05, 0);
    // The lists follow the combo's entries. The 0.05 balance appears under entries 0 and 4 but
    // under neither debtors (1) nor zero balances (3).
    const QStringList vakalar[] = {
        { u"ALACAKLI"_s, u"BORÇLU"_s, u"HAREKETSİZ"_s, u"KURUŞLUK"_s },
        { u"BORÇLU"_s },
        { u"ALACAKLI"_s },
        { u"HAREKETSİZ"_s },
        { u"ALACAKLI"_s, u"BORÇLU"_s, u"KURUŞLUK"_s },
    };
    QComboBox* durum = kontrol<QComboBox>(u"cbAra_BakiyeDurum");
    // The loop index picks both the combo entry and the expected list, so a new entry needs a list
    // of its own here.
    ASSERT_EQ(durum->count(), 5);
    for (int i = 0; i < 5; ++i) {
        durum->setCurrentIndex(i);
        ara(QString());
        EXPECT_EQ(unvanlar(), vakalar[i]) << i;
    }
}

TEST_F(CariSecTest, TheDateWindowWarnsAndLimitsTheBalance)
{
    const int c = kart(u"MART"_s);
    hareketEkle({ { u"CARIID"_s, c }, { u"BORC"_s, 10.0 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"TARIH"_s, QDate(2026, 2, 28) } });
    hareketEkle({ { u"CARIID"_s, c }, { u"BORC"_s, 20.0 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"TARIH"_s, QDate(2026, 3, 31) } });
    auto* uyari = kontrol<QLabel>(u"lblTarihUyari");
    ara(QString());
    // isHidden reads the label's own state; isVisible would also be false merely because the form
    // is not on screen.
    EXPECT_TRUE(uyari->isHidden());
    EXPECT_EQ(alan(0, u"HSB_Borc"_s), u"30"_s);

    kontrol<QCheckBox>(u"CBFiltreKayitTarih")->setChecked(true);
    f().findChild<ui::DateEdit*>(u"dtBaslaTarih"_s)->setDate(QDate(2026, 3, 1));
    f().findChild<ui::DateEdit*>(u"dtBitisTarih"_s)->setDate(QDate(2026, 3, 31));
    ara(QString());
    EXPECT_FALSE(uyari->isHidden());
    EXPECT_EQ(uyari->text(),
        u"UYARI : 01.03.2026 ile 31.03.2026 tarihli Cari Bakiyeler gösteriliyor. Bu durum cari "
        "hesap bakiyelerin yanlış çıkmasına neden olabilir."_s);
    // The 10 of 28 February falls before the window, while the 20 is dated on its last day, so the
    // end date is inclusive.
    EXPECT_EQ(alan(0, u"HSB_Borc"_s), u"20"_s);

    // An emptied date box is no date window (a NULL bound would zero every balance).
    f().findChild<ui::DateEdit*>(u"dtBaslaTarih"_s)->setDate(QDate());
    ara(QString());
    EXPECT_TRUE(uyari->isHidden());
    EXPECT_EQ(alan(0, u"HSB_Borc"_s), u"30"_s);
    // varsayilanSecenekler does not touch the date boxes, so the start date is filled again here
    // for later tests.
    f().findChild<ui::DateEdit*>(u"dtBaslaTarih"_s)->setDate(QDate(2026, 3, 1));
}

TEST_F(CariSecTest, TheShowStartsTheSearchAndTypingRestartsIt)
{
    kart(u"AKSU"_s);
    kart(u"BORA"_s);
    // Closed first, so that active() turning true below shows the timer's own search has run.
    f().adoCariSEC.close();
    f().fnk_AcilisHazirla();
    EXPECT_TRUE(f().tmAra.isActive());
    EXPECT_EQ(f().tmAra.interval(), 100);
    EXPECT_TRUE(QTest::qWaitFor([] { return f().adoCariSEC.active(); }, 2000));
    EXPECT_EQ(unvanlar().size(), 2);

    auto* edt = kontrol<QLineEdit>(u"EdtAraBul");
    // Real key events, unlike the setText in ara, and no direct search follows: the list can
    // narrow to BORA only through the timer, which fires while qWaitFor runs the event loop.
    QTest::keyClicks(edt, u"bo"_s);
    EXPECT_TRUE(f().tmAra.isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return unvanlar() == QStringList { u"BORA"_s }; }, 2000));
}

TEST_F(CariSecTest, AddAndEditGoThroughTheCardEntriesAndReloadOnTheReturnedCard)
{
    kart(u"AKSU"_s);
    const int bora = kart(u"BORA"_s);
    kart(u"CAN"_s);
    ara(QString());

    int yeni = 0;
    CariKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(mod, faitYeniEkle);
        // The card is inserted while the entry runs, so the list can show it only by searching
        // again afterwards.
        yeni = kart(u"BEREN"_s);
        return kartBilgisi(yeni);
    };
    tikla(u"btnCariEkle");
    EXPECT_EQ(unvanlar(), (QStringList { u"AKSU"_s, u"BEREN"_s, u"BORA"_s, u"CAN"_s }));
    EXPECT_EQ(f().adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), yeni);

    // The edit works on the current row, which the add has just left on BEREN.
    ASSERT_TRUE(f().adoCariSEC.locate(u"CARIID"_s, bora));
    CariKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        EXPECT_EQ(id, bora);
        EXPECT_EQ(mod, faitDuzelt);
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET UNVAN='ZEYNEP' WHERE CARIID=?"_s, { id });
        return kartBilgisi(id);
    };
    tikla(u"btnCariDuzelt");
    EXPECT_EQ(unvanlar().last(), u"ZEYNEP"_s);
    // The new title moves the card from third place to last, so the current row is found again by
    // CARIID, not by position.
    EXPECT_EQ(f().adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), bora);
}
