/*
 * Builds a zip archive through libzip. Entries are registered by addData() and addFile(), and
 * close() does the actual writing, so a failure to read or write may show only there. The library
 * handle is null when opening failed or after a successful close(), and the adding methods then
 * return false.
 */
#include "platform/export/ZipPackage.h"

#include <QFile>

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace xport {

ZipPackage::ZipPackage(const QString& path)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        m_reason = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
    }
}

ZipPackage::~ZipPackage()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipPackage::fail()
{
    if (m_zip)
        m_reason = QString::fromUtf8(zip_strerror(m_zip));
    return false;
}

bool ZipPackage::addData(const char* name, const QByteArray& data, bool stored)
{
    if (!m_zip)
        return false;
    // libzip frees the copy once the package is written.
    void* copy = std::malloc(size_t(qMax<qsizetype>(1, data.size())));
    // At least one byte was asked for, since malloc(0) may return null and an empty entry would
    // look like a failure.
    if (!copy)
        return fail();
    std::memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t* src = zip_source_buffer(m_zip, copy, zip_uint64_t(data.size()), 1);
    if (!src) {
        std::free(copy);
        return fail();
    }
    const zip_int64_t index = zip_file_add(m_zip, name, src, ZIP_FL_ENC_UTF_8);
    // A successful add hands the source to the archive; until then it must be freed here, and its
    // copy goes with it.
    if (index < 0) {
        zip_source_free(src);
        return fail();
    }
    if (stored && zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
        return fail();
    return true;
}

bool ZipPackage::addFile(const char* name, const QString& file)
{
    if (!m_zip)
        return false;
    zip_source_t* src = zip_source_file(m_zip, QFile::encodeName(file).constData(), 0, -1);
    if (!src)
        return fail();
    if (zip_file_add(m_zip, name, src, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        return fail();
    }
    return true;
}

bool ZipPackage::close()
{
    if (!m_zip)
        return false;
    if (zip_close(m_zip) != 0)
        return fail();
    // The successful zip_close() freed the handle, so the destructor must not discard it.
    m_zip = nullptr;
    return true;
}

} // namespace xport
