// A user whose rights make one screen area "SADECE OKUMA" opens that area's entry screen from the
// menu in the program's main window: the screen shows without its save, delete and new commands,
// and when they are pressed all the same (as a key would) the answer is
// "Bu alanda yalnızca okuma yetkiniz var." and no row of the company changes.
#include "belge/BelgeGirisFormu.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/SaltOkuma.h"
#include "support/CompanyDbSupport.h"
#include "tests/gui/GuiSupport.h"
#include "tests/gui/TumEkranlarSupport.h"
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
#include <QLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
