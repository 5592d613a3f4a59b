#pragma once
// A company for the home page's benchmarks, written with raw SQLite into the company and period
// "vq_1_1_" of an existing file: cash boxes, bank accounts and card terminals, account cards,
// agenda entries and a journal over the `gunler` days up to today (a quarter of its rows on a cash
// account, every tenth falling due a month after its date, some deleted, a fifth in dollars).
#include "bench/RawSqlite.h"

#include <QDate>
#include <QString>
#include <sqlite3.h>

#include <string>

namespace bench {

struct AnaSayfaSirketi {
    int satirlar = 0; // journal rows
    int cariler = 0; // account cards
    int kasalar = 40; // cash accounts, the three kinds in turn, every twentieth retired
    int ajanda = 0; // agenda entries
    int gunler = 1000; // the journal's span in days
};

// Today as the stored day number (days since 30.12.1899).
inline double bugunGun()
{
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

inline void fillAnaSayfaSirketi(const QString& file, const AnaSayfaSirketi& b)
{
    sqlite3* db = openRaw(file);
    const auto adim = [db](sqlite3_stmt* st) {
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    };
    quint32 seed = 4711;
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    const double ilkGun = bugunGun() - (b.gunler - 1);
    exec(db, "BEGIN");

    sqlite3_stmt* st = prepare(db,
        "INSERT INTO vq_1_1_KASABANKATANIM (KASABANKAID,KASABANKATURU,KASABANKAADI,"
        "KASAKODUTXT,PARABIRIMID,ESKIKASABANKA,SILINDI) VALUES (?,?,?,?,'TRY',?,0)");
    exec(db, "DELETE FROM vq_1_1_KASABANKATANIM");
    for (int i = 1; i <= b.kasalar; ++i) {
        const std::string ad = "Kasa " + std::to_string(i), kod = "K-" + std::to_string(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + (i - 1) % 3);
        sqlite3_bind_text(st, 3, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, kod.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, i % 20 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);

    st = prepare(db, "INSERT INTO vq_1_1_CHKART (UNVAN,CHKODUTXT) VALUES (?,?)");
    for (int i = 0; i < b.cariler; ++i) {
        const std::string ad = "MÜŞTERİ " + std::to_string(i), kod = "C" + std::to_string(100000 + i);
        sqlite3_bind_text(st, 1, ad.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kod.c_str(), -1, SQLITE_TRANSIENT);
        adim(st);
    }
    sqlite3_finalize(st);

    st = prepare(db,
        "INSERT INTO vq_FAJANDA (CAPTION,MESSAGE,START,ACTUALSTART,REMINDERDATE,AJANDA_TURKODU,TAMAMLANDI,FINISH,"
        "ACTUALFINISH) VALUES (?,'Görüşme notu',?2,?2,?,?,?,?2+1.0/24,?2+1.0/24)");
    const char* turler[] = { "AJANDA", "RANDEVU", "GOREV" };
    for (int i = 0; i < b.ajanda; ++i) {
        const std::string baslik = "Toplantı " + std::to_string(i);
        const double an = ilkGun + double(i) * b.gunler / b.ajanda + double(rnd() % 24) / 24.0;
        sqlite3_bind_text(st, 1, baslik.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, an);
        sqlite3_bind_double(st, 3, an - 1.0 / 96);
        sqlite3_bind_text(st, 4, turler[rnd() % 3], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 5, rnd() % 4 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);

    st = prepare(db,
        "INSERT INTO vq_1_1_CARIHAREKET (CARIID,KASABANKAID,TARIH,ODEMETARIHI,VADETARIHI,VADEUYARIVER,"
        "GUNONCEUYAR,ACIKLAMA,EVRAKNO,BORC,ALACAK,TUTAR,ISLEMKODU,HAREKETTURKODU,ODEMEKODU,PARABIRIMID,"
        "SILINDI) VALUES (?,?,?,?,?,?,?,'Satış faturası',?,?,?,?,?,?,?,?,?)");
    const int turKodlari[] = { 0, 0, 0, 3, 3, 7, 9, 9, 50, 100 };
    for (int i = 0; i < b.satirlar; ++i) {
        const double tarih = ilkGun + double(i) * b.gunler / b.satirlar;
        const double tutar = double(rnd() % 100000) / 100.0;
        const bool borc = rnd() % 2;
        const int kasa = b.kasalar && rnd() % 4 ? 1 + int(rnd() % b.kasalar) : 0;
        const std::string evrak = "EV-" + std::to_string(i);
        sqlite3_bind_int(st, 1, 1 + int(rnd() % b.cariler));
        sqlite3_bind_int(st, 2, kasa);
        sqlite3_bind_double(st, 3, tarih);
        sqlite3_bind_double(st, 4, tarih);
        if (i % 10 == 0)
            sqlite3_bind_double(st, 5, tarih + 30);
        else
            sqlite3_bind_null(st, 5);
        sqlite3_bind_int(st, 6, rnd() % 2);
        sqlite3_bind_int(st, 7, int(rnd() % 10));
        sqlite3_bind_text(st, 8, evrak.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 9, borc ? tutar : 0);
        sqlite3_bind_double(st, 10, borc ? 0 : tutar);
        sqlite3_bind_double(st, 11, tutar);
        sqlite3_bind_int(st, 12, borc ? 0 : 1);
        sqlite3_bind_int(st, 13, turKodlari[rnd() % 10]);
        sqlite3_bind_int(st, 14, kasa ? 1 + (kasa - 1) % 3 : 0);
        sqlite3_bind_text(st, 15, rnd() % 5 ? "TRY" : "USD", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 16, rnd() % 50 == 0 ? 1 : 0);
        adim(st);
    }
    sqlite3_finalize(st);
    commitAndClose(db);
}

} // namespace bench
