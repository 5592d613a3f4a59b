// The grid's find panel over 100,000 rows (a text, an amount with the settings' pattern
// "###,###,##0.00#", a date): setFindText, which filters the dataset through the grid's
// predicate and resets the model and view, against a plain loop over the same values that makes
// the same display texts (the number formatter, "dd.MM.yyyy") and runs the same Turkish
// case-insensitive match (needle folded once). Each iteration times both sides; the best
// iteration of each decides the ratio (the mean is reported beside it).
#include "bench/BenchSupport.h"
#include "core/NumberFormat.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/JetDate.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFind.h"

#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kRows = bench::size(100000, 500);
const QString kPattern = u"###,###,##0.00#"_s;
const QString kNeedle = u"MALZEMELERİ 12"_s; // a few hundred rows match: most rows try every column

const QString kNames[] = { u"ÇAĞLAR GIDA LTD. ŞTİ."_s, u"Işık Yapı Malzemeleri"_s, u"ÖZGÜR TEKSTİL A.Ş."_s,
    u"Demir Oto Yedek Parça"_s, u"Şen Kırtasiye"_s };

struct Rows {
    std::vector<QString> names;
    std::vector<double> amounts;
    std::vector<double> days;
    db::MemDataset set;

    Rows()
    {
        set.addField(u"UNVAN"_s, db::FieldType::String, 60);
        set.addField(u"TUTAR"_s, db::FieldType::Float);
        set.addField(u"TARIH"_s, db::FieldType::DateTime);
        set.createDataSet();
        for (int i = 0; i < kRows; ++i) {
            names.push_back(kNames[i % 5] + u' ' + QString::number(i % 997));
            amounts.push_back(i * 37.37);
            days.push_back(43831.0 + i * 7919 % 1826);
            set.append();
            set.field(0)->setValue(names.back());
            set.field(1)->setValue(amounts.back());
            set.field(2)->setValue(fromJetDate(days.back()));
            set.post();
        }
        set.first();
    }
};

void fold(QStringView s, std::vector<uint32_t>& out)
{
    out.clear();
    for (QChar c : s)
        out.push_back(db::turkishWeight(c.unicode()));
}

// The plain loop: the display texts of each row, searched until one matches.
double plainFind(const Rows& rows, int& found)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<uint32_t> needle, text;
    fold(kNeedle, needle);
    auto contains = [&](const QString& s) {
        fold(s, text);
        return std::search(text.begin(), text.end(), needle.begin(), needle.end()) != text.end();
    };
    found = 0;
    for (int i = 0; i < kRows; ++i)
        if (contains(rows.names[size_t(i)]) || contains(formatFloat(kPattern, rows.amounts[size_t(i)]))
            || contains(ui::dayNumberText(rows.days[size_t(i)])))
            ++found;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double gridFind(ui::DataGrid& grid)
{
    grid.setFindText({});
    const auto t0 = std::chrono::steady_clock::now();
    grid.setFindText(kNeedle);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FindPanelVsPlainLoop(benchmark::State& state)
{
    static Rows rows;
    ui::DataGrid grid;
    grid.setDataSet(&rows.set);
    grid.setColumnDisplayFormat(u"TUTAR"_s, kPattern);
    grid.setEditMode(ui::GridEditMode::ReadOnly);
    grid.resize(1000, 600);
    grid.show();
    SideBySide times;
    for (auto _ : state) {
        int found = 0;
        const double raw = plainFind(rows, found);
        const double ours = gridFind(grid);
        times.add(state, raw, ours);
        if (found == 0 || rows.set.recordCount() != found || grid.model()->rowCount() != found)
            state.SkipWithError("result mismatch");
    }
    times.report(state, "grid_ms", 2.0);
    grid.setFindText({});
}

} // namespace

BENCHMARK(BM_FindPanelVsPlainLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(8));

ZELVO_GUI_BENCHMARK_MAIN()
