// The quick-sale favourites chooser: its search, the tick stored at once (and refused without a
// barcode), "Sıfırla" and "Düzelt", driven through its controls with scripted answers.
#include "stok/StokSayfaTestSupport.h"

#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokFavoriSec1U.h"
#include "stok/StokKartGiris.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The tests share the one window frmStokFavoriSec1() returns, so whatever a test leaves in it or
// in the card form registry would reach the next. SetUp empties the search box and keeps a copy of
// the registry; TearDown puts the copy back and closes the list.
class StokFavoriTest : public StokSayfaTest {
protected:
    void SetUp() override
    {
        StokSayfaTest::SetUp();
        m_girisler = StokKartGirisleri();
        // Every change of the box runs a search, so its signals are held back while it is emptied;
        // the list should be read only when a test asks for it.
        f().findChild<QLineEdit*>(u"EdtAraBul"_s)->blockSignals(true);
        f().findChild<QLineEdit*>(u"EdtAraBul"_s)->clear();
        f().findChild<QLineEdit*>(u"EdtAraBul"_s)->blockSignals(false);
    }
    void TearDown() override
    {
        StokKartGirisleri() = m_girisler;
        // Closed before the base fixture tears down, because the window lives on after the test
        // and would keep its rows.
        f().adoStokFavori.close();
        StokSayfaTest::TearDown();
    }

    static TfrmStokFavoriSec1& f() { return frmStokFavoriSec1(); }
    // Relies on textChanged, which Qt emits only when the text differs: giving the text already in
    // the box searches nothing.
    static void ara(const QString& metin) { f().findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(metin); }
    // Sorted here, so the expected lists do not depend on the order in which the window shows the
    // cards. A closed list gives no names.
    static QStringList adlar()
    {
        QStringList out;
        const db::Dataset& d = f().adoStokFavori;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"STOKADI"_s)).toString();
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives the first row with that name, or -1 when it is not listed. The number holds only until
    // the list is read again.
    static int satirNo(const QString& ad)
    {
        const db::Dataset& d = f().adoStokFavori;
        for (int i = 0; i < d.recordCount(); ++i)
            if (d.valueAt(i, d.fieldIndex(u"STOKADI"_s)).toString() == ad)
                return i;
        return -1;
    }
    // A tick as the user gives it: through the grid's "SEÇ" cell.
    static void isaretle(const QString& ad, bool on)
    {
        auto* g = f().findChild<ui::DataGrid*>(u"grdFavori"_s);
        db::DatasetModel* m = g->model();
        const int kolon = m->columnOfComputed(u"SEÇ"_s);
        ASSERT_GE(kolon, 0);
        ASSERT_GE(satirNo(ad), 0) << ad.toStdString();
        // Writes the check state through the model, the same path an item view takes when a check
        // box is clicked.
        m->setData(m->index(satirNo(ad), kolon), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Reads the card's table and not the list, so it tells what was really stored.
    static bool favori(int stokId) { return stokDegeri(stokId, u"HIZLISATIS_FAVORIYAP"_s).toInt() != 0; }

private:
    TStokKartGirisleri m_girisler;
};

TEST_F(StokFavoriTest, SearchesLiveStockCardsByNameOrWholeBarcode)
{
    stokKart(u"Kola 1 L"_s, { { u"BARKOD"_s, u"8690001"_s } });
    stokKart(u"%50 İndirimli Çay"_s);
    stokKart(u"Süt_Tam Yağlı"_s);
    stokKart(u"Ali'nin \"Özel\" Peyniri"_s);
    stokKart(u"Süt Yarım Yağlı"_s);
    // This card and the two after it contain "Kola" but are deleted or of another kind. They must
    // stay out both of the full list, five of the eight cards, and of the search for "kola".
    stokKart(u"Kola Silinmiş"_s, { { u"SILINDI"_s, true } });
    stokKart(u"Kola Servisi"_s, { { u"STOKTURKODU"_s, 1 } });
    stokKart(u"Gider Kola"_s, { { u"STOKTURKODU"_s, 5 } });

    f().fnk_Ara();
    EXPECT_EQ(adlar().size(), 5); // an empty box lists every live stock card
    // As wildcards, "%" and "_" would each match all five cards; as plain characters they find
    // one. "t_t" finds "Süt_Tam", so case is ignored too, and the case with both quote marks must
    // reach the query intact. "869000" is only the beginning of the barcode 8690001 and finds
    // nothing.
    const struct {
        const char16_t* metin;
        QStringList beklenen;
    } durumlar[] = {
        { u"kola", { u"Kola 1 L"_s } },
        { u"%50", { u"%50 İndirimli Çay"_s } },
        { u"%", { u"%50 İndirimli Çay"_s } },
        { u"t_t", { u"Süt_Tam Yağlı"_s } },
        { u"_", { u"Süt_Tam Yağlı"_s } },
        { u"'nin \"Özel", { u"Ali'nin \"Özel\" Peyniri"_s } },
        { u"8690001", { u"Kola 1 L"_s } },
        { u"869000", {} }, // a barcode counts whole
    };
    for (const auto& d : durumlar) {
        const QString metin = QString::fromUtf16(d.metin);
        ara(metin); // every change of the box searches
        EXPECT_EQ(adlar(), d.beklenen) << metin.toStdString();
    }
}

TEST_F(StokFavoriTest, TickIsStoredAtOnceAndRefusedWithoutBarcode)
{
    const int kola = stokKart(u"Kola 1 L"_s, { { u"BARKOD"_s, u"8690001"_s } });
    // A barcode of spaces counts as empty.
    const int cay = stokKart(u"Çay"_s, { { u"BARKOD"_s, u"  "_s } });
    f().fnk_Ara();

    // One script spans the whole test, so the final count of 1 proves that ticking and unticking
    // Kola raised no message.
    Dialogs::ScriptedAnswers cevaplar;
    isaretle(u"Çay"_s, true);
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"Barkod Numarası Boş\rBarkod Numarası olmayan kayıtlar listede gösterilmez"_s }));
    EXPECT_FALSE(favori(cay));
    EXPECT_FALSE(f().fnk_Isaretli(satirNo(u"Çay"_s)));

    isaretle(u"Kola 1 L"_s, true);
    EXPECT_TRUE(favori(kola)); // stored without leaving the row
    EXPECT_TRUE(f().fnk_Isaretli(satirNo(u"Kola 1 L"_s)));
    // Back in browse state: the tick was posted and no edit is left open on the row.
    EXPECT_EQ(f().adoStokFavori.state(), db::RowSet::State::Browse);
    isaretle(u"Kola 1 L"_s, false);
    EXPECT_FALSE(favori(kola));
    EXPECT_EQ(cevaplar.texts().size(), 1);
}

TEST_F(StokFavoriTest, SifirlaClearsEveryMarkOnlyOnEvet)
{
    const int a = stokKart(u"Kola"_s, { { u"BARKOD"_s, u"1"_s }, { u"HIZLISATIS_FAVORIYAP"_s, true } });
    const int b = stokKart(u"Çay"_s, { { u"BARKOD"_s, u"2"_s }, { u"HIZLISATIS_FAVORIYAP"_s, true } });
    // A deleted card never appears in the list, yet its mark must be cleared as well.
    const int c = stokKart(u"Eski"_s, { { u"BARKOD"_s, u"3"_s }, { u"HIZLISATIS_FAVORIYAP"_s, true }, { u"SILINDI"_s, true } });
    // Only Kola is listed now, so clearing just the visible rows would leave the mark on Çay.
    ara(u"Kola"_s); // a search that shows only some of them
    auto* sifirla = f().findChild<QPushButton*>(u"btnSifirla"_s);
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        sifirla->click();
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].text, u"Tüm Favori Stoklar sıfırlanacak.\rDevam etmek istiyormusunuz.."_s);
        EXPECT_EQ(cevaplar.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    EXPECT_TRUE(favori(a) && favori(b) && favori(c));
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        sifirla->click();
    }
    EXPECT_FALSE(favori(a) || favori(b) || favori(c));
    EXPECT_FALSE(f().fnk_Isaretli(satirNo(u"Kola"_s))); // the list shows it
}

TEST_F(StokFavoriTest, DuzeltOpensTheCardAndReturnsToTheCardItGives)
{
    const int kola = stokKart(u"Kola"_s);
    const int cay = stokKart(u"Çay"_s);
    f().fnk_Ara();
    QList<std::pair<int, tfFormAcIT>> acilan;
    // Takes the place of the card form. It records the call, renames Çay in the table and returns
    // Çay's id although Kola was opened, as if the user had moved to another card inside the form.
    // It holds references to locals of this test, which is why TearDown must restore the registry.
    StokKartGirisleri().fnk_ShowForm = [&](int id, tfFormAcIT mod) {
        acilan << std::pair { id, mod };
        conn().exec(u"UPDATE "_s + stokTablosu() + u" SET STOKADI='Çay Siyah' WHERE STOKID=?"_s, { cay });
        tfStokInfo r;
        r.st_StokID = cay;
        return r;
    };
    f().btnDuzeltClick(satirNo(u"Kola"_s));
    EXPECT_EQ(acilan, (QList<std::pair<int, tfFormAcIT>> { { kola, faitDuzelt } }));
    // The current row must be the returned card under its new name. That takes both a fresh read
    // of the list, since the old rows still said "Çay", and a move away from Kola.
    EXPECT_EQ(f().adoStokFavori.fieldByName(u"STOKADI"_s)->asString(), u"Çay Siyah"_s);
}

} // namespace
