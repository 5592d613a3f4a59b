// A document whose e-document send has an unknown outcome: every way that changes it is refused
// with the reason while the program's own mark stands, and open under the integrator's own status
// word BILINMIYOR.
#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "tests/edonusum/EDonusumGonderFixture.h"
#include "tests/support/EIrsaliyeOrnekSupport.h"

namespace {

class EBelgeKilidi : public EDonusumGonderTest {
protected:

    // The header row and the lines of a document as stored.
    static QStringList resim(const QString& tablo, const QString& anahtar, int id)
    {
        QStringList r = queryRows(
            conn(), u"SELECT * FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s + anahtar + u"=?"_s, { id });
        r << queryRows(conn(),
            u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE "_s + anahtar + u"=? ORDER BY CARIHAREKETID"_s,
            { id });
        if (anahtar == u"IRSALIYEID")
            r << queryRows(conn(),
                u"SELECT * FROM "_s + AktifTabloOnEki + u"IRSALIYE_GONDERI WHERE BAGLI_IRSALIYEID=?"_s, { id });
        return r;
    }
    static int ilkKalem(const QString& anahtar, int id)
    {
        auto st = conn().query(u"SELECT MIN(CARIHAREKETID) FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE "_s + anahtar
                + u"=? AND SILINDI=False AND HAREKETTURKODU=3"_s,
            { id });
        return st->next() ? st->value(0).toInt() : 0;
    }

private:
    KancalarKapali m_kancalar;
};

TEST_F(EBelgeKilidi, EditDeleteAndANewEttnAreRefusedOnlyUnderTheUnknownOutcomeMark)
{
    struct Yol {
        const char* ad;
        bool irsaliye;
        std::function<void(int id)> yap;
    };
    const auto baslikDegistir = [](db::Dataset& b) {
        b.edit();
        b.fieldByName(u"ACIKLAMA"_s)->setValue(u"değişti"_s);
    };
    const QList<Yol> yollar = {
        { "invoice header", false,
            [&](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                baslikDegistir(b);
                fnk_FaturaBaslikKaydet(b, 0, {});
            } },
        { "invoice new ETTN", false,
            [](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                fnk_FaturaEttnDegistir(b);
            } },
        { "invoice line added", false,
            [](int id) {
                db::Dataset b;
                fnk_FaturaBaslikAc(b, id);
                fnk_FaturaKalemEkleStokId(b, fnk_OrnekStokKarti(u"Ek kalem"_s));
            } },
        { "invoice line changed", false,
            [](int id) {
                db::Dataset k;
                fnk_FaturaKalemleriAc(k, id);
                k.edit();
                k.fieldByName(u"MIKTAR"_s)->setValue(3);
                fnk_FaturaKalemKaydet(k, {});
            } },
        { "invoice line deleted", false, [](int id) { fnk_FaturaKalemSil(ilkKalem(u"FATURAID"_s, id)); } },
        { "invoice line's taxes changed", false,
            [](int id) {
                const int kalem = ilkKalem(u"FATURAID"_s, id);
                fnk_FaturaKalemEkVergiDegistir(kalem, [kalem] {
                    return conn().exec(u"UPDATE "_s + AktifTabloOnEki
                                   + u"CARIHAREKET SET ACIKLAMA='vergi' WHERE CARIHAREKETID=?"_s,
                               { kalem })
                        == 1;
                });
            } },
        { "invoice deleted", false, [](int id) { fnk_FaturaSIL(id); } },
        { "despatch header", true,
            [&](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                baslikDegistir(b);
                fnk_IrsaliyeBaslikKaydet(b, 0, {});
            } },
        { "despatch new ETTN", true,
            [](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                fnk_IrsaliyeEttnDegistir(b, 0, {});
            } },
        { "despatch line added", true,
            [](int id) {
                db::Dataset b;
                fnk_IrsaliyeBaslikAc(b, id);
                fnk_IrsaliyeKalemEkleStokId(b, fnk_OrnekStokKarti(u"Ek kalem"_s));
            } },
        { "despatch line changed", true,
            [](int id) {
                db::Dataset k;
                fnk_IrsaliyeKalemleriAc(k, id);
                k.edit();
                k.fieldByName(u"MIKTAR"_s)->setValue(3);
                fnk_IrsaliyeKalemKaydet(k);
            } },
        { "despatch line deleted", true, [](int id) { fnk_IrsaliyeKalemSil(ilkKalem(u"IRSALIYEID"_s, id)); } },
        { "despatch deleted", true, [](int id) { fnk_IrsaliyeSIL(id); } },
        { "despatch shipment row", true,
            [](int id) {
                db::Dataset g;
                fnk_GonderiKaydiAc(g, id);
                g.edit();
                g.fieldByName(u"ROADTRANSPORT_PLAKA"_s)->setValue(u"34 ABC 99"_s);
                fnk_GonderiKaydet(g, id);
            } },
        { "despatch carrier copied", true,
            [](int id) {
                db::Dataset g;
                fnk_GonderiKaydiAc(g, id);
                fnk_TasiyiciKopyala(g, { { u"TASIYICIID"_s, 7 }, { u"FIRMAADI"_s, u"Hızlı Nakliyat"_s } });
            } },
    };
    // The program's mark, and the integrator's status word for a status it does not know.
    const std::pair<const char16_t*, bool> durumlar[] = { { u"SONUC-BILINMIYOR", true }, { u"UNKNOWN-STATE", false } };
    for (const Yol& y : yollar) {
        for (const auto& [kod, kilitli] : durumlar) {
            SCOPED_TRACE(std::string(y.ad) + " " + QString::fromUtf16(kod).toStdString());
            const QVariantMap durum { { u"EFTR_DURUM_CODE"_s, QString::fromUtf16(kod) },
                { u"EFTR_DURUM_YAP"_s, u"BILINMIYOR"_s } };
            int id = 0;
            if (y.irsaliye) {
                id = fnk_TamIrsaliyeOrnegi();
            } else {
                id = faturaEkle({ { u"EFATURA_ETTN"_s, QString::fromUtf16(kEttn) } });
                ASSERT_GT(fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Danışmanlık"_s), 1, 983.75 }), 0);
            }
            const QString tablo = y.irsaliye ? u"IRSALIYEBASLIK"_s : u"FaturaBASLIK"_s;
            const QString anahtar = y.irsaliye ? u"IRSALIYEID"_s : u"FATURAID"_s;
            for (auto it = durum.cbegin(); it != durum.cend(); ++it)
                conn().exec(u"UPDATE "_s + AktifTabloOnEki + tablo + u" SET "_s + it.key() + u"=? WHERE "_s + anahtar
                        + u"=?"_s,
                    { it.value(), id });
            const QStringList once = resim(tablo, anahtar, id);
            Dialogs::ScriptedAnswers c;
            y.yap(id);
            if (kilitli) {
                EXPECT_EQ(resim(tablo, anahtar, id), once);
                EXPECT_TRUE(c.texts().contains(TfonkKontrol::kSonucuBilinmeyenBelge)) << mesajlar(c);
            } else {
                EXPECT_NE(resim(tablo, anahtar, id), once) << mesajlar(c);
                EXPECT_FALSE(c.texts().contains(TfonkKontrol::kSonucuBilinmeyenBelge));
            }
        }
    }
    EXPECT_TRUE(butunlukTamam());
}

} // namespace
