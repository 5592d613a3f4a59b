// The invoice payment dialog driven without a display: the proposal and the stored row by the
// invoice's side, the refusals of "KAYDET", a payment kind without boxes, the ways in from the
// router and the cash form, deleting through the router, and failed writes that keep nothing.
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaOdemeKurallari.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "core/Baslangic.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "tests/belge/FaturaToplamlariFixture.h"
#include "tests/support/KilitSupport.h"
#include "tests/support/YetkiSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace {

class FaturaOdemeDialog : public FaturaDbTest {
protected:
    void SetUp() override
    {
        FaturaDbTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        fnk_BelgeEkranlariniKaydet(EkranKaydi());
        // The dialog is never shown: the test's steps stand for the user.
        f().pencereGoster = [this](TfrmFaturaODE& d) {
            ++gosterilen;
            if (adimlar)
                adimlar(d);
        };
        frmKasaBankaOdeme().pencereGoster = [](TfrmKasaBankaOdeme&) { ADD_FAILURE() << "the cash form opened"; };
        kasa = kasaEkle(u"Merkez Kasa"_s, 1);
    }
    void TearDown() override
    {
        f().pencereGoster = nullptr;
        frmKasaBankaOdeme().pencereGoster = nullptr;
        f().adoOdeme.cancel();
        for (db::Dataset* d :
            { &f().adoFatura, &f().adoOdeme, &f().adoOdenen, &f().adoOncekiOdemeler, &f().adoKasaBanka })
            d->close();
        for (db::Dataset* d : { &frmKasaBankaOdeme().adoCariHar, &frmKasaBankaOdeme().adoCari,
                 &frmKasaBankaOdeme().adoKasaBanka })
            d->close();
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        FaturaDbTest::TearDown();
    }

    static TfrmFaturaODE& f() { return frmFaturaODE(); }
    static int kasaEkle(const QString& ad, int tur, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ESKIKASABANKA"_s, false },
            { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s, k);
    }
    static db::Field* alan(const char16_t* ad) { return f().adoOdeme.fieldByName(QString::fromUtf16(ad)); }
    static void yaz(const char16_t* ad, const QVariant& v)
    {
        if (f().adoOdeme.state() == db::RowSet::State::Browse)
            f().adoOdeme.edit();
        alan(ad)->setValue(v);
    }
    // An invoice of net 1.000 (one line without VAT) with its totals stored.
    static int faturaBin(int islemKodu)
    {
        const int id = fatura({ { u"ISLEMKODU"_s, islemKodu }, { u"EVRAKNO"_s, u"F-7"_s } });
        kalem(id, 1, 1000, 0, { { u"ISLEMKODU"_s, islemKodu } });
        fnk_upd_faturaBakiye(id);
        return id;
    }
    static int odemeSayisi(int faturaId)
    {
        return queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s,
            { faturaId })
            .size();
    }
    // A dataset on one journal row, as the lists hand it to the router.
    static void satirSorgusu(db::Dataset& ds, int id)
    {
        ds.setConnection(&conn());
        ds.setSql(u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s);
        ds.setParams({ id });
        ds.open();
    }

    int kasa = 0;
    int gosterilen = 0;
    std::function<void(TfrmFaturaODE&)> adimlar;

private:
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(FaturaOdemeDialog, ProposesTheRestAndStoresItOnTheOppositeSide)
{
    const struct {
        int islemKodu;
        double odenen;
        double oneri;
        int odemeTarafi;
        const char16_t* kolon;
    } durumlar[] = { { 0, 400, 600, 1, u"ALACAK" }, { 1, 0, 1000, 0, u"BORC" } };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.islemKodu);
        const int fatura = faturaBin(d.islemKodu);
        if (d.odenen > 0)
            odeme(fatura, d.odenen);
        const QString beklenenNo = TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, false);
        Dialogs::ScriptedAnswers cevap;
        adimlar = [&](TfrmFaturaODE& dlg) {
            EXPECT_EQ(dlg.adoOdeme.state(), db::RowSet::State::Insert);
            EXPECT_DOUBLE_EQ(alan(u"TUTAR")->asFloat(), d.oneri);
            EXPECT_EQ(alan(u"ISLEMKODU")->asInteger(), d.odemeTarafi);
            EXPECT_EQ(alan(u"ODEMEKODU")->asInteger(), 1);
            EXPECT_EQ(dlg.odemeSekli(), 1);
            EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), kasa);
            EXPECT_EQ(alan(u"ACIKLAMA")->asString(), u"F-7 NOLU FATURA ÖDEMESİ"_s);
            EXPECT_EQ(alan(u"PARABIRIMID")->asString(), u"TRY"_s);
            // The paid sum per currency of "Fatura Bilgisi".
            EXPECT_EQ(dlg.adoOdenen.recordCount(), d.odenen > 0 ? 1 : 0);
            yaz(u"VADETARIHI", QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
            dlg.btnKaydetClick();
        };
        EXPECT_EQ(f().fnk_FatOdemeYap(fatura, 0, faitYeniEkle), 0);
        EXPECT_EQ(gosterilen, 1);
        gosterilen = 0;
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();

        const QStringList satir = queryRows(conn(),
            u"SELECT TUTAR, BORC, ALACAK, ISLEMKODU, ODEMEKODU, ODEMEMODULID, HAREKETTURKODU, KASABANKAID, "
            "KASABANKAADI, CARIID, EVRAKNO, VADETARIHI IS NULL, REF_NO<>'' FROM "_s
                + tablo() + u" WHERE BAGLI_ODENENFATURAID=? AND ODEMEMODULID=2 AND EVRAKNO<>''"_s,
            { fatura });
        const QString borc = d.odemeTarafi == 0 ? u"%1"_s.arg(d.oneri) : u"0"_s;
        const QString alacak = d.odemeTarafi == 1 ? u"%1"_s.arg(d.oneri) : u"0"_s;
        EXPECT_EQ(satir,
            QStringList { u"%1|%2|%3|%4|1|2|0|%5|Merkez Kasa|1|%6|1|1"_s.arg(d.oneri)
                              .arg(borc, alacak)
                              .arg(d.odemeTarafi)
                              .arg(kasa)
                              .arg(beklenenNo) });
        EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 1000);
    }
}

TEST_F(FaturaOdemeDialog, KaydetRefusesAndKeepsTheDialogOpen)
{
    const int fatura = faturaBin(0);
    const struct {
        const char* durum;
        std::function<void()> degistir;
        QString mesaj;
    } durumlar[] = {
        { "no box", [] { yaz(u"KASABANKAID", 0); }, u"Ödeme Yeri Seçilmemiş"_s },
        { "no invoice", [] { yaz(u"BAGLI_ODENENFATURAID", 0); }, u"BAĞLI FATURA BULUNAMADI"_s },
        { "zero", [] { yaz(u"TUTAR", 0.0); }, u"Tutar Sıfır Girdiniz."_s },
        { "below a kuruş", [] { yaz(u"TUTAR", 0.004); }, u"Tutar Sıfır Girdiniz."_s },
        { "negative", [] { yaz(u"TUTAR", -1.0); }, u"Tutar Sıfırdan Küçük Olamaz."_s },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        ASSERT_TRUE(f().fnk_Hazirla(fatura, 0, faitYeniEkle));
        d.degistir();
        Dialogs::ScriptedAnswers cevap;
        f().btnKaydetClick();
        EXPECT_EQ(cevap.texts(), QStringList { d.mesaj });
        EXPECT_EQ(f().result(), 0);
        EXPECT_EQ(f().adoOdeme.state(), db::RowSet::State::Insert);
        EXPECT_EQ(odemeSayisi(fatura), 0);
    }
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 0);
}

TEST_F(FaturaOdemeDialog, AKindWithoutBoxesClearsTheChoice)
{
    const int fatura = faturaBin(0);
    // The cash box holds money in two currencies: one list row each.
    hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"ALACAK"_s, 250.0 }, { u"TUTAR"_s, 250.0 },
        { u"PARABIRIMID"_s, u"TRY"_s } });
    hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"BORC"_s, 40.0 }, { u"TUTAR"_s, 40.0 },
        { u"PARABIRIMID"_s, u"USD"_s } });
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    ASSERT_TRUE(f().fnk_Hazirla(fatura, 0, faitYeniEkle));
    QStringList liste;
    for (f().adoKasaBanka.first(); !f().adoKasaBanka.eof(); f().adoKasaBanka.next()) {
        liste << f().adoKasaBanka.fieldByName(u"TT_PARABIRIMID"_s)->asString() + u" "_s
                + f().adoKasaBanka.fieldByName(u"CALC_KalanTutar"_s)->asString();
    }
    EXPECT_EQ(liste, (QStringList { u"TRY 250,00"_s, u"USD -40,00"_s }));

    f().fnk_OdemeSekliSec(2);
    EXPECT_EQ(f().odemeSekli(), 0);
    EXPECT_EQ(alan(u"ODEMEKODU")->asInteger(), 0);
    EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), 0);
    Dialogs::ScriptedAnswers cevap;
    f().btnKaydetClick();
    EXPECT_EQ(cevap.texts(), QStringList { u"Ödeme Yeri Seçilmemiş"_s });

    // Another kind takes its first box.
    f().fnk_OdemeSekliSec(3);
    EXPECT_EQ(f().odemeSekli(), 3);
    EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), pos);
    EXPECT_EQ(f().findChild<QComboBox*>(u"cbKasaBanka"_s)->currentText(), u"POS Ziraat"_s);
    f().btnKaydetClick();
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT ODEMEKODU, KASABANKAID, KASABANKAADI FROM "_s + tablo()
                      + u" WHERE BAGLI_ODENENFATURAID=?"_s,
                  { fatura }),
        QStringList { u"3|%1|POS Ziraat"_s.arg(pos) });
}

// A user whose rights close the cash or the bank area: "Ödeme Şekli" offers the other kinds only,
// a new payment starts on the first of them, and a row that still names a closed kind is refused
// at "KAYDET" with the screen's refusal; with both closed the dialog does not open.
TEST_F(FaturaOdemeDialog, OffersAndStoresOnlyTheKindsTheRightsOpen)
{
    const int fatura = faturaBin(0);
    const int banka = kasaEkle(u"Ziraat"_s, 2);
    const int pos = kasaEkle(u"POS Ziraat"_s, 3);
    const struct {
        const char* durum;
        QStringList kapali;
        QList<int> sekiller; // offered by "Ödeme Şekli"
        int ilk; // the new payment's kind
        int ilkKasa;
        int kapaliSekil; // a kind the rights close, forced onto the row
        int kapaliKasa;
        int kapaliKod; // the refusal's menu item
    } durumlar[] = {
        { "cash closed", { u"ScrMDLKasa"_s }, { 2, 3 }, 2, banka, 1, kasa, 202 },
        { "bank closed", { u"ScrMDLBanka"_s }, { 1 }, 1, kasa, 3, pos, 252 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        menuKisitlaGiris(kKullaniciId, d.kapali);
        ASSERT_TRUE(f().fnk_Hazirla(fatura, 0, faitYeniEkle));
        auto* sekil = f().findChild<QComboBox*>(u"cbOdemeSekli"_s);
        QList<int> sunulan;
        for (int i = 0; i < sekil->count(); ++i)
            sunulan << sekil->itemData(i).toInt();
        EXPECT_EQ(sunulan, d.sekiller);
        EXPECT_EQ(f().odemeSekli(), d.ilk);
        EXPECT_EQ(alan(u"KASABANKAID")->asInteger(), d.ilkKasa);

        yaz(u"ODEMEKODU", d.kapaliSekil);
        yaz(u"KASABANKAID", d.kapaliKasa);
        Dialogs::ScriptedAnswers cevap;
        f().btnKaydetClick();
        EXPECT_EQ(cevap.texts(), QStringList { fnk_EkranYetkisizMesaji(d.kapaliKod) });
        EXPECT_EQ(odemeSayisi(fatura), 0);
    }

    // A stored cash payment is not opened for a user the cash area is closed to; with the bank
    // area closed too, no new payment is.
    const int nakit = odeme(fatura, 100);
    for (const auto& [kapali, hareket, mod] : { std::tuple { QStringList { u"ScrMDLKasa"_s }, nakit, faitDuzelt },
             std::tuple { QStringList { u"ScrMDLKasa"_s, u"ScrMDLBanka"_s }, 0, faitYeniEkle } }) {
        SCOPED_TRACE(kapali.join(u',').toStdString());
        menuKisitlaGiris(kKullaniciId, kapali);
        Dialogs::ScriptedAnswers cevap;
        EXPECT_FALSE(f().fnk_Hazirla(fatura, hareket, mod));
        EXPECT_EQ(cevap.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
    }
    EXPECT_EQ(odemeSayisi(fatura), 1);
}

TEST_F(FaturaOdemeDialog, RouterAndCashFormOpenThePaymentAndTheRouterDeletesIt)
{
    const int fatura = faturaBin(0);
    const int onceki = odeme(fatura, 300);
    const int p = odeme(fatura, 200);
    fnk_upd_faturaBakiye(fatura);
    ASSERT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 500);

    // The router asks, the cash form says where it goes: both open the row in the dialog.
    QStringList acilan;
    adimlar = [&](TfrmFaturaODE& dlg) {
        acilan << u"%1 %2"_s.arg(dlg.adoOdeme.fieldByName(u"CARIHAREKETID"_s)->asInteger())
                      .arg(dlg.adoOdeme.fieldByName(u"TUTAR"_s)->asFloat());
        EXPECT_EQ(dlg.adoOncekiOdemeler.recordCount(), 2);
    };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        THareketYonlendirici::FNK_CariHarDUZELT(p);
        KasaOdemeGirisleri().fnk_KBOdeme(kasa, p, 1, 1, faitDuzelt);
        EXPECT_EQ(cevap.texts().last(), u"Fatura Ödemesi "_s);
    }
    EXPECT_EQ(acilan, (QStringList { u"%1 200"_s.arg(p), u"%1 200"_s.arg(p) }));

    // Edited there: the same row, and the invoice follows.
    adimlar = [](TfrmFaturaODE& dlg) {
        yaz(u"TUTAR", 250.0);
        dlg.btnKaydetClick();
    };
    {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        THareketYonlendirici::FNK_CariHarDUZELT(p);
    }
    EXPECT_EQ(odemeSayisi(fatura), 2);
    EXPECT_DOUBLE_EQ(deger(p, u"ALACAK"_s).toDouble(), 250);
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 550);

    // Deleted through the router: the paid amount drops.
    db::Dataset ds;
    satirSorgusu(ds, p);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    THareketYonlendirici::FNK_CariHarSil(ds);
    EXPECT_TRUE(silindi(p));
    EXPECT_FALSE(silindi(onceki));
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 300);
}

// An invoice deleted elsewhere while its payment window is open takes no live payment, whichever
// way the window came (the form's " ÖDEME YAP ", the router, the cash form); the refusal shows with
// the file free. One already deleted opens no payment window at all.
TEST_F(FaturaOdemeDialog, AnInvoiceDeletedElsewhereTakesNoPayment)
{
    const struct {
        const char* yol;
        std::function<void(int fatura, int odeme)> ac;
    } yollar[] = {
        { "the invoice form's button", [](int fatura, int) { HareketEditorleri().frmFaturaODE(fatura, 0, faitYeniEkle); } },
        { "the router", [](int, int odeme) { THareketYonlendirici::FNK_CariHarDUZELT(odeme); } },
        { "the cash form", [this](int, int odeme) { KasaOdemeGirisleri().fnk_KBOdeme(kasa, odeme, 1, 1, faitDuzelt); } },
    };
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.yol);
        const int fatura = faturaBin(0);
        const int p = odeme(fatura, 200);
        fnk_upd_faturaBakiye(fatura);
        const QStringList once = tableRows(conn(), tablo());
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        const kilit::TKilitGozcusu gozcu(cevap, conn().connectionString());
        adimlar = [&](TfrmFaturaODE& dlg) {
            conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE FATURAID=?"_s, { fatura });
            yaz(u"TUTAR", 150.0);
            dlg.btnKaydetClick();
            EXPECT_EQ(dlg.result(), 0);
        };
        y.ac(fatura, p);
        EXPECT_EQ(gosterilen, 1);
        gosterilen = 0;
        EXPECT_EQ(cevap.texts().filter(u"kaydedilemedi"_s), QStringList());
        EXPECT_EQ(cevap.texts().last(), TfonkKontrol::kSilinmisBelge);
        EXPECT_TRUE(gozcu.kilitAltinda().isEmpty());
        EXPECT_EQ(tableRows(conn(), tablo()), once);
        // Opened again on the deleted invoice: refused before anything is typed.
        Dialogs::ScriptedAnswers yeniden;
        adimlar = nullptr;
        HareketEditorleri().frmFaturaODE(fatura, 0, faitYeniEkle);
        EXPECT_EQ(gosterilen, 0);
        EXPECT_EQ(yeniden.texts(), QStringList { TfonkKontrol::kSilinmisBelge });
    }
}

TEST_F(FaturaOdemeDialog, AFailedWriteKeepsNothing)
{
    const int fatura = faturaBin(0);
    // The payment with its number and the invoice's totals.
    const int basarisiz = yazmaHatalariyla(
        [&] {
            if (!f().fnk_Hazirla(fatura, 0, faitYeniEkle))
                return false;
            yaz(u"TUTAR", 400.0);
            return fnk_FaturaOdemeKaydet(f().adoOdeme, f().adoKasaBanka) > 0;
        },
        [] { return resim() + tabloResmi(AktifTabloOnEki + u"Kodlar"_s); },
        u"Ödeme kaydedilemedi; hiçbir kayıt değiştirilmedi."_s);
    EXPECT_GE(basarisiz, 2); // the row, then the totals
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 400);

    // Its deletion through the router, with the totals rule.
    const int odemeId = queryRows(conn(),
        u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s, { fatura })
                              .value(0)
                              .toInt();
    db::Dataset ds;
    satirSorgusu(ds, odemeId);
    EXPECT_GE(yazmaHatalariyla(
                  [&] {
                      THareketYonlendirici::FNK_CariHarSil(ds);
                      return silindi(odemeId);
                  },
                  [] { return resim(); }, u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s),
        2);
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 0);
}

TEST_F(FaturaOdemeDialog, TheInvoiceFormsPaymentListKeepsCurrenciesAndEditsOrDeletesARow)
{
    fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    const int fatura = faturaBin(0);
    const int dolar = odeme(fatura, 100, u"USD"_s);
    const int p = odeme(fatura, 300);
    fnk_upd_faturaBakiye(fatura);
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    TfrmFaturaGiris form;
    tfFaturaBaslik b;
    b.ft_FaturaID = fatura;
    form.fnk_FaturaDUZELT(b, faitDuzelt);
    form.tmrFormDurumTimer();
    form.tmrBakiyeHesaplaTimer();
    const QStringList once = resim();
    form.findChild<QPushButton*>(u"btnOdemeListesiYenile"_s)->click();
    // A payment in another currency stays as it was made.
    EXPECT_EQ(resim(), once);
    EXPECT_EQ(deger(dolar, u"PARABIRIMID"_s).toString(), u"USD"_s);
    ASSERT_EQ(form.adoOdemeler.recordCount(), 2);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblOdemeListeToplami"_s)->text(), u"300,00"_s);
    int satir = -1;
    for (int i = 0; i < form.adoOdemeler.recordCount(); ++i)
        if (form.adoOdemeler.valueAt(i, form.adoOdemeler.fieldIndex(u"CARIHAREKETID"_s)).toInt() == p)
            satir = i;
    ASSERT_GE(satir, 0);

    // "DÜZELT": the dialog on the row; the new amount reaches the page.
    adimlar = [p](TfrmFaturaODE& dlg) {
        EXPECT_EQ(dlg.adoOdeme.fieldByName(u"CARIHAREKETID"_s)->asInteger(), p);
        yaz(u"TUTAR", 350.0);
        dlg.btnKaydetClick();
    };
    form.odemeDuzelt(satir);
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblOdemeListeToplami"_s)->text(), u"350,00"_s);

    // "SİL": through the router, which asks first.
    form.odemeSil(satir);
    EXPECT_TRUE(silindi(p));
    EXPECT_FALSE(silindi(dolar));
    EXPECT_EQ(form.adoOdemeler.recordCount(), 1);
    EXPECT_DOUBLE_EQ(baslikDegeri(fatura, u"CALC_ODENENTUTAR"_s).toDouble(), 0);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblOdemeListeToplami"_s)->text(), u"0,00"_s);
}

} // namespace
