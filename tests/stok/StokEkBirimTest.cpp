// The stock card's extra-unit page driven as the user does: its buttons, the grid's cells, and
// the questions and messages answered by script; what it stored read back from the table.
#include "stok/StokSayfaTestSupport.h"

#include "core/ui/Dialogs.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokBirim.h"
#include "stok/StokBirimleriSayfasi.h"

namespace {

// Works on the page object without showing a window. Rows are put straight into the table, the
// page's button handlers are called, and the result is checked twice: in the page's own list and
// in the stored rows.
class StokEkBirimTest : public StokSayfaTest {
protected:
    static QString tablo() { return AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s; }
    // Stores a unit without going through the page and its checks, which is how a factor of 0 can
    // get in. The unit code is not given, so such rows read back with C62.
    static int ekBirim(int stokId, const QString& birim, const QString& islem, double katsayi, bool silindi = false)
    {
        return satirEkle(tablo(),
            { { u"BAGLI_STOKID"_s, stokId }, { u"STOKBIRIM"_s, birim }, { u"KATSAYI_ISLEMKODU"_s, islem },
                { u"KATSAYI"_s, katsayi }, { u"SILINDI"_s, silindi } });
    }
    // The stored rows as "card|unit|code|op|factor|deleted".
    static QStringList kayitlar()
    {
        // Deleted rows are included, since the delete test must see that the row is still there.
        // Ordering by id keeps the expected lists in the order of insertion.
        return queryRows(conn(),
            u"SELECT BAGLI_STOKID, STOKBIRIM, STOKBIRIMKODU, KATSAYI_ISLEMKODU, KATSAYI, SILINDI FROM "_s + tablo()
                + u" ORDER BY STOK_EKBIRIMID"_s);
    }
    static QStringList listelenen(TStokBirimleriSayfasi& s)
    {
        QStringList out;
        db::Dataset& d = s.adoEkBirim;
        // Reads by row index and leaves the current row where it is. The delete test needs that:
        // it lists the rows between two clicks that must act on the same one.
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"STOKBIRIM"_s)).toString();
        return out;
    }
};

TEST_F(StokEkBirimTest, ListsOnlyTheCardsLiveUnitsWithTheirBilgiText)
{
    const int kart = stokKart(u"Su 0,5 L"_s), diger = stokKart(u"Çay"_s);
    ekBirim(kart, u"KOLI"_s, u"X"_s, 12);
    ekBirim(kart, u"ESKİ KOLI"_s, u"X"_s, 6, true);
    ekBirim(diger, u"PAKET"_s, u"X"_s, 10);
    ekBirim(kart, u"GRAM"_s, u"/"_s, 1000);

    TStokBirimleriSayfasi s;
    // ADET is the card's main unit, the one the extra units are measured in.
    s.yukle(kart, u"ADET"_s);
    EXPECT_EQ(listelenen(s), (QStringList { u"KOLI"_s, u"GRAM"_s }));
    auto* g = s.findChild<ui::DataGrid*>(u"grdEkBirim"_s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->displayText(0, u"Bilgi"_s), u"1 KOLI = X 12 ADET"_s);
    EXPECT_EQ(g->displayText(1, u"Bilgi"_s), fnk_BirimBilgi(u"GRAM"_s, u"/"_s, 1000, u"ADET"_s));
    EXPECT_EQ(g->columnCaption(u"STOKBIRIMKODU"_s), u"BİRİM"_s);
    EXPECT_EQ(g->columnCaption(u"KATSAYI_ISLEMKODU"_s), u"İŞLEM TÜRÜ"_s);
    // The stored sign / is shown to the user as a word.
    EXPECT_EQ(g->displayText(1, u"KATSAYI_ISLEMKODU"_s), u"Bölen"_s);
}

TEST_F(StokEkBirimTest, EkleStartsTheDefaultsAndAChosenUnitBringsItsName)
{
    const int kart = stokKart(u"Su 0,5 L"_s);
    TStokBirimleriSayfasi s;
    s.btnEkleClick(); // no card listed yet: nothing to add to
    EXPECT_FALSE(s.adoEkBirim.active());

    s.yukle(kart, u"ADET"_s);
    s.btnEkleClick();
    db::Dataset& d = s.adoEkBirim;
    // Only the code is chosen. The name PAKET is filled in from it, while the X and the factor 1
    // stored below are the defaults that the add button set.
    d.fieldByName(u"STOKBIRIMKODU"_s)->setValue(u"PA"_s);
    Dialogs::ScriptedAnswers cevaplar;
    s.btnKaydetClick();
    EXPECT_EQ(cevaplar.texts(), (QStringList { u"KAydedildi.."_s }));
    EXPECT_EQ(kayitlar(), (QStringList { QString::number(kart) + u"|PAKET|PA|X|1|0"_s }));
}

TEST_F(StokEkBirimTest, AFactorOfZeroOrBelowIsRefusedAndNothingIsStored)
{
    const int kart = stokKart(u"Su 0,5 L"_s);
    for (const double katsayi : { 0.0, -1.0 }) {
        SCOPED_TRACE(katsayi);
        TStokBirimleriSayfasi s;
        s.yukle(kart, u"ADET"_s);
        s.btnEkleClick();
        s.adoEkBirim.fieldByName(u"KATSAYI"_s)->setValue(katsayi);
        Dialogs::ScriptedAnswers cevaplar;
        s.btnKaydetClick();
        // The expected message comes from the rule itself. Checking that it is not empty keeps the
        // comparison from passing on no message at all.
        const QString hata = fnk_KatsayiKontrol(katsayi);
        ASSERT_FALSE(hata.isEmpty());
        EXPECT_EQ(cevaplar.texts(), (QStringList { hata })); // no "KAydedildi.."
        EXPECT_EQ(s.adoEkBirim.state(), db::RowSet::State::Insert); // kept as typed, to correct
        EXPECT_TRUE(kayitlar().isEmpty());

        // "Ekle" over the refused row adds nothing either; a sound factor then saves it.
        s.btnEkleClick();
        EXPECT_TRUE(kayitlar().isEmpty());
        // The row refused above is still being edited, so correcting the factor is enough. It is
        // saved with its other defaults, ADET, C62 and X.
        s.adoEkBirim.fieldByName(u"KATSAYI"_s)->setValue(12.0);
        s.btnKaydetClick();
        EXPECT_EQ(kayitlar(), (QStringList { QString::number(kart) + u"|ADET|C62|X|12|0"_s }));
        // The next factor in the loop expects an empty table again.
        conn().exec(u"DELETE FROM "_s + tablo());
    }
}

TEST_F(StokEkBirimTest, SilMarksTheRowDeletedOnlyOnEvet)
{
    const int kart = stokKart(u"Su 0,5 L"_s);
    ekBirim(kart, u"KOLI"_s, u"X"_s, 12);
    // A row stored with factor 0 before the check existed can still be deleted.
    ekBirim(kart, u"PAKET"_s, u"X"_s, 0);
    TStokBirimleriSayfasi s;
    s.yukle(kart, u"ADET"_s);
    // Rows count from 0, so this selects PAKET, the one with factor 0.
    ASSERT_TRUE(s.adoEkBirim.moveTo(1));

    {
        // Each answer lives in its own block, so the No is finished with before the Yes is set up.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        s.btnSilClick();
        EXPECT_EQ(cevaplar.texts(), (QStringList { u"Ek Birim Silinecek. Devam etmek istiyor musunuz?"_s }));
        EXPECT_EQ(cevaplar.shown().at(0).buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    const QString k = QString::number(kart);
    EXPECT_EQ(listelenen(s), (QStringList { u"KOLI"_s, u"PAKET"_s }));
    EXPECT_EQ(kayitlar(), (QStringList { k + u"|KOLI|C62|X|12|0"_s, k + u"|PAKET|C62|X|0|0"_s }));

    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
        s.btnSilClick();
    }
    EXPECT_EQ(listelenen(s), (QStringList { u"KOLI"_s }));
    // Deleting sets SILINDI to 1 and keeps the row. Its factor of 0 is stored as it was, so the
    // factor check does not stand in the way of a delete.
    EXPECT_EQ(kayitlar(), (QStringList { k + u"|KOLI|C62|X|12|0"_s, k + u"|PAKET|C62|X|0|1"_s }));
}

} // namespace
