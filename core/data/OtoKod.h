#pragma once
// Document and card numbering: each named counter has one row per calendar year in the
// company's Kodlar table (unique on KODADI, YIL). Taking a number raises the year's counter by one
// and gives METIN followed by the count, zero-padded to KODHANESIUZUNLUK digits; a counter's first
// row of a year starts at 1 with an empty prefix and six digits.
//
// Invariants:
// - Taking runs in one write transaction (a savepoint inside a caller's transaction): the count is
//   raised and read back under the same lock, so two users never get the same number, and a
//   caller's rollback gives its number back.
// - A failure is thrown as db::DbError with a Turkish message; no empty text is ever handed out
//   as a number.
// - Showing reads only; it gives the number that the next taking would give.
// - Statement texts are constant and portable (both database kinds run them); values are bound.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The counter as the user knows it ("cari hareket evrak numarası" for "CariHareketEvrakNo"); a
// series of the settings by its name.
QString fnk_SayacAdi(const QString& kodAdi);
// "Yeni <counter> alınamadı: <reason>".
QString fnk_SayacHatasi(const QString& kodAdi, const QString& neden);

// The number in decimal, left-padded with "0" to haneSayisi digits; a longer number is not cut.
// The sign of a negative number comes before the zeros ("-005"). No padding for haneSayisi <= 0;
// the padding stops at kOtoKodEnFazlaHane digits, so a mistyped width cannot make a huge text.
QString fnk_OneSifirKoy(qint64 sayi, int haneSayisi);

inline constexpr int kOtoKodEnFazlaHane = 50;

class OtoKod {
public:
    using Bugun = std::function<QDate()>;

    // tablo: the company's counter table (prefix + "Kodlar"); bugun gives the current date.
    OtoKod(db::Connection& conn, QString tablo, Bugun bugun = {});

    // The next code of counter kodAdi for the current year; kaydet takes it, else it is only shown.
    QString fnk_OtoKodVer(const QString& kodAdi, bool kaydet);
    // The next `adet` codes of the counter, taken at once: the count is raised by `adet` in one
    // step, so a run that numbers many rows takes one lock and one write instead of one per row.
    QStringList fnk_OtoKodlarAl(const QString& kodAdi, int adet);

    // Moves the counter past the run of codes that come next and that `tutuluyor` says are held,
    // so that the next taking gives the first code after the run. One read and at most one write
    // however long the run (the caller looks the held codes up at once). Returns how many codes
    // were passed over.
    qint64 fnk_TutulanlariAtla(const QString& kodAdi, const std::function<bool(const QString&)>& tutuluyor);

private:
    struct Satir {
        QString metin;
        qint64 sayi = 0;
        int hane = 0;
    };
    QString al(const QString& kodAdi, const QString& yil);

    QString goster(const QString& kodAdi, const QString& yil);
    bool oku(const QString& kodAdi, const QString& yil, Satir& satir);

    db::Connection& m_conn;
    QString m_update, m_updateN, m_insert, m_set, m_select;
    Bugun m_bugun;
};
