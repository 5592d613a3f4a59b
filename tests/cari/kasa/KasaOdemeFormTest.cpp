// The collection and payment form driven through its opening and commands on a temporary company
// database: what a payment or a collection writes and does to the cash balance, the card stamp,
// the checks and where they put the focus, the captions by payment code, the new row that ignores
// the passed row, the invoice redirect, editing, the pickers, the bulk name refresh and the keys.
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaOdemeTestSupport.h"
#include "platform/db/JetDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using Sayfa = TfrmKasaBankaOdeme::Sayfa;

// Each test fills the temporary database with kasaEkle, kartEkle and hareketEkle, then opens the
// form with fnk_Hazirla, or with fnk_KBOdeme or yeniOdeme when the whole visit matters. Fields of
// the open row are set through yaz, btnDevamClick checks the movement page and moves to the
// counterpart page, and btnKaydetClick saves. Outcomes are read back from the stored row with
// deger and from the form's page, focus and captions. The steps in adimlar run while fnk_KBOdeme
// shows the form, and gosterilen counts the showings. A ScriptedAnswers object collects message
// texts while in scope, so tests create it right before the step they watch.
class KasaOdemeForm : public KasaOdemeDb { };

// Both sides are saved on the same account, so the second pass starts from the balance the first
// one left; that is why the change is compared and not the balance itself.
TEST_F(KasaOdemeForm, PaymentLowersAndCollectionRaisesTheCashBalance)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    // A side code with what the save must make of 100: side 0 puts it in BORC and moves the
    // balance by -100, side 1 puts it in ALACAK and moves it by +100. The other column must be 0.
    struct Durum {
        int taraf;
        double borc, alacak, bakiyeFarki;
    };
    for (const Durum& d : { Durum { 0, 100, 0, -100 }, Durum { 1, 0, 100, 100 } }) {
        SCOPED_TRACE(d.taraf);
        // Read anew in each pass; a value taken once before the loop would make the second
        // difference 0 instead of 100.
        const double once = bakiye(kasa);
        Dialogs::ScriptedAnswers s;
        const tfCariHarInfo r = yeniOdeme(kasa, cari, 1, d.taraf, 100);
        EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();
        ASSERT_GT(r.ch_CariHareketID, 0);
        EXPECT_EQ(f().aktifSayfa(), Sayfa::Sonuc);
        EXPECT_EQ(r.ch_CariID, cari);
        EXPECT_EQ(r.ch_IslemKodu, d.taraf);
        EXPECT_EQ(r.ch_OdemeKodu, 1);
        // The date holds the day only, at midnight; the time of day has its own SAAT field.
        EXPECT_EQ(r.ch_Tarih, QDateTime(QDate::currentDate(), QTime(0, 0)));
        const int id = r.ch_CariHareketID;
        EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), d.borc);
        EXPECT_EQ(deger(id, u"ALACAK"_s).toDouble(), d.alacak);
        EXPECT_EQ(deger(id, u"TUTAR"_s).toDouble(), 100);
        EXPECT_EQ(deger(id, u"HAREKETTURKODU"_s).toInt(), 0);
        EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), u"Merkez Kasa"_s);
        EXPECT_EQ(deger(id, u"UNVAN"_s).toString(), u"Yıldız Gıda"_s);
        EXPECT_EQ(deger(id, u"PARABIRIMID"_s).toString(), u"TRY"_s);
        // The call hands over no document number, so a filled one was given by the save.
        EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
        EXPECT_TRUE(deger(id, u"VADETARIHI"_s).isNull());
        EXPECT_TRUE(deger(id, u"REF_NO"_s).toString().isEmpty());
        // The cash side is judged from the balance, not from the row, so a row with the right
        // columns that failed to count for its account would still be caught.
        EXPECT_DOUBLE_EQ(bakiye(kasa) - once, d.bakiyeFarki);
    }
    EXPECT_FALSE(kartDegeri(cari, u"LASTUPDATE_HAREKET"_s).isNull());
    // The result page shows the saved row.
    EXPECT_EQ(f().findChild<QLineEdit*>(u"edtSonucTutar"_s)->text(), u"100,00 TRY"_s);
    EXPECT_EQ(f().findChild<QLineEdit*>(u"edtSonucKasaBanka"_s)->text(), u"Merkez Kasa"_s);
    // One showing for each pass of the loop.
    EXPECT_EQ(gosterilen, 2);
}

// Card id 0 stands for no counterpart: the row is still saved, with CARIID 0 and an empty name.
TEST_F(KasaOdemeForm, RowWithoutAccountKeepsNoCardAndStampsNone)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    // A bystander card: a stamp on it would mean that the update was not limited to the row's own
    // card.
    const int baska = kartEkle(u"Dokunulmaz Ltd."_s);
    const tfCariHarInfo r = yeniOdeme(kasa, 0, 1, 1, 40);
    ASSERT_GT(r.ch_CariHareketID, 0);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"CARIID"_s).toInt(), 0);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"UNVAN"_s).toString(), QString());
    EXPECT_TRUE(kartDegeri(baska, u"LASTUPDATE_HAREKET"_s).isNull());
}

// 1.005 is a rounding edge. As a double it lies slightly below that value, so multiplying by 100
// and rounding gives 100 kurus, while the expected result is 101. TUTAR and the side column must
// both hold the rounded amount, or the row would disagree with itself.
TEST_F(KasaOdemeForm, AmountIsSavedInWholeKurus)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const tfCariHarInfo r = yeniOdeme(kasa, 0, 1, 1, 1.005);
    ASSERT_GT(r.ch_CariHareketID, 0);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"TUTAR"_s).toDouble(), 1.01);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"ALACAK"_s).toDouble(), 1.01);
}

// Every case spoils a row that is otherwise ready to go on, then presses both buttons: each must
// give the same single message, leave the page and focus where the mistake is, and write no row.
TEST_F(KasaOdemeForm, ChecksStopAtTheFirstFailureAndKeepTheUserOnTheField)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    // yazilan spoils the row, mesaj is the one message expected, odak is the object name of the
    // widget that must have the focus, and sayfa is the page the form must stay on.
    struct Durum {
        std::string ad;
        std::function<void()> yazilan;
        QString mesaj;
        const char16_t* odak;
        Sayfa sayfa;
    };
    // 0.004 is refused as zero because it comes to 0,00 in whole kurus. The bank account gets the
    // same message as no account, since the form is opened with code 1, which takes cash accounts.
    // The thirty-digit amount is far above the limit named in its message.
    const std::vector<Durum> durumlar = {
        { "no cash account", [] { yaz(u"KASABANKAID"_s, 0); }, u"Kasa/Banka Seçilmemiş"_s, u"cbKasaBanka",
            Sayfa::Hareket },
        { "another kind's account", [=] { yaz(u"KASABANKAID"_s, banka); }, u"Kasa/Banka Seçilmemiş"_s, u"cbKasaBanka",
            Sayfa::Hareket },
        { "amount 0", [] { yaz(u"TUTAR"_s, 0.004); }, u"Tutar Sıfır Girdiniz."_s, u"edtTutar", Sayfa::Hareket },
        { "negative amount", [] { yaz(u"TUTAR"_s, -100.0); }, u"Tutar Sıfırdan Küçük Olamaz."_s, u"edtTutar",
            Sayfa::Hareket },
        { "thirty digits", [] { yaz(u"TUTAR"_s, 123456789012345678901234567890.0); },
            u"Girilen sayı çok büyük: en fazla 999.999.999.999,99 girilebilir."_s, u"edtTutar", Sayfa::Hareket },
        { "no payment date", [] { yaz(u"ODEMETARIHI"_s, QVariant()); }, u"HATA: Odeme Tarihi Girilmemiş."_s,
            u"edtOdemeTarihi", Sayfa::Hareket },
        { "the first failure only",
            [] {
                // Both fields are bad, and the amount is checked before the date, so the date's
                // message must not appear.
                yaz(u"TUTAR"_s, 0.0);
                yaz(u"ODEMETARIHI"_s, QVariant());
            },
            u"Tutar Sıfır Girdiniz."_s, u"edtTutar", Sayfa::Hareket },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Reopening starts a new row, so a value spoiled by one case cannot reach the next.
        ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, 0, 1, faitYeniEkle));
        // A valid amount comes first, so that the cases about the account or the date are not
        // stopped by the amount check. yazilan runs after it and may overwrite it.
        yaz(u"TUTAR"_s, 50.0);
        d.yazilan();
        // Created after the opening, so the list holds only what the two clicks say.
        Dialogs::ScriptedAnswers s;
        f().btnDevamClick();
        EXPECT_EQ(s.texts(), QStringList { d.mesaj });
        EXPECT_EQ(f().aktifSayfa(), d.sayfa);
        EXPECT_EQ(f().odakAlani()->objectName(), QString::fromUtf16(d.odak));
        // " KAYDET" asks the same before it writes anything.
        f().btnKaydetClick();
        // The texts add up while s is in scope: the first click's message, then the same one from
        // the save.
        EXPECT_EQ(s.texts(), (QStringList { d.mesaj, d.mesaj }));
        EXPECT_EQ(hareketSayisi(), 0);
    }

    // A salary row needs its employee; the account form's row does not.
    ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, 0, 1, faitYeniEkle));
    yaz(u"TUTAR"_s, 50.0);
    // The account and the amount are valid, so this moves on to the counterpart page, where the
    // salary kind 50 is chosen.
    f().btnDevamClick();
    f().fnk_HareketTuruSec(50);
    Dialogs::ScriptedAnswers s;
    // The missing employee stops the save, not the step before it, so the user stays on the
    // counterpart page with the focus on the button that opens the picker.
    f().btnKaydetClick();
    EXPECT_EQ(s.texts(), QStringList { u"Personel Seçilmemiş. Lütfen İlgili Personeli Seçin."_s });
    EXPECT_EQ(f().aktifSayfa(), Sayfa::Cari);
    EXPECT_EQ(f().odakAlani()->objectName(), u"btnPersonelSec"_s);
    EXPECT_EQ(hareketSayisi(), 0);
}

// One account of each kind exists, and the payment code passed at opening must pick the titles,
// the side captions and the accounts on offer. Code 0 behaves as cash.
TEST_F(KasaOdemeForm, CaptionsAndTheCashAccountListFollowThePaymentCode)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    const int pos = kasaEkle(u"Pos Cihazı"_s, kbtPos);
    // Gives the bank a balance in a currency other than the new row's TRY: 300 in ALACAK less 50
    // in BORC leaves the 250,00 USD read further down.
    hareketEkle({ { u"KASABANKAID"_s, banka }, { u"ALACAK"_s, 300.0 }, { u"BORC"_s, 50.0 }, { u"ODEMEKODU"_s, 2 },
        { u"PARABIRIMID"_s, u"USD"_s } });
    // taraflar holds the caption of side 0, then that of side 1; kasaId is the one account the
    // list may offer. Trailing blanks in the captions are part of the compared text.
    struct Durum {
        int kod;
        QString pencere, baslik;
        QStringList taraflar;
        int kasaId;
    };
    const std::vector<Durum> durumlar = {
        { 0, u"KASA TAHSİLAT / ÖDEME"_s, u"KASA TAHSİLAT / TEDİYE "_s, { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s },
            kasa },
        { 1, u"KASA TAHSİLAT / ÖDEME"_s, u"KASA TAHSİLAT / TEDİYE "_s, { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s },
            kasa },
        { 2, u"BANKA TAHSİLAT / ÖDEME"_s, u"BANKA TAHSİLAT / TEDİYE "_s, { u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s },
            banka },
        { 3, u"POS TAHSİLAT / İADE"_s, u"POS TAHSİLAT / İADE "_s, { u"POS İADE"_s, u"POS TAHSİLAT"_s }, pos },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.kod);
        // Account id 0 asks for no preselection.
        ASSERT_TRUE(f().fnk_Hazirla(0, 0, 0, d.kod, faitYeniEkle));
        EXPECT_EQ(f().windowTitle(), d.pencere);
        EXPECT_EQ(f().baslik(), d.baslik);
        EXPECT_EQ(f().islemTuruYazilari(), d.taraflar);
        db::Dataset& liste = f().adoKasaBanka;
        // Three accounts are defined, so a single record shows that the list is filtered by kind.
        ASSERT_EQ(liste.recordCount(), 1);
        EXPECT_EQ(liste.fieldByName(u"KASABANKAID"_s)->asInteger(), d.kasaId);
        db::Dataset& h = f().adoCariHar;
        // Opening with 0 stores 1, so a saved row carries the cash code; the other codes are kept
        // as passed.
        EXPECT_EQ(h.fieldByName(u"ODEMEKODU"_s)->asInteger(), d.kod == 0 ? 1 : d.kod);
        // The single account in the list is not chosen on the user's behalf.
        EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), 0);
        EXPECT_EQ(h.fieldByName(u"PARABIRIMID"_s)->asString(), u"TRY"_s);
        EXPECT_EQ(h.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_EQ(h.fieldByName(u"ODEMETARIHI"_s)->asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_FALSE(h.fieldByName(u"SAAT"_s)->isNull());
        EXPECT_EQ(f().odakAlani()->objectName(), u"edtTarih"_s);
    }
    // The bank's balance per movement currency, as "MEVCUT TUTAR" shows it.
    ASSERT_TRUE(f().fnk_Hazirla(0, 0, 0, 2, faitYeniEkle));
    // The fields are read from the list's current record, which is the only bank account there.
    EXPECT_EQ(f().adoKasaBanka.fieldByName(u"TT_PARABIRIMID"_s)->asString(), u"USD"_s);
    EXPECT_EQ(f().adoKasaBanka.fieldByName(u"CALC_KalanTutar"_s)->asString(), u"250,00"_s);
    // The side captions follow the row's payment code.
    yaz(u"ODEMEKODU"_s, 0);
    // Writing 0 into the open row is not turned into 1 as it is at opening, so the neutral debit
    // and credit captions appear.
    EXPECT_EQ(f().islemTuruYazilari(), (QStringList { u"BORC GİRİŞİ"_s, u"ALACAK GİRİŞİ"_s }));
}

// In new mode the movement id has no effect, the card is taken over, and the account is taken over
// only if its kind fits the payment code.
TEST_F(KasaOdemeForm, NewModeIgnoresThePassedRowAndAnotherKindsCashAccount)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    // The statement's current row: a bank payment of an invoice.
    const int fatura = hareketEkle({ { u"CARIID"_s, cari }, { u"KASABANKAID"_s, banka }, { u"ODEMEKODU"_s, 2 },
        { u"BAGLI_ODENENFATURAID"_s, 5 }, { u"TUTAR"_s, 80.0 }, { u"ACIKLAMA"_s, u"FATURA ÖDEMESİ"_s } });
    QStringList odeme;
    // In edit mode a row tied to an invoice goes to this hook, so an empty list proves that new
    // mode never looked at the row. Inside the lambda f is the invoice id and hides the fixture's
    // f().
    HareketEditorleri().frmFaturaODE = [&](int f, int h, tfFormAcIT) { odeme << u"%1 %2"_s.arg(f).arg(h); };

    Dialogs::ScriptedAnswers s;
    // banka is a bank account and code 1 asks for cash, so the id must be dropped without a
    // message and the row's account stays 0.
    ASSERT_TRUE(f().fnk_Hazirla(banka, fatura, cari, 1, faitYeniEkle));
    EXPECT_TRUE(odeme.isEmpty());
    EXPECT_TRUE(s.texts().isEmpty());
    // A reference to the form's own dataset, so after the second opening below it shows that
    // opening's row.
    db::Dataset& h = f().adoCariHar;
    EXPECT_EQ(h.state(), db::RowSet::State::Insert);
    // The row being inserted does not count as a record, so 0 also means that no stored row was
    // loaded.
    EXPECT_EQ(h.recordCount(), 0);
    EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), 0);
    EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), QString());
    EXPECT_EQ(h.fieldByName(u"CARIID"_s)->asInteger(), cari);

    // An account of the chosen kind is preselected.
    ASSERT_TRUE(f().fnk_Hazirla(kasa, fatura, cari, 1, faitYeniEkle));
    EXPECT_EQ(h.fieldByName(u"KASABANKAID"_s)->asInteger(), kasa);
    EXPECT_EQ(f().findChild<QComboBox*>(u"cbKasaBanka"_s)->currentText(), u"Merkez Kasa"_s);
}

// Edit mode has three outcomes here: an invoice payment goes to the invoice's page, a live row is
// loaded and saved in place, and a deleted row is reported as not found.
TEST_F(KasaOdemeForm, EditOpensTheLiveRowOrHandsAnInvoicePaymentOver)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    QStringList odeme;
    HareketEditorleri().frmFaturaODE = [&](int f, int h, tfFormAcIT m) {
        odeme << u"%1 %2 %3"_s.arg(f).arg(h).arg(m == faitDuzelt ? u"duzelt"_s : u"?"_s);
    };

    // A row that pays an invoice.
    const int fatura = hareketEkle({ { u"CARIID"_s, cari }, { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 },
        { u"BAGLI_ODENENFATURAID"_s, 5 }, { u"TUTAR"_s, 80.0 } });
    {
        Dialogs::ScriptedAnswers s;
        // The hand-over happens instead of showing the form: invoice 5, the row's own id and the
        // edit mode are passed on, and the result carries movement id 0 because nothing was saved
        // here.
        const tfCariHarInfo r = f().fnk_KBOdeme(kasa, fatura, cari, 1, faitDuzelt);
        EXPECT_EQ(s.texts(), QStringList { u"Fatura Ödemesi "_s });
        EXPECT_EQ(odeme, QStringList { u"5 %1 duzelt"_s.arg(fatura) });
        EXPECT_EQ(gosterilen, 0);
        EXPECT_EQ(r.ch_CariHareketID, 0);
    }

    // A collection: loaded, changed to a payment of 75, saved on the same row.
    const int id = hareketEkle({ { u"CARIID"_s, cari }, { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 },
        { u"ISLEMKODU"_s, 1 }, { u"TUTAR"_s, 60.0 }, { u"ALACAK"_s, 60.0 }, { u"KASABANKAADI"_s, u"Merkez Kasa"_s },
        { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, 1), QTime(0, 0)) }, { u"EVRAKNO"_s, u"T-7"_s },
        { u"TARIH"_s, QDateTime(QDate(2024, 3, 1), QTime(0, 0)) } });
    // The first two checks look at the loaded row before anything is changed: amount 60 on side 1.
    adimlar = [](TfrmKasaBankaOdeme& form) {
        EXPECT_EQ(form.adoCariHar.fieldByName(u"TUTAR"_s)->asFloat(), 60);
        EXPECT_EQ(form.findChild<QRadioButton*>(u"rbTaraf1"_s)->isChecked(), true);
        // Changing the side has to empty the old column as well: ALACAK goes from 60 to 0 while
        // BORC gets 75. If both were filled, the balance would count the row twice.
        form.findChild<QRadioButton*>(u"rbTaraf0"_s)->setChecked(true);
        yaz(u"TUTAR"_s, 75.0);
        form.btnDevamClick();
        form.btnKaydetClick();
    };
    const tfCariHarInfo r = f().fnk_KBOdeme(kasa, id, cari, 1, faitDuzelt);
    EXPECT_EQ(r.ch_CariHareketID, id);
    EXPECT_EQ(r.ch_IslemKodu, 0);
    // The stored date and document number survive an edit; today's date and a fresh number are for
    // new rows.
    EXPECT_EQ(r.ch_Tarih, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 75);
    EXPECT_EQ(deger(id, u"ALACAK"_s).toDouble(), 0);
    EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), u"T-7"_s);
    // The invoice payment and this row; the edit added none.
    EXPECT_EQ(hareketSayisi(), 2);

    // A missing (or deleted) row: said so, nothing shown, the passed ids come back.
    adimlar = nullptr;
    // The record stays in the table and is only marked, which the form must treat the same as a
    // missing one.
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { id });
    Dialogs::ScriptedAnswers s;
    const tfCariHarInfo yok = f().fnk_KBOdeme(kasa, id, cari, 1, faitDuzelt);
    EXPECT_EQ(s.texts(), QStringList { u"Düzeltilecek Kayıt Bulunamadı"_s });
    EXPECT_EQ(yok.ch_CariHareketID, id);
    EXPECT_EQ(yok.ch_CariID, cari);
    // Still the one showing from the edit above.
    EXPECT_EQ(gosterilen, 1);
}

// The steps end on the counterpart page without a save, as when the user closes the window there.
TEST_F(KasaOdemeForm, ClosingWithoutSavingWritesNothingAndReturnsThePassedIds)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    adimlar = [](TfrmKasaBankaOdeme& form) {
        yaz(u"TUTAR"_s, 20.0);
        form.btnDevamClick();
    };
    const tfCariHarInfo r = f().fnk_KBOdeme(kasa, 0, 0, 1, faitYeniEkle);
    EXPECT_EQ(r.ch_CariHareketID, 0);
    EXPECT_EQ(hareketSayisi(), 0);
    // The pending insert must be given up too, not merely be absent from the table.
    EXPECT_NE(f().adoCariHar.state(), db::RowSet::State::Insert);
}

// A save writes the account's current name to every row with the same KASABANKAID; rows of other
// accounts keep theirs.
TEST_F(KasaOdemeForm, RenamedCashAccountNameReachesAllItsRowsOnTheNextSave)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int diger = kasaEkle(u"Şube Kasa"_s);
    const int eski
        = hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"Eski Ad"_s } });
    // A deleted row with no account name, to show that the refresh does not pass over deleted
    // rows.
    const int silinmis = hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"SILINDI"_s, true } });
    const int digerSatir
        = hareketEkle({ { u"KASABANKAID"_s, diger }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"Şube Kasa"_s } });
    // Renamed elsewhere; quotes are data, not SQL.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET KASABANKAADI=? WHERE KASABANKAID=?"_s,
        { u"Ana Kasa 'A'"_s, kasa });

    // This save of an unrelated amount is what sets off the refresh.
    const tfCariHarInfo r = yeniOdeme(kasa, 0, 1, 1, 10);
    ASSERT_GT(r.ch_CariHareketID, 0);
    for (int id : { eski, silinmis, r.ch_CariHareketID })
        EXPECT_EQ(deger(id, u"KASABANKAADI"_s).toString(), u"Ana Kasa 'A'"_s) << id;
    EXPECT_EQ(deger(digerSatir, u"KASABANKAADI"_s).toString(), u"Şube Kasa"_s);
}

// No card is passed at opening, so the CARIID and UNVAN of the saved row can only come from the
// picker.
TEST_F(KasaOdemeForm, AccountPickerFillsTheCounterpart)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    kartEkle(u"Ahmet Tekstil"_s);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    // Takes the place of showing the selection window: search, go to the card, confirm. An ASSERT
    // that fails in here leaves only the lambda, and the test's later checks still run.
    TfrmCariSEC1::gosterici() = [cari](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, cari));
        s.fnk_SecimUygula();
    };
    Dialogs::ScriptedAnswers s;
    // The last argument adds the picker click to the steps made before the save.
    const tfCariHarInfo r = yeniOdeme(kasa, 0, 1, 1, 25, [] { frmKasaBankaOdeme().btnCariSecClick(); });
    EXPECT_EQ(s.texts(), QStringList { u"Yıldız Gıda"_s });
    ASSERT_GT(r.ch_CariHareketID, 0);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"CARIID"_s).toInt(), cari);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"UNVAN"_s).toString(), u"Yıldız Gıda"_s);
    EXPECT_FALSE(kartDegeri(cari, u"LASTUPDATE_HAREKET"_s).isNull());

    // No choice: the row keeps what it had.
    TfrmCariSEC1::gosterici() = [](TfrmCariSEC1&) {};
    // The card is passed at opening this time, so there is something to lose: a picker closed
    // without a choice must leave both the id and the displayed name.
    ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, cari, 1, faitYeniEkle));
    f().btnCariSecClick();
    EXPECT_EQ(f().adoCariHar.fieldByName(u"CARIID"_s)->asInteger(), cari);
    EXPECT_EQ(f().findChild<QLineEdit*>(u"edtCariUnvan"_s)->text(), u"Yıldız Gıda"_s);
}

// Takes the picker through three answers: not available yet, several employees, one employee. Only
// the last may fill the row.
TEST_F(KasaOdemeForm, PersonnelPickerTakesOneEmployeeOnly)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int personel = kartEkle(u"Ayşe Demir"_s, 2);

    // Until the personnel side is built the picker says so and nobody is taken.
    {
        ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, 0, 1, faitYeniEkle));
        f().fnk_HareketTuruSec(50);
        Dialogs::ScriptedAnswers s;
        f().btnPersonelSecClick();
        ASSERT_EQ(s.texts().size(), 1);
        EXPECT_TRUE(s.texts()[0].contains(u"Bu ekran henüz hazır değil."_s));
        EXPECT_EQ(f().adoCariHar.fieldByName(u"CARIID"_s)->asInteger(), 0);
    }

    QStringList istekler;
    // The hook below holds secim by reference, so clearing cokluSecim later turns its next answer
    // into a single choice without installing it again.
    TPersonelSecimi secim { true, personel, u"Ayşe Demir"_s, true };
    PersonelSecGirisleri().fnk_PersSEC = [&](const QString& baslik, bool kasiyer, bool coklu) {
        istekler << u"'%1' %2 %3"_s.arg(baslik).arg(kasiyer).arg(coklu);
        return secim;
    };
    // Several ticked: none is taken, the user is told.
    {
        Dialogs::ScriptedAnswers s;
        f().btnPersonelSecClick();
        EXPECT_EQ(s.texts().size(), 1);
        EXPECT_EQ(f().adoCariHar.fieldByName(u"CARIID"_s)->asInteger(), 0);
    }
    // One request so far, with an empty title and both flags on; the click made before the hook
    // was installed is not in the list.
    EXPECT_EQ(istekler, QStringList { u"'' 1 1"_s });

    // One employee, reached through F6 on the counterpart page: a salary row for that employee.
    secim.cokluSecim = false;
    adimlar = [](TfrmKasaBankaOdeme& form) {
        yaz(u"TUTAR"_s, 500.0);
        form.btnDevamClick();
        form.fnk_HareketTuruSec(50);
        // The key goes to the form and not to a field, and it must reach the same picker as the
        // button.
        QTest::keyClick(&form, Qt::Key_F6);
        form.btnKaydetClick();
    };
    Dialogs::ScriptedAnswers s;
    const tfCariHarInfo r = f().fnk_KBOdeme(kasa, 0, 0, 1, faitYeniEkle);
    ASSERT_GT(r.ch_CariHareketID, 0);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"HAREKETTURKODU"_s).toInt(), 50);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"CARIID"_s).toInt(), personel);
    EXPECT_EQ(deger(r.ch_CariHareketID, u"UNVAN"_s).toString(), u"Ayşe Demir"_s);
}

// Return is sent to one widget at a time and the focus must land on its successor; the last field
// of each page leads to that page's button.
TEST_F(KasaOdemeForm, EnterWalksTheFieldsToTheButtons)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, 0, 1, faitYeniEkle));
    // Pairs of source and target. This local table hides the fixture's adimlar callback.
    const std::vector<std::pair<const char16_t*, const char16_t*>> adimlar = {
        { u"edtTarih", u"edtSaat" },
        { u"edtAciklama", u"rbTaraf0" },
        { u"rbTaraf1", u"edtOdemeTarihi" },
        { u"cbKasaBanka", u"cbParaBirimi" },
        { u"edtTutar", u"btnDevam" },
        { u"edtCariUnvan", u"btnKaydet" },
    };
    for (const auto& [kaynak, hedef] : adimlar) {
        QWidget* w = f().findChild<QWidget*>(QString::fromUtf16(kaynak));
        // keyClick needs a real widget, so a renamed field stops the test here.
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(f().odakAlani()->objectName(), QString::fromUtf16(hedef)) << QString::fromUtf16(kaynak).toStdString();
    }
}

} // namespace
