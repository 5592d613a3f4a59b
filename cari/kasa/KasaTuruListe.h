#pragma once
// The one statement that lists the accounts of a kind with what remains in them per movement
// currency (the cash book, the movement list, the collection form and the transfer all offer
// their accounts through it).
#include "core/data/VeriSeti.h"

// ---- the accounts of a kind with their remainder

struct TKasaTuruListe {
    int tur = 1; // 1 cash box, 2 bank account, 3 card terminal
    int kasaId = 0; // above 0: that account alone
    QString paraBirimi; // not empty: only movements in this currency are summed (one row per account)
    QString kalanAdi = QStringLiteral("TT_KalanTutar"); // the remainder column's name
    QString ekKosul; // further condition on tblMAIN, starting with "and"; its values in ekParametreler
    QVariantList ekParametreler;
};

// The live accounts of the kind (retired ones too), one row per account and movement currency,
// with TT_PARABIRIMID and the remainder (ALACAK − BORC of the account's live rows in that
// currency; an account without rows gives one row with an empty currency). Ordered by account id,
// then currency. kolonListesi is the generated select list (alias "tblMAIN").
TSorgu fnk_KasaTuruListeSorgusu(const QString& kolonListesi, const TKasaTuruListe& s);
// Declares TT_PARABIRIMID and TT_KalanTutar (tag 1), then the KASABANKATANIM columns an account
// list shows. Call while closed.
void fnk_KasaTuruListeAlanlariKur(db::RowSet& r);
