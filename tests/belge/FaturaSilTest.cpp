// Deleting an invoice on a company file: its billed despatch notes come back un-invoiced with their
// lines (and their serials) live, everything of its own, its lines' serials too, is marked with one
// time and one user, another invoice is not touched, an e-invoice is deleted only after its
// question, and a failed write keeps nothing.
#include "FaturaToplamlariFixture.h"

#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

class FaturaSil : public FaturaDbTest {
protected:
    static QString irsaliyeler() { return AktifTabloOnEki + u"IRSALIYEBASLIK"_s; }

    // A despatch note billed into the invoice, with one line that the invoice carries.
    static std::pair<int, int> irsaliye(int faturaId, const QString& no)
    {
        const int id = satirEkle(irsaliyeler(),
            { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, 300 }, { u"FATURALANDI"_s, 1 },
                { u"BAGLI_FATURAID"_s, faturaId } });
        const int satir = kalem(faturaId, 2, 30, 20,
            { { u"IRSALIYEID"_s, id }, { u"FATURALANDI"_s, 1 }, { u"BAGLI_FATURAID"_s, faturaId } });
        return { id, satir };
    }

    // An invoice with a line of its own, two billed despatch notes, a payment, a payment deleted
    // before and its posting row.
    struct Ornek {
        int fatura, kalem, odeme, eskiOdeme;
        std::pair<int, int> irs1, irs2;
        int seri, irsSeri; // a serial on its own line and one on a despatch line
    };
    static QString seriler() { return AktifTabloOnEki + u"SERINOHAREKET"_s; }
    static int seri(const QString& no, int kalemId, int faturaId)
    {
        return satirEkle(seriler(),
            { { u"SERINOTXT"_s, no }, { u"CARIHAREKETID"_s, kalemId }, { u"BAGLIFATURAID"_s, faturaId },
                { u"ISLEMKODU"_s, 0 }, { u"SILINDI"_s, 0 } });
    }
    static Ornek ornek(const QVariantMap& baslik = {})
    {
        Ornek o;
        o.fatura = fatura(baslik);
        o.kalem = kalem(o.fatura, 1, 100, 20);
        o.irs1 = irsaliye(o.fatura, u"İ-1"_s);
        o.irs2 = irsaliye(o.fatura, u"İ-2"_s);
        o.odeme = odeme(o.fatura, 50);
        o.eskiOdeme = odeme(o.fatura, 20);
        o.seri = seri(u"SN-1"_s, o.kalem, o.fatura);
        o.irsSeri = seri(u"SN-2"_s, o.irs1.second, o.fatura);
        conn().exec(u"UPDATE "_s + tablo()
                + u" SET SILINDI=1, SILINDI_USERID=3, SILINDI_TARIHSAAT=45000.25 "
                  "WHERE CARIHAREKETID=?"_s,
            { o.eskiOdeme });
        EXPECT_TRUE(fnk_FaturaHesapZinciri(o.fatura));
        return o;
    }

    static QStringList hepsi() { return resim() + tabloResmi(irsaliyeler()) + tabloResmi(seriler()); }
};

TEST_F(FaturaSil, QueuesTheCardsOfTheLinesItDeletesForTheBalanceCache)
{
    const int fatura = FaturaDbTest::fatura();
    kalem(fatura, 1, 100, 20, { { u"STOKID"_s, 4 } });
    kalem(fatura, 2, 50, 20, { { u"STOKID"_s, 9 } });
    kalem(fatura, 1, 10, 20, { { u"STOKID"_s, 4 } });
    irsaliye(fatura, u"İ-1"_s); // card 1: its line stays live with the note
    const TfonkKontrol::Kancalar kancalar = TfonkKontrol::kancalar();
    const auto geriKoy = qScopeGuard([kancalar] { TfonkKontrol::kancalar() = kancalar; });
    QList<int> kuyruk;
    TfonkKontrol::kancalar().fnkAddStok_UpdateList = [&kuyruk](int id, bool) { kuyruk << id; };
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(fnk_FaturaSIL(fatura));
    std::sort(kuyruk.begin(), kuyruk.end());
    EXPECT_EQ(kuyruk, (QList<int> { 4, 9 }));
}

TEST_F(FaturaSil, FreesTheDespatchNotesAndMarksTheRestWithOneTimeAndUser)
{
    const Ornek o = ornek();
    // Another invoice with its own despatch note: never touched.
    const int baska = fatura({ { u"EVRAKNO"_s, u"F-2"_s } });
    kalem(baska, 1, 10, 20);
    odeme(baska, 5);
    irsaliye(baska, u"İ-3"_s);
    ASSERT_TRUE(fnk_FaturaHesapZinciri(baska));
    const QString baskaSatirlari = u"SELECT * FROM "_s + tablo()
        + u" WHERE ? IN (FATURAID, BAGLI_FATURAID, "
          "BAGLI_ODENENFATURAID) ORDER BY CARIHAREKETID"_s;
    const QStringList baskaOnce = queryRows(conn(), baskaSatirlari, { baska })
        + queryRows(conn(), u"SELECT * FROM "_s + irsaliyeler() + u" WHERE BAGLI_FATURAID=?"_s, { baska })
        + queryRows(conn(), u"SELECT * FROM "_s + basliklar() + u" WHERE FATURAID=?"_s, { baska });

    const QDateTime once = QDateTime::currentDateTime();
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(fnk_FaturaSIL(o.fatura));
    EXPECT_TRUE(cevaplar.texts().isEmpty()) << "not an e-invoice: nothing asked";

    // The despatch notes are un-invoiced and their lines live without the invoice.
    for (const auto& [irs, satir] : { o.irs1, o.irs2 }) {
        EXPECT_EQ(
            queryRows(conn(), u"SELECT FATURALANDI, BAGLI_FATURAID FROM "_s + irsaliyeler() + u" WHERE IRSALIYEID=?"_s,
                { irs }),
            QStringList { u"0|0"_s });
        EXPECT_EQ(queryRows(conn(),
                      u"SELECT SILINDI, FATURAID, FATURALANDI, BAGLI_FATURAID, IRSALIYEID FROM "_s + tablo()
                          + u" WHERE CARIHAREKETID=?"_s,
                      { satir }),
            QStringList { u"0|0|0|0|"_s + QString::number(irs) });
    }
    // The despatch line's serial stays with its live line.
    EXPECT_EQ(queryRows(conn(), u"SELECT SILINDI FROM "_s + seriler() + u" WHERE SERINOID=?"_s, { o.irsSeri }),
        QStringList { u"0"_s });
    // Header, line, its serial, posting row and payment: one stamp.
    const QStringList damgalar = queryRows(conn(),
        u"SELECT DISTINCT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM ("
        "SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s
            + basliklar() + u" WHERE FATURAID=? UNION ALL SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s
            + tablo()
            + u" WHERE CARIHAREKETID IN (?, ?) OR (BAGLI_FATURAID=? AND HAREKETTURKODU=2) "
              "UNION ALL SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s
            + seriler() + u" WHERE SERINOID=?) d"_s,
        { o.fatura, o.kalem, o.odeme, o.fatura, o.seri });
    ASSERT_EQ(damgalar.size(), 1) << damgalar.join(u"\n"_s).toStdString();
    EXPECT_TRUE(damgalar[0].startsWith(u"1|7|"_s)) << damgalar[0].toStdString();
    const QDateTime zaman = fromJetDate(damgalar[0].section(u'|', 2).toDouble());
    EXPECT_LE(qAbs(once.secsTo(zaman)), 5);
    EXPECT_EQ(
        queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2"_s,
            { o.fatura }),
        QStringList { u"1"_s });
    // The payment deleted before keeps who deleted it and when.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s,
                  { o.eskiOdeme }),
        QStringList { u"1|3|45000.25"_s });

    const QStringList baskaSonra = queryRows(conn(), baskaSatirlari, { baska })
        + queryRows(conn(), u"SELECT * FROM "_s + irsaliyeler() + u" WHERE BAGLI_FATURAID=?"_s, { baska })
        + queryRows(conn(), u"SELECT * FROM "_s + basliklar() + u" WHERE FATURAID=?"_s, { baska });
    EXPECT_EQ(baskaSonra, baskaOnce);
}

TEST_F(FaturaSil, EInvoiceIsDeletedOnlyAfterItsQuestion)
{
    const Ornek o = ornek({ { u"EFATURA_AKTIF"_s, 1 }, { u"EFTR_DURUM_YAP"_s, u"TAMAM"_s } });
    const QStringList once = hepsi();
    const QString soru = u"DİKKAT Bu kayıt E-Fatura/Arşiv işlemi.\r Kaydını Silmek İstediğinize Emin misiniz? "_s;
    {
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo };
        EXPECT_FALSE(fnk_FaturaSIL(o.fatura));
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].text, soru);
        EXPECT_EQ(cevaplar.shown()[0].dlgType, DlgType::Confirmation);
        EXPECT_EQ(cevaplar.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
        EXPECT_EQ(hepsi(), once);
    }
    {
        // No such invoice: nothing asked, nothing changed.
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_FaturaSIL(o.fatura + 100));
        EXPECT_TRUE(cevaplar.texts().isEmpty());
        EXPECT_EQ(hepsi(), once);
    }
    Dialogs::ScriptedAnswers cevaplar { Dialogs::mrYes };
    EXPECT_TRUE(fnk_FaturaSIL(o.fatura));
    EXPECT_EQ(cevaplar.texts(), QStringList { soru });
    EXPECT_EQ(baslikDegeri(o.fatura, u"SILINDI"_s).toInt(), 1);
    EXPECT_TRUE(kayitSatirlari(o.fatura).isEmpty());
}

TEST_F(FaturaSil, FailedWriteKeepsTheInvoiceWhole)
{
    const Ornek o = ornek();
    // Each of the seven writes was made to fail once.
    EXPECT_EQ(yazmaHatalariyla(
                  [&] { return fnk_FaturaSIL(o.fatura); }, hepsi, u"Fatura silinemedi; hiçbir kayıt değiştirilmedi."_s),
        7);
    EXPECT_EQ(baslikDegeri(o.fatura, u"SILINDI"_s).toInt(), 1);
    EXPECT_EQ(queryRows(conn(), u"SELECT SILINDI FROM "_s + seriler() + u" WHERE SERINOID=?"_s, { o.seri }),
        QStringList { u"1"_s });
}

} // namespace
