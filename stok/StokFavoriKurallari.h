#pragma once
// The quick-sale favourites chooser's rules: the search over live stock cards, the favourite mark
// of one listed card stored at once, and "Sıfırla".
//
// Invariants: only HIZLISATIS_FAVORIYAP is ever written; a card without a barcode is never marked
// here (the point of sale turns only cards with a barcode into tiles); the typed text is bound and
// matched literally (quotes, "%" and "_" included).
#include <QString>
#include <QVariantList>

namespace db {
class Dataset;
class RowSet;
} // namespace db

inline const QString kFavoriBarkodYok
    = QStringLiteral("Barkod Numarası Boş\rBarkod Numarası olmayan kayıtlar listede gösterilmez");

// Declares the StokKart columns the chooser reads.
void fnk_FavoriAlanlariKur(db::RowSet& r);
// Live stock cards (kind 0) whose name holds the text or whose barcode equals it; every live
// stock card for an empty text. kolonlar is the generated select list; the values go to `params`.
QString fnk_FavoriAramaSorgusu(const QString& kolonlar, const QString& metin, QVariantList& params);
// Runs the search into the list. False when the statement failed (shown).
bool fnk_FavoriAra(db::Dataset& liste, const QString& metin);
// The user's tick on the list's row `row`: the mark goes into the card at once. Marking a card
// without a barcode shows kFavoriBarkodYok and stores nothing. True when the mark was stored.
bool fnk_FavoriIsaretKoy(db::Dataset& liste, int row, bool isaretli);
// "Sıfırla": asks "Tüm Favori Stoklar sıfırlanacak.\rDevam etmek istiyormusunuz.." (Evet/Hayır);
// on "Evet" clears the mark of every stock card. True when cleared.
bool fnk_FavorileriSifirla();
