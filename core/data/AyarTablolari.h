#pragma once
// The tables the settings window edits, as services and dataset rules on the shared connection:
// stock units (with their built-in seed lists), numbering counters, additional taxes and
// currencies, and the shared currency lookup of the grids.
//
// Invariants: a refused row throws db::DbError with the reason from beforePost, so the record
// stays in edit or insert for correction. A counter keeps its name and year (a renamed counter
// would start again at 1 and hand out numbers twice); a saved currency keeps its code (cards and
// documents store the code); undeleted currencies have distinct upper-case ASCII codes and at
// most one of them is the default. The currency page never uses the shared lookup's dataset,
// which lists only active, undeleted currencies.
#include "platform/db/Dataset.h"

#include <QList>
#include <QString>

// One item of a choice list: the stored value and the text shown.
struct SecimOgesi {
    QString deger;
    QString aciklama;
    bool operator==(const SecimOgesi&) const = default;
};

class TAyarTablolari {
public:
    // ---- stock units: items (STOKBIRIMKODU, STOKBIRIMADI) in table order. When the company's
    // STOKBIRIMLIST has no row it is seeded first, in one transaction: fnk_StokListYukle with the
    // 16 usual units, fnk_StokBirimListYukle with 19. Errors are thrown.
    static QList<SecimOgesi> fnk_StokListYukle();
    static QList<SecimOgesi> fnk_StokBirimListYukle();
    // "Sıfırla Ve Yeniden Yükle": deletes every unit and loads again, which seeds the 16 units;
    // one transaction, so a failure leaves the units as they were.
    static QList<SecimOgesi> fnk_StokBirimSifirla();

    // ---- numbering counters: "Select * from <company>Kodlar ". Only METIN, SAYI and
    // KODHANESIUZUNLUK can be changed; SAYI >= 0, KODHANESIUZUNLUK 1..20; no row is added here
    // (counters are made on first use).
    static void fnk_KodlarKurallari(db::RowSet& kodlar);
    static bool fnk_KodlarAc(db::Dataset& kodlar);

    // ---- additional taxes: the undeleted rows; a new row gets HESAPLAMAKRITERI "oran",
    // MATRAHAEKLE, SILINDI, SIKKULLANILAN False, VERGIORAN1 and BIRIMTUTAR 0.
    static const QList<SecimOgesi>& fnk_HesaplamaKriterleri(); // value "oran", text "Oran", ...
    static void fnk_EkVergiKurallari(db::RowSet& ekVergi);
    static bool fnk_EkVergiAc(db::Dataset& ekVergi);

    // ---- currencies of the settings page, in a dataset of the page's own: every row.
    static void fnk_ParaBirimKurallari(db::Dataset& paraBirim);
    static bool fnk_ParaBirimSayfasiAc(db::Dataset& paraBirim);

    // ---- the shared currency lookup of the grids' currency columns: the active, undeleted
    // currencies, ordered by VARSAYILAN and PBID. Prepared after login.
    static db::Dataset& ER_ParaBirimList();
    static bool btn_YukleER_ParaBirimClick();
};
