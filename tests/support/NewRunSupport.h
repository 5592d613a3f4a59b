#pragma once
// The program-wide state as a new run of the program finds it: no connection, no folders, no
// login, the login window's close flag cleared. For tests and benchmarks that start the program
// more than once in one process.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/LoginU.h"

#include <QCheckBox>

inline void fnk_YeniCalismaDurumu()
{
    frmData().closeMain();
    DBConnInfo = {};
    AktifDizin = {};
    UserInfo = {};
    SystemLog = {};
    EFtrConnInfo = {};
    EIrsConnInfo = {};
    SistemTabloOnEki.clear();
    AktifTabloOnEki.clear();
    frmLogin().cbClose()->setChecked(false);
}
