// The paper row's state rule as the three editors run it, one table over a small company: two
// accounts, a cash box, a TRY and a USD bank account and a card terminal, papers in TRY and USD.
#include "cari/CariHarEkleKurallari.h"
#include "cari/CariKartKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "ceksenet/KagitKurallari.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <optional>

namespace {

// Takes a paper row through opening, typing, checking and saving, and compares what is stored with
// what is expected. In the first test each case makes its own paper, fills a dataset as a user
// would and calls fnk_KagitKontrol; an empty message leads to fnk_KagitKaydet, by way of the
// endorsement steps when the check asks for them. The second test makes writes of a save fail, and
// the third covers the numbers of notes. The fixture's accounts and boxes are shared by the cases
// of a test, so results are measured per paper or as a difference in balance.
enum class Kutu { Yok, Kasa, Banka, Pos, UsdBanka };
// Picks the endorsee in the endorsement step: Kendisi is the paper's own account a, Diger is b,
// and Yok skips the picker so that the counter row has no account.
enum class Ciro { Yok, Kendisi, Diger };

// The defaults describe a received TRY note of 500 that stays in portfolio, so a case names only
// what differs. Designated initialisers must follow the order of declaration: a field moved here
// forces the cases that use it to be reordered too.
struct Durum {
    const char* ad;
    // Chooses the wording and the number series through fnk_KagitFarki. It is independent of tur:
    // the payment form also takes kind 5, and its refusal then still speaks of notes.
    TKagitFormu form = TKagitFormu::Senet;
    int tur = 4;
    int taraf = 1; // 0 issued, 1 received
    bool ciroluBaslar = false; // R starts endorsed to the other account, with its counter row C
    // Read only together with ciroluBaslar. The row is then opened under account b, which holds
    // it, instead of a.
    bool karsiAcilir = false; // the counter row C is the row opened
    // Stored on the paper when it is made, not typed afterwards. A settlement compares it with the
    // currency of the chosen box.
    QString paraBirimi = u"TRY"_s;
    // What the user changes
    int yeniDurum = 0;
    // The value doubles as the index into the fixture's kutular array.
    Kutu kutu = Kutu::Yok;
    bool odemeTarihi = true;
    bool vade = true;
    // The amount typed, while the stored paper starts at 500 in each case. A settlement with 100
    // is therefore a part payment and refused, while 750 on a paper that stays endorsed is a plain
    // change of amount.
    double tutar = 500;
    // Puts 0 into CARIID after the row is opened, because the opening itself needs an account.
    bool cariYok = false;
    Ciro ciro = Ciro::Yok;
    // Only the stem of the number: the loop adds a slash and a running count. Left empty, the
    // number is expected from the form's own series.
    QString evrakNo = u"A-17"_s;
    // What comes of it
    QString mesaj = {}; // the refusal; then nothing is written
    // Counted as ALACAK minus BORC: collecting a received paper of 500 gives +500, paying an
    // issued one gives -500. Compared only when a box is chosen.
    double kutuFarki = 0; // the chosen box's balance moves by this
    int canliKarsi = 0; // live counter rows of R afterwards
    // Text expected when the save reports karsiSilindi. The test builds the sentence from that
    // flag, so this is in effect a yes or no about the removed counter row.
    QString bildirim = {};
};

} // namespace

class SenetFormGecis : public CekSenetDbTest {
protected:
    int a = 0, b = 0;
    // Indexed by Kutu, so the order of the enum and the slots filled in SetUp must agree. Slot 0
    // stays 0, which makes Kutu::Yok mean box id 0.
    int kutular[5] {};

    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        a = cariEkle(u"ALICI A.Ş."_s);
        b = cariEkle(u"CİRO ALAN LTD"_s);
        kutular[1] = kasaBankaEkle(u"MERKEZ KASA"_s, kbtKasa);
        kutular[2] = kasaBankaEkle(u"ZİRAAT"_s, kbtBanka);
        kutular[3] = kasaBankaEkle(u"POS 1"_s, kbtPos);
        // The one box with a currency given explicitly. The cases with Kutu::Banka count on the
        // other bank account being in TRY.
        kutular[4] = kasaBankaEkle(u"DOLAR HESABI"_s, kbtBanka, { { u"PARABIRIMID"_s, u"USD"_s } });
    }

    // Sums live rows of the box outside state 0, so a paper in portfolio adds nothing even if it
    // carries a box id. COALESCE turns the NULL sum of an unused box into 0.
    static double kutuBakiyesi(int kutuId)
    {
        auto st = conn().query(u"SELECT COALESCE(SUM(ALACAK-BORC),0) FROM "_s + tablo()
                + u" WHERE SILINDI=0 AND KASABANKAID=? AND ODEMEKODU<>0"_s,
            { kutuId });
        return st->next() ? st->value(0).toDouble() : 0;
    }
    // Counter rows point at their paper through CIROANAHAREKETID. The -1 for a query without a
    // result cannot be mistaken for a real count of 0.
    static int canliKarsiSayisi(int r)
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE SILINDI=0 AND CIROANAHAREKETID=?"_s, { r });
        return st->next() ? st->value(0).toInt() : -1;
    }
};

// Refused and accepted cases share one path up to the message. A refusal is then held against the
// table and counter images taken before the typing; an accepted case is read back column by column
// from the stored row.
TEST_F(SenetFormGecis, EveryStateChangeThroughTheOneRule)
{
    // Among the limits covered, 0.004 is above zero and still refused as a zero amount, so the
    // rule works on the rounded amount. The refusals for a missing box, a part amount and a wrong
    // currency are each tried with more than one state, form or direction.
    const Durum durumlar[] = {
        { .ad = "no account", .cariYok = true, .mesaj = u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s },
        { .ad = "issued note endorsed", .taraf = 0, .yeniDurum = 10, .ciro = Ciro::Diger,
            .mesaj = u"Sadece ALACAK Senetleri Ciro Edebilirsiniz."_s },
        { .ad = "issued cheque endorsed", .form = TKagitFormu::Cek, .tur = 5, .taraf = 0, .yeniDurum = 10,
            .ciro = Ciro::Diger, .mesaj = u"Sadece ALACAK Çekleri Ciro Edebilirsiniz."_s },
        { .ad = "payment form says SENET for a cheque", .form = TKagitFormu::Odeme, .tur = 5, .taraf = 0,
            .yeniDurum = 10, .ciro = Ciro::Diger, .mesaj = u"Sadece ALACAK Senetleri Ciro Edebilirsiniz."_s },
        { .ad = "no due date", .yeniDurum = 1, .kutu = Kutu::Kasa, .vade = false,
            .mesaj = u"HATA: VADE TARİHİ GİRİLMEMİŞ."_s },
        { .ad = "no payment date", .yeniDurum = 2, .kutu = Kutu::Banka, .odemeTarihi = false,
            .mesaj = u"HATA: Odeme Tarihi Girilmemiş."_s },
        { .ad = "cash without a box", .yeniDurum = 1, .mesaj = u"HATA: KASA seçilmemiş."_s },
        { .ad = "bank without a box", .yeniDurum = 2, .mesaj = u"HATA: KASA seçilmemiş."_s },
        { .ad = "terminal without a box", .yeniDurum = 3, .mesaj = u"HATA: KASA seçilmemiş."_s },
        { .ad = "amount 0", .tutar = 0.004, .mesaj = u"Tutar Sıfır Girdiniz."_s },
        { .ad = "negative amount refused", .tutar = -50, .mesaj = u"Tutar Sıfırdan Küçük Olamaz."_s },
        { .ad = "cash collection of a received note", .yeniDurum = 1, .kutu = Kutu::Kasa, .kutuFarki = 500 },
        { .ad = "issued cheque paid by bank", .form = TKagitFormu::Cek, .tur = 5, .taraf = 0, .yeniDurum = 2,
            .kutu = Kutu::Banka, .kutuFarki = -500 },
        // A paper holds no remainder: settled for less, the rest of the debt would vanish.
        { .ad = "part collection of a note", .yeniDurum = 1, .kutu = Kutu::Kasa, .tutar = 100,
            .mesaj = u"Evrakın tutarı 500,00: kısmi ödeme/tahsilat yapılamaz, evrak tutarının tamamı girilmeli."_s },
        { .ad = "part payment of an issued cheque", .form = TKagitFormu::Cek, .tur = 5, .taraf = 0, .yeniDurum = 2,
            .kutu = Kutu::Banka, .tutar = 300,
            .mesaj = u"Evrakın tutarı 500,00: kısmi ödeme/tahsilat yapılamaz, evrak tutarının tamamı girilmeli."_s },
        { .ad = "USD cheque into a TRY bank", .form = TKagitFormu::Cek, .tur = 5, .paraBirimi = u"USD"_s,
            .yeniDurum = 2, .kutu = Kutu::Banka,
            .mesaj = u"USD evrak yalnızca USD para birimli bir kasa/bankaya ödenir veya tahsil edilir; seçilen "
                     "kasa/banka TRY."_s },
        { .ad = "TRY note into a USD bank", .form = TKagitFormu::Odeme, .yeniDurum = 2, .kutu = Kutu::UsdBanka,
            .mesaj = u"TRY evrak yalnızca TRY para birimli bir kasa/bankaya ödenir veya tahsil edilir; seçilen "
                     "kasa/banka USD."_s },
        { .ad = "USD cheque into a USD bank", .form = TKagitFormu::Cek, .tur = 5, .paraBirimi = u"USD"_s,
            .yeniDurum = 2, .kutu = Kutu::UsdBanka, .kutuFarki = 500 },
        // The endorsee holds the paper: its counter row is never settled through our boxes.
        { .ad = "counter row of an endorsed cheque paid", .form = TKagitFormu::Odeme, .tur = 5,
            .ciroluBaslar = true, .karsiAcilir = true, .yeniDurum = 1, .kutu = Kutu::Kasa, .evrakNo = u"ÇK-9"_s,
            .mesaj = u"Bu kayıt, ciro edilen 000001 nolu evrakın ciro karşı kaydıdır; ödeme veya tahsilat "
                     "yapılamaz."_s },
        { .ad = "received note through the terminal", .form = TKagitFormu::Odeme, .yeniDurum = 3, .kutu = Kutu::Pos,
            .kutuFarki = 500 },
        { .ad = "endorsed taken back", .ciroluBaslar = true, .yeniDurum = 0, .canliKarsi = 0,
            .bildirim = u"Virman / Ciro Karşı Hesap Silindi"_s },
        { .ad = "endorsed settled in cash", .form = TKagitFormu::Cek, .tur = 5, .ciroluBaslar = true,
            .yeniDurum = 1, .kutu = Kutu::Kasa, .kutuFarki = 500, .canliKarsi = 0,
            .bildirim = u"Virman / Ciro Karşı Hesap Silindi"_s },
        { .ad = "endorsed stays endorsed", .ciroluBaslar = true, .yeniDurum = 10, .tutar = 750, .ciro = Ciro::Diger,
            .canliKarsi = 1 },
        { .ad = "USD cheque endorsed", .form = TKagitFormu::Cek, .tur = 5, .paraBirimi = u"USD"_s, .yeniDurum = 10,
            .tutar = 1000, .ciro = Ciro::Diger, .canliKarsi = 1 },
        { .ad = "payment form endorses a cheque", .form = TKagitFormu::Odeme, .tur = 5, .yeniDurum = 10,
            .ciro = Ciro::Diger, .evrakNo = QString(), .canliKarsi = 1 },
        { .ad = "endorsed to its own account", .yeniDurum = 10, .ciro = Ciro::Kendisi,
            .mesaj = u"CİRO YAPILACAK CARİ ile ASIL CARİ FARKLI OLMALI"_s },
        { .ad = "endorsed to nobody", .yeniDurum = 10, .mesaj = u"CİRO YAPILACAK CARİ KART YOK"_s },
    };
    // Raised only when a case has a stem, since the increment sits in one arm of the conditional
    // below. The first case gets A-17/1; the case without a number uses up no count.
    int sira = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const TKagitFarki& f = fnk_KagitFarki(d.form);
        // Each case's paper a number of its own: a note's number never repeats on its side.
        const QString evrakNo = d.evrakNo.isEmpty() ? QString() : u"%1/%2"_s.arg(d.evrakNo).arg(++sira);
        const QDateTime odemeTarihi(QDate(2026, 2, 14), QTime(0, 0));
        // The account goes to both fnk_CariBul and fnk_OdemeHareketAc, so the card and the row
        // opened belong together.
        int r = 0, acilanCari = a;
        if (d.ciroluBaslar) {
            // The helper returns the ids of the paper and of its counter row. Either can become r,
            // the row edited; opening the counter row also switches the account to b.
            const auto [ana, karsiSatir] = ciroluKagitEkle(a, b, d.tur, 500, QDate(2026, 4, 30),
                { { u"PARABIRIMID"_s, d.paraBirimi }, { u"ODEMETARIHI"_s, odemeTarihi } });
            r = d.karsiAcilir ? karsiSatir : ana;
            acilanCari = d.karsiAcilir ? b : a;
        } else
            r = kagitEkle(a, d.tur, d.taraf, 500, QDate(2026, 4, 30), { { u"PARABIRIMID"_s, d.paraBirimi } });
        // Taken before the save so that a counter row marked deleted can later be told from a
        // paper that had none.
        const int eskiKarsi = canliKarsiSayisi(r);
        const int kutuId = kutular[int(d.kutu)];
        // Rows of earlier cases stay in the table and keep their effect on the box, so an absolute
        // balance would depend on the order of the cases. The cash box already holds 500 when the
        // endorsed cheque is settled, and the difference is again 500.
        const double kutuOnce = kutuId ? kutuBakiyesi(kutuId) : 0;
        // Clears the stamp on the cards first. A stamp found after the save then comes from this
        // save and not from an earlier case.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"CHKart SET LASTUPDATE_HAREKET=NULL"_s);
        // Taken after the paper is made and before the typing, so a refused case has to leave
        // exactly this image.
        const QStringList once = tabloResmi(tablo());
        // With false the next number is read without being taken. The case without a number
        // expects to find this same value stored on its paper.
        const QString sayacOnce = TFonk::fnk_OtoKodVer(f.evrakSerisi, false);

        db::Dataset har, kart, liste, karsi;
        fnk_KagitAlanlariKur(har);
        fnk_KagitAlanlariKur(karsi);
        fnk_CariKartAlanlariKur(kart);
        fnk_OdemeKasaListeAlanlariKur(liste);
        fnk_CariBul(kart, acilanCari);
        // ASSERT ends the whole test, not just this case. The following lines set fields of the
        // opened row and have nothing to work on without it.
        ASSERT_TRUE(fnk_OdemeHareketAc(har, r, acilanCari));
        ASSERT_EQ(har.recordCount(), 1);
        har.edit();
        // Writes into the opened row's fields as the form's controls would. Nothing reaches the
        // table until fnk_KagitKaydet.
        const auto set = [&](const char16_t* alan, const QVariant& v) {
            har.fieldByName(QString::fromUtf16(alan))->setValue(v);
        };
        set(u"ODEMEKODU", d.yeniDurum);
        set(u"TUTAR", d.tutar);
        set(u"EVRAKNO", evrakNo);
        set(u"ODEMETARIHI", d.odemeTarihi ? QVariant(odemeTarihi) : QVariant());
        set(u"KASABANKAID", kutuId);
        // The paper is stored with a due date of 30.04.2026, so the missing date has to be typed
        // away here.
        if (!d.vade)
            set(u"VADETARIHI", QVariant());
        if (d.cariYok)
            set(u"CARIID", 0);
        // A nonzero result marks a state that goes through a box and says which kind to list. For
        // the other states the list keeps its fields but is not opened.
        if (const int kasaTuru = fnk_KagitKasaTuru(d.yeniDurum))
            fnk_OdemeKasaListesiAc(liste, kasaTuru);

        // Takes the program's messages for the length of this case, so no dialog waits for a user.
        Dialogs::ScriptedAnswers cevaplar;
        TKagitKontrol k = fnk_KagitKontrol(har, liste, f);
        // An empty message counts as permission only once okundu is true, hence the order of these
        // two checks.
        ASSERT_TRUE(k.okundu);
        TKagitKayit kayit;
        QString mesaj = k.gecis.mesaj;
        // Three outcomes: a message means no save at all, ciroSayfasi sends the paper through the
        // endorsement steps, and otherwise it is saved directly without a counter row.
        if (mesaj.isEmpty() && k.gecis.ciroSayfasi) {
            // The endorsement page: the counter row prepared, the endorsee picked, then " KAYDET".
            fnk_CariHarBagliAc(karsi, r);
            // The paper's live counter row, if there is one, was opened into karsi just before. A
            // paper that stays endorsed must therefore end with one counter row and not two. The
            // account name given here ends up in the counter row's description.
            fnk_KarsiSatirHazirla(karsi, har, u"ALICI A.Ş."_s, f);
            const int ciroCari = d.ciro == Ciro::Diger ? b : d.ciro == Ciro::Kendisi ? a : 0;
            // The picker is skipped for Ciro::Yok, so the empty account is caught by the page's
            // check. Picking the paper's own account is refused here already.
            if (d.ciro != Ciro::Yok && !fnk_KarsiCariSec(karsi, har, ciroCari, u"X"_s, mesaj)) {
                EXPECT_EQ(mesaj, d.mesaj) << "at the picker";
            }
            // The page checks the counter row's account again: a refused pick left it empty.
            mesaj = fnk_CiroKontrol(a, d.ciro == Ciro::Kendisi ? a : karsi.fieldByName(u"CARIID"_s)->asInteger());
            if (mesaj.isEmpty())
                kayit = fnk_KagitKaydet(har, kart, liste, f, &karsi);
        } else if (mesaj.isEmpty()) {
            // No counter row is handed over, also when the paper was endorsed before. The save
            // finds and removes the old one itself and reports it in karsiSilindi.
            kayit = fnk_KagitKaydet(har, kart, liste, f, nullptr);
        }
        EXPECT_EQ(mesaj, d.mesaj);
        if (!d.mesaj.isEmpty()) {
            EXPECT_EQ(tabloResmi(tablo()), once) << "a refusal writes nothing";
            // A number must not be used up by a refusal, otherwise the series would have a gap.
            EXPECT_EQ(TFonk::fnk_OtoKodVer(f.evrakSerisi, false), sayacOnce);
            continue;
        }
        // The save has to update the opened row. Another id would mean a second row, and the reads
        // below would look at the wrong one.
        ASSERT_EQ(kayit.id, r);
        EXPECT_EQ(kayit.karsiSilindi ? u"Virman / Ciro Karşı Hesap Silindi"_s : QString(), d.bildirim);
        EXPECT_EQ(deger(r, u"ODEMEKODU"_s).toInt(), d.yeniDurum);
        const double tutar = d.tutar;
        // The typed amount lands on the side of the paper and the other side is 0. The received
        // note retyped to 750 has ALACAK 750 and BORC 0.
        EXPECT_DOUBLE_EQ(deger(r, u"BORC"_s).toDouble(), d.taraf == 0 ? tutar : 0);
        EXPECT_DOUBLE_EQ(deger(r, u"ALACAK"_s).toDouble(), d.taraf == 1 ? tutar : 0);
        // The box id belongs to the row only in states that go through a box; the stored box name
        // must be filled in exactly those states.
        EXPECT_EQ(deger(r, u"KASABANKAID"_s).toInt(), fnk_KagitKasaTuru(d.yeniDurum) ? kutuId : 0);
        EXPECT_EQ(deger(r, u"KASABANKAADI"_s).toString().isEmpty(), fnk_KagitKasaTuru(d.yeniDurum) == 0);
        EXPECT_FALSE(deger(r, u"ODEMETARIHI"_s).isNull()) << "kept whatever the state";
        {
            // Looks at a, the owner of the paper. The block keeps this query's st apart from those
            // below.
            auto st = conn().query(
                u"SELECT LASTUPDATE_HAREKET FROM "_s + AktifTabloOnEki + u"CHKart WHERE CARIID=?"_s, { a });
            ASSERT_TRUE(st->next());
            EXPECT_FALSE(st->value(0).isNull()) << "the card's stamp";
        }
        // Without a box there is no balance to compare.
        if (kutuId) {
            EXPECT_DOUBLE_EQ(kutuBakiyesi(kutuId) - kutuOnce, d.kutuFarki);
        }
        EXPECT_EQ(canliKarsiSayisi(r), d.canliKarsi);
        // The number peeked at before the save must be the one stored, so the save took the next
        // number of the form's series and not a later one.
        if (d.evrakNo.isEmpty())
            EXPECT_EQ(deger(r, u"EVRAKNO"_s).toString(), sayacOnce) << "numbered from the form's series";
        else
            EXPECT_EQ(deger(r, u"EVRAKNO"_s).toString(), evrakNo);
        // Covers papers that lost their counter row in this save. The query leaves out the SILINDI
        // filter because the row it looks for is marked deleted.
        if (eskiKarsi > 0 && d.canliKarsi == 0) {
            // Marked deleted, not removed, with the user and the time.
            auto st = conn().query(u"SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s + tablo()
                    + u" WHERE CIROANAHAREKETID=?"_s,
                { r });
            ASSERT_TRUE(st->next());
            EXPECT_EQ(st->value(0).toInt(), 1);
            EXPECT_EQ(st->value(1).toInt(), kKullaniciId);
            EXPECT_FALSE(st->value(2).isNull());
        }
        // The counter row mirrors the paper on the endorsee's account: for the USD cheque of 1000,
        // a has ALACAK 1000 and b gets BORC 1000. It is an issued row in portfolio state, although
        // the paper itself is in state 10.
        if (d.canliKarsi == 1) {
            auto st = conn().query(u"SELECT CARIID, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, BORC, ALACAK, PARABIRIMID, "
                                   "EVRAKNO, VADETARIHI, ACIKLAMA FROM "_s
                    + tablo() + u" WHERE SILINDI=0 AND CIROANAHAREKETID=?"_s,
                { r });
            ASSERT_TRUE(st->next());
            EXPECT_EQ(st->value(0).toInt(), b);
            EXPECT_EQ(st->value(1).toInt(), d.tur) << "the paper's own kind";
            EXPECT_EQ(st->value(2).toInt(), 0);
            EXPECT_EQ(st->value(3).toInt(), 0);
            // For the paper that was endorsed from the start, the typed 750 has to reach its
            // counter row as well.
            EXPECT_DOUBLE_EQ(st->value(4).toDouble(), tutar);
            EXPECT_DOUBLE_EQ(st->value(5).toDouble(), 0);
            EXPECT_EQ(st->value(6).toString(), d.paraBirimi) << "R's currency";
            // Compared with the stored paper and not with the case, so it also holds when the
            // number came from the series.
            EXPECT_EQ(st->value(7).toString(), deger(r, u"EVRAKNO"_s).toString());
            EXPECT_EQ(st->value(8), deger(r, u"VADETARIHI"_s));
            // A counter row made in advance by the fixture's helper carries that helper's text, so
            // the description is checked only where this case created the row.
            if (!d.ciroluBaslar) {
                EXPECT_EQ(st->value(9).toString(), u"CİRO EDİLDİ : ALICI A.Ş."_s);
            }
        }
    }
}

// The Nth write of a save failing leaves the file as it was (rows, counters, card stamps) and the
// rows as typed, so that the next try writes the same.
TEST_F(SenetFormGecis, FailedWriteKeepsTheFileAsItWas)
{
    // Four saves with different sets of writes: a number taken from a counter, two rows written
    // together, a counter row removed, and a settlement through a box.
    enum class Is { YeniSenet, Ciro, GeriAl, Tahsil };
    const std::pair<const char*, Is> isler[] = { { "new note numbered", Is::YeniSenet },
        { "endorse with the counter row", Is::Ciro }, { "take back into portfolio", Is::GeriAl },
        { "settle through the bank", Is::Tahsil } };
    for (const auto& [ad, is] : isler) {
        SCOPED_TRACE(ad);
        // 0 stands for a paper not yet stored; fnk_OdemeHareketAc then opens without an existing
        // row.
        int r = 0;
        if (is == Is::GeriAl)
            r = ciroluKagitEkle(a, b, kCek, 400).first;
        else if (is != Is::YeniSenet)
            r = kagitEkle(a, kCek, 1, 400);
        const TKagitFarki& f = fnk_KagitFarki(is == Is::YeniSenet ? TKagitFormu::Senet : TKagitFormu::Cek);
        // The three tables a save touches: the paper rows, the counters and the cards with their
        // stamps. A change left in one of them after a failed save shows up as a different image.
        const auto resim = [] {
            return tabloResmi(tablo()) + tabloResmi(AktifTabloOnEki + u"Kodlar"_s)
                + tabloResmi(AktifTabloOnEki + u"ChKart"_s);
        };
        db::Dataset har, kart, liste, karsi;
        fnk_KagitAlanlariKur(har);
        fnk_KagitAlanlariKur(karsi);
        fnk_CariKartAlanlariKur(kart);
        fnk_OdemeKasaListeAlanlariKur(liste);
        fnk_CariBul(kart, a);
        // The user's typing, once: a failed save leaves it for the next try.
        ASSERT_TRUE(fnk_OdemeHareketAc(har, r, a));
        if (is == Is::YeniSenet) {
            // Adds the row itself, so edit() is not called on this path. The number is left to the
            // save, which makes the counter one of the writes that can fail.
            fnk_KagitYeniSatir(har, kart, f);
            har.fieldByName(u"TUTAR"_s)->setValue(250.0);
            har.fieldByName(u"ISLEMKODU"_s)->setValue(1);
            har.fieldByName(u"VADETARIHI"_s)->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        } else {
            har.edit();
            // 10 endorses the cheque, 2 settles it through a bank, and 0 returns the endorsed one
            // to portfolio.
            const int durum = is == Is::Ciro ? 10 : is == Is::Tahsil ? 2 : 0;
            har.fieldByName(u"ODEMEKODU"_s)->setValue(durum);
            if (is == Is::Tahsil) {
                fnk_OdemeKasaListesiAc(liste, 2);
                har.fieldByName(u"KASABANKAID"_s)->setValue(kutular[2]);
                har.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
            }
            // Prepared once, outside the repeated save. Both har and karsi must keep their
            // contents through the failed tries for the final one to write the pair.
            if (is == Is::Ciro) {
                fnk_CariHarBagliAc(karsi, r);
                fnk_KarsiSatirHazirla(karsi, har, u"ALICI A.Ş."_s, f);
                QString mesaj;
                ASSERT_TRUE(fnk_KarsiCariSec(karsi, har, b, u"CİRO ALAN LTD"_s, mesaj));
            }
        }
        // Declared outside the lambda because the checks after the loop of failures need the id of
        // the save that succeeded.
        int id = 0;
        // The helper gets the save, the image to compare after each failure and the message
        // expected then. The save reports success by returning true; the result is how many tries
        // failed.
        const int basarisiz = yazmaHatalariyla(
            [&] {
                id = fnk_KagitKaydet(har, kart, liste, f, is == Is::Ciro ? &karsi : nullptr).id;
                return id > 0;
            },
            resim, u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
        // With no failed try the comparison of images would not have run, and the case would prove
        // nothing.
        EXPECT_GE(basarisiz, 1);
        ASSERT_GT(id, 0);
        if (is == Is::YeniSenet) {
            EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), u"000001"_s) << "one number taken, by the save that stood";
        }
        if (is == Is::Ciro) {
            EXPECT_EQ(canliKarsiSayisi(id), 1);
        }
        if (is == Is::GeriAl) {
            EXPECT_EQ(canliKarsiSayisi(id), 0);
        }
        // An absolute balance is enough here, since no other case of this test goes through the
        // bank.
        if (is == Is::Tahsil) {
            EXPECT_DOUBLE_EQ(kutuBakiyesi(kutular[2]), 400);
        }
    }
}

// Notes entered one by one and instalment runs number on their own counters, yet a number never
// repeats among the live notes of a side: the form passes over held numbers and refuses a typed one.
TEST_F(SenetFormGecis, ANotesNumberNeverRepeatsAmongTheLiveNotesOfItsSide)
{
    // An instalment run of received notes took 000001 and 000002 of its counter; the issued side's
    // 000003 and a deleted received 000003 hold nothing on this side.
    kagitEkle(a, 4, 1, 100, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000001"_s } });
    kagitEkle(a, 4, 1, 100, QDate(2026, 5, 31), { { u"EVRAKNO"_s, u"000002"_s } });
    kagitEkle(a, 4, 0, 100, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000003"_s } });
    kagitEkle(a, 4, 1, 100, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"000003"_s }, { u"SILINDI"_s, true } });
    const TKagitFarki& f = fnk_KagitFarki(TKagitFormu::Senet);
    // Builds the refusal text with the number as the rule compares it: for " 000001 " typed with
    // blanks the message names 000001.
    const auto tutuldu = [](const QString& no) {
        return u"%1 numaralı bir alacak senedi zaten var. Senet numaraları tekrarlanamaz; başka bir numara girin."_s.arg(no);
    };
    // The cases run in order on one table. The first finds 000001 and 000002 held and stores
    // 000003 on the received side; the number button at the end builds on that.
    const struct {
        const char* ad;
        int taraf;
        QString yazilan;
        QString mesaj; // empty: stored
        QString saklanan;
    } durumlar[] = {
        { "empty: the counter passes over the held numbers", 1, QString(), {}, u"000003"_s },
        { "typed and held", 1, u"000002"_s, tutuldu(u"000002"_s), {} },
        { "typed with blanks and held", 1, u" 000001 "_s, tutuldu(u"000001"_s), {} },
        { "held on the other side only", 0, u"000001"_s, {}, u"000001"_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Dialogs::ScriptedAnswers cevap;
        db::Dataset har, kart, liste;
        fnk_KagitAlanlariKur(har);
        fnk_CariKartAlanlariKur(kart);
        fnk_OdemeKasaListeAlanlariKur(liste);
        fnk_CariBul(kart, a);
        ASSERT_TRUE(fnk_OdemeHareketAc(har, 0, a));
        fnk_KagitYeniSatir(har, kart, f);
        har.fieldByName(u"TUTAR"_s)->setValue(250.0);
        // The side has to be set before the check, because held numbers are looked up per side.
        har.fieldByName(u"ISLEMKODU"_s)->setValue(d.taraf);
        har.fieldByName(u"EVRAKNO"_s)->setValue(d.yazilan);
        har.fieldByName(u"VADETARIHI"_s)->setValue(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        const QStringList once = tabloResmi(tablo());
        const TKagitKontrol k = fnk_KagitKontrol(har, liste, f);
        ASSERT_TRUE(k.okundu);
        EXPECT_EQ(k.gecis.mesaj, d.mesaj);
        if (!d.mesaj.isEmpty()) {
            // The save is called although the check has refused. It must apply the number rule
            // itself and return id 0, so that a caller without the check cannot store a repeated
            // number either.
            EXPECT_EQ(fnk_KagitKaydet(har, kart, liste, f, nullptr).id, 0);
            EXPECT_EQ(tabloResmi(tablo()), once);
            continue;
        }
        const int id = fnk_KagitKaydet(har, kart, liste, f, nullptr).id;
        ASSERT_GT(id, 0);
        EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), d.saklanan);
    }
    // The number button follows the same rule.
    db::Dataset har, kart;
    fnk_KagitAlanlariKur(har);
    fnk_CariKartAlanlariKur(kart);
    fnk_CariBul(kart, a);
    ASSERT_TRUE(fnk_OdemeHareketAc(har, 0, a));
    fnk_KagitYeniSatir(har, kart, f);
    // Set before the number is asked for: the button looks for a free number on the row's side.
    har.fieldByName(u"ISLEMKODU"_s)->setValue(1);
    fnk_KagitEvrakNoVer(har, f.evrakSerisi);
    // The received side now holds 000001 to 000003, the last from the first case above, which
    // leaves 000004. This row is not saved.
    EXPECT_EQ(har.fieldByName(u"EVRAKNO"_s)->asString(), u"000004"_s);
}
