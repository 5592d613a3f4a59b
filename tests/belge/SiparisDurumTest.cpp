// The invoicing status of an order from the live invoice lines made from its lines, and the orders
// an invoice's lines point back to.
#include "SiparisTestSupport.h"

#include "belge/siparis/SiparisDurum.h"

namespace {

// Adds a direct read of the stored status to the shared order fixture, so a test can tell what the
// status function returns from what it writes.
class SiparisDurumTest : public SiparisTest {
protected:
    // Goes through plain SQL instead of the function under test. A missing row reads as 0 as well,
    // so a 0 here does not prove that the order exists.
    int saklanan(int siparisId)
    {
        return queryRows(conn(), u"SELECT FATURALANDI_DURUMID FROM "_s + siparisTablosu() + u" WHERE SIPARISID=?"_s,
            { siparisId })
            .value(0)
            .toInt();
    }
};

TEST_F(SiparisDurumTest, StatusFollowsInvoicedQuantitiesOfLiveLines)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    const int stok = kart(u"UN"_s);
    struct Durum {
        const char* ad;
        QList<double> siparis; // ordered quantities
        // Runs parallel to the ordered quantities: the loop reads it by the same index, so each
        // order line needs an entry, an empty one when nothing was invoiced.
        QList<QList<double>> faturalanan; // invoiced per line (each an invoice line)
        int beklenen;
    };
    // Status 2 needs every line matched: 4 + 6 against 10 and 5 against 5. An invoiced 12 against
    // 10 is not a match, yet something was invoiced, so it gives 1. An order without lines gives
    // 0, not 2.
    const Durum durumlar[] = {
        { "nothing invoiced", { 10, 5 }, { {}, {} }, 0 },
        { "one line whole, one not", { 10, 5 }, { {}, { 5 } }, 1 },
        { "every line whole in parts", { 10, 5 }, { { 4, 6 }, { 5 } }, 2 },
        { "beyond the order", { 10 }, { { 12 } }, 1 },
        { "tenths summed within a millionth", { 0.3 }, { { 0.1, 0.1, 0.1 } }, 2 },
        { "no lines", {}, {}, 0 },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int sip = siparisEkle(cari);
        const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, cari } });
        for (int i = 0; i < d.siparis.size(); ++i) {
            const int kalem = siparisKalemi(sip, stok, d.siparis[i]);
            for (const double m : d.faturalanan[i])
                faturaKalemi(ftr, kalem, m);
        }
        // The order of these four checks matters: the call with false must leave the stored 0
        // alone, and only the call with true may write the status.
        EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(sip, false), d.beklenen);
        EXPECT_EQ(saklanan(sip), 0);
        EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(sip, true), d.beklenen);
        EXPECT_EQ(saklanan(sip), d.beklenen);
    }
}

TEST_F(SiparisDurumTest, DeletedRowsOnEitherSideDoNotCount)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    const int stok = kart(u"UN"_s);
    const int sip = siparisEkle(cari);
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, cari } });
    const int tam = siparisKalemi(sip, stok, 5);
    faturaKalemi(ftr, tam, 5);
    // The deleted order line carries a live invoice line for 2 of its 7. Were it counted, the
    // order would be partly invoiced and the status 1 instead of 2.
    const int silinen = siparisKalemi(sip, stok, 7, 10, { { u"SILINDI"_s, true } });
    faturaKalemi(ftr, silinen, 2);
    EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(sip, false), 2);
    // The invoice line deleted: the order is back to nothing invoiced.
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE FATURAID=?"_s, { ftr });
    EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(sip, false), 0);
}

TEST_F(SiparisDurumTest, InvoiceLinesNameTheirOrdersOnce)
{
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    const int stok = kart(u"UN"_s);
    const int s1 = siparisEkle(cari), s2 = siparisEkle(cari);
    const int ftr = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, { { u"CARIID"_s, cari } });
    const int a = faturaKalemi(ftr, siparisKalemi(s1, stok, 3), 1);
    faturaKalemi(ftr, siparisKalemi(s1, stok, 4), 1);
    const int b = faturaKalemi(ftr, siparisKalemi(s2, stok, 5), 1);
    satir(stok, 3, 0, 9, 1, { { u"FATURAID"_s, ftr } }); // a line of its own
    EXPECT_EQ(fnk_FaturaninSiparisleri(ftr), (QList<int> { s1, s2 }));
    // The result follows the order of the ids passed in, not the order ids: b belongs to s2 and
    // comes first. Above, two lines of s1 yield s1 once, and the line without an order adds
    // nothing.
    EXPECT_EQ(fnk_KalemlerinSiparisleri({ b, a }), (QList<int> { s2, s1 }));
    EXPECT_TRUE(fnk_FaturaninSiparisleri(0).isEmpty());
}

} // namespace
