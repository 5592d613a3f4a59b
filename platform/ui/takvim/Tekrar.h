#pragma once
// Recurrence of calendar events. A pattern keeps its rule as RFC 5545 text: one "RRULE:" line and,
// for removed occurrences, "EXDATE:" lines (local times, "yyyyMMddTHHmmss"). Rules are parsed and
// written through libical. Only the dialog's rules are expanded (daily to yearly, the parts the
// dialog offers, with at least one occurrence); any other stored rule, one no day fits too, is not
// expanded: its pattern shows once, at its own start and end, and is kept as stored. An
// occurrence's index counts every occurrence of the rule from the pattern's start, removed ones
// included, so that a changed occurrence keeps its place.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace takvim {

enum class Siklik { Gunluk, Haftalik, Aylik, Yillik };
enum class TekrarSonu { Yok, Adet, Tarih };

struct TekrarKurali {
    Siklik siklik = Siklik::Haftalik;
    int aralik = 1;      // every n days / weeks / months / years
    int haftaGunleri = 0; // weekly: bit (d - 1) for Qt's day d (Monday 1 .. Sunday 7); 0 = the start's day
    // Monthly and yearly: either a day of the month (1..31) or the n-th weekday (sira 1..4, -1 the
    // last; siraGunu 1..7). Neither set: the start's day of the month.
    int ayGunu = 0;
    int sira = 0;
    int siraGunu = 0;
    int ay = 0; // yearly: the month (1..12); 0 = the start's month
    TekrarSonu son = TekrarSonu::Yok;
    int adet = 0;     // TekrarSonu::Adet: number of occurrences
    QDate sonTarih;   // TekrarSonu::Tarih: the last day an occurrence may start on
    QList<QDateTime> haric; // starts of removed occurrences (EXDATE)

    bool operator==(const TekrarKurali&) const = default;
};

// Reads a pattern's text; nullopt (and a Turkish message in `hata`) when it is not a rule we read.
std::optional<TekrarKurali> fnk_TekrarOku(const QString& bilgi, QString* hata = nullptr);
// Writes the rule as the pattern's text for a pattern starting at `baslangic`.
QString fnk_TekrarYaz(const TekrarKurali& kural, const QDateTime& baslangic);
// Whether two texts of a pattern starting at `baslangic` make the same occurrences, whatever their
// wording (a part the start decides written out or not); texts not read as a rule only when equal.
bool fnk_AyniTekrar(const QString& a, const QString& b, const QDateTime& baslangic);
// The pattern's text with the occurrence starting at `baslangic` removed (an EXDATE line added; the
// rule itself is kept as written).
QString fnk_TekrarHaricEkle(const QString& bilgi, const QDateTime& baslangic);

// The occurrences of a pattern that overlap [bas, bit): copies of the pattern with tur Tekrar,
// parentId the pattern's id, their index, start and end (same length as the pattern's), removed
// ones left out. Empty when the rule is not expanded. One call gives a bounded number of them.
std::vector<Olay> fnk_TekrarlariAc(const Olay& desen, const QDateTime& bas, const QDateTime& bit);
// The start of occurrence `indeks` of a pattern (removed ones count); nullopt past its end or when
// the rule is not expanded.
std::optional<QDateTime> fnk_TekrarBaslangici(const Olay& desen, int indeks);
// A pattern's real range: its first occurrence's start to its last one's end; without an end the
// range runs to `fnk_SonsuzBitis()`. A rule not expanded: the pattern's own start and end.
std::pair<QDateTime, QDateTime> fnk_DesenAraligi(const Olay& desen);
QDateTime fnk_SonsuzBitis();

// What shows in [bas, bit) of stored rows (simple events, patterns and changed occurrences): the
// simple events and changed occurrences that overlap it and the occurrences of the patterns that are
// neither removed nor changed, in start order (ties: longer first, then id). A pattern whose rule
// is not expanded is among them as itself (tur Desen) where its own start and end lie: a pattern
// among shown events is an unreadable repeat.
std::vector<Olay> fnk_OlaylariAc(const std::vector<Olay>& satirlar, const QDateTime& bas, const QDateTime& bit);

// The mark such a pattern shows with.
QString fnk_OkunamayanTekrar();

} // namespace takvim
