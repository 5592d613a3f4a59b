#pragma once
// One calendar event as the scheduler holds it, with no knowledge of any table. The storage maps
// these members onto its own columns (and keeps its own columns in `ozel`).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace takvim {

// The kinds of event rows. Occurrences (`Tekrar`) are never stored: they are what a pattern
// expands to. A changed occurrence is stored with its pattern's id and the occurrence's index.
enum class OlayTuru : int { Basit = 0, Desen = 1, Tekrar = 2, DegisenTekrar = 3 };

// Bits of `secenekler` (the stored option word).
enum Secenek : int {
    TumGun = 0x1,     // all day: start and end are midnights, the end exclusive
    Etkin = 0x2,      // shown and reminded (always set by the program)
    Hatirlatma = 0x4, // the reminder is on; it fires at `hatirlatmaZamani`
};

// How the event's time shows ("Zamanı göster").
enum class Durum : int { Bos = 0, Belirsiz = 1, Mesgul = 2, Disarida = 3 };

struct Olay {
    qint64 id = 0;       // the storage's key; 0 until stored (an occurrence: 0)
    qint64 parentId = 0; // the pattern of an occurrence or a changed occurrence
    OlayTuru tur = OlayTuru::Basit;
    QDateTime baslangic, bitis; // bitis exclusive
    int secenekler = Etkin;
    QString konu, yer, mesaj;
    int tekrarIndeksi = 0; // index of an occurrence in its pattern's sequence, from 0
    QDateTime hatirlatmaZamani;
    int hatirlatmaDakika = 15;
    Durum durum = Durum::Mesgul;
    int etiketRengi = 0; // 0xRRGGBB; 0 = no label
    // The real time range: an event's own; a pattern's from its first occurrence's start to its
    // last one's end (far in the future when it has no end), covering its changed occurrences.
    QDateTime gercekBaslangic, gercekBitis;
    QString tekrarBilgisi; // a pattern's rule as RFC 5545 lines (Tekrar.h)
    QVariantMap ozel;      // the storage's own fields, names matched without case

    bool tumGun() const { return secenekler & TumGun; }
    bool hatirlatmaAcik() const { return secenekler & Hatirlatma; }
    void secenekAyarla(int bit, bool acik) { secenekler = acik ? (secenekler | bit) : (secenekler & ~bit); }
    bool tekrarlanan() const { return tur == OlayTuru::Tekrar || tur == OlayTuru::DegisenTekrar; }

    // Custom fields by name, case ignored; an absent field reads as an invalid QVariant.
    QVariant ozelAlan(const QString& ad) const;
    void ozelAlanYaz(const QString& ad, const QVariant& deger);
};

} // namespace takvim
