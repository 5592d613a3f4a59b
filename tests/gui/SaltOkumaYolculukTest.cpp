// A user whose rights make one screen area "SADECE OKUMA" opens that area's entry screen from the
// menu in the program's main window: the screen shows without its save, delete and new commands,
// and when they are pressed all the same (as a key would) the answer is
// "Bu alanda yalnızca okuma yetkiniz var." and no row of the company changes.
#include "belge/BelgeGirisFormu.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "core/data/AyarTablolari.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/SaltOkuma.h"
#include "support/CompanyDbSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/YetkiSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Alan {
    const char* uye; // the "Yetkiler" member made read-only
    int kod; // its entry screen, opened as the menu does
    bool modal; // a window of its own (else a page of the main window)
    const char* dugme; // a save or delete command it hides; empty: every one of them
};

const Alan kAlanlar[] = {
    { "ScrYetkiCari", 104, true, "btnKaydet" },
    { "ScrYetkiCariHareket", 105, true, "btnKaydet" },
    { "ScrYetkiKasaHareket", 202, true, "btnKaydet" },
    { "ScrYetkiKasalar", 201, false, "btnSil" },
    { "ScrYetkiStoklar", 303, true, "btnKaydet" },
    { "ScrYetkiStokHareket", 305, true, "btnKaydet" },
    // A new document has nothing to save: a stored one is loaded, as its list's DÜZELT does.
    // A new document's commands wait for typing (its save is off until then), which its read-only
    // boxes take none of: every hidden command is pressed, and its save run all the same.
    { "ScrYetkiFaturalar", 403, false, "" },
    { "ScrYetkiIrsaliyeler", 411, false, "" },
    { "ScrYetkiPersoneller", 801, false, "btnPersonelSil" },
    { "ScrYetkiPersonelHareket", 805, false, "btnKayitSil" },
    { "ScrYetkiCekler", 552, true, "btnKaydet" },
    { "ScrYetkiSenetler", 502, true, "btnKaydet" },
    { "ScrYetkiSiparisler", 701, false, "btnKaydet" },
};

class SaltOkumaYolculuk : public TumEkranlarTest, public testing::WithParamInterface<Alan> {
protected:
    // Every row of the company's tables, to see that nothing changed (but the stock units the
    // program seeds on their first read).
    static QStringList sirketResmi()
    {
        QStringList r;
        for (const QString& t : conn().tableNames())
            if (t.startsWith(AktifTabloOnEki, Qt::CaseInsensitive)
                && t.compare(AktifTabloOnEki + u"STOKBIRIMLIST"_s, Qt::CaseInsensitive) != 0)
                r << t << tableRows(conn(), t);
        return r;
    }
};

// A save, delete, new or add command, by its control name.
bool yazmaKomutu(const QString& ad)
{
    static const QRegularExpression r(u"Kaydet|Sil(?![a-zçğıöşü])|Yeni(?![a-zçğıöşü])|Ekle(?![a-zçğıöşü])"_s);
    return r.match(ad).hasMatch();
}

// The save, delete and new commands of a window that are still shown.
QStringList gorunenYazmaKomutlari(const QWidget& w)
{
    QStringList l;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&w) && yazmaKomutu(b->objectName()))
            l << b->objectName();
    return l;
}

// The boxes of a window that would take typing or a choice now (a list's search boxes are none
// of a record's).
QStringList yaziAlanKutular(const QWidget& w)
{
    QStringList l;
    const auto alinir = [&w](const QWidget* k) {
        if (!k->isVisibleTo(&w) || !k->isEnabled())
            return false;
        for (const QWidget* p = k->parentWidget(); p && p != &w; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p)
                || qobject_cast<const QAbstractSpinBox*>(p))
                return false;
        return true;
    };
    for (const QWidget* k : w.findChildren<QWidget*>()) {
        bool yazilir = false;
        if (auto* e = qobject_cast<const QLineEdit*>(k))
            yazilir = !e->isReadOnly();
        else if (auto* e = qobject_cast<const QAbstractSpinBox*>(k))
            yazilir = !e->isReadOnly();
        else if (auto* e = qobject_cast<const QPlainTextEdit*>(k))
            yazilir = !e->isReadOnly();
        else
            yazilir = qobject_cast<const QComboBox*>(k) || qobject_cast<const QCheckBox*>(k);
        if (yazilir && alinir(k))
            l << k->objectName();
    }
    return l;
}

TEST_P(SaltOkumaYolculuk, TheAreasEntryScreenOpensReadOnlyAndRefusesItsSave)
{
    const Alan& a = GetParam();
    // A row for each list to show and for its delete to aim at.
    const int alfa = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALFA GIDA"_s } });
    const int personel = satirEkle(
        AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"AHMET YILMAZ"_s }, { u"CARIHESAPTURID"_s, 1 } });
    hareketEkle({ { u"CARIID"_s, personel }, { u"HAREKETTURKODU"_s, 50 }, { u"BORC"_s, 100.0 }, { u"TUTAR"_s, 100.0 },
        { u"TARIH"_s, QDate::currentDate() }, { u"ISLEMKODU"_s, 1 } });
    kasaBankaEkle(u"MERKEZ KASA"_s);
    hareketEkle({ { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, 0 }, { u"ALACAK"_s, 100.0 }, { u"TUTAR"_s, 100.0 },
        { u"TARIH"_s, QDate::currentDate() } });
    saltOkumaGiris(kKullaniciId, { QString::fromLatin1(a.uye) });
    const QStringList once = sirketResmi();

    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);

    // Windows the pressed commands open (a question's own window, a picker) are closed at once.
    QPointer<QWidget> ekran;
    QTimer kapatici;
    kapatici.setInterval(30);
    QObject::connect(&kapatici, &QTimer::timeout, [&ekran] {
        auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (m && m != ekran)
            m->reject();
    });

    QStringList yazilabilir;
    QStringList gorunen, iletiler;
    bool dugmeGizli = false;
    const auto dene = [&](QWidget& w) {
        ekran = &w;
        gorunen = gorunenYazmaKomutlari(w);
        yazilabilir = yaziAlanKutular(w);
        QList<QAbstractButton*> dugmeler;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (*a.dugme ? b->objectName() == QLatin1String(a.dugme) : yazmaKomutu(b->objectName()))
                dugmeler << b;
        ASSERT_FALSE(dugmeler.isEmpty()) << a.dugme << " in " << w.objectName().toStdString();
        dugmeGizli = std::all_of(dugmeler.cbegin(), dugmeler.cend(), [](const QAbstractButton* b) { return b->isHidden(); });
        Dialogs::ScriptedAnswers cevap; // every question "Evet"
        kapatici.start();
        for (QAbstractButton* b : dugmeler) {
            if (*a.dugme)
                ASSERT_TRUE(b->isEnabled()) << a.dugme; // pressed as a key would
            b->click();
            QTest::qWait(100);
        }
        // A document's save stays off while nothing is typed: it is run as any other way to it
        // would run it.
        if (auto* belge = qobject_cast<TBelgeGirisFormu*>(&w)) {
            belge->btnKaydetClick();
            QTest::qWait(100);
        }
        kapatici.stop();
        iletiler = cevap.texts();
    };
    if (a.modal) {
        gui::modalda([&](QDialog& d) {
            gui::ekranResmi(d, u"salt-okuma-"_s + QString::number(a.kod) + u".png"_s);
            dene(d);
            d.reject();
        });
        fnkMenuSEC(a.kod);
    } else {
        kapatici.start(); // a window the opening asks with (none expected) cannot hold the test
        fnkMenuSEC(a.kod);
        QTest::qWait(700); // the lists search on a timer
        QWidget* sayfa = pc->currentWidget();
        ASSERT_TRUE(sayfa && sayfa->layout() && sayfa->layout()->count());
        QWidget* form = sayfa->layout()->itemAt(0)->widget();
        gui::ekranResmi(ana, u"salt-okuma-"_s + QString::number(a.kod) + u".png"_s);
        if (a.kod == 201 || a.kod == 801 || a.kod == 805) {
            // The row the delete aims at: the first the list shows.
            if (auto* v = form->findChild<QAbstractItemView*>())
                v->setCurrentIndex(v->model()->index(0, 0));
        }
        dene(*form);
        Dialogs::ScriptedAnswers kapanis { Dialogs::mrNo }; // nothing typed is kept
        ana.fnk_TabForm_Close(form);
    }

    // An entry form's boxes take no typing (a list's search boxes stay).
    if (!*a.dugme || a.dugme == std::string("btnKaydet"))
        EXPECT_EQ(yazilabilir, QStringList());
    EXPECT_TRUE(dugmeGizli);
    EXPECT_EQ(gorunen, QStringList());
    EXPECT_TRUE(iletiler.contains(u"Bu alanda yalnızca okuma yetkiniz var."_s)) << iletiler.join(u" | "_s).toStdString();
    EXPECT_EQ(sirketResmi(), once);
    ana.hide();
}

INSTANTIATE_TEST_SUITE_P(Alanlar, SaltOkumaYolculuk, testing::ValuesIn(kAlanlar),
    [](const testing::TestParamInfo<Alan>& i) { return std::string(i.param.uye); });

} // namespace

namespace {

// A user whose invoices, despatch notes and orders are read-only opens a stored one of each, as
// their lists' DÜZELT does, goes from page to page and back, and closes them: each shows the
// totals its lines store, no message is shown, nothing can be typed into its lines, its commands
// that write are hidden (the e-document ones too), and the data file keeps every byte. An invoice
// without lines offers no empty line when the mouse enters its grid, and closing a page asks
// nothing.
class SaltOkumaBelgeYolculuk : public TumEkranlarTest {
protected:
    void SetUp() override
    {
        TumEkranlarTest::SetUp();
        // The exemption and withholding lists come with the installation.
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        gui::irsaliyeFormunuBirak();
        gui::siparisFormunuBirak();
        TumEkranlarTest::TearDown();
    }
    static QByteArray dosyaIcerigi()
    {
        QByteArray b;
        for (const QString& ad : { TfrmData::fnk_VeriDosyasi(), TfrmData::fnk_VeriDosyasi() + u"-wal"_s }) {
            QFile f(ad);
            if (f.open(QIODevice::ReadOnly))
                b += f.readAll();
        }
        return b;
    }
    // One line of 150,00 with 30,00 of VAT, with the sums its save stored.
    static void kalemEkle(const QString& belgeAlani, int belgeId, int tur, int cari)
    {
        hareketEkle({ { belgeAlani, belgeId }, { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, tur },
            { u"ISLEMKODU"_s, 0 }, { u"TARIH"_s, QDate::currentDate() }, { u"STOKADI"_s, u"ELMA"_s },
            { u"MIKTAR"_s, 10.0 }, { u"BFIYAT"_s, 15.0 }, { u"KDVORAN"_s, 20.0 }, { u"CALC_ARATOPLAM"_s, 150.0 },
            { u"CALC_VERGIMATRAHI"_s, 150.0 }, { u"CALC_TOPFIYAT_KDVHARIC"_s, 150.0 },
            { u"CALC_TOPKDVTUTAR"_s, 30.0 }, { u"CALC_TOPKDVTUTAR_BRUT"_s, 30.0 },
            { u"CALC_TOPFIYAT_KDVDAHIL"_s, 180.0 }, { u"SILINDI"_s, false } });
    }
};

TEST_F(SaltOkumaBelgeYolculuk, EachDocumentShowsItsStoredTotalsWithoutAWordAndWritesNothing)
{
    const int alfa = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALFA GIDA"_s } });
    const QVariantMap baslik { { u"CARIID"_s, alfa }, { u"UNVAN"_s, u"ALFA GIDA"_s }, { u"ISLEMKODU"_s, 0 },
        { u"TARIH"_s, QDate::currentDate() }, { u"SILINDI"_s, false }, { u"CALC_ARATOPLAM"_s, 150.0 },
        { u"CALC_TOPKDVTUTAR"_s, 30.0 }, { u"CALC_NETTUTAR"_s, 180.0 } };
    QVariantMap f = baslik;
    f.insert({ { u"EVRAKNO"_s, u"000001"_s }, { u"HAREKETTURKODU"_s, 2 } });
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, f);
    kalemEkle(u"FATURAID"_s, fatura, 3, alfa);
    f.insert(u"EVRAKNO"_s, u"000002"_s);
    const int bosFatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, f);
    QVariantMap i = baslik;
    i.insert(u"EVRAKNO"_s, u"IRS-1"_s);
    const int irsaliye = satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s, i);
    kalemEkle(u"IRSALIYEID"_s, irsaliye, 3, alfa);
    QVariantMap s = baslik;
    s.insert(u"EVRAKNO"_s, u"SIP-1"_s);
    const int siparis = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s, s);
    kalemEkle(u"SIPARISID"_s, siparis, 201, alfa);

    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s, u"ScrYetkiIrsaliyeler"_s, u"ScrYetkiSiparisler"_s });
    // The stock units the program seeds on their first read are its own.
    TAyarTablolari::fnk_StokBirimListYukle();
    conn().exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    const QByteArray once = dosyaIcerigi();

    TfrmAnaForm ana;
    anaPencereyiKur(ana);
    ASSERT_TRUE(gui::goster(&ana));
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);

    // As each list's DÜZELT opens its row.
    const auto ac = [alfa](ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT>& giris, int id) {
        tfFaturaBaslik h;
        h.ft_FaturaID = id;
        h.ft_CariID = alfa;
        h.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
        return ekran::ac(giris, h, faitDuzelt);
    };
    const struct {
        const char* ad;
        std::function<bool()> ac;
        const char* tutar; // the label of the document's net amount
    } belgeler[] = {
        { "invoice", [&] { return fnk_FaturaFormundaAc(fatura); }, "lblFaturaTutari" },
        { "despatch note", [&] { return ac(EkranKaydi().frmIrsaliyeGiris, irsaliye); }, "lblFaturaTutari" },
        { "order", [&] { return ac(EkranKaydi().frmSiparisGiris, siparis); }, "lblSiparisTutari" },
    };
    // The commands that write through their own ways, hidden with the rest of the form's.
    const char* const yazanlar[] = { "btnDonustur", "btnOdemeYap", "btnFaturalandir", "btnDegistir", "btnYukle",
        "btnBarkod", "btnTaslakGonder", "btnEttnDegistir", "btnDurumGuncelle", "btnEDonusum",
        "btnEDonusumIslemleri", "btnPersonelSec", "btnCariSec", "btnEvrakNo" };
    Dialogs::ScriptedAnswers cevap; // no message at all is expected
    QList<QPointer<QWidget>> formlar;
    for (const auto& b : belgeler) {
        SCOPED_TRACE(b.ad);
        ASSERT_TRUE(b.ac());
        QWidget* sayfa = pc->currentWidget();
        ASSERT_TRUE(sayfa && sayfa->layout() && sayfa->layout()->count());
        QWidget* form = sayfa->layout()->itemAt(0)->widget();
        formlar << form;
        auto* tutar = form->findChild<QLabel*>(QString::fromLatin1(b.tutar));
        ASSERT_TRUE(tutar);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tutar->text() == u"180,00"_s; }, 3000))
            << tutar->text().toStdString() << " " << cevap.texts().join(u" | "_s).toStdString();
        // Its lines take no typing and its commands that write are hidden.
        auto* grid = form->findChild<ui::DataGrid*>(u"grdKalemler"_s);
        ASSERT_TRUE(grid && grid->model()->rowCount() > 0);
        const QModelIndex miktar = grid->model()->index(0, grid->model()->columnOfField(u"MIKTAR"_s));
        EXPECT_FALSE(grid->model()->flags(miktar) & Qt::ItemIsEditable);
        for (const char* komut : yazanlar)
            if (auto* k = form->findChild<QAbstractButton*>(QString::fromLatin1(komut)))
                EXPECT_TRUE(k->isHidden()) << komut;
        if (auto* tevkifat = form->findChild<QGroupBox*>(u"grpTevkifat"_s))
            EXPECT_FALSE(tevkifat->isEnabled());
        gui::ekranResmi(ana, u"salt-okuma-toplam-"_s + QString::number(formlar.size()) + u".png"_s);
    }
    // An invoice without lines: the mouse over its empty grid adds no line and says nothing.
    {
        SCOPED_TRACE("invoice without lines");
        ASSERT_TRUE(fnk_FaturaFormundaAc(bosFatura));
        QWidget* form = pc->currentWidget()->layout()->itemAt(0)->widget();
        formlar << form;
        auto* grid = form->findChild<ui::DataGrid*>(u"grdKalemler"_s);
        ASSERT_TRUE(grid);
        QTest::qWait(300);
        QTest::mouseMove(grid->view()->viewport(), QPoint(40, 40));
        QEnterEvent giris(QPointF(40, 40), QPointF(40, 40), grid->view()->viewport()->mapToGlobal(QPointF(40, 40)));
        QApplication::sendEvent(grid->view()->viewport(), &giris);
        QTest::qWait(300);
        EXPECT_EQ(grid->model()->rowCount(), 0);
    }
    // Back to each page: its totals are shown again, still without a word.
    for (int n = 0; n < pc->count(); ++n) {
        pc->setCurrentIndex(n);
        QTest::qWait(700);
    }
    EXPECT_EQ(cevap.texts(), QStringList());
    // Closing a read-only page asks nothing (nothing on it can have changed) and the page goes.
    for (const QPointer<QWidget>& form : formlar)
        if (form)
            ana.fnk_TabForm_Close(form);
    QTest::qWait(100);
    EXPECT_EQ(cevap.texts(), QStringList());
    for (const QPointer<QWidget>& form : formlar)
        EXPECT_TRUE(!form || !ana.fnk_TabFind(form));
    EXPECT_TRUE(dosyaIcerigi() == once);
    ana.hide();
}

} // namespace
