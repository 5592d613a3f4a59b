#pragma once
// The main window: a borderless window with its own title strip and caption buttons, the page
// control whose first page (" BAŞLANGIÇ ") hosts the menu and the home page and whose other
// pages each hold one form, and the status strip.
//
// Invariants: the start page never closes. A form shown as a page is a child of its page only
// while the page exists: closing the page takes the form off and hides it first, so the form
// (and every global pointing at it) outlives the page. A form that refuses its close keeps its
// page, and keeps the program open.
//
// Start-up: the constructor only builds widgets. FormCreate (folders, identity, look) runs
// before the window shows, FormShow (settings, side databases, client decision, database,
// connection) on its first show, and tmrShowTimer 100 ms later.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class MenuAgaci;
class TfrmContent;
class QMenu;
class QTimer;
namespace Ui {
class TfrmAnaForm;
}

class TfrmAnaForm : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAnaForm(QWidget* parent = nullptr);
    ~TfrmAnaForm() override;

    // ---- start-up
    void FormCreate();
    void FormShow();
    void tmrShowTimer();
    QTimer* tmrShow;
    // Ends the program when the login loop ends without a login (exit code 0). The program's
    // message loop is running then; a test that drives the start without it puts its own here.
    std::function<void(int)> fnk_ProgramiBitir;

    // ---- tabs
    // Shows the form as a page ("pform_" + its name): a new page with the form's caption, or the
    // form's existing page made current. The caller shows the form afterwards.
    void fnk_TabForm_Show(QWidget* myform, bool AutoShow = true);
    // Closes the form's page with the same question as the tab's close button; `sor` false closes
    // it without the question (a form whose work is done and handed on).
    void fnk_TabForm_Close(QWidget* myform, bool sor = true);
    QWidget* fnk_TabFind(const QWidget* myform) const;
    QWidget* fnk_TabFindName(const QString& vTabSheetName) const;
    // Frees the page of the named form and the form itself; the caller makes the form anew.
    void fnk_TabReCreate(const QString& vFormName);
    // The close question of the page at `index`; on "Evet" the form is closed and taken off the
    // page. canClose stays false for the start page, any other answer, or a form that refuses.
    void pageCtrlMainCanCloseEx(int index, bool& canClose);
    void pageCtrlMainPageChanging(int index);
    // "Tüm Sekmeleri Kapat": one question, then every page but the start page closes; a form kept
    // by its own question's "İptal" keeps its page, in front. True when all closed.
    bool fnk_TumSekmeleriKapat();
    // "Şirket Değiştir" (6001): the pages close as "Tüm Sekmeleri Kapat" closes them; when none
    // stayed open, the program is started again (into the login) and this run ends as "Programdan
    // Çık" ends it, without its question. A program that cannot be started again is reported and
    // this run goes on. True when the run ends.
    bool fnk_SirketDegistir();
    // The tab list (the button left of the tabs and the tab strip's right click): every open page,
    // the start page first, to bring to the front however far the strip has scrolled, and the
    // closing of all of them.
    QMenu* sekmeMenusu() const { return m_sekmeMenusu; }

    // ---- start-up steps and chrome
    // The missing seed records of the company and period; false when a check could not run (the
    // error window has shown why).
    bool btnIlkKayitlarClick();
    // The menu tree on the start page (made once), its pop-up on the main-menu button, and the
    // dispatcher's hooks into this window.
    void btn_MMenuCreateClick();
    void btnClientServerAyarClick();
    bool btnAppIniSaveClick();
    // Loads the look: the skin folder's "zelvo.qss" when present, else the built-in one. Throws
    // db::DbError when the skin folder's file cannot be read.
    void btnLoad_DevExp_SkinClick();
    void btn_SkinLoadClick();
    void btnFormResizeClick();
    void btnMinimizeClick();
    void btnWinStateClick();
    void btnKapatFullClick();
    // F11: the start page's information memo becomes visible.
    void fnk_BilgiGoster();
    // The closing question (none while the company switch ends the run); canClose is false only
    // when the answer is "Hayır" or a tabbed form refuses its own close.
    void FormCloseQuery(bool& canClose);

    // Docks the home page (the program's single one when none is given) into the start page and
    // starts its start timer; F11 then also shows its information tab. The page is not this
    // window's: closing the window gives it back undocked, so the single one lives on.
    void fnk_AnaSayfaYerlestir(TfrmContent* icerik = nullptr);
    // The menu helper's widget goes into the start page's menu panel, above its bottom strip.
    void fnk_MenuYerlestir(QWidget* menu);
    // The status strip's company and user from the data module's active rows.
    void fnk_AltPanelGuncelle();

    std::unique_ptr<Ui::TfrmAnaForm> ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointer<MenuAgaci> m_menu;
    QPointer<TfrmContent> m_icerik;
    QMenu* m_sekmeMenusu = nullptr;
    // Set while the company switch closes the window: the user already chose to leave.
    bool m_kapanisSorusuz = false;
    QWidget* sayfaFormu(const QWidget* page) const;
    void sekmeMenusunuDoldur();
    // Closes every form page, last first, without the page question; false when one refused.
    bool sayfalariKapat();
    // Hides the form and takes it off its page, so the page can go.
    static void formuSayfadanAl(QWidget* form);
    void sayfaKapat(int index, bool sor = true);
    // Closes the form and takes it off its page; false when the form refused its close.
    static bool formuKapat(QWidget* form);
    Qt::Edges kenarlar(const QPoint& pos) const;
    void FormResize();
};

// The single instance, made on first use and kept for the run.
TfrmAnaForm& frmAnaForm();
// Appends a line to the main window's information memo (F11 shows it).
void fnk_AnaFormBilgiSatiri(const QString& satir);
