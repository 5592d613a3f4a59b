// The e-invoice list without its window: the search key it sends, the matching of the
// integrator's invoices to this period's headers and the status stored there.
#include "edonusum/EFaturaListeKurallari.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

namespace {

// Each test works on header rows it inserts itself, runs the matching and then reads the status
// back from the database, so a status counts as stored only if it reached the header row.
class EFaturaListeKurallari : public FaturaBaslikDbTest {
protected:
    // Seller and buyer get different names and tax numbers, so a row that takes its party from the
    // wrong side fails the check. The default status has no blanks, so it is expected back
    // unchanged.
    static TEFaturaListeOgesi oge(const QString& no, const QString& ettn, const QString& durum = u"SEND-SUCCEED"_s)
    {
        TEFaturaListeOgesi o;
        o.ID = no;
        o.UUID = ettn;
        o.STATUS = durum;
        o.SUPPLIER = u"SATICI A.Ş."_s;
        o.CUSTOMER = u"ALICI LTD."_s;
        o.SENDER = u"1111111111"_s;
        o.RECEIVER = u"2222222222"_s;
        o.ISSUE_DATE = QDate(2026, 12, 1);
        return o;
    }
    // A NULL column and an empty one both read as an empty string here, so isEmpty() means that no
    // status is stored.
    static QString durumKodu(int id) { return baslikDegeri(id, u"EFATURA_DURUMKODUTXT"_s).toString(); }
};

TEST_F(EFaturaListeKurallari, TheSearchKeyFollowsTheFieldTheDirectionAndTheThreshold)
{
    // An invoice number of 3 characters leaves all four search fields empty, while the 4 of "EFA2"
    // are sent as ID. A tax number belongs to the other party: it goes to SENDER for incoming
    // invoices (1, IN) and to RECEIVER for outgoing ones (0, OUT).
    const struct {
        int islem;
        QString alan, metin;
        QString id, uuid, sender, receiver, yon;
    } durumlar[] = {
        { 0, u"FATURANO"_s, u"EFA"_s, {}, {}, {}, {}, u"OUT"_s }, // 3 characters: not sent
        { 0, u"FATURANO"_s, u"EFA2"_s, u"EFA2"_s, {}, {}, {}, u"OUT"_s },
        { 1, u"ETTNNO"_s, u"abcd-1"_s, {}, u"abcd-1"_s, {}, {}, u"IN"_s },
        { 1, u"VERGINO"_s, u"1234567890"_s, {}, {}, u"1234567890"_s, {}, u"IN"_s },
        { 0, u"VERGINO"_s, u"1234567890"_s, {}, {}, {}, u"1234567890"_s, u"OUT"_s },
    };
    for (const auto& d : durumlar) {
        TEFaturaListeArama a;
        a.islemKodu = d.islem;
        a.aramaAlani = d.alan;
        a.aramaMetni = d.metin;
        a.sonucSayisi = 7;
        a.baslangic = QDate(2026, 1, 1);
        a.bitis = QDate(2026, 1, 31);
        const TEFaturaAramaAnahtari k = fnk_EFaturaAramaAnahtari(a);
        EXPECT_EQ(k.LIMIT, 7);
        EXPECT_EQ(k.ID, d.id) << d.metin.toStdString();
        EXPECT_EQ(k.UUID, d.uuid);
        EXPECT_EQ(k.SENDER, d.sender);
        EXPECT_EQ(k.RECEIVER, d.receiver);
        EXPECT_EQ(k.DIRECTION, d.yon);
        EXPECT_EQ(k.START_DATE, QDate(2026, 1, 1));
        EXPECT_EQ(k.END_DATE, QDate(2026, 1, 31));
    }
    // With the date choice off, both limits must be unset, not filled with some default date.
    TEFaturaListeArama tarihsiz;
    tarihsiz.tarihSecili = false;
    EXPECT_FALSE(fnk_EFaturaAramaAnahtari(tarihsiz).START_DATE.has_value());
    EXPECT_FALSE(fnk_EFaturaAramaAnahtari(tarihsiz).END_DATE.has_value());
    EXPECT_EQ(fnk_EFaturaListeBasligi(0), u"GİDEN (SATIŞ) FATURALARI"_s);
    EXPECT_EQ(fnk_EFaturaListeBasligi(1), u"GELEN (ALIŞ) FATURALARI"_s);
}

TEST_F(EFaturaListeKurallari, InvoicesMatchLiveHeadersByNumberOrEttnAndStoreTheirStatus)
{
    const int cari = cariEkle(u"ALICI LTD."_s);
    // The only header with a customer, so its row must carry that customer's ID; the other rows
    // expect 0.
    const int noIle = faturaEkle({ { u"EVRAKNO"_s, u"EFA2026000000001"_s }, { u"CARIID"_s, cari } });
    // Its number differs from the invoice's, EFA2026000000002, so only the ETTN can link the two.
    const int ettnIle = faturaEkle({ { u"EVRAKNO"_s, u"SF-9"_s }, { u"EFATURA_ETTN"_s, u"ETTN-2"_s } });
    // Pairs with the invoice that has neither number nor ETTN: two empty values must not count as
    // a match.
    const int bos = faturaEkle({ { u"EVRAKNO"_s, QString() }, { u"EFATURA_ETTN"_s, QString() } });
    const int silinmis = faturaEkle({ { u"EVRAKNO"_s, u"EFA2026000000003"_s }, { u"SILINDI"_s, true } });
    // Two live headers share one number. The one inserted first is linked and gets the status; the
    // second stays untouched.
    const int ilk = faturaEkle({ { u"EVRAKNO"_s, u"EFA2026000000004"_s } });
    const int ikinci = faturaEkle({ { u"EVRAKNO"_s, u"EFA2026000000004"_s } });

    const QList<TEFaturaListeOgesi> ogeler { oge(u"EFA2026000000001"_s, u"ETTN-1"_s, u"SEND - SUCCEED"_s),
        oge(u"EFA2026000000002"_s, u"ETTN-2"_s), oge(QString(), QString()),
        oge(u"EFA2026000000003"_s, u"ETTN-3"_s), oge(u"EFA2026000000004"_s, u"ETTN-4"_s,
                                                     u"RECEIVE-WAIT_APPLICATION_RESPONSE"_s) };
    // The callback must run for unmatched invoices too, so five calls are expected although only
    // three invoices find a header.
    QStringList gosterilen;
    const TEFaturaEslemeSonucu r
        = fnk_EFaturaOgeleriniEsle(ogeler, 0, [&](const TEFaturaListeSatiri& s) { gosterilen << s.FaturaNo; });

    EXPECT_TRUE(r.hata.isEmpty()) << r.hata.toStdString();
    // Stops the test here on a wrong count, since the checks below index the rows directly.
    ASSERT_EQ(r.satirlar.size(), 5);
    EXPECT_EQ(gosterilen.size(), 5);
    const struct {
        int bagli, cariId;
        QString kayitli;
    } beklenen[] = { { noIle, cari, u"EVET"_s }, { ettnIle, 0, u"EVET"_s }, { 0, 0, u"HAYIR"_s },
        { 0, 0, u"HAYIR"_s }, { ilk, 0, u"EVET"_s } };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.satirlar[i].bagliFaturaID, beklenen[i].bagli) << i;
        EXPECT_EQ(r.satirlar[i].CariID, beklenen[i].cariId) << i;
        EXPECT_EQ(r.satirlar[i].ProgramdaKayitliMi, beklenen[i].kayitli) << i;
    }
    // The status without its blanks goes to the linked header only; "DURUMU" is its text, cut.
    EXPECT_EQ(r.satirlar[0].efaturaStatu, u"SEND-SUCCEED"_s);
    // Both texts are cut to 30 characters, in the middle of a word.
    EXPECT_EQ(r.satirlar[0].efaturaStatuText, u"Fatura Alıcı Tarafından Onayla"_s);
    EXPECT_EQ(r.satirlar[4].efaturaStatuText, u"Kabul veya Red Yanıtı Bekleniy"_s);
    EXPECT_EQ(durumKodu(noIle), u"SEND-SUCCEED"_s);
    EXPECT_EQ(durumKodu(ettnIle), u"SEND-SUCCEED"_s);
    EXPECT_EQ(durumKodu(ilk), u"RECEIVE-WAIT_APPLICATION_RESPONSE"_s);
    EXPECT_TRUE(durumKodu(bos).isEmpty());
    EXPECT_TRUE(durumKodu(silinmis).isEmpty());
    EXPECT_TRUE(durumKodu(ikinci).isEmpty());
    // An outgoing invoice shows its buyer and the buyer's number.
    EXPECT_EQ(r.satirlar[0].Unvan, u"ALICI LTD."_s);
    EXPECT_EQ(r.satirlar[0].VergiNo, u"2222222222"_s);
    // Direction 1 turns the parties round: name and tax number now come from the seller. The
    // invoice has no header, so these values come from the invoice itself.
    const TEFaturaEslemeSonucu gelen = fnk_EFaturaOgeleriniEsle({ oge(u"X"_s, u"Y"_s) }, 1);
    EXPECT_EQ(gelen.satirlar[0].Unvan, u"SATICI A.Ş."_s);
    EXPECT_EQ(gelen.satirlar[0].VergiNo, u"1111111111"_s);
}

TEST_F(EFaturaListeKurallari, TheLookUpUsesTheNumberAndEttnIndexes)
{
    faturaEkle({ { u"EVRAKNO"_s, u"EFA1"_s } });
    QString secim;
    // Keeps the text of the last SELECT about to run, so the plan is checked on the real statement
    // and not on a copy of it.
    conn().setExecuteHook([&secim](db::Connection::Phase p, const QString& sql) {
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            secim = sql;
    });
    fnk_EFaturaOgeleriniEsle({ oge(u"EFA1"_s, u"U1"_s) }, 0);
    // The hook holds a reference to a local variable, so it must be removed before the test ends.
    conn().setExecuteHook({});
    ASSERT_FALSE(secim.isEmpty());
    // The values are given in the order number, ETTN. EXPLAIN QUERY PLAN only describes the lookup
    // and does not run it.
    const QString plan = queryRows(conn(), u"EXPLAIN QUERY PLAN "_s + secim, { u"EFA1"_s, u"U1"_s }).join(u'\n');
    EXPECT_TRUE(plan.contains(u"EVRAKNO"_s, Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_TRUE(plan.contains(u"EFATURA_ETTN"_s, Qt::CaseInsensitive)) << plan.toStdString();
    // SQLite writes SCAN for a step that walks a whole table or index and SEARCH for one that
    // seeks by key. Both sides of the match must seek, or each listed invoice would cost a pass
    // over the headers.
    EXPECT_FALSE(plan.contains(u"SCAN"_s)) << plan.toStdString();
}

TEST_F(EFaturaListeKurallari, AFailedStatusWriteStopsTheListingAndKeepsWhatWasWrittenBefore)
{
    const int a = faturaEkle({ { u"EVRAKNO"_s, u"EFA1"_s } });
    // The old status shows that the failed write left the row as it was, neither overwritten nor
    // emptied.
    const int b = faturaEkle({ { u"EVRAKNO"_s, u"EFA2"_s }, { u"EFATURA_DURUMKODUTXT"_s, u"ESKI"_s } });
    const int c = faturaEkle({ { u"EVRAKNO"_s, u"EFA3"_s } });
    int yazma = 0;
    conn().setExecuteHook([&yazma](db::Connection::Phase p, const QString& sql) {
        // The counter comes last in the condition, so it counts only UPDATE statements about to
        // run. The second one belongs to EFA2 and fails before it changes anything.
        if (p == db::Connection::Phase::WillExecute && sql.startsWith(u"UPDATE"_s, Qt::CaseInsensitive) && ++yazma == 2)
            throw db::DbError(u"disk dolu"_s, sql);
    });
    const TEFaturaEslemeSonucu r
        = fnk_EFaturaOgeleriniEsle({ oge(u"EFA1"_s, u"U1"_s), oge(u"EFA2"_s, u"U2"_s), oge(u"EFA3"_s, u"U3"_s) }, 0);
    conn().setExecuteHook({});
    // The failed invoice gets no row and the third is not tried. The error comes back in hata,
    // naming the invoice and the cause, not as an exception.
    ASSERT_EQ(r.satirlar.size(), 1);
    EXPECT_TRUE(r.hata.contains(u"EFA2"_s)) << r.hata.toStdString();
    EXPECT_TRUE(r.hata.contains(u"disk dolu"_s));
    EXPECT_EQ(durumKodu(a), u"SEND-SUCCEED"_s);
    EXPECT_EQ(durumKodu(b), u"ESKI"_s);
    EXPECT_TRUE(durumKodu(c).isEmpty());
    EXPECT_FALSE(conn().inTransaction());
}

// Anything else that ends the listing (here the window's row callback) leaves no transaction open
// on the shared connection and no half-written statuses.
TEST_F(EFaturaListeKurallari, AFailureOtherThanADatabaseErrorRollsTheStatusesBack)
{
    const int a = faturaEkle({ { u"EVRAKNO"_s, u"EFA1"_s } });
    const int b = faturaEkle({ { u"EVRAKNO"_s, u"EFA2"_s } });
    int satir = 0;
    // An exception that is not a DbError passes through to the caller, so there is no result to
    // inspect.
    EXPECT_THROW(fnk_EFaturaOgeleriniEsle({ oge(u"EFA1"_s, u"U1"_s), oge(u"EFA2"_s, u"U2"_s) }, 0,
                     [&satir](const TEFaturaListeSatiri&) {
                         if (++satir == 2)
                             throw std::runtime_error("pencere kapandı");
                     }),
        std::runtime_error);
    EXPECT_FALSE(conn().inTransaction());
    // The first invoice's callback had returned normally, yet its status is undone as well. After
    // a database error the earlier status is kept instead.
    EXPECT_TRUE(durumKodu(a).isEmpty());
    EXPECT_TRUE(durumKodu(b).isEmpty());
}

} // namespace
