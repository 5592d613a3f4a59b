#include "platform/db/DatasetModel.h"

namespace db {

DatasetModel::DatasetModel(RowSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    rebuildColumns();
    connect(ds, &RowSet::dataReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(ds, &RowSet::rowChanged, this, [this](int r) {
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
    connect(ds, &RowSet::rowAboutToBeInserted, this, [this](int r) { beginInsertRows({}, r, r); });
    connect(ds, &RowSet::rowInserted, this, [this](int) { endInsertRows(); });
    connect(ds, &RowSet::rowAboutToBeRemoved, this, [this](int r) { beginRemoveRows({}, r, r); });
    connect(ds, &RowSet::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(ds, &RowSet::currentChanged, this, &DatasetModel::currentRowChanged);
}

void DatasetModel::rebuildColumns()
{
    m_columns.clear();
    for (int i = 0; i < m_ds->fieldCount(); ++i)
        if (m_ds->field(i)->visible())
            m_columns.push_back(i);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

Field* DatasetModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_ds->field(m_columns[size_t(column)]) : nullptr;
}

int DatasetModel::columnOfField(const QString& fieldName) const
{
    const int fi = m_ds->fieldIndex(fieldName);
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c] == fi)
            return int(c);
    return -1;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const Field* f = fieldOfColumn(index.column());
    if (!f || !index.isValid())
        return {};
    const QVariant v = m_ds->valueAt(index.row(), f->index());
    if (f->dataType() == FieldType::Boolean) {
        if (role == Qt::CheckStateRole)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? v : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole && (f->dataType() == FieldType::Float || f->dataType() == FieldType::Integer))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        if (const Field* f = fieldOfColumn(section))
            return f->displayLabel();
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const Field* f = fieldOfColumn(index.column());
    if (m_readOnly || !f || f->readOnly() || f->kind() != FieldKind::Data)
        return fl;
    if (f->dataType() == FieldType::Boolean)
        return fl | Qt::ItemIsUserCheckable;
    return fl | Qt::ItemIsEditable;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Field* f = fieldOfColumn(index.column());
    if (!f || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    if (!m_ds->moveTo(index.row()))
        return false;
    m_ds->edit();
    f->setValue(v);
    return m_ds->post();
}

void DatasetModel::setCurrentRow(int row)
{
    if (row != m_ds->recNo())
        m_ds->moveTo(row);
}

} // namespace db
