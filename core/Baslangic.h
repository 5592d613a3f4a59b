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

// kurulumKlasoru holds the installed read-only content (the schema definition, the fixed
// definitions); sihirbaz shows the database wizard.
BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru, const QString& kurulumKlasoru,
                                      const std::function<void()>& sihirbaz);

// Copies the installed content: the schema definition into the program folder when it is missing
// or older, the fixed definitions into the application-data folder only when they are missing
// (that copy is the user's).
void fnk_KurulumDosyalariniKopyala(const QString& kurulumKlasoru);
