#pragma once
// The start-up steps that run before any window: regional formats, program identity, folders,
// the side databases, the connection settings and the shared connection.
#include <QString>

struct BaslangicSonucu {
    bool baglandi = false;
    QString hata; // the error text when the connection failed
};

// Runs the steps below the given program folder (fnk_ProgramKlasoru() in the program).
BaslangicSonucu fnk_BaslangicAdimlari(const QString& programKlasoru);

// The data file of the embedded kind, as the connection string names it.
QString fnk_VeriDosyasi();
