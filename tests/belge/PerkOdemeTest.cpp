// The payments of a retail sale without a display: the quick buttons' direct rows and their new
// sale, the amount due taken from totals recomputed at that moment and decided in kuruş, the
// payment dialog as the retail twin of the invoice's (the way chosen, the fall-back to cash, amounts
// not above 0 refused, the number taken only on a save, editing a payment), and failed writes that keep
// nothing of a quick or a dialog payment.
#include "belge/perakende/PerkAyarlari.h"
#include "belge/perakende/PerkOdemeKurallari.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "core/ui/FonkU.h"
#include "tests/belge/PerakendeTestSupport.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// The fixture never shows the payment window. It puts a hook in the window's place, and the test's
// script acts on the form there as a cashier would. Sales are built straight in the tables, and
// results are read back from the tables rather than from the form.
class PerkOdeme : public PerakendeEkranTest {
protected:
    void SetUp() override
    {
        PerakendeEkranTest::SetUp();
        // Runs whenever the form would be shown. With no script set it only counts, which amounts
        // to a window closed without saving.
        d().pencereGoster = [this](TfrmFaturaODE&) {
            ++gosterilen;
            if (adimlar)
                adimlar();
        };
        kasiyer = kasiyerEkle(u"AYŞE KASİYER"_s);
        kasa = kasaEkle(u"Merkez Kasa"_s, 1);
        stok = kart(u"Çay 1 kg"_s);
    }
    void TearDown() override
    {
        // The hook captures this fixture, while the form is reached through a function and
        // outlives the test, so the hook has to go before the fixture does.
        d().pencereGoster = nullptr;
        // A script may leave the window with a changed row that was not saved; that edit is
        // dropped before the datasets are closed and the base class tears down.
        d().adoOdeme.cancel();
        for (db::Dataset* ds : { &d().adoFatura, &d().adoOdeme, &d().adoOdenen, &d().adoOncekiOdemeler, &d().adoKasaBanka })
            ds->close();
        PerakendeEkranTest::TearDown();
    }

    static TfrmPerkOdemeYap& d() { return frmPerkOdemeYap(); }
    static db::Field* alan(const char16_t* ad) { return d().adoOdeme.fieldByName(QString::fromUtf16(ad)); }
    // Sets a field as typing would. Only a browsing dataset is switched to edit; a row already
    // being inserted or edited takes the value as it is.
    static void yaz(const char16_t* ad, const QVariant& v)
    {
        if (d().adoOdeme.state() == db::RowSet::State::Browse)
            d().adoOdeme.edit();
        alan(ad)->setValue(v);
    }
    // A sale "000001" whose lines come to `net` (VAT included) and whose cash payments come to
    // `odenen`; its stored totals are left as a scan leaves them: not yet recomputed.
    int satis(double net, double odenen = 0)
    {
        const int id = satisEkle(kasiyer);
        satisKalemi(id, stok, 1, net);
        // With nothing paid no payment row is written at all, so a test can expect odemeler() to
        // be empty afterwards.
        if (odenen != 0)
            satisOdemesi(id, odenen, 1, kasa);
        return id;
    }
    // Gives each live payment of the sale as one string, its columns joined by "|" in the order
    // selected. Rows are sorted by id, so last() is the payment just added.
    static QStringList odemeler(int satisId)
    {
        return queryRows(conn(),
            u"SELECT ODEMEMODULID, ODEMEKODU, KASABANKAID, KASABANKAADI, ISLEMKODU, BORC, ALACAK, TUTAR, ACIKLAMA, "
            "CARIID, PARABIRIMID, HAREKETTURKODU, EVRAKNO, REF_NO FROM "_s
                + tablo() + u" WHERE BAGLI_ODENENFATURAID=? AND SILINDI=0 AND ODEMEMODULID<>0 ORDER BY CARIHAREKETID"_s,
            { satisId });
    }
    // A picture of both the sale headings and the movement rows, compared around a failed write to
    // show that neither table changed.
    static QStringList resim() { return tabloResmi(baslikTablosu()) + tabloResmi(tablo()); }
    // Settings for the two quick buttons. The new-sale choice goes to both ways and is on by
    // default, so a result without a new sale then comes from the payment itself and not from the
    // settings.
    static TPerkAyarlari hizli(bool nakit, int kasaId, bool pos, int posId, bool yeniSatis = true)
    {
        TPerkAyarlari a;
        a.cbHizliNakitOdeme = nakit;
        a.kasaid = kasaId;
        a.cbHizliPOSOdeme = pos;
        a.posid = posId;
        a.cbNakitTahsilSonrasiYeniSatisEkle = yeniSatis;
        a.cbPosTahsilSonrasiYeniSatisEkle = yeniSatis;
        return a;
    }

    int kasiyer = 0, kasa = 0, stok = 0;
    // Counts openings since the last reset; a test that expects an exact number in a loop has to
    // set it back to 0 itself.
    int gosterilen = 0;
    // The script stays in force until replaced. One that captures locals by reference must be
    // replaced before the window opens again once those locals are gone.
    std::function<void()> adimlar;
};

TEST_F(PerkOdeme, AQuickButtonPaysWhatIsDueDirectlyAndStartsTheNextSaleWhenItsBoxIsOn)
{
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    const struct {
        int odemeKodu;
        bool yeniSatis;
    } durumlar[] = { { 1, true }, { 1, false }, { 3, true } };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.odemeKodu * 10 + c.yeniSatis);
        // Scanned just now: the stored net still says 40, the lines say 100.
        const int s = satis(100, 30);
        // With 30 already paid, the stale net would leave 40 - 30 = 10 due, while the lines leave
        // 100 - 30 = 70. A row of 70 therefore proves that the totals were recomputed before the
        // amount was taken.
        conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET CALC_NETTUTAR=40 WHERE FATURAID=?"_s, { s });
        const int kutu = c.odemeKodu == 1 ? kasa : pos;
        Dialogs::ScriptedAnswers cevap;
        const TPerkTahsilatSonucu r = PerakendeGirisleri().fnk_HizliTahsilat(s, c.odemeKodu,
            hizli(c.odemeKodu == 1, kasa, c.odemeKodu == 3, pos, c.yeniSatis));
        // No answer is prepared, so any message the payment raises ends up in texts() and fails
        // here with its wording.
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(gosterilen, 0);
        EXPECT_GT(r.hareketId, 0);
        EXPECT_EQ(r.yeniSatis, c.yeniSatis);
        EXPECT_TRUE(r.mesaj.isEmpty());
        const QStringList satirlar = odemeler(s);
        // An assert rather than an expect, because last() below needs a list that is not empty.
        ASSERT_EQ(satirlar.size(), 2);
        // The whole amount stands in ALACAK and TUTAR with BORC at 0, under the cashier's id. The
        // last two columns are empty: a direct row carries no "Evrak No".
        EXPECT_EQ(satirlar.last(),
            u"6|%1|%2|%3|1|0|70|70|000001 NOLU PERAKENDE ÖDEMESİ|%4|TRY|0||"_s.arg(c.odemeKodu)
                .arg(kutu)
                .arg(c.odemeKodu == 1 ? u"Merkez Kasa"_s : u"POS Ziraat"_s)
                .arg(kasiyer));
        // The payment and the totals it leaves are one.
        EXPECT_DOUBLE_EQ(baslikDegeri(s, u"CALC_NETTUTAR"_s).toDouble(), 100);
        EXPECT_DOUBLE_EQ(baslikDegeri(s, u"CALC_ODENENTUTAR"_s).toDouble(), 100);
    }
}

// The balances are 0, -20, 0.004 and 0. The third rounds to 0.00, so it counts as paid although
// the raw difference is above zero.
TEST_F(PerkOdeme, NothingDueToTheKurusIsPaidInFullOnBothButtons)
{
    const struct {
        const char* durum;
        double net, odenen;
    } durumlar[] = { { "paid exactly", 100, 100 }, { "overpaid", 100, 120 }, { "a residue below a kuruş", 100, 99.996 },
        { "no line", 0, 0 } };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.durum);
        const int s = c.net > 0 ? satis(c.net, c.odenen) : satisEkle(kasiyer);
        const QStringList once = odemeler(s);
        // Card is off and has no terminal here, which would otherwise open the dialog. The
        // full-payment answer must come first, as no window may open for either button.
        for (int kod : { 1, 3 }) {
            Dialogs::ScriptedAnswers cevap;
            const TPerkTahsilatSonucu r = fnk_PerkHizliTahsilat(s, kod, hizli(true, kasa, false, 0));
            EXPECT_EQ(r.mesaj, u"Satışın Tamamı Ödenmiş"_s);
            EXPECT_EQ(r.hareketId, 0);
            // The new-sale setting is on, yet nothing was paid by this press, so the sale stays.
            EXPECT_FALSE(r.yeniSatis);
        }
        EXPECT_EQ(odemeler(s), once);
        EXPECT_EQ(gosterilen, 0);
    }
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(fnk_PerkHizliTahsilat(9999, 1, hizli(true, kasa, false, 0)).mesaj,
        u"Ödeme Yapılacak Bir Belge Bulunamadı!"_s);
}

// Covers the reasons for leaving the direct way: the box is off even though an account is set, or
// the box is on but its account is missing or deleted.
TEST_F(PerkOdeme, WithoutItsQuickBoxAButtonOpensTheDialogOnItsWay)
{
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    const int eskiPos = kasaEkle(u"POS Eski"_s, 3);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET SILINDI=1 WHERE KASABANKAID=?"_s, { eskiPos });
    const struct {
        const char* durum;
        TPerkAyarlari ayar;
        int odemeKodu;
        double tutar; // typed over the proposal; 0 keeps it
        // A new sale needs the sale settled, not just a payment saved: 30 + 30 = 60 of 100 stays,
        // while 30 + 70 = 100 and 30 + 90 = 120 move on.
        bool yeniSatis;
    } durumlar[] = {
        { "card on without a terminal, paid in part", hizli(false, 0, true, 0), 3, 30, false },
        { "card on with a deleted terminal, settled", hizli(false, 0, true, eskiPos), 3, 0, true },
        { "cash off, overpaid", hizli(false, kasa, false, 0), 1, 90, true },
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.durum);
        const int s = satis(100, 30);
        int kaydedilen = 0;
        adimlar = [&] {
            EXPECT_EQ(d().windowTitle(), u"Satış Ödemesi"_s);
            EXPECT_EQ(d().odemeSekli(), c.odemeKodu);
            // For the deleted terminal too, the live one is proposed and not the id kept in the
            // settings.
            EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), c.odemeKodu == 3 ? pos : kasa);
            // The proposal is what the lines leave now.
            EXPECT_DOUBLE_EQ(alan(u"TUTAR")->asFloat(), 70);
            EXPECT_EQ(alan(u"ACIKLAMA")->asString(), u"000001 NOLU PERAKENDE ÖDEMESİ"_s);
            if (c.tutar > 0)
                yaz(u"TUTAR", c.tutar);
            d().btnKaydetClick();
            // Read while the window is still open, then compared with the id the quick payment
            // returns.
            kaydedilen = d().kaydedilen();
        };
        Dialogs::ScriptedAnswers cevap;
        const TPerkTahsilatSonucu r = PerakendeGirisleri().fnk_HizliTahsilat(s, c.odemeKodu, c.ayar);
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(gosterilen, 1);
        gosterilen = 0;
        EXPECT_GT(r.hareketId, 0);
        EXPECT_EQ(r.hareketId, kaydedilen);
        EXPECT_EQ(r.yeniSatis, c.yeniSatis);
        const double odenen = 30 + (c.tutar > 0 ? c.tutar : 70);
        EXPECT_DOUBLE_EQ(baslikDegeri(s, u"CALC_ODENENTUTAR"_s).toDouble(), odenen);
        // Dialog payments are stored with module 2, the direct rows of the quick buttons with 6.
        EXPECT_EQ(deger(r.hareketId, u"ODEMEMODULID"_s).toInt(), 2);
        EXPECT_EQ(deger(r.hareketId, u"ODEMEKODU"_s).toInt(), c.odemeKodu);
    }

    // Closed without "KAYDET": nothing, and the window goes on with the same sale.
    const int s = satis(50);
    // The last script refers to the loop's locals, which no longer exist. Clearing it also makes
    // the next opening end without a save.
    adimlar = nullptr;
    const TPerkTahsilatSonucu r = fnk_PerkHizliTahsilat(s, 1, hizli(false, 0, false, 0));
    EXPECT_EQ(r.hareketId, 0);
    EXPECT_FALSE(r.yeniSatis);
    EXPECT_TRUE(odemeler(s).isEmpty());
}

// The fixture has only a cash account, so card falls back on opening and bank when it is chosen
// inside the window.
TEST_F(PerkOdeme, AWayWithoutAccountsFallsBackToCash)
{
    const int s = satis(80);
    adimlar = [&] {
        EXPECT_EQ(d().odemeSekli(), 1);
        EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), kasa);
        // Choosing the bank, which has no account, comes back to cash as well.
        d().fnk_OdemeSekliSec(2);
        EXPECT_EQ(d().odemeSekli(), 1);
        // The account list has to follow the way back to cash, not just the way's code.
        EXPECT_EQ(d().findChild<QComboBox*>(u"cbKasaBanka"_s)->currentText(), u"Merkez Kasa"_s);
    };
    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(PerakendeGirisleri().fnk_SatisOdeme(s, 3, 0, faitYeniEkle), 0);
    EXPECT_EQ(gosterilen, 1);
    EXPECT_TRUE(odemeler(s).isEmpty());
}

TEST_F(PerkOdeme, TheDialogRefusesAnAmountNotAboveZeroAndTakesANumberOnlyWhenItSaves)
{
    const int s = satis(100);
    // Passing false reads the next number without using it up, so the same call can later show
    // whether one was taken.
    const QString sonraki = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
    const struct {
        const char* durum;
        std::function<void()> degistir;
        QString mesaj;
    } durumlar[] = {
        { "zero", [] { yaz(u"TUTAR", 0.0); }, u"Tutar Sıfır Girdiniz."_s },
        { "negative", [] { yaz(u"TUTAR", -5.0); }, u"Tutar Sıfırdan Küçük Olamaz."_s },
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.durum);
        QStringList mesajlar;
        adimlar = [&] {
            c.degistir();
            // Created inside the script so that it collects only what the save button says.
            Dialogs::ScriptedAnswers cevap;
            d().btnKaydetClick();
            mesajlar = cevap.texts();
        };
        EXPECT_EQ(PerakendeGirisleri().fnk_SatisOdeme(s, 1, 0, faitYeniEkle), 0);
        EXPECT_EQ(mesajlar, QStringList { c.mesaj });
    }
    EXPECT_TRUE(odemeler(s).isEmpty());
    // Refused saves must leave the number series where it was.
    EXPECT_EQ(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false), sonraki);

    // Saved with an empty "Evrak No": the next number; "..." takes one only for an empty box.
    adimlar = [] {
        yaz(u"EVRAKNO", u"EL-1"_s);
        d().findChild<QToolButton*>(u"btnEvrakNo"_s)->click();
        EXPECT_EQ(alan(u"EVRAKNO")->asString(), u"EL-1"_s);
        yaz(u"EVRAKNO", QString());
        d().btnKaydetClick();
    };
    const int id = PerakendeGirisleri().fnk_SatisOdeme(s, 1, 0, faitYeniEkle);
    ASSERT_GT(id, 0);
    // Equality also shows that pressing "..." over the typed "EL-1" used up no number.
    EXPECT_EQ(deger(id, u"EVRAKNO"_s).toString(), sonraki);

    Dialogs::ScriptedAnswers cevap;
    EXPECT_EQ(PerakendeGirisleri().fnk_SatisOdeme(9999, 1, 0, faitYeniEkle), 0);
    EXPECT_EQ(cevap.texts(), QStringList { u"Ödeme Yapılacak Bir Belge Bulunamadı!"_s });
}

TEST_F(PerkOdeme, EditingAPaymentGivesItsIdOnlyWhenSaved)
{
    const int s = satis(100);
    const int p = satisOdemesi(s, 60, 1, kasa, { { u"ODEMEMODULID"_s, 2 } });
    // The amount is changed but "KAYDET" is not pressed: the call gives 0 and the stored 60 stays.
    adimlar = [] { yaz(u"TUTAR", 100.0); };
    EXPECT_EQ(PerakendeGirisleri().fnk_SatisDUZELT(p), 0);
    EXPECT_DOUBLE_EQ(deger(p, u"TUTAR"_s).toDouble(), 60);
    adimlar = [] {
        yaz(u"TUTAR", 100.0);
        d().btnKaydetClick();
    };
    EXPECT_EQ(PerakendeGirisleri().fnk_SatisDUZELT(p), p);
    EXPECT_DOUBLE_EQ(deger(p, u"ALACAK"_s).toDouble(), 100);
    // The edit replaces the old amount, giving 100 and not 60 + 100 = 160.
    EXPECT_DOUBLE_EQ(baslikDegeri(s, u"CALC_ODENENTUTAR"_s).toDouble(), 100);

    // A payment that is gone opens nothing and says nothing.
    conn().exec(u"UPDATE "_s + tablo() + u" SET SILINDI=1 WHERE CARIHAREKETID=?"_s, { p });
    Dialogs::ScriptedAnswers cevap;
    gosterilen = 0;
    EXPECT_EQ(PerakendeGirisleri().fnk_SatisDUZELT(p), 0);
    EXPECT_EQ(gosterilen, 0);
    EXPECT_TRUE(cevap.texts().isEmpty());
}

TEST_F(PerkOdeme, AFailedWriteKeepsNothingOfAQuickOrADialogPayment)
{
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    const int s = satis(100, 30);
    // The totals are brought up to date first, so recomputing them does not by itself alter the
    // picture taken before the payment.
    fnk_PerkToplamlariHesapla(s);
    const QString hata = u"Ödeme kaydedilemedi; hiçbir kayıt değiştirilmedi."_s;
    // The direct row and the totals it leaves.
    EXPECT_GE(yazmaHatalariyla(
                  [&] { return fnk_PerkHizliTahsilat(s, 1, hizli(true, kasa, false, 0)).hareketId > 0; },
                  [] { return resim() + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); }, hata),
        2);
    // One payment of 70 on top of the 30; a row left over from a failed attempt would push the
    // total past 100.
    EXPECT_DOUBLE_EQ(baslikDegeri(s, u"CALC_ODENENTUTAR"_s).toDouble(), 100);

    // The dialog's way: the totals on opening, the row with its number and the totals.
    const int s2 = satis(100);
    fnk_PerkToplamlariHesapla(s2);
    adimlar = [] {
        yaz(u"TUTAR", 40.0);
        d().btnKaydetClick();
    };
    // Card is on without a terminal, which leads through the dialog. The picture includes the
    // Kodlar table, so a failed save must leave that unchanged as well.
    EXPECT_GE(yazmaHatalariyla(
                  [&] { return fnk_PerkHizliTahsilat(s2, 3, hizli(false, 0, true, 0)).hareketId > 0; },
                  [] { return resim() + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); }, hata),
        3);
    // Unlike odemeler(), this query does not filter on SILINDI, so even a leftover row marked
    // deleted would show up beside the single expected one.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ODEMEKODU, KASABANKAID, TUTAR FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s,
                  { s2 }),
        QStringList { u"3|%1|40"_s.arg(pos) });
    EXPECT_DOUBLE_EQ(baslikDegeri(s2, u"CALC_ODENENTUTAR"_s).toDouble(), 40);
}

} // namespace

TEST_F(PerkOdeme, EachQuickChooserOffersOnlyTheLiveAccountsOfItsOwnWay)
{
    // A bank account belongs to neither quick button and must be missing from both lists below.
    kasaEkle(u"Ziraat"_s, 2);
    const int pos = kasaEkle(u"Pos A"_s, 3);
    const int ikinciKasa = kasaEkle(u"Arka Kasa"_s, 1);
    const int silinmisPos = kasaEkle(u"Eski Pos"_s, 3);
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"KASABANKATANIM SET SILINDI=1 WHERE KASABANKAID=?"_s, { silinmisPos });
    using Liste = QList<std::pair<int, QString>>;
    // The list is in name order: "Arka Kasa" comes first although it was added after "Merkez
    // Kasa".
    EXPECT_EQ(fnk_PerkHizliOdemeHesaplari(1), (Liste { { ikinciKasa, u"Arka Kasa"_s }, { kasa, u"Merkez Kasa"_s } }));
    EXPECT_EQ(fnk_PerkHizliOdemeHesaplari(3), (Liste { { pos, u"Pos A"_s } }));
}
