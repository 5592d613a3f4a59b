/*
 * Keeps the ticks of a grid's check column as a set of row keys and connects the clicks and keys
 * that act on them. The grid's model reads a tick through isaretli and writes it through
 * isaretKoy, and both ask the key function for the row's identity at that moment, so no row number
 * is stored. A header click sets the listed rows in bulk through the same isaretKoy. The picker's
 * apply callback runs from a double click or the Enter key.
 */
#include "core/ui/IsaretKolonu.h"

#include "platform/db/DatasetModel.h"
#include "platform/db/RowSet.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kCheck = u"cxcol_check"_s;
}

TIsaretKolonu::TIsaretKolonu(
    ui::DataGrid* grid, db::RowSet* liste, std::function<QString(int row)> anahtar, std::function<void()> uygula)
    : QObject(grid)
    , m_grid(grid)
    , m_liste(liste)
    , m_anahtar(std::move(anahtar))
    , m_uygula(std::move(uygula))
{
    m_kolon = grid->model()->addCheckColumn(
        kCheck, [this](const db::DatasetModel&, int row) { return isaretli(row); },
        [this](const db::DatasetModel&, int row, bool on) { isaretKoy(row, on); });
    grid->setColumnCustomizable(kCheck, false);
    grid->setColumnWidth(kCheck, 30);
    grid->moveColumn(kCheck, 0);
    baslikGoster();
    grid->view()->installEventFilter(this);
    connect(grid->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() != m_kolon) // a quick second tick is no choice
            m_uygula();
    });
    // sectionClicked reports the logical index, which does not change when a section is moved on
    // screen, so it can be compared with m_kolon.
    connect(grid->view()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical == m_kolon)
            baslikDegistir();
    });
}

bool TIsaretKolonu::isaretli(int row) const
{
    const QString key = m_anahtar(row);
    return !key.isEmpty() && m_isaretli.contains(key);
}

void TIsaretKolonu::isaretKoy(int row, bool isaretli)
{
    // A row without a key cannot be ticked, otherwise all such rows would share one mark.
    const QString key = m_anahtar(row);
    if (key.isEmpty())
        return;
    if (isaretli)
        m_isaretli.insert(key);
    else
        m_isaretli.remove(key);
}

void TIsaretKolonu::baslikDegistir()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The header's new mark decides, not the ticks present: if rows A and B are listed, A is
    // ticked and the header is unmarked, a click ticks both. A ticked row C hidden by the filter
    // keeps its tick.
    m_baslikIsareti = !m_baslikIsareti;
    baslikGoster();
    // Every row the grid shows, that is every row passing its filter.
    for (int row = 0; m_liste->active() && row < m_liste->recordCount(); ++row)
        isaretKoy(row, m_baslikIsareti);
    // isaretKoy changes only the set, so the model is told once, after the loop.
    m_grid->model()->notifyColumnChanged(m_kolon);
    QApplication::restoreOverrideCursor();
}

void TIsaretKolonu::temizle()
{
    m_isaretli.clear();
    m_baslikIsareti = false;
    baslikGoster();
}

void TIsaretKolonu::setGorunur(bool gorunur)
{
    m_grid->setColumnVisible(kCheck, gorunur);
}

bool TIsaretKolonu::gorunur() const
{
    return m_grid->columnVisible(kCheck);
}

void TIsaretKolonu::baslikGoster()
{
    m_grid->setColumnCaption(kCheck, m_baslikIsareti ? u"☑"_s : u"☐"_s);
}

bool TIsaretKolonu::eventFilter(QObject* watched, QEvent* event)
{
    // No cell but the check cells is editable, and they open no editor.
    if (event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            // Returning true afterwards keeps the key from the grid view itself.
            m_uygula();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
