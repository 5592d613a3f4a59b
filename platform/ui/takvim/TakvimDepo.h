#pragma once
// Where the scheduler's events live. `Depo` is what the views and dialogs use: the events that show
// in a range, and the user's changes. `SatirDeposu` builds those on a store of rows (simple events,
// patterns, changed occurrences) that a program maps onto its table: it turns a change of a shown
// occurrence into the rows to write (a changed occurrence, a pattern's EXDATE, a pattern with its
// changed occurrences removed) and hands them to `uygula` as one change.
#include "platform/ui/takvim/TakvimOlay.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace takvim {

class Depo {
public:
    virtual ~Depo() = default;
    // The events that show in [bas, bit), occurrences expanded. False with a message on failure.
    virtual bool olaylar(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString& hata) = 0;
    // A stored row by id (a pattern for an occurrence's parentId).
    virtual bool satirOku(qint64 id, Olay& out, QString& hata) = 0;
    // A new event's defaults, before its editor opens.
    virtual Olay yeniOlay(const QDateTime& bas, const QDateTime& bit) = 0;
    // Stores a new or edited event: a simple event or pattern as itself, a shown occurrence as a
    // changed occurrence of its pattern. `olay.id` is set when it was new.
    virtual bool kaydet(Olay& olay, QString& hata) = 0;
    // Moves or stretches a shown event to [bas, bit).
    virtual bool tasi(const Olay& gorunen, const QDateTime& bas, const QDateTime& bit, QString& hata) = 0;
    // Deletes a shown event; for an occurrence, `seri` deletes its whole pattern (with its changed
    // occurrences), otherwise only that occurrence.
    virtual bool sil(const Olay& gorunen, bool seri, QString& hata) = 0;
    // The stored rows whose reminder is on and due at `simdi` (hatirlatmaZamani <= simdi).
    virtual bool hatirlatmalar(const QDateTime& simdi, std::vector<Olay>& out, QString& hata) = 0;
};

// The rows one user action writes and removes, applied in one transaction.
struct Degisiklik {
    std::vector<Olay> yazilacak; // id 0: inserted (the new id is set); otherwise updated
    std::vector<qint64> silinecek; // a pattern's id removes its changed occurrences too
};

class SatirDeposu : public Depo {
public:
    bool olaylar(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString& hata) override;
    bool kaydet(Olay& olay, QString& hata) override;
    bool tasi(const Olay& gorunen, const QDateTime& bas, const QDateTime& bit, QString& hata) override;
    bool sil(const Olay& gorunen, bool seri, QString& hata) override;

protected:
    // The stored rows that may show in [bas, bit): simple events overlapping it, the patterns whose
    // real range overlaps it, and those patterns' changed occurrences.
    virtual bool satirlariOku(const QDateTime& bas, const QDateTime& bit, std::vector<Olay>& out, QString& hata) = 0;
    // The stored changed occurrences of a pattern (rows of type DegisenTekrar with this parent).
    virtual bool degisenTekrarlariOku(qint64 desenId, std::vector<Olay>& out, QString& hata) = 0;
    // Writes a change in one transaction; nothing of it stays when it fails.
    virtual bool uygula(Degisiklik& d, QString& hata) = 0;

private:
    bool satiriKaydet(Olay& olay, QString& hata);
    bool tekrariKaydet(Olay& olay, QString& hata);
};

} // namespace takvim
