// The list windows' skeleton: see ListePenceresi.h.
#include "core/ui/ListePenceresi.h"

#include "core/ProgramAyarlari.h"
#include "core/SharedTypes.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/FonkU.h"
#include "platform/ui/DataGrid.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

void TListePenceresi::setVisible(bool visible)
{
    // Read before the base call, which changes the answer. isHidden tells whether this window
    // itself was hidden, not whether a parent page is out of sight, so a second show without a
    // hide between them does not run FormShow again.
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TListePenceresi::closeEvent(QCloseEvent* event)
{
    // FormClose returns nothing, so a list can save its state here but cannot refuse the close.
    FormClose();
    event->accept();
}

void TListePenceresi::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TListePenceresi::btnDisaAktarClick()
{
    if (m_listeGridi)
        FAktarGridForm().fnkAktarFormAc(*m_listeGridi);
}

void fnk_KolonDuzeniKur(
    ui::DataGrid* g, const QList<TListeKolonu>& gorunen, std::initializer_list<TKolonBasliklari> basliklar)
{
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    // Each column goes to the next place from the left. With fields A, B, C and the list C, A,
    // column C moves to 0 and then A to 1, which leaves the hidden B behind them.
    int konum = 0;
    for (const TListeKolonu& k : gorunen) {
        g->setColumnCaption(k.alan, k.baslik);
        g->setColumnVisible(k.alan, true);
        g->moveColumn(k.alan, konum++);
    }
    // These captions come after those of the visible columns, so a field named in both keeps the
    // one given here.
    for (const TKolonBasliklari& tablo : basliklar)
        for (const auto& [alan, baslik] : tablo)
            g->setColumnCaption(alan, baslik);
    for (const TListeKolonu& k : gorunen)
        if (k.genislik > 0)
            g->setColumnWidth(k.alan, k.genislik);
}

void fnk_ToplamSatiriKur(ui::DataGrid* g, const QStringList& alanlar, const QString& bicim)
{
    g->setFooterVisible(true);
    for (const QString& f : alanlar)
        g->setFooterSummary(f, ui::FooterSummary::Sum, bicim);
}

void fnk_SagTikMenusuBagla(ui::DataGrid* g, QMenu* menu)
{
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g->view(), &QWidget::customContextMenuRequested, menu, [g, menu](const QPoint& p) {
        // The view reports the point in viewport coordinates, which is what indexAt expects; the
        // menu needs it mapped to the screen. A click below the last row gives an invalid index
        // and opens nothing.
        if (g->view()->indexAt(p).isValid())
            menu->popup(g->view()->viewport()->mapToGlobal(p));
    });
}

// The name given here is the key under which the language file's walk finds the entry's caption.
// With an empty function the action is still added, and the caller may connect it. The connection
// ends when the receiver is destroyed.
QAction* fnk_MenuKomutu(QMenu* m, const QString& ad, const QString& baslik, QObject* alici, std::function<void()> is)
{
    QAction* a = m->addAction(baslik);
    a->setObjectName(ad);
    if (is)
        QObject::connect(a, &QAction::triggered, alici, std::move(is));
    return a;
}

void fnk_YazdirMenusuKur(
    QMenu* m, QToolButton* dugme, const QStringList& basliklar, QObject* alici, const std::function<void(int)>& yazdir)
{
    m->setObjectName(u"popYazdir"_s);
    // The lambda keeps its own copy of the function and the index, since both outlive this call;
    // the second caption runs yazdir(1). The entries get no object name, so the language walk
    // leaves their captions alone.
    for (int i = 0; i < basliklar.size(); ++i)
        QObject::connect(m->addAction(basliklar.at(i)), &QAction::triggered, alici, [yazdir, i] { yazdir(i); });
    // The button does not take ownership of the menu, which must stay alive as long as the button
    // can open it.
    dugme->setMenu(m);
}

void fnk_YazdirMenusuKur(QMenu* m, QToolButton* dugme, const QList<std::pair<QString, QString>>& sablonlar,
    QObject* alici, const std::function<void(const QString&)>& yazdir)
{
    m->setObjectName(u"popYazdir"_s);
    for (const auto& [baslik, sablon] : sablonlar)
        QObject::connect(m->addAction(baslik), &QAction::triggered, alici, [yazdir, sablon] { yazdir(sablon); });
    dugme->setMenu(m);
}

void fnk_ListeBicimleriniKur(ui::DataGrid* g, const QStringList& tarihAlanlari, const QStringList& tutarAlanlari)
{
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    // The formats are read from the settings at each call, so changed settings reach a list the
    // next time this runs on it.
    const TProgramAyarlari& a = Ayarlar();
    for (const QString& f : tarihAlanlari)
        g->setColumnDisplayFormat(f, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : tutarAlanlari)
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
}
