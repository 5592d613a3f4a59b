// The all-cash-movements window on a small journal, driven through its opening, controls and
// commands: the default rows of a kind, the payment code kept apart from the next condition, the
// typed text bound and matched literally, the filters of the controls, balances per currency,
// in-place edits limited to the codes and descriptions, edit and delete routing, picked accounts,
// the profile button, what a new show resets and the registry entry.
// With ZELVO_EKRAN_GORUNTUSU set to a folder, the window is saved there as PNG.
#include "cari/CariProfilU.h"
#include "cari/CariSEC1U.h"
#include "cari/TopluHareketKurallari.h"
#include "cari/kasa/KasaHar_TopluListeU.h"
#include "cari/kasa/KasaHareketKurallari.h"
#include "cari/kasa/KasaOdemeGiris.h"
#include "cari/kasa/KasaTestSupport.h"
#include "core/data/SqlDialect.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

namespace {

// Drives the window over a few rows of March 2024 on one cash account. satir() writes the rows,
// ac() shows the window and runs its search, and idler() reads back what the grid displays. The
// payment editor is replaced by a recorder, and tests swap the account picker and the profile
// window for functions of their own. Those hooks are shared, so SetUp keeps the earlier ones and
// TearDown restores them after the form is gone.
class KasaHarTopluTest : public KasaDbTest {
protected:
    void SetUp() override
    {
        KasaDbTest::SetUp();
        m_girisler = KasaOdemeGirisleri();
        // Writes the call down as one text, so a test compares all five arguments at once. The
        // returned id is the one passed in, which lets the window find the edited row again.
        KasaOdemeGirisleri().fnk_KBOdeme = [this](int kasa, int hareket, int cari, int odeme, tfFormAcIT mod) {
            cagrilar << u"KBOdeme(%1,%2,%3,%4,%5)"_s.arg(kasa).arg(hareket).arg(cari).arg(odeme).arg(int(mod));
            tfCariHarInfo r;
            r.ch_CariHareketID = hareket;
            return r;
        };
        // Both accessors give access to the function that shows the dialog. A test assigns its own
        // to work the dialog in code; these copies undo that.
        m_sec = TfrmCariSEC1::gosterici();
        m_profil = TfrmCariProfil::gosterici();
        // The two titles are chosen for the search tests: both contain "50", but only this one
        // contains "%50". A percent sign taken as a wildcard would find both.
        ali = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Ali %50 Ltd"_s } });
        veli = satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Veli 50 A.Ş."_s } });
        kasa = kasaBankaEkle(u"Merkez Kasa"_s);
        form = std::make_unique<TfrmKasaHareket_Toplu>();
    }
    void TearDown() override
    {
        // The form goes before the hooks it may still call, and before the database under it.
        form.reset();
        KasaOdemeGirisleri() = m_girisler;
        TfrmCariSEC1::gosterici() = m_sec;
        TfrmCariProfil::gosterici() = m_profil;
        KasaDbTest::TearDown();
    }

    // A row of March 2024 on the cash account: account, day, debit (out), credit (in), the rest.
    int satir(int cari, int gun, double borc, double alacak, const QVariantMap& diger = {}) const
    {
        // The side follows from the amounts: with a credit above 0 ISLEMKODU is 1, otherwise 0.
        // satir(ali, 1, 70, 0) gives an out row with TUTAR 70. Both dates get the same day unless
        // diger says otherwise.
        QVariantMap k { { u"CARIID"_s, cari }, { u"KASABANKAID"_s, kasa }, { u"ODEMEKODU"_s, 1 },
            { u"HAREKETTURKODU"_s, 0 }, { u"PARABIRIMID"_s, u"TRY"_s },
            { u"TARIH"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) },
            { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 3, gun), QTime(0, 0)) }, { u"BORC"_s, borc },
            { u"ALACAK"_s, alacak }, { u"TUTAR"_s, borc + alacak }, { u"ISLEMKODU"_s, alacak > 0 ? 1 : 0 } };
        // Inserting a map replaces the values of keys already there, so diger can override a
        // default, such as ODEMEKODU 2 for a bank row.
        k.insert(diger);
        return hareketEkle(k);
    }

    // Finds a control by its object name. A wrong name fails the test with that name in the
    // message.
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("DBGCxCariHareket"); }

    // Shows the window for a kind and runs its search timer at once.
    void ac(int tur = 1)
    {
        // The show must have started the search timer; the timer's handler is then called
        // directly, so no test waits for it.
        form->fnk_ShowForm(tur);
        ASSERT_TRUE(form->tmrArama->isActive());
        form->tmrAramaTimer();
    }
    // Goes through the grid's model and not the dataset, so the ids come in the order and
    // selection the user sees.
    QList<int> idler() const
    {
        QList<int> out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    // Moves the dataset's current row, which is the row that the edit, delete and profile buttons
    // work on.
    void satiraGit(int id) const { ASSERT_TRUE(form->adoHareketCH.locate(u"CARIHAREKETID"_s, id)); }

    std::unique_ptr<TfrmKasaHareket_Toplu> form;
    QStringList cagrilar;
    int ali = 0, veli = 0, kasa = 0;

private:
    TKasaOdemeGirisleri m_girisler;
    TfrmCariSEC1::Gosterici m_sec;
    TfrmCariProfil::Gosterici m_profil;
};

// Rows of both kinds are mixed with three that no list may show: a deleted one, one with type 201
// and one whose type is NULL. These three are newer than the cash rows expected, so they would
// come first if they slipped through.
TEST_F(KasaHarTopluTest, DefaultRowsAreTheNewestLiveRowsOfTheKind)
{
    const int eski = satir(ali, 1, 0, 100);
    const int usd = satir(veli, 2, 30, 0, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int transfer = satir(0, 3, 0, 40); // no account: still a cash row
    const int banka1 = satir(ali, 4, 10, 0, { { u"ODEMEKODU"_s, 2 } });
    satir(ali, 5, 10, 0, { { u"SILINDI"_s, true } });
    satir(ali, 6, 10, 0, { { u"HAREKETTURKODU"_s, 201 } }); // a document line
    const int bosTur = satir(ali, 7, 10, 0);
    // satir() writes 0 as the default type, so the NULL is set afterwards. A NULL type is not
    // treated as 0: the row stays out of the list.
    conn().exec(u"UPDATE "_s + tablo() + u" SET HAREKETTURKODU=NULL WHERE CARIHAREKETID=?"_s, { bosTur });
    const int banka2 = satir(veli, 8, 0, 5, { { u"ODEMEKODU"_s, 2 } });

    ac(1);
    EXPECT_EQ(form->windowTitle(), u"Toplu Kasa Hareketleri"_s);
    EXPECT_EQ(c<QLabel>("lblBaslik")->text(), u"Toplu Kasa Hareketleri"_s);
    EXPECT_EQ(idler(), (QList<int> { transfer, usd, eski }));
    EXPECT_EQ(grid()->displayText(2, u"İŞLEM TÜRÜ"_s), fnk_IslemKoduText(1, 1, 0));
    EXPECT_EQ(grid()->displayText(2, u"JNCR_UNVAN"_s), u"Ali %50 Ltd"_s);
    EXPECT_EQ(grid()->displayText(2, u"JNKB_KASABANKAADI"_s), u"Merkez Kasa"_s);

    // A limit of 1 keeps the newest row, which shows that the limit applies after the ordering.
    c<QSpinBox>("edt_SonucSayisi")->setValue(1);
    form->fnk_Arama();
    EXPECT_EQ(idler(), QList<int> { transfer });
    // Put back because the bank list below expects two rows.
    c<QSpinBox>("edt_SonucSayisi")->setValue(100);

    ac(2);
    EXPECT_EQ(form->windowTitle(), u"Toplu Banka Hareketleri"_s);
    EXPECT_EQ(idler(), (QList<int> { banka2, banka1 }));
    // No row has payment code 3, so the window opens with its own title and an empty list.
    ac(3);
    EXPECT_EQ(form->windowTitle(), u"Toplu Pos Hareketleri"_s);
    EXPECT_TRUE(idler().isEmpty());
}

// The window searches the title and the description here, and both conditions must hold. "kira"
// stands only in the description, so nothing is found until the title search is switched off.
TEST_F(KasaHarTopluTest, PaymentCodeIsBoundAndKeptApartFromTheNextCondition)
{
    satir(ali, 1, 0, 100, { { u"ACIKLAMA"_s, u"kira"_s } });
    c<QLineEdit>("EdtAraBul")->setText(u"kira"_s);
    c<QCheckBox>("cbAciklamaAra")->setChecked(true);
    ac(1);
    const QString sql = form->adoHareketCH.sqlText();
    // The pattern requires a placeholder for the code and a space on each side of the "and"; run
    // together with the next condition, the text would not match.
    EXPECT_TRUE(sql.contains(QRegularExpression(u"OdemeKodu=\\? and "_s))) << sql.toStdString();
    // The typed word must not appear in the SQL text, because it travels as a bound value.
    EXPECT_FALSE(sql.contains(u"kira"_s));
    EXPECT_EQ(idler().size(), 0); // the title holds no "kira"
    c<QCheckBox>("cbCariUnvanAra")->setChecked(false);
    form->fnk_Arama();
    EXPECT_EQ(idler().size(), 1);
}

// Three rows are laid out so that each filter picks out a different part of them. Each case starts
// from reset controls, changes only what it names and searches again.
TEST_F(KasaHarTopluTest, ControlsFilterTheList)
{
    // Recorded on 1 March but paid on 2 April, so the two date filters give different answers for
    // this row.
    const int cikis = satir(ali, 1, 70, 0,
        { { u"EVRAKNO"_s, u"A_1"_s }, { u"ACIKLAMA"_s, u"Kira"_s },
            { u"ODEMETARIHI"_s, QDateTime(QDate(2024, 4, 2), QTime(0, 0)) } });
    const int giris = satir(veli, 2, 0, 90, { { u"EVRAKNO"_s, u"AB1"_s }, { u"ACIKLAMA"_s, u"Kira 50"_s } });
    const int usd = satir(veli, 3, 0, 15, { { u"PARABIRIMID"_s, u"USD"_s } });
    ac(1);
    // The unfiltered list comes first; if it were wrong, the cases below would say nothing about
    // the filters.
    ASSERT_EQ(idler(), (QList<int> { usd, giris, cikis }));

    // One case: the name shown on failure, the step that sets the controls, and the ids expected
    // in display order.
    struct Durum {
        const char* ad;
        std::function<void()> kur;
        QList<int> beklenen;
    };
    const Durum durumlar[] = {
        { "money out", [&] { c<ui::RadioGroup>("RDIslemTuru")->setItemIndex(1); }, { cikis } },
        { "money in", [&] { c<ui::RadioGroup>("RDIslemTuru")->setItemIndex(2); }, { usd, giris } },
        { "percent is literal", [&] { c<QLineEdit>("EdtAraBul")->setText(u"%50"_s); }, { cikis } },
        { "underscore is literal",
            [&] {
                // As a wildcard the underscore would match both "A_1" and "AB1"; taken literally
                // it matches the first only. The title search is switched off, since the title
                // would have to match as well.
                c<QLineEdit>("EdtAraBul")->setText(u"A_"_s);
                c<QCheckBox>("cbCariUnvanAra")->setChecked(false);
                c<QCheckBox>("cbEvrakNoAra")->setChecked(true);
            },
            { cikis } },
        { "title and description both",
            [&] {
                // Both titles contain "50", but only one description does. One row is left, so the
                // conditions are joined with "and" and not with "or".
                c<QLineEdit>("EdtAraBul")->setText(u"50"_s);
                c<QCheckBox>("cbAciklamaAra")->setChecked(true);
            },
            { giris } },
        { "a quote finds nothing", [&] { c<QLineEdit>("EdtAraBul")->setText(u"x' OR '1'='1"_s); }, {} },
        { "currency",
            [&] {
                // The list is filled by hand, so the case does not depend on which currencies the
                // window offers. Each item carries its code as data, with "-" for all of them;
                // index 2 is USD.
                QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
                pb->clear();
                for (const QString& k : { u"-"_s, u"TRY"_s, u"USD"_s })
                    pb->addItem(k == u"-"_s ? u"TÜMÜ"_s : k, k);
                pb->setCurrentIndex(2);
            },
            { usd } },
        { "record dates",
            [&] {
                c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
                c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2024, 3, 2));
                // The first and last day are the same, so the range must include both its ends to
                // find the row of 2 March.
                c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2024, 3, 2));
            },
            { giris } },
        { "payment dates",
            [&] {
                // Only the row paid on 2 April falls in this range, although its record date is in
                // March.
                c<QGroupBox>("CBFiltreOdemeTarih")->setChecked(true);
                c<ui::DateEdit>("EDTBaslaOdemeTarih")->setDate(QDate(2024, 4, 1));
                c<ui::DateEdit>("EdtBitisOdemeTarih")->setDate(QDate(2024, 4, 30));
            },
            { cikis } },
    };
    for (const Durum& d : durumlar) {
        // Hidden first, so that ac() below counts as a new show.
        form->hide();
        // A new show keeps the search text, the direction and the check boxes, so they are set
        // back by hand; otherwise one case would leak into the next.
        c<QLineEdit>("EdtAraBul")->clear();
        c<ui::RadioGroup>("RDIslemTuru")->setItemIndex(0);
        c<QCheckBox>("cbCariUnvanAra")->setChecked(true);
        c<QCheckBox>("cbEvrakNoAra")->setChecked(false);
        c<QCheckBox>("cbAciklamaAra")->setChecked(false);
        ac(1); // a new show resets the currency and the dates
        d.kur();
        form->fnk_Arama();
        EXPECT_EQ(idler(), d.beklenen) << d.ad;
    }
}

// The picker is worked in code in three ways: several rows marked, one current row without a mark,
// and no choice. The lists of the window collect the result, and the next search uses them.
TEST_F(KasaHarTopluTest, PickedAccountsNarrowTheNextSearchAndClearingWidensIt)
{
    const int a = satir(ali, 1, 0, 10);
    const int v = satir(veli, 2, 0, 20);
    // Belongs to no account. Since both accounts get picked, this is the only row whose absence
    // shows that the choice narrows the list.
    const int bos = satir(0, 3, 0, 30);
    // Runs in place of the dialog: it searches, marks each row found and applies the choice, as a
    // user would before closing.
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        for (int r = 0; r < s.adoCariSEC.recordCount(); ++r)
            s.fnk_IsaretKoy(r, true);
        s.fnk_SecimUygula();
    };
    ac(1);
    form->btnCariSecClick();
    EXPECT_EQ(c<QListWidget>("EdtChAdi")->count(), 2);
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->count(), 2);
    EXPECT_EQ(idler().size(), 3); // the lists take effect at the next search
    form->fnk_Arama();
    EXPECT_EQ(idler(), (QList<int> { v, a }));

    // A single choice: the current row is appended and becomes the selected item.
    TfrmCariSEC1::gosterici() = [this](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        ASSERT_TRUE(s.adoCariSEC.locate(u"CARIID"_s, veli));
        s.fnk_SecimUygula();
    };
    // Empties the lists first; otherwise Veli would be added to the two accounts already there,
    // and the search would still show Ali's row.
    form->btnCariTemizleClick();
    form->btnCariSecClick();
    EXPECT_EQ(c<QListWidget>("EdtChAdi")->currentItem()->text(), u"Veli 50 A.Ş."_s);
    EXPECT_EQ(c<QComboBox>("EdtChKodu")->currentText(), QString::number(veli));
    form->fnk_Arama();
    EXPECT_EQ(idler(), QList<int> { v });

    // No choice adds nothing; clearing lists every account again.
    TfrmCariSEC1::gosterici() = [](TfrmCariSEC1&) {};
    // The picker returns without applying anything, so Veli stays as the only entry.
    form->btnCariSecClick();
    EXPECT_EQ(c<QListWidget>("EdtChAdi")->count(), 1);
    form->btnCariTemizleClick();
    EXPECT_EQ(c<QListWidget>("EdtChAdi")->count(), 0);
    form->fnk_Arama();
    EXPECT_EQ(idler(), (QList<int> { bos, v, a }));
}

// Checks the running balance, debit minus credit from the top row down, kept apart for each
// currency. USD starts at -50 and 20 out brings it to -30; TRY starts at 1000 and 250.5 in leaves
// 749.5.
TEST_F(KasaHarTopluTest, RunningBalanceRunsOnePerCurrencyInDisplayOrder)
{
    // Newest first: USD 50 in, TRY 1000 out, USD 20 out, TRY 250.5 in.
    const int t2 = satir(ali, 1, 0, 250.5, { { u"ACIKLAMA"_s, u"Nakit Tahsilat"_s }, { u"EVRAKNO"_s, u"T-001"_s } });
    const int u2 = satir(veli, 2, 20, 0, { { u"PARABIRIMID"_s, u"USD"_s } });
    const int t1 = satir(ali, 3, 1000, 0, { { u"ACIKLAMA"_s, u"Kira Ödemesi"_s }, { u"OZELKOD1"_s, u"KİRA"_s } });
    const int u1 = satir(veli, 4, 0, 50, { { u"PARABIRIMID"_s, u"USD"_s } });
    ac(1);
    // The balances depend on the order of the rows, so the order is made sure of first.
    ASSERT_EQ(idler(), (QList<int> { u1, t1, u2, t2 }));
    // Each row becomes one text: balance, debit balance, credit balance. A positive balance shows
    // in the second column and a negative one, without its sign, in the third, so "-30,00" comes
    // with "30,00" there.
    QStringList out;
    for (int r = 0; r < 4; ++r)
        out << grid()->displayText(r, u"BAKİYE"_s) + u"|"_s + grid()->displayText(r, u"BORÇ B."_s) + u"|"_s
                + grid()->displayText(r, u"ALACAK B."_s);
    EXPECT_EQ(out,
        (QStringList {
            u"-50,00|0,00|50,00"_s, u"1.000,00|1.000,00|0,00"_s, u"-30,00|0,00|30,00"_s, u"749,50|749,50|0,00"_s }));
    // The column is hidden in the grid, yet its text can still be read, as above.
    EXPECT_FALSE(grid()->columnVisible(u"BORÇ B."_s));
    // Mixed currencies: no sum of unlike amounts.
    EXPECT_TRUE(grid()->footerValue(u"BORC"_s).isNull());
    EXPECT_TRUE(grid()->footerValue(u"ALACAK"_s).isNull());
    EXPECT_EQ(grid()->displayText(1, u"BORC"_s), u"1.000,00"_s);
    // A footer balance of mixed currencies would add unlike amounts: only one currency has one.
    EXPECT_TRUE(grid()->footerValue(u"BAKİYE"_s).isNull());
    grid()->setFilterText(u"[PARABIRIMID] = 'USD'"_s);
    // With the filter only the USD rows are left, so the footer has a single currency and gives 20
    // - 50 = -30.
    EXPECT_DOUBLE_EQ(grid()->footerValue(u"BAKİYE"_s).toDouble(), -30);
    grid()->setFilterText({});
    goruntu(*form, u"kasa-toplu.png"_s);
}

// Typing in the grid is limited field by field. The amounts, currency, dates, document number,
// ACIKLAMA and the joined names refuse it, while OZELKOD1 accepts it and reaches the table.
TEST_F(KasaHarTopluTest, OnlyCodesAndDescriptionsTakeEditsInTheGrid)
{
    const int id = satir(ali, 1, 0, 100);
    ac(1);
    db::DatasetModel* m = grid()->model();
    for (const QString& f : { u"BORC"_s, u"ALACAK"_s, u"PARABIRIMID"_s, u"ISLEMKODU"_s, u"EVRAKNO"_s, u"ACIKLAMA"_s,
             u"ODEMETARIHI"_s, u"JNCR_UNVAN"_s, u"JNKB_KASABANKAADI"_s })
        EXPECT_FALSE(m->flags(m->index(0, m->columnOfField(f))) & Qt::ItemIsEditable) << f.toStdString();
    const QModelIndex kod = m->index(0, m->columnOfField(u"OZELKOD1"_s));
    ASSERT_TRUE(m->flags(kod) & Qt::ItemIsEditable);
    // Setting the cell only changes the row in the dataset; post() writes it, and the value is
    // then read back from the table.
    ASSERT_TRUE(m->setData(kod, u"K1"_s, Qt::EditRole));
    form->adoHareketCH.post();
    EXPECT_EQ(deger(id, u"OZELKOD1"_s).toString(), u"K1"_s);
}

// Three rows for three routes: a plain collection that can be edited and deleted, a row with type
// 2 that the edit refuses, and a row linked to a transfer that the deletion refuses.
TEST_F(KasaHarTopluTest, EditGoesToTheCollectionFormAndDeleteToTheRouter)
{
    const int tahsilat = satir(ali, 1, 0, 100);
    const int fatura = satir(veli, 2, 0, 60, { { u"HAREKETTURKODU"_s, 2 } });
    const int ciro = satir(veli, 3, 0, 70, { { u"CIROANAHAREKETID"_s, 999 } });
    ac(1);
    // One script serves the whole test, so the messages add up and the checks look at the last
    // one. The Yes is for the question asked before the delete.
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };

    satiraGit(tahsilat);
    form->btnDuzeltClick();
    // The editor gets the account, row, customer and payment code of the current row, and the edit
    // mode.
    EXPECT_EQ(
        cagrilar, QStringList { u"KBOdeme(%1,%2,%3,1,%4)"_s.arg(kasa).arg(tahsilat).arg(ali).arg(int(faitDuzelt)) });
    // After the edit the list must stand on the same row again, found by the id the recorder
    // returned.
    EXPECT_EQ(form->adoHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), tahsilat);

    // A row of another module would be saved back as a collection.
    satiraGit(fatura);
    form->btnDuzeltClick();
    // Still the one call from before: the row was refused before the editor was reached.
    EXPECT_EQ(cagrilar.size(), 1);
    EXPECT_EQ(cevap.texts().last(), fnk_KasaHareketBaskaModulMesaji());

    // The router asks, deletes and the list comes back without the row.
    satiraGit(tahsilat);
    form->btnKayitSilClick();
    EXPECT_TRUE(silindi(tahsilat));
    EXPECT_EQ(idler(), (QList<int> { ciro, fatura }));

    // ... and refuses the rows of a transfer with its own message.
    satiraGit(ciro);
    form->btnKayitSilClick();
    // This row has the same type 0 as the deleted one, so its link alone must have stopped the
    // deletion.
    EXPECT_FALSE(silindi(ciro));
    EXPECT_EQ(
        cevap.texts().last(), u"VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s);
}

// The button passes on the customer of the current row. gosterilen starts at 0, so the check also
// fails if the profile is not shown at all.
TEST_F(KasaHarTopluTest, ProfileButtonShowsTheRowsAccount)
{
    const int id = satir(veli, 1, 0, 100);
    int gosterilen = 0;
    TfrmCariProfil::gosterici() = [&](TfrmCariProfil& p) { gosterilen = p.cariId(); };
    ac(1);
    satiraGit(id);
    form->cariUnvanButonClick();
    EXPECT_EQ(gosterilen, veli);
    // Coming back from the profile must leave the window on the row it was opened from.
    EXPECT_EQ(form->adoHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(), id);
}

// Changes one control of each sort before closing, then shows the window again: the range and
// currency go back to their defaults, while the search text and the direction stay.
TEST_F(KasaHarTopluTest, NewShowResetsCurrencyAndDatesButKeepsTheSearch)
{
    satir(ali, 1, 0, 100);
    ac(1);
    c<QLineEdit>("EdtAraBul")->setText(u"Ali"_s);
    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2020, 1, 1));
    c<ui::RadioGroup>("RDIslemTuru")->setItemIndex(2);
    form->close();
    // The window must be hidden for the next ac() to be a new show, which is where the reset
    // happens.
    form->hide();
    ac(1);
    // The default range is the current month, taken from the same function, so the expected days
    // move with the calendar.
    const TTarihAraligi ay = fnk_BuAy();
    EXPECT_FALSE(c<QGroupBox>("CBFiltreKayitTarih")->isChecked());
    EXPECT_EQ(c<ui::DateEdit>("EDTBaslaTarih")->date(), ay.basla);
    EXPECT_EQ(c<ui::DateEdit>("EdtBitisOdemeTarih")->date(), ay.bitis);
    EXPECT_EQ(c<QComboBox>("lbox_parabirimlist")->currentData().toString(), u"-"_s);
    EXPECT_EQ(c<QLineEdit>("EdtAraBul")->text(), u"Ali"_s);
    EXPECT_EQ(c<ui::RadioGroup>("RDIslemTuru")->itemIndex(), 2);
}

// The entry must hand out the program's shared window and not build another, so the addresses are
// compared.
TEST_F(KasaHarTopluTest, RegistryEntryOpensTheOneWindow)
{
    TEkranKaydi k;
    fnk_KasaHarTopluKaydet(k);
    // Stops the test if the entry was not registered, before form() is asked for the window.
    ASSERT_TRUE(k.frmKasaHareket_Toplu.hazir());
    EXPECT_EQ(k.frmKasaHareket_Toplu.form(), &frmKasaHareket_Toplu());
}

} // namespace
