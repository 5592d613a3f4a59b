// The fixed-definitions database as the build makes it and the start-up installs it: the code
// lists row for row in file order, the table layouts, and an installed copy that is the user's.
#include "core/Baslangic.h"
#include "core/data/SabitTanimlar.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test builds its own ProgramFolder, installs the built database into it and reads it back
// over the connection from fnk_SabitTanimlarBagla. The order matters, since connecting throws
// while no copy is in place. kaynak turns a tab-separated source list, and tablo a query result,
// into the same shape, rows of text cells, so one comparison covers content and order at once.
const QString kKurulum = QStringLiteral(ZELVO_BINARY_DIR);

// The data lines of a code list, split at the tabs.
QVector<QStringList> kaynak(const QString& dosya)
{
    QFile f(QStringLiteral(ZELVO_SOURCE_DIR "/resources/fixed-definitions/") + dosya);
    // An ASSERT cannot be used in a function that returns a value. When the open fails, the list
    // comes back empty and the caller's comparison fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << dosya.toStdString();
    QVector<QStringList> satirlar;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Counting starts at 1 to leave out the first line, which is not a data row. Blank lines are
    // already gone, so a newline at the end of the file adds no row.
    for (qsizetype i = 1; i < lines.size(); ++i)
        satirlar << lines[i].split(u'\t');
    return satirlar;
}

// The rows of a table in key order, every cell as text; codes must come back as texts.
QVector<QStringList> tablo(db::Connection& c, const QString& sql)
{
    QVector<QStringList> satirlar;
    auto st = c.query(sql);
    while (st->next()) {
        QStringList s;
        for (int i = 0; i < st->columnCount(); ++i)
            s << st->value(i).toString();
        // The type is checked because toString hides it: a code stored as a number would come back
        // as 1 instead of 001. Only column 0 is checked, so a query passed here must select the
        // code first.
        EXPECT_EQ(st->value(0).typeId(), QMetaType::QString) << "code " << s.first().toStdString();
        satirlar << s;
    }
    return satirlar;
}

QStringList kolonlar(db::Connection& c, const QString& t)
{
    QStringList r;
    for (const db::ColumnInfo& col : c.tableInfo(t)->columns)
        r << col.name;
    return r;
}

} // namespace

TEST(FixedDefinitions, InstalledFileHoldsTheCodeListsAsWritten)
{
    ProgramFolder folder(false);
    fnk_KurulumDosyalariniKopyala(kKurulum);
    auto c = fnk_SabitTanimlarBagla();

    const auto istisna = tablo(*c, u"SELECT kodu,aciklama FROM efatura_istisnakodlist ORDER BY istisnakodid"_s);
    const auto tevkifat =
        tablo(*c, u"SELECT kodu,aciklama,payOran,paydaOran FROM efatura_tevkifatkodlist ORDER BY tevkifatkodid"_s);
    const auto ozel = tablo(*c, u"SELECT kodu,aciklama FROM efatura_ozelmatrah ORDER BY ozelmatrahkodid"_s);
    // Fixed counts catch what the comparison with the sources cannot: a row lost from both the
    // list and the database would still compare equal.
    EXPECT_EQ(istisna.size(), 100);
    EXPECT_EQ(tevkifat.size(), 52);
    EXPECT_EQ(ozel.size(), 12);
    EXPECT_EQ(istisna, kaynak(u"istisna.tsv"_s));
    EXPECT_EQ(tevkifat, kaynak(u"tevkifat.tsv"_s));
    EXPECT_EQ(ozel, kaynak(u"ozelmatrah.tsv"_s));

    ASSERT_FALSE(istisna.isEmpty());
    EXPECT_EQ(istisna.first(), (QStringList{u"001"_s, u"Diplomatik İstisna"_s}));
    // The lengths of long descriptions show that nothing was cut. A limit of 255 characters, for
    // example, would shorten 318 and 321 but leave 242, with 226, whole.
    QHash<QString, qsizetype> uzunluk;
    for (const QStringList& s : istisna)
        uzunluk[s[0]] = s[1].size();
    EXPECT_EQ(uzunluk.value(u"242"_s), 226);
    EXPECT_EQ(uzunluk.value(u"318"_s), 338);
    EXPECT_EQ(uzunluk.value(u"321"_s), 441);
    ASSERT_FALSE(tevkifat.isEmpty());
    EXPECT_EQ(tevkifat.first()[0], u"601"_s);
    EXPECT_EQ(tevkifat.first().mid(2), (QStringList{u"4"_s, u"10"_s}));
    EXPECT_EQ(tablo(*c, u"SELECT kodu FROM Aciklama_List"_s).size(), 0);
}

TEST(FixedDefinitions, TablesHaveTheirKeyFirstAndZeroDefaults)
{
    ProgramFolder folder(false);
    fnk_SabitTanimlarKur(kKurulum);
    auto c = fnk_SabitTanimlarBagla();
    EXPECT_EQ(kolonlar(*c, u"efatura_istisnakodlist"_s),
              (QStringList{u"istisnakodid"_s, u"kodu"_s, u"aciklama"_s, u"SikKullanilan"_s}));
    EXPECT_EQ(kolonlar(*c, u"efatura_tevkifatkodlist"_s),
              (QStringList{u"tevkifatkodid"_s, u"kodu"_s, u"aciklama"_s, u"payOran"_s, u"paydaOran"_s,
                           u"SikKullanilan"_s}));
    EXPECT_EQ(kolonlar(*c, u"efatura_ozelmatrah"_s),
              (QStringList{u"ozelmatrahkodid"_s, u"kodu"_s, u"aciklama"_s, u"SikKullanilan"_s}));
    EXPECT_EQ(kolonlar(*c, u"Aciklama_List"_s),
              (QStringList{u"aciklamaid"_s, u"kodu"_s, u"turu"_s, u"aciklama"_s, u"SikKullanilan"_s}));
    EXPECT_EQ(c->tableInfo(u"efatura_tevkifatkodlist"_s)->keyColumn, u"tevkifatkodid"_s);

    // A new row counts as not frequently used and without a share; a Jet True is stored as 1.
    c->exec(u"INSERT INTO efatura_tevkifatkodlist (kodu,aciklama) VALUES ('999','Deneme')"_s);
    c->exec(u"INSERT INTO Aciklama_List (kodu,turu,aciklama,SikKullanilan) VALUES ('A1','FATURA','Metin',-1)"_s);
    EXPECT_EQ(tablo(*c, u"SELECT kodu,SikKullanilan,payOran,paydaOran FROM efatura_tevkifatkodlist WHERE kodu='999'"_s),
              (QVector<QStringList>{{u"999"_s, u"0"_s, u"0"_s, u"0"_s}}));
    EXPECT_EQ(tablo(*c, u"SELECT kodu,SikKullanilan FROM Aciklama_List"_s),
              (QVector<QStringList>{{u"A1"_s, u"1"_s}}));
    // The flag column refuses NULL, so a filter on marked or unmarked rows cannot miss a row for
    // having neither value.
    EXPECT_THROW(c->exec(u"UPDATE efatura_istisnakodlist SET SikKullanilan=NULL"_s), db::DbError);
}

TEST(FixedDefinitions, InstallCopiesOnlyWhenMissing)
{
    ProgramFolder folder(false);
    const QString kopya = fnk_SabitTanimlarDosyasi();
    EXPECT_EQ(kopya, folder.root() + u"app-data/sabit-tanimlar-db.fdb"_s);

    QTemporaryDir bos; // installed content without the file: nothing to do
    fnk_SabitTanimlarKur(bos.path());
    EXPECT_FALSE(QFile::exists(kopya));
    EXPECT_THROW(fnk_SabitTanimlarBagla(), db::DbError);

    fnk_KurulumDosyalariniKopyala(kKurulum);
    ASSERT_TRUE(QFile::exists(kopya));
    EXPECT_TRUE(QFile::permissions(kopya) & QFile::WriteOwner);
    // This edit stands for the user's own data. Had the second install copied over it, the flag
    // would be 0 again and the query below would return no row.
    fnk_SabitTanimlarBagla()->exec(u"UPDATE efatura_istisnakodlist SET SikKullanilan=1 WHERE kodu='001'"_s);

    fnk_KurulumDosyalariniKopyala(kKurulum); // the next start
    EXPECT_EQ(tablo(*fnk_SabitTanimlarBagla(), u"SELECT kodu FROM efatura_istisnakodlist WHERE SikKullanilan=1"_s),
              (QVector<QStringList>{{u"001"_s}}));
    // The wildcard also matches names that merely begin like the copy, so a leftover temporary or
    // journal file beside it would fail the comparison.
    EXPECT_EQ(QDir(folder.root() + u"app-data"_s).entryList({u"sabit-tanimlar-db*"_s}, QDir::Files),
              (QStringList{u"sabit-tanimlar-db.fdb"_s}));
}
