#include "core/ui/AnaFormU.h"

#include "core/AnaFormIslem.h"
#include "core/Baslangic.h"
#include "core/DBCreateU.h"
#include "core/EDonusumOturum.h"
#include "core/ErrorU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/IlkKayitlar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/LoginU.h"
#include "core/ui/MainContentU.h"
#include "core/ui/MenuAgaci.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/ProgAyarlarU.h"
#include "core/ui/SaltOkuma.h"
#include "core/ui/mainLoadU.h"
#include "platform/db/DbError.h"
#include "ui_AnaFormU.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kSayfaOnEki = u"pform_"_s;
constexpr int kKenar = 5; // the grip of the resizing edges of a normal window

QIcon temaSimgesi(const QWidget* w, const QString& ad, QStyle::StandardPixmap yedek)
{
    return QIcon::fromTheme(ad, w->style()->standardIcon(yedek));
}

enum class BaslikDugmesi { Kucult, Buyut, GeriAl, Kapat };

// The caption buttons' glyphs: thin light lines drawn here, sharp at any screen scale and
// readable on the dark title strip (the theme's window icons are drawn for light backgrounds).
QIcon baslikSimgesi(BaslikDugmesi d)
{
    QIcon icon;
    for (const qreal olcek : { 1.0, 2.0 }) {
        QPixmap p(QSize(16, 16) * olcek);
        p.setDevicePixelRatio(olcek);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0xe6, 0xed, 0xf5), 1.0));
        switch (d) {
        case BaslikDugmesi::Kucult:
            g.drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
            break;
        case BaslikDugmesi::Buyut:
            g.drawRect(QRectF(3.5, 3.5, 9, 9));
            break;
        case BaslikDugmesi::GeriAl:
            g.drawRect(QRectF(3.5, 5.5, 7, 7));
            g.drawPolyline(QPolygonF({ { 5.5, 5.5 }, { 5.5, 3.5 }, { 12.5, 3.5 }, { 12.5, 10.5 }, { 10.5, 10.5 } }));
            break;
        case BaslikDugmesi::Kapat:
            g.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            g.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
            break;
        }
        g.end();
        icon.addPixmap(p);
    }
    return icon;
}

QString alanMetni(db::Dataset& ds, const QString& alan)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    const db::Field* f = ds.findField(alan);
    return f ? f->asString() : QString();
}
} // namespace

TfrmAnaForm& frmAnaForm()
{
    static TfrmAnaForm* instance = new TfrmAnaForm;
    return *instance;
}

void fnk_AnaFormBilgiSatiri(const QString& satir)
{
    frmAnaForm().ui->mmInfo->appendPlainText(satir);
}

TfrmAnaForm::TfrmAnaForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , fnk_ProgramiBitir([](int kod) { QCoreApplication::exit(kod); })
    , ui(std::make_unique<Ui::TfrmAnaForm>())
{
    ui->setupUi(this);
    setObjectName(u"frmAnaForm"_s);
    setMouseTracking(true);

    tmrShow = new QTimer(this);
    tmrShow->setObjectName(u"tmrShow"_s);
    tmrShow->setInterval(100);
    tmrShow->setSingleShot(true);
    fnk_ZamanlayiciyaBagla(tmrShow, this, [this] { tmrShowTimer(); });

    // The main-menu button stands left of the tabs; the caption buttons float at the top right.
    ui->pageCtrlMain->setCornerWidget(ui->pnlTabMenu, Qt::TopLeftCorner);
    ui->pnlTabMenu->show();
    ui->btnMainMenu->setIcon(temaSimgesi(this, u"application-menu"_s, QStyle::SP_FileDialogListView));
    ui->btnMainMenu->setIconSize({ 22, 22 });
    ui->btnMinimize->setIcon(baslikSimgesi(BaslikDugmesi::Kucult));
    ui->btnKapatFull->setIcon(baslikSimgesi(BaslikDugmesi::Kapat));
    for (QToolButton* b : { ui->btnMinimize, ui->btnWinState, ui->btnKapatFull }) {
        b->setFixedSize(48, 32);
        b->setIconSize({ 16, 16 });
    }

    QTabBar* bar = ui->pageCtrlMain->tabBar();
    bar->setDrawBase(false);
    bar->setTabButton(0, QTabBar::RightSide, nullptr);
    bar->setTabButton(0, QTabBar::LeftSide, nullptr);
    // With many pages the tabs keep a readable part of their titles (the whole one is the tooltip)
    // and the strip scrolls; the tab list reaches any page, the start page among them.
    bar->setUsesScrollButtons(true);
    bar->setStyleSheet(u"QTabBar::tab { min-width: 7em; }"_s);
    auto* btnSekmeler = new QToolButton(ui->pnlTabMenu);
    btnSekmeler->setObjectName(u"btnSekmeler"_s);
    btnSekmeler->setToolTip(u"Açık Sekmeler"_s);
    btnSekmeler->setIcon(temaSimgesi(this, u"go-down"_s, QStyle::SP_ArrowDown));
    btnSekmeler->setIconSize({ 16, 16 });
    btnSekmeler->setFixedSize(36, 36);
    btnSekmeler->setAutoRaise(true);
    btnSekmeler->setPopupMode(QToolButton::InstantPopup);
    m_sekmeMenusu = new QMenu(btnSekmeler);
    m_sekmeMenusu->setObjectName(u"popSekmeler"_s);
    btnSekmeler->setMenu(m_sekmeMenusu);
    ui->lytTabMenu->addWidget(btnSekmeler);
    connect(m_sekmeMenusu, &QMenu::aboutToShow, this, &TfrmAnaForm::sekmeMenusunuDoldur);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
        [this, bar](const QPoint& p) { m_sekmeMenusu->popup(bar->mapToGlobal(p)); });
    bar->installEventFilter(this);
    ui->pageCtrlMain->installEventFilter(this);
    ui->pnlMainFormTitle->installEventFilter(this);
    connect(ui->pageCtrlMain, &QTabWidget::tabCloseRequested, this, [this](int index) { sayfaKapat(index); });
    connect(ui->pageCtrlMain, &QTabWidget::currentChanged, this, &TfrmAnaForm::pageCtrlMainPageChanging);
    pageCtrlMainPageChanging(ui->pageCtrlMain->currentIndex());

    connect(ui->btnMinimize, &QToolButton::clicked, this, &TfrmAnaForm::btnMinimizeClick);
    connect(ui->btnWinState, &QToolButton::clicked, this, &TfrmAnaForm::btnWinStateClick);
    connect(ui->btnKapatFull, &QToolButton::clicked, this, &TfrmAnaForm::btnKapatFullClick);

    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    f11->setObjectName(u"actBilgi"_s);
    f11->setContext(Qt::WindowShortcut);
    connect(f11, &QShortcut::activated, this, &TfrmAnaForm::fnk_BilgiGoster);

    // The status strip follows the active company and user as the login moves them.
    TfrmData& d = frmData();
    for (db::Dataset* ds : { &d.AktifSirket, &d.AKtifUser }) {
        connect(ds, &db::RowSet::dataReset, this, &TfrmAnaForm::fnk_AltPanelGuncelle);
        connect(ds, &db::RowSet::currentChanged, this, &TfrmAnaForm::fnk_AltPanelGuncelle);
        connect(ds, &db::RowSet::rowChanged, this, &TfrmAnaForm::fnk_AltPanelGuncelle);
    }
    fnk_AltPanelGuncelle();
    btn_SkinLoadClick();
    btnFormResizeClick();
}

TfrmAnaForm::~TfrmAnaForm()
{
    // The home page is only docked here: it outlives this window (a later main window docks the
    // same page), so it is taken off before the window's children go, and its start waits for
    // the next docking.
    if (m_icerik && isAncestorOf(m_icerik)) {
        m_icerik->tmrBaslat->stop();
        m_icerik->hide();
        m_icerik->setParent(nullptr);
    }
    // So are the screens docked in its pages: each is one instance for the run.
    for (int i = ui->pageCtrlMain->count() - 1; i >= 0; --i)
        if (QWidget* form = sayfaFormu(ui->pageCtrlMain->widget(i)))
            formuSayfadanAl(form);
    // The dispatcher outlives this window: hooks that call into it must not outlive it.
    TMenuBaglantilari& b = MenuBaglantilari();
    if (b.dialogSahibi == this) {
        b.tabGoster = nullptr;
        b.programiKapat = nullptr;
        b.sirketDegistir = nullptr;
        b.dialogSahibi = nullptr;
    }
}

// ---- start-up ---------------------------------------------------------------------------------

void TfrmAnaForm::FormCreate()
{
    ui->pageCtrlMain->setCurrentWidget(ui->tabmain_start);
    // Turkish formats for the program itself (the system's settings are never changed), the
    // identity and the folders.
    fnk_BaslangicOncesi(fnk_ProgramKlasoru());
    setWindowTitle(ProgramInfo.ProgramAdi + u" - ver: "_s + ProgramInfo.surumText);
    ui->lblTitle->setText(ProgramInfo.ProgramAdi);
    ui->lblProgramAdi_Alt->setText(windowTitle());
    try {
        btnLoad_DevExp_SkinClick();
    } catch (const db::DbError& e) {
        // The default look stays; start-up goes on.
        Dialogs::error(e.message());
    }
}

void TfrmAnaForm::FormShow()
{
    // Settings file, side databases, connection settings, client decision, table prefixes,
    // database wizard when needed, connection: the steps the program's entry shares.
    const BaslangicSonucu r = fnk_BaglantiAdimlari(
        fnk_KurulumKlasoru(),
        [] {
            frmDbCreate().edtTableOnEki->setText(DBConnInfo.tabloAdi_Main);
            frmDbCreate().fnk_Hazirla();
            return frmDbCreate().exec() == QDialog::Accepted;
        },
        [this] { btnClientServerAyarClick(); });
    showMaximized();
    btn_SkinLoadClick();
    if (!r.baglandi) {
        // The window stays without login and menu until the user closes it.
        TfrmError::fnk_HataGoster({ u"HATA : "_s, r.hata, TfrmData::fnk_VeriDosyasi() });
        return;
    }
    setWindowTitle(fnk_PencereBasligi(ui->lblTitle->text(), ProgramInfo.surumText, DBConnInfo.Db_Type));
    ui->lblProgramAdi_Alt->setText(windowTitle());
    frmLogin().lblProgInfo()->setText(u"Zelvo - ver "_s + ProgramInfo.surumText + u" "_s + DBConnInfo.Db_Type);
    tmrShow->start();
    btnAppIniSaveClick();
}

void TfrmAnaForm::tmrShowTimer()
{
    tmrShow->stop();
    showMaximized();
    // Login: the window opens again until a company is logged in or the user leaves it.
    while (!UserInfo.isLogin && !frmLogin().cbClose()->isChecked())
        frmLogin().fnkLoginFormAc(u"KullaniciPanel"_s);
    if (!UserInfo.isLogin) {
        fnk_ProgramiBitir(0);
        return;
    }
    btn_MMenuCreateClick();
    FrmAyarlar()->btn_YukleER_ParaBirimClick();
    if (!btnIlkKayitlarClick())
        return; // the error was shown; the start-up run ends here
    // The home page docks before the splash: its reads run on workers while the splash makes
    // its forms on this thread, and the page is drawn behind it as the rows arrive.
    fnk_AnaSayfaYerlestir();
    TfrmAcilisForm(this).fnk_Goster();
    // The e-invoice login runs once from its own timer; its errors are not shown.
    EDonusumOturumGirisleri().fnk_BaslangicGirisiBaslat();
    fnk_AltPanelGuncelle();
}

void TfrmAnaForm::btn_MMenuCreateClick()
{
    if (!m_menu) {
        m_menu = new MenuAgaci;
        fnk_MenuYerlestir(m_menu);
        ui->btnMainMenu->setMenu(m_menu->popMainMenu());
        ui->btnMainMenu->setPopupMode(QToolButton::InstantPopup);
        TMenuBaglantilari& b = MenuBaglantilari();
        b.tabGoster = [this](QWidget* form) { fnk_TabForm_Show(form); };
        b.dialogSahibi = this;
        b.programiKapat = [this] { btnKapatFullClick(); };
        b.sirketDegistir = [this] { fnk_SirketDegistir(); };
    }
    m_menu->btn_MMenuCreateClick();
}

bool TfrmAnaForm::btnIlkKayitlarClick()
{
    return fnk_IlkKayitlar();
}

void TfrmAnaForm::btnClientServerAyarClick()
{
    ui->lblClientServer->setText(fnk_IstemciKarariUygula());
}

bool TfrmAnaForm::btnAppIniSaveClick()
{
    return fnk_AppIniKaydet(AktifDizin.dir_Root + u"app-ayar.ini"_s);
}

void TfrmAnaForm::btnLoad_DevExp_SkinClick()
{
    const QString kendi = AktifDizin.dir_Skin + u"zelvo.qss"_s;
    const QString dosya = !AktifDizin.dir_Skin.isEmpty() && QFile::exists(kendi) ? kendi : u":/skin/zelvo.qss"_s;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(u"Görünüm dosyası okunamadı: "_s + dosya + u"\n"_s + f.errorString());
    qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
}

void TfrmAnaForm::btn_SkinLoadClick()
{
    // The menu panel and its tree in the deep colour with white text; the sub-menu panel light.
    auto boya = [](QWidget* w, int renk, const QColor& yazi) {
        if (!w)
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fnk_RenkDegeri(renk));
        p.setColor(QPalette::Base, fnk_RenkDegeri(renk));
        p.setColor(QPalette::WindowText, yazi);
        p.setColor(QPalette::Text, yazi);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    boya(ui->pnlMenuHost, kRenkMenuPaneli, Qt::white);
    boya(findChild<QWidget*>(u"SVMenu"_s), kRenkMenuPaneli, Qt::white);
    boya(findChild<QWidget*>(u"TreeViewMenu"_s), kRenkMenuPaneli, Qt::white);
    boya(findChild<QWidget*>(u"pnlAltMenu"_s), kRenkAltMenuPaneli, QColor(0x1f, 0x29, 0x33));
}

// ---- chrome -----------------------------------------------------------------------------------

void TfrmAnaForm::btnFormResizeClick()
{
    // A maximised window has no resizing edges; a normal one keeps a thin grip around it.
    const int kenar = isMaximized() ? 0 : kKenar;
    ui->lytAna->setContentsMargins(kenar, kenar, kenar, kenar);
    ui->pnlToolbar1->move(width() - ui->pnlToolbar1->width() - kenar, kenar);
    ui->pnlToolbar1->raise();
    ui->pnlToolbar1->show();
    ui->btnWinState->setIcon(baslikSimgesi(isMaximized() ? BaslikDugmesi::GeriAl : BaslikDugmesi::Buyut));
}

void TfrmAnaForm::FormResize()
{
    btnFormResizeClick();
}

void TfrmAnaForm::btnMinimizeClick()
{
    showMinimized();
}

void TfrmAnaForm::btnWinStateClick()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TfrmAnaForm::btnKapatFullClick()
{
    close();
}

void TfrmAnaForm::fnk_BilgiGoster()
{
    ui->mmInfo->setVisible(true);
    if (m_icerik)
        m_icerik->fnk_BilgiGoster();
}

void TfrmAnaForm::fnk_AnaSayfaYerlestir(TfrmContent* icerik)
{
    if (!icerik)
        icerik = &frmContent();
    m_icerik = icerik;
    // The rights first: the page's first paint already leaves out what the user may not open.
    icerik->fnk_YetkileriUygula();
    ui->lytContent->insertWidget(0, icerik, 1);
    icerik->page_mainAlt->setCurrentWidget(icerik->tab_webmain);
    icerik->show();
    icerik->tmrBaslat->start();
}

void TfrmAnaForm::fnk_MenuYerlestir(QWidget* menu)
{
    ui->lytMenuYeri->addWidget(menu);
    btn_SkinLoadClick();
}

void TfrmAnaForm::fnk_AltPanelGuncelle()
{
    TfrmData& d = frmData();
    ui->lblSirketAdi->setText(alanMetni(d.AktifSirket, u"SirketAdi"_s));
    ui->lblKullaniciAdi->setText(alanMetni(d.AKtifUser, u"KullaniciAdi"_s));
}

void TfrmAnaForm::FormCloseQuery(bool& canClose)
{
    canClose = m_kapanisSorusuz
        || Dialogs::fnk_MesajKutusu(
               u"Programı Kapatmak İstediğinize Emin misiniz?"_s + u"\r"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
            != Dialogs::mrNo;
    if (!canClose)
        return;
    // Each tabbed form checks its own unsaved work first; one that refuses keeps the program open
    // and is brought to the front (the others close).
    canClose = sayfalariKapat();
}

bool TfrmAnaForm::sayfalariKapat()
{
    // A form whose own question is answered "İptal" keeps its page; the others still close, and
    // the leftmost page kept comes to the front.
    QTabWidget* pc = ui->pageCtrlMain;
    QWidget* kalan = nullptr;
    for (int i = pc->count() - 1; i >= 0; --i) {
        QWidget* page = pc->widget(i);
        QWidget* form = sayfaFormu(page);
        if (!form)
            continue;
        if (!form->isHidden() && !form->close()) {
            kalan = page;
            continue;
        }
        formuSayfadanAl(form);
        pc->removeTab(i);
        page->setObjectName({});
        page->deleteLater();
    }
    if (!kalan)
        return true;
    pc->setCurrentWidget(kalan);
    return false;
}

bool TfrmAnaForm::fnk_TumSekmeleriKapat()
{
    if (ui->pageCtrlMain->count() <= 1)
        return true;
    if (Dialogs::fnk_MesajKutusu(u"Açık sekmelerin tümü kapatılsın mı?"_s, DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    return sayfalariKapat();
}

bool TfrmAnaForm::fnk_SirketDegistir()
{
    const TSirketDegistirme karar = fnk_SirketDegistirmeKarari(
        fnk_TumSekmeleriKapat(), QCoreApplication::applicationFilePath(), QCoreApplication::arguments());
    if (!karar.yenidenBaslat)
        return false;
    // The new run starts before this one ends, so a program that cannot start again leaves the
    // user in this run rather than in none.
    if (!fnk_ProgramBaslatici()(karar.program, karar.argumanlar)) {
        Dialogs::error(u"Program yeniden başlatılamadı:\n"_s + karar.program);
        return false;
    }
    m_kapanisSorusuz = true;
    const bool kapandi = close();
    m_kapanisSorusuz = false;
    return kapandi;
}

void TfrmAnaForm::sekmeMenusunuDoldur()
{
    m_sekmeMenusu->clear();
    QTabWidget* pc = ui->pageCtrlMain;
    for (int i = 0; i < pc->count(); ++i) {
        QAction* a = m_sekmeMenusu->addAction(pc->tabText(i).trimmed());
        a->setCheckable(true);
        a->setChecked(i == pc->currentIndex());
        connect(a, &QAction::triggered, this, [pc, page = QPointer<QWidget>(pc->widget(i))] {
            if (page)
                pc->setCurrentWidget(page);
        });
    }
    m_sekmeMenusu->addSeparator();
    QAction* hepsi = m_sekmeMenusu->addAction(u"Tüm Sekmeleri Kapat"_s);
    hepsi->setObjectName(u"mnTumSekmeleriKapat"_s);
    hepsi->setEnabled(pc->count() > 1);
    connect(hepsi, &QAction::triggered, this, &TfrmAnaForm::fnk_TumSekmeleriKapat);
}

void TfrmAnaForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TfrmAnaForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmAnaForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

Qt::Edges TfrmAnaForm::kenarlar(const QPoint& pos) const
{
    Qt::Edges e;
    if (isMaximized() || isFullScreen())
        return e;
    if (pos.x() < kKenar)
        e |= Qt::LeftEdge;
    if (pos.x() >= width() - kKenar)
        e |= Qt::RightEdge;
    if (pos.y() < kKenar)
        e |= Qt::TopEdge;
    if (pos.y() >= height() - kKenar)
        e |= Qt::BottomEdge;
    return e;
}

void TfrmAnaForm::mouseMoveEvent(QMouseEvent* event)
{
    const Qt::Edges e = kenarlar(event->position().toPoint());
    if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (e & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (e & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TfrmAnaForm::mousePressEvent(QMouseEvent* event)
{
    const Qt::Edges e = kenarlar(event->position().toPoint());
    if (event->button() == Qt::LeftButton && e && windowHandle()) {
        windowHandle()->startSystemResize(e);
        return;
    }
    QWidget::mousePressEvent(event);
}

bool TfrmAnaForm::eventFilter(QObject* watched, QEvent* event)
{
    QTabBar* bar = ui->pageCtrlMain->tabBar();
    if (event->type() == QEvent::MouseButtonRelease && watched == bar) {
        auto* m = static_cast<QMouseEvent*>(event);
        const int index = bar->tabAt(m->position().toPoint());
        if (m->button() == Qt::MiddleButton && index > 0) {
            sayfaKapat(index);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && !isMaximized() && windowHandle()) {
        // The borderless window moves by its tab strip (outside the tabs) and its title strip.
        auto* m = static_cast<QMouseEvent*>(event);
        const bool bosYer = (watched == bar && bar->tabAt(m->position().toPoint()) < 0)
            || (watched == ui->pageCtrlMain && m->position().y() < bar->height()) || watched == ui->pnlMainFormTitle;
        if (m->button() == Qt::LeftButton && bosYer) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == ui->pnlMainFormTitle || watched == bar)) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (watched == ui->pnlMainFormTitle || bar->tabAt(m->position().toPoint()) < 0) {
            btnWinStateClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- tabs -------------------------------------------------------------------------------------

QWidget* TfrmAnaForm::fnk_TabFindName(const QString& vTabSheetName) const
{
    const QTabWidget* pc = ui->pageCtrlMain;
    for (int i = 0; i < pc->count(); ++i)
        if (pc->widget(i)->objectName() == vTabSheetName)
            return pc->widget(i);
    return nullptr;
}

QWidget* TfrmAnaForm::fnk_TabFind(const QWidget* myform) const
{
    return myform ? fnk_TabFindName(kSayfaOnEki + myform->objectName()) : nullptr;
}

QWidget* TfrmAnaForm::sayfaFormu(const QWidget* page) const
{
    if (!page || !page->objectName().startsWith(kSayfaOnEki))
        return nullptr;
    return page->findChild<QWidget*>(page->objectName().mid(kSayfaOnEki.size()), Qt::FindDirectChildrenOnly);
}

void TfrmAnaForm::formuSayfadanAl(QWidget* form)
{
    form->hide();
    form->setParent(nullptr);
}

void TfrmAnaForm::fnk_TabForm_Show(QWidget* myform, bool)
{
    if (!myform)
        return;
    QTabWidget* pc = ui->pageCtrlMain;
    QWidget* page = fnk_TabFind(myform);
    if (!page) {
        page = new QWidget;
        page->setObjectName(kSayfaOnEki + myform->objectName());
        auto* lyt = new QVBoxLayout(page);
        lyt->setContentsMargins(0, 0, 0, 0);
        // The tab's tooltip is the form's own hint, or else its whole title (the tab may cut it).
        const int i = pc->addTab(page, myform->windowTitle());
        pc->setTabToolTip(i, myform->toolTip().isEmpty() ? myform->windowTitle() : myform->toolTip());
        // The tab follows the caption the form takes later.
        connect(myform, &QWidget::windowTitleChanged, page, [pc, page, myform](const QString& baslik) {
            const int j = pc->indexOf(page);
            pc->setTabText(j, baslik);
            if (myform->toolTip().isEmpty())
                pc->setTabToolTip(j, baslik);
        });
    }
    if (myform->parentWidget() != page) {
        myform->setParent(page, Qt::Widget);
        // Docked hidden: a form taken into a page that is not showing yet would count as shown
        // already, and the opener's show would not run its show handler (which loads its data).
        myform->hide();
        page->layout()->addWidget(myform);
    }
    pc->setCurrentWidget(page);
}

void TfrmAnaForm::pageCtrlMainCanCloseEx(int index, bool& canClose)
{
    canClose = false;
    QWidget* form = sayfaFormu(ui->pageCtrlMain->widget(index));
    if (!form)
        return;
    // A screen with unsaved rows asks "Değişiklikler kaydedilsin mi?" itself on close: one question.
    // A read-only screen has nothing it could lose: it closes without one.
    if (!fnk_SaltOkunurPencere(form) && !fnk_KapanistaKendiSorar(form)
        && Dialogs::fnk_MesajKutusu(form->windowTitle() + u"\r"_s + u"Kapatmak istiyor musunuz?"_s, DlgType::Warning,
               { u"Evet"_s, u"Hayır"_s })
            != Dialogs::mrYes)
        return;
    canClose = formuKapat(form);
}

bool TfrmAnaForm::formuKapat(QWidget* form)
{
    // A form that keeps unsaved work refuses its close, and its page stays.
    const QPointer<QWidget> guard(form);
    if (!form->isHidden() && !form->close())
        return false;
    if (guard)
        formuSayfadanAl(form);
    return true;
}

void TfrmAnaForm::sayfaKapat(int index, bool sor)
{
    bool canClose = false;
    if (sor)
        pageCtrlMainCanCloseEx(index, canClose);
    else if (QWidget* form = sayfaFormu(ui->pageCtrlMain->widget(index)))
        canClose = formuKapat(form);
    if (!canClose)
        return;
    QWidget* page = ui->pageCtrlMain->widget(index);
    ui->pageCtrlMain->removeTab(index);
    page->setObjectName({});
    page->deleteLater();
}

void TfrmAnaForm::fnk_TabForm_Close(QWidget* myform, bool sor)
{
    if (QWidget* page = fnk_TabFind(myform))
        sayfaKapat(ui->pageCtrlMain->indexOf(page), sor);
}

void TfrmAnaForm::fnk_TabReCreate(const QString& vFormName)
{
    QWidget* page = fnk_TabFindName(kSayfaOnEki + vFormName);
    QWidget* form = sayfaFormu(page);
    if (!form)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == vFormName && w != this) {
                form = w;
                break;
            }
    delete form;
    if (page) {
        ui->pageCtrlMain->removeTab(ui->pageCtrlMain->indexOf(page));
        delete page;
    }
}

void TfrmAnaForm::pageCtrlMainPageChanging(int index)
{
    ui->btnMainMenu->setVisible(ui->pageCtrlMain->widget(index) != ui->tabmain_start);
}
