// Orders and despatch notes: every line added, stored or deleted carries the document's stored
// totals in its own transaction, so that a header never lags behind its lines, and a failing totals
// step keeps nothing of the line.
#include "stok/StokDbTest.h"

#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

#include <QDate>

#include <functional>

namespace {

// Drives two document types through the same line operations: each row names the header table and
// its key, the kind of its lines, and the functions that open, add, store and delete. The test
// keeps the open header in b and the lines in k. It blocks updates of the header, expects the
// operation to refuse and change neither table, then repeats it unblocked and compares the header
// with its lines. The operations build on each other's lines, so their order matters.
struct TBelge {
    const char* ad;
    QString tablo, idKolonu;
    int kalemTuru;
    void (*baslikAc)(db::Dataset&, int);
    void (*kalemleriAc)(db::Dataset&, int);
    int (*stokIdEkle)(db::RowSet&, int);
    int (*barkodEkle)(db::RowSet&, const QString&);
    bool (*kaydet)(db::RowSet&);
    bool (*sil)(int);
};

class BelgeKalemToplamTest : public StokDbTest { };

TEST_F(BelgeKalemToplamTest, EveryLineAddStoreAndDeleteCarriesTheHeadersTotalsOrKeepsNothing)
{
    const TBelge belgeler[] = {
        { "order", AktifTabloOnEki + u"SIPARISBASLIK"_s, u"SIPARISID"_s, 201, fnk_SiparisBaslikAc,
            fnk_SiparisKalemleriAc, fnk_SiparisKalemEkleStokId, fnk_SiparisKalemEkleBarkod, fnk_SiparisKalemKaydet,
            fnk_SiparisKalemSil },
        { "despatch note", AktifTabloOnEki + u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, 3, fnk_IrsaliyeBaslikAc,
            fnk_IrsaliyeKalemleriAc, fnk_IrsaliyeKalemEkleStokId, fnk_IrsaliyeKalemEkleBarkod, fnk_IrsaliyeKalemKaydet,
            fnk_IrsaliyeKalemSil },
    };
    const int seker = kart(u"ŞEKER"_s, { { u"BARKOD"_s, u"8690001"_s }, { u"SATISFIYAT1"_s, 10.35 }, { u"KDVORAN"_s, 10 } });
    const int cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
    for (const TBelge& d : belgeler) {
        SCOPED_TRACE(d.ad);
        // A header has another HAREKETTURKODU than its lines: 200 over 201 for the order, 300 over
        // 3 for the despatch note.
        const int id = satirEkle(d.tablo,
            { { u"REF_NO"_s, u"REF-1"_s }, { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Ege Gıda"_s },
                { u"HAREKETTURKODU"_s, d.kalemTuru == 201 ? 200 : 300 }, { u"ISLEMKODU"_s, 0 },
                { u"EVRAKNO"_s, u"B-0001"_s }, { u"TARIH"_s, QDate(2026, 3, 10) }, { u"PARABIRIMID"_s, u"TRY"_s },
                { u"DEPOID"_s, 1 }, { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
        db::Dataset b, k;
        d.baslikAc(b, id);
        const std::pair<const char*, std::function<bool()>> islemler[] = {
            { "picker", [&] { return d.stokIdEkle(b, seker) > 0; } },
            { "barcode", [&] { return d.barkodEkle(b, u"8690001"_s) > 0; } },
            { "store", [&] {
                 // The lines are read again on each call, so the repeat after a refused store
                 // starts from the stored row.
                 d.kalemleriAc(k, id);
                 k.first();
                 k.edit();
                 for (const QString& alan : { u"MIKTAR"_s, u"MIKTAR2"_s })
                     k.fieldByName(alan)->setValue(3.0);
                 return d.kaydet(k);
             } },
            { "delete", [&] {
                 d.kalemleriAc(k, id);
                 k.last();
                 return d.sil(k.fieldByName(u"CARIHAREKETID"_s)->asInteger());
             } },
        };
        const auto resim = [&] { return tabloResmi(tablo()) + tabloResmi(d.tablo); };
        for (const auto& [ad, yap] : islemler) {
            SCOPED_TRACE(ad);
            const QStringList once = resim();
            // Only updates of the header table abort; writes to the line table still go through,
            // so a line kept without its totals would show up in the comparison below.
            conn().exec(
                u"CREATE TEMP TRIGGER bozuk BEFORE UPDATE ON "_s + d.tablo + u" BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"_s);
            {
                Dialogs::ScriptedAnswers s { Dialogs::mrYes };
                EXPECT_FALSE(yap());
                EXPECT_FALSE(s.texts().isEmpty());
            }
            conn().exec(u"DROP TRIGGER bozuk"_s);
            EXPECT_EQ(resim(), once);
            // A refused store may leave k in edit with the typed quantities; they are dropped
            // before the operation runs again.
            if (k.active() && k.state() != db::RowSet::State::Browse)
                k.cancel();

            Dialogs::ScriptedAnswers s { Dialogs::mrYes };
            ASSERT_TRUE(yap());
            // The placeholders bind in text order: id and line kind for the inner sum, then id for
            // the header. COALESCE turns the sum over no live lines into 0, and both sides are
            // rounded to two decimals so that they can be compared as text.
            const QStringList t = queryRows(conn(),
                u"SELECT ROUND(CALC_NETTUTAR, 2), (SELECT ROUND(COALESCE(SUM(CALC_TOPFIYAT_KDVDAHIL), 0), 2) FROM "_s + tablo()
                    + u" WHERE "_s + d.idKolonu + u"=? AND HAREKETTURKODU=? AND SILINDI=0) FROM "_s + d.tablo
                    + u" WHERE "_s + d.idKolonu + u"=?"_s,
                { id, d.kalemTuru, id })
                                      .value(0)
                                      .split(u'|');
            ASSERT_EQ(t.size(), 2);
            EXPECT_EQ(t[0], t[1]);
        }
    }
}

} // namespace
