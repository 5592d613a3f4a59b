// Warranty records: the list's search and delete, and the editor's pages, lookups, pickers,
// number and save, on the service company.
#include "cari/CariSEC1U.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/Dialogs.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DateEdit.h"
#include "servis/GarantiEkleDuzeltU.h"
#include "servis/GarantiKurallari.h"
#include "servis/GarantiListeKurallari.h"
#include "servis/GarantiTakipListeU.h"
#include "stok/StokKartGiris.h"
#include "tests/servis/ServisDbTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// These tests drive the warranty search, the shared list form and the shared editor form against
// the test database, with no window on screen. Records go in directly through garanti(), the forms
// are worked by calling their click handlers, and results are read back from the tables with
// kayitlar() and sayac(). Because the form objects, the settings and the picker hooks outlive a
// test, SetUp remembers what it may change and TearDown closes the datasets and puts everything
// back. Dialog answers are scripted, and the scripts also record the messages that the checks
// compare.
class Garanti : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        // The setting and the two picker hooks are shared by the whole process, and tests below
        // replace them. They are remembered here so that TearDown can hand the next test the same
        // state.
        m_ayar = Ayarlar().CBKodBolumuBossaKodVer;
        m_stokSec = StokKartGirisleri().fnk_StokSEC;
        m_cariSec = TfrmCariSEC1::gosterici();
        // The number counter stands at 6 with prefix GR- and width 4, so the next number is 6 + 1
        // = 7, padded to GR-0007. The year is taken at run time, so the row always belongs to the
        // current year.
        satirEkle(AktifTabloOnEki + u"Kodlar"_s,
            { { u"KODADI"_s, u"GarantiEvrakNo"_s }, { u"METIN"_s, u"GR-"_s }, { u"SAYI"_s, 6 },
                { u"KODHANESIUZUNLUK"_s, 4 }, { u"YIL"_s, QString::number(QDate::currentDate().year()) } });
        // Nothing is ever shown: the editor's modal show does nothing unless a test says otherwise.
        FrmTSGarantiEkleDuzelt().pencereGoster = [](TFrmTSGarantiEkleDuzelt&) {};
    }
    void TearDown() override
    {
        // Removes the hook set in SetUp, since the editor object lives on after the test.
        FrmTSGarantiEkleDuzelt().pencereGoster = {};
        FrmTSGarantiEkleDuzelt().adoGaranti.close();
        // Stopped before the list dataset is closed, so that a pending tick does not reach it
        // after the test has ended.
        FrmTSGarantiTListe().tmrArama->stop();
        FrmTSGarantiTListe().adoGarantiList.close();
        frmCariSEC1().adoCariSEC.close();
        Ayarlar().CBKodBolumuBossaKodVer = m_ayar;
        StokKartGirisleri().fnk_StokSEC = m_stokSec;
        TfrmCariSEC1::gosterici() = m_cariSec;
        // The base teardown runs last, once the datasets of the forms are closed and the hooks
        // restored.
        ServisDbTest::TearDown();
    }

    // Adds a warranty record directly to the table and returns its GARANTIKAYITID. The defaults
    // describe a live record that is neither handed back nor sent to another service, so a test
    // names just the fields it cares about.
    static int garanti(const QVariantMap& ek)
    {
        QVariantMap k { { u"URUNADI"_s, u"LAZER YAZICI"_s }, { u"MUSTERIADI"_s, u"ALFA TİCARET 12"_s },
            { u"KAYITTARIHI"_s, QDate(2026, 3, 10) }, { u"TESLIMEDILDI"_s, 0 }, { u"BASKASERVISGITTI"_s, 0 },
            { u"SILINDI"_s, 0 } };
        // Inserting a map replaces keys already present, so the caller's values win over the
        // defaults: passing TESLIMEDILDI 1 turns the default record into one that was handed back.
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"GARANTIFORM"_s, k);
    }
    // The ids the search lists.
    static QList<int> listelenen(const TGarantiArama& a)
    {
        db::Dataset l;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(fnk_GarantiAramaAc(l, a));
        QList<int> ids;
        for (l.first(); !l.eof(); l.next())
            ids << l.fieldByName(u"GARANTIKAYITID"_s)->asInteger();
        return ids;
    }
    // One string per record with the columns joined by "|" and an empty database value written as
    // NULL. There is no filter on SILINDI, so records marked as deleted are included, and ordering
    // by id gives the order of insertion.
    static QStringList kayitlar(const QString& kolonlar)
    {
        return queryRows(
            conn(), u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki + u"GARANTIFORM ORDER BY GARANTIKAYITID"_s);
    }
    // Returns the counter as a list of text, so comparing it with a one-element list also proves
    // that there is exactly one counter row.
    static QStringList sayac()
    {
        return queryRows(conn(), u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI='GarantiEvrakNo'"_s);
    }

    // The editor opened on a new record with product and customer filled from the sold serial.
    static TFrmTSGarantiEkleDuzelt& doluYeniKayit()
    {
        TFrmTSGarantiEkleDuzelt& f = FrmTSGarantiEkleDuzelt();
        // Id 0 together with true opens the editor on a new record, replacing whatever an earlier
        // call left in the shared form.
        EXPECT_TRUE(f.fnk_Hazirla(0, true));
        // SN-100 is not added here: the serial and its sale have to come from the base fixture's
        // data.
        f.seriNoKabul(u"SN-100"_s);
        return f;
    }

    // The same object that doluYeniKayit() returns, so a test may ignore that return value and go
    // on with this member.
    TFrmTSGarantiEkleDuzelt& f = FrmTSGarantiEkleDuzelt();

private:
    bool m_ayar = true;
    std::function<TStokSecim(bool)> m_stokSec;
    TfrmCariSEC1::Gosterici m_cariSec;
};

// Takes a plain UTF-16 literal, so the checks can name a field without the string suffix.
QString metinG(const db::RowSet& r, const char16_t* alan)
{
    return r.fieldByName(QString::fromUtf16(alan))->asString();
}

// ---- the list

TEST_F(Garanti, TheListStartsWithTheFirstTwoFieldsOrHiddenHandedBackAndEveryOtherService)
{
    TFrmTSGarantiTListe& l = FrmTSGarantiTListe();
    // Reads the options from the controls of the form as they stand, so this checks the form's
    // starting state and not the defaults of the options type.
    const TGarantiArama a = l.aramaSecenekleri();
    EXPECT_EQ(a.kolonlar, (QStringList { u"GARANTIEVRAKNO"_s, u"MUSTERIADI"_s }));
    EXPECT_TRUE(a.veya);
    EXPECT_FALSE(a.kayitTarihi.filtre);
    EXPECT_FALSE(a.teslimTarihi.filtre);
    EXPECT_EQ(a.teslim, TGarantiSecimi::Olmayanlar);
    EXPECT_EQ(a.baskaServis, TGarantiSecimi::Tumu);
    EXPECT_EQ(l.findChild<QRadioButton*>(u"rdTeslim1"_s)->text(), u"Teslim Edilenleri Gosterme"_s);
    EXPECT_EQ(l.findChild<QRadioButton*>(u"rdBaskaFirma0"_s)->text(), u"Tumu"_s);

    const int acik = garanti({});
    const int teslim = garanti({ { u"TESLIMEDILDI"_s, 1 } });
    const int gitti = garanti({ { u"BASKASERVISGITTI"_s, 1 } });
    garanti({ { u"SILINDI"_s, 1 } });
    // The starting choice hides the handed back record but lets through the one sent to another
    // service. The comparison includes the order, so the rows must also come in order of
    // insertion.
    EXPECT_EQ(listelenen(a), (QList<int> { acik, gitti }));
    // Each choice of both groups; a deleted record never shows.
    const struct {
        TGarantiSecimi teslim, baska;
        QList<int> beklenen;
    } durumlar[] = {
        { TGarantiSecimi::Tumu, TGarantiSecimi::Tumu, { acik, teslim, gitti } },
        { TGarantiSecimi::Olanlar, TGarantiSecimi::Tumu, { teslim } },
        { TGarantiSecimi::Tumu, TGarantiSecimi::Olmayanlar, { acik, teslim } },
        { TGarantiSecimi::Tumu, TGarantiSecimi::Olanlar, { gitti } },
        { TGarantiSecimi::Olanlar, TGarantiSecimi::Olanlar, {} },
    };
    // The two choices limit the list together. With both set to Olanlar nothing is left, because
    // one record was handed back and a different one went to another service.
    for (const auto& d : durumlar) {
        TGarantiArama b;
        b.teslim = d.teslim;
        b.baskaServis = d.baska;
        // The two choices are printed as numbers so that a failure shows which case it came from.
        EXPECT_EQ(listelenen(b), d.beklenen) << int(d.teslim) << int(d.baska);
    }
}

TEST_F(Garanti, BothDateRangesTogetherTakeWholeDays)
{
    // Half past six in the evening on the last day of the range used below. An upper limit of 31
    // March at midnight would lose this record.
    const QDateTime aksam(QDate(2026, 3, 31), QTime(18, 30));
    const int ikisi = garanti({ { u"KAYITTARIHI"_s, aksam }, { u"TESLIMTARIHI"_s, QDate(2026, 4, 2) } });
    // Registered inside March but handed back on 1 May, so the hand-back range alone must drop it.
    const int teslimDisarda
        = garanti({ { u"KAYITTARIHI"_s, QDate(2026, 3, 5) }, { u"TESLIMTARIHI"_s, QDate(2026, 5, 1) } });
    // The reverse case: handed back on 3 April, inside the range, but registered one day before
    // March begins.
    const int kayitDisarda
        = garanti({ { u"KAYITTARIHI"_s, QDate(2026, 2, 28) }, { u"TESLIMTARIHI"_s, QDate(2026, 4, 3) } });
    garanti({ { u"KAYITTARIHI"_s, QDate(2026, 3, 6) } }); // never handed back: no hand-back date

    TGarantiArama a;
    a.teslim = TGarantiSecimi::Tumu;
    a.kayitTarihi = { true, QDate(2026, 3, 1), QDate(2026, 3, 31) };
    a.teslimTarihi = { true, QDate(2026, 4, 1), QDate(2026, 4, 30) };
    // With both ranges on, a record has to satisfy each of them; the other three fail at least
    // one.
    EXPECT_EQ(listelenen(a), QList<int> { ikisi });
    a.teslimTarihi.filtre = false;
    // The registration range alone also finds the record of 6 March that has no hand-back date.
    // Its id was not kept, so just the first two rows are compared.
    EXPECT_EQ(listelenen(a).mid(0, 2), (QList<int> { ikisi, teslimDisarda }));
    a.kayitTarihi.filtre = false;
    a.teslimTarihi.filtre = true;
    // The record without a hand-back date stays out, since an empty date lies in no range.
    EXPECT_EQ(listelenen(a), (QList<int> { ikisi, kayitDisarda }));
}

TEST_F(Garanti, TheTextIsSearchedLiterallyInTheTickedFields)
{
    const int izmir = garanti({ { u"ILILCE"_s, u"İzmir / Konak"_s }, { u"GARANTIEVRAKNO"_s, u"GR-0001"_s } });
    // The city name stands in the customer's name here and not in the place field, which tells
    // apart which field was searched.
    const int ankara = garanti({ { u"ILILCE"_s, u"Ankara / Çankaya"_s }, { u"MUSTERIADI"_s, u"İzmir Büro"_s } });
    const int tuhaf = garanti({ { u"URUNADI"_s, u"A'or'1\"True"_s }, { u"SERINO"_s, u"50%_x"_s } });
    // A decoy: if % and _ worked as wildcards, the search for 0%_ below would match this serial
    // too.
    garanti({ { u"SERINO"_s, u"50ab_x"_s } });

    TGarantiArama a;
    a.teslim = TGarantiSecimi::Tumu;
    a.kolonlar = { u"ILILCE"_s };
    a.metin = u"izmir"_s;
    // The typed text has a plain small i while the stored one begins with a dotted capital İ, so
    // the match needs Turkish case folding.
    EXPECT_EQ(listelenen(a), QList<int> { izmir });
    // The first two fields (the start) find the customer named after the city instead.
    a.kolonlar = { u"GARANTIEVRAKNO"_s, u"MUSTERIADI"_s };
    EXPECT_EQ(listelenen(a), QList<int> { ankara });
    // VE needs the text in both fields, VEYA in either.
    a.kolonlar = { u"ILILCE"_s, u"MUSTERIADI"_s };
    EXPECT_EQ(listelenen(a), (QList<int> { izmir, ankara }));
    a.veya = false;
    // Each record has the text in just one of the two fields: the first in the place, the second
    // in the customer name.
    EXPECT_TRUE(listelenen(a).isEmpty());
    a.veya = true;
    a.kolonlar = { u"URUNADI"_s };
    a.metin = u"A'or'1\"True"_s;
    // The quotes in the text must reach the search as data; if they ended the literal in the
    // statement, the search would fail or find other rows.
    EXPECT_EQ(listelenen(a), QList<int> { tuhaf });
    a.kolonlar = { u"SERINO"_s };
    a.metin = u"0%_"_s;
    // Literally, 0%_ occurs in 50%_x but not in 50ab_x.
    EXPECT_EQ(listelenen(a), QList<int> { tuhaf });
    // No field ticked: the text limits nothing.
    a.kolonlar.clear();
    EXPECT_EQ(listelenen(a).size(), 4);
}

TEST_F(Garanti, DeleteAsksUnderItsCaptionAndMarksTheRecordWithTheDay)
{
    TFrmTSGarantiTListe& l = FrmTSGarantiTListe();
    {
        // An empty list: nothing to edit or delete.
        ASSERT_TRUE(l.fnk_Listele());
        // No answers are scripted; the object is there to record the messages that the two clicks
        // show.
        Dialogs::ScriptedAnswers bos;
        l.btnDuzeltClick();
        l.btnSilClick();
        // One message for two clicks: the edit button reports the empty list, while the delete
        // button returns without a word.
        EXPECT_EQ(bos.texts(), QStringList { u"Düzeltilecek Kayıt Bulunmadı!"_s });
    }
    const int id = garanti({});
    const int kalan = garanti({});
    ASSERT_TRUE(l.fnk_Listele());
    // The delete works on the current row, so the list is placed on the first record before the
    // click.
    ASSERT_TRUE(l.adoGarantiList.locate(u"GARANTIKAYITID"_s, id));
    {
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        l.btnSilClick();
        // Fatal on purpose, as the next lines index the first dialog shown.
        ASSERT_EQ(hayir.shown().size(), 1u);
        EXPECT_EQ(hayir.shown()[0].text, u"Garanti Kaydını Silmek İstiyor musunuz?"_s);
        EXPECT_EQ(hayir.shown()[0].title, u"DİKKAT"_s);
    }
    // Answering no leaves both records unmarked.
    EXPECT_EQ(kayitlar(u"SILINDI"_s), (QStringList { u"0"_s, u"0"_s }));
    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        l.btnSilClick();
    }
    // Deleting sets a mark and keeps the row, which is why the table still returns two records.
    EXPECT_EQ(kayitlar(u"SILINDI"_s), (QStringList { u"1"_s, u"0"_s }));
    // The deletion time is stored as the day at midnight, without the time of the click.
    EXPECT_EQ(fromJetDate(kolon(u"GARANTIFORM"_s, u"GARANTIKAYITID"_s, id, u"SILINDI_TARIHSAAT"_s).toDouble()),
        QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The list is not reloaded by the test, so the delete itself must have refreshed it.
    ASSERT_EQ(l.adoGarantiList.recordCount(), 1);
    EXPECT_EQ(l.adoGarantiList.fieldByName(u"GARANTIKAYITID"_s)->asInteger(), kalan);
}

// ---- the editor

TEST_F(Garanti, ANewRecordStartsOnTheProductPageWithItsDefaults)
{
    ASSERT_TRUE(f.fnk_Hazirla(0, true));
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Urun);
    EXPECT_EQ(f.adoGaranti.fieldByName(u"KAYITTARIHI"_s)->asDateTime().date(), QDate::currentDate());
    EXPECT_FALSE(f.adoGaranti.fieldByName(u"TESLIMEDILDI"_s)->asBoolean());
    // The two descriptions start with placeholder sentences, not empty.
    EXPECT_EQ(metinG(f.adoGaranti, u"ARIZATANIMI"), u"Arıza hakkında bilgi"_s);
    EXPECT_EQ(metinG(f.adoGaranti, u"COZUMTANIMI"), u"Çözüm henüz girilmedi."_s);
    EXPECT_EQ(f.windowTitle(), u"Garanti Form Ekle Duzelt"_s);
}

TEST_F(Garanti, ASoldSerialFillsProductAndCustomerInOneStep)
{
    TFrmTSGarantiEkleDuzelt& k = doluYeniKayit();
    // A reference to the editor's own dataset, so later reads show what the second serial changed.
    const db::RowSet& r = k.adoGaranti;
    EXPECT_EQ(metinG(r, u"SERINO"), u"SN-100"_s);
    EXPECT_EQ(metinG(r, u"URUNADI"), u"LAZER YAZICI"_s);
    EXPECT_EQ(metinG(r, u"URUNNO"), u"YZC-01"_s);
    EXPECT_EQ(metinG(r, u"MUSTERIADI"), u"ALFA TİCARET 12"_s);
    EXPECT_EQ(metinG(r, u"ADRESI"), u"Atatürk Cad. 5"_s);
    EXPECT_EQ(metinG(r, u"ILILCE"), u"İzmir / Konak"_s);
    EXPECT_EQ(metinG(r, u"TELEFON1"), u"0232 111 22 33"_s);
    EXPECT_EQ(metinG(r, u"TELEFON2"), u"0532 111 22 33"_s);
    EXPECT_EQ(r.fieldByName(u"CARIID"_s)->asInteger(), alfa);

    // A serial entered directly gives the product only: the customer stays.
    k.seriNoKabul(u"SN-200"_s);
    EXPECT_EQ(metinG(r, u"SERINO"), u"SN-200"_s);
    EXPECT_EQ(metinG(r, u"MUSTERIADI"), u"ALFA TİCARET 12"_s);
}

TEST_F(Garanti, TheStockPickerSetsTheProductAndDropsTheSerialButAMultipleChoiceNothing)
{
    TFrmTSGarantiEkleDuzelt& k = doluYeniKayit();
    // Stands in for the stock picker. It reports an applied choice with a filled row, yet also a
    // non-empty list of chosen items, and that list alone must make the editor ignore the answer.
    StokKartGirisleri().fnk_StokSEC = [this](bool coklu) {
        // The editor has to ask for a single choice.
        EXPECT_FALSE(coklu);
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir = { { u"STOKID"_s, iscilik }, { u"STOKKODUTXT"_s, u"HZM-01"_s }, { u"STOKADI"_s, u"İŞÇİLİK"_s } };
        s.secilenler = { tfStokInfo {} };
        return s;
    };
    k.btnStokSecClick();
    EXPECT_EQ(metinG(k.adoGaranti, u"URUNADI"), u"LAZER YAZICI"_s);
    // The same answer without the list of chosen items, which is now accepted.
    StokKartGirisleri().fnk_StokSEC = [this](bool) {
        TStokSecim s;
        s.cbSecimOK = true;
        s.satir = { { u"STOKID"_s, iscilik }, { u"STOKKODUTXT"_s, u"HZM-01"_s }, { u"STOKADI"_s, u"İŞÇİLİK"_s } };
        return s;
    };
    k.btnStokSecClick();
    EXPECT_EQ(metinG(k.adoGaranti, u"URUNADI"), u"İŞÇİLİK"_s);
    EXPECT_EQ(metinG(k.adoGaranti, u"URUNNO"), u"HZM-01"_s);
    // The serial belonged to the earlier product, so keeping it would tie SN-100 to a different
    // item.
    EXPECT_TRUE(metinG(k.adoGaranti, u"SERINO").isEmpty());
}

TEST_F(Garanti, TheAccountPickerFillsTheCustomerWithItsAccount)
{
    ASSERT_TRUE(f.fnk_Hazirla(0, true));
    // Closed without a choice: nothing changes.
    TfrmCariSEC1::gosterici() = [](TfrmCariSEC1&) {};
    f.btnCariSecClick();
    EXPECT_TRUE(metinG(f.adoGaranti, u"MUSTERIADI").isEmpty());
    // Plays the user inside the modal picker: search, move to the BETA row, apply. ASSERT is
    // allowed here because the lambda returns nothing.
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, beta));
        s.fnk_SecimUygula();
    };
    f.btnCariSecClick();
    const db::RowSet& r = f.adoGaranti;
    EXPECT_EQ(r.fieldByName(u"CARIID"_s)->asInteger(), beta);
    EXPECT_EQ(metinG(r, u"MUSTERIADI"), u"BETA LTD"_s);
    EXPECT_EQ(metinG(r, u"ADRESI"), u"İnönü Sok. 9"_s);
    EXPECT_EQ(metinG(r, u"ILILCE"), u"Ankara / Çankaya"_s);
    EXPECT_EQ(metinG(r, u"TELEFON1"), u"0312 444 55 66"_s);
}

TEST_F(Garanti, ThePagesRefuseAShortProductOrCustomerAndTheSaveAnEmptyOne)
{
    ASSERT_TRUE(f.fnk_Hazirla(0, true));
    Dialogs::ScriptedAnswers cevaplar;
    // Four characters with the spaces but two without them. It is refused, while ABC passes, so
    // the page trims first and needs at least three.
    f.adoGaranti.fieldByName(u"URUNADI"_s)->setValue(u" AB "_s);
    f.btnUrunDevamClick();
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Urun);
    f.adoGaranti.fieldByName(u"URUNADI"_s)->setValue(u"ABC"_s);
    f.btnUrunDevamClick();
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Musteri);
    f.adoGaranti.fieldByName(u"MUSTERIADI"_s)->setValue(u"Al"_s);
    f.btnMusteriDevamClick();
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Musteri);
    // Going back makes no check: the customer name is still too short, and no further message is
    // recorded below.
    f.btnGeriClick();
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Urun);
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"Ürün Adı Girilmemiş. Veya çok kısa"_s, u"Müşteri Adı Girilmemiş. Veya çok kısa"_s }));

    // The save checks product, then customer, and writes nothing.
    f.adoGaranti.fieldByName(u"URUNADI"_s)->setValue(QString());
    // The save has its own messages and asks for less than the pages: it looks for an empty name,
    // where blanks count as empty.
    f.btnKaydetClick();
    f.adoGaranti.fieldByName(u"URUNADI"_s)->setValue(u"ABC"_s);
    f.adoGaranti.fieldByName(u"MUSTERIADI"_s)->setValue(u"  "_s);
    f.btnKaydetClick();
    // Skips the two messages of the pages, which were checked above.
    EXPECT_EQ(cevaplar.texts().mid(2), (QStringList { u"Ürün Adı girilmemiş."_s, u"Müşteri adı girilmemiş."_s }));
    EXPECT_TRUE(kayitlar(u"GARANTIKAYITID"_s).isEmpty());
}

TEST_F(Garanti, ASaveWithoutANumberAsksAndYesTakesTheCounterAndNoLeavesItEmpty)
{
    // The order matters. No comes first and must leave the counter at 6, so that yes then gives
    // GR-0007; had the refused question used a number, the second record would carry GR-0008.
    for (const int cevap : { Dialogs::mrNo, Dialogs::mrYes }) {
        // Starts a new record in the shared editor each time, since the round before left it on
        // the result page.
        doluYeniKayit();
        Dialogs::ScriptedAnswers cevaplar { cevap };
        f.btnKaydetClick();
        ASSERT_EQ(cevaplar.shown().size(), 1u);
        EXPECT_EQ(cevaplar.shown()[0].text, u"Garanti Evrak numarası yok Şimdi Otomatik Verilsin mi?"_s);
        EXPECT_TRUE(cevaplar.shown()[0].title.isEmpty());
        // The record is saved under either answer; the question decides nothing but the number.
        EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Sonuc);
    }
    EXPECT_EQ(kayitlar(u"GARANTIEVRAKNO, SERINO, URUNADI, MUSTERIADI, CARIID, SILINDI"_s),
        (QStringList { u"NULL|SN-100|LAZER YAZICI|ALFA TİCARET 12|%1|0"_s.arg(alfa),
            u"GR-0007|SN-100|LAZER YAZICI|ALFA TİCARET 12|%1|0"_s.arg(alfa) }));
    EXPECT_EQ(sayac(), QStringList { u"7"_s });
}

TEST_F(Garanti, TheNumberButtonShowsTheNextNumberWhichOnlyTheSaveTakes)
{
    // With the setting on only an empty box takes the number; off, a number present is replaced.
    Ayarlar().CBKodBolumuBossaKodVer = true;
    doluYeniKayit();
    // The box is empty, so the button fills it even with the setting on.
    f.btnOtoKodClick();
    EXPECT_EQ(metinG(f.adoGaranti, u"GARANTIEVRAKNO"), u"GR-0007"_s);
    f.adoGaranti.fieldByName(u"GARANTIEVRAKNO"_s)->setValue(u"ELLE-1"_s);
    f.btnOtoKodClick();
    EXPECT_EQ(metinG(f.adoGaranti, u"GARANTIEVRAKNO"), u"ELLE-1"_s);
    Ayarlar().CBKodBolumuBossaKodVer = false;
    f.btnOtoKodClick();
    EXPECT_EQ(metinG(f.adoGaranti, u"GARANTIEVRAKNO"), u"GR-0007"_s);
    // Two displays of the number have not moved the counter from 6.
    EXPECT_EQ(sayac(), QStringList { u"6"_s });
    {
        // A number is already in the box, so the save must not ask.
        Dialogs::ScriptedAnswers hicSoruYok;
        f.btnKaydetClick();
        EXPECT_TRUE(hicSoruYok.shown().empty());
    }
    EXPECT_EQ(sayac(), QStringList { u"7"_s });
    // A typed number is kept as typed and takes nothing.
    doluYeniKayit();
    f.adoGaranti.fieldByName(u"GARANTIEVRAKNO"_s)->setValue(u"ELLE-2"_s);
    f.btnKaydetClick();
    EXPECT_EQ(kayitlar(u"GARANTIEVRAKNO"_s), (QStringList { u"GR-0007"_s, u"ELLE-2"_s }));
    // ELLE-2 did not come from the counter, so the counter stays at 7.
    EXPECT_EQ(sayac(), QStringList { u"7"_s });
}

TEST_F(Garanti, AFailedSaveLosesNoNumberAndWritesNothing)
{
    // The counter and the records together, so that a failed attempt cannot change one of them
    // unnoticed.
    const auto resim = [] { return sayac() + kayitlar(u"GARANTIKAYITID, GARANTIEVRAKNO"_s); };
    // Repeats the save while writes are made to fail; the action reports whether the save went
    // through, judged by the result page.
    const int basarisiz = yazmaHatalariyla(
        [this] {
            doluYeniKayit();
            // The number question takes the script's default answer: yes.
            f.btnKaydetClick();
            if (f.aktifSayfa() == TFrmTSGarantiEkleDuzelt::Sayfa::Sonuc)
                return true;
            // Still on its page with the empty number it had.
            EXPECT_TRUE(metinG(f.adoGaranti, u"GARANTIEVRAKNO").isEmpty());
            return false;
        },
        resim, u"Garanti kaydı yazılamadı; hiçbir değişiklik yapılmadı."_s);
    // Two failing attempts: one for the counter's write and one for the record's.
    EXPECT_EQ(basarisiz, 2);
    // The attempt that succeeds still gets 6 + 1, so the failed ones used up no number.
    EXPECT_EQ(kayitlar(u"GARANTIEVRAKNO"_s), QStringList { u"GR-0007"_s });
}

// An impossible date shows red and stops the save: nothing is stored as an empty date.
TEST_F(Garanti, AnImpossibleDateStopsTheSave)
{
    // Object names for the lookup below; a renamed box stops the test there and is not skipped.
    const char* kutular[] = { "edtKayitTarihi", "edtTeslimTarihi", "edtGidisTarih", "edtDonusTarih" };
    for (const char* ad : kutular) {
        SCOPED_TRACE(ad);
        TFrmTSGarantiEkleDuzelt& k = doluYeniKayit();
        auto* kutu = k.findChild<ui::DateEdit*>(QString::fromLatin1(ad));
        ASSERT_NE(kutu, nullptr);
        // The text is put in as typing would do it, because a date value could not hold 31
        // February at all.
        kutu->clear();
        kutu->insert(u"31.02.2027"_s);
        Dialogs::ScriptedAnswers cevaplar;
        k.btnKaydetClick();
        ASSERT_EQ(cevaplar.texts().size(), 1);
        // The message differs in the part before this, so just the shared ending is compared.
        EXPECT_TRUE(cevaplar.texts()[0].contains(u"kutusunu düzeltin; kayıt yapılmadı."_s))
            << cevaplar.texts()[0].toStdString();
        EXPECT_NE(k.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Sonuc);
        EXPECT_TRUE(kayitlar(u"GARANTIKAYITID"_s).isEmpty());
        // The editor is shared with the next round, where a bad date left in this box could stop
        // the save in place of the box under test.
        kutu->clear();
    }
}

TEST_F(Garanti, EditingARecordKeepsItsIdAndTheOtherServiceFields)
{
    const int id = garanti({ { u"GARANTIEVRAKNO"_s, u"GR-0003"_s } });
    ASSERT_TRUE(f.fnk_Hazirla(id, false));
    // A loaded record must be switched to editing before its fields are set; the new records in
    // the other tests take values right away.
    f.adoGaranti.edit();
    f.adoGaranti.fieldByName(u"BASKASERVISGITTI"_s)->setValue(true);
    f.adoGaranti.fieldByName(u"BASKASERVISADI"_s)->setValue(u"Üretici Servis"_s);
    f.adoGaranti.fieldByName(u"BASKASERVISGIDISTARIH"_s)->setValue(QDate(2026, 3, 12));
    f.btnKaydetClick();
    EXPECT_EQ(f.aktifSayfa(), TFrmTSGarantiEkleDuzelt::Sayfa::Sonuc);
    // A single row with the same id shows that the save updated the record and did not add a
    // second one.
    EXPECT_EQ(kayitlar(u"GARANTIKAYITID, GARANTIEVRAKNO, BASKASERVISGITTI, BASKASERVISADI"_s),
        QStringList { u"%1|GR-0003|1|Üretici Servis"_s.arg(id) });
    // The record already has a number, so the save takes none.
    EXPECT_EQ(sayac(), QStringList { u"6"_s });
}

} // namespace
