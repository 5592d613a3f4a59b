// The technical-service form on the display, opened on a stored form the way the service list
// opens it: a part through " YENİ STOK ", labour through " HİZMET EKLE ", a third line typed into
// the grid, a line's unit changed, a line deleted, then "KAYDET"; the stored lines, the header's
// totals and the amount shown. Pictures of every page at 1280×800 when ZELVO_EKRAN_KLASORU is set.
#include "core/Baslangic.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "servis/PeriyodListSecU.h"
#include "servis/TServisGirisU.h"
#include "stok/StokKartGiris.h"
#include "tests/gui/GuiSupport.h"
#include "tests/servis/ServisDbTest.h"
#include "tests/support/YetkiSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

using gui::c;

class TServisFormYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_kayit = EkranKaydi().frmTServisGiris;
        m_girisler = StokKartGirisleri();
        m_planSecici = TfrmTServPeriyodSecList::gosterici();
        fnk_TServisGirisKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        TfrmTServisGiris& f = frmTServisGiris();
        f.tmrToplam->stop();
        f.hide();
        for (db::Dataset* d : { &f.AdoTServisFormu, &f.adoStokHareket, &f.AdoTSPeriyodBakim, &f.adoStokAra })
            d->close();
        EkranKaydi().frmTServisGiris = m_kayit;
        StokKartGirisleri() = m_girisler;
        TfrmTServPeriyodSecList::gosterici() = m_planSecici;
        ServisDbTest::TearDown();
    }

    static TStokSecim secim(int stokId)
    {
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir.insert(u"STOKID"_s, stokId);
        return s;
    }

    QStringList kalemler(int form)
    {
        return queryRows(conn(),
            u"SELECT STOKID, MIKTAR, BFIYAT, MIKTAR2, BFIYAT2, SILINDI FROM "_s + tablo()
                + u" WHERE TSERVISFORMID=? ORDER BY CARIHAREKETID"_s,
            { form });
    }

    ekran::SekmeCagri<const tfTServisBaslik&> m_kayit { QString(), 1002 };
    TStokKartGirisleri m_girisler;
    TfrmTServPeriyodSecList::Gosterici m_planSecici;
};

TEST_F(TServisFormYolculuk, PartsLabourAndATypedLineWithAUnitChangeAndADeleteThenSaved)
{
    const int form
        = servisFormu({ { u"SERVISPARCAADI"_s, u"LAZER YAZICI"_s }, { u"SERVISPARCASERINO"_s, u"SN-100"_s } });
    StokKartGirisleri().fnk_StokSEC = [this](bool) { return secim(yazici); };
    StokKartGirisleri().fnk_HizmetSEC = [this](bool) { return secim(iscilik); };
    Dialogs::ScriptedAnswers cevaplar;

    ASSERT_TRUE(ekran::ac(EkranKaydi().frmTServisGiris, tfTServisBaslik { form, alfa }));
    TfrmTServisGiris& f = frmTServisGiris();
    f.resize(1280, 800);
    ASSERT_TRUE(gui::goster(&f));
    auto* sayfalar = c<QTabWidget>(f, "pcServis");
    EXPECT_EQ(sayfalar->currentWidget()->objectName(), u"tsServis"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtServisParcaAdi")->text(), u"LAZER YAZICI"_s);
    EXPECT_EQ(c<QComboBox>(f, "cbSeriNo")->currentText(), u"SN-100"_s);

    sayfalar->setCurrentWidget(c<QWidget>(f, "tsHareketler"));
    gui::tikla(c<QPushButton>(f, "btnYeniStok"));
    gui::tikla(c<QPushButton>(f, "btnHizmetEkle"));
    ASSERT_EQ(f.adoStokHareket.recordCount(), 2);

    // A third line typed: labour of 300 without an item.
    ui::DataGrid* g = c<ui::DataGrid>(f, "grdKalemler");
    QTableView* v = g->view();
    const int fiyat = g->model()->columnOfField(u"BFIYAT2"_s);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(1, fiyat)).center());
    gui::tus(Qt::Key_Down);
    ASSERT_EQ(f.adoStokHareket.state(), db::RowSet::State::Insert);
    gui::tus(Qt::Key_F2);
    gui::yaz(u"300"_s);
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kalemler(form).size() == 3; }, 3000))
        << kalemler(form).join(u" / "_s).toStdString();

    // The printer's line in "KOLİ" (X 12): the 1 typed is now a box, 12 pieces at the 1.200 a piece
    // it had, 14.400 the box.
    ASSERT_TRUE(f.adoStokHareket.locate(u"STOKID"_s, yazici));
    const int birim = g->model()->columnOfField(u"STOKBIRIM2"_s);
    const int satir = f.adoStokHareket.recNo();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(g->model()->index(satir, birim)).center());
    gui::tus(Qt::Key_F2);
    auto* kutu = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(kutu, nullptr);
    ASSERT_EQ(kutu->count(), 3);
    kutu->setCurrentIndex(1);
    gui::tus(Qt::Key_Return);
    gui::tus(Qt::Key_Down); // leaving the line stores it
    ASSERT_TRUE(QTest::qWaitFor([&] { return kalemler(form).value(0) == u"%1|12|1200|1|14400|0"_s.arg(yazici); }, 3000))
        << kalemler(form).join(u" / "_s).toStdString();
    gui::ekranResmi(f, u"servis-form-hareketler.png"_s);

    // The labour line deleted.
    ASSERT_TRUE(f.adoStokHareket.locate(u"STOKID"_s, iscilik));
    cevaplar.push(Dialogs::mrYes);
    gui::tikla(c<QPushButton>(f, "btnKayitSil"));
    EXPECT_TRUE(cevaplar.texts().contains(u"Servis Kalem Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s));
    ASSERT_EQ(f.adoStokHareket.recordCount(), 2);

    // The visit tied to the printer's plan through the plan picker; the plan box shows it.
    TfrmTServPeriyodSecList::gosterici() = [this](TfrmTServPeriyodSecList& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.AdoTSPeriyodBakim.locate(u"TSPERIYODID"_s, plan));
        s.btnSecimUygulaClick();
    };
    sayfalar->setCurrentWidget(c<QWidget>(f, "tsPeriyod"));
    gui::tikla(c<QPushButton>(f, "btnPeriyodSec"));
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, u"BAGLIPERIYODID"_s).toInt(), plan);
    EXPECT_EQ(c<QLabel>(f, "lblPeriyodBaslik")->text(), u"Yazıcı bakımı"_s);
    EXPECT_EQ(c<QLabel>(f, "lblPeriyodGun")->text(), u"30"_s);

    sayfalar->setCurrentWidget(c<QWidget>(f, "tsAriza"));
    auto* cozum = c<QPlainTextEdit>(f, "memCozum");
    gui::kutuyaYaz(cozum, u"Isıtıcı değişti."_s);
    gui::tikla(c<QPushButton>(f, "btnKaydet"));
    EXPECT_EQ(cevaplar.texts().last(), u"İşlem Kaydedildi"_s);

    EXPECT_EQ(kalemler(form),
        (QStringList {
            u"%1|12|1200|1|14400|0"_s.arg(yazici), u"%1|1|250|1|250|1"_s.arg(iscilik), u"0|1|300|1|300|0"_s }));
    const auto baslik = [form](const QString& k) { return kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, k); };
    EXPECT_EQ(baslik(u"TANIMCOZUM"_s).toString(), u"Isıtıcı değişti."_s);
    // 12 × 1.200 + VAT 20 % and 300 VAT included.
    EXPECT_DOUBLE_EQ(baslik(u"CALC_NETTUTAR"_s).toDouble(), 17580.0);
    EXPECT_EQ(c<QLabel>(f, "lblTutar")->text(), u"17.580,00"_s);

    for (const char* sayfa : { "tsMusteri", "tsServis", "tsAriza", "tsPeriyod" }) {
        sayfalar->setCurrentWidget(c<QWidget>(f, sayfa));
        QApplication::processEvents();
        gui::ekranResmi(f, u"servis-form-"_s + QString::fromLatin1(sayfa) + u".png"_s);
    }

    // A form that is not there: said so, and its page closes.
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmTServisGiris, tfTServisBaslik { 999999, 0 }));
    EXPECT_TRUE(cevaplar.texts().contains(u"Kayıt Bulunamadı!"_s));
    EXPECT_FALSE(f.AdoTServisFormu.active());
    EXPECT_FALSE(f.isVisible());
}

// The form's one-second totals step writes as the service form's, also when the user brought a
// page of a read-only area (the invoices) to the front before it ran.
TEST_F(TServisFormYolculuk, TheTotalsStepWritesAsTheServiceFormBehindAReadOnlyPage)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s });
    const int form = servisFormu();
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(ekran::ac(EkranKaydi().frmTServisGiris, tfTServisBaslik { form, alfa }));
    TfrmTServisGiris& f = frmTServisGiris();
    ASSERT_TRUE(gui::goster(&f));
    ASSERT_TRUE(f.tmrToplam->isActive());
    fnk_EkranAdiniKaydet(u"frmTestFaturaSayfasi"_s, 403);
    QWidget onde;
    onde.setObjectName(u"frmTestFaturaSayfasi"_s);
    onde.resize(300, 200);
    ASSERT_TRUE(gui::goster(&onde));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.tmrToplam->isActive(); }, 3000));
    QApplication::processEvents();
    // Judged by the page in front, the write was refused with the read-only message.
    EXPECT_TRUE(cevaplar.texts().isEmpty()) << cevaplar.texts().join(u" | "_s).toStdString();
}

} // namespace
