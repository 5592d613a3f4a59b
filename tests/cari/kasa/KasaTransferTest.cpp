// Transfers between cash accounts, driven through the form's opening and commands (never shown
// modally) and through the rules: the two rows and their descriptions, the balances they move,
// the refusals that take no number, the over-balance warning, the question's "Hayır", the lists
// and a box's choice, the company currency, typed quotes, the menu's entry and failed writes.
// With ZELVO_EKRAN_GORUNTUSU set to a folder, the entry and result pages are saved there as PNG.
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaParaTransferU.h"
#include "cari/kasa/KasaTestSupport.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/JetDate.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "tests/support/YetkiSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Text the failed-write test looks for among the shown dialogs, where the transfer question comes
// before it.
const QString kHata = u"Para transferi kaydedilemedi; hiçbir kayıt yazılmadı."_s;

// The fixture's helpers write accounts and movements straight into the tables, so a test controls
// the starting balances and then sees just what the transfer itself adds.
class KasaTransferTest : public KasaDbTest {
protected:
    void SetUp() override { KasaDbTest::SetUp(); }
    void TearDown() override
    {
        // The form is one object shared by the tests, so what a test hung on it has to come off
        // here. Some callbacks capture locals of a test body by reference; one left in place would
        // point at dead variables when the next test opens the form.
        form().pencereGoster = nullptr;
        form().adoKaynakKasa.close();
        form().adoHedefKasa.close();
        // Takes off a write fault that a failing test may have left set, before the base class
        // does its own clean-up.
        yazmaHatasiKaldir();
        KasaDbTest::TearDown();
    }
    static TfrmKasaParaTransfer& form() { return frmKasaParaTransfer(); }
    // Finds a control by its object name and returns null when the name or the type does not
    // match. The callers use the result unchecked, so renaming a control in the form crashes these
    // tests instead of failing an expectation.
    template <class T> static T* kontrol(TfrmKasaParaTransfer& f, const char* ad)
    {
        return f.findChild<T*>(QString::fromLatin1(ad));
    }

    // Returns the new account's id, which the expected rows and the form's opening arguments are
    // built from.
    static int kasaEkle(const QString& ad, int tur = kbtKasa, bool eski = false, bool silindi = false)
    {
        return kasaBankaEkle(ad, tur, { { u"ESKIKASABANKA"_s, eski }, { u"SILINDI"_s, silindi } });
    }
    // Writes an incoming movement: the amount goes into ALACAK and TUTAR, which raises the
    // balance. After 1000 here and a transfer of 250 out, bakiye reads 750.
    static void hareket(int kasa, double giren, const QString& pb, bool silindi = false)
    {
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, giren }, { u"TUTAR"_s, giren }, { u"ODEMEKODU"_s, 1 },
            { u"ISLEMKODU"_s, 1 }, { u"PARABIRIMID"_s, pb }, { u"SILINDI"_s, silindi } });
    }
    // The cash balance of an account in a currency (the rows with a payment code).
    static double bakiye(int kasa, const QString& pb)
    {
        // Both ends of the date range get the same moment, taken once, so the two arguments cannot
        // differ.
        const QDateTime bugun = QDateTime::currentDateTime();
        // The kind passed is cash for bank accounts too; the over-balance test reads its bank
        // account this way and gets 150.5.
        const SqlSonuc r = TFonkDB::fnk_ExecSQLf(fnk_HSBKasaBakiye(kasa, kbtKasa, false, bugun, bugun, pb));
        for (size_t i = 0; i < r.rows.size(); ++i)
            if (r.value(int(i), u"PARABIRIMID"_s).toString() == pb)
                return r.value(int(i), u"KALANTUTAR"_s).toDouble();
        // An account without a row in the currency reads as zero, so a zero from here does not
        // tell an empty account from one that nothing was written for.
        return 0;
    }
    // The transfer rows, oldest first.
    static QStringList transferSatirlari()
    {
        // Each row comes back as one text with its columns joined by "|" and a null shown as NULL.
        // The filter on TRANSFER keeps the opening movements written by hareket out of the list,
        // and the id order puts the source row before the target row.
        return queryRows(conn(),
            u"SELECT EVRAKNO, PARABIRIMID, ISLEMKODU, ODEMEKODU, KASABANKAID, KASABANKAADI, ACIKLAMA, BORC, ALACAK, "
            "TUTAR, HAREKETTURKODU, CARIID, SILINDI, REF_NO FROM "_s
                + tablo() + u" WHERE HAREKETTURKODUTXT='TRANSFER' ORDER BY CARIHAREKETID"_s);
    }
    // Looks at the next document number without using it up: the failed-write test calls this in
    // every round and the transfer after the loop still gets 000001.
    static QString sonrakiNo() { return TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false); }

    // Types the amount and presses "TRANSFER ET >".
    static void transferEt(TfrmKasaParaTransfer& f, const QString& tutar)
    {
        // The box is emptied first so the typed digits are not added to an amount already there,
        // and the keys go through the widget's own input handling. The click runs the whole
        // command before it returns, dialogs included, so a ScriptedAnswers object must already be
        // alive in the caller.
        auto* e = kontrol<ui::NumberEdit>(f, "edtTutar");
        e->clear();
        QTest::keyClicks(e, tutar);
        kontrol<QPushButton>(f, "btnTransferEt")->click();
    }
    // A complete cash-to-cash request dated today, with both document numbers left empty so the
    // counter supplies them. Tests change single fields of it to reach the case they want.
    static TTransferIstegi istek(const TTransferHesabi& kaynak, const TTransferHesabi& hedef, const QVariant& tutar)
    {
        TTransferIstegi t;
        t.kaynakTur = kbtKasa;
        t.hedefTur = kbtKasa;
        t.kaynak = kaynak;
        t.hedef = hedef;
        t.tarih = QDate::currentDate();
        t.tutar = tutar;
        // The question shows this text and not the number, so 10.0 appears as "10". A test that
        // needs the decimal comma sets the field itself.
        t.tutarYazisi = tutar.toString();
        t.kaynakAciklama = u"giden"_s;
        t.hedefAciklama = u"gelen"_s;
        return t;
    }
};

TEST_F(KasaTransferTest, CashBoxToCashBoxWritesTwoRowsAndMovesBothBalances)
{
    const int a = kasaEkle(u"MERKEZ KASA"_s);
    const int b = kasaEkle(u"ŞUBE KASA"_s);
    // The opening amount covers the 250 transferred below, so no over-balance warning joins the
    // question and exactly one dialog is expected.
    hareket(a, 1000, u"TRY"_s);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    // Runs during fnk_FormAc in place of showing the window, with the form already filled. The
    // expectations inside it are therefore checked before the call below returns.
    form().pencereGoster = [](TfrmKasaParaTransfer& f) {
        EXPECT_EQ(kontrol<ui::LookupComboBox>(f, "lcbKaynakKasa")->currentText(), u"MERKEZ KASA"_s);
        EXPECT_EQ(kontrol<ui::LookupComboBox>(f, "lcbHedefKasa")->currentText(), u"ŞUBE KASA"_s);
        // Each side's description names the other account: the source row tells where the money
        // went, the target row where it came from. The two texts space their hyphens differently
        // and are compared to the letter.
        EXPECT_EQ(kontrol<QLineEdit>(f, "edtKaynakAciklama")->text(), u"ŞUBE KASA TRY - Para Gönderildi-Transfer"_s);
        EXPECT_EQ(kontrol<QLineEdit>(f, "edtHedefAciklama")->text(), u"MERKEZ KASA TRY - Para Alındı - Transfer"_s);
        goruntu(f, u"transfer-giris.png"_s);
        transferEt(f, u"250"_s);
        EXPECT_EQ(f.aktifSayfa(), TfrmKasaParaTransfer::Sayfa::Sonuc);
        // A successful transfer empties the number boxes and the amount; the numbers it used are
        // found in the rows, compared further down.
        EXPECT_TRUE(kontrol<QLineEdit>(f, "edtKaynakEvrakNo")->text().isEmpty());
        EXPECT_TRUE(kontrol<QLineEdit>(f, "edtHedefEvrakNo")->text().isEmpty());
        EXPECT_DOUBLE_EQ(kontrol<ui::NumberEdit>(f, "edtTutar")->value().toDouble(), 0);
        goruntu(f, u"transfer-sonuc.png"_s);
    };
    // The first two arguments are the kinds of source and target, the last two an account for each
    // side. Zero leaves that side's list unrestricted.
    EXPECT_EQ(form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0), 0);
    EXPECT_EQ(form().baslik(), u"KASA > KASA NAKİT TRANSFERİ"_s);
    EXPECT_EQ(cevap.texts(),
        QStringList { u"MERKEZ KASA kaynağından \rŞUBE KASA hedefine \r250 TRY Tutarında \rpara transferi yapmak "
                      "istiyor musunuz? "_s });
    ASSERT_EQ(cevap.shown().size(), 1u);
    EXPECT_EQ(cevap.shown()[0].title, u"TRANSFER"_s); // the question's own caption

    // The ids are part of the expected rows. The source row has operation code 0 with 250 as
    // debit, the target row code 1 with 250 as credit, and TUTAR is 250 on both.
    const QString sa = QString::number(a), sb = QString::number(b);
    EXPECT_EQ(transferSatirlari(),
        (QStringList {
            u"000001|TRY|0|1|"_s + sa + u"|MERKEZ KASA|ŞUBE KASA TRY - Para Gönderildi-Transfer|250|0|250|0|0|0|NULL"_s,
            u"000002|TRY|1|1|"_s + sb
                + u"|ŞUBE KASA|MERKEZ KASA TRY - Para Alındı - Transfer|0|250|250|0|0|0|NULL"_s }));
    // Dates: the transfer date without time; the entry time now, the same on both rows.
    const QStringList tarihler = queryRows(
        conn(), u"SELECT TARIH, ODEMETARIHI, SAAT FROM "_s + tablo() + u" WHERE HAREKETTURKODUTXT='TRANSFER'"_s);
    ASSERT_EQ(tarihler.size(), 2);
    // Comparing the whole texts shows that one entry time was used for the two rows; two separate
    // clock readings could differ.
    EXPECT_EQ(tarihler[0], tarihler[1]);
    const QStringList t = tarihler[0].split(u'|');
    // A Jet date counts days and holds the time as the fraction, so a date without time equals the
    // value for midnight.
    const double bugun = toJetDate(QDate::currentDate(), QTime(0, 0));
    EXPECT_DOUBLE_EQ(t[0].toDouble(), bugun);
    EXPECT_DOUBLE_EQ(t[1].toDouble(), bugun);
    // One minute, written as a fraction of a day, is the slack allowed between the write and this
    // check.
    EXPECT_NEAR(t[2].toDouble(), toJetDate(QDateTime::currentDateTime()), 1.0 / 24 / 60);

    EXPECT_DOUBLE_EQ(bakiye(a, u"TRY"_s), 750);
    EXPECT_DOUBLE_EQ(bakiye(b, u"TRY"_s), 250);
}

TEST_F(KasaTransferTest, RefusalsSaySoAskNothingWriteNothingAndTakeNoNumber)
{
    // The accounts are filled by hand as id, name, currency and balance. No movement is written
    // for the 1000, which exists only in the request.
    const TTransferHesabi a { kasaEkle(u"A"_s), u"A"_s, u"TRY"_s, 1000 };
    const TTransferHesabi b { kasaEkle(u"B"_s), u"B"_s, u"TRY"_s, 0 };
    const QString pos
        = u"Kredi kartı (POS) hesaplarıyla para transferi yapılamaz. Lütfen bir kasa veya banka hesabı seçin."_s;
    struct Durum {
        const char* ad;
        TTransferIstegi t;
        QString mesaj;
    };
    TTransferIstegi kartSistemi = istek(a, b, 100);
    kartSistemi.kaynakTur = kbtPos;
    // An empty account has id 0, which counts as nothing chosen.
    TTransferIstegi hedefsiz = istek(a, {}, 100);
    TTransferIstegi tarihsiz = istek(a, b, 100);
    tarihsiz.tarih = {};
    const Durum durumlar[] = {
        { "same account", istek(a, a, 100), u"Kaynak ve hedef kasa aynı olamaz."_s },
        { "zero", istek(a, b, 0.0), u"Aktarma tutarı Sıfır (0) olamaz."_s },
        { "empty amount", istek(a, b, QVariant()), u"Aktarma tutarı Sıfır (0) olamaz."_s },
        { "negative", istek(a, b, -5.0), u"Aktarma tutarı Sıfırdan (0) küçük olamaz."_s },
        { "below a kuruş", istek(a, b, 0.004), u"Aktarma tutarı Sıfır (0) olamaz."_s },
        { "thirty digits", istek(a, b, 123456789012345678901234567890.0),
            u"Girilen sayı çok büyük: en fazla 999.999.999.999,99 girilebilir."_s },
        { "no target account", hedefsiz, u"Kaynak ve hedef kasa seçilmelidir."_s },
        { "no date", tarihsiz, u"Transfer tarihi girilmemiş."_s },
        { "card terminal", kartSistemi, pos },
    };
    for (const Durum& d : durumlar) {
        // No answer is prepared, and the list of texts must hold the refusal alone. That shows
        // both that the question was not reached and that one fault gives one message.
        Dialogs::ScriptedAnswers cevap;
        EXPECT_FALSE(fnk_TransferYap(d.t).kaydedildi) << d.ad;
        EXPECT_EQ(cevap.texts(), QStringList { d.mesaj }) << d.ad;
    }
    EXPECT_TRUE(transferSatirlari().isEmpty());
    // A refusal must come before the counter is touched, otherwise refused attempts would leave
    // gaps in the document numbers.
    EXPECT_EQ(sonrakiNo(), u"000001"_s);
}

TEST_F(KasaTransferTest, AnAmountAboveTheBalanceWarnsAndStillTransfersToTheBank)
{
    // The balance of 100 is given twice: here for the request, and below as a real movement that
    // bakiye can read after the transfer.
    const TTransferHesabi kasa { kasaEkle(u"KASA"_s), u"KASA"_s, u"TRY"_s, 100 };
    // The bank account has no currency of its own here. The amount still arrives in TRY, the
    // source's currency, as the last check shows.
    const TTransferHesabi banka { kasaEkle(u"ZİRAAT"_s, kbtBanka), u"ZİRAAT"_s, {}, 0 };
    hareket(kasa.id, 100, u"TRY"_s);
    TTransferIstegi t = istek(kasa, banka, 150.5);
    t.hedefTur = kbtBanka;
    // The number's own text would be "150.5"; the question is expected to show the amount with the
    // comma the user types.
    t.tutarYazisi = u"150,5"_s;
    t.kaynakEvrakNo = u"K-1"_s;

    // One answer is enough for two dialogs, because the warning only informs and the question
    // alone needs a reply.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    const TTransferSonucu r = fnk_TransferYap(t);
    ASSERT_TRUE(r.kaydedildi);
    EXPECT_EQ(cevap.texts(),
        (QStringList { u"UYARI!! \rTransfer etmek istediğiniz Tutar kasada mevcut olan tutardan fazla!!"_s,
            u"KASA kaynağından \rZİRAAT hedefine \r150,5 TRY Tutarında \rpara transferi yapmak istiyor musunuz? "_s }));
    // A typed number is kept; only the empty one took the counter's next.
    EXPECT_EQ(r.kaynakEvrakNo, u"K-1"_s);
    EXPECT_EQ(r.hedefEvrakNo, u"000001"_s);
    // The payment code follows the kind of each side: 1 on the cash row and 2 on the bank row.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT EVRAKNO, ODEMEKODU, KASABANKAID FROM "_s + tablo()
                      + u" WHERE HAREKETTURKODUTXT='TRANSFER' ORDER BY CARIHAREKETID"_s),
        (QStringList { u"K-1|1|"_s + QString::number(kasa.id), u"000001|2|"_s + QString::number(banka.id) }));
    // The warning does not stop the transfer, so the source goes below zero: 100 - 150.5 = -50.5.
    EXPECT_DOUBLE_EQ(bakiye(kasa.id, u"TRY"_s), -50.5);
    EXPECT_DOUBLE_EQ(bakiye(banka.id, u"TRY"_s), 150.5);
}

// Each side writes a row of its own kind: a user whose cash or bank area is closed transfers only
// between accounts of the areas left open.
TEST_F(KasaTransferTest, ATransferNeedsTheAreasOfBothItsSides)
{
    const TTransferHesabi kasa { kasaEkle(u"KASA"_s), u"KASA"_s, u"TRY"_s, 1000 };
    const TTransferHesabi kasa2 { kasaEkle(u"KASA 2"_s), u"KASA 2"_s, u"TRY"_s, 0 };
    const TTransferHesabi banka { kasaEkle(u"ZİRAAT"_s, kbtBanka), u"ZİRAAT"_s, u"TRY"_s, 1000 };
    const TTransferHesabi banka2 { kasaEkle(u"HALK"_s, kbtBanka), u"HALK"_s, u"TRY"_s, 0 };
    // Builds a request for 10 with the kinds set per side, since istek makes both sides cash.
    const auto cift = [](const TTransferHesabi& k, int kTur, const TTransferHesabi& h, int hTur) {
        TTransferIstegi t = istek(k, h, 10.0);
        t.kaynakTur = kTur;
        t.hedefTur = hTur;
        return t;
    };
    // The refusal carries the message of the area that is closed: 252 for bank, 202 for cash. A
    // mixed transfer is refused whichever of its sides is closed, and in either direction.
    const QString bankaKapali = fnk_EkranYetkisizMesaji(252);
    const QString kasaKapali = fnk_EkranYetkisizMesaji(202);
    const struct {
        const char* ad;
        QString kapali; // the closed menu area, if any
        TTransferIstegi t;
        QString red; // empty: written
    } durumlar[] = {
        { "cash to bank, bank closed", u"ScrMDLBanka"_s, cift(kasa, kbtKasa, banka, kbtBanka), bankaKapali },
        { "bank to cash, bank closed", u"ScrMDLBanka"_s, cift(banka, kbtBanka, kasa, kbtKasa), bankaKapali },
        { "cash to cash, bank closed", u"ScrMDLBanka"_s, cift(kasa, kbtKasa, kasa2, kbtKasa), {} },
        { "cash to bank, cash closed", u"ScrMDLKasa"_s, cift(kasa, kbtKasa, banka, kbtBanka), kasaKapali },
        { "bank to bank, cash closed", u"ScrMDLKasa"_s, cift(banka, kbtBanka, banka2, kbtBanka), {} },
        { "cash to bank, both open", {}, cift(kasa, kbtKasa, banka, kbtBanka), {} },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Every case sets its closed areas anew, with an empty list for none, so a restriction
        // from the case before does not carry over.
        menuKisitlaGiris(kKullaniciId, d.kapali.isEmpty() ? QStringList() : QStringList { d.kapali });
        // Rows written by earlier cases stay in the table, so each case is judged by the
        // difference: two more rows when written, none when refused.
        const int once = int(transferSatirlari().size());
        // The answer is ready for refused cases too, but stays unused there; the list of texts
        // shows that the refusal was the only dialog.
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        EXPECT_EQ(fnk_TransferYap(d.t).kaydedildi, d.red.isEmpty());
        if (d.red.isEmpty()) {
            EXPECT_EQ(int(transferSatirlari().size()), once + 2);
        } else {
            EXPECT_EQ(cevap.texts(), QStringList { d.red });
            EXPECT_EQ(int(transferSatirlari().size()), once);
        }
    }
}

TEST_F(KasaTransferTest, AnsweringNoWritesNothingAndTakesNoNumber)
{
    kasaEkle(u"A"_s);
    kasaEkle(u"B"_s);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
    form().pencereGoster = [](TfrmKasaParaTransfer& f) {
        transferEt(f, u"10"_s);
        // Declining leaves the user on the entry page, with the number box still empty, so the
        // same entry can be sent again.
        EXPECT_EQ(f.aktifSayfa(), TfrmKasaParaTransfer::Sayfa::Giris);
        EXPECT_TRUE(kontrol<QLineEdit>(f, "edtKaynakEvrakNo")->text().isEmpty());
    };
    form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0);
    // The "no" must have been used up. Without this check the test would also pass if the transfer
    // stopped before asking, since that writes nothing either.
    EXPECT_EQ(cevap.pending(), 0);
    EXPECT_TRUE(transferSatirlari().isEmpty());
    EXPECT_EQ(sonrakiNo(), u"000001"_s);
}

TEST_F(KasaTransferTest, ASourceWithoutMovementsTransfersInTheCompanyCurrency)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"USD"_s; // not the column's default
    kasaEkle(u"BOŞ KASA"_s);
    kasaEkle(u"B"_s);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    form().pencereGoster = [](TfrmKasaParaTransfer& f) {
        EXPECT_EQ(kontrol<QLineEdit>(f, "edtHedefAciklama")->text(), u"BOŞ KASA USD - Para Alındı - Transfer"_s);
        transferEt(f, u"20"_s);
    };
    form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0);
    // No movements were entered in this test, so the table holds just the two transfer rows and a
    // single distinct value means both are in USD.
    EXPECT_EQ(queryRows(conn(), u"SELECT DISTINCT PARABIRIMID FROM "_s + tablo()), QStringList { u"USD"_s });
    EXPECT_EQ(transferSatirlari().size(), 2);
}

TEST_F(KasaTransferTest, ListsHoldOneEntryPerAccountAndCurrencyAndAChoiceBecomesCurrent)
{
    const int a = kasaEkle(u"A"_s);
    const int eski = kasaEkle(u"ESKİ"_s, kbtKasa, true);
    kasaEkle(u"SİLİNMİŞ"_s, kbtKasa, false, true);
    const int banka = kasaEkle(u"BANKA"_s, kbtBanka);
    // Movements in two currencies give account A two entries, each with its own balance.
    hareket(a, 1000, u"TRY"_s);
    hareket(a, 50, u"EUR"_s);
    hareket(a, 7, u"EUR"_s, true); // deleted: not counted
    hareket(banka, 5, u"TRY"_s);

    // An empty callback opens the form and returns at once. The lists stay open afterwards, which
    // lets the checks read them from outside.
    form().pencereGoster = [](TfrmKasaParaTransfer&) {};
    form().fnk_FormAc(kbtKasa, kbtBanka, 0, 0);
    // Reads by row index and does not step through the records, because the current record is the
    // form's selection and is checked next.
    const auto entries = [](db::Dataset& d) {
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"KASABANKAADI"_s)).toString() + u'|'
                    + d.valueAt(i, d.fieldIndex(u"TT_PARABIRIMID"_s)).toString() + u'|'
                    + d.valueAt(i, d.fieldIndex(u"TT_KALANTUTARTXT"_s)).toString();
        return out;
    };
    // Retired accounts are offered, deleted ones and other kinds are not.
    EXPECT_EQ(entries(form().adoKaynakKasa), (QStringList { u"A|EUR|50,00"_s, u"A|TRY|1.000,00"_s, u"ESKİ||0,00"_s }));
    EXPECT_EQ(entries(form().adoHedefKasa), QStringList { u"BANKA|TRY|5,00"_s });
    auto* kutu = kontrol<ui::LookupComboBox>(form(), "lcbKaynakKasa");
    EXPECT_EQ(kutu->listColumnCaption(0), u"KASA/BANKA ADI"_s);
    EXPECT_EQ(kutu->listColumnCaption(1), u"TUTAR"_s);
    EXPECT_EQ(kutu->listColumnCaption(2), u"PB"_s);
    EXPECT_EQ(kutu->listColumnCaption(3), u"ID"_s);
    // Before any choice the first entry, A in EUR, is the current one.
    EXPECT_EQ(fnk_TransferHesabi(form().adoKaynakKasa).paraBirimi, u"EUR"_s);

    // Choosing the TRY entry makes it current and writes the descriptions anew.
    kontrol<QLineEdit>(form(), "edtKaynakAciklama")->setText(u"elle yazıldı"_s);
    // Qt's combo boxes do not emit activated when code changes the index, so the signal is sent by
    // hand to stand for a user's pick. Index 1 is A in TRY in the list compared above.
    kutu->setCurrentIndex(1);
    Q_EMIT kutu->activated(1);
    const TTransferHesabi secilen = fnk_TransferHesabi(form().adoKaynakKasa);
    EXPECT_EQ(secilen.id, a);
    EXPECT_EQ(secilen.paraBirimi, u"TRY"_s);
    EXPECT_DOUBLE_EQ(secilen.kalan, 1000);
    // The text typed by hand is replaced: a choice rewrites the description even when the user has
    // edited it.
    EXPECT_EQ(kontrol<QLineEdit>(form(), "edtKaynakAciklama")->text(), u"BANKA TRY - Para Gönderildi-Transfer"_s);

    // Two lists of one kind start on different entries; one opened from a row lists only it.
    form().fnk_FormAc(kbtKasa, kbtKasa, eski, 0);
    EXPECT_EQ(entries(form().adoKaynakKasa), QStringList { u"ESKİ||0,00"_s });
    EXPECT_EQ(kutu->currentText(), u"ESKİ"_s);
    // With ESKİ as the source, the target can stay on its first record, as the two sides already
    // differ.
    EXPECT_EQ(form().adoHedefKasa.recNo(), 1);
}

TEST_F(KasaTransferTest, QuotesAndPercentSignsAreStoredAsTyped)
{
    const TTransferHesabi a { kasaEkle(u"A"_s), u"A"_s, u"TRY"_s, 100 };
    const TTransferHesabi b { kasaEkle(u"O'NEIL %_ KASA"_s), u"O'NEIL %_ KASA"_s, u"TRY"_s, 0 };
    TTransferIstegi t = istek(a, b, 10.0);
    // The texts hold quotes, LIKE wildcards and pieces of SQL. Each would break the statement or
    // change its meaning if it were pasted in, so reading them back unchanged shows they travelled
    // as values.
    t.kaynakEvrakNo = u"A'1%_"_s;
    t.hedefEvrakNo = u"B\"2');--"_s;
    t.kaynakAciklama = u"it's 50% \"done\""_s;
    t.hedefAciklama = u"'; DELETE FROM x; --"_s;
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    ASSERT_TRUE(fnk_TransferYap(t).kaydedildi);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT EVRAKNO, ACIKLAMA, KASABANKAADI FROM "_s + tablo()
                      + u" WHERE HAREKETTURKODUTXT='TRANSFER' ORDER BY CARIHAREKETID"_s),
        (QStringList { u"A'1%_|it's 50% \"done\"|A"_s, u"B\"2');--|'; DELETE FROM x; --|O'NEIL %_ KASA"_s }));
}

TEST_F(KasaTransferTest, TheEllipsisFillsOnlyAnEmptyNumberBox)
{
    kasaEkle(u"A"_s);
    form().pencereGoster = [](TfrmKasaParaTransfer& f) {
        auto* no = kontrol<QLineEdit>(f, "edtHedefEvrakNo");
        // The first press takes 000001 from the counter. The second finds the box filled and must
        // take nothing.
        kontrol<QPushButton>(f, "btnHedefEvrakNo")->click();
        EXPECT_EQ(no->text(), u"000001"_s);
        kontrol<QPushButton>(f, "btnHedefEvrakNo")->click();
        EXPECT_EQ(no->text(), u"000001"_s);
        no->clear();
    };
    form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0);
    // A second number taken would make this 000003. Emptying the box does not return the first
    // one, so it is not 000001 either.
    EXPECT_EQ(sonrakiNo(), u"000002"_s);
}

// The number "…" of a side whose kind's area is closed is not offered, and pressed all the same it
// is refused without taking a number from the counter; the open side's still takes one.
TEST_F(KasaTransferTest, ASideOfAClosedAreaTakesNoNumber)
{
    kasaEkle(u"A"_s);
    kasaEkle(u"Z"_s, kbtBanka);
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLBanka"_s });
    form().pencereGoster = [](TfrmKasaParaTransfer& f) {
        // Shown without a modal loop, so the callback goes on and can look at which buttons the
        // form has hidden.
        f.show();
        auto* kaynak = kontrol<QPushButton>(f, "btnKaynakEvrakNo");
        auto* hedef = kontrol<QPushButton>(f, "btnHedefEvrakNo");
        EXPECT_FALSE(kaynak->isHidden());
        EXPECT_TRUE(hedef->isHidden());
        Dialogs::ScriptedAnswers cevap;
        // Qt delivers click() to a hidden button as long as it is enabled, so this reaches the
        // command behind it and tests that the command checks the area itself.
        hedef->click();
        EXPECT_EQ(cevap.texts(), QStringList { fnk_EkranYetkisizMesaji(252) });
        EXPECT_TRUE(kontrol<QLineEdit>(f, "edtHedefEvrakNo")->text().isEmpty());
        kaynak->click();
        EXPECT_EQ(kontrol<QLineEdit>(f, "edtKaynakEvrakNo")->text(), u"000001"_s);
        kontrol<QLineEdit>(f, "edtKaynakEvrakNo")->clear();
        f.hide();
    };
    form().fnk_FormAc(kbtKasa, kbtBanka, 0, 0);
    // One number was taken, by the source side; the refused press on the target side left the
    // counter alone.
    EXPECT_EQ(sonrakiNo(), u"000002"_s);
}

TEST_F(KasaTransferTest, TheMenuEntryOpensTheFormWithItsKindsAndRefusesCardTerminals)
{
    TEkranKaydi k;
    // Fills the transfer entry of a local registry, so the calls below take the same way in as a
    // menu command.
    fnk_KasaTransferKaydet(k);
    ASSERT_TRUE(k.frmKasaParaTransfer.hazir());
    const struct {
        int kaynak, hedef;
        QString baslik;
    } menuler[] = {
        { 1, 1, u"KASA > KASA NAKİT TRANSFERİ"_s }, // 205
        { 1, 2, u"KASA > BANKA NAKİT TRANSFERİ"_s }, // 206
        { 2, 2, u"BANKA > BANKA NAKİT TRANSFERİ"_s }, // 255
        { 2, 1, u"BANKA > KASA NAKİT TRANSFERİ"_s }, // 256
    };
    for (const auto& m : menuler) {
        QString gorulen;
        // The title is caught while the form opens. The lambda refers to a variable of this round,
        // and the next round or the code after the loop replaces it before the form is opened
        // again.
        form().pencereGoster = [&gorulen](TfrmKasaParaTransfer& f) { gorulen = f.baslik(); };
        k.frmKasaParaTransfer.cagri(m.kaynak, m.hedef, 0, 0);
        EXPECT_EQ(gorulen, m.baslik);
        EXPECT_EQ(form().aktifSayfa(), TfrmKasaParaTransfer::Sayfa::Giris);
    }
    // The title function still has a name for the card kind, although opening the form with such
    // an account is refused below.
    EXPECT_EQ(fnk_TransferBasligi(kbtPos, kbtBanka), u"K.KARTI > BANKA NAKİT TRANSFERİ"_s);

    // The cash list's transfer from a card terminal's row.
    const int pos = kasaEkle(u"POS"_s, kbtPos);
    // Stays false because the refusal comes before the window would be shown.
    bool gosterildi = false;
    form().pencereGoster = [&gosterildi](TfrmKasaParaTransfer&) { gosterildi = true; };
    Dialogs::ScriptedAnswers cevap;
    k.frmKasaParaTransfer.cagri(kbtPos, kbtKasa, pos, 0);
    EXPECT_FALSE(gosterildi);
    EXPECT_EQ(cevap.texts(),
        QStringList {
            u"Kredi kartı (POS) hesaplarıyla para transferi yapılamaz. Lütfen bir kasa veya banka hesabı seçin."_s });
}

TEST_F(KasaTransferTest, AFailedWriteKeepsNoRowGivesTheNumbersBackAndShowsNoResultPage)
{
    const int a = kasaEkle(u"A"_s);
    kasaEkle(u"B"_s);
    hareket(a, 100, u"TRY"_s);
    // A picture of the movement table before the attempts; after each failed one the table must
    // match it exactly.
    const QStringList once = tabloResmi(tablo());
    // The writes of a transfer: the two numbers, the source row, the target row, the two links.
    for (int n = 1; n <= 6; ++n) {
        // Makes the n-th write fail, counted across the movement table and the code table that
        // holds the number counter. With n = 1 nothing has been written yet; with n = 6 both
        // numbers and both rows exist and have to be undone.
        yazmaHatasiKur(n, { tablo(), AktifTabloOnEki + u"Kodlar"_s });
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        form().pencereGoster = [](TfrmKasaParaTransfer& f) {
            transferEt(f, u"30"_s);
            EXPECT_EQ(f.aktifSayfa(), TfrmKasaParaTransfer::Sayfa::Giris);
        };
        form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0);
        // Looks for the message among all texts, as the transfer question was shown and answered
        // before the write failed.
        EXPECT_TRUE(cevap.texts().contains(kHata)) << n;
        // The fault comes off before the checks and before the next round sets its own.
        yazmaHatasiKaldir();
        EXPECT_EQ(tabloResmi(tablo()), once) << n;
        // The numbers go back together with the rows; if they did not, the second round would
        // already see a higher number here.
        EXPECT_EQ(sonrakiNo(), u"000001"_s) << n;
        EXPECT_TRUE(butunlukTamam()) << n;
    }
    // Without a fault the same transfer goes through with the first numbers.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    form().pencereGoster = [](TfrmKasaParaTransfer& f) { transferEt(f, u"30"_s); };
    form().fnk_FormAc(kbtKasa, kbtKasa, 0, 0);
    EXPECT_EQ(form().aktifSayfa(), TfrmKasaParaTransfer::Sayfa::Sonuc);
    EXPECT_EQ(queryRows(conn(), u"SELECT EVRAKNO FROM "_s + tablo() + u" WHERE HAREKETTURKODUTXT='TRANSFER'"_s),
        (QStringList { u"000001"_s, u"000002"_s }));
}

} // namespace
