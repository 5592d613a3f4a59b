// The point of sale on the display: menu 601's window for the logged-in cashier, two items scanned
// into the barcode box (the second twice, merged), a line deleted through its "SİL" cell, F6 at once
// paying the total of what is left, F2 starting the next sale without a question; then the sale
// held through "MENÜ" and a further window taking the next one in a page of its own. With "no
// negative stock" on, a refused first scan that leaves no receipt, and a paid sale corrected by a
// deleted line that says and shows its over-payment, on the screen and in 602.
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkSatisU.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class PerkSatisYolculuk : public PerakendeTest {
protected:
    void SetUp() override
    {
        PerakendeTest::SetUp();
        TfonkKontrol::kancalar() = {};
        m_ekranlar = EkranKaydi();
        m_girisler = PerakendeGirisleri();
        m_ayarlar = Ayarlar();
        Ayarlar().edtfatura_ftrkalem_stokbirlestir = true;
        fnk_PerkSatisKaydet(EkranKaydi());
        fnk_PerkListeleriKaydet(EkranKaydi()); // 602, where a corrected sale's over-payment shows
        m_kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [this] { return m_kasiyer; };
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return 0; };
        PerakendeGirisleri().fnk_HizliTahsilat = [this](int satisId, int odemeKodu, const TPerkAyarlari&) {
            const double net = baslikDegeri(satisId, u"CALC_NETTUTAR"_s).toDouble();
            return TPerkTahsilatSonucu { satisOdemesi(satisId, net, odemeKodu), false, {} };
        };
        m_ekmek = kart(u"EKMEK"_s,
            { { u"BARKOD"_s, u"869001"_s }, { u"PERK_SATISFIYAT"_s, 12.5 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
                { u"KDVORAN"_s, 10 } });
        m_sut = kart(u"SÜT"_s,
            { { u"BARKOD"_s, u"869002"_s }, { u"PERK_SATISFIYAT"_s, 30 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
                { u"KDVORAN"_s, 10 } });
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MAĞAZA"_s }, { u"SILINDI"_s, false } });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        for (TfrmPerkSatis* f : m_acilan) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        ana.reset();
        EkranKaydi() = m_ekranlar;
        PerakendeGirisleri() = m_girisler;
        Ayarlar() = m_ayarlar;
        PerakendeTest::TearDown();
    }
    static void okut(const QString& barkod)
    {
        gui::yaz(barkod);
        gui::tus(Qt::Key_Return);
    }

    std::unique_ptr<gui::AnaPencere> ana;
    TEkranKaydi m_ekranlar;
    TPerakendeGirisleri m_girisler;
    TProgramAyarlari m_ayarlar;
    QList<TfrmPerkSatis*> m_acilan;
    int m_kasiyer = 0, m_ekmek = 0, m_sut = 0;
};

TEST_F(PerkSatisYolculuk, OkutSilOdeYeniSatisBeklemeyeAl)
{
    fnkMenuSEC(601);
    ekran::SekmeCagri<int>& e = EkranKaydi().frmPerkSatis;
    auto* f = &frmPerkSatis();
    m_acilan << f;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), u"Perakende  » Hızlı Satış"_s);
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    auto* barkod = c<QLineEdit>(*f, "edtBarkod");
    ASSERT_TRUE(gui::odakta(barkod));
    EXPECT_EQ(c<QLineEdit>(*f, "edtUnvan")->text(), u"AYŞE KASİYER"_s);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    okut(u"869001"_s);
    okut(u"869002"_s);
    okut(u"869002"_s);
    const int satis = f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    ASSERT_GT(satis, 0);
    EXPECT_FALSE(c<QLineEdit>(*f, "edtEvrakNo")->text().isEmpty());
    ui::DataGrid* g = c<ui::DataGrid>(*f, "grdKalemler");
    ASSERT_EQ(g->view()->model()->rowCount(), 2);
    // The totals follow half a second after the last scan.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(*f, "lblNetTutar")->text() == u"72,50"_s; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QPushButton>(*f, "btnNakitTahsilat")->isEnabled(); }, 2000));

    // "SİL" of the bread's row, answered "Evet".
    QTableView* v = g->view();
    int silKolonu = 0;
    while (v->model()->headerData(silKolonu, Qt::Horizontal).toString() != u"SİL"_s)
        ASSERT_LT(++silKolonu, v->model()->columnCount());
    const QRect hucre = v->visualRect(v->model()->index(0, silKolonu));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, hucre.center());
    EXPECT_EQ(cevap.texts().value(0), u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s);
    ASSERT_EQ(g->view()->model()->rowCount(), 1);

    // F6 straight away pays what is left, not the total before the deletion.
    ASSERT_TRUE(gui::odakta(barkod));
    gui::tus(Qt::Key_F6);
    EXPECT_DOUBLE_EQ(baslikDegeri(satis, u"CALC_ODENENTUTAR"_s).toDouble(), 60);
    EXPECT_EQ(c<QLabel>(*f, "lblOdenen")->text(), u"60,00"_s);
    // Nothing due: F2 starts the next sale without a question.
    const int sorular = int(cevap.shown().size());
    gui::tus(Qt::Key_F2);
    EXPECT_EQ(int(cevap.shown().size()), sorular);
    EXPECT_TRUE(c<QLineEdit>(*f, "edtEvrakNo")->text().isEmpty());
    EXPECT_EQ(g->view()->model()->rowCount(), 0);

    // Held: a further window takes the next sale, this one keeps its own.
    okut(u"869001"_s);
    const int tutulan = f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    const int sayac = PerkSatisSayac;
    gui::menudenSec(c<QToolButton>(*f, "btnMenu"), u"Satışı Beklemeye Al ve Yeni Satış Oluştur"_s);
    auto* yeni = &frmPerkSatis();
    m_acilan << yeni;
    EXPECT_NE(yeni, f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return yeni->isVisible(); }, 2000));
    EXPECT_EQ(ana->onSayfa(), yeni->objectName());
    EXPECT_EQ(yeni->objectName(), u"PerkSatis1"_s + QString::number(sayac + 1));
    EXPECT_EQ(e.form(), yeni);
    EXPECT_EQ(f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger(), tutulan);
    EXPECT_EQ(yeni->adoBaslik.state(), db::RowSet::State::Insert);
}

TEST_F(PerkSatisYolculuk, ReddedilenOkutmaFisBirakmazOdenmisSatisDuzeltilinceFazlaOdemeGorunur)
{
    Ayarlar().cbstok_MiktarEksiyeDusmesineIzinVerme = true;
    satir(m_ekmek, 1, 1, 10, 5);
    satir(m_sut, 1, 1, 10, 15);
    kart(u"KİRAZ"_s,
        { { u"BARKOD"_s, u"869003"_s }, { u"PERK_SATISFIYAT"_s, 90 }, { u"KDVDAHILPERKSATISFIYAT"_s, true },
            { u"KDVORAN"_s, 10 } }); // none on hand
    fnkMenuSEC(601);
    auto* f = &frmPerkSatis();
    m_acilan << f;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->isVisible(); }, 2000));
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    auto* barkod = c<QLineEdit>(*f, "edtBarkod");
    ASSERT_TRUE(gui::odakta(barkod));

    // The first scan is refused: no receipt is taken, nothing is stored.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    okut(u"869003"_s);
    ASSERT_EQ(cevap.texts().size(), 1);
    EXPECT_TRUE(cevap.texts().first().startsWith(u"Stok Miktarınız yetersiz"_s));
    EXPECT_TRUE(c<QLineEdit>(*f, "edtEvrakNo")->text().isEmpty());
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 0);

    // Bread and milk, paid in full at once by F6.
    okut(u"869001"_s);
    okut(u"869002"_s);
    const int satis = f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    ASSERT_GT(satis, 0);
    const QString fisNo = c<QLineEdit>(*f, "edtEvrakNo")->text();
    EXPECT_FALSE(fisNo.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QPushButton>(*f, "btnNakitTahsilat")->isEnabled(); }, 2000));
    ASSERT_TRUE(gui::odakta(barkod));
    gui::tus(Qt::Key_F6);
    EXPECT_EQ(c<QLabel>(*f, "lblOdenen")->text(), u"42,50"_s);
    auto* durum = c<QLabel>(*f, "lblOdemeDurum");
    EXPECT_FALSE(durum->isVisible());

    // The milk deleted through its "SİL" cell: the sale says it is now paid more than its total.
    ui::DataGrid* g = c<ui::DataGrid>(*f, "grdKalemler");
    QTableView* v = g->view();
    int silKolonu = 0;
    while (v->model()->headerData(silKolonu, Qt::Horizontal).toString() != u"SİL"_s)
        ASSERT_LT(++silKolonu, v->model()->columnCount());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, silKolonu)).center());
    EXPECT_EQ(cevap.texts().mid(1),
        (QStringList { u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s,
            u"Satışın ödenen tutarı net tutarını aşıyor.\rFazla Ödeme Yapılmış: 30,00"_s }));
    ASSERT_EQ(v->model()->rowCount(), 1);
    EXPECT_EQ(c<QLabel>(*f, "lblNetTutar")->text(), u"12,50"_s);
    EXPECT_EQ(c<QLabel>(*f, "lblOdenen")->text(), u"42,50"_s);
    EXPECT_TRUE(durum->isVisible());
    EXPECT_EQ(durum->text(), u"Fazla Ödeme Yapılmış: 30,00"_s);
    EXPECT_DOUBLE_EQ(baslikDegeri(satis, u"CALC_ODENENTUTAR"_s).toDouble(), 42.5);
    gui::ekranResmi(ana->ana, u"perk-satis-fazla-odeme.png"_s);

    // 602 lists the one sale made, with what it was paid over its total; no empty receipt.
    fnkMenuSEC(602);
    TfrmPerkSatisListe& l = frmPerkSatisListe();
    ASSERT_TRUE(QTest::qWaitFor([&l] { return l.isVisible(); }, 2000));
    c<QLineEdit>(l, "EdtAraBul")->clear(); // the list is kept for the run: no text of an earlier search
    gui::tikla(c<QToolButton>(l, "btnListele"));
    ASSERT_TRUE(
        QTest::qWaitFor([&l] { return l.adoPerkSatisList.active() && l.adoPerkSatisList.recordCount() == 1; }, 3000));
    EXPECT_EQ(tabloResmi(baslikTablosu()).size(), 1);
    ui::DataGrid* lg = c<ui::DataGrid>(l, "DBGCxPerkSatisList");
    const int fazlaKolonu = lg->model()->columnOfField(u"HSB_FAZLAODEME"_s);
    ASSERT_GE(fazlaKolonu, 0);
    EXPECT_TRUE(lg->columnVisible(u"HSB_FAZLAODEME"_s));
    EXPECT_EQ(l.adoPerkSatisList.fieldByName(u"EVRAKNO"_s)->asString(), fisNo);
    EXPECT_EQ(lg->view()->model()->index(0, fazlaKolonu).data().toString(), u"30,00"_s);
    gui::ekranResmi(ana->ana, u"perk-satis-listesi-fazla-odeme.png"_s);
}

} // namespace
