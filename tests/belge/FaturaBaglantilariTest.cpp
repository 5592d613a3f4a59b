// The invoice form's links: the billed despatch notes (only those with a number) and the orders
// its lines came from (one row per order), breaking a note's link (the note and its rows free
// again, the invoice recomputed without them, all or nothing), going to an order, and the loaders
// of the page buttons and of "  YÜKLE  ".
#include "IrsaliyeTestSupport.h"

#include "belge/fatura/FaturaBaglantiKurallari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/irsaliye/IrsaliyeFaturalandirKurallari.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/siparis/SiparisGiris.h"
#include "core/Baslangic.h"
#include "core/Tutar.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Gives each test an account, a stock card and the sale invoice F-1, with helpers that bill notes
// into it, write order lines onto it and read the links and the net back as text or number. Tests
// call the link rules directly or through the form that formuAc() opens. The entry points of the
// note and order forms are shared by the whole process, so SetUp copies them and TearDown puts
// them back.
class FaturaBaglantilari : public IrsaliyeTest {
protected:
    void SetUp() override
    {
        IrsaliyeTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Copied before a test can replace them: one test installs lambdas that capture its own
        // locals, and these would dangle in the next test if they stayed.
        m_irsaliyeGirisleri = IrsaliyeGirisleri();
        m_siparisGirisleri = SiparisGirisleri();
        m_siparisFormu = EkranKaydi().frmSiparisGiris.form;
        m_siparisCagri = EkranKaydi().frmSiparisGiris.cagri;
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"ALICI LTD"_s } });
        un = kart(u"UN"_s);
        fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, cari }, { u"EVRAKNO"_s, u"F-1"_s },
                { u"TARIH"_s, QDate(2026, 3, 20) }, { u"UNVAN"_s, u"ALICI LTD"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    }
    void TearDown() override
    {
        // The form goes first, so that it is not alive while the entry points change and the base
        // class tears down.
        form.reset();
        IrsaliyeGirisleri() = m_irsaliyeGirisleri;
        SiparisGirisleri() = m_siparisGirisleri;
        EkranKaydi().frmSiparisGiris.form = m_siparisFormu;
        EkranKaydi().frmSiparisGiris.cagri = m_siparisCagri;
        IrsaliyeTest::TearDown();
    }

    // A note of the account with one line of `miktar` x 10, billed into the invoice.
    int bagliIrsaliye(const QString& no, double miktar, const QVariantMap& ek = {})
    {
        // Entries of ek replace defaults with the same key: a TARIH of 14 March given by the
        // caller wins over 12 March.
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"TARIH"_s, QDate(2026, 3, 12) } };
        k.insert(ek);
        const int irs = irsaliyeEkle(cari, 0, k);
        irsaliyeKalemi(irs, un, miktar, 10);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_TRUE(fnk_IrsaliyeleriFaturayaEkle(fatura, { irs }));
        return irs;
    }

    // An order with `kalem` lines, each billed into the invoice by a line carrying the order's id.
    int siparisKalemleri(const QString& no, int kalem, bool silinmis = false)
    {
        const int sip = satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s,
            { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 200 }, { u"EVRAKNO"_s, no },
                { u"TARIH"_s, QDate(2026, 3, 1) } });
        // The rows are written directly, without the billing functions. silinmis marks the lines
        // only; the order's header is not flagged.
        for (int i = 0; i < kalem; ++i)
            satir(un, 3, 0, 1, 5,
                { { u"FATURAID"_s, fatura }, { u"SIPARISID"_s, sip }, { u"CARIID"_s, cari }, { u"SILINDI"_s, silinmis } });
        return sip;
    }

    // Wraps a list query as a subquery so that a test can choose the columns. The query takes the
    // invoice id as its one parameter. No ORDER BY is added here, so the order a test expects has
    // to come from the query itself.
    static QStringList liste(const QString& sorgu, int faturaId, const QString& kolonlar)
    {
        return queryRows(conn(), u"SELECT "_s + kolonlar + u" FROM ("_s + sorgu + u")"_s, { faturaId });
    }

    // Shows both ends of a link in one text: FATURALANDI and BAGLI_FATURAID of the note, a space,
    // then FATURAID, FATURALANDI and BAGLI_FATURAID of each of its rows, joined by commas. A note
    // with one row billed into invoice 7 reads "1|7 7|1|0", and a free one "0|0 0|0|0". A NULL in
    // any of the columns makes its whole part NULL, so the links must hold 0, not NULL, to match.
    static QString irsaliyeBagi(int irs)
    {
        return queryRows(conn(), u"SELECT FATURALANDI || '|' || BAGLI_FATURAID FROM "_s + irsaliyeTablosu()
                    + u" WHERE IRSALIYEID=?"_s,
                   { irs })
                   .value(0)
            + u" "_s
            + queryRows(conn(),
                u"SELECT FATURAID || '|' || FATURALANDI || '|' || BAGLI_FATURAID FROM "_s + tablo() + u" WHERE IRSALIYEID=?"_s,
                { irs })
                  .join(u',');
    }

    // Reads the stored net of the invoice that `fatura` names at the time of the call; a missing
    // header gives 0. Tests compare it through fnk_Kurus() rather than as raw doubles.
    double net() const
    {
        return queryRows(conn(), u"SELECT CALC_NETTUTAR FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s,
            { fatura })
            .value(0)
            .toDouble();
    }

    void formuAc()
    {
        form = std::make_unique<TfrmFaturaGiris>();
        tfFaturaBaslik b;
        b.ft_FaturaID = fatura;
        Dialogs::ScriptedAnswers cevap;
        form->fnk_FaturaDUZELT(b, faitDuzelt);
        // Called directly, so that the test need not wait for a timer to fire.
        form->tmrFormDurumTimer();
    }

    std::unique_ptr<TfrmFaturaGiris> form;
    // `fatura` is the target of the helpers and of net(); a test that assigns another id redirects
    // them all.
    int cari = 0, un = 0, fatura = 0;

private:
    TIrsaliyeGirisleri m_irsaliyeGirisleri;
    TSiparisGirisleri m_siparisGirisleri;
    std::function<QWidget*()> m_siparisFormu;
    std::function<void(tfFaturaBaslik, tfFormAcIT)> m_siparisCagri;
};

TEST_F(FaturaBaglantilari, ListsTheNumberedBilledNotesAndEachOrderOnce)
{
    // The later note is written first, so a list in order of insertion would fail the check.
    bagliIrsaliye(u"I-2"_s, 1, { { u"TARIH"_s, QDate(2026, 3, 14) } });
    bagliIrsaliye(u"I-1"_s, 1);
    bagliIrsaliye(u""_s, 1);
    const int silinen = bagliIrsaliye(u"I-SİL"_s, 1);
    conn().exec(u"UPDATE "_s + irsaliyeTablosu() + u" SET SILINDI=1 WHERE IRSALIYEID=?"_s, { silinen });
    irsaliyeEkle(cari, 0, { { u"EVRAKNO"_s, u"başka faturanın"_s }, { u"BAGLI_FATURAID"_s, fatura + 1 } });
    // Of the five notes two remain: the one without a number, the deleted one and the one linked
    // to another invoice id drop out.
    EXPECT_EQ(liste(fnk_FaturaIrsaliyeleriSorgusu(), fatura, u"EvrakNo"_s), (QStringList { u"I-1"_s, u"I-2"_s }));

    // Five live order lines must give two rows, and an order whose only line is deleted gives
    // none.
    const int a = siparisKalemleri(u"S-A"_s, 3);
    const int b = siparisKalemleri(u"S-B"_s, 2);
    siparisKalemleri(u"S-yalnız silinmiş kalem"_s, 1, true);
    EXPECT_EQ(liste(fnk_FaturaSiparisleriSorgusu(), fatura, u"SIPARISID || ' ' || EVRAKNO"_s),
        (QStringList { u"%1 S-A"_s.arg(a), u"%1 S-B"_s.arg(b) }));

    // The form shows the same lists, and prints the first as "ftrIrsaliyeList".
    formuAc();
    EXPECT_EQ(form->tblIrsaliyeler.recordCount(), 2);
    EXPECT_EQ(form->tblSiparisler.recordCount(), 2);
}

TEST_F(FaturaBaglantilari, BreakingALinkFreesExactlyThatNoteWhichCanBeBilledAgain)
{
    const int a = bagliIrsaliye(u"I-A"_s, 2);
    const int b = bagliIrsaliye(u"I-B"_s, 3);
    // 2 x 10 and 3 x 10 make 50; without the first note 30 must remain, and billing it again must
    // bring back 50.
    EXPECT_EQ(fnk_Kurus(net()), fnk_Kurus(50));
    const QString bBagi = irsaliyeBagi(b);

    {
        // Answering no must return false and leave the link as it was, which the check after this
        // block confirms.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        EXPECT_FALSE(fnk_IrsaliyeBaglantisiniKopar(fatura, a, u"I-A"_s));
        EXPECT_EQ(cevap.texts(), QStringList { u"I-A Nolu İrsaliye Bağlantısı Koparılacak\rDevam Etmek İstiyor musunuz?"_s });
    }
    EXPECT_EQ(irsaliyeBagi(a), u"1|%1 %1|1|0"_s.arg(fatura));

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    ASSERT_TRUE(fnk_IrsaliyeBaglantisiniKopar(fatura, a, u"I-A"_s));
    EXPECT_EQ(irsaliyeBagi(a), u"0|0 0|0|0"_s);
    EXPECT_EQ(irsaliyeBagi(b), bBagi);
    // The invoice was recomputed without the note's row, posting row too.
    EXPECT_EQ(fnk_Kurus(net()), fnk_Kurus(30));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT BORC FROM "_s + tablo() + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s, { fatura }),
        QStringList { u"30"_s });

    // Free again: offered by the loader and billed once more.
    TIrsaliyeYukleme y;
    ASSERT_TRUE(fnk_IrsaliyeYuklemeFaturaAc(y, fatura));
    EXPECT_EQ(fnk_IrsaliyeYuklemeListele(y), QString());
    // Only the freed note is on offer, since the other one is still billed.
    EXPECT_EQ(y.irsaliyeler.recordCount(), 1);
    EXPECT_TRUE(fnk_IrsaliyeleriFaturayaEkle(fatura, { a }));
    EXPECT_EQ(fnk_Kurus(net()), fnk_Kurus(50));
}

// A line can name an invoice in FATURAID and in BAGLI_FATURAID. The test makes the two disagree,
// with FATURAID on the new invoice and BAGLI_FATURAID on the old one, and the line has to survive
// the deletion of the old one.
TEST_F(FaturaBaglantilari, DeletingAnInvoiceNeverTakesTheLinesOfANoteBilledElsewhere)
{
    const int a = bagliIrsaliye(u"I-A"_s, 2);
    const int eski = fatura;
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        ASSERT_TRUE(fnk_IrsaliyeBaglantisiniKopar(eski, a, u"I-A"_s));
    }
    // From here the member names the second invoice, so net() reads that one, while `eski` keeps
    // the id to delete.
    fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, cari }, { u"EVRAKNO"_s, u"F-2"_s },
            { u"TARIH"_s, QDate(2026, 3, 21) }, { u"UNVAN"_s, u"ALICI LTD"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
    {
        Dialogs::ScriptedAnswers cevap;
        ASSERT_TRUE(fnk_IrsaliyeleriFaturayaEkle(fatura, { a }));
    }
    // Even a line that still names the old invoice (written before links were cleared) stays.
    conn().exec(u"UPDATE "_s + tablo() + u" SET BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s, { eski, a });

    Dialogs::ScriptedAnswers cevap;
    ASSERT_TRUE(fnk_FaturaSIL(eski));
    EXPECT_EQ(queryRows(conn(), u"SELECT FATURAID || '|' || SILINDI FROM "_s + tablo() + u" WHERE IRSALIYEID=?"_s, { a }),
        QStringList { u"%1|0"_s.arg(fatura) });
    // Computing the totals afresh shows that the line still counts for the new invoice: 2 x 10 is
    // 20.
    ASSERT_TRUE(fnk_FaturaHesapZinciri(fatura));
    EXPECT_EQ(fnk_Kurus(net()), fnk_Kurus(20));
    // The old invoice's own posting row is gone all the same.
    EXPECT_EQ(queryRows(conn(), u"SELECT COUNT(*) FROM "_s + tablo()
                      + u" WHERE BAGLI_FATURAID=? AND HAREKETTURKODU=2 AND SILINDI=0"_s, { eski }),
        QStringList { u"0"_s });
}

TEST_F(FaturaBaglantilari, AFailedWriteOfBreakingALinkKeepsNothing)
{
    const int a = bagliIrsaliye(u"I-A"_s, 2);
    bagliIrsaliye(u"I-B"_s, 3);
    const auto resim = [] {
        return tableRows(conn(), AktifTabloOnEki + u"FaturaBASLIK"_s) + tableRows(conn(), irsaliyeTablosu())
            + tableRows(conn(), tablo());
    };
    const QStringList once = resim();
    bool tamam = false;
    int n = 1;
    // Each round moves the failing write one further until the call gets through. A refused round
    // must leave the three tables as they were, which also lets the next round start from the same
    // data. The bound of 30 ends the loop if no round succeeds.
    for (; n < 30 && !tamam; ++n) {
        SCOPED_TRACE(n);
        yazmaHatasiKur(n, { AktifTabloOnEki + u"FaturaBASLIK"_s, irsaliyeTablosu(), tablo() });
        // Every round asks the question again, so each needs its own answer.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        tamam = fnk_IrsaliyeBaglantisiniKopar(fatura, a, u"I-A"_s);
        yazmaHatasiKaldir();
        if (!tamam) {
            // The question comes first among the texts, so the failure message is looked for at
            // the end.
            EXPECT_EQ(cevap.texts().last(), u"İrsaliye bağlantısı koparılamadı; hiçbir kayıt değiştirilmedi."_s);
            EXPECT_EQ(resim(), once);
            EXPECT_EQ(queryRows(conn(), u"PRAGMA integrity_check"_s), QStringList { u"ok"_s });
        }
    }
    EXPECT_TRUE(tamam);
    // The loop adds one more to n after the round that succeeds: success in round 4 leaves 5. The
    // check therefore asks for at least three refused rounds.
    EXPECT_GT(n, 4); // the rows, the header and the invoice's totals were all written
}

TEST_F(FaturaBaglantilari, TheFormBreaksALinkGoesToAnOrderAndOpensTheLoaders)
{
    bagliIrsaliye(u"I-A"_s, 2);
    const int sip = siparisKalemleri(u"S-A"_s, 2);
    formuAc();
    ASSERT_EQ(form->tblIrsaliyeler.recordCount(), 1);
    // One row from the note and two from the order.
    EXPECT_EQ(form->adoKalemler.recordCount(), 3);

    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        form->irsaliyeBaglantisiniKopar(0);
        EXPECT_EQ(cevap.texts().value(0), u"I-A Nolu İrsaliye Bağlantısı Koparılacak\rDevam Etmek İstiyor musunuz?"_s);
    }
    EXPECT_EQ(form->tblIrsaliyeler.recordCount(), 0);
    EXPECT_EQ(form->adoKalemler.recordCount(), 2); // the note's row left the invoice

    int acilanSiparis = 0;
    QWidget siparisFormu;
    // A plain widget and a recorder take the place of the order form, so only the call itself is
    // checked. Both refer to locals of this test, and TearDown() restores the former entries.
    EkranKaydi().frmSiparisGiris.form = [&] { return &siparisFormu; };
    EkranKaydi().frmSiparisGiris.cagri = [&](tfFaturaBaslik b, tfFormAcIT mod) {
        EXPECT_EQ(mod, faitDuzelt);
        // The order's id travels in ft_FaturaID, because the order form is called with the same
        // header type as the invoice form.
        acilanSiparis = b.ft_FaturaID;
    };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        form->bagliSipariseGit(0);
        EXPECT_EQ(cevap.texts(), QStringList { u" BAĞLI SİPARİŞE GİTMEK İSTİYOR MUSUNUZ?.\r"_s });
        EXPECT_EQ(acilanSiparis, 0);
    }
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        form->bagliSipariseGit(0);
        EXPECT_EQ(acilanSiparis, sip);
    }

    // "  YÜKLE  " offers both loaders; each opens for this invoice and the invoice is read again.
    QList<int> irsaliyeYukle, siparisYukle;
    // The entries only note the invoice id they are given and return false, so no loader window
    // opens.
    IrsaliyeGirisleri().fnk_showForm = [&](int id) {
        irsaliyeYukle << id;
        return false;
    };
    SiparisGirisleri().fnk_showForm = [&](int id) {
        siparisYukle << id;
        return false;
    };
    auto* yukle = form->findChild<QToolButton*>(u"btnYukle"_s);
    ASSERT_TRUE(yukle && yukle->isEnabled() && yukle->menu());
    const QList<QAction*> girisler = yukle->menu()->actions();
    ASSERT_EQ(girisler.size(), 2);
    EXPECT_EQ(girisler[0]->text(), u"İrsaliye Yükle"_s);
    EXPECT_EQ(girisler[1]->text(), u"Sipariş Yükle"_s);
    Dialogs::ScriptedAnswers cevap;
    // The menu entry and the page button lead to the same loader, so after both are used each list
    // must hold the invoice id twice.
    girisler[0]->trigger();
    girisler[1]->trigger();
    form->findChild<QPushButton*>(u"btnIrsaliyeYukle"_s)->click();
    form->findChild<QPushButton*>(u"btnSiparisYukle"_s)->click();
    EXPECT_EQ(irsaliyeYukle, (QList<int> { fatura, fatura }));
    EXPECT_EQ(siparisYukle, (QList<int> { fatura, fatura }));
}

} // namespace
