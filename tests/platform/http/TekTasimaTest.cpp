// Every network call of the program goes through the one libcurl transport (platform/http), so
// that each has its bounds and its Turkish texts: no source outside the tests and benchmarks
// uses Qt's network classes, and no library links Qt Network.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TekTasima, NoProgramSourceUsesQtNetwork)
{
    const QString kok = QStringLiteral(ZELVO_SOURCE_DIR);
    static const QRegularExpression qtAg(
        u"\\b(QNetwork\\w*|QHttpMultiPart|QHttpPart|QSsl\\w*|QTcp\\w*|QUdpSocket|QAbstractSocket|Qt6?::Network)\\b"_s);
    QStringList bulunan;
    int okunan = 0;
    for (const QString& klasor : { u"app"_s, u"core"_s, u"platform"_s, u"cari"_s, u"stok"_s, u"belge"_s,
             u"edonusum"_s, u"ceksenet"_s, u"personel"_s, u"gelirgider"_s, u"servis"_s }) {
        QDirIterator it(kok + u'/' + klasor, { u"*.cpp"_s, u"*.h"_s, u"CMakeLists.txt"_s }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++okunan;
            const QString metin = QString::fromUtf8(f.readAll());
            const QRegularExpressionMatch m = qtAg.match(metin);
            if (m.hasMatch())
                bulunan << f.fileName().mid(kok.size() + 1) + u": "_s + m.captured(1);
        }
    }
    EXPECT_GT(okunan, 100);
    EXPECT_TRUE(bulunan.isEmpty()) << qPrintable(bulunan.join(u'\n'));
}
