// The invoice line list on a small company: only live invoice lines, the newest kept by the
// result count, the currency box, the listed accounts, typed text that stays out of the
// statement; then the window: its first show and columns, an empty search without a blank row, a
// delete that sends the user to the invoice, the row commands coming back to their row, and the
// four printed reports with their variables. With FATURA_STOKHAR_PDF set to a path prefix, each
// report is saved there as PDF.
#include "belge/fatura/FaturaStokHareketKurallari.h"
#include "belge/fatura/FaturaStokHareketTopluU.h"
#include "cari/CariSEC1U.h"
#include "cari/CariSecimTestSupport.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "stok/StokDbTest.h"
#include "stok/StokKartGiris.h"
#include "stok/StokLimitU.h"
#include "stok/StokTopluPencereTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

class FaturaStokHareketTest : public TopluHareketDbTest {
protected:
    void SetUp() override
    {
        TopluHareketDbTest::SetUp();
        ali = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali Yapı Ltd."_s } });
        veli = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Veli O'Brien Gıda"_s } });
        can = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Can Tekstil"_s } });
        vida = kart(u"Vida %50 İndirimli"_s, { { u"STOKKODUTXT"_s, u"VD-11"_s } });
        somun = kart(u"Somun 50'lik"_s, { { u"STOKKODUTXT"_s, u"SM-12"_s } });
    }

    // An invoice line (kind 3) of an account on a day; `islem` 0 sale, 1 purchase.
    static int kalem(int cari, int stok, int gun, int islem = 0, const QVariantMap& ek = {})
    {
        QVariantMap k = ek;
        k[u"CARIID"_s] = cari;
        k[u"TARIH"_s] = QDate(2026, 1, 1).addDays(gun);
        if (!k.contains(u"FATURAID"_s))
            k[u"FATURAID"_s] = 40;
        return satir(stok, 3, islem, 2, 10, k);
    }

    static QList<int> idler(const db::RowSet& d) { return fnk_ListeIdleri(d); }

    QList<int> ara(const TTopluStokArama& a)
    {
        EXPECT_TRUE(fnk_FaturaStokHareketAc(liste, a));
        return idler(liste);
    }

    db::Dataset liste;
    int ali = 0, veli = 0, can = 0, vida = 0, somun = 0;
};

TEST_F(FaturaStokHareketTest, OnlyLiveInvoiceLinesAndTheCountKeepsTheNewest)
{
    QList<int> kalemler;
    {
        db::Transaction t(conn());
        // 250 lines over 125 days, two a day: the later id of a day comes first.
        for (int i = 0; i < 250; ++i)
            kalemler << kalem(i % 2 ? ali : veli, i % 3 ? vida : somun, i / 2);
        // Never listed: stock rows, a deleted line, the invoice's posting row, a retail line.
        satir(vida, 1, 0, 1, 1, { { u"CARIID"_s, ali }, { u"TARIH"_s, QDate(2026, 12, 1) } });
        kalem(ali, vida, 300, 0, { { u"SILINDI"_s, true } });
        hareketEkle({ { u"CARIID"_s, ali }, { u"HAREKETTURKODU"_s, 2 }, { u"TARIH"_s, QDate(2026, 12, 1) } });
        satir(vida, 7, 0, 1, 1, { { u"CARIID"_s, ali }, { u"TARIH"_s, QDate(2026, 12, 1) } });
        t.commit();
    }
    QList<int> yenidenEskiye(kalemler.rbegin(), kalemler.rend());

    TTopluStokArama a;
    EXPECT_EQ(a.sonucSayisi, 100);
    EXPECT_EQ(ara(a), yenidenEskiye.mid(0, 100));
    a.sonucSayisi = 1000;
    EXPECT_EQ(ara(a), yenidenEskiye);
    a.sonucSayisi = 0; // counts as 1
    EXPECT_EQ(ara(a), yenidenEskiye.mid(0, 1));

    // The joined columns and the line arithmetic come with every row.
    a.sonucSayisi = 100;
    ara(a);
    EXPECT_EQ(liste.fieldByName(u"JNCR_UNVAN"_s)->asString(), u"Ali Yapı Ltd."_s);
    EXPECT_EQ(liste.fieldByName(u"JNSTK_STOKADI"_s)->asString(), u"Somun 50'lik"_s);
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 20.0); // 2 x 10, no VAT
}

TEST_F(FaturaStokHareketTest, CurrencyAccountsSidesAndTextAreBoundConditions)
{
    const int aTry = kalem(ali, vida, 1, 0, { { u"EVRAKNO"_s, u"A_1"_s } });
    const int aUsd = kalem(ali, somun, 2, 1, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int vTry = kalem(veli, somun, 3, 1, { { u"EVRAKNO"_s, u"AB1"_s } });
    const int cEur = kalem(can, vida, 4, 0, { { u"PARABIRIMID"_s, u"E'U"_s } });

    // A currency box holding one item, whatever it is, filters nothing; with more the chosen one.
    QComboBox kutu;
    kutu.addItem(u"USD"_s, u"USD"_s);
    TTopluStokArama a;
    a.paraBirimi = fnk_SeciliParaBirimi(&kutu);
    EXPECT_FALSE(fnk_FaturaStokHareketKosulu(a).sql.contains(u"PARABIRIMID"_s));
    EXPECT_EQ(ara(a), (QList<int> { cEur, vTry, aUsd, aTry }));
    kutu.insertItem(0, u"TÜMÜ"_s, u"-"_s);
    kutu.setCurrentIndex(0);
    a.paraBirimi = fnk_SeciliParaBirimi(&kutu);
    EXPECT_EQ(ara(a).size(), 4);
    kutu.setCurrentIndex(1);
    a.paraBirimi = fnk_SeciliParaBirimi(&kutu);
    EXPECT_EQ(ara(a), QList<int> { aUsd });
    a.paraBirimi = u"E'U"_s;
    EXPECT_EQ(ara(a), QList<int> { cEur });
    const TSorgu pb = fnk_FaturaStokHareketKosulu(a);
    EXPECT_TRUE(pb.sql.contains(u"and (tblMAIN.PARABIRIMID=?) "_s)) << pb.sql.toStdString();
    EXPECT_TRUE(pb.params.contains(u"E'U"_s));

    // Two listed accounts: their ids bound in one IN list.
    a.paraBirimi = u"-"_s;
    a.cariler = { ali, veli };
    const TSorgu iki = fnk_FaturaStokHareketKosulu(a);
    EXPECT_TRUE(iki.sql.contains(u" AND tblMAIN.CARIID IN (?,?) "_s)) << iki.sql.toStdString();
    EXPECT_EQ(iki.params, (QVariantList { ali, veli }));
    EXPECT_EQ(ara(a), (QList<int> { vTry, aUsd, aTry }));
    a.islemTuru = 1; // sales
    EXPECT_EQ(ara(a), QList<int> { aTry });
    a.islemTuru = 2; // purchases
    EXPECT_EQ(ara(a), (QList<int> { vTry, aUsd }));

    // Typed text matches literally and never enters the statement; without a ticked field it is
    // ignored (no find-panel fallback).
    a.islemTuru = 0;
    a.cariler.clear();
    struct Durum {
        QString metin;
        QStringList alanlar;
        QList<int> beklenen;
    };
    for (const Durum& d : { Durum { u"50'"_s, { u"StokAdi"_s }, { vTry, aUsd } },
             Durum { u"A_1"_s, { u"EvrakNo"_s }, { aTry } }, Durum { u"O'Brien"_s, { u"Unvan"_s }, { vTry } },
             Durum { u"%50"_s, { u"StokAdi"_s }, { cEur, aTry } },
             Durum { u"yok"_s, {}, { cEur, vTry, aUsd, aTry } } }) {
        SCOPED_TRACE(d.metin.toStdString());
        a.metin = d.metin;
        a.alanlar = d.alanlar;
        EXPECT_EQ(ara(a), d.beklenen);
        EXPECT_FALSE(fnk_FaturaStokHareketKosulu(a).sql.contains(d.metin));
    }
}

// ---- the window

class FaturaStokHareketPencereTest
    : public TopluPencereFixture<TfrmFaturaStokHareket, FaturaStokHareketTest> {
protected:
    QList<int> gosterilen() const { return idler(form->ADOStokHareket); }
};

TEST_F(FaturaStokHareketPencereTest, FirstShowFillsTheCurrencyBoxAndListsTheLinesReadOnly)
{
    const int depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    const int satis = kalem(ali, vida, 5, 0,
        { { u"MIKTAR2"_s, 1 }, { u"STOKBIRIM2"_s, u"KOLI"_s }, { u"DEPOID"_s, depo }, { u"DEPOADI"_s, u"MERKEZ"_s } });
    kalem(veli, somun, 6, 1, { { u"PARABIRIMID"_s, u"USD"_s } });
    satir(vida, 1, 0, 1, 1, { { u"CARIID"_s, ali } });
    form->resize(1280, 640);
    form->show(); // the explicit show runs the first show
    EXPECT_EQ(form->windowTitle(), u"Fatura Stok Hareketleri"_s);
    ilkGosterimiDenetle();
    EXPECT_EQ(c<QTabWidget>("pgAramaSecenek")->tabText(1), u"Devam"_s);
    QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
    ASSERT_GE(pb->count(), 2);
    EXPECT_EQ(pb->itemText(0), u"TÜMÜ"_s);
    EXPECT_EQ(fnk_SeciliParaBirimi(pb), u"-"_s);
    ASSERT_TRUE(form->tmrArama->isActive());
    form->tmrAramaTimer();
    ASSERT_EQ(gosterilen().size(), 2);

    ui::DataGrid* g = grid();
    EXPECT_EQ(gorunenKolonlar(),
        (QStringList { u"İŞLEM TÜRÜ"_s, u"TARIH"_s, u"JNSTK_STOKADI"_s, u"JNCR_UNVAN"_s, u"MIKTAR2"_s,
            u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"PARABIRIMID"_s, u"HSB_NetTutar"_s, u"DEPOADI"_s }));
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, satis));
    const int r = form->ADOStokHareket.recNo();
    EXPECT_EQ(g->displayText(r, u"DEPOADI"_s), u"MERKEZ"_s);
    EXPECT_EQ(g->displayText(r, u"STOKBIRIM2"_s), u"KOLI"_s);
    db::DatasetModel* m = g->model();
    for (const QString& f : { u"JNSTK_STOKADI"_s, u"MIKTAR2"_s, u"BFIYAT2"_s })
        EXPECT_FALSE(m->flags(m->index(r, m->columnOfField(f))) & Qt::ItemIsEditable) << f.toStdString();

    // The last visible column ends at the grid's right edge, whatever the width; dates and
    // amounts show whole.
    QTableView* v = g->view();
    QCoreApplication::processEvents();
    for (const QString& f : { u"TARIH"_s, u"HSB_NetTutar"_s }) {
        const int kolon = m->columnOfField(f);
        EXPECT_GE(v->columnWidth(kolon), static_cast<QAbstractItemView*>(v)->sizeHintForColumn(kolon)) << f.toStdString();
    }
    EXPECT_EQ(fnk_SonKolonKenari(v), v->viewport()->width());
    form->resize(1600, 640);
    EXPECT_EQ(fnk_SonKolonKenari(v), v->viewport()->width());

    // The chosen currency narrows the next search; nothing matching leaves the grid empty.
    if (pb->findData(u"USD"_s) < 0) // the test company lists no currencies of its own
        pb->addItem(u"USD"_s, u"USD"_s);
    pb->setCurrentIndex(pb->findData(u"USD"_s));
    form->tmrAramaTimer();
    EXPECT_EQ(gosterilen().size(), 1);
    c<QLineEdit>("EdtAraBul")->setText(u"böyle bir stok yok"_s);
    form->tmrAramaTimer();
    ASSERT_TRUE(form->ADOStokHareket.active());
    EXPECT_EQ(form->ADOStokHareket.recordCount(), 0);
    EXPECT_EQ(g->model()->rowCount(), 0);
    form->hide();
}

// The lines of a return invoice read as returns, by their header's flag.
TEST_F(FaturaStokHareketPencereTest, ReturnInvoiceLinesAreNamedAsReturns)
{
    const auto fatura = [&](int islem, bool iade) {
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"ISLEMKODU"_s, islem }, { u"IADEFATURASI"_s, iade }, { u"HAREKETTURKODU"_s, 2 } });
    };
    const int satisIade
        = kalem(ali, vida, 1, 1, { { u"FATURAID"_s, fatura(1, true) }, { u"STOKBIRIM2"_s, u"DAKİKA"_s } });
    const int alis = kalem(veli, somun, 2, 1, { { u"FATURAID"_s, fatura(1, false) } });
    const int alisIade = kalem(can, vida, 3, 0, { { u"FATURAID"_s, fatura(0, true) } });
    form->resize(1280, 640);
    form->show();
    form->tmrAramaTimer();
    const auto metin = [&](int id) {
        EXPECT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, id));
        return grid()->displayText(form->ADOStokHareket.recNo(), u"İŞLEM TÜRÜ"_s);
    };
    EXPECT_EQ(metin(satisIade), u"SATIŞ İADE FAT. (K)"_s);
    EXPECT_EQ(metin(alis), u"ALIŞ FAT. (K)"_s);
    EXPECT_EQ(metin(alisIade), u"ALIŞ İADE FAT. (K)"_s);
    // The longest kind and a long unit name show whole at the window's width.
    QTableView* v = grid()->view();
    for (const int k : { grid()->model()->columnOfComputed(u"İŞLEM TÜRÜ"_s),
             grid()->model()->columnOfField(u"STOKBIRIM2"_s) }) {
        ASSERT_GE(k, 0);
        EXPECT_GE(v->horizontalHeader()->sectionSize(k), static_cast<QAbstractItemView*>(v)->sizeHintForColumn(k)) << k;
    }
    form->hide();
}

TEST_F(FaturaStokHareketPencereTest, ADeleteSendsTheUserToTheInvoiceAndEditsComeBackToTheRow)
{
    const int ilk = kalem(ali, vida, 1, 0, { { u"FATURAID"_s, 40 } });
    const int ikinci = kalem(veli, somun, 2, 1, { { u"FATURAID"_s, 41 } });
    const int ucuncu = kalem(veli, vida, 3, 1, { { u"FATURAID"_s, 41 } });
    goster();
    ASSERT_EQ(gosterilen(), (QList<int> { ucuncu, ikinci, ilk }));

    QStringList acilan;
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster = [] {};
    e.frmFaturaGiris = [&](const tfFaturaBaslik& f, tfFormAcIT) { acilan << u"Fatura %1"_s.arg(f.ft_FaturaID); };

    // The journal's delete asks, then opens the line's invoice instead of deleting the line.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, ikinci));
        c<QToolButton>("btnKayitSil")->click();
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s);
    }
    EXPECT_EQ(acilan, QStringList { u"Fatura 41"_s });
    EXPECT_FALSE(silindi(ikinci));
    EXPECT_EQ(gosterilen(), (QList<int> { ucuncu, ikinci, ilk }));
    EXPECT_EQ(aktif(), ikinci);

    // "DÜZELT" opens the line in its invoice and comes back to the same line.
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, ilk));
        c<QToolButton>("btnDuzelt")->click();
    }
    EXPECT_EQ(acilan.last(), u"Fatura 40"_s);
    EXPECT_EQ(aktif(), ilk);

    // "Stok Kart Güncelle" edits the row's card and comes back to that card's first row.
    QList<int> kartlar;
    StokKartGirisleri().fnk_ShowForm = [&](int stokId, tfFormAcIT mod) {
        EXPECT_EQ(mod, faitDuzelt);
        kartlar << stokId;
        return tfStokInfo {};
    };
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, ilk));
    form->mnStokKartClick();
    EXPECT_EQ(kartlar, QList<int> { vida });
    EXPECT_EQ(aktif(), ucuncu);

    // An open list without rows has nothing to delete, and says so.
    c<QLineEdit>("EdtAraBul")->setText(u"böyle bir stok yok"_s);
    form->tmrAramaTimer();
    Dialogs::ScriptedAnswers cevap;
    c<QToolButton>("btnKayitSil")->click();
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"Silmeye Uygun Kayıt Bulunamadı"_s);
}

TEST_F(FaturaStokHareketPencereTest, AccountsComeFromThePickersMultipleChoice)
{
    const int a = kalem(ali, vida, 1);
    const int v = kalem(veli, somun, 2);
    kalem(can, somun, 3);
    goster();
    TfrmCariSEC1::gosterici() = fnk_CarileriIsaretle({ ali, veli });
    form->tmrArama->stop();
    c<QToolButton>("btnCariSec")->click();
    EXPECT_TRUE(form->tmrArama->isActive());
    form->tmrAramaTimer();
    EXPECT_EQ(listelenenCariler(), (QStringList { u"Ali Yapı Ltd."_s, u"Veli O'Brien Gıda"_s }));
    EXPECT_EQ(gosterilen(), (QList<int> { v, a }));
    c<QToolButton>("btnCariTemizle")->click();
    form->tmrAramaTimer();
    EXPECT_TRUE(listelenenCariler().isEmpty());
    EXPECT_EQ(gosterilen().size(), 3);
}

class FaturaStokHareketYazdirTest : public TopluYazdirFixture<FaturaStokHareketPencereTest> { };

TEST_F(FaturaStokHareketYazdirTest, EveryTemplatePrintsTheListedLinesAndTheDates)
{
    const int depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    kalem(ali, vida, 60, 0,
        { { u"MIKTAR2"_s, 1 }, { u"STOKBIRIM2"_s, u"KOLI"_s }, { u"BFIYAT2"_s, 120 }, { u"DEPOID"_s, depo },
            { u"DEPOADI"_s, u"MERKEZ DEPO"_s }, { u"EVRAKNO"_s, u"FTR-7"_s } });
    kalem(veli, somun, 64, 1, { { u"MIKTAR2"_s, 250 }, { u"STOKBIRIM2"_s, u"ADET"_s }, { u"BFIYAT2"_s, 10 } });
    kalem(veli, vida, 80, 1, { { u"PARABIRIMID"_s, u"USD"_s }, { u"MIKTAR2"_s, 5 }, { u"BFIYAT2"_s, 10 } });
    goster();
    c<ui::DateEdit>("EDTBaslaTarih")->setDate({ 2026, 3, 1 });
    c<ui::DateEdit>("EdtBitisTarih")->setDate({ 2026, 3, 10 });
    for (const auto& [baslik, sablon] : fnk_FaturaStokHareketSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(sablon);
        ASSERT_EQ(onizlemeSayisi, once + 1);
        for (const QString& beklenen : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Vida %50 İndirimli"_s, u"Somun 50'lik"_s,
                 u"USD"_s, u"SATIŞ"_s, u"ALIŞ"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_FALSE(metin.contains(u"Kayıt Tarihi"_s));
        EXPECT_EQ(degiskenler,
            (QStringList { u"TarihFiltreOK="_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='10.03.2026 '"_s }));
        if (qEnvironmentVariableIsSet("FATURA_STOKHAR_PDF")) {
            QFile f(qEnvironmentVariable("FATURA_STOKHAR_PDF") + QFileInfo(sablon).baseName() + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }

    // With the range on, the flag reaches the template and only the range's lines print.
    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    form->tmrAramaTimer();
    form->fnk_Yazdir(u"fatura/fatura-stokhartoplu-yatay2.fr3"_s);
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='10.03.2026 '"_s }));
    EXPECT_TRUE(metin.contains(u"Kayıt Tarihi: 01.03.2026"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Somun 50'lik"_s));
    EXPECT_FALSE(metin.contains(u"USD"_s));
}

} // namespace
