#pragma once
// What every table file writer shares: the progress callback, the target file that appears under
// its name only once complete, and the texts a cell shows in a document.
#include "platform/export/TableSource.h"

#include <QSaveFile>
#include <QString>

#include <functional>

namespace xport {

// Rows written so far and the table's row count (-1 when unknown). Called now and then while
// writing and once at the end, on the writer's thread.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Calls the progress about a hundred times over a known row count (every 1,000 rows otherwise).
class ProgressTicker {
public:
    ProgressTicker(const Progress& progress, qint64 total);
    void row()
    {
        if (++m_done >= m_next)
            tick();
    }
    void finish();

private:
    void tick();
    const Progress& m_progress;
    qint64 m_total, m_done = 0, m_step, m_next;
};

// A file written by a library under a temporary name in the target's folder and renamed over the
// target only on commit(): a failed or abandoned write never leaves a half-written file under the
// target's name, and the old file stays until the new one is complete.
class TargetFile {
public:
    explicit TargetFile(QString target);
    ~TargetFile(); // removes the temporary file unless committed
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    // Reserves the temporary file; false with a Turkish error when the folder takes no file.
    bool prepare(QString* error);
    QString tempPath() const { return m_temp; }
    // Renames the temporary file over the target; false with a Turkish error.
    bool commit(QString* error);

private:
    QString m_target, m_temp;
};

// Ends a text file written through QSaveFile: commits it when every write went well, else drops
// it (the old file stays) and sets the Turkish error; the progress hears the end on success.
bool finishSaveFile(QSaveFile& file, bool ok, const QString& path, QString* error, ProgressTicker& ticker);

// Turkish error texts of the writers.
QString cannotCreateText(const QString& path, const QString& reason);
QString cannotWriteText(const QString& path, const QString& reason);

// The text a cell shows in a document: numbers and dates in the column's display format, other
// values as the source gives them.
QString shownText(const TableSource& source, const Column& column, int index);

// Leaves out the characters XML 1.0 cannot hold (controls other than tab and line breaks).
QString xmlSafe(QString text);

} // namespace xport
