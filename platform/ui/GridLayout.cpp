// The grid's column layout in an INI file: one key per customisable column (its component
// name) under the grid's section, valued "Index=2,Width=120,Visible=1,SortIndex=0,SortOrder=ASC"
// (SortIndex -1: not sorted). Columns left out of customisation are neither written nor read;
// keys of columns the grid no longer has are dropped at the next save.
#include "platform/ui/DataGrid.h"
#include "platform/util/IniFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// An explicit `section` wins, then the grid's object name, then "DataGrid". Saving and restoring
// both resolve it here, so the same argument and object name lead to the same section.
QString sectionOf(const DataGrid& grid, const QString& section)
{
    if (!section.isEmpty())
        return section;
    return grid.objectName().isEmpty() ? u"DataGrid"_s : grid.objectName();
}

struct SortItem {
    QString field;
    bool descending;
};

// The position in the result is the sort priority. "[Name] DESC,[City] ASC" gives { Name, true },
// { City, false }.
std::vector<SortItem> parseSort(const QString& text)
{
    std::vector<SortItem> out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        QString item = part.trimmed();
        const bool desc = item.endsWith(u" DESC"_s, Qt::CaseInsensitive);
        // Cuts the direction word off at the last space. With no space `lastIndexOf` gives -1 and
        // `left(-1)` returns the whole text, so a bare "Name" stays whole and counts as ascending.
        item = item.left(item.lastIndexOf(u' ')).trimmed();
        if (item.startsWith(u'['))
            item = item.mid(1, item.size() - 2);
        out.push_back({ item, desc });
    }
    return out;
}

// Keys come out in lower case, so lookups must use lower-case names. A repeated key keeps its last
// value, and parts without a name before "=" are skipped.
QHash<QString, QString> parseEntry(const QString& value)
{
    QHash<QString, QString> out;
    for (const QString& part : value.split(u',')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0)
            out.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return out;
}

} // namespace

// A failed write does not stop the rest: the remaining columns are still written and the result is
// false.
bool DataGrid::saveLayout(const QString& iniPath, const QString& section) const
{
    const QString sec = sectionOf(*this, section);
    IniFile ini(iniPath);
    bool ok = ini.eraseSection(sec);
    const std::vector<SortItem> sorts = parseSort(sortText());
    const QStringList fields = columnFields();
    bool wrote = false;
    // Columns left out of customisation still count in `visual`, so the stored indexes may have
    // gaps: A, B, C with B left out stores 0 and 2.
    for (int visual = 0; visual < fields.size(); ++visual) {
        const QString& field = fields[visual];
        if (!columnCustomizable(field))
            continue;
        int sortIndex = -1;
        bool desc = false;
        for (size_t i = 0; i < sorts.size() && sortIndex < 0; ++i)
            if (sorts[i].field.compare(field, Qt::CaseInsensitive) == 0) {
                sortIndex = int(i);
                desc = sorts[i].descending;
            }
        const QString value = u"Index=%1,Width=%2,Visible=%3,SortIndex=%4,SortOrder=%5"_s.arg(visual)
                                  .arg(columnWidth(field))
                                  .arg(columnVisible(field) ? 1 : 0)
                                  .arg(sortIndex)
                                  .arg(desc ? u"DESC"_s : u"ASC"_s);
        // The write stands before `&& ok`; the other way round, one failure would short-circuit
        // every later write.
        ok = ini.writeString(sec, columnName(field), value) && ok;
        wrote = true;
    }
    // A grid with nothing to customise still leaves its (empty) file behind.
    if (!wrote && !QFileInfo::exists(iniPath))
        ok = ini.writeString(sec, u"Columns"_s, u"0"_s) && ini.deleteKey(sec, u"Columns"_s) && ok;
    return ok;
}

// A missing file counts as success and leaves the grid as it is. Missing or unreadable numbers in
// an entry are passed over without making the result false.
bool DataGrid::restoreLayout(const QString& iniPath, const QString& section)
{
    const QFileInfo info(iniPath);
    if (!info.exists())
        return true;
    if (!info.isFile() || !info.isReadable())
        return false;
    const QString sec = sectionOf(*this, section);
    const IniFile ini(iniPath);
    struct Stored {
        QString field;
        int index;
    };
    std::vector<Stored> placed;
    std::vector<std::pair<int, SortItem>> sorts;
    const QStringList fields = columnFields();
    for (const QString& field : fields) {
        if (!columnCustomizable(field))
            continue;
        const QString value = ini.readString(sec, columnName(field));
        if (value.isEmpty())
            continue;
        const QHash<QString, QString> e = parseEntry(value);
        bool ok = false;
        const int width = e.value(u"width"_s).toInt(&ok);
        if (ok && width > 0)
            setColumnWidth(field, width);
        // Without a "Visible" part the column keeps its present state; any value other than "0"
        // shows it.
        if (e.contains(u"visible"_s))
            setColumnVisible(field, e.value(u"visible"_s) != u"0"_s);
        const int index = e.value(u"index"_s).toInt(&ok);
        if (ok)
            placed.push_back({ field, index });
        // A missing part falls back to -1, which parses but fails the test below, so the column
        // stays out of the sorting.
        const int sortIndex = e.value(u"sortindex"_s, u"-1"_s).toInt(&ok);
        if (ok && sortIndex >= 0)
            sorts.emplace_back(
                sortIndex, SortItem { field, e.value(u"sortorder"_s).compare(u"DESC"_s, Qt::CaseInsensitive) == 0 });
    }
    // The stored columns take the places they hold now, in their stored order; then the columns
    // go to their places from the left, so that a move never shifts a column already placed.
    std::vector<int> places;
    for (const Stored& s : placed)
        places.push_back(int(fields.indexOf(s.field)));
    std::sort(places.begin(), places.end());
    // Equal indexes keep the columns' present order, since `placed` was filled in that order.
    std::stable_sort(placed.begin(), placed.end(), [](const Stored& a, const Stored& b) { return a.index < b.index; });
    QStringList target = fields;
    // Columns without a stored index keep their slot. With A, B, C, D now, B not stored, and C=0,
    // A=2, D=3 stored, `places` is 0, 2, 3 and `target` becomes C, B, A, D.
    for (size_t i = 0; i < placed.size(); ++i)
        target[places[i]] = placed[i].field;
    for (int i = 0; i < target.size(); ++i)
        moveColumn(target[i], i);

    // Only the order of the stored sort indexes matters, so gaps between them do no harm.
    std::stable_sort(sorts.begin(), sorts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sortParts;
    for (const auto& [index, item] : sorts)
        sortParts << u'[' + item.field + (item.descending ? u"] DESC"_s : u"] ASC"_s);
    // Runs even when no column was stored as sorted; the empty text then replaces the grid's
    // present sorting.
    setSortText(sortParts.join(u','));
    return true;
}

} // namespace ui
