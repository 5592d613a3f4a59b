// The collection form's entry points and registrations on a temporary company database: the menu
// entry, the movement router's kind 0 and 50 rows, the delete routine with its invoice refresh,
// a save whose n-th write fails, and the receipt.
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "cari/kasa/KasaOdemeTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/EkranKaydi.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportTestSupport.h"
#include "tests/support/YetkiSupport.h"

#include <string>
#include <vector>

namespace {

// These tests look at how other parts of the program reach the form. fnk_KasaOdemeKaydet registers
// it with the menu's screen registry and the movement router, and KasaOdemeGirisleri() holds the
// replaceable functions for opening, deleting and printing. Where only the routing matters,
// girisiKaydet swaps the opening function for a recorder, so the arguments are checked and no form
// is shown. The remaining tests run the default functions against real rows, with user rights
// narrowed by menuKisitlaGiris or a chosen write made to fail by yazmaHatasiKur.
class KasaOdemeGiris : public KasaOdemeDb {
protected:
    // Every call of the form's entry point, as "kasa hareket cari kod mod".
    void girisiKaydet()
    {
        // The recorder returns an empty result and shows nothing. A new bank row from the menu is
        // noted as "KBOdeme 0 0 0 2 yeni".
        KasaOdemeGirisleri().fnk_KBOdeme = [this](int kb, int h, int c, int kod, tfFormAcIT m) {
            cagrilar << u"KBOdeme %1 %2 %3 %4 %5"_s.arg(kb).arg(h).arg(c).arg(kod).arg(m == faitDuzelt ? u"duzelt"_s
                    : m == faitYeniEkle                                                                ? u"yeni"_s
                                                                                                       : u"?"_s);
            return tfCariHarInfo {};
        };
    }
    QStringList cagrilar;
};

// The recorder is installed after the registration and still gets the call, so the menu entry must
// look up the opening function when it is called and not keep a copy of it.
TEST_F(KasaOdemeGiris, MenuEntryOpensTheFormWithThePaymentCode)
{
    TEkranKaydi k;
    EXPECT_FALSE(k.frmKasaBankaOdeme.hazir());
    fnk_KasaOdemeKaydet(k);
    ASSERT_TRUE(k.frmKasaBankaOdeme.hazir());
    girisiKaydet();
    k.frmKasaBankaOdeme.cagri(0, 0, 0, 2, faitYeniEkle);
    EXPECT_EQ(cagrilar, QStringList { u"KBOdeme 0 0 0 2 yeni"_s });

    // The default entry shows this form.
    KasaOdemeGirisleri() = TKasaOdemeGirisleri();
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    // The same registered entry now reaches the default function; code 2 brings the bank heading
    // and leaves the bank account in the list.
    k.frmKasaBankaOdeme.cagri(0, 0, 0, 2, faitYeniEkle);
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(f().baslik(), u"BANKA TAHSİLAT / TEDİYE "_s);
    EXPECT_EQ(f().adoKasaBanka.fieldByName(u"KASABANKAID"_s)->asInteger(), banka);
}

// The router is given only a movement id and must choose the editor from the stored row.
TEST_F(KasaOdemeGiris, RouterOpensTheRowsOfThisFormHereAndOtherEntriesInThePreviousEditor)
{
    QStringList onceki;
    HareketEditorleri().frmCariHar_EkleDuzelt = [&](int id) { onceki << QString::number(id); };
    // Notes a word instead of an id, so a salary row that went to the separate salary editor would
    // show up in onceki and fail the case.
    HareketEditorleri().frmPers_MaasOdeme = [&](int, int, tfFormAcIT) { onceki << u"maas"_s; };
    TEkranKaydi k;
    fnk_KasaOdemeKaydet(k);
    girisiKaydet();

    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int banka = kasaEkle(u"Ziraat"_s, kbtBanka);
    struct Durum {
        std::string ad;
        QVariantMap satir;
        QString beklenen; // %1 = the row's id; "onceki": the previous editor
    };
    // Codes 2 and 3 go to this form, 0 and 10 to the previous editor. Code 1 can go either way:
    // the entry with a REF_NO stays with the previous editor, while the row of kind 50 opens here.
    // A row without an account passes 0, as in "KBOdeme 0 %1 9 3 duzelt".
    const std::vector<Durum> durumlar = {
        { "bank collection of the form", { { u"ODEMEKODU"_s, 2 }, { u"KASABANKAID"_s, banka }, { u"CARIID"_s, 9 } },
            u"KBOdeme "_s + QString::number(banka) + u" %1 9 2 duzelt"_s },
        { "card terminal row", { { u"ODEMEKODU"_s, 3 }, { u"CARIID"_s, 9 } }, u"KBOdeme 0 %1 9 3 duzelt"_s },
        { "account entry with a cash account", { { u"ODEMEKODU"_s, 1 }, { u"REF_NO"_s, u"{A1}"_s } }, u"onceki"_s },
        { "plain entry", { { u"ODEMEKODU"_s, 0 } }, u"onceki"_s },
        { "transfer between accounts", { { u"ODEMEKODU"_s, 10 } }, u"onceki"_s },
        { "salary row",
            { { u"HAREKETTURKODU"_s, 50 }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAID"_s, kasa }, { u"CARIID"_s, 4 } },
            u"KBOdeme "_s + QString::number(kasa) + u" %1 4 1 duzelt"_s },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Both lists are shared by the cases and must start empty, because each case also checks
        // that the other editor was not called.
        cagrilar.clear();
        onceki.clear();
        const int id = hareketEkle(d.satir);
        THareketYonlendirici::FNK_CariHarDUZELT(id);
        if (d.beklenen == u"onceki"_s) {
            EXPECT_EQ(onceki, QStringList { QString::number(id) });
            EXPECT_TRUE(cagrilar.isEmpty());
        } else {
            EXPECT_EQ(cagrilar, QStringList { d.beklenen.arg(id) });
            EXPECT_TRUE(onceki.isEmpty());
        }
    }
}

// The right that counts is that of the row's own area, taken from its payment code, so one user
// can be refused a cash row and still open a bank row.
TEST_F(KasaOdemeGiris, RouterRefusesARowOfThisFormWhoseAreaTheUsersRightsClose)
{
    TEkranKaydi k;
    fnk_KasaOdemeKaydet(k);
    girisiKaydet();
    const int kasaSatiri = hareketEkle({ { u"ODEMEKODU"_s, 1 }, { u"CARIID"_s, 9 } });
    const int bankaSatiri = hareketEkle({ { u"ODEMEKODU"_s, 2 }, { u"CARIID"_s, 9 } });
    // From here on the cash area is closed to the user and the bank area is not.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLKasa"_s });
    Dialogs::ScriptedAnswers s;
    THareketYonlendirici::FNK_CariHarDUZELT(kasaSatiri);
    EXPECT_TRUE(cagrilar.isEmpty());
    EXPECT_EQ(s.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
    // Same user and same registration; only the row's payment code differs.
    THareketYonlendirici::FNK_CariHarDUZELT(bankaSatiri);
    EXPECT_EQ(cagrilar, QStringList { u"KBOdeme 0 %1 9 2 duzelt"_s.arg(bankaSatiri) });
}

// An invoice payment leads to the invoice's page, so the invoice area's right decides here, even
// though the cash area is open to the user.
TEST_F(KasaOdemeGiris, ARowPayingAnInvoiceOpensNothingForAUserTheInvoiceAreaIsClosedTo)
{
    QStringList odemeler;
    HareketEditorleri().frmFaturaODE = [&](int f, int h, tfFormAcIT) { odemeler << u"%1 %2"_s.arg(f).arg(h); };
    const int kasa = kasaEkle(u"Merkez"_s, kbtKasa);
    const int odeme = hareketEkle(
        { { u"ODEMEKODU"_s, 1 }, { u"BAGLI_ODENENFATURAID"_s, 12 }, { u"KASABANKAID"_s, kasa }, { u"CARIID"_s, 9 } });
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLFatura"_s });
    {
        Dialogs::ScriptedAnswers s;
        // Called without the router, so the check has to sit behind the opening function itself.
        KasaOdemeGirisleri().fnk_KBOdeme(kasa, odeme, 9, 1, faitDuzelt);
        EXPECT_TRUE(odemeler.isEmpty());
        EXPECT_EQ(gosterilen, 0);
        EXPECT_EQ(s.texts(), QStringList { fnk_EkranYetkisizMesaji(403) });
    }
    // Open to the user, the row goes to the invoice's payment page.
    menuKisitlaGiris(kKullaniciId, {});
    Dialogs::ScriptedAnswers s;
    KasaOdemeGirisleri().fnk_KBOdeme(kasa, odeme, 9, 1, faitDuzelt);
    EXPECT_EQ(odemeler, QStringList { u"12 %1"_s.arg(odeme) });
    EXPECT_EQ(gosterilen, 0);
}

// A delete only marks the row, with the user and the time, and has the paid invoice's balance
// worked out again. Both belong together: if the refresh fails, the mark must go too.
TEST_F(KasaOdemeGiris, DeleteMarksTheRowAndRefreshesThePaidInvoiceInOneTransaction)
{
    QList<int> faturalar;
    // Notes which invoices are refreshed, and how often.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [&](int f) { faturalar << f; };
    const int odeme = hareketEkle({ { u"ODEMEKODU"_s, 1 }, { u"BAGLI_ODENENFATURAID"_s, 12 }, { u"TUTAR"_s, 90.0 } });
    const int duz = hareketEkle({ { u"ODEMEKODU"_s, 1 }, { u"TUTAR"_s, 30.0 } });

    Dialogs::ScriptedAnswers s;
    // Before the form was ever shown: the shared connection is all it needs.
    EXPECT_TRUE(KasaOdemeGirisleri().fnk_KBankHarSIL(odeme));
    EXPECT_TRUE(silindi(odeme));
    EXPECT_EQ(deger(odeme, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(deger(odeme, u"SILINDI_TARIHSAAT"_s).isNull());
    EXPECT_EQ(faturalar, QList<int> { 12 });

    EXPECT_TRUE(KasaOdemeGirisleri().fnk_KBankHarSIL(duz));
    EXPECT_TRUE(silindi(duz));
    // Still only the entry from the first delete: a row that pays no invoice asks for no refresh.
    EXPECT_EQ(faturalar, QList<int> { 12 });
    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();

    // The invoice's refresh fails: the row stays live.
    const int baska = hareketEkle({ { u"ODEMEKODU"_s, 2 }, { u"BAGLI_ODENENFATURAID"_s, 13 } });
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [](int) { throw db::DbError(u"fatura kilitli"_s); };
    EXPECT_FALSE(KasaOdemeGirisleri().fnk_KBankHarSIL(baska));
    // The error from the refresh has undone the mark as well; a deleted row beside a stale invoice
    // balance would be the half-done state to avoid.
    EXPECT_FALSE(silindi(baska));
    EXPECT_TRUE(s.texts().contains(u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s));
}

// Makes write 1 of the save fail, then write 2, and so on, until n is past the last write and the
// save goes through. After every failure the database must look as it did before and the same form
// must be ready for the next attempt.
TEST_F(KasaOdemeGiris, AFailedWriteOfASaveLeavesNothingAndTheTypedRowForAnotherTry)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    // A row under the account's old name, so the name refresh has something to write.
    const int eski
        = hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"KASABANKAADI"_s, u"Eski"_s } });
    // The tables whose writes are made to fail: the movements, the cards with their stamp, and the
    // table with the document number counter.
    const QStringList tablolar { tablo(), AktifTabloOnEki + u"ChKart"_s, AktifTabloOnEki + u"Kodlar"_s };
    // Compared after each failure, to see that a number drawn by a failed save is given back.
    const QStringList kodlarOnce = tabloResmi(AktifTabloOnEki + u"Kodlar"_s);

    // Opened once, outside the loop, so every attempt works on the same typed row.
    ASSERT_TRUE(f().fnk_Hazirla(kasa, 0, cari, 1, faitYeniEkle));
    yaz(u"TUTAR"_s, 100.0);
    yaz(u"ACIKLAMA"_s, u"Kira"_s);
    f().btnDevamClick();
    int n = 1;
    // n ends one above the number of writes: with four writes the attempts 1 to 4 fail and the
    // fifth succeeds, which is why at least 5 is expected after the loop.
    for (;; ++n) {
        // Ends the test if the save keeps failing for some other reason; the loop has no other
        // limit.
        ASSERT_LT(n, 10) << "the save never succeeded";
        SCOPED_TRACE(n);
        yazmaHatasiKur(n, tablolar);
        Dialogs::ScriptedAnswers s;
        f().btnKaydetClick();
        // Lifted right after the click, so the injected error cannot touch the checks or the next
        // round.
        yazmaHatasiKaldir();
        // The result page appears only after a successful save, so it marks the end of the
        // attempts.
        if (f().aktifSayfa() == TfrmKasaBankaOdeme::Sayfa::Sonuc)
            break;
        EXPECT_TRUE(s.texts().contains(u"İşlem kaydedilemedi; hiçbir kayıt değiştirilmedi."_s)) << n;
        // Only the old row prepared above.
        EXPECT_EQ(hareketSayisi(), 1);
        EXPECT_TRUE(kartDegeri(cari, u"LASTUPDATE_HAREKET"_s).isNull());
        EXPECT_EQ(deger(eski, u"KASABANKAADI"_s).toString(), u"Eski"_s);
        EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"Kodlar"_s), kodlarOnce);
        EXPECT_TRUE(butunlukTamam());
        // The form still holds what was typed, ready for another try.
        const db::Dataset& h = f().adoCariHar;
        EXPECT_EQ(h.state(), db::RowSet::State::Insert);
        EXPECT_EQ(h.fieldByName(u"TUTAR"_s)->asFloat(), 100);
        EXPECT_EQ(h.fieldByName(u"ACIKLAMA"_s)->asString(), u"Kira"_s);
        // The number given during the failed save must not stay in the row, since the counter has
        // gone back and the next attempt draws again.
        EXPECT_TRUE(h.fieldByName(u"EVRAKNO"_s)->asString().isEmpty());
    }
    // The counter, the row, the stamp and the name: each write failed once before the save went
    // through.
    EXPECT_GE(n, 5);
    // The old row and exactly one new one, however many attempts it took.
    EXPECT_EQ(hareketSayisi(), 2);
    const int id = f().vmy_CariInfo.ch_CariHareketID;
    EXPECT_EQ(deger(id, u"ACIKLAMA"_s).toString(), u"Kira"_s);
    EXPECT_FALSE(kartDegeri(cari, u"LASTUPDATE_HAREKET"_s).isNull());
    EXPECT_EQ(deger(eski, u"KASABANKAADI"_s).toString(), u"Merkez Kasa"_s);
    EXPECT_TRUE(butunlukTamam());
}

// The quotes and the blanks are part of the returned text. Code 3 is neither cash nor bank and
// leaves both words blank, even on side 1; an unknown side such as 5 blanks only the side, and
// code 1 still gives 'KASA '.
TEST_F(KasaOdemeGiris, ReceiptVariablesFollowThePaymentCodeAndSide)
{
    struct Durum {
        int kod, taraf;
        QString sekil, tur;
    };
    for (const Durum& d :
        { Durum { 1, 1, u"'KASA '"_s, u"'TAHSİLAT '"_s }, Durum { 2, 0, u"'BANKA '"_s, u"'TEDİYE '"_s },
            Durum { 3, 1, u"' '"_s, u"' '"_s }, Durum { 1, 5, u"'KASA '"_s, u"' '"_s } }) {
        const auto [sekil, tur] = fnk_DekontDegiskenleri(d.kod, d.taraf);
        EXPECT_EQ(sekil, d.sekil) << d.kod << " " << d.taraf;
        EXPECT_EQ(tur, d.tur) << d.kod << " " << d.taraf;
    }
}

// Prints a stored row through the real report and looks for its values in the text of the
// resulting PDF.
TEST_F(KasaOdemeGiris, ReceiptPrintsTheRowWithTheCompanyAndTheAccount)
{
    const int kasa = kasaEkle(u"Merkez Kasa"_s);
    const int cari = kartEkle(u"Yıldız Gıda"_s);
    const int id = hareketEkle({ { u"CARIID"_s, cari }, { u"UNVAN"_s, u"Yıldız Gıda"_s }, { u"KASABANKAID"_s, kasa },
        { u"KASABANKAADI"_s, u"Merkez Kasa"_s }, { u"ODEMEKODU"_s, 1 }, { u"ISLEMKODU"_s, 1 }, { u"TUTAR"_s, 1250.5 },
        { u"ALACAK"_s, 1250.5 }, { u"PARABIRIMID"_s, u"TRY"_s }, { u"EVRAKNO"_s, u"KB-000123"_s },
        { u"ACIKLAMA"_s, u"Mart ayı cari tahsilatı"_s }, { u"TARIH"_s, QDateTime(QDate(2024, 3, 15), QTime(0, 0)) },
        { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, 15), QTime(0, 0)) } });
    // The receipt's company lines come from the open company record, which is closed again after
    // printing.
    ornekSirketAc();

    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The report window is shared, so its preview hook is kept here and put back once the receipt
    // is printed.
    const auto once = y.onizlemeGoster;
    QString metin;
    QStringList kaynaklar;
    // Runs in place of the preview, while the report still has its data sources and pages; names
    // and text are copied out for the checks below.
    y.onizlemeGoster = [&](report::PreviewDialog&) {
        kaynaklar = y.frxReport1.dataSourceNames();
        metin = reporttest::pdfText(y.frxReport1.pdf());
        // If this environment variable holds a path, the receipt is also saved there as an image
        // to look at; the test result does not depend on it.
        if (const QByteArray yol = qgetenv("ODEME_DEKONT_PNG"); !yol.isEmpty())
            y.frxReport1.exportPng(QString::fromLocal8Bit(yol));
    };
    Dialogs::ScriptedAnswers s;
    KasaOdemeGirisleri().fnk_KBDekontYazdir(0, id, cari, 0);
    y.onizlemeGoster = once;
    frmData().AktifSirket.close();

    EXPECT_TRUE(s.texts().isEmpty()) << s.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(kaynaklar.contains(u"kbhar_dekonthar"_s));
    EXPECT_TRUE(kaynaklar.contains(u"kbhar_dekontcari"_s));
    // One piece from each origin: company, heading, row and card. The stored 1250.5 must appear as
    // 1.250,50 and the date as 15.03.2024.
    for (const QString& parca :
        { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"KASA TAHSİLAT MAKBUZU"_s, u"15.03.2024"_s, u"KB-000123"_s,
            u"Yıldız Gıda"_s, u"Atatürk Cd. 5"_s, u"Mart ayı cari tahsilatı"_s, u"1.250,50"_s, u"TESLİM ALAN"_s })
        EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    // Printing works from the row's id alone and never shows the form.
    EXPECT_EQ(gosterilen, 0);
}

} // namespace
