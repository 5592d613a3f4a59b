/*
 * Walks through the menu codes of the running application, saving a PNG of what each one opens and
 * writing its layout findings to a text report in the same folder. A code can open a modal window,
 * which a polling timer captures and closes while the menu call is still blocked, or a page in the
 * main window, which the loop captures after the call returns. The loop relies on the start page
 * being current before each code, since a changed page is how it recognises an opened screen.
 */
#include "tools/screens/MenuEkranlari.h"

#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MainContentU.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "tests/gui/YerlesimDenetimi.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// The codes that open a screen; leaving the program, changing the company, the data check and the
// web portal are left out.
constexpr int kKodlar[] = { 101, 102, 103, 104, 105, 106, 113, 114, 201, 202, 203, 204, 205, 206, 251, 252, 253, 254,
    255, 256, 261, 264, 270, 301, 302, 303, 304, 305, 306, 308, 309, 310, 311, 320, 351, 352, 353, 354, 401, 402, 403,
    404, 405, 406, 407, 410, 411, 412, 415, 422, 423, 451, 452, 456, 457, 459, 501, 502, 503, 504, 505, 551, 552, 553,
    554, 555, 601, 602, 603, 604, 701, 702, 703, 704, 801, 802, 803, 804, 805, 806, 901, 902, 903, 904, 1001, 1002, 1011,
    1021, 1031, 5001, 5002, 5004, 5005, 5101, 5102 };

constexpr int kBekleme = 1800; // the screens' timers (search, balances) run up to 1.5 s after the show

class MenuCekimi {
public:
    // m_rapor takes its path from m_klasor, not from the moved-from parameter, so m_klasor has to
    // stay declared before it.
    explicit MenuCekimi(QString klasor)
        : m_klasor(std::move(klasor))
        , m_rapor(QDir(m_klasor).filePath(u"menu-yerlesim.txt"_s))
    {
        m_rapor.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        m_yazi.setDevice(&m_rapor);
    }

    void kaydet(QWidget& w, const QString& ad, const QString& baslik)
    {
        const QString dosya = QDir(m_klasor).filePath(ad + u".png"_s);
        if (!w.grab().save(dosya)) {
            std::cerr << "cannot write " << dosya.toStdString() << "\n";
            m_hata = true;
        }
        // Findings go only into the report and do not set m_hata. A screen with two findings gets
        // a heading line ending in "): 2" and two indented lines below it.
        const QStringList hatalar = gui::yerlesimHatalari(&w);
        m_yazi << ad << " (" << baslik << ", " << w.width() << "x" << w.height() << "): " << hatalar.size() << "\n";
        for (const QString& h : hatalar)
            m_yazi << "    " << h << "\n";
        // Flushed after each screen so that the entries already written survive if a later screen
        // crashes the run.
        m_yazi.flush();
    }

    // A window of its own that a code opens (and the ones it opens in turn): saved once it has
    // settled, then closed, so the code's call returns.
    void pencereleriBekle(const QString& ad, const QString& baslik)
    {
        m_sayac = 0;
        m_gorulen.clear();
        // The timer has no parent; pencereIzlemeBitir deletes it, so the two calls must stay
        // paired.
        m_izleyici = new QTimer;
        m_izleyici->setInterval(50);
        QObject::connect(m_izleyici, &QTimer::timeout, [this, ad, baslik] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m_gorulen.contains(m))
                return;
            m_gorulen << m;
            // qWait runs the event loop, so a timer left running would fire this handler again in
            // the middle of the wait.
            m_izleyici->stop();
            QTest::qWait(kBekleme);
            if (m) {
                // The counter restarts for each code: the first window under code 101 becomes
                // menu-101-pencere1.png, the next menu-101-pencere2.png.
                kaydet(*m, u"%1-pencere%2"_s.arg(ad).arg(++m_sayac), baslik);
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->reject();
                else
                    m->close();
            }
            m_izleyici->start();
        });
        m_izleyici->start();
    }
    void pencereIzlemeBitir()
    {
        delete m_izleyici;
        m_izleyici = nullptr;
    }

    bool hata() const { return m_hata; }

private:
    QString m_klasor;
    QFile m_rapor;
    // Declared after m_rapor so it is destroyed first and can still write its remaining text to
    // the file.
    QTextStream m_yazi;
    bool m_hata = false;
    QTimer* m_izleyici = nullptr;
    // Windows already handled for the current code, so one that stays open after the close request
    // is not captured again on each tick.
    QList<QPointer<QWidget>> m_gorulen;
    int m_sayac = 0;
};

// The form on the main window's current page, when a code opened one.
QWidget* sayfaFormu(QTabWidget* pc)
{
    QWidget* sayfa = pc->currentWidget();
    if (!sayfa || !sayfa->layout() || sayfa->layout()->count() == 0)
        return nullptr;
    // Also null when the first layout item is a spacer or a nested layout, so callers must check
    // the result.
    return sayfa->layout()->itemAt(0)->widget();
}

} // namespace

// Returns false if at least one picture could not be saved; layout findings and pages that opened
// empty leave the result true.
bool fnk_MenuEkranlariniCek(const QString& klasor)
{
    MenuCekimi c(klasor);
    TfrmAnaForm& ana = frmAnaForm();
    ana.btnLoad_DevExp_SkinClick();
    ana.btn_MMenuCreateClick();
    ana.fnk_AnaSayfaYerlestir();
    ana.fnk_AltPanelGuncelle();
    ana.resize(1280, 800);
    ana.show();
    if (!QTest::qWaitForWindowExposed(&ana))
        std::cerr << "the main window did not show\n";
    auto* pc = ana.findChild<QTabWidget*>(u"pageCtrlMain"_s);
    QWidget* baslangic = pc->currentWidget();
    TfrmContent& icerik = frmContent();
    // Stopped before its handler is called directly, so a pending timeout does not come on top of
    // that call.
    icerik.tmrBaslat->stop();
    icerik.tmrBaslatTimer();
    QTest::qWait(kBekleme);
    c.kaydet(ana, u"menu-anasayfa"_s, u"BAŞLANGIÇ"_s);
    icerik.page_mainAlt->setCurrentWidget(icerik.tabweb_carikasa);
    QTest::qWait(kBekleme);
    c.kaydet(ana, u"menu-anasayfa-grafik"_s, u"Cari/Kasa Grafik"_s);
    icerik.page_mainAlt->setCurrentWidget(icerik.tab_webmain);

    for (const int kod : kKodlar) {
        const QString ad = u"menu-%1"_s.arg(kod);
        const QString baslik = fnk_MenuOgeBasligi(kod);
        std::cout << ad.toStdString() << " " << baslik.toStdString() << std::endl;
        // Must start before fnkMenuSEC: a modal window keeps that call from returning, and only
        // the timer running in the window's own event loop can close it.
        c.pencereleriBekle(ad, baslik);
        fnkMenuSEC(kod);
        c.pencereIzlemeBitir();
        // Still on the start page means the code opened no page; its modal windows, if any, were
        // saved by the timer.
        if (pc->currentWidget() == baslangic)
            continue;
        QWidget* form = sayfaFormu(pc);
        if (form && form->isHidden()) {
            // A docked form its opener left hidden: the page would show empty.
            std::cerr << ad.toStdString() << ": the page opened empty; its form is shown here\n";
            form->show();
        }
        QTest::qWait(kBekleme);
        c.kaydet(ana, ad, baslik);
        if (form)
            ana.fnk_TabForm_Close(form); // the scripted answers say "Evet" to its questions
        // Restores the state the check above compares against; otherwise a code that opens no page
        // would be captured with the previous one's page.
        pc->setCurrentWidget(baslangic);
    }
    ana.hide();
    return !c.hata();
}
