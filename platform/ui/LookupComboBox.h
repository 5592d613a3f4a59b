#pragma once
// A fixed-list combo box over the rows of a second dataset (the list source): each row stands
// for its key field's value, the box shows the row's list field, and the drop-down is a table of
// the list columns with their captions and widths. Bound to a field (FieldBinder), the key is
// what the field holds.
//
// Invariants: the list follows every reload of the source (open, requery, filter, sort, rows
// added or removed); the key stays what it was across a reload and shows again as soon as a row
// carries it (an unknown or null key shows an empty box). A field is listed once: adding a
// column for a field already listed changes that column. keyChosen reports only a choice of
// the user.
#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace db {
class RowSet;
}

namespace ui {

class LookupListModel;

class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget* parent = nullptr);

    void setListSource(db::RowSet* rows);
    db::RowSet* listSource() const;
    void setKeyField(const QString& fieldName);
    QString keyField() const;
    // The field shown in the box; empty = the first list column's field.
    void setListField(const QString& fieldName);
    QString listField() const;

    // A column of the drop-down; `fixed` keeps the user from resizing it.
    void addListColumn(const QString& fieldName, const QString& caption, int width, bool fixed = true);
    void clearListColumns();
    int listColumnCount() const;
    QString listColumnField(int column) const;
    QString listColumnCaption(int column) const;
    int listColumnWidth(int column) const;

    QVariant keyValue() const { return m_key; }
    void setKeyValue(const QVariant& key); // shows the row with this key; not reported

signals:
    void keyChosen(const QVariant& key);

private:
    void listReset();
    void layoutView();
    void selectKey();

    LookupListModel* m_model;
    QVariant m_key;
};

} // namespace ui
