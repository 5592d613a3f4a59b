// The stock and service picker as its callers see it: the options set on its controls, the modal
// call answered by a scripted user, and the contract read afterwards (cbSecimOK, the current row
// of adoStokSec, memDBSTok); and the plain service list.
#include "cari/CariTestSupport.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/HizmetListU.h"
#include "stok/StokKartGiris.h"
#include "stok/StokSecU.h"
#include "tests/support/YetkiSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Works on the program's one picker instance, reached through f(), so options, timer and datasets
// carry over from test to test. SetUp puts the options back to their defaults; TearDown restores
// the two replaceable hooks and stops what the picker still has running.
class StokSecTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // Both calls return references to shared hook holders that the tests overwrite, so copies
        // are kept here for TearDown to put back.
        m_gosterici = TfrmStokSEC::gosterici();
        m_girisler = StokKartGirisleri();
        varsayilanSecenekler();
    }

    void TearDown() override
    {
        // Tests install lambdas that capture their own locals by reference. Left in place, such a
        // hook would be called by a later test after those locals are gone.
        TfrmStokSEC::gosterici() = m_gosterici;
        StokKartGirisleri() = m_girisler;
        // The picker outlives the test. A search still pending on the timer would run in a later
        // test, and the list has to be closed before the base fixture tears down the database.
        f().tmAra.stop();
        f().adoStokSec.close();
        CariDbTest::TearDown();
    }

    static TfrmStokSEC& f() { return frmStokSEC(); }
    template <typename T> static T* kontrol(const char16_t* ad)
    {
        // Looks the control up by type and object name. A wrong name records a failure and returns
        // null, which callers dereference without a check, so the message printed here is the clue
        // to the crash that follows.
        T* w = f().findChild<T*>(QString::fromUtf16(ad));
        EXPECT_NE(w, nullptr) << QString::fromUtf16(ad).toStdString();
        return w;
    }

    // The single instance keeps its options between calls: every test starts from the defaults.
    static void varsayilanSecenekler()
    {
        kontrol<QLineEdit>(u"EdtAraBul")->clear();
        alanlariIsaretle({ u"Stok Adı"_s });
        kontrol<QComboBox>(u"cbara_AndOr")->setCurrentIndex(0);
        QComboBox* grup = kontrol<QComboBox>(u"cbAra_GrupList");
        grup->clear();
        // Leaves just the entry with data 0. Groups filled in by an earlier test carry ids that
        // mean nothing in this test's database.
        grup->addItem(u"Tümü"_s, 0);
        // The two date edits are not reset. Their old values stay without effect while
        // CBFiltreKayitTarih is unticked, and a test that ticks it sets both dates itself.
        for (const char16_t* ad : { u"CbSikKullanilan", u"CBEskiStokGoster", u"CBFiltreKayitTarih" })
            kontrol<QCheckBox>(ad)->setChecked(false);
        kontrol<QComboBox>(u"cbAra_KalanMiktar")->setCurrentIndex(0);
        kontrol<QComboBox>(u"cbStokTuru")->setCurrentIndex(0);
    }

    static void alanlariIsaretle(const QStringList& basliklar)
    {
        // The field box keeps its ticks in its item model, not in a current index. Items are
        // matched by their shown caption, and a caption not in the list is unticked, so the call
        // replaces the earlier set. The assertions leave just this helper; the calling test goes
        // on.
        auto* m = qobject_cast<QStandardItemModel*>(kontrol<QComboBox>(u"cbara_alanlist")->model());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->rowCount(), 3);
        for (int i = 0; i < m->rowCount(); ++i)
            m->item(i)->setCheckState(basliklar.contains(m->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    static void ara(const QString& metin)
    {
        // Calls the search directly instead of waiting for the timer, so the rows can be read as
        // soon as this returns.
        kontrol<QLineEdit>(u"EdtAraBul")->setText(metin);
        ASSERT_TRUE(f().fnk_AramaYap());
    }

    // The modal call with the user's steps run inside it, after the search the call started.
    static void sec(bool coklu, const std::function<void(TfrmStokSEC&)>& kullanici, bool hizmet = false)
    {
        // Stands in for the modal show: the picker calls it where the window would wait for the
        // user. It holds references to this call's arguments, so it is usable during this call
        // alone; a later picker call has to install its own.
        TfrmStokSEC::gosterici() = [&](TfrmStokSEC& form) {
            // The call must have started the search timer before showing the form. The timer is
            // stopped and the search run here, so the user's steps find a filled list and no
            // second search clears their ticks midway.
            EXPECT_TRUE(form.tmAra.isActive());
            form.tmAra.stop();
            ASSERT_TRUE(form.fnk_AramaYap());
            kullanici(form);
        };
        const tfCariInfo r = hizmet ? f().fnk_HizmetSEC(u"Hizmet Seç"_s, coklu) : f().fnk_StokSEC(u"Stok Seç"_s, coklu);
        // The returned record carries no choice. Callers read cbSecimOK, the current row of
        // adoStokSec and memDBSTok instead.
        EXPECT_EQ(r.ck_CariID, 0);
    }

    static int kart(const QString& ad, const QVariantMap& ek = {})
    {
        // The name is written last, so it wins over a STOKADI given in the extra columns.
        QVariantMap k = ek;
        k[u"STOKADI"_s] = ad;
        return satirEkle(AktifTabloOnEki + u"StokKart"_s, k);
    }
    // A counted journal row of the card (a purchase or sale without a document).
    static void hareket(int stokId, double giren, double cikan, const QDate& tarih = QDate(2026, 3, 10))
    {
        // Code 1 is the kind of row the picker's balance counts; the first test shows a row with
        // code 2 being left out.
        hareketEkle({ { u"STOKID"_s, stokId }, { u"HAREKETTURKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, giren },
            { u"CALC_CIKANSTOKMIK"_s, cikan }, { u"TARIH"_s, tarih } });
    }

    static QString alan(int row, const QString& ad)
    {
        // Reads by row number through a const reference, so the current row stays where it is.
        // That matters because the current row is the single choice being tested.
        const db::Dataset& q = f().adoStokSec;
        return q.valueAt(row, q.fieldIndex(ad)).toString();
    }
    static QStringList adlar()
    {
        // Names come out in list order, so a comparison with this result checks the sorting as
        // well as the content.
        QStringList out;
        for (int i = 0; i < f().adoStokSec.recordCount(); ++i)
            out << alan(i, u"STOKADI"_s);
        return out;
    }
    // Listed rows as "STOKADI|GİREN|ÇIKAN|KALAN|DURUM".
    static QStringList bakiyeler()
    {
        // For example, a card with 2 in and 5 out reads "ARMUT|2|5|-3|EKSİ STOK".
        QStringList out;
        for (int i = 0; i < f().adoStokSec.recordCount(); ++i)
            out << QStringList { alan(i, u"STOKADI"_s), alan(i, u"HSB_GIRSTOKMIK"_s), alan(i, u"HSB_CIKSTOKMIK"_s),
                alan(i, u"CALC_KalanStokMik"_s), alan(i, u"CALC_StokDurumu"_s) }
                       .join(u'|');
        return out;
    }
    static QStringList secilenler()
    {
        // Built from what fnk_Secim hands to callers, not from memDBSTok directly. QString::number
        // keeps six significant digits: 2700.25 just fits, while a price with more digits would be
        // rounded in the text.
        QStringList out;
        for (const tfStokInfo& s : f().fnk_Secim().secilenler)
            out << QStringList { QString::number(s.st_StokID), s.st_StokKodu, s.st_Barkod, s.st_StokAdi,
                s.st_StokBirim, s.st_StokBirimKodu, QString::number(s.st_AlisFiyat1),
                QString::number(s.st_SatisFiyat1), QString::number(s.st_PerkSatisFiyat1) }
                       .join(u'|');
        return out;
    }
    // A tick as the user makes it: through the grid's check cell.
    static void isaretle(int row)
    {
        db::DatasetModel* m = kontrol<ui::DataGrid>(u"grdStokSEC")->model();
        int kolon = -1; // the one column bound to no field
        for (int c = 0; c < m->columnCount(); ++c)
            if (!m->fieldOfColumn(c))
                kolon = c;
        ASSERT_GE(kolon, 0);
        // Checked before the write, because setData on the model could be called even for a cell
        // the user is not able to tick.
        ASSERT_TRUE(m->flags(m->index(row, kolon)) & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(m->setData(m->index(row, kolon), Qt::Checked, Qt::CheckStateRole));
    }
    static void tikla(const char16_t* buton) { kontrol<QToolButton>(buton)->click(); }
    static void menudenSec(const char16_t* eylem)
    {
        // Triggers the action without opening the menu, which would wait for input.
        QAction* a = kontrol<QToolButton>(u"btnStokEkle")->menu()->findChild<QAction*>(QString::fromUtf16(eylem));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }

private:
    TfrmStokSEC::Gosterici m_gosterici;
    TStokKartGirisleri m_girisler;
};

} // namespace

TEST_F(StokSecTest, SingleChoiceGivesTheCurrentRowWithItsBalance)
{
    const int elma = kart(u"ELMA"_s, { { u"STOKKODUTXT"_s, u"S-1"_s }, { u"SATISFIYAT1"_s, 12.5 } });
    hareket(elma, 10, 4);
    // 2 in and 5 out give -3, the case for EKSİ STOK. KİRAZ below gets no journal row and must
    // still be listed, with zeros and "-".
    hareket(kart(u"ARMUT"_s), 2, 5);
    kart(u"KİRAZ"_s);
    // Not counted: a transfer row, a posting row, a deleted row.
    hareketEkle({ { u"STOKID"_s, elma }, { u"HAREKETTURKODU"_s, 1 }, { u"CALC_GIRENSTOKMIK"_s, 100.0 },
        { u"DEPOTRANSFERISLEMI"_s, true } });
    // The uncounted rows carry 100 each so that a leak is plain: ELMA would show 110 or 210 in, or
    // 104 out, instead of 10 and 4.
    hareketEkle({ { u"STOKID"_s, elma }, { u"HAREKETTURKODU"_s, 2 }, { u"CALC_GIRENSTOKMIK"_s, 100.0 } });
    hareketEkle({ { u"STOKID"_s, elma }, { u"HAREKETTURKODU"_s, 1 }, { u"CALC_CIKANSTOKMIK"_s, 100.0 },
        { u"SILINDI"_s, true } });

    // Through the entry point every other screen calls.
    TfrmStokSEC::gosterici() = [](TfrmStokSEC& form) {
        form.tmAra.stop();
        ASSERT_TRUE(form.fnk_AramaYap());
        EXPECT_EQ(bakiyeler(),
            (QStringList { u"ARMUT|2|5|-3|EKSİ STOK"_s, u"ELMA|10|4|6|NORMAL"_s, u"KİRAZ|0|0|0|-"_s }));
        // Rows count from 0, so this is ELMA. Moving off the first row shows that the choice
        // follows the current row.
        ASSERT_TRUE(form.adoStokSec.moveTo(1));
        tikla(u"btnSecimUygula");
    };
    const TStokSecim secim = StokKartGirisleri().fnk_StokSEC(false);
    EXPECT_TRUE(secim.cbSecimOK);
    // The flag is a check box used to pass the result to the caller; the user does not see it.
    EXPECT_FALSE(f().cbSecimOK->isVisible());
    EXPECT_EQ(secim.satir.value(u"STOKID"_s).toInt(), elma);
    EXPECT_EQ(secim.satir.value(u"STOKKODUTXT"_s).toString(), u"S-1"_s);
    EXPECT_DOUBLE_EQ(secim.satir.value(u"SATISFIYAT1"_s).toDouble(), 12.5);
    EXPECT_TRUE(secim.secilenler.isEmpty()); // a single choice fills no table
    EXPECT_EQ(f().memDBSTok.recordCount(), 0);
}

TEST_F(StokSecTest, MultipleChoiceTableHoldsTheTickedRowsInListOrder)
{
    // ACIKLAMA and KDVORAN are filled on this card on purpose: the null checks further down then
    // show that the picker leaves them out, not that the card had nothing to copy.
    const int a = kart(u"ALTIN"_s,
        { { u"STOKKODUTXT"_s, u"A1"_s }, { u"BARKOD"_s, u"869001"_s }, { u"STOKBIRIM"_s, u"GR"_s },
            { u"STOKBIRIMKODU"_s, u"GRM"_s }, { u"ALISFIYAT1"_s, 2500.0 }, { u"SATISFIYAT1"_s, 2600.5 },
            { u"PERK_SATISFIYAT"_s, 2700.25 }, { u"KDVORAN"_s, 1.0 }, { u"ACIKLAMA"_s, u"22 ayar"_s } });
    kart(u"BAKIR"_s);
    const int c = kart(u"ÇELİK"_s);
    sec(true, [](TfrmStokSEC&) {
        // Ticked last row first. The table must still come out as ALTIN, ÇELİK, in the order of
        // the list and not of the ticks.
        isaretle(2);
        isaretle(0);
        // Enter in the grid applies.
        QTest::keyClick(kontrol<ui::DataGrid>(u"grdStokSEC")->view(), Qt::Key_Return);
    });
    EXPECT_TRUE(f().cbSecimOK->isChecked());
    // ÇELİK was written without a unit and reads back as ADET with code C62; its missing code and
    // barcode are empty texts and its prices 0.
    EXPECT_EQ(secilenler(),
        (QStringList { QString::number(a) + u"|A1|869001|ALTIN|GR|GRM|2500|2600.5|2700.25"_s,
            QString::number(c) + u"|||ÇELİK|ADET|C62|0|0|0"_s }));
    db::MemDataset& m = f().memDBSTok;
    // The table is left on its first row, so the field checks below read ALTIN.
    EXPECT_EQ(m.recNo(), 0);
    for (const QString& bos : { u"ACIKLAMA"_s, u"KDVORAN"_s, u"KDVDAHILALISFIYAT"_s, u"KDVDAHILSATISFIYAT"_s,
             u"KDVDAHILPERKSATISFIYAT"_s })
        EXPECT_TRUE(m.fieldByName(bos)->isNull()) << bos.toStdString();

    // Nothing ticked: the table is emptied and the caller takes the current row.
    sec(true, [](TfrmStokSEC& form) {
        ASSERT_TRUE(form.adoStokSec.moveTo(1));
        form.fnk_SecimUygula();
    });
    // An apply without ticks still counts as a choice. Callers must therefore look at the table's
    // row count before deciding between the table and the current row.
    EXPECT_TRUE(f().cbSecimOK->isChecked());
    EXPECT_EQ(f().memDBSTok.recordCount(), 0);
    EXPECT_EQ(f().adoStokSec.fieldByName(u"STOKADI"_s)->asString(), u"BAKIR"_s);
}

TEST_F(StokSecTest, HeaderTicksTheShownRowsAndEverySearchClearsTheTicks)
{
    kart(u"ALTIN"_s);
    kart(u"BAKIR"_s);
    kart(u"BEZ"_s);
    sec(true, [](TfrmStokSEC& form) {
        auto* grid = kontrol<ui::DataGrid>(u"grdStokSEC");
        grid->setFindText(u"b"_s); // BAKIR, BEZ
        // The grid's find text narrows the dataset itself, so row numbers shift: BAKIR and BEZ are
        // rows 0 and 1 here, and rows 1 and 2 once the text is cleared.
        ASSERT_EQ(form.adoStokSec.recordCount(), 2);
        form.fnk_BaslikIsaretDegistir();
        EXPECT_TRUE(form.baslikIsareti());
        grid->setFindText(QString());
        // Ticks belong to cards, not to row positions. Kept by position, they would read true,
        // true, false here.
        EXPECT_EQ(QList<bool>({ form.fnk_Isaretli(0), form.fnk_Isaretli(1), form.fnk_Isaretli(2) }),
            QList<bool>({ false, true, true }));
        form.fnk_SecimUygula();
    });
    EXPECT_EQ(f().memDBSTok.recordCount(), 2);

    sec(true, [](TfrmStokSEC& form) {
        // No find text is set now, so this ticks all three cards; the empty table at the end comes
        // from the search that follows.
        form.fnk_BaslikIsaretDegistir();
        // A new search clears the cells and the header's mark.
        ASSERT_TRUE(form.fnk_AramaYap());
        EXPECT_FALSE(form.baslikIsareti());
        EXPECT_FALSE(form.fnk_Isaretli(0));
        form.fnk_SecimUygula();
    });
    EXPECT_EQ(f().memDBSTok.recordCount(), 0);
}

TEST_F(StokSecTest, ClosingOrAnEmptyListLeavesNoChoice)
{
    kart(u"ALTIN"_s);
    kart(u"BAKIR"_s);
    // Leaves the flag set, so that finding it unset after the next call proves that call cleared
    // it.
    sec(false, [](TfrmStokSEC&) { tikla(u"btnSecimUygula"); });
    ASSERT_TRUE(f().cbSecimOK->isChecked());

    // The next call clears the flag; KAPAT after ticking gives nothing.
    sec(true, [](TfrmStokSEC&) {
        isaretle(0);
        isaretle(1);
        tikla(u"btnKapat");
    });
    EXPECT_FALSE(f().cbSecimOK->isChecked());
    EXPECT_FALSE(f().fnk_Secim().cbSecimOK);

    // Set before the call because the picker keeps its search text between calls; the search run
    // inside sec then finds no card.
    kontrol<QLineEdit>(u"EdtAraBul")->setText(u"YOK BÖYLE BİR STOK"_s);
    sec(true, [](TfrmStokSEC& form) {
        EXPECT_TRUE(form.adoStokSec.isEmpty());
        // Applying on an empty list has no current row to give, so it must not set the flag.
        form.fnk_SecimUygula();
    });
    EXPECT_FALSE(f().cbSecimOK->isChecked());
    EXPECT_TRUE(f().fnk_Secim().satir.isEmpty());
}

TEST_F(StokSecTest, EachCallSetsTheKindOfCardsListed)
{
    kart(u"ELMA"_s);
    kart(u"NAKLİYE"_s, { { u"STOKTURKODU"_s, 1 } });
    kart(u"MONTAJ"_s, { { u"STOKTURKODU"_s, 1 } });
    // Neither a stock card nor a service: this kind must be missing from both lists below.
    kart(u"KİRA GİDERİ"_s, { { u"STOKTURKODU"_s, 5 } });

    sec(false, [](TfrmStokSEC&) { EXPECT_EQ(adlar(), (QStringList { u"MONTAJ"_s, u"NAKLİYE"_s })); }, true);
    // A call while the service list is shown: stock cards again.
    sec(false, [](TfrmStokSEC&) { EXPECT_EQ(adlar(), QStringList { u"ELMA"_s }); });
    // The box must follow the call too, since a later search reads the kind from the options on
    // the form.
    EXPECT_EQ(kontrol<QComboBox>(u"cbStokTuru")->currentText(), u"Stok Kartları"_s);
}

TEST_F(StokSecTest, TheConjunctionJoinsTheTickedFields)
{
    kart(u"VİDA 5MM"_s, { { u"STOKKODUTXT"_s, u"V-5"_s }, { u"BARKOD"_s, u"8690005"_s } });
    kart(u"SOMUN"_s, { { u"STOKKODUTXT"_s, u"S-5"_s }, { u"BARKOD"_s, u"8690100"_s } });
    kart(u"PUL"_s, { { u"STOKKODUTXT"_s, u"P-1"_s }, { u"BARKOD"_s, u"8690555"_s } });
    // With "5", VİDA matches in both fields, SOMUN in its code alone and PUL in its barcode alone,
    // so VEYA lists three cards and VE one. "v-" is found in VİDA's code but not in its barcode,
    // so VE lists none.
    alanlariIsaretle({ u"Stok Kodu"_s, u"Barkod"_s });

    const struct {
        int baglac;
        QString metin;
        QStringList beklenen;
    } vakalar[] = {
        { 1, u"5"_s, { u"PUL"_s, u"SOMUN"_s, u"VİDA 5MM"_s } }, // VEYA: code or barcode
        { 0, u"5"_s, { u"VİDA 5MM"_s } }, // VE: both
        { 1, u"100"_s, { u"SOMUN"_s } },
        { 0, u"v-"_s, {} },
    };
    for (const auto& v : vakalar) {
        kontrol<QComboBox>(u"cbara_AndOr")->setCurrentIndex(v.baglac);
        ara(v.metin);
        EXPECT_EQ(adlar(), v.beklenen) << v.baglac << ' ' << v.metin.toStdString();
    }
}

TEST_F(StokSecTest, OnlyLiveCardsAndRetiredOrFrequentOnesOnlyWithTheirBox)
{
    kart(u"CANLI"_s);
    kart(u"SİLİNMİŞ"_s, { { u"SILINDI"_s, true } });
    // Deleted and retired at once: ticking the retired box must not bring a deleted card back.
    kart(u"SİLİNMİŞ ESKİ"_s, { { u"SILINDI"_s, true }, { u"ESKISTOK"_s, true } });
    kart(u"ESKİ"_s, { { u"ESKISTOK"_s, true } });
    kart(u"SIK"_s, { { u"SIKKULLANILAN"_s, true } });

    // Each box replaces the list instead of adding to it: with the retired box ticked CANLI
    // disappears, and with the frequent box ticked just SIK remains.
    const struct {
        bool eski, sik;
        QStringList beklenen;
    } vakalar[] = {
        { false, false, { u"CANLI"_s, u"SIK"_s } },
        { true, false, { u"ESKİ"_s } },
        { false, true, { u"SIK"_s } },
    };
    for (const auto& v : vakalar) {
        kontrol<QCheckBox>(u"CBEskiStokGoster")->setChecked(v.eski);
        kontrol<QCheckBox>(u"CbSikKullanilan")->setChecked(v.sik);
        ara(QString());
        EXPECT_EQ(adlar(), v.beklenen) << v.eski << v.sik;
    }
}

TEST_F(StokSecTest, GroupAndRemainderChoices)
{
    const int meyve = satirEkle(
        AktifTabloOnEki + u"Gruplar"_s, { { u"GRUP_TURKODU"_s, u"StokGrup_1"_s }, { u"GRUPADI"_s, u"Meyve"_s } });
    hareket(kart(u"ELMA"_s, { { u"GRUP_ID1"_s, meyve } }), 5, 0);
    hareket(kart(u"ARMUT"_s, { { u"GRUP_ID1"_s, meyve } }), 0, 3);
    kart(u"KALEM"_s);
    // A remainder just above zero. It is too small for the third choice, which lists ELMA with 5,
    // yet it is not zero for the fourth, and it shows up again under the fifth.
    hareket(kart(u"SİLGİ"_s), 0.05, 0);

    QComboBox* grup = kontrol<QComboBox>(u"cbAra_GrupList");
    f().fnk_AcilisHazirla(); // fills the group box
    f().tmAra.stop();
    // The "Tümü" entry and Meyve. The group is then picked by its id, kept as the item's data, and
    // not by its position.
    EXPECT_EQ(grup->count(), 2);
    grup->setCurrentIndex(grup->findData(meyve));
    ara(QString());
    EXPECT_EQ(adlar(), (QStringList { u"ARMUT"_s, u"ELMA"_s }));
    EXPECT_EQ(alan(0, u"HSB_GRUPADI"_s), u"Meyve"_s);
    // Back to all groups; otherwise KALEM and SİLGİ, which have none, would be missing from the
    // remainder cases.
    grup->setCurrentIndex(0);

    // Indexed by the position in cbAra_KalanMiktar: no filter, negative, positive, zero, not zero.
    const QStringList vakalar[] = {
        { u"ARMUT"_s, u"ELMA"_s, u"KALEM"_s, u"SİLGİ"_s },
        { u"ARMUT"_s },
        { u"ELMA"_s },
        { u"KALEM"_s },
        { u"ARMUT"_s, u"ELMA"_s, u"SİLGİ"_s },
    };
    QComboBox* durum = kontrol<QComboBox>(u"cbAra_KalanMiktar");
    ASSERT_EQ(durum->count(), 5);
    for (int i = 0; i < 5; ++i) {
        durum->setCurrentIndex(i);
        ara(QString());
        EXPECT_EQ(adlar(), vakalar[i]) << durum->currentText().toStdString();
    }
}

// Opened from a screen of another area for a user whose rights close the stock area, the picker
// lists names, codes and prices, not the stock's quantities nor a search by them.
TEST_F(StokSecTest, TheQuantitiesAreShownOnlyWhileTheStockAreaIsOpen)
{
    const QStringList miktarlar { u"HSB_GIRSTOKMIK"_s, u"HSB_CIKSTOKMIK"_s, u"CALC_KalanStokMik"_s,
        u"CALC_StokDurumu"_s };
    auto* grid = f().findChild<ui::DataGrid*>(u"grdStokSEC"_s);
    // The second round closes a different area. It shows that the stock area's right decides, and
    // that the same instance brings the columns back after hiding them.
    for (const auto& [kapali, gorunur] :
        { std::pair { QStringList { u"ScrMDLStok"_s }, false }, std::pair { QStringList { u"ScrMDLCari"_s }, true } }) {
        SCOPED_TRACE(kapali.join(u',').toStdString());
        // Chosen before the opening so that the reset can be seen. A filter left on in a hidden
        // box would go on narrowing the list by quantity, and so give away what the columns hide.
        kontrol<QComboBox>(u"cbAra_KalanMiktar")->setCurrentIndex(2);
        menuKisitlaGiris(kKullaniciId, kapali);
        // Has to follow the login, as the columns and the box are set up for the user logged in at
        // the opening. It also starts the search timer, which is stopped because no list is needed
        // here.
        f().fnk_AcilisHazirla();
        f().tmAra.stop();
        for (const QString& alan : miktarlar)
            EXPECT_EQ(grid->columnVisible(alan), gorunur) << alan.toStdString();
        EXPECT_TRUE(grid->columnVisible(u"STOKADI"_s));
        EXPECT_TRUE(grid->columnVisible(u"SATISFIYAT1"_s));
        EXPECT_EQ(kontrol<QComboBox>(u"cbAra_KalanMiktar")->isHidden(), !gorunur);
        EXPECT_EQ(kontrol<QComboBox>(u"cbAra_KalanMiktar")->currentIndex(), gorunur ? 2 : 0);
    }
}

TEST_F(StokSecTest, TheDateRangeWarnsAndLimitsTheBalance)
{
    const int elma = kart(u"ELMA"_s);
    // The day before the range starts, so these 10 drop out. The sale below falls on the range's
    // last day and must count, which turns ELMA's remainder from 7 into -3.
    hareket(elma, 10, 0, QDate(2026, 2, 28));
    hareket(elma, 0, 3, QDate(2026, 3, 31));
    hareket(kart(u"ARMUT"_s), 7, 0, QDate(2026, 1, 5));
    auto* uyari = kontrol<QLabel>(u"lblTarihUyari");
    ara(QString());
    EXPECT_TRUE(uyari->isHidden());
    EXPECT_EQ(bakiyeler(), (QStringList { u"ARMUT|7|0|7|NORMAL"_s, u"ELMA|10|3|7|NORMAL"_s }));

    kontrol<QCheckBox>(u"CBFiltreKayitTarih")->setChecked(true);
    f().findChild<ui::DateEdit*>(u"dtBaslaTarih"_s)->setDate(QDate(2026, 3, 1));
    f().findChild<ui::DateEdit*>(u"dtBitisTarih"_s)->setDate(QDate(2026, 3, 31));
    ara(QString());
    EXPECT_FALSE(uyari->isHidden());
    EXPECT_EQ(uyari->text(),
        u"UYARI : 01.03.2026 ile 31.03.2026 tarihli Stok Miktarları gösteriliyor. Bu durum stok miktarlarını "
        "yanlış yansıtabilir."_s);
    // ARMUT has no row in the range: 0 in and 0 out, still listed.
    EXPECT_EQ(bakiyeler(), (QStringList { u"ARMUT|0|0|0|-"_s, u"ELMA|0|3|-3|EKSİ STOK"_s }));
}

TEST_F(StokSecTest, TypedWildcardsAndQuotesAreMatchedLiterally)
{
    // The names come in near pairs. Taken as wildcards, "%" and "_" would match every card here,
    // not just the one that contains the character.
    kart(u"%100 PAMUK"_s);
    kart(u"1005 PAMUK"_s);
    kart(u"A_B VİDA"_s);
    kart(u"AXB VİDA"_s);
    kart(u"O'NEİL \"USA\""_s);
    // Has to exist before the first search, so that an error message from a failed statement is
    // recorded for the check at the end.
    Dialogs::ScriptedAnswers dialoglar;
    const struct {
        QString metin;
        QStringList beklenen;
    } vakalar[] = {
        { u"%"_s, { u"%100 PAMUK"_s } },
        { u"_"_s, { u"A_B VİDA"_s } },
        { u"'"_s, { u"O'NEİL \"USA\""_s } },
        { u"\"usa\""_s, { u"O'NEİL \"USA\""_s } },
    };
    for (const auto& v : vakalar) {
        ara(v.metin);
        EXPECT_EQ(adlar(), v.beklenen) << v.metin.toStdString();
    }
    EXPECT_TRUE(dialoglar.shown().empty()); // no statement failed
}

TEST_F(StokSecTest, TheShowStartsTheSearchAndTypingRestartsIt)
{
    kart(u"ELMA"_s);
    kart(u"ARMUT"_s);
    // Starts from a closed list, so that its becoming active can come from nothing but the timer's
    // search.
    f().adoStokSec.close();
    f().fnk_AcilisHazirla();
    EXPECT_TRUE(f().tmAra.isActive());
    EXPECT_EQ(f().tmAra.interval(), 100);
    EXPECT_TRUE(QTest::qWaitFor([] { return f().adoStokSec.active(); }, 2000));
    EXPECT_EQ(adlar().size(), 2);

    // Real key presses, not setText, as a user types. "el" in small letters must find ELMA, and
    // the wait runs the event loop the timer needs.
    QTest::keyClicks(kontrol<QLineEdit>(u"EdtAraBul"), u"el"_s);
    EXPECT_TRUE(f().tmAra.isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return adlar() == QStringList { u"ELMA"_s }; }, 2000));
}

TEST_F(StokSecTest, AddAndEditGoThroughTheCardEntriesAndPositionOnTheReturnedCard)
{
    kart(u"ARMUT"_s);
    const int elma = kart(u"ELMA"_s);
    ara(QString());

    int yeni = 0;
    // Stands in for the card form: it writes the card and returns its id, which is all the picker
    // gets to find the new row by.
    StokKartGirisleri().fnk_HizmetKartiEkle = [&] {
        yeni = kart(u"NAKLİYE"_s, { { u"STOKTURKODU"_s, 1 } });
        return yeni;
    };
    menudenSec(u"mnHizmetKartiEkle");
    // The kind box was on stock cards, where a new service would not be listed; the picker has to
    // switch it before it searches again.
    EXPECT_EQ(kontrol<QComboBox>(u"cbStokTuru")->currentData().toInt(), 1);
    EXPECT_EQ(adlar(), QStringList { u"NAKLİYE"_s });
    EXPECT_EQ(f().adoStokSec.fieldByName(u"STOKID"_s)->asInteger(), yeni);

    StokKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(mod, faitYeniEkle);
        tfStokInfo s;
        s.st_StokID = yeni = kart(u"BADEM"_s);
        return s;
    };
    menudenSec(u"mnStokKartiEkle");
    EXPECT_EQ(kontrol<QComboBox>(u"cbStokTuru")->currentData().toInt(), 0);
    // BADEM sorts into the middle, so standing on it takes a search by id; neither the first nor
    // the last row would do.
    EXPECT_EQ(adlar(), (QStringList { u"ARMUT"_s, u"BADEM"_s, u"ELMA"_s }));
    EXPECT_EQ(f().adoStokSec.fieldByName(u"STOKID"_s)->asInteger(), yeni);

    ASSERT_TRUE(f().adoStokSec.locate(u"STOKID"_s, elma));
    StokKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        EXPECT_EQ(id, elma);
        EXPECT_EQ(mod, faitDuzelt);
        // Changes the name behind the picker's back. The list can show ZEYTİN just by being read
        // again after the form returns, and it must then find the same card by its id.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET STOKADI='ZEYTİN' WHERE STOKID=?"_s, { id });
        tfStokInfo s;
        s.st_StokID = id;
        return s;
    };
    tikla(u"btnStokDuzelt");
    EXPECT_EQ(adlar().last(), u"ZEYTİN"_s);
    EXPECT_EQ(f().adoStokSec.fieldByName(u"STOKID"_s)->asInteger(), elma);
}

TEST_F(StokSecTest, ServiceListShowsLiveServiceCardsAndOnlyCloses)
{
    kart(u"ELMA"_s);
    kart(u"NAKLİYE"_s, { { u"STOKTURKODU"_s, 1 }, { u"STOKKODUTXT"_s, u"H-1"_s } });
    kart(u"MONTAJ"_s, { { u"STOKTURKODU"_s, 1 }, { u"STOKKODUTXT"_s, u"H-2"_s } });
    kart(u"ESKİ HİZMET"_s, { { u"STOKTURKODU"_s, 1 }, { u"SILINDI"_s, true } });

    TEkranKaydi k;
    fnk_HizmetListKaydet(k);
    ASSERT_TRUE(k.frmHizmetList.hazir());
    auto* liste = qobject_cast<TfrmHizmetList*>(k.frmHizmetList.form());
    ASSERT_NE(liste, nullptr);
    const auto hizmetler = [&] {
        QStringList out;
        db::Dataset& q = liste->adoHizmetList;
        for (int i = 0; i < q.recordCount(); ++i)
            out << q.valueAt(i, q.fieldIndex(u"STOKADI"_s)).toString();
        // Sorted here, so these checks say nothing about the order in which the list shows its
        // rows.
        out.sort();
        return out;
    };
    // Set beforehand so that the show has something to clear.
    liste->cbSecimOK->setChecked(true);
    liste->show();
    EXPECT_FALSE(liste->cbSecimOK->isChecked());
    EXPECT_EQ(hizmetler(), (QStringList { u"MONTAJ"_s, u"NAKLİYE"_s }));

    auto* kriter = qobject_cast<QStandardItemModel*>(liste->findChild<QComboBox*>(u"cbara_alanlist"_s)->model());
    ASSERT_NE(kriter, nullptr);
    for (int i = 0; i < kriter->rowCount(); ++i)
        kriter->item(i)->setCheckState(kriter->item(i)->text() == u"Stok Kodu"_s ? Qt::Checked : Qt::Unchecked);
    liste->findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(u"h-2"_s);
    liste->findChild<QToolButton*>(u"btnAra"_s)->click();
    EXPECT_EQ(hizmetler(), QStringList { u"MONTAJ"_s });

    // Unlike in the picker, this button just closes the window and leaves the flag unset.
    liste->findChild<QToolButton*>(u"btnSecimUygula"_s)->click();
    EXPECT_FALSE(liste->isVisible());
    EXPECT_FALSE(liste->cbSecimOK->isChecked());
    // TearDown closes the picker's dataset but does not know this one, so the test closes it
    // itself.
    liste->adoHizmetList.close();
}
