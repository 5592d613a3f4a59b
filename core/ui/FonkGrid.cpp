// The grid helpers of TFonk: layout files, the house behaviour and look, cell values, and the
// grid's filter and sorting handed to a dataset.
//
// Our grid always filters through its own dataset, so handing its filter on means: the text (in
// the form the queries take, "=NULL" / "<>NULL") to the caller, and to another dataset its
// filter (and, for a query, the sorting) as well.
#include "core/ProgramState.h"
#include "core/ui/FonkU.h"
#include "platform/db/RowSet.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/DataGrid.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString TFonk::CxIniKaydetYukle(ui::DataGrid* GridAdi, const QString& IniDosyaAdi, const QString& Islem)
{
    if (!GridAdi)
        return {};
    try {
        const QString folder = AktifDizin.dir_iniFile;
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(IniDosyaAdi);
        // A grid's first start stores its design layout, so that the file can be edited.
        if (!QFileInfo::exists(file))
            GridAdi->saveLayout(file);
        if (Islem == u"YUKLE"_s)
            GridAdi->restoreLayout(file);
        else if (Islem == u"KAYDET"_s)
            GridAdi->saveLayout(file);
        else
            return {};
        GridAdi->clearSorting();
    } catch (...) {
        // A layout that cannot be kept is no reason to stop a form.
    }
    return {};
}

QString TFonk::CxDuzenleme(ui::DataGrid* GridAdi, tfIslemTuru IslemTipi)
{
    if (!GridAdi)
        return {};
    ui::GridEditMode mode = ui::GridEditMode::Default;
    switch (IslemTipi) {
    case itDuzeltEkle:
        mode = ui::GridEditMode::EditAppend;
        break;
    case itSadeceDuzelt:
        mode = ui::GridEditMode::EditOnly;
        break;
    case itSaltOkunur:
        mode = ui::GridEditMode::ReadOnly;
        break;
    case itDefault:
        mode = ui::GridEditMode::Default;
        break;
    }
    GridAdi->setEditMode(mode);
    GridAdi->setFilterEnabled(false);
    return {};
}

QString TFonk::fnk_CxGridSkin(ui::DataGrid* GridAdi, const QString& SkinNAme)
{
    Q_UNUSED(SkinNAme);
    if (!GridAdi || !GridAdi->styleSheet().isEmpty())
        return {};
    // Quiet greys with one blue for the selection; the header a shade darker than the rows.
    GridAdi->setStyleSheet(uR"(
QTableView#view {
    background-color: #ffffff;
    alternate-background-color: #f6f8fa;
    color: #1f2328;
    gridline-color: #d8dee4;
    selection-background-color: #cfe3fa;
    selection-color: #0b1f33;
    border: 1px solid #c9d1d9;
}
QTableView#view:!active {
    selection-background-color: #cfe3fa;
    selection-color: #0b1f33;
}
QTableView#view QHeaderView {
    background-color: #eef1f4;
    color: #24292f;
}
QTableView#view QHeaderView::section {
    background-color: #eef1f4;
    color: #24292f;
    border: none;
    border-right: 1px solid #d0d7de;
    border-bottom: 1px solid #c9d1d9;
    padding: 2px 4px;
    font-weight: 600;
}
QTableView#view QHeaderView::section:vertical {
    border-right: 1px solid #c9d1d9;
    border-bottom: 1px solid #e1e6eb;
    padding: 0px;
}
QTableView#view QTableCornerButton::section {
    background-color: #eef1f4;
    border: none;
    border-right: 1px solid #c9d1d9;
    border-bottom: 1px solid #c9d1d9;
}
QWidget#footer {
    background-color: #f3f5f7;
    color: #24292f;
    border: 1px solid #c9d1d9;
    border-top: none;
    font-weight: 600;
}
QWidget#findPanel, QWidget#filterBox {
    background-color: #f6f8fa;
    color: #24292f;
    border: 1px solid #c9d1d9;
    border-top: none;
}
QWidget#findPanel QLineEdit {
    background-color: #ffffff;
    border: 1px solid #b6c0ca;
    border-radius: 3px;
    padding: 2px 4px;
}
)"_s);
    return {};
}

QVariant TFonk::fnk_CxCol_Value(const QString& fieldName, ui::DataGrid* vCxGridOBJ, int row)
{
    const QVariant v = vCxGridOBJ ? vCxGridOBJ->value(row, fieldName) : QVariant();
    return v.isNull() ? QVariant(0) : v;
}

namespace {

// The grid's filter in the form the queries take ("IS NOT NULL" -> "<>NULL", "IS NULL" ->
// "=NULL"); words inside quoted values stay as typed. Empty while the filter is switched off.
QString queryFilterText(const ui::DataGrid& grid)
{
    if (!grid.filterEnabled())
        return {};
    const QString text = grid.filterText();
    std::vector<SqlToken> words;
    for (const SqlToken& t : tokenizeSql(text, SqlLexMode::Jet))
        if (!sqlTokenIsBlank(t))
            words.push_back(t);
    auto isWord = [&](size_t i, QStringView w) {
        return i < words.size() && words[i].kind == SqlTokenKind::Word
            && words[i].text(text).compare(w, Qt::CaseInsensitive) == 0;
    };
    QString out;
    qsizetype copied = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!isWord(i, u"IS"))
            continue;
        const bool negated = isWord(i + 1, u"NOT");
        const size_t last = i + (negated ? 2 : 1);
        if (!isWord(last, u"NULL"))
            continue;
        out += QStringView(text).sliced(copied, words[i].pos - copied);
        out += negated ? u"<>NULL"_s : u"=NULL"_s;
        copied = words[last].end();
        i = last;
    }
    out += QStringView(text).sliced(copied);
    return out;
}

QString filterTo(ui::DataGrid* grid, db::RowSet* target, bool on, bool withSort)
{
    if (!grid)
        return {};
    const bool own = target && target == grid->dataSet();
    if (!on) {
        if (target && !own)
            target->setGridFilter({});
        return {};
    }
    const QString text = queryFilterText(*grid);
    if (target && !own)
        target->setGridFilter(text);
    if (target && withSort)
        target->setSort(grid->sortText());
    return text;
}

} // namespace

QString TFonk::cxFilterToADOQuery(
    ui::DataGrid* KaynakCxGrid, db::RowSet* HedefAdoQ, bool FiltreleACKapat, const QString& EkFilterText)
{
    Q_UNUSED(EkFilterText);
    return filterTo(KaynakCxGrid, HedefAdoQ, FiltreleACKapat, true);
}

QString TFonk::cxFilterToDataSource(
    ui::DataGrid* KaynakCxGrid, db::RowSet* HedefDataSet, bool FiltreleACKapat, const QString& EkFilterText)
{
    Q_UNUSED(EkFilterText);
    return filterTo(KaynakCxGrid, HedefDataSet, FiltreleACKapat, false);
}
