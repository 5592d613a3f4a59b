// Translating a long statement of the program's dialect for the embedded engine (the Access
// replacement chain, then the Jet-to-SQLite adaptation) against a deep copy of the same text.
// The summary line gives the time per translation and its ratio to the copy, from the same run.
#include "bench/BenchSupport.h"
#include "core/data/SqlDialect.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// An account statement with payment ageing, as the program writes it: joins, '#' macros,
// double-quoted literals, TOP and DateDiff.
QString statement()
{
    // The raw literal keeps its double quotes and line breaks unescaped. It ends with a line
    // break, so the conditions added below start on a line of their own and extend the Where
    // clause.
    QString s = uR"sql(Select TOP 500 CH.CARIHAREKETID, CH.CARIID, CH.TARIH, CH.VADETARIHI, CH.EVRAKNO, CH.ACIKLAMA,
  CH.ISLEMKODU, CH.HAREKETTURKODU, CH.ODEMEKODU, CH.BORC, CH.ALACAK, CH.TUTAR, CH.DOVIZTUTAR, CH.DOVIZKURU,
  C.UNVAN as JNCr_Unvan, C.CHKODUTXT as JNCr_ChKoduTXT, C.SEHIR1 as JNCr_Sehir1, C.ILCE1 as JNCr_Ilce1,
  C.TEL1 as JNCr_Tel1, C.VERGIDAIRESI as JNCr_VergiDairesi, C.VERGINO as JNCr_VergiNo,
  KB.KASABANKAADI as JNKB_KasaBankaAdi, KB.KASAKODUTXT as JNKB_KasaKoduTXT,
  F.EVRAKNO as tblFATBASLIK_EVRAKNO, F.TARIH as tblFATBASLIK_TARIH, F.UNVAN as tblFATBASLIK_UNVAN,
  #CASE_WHEN CH.ISLEMKODU = 1 #THEN "Alacak" #ELSE "Borç" #END as ISLEMKODUTXT,
  #CASE_WHEN CH.HAREKETTURKODU = 0 AND CH.ODEMEKODU = 1 #THEN "Tahsilat (Kasa)"
     #ELSE #CASE_WHEN CH.HAREKETTURKODU = 0 AND CH.ODEMEKODU = 2 #THEN "Tahsilat (Banka)"
     #ELSE #CASE_WHEN CH.HAREKETTURKODU = 2 #THEN "Satış Faturası" #ELSE "Diğer" #END #END #END as HAREKETTXT,
  DateDiff("d", CH.VADETARIHI, #2024-12-31#) as GECIKMEGUN,
  #CASE_WHEN DateDiff("d", CH.VADETARIHI, #2024-12-31#) > 90 #THEN CH.TUTAR #ELSE 0 #END as GECIKME_90,
  #CASE_WHEN DateDiff("d", CH.VADETARIHI, #2024-12-31#) > 60 #THEN CH.TUTAR #ELSE 0 #END as GECIKME_60,
  #CASE_WHEN DateDiff("d", CH.VADETARIHI, #2024-12-31#) > 30 #THEN CH.TUTAR #ELSE 0 #END as GECIKME_30,
  (Select Sum(IIF(H2.ISLEMKODU = 0, H2.TUTAR, -H2.TUTAR)) From CARIHAREKET H2
     Where H2.CARIID = CH.CARIID and H2.SILINDI = #False and H2.TARIH <= CH.TARIH) as BAKIYE,
  (Select TOP 1 O.TARIH From CARIHAREKET O Where O.CARIID = CH.CARIID and O.HAREKETTURKODU = 0
     and O.ISLEMKODU = 1 and O.SILINDI = #False Order By O.TARIH DESC) as SONTAHSILAT,
  #CStr(CH.CARIID) + "-" + CH.EVRAKNO as ANAHTAR,
  #CASE_WHEN CH.DOVIZKURU > 0 #THEN CH.TUTAR / CH.DOVIZKURU #ELSE #FLOAT #END as DOVIZKARSILIGI,
  #CASE_WHEN CH.IPTAL = #True #THEN "İptal"
     #ELSE #CASE_WHEN CH.ARSIVLE = #True #THEN "Arşiv" #ELSE "" #END #END as DURUM,
  DateDiff("d", CH.TARIH, CH.VADETARIHI) as VADEGUN, DateAdd("d", 30, CH.VADETARIHI) as SONODEME,
  DATEPART("m", CH.TARIH) as AY, DATEPART("yyyy", CH.TARIH) as YIL
From ((CARIHAREKET CH
  Left Join CARI C on C.CARIID = CH.CARIID)
  Left Join KASABANKA KB on KB.KASABANKAID = CH.KASABANKAID)
  Left Join FATBASLIK F on F.FATURAID = CH.FATURAID
Where CH.SILINDI = #False and C.AKTIF = #True
  and CH.TARIH Between #2024-01-01# and CDate('2024-12-31 23:59:59')
  and (C.UNVAN Like "%GIDA%" or C.UNVAN Like "%TEKSTİL%" or C.OZELKOD1 = "Bayi ""A"" Grubu")
  and CH.ACIKLAMA <> 'İade' and CH.HAREKETTURKODU in (0, 1, 2, 3, 4, 5)
  and C.GRUP_ID1 in (Select G.GRUPID From CARIGRUP G Where G.AKTIF = #True and G.GRUPADI <> "Pasif")
)sql"_s;
    // More ageing buckets, as a report with monthly columns carries them.
    for (int m = 1; m <= 12; ++m) {
        const QString n = QString::number(m);
        // For m = 3 this appends and (#CASE_WHEN DateDiff("d", CH.TARIH, #2024-03-01#) >= 0 #THEN
        // CH.TUTAR #ELSE 0 #END) >= 0 with the comment "ay 3" behind it. The month is padded to
        // two digits inside the date literal and left unpadded in the comment.
        s += u"  and (#CASE_WHEN DateDiff(\"d\", CH.TARIH, #2024-"_s + QString::number(m).rightJustified(2, u'0')
             + u"-01#) >= 0 #THEN CH.TUTAR #ELSE 0 #END) >= 0 /* ay "_s + n + u" */\n"_s;
    }
    // Has to follow the loop: a condition added after Order By would no longer belong to the Where
    // clause.
    s += u"Order By CH.TARIH DESC, CH.CARIHAREKETID DESC"_s;
    return s;
}

// Both benchmarks and the summary line read this one string, so the printed length is that of the
// text that was measured.
const QString& text()
{
    // Built on the first call. The benchmarks make that call ahead of their loops, so building the
    // statement is not timed.
    static const QString t = statement();
    return t;
}

void BM_Translate(benchmark::State& state)
{
    const QString& sql = text();
    const QString access = u"Access"_s;
    for (auto _ : state) {
        // The result is made and destroyed inside the loop, so releasing its memory counts towards
        // the time as well.
        QString out = adaptJetToSqlite(fnk_SQL_Suz(sql, access));
        // Nothing else reads the result, so this keeps the optimizer from dropping the work. The
        // non-const data() also detaches a shared string, so a result that still shared its buffer
        // would be copied here.
        benchmark::DoNotOptimize(out.data());
    }
    // The length of the source in UTF-16 units, not of the translated text. It is a plain counter,
    // shown as set and not divided by time or iterations.
    state.counters["chars"] = double(sql.size());
}

void BM_DeepCopy(benchmark::State& state)
{
    const QString& sql = text();
    for (auto _ : state) {
        // Built from pointer and length to force an allocation and a copy. Copying the QString
        // itself would just raise a reference count, and the ratio would compare against almost
        // nothing.
        QString out(sql.constData(), sql.size());
        benchmark::DoNotOptimize(out.data());
    }
}

// The registered function names are the keys main looks up after the run; renaming a function
// means changing its string there too.
BENCHMARK(BM_Translate);
BENCHMARK(BM_DeepCopy);

// Keeps the time per iteration of every benchmark for the summary line.
class SummaryReporter : public bench::ErrorNotingReporter {
public:
    // Nanoseconds per iteration, keyed by the benchmark's function name.
    std::map<std::string, double> nsPerCall;

    // The library may call this several times, and the map keeps its entries between calls. A
    // later run with the same function name overwrites the earlier one, so with repetitions the
    // last stands.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregate rows such as mean or median and failed runs are left out. The adjusted time is
        // in the run's own unit, so dividing by the unit's multiplier gives seconds: 42 us is 42 /
        // 1e6 * 1e9 = 42000 ns.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                nsPerCall[r.run_name.function_name] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
        ErrorNotingReporter::ReportRuns(runs);
    }
};

} // namespace

// Written out because the reporter has to be passed in and read again after the run. The exit code
// reflects bad arguments or a failed run; missing the printed target does not change it.
int main(int argc, char** argv)
{
    // Removes the flags the library knows from argv, so the check that follows sees just the
    // leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto t = reporter.nsPerCall.find("BM_Translate");
    const auto c = reporter.nsPerCall.find("BM_DeepCopy");
    // A name filter on the command line can leave either benchmark out, and then no line is
    // printed. With 42000 ns and 1500 ns it shows 42.00 us and 28.0x.
    if (t != reporter.nsPerCall.end() && c != reporter.nsPerCall.end())
        std::printf("translate: %lld chars, %.2f us per call (target < 50 us), %.1fx a deep copy (%.0f ns)\n",
                    static_cast<long long>(text().size()), t->second / 1000.0, t->second / c->second, c->second);
    return reporter.failed ? 1 : 0;
}
