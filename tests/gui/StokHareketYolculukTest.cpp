// An account's stock movements on the display: opened as the menu does (302), an account picked in
// the list, a line typed into the ready row through the stock cell (its list open) and the quantity, then
// "  KAYDET  ": the row is stored as typed.
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHareketU.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class StokHareketYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_kancalar = TfonkKontrol::kancalar();
        m_kayit = EkranKaydi();
        fnk_StokHareketKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        TfonkKontrol::kancalar() = m_kancalar;
        frmStokHareket().close();
        frmStokHareket().ADOStokHareket.close();
        frmStokHareket().fdAnaCariKart.close();
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TfonkKontrol::Kancalar m_kancalar;
    TEkranKaydi m_kayit;
};

TEST_F(StokHareketYolculuk, ALineTypedInTheStockCellIsStoredByKaydet)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Dialogs::ScriptedAnswers cevap; // a message fails the journey instead of waiting for a click
    const int akdeniz = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Akdeniz Tekstil"_s } });
    const int bogazici = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Boğaziçi Gıda"_s } });
    const int elma = satirEkle(AktifTabloOnEki + u"StokKart"_s,
        { { u"STOKADI"_s, u"ELMA AMASYA"_s }, { u"SATISFIYAT1"_s, 5.0 }, { u"KDVORAN"_s, 0.0 } });
    satirEkle(AktifTabloOnEki + u"DepoTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s } });
    Q_UNUSED(akdeniz)

    // The balance cache's warning is its own journey's: the sale below leaves no stock.
    TfonkKontrol::kancalar() = {};
    fnkMenuSEC(302);
    TfrmStokHareket& f = frmStokHareket();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.fdAnaCariKart.active() && f.cariId() > 0; }, 3000));

    // The second account, by a click on its row.
    auto* cariler = c<ui::DataGrid>(f, "grdAnaCariKart");
    const QModelIndex ikinci = cariler->view()->model()->index(1, cariler->model()->columnOfField(u"UNVAN"_s));
    QTest::mouseClick(cariler->view()->viewport(), Qt::LeftButton, {}, cariler->view()->visualRect(ikinci).center());
    ASSERT_TRUE(QTest::qWaitFor([&f, bogazici] { return f.cariId() == bogazici; }, 2000));
    ASSERT_EQ(f.ADOStokHareket.state(), db::RowSet::State::Insert);

    // The stock cell of the ready row: typing lists the cards, Enter takes the one chosen.
    auto* g = c<ui::DataGrid>(f, "DBGCxStokHareket");
    QTableView* v = g->view();
    const QModelIndex stok = v->model()->index(0, g->model()->columnOfField(u"STOKADI"_s));
    v->setFocus();
    v->setCurrentIndex(stok);
    v->edit(stok);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 2000));
    auto* hucre = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    gui::yaz(u"ELMA AMASYA"_s);
    ASSERT_TRUE(QTest::qWaitFor([hucre] { return hucre->completer()->popup()->isVisible(); }, 2000));
    gui::tus(Qt::Key_Return);
    if (hucre->isVisible())
        gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&f, elma] { return f.ADOStokHareket.fieldByName(u"STOKID"_s)->asInteger() == elma; },
        2000)) << cevap.texts().join(u"\n"_s).toStdString();

    const QModelIndex miktar = v->model()->index(0, g->model()->columnOfField(u"MIKTAR2"_s));
    v->setCurrentIndex(miktar);
    v->edit(miktar);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
    gui::tus(Qt::Key_Backspace);
    gui::yaz(u"3"_s);
    gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.ADOStokHareket.fieldByName(u"MIKTAR"_s)->asFloat() == 3.0; }, 2000));

    gui::tikla(c<QToolButton>(f, "btnKaydet"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !queryRows(conn(), u"SELECT 1 FROM "_s + tablo()).isEmpty(); }, 2000));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT CARIID, STOKID, HAREKETTURKODU, ISLEMKODU, MIKTAR, BFIYAT, BORC, DEPOADI FROM "_s + tablo()),
        QStringList { u"%1|%2|1|0|3|5|15|MERKEZ"_s.arg(bogazici).arg(elma) });
}

} // namespace
