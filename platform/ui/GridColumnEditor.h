#pragma once
// Editors and display texts of grid columns, shared by the columns that use them. The grid owns
// no editor: callers keep them alive (usually as members of the form that prepares them once).
//
// Invariants: a column editor only offers values of its list (no free text); displayText gives
// an invalid QVariant for a value the list lacks, so the cell keeps its default text.
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace db {
class RowSet;
}

namespace ui {

class ColumnEditor {
public:
    ColumnEditor() = default;
    ColumnEditor(const ColumnEditor&) = delete;
    ColumnEditor& operator=(const ColumnEditor&) = delete;
    virtual ~ColumnEditor() = default;
    // The text a cell shows for a stored value; an invalid QVariant leaves the default text.
    virtual QVariant displayText(const QVariant& value) const = 0;
    virtual QWidget* createEditor(QWidget* parent) const = 0;
    virtual void setEditorValue(QWidget* editor, const QVariant& value) const = 0;
    virtual QVariant editorValue(QWidget* editor) const = 0;
    // A drop-down (its editor a QComboBox): the current row shows its button, which opens the list.
    virtual bool hasDropDown() const { return false; }
};

// A fixed list: each item is a stored value and its description.
class ComboColumnEditor : public ColumnEditor {
public:
    struct Item {
        QString description;
        QVariant value;
    };
    void setItems(std::vector<Item> items) { m_items = std::move(items); }
    const std::vector<Item>& items() const { return m_items; }
    QVariant displayText(const QVariant& value) const override;
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;
    bool hasDropDown() const override { return true; }

private:
    std::vector<Item> m_items;
};

// A lookup over the rows of a second dataset: the cell stores `keyField`, the drop-down shows
// the list columns; only values of the list can be chosen. The list follows the dataset's
// reloads and edits.
class LookupColumnEditor : public ColumnEditor {
public:
    struct ListColumn {
        QString caption;
        QString field;
        int width = 100;
    };
    LookupColumnEditor() = default;
    ~LookupColumnEditor() override;
    void setListSource(db::RowSet* rows, const QString& keyField);
    db::RowSet* listSource() const { return m_rows; }
    QString keyField() const { return m_keyField; }
    void setListColumns(std::vector<ListColumn> columns) { m_columns = std::move(columns); }
    const std::vector<ListColumn>& listColumns() const { return m_columns; }
    // Field whose value the cell shows (default: the key field itself).
    void setListField(const QString& field);
    QString listField() const { return m_listField.isEmpty() ? m_keyField : m_listField; }
    QVariant displayText(const QVariant& value) const override;
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;
    bool hasDropDown() const override { return true; }

private:
    void disconnectSource();
    db::RowSet* m_rows = nullptr;
    QString m_keyField;
    QString m_listField;
    std::vector<ListColumn> m_columns;
    std::vector<QMetaObject::Connection> m_connections;
    // Display texts by key, built on first use and dropped when the list changes.
    mutable QHash<QString, QString> m_texts;
    mutable bool m_textsValid = false;
};

// The key under which two stored values count as one: numbers by value (an integer key matches
// the same REAL), anything else by its text.
QString columnValueKey(const QVariant& value);

} // namespace ui
