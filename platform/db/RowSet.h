#pragma once
// The cursor and field interface shared by the query component (Dataset) and the in-memory
// table (MemDataset): rows held in memory, a current record, an edit buffer with the states
// browse / edit / insert, events, client-side filter and sort.
//
// Invariants: in browse state the fields read the current row of the view; in edit or insert
// state they read the edit buffer, which post() writes (through doPost) before it becomes a
// row. A before-post or before-delete handler that returns false cancels quietly.
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class RowSet;

// A row seen by a filter: values by field name.
class RowRef {
public:
    RowRef(const RowSet& ds, const QVariantList& row) : m_ds(ds), m_row(row) {}
    QVariant value(const QString& fieldName) const;

private:
    const RowSet& m_ds;
    const QVariantList& m_row;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class RowSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Handler = std::function<void(RowSet&)>;
    using Guard = std::function<bool(RowSet&)>; // false cancels quietly

    explicit RowSet(QObject* parent = nullptr);
    ~RowSet() override;

    // ---- declared fields
    Field* addField(const QString& name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    void clearFields(); // only while closed
    const std::vector<std::unique_ptr<Field>>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    Field* findField(const QString& name) const; // ASCII-case-insensitive; nullptr when missing
    Field* fieldByName(const QString& name) const; // throws when missing
    Field* field(int i) const { return m_fields[size_t(i)].get(); }
    int fieldIndex(const QString& name) const;

    // ---- open / close
    void open();
    void close();
    void requery(); // reopens, keeping nothing but the text; cursor on the first row
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool modified() const { return m_modified; }

    // ---- cursor
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int recNo); // 0-based position in the view
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_pos; } // -1 when empty
    bool locate(const QString& fieldNames, const QVariant& values, LocateOptions options = {});

    // ---- editing
    void append();
    void insert();
    void edit();
    bool post();
    void cancel();
    bool remove(); // delete the current record
    void checkBrowseMode(); // posts a modified record, cancels an untouched one

    // ---- values of any row of the view (grids)
    QVariant valueAt(int recNo, int fieldIndex) const;

    // ---- filter and sort (client side, over the rows in memory)
    void setFilter(std::function<bool(const RowRef&)> filter);
    void clearFilter() { setFilter(nullptr); }
    void setSort(const QString& sortText); // "FIELD [DESC], FIELD2 ..."; empty clears
    QString sort() const { return m_sortSpec; }

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // ---- events
    Handler onNewRecord, afterPost, afterDelete, afterScroll, afterOpen, afterClose, onCalcFields;
    Guard beforePost, beforeDelete;

signals:
    void dataReset();                 // opened, closed, filtered, sorted or reloaded
    void rowChanged(int recNo);
    void rowAboutToBeInserted(int recNo);
    void rowInserted(int recNo);
    void rowAboutToBeRemoved(int recNo);
    void rowRemoved(int recNo);
    void currentChanged(int recNo);

protected:
    // Loads the rows of a new open; fields are bound by bindResultColumns or declared.
    virtual void doOpen(std::vector<QVariantList>& rows) = 0;
    virtual void doClose() {}
    // Writes the edit buffer; assigned[i] tells which fields were set since edit/insert began.
    virtual void doPost(QVariantList& buffer, const std::vector<bool>& assigned, bool inserting,
                        const QVariantList* original) = 0;
    virtual void doDelete(const QVariantList& row) = 0;

    // Makes the fields for a result with these columns: declared data fields are bound by name
    // (a missing one is an error); without declared fields one field per column is made.
    // Returns, for each field, the column it reads (-1 for none).
    std::vector<int> bindResultColumns(const QStringList& names, const QStringList& declTypes,
                                       const std::vector<FieldType>& sampleTypes);
    bool hasDeclaredFields() const { return m_declared; }

private:
    friend class Field;
    friend class RowRef;
    const QVariantList* currentRow() const;
    QVariantList* writableRow();
    void setFieldValue(Field& f, const QVariant& v);
    void rebuildView();
    void calculate(QVariantList& row);
    void calculateAll();
    bool hasCalcFields() const { return m_hasCalcFields; }
    void fieldsChanged();
    void scrolled();
    void emitReset();
    int viewPosOfRow(int row) const;
    bool matches(const QVariantList& row, const std::vector<int>& idx, const QVariantList& vals,
                 LocateOptions o) const;

    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_declared = false;
    bool m_hasCalcFields = false; // any calculated or lookup field
    // Fields by name key: open addressing with linear probing over a power-of-two table, so that
    // fields with one key are met in their order. -1 marks a free slot.
    std::vector<int> m_fieldSlots;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_view; // row indexes in filter and sort order
    int m_pos = -1;
    bool m_eof = true, m_bof = true;
    State m_state = State::Inactive;
    QVariantList m_buffer;
    std::vector<bool> m_assigned;
    bool m_modified = false;
    int m_insertAt = 0;
    QVariantList* m_calcRow = nullptr;
    bool m_inCalc = false;
    std::function<bool(const RowRef&)> m_filter;
    QString m_sortSpec;
    std::vector<std::pair<int, bool>> m_sortKeys;
    int m_disableCount = 0;
};

int turkishCompare(const QString& a, const QString& b, bool caseInsensitive = true);
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = true);

} // namespace db
