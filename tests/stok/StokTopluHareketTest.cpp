// The bulk stock movement report on a small company: which kinds the module boxes let in, the
// result count, typed text that must match literally, the listed accounts, the operation and the
// whole-day range; then the window: its first show, the account list filled from the picker, the
// row commands handed to the movement router, and the four printed reports with their variables.
// With STOK_TOPLU_PDF set to a path prefix, each report is saved there as PDF.
#include "cari/CariSEC1U.h"
#include "cari/CariSecimTestSupport.h"
#include "cari/HareketEditorleri.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "stok/StokDbTest.h"
#include "stok/StokHareket_TopluU.h"
#include "stok/StokKartGiris.h"
#include "stok/StokLimitU.h"
#include "stok/StokTopluHareketKurallari.h"
#include "stok/StokTopluPencereTestSupport.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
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

#include <algorithm>

namespace {

// Runs the bulk movement search and its window against a test database holding two accounts and
// two stock cards. The search tests fill a criteria record, open the list with it and compare
// sorted movement ids. The window tests set controls or click buttons and then call the search
// timer's handler themselves, so they need not wait for it. The print tests go on from there to
// the text and variables of the captured report. The fixtures build on one another, so the
// accounts and cards made in SetUp serve all of them.
class StokTopluHareketTest : public TopluHareketDbTest {
protected:
    void SetUp() override
    {
        TopluHareketDbTest::SetUp();
        // This account alone has a code and a special code, so a match on the special code can
        // lead just to its rows.
        ali = satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, u"Ali Yapı Ltd."_s }, { u"CHKODUTXT"_s, u"C-1"_s }, { u"OZELKOD1"_s, u"İZMİR"_s } });
        veli = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Veli O'Brien Gıda"_s } });
        // The names hold a percent sign and a quote, and the other card's code an underscore, all
        // of which SQL treats specially. The digits 11 stand in both the code and the barcode here
        // but just in the code of the other card, which separates AND from OR.
        vida = kart(u"Vida %50 İndirimli"_s, { { u"STOKKODUTXT"_s, u"VD-11"_s }, { u"BARKOD"_s, u"8690000000011"_s } });
        somun = kart(u"Somun 50'lik"_s, { { u"STOKKODUTXT"_s, u"SM_11"_s } });
    }

    // A row of an account: kind, side (0 sale, 1 purchase), quantity and the rest; the card's name
    // and code copied onto it as the entry screens do.
    static int har(int cari, int stok, int tur, int islem, double miktar = 1, const QVariantMap& ek = {})
    {
        // Works on a copy of the extra columns. The account id and the card's name and code are
        // set afterwards, so they replace values of the same name passed by the caller.
        QVariantMap k = ek;
        k[u"CARIID"_s] = cari;
        auto st = conn().query(
            u"SELECT STOKADI, STOKKODUTXT FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKID=?"_s, { stok });
        // If the card is not found, the name and code are left as the caller gave them.
        if (st->next()) {
            k.insert(u"STOKADI"_s, st->value(0));
            k.insert(u"STOKKODUTXT"_s, st->value(1));
        }
        // The query is released before the new row is written on the same connection.
        st.reset();
        return satir(stok, tur, islem, miktar, 10, k);
    }

    static QList<int> idler(const db::RowSet& d)
    {
        // Sorting takes the list's own order out of the comparison, so these tests say nothing
        // about row order.
        QList<int> l = fnk_ListeIdleri(d);
        std::sort(l.begin(), l.end());
        return l;
    }

    QList<int> ara(const TStokTopluArama& a)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If
        // opening fails, the ids are still read and compared.
        EXPECT_TRUE(fnk_StokTopluAc(liste, a));
        return idler(liste);
    }

    // Expected ids are written in the order that reads best in a case, so they are sorted the same
    // way as the found ones.
    static QList<int> sirali(QList<int> l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }


    // Kept in the fixture so that a test can look at the columns of the last search after ara has
    // returned the ids.
    db::Dataset liste;
    int ali = 0, veli = 0, vida = 0, somun = 0;
};

TEST_F(StokTopluHareketTest, ModuleBoxesAddInvoiceAndRetailLinesToStockRows)
{
    // Kind 1 is a stock row, 3 an invoice line and 7 a retail line. Both sides, sale and purchase,
    // are present for the stock kind.
    const int alis = har(ali, vida, 1, 1);
    const int satis = har(veli, somun, 1, 0);
    const int fatura = har(ali, vida, 3, 0, 1, { { u"FATURAID"_s, 40 } });
    const int perakende = har(veli, vida, 7, 0, 1, { { u"FATURAID"_s, 41 } });
    // Never listed: a deleted stock row, an invoice's posting row and a production row.
    har(ali, vida, 1, 0, 1, { { u"SILINDI"_s, true } });
    // Written directly, without the helper that copies the card's name and code, since these rows
    // must stay out whatever the boxes say.
    hareketEkle({ { u"CARIID"_s, ali }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 } });
    hareketEkle({ { u"STOKID"_s, vida }, { u"HAREKETTURKODU"_s, 9 }, { u"ISLEMKODU"_s, 1 } });

    struct Durum {
        bool fatura, perakende;
        QList<int> turler, beklenen;
    };
    // Kind 1 is in every case, and each box adds its own kind, 3 or 7. The kinds are compared as
    // an ordered list, so they must come out rising.
    for (const Durum& d :
        { Durum { false, false, { 1 }, { alis, satis } }, Durum { true, false, { 1, 3 }, { alis, satis, fatura } },
            Durum { false, true, { 1, 7 }, { alis, satis, perakende } },
            Durum { true, true, { 1, 3, 7 }, { alis, satis, fatura, perakende } } }) {
        TStokTopluArama a;
        a.faturaHareketleri = d.fatura;
        a.perakendeHareketleri = d.perakende;
        EXPECT_EQ(fnk_StokTopluTurleri(a), d.turler);
        EXPECT_EQ(ara(a), sirali(d.beklenen)) << d.fatura << "/" << d.perakende;
    }
    // The joined columns and the line arithmetic come with every row.
    ASSERT_TRUE(liste.locate(u"CARIHAREKETID"_s, fatura));
    // The invoice line can be found here because the last case ticked both boxes and the list
    // still holds its result.
    EXPECT_EQ(liste.fieldByName(u"JNCR_UNVAN"_s)->asString(), u"Ali Yapı Ltd."_s);
    EXPECT_EQ(liste.fieldByName(u"JNSTK_STOKKODUTXT"_s)->asString(), u"VD-11"_s);
    // Only the presence of the warehouse column is checked, not its value.
    EXPECT_NE(liste.findField(u"JNDP_DEPOADI"_s), nullptr);
    EXPECT_NE(liste.fieldByName(u"HSB_NetTutar"_s)->asFloat(), 0.0);
}

TEST_F(StokTopluHareketTest, ResultCountIsAWholeNumberOfAtLeastOne)
{
    {
        // One transaction around the 105 inserts avoids a commit for each row. It has to be
        // committed before the searches below.
        db::Transaction t(conn());
        for (int i = 0; i < 105; ++i)
            har(i % 2 ? ali : veli, vida, 1, i % 2);
        t.commit();
    }
    struct Durum {
        int sonucSayisi, satir;
    };
    // With 105 rows, a limit of 100 cuts the list and 500 does not. 0 and -7 are both raised to 1,
    // so a bad count still gives a row instead of an empty or unlimited list.
    for (const Durum& d : { Durum { 100, 100 }, Durum { 3, 3 }, Durum { 500, 105 }, Durum { 0, 1 }, Durum { -7, 1 } }) {
        TStokTopluArama a;
        a.sonucSayisi = d.sonucSayisi;
        EXPECT_EQ(ara(a).size(), d.satir) << d.sonucSayisi;
    }
}

TEST_F(StokTopluHareketTest, TypedTextIsBoundAndMatchedLiterally)
{
    // The document numbers A_1 and AB1 are a pair: with the underscore as a wildcard, a search for
    // A_1 would find both rows.
    const int v = har(ali, vida, 1, 0, 1, { { u"EVRAKNO"_s, u"A_1"_s }, { u"ACIKLAMA"_s, u"%100 peşin"_s } });
    const int s = har(veli, somun, 1, 1, 1, { { u"EVRAKNO"_s, u"AB1"_s }, { u"OZELKOD2"_s, u"K'2"_s } });
    const int vb = har(veli, vida, 1, 1, 1, { { u"EVRAKNO"_s, u"A-2"_s } });

    struct Durum {
        const char* ad;
        QString metin;
        QStringList alanlar;
        QString baglac;
        QList<int> beklenen;
    };
    // As a wildcard, %50 would also find the card Somun 50'lik. The text 11 shows the connector:
    // OR finds all three rows, while AND drops the somun row, whose card was given no barcode.
    const QList<Durum> durumlar {
        { "a percent sign is a percent sign", u"%50"_s, { u"StokAdi"_s }, u"AND"_s, { v, vb } },
        { "a quote in a stock name", u"50'"_s, { u"StokAdi"_s }, u"AND"_s, { s } },
        { "a quote in an account title", u"O'Brien"_s, { u"Unvan"_s }, u"AND"_s, { s, vb } },
        { "an underscore matches itself only", u"A_1"_s, { u"EvrakNo"_s }, u"AND"_s, { v } },
        { "a description starting with %", u"%100"_s, { u"Acıklama"_s }, u"AND"_s, { v } },
        { "special code of the row", u"K'2"_s, { u"OzelKod2"_s }, u"AND"_s, { s } },
        { "the account's special code", u"İZMİR"_s, { u"CHOzelKod1"_s }, u"AND"_s, { v } },
        { "stock code or barcode", u"11"_s, { u"StokKodu"_s, u"Barkod"_s }, u"OR"_s, { v, s, vb } },
        { "VE: in both fields", u"11"_s, { u"StokKodu"_s, u"Barkod"_s }, u"AND"_s, { v, vb } },
        { "VEYA over the stock name and the account", u"Ali"_s, { u"StokAdi"_s, u"Unvan"_s }, u"OR"_s, { v } },
        { "no field ticked: no condition", u"yok"_s, {}, u"AND"_s, { v, s, vb } },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TStokTopluArama a;
        a.metin = d.metin;
        a.alanlar = d.alanlar;
        a.baglac = d.baglac;
        EXPECT_EQ(ara(a), sirali(d.beklenen));
        // The typed text travels as a parameter only.
        const TSorgu q = fnk_StokTopluKosulu(a);
        EXPECT_FALSE(q.sql.contains(d.metin)) << q.sql.toStdString();
    }
}

TEST_F(StokTopluHareketTest, AccountsSidesAndWholeDaysNarrowTheRows)
{
    const auto gun = [](int g, QTime saat = QTime(0, 0)) { return QDateTime(QDate(2026, 3, g), saat); };
    // The rows at 23:59 on the 10th and at midnight on the 11th lie on either side of a range
    // ending on the 10th. An end at midnight on the 10th would lose the first, and one that
    // included midnight on the 11th would let the second in.
    const int a1 = har(ali, vida, 1, 0, 1, { { u"TARIH"_s, gun(1) } });
    const int a2 = har(ali, somun, 1, 1, 1, { { u"TARIH"_s, gun(10, QTime(23, 59)) } });
    const int v1 = har(veli, vida, 1, 1, 1, { { u"TARIH"_s, gun(11) } });
    // A third account with a sale inside the later date range. It would turn up in every result
    // below if the account filter were dropped.
    const int digeri = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Can Tekstil"_s } });
    har(digeri, vida, 1, 0, 1, { { u"TARIH"_s, gun(5) } });

    TStokTopluArama a;
    // An account listed twice repeats its id; its rows come once.
    a.cariler = { ali, ali };
    EXPECT_EQ(ara(a), (QList<int> { a1, a2 }));
    EXPECT_EQ(fnk_StokTopluKosulu(a).params, (QVariantList { ali, ali }));
    a.cariler = { ali, veli };
    EXPECT_EQ(ara(a), (QList<int> { a1, a2, v1 }));

    EXPECT_EQ(
        fnk_StokTopluIslemTurleri(), (QStringList { u"TÜM KAYITLAR"_s, u"SATIŞLAR (ÇIKIŞ)"_s, u"ALIŞLAR (GİRİŞ)"_s }));
    // The value is an index into the list of operation names above. It is not the stored side
    // code: 1 picks sales, stored as 0, and 2 picks purchases, stored as 1.
    a.islemTuru = 1;
    EXPECT_EQ(ara(a), QList<int> { a1 });
    a.islemTuru = 2;
    EXPECT_EQ(ara(a), (QList<int> { a2, v1 }));

    // A row late on the last day is in the range; the next day is not.
    a.islemTuru = 0;
    // The range starts on the 2nd, which leaves out the sale on the 1st. The account filter is
    // still on.
    a.kayitTarihi = { true, QDate(2026, 3, 2), QDate(2026, 3, 10) };
    EXPECT_EQ(ara(a), QList<int> { a2 });
    // The dates stay filled in, but without the flag they have no effect.
    a.kayitTarihi.filtre = false;
    EXPECT_EQ(ara(a), (QList<int> { a1, a2, v1 }));
}

// ---- the window

class StokTopluPencereTest : public TopluPencereFixture<TfrmStokHareket_Toplu, StokTopluHareketTest> {
protected:
    // Reads the window's own dataset rather than the fixture's, so it shows what the user would
    // see. The ids come back sorted.
    QList<int> gosterilen() const { return idler(form->ADOStokHareket); }
};

TEST_F(StokTopluPencereTest, FirstShowListsReadOnlyRowsWithTheLastColumnFillingTheGrid)
{
    const int satis = har(ali, vida, 1, 0, 4, { { u"MIKTAR2"_s, 4 }, { u"STOKBIRIM2"_s, u"ADET"_s } });
    har(veli, somun, 1, 1);
    // An invoice line while the invoice box is left alone, so just two of the three rows are
    // expected.
    har(ali, vida, 3, 0, 1, { { u"FATURAID"_s, 40 } });
    form->resize(1280, 640);
    form->show(); // the explicit show runs the first show
    ilkGosterimiDenetle();
    // The first show starts the timer, and the rows are searched when it fires. Calling the
    // handler directly stands in for the wait.
    ASSERT_TRUE(form->tmrArama->isActive());
    form->tmrAramaTimer();
    ASSERT_EQ(gosterilen().size(), 2);

    ui::DataGrid* g = grid();
    EXPECT_EQ(gorunenKolonlar(),
        (QStringList { u"İŞLEM TÜRÜ"_s, u"TARIH"_s, u"STOKADI"_s, u"JNCR_UNVAN"_s, u"MIKTAR2"_s, u"STOKBIRIM2"_s,
            u"BFIYAT2"_s, u"PARABIRIMID"_s, u"HSB_NetTutar"_s, u"JNDP_DEPOADI"_s }));
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, satis));
    // The dataset's record number serves as the row index for both the grid text and the model
    // below.
    const int r = form->ADOStokHareket.recNo();
    // The text is worked out from kind and side: kind 1 with side 0 reads as a goods sale.
    EXPECT_EQ(g->displayText(r, u"İŞLEM TÜRÜ"_s), u"MAL SATIŞ"_s);
    db::DatasetModel* m = g->model();
    for (const QString& f : { u"STOKADI"_s, u"MIKTAR2"_s, u"BFIYAT2"_s })
        EXPECT_FALSE(m->flags(m->index(r, m->columnOfField(f))) & Qt::ItemIsEditable) << f.toStdString();

    // The last visible column ends at the grid's right edge, whatever the width.
    QTableView* v = g->view();
    EXPECT_EQ(fnk_SonKolonKenari(v), v->viewport()->width());
    // Widened from 1280 to 1600, so the last column has to be fitted again after a resize and not
    // just at the first show.
    form->resize(1600, 640);
    EXPECT_EQ(fnk_SonKolonKenari(v), v->viewport()->width());
    form->hide();
}

TEST_F(StokTopluPencereTest, AccountsComeFromThePickerTwiceIfAddedTwiceUntilCleared)
{
    const int a = har(ali, vida, 1, 0);
    const int v = har(veli, somun, 1, 1);
    goster();
    // A single choice: the picker's current row is added and made current.
    TfrmCariSEC1::gosterici() = [&](TfrmCariSEC1& s) {
        // This function plays the user in the picker: search, go to the account, accept. A failed
        // ASSERT here leaves just this function, and the checks after the click then fail.
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, ali));
        s.fnk_SecimUygula();
    };
    for (int i = 0; i < 2; ++i) {
        // The timer is stopped before each click, so finding it active afterwards proves that this
        // click started it.
        form->tmrArama->stop();
        c<QToolButton>("btnCariSec")->click();
        EXPECT_TRUE(form->tmrArama->isActive());
    }
    form->tmrAramaTimer();
    EXPECT_EQ(listelenenCariler(), (QStringList { u"Ali Yapı Ltd."_s, u"Ali Yapı Ltd."_s }));
    // The code box and the name list are filled in step, one entry each per added account.
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->count(), 2);
    // Rows count from 0, so 1 is the second entry, the one just added.
    EXPECT_EQ(c<QListWidget>("EdtChAdi")->currentRow(), 1);
    // The account stands in the list twice, but its movement is listed once.
    EXPECT_EQ(gosterilen(), QList<int> { a });

    // The multiple choice adds every ticked account.
    TfrmCariSEC1::gosterici() = fnk_CarileriIsaretle({ veli });
    c<QToolButton>("btnCariSec")->click();
    form->tmrAramaTimer();
    EXPECT_EQ(listelenenCariler(), (QStringList { u"Ali Yapı Ltd."_s, u"Ali Yapı Ltd."_s, u"Veli O'Brien Gıda"_s }));
    EXPECT_EQ(gosterilen(), sirali({ a, v }));

    // Closed without a choice: nothing is added, the search still runs.
    TfrmCariSEC1::gosterici() = [](TfrmCariSEC1&) {};
    // Stopped first, so that a timer still running from earlier cannot pass for one started by
    // this click.
    form->tmrArama->stop();
    c<QToolButton>("btnCariSec")->click();
    EXPECT_EQ(listelenenCariler().size(), 3);
    EXPECT_TRUE(form->tmrArama->isActive());

    c<QToolButton>("btnCariTemizle")->click();
    form->tmrAramaTimer();
    EXPECT_TRUE(listelenenCariler().isEmpty());
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->count(), 0);
    // An empty account list means no account condition, so the rows of both accounts are back.
    EXPECT_EQ(gosterilen(), sirali({ a, v }));
}

TEST_F(StokTopluPencereTest, RowCommandsGoThroughTheRouterAndComeBackToTheRow)
{
    const int stokSatisi = har(ali, vida, 1, 0);
    const int faturaKalemi = har(ali, somun, 3, 1, 1, { { u"FATURAID"_s, 40 } });
    const int perakende = har(veli, vida, 7, 0, 1, { { u"FATURAID"_s, 41 } });
    const int kalan = har(veli, somun, 1, 1);
    // The boxes are ticked before the window is shown, since the invoice and retail rows would
    // otherwise not be in the list to edit.
    c<QCheckBox>("cbFaturaHareketleri")->setChecked(true);
    c<QCheckBox>("cbPerakendeHareketleri")->setChecked(true);
    goster();
    ASSERT_EQ(gosterilen(), sirali({ stokSatisi, faturaKalemi, perakende, kalan }));

    QStringList acilan;
    // The editors are replaced by functions that note what was opened and with which id, so no
    // real editor window appears.
    THareketEditorleri& e = HareketEditorleri();
    // Besides noting the call, this one changes the row in the database, as a saved edit would.
    // That gives the test something to find after the list is read again.
    e.frmStokAlSat = [&](const tfStokHarInfo& h, tfFormAcIT) {
        acilan << u"StokAlSat %1"_s.arg(h.sth_StokHareketID);
        conn().exec(
            u"UPDATE "_s + tablo() + u" SET ACIKLAMA='düzeltildi' WHERE CARIHAREKETID=?"_s, { h.sth_StokHareketID });
    };
    e.frmFaturaGiris_SekmedeGoster = [] {};
    e.frmFaturaGiris = [&](const tfFaturaBaslik& f, tfFormAcIT) { acilan << u"Fatura %1"_s.arg(f.ft_FaturaID); };
    e.frmPerkSatis = [&](int f) { acilan << u"PerkSatis %1"_s.arg(f); };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes, Dialogs::mrYes };
        for (const int id : { stokSatisi, faturaKalemi, perakende }) {
            ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, id));
            c<QToolButton>("btnDuzelt")->click();
            // Each edit must end on the row it started from, although the list may have been read
            // again in between.
            EXPECT_EQ(aktif(), id);
        }
    }
    // The router passes different ids: the stock row goes by its own movement id, the invoice and
    // retail rows by their invoice ids, 40 and 41.
    EXPECT_EQ(acilan, (QStringList { u"StokAlSat %1"_s.arg(stokSatisi), u"Fatura 40"_s, u"PerkSatis 41"_s }));
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, stokSatisi));
    // The text was written straight to the table, so finding it in the window's dataset shows that
    // the list was read again after the edit.
    EXPECT_EQ(form->ADOStokHareket.fieldByName(u"ACIKLAMA"_s)->asString(), u"düzeltildi"_s);

    // "Stok Kart Güncelle" edits the row's card and comes back to that card's first row.
    QList<int> kartlar;
    StokKartGirisleri().fnk_ShowForm = [&](int stokId, tfFormAcIT mod) {
        EXPECT_EQ(mod, faitDuzelt);
        kartlar << stokId;
        return tfStokInfo {};
    };
    ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, kalan));
    form->mnStokKartClick();
    EXPECT_EQ(kartlar, QList<int> { somun });
    // The card is checked and not the movement, because two listed rows belong to this card and
    // the window may come back to either.
    EXPECT_EQ(aktif(u"STOKID"_s), somun);

    // A stock row goes after the router's question; the list reads it no more.
    {
        // The block ends the scripted answers before the next set is made further down.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        ASSERT_TRUE(form->ADOStokHareket.locate(u"CARIHAREKETID"_s, kalan));
        c<QToolButton>("btnKayitSil")->click();
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text, u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s);
    }
    // The row stays in the table marked as deleted, and the list below no longer has it.
    EXPECT_TRUE(silindi(kalan));
    EXPECT_EQ(gosterilen(), sirali({ stokSatisi, faturaKalemi, perakende }));

    // An open list without rows has nothing to delete, and says so.
    c<QLineEdit>("EdtAraBul")->setText(u"böyle bir stok yok"_s);
    form->tmrAramaTimer();
    // The dataset is open but empty, so the message below is about missing rows and not about a
    // closed list.
    ASSERT_TRUE(form->ADOStokHareket.active());
    // No answer is prepared: the window is expected to show one notice and not ask for a
    // confirmation.
    Dialogs::ScriptedAnswers cevap;
    c<QToolButton>("btnKayitSil")->click();
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].text, u"Silmeye Uygun Kayıt Bulunamadı"_s);
}

// Joins the window fixture with report capture. The base gives the tests the number of previews so
// far, and the text, PDF bytes and variables of the report just printed.
class StokTopluYazdirTest : public TopluYazdirFixture<StokTopluPencereTest> { };

TEST_F(StokTopluYazdirTest, EveryTemplatePrintsTheListedRows)
{
    const int depo = satirEkle(AktifTabloOnEki + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } });
    // Both units describe the same amount: 12 pieces at the helper's price of 10 make 120, as does
    // 1 box at 120.
    har(ali, vida, 1, 0, 12,
        { { u"MIKTAR2"_s, 1 }, { u"STOKBIRIM2"_s, u"KOLI"_s }, { u"BFIYAT2"_s, 120 }, { u"DEPOID"_s, depo },
            { u"EVRAKNO"_s, u"STK-7"_s } });
    har(veli, somun, 1, 1, 250, { { u"MIKTAR2"_s, 250 }, { u"STOKBIRIM2"_s, u"ADET"_s }, { u"BFIYAT2"_s, 10 } });
    // The one row in a foreign currency. It puts the USD text into the reports that the loop looks
    // for.
    har(veli, vida, 1, 1, 5, { { u"PARABIRIMID"_s, u"USD"_s }, { u"MIKTAR2"_s, 5 }, { u"BFIYAT2"_s, 10 } });
    goster();
    for (const auto& [baslik, sablon] : fnk_StokTopluSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        // The count is taken before printing. If a template opened no preview, the text of the
        // previous one would still be there and could satisfy the checks.
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(sablon);
        ASSERT_EQ(onizlemeSayisi, once + 1);
        for (const QString& beklenen : { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Vida %50 İndirimli"_s, u"Somun 50'lik"_s,
                 u"USD"_s, u"MAL SATIŞ"_s, u"MAL ALIŞ"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        // No date range is switched on here, so its heading must be missing from each template.
        EXPECT_FALSE(metin.contains(u"Kayıt Tarihi"_s));
        if (qEnvironmentVariableIsSet("STOK_TOPLU_PDF")) {
            // The prefix is joined directly to the template's base name, so a folder must be given
            // with its closing slash.
            QFile f(qEnvironmentVariable("STOK_TOPLU_PDF") + QFileInfo(sablon).baseName() + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }
}

TEST_F(StokTopluYazdirTest, DatesReachTheTemplateAlwaysAndTheFlagOnlyWithTheRange)
{
    // Three dates, two inside the range of 1 to 10 March used below and one, the 20th, outside it.
    har(ali, vida, 1, 0, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 5), QTime(0, 0)) } });
    har(veli, somun, 1, 1, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 8), QTime(0, 0)) } });
    har(veli, somun, 1, 0, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 20), QTime(0, 0)) } });
    goster();
    // Filling in the dates does not switch the filter on. That is done by ticking the group box
    // further down.
    c<ui::DateEdit>("EDTBaslaTarih")->setDate({ 2026, 3, 1 });
    c<ui::DateEdit>("EdtBitisTarih")->setDate({ 2026, 3, 10 });
    form->fnk_Yazdir(u"stok/stokhartoplu-stokhareket1.fr3"_s);
    // The flag is empty without quotes while the range is off. The date values carry their own
    // quotes and a trailing space, which the comparison includes.
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK="_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='10.03.2026 '"_s }));
    EXPECT_TRUE(metin.contains(u"Somun 50'lik"_s));

    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    // Run by hand so that the list is narrowed to the range before the report is printed.
    form->tmrAramaTimer();
    // The grid's own find reaches the report and comes off again.
    grid()->setFindText(u"Vida"_s);
    form->fnk_Yazdir(u"stok/stokhartoplu-stokhareket-yatay2.fr3"_s);
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='10.03.2026 '"_s }));
    EXPECT_TRUE(metin.contains(u"Kayıt Tarihi: 01.03.2026"_s)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"Vida %50 İndirimli"_s));
    // The somun row of 8 March is inside the range, so its absence comes from the grid's find
    // alone.
    EXPECT_FALSE(metin.contains(u"Somun"_s));
    grid()->setFindText({});
    // The rows of 5 and 8 March are left, and the one of the 20th stays out.
    EXPECT_EQ(form->ADOStokHareket.recordCount(), 2); // the range, not the find, narrows it now
}

} // namespace
