// The invoice form on the display: a new sale opened from the menu's registry, its account chosen
// through the picker, saved, two scans of one barcode merged into one line, the quantity typed over
// in the grid, the totals and the posting row settling after the timer, the line deleted, and the
// description stored with its quotes and stopped at its column's width; the focused line's unit
// cell showing its drop-down button, which opens the unit list.
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/BalloonTip.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;
using gui::menudenSec;

class FaturaGirisYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        // The exemption and withholding lists come with the installation.
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi().frmFaturaGiris;
        m_editorler = HareketEditorleri();
        fnk_FaturaGirisKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s }, { u"SILINDI"_s, false } });
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi().frmFaturaGiris = m_kayit;
        HareketEditorleri() = m_editorler;
        StokDbTest::TearDown();
    }

    static QVariant baslik(int id, const QString& kolon)
    {
        auto st = conn().query(
            u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    // The live lines as "STOKID|MIKTAR".
    static QStringList kalemler(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT STOKID, MIKTAR FROM "_s + tablo()
                + u" WHERE FATURAID=%1 AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s.arg(faturaId));
    }
    // The live posting rows as "ISLEMKODU|BORC|ALACAK|TUTAR".
    static QStringList kayitSatirlari(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT ISLEMKODU, ROUND(BORC, 2), ROUND(ALACAK, 2), ROUND(TUTAR, 2) FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=%1 AND HAREKETTURKODU=2 AND SILINDI=0"_s.arg(faturaId));
    }

    // A new sale through the registry's entry, the form shown at 1280×800.
    static bool yeniSatis()
    {
        tfFaturaBaslik yeni;
        yeni.ft_IslemKodu = 0;
        if (!ekran::ac(EkranKaydi().frmFaturaGiris, yeni, faitYeniEkle))
            return false;
        frmFaturaGiris().resize(1280, 800);
        return gui::goster(&frmFaturaGiris());
    }
    // Chooses the account through "Cari Kart Seç" and its picker; false when the form did not take it.
    static bool cariSec(TfrmFaturaGiris& f, int cari)
    {
        TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
            ASSERT_TRUE(s.fnk_AramaYap());
            ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
            s.fnk_SecimUygula();
        };
        menudenSec(c<QToolButton>(f, "btnCariSec"), u"Cari Kart Seç"_s);
        return QTest::qWaitFor([&] { return f.cariId() == cari; }, 3000);
    }

    TfrmCariSEC1::Gosterici m_secici;
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> m_kayit { QString(), 403 };
    THareketEditorleri m_editorler;
};

TEST_F(FaturaGirisYolculuk, ASaleByBarcodeEditedInTheGridSettlesItsTotalsAndPostingRow)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"VERGIDAIRESI"_s, u"Kadıköy"_s },
            { u"ADRES1"_s, u"Moda Cd. 5"_s }, { u"SEHIR1"_s, u"İstanbul"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    const int elma = kart(u"ELMA"_s,
        { { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 }, { u"KDVORAN"_s, 20.0 },
            { u"KDVDAHILSATISFIYAT"_s, false } });

    Dialogs::ScriptedAnswers cevap; // nothing may wait for a click; every box shown is checked below
    // The menu's way in: the registry's entry shows the form and opens a new sale.
    ASSERT_TRUE(yeniSatis());
    TfrmFaturaGiris& f = frmFaturaGiris();
    EXPECT_EQ(c<QLabel>(f, "lblBaslik")->text(), u"Fatura » Satış Faturası » Ekle"_s);
    // Nothing but the header page works before the header is stored.
    EXPECT_FALSE(c<QToolButton>(f, "btnYeniKalem")->isEnabled());

    // The account through the picker.
    ASSERT_TRUE(cariSec(f, cari));
    EXPECT_EQ(c<QLineEdit>(f, "edtUnvan")->text(), u"Demir Ticaret"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtVergiNo")->text(), u"1234567890"_s);

    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    const int id = f.faturaId();
    ASSERT_GT(id, 0);
    ASSERT_NE(ui::BalloonTip::current(), nullptr);
    EXPECT_EQ(ui::BalloonTip::current()->text(), u"Fatura Başarıyla Kaydedildi"_s);
    EXPECT_FALSE(baslik(id, u"EVRAKNO"_s).toString().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));

    // Two scans of one barcode: one line of 2; the scanner's "+" never reaches the box.
    gui::tikla(c<QToolButton>(f, "btnBarkod"));
    auto* barkod = c<QLineEdit>(f, "edtBarkod");
    ASSERT_TRUE(gui::odakta(barkod));
    for (int i = 0; i < 2; ++i) {
        gui::yaz(u"8690001000017+"_s);
        gui::tus(Qt::Key_Return);
        EXPECT_TRUE(barkod->text().isEmpty());
        EXPECT_TRUE(barkod->hasFocus());
    }
    EXPECT_EQ(kalemler(id), QStringList { u"%1|2"_s.arg(elma) });

    // The quantity typed over in the grid; leaving the row stores it.
    ui::DataGrid* g = c<ui::DataGrid>(f, "grdKalemler");
    QTableView* v = g->view();
    const int miktar = g->model()->columnOfField(u"MIKTAR2"_s);
    const QRect hucre = v->visualRect(g->model()->index(0, miktar));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.center());
    gui::yaz(u"3"_s); // a key on a cell starts its editor with the key
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Down); // leaves the row: the grid offers a new one, the edited line is stored
    ASSERT_TRUE(QTest::qWaitFor([&] { return kalemler(id) == QStringList { u"%1|3"_s.arg(elma) }; }, 2000))
        << kalemler(id).join(u", "_s).toStdString();

    // Within the timer's half second the header, the posting row and the labels follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(baslik(id, u"CALC_NETTUTAR"_s).toDouble() - 360) < 0.005; }, 3000))
        << baslik(id, u"CALC_NETTUTAR"_s).toDouble();
    EXPECT_NEAR(baslik(id, u"CALC_ARATOPLAM"_s).toDouble(), 300, 0.005);
    EXPECT_NEAR(baslik(id, u"CALC_TOPKDVTUTAR"_s).toDouble(), 60, 0.005);
    EXPECT_EQ(kayitSatirlari(id), QStringList { u"0|360|0|360"_s });
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblNetTutar")->text() == u"360,00"_s; }, 2000));
    EXPECT_EQ(c<QLabel>(f, "lblTutar")->text(), u"300,00"_s);
    EXPECT_EQ(c<QLabel>(f, "lblKdvTutar")->text(), u"60,00"_s);
    EXPECT_EQ(c<QLabel>(f, "lblFaturaTutari")->text(), u"360,00"_s);

    // The line's description typed into its cell (the column switched on, the automatic description
    // off): the quotes stay, typing stops at the column's width.
    Ayarlar().cbstok_aciklamaOtomatikEkle = false;
    g->setColumnVisible(u"ACIKLAMA"_s, true);
    const QModelIndex aciklamaHucresi = g->model()->index(0, g->model()->columnOfField(u"ACIKLAMA"_s));
    v->scrollTo(aciklamaHucresi);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(aciklamaHucresi).center());
    const QString satirAciklamasi = u"Ali'nin \"ilk\" "_s;
    gui::yaz(satirAciklamasi + QString(300, u'u'));
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Down);
    const auto kalemAciklamasi = [&] {
        return queryRows(conn(), u"SELECT ACIKLAMA FROM "_s + tablo()
                + u" WHERE FATURAID=%1 AND HAREKETTURKODU=3 AND SILINDI=0"_s.arg(id)).value(0);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return kalemAciklamasi() == satirAciklamasi + QString(225 - satirAciklamasi.size(), u'u'); }, 2000))
        << kalemAciklamasi().size();
    Ayarlar().cbstok_aciklamaOtomatikEkle = true;

    // The line deleted with "Evet": the invoice is empty again after the timer.
    gui::tus(Qt::Key_Escape);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(0, miktar)).center());
    cevap.push(Dialogs::mrYes);
    gui::tikla(c<QToolButton>(f, "btnKayitSil"));
    EXPECT_EQ(cevap.texts(), QStringList { u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    EXPECT_TRUE(kalemler(id).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblNetTutar")->text() == u"0,00"_s; }, 3000));
    EXPECT_NEAR(baslik(id, u"CALC_NETTUTAR"_s).toDouble(), 0, 0.005);
    EXPECT_EQ(kayitSatirlari(id), QStringList { u"0|0|0|0"_s });

    // The description on "Ek Bilgiler": quotes are stored as typed, and a pasted long text stops
    // at the column's width in the box, so what is saved is what the box shows.
    auto* sayfalar = c<QTabWidget>(f, "pcBaslik");
    QTabBar* sekmeler = sayfalar->tabBar();
    QTest::mouseClick(sekmeler, Qt::LeftButton, {},
        sekmeler->tabRect(sayfalar->indexOf(c<QWidget>(f, "tsEkBilgiler"))).center());
    auto* aciklama = c<QLineEdit>(f, "edtAciklama");
    ASSERT_TRUE(QTest::qWaitFor([&] { return aciklama->isVisible(); }, 2000));
    const QString tirnakli = u"Ayşe'nin \"ilk\" faturası"_s;
    gui::kutuyaYaz(aciklama, tirnakli);
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    EXPECT_EQ(baslik(id, u"ACIKLAMA"_s).toString(), tirnakli);
    EXPECT_EQ(aciklama->text(), tirnakli);

    QGuiApplication::clipboard()->setText(QString(5000, u'u'));
    gui::tikla(aciklama);
    QTest::keyClick(aciklama, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(aciklama, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(aciklama->text(), QString(225, u'u'));
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    EXPECT_EQ(baslik(id, u"ACIKLAMA"_s).toString(), QString(225, u'u'));
    EXPECT_TRUE(cevap.texts().size() == 1) << cevap.texts().join(u" / "_s).toStdString();
}

TEST_F(FaturaGirisYolculuk, PartOfANameCodeOrBarcodeTypedInTheGridListsTheItemsThatHaveIt)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"VERGIDAIRESI"_s, u"Kadıköy"_s },
            { u"PARABIRIMID"_s, u"TRY"_s } });
    const int elma = kart(u"ELMA"_s, { { u"STOKKODUTXT"_s, u"MY-001"_s }, { u"SATISFIYAT1"_s, 10.0 } });
    const int karaelma = kart(u"KARAELMA"_s, { { u"SATISFIYAT1"_s, 12.0 } });
    kart(u"ARMUT"_s);

    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(yeniSatis());
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(cariSec(f, cari));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));

    ui::DataGrid* g = c<ui::DataGrid>(f, "grdKalemler");
    QTableView* v = g->view();
    // The mouse over the grid of an invoice without lines offers one.
    QEvent giris(QEvent::Enter);
    QApplication::sendEvent(v->viewport(), &giris);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 1; }, 2000));
    const int ad = g->model()->columnOfField(u"STOKADI"_s);
    auto hucreyeYaz = [&](const QString& metin) -> QCompleter* {
        const QRect hucre = v->visualRect(g->model()->index(0, ad));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.topLeft() + QPoint(8, hucre.height() / 2));
        gui::yaz(metin);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e ? e->completer() : nullptr;
    };
    // The names the open list shows whole.
    auto liste = [](QCompleter* k) {
        QStringList out;
        QAbstractItemView* p = k->popup();
        if (!QTest::qWaitFor([&] { return p->isVisible(); }, 2000))
            return out;
        QTest::qWait(50);
        for (int i = 0; i < p->model()->rowCount(); ++i)
            if (p->viewport()->rect().contains(p->visualRect(p->model()->index(i, 0))))
                out << p->model()->index(i, 0).data().toString();
        return out;
    };

    // A part of the name: both cards that have it, the list open to choose from.
    QCompleter* k = hucreyeYaz(u"LMA"_s);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(liste(k), (QStringList { u"ELMA"_s, u"KARAELMA"_s }));
    // The list holds the keys while it is open: down to the second card, Enter takes it, Enter
    // leaves the cell.
    QAbstractItemView* p = k->popup();
    QTest::keyClick(p, Qt::Key_Down);
    QTest::keyClick(p, Qt::Key_Down);
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_FALSE(p->isVisible());
    gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.adoKalemler.fieldByName(u"STOKID"_s)->asInteger() == karaelma; }, 2000));
    EXPECT_EQ(f.adoKalemler.fieldByName(u"STOKADI"_s)->asString(), u"KARAELMA"_s);

    // A part of the code that one card alone has, left in the cell: that card.
    k = hucreyeYaz(u"my-0"_s);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(liste(k), QStringList { u"ELMA"_s });
    k->popup()->hide();
    gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.adoKalemler.fieldByName(u"STOKID"_s)->asInteger() == elma; }, 2000));
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();

    // A name no card has: said so, and the cell goes back to the line's card, whose name is stored.
    k = hucreyeYaz(u"KIVI"_s);
    if (k)
        k->popup()->hide();
    gui::tus(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cevap.texts().isEmpty(); }, 2000));
    EXPECT_EQ(cevap.texts(), QStringList { u"Stok Kartı Bulunamadı"_s });
    EXPECT_EQ(f.adoKalemler.fieldByName(u"STOKID"_s)->asInteger(), elma);
    EXPECT_EQ(g->model()->index(0, ad).data().toString(), u"ELMA"_s);
    gui::tikla(c<QToolButton>(f, "btnKaydet"));
    const int kalem = f.adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    ASSERT_GT(kalem, 0);
    EXPECT_EQ(queryRows(conn(), u"SELECT STOKADI FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { kalem }),
        QStringList { u"ELMA"_s });
}

// The focused line's unit cell shows its drop-down button without a double-click, the other
// line's does not; a click on the button opens the unit list, and the unit chosen there is stored.
TEST_F(FaturaGirisYolculuk, TheFocusedLinesUnitShowsItsButtonWhichOpensTheUnitList)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    const int su = kart(u"SU 0,5 LT"_s, { { u"BARKOD"_s, u"8690000000024"_s }, { u"SATISFIYAT1"_s, 5.0 } });
    kart(u"AYRAN"_s, { { u"BARKOD"_s, u"8690000000031"_s }, { u"SATISFIYAT1"_s, 8.0 } });
    satirEkle(AktifTabloOnEki + u"StokKart_EKBIRIMLER"_s,
        { { u"BAGLI_STOKID"_s, su }, { u"STOKBIRIM"_s, u"KOLİ"_s }, { u"STOKBIRIMKODU"_s, u"CS"_s },
            { u"KATSAYI_ISLEMKODU"_s, u"X"_s }, { u"KATSAYI"_s, 12 }, { u"SILINDI"_s, false } });

    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(yeniSatis());
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(cariSec(f, cari));
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    const int id = f.faturaId();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));
    gui::tikla(c<QToolButton>(f, "btnBarkod"));
    for (const QString& barkod : { u"8690000000024"_s, u"8690000000031"_s }) {
        gui::yaz(barkod);
        gui::tus(Qt::Key_Return);
    }
    ASSERT_EQ(kalemler(id).size(), 2);

    ui::DataGrid* g = c<ui::DataGrid>(f, "grdKalemler");
    QTableView* v = g->view();
    auto* delege = qobject_cast<ui::GridDelegate*>(v->itemDelegate());
    ASSERT_NE(delege, nullptr);
    const int birim = g->model()->columnOfField(u"STOKBIRIM2"_s);
    const int miktar = g->model()->columnOfField(u"MIKTAR2"_s);
    const auto birimHucresi = [&](int satir) { return g->model()->index(satir, birim); };
    const auto dugme = [&](int satir) {
        QStyleOptionViewItem o;
        o.rect = v->visualRect(birimHucresi(satir));
        o.widget = v;
        return ui::GridDelegate::dropDownRect(o);
    };
    // What the unit cell of each line shows, its right end (where the button goes).
    const auto gorunen = [&] {
        const QImage ekran = v->viewport()->grab().toImage();
        return std::pair { ekran.copy(dugme(0)), ekran.copy(dugme(1)) };
    };

    for (int satir : { 1, 0 }) {
        SCOPED_TRACE(satir);
        // A click on the line's quantity focuses the line.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(satir, miktar)).center());
        ASSERT_EQ(v->currentIndex().row(), satir);
        EXPECT_TRUE(delege->showsDropDown(v, birimHucresi(satir)));
        EXPECT_FALSE(delege->showsDropDown(v, birimHucresi(1 - satir)));
        // Both lines say "ADET": only the button tells the two cells apart.
        const auto [ilk, ikinci] = gorunen();
        EXPECT_NE(ilk, ikinci);
        EXPECT_EQ(g->model()->index(0, birim).data().toString(), g->model()->index(1, birim).data().toString());
    }

    // The water's line: its button opens the list of its units.
    const int suSatiri = g->model()->fieldValue(0, u"STOKID"_s).toInt() == su ? 0 : 1;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(suSatiri, miktar)).center());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, dugme(suSatiri).center());
    QComboBox* kutu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            kutu = qobject_cast<QComboBox*>(v->indexWidget(birimHucresi(suSatiri)));
            return kutu && kutu->view()->isVisible();
        },
        2000));
    ASSERT_EQ(kutu->count(), 2);
    EXPECT_TRUE(kutu->itemText(1).startsWith(u"KOLİ"_s)) << kutu->itemText(1).toStdString();
    QTest::keyClick(kutu->view(), Qt::Key_Down);
    QTest::keyClick(kutu->view(), Qt::Key_Return);
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Down); // leaves the line: it is stored
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return queryRows(conn(),
                       u"SELECT STOKBIRIM2, MIKTAR FROM "_s + tablo()
                           + u" WHERE FATURAID=? AND STOKID=? AND SILINDI=0"_s,
                       { id, su })
                == QStringList { u"KOLİ|12"_s };
        },
        2000))
        << queryRows(conn(), u"SELECT STOKBIRIM2, MIKTAR FROM "_s + tablo() + u" WHERE FATURAID=?"_s, { id })
               .join(u", "_s)
               .toStdString();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
}

} // namespace
