#pragma once
// The program's menu on the start page: the left menu panel SVMenu with the areas (TreeViewMenu)
// and a bottom strip with the logo and the settings picture btnAyarlar; beside it the sub-menu
// panel pnlAltMenu with the chosen area's title, description and items (TreeViewAltMenu); and the
// pop-up menu popMainMenu that the main window hangs on its main-menu button. Clicking an item
// passes its code to the dispatcher (MenuSEC.h).
//
// Invariants: a node carries its code (Qt::UserRole), a separator -1; the sub-menu panel
// remembers the area it shows (its tag), so clicking that area again hides or shows it. Items the
// logged-in user's menu restrictions close are not shown (MenuYetki.h), nor an area left empty. Every
// caption but the fixed ones comes from the language file when the menu is built or an area opened.
#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class MenuAgaci;
}

class MenuAgaci : public QWidget {
    Q_OBJECT
public:
    explicit MenuAgaci(QWidget* parent = nullptr);
    ~MenuAgaci() override;

    // The code a node carries.
    static int fnk_Kod(const QTreeWidgetItem* node);

    // Builds the main tree (the areas with their captions and icons), the first area selected.
    void btn_MMenuCreateClick();
    // Opens or toggles the sub-menu of the selected area.
    void TreeViewMenuClick();
    // Fills and shows (or, for the area already shown, toggles) the sub-menu panel; returns 0.
    int fnkMenuSECAltMenu(int MenuID);
    // Dispatches the selected sub-menu item; a separator does nothing.
    void TreeViewAltMenuClick();
    // A pop-up item: dispatches its code.
    void fnk_MainMenuFonk(int tag);

    QFrame* SVMenu() const;
    QTreeWidget* TreeViewMenu() const;
    QToolButton* btnAyarlar() const;
    QFrame* pnlAltMenu() const;
    QLabel* lbl_altMenu() const;
    QLabel* lbl_altmenu_bilgi() const;
    QTreeWidget* TreeViewAltMenu() const;
    QMenu* popMainMenu() const { return m_popMainMenu; }
    // The area the sub-menu panel was last filled for (0 before the first).
    int altMenuTag() const { return m_altMenuTag; }

    // Hides the settings button and the pop-up items the logged-in user may not open.
    void yetkileriUygula();

private:
    void agacAyarla(QTreeWidget* tree);
    void popMainMenuKur();

    std::unique_ptr<Ui::MenuAgaci> ui;
    QMenu* m_popMainMenu;
    int m_altMenuTag = 0;
};
