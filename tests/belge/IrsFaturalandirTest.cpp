// Despatch notes into invoices: one note into a new invoice and free notes into an open one. The
// note's own rows become the invoice's lines (no stock moves again), the totals and posting row
// follow those lines before anyone opens the invoice, a note billed by somebody else in the
// meantime is refused with nothing kept, and a failed write keeps nothing.
#include "IrsaliyeTestSupport.h"

#include "belge/fatura/FaturaTurleri.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "core/ui/FonkU.h"
#include "core/Tutar.h"
#include "core/ui/Dialogs.h"

#include <functional>

namespace {

class IrsFaturalandir : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
        un = kart(u"UN"_s);
        seker = kart(u"ŞEKER"_s);
    }
    void TearDown() override
    {
        conn().setExecuteHook({});
        s.irsaliye.close();
        s.kalemler.close();
        y.fatura.close();
        y.irsaliyeler.close();
        IrsaliyeTest::TearDown();
    }

    static QString faturalar() { return AktifTabloOnEki + u"FaturaBASLIK"_s; }

    // A note of the account with lines of 2 x 10, 3 x 7,5 and 1 x 100 at 20 % VAT.
    int ucKalemliIrsaliye(const QString& no, int islemKodu = 0, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no } };
        k.insert(ek);
        const int id = irsaliyeEkle(cari, islemKodu, k);
        irsaliyeKalemi(id, un, 2, 10, { { u"KDVORAN"_s, 20 } });
        irsaliyeKalemi(id, seker, 3, 7.5, { { u"KDVORAN"_s, 20 } });
        irsaliyeKalemi(id, un, 1, 100, { { u"KDVORAN"_s, 20 } });
        return id;
    }

    int fatura(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, cari },
            { u"EVRAKNO"_s, u"F-9"_s }, { u"TARIH"_s, QDate(2026, 3, 20) }, { u"UNVAN"_s, u"ALICI LTD"_s },
            { u"PARABIRIMID"_s, u"TRY"_s } };
        k.insert(ek);
        return satirEkle(faturalar(), k);
    }

    // "FATURALANDIR" on a loaded note, answered "Evet"; the texts shown go to `mesajlar`.
    int faturalandir(TIrsFaturalandirma& f)
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        const int id = fnk_IrsaliyeyiFaturalandir(f);
        mesajlar = cevap.texts();
        return id;
    }

    bool ekle(int faturaId, const QList<int>& idler)
    {
        Dialogs::ScriptedAnswers cevap;
        const bool tamam = fnk_IrsaliyeleriFaturayaEkle(faturaId, idler);
        mesajlar = cevap.texts();
        return tamam;
    }

    static QVariant deger(const QString& tablo, const QString& anahtar, int id, const QString& kolon)
    {
        return queryRows(conn(), u"SELECT "_s + kolon + u" FROM "_s + tablo + u" WHERE "_s + anahtar + u"=?"_s, { id })
            .value(0);
    }
    static QVariant fatDeger(int id, const QString& kolon) { return deger(faturalar(), u"FATURAID"_s, id, kolon); }
    static QVariant irsDeger(int id, const QString& kolon)
    {
        return deger(irsaliyeTablosu(), u"IRSALIYEID"_s, id, kolon);
    }

    // The link of a note: "header FATURALANDI|BAGLI_FATURAID" then "id FATURAID BAGLI_FATURAID FATURALANDI" per row.
    static QStringList bag(int irsaliyeId)
    {
        return QStringList { irsDeger(irsaliyeId, u"FATURALANDI || '|' || BAGLI_FATURAID"_s).toString() }
            + queryRows(conn(),
                u"SELECT CARIHAREKETID || ' ' || FATURAID || ' ' || BAGLI_FATURAID || ' ' || FATURALANDI FROM "_s
                    + tablo() + u" WHERE IRSALIYEID=? ORDER BY CARIHAREKETID"_s,
                { irsaliyeId });
    }

    // The invoice's stored totals and its posting row equal the sums of its live lines, to the kuruş.
    static void toplamlarKalemlereEsit(int faturaId, double beklenenNet)
    {
        auto st = conn().query(u"SELECT SUM(CALC_TOPFIYAT_KDVDAHIL), SUM(CALC_TOPKDVTUTAR) FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0"_s,
            { faturaId });
        ASSERT_TRUE(st->next());
        EXPECT_EQ(fnk_Kurus(st->value(0).toDouble()), fnk_Kurus(beklenenNet));
        EXPECT_EQ(fnk_Kurus(fatDeger(faturaId, u"CALC_NETTUTAR"_s).toDouble()), fnk_Kurus(beklenenNet));
        EXPECT_EQ(fnk_Kurus(fatDeger(faturaId, u"CALC_TOPKDVTUTAR"_s).toDouble()), fnk_Kurus(st->value(1).toDouble()));
        const QStringList kayit = queryRows(conn(),
            u"SELECT IFNULL(BORC, 0) + IFNULL(ALACAK, 0) FROM "_s + tablo()
                + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s,
            { faturaId });
        ASSERT_EQ(kayit.size(), 1);
        EXPECT_EQ(fnk_Kurus(kayit[0].toDouble()), fnk_Kurus(beklenenNet));
    }

    // What a failed command must leave as it was.
    static QStringList resim()
    {
        return tableRows(conn(), faturalar()) + tableRows(conn(), irsaliyeTablosu()) + tableRows(conn(), tablo());
    }

    static int faturaSayisi() { return queryRows(conn(), u"SELECT FATURAID FROM "_s + faturalar()).size(); }

    TIrsFaturalandirma s;
    TIrsaliyeYukleme y;
    QStringList mesajlar;
    int cari = 0, un = 0, seker = 0;
    int m_n = 0; // the write that fails
};

// 2 x 10 + 3 x 7,5 + 100 = 142,5 and 20 % VAT.
constexpr double kNet = 171.0;

TEST_F(IrsFaturalandir, ANoteBecomesAnInvoiceOfItsSideHoldingItsOwnRows)
{
    const struct {
        int islemKodu;
        const char* ne;
    } yonler[] = { { 0, "outgoing: a sale" }, { 1, "incoming: a purchase" } };
    for (const auto& yon : yonler) {
        SCOPED_TRACE(yon.ne);
        // Sent as an e-despatch: the invoice still starts without any e-document identity.
        const int irs = ucKalemliIrsaliye(u"IRS-%1"_s.arg(yon.islemKodu), yon.islemKodu,
            { { u"EFATURA_AKTIF"_s, true }, { u"EFATURA_ETTN"_s, u"9f0c1e2d-0000-4000-8000-000000000001"_s },
                { u"EFTR_DURUM_CODE"_s, u"1300"_s }, { u"EFTR_DURUM_YAP"_s, u"TAMAM"_s }, { u"POSTAKODU"_s, u"35000"_s },
                { u"OZELKOD1"_s, u"K1"_s } });
        const int silinmis = irsaliyeKalemi(irs, seker, 9, 1, { { u"SILINDI"_s, true } });
        const QStringList stoklar = queryRows(conn(),
            u"SELECT CARIHAREKETID || ' ' || CALC_GIRENSTOKMIK || ' ' || CALC_CIKANSTOKMIK || ' ' || SILINDI FROM "_s
                + tablo() + u" WHERE IRSALIYEID=? ORDER BY CARIHAREKETID"_s,
            { irs });

        ASSERT_TRUE(fnk_IrsFaturalandirmaYukle(s, irs));
        EXPECT_EQ(s.kalemler.recordCount(), 3); // the deleted row is not shown
        const QString sayac = fnk_FaturaSayacAdi(yon.islemKodu);
        const QString no = TFonk::fnk_OtoKodVer(sayac, false);
        const int f = faturalandir(s);
        ASSERT_GT(f, 0) << mesajlar.join(u" | "_s).toStdString();
        EXPECT_EQ(mesajlar, QStringList { u"IRS-%1\rNolu irsaliyeyi faturalandırmak istiyor musunuz?"_s.arg(yon.islemKodu) });

        EXPECT_EQ(fatDeger(f, u"HAREKETTURKODU || ' ' || ISLEMKODU || ' ' || EVRAKNO || ' ' || CARIID || ' ' || OZELKOD1"_s)
                      .toString(),
            u"2 %1 %3 %2 K1"_s.arg(yon.islemKodu).arg(cari).arg(no));
        // The invoice took the next number of its own series; the note keeps its own.
        EXPECT_NE(TFonk::fnk_OtoKodVer(sayac, false), no);
        EXPECT_EQ(irsDeger(irs, u"EVRAKNO"_s).toString(), u"IRS-%1"_s.arg(yon.islemKodu));
        EXPECT_EQ(fatDeger(f,
            u"EFATURA_AKTIF || '|' || IFNULL(EFATURA_ETTN,'') || '|' || IFNULL(EFTR_DURUM_CODE,'') || '|' || "
            "IFNULL(EFTR_DURUM_YAP,'') || '|' || BAGLI_FATURAID"_s)
                      .toString(),
            u"0||||0"_s);
        EXPECT_NE(fatDeger(f, u"REF_NO"_s), irsDeger(irs, u"REF_NO"_s));

        // The same rows, deleted one included (still deleted), now the invoice's; stock as it was.
        const QStringList b = bag(irs);
        ASSERT_EQ(b.size(), 5);
        EXPECT_EQ(b[0], u"1|%1"_s.arg(f));
        for (int i = 1; i < b.size(); ++i)
            EXPECT_TRUE(b[i].endsWith(u" %1 %1 1"_s.arg(f))) << b[i].toStdString();
        EXPECT_TRUE(b[4].startsWith(QString::number(silinmis)));
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT CARIHAREKETID || ' ' || CALC_GIRENSTOKMIK || ' ' || CALC_CIKANSTOKMIK || ' ' || SILINDI FROM "_s
                          + tablo() + u" WHERE IRSALIYEID=? ORDER BY CARIHAREKETID"_s,
                      { irs }),
            stoklar);
        toplamlarKalemlereEsit(f, kNet);
    }
}

TEST_F(IrsFaturalandir, HayirOrAMissingNoteMakesNothing)
{
    EXPECT_FALSE(fnk_IrsFaturalandirmaYukle(s, 4711));
    const int irs = ucKalemliIrsaliye(u"IRS-1"_s);
    ASSERT_TRUE(fnk_IrsFaturalandirmaYukle(s, irs));
    const QStringList once = resim();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
    EXPECT_EQ(fnk_IrsaliyeyiFaturalandir(s), 0);
    EXPECT_EQ(resim(), once);
}

// Both users saw the note free; the one who comes second finds it billed and keeps nothing, so
// no invoice is left posted without lines.
TEST_F(IrsFaturalandir, TheBillingThatComesSecondIsRefusedAndLeavesNoEmptyInvoice)
{
    const struct {
        const char* ne;
        std::function<int(int irsaliyeId)> digeri;
    } digerleri[] = {
        { "another window of this program",
            [this](int irs) {
                TIrsFaturalandirma d;
                EXPECT_TRUE(fnk_IrsFaturalandirmaYukle(d, irs));
                return faturalandir(d);
            } },
        { "another program on its own connection",
            [this](int irs) {
                auto c = db::Connection::open(conn().connectionString());
                c->begin();
                c->exec(u"INSERT INTO "_s + faturalar()
                        + u" (HAREKETTURKODU, ISLEMKODU, CARIID, EVRAKNO) VALUES (2, 0, ?, 'IRS-X')"_s,
                    { cari });
                const int f = int(c->lastInsertId());
                EXPECT_EQ(c->exec(u"UPDATE "_s + irsaliyeTablosu()
                                  + u" SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID=? AND FATURALANDI=0"_s,
                              { f, irs }),
                    1);
                c->exec(u"UPDATE "_s + tablo() + u" SET FATURALANDI=1, FATURAID=? WHERE IRSALIYEID=?"_s, { f, irs });
                c->commit();
                return f;
            } },
    };
    for (const auto& d : digerleri) {
        SCOPED_TRACE(d.ne);
        const int irs = ucKalemliIrsaliye(u"IRS-X"_s);
        ASSERT_TRUE(fnk_IrsFaturalandirmaYukle(s, irs));
        const int ilk = d.digeri(irs);
        ASSERT_GT(ilk, 0);
        const int sayi = faturaSayisi();
        const QStringList once = resim();

        EXPECT_EQ(faturalandir(s), 0);
        EXPECT_TRUE(mesajlar.last().startsWith(u"IRS-X Nolu İrsaliye Başka Bir Faturaya Bağlanmış"_s))
            << mesajlar.join(u" | "_s).toStdString();
        EXPECT_EQ(faturaSayisi(), sayi);
        EXPECT_EQ(resim(), once);
        EXPECT_EQ(irsDeger(irs, u"BAGLI_FATURAID"_s).toInt(), ilk);
    }
}

TEST_F(IrsFaturalandir, TheLoaderOffersOnlyFreeLiveNotesOfTheInvoicesAccountSideAndCurrency)
{
    const int f = fatura();
    const int digerCari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"BAŞKA"_s } });
    const int a = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"A"_s } });
    const int b = irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"B"_s } });
    irsaliyeEkle(digerCari, 0, { { u"EVRAKNO"_s, u"başka cari"_s } });
    irsaliyeEkle(cari, 1, { { u"EVRAKNO"_s, u"gelen"_s } });
    irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"dolar"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"silinmiş"_s }, { u"SILINDI"_s, true } });
    irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"faturalı"_s }, { u"FATURALANDI"_s, true }, { u"BAGLI_FATURAID"_s, 77 } });

    ASSERT_TRUE(fnk_IrsaliyeYuklemeFaturaAc(y, f));
    EXPECT_EQ(fnk_IrsaliyeYuklemeListele(y), QString());
    QList<int> liste;
    for (y.irsaliyeler.first(); !y.irsaliyeler.eof(); y.irsaliyeler.next())
        liste << y.irsaliyeler.fieldByName(u"IRSALIYEID"_s)->asInteger();
    EXPECT_EQ(liste, (QList<int> { a, b }));

    // A purchase invoice of the account has nothing to load; a missing invoice is no invoice.
    ASSERT_TRUE(fnk_IrsaliyeYuklemeFaturaAc(y, fatura({ { u"ISLEMKODU"_s, 1 }, { u"PARABIRIMID"_s, u"EUR"_s } })));
    EXPECT_EQ(fnk_IrsaliyeYuklemeListele(y), u"Cari Kart için Düzenlenmiş bir irsaliye bulunmuyor. "_s);
    EXPECT_FALSE(fnk_IrsaliyeYuklemeFaturaAc(y, 4711));
}

TEST_F(IrsFaturalandir, FaturayaEkleLinksTheGivenNotesAndTheInvoiceAddsThemUp)
{
    const int f = fatura();
    const int a = ucKalemliIrsaliye(u"A"_s);
    const int b = ucKalemliIrsaliye(u"B"_s);
    const int serbest = ucKalemliIrsaliye(u"C"_s);
    const QStringList serbestBag = bag(serbest);

    ASSERT_TRUE(ekle(f, { a, b })) << mesajlar.join(u" | "_s).toStdString();
    for (const int irs : { a, b }) {
        const QStringList k = bag(irs);
        EXPECT_EQ(k[0], u"1|%1"_s.arg(f));
        // Through the loader the rows keep their own BAGLI_FATURAID (0 here).
        for (int i = 1; i < k.size(); ++i)
            EXPECT_TRUE(k[i].endsWith(u" %1 0 1"_s.arg(f))) << k[i].toStdString();
    }
    EXPECT_EQ(bag(serbest), serbestBag);
    toplamlarKalemlereEsit(f, 2 * kNet);
    // The lines follow the invoice's number (the header-to-lines copy writes it with a blank after).
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT TRIM(EVRAKNO) FROM "_s + tablo() + u" WHERE FATURAID=?"_s, { f }),
        QStringList { u"F-9"_s });
}

TEST_F(IrsFaturalandir, FaturayaEkleRefusesANoteBilledMeanwhileOrAGoneInvoiceAndKeepsNothing)
{
    const int f = fatura();
    const int a = ucKalemliIrsaliye(u"A"_s);
    const int b = ucKalemliIrsaliye(u"B"_s);
    ASSERT_TRUE(fnk_IrsFaturalandirmaYukle(s, b));
    ASSERT_GT(faturalandir(s), 0);
    QStringList once = resim();
    EXPECT_FALSE(ekle(f, { a, b }));
    EXPECT_TRUE(mesajlar.last().startsWith(u"B Nolu İrsaliye Başka Bir Faturaya Bağlanmış"_s));
    EXPECT_EQ(resim(), once);

    conn().exec(u"UPDATE "_s + faturalar() + u" SET SILINDI=1 WHERE FATURAID=?"_s, { f });
    once = resim();
    EXPECT_FALSE(ekle(f, { a }));
    EXPECT_EQ(mesajlar.last(), u"Fatura Bulunamadı!"_s);
    EXPECT_EQ(resim(), once);
}

// Every write of a command fails in turn: nothing of it remains, the file stays sound; past the
// last write the command succeeds.
TEST_F(IrsFaturalandir, AFailedWriteKeepsNothingOfTheCommand)
{
    const struct {
        const char* ne;
        std::function<bool()> komut;
    } komutlar[] = {
        { "billing one note",
            [this] {
                const int irs = ucKalemliIrsaliye(u"T"_s);
                EXPECT_TRUE(fnk_IrsFaturalandirmaYukle(s, irs));
                yazmaHatasiKur(m_n, { faturalar(), irsaliyeTablosu(), tablo() });
                return faturalandir(s) > 0;
            } },
        { "FATURAYA EKLE",
            [this] {
                const int f = fatura();
                const int a = ucKalemliIrsaliye(u"A"_s);
                const int b = ucKalemliIrsaliye(u"B"_s);
                yazmaHatasiKur(m_n, { faturalar(), irsaliyeTablosu(), tablo() });
                return ekle(f, { a, b });
            } },
    };
    for (const auto& k : komutlar) {
        bool tamam = false;
        for (m_n = 1; m_n < 40 && !tamam; ++m_n) {
            SCOPED_TRACE(std::string(k.ne) + " write " + std::to_string(m_n));
            yazmaHatasiKaldir();
            const QStringList onceki = resim();
            // The fixture's own rows are written before the failing trigger is set.
            tamam = k.komut();
            yazmaHatasiKaldir();
            if (!tamam) {
                EXPECT_FALSE(mesajlar.isEmpty());
                EXPECT_EQ(queryRows(conn(), u"PRAGMA integrity_check"_s), QStringList { u"ok"_s });
                // Only the fixture's rows were added; nothing of the command.
                const QStringList sonra = resim();
                for (const QString& satir : onceki)
                    EXPECT_TRUE(sonra.contains(satir)) << satir.toStdString();
                EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + irsaliyeTablosu() + u" WHERE FATURALANDI=1"_s),
                    QStringList { u"0"_s });
                EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE FATURAID<>0"_s),
                    QStringList { u"0"_s });
                EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + faturalar() + u" WHERE EVRAKNO<>'F-9'"_s),
                    QStringList { u"0"_s });
            }
        }
        EXPECT_TRUE(tamam) << k.ne;
        EXPECT_GT(m_n, 3) << k.ne;
        // Start the next command from a clean slate.
        conn().exec(u"DELETE FROM "_s + faturalar());
        conn().exec(u"DELETE FROM "_s + irsaliyeTablosu());
        conn().exec(u"DELETE FROM "_s + tablo());
    }
}

} // namespace
