#pragma once
// A company database in a folder of the caller's, made the program's shared connection: the
// program's state points at it (embedded kind, company prefix "vq_1_1_"), `fill` writes its rows
// with raw SQLite before the program opens it. Returns the file's path.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "support/CompanyDbSupport.h"

#include <QTemporaryDir>

#include <functional>

namespace bench {

inline QString openBenchCompany(const QTemporaryDir& dir, const std::function<void(const QString& file)>& fill)
{
    AktifDizin.dir_veri = dir.path() + u'/';
    DBConnInfo.Db_Type = QStringLiteral("Access");
    DBConnInfo.dbFileName = QStringLiteral("zelvo.fdata");
    AktifTabloOnEki = kTestCompanyPrefix;
    const QString file = AktifDizin.dir_veri + DBConnInfo.dbFileName;
    createCompanyDatabase(file);
    fill(file);
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    return file;
}

} // namespace bench
