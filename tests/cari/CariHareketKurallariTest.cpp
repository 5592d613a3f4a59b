// The journal's writer rules: amounts by side, the cash account by payment code, the record key,
// the refresh of copied card values, and document lines following their header.
#include "cari/CariHareketKurallari.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"
#include "platform/db/MemDataset.h"
#include "tests/cari/CariTestSupport.h"

#include <QScopeGuard>

#include <string>
#include <tuple>

namespace {

// One journal record in memory, in edit state, with the columns the before-post rules touch.
class Kayit {
public:
    // Columns are added before the set is opened, and the append leaves one new record under edit,
    // so a test can call set() and hand ds() to a rule straight away without a database.
    Kayit()
    {
        using db::FieldType;
        for (const char16_t* f : { u"ISLEMKODU", u"ODEMEKODU", u"KASABANKAID" })
            m_ds.addField(QString::fromUtf16(f), FieldType::Integer);
        for (const char16_t* f : { u"TUTAR", u"BORC", u"ALACAK" })
            m_ds.addField(QString::fromUtf16(f), FieldType::Float);
        m_ds.addField(u"KASABANKAADI"_s, FieldType::String, 70);
        m_ds.addField(u"REF_NO"_s, FieldType::String, 100);
        m_ds.open();
        m_ds.append();
    }
    QVariant operator[](const QString& f) { return m_ds.fieldByName(f)->value(); }
    void set(const QString& f, const QVariant& v) { m_ds.fieldByName(f)->setValue(v); }
    db::RowSet& ds() { return m_ds; }

private:
    db::MemDataset m_ds;
};

TEST(CariHareketKurallari, AmountGoesToTheColumnOfItsSide)
{
    // Side 0 puts TUTAR in BORC, side 1 puts it in ALACAK, and side 2 leaves both at 0. A negative
    // amount keeps its sign and its side: -5 on side 0 is -5 in BORC, not 5 in ALACAK. The sum 0.1
    // + 0.2 is slightly above 0.3 in binary, and the comparison below is exact, so that case
    // passes only if the rule rounds.
    const struct {
        int taraf;
        double tutar, borc, alacak;
    } durumlar[] = {
        { 0, 250, 250, 0 },
        { 1, 250, 0, 250 },
        { 2, 250, 0, 0 },
        { 1, 0.1 + 0.2, 0, 0.3 }, // stored in whole kuruş
        { 0, -5, -5, 0 },
    };
    for (const auto& d : durumlar) {
        Kayit k;
        // Both columns start with a stale 99, so a 0 afterwards proves that the rule clears the
        // side it does not use instead of leaving the old value there.
        k.set(u"BORC"_s, 99);
        k.set(u"ALACAK"_s, 99);
        k.set(u"ISLEMKODU"_s, d.taraf);
        k.set(u"TUTAR"_s, d.tutar);
        fnk_TutarTarafaYaz(k.ds());
        EXPECT_EQ(k[u"BORC"_s].toDouble(), d.borc) << d.taraf << " " << d.tutar;
        EXPECT_EQ(k[u"ALACAK"_s].toDouble(), d.alacak) << d.taraf << " " << d.tutar;
    }
    // The cash book types the column of its side; the amount follows it.
    const struct {
        // The first two amounts are what stands in the columns before the call, the last three
        // what is expected after it. In the first case side 1 reads 80 from ALACAK into TUTAR and
        // the leftover 5 in BORC becomes 0. In the last case 0.004 is less than half a kuruş, so
        // all three end at 0.
        int taraf;
        double borc, alacak, tutar, borcSonra, alacakSonra;
    } defter[] = { { 1, 5, 80, 80, 0, 80 }, { 0, 40, 7, 40, 40, 0 }, { 1, 0, 0.1 + 0.2, 0.3, 0, 0.3 },
        { 0, 0.004, 0, 0, 0, 0 } };
    for (const auto& d : defter) {
        Kayit k;
        k.set(u"ISLEMKODU"_s, d.taraf);
        k.set(u"BORC"_s, d.borc);
        k.set(u"ALACAK"_s, d.alacak);
        fnk_TutarKolondanYaz(k.ds());
        EXPECT_EQ(k[u"TUTAR"_s].toDouble(), d.tutar) << d.taraf;
        EXPECT_EQ(k[u"BORC"_s].toDouble(), d.borcSonra) << d.taraf;
        EXPECT_EQ(k[u"ALACAK"_s].toDouble(), d.alacakSonra) << d.taraf;
    }
}

TEST(CariHareketKurallari, CashAccountOnlyWhereMoneyMoved)
{
    // Codes 1 to 3 keep the account and its name. The values 0 and 10 lie on either side of that
    // range and must lose both.
    for (int kod : { 0, 1, 2, 3, 10 }) {
        Kayit k;
        k.set(u"ODEMEKODU"_s, kod);
        k.set(u"KASABANKAID"_s, 3);
        k.set(u"KASABANKAADI"_s, u"Merkez Kasa"_s);
        fnk_KasaBankaOdemeKodunaGore(k.ds());
        const bool kalir = kod >= 1 && kod <= 3;
        // A null field also reads as 0 here, and as an empty text in the next check, so the test
        // accepts a cleared column in either form.
        EXPECT_EQ(k[u"KASABANKAID"_s].toInt(), kalir ? 3 : 0) << kod;
        EXPECT_EQ(k[u"KASABANKAADI"_s].toString(), kalir ? u"Merkez Kasa"_s : QString()) << kod;
    }
}

// ---- on the company database ---------------------------------------------------------------

using CariHareketKurallariDb = CariDbTest;

// An entry form's before-post step over the real table: posted on side 1, then changed to side 0
// and from a cash payment to none.
TEST_F(CariHareketKurallariDb, EntryRepostedOnTheOtherSideMovesItsAmount)
{
    db::Dataset q;
    // The condition is there to match no row: the set opens empty but with the real table's
    // columns, ready for the append.
    TFonkDB::fnk_rsDataSQL(q, u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=0"_s);
    // The rules run inside post(), on the values about to be written, so the test sets only the
    // fields a user would enter and reads the derived ones back from the table.
    q.beforePost = [](db::RowSet& r) {
        fnk_TutarTarafaYaz(r);
        fnk_KasaBankaOdemeKodunaGore(r);
        fnk_RefNoVer(r);
        return true;
    };
    q.append();
    q.fieldByName(u"ISLEMKODU"_s)->setValue(1);
    q.fieldByName(u"TUTAR"_s)->setValue(250.0);
    q.fieldByName(u"ODEMEKODU"_s)->setValue(1);
    q.fieldByName(u"KASABANKAID"_s)->setValue(3);
    q.fieldByName(u"KASABANKAADI"_s)->setValue(u"Merkez Kasa"_s);
    ASSERT_TRUE(q.post());
    // The id has to be taken before anything else is inserted on this connection, since
    // lastInsertId() only knows the latest insert.
    const int id = int(conn().lastInsertId());
    const QString anahtar = deger(id, u"REF_NO"_s).toString();
    EXPECT_FALSE(anahtar.isEmpty());
    EXPECT_EQ(deger(id, u"ALACAK"_s).toDouble(), 250);
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 0);
    EXPECT_EQ(deger(id, u"KASABANKAID"_s).toInt(), 3);

    // The same dataset is reopened on the stored row and beforePost is not assigned again. The
    // amounts expected after the second post depend on the hook staying in place.
    TFonkDB::fnk_rsDataSQL(q, u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { id });
    q.edit();
    // TUTAR is not touched: the 250 that ends up in BORC comes from the stored amount, and ALACAK
    // has to drop to 0 in the same post.
    q.fieldByName(u"ISLEMKODU"_s)->setValue(0);
    q.fieldByName(u"ODEMEKODU"_s)->setValue(0);
    ASSERT_TRUE(q.post());
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 250);
    EXPECT_EQ(deger(id, u"ALACAK"_s).toDouble(), 0);
    EXPECT_EQ(deger(id, u"KASABANKAID"_s).toInt(), 0);
    EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), QString());
    EXPECT_EQ(deger(id, u"REF_NO"_s).toString(), anahtar); // a key once given stays
}

TEST_F(CariHareketKurallariDb, CardTitleReachesItsPlainStockNoteAndChequeRowsDeletedOnesToo)
{
    // The apostrophe and the double quotes would end a literal early if the title were pasted into
    // the SQL text.
    const QString yeni = u"Ayşe'nin \"Mağazası\""_s;
    QMap<int, QString> beklenen; // id -> title after the refresh
    // Inserts a row and notes the title it must have after the refresh: the new one if the row is
    // to follow its card, otherwise its own.
    auto satir = [&](int cari, int tur, const QVariant& unvan, bool sil, bool yenilenir) {
        const int id = hareketEkle({ { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, tur }, { u"UNVAN"_s, unvan },
            { u"SILINDI"_s, sil ? 1 : 0 } });
        beklenen[id] = yenilenir ? yeni : unvan.toString();
    };
    satir(9, 0, u"Eski Ad"_s, false, true);
    satir(9, 1, QVariant(), false, true); // missing
    satir(9, 4, u"Eski Ad"_s, true, true); // deleted
    satir(9, 5, u"Eski Ad"_s, false, true);
    satir(9, 5, yeni, false, true); // already the same
    satir(9, 2, u"Eski Ad"_s, false, false); // invoice rows keep the title they were written with
    satir(9, 3, u"Eski Ad"_s, false, false);
    satir(9, 7, u"Eski Ad"_s, false, false);
    satir(10, 0, u"Başka"_s, false, false);
    satir(0, 0, u"Kartsız"_s, false, false);

    // Five rows of card 9 qualify, but the one that already carries the title is not counted,
    // which leaves 4.
    EXPECT_EQ(fnk_CariUnvanYay(9, yeni), 4);
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
        EXPECT_EQ(deger(it.key(), u"UNVAN"_s).toString(), it.value()) << it.key();

    // A title corrected only in its letters is a different title.
    const QString buyuk = u"AYŞE'NİN \"MAĞAZASI\""_s;
    // Now all five qualifying rows hold a title that differs in case, so the one skipped before is
    // counted too.
    EXPECT_EQ(fnk_CariUnvanYay(9, buyuk), 5);
    // Card id 0 means no card. Without that exception the row stored with CARIID 0 would take this
    // title.
    EXPECT_EQ(fnk_CariUnvanYay(0, u"Kimse"_s), 0);
    // The map is ordered by id, so its last key is the row inserted last, the one without a card.
    EXPECT_EQ(deger(beklenen.lastKey(), u"UNVAN"_s).toString(), u"Kartsız"_s);
}

TEST_F(CariHareketKurallariDb, CashAccountNameAndStockCardReachTheirRows)
{
    const int kasa = hareketEkle({ { u"KASABANKAID"_s, 3 }, { u"KASABANKAADI"_s, u"Kasa"_s } });
    const int kasaBos = hareketEkle({ { u"KASABANKAID"_s, 3 }, { u"SILINDI"_s, 1 } });
    const int kasasiz = hareketEkle({ { u"KASABANKAID"_s, 0 }, { u"KASABANKAADI"_s, QString() } });
    // Both rows of account 3 count, the deleted one with no name yet included.
    EXPECT_EQ(fnk_KasaBankaAdiYay(3, u"Merkez Kasa"_s), 2);
    EXPECT_EQ(fnk_KasaBankaAdiYay(0, u"Merkez Kasa"_s), 0);
    EXPECT_EQ(deger(kasa, u"KASABANKAADI"_s).toString(), u"Merkez Kasa"_s);
    EXPECT_EQ(deger(kasaBos, u"KASABANKAADI"_s).toString(), u"Merkez Kasa"_s);
    EXPECT_EQ(deger(kasasiz, u"KASABANKAADI"_s).toString(), QString());

    tfStokInfo s;
    s.st_StokID = 20;
    s.st_StokAdi = u"Çay 1 kg"_s;
    s.st_Barkod = u"8690000000017"_s;
    s.st_StokKodu = u"S-01"_s;
    s.st_StokBirim = u"KG"_s;
    s.st_StokBirimKodu = u"KGM"_s;
    // Only the barcode and the unit vary; the other copied columns come from the card itself, so a
    // row differs from the card exactly where its caller says.
    auto stokSatiri = [&](int stok, const QString& barkod, const QString& birim, bool sil) {
        return hareketEkle({ { u"STOKID"_s, stok }, { u"STOKADI"_s, s.st_StokAdi }, { u"BARKOD"_s, barkod },
            { u"STOKKODUTXT"_s, s.st_StokKodu }, { u"STOKBIRIM"_s, birim }, { u"STOKBIRIMKODU"_s, s.st_StokBirimKodu },
            { u"SILINDI"_s, sil ? 1 : 0 } });
    };
    const int barkodFarkli = stokSatiri(20, u"123"_s, u"KG"_s, false);
    const int birimFarkli = stokSatiri(20, s.st_Barkod, u"ADET"_s, true);
    const int ayni = stokSatiri(20, s.st_Barkod, u"KG"_s, false);
    const int stoksuz = stokSatiri(0, u"123"_s, u"ADET"_s, false);
    // The row with the other barcode and the deleted row with the other unit are written. The
    // matching row is not counted, and the one with STOKID 0 belongs to no card.
    EXPECT_EQ(fnk_StokBilgisiYay(s), 2);
    EXPECT_EQ(deger(barkodFarkli, u"BARKOD"_s).toString(), s.st_Barkod);
    EXPECT_EQ(deger(birimFarkli, u"STOKBIRIM"_s).toString(), u"KG"_s);
    EXPECT_EQ(deger(ayni, u"STOKBIRIM"_s).toString(), u"KG"_s);
    EXPECT_EQ(deger(stoksuz, u"BARKOD"_s).toString(), u"123"_s);
    // With id 0 the card would match the row that has no stock, so the call must write nothing and
    // that row keeps ADET.
    s.st_StokID = 0;
    EXPECT_EQ(fnk_StokBilgisiYay(s), 0);
    EXPECT_EQ(deger(stoksuz, u"STOKBIRIM"_s).toString(), u"ADET"_s);
}

// ---- document lines follow their header -----------------------------------------------------

class BelgeSatirlari : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // Every line starts with the title "eski" and the currency TRY, both different from the
        // header's, so a rewritten line can be told from an untouched one.
        auto satir = [](const QString& ad, QVariantMap m) {
            m.insert(u"UNVAN"_s, u"eski"_s);
            m.insert(u"PARABIRIMID"_s, u"TRY"_s);
            return std::pair { ad, hareketEkle(m) };
        };
        // The number 5 is used as an invoice, a delivery note and an order id at once. A line is
        // therefore found only by the right id column together with its kind, never by the number
        // alone.
        const QList<std::pair<QString, int>> l = {
            satir(u"fatura"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 5 } }),
            satir(u"fatura silinmiş"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 5 }, { u"SILINDI"_s, 1 } }),
            satir(u"perakende"_s, { { u"HAREKETTURKODU"_s, 7 }, { u"FATURAID"_s, 5 } }),
            satir(u"irsaliye"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"IRSALIYEID"_s, 5 } }),
            satir(u"sipariş"_s, { { u"HAREKETTURKODU"_s, 201 }, { u"SIPARISID"_s, 5 } }),
            satir(u"başka fatura"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 6 } }),
        };
        for (const auto& [ad, id] : l)
            satirlar[ad] = id;
        // The time of day is set on purpose: the lines must store the date without it.
        baslik.tarih = QDateTime(QDate(2025, 3, 14), QTime(16, 45));
        baslik.evrakNo = u"F-1"_s;
        baslik.islemKodu = 1;
        baslik.cariId = 9;
        baslik.unvan = u"Yeni Ünvan"_s;
        baslik.paraBirimId = u"USD"_s;
        baslik.depoId = 2;
        baslik.depoAdi = u"Depo 2"_s;
    }

    // The names of the rows whose title was rewritten.
    QStringList yazilanlar()
    {
        QStringList out;
        for (auto it = satirlar.begin(); it != satirlar.end(); ++it)
            if (deger(it.value(), u"UNVAN"_s).toString() == baslik.unvan)
                out << it.key();
        out.sort();
        return out;
    }

    QMap<QString, int> satirlar;
    TBelgeBaslikDegerleri baslik;
};

TEST_F(BelgeSatirlari, LiveLinesOfTheDocumentTakeTheHeaderValues)
{
    // Invoice 5 reaches its live line of kind 3 only, not the deleted line, the kind 7 line or
    // invoice 6. The retail type takes kinds 3 and 7 together.
    const struct {
        TBelgeTuru tur;
        QStringList yazilan;
    } durumlar[] = {
        { TBelgeTuru::Fatura, { u"fatura"_s } },
        { TBelgeTuru::Perakende, { u"fatura"_s, u"perakende"_s } },
        { TBelgeTuru::Irsaliye, { u"irsaliye"_s } },
        { TBelgeTuru::Siparis, { u"sipariş"_s } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(int(d.tur));
        // Never committed, so each pass is undone when it leaves the loop body. Otherwise the
        // delivery note's case would still find the invoice lines retitled by the passes before
        // it.
        db::Transaction geriAl(conn());
        EXPECT_TRUE(fnk_SatirlarBasligaUysun(d.tur, 5, baslik));
        EXPECT_EQ(yazilanlar(), d.yazilan);
    }
    ASSERT_TRUE(fnk_SatirlarBasligaUysun(TBelgeTuru::Fatura, 5, baslik));
    const int f = satirlar[u"fatura"_s];
    // The header's 16:45 is cut to midnight in TARIH. SAAT does not take it either: it holds the
    // moment of the write, hence the five seconds allowed below.
    EXPECT_EQ(fromJetDate(deger(f, u"TARIH"_s).toDouble()), QDateTime(QDate(2025, 3, 14), QTime(0, 0)));
    EXPECT_LE(qAbs(fromJetDate(deger(f, u"SAAT"_s).toDouble()).secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(deger(f, u"EVRAKNO"_s).toString(), u"F-1"_s);
    // Called again with the same header, only the time is written: a number that differed from
    // the stored one (a blank the database trims) would be written again at every call.
    const auto yazilanSatir = [] { return queryRows(conn(), u"SELECT total_changes()"_s).value(0).toInt(); };
    // SQLite's total_changes() counts the rows changed since the connection was opened, so only
    // the difference between two readings says what one call wrote.
    const int once = yazilanSatir();
    ASSERT_TRUE(fnk_SatirlarBasligaUysun(TBelgeTuru::Fatura, 5, baslik));
    EXPECT_EQ(yazilanSatir() - once, 1);
    EXPECT_EQ(deger(f, u"ISLEMKODU"_s).toInt(), 1);
    EXPECT_EQ(deger(f, u"CARIID"_s).toInt(), 9);
    EXPECT_EQ(deger(f, u"PARABIRIMID"_s).toString(), u"USD"_s);
    EXPECT_EQ(deger(f, u"DEPOID"_s).toInt(), 2);
    EXPECT_EQ(deger(f, u"DEPOADI"_s).toString(), u"Depo 2"_s);
}

TEST_F(BelgeSatirlari, DocumentWithoutIdOrAFailedWriteChangesNothing)
{
    // A picture of the whole table, so a change to any row, not just to the document's own lines,
    // shows up in the comparisons.
    const QStringList once = tabloResmi(tablo());
    // Id 0 is "no document" on every other row.
    EXPECT_FALSE(fnk_SatirlarBasligaUysun(TBelgeTuru::Perakende, 0, baslik));
    EXPECT_EQ(tabloResmi(tablo()), once);

    // With n = 3 the first two updates go through and the third fails, so an unchanged table
    // proves that the earlier ones were rolled back. If the call ran fewer than six updates, the
    // last passes would succeed and fail the test.
    for (int n = 1; n <= 6; ++n) { // the time, then the five groups of columns
        int sayac = 0;
        conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s) && ++sayac == n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_SatirlarBasligaUysun(TBelgeTuru::Fatura, 5, baslik)) << n;
        // The hook refers to this pass's counter, so it is removed before the pass ends and before
        // the table is read again.
        conn().setExecuteHook({});
        EXPECT_EQ(tabloResmi(tablo()), once) << n;
        EXPECT_EQ(s.shown().size(), 1u) << n; // the statement's error
        EXPECT_TRUE(butunlukTamam()) << n;
    }
}

TEST_F(BelgeSatirlari, PaymentsKeepTheirOwnCurrency)
{
    // A collection of 100 USD against the invoice, and one of 50 TRY: the invoice turned to EUR
    // leaves both as they were made.
    const int usd = hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"BAGLI_ODENENFATURAID"_s, 5 },
        { u"PARABIRIMID"_s, u"USD"_s }, { u"TUTAR"_s, 100.0 }, { u"ALACAK"_s, 100.0 }, { u"KASABANKAID"_s, 3 } });
    // Payments point to the invoice through BAGLI_ODENENFATURAID and have kind 0, which sets them
    // apart from the lines found by FATURAID.
    const int tl = hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"BAGLI_ODENENFATURAID"_s, 5 },
        { u"PARABIRIMID"_s, u"TRY"_s }, { u"TUTAR"_s, 50.0 }, { u"ALACAK"_s, 50.0 }, { u"KASABANKAID"_s, 3 } });
    // Whole rows are compared, so neither the currency nor any other column of a payment may
    // change.
    const QString odemeler = u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID IN (?, ?)"_s;
    const QStringList once = queryRows(conn(), odemeler, { usd, tl });
    baslik.paraBirimId = u"EUR"_s;
    for (TBelgeTuru tur : { TBelgeTuru::Fatura, TBelgeTuru::Perakende }) {
        ASSERT_TRUE(fnk_SatirlarBasligaUysun(tur, 5, baslik));
        EXPECT_EQ(queryRows(conn(), odemeler, { usd, tl }), once) << int(tur);
    }
    // Shows that the calls did write the invoice's line, so the payments were not left alone
    // merely because nothing happened.
    EXPECT_EQ(deger(satirlar[u"fatura"_s], u"PARABIRIMID"_s).toString(), u"EUR"_s);
}

TEST_F(CariHareketKurallariDb, MarkingRowsDeletedQueuesTheirCardsOnce)
{
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    // The hooks are shared beyond this test and the replacement writes to a local list, so the
    // saved set is put back on every way out.
    const auto geriKoy = qScopeGuard([kancalar] { TfonkKontrol::kancalar() = kancalar; });
    QList<int> kuyruk;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [&kuyruk](int id, bool) { kuyruk << id; };
    // Two rows share card 3, one has no stock, one was deleted earlier with card 8, and one
    // belongs to document 6.
    for (const auto& [fatura, stok, silindi] : { std::tuple { 5, 3, false }, std::tuple { 5, 3, false },
             std::tuple { 5, 0, false }, std::tuple { 5, 8, true }, std::tuple { 6, 9, false } })
        hareketEkle({ { u"FATURAID"_s, fatura }, { u"STOKID"_s, stok }, { u"SILINDI"_s, silindi } });
    // The three live rows of document 5 are marked, the one without stock included. The queue
    // still gets card 3 once and no entry for id 0.
    EXPECT_EQ(fnk_HareketSilindiIsaretle(u"FATURAID=?"_s, { 5 }), 3);
    // A row deleted before changed nothing now; another document's card is not touched.
    EXPECT_EQ(kuyruk, QList<int> { 3 });
}

} // namespace
