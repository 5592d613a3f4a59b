// A repair shop's day on the display: two printers sold on one invoice made in the invoice form
// (403), their serials scanned on its line ("SERİ NO EKLE"); a walk-in customer's service form
// opened from the service list (1002) takes its customer from one of them; the invoice deleted from
// the invoice list (401) frees both serials; the printers sold again to another customer, their
// serials scanned on the new invoice's line; the same form then finds the new buyer, with its lines
// and telephone; a device returned to its supplier on a purchase return made in the invoice form
// finds no buyer, and the serial list (1031) shows the return as one. The open list follows each
// change of customer without being refreshed. An impossible date left in a box stops the look-up's
// change of customer. Then "CARİ SEÇ" and a plan deleted from the plan list (1021) show on the list
// and the form's "Periyodik Bakım" page at once. Pictures of the main window with the form after a
// look-up at 1280×800 when ZELVO_EKRAN_KLASORU is set.
#include "belge/SeriNoGiris.h"
#include "belge/fatura/FaturaListeU.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "core/Baslangic.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "servis/PeriyodikBakimListU.h"
#include "servis/SeriNoArama.h"
#include "servis/SeriNoEkleFaturaU.h"
#include "servis/SeriNolistU.h"
#include "servis/ServisEkranlari.h"
#include "servis/TServisGirisU.h"
#include "servis/TServisListU.h"
#include "stok/StokKartGiris.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/gui/FaturaFormuSupport.h"
#include "tests/servis/ServisDbTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using gui::c;

class TamirhaneYolculuk : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_kayit = EkranKaydi();
        m_editorler = HareketEditorleri();
        m_stok = StokKartGirisleri();
        m_seriNo = SeriNoGirisleri();
        m_cariSecici = TfrmCariSEC1::gosterici();
        fnk_FaturaGirisKaydet(EkranKaydi());
        fnk_FaturaListeKaydet(EkranKaydi());
        fnk_ServisEkranlariniKaydet(EkranKaydi());
        satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ"_s }, { u"SILINDI"_s, false } });
        // The printers are scanned into the invoice form by their barcode.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET BARKOD=? WHERE STOKID=?"_s, { kYaziciBarkod, yazici });
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        gui::faturaFormunuBirak();
        TfrmTServisGiris& f = frmTServisGiris();
        f.tmrToplam->stop();
        ana.reset();
        for (db::Dataset* d : { &f.AdoTServisFormu, &f.adoStokHareket, &f.AdoTSPeriyodBakim, &f.adoStokAra })
            d->close();
        TfrmTServisList& l = frmTServisList();
        l.tmrArama->stop();
        l.tmrIlkArama->stop();
        l.adoTServisList.close();
        TfrmFaturaListe& fl = frmFaturaListe();
        fl.tmrArama->stop();
        fl.adoFaturaList.close();
        frmSeriNoEkleFatura().adoSeriNo.close();
        TFrmSeriNoList& sl = FrmSeriNoList();
        sl.close();
        sl.adoSeriNoList.close();
        TfrmTSPeriyodikBakimList& pl = frmTSPeriyodikBakimList();
        pl.tmrArama->stop();
        pl.AdoPeriyodList.close();
        frmCariSEC1().adoCariSEC.close();
        TfrmCariSEC1::gosterici() = m_cariSecici;
        EkranKaydi() = m_kayit;
        HareketEditorleri() = m_editorler;
        StokKartGirisleri() = m_stok;
        SeriNoGirisleri() = m_seriNo;
        ServisDbTest::TearDown();
    }

    // Brings the page holding `w` to the front.
    void oneGetir(QWidget& w)
    {
        QTabWidget* sayfalar = ana->sayfalar();
        for (int i = 0; i < sayfalar->count(); ++i)
            if (sayfalar->widget(i)->isAncestorOf(&w))
                sayfalar->setCurrentIndex(i);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isVisible(); }, 2000));
        ana->etkinlestir();
    }
    static inline const QString kYaziciBarkod = QStringLiteral("8690000007001");

    // On the invoice form showing a new invoice: the account through the picker, the header saved,
    // the printer scanned once per serial, then the serials scanned on the line's "SERİ NO EKLE".
    // The stored invoice.
    int faturayiDoldur(TfrmFaturaGiris& fg, int cari, const QStringList& seriler)
    {
        TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
            ASSERT_TRUE(s.fnk_AramaYap());
            ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
            s.fnk_SecimUygula();
        };
        gui::menudenSec(c<QToolButton>(fg, "btnCariSec"), u"Cari Kart Seç"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fg.cariId() == cari; }, 3000));
        gui::tikla(c<QToolButton>(fg, "btnKaydetBaslik"));
        const int id = fg.faturaId();
        EXPECT_GT(id, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c<QToolButton>(fg, "btnBarkod")->isEnabled(); }, 2000));
        auto* barkod = c<QLineEdit>(fg, "edtBarkod");
        if (!barkod->isVisible())
            gui::tikla(c<QToolButton>(fg, "btnBarkod"));
        gui::tikla(barkod);
        EXPECT_TRUE(gui::odakta(barkod));
        for (int i = 0; i < seriler.size(); ++i) {
            gui::yaz(kYaziciBarkod);
            gui::tus(Qt::Key_Return);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return fg.adoKalemler.active() && fg.adoKalemler.recordCount() == 1; }, 3000));
        serileriOkut(fg, kolon(u"ChKart"_s, u"CARIID"_s, cari, u"UNVAN"_s).toString(), seriler);
        return id;
    }
    // The serials scanned on the first line of the invoice form through "SERİ NO EKLE".
    void serileriOkut(TfrmFaturaGiris& fg, const QString& unvan, const QStringList& seriler)
    {
        // The window opens after the click returns: the steps keep their own copies.
        gui::modalda([unvan, seriler](QDialog& pencere) {
            EXPECT_EQ(c<QLineEdit>(pencere, "edtCariUnvan")->text(), unvan);
            QLineEdit* kutu = c<QComboBox>(pencere, "cbSeriNo")->lineEdit();
            for (const QString& s : seriler) {
                gui::kutuyaYaz(kutu, s);
                gui::tus(Qt::Key_Return);
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&seriler] { return frmSeriNoEkleFatura().adoSeriNo.recordCount() == seriler.size(); }, 2000));
            gui::tikla(c<QPushButton>(pencere, "btnKaydet"));
        });
        ui::DataGrid* g = c<ui::DataGrid>(fg, "grdKalemler");
        QTableView* v = g->view();
        const QModelIndex i = g->model()->index(0, g->model()->columnOfComputed(u"SERİ NO EKLE"_s));
        ASSERT_TRUE(i.isValid());
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }
    // The live serials of the invoice's lines, in their order.
    QStringList faturaSerileri(int faturaId)
    {
        return queryRows(conn(),
            u"SELECT SERINOTXT FROM "_s + AktifTabloOnEki
                + u"SERINOHAREKET WHERE BAGLIFATURAID=? AND SILINDI=0 ORDER BY SERINOID"_s,
            { faturaId });
    }
    // Types a serial into the service form's serial box and accepts it.
    void seriNoYaz(TfrmTServisGiris& f, const QString& seriNo)
    {
        oneGetir(f);
        c<QTabWidget>(f, "pcServis")->setCurrentWidget(c<QWidget>(f, "tsServis"));
        gui::kutuyaYaz(c<QComboBox>(f, "cbSeriNo"), seriNo);
        gui::tus(Qt::Key_Return);
    }
    QString formKolonu(int form, const QString& ad)
    {
        return kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, ad).toString();
    }
    // Opens the form from the service list (1002) with " DÜZELT ".
    TfrmTServisGiris& formuAc(int form)
    {
        fnkMenuSEC(1002);
        TfrmTServisList& l = frmTServisList();
        EXPECT_TRUE(QTest::qWaitFor([&] { return l.isVisible() && l.adoTServisList.active(); }, 3000));
        // Whatever an earlier journey typed, every form is listed.
        c<QLineEdit>(l, "EdtAraBul")->clear();
        EXPECT_TRUE(l.fnk_AramaYap());
        EXPECT_TRUE(l.adoTServisList.locate(u"TSERVISFORMID"_s, form));
        gui::tikla(c<QToolButton>(l, "btnDuzelt"));
        TfrmTServisGiris& f = frmTServisGiris();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible() && f.AdoTServisFormu.active(); }, 3000));
        return f;
    }
    // The customer the open service list shows for the form.
    QString listedekiMusteri(int form)
    {
        const db::Dataset& d = frmTServisList().adoTServisList;
        for (int i = 0; d.active() && i < d.recordCount(); ++i)
            if (d.valueAt(i, d.fieldIndex(u"TSERVISFORMID"_s)).toInt() == form)
                return d.valueAt(i, d.fieldIndex(u"UNVAN"_s)).toString();
        return {};
    }

    std::unique_ptr<gui::AnaPencere> ana;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TStokKartGirisleri m_stok;
    TSeriNoGirisleri m_seriNo;
    TfrmCariSEC1::Gosterici m_cariSecici;
};

TEST_F(TamirhaneYolculuk, AServiceFormFindsTheRightBuyerAsSalesAreDeletedMadeAgainAndReturned)
{
    const int pesin = cariKart(u"PEŞİN MÜŞTERİ"_s, { { u"TEL1"_s, u"0555 000 00 00"_s } });
    const int form = servisFormu({ { u"CARIID"_s, pesin }, { u"UNVAN"_s, u"PEŞİN MÜŞTERİ"_s },
        { u"TEL1"_s, u"0555 000 00 00"_s }, { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    const int iscilikKalemi = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::TServisKalem }, { u"ISLEMKODU"_s, 0 },
        { u"TSERVISFORMID"_s, form }, { u"CARIID"_s, pesin }, { u"UNVAN"_s, u"PEŞİN MÜŞTERİ"_s },
        { u"STOKID"_s, iscilik }, { u"STOKADI"_s, u"İŞÇİLİK"_s }, { u"MIKTAR"_s, 1.0 }, { u"BFIYAT"_s, 250.0 } });
    const auto kalemCarisi = [&] { return deger(iscilikKalemi, u"CARIID"_s).toInt(); };
    Dialogs::ScriptedAnswers cevaplar;

    // 0. The two printers sold to ALFA in the invoice form (403), their serials on the line. The
    //    fixture's rows of that sale are not needed.
    conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"SERINOHAREKET WHERE CARIHAREKETID=?"_s, { faturaKalem });
    conn().exec(u"DELETE FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { faturaKalem });
    conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s, { fatura });
    fnkMenuSEC(403);
    TfrmFaturaGiris& fg = frmFaturaGiris();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fg.isVisible() && fg.adoFaturaBaslik.active(); }, 3000));
    const int satis = faturayiDoldur(fg, alfa, { u"SN-100"_s, u"SN-101"_s });
    ASSERT_TRUE(QTest::qWaitFor([&] { return faturaSerileri(satis).size() == 2; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(faturaSerileri(satis), (QStringList { u"SN-100"_s, u"SN-101"_s }));
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ISLEMKODU, CARIID FROM "_s + AktifTabloOnEki + u"SERINOHAREKET WHERE BAGLIFATURAID=?"_s,
                  { satis }),
        (QStringList { u"0|%1"_s.arg(alfa), u"0|%1"_s.arg(alfa) }));

    TfrmTServisGiris& f = formuAc(form);
    ASSERT_EQ(f.AdoTServisFormu.fieldByName(u"TSERVISFORMID"_s)->asInteger(), form);

    // 1. The printer sold to ALFA: ALFA becomes the customer, its lines with it.
    seriNoYaz(f, u"SN-100"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtServisParcaAdi")->text(), u"LAZER YAZICI"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtUnvan")->text(), u"ALFA TİCARET 12"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtTel1")->text(), u"0232 111 22 33"_s);
    EXPECT_EQ(formKolonu(form, u"CARIID"_s).toInt(), alfa);
    EXPECT_EQ(kalemCarisi(), alfa);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedekiMusteri(form) == u"ALFA TİCARET 12"_s; }, 2000))
        << listedekiMusteri(form).toStdString();

    // 2. The sale deleted from the invoice list: both serials are free again.
    fnkMenuSEC(401);
    TfrmFaturaListe& fl = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fl.isVisible() && fl.adoFaturaList.active(); }, 3000));
    ASSERT_TRUE(fl.adoFaturaList.locate(u"FATURAID"_s, satis));
    cevaplar.push(Dialogs::mrYes);
    gui::tikla(c<QToolButton>(fl, "btnKayitSil"));
    ASSERT_EQ(kolon(u"FaturaBASLIK"_s, u"FATURAID"_s, satis, u"SILINDI"_s).toInt(), 1);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT SERINOTXT, SILINDI FROM "_s + AktifTabloOnEki
                      + u"SERINOHAREKET WHERE BAGLIFATURAID=? ORDER BY SERINOID"_s,
                  { satis }),
        (QStringList { u"SN-100|1"_s, u"SN-101|1"_s }));
    EXPECT_TRUE(fnk_SeriNoListesi(u"SN-10"_s).isEmpty());

    // 3. Sold again, to BETA: the new invoice opened from the list, both serials scanned on its line.
    const int yeniFatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, beta }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SF-0002"_s },
            { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) }, { u"UNVAN"_s, u"BETA LTD"_s } });
    const int yeniKalem = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
        { u"FATURAID"_s, yeniFatura }, { u"CARIID"_s, beta }, { u"STOKID"_s, yazici },
        { u"STOKADI"_s, u"LAZER YAZICI"_s }, { u"MIKTAR"_s, 2.0 }, { u"MIKTAR2"_s, 2.0 }, { u"BFIYAT"_s, 1200.0 },
        { u"BFIYAT2"_s, 1200.0 }, { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    gui::tikla(c<QToolButton>(fl, "btnListele"));
    ASSERT_TRUE(fl.adoFaturaList.locate(u"FATURAID"_s, yeniFatura));
    gui::tikla(c<QToolButton>(fl, "btnDuzelt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fg.isVisible() && fg.faturaId() == yeniFatura; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fg.adoKalemler.active() && fg.adoKalemler.recordCount() == 1; }, 3000));
    serileriOkut(fg, u"BETA LTD"_s, { u"SN-100"_s, u"SN-101"_s });
    const auto yeniSeriler = [&] {
        return queryRows(conn(),
            u"SELECT SERINOTXT FROM "_s + AktifTabloOnEki
                + u"SERINOHAREKET WHERE CARIHAREKETID=? AND SILINDI=0 ORDER BY SERINOID"_s,
            { yeniKalem });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return yeniSeriler().size() == 2; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(yeniSeriler(), (QStringList { u"SN-100"_s, u"SN-101"_s }));

    // 4. The same form finds the new buyer: BETA with its own telephone, the lines follow.
    seriNoYaz(f, u"SN-101"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtUnvan")->text(), u"BETA LTD"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtAdres1")->text(), u"İnönü Sok. 9"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtTel1")->text(), u"0312 444 55 66"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtVergiNo")->text(), QString());
    EXPECT_EQ(formKolonu(form, u"CARIID"_s).toInt(), beta);
    EXPECT_EQ(formKolonu(form, u"TEL1"_s), u"0312 444 55 66"_s);
    EXPECT_EQ(kalemCarisi(), beta);
    // The main window, 1280×800, with the form's pages after the look-up.
    ASSERT_EQ(ana->ana.size(), QSize(1280, 800));
    QApplication::processEvents();
    gui::ekranResmi(ana->ana, u"tamirhane-seri-no-sonrasi.png"_s);
    c<QTabWidget>(f, "pcServis")->setCurrentWidget(c<QWidget>(f, "tsMusteri"));
    QApplication::processEvents();
    gui::ekranResmi(ana->ana, u"tamirhane-musteri.png"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedekiMusteri(form) == u"BETA LTD"_s; }, 2000))
        << listedekiMusteri(form).toStdString();

    // 5. Another device, bought from a supplier and returned to it on a purchase return made in the
    //    invoice form ("ALIŞ İADE FATURASI"): the return is no sale, the form keeps its customer, and
    //    the serial list names the return as one.
    const int tedarikci = cariKart(u"DELTA TEDARİK"_s, { { u"TEL1"_s, u"0216 999 88 77"_s } });
    const int alis = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, tedarikci }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 1 }, { u"EVRAKNO"_s, u"AF-1"_s } });
    const int alisKalemi = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 1 },
        { u"FATURAID"_s, alis }, { u"CARIID"_s, tedarikci }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
    seriNoRow(u"SN-700"_s,
        { { u"CARIHAREKETID"_s, alisKalemi }, { u"BAGLIFATURAID"_s, alis }, { u"ISLEMKODU"_s, 1 },
            { u"CARIID"_s, tedarikci }, { u"UNVAN"_s, u"DELTA TEDARİK"_s } });
    oneGetir(fg);
    gui::menudenSec(c<QToolButton>(fg, "btnYeniFatura"), u"ALIŞ İADE FATURASI"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fg.faturaId() == 0 && fg.adoFaturaBaslik.active(); }, 3000));
    const int iade = faturayiDoldur(fg, tedarikci, { u"SN-700"_s });
    EXPECT_EQ(kolon(u"FaturaBASLIK"_s, u"FATURAID"_s, iade, u"IADEFATURASI"_s).toInt(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return faturaSerileri(iade) == QStringList { u"SN-700"_s }; }, 3000))
        << cevaplar.texts().join(u" / "_s).toStdString();
    seriNoYaz(f, u"SN-700"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtUnvan")->text(), u"BETA LTD"_s);
    EXPECT_EQ(c<QLineEdit>(f, "edtTel1")->text(), u"0312 444 55 66"_s);
    EXPECT_EQ(formKolonu(form, u"CARIID"_s).toInt(), beta);
    EXPECT_EQ(kalemCarisi(), beta);
    fnkMenuSEC(1031);
    TFrmSeriNoList& sl = FrmSeriNoList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sl.isVisible() && sl.adoSeriNoList.active(); }, 3000));
    gui::tikla(c<QToolButton>(sl, "btnListele"));
    const auto turu = [&](const QString& seri, int islemKodu) {
        const db::Dataset& d = sl.adoSeriNoList;
        for (int i = 0; i < d.recordCount(); ++i)
            if (d.valueAt(i, d.fieldIndex(u"SERINOTXT"_s)).toString() == seri
                && d.valueAt(i, d.fieldIndex(u"ISLEMKODU"_s)).toInt() == islemKodu)
                return d.valueAt(i, d.fieldIndex(u"ISLEMTURU_TXT"_s)).toString();
        return QString();
    };
    EXPECT_EQ(turu(u"SN-700"_s, 0), u"ALIŞ İADE"_s);
    EXPECT_EQ(turu(u"SN-700"_s, 1), u"ALIŞ"_s);
    EXPECT_EQ(turu(u"SN-101"_s, 0), u"SATIŞ"_s);

    // 6. ALFA's device, with an impossible date left in a box: the look-up changes no customer and
    //    the message names the box; put right, the same serial moves the form to ALFA.
    const int alfaKalemi = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
        { u"CARIID"_s, alfa }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
    seriNoRow(u"SN-800"_s, { { u"CARIHAREKETID"_s, alfaKalemi }, { u"CARIID"_s, alfa } });
    oneGetir(f);
    c<QTabWidget>(f, "pcServis")->setCurrentWidget(c<QWidget>(f, "tsAriza"));
    auto* teslim = c<QLineEdit>(f, "edtTeslimTarihi");
    const QString teslimYazisi = teslim->text();
    const QString teslimOnce = formKolonu(form, u"TESLIMTARIHI"_s);
    gui::kutuyaYaz(teslim, u"31.02.2026"_s);
    const int gosterilen = int(cevaplar.texts().size());
    seriNoYaz(f, u"SN-800"_s);
    EXPECT_EQ(formKolonu(form, u"CARIID"_s).toInt(), beta);
    EXPECT_EQ(formKolonu(form, u"TESLIMTARIHI"_s), teslimOnce);
    EXPECT_EQ(kalemCarisi(), beta);
    EXPECT_FALSE(cevaplar.texts().mid(gosterilen).filter(u"\"Teslim Tarihi\" kutusunu düzeltin"_s).isEmpty())
        << cevaplar.texts().mid(gosterilen).join(u" / "_s).toStdString();
    c<QTabWidget>(f, "pcServis")->setCurrentWidget(c<QWidget>(f, "tsAriza"));
    gui::kutuyaYaz(teslim, teslimYazisi);
    seriNoYaz(f, u"SN-800"_s);
    EXPECT_EQ(formKolonu(form, u"CARIID"_s).toInt(), alfa);
    EXPECT_EQ(kalemCarisi(), alfa);

    const QStringList beklenmeyen = cevaplar.texts().filter(u"silinemedi"_s);
    EXPECT_TRUE(beklenmeyen.isEmpty()) << beklenmeyen.join(u" / "_s).toStdString();
}

TEST_F(TamirhaneYolculuk, CariSecAndAPlanDeletedElsewhereShowOnTheListAndThePlanPageAtOnce)
{
    // ALFA's visit tied to the printer's plan, opened from the list.
    const int form = planFormlari.last();
    TfrmTServisGiris& f = formuAc(form);
    QTabWidget* sayfalar = c<QTabWidget>(f, "pcServis");
    sayfalar->setCurrentWidget(c<QWidget>(f, "tsPeriyod"));
    EXPECT_EQ(c<QLabel>(f, "lblPeriyodBaslik")->text(), u"Yazıcı bakımı"_s);

    // "CARİ SEÇ": BETA, with its own telephone; the list behind shows it without a refresh.
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, beta));
        s.fnk_SecimUygula();
    };
    Dialogs::ScriptedAnswers cevaplar;
    gui::tikla(c<QPushButton>(f, "btnCariSec"));
    EXPECT_EQ(c<QLineEdit>(f, "edtTel1")->text(), u"0312 444 55 66"_s);
    EXPECT_EQ(formKolonu(form, u"TEL1"_s), u"0312 444 55 66"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedekiMusteri(form) == u"BETA LTD"_s; }, 2000))
        << listedekiMusteri(form).toStdString();

    // The plan deleted from the plan list (1021): the form's page no longer shows it.
    fnkMenuSEC(1021);
    TfrmTSPeriyodikBakimList& pl = frmTSPeriyodikBakimList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pl.isVisible() && pl.AdoPeriyodList.active(); }, 3000));
    ASSERT_TRUE(pl.AdoPeriyodList.locate(u"TSPERIYODID"_s, plan));
    cevaplar.push(Dialogs::mrYes);
    gui::tikla(c<QToolButton>(pl, "btnFormuSil"));
    ASSERT_EQ(kolon(u"PERIYODIKBAKIMFORM"_s, u"TSPERIYODID"_s, plan, u"SILINDI"_s).toInt(), 1);
    oneGetir(f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c<QLabel>(f, "lblPeriyodBaslik")->text().isEmpty(); }, 2000));
    EXPECT_EQ(f.AdoTServisFormu.fieldByName(u"BAGLIPERIYODID"_s)->asInteger(), 0);
    // A later "KAYDET" moves no deleted plan and keeps the form unlinked.
    gui::tikla(c<QPushButton>(f, "btnKaydet"));
    EXPECT_EQ(formKolonu(form, u"BAGLIPERIYODID"_s).toInt(), 0);
    EXPECT_EQ(cevaplar.texts().last(), u"İşlem Kaydedildi"_s);
}

} // namespace
