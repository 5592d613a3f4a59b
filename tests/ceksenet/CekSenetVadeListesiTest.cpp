// The due lists' and movement reports' searches on a small company: which papers each lists and in
// what order, every filter (typed texts matched literally and all at once, side, currency, state,
// both dates to the end of their last day, picked accounts), the newest-first limit, the title of
// the endorsement's counter row, and the days to the due date counted in calendar days.
#include "ceksenet/CekSenetListeKurallari.h"
#include "platform/db/Dataset.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <functional>

namespace {

// Runs the searches straight on two datasets, without windows. SetUp gives each dataset its fields
// once; a test then fills a TCekSenetArama, opens the list with it as often as it likes and
// compares the ids in order.
class CekSenetVadeListesi : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        // The titles hold a percent sign, an underscore and a quote on purpose: the first two are
        // wildcards in LIKE and the third ends an SQL string, so a search that didn't treat them
        // literally shows up in the filter test.
        ali = cariEkle(u"Ali %50 Ltd"_s);
        veli = cariEkle(u"Veli_Gıda A.Ş."_s);
        can = cariEkle(u"Can'ın Yeri"_s);
        fnk_VadeListeAlanlariKur(vade);
        fnk_HareketRaporAlanlariKur(hareket);
    }
    void TearDown() override
    {
        // The datasets are closed before the base takes the company away.
        vade.close();
        hareket.close();
        CekSenetDbTest::TearDown();
    }

    static QDate gun(int fark) { return QDate::currentDate().addDays(fark); }

    // A note of the account (side 0 issued, 1 received) due `vadeFarki` days from today, entered
    // on 1 March 2026 plus `kayitGunu` days.
    static int senet(int cari, int islemKodu, double tutar, int vadeFarki, int kayitGunu, const QVariantMap& ek = {})
    {
        // As the keys of ek are inserted last, a test can replace the entry date, for instance
        // with one that has a time of day.
        QVariantMap k { { u"TARIH"_s, QDateTime(QDate(2026, 3, 1).addDays(kayitGunu), QTime(0, 0)) } };
        k.insert(ek);
        return kagitEkle(cari, kSenet, islemKodu, tutar, gun(vadeFarki), k);
    }

    static QList<int> idler(db::Dataset& d)
    {
        // Walks the dataset itself and leaves it at its end, so a caller that wants a field
        // afterwards must place the cursor again, as alan does.
        QList<int> out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        return out;
    }
    QList<int> vadeListesi(const TCekSenetArama& a, int tur = kSenet)
    {
        // A default TCekSenetArama means no filter. The open is checked here, so a failed query
        // isn't mistaken for an empty list.
        EXPECT_TRUE(fnk_VadeListeAc(vade, tur, a));
        return idler(vade);
    }
    QList<int> hareketRaporu(const TCekSenetArama& a, int tur = kSenet)
    {
        EXPECT_TRUE(fnk_HareketRaporAc(hareket, tur, a));
        return idler(hareket);
    }
    // The text field of the listed row `id`.
    static QString alan(db::Dataset& d, int id, const QString& ad)
    {
        // The cursor stays on the found row. Tests use this to read further fields of the same
        // paper directly after the call.
        EXPECT_TRUE(d.locate(u"CARIHAREKETID"_s, id));
        return d.fieldByName(ad)->asString();
    }

    db::Dataset vade;
    db::Dataset hareket;
    int ali = 0, veli = 0, can = 0;
};

TEST_F(CekSenetVadeListesi, DueListHoldsTheLivePapersOfItsKindInPortfolioOldestDueFirst)
{
    const int ileri = senet(ali, 1, 100, 40, 0);
    const int gecmis = senet(veli, 0, 50, -5, 1);
    // This one and the next two must stay out, each for a single reason: settled in cash, deleted,
    // and without an account. Their due date lies between the two listed notes, so any of them
    // would show in the result.
    senet(ali, 1, 70, 3, 2, { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, kasaBankaEkle(u"MERKEZ KASA"_s) } });
    senet(ali, 1, 70, 3, 3, { { u"SILINDI"_s, true } });
    senet(0, 1, 70, 3, 4);
    // An endorsed paper leaves the list, and so does its counter row: the endorsee holds the paper,
    // it is no paper of ours to pay.
    const int ciro = senet(ali, 1, 300, 20, 5, { { u"ODEMEKODU"_s, 10 } });
    senet(veli, 0, 300, 20, 5, { { u"CIROANAHAREKETID"_s, ciro } });
    const int cek = kagitEkle(can, kCek, 1, 900, gun(1));
    // The same endorsement as cheques. The endorsed one is out by its state 10, but the counter
    // row is in state 0 and looks like any issued cheque; only its CIROANAHAREKETID keeps it out.
    const auto [ciroCek, karsiCek] = ciroluKagitEkle(ali, veli, kCek, 2500, gun(2));
    ASSERT_GT(ciroCek, 0);
    ASSERT_GT(karsiCek, 0);

    EXPECT_EQ(vadeListesi({}), (QList<int> { gecmis, ileri }));
    EXPECT_EQ(vadeListesi({}, kCek), (QList<int> { cek }));
    // Asks for issued cheques only. The counter row is the one cheque on that side, so the list
    // must be empty.
    TCekSenetArama verilen;
    verilen.islemTuru = 1;
    EXPECT_EQ(vadeListesi(verilen, kCek), QList<int> {});
}

TEST_F(CekSenetVadeListesi, DueListFiltersNarrowTheList)
{
    // In due order these are aliBorc (day 10), vadeSonu (day 10 at 16:00), veliUsd (day 20) and
    // canGec (day 30). Every expected list below keeps this order.
    const int aliBorc = senet(ali, 0, 100, 10, 0, { { u"EVRAKNO"_s, u"A_1"_s }, { u"ACIKLAMA"_s, u"kira"_s } });
    const int veliUsd = senet(veli, 1, 60, 20, 1, { { u"EVRAKNO"_s, u"VB1"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    // Entered late on the range's last day: still inside it.
    const int canGec = senet(can, 1, 25, 30, 0,
        { { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(23, 30)) }, { u"ACIKLAMA"_s, u"kira '%_"_s } });
    // Due late on the due range's last day: still inside it.
    const int vadeSonu = senet(ali, 1, 80, 10, 19,
        { { u"VADETARIHI"_s, QDateTime(gun(10), QTime(16, 0)) }, { u"EVRAKNO"_s, u"AX1"_s } });

    // Each case starts from an empty filter and sets only what it tests. std::function is needed
    // because the case with picked accounts captures the fixture's ids.
    struct Durum {
        const char* ad;
        std::function<void(TCekSenetArama&)> kur;
        QList<int> beklenen;
    };
    const Durum durumlar[] = {
        { "issued", [](auto& a) { a.islemTuru = 1; }, { aliBorc } },
        { "received", [](auto& a) { a.islemTuru = 2; }, { vadeSonu, veliUsd, canGec } },
        { "currency", [](auto& a) { a.paraBirimi = u"USD"_s; }, { veliUsd } },
        { "record dates to the end of the last day",
            [](auto& a) {
                // First and last day are the same. A comparison with midnight of 10 March would
                // lose the paper entered at 23:30.
                a.kayitTarihi = { true, QDate(2026, 3, 10), QDate(2026, 3, 10) };
            },
            { canGec } },
        { "due dates to the end of the last day", [](auto& a) { a.vadeTarihi = { true, gun(5), gun(10) }; },
            { aliBorc, vadeSonu } },
        { "picked accounts", [&](auto& a) { a.cariler = { veli, can }; }, { veliUsd, canGec } },
        { "title percent is literal", [](auto& a) { a.aramaMetni = u"%5"_s; }, { aliBorc, vadeSonu } },
        { "title quote is literal", [](auto& a) { a.aramaMetni = u"n'ı"_s; }, { canGec } },
        { "title underscore is literal", [](auto& a) { a.aramaMetni = u"i_"_s; }, { veliUsd } },
        { "number underscore is literal",
            [](auto& a) {
                // Read as a wildcard, "A_" would also find "AX1". Title search is on by default,
                // so it is turned off here to test the number alone.
                a.aramaMetni = u"A_"_s;
                a.unvanAra = false;
                a.evrakNoAra = true;
            },
            { aliBorc } },
        { "description with quote, percent and underscore",
            [](auto& a) {
                // All three special characters in one text, found only in Can's description.
                a.aramaMetni = u"'%_"_s;
                a.unvanAra = false;
                a.aciklamaAra = true;
            },
            { canGec } },
        // Every ticked field must hold the text: "a" is in every title but only in Ali's numbers.
        { "title and number both",
            [](auto& a) {
                // Title search stays on and number search joins it. By title alone all four papers
                // would match; "VB1" and "000001" hold no "A", which leaves Ali's two.
                a.aramaMetni = u"A"_s;
                a.evrakNoAra = true;
            },
            { aliBorc, vadeSonu } },
    };
    for (const Durum& d : durumlar) {
        TCekSenetArama a;
        d.kur(a);
        EXPECT_EQ(vadeListesi(a), d.beklenen) << d.ad;
    }
}

TEST_F(CekSenetVadeListesi, MovementReportListsEveryStateNewestFirstWithTheEndorsee)
{
    // Entered one day apart from 1 to 5 March, so newest first is the reverse of this order,
    // whatever their due dates are.
    const int portfoy = senet(ali, 1, 100, 10, 0);
    const int kasa
        = senet(ali, 1, 70, 3, 1, { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, kasaBankaEkle(u"MERKEZ KASA"_s) } });
    const int ciro = senet(ali, 1, 300, 20, 2, { { u"ODEMEKODU"_s, 10 } });
    const int karsi = senet(veli, 0, 300, 20, 3, { { u"CIROANAHAREKETID"_s, ciro }, { u"UNVAN"_s, u"Veli_Gıda A.Ş."_s } });
    // A counter row deleted earlier names nobody.
    const int eskiCiro = senet(can, 1, 40, 20, 4, { { u"ODEMEKODU"_s, 10 } });
    // Deleted, so it is neither listed itself nor gives its title to the endorsed paper it points
    // to.
    senet(veli, 0, 40, 20, 4, { { u"CIROANAHAREKETID"_s, eskiCiro }, { u"SILINDI"_s, true } });
    kagitEkle(can, kCek, 1, 900, gun(1));

    EXPECT_EQ(hareketRaporu({}), (QList<int> { eskiCiro, karsi, ciro, kasa, portfoy }));
    EXPECT_EQ(alan(hareket, ciro, u"sum_CIRO_UNVAN"_s), u"CİRO: Veli_Gıda A.Ş."_s);
    EXPECT_EQ(alan(hareket, portfoy, u"sum_CIRO_UNVAN"_s), QString());
    EXPECT_EQ(alan(hareket, eskiCiro, u"sum_CIRO_UNVAN"_s), QString());

    // The counter row counts as in portfolio (0) because its own state is 0, while its paper is
    // found under 10. State 2 has no paper and must give an empty list, not an unfiltered one.
    const std::pair<int, QList<int>> durumlar[] = {
        { 0, { karsi, portfoy } }, { 1, { kasa } }, { 2, {} }, { 10, { eskiCiro, ciro } } };
    for (const auto& [odemeKodu, beklenen] : durumlar) {
        TCekSenetArama a;
        a.odemeKodu = odemeKodu;
        EXPECT_EQ(hareketRaporu(a), beklenen) << odemeKodu;
    }

    TCekSenetArama a;
    // The limit is applied after sorting: the two newest remain, not any two.
    a.sonucSayisi = 2;
    EXPECT_EQ(hareketRaporu(a), (QList<int> { eskiCiro, karsi }));
    a = {};
    a.cariler = { veli, can };
    EXPECT_EQ(hareketRaporu(a), (QList<int> { eskiCiro, karsi }));
    // The two accounts are still picked and neither title holds a percent sign. As a wildcard it
    // would match both, so the empty result shows it was taken literally.
    a.aramaMetni = u"%"_s;
    EXPECT_EQ(hareketRaporu(a), QList<int> {});
}

TEST_F(CekSenetVadeListesi, DaysLeftAreCalendarDaysWithTheirTextAndColour)
{
    // A fixed day is enough here, since these functions get today as an argument and need no
    // database.
    const QDate bugun(2026, 3, 15);
    struct Durum {
        int fark;
        const char16_t* metin;
        TCekSenetRenk renk;
    };
    // The cases sit on both sides of each limit: 15 days has no colour, 14 down to 0 is yellow,
    // and red begins at -1. The due day itself still counts as left, and the late text shows the
    // days without their sign.
    const Durum durumlar[] = {
        { 30, u"30 GÜN KALDI", TCekSenetRenk::Yok },
        { 15, u"15 GÜN KALDI", TCekSenetRenk::Yok },
        { 14, u"14 GÜN KALDI", TCekSenetRenk::Sari },
        { 1, u"1 GÜN KALDI", TCekSenetRenk::Sari },
        { 0, u"0 GÜN KALDI", TCekSenetRenk::Sari },
        { -1, u"1 GECİKTİ", TCekSenetRenk::Kirmizi },
        { -20, u"20 GECİKTİ", TCekSenetRenk::Kirmizi },
    };
    for (const Durum& d : durumlar) {
        const int kalan = fnk_VadeKalanGun(bugun.addDays(d.fark), bugun);
        EXPECT_EQ(kalan, d.fark);
        EXPECT_EQ(fnk_VadeDurumMetni(kalan), QString::fromUtf16(d.metin));
        EXPECT_EQ(fnk_VadeRengi(kalan), d.renk) << d.fark;
    }
    // Over a year boundary.
    EXPECT_EQ(fnk_VadeKalanGun(QDate(2027, 1, 2), QDate(2026, 12, 30)), 3);

    // The codes jump from 3 to 10, so the text must be chosen by code and not by position.
    const std::pair<int, const char16_t*> sekiller[]
        = { { 0, u"PORTFÖY" }, { 1, u"NAKİT" }, { 2, u"BANKA" }, { 3, u"POS" }, { 10, u"CİRO" } };
    for (const auto& [kod, metin] : sekiller)
        EXPECT_EQ(fnk_OdemeSekliMetni(kod), QString::fromUtf16(metin));
    EXPECT_EQ(fnk_OdemeSekliRengi(0), TCekSenetRenk::Kirmizi);
    EXPECT_EQ(fnk_OdemeSekliRengi(2), TCekSenetRenk::Yesil);
    EXPECT_EQ(fnk_OdemeSekliRengi(10), TCekSenetRenk::Sari);
}

TEST_F(CekSenetVadeListesi, LoadedRowsCarryTheirDaysLeftAndStateTexts)
{
    // Due tomorrow at midnight: one day left whatever the hour now.
    const int yarin = senet(ali, 1, 100, 1, 0);
    // Two papers with the same due date, 3 days ago, which differ in state: the one in portfolio
    // is late, the endorsed one shows "-" and 0 days.
    const int gecikmis = senet(ali, 1, 100, -3, 1);
    const int ciro = senet(ali, 1, 100, -3, 2, { { u"ODEMEKODU"_s, 10 } });

    // Only loads the dataset; the ids it returns aren't needed.
    hareketRaporu({});
    EXPECT_EQ(alan(hareket, yarin, u"CALC_VADEDURUM"_s), u"1 GÜN KALDI"_s);
    // Reads the row alan has just located, so this line must directly follow the one for the same
    // paper. The same holds for the last check below.
    EXPECT_EQ(hareket.fieldByName(u"CALC_VADE_KALANGUN"_s)->asInteger(), 1);
    EXPECT_EQ(alan(hareket, gecikmis, u"CALC_VADEDURUM"_s), u"3 GECİKTİ"_s);
    EXPECT_EQ(alan(hareket, ciro, u"CALC_VADEDURUM"_s), u"-"_s);
    EXPECT_EQ(alan(hareket, ciro, u"HSB_ODEMESEKLI"_s), u"CİRO"_s);
    EXPECT_EQ(hareket.fieldByName(u"CALC_VADE_KALANGUN"_s)->asInteger(), 0);
}

} // namespace
