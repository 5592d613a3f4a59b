#pragma once
// The footer row under a table view: one cell per visible column, placed under the column
// (following moves, resizes and horizontal scrolling), showing a summary text.
// The summaries themselves are reckoned here in plain C++ (summarize) over the values shown.
#include <QVariant>
#include <QWidget>

#include <functional>

class QTableView;

namespace ui {

enum class FooterSummary { None, Sum, Count, Min, Max, Average, Last };

// Sum: the sum of the non-empty values (0 over none); Count: how many are not empty; Min, Max:
// the smallest, largest non-empty value (dates and texts too); Average: the mean of the
// non-empty numbers; Last: the last non-empty value (where a running total ends). Null when there
// is nothing to give.
class SummaryAccumulator {
public:
    explicit SummaryAccumulator(FooterSummary kind)
        : m_kind(kind)
    {
    }
    void add(const QVariant& value);
    QVariant result() const;

private:
    FooterSummary m_kind;
    double m_sum = 0;
    qint64 m_count = 0;
    QVariant m_best;
};

class GridFooter : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        Qt::Alignment alignment = Qt::AlignRight;
    };
    using CellOf = std::function<Cell(int logicalColumn)>;

    GridFooter(QTableView* view, CellOf cellOf, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
    CellOf m_cellOf;
};

} // namespace ui
