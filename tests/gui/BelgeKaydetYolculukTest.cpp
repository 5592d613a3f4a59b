// A document's lines against its store, on the display: a sales invoice (403), a received order
// (701) and an outgoing despatch note (411) opened from the menu as tabs of the main window, the
// account chosen and a line added by barcode. "KAYDET" with an open line tells its success only
// once the header and the line are stored, and nothing after a refused line (which stays to be
// corrected). A line typed on a document deleted from its list, or locked while its send's outcome
// is unknown, is refused and cancelled: grid and footer show what is stored, and closing the tab
// asks nothing about saving, nor does the despatch note's invoicing stop at an unsaved note.
#include "belge/fatura/FaturaGirisU.h"
#include "belge/irsaliye/IrsaliyeGiris.h"
#include "belge/irsaliye/IrsaliyeGirisKurallari.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/siparis/SiparisGirisKurallari.h"
#include "belge/siparis/SiparisGirisU.h"
#include "cari/CariSEC1U.h"
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

// A form as the journeys reach it.
struct TBelgeFormu {
    const char* ad;
    int menuKodu;
    int kalemTuru; // HAREKETTURKODU of its lines
    QString baslikTablosu;
    QString anahtar;
    bool eBelge; // goes out as an e-document: can be locked by an unknown send outcome
    bool cariMenudeki; // the account's choice is an item of the button's menu
    QWidget* (*form)();
    db::Dataset& (*kalemler)();
    int (*belgeId)();
};

const TBelgeFormu kFormlar[] = {
    { "invoice", 403, 3, u"FaturaBASLIK"_s, u"FATURAID"_s, true, true,
        [] { return static_cast<QWidget*>(&frmFaturaGiris()); },
        []() -> db::Dataset& { return frmFaturaGiris().adoKalemler; }, [] { return frmFaturaGiris().faturaId(); } },
    { "order", 701, 201, u"SIPARISBASLIK"_s, u"SIPARISID"_s, false, true,
        [] { return static_cast<QWidget*>(&frmSiparisGiris()); },
        []() -> db::Dataset& { return frmSiparisGiris().adoKalemler; }, [] { return frmSiparisGiris().siparisId(); } },
    { "despatch note", 411, 3, u"IRSALIYEBASLIK"_s, u"IRSALIYEID"_s, true, false,
        [] { return static_cast<QWidget*>(&frmIrsaliyeGiris()); },
        []() -> db::Dataset& { return frmIrsaliyeGiris().adoKalemler; },
        [] { return frmIrsaliyeGiris().irsaliyeId(); } },
};

class BelgeKaydetYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        TfonkKontrol::kancalar() = {};
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi();
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_SiparisGirisKaydet(EkranKaydi());
        fnk_IrsaliyeGirisKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s }, { u"SILINDI"_s, false } });
        m_cari = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"VERGINO"_s, u"1234567890"_s },
                { u"VERGIDAIRESI"_s, u"Kadıköy"_s }, { u"ADRES1"_s, u"Moda Cd. 5"_s }, { u"SEHIR1"_s, u"İstanbul"_s },
                { u"PARABIRIMID"_s, u"TRY"_s } });
        m_elma = kart(u"ELMA"_s,
            { { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 }, { u"KDVORAN"_s, 20.0 },
                { u"KDVDAHILSATISFIYAT"_s, false }, { u"STOKBIRIM"_s, u"ADET"_s } });
        TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
            ASSERT_TRUE(s.fnk_AramaYap());
            ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, m_cari));
            s.fnk_SecimUygula();
        };
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        gui::faturaFormunuBirak();
        gui::siparisFormunuBirak();
        gui::irsaliyeFormunuBirak();
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        StokDbTest::TearDown();
    }

    int sekmeSirasi(QWidget* form) const { return ana->sayfalar()->indexOf(ana->ana.fnk_TabFind(form)); }

    // The quantities and unit prices of the live lines of the form's document.
    static QStringList kalemSatirlari(const TBelgeFormu& b, int id)
    {
        return queryRows(conn(),
            u"SELECT MIKTAR, BFIYAT2 FROM "_s + tablo() + u" WHERE HAREKETTURKODU=? AND SILINDI=0 AND "_s + b.anahtar
                + u"=?"_s,
            { b.kalemTuru, id });
    }

    // A new document of the form from the menu, its account through the picker and one line by
    // barcode (1 ADET of 100,00), stored.
    void yeniBelge(const TBelgeFormu& b)
    {
        Dialogs::ScriptedAnswers mesajlar; // the header's store may say so
        fnkMenuSEC(b.menuKodu);
        QWidget* form = b.form();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 3000));
        auto* cariSec = c<QToolButton>(*form, "btnCariSec");
        ASSERT_TRUE(QTest::qWaitFor([&] { return cariSec->isEnabled(); }, 2000));
        if (b.cariMenudeki)
            gui::menudenSec(cariSec, u"Cari Kart Seç"_s);
        else
            gui::tikla(cariSec);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(*form, "btnBarkod")->isEnabled(); }, 3000));
        gui::tikla(c<QToolButton>(*form, "btnBarkod"));
        ASSERT_TRUE(gui::odakta(c<QLineEdit>(*form, "edtBarkod")));
        gui::yaz(u"8690001000017"_s);
        gui::tus(Qt::Key_Return);
        ASSERT_EQ(kalemSatirlari(b, b.belgeId()), QStringList { u"1|100"_s });
        // The totals step has shown the stored line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(*form, "lblNetTutar")->text() == u"120,00"_s; }, 3000))
            << c<QLabel>(*form, "lblNetTutar")->text().toStdString();
    }

    // Clicks the line's cell of `alan` and types the text, leaving the editor open.
    static void hucreyeYaz(QWidget* form, const QString& alan, const QString& metin)
    {
        ui::DataGrid* g = c<ui::DataGrid>(*form, "grdKalemler");
        QTableView* v = g->view();
        const int kolon = g->model()->columnOfField(alan);
        ASSERT_GE(kolon, 0) << alan.toStdString();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(0, kolon)).center());
        gui::yaz(metin);
        ASSERT_NE(QApplication::focusWidget(), v) << "the cell's editor is open";
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int m_cari = 0;
    int m_elma = 0;

private:
    TfrmCariSEC1::Gosterici m_secici;
    TEkranKaydi m_kayit;
};

// "KAYDET" with the line's quantity typed over (1 → 3): the success box shows while header and
// line are already stored; with a price of -50 the refusal alone, and the line stays as typed.
TEST_F(BelgeKaydetYolculuk, KaydetTellsItsSuccessOnlyOnceTheLineIsStored)
{
    const struct {
        const TBelgeFormu& form;
        QString basari;
    } durumlar[] = {
        { kFormlar[1], fnk_SiparisKaydedildiMetni() },
        { kFormlar[2], fnk_IrsaliyeKaydedildiMetni() },
    };
    ASSERT_EQ(fnk_IrsaliyeKaydedildiMetni(), u"Fatura Başarıyla Kaydedildi"_s);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.form.ad);
        ASSERT_NO_FATAL_FAILURE(yeniBelge(d.form));
        QWidget* form = d.form.form();
        const int id = d.form.belgeId();
        {
            ASSERT_NO_FATAL_FAILURE(hucreyeYaz(form, u"MIKTAR2"_s, u"3"_s));
            gui::tus(Qt::Key_Return); // the value is in the line, the line not yet stored
            Dialogs::ScriptedAnswers cevap;
            QStringList kutudaykenSaklanan;
            cevap.setOnShown([&](const Dialogs::Shown&) { kutudaykenSaklanan = kalemSatirlari(d.form, id); });
            gui::tikla(c<QToolButton>(*form, "btnKaydet"));
            EXPECT_EQ(cevap.texts(), QStringList { d.basari });
            EXPECT_EQ(kutudaykenSaklanan, QStringList { u"3|100"_s });
        }
        {
            ASSERT_NO_FATAL_FAILURE(hucreyeYaz(form, u"BFIYAT2"_s, u"-50"_s));
            gui::tus(Qt::Key_Return);
            Dialogs::ScriptedAnswers cevap;
            gui::tikla(c<QToolButton>(*form, "btnKaydet"));
            EXPECT_EQ(cevap.texts(), QStringList { TfonkKontrol::kEksiFiyat });
            EXPECT_NE(d.form.kalemler().state(), db::RowSet::State::Browse) << "stays to be corrected";
            EXPECT_DOUBLE_EQ(d.form.kalemler().fieldByName(u"BFIYAT2"_s)->asFloat(), -50.0);
            EXPECT_EQ(kalemSatirlari(d.form, id), QStringList { u"3|100"_s });
            d.form.kalemler().cancel();
        }
        gui::faturaFormunuBirak();
        gui::siparisFormunuBirak();
        gui::irsaliyeFormunuBirak();
    }
}

// A quantity typed over (1 → 3) and the line left, after the document was deleted from its list or its
// send's outcome became unknown: the refusal alone, the line back to what is stored in the grid,
// its footer and the totals, and the tab closes without asking to save.
TEST_F(BelgeKaydetYolculuk, ALineItsDocumentRefusesIsCancelledAndTheTabClosesWithoutAskingToSave)
{
    const struct {
        const char* ad;
        QString kolon, deger;
        QString mesaj;
        bool eBelgeIcin;
    } kilitler[] = {
        { "deleted", u"SILINDI"_s, u"1"_s, TfonkKontrol::kSilinmisBelge, false },
        { "unknown send outcome", u"EFTR_DURUM_CODE"_s, kEBelgeSonucBilinmiyor, TfonkKontrol::kSonucuBilinmeyenBelge,
            true },
    };
    for (const TBelgeFormu& b : kFormlar)
        for (const auto& k : kilitler) {
            if (k.eBelgeIcin && !b.eBelge)
                continue;
            SCOPED_TRACE(std::string(b.ad) + ", " + k.ad);
            ASSERT_NO_FATAL_FAILURE(yeniBelge(b));
            QWidget* form = b.form();
            const int id = b.belgeId();
            ui::DataGrid* g = c<ui::DataGrid>(*form, "grdKalemler");
            const QVariant altToplam = g->footerValue(u"HSB_NetTutar"_s);
            conn().exec(u"UPDATE "_s + AktifTabloOnEki + b.baslikTablosu + u" SET "_s + k.kolon + u"=? WHERE "_s
                    + b.anahtar + u"=?"_s,
                { k.deger, id });
            {
                Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
                ASSERT_NO_FATAL_FAILURE(hucreyeYaz(form, u"MIKTAR2"_s, u"3"_s));
                gui::tus(Qt::Key_Return);
                gui::tus(Qt::Key_Down); // leaves the line: it is posted
                QTest::qWait(300); // the totals step, had it started
                EXPECT_EQ(cevap.texts().value(0), k.mesaj) << cevap.texts().join(u" | "_s).toStdString();
            }
            EXPECT_EQ(kalemSatirlari(b, id), QStringList { u"1|100"_s });
            EXPECT_EQ(b.kalemler().state(), db::RowSet::State::Browse);
            EXPECT_DOUBLE_EQ(b.kalemler().fieldByName(u"MIKTAR2"_s)->asFloat(), 1.0);
            EXPECT_EQ(g->footerValue(u"HSB_NetTutar"_s), altToplam);
            EXPECT_EQ(c<QLabel>(*form, "lblNetTutar")->text(), u"120,00"_s);
            if (b.menuKodu == 411) {
                // Nothing is left unsaved for invoicing to stop at.
                const TIrsaliyeGirisleri girisler = IrsaliyeGirisleri();
                IrsaliyeGirisleri().fnk_IrsFaturaLandir = [](int) { return false; };
                Dialogs::ScriptedAnswers cevap;
                auto* faturalandir = c<QToolButton>(*form, "btnFaturalandir");
                ASSERT_TRUE(faturalandir->isVisible() && faturalandir->isEnabled());
                gui::tikla(faturalandir);
                EXPECT_FALSE(cevap.texts().join(u' ').contains(u"İrsaliye Kaydedilmemiş"_s))
                    << cevap.texts().join(u" | "_s).toStdString();
                IrsaliyeGirisleri() = girisler;
            }
            {
                Dialogs::ScriptedAnswers soru { Dialogs::mrYes };
                QWidget* dugme = ana->sayfalar()->tabBar()->tabButton(sekmeSirasi(form), QTabBar::RightSide);
                ASSERT_NE(dugme, nullptr);
                gui::tikla(dugme);
                // The tab's own question alone: nothing is left to save.
                ASSERT_EQ(soru.texts().size(), 1) << soru.texts().join(u" | "_s).toStdString();
                EXPECT_TRUE(soru.texts()[0].endsWith(u"Kapatmak istiyor musunuz?"_s));
                EXPECT_EQ(ana->ana.fnk_TabFind(form), nullptr);
            }
            EXPECT_EQ(kalemSatirlari(b, id), QStringList { u"1|100"_s });
            gui::faturaFormunuBirak();
            gui::siparisFormunuBirak();
            gui::irsaliyeFormunuBirak();
        }
}

} // namespace
