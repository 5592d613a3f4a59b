// The stock limit warning on the display: a sale invoice opened from the menu (403) into the main
// window's page, its account taken from the picker and a barcode scanned, brings a card to zero,
// under its lowest wanted quantity; "Stok Limit Uyarısı" shows a second later with the card's name,
// unit, remainder and reasons. Its mute box ticked and KAPAT clicked, the next scan warns no more
// while the card's cached balance still follows.
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "stok/StokLimitU.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/stok/StokDbTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

class StokLimitYolculuk : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_secici = TfrmCariSEC1::gosterici();
        m_kayit = EkranKaydi();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_StokLimitKaydet(); // as the start-up makes the watch
        frmStokLimit().cbUyariVermeIptal->setChecked(false);
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s }, { u"SILINDI"_s, false } });
        cari = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Demir Ticaret"_s }, { u"PARABIRIMID"_s, u"TRY"_s } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        ana.reset();
        delete m_bekleyen.data();
        frmStokLimit().onbellek.tmrUpdateStart.stop();
        frmStokLimit().cbUyariVermeIptal->setChecked(false);
        TfrmCariSEC1::gosterici() = m_secici;
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        StokDbTest::TearDown();
    }

    // Runs `adimlar` on the warning once it shows, inside whatever window's loop it opens in;
    // counts the showings in `gorulen`.
    void uyariyiBekle(std::function<void(TfrmStokLimit&)> adimlar)
    {
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, t, [this, t, adimlar] {
            TfrmStokLimit& u = frmStokLimit();
            if (!u.isVisible())
                return;
            t->stop();
            t->deleteLater();
            ++gorulen;
            (void)gui::etkinlestir(&u);
            adimlar(u);
            if (u.isVisible()) {
                ADD_FAILURE() << "the warning was left open";
                u.close();
            }
        });
        t->start();
        m_bekleyen = t;
    }

    static double kalan(int stokId)
    {
        return queryRows(conn(), u"SELECT BKY_KALANSTOKMIK FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s,
            { stokId })
            .value(0)
            .toDouble();
    }

    // A barcode scanned into the invoice's barcode box.
    static void okut(const QString& barkod)
    {
        gui::yaz(barkod);
        gui::tus(Qt::Key_Return);
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int cari = 0;
    int gorulen = 0;

private:
    QPointer<QTimer> m_bekleyen;
    TfrmCariSEC1::Gosterici m_secici;
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(StokLimitYolculuk, ASaleToTheLimitWarnsAndTheMuteBoxSilencesTheNext)
{
    const int bal = kart(u"SÜZME BAL"_s,
        { { u"STOKBIRIM"_s, u"KAVANOZ"_s }, { u"BARKOD"_s, u"8690001000017"_s }, { u"SATISFIYAT1"_s, 100.0 },
            { u"KDVORAN"_s, 10.0 }, { u"STOKLIMITBELIRLE"_s, true }, { u"LIMIT_MINSTOKMIKTAR"_s, 2.0 },
            { u"LIMIT_MAXSTOKMIKTAR"_s, 50.0 } });
    satir(bal, 1, 1, 1, 40, { { u"CARIID"_s, cari } }); // one in stock
    Dialogs::ScriptedAnswers cevap;

    fnkMenuSEC(403);
    TfrmFaturaGiris& f = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.isVisible(); }, 2000));
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    gui::menudenSec(c<QToolButton>(f, "btnCariSec"), u"Cari Kart Seç"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.cariId() == cari; }, 3000));
    gui::tikla(c<QToolButton>(f, "btnKaydetBaslik"));
    ASSERT_GT(f.faturaId(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(f, "btnBarkod")->isEnabled(); }, 2000));
    gui::tikla(c<QToolButton>(f, "btnBarkod"));
    ASSERT_TRUE(gui::odakta(c<QLineEdit>(f, "edtBarkod")));

    uyariyiBekle([](TfrmStokLimit& u) {
        EXPECT_EQ(u.windowTitle(), u"Stok Limit Kontrolü"_s);
        EXPECT_EQ(c<QLabel>(u, "lblStokAdi")->text(), u"SÜZME BAL"_s);
        EXPECT_EQ(c<QLabel>(u, "lblStokBirim")->text(), u"KAVANOZ"_s);
        EXPECT_EQ(c<QLabel>(u, "lblKalanStokMik")->text(), u"0"_s);
        EXPECT_EQ(c<QLabel>(u, "lblAciklama")->text(),
            u"* Stok Miktarınız Sıfıra düştü \n* Stok olması gereken minimum limitten daha az"_s);
        gui::isaretle(c<QCheckBox>(u, "cbUyariVermeIptal"));
        EXPECT_TRUE(u.cbUyariVermeIptal->isChecked());
        gui::tikla(c<QPushButton>(u, "btnKapat"));
        EXPECT_TRUE(QTest::qWaitFor([&u] { return !u.isVisible(); }, 2000));
    });
    okut(u"8690001000017"_s);
    ASSERT_TRUE(QTest::qWaitFor([this] { return gorulen == 1; }, 4000)) << "no warning";
    EXPECT_DOUBLE_EQ(kalan(bal), 0);

    // Muted: the next scan still moves the cached balance, and no warning shows.
    uyariyiBekle([](TfrmStokLimit&) { ADD_FAILURE() << "a muted warning showed"; });
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    gui::tikla(c<QLineEdit>(f, "edtBarkod"));
    ASSERT_TRUE(gui::odakta(c<QLineEdit>(f, "edtBarkod")));
    okut(u"8690001000017"_s);
    EXPECT_TRUE(QTest::qWaitFor([bal] { return kalan(bal) == -1; }, 4000)) << kalan(bal);
    QTest::qWait(200);
    EXPECT_EQ(gorulen, 1);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

} // namespace
