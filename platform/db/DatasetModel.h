#pragma once
// A Qt table model over a Dataset or MemDataset for grids: one column per visible field, then the
// unbound computed columns; the grid's current row and the dataset's cursor kept in step; edits
// made through the dataset (edit, set) so that its events run.
//
// Invariants:
// - A record being inserted is a row of the model at the dataset's insertPos() (the "pending"
//   row), shown and edited from the edit buffer; model rows after it are view rows shifted by one.
// - Cell edits go into the edit buffer; the row posts when the user leaves it (the current row
//   changes), never per cell. A refused or failed post keeps the cursor, and the grid, on the row.
// - No error leaves setData or a row move: it is reported through ui::reportCurrentException.
// - Typed text is taken as typed or refused with why: numbers the Turkish way within 15
//   significant digits, dates as the date boxes take them ("31.12.2026", "10122026", "101226").
// - Nothing is formatted or copied up front: values are read and formatted per painted cell;
//   running computed columns are summed lazily up to the deepest row asked for and dropped from
//   the first changed row on.
#include "platform/db/RowSet.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace db {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Value of a computed column at a model row. For a running column `previous` is the column's
    // value on the row above (null on the first row); otherwise it is null.
    using Compute = std::function<QVariant(const DatasetModel& model, int row, const QVariant& previous)>;

    explicit DatasetModel(RowSet* ds, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setReadOnly(bool r) { m_readOnly = r; }
    // A lock from outside the form (the user's rights): no cell takes a value, whatever the form's
    // own setReadOnly says, until it is taken away.
    void setLocked(bool l) { m_locked = l; }
    bool locked() const { return m_locked; }
    Field* fieldOfColumn(int column) const; // nullptr for computed columns
    int columnOfField(const QString& fieldName) const;
    int columnOfComputed(const QString& title) const; // -1 when no computed column has the title

    // Display pattern of a field's column: a number pattern of the settings ("###,###,##0.00#")
    // for numeric fields, a Qt date format ("dd.MM.yyyy", "HH:mm") for date fields.
    void setDisplayFormat(const QString& fieldName, const QString& pattern);
    QString displayFormatOfColumn(int column) const; // a field's pattern, or a computed column's
    // Adds a column after the others; returns its column. `running` columns get the value above.
    int addComputedColumn(const QString& title, Compute compute, bool running = false,
                          const QString& displayFormat = {});
    // Adds the computed (and check) columns of `other`, a model of the same dataset, that this
    // model has no column of the same title for: the same values, a second view of the rows.
    void addComputedColumnsOf(const DatasetModel& other);
    // A column of check boxes bound to no field (the marks of a picker's multiple choice): the
    // marks live with the caller, `checked` reads a row's and `setChecked` takes the user's tick.
    // Editable like a Boolean field: not while the model is read-only.
    using CheckGet = std::function<bool(const DatasetModel& model, int row)>;
    using CheckSet = std::function<void(const DatasetModel& model, int row, bool checked)>;
    int addCheckColumn(const QString& title, CheckGet checked, CheckSet setChecked);
    // Repaints a column whose values changed outside the model (marks set all at once).
    void notifyColumnChanged(int column);

    // The value of a field at a model row (the edit buffer for the row being edited or inserted).
    QVariant fieldValue(int row, int fieldIndex) const;
    QVariant fieldValue(int row, const QString& fieldName) const;

    RowSet* dataSet() const { return m_ds; }
    int currentRow() const; // model row of the cursor: the pending row while inserting
    int pendingRow() const { return m_pending; }
    // Leaves the current row (posting it) and moves to `row`; false when the post was refused or
    // failed (the error is reported) or the row does not exist.
    bool goToRow(int row);

public slots:
    void setCurrentRow(int row); // the grid moved: move the dataset's cursor, or send the grid back

signals:
    void currentRowChanged(int row); // the cursor moved (or stayed after a refused move): the grid follows

private:
    struct Column {
        int field = -1;    // field index, -1 for a computed column
        int computed = -1; // index into m_computed
        QString format;
    };
    struct Computed {
        QString title;
        Compute compute;
        bool running;
        QString format;
        mutable std::vector<QVariant> cache; // running values of rows [0, cache.size())
        CheckSet setChecked; // set for a check column, whose compute gives the mark
    };
    const Computed* checkColumn(int column) const;
    void rebuildColumns();
    void resetFromDataSet();
    void stateChanged(RowSet::State state);
    void rowsChangedFrom(int row, int lastRow);
    int viewPos(int row) const { return m_pending < 0 || row < m_pending ? row : row - 1; }
    int modelRow(int viewPos) const { return m_pending < 0 || viewPos < m_pending ? viewPos : viewPos + 1; }
    QVariant computedValue(const Computed& c, int row) const;

    RowSet* m_ds;
    std::vector<Column> m_columns;
    std::vector<Computed> m_computed;
    QHash<QString, QString> m_formats; // upper-cased field name -> display pattern
    int m_rowCount = 0;
    int m_pending = -1;         // model row of the record being inserted
    bool m_readOnly = false;
    bool m_locked = false;
};

} // namespace db
