// The account card window driven through its preparation and commands, never shown: the entry
// points and their results, the opening balance, the title copied on save, the duplicate answer
// that loads the found card, and the printed card sheet.
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariKartGiris.h"
#include "cari/CariKartKurallari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "tests/cari/CariTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// The tests work on the window that frmCariEkleDuzelt() hands out, calling its button handlers
// directly and reading the current page, the datasets and the tables afterwards. fnk_Hazirla loads
// or starts a card and comes first; a save leads to the result page, and the opening balance has a
// page of its own. The entry points that would show the window call the pencereGoster hook, where
// a test plays the user. Since the window outlives a test, the fixture clears the hook and closes
// the datasets each time.
class CariKartPencere : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // The currency that an opening row falls back to when the card has none.
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        // The hooks capture local variables of a test by reference, so one left in place would
        // refer to variables that are gone.
        f().pencereGoster = nullptr;
        // The datasets are closed while the base fixture is still up, and no rows are left for the
        // next test to see.
        f().adoCari.close();
        f().adoHareket.close();
        f().adoBakiye.close();
        f().adoGrup.close();
        CariDbTest::TearDown();
    }
    static TfrmCariEkleDuzelt& f() { return frmCariEkleDuzelt(); }

    static int kartEkle(const QString& unvan, const QString& pb = u"TRY"_s)
    {
        // The address is filled for the printed sheet, which has to show it.
        conn().exec(u"INSERT INTO "_s + AktifTabloOnEki + u"ChKart (UNVAN, PARABIRIMID, ADRES1) VALUES (?, ?, ?)"_s,
            { unvan, pb, u"Kıbrıs Şehitleri Cd. 12"_s });
        // Read straight after the insert on the same connection, as another insert would replace
        // the id.
        return int(conn().lastInsertId());
    }
    static QVariant kartDegeri(int id, const QString& kolon)
    {
        auto st
            = conn().query(u"SELECT "_s + kolon + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { id });
        return st->next() ? st->value(0) : QVariant();
    }
    static int kartSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"ChKart"_s);
        // A failed read gives -1, so it can't pass for an empty table.
        return st->next() ? st->value(0).toInt() : -1;
    }
    static int hareketSayisi()
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo());
        return st->next() ? st->value(0).toInt() : -1;
    }
    // The opening-balance page of the card, reached through "DEVİR BAKİYE EKLE" with "Evet".
    static void devirSayfasi(int id)
    {
        // A failing ASSERT leaves only this helper, and the calling test goes on from its next
        // line.
        ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        // The click first saves the card and then asks; "Evet" opens the page, so the card must be
        // one that can be saved.
        f().btnDevirEkleClick();
        ASSERT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Devir);
    }
};

// The amount is typed once, and the operation code picks its side: code 1 with 150 gives ALACAK
// 150 and BORC 0, while TUTAR keeps 150.
TEST_F(CariKartPencere, ACreditOpeningBalanceIsAPlainEntryWithKeyAndNumber)
{
    const int id = kartEkle(u"Çınar İnşaat"_s, u"USD"_s);
    devirSayfasi(id);
    db::Dataset& h = f().adoHareket;
    EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), u"DEVİR HAREKETİ"_s);
    EXPECT_EQ(h.fieldByName(u"PARABIRIMID"_s)->asString(), u"USD"_s);
    // The date is today at midnight, without the time of day.
    EXPECT_EQ(h.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    h.fieldByName(u"ISLEMKODU"_s)->setValue(1);
    h.fieldByName(u"TUTAR"_s)->setValue(150.0);
    Dialogs::ScriptedAnswers s;
    f().btnDevirKaydetClick();
    EXPECT_TRUE(s.texts().isEmpty());
    EXPECT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Sonuc);

    auto st = conn().query(u"SELECT BORC, ALACAK, TUTAR, HAREKETTURKODU, ODEMEKODU, ISLEMKODU, CARIID, UNVAN, "
                           "REF_NO, EVRAKNO, PARABIRIMID, GUNONCEUYAR, KASABANKAID FROM "_s
        + tablo());
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toDouble(), 0);
    EXPECT_EQ(st->value(1).toDouble(), 150);
    EXPECT_EQ(st->value(2).toDouble(), 150);
    EXPECT_EQ(st->value(3).toInt(), 0);
    EXPECT_EQ(st->value(4).toInt(), 0);
    EXPECT_EQ(st->value(5).toInt(), 1);
    EXPECT_EQ(st->value(6).toInt(), id);
    EXPECT_EQ(st->value(7).toString(), u"Çınar İnşaat"_s);
    // The key and the document number aren't typed here, so the window has to supply them. Only
    // their presence is checked.
    EXPECT_FALSE(st->value(8).toString().isEmpty());
    EXPECT_FALSE(st->value(9).toString().isEmpty());
    EXPECT_EQ(st->value(10).toString(), u"USD"_s);
    EXPECT_EQ(st->value(11).toInt(), 1);
    EXPECT_EQ(st->value(12).toInt(), 0);
    // One click must write exactly one row.
    EXPECT_FALSE(st->next());

    // The result page shows the new balance.
    db::Dataset& o = f().adoBakiye;
    // The summary is read again after the save: one currency with 150 on the credit side makes the
    // account "ALACAKLI".
    ASSERT_EQ(o.recordCount(), 1);
    EXPECT_EQ(o.fieldByName(u"PARABIRIMID"_s)->asString(), u"USD"_s);
    EXPECT_EQ(o.fieldByName(u"CALC_ALACAKBAKIYE"_s)->asFloat(), 150);
    EXPECT_EQ(o.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"ALACAKLI"_s);
}

// After a refusal the page stays open with its row, so the second amount is tried on it without
// preparing the card again.
TEST_F(CariKartPencere, AZeroOrNegativeOpeningBalanceIsRefused)
{
    const int id = kartEkle(u"Ilgın Gıda"_s);
    devirSayfasi(id);
    const struct {
        double tutar;
        const char16_t* mesaj;
    } durumlar[] = { { 0, u"Tutar Sıfır Girdiniz." }, { -150, u"Tutar Sıfırdan Küçük Olamaz." } };
    for (const auto& d : durumlar) {
        f().adoHareket.fieldByName(u"TUTAR"_s)->setValue(d.tutar);
        // A new script for each amount, so that the texts hold only the message of this click.
        Dialogs::ScriptedAnswers s;
        f().btnDevirKaydetClick();
        EXPECT_EQ(s.texts(), QStringList { QString::fromUtf16(d.mesaj) });
        EXPECT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Devir);
    }
    // Counted after both attempts, so neither may have left a row behind.
    EXPECT_EQ(hareketSayisi(), 0);
}

TEST_F(CariKartPencere, AnEmptyCardCurrencyGivesTheCompanysOnTheOpeningRow)
{
    const int id = kartEkle(u"Para Birimsiz"_s, u""_s);
    devirSayfasi(id);
    // The card has an empty currency, so TRY can come only from the company setting made in SetUp.
    EXPECT_EQ(f().adoHareket.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
}

// The order is title check, save, question, page. With an empty title only the error appears, and
// the scripted "Evet" stays unused because the question is not reached.
TEST_F(CariKartPencere, OpeningBalanceSavesTheCardWithTheTitleCheckFirst)
{
    const int id = kartEkle(u"Eski Ad"_s);
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    f().adoCari.edit();
    f().adoCari.fieldByName(u"UNVAN"_s)->setValue(u""_s);
    {
        Dialogs::ScriptedAnswers s { Dialogs::mrYes };
        f().btnDevirEkleClick();
        EXPECT_EQ(s.texts(), QStringList { u"Cari Ünvan Boş veya Olası gerekenden Küçük"_s });
        EXPECT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Giris);
    }
    // The refused save must not reach the table. The card also stays open for editing, which is
    // why the next title is set without another edit().
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s).toString(), u"Eski Ad"_s);
    // "Hayır" to the question keeps the entry page, with the card saved.
    f().adoCari.fieldByName(u"UNVAN"_s)->setValue(u"Yeni Ad"_s);
    // The save comes before the question, so "Hayır" refuses only the opening balance and the new
    // title is stored all the same.
    Dialogs::ScriptedAnswers s { Dialogs::mrNo };
    f().btnDevirEkleClick();
    EXPECT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Giris);
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s).toString(), u"Yeni Ad"_s);
}

// Journal rows of kinds 0, 1, 4 and 5 take over the card's title; kinds 2, 3 and 7 keep the title
// they were written with.
TEST_F(CariKartPencere, SavingANewTitleRewritesOnlyPlainStockNoteAndChequeRows)
{
    const int id = kartEkle(u"Eski Ad"_s);
    QMap<int, int> satirlar; // kind -> row
    for (int tur : { 0, 1, 2, 3, 4, 5, 7 })
        satirlar[tur]
            = hareketEkle({ { u"CARIID"_s, id }, { u"HAREKETTURKODU"_s, tur }, { u"UNVAN"_s, u"Eski Ad"_s } });
    // A row with the same old title but another account id. It must stay as it is, which shows
    // that rows are picked by account and not by title.
    const int baskasi
        = hareketEkle({ { u"CARIID"_s, id + 1 }, { u"HAREKETTURKODU"_s, 0 }, { u"UNVAN"_s, u"Eski Ad"_s } });
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    EXPECT_TRUE(f().bakiyelerGorunur());
    f().adoCari.edit();
    // The stars show that the journal gets the title after cleaning: the rows and the card both
    // end up with "Yeni Ad xA.Ş.x".
    f().adoCari.fieldByName(u"UNVAN"_s)->setValue(u"Yeni Ad *A.Ş.*"_s);
    Dialogs::ScriptedAnswers s;
    f().btnKaydetClick();
    EXPECT_EQ(f().aktifSayfa(), TfrmCariEkleDuzelt::Sayfa::Sonuc);
    for (auto it = satirlar.begin(); it != satirlar.end(); ++it) {
        const bool izler = QList<int> { 0, 1, 4, 5 }.contains(it.key());
        // The kind is added to the message because all the rows share this check.
        EXPECT_EQ(deger(it.value(), u"UNVAN"_s).toString(), izler ? u"Yeni Ad xA.Ş.x"_s : u"Eski Ad"_s) << it.key();
    }
    EXPECT_EQ(deger(baskasi, u"UNVAN"_s).toString(), u"Eski Ad"_s);
    EXPECT_EQ(kartDegeri(id, u"UNVAN"_s).toString(), u"Yeni Ad xA.Ş.x"_s);
}

TEST_F(CariKartPencere, AMissingCardToEditSaysSoAndOpensNothing)
{
    int gosterildi = 0;
    // Counts how often the window would have been shown; both entry points have to give up before
    // that.
    f().pencereGoster = [&gosterildi](TfrmCariEkleDuzelt&) { ++gosterildi; };
    Dialogs::ScriptedAnswers s;
    tfCariInfo ara;
    ara.ck_CariID = 4711;
    EXPECT_EQ(f().fnk_CARIDUZELT(ara).ck_CariID, 0);
    EXPECT_EQ(f().fnk_ShowForm(4711, faitDuzelt).ck_CariID, 0);
    // One script covers both calls, so the message must appear once for each of them.
    EXPECT_EQ(s.texts(), (QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s, u"Düzeltilecek Kayıt Bulunamadı"_s }));
    EXPECT_EQ(gosterildi, 0);
}

// The returned id is the caller's only sign of success: above 0 after a save, 0 when the window
// was closed without one.
TEST_F(CariKartPencere, ANewCardComesBackWithItsIdOnlyWhenSaved)
{
    // Prefilled from an invoice header and saved: the caller learns the new card.
    tfCariInfo baslik;
    baslik.ck_Unvan = u"Örnek Gıda Ltd."_s;
    baslik.ck_Adres = u"Liman Yolu 3"_s;
    baslik.ck_Sehir = u"İzmir"_s;
    baslik.ck_Ilce = u"Konak"_s;
    baslik.ck_VergiD = u"Kordon"_s;
    baslik.ck_VergiNo = u"5550001112"_s;
    baslik.ck_CariKodu = u"M-01"_s;
    baslik.ck_Tel = u"02321234567"_s;
    QString ekrandakiUnvan;
    bool bakiyeler = true;
    // Runs where the window would be shown. The prefilled title is read from the edit box, which
    // proves that it reached the screen and not just the dataset.
    f().pencereGoster = [&](TfrmCariEkleDuzelt& p) {
        ekrandakiUnvan = p.findChild<QLineEdit*>(u"edtUnvan"_s)->text();
        // The variable starts as true, so the false expected later can come only from this line
        // having run.
        bakiyeler = p.bakiyelerGorunur();
        p.btnKaydetClick();
    };
    Dialogs::ScriptedAnswers s;
    const tfCariInfo r = CariKartGirisleri().fnk_CARIEKLE(baslik);
    EXPECT_EQ(ekrandakiUnvan, u"Örnek Gıda Ltd."_s);
    EXPECT_FALSE(bakiyeler);
    ASSERT_GT(r.ck_CariID, 0);
    EXPECT_EQ(r.ck_Unvan, u"Örnek Gıda Ltd."_s);
    EXPECT_EQ(r.ck_VergiNo, u"5550001112"_s);
    EXPECT_EQ(r.ck_CariKodu, u"M-01"_s);
    // The caller's phone goes to TEL1 and the tax office to VERGIDAIRESI, and both are read from
    // the table.
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"TEL1"_s).toString(), u"02321234567"_s);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"VERGIDAIRESI"_s).toString(), u"Kordon"_s);
    EXPECT_EQ(kartDegeri(r.ck_CariID, u"CARIHESAPTURID"_s).toInt(), 0);

    // A new card closed without saving comes back with id 0 and leaves no row.
    const int kartlar = kartSayisi();
    // This hook looks at the starting values and returns without saving, like a user who closes
    // the window.
    f().pencereGoster = [](TfrmCariEkleDuzelt& p) {
        EXPECT_EQ(p.adoCari.fieldByName(u"UNVAN"_s)->asString(), u"YENİ HESAP"_s);
        EXPECT_EQ(p.findChild<QComboBox*>(u"cbKartTuru"_s)->currentText(), u"Ticari Hesap"_s);
    };
    const tfCariInfo bos = CariKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    EXPECT_EQ(bos.ck_CariID, 0);
    // The starting title comes back even though nothing was saved, so a caller must test the id
    // and not the title.
    EXPECT_EQ(bos.ck_Unvan, u"YENİ HESAP"_s);
    EXPECT_EQ(kartSayisi(), kartlar);
}

// alanKontrol returns true when the focus has to go back to the field. The same title is checked
// twice, first answered "Hayır" and then "Evet".
TEST_F(CariKartPencere, EvetToADuplicateReplacesTheTypedCardByTheFoundOne)
{
    const int var = kartEkle(u"Şişli Ağaç Ürünleri"_s);
    ASSERT_TRUE(f().fnk_Hazirla(0, faitYeniEkle));
    EXPECT_FALSE(f().bakiyelerGorunur());
    f().adoCari.fieldByName(u"UNVAN"_s)->setValue(u"Şişli Ağaç Ürünleri"_s);
    f().adoCari.fieldByName(u"TEL1"_s)->setValue(u"555"_s);
    Dialogs::ScriptedAnswers s { Dialogs::mrNo, Dialogs::mrYes };
    // "Hayır" keeps the typed card and the focus goes on; "Evet" takes the focus back.
    EXPECT_FALSE(f().alanKontrol(TCariKontrolAlani::Unvan));
    // After "Hayır" the typed card is still an unsaved new row.
    EXPECT_EQ(f().adoCari.state(), db::RowSet::State::Insert);
    EXPECT_TRUE(f().alanKontrol(TCariKontrolAlani::Unvan));
    EXPECT_EQ(s.texts().size(), 2);
    // After "Evet" the new row has been given up and the found card is loaded for browsing.
    EXPECT_EQ(f().adoCari.state(), db::RowSet::State::Browse);
    EXPECT_EQ(f().adoCari.fieldByName(u"CARIID"_s)->asInteger(), var);
    // The typed "555" is gone, because the found card replaces the typed one and isn't merged with
    // it.
    EXPECT_TRUE(f().adoCari.fieldByName(u"TEL1"_s)->asString().isEmpty());
    EXPECT_TRUE(f().bakiyelerGorunur());
}

// The mask belongs to the display only: the stored 05321234567 is shown as 0(532)123-4567, while
// the field and the table hold the bare digits.
TEST_F(CariKartPencere, TheMobileNumberIsTypedThroughItsMaskAndStoredAsDigits)
{
    const int id = kartEkle(u"Çınar İnşaat"_s);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"ChKart SET TEL2='05321234567' WHERE CARIID=?"_s, { id });
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    auto* tel2 = f().findChild<QLineEdit*>(u"edtTel2"_s);
    EXPECT_EQ(tel2->text(), u"0(532)123-4567"_s);

    // Selecting everything lets the typed digits replace the old number instead of being added to
    // it.
    tel2->selectAll();
    QTest::keyClicks(tel2, u"05441112233"_s);
    // The field is checked before the save, so the mask characters must already be gone when the
    // edit box passes its text on.
    EXPECT_EQ(f().adoCari.fieldByName(u"TEL2"_s)->asString(), u"05441112233"_s);
    Dialogs::ScriptedAnswers s;
    f().btnKaydetClick();
    EXPECT_EQ(kartDegeri(id, u"TEL2"_s).toString(), u"05441112233"_s);
}

// Two currencies with opposite signs keep the balances apart: 1250.5 debit in TRY and 300 credit
// in EUR must give two rows and not one mixed sum.
TEST_F(CariKartPencere, TheSummaryShowsEveryCurrencyAndThePrintedSheetHasTheCard)
{
    const int id = kartEkle(u"Çınar İnşaat"_s);
    hareketEkle(
        { { u"CARIID"_s, id }, { u"HAREKETTURKODU"_s, 2 }, { u"BORC"_s, 1250.5 }, { u"PARABIRIMID"_s, u"TRY"_s } });
    hareketEkle(
        { { u"CARIID"_s, id }, { u"HAREKETTURKODU"_s, 0 }, { u"ALACAK"_s, 300.0 }, { u"PARABIRIMID"_s, u"EUR"_s } });
    ASSERT_TRUE(f().fnk_Hazirla(id, faitDuzelt));
    f().btnTekrarHesaplaClick();
    db::Dataset& o = f().adoBakiye;
    ASSERT_EQ(o.recordCount(), 2);
    // The balance boxes follow the current row of the summary, so the TRY row has to be selected
    // before its box is read.
    o.locate(u"PARABIRIMID"_s, u"TRY"_s);
    EXPECT_EQ(o.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"BORÇLU"_s);
    EXPECT_EQ(f().findChild<QLineEdit*>(u"edtBorcBakiye"_s)->text(), u"1.250,50"_s);

    // The report needs an open company record; it is closed again once the sheet has been made.
    ornekSirketAc();
    QString metin;
    QStringList kaynaklar;
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The print form's preview hook is kept and put back after the click, since the replacement
    // refers to local variables of this test.
    const auto once = y.onizlemeGoster;
    y.onizlemeGoster = [&](report::PreviewDialog&) {
        kaynaklar = y.frxReport1.dataSourceNames();
        // The PDF is made once and used for both the text search and the optional file.
        const QByteArray pdf = y.frxReport1.pdf();
        metin = reporttest::pdfText(pdf);
        // When the environment variable CARIKART_PDF holds a path, the sheet is also written there
        // for a look by eye. If it is unset or the file can't be opened, the result of the test
        // doesn't change.
        if (const QByteArray yol = qgetenv("CARIKART_PDF"); !yol.isEmpty()) {
            QFile dosya(QString::fromLocal8Bit(yol));
            if (dosya.open(QIODevice::WriteOnly))
                dosya.write(pdf);
        }
    };
    Dialogs::ScriptedAnswers s;
    f().btnYazdirClick();
    y.onizlemeGoster = once;
    frmData().AktifSirket.close();
    // Printing must raise no message; if it does, the texts are joined into the failure output.
    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(kaynaklar.contains(u"chkart_info"_s));
    EXPECT_TRUE(kaynaklar.contains(u"chkart_info_bakiye"_s));
    EXPECT_TRUE(metin.contains(u"Çınar İnşaat"_s));
    EXPECT_TRUE(metin.contains(u"Kıbrıs Şehitleri Cd. 12"_s));
    EXPECT_TRUE(metin.contains(u"1.250,50"_s));
    // The EUR amount and "ALACAKLI" belong to the row that isn't selected on screen, so the sheet
    // has to print the whole summary.
    EXPECT_TRUE(metin.contains(u"300,00"_s));
    EXPECT_TRUE(metin.contains(u"ALACAKLI"_s));
}

} // namespace
