#pragma once
// Creates and repairs the two side databases of this machine at every start: the settings
// database "zrk_ayar.fdb" (baglantiAyar, zelvo_ayar_yerel) and the system database
// "zrk-system.fdata" (system_log). A missing file is created, a missing table is created with all
// its columns, and a missing column is added on its own; failures of these statements are passed
// over (the file is stamped only when all succeed). A complete, stamped file is not even checked
// unless an upgrade is asked for. A file that cannot be opened or read (text, a
// truncated or foreign file) is moved aside under a dated name, never deleted, the user is told
// which file, and a fresh one takes its place.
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
    // `tanim` names the file for the user ("Ayar veri tabanı"), `sonucu` says what a fresh file
    // means for them.
    static QStringList fnk_DbOlustur(const QString& connString, const QVector<SideTable>& tables,
                                     const QString& tanim = {}, const QString& sonucu = {});
    static bool fnk_GuncellemeIsteniyor(); // "_update.file" in the program folder
};
