#pragma once
// The rows a RowSet holds: cells of a fixed width, kept in blocks so that adding a row costs no
// allocation of its own and never moves the rows already held. A deleted row stays as an empty
// gap (its values freed), so row numbers stay valid while the set is open. Emptied for rows of
// the same width, the store keeps its blocks: a query opened again (a form's search, a
// requery) fills the memory it had instead of allocating and faulting in new pages.
#include "platform/db/VariantCell.h"

#include <QVariant>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace db {

using Row = std::span<const QVariant>;
using MutableRow = std::span<QVariant>;

class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { reset(m_width); }

    // Empties the store for rows of this many cells.
    void reset(int width)
    {
        for (size_t i = 0; i < m_count; ++i)
            for (QVariant& v : row(i))
                destroyCell(v);
        m_dead.clear();
        m_count = 0;
        m_live = 0;
        if (width == m_width && !m_blocks.empty())
            return;
        m_blocks.clear();
        m_width = width;
        // Blocks small enough for the allocator's heap: memory freed by a closed set serves the
        // next one instead of being mapped (and faulted in) afresh.
        m_blockRows = std::max<size_t>(16, kBlockBytes / (sizeof(QVariant) * size_t(std::max(width, 1))));
    }
    int width() const { return m_width; }
    size_t size() const { return m_count; } // rows ever added, gaps included
    size_t liveCount() const { return m_live; }
    bool isLive(size_t i) const { return !m_dead[i]; }

    // Adds a row at the end, taking the values of `from` (which is left with null cells). The
    // cells are made once, from the values: no null row is written first.
    void append(MutableRow from)
    {
        appendMade([from](int i) { return std::move(from[size_t(i)]); });
    }
    // Adds a row at the end whose cell i is made by make(i), in place: a result read from the
    // engine goes into the store without passing through a row of its own. make must not throw.
    template <class Make>
    MutableRow appendMade(Make make)
    {
        reserveRow(); // all that can throw comes before the cells are made
        QVariant* to = cell(m_count);
        for (int i = 0; i < m_width; ++i)
            new (to + i) QVariant(make(i));
        m_dead.push_back(false);
        ++m_count;
        ++m_live;
        return {to, size_t(m_width)};
    }
    // Makes room for one more row, so that the next append cannot fail for memory.
    void reserveRow()
    {
        if (m_count % m_blockRows == 0 && m_count / m_blockRows == m_blocks.size()) {
            std::unique_ptr<QVariant, FreeBlock> block(
                static_cast<QVariant*>(::operator new(sizeof(QVariant) * m_blockRows * size_t(m_width))));
            m_blocks.push_back(std::move(block));
        }
        if (m_dead.size() == m_dead.capacity())
            m_dead.reserve(std::max<size_t>(64, m_dead.size() * 2));
    }
    MutableRow row(size_t i) { return {cell(i), size_t(m_width)}; }
    Row row(size_t i) const { return {const_cast<RowStore*>(this)->cell(i), size_t(m_width)}; }

    void remove(size_t i)
    {
        for (QVariant& v : row(i))
            v = QVariant();
        m_dead[i] = true;
        --m_live;
    }

private:
    // Most cells hold numbers or nothing, whose destructor does nothing but costs a library call
    // each: those are left as they are.
    static void destroyCell(QVariant& v)
    {
        if (variant::needsDestroy(v))
            v.~QVariant();
    }
    struct FreeBlock {
        void operator()(QVariant* p) const { ::operator delete(p); }
    };
    static constexpr size_t kBlockBytes = 32 * 1024;
    QVariant* cell(size_t i) { return m_blocks[i / m_blockRows].get() + (i % m_blockRows) * size_t(m_width); }

    std::vector<std::unique_ptr<QVariant, FreeBlock>> m_blocks; // raw memory: cells live from append
    std::vector<bool> m_dead;
    int m_width = 0;
    size_t m_blockRows = 16;
    size_t m_count = 0, m_live = 0;
};

} // namespace db
