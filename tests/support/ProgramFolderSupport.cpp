/*
 * Sets up a temporary program folder through the program's own setup calls, leaving the
 * connection, folder and table prefix globals filled. The destructor closes the main connection
 * and empties those globals, so two instances must not be alive at once.
 */
#include "support/ProgramFolderSupport.h"

#include "core/ProgramState.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"

#include <gtest/gtest.h>
#include <iostream>

ProgramFolder::ProgramFolder(bool openMainDatabase)
{
    m_dir.setAutoRemove(true);
    fnk_ProgramBilgisiDoldur();
    fnk_DizinleriHazirla(root());
    frmData().FormCreate();
    TfrmCreateAyarDB::btnCreateACCClick();
    TfrmCreateAyarDB::btnCreateSystemACCClick();
    frmData().btnBaglantiAyarYukleClick();
    SistemTabloOnEki = DBConnInfo.tabloAdi_Main;
    AktifTabloOnEki = DBConnInfo.tabloAdi_SirketDonem;
    if (openMainDatabase) {
        db::Connection::createDatabaseFile(TfrmData::fnk_ConnString({}, DBConnInfo));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    }
}

ProgramFolder::~ProgramFolder()
{
    frmData().closeMain();
    frmData().BTNEkleClick();
    frmData().mmInfo.clear();
    if (::testing::Test::HasFailure()) {
        // Must be decided in this body: m_dir is destroyed right after it and would remove the
        // folder then.
        m_dir.setAutoRemove(false);
        std::cerr << "program folder kept: " << m_dir.path().toStdString() << "\n";
    }
    DBConnInfo = {};
    AktifDizin = {};
    SistemTabloOnEki.clear();
    AktifTabloOnEki.clear();
}
