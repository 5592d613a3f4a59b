#pragma once
// A zip package opened for reading its XML parts. Each part is streamed into the XML reader and
// never unpacks to more than the size limit: a larger part, whatever its header claims, is
// refused. Part names are matched without case, as the package format wants.
#include <QString>

#include <functional>

class QXmlStreamReader;
typedef struct zip zip_t;

namespace sheet {

class ZipPackage {
public:
    // SheetError for a missing file or one that is no zip package.
    ZipPackage(const QString& path, qint64 maxPartBytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool contains(const QString& part) const;
    // Runs `parse` over the part's XML; SheetError when the part is missing, too large or not
    // well-formed XML.
    void readXml(const QString& part, const std::function<void(QXmlStreamReader&)>& parse) const;

private:
    QString m_path;
    qint64 m_maxPartBytes;
    zip_t* m_zip = nullptr;
};

} // namespace sheet
