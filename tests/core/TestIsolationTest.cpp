// Every folder the program may write to outside a test's own temporary folder lies in the
// temporary home that the test entry sets up, never in the user's real home.
#include "core/ProgramState.h"
#include "support/ProgramFolderSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

TEST(TestIsolation, WritableFoldersLieInATemporaryHome)
{
    const QString temp = QDir(QDir::tempPath()).canonicalPath() + u'/';
    const auto inTemp = [&](const QString& path) {
        return QDir::cleanPath(path).startsWith(temp) || QFileInfo(path).canonicalFilePath().startsWith(temp);
    };
    ProgramFolder folder(false);
    const QString paths[] = {
        QDir::homePath(),
        fnk_ProgramKlasoru(),
        AktifDizin.dir_dbYedek,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
    };
    for (const QString& p : paths)
        EXPECT_TRUE(inTemp(p)) << p.toStdString();
}
