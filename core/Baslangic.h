#pragma once
// The start-up steps that run before the main window: regional formats, program identity,
// folders, the program settings, the installed content, the side databases, the connection
// settings, the database wizard when the data file is missing or an upgrade is asked for, and
// the shared connection.
// A data file that is no database (empty, foreign, unreadable) is moved aside and the wizard
// makes a new one; before an upgrade the data file is checked, and a damaged one stops the start
// with the check's report instead of being written to.
#include <QString>
#include <functional>

struct BaslangicSonucu {
    bool baglandi = false;
    bool sihirbazCalisti = false;
    QString hata; // the error text when a step failed
};

// Both parts below, in order. kurulumKlasoru holds the installed read-only content (the schema
// definition, the fixed definitions, the e-document stylesheets); sihirbaz shows the database
// wizard and tells whether its run succeeded.
BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru, const QString& kurulumKlasoru,
                                      const std::function<bool()>& sihirbaz);

// Before any window shows: regional formats, program identity, folders. The program folder and
// the backup folder become the user's alone (folders 0700, files without rights for others), and
// so does everything the process makes from then on (izin::ozelKlasorKur).
void fnk_BaslangicOncesi(const QString& programKlasoru);

// The rest, up to the connection. istemciKarari decides client or local work once the
// connection settings are loaded (by default fnk_IstemciKarariUygula). The upgrade marker is
// deleted only after a successful wizard run; after a failed one nothing is connected and the
// marker stays for the next start. On SQL Server the wizard runs when the database or its user
// table is missing.
BaslangicSonucu fnk_BaglantiAdimlari(const QString& kurulumKlasoru, const std::function<bool()>& sihirbaz,
                                     const std::function<void()>& istemciKarari = {});

// Where the installed content lies: beside the program, or one folder up in a build tree.
QString fnk_KurulumKlasoru();

// Copies the installed content: the schema definition into the program folder when it is missing
// or older, the fixed definitions into the application-data folder only when they are missing
// (that copy is the user's), the e-document stylesheets ("skin/e-fatura/*.xslt") into the skin
// folder when missing or older than the installed ones.
void fnk_KurulumDosyalariniKopyala(const QString& kurulumKlasoru);
