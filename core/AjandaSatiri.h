#pragma once
// A row of the shared agenda table as a calendar event: the one mapping of its columns and the
// program's custom fields, and the statements that read the rows that may show in a range (the
// agenda screens and the home page read through them).
//
// Invariants: the table is a system table, one for every company and period, so no statement
// filters on the company; only rows not completed (TAMAMLANDI) are read; typed values travel as
// parameters.
#include "core/data/VeriSeti.h"
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace db {
class Connection;
}

namespace ajanda {

// The kinds of rows, one per screen.
inline const QString kAjanda = QStringLiteral("AJANDA");
inline const QString kRandevu = QStringLiteral("RANDEVU");

// The custom fields of an event and their columns, in the storage's order.
struct OzelAlan {
    const char16_t* ad;
    const char16_t* kolon;
    bool sayi; // an integer column; the others hold text
};
inline constexpr OzelAlan kOzelAlanlar[] = {
    { u"PersonelID", u"PERSONELID", true },
    { u"PersonelAdi", u"PERSONELADI", false },
    { u"CariID", u"CARIID", true },
    { u"CariUnvan", u"CARIUNVAN", false },
    { u"Ajanda_TurKodu", u"AJANDA_TURKODU", false },
    { u"sirketDonemEki", u"SIRKETDONEMEKI", false },
    { u"random_id", u"RANDOM_ID", true },
};
inline const QString kTurKodu = QStringLiteral("Ajanda_TurKodu");
inline const QString kSirketDonemEki = QStringLiteral("sirketDonemEki");
inline const QString kRandomId = QStringLiteral("random_id");

// The system prefix's "FAjanda".
QString fnk_AjandaTablosu();

// "Select <the mapped columns> from <the table>", for a condition to follow.
QString fnk_AjandaSecimi();

// The columns an insert or an update writes (the key excluded) and an event's values for them, in
// that order. The columns the program does not use (reminder data per resource, the task columns,
// the resource, the sync id, the four unused texts) are not among them: an update keeps them and
// an insert leaves them empty.
const QStringList& fnk_YazilanKolonlar();
QVariantList fnk_YazilanDegerler(const takvim::Olay& o);
// The same values as a row read back holds them (a simple event's real range as stored).
QVariantList fnk_SatirDegerleri(const takvim::Olay& o);

// The statements reading the rows of the kinds that may show in [bas, bit): simple events starting
// there or up to a day before it, events that started earlier and patterns by their real range,
// and the changed occurrences of those patterns.
struct AralikSorgulari {
    QDateTime bas, bit;
    TSorgu tekler, uzunlar, degisenler;
};
AralikSorgulari fnk_AralikSorgulari(const QStringList& turler, const QDateTime& bas, const QDateTime& bit);

// The rows of a kind whose reminder time has come at `simdi` (the reminder bit is the caller's).
TSorgu fnk_HatirlatmaSorgusu(const QString& tur, const QDateTime& simdi);

// Runs a reading statement on `c` (the main connection when null) and adds its rows' events to
// `out`; false with the engine's message when it failed. The statement is only translated: the
// caller shows the error.
bool fnk_OlaylariOku(const TSorgu& q, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata);
// The three statements one after the other into `out`.
bool fnk_AralikOku(const AralikSorgulari& s, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata);
// What shows in the statements' range: the rows read, occurrences expanded, in start order.
bool fnk_AralikOlaylari(const AralikSorgulari& s, std::vector<takvim::Olay>& out, db::Connection* c, QString& hata);

} // namespace ajanda
