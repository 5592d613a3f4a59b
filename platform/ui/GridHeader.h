#pragma once
// The grid's column header and row indicator.
// Column header: captions wrap up to three lines (never ellipsised), at least 35 px high; every
// sorted column shows its direction (and its place when several sort); a filterable column shows
// a small filter button (on hover, or always while it filters). A click on the button or a right
// click asks for the column's filter menu instead of sorting.
// Row indicator: 15 px; a triangle on the current row, "*" on a record being inserted, a bar
// on one being edited.
#include <QHash>
#include <QHeaderView>
#include <QSet>

#include <functional>

namespace ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    struct SortMark {
        int place = 0; // 1-based order among the sorted columns
        bool descending = false;
    };

    explicit GridHeader(QWidget* parent = nullptr);

    void setSortMarks(QHash<int, SortMark> marks); // by logical column
    void setFilterable(std::function<bool(int logical)> filterable) { m_filterable = std::move(filterable); }
    void setFiltered(QSet<int> logicals);
    QRect filterButtonRect(int logical) const; // in header coordinates; empty when it has none
    // The least width that shows the caption of `logical` whole: its longest word on one line
    // beside the marks' strip, in no more than the three lines the header shows.
    int captionWidth(int logical) const;
    // The keys held at the last click on a section (Shift adds a column to the sorting, Ctrl
    // takes it out).
    Qt::KeyboardModifiers clickModifiers() const { return m_clickModifiers; }

signals:
    void columnMenuRequested(int logical, const QPoint& globalPos);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    QSize sectionSizeFromContents(int logical) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool hasFilterButton(int logical) const;
    QHash<int, SortMark> m_marks;
    QSet<int> m_filtered;
    std::function<bool(int)> m_filterable;
    int m_hover = -1;
    bool m_buttonPressed = false;
    Qt::KeyboardModifiers m_clickModifiers;
};

class GridRowIndicator : public QHeaderView {
    Q_OBJECT
public:
    enum class Mark { None, Current, Editing, Inserting };
    explicit GridRowIndicator(QWidget* parent = nullptr);
    void setMarkOf(std::function<Mark(int row)> markOf) { m_markOf = std::move(markOf); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
    QSize sizeHint() const override;

private:
    std::function<Mark(int)> m_markOf;
};

} // namespace ui
