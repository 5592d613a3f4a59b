// Warehouse transfers on a small company: the checks before posting and the quantity checks (a
// refused slip writes nothing), the rows a posted slip writes and what they do to the balances,
// the slip number, the barcode box, the slip list (date range, lines, journal rows, the
// description-only save), the delete and its question, and faults injected into posting and
// deleting.
#include "core/ProgramAyarlari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"
#include "stok/StokBakiye.h"
#include "stok/StokKartKurallari.h"
#include "stok/depo/DepoTransferKurallari.h"
#include "stok/uretim/ReceteTestSupport.h"

#include <QScopeGuard>

#include <tuple>

namespace {

// Runs the transfer rules without a window: kalemler stands in for the entry window's lines, fis()
// for its header, and the results are read back from the tables. SetUp leaves 10 flour in merkez
// and none in sube, and the expected balances build on that. Posting asks its question first and
// checks quantities afterwards, so in the dialog texts index 0 is the question and index 1 the
// outcome. Refusals and failures are proved by comparing resim() before and after.
class DepoTransferTest : public ReceteTest {
protected:
    void SetUp() override
    {
        ReceteTest::SetUp();
        // The order counts: a new slip starts on the first warehouse, which the tests expect to be
        // merkez.
        merkez = depoEkle(u"MERKEZ DEPO"_s);
        sube = depoEkle(u"ŞUBE DEPO"_s);
        un = kart(u"UN 50 KG"_s,
            { { u"STOKKODUTXT"_s, u"UN-50"_s }, { u"BARKOD"_s, u"8690000000011"_s }, { u"STOKBIRIM"_s, u"ÇUVAL"_s },
                { u"STOKBIRIMKODU"_s, u"BG"_s }, { u"SATISFIYAT1"_s, 640.0 } });
        // 10 bought into the main warehouse.
        satir(un, 1, 1, 10, 600, { { u"DEPOID"_s, merkez } });
        // An order line from the same warehouse moves no stock.
        satir(un, 201, 0, 50, 640, { { u"DEPOID"_s, merkez } });
        // The columns must exist before kalem() adds its first row.
        fnk_TransferKalemAlanlariKur(kalemler);
    }

    // With a one-warehouse list both sides start on the source, then the target is replaced. The
    // number stays empty, so posting takes the next one and writes it into the slip; tests
    // therefore build a fresh slip for each posting.
    TTransferFisi fis(int kaynak, int hedef) const
    {
        TTransferFisi f = fnk_YeniTransferFisi({ { kaynak, adi(kaynak) } });
        f.hedefDepoId = hedef;
        f.hedefDepoAdi = adi(hedef);
        return f;
    }
    // Knows just the two warehouses of SetUp: an id other than merkez gets the branch's name.
    QString adi(int depoId) const { return depoId == merkez ? u"MERKEZ DEPO"_s : u"ŞUBE DEPO"_s; }

    // A new line starts with quantity 1 and is then edited to the wanted one, which relies on the
    // cursor standing on the row just added. Name and unit are the flour's whatever stokId is, so
    // a line for another card has to be built by hand.
    void kalem(int stokId, double miktar)
    {
        tfStokInfo k;
        k.st_StokID = stokId;
        k.st_StokAdi = u"UN 50 KG"_s;
        k.st_StokBirim = u"ÇUVAL"_s;
        k.st_StokBirimKodu = u"BG"_s;
        k.st_SatisFiyat1 = 640;
        fnk_TransferKalemEkle(kalemler, fis(merkez, sube), k);
        kalemler.edit();
        kalemler.fieldByName(u"Miktar"_s)->setValue(miktar);
        kalemler.post();
    }

    static QString transferTablosu() { return AktifTabloOnEki + u"DepoTransfer"_s; }
    // The condition goes into the SQL as it is. Without a result row the answer is -1, which
    // cannot be mistaken for a count of 0.
    static int say(const QString& tabloAdi, const QString& kosul = u"1=1"_s)
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tabloAdi + u" WHERE "_s + kosul);
        return st->next() ? st->value(0).toInt() : -1;
    }
    // The whole company as far as a transfer touches it.
    static QStringList resim()
    {
        // Kodlar is included so that a slip number used up by a refused or failed posting shows as
        // a difference.
        return tabloResmi(transferTablosu()) + tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s);
    }
    // In minus out for the card as a whole, not per warehouse, so a transfer must leave it
    // unchanged. A failed query gives -1.
    static double kartBakiyesi(int stokId)
    {
        const SqlSonuc s
            = TFonkDB::fnk_ExecSQLf(fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar::KartVeSecici), { stokId });
        return s.ok ? s.value(0, u"HSB_GirStokMik"_s).toDouble() - s.value(0, u"HSB_CikStokMik"_s).toDouble() : -1;
    }

    int merkez = 0, sube = 0, un = 0;
    db::MemDataset kalemler;
};

TEST_F(DepoTransferTest, RefusesTheSameWarehouseAndAnEmptySlipBeforeAsking)
{
    // Added after the two of SetUp, so it is expected third in the list.
    satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ESKİ DEPO"_s }, { u"SILINDI"_s, true } });
    // Both combos offer every warehouse, the deleted one too, and start on the first.
    const QList<TDepoBilgisi> depolar = fnk_TransferDepolari();
    ASSERT_EQ(depolar.size(), 3);
    EXPECT_EQ(depolar[2].depoAdi, u"ESKİ DEPO"_s);
    TTransferFisi yeni = fnk_YeniTransferFisi(depolar);
    EXPECT_EQ(yeni.kaynakDepoId, merkez);
    EXPECT_EQ(yeni.hedefDepoId, merkez);
    EXPECT_EQ(yeni.tarih, QDate::currentDate());
    // With a line present, the equal warehouses are the sole reason left to refuse.
    kalem(un, 1);

    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(fnk_DepoTransferBaslat(yeni, kalemler, false), 0);
    TTransferFisi bos = fis(merkez, sube);
    kalemler.emptyDataSet();
    EXPECT_EQ(fnk_DepoTransferBaslat(bos, kalemler, false), 0);
    // The list holds the two refusals and nothing else, which also proves that the question was
    // not asked.
    EXPECT_EQ(s.texts(),
        (QStringList { u"Kaynak ve Hedef Depo Aynı OLAMAZ."_s, u"Aktarılacak Stok Bulunamadı. Lütfen Stok Seçin"_s }));
    EXPECT_EQ(say(transferTablosu()), 0);
}

TEST_F(DepoTransferTest, HayirToTheQuestionWritesNothing)
{
    // 2 of the 10 in stock would pass the checks, so the answer alone stops the posting.
    kalem(un, 2);
    TTransferFisi f = fis(merkez, sube);
    const QStringList once = resim();
    Dialogs::ScriptedAnswers s { Dialogs::mrNo };
    EXPECT_EQ(fnk_DepoTransferBaslat(f, kalemler, false), 0);
    EXPECT_EQ(s.texts(),
        QStringList { u"Depo Stok Transferi Gerçeleşecek. İŞLEM GERİ ALINAMAZ? \rDevam Etmek İstiyor musunuz?"_s });
    EXPECT_EQ(resim(), once);
}

// Quantities of the lines against 10 in the source, the force box, and the refusal shown (empty:
// posted); `eksiyeIzinYok` the "no negative stock" setting.
struct MiktarDurumu {
    // One line per entry, all of the same flour card.
    QList<double> miktarlar;
    bool yinedeAktar;
    QString red;
    bool eksiyeIzinYok = false;
};

class DepoTransferMiktarTest : public DepoTransferTest, public ::testing::WithParamInterface<MiktarDurumu> { };

TEST_P(DepoTransferMiktarTest, ChecksEachCardsSumOfLinesAgainstTheSourceBalance)
{
    const MiktarDurumu& d = GetParam();
    // The setting is global to the program. The guard puts it back on the early return for
    // refusals too, so later tests see the old value.
    const bool ayar = Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme;
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = d.eksiyeIzinYok;
    const auto geriKoy = qScopeGuard([ayar] { Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = ayar; });
    for (double m : d.miktarlar)
        kalem(un, m);
    TTransferFisi f = fis(merkez, sube);
    const QStringList once = resim();
    Dialogs::ScriptedAnswers s;
    const int id = fnk_DepoTransferBaslat(f, kalemler, d.yinedeAktar);
    if (!d.red.isEmpty()) {
        EXPECT_EQ(id, 0);
        // Index 0 is the question. value() gives an empty string when a text is absent, so a
        // missing message fails the comparison instead of crashing.
        EXPECT_EQ(s.texts().value(1), d.red);
        // Nothing written, not even the number taken.
        EXPECT_EQ(resim(), once);
        return;
    }
    EXPECT_GT(id, 0);
    EXPECT_EQ(s.texts().value(1), u"DEPOLAR ARASI TRANSFER İŞLEMİ TAMAMLANDI"_s);
    // Line rows carry the header's id in BAGLI_TRANSFERID while the header itself has 0, so this
    // counts lines without the header.
    EXPECT_EQ(say(transferTablosu(), u"BAGLI_TRANSFERID="_s + QString::number(id)), d.miktarlar.size());
}

const QString kBirdenAz = u"Aktarılacak Miktar Birden az olamaz. Lütfen Miktarı düzeltin."_s;
const QString kYuksek = u"Aktarılacak Miktar Depoda Bulunan Miktardan Yüksek. Lütfen Miktarı düzeltin."_s;

// The minimum applies to each line and the force box does not lift it: 0.5 is refused either way.
// The maximum applies to the card's sum: 4 + 6 = 10 equals the stock and passes, 6 + 6 = 12 does
// not unless forced. With the setting on, 4 + 6 still passes because it leaves exactly 0. That 10
// passes at all shows that the order line of 50 is not taken off the balance.
INSTANTIATE_TEST_SUITE_P(Miktarlar, DepoTransferMiktarTest,
    ::testing::Values(MiktarDurumu { { 0.5 }, false, kBirdenAz }, MiktarDurumu { { 1 }, false, {} },
        MiktarDurumu { { 10 }, false, {} }, MiktarDurumu { { 11 }, false, kYuksek }, MiktarDurumu { { 11 }, true, {} },
        MiktarDurumu { { 0.5 }, true, kBirdenAz },
        // Two lines of one card take from the same 10.
        MiktarDurumu { { 6, 6 }, false, kYuksek }, MiktarDurumu { { 4, 6 }, false, {} },
        MiktarDurumu { { 6, 12 }, false, kYuksek }, MiktarDurumu { { 6, 6 }, true, {} },
        // With "no negative stock" on, the force box does not take the source below 0.
        MiktarDurumu { { 11 }, true, kYuksek, true }, MiktarDurumu { { 6, 6 }, true, kYuksek, true },
        MiktarDurumu { { 4, 6 }, true, {}, true }));

TEST_F(DepoTransferTest, PostsOneSlipRowPerLineAndAPairOfJournalRowsThenTheDeleteUndoesIt)
{
    const int seker = kart(u"TOZ ŞEKER"_s);
    satir(seker, 1, 1, 4, 30, { { u"DEPOID"_s, merkez } });
    const int devir = fnk_DevirCariHesabi();
    kalem(un, 5);
    // Built by hand because kalem() would give it the flour's name and unit; its quantity stays at
    // the initial 1.
    tfStokInfo s2;
    s2.st_StokID = seker;
    s2.st_StokAdi = u"TOZ ŞEKER"_s;
    s2.st_SatisFiyat1 = 35;
    fnk_TransferKalemEkle(kalemler, fis(merkez, sube), s2);

    TTransferFisi f = fis(merkez, sube);
    f.aciklama = u"Şubeye sevk"_s;
    // With false the next number is read without being taken, so the posting below must receive
    // the same one.
    const QString beklenenNo = TFonk::fnk_OtoKodVer(u"DepoTransferFisNo"_s, false);
    const int kartOnce = int(kartBakiyesi(un));
    Dialogs::ScriptedAnswers cevaplar;
    const int id = fnk_DepoTransferBaslat(f, kalemler, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(f.fisNo, beklenenNo);

    // The header is written first and has the lowest id: no parent, no card, quantity and price 0,
    // currency NULL. The two lines follow with the header's id (%4) as parent and repeat its
    // number, description and warehouses.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT BAGLI_TRANSFERID, FISNO, ACIKLAMA, DEPOID_KAYNAK, DEPOID_HEDEF, DEPOADI_HEDEF, STOKID, "
                  "MIKTAR, BFIYAT, PARABIRIMID, AKTARMAYAPILDI, SILINDI FROM "_s
                      + transferTablosu() + u" ORDER BY TRANSFERID"_s),
        (QStringList { u"0|%1|Şubeye sevk|%2|%3|ŞUBE DEPO|0|0|0|NULL|1|0"_s.arg(beklenenNo).arg(merkez).arg(sube),
            u"%4|%1|Şubeye sevk|%2|%3|ŞUBE DEPO|%5|5|640|TRY|1|0"_s.arg(beklenenNo)
                .arg(merkez)
                .arg(sube)
                .arg(id)
                .arg(un),
            u"%4|%1|Şubeye sevk|%2|%3|ŞUBE DEPO|%5|1|35|TRY|1|0"_s.arg(beklenenNo)
                .arg(merkez)
                .arg(sube)
                .arg(id)
                .arg(seker) }));
    // Journal rows carry the header's id here, so this finds the rows of the whole slip;
    // DEPOTRANSFERID, grouped on below, tells its lines apart.
    const QString satirKosulu = u"DEPOTRANSFERFISID="_s + QString::number(id);
    // The tail that the four journal rows share, from HAREKETTURKODU to ACIKLAMA. The incoming row
    // has the same "sent to" text, naming the target, as the outgoing one.
    const QString sabit
        = u"|1|1|%1|%2|DEVİR CARİ HESABI|X|1|1|0|ŞUBE DEPO İsimli Depoya Gönderildi"_s.arg(id).arg(devir);
    // In write order each line gives first the row out of the source (ISLEMKODU 0, quantity under
    // CALC_CIKANSTOKMIK), then the row into the target (ISLEMKODU 1, quantity under
    // CALC_GIRENSTOKMIK).
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, ISLEMKODU, DEPOID, MIKTAR, MIKTAR2, BFIYAT2, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK, "
                  "EVRAKNO, HAREKETTURKODU, DEPOTRANSFERISLEMI, DEPOTRANSFERFISID, CARIID, UNVAN, "
                  "STOKBIRIM2_KATSAYIISLEMKODU, STOKBIRIM2_KATSAYI, KDVDAHIL, KDVORAN, ACIKLAMA FROM "_s
                      + tablo() + u" WHERE "_s + satirKosulu + u" ORDER BY CARIHAREKETID"_s),
        (QStringList { u"%1|0|%2|5|5|640|0|5|%3"_s.arg(un).arg(merkez).arg(beklenenNo) + sabit,
            u"%1|1|%2|5|5|640|5|0|%3"_s.arg(un).arg(sube).arg(beklenenNo) + sabit,
            u"%1|0|%2|1|1|35|0|1|%3"_s.arg(seker).arg(merkez).arg(beklenenNo) + sabit,
            u"%1|1|%2|1|1|35|1|0|%3"_s.arg(seker).arg(sube).arg(beklenenNo) + sabit }));
    // Each pair points at its own line and nets to zero on the transfer account.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT COUNT(*), SUM(BORC)-SUM(ALACAK), SUM(BORC)>0 FROM "_s + tablo() + u" WHERE "_s + satirKosulu
                      + u" GROUP BY DEPOTRANSFERID ORDER BY DEPOTRANSFERID"_s),
        (QStringList { u"2|0|1"_s, u"2|0|1"_s }));

    // 5 out of the main warehouse, 5 into the branch, the card's own total unchanged.
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(merkez, un).topKalan, 5);
    // 5 and not 55: the order line of 50 from SetUp does not count as stock gone out.
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(merkez, un).topCikan, 5);
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(sube, un).topKalan, 5);
    EXPECT_EQ(int(kartBakiyesi(un)), kartOnce);

    // The delete asks; "Hayır" and a closed question leave everything.
    const QStringList yazilmis = resim();
    // Closing the question must count as a no, so both answers have to leave the tables as they
    // were.
    for (int cevap : { int(Dialogs::mrNo), int(Dialogs::mrCancel) }) {
        Dialogs::ScriptedAnswers s { cevap };
        EXPECT_FALSE(fnk_TransferFisSil(id));
        EXPECT_EQ(s.texts().value(0),
            u"Transfer Fişini Silmek İstiyor musunuz?\rDİKKAT : Fişte Kullanılan Transfer Hareketleri Silinir. Stok "
            "Miktarları değişebilir\rDİKKAT : İşlem Geri Alınamaz"_s);
        EXPECT_EQ(resim(), yazilmis);
    }
    Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
    EXPECT_TRUE(fnk_TransferFisSil(id));
    // Rows are flagged, not removed: the header and two lines make 3 here, and two journal rows
    // for each of the two lines make 4 below.
    EXPECT_EQ(say(transferTablosu(), u"SILINDI=1 AND SILINDI_USERID=7 AND SILINDI_TARIHSAAT IS NOT NULL"_s), 3);
    EXPECT_EQ(say(tablo(), satirKosulu + u" AND SILINDI=1 AND SILINDI_USERID=7"_s), 4);
    // Flagged rows drop out of the balances, so both cards are back at their bought quantities, 10
    // and 4, and the branch is at 0.
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(merkez, un).topKalan, 10);
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(sube, un).topKalan, 0);
    EXPECT_DOUBLE_EQ(fnk_DepoStokDurumu(merkez, seker).topKalan, 4);
}

TEST_F(DepoTransferTest, KeepsATypedNumberAndNumbersAnEmptyOneOnlyWhenAskedOrPosted)
{
    // Read without taking it, as the mark against which the counter is compared twice below.
    const QString siradaki = TFonk::fnk_OtoKodVer(u"DepoTransferFisNo"_s, false);
    TTransferFisi elle = fis(merkez, sube);
    elle.fisNo = u"DTF-ELLE-1"_s;
    fnk_TransferFisNoVer(elle); // the button leaves a typed number alone
    EXPECT_EQ(elle.fisNo, u"DTF-ELLE-1"_s);
    kalem(un, 1);
    Dialogs::ScriptedAnswers s;
    ASSERT_GT(fnk_DepoTransferBaslat(elle, kalemler, false), 0);
    EXPECT_EQ(elle.fisNo, u"DTF-ELLE-1"_s);
    // Posting under a typed number must not use up one from the counter.
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"DepoTransferFisNo"_s, false), siradaki);

    TTransferFisi dugme = fis(merkez, sube);
    fnk_TransferFisNoVer(dugme);
    EXPECT_EQ(dugme.fisNo, siradaki);
    // The button takes the number at once: the counter has moved on although this slip is never
    // posted.
    EXPECT_NE(TFonk::fnk_OtoKodVer(u"DepoTransferFisNo"_s, false), siradaki);
    EXPECT_EQ(say(tablo(), u"EVRAKNO='DTF-ELLE-1' AND DEPOTRANSFERISLEMI=1"_s), 2);
}

TEST_F(DepoTransferTest, BarcodeBoxFindsOnlyLiveCardsAndBindsTheText)
{
    // A deleted and a retired scale card whose prefix the label starts with.
    kart(u"SİLİNMİŞ TERAZİ"_s,
        { { u"BARKOD"_s, u"27001"_s }, { u"BARKODTURID"_s, 1 }, { u"BARKODUZUNLUK"_s, 5 }, { u"SILINDI"_s, true } });
    kart(u"ESKİ TERAZİ"_s,
        { { u"BARKOD"_s, u"27002"_s }, { u"BARKODTURID"_s, 1 }, { u"BARKODUZUNLUK"_s, 5 }, { u"ESKISTOK"_s, true } });
    const TTransferFisi f = fis(merkez, sube);
    // Barcode and expected message, where an empty message means that a line was added. The two
    // long labels start with 27001 and 27002, the five-character prefixes of the dead cards, so
    // they would match if those cards were not left out. The last text is shaped like SQL: bound
    // as a value it matches no card and comes back unchanged in the message.
    const std::tuple<QString, QString> durumlar[] = {
        { u"8690000000011"_s, {} },
        { u"2700100012345"_s, u"2700100012345 Barkodlu Stok Bulunamadı"_s },
        { u"2700200012345"_s, u"2700200012345 Barkodlu Stok Bulunamadı"_s },
        { u"x\" OR 1=1 OR \"x"_s, u"x\" OR 1=1 OR \"x Barkodlu Stok Bulunamadı"_s },
    };
    for (const auto& [barkod, mesaj] : durumlar)
        EXPECT_EQ(fnk_TransferBarkodEkle(kalemler, f, barkod), mesaj) << barkod.toStdString();
    // The four barcodes go into the same list, so a count of 1 shows that the three misses added
    // nothing.
    ASSERT_EQ(kalemler.recordCount(), 1);
    kalemler.first();
    EXPECT_EQ(kalemler.fieldByName(u"StokID"_s)->asInteger(), un);
    EXPECT_EQ(kalemler.fieldByName(u"StokKoduTXT"_s)->asString(), u"UN-50"_s);
    EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"Miktar"_s)->asFloat(), 1);
    EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"BFiyat"_s)->asFloat(), 640);
    // Line total: quantity 1 times the card's sale price of 640.
    EXPECT_DOUBLE_EQ(kalemler.fieldByName(u"TopFiyat"_s)->asFloat(), 640);
    EXPECT_EQ(kalemler.fieldByName(u"HedefDepoID"_s)->asInteger(), sube);
}

TEST_F(DepoTransferTest, ChecksTheBalanceInsideTheWriteTransaction)
{
    kalem(un, 3);
    TTransferFisi f = fis(merkez, sube);
    QList<bool> islemde;
    // Notes, just before a statement reading the card balance runs, whether a transaction is open.
    // Looking at WillExecute alone keeps a statement from being counted in a second phase.
    conn().setExecuteHook([&islemde](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.contains(u"HSB_GirStokMik"_s, Qt::CaseInsensitive))
            islemde << conn().inTransaction();
    });
    Dialogs::ScriptedAnswers s;
    EXPECT_GT(fnk_DepoTransferBaslat(f, kalemler, false), 0);
    // The hook holds a reference to islemde, so it is removed before the test ends.
    conn().setExecuteHook({});
    // One card must give exactly one balance query, and that inside the transaction; a check made
    // before it began would add a false.
    EXPECT_EQ(islemde, QList<bool> { true });
}

TEST_F(DepoTransferTest, ListShowsLiveSlipsByDateWithTheirLinesAndSavesOnlyTheDescription)
{
    // The lines stay in kalemler after a posting, so the three slips below each move 2 + 3 = 5.
    kalem(un, 2);
    kalem(un, 3);
    TTransferFisi f = fis(merkez, sube);
    f.tarih = QDate(2026, 3, 20);
    Dialogs::ScriptedAnswers s;
    const int eski = fnk_DepoTransferBaslat(f, kalemler, false);
    TTransferFisi bugun = fis(merkez, sube);
    const int yeni = fnk_DepoTransferBaslat(bugun, kalemler, false);
    TTransferFisi silinecek = fis(merkez, sube);
    // The first two slips have used up the 10 in stock, so this one goes through only with the
    // force box on.
    const int silinen = fnk_DepoTransferBaslat(silinecek, kalemler, true);
    ASSERT_TRUE(eski > 0 && yeni > 0 && silinen > 0);
    ASSERT_TRUE(fnk_TransferFisSil(silinen));

    db::Dataset fisler;
    const auto idler = [&fisler] {
        QList<int> out;
        for (int r = 0; r < fisler.recordCount(); ++r)
            out << fisler.valueAt(r, fisler.fieldIndex(u"TRANSFERID"_s)).toInt();
        return out;
    };
    ASSERT_TRUE(fnk_TransferFisleriAc(fisler, { false, QDate::currentDate(), QDate::currentDate() }));
    // With the date filter off both live slips appear, by their header ids: no line rows and not
    // the deleted slip.
    EXPECT_EQ(idler(), (QList<int> { eski, yeni }));
    // The last day belongs to the range: the slip is dated 20 March, the end date itself.
    ASSERT_TRUE(fnk_TransferFisleriAc(fisler, { true, QDate(2026, 3, 1), QDate(2026, 3, 20) }));
    EXPECT_EQ(idler(), QList<int> { eski });

    db::Dataset satirlar, hareketler;
    ASSERT_TRUE(fnk_TransferKalemleriAc(satirlar, eski));
    ASSERT_EQ(satirlar.recordCount(), 2);
    // Line id 0 asks for the whole slip: two lines with two journal rows each make 4.
    ASSERT_TRUE(fnk_TransferHareketleriAc(hareketler, eski, 0));
    EXPECT_EQ(hareketler.recordCount(), 4);
    // The last line is the one of 3; its id narrows the journal to its own pair, with the outgoing
    // row first.
    satirlar.last();
    ASSERT_TRUE(fnk_TransferHareketleriAc(hareketler, eski, satirlar.fieldByName(u"TRANSFERID"_s)->asInteger()));
    ASSERT_EQ(hareketler.recordCount(), 2);
    EXPECT_DOUBLE_EQ(hareketler.valueAt(0, hareketler.fieldIndex(u"CALC_CIKANSTOKMIK"_s)).toDouble(), 3);

    // " KAYDET " writes the description; a changed number or warehouse is put back.
    fisler.first();
    // The list was last opened for March, so its one row is the older slip.
    fisler.edit();
    fisler.fieldByName(u"FISNO"_s)->setValue(u"DEĞİŞTİ"_s);
    fisler.fieldByName(u"DEPOID_KAYNAK"_s)->setValue(sube);
    fisler.fieldByName(u"ACIKLAMA"_s)->setValue(u"Sayım farkı"_s);
    EXPECT_TRUE(fnk_TransferFisKaydet(fisler));
    EXPECT_FALSE(fnk_TransferFisKaydet(fisler)); // nothing left to save
    // Read from the table rather than from the edited dataset, which could still hold the changed
    // values.
    EXPECT_EQ(
        queryRows(conn(),
            u"SELECT FISNO, DEPOID_KAYNAK, ACIKLAMA FROM "_s + transferTablosu() + u" WHERE TRANSFERID=?"_s, { eski }),
        QStringList { u"%1|%2|Sayım farkı"_s.arg(f.fisNo).arg(merkez) });
}

TEST_F(DepoTransferTest, AFailedWriteLeavesTheCompanyAsItWas)
{
    kalem(un, 2);
    kalem(un, 3);
    const int basarisiz = yazmaHatalariyla(
        [&] {
            // A new slip for each try: a number left over from a failed one would be kept as if
            // typed, and the step that takes a number would no longer be tested.
            TTransferFisi f = fis(merkez, sube);
            return fnk_DepoTransferBaslat(f, kalemler, false) > 0;
        },
        &DepoTransferTest::resim, u"Transfer kaydedilemedi. Hiçbir kayıt değiştirilmedi."_s, 80);
    // The number, the header, and per line its row and two journal rows each with their recompute.
    EXPECT_GE(basarisiz, 8);

    // Header rows have BAGLI_TRANSFERID 0, so the highest id among them is the slip that was
    // posted in the end.
    auto st = conn().query(u"SELECT MAX(TRANSFERID) FROM "_s + transferTablosu() + u" WHERE BAGLI_TRANSFERID=0"_s);
    ASSERT_TRUE(st->next());
    const int id = st->value(0).toInt();
    // Lets go of the finished query before the delete is tried, so that no open read stands beside
    // its writes.
    st.reset();
    // At least two writes can fail, as both the slip's rows and its journal rows have to be
    // flagged.
    EXPECT_GE(yazmaHatalariyla([id] { return fnk_TransferFisSil(id); }, &DepoTransferTest::resim,
                  u"Transfer fişi silinemedi. Hiçbir kayıt değiştirilmedi."_s),
        2);
    // One header and two lines: the failed tries left no slip behind, and the delete finally went
    // through.
    EXPECT_EQ(say(transferTablosu(), u"SILINDI=1"_s), 3);
}

} // namespace
