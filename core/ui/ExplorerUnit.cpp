/*
 * Shows one prepared local page at a time in a text browser window and prints it. An address first
 * goes through fnk_ExplorerSayfaHazirla, whose result decides whether the desktop opens it, an
 * error is shown or the browser is filled. A clicked link to another local file takes the same
 * path again, so it meets the same size checks. The window fills the screen, or shares it with a
 * dialog once fnk_YanindaAc has stored that dialog.
 */
#include "core/ui/ExplorerUnit.h"
#include "ui_ExplorerUnit.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ExplorerIslem.h"
#include "platform/ui/UrlOpener.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

TFrmExplorer::TFrmExplorer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TFrmExplorer>())
{
    ui->setupUi(this);
    // Being an action of the window too, its shortcut, if it has one, works without a visible
    // button.
    addAction(ui->actYazdir);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TFrmExplorer::btnKapatClick);
    connect(ui->btnBaskiOnizleme, &QPushButton::clicked, this, &TFrmExplorer::btnBaskiOnizlemeClick);
    connect(ui->actYazdir, &QAction::triggered, this, &TFrmExplorer::actYazdirExecute);
    connect(ui->WebBrowser1, &QTextBrowser::anchorClicked, this, &TFrmExplorer::WebBrowser1AnchorClicked);
    connect(ui->WebBrowser1, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
        [this](const QUrl& url) { fnk_DurumDegisti(url.toDisplayString()); });
}

// Defined here because the unique_ptr needs the complete Ui::TFrmExplorer, which the header only
// declares.
TFrmExplorer::~TFrmExplorer() = default;

QTextBrowser* TFrmExplorer::WebBrowser1() const
{
    return ui->WebBrowser1;
}

void TFrmExplorer::FormShow()
{
    ui->pgcSayfa->tabBar()->hide();
    ui->PNLAdres->hide();
    ui->lblTitle->setText(u"Kordavin Zelvo - Web İşlemleri"_s);
}

bool TFrmExplorer::fnk_GoToURL(const QString& gotoURL)
{
    // Web and refused addresses return before any widget is touched, so the page already shown
    // stays.
    const ExplorerSayfa s = fnk_ExplorerSayfaHazirla(gotoURL);
    if (s.tur == ExplorerSayfa::Tur::Web) {
        const bool acildi = ui::openUrl(QUrl(s.adres));
        if (!acildi)
            Dialogs::error(u"Adres açılamadı: "_s + s.adres);
        return acildi;
    }
    if (s.tur == ExplorerSayfa::Tur::Hata) {
        Dialogs::error(s.hata);
        return false;
    }
    QTextBrowser* b = ui->WebBrowser1;
    ui->URLs->setText(gotoURL);
    ui->SayacWeb->setRange(0, 100);
    ui->SayacWeb->setValue(0);
    fnk_DurumDegisti(s.dosya);
    const QString klasor = QFileInfo(s.dosya).absolutePath();
    b->setSearchPaths({ klasor }); // pictures named relative to the transformed file
    // A line without a blank (an attachment in XML) is broken anywhere: at word boundaries its
    // layout takes seconds.
    b->setWordWrapMode(
        s.tur == ExplorerSayfa::Tur::XmlMetin ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    switch (s.tur) {
    case ExplorerSayfa::Tur::Dosya:
        // Empty content means plain text, which the browser loads from the file itself; HTML has
        // its bounded text and falls through.
        if (s.icerik.isEmpty()) {
            b->setSource(QUrl::fromLocalFile(s.dosya));
            break;
        }
        [[fallthrough]];
    case ExplorerSayfa::Tur::XmlDonusum:
        b->setSource({});
        b->setHtml(s.icerik);
        // The closing slash matters: against "/a/b/" the name "x.png" gives "/a/b/x.png", against
        // "/a/b" it would give "/a/x.png".
        b->document()->setBaseUrl(QUrl::fromLocalFile(klasor + u'/'));
        break;
    // Only XmlMetin gets here; as plain text its tags are shown, not interpreted.
    default:
        b->setSource({});
        b->setPlainText(s.icerik);
        break;
    }
    const QString baslik = b->documentTitle();
    fnk_BaslikDegisti(baslik.isEmpty() ? QFileInfo(s.dosya).fileName() : baslik);
    ui->SayacWeb->setValue(100);
    FormShow();
    if (m_yaninda)
        yanindaYerles();
    else
        showMaximized();
    raise();
    activateWindow();
    return true;
}

void TFrmExplorer::fnk_YanindaAc(QWidget* pencere)
{
    m_yaninda = pencere;
    // Beside a dialog the page gets what room is left: the heading and the status line (a file's
    // path) give way (they are cut) rather than pushing the buttons off the screen.
    for (QLabel* l : { ui->lblTitle, ui->LBLStatus }) {
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
        l->setMinimumWidth(0);
    }
}

void TFrmExplorer::yanindaYerles()
{
    const QScreen* ekran = m_yaninda->screen();
    if (!ekran) {
        show();
        return;
    }
    // Frame rectangles are placed; the frame's margins are the dialog's (the page's own are not
    // known before it is shown).
    const QRect cerceve = m_yaninda->frameGeometry();
    // The frame's thickness on each side: a frame at left 100 with its content at 108 gives 8.
    const QMargins kenar(m_yaninda->geometry().left() - cerceve.left(), m_yaninda->geometry().top() - cerceve.top(),
        cerceve.right() - m_yaninda->geometry().right(), cerceve.bottom() - m_yaninda->geometry().bottom());
    const auto enAz = [&kenar](const QWidget* w) {
        return w->minimumSizeHint().expandedTo(w->minimumSize()).width() + kenar.left() + kenar.right();
    };
    // On a 1920 wide screen, a 1200 wide dialog that can shrink to 700 becomes 960, leaving 960
    // for a preview that needs 600.
    const TYanYanaYerlesim y = fnk_YanYanaYerlesim(ekran->availableGeometry(), cerceve, enAz(m_yaninda), enAz(this));
    // resize() takes the size without the frame, move() the frame's corner, so the margins come
    // off only here.
    m_yaninda->resize(y.pencere.marginsRemoved(kenar).size());
    m_yaninda->move(y.pencere.topLeft());
    showNormal();
    setGeometry(y.onizleme.marginsRemoved(kenar));
}

void TFrmExplorer::fnk_BaslikDegisti(const QString& baslik)
{
    ui->pgcSayfa->setTabText(ui->pgcSayfa->indexOf(ui->TBSayfa), fnk_ExplorerSayfaBasligi(baslik));
    setWindowTitle(baslik);
}

void TFrmExplorer::fnk_DurumDegisti(const QString& durum)
{
    ui->LBLStatus->setText(fnk_ExplorerDurumMetni(durum));
}

void TFrmExplorer::WebBrowser1AnchorClicked(const QUrl& url)
{
    // A bare "#name" link stays within the page, so nothing is loaded again.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        ui->WebBrowser1->scrollToAnchor(url.fragment());
        return;
    }
    if (!url.isRelative() && !url.isLocalFile()) {
        ui::openUrl(url); // web and mail addresses belong to the desktop's programs
        return;
    }
    // The first search path is the folder of the page shown, set by fnk_GoToURL; relative links
    // are resolved against it.
    const QString klasor = ui->WebBrowser1->searchPaths().value(0);
    const QUrl tam = url.isRelative() ? QUrl::fromLocalFile(klasor + u'/').resolved(url) : url;
    fnk_GoToURL(tam.toLocalFile());
}

void TFrmExplorer::btnKapatClick()
{
    close();
    // The closed page's title does not linger on the hidden window.
    setWindowTitle(u"Kordavin Web İşlemleri"_s);
}

void TFrmExplorer::fnk_Yazdir(QPrinter* printer)
{
    // The preview may ask for this repeatedly, for instance after a change of paper or
    // orientation.
    ui->WebBrowser1->document()->print(printer);
}

void TFrmExplorer::btnBaskiOnizlemeClick()
{
    QPrintPreviewDialog onizleme(this);
    onizleme.setWindowTitle(windowTitle());
    connect(&onizleme, &QPrintPreviewDialog::paintRequested, this, &TFrmExplorer::fnk_Yazdir);
    onizleme.exec();
}

void TFrmExplorer::actYazdirExecute()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        fnk_Yazdir(&printer);
}

TFrmExplorer& FrmExplorer()
{
    // Never deleted, so no widget is destroyed after the application object has gone.
    static TFrmExplorer* f = new TFrmExplorer;
    return *f;
}

namespace {
const QString kYanOnizleme = u"frmOnizleme"_s;
} // namespace

TFrmExplorer& fnk_YanOnizleme(QWidget& pencere)
{
    // Direct children only: a preview belonging to a nested dialog is not taken for this one's.
    if (auto* o = pencere.findChild<TFrmExplorer*>(kYanOnizleme, Qt::FindDirectChildrenOnly))
        return *o;
    // The dialog owns its preview, so the pointer kept by fnk_YanindaAc stays valid for the
    // preview's life.
    auto* o = new TFrmExplorer(&pencere);
    o->setObjectName(kYanOnizleme);
    o->fnk_YanindaAc(&pencere);
    return *o;
}

void fnk_YanOnizlemeKapat(QWidget& pencere)
{
    // The preview is hidden, not deleted, and the next fnk_YanOnizleme call finds it again by
    // name.
    if (auto* o = pencere.findChild<TFrmExplorer*>(kYanOnizleme, Qt::FindDirectChildrenOnly))
        o->btnKapatClick();
}
