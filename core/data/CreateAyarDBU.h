#pragma once
// Creates and repairs the two side databases of this machine at every start: the settings
// database "zrk_ayar.fdb" (baglantiAyar, zelvo_ayar_yerel) and the system database
// "zrk-system.fdata" (system_log). Nothing is done when the file exists and no upgrade marker
// "_update.file" lies in the program folder; otherwise a missing file is created, a missing table
// is created with all its columns, and a missing column is added on its own.
#include "core/data/SqliteDdl.h"

#include <QString>
#include <QVector>

struct SideTable {
    QString name;
    QVector<DdlColumn> columns; // the key first
};

class TfrmCreateAyarDB {
public:
    static void btnCreateACCClick();        // settings database
    static void btnCreateSystemACCClick();  // system database

    static const QVector<SideTable>& ayarTablolari();
    static const QVector<SideTable>& sistemTablolari();
    // Creates or repairs a file with the given tables; returns the statements it executed.
    static QStringList fnk_DbOlustur(const QString& connString, const QVector<SideTable>& tables);
    static bool fnk_GuncellemeIsteniyor(); // "_update.file" in the program folder
};
