// The menu over a real company database: the dispatcher's table of codes with fake screens
// registered (what shows as a tab, which entry point gets which arguments, what opens modally),
// the placeholders of screens not built yet, the cashier check, the reload after the company and
// users windows, the portal address, and the menu tree with its captions from the language file.
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GrupListU.h"
#include "core/ui/LisanFile.h"
#include "core/ui/MenuAgaci.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/MenuYetki.h"
#include "core/ui/PlaceholderEkran.h"
#include "platform/ui/UrlOpener.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"
#include "support/YetkiSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The str overloads turn the arguments an entry point received into the text the fakes record, so
// a whole call can be compared as one string with its row in kTablo. A new parameter type in a
// registered call needs an overload here that matches it.
QString str(int v)
{
    return QString::number(v);
}
// Without this overload a bool would promote to int and print as 0 or 1; the row of code 402
// expects fnk_ShowForm(0,true).
QString str(bool v)
{
    return v ? u"true"_s : u"false"_s;
}
// The quotes tell text from a number and keep an empty string visible: code 201 is recorded as
// fnk_ShowForm("Kasa").
QString str(const QString& v)
{
    return u'"' + v + u'"';
}
// Prints the enumerator's name, which is how the table spells it; a value outside the five shows
// as "?" and so matches no row.
QString str(tfFormAcIT m)
{
    switch (m) {
    case faitDefault:
        return u"faitDefault"_s;
    case faitSaltOkunur:
        return u"faitSaltOkunur"_s;
    case faitDuzelt:
        return u"faitDuzelt"_s;
    case faitYeniEkle:
        return u"faitYeniEkle"_s;
    case faitSil:
        return u"faitSil"_s;
    }
    return u"?"_s;
}
// The header fields the menu may set; anything else filled shows as "+".
QString str(const tfFaturaBaslik& b)
{
    // Today's date prints as the fixed word "bugün", so the row of code 701 holds on whatever day
    // the test runs. A null date prints "-". The empty time in the comparison means midnight, so
    // today with a time of day prints as an ISO date instead.
    const QString tarih = b.ft_tarih.isNull()               ? u"-"_s
        : b.ft_tarih == QDateTime(QDate::currentDate(), {}) ? u"bugün"_s
                                                            : b.ft_tarih.toString(Qt::ISODate);
    const bool baska = !b.ft_FaturaNo.isEmpty() || !b.ft_Unvan.isEmpty() || !b.ft_Adres1.isEmpty()
        || !b.ft_Sehir1.isEmpty() || !b.ft_Ilce1.isEmpty() || !b.ft_VergiNo.isEmpty() || !b.ft_Dairesi.isEmpty();
    // The order is invoice number, account, transaction code, return flag, date. Code 404 sets the
    // transaction code to 1 and leaves the date null, which gives {0 0 1 false -}; a trailing " +"
    // would make such a row fail.
    return u"{"_s + str(b.ft_FaturaID) + u' ' + str(b.ft_CariID) + u' ' + str(b.ft_IslemKodu) + u' '
        + str(b.ft_IadeFaturasi) + u' ' + tarih + (baska ? u" +"_s : QString()) + u'}';
}
QString str(const tfStokHarInfo& h)
{
    // The record counts as empty when all the fields listed here hold their zero, empty or null
    // value; one filled field turns "{}" into "{dolu}" and fails the row of code 305.
    const bool bos = h.sth_StokHareketID == 0 && h.sth_CariID == 0 && h.sth_StokID == 0 && h.sth_DepoID == 0
        && h.sth_FaturaID == 0 && h.sth_IslemKodu == 0 && h.sth_OdemeKodu == 0 && h.sth_Unvan.isEmpty()
        && h.sth_StokAdi.isEmpty() && h.sth_DepoAdi.isEmpty() && h.sth_Tarih.isNull() && h.sth_Miktar == 0
        && h.sth_BFiyat == 0;
    return bos ? u"{}"_s : u"{dolu}"_s;
}

// Closes every modal window as soon as it shows, remembering its name and caption.
class ModalKapatici {
public:
    // A modal window blocks its caller in a nested event loop, and this timer keeps firing inside
    // that loop. The object must therefore exist before the call that may open a window; made
    // afterwards, it would not run and the test would hang.
    ModalKapatici()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Null while no modal window is up, which is the usual case between two dispatches;
            // the tick then does nothing.
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            names << w->objectName();
            titles << w->windowTitle();
            // Rejecting ends the dialog's loop with the result of a cancel, so the code behind it
            // runs on as if the user had backed out.
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        m_timer.start();
    }
    // Both lists grow together, so the same index in names and titles means the same window; a
    // window that opened twice appears twice.
    QStringList names;
    QStringList titles;

private:
    QTimer m_timer;
};

// The screen registry, the main window's hooks, the URL opener and the data module are shared by
// the whole process, so SetUp puts them in a known state and TearDown clears what points back into
// the fixture. The recorders tabs, calls, kodlar and opened tell what a dispatched menu code did.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must be in place before the connection is opened on it. QFile::copy does not
        // overwrite, so a data file left at that path stops the test here.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        // The language file starts out empty, so the captions seen in the tests are the built-in
        // ones unless a test writes its own.
        QFile lang(AktifDizin.dir_langfileDir + u"lang-menu.lng"_s);
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lang.close();
        fnk_DilDosyasiDegistir(u"lang-menu.lng"_s);
        // Assigning a fresh registry empties the entries in place. The registry object keeps its
        // address, so the references the fakes take to its entries stay valid.
        EkranKaydi() = TEkranKaydi();
        MenuBaglantilari() = TMenuBaglantilari();
        // Of the main window's hooks only this one is set here; the ones for changing company and
        // quitting stay empty until fakeAll fills them, which the placeholder test relies on.
        MenuBaglantilari().tabGoster = [this](QWidget* f) { tabs << f; };
        // The call hands back the opener that was in force, which TearDown puts back. No browser
        // starts during the tests: the address is noted and openerSucceeds, read at the time of
        // the call, decides the answer.
        m_opener = ui::setUrlOpener([this](const QUrl& u) {
            opened << u;
            return openerSucceeds;
        });
    }
    void TearDown() override
    {
        // The tests fill this dataset of the shared data module; closing it keeps one test's user
        // from reaching the next.
        frmData().AKtifUser.close();
        // The registered lambdas hold a pointer to this fixture, so they have to go before the
        // fixture does.
        EkranKaydi() = TEkranKaydi();
        MenuBaglantilari() = TMenuBaglantilari();
        ui::setUrlOpener(m_opener);
        // A recorded widget may already be destroyed, in which case its QPointer is null; those
        // still alive are hidden so that no window stays up for the next test.
        for (QPointer<QWidget>& t : tabs)
            if (t)
                t->hide();
    }

    // A fake single instance per global name.
    QWidget* form(const QString& name)
    {
        // The lookup adds an empty slot for a new name and the widget is made on first use, so the
        // same name gives the same pointer on later calls. Tests compare with that pointer to
        // prove that the registered instance was shown.
        std::unique_ptr<QWidget>& f = forms[name];
        if (!f) {
            f = std::make_unique<QWidget>();
            f->setObjectName(name);
        }
        return f.get();
    }

    // Each fake also notes the menu code its entry says governs the call (`kodlar`).
    void fake(ekran::Sekme& e)
    {
        // For a screen with a plain Show, asking for the form is the sign that it opened, so the
        // rights code is noted here. The lambda refers to the registry entry itself, which must
        // outlive it.
        e.form = [this, &e] {
            kodlar << e.kod();
            return form(e.globalAdi);
        };
    }
    template <typename... A> void fake(ekran::SekmeCagri<A...>& e, const char16_t* call)
    {
        // Unlike the plain tab above, fetching the form notes no rights code; the entry call does
        // that. One opening thus leaves one code in kodlar.
        e.form = [this, n = e.globalAdi] { return form(n); };
        e.cagri = [this, &e, n = e.globalAdi + u'.' + QString::fromUtf16(call)](A... a) {
            // The braces expand the arguments from left to right, and an empty pack gives "()".
            // Code 206 is recorded as frmKasaParaTransfer.fnk_FormAc(1,2,0,0).
            calls << n + u'(' + QStringList { str(a)... }.join(u',') + u')';
            // The rights code may depend on the arguments: frmKasaDefteri stands for 203 when its
            // second argument is 1 and for 253 when it is 2.
            kodlar << e.kod(a...);
        };
    }
    template <typename... A> void fake(ekran::Islem<A...>& e, const char16_t* call)
    {
        // An entry of this kind has no form to hand over, since its call brings its own window.
        // The fake therefore leaves a line in calls and nothing in tabs.
        e.cagri = [this, &e, n = e.globalAdi + u'.' + QString::fromUtf16(call)](A... a) {
            calls << n + u'(' + QStringList { str(a)... }.join(u',') + u')';
            kodlar << e.kod(a...);
        };
    }
    void fake(ekran::Modal& e)
    {
        // The fake supplies the dialog and whoever asked for it runs it, so the opening is seen by
        // ModalKapatici and leaves no line in calls. The dialog stays owned by the map and is used
        // again.
        e.form = [this, n = e.globalAdi, kod = e.kod()] {
            kodlar << kod;
            std::unique_ptr<QDialog>& d = dialogs[n];
            if (!d) {
                d = std::make_unique<QDialog>();
                d->setObjectName(n);
            }
            return d.get();
        };
    }

    // Every screen a fake, a cashier logged in, both hooks recorded.
    void fakeAll()
    {
        // The type of the registry entry picks the fake overload: tab, tab with a call, call alone
        // or modal. The literal is the name of the entry point as it appears in the expected
        // records.
        TEkranKaydi& k = EkranKaydi();
        fake(k.frmCariListele);
        fake(k.frmCariHareket, u"fnk_ShowForm");
        fake(k.frmCariHareket_Toplu);
        fake(k.frmCariEkleDuzelt, u"fnk_ShowForm");
        fake(k.frmCariHar_EkleDuzelt, u"fnk_CHHAR_EKLE");
        fake(k.frmCariALExcel);
        fake(k.frmCariAylikRapor1, u"fnk_ShowForm");
        fake(k.frmKasaListe, u"fnk_ShowForm");
        fake(k.frmKasaBankaOdeme, u"fnk_KBOdeme");
        fake(k.frmKasaDefteri, u"fnk_FormShow1");
        fake(k.frmKasaHareket, u"fnk_FormShow1");
        fake(k.frmKasaParaTransfer, u"fnk_FormAc");
        fake(k.frmKasaHareket_Toplu, u"fnk_ShowForm");
        fake(k.frmStokListesi, u"fnk_ShowForm");
        fake(k.frmStokHareket, u"fnk_ShowForm");
        fake(k.frmStokEkleDuzelt, u"fnk_ShowForm");
        fake(k.frmStokHareketSTOK, u"fnk_ShowForm");
        fake(k.frmStokAlSat, u"fnk_ShowForm");
        fake(k.frmStokHarGecmisi, u"fnk_ShowForm");
        // These screens open with a plain Show. The loop goes over pointers so that fake binds to
        // the registry entries themselves; copies would register nothing and leave dangling
        // references.
        for (ekran::Sekme* e : { &k.frmStokHareket_Toplu, &k.frmStokALExcel, &k.frmStokAylikRapor1,
                 &k.frmStokDurumRaporu, &k.frmDepoListe, &k.frmDepoStokDurumu,
                 &k.frmDepoStokHareket, &k.frmDepoTransFisList, &k.FrmUrunReceteList, &k.frmUretimListele,
                 &k.frmUretimHareketRapor, &k.FrmUretimPlanlama, &k.frmFaturaStokHareket, &k.frmFaturaMuhasebeRapor,
                 &k.frmRaporKDV, &k.frmIrsaliyeListe, &k.frmKasiyerListe, &k.frmPerkSatisHareket_Toplu,
                 &k.frmSiparisListe, &k.frmSiparisOlanCariler, &k.frmSiparisStokDurum, &k.frmTasiyiciList,
                 &k.frmSenetTahsilOdemeList, &k.frmSenetHareketRapor1, &k.frmCekTahsilOdemeList, &k.frmCekHareketRapor1,
                 &k.frmPersonelListe, &k.frmPersMaasDurum, &k.frmPersMaasTahakkuk, &k.frmPersonelHareket_Toplu,
                 &k.frmTServisList, &k.FrmTSGarantiTListe, &k.frmTSPeriyodikBakimList, &k.FrmSeriNoList,
                 &k.FrmAjandaMain, &k.frmRandevuMain })
            fake(*e);
        fake(k.frmHizmetList);
        fake(k.frmFaturaListe, u"fnk_ShowForm");
        fake(k.frmFaturaGiris, u"fnk_FaturaEKLE");
        fake(k.frmIrsaliyeGiris, u"fnk_FaturaEKLE");
        fake(k.frmPerkSatis, u"fnk_YeniSatis");
        fake(k.frmPerkSatisListe, u"fnk_ShowForm");
        fake(k.frmSiparisGiris, u"fnk_FaturaEKLE");
        fake(k.frmEFaturaList, u"fnkEFaturaLISTE");
        fake(k.frmSenetIslem, u"fnk_ShowForm");
        fake(k.frmSenetEkleDuzelt, u"fnk_ShowForm");
        fake(k.frmSenetAylikRapor1, u"fnk_ShowForm");
        fake(k.frmCekIslem, u"fnk_ShowForm");
        fake(k.frmCekEkleDuzelt, u"fnk_ShowForm");
        fake(k.frmCekAylikRapor1, u"fnk_ShowForm");
        fake(k.frmGG_KartList, u"fnk_ShowForm");
        fake(k.frmGG_Giderler, u"fnk_ShowForm");
        fake(k.frmGGTahakkuk, u"fnk_ShowForm");
        fake(k.frmPersonelHareket, u"fnk_ShowForm");
        fake(k.FrmServerClientAyar);
        fake(k.frmSirketDonemIslem, u"fnkShowForm");
        fake(k.frmKullaniciIslem, u"fnkShowForm");
        fake(k.frmSystemLOG, u"btnAramaYapClick");
        // A non-zero answer means that a cashier is logged in, so code 601 goes straight to the
        // sale. A login asked for all the same would add a line to calls and fail the row.
        k.frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [] { return 1; };
        k.frmPerkKasiyerGiris.fnk_KasiyerLogin = [this] {
            calls << u"frmPerkKasiyerGiris.fnk_KasiyerLogin()"_s;
            return 0;
        };
        // The recorded texts are the ones the Kanca rows of the table hold in their screen column.
        MenuBaglantilari().programiKapat = [this] { calls << u"btnKapatFull"_s; };
        MenuBaglantilari().sirketDegistir = [this] { calls << u"sirketDegistir"_s; };
    }

    QStringList tabNames() const
    {
        QStringList out;
        // A form destroyed after it was shown appears as "(silindi)", so the comparison fails with
        // a readable name instead of touching a dead widget.
        for (const QPointer<QWidget>& t : tabs)
            out << (t ? t->objectName() : u"(silindi)"_s);
        return out;
    }

    // Declared before the other members, so it is built first and destroyed last: the fake windows
    // are gone before the program folder is.
    ProgramFolder folder { false };
    // One entry for each request to show a tab, so the same widget can appear several times. The
    // pointers own nothing and turn null when their widget is destroyed.
    QList<QPointer<QWidget>> tabs;
    QStringList calls;
    // The rights codes reported by the registry entries that were opened, in order; an empty list
    // means that no registered fake was reached.
    QList<int> kodlar;
    QList<QUrl> opened;
    bool openerSucceeds = true;
    std::map<QString, std::unique_ptr<QWidget>> forms;
    std::map<QString, std::unique_ptr<QDialog>> dialogs;

private:
    ui::UrlOpener m_opener;
};

// How a code shows its screen: a tab page, a call that brings its own window, a modal window
// (a registered one or a core window), or a hook of the main window.
enum class Nasil { Sekme, Dialog, Modal, Kanca };

struct MenuSatiri {
    int code;
    Nasil nasil;
    const char16_t* ekran; // the global name of the screen (the hook's record for Kanca)
    // In a Modal row this holds the group type the shared group window must be showing instead,
    // such as CariGrup_1 for code 106.
    const char16_t* cagri; // what the entry point received; nullptr for the plain Show
};

// The expected behaviour, one row for each code. Related codes differ in their arguments alone:
// the movements screen frmKasaHareket gets 1 for cash (204), 2 for bank (254) and 3 for POS (264).
// A new menu item needs a row here, or the tests that walk this table do not see it. Code 421 has
// none because it opens a web address, which has its own test.
const MenuSatiri kTablo[] = {
    { 101, Nasil::Sekme, u"frmCariListele", nullptr },
    { 102, Nasil::Sekme, u"frmCariHareket", u"fnk_ShowForm(0,0,faitDefault)" },
    { 103, Nasil::Sekme, u"frmCariHareket_Toplu", nullptr },
    { 104, Nasil::Dialog, u"frmCariEkleDuzelt", u"fnk_ShowForm(0,faitYeniEkle)" },
    { 105, Nasil::Dialog, u"frmCariHar_EkleDuzelt", u"fnk_CHHAR_EKLE(0)" },
    { 106, Nasil::Modal, u"TfrmGrupList", u"CariGrup_1" },
    { 113, Nasil::Sekme, u"frmCariALExcel", nullptr },
    { 114, Nasil::Sekme, u"frmCariAylikRapor1", u"fnk_ShowForm()" },
    { 201, Nasil::Sekme, u"frmKasaListe", u"fnk_ShowForm(\"Kasa\")" },
    { 202, Nasil::Dialog, u"frmKasaBankaOdeme", u"fnk_KBOdeme(0,0,0,1,faitYeniEkle)" },
    { 203, Nasil::Sekme, u"frmKasaDefteri", u"fnk_FormShow1(0,1,faitDefault)" },
    { 204, Nasil::Sekme, u"frmKasaHareket", u"fnk_FormShow1(0,1,faitDefault)" },
    { 205, Nasil::Dialog, u"frmKasaParaTransfer", u"fnk_FormAc(1,1,0,0)" },
    { 206, Nasil::Dialog, u"frmKasaParaTransfer", u"fnk_FormAc(1,2,0,0)" },
    { 270, Nasil::Sekme, u"frmKasaHareket_Toplu", u"fnk_ShowForm(1)" },
    { 251, Nasil::Sekme, u"frmKasaListe", u"fnk_ShowForm(\"Banka\")" },
    { 252, Nasil::Dialog, u"frmKasaBankaOdeme", u"fnk_KBOdeme(0,0,0,2,faitYeniEkle)" },
    { 253, Nasil::Sekme, u"frmKasaDefteri", u"fnk_FormShow1(0,2,faitDefault)" },
    { 254, Nasil::Sekme, u"frmKasaHareket", u"fnk_FormShow1(0,2,faitDefault)" },
    { 255, Nasil::Dialog, u"frmKasaParaTransfer", u"fnk_FormAc(2,2,0,0)" },
    { 256, Nasil::Dialog, u"frmKasaParaTransfer", u"fnk_FormAc(2,1,0,0)" },
    { 261, Nasil::Sekme, u"frmKasaListe", u"fnk_ShowForm(\"Pos\")" },
    { 264, Nasil::Sekme, u"frmKasaHareket", u"fnk_FormShow1(0,3,faitDefault)" },
    { 301, Nasil::Sekme, u"frmStokListesi", u"fnk_ShowForm()" },
    { 302, Nasil::Sekme, u"frmStokHareket", u"fnk_ShowForm(0,0,faitDefault)" },
    { 303, Nasil::Dialog, u"frmStokEkleDuzelt", u"fnk_ShowForm(0,faitYeniEkle)" },
    { 304, Nasil::Sekme, u"frmStokHareketSTOK", u"fnk_ShowForm(0,0,faitDefault)" },
    { 305, Nasil::Dialog, u"frmStokAlSat", u"fnk_ShowForm({},faitYeniEkle)" },
    { 306, Nasil::Sekme, u"frmStokHareket_Toplu", nullptr },
    { 308, Nasil::Modal, u"TfrmGrupList", u"StokGrup_1" },
    { 309, Nasil::Sekme, u"frmStokALExcel", nullptr },
    { 310, Nasil::Sekme, u"frmStokAylikRapor1", nullptr },
    { 311, Nasil::Sekme, u"frmStokDurumRaporu", nullptr },
    { 320, Nasil::Sekme, u"frmStokHarGecmisi", u"fnk_ShowForm(0)" },
    { 351, Nasil::Sekme, u"frmDepoListe", nullptr },
    { 352, Nasil::Sekme, u"frmDepoStokDurumu", nullptr },
    { 353, Nasil::Sekme, u"frmDepoStokHareket", nullptr },
    { 354, Nasil::Sekme, u"frmDepoTransFisList", nullptr },
    { 401, Nasil::Sekme, u"frmFaturaListe", u"fnk_ShowForm(0,false)" },
    { 402, Nasil::Sekme, u"frmFaturaListe", u"fnk_ShowForm(0,true)" },
    { 403, Nasil::Sekme, u"frmFaturaGiris", u"fnk_FaturaEKLE({0 0 0 false -},faitYeniEkle)" },
    { 404, Nasil::Sekme, u"frmFaturaGiris", u"fnk_FaturaEKLE({0 0 1 false -},faitYeniEkle)" },
    { 405, Nasil::Sekme, u"frmFaturaStokHareket", nullptr },
    { 406, Nasil::Sekme, u"frmFaturaMuhasebeRapor", nullptr },
    { 407, Nasil::Sekme, u"frmRaporKDV", nullptr },
    { 410, Nasil::Sekme, u"frmIrsaliyeListe", nullptr },
    { 411, Nasil::Sekme, u"frmIrsaliyeGiris", u"fnk_FaturaEKLE({0 0 0 false -},faitYeniEkle)" },
    { 412, Nasil::Sekme, u"frmIrsaliyeGiris", u"fnk_FaturaEKLE({0 0 1 false -},faitYeniEkle)" },
    { 415, Nasil::Sekme, u"frmTasiyiciList", nullptr },
    { 422, Nasil::Sekme, u"frmEFaturaList", u"fnkEFaturaLISTE(0)" },
    { 423, Nasil::Sekme, u"frmEFaturaList", u"fnkEFaturaLISTE(1)" },
    { 451, Nasil::Sekme, u"frmGG_KartList", u"fnk_ShowForm(1)" },
    { 452, Nasil::Sekme, u"frmGG_Giderler", u"fnk_ShowForm(1)" },
    { 456, Nasil::Sekme, u"frmGG_KartList", u"fnk_ShowForm(0)" },
    { 457, Nasil::Sekme, u"frmGG_Giderler", u"fnk_ShowForm(0)" },
    { 459, Nasil::Sekme, u"frmGGTahakkuk", u"fnk_ShowForm(0)" },
    { 501, Nasil::Sekme, u"frmSenetIslem", u"fnk_ShowForm(0)" },
    { 502, Nasil::Dialog, u"frmSenetEkleDuzelt", u"fnk_ShowForm(0,0,faitYeniEkle)" },
    { 503, Nasil::Sekme, u"frmSenetTahsilOdemeList", nullptr },
    { 504, Nasil::Sekme, u"frmSenetHareketRapor1", nullptr },
    { 505, Nasil::Sekme, u"frmSenetAylikRapor1", u"fnk_ShowForm()" },
    { 551, Nasil::Sekme, u"frmCekIslem", u"fnk_ShowForm(0)" },
    { 552, Nasil::Dialog, u"frmCekEkleDuzelt", u"fnk_ShowForm(0,0,faitYeniEkle)" },
    { 553, Nasil::Sekme, u"frmCekTahsilOdemeList", nullptr },
    { 554, Nasil::Sekme, u"frmCekHareketRapor1", nullptr },
    { 555, Nasil::Sekme, u"frmCekAylikRapor1", u"fnk_ShowForm()" },
    { 601, Nasil::Sekme, u"frmPerkSatis", u"fnk_YeniSatis(0)" },
    { 602, Nasil::Sekme, u"frmPerkSatisListe", u"fnk_ShowForm()" },
    { 603, Nasil::Sekme, u"frmKasiyerListe", nullptr },
    { 604, Nasil::Sekme, u"frmPerkSatisHareket_Toplu", nullptr },
    { 701, Nasil::Sekme, u"frmSiparisGiris", u"fnk_FaturaEKLE({0 0 0 false bugün},faitYeniEkle)" },
    { 702, Nasil::Sekme, u"frmSiparisListe", nullptr },
    { 703, Nasil::Sekme, u"frmSiparisOlanCariler", nullptr },
    { 704, Nasil::Sekme, u"frmSiparisStokDurum", nullptr },
    { 801, Nasil::Sekme, u"frmPersonelListe", nullptr },
    { 802, Nasil::Sekme, u"frmPersonelHareket", u"fnk_ShowForm(0,0,faitDefault)" },
    { 803, Nasil::Sekme, u"frmPersMaasDurum", nullptr },
    { 804, Nasil::Sekme, u"frmPersMaasTahakkuk", nullptr },
    { 805, Nasil::Sekme, u"frmPersonelHareket_Toplu", nullptr },
    { 806, Nasil::Modal, u"TfrmGrupList", u"PersonelGrup_1" },
    { 901, Nasil::Sekme, u"FrmUrunReceteList", nullptr },
    { 902, Nasil::Sekme, u"frmUretimListele", nullptr },
    { 903, Nasil::Sekme, u"frmUretimHareketRapor", nullptr },
    { 904, Nasil::Sekme, u"FrmUretimPlanlama", nullptr },
    { 1001, Nasil::Modal, u"frmHizmetList", nullptr },
    { 1002, Nasil::Sekme, u"frmTServisList", nullptr },
    { 1011, Nasil::Sekme, u"FrmTSGarantiTListe", nullptr },
    { 1021, Nasil::Sekme, u"frmTSPeriyodikBakimList", nullptr },
    { 1031, Nasil::Sekme, u"FrmSeriNoList", nullptr },
    { 5001, Nasil::Modal, u"FrmAyarlar", nullptr },
    { 5002, Nasil::Modal, u"FrmServerClientAyar", nullptr },
    { 5004, Nasil::Dialog, u"frmSirketDonemIslem", u"fnkShowForm()" },
    { 5005, Nasil::Dialog, u"frmKullaniciIslem", u"fnkShowForm()" },
    { 5006, Nasil::Sekme, u"frmSystemLOG", u"btnAramaYapClick()" },
    { 5009, Nasil::Modal, u"frmDbCreate", nullptr },
    { 5101, Nasil::Sekme, u"FrmAjandaMain", nullptr },
    { 5102, Nasil::Sekme, u"frmRandevuMain", nullptr },
    { 6001, Nasil::Kanca, u"sirketDegistir", nullptr },
    { 6002, Nasil::Kanca, u"btnKapatFull", nullptr },
};

// Core windows the dispatcher calls directly, registered or not.
bool cekirdekPenceresi(int code)
{
    // These codes are left out of two checks: the rights code noted by a fake, and the placeholder
    // shown for an unregistered screen. Code 5005 is a special case, since with a fake registered
    // it is the fake that gets called, as its Dialog row says.
    return code == 106 || code == 308 || code == 806 || code == 5001 || code == 5005 || code == 5009;
}

} // namespace

TEST_F(MenuTest, EveryCodeOpensItsScreenAsTheTableSays)
{
    fakeAll();
    // No answers are prepared, so a message box or question that comes up during the loop is
    // counted as unscripted and reported at the end.
    Dialogs::ScriptedAnswers script;
    for (const MenuSatiri& s : kTablo) {
        SCOPED_TRACE(s.code);
        const QString ekran = QString::fromUtf16(s.ekran);
        tabs.clear();
        calls.clear();
        kodlar.clear();
        // Made anew for each row and before the dispatch, so names holds the windows of this code
        // alone.
        ModalKapatici kapatici;
        EXPECT_EQ(fnkMenuSEC(s.code), 0);
        // The registry's rights code of what was opened is the item's own.
        if (s.nasil != Nasil::Kanca && !cekirdekPenceresi(s.code)) {
            // Comparing the whole list also proves that the screen was opened once.
            EXPECT_EQ(kodlar, QList<int> { s.code });
        }
        switch (s.nasil) {
        case Nasil::Sekme:
            EXPECT_EQ(tabNames(), QStringList { ekran });
            // value(0) gives a null pointer when no tab was shown, so this check fails instead of
            // indexing into an empty list.
            EXPECT_EQ(tabs.value(0), form(ekran)); // the registered instance
            EXPECT_EQ(calls, s.cagri ? QStringList { ekran + u'.' + QString::fromUtf16(s.cagri) } : QStringList {});
            EXPECT_TRUE(kapatici.names.isEmpty());
            break;
        case Nasil::Dialog:
            EXPECT_TRUE(tabs.isEmpty());
            EXPECT_EQ(calls, QStringList { ekran + u'.' + QString::fromUtf16(s.cagri) });
            EXPECT_TRUE(kapatici.names.isEmpty());
            break;
        case Nasil::Modal:
            EXPECT_TRUE(tabs.isEmpty());
            EXPECT_TRUE(calls.isEmpty());
            // Exactly one window under the expected name: a second window opened behind the first
            // would show up in this list too.
            EXPECT_EQ(kapatici.names, QStringList { ekran });
            if (s.cagri) {
                // The group window is one shared instance, so its type can still be read after it
                // was closed. Codes 106, 308 and 806 open the same window and differ in this
                // value.
                EXPECT_EQ(frmGrupList().grupTurKodu(), QString::fromUtf16(s.cagri));
            }
            break;
        case Nasil::Kanca:
            EXPECT_TRUE(tabs.isEmpty());
            EXPECT_EQ(calls, QStringList { ekran });
            break;
        }
    }
    EXPECT_EQ(script.unscripted(), 0) << script.texts().join(u'\n').toStdString();

    // Codes without an action, separators and area codes do nothing.
    tabs.clear();
    calls.clear();
    ModalKapatici kapatici;
    // The list mixes the separator code -1, area codes that merely open a sub menu (100, 420,
    // 6000), numbers the table skips (107, 5003) and one far outside the range.
    for (int code : { 0, -1, 100, 107, 420, 5003, 6000, 99999 })
        fnkMenuSEC(code);
    EXPECT_TRUE(tabs.isEmpty());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(kapatici.names.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// Goes through the rights table: for each row a user is logged in with that one area closed, and
// every code of the area must end in a refusal without a trace of its screen.
TEST_F(MenuTest, EveryWayIntoAClosedAreasScreensIsRefusedTheManagerIsNever)
{
    fakeAll();
    const int ayse = testKullanicisi(u"ayse"_s);
    QStringList hepsi;
    // Collects the names of all areas, to close the lot for the manager further down.
    for (const MenuYetkiSatiri& r : fnk_MenuYetkiTablosu())
        hepsi << QString::fromUtf16(r.uye);

    for (const MenuYetkiSatiri& r : fnk_MenuYetkiTablosu()) {
        const QString uye = QString::fromUtf16(r.uye);
        SCOPED_TRACE(uye.toStdString());
        // With a single area closed, a refusal of one of its codes can be put down to this row and
        // no other.
        menuKisitlaGiris(ayse, { uye });
        for (int code : r.kodlar) {
            SCOPED_TRACE(code);
            tabs.clear();
            calls.clear();
            kodlar.clear();
            ModalKapatici kapatici;
            // Made inside the loop, so that texts holds the messages of this code alone.
            Dialogs::ScriptedAnswers script;
            fnkMenuSEC(code);
            EXPECT_TRUE(tabs.isEmpty());
            EXPECT_TRUE(calls.isEmpty());
            // The refusal has to come before the registry is used: not even the form of the screen
            // may be asked for.
            EXPECT_TRUE(kodlar.isEmpty());
            EXPECT_TRUE(kapatici.names.isEmpty());
            EXPECT_TRUE(opened.isEmpty());
            // The message is the item's caption, a carriage return and a fixed sentence, so the
            // user reads which item was refused.
            EXPECT_EQ(script.texts(), QStringList { fnk_MenuOgeBasligi(code) + u"\rBu ekranı açma yetkiniz yok."_s });
        }
    }

    // The manager opens every item, whatever his own row says.
    menuKisitlaGiris(testKullanicisi(u"tovre"_s), hepsi);
    Dialogs::ScriptedAnswers script;
    for (const MenuSatiri& s : kTablo) {
        SCOPED_TRACE(s.code);
        tabs.clear();
        calls.clear();
        ModalKapatici kapatici;
        fnkMenuSEC(s.code);
        // One trace of any kind is enough, because which screen belongs to which code is checked
        // in the first test. The hooks count as well, since fakeAll makes them write to calls.
        EXPECT_FALSE(tabs.isEmpty() && calls.isEmpty() && kapatici.names.isEmpty());
    }
    EXPECT_EQ(script.unscripted(), 0) << script.texts().join(u'\n').toStdString();
}

// The system log names every user's logins and deletions: the manager's alone, even for a user
// whose rights close nothing; the other settings stay open to that user.
TEST_F(MenuTest, TheSystemLogIsTheManagersAlone)
{
    fakeAll();
    // The empty list closes no area, so the refusal below cannot come from the user's own rights.
    menuKisitlaGiris(testKullanicisi(u"ayse"_s), {});
    EXPECT_FALSE(fnk_MenuAcik(5006));
    // A neighbouring settings item, to show that the rule is about the log and not about the whole
    // area.
    EXPECT_TRUE(fnk_MenuAcik(5005));
    {
        Dialogs::ScriptedAnswers script;
        fnkMenuSEC(5006);
        EXPECT_TRUE(tabs.isEmpty());
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(script.texts(), QStringList { u"Sistem Kayıtları\rBu ekranı açma yetkiniz yok."_s });
    }
    menuKisitlaGiris(testKullanicisi(u"tovre"_s), {});
    EXPECT_TRUE(fnk_MenuAcik(5006));
    fnkMenuSEC(5006);
    // The same empty list of closed areas as for the other user, so the difference comes from who
    // is logged in.
    EXPECT_EQ(tabNames(), QStringList { u"frmSystemLOG"_s });
    EXPECT_EQ(calls, QStringList { u"frmSystemLOG.btnAramaYapClick()"_s });
}

TEST_F(MenuTest, OtherScreensEntriesTakeTheRightsOfWhatTheyOpen)
{
    fakeAll();
    // Closes the cash area alone. The screens used below serve both cash and bank, so the
    // arguments decide which area's right applies.
    menuKisitlaGiris(testKullanicisi(u"ayse"_s), { u"ScrMDLKasa"_s });
    TEkranKaydi& k = EkranKaydi();
    {
        // A cash box's book and collection are closed; a bank account's stay open.
        Dialogs::ScriptedAnswers script;
        // ekran::ac is the way in that does not pass through the menu. The second argument 1 makes
        // this the cash book, code 203; the same call with 2 further down is the bank book, code
        // 253, and goes through.
        EXPECT_FALSE(ekran::ac(k.frmKasaDefteri, 5, 1, faitDefault));
        EXPECT_FALSE(ekran::ac(k.frmKasaBankaOdeme, 0, 0, 7, 1, faitYeniEkle));
        // gorunur answers the question without telling the user anything: the messages compared
        // below come from the two ac calls.
        EXPECT_FALSE(k.frmKasaDefteri.gorunur(0, 1, faitDefault));
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(tabs.isEmpty());
        EXPECT_EQ(script.texts(),
            (QStringList {
                fnk_EkranYetkisizMesaji(203), fnk_MenuOgeBasligi(202) + u"\rBu ekranı açma yetkiniz yok."_s }));
        EXPECT_TRUE(ekran::ac(k.frmKasaDefteri, 5, 2, faitDefault));
        EXPECT_TRUE(ekran::ac(k.frmKasaBankaOdeme, 0, 0, 7, 2, faitYeniEkle));
        EXPECT_EQ(calls,
            (QStringList { u"frmKasaDefteri.fnk_FormShow1(5,2,faitDefault)"_s,
                u"frmKasaBankaOdeme.fnk_KBOdeme(0,0,7,2,faitYeniEkle)"_s }));
        // Both calls went through, but the collection brings its own window, so the book alone
        // becomes a tab.
        EXPECT_EQ(tabNames(), QStringList { u"frmKasaDefteri"_s });
    }
    // Open but not built: the screen says so.
    EkranKaydi() = TEkranKaydi();
    // The registry was just emptied, so the entry used next has no call behind it. Its area is
    // open to this user, which rules out a refusal for lack of rights.
    Dialogs::ScriptedAnswers script;
    // Opened this way an unregistered screen reports false and shows a message, whereas the menu
    // shows a placeholder window for it.
    EXPECT_FALSE(ekran::ac(EkranKaydi().frmCariHar_EkleDuzelt, 3));
    EXPECT_EQ(script.texts(), QStringList { fnk_HazirDegilMesaji() });
}

TEST_F(MenuTest, ScreensNotBuiltOpenAsPlaceholdersNamedAfterThemWithTheItemsCaption)
{
    Dialogs::ScriptedAnswers script;
    for (const MenuSatiri& s : kTablo) {
        // Core windows exist without being registered, the hooks are not set in this test, and 601
        // stops at the cashier login before it reaches its own screen, so none of these leads to a
        // placeholder of the screen in its row.
        if (cekirdekPenceresi(s.code) || s.nasil == Nasil::Kanca || s.code == 601)
            continue;
        SCOPED_TRACE(s.code);
        const QString ekran = QString::fromUtf16(s.ekran);
        const QString caption = fnk_MenuOgeBasligi(s.code);
        // Guards the comparisons below, which would also hold if the caption and the window title
        // were both empty.
        ASSERT_FALSE(caption.isEmpty());
        tabs.clear();
        ModalKapatici kapatici;
        fnkMenuSEC(s.code);
        if (s.nasil == Nasil::Sekme) {
            // An ASSERT rather than an EXPECT, because the next line takes the first element.
            ASSERT_EQ(tabNames(), QStringList { ekran });
            auto* p = qobject_cast<PlaceholderEkran*>(tabs[0].data());
            ASSERT_TRUE(p);
            EXPECT_EQ(p->windowTitle(), caption);
            EXPECT_EQ(p->lblBaslik->text(), caption);
            EXPECT_EQ(p->lblMesaj->text(), u"Bu ekran henüz hazır değil."_s);
            EXPECT_TRUE(kapatici.names.isEmpty());
        } else {
            // Both Dialog and Modal rows end here: a screen that would bring its own window is
            // stood in for by a modal placeholder, recorded by the closer under the screen's name
            // and the item's caption.
            EXPECT_TRUE(tabs.isEmpty());
            EXPECT_EQ(kapatici.names, QStringList { ekran });
            EXPECT_EQ(kapatici.titles, QStringList { caption });
        }
    }
    EXPECT_EQ(script.unscripted(), 0);

    // "Şirket Değiştir" and "Programdan Çık" without the main window do nothing.
    ModalKapatici kapatici;
    // SetUp leaves both hooks empty, so these two calls also prove that the dispatcher checks a
    // hook before calling it.
    fnkMenuSEC(6001);
    fnkMenuSEC(6002);
    EXPECT_TRUE(kapatici.names.isEmpty());
}

TEST_F(MenuTest, ChoosingAScreenAgainReusesItsSingleInstance)
{
    // Placeholders like real forms: the list chosen twice is one tab; the two invoice lists share
    // one, the later caption wins.
    fnkMenuSEC(101);
    fnkMenuSEC(101);
    fnkMenuSEC(401);
    fnkMenuSEC(402);
    // tabs counts requests, not widgets: four choices give four entries, though just two widgets
    // are behind them.
    ASSERT_EQ(tabs.size(), 4);
    // Compares pointers, so two widgets of the same name would not pass.
    EXPECT_EQ(tabs[0], tabs[1]);
    EXPECT_EQ(tabs[2], tabs[3]);
    EXPECT_EQ(tabs[3]->windowTitle(), u"İade Faturaları"_s);

    // A screen registered later takes over from its placeholder.
    fake(EkranKaydi().frmCariListele);
    // Code 101 was already shown as a placeholder above; the registry is consulted again on this
    // choice, so the new form is found.
    fnkMenuSEC(101);
    EXPECT_EQ(tabs.last(), form(u"frmCariListele"_s));
    EXPECT_NE(tabs.last(), tabs[0]);

    // Without the main window's tab hook a form opens as a window of its own.
    MenuBaglantilari().tabGoster = nullptr;
    // The form is already registered, so this shows what happens when there is a screen but no
    // main window to put it in.
    fnkMenuSEC(101);
    EXPECT_TRUE(form(u"frmCariListele"_s)->isVisible());
    form(u"frmCariListele"_s)->hide();
}

TEST_F(MenuTest, NewSaleOnlyWithALoggedInCashier)
{
    fake(EkranKaydi().frmPerkSatis, u"fnk_YeniSatis");
    ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
    int logins = 0;
    bool loginSucceeds = false;
    bool loggedIn = false;
    // Any number but 0 stands for a logged-in cashier. The lambdas read the local flags when they
    // are called, so the flags can be switched between two choices.
    k.fnk_KasiyerLoginKontrol = [&] { return loggedIn ? 7 : 0; };
    k.fnk_KasiyerLogin = [&] {
        ++logins;
        loggedIn = loginSucceeds;
        // The login returns 0 whether it succeeded or not. The sale starts in one case and not in
        // the other, so the dispatcher has to ask fnk_KasiyerLoginKontrol again after the login
        // instead of going by this result.
        return 0;
    };

    fnkMenuSEC(601); // nobody logs in: nothing opens
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(tabs.isEmpty());
    EXPECT_TRUE(calls.isEmpty());

    loginSucceeds = true;
    fnkMenuSEC(601); // the login succeeds: the sale starts
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(tabNames(), QStringList { u"frmPerkSatis"_s });
    EXPECT_EQ(calls, QStringList { u"frmPerkSatis.fnk_YeniSatis(0)"_s });

    fnkMenuSEC(601); // already logged in: no login asked
    EXPECT_EQ(logins, 2);
    // The second sale is recorded although no login came before it.
    EXPECT_EQ(calls.size(), 2);

    // No cashier login built yet: its placeholder shows and no sale opens.
    EkranKaydi().frmPerkKasiyerGiris = TEkranKaydi().frmPerkKasiyerGiris;
    tabs.clear();
    ModalKapatici kapatici;
    fnkMenuSEC(601);
    // The single window is the login's placeholder. With nobody logged in after it closes, the
    // sale's own screen must not follow.
    EXPECT_EQ(kapatici.names, QStringList { u"frmPerkKasiyerGiris"_s });
    EXPECT_TRUE(tabs.isEmpty());
}

TEST_F(MenuTest, CompanyAndUserWindowsReloadTheActiveRowsOnTheSameRecord)
{
    db::Connection& c = *DBConnInfo.AdoConn;
    // Two rows in each table, with the second made current later: a reload that fell back to the
    // first record would be noticed.
    for (const QString& ad : { u"Birinci"_s, u"İkinci"_s })
        c.exec(u"INSERT INTO "_s + SistemTabloOnEki + u"SIRKETKARTI (SIRKETADI) VALUES (?)"_s, { ad });
    for (const QString& ad : { u"ali"_s, u"veli"_s })
        c.exec(u"INSERT INTO "_s + SistemTabloOnEki + u"KULLANICI (KULLANICIADI) VALUES (?)"_s, { ad });
    db::Dataset& sirket = frmData().AktifSirket;
    db::Dataset& user = frmData().AKtifUser;
    // The fixed order keeps the rows in the same sequence when the query is run again.
    TFonkDB::fnk_rsDataSQL(sirket, u"SELECT * FROM "_s + SistemTabloOnEki + u"SIRKETKARTI ORDER BY SIRKETID"_s);
    TFonkDB::fnk_rsDataSQL(user, u"SELECT * FROM "_s + SistemTabloOnEki + u"KULLANICI ORDER BY KULLANICIID"_s);
    ASSERT_TRUE(sirket.locate(u"SIRKETADI"_s, u"İkinci"_s));
    ASSERT_TRUE(user.locate(u"KULLANICIADI"_s, u"veli"_s));

    // The windows rename the current rows behind the datasets' backs.
    EkranKaydi().frmSirketDonemIslem.cagri = [&] {
        // The write goes past the dataset, which keeps showing the old name until it is reloaded.
        // As the name itself changes, the row cannot be found again by its old name.
        c.exec(u"UPDATE "_s + SistemTabloOnEki + u"SIRKETKARTI SET SIRKETADI='İkinci A.Ş.' WHERE SIRKETADI='İkinci'"_s);
    };
    // The fake for the users window does the same with the current user, so each window has a
    // change of its own to pick up.
    EkranKaydi().frmKullaniciIslem.cagri = [&] {
        c.exec(u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI SET KULLANICIADI='veli2' WHERE KULLANICIADI='veli'"_s);
    };
    fnkMenuSEC(5004);
    EXPECT_EQ(sirket.fieldByName(u"SIRKETADI"_s)->asString(), u"İkinci A.Ş."_s);
    // The user row has not been changed in the database yet, so this holds the starting point for
    // the next step.
    EXPECT_EQ(user.fieldByName(u"KULLANICIADI"_s)->asString(), u"veli"_s); // only the company reloaded
    fnkMenuSEC(5005);
    EXPECT_EQ(user.fieldByName(u"KULLANICIADI"_s)->asString(), u"veli2"_s);
    EXPECT_EQ(sirket.fieldByName(u"SIRKETADI"_s)->asString(), u"İkinci A.Ş."_s);
}

TEST_F(MenuTest, PanelAddressComesFromTheSettingsFileAndAFailureIsTold)
{
    Dialogs::ScriptedAnswers script;
    fnkMenuSEC(421); // no address given yet: the user is told where to write it, nothing opens
    EXPECT_TRUE(opened.isEmpty());
    // One message and no more; the ASSERT also protects the first() on the next line.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.texts().first().startsWith(u"E-Fatura panel adresi tanımlı değil."_s));

    fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"efatura"_s, u"PanelAdresi"_s, u"https://panel.example.com/giris"_s, 0,
        true, false);
    // The address was written after the first attempt, and the same menu item now finds it without
    // anything being set up again.
    fnkMenuSEC(421);
    ASSERT_EQ(opened.size(), 1);
    // The opener notes the address before it answers, so opened grows to two even though this
    // attempt fails.
    openerSucceeds = false;
    fnkMenuSEC(421);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QUrl(u"https://panel.example.com/giris"_s));
    // The message repeats the address, so the user can see what was tried and correct it in the
    // settings file.
    EXPECT_EQ(script.texts().last(), u"E-Fatura paneli açılamadı: https://panel.example.com/giris"_s);
    EXPECT_TRUE(tabs.isEmpty());
}

namespace {

// Points one index at another's pages: the file opens, the engine's full check fails.
void bozIndeksleri(const QString& file)
{
    sqlite3* h = nullptr;
    // An ASSERT leaves this helper alone, not the test that called it.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    // Each table gets an index of its own, then the schema entry of IA is given the root page of
    // IB. Looking up the three rows of A now leads to the two text entries of B, which a full
    // check reports as missing rows. writable_schema is needed because SQLite otherwise refuses to
    // update sqlite_master.
    const char* sql = "CREATE TABLE A (X INTEGER); CREATE INDEX IA ON A (X);"
                      "CREATE TABLE B (Y TEXT); CREATE INDEX IB ON B (Y);"
                      "INSERT INTO A VALUES (1), (2), (3); INSERT INTO B VALUES ('x'), ('y');"
                      "PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'IB')"
                      " WHERE name = 'IA';"
                      "PRAGMA writable_schema = OFF;";
    char* err = nullptr;
    // Leaves write-ahead logging if it was on, so the changes below end up in the database file
    // itself and not in a side file. Leaving that mode needs the file to be free of other
    // connections.
    const int rc = sqlite3_exec(h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The error text is allocated by sqlite3_exec and belongs to the caller; freeing a null
    // pointer is allowed and does nothing.
    sqlite3_free(err);
    sqlite3_close(h);
}

} // namespace

TEST_F(MenuTest, DataCheckOpensTheWizardOnlyOnASoundFile)
{
    {
        // First the sound file: the wizard must open without a message, which shows that the check
        // stays quiet when it finds nothing. The block ends this script and closer before the
        // second half makes its own.
        Dialogs::ScriptedAnswers script;
        ModalKapatici kapatici;
        fnkMenuSEC(5009);
        EXPECT_EQ(kapatici.names, QStringList { u"frmDbCreate"_s });
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(u'\n').toStdString();
    }

    // The program's connection has to be closed before the file is altered through a second one,
    // and opened again afterwards so that it reads the altered schema.
    frmData().closeMain();
    const QString file = TfrmData::fnk_VeriDosyasi();
    bozIndeksleri(file);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    Dialogs::ScriptedAnswers script;
    ModalKapatici kapatici;
    fnkMenuSEC(5009);
    // Connecting to the altered file does not bring up the error; choosing the item does, and it
    // keeps the wizard from opening.
    EXPECT_TRUE(kapatici.names.isEmpty());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Shown::Kind::Error);
    // Just the start is compared, since the rest is the detail of the error found.
    EXPECT_TRUE(script.texts()[0].startsWith(u"Veri dosyasında hata bulundu: "_s)) << script.texts()[0].toStdString();
}

// ---- the menu tree

namespace {

QString langFile()
{
    QFile f(AktifDizin.dir_langfileName);
    // Reads from disk on each call, so the tests see what was really written. A file that cannot
    // be opened gives an empty string, which fails the checks for a present key.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList captions(const QTreeWidget* tree)
{
    QStringList out;
    // Each row becomes caption=code, so one list comparison covers text, code and order; a
    // separator comes out as "=-1".
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0) + u'=' + QString::number(MenuAgaci::fnk_Kod(tree->topLevelItem(i)));
    return out;
}

void click(QTreeWidget* tree, int row)
{
    // A row of -1, which row() gives for a code it did not find, yields a null item and is
    // reported here.
    QTreeWidgetItem* n = tree->topLevelItem(row);
    ASSERT_TRUE(n);
    // A real mouse click in the middle of the row, so the signal wiring is tested too. It needs a
    // tree that is laid out and shown, which the fixture's SetUp provides.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
}

// Finds a row by its code, so the tests do not depend on the position of an area in the tree.
int row(const QTreeWidget* tree, int code)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (MenuAgaci::fnk_Kod(tree->topLevelItem(i)) == code)
            return i;
    return -1;
}

class MenuAgaciTest : public MenuTest {
protected:
    void SetUp() override
    {
        // The base comes first: the menu widget is built with the database, the language file and
        // the hooks already in place.
        MenuTest::SetUp();
        w = std::make_unique<MenuAgaci>();
        // Large enough for the rows to have a place on screen, as the clicks are aimed at their
        // rectangles.
        w->resize(1000, 700);
        w->show();
    }
    void TearDown() override
    {
        // The widget goes before the registry and hooks are reset.
        w.reset();
        MenuTest::TearDown();
    }
    std::unique_ptr<MenuAgaci> w;
};

} // namespace

TEST_F(MenuAgaciTest, MainTreeHasTheSeventeenAreasWithCaptionsFromTheLanguageFile)
{
    QFile lang(AktifDizin.dir_langfileName);
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Stores one caption that differs from the built-in one, so the test can tell a caption read
    // from the file from one that was filled in.
    lang.write(u"[ana_menu]\nmnustok=\"Stoklar\"\n"_s.toUtf8());
    lang.close();
    // Selected again after the rewrite, since SetUp already chose this file while it was empty.
    fnk_DilDosyasiDegistir(u"lang-menu.lng"_s);

    w->btn_MMenuCreateClick();
    QTreeWidget* tree = w->TreeViewMenu();
    EXPECT_EQ(captions(tree),
        (QStringList { u"Cari Hesap=100"_s, u"Kasa (Nakit) İşlemler=200"_s, u"Banka İşlemler=250"_s, u"Stoklar=300"_s,
            u"Depo İşlemleri=350"_s, u"Fatura İşlemleri=400"_s, u"E-Fatura / E-Arşiv =420"_s,
            u"İşletme Gelir/Giderleri=450"_s, u"Çek/Senet/Taksit=500"_s, u"Perakende Satış=600"_s,
            u"Sipariş / Teklif=700"_s, u"Personel Yönetimi=800"_s, u"Üretim İşlemleri=900"_s,
            u"T.Servis / Garanti& Seri No Takibi=1000"_s, u"Diğer İşlemler=5000"_s, u"Ayarlar=5100"_s,
            u"Programı Kapat=6000"_s }));
    // The first area is the current row, yet its sub menu stays closed: being selected is not the
    // same as being clicked.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_FALSE(tree->topLevelItem(i)->icon(0).isNull()) << i;
    EXPECT_FALSE(w->pnlAltMenu()->isVisible()); // building opens no area

    // Missing keys were written with their built-in captions, the stored one kept.
    const QString file = langFile();
    // The stored text must survive the filling in of the missing keys around it.
    EXPECT_TRUE(file.contains(u"mnustok=\"Stoklar\""_s));
    EXPECT_TRUE(file.contains(u"mnucarihesap=\"Cari Hesap\""_s));
    // The blank at the end is part of the caption; the quotes in the file keep it.
    EXPECT_TRUE(file.contains(u"mnuefatura=\"E-Fatura / E-Arşiv \""_s));
    EXPECT_TRUE(file.contains(u"mnuprogramkapat=\"Programı Kapat\""_s));

    // Built again (a second login), the tree has each area once.
    w->btn_MMenuCreateClick();
    EXPECT_EQ(tree->topLevelItemCount(), 17);
}

TEST_F(MenuAgaciTest, ClickingAnAreaTogglesItsSubMenuAndAnotherAreaShowsItsOwn)
{
    w->btn_MMenuCreateClick();
    QTreeWidget* tree = w->TreeViewMenu();
    QTreeWidget* alt = w->TreeViewAltMenu();

    // From here on the sub menu goes through open, closed and open again with the same area, then
    // is closed once more so that the other area starts from a hidden panel.
    click(tree, row(tree, 100));
    ASSERT_TRUE(w->pnlAltMenu()->isVisible());
    EXPECT_EQ(w->altMenuTag(), 100);
    EXPECT_EQ(w->lbl_altMenu()->text(), u"CARİ HESAP"_s);
    EXPECT_EQ(w->lbl_altmenu_bilgi()->text(),
        u"Müşteri ve Satıcı firmalarınızla ilgili borç alacak işlemlerini gerçekleştirin"_s);
    EXPECT_EQ(captions(alt),
        (QStringList { u"Cari Listesi=101"_s, u"Cari Hareketler=102"_s, u"Borç/Alacak Raporları=103"_s,
            u"Cari Kart Ekle=104"_s, u"Borç/Alacak Ekle=105"_s, u"Cari Grupları=106"_s, u"Excel den Cari AL=113"_s,
            u"Cari Aylık Raporlar=114"_s }));

    click(tree, row(tree, 100));
    EXPECT_FALSE(w->pnlAltMenu()->isVisible());
    click(tree, row(tree, 100));
    EXPECT_TRUE(w->pnlAltMenu()->isVisible());

    click(tree, row(tree, 100));
    click(tree, row(tree, 400)); // another area always shows
    EXPECT_TRUE(w->pnlAltMenu()->isVisible());
    EXPECT_EQ(captions(alt),
        (QStringList { u"Fatura Listesi=401"_s, u"İade Faturaları=402"_s, u"Satış Faturası Ekle=403"_s,
            u"Alış Faturası Ekle=404"_s, u"Fatura Stok Hareketleri=405"_s, u"Muhasebe için Fatura Listesi=406"_s,
            u"KDV Aylık Raporu=407"_s, u"=-1"_s, u"İrsaliye Listesi=410"_s, u"Giden İrsaliye EKLE=411"_s,
            u"Gelen İrsaliye EKLE=412"_s, u"Nakliyeci Listesi=415"_s }));

    // Clicking an item dispatches it; the separator does nothing.
    Dialogs::ScriptedAnswers script;
    ModalKapatici kapatici;
    // Row 7 is the separator after "KDV Aylık Raporu", as the list above shows.
    click(alt, 7);
    EXPECT_TRUE(tabs.isEmpty());
    // Row 1 is "İade Faturaları", code 402. No screen is registered here, so the tab is a
    // placeholder that carries the caption of the item.
    click(alt, 1);
    EXPECT_EQ(tabNames(), QStringList { u"frmFaturaListe"_s });
    EXPECT_EQ(tabs[0]->windowTitle(), u"İade Faturaları"_s);
    EXPECT_TRUE(kapatici.names.isEmpty());
}

// A user who may only read an area is not offered its items that add (each would open a blank form
// that cannot be saved); its lists and reports stay, and so do the adding items of other areas.
TEST_F(MenuAgaciTest, AReadOnlyAreasAddingItemsAreNotOffered)
{
    // Two areas are made read-only, invoices and accounts, so that both sub menus below can be
    // checked with one login.
    saltOkumaGiris(testKullanicisi(u"ayse"_s), { u"ScrYetkiFaturalar"_s, u"ScrYetkiCari"_s });
    w->btn_MMenuCreateClick();
    w->fnkMenuSECAltMenu(400);
    // Gone are 403 and 404, the two items that add an invoice. The delivery note items 411 and 412
    // add as well, but stay because the invoice right does not cover them.
    EXPECT_EQ(captions(w->TreeViewAltMenu()),
        (QStringList { u"Fatura Listesi=401"_s, u"İade Faturaları=402"_s, u"Fatura Stok Hareketleri=405"_s,
            u"Muhasebe için Fatura Listesi=406"_s, u"KDV Aylık Raporu=407"_s, u"=-1"_s, u"İrsaliye Listesi=410"_s,
            u"Giden İrsaliye EKLE=411"_s, u"Gelen İrsaliye EKLE=412"_s, u"Nakliyeci Listesi=415"_s }));
    w->fnkMenuSECAltMenu(100);
    // Just "Cari Kart Ekle", code 104, is missing; adding a movement, code 105, is still offered.
    EXPECT_EQ(captions(w->TreeViewAltMenu()),
        (QStringList { u"Cari Listesi=101"_s, u"Cari Hareketler=102"_s, u"Borç/Alacak Raporları=103"_s,
            u"Borç/Alacak Ekle=105"_s, u"Cari Grupları=106"_s, u"Excel den Cari AL=113"_s,
            u"Cari Aylık Raporlar=114"_s }));
}

TEST_F(MenuAgaciTest, EInvoiceAndIncomeAreasKeepTheirOwnTitles)
{
    w->fnkMenuSECAltMenu(420);
    EXPECT_EQ(w->lbl_altMenu()->text(), u"E-FATURA E-ARŞİV İŞLEMLERİ"_s);
    // This area has no description, so the label must be empty and not keep the text of another
    // area.
    EXPECT_EQ(w->lbl_altmenu_bilgi()->text(), QString());
    EXPECT_EQ(captions(w->TreeViewAltMenu()),
        (QStringList {
            u"Panele Git=421"_s, u"Giden (Satış) Faturalar=422"_s, u"Gelen (Alış) Faturalar=423"_s, u"=-1"_s }));
    w->fnkMenuSECAltMenu(450);
    EXPECT_EQ(w->lbl_altMenu()->text(), u"İŞLETME GELİR GİDERLERİ"_s);
    // Goes back to the first area after another one was shown, so a title left over from 450 would
    // be caught.
    w->fnkMenuSECAltMenu(420);
    EXPECT_EQ(w->lbl_altMenu()->text(), u"E-FATURA E-ARŞİV İŞLEMLERİ"_s);

    const QString file = langFile();
    // The area's code is part of the key, which keeps the titles of the areas apart in the file.
    EXPECT_TRUE(file.contains(u"lbl_altmenu_420=\"E-FATURA E-ARŞİV İŞLEMLERİ\""_s)) << file.toStdString();
    EXPECT_TRUE(file.contains(u"lbl_altmenu_450=\"İŞLETME GELİR GİDERLERİ\""_s));
    EXPECT_TRUE(file.contains(u"lbl_altmenu_bilgi_450="_s));
    // An area without a description leaves no empty key behind.
    EXPECT_FALSE(file.contains(u"lbl_altmenu_bilgi_420"_s));
    EXPECT_TRUE(file.contains(u"altmnu_eftrsatislist=\"Giden (Satış) Faturalar\""_s));

    // A translated item caption is shown, fixed items are never looked up; an unknown area is empty.
    fnk_DilDosyasiDegistir(u"lang-menu.lng"_s);
    LisanFile::shared().write(u"alt_menu"_s, u"altmnu_eftralislist"_s, u"Gelen Faturalar"_s);
    // Leaves area 420 and comes back to it, so that its items are built again with the new
    // caption.
    w->fnkMenuSECAltMenu(450);
    w->fnkMenuSECAltMenu(420);
    // Row 2 is the item of code 423, whose built-in caption is "Gelen (Alış) Faturalar".
    EXPECT_EQ(w->TreeViewAltMenu()->topLevelItem(2)->text(0), u"Gelen Faturalar"_s);
    // "Panele Git" is a fixed item: its caption was shown above but has no key in the file.
    EXPECT_FALSE(langFile().contains(u"Panele Git"_s));
    w->fnkMenuSECAltMenu(4242);
    // The panel still opens for an unknown area, but with no title and no items, so nothing of the
    // area before it remains.
    EXPECT_TRUE(w->pnlAltMenu()->isVisible());
    EXPECT_EQ(w->TreeViewAltMenu()->topLevelItemCount(), 0);
    EXPECT_EQ(w->lbl_altMenu()->text(), QString());
}

TEST_F(MenuAgaciTest, PopUpMenuOffersFourShortcutsThatDispatchTheirTags)
{
    fake(EkranKaydi().frmCariHareket, u"fnk_ShowForm");
    QMenu* pop = w->popMainMenu();
    QStringList items;
    // An action without a number in its data reads as 0, which is why the two entries at the top
    // level that open no screen show "=0".
    for (QAction* a : pop->actions())
        items << (a->isSeparator() ? u"-"_s : a->text() + u'=' + QString::number(a->data().toInt()));
    EXPECT_EQ(items, (QStringList { u"Cari Hesap=0"_s, u"Stok=0"_s, u"-"_s, u"Program Ayarları=5001"_s }));
    QMenu* cari = pop->actions()[0]->menu();
    ASSERT_TRUE(cari);
    QStringList cariItems;
    for (QAction* a : cari->actions())
        cariItems << a->text() + u'=' + QString::number(a->data().toInt());
    EXPECT_EQ(
        cariItems, (QStringList { u"Cari Listesi=101"_s, u"Cari Hareketler=102"_s, u"Borç/Alacak Raporları=102"_s }));

    // "Borç/Alacak Raporları" opens the account movements, as "Cari Hareketler" does.
    cari->actions()[2]->trigger();
    // The shortcut carries 102, while the item of the same caption in the sub menu of the tree
    // carries 103 and opens a different screen.
    EXPECT_EQ(tabNames(), QStringList { u"frmCariHareket"_s });
    EXPECT_EQ(calls, QStringList { u"frmCariHareket.fnk_ShowForm(0,0,faitDefault)"_s });
    pop->actions()[1]->trigger(); // "Stok" has no screen
    // Still the one tab from before: the code 0 of this entry dispatches to nothing.
    EXPECT_EQ(tabs.size(), 1);

    EXPECT_EQ(w->btnAyarlar()->toolTip(), u"Program Ayarlarını Düzenleyin"_s);
    Dialogs::ScriptedAnswers script;
    // The settings window is modal, so the closer has to be running before the button is clicked.
    ModalKapatici kapatici;
    w->btnAyarlar()->click();
    EXPECT_EQ(kapatici.names, QStringList { u"FrmAyarlar"_s });
}
