#pragma once
// The connection string of the main database, for the data module and the schema engine alike.
#include <QString>

struct AnaBaglantiBilgisi {
    QString dbType;      // "Access" or "msSQL"
    QString fileDir;     // folder of the embedded data file
    QString fileName;
    QString filePassword;
    QString serverName;
    QString dbName;
    QString userName;
    QString password;
    bool loginInfo = false; // user and password instead of Windows authentication
    bool internet = false;  // the TCP/IP network library
    bool agPaylasimi = false; // the file is opened from several machines: rollback journal, never WAL
};

// The Jet form for "Access", the OLE DB form for "msSQL", empty for any other kind. A shared
// "Access" file gets "Journal Mode=DELETE".
QString fnk_AnaBaglantiMetni(const AnaBaglantiBilgisi& b);

// The string that creates and opens a Jet file of our own (side databases, a new data file).
QString fnk_JetDosyaBaglantiMetni(const QString& file, const QString& password);
