// The movement history window on a small company: the card's header and sums, the rows whatever
// their kind, the 1,000-row cap, the running remainders over the grid as sorted and filtered,
// and the row menu's commands and messages.
#include "stok/StokDbTest.h"

#include "cari/CariKartGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokKartGiris.h"

#include <QLineEdit>

namespace {

// Runs the history window against rows stored in the test database: each test adds its cards and
// movements first, loads the card into the form, then calls the click handlers directly. What the
// form would open elsewhere goes through global hook tables, which SetUp replaces with recorders
// that write one line per call to acilanlar. Messages land in cevap, so a test can compare both
// lists with what it expects. The hooks are process-wide, so TearDown puts the saved ones back.
class StokHarGecmisiPencereTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // The hook tables are copied before anything is assigned to them. The recorders below
        // capture this, so leaving one installed after the test would leave a hook pointing at a
        // destroyed fixture.
        m_editorler = HareketEditorleri();
        m_stokGiris = StokKartGirisleri();
        m_cariGiris = CariKartGirisleri();
        m_cariHareket = EkranKaydi().frmCariHareket;
        HareketEditorleri().frmStokAlSat = [this](const tfStokHarInfo& h, tfFormAcIT) {
            acilanlar << u"StokAlSat %1"_s.arg(h.sth_StokHareketID);
        };
        CariKartGirisleri().fnk_ShowForm = [this](int cariId, tfFormAcIT m) {
            acilanlar << u"CariKart %1 %2"_s.arg(cariId).arg(m == faitDuzelt ? u"duzelt"_s : u"?"_s);
            tfCariInfo c;
            // The returned card carries the id that was asked for, so the caller gets an answer
            // that matches its request.
            c.ck_CariID = cariId;
            return c;
        };
        TEkranKaydi& k = EkranKaydi();
        // Hands out the address of a fixture member; the fixture keeps ownership of the widget.
        k.frmCariHareket.form = [this] { return &ekstre; };
        k.frmCariHareket.cagri = [this](int c, int h, tfFormAcIT m) {
            acilanlar << u"CariHareket %1 %2 %3"_s.arg(c).arg(h).arg(int(m));
        };
        // Made before the form, so a message raised while the form is being built is caught too.
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        form = std::make_unique<TfrmStokHarGecmisi>();
    }

    void TearDown() override
    {
        // The form goes first, while the recorders and ekstre still exist and before the base
        // class tears down the database side.
        form.reset();
        cevap.reset();
        HareketEditorleri() = m_editorler;
        StokKartGirisleri() = m_stokGiris;
        CariKartGirisleri() = m_cariGiris;
        EkranKaydi().frmCariHareket = m_cariHareket;
        StokDbTest::TearDown();
    }

    // Looks the grid up by object name on each call. A name that does not match gives a null
    // pointer, which the callers dereference.
    ui::DataGrid* grid() const { return form->findChild<ui::DataGrid*>(u"DBGCxStokGecmis"_s); }
    QString kutu(const char* ad) const { return form->findChild<QLineEdit*>(QString::fromLatin1(ad))->text(); }
    // Midnight on a day of February 2026; g must be 1 to 28, as that month has no more days.
    static QDateTime gun(int g) { return QDateTime(QDate(2026, 2, g), QTime(0, 0)); }
    // Moves the form's own dataset cursor, which decides the row the menu commands act on. An id
    // that is not in the list leaves the cursor at the end without any report.
    void satiraGit(int id)
    {
        db::Dataset& d = form->adoStokGecmisi;
        for (d.first(); !d.eof() && d.fieldByName(u"CARIHAREKETID"_s)->asInteger() != id;)
            d.next();
    }

    std::unique_ptr<TfrmStokHarGecmisi> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList acilanlar;
    QWidget ekstre;

private:
    THareketEditorleri m_editorler;
    TStokKartGirisleri m_stokGiris;
    TCariKartGirisleri m_cariGiris;
    ekran::SekmeCagri<int, int, tfFormAcIT> m_cariHareket = EkranKaydi().frmCariHareket;
};

TEST_F(StokHarGecmisiPencereTest, FromTheMenuEmptyUntilACardIsPickedThenEveryRowWithThePickersSums)
{
    // The call is qualified because the new variable kart already hides the inherited function of
    // that name inside its own initialiser.
    const int kart = StokDbTest::kart(u"Defter A4"_s,
        { { u"STOKKODUTXT"_s, u"DF-01"_s }, { u"BARKOD"_s, u"8690000000011"_s }, { u"ALISFIYAT1"_s, 12.5 },
            { u"SATISFIYAT1"_s, 20.0 } });
    // The arguments are card, kind, ISLEMKODU (1 in, 0 out), quantity and price. The four rows get
    // rising dates, which fixes their order in the list.
    const int fatura = satir(kart, 3, 1, 10, 12.5, { { u"TARIH"_s, gun(1) } });
    const int satis = satir(kart, 1, 0, 4, 20, { { u"TARIH"_s, gun(2) } });
    const int siparis = satir(kart, 201, 0, 2, 20, { { u"TARIH"_s, gun(3) } });
    const int transfer = satir(kart, 1, 0, 3, 0, { { u"TARIH"_s, gun(4) }, { u"DEPOTRANSFERISLEMI"_s, true } });

    form->fnk_ShowForm(0);
    EXPECT_TRUE(kutu("edtStokAdi").isEmpty());
    EXPECT_FALSE(form->adoStokGecmisi.active());

    // A picker closed without a choice changes nothing; a choice loads the card.
    StokKartGirisleri().fnk_StokSEC = [](bool) { return TStokSecim {}; };
    // A default TStokSecim plays the closed picker, so the movement dataset must stay unopened.
    form->btnStokDegistirClick();
    EXPECT_FALSE(form->adoStokGecmisi.active());
    // Captures the card id by value and checks that the window asks with the flag off.
    StokKartGirisleri().fnk_StokSEC = [kart](bool coklu) {
        EXPECT_FALSE(coklu);
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir[u"STOKID"_s] = kart;
        return s;
    };
    form->btnStokDegistirClick();
    ASSERT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();

    EXPECT_EQ(kutu("edtStokAdi"), u"Defter A4"_s);
    EXPECT_EQ(kutu("edtStokKodu"), u"DF-01"_s);
    EXPECT_EQ(kutu("edtBarkod"), u"8690000000011"_s);
    // Kinds below 100 but 2, without the transfer: in 10, out 4.
    EXPECT_DOUBLE_EQ(form->adoStokKart.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat(), 10.0);
    // The 4 is the kind 1 sale alone. With the order of 2 and the transfer of 3 counted, it would
    // be 4 + 2 + 3 = 9.
    EXPECT_DOUBLE_EQ(form->adoStokKart.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat(), 4.0);
    EXPECT_EQ(kutu("edtDurum"), u"NORMAL"_s);

    QList<int> ids;
    QStringList turler;
    // Reads through the grid model, not the dataset, so the test sees the rows as they are shown.
    for (int r = 0; r < grid()->model()->rowCount(); ++r) {
        ids << grid()->value(r, u"CARIHAREKETID"_s).toInt();
        turler << grid()->displayText(r, u"İŞLEM TÜRÜ"_s);
    }
    // An assertion that stops the test, because turler.at(1) below needs at least two rows. All
    // four kinds are listed, even those the sums leave out.
    ASSERT_EQ(ids, (QList<int> { fatura, satis, siparis, transfer }));
    EXPECT_EQ(turler.at(1), u"MAL SATIŞ"_s);
    EXPECT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();
}

TEST_F(StokHarGecmisiPencereTest, ShowsTheNewestThousandRows)
{
    const int kart = StokDbTest::kart(u"Vida"_s);
    QList<int> ids;
    {
        db::Transaction t(conn());
        // Days repeat every 28 rows: i = 0 and i = 28 both fall on day 1, and i = 1000 falls on
        // day 21.
        for (int i = 0; i < 1001; ++i)
            ids << hareketEkle({ { u"STOKID"_s, kart }, { u"HAREKETTURKODU"_s, 1 }, { u"ISLEMKODU"_s, 1 },
                { u"TARIH"_s, gun(1 + i % 28) } });
        t.commit();
    }
    form->fnk_ShowForm(kart);
    EXPECT_EQ(form->adoStokGecmisi.recordCount(), 1000);
    EXPECT_EQ(grid()->model()->rowCount(), 1000);
    // The oldest row (the first of day 1) is the one left out; the list still starts at day 1.
    form->adoStokGecmisi.first();
    // Rows 0 and 28 share a date, so the lower key counts as older: ids.at(0) drops out and
    // ids.at(28) becomes the first row.
    EXPECT_EQ(form->adoStokGecmisi.fieldByName(u"CARIHAREKETID"_s)->asInteger(), ids.at(28));
}

TEST_F(StokHarGecmisiPencereTest, RunningRemaindersFollowTheGridsSortAndFilter)
{
    const int kart = StokDbTest::kart(u"Vida"_s);
    const QVariantMap depo1 { { u"DEPOID"_s, 1 } }, depo2 { { u"DEPOID"_s, 2 } };
    // Copies the warehouse map, so depo1 can serve several rows. A KDVORAN of 0 keeps each amount
    // at quantity times price, as in 10 x 2 = 20.
    const auto ek = [](int g, const QVariantMap& d) {
        QVariantMap m = d;
        m[u"TARIH"_s] = gun(g);
        m[u"KDVORAN"_s] = 0;
        return m;
    };
    const int a = satir(kart, 1, 1, 10, 2, ek(1, depo1)); // in 10, 20
    const int b = satir(kart, 1, 0, 3, 5, ek(2, depo2)); // out 3, 15
    const int c = satir(kart, 3, 1, 4, 1, ek(3, depo1)); // in 4, 4
    const int d = satir(kart, 1, 0, 2, 10, ek(4, depo1)); // out 2, 20
    form->fnk_ShowForm(kart);

    // Gives each shown row as id:quantity/amount. It reads the grid afresh on every call, so the
    // same lambda serves each sort and filter.
    const auto kalanlar = [&] {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << u"%1:%2/%3"_s.arg(grid()->value(r, u"CARIHAREKETID"_s).toInt())
                       .arg(grid()->value(r, u"KALAN MİK"_s).toDouble())
                       .arg(grid()->value(r, u"KALAN TUTAR"_s).toDouble());
        return out;
    };
    // Quantity runs 10, 10 - 3 = 7, 7 + 4 = 11, 11 - 2 = 9; amount runs 20, 20 - 15 = 5, 5 + 4 =
    // 9, 9 - 20 = -11.
    EXPECT_EQ(kalanlar(),
        (QStringList { u"%1:10/20"_s.arg(a), u"%1:7/5"_s.arg(b), u"%1:11/9"_s.arg(c), u"%1:9/-11"_s.arg(d) }));

    // Newest first: the remainders run down the rows as shown.
    grid()->setSortText(u"[TARIH] DESC"_s);
    // Starting from the newest row, the remainder goes below zero on the way: -2, -2 + 4 = 2, 2 -
    // 3 = -1, -1 + 10 = 9. The last row matches the ascending order's end, as the same four rows
    // are summed.
    EXPECT_EQ(kalanlar(),
        (QStringList { u"%1:-2/-20"_s.arg(d), u"%1:2/-16"_s.arg(c), u"%1:-1/-31"_s.arg(b), u"%1:9/-11"_s.arg(a) }));

    // One warehouse only, oldest first again; the footers close on the last remainder.
    grid()->setSortText(u"[TARIH] ASC"_s);
    // Row b belongs to warehouse 2, so its 3 pieces and 15 in amount must leave the remainders as
    // well as the list.
    grid()->setFilterText(u"[DEPOID] = 1"_s);
    EXPECT_EQ(kalanlar(), (QStringList { u"%1:10/20"_s.arg(a), u"%1:14/24"_s.arg(c), u"%1:12/4"_s.arg(d) }));
    // A remainder's footer repeats the last row; adding the column up would give 10 + 14 + 12 =
    // 36.
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"KALAN MİK"_s).toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"KALAN TUTAR"_s).toDouble(), 4.0);
    // The in and out columns are plain sums over the filtered rows: 10 + 4 = 14 in, and 20 out
    // from row d alone.
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"CALC_GIRENSTOKMIK"_s).toDouble(), 14.0);
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"CALC_CIKANSTOKTUTAR"_s).toDouble(), 20.0);
}

TEST_F(StokHarGecmisiPencereTest, RowMenuOpensFollowsOrSaysWhyNot)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ay Kırtasiye"_s } });
    const int kart = StokDbTest::kart(u"Kalem"_s);
    const int cariyle = satir(kart, 1, 0, 1, 5, { { u"CARIID"_s, cari }, { u"TARIH"_s, gun(1) } });
    const int carisiz = satir(kart, 1, 1, 9, 5, { { u"TARIH"_s, gun(2) } });
    form->fnk_ShowForm(kart);

    satiraGit(cariyle);
    form->mnHareketDuzeltClick();
    form->mnCariDuzeltClick();
    form->mnCariHareketClick();
    // Comparing the whole list also proves the order of the calls and that each command opened one
    // thing.
    EXPECT_EQ(acilanlar,
        (QStringList { u"StokAlSat %1"_s.arg(cariyle), u"CariKart %1 duzelt"_s.arg(cari),
            u"CariHareket %1 0 %2"_s.arg(cari).arg(int(faitDefault)) }));
    EXPECT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();

    // Without an account: the card opens nothing, the statement says why.
    acilanlar.clear();
    satiraGit(carisiz);
    form->mnCariDuzeltClick();
    form->mnCariHareketClick();
    EXPECT_TRUE(acilanlar.isEmpty());
    // Two commands ran but one message is expected: the card command stays silent and the
    // statement command speaks.
    EXPECT_EQ(cevap->texts(), QStringList { u"Uygun Cari Kart Bulunamadı"_s });

    // Deleted through the router, then nothing left to delete or profile.
    cevap.reset();
    // The old object is reset first, since assignment alone would build the new one while the old
    // one was still alive.
    cevap = std::make_unique<Dialogs::ScriptedAnswers>();
    cevap->setDefaultAnswer(Dialogs::mrYes);
    for (int id : { carisiz, cariyle }) {
        // The cursor is placed again on each pass, because the deletion before it took the current
        // row away.
        satiraGit(id);
        form->mnHareketSilClick();
    }
    EXPECT_EQ(form->adoStokGecmisi.recordCount(), 0);
    form->mnHareketSilClick();
    form->mnStokProfilClick();
    // The first two texts belong to the two deletions, so the comparison starts at the third.
    EXPECT_EQ(cevap->texts().mid(2),
        (QStringList { u"Silmeye Uygun Kayıt Bulunamadı"_s, u"Uygun Stok Kart Bulunamadı"_s }));
}

} // namespace
