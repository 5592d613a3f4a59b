#pragma once
// The agenda benchmarks' table and their raw side.
//
// The table: events spread evenly over the ten years up to four weeks after the week shown (the
// week a user looks at lies near today; few rows lie after it). Every tenth row is a weekly pattern
// of 2 to 10 occurrences (each with an end), the others simple events of 30 to 120 minutes; every
// fifth row is an appointment, the rest agenda notes.
//
// The raw side reads the rows of a range with the storage's own statements (as the engine runs
// them) on raw sqlite3, makes the events of them column by column and expands them with the same
// recurrence code.
#include "bench/RawSqlite.h"
#include "core/AjandaSatiri.h"
#include "core/data/FonkDB.h"
#include "platform/db/JetAdapter.h"
#include "platform/db/JetDate.h"
#include "platform/ui/takvim/Tekrar.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace bench {

// Monday of the week the benchmarks show.
inline const QDateTime kAjandaHaftasi(QDate(2026, 3, 16), QTime(0, 0));

struct AjandaHamSatiri {
    takvim::OlayTuru tur = takvim::OlayTuru::Basit;
    QDateTime bas, bit, gercekBas, gercekBit;
    QString kural;
    bool randevu = false;
    int sira = 0;
    bool haftayaDeger() const { return gercekBas < kAjandaHaftasi.addDays(7) && gercekBit > kAjandaHaftasi; }
};

inline std::vector<AjandaHamSatiri> ajandaSatirlari(int adet)
{
    std::vector<AjandaHamSatiri> v;
    v.reserve(size_t(adet));
    const QDateTime ilk = kAjandaHaftasi.addDays(28).addYears(-10);
    const qint64 dakikalar = ilk.secsTo(kAjandaHaftasi.addDays(28)) / 60;
    for (int i = 0; i < adet; ++i) {
        AjandaHamSatiri s;
        s.sira = i;
        s.randevu = i % 5 == 4;
        // Working hours, on the quarter hour.
        const QDateTime gun = ilk.addSecs(dakikalar * i / adet * 60);
        s.bas = QDateTime(gun.date(), QTime(8 + i % 10, (i % 4) * 15));
        if (i % 10 == 0) {
            s.tur = takvim::OlayTuru::Desen;
            s.bit = s.bas.addSecs(3600);
            takvim::TekrarKurali k;
            k.siklik = takvim::Siklik::Haftalik;
            k.son = takvim::TekrarSonu::Adet;
            k.adet = 2 + (i / 10) % 9;
            s.kural = takvim::fnk_TekrarYaz(k, s.bas);
            takvim::Olay o;
            o.tur = s.tur;
            o.baslangic = s.bas;
            o.bitis = s.bit;
            o.tekrarBilgisi = s.kural;
            std::tie(s.gercekBas, s.gercekBit) = takvim::fnk_DesenAraligi(o);
        } else {
            s.bit = s.bas.addSecs(60 * (30 + 30 * (i % 4)));
            s.gercekBas = s.bas;
            s.gercekBit = s.bit;
        }
        v.push_back(std::move(s));
    }
    return v;
}

// Writes the rows into the company file's agenda table.
inline void ajandaDoldur(const QString& dosya, const std::vector<AjandaHamSatiri>& satirlar)
{
    sqlite3* db = openRaw(dosya);
    exec(db, "BEGIN");
    sqlite3_stmt* st = prepare(db,
        "INSERT INTO vq_FAJANDA (TYPE,START,FINISH,OPTIONS,CAPTION,STATE,ACTUALSTART,ACTUALFINISH,RECURRENCEINFO,"
        "AJANDA_TURKODU,PERSONELID,PERSONELADI,SIRKETDONEMEKI,RANDOM_ID,SIRKETID_TEXT,DONEMID_TEXT,TAMAMLANDI) "
        "VALUES (?,?,?,2,?,2,?,?,?,?,?,?,'vq_1_1_',?,'1','1',0)");
    for (const AjandaHamSatiri& s : satirlar) {
        const std::string konu = "Görüşme " + std::to_string(s.sira), kural = s.kural.toStdString();
        const std::string personel = "Personel " + std::to_string(s.sira % 20);
        sqlite3_bind_int(st, 1, int(s.tur));
        sqlite3_bind_double(st, 2, toJetDate(s.bas));
        sqlite3_bind_double(st, 3, toJetDate(s.bit));
        sqlite3_bind_text(st, 4, konu.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 5, toJetDate(s.gercekBas));
        sqlite3_bind_double(st, 6, toJetDate(s.gercekBit));
        if (kural.empty())
            sqlite3_bind_null(st, 7);
        else
            sqlite3_bind_text(st, 7, kural.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 8, s.randevu ? "RANDEVU" : "AJANDA", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 9, 1 + s.sira % 20);
        sqlite3_bind_text(st, 10, personel.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 11, 1 + (s.sira * 7919) % 1000000);
        check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    commitAndClose(db);
}

// The raw side of one statement: prepared from the engine's text, its values bound (texts, dates
// as day numbers), each row made an event column by column into `out`.
inline void hamOku(sqlite3* db, const TSorgu& q, std::vector<takvim::Olay>& out)
{
    const QByteArray sql = adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(q.sql)).toUtf8();
    sqlite3_stmt* st = prepare(db, sql.constData());
    for (int i = 0; i < q.params.size(); ++i) {
        const QVariant& p = q.params[i];
        if (p.typeId() == QMetaType::QDateTime)
            sqlite3_bind_double(st, i + 1, toJetDate(p.toDateTime()));
        else
            sqlite3_bind_text(st, i + 1, p.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    auto metin = [st](int c) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, c)) : QString();
    };
    auto tarih = [st](int c) {
        return sqlite3_column_type(st, c) == SQLITE_NULL ? QDateTime() : fromJetDate(sqlite3_column_double(st, c));
    };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        takvim::Olay o;
        o.id = sqlite3_column_int64(st, 0);
        o.parentId = sqlite3_column_int64(st, 1);
        o.tur = takvim::OlayTuru(sqlite3_column_int(st, 2));
        o.baslangic = tarih(3);
        o.bitis = tarih(4);
        o.secenekler = sqlite3_column_int(st, 5);
        o.konu = metin(6);
        o.tekrarIndeksi = sqlite3_column_int(st, 7);
        o.yer = metin(8);
        o.mesaj = metin(9);
        o.hatirlatmaZamani = tarih(10);
        o.hatirlatmaDakika = sqlite3_column_int(st, 11);
        o.durum = takvim::Durum(sqlite3_column_int(st, 12));
        o.etiketRengi = sqlite3_column_int(st, 13);
        o.gercekBaslangic = tarih(14);
        o.gercekBitis = tarih(15);
        o.tekrarBilgisi = metin(16);
        int c = 17;
        for (const ajanda::OzelAlan& oz : ajanda::kOzelAlanlar) {
            o.ozel.insert(QString::fromUtf16(oz.ad),
                oz.sayi ? QVariant(qint64(sqlite3_column_int64(st, c))) : QVariant(metin(c)));
            ++c;
        }
        out.push_back(std::move(o));
    }
    check(db, rc, SQLITE_DONE);
    sqlite3_finalize(st);
}

// The events of the statements' range, read raw and expanded.
inline std::vector<takvim::Olay> hamOlaylar(sqlite3* db, const ajanda::AralikSorgulari& s)
{
    std::vector<takvim::Olay> satirlar;
    hamOku(db, s.tekler, satirlar);
    hamOku(db, s.uzunlar, satirlar);
    hamOku(db, s.degisenler, satirlar);
    return takvim::fnk_OlaylariAc(satirlar, s.bas, s.bit);
}

} // namespace bench
