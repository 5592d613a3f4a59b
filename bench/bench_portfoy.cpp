// The note portfolio of one account on a growing journal: the account holds 200 notes, a third of
// them endorsed to other accounts (each with its counter row there), among 5,000 account cards
// whose rows, papers and counter rows fill the rest of the journal. Ours: the window's listing of
// the account's notes with the endorsee's title (sum_CIRO_UNVAN) and its balance summary, every
// row read.
//
// BM_PortfoyOlcek: the same listing at 10,000 and at 1,000,000 journal rows. The notes are read
// off the account's index and each endorsee off the counter rows' index, never by scanning the
// journal, so the larger journal costs at most 1.2 times the smaller; the plans of both
// statements are read to show it.
#include "bench/BenchCompany.h"
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"
#include "cari/CariEkstreKurallari.h"
#include "ceksenet/PortfoyKurallari.h"
#include "ceksenet/PortfoyU.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

const int kCari = 5000;
const int kSenet = 200;
const int kSahip = 1; // the account whose portfolio is listed

void doldur(const QString& file, int satirlar)
{
    sqlite3* db = bench::openRaw(file);
    bench::exec(db, "BEGIN");
    sqlite3_stmt* kart = bench::prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,CARIHESAPTURID) VALUES (?,?,0)");
    for (int i = 1; i <= kCari; ++i) {
        const std::string ad = "CARİ HESAP " + std::to_string((i * 7919) % kCari);
        const std::string kod = "C-" + std::to_string(i);
        sqlite3_bind_text(kart, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kart, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(kart), SQLITE_DONE);
        sqlite3_reset(kart);
    }
    sqlite3_finalize(kart);

    sqlite3_stmt* st = bench::prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,UNVAN,TARIH,VADETARIHI,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,"
        "ODEMEKODU,PARABIRIMID,SILINDI,CIROANAHAREKETID,EVRAKNO) VALUES (?,?,?,?,?,?,?,?,?,?,?,0,?,?)");
    quint32 seed = 2718;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    int yazilan = 0;
    const auto satir = [&](int cari, double gun, int tur, int islem, int odeme, double tutar, const char* pb,
                           sqlite3_int64 ciroAna) {
        const std::string unvan = "CARİ HESAP " + std::to_string(cari);
        const std::string evrak = "EV-" + std::to_string(yazilan);
        sqlite3_bind_int(st, 1, cari);
        sqlite3_bind_text(st, 2, unvan.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, gun);
        sqlite3_bind_double(st, 4, gun + 60);
        sqlite3_bind_double(st, 5, islem == 0 ? tutar : 0);
        sqlite3_bind_double(st, 6, islem == 0 ? 0 : tutar);
        sqlite3_bind_double(st, 7, tutar);
        sqlite3_bind_int(st, 8, islem);
        sqlite3_bind_int(st, 9, tur);
        sqlite3_bind_int(st, 10, odeme);
        sqlite3_bind_text(st, 11, pb, -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 12, ciroAna);
        sqlite3_bind_text(st, 13, evrak.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
        ++yazilan;
        return sqlite3_last_insert_rowid(db);
    };
    // An endorsed paper: R in state 10 and its counter row on another account.
    const auto cirolu = [&](int cari, double gun, int tur, double tutar, const char* pb) {
        const sqlite3_int64 r = satir(cari, gun, tur, 0, 10, tutar, pb, 0);
        satir(kSahip + 1 + int(rnd() % (kCari - 1)), gun, tur, 1, 10, tutar, pb, r);
    };
    // The account's 200 notes (a third endorsed, some settled, a tenth in USD) and a few other rows.
    for (int i = 0; i < kSenet; ++i) {
        const double gun = 45000.0 + i;
        const char* pb = i % 10 == 0 ? "USD" : "TRY";
        if (i % 3 == 0)
            cirolu(kSahip, gun, 4, 1000 + i, pb);
        else
            satir(kSahip, gun, 4, int(rnd() % 2), i % 7 == 0 ? 1 : 0, 500 + i, pb, 0);
        if (i % 4 == 0)
            satir(kSahip, gun, 0, int(rnd() % 2), 0, 250 + i, "TRY", 0);
    }
    // The rest of the journal: other accounts' rows and papers, a twentieth of them endorsed.
    static const int turler[] = { 0, 0, 1, 2, 2, 3, 4, 5 };
    while (yazilan < satirlar) {
        const int cari = kSahip + 1 + int(rnd() % (kCari - 1));
        const int tur = turler[rnd() % 8];
        const double gun = 44000.0 + yazilan / 500;
        if ((tur == 4 || tur == 5) && rnd() % 20 == 0)
            cirolu(cari, gun, tur, double(rnd() % 100000) / 100.0, "TRY");
        else
            satir(cari, gun, tur, int(rnd() % 2), 0, double(rnd() % 100000) / 100.0, rnd() % 5 ? "TRY" : "USD", 0);
    }
    sqlite3_finalize(st);
    bench::commitAndClose(db);
}

// Our side: the rows with the endorsee's title and the balance summary, every row read.
double listele(TfrmCekSenetIslem& f)
{
    f.fnk_HareketListele();
    f.tmrBakiyeTimer();
    double n = 0;
    for (db::Dataset* d : { &f.adoSenetIslem, &f.hsbCariBakiye })
        for (d->first(); !d->eof(); d->next())
            for (const auto& alan : d->fields())
                n += alan->asString().size();
    return n;
}

// The listing's figures: rows, endorsed rows with a title, summary rows.
std::string ozet(TfrmCekSenetIslem& f)
{
    int ciro = 0;
    db::Dataset& d = f.adoSenetIslem;
    for (d.first(); !d.eof(); d.next())
        ciro += d.fieldByName(u"sum_CIRO_UNVAN"_s)->asString().startsWith(u"CİRO: "_s);
    return std::to_string(d.recordCount()) + "/" + std::to_string(ciro) + "/"
        + std::to_string(f.hsbCariBakiye.recordCount());
}

std::string plan(sqlite3* raw, const db::Dataset& d)
{
    const QByteArray sql = adaptJetToSqlite(d.sqlText()).toUtf8();
    sqlite3_stmt* p = bench::prepare(raw, ("EXPLAIN QUERY PLAN " + sql.toStdString()).c_str());
    std::string out;
    while (sqlite3_step(p) == SQLITE_ROW)
        out += bench::columnText(p, 3) + "\n";
    sqlite3_finalize(p);
    return out;
}

// A full pass over the journal: a plan line that scans it without an index.
bool tarar(const std::string& plan)
{
    for (const char* tablo : { "SCAN tblMAIN\n", "SCAN tblCIRO\n", "SCAN vq_1_1_CARIHAREKET\n", "SCAN tblCH\n" })
        if (plan.find(tablo) != std::string::npos)
            return true;
    return false;
}

struct Olcum {
    double enIyi = 1e9;
    std::string satirPlani;
    std::string ozetPlani;
    std::string sonuc;
};

// The best of `n` listings on a fresh company of `satirlar` journal rows.
Olcum olc(int satirlar, int n)
{
    bench::BenchCompany s([satirlar](const QString& f) { doldur(f, satirlar); });
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    Olcum o;
    {
        TfrmCekSenetIslem f(fnk_SenetPortfoyu());
        f.fnk_ShowForm(0);
        fnk_EkstreKartAc(f.fdCariKart, kSahip);
        listele(f);
        o.sonuc = ozet(f);
        o.satirPlani = plan(s.raw, f.adoSenetIslem);
        o.ozetPlani = plan(s.raw, f.hsbCariBakiye);
        for (int i = 0; i < n; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(listele(f));
            o.enIyi = std::min(o.enIyi, bench::secondsSince(t0));
        }
        for (db::Dataset* d : { &f.fdCariKart, &f.adoSenetIslem, &f.hsbCariBakiye })
            d->close();
    }
    return o;
}

void BM_PortfoyOlcek(benchmark::State& state)
{
    for (auto _ : state) {
        const int n = bench::iterations(30);
        const Olcum kucuk = olc(bench::size(10000, 10000), n);
        const Olcum buyuk = olc(bench::size(1000000, 20000), n);
        // 200 notes, 67 of them endorsed with their title; the summary in TRY and USD.
        const std::string beklenen = std::to_string(kSenet) + "/" + std::to_string((kSenet + 2) / 3) + "/2";
        if (kucuk.sonuc != beklenen || buyuk.sonuc != beklenen) {
            state.SkipWithError(("unexpected listing: " + kucuk.sonuc + " and " + buyuk.sonuc).c_str());
            return;
        }
        const bool satirIndeksi = buyuk.satirPlani.find("tblMAIN USING INDEX") != std::string::npos
            && buyuk.satirPlani.find("tblCIRO USING INDEX") != std::string::npos
            && buyuk.satirPlani.find("CIROANAHAREKETID") != std::string::npos;
        if (!satirIndeksi || tarar(buyuk.satirPlani) || tarar(buyuk.ozetPlani)) {
            state.SkipWithError(("a plan does not use the indexes:\n" + buyuk.satirPlani + buyuk.ozetPlani).c_str());
            return;
        }
        state.SetIterationTime(buyuk.enIyi);
        state.counters["small_ms"] = 1000 * kucuk.enIyi;
        state.counters["large_ms"] = 1000 * buyuk.enIyi;
        state.counters["ratio"] = buyuk.enIyi / kucuk.enIyi;
        state.counters["target"] = 1.2;
        state.SetLabel(buyuk.satirPlani + buyuk.ozetPlani);
    }
}
BENCHMARK(BM_PortfoyOlcek)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

ZELVO_GUI_BENCHMARK_MAIN();
