// The stock card's rules without the dialog: loading with the balance, saving with the name check,
// cleaning and the texts copied into journal and recipe rows in one transaction, numbering and
// the duplicate finder.
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "stok/StokKartKurallari.h"
#include "tests/stok/StokKartTestSupport.h"

namespace {

// Exercises the card's rule functions on a bare dataset, with no window involved. The usual path
// is to build the fields, start a new card or load one, set values, save, and then compare both
// the dataset's state and the stored tables. Scripted answers catch every message, so a refusal is
// checked by its exact text and a success by silence. Tests on refusals and failed writes also
// compare whole table images taken before and after, which shows that nothing was stored halfway.
class StokKart : public StokKartDbTest { };

TEST_F(StokKart, ANameOfBlanksOrAVatRateOutside0To100IsRefusedAndYeniStokIsSaved)
{
    const QString adYok = u"Stok Adı Girmelisiniz!"_s;
    const QString kdvHatasi = u"KDV oranı 0 ile 100 arasında olmalıdır."_s;
    // Each row gives a name, whether it is saved, the VAT rate and the expected message. The ends
    // 0 and 100 are accepted, while -1 and 150 are refused. The default name counts as a real
    // name.
    const struct {
        const char16_t* ad;
        bool kaydedilir;
        double kdv = 20;
        QString mesaj = {};
    } durumlar[] = { { u"", false, 20, adYok }, { u"   ", false, 20, adYok }, { u"YENİ STOK", true },
        { u" Çay ", true }, { u"KİTAP", true, 0 }, { u"RAKI", true, 100 }, { u"ŞEKER", false, 150, kdvHatasi },
        { u"TUZ", false, -1, kdvHatasi } };
    for (const auto& d : durumlar) {
        // The image is taken anew for each row, because the accepted cards stay in the table and
        // the next row must be compared with them included.
        const QStringList once = tabloResmi(kartTablosu());
        db::Dataset kart;
        fnk_StokKartAlanlariKur(kart);
        fnk_StokKartYeni(kart);
        kart.fieldByName(u"STOKADI"_s)->setValue(QString::fromUtf16(d.ad));
        kart.fieldByName(u"KDVORAN"_s)->setValue(d.kdv);
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_StokKartKaydet(kart), d.kaydedilir) << QString::fromUtf16(d.ad).toStdString();
        if (d.kaydedilir) {
            EXPECT_TRUE(s.texts().isEmpty());
            EXPECT_GT(kart.fieldByName(u"STOKID"_s)->asInteger(), 0);
            // Exactly one card is added; the size is compared because the new row itself is not
            // part of the old image.
            EXPECT_EQ(tabloResmi(kartTablosu()).size(), once.size() + 1);
        } else {
            EXPECT_EQ(s.texts(), QStringList { d.mesaj });
            EXPECT_EQ(tabloResmi(kartTablosu()), once);
            EXPECT_EQ(kart.state(), db::RowSet::State::Insert); // left to be corrected
        }
    }
}

// A price below 0 is refused on the card, whichever of its three; 0 is a price.
TEST_F(StokKart, APriceBelowZeroIsRefused)
{
    // Each row sets one price and leaves the others as a new card has them, so the message must
    // name the field that was typed. The last row shows that 0 passes, and its null message also
    // marks the card as one to be saved.
    const struct {
        const char16_t* alan;
        double fiyat;
        const char16_t* mesaj; // nullptr: saved
    } durumlar[] = {
        { u"ALISFIYAT1", -0.01, u"Alış Fiyatı sıfırdan küçük olamaz." },
        { u"SATISFIYAT1", -50, u"Satış Fiyatı sıfırdan küçük olamaz." },
        { u"PERK_SATISFIYAT", -1, u"P. Satış Fiyatı sıfırdan küçük olamaz." },
        { u"PERK_SATISFIYAT", 0, nullptr },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.alan).toStdString());
        const QStringList once = tabloResmi(kartTablosu());
        db::Dataset kart;
        fnk_StokKartAlanlariKur(kart);
        fnk_StokKartYeni(kart);
        kart.fieldByName(u"STOKADI"_s)->setValue(u"SU 0,5 LT"_s);
        kart.fieldByName(QString::fromUtf16(d.alan))->setValue(d.fiyat);
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_StokKartKaydet(kart), d.mesaj == nullptr);
        if (d.mesaj) {
            EXPECT_EQ(s.texts(), QStringList { QString::fromUtf16(d.mesaj) });
            EXPECT_EQ(tabloResmi(kartTablosu()), once);
        } else
            EXPECT_TRUE(s.texts().isEmpty());
    }
}

TEST_F(StokKart, ANewCardTakesTheDefaultsAndIsReadBackWithItsBalance)
{
    // The currency is set before the new card is started, since the card is expected to carry the
    // company's currency, here EUR, among its defaults.
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    fnk_StokKartYeni(kart, 1);
    Dialogs::ScriptedAnswers s;
    // Nothing is typed, so what is stored comes from the defaults alone, the name included.
    ASSERT_TRUE(fnk_StokKartKaydet(kart));
    const int id = kart.fieldByName(u"STOKID"_s)->asInteger();
    const QVariantMap beklenen { { u"STOKADI"_s, u"YENİ STOK"_s }, { u"KDVORAN"_s, 20 },
        { u"KDVDAHILALISFIYAT"_s, 0 }, { u"KDVDAHILSATISFIYAT"_s, 0 }, { u"KDVDAHILPERKSATISFIYAT"_s, 0 },
        { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s }, { u"SATISFIYAT1"_s, 0 },
        { u"ALISFIYAT1"_s, 0 }, { u"PERK_SATISFIYAT"_s, 0 }, { u"ESKISTOK"_s, 0 }, { u"PARABIRIMID"_s, u"EUR"_s },
        { u"STOKTURKODU"_s, 1 }, { u"SILINDI"_s, 0 } };
    // Both sides are compared as text, so a number matches whichever numeric type the column
    // returns.
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
        EXPECT_EQ(kartDegeri(id, it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // A card without movements shows "-" as its stock state, and saving leaves the dataset in
    // browse state with the calculated fields filled.
    EXPECT_EQ(kart.fieldByName(u"CALC_StokDurumu"_s)->asString(), u"-"_s);
    EXPECT_EQ(kart.state(), db::RowSet::State::Browse);
}

TEST_F(StokKart, LoadingSumsTheCardsRowsOfTheCardSet)
{
    const int id = kartEkle({ { u"STOKADI"_s, u"Un"_s }, { u"ESKISTOK"_s, 1 } });
    const int baska = kartEkle({ { u"STOKADI"_s, u"Şeker"_s } });
    // The fixed columns are inserted into the extras last, so they win when both name the same
    // column. The extras are for flags such as deleted or transfer.
    auto satir = [](int stok, int tur, int islem, double giren, double cikan, QVariantMap ek = {}) {
        ek.insert({ { u"STOKID"_s, stok }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, islem },
            { u"CALC_GIRENSTOKMIK"_s, giren }, { u"CALC_CIKANSTOKMIK"_s, cikan } });
        hareketEkle(ek);
    };
    // The first three rows make the balance: 10 in, 4 + 1.5 = 5.5 out, 4.5 left. The other five
    // must stay out of it: kind 2, the transfer, the deleted row, kind 150 and the other card's
    // row. Each has a quantity large enough to change the result if it were counted.
    satir(id, 1, 1, 10, 0);
    satir(id, 3, 0, 0, 4);
    satir(id, 7, 0, 0, 1.5);
    satir(id, 2, 0, 0, 100); // an invoice's posting row
    satir(id, 1, 0, 0, 50, { { u"DEPOTRANSFERISLEMI"_s, 1 } });
    satir(id, 1, 1, 30, 0, { { u"SILINDI"_s, 1 } });
    satir(id, 150, 1, 7, 0);
    satir(baska, 1, 1, 99, 0);

    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    ASSERT_TRUE(fnk_StokKartYukle(kart, id));
    ASSERT_EQ(kart.recordCount(), 1); // a retired card loads
    EXPECT_EQ(kart.fieldByName(u"STOKADI"_s)->asString(), u"Un"_s);
    EXPECT_DOUBLE_EQ(kart.fieldByName(u"HSB_GIRSTOKMIK"_s)->asFloat(), 10);
    EXPECT_DOUBLE_EQ(kart.fieldByName(u"HSB_CIKSTOKMIK"_s)->asFloat(), 5.5);
    EXPECT_DOUBLE_EQ(kart.fieldByName(u"CALC_KalanStokMik"_s)->asFloat(), 4.5);
    EXPECT_EQ(kart.fieldByName(u"CALC_StokDurumu"_s)->asString(), u"NORMAL"_s);

    // An unknown id is not an error: loading succeeds and leaves the dataset empty, so callers
    // have to check for a row and not only the return value.
    ASSERT_TRUE(fnk_StokKartYukle(kart, 999));
    EXPECT_TRUE(kart.isEmpty());
}

TEST_F(StokKart, SavingCleansTheTextsAndTheBarcodeLengthFollowsTheBarcode)
{
    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    fnk_StokKartYeni(kart);
    // Each cleaned field gets at least one of the characters that are replaced. EKALAN1 gets them
    // as well, to show that it is stored as typed.
    const std::pair<const char16_t*, const char16_t*> yazilan[] = {
        { u"STOKADI", u"15\" Ekran 'LED' *Yeni*" },
        { u"STOKKODUTXT", u"K'01*" },
        { u"BARKOD", u"869'0*1" },
        { u"ACIKLAMA", u"\"kutulu\"" },
        { u"OZELKOD1", u"A'" },
        { u"OZELKOD2", u"B*" },
        { u"OZELKOD3", u"\"C\"" },
        { u"EKALAN1", u"inç'li *aynen*" },
    };
    for (const auto& [alan, deger] : yazilan)
        kart.fieldByName(QString::fromUtf16(alan))->setValue(QString::fromUtf16(deger));
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(fnk_StokKartKaydet(kart));
    const int id = kart.fieldByName(u"STOKID"_s)->asInteger();
    // Single and double quotes become blanks and an asterisk becomes x, one character for one, so
    // the length stays the same. Thus 15" Ekran turns into 15, two blanks, Ekran, and blanks at
    // the ends are kept.
    const std::pair<const char16_t*, const char16_t*> saklanan[] = {
        { u"STOKADI", u"15  Ekran  LED  xYenix" },
        { u"STOKKODUTXT", u"K 01x" },
        { u"BARKOD", u"869 0x1" },
        { u"ACIKLAMA", u" kutulu " },
        { u"OZELKOD1", u"A " },
        { u"OZELKOD2", u"Bx" },
        { u"OZELKOD3", u" C " },
        { u"EKALAN1", u"inç'li *aynen*" },
    };
    for (const auto& [alan, deger] : saklanan)
        EXPECT_EQ(kartDegeri(id, QString::fromUtf16(alan)).toString(), QString::fromUtf16(deger))
            << QString::fromUtf16(alan).toStdString();
    // The length is that of the stored text: 869'0*1 becomes "869 0x1", which has 7 characters.
    EXPECT_EQ(kartDegeri(id, u"BARKODUZUNLUK"_s).toInt(), 7);

    // The same card is saved three more times. The length must follow each new barcode and fall
    // back to 0 when the barcode is emptied, without keeping the 13 of the save before.
    for (const auto& [barkod, uzunluk] : std::initializer_list<std::pair<const char16_t*, int>> {
             { u"27", 2 }, { u"8690000000017", 13 }, { u"", 0 } }) {
        kart.edit();
        kart.fieldByName(u"BARKOD"_s)->setValue(QString::fromUtf16(barkod));
        ASSERT_TRUE(fnk_StokKartKaydet(kart));
        EXPECT_EQ(kartDegeri(id, u"BARKODUZUNLUK"_s).toInt(), uzunluk);
    }
    // The writer alone, as the import uses it: a null barcode has length 0.
    db::Dataset ayri;
    fnk_StokKartAlanlariKur(ayri);
    fnk_StokKartYeni(ayri);
    ayri.fieldByName(u"BARKOD"_s)->clear();
    // A wrong length is planted so that the 0 below can only come from the function and not from a
    // field that was empty already.
    ayri.fieldByName(u"BARKODUZUNLUK"_s)->setValue(9);
    fnk_StokKartKaydetOncesi(ayri);
    EXPECT_EQ(ayri.fieldByName(u"BARKODUZUNLUK"_s)->asInteger(), 0);
    EXPECT_TRUE(s.texts().isEmpty());
}

TEST_F(StokKart, SavingCopiesTheTextsOnlyIntoTheRowsThatDiffer)
{
    const QVariantMap eski { { u"STOKADI"_s, u"Kalem"_s }, { u"BARKOD"_s, u"111"_s }, { u"STOKKODUTXT"_s, u"K1"_s },
        { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } };
    // STOKKODUTXT is the same in both sets, so the rows are also checked for a column that does
    // not change.
    const QVariantMap yeni { { u"STOKADI"_s, u"Kurşun Kalem"_s }, { u"BARKOD"_s, u"222"_s },
        { u"STOKKODUTXT"_s, u"K1"_s }, { u"STOKBIRIM"_s, u"KUTU"_s }, { u"STOKBIRIMKODU"_s, u"BX"_s } };
    const int id = kartEkle(eski);
    const int baska = kartEkle({ { u"STOKADI"_s, u"Silgi"_s } });
    // The map is taken by value, so the shared sets stay untouched, and a key in the second
    // argument replaces the one in the first.
    auto ile = [](QVariantMap m, const QVariantMap& ek) {
        m.insert(ek);
        return m;
    };
    auto stoklu = [&](int stok, const QVariantMap& m) { return ile(m, { { u"STOKID"_s, stok } }); };
    // Journal: two old rows (one deleted), one already as the card will be, one differing only in
    // the case of a letter, one without texts; another card's row and a row of no card.
    hareketEkle(stoklu(id, eski));
    hareketEkle(ile(stoklu(id, eski), { { u"SILINDI"_s, 1 } }));
    hareketEkle(stoklu(id, yeni));
    // A comparison that ignores case would take this row for up to date and leave its lower-case k
    // behind.
    hareketEkle(ile(stoklu(id, yeni), { { u"STOKADI"_s, u"kurşun Kalem"_s } }));
    hareketEkle({ { u"STOKID"_s, id } });
    hareketEkle(stoklu(baska, eski));
    hareketEkle(stoklu(0, eski));
    // Recipes: one old row, one already new, another card's.
    satirEkle(receteTablosu(), stoklu(id, eski));
    satirEkle(receteTablosu(), stoklu(id, yeni));
    satirEkle(receteTablosu(), stoklu(baska, eski));
    // The rows that do not belong to the card are recorded before the save, and must be the same
    // after it and after the two extra copies at the end.
    const QStringList digerleri = digerSatirlar(id);

    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    ASSERT_TRUE(fnk_StokKartYukle(kart, id));
    kart.edit();
    for (auto it = yeni.begin(); it != yeni.end(); ++it)
        kart.fieldByName(it.key())->setValue(it.value());
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(fnk_StokKartKaydet(kart));
    EXPECT_TRUE(s.texts().isEmpty());

    // Every row of the card in both tables must now carry the new texts, including the deleted one
    // and the one that had none.
    for (const QString& t : { hareketTablosu(), receteTablosu() })
        for (const QString& r : queryRows(conn(),
                 u"SELECT STOKADI, BARKOD, STOKKODUTXT, STOKBIRIM, STOKBIRIMKODU FROM "_s + t + u" WHERE STOKID=?"_s,
                 { id }))
            EXPECT_EQ(r, u"Kurşun Kalem|222|K1|KUTU|BX"_s) << t.toStdString();
    EXPECT_EQ(digerSatirlar(id), digerleri);

    // Once the rows hold the card's texts nothing is written again; id 0 writes nothing at all.
    EXPECT_EQ(fnk_StokBilgisiniYay(id), 0);
    EXPECT_EQ(fnk_StokBilgisiniYay(0), 0);
    EXPECT_EQ(digerSatirlar(id), digerleri);
}

TEST_F(StokKart, TheCopyCountsOnlyTheRowsThatDiffer)
{
    const int id = kartEkle({ { u"STOKADI"_s, u"Defter"_s }, { u"BARKOD"_s, u"5"_s }, { u"STOKKODUTXT"_s, u"D"_s },
        { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } });
    const QVariantMap ayni { { u"STOKID"_s, id }, { u"STOKADI"_s, u"Defter"_s }, { u"BARKOD"_s, u"5"_s },
        { u"STOKKODUTXT"_s, u"D"_s }, { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } };
    // One row in each table already matches the card. Neither may be counted or written.
    hareketEkle(ayni);
    satirEkle(receteTablosu(), ayni);
    // One differing column each, in the journal and in the recipes.
    for (const QString& kolon : { u"STOKADI"_s, u"BARKOD"_s, u"STOKKODUTXT"_s, u"STOKBIRIM"_s, u"STOKBIRIMKODU"_s }) {
        QVariantMap farkli = ayni;
        farkli[kolon] = u"eski"_s;
        hareketEkle(farkli);
        satirEkle(receteTablosu(), farkli);
    }
    // Five columns, with one differing row each in the journal and in the recipes, make 5 x 2 =
    // 10. The second call finds nothing left to do and returns 0.
    EXPECT_EQ(fnk_StokBilgisiniYay(id), 10);
    EXPECT_EQ(fnk_StokBilgisiniYay(id), 0);
    // A row stored with no texts at all differs too.
    hareketEkle({ { u"STOKID"_s, id }, { u"STOKADI"_s, QVariant() }, { u"BARKOD"_s, QVariant() } });
    EXPECT_EQ(fnk_StokBilgisiniYay(id), 1);
    EXPECT_EQ(fnk_StokBilgisiniYay(id), 0);
}

TEST_F(StokKart, AFailedWriteOfASaveLeavesEveryTableAsItWas)
{
    const QVariantMap vida { { u"STOKADI"_s, u"Vida"_s }, { u"STOKKODUTXT"_s, u"V1"_s }, { u"BARKOD"_s, u"B1"_s },
        { u"STOKBIRIM"_s, u"ADET"_s }, { u"STOKBIRIMKODU"_s, u"C62"_s } };
    QVariantMap kartSatiri = vida;
    // The length of "B1" is stored up front. A save writes this column as well, so without it the
    // card would no longer match the first image once only the names are put back at the end of a
    // pass.
    kartSatiri.insert(u"BARKODUZUNLUK"_s, 2);
    const int id = kartEkle(kartSatiri);
    QVariantMap satir = vida;
    satir.insert(u"STOKID"_s, id);
    hareketEkle(satir);
    satirEkle(receteTablosu(), satir);
    // The three tables a save can touch are joined into one value, so a single comparison shows a
    // write left behind in any of them.
    auto resim = [this] {
        return QStringList { tabloResmi(kartTablosu()).join(u'\n'), tabloResmi(hareketTablosu()).join(u'\n'),
            tabloResmi(receteTablosu()).join(u'\n') };
    };
    const QStringList once = resim();

    // The journal's update, the recipes' update and the card's own.
    for (int n : { 1, 2, 3 }) {
        db::Dataset kart;
        fnk_StokKartAlanlariKur(kart);
        ASSERT_TRUE(fnk_StokKartYukle(kart, id));
        kart.edit();
        kart.fieldByName(u"STOKADI"_s)->setValue(u"Vida 'M4'"_s);
        int sayac = 0;
        // The hook throws before the counted statement runs, as a full disk would make it fail.
        // Only UPDATE and INSERT are counted, so reads and transaction statements do not shift the
        // number.
        conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute
                && (sql.startsWith(u"UPDATE"_s) || sql.startsWith(u"INSERT"_s)) && ++sayac == n)
                throw db::DbError(u"disk dolu"_s, sql);
        });
        Dialogs::ScriptedAnswers s;
        EXPECT_FALSE(fnk_StokKartKaydet(kart)) << n;
        // The hook is taken off before the tables are read and the save repeated. It also refers
        // to the local counter, which is gone after this pass.
        conn().setExecuteHook({});
        EXPECT_EQ(resim(), once) << n;
        EXPECT_FALSE(s.shown().empty()) << n; // the error was shown
        auto st = conn().query(u"PRAGMA integrity_check"_s);
        ASSERT_TRUE(st->next());
        EXPECT_EQ(st->value(0).toString(), u"ok"_s);
        // The typed card is still there to be saved again.
        EXPECT_NE(kart.state(), db::RowSet::State::Browse) << n;
        // The same dataset is saved again without retyping, which works only if the failed save
        // left its values and its edit state in place.
        EXPECT_TRUE(fnk_StokKartKaydet(kart)) << n;
        // Each apostrophe turns into a blank, so Vida 'M4' is stored with two blanks in the middle
        // and one at the end. The recipe row must hold the same cleaned text.
        EXPECT_EQ(kartDegeri(id, u"STOKADI"_s).toString(), u"Vida  M4 "_s);
        EXPECT_EQ(queryRows(conn(), u"SELECT STOKADI FROM "_s + receteTablosu()), QStringList { u"Vida  M4 "_s });
        // The names are put back by hand so that the next pass starts from the same image. The
        // check after the three updates stops the test if any other column has moved.
        conn().exec(u"UPDATE "_s + kartTablosu() + u" SET STOKADI='Vida' WHERE STOKID=?"_s, { id });
        conn().exec(u"UPDATE "_s + hareketTablosu() + u" SET STOKADI='Vida'"_s);
        conn().exec(u"UPDATE "_s + receteTablosu() + u" SET STOKADI='Vida'"_s);
        ASSERT_EQ(resim(), once);
    }
}

TEST_F(StokKart, TheDuplicateFinderSeesOnlyOtherLiveCurrentCards)
{
    // Only the first card and the one coded 10% can be found. The others are retired, deleted or
    // without a code, and each covers one reason for being skipped.
    const int canli = kartEkle({ { u"STOKADI"_s, u"Çivi"_s }, { u"STOKKODUTXT"_s, u"C-1"_s }, { u"BARKOD"_s, u"869"_s } });
    kartEkle({ { u"STOKADI"_s, u"Eski Çivi"_s }, { u"STOKKODUTXT"_s, u"ESKI"_s }, { u"ESKISTOK"_s, 1 } });
    kartEkle({ { u"STOKADI"_s, u"Silinen Çivi"_s }, { u"STOKKODUTXT"_s, u"SIL"_s }, { u"SILINDI"_s, 1 } });
    const int yuzde = kartEkle({ { u"STOKADI"_s, u"Yüzde"_s }, { u"STOKKODUTXT"_s, u"10%"_s } });
    kartEkle({ { u"STOKADI"_s, u"Boş"_s }, { u"STOKKODUTXT"_s, u""_s }, { u"BARKOD"_s, u""_s } });
    const struct {
        const char16_t* alan;
        const char16_t* metin;
        int aktif;
        int beklenen;
    } durumlar[] = {
        { u"STOKKODUTXT", u"C-1", 0, canli },
        { u"STOKKODUTXT", u"  C-1 ", 0, canli }, // trimmed first
        { u"STOKKODUTXT", u"C-1", canli, 0 }, // the card being edited
        { u"STOKKODUTXT", u"ESKI", 0, 0 }, // retired
        { u"STOKKODUTXT", u"SIL", 0, 0 }, // deleted
        { u"STOKKODUTXT", u"", 0, 0 },
        { u"STOKKODUTXT", u"   ", 0, 0 }, // blanks find nothing, not the card without a code
        { u"STOKKODUTXT", u"10%", 0, yuzde },
        { u"STOKKODUTXT", u"1_%", 0, 0 }, // no wildcard
        { u"STOKKODUTXT", u"' OR 1=1 --", 0, 0 },
        { u"BARKOD", u"869", 0, canli },
        { u"barkod", u"869", 0, canli },
        { u"STOKADI", u"Çivi", 0, 0 }, // not a column the finder looks at
    };
    // An id of 0 stands for nothing found, and as the third argument it means that no card is
    // being edited. Giving the found card's own id there turns the hit into 0, so a card is not
    // reported as its own duplicate.
    for (const auto& d : durumlar) {
        const tfStokInfo s = fnkCtrlSTOK_Field(QString::fromUtf16(d.alan), QString::fromUtf16(d.metin), d.aktif);
        EXPECT_EQ(s.st_StokID, d.beklenen)
            << QString::fromUtf16(d.alan).toStdString() << " '" << QString::fromUtf16(d.metin).toStdString() << "'";
    }
    // The finder also returns the texts of the card it found, which the question to the user is
    // built from.
    const tfStokInfo s = fnkCtrlSTOK_Field(u"BARKOD"_s, u"869"_s, 0);
    EXPECT_EQ(s.st_StokKodu, u"C-1"_s);
    EXPECT_EQ(s.st_Barkod, u"869"_s);
    EXPECT_EQ(s.st_StokAdi, u"Çivi"_s);
}

TEST_F(StokKart, TheDuplicateQuestionFollowsTheSettingsAndTheAnswer)
{
    // The card is written directly to the table, so its code keeps the apostrophe that a save
    // would have replaced.
    const int id = kartEkle({ { u"STOKADI"_s, u"Ilgın Çayı"_s }, { u"STOKKODUTXT"_s, u"CAY'1"_s },
        { u"BARKOD"_s, u"8690001"_s } });
    kartEkle({ { u"STOKADI"_s, u"Bir"_s }, { u"STOKKODUTXT"_s, u"CAY 1"_s } });
    const QString soru = u"Kodu :CAY'1 \rIlgın Çayı İsimli STOK Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s;
    // With both settings off, the same code or barcode is not allowed twice, and that is when the
    // question is asked.
    Ayarlar().cbstok_AyniStoKoduKullanilir = false;
    Ayarlar().cbstok_AyniBarkodKullanilir = false;
    {
        // The answers are used in order: yes returns the id of the card to open, no returns 0. The
        // third call has an empty barcode and asks nothing, so three calls leave two questions.
        Dialogs::ScriptedAnswers s { Dialogs::mrYes, Dialogs::mrNo };
        EXPECT_EQ(fnk_StokMukerrerSor(TStokKontrolAlani::Barkod, u"8690001"_s, 0), id);
        EXPECT_EQ(fnk_StokMukerrerSor(TStokKontrolAlani::Barkod, u"8690001"_s, 0), 0); // "Hayır"
        EXPECT_EQ(fnk_StokMukerrerSor(TStokKontrolAlani::Barkod, u""_s, 0), 0); // an empty box asks nothing
        ASSERT_EQ(s.shown().size(), 2u);
        EXPECT_EQ(s.shown()[0].text, soru);
        EXPECT_EQ(s.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    // The code is compared as it will be stored: "CAY'1" typed is the other card's "CAY 1".
    const TStokMukerrer m = fnk_StokMukerrerBul(TStokKontrolAlani::Kod, u"CAY'1"_s, 0);
    EXPECT_EQ(m.bulunan.st_StokAdi, u"Bir"_s);
    EXPECT_EQ(m.soru, u"Kodu :CAY 1 \rBir İsimli STOK Kart ZATEN Kaydedilmiş!\rBU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s);

    Ayarlar().cbstok_AyniStoKoduKullanilir = true;
    Ayarlar().cbstok_AyniBarkodKullanilir = true;
    // Nothing is asked when duplicates are allowed, so no answer needs to be scripted for these
    // calls.
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(fnk_StokMukerrerSor(TStokKontrolAlani::Kod, u"CAY 1"_s, 0), 0);
    EXPECT_EQ(fnk_StokMukerrerSor(TStokKontrolAlani::Barkod, u"8690001"_s, 0), 0);
    EXPECT_TRUE(s.shown().empty());
    // Only the code setting is turned off again. The code is found once more while the barcode is
    // still allowed, which shows that the two settings work separately. The id is one above the
    // first because that card was added right after it.
    Ayarlar().cbstok_AyniStoKoduKullanilir = false;
    EXPECT_EQ(fnk_StokMukerrerBul(TStokKontrolAlani::Kod, u"CAY 1"_s, 0).bulunan.st_StokID, id + 1);
    EXPECT_EQ(fnk_StokMukerrerBul(TStokKontrolAlani::Barkod, u"8690001"_s, 0).bulunan.st_StokID, 0);
}

TEST_F(StokKart, ABarcodeAnotherLiveCardHasIsRefusedOnSaveNamingThatCard)
{
    // The barcode is stored with a blank inside. The typed 869'1 with blanks around it comes down
    // to the same text, its apostrophe becoming that blank, and so it has to be refused.
    const int civi
        = kartEkle({ { u"STOKADI"_s, u"Çivi"_s }, { u"STOKKODUTXT"_s, u"C-1"_s }, { u"BARKOD"_s, u"869 1"_s } });
    kartEkle({ { u"STOKADI"_s, u"Eski Vida"_s }, { u"BARKOD"_s, u"870"_s }, { u"ESKISTOK"_s, 1 } });
    kartEkle({ { u"STOKADI"_s, u"Silinen Vida"_s }, { u"BARKOD"_s, u"871"_s }, { u"SILINDI"_s, 1 } });
    const int pul = kartEkle({ { u"STOKADI"_s, u"Pul"_s }, { u"BARKOD"_s, u"872"_s } });
    // The message names the card that holds the barcode by its title and code, so the user can
    // find it.
    const QString red
        = u"Bu barkod başka bir stok kartında kayıtlı: Çivi (Kodu: C-1).\rAynı barkod iki karta verilemez."_s;
    Ayarlar().cbstok_AyniBarkodKullanilir = false;
    // The order counts, because accepted cards stay in the table for the later rows. The row
    // allowed by the setting is last: it leaves a second live card with 869 1, and after it the
    // first card could no longer be saved with its own barcode while duplicates are forbidden.
    const struct {
        int kart; // 0: a new card
        const char16_t* barkod;
        bool izin; // cbstok_AyniBarkodKullanilir
        bool kaydedilir;
    } durumlar[] = {
        { 0, u"869 1", false, false },
        { 0, u" 869'1 ", false, false }, // compared as it will be stored
        { pul, u"869 1", false, false }, // an edited card taking another's barcode
        { civi, u"869 1", false, true }, // its own barcode
        { 0, u"870", false, true }, // a retired card's
        { 0, u"871", false, true }, // a deleted card's
        { 0, u"", false, true },
        { 0, u"869 1", true, true }, // the setting allows it
    };
    for (const auto& d : durumlar) {
        const QString barkod = QString::fromUtf16(d.barkod);
        // The setting is given before the save of each row, so no row depends on what the one
        // before it left.
        Ayarlar().cbstok_AyniBarkodKullanilir = d.izin;
        const QStringList once = tabloResmi(kartTablosu());
        db::Dataset kart;
        fnk_StokKartAlanlariKur(kart);
        // An edited card is loaded and put into edit state, so its own id is known to the check. A
        // new card has none yet, and every live holder of the barcode is a stranger to it.
        if (d.kart) {
            ASSERT_TRUE(fnk_StokKartYukle(kart, d.kart));
            kart.edit();
        } else {
            fnk_StokKartYeni(kart);
        }
        kart.fieldByName(u"BARKOD"_s)->setValue(barkod);
        Dialogs::ScriptedAnswers s;
        EXPECT_EQ(fnk_StokKartKaydet(kart), d.kaydedilir) << barkod.toStdString();
        if (d.kaydedilir) {
            EXPECT_TRUE(s.texts().isEmpty()) << barkod.toStdString();
        } else {
            EXPECT_EQ(s.texts(), QStringList { red }) << barkod.toStdString();
            // The refusal must come before any write, for a new card and for an edited one, and
            // the typed values stay in the dataset.
            EXPECT_EQ(tabloResmi(kartTablosu()), once) << barkod.toStdString();
            EXPECT_NE(kart.state(), db::RowSet::State::Browse); // left to be corrected
        }
    }
}

TEST_F(StokKart, TheCodeButtonsTakeANumberOnlyForAnEmptyBox)
{
    db::Dataset kart;
    fnk_StokKartAlanlariKur(kart);
    fnk_StokKartYeni(kart);
    Dialogs::ScriptedAnswers s;
    // Called with false, the numbering only shows the next number and does not use it up. That is
    // why the buttons below must give exactly these values.
    const QString sonrakiBarkod = TFonk::fnk_OtoKodVer(u"Barkod"_s, false);
    const QString sonrakiKod = TFonk::fnk_OtoKodVer(u"StokKodu"_s, false);
    EXPECT_TRUE(fnk_BarkodVer(kart));
    EXPECT_EQ(kart.fieldByName(u"BARKOD"_s)->asString(), sonrakiBarkod);
    EXPECT_TRUE(fnk_StokKoduVer(kart));
    EXPECT_EQ(kart.fieldByName(u"STOKKODUTXT"_s)->asString(), sonrakiKod);

    // The buttons have used up their numbers, so the next barcode is a different one. Both new
    // values are kept to show later that a refused button takes none.
    const QString ikinciBarkod = TFonk::fnk_OtoKodVer(u"Barkod"_s, false);
    const QString ikinciKod = TFonk::fnk_OtoKodVer(u"StokKodu"_s, false);
    EXPECT_NE(ikinciBarkod, sonrakiBarkod);
    kart.fieldByName(u"BARKOD"_s)->setValue(u"8690000000017"_s);
    // A code with blanks around it is still a filled box, and the refused button must leave it
    // exactly as typed, blanks included.
    kart.fieldByName(u"STOKKODUTXT"_s)->setValue(u" A "_s);
    // A false result means the box was already filled and its value stands, and no message goes
    // with it.
    EXPECT_FALSE(fnk_BarkodVer(kart));
    EXPECT_FALSE(fnk_StokKoduVer(kart));
    EXPECT_EQ(kart.fieldByName(u"BARKOD"_s)->asString(), u"8690000000017"_s);
    EXPECT_EQ(kart.fieldByName(u"STOKKODUTXT"_s)->asString(), u" A "_s);
    // No number was taken for the filled boxes.
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"Barkod"_s, false), ikinciBarkod);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"StokKodu"_s, false), ikinciKod);
    EXPECT_TRUE(s.texts().isEmpty());
}

} // namespace
