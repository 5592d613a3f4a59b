// Serials follow the documents that sold them: deleting a document or one of its lines frees its
// serials in the same action, on every kind of document whose lines carry serials, and the
// look-ups pass over rows of deleted lines, deleted documents and returns.
#include "servis/ServisDbTest.h"

#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeListeKurallari.h"
#include "belge/perakende/PerkListeKurallari.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "core/ui/Dialogs.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisKurallari.h"
#include "servis/TServisListeKurallari.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class SeriNoBelgeTest : public ServisDbTest {
protected:
    static QString seriTablosu() { return AktifTabloOnEki + u"SERINOHAREKET"_s; }
    QVariant seriKolonu(int id, const QString& ad) { return kolon(u"SERINOHAREKET"_s, u"SERINOID"_s, id, ad); }

    // A document of one kind to `cariId` with two printer lines: its id and the lines' ids.
    struct Belge {
        int id = 0;
        int kalem1 = 0, kalem2 = 0;
    };
    enum class Tur { Fatura, Perakende, Irsaliye, Servis };
    Belge belge(Tur tur, int cariId)
    {
        Belge b;
        QVariantMap satir { { u"CARIID"_s, cariId }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 },
            { u"BFIYAT"_s, 1000.0 }, { u"ISLEMKODU"_s, 0 }, { u"TARIH"_s, QDate(2026, 4, 1) } };
        switch (tur) {
        case Tur::Fatura:
        case Tur::Perakende:
            b.id = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
                { { u"CARIID"_s, cariId },
                    { u"HAREKETTURKODU"_s,
                        tur == Tur::Fatura ? hareket::tur::FaturaIsleme : hareket::tur::PerakendeSatis },
                    { u"ISLEMKODU"_s, 0 }, { u"TARIH"_s, QDate(2026, 4, 1) } });
            satir.insert(u"FATURAID"_s, b.id);
            satir.insert(
                u"HAREKETTURKODU"_s, tur == Tur::Fatura ? hareket::tur::FaturaKalem : hareket::tur::PerakendeKalem);
            break;
        case Tur::Irsaliye:
            b.id = satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
                { { u"CARIID"_s, cariId }, { u"HAREKETTURKODU"_s, 300 }, { u"ISLEMKODU"_s, 0 }, { u"FATURALANDI"_s, 0 },
                    { u"TARIH"_s, QDate(2026, 4, 1) } });
            satir.insert(u"IRSALIYEID"_s, b.id);
            satir.insert(u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem);
            break;
        case Tur::Servis:
            b.id = servisFormu({ { u"CARIID"_s, cariId } });
            satir.insert(u"TSERVISFORMID"_s, b.id);
            satir.insert(u"HAREKETTURKODU"_s, hareket::tur::TServisKalem);
            break;
        }
        b.kalem1 = hareketEkle(satir);
        b.kalem2 = hareketEkle(satir);
        return b;
    }
    // A serial on a line, as the line's serial form writes it.
    int seri(const QString& seriNo, int kalemId, int cariId)
    {
        return seriNoRow(seriNo, { { u"CARIHAREKETID"_s, kalemId }, { u"CARIID"_s, cariId } });
    }
};

TEST_F(SeriNoBelgeTest, DeletingADocumentOrALineFreesItsSerialsWithItsOwnMark)
{
    struct Durum {
        const char* ad;
        Tur tur;
        bool tekKalem; // the first line deleted, not the document
        std::function<bool(const Belge&)> sil;
    };
    const QList<Durum> durumlar {
        { "invoice", Tur::Fatura, false, [](const Belge& b) { return fnk_FaturaSIL(b.id); } },
        { "invoice line", Tur::Fatura, true, [](const Belge& b) { return fnk_FaturaKalemSil(b.kalem1); } },
        { "retail sale", Tur::Perakende, false, [](const Belge& b) { return fnk_PerkSatisSIL(b.id); } },
        { "retail line", Tur::Perakende, true, [](const Belge& b) { return fnk_PerkKalemSil(b.kalem1); } },
        { "despatch note", Tur::Irsaliye, false,
            [](const Belge& b) {
                fnk_IrsaliyeSIL(b.id);
                return true;
            } },
        { "despatch line", Tur::Irsaliye, true, [](const Belge& b) { return fnk_IrsaliyeKalemSil(b.kalem1); } },
        { "service form", Tur::Servis, false, [](const Belge& b) { return fnk_TServisFormSil(b.id); } },
        { "service line", Tur::Servis, true, [](const Belge& b) { return fnk_TServisKalemSil(b.kalem1); } },
    };
    int n = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString a = u"DS-%1-A"_s.arg(++n), b = u"DS-%1-B"_s.arg(n);
        // Each device was sold to BETA before, and then to ALFA on the document.
        const Belge once = belge(Tur::Fatura, beta);
        seri(a, once.kalem1, beta);
        const int onceB = seri(b, once.kalem2, beta);
        const Belge belgesi = belge(d.tur, alfa);
        const int seriA = seri(a, belgesi.kalem1, alfa);
        const int seriB = seri(b, belgesi.kalem2, alfa);
        ASSERT_EQ(fnk_SeriNoBilgisi(a).cariId, alfa);

        {
            Dialogs::ScriptedAnswers evet;
            ASSERT_TRUE(d.sil(belgesi));
        }
        ASSERT_TRUE(silindi(belgesi.kalem1));
        // Marked with the line: the same moment and user.
        EXPECT_EQ(seriKolonu(seriA, u"SILINDI"_s).toInt(), 1);
        EXPECT_EQ(seriKolonu(seriA, u"SILINDI_TARIHSAAT"_s), deger(belgesi.kalem1, u"SILINDI_TARIHSAAT"_s));
        EXPECT_EQ(seriKolonu(seriA, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
        // The serial is free: the look-ups find its earlier buyer again.
        EXPECT_EQ(fnk_SeriNoBilgisi(a).cariId, beta);
        // The other line's serial follows the document, or stays with its live line.
        EXPECT_EQ(seriKolonu(seriB, u"SILINDI"_s).toInt(), d.tekKalem ? 0 : 1);
        EXPECT_EQ(fnk_SeriNoBilgisi(b).cariId, d.tekKalem ? alfa : beta);
        EXPECT_EQ(seriKolonu(onceB, u"SILINDI"_s).toInt(), 0);
    }
    // The invoice of the fixture, never deleted, keeps its serials.
    EXPECT_EQ(fnk_SeriNoBilgisi(u"SN-100"_s).cariId, alfa);
}

TEST_F(SeriNoBelgeTest, TheLookUpsPassOverRowsOfDeletedLinesDocumentsAndReturns)
{
    // Rows as a deletion made before serials followed their documents left them: the serial rows
    // live, their line or document marked deleted. And a purchase return: a line of kind 0 too.
    struct Durum {
        const char* ad;
        Tur tur;
        QString tablo, anahtar; // the row marked: the document's header, or the line
        QVariantMap isaret;
    };
    const QList<Durum> durumlar {
        { "deleted invoice line", Tur::Fatura, u"CARIHAREKET"_s, u"CARIHAREKETID"_s, { { u"SILINDI"_s, 1 } } },
        { "deleted invoice", Tur::Fatura, u"FaturaBASLIK"_s, u"FATURAID"_s, { { u"SILINDI"_s, 1 } } },
        { "purchase return", Tur::Fatura, u"FaturaBASLIK"_s, u"FATURAID"_s, { { u"IADEFATURASI"_s, 1 } } },
        { "deleted retail sale", Tur::Perakende, u"FaturaBASLIK"_s, u"FATURAID"_s, { { u"SILINDI"_s, 1 } } },
        { "deleted despatch note", Tur::Irsaliye, u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, { { u"SILINDI"_s, 1 } } },
        { "deleted service form", Tur::Servis, u"TSERVISFORM"_s, u"TSERVISFORMID"_s, { { u"SILINDI"_s, 1 } } },
    };
    int n = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString s = u"ES-%1"_s.arg(++n);
        const Belge once = belge(Tur::Fatura, alfa);
        seri(s, once.kalem1, alfa);
        const Belge sonra = belge(d.tur, beta);
        seri(s, sonra.kalem1, beta);
        ASSERT_EQ(fnk_SeriNoBilgisi(s).cariId, beta);
        const int id = d.tablo == u"CARIHAREKET"_s ? sonra.kalem1 : sonra.id;
        for (auto it = d.isaret.cbegin(); it != d.isaret.cend(); ++it)
            conn().exec(
                u"UPDATE "_s + AktifTabloOnEki + d.tablo + u" SET "_s + it.key() + u"=? WHERE "_s + d.anahtar + u"=?"_s,
                { it.value(), id });
        EXPECT_EQ(fnk_SeriNoBilgisi(s).cariId, alfa);
        EXPECT_EQ(fnk_SeriNoListesi(s), QStringList { s });
    }
    // A serial whose only sale went that way is offered by no look-up.
    const Belge iade = belge(Tur::Fatura, beta);
    seri(u"IADE-1"_s, iade.kalem1, beta);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET IADEFATURASI=1 WHERE FATURAID=?"_s, { iade.id });
    const TSeriNoBilgisi b = fnk_SeriNoBilgisi(u"IADE-1"_s);
    EXPECT_FALSE(b.cariVar);
    EXPECT_FALSE(b.stokVar);
    EXPECT_TRUE(fnk_SeriNoListesi(u"IADE-"_s).isEmpty());
}

} // namespace
