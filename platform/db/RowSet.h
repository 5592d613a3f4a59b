#pragma once
// The cursor and field interface shared by the query component (Dataset) and the in-memory
// table (MemDataset): rows held in memory, a current record, an edit buffer with the states
// browse / edit / insert, events, client-side filter and sort.
//
// Invariants: in browse state the fields read the current row of the view; in edit or insert
// state they read the edit buffer, which post() writes (through doPost) before it becomes a
// row. A before-post or before-delete handler that returns false cancels quietly.
//
// A refused post keeps the record: while a record stays in edit or insert because post() was
// refused (a before-post handler returned false, or writing it failed), nothing moves the cursor
// or reshapes the view: moveTo and locate return false, and next/prior/first/last,
// append/insert, setFilter/setGridFilter and setSort throw DbError (a loop over the rows stops
// instead of spinning on the record). Each of them first posts a modified record; only a
// successful post, or cancel(), lets them go on. An untouched record is cancelled as before.
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/GridFilter.h"
#include "platform/db/RowStore.h"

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
    RowRef(const RowSet& ds, Row row) : m_ds(ds), m_row(row) {}
    QVariant value(const QString& fieldName) const;
    QVariant value(int fieldIndex) const;
    // The cell as the row keeps it (a date may be a day number: compare with compareFieldValues).
    const QVariant& cell(int fieldIndex) const { return m_row[size_t(fieldIndex)]; }
    const Field& field(int fieldIndex) const;

private:
    const RowSet& m_ds;
    Row m_row;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class RowSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)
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
    // A filter or sort that names a field the new result lacks is a DbError; the set stays closed.
    void open();
    void close(); // frees the values; the rows' memory serves the next open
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
    // The view position where the pending inserted record shows; -1 unless state() is Insert.
    // The record is no row of the view until it posts (valueAt keeps reading view rows).
    int insertPos() const { return m_state == State::Insert ? qBound(0, m_insertAt, int(m_view.size())) : -1; }
    bool locate(const QString& fieldNames, const QVariant& values, LocateOptions options = {});

    // ---- editing
    void append();
    void insert();
    void edit();
    bool post();
    void cancel();
    bool remove(); // delete the current record
    // Posts a modified record, cancels an untouched one; false when the record stays in edit or
    // insert because its post was refused.
    bool checkBrowseMode();

    // ---- values of any row of the view (grids)
    QVariant valueAt(int recNo, int fieldIndex) const;
    // The value in the edit buffer (the record being edited or inserted); null in browse state.
    QVariant bufferValue(int fieldIndex) const;

    // ---- filter and sort (client side, over the rows in memory)
    void setFilter(std::function<bool(const RowRef&)> filter);
    void clearFilter() { setFilter(nullptr); }
    // A grid's filter text (see GridFilter), applied beside setFilter's predicate; empty
    // clears. A malformed text or an unknown field is a DbError and changes nothing.
    void setGridFilter(const QString& filterText);
    QString gridFilter() const { return m_gridFilterText; }
    // "FIELD [ASC|DESC], [FIELD 2] ..."; empty clears; an unknown field or a malformed text is a
    // DbError.
    void setSort(const QString& sortText);
    QString sort() const { return m_sortSpec; }

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // ---- events
    Handler onNewRecord, afterPost, afterDelete, afterScroll, afterOpen, afterClose, onCalcFields;
    Guard beforePost, beforeDelete;
    // When set, every post (a grid leaving its row included) runs inside it: it is handed the post
    // itself (beforePost, the write, afterPost) and returns its result, so that what the handlers
    // write and the row go into one transaction of the caller's.
    std::function<bool(RowSet&, const std::function<bool()>& post)> postScope;

signals:
    void dataReset();                 // opened, closed, filtered, sorted or reloaded
    void rowChanged(int recNo);
    void rowAboutToBeInserted(int recNo);
    void rowInserted(int recNo);
    void rowAboutToBeRemoved(int recNo);
    void rowRemoved(int recNo);
    void currentChanged(int recNo);
    // state() changed (open, close, edit, append/insert, post, cancel). When an insert posts,
    // rowAboutToBeInserted/rowInserted come at insertPos() first, then stateChanged(Browse); when
    // it is cancelled, stateChanged(Browse) alone tells that the pending record is gone.
    void stateChanged(db::RowSet::State state);
    // A field value was set in the edit buffer (not emitted for calculated-field writes).
    void fieldChanged(int fieldIndex);
    // Like the other signals, both are held back while controls are disabled; enableControls
    // then resets, and state() / insertPos() tell the rest.

protected:
    void connectNotify(const QMetaMethod& signal) override;

    // Loads the rows of a new open; fields are bound by bindResultColumns or declared. The
    // store comes empty with one cell per field; one that loads rows after binding fields anew
    // resets it to the new field count.
    virtual void doOpen(RowStore& rows) = 0;
    virtual void doClose() {}
    // Writes the edit buffer (one cell per field); assigned[i] tells which fields were set since
    // edit/insert began; original is the row being edited, empty when inserting.
    virtual void doPost(MutableRow buffer, const std::vector<bool>& assigned, bool inserting, Row original) = 0;
    virtual void doDelete(Row row) = 0;

    // Makes the fields for a result with these columns: declared data fields are bound by name
    // (a missing one is an error); without declared fields one field per column is made.
    // Returns, for each field, the column it reads (-1 for none).
    std::vector<int> bindResultColumns(const QStringList& names, const QStringList& declTypes,
                                       const std::vector<FieldType>& sampleTypes);
    bool hasDeclaredFields() const { return m_declared; }

private:
    friend class Field;
    friend class RowRef;
    const QVariant* currentRow() const; // one cell per field; nullptr when there is none
    void setFieldValue(Field& f, const QVariant& v);
    void rebuildView();
    void refreshView(); // rebuilds the view keeping the current row where it can
    void calculate(QVariant* row);
    void calculateAll();
    bool hasCalcFields() const { return m_hasCalcFields; }
    void fieldsChanged();
    void startInsert(int at);
    void emitState();
    void leaveRecord(); // checkBrowseMode, throwing when the record stays
    void scrolled();
    void emitReset();
    int viewPosOfRow(int row) const;
    bool matches(Row row, const std::vector<int>& idx, const QVariantList& vals,
                 LocateOptions o) const;

    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_declared = false;
    bool m_hasCalcFields = false; // any calculated or lookup field
    // Fields by name key: open addressing with linear probing over a power-of-two table, so that
    // fields with one key are met in their order. The slot holds the key, so that a probe reads
    // no field; index -1 marks a free slot. The slot of a key is the top bits of its product
    // with the golden ratio, which mixes every bit of the key.
    // The names, upper-cased, lie side by side in m_slotNames: a loop that writes rows pushes
    // the fields out of the caches, and a lookup then reads a line or two instead of each
    // field and its name.
    struct FieldSlot {
        std::size_t key = 0;
        int index = -1;
        int nameAt = 0; // in m_slotNames
        int nameSize = 0;
    };
    std::vector<FieldSlot> m_fieldSlots;
    std::vector<char16_t> m_slotNames;
    int m_slotShift = 61;
    std::size_t slotOf(std::size_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> m_slotShift; }
    RowStore m_rows;
    std::vector<int> m_view; // row indexes in filter and sort order
    int m_pos = -1;
    bool m_eof = true, m_bof = true;
    State m_state = State::Inactive;
    // The record being edited or inserted: one cell per field, kept between records so that a
    // run of appends allocates nothing for it.
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_assigned;
    bool m_modified = false;
    int m_insertAt = 0;
    QVariant* m_calcRow = nullptr;
    bool m_inCalc = false;
    bool m_inPostScope = false;
    std::function<bool(const RowRef&)> m_filter;
    QString m_gridFilterText;
    GridFilter m_gridFilter;
    QString m_sortSpec;
    std::vector<std::pair<QString, bool>> m_sortKeys; // field name, descending
    int m_disableCount = 0;
    // Something was ever connected to a signal: until then a long run of posts skips emitting.
    bool m_watched = false;
    bool notifying() const { return m_disableCount == 0 && m_watched; }
};

int turkishCompare(const QString& a, const QString& b, bool caseInsensitive = true);
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = true);
// compareValues for values of this field, of a row or given: the cells of a date field may hold
// the engine's day numbers, which compare as the date-times they stand for.
int compareFieldValues(const Field& field, const QVariant& a, const QVariant& b, bool caseInsensitive = true);

} // namespace db
