/*
 * Reports progress in steps, puts a finished file in the place of its target and prepares cell
 * texts for documents. A writer that needs a file name calls prepare(), writes to tempPath() and
 * then calls commit(); without a successful commit() the destructor deletes the temporary file.
 * One that writes through QSaveFile ends with finishSaveFile(), which commits and sends the last
 * progress call.
 */
#include "platform/export/WriteSupport.h"

#include "platform/ui/DisplayFormat.h"
#include "platform/util/DosyaIzni.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace xport {

// A total of 25,000 gives a step of 250, so calls come at 250, 500 and so on. A total under 100
// would divide to 0, hence the minimum of 1. The callback is held by reference and must outlive
// the ticker.
ProgressTicker::ProgressTicker(const Progress& progress, qint64 total)
    : m_progress(progress)
    , m_total(total)
    , m_step(total > 0 ? qMax<qint64>(1, total / 100) : 1000)
    , m_next(m_step)
{
}

void ProgressTicker::tick()
{
    m_next = m_done + m_step;
    if (m_progress)
        m_progress(m_done, m_total);
}

void ProgressTicker::finish()
{
    if (m_progress)
        m_progress(m_done, m_total);
}

TargetFile::TargetFile(QString target)
    : m_target(std::move(target))
{
}

TargetFile::~TargetFile()
{
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
}

bool TargetFile::prepare(QString* error)
{
    const QFileInfo info(m_target);
    // Made in the target's own folder because rename() does not move a file between file systems.
    // Auto-removal is off so that the file outlives this local object.
    QTemporaryFile temp(info.absolutePath() + u"/."_s + info.fileName() + u".XXXXXX"_s);
    temp.setAutoRemove(false);
    if (!temp.open()) {
        if (error)
            *error = cannotCreateText(m_target, temp.errorString());
        return false;
    }
    m_temp = temp.fileName();
    return true;
}

bool TargetFile::commit(QString* error)
{
    // The temporary file is private to its owner; the finished file is an ordinary one.
    izin::disaAktarilan(m_temp);
    // rename() replaces the target in one step, where QFile::rename refuses an existing one.
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        if (error)
            *error = cannotWriteText(m_target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // With the name cleared, the destructor has nothing left to remove.
    m_temp.clear();
    return true;
}

QString cannotCreateText(const QString& path, const QString& reason)
{
    return u"\"%1\" dosyası oluşturulamadı.\n%2"_s.arg(path, reason);
}

QString cannotWriteText(const QString& path, const QString& reason)
{
    return u"\"%1\" dosyası yazılamadı.\n%2"_s.arg(path, reason);
}

QString shownText(const TableSource& source, const Column& column, int index)
{
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Date:
    case ColumnKind::DateTime:
        return ui::displayText(source.value(index), column.displayFormat);
    case ColumnKind::Text:
    case ColumnKind::Boolean:
        break;
    }
    return source.text(index);
}

QString xmlSafe(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    });
    return text;
}

bool finishSaveFile(QSaveFile& file, bool ok, const QString& path, QString* error, ProgressTicker& ticker)
{
    if (!ok || !file.commit()) {
        // The error text is read before cancelWriting(), which sets a message of its own.
        if (error)
            *error = cannotWriteText(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    // A new file was made under the program's private creation mask.
    izin::disaAktarilan(path);
    ticker.finish();
    return true;
}

} // namespace xport
