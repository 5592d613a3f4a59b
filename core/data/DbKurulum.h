#pragma once
// The creation run of the database wizard, without its window: creates the main database when it
// is missing, runs the schema engine over the system tables, writes the first company, period and
// manager user in one transaction (nothing when they exist), then completes the tables of every
// live period of every live company.
#include "core/data/zrk_dbase.h"

#include <QString>

struct YeniSirketBilgisi {
    QString sirketAdi;
    QString adres;
    QString sehir;
    QString ilce;
    QString vergiDairesi;
    QString vergiNo;
    QString paraBirimID;
};

class DbKurulum {
public:
    // Reads DBConnInfo and AktifDizin; reports through the engine's OnThreadEvent.
    // Throws db::DbError ("Error Message :...") when a company, period or user query fails.
    static void fnk_Calistir(const YeniSirketBilgisi& sirket, TfrmDBaseCreate& motor);

    // A database name goes into CREATE DATABASE: letters, digits and "_", beginning with a letter.
    static bool fnk_GecerliVeriTabaniAdi(const QString& ad);
    // The CREATE DATABASE statement of the server kind (the name must be valid).
    static QString fnk_CreateDatabaseSQL(const QString& ad);
};
