// Additional taxes of invoice lines: the three criteria and the base-added part through the tax
// editor, the recompute when the line changes, deleting, the amounts typed in the tax grid, the
// editor's and the pick list's rules, the invoice form's page, and a failure halfway that must
// leave the file as it was. Every figure is checked on the line, the header, the posting row and
// the printed totals alike.
#include "belge/FaturaKalemTestSupport.h"

#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/VergiEkleU.h"
#include "belge/fatura/VergiListU.h"
#include "core/Baslangic.h"
#include "core/Tutar.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"

#include <QTabWidget>
#include <QTimer>

#include <tuple>
#include <vector>

namespace {

// Plays taxes through the editor without a visible window: a test puts its typing into
// pencereGoster and opens the editor on a stored line, and the save button pressed inside the hook
// stores the tax and brings line and invoice up to date. Results are mostly read back from the
// database as texts of rounded amounts joined by bars, so one comparison covers several columns. A
// tax added to the base is already inside the line's total, while one beside it enters only the
// invoice's net. faturaAc and kalem come first, because a tax needs a stored invoice and line.
QString kurus(const QVariant& v)
{
    // Rounds to the kurus before formatting, so the text follows the program's rounding and not
    // that of the formatter. A null converts to 0 and reads "0.00", which means these texts do not
    // tell a missing amount from a zero one.
    return QString::number(fnk_Kurus(v.toDouble()), 'f', 2);
}

// The editor and the pick list are shared windows that outlive a test, so what a test leaves in
// them has to be taken out again.
class FaturaEkVergiTest : public FaturaKalemTest {
protected:
    void TearDown() override
    {
        // The hooks refer to local variables of the test that set them, so they must not survive
        // it. They are emptied and the datasets closed before the base fixture does its own
        // clean-up.
        frmVergiEkle().pencereGoster = {};
        frmVergiList().pencereGoster = {};
        frmVergiEkle().adoVergi.close();
        frmVergiList().adoVergiList.close();
        FaturaKalemTest::TearDown();
    }

    // A stored line without VAT included, at 20 %.
    int kalem(double miktar, double fiyat)
    {
        yeniKalem(kart(u"KALEM"_s), miktar, fiyat);
        alan(u"KDVDAHIL"_s, false);
        alan(u"KDVORAN"_s, 20.0);
        // EXPECT and not ASSERT, because an ASSERT can only leave a function that returns nothing.
        EXPECT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
        return kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    }

    // A tax typed into the editor as "VERGİ EKLE" opens it and stored with " KAYDET".
    bool vergiEkle(int kalemId, const QString& kriter, double deger, bool matraha, const QString& kod = u"4071"_s)
    {
        // The hook runs while the editor is open on the new tax. It refers to this call's
        // parameters and stays in place afterwards, so whoever opens the editor next sets a hook
        // of their own.
        frmVergiEkle().pencereGoster = [&](TfrmVergiEkle& f) {
            f.adoVergi.fieldByName(u"VERGIKODU"_s)->setValue(kod);
            f.adoVergi.fieldByName(u"VERGIADI"_s)->setValue(u"ÖTV"_s);
            f.kriterSec(kriter);
            // The criterion decides which field holds the figure typed: a percentage for "oran",
            // an amount per unit for "miktar", and the tax itself for anything else.
            const QString alan = kriter == u"oran"_s ? u"VERGIORAN1"_s
                : kriter == u"miktar"_s             ? u"MATRAHBIRIMTUTAR"_s
                                                    : u"VERGITUTARI"_s;
            f.adoVergi.fieldByName(alan)->setValue(deger);
            f.adoVergi.fieldByName(u"MATRAHAEKLE"_s)->setValue(matraha);
            f.btnKaydetClick();
        };
        // The result is that of the save inside the hook: false when the tax was refused or could
        // not be stored.
        return frmVergiEkle().fnkVergiEkle(faturaId, kalemId, 3);
    }

    // The line: additional taxes | base-added part | VAT base | VAT | net.
    static QString kalemTutarlari(int id)
    {
        auto st = conn().query(u"SELECT CALC_EKVERGITOPTUTAR, MATRAHAEKLENECEKVERGITUTARI, CALC_VERGIMATRAHI, "
                               "KDVTUTAR, CALC_TOPFIYAT_KDVDAHIL FROM "_s
                + tablo() + u" WHERE CARIHAREKETID=?"_s,
            { id });
        // A missing line gives an empty text, which matches no expected row of figures.
        if (!st->next())
            return {};
        QStringList r;
        for (int i = 0; i < 5; ++i)
            r << kurus(st->value(i));
        return r.join(u'|');
    }

    // The invoice: taxes | net, on the header, the posting row and the printed totals, which must
    // agree; then the live lines' taxes | VAT-inclusive totals, which lack the taxes outside the base.
    QString belgeTutarlari() const
    {
        QStringList r;
        // All four sources are read on purpose. They are stored or worked out separately, so a
        // total that was not recomputed shows up as a difference between them.
        auto st = conn().query(
            u"SELECT CALC_EKVERGITOPTUTAR, CALC_NETTUTAR FROM "_s + baslikTablosu() + u" WHERE FATURAID=?"_s,
            { faturaId });
        EXPECT_TRUE(st->next());
        r << u"başlık "_s + kurus(st->value(0)) + u'|' + kurus(st->value(1));
        st = conn().query(u"SELECT TUTAR FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
            { faturaId });
        // A missing posting row appears as "-", so it cannot be taken for a posting of 0.00.
        r << u"cari "_s + (st->next() ? kurus(st->value(0)) : u"-"_s);
        const TFaturaToplamlari t = fnk_FaturaToplamlariOku(faturaId);
        r << u"basılan "_s + kurus(t.calc_EkVergiTopTutar) + u'|' + kurus(t.calc_TopFiyat_KDVDahil);
        // SUM gives one row even when no line matches, and its nulls then read as 0.00.
        st = conn().query(u"SELECT SUM(CALC_EKVERGITOPTUTAR), SUM(CALC_TOPFIYAT_KDVDAHIL) FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
            { faturaId });
        EXPECT_TRUE(st->next());
        r << u"kalemler "_s + kurus(st->value(0)) + u'|' + kurus(st->value(1));
        return r.join(u", "_s);
    }
    static QString belge(const QString& vergi, const QString& net, const QString& kalemler = {})
    {
        // Without a third figure the lines' total is taken to equal the net, which holds when no
        // tax stands beside the base. For 46.00, 198.00 and 192.00 the text ends in "kalemler
        // 46.00|192.00" while the other three parts carry 198.00.
        return u"başlık %1|%2, cari %2, basılan %1|%2, kalemler %1|%3"_s.arg(
            vergi, net, kalemler.isEmpty() ? net : kalemler);
    }

    // The tax rows of the line: "VERGIMATRAHI|VERGITUTARI|MATRAHAEKLENECEKVERGITUTARI|SILINDI".
    static QStringList vergiler(int kalemId)
    {
        QStringList out;
        // Deleted taxes are listed too, with their mark as the last figure. Ordering by id keeps
        // the rows in the order in which the taxes were added.
        auto st = conn().query(u"SELECT VERGIMATRAHI, VERGITUTARI, MATRAHAEKLENECEKVERGITUTARI, SILINDI FROM "_s
                + vergiTablosu() + u" WHERE BAGLI_HAREKETID=? ORDER BY VERGIHARID"_s,
            { kalemId });
        while (st->next())
            out << kurus(st->value(0)) + u'|' + kurus(st->value(1)) + u'|' + kurus(st->value(2)) + u'|'
                    + st->value(3).toString();
        return out;
    }

    // Changes one figure of a stored line the way the form does. An ASSERT that fails in here
    // leaves only this helper; the test goes on and its own checks fail after it.
    void kalemDegistir(int id, const QString& ad, double deger)
    {
        // The editor stores taxes without going through this dataset, so the line is read again
        // before it is edited.
        yenile();
        ASSERT_TRUE(kalemler.locate(u"CARIHAREKETID"_s, id));
        kalemler.edit();
        alan(ad, deger);
        // The figure typed has to be carried over to the line's basic fields before the store; the
        // taxes are then worked out from those.
        fnk_FaturaKalemTemeleCevir(kalemler);
        ASSERT_TRUE(fnk_FaturaKalemKaydet(kalemler, {}));
        // What the form's totals timer then runs.
        ASSERT_TRUE(fnk_FaturaHesapZinciri(faturaId));
    }
};

} // namespace

TEST_F(FaturaEkVergiTest, ARateOfTheNetReachesTheVatBaseOnlyWhenAddedAndAtOnce)
{
    const struct {
        bool matraha;
        const char16_t* kalem; // taxes | base-added | VAT base | VAT | net
        const char16_t* net;
    } vakalar[] = {
        { true, u"75.00|75.00|1075.00|215.00|1290.00", u"1290.00" },
        // Beside the base the tax is still owed: the account is charged 1,275, not 1,200.
        { false, u"75.00|0.00|1000.00|200.00|1200.00", u"1275.00" },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.matraha ? "added to the base" : "beside the base");
        // A new invoice for each case, so the taxes of the one before do not enter its totals.
        faturaAc();
        const int id = kalem(1, 1000);
        ASSERT_TRUE(vergiEkle(id, u"oran"_s, 7.5, v.matraha));
        const QString matraha = v.matraha ? u"75.00"_s : u"0.00"_s;
        EXPECT_EQ(vergiler(id), QStringList { u"1000.00|75.00|"_s + matraha + u"|0"_s });
        EXPECT_EQ(kalemTutarlari(id), QString::fromUtf16(v.kalem));
        // The third figure is the lines' own total, 1200.00 beside the base, where it differs from
        // the net by exactly the tax.
        EXPECT_EQ(belgeTutarlari(), belge(u"75.00"_s, QString::fromUtf16(v.net), v.matraha ? u"1290.00"_s : u"1200.00"_s));
        // Stored again, the line's base stays its net: the tax never taxes itself.
        kalemDegistir(id, u"BFIYAT2"_s, 1000);
        // If the added tax had crept into its own base, that base would now be 1075 and the tax
        // over 80.
        EXPECT_EQ(vergiler(id), QStringList { u"1000.00|75.00|"_s + matraha + u"|0"_s });
        EXPECT_EQ(kalemTutarlari(id), QString::fromUtf16(v.kalem));
    }
}

TEST_F(FaturaEkVergiTest, AnAmountPerUnitFollowsTheQuantityAndAFixedAmountStays)
{
    faturaAc();
    // 12 units at 10 make a net of 120, so the quantity, the price and the net can be told apart
    // in the results.
    const int id = kalem(12, 10);
    ASSERT_TRUE(vergiEkle(id, u"miktar"_s, 0.5, false));
    ASSERT_TRUE(vergiEkle(id, u"tutar"_s, 40, true));
    // 12 x 0.50 gives 6 beside the base, while the 40 was typed as it is and is added to the base.
    // Both rows record the line's net of 120 as their base, although neither tax is a percentage
    // of it.
    EXPECT_EQ(vergiler(id), (QStringList { u"120.00|6.00|0.00|0"_s, u"120.00|40.00|40.00|0"_s }));
    // The VAT base is 120 + 40 = 160, VAT is 32 and the line's total 192. The 6 counts among the
    // taxes, 46, but not in that total.
    EXPECT_EQ(kalemTutarlari(id), u"46.00|40.00|160.00|32.00|192.00"_s);
    // 6 per unit beside the base, 40 added to it: counted once each.
    EXPECT_EQ(belgeTutarlari(), belge(u"46.00"_s, u"198.00"_s, u"192.00"_s));

    kalemDegistir(id, u"MIKTAR2"_s, 14);
    // With 14 units the net becomes 140 and the tax per unit 14 x 0.50 = 7. The fixed tax keeps
    // its 40, though the base recorded beside it moves to 140 as well.
    EXPECT_EQ(vergiler(id), (QStringList { u"140.00|7.00|0.00|0"_s, u"140.00|40.00|40.00|0"_s }));
    EXPECT_EQ(kalemTutarlari(id), u"47.00|40.00|180.00|36.00|216.00"_s);
    // 140 + 40 = 180 and 36 VAT make 216 on the line; the 7 beside the base brings the invoice to
    // 223.
    EXPECT_EQ(belgeTutarlari(), belge(u"47.00"_s, u"223.00"_s, u"216.00"_s));
    // The unit of the quantity is the line's.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT MATRAHMIKTAR, MIKTARBIRIMKODU FROM "_s + vergiTablosu()),
        QStringList { u"14|C62"_s });
}

TEST_F(FaturaEkVergiTest, ADeletedTaxNoLongerCountsAndLeavesTheVatBase)
{
    faturaAc();
    const int id = kalem(1, 1000);
    ASSERT_TRUE(vergiEkle(id, u"oran"_s, 7.5, true));
    ASSERT_TRUE(vergiEkle(id, u"tutar"_s, 40, false));
    // The 75 is in the base, so the line comes to 1075 + 215 = 1290; the 40 beside it makes the
    // net 1330.
    EXPECT_EQ(belgeTutarlari(), belge(u"115.00"_s, u"1330.00"_s, u"1290.00"_s));
    // The rate was added first, so the smaller id is its row.
    const int oran = queryRows(conn(), u"SELECT MIN(VERGIHARID) FROM "_s + vergiTablosu()).value(0).toInt();

    ASSERT_TRUE(fnk_FaturaKalemEkVergiSil(id, oran));
    // Checked right after the deletion with no call to the totals in between, so deleting has to
    // recompute by itself. The base falls back from 1075 to 1000 and VAT from 215 to 200.
    EXPECT_EQ(kalemTutarlari(id), u"40.00|0.00|1000.00|200.00|1200.00"_s);
    EXPECT_EQ(belgeTutarlari(), belge(u"40.00"_s, u"1240.00"_s, u"1200.00"_s));
    // A deleted tax is still worked out with its line, and still not counted.
    kalemDegistir(id, u"BFIYAT2"_s, 2000);
    // The deleted row follows the new price, 7.5 % of 2000 = 150, and keeps its mark. The line
    // below counts only the 40, so its base is 2000 and not 2150.
    EXPECT_EQ(vergiler(id), (QStringList { u"2000.00|150.00|150.00|1"_s, u"2000.00|40.00|0.00|0"_s }));
    EXPECT_EQ(kalemTutarlari(id), u"40.00|0.00|2000.00|400.00|2400.00"_s);
    EXPECT_EQ(belgeTutarlari(), belge(u"40.00"_s, u"2440.00"_s, u"2400.00"_s));
    // Nothing left to delete: refused, and said so.
    Dialogs::ScriptedAnswers s;
    // The second deletion of the same tax must fail; answering true would report a change that did
    // not happen.
    EXPECT_FALSE(fnk_FaturaKalemEkVergiSil(id, oran));
    EXPECT_FALSE(s.texts().isEmpty());
}

TEST_F(FaturaEkVergiTest, EachStoredTaxIsAWholeKurusAndTheTotalsAreTheirSum)
{
    struct Vergi {
        const char16_t* kriter;
        double deger;
        bool matraha;
    };
    // Each case produces a fraction below the kurus. The expected texts are the stored values
    // without rounding by the test, so a tax stored as 2.49975 would fail against 2.5.
    const struct {
        double miktar, fiyat;
        std::vector<Vergi> vergiler;
        QStringList satirlar; // VERGITUTARI|MATRAHAEKLENECEKVERGITUTARI as stored
        const char16_t* toplam;
    } vakalar[] = {
        { 1, 33.33, { { u"oran", 7.5, false } }, { u"2.5|0"_s }, u"2.5" }, // 2,49975
        { 1, 101.01, { { u"oran", 0.5, true } }, { u"0.51|0.51"_s }, u"0.51" }, // 0,50505
        { 3, 10, { { u"miktar", 0.0125, false } }, { u"0.04|0"_s }, u"0.04" }, // 0,0375
        { 1, 10, { { u"tutar", 2.345, false } }, { u"2.35|0"_s }, u"2.35" },
        // Two of 0,00505: each shown as 0,01, so the total is 0,02, not 0,01.
        { 1, 1.01, { { u"oran", 0.5, false }, { u"oran", 0.5, false } }, { u"0.01|0"_s, u"0.01|0"_s }, u"0.02" },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(v.fiyat);
        faturaAc();
        const int id = kalem(v.miktar, v.fiyat);
        // The taxes are added one by one through the editor, so the two equal rates in the last
        // case become two rows, each rounded by itself.
        for (const Vergi& g : v.vergiler)
            ASSERT_TRUE(vergiEkle(id, QString::fromUtf16(g.kriter), g.deger, g.matraha));
        // kurus is left out here on purpose: it would round the stored figures and hide a fraction
        // left in them.
        EXPECT_EQ(queryRows(conn(), u"SELECT VERGITUTARI, MATRAHAEKLENECEKVERGITUTARI FROM "_s + vergiTablosu()
                          + u" WHERE BAGLI_HAREKETID=? ORDER BY VERGIHARID"_s,
                      { id }),
            v.satirlar);
        // The line's and the header's "DİĞER VERGİLER" are the sum of the rows; the net and the
        // posting row carry the taxes beside the base once.
        const QString toplam = QString::fromUtf16(v.toplam);
        // This has to equal the sum of the rounded rows. Rounding the sum instead would turn 2 x
        // 0.00505 = 0.0101 into 0.01 where 0.02 is expected.
        EXPECT_EQ(queryRows(conn(), u"SELECT CALC_EKVERGITOPTUTAR FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { id }),
            QStringList { toplam });
        // h is the header, k its posting row and l the line. The net must be the line's total plus
        // its taxes less the part already in the base, so the last expression comes to 0. ROUND
        // removes the noise of floating-point subtraction, while the net and the posting must
        // match exactly.
        EXPECT_EQ(queryRows(conn(), u"SELECT h.CALC_EKVERGITOPTUTAR, h.CALC_NETTUTAR = k.TUTAR, "
                                    "ROUND(h.CALC_NETTUTAR - l.CALC_TOPFIYAT_KDVDAHIL - l.CALC_EKVERGITOPTUTAR "
                                    "+ l.MATRAHAEKLENECEKVERGITUTARI, 6) FROM "_s
                          + baslikTablosu() + u" h JOIN "_s + tablo() + u" k ON k.BAGLI_FATURAID=h.FATURAID AND k.HAREKETTURKODU=2 "
                          "JOIN "_s + tablo() + u" l ON l.CARIHAREKETID=? WHERE h.FATURAID=?"_s,
                      { id, faturaId }),
            QStringList { toplam + u"|1|0"_s });
    }
}

TEST_F(FaturaEkVergiTest, ARateOrAnAmountTypedInTheGridGivesTheOtherUnlessTheBaseIsZero)
{
    // An in-memory dataset with three fields is enough, because the two grid rules read and write
    // only the base, the rate and the amount.
    db::MemDataset v;
    for (const QString& f : { u"VERGIMATRAHI"_s, u"VERGIORAN1"_s, u"VERGITUTARI"_s })
        v.addField(f, db::FieldType::Float);
    v.createDataSet();
    // A typed rate gives the amount, 1000 x 7.5 % = 75, and a typed amount gives the rate, 120 /
    // 1000 = 12 %, whatever the other field held before. On a base of 0 no rate can be worked out
    // from 50, so the old 3 stays, but a typed rate still sets the amount to 0.
    const struct {
        double matrah, oran, tutar;
        bool oranGirildi;
        double beklenenOran, beklenenTutar;
    } vakalar[] = {
        { 1000, 7.5, 0, true, 7.5, 75 },
        { 1000, 3, 120, false, 12, 120 },
        { 0, 3, 50, false, 3, 50 }, // no base: the rate stays
        { 0, 8, 50, true, 8, 0 },
        { 33.33, 7.5, 0, true, 7.5, 2.5 }, // 2,49975 shown and stored as 2,50
    };
    for (const auto& c : vakalar) {
        v.append();
        v.fieldByName(u"VERGIMATRAHI"_s)->setValue(c.matrah);
        v.fieldByName(u"VERGIORAN1"_s)->setValue(c.oran);
        v.fieldByName(u"VERGITUTARI"_s)->setValue(c.tutar);
        // oranGirildi tells which cell was typed last and so which of the two rules runs; the
        // other cell is the one being overwritten.
        c.oranGirildi ? fnk_EkVergiOranGirildi(v) : fnk_EkVergiTutarGirildi(v);
        EXPECT_DOUBLE_EQ(v.fieldByName(u"VERGIORAN1"_s)->asFloat(), c.beklenenOran) << c.matrah << " " << c.tutar;
        EXPECT_DOUBLE_EQ(v.fieldByName(u"VERGITUTARI"_s)->asFloat(), c.beklenenTutar) << c.matrah << " " << c.oran;
        v.post();
    }
}

TEST_F(FaturaEkVergiTest, TheEditorRefusesEmptyFieldsAndCopiesAPickedKindByItsCriterion)
{
    // Neither window reads anything before it is asked to.
    TfrmVergiEkle yeniEditor;
    TfrmVergiList yeniListe;
    // Checked on windows built just for this, since the shared ones may have been opened by an
    // earlier test.
    EXPECT_FALSE(yeniEditor.adoVergi.active());
    EXPECT_FALSE(yeniListe.adoVergiList.active());

    faturaAc();
    const int id = kalem(1, 100);
    // One field is wrong at a time, so the message has to name that field. The second name
    // consists of blanks and must count as empty.
    for (const auto& [kod, ad, mesaj] : { std::tuple { u""_s, u"ÖTV"_s, u"Vergi Kodu boş geçilemez"_s },
             std::tuple { u"4071"_s, u"  "_s, u"Vergi Adı boş geçilemez"_s } }) {
        Dialogs::ScriptedAnswers s;
        // The refusal is observed inside the hook, because the window's dataset is of interest
        // only while it is open. The call ends with false, as the tax was never stored.
        frmVergiEkle().pencereGoster = [&](TfrmVergiEkle& f) {
            f.adoVergi.fieldByName(u"VERGIKODU"_s)->setValue(kod);
            f.adoVergi.fieldByName(u"VERGIADI"_s)->setValue(ad);
            f.btnKaydetClick();
            // Still open on the tax as typed.
            EXPECT_EQ(f.adoVergi.state(), db::RowSet::State::Insert);
        };
        EXPECT_FALSE(frmVergiEkle().fnkVergiEkle(faturaId, id, 3));
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].kind, Dialogs::Shown::Kind::Error);
        EXPECT_EQ(s.shown()[0].text, mesaj);
    }
    // Neither of the two refused saves may have left a row behind.
    EXPECT_TRUE(queryRows(conn(), u"SELECT VERGIHARID FROM "_s + vergiTablosu()).isEmpty());
    {
        Dialogs::ScriptedAnswers s;
        // An unknown tax is refused with a single message and is not turned into a new one.
        EXPECT_FALSE(frmVergiEkle().fnkVergiDuzelt(999));
        EXPECT_EQ(s.texts(), QStringList { u"Kayıt Bulunamadı"_s });
    }

    // The list offers live kinds only; applying copies by criterion, closing copies nothing.
    const QString liste = AktifTabloOnEki + u"EkVERGILIST"_s;
    // Each kind also carries a figure that does not belong to its criterion, such as the rate 9
    // here. Copying every column regardless would bring it into the editor and show in the result.
    satirEkle(liste, { { u"KODU"_s, u"0071"_s }, { u"ADI"_s, u"ÖTV 1"_s }, { u"ACIKLAMA"_s, u"Akaryakıt"_s },
                         { u"HESAPLAMAKRITERI"_s, u"miktar"_s }, { u"BIRIMTUTAR"_s, 2.5 }, { u"VERGIORAN1"_s, 9 },
                         { u"MATRAHAEKLE"_s, 1 } });
    satirEkle(liste, { { u"KODU"_s, u"0073"_s }, { u"ADI"_s, u"ÖTV 3"_s }, { u"HESAPLAMAKRITERI"_s, u"oran"_s },
                         { u"VERGIORAN1"_s, 25 }, { u"BIRIMTUTAR"_s, 4 } });
    satirEkle(liste, { { u"KODU"_s, u"4080"_s }, { u"ADI"_s, u"ÖİV"_s }, { u"HESAPLAMAKRITERI"_s, u"tutar"_s },
                         { u"VERGIORAN1"_s, 7 } });
    satirEkle(liste, { { u"KODU"_s, u"9999"_s }, { u"ADI"_s, u"Eski"_s }, { u"SILINDI"_s, 1 } });
    // The editor holds 5, 3 and 12 before the list opens. Picking 0071 brings 2.5 per unit and
    // clears the rate and the amount; 0073 brings the rate 25 and clears the others. 4080 clears
    // only the rate, so 3 and the typed amount 12 stay. Closing the list leaves everything as
    // typed.
    const struct {
        const char16_t* kod;
        bool uygula;
        const char16_t* beklenen; // criterion|code|name|description|added|rate|unit amount|amount, page
        const char* sayfa;
    } vakalar[] = {
        { u"0071", true, u"miktar|0071|ÖTV 1|Akaryakıt|1|0|2.5|0", "tsMiktar" },
        { u"0073", true, u"oran|0073|ÖTV 3||0|25|0|0", "tsOran" },
        { u"4080", true, u"tutar|4080|ÖİV||0|0|3|12", "tsTutar" },
        { u"0073", false, u"oran||||0|5|3|12", "tsOran" },
    };
    for (const auto& v : vakalar) {
        SCOPED_TRACE(QString::fromUtf16(v.kod).toStdString());
        QStringList listelenen;
        frmVergiList().pencereGoster = [&](TfrmVergiList& l) {
            // The walk ends past the last row, so the wanted kind has to be located afterwards,
            // before the button is pressed.
            for (l.adoVergiList.first(); !l.adoVergiList.eof(); l.adoVergiList.next())
                listelenen << l.adoVergiList.fieldByName(u"KODU"_s)->asString();
            l.adoVergiList.locate(u"KODU"_s, QString::fromUtf16(v.kod));
            v.uygula ? l.btnSecimUygulaClick() : l.btnKapatClick();
        };
        QString satir, sayfa;
        frmVergiEkle().pencereGoster = [&](TfrmVergiEkle& f) {
            db::RowSet& r = f.adoVergi;
            // Figures under all three criteria, so that each one the pick should clear or leave
            // alone can be seen.
            r.fieldByName(u"VERGIORAN1"_s)->setValue(5);
            r.fieldByName(u"MATRAHBIRIMTUTAR"_s)->setValue(3);
            r.fieldByName(u"VERGITUTARI"_s)->setValue(12);
            // Opens the list from within the open editor: the list's hook above runs to its end
            // before this call returns.
            f.btnListedenSecClick();
            QStringList d;
            for (const QString& a : { u"HESAPLAMAKRITERI"_s, u"VERGIKODU"_s, u"VERGIADI"_s, u"VERGIACIKLAMA"_s })
                d << r.fieldByName(a)->asString();
            d << QString::number(r.fieldByName(u"MATRAHAEKLE"_s)->asBoolean());
            for (const QString& a : { u"VERGIORAN1"_s, u"MATRAHBIRIMTUTAR"_s, u"VERGITUTARI"_s })
                d << QString::number(r.fieldByName(a)->asFloat());
            satir = d.join(u'|');
            sayfa = f.gorunenSayfa();
        };
        // The hook never saves, so the result does not matter and no case leaves a tax behind for
        // the next one.
        frmVergiEkle().fnkVergiEkle(faturaId, id, 3);
        // The deleted kind 9999 is missing, and the list was really opened in each case, including
        // the one that was closed without a choice.
        EXPECT_EQ(listelenen, (QStringList { u"0071"_s, u"0073"_s, u"4080"_s }));
        EXPECT_EQ(satir, QString::fromUtf16(v.beklenen));
        EXPECT_EQ(sayfa, QString::fromLatin1(v.sayfa));
    }
}

TEST_F(FaturaEkVergiTest, AFailedTaxChangeLeavesTheFileAsItWas)
{
    faturaAc();
    const int id = kalem(1, 1000);
    ASSERT_TRUE(vergiEkle(id, u"oran"_s, 7.5, true));
    // Settles the totals before the steps begin, so that the picture they are held against is not
    // one still waiting for a recompute.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(faturaId));
    // The tax rows are pictured along with the lines and the header, since one change to a tax
    // writes to all three.
    auto resim = [&] { return tabloResmi(tablo()) + tabloResmi(vergiTablosu()) + tabloResmi(baslikTablosu()); };
    // The id is fixed before the steps run, so editing and deleting both aim at the first tax and
    // not at the 40 added in between.
    const int ilkVergi = queryRows(conn(), u"SELECT MIN(VERGIHARID) FROM "_s + vergiTablosu()).value(0).toInt();

    // The order matters: the edit and the deletion need the first tax still live, and the final
    // figures assume that each step has taken effect in the end.
    yazmaHatalariyla(
        {
            { "add", [&] { return vergiEkle(id, u"tutar"_s, 40, true, u"4080"_s); } },
            { "edit", [&] {
                 // This step sets its own hook, replacing the one left by the step that adds. An
                 // existing tax has to be put into edit state before its rate can be changed.
                 frmVergiEkle().pencereGoster = [](TfrmVergiEkle& f) {
                     f.adoVergi.edit();
                     f.adoVergi.fieldByName(u"VERGIORAN1"_s)->setValue(10.0);
                     f.btnKaydetClick();
                 };
                 return frmVergiEkle().fnkVergiDuzelt(ilkVergi);
             } },
            { "delete", [&] { return fnk_FaturaKalemEkVergiSil(id, ilkVergi); } },
        },
        resim);
    // Rate 10 % added, then deleted; 40 added.
    EXPECT_EQ(vergiler(id), (QStringList { u"1000.00|100.00|100.00|1"_s, u"1000.00|40.00|40.00|0"_s }));
    // Only the live 40 counts: 1000 + 40 = 1040, VAT 208, total 1248. The 100 of the deleted tax
    // is nowhere in it.
    EXPECT_EQ(kalemTutarlari(id), u"40.00|40.00|1040.00|208.00|1248.00"_s);
    EXPECT_EQ(belgeTutarlari(), belge(u"40.00"_s, u"1248.00"_s));
}

TEST_F(FaturaEkVergiTest, TheFormsPageAddsTypesAndDeletesTaxesWithTheTotalsAtOnce)
{
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    faturaAc();
    const int id = kalem(1, 1000);
    // From here on the form works with a lines dataset of its own, so the fixture's is closed
    // first.
    kalemler.close();
    auto form = std::make_unique<TfrmFaturaGiris>();
    tfFaturaBaslik b;
    b.ft_FaturaID = faturaId;
    form->fnk_FaturaDUZELT(b, faitDuzelt);
    // The timer's work is called directly, so the test does not have to wait for the event loop to
    // bring the form into its state.
    form->tmrFormDurumTimer();
    form->findChild<QTabWidget*>(u"pcBaslik"_s)->setCurrentWidget(form->findChild<QWidget*>(u"tsDigerVergiler"_s));
    // The page shows the taxes of the current line, so the line has to be selected before a tax is
    // added.
    ASSERT_TRUE(form->adoKalemler.locate(u"CARIHAREKETID"_s, id));

    // No criterion is chosen here: a new tax starts on "oran", so typing the rate is enough.
    frmVergiEkle().pencereGoster = [](TfrmVergiEkle& f) {
        f.adoVergi.fieldByName(u"VERGIKODU"_s)->setValue(u"4071"_s);
        f.adoVergi.fieldByName(u"VERGIADI"_s)->setValue(u"ÖTV"_s);
        f.adoVergi.fieldByName(u"VERGIORAN1"_s)->setValue(7.5);
        f.adoVergi.fieldByName(u"MATRAHAEKLE"_s)->setValue(true);
        f.btnKaydetClick();
    };
    form->btnVergiEkleClick();
    // Right after "VERGİ EKLE", before any timer.
    EXPECT_EQ(belgeTutarlari(), belge(u"75.00"_s, u"1290.00"_s));
    ASSERT_EQ(form->adoEkVergiler.recordCount(), 1);
    // Adding a tax refreshes the lines, and the form must come back to the same line, or the next
    // tax would go to another one.
    EXPECT_EQ(form->adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger(), id);

    // "Tutar" typed in the grid: the rate follows, and so does everything else.
    form->adoEkVergiler.edit();
    // Setting the field is enough to make the rate follow, 100 of 1000 being 10 %; this is checked
    // before anything is saved.
    form->adoEkVergiler.fieldByName(u"VERGITUTARI"_s)->setValue(100.0);
    EXPECT_DOUBLE_EQ(form->adoEkVergiler.fieldByName(u"VERGIORAN1"_s)->asFloat(), 10.0);
    form->btnEkVergiKaydetClick();
    // Lets work queued by the save run before the totals are read.
    QCoreApplication::processEvents();
    // 1000 + 100 = 1100 and 220 VAT make 1320.
    EXPECT_EQ(belgeTutarlari(), belge(u"100.00"_s, u"1320.00"_s));

    // "No" comes first, because it needs the tax still there and must leave it; "Yes" then deletes
    // that same row. The question is the same both times.
    for (const int cevap : { Dialogs::mrNo, Dialogs::mrYes }) {
        Dialogs::ScriptedAnswers s { cevap };
        form->btnEkVergiSilClick(0);
        EXPECT_EQ(s.texts(), QStringList { u"Vergi kaydını silmek istiyor musunuz?\r"_s });
        EXPECT_EQ(form->adoEkVergiler.recordCount(), cevap == Dialogs::mrNo ? 1 : 0);
    }
    // Without the tax the invoice is back to 1000 and 200 VAT.
    EXPECT_EQ(belgeTutarlari(), belge(u"0.00"_s, u"1200.00"_s));
    // A recalculation may still be waiting on this timer, so it is stopped before the form is
    // destroyed, and that happens while the test's database is still in place.
    form->tmrBakiyeHesapla->stop();
    form.reset();
}
