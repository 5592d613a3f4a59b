#pragma once
// Serial numbers (SERINOHAREKET) and the lookups the service screens recognise a device by: from
// a serial number its stock card and its buyer's account.
//
// Invariants: a sold serial is a live row of kind 0 (ISLEMKODU 0, SILINDI false) whose document
// line, if it has one, is live on a live document that is not a return: a deleted sale frees its
// serials, and a purchase return (a line of kind 0 too) never names its supplier as the buyer.
// When a text has several sold rows the latest (highest SERINOID) counts, so a device sold twice
// finds its last sale and buyer. Typed texts are bound; a LIKE pattern has % and _ escaped.
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// The condition (program dialect) that the serial row `alias` is a sold serial as above; every
// look-up of sold serials filters with it. With `iadeDahil` a live row of a return invoice counts
// too: the device has left all the same (a purchase returned to its supplier).
QString fnk_SeriNoSatisKosulu(const QString& alias, bool iadeDahil = false);

// Opens `sonuc` on the stock card (StokKart, one row) of the serial's latest sold row: the row's
// STOKID, or when it carries none the stock of the document line it belongs to. Empty when none.
// False when the query failed (the error window said why).
bool fnk_SeriNoStokBul(const QString& seriNo, db::Dataset& sonuc);
// Opens `sonuc` on the account card (ChKart, one row) of the document line of that row, not the
// row's own CARIID: a serial entered without a document finds no account.
bool fnk_SeriNoCariBul(const QString& seriNo, db::Dataset& sonuc);

// What both lookups found, as the service screens copy it.
struct TSeriNoBilgisi {
    bool stokVar = false;
    int stokId = 0;
    QString stokAdi; // STOKADI
    QString stokKodu; // STOKKODUTXT
    bool cariVar = false;
    int cariId = 0;
    QString unvan, adres1, sehir1, ilce1, tel1, tel2, vergiNo, vergiDairesi;
};
// Both lookups for a non-empty text; nothing found for an empty one.
TSeriNoBilgisi fnk_SeriNoBilgisi(const QString& seriNo);

// The autocomplete: up to 15 non-empty sold serials containing the text, newest first.
QStringList fnk_SeriNoListesi(const QString& metin);

// The id of a live direct entry (DIREKTGIRIS) with exactly this text and kind (-1: either kind),
// 0 when there is none. A database error is thrown as std::runtime_error with the error's message
// followed by "\r - Error Message".
int fnk_SeriNoBul(const QString& seriNo, int islemKodu);
