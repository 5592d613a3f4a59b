// The e-invoice list and the download window end to end, offscreen, against the integrator's
// scripted business and a company database: what the user sees and what reaches the integrator.
#include "core/ui/Dialogs.h"
#include "edonusum/EFaturaFonk.h"
#include "edonusum/EFaturaIndirU.h"
#include "edonusum/EFaturaListeU.h"
#include "tests/belge/FaturaBaslikTestSupport.h"
#include "tests/edonusum/EDonusumServisFixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace {

// Starts each test with its own integrator environment on top of the database fixture. The two
// windows come from accessor functions that hand back the same object on every call, so what a
// test does to them outlasts the test unless TearDown undoes it.
class EFaturaPencere : public FaturaBaslikDbTest {
protected:
    void SetUp() override
    {
        // Order matters: the database fixture first, then the integrator, then the company, and
        // last the login. The ASSERT keeps the test body from running without a session.
        FaturaBaslikDbTest::SetUp();
        m_ortam = std::make_unique<EntegratorOrtami>();
        EntegratorOrtami::sirketAc();
        ASSERT_FALSE(frmEFaturaFonk().fnkEDM_UserBagla(u"firma"_s, u"Gizli-Sifre-77"_s).lgn_Error);
    }
    void TearDown() override
    {
        frmEFaturaList().close();
        frmEFTR_Indir().close();
        // The callback may capture locals of the finished test by reference, as kutular is below.
        // Clearing it keeps a later test from calling into a dead stack frame.
        frmEFTR_Indir().pencereGoster = {};
        // Torn down in the reverse order of SetUp, while the database fixture is still up.
        m_ortam.reset();
        FaturaBaslikDbTest::TearDown();
    }
    EntegratorOrtami& ortam() { return *m_ortam; }

    // An invoice at the integrator, dated today.
    QString belge(const QString& yon, const QString& durum, const QString& uuid)
    {
        SenaryoBelgesi b;
        b.yon = yon;
        b.durum = durum;
        b.uuid = uuid;
        // The company is 1234567890, so it stands on the sending side of an OUT document and on
        // the receiving side of an IN one. The returned text is the invoice number the scenario
        // gave the document.
        b.gonderen = yon == u"IN"_s ? u"1111111111"_s : u"1234567890"_s;
        b.alici = yon == u"IN"_s ? u"1234567890"_s : u"2222222222"_s;
        b.satici = u"SATICI A.Ş."_s;
        b.musteri = u"ALICI LTD."_s;
        return ortam().senaryo.belgeEkle(b);
    }
    // The rows: "FaturaNo|Unvan|VergiNo|efaturaStatu|ProgramdaKayitliMi|bagliFaturaID|CariID".
    static QStringList satirlar()
    {
        // Walks the dataset itself, so the cursor is left past the last row. A test that needs a
        // current row afterwards has to move to one, as the first test does with last().
        db::MemDataset& m = frmEFaturaList().memEFatura;
        QStringList r;
        for (m.first(); !m.eof(); m.next()) {
            QStringList s;
            for (const QString& a : { u"FaturaNo"_s, u"Unvan"_s, u"VergiNo"_s, u"efaturaStatu"_s,
                     u"ProgramdaKayitliMi"_s, u"bagliFaturaID"_s, u"CariID"_s })
                s << m.fieldByName(a)->asString();
            r << s.join(u'|');
        }
        return r;
    }
    template <class W> static W* parca(QWidget& pencere, const QString& ad)
    {
        W* w = pencere.findChild<W*>(ad);
        // EXPECT does not stop the test, so the missing widget's name is logged before the caller
        // uses the null pointer.
        EXPECT_TRUE(w) << ad.toStdString();
        return w;
    }
    static QStringList acikDugmeler()
    {
        // The captions come in the order of the name list below, not in toolbar order, and
        // trimmed, because they are padded with blanks.
        QStringList r;
        for (const QString& ad :
            { u"btnListele"_s, u"btnYukle"_s, u"btnFaturayaGit"_s, u"btnIndir"_s, u"btnKapat"_s }) {
            const QToolButton* b = frmEFaturaList().findChild<QToolButton*>(ad);
            // isHidden() reads the button's own state, whereas isVisible() would also demand that
            // the window itself be on screen.
            if (b && b->isEnabled() && !b->isHidden())
                r << b->text().trimmed();
        }
        return r;
    }

private:
    std::unique_ptr<EntegratorOrtami> m_ortam;
};

TEST_F(EFaturaPencere, TheListShowsTheIntegratorsInvoicesAndStoresTheStatusOfRecordedOnes)
{
    const int cari = cariEkle(u"ALICI LTD."_s, u"2222222222"_s);
    const QString kayitli = belge(u"OUT"_s, u"SEND - SUCCEED"_s, u"ettn-giden-1"_s);
    const QString kayitsiz = belge(u"OUT"_s, u"SEND - WAIT_GIB_RESPONSE"_s, u"ettn-giden-2"_s);
    const QString gelen = belge(u"IN"_s, u"RECEIVE - SUCCEED"_s, u"ettn-gelen-1"_s);
    // The sale is recorded under the integrator's invoice number, which is what ties it to its
    // row.
    const int baslik = faturaEkle({ { u"EVRAKNO"_s, kayitli }, { u"CARIID"_s, cari } });
    // The purchase has a number of its own, AF-1, so only its ETTN can link it to the incoming
    // invoice. It has no account, hence the 0 at the end of its row further down.
    const int alis
        = faturaEkle({ { u"EVRAKNO"_s, u"AF-1"_s }, { u"ISLEMKODU"_s, 1 }, { u"EFATURA_ETTN"_s, u"ettn-gelen-1"_s } });

    TfrmEFaturaList& l = frmEFaturaList();
    l.fnkEFaturaLISTE(0);
    EXPECT_EQ(l.windowTitle(), u"GİDEN (SATIŞ) FATURALARI"_s);
    // Nothing has been listed yet, so the buttons that work on a row are not offered.
    EXPECT_EQ(acikDugmeler(), (QStringList { u"LİSTELE"_s, u"KAPAT"_s }));
    l.btnListeleClick();
    // The status loses the blanks round its dash: "SEND - SUCCEED" becomes "SEND-SUCCEED". The
    // unrecorded invoice shows HAYIR and 0 for both the linked invoice and the account.
    EXPECT_EQ(satirlar(),
        (QStringList { kayitli + u"|ALICI LTD.|2222222222|SEND-SUCCEED|EVET|"_s + QString::number(baslik) + u'|'
                + QString::number(cari),
            kayitsiz + u"|ALICI LTD.|2222222222|SEND-WAIT_GIB_RESPONSE|HAYIR|0|0"_s }));
    // Listing also writes: the status seen at the integrator is stored in the header of the
    // recorded invoice.
    EXPECT_EQ(baslikDegeri(baslik, u"EFATURA_DURUMKODUTXT"_s).toString(), u"SEND-SUCCEED"_s);
    EXPECT_EQ(acikDugmeler(), (QStringList { u"LİSTELE"_s, u"FATURAYA GİT"_s, u"İNDİR"_s, u"KAPAT"_s }));
    EXPECT_TRUE(parca<QWidget>(l, u"grdEFatura"_s)->isEnabled());
    // Null means that no busy cursor was left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // " İNDİR " opens the download window on the current row.
    l.memEFatura.last();
    QStringList kutular;
    frmEFTR_Indir().pencereGoster = [&kutular](TfrmEFTR_Indir& w) {
        kutular << parca<QLineEdit>(w, u"edtAra_FaturaNo"_s)->text() << parca<QLineEdit>(w, u"edtAra_ETTNNo"_s)->text();
    };
    l.btnIndirClick();
    EXPECT_EQ(kutular, (QStringList { kayitsiz, u"ettn-giden-2"_s }));

    // A search text longer than 3 characters narrows the query.
    parca<QLineEdit>(l, u"EdtAraBul"_s)->setText(kayitsiz);
    l.btnListeleClick();
    EXPECT_EQ(satirlar().size(), 1);
    EXPECT_TRUE(satirlar().value(0).startsWith(kayitsiz));

    // Left in place, the outgoing invoice's number would also narrow the incoming list and empty
    // it.
    parca<QLineEdit>(l, u"EdtAraBul"_s)->clear();
    l.fnkEFaturaLISTE(1);
    EXPECT_EQ(l.windowTitle(), u"GELEN (ALIŞ) FATURALARI"_s);
    l.btnListeleClick();
    EXPECT_EQ(satirlar(),
        QStringList { gelen + u"|SATICI A.Ş.|1111111111|RECEIVE-SUCCEED|EVET|"_s + QString::number(alis) + u"|0"_s });
    EXPECT_EQ(baslikDegeri(alis, u"EFATURA_DURUMKODUTXT"_s).toString(), u"RECEIVE-SUCCEED"_s);
    EXPECT_EQ(acikDugmeler(), (QStringList { u"LİSTELE"_s, u"YÜKLE"_s, u"FATURAYA GİT"_s, u"İNDİR"_s, u"KAPAT"_s }));
}

TEST_F(EFaturaPencere, AListingErrorIsShownAndTheToolbarComesBack)
{
    belge(u"OUT"_s, u"SEND - SUCCEED"_s, u"ettn-giden-1"_s);
    TfrmEFaturaList& l = frmEFaturaList();
    l.fnkEFaturaLISTE(0);
    l.btnListeleClick();
    ASSERT_EQ(satirlar().size(), 1);

    // Makes one GetInvoice call fail. The listing after this one gets past it and meets the
    // session error instead.
    ortam().entegrator.arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, u"GetInvoice"_s);
    Dialogs::ScriptedAnswers cevaplar;
    l.btnListeleClick();
    ASSERT_EQ(cevaplar.shown().size(), 1u);
    EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::Error);
    EXPECT_EQ(cevaplar.shown()[0].text, u"Enjekte edilen hata"_s);
    // The row from the earlier listing must go, or the user would take it for the result of the
    // failed one.
    EXPECT_TRUE(satirlar().isEmpty());
    EXPECT_EQ(acikDugmeler(), (QStringList { u"LİSTELE"_s, u"FATURAYA GİT"_s, u"İNDİR"_s, u"KAPAT"_s }));
    EXPECT_TRUE(parca<QWidget>(l, u"grdEFatura"_s)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An expired session: the integrator's message, nothing logs in again.
    ortam().senaryo.oturumlariBitir();
    l.btnListeleClick();
    // cevaplar collects over the whole scope, so the second error is added to the first.
    ASSERT_EQ(cevaplar.shown().size(), 2u);
    EXPECT_EQ(cevaplar.shown()[1].text, u"Oturum geçersiz: "_s + EFtrUserSession);
}

TEST_F(EFaturaPencere, TheDownloadWindowMarksUnreadDownloadsAndSaysWhere)
{
    SenaryoBelgesi b;
    b.uuid = u"ettn-indir-1"_s;
    b.okundu = true; // fetched before: only the mark makes it come again
    const QString no = ortam().senaryo.belgeEkle(b);
    TfrmEFTR_Indir& w = frmEFTR_Indir();
    // Shows the window and returns at once, so fnk_ModalGoster comes back with it open and the
    // test can press the save button.
    w.pencereGoster = [](TfrmEFTR_Indir& p) { p.show(); };
    const QString yol = AktifDizin.dir_Root + u"indirilen.pdf"_s;

    // All rows use the same invoice and the same path. The successful download has to come last,
    // since the rows before it expect no file there.
    const struct {
        const char* ad;
        std::function<void(Dialogs::ScriptedAnswers&)> hazirla;
        QStringList islemler; // the operations posted
        QString mesaj; // the last message shown
        QByteArray dosya; // what the chosen path holds afterwards
        bool kapanir;
    } durumlar[] = {
        { "cancelled", [](Dialogs::ScriptedAnswers& c) { c.pushTextCancel(); }, {}, {}, "(none)", true },
        { "the mark fails",
            [this, &yol](Dialogs::ScriptedAnswers& c) {
                c.pushText(yol);
                ortam().entegrator.arizaEkle(YerelEntegrator::Ariza::SoapHatasi, 1, u"MarkInvoice"_s);
            },
            { u"MarkInvoice"_s }, u"Enjekte edilen hata"_s, "(none)", false },
        { "downloaded", [&yol](Dialogs::ScriptedAnswers& c) { c.pushText(yol); }, { u"MarkInvoice"_s, u"GetInvoice"_s },
            u"Dosya Başarıyla İndirildi\r"_s + yol, "PDF " + no.toUtf8(), true },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        w.fnk_ModalGoster(no, u"ettn-indir-1"_s);
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(parca<QLineEdit>(w, u"edtAra_FaturaNo"_s)->text(), no);
        EXPECT_EQ(parca<QLineEdit>(w, u"edtAra_ETTNNo"_s)->text(), u"ettn-indir-1"_s);
        // Remembers how many requests there were, so that mid(once) gives only those the save
        // button caused.
        const qsizetype once = ortam().entegrator.istekler().size();
        Dialogs::ScriptedAnswers cevaplar;
        d.hazirla(cevaplar);
        w.btnKaydetClick();
        QStringList islemler;
        for (const YerelEntegrator::Istek& i : ortam().entegrator.istekler().mid(once))
            islemler << i.islem;
        EXPECT_EQ(islemler, d.islemler);
        ASSERT_FALSE(cevaplar.shown().empty());
        EXPECT_EQ(cevaplar.shown()[0].kind, Dialogs::Shown::Kind::SaveFile);
        EXPECT_EQ(cevaplar.shown()[0].proposed, no + u".XML"_s);
        // The first entry is the save dialog. There is a message only when something follows it,
        // so the cancelled row compares an empty text.
        EXPECT_EQ(cevaplar.shown().size() > 1 ? cevaplar.shown().back().text : QString(), d.mesaj);
        QFile f(yol);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)"), d.dosya);
        // The window closes after a cancel or a success but stays open after an error, so the user
        // can try again.
        EXPECT_EQ(w.isVisible(), !d.kapanir);
        w.close();
    }
    // After the mark and the fetch the invoice stands as read at the integrator.
    EXPECT_TRUE(ortam().senaryo.belge(no)->okundu);
}

} // namespace
