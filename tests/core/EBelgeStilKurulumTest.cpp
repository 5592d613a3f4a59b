// The e-document stylesheets reach the skin folder at start, where the writers read them.
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "support/ProgramFolderSupport.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The same call runs twice, as two starts of the program would: first with no copies made yet,
// then with one copy newer than the installed stylesheet and one older. The modification time
// alone separates the two cases.
TEST(EBelgeStilKurulumTest, TheStartCopiesMissingAndOlderStylesheetsAndKeepsTheUsersEdit)
{
    ProgramFolder folder(false);
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    const QString klasor = AktifDizin.dir_Skin + u"e-fatura/"_s;
    for (const QString ad :
        { u"efatura-default.xslt"_s, u"efatura-temp.xslt"_s, u"eirsaliye-default.xslt"_s, u"eirsaliye-temp.xslt"_s }) {
        QFile kopya(klasor + ad);
        QFile kaynak(QStringLiteral(ZELVO_SOURCE_DIR "/resources/skin/e-fatura/") + ad);
        ASSERT_TRUE(kopya.open(QIODevice::ReadOnly)) << ad.toStdString();
        ASSERT_TRUE(kaynak.open(QIODevice::ReadOnly));
        // Whole contents are compared with the source tree, though the call copies from the binary
        // folder, so the build has to have put the stylesheets there.
        EXPECT_EQ(kopya.readAll(), kaynak.readAll()) << ad.toStdString();
    }

    // An ASSERT in here leaves only the lambda, not the test, and needs the void return it has.
    const auto yaz = [](const QString& yol, const QByteArray& icerik, const QDateTime& zaman) {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
        ASSERT_TRUE(f.flush()); // before the time is set: writing later would set it anew
        ASSERT_TRUE(f.setFileTime(zaman, QFileDevice::FileModificationTime));
    };
    // A day ahead is newer than any stylesheet the build could have put in place; ten years back
    // is older.
    yaz(klasor + u"efatura-default.xslt"_s, "kullanicinin", QDateTime::currentDateTime().addDays(1));
    yaz(klasor + u"eirsaliye-default.xslt"_s, "eski", QDateTime::currentDateTime().addYears(-10));
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR)); // the next start
    QFile kullanicinin(klasor + u"efatura-default.xslt"_s);
    ASSERT_TRUE(kullanicinin.open(QIODevice::ReadOnly));
    EXPECT_EQ(kullanicinin.readAll(), "kullanicinin");
    QFile yenilenen(klasor + u"eirsaliye-default.xslt"_s);
    ASSERT_TRUE(yenilenen.open(QIODevice::ReadOnly));
    EXPECT_NE(yenilenen.readAll(), "eski");
    // The .kopyalaniyor name must not stay behind once the copy has its final name.
    EXPECT_FALSE(QFile::exists(klasor + u"eirsaliye-default.xslt.kopyalaniyor"_s));
}
