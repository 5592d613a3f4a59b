#pragma once
// The creation run of the database wizard, without its window: creates the main database when it
// is missing, runs the schema engine over the system tables, writes the first company, period and
// manager user in one transaction (nothing when they exist), then completes the tables of every
// live period of every live company. A new embedded data file is made under a temporary name and
// moved into place only when complete, so an interrupted creation leaves no data file behind.
// Also here: what the start-up makes of an existing data file, and the data check.
#include "core/SharedTypes.h"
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

// What the start-up finds at the data file's place.
enum class VeriDosyasiDurumu {
    Yok,            // no file: the wizard creates it
    Eksik,          // a database without the system tables: the wizard completes it
    Tamam,          // a database with the system tables
    VeriTabaniDegil // empty, foreign or unreadable: it is moved aside and the wizard runs
};

struct VeriKontrolSonucu {
    bool saglam = false;
    QString rapor; // in Turkish, for the user
};

class DbKurulum {
public:
    // Reads DBConnInfo and AktifDizin; reports through the engine's OnThreadEvent.
    // Throws db::DbError ("Error Message :...") when a company, period or user query fails.
    static void fnk_Calistir(const YeniSirketBilgisi& sirket, TfrmDBaseCreate& motor);

    // Points the schema engine at the main database of c (the embedded file under fileName in the
    // data folder), with the system prefix and the engine's own settings file, and starts it.
    // Returns the system prefix without its trailing "_".
    static QString fnk_MotoruBaslat(TfrmDBaseCreate& motor, const tfDBConnInfo& c, const QString& fileName);

    // A database name goes into CREATE DATABASE: letters, digits and "_", beginning with a letter.
    static bool fnk_GecerliVeriTabaniAdi(const QString& ad);
    // The CREATE DATABASE statement of the server kind (the name must be valid).
    static QString fnk_CreateDatabaseSQL(const QString& ad);

    // The temporary name under which a new data file is made.
    static QString fnk_GeciciDosya(const QString& veriDosyasi);
    // The embedded data file of the connection settings; Yok also for the server kind's absent
    // file. `neden` receives why a file is not taken as a database.
    static VeriDosyasiDurumu fnk_VeriDosyasiDurumu(QString* neden = nullptr);
    // The data check (PRAGMA integrity_check on the embedded engine), reported in Turkish.
    static VeriKontrolSonucu fnk_VeriKontrolu(db::Connection& c);
};
