// The serial list and the direct serial entry: the warranty state, the search with its filters,
// the checks and writes of a direct entry, and the list's commands.
#include "servis/ServisDbTest.h"

#include "cari/HareketEditorleri.h"
#include "core/ProgramState.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DateEdit.h"
#include "servis/SeriNoDirektKurallari.h"
#include "servis/SeriNoEkleU.h"
#include "servis/SeriNoGarantiDurumu.h"
#include "servis/SeriNoListeKurallari.h"
#include "servis/SeriNolistU.h"
#include "stok/StokKartGiris.h"
#include "support/YetkiSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// A control of a window by its name.
template <class T> T* kontrolListe(QWidget& w, const char* ad)
{
    // Looks through all the children of the window, so a control is found whatever group box or
    // layout it sits in.
    T* k = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(k, nullptr) << ad;
    return k;
}

TEST(SeriNoGarantiDurumuTest, DaysLeftAndTheSentenceFollowTheWholeDaysToTheEnd)
{
    // A fixed afternoon time, so that ends before and after it on the same day can be told apart.
    const QDateTime simdi(QDate(2026, 6, 10), QTime(14, 0));
    struct Durum {
        QDateTime bitis;
        bool var;
        int kalanGun;
        QString cumle;
    };
    // While time is left, a started day counts as a whole one and a full day adds one more: 30
    // minutes give 1, exactly 24 hours give 2. Once the end has come, only full days count: two
    // hours ago gives 0, three days and one hour ago gives -3. An end exactly at the present
    // moment is already over.
    const QList<Durum> durumlar {
        { simdi.addDays(1), true, 2, u"2-gün GARANTİLİ ."_s }, // tomorrow at this time
        { simdi.addSecs(1800), true, 1, u"1-gün GARANTİLİ ."_s },
        { simdi.addSecs(-7200), false, 0, u"0-gün önce BİTTİ."_s }, // two hours ago
        { simdi, false, 0, u"0-gün önce BİTTİ."_s },
        { simdi.addDays(-3).addSecs(-3600), false, -3, u"3-gün önce BİTTİ."_s },
    };
    for (const Durum& d : durumlar) {
        // A 365-day warranty that ends at d.bitis.
        const TGarantiDurumu g = fnk_GarantiDurumu(d.bitis.addDays(-365), 365, simdi);
        EXPECT_EQ(g.bitis, d.bitis);
        EXPECT_EQ(g.var, d.var) << d.cumle.toStdString();
        EXPECT_EQ(g.kalanGun, d.kalanGun) << d.cumle.toStdString();
        EXPECT_EQ(g.cumle, d.cumle);
    }
    // Without a start date there is no end to reckon from, so the result is no warranty, 0 days
    // and an empty sentence.
    const TGarantiDurumu tarihsiz = fnk_GarantiDurumu(QDateTime(), 365, simdi);
    EXPECT_FALSE(tarihsiz.var);
    EXPECT_EQ(tarihsiz.kalanGun, 0);
    EXPECT_TRUE(tarihsiz.cumle.isEmpty());

    // 0 is the sale side and other codes read as a purchase, as the 7 shows, while a null gives an
    // empty text. For a return the code still tells which way the goods went, so 0 is a purchase
    // going back to its supplier.
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(0), u"SATIŞ"_s);
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(1), u"ALIŞ"_s);
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(7), u"ALIŞ"_s);
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(QVariant()), QString());
    // A return reads as one, never as a sale to the supplier.
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(0, true), u"ALIŞ İADE"_s);
    EXPECT_EQ(fnk_SeriNoIslemTuruMetni(1, true), u"SATIŞ İADE"_s);
}

// Helpers to run a list search and to count direct entries. The searches go straight to the list
// rules without a window.
class SeriNoListeTest : public ServisDbTest {
protected:
    // Opens a fresh dataset for each search and returns the serials in the order of the list, so
    // the expected lists below check the sorting as well.
    static QStringList ara(const TSeriNoListeArama& a)
    {
        db::Dataset liste;
        EXPECT_TRUE(fnk_SeriNoListeAc(liste, a));
        QStringList out;
        for (liste.first(); !liste.eof(); liste.next())
            out << veriseti::metin(liste, u"SERINOTXT"_s);
        return out;
    }
    // The three flags choose the columns the text is looked for in; veya joins them with OR when
    // true and with AND when false.
    static TSeriNoListeArama metinle(const QString& metin, bool seriNo, bool cariUnvan, bool stokAdi, bool veya)
    {
        TSeriNoListeArama a;
        a.metin = metin;
        a.seriNo = seriNo;
        a.cariUnvan = cariUnvan;
        a.stokAdi = stokAdi;
        a.veya = veya;
        return a;
    }
    // Counts live direct entries of both kinds. The -1 for a query without a row can never equal
    // an expected count.
    int direktSayisi(const QString& seriNo)
    {
        auto st = conn().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki
                + u"SERINOHAREKET WHERE DIREKTGIRIS=1 AND SILINDI=0 AND SERINOTXT=?"_s,
            { seriNo });
        return st->next() ? st->value(0).toInt() : -1;
    }
};

TEST_F(SeriNoListeTest, TheSearchMatchesTheTickedFieldsLiterallyWithTheConnector)
{
    const QString tirnak = u"A'or'1\"True"_s;
    seriNoRow(tirnak);
    // In list order, which is not the order of the texts: SN-300 stands before SN-200, and the row
    // written last comes at the end.
    const QStringList hepsi { u"SN-100"_s, u"SN-101"_s, u"SN-300"_s, u"SN-200"_s, u"SN-201"_s, tirnak };
    EXPECT_EQ(ara({}), hepsi); // the deleted SN-400 is not listed
    // Part of the text is enough and case does not matter: sn-10 finds SN-100 and SN-101.
    EXPECT_EQ(ara(metinle(u"sn-10"_s, true, true, false, true)), (QStringList { u"SN-100"_s, u"SN-101"_s }));
    EXPECT_EQ(ara(metinle(u"beta"_s, false, true, false, true)), (QStringList { u"SN-300"_s, u"SN-200"_s }));
    EXPECT_EQ(ara(metinle(u"SN-2"_s, true, true, false, true)), (QStringList { u"SN-200"_s, u"SN-201"_s }));
    // With AND the account title would have to contain SN-2 too, and none does; the same search
    // with OR above finds two rows.
    EXPECT_TRUE(ara(metinle(u"SN-2"_s, true, true, false, false)).isEmpty());
    EXPECT_EQ(ara(metinle(u"yazıcı"_s, false, false, true, true)), hepsi);
    EXPECT_EQ(ara(metinle(tirnak, true, true, true, true)), QStringList { tirnak });
    // A typed percent sign is looked for as a character; as a wildcard it would bring back the
    // whole list.
    EXPECT_TRUE(ara(metinle(u"%"_s, true, false, false, true)).isEmpty());
    // No field ticked: the text makes no condition.
    EXPECT_EQ(ara(metinle(u"zzz"_s, false, false, false, true)), hepsi);
}

TEST_F(SeriNoListeTest, DateRangeKindAndUnsoldPurchasesFilterTheList)
{
    // Late on the last day of the range: the end date has to cover that whole day, so 23:30 on 31
    // March is in and 1 April is out.
    seriNoRow(u"GEC-31"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(23, 30)) } });
    seriNoRow(u"NISAN"_s, { { u"TARIH"_s, QDate(2026, 4, 1) } });
    TSeriNoListeArama a;
    a.tarih = { true, QDate(2026, 3, 1), QDate(2026, 3, 31) };
    const QStringList mart = ara(a);
    EXPECT_TRUE(mart.contains(u"GEC-31"_s));
    EXPECT_FALSE(mart.contains(u"NISAN"_s));
    EXPECT_FALSE(mart.contains(u"SN-300"_s)); // 20 February

    TSeriNoListeArama tur;
    tur.islemTuru = TSeriNoIslemTuru::Alislar;
    EXPECT_EQ(ara(tur), (QStringList { u"SN-300"_s, u"SN-201"_s }));
    tur.islemTuru = TSeriNoIslemTuru::Satislar;
    EXPECT_FALSE(ara(tur).contains(u"SN-300"_s));

    TSeriNoListeArama satilmamis;
    satilmamis.satilmamisAlislar = true;
    EXPECT_EQ(ara(satilmamis), (QStringList { u"SN-300"_s, u"SN-201"_s }));
    // Only a live sale (or a return to the supplier) of the same text takes the purchase off: a sale
    // deleted, or one whose line or invoice was deleted, leaves the device unsold.
    const auto satisKalemi = [&](const QVariantMap& baslikEk, const QVariantMap& kalemEk) {
        // Writes an invoice with one line and returns just the column that ties a serial row to
        // that line. The two maps add to the defaults or replace them, so each case states only
        // what is special about it.
        QVariantMap b { { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme },
            { u"ISLEMKODU"_s, 0 }, { u"EVRAKNO"_s, u"SF-9"_s } };
        b.insert(baslikEk);
        // A deleted invoice is deleted after its line is written: the database takes no line into it.
        const QVariant silindi = b.take(u"SILINDI"_s);
        const int faturaId = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, b);
        QVariantMap k { { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
            { u"FATURAID"_s, faturaId }, { u"CARIID"_s, alfa }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } };
        k.insert(kalemEk);
        const int kalemId = hareketEkle(k);
        // For a header without the mark, take() gave an invalid QVariant, which reads as false,
        // and the invoice stays live.
        if (silindi.toBool())
            conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE FATURAID=?"_s, { faturaId });
        return QVariantMap { { u"CARIHAREKETID"_s, kalemId } };
    };
    // The invoices and lines of the cases are all written while this array is built. They do not
    // disturb each other, because a sale is recognised by its serial row, and the loop adds those
    // one at a time. kalir tells whether SN-300 still counts as unsold.
    const struct {
        const char* ne;
        QVariantMap satir;
        bool kalir;
    } durumlar[] = {
        { "a deleted sale row", { { u"SILINDI"_s, 1 } }, true },
        { "a sale whose line was deleted", satisKalemi({}, { { u"SILINDI"_s, 1 } }), true },
        { "a sale whose invoice was deleted", satisKalemi({ { u"SILINDI"_s, 1 } }, {}), true },
        { "a live return to the supplier", satisKalemi({ { u"IADEFATURASI"_s, 1 } }, {}), false },
        { "a live sale", satisKalemi({}, {}), false },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const int id = seriNoRow(u"SN-300"_s, d.satir);
        EXPECT_EQ(ara(satilmamis).contains(u"SN-300"_s), d.kalir);
        // Really removed and not just marked, so the next case starts again from a purchase
        // without a sale.
        conn().exec(u"DELETE FROM "_s + AktifTabloOnEki + u"SERINOHAREKET WHERE SERINOID=?"_s, { id });
    }
}

TEST_F(SeriNoListeTest, EachRowCarriesItsWarrantyStateAgainstTheClock)
{
    db::Dataset liste;
    // The clock is handed in as a function, which fixes the state at noon on 4 March 2027 whatever
    // day the test runs. The calculated fields are set up once, before the first opening, and are
    // expected to work again after the list is reopened below.
    fnk_SeriNoListeAlanlariKur(liste, [] { return QDateTime(QDate(2027, 3, 4), QTime(12, 0)); });
    ASSERT_TRUE(fnk_SeriNoListeAc(liste, {}));
    ASSERT_TRUE(liste.locate(u"SERINOTXT"_s, u"SN-100"_s));
    // 5 March 2026 + 365 days = 5 March 2027 at midnight: 12 hours left.
    EXPECT_EQ(liste.fieldByName(u"HSBGarantiSonTarih"_s)->asDateTime(), QDateTime(QDate(2027, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(liste.fieldByName(u"HSBGarantiVarYok"_s)->asBoolean());
    EXPECT_EQ(liste.fieldByName(u"CALC_KalanGun"_s)->asInteger(), 1);
    EXPECT_EQ(veriseti::metin(liste, u"TTDurumX"_s), u"1-gün GARANTİLİ ."_s);
    EXPECT_EQ(veriseti::metin(liste, u"ISLEMTURU_TXT"_s), u"SATIŞ"_s);
    ASSERT_TRUE(liste.locate(u"SERINOTXT"_s, u"SN-300"_s));
    EXPECT_EQ(veriseti::metin(liste, u"ISLEMTURU_TXT"_s), u"ALIŞ"_s);
    // 20 February 2026 plus 365 days is midnight on 20 February 2027; by noon on 4 March twelve
    // and a half days have passed, of which the 12 full ones count.
    EXPECT_EQ(veriseti::metin(liste, u"TTDurumX"_s), u"12-gün önce BİTTİ."_s); // ended 20 February

    // SN-300 returned to BETA: the return's row is on the sale side and reads as a return.
    const int iade = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, beta }, { u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme }, { u"ISLEMKODU"_s, 0 },
            { u"IADEFATURASI"_s, 1 }, { u"EVRAKNO"_s, u"AI-1"_s } });
    const int iadeKalemi = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
        { u"FATURAID"_s, iade }, { u"CARIID"_s, beta }, { u"STOKID"_s, yazici }, { u"MIKTAR"_s, 1.0 } });
    const int iadeSeri = seriNoRow(u"SN-300"_s,
        { { u"CARIHAREKETID"_s, iadeKalemi }, { u"BAGLIFATURAID"_s, iade }, { u"CARIID"_s, beta } });
    ASSERT_TRUE(fnk_SeriNoListeAc(liste, {}));
    // Found by id, because two rows now carry the text SN-300: the purchase and its return.
    ASSERT_TRUE(liste.locate(u"SERINOID"_s, iadeSeri));
    EXPECT_EQ(veriseti::metin(liste, u"ISLEMTURU_TXT"_s), u"ALIŞ İADE"_s);
    // The return mark belongs to the invoice of each row, so an ordinary sale in the same list
    // must still read as a sale.
    ASSERT_TRUE(liste.locate(u"SERINOTXT"_s, u"SN-100"_s));
    EXPECT_EQ(veriseti::metin(liste, u"ISLEMTURU_TXT"_s), u"SATIŞ"_s);
}

TEST_F(SeriNoListeTest, ADirectEntryIsCheckedInOrderAndUniqueWithinItsKind)
{
    db::Dataset liste;
    int tur = 0;
    fnk_DirektSeriNoAlanlariKur(liste, [&tur] { return tur; });
    ASSERT_TRUE(fnk_DirektSeriNolariAc(liste, 0));
    // Filled in step by step, so that each check in turn is the first one to fail.
    TDirektSeriNo g;
    g.seriNo = u"X"_s;
    // A single character is refused as too short before the stock is looked at.
    EXPECT_EQ(fnk_DirektSeriNoKontrol(g), u"Seri no girilmemiş veya yetersiz"_s);
    g.seriNo = u"SN-200"_s;
    // SN-200 is on record already, yet the missing stock is what gets reported; the duplicate
    // shows up only when the entry is added.
    EXPECT_EQ(fnk_DirektSeriNoKontrol(g), u"Stok Seçilmemiş. Seri noların kaydedileceği stok seçin "_s);
    g.stokId = yazici;
    g.stokAdi = u"LAZER YAZICI"_s;
    g.cariId = alfa;
    g.unvan = u"ALFA TİCARET 12"_s;
    g.tarih = QDate(2026, 5, 2);
    g.garantiGun = 30;
    {
        // The refusal is shown as a message and returned as false, and the count after the block
        // confirms that no second row was written.
        Dialogs::ScriptedAnswers cevaplar;
        EXPECT_FALSE(fnk_DirektSeriNoEkle(liste, g));
        EXPECT_EQ(cevaplar.texts(), QStringList { u"SN-200 Seri No zaten kayıtlı"_s });
    }
    EXPECT_EQ(direktSayisi(u"SN-200"_s), 1);
    // The bought kind does not know the sold entry: accepted.
    g.islemKodu = 1;
    // The same text may stand once among the sales and once among the purchases, so the count of
    // both kinds together goes from 1 to 2.
    EXPECT_TRUE(fnk_DirektSeriNoEkle(liste, g));
    EXPECT_EQ(direktSayisi(u"SN-200"_s), 2);
    // After an add the dataset stands on the new row, and its id leads to what was really stored.
    const int id = liste.fieldByName(u"SERINOID"_s)->asInteger();
    auto st = conn().query(u"SELECT ISLEMKODU, DIREKTGIRIS, STOKID, STOKADI, CARIID, UNVAN, GARANTIGUN, TARIH, "
                           "GARANTIBITISTARIHI, CARIHAREKETID, BAGLIFATURAID FROM "_s
            + AktifTabloOnEki + u"SERINOHAREKET WHERE SERINOID=?"_s,
        { id });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), 1);
    EXPECT_EQ(st->value(2).toInt(), yazici);
    EXPECT_EQ(st->value(3).toString(), u"LAZER YAZICI"_s);
    EXPECT_EQ(st->value(4).toInt(), alfa);
    EXPECT_EQ(st->value(5).toString(), u"ALFA TİCARET 12"_s);
    EXPECT_EQ(st->value(6).toInt(), 30);
    EXPECT_EQ(fromJetDate(st->value(7).toDouble()).date(), QDate(2026, 5, 2));
    // 2 May plus 30 days.
    EXPECT_EQ(fromJetDate(st->value(8).toDouble()).date(), QDate(2026, 6, 1));
    // A direct entry hangs on neither a document line nor an invoice. toInt reads a null as 0, so
    // unset links pass in either form.
    EXPECT_EQ(st->value(9).toInt() + st->value(10).toInt(), 0);
}

TEST_F(SeriNoListeTest, AGridRowWithoutStockIsRefusedAndAnEditMovesTheEnd)
{
    db::Dataset liste;
    fnk_DirektSeriNoAlanlariKur(liste, [] { return 0; });
    ASSERT_TRUE(fnk_DirektSeriNolariAc(liste, 0));
    ASSERT_EQ(liste.recordCount(), 1); // SN-200
    {
        Dialogs::ScriptedAnswers cevaplar;
        // Entered through the dataset as a grid would do it, past fnk_DirektSeriNoEkle, so the
        // refusal has to come from the checks that run on post().
        liste.append();
        liste.fieldByName(u"SERINOTXT"_s)->setValue(u"ELLE-1"_s);
        EXPECT_FALSE(liste.post());
        EXPECT_EQ(cevaplar.texts(),
            QStringList { u"Stok Kartı Seçilmemiş. Lütfen Seri nonun kaydededileceği bir stok kartı seçin"_s });
        // The refused row is still pending after the failed post and has to be dropped before the
        // dataset can move to another record.
        liste.cancel();
    }
    EXPECT_EQ(direktSayisi(u"ELLE-1"_s), 0);

    liste.first();
    liste.edit();
    // Only the number of days is changed; the stored end must follow on post, here to 15 March,
    // ten days after the sale on 5 March.
    liste.fieldByName(u"GARANTIGUN"_s)->setValue(10);
    ASSERT_TRUE(liste.post());
    EXPECT_EQ(
        fromJetDate(kolon(u"SERINOHAREKET"_s, u"SERINOID"_s, direktSatis, u"GARANTIBITISTARIHI"_s).toDouble()).date(),
        QDate(2026, 3, 15));
    // Renamed onto the other direct sale's text: refused as on adding.
    seriNoRow(u"SN-202"_s, { { u"DIREKTGIRIS"_s, 1 } });
    Dialogs::ScriptedAnswers cevaplar;
    // SN-202 was written to the table after this dataset had been opened, so the duplicate can be
    // noticed only by asking the database and not by looking through the loaded rows.
    liste.edit();
    liste.fieldByName(u"SERINOTXT"_s)->setValue(u"SN-202"_s);
    EXPECT_FALSE(liste.post());
    EXPECT_EQ(cevaplar.texts(), QStringList { u"SN-202 Seri No zaten kayıtlı"_s });
    liste.cancel();
}

// Adds to the list fixture what the windows need. Choosing a stock and opening an invoice go
// through program-wide tables of functions; both tables are copied in SetUp and put back in
// TearDown, so a test may replace entries freely.
class SeriNoFormTest : public SeriNoListeTest {
protected:
    void SetUp() override
    {
        SeriNoListeTest::SetUp();
        m_stok = StokKartGirisleri();
        m_editorler = HareketEditorleri();
        // Answers as if the user had picked the printer at once, so no selection window opens.
        // Just the id is given back; the stock's name seen in the entry window has to be looked up
        // from it.
        StokKartGirisleri().fnk_StokSEC = [this](bool) {
            TStokSecim s;
            s.cbSecimOK = true;
            s.satir.insert(u"STOKID"_s, yazici);
            return s;
        };
    }
    void TearDown() override
    {
        // The tests' callbacks capture local variables by reference, so none may stay on the
        // shared window.
        frmSeriNoEkleSeri().pencereGoster = {};
        StokKartGirisleri() = m_stok;
        HareketEditorleri() = m_editorler;
        SeriNoListeTest::TearDown();
    }

private:
    TStokKartGirisleri m_stok;
    THareketEditorleri m_editorler;
};

TEST_F(SeriNoFormTest, TheDirectEntryWindowAddsWithTheChosenStockAndListsByKind)
{
    TFrmSeriNoEkleSeri& f = frmSeriNoEkleSeri();
    QStringList satislar, alislar;
    // Does the user's work while the window is open. The two lists are gathered here and compared
    // after the window has returned; if the callback were never called they would stay empty and
    // the comparisons fail.
    f.pencereGoster = [&](TFrmSeriNoEkleSeri& w) {
        EXPECT_EQ(kontrolListe<ui::DateEdit>(w, "edtTarih")->date(), QDate::currentDate());
        EXPECT_EQ(kontrolListe<QSpinBox>(w, "spnGarantiGun")->value(), 365);
        kontrolListe<QPushButton>(w, "btnStokSec")->click();
        EXPECT_EQ(kontrolListe<QLineEdit>(w, "edtStokAdi")->text(), u"LAZER YAZICI"_s);
        kontrolListe<QLineEdit>(w, "edtSeriNo")->setText(u"YENİ-1"_s);
        kontrolListe<QPushButton>(w, "btnSeriNoEkle")->click();
        for (w.adoSeriNo.first(); !w.adoSeriNo.eof(); w.adoSeriNo.next())
            satislar << veriseti::metin(w.adoSeriNo, u"SERINOTXT"_s);
        // Switching the kind reloads the same dataset with the purchases, which is why the sales
        // had to be collected before this.
        kontrolListe<QRadioButton>(w, "rbAlinanUrun")->setChecked(true);
        for (w.adoSeriNo.first(); !w.adoSeriNo.eof(); w.adoSeriNo.next())
            alislar << veriseti::metin(w.adoSeriNo, u"SERINOTXT"_s);
        EXPECT_EQ(kontrolListe<QLineEdit>(w, "edtSeriNo")->text(), u"YENİ-1"_s); // the box keeps its text
    };
    f.fnkSeriNoEkleForm(0, 0, 0);
    EXPECT_EQ(satislar, (QStringList { u"SN-200"_s, u"YENİ-1"_s }));
    EXPECT_EQ(alislar, QStringList { u"SN-201"_s });
}

// An impossible date shows red and stops the add: it is never stored as today.
TEST_F(SeriNoFormTest, AnImpossibleDateStopsTheDirectEntry)
{
    TFrmSeriNoEkleSeri& f = frmSeriNoEkleSeri();
    QStringList satislar;
    QStringList mesajlar;
    f.pencereGoster = [&](TFrmSeriNoEkleSeri& w) {
        kontrolListe<QPushButton>(w, "btnStokSec")->click();
        kontrolListe<QLineEdit>(w, "edtSeriNo")->setText(u"YENİ-1"_s);
        auto* tarih = kontrolListe<ui::DateEdit>(w, "edtTarih");
        // Typed in as text, because a QDate cannot hold 31 February and setDate could not bring
        // the box into this state.
        tarih->clear();
        tarih->insert(u"31.02.2026"_s);
        // Created just before the click, so the one message expected below can only come from the
        // add. The texts are copied out because the script ends with the callback.
        Dialogs::ScriptedAnswers cevaplar;
        kontrolListe<QPushButton>(w, "btnSeriNoEkle")->click();
        mesajlar = cevaplar.texts();
        for (w.adoSeriNo.first(); !w.adoSeriNo.eof(); w.adoSeriNo.next())
            satislar << veriseti::metin(w.adoSeriNo, u"SERINOTXT"_s);
        // The window is shared with other tests, so the box is left with a valid date.
        tarih->setDate(QDate::currentDate());
    };
    f.fnkSeriNoEkleForm(0, 0, 0);
    // An ASSERT, since the next line reads the first message.
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_TRUE(mesajlar[0].contains(u"kutusunu düzeltin; kayıt yapılmadı."_s)) << mesajlar[0].toStdString();
    EXPECT_EQ(satislar, QStringList { u"SN-200"_s });
    // The list alone could hide a row that was stored but not loaded, so the table is asked as
    // well.
    EXPECT_TRUE(queryRows(conn(), u"SELECT SERINOID FROM "_s + AktifTabloOnEki + u"SERINOHAREKET WHERE SERINOTXT=?"_s,
        { u"YENİ-1"_s })
                    .isEmpty());
}

TEST_F(SeriNoFormTest, TheKindSelectorFollowsTheUnsoldBoxBothWays)
{
    TFrmSeriNoList& l = FrmSeriNoList();
    EXPECT_FALSE(kontrolListe<QComboBox>(l, "rgIslemTuru")->isHidden());
    EXPECT_EQ(kontrolListe<QComboBox>(l, "rgIslemTuru")->currentText(), u"Tüm Kayıtlar"_s);
    EXPECT_EQ(kontrolListe<QComboBox>(l, "cbara_AndOr")->currentText(), u"VEYA"_s);
    // Ticking the box moves the selector to purchases, and unticking brings it back to all
    // records. The last line checks that the search options follow what the selector shows.
    kontrolListe<QCheckBox>(l, "cbSatilmamisAlislar")->setChecked(true);
    EXPECT_EQ(kontrolListe<QComboBox>(l, "rgIslemTuru")->currentText(), u"Alışlar"_s);
    kontrolListe<QCheckBox>(l, "cbSatilmamisAlislar")->setChecked(false);
    EXPECT_EQ(kontrolListe<QComboBox>(l, "rgIslemTuru")->currentText(), u"Tüm Kayıtlar"_s);
    EXPECT_EQ(l.aramaSecenekleri().islemTuru, TSeriNoIslemTuru::TumKayitlar);
}

TEST_F(SeriNoFormTest, GoToInvoiceOpensTheSerialsInvoiceAndRefusesADirectEntry)
{
    // Stays -1 until the invoice editor is called, which tells a refused command from an opened
    // invoice.
    int acilan = -1;
    HareketEditorleri().frmFaturaGiris_SekmedeGoster = [] {};
    // Takes the place of the invoice editor: it notes which invoice was asked for and checks that
    // it is opened for editing.
    HareketEditorleri().frmFaturaGiris = [&](const tfFaturaBaslik& b, tfFormAcIT mod) {
        EXPECT_EQ(mod, faitDuzelt);
        acilan = b.ft_FaturaID;
    };
    TFrmSeriNoList& l = FrmSeriNoList();
    ASSERT_TRUE(l.fnk_AramaYap());
    Dialogs::ScriptedAnswers cevaplar;
    ASSERT_TRUE(l.adoSeriNoList.locate(u"SERINOTXT"_s, u"SN-200"_s));
    // SN-200 belongs to no invoice, so the command must answer with the message and leave the
    // editor alone.
    l.btnFaturayaGitClick();
    EXPECT_EQ(cevaplar.texts(), QStringList { u"Faturaya bağlı giriş değil"_s });
    EXPECT_EQ(acilan, -1);
    ASSERT_TRUE(l.adoSeriNoList.locate(u"SERINOTXT"_s, u"SN-101"_s));
    l.btnFaturayaGitClick();
    EXPECT_EQ(acilan, fatura);
}

// The way to a serial's invoice is offered only while the invoices are open to the user.
TEST_F(SeriNoFormTest, GoToInvoiceShowsOnlyWhileInvoicesAreOpen)
{
    TFrmSeriNoList& l = FrmSeriNoList();
    auto* git = kontrolListe<QToolButton>(l, "btnFaturayaGit");
    // Closed first and open second: the button has to come back on the shared window, and the user
    // ends the test without the restriction.
    for (const bool kapali : { true, false }) {
        SCOPED_TRACE(kapali ? "invoices closed" : "invoices open");
        // The restriction is set before show() and the window is hidden after each round, so the
        // button is judged on a fresh showing each time.
        menuKisitlaGiris(kKullaniciId, kapali ? QStringList { u"ScrMDLFatura"_s } : QStringList {});
        l.show();
        EXPECT_EQ(git->isHidden(), kapali);
        l.hide();
    }
}

} // namespace
