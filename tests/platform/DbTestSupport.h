#pragma once
// Shared fixture of the data-layer tests: a fresh embedded database file in a temporary folder,
// opened through a Jet connection string as the program does. The folder is kept when a test
// fails so the file can be inspected.
#include "platform/db/Connection.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <iostream>
#include <ostream>

namespace dbtest {

using namespace Qt::Literals::StringLiterals;

inline QString jetConnectionString(const QString& path)
{
    return u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + path + u";Persist Security Info=False"_s;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cs = jetConnectionString(dir.filePath(u"test.mdb"_s));
        db::Connection::createDatabaseFile(cs);
        conn = db::Connection::open(cs);
    }

    void TearDown() override
    {
        if (HasFailure()) {
            dir.setAutoRemove(false);
            std::cerr << "database kept in " << dir.path().toStdString() << '\n';
        }
    }

    // The first column of the first row, null when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto st = conn->query(sql, params);
        return st->next() ? st->value(0) : QVariant();
    }

    QTemporaryDir dir; // declared first: destroyed after the connections
    QString cs;
    std::unique_ptr<db::Connection> conn;
};

} // namespace dbtest
