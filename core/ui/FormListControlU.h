#pragma once
// The open-form registry: the windows that can be opened several times side by side (the point
// of sale) keep their names here and which of them is active. Never shown.
//
// Invariants: at most one row is active; a name without rows changes nothing. The table is
// empty at every start and opened before every operation.
#include "platform/db/MemDataset.h"

#include <QString>

class TfrmListCTRL {
public:
    TfrmListCTRL();

    // Fields in order: formName (50), RealFormName (50), Kategori (50), aktif. Only formName and
    // aktif are written.
    db::MemDataset memFormList;

    // Each returns 0 (callers ignore it).
    int fnk_FormAdd(const QString& vFormName);    // appends a row, not active
    int fnk_FormAktif(const QString& vFormName);  // the named window becomes the only active one
    int fnk_FormDelete(const QString& vFormName); // removes every row of the name

private:
    void hazirla();
};

// The single instance, made on first use and kept for the run.
TfrmListCTRL& frmListCTRL();
