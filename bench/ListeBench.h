#pragma once
// A list screen's search measured against raw SQLite: `ac` opens the list through the SQL layer
// into `liste`; the other side prepares the very statement the connection ran (the SQL layer's
// text after the engine's adaptation) with the same values and reads it to its end. Both sides
// must read the same number of rows (with `idAlani`, the same ids in the same order); the best
// iteration of each side decides the ratio.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline void listeKarsilastir(benchmark::State& state, BenchCompany& sirket, db::Dataset& liste,
    const std::function<bool()>& ac, double sinir, const char* idAlani = nullptr)
{
    if (!ac()) {
        state.SkipWithError("the search failed");
        return;
    }
    const QByteArray sql = adaptJetToSqlite(liste.sqlText()).toUtf8();
    const QVariantList params = liste.params();
    const int idKolonu = idAlani ? liste.fieldIndex(QString::fromLatin1(idAlani)) : -1;

    SideBySide sides;
    int satir = 0;
    std::vector<int> hamIdler, idler;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* st = prepare(sirket.raw, sql.constData());
        bindParams(sirket.raw, st, params);
        const int hamId = idAlani ? columnIndex(st, idAlani) : -1;
        hamIdler.clear();
        int hamSatir = 0;
        double okunan = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            okunan += readRow(st);
            ++hamSatir;
            if (hamId >= 0)
                hamIdler.push_back(sqlite3_column_int(st, hamId));
        }
        check(sirket.raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(okunan);
        const double hamSure = secondsSince(t0);

        const auto t1 = std::chrono::steady_clock::now();
        if (!ac()) {
            state.SkipWithError("the search failed");
            break;
        }
        satir = liste.recordCount();
        sides.add(state, hamSure, secondsSince(t1));
        idler.clear();
        for (int r = 0; idKolonu >= 0 && r < satir; ++r)
            idler.push_back(liste.valueAt(r, idKolonu).toInt());
        if (satir != hamSatir || idler != hamIdler) {
            state.SkipWithError("the two sides read different rows");
            break;
        }
    }
    sides.report(state, "ours_ms", sinir);
    state.counters["rows"] = satir;
    liste.close();
}

} // namespace bench
