#pragma once
// A program folder in a temporary directory: identity, folders, side databases, connection
// settings, and (on request) an empty main data file opened as the shared connection.
// The directory is kept when a test fails.
#include <QTemporaryDir>
#include <QString>

class ProgramFolder {
public:
    explicit ProgramFolder(bool openMainDatabase = true);
    ~ProgramFolder();
    QString root() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};
