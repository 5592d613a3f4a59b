// A cashier's sale from end to end, every screen reached as a user reaches it: menu 601 asks for
// the cashier's login (name, Enter, password, Enter) and shows the point-of-sale window in its
// page; three barcodes scanned, F6 pays part of the total in cash through the payment window, F7
// the rest by card, and the window moves on to the next sale. The sales list (602) shows the sale
// with its total, its " DÜZELT " brings the sale back into the point-of-sale window whose receipt
// is previewed with the sale's figures; the sold lines (604) list its three lines.
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "belge/perakende/PerkSatisHareketU.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkSatisU.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberEdit.h"
#include "tests/belge/PerakendeTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace {

using gui::c;

class PerkSatisMenuYolculuk : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        m_kayit = EkranKaydi();
        ornekSirketAc();
        kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s, u"ayse"_s, u"1234"_s);
        kasa = kasaEkle(u"Merkez Kasa"_s, 1);
        pos = kasaEkle(u"POS Ziraat"_s, 3);
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MAĞAZA"_s }, { u"SILINDI"_s, false } });
        ekmek = perakendeKarti(u"EKMEK"_s, u"8690001"_s, 12.5);
        sut = perakendeKarti(u"SÜT 1 L"_s, u"8690002"_s, 30);
        peynir = perakendeKarti(u"BEYAZ PEYNİR"_s, u"8690003"_s, 89.9);
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        if (TfrmPerkSatis* f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s)) {
            f->tmrToplam->stop();
            f->tmrButon->stop();
        }
        frmPerkSatisListe().adoPerkSatisList.close();
        frmPerkSatisHareket_Toplu().ADOStokHareket.close();
        for (db::Dataset* d : { &frmPerkOdemeYap().adoFatura, &frmPerkOdemeYap().adoOdeme,
                 &frmPerkOdemeYap().adoOdenen, &frmPerkOdemeYap().adoOncekiOdemeler, &frmPerkOdemeYap().adoKasaBanka })
            d->close();
        ana.reset();
        KasiyerOturumu().fnk_Kapat();
        EkranKaydi() = m_kayit;
        PerakendeEkranTest::TearDown();
    }

    // The form docked in the page in front.
    QWidget* ondekiForm() const
    {
        QWidget* sayfa = ana->sayfalar()->currentWidget();
        return sayfa && sayfa->layout() && sayfa->layout()->count() > 0 ? sayfa->layout()->itemAt(0)->widget()
                                                                          : nullptr;
    }

    static void okut(const QString& barkod)
    {
        gui::yaz(barkod);
        gui::tus(Qt::Key_Return);
    }

    // The shown texts of a grid's column, row by row.
    static QStringList kolon(const ui::DataGrid& g, const QString& alan)
    {
        QStringList out;
        for (int r = 0; r < g.view()->model()->rowCount(); ++r)
            out << g.displayText(r, alan);
        return out;
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int kasiyer = 0, kasa = 0, pos = 0, ekmek = 0, sut = 0, peynir = 0;

private:
    TEkranKaydi m_kayit;
};

TEST_F(PerkSatisMenuYolculuk, ASaleScannedPaidInCashAndByCardIsListedAndItsReceiptPrinted)
{
    // Menu 601 with nobody logged in: the cashier's login first.
    bool girdi = false;
    gui::modalda([&](QDialog& giris) {
        EXPECT_EQ(giris.objectName(), u"frmPerkKasiyerGiris"_s);
        gui::kutuyaYaz(c<QLineEdit>(giris, "edtKullaniciAdi"), u"ayse"_s);
        gui::tus(Qt::Key_Return);
        auto* sifre = c<QLineEdit>(giris, "edtSifre");
        EXPECT_TRUE(gui::odakta(sifre));
        gui::yaz(u"1234"_s);
        gui::tus(Qt::Key_Return);
        girdi = !giris.isVisible();
    });
    fnkMenuSEC(601);
    ASSERT_TRUE(girdi);
    auto* f = qobject_cast<TfrmPerkSatis*>(ondekiForm());
    ASSERT_NE(f, nullptr) << "menu 601 opened no sale window in its page";
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->isVisible(); }, 2000)) << "menu 601 opened an empty page";
    EXPECT_EQ(f, &frmPerkSatis());
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    EXPECT_TRUE(c<QTabWidget>(*f, "pcAna")->isVisible());
    EXPECT_TRUE(c<QPushButton>(*f, "btnNakitTahsilat")->isVisible());
    EXPECT_EQ(c<QLineEdit>(*f, "edtUnvan")->text(), u"AYŞE KASİYER"_s);
    auto* barkod = c<QLineEdit>(*f, "edtBarkod");
    ASSERT_TRUE(barkod->isVisible());
    ASSERT_TRUE(gui::odakta(barkod));

    Dialogs::ScriptedAnswers cevap;
    okut(u"8690001"_s);
    okut(u"8690002"_s);
    okut(u"8690003"_s);
    const int satis = f->adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
    ASSERT_GT(satis, 0);
    const QString evrakNo = c<QLineEdit>(*f, "edtEvrakNo")->text();
    EXPECT_FALSE(evrakNo.isEmpty());
    ui::DataGrid* kalemler = c<ui::DataGrid>(*f, "grdKalemler");
    EXPECT_EQ(kolon(*kalemler, u"STOKADI"_s), (QStringList { u"EKMEK"_s, u"SÜT 1 L"_s, u"BEYAZ PEYNİR"_s }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(*f, "lblNetTutar")->text() == u"132,40"_s; }, 2000))
        << c<QLabel>(*f, "lblNetTutar")->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c<QPushButton>(*f, "btnNakitTahsilat")->isEnabled(); }, 2000));

    // F6: the payment window proposes the whole total in cash; 100 typed over it.
    double onerilen = 0;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmPerkOdemeYap"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbOdemeSekli")->currentText(), u"Kasa Tahsilat/Ödeme"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbKasaBanka")->currentText(), u"Merkez Kasa"_s);
        auto* tutar = c<ui::NumberEdit>(d, "edtTutar");
        onerilen = tutar->value().toDouble();
        gui::kutuyaYaz(tutar, u"100"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
    });
    ASSERT_TRUE(gui::odakta(barkod));
    gui::tus(Qt::Key_F6);
    EXPECT_DOUBLE_EQ(onerilen, 132.4);
    EXPECT_EQ(c<QLabel>(*f, "lblOdenen")->text(), u"100,00"_s);
    // Part paid: the sale stays in the window.
    EXPECT_EQ(c<QLineEdit>(*f, "edtEvrakNo")->text(), evrakNo);

    // F7: the card terminal takes the rest, as proposed; the window starts the next sale. The
    // window under the closed payment window is active again by the user's click.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(c<QComboBox>(d, "cbOdemeSekli")->currentText(), u"Kredi Kartı (POS)"_s);
        EXPECT_EQ(c<QComboBox>(d, "cbKasaBanka")->currentText(), u"POS Ziraat"_s);
        onerilen = c<ui::NumberEdit>(d, "edtTutar")->value().toDouble();
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
    });
    ASSERT_TRUE(gui::etkinlestir(&ana->ana));
    gui::tikla(barkod);
    ASSERT_TRUE(gui::odakta(barkod));
    gui::tus(Qt::Key_F7);
    EXPECT_NEAR(onerilen, 32.4, 1e-9);
    EXPECT_TRUE(c<QLineEdit>(*f, "edtEvrakNo")->text().isEmpty());
    EXPECT_EQ(kalemler->view()->model()->rowCount(), 0);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();

    // What was stored: the header, its three lines, a cash and a card row adding up to the net.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT HAREKETTURKODU, CARIID, EVRAKNO, CALC_NETTUTAR, CALC_ODENENTUTAR FROM "_s + baslikTablosu()
                      + u" WHERE FATURAID=?"_s,
                  { satis }),
        QStringList { u"6|%1|%2|132.4|132.4"_s.arg(kasiyer).arg(evrakNo) });
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT STOKID, MIKTAR, BFIYAT, HAREKETTURKODU FROM "_s + tablo()
                      + u" WHERE FATURAID=? AND SILINDI=False ORDER BY CARIHAREKETID"_s,
                  { satis }),
        (QStringList { u"%1|1|12.5|7"_s.arg(ekmek), u"%1|1|30|7"_s.arg(sut), u"%1|1|89.9|7"_s.arg(peynir) }));
    const QStringList odemeler = queryRows(conn(),
        u"SELECT ODEMEKODU, KASABANKAID, TUTAR FROM "_s + tablo()
            + u" WHERE BAGLI_ODENENFATURAID=? AND SILINDI=False ORDER BY ODEMEKODU"_s,
        { satis });
    EXPECT_EQ(odemeler, (QStringList { u"1|%1|100"_s.arg(kasa), u"3|%1|32.4"_s.arg(pos) }));
    double odenen = 0;
    for (const QString& o : odemeler)
        odenen += o.section(u'|', 2).toDouble();
    EXPECT_EQ(std::lround(odenen * 100), 13240);

    // 602: the sale with its total; " DÜZELT " brings it back into the sale window.
    fnkMenuSEC(602);
    TfrmPerkSatisListe& liste = frmPerkSatisListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000)) << "menu 602 opened an empty page";
    EXPECT_EQ(ondekiForm(), &liste);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoPerkSatisList.active() && liste.adoPerkSatisList.recordCount() > 0; }, 3000));
    ui::DataGrid* satislar = c<ui::DataGrid>(liste, "DBGCxPerkSatisList");
    const int satir = kolon(*satislar, u"EVRAKNO"_s).indexOf(evrakNo);
    ASSERT_GE(satir, 0) << kolon(*satislar, u"EVRAKNO"_s).join(u", "_s).toStdString();
    EXPECT_EQ(satislar->displayText(satir, u"CALC_NETTUTAR"_s), u"132,40"_s);
    EXPECT_EQ(satislar->displayText(satir, u"CALC_ODENENTUTAR"_s), u"132,40"_s);
    // The sale's row clicked, then " DÜZELT ".
    QTableView* v = satislar->view();
    const int evrakKolonu = satislar->model()->columnOfField(u"EVRAKNO"_s);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(satir, evrakKolonu)).center());
    ASSERT_EQ(liste.adoPerkSatisList.fieldByName(u"FATURAID"_s)->asInteger(), satis);
    gui::tikla(c<QToolButton>(liste, "btnDuzelt"));
    // The lists reopen a sale in the first sale window (menu 601 goes to the one made last, a
    // held sale's window when there is one).
    f = fnk_PerkSatisPenceresiBul(u"frmPerkSatis"_s);
    ASSERT_NE(f, nullptr);
    kalemler = c<ui::DataGrid>(*f, "grdKalemler");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->isVisible(); }, 2000)) << "the reopened sale's page stayed empty";
    EXPECT_EQ(ondekiForm(), f);
    EXPECT_EQ(c<QLineEdit>(*f, "edtEvrakNo")->text(), evrakNo);
    EXPECT_EQ(kolon(*kalemler, u"STOKADI"_s), (QStringList { u"EKMEK"_s, u"SÜT 1 L"_s, u"BEYAZ PEYNİR"_s }));

    // The receipt, previewed with the sale's figures.
    QString fis;
    gui::modalda([&](QDialog& d) {
        EXPECT_NE(qobject_cast<report::PreviewDialog*>(&d), nullptr) << d.metaObject()->className();
        fis = reporttest::pdfText(FrmYazdirDizayn().frxReport1.pdf());
        gui::tus(Qt::Key_Escape);
    });
    gui::menudenSec(c<QToolButton>(*f, "btnYazdir"), u"1. Satış Fişi"_s);
    ASSERT_FALSE(fis.isEmpty()) << "no receipt was previewed";
    for (const QString& s : { evrakNo, u"EKMEK"_s, u"SÜT 1 L"_s, u"BEYAZ PEYNİR"_s, u"12,50"_s, u"89,90"_s, u"132,40"_s })
        EXPECT_TRUE(fis.contains(s)) << s.toStdString() << "\n" << fis.toStdString();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();

    // 604: the sale's three lines with its receipt number.
    fnkMenuSEC(604);
    TfrmPerkSatisHareket_Toplu& hareket = frmPerkSatisHareket_Toplu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hareket.isVisible(); }, 2000)) << "menu 604 opened an empty page";
    EXPECT_EQ(ondekiForm(), &hareket);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hareket.ADOStokHareket.active() && hareket.ADOStokHareket.recordCount() == 3; }, 3000));
    ui::DataGrid* satirlar = c<ui::DataGrid>(hareket, "DBGCxStokHareket");
    EXPECT_EQ(kolon(*satirlar, u"TBLFATBASLIK_EVRAKNO"_s), QStringList(3, evrakNo));
    QStringList adlar = kolon(*satirlar, u"STOKADI"_s);
    adlar.sort();
    EXPECT_EQ(adlar, (QStringList { u"BEYAZ PEYNİR"_s, u"EKMEK"_s, u"SÜT 1 L"_s }));
}

} // namespace
