#include "core/ui/SaltOkuma.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/KullaniciYetki.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

const std::vector<MenuYetkiSatiri>& fnk_EkranYetkiTablosu()
{
    static const std::vector<MenuYetkiSatiri> t {
        { u"ScrYetkiCari", { 101, 104, 113 } },
        { u"ScrYetkiCariHareket", { 102, 103, 105, 114 } },
        { u"ScrYetkiKasaHareket", { 202, 203, 204, 205, 206, 252, 253, 254, 255, 256, 264, 270 } },
        { u"ScrYetkiKasalar", { 201, 251, 261 } },
        // The warehouse cards are cards of the stock area; transfers between them are movements.
        { u"ScrYetkiStoklar", { 301, 303, 309, 351 } },
        { u"ScrYetkiStokHareket", { 302, 304, 305, 306, 310, 311, 320, 352, 353, 354 } },
        { u"ScrYetkiFaturalar", { 401, 402, 403, 404, 405, 406, 407, 421, 422, 423 } },
        { u"ScrYetkiIrsaliyeler", { 410, 411, 412, 415 } },
        { u"ScrYetkiPersoneller", { 801 } },
        { u"ScrYetkiPersonelHareket", { 802, 803, 804, 805 } },
        { u"ScrYetkiCekler", { 551, 552, 553, 554, 555 } },
        { u"ScrYetkiSenetler", { 501, 502, 503, 504, 505 } },
        { u"ScrYetkiSiparisler", { 701, 702, 703, 704 } },
    };
    return t;
}

QString fnk_EkranYetkiAlani(int kod)
{
    for (const MenuYetkiSatiri& s : fnk_EkranYetkiTablosu())
        for (int k : s.kodlar)
            if (k == kod)
                return QString::fromUtf16(s.uye);
    return {};
}

namespace {

// The logged-in user's read-only areas, read again only when the stored rights change: the
// guard asks for every write.
const QSet<QString>& saltOkunurAlanlar()
{
    static QString sonJson;
    static QSet<QString> alanlar;
    QString json;
    db::Dataset& u = frmData().AKtifUser;
    if (u.active() && !u.isEmpty() && !fnk_AktifKullaniciYonetici())
        if (const db::Field* f = u.findField(u"YETKI_JSON"_s))
            json = f->asString();
    if (json != sonJson) {
        sonJson = json;
        alanlar.clear();
        const KullaniciYetkileri y = fnk_YetkiJsonCoz(json);
        for (int i = 0; i < kEkranYetkiSayisi; ++i)
            if (y.ekran[i] != 0)
                alanlar.insert(QString::fromUtf16(fnk_EkranYetkiUyeleri()[i].uye));
    }
    return alanlar;
}

constexpr const char* kKod = "zlvEkranKodu";
constexpr const char* kGizlendi = "zlvSaltOkumaGizledi";
constexpr const char* kTetikler = "zlvSaltOkumaTetikleri";
constexpr const char* kKilitlendi = "zlvSaltOkumaKilitledi";
constexpr const char* kKayitKutusu = "zlvKayitKutusu";

struct Kapsam {
    int kod;
    bool isaretledi = false; // the first screen window it showed is marked with its code
    bool ertelenen = false; // a screen's deferred work: its own, whatever window is in front
};

std::vector<Kapsam>& kapsamlar()
{
    static std::vector<Kapsam> v;
    return v;
}

int& denetimDisi()
{
    static int n = 0;
    return n;
}

constexpr const char* kYazar = "zlvYazmaKomutu";
constexpr const char* kTutucu = "zlvSaltOkumaTutucu";
constexpr const char* kKayitFormu = "zlvKayitFormu";
constexpr const char* kOkur = "zlvOkumaKomutu";
constexpr const char* kKapatildi = "zlvSaltOkumaKapatti";

// A control a widget makes for itself (a tab bar's arrows, a grid's corner, a box's clear action).
bool icParca(const QObject* o, const QWidget* form)
{
    if (o->objectName().startsWith(u"qt_"_s) || o->objectName().startsWith(u"_q_"_s))
        return true;
    for (const QObject* p = o->parent(); p && p != form; p = p->parent())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p)
            || qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QCalendarWidget*>(p)
            || qobject_cast<const QScrollBar*>(p))
            return true;
    return false;
}

// Inside the window of one stored record (fnk_KayitFormu).
bool kayitFormunda(const QObject* o, const QWidget* form)
{
    for (const QObject* p = o; p; p = p->parent()) {
        if (p->property(kKayitFormu).toBool())
            return true;
        if (p == form)
            break;
    }
    return false;
}

// A command that only reads: by its name or its forms' word (fnk_OkumaKomutu), a dialog's cancel,
// an item of a reading button's menu ("YAZDIR"'s templates).
bool okumaKomutu(const QObject* o, const QWidget* form)
{
    static const QRegularExpression r(
        u"Kapat|Close|Yazdir|Onizle|Yenile|Ara$|Git(?![a-zçğıöşü])|Vazgec|Iptal$"_s);
    if (o->property(kOkur).toBool() || r.match(o->objectName()).hasMatch())
        return true;
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        if (auto* kutu = qobject_cast<const QDialogButtonBox*>(b->parentWidget()))
            return kutu->buttonRole(const_cast<QAbstractButton*>(b)) == QDialogButtonBox::RejectRole;
    if (qobject_cast<const QAction*>(o))
        if (auto* menu = qobject_cast<const QMenu*>(o->parent())) {
            if (menu->property(kOkur).toBool() || r.match(menu->objectName()).hasMatch())
                return true;
            for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
                if (auto* t = qobject_cast<const QToolButton*>(b); t && t->menu() == menu)
                    return okumaKomutu(t, form);
                else if (auto* p = qobject_cast<const QPushButton*>(b); p && p->menu() == menu)
                    return okumaKomutu(p, form);
        }
    return false;
}

// The commands that write: save, delete, new and add, by their control names ("btnKaydet",
// "btnKayitSil", "btnYeniFatura", "btnKalemEkle"; not "btnYenile" nor "cbSilinenler"), and those
// their forms name so (fnk_YazmaKomutu); in a record's window every command that does not read.
bool yazmaKomutu(const QObject* o, const QWidget* form)
{
    static const QRegularExpression r(u"Kaydet|Sil(?![a-zçğıöşü])|Yeni(?![a-zçğıöşü])|Ekle(?![a-zçğıöşü])"_s);
    if (o->property(kYazar).toBool() || r.match(o->objectName()).hasMatch())
        return true;
    return kayitFormunda(o, form) && !icParca(o, form) && !okumaKomutu(o, form);
}

// A check box, a choice or a checkable group of a record's window shows its value and takes no
// click.
bool secimKutusu(const QObject* o)
{
    if (qobject_cast<const QCheckBox*>(o) || qobject_cast<const QRadioButton*>(o))
        return true;
    auto* g = qobject_cast<const QGroupBox*>(o);
    return g && g->isCheckable();
}

// Keeps the hidden commands hidden when the form shows them again for its own state.
class TGizliTutucu : public QObject {
public:
    using QObject::QObject;
    static TGizliTutucu* al()
    {
        static QPointer<TGizliTutucu> t;
        if (!t)
            t = new TGizliTutucu(QCoreApplication::instance());
        return t;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->property(kGizlendi).toInt() != 0) {
            // The form wants it shown now: so it comes back when the window may write.
            o->setProperty(kGizlendi, 1);
            static_cast<QWidget*>(o)->hide();
        }
        return false;
    }
};

// Keeps the boxes taken out of use so when their form enables them for its own state.
class TKapaliTutucu : public QObject {
public:
    using QObject::QObject;
    static TKapaliTutucu* al()
    {
        static QPointer<TKapaliTutucu> t;
        if (!t)
            t = new TKapaliTutucu(QCoreApplication::instance());
        return t;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange && o->property(kKapatildi).toInt() != 0) {
            auto* w = static_cast<QWidget*>(o);
            // Its form enabled it: so it comes back enabled when the window may write.
            if (!w->testAttribute(Qt::WA_Disabled)) {
                w->setProperty(kKapatildi, 1);
                w->setEnabled(false);
            }
        }
        return false;
    }
};

// Whether a box a form fills by hand is read-only, and making it so.
bool kutuSalt(const QWidget* k)
{
    if (auto* e = qobject_cast<const QLineEdit*>(k))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(k))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(k))
        return e->isReadOnly();
    return !k->isEnabled();
}

void kutuyuSaltYap(QWidget* k, bool saltOkunur)
{
    if (auto* e = qobject_cast<QLineEdit*>(k))
        e->setReadOnly(saltOkunur);
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(k))
        e->setReadOnly(saltOkunur);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(k))
        e->setReadOnly(saltOkunur);
    else
        k->setEnabled(!saltOkunur);
}

void salt(QWidget* form, bool saltOkunur)
{
    // What a command was before it was hidden: 1 shown, 2 hidden by its form (1 again once the
    // form shows it meanwhile).
    // A record's check boxes and choices: what each was before it was taken out of use, 1 enabled,
    // 2 disabled by its form.
    for (QWidget* k : form->findChildren<QWidget*>()) {
        if (!secimKutusu(k))
            continue;
        const int once = k->property(kKapatildi).toInt();
        if (saltOkunur && once == 0 && kayitFormunda(k, form) && !icParca(k, form) && !okumaKomutu(k, form)) {
            k->setProperty(kKapatildi, k->testAttribute(Qt::WA_Disabled) ? 2 : 1);
            k->setEnabled(false);
            k->installEventFilter(TKapaliTutucu::al());
        } else if (!saltOkunur && once != 0) {
            k->setProperty(kKapatildi, QVariant());
            k->removeEventFilter(TKapaliTutucu::al());
            k->setEnabled(once == 1);
        }
    }
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const int once = b->property(kGizlendi).toInt();
        // A record's check boxes are taken out of use above, not hidden.
        if (saltOkunur && once == 0 && !(secimKutusu(b) && kayitFormunda(b, form)) && yazmaKomutu(b, form)) {
            b->setProperty(kGizlendi, b->isHidden() ? 2 : 1);
            b->hide();
            b->installEventFilter(TGizliTutucu::al());
        } else if (!saltOkunur && once != 0) {
            b->setProperty(kGizlendi, QVariant());
            b->removeEventFilter(TGizliTutucu::al());
            b->setVisible(once == 1);
        }
    }
    for (QAction* a : form->findChildren<QAction*>()) {
        const int once = a->property(kGizlendi).toInt();
        if (saltOkunur && once == 0 && yazmaKomutu(a, form)) {
            a->setProperty(kGizlendi, a->isVisible() ? 1 : 2);
            a->setVisible(false);
            // Kept hidden when its form shows it again for its own state (a menu's aboutToShow).
            if (!a->property(kTutucu).toBool()) {
                a->setProperty(kTutucu, true);
                QObject::connect(a, &QAction::visibleChanged, a, [a] {
                    if (a->property(kGizlendi).toInt() != 0 && a->isVisible()) {
                        a->setProperty(kGizlendi, 1);
                        a->setVisible(false);
                    }
                });
            }
        } else if (!saltOkunur && once != 0) {
            a->setProperty(kGizlendi, QVariant());
            a->setVisible(once == 1);
        }
    }
    // A button whose menu offers nothing now ("DİĞER" with its items hidden) goes with them.
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        QMenu* m = nullptr;
        if (auto* t = qobject_cast<QToolButton*>(b))
            m = t->menu();
        else if (auto* p = qobject_cast<QPushButton*>(b))
            m = p->menu();
        if (!m || m->actions().isEmpty() || b->property(kGizlendi).toInt() != 0)
            continue;
        bool bos = true;
        for (const QAction* a : m->actions())
            bos = bos && (a->isSeparator() || !a->isVisible());
        if (saltOkunur && bos) {
            b->setProperty(kGizlendi, b->isHidden() ? 2 : 1);
            b->hide();
            b->installEventFilter(TGizliTutucu::al());
        }
    }
    // A key of a write command goes with its button.
    for (QShortcut* k : form->findChildren<QShortcut*>()) {
        const int once = k->property(kGizlendi).toInt();
        if (saltOkunur && once == 0 && yazmaKomutu(k, form)) {
            k->setProperty(kGizlendi, k->isEnabled() ? 1 : 2);
            k->setEnabled(false);
        } else if (!saltOkunur && once != 0) {
            k->setProperty(kGizlendi, QVariant());
            k->setEnabled(once == 1);
        }
    }
    for (QAbstractItemView* g : form->findChildren<QAbstractItemView*>()) {
        const QVariant eski = g->property(kTetikler);
        if (saltOkunur && !eski.isValid()) {
            g->setProperty(kTetikler, int(g->editTriggers()));
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (!saltOkunur && eski.isValid()) {
            g->setEditTriggers(QAbstractItemView::EditTriggers(eski.toInt()));
            g->setProperty(kTetikler, QVariant());
        }
    }
    // A grid's cells, whatever its form sets its edit mode to later.
    for (ui::DataGrid* g : form->findChildren<ui::DataGrid*>())
        if (g->locked() != saltOkunur)
            g->setLocked(saltOkunur);
    for (ui::FieldBinder* f : form->findChildren<ui::FieldBinder*>())
        if (f->locked() != saltOkunur)
            f->setLocked(saltOkunur);
    // The boxes a form fills and reads by hand: what each was before it was locked.
    for (QWidget* k : form->findChildren<QWidget*>()) {
        if (!k->property(kKayitKutusu).toBool())
            continue;
        const QVariant once = k->property(kKilitlendi);
        if (saltOkunur && !once.isValid()) {
            k->setProperty(kKilitlendi, kutuSalt(k));
            kutuyuSaltYap(k, true);
        } else if (!saltOkunur && once.isValid()) {
            k->setProperty(kKilitlendi, QVariant());
            kutuyuSaltYap(k, once.toBool());
        }
    }
}

// The screens' windows by name, with the code they were last opened for.
QHash<QString, int>& adKodlari()
{
    static QHash<QString, int> h;
    return h;
}

// The marked pages and windows that are not dialogs, the one shown last at the end.
QList<QPointer<QWidget>>& sayfalar()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

void sayfaGosterildi(QWidget* w)
{
    QList<QPointer<QWidget>>& l = sayfalar();
    l.removeIf([w](const QPointer<QWidget>& p) { return !p || p == w; });
    l.append(w);
}

// The page shown last that is still showing (a page over it may have closed).
const QWidget* sonSayfa()
{
    for (auto it = sayfalar().crbegin(); it != sayfalar().crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return nullptr;
}

// Marks every screen window as it shows, by the name its opening gave (the dispatcher, the
// registry's check, the movement router's editors), and notes the page shown last.
class TEkranIzleyici : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const QString ad = fnk_PencereAdi(w);
        const auto it = adKodlari().constFind(ad);
        const bool kayitli = it != adKodlari().cend();
        // A window of a screen's own (a card its list opens, a payment dialog, a picker).
        const bool altPencere = !kayitli && w->isWindow() && ad.startsWith(u"frm"_s, Qt::CaseInsensitive);
        if (!kayitli && !altPencere)
            return false;
        int kod = 0;
        if (!kapsamlar().empty() && !kapsamlar().back().isaretledi) {
            // The window a screen's call shows is that call's, whatever code its name served before.
            kapsamlar().back().isaretledi = true;
            kod = kapsamlar().back().kod;
        } else {
            // A screen's own window serves the screen the user acts in when it opens (not the
            // one it served last time).
            if (altPencere)
                w->setProperty(kKod, QVariant());
            kod = kayitli ? *it : fnk_EtkinEkranKodu();
        }
        fnk_EkraniIsaretle(w, kod);
        if (kod != 0 && w->windowType() != Qt::Dialog && !w->isModal())
            sayfaGosterildi(w);
        return false;
    }
};

void izleyiciKur()
{
    static QPointer<TEkranIzleyici> i;
    if (!i && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        i = new TEkranIzleyici(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(i);
    }
}

} // namespace

// A window's name as its screen is registered ("frmCariEkleDuzelt" for TfrmCariEkleDuzelt).
QString fnk_PencereAdi(const QWidget* w)
{
    QString ad = w->objectName();
    if (ad.isEmpty())
        ad = QString::fromLatin1(w->metaObject()->className());
    if (ad.startsWith(u"Tfrm"_s) || ad.startsWith(u"TFrm"_s))
        ad.remove(0, 1);
    return ad;
}

bool fnk_SaltOkunur(int kod)
{
    const QString alan = fnk_EkranYetkiAlani(kod);
    return !alan.isEmpty() && saltOkunurAlanlar().contains(alan);
}

QString fnk_SaltOkumaMesaji()
{
    return u"Bu alanda yalnızca okuma yetkiniz var."_s;
}

void fnk_EkranAdiniKaydet(const QString& globalAdi, int kod)
{
    izleyiciKur();
    adKodlari().insert(globalAdi, kod);
}

void fnk_EkraniIsaretle(QWidget* form, int kod)
{
    if (!form)
        return;
    form->setProperty(kKod, kod == 0 ? QVariant() : QVariant(kod));
    salt(form, kod != 0 && fnk_SaltOkunur(kod));
}

void fnk_YazmaKomutu(std::initializer_list<QObject*> komutlar)
{
    for (QObject* k : komutlar)
        k->setProperty(kYazar, true);
}

void fnk_KayitFormu(QWidget* form)
{
    form->setProperty(kKayitFormu, true);
    // Marked already (its window showed before the form said what it is): shown again as it is.
    for (QWidget* w = form; w; w = w->parentWidget())
        if (const QVariant v = w->property(kKod); v.isValid()) {
            salt(w, fnk_SaltOkunur(v.toInt()));
            break;
        }
}

void fnk_OkumaKomutu(std::initializer_list<QObject*> komutlar)
{
    for (QObject* k : komutlar)
        k->setProperty(kOkur, true);
}

bool fnk_YeniKayitGorunur(int kod)
{
    return fnk_EkranGorunur(kod) && !fnk_SaltOkunur(kod);
}

void fnk_KayitKutusu(QWidget* kutu)
{
    kutu->setProperty(kKayitKutusu, true);
}

bool fnk_SaltOkunurPencere(const QWidget* w)
{
    const int k = fnk_EkranKodu(w);
    return k != 0 && fnk_SaltOkunur(k);
}

int fnk_EkranKodu(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (const QVariant v = w->property(kKod); v.isValid())
            return v.toInt();
    return 0;
}

int fnk_EtkinEkranKodu()
{
    if (!kapsamlar().empty() && kapsamlar().back().ertelenen)
        return kapsamlar().back().kod;
    const bool pencereli = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // A marked modal window is the most precise: a card opened over a scope's window acts alone.
    if (pencereli)
        if (const int k = fnk_EkranKodu(QApplication::activeModalWidget()))
            return k;
    if (!kapsamlar().empty())
        return kapsamlar().back().kod;
    if (!pencereli)
        return 0;
    // A window closed without another taking its place may still be called active.
    for (const QWidget* w : { QApplication::focusWidget(), static_cast<QWidget*>(QApplication::activeWindow()) })
        if (w && w->isVisible())
            if (const int k = fnk_EkranKodu(w))
                return k;
    return fnk_EkranKodu(sonSayfa());
}

bool fnk_EtkinEkranSaltOkunur()
{
    if (saltOkunurAlanlar().isEmpty())
        return false;
    const int k = fnk_EtkinEkranKodu();
    return k != 0 && fnk_SaltOkunur(k);
}

TEkranKapsami::TEkranKapsami(int kod, const QString& globalAdi)
{
    izleyiciKur();
    if (!globalAdi.isEmpty())
        fnk_EkranAdiniKaydet(globalAdi, kod);
    kapsamlar().push_back({ kod });
}

TEkranKapsami::~TEkranKapsami()
{
    kapsamlar().pop_back();
}

void fnk_EkranindaCalistir(const QObject* sahip, const std::function<void()>& is)
{
    // A completer, a model or a helper object serves the window of the widget it hangs on.
    while (sahip && !sahip->isWidgetType())
        sahip = sahip->parent();
    const auto* w = static_cast<const QWidget*>(sahip);
    const int kod = w ? fnk_EkranKodu(w) : 0;
    if (kod == 0) {
        is();
        return;
    }
    // It marks no window: what it opens serves its screen as any window of the screen's own.
    kapsamlar().push_back({ kod, true, true });
    struct Cikis {
        ~Cikis() { kapsamlar().pop_back(); }
    } cikis;
    is();
}

void fnk_EkrandaErtele(QObject* sahip, int ms, std::function<void()> is)
{
    QTimer::singleShot(ms, sahip, [sahip, is = std::move(is)] { fnk_EkranindaCalistir(sahip, is); });
}

void fnk_ZamanlayiciyaBagla(QTimer* zamanlayici, QObject* sahip, std::function<void()> is)
{
    QObject::connect(
        zamanlayici, &QTimer::timeout, sahip, [sahip, is = std::move(is)] { fnk_EkranindaCalistir(sahip, is); });
}

TYazmaDenetimiDisi::TYazmaDenetimiDisi()
{
    ++denetimDisi();
}

TYazmaDenetimiDisi::~TYazmaDenetimiDisi()
{
    --denetimDisi();
}

void fnk_SaltOkumaDenetiminiKur()
{
    izleyiciKur();
    db::Connection::setWriteGuard([](const QString& sql) {
        // The company's rows only: the users, the settings and the program's own tables are no
        // screen area's.
        if (denetimDisi() > 0 || AktifTabloOnEki.isEmpty() || !sql.contains(AktifTabloOnEki, Qt::CaseInsensitive))
            return;
        if (fnk_EtkinEkranSaltOkunur())
            throw db::DbError(fnk_SaltOkumaMesaji(), {}, db::DbError::Cause::Refused);
    });
}
