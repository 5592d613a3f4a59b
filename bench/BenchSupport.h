#pragma once
// Shared by the benchmarks that compare the program's layer with the raw engine in one run.
#include "core/RegionalSettings.h"
#include "core/ui/GuardedApplication.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace bench {

// Wall time from `since` to now, in seconds.
inline double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace bench

// Times of both sides per iteration; the best time of each side decides the ratio, because on a
// busy machine the means carry other work's noise (the mean ratio is reported beside it).
class SideBySide {
public:
    void add(benchmark::State& state, double raw, double ours)
    {
        m_rawTotal += raw;
        m_oursTotal += ours;
        m_rawBest = std::min(m_rawBest, raw);
        m_oursBest = std::min(m_oursBest, ours);
        state.SetIterationTime(ours);
    }
    // One iteration: times `raw`, then `ours`, and adds both times; what each returns is kept
    // from being optimised away.
    template <typename Raw, typename Ours> void measure(benchmark::State& state, Raw&& raw, Ours&& ours)
    {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(raw());
        const double rawTime = bench::secondsSince(t0);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ours());
        add(state, rawTime, bench::secondsSince(t1));
    }
    // `rawName` names the side measured against (the raw engine, or an empty company).
    void report(benchmark::State& state, const char* oursName, double target, const char* rawName = "raw_ms") const
    {
        state.counters[rawName] = 1000 * m_rawBest;
        state.counters[oursName] = 1000 * m_oursBest;
        state.counters["ratio"] = m_oursBest / m_rawBest;
        state.counters["ratio_mean"] = m_oursTotal / m_rawTotal;
        state.counters["target"] = target;
    }

private:
    double m_rawTotal = 0, m_oursTotal = 0;
    double m_rawBest = std::numeric_limits<double>::max(), m_oursBest = std::numeric_limits<double>::max();
};

namespace bench {

// The smoke run: the tests run every benchmark once with ZELVO_BENCH_SMOKE=1, on small data and
// with one iteration, to show that it still works; its figures mean nothing then.
inline bool smoke()
{
    static const bool s = qEnvironmentVariableIntValue("ZELVO_BENCH_SMOKE") != 0;
    return s;
}
// A size of the benchmark's data: `full`, or `small` in the smoke run.
inline int size(int full, int small)
{
    return smoke() ? small : full;
}
// A fixed iteration count, or one in the smoke run.
inline int iterations(int n)
{
    return smoke() ? 1 : n;
}

// The console's report, noting whether a benchmark stopped with an error.
class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            failed = failed || r.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks; the exit code is 1 when one of them stopped with an error, so
// a benchmark that no longer works fails the smoke run.
inline int runAll(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

} // namespace bench

// The program's own start-up settings (time zone included) before the benchmarks run.
#define ZELVO_BENCHMARK_MAIN()                                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        fnk_BolgeAyarlari();                                                                                           \
        return bench::runAll(argc, argv);                                                                              \
    }

// The same for benchmarks that paint widgets: offscreen, with the program's formatter and error
// hooks of its application object.
#define ZELVO_GUI_BENCHMARK_MAIN()                                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        fnk_BolgeAyarlari();                                                                                           \
        GuardedApplication app(argc, argv);                                                                            \
        return bench::runAll(argc, argv);                                                                              \
    }
