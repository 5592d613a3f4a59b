#pragma once
// A Qt table model over a Dataset or MemDataset for grids: one column per visible field, the
// grid's current row and the dataset's cursor kept in step, and edits made through the dataset
// (edit, set, post) so that its events run.
#include "platform/db/RowSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(RowSet* ds, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setReadOnly(bool r) { m_readOnly = r; }
    Field* fieldOfColumn(int column) const;
    int columnOfField(const QString& fieldName) const;

    RowSet* dataSet() const { return m_ds; }
    int currentRow() const { return m_ds->recNo(); }

public slots:
    void setCurrentRow(int row); // the grid moved: move the dataset's cursor

signals:
    void currentRowChanged(int row); // the dataset's cursor moved: the grid follows

private:
    void rebuildColumns();
    RowSet* m_ds;
    std::vector<int> m_columns; // field indexes of visible fields
    bool m_readOnly = false;
};

} // namespace db
