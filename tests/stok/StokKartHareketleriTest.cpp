// The card movements screen on a small company: which rows a card lists and what its remainder
// counts, the currency narrowing both lists, the description filter taken literally, the ready row
// of an empty card that is never stored, and the two row commands through the movement router
// (deleted with its question; opened once, never a second time in the purchase and sale dialog).
#include "stok/StokDbTest.h"

#include "cari/HareketEditorleri.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokHareketStokU.h"
#include "stok/StokKartHareketleri.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Drives the card movements screen against a real test database while every editor it could open
// is replaced by a recorder. A test stores rows with satir, shows the screen with ac, picks a card
// with sec and then reads the screen's datasets, its labels or the journal table. The recorders
// append to acilanlar and the scripted answers stand in for the dialogs, so a command is judged by
// what it opened, asked and stored. The order matters: sec works on the window and the stock list
// that ac has built.
class StokKartHareketleriTest : public StokDbTest {
protected:
    void SetUp() override
    {
        StokDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // The editor table is shared by the whole process, so a copy is kept here and TearDown
        // puts it back. The lambdas below capture this fixture and must not outlive it.
        m_editorler = HareketEditorleri();
        THareketEditorleri& e = HareketEditorleri();
        // Only the edit mode gets a readable word. An editor opened in another mode is recorded
        // with "?" and fails the comparison with "duzelt".
        const auto mod = [](tfFormAcIT m) { return m == faitDuzelt ? u"duzelt"_s : u"?"_s; };
        e.frmStokAlSat = [this, mod](const tfStokHarInfo& h, tfFormAcIT m) {
            acilanlar << u"StokAlSat %1 %2"_s.arg(h.sth_StokHareketID).arg(mod(m));
        };
        // Showing the invoice tab leaves no entry, so an opened invoice is recorded once, by the
        // frmFaturaGiris hook below.
        e.frmFaturaGiris_SekmedeGoster = [] {};
        e.frmFaturaGiris = [this, mod](const tfFaturaBaslik& f, tfFormAcIT m) {
            acilanlar << u"Fatura %1 %2"_s.arg(f.ft_FaturaID).arg(mod(m));
        };
        e.frmPerkSatis = [this](int f) { acilanlar << u"PerkSatis %1"_s.arg(f); };
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
    }

    void TearDown() override
    {
        // The window is destroyed before the answers, the hooks and the database fixture, because
        // its datasets and commands work with all three.
        form.reset();
        cevap.reset();
        HareketEditorleri() = m_editorler;
        StokDbTest::TearDown();
    }

    // The screen shown, its stock list searched.
    void ac(const QString& paraBirimi = {})
    {
        // Each call builds a new window, so a test can call ac again with another currency and
        // start from a fresh screen.
        form = std::make_unique<TfrmStokHareketSTOK>();
        form->fnk_ShowForm(0, 0, faitDefault);
        if (!paraBirimi.isEmpty()) {
            // The box may not offer the currency yet. It is added first because findData gives -1
            // for a missing entry, and setting that index would select nothing instead of
            // narrowing the list.
            auto* pb = form->findChild<QComboBox*>(u"lbox_parabirimlist"_s);
            if (pb->findData(paraBirimi) < 0)
                pb->addItem(paraBirimi, paraBirimi);
            pb->setCurrentIndex(pb->findData(paraBirimi));
        }
        form->fnk_StokAra();
    }
    // The list's card `id` made current, its rows loaded.
    void sec(int id)
    {
        db::Dataset& l = form->adoStokList;
        // The walk stops on the card or at the end of the list. A card the filter left out
        // therefore fails the check below instead of looping on.
        for (l.first(); !l.eof() && l.fieldByName(u"STOKID"_s)->asInteger() != id;)
            l.next();
        ASSERT_EQ(form->stokId(), id);
        form->fnk_StokYukle();
    }
    QList<int> listedekiKartlar() const
    {
        QList<int> out;
        // Rows are read by index through a const dataset, so collecting the ids does not move the
        // cursor that the row commands depend on.
        const db::Dataset& l = form->adoStokList;
        for (int i = 0; i < l.recordCount(); ++i)
            out << l.valueAt(i, l.fieldIndex(u"STOKID"_s)).toInt();
        return out;
    }
    QList<int> hareketler() const
    {
        QList<int> out;
        const db::Dataset& h = form->ADOStokHareket;
        for (int i = 0; i < h.recordCount(); ++i)
            out << h.valueAt(i, h.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        return out;
    }
    QString etiket(const char* ad) const { return form->findChild<QLabel*>(QString::fromLatin1(ad))->text(); }
    static int journalCount()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }

    std::unique_ptr<TfrmStokHareketSTOK> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList acilanlar;

private:
    THareketEditorleri m_editorler;
};

TEST_F(StokKartHareketleriTest, ListsEveryRowOfTheCardWhileTheRemainderCountsTheInvoiceLineOnly)
{
    const int kart = StokDbTest::kart(u"Kalem"_s);
    // Five rows with different fates: the invoice line brings 10 in, the order takes 4 out, the
    // transfer pair moves 3 out and 3 in, and the deleted row's 50 must appear nowhere.
    const int fatura = satir(kart, 3, 1, 10, 2, { { u"FATURAID"_s, 7 } });
    const int siparis = satir(kart, 201, 0, 4, 2, { { u"SIPARISID"_s, 3 } });
    // A warehouse transfer: both rows of the pair on the card.
    const int cikis = satir(kart, 1, 0, 3, 2, { { u"DEPOTRANSFERISLEMI"_s, true }, { u"DEPOID"_s, 1 } });
    const int giris = satir(kart, 1, 1, 3, 2, { { u"DEPOTRANSFERISLEMI"_s, true }, { u"DEPOID"_s, 2 } });
    satir(kart, 1, 1, 50, 2, { { u"SILINDI"_s, true } });

    ac();
    sec(kart);
    EXPECT_EQ(hareketler(), (QList<int> { fatura, siparis, cikis, giris }));
    // Only the invoice line's 10 counts here. With the order and the transfer the result would be
    // 10 - 4 - 3 + 3 = 6.
    EXPECT_EQ(form->adoStokList.fieldByName(u"CALC_KalanStokMik"_s)->asFloat(), 10.0);
    EXPECT_EQ(etiket("lblKalanStokMik"), formatFloat(Ayarlar().EdtSayiFormatMiktar, 10.0));
    EXPECT_EQ(etiket("lblStokDurum"), u"NORMAL"_s);
    EXPECT_EQ(etiket("lblBirim"), u"ADET"_s);

    // The per-currency balance of the reports sums every live row, transfers and the order too.
    form->tmrBakiyeTimer();
    ASSERT_EQ(form->hsbStokBakiye.recordCount(), 1);
    // In is 10 + 3 = 13 and out is 4 + 3 = 7. The transfer raises both sides, and the deleted 50
    // is in neither.
    EXPECT_DOUBLE_EQ(form->hsbStokBakiye.fieldByName(u"HSB_GIRENSTOKMIK"_s)->asFloat(), 13.0);
    EXPECT_DOUBLE_EQ(form->hsbStokBakiye.fieldByName(u"HSB_CIKANSTOKMIK"_s)->asFloat(), 7.0);
    EXPECT_TRUE(cevap->texts().isEmpty()) << cevap->texts().join(u"\n"_s).toStdString();
}

TEST_F(StokKartHareketleriTest, ACurrencyNarrowsTheStockListAndTheRows)
{
    const int a = kart(u"A"_s), b = kart(u"B"_s), c = kart(u"C"_s);
    // Card A has rows in two currencies, B has one in USD and C has none in USD, so the USD list
    // must keep A and B and drop C.
    satir(a, 3, 1, 10, 2);
    const int aUsd = satir(a, 1, 1, 2, 5, { { u"PARABIRIMID"_s, u"USD"_s } });
    satir(b, 1, 1, 5, 5, { { u"PARABIRIMID"_s, u"USD"_s } });
    satir(c, 1, 1, 7, 1);

    ac();
    EXPECT_EQ(listedekiKartlar(), (QList<int> { a, b, c }));

    ac(u"USD"_s);
    EXPECT_EQ(listedekiKartlar(), (QList<int> { a, b }));
    // A holds 10 from the first row and 2 in USD. With the filter on, the list shows the USD row
    // only and the remainder must be 2, not 12.
    sec(a);
    EXPECT_EQ(hareketler(), QList<int> { aUsd });
    // The remainder of the USD rows alone: quantities of two currencies are never added.
    EXPECT_EQ(form->adoStokList.fieldByName(u"CALC_KalanStokMik"_s)->asFloat(), 2.0);
}

TEST_F(StokKartHareketleriTest, TheFiltersAreBoundAndTheDescriptionTakenLiterally)
{
    const int kart = StokDbTest::kart(u"Kalem"_s);
    const auto aciklama = [&](const QString& a, const QDate& gun) {
        return satir(kart, 1, 1, 1, 1, { { u"ACIKLAMA"_s, a }, { u"TARIH"_s, QDateTime(gun, QTime(0, 0)) } });
    };
    const int yuzde = aciklama(u"%5 indirim"_s, { 2026, 3, 1 });
    const int bes = aciklama(u"500 adet"_s, { 2026, 3, 2 });
    const int tirnak = aciklama(u"O'Neil a_b"_s, { 2026, 3, 3 });
    // Late on the last day of the range: still inside it.
    const int aksam = satir(kart, 1, 1, 1, 1, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 4), QTime(23, 30)) } });

    struct Durum {
        QString aciklama;
        TTarihAraligi tarih;
        QList<int> beklenen;
    };
    const TTarihAraligi yok;
    // Both ends of the range belong to it: the row of 2 March is expected, and so is the one at
    // 23:30 on 4 March. Comparing with midnight of the last day would lose the latter.
    const TTarihAraligi aralik { true, QDate(2026, 3, 2), QDate(2026, 3, 4) };
    // As a LIKE wildcard, "%5" would also match "500 adet", so finding only the first row shows
    // that the percent sign is plain text. The apostrophe in "O'Neil" must not end the SQL text,
    // and "5" matches anywhere in the description.
    for (const Durum& d : { Durum { u"%5"_s, yok, { yuzde } }, Durum { u"a_b"_s, yok, { tirnak } },
             Durum { u"O'Neil"_s, yok, { tirnak } }, Durum { u"5"_s, yok, { yuzde, bes } },
             Durum { {}, aralik, { bes, tirnak, aksam } } }) {
        TStokKartHareketArama a;
        a.stokId = kart;
        a.aciklama = d.aciklama;
        a.tarih = d.tarih;
        db::Dataset ds;
        ASSERT_TRUE(fnk_StokKartHareketAc(ds, a)) << d.aciklama.toStdString();
        QList<int> ids;
        for (int i = 0; i < ds.recordCount(); ++i)
            ids << ds.valueAt(i, ds.fieldIndex(u"CARIHAREKETID"_s)).toInt();
        EXPECT_EQ(ids, d.beklenen) << d.aciklama.toStdString();
    }
}

TEST_F(StokKartHareketleriTest, AnEmptyCardShowsOneReadyRowThatIsNeverStored)
{
    const int kart = StokDbTest::kart(u"Yeni Ürün"_s);
    ac();
    sec(kart);
    db::Dataset& h = form->ADOStokHareket;
    // The ready row exists only in the dataset, which stays in insert state. The grid counts it as
    // its one row although the journal has none for this card.
    ASSERT_EQ(h.state(), db::RowSet::State::Insert);
    EXPECT_EQ(form->findChild<ui::DataGrid*>(u"DBGCxStokHareket"_s)->model()->rowCount(), 1);
    EXPECT_EQ(h.fieldByName(u"STOKID"_s)->asInteger(), kart);
    EXPECT_EQ(h.fieldByName(u"TARIH"_s)->asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(h.fieldByName(u"HAREKETTURKODU"_s)->asInteger(), 1);
    EXPECT_EQ(h.fieldByName(u"STOKBIRIM2"_s)->asString(), u"ADET"_s);
    EXPECT_EQ(h.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);

    const int once = journalCount();
    // A typed quantity makes the row a changed one, yet post must still refuse it and the journal
    // count must stay the same.
    h.fieldByName(u"MIKTAR"_s)->setValue(5.0);
    EXPECT_FALSE(h.post());
    EXPECT_EQ(journalCount(), once);

    // Nothing to delete: the ready row is nobody's.
    form->btnKayitSilClick();
    EXPECT_EQ(cevap->texts(), QStringList { u"Silmeye Uygun Kayıt Bulunamadı"_s });
    EXPECT_EQ(journalCount(), once);
    // The ready row has no stored movement behind it, so the edit command must not reach any
    // editor.
    form->btnDuzeltClick();
    EXPECT_TRUE(acilanlar.isEmpty()) << acilanlar.join(u", "_s).toStdString();
}

TEST_F(StokKartHareketleriTest, KayitSilDeletesTheCurrentRowThroughTheRouter)
{
    const int kart = StokDbTest::kart(u"Kalem"_s);
    const int ilk = satir(kart, 1, 1, 4, 2);
    const int ikinci = satir(kart, 1, 0, 1, 3);
    ac();
    sec(kart);
    // Loading leaves the cursor on the newest row. The delete command takes the current row, so
    // the rest of the test relies on this.
    ASSERT_EQ(form->ADOStokHareket.fieldByName(u"CARIHAREKETID"_s)->asInteger(), ikinci);

    // The first answer is no and must change nothing. The same row is then asked about again and
    // deleted on yes, which is why the question is expected twice.
    cevap->push(Dialogs::mrNo);
    form->btnKayitSilClick();
    EXPECT_EQ(hareketler(), (QList<int> { ilk, ikinci }));

    cevap->push(Dialogs::mrYes);
    form->btnKayitSilClick();
    EXPECT_EQ(cevap->texts(),
        (QStringList { u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s,
            u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s }));
    EXPECT_EQ(hareketler(), QList<int> { ilk });
    // Deleting marks the row and keeps it in the table, so the flag is read from the journal
    // itself, past the list that now hides it.
    auto st = conn().query(u"SELECT SILINDI FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { ikinci });
    ASSERT_TRUE(st->next());
    EXPECT_TRUE(st->value(0).toBool());
}

TEST_F(StokKartHareketleriTest, DuzeltOpensTheRowOnceInItsOwnEditor)
{
    const int kart = StokDbTest::kart(u"Kalem"_s);
    // Three movement kinds, each with its own editor. The purchase and sale dialog gets the
    // movement's own id, while the invoice and retail editors get the FATURAID, 41 and 52.
    const int alSat = satir(kart, 1, 0, 1, 3);
    const int faturaKalemi = satir(kart, 3, 0, 2, 3, { { u"FATURAID"_s, 41 } });
    const int perakende = satir(kart, 7, 0, 1, 3, { { u"FATURAID"_s, 52 } });
    ac();
    sec(kart);

    struct Durum {
        int id;
        QStringList beklenen;
    };
    cevap->setDefaultAnswer(Dialogs::mrYes);
    for (const Durum& d : { Durum { alSat, { u"StokAlSat %1 duzelt"_s.arg(alSat) } },
             Durum { faturaKalemi, { u"Fatura 41 duzelt"_s } }, Durum { perakende, { u"PerkSatis 52"_s } } }) {
        acilanlar.clear();
        db::Dataset& h = form->ADOStokHareket;
        // The loop ends only on a match, so each id in the table must be a row of the loaded card.
        for (h.first(); h.fieldByName(u"CARIHAREKETID"_s)->asInteger() != d.id;)
            h.next();
        form->btnDuzeltClick();
        // The whole list is compared, so a second opening, in the same editor or another one,
        // fails the test too.
        EXPECT_EQ(acilanlar, d.beklenen) << d.id;
        // The list is back on the row that was opened.
        EXPECT_EQ(h.fieldByName(u"CARIHAREKETID"_s)->asInteger(), d.id);
    }
}

} // namespace
