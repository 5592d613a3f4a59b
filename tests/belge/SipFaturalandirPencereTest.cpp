// The two order windows driven without showing them: what "Sipariş Faturalandır" shows and
// that "FATURALANDIR" opens the new invoice in the invoice form; "Sipariş Yükle" with its status
// texts, footer sum, header tick and "FATURAYA EKLE"; the messages of a missing invoice and of an
// account without orders.
#include "SiparisTestSupport.h"

#include "belge/fatura/FaturaSil.h"
#include "belge/siparis/SipFaturalandirU.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisGiris.h"
#include "belge/siparis/SiparisYukleU.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/IsaretKolonu.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives both windows through the same entry functions that the program uses, with a callback
// standing in for the display of the window. A test puts its checks and button clicks into that
// callback, calls the entry, and then reads the written lines and the stored results back from the
// database. The callbacks, the entry tables and the windows themselves are shared beyond one test.
// SetUp therefore saves the tables and callbacks before changing them, and TearDown puts them back
// and closes the windows' datasets ahead of the base class's own TearDown.
class SipFaturalandirPencere : public SiparisTest {
protected:
    void SetUp() override
    {
        SiparisTest::SetUp();
        // The four copies have to be taken before the registration and the assignments below, or
        // TearDown would restore this test's own entries.
        m_girisler = SiparisGirisleri();
        m_editorler = HareketEditorleri();
        m_fatGosterici = TfrmSipFaturaLandir::gosterici();
        m_yukGosterici = TfrmSiparisYukle::gosterici();
        fnk_SipFaturaLandirKaydet(EkranKaydi());
        HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
        // Takes the place of the invoice form and keeps just the id it was asked to open. The
        // lambda holds this fixture's pointer, so it must be gone from the shared table before the
        // fixture is destroyed.
        HareketEditorleri().frmFaturaGiris = [this](const tfFaturaBaslik& b, tfFormAcIT) { acilan = b.ft_FaturaID; };
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ege Gıda"_s } });
        stok = kart(u"UN"_s);
    }
    void TearDown() override
    {
        SiparisGirisleri() = m_girisler;
        HareketEditorleri() = m_editorler;
        TfrmSipFaturaLandir::gosterici() = m_fatGosterici;
        TfrmSiparisYukle::gosterici() = m_yukGosterici;
        fnk_FaturaSilmeKancasi() = nullptr;
        frmSipFaturaLandir().fatura.siparis.close();
        frmSipFaturaLandir().fatura.kalemler.close();
        frmSiparisYukle().yukleme.fatura.close();
        frmSiparisYukle().yukleme.siparisler.close();
        SiparisTest::TearDown();
    }

    int fatura(const QVariantMap& ek = {})
    {
        QVariantMap k { { u"CARIID"_s, cari }, { u"HAREKETTURKODU"_s, 2 }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"EVRAKNO"_s, u"F-1"_s }, { u"UNVAN"_s, u"Ege Gıda"_s } };
        // Inserted last, so a value in `ek` replaces the default of the same name.
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, k);
    }

    static QStringList kalemler(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT MIKTAR2 FROM "_s + tablo()
                + u" WHERE FATURAID=? AND HAREKETTURKODU=3 AND SILINDI=0 ORDER BY CARIHAREKETID"_s,
            { faturaId });
    }

    // While `acilan` is 0, the invoice form has not been asked to open anything.
    int cari = 0, stok = 0, acilan = 0;

private:
    TSiparisGirisleri m_girisler;
    THareketEditorleri m_editorler;
    TfrmSipFaturaLandir::Gosterici m_fatGosterici;
    TfrmSiparisYukle::Gosterici m_yukGosterici;
};

TEST_F(SipFaturalandirPencere, ShowsTheOrderAndOpensTheNewInvoice)
{
    const int sip = siparisEkle(cari, 0,
        { { u"EVRAKNO"_s, u"S-77"_s }, { u"UNVAN"_s, u"Ege Gıda"_s }, { u"ADRES1"_s, u"Kordon 3"_s },
            { u"SEHIR1"_s, u"İZMİR"_s }, { u"ILCE1"_s, u"Konak"_s } });
    siparisKalemi(sip, stok, 10, 5, { { u"STOKADI"_s, u"UN 50 KG"_s }, { u"STOKBIRIM2"_s, u"ÇUVAL"_s } });
    int gosterilen = 0;
    // Captures by reference are fine here because the callback runs inside the entry call below,
    // while the test's locals still live.
    TfrmSipFaturaLandir::gosterici() = [&](TfrmSipFaturaLandir& d) {
        ++gosterilen;
        EXPECT_EQ(d.findChild<QLineEdit*>(u"edtEvrakNo"_s)->text(), u"S-77"_s);
        EXPECT_EQ(d.findChild<QLineEdit*>(u"edtSehir"_s)->text() + d.findChild<QLineEdit*>(u"edtIlce"_s)->text(),
            u"İZMİRKonak"_s);
        auto* g = d.findChild<ui::DataGrid*>(u"grdKalemler"_s);
        QStringList gorunen;
        // Hidden columns are skipped, so the comparison covers the captions a user would see, in
        // column order, beginning with the blank one.
        for (const QString& f : g->columnFields())
            if (g->columnVisible(f))
                gorunen << g->columnCaption(f);
        EXPECT_EQ(gorunen, (QStringList { u" "_s, u"STOK ADI"_s, u"ŞİMDİ FATURALANACAK"_s, u"BRM"_s }));
        EXPECT_EQ(g->displayText(0, u"STOKBIRIM2"_s), u"ÇUVAL"_s);
        // Must exist before the click, since the click asks its question at once and takes the
        // "Evet" from here.
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        d.findChild<QPushButton*>(u"btnFaturalandir"_s)->click();
    };
    // Through the orders' entry, as the order form calls it.
    EXPECT_TRUE(SiparisGirisleri().fnk_SipFaturaLandir(sip));
    EXPECT_EQ(gosterilen, 1);
    // Stops the test here if no invoice was opened, since the line query below would then run for
    // id 0.
    ASSERT_GT(acilan, 0);
    EXPECT_EQ(kalemler(acilan), QStringList { u"10"_s });
    EXPECT_EQ(frmSipFaturaLandir().findChild<QLineEdit*>(u"edtModul"_s)->text(), u"SIPARIS"_s);

    // No such order: nothing shows, nothing is made.
    acilan = 0;
    EXPECT_FALSE(SiparisGirisleri().fnk_SipFaturaLandir(sip + 100));
    EXPECT_EQ(gosterilen, 1);
}

TEST_F(SipFaturalandirPencere, LoaderTicksAllByTheHeaderAndAddsTheOrders)
{
    // The preset status 1 has to appear as "KISMEN", while the second order, stored without a
    // status, shows "-". The footer adds 100.5 and 20.25 to 120.75, written with a decimal comma.
    const int s1 = siparisEkle(cari, 0, { { u"CALC_NETTUTAR"_s, 100.5 }, { u"FATURALANDI_DURUMID"_s, 1 } });
    const int s2 = siparisEkle(cari, 0, { { u"CALC_NETTUTAR"_s, 20.25 } });
    siparisKalemi(s1, stok, 3, 5);
    siparisKalemi(s2, stok, 4, 5);
    const int acik = fatura();
    TfrmSiparisYukle::gosterici() = [&](TfrmSiparisYukle& d) {
        d.fnk_SiparisleriListele(); // the timer's step
        auto* g = d.findChild<ui::DataGrid*>(u"grdSiparisler"_s);
        // A failed ASSERT leaves the lambda and not the test: the button is then not clicked and
        // the checks after the entry call fail too.
        ASSERT_EQ(g->dataSet()->recordCount(), 2);
        EXPECT_EQ(g->displayText(0, u"FATURALANDI_DURUMID"_s), u"KISMEN"_s);
        EXPECT_EQ(g->displayText(1, u"FATURALANDI_DURUMID"_s), u"-"_s);
        EXPECT_EQ(g->footerText(u"CALC_NETTUTAR"_s), u"120,75"_s);
        d.isaretler()->baslikDegistir();
        EXPECT_TRUE(d.isaretler()->isaretli(0) && d.isaretler()->isaretli(1));
        d.findChild<QPushButton*>(u"btnFaturayaEkle"_s)->click();
    };
    EXPECT_TRUE(SiparisGirisleri().fnk_showForm(acik));
    EXPECT_EQ(kalemler(acik), (QStringList { u"3"_s, u"4"_s }));
    // 3 of 3 and 4 of 4 are now invoiced, so both orders count as full, whatever status s1 was
    // given at the start.
    EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(s1, false), 2);
    EXPECT_EQ(fnk_Sip_Faturalandirma_Durum(s2, false), 2);
}

TEST_F(SipFaturalandirPencere, LoaderSaysWhenTheInvoiceOrItsOrdersAreMissing)
{
    int gosterilen = 0;
    TfrmSiparisYukle::gosterici() = [&](TfrmSiparisYukle& d) {
        ++gosterilen;
        d.fnk_SiparisleriListele();
        d.close();
    };
    // Given no answers, it serves here to collect the message texts of both calls in the order
    // they appeared.
    Dialogs::ScriptedAnswers cevap;
    EXPECT_FALSE(SiparisGirisleri().fnk_showForm(4711));
    EXPECT_FALSE(SiparisGirisleri().fnk_showForm(fatura()));
    // One showing for two calls. The window is closed without adding anything, so the second call
    // returns false as well.
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"Fatura Bulunamadı!"_s, u"Cari Kart için Düzenlenmiş bir Sipariş bulunmuyor. "_s }));
}

} // namespace
