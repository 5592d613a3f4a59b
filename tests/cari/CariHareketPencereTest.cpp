// The account statement window on a small company, driven through its opening, timers and
// commands: the running balance (1,000 then 600, "BORÇLU"; mixed currencies), rows typed into
// the grid saved or refused, which rows the grid types over, the commands' messages and calls,
// one-account mode, the timers' bursts, the operation texts, a typed row saved on leaving it, and
// the print variables with the invoice lines of the detailed reports.
#include "cari/CariEkstreKurallari.h"
#include "cari/CariHarGiris.h"
#include "cari/CariHareketU.h"
#include "cari/CariTestSupport.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class CariHareketPencereTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_cariGiris = CariHarGirisleri();
        m_kasaGiris = KasaOdemeGirisleri();
        CariHarGirisleri().fnk_CHHAR_EKLE = [this](int cari) {
            cagrilar << u"CHHAR_EKLE(%1)"_s.arg(cari);
            tfCariHarInfo r;
            r.ch_CariHareketID = donenHareket;
            r.ch_CariID = cari;
            return r;
        };
        CariHarGirisleri().fnk_CharDekontYazdir
            = [this](int hareket, int cari) { cagrilar << u"CharDekontYazdir(%1,%2)"_s.arg(hareket).arg(cari); };
        KasaOdemeGirisleri().fnk_KBOdeme = [this](int kasa, int hareket, int cari, int odeme, tfFormAcIT mod) {
            cagrilar << u"KBOdeme(%1,%2,%3,%4,%5)"_s.arg(kasa).arg(hareket).arg(cari).arg(odeme).arg(int(mod));
            tfCariHarInfo r;
            r.ch_CariHareketID = donenHareket ? donenHareket : hareket;
            r.ch_CariID = cari;
            return r;
        };
        m_onizleme = FrmYazdirDizayn().onizlemeGoster;
        cevap.reset();
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        form = std::make_unique<TfrmCariHareket>();
    }
    void TearDown() override
    {
        form.reset();
        cevap.reset();
        FrmYazdirDizayn().onizlemeGoster = m_onizleme;
        CariHarGirisleri() = m_cariGiris;
        KasaOdemeGirisleri() = m_kasaGiris;
        CariDbTest::TearDown();
    }

    static int cariEkle(const QString& unvan, const QString& pb = {})
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"PARABIRIMID"_s, pb }, { u"ADRES1"_s, u"Atatürk Cad. 12"_s },
                { u"SEHIR1"_s, u"İzmir"_s }, { u"ILCE1"_s, u"Konak"_s }, { u"TEL1"_s, u"0232 111 22 33"_s },
                { u"CARIHESAPTURID"_s, 0 }, { u"SILINDI"_s, false }, { u"ESKICARI"_s, false },
                { u"DEVIRCARIHESABI"_s, false } });
    }
    // A row of the account on a day of March 2024.
    static int har(
        int cari, int gun, double borc, double alacak, const QString& pb = u"TRY"_s, const QVariantMap& diger = {})
    {
        QVariantMap k { { u"CARIID"_s, cari }, { u"TARIH"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) },
            { u"BORC"_s, borc }, { u"ALACAK"_s, alacak }, { u"TUTAR"_s, borc + alacak },
            { u"ISLEMKODU"_s, borc > 0 ? 0 : 1 }, { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, false },
            { u"EVRAKNO"_s, u"EV-"_s + QString::number(gun) } };
        k.insert(diger);
        return hareketEkle(k);
    }
    // A sales invoice of `tutar`: its posting row and two lines (kind 3) that never show.
    static int fatura(int cari, int faturaId, int gun, double tutar)
    {
        for (const auto& [stok, pay] : { std::pair { u"Kalem A"_s, 0.6 }, std::pair { u"Kalem B"_s, 0.4 } })
            har(cari, gun, tutar * pay, 0, u"TRY"_s,
                { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, faturaId }, { u"STOKADI"_s, stok },
                    { u"MIKTAR"_s, 1.0 } });
        return har(cari, gun, tutar, 0, u"TRY"_s,
            { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, faturaId }, { u"ACIKLAMA"_s, u"Satış Faturası"_s } });
    }

    void ac(int cari = 0)
    {
        form->fnk_ShowForm(cari, 0, faitDefault);
        if (cari > 0)
            form->fnkAnaCariAc(cari);
        else
            form->tmrAramaTimer();
        form->tmrBakiyeTimer();
    }
    ui::DataGrid* grid() const { return form->findChild<ui::DataGrid*>(u"DBGCxCariHareket"_s); }
    template <typename T> T* c(const char* ad) const { return form->findChild<T*>(QString::fromLatin1(ad)); }
    // Per shown row: "ACIKLAMA or id:balance" ("-" for none).
    QStringList bakiyeler() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            const QVariant b = fnk_YuruyenBakiye(*grid(), form->bakiyeAyari(), r);
            out << grid()->value(r, u"PARABIRIMID"_s).toString() + u":"_s
                    + (b.isNull() ? u"-"_s : QString::number(b.toDouble()));
        }
        return out;
    }
    // The "İŞLEM TÜRÜ" text of every shown row.
    QStringList islemMetinleri() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->displayText(r, u"İŞLEM TÜRÜ"_s);
        return out;
    }
    bool satirDuzenlenir(int hareketId)
    {
        EXPECT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, hareketId));
        const QModelIndex i
            = grid()->model()->index(grid()->model()->currentRow(), grid()->model()->columnOfField(u"BORC"_s));
        return grid()->model()->flags(i) & Qt::ItemIsEditable;
    }
    static int satirSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }

    std::unique_ptr<TfrmCariHareket> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList cagrilar;
    int donenHareket = 0;

private:
    TCariHarGirisleri m_cariGiris;
    TKasaOdemeGirisleri m_kasaGiris;
    TFrmYazdirDizayn::OnizlemeGoster m_onizleme;
};

TEST_F(CariHareketPencereTest, InvoiceAndCollectionGiveRunningBalanceAndDebtorState)
{
    const int a = cariEkle(u"Akdeniz Tekstil A.Ş."_s);
    const int fat = fatura(a, 51, 2, 1000);
    const int tah = har(a, 5, 0, 400, u"TRY"_s, { { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"Merkez Kasa"_s } });
    har(a, 6, 90, 0, u"USD"_s, { { u"SILINDI"_s, true } }); // deleted: never listed
    ac();
    EXPECT_EQ(c<QLabel>("lblUnvan")->text(), u"Akdeniz Tekstil A.Ş."_s);
    EXPECT_EQ(c<QLabel>("lblSehirIlce")->text(), u"ŞEHİR / İLÇE : İzmir / Konak"_s);
    EXPECT_EQ(bakiyeler(), (QStringList { u"TRY:1000"_s, u"TRY:600"_s }));
    EXPECT_EQ(grid()->footerText(u"BAKİYE"_s), u"600,00"_s);
    EXPECT_EQ(grid()->footerText(u"BORC"_s), u"1.000,00"_s);
    EXPECT_EQ(grid()->footerText(u"ALACAK"_s), u"400,00"_s);
    EXPECT_EQ(c<QLabel>("lblBorcBakiye")->text(), u"600,00"_s);
    EXPECT_EQ(c<QLabel>("lblBakiyeDurum")->text(), u"BORÇLU"_s);
    // The list on the left counts the same rows in the company currency.
    EXPECT_DOUBLE_EQ(form->fdAnaCariKart.fieldByName(u"HSB_KalanBKY"_s)->asFloat(), 600.0);
    // The payment code, where shown, reads as its name.
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, tah));
    EXPECT_EQ(grid()->displayText(form->ADOHareketCH.recNo(), u"ODEMEKODU"_s), u"NAKİT"_s);

    // The invoice and the cash collection belong to their own forms; a plain entry is typed over.
    const int duz = har(a, 7, 50, 0);
    form->fnk_HareketListele();
    EXPECT_FALSE(satirDuzenlenir(fat));
    EXPECT_FALSE(satirDuzenlenir(tah));
    EXPECT_TRUE(satirDuzenlenir(duz));
    // Typing over an owned row through the dataset is refused too, and nothing is written.
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, tah));
    form->ADOHareketCH.edit();
    form->ADOHareketCH.fieldByName(u"ACIKLAMA"_s)->setValue(u"değişti"_s);
    EXPECT_FALSE(form->ADOHareketCH.post());
    form->ADOHareketCH.cancel();
    EXPECT_EQ(deger(tah, u"ACIKLAMA"_s).toString(), QString());
    ASSERT_EQ(cevap->texts().size(), 1);
    EXPECT_TRUE(cevap->texts().front().startsWith(u"HATA: "_s));
}

TEST_F(CariHareketPencereTest, MixedCurrenciesFollowTheFirstShownRow)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, 1, 100, 0);
    har(a, 2, 0, 30, u"USD"_s);
    har(a, 3, 0, 40);
    har(a, 4, 80, 0, u"USD"_s);
    ac();
    EXPECT_EQ(bakiyeler(), (QStringList { u"TRY:100"_s, u"USD:-"_s, u"TRY:60"_s, u"USD:-"_s }));
    grid()->setSortText(u"[PARABIRIMID] DESC,[TARIH] ASC"_s);
    EXPECT_EQ(bakiyeler(), (QStringList { u"USD:-30"_s, u"USD:50"_s, u"TRY:-"_s, u"TRY:-"_s }));
    EXPECT_EQ(grid()->footerText(u"BAKİYE"_s), u"50,00"_s);
    // Both currencies have their summary row on "Ayrıntı".
    EXPECT_EQ(form->hsbCariBakiye.recordCount(), 2);
}

TEST_F(CariHareketPencereTest, TypedRowsAreSavedOrRefusedWithTheirMessage)
{
    const int usdKart = cariEkle(u"Beta"_s, u"USD"_s);
    const int bosKart = cariEkle(u"Gama"_s);
    ac(usdKart);
    // An empty statement offers its row for typing, in the card's currency.
    ASSERT_EQ(form->ADOHareketCH.state(), db::RowSet::State::Insert);
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->asString(), u"USD"_s);
    // The number's button fills an empty number only.
    form->btnEvrakNoClick();
    const QString evrakNo = form->ADOHareketCH.fieldByName(u"EVRAKNO"_s)->asString();
    EXPECT_FALSE(evrakNo.isEmpty());
    form->btnEvrakNoClick();
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"EVRAKNO"_s)->asString(), evrakNo);
    // The unsaved row is nothing to open elsewhere.
    form->btnDuzeltClick();
    EXPECT_EQ(cevap->texts(), QStringList { u"Düzeltmeye uygun bir işlem bulunamadı"_s });

    struct Durum {
        double borc, alacak;
        int islem; // -1: refused
    };
    for (const Durum& d : { Durum { 0, 0, -1 }, Durum { -250, 0, -1 }, Durum { 100, 50, -1 }, Durum { 250, 0, 0 },
             Durum { 0, 250, 1 } }) {
        cevap.reset();
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        if (form->ADOHareketCH.state() == db::RowSet::State::Browse)
            form->ADOHareketCH.append();
        form->ADOHareketCH.fieldByName(u"BORC"_s)->setValue(d.borc);
        form->ADOHareketCH.fieldByName(u"ALACAK"_s)->setValue(d.alacak);
        const int once = satirSayisi();
        form->btnKaydetClick();
        ASSERT_EQ(cevap->texts().size(), 1) << d.borc << "/" << d.alacak;
        if (d.islem < 0) {
            EXPECT_TRUE(cevap->texts().front().startsWith(u"HATA: "_s)) << cevap->texts().front().toStdString();
            EXPECT_EQ(satirSayisi(), once);
            continue;
        }
        EXPECT_EQ(cevap->texts().front(), u"Kaydetme işlemi başarıyla gerçekleşti"_s);
        const int id = form->ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        EXPECT_EQ(deger(id, u"ISLEMKODU"_s).toInt(), d.islem);
        EXPECT_DOUBLE_EQ(deger(id, u"TUTAR"_s).toDouble(), 250.0);
        EXPECT_EQ(deger(id, u"PARABIRIMID"_s).toString(), u"USD"_s);
        EXPECT_EQ(deger(id, u"CARIID"_s).toInt(), usdKart);
        EXPECT_EQ(logSatirlari().last(), u"3|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket Kaydedildi "_s.arg(id));
    }
    // Nothing being typed: no success is claimed.
    cevap.reset();
    cevap = std::make_unique<Dialogs::ScriptedAnswers>();
    form->btnKaydetClick();
    EXPECT_TRUE(cevap->texts().isEmpty());

    // A card without a currency: the company's.
    ac(bosKart);
    ASSERT_EQ(form->ADOHareketCH.state(), db::RowSet::State::Insert);
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
}

// Closing the statement's tab over a typed row asks "Değişiklikler kaydedilsin mi?" alone: İptal
// keeps the tab and the row, Hayır drops the row, Evet saves it; without a typed row the tab's own
// question comes.
TEST_F(CariHareketPencereTest, ClosingOverATypedRowAsksToSaveItOnce)
{
    const int a = cariEkle(u"Alfa"_s);
    TfrmAnaForm ana;
    db::Dataset& h = form->ADOHareketCH;
    for (const TKapanisDurumu& d : kKapanisDurumlari) {
        SCOPED_TRACE(d.ad);
        ana.fnk_TabForm_Show(form.get());
        ac(a);
        form->show();
        ASSERT_EQ(h.state(), db::RowSet::State::Insert);
        h.fieldByName(u"BORC"_s)->setValue(70.0);
        Dialogs::ScriptedAnswers soru { d.cevap };
        ana.fnk_TabForm_Close(form.get());
        EXPECT_EQ(soru.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
        EXPECT_EQ(ana.fnk_TabFind(form.get()) == nullptr, d.kapanir);
        EXPECT_EQ(satirSayisi(), d.satir);
        if (!d.kapanir) {
            EXPECT_EQ(h.state(), db::RowSet::State::Insert);
            EXPECT_EQ(h.fieldByName(u"BORC"_s)->asFloat(), 70.0);
            h.cancel();
        }
    }
    ana.fnk_TabForm_Show(form.get());
    ac(a);
    form->show();
    Dialogs::ScriptedAnswers soru { Dialogs::mrYes };
    ana.fnk_TabForm_Close(form.get());
    EXPECT_EQ(soru.texts(), QStringList { form->windowTitle() + u"\rKapatmak istiyor musunuz?"_s });
    EXPECT_EQ(ana.fnk_TabFind(form.get()), nullptr);
    EXPECT_EQ(satirSayisi(), 1);
}

// The journal's display text: a transfer to another account and a card-terminal row are named.
TEST_F(CariHareketPencereTest, OperationColumnNamesEveryKindOfRow)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, 1, 100, 0, u"TRY"_s, { { u"ODEMEKODU"_s, 10 } });
    har(a, 2, 0, 100, u"TRY"_s, { { u"ODEMEKODU"_s, 10 }, { u"CIROANAHAREKETID"_s, 1 } });
    har(a, 3, 0, 40, u"TRY"_s, { { u"ODEMEKODU"_s, 3 } });
    har(a, 4, 0, 20, u"TRY"_s, { { u"ODEMEKODU"_s, 1 } });
    ac(a);
    EXPECT_EQ(islemMetinleri(),
        (QStringList { u"VİRMAN (BORC)"_s, u"VİRMAN (ALACAK)"_s, u"TAHSİLAT (KK)"_s, u"TAHSİLAT (K)"_s }));
}

// An invoice's posting row is named by its header's return flag: a sales return taken back from
// the customer is no purchase.
TEST_F(CariHareketPencereTest, ReturnInvoiceRowsAreNamedAsReturns)
{
    const int a = cariEkle(u"Alfa"_s);
    const auto fatura = [&](int gun, int islem, bool iade) {
        const int id = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"ISLEMKODU"_s, islem }, { u"IADEFATURASI"_s, iade }, { u"CARIID"_s, a },
                { u"HAREKETTURKODU"_s, 2 } });
        har(a, gun, islem == 0 ? 50 : 0, islem == 0 ? 0 : 50, u"TRY"_s,
            { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, id } });
    };
    fatura(1, 0, false);
    fatura(2, 1, true);
    fatura(3, 1, false);
    fatura(4, 0, true);
    ac(a);
    EXPECT_EQ(islemMetinleri(),
        (QStringList { u"SATIŞ FATURASI"_s, u"SATIŞ İADE FATURASI"_s, u"ALIŞ FATURASI"_s, u"ALIŞ İADE FATURASI"_s }));
}

// Leaving a typed row saves it in one transaction with its document number: a failed write
// gives the number back and keeps the row as typed.
TEST_F(CariHareketPencereTest, LeavingATypedRowTakesItsNumberInsideItsTransaction)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, 1, 100, 0);
    ac(a);
    const QString no = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    db::Dataset& h = form->ADOHareketCH;
    h.append();
    h.fieldByName(u"BORC"_s)->setValue(70.0);
    db::DatasetModel* m = grid()->model();
    yazmaHatasiKur(1, { tablo() });
    EXPECT_FALSE(m->goToRow(0));
    yazmaHatasiKaldir();
    EXPECT_EQ(satirSayisi(), 1);
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), no) << "the number went back";
    ASSERT_EQ(h.state(), db::RowSet::State::Insert);
    EXPECT_TRUE(h.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
    EXPECT_EQ(h.fieldByName(u"BORC"_s)->asFloat(), 70.0);

    EXPECT_TRUE(m->goToRow(0));
    EXPECT_EQ(satirSayisi(), 2);
    EXPECT_EQ(queryRows(conn(), u"SELECT EVRAKNO FROM "_s + tablo() + u" WHERE BORC=70"_s), QStringList { no });
    EXPECT_TRUE(butunlukTamam());
}

TEST_F(CariHareketPencereTest, OneAccountModeHidesTheListAndCommandsReachTheirForms)
{
    const int a = cariEkle(u"Alfa"_s);
    const int b = cariEkle(u"Beta"_s);
    har(a, 1, 10, 0);
    const int rb = har(b, 2, 20, 0, u"TRY"_s, { { u"KASABANKAID"_s, 4 } });
    ac(b);
    EXPECT_EQ(form->kayitliCariId(), b);
    EXPECT_FALSE(c<QWidget>("pnlSol")->isVisibleTo(form.get()));
    EXPECT_EQ(form->fdAnaCariKart.recordCount(), 1);
    EXPECT_EQ(form->cariId(), b);

    donenHareket = rb;
    form->mnBorcAlacakEkleClick();
    form->mnKasaTahsilatClick();
    form->mnDekontClick();
    EXPECT_EQ(cagrilar,
        (QStringList { u"CHHAR_EKLE(%1)"_s.arg(b), u"KBOdeme(4,%1,%2,1,%3)"_s.arg(rb).arg(b).arg(int(faitYeniEkle)),
            u"CharDekontYazdir(%1,%2)"_s.arg(rb).arg(b) }));
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), rb);

    // Closing forgets the account: the next opening lists every account.
    form->FormClose();
    EXPECT_EQ(form->kayitliCariId(), 0);
    ac();
    EXPECT_TRUE(c<QWidget>("pnlSol")->isVisibleTo(form.get()));
    EXPECT_EQ(form->fdAnaCariKart.recordCount(), 2);

    // The registry's call opens the same way.
    TEkranKaydi k;
    fnk_CariHareketKaydet(k);
    ASSERT_TRUE(k.frmCariHareket.hazir());
    EXPECT_EQ(k.frmCariHareket.form(), &frmCariHareket());
}

TEST_F(CariHareketPencereTest, EmptyAccountListClosesEverything)
{
    ac();
    EXPECT_EQ(form->cariId(), 0);
    EXPECT_FALSE(form->ADOHareketCH.active());
    EXPECT_FALSE(form->hsbCariBakiye.active());
    form->btnDuzeltClick();
    form->btnKayitSilClick();
    form->mnBorcAlacakEkleClick();
    EXPECT_TRUE(cagrilar.isEmpty());
    EXPECT_TRUE(cevap->texts().isEmpty());
}

TEST_F(CariHareketPencereTest, TimersRunOncePerBurstTimedFromTheFirstTrigger)
{
    QTimer* t = form->tmrBakiye;
    EXPECT_EQ(form->tmrArama->interval(), 500);
    EXPECT_EQ(t->interval(), 100);
    TfrmCariHareket::fnk_ZamanlayiciBaslat(t);
    QTest::qWait(40);
    const int kalan = t->remainingTime();
    TfrmCariHareket::fnk_ZamanlayiciBaslat(t);
    EXPECT_LE(t->remainingTime(), kalan);
    EXPECT_LT(t->remainingTime(), 80);
    t->stop();
}

TEST_F(CariHareketPencereTest, ReconciliationNeedsTheDateWindow)
{
    const int a = cariEkle(u"Alfa"_s);
    har(a, 1, 10, 0);
    ac();
    int onizleme = 0;
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) { ++onizleme; };
    const auto raporlar = fnk_EkstreRaporlari();
    const auto mutabakat = std::find_if(
        raporlar.begin(), raporlar.end(), [](const TEkstreRaporu& r) { return r.baslik == u"Cari Mutabakat Formu"_s; });
    ASSERT_NE(mutabakat, raporlar.end());
    form->fnk_Yazdir(*mutabakat);
    EXPECT_EQ(cevap->texts(),
        QStringList { u"Kayıt Aralığı Seçilmemiş.\rArama > Tarih Filtreleme > Kayıt Tarih Aralığını işaretleyin"_s });
    EXPECT_EQ(onizleme, 0);
}

// The detailed reports: the variables of both groups, and the invoice lines loaded once for every
// posting row shown, matched by the template on BAGLI_FATURAID = FATURAID.
TEST_F(CariHareketPencereTest, DetailedReportPrintsEachInvoiceWithItsLines)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s; // a fixed code shows up
    ornekSirketAc();
    const int a = cariEkle(u"Alfa"_s);
    const int b = cariEkle(u"Beta"_s);
    fatura(a, 51, 2, 1000);
    fatura(a, 52, 3, 500);
    fatura(b, 53, 3, 700); // another account's invoice
    har(a, 4, 0, 300);
    har(a, 5, 10, 0, u"TRY"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 51 }, { u"SILINDI"_s, true } });

    // A tiny design in the report folder stands for the installed template.
    const QString tasarim
        = AktifDizin.dir_Yazdir + TFrmYazdirDizayn::fnk_SablonAdi(u"cari\\char-carihareket_extre-ayrinti1.fr3"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tasarim).path()));
    QFile f(tasarim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report title="t"><page orientation="portrait" margins="10"/>
<band kind="title" height="6"><text x="0" y="0" w="190" h="5">[TarihFiltreOK]|[TarihBasla]|[ParaBirimID]</text></band>
<band kind="masterData" height="5" source="fxchar_cariHareket"><text x="0" y="0" w="80" h="5">SATIR [fxchar_cariHareket.ACIKLAMA]</text></band>
<band kind="detailData" height="5" source="fxchar_harfatkalem" master-field="BAGLI_FATURAID" detail-field="FATURAID"><text x="10" y="0" w="80" h="5">KALEM [fxchar_harfatkalem.STOKADI] [fxchar_harfatkalem.FATURAID]</text></band>
</report>)");
    f.close();

    QString metin;
    QStringList degiskenler;
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        report::Report& r = FrmYazdirDizayn().frxReport1;
        metin = reporttest::pdfText(r.pdf());
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s, u"ParaBirimID"_s })
            degiskenler << r.variable(v);
    };
    ac(a);
    const TEkstreRaporu ayrinti = fnk_EkstreRaporlari().at(7);
    ASSERT_TRUE(ayrinti.ayrintili);
    form->fnk_Yazdir(ayrinti);
    EXPECT_EQ(degiskenler, (QStringList { u"''"_s, u"''"_s, u"''"_s, u"'EUR'"_s }));
    QStringList kalemler;
    for (form->adoFatKalem.first(); !form->adoFatKalem.eof(); form->adoFatKalem.next())
        kalemler << form->adoFatKalem.fieldByName(u"FATURAID"_s)->asString() + u" "_s
                + form->adoFatKalem.fieldByName(u"STOKADI"_s)->asString();
    EXPECT_EQ(kalemler, (QStringList { u"51 Kalem A"_s, u"51 Kalem B"_s, u"52 Kalem A"_s, u"52 Kalem B"_s }));
    const QString duz = metin.simplified();
    EXPECT_TRUE(duz.contains(u"SATIR Satış Faturası KALEM Kalem A 51 KALEM Kalem B 51 SATIR Satış Faturası "
                             "KALEM Kalem A 52 KALEM Kalem B 52 SATIR"_s))
        << duz.toStdString();
    EXPECT_FALSE(duz.contains(u"53"_s));

    // Second group with the window ticked: a blank before each date's closing quote, no currency.
    c<QGroupBox>("grpTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2024, 3, 1));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2024, 3, 31));
    degiskenler.clear();
    form->fnk_Yazdir(ayrinti);
    EXPECT_EQ(degiskenler, (QStringList { u"'OK'"_s, u"'01.03.2024 '"_s, u"'31.03.2024 '"_s, QString() }));
    // The grid's filter never stays in the dataset.
    EXPECT_TRUE(form->ADOHareketCH.gridFilter().isEmpty());
    frmData().AktifSirket.close();
}

// Every print item of the window finds its installed template and prints the shown rows; the
// detailed ones put each invoice's lines under its row. CARI_EKSTRE_PENCERE_PDF=<prefix> keeps
// the PDFs.
TEST_F(CariHareketPencereTest, EveryPrintItemPrintsTheStatementWithItsInstalledTemplate)
{
    ornekSirketAc();
    const int a = cariEkle(u"Alfa"_s);
    fatura(a, 51, 2, 1000);
    har(a, 4, 0, 400, u"TRY"_s, { { u"ACIKLAMA"_s, u"Nakit Tahsilat"_s } });
    ac(a);
    // The reconciliation form needs the date window; the first show unticks it.
    c<QGroupBox>("grpTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2024, 3, 1));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2024, 3, 31));

    QString metin;
    QByteArray pdf;
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        pdf = FrmYazdirDizayn().frxReport1.pdf();
        metin = reporttest::pdfText(pdf).simplified();
    };
    const QByteArray onEk = qgetenv("CARI_EKSTRE_PENCERE_PDF");
    int i = 0;
    for (const TEkstreRaporu& r : fnk_EkstreRaporlari()) {
        if (r.sablon.isEmpty())
            continue;
        SCOPED_TRACE(r.baslik.toStdString());
        metin.clear();
        const qsizetype onceki = cevap->texts().size();
        form->fnk_Yazdir(r);
        EXPECT_EQ(cevap->texts().size(), onceki) << cevap->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(metin.contains(u"Alfa"_s)) << metin.toStdString();
        EXPECT_TRUE(metin.contains(u"1.000,00"_s)) << metin.toStdString();
        if (r.ayrintili)
            EXPECT_TRUE(metin.contains(u"Kalem A"_s) && metin.contains(u"Kalem B"_s)) << metin.toStdString();
        if (!onEk.isEmpty()) {
            QFile f(QString::fromLocal8Bit(onEk) + QString::number(++i) + u".pdf"_s);
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
        }
    }
    frmData().AktifSirket.close();
}

TEST(CariHareketRaporDegiskenleri, FirstGroupTakesTheSummaryCurrency)
{
    report::Report r;
    TEkstreRaporu ilk;
    ilk.grup = 1;
    fnk_EkstreRaporDegiskenleri(r, ilk, { true, QDate(2024, 3, 1), QDate(2024, 3, 31) }, u"USD"_s);
    EXPECT_EQ(r.variable(u"TarihBasla"_s), u"'01.03.2024'"_s);
    EXPECT_EQ(r.variable(u"ParaBirimID"_s), u"'USD'"_s);
}

} // namespace
