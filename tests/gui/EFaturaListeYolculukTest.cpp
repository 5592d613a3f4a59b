// The e-invoice lists on the display, opened from the menu (422 outgoing, 423 incoming) against
// the local integrator: "   LİSTELE   " lists the integrator's invoices matched to the invoices
// of the period, a row's "    İNDİR    " opens the download window, whose " İNDİR" saves the
// content where the user chose.
#include "core/EDonusumOturum.h"
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "edonusum/EDonusumEkranlari.h"
#include "edonusum/EFaturaIndirU.h"
#include "edonusum/EFaturaListeU.h"
#include "platform/ui/DataGrid.h"
#include "support/TestCertificateSupport.h"
#include "support/YerelEntegratorSupport.h"
#include "tests/belge/FaturaBaslikTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QDomElement>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// Builds a reply named after the operation it answers: with "GetInvoice" both tags become
// ns:GetInvoiceResponse, since each %1 takes the same argument. The body goes in unescaped, so it
// must already be well-formed XML.
QString eFaturaYaniti(const QString& islem, const QString& icerik)
{
    return u"<ns:%1Response xmlns:ns=\"urn:zelvo:edonusum\">%2</ns:%1Response>"_s.arg(islem, icerik);
}

// The screen registry, the session entries and the connection info outlive a single test, so SetUp
// copies them before it changes them and TearDown writes the copies back, also when an ASSERT has
// ended the test early.
class EFaturaListeYolculuk : public FaturaBaslikDbTest {
protected:
    void SetUp() override
    {
        FaturaBaslikDbTest::SetUp();
        m_kayit = EkranKaydi();
        m_oturum = EDonusumOturumGirisleri();
        fnk_EDonusumEkranlariniKaydet(EkranKaydi());
        fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EDonusum"_s, u"CaDosyasi"_s, testCertificate().certFile, 0, true,
            false);
        // Copied before the assignments below; taken later, the copy would hold the local
        // integrator's addresses and TearDown would restore those.
        m_baglanti = EFtrConnInfo;
        EFtrConnInfo.cnn_UseWSDL = false;
        EFtrConnInfo.cnn_defWSDL = entegrator.eFaturaTanimAdresi();
        EFtrConnInfo.cnn_defURL = entegrator.eFaturaAdresi();
        // One handler serves both the listing and the download. Only HEADER_ONLY with the text "Y"
        // asks for the list; a missing element reads as empty text and so gets the content of a
        // single invoice.
        entegrator.isleyici(u"GetInvoice"_s, [](const QDomElement& istek) {
            const bool liste = istek.firstChildElement(u"HEADER_ONLY"_s).text() == u"Y"_s;
            if (!liste)
                return YerelEntegrator::Yanit(eFaturaYaniti(u"GetInvoice"_s,
                    u"<INVOICE TRXID=\"0\" ID=\"EFA2026000000001\"><CONTENT>"_s
                        + QString::fromLatin1(QByteArray("<Invoice>bir</Invoice>").toBase64()) + u"</CONTENT></INVOICE>"_s));
            // DIRECTION sits inside INVOICE_SEARCH_KEY; anything but "IN" is answered as outgoing.
            const bool gelen = istek.firstChildElement(u"INVOICE_SEARCH_KEY"_s)
                                   .firstChildElement(u"DIRECTION"_s)
                                   .text()
                == u"IN"_s;
            const QString satici = gelen ? u"TEDARİKÇİ A.Ş."_s : u"BİZİM ŞİRKET"_s;
            QString ogeler;
            // The digit i runs through the number, the ETTN and the day, so the rows can be told
            // apart: i = 1 gives EFA2026000000001, ETTN-1 and 2026-12-01. The first arg fills
            // every %1, the second the supplier.
            for (int i = 1; i <= 2; ++i)
                ogeler += u"<INVOICE TRXID=\"0\" ID=\"EFA202600000000%1\" UUID=\"ETTN-%1\"><HEADER>"
                          "<INVOICE_TYPE>SATIS</INVOICE_TYPE><SENDER>1111111111</SENDER>"
                          "<RECEIVER>2222222222</RECEIVER><SUPPLIER>%2</SUPPLIER><CUSTOMER>ALICI LTD.</CUSTOMER>"
                          "<ISSUE_DATE>2026-12-0%1</ISSUE_DATE><PROFILEID>TEMELFATURA</PROFILEID>"
                          "<STATUS>SEND - SUCCEED</STATUS><INTERNETSALES>false</INTERNETSALES>"
                          "<EARCHIVE>false</EARCHIVE></HEADER></INVOICE>"_s.arg(i)
                              .arg(satici);
            return YerelEntegrator::Yanit(eFaturaYaniti(u"GetInvoice"_s, ogeler));
        });
        entegrator.isleyici(u"MarkInvoice"_s,
            [](const QDomElement&) { return YerelEntegrator::Yanit(eFaturaYaniti(u"MarkInvoice"_s, {})); });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        // The window goes first, while the registry and the connection still hold the test's
        // values. The list's rows are emptied because the next test gets the same form.
        ana.reset();
        frmEFaturaList().memEFatura.emptyDataSet();
        frmEFTR_Indir().hide();
        EFtrConnInfo = m_baglanti;
        EDonusumOturumGirisleri() = m_oturum;
        EkranKaydi() = m_kayit;
        FaturaBaslikDbTest::TearDown();
    }

    YerelEntegrator entegrator;
    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    TEDonusumOturumGirisleri m_oturum;
    TEFtrConnInfo m_baglanti;
};

TEST_F(EFaturaListeYolculuk, TheOutgoingListShowsTheIntegratorsInvoicesAndDownloadsOne)
{
    // Only the first of the integrator's two invoices has its number stored here, so the list must
    // show "EVET" for it and "HAYIR" for the second.
    const int kayitli = faturaEkle({ { u"EVRAKNO"_s, u"EFA2026000000001"_s }, { u"CARIID"_s, cariEkle(u"ALICI LTD."_s) } });
    fnkMenuSEC(422);
    TfrmEFaturaList& liste = frmEFaturaList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"GİDEN (SATIŞ) FATURALARI"_s);
    EXPECT_EQ(c<QLabel>(liste, "lblBaslik")->text(), u"GİDEN (SATIŞ) FATURALARI"_s);
    // Without rows there is nothing to download; the button is enabled once the list is filled.
    EXPECT_FALSE(c<QToolButton>(liste, "btnIndir")->isEnabled());
    EXPECT_FALSE(c<QToolButton>(liste, "btnYukle")->isVisible());

    gui::tikla(c<QToolButton>(liste, "btnListele"));
    ASSERT_EQ(liste.memEFatura.recordCount(), 2);
    EXPECT_TRUE(c<QToolButton>(liste, "btnIndir")->isEnabled());
    EXPECT_FALSE(c<QToolButton>(liste, "btnYukle")->isVisible());
    liste.memEFatura.first();
    EXPECT_EQ(liste.memEFatura.fieldByName(u"ProgramdaKayitliMi"_s)->asString(), u"EVET"_s);
    EXPECT_EQ(liste.memEFatura.fieldByName(u"Unvan"_s)->asString(), u"ALICI LTD."_s);
    EXPECT_EQ(liste.memEFatura.fieldByName(u"efaturaStatuText"_s)->asString(), u"Fatura Alıcı Tarafından Onayla"_s);
    // Listing also writes to the matched invoice: the integrator's "SEND - SUCCEED" is stored in
    // its header without the spaces.
    EXPECT_EQ(baslikDegeri(kayitli, u"EFATURA_DURUMKODUTXT"_s).toString(), u"SEND-SUCCEED"_s);
    liste.memEFatura.next();
    EXPECT_EQ(liste.memEFatura.fieldByName(u"ProgramdaKayitliMi"_s)->asString(), u"HAYIR"_s);
    // The download takes the current row, so the cursor must return from the second invoice to the
    // first.
    liste.memEFatura.first();
    gui::ekranResmi(ana->ana, u"efatura-giden.png"_s);

    const QString yol = AktifDizin.dir_Root + u"EFA2026000000001.xml"_s;
    Dialogs::ScriptedAnswers cevaplar;
    // The path and the dialog's steps are both set up before the click on "btnIndir", because that
    // click opens a modal window and the test could not act on it afterwards.
    cevaplar.pushText(yol);
    gui::modalda([&](QDialog& indir) {
        EXPECT_EQ(indir.windowTitle(), u"E-Fatura Arşiv İndir"_s);
        EXPECT_EQ(c<QLineEdit>(indir, "edtAra_FaturaNo")->text(), u"EFA2026000000001"_s);
        EXPECT_EQ(c<QLineEdit>(indir, "edtAra_ETTNNo")->text(), u"ETTN-1"_s);
        gui::ekranResmi(indir, u"efatura-indir.png"_s);
        gui::tikla(c<QPushButton>(indir, "btnKaydet"));
    });
    gui::tikla(c<QToolButton>(liste, "btnIndir"));
    ASSERT_FALSE(cevaplar.shown().empty());
    // The proposed name is the invoice number with ".XML"; the path given as the answer wins, and
    // the closing message repeats it.
    EXPECT_EQ(cevaplar.shown().front().proposed, u"EFA2026000000001.XML"_s);
    EXPECT_EQ(cevaplar.texts().last(), u"Dosya Başarıyla İndirildi\r"_s + yol);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    // The reply carried the content as Base64, so equal bytes here show that it was decoded before
    // it was saved.
    EXPECT_EQ(dosya.readAll(), "<Invoice>bir</Invoice>");
}

TEST_F(EFaturaListeYolculuk, TheIncomingListShowsTheSellerAndTheLoadButton)
{
    fnkMenuSEC(423);
    TfrmEFaturaList& liste = frmEFaturaList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"GELEN (ALIŞ) FATURALARI"_s);
    gui::tikla(c<QToolButton>(liste, "btnListele"));
    ASSERT_EQ(liste.memEFatura.recordCount(), 2);
    // For an incoming invoice the title and tax number are the supplier's and the sender's, where
    // the outgoing list shows the customer. Both rows carry the same values, so it does not matter
    // which one is current.
    EXPECT_EQ(liste.memEFatura.fieldByName(u"Unvan"_s)->asString(), u"TEDARİKÇİ A.Ş."_s);
    EXPECT_EQ(liste.memEFatura.fieldByName(u"VergiNo"_s)->asString(), u"1111111111"_s);
    EXPECT_TRUE(c<QToolButton>(liste, "btnYukle")->isVisible());
    gui::ekranResmi(ana->ana, u"efatura-gelen.png"_s);
    Dialogs::ScriptedAnswers cevaplar;
    // This test stores no invoice of its own, so the row has none to go to and the message is the
    // expected outcome.
    gui::tikla(c<QToolButton>(liste, "btnFaturayaGit"));
    EXPECT_EQ(cevaplar.texts(), QStringList { u"Bağlı Bir Fatura Bulunamadı."_s });
}

} // namespace
