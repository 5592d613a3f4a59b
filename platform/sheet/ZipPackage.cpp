// Zip parts streamed into the XML reader with a size cap; see the header.
#include "platform/sheet/ZipPackage.h"

#include "platform/sheet/SheetErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>

#include <zip.h>

namespace sheet {

namespace {

// One opened part as a sequential device that stops with an error past the cap.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, qint64 cap)
        : m_file(file)
        , m_cap(cap)
    {
        open(QIODevice::ReadOnly);
    }
    // The device owns the opened part, so it is closed even when the parse callback throws.
    ~PartDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }
    bool overCap() const { return m_overCap; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_overCap || m_failed)
            return -1;
        // One byte past the cap shows that the part is larger, without unpacking the rest.
        const qint64 want = std::min(maxSize, m_cap + 1 - m_read);
        // With a cap of 100 and 90 bytes read, at most 11 are asked for; getting all 11 makes 101
        // and trips the cap. A part of exactly 100 bytes passes, because the one extra byte asked
        // for at the end never comes.
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(want));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_read += n;
        if (m_read > m_cap) {
            m_overCap = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    qint64 m_cap;
    qint64 m_read = 0;
    bool m_overCap = false;
    bool m_failed = false;
};

} // namespace

ZipPackage::ZipPackage(const QString& path, qint64 maxPartBytes)
    : m_path(path)
    , m_maxPartBytes(maxPartBytes)
{
    if (!QFileInfo(path).isFile())
        throw err::missingFile(path);
    int error = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!m_zip)
        throw error == ZIP_ER_OPEN || error == ZIP_ER_READ ? err::missingFile(path) : err::corrupt(path);
}

ZipPackage::~ZipPackage()
{
    // Nothing is ever written to the archive, so it is closed without saving.
    zip_discard(m_zip);
}

bool ZipPackage::contains(const QString& part) const
{
    return zip_name_locate(m_zip, part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

void ZipPackage::readXml(const QString& part, const std::function<void(QXmlStreamReader&)>& parse) const
{
    const zip_int64_t index = zip_name_locate(m_zip, part.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw err::corrupt(m_path);
    zip_stat_t st;
    // A part whose declared size is over the cap is refused before it is opened. The declaration
    // may be absent or wrong, so PartDevice counts the real bytes as well.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(m_maxPartBytes))
        throw err::partTooLarge(m_path, part, m_maxPartBytes);
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw err::corrupt(m_path);
    PartDevice device(file, m_maxPartBytes);
    QXmlStreamReader xml(&device);
    // An error thrown by the callback skips the checks below and reaches the caller as it is.
    parse(xml);
    // The cap is checked first because a part cut short normally leaves an XML error too, and
    // would otherwise be reported as corrupt.
    if (device.overCap())
        throw err::partTooLarge(m_path, part, m_maxPartBytes);
    // The callbacks' loops simply stop at malformed XML, since atEnd() is also true after an
    // error; here it becomes an exception.
    if (device.failed() || xml.hasError())
        throw err::corrupt(m_path);
}

} // namespace sheet
