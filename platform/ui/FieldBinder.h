#pragma once
// Keeps editors in step with the fields of one dataset, both ways: typing puts the dataset in
// edit (through edit(), so its events run) and sets the field; a scroll, reopen, post, cancel or
// a field set by code refreshes the editors. Card and entry forms bind their editors here.
//
// Invariants: an editor is read-only while its field is missing or read-only, the binder is
// read-only, the dataset is closed, or there is no record (browse state on an empty view). A
// value the dataset refuses is reported (ui::reportCurrentException) and the editor shows the
// field again. The editor being typed in is not rewritten by its own field's change. A number or
// date box holding a text it refused keeps it while its record is being edited and its field
// still holds the value the box last took; another record, a cancel or a new value replaces it.
#include "platform/db/RowSet.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

class DateEdit;
class LookupComboBox;
class NumberEdit;

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(db::RowSet* dataSet, QObject* parent = nullptr);

    db::RowSet* dataSet() const { return m_ds; }

    void bind(QLineEdit* edit, const QString& fieldName);
    // Numbers with the decimal comma and no grouping; a null value shows as 0.
    void bind(QDoubleSpinBox* edit, const QString& fieldName);
    // "dd.MM.yyyy"; a null date shows as an empty box (the minimum date) and clearing writes null.
    void bind(QDateEdit* edit, const QString& fieldName);
    void bind(QCheckBox* box, const QString& fieldName);
    // A lookup: the items are `displayField` of the rows of `lookup`, each standing for its
    // `keyField`, which is what the field holds. The items follow the lookup's reloads (open,
    // requery, filter, sort).
    void bind(QComboBox* box, const QString& fieldName, db::RowSet* lookup, const QString& keyField,
              const QString& displayField);
    void bind(QPlainTextEdit* edit, const QString& fieldName);
    // The box's key is the field's value; a choice goes into the record at once. The box keeps
    // its own list source, key field and columns.
    void bind(LookupComboBox* box, const QString& fieldName);
    // An empty box is a null date; a date is written as that day at midnight.
    void bind(DateEdit* edit, const QString& fieldName);
    // An empty box is null; every complete number typed is written at once.
    void bind(NumberEdit* edit, const QString& fieldName);

    void setReadOnly(bool readOnly);
    bool readOnly() const { return m_readOnly; }
    // A lock from outside the form (the user's rights): the editors stay read-only whatever the
    // form's own setReadOnly says, until it is taken away.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }
    void refresh(); // every editor from its field

private:
    struct Binding {
        QPointer<QWidget> editor;
        QString fieldName;
        std::function<void(const QVariant&)> show;
        std::function<void(bool)> setReadOnly;
    };
    void add(QWidget* editor, const QString& fieldName, std::function<void(const QVariant&)> show,
             std::function<void(bool)> setReadOnly);
    void refreshBinding(size_t i);
    void refreshField(int fieldIndex);
    void refreshSameRecord(const std::function<void()>& refreshing);
    bool keepsRefused(const QWidget* box, const QVariant& shown) const;
    void write(size_t i, const QVariant& value);

    db::RowSet* m_ds;
    std::vector<Binding> m_bindings;
    bool m_readOnly = false;
    bool m_locked = false;
    bool m_showing = false;  // editors are being filled: their change signals are not typing
    size_t m_writing = SIZE_MAX; // the binding being typed in
    bool m_sameRecord = false; // the refresh is of the record being edited: refused texts stay
};

} // namespace ui
