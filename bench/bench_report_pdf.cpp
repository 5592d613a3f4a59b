// The account list report (the shipped template: company header, a group per currency with its
// sums, page header and footer) over 10,000 rows to PDF through the engine, against drawing the
// same cells straight onto a QPdfWriter (same page, fonts, positions and number formats).
// Each iteration times the raw side and then the engine, so the ratio comes from one run.
//
// Peak memory: the same report at 1,000 and at 10,000 rows, each in a child process of this
// program (so that one run's freed memory cannot hide the other's peak). A child builds its rows,
// resets its peak resident size (/proc/self/clear_refs, "5") and reports the peak (VmHWM) of the
// report run over the resident size before it; the rows themselves are not counted.
#include "bench/BenchSupport.h"
#include "platform/db/MemDataset.h"
#include "platform/report/Report.h"
#include "platform/ui/DisplayFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows holds the datasets that both drawing paths read: raw() paints them by field index, engine()
// hands them to a report under data source names. BM_ReportPdfVsRaw builds them once and times the
// two paths in turn. BM_ReportPeakMemory starts this program again with --memory-child; main
// catches that argument before the benchmark runner, and the child prints the figure that
// childPeakKb reads back. The child's output format and its argument must therefore change on both
// sides together.
const int kRows = bench::size(10000, 200);

// One company record, with just its first field filled, and n account rows. raw() reads the list
// by position 0 to 8, so the order of the field table is part of the contract between the two
// paths.
struct Rows {
    db::MemDataset company, list;
    explicit Rows(int n)
    {
        company.addField(u"SIRKETADI"_s, db::FieldType::String, 100);
        for (const QString& f : { u"ADRES1"_s, u"ILCE1"_s, u"SEHIR1"_s, u"TEL1"_s, u"VERGIDAIRESI"_s, u"VERGINO"_s })
            company.addField(f, db::FieldType::String, 100);
        company.open();
        company.append();
        company.field(0)->setValue(u"Örnek Gıda Ticaret Ltd. Şti."_s);
        company.post();
        const std::pair<QString, db::FieldType> fields[] = { { u"CHKODUTXT"_s, db::FieldType::String },
            { u"UNVAN"_s, db::FieldType::String }, { u"HSB_GRUPADI"_s, db::FieldType::String },
            { u"JNCBky_PARABIRIMID"_s, db::FieldType::String }, { u"HSB_Borc"_s, db::FieldType::Float },
            { u"HSB_Alacak"_s, db::FieldType::Float }, { u"CALC_BORCBAKIYESI"_s, db::FieldType::Float },
            { u"CALC_ALACAKBAKIYESI"_s, db::FieldType::Float }, { u"CALC_BAKIYEDURUM"_s, db::FieldType::String } };
        for (const auto& [name, type] : fields)
            list.addField(name, type, type == db::FieldType::String ? 100 : 0);
        list.open();
        const QString names[] = { u"ÇAĞLAR GIDA LTD. ŞTİ."_s, u"Işık Yapı Malzemeleri"_s, u"ÖZGÜR TEKSTİL A.Ş."_s,
            u"Demir Oto Yedek Parça"_s, u"Şen Kırtasiye"_s };
        for (int i = 0; i < n; ++i) {
            // Reproducible amounts without a random source. Row 1 gets 7919 / 7 = 1131.29 debit
            // and 4729 / 9 = 525.44 credit, a debit balance of 605.84; row 0 has zeros and the
            // state "-". The int product with 104729 stays in range up to i = 20505.
            const double debit = (i * 7919 % 100000) / 7.0, credit = (i * 104729 % 100000) / 9.0;
            const double d = debit - credit;
            list.append();
            list.field(0)->setValue(u"C%1"_s.arg(i + 1, 6, 10, QLatin1Char('0')));
            list.field(1)->setValue(u"%1 %2"_s.arg(names[i % 5]).arg(i));
            list.field(2)->setValue(u"Müşteriler"_s);
            list.field(3)->setValue(i % 10 == 0 ? u"EUR"_s : u"TL"_s);
            list.field(4)->setValue(debit);
            list.field(5)->setValue(credit);
            // At most one of fields 6 and 7 is non-zero; raw() relies on this when it adds them to
            // fill its single balance column.
            list.field(6)->setValue(d > 0 ? d : 0.0);
            list.field(7)->setValue(d < 0 ? -d : 0.0);
            list.field(8)->setValue(d > 0 ? u"BORÇLU"_s : d < 0 ? u"ALACAKLI"_s : u"-"_s);
            list.post();
        }
    }
};

QString templatePath()
{
    return QStringLiteral(ZELVO_SOURCE_DIR "/resources/reports/cari/chlist-carilistesi1.xml");
}

QByteArray engine(Rows& rows)
{
    // A new report each call, so loading the template and preparing are part of the engine's time.
    // It is given the addresses of the datasets, which the caller keeps alive.
    report::Report r;
    QString error;
    if (!r.loadFromFile(templatePath(), &error))
        throw std::runtime_error(error.toStdString());
    r.addDataSource(u"frAktifSirket"_s, &rows.company);
    r.addDataSource(u"carilst1_carikart"_s, &rows.list);
    if (!r.prepare(&error))
        throw std::runtime_error(error.toStdString());
    return r.pdf();
}

// The same cells drawn directly: the master row's nine texts and its rule, 53 rows a page under
// the column captions, the page number at the foot.
QByteArray raw(Rows& rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and then the writer are destroyed at the end of this block, which completes
        // the PDF; the buffer must not be read before that.
        QPdfWriter w(&buffer);
        w.setResolution(600);
        w.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter p(&w);
        p.setRenderHint(QPainter::Antialiasing);
        // Device units per millimetre: 600 / 25.4 = 23.62, so the layout below is written in
        // millimetres from the margin corner.
        const double k = w.logicalDpiX() / 25.4;
        QFont font(u"Liberation Sans"_s);
        font.setPointSizeF(7.5);
        QFont bold = font;
        bold.setBold(true);
        // Each start is the previous start plus its width, and the last column ends at 176 + 14 =
        // 190 mm, the A4 width less both margins.
        const double xs[] = { 0, 9, 29, 81, 103, 111, 133, 155, 176 }, ws[] = { 9, 20, 52, 22, 8, 22, 22, 21, 14 };
        const QString captions[] = { u"SN"_s, u"CARİ KODU"_s, u"CARİ ADI / ÜNVAN"_s, u"GRUP ADI"_s, u"PB"_s,
            u"TOP. BORÇ"_s, u"TOP. ALACAK"_s, u"BAKİYE"_s, u"DURUM"_s };
        const QString pattern = u"###,###,##0.00"_s;
        const int n = rows.list.recordCount(), perPage = 53;
        for (int i = 0; i < n; ++i) {
            const int onPage = i % perPage;
            if (onPage == 0) {
                // The painter already opened the first page, so a new one is needed from the
                // second on.
                if (i > 0)
                    w.newPage();
                p.setFont(bold);
                for (int c = 0; c < 9; ++c)
                    p.drawText(
                        QRectF(xs[c] * k, 1 * k, ws[c] * k, 6 * k), Qt::AlignLeft | Qt::AlignVCenter, captions[c]);
                p.setFont(font);
                // The page count rounds up: 10,000 rows give (10000 + 52) / 53 = 189 pages, the
                // last with 36 rows.
                p.drawText(QRectF(95 * k, 272 * k, 95 * k, 5 * k), Qt::AlignRight | Qt::AlignVCenter,
                    u"Sayfa %1 / %2"_s.arg(i / perPage + 1).arg((n + perPage - 1) / perPage));
            }
            const double y = (7 + onPage * 4.6) * k;
            const QString cells[] = { QString::number(i + 1), rows.list.valueAt(i, 0).toString(),
                rows.list.valueAt(i, 1).toString(), rows.list.valueAt(i, 2).toString(),
                rows.list.valueAt(i, 3).toString(), ui::displayText(rows.list.valueAt(i, 4), pattern),
                ui::displayText(rows.list.valueAt(i, 5), pattern),
                ui::displayText(rows.list.valueAt(i, 6).toDouble() + rows.list.valueAt(i, 7).toDouble(), pattern),
                rows.list.valueAt(i, 8).toString() };
            for (int c = 0; c < 9; ++c)
                p.drawText(QRectF((xs[c] + 0.5) * k, y, (ws[c] - 1) * k, 4.6 * k),
                    (c >= 5 && c <= 7 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, cells[c]);
            p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.05 * k));
            p.drawLine(QPointF(0, y + 4.6 * k), QPointF(190 * k, y + 4.6 * k));
            // Text is drawn with the current pen, so without this the next row would come out in
            // the grey of the rule.
            p.setPen(Qt::black);
        }
    }
    return buffer.data();
}

void BM_ReportPdfVsRaw(benchmark::State& state)
{
    Rows rows(kRows);
    SideBySide times;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = clock::now();
        benchmark::DoNotOptimize(raw(rows));
        auto t1 = clock::now();
        benchmark::DoNotOptimize(engine(rows));
        auto t2 = clock::now();
        times.add(
            state, std::chrono::duration<double>(t1 - t0).count(), std::chrono::duration<double>(t2 - t1).count());
    }
    times.report(state, "engine_ms", 2.0);
}
BENCHMARK(BM_ReportPdfVsRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// Finds a line such as "VmRSS: 1234 kB" and returns 1234. The key includes its colon; an
// unreadable file or an absent key gives -1.
long statusKb(const char* key)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Child: the report run's peak over the resident size before it, in kB.
int memoryChild(int n)
{
    // Built before the reset, so that the peak of filling the datasets is wiped out.
    Rows rows(n);
    QFile clear(u"/proc/self/clear_refs"_s);
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 2;
    // QFile buffers the write, so it is the close that delivers the "5" to the kernel. Left to the
    // destructor, the reset would come after the peak was read.
    clear.close();
    const long before = statusKb("VmRSS:");
    const QByteArray pdf = engine(rows);
    const long peak = statusKb("VmHWM:");
    std::printf("%ld %lld\n", peak - before, static_cast<long long>(pdf.size()));
    return 0;
}

// Takes the first number of the child's line, the kB figure, and ignores the PDF size after it. A
// child that fails to start, exits non-zero or runs over five minutes raises an exception.
long childPeakKb(int n)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), { u"--memory-child=%1"_s.arg(n) });
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        throw std::runtime_error("memory child failed");
    return QString::fromLatin1(p.readAllStandardOutput()).split(u' ').value(0).toLong();
}

void BM_ReportPeakMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const long small = childPeakKb(bench::size(1000, 100)), large = childPeakKb(kRows);
        // The counter names are fixed text; the row counts actually used come from bench::size.
        state.counters["peak_1000_kb"] = double(small);
        state.counters["peak_10000_kb"] = double(large);
        state.counters["growth_mb"] = double(large - small) / 1024.0;
        state.counters["target_mb"] = 10;
    }
}
BENCHMARK(BM_ReportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, since Qt chooses its platform plugin while that is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fnk_BolgeAyarlari();
    GuardedApplication app(argc, argv);
    // Handled here so that the child never runs a benchmark. The prefix is 15 characters long,
    // hence mid(15).
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--memory-child="))
            return memoryChild(QByteArray(argv[i]).mid(15).toInt());
    return bench::runAll(argc, argv);
}
