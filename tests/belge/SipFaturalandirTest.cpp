// Orders into invoices: the lines offered with what remains of them, the invoice made from the
// ticked ones (its header, lines, totals and posting row in step before anyone opens it), the
// order loader of an open invoice, the status the invoice deletions store again, and failed
// writes keeping nothing.
#include "SiparisTestSupport.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisFaturalandirKurallari.h"
#include "core/Tutar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"

#include <functional>

namespace {

// Runs the order-to-invoice rules directly on the database, without a window. `f` holds one loaded
// order: yukle fills its lines, simdiYaz changes what is to be invoiced now, and faturalandir
// writes the invoice from the ticked lines. `y` holds the invoice and the order list of the
// loader. The results are read back with SQL rather than from these datasets, so the checks see
// what was really stored. An order's status runs from 0 (nothing invoiced) through 1 to 2 (every
// live line invoiced exactly).
class SipFaturalandir : public SiparisTest {
protected:
    void SetUp() override
    {
        SiparisTest::SetUp();
        // The deletion tests expect the order's status to follow when an invoice or a line goes.
        // TearDown sets the deletion hook back to null so that it does not carry over into later
        // tests.
        fnk_SiparisSilmeKancasiniKur();
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"ADRES1"_s, u"Kordon 3"_s }, { u"SEHIR1"_s, u"İZMİR"_s } });
        stok = kart(u"UN"_s);
    }
    void TearDown() override
    {
        fnk_FaturaSilmeKancasi() = nullptr;
        // Clears whatever execute hook a test left on the connection, also when that test stopped
        // early, before the base class's TearDown goes on.
        conn().setExecuteHook({});
        f.siparis.close();
        f.kalemler.close();
        y.fatura.close();
        y.siparisler.close();
        SiparisTest::TearDown();
    }

    static QString basliklar() { return AktifTabloOnEki + u"FaturaBASLIK"_s; }

    // A received order "S-0001" of the account with its header's side, account and title.
    int siparis(const QVariantMap& ek = {})
    {
        // The net total of 999 matches none of the lines the tests add, so an invoice that copied
        // it instead of summing its own lines would be noticed.
        QVariantMap k { { u"UNVAN"_s, u"Ege Gıda"_s }, { u"SAAT"_s, QDateTime(QDate(2026, 3, 10), QTime(14, 5)) },
            { u"CALC_NETTUTAR"_s, 999.0 } };
        k.insert(ek);
        // The side is taken from the merged map, so an ISLEMKODU given in `ek` reaches both the
        // argument and the column. 0 is a received order, 1 a given one.
        return siparisEkle(cari, k.value(u"ISLEMKODU"_s, 0).toInt(), k);
    }

    // A saved invoice of the account (a sale in TRY unless `ek` says otherwise).
    int fatura(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, cari },
            { u"EVRAKNO"_s, u"F-9"_s }, { u"TARIH"_s, QDate(2026, 3, 20) }, { u"UNVAN"_s, u"Ege Gıda"_s },
            { u"PARABIRIMID"_s, u"TRY"_s } };
        k.insert(ek);
        return satirEkle(basliklar(), k);
    }

    bool yukle(int siparisId) { return fnk_SipFaturalandirmaYukle(f, siparisId); }

    // "FATURALANDIR" answered "Evet".
    int faturalandir()
    {
        // The answer is valid until this function returns, so the questions are copied to
        // `sorular` first. A result of 0 means that no invoice was made.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        const int id = fnk_SiparisiFaturalandir(f);
        sorular = cevap.texts();
        return id;
    }

    // Types a quantity into "ŞİMDİ FATURALANACAK" of line `sira` and posts it.
    bool simdiYaz(int sira, double miktar, const QVariant& tik = {})
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.kalemler.moveTo(sira));
        f.kalemler.edit();
        f.kalemler.fieldByName(u"MIKTAR2_SIMDI_FATURALANDIR"_s)->setValue(miktar);
        // Without `tik` the tick is left as the loading or the posting sets it.
        if (tik.isValid())
            f.kalemler.fieldByName(u"mycheck"_s)->setValue(tik);
        // False means the row was refused. It is then still being edited, and the caller has to
        // cancel it before going on.
        return f.kalemler.post();
    }

    QVariant kalemDegeri(int sira, const QString& alan)
    {
        return f.kalemler.valueAt(sira, f.kalemler.fieldIndex(alan));
    }

    // The live lines of an invoice: "STOKID MIKTAR MIKTAR2 BAGLI_SIP_KALEM SIPARISID FATURALANDI" in id order.
    static QStringList kalemler(int faturaId)
    {
        // Joined with ||, the quantities read "6.0" and not "6". A NULL in one of the columns
        // makes the whole text NULL, so a line without its order link cannot match an expected
        // text.
        return queryRows(conn(),
            u"SELECT MIKTAR || ' ' || MIKTAR2 || ' ' || BAGLI_SIP_KALEM || ' ' || SIPARISID || ' ' || FATURALANDI "
              "FROM "_s
                + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { faturaId });
    }

    static QVariant baslik(int faturaId, const QString& kolon)
    {
        // `kolon` goes into the statement as it is, so it may also be an expression that joins
        // several columns. If there is no such header the result is an empty text, which reads as
        // 0 when taken as a number.
        return queryRows(conn(), u"SELECT "_s + kolon + u" FROM "_s + basliklar() + u" WHERE FATURAID=?"_s, { faturaId })
            .value(0);
    }

    static int durum(int siparisId)
    {
        // An order that does not exist also reads as 0, the same as one with nothing invoiced.
        return queryRows(conn(), u"SELECT FATURALANDI_DURUMID FROM "_s + siparisTablosu() + u" WHERE SIPARISID=?"_s,
            { siparisId })
            .value(0)
            .toInt();
    }

    // The invoice's stored totals and its posting row equal the sums of its live lines, to the kuruş.
    static void toplamlarKalemlereEsit(int faturaId)
    {
        // For an invoice without lines the sums are NULL and read as 0, so the same check serves
        // an empty invoice.
        auto st = conn().query(u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL), SUM(CALC_TOPKDVTUTAR), SUM(CALC_ARATOPLAM) FROM "_s
                + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
            { faturaId });
        ASSERT_TRUE(st->next());
        // Compared as whole kuruş, so that rounding noise in the doubles does not count as a
        // difference.
        const qint64 net = fnk_Kurus(st->value(0).toDouble());
        EXPECT_EQ(fnk_Kurus(baslik(faturaId, u"CALC_NETTUTAR"_s).toDouble()), net);
        EXPECT_EQ(fnk_Kurus(baslik(faturaId, u"CALC_TOPKDVTUTAR"_s).toDouble()), fnk_Kurus(st->value(1).toDouble()));
        EXPECT_EQ(fnk_Kurus(baslik(faturaId, u"CALC_ARATOPLAM"_s).toDouble()), fnk_Kurus(st->value(2).toDouble()));
        // The posting row points to its invoice through BAGLI_FATURAID, whereas the lines use
        // FATURAID. Exactly one live row is required, also when the total is 0.
        const QStringList kayit = queryRows(conn(),
            u"SELECT BORC || ' ' || ALACAK FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
            { faturaId });
        ASSERT_EQ(kayit.size(), 1);
        const QStringList ba = kayit[0].split(u' ');
        // Adding debit and credit gives the amount whichever of the two columns the invoice's side
        // uses.
        EXPECT_EQ(fnk_Kurus(ba.value(0).toDouble() + ba.value(1).toDouble()), net) << kayit[0].toStdString();
    }

    // Everything a command may write, to compare before and after.
    static QStringList resim()
    {
        return tabloResmi(tablo()) + tabloResmi(basliklar()) + tabloResmi(siparisTablosu());
    }

    int cari = 0, stok = 0;
    TSiparisFaturalandirma f;
    TSiparisYukleme y;
    QStringList sorular;
};

TEST_F(SipFaturalandir, OffersWhatRemainsAndInvoicesTheTickedLinesWhole)
{
    const int sip = siparis({ { u"EVRAKNO"_s, u"S-0042"_s }, { u"OZELKOD1"_s, u"K1"_s } });
    const int onceki = fatura();
    // Of line a, 10 less the 4 already invoiced leaves 6. Of line b, 5 less 5 leaves nothing, so
    // it is offered unticked with 0.
    const int a = siparisKalemi(sip, stok, 10, 12.5, { { u"KDVORAN"_s, 20 } });
    const int b = siparisKalemi(sip, stok, 5, 8);
    faturaKalemi(onceki, a, 4);
    faturaKalemi(onceki, b, 5);
    // Whole rows, read before the loading, so that a change to any column of the order's lines
    // shows at the end.
    const QStringList siparisSatirlari
        = queryRows(conn(), u"SELECT * FROM "_s + tablo() + u" WHERE HAREKETTURKODU=201 ORDER BY CARIHAREKETID"_s);

    ASSERT_TRUE(yukle(sip));
    ASSERT_EQ(f.kalemler.recordCount(), 2);
    EXPECT_TRUE(kalemDegeri(0, u"mycheck"_s).toBool());
    EXPECT_DOUBLE_EQ(kalemDegeri(0, u"MIKTAR2_SIMDI_FATURALANDIR"_s).toDouble(), 6);
    EXPECT_DOUBLE_EQ(kalemDegeri(0, u"SUM_MIKTAR_FTRLANAN"_s).toDouble(), 4);
    EXPECT_FALSE(kalemDegeri(1, u"mycheck"_s).toBool());
    EXPECT_DOUBLE_EQ(kalemDegeri(1, u"MIKTAR2_SIMDI_FATURALANDIR"_s).toDouble(), 0);
    EXPECT_EQ(kalemDegeri(0, u"CARIHAREKETID"_s).toInt(), a);

    // Asked before the invoice is made: the new header must carry this very number, and the same
    // question afterwards must give another one.
    const QString no = TFonk::fnk_OtoKodVer(u"SatisFaturaNo"_s, false);
    const int yeni = faturalandir();
    ASSERT_GT(yeni, 0);
    EXPECT_EQ(sorular, QStringList { u"S-0042\rNolu Sipariş faturalandırmak istiyor musunuz?"_s });
    EXPECT_EQ(kalemler(yeni), QStringList { u"6.0 6.0 "_s + QString::number(a) + u" "_s + QString::number(sip) + u" 1"_s });
    // Line a now has 4 + 6 of 10 and line b 5 of 5, on two different invoices, so the order is
    // complete.
    EXPECT_EQ(durum(sip), 2);
    // The header: an invoice of the order's side, date and account, with a record key of its own and
    // the next number of the sales invoices (the order keeps "S-0042").
    EXPECT_EQ(baslik(yeni, u"HAREKETTURKODU || ISLEMKODU || ' ' || EVRAKNO || ' ' || CARIID || ' ' || OZELKOD1 "
                           "|| ' ' || PARABIRIMID || ' ' || EFATURA_AKTIF"_s)
                  .toString(),
        u"20 "_s + no + u" "_s + QString::number(cari) + u" K1 TRY 0"_s);
    EXPECT_NE(TFonk::fnk_OtoKodVer(u"SatisFaturaNo"_s, false), no);
    db::Dataset okunan;
    fnk_FaturaBaslikAc(okunan, yeni);
    EXPECT_EQ(okunan.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate(2026, 3, 10));
    EXPECT_NE(baslik(yeni, u"REF_NO"_s).toString(), u"SIP-REF"_s);
    EXPECT_FALSE(baslik(yeni, u"REF_NO"_s).toString().isEmpty());
    // Its totals follow the one line of 6 (not the order's stored 999) and so does the account.
    EXPECT_EQ(fnk_Kurus(baslik(yeni, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(6 * 12.5 * 1.2)); // VAT 20 % on top
    toplamlarKalemlereEsit(yeni);
    // The order's lines are as they were.
    EXPECT_EQ(queryRows(conn(), u"SELECT * FROM "_s + tablo() + u" WHERE HAREKETTURKODU=201 ORDER BY CARIHAREKETID"_s),
        siparisSatirlari);
}

TEST_F(SipFaturalandir, TypedQuantitiesGoIntoTheBaseUnitAndNegativesAreRefused)
{
    // `siparis2` and `yazilan` are in the line's second unit, `temel` is the typed quantity in the
    // base unit. With "X" the factor multiplies (3 boxes of 12 are 36), with "/" it divides (2 / 4
    // is 0.5). Typing 7 where 5 were ordered is accepted, yet the status becomes 1 and not 2.
    const struct {
        const char* ad;
        const char* islem;
        double katsayi, siparis2, yazilan, temel;
        bool kabul;
        int durum;
    } durumlar[] = {
        { "boxes of 12", "X", 12, 10, 3, 36, true, 1 },
        { "a quarter of a unit", "/", 4, 8, 2, 0.5, true, 1 },
        { "the whole remainder", "X", 1, 5, 5, 5, true, 2 },
        { "more than remains", "X", 1, 5, 7, 7, true, 1 },
        { "below zero", "X", 1, 5, -1, 0, false, 0 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The ordered quantity follows the same rule: 10 boxes of 12 are 120, and 8 with "/" and 4
        // are 2.
        const double temelSiparis = QString::fromLatin1(d.islem) == u"X"_s ? d.siparis2 * d.katsayi : d.siparis2 / d.katsayi;
        // A new order for each case, so that the quantities invoiced by one do not reduce what the
        // next is offered.
        const int sip = siparis();
        siparisKalemi(sip, stok, temelSiparis, 10,
            { { u"MIKTAR2"_s, d.siparis2 }, { u"STOKBIRIM2_KATSAYI"_s, d.katsayi },
                { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, QString::fromLatin1(d.islem) } });
        ASSERT_TRUE(yukle(sip));
        // Answers the message of the refused row. The question of faturalandir is answered by its
        // own script.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrOk };
        EXPECT_EQ(simdiYaz(0, d.yazilan, true), d.kabul);
        if (!d.kabul) {
            EXPECT_EQ(cevap.texts(), QStringList { u"Faturalanacak miktar sıfırdan küçük olamaz."_s });
            // Not saved as typed: the invoice is not made while the row is refused.
            EXPECT_EQ(faturalandir(), 0);
            EXPECT_EQ(durum(sip), 0);
            // Drops the refused entry, so that the next case does not load into a dataset with an
            // unfinished edit.
            f.kalemler.cancel();
            continue;
        }
        // The base quantity was not typed; it has to be there once the row is posted.
        EXPECT_DOUBLE_EQ(kalemDegeri(0, u"MIKTAR_SIMDI_FATURALANDIR"_s).toDouble(), d.temel);
        const int yeni = faturalandir();
        ASSERT_GT(yeni, 0);
        // Both numbers are formatted with one decimal to match the database's text, as in "36.0
        // 3.0".
        EXPECT_EQ(queryRows(conn(), u"SELECT MIKTAR || ' ' || MIKTAR2 FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3"_s,
                      { yeni }),
            QStringList { QString::number(d.temel, 'f', 1) + u" "_s + QString::number(d.yazilan, 'f', 1) });
        EXPECT_EQ(durum(sip), d.durum);
    }
}

TEST_F(SipFaturalandir, RemaindersBelowAMillionthOrZeroAreNotTicked)
{
    const int sip = siparis();
    const int onceki = fatura();
    // In doubles 0.1 + 0.1 + 0.1 is 0.30000000000000004, so subtracting it from 0.3 can leave a
    // tiny remainder that is not zero. It must not be offered as something to invoice.
    const int onda = siparisKalemi(sip, stok, 0.3);
    for (int i = 0; i < 3; ++i)
        faturaKalemi(onceki, onda, 0.1);
    // Over-invoiced, 5 of 2: the remainder of -3 has to be offered as 0 and not as a negative
    // quantity.
    const int fazla = siparisKalemi(sip, stok, 2);
    faturaKalemi(onceki, fazla, 5);
    ASSERT_TRUE(yukle(sip));
    for (int sira : { 0, 1 }) {
        EXPECT_FALSE(kalemDegeri(sira, u"mycheck"_s).toBool()) << sira;
        EXPECT_EQ(kalemDegeri(sira, u"MIKTAR2_SIMDI_FATURALANDIR"_s).toDouble(), 0.0) << sira;
        EXPECT_EQ(kalemDegeri(sira, u"MIKTAR_SIMDI_FATURALANDIR"_s).toDouble(), 0.0) << sira;
    }
}

TEST_F(SipFaturalandir, NothingTickedStillMakesAHeaderAndHayirMakesNothing)
{
    const int sip = siparis();
    siparisKalemi(sip, stok, 4, 10);
    ASSERT_TRUE(yukle(sip));
    // The quantity stays at 4 while the tick is taken off, which shows that the tick decides
    // whether a line is invoiced.
    simdiYaz(0, 4, false);
    const QStringList once = resim();
    {
        // "Hayır" returns 0 and leaves all three tables as they were. The loaded order stays in
        // `f`, so the next call can go on without loading it again.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        EXPECT_EQ(fnk_SiparisiFaturalandir(f), 0);
    }
    EXPECT_EQ(resim(), once);

    const int yeni = faturalandir();
    ASSERT_GT(yeni, 0);
    EXPECT_TRUE(kalemler(yeni).isEmpty());
    EXPECT_EQ(baslik(yeni, u"CALC_NETTUTAR"_s).toDouble(), 0.0);
    // With no lines the totals are 0, but the posting row is still required.
    toplamlarKalemlereEsit(yeni);
    EXPECT_EQ(durum(sip), 0);
    EXPECT_FALSE(yukle(0));
}

TEST_F(SipFaturalandir, LoaderAddsTheLiveLinesWithSomethingLeftAndStoresEachStatus)
{
    const int s1 = siparis({ { u"EVRAKNO"_s, u"S-1"_s } });
    const int s2 = siparis({ { u"EVRAKNO"_s, u"S-2"_s } });
    const int onceki = fatura({ { u"EVRAKNO"_s, u"F-1"_s } });
    // 10 less 4 leaves 6, the one remainder that is added. The others are an invoiced line (3 of
    // 3), a deleted line of 9 and an over-invoiced one (5 of 2).
    const int yarim = siparisKalemi(s1, stok, 10, 5);
    const int bitmis = siparisKalemi(s1, stok, 3, 5);
    siparisKalemi(s1, stok, 9, 5, { { u"SILINDI"_s, true } });
    const int fazla = siparisKalemi(s2, stok, 2, 5);
    faturaKalemi(onceki, yarim, 4);
    faturaKalemi(onceki, bitmis, 3);
    faturaKalemi(onceki, fazla, 5);
    const int acik = fatura();

    ASSERT_TRUE(fnk_SiparisleriFaturayaEkle(acik, { s1, s2 }));
    // Fully (or over-) invoiced lines bring no empty row.
    const QString s1t = u" "_s + QString::number(s1) + u" 1"_s;
    EXPECT_EQ(kalemler(acik), QStringList { u"6.0 6.0 "_s + QString::number(yarim) + s1t });
    // S-1 is complete with 4 + 6 of 10 and 3 of 3; its deleted line of 9 does not hold it back.
    // S-2 gets no new line but its status is stored all the same, and 5 of 2 counts as 1.
    EXPECT_EQ(durum(s1), 2);
    EXPECT_EQ(durum(s2), 1);
    // The lines take the invoice's number and its totals and posting row follow them.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT TRIM(EVRAKNO) FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3"_s,
                  { acik }),
        QStringList { u"F-9"_s });
    EXPECT_EQ(fnk_Kurus(baslik(acik, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(6 * 5)); // no VAT on these lines
    toplamlarKalemlereEsit(acik);
}

TEST_F(SipFaturalandir, LoaderOffersTheLiveOrdersOfTheInvoicesAccountSideAndCurrency)
{
    const int baska = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Başka"_s } });
    // Already at status 2 and still expected in the list: the stored status does not keep an order
    // out. The orders below differ from it by currency, side, deletion or account.
    const int alinan = siparis({ { u"EVRAKNO"_s, u"S-TRY"_s }, { u"FATURALANDI_DURUMID"_s, 2 } });
    siparis({ { u"EVRAKNO"_s, u"S-USD"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    const int verilen = siparis({ { u"EVRAKNO"_s, u"S-VER"_s }, { u"ISLEMKODU"_s, 1 } });
    siparis({ { u"EVRAKNO"_s, u"S-SIL"_s }, { u"SILINDI"_s, true } });
    siparisEkle(baska);

    const struct {
        const char* ad;
        QVariantMap fatura;
        QList<int> beklenen;
    } durumlar[] = {
        { "a sale takes received orders", {}, { alinan } },
        { "a purchase takes given orders", { { u"ISLEMKODU"_s, 1 } }, { verilen } },
        { "another currency takes none", { { u"PARABIRIMID"_s, u"EUR"_s } }, {} },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // `y` is used again for each case, so the last one, which expects no orders, also shows
        // that the rows of the case before are gone.
        ASSERT_TRUE(fnk_SiparisYuklemeFaturaAc(y, fatura(d.fatura)));
        const QString mesaj = fnk_SiparisYuklemeListele(y);
        QList<int> idler;
        // The order dataset may not be open when nothing was found, hence the check of active()
        // before counting.
        for (int i = 0; y.siparisler.active() && i < y.siparisler.recordCount(); ++i)
            idler << y.siparisler.valueAt(i, y.siparisler.fieldIndex(u"SIPARISID"_s)).toInt();
        EXPECT_EQ(idler, d.beklenen);
        EXPECT_EQ(mesaj, d.beklenen.isEmpty() ? u"Cari Kart için Düzenlenmiş bir Sipariş bulunmuyor. "_s : QString());
    }
    EXPECT_FALSE(fnk_SiparisYuklemeFaturaAc(y, 987654));
}

TEST_F(SipFaturalandir, DeletingTheInvoiceOrItsLineStoresTheOrdersStatusAgain)
{
    const int sip = siparis();
    siparisKalemi(sip, stok, 4, 10);
    siparisKalemi(sip, stok, 2, 10);
    ASSERT_TRUE(yukle(sip));
    const int yeni = faturalandir();
    ASSERT_EQ(durum(sip), 2);
    // ORDER BY 1 sorts by the selected id, so the first entry is the line that was written first.
    // The deleted line leaves the other one invoiced and the order at 1; without the invoice it
    // falls to 0.
    const QStringList satirlar
        = queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE FATURAID=? AND HAREKETTURKODU=3 ORDER BY 1"_s, { yeni });
    ASSERT_EQ(satirlar.size(), 2);

    ASSERT_TRUE(fnk_FaturaKalemSil(satirlar[0].toInt()));
    EXPECT_EQ(durum(sip), 1);
    ASSERT_TRUE(fnk_FaturaSIL(yeni));
    EXPECT_EQ(durum(sip), 0);
}

// Each command's n-th write fails, for every n until one succeeds: nothing of it is kept.
TEST_F(SipFaturalandir, AFailedWriteKeepsNothingOfTheCommand)
{
    const int sip = siparis();
    const int a = siparisKalemi(sip, stok, 4, 10);
    siparisKalemi(sip, stok, 2, 10);
    const int acik = fatura();
    const int onceki = fatura({ { u"EVRAKNO"_s, u"F-0"_s } });
    // One of the 4 is invoiced beforehand, which leaves 3 and 2 for the first command and gives
    // the two deletions something to remove.
    const int eski = faturaKalemi(onceki, a, 1);
    // Stores the status that belongs to that earlier line, so that the tables are in step before
    // the first picture is taken.
    fnk_Sip_Faturalandirma_Durum(sip, true);

    // The order of the commands matters, since each ends by succeeding and the next starts from
    // its result. FATURALANDIR takes the whole remainder, so FATURAYA EKLE finds nothing left to
    // add, and the earlier invoice's line is deleted before the invoice itself. The first command
    // loads the order anew on every attempt.
    const struct {
        const char* ad;
        std::function<bool()> komut;
        QString mesaj;
    } komutlar[] = {
        { "FATURALANDIR", [&] { return yukle(sip) && fnk_SiparisiFaturalandir(f) > 0; },
            u"Sipariş faturalandırılamadı; hiçbir kayıt değiştirilmedi."_s },
        { "FATURAYA EKLE", [&] { return fnk_SiparisleriFaturayaEkle(acik, { sip }); },
            u"Siparişler faturaya eklenemedi; hiçbir kayıt değiştirilmedi."_s },
        { "deleting an invoice line", [&] { return fnk_FaturaKalemSil(eski); },
            u"Fatura hareketi silinemedi; hiçbir değişiklik yapılmadı."_s },
        { "deleting the invoice", [&] { return fnk_FaturaSIL(onceki); },
            u"Fatura silinemedi; hiçbir kayıt değiştirilmedi."_s },
    };
    for (const auto& k : komutlar) {
        SCOPED_TRACE(k.ad);
        // `resim` is handed over as a function, not as a finished picture, so that the tables can
        // be read again after a failure.
        EXPECT_GT(yazmaHatalariyla(k.komut, resim, k.mesaj, 60), 2);
    }
    // 3 of 4 and 2 of 2 invoiced once the earlier invoice went.
    EXPECT_EQ(durum(sip), 1);
}

} // namespace
