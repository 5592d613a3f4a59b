/*
 * Turns an ordinary combo box into a tick list by giving it a standard item model, a read-only
 * line edit and event filters on the line edit and the popup's viewport. The check states in the
 * model are the record of the choice; the shown text is rebuilt from them after an item is added
 * or toggled. fnk_IsaretliDegerler reads the same states through the combo's item data.
 */
#include "core/ui/CokluSecim.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>

using namespace Qt::Literals::StringLiterals;

CokluSecim::CokluSecim(QComboBox* combo, const QString& placeholder)
    : QObject(combo)
    , m_combo(combo)
{
    combo->setModel(new QStandardItemModel(combo));
    // A combo has a line edit only while it is editable, so this must come before the lineEdit()
    // calls below.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setReadOnly(true);
    combo->lineEdit()->setPlaceholderText(placeholder);
    combo->lineEdit()->installEventFilter(this);
    combo->view()->viewport()->installEventFilter(this);
    // The combo writes the current item's text into the line edit when its index changes; this
    // puts the joined captions back.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { yaziGoster(); });
}

void CokluSecim::ekle(const QString& baslik, const QString& deger, bool isaretli)
{
    auto* item = new QStandardItem(baslik);
    item->setData(deger, Qt::UserRole);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
    model()->appendRow(item);
    yaziGoster();
}

bool CokluSecim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo->lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        m_combo->showPopup();
        return true;
    }
    if (watched == m_combo->view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_combo->view()->indexAt(e->position().toPoint());
        if (QStandardItem* item = model()->itemFromIndex(index)) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            yaziGoster();
        }
        // Swallowed even when no item was hit: passing the release on would let the popup close.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QStandardItemModel* CokluSecim::model() const
{
    return static_cast<QStandardItemModel*>(m_combo->model());
}

void CokluSecim::yaziGoster()
{
    QStringList basliklar;
    for (int i = 0; i < model()->rowCount(); ++i)
        if (model()->item(i)->checkState() == Qt::Checked)
            basliklar << model()->item(i)->text();
    m_combo->lineEdit()->setText(basliklar.join(u", "_s));
    // setText leaves the cursor at the end, which would scroll a long list to its tail.
    m_combo->lineEdit()->setCursorPosition(0);
}

QStringList fnk_IsaretliDegerler(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::CheckStateRole).toInt() == Qt::Checked)
            out << combo->itemData(i, Qt::UserRole).toString();
    return out;
}
