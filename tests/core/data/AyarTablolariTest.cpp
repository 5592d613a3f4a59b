// The tables of the settings window on a company database opened as the shared connection:
// stock-unit seeding and reset, the mail row, counters, additional taxes and currencies.
#include "core/ProgramState.h"
#include "core/data/AyarTablolari.h"
#include "core/data/DataModule.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The message of the DbError that `f` throws; empty when it throws none.
QString hata(const std::function<void()>& f)
{
    // Only DbError is caught; another exception passes through and fails the test. As an empty
    // text stands for success, a refusal must carry a message to be noticed.
    try {
        f();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return {};
}

// Opens a new copy of the company template as the shared connection before each test. The
// TAyarTablolari functions are called without a connection, so this is how they come to work on
// the copy.
class AyarTablolariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QFile::copy does not overwrite: it returns false if the data file already exists, and
        // the assertion then stops before the database is opened.
        ASSERT_TRUE(QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()));
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    }
    // Usable only after SetUp has opened the shared connection, since the pointer is dereferenced
    // without a check.
    db::Connection& conn() { return *frmData().Bagla_AdoMainConnect(); }
    // Gives the first column of the first row, or an invalid QVariant if the query finds no row.
    // toInt() turns that into 0, so a check for 0 could not tell the two apart.
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        auto st = conn().query(sql, params);
        return st->next() ? st->value(0) : QVariant();
    }

    ProgramFolder folder{false};
};

// The full seed list as code and name. Lists are compared whole below, so the order of the entries
// counts too.
const QList<SecimOgesi> k19Birim{
    {u"C62"_s, u"ADET"_s}, {u"MTR"_s, u"METRE"_s}, {u"LTR"_s, u"LİTRE"_s}, {u"GRM"_s, u"GRAM"_s},
    {u"KTM"_s, u"KM"_s},   {u"KGM"_s, u"KG"_s},    {u"MMT"_s, u"MM"_s},    {u"MTK"_s, u"M2"_s},
    {u"MMQ"_s, u"M3"_s},   {u"B32"_s, u"KG/M2"_s}, {u"DAY"_s, u"Gün"_s},   {u"MON"_s, u"AY"_s},
    {u"PA"_s, u"PAKET"_s}, {u"ANN"_s, u"YIL"_s},   {u"HUR"_s, u"SAAT"_s},  {u"D61"_s, u"DAKİKA"_s},
    {u"SET"_s, u"SET"_s},  {u"TNE"_s, u"ton"_s},   {u"DR"_s, u"Bidon"_s},
};

QList<SecimOgesi> k16Birim()
{
    QList<SecimOgesi> l = k19Birim;
    // Taking out KM, MM and M3 leaves 16 of the 19 units, with their order unchanged.
    l.removeIf([](const SecimOgesi& o) { return o.aciklama == u"KM"_s || o.aciklama == u"MM"_s || o.aciklama == u"M3"_s; });
    return l;
}

} // namespace

TEST_F(AyarTablolariTest, EmptyUnitTableIsSeededOnceWithTheLoadersList)
{
    // Pairs each loader with the list it has to put into an empty table.
    const std::pair<std::function<QList<SecimOgesi>()>, QList<SecimOgesi>> durumlar[] = {
        {TAyarTablolari::fnk_StokListYukle, k16Birim()},
        {TAyarTablolari::fnk_StokBirimListYukle, k19Birim},
    };
    for (const auto& [yukle, beklenen] : durumlar) {
        // Emptied again for each loader, because only an empty table is seeded; the second loader
        // would otherwise return the units of the first.
        conn().exec(u"DELETE FROM vq_1_1_STOKBIRIMLIST"_s);
        EXPECT_EQ(yukle(), beklenen);
        EXPECT_EQ(yukle(), beklenen); // a second load adds nothing
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_STOKBIRIMLIST WHERE SILINDI=0"_s).toInt(), beklenen.size());
    }
    // The stock card loads the short list first; the longer loader then finds rows and keeps them.
    conn().exec(u"DELETE FROM vq_1_1_STOKBIRIMLIST"_s);
    TAyarTablolari::fnk_StokListYukle();
    EXPECT_EQ(TAyarTablolari::fnk_StokBirimListYukle(), k16Birim());
}

TEST_F(AyarTablolariTest, ResetDeletesEveryUnitAndSeedsTheShortList)
{
    TAyarTablolari::fnk_StokBirimListYukle();
    // KUTU is in neither seed list, so the reset has to remove units that were added by hand as
    // well.
    conn().exec(u"INSERT INTO vq_1_1_STOKBIRIMLIST (STOKBIRIMKODU,STOKBIRIMADI) VALUES ('XBX','KUTU')"_s);
    EXPECT_EQ(TAyarTablolari::fnk_StokBirimSifirla(), k16Birim());
    // Counted without a SILINDI filter, so old units that were merely marked as deleted would
    // raise the number above 16.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_STOKBIRIMLIST"_s).toInt(), 16);

    // A seed that fails half-way gives the old units back instead of leaving the company none.
    conn().exec(u"CREATE TRIGGER engel BEFORE INSERT ON vq_1_1_STOKBIRIMLIST WHEN NEW.STOKBIRIMADI='SAAT' "
                "BEGIN SELECT RAISE(ABORT,'disk dolu'); END"_s);
    // SAAT is the twelfth of the sixteen units, so the trigger stops a reset that is already
    // partly done. The 16 rows counted afterwards show that its deletes and inserts are undone
    // together.
    EXPECT_THROW(TAyarTablolari::fnk_StokBirimSifirla(), db::DbError);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_STOKBIRIMLIST"_s).toInt(), 16);
}

TEST_F(AyarTablolariTest, MailRowIsWrittenOnlyWhenTheTableIsEmpty)
{
    // The first call finds an empty table and writes the row; the second finds that row and must
    // not add another.
    frmData().btnac_MailBilgiClick();
    frmData().btnac_MailBilgiClick();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_MAILAYAR"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT UNVAN FROM vq_MAILAYAR"_s).toString(), u"Firma Adı"_s);
    EXPECT_EQ(frmData().adoMailAyar.fieldByName(u"UNVAN"_s)->asString(), u"Firma Adı"_s);

    // Values entered by the company must survive a further call, which may only load them into
    // adoMailAyar. Writing the default row again would bring back Firma Adı or make the count 2.
    conn().exec(u"UPDATE vq_MAILAYAR SET UNVAN='Kendi Firmam', SMTPPORT=587"_s);
    frmData().btnac_MailBilgiClick();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_MAILAYAR"_s).toInt(), 1);
    EXPECT_EQ(frmData().adoMailAyar.recordCount(), 1);
    EXPECT_EQ(frmData().adoMailAyar.fieldByName(u"SMTPPORT"_s)->asInteger(), 587);
}

TEST_F(AyarTablolariTest, CountersKeepNameAndYearAndRefuseBadNumbers)
{
    conn().exec(u"INSERT INTO vq_1_1_Kodlar (KODADI,SAYI,METIN,KODHANESIUZUNLUK,ARTISSAYI,YIL) "
                "VALUES ('SatisFaturaNo',12,'FTR',4,0,'2024')"_s);
    db::Dataset kodlar;
    ASSERT_TRUE(TAyarTablolari::fnk_KodlarAc(kodlar));
    ASSERT_EQ(kodlar.recordCount(), 1);
    kodlar.edit();
    // These four columns are refused as soon as a value is set. The number checks below come
    // later, at post.
    for (const QString& alan : {u"KODADI"_s, u"YIL"_s, u"ARTISSAYI"_s, u"KODLARID"_s})
        EXPECT_FALSE(hata([&] { kodlar.fieldByName(alan)->setValue(u"1"_s); }).isEmpty()) << alan.toStdString();

    struct Durum {
        QString alan;
        QVariant deger;
    };
    // SAYI may be neither negative nor empty. For KODHANESIUZUNLUK 0 and 21 are out of range, and
    // the accepted edit further down uses 20, along with a SAYI of 0.
    const Durum reddedilen[] = {
        {u"SAYI"_s, -1}, {u"SAYI"_s, QVariant()}, {u"KODHANESIUZUNLUK"_s, 0}, {u"KODHANESIUZUNLUK"_s, 21},
        {u"KODHANESIUZUNLUK"_s, QVariant()},
    };
    for (const Durum& d : reddedilen) {
        // A refused post leaves the row in Edit with the bad value in it. Cancelling first makes
        // sure that each case is refused for its own value and not for that of the case before.
        kodlar.cancel();
        kodlar.edit();
        kodlar.fieldByName(d.alan)->setValue(d.deger);
        EXPECT_FALSE(hata([&] { kodlar.post(); }).isEmpty()) << d.alan.toStdString();
        EXPECT_EQ(kodlar.state(), db::RowSet::State::Edit); // kept for correction
    }
    kodlar.cancel();
    // Read with a query and not from the dataset, to show that none of the refused values reached
    // the table.
    EXPECT_EQ(scalar(u"SELECT SAYI||'/'||KODHANESIUZUNLUK FROM vq_1_1_Kodlar"_s).toString(), u"12/4"_s);

    kodlar.edit();
    kodlar.fieldByName(u"METIN"_s)->setValue(u"SF"_s);
    kodlar.fieldByName(u"SAYI"_s)->setValue(0);
    kodlar.fieldByName(u"KODHANESIUZUNLUK"_s)->setValue(20);
    ASSERT_TRUE(kodlar.post());
    // The parts join to SF, 0, a slash, 20, the name and the year, so one comparison shows that
    // the three edits are stored and that name and year are untouched.
    EXPECT_EQ(scalar(u"SELECT METIN||SAYI||'/'||KODHANESIUZUNLUK||KODADI||YIL FROM vq_1_1_Kodlar"_s).toString(),
              u"SF0/20SatisFaturaNo2024"_s);

    // Counters are made by the numbering itself; a hand-made row would have no name.
    kodlar.append();
    kodlar.fieldByName(u"METIN"_s)->setValue(u"X"_s);
    EXPECT_FALSE(hata([&] { kodlar.post(); }).isEmpty());
    kodlar.cancel();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_Kodlar"_s).toInt(), 1);
}

TEST_F(AyarTablolariTest, NewExtraTaxRowGetsItsDefaults)
{
    conn().exec(u"INSERT INTO vq_1_1_EkVERGILIST (KODU,ADI,SILINDI) VALUES ('0071','ÖTV 1',0),('X','Silinmiş',1)"_s);
    db::Dataset ekVergi;
    ASSERT_TRUE(TAyarTablolari::fnk_EkVergiAc(ekVergi));
    // Two rows are stored, but the one with SILINDI=1 is not listed on this page.
    EXPECT_EQ(ekVergi.recordCount(), 1);
    ekVergi.append();
    ekVergi.fieldByName(u"ADI"_s)->setValue(u"Konaklama Vergisi"_s);
    ASSERT_TRUE(ekVergi.post());
    auto st = conn().query(u"SELECT HESAPLAMAKRITERI,MATRAHAEKLE,SILINDI,SIKKULLANILAN,VERGIORAN1,BIRIMTUTAR "
                           "FROM vq_1_1_EkVERGILIST WHERE ADI='Konaklama Vergisi'"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"oran"_s);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(st->value(i).toDouble(), 0.0) << i;
    EXPECT_FALSE(st->value(1).isNull());

    QStringList kriterler;
    // deger is the value a row stores and aciklama the text that goes with it: the oran that the
    // new row received belongs to the entry Oran.
    for (const SecimOgesi& o : TAyarTablolari::fnk_HesaplamaKriterleri())
        kriterler << o.aciklama + u'=' + o.deger;
    EXPECT_EQ(kriterler, QStringList({u"Oran=oran"_s, u"Miktar=miktar"_s, u"Tutar=tutar"_s}));
}

TEST_F(AyarTablolariTest, CurrencyCodesAreRequiredUniqueUpperCaseAndFixedOnceSaved)
{
    conn().exec(u"INSERT INTO vq_1_1_DVZ_PARABIRIMLIST (PARABIRIMID,ADI,AKTIF,VARSAYILAN,SILINDI) VALUES "
                "('TRY','Türk Lirası',1,1,0),('USD','Amerikan Doları',1,0,0),('GBP','Sterlin',1,0,1)"_s);
    db::Dataset pb;
    ASSERT_TRUE(TAyarTablolari::fnk_ParaBirimSayfasiAc(pb));
    EXPECT_EQ(pb.recordCount(), 3); // the page shows every row

    // Tries to add a currency and returns the message of the refusal, empty if it was saved. The
    // cancel comes first because a refused row stays open in Insert and has to be dropped before
    // the next append.
    const auto ekle = [&](const QString& kod) {
        pb.cancel();
        pb.append();
        pb.fieldByName(u"PARABIRIMID"_s)->setValue(kod);
        pb.fieldByName(u"ADI"_s)->setValue(u"Yeni"_s);
        return hata([&] { pb.post(); });
    };
    // Refused in turn: empty, blanks only, USD again in other case and with a trailing blank, a
    // digit, a non-ASCII letter, a blank inside, and 21 letters.
    for (const QString& kod : {u""_s, u"  "_s, u"usd"_s, u"Usd "_s, u"TL1"_s, u"ÇNY"_s, u"A B"_s,
                               u"ABCDEFGHIJKLMNOPQRSTU"_s}) {
        EXPECT_FALSE(ekle(kod).isEmpty()) << kod.toStdString();
        EXPECT_EQ(pb.state(), db::RowSet::State::Insert);
    }
    // The leading blank and the lower case are corrected on saving, as the query below finds the
    // row under CHF.
    EXPECT_EQ(ekle(u" chf"_s), QString());
    EXPECT_EQ(ekle(u"gbp"_s), QString()); // the old GBP row is deleted
    // One CHF row and two GBP rows, the deleted one and the new one.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_DVZ_PARABIRIMLIST WHERE PARABIRIMID IN ('CHF','GBP')"_s).toInt(), 3);

    // A saved code is read-only, and a post that changes it anyway is refused.
    pb.cancel();
    ASSERT_TRUE(pb.locate(u"PARABIRIMID"_s, u"USD"_s));
    db::Field* kod = pb.fieldByName(u"PARABIRIMID"_s);
    // The same field accepted values in the appended rows above, so it is locked only once the row
    // has been saved.
    EXPECT_TRUE(kod->readOnly());
    pb.edit();
    EXPECT_FALSE(hata([&] { kod->setValue(u"USX"_s); }).isEmpty());
    // Lifting the flag gets past the check in the field, so the post has to notice the changed
    // code by itself.
    kod->setReadOnly(false);
    kod->setValue(u"USX"_s);
    EXPECT_FALSE(hata([&] { pb.post(); }).isEmpty());
    EXPECT_EQ(pb.state(), db::RowSet::State::Edit);
    pb.cancel();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM vq_1_1_DVZ_PARABIRIMLIST WHERE PARABIRIMID='USD'"_s).toInt(), 1);
}

TEST_F(AyarTablolariTest, OnlyOneUndeletedCurrencyIsTheDefault)
{
    conn().exec(u"INSERT INTO vq_1_1_DVZ_PARABIRIMLIST (PARABIRIMID,ADI,AKTIF,VARSAYILAN,SILINDI) VALUES "
                "('TRY','Türk Lirası',1,1,0),('USD','Amerikan Doları',1,0,0),('EUR','Euro',1,1,1)"_s);
    db::Dataset pb;
    ASSERT_TRUE(TAyarTablolari::fnk_ParaBirimSayfasiAc(pb));
    ASSERT_TRUE(pb.locate(u"PARABIRIMID"_s, u"USD"_s));
    pb.edit();
    pb.fieldByName(u"VARSAYILAN"_s)->setValue(true);
    // The message names TRY, the default in force. EUR carries the flag too, but it is deleted and
    // does not count.
    EXPECT_TRUE(hata([&] { pb.post(); }).contains(u"TRY"_s));
    pb.cancel();

    ASSERT_TRUE(pb.locate(u"PARABIRIMID"_s, u"TRY"_s));
    pb.edit();
    // Setting a new default does not clear the old one, so TRY has to be saved without the flag
    // first. The table then has no undeleted default for a moment, and that is accepted.
    pb.fieldByName(u"VARSAYILAN"_s)->setValue(false);
    ASSERT_TRUE(pb.post());
    ASSERT_TRUE(pb.locate(u"PARABIRIMID"_s, u"USD"_s));
    pb.edit();
    pb.fieldByName(u"VARSAYILAN"_s)->setValue(true);
    EXPECT_TRUE(pb.post());
    EXPECT_EQ(scalar(u"SELECT PARABIRIMID FROM vq_1_1_DVZ_PARABIRIMLIST WHERE VARSAYILAN=1 AND SILINDI=0"_s),
              u"USD"_s);
}

TEST_F(AyarTablolariTest, CurrencyLookupListsActiveRowsAndTheSettingsPageLeavesItAlone)
{
    // Of the five rows, EUR is inactive and GBP deleted, which leaves three for the lookup.
    conn().exec(u"INSERT INTO vq_1_1_DVZ_PARABIRIMLIST (PARABIRIMID,ADI,AKTIF,VARSAYILAN,SILINDI) VALUES "
                "('TRY','Türk Lirası',1,1,0),('USD','Amerikan Doları',1,0,0),('EUR','Euro',0,0,0),"
                "('GBP','Sterlin',1,0,1),('CHF','Frank',1,0,0)"_s);
    const auto kodlar = [](db::RowSet& ds) {
        // Collects the codes by row index in the order of the dataset, so the comparisons below
        // check the order as well as the content.
        QStringList l;
        for (int i = 0; i < ds.recordCount(); ++i)
            l << ds.valueAt(i, ds.fieldIndex(u"PARABIRIMID"_s)).toString();
        return l;
    };
    // A reference to the program's shared lookup. The click handler on the next line fills it,
    // while the settings page below is opened in a dataset of its own.
    db::Dataset& lookup = TAyarTablolari::ER_ParaBirimList();
    ASSERT_TRUE(TAyarTablolari::btn_YukleER_ParaBirimClick());
    // The default first, as Jet orders True before False; each group by PBID.
    const QStringList etkin{u"TRY"_s, u"USD"_s, u"CHF"_s};
    EXPECT_EQ(kodlar(lookup), etkin);

    db::Dataset sayfa;
    ASSERT_TRUE(TAyarTablolari::fnk_ParaBirimSayfasiAc(sayfa));
    EXPECT_EQ(sayfa.recordCount(), 5);
    // Opening the page with all five rows must not refill the lookup, which still holds its three.
    EXPECT_EQ(kodlar(lookup), etkin);
    // The lookup does not belong to this test, so it is closed here and not left open on this
    // test's database.
    lookup.close();
}
