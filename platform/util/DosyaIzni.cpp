#include "platform/util/DosyaIzni.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>

namespace izin {

namespace {

using P = QFileDevice::Permission;

std::optional<mode_t>& ilkMaske()
{
    static std::optional<mode_t> m;
    return m;
}

QString& ozelKok()
{
    static QString k;
    return k;
}

QString kokYolu(const QString& yol)
{
    const QString y = QFileInfo(yol).absoluteFilePath();
    return QDir::cleanPath(y);
}

} // namespace

void ozelKlasorKur(const QString& klasor)
{
    const mode_t onceki = ::umask(077);
    if (!ilkMaske())
        ilkMaske() = onceki;
    ozelKok() = kokYolu(klasor);
}

QString ozelKlasor()
{
    return ozelKok();
}

QFileDevice::Permissions olaganIzinler()
{
    mode_t maske = 022;
    if (ilkMaske()) {
        maske = *ilkMaske();
    } else {
        // Reading the mask means setting it: put it straight back.
        maske = ::umask(022);
        ::umask(maske);
    }
    const mode_t mod = 0666 & ~maske;
    QFileDevice::Permissions p;
    const struct {
        mode_t bit;
        QFileDevice::Permissions izin;
    } bitler[] = {
        { S_IRUSR, P::ReadOwner | P::ReadUser },
        { S_IWUSR, P::WriteOwner | P::WriteUser },
        { S_IRGRP, P::ReadGroup },
        { S_IWGRP, P::WriteGroup },
        { S_IROTH, P::ReadOther },
        { S_IWOTH, P::WriteOther },
    };
    for (const auto& b : bitler)
        if (mod & b.bit)
            p |= b.izin;
    return p;
}

bool disaAktarilan(const QString& dosya)
{
    const QString kok = ozelKok();
    const QString yol = kokYolu(dosya);
    if (!kok.isEmpty() && (yol == kok || yol.startsWith(kok + u'/')))
        return true;
    return QFile::setPermissions(dosya, olaganIzinler());
}

int agaciKoru(const QString& klasor)
{
    const QFileInfo kok(klasor);
    if (!kok.isDir())
        return -1;
    int degisen = 0;
    // Read off the mode bits themselves: Qt's owner rights are what this process may do, and root
    // may write anything, so a file the user made read-only would come back writable.
    auto koru = [&degisen](const QFileInfo& f) {
        struct stat st { };
        const QByteArray yol = QFile::encodeName(f.filePath());
        if (::lstat(yol.constData(), &st) != 0)
            return false;
        const mode_t simdi = st.st_mode & 07777;
        const mode_t hedef = simdi & ~mode_t(077);
        if (simdi == hedef)
            return true;
        ++degisen;
        return ::chmod(yol.constData(), hedef) == 0;
    };
    if (!koru(kok))
        return -1;
    // Links are left alone: what they point to may be shared on purpose.
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        koru(it.fileInfo());
    }
    return degisen;
}

} // namespace izin
