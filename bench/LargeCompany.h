/*
 * Fills the account card, stock card and journal tables of a company that already exists, so that
 * benchmarks can run against a big file. Two row counts, fixed at program start, set the size and
 * can be read by the benchmarks too. Cards go in first and the journal last, with a fixed-seed
 * generator choosing the varying values. Any SQLite error on the way throws.
 */
#pragma once
// A large company for the benchmarks that must show nothing scans the data: behind the company
// and period "vq_1_1_" of an existing file, 100,000 account cards (one in ten an employee, a few
// soft-deleted), 100,000 stock cards and 1,000,000 journal rows, written with raw SQLite in one
// transaction.
#include "bench/BenchSupport.h"
#include "bench/RawSqlite.h"

#include <QString>
#include <sqlite3.h>

#include <string>

namespace bench {

// Set before main runs, so ZELVO_BENCH_SMOKE must already be in the environment when the process
// starts.
inline const int kLargeJournalRows = size(1000000, 2000);
inline const int kLargeCards = size(100000, 200);

inline void fillLargeCompany(const QString& path)
{
    const int kJournalRows = kLargeJournalRows;
    const int kCards = kLargeCards;
    const auto raw = [](sqlite3* db, const char* sql) { check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); };
    sqlite3* db = openRaw(path);
    raw(db, "BEGIN");
    quint32 seed = 4711;
    // The unsigned product wraps at 32 bits, and the shift drops the weak low bits, leaving 0 to
    // 65535. The fixed seed gives the same data on each run; adding, removing or reordering a draw
    // changes all values after it.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };

    sqlite3_stmt* st = nullptr;
    check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT,CARIHESAPTURID,VERGINO,SILINDI) "
            "VALUES (?,?,?,?,?)",
            -1, &st, nullptr));
    for (int i = 0; i < kCards; ++i) {
        const std::string name = "MÜŞTERİ " + std::to_string(i);
        const std::string code = "C" + std::to_string(100000 + i);
        const quint32 r = rnd() % 100;
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, r < 90 ? 0 : 1); // one in ten an employee
        // The temporary string is gone before the step runs, so SQLite must take its own copy.
        sqlite3_bind_text(st, 4, std::to_string(1000000000 + i).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, rnd() % 100 < 3 ? 1 : 0);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_STOKKART (STOKADI,STOKKODUTXT,BARKOD,STOKTURKODU,SILINDI) "
            "VALUES (?,?,?,0,?)",
            -1, &st, nullptr));
    for (int i = 0; i < kCards; ++i) {
        const std::string name = "ÜRÜN " + std::to_string(i);
        const std::string code = "S" + std::to_string(100000 + i);
        const std::string barcode = std::to_string(8690000000000LL + i);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, barcode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, rnd() % 100 < 3 ? 1 : 0);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    check(db,
        sqlite3_prepare_v2(db,
            "INSERT INTO vq_1_1_CARIHAREKET (CARIID,STOKID,TARIH,BORC,ALACAK,TUTAR,"
            "ISLEMKODU,HAREKETTURKODU,ODEMEKODU,UNVAN,EVRAKNO,SILINDI) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,0)",
            -1, &st, nullptr));
    for (int i = 0; i < kJournalRows; ++i) {
        const int kind = int(rnd() % 4);
        const double amount = double(rnd() % 100000) / 100.0;
        const std::string doc = "A" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % kCards));
        // Card numbers are counted from 1; only kind 3 names a stock card, which costs one more
        // draw.
        sqlite3_bind_int(st, 2, kind == 3 ? 1 + int(rnd() % kCards) : 0);
        // Integer division gives 1000 successive rows the same day: row 2500 falls on 45002.
        sqlite3_bind_double(st, 3, 45000.0 + i / 1000);
        // Kind 0 goes to BORC and the other kinds to ALACAK, while TUTAR holds the amount either
        // way.
        sqlite3_bind_double(st, 4, kind == 0 ? amount : 0);
        sqlite3_bind_double(st, 5, kind == 0 ? 0 : amount);
        sqlite3_bind_double(st, 6, amount);
        sqlite3_bind_int(st, 7, kind);
        sqlite3_bind_int(st, 8, kind);
        sqlite3_bind_int(st, 9, int(rnd() % 4));
        sqlite3_bind_text(st, 10, "ÇAĞLAR GIDA LTD. ŞTİ.", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, doc.c_str(), -1, SQLITE_TRANSIENT);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    raw(db, "COMMIT");
    // Must follow the commit, as a checkpoint cannot run inside the open write transaction; it
    // moves the rows into the main file and empties the log.
    raw(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

} // namespace bench
