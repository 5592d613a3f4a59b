// The invoice payment dialog on the display: opened from the invoice list (menu 401) by "Diğer
// İşlemler" > "Ödeme Yap" on the invoice's row, the proposed
// amount is typed over, "KAYDET" stores the collection and closes the dialog.
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "cari/HareketEditorleri.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/AnaPencereSupport.h"
#include "tests/support/YetkiSupport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using gui::c;

// Pays an invoice through the modal dialog, first without menu restrictions and then as users with
// few areas open. The restricted tests build their data and login with kisitliKullaniciIleFatura,
// then take the menu command from odemeYapKomutu. The dialog blocks its caller, so the steps
// inside it are handed to gui::modalda before the command is triggered. Afterwards the tests read
// the movement table to see what was stored.
class FaturaOdemeYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        m_kayit = EkranKaydi();
        fnk_BelgeEkranlariniKaydet(EkranKaydi());
        ana = std::make_unique<gui::AnaPencere>();
    }
    void TearDown() override
    {
        ana.reset();
        frmFaturaListe().tmrArama->stop();
        frmFaturaListe().adoFaturaList.close();
        // The payment dialog keeps five datasets of its own, reached through its accessor after
        // the main window is gone, so each is closed before the base teardown.
        for (db::Dataset* d : { &frmFaturaODE().adoFatura, &frmFaturaODE().adoOdeme, &frmFaturaODE().adoOdenen,
                 &frmFaturaODE().adoOncekiOdemeler, &frmFaturaODE().adoKasaBanka })
            d->close();
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        EkranKaydi() = m_kayit;
        CariDbTest::TearDown();
    }

    // A sale invoice of 1.000,00 on today, a cash box holding 1.234,56, a bank account and a card
    // terminal; the user logged in with every menu area closed but invoices and `acik`.
    int kisitliKullaniciIleFatura(const QStringList& acik)
    {
        kasa = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, u"MERKEZ KASA"_s }, { u"KASABANKATURU"_s, 1 }, { u"SILINDI"_s, false } });
        hareketEkle({ { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 }, { u"ALACAK"_s, 1234.56 },
            { u"TUTAR"_s, 1234.56 }, { u"PARABIRIMID"_s, u"TRY"_s } });
        banka = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, u"ZİRAAT VADESİZ"_s }, { u"KASABANKATURU"_s, 2 }, { u"SILINDI"_s, false } });
        satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
            { { u"KASABANKAADI"_s, u"GARANTİ POS"_s }, { u"KASABANKATURU"_s, 3 }, { u"SILINDI"_s, false } });
        QStringList kapali;
        // Builds the closed list by subtraction: each restrictable area goes in except invoices
        // and those in `acik`. With {} invoices alone stay open; with ScrMDLBanka, invoices and
        // bank.
        for (const YetkiUyesi& u : fnk_MenuKisitlaUyeleri())
            if (QString::fromUtf16(u.uye) != u"ScrMDLFatura"_s && !acik.contains(QString::fromUtf16(u.uye)))
                kapali << QString::fromUtf16(u.uye);
        // The login has to come before odemeYapKomutu, because the payment command's visibility is
        // checked on the list opened under this user.
        menuKisitlaGiris(kKullaniciId, kapali);
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"EVRAKNO"_s, u"FT-2026-9"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, 1 },
                { u"PARABIRIMID"_s, u"TRY"_s }, { u"CALC_NETTUTAR"_s, 1000.0 },
                { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    }
    // The invoice list (menu 401) on the invoice's row; its "Diğer İşlemler" > "Ödeme Yap".
    QAction* odemeYapKomutu(int fatura)
    {
        fnkMenuSEC(401);
        TfrmFaturaListe& liste = frmFaturaListe();
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
        // locate does two jobs here: it fails until the list has loaded, and on success it leaves
        // the invoice as the current row.
        EXPECT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, fatura); }, 3000));
        QMenu* diger = c<QToolButton>(liste, "btnDiger")->menu();
        // The action is found by object name, so it is returned even while hidden, which the
        // refusal test needs. The result is null without a menu or such an action, and callers
        // check it.
        return diger ? diger->findChild<QAction*>(u"mnOdemeYap"_s) : nullptr;
    }
    // A snapshot of each movement on a cash or bank account, in id order. It includes the seeded
    // 1,234.56, so comparing it before and after shows any added or changed row.
    QStringList kutuSatirlari()
    {
        return queryRows(conn(),
            u"SELECT ODEMEKODU, KASABANKAID, TUTAR FROM "_s + tablo()
                + u" WHERE KASABANKAID>0 ORDER BY CARIHAREKETID"_s);
    }

    std::unique_ptr<gui::AnaPencere> ana;
    int kasa = 0, banka = 0;

private:
    TEkranKaydi m_kayit;
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(FaturaOdemeYolculuk, TheTypedAmountIsStoredByKaydet)
{
    // This local hides the fixture's `kasa`, which only kisitliKullaniciIleFatura fills. It is the
    // only account this test adds, and the payment is expected on it though the test never picks
    // an account.
    const int kasa = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
        { { u"KASABANKAADI"_s, u"Merkez Kasa"_s }, { u"KASABANKATURU"_s, 1 }, { u"SILINDI"_s, false } });
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"EVRAKNO"_s, u"FT-2026-7"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, 1 },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"CALC_NETTUTAR"_s, 1000.0 },
            { u"TARIH"_s, QDateTime(QDate::currentDate(), QTime(0, 0)) } });
    Dialogs::ScriptedAnswers cevap;
    fnkMenuSEC(401);
    TfrmFaturaListe& liste = frmFaturaListe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.isVisible(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste.adoFaturaList.locate(u"FATURAID"_s, fatura); }, 3000));

    // Stays false if the dialog never opens as well as if it fails to close, so the one check
    // after the trigger covers both.
    bool kapandi = false;
    // Has to be set up before the trigger, which does not return until the dialog has closed.
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmFaturaODE"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"250"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        kapandi = !d.isVisible();
    });
    QMenu* diger = c<QToolButton>(liste, "btnDiger")->menu();
    ASSERT_NE(diger, nullptr);
    diger->findChild<QAction*>(u"mnOdemeYap"_s)->trigger();
    EXPECT_TRUE(kapandi);
    // A normal save asks and reports nothing, so any recorded text is a failure and is printed.
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    // The typed 250 is stored, not the invoice's 1,000, in both TUTAR and ALACAK, and the row is
    // tied to the invoice through BAGLI_ODENENFATURAID.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT TUTAR, ALACAK, KASABANKAID, ACIKLAMA FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s,
                  { fatura }),
        QStringList { u"250|250|%1|FT-2026-7 NOLU FATURA ÖDEMESİ"_s.arg(kasa) });
}

// The user whose only open area is invoices: the invoice list offers no payment, and the command
// pressed all the same is refused with the cash screen's refusal; no dialog, nothing written.
TEST_F(FaturaOdemeYolculuk, AUserWithOnlyInvoicesOpenIsOfferedNoPayment)
{
    const int fatura = kisitliKullaniciIleFatura({});
    // Taken before the command is pressed, so the later comparison covers all account movements
    // and not just those tied to this invoice.
    const QStringList once = kutuSatirlari();
    Dialogs::ScriptedAnswers cevap;
    QAction* odemeYap = odemeYapKomutu(fatura);
    ASSERT_NE(odemeYap, nullptr);
    EXPECT_FALSE(odemeYap->isVisible());
    // Triggering a hidden action still runs its handler, so hiding the command is not enough and
    // the handler has to refuse by itself.
    odemeYap->trigger();
    // A fixed wait, as the absence of a dialog gives nothing to poll for; one opened with a delay
    // would show up in this time.
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(cevap.texts(), QStringList { fnk_EkranYetkisizMesaji(202) });
    EXPECT_EQ(kutuSatirlari(), once);
    EXPECT_EQ(
        queryRows(conn(), u"SELECT CARIHAREKETID FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s, { fatura }),
        QStringList {});
}

// With the bank area open beside invoices: the dialog offers the bank account and the card
// terminal only (no cash box, no cash balance) and 5,00 is paid through the bank account.
TEST_F(FaturaOdemeYolculuk, AUserWithInvoicesAndBankOpenPaysThroughTheBankOnly)
{
    const int fatura = kisitliKullaniciIleFatura({ u"ScrMDLBanka"_s });
    Dialogs::ScriptedAnswers cevap;
    QAction* odemeYap = odemeYapKomutu(fatura);
    ASSERT_NE(odemeYap, nullptr);
    EXPECT_TRUE(odemeYap->isVisible());

    // Filled inside the dialog callback and compared after the trigger returns, when the combo
    // boxes may no longer be there to read.
    QStringList sekiller, hesaplar;
    gui::modalda([&](QDialog& d) {
        auto* sekil = c<QComboBox>(d, "cbOdemeSekli");
        for (int i = 0; i < sekil->count(); ++i)
            sekiller << sekil->itemText(i);
        auto* hesap = c<QComboBox>(d, "cbKasaBanka");
        for (int i = 0; i < hesap->count(); ++i)
            hesaplar << hesap->itemText(i);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"5"_s);
        // Both pictures are taken before KAYDET, while the dialog is still open and filled in.
        gui::ekranResmi(ana->ana, u"fatura-odeme-banka.png"_s);
        gui::ekranResmi(d, u"fatura-odeme-banka-dialog.png"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
    });
    odemeYap->trigger();
    // The whole list is compared, so a cash entry, or any other extra method, would fail the test.
    EXPECT_EQ(sekiller, (QStringList { u"Banka Tahsilat/Ödeme"_s, u"Kredi Kartı (POS)"_s }));
    // Searched as joined text, so an item may show more than the account name.
    EXPECT_TRUE(hesaplar.join(u' ').contains(u"ZİRAAT VADESİZ"_s)) << hesaplar.join(u" | "_s).toStdString();
    EXPECT_FALSE(hesaplar.join(u' ').contains(u"MERKEZ KASA"_s)) << hesaplar.join(u" | "_s).toStdString();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    // Payment code 2, the bank account's id and the typed 5: the payment went to the bank account
    // and not to the card terminal, without the test choosing either.
    EXPECT_EQ(
        queryRows(conn(),
            u"SELECT ODEMEKODU, KASABANKAID, TUTAR FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s, { fatura }),
        QStringList { u"2|%1|5"_s.arg(banka) });
}

} // namespace
