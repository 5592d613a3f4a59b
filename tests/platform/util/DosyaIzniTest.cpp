// Who may read the program's files: a tree left readable by an earlier version is closed (links
// left alone) without ever giving a right (a file made read-only stays so, also for root), what the
// process makes afterwards is private at once, and an export the user saves outside the program
// folder gets ordinary modes while one saved inside stays private.
#include "platform/util/DosyaIzni.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/ExportTestSupport.h"
#include "platform/export/XlsxWriter.h"
#include "platform/util/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The permission bits of a path as stat gives them (links themselves not followed).
int mod(const QString& yol)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(yol).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void dosya(const QString& yol, int izin)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(yol).constData(), mode_t(izin)), 0);
}

// Restores the creation mask the test found.
class MaskeKoru {
public:
    MaskeKoru()
        : m_maske(::umask(022))
    {
        ::umask(m_maske);
    }
    ~MaskeKoru() { ::umask(m_maske); }
    mode_t maske() const { return m_maske; }

private:
    mode_t m_maske;
};

} // namespace

TEST(DosyaIzni, AReadableTreeIsClosedAndLinksAreLeftAlone)
{
    QTemporaryDir tmp;
    const QString kok = tmp.filePath(u"Zelvo"_s);
    const QString disari = tmp.filePath(u"paylasilan.txt"_s);
    ASSERT_TRUE(QDir().mkpath(kok + u"/Veri/e-fatura-Data"_s));
    ASSERT_TRUE(QDir().mkpath(kok + u"/Arsiv"_s));
    for (const QString& k : { kok, kok + u"/Veri"_s, kok + u"/Veri/e-fatura-Data"_s })
        ASSERT_EQ(::chmod(QFile::encodeName(k).constData(), 0755), 0);
    dosya(kok + u"/app-ayar.ini"_s, 0644);
    dosya(kok + u"/Veri/zelvo.fdata"_s, 0664);
    dosya(kok + u"/Veri/.gizli"_s, 0644);
    dosya(kok + u"/Veri/e-fatura-Data/a.xml"_s, 0666);
    dosya(kok + u"/calisir.sh"_s, 0755);
    // Made read-only by the user: they stay read-only, whoever runs the program (root may write
    // any file, so what the process may do says nothing about what the user meant).
    dosya(kok + u"/Veri/kilitli.fdata"_s, 0444);
    dosya(kok + u"/Veri/yalniz-sahibi.fdata"_s, 0400);
    dosya(kok + u"/Arsiv/eski.fdata"_s, 0440);
    ASSERT_EQ(::chmod(QFile::encodeName(kok + u"/Arsiv"_s).constData(), 0555), 0);
    dosya(disari, 0644);
    ASSERT_TRUE(QFile::link(disari, kok + u"/Veri/bag.txt"_s));

    EXPECT_EQ(izin::agaciKoru(kok), 11);
    const struct {
        QString yol;
        int izin;
    } beklenen[] = {
        { kok, 0700 },
        { kok + u"/Veri"_s, 0700 },
        { kok + u"/Veri/e-fatura-Data"_s, 0700 },
        { kok + u"/app-ayar.ini"_s, 0600 },
        { kok + u"/Veri/zelvo.fdata"_s, 0600 },
        { kok + u"/Veri/.gizli"_s, 0600 },
        { kok + u"/Veri/e-fatura-Data/a.xml"_s, 0600 },
        { kok + u"/calisir.sh"_s, 0700 }, // the owner keeps what he had
        { kok + u"/Veri/kilitli.fdata"_s, 0400 },
        { kok + u"/Veri/yalniz-sahibi.fdata"_s, 0400 },
        { kok + u"/Arsiv"_s, 0500 },
        { kok + u"/Arsiv/eski.fdata"_s, 0400 },
        { disari, 0644 }, // reached only through a link: not the program's
    };
    for (const auto& b : beklenen)
        EXPECT_EQ(mod(b.yol), b.izin) << b.yol.toStdString() << " " << std::oct << mod(b.yol);
    EXPECT_EQ(izin::agaciKoru(kok), 0); // nothing left to do
    ::chmod(QFile::encodeName(kok + u"/Arsiv"_s).constData(), 0700); // so the folder can be removed
    EXPECT_EQ(izin::agaciKoru(tmp.filePath(u"yok"_s)), -1);
}

TEST(DosyaIzni, NewFilesArePrivateExportsOutsideTheFolderAreOrdinary)
{
    MaskeKoru maske;
    QTemporaryDir tmp;
    const QString kok = tmp.filePath(u"Zelvo"_s);
    izin::ozelKlasorKur(kok);
    EXPECT_EQ(izin::ozelKlasor(), kok);
    const int olagan = int(0666 & ~maske.maske());

    ASSERT_TRUE(QDir().mkpath(kok + u"/user-files/ini"_s));
    EXPECT_EQ(mod(kok), 0700);
    EXPECT_EQ(mod(kok + u"/user-files/ini"_s), 0700);
    ASSERT_TRUE(IniFile(kok + u"/user-files/ini/zelvo-ayar.ini"_s).writeString(u"login"_s, u"edtUserName"_s, u"ali"_s));
    EXPECT_EQ(mod(kok + u"/user-files/ini/zelvo-ayar.ini"_s), 0600);

    xtest::ListTable tablo({ xtest::col(u"Kod"_s) }, { { u"001"_s } });
    const struct {
        const char* ad;
        std::function<bool(const QString&, QString*)> yaz;
    } yazicilar[] = {
        { "csv", [&](const QString& yol, QString* e) { return xport::writeCsv(tablo, yol, e); } },
        { "xlsx", [&](const QString& yol, QString* e) { return xport::writeXlsx(tablo, yol, {}, e); } },
    };
    for (const auto& y : yazicilar) {
        SCOPED_TRACE(y.ad);
        QString hata;
        const QString disarida = tmp.filePath(u"rapor."_s + QString::fromLatin1(y.ad));
        const QString icerde = kok + u"/user-files/rapor."_s + QString::fromLatin1(y.ad);
        ASSERT_TRUE(y.yaz(disarida, &hata)) << hata.toStdString();
        ASSERT_TRUE(y.yaz(icerde, &hata)) << hata.toStdString();
        EXPECT_EQ(mod(disarida), olagan);
        EXPECT_EQ(mod(icerde), 0600);
    }
}
