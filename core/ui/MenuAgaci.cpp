/*
 * Shows a two-level menu, a tree of areas beside a panel with the chosen area's items, and builds
 * a popup menu of shortcuts. Both trees keep a numeric code on each row; a click reads it back and
 * either refills the second panel or passes the code to fnkMenuSEC, where the popup actions and
 * the settings button also end. The constructor styles everything and builds the popup but leaves
 * the area tree empty and hidden, so btn_MMenuCreateClick has to run once the user's rights are
 * known. Rights are asked for at each fill, and again when the popup is about to open.
 */
#include "core/ui/MenuAgaci.h"
#include "ui_MenuAgaci.h"

#include "core/ProgramState.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/MenuYetki.h"
#include "core/ui/SaltOkuma.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Role on column 0 that holds a row's menu code; dugum writes it and fnk_Kod reads it, so both
// must use the same role and column.
constexpr int kKodRolu = Qt::UserRole;
// Height in pixels of a one-line row in both trees; wrapped area names add to it.
constexpr int kSatirYuksekligi = 35;
constexpr int kAyiracYuksekligi = 12;

// The panel colours of the window skin: the menu panel and the sub-menu panel.
const QString kMenuRengi = u"#667382"_s;
const QString kAltMenuRengi = u"#c4cfd7"_s;

// The area icons by image index; the theme's pictures drawn in one colour, so they read on the
// panel's colour.
QString ikonAdi(int image)
{
    // The default arrow is also used on purpose: fnkMenuSECAltMenu asks for index 0 to get the
    // picture of its item rows.
    switch (image) {
    case 1:
        return u"system-shutdown"_s;
    case 2:
        return u"configure"_s;
    case 3:
        return u"view-calendar"_s;
    case 5:
        return u"view-pim-contacts"_s;
    case 6:
        return u"view-financial-account-cash"_s;
    case 7:
        return u"view-bank"_s;
    case 8:
        return u"package"_s;
    case 9:
        return u"document-edit"_s;
    case 11:
        return u"wallet-open"_s;
    case 12:
        return u"view-financial-list"_s;
    case 13:
        return u"view-pim-tasks"_s;
    case 14:
        return u"view-process-users"_s;
    case 16:
        return u"tools"_s;
    default:
        return u"go-next"_s;
    }
}

// Recolours a copy and keeps the picture's shape, so the caller can paint the same source again in
// another colour.
QPixmap boya(const QPixmap& kaynak, const QColor& renk)
{
    QPixmap p = kaynak;
    QPainter painter(&p);
    // SourceIn takes the colour from the fill and the transparency from the picture: under an
    // opaque white fill, a pixel of alpha 128 becomes white at alpha 128 and an empty pixel stays
    // empty. The default mode would give a solid square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(p.rect(), renk);
    // The painter must let go of the pixmap before it is returned.
    painter.end();
    return p;
}

// A selected row shows the picture in white.
QIcon tekRenkIkon(const QString& ad, int boyut, const QColor& renk)
{
    const QPixmap p = QIcon::fromTheme(ad).pixmap(boyut, boyut);
    // A theme without this picture gives a null pixmap, which cannot be painted on; the row or
    // button then has no icon.
    if (p.isNull())
        return {};
    QIcon icon(boya(p, renk));
    icon.addPixmap(boya(p, Qt::white), QIcon::Selected);
    return icon;
}

// The tree given as parent appends the row at top level and owns it, so a later clear() deletes it
// and pointers to it must not be kept.
QTreeWidgetItem* dugum(QTreeWidget* tree, const QString& caption, const QIcon& icon, int code)
{
    auto* n = new QTreeWidgetItem(tree, { caption });
    n->setIcon(0, icon);
    n->setData(0, kKodRolu, code);
    return n;
}

} // namespace

MenuAgaci::MenuAgaci(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::MenuAgaci)
{
    ui->setupUi(this);
    // The shared settings come first because they set eliding on the right, which is then replaced
    // for the area tree.
    agacAyarla(ui->TreeViewMenu);
    agacAyarla(ui->TreeViewAltMenu);
    ui->TreeViewMenu->setIconSize(QSize(32, 32));
    // Long area names wrap onto a second line rather than lose their end.
    ui->TreeViewMenu->setWordWrap(true);
    ui->TreeViewMenu->setTextElideMode(Qt::ElideNone);
    ui->TreeViewAltMenu->setIconSize(QSize(16, 16));
    ui->btnAyarlar->setIcon(tekRenkIkon(u"configure"_s, 32, Qt::white));
    ui->pnlAltMenu->hide();
    ui->TreeViewMenu->hide(); // until the menu is built after login

    // The selectors match object names from the form, so renaming a widget there silently drops
    // its style. %1 is the area panel's colour, used again for the selected sub-menu row, and %2
    // is the sub-menu panel's.
    setStyleSheet(uR"(
        #SVMenu, #TreeViewMenu { background: %1; color: white; border: none; }
        #TreeViewMenu { font-size: 14pt; outline: 0; }
        #TreeViewMenu::item { padding-left: 6px; border: none; }
        #TreeViewMenu::item:hover { background: #75828f; }
        #TreeViewMenu::item:selected { background: #4e5966; color: white; }
        #pnlMenuAlt { background: #58636f; border-top: 1px solid #4e5966; }
        #imgLogo { color: white; font-size: 13pt; font-weight: 600; }
        #btnAyarlar { border: none; border-radius: 4px; padding: 4px; }
        #btnAyarlar:hover { background: #75828f; }
        #pnlAltMenu, #TreeViewAltMenu { background: %2; color: #26313b; border: none; }
        #pnlAltMenu { border-right: 1px solid #a9b6c0; }
        #title_submenu { background: #b4c1cb; border-bottom: 1px solid #a3b1bc; }
        #lbl_altMenu { color: #26313b; font-size: 14pt; font-weight: 700; }
        #lbl_altmenu_bilgi { color: #3d4955; font-size: 9pt; }
        #TreeViewAltMenu { font-size: 12pt; outline: 0; }
        #TreeViewAltMenu::item { padding-left: 10px; border: none; }
        #TreeViewAltMenu::item:hover { background: #d6dee4; }
        #TreeViewAltMenu::item:selected { background: %1; color: white; }
        )"_s.arg(kMenuRengi, kAltMenuRengi));

    // itemClicked comes from the mouse, not from setCurrentItem, so selecting the first area in
    // btn_MMenuCreateClick does not open the sub-menu.
    connect(ui->TreeViewMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        ui->TreeViewMenu->setCurrentItem(n);
        TreeViewMenuClick();
    });
    connect(ui->TreeViewAltMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        ui->TreeViewAltMenu->setCurrentItem(n);
        TreeViewAltMenuClick();
    });
    connect(ui->btnAyarlar, &QToolButton::clicked, this, [] { fnkMenuSEC(5001); });
    // yetkileriUygula uses the popup without a null check, so it has to exist before the menu is
    // first built.
    popMainMenuKur();
}

MenuAgaci::~MenuAgaci() = default;

int MenuAgaci::fnk_Kod(const QTreeWidgetItem* node)
{
    // No node counts as a separator, which lets TreeViewAltMenuClick ignore both with one test.
    return node ? node->data(0, kKodRolu).toInt() : kMenuAyirac;
}

// Read-only, whole-row selection kept visible without focus, no border, buttons or lines.
void MenuAgaci::agacAyarla(QTreeWidget* tree)
{
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setIndentation(0);
    tree->setItemsExpandable(true);
    tree->setExpandsOnDoubleClick(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setFrameShape(QFrame::NoFrame);
    // Rows differ in height (separators, plain items, wrapped names); uniform heights would give
    // them all the height of the first row.
    tree->setUniformRowHeights(false);
    tree->setFocusPolicy(Qt::StrongFocus);
    // With no sideways scrolling, a caption wider than the panel has to be wrapped or elided.
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setTextElideMode(Qt::ElideRight);
    tree->header()->setStretchLastSection(true);
}

// Can be run again: the tree is emptied and refilled with the areas open at that moment. A closed
// area gets no row at all, and yetkileriUygula does not touch this tree, so a change of rights
// shows here after another run.
void MenuAgaci::btn_MMenuCreateClick()
{
    QTreeWidget* tree = ui->TreeViewMenu;
    tree->show();
    if (!ProgramInfo.ProgramAdi.isEmpty())
        ui->imgLogo->setText(ProgramInfo.ProgramAdi);
    tree->clear();
    // A caption too long for the panel wraps; its row grows by the lines it needs (the tree does
    // not measure wrapped rows by itself).
    tree->ensurePolished();
    // The style sheet's 14pt font is on the tree once it has been polished; measuring with an
    // earlier font would give wrong line counts.
    const QFontMetrics fm(tree->font());
    // Width left for text: the panel's minimum width less the icon and 28 pixels of allowance for
    // padding and gaps.
    const int metinGenisligi = ui->SVMenu->minimumWidth() - tree->iconSize().width() - 28;
    for (const AnaMenuDugumu& d : anaMenuDugumleri()) {
        if (!fnk_MenuAlaniAcik(d.code))
            continue;
        QTreeWidgetItem* n = dugum(tree, fnk_AnaMenuBasligi(d), tekRenkIkon(ikonAdi(d.image), 32, Qt::white), d.code);
        const int satir = fm.boundingRect(QRect(0, 0, metinGenisligi, 1000), Qt::TextWordWrap, n->text(0)).height()
            / fm.lineSpacing();
        // Each line after the first adds one line spacing. With a spacing of 22 and a measured
        // height of 44, satir is 2 and the row is 35 + 22 = 57 pixels high; max keeps a result of
        // 0 from shrinking the row.
        n->setSizeHint(0, QSize(0, kSatirYuksekligi + (std::max(satir, 1) - 1) * fm.lineSpacing()));
        n->setToolTip(0, n->text(0));
    }
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->topLevelItem(0)->setExpanded(true);
    yetkileriUygula();
}

namespace {

// An item is offered when its menu area is open; one that adds ("Satış Faturası Ekle") not to a
// user who may only read its screens: it would open a blank form that cannot be saved.
bool ogeGorunur(int code)
{
    return fnk_MenuAcik(code) && !(fnk_MenuOgesiEkler(code) && fnk_SaltOkunur(code));
}

} // namespace

// Runs after each build of the menu and before each opening of the popup, so the popup follows the
// current rights. It also sets the settings button.
void MenuAgaci::yetkileriUygula()
{
    ui->btnAyarlar->setVisible(fnk_MenuAcik(5001));
    // The search is recursive, so it also finds the actions inside the "Cari Hesap" submenu.
    const QList<QAction*> ogeler = m_popMainMenu->findChildren<QAction*>();
    for (QAction* a : ogeler) {
        const int code = a->data().toInt();
        // Separators, the submenu's own action and "Stok" carry no positive code; the latter two
        // are decided separately below.
        if (code > 0)
            a->setVisible(ogeGorunur(code));
    }
    if (QAction* stok = m_popMainMenu->findChild<QAction*>(u"Stok1"_s))
        stok->setVisible(fnk_MenuAlaniAcik(300));
    // Must follow the loop above, since it reads the visibility set there: the submenu stays while
    // at least one entry is visible, and disappears when codes 101 and 102 are both refused.
    if (QMenu* cari = m_popMainMenu->findChild<QMenu*>(u"CariHesap1"_s)) {
        bool acik = false;
        for (const QAction* a : cari->actions())
            acik = acik || a->isVisible();
        cari->menuAction()->setVisible(acik);
    }
}

void MenuAgaci::TreeViewMenuClick()
{
    const QTreeWidgetItem* n = ui->TreeViewMenu->currentItem();
    if (!n)
        return;
    fnkMenuSECAltMenu(fnk_Kod(n));
    // A second click on the same area may just have closed the panel; focus moves only when it is
    // open.
    if (ui->pnlAltMenu->isVisible())
        ui->TreeViewAltMenu->setFocus();
}

// Clicking the area already shown toggles the panel, another area keeps it open with new content:
// 300 opens it, 300 again closes it, and a different code then opens it. The list is refilled in
// every case, even when the panel was just hidden. The result is always 0.
int MenuAgaci::fnkMenuSECAltMenu(int MenuID)
{
    ui->lbl_altMenu->clear();
    ui->lbl_altmenu_bilgi->clear();
    if (m_altMenuTag == MenuID)
        ui->pnlAltMenu->setVisible(!ui->pnlAltMenu->isVisible());
    else
        ui->pnlAltMenu->show();
    m_altMenuTag = MenuID;
    ui->pnlAltMenu->raise();

    QTreeWidget* tree = ui->TreeViewAltMenu;
    tree->clear();
    const AltMenuIcerik icerik = fnk_AltMenuIcerik(MenuID);
    ui->lbl_altMenu->setText(icerik.baslik);
    ui->lbl_altmenu_bilgi->setText(icerik.bilgi);
    ui->lbl_altmenu_bilgi->setVisible(!icerik.bilgi.isEmpty());
    const QIcon ok = tekRenkIkon(ikonAdi(0), 16, QColor(kMenuRengi));
    bool oncekiAyirac = true; // no separator at the top or after another
    for (const AltMenuIcerik::Oge& o : icerik.ogeler) {
        const bool ayirac = o.code == kMenuAyirac;
        // Hidden items leave the flag alone, so separators around them collapse. For hidden,
        // separator, B, separator, hidden, separator, D the list becomes B, separator, D.
        if (ayirac ? oncekiAyirac : !ogeGorunur(o.code))
            continue;
        oncekiAyirac = ayirac;
        QTreeWidgetItem* n = dugum(tree, o.caption, ayirac ? QIcon() : ok, o.code);
        n->setSizeHint(0, QSize(0, ayirac ? kAyiracYuksekligi : kSatirYuksekligi));
        // Enabled but not selectable: the row never gets the selection colour, and a click on it
        // is dropped by its code in TreeViewAltMenuClick.
        if (ayirac)
            n->setFlags(Qt::ItemIsEnabled);
    }
    return 0;
}

void MenuAgaci::TreeViewAltMenuClick()
{
    const int code = fnk_Kod(ui->TreeViewAltMenu->currentItem());
    if (code != kMenuAyirac)
        fnkMenuSEC(code);
}

void MenuAgaci::fnk_MainMenuFonk(int tag)
{
    fnkMenuSEC(tag);
}

// Four shortcuts: the account area's three lists, the stock area (no items yet) and the settings.
void MenuAgaci::popMainMenuKur()
{
    // Called once, from the constructor; this widget owns the popup and, through it, the submenu
    // and actions.
    m_popMainMenu = new QMenu(this);
    m_popMainMenu->setObjectName(u"popMainMenu"_s);
    const QString stil = uR"(
        QMenu { background: %2; color: #26313b; font-family: "Noto Sans"; font-size: 12pt; border: 1px solid %1; }
        QMenu::item { padding: 6px 28px 6px 10px; }
        QMenu::icon { left: 8px; }
        QMenu::item:selected { background: %1; color: white; }
        QMenu::separator { height: 1px; background: %1; margin: 3px 0 3px 40px; }
        )"_s.arg(kMenuRengi, kAltMenuRengi);
    m_popMainMenu->setStyleSheet(stil);
    connect(m_popMainMenu, &QMenu::aboutToShow, this, &MenuAgaci::yetkileriUygula);

    // The object name is how yetkileriUygula finds "Stok1", and "CariHesap1" below likewise; a
    // renamed one would be skipped there without any error. The tag is both the code sent on a
    // click and the one checked for rights.
    const auto oge = [this](QMenu* menu, const QString& ad, const QString& caption, int tag) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(ad);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, a] { fnk_MainMenuFonk(a->data().toInt()); });
        return a;
    };
    const QColor koyu(u"#3d4955"_s);
    QMenu* cari = m_popMainMenu->addMenu(tekRenkIkon(ikonAdi(5), 22, koyu), u"Cari Hesap"_s);
    cari->setObjectName(u"CariHesap1"_s);
    cari->setStyleSheet(stil);
    oge(cari, u"CariListesi1"_s, u"Cari Listesi"_s, 101);
    oge(cari, u"CariHareketler1"_s, u"Cari Hareketler"_s, 102);
    // Shares code 102 with the entry above, so both lead to the same place and are shown or hidden
    // together.
    oge(cari, u"BorcAlacakRaporlari1"_s, u"Borç/Alacak Raporları"_s, 102);
    oge(m_popMainMenu, u"Stok1"_s, u"Stok"_s, 0)->setIcon(tekRenkIkon(ikonAdi(8), 22, koyu));
    m_popMainMenu->addSeparator()->setObjectName(u"N1"_s);
    oge(m_popMainMenu, u"Ayarlar1"_s, u"Program Ayarları"_s, 5001);
}

// The accessors from here on hand out widgets that belong to the form; they live as long as this
// widget and callers must not delete them.
QFrame* MenuAgaci::SVMenu() const
{
    return ui->SVMenu;
}
QTreeWidget* MenuAgaci::TreeViewMenu() const
{
    return ui->TreeViewMenu;
}
QToolButton* MenuAgaci::btnAyarlar() const
{
    return ui->btnAyarlar;
}
QFrame* MenuAgaci::pnlAltMenu() const
{
    return ui->pnlAltMenu;
}
QLabel* MenuAgaci::lbl_altMenu() const
{
    return ui->lbl_altMenu;
}
QLabel* MenuAgaci::lbl_altmenu_bilgi() const
{
    return ui->lbl_altmenu_bilgi;
}
QTreeWidget* MenuAgaci::TreeViewAltMenu() const
{
    return ui->TreeViewAltMenu;
}
