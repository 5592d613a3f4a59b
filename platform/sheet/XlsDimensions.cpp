// The declared sheet sizes of an .xls file; see the header.
#include "platform/sheet/XlsDimensions.h"

#include <QString>

#include <vector>

namespace sheet {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;

quint32 u32(const QByteArray& b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return kNoStream;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 u16(const QByteArray& b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// The compound document: sectors chained through the allocation table (FAT), small streams in
// 64-byte sectors of the root's mini stream, chained through the mini table.
class Container {
public:
    explicit Container(const QByteArray& file)
        : m_file(file)
    {
        static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        if (!file.startsWith(signature) || file.size() < 512)
            return;
        const int shift = u16(file, 0x1E);
        const int miniShift = u16(file, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return;
        m_sectorSize = qint64(1) << shift;
        m_miniSize = qint64(1) << miniShift;
        m_miniCutoff = u32(file, 0x38);

        // The table's own sectors: 109 named in the header, the rest in a chain of index sectors.
        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors.push_back(u32(file, 0x4C + 4 * i));
        quint32 difat = u32(file, 0x44);
        for (qint64 guard = 0; difat < kEndOfChain && guard < sectorCount(); ++guard) {
            const qint64 at = offset(difat);
            const qint64 perSector = m_sectorSize / 4 - 1;
            for (qint64 i = 0; i < perSector; ++i)
                fatSectors.push_back(u32(file, at + 4 * i));
            difat = u32(file, at + 4 * perSector);
        }
        for (const quint32 s : fatSectors) {
            if (s >= kEndOfChain || offset(s) + m_sectorSize > file.size())
                continue;
            for (qint64 i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(file, offset(s) + 4 * i));
        }
        const QByteArray miniFat = chain(u32(file, 0x3C), -1);
        for (qint64 i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat.push_back(u32(miniFat, i));
        m_directory = chain(u32(file, 0x30), -1);
        m_valid = true;
    }

    // The stream of that name (compared without case) as bytes; empty when there is none.
    QByteArray stream(const QString& name) const
    {
        if (!m_valid)
            return {};
        QByteArray miniStream;
        bool miniRead = false;
        for (qint64 at = 0; at + 128 <= m_directory.size(); at += 128) {
            const int type = uchar(m_directory.at(at + 0x42));
            const quint32 start = u32(m_directory, at + 0x74);
            const qint64 size = u32(m_directory, at + 0x78);
            if (type == 5 && !miniRead) { // the root: its stream holds the small streams
                miniStream = chain(start, size);
                miniRead = true;
            }
            const int nameBytes = std::min<int>(u16(m_directory, at + 0x40), 64);
            if (type != 2 || nameBytes < 2)
                continue;
            const QString entry = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(m_directory.constData() + at), nameBytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (size >= m_miniCutoff)
                return chain(start, size);
            return miniChain(miniStream, start, size);
        }
        return {};
    }

private:
    qint64 sectorCount() const { return m_file.size() / m_sectorSize; }
    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }

    // The sectors of a chain joined, cut to `size` (all of them when size < 0). A chain that
    // loops or leaves the file ends where it goes wrong.
    QByteArray chain(quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        for (qint64 guard = 0; s < m_fat.size() && guard <= qint64(m_fat.size()); ++guard) {
            if (size >= 0 && out.size() >= size)
                break;
            const qint64 at = offset(s);
            if (at + m_sectorSize > m_file.size())
                break;
            out.append(m_file.constData() + at, m_sectorSize);
            s = m_fat[s];
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray miniChain(const QByteArray& miniStream, quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        for (qint64 guard = 0; s < m_miniFat.size() && guard <= qint64(m_miniFat.size()) && out.size() < size;
             ++guard) {
            const qint64 at = qint64(s) * m_miniSize;
            if (at + m_miniSize > miniStream.size())
                break;
            out.append(miniStream.constData() + at, m_miniSize);
            s = m_miniFat[s];
        }
        return out.left(size);
    }

    const QByteArray& m_file;
    bool m_valid = false;
    qint64 m_sectorSize = 512;
    qint64 m_miniSize = 64;
    qint64 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    QByteArray m_directory;
};

} // namespace

std::optional<qint64> xlsDeclaredCells(const QByteArray& file)
{
    const Container container(file);
    QByteArray book = container.stream(QStringLiteral("Workbook"));
    if (book.isEmpty())
        book = container.stream(QStringLiteral("Book")); // the format's older versions
    if (book.isEmpty())
        return std::nullopt;
    // Records: type, length, data. DIMENSION (0x0200) holds the first row, the row after the last,
    // the first column and the column after the last: 32-bit rows since BIFF8, 16-bit before.
    qint64 cells = 0;
    for (qint64 at = 0; at + 4 <= book.size();) {
        const quint16 type = u16(book, at);
        const quint16 length = u16(book, at + 2);
        const qint64 data = at + 4;
        if (type == 0x0200 && length >= 14)
            cells += qint64(u32(book, data + 4)) * u16(book, data + 10);
        else if (type == 0x0200 && length >= 10)
            cells += qint64(u16(book, data + 2)) * u16(book, data + 6);
        at = data + length;
    }
    return cells;
}

} // namespace sheet
