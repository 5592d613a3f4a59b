// The salary form: the checks of " KAYDET" stop in their order with their messages; a payment
// needs an account of its own kind chosen from the list (cash box, bank account and card terminal
// alike); an accrual and a payment are written on their sides with one counter and the card's
// stamp; the movement router opens salary rows here; the receipt prints the row; a failed write
// leaves the database as it was.
#include "support/OnizlemeYakala.h"
#include "tests/personel/MaasTestSupport.h"

#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "personel/MaasDurumKurallari.h"
#include "personel/MaasOdemeEkleDuzeltU.h"
#include "personel/MaasOdemeKurallari.h"
#include "personel/PersonelGiris.h"
#include "platform/db/Dataset.h"
#include "tests/support/YetkiSupport.h"

#include <QRadioButton>

namespace {

// The fixture gives each test one person and one account of each kind, then drives the form
// without showing it. The form comes from a function that hands back the same object, so a test's
// leftover row or window hook would reach the next one unless TearDown drops it.
class MaasOdemeFormuTest : public MaasDbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the card and the accounts below are inserted into
        // the database it prepares.
        MaasDbTest::SetUp();
        // Later tests count on both values: the monthly run works from the 5000 salary, and the
        // receipt must print the address.
        ayse = persKart(u"Ayşe Yılmaz"_s, { { u"PRS_MAAS"_s, 5000.0 }, { u"ADRES1"_s, u"Gül Sok. 4"_s } });
        kasa = kasaBanka(u"Merkez Kasa"_s, kbtKasa);
        banka = kasaBanka(u"Ziraat Vadesiz"_s, kbtBanka);
        pos = kasaBanka(u"Garanti POS"_s, kbtPos);
    }
    void TearDown() override
    {
        // The form outlives the test, so its unsaved row is dropped here. The window hook is
        // emptied too, as a test may leave in it a lambda that holds a reference to one of its
        // local variables.
        f().adoMaasHar.cancel();
        f().pencereGoster = {};
        MaasDbTest::TearDown();
    }
    static TfrmPers_MaasOdeme& f() { return frmPers_MaasOdeme(); }
    static void yaz(const QString& alan, const QVariant& v)
    {
        // A saved row rests in Browse and has to be opened before a field is set. A row just
        // prepared is already open, so edit() is skipped for it.
        if (f().adoMaasHar.state() == db::RowSet::State::Browse)
            f().adoMaasHar.edit();
        f().adoMaasHar.fieldByName(alan)->setValue(v);
    }
    // A new payment of the person through an account of the kind, dated today.
    void odemeHazirla(double tutar, int tur, int hesap)
    {
        // A failed ASSERT in this helper leaves the helper alone, not the calling test, which then
        // runs on with a half-prepared row.
        ASSERT_TRUE(f().fnk_Hazirla(0, ayse, 0, tutar));
        // The kind has to be set before the account is chosen: the choice is refused for an
        // account of another kind, and a later change of kind drops the account.
        f().fnk_OdemeSekliSec(tur);
        yaz(u"ODEMETARIHI"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
        ASSERT_TRUE(fnk_MaasKasaSec(f().adoMaasHar, f().adoKasaBanka, hesap));
    }

    int ayse = 0, kasa = 0, banka = 0, pos = 0;
};

// Each case prepares a new row, saves it, and compares the messages, the page shown and the number
// of salary rows. A refused case must add no row and a saved one exactly one.
TEST_F(MaasOdemeFormuTest, KaydetKontrolleriSirasiylaDurdurur)
{
    const QString bugun = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    struct Vaka {
        const char* ad;
        bool kart; // the person's card (else an id no card has)
        int islem; // 1 accrual, 0 payment
        int tur; // the payment kind chosen
        bool odemeTarihi;
        // The value 1, not listed beside the field, chooses the account that fits the payment kind
        // through the list.
        int hesap; // 0 none chosen; -1 the cash box written into a row of another kind
        double tutar;
        QString mesaj; // empty: saved
    };
    // A case may break several rules at once to prove the order. "ödeme tarihi yok" also lacks an
    // account and has a zero amount, yet the date message alone is expected. An amount of 0.004
    // counts as zero, while a negative accrual is accepted.
    const Vaka vakalar[] = {
        { "kart yok", false, 1, 0, false, 0, 100, u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s },
        { "ödeme tarihi yok", true, 0, kbtKasa, false, 0, 0, u"HATA: Odeme Tarihi Girilmemiş."_s },
        { "kasa seçilmemiş", true, 0, kbtKasa, true, 0, 100, u"HATA: KASA seçilmemiş."_s },
        { "banka seçilmemiş", true, 0, kbtBanka, true, 0, 100, u"HATA: KASA seçilmemiş."_s },
        { "pos satırında kasa", true, 0, kbtPos, true, -1, 100, u"HATA: KASA seçilmemiş."_s },
        { "kuruşun altı", true, 0, kbtKasa, true, 1, 0.004, u"Tutar Sıfır Girdiniz."_s },
        { "sıfır tahakkuk", true, 1, 0, false, 0, 0, u"Tutar Sıfır Girdiniz."_s },
        { "eksi tahakkuk", true, 1, 0, false, 0, -250, {} },
        { "pos ödemesi", true, 0, kbtPos, true, 1, 75.5, {} },
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        const int once = maasSayisi();
        // The preparation succeeds even for id 999, which no card has; the refusal is expected
        // later, from the save.
        ASSERT_TRUE(f().fnk_Hazirla(0, v.kart ? ayse : 999, v.islem, v.tutar));
        if (v.islem == 0) {
            f().fnk_OdemeSekliSec(v.tur);
            if (v.odemeTarihi)
                yaz(u"ODEMETARIHI"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
            const int hesap = v.tur == kbtKasa ? kasa : v.tur == kbtBanka ? banka : pos;
            // With 1 the account goes through the list choice, which checks its kind. With -1 the
            // id is written straight into the field, so the save itself has to notice that a cash
            // box does not fit a card terminal row.
            if (v.hesap == 1)
                ASSERT_TRUE(fnk_MaasKasaSec(f().adoMaasHar, f().adoKasaBanka, hesap));
            else if (v.hesap == -1)
                yaz(u"KASABANKAID"_s, kasa);
        }
        // Declared inside the loop, so the texts compared below are those of this case alone.
        Dialogs::ScriptedAnswers s;
        f().btnKaydetClick();
        // For a saved case the list must be empty, so an unexpected message fails the test as
        // well.
        EXPECT_EQ(s.texts(), v.mesaj.isEmpty() ? QStringList {} : QStringList { v.mesaj });
        EXPECT_EQ(f().sonucSayfasinda(), v.mesaj.isEmpty());
        EXPECT_EQ(maasSayisi(), once + (v.mesaj.isEmpty() ? 1 : 0));
    }
    // The two saved rows on their own sides; the terminal's id and name on the payment.
    const QStringList satirlar = maasSatirlari(ayse);
    // Of the nine cases just the last two are saved. The size is asserted first because the lines
    // below index into the list.
    ASSERT_EQ(satirlar.size(), 2);
    // The negative amount stays in ALACAK with its sign and is not moved to BORC. Number 000001
    // also shows that the seven refused saves before it used up no number.
    EXPECT_EQ(satirlar[0], u"1|-250|0|000001|TRY|0|"_s + bugun);
    EXPECT_EQ(satirlar[1], u"0|0|75.5|000002|TRY|%1|"_s.arg(pos) + bugun);
}

// One accrual, one payment and one monthly run are written in turn for the same person, so their
// numbers must follow each other as 000001, 000002 and 000003.
TEST_F(MaasOdemeFormuTest, TahakkukVeOdemeTarafindaBirSayaclaYazilir)
{
    const QString bugun = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    ASSERT_TRUE(f().fnk_Hazirla(0, ayse, 1, 3000));
    EXPECT_EQ(f().baslik(), u"MAAŞ TAHAKKUK EKLE "_s);
    // An accrual moves no money, so the payment kind is not offered; the payment below expects the
    // opposite.
    EXPECT_FALSE(f().odemeSekliGorunur());
    f().btnKaydetClick();
    ASSERT_TRUE(f().sonucSayfasinda());

    odemeHazirla(1200, kbtBanka, banka);
    EXPECT_EQ(f().baslik(), u"MAAŞ ÖDEMESİ EKLE "_s);
    EXPECT_TRUE(f().odemeSekliGorunur());
    f().btnKaydetClick();
    ASSERT_TRUE(f().sonucSayfasinda());
    // The account's name is read from the form's own row after the save, where the row holds the
    // chosen id as KASABANKAID.
    EXPECT_EQ(f().adoMaasHar.fieldByName(u"KASABANKAADI"_s)->asString(), u"Ziraat Vadesiz"_s);

    // The monthly run takes its number from the same counter.
    TMaasDurumArama a;
    a.ay = QDate::currentDate().month();
    a.yil = QDate::currentDate().year();
    a.eskiKosulu = false;
    // The run returns 1 for the one person it accrued. The 3000 entered by hand this month does
    // not make it skip her; it lowers the amount instead.
    ASSERT_EQ(fnk_MaasTahakkukEt(a), 1);

    // The run's row carries 2000, which is the salary of 5000 less the 3000 already accrued; the
    // payment of 1200 does not count against it. That row is dated the first of the month, the
    // form's two rows today.
    EXPECT_EQ(maasSatirlari(ayse),
        (QStringList { u"1|3000|0|000001|TRY|0|"_s + bugun, u"0|0|1200|000002|TRY|%1|"_s.arg(banka) + bugun,
            u"1|2000|0|000003|TRY|0|"_s + QDate(a.yil, a.ay, 1).toString(u"dd.MM.yyyy"_s) }));
    // Every one of the three rows must have a REF_NO, the run's row included, so the count equals
    // the number of rows written.
    auto st = conn().query(u"SELECT COUNT(*) FROM "_s + tablo() + u" WHERE HAREKETTURKODU=50 AND REF_NO<>''"_s);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 3);
    st = conn().query(u"SELECT LASTUPDATE_HAREKET FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { ayse });
    ASSERT_TRUE(st->next());
    // The column may come back as a day number, so tarih() converts it before the dates are
    // compared.
    EXPECT_EQ(tarih(st->value(0)).date(), QDate::currentDate());

    // The payment lowered the bank account's balance.
    db::Dataset liste;
    // The list's fields are built before it is opened; TT_KalanTutar is read from it below.
    fnk_OdemeKasaListeAlanlariKur(liste);
    ASSERT_TRUE(fnk_OdemeKasaListesiAc(liste, kbtBanka));
    // The account has no other movement in this test, so the payment of 1200 takes it from 0 to
    // -1200.
    EXPECT_DOUBLE_EQ(liste.fieldByName(u"TT_KalanTutar"_s)->asFloat(), -1200.0);
}

// The last case passes no currency and expects TRY, the company currency put in place by the base
// fixture. Nothing is saved: each preparation replaces the unsaved row before it.
TEST_F(MaasOdemeFormuTest, YeniSatirVerilenParaBirimindeAcilir)
{
    const struct {
        int islem;
        QString paraBirimi, beklenen;
    } kosullar[] = { { 1, u"EUR"_s, u"EUR"_s }, { 0, u"USD"_s, u"USD"_s }, { 0, QString(), u"TRY"_s } };
    for (const auto& k : kosullar) {
        SCOPED_TRACE(k.beklenen.toStdString());
        ASSERT_TRUE(f().fnk_Hazirla(0, ayse, k.islem, 150, k.paraBirimi));
        EXPECT_EQ(f().adoMaasHar.fieldByName(u"PARABIRIMID"_s)->asString(), k.beklenen);
        EXPECT_DOUBLE_EQ(f().adoMaasHar.fieldByName(u"TUTAR"_s)->asFloat(), 150);
    }
}

// Kasa alanı kapalı bir kullanıcı: yeni ödeme bankadan başlar, kasa seçeneği gösterilmez ve satıra
// yine de kasa yazılırsa " KAYDET" ekranın yetki mesajıyla reddeder, hiçbir şey yazılmaz.
TEST_F(MaasOdemeFormuTest, KapaliAlaninHesabiylaOdemeYapilmaz)
{
    // The restricted login comes before the preparation, which picks the starting payment kind and
    // hides the options by the user's rights.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s });
    ASSERT_TRUE(f().fnk_Hazirla(0, ayse, 0, 500));
    EXPECT_EQ(f().adoMaasHar.fieldByName(u"ODEMEKODU"_s)->asInteger(), kbtBanka);
    // isHidden() is asked rather than isVisible(): the window is never shown here, so isVisible()
    // would be false for both buttons and prove nothing.
    EXPECT_TRUE(f().findChild<QRadioButton*>(u"rbKasa"_s)->isHidden());
    EXPECT_FALSE(f().findChild<QRadioButton*>(u"rbBanka"_s)->isHidden());

    // The kind and the account are written straight into the row, past the buttons and the list.
    // Date, account and amount are all filled in, which leaves the user's right as the one reason
    // to refuse.
    yaz(u"ODEMEKODU"_s, kbtKasa);
    yaz(u"KASABANKAID"_s, kasa);
    yaz(u"ODEMETARIHI"_s, QDateTime(QDate::currentDate(), QTime(0, 0)));
    const int once = maasSayisi();
    Dialogs::ScriptedAnswers s;
    f().btnKaydetClick();
    EXPECT_EQ(s.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
    EXPECT_EQ(maasSayisi(), once);
}

// The row must not keep an account that no longer fits its kind. Changing from cash to bank sets
// the id to 0, and a cash box is then refused, while choosing the same kind again keeps the bank
// account.
TEST_F(MaasOdemeFormuTest, OdemeSekliDegisinceBaskaTurunHesabiBirakilir)
{
    odemeHazirla(500, kbtKasa, kasa);
    f().fnk_OdemeSekliSec(kbtBanka);
    EXPECT_EQ(f().adoMaasHar.fieldByName(u"KASABANKAID"_s)->asInteger(), 0);
    EXPECT_FALSE(fnk_MaasKasaSec(f().adoMaasHar, f().adoKasaBanka, kasa));
    ASSERT_TRUE(fnk_MaasKasaSec(f().adoMaasHar, f().adoKasaBanka, banka));
    f().fnk_OdemeSekliSec(kbtBanka);
    EXPECT_EQ(f().adoMaasHar.fieldByName(u"KASABANKAID"_s)->asInteger(), banka);
}

TEST_F(MaasOdemeFormuTest, YonlendiriciMaasSatiriniBuFormdaAcar)
{
    // Both registries are shared by the whole program, so copies are taken before this form
    // registers itself and are put back after the router calls.
    const THareketEditorleri editorler = HareketEditorleri();
    const TPersonelGirisleri girisler = PersonelGirisleri();
    fnk_PersMaasKaydet(EkranKaydi());
    const int tahakkuk = maasTahakkuk(ayse, 5000);
    const int odeme = maasOdeme(ayse, 800, QDate(2026, 3, 20), kbtKasa,
        { { u"KASABANKAID"_s, kasa }, { u"ODEMETARIHI"_s, QDate(2026, 3, 20) }, { u"EVRAKNO"_s, u"M-7"_s } });
    QStringList acilan;
    // The hook runs in place of showing the window, once for each row the router opens, and does
    // what the user would do there.
    f().pencereGoster = [&acilan](TfrmPers_MaasOdeme& form) {
        acilan << form.baslik() + u"#"_s + form.adoMaasHar.fieldByName(u"CARIHAREKETID"_s)->asString();
        // The edit saves on the row itself.
        if (form.adoMaasHar.fieldByName(u"ISLEMKODU"_s)->asInteger() == 0) {
            form.adoMaasHar.edit();
            form.adoMaasHar.fieldByName(u"TUTAR"_s)->setValue(850.0);
            form.btnKaydetClick();
        }
    };
    THareketYonlendirici::FNK_CariHarDUZELT(tahakkuk);
    THareketYonlendirici::FNK_CariHarDUZELT(odeme);
    // No ASSERT stands between taking the copies and this point, since one that failed would leave
    // the test with the registries still changed.
    HareketEditorleri() = editorler;
    PersonelGirisleri() = girisler;
    EXPECT_EQ(acilan,
        (QStringList { u"MAAŞ TAHAKKUK EKLE #%1"_s.arg(tahakkuk), u"MAAŞ ÖDEMESİ EKLE #%1"_s.arg(odeme) }));
    // The amount went from 800 to 850, while the given number M-7 and the date of 20 March stayed:
    // saving an existing row takes no new number.
    EXPECT_EQ(maasSatirlari(ayse).value(1), u"0|0|850|M-7|TRY|%1|20.03.2026"_s.arg(kasa));
    EXPECT_EQ(maasSayisi(), 2);
}

// Joins the form's fixture with the preview catcher, which keeps the printed text and the number
// of previews for the test to read.
class MaasDekontTest : public MaasOdemeFormuTest, protected OnizlemeYakalayan {};

TEST_F(MaasDekontTest, DekontKisiyiTutariVeHesabiYazar)
{
    ornekSirketAc();
    // The catcher has to be in place before the receipt is printed, or the preview would not be
    // counted.
    onizlemeYakala();
    odemeHazirla(1200, kbtBanka, banka);
    f().btnKaydetClick();
    ASSERT_TRUE(f().sonucSayfasinda());
    f().fnk_DekontYazdir(false);
    ASSERT_EQ(onizlemeSayisi, 1);
    // The amount is looked for as printed, 1200 becoming 1.200,00 with a dot for thousands and a
    // comma for decimals.
    for (const QString& parca : { u"Ayşe Yılmaz"_s, u"Gül Sok. 4"_s, u"1.200,00"_s, u"Ziraat Vadesiz"_s, u"ÖDEME"_s })
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    // Without the form, from the row alone.
    const int id = f().adoMaasHar.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    f().fnk_CharDekontYazdir(id, ayse);
    EXPECT_EQ(onizlemeSayisi, 2);
}

// A save writes to three tables: the salary row, the counter and the card's stamp. Round n makes
// the nth of these writes fail, so the rollback is tried from each step.
TEST_F(MaasOdemeFormuTest, YazmaHatasindaVeritabaniOncekiGibiKalir)
{
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"Kodlar"_s, AktifTabloOnEki + u"ChKart"_s };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        odemeHazirla(640, kbtKasa, kasa);
        QList<QStringList> once;
        // The pictures are taken after the row is prepared and before the fault is set, so any
        // difference found later comes from the failed save.
        for (const QString& t : tablolar)
            once << tabloResmi(t);
        yazmaHatasiKur(n, tablolar);
        {
            Dialogs::ScriptedAnswers s;
            f().btnKaydetClick();
            EXPECT_TRUE(s.texts().contains(u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s)) << s.texts().join(u"; "_s).toStdString();
        }
        // The fault is removed before the checks, and the next round prepares its row without it.
        yazmaHatasiKaldir();
        for (int i = 0; i < tablolar.size(); ++i)
            EXPECT_EQ(tabloResmi(tablolar[i]), once[i]) << tablolar[i].toStdString();
        EXPECT_TRUE(butunlukTamam());
        // The row is back as typed, ready for another try.
        EXPECT_FALSE(f().sonucSayfasinda());
        EXPECT_EQ(f().adoMaasHar.fieldByName(u"TUTAR"_s)->asFloat(), 640.0);
        // The number taken during the failed save must not stay in the row, or the next try would
        // carry a number the rolled-back counter gives out again.
        EXPECT_TRUE(f().adoMaasHar.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
    }
    // The row left by the third round is saved as it stands. It gets 000001, so the three failed
    // tries used up no number.
    f().btnKaydetClick();
    EXPECT_EQ(maasSatirlari(ayse).value(0).section(u'|', 0, 3), u"0|0|640|000001"_s);
}

} // namespace
