// The portfolio's rows on a small company: the endorsee's title of live counter rows only, the
// kind and account of the screen, the state filter, typed quote and wildcards found literally,
// whole end days, and a row's side and number before it posts; the query plan on the indexes.
#include "tests/ceksenet/CekSenetDbTest.h"

#include "cari/CariEkstreKurallari.h"
#include "ceksenet/PortfoyKurallari.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetAdapter.h"

namespace {

// The dataset is a fixture member, so a test can open it once and go on moving, editing and
// cancelling on the same rows. The account a is the one searched for; b receives its endorsed
// papers.
class PortfoyKurallari : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        fnk_PortfoyHareketAlanlariKur(d);
        a = cariEkle(u"ALICI A.Ş."_s);
        b = cariEkle(u"CİRO ALAN LTD"_s);
    }

    // An endorsed note of `a` whose counter row on `b` carries the endorsee's title.
    int cirolu(double tutar, bool karsiSilindi = false)
    {
        // r is the paper's row on a, c the counter row on b that the endorsement created.
        const auto [r, c] = ciroluKagitEkle(a, b, kSenet, tutar);
        // Only the counter row is touched. With karsiSilindi it keeps its title but is marked
        // deleted, so a missing title in the list can come only from the deletion.
        conn().exec(u"UPDATE "_s + tablo() + u" SET UNVAN=?, SILINDI=? WHERE CARIHAREKETID=?"_s,
            { u"CİRO ALAN LTD"_s, karsiSilindi, c });
        return r;
    }
    // The default kind lists the notes; the cheque tests pass kCek.
    TEkstreArama arama(int tur = 4) const
    {
        TEkstreArama x;
        x.cariId = a;
        x.hareketTuru = tur;
        return x;
    }
    // Per listed row: "id|sum_CIRO_UNVAN" (NULL as "null").
    QStringList liste(const TEkstreArama& x)
    {
        // Each call reopens d with the given search and leaves it past the last row, so a caller
        // that wants a row afterwards has to move there first.
        EXPECT_TRUE(fnk_PortfoyAc(d, x));
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            // NULL is written out as "null" because an empty title would otherwise look the same:
            // "12|null" against "12|".
            const db::Field* f = d.fieldByName(u"sum_CIRO_UNVAN"_s);
            out << QString::number(d.fieldByName(u"CARIHAREKETID"_s)->asInteger()) + u"|"_s
                    + (f->isNull() ? u"null"_s : f->asString());
        }
        return out;
    }

    db::Dataset d;
    int a = 0;
    int b = 0;
};

TEST_F(PortfoyKurallari, RowsOfTheKindAndAccountWithTheEndorseeOfALiveCounterRow)
{
    const int acik = kagitEkle(a, kSenet, 0, 500);
    const int r = cirolu(700);
    // The paper itself stays alive here; only its counter row is deleted. It must still be listed,
    // but without an endorsee.
    const int rSilinmisKarsi = cirolu(800, true);
    kagitEkle(a, kCek, 0, 900); // a cheque: not on the note screen
    kagitEkle(b, kSenet, 0, 300); // another account's note
    kagitEkle(a, kSenet, 0, 100, QDate(2026, 4, 30), { { u"SILINDI"_s, true } });
    EXPECT_EQ(liste(arama()),
        (QStringList { u"%1|null"_s.arg(acik), u"%1|CİRO: CİRO ALAN LTD"_s.arg(r), u"%1|null"_s.arg(rSilinmisKarsi) }));
    // Of a's papers only the 900 cheque is of this kind.
    EXPECT_EQ(liste(arama(kCek)).size(), 1);

    // For an endorsed paper (code 10) the endorsee's text wins over the cash desk's name; for code
    // 1 the cash desk's name is shown.
    EXPECT_EQ(fnk_PortfoyOdemeYeri(10, u"CİRO: CİRO ALAN LTD"_s, u"MERKEZ KASA"_s), u"CİRO: CİRO ALAN LTD"_s);
    EXPECT_EQ(fnk_PortfoyOdemeYeri(1, QString(), u"MERKEZ KASA"_s), u"MERKEZ KASA"_s);
}

TEST_F(PortfoyKurallari, FiltersOfThePanel)
{
    // The record time of 15:30 matters: a range ending on 5 March that stopped at midnight would
    // miss this row.
    const int acik = kagitEkle(a, kSenet, 0, 500, QDate(2026, 4, 10),
        { { u"ACIKLAMA"_s, u"%50 peşin_kalan"_s }, { u"TARIH"_s, QDateTime(QDate(2026, 3, 5), QTime(15, 30)) } });
    // This text is the counterpart of the one above: it has "50" without the percent sign and "n
    // k" with a space. If % or _ acted as a wildcard, searching "%50" or "n_k" would find both
    // rows instead of one. Its due date, 20 May, is also the last day of the range tried below.
    const int kasa = kagitEkle(a, kSenet, 1, 250, QDate(2026, 5, 20),
        { { u"ODEMEKODU"_s, 1 }, { u"ACIKLAMA"_s, u"O'Brien 50 peşin kalan"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    const int r = cirolu(700);
    const auto ids = [&](const TEkstreArama& x) {
        QStringList out;
        // Only the id before the bar is kept, in listed order, so the cases compare the order as
        // well as the choice of rows.
        for (const QString& s : liste(x))
            out << s.section(u'|', 0, 0);
        return out.join(u',');
    };
    const auto n = [](int id) { return QString::number(id); };
    struct Durum {
        const char* ad;
        std::function<void(TEkstreArama&)> kur;
        QString beklenen;
    };
    const QList<Durum> durumlar {
        { "all states, by date", [](TEkstreArama&) {}, n(kasa) + u","_s + n(r) + u","_s + n(acik) },
        { "in portfolio", [](TEkstreArama& x) { x.odemeKodu = 0; }, n(acik) },
        { "endorsed", [](TEkstreArama& x) { x.odemeKodu = 10; }, n(r) },
        { "currency", [](TEkstreArama& x) { x.paraBirimi = u"USD"_s; }, n(kasa) },
        { "percent literal", [](TEkstreArama& x) { x.aciklama = u"%50"_s; }, n(acik) },
        { "underscore literal", [](TEkstreArama& x) { x.aciklama = u"n_k"_s; }, n(acik) },
        { "quote", [](TEkstreArama& x) { x.aciklama = u"O'B"_s; }, n(kasa) },
        { "record date's whole end day",
            [](TEkstreArama& x) { x.tarih = { true, QDate(2026, 3, 5), QDate(2026, 3, 5) }; }, n(acik) },
        { "due range", [](TEkstreArama& x) { x.vade = { true, QDate(2026, 5, 1), QDate(2026, 5, 20) }; }, n(kasa) },
    };
    for (const Durum& c : durumlar) {
        // Every case starts from a fresh search, so one filter can't narrow the next.
        TEkstreArama x = arama();
        c.kur(x);
        EXPECT_EQ(ids(x), c.beklenen) << c.ad;
    }
}

TEST_F(PortfoyKurallari, RowBeforePostTakesOneSideAndANumber)
{
    // The empty number is what makes the rule below draw one from the series.
    const int id = kagitEkle(a, kSenet, 0, 500, QDate(2026, 4, 30), { { u"EVRAKNO"_s, QString() } });
    ASSERT_TRUE(fnk_PortfoyAc(d, arama()));
    const TEkstreKarti kart { a, u"ALICI A.Ş."_s, QString() };
    struct Durum {
        double borc, alacak;
        int islem;
        double tutar;
    };
    // 120.004 on the debit side is rounded to 120 on side 0. A debit of -5 beside a credit of 40
    // doesn't count as a side, so the row becomes 40 on side 1 and its debit is cleared.
    for (const Durum& c : { Durum { 120.004, 0, 0, 120 }, Durum { 0, 75.5, 1, 75.5 }, Durum { -5, 40, 1, 40 } }) {
        d.edit();
        d.fieldByName(u"BORC"_s)->setValue(c.borc);
        d.fieldByName(u"ALACAK"_s)->setValue(c.alacak);
        ASSERT_TRUE(fnk_PortfoyKayitOncesi(d, kart));
        EXPECT_EQ(d.fieldByName(u"ISLEMKODU"_s)->asInteger(), c.islem) << c.borc;
        EXPECT_DOUBLE_EQ(d.fieldByName(u"TUTAR"_s)->asFloat(), c.tutar) << c.borc;
        // The column opposite the chosen side must be zero: BORC for side 1, ALACAK for side 0.
        EXPECT_DOUBLE_EQ(d.fieldByName(c.islem ? u"BORC"_s : u"ALACAK"_s)->asFloat(), 0) << c.borc;
        // Cancelling puts the stored row back, so the next case doesn't inherit these amounts.
        d.cancel();
    }
    // The number is taken from the account movements' series; a second row takes the next one.
    d.edit();
    ASSERT_TRUE(fnk_PortfoyKayitOncesi(d, kart));
    const QString ilk = d.fieldByName(u"EVRAKNO"_s)->asString();
    EXPECT_FALSE(ilk.isEmpty());
    EXPECT_EQ(d.fieldByName(u"UNVAN"_s)->asString(), u"ALICI A.Ş."_s);
    EXPECT_FALSE(d.fieldByName(u"REF_NO"_s)->asString().isEmpty());
    d.post();
    // The number is read from the table, which shows that the post stored it and not just the edit
    // buffer.
    EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), ilk);
    d.edit();
    // Clearing the number asks for a new one. The first is now stored, so the series must have
    // moved on.
    d.fieldByName(u"EVRAKNO"_s)->setValue(QString());
    ASSERT_TRUE(fnk_PortfoyKayitOncesi(d, kart));
    EXPECT_NE(d.fieldByName(u"EVRAKNO"_s)->asString(), ilk);
    d.cancel();

    d.edit();
    // Without an account card the row is refused, although the same row passed with kart just
    // before.
    EXPECT_FALSE(fnk_PortfoyKayitOncesi(d, TEkstreKarti {}));
    d.cancel();
}

// A note typed over in the portfolio keeps the notes' one rule: a number held by another live
// note of its side is refused, its own number and a cheque's are not checked against notes.
TEST_F(PortfoyKurallari, ANoteTypedOverTakesNoNumberAnotherNoteOfItsSideHolds)
{
    kagitEkle(a, kSenet, 1, 100, QDate(2026, 4, 30), { { u"EVRAKNO"_s, u"S-7"_s } });
    const int id = kagitEkle(a, kSenet, 1, 200, QDate(2026, 5, 31), { { u"EVRAKNO"_s, u"S-8"_s } });
    const int cek = kagitEkle(a, kCek, 1, 300, QDate(2026, 5, 31), { { u"EVRAKNO"_s, u"C-1"_s } });
    const TEkstreKarti kart { a, u"ALICI A.Ş."_s, QString() };
    // The rows typed over are on side 1, as is the note holding S-7. The cheque may take S-7
    // because only notes are compared with notes.
    const struct {
        int tur, satir;
        const char16_t* no;
        bool gecer;
    } durumlar[] = {
        { kSenet, id, u"S-7", false },
        { kSenet, id, u"s-7 ", false }, // the engines compare text without case
        { kSenet, id, u"S-8", true }, // its own
        { kSenet, id, u"S-9", true },
        { kCek, cek, u"S-7", true },
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(c.no).toStdString());
        ASSERT_TRUE(fnk_PortfoyAc(d, arama(c.tur)));
        ASSERT_TRUE(d.locate(u"CARIHAREKETID"_s, c.satir));
        d.edit();
        // The side is worked out from the debit and credit, so the credit is filled from the
        // amount to keep the row on side 1.
        d.fieldByName(u"ALACAK"_s)->setValue(d.fieldByName(u"TUTAR"_s)->asFloat());
        d.fieldByName(u"EVRAKNO"_s)->setValue(QString::fromUtf16(c.no));
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(fnk_PortfoyKayitOncesi(d, kart), c.gecer);
        // An accepted number asks nothing. A refused one gives exactly one message, quoting the
        // number trimmed but in the case typed: "s-7 " appears as s-7.
        EXPECT_EQ(cevap.texts(),
            c.gecer ? QStringList()
                    : QStringList { u"%1 numaralı bir alacak senedi zaten var. Senet numaraları tekrarlanamaz; "
                                    "başka bir numara girin."_s.arg(QString::fromUtf16(c.no).trimmed()) });
        d.cancel();
    }
}

TEST_F(PortfoyKurallari, RowsAndEndorseeAreReadThroughTheirIndexes)
{
    const TSorgu q = fnk_PortfoySorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), arama());
    // As the program opens it: its own macros translated first.
    auto st = conn().query(u"EXPLAIN QUERY PLAN "_s + adaptJetToSqlite(TFonkDB::fnk_SQL_Suz(q.sql)), q.params);
    // The fourth column of SQLite's plan rows is the readable step, such as a SEARCH or SCAN with
    // its index.
    QString plan;
    while (st->next())
        plan += st->value(3).toString() + u"\n"_s;
    EXPECT_TRUE(plan.contains(u"tblMAIN USING INDEX"_s) && plan.contains(u"CARIID"_s)) << plan.toStdString();
    EXPECT_TRUE(plan.contains(u"tblCIRO USING INDEX"_s) && plan.contains(u"CIROANAHAREKETID"_s)) << plan.toStdString();
    // This check is needed besides the two above: a walk through a whole index reads "SCAN tblMAIN
    // USING INDEX", which would satisfy them too.
    EXPECT_FALSE(plan.contains(u"SCAN tblMAIN"_s) || plan.contains(u"SCAN tblCIRO"_s)) << plan.toStdString();
}

} // namespace

TEST_F(PortfoyKurallari, SavingAnEndorsedPaperGivesItsCounterRowTheSameNumber)
{
    const auto [r, c] = ciroluKagitEkle(a, b, kSenet, 700);
    ASSERT_TRUE(fnk_PortfoyAc(d, arama()));
    ASSERT_TRUE(d.locate(u"CARIHAREKETID"_s, r));
    EXPECT_EQ(fnk_PortfoySatiriKaydet(d), 0); // nothing being edited

    // A failing write keeps both rows as they were.
    d.edit();
    // The number is changed on a's row only; the counter row has to follow through the save.
    d.fieldByName(u"EVRAKNO"_s)->setValue(u"SN-777"_s);
    Dialogs::ScriptedAnswers cevap;
    yazmaHatasiKur(2, { tablo() });
    EXPECT_EQ(fnk_PortfoySatiriKaydet(d), -1);
    yazmaHatasiKaldir();
    // Both numbers are read from the table. If the two writes weren't undone together, one row
    // would show SN-777 and the other 000001.
    EXPECT_EQ(deger(r, u"EVRAKNO"_s).toString(), u"000001"_s);
    EXPECT_EQ(deger(c, u"EVRAKNO"_s).toString(), u"000001"_s);

    // The failed save may leave the row in edit or back in browse. Either is accepted, and the
    // number is typed again in case the edit was lost.
    if (d.state() == db::RowSet::State::Browse)
        d.edit();
    d.fieldByName(u"EVRAKNO"_s)->setValue(u"SN-777"_s);
    EXPECT_EQ(fnk_PortfoySatiriKaydet(d), 1);
    EXPECT_EQ(deger(r, u"EVRAKNO"_s).toString(), u"SN-777"_s);
    EXPECT_EQ(deger(c, u"EVRAKNO"_s).toString(), u"SN-777"_s);
}
