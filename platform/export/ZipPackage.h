#pragma once
// The zip package of a document (OpenDocument text, Office Open XML), written by libzip into a
// file that the package owns until closed: entries are added in order, and nothing is on disk as
// a package until close() succeeds. A package not closed is discarded.
#include <QByteArray>
#include <QString>

typedef struct zip zip_t;

namespace xport {

class ZipPackage {
public:
    // Creates (or empties) the package file; see isOpen().
    explicit ZipPackage(const QString& path);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Why the package could not be opened or written (the library's text).
    QString reason() const { return m_reason; }

    // Adds an entry holding a copy of `data`, compressed unless `stored`; false on failure.
    bool addData(const char* name, const QByteArray& data, bool stored = false);
    // Adds an entry read from `file` when the package is closed (the file must stay till then).
    bool addFile(const char* name, const QString& file);
    // Writes the package; false with the reason kept.
    bool close();

private:
    bool fail();
    zip_t* m_zip = nullptr;
    QString m_reason;
};

} // namespace xport
