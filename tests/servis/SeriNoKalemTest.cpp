// The serials of an invoice line, entered through the line grid's hand-over to the line serial
// form: the columns written, the refusals, the delete, and a failed write.
#include "servis/ServisDbTest.h"

#include "belge/SeriNoGiris.h"
#include "core/ProgramState.h"
#include "core/data/VeriSeti.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"
#include "platform/db/JetDate.h"
#include "platform/db/MemDataset.h"
#include "servis/SeriNoEkleFaturaU.h"
#include "servis/SeriNoKalemKurallari.h"
#include "servis/SeriNoKutusu.h"
#include "servis/SeriNolistU.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace {

// A control of a window by its name.
template <class T> T* kontrolKalem(QWidget& w, const char* ad)
{
    // Matches both the type and the object name anywhere below the window. Renaming a control
    // therefore still compiles and shows up here, with the name in the failure text.
    T* k = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(k, nullptr) << ad;
    return k;
}

// Tests reach the serial form the way the line grid does, through the functions held in
// SeriNoGirisleri(). That table and the form are shared by the whole program, so the fixture saves
// the table, registers the serial screens and undoes both in TearDown.
class SeriNoKalemTest : public ServisDbTest {
protected:
    void SetUp() override
    {
        ServisDbTest::SetUp();
        // Copied before the registration below, so that TearDown can restore the table as it was
        // found.
        m_girisler = SeriNoGirisleri();
        TEkranKaydi k;
        fnk_SeriNoEkranlariKaydet(k);
        // A second sale line of ALFA on the invoice: three printers, no serials yet.
        ucluKalem = hareketEkle({ { u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem }, { u"ISLEMKODU"_s, 0 },
            { u"FATURAID"_s, fatura }, { u"CARIID"_s, alfa }, { u"STOKID"_s, yazici },
            { u"STOKADI"_s, u"LAZER YAZICI"_s }, { u"MIKTAR"_s, 3.0 }, { u"TARIH"_s, QDate(2026, 3, 5) } });
    }
    void TearDown() override
    {
        // The callback may hold references to a test's local variables, so it must not stay on the
        // form once the test has ended.
        frmSeriNoEkleFatura().pencereGoster = {};
        SeriNoGirisleri() = m_girisler;
        ServisDbTest::TearDown();
    }

    // The invoice form's line dataset on one line.
    static void kalemAc(db::Dataset& kalem, int hareketId)
    {
        // An ASSERT leaves only this helper; the calling test carries on with whatever state the
        // dataset is in.
        ASSERT_TRUE(
            veriseti::ac(kalem, { u"SELECT * FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { hareketId } }));
    }
    // Types each serial into "Seri No Girin" and presses Enter, through the hand-over.
    static void seriNolariOkut(db::RowSet& kalem, const QStringList& seriler)
    {
        // The list is captured by value because the callback stays on the form after this helper
        // has returned. Emitting returnPressed stands for the Enter key and needs neither focus
        // nor a key event.
        frmSeriNoEkleFatura().pencereGoster = [seriler](TfrmSeriNoEkleFatura& f) {
            for (const QString& s : seriler) {
                kontrolKalem<QComboBox>(f, "cbSeriNo")->setEditText(s);
                emit kontrolKalem<QComboBox>(f, "cbSeriNo")->lineEdit()->returnPressed();
            }
        };
        SeriNoGirisleri().fnk_KalemSeriNoEkle(kalem);
    }
    // One text per serial row of the line, deleted rows included, in the order they were written.
    // The tests pick fields out by position (0 the serial, 4 and 5 the account, 6 the date, 7
    // ISLEMKODU), so a change to the column list must be carried into them.
    static QStringList seriSatirlari(int hareketId)
    {
        QStringList out;
        auto st = conn().query(u"SELECT SERINOTXT, BAGLIFATURAID, STOKID, STOKADI, CARIID, UNVAN, TARIH, ISLEMKODU, "
                               "DIREKTGIRIS, GARANTIGUN, GARANTIBITISTARIHI, SILINDI FROM "_s
                + AktifTabloOnEki + u"SERINOHAREKET WHERE CARIHAREKETID=? ORDER BY SERINOID"_s,
            { hareketId });
        while (st->next()) {
            QStringList r;
            // Columns 6 and 10, TARIH and GARANTIBITISTARIHI, come back as Jet day numbers and are
            // turned into dates to be readable in a comparison.
            for (int i = 0; i < 12; ++i)
                r << (i == 6 || i == 10 ? fromJetDate(st->value(i).toDouble()).toString(u"yyyy-MM-dd"_s)
                                        : st->value(i).toString());
            out << r.join(u'|');
        }
        return out;
    }
    // The whole table as text, to compare the state before and after a failed write.
    static QStringList seriTablosu() { return tabloResmi(AktifTabloOnEki + u"SERINOHAREKET"_s); }

    int ucluKalem = 0;

private:
    TSeriNoGirisleri m_girisler;
};

TEST_F(SeriNoKalemTest, ScannedSerialsAreWrittenWithTheLinesDocumentStockAndAccount)
{
    db::Dataset kalem;
    kalemAc(kalem, ucluKalem);
    Dialogs::ScriptedAnswers cevaplar;
    // The second K-1 is refused and takes no place, so K-1, K-2 and the quoted text fill the
    // line's quantity of 3 and K-4 finds no room.
    seriNolariOkut(kalem, { u"K-1"_s, u"K-1"_s, u"K-2"_s, u"A'or'1\"True"_s, u"K-4"_s });
    // The repeated text and the fourth serial of a line of three are refused.
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"K-1 Seri No bu satırda zaten kayıtlı."_s,
            u"Bu satıra en fazla 3 seri no girilebilir (satırın miktarı kadar)."_s }));
    // The part each row shares, in the column order of seriSatirlari: the invoice, stock and
    // account come from the line, the two zeros are ISLEMKODU and DIREKTGIRIS, and 5 March 2026
    // plus 365 days ends on 5 March 2027.
    const QString ortak = u"|%1|%2|LAZER YAZICI|%3|ALFA TİCARET 12|2026-03-05|0|0|365|"
                          "2027-03-05|0"_s.arg(fatura)
                              .arg(yazici)
                              .arg(alfa);
    EXPECT_EQ(
        seriSatirlari(ucluKalem), (QStringList { u"K-1"_s + ortak, u"K-2"_s + ortak, u"A'or'1\"True"_s + ortak }));

    TfrmSeriNoEkleFatura& f = frmSeriNoEkleFatura();
    EXPECT_EQ(kontrolKalem<QLineEdit>(f, "edtMiktar")->text(), u"3"_s);
    EXPECT_EQ(kontrolKalem<QLineEdit>(f, "edtStokAdi")->text(), u"LAZER YAZICI"_s);
    EXPECT_EQ(kontrolKalem<QLineEdit>(f, "edtCariUnvan")->text(), u"ALFA TİCARET 12"_s);
    EXPECT_EQ(kontrolKalem<QLineEdit>(f, "edtFaturaTarihi")->text(), u"05.03.2026"_s);
    EXPECT_EQ(f.adoSeriNo.recordCount(), 3);
    // An added serial leaves the box empty for the next scan; a refused one stays to be corrected.
    EXPECT_EQ(kontrolKalem<QComboBox>(f, "cbSeriNo")->currentText(), u"K-4"_s);
}

TEST_F(SeriNoKalemTest, APurchaseLinesSerialIsAPurchaseOfItsSupplier)
{
    Dialogs::ScriptedAnswers cevaplar;
    // The purchase line of one carries SN-300 already: made a line of two.
    conn().exec(u"UPDATE "_s + tablo() + u" SET MIKTAR=2 WHERE CARIHAREKETID=?"_s, { alisKalem });
    db::Dataset kalem;
    kalemAc(kalem, alisKalem);
    seriNolariOkut(kalem, { u"AL-1"_s });
    // Ordered by SERINOID, so SN-300 comes first and the serial just entered is the last row.
    const QStringList satirlar = seriSatirlari(alisKalem);
    ASSERT_EQ(satirlar.size(), 2);
    const QStringList yeni = satirlar.last().split(u'|');
    EXPECT_EQ(yeni.value(0), u"AL-1"_s);
    EXPECT_EQ(yeni.value(4), QString::number(beta));
    EXPECT_EQ(yeni.value(5), u"BETA LTD"_s);
    EXPECT_EQ(yeni.value(7), u"1"_s); // ISLEMKODU
    EXPECT_EQ(yeni.value(6), u"2026-02-20"_s); // the line's own date: no header
    EXPECT_TRUE(cevaplar.texts().isEmpty());
}

TEST_F(SeriNoKalemTest, ALineWithoutStockOrOutsideTheJournalIsRefusedWithoutTheWindow)
{
    bool gosterildi = false;
    frmSeriNoEkleFatura().pencereGoster = [&](TfrmSeriNoEkleFatura&) { gosterildi = true; };
    // A hand-made row with just the three ids, so that each refusal can be provoked by changing
    // one record.
    db::MemDataset kalem;
    kalem.addField(u"CARIHAREKETID"_s, db::FieldType::Integer);
    kalem.addField(u"STOKID"_s, db::FieldType::Integer);
    kalem.addField(u"FATURAID"_s, db::FieldType::Integer);
    kalem.createDataSet();
    kalem.append();
    kalem.fieldByName(u"CARIHAREKETID"_s)->setValue(ucluKalem);
    // The journal line does have a stock; the 0 in the row handed over is enough for the refusal.
    kalem.fieldByName(u"STOKID"_s)->setValue(0);
    kalem.post();
    Dialogs::ScriptedAnswers cevaplar;
    SeriNoGirisleri().fnk_KalemSeriNoEkle(kalem);
    kalem.edit();
    // An id that no journal line has, this time with a valid stock, so the first check passes and
    // the lookup of the line is what refuses.
    kalem.fieldByName(u"CARIHAREKETID"_s)->setValue(987654);
    kalem.fieldByName(u"STOKID"_s)->setValue(yazici);
    kalem.post();
    SeriNoGirisleri().fnk_KalemSeriNoEkle(kalem);
    EXPECT_EQ(cevaplar.texts(),
        (QStringList { u"Seri No girilecek stok bulunamadı!"_s, u"İşlem yapılacak geçerli bir kayıt yok!"_s }));
    EXPECT_FALSE(gosterildi);
}

TEST_F(SeriNoKalemTest, DeleteMarksTheRowWithTimeAndUserAfterTheQuestion)
{
    db::Dataset kalem;
    kalemAc(kalem, faturaKalem);
    // No serials to type: the call only opens the form on the line and loads its rows.
    seriNolariOkut(kalem, {});
    TfrmSeriNoEkleFatura& f = frmSeriNoEkleFatura();
    ASSERT_EQ(f.adoSeriNo.recordCount(), 2); // SN-100 and SN-101; the deleted SN-400 is not listed
    // One second is taken off, so a stored time that has lost its fraction of a second still
    // counts as not earlier.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    {
        // Answers are used up in order: the No leaves both rows, the Yes on the second click takes
        // SN-100 off the list.
        Dialogs::ScriptedAnswers cevaplar { Dialogs::mrNo, Dialogs::mrYes };
        f.btnSilClick(0);
        EXPECT_EQ(f.adoSeriNo.recordCount(), 2);
        f.btnSilClick(0);
        EXPECT_EQ(
            cevaplar.texts().first(), u"Seri No hareketinin silinmesini istiyor musunuz?\rİŞLEM GERİ ALINAMAZ!"_s);
    }
    ASSERT_EQ(f.adoSeriNo.recordCount(), 1);
    EXPECT_EQ(veriseti::metin(f.adoSeriNo, u"SERINOTXT"_s), u"SN-101"_s);
    // Read from the table itself, since the marked row is no longer in the form's dataset.
    auto st = conn().query(u"SELECT SILINDI, SILINDI_USERID, SILINDI_TARIHSAAT FROM "_s + AktifTabloOnEki
        + u"SERINOHAREKET WHERE SERINOTXT='SN-100'"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), kKullaniciId);
    EXPECT_GE(fromJetDate(st->value(2).toDouble()), once);
    // The freed place takes a new serial.
    const TSeriNoKalemi k = *fnk_SeriNoKalemiOku(faturaKalem);
    // An empty text means the serial is accepted: a deleted row no longer counts towards the
    // line's quantity.
    EXPECT_EQ(fnk_KalemSeriNoKontrol(k, u"SN-102"_s), QString());
}

TEST_F(SeriNoKalemTest, AFailedWriteLeavesTheSerialsAsTheyWere)
{
    const TSeriNoKalemi k = *fnk_SeriNoKalemiOku(ucluKalem);
    // The id of the new row is turned into success or failure for the helper, which compares the
    // table's image around the failing writes.
    yazmaHatalariyla(
        [&] { return fnk_KalemSeriNoEkle(k, u"F-1"_s) > 0; }, &SeriNoKalemTest::seriTablosu, kSeriNoYazilamadi);
    // The line had no serials before, so a single row means that one write went through and the
    // failed ones left nothing behind.
    EXPECT_EQ(seriSatirlari(ucluKalem).size(), 1);
}

} // namespace
