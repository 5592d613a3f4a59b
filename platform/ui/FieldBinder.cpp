/*
 * Ties each editor to a field by a Binding whose index the editor's signal handler captures. Data
 * flows out through refreshBinding, which calls the binding's show function with the field's
 * value, and back through write, which puts the row set in edit and sets the field. Each direction
 * can trigger the other, so m_showing mutes the handlers while editors are filled and m_writing
 * skips the editor being typed in. m_sameRecord tells the number and date boxes whether a refused
 * text may survive the refresh.
 */
#include "platform/ui/FieldBinder.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace ui {

using db::RowSet;

namespace {
constexpr int kUnboundedLength = 32767; // QLineEdit's own default
}

FieldBinder::FieldBinder(RowSet* ds, QObject* parent) : QObject(parent), m_ds(ds)
{
    connect(ds, &RowSet::dataReset, this, &FieldBinder::refresh);
    connect(ds, &RowSet::currentChanged, this, &FieldBinder::refresh);
    // Entering edit or insert keeps a refused text, since the user's typing may be what caused the
    // change. Going back to browse, by a post or a cancel, replaces it with the field's value.
    connect(ds, &RowSet::stateChanged, this, [this] {
        const bool editing = m_ds->state() == RowSet::State::Edit || m_ds->state() == RowSet::State::Insert;
        if (editing)
            refreshSameRecord([this] { refresh(); });
        else
            refresh();
    });
    connect(ds, &RowSet::rowChanged, this, [this](int recNo) {
        if (recNo == m_ds->recNo())
            refreshSameRecord([this] { refresh(); });
    });
    connect(ds, &RowSet::fieldChanged, this,
        [this](int fieldIndex) { refreshSameRecord([this, fieldIndex] { refreshField(fieldIndex); }); });
}

void FieldBinder::refreshSameRecord(const std::function<void()>& refreshing)
{
    // The old value is put back rather than false, so a refresh nested in another one does not end
    // the outer one's protection.
    const bool was = m_sameRecord;
    m_sameRecord = true;
    refreshing();
    m_sameRecord = was;
}

// A refused text stays while the field still holds the value the box last took.
bool FieldBinder::keepsRefused(const QWidget* box, const QVariant& shown) const
{
    if (!m_sameRecord)
        return false;
    // Typing "31.02.2026" over 10.12.2026 leaves both the field and d->date() at 10.12.2026, so
    // the text stays; once code sets the field to another day they differ and the box is
    // rewritten. Two null dates compare equal, so a refused text over an empty date stays too.
    if (auto* d = qobject_cast<const DateEdit*>(box))
        return !d->problem().isEmpty() && shown.toDateTime().date() == d->date();
    if (auto* n = qobject_cast<const NumberEdit*>(box))
        return !n->problem().isEmpty() && shown.isNull() == n->value().isNull()
            && (shown.isNull() || shown.toDouble() == n->value().toDouble());
    return false;
}

void FieldBinder::add(QWidget* editor, const QString& fieldName, std::function<void(const QVariant&)> show,
                      std::function<void(bool)> setReadOnly)
{
    // The binding's place must equal the index its bind overload read from m_bindings.size()
    // beforehand, so entries are appended and stay in the list even after their editor is gone.
    m_bindings.push_back({editor, fieldName, std::move(show), std::move(setReadOnly)});
    refreshBinding(m_bindings.size() - 1);
}

void FieldBinder::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void FieldBinder::setLocked(bool locked)
{
    m_locked = locked;
    refresh();
}

void FieldBinder::refresh()
{
    for (size_t i = 0; i < m_bindings.size(); ++i)
        refreshBinding(i);
}

void FieldBinder::refreshField(int fieldIndex)
{
    for (size_t i = 0; i < m_bindings.size(); ++i)
        if (m_ds->fieldIndex(m_bindings[i].fieldName) == fieldIndex)
            refreshBinding(i);
}

void FieldBinder::refreshBinding(size_t i)
{
    Binding& b = m_bindings[i];
    if (!b.editor)
        return;
    const db::Field* f = m_ds->findField(b.fieldName);
    const bool editing = m_ds->state() == RowSet::State::Edit || m_ds->state() == RowSet::State::Insert;
    // An insert counts as a record whatever recNo says, so a new row in an empty view can be typed
    // into.
    const bool hasRecord = editing || (m_ds->active() && m_ds->recNo() >= 0);
    if (i != m_writing) { // the editor being typed in already shows the value
        m_showing = true;
        b.show(f && hasRecord ? f->value() : QVariant());
        m_showing = false;
    }
    // Applied even to the editor being typed in, whose text is left alone above.
    b.setReadOnly(m_readOnly || m_locked || !f || f->readOnly() || f->kind() != db::FieldKind::Data || !hasRecord);
}

void FieldBinder::write(size_t i, const QVariant& value)
{
    if (m_showing)
        return;
    // Set before edit(), because a state change there refreshes the editors and would put the old
    // value over the text just typed.
    m_writing = i;
    try {
        db::Field* f = m_ds->fieldByName(m_bindings[i].fieldName);
        if (m_ds->state() == RowSet::State::Browse)
            m_ds->edit();
        f->setValue(value);
    } catch (...) {
        // Cleared before refreshBinding, which would otherwise skip this editor and leave the
        // refused value in it.
        m_writing = SIZE_MAX;
        ui::reportCurrentException();
        refreshBinding(i);
        return;
    }
    m_writing = SIZE_MAX;
}

void FieldBinder::bind(QLineEdit* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { write(i, text); });
    // Typing stops at the column's width, known once the field is (a query's fields come with its
    // open); a stored text longer than that is shown whole, never cut.
    add(edit, fieldName,
        [this, edit, fieldName](const QVariant& v) {
            const QString text = displayText(v);
            const db::Field* f = m_ds->findField(fieldName);
            const bool bounded = f && f->dataType() == db::FieldType::String && f->size() > 0;
            // The limit is set before the text because QLineEdit cuts text to its maximum length:
            // a 14-character value in a column of size 10 gets a limit of 14.
            edit->setMaxLength(bounded ? int(qMax(qsizetype(f->size()), text.size())) : kUnboundedLength);
            edit->setText(text);
        },
        [edit](bool r) { edit->setReadOnly(r); });
}

void FieldBinder::bind(QDoubleSpinBox* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    edit->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    edit->setGroupSeparatorShown(false);
    // valueChanged also fires for the setValue in the show function; m_showing keeps that from
    // being written back and putting the row set in edit.
    connect(edit, &QDoubleSpinBox::valueChanged, this, [this, i](double v) { write(i, v); });
    add(edit, fieldName, [edit](const QVariant& v) { edit->setValue(v.toDouble()); },
        [edit](bool r) { edit->setReadOnly(r); });
}

void FieldBinder::bind(QDateEdit* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    edit->setDisplayFormat(u"dd.MM.yyyy"_s);
    // QDateEdit shows this text in place of its minimum date, and an empty one would turn that
    // off, so a single space stands for the null date.
    if (edit->specialValueText().isEmpty())
        edit->setSpecialValueText(u" "_s);
    connect(edit, &QDateEdit::dateChanged, this, [this, i, edit](QDate d) {
        write(i, d == edit->minimumDate() ? QVariant() : QVariant(d.startOfDay()));
    });
    add(edit, fieldName,
        [edit](const QVariant& v) {
            const QDate d = v.toDateTime().date();
            edit->setDate(d.isValid() ? d : edit->minimumDate());
        },
        [edit](bool r) { edit->setReadOnly(r); });
}

void FieldBinder::bind(QCheckBox* box, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) { write(i, on); });
    add(box, fieldName, [box](const QVariant& v) { box->setChecked(v.toBool()); },
        [box](bool r) { box->setEnabled(!r); });
}

void FieldBinder::bind(QComboBox* box, const QString& fieldName, RowSet* lookup, const QString& keyField,
                       const QString& displayField)
{
    const size_t i = m_bindings.size();
    box->setEditable(false);
    auto fill = [box, lookup, keyField, displayField] {
        box->clear();
        if (!lookup->active())
            return;
        const int k = lookup->fieldByName(keyField)->index();
        const int d = lookup->fieldByName(displayField)->index();
        for (int r = 0; r < lookup->recordCount(); ++r)
            box->addItem(lookup->valueAt(r, d).toString(), lookup->valueAt(r, k));
    };
    // activated fires for the user's choice alone, unlike currentIndexChanged, so refilling the
    // list writes nothing.
    connect(box, &QComboBox::activated, this, [this, i, box](int item) { write(i, box->itemData(item)); });
    auto show = [box](const QVariant& v) {
        // A null, or a key not among the items, ends with -1, which shows the box blank.
        int found = -1;
        for (int n = 0; !v.isNull() && n < box->count() && found < 0; ++n)
            if (db::compareValues(box->itemData(n), v) == 0)
                found = n;
        box->setCurrentIndex(found);
    };
    connect(lookup, &RowSet::dataReset, this, [this, i, fill] {
        // fill holds a plain pointer to the box, so a deleted one must stop here.
        if (!m_bindings[i].editor)
            return;
        m_showing = true;
        fill();
        m_showing = false;
        // Filling an empty combo box selects its first item, so the field's own key has to be
        // selected again.
        refreshBinding(i);
    });
    fill();
    add(box, fieldName, show, [box](bool r) { box->setEnabled(!r); });
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(edit, &QPlainTextEdit::textChanged, this, [this, i, edit] { write(i, edit->toPlainText()); });
    add(edit, fieldName,
        [edit](const QVariant& v) {
            const QString text = v.toString();
            // Rewriting equal text would throw away the cursor position and the undo history.
            if (edit->toPlainText() != text)
                edit->setPlainText(text);
        },
        [edit](bool r) { edit->setReadOnly(r); });
}

void FieldBinder::bind(LookupComboBox* box, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(box, &LookupComboBox::keyChosen, this, [this, i](const QVariant& key) { write(i, key); });
    add(box, fieldName, [box](const QVariant& v) { box->setKeyValue(v); }, [box](bool r) { box->setEnabled(!r); });
}

void FieldBinder::bind(DateEdit* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(edit, &DateEdit::dateEdited, this,
            [this, i](QDate d) { write(i, d.isValid() ? QVariant(d.startOfDay()) : QVariant()); });
    add(edit, fieldName,
        [this, edit](const QVariant& v) {
            if (!keepsRefused(edit, v))
                edit->setDate(v.toDateTime().date());
        },
        [edit](bool r) { edit->setReadOnly(r); });
}

void FieldBinder::bind(NumberEdit* edit, const QString& fieldName)
{
    const size_t i = m_bindings.size();
    connect(edit, &NumberEdit::valueEdited, this, [this, i](const QVariant& v) { write(i, v); });
    add(edit, fieldName,
        [this, edit](const QVariant& v) {
            if (!keepsRefused(edit, v))
                edit->setValue(v);
        },
        [edit](bool r) { edit->setReadOnly(r); });
}

} // namespace ui
